/*
 * Runs the role-selection dialog: pages of role slots, a 3D preview of the chosen role, and the
 * buttons to enter, create, delete or leave. Refresh picks a role and calls ShowPage, which fills
 * the slots and calls SelectSlot; that turns page and slot into m_nSelected and makes the preview
 * if there is none, and UpdateModel turns and draws it. InitPins ties the radio buttons to
 * m_dwSlotPin and has to run before slot clicks count. While m_bWaiting is set, keys and commands
 * are swallowed until Process finds the creation scene loaded.
 */
#include "VLMClient_GUI_SelectRole.h"

#include <cstdint>
#include <cstdio>
#include <cwchar>

#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_Global.h"
#include "VLMClient_Login.h"
#include "VLMClient_Modal.h"
#include "VLMCommon_Msg_C2G.h"
#include "VLMCommon_Table_GSData.h"
#include "VLMClient_GUI_ModelMgr.h"

namespace {

constexpr size_t kShortName = 6;
constexpr BYTE kStateLocked = 3;
constexpr WORD kClick = 1101;
constexpr WORD kCheckDown = 1301;
constexpr WORD kCheckDouble = 1302;
constexpr float kTurnPerSecond = 180.0f;
constexpr float kDegree = 0.017453292f;
// Where a new preview stands in the role-selection scene.
const D3DXVECTOR3 kModelStand(95.0f, 9.16f, 178.2f);
constexpr float kModelFacing = 150.0f;
constexpr DWORD kPreviewIDs = 4;

// The active appearance of a role (null when its index is not a set it holds).
const CYuanShen2Client* ActiveOf(const CPlayer2Client& role) {
  const BYTE active = role.m_byYuanShenIndex;
  // Checked against the role's own count and against the array size, so a bad index gives null and
  // not a read past the array.
  if (active >= role.m_byYuanShenCount || active >= CPlayer2Client::msc_dwYuanShenCount) return nullptr;
  return &role.m_YuanShen[active];
}

std::wstring NameOf(const CPlayer2Client& role) {
  std::wstring name;
  // The length limit matters for a name that fills the whole array and so has no closing zero.
  for (DWORD i = 0; i < CPlayer2Client::msc_dwNameMax && role.m_wszName[i] != 0; ++i) name += role.m_wszName[i];
  return name;
}

int LevelOf(const CPlayer2Client& role) {
  const CYuanShen2Client* active = ActiveOf(role);
  return active != nullptr ? active->m_wLevel : 0;
}

// The class name of the role's active appearance (empty without one).
std::wstring ClassOf(const CPlayer2Client& role) {
  const CYuanShen2Client* active = ActiveOf(role);
  return active != nullptr ? GetFactionName(CVLMCommon_Animal::SubSort(active->m_dwTypeID)) : std::wstring();
}

// A hidden button counts as released, even if its pressed flag is still set.
bool Held(CRXGUI_Control* control) {
  CRXGUI_Button* button = dynamic_cast<CRXGUI_Button*>(control);
  return button != nullptr && button->m_bShow != 0 && button->m_bPressed != 0;
}

}  // namespace

CRXGUI_Cooking* CVLMClient_GUI_SelectRole::Info(DWORD dwSlot) {
  return dynamic_cast<CRXGUI_Cooking*>(Query(static_cast<WORD>(C_INFO_FIRST + dwSlot)));
}

bool CVLMClient_GUI_SelectRole::Shown(WORD wID) {
  CRXGUI_Control* control = Query(wID);
  return control != nullptr && control->m_bShow != 0;
}

std::wstring CVLMClient_GUI_SelectRole::SlotText(int nFontSize, const std::wstring& strName, int nLevel,
                                                 const std::wstring& strClass) {
  std::wstring out = L"<Root><div Algin = Left Size = " + std::to_wstring(nFontSize) +
                     L" Stroke = ff1c1c1c><char Color = fff4d614><![CDATA[姓名：" + vlm_markup::CDataText(strName, L"<char Color = fff4d614>") +
                     L"]]></char><br Gap = 4/>\t\t\t   <char>等级：" + std::to_wstring(nLevel) +
                     L"级</char><br Gap = 0/><char>职业：" + vlm_markup::MarkupText(strClass) + L"</char></div></Root>";
  return out;
}

// The radio buttons get the address of m_dwSlotPin, not its value: ShowPage writes the slot there,
// and after a click SelectSlot reads it from there.
void CVLMClient_GUI_SelectRole::InitPins() {
  for (DWORD i = 0; i < msc_dwSlots; ++i)
    if (CRXGUI_RadioButton* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(static_cast<WORD>(C_SLOT_FIRST + i))))
      radio->SetPin(&m_dwSlotPin);
}

// Without a table row for the current id the answer is false, so names stay as they are and the
// rename prompts apply.
bool CVLMClient_GUI_SelectRole::Restricted() {
  const CVLMCommon_Table_GSData* row = g_Global.QueryGSData(g_Global.m_Login.GetCurGSID());
  return row != nullptr && row->m_bySwitch != 0;
}

void CVLMClient_GUI_SelectRole::Ask(DWORD dwTextID, const std::wstring& strName, int nInputType, DWORD dwRoleID) {
  CVLMClient_GUI_MsgBoxInput* box = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput;
  if (box == nullptr) return;
  // The name is the player's: escaped before it goes into the prompt's markup; a text
  // without a place for it is followed by it.
  std::wstring text = ClientText(dwTextID);
  if (text.find(L"%s") == std::wstring::npos) text += L" %s";
  box->OpenWithPrompt(vlm_markup::Fill(text.c_str(), vlm_markup::MarkupText(strName)), static_cast<int>(dwRoleID),
                      nInputType);
}

void CVLMClient_GUI_SelectRole::Refresh(CVLMClient_Login& login, bool bRestricted) {
  if (CRXGUI_Control* control = Query(C_RELEASE)) control->ReleaseTexture();
  m_nSelected = 0;
  DWORD best = 0;
  int index = 0;
  // The role entered last (m_CurPlayerID, 0 for none) wins over the times. Otherwise the largest
  // m_dwLastTime decides and the earlier role wins a tie. With no roles, or with all times 0,
  // index 0 stays selected.
  for (const CPlayer2Client& role : login.m_Players) {
    if (role.m_dwID == login.m_CurPlayerID && login.m_CurPlayerID != 0) {
      m_nSelected = index;
      break;
    }
    if (role.m_dwLastTime > best) {
      best = role.m_dwLastTime;
      m_nSelected = index;
    }
    ++index;
  }
  // Splits the index into page and slot; SelectSlot puts them together again. If a page held four
  // slots, index 5 would be page 1, slot 1.
  m_dwPage = static_cast<DWORD>(m_nSelected) / msc_dwSlots;
  ShowPage(login, m_dwPage, static_cast<DWORD>(m_nSelected) % msc_dwSlots);
  // At most one prompt opens per refresh. A name of more than 6 characters comes before a role
  // flagged for renaming, and in both searches the first match is taken.
  if (!bRestricted) {
    const CPlayer2Client* ask = nullptr;
    DWORD text = 0;
    for (const CPlayer2Client& role : login.m_Players) {
      if (NameOf(role).size() > kShortName) {
        ask = &role;
        text = 2147;
        break;
      }
    }
    if (ask == nullptr) {
      for (const CPlayer2Client& role : login.m_Players) {
        if (role.m_byRename != 0) {
          ask = &role;
          text = 2162;
          break;
        }
      }
    }
    if (ask != nullptr) Ask(text, NameOf(*ask), msc_nInputRename, ask->m_dwID);
  }
  const DWORD count = static_cast<DWORD>(login.m_Players.size());
  if (CRXGUI_Control* create = Query(C_CREATE)) create->Show(ShowsCreate(count) ? 1 : 0);
  if (CRXGUI_Control* remove = Query(C_DELETE)) remove->Show(ShowsDelete(count) ? 1 : 0);
}

void CVLMClient_GUI_SelectRole::ShowPage(CVLMClient_Login& login, DWORD dwPage, DWORD dwSlot) {
  m_dwPage = dwPage;
  // Page and slot must be stored before SelectSlot, which works out m_nSelected from them.
  m_dwSlotPin = dwSlot;
  SelectSlot();
  const int size = g_Global.m_GUI_Mgr.GetClientFontSize(2);
  const bool restricted = Restricted();
  for (DWORD i = 0; i < msc_dwSlots; ++i) {
    CPlayer2Client* role = login.GetPlayerByIndex(static_cast<int>(dwPage * msc_dwSlots + i));
    CRXGUI_Control* radio = Query(static_cast<WORD>(C_SLOT_FIRST + i));
    CRXGUI_Cooking* info = Info(i);
    if (radio != nullptr) radio->Show(role != nullptr ? 1 : 0);
    if (info == nullptr) continue;
    if (role == nullptr) {
      info->Show(0);
      continue;
    }
    std::wstring name = NameOf(*role);
    // Works on a local copy, so the role keeps its own name for the prompts and length checks.
    if (restricted) g_Global.MakeKuaFuName(&name);
    info->SetXML(SlotText(size, name, LevelOf(*role), ClassOf(*role)).c_str(), 0, 1, 0);
    info->SetClip(0, 0, 160, 148);
    info->Show(1);
  }
  const DWORD count = static_cast<DWORD>(login.m_Players.size());
  // Rounds up to whole pages. If a page held four slots, 4 roles would make one page and hide both
  // arrows, while 5 would make two and show them.
  const int pages = (count + msc_dwSlots - 1) / msc_dwSlots >= 2 ? 1 : 0;
  for (WORD id : {C_PREV, C_NEXT})
    if (CRXGUI_Control* button = Query(id)) button->Show(pages);
}

// Makes the preview only when none exists for this role id and appearance index, so going back to
// a role reuses its model. The angle is reset in either case, and UpdateModel applies it, so a
// reused model faces front again. A role without a valid appearance is still selected, but gets no
// preview.
void CVLMClient_GUI_SelectRole::SelectSlot() {
  m_nSelected = static_cast<int>(m_dwPage * msc_dwSlots + m_dwSlotPin);
  m_fAngle = kModelFacing;
  const CPlayer2Client* role = g_Global.m_Login.GetPlayerByIndex(m_nSelected);
  const CYuanShen2Client* active = role != nullptr ? ActiveOf(*role) : nullptr;
  if (active == nullptr) return;
  CVLMClient_GUI_ModelMgr& models = g_Global.m_GUI_Mgr.m_ModelMgr;
  const BYTE kind = role->m_byYuanShenIndex;
  if (models.FindModelByKind(role->m_dwID, kind) != nullptr) return;
  CVLMClient_Modal* model =
      models.AddModelByKind(kind, active->m_dwTypeID, role->m_dwID, active->m_byFlags[0], active->m_byFlags[1]);
  if (model == nullptr) return;
  for (DWORD slot = 0; slot < CYuanShen2Client::msc_dwEquipCount; ++slot) {
    const CItem2Client& item = active->m_Items[slot];
    // Type id 0 marks an empty equipment slot.
    if (item.m_dwTypeID != 0) CVLMClient_GUI_ModelMgr::SetModelEquip(model, item.m_dwTypeID, slot, item.m_byValue0);
  }
  // The three further look values: the wing kind, the wings shown and the fashion mode.
  model->m_byWingKind = active->m_byFlags[2];
  model->m_bWingsEnabled = active->m_byFlags[3];
  model->SetFashionMode(active->m_byFlags[4]);
  model->CreateBodyModel();
  model->RefreshSoulLook();
  CVLMClient_GUI_ModelMgr::PlaceModel(model, kModelStand, kModelFacing * kDegree);
}

// Searches by the same role id and appearance index under which SelectSlot adds the preview; the
// two must stay in step.
CVLMClient_Modal* CVLMClient_GUI_SelectRole::Model() {
  const CPlayer2Client* role = g_Global.m_Login.GetPlayerByIndex(m_nSelected);
  if (role == nullptr || ActiveOf(*role) == nullptr) return nullptr;
  return g_Global.m_GUI_Mgr.m_ModelMgr.FindModelByKind(role->m_dwID, role->m_byYuanShenIndex);
}

void CVLMClient_GUI_SelectRole::OnRoleAdded(CVLMClient_Login& login, DWORD dwRoleID, bool bRestricted) {
  // Refresh may settle on another role, such as the one entered last, so the new role is looked up
  // afterwards and selected over it. If it is not among the first msc_dwSlots roles, the choice
  // made by Refresh stands.
  Refresh(login, bRestricted);
  for (DWORD i = 0; i < msc_dwSlots; ++i) {
    CPlayer2Client* role = login.GetPlayerByIndex(static_cast<int>(i));
    if (role == nullptr) break;
    if (role->m_dwID == dwRoleID) {
      m_dwPage = 0;
      m_dwSlotPin = i;
      SelectSlot();
      return;
    }
  }
}

// Only starts building the creation scene. The dialog stays up and ignores input until Process
// sees the scene loaded and opens the class selection. If CheckLock returns 0, no scene is built.
void CVLMClient_GUI_SelectRole::StartCreation() {
  if (g_Global.m_PWD2.CheckLock() == 0) return;
  g_Global.m_Login.BuildCreateScene();
  m_bWaiting = 1;
}

// Returns the id of the login text it showed: 2106 when the request was sent, 2128 for a locked
// role. It returns 0 when it did something else or nothing: during a wait, when an empty list
// leads to creation, without a role at the index, or when an overlong name has to be changed
// first.
DWORD CVLMClient_GUI_SelectRole::EnterWorld(bool bRestricted) {
  if (m_bWaiting != 0) return 0;
  CVLMClient_Login& login = g_Global.m_Login;
  if (login.m_Players.empty()) {
    StartCreation();
    return 0;
  }
  CPlayer2Client* role = login.GetPlayerByIndex(m_nSelected);
  if (role == nullptr) return 0;
  const std::wstring name = NameOf(*role);
  if (name.size() > kShortName && !bRestricted) {
    Ask(2147, name, msc_nInputRename, role->m_dwID);
    return 0;
  }
  if (role->m_byValue0 == kStateLocked) {
    g_Global.ShowLoginText(2128, 2);
    return 2128;
  }
  for (DWORD id = 0; id < kPreviewIDs; ++id) g_Global.m_GUI_Mgr.m_ModelMgr.ReleaseModel(id);
  g_Global.ShowLoginText(2106, 3);
  CVLMCommon_Msg_C2G_SelectPlayer msg;
  msg.Fill(role->m_dwID);
  g_Global.Send(&msg);
  // Remembered so that the next Refresh selects this role again.
  login.m_CurPlayerID = role->m_dwID;
  return 2106;
}

// True means that the checks passed and the prompt was requested; nothing is deleted here.
bool CVLMClient_GUI_SelectRole::AskDelete() {
  CVLMClient_Login& login = g_Global.m_Login;
  if (!ShowsDelete(static_cast<DWORD>(login.m_Players.size()))) return false;
  if (g_Global.m_PWD2.CheckLock() == 0) return false;
  CPlayer2Client* role = login.GetPlayerByIndex(m_nSelected);
  if (role == nullptr) return false;
  Ask(2163, NameOf(*role), msc_nInputDelete, role->m_dwID);
  return true;
}

void CVLMClient_GUI_SelectRole::Show(int bShow) {
  CRXGUI_Dialog::Show(bShow);
  // Showing the dialog ends a wait. Otherwise it would come back ignoring input, and Process would
  // hide it again once the scene had loaded.
  if (bShow != 0) m_bWaiting = 0;
}

void CVLMClient_GUI_SelectRole::Process(double frameSeconds) {
  CRXGUI_Dialog::Process(frameSeconds);
  if (m_bWaiting == 0 || !g_Global.m_Login.IsCreateSceneLoaded()) return;
  Show(0);
  g_Global.m_GUI_Mgr.m_LoginChain.CreateClassSelect().Open();
  // Show(0) leaves the flag alone, so it is cleared here; otherwise the next Process would open
  // the class selection again.
  m_bWaiting = 0;
}

void CVLMClient_GUI_SelectRole::SetSize(DWORD oldWidth, DWORD oldHeight, DWORD newWidth, DWORD newHeight) {
  // The old position is saved first because the base call may move the dialog, and the old screen
  // places below are worked out from it.
  const int oldX = m_nX, oldY = m_nY;
  CRXGUI_Dialog::SetSize(oldWidth, oldHeight, newWidth, newHeight);
  if (newWidth == 0 || newHeight == 0 || oldWidth == 0 || oldHeight == 0) return;
  // In screen coordinates: the old layout, then the new one relative to the moved dialog.
  const int64_t ow = oldWidth == 800 ? 1024 : oldWidth, oh = oldHeight == 600 ? 768 : oldHeight;
  const int64_t nw = newWidth, nh = newHeight;
  if (CRXGUI_Control* enter = Query(C_ENTER)) {
    const int64_t bottom = oh - (oldY + enter->m_nY);
    enter->SetPos(static_cast<int>((nw - enter->Width()) / 2 - m_nX), static_cast<int>(nh - bottom - m_nY));
  }
  for (WORD id : {C_BACK, C_EXIT}) {
    CRXGUI_Control* button = Query(id);
    if (button == nullptr) continue;
    // Keeps the distance to the right and bottom edges. A button at screen x 900 of 1024 is 124
    // from the right; on a screen 1920 wide it goes to 1796, less the dialog's new x.
    const int64_t right = ow - (oldX + button->m_nX), bottom = oh - (oldY + button->m_nY);
    button->SetPos(static_cast<int>(nw - right - m_nX), static_cast<int>(nh - bottom - m_nY));
  }
  CRXGUI_Control* left = Query(C_TURN_LEFT);
  CRXGUI_Control* right = Query(C_TURN_RIGHT);
  if (left != nullptr && right != nullptr) {
    // The two turn buttons are centred as a pair with their gap kept, and their height scales with
    // the screen. With widths of 60 and a gap of 200 the pair is 320 wide; on a screen 1920 wide
    // it starts at 800 and the right button at 1060. A screen y of 384 out of 768 becomes 540 out
    // of 1080.
    const int64_t gap = static_cast<int64_t>(right->m_nX) - (left->m_nX + static_cast<int64_t>(left->Width()));
    const int64_t pair = static_cast<int64_t>(left->Width()) + gap + right->Width();
    const int64_t x = (nw - pair) / 2;
    const auto scaled = [&](const CRXGUI_Control* c) { return (oldY + static_cast<int64_t>(c->m_nY)) * nh / oh - m_nY; };
    const int64_t leftY = scaled(left), rightY = scaled(right);
    left->SetPos(static_cast<int>(x - m_nX), static_cast<int>(leftY));
    right->SetPos(static_cast<int>(x + left->Width() + gap - m_nX), static_cast<int>(rightY));
  }
}

void CVLMClient_GUI_SelectRole::UpdateModel(double dt) {
  if (m_bShow == 0) return;
  CVLMClient_Modal* model = Model();
  if (model == nullptr) return;
  // A frame of 0.02 s turns the model by 3.6 degrees, and holding both buttons cancels out.
  // m_fAngle is in degrees; SetDir is given radians.
  if (Held(Query(C_TURN_LEFT))) m_fAngle -= kTurnPerSecond * static_cast<float>(dt);
  if (Held(Query(C_TURN_RIGHT))) m_fAngle += kTurnPerSecond * static_cast<float>(dt);
  model->SetDir(m_fAngle * kDegree);
  CVLMClient_GUI_ModelMgr::UpdateModel(model, dt);
  model->Draw();
}

int CVLMClient_GUI_SelectRole::OnKeyDown(DWORD key, long data) {
  if (m_bShow == 0) return 0;
  // Reports the key as handled, so that Enter cannot start anything during the wait.
  if (m_bWaiting != 0) return 1;
  const int own = CRXGUI_Dialog::OnKeyDown(key, data);
  if (key == VK_RETURN) {
    EnterWorld(Restricted());
    return 1;
  }
  if (key == VK_DELETE && BoxHost().IsGM() != 0) AskDelete();
  return own;
}

int CVLMClient_GUI_SelectRole::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0 || m_bWaiting != 0) return 1;
  const WORD code = HIWORD(static_cast<DWORD>(lParam));
  const WORD id = HIWORD(wParam);
  CVLMClient_Login& login = g_Global.m_Login;
  const bool slot = id < C_SLOT_FIRST + msc_dwSlots;
  if (code == kCheckDown && slot) {
    SelectSlot();
  } else if (code == kCheckDouble && slot) {
    // The selection must be updated first, because EnterWorld takes the role from m_nSelected.
    SelectSlot();
    EnterWorld(Restricted());
  } else if (code == kClick) {
    const DWORD count = static_cast<DWORD>(login.m_Players.size());
    const DWORD pages = (count + msc_dwSlots - 1) / msc_dwSlots;
    switch (id) {
      case C_ENTER: EnterWorld(Restricted()); break;
      case C_CREATE: StartCreation(); break;
      case C_DELETE: AskDelete(); break;
      case C_BACK:
        g_Global.OnDisconnect();
        g_Global.StartRolesToLogin();
        break;
      case C_PREV:
        // The page number is unsigned, so going back from page 0 would wrap to a huge value. Both
        // arrows select the first slot of the new page.
        if (m_dwPage > 0) ShowPage(login, m_dwPage - 1, 0);
        break;
      case C_NEXT:
        // With no roles pages is 0, so the test fails and the page stays.
        if (m_dwPage + 1 < pages) ShowPage(login, m_dwPage + 1, 0);
        break;
      case C_EXIT: g_Global.ConfirmExit(wParam, lParam, 1); break;
      default: break;
    }
  }
  return 1;
}
