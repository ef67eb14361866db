// The edge-refining window.
#include "VLMClient_GUI_XiBian.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Image.h"
#include "RXGraphics_SpriteMgr.h"
#include "VLMClient_GUI_BuyRMBShopItem.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_CopyTip.h"
#include "VLMClient_GUI_Cursor.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_JingMai.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_JingMai.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Table_Icons.h"

namespace {

using JM = CVLMClient_JingMai;

// Shows one meridian's edges and turns clicks and typing into calls on the hero's
// CVLMClient_JingMai, which holds the chosen meridian, the wanted colours, the stop count and the
// run state. A command passes the base dialog first; then the cursor mode decides whether a click
// picks an edge to refine or presses an ordinary button. The refresh methods copy that state back
// into the controls, so they have to run after it changes. A single-edge result is started by
// PlayRollEffects, with the values from SetEffectParam, and finished by Draw. Init binds the
// radios and builds the colour popup that the later calls rely on.
struct CXiBianColour {
  const wchar_t* pszName;
  const wchar_t* pszColour;
  WORD wButton;
};
// The row index is the colour code stored as a wanted value. Code 0 is no wish, and codes 1-6
// belong to buttons 40-45 as button minus 39, so button 42 gives code 3. OnCommand does that sum
// itself, so rows and button ids have to change together.
const CXiBianColour kXiBianColours[7] = {{L"无", L"ffffffff", 47},        {L"目标绿色", L"ff00b600", 40},
                                         {L"目标红色", L"ffff2010", 41},  {L"目标紫色", L"ff8030ff", 42},
                                         {L"目标蓝色", L"ff00ffff", 43},  {L"目标白色", L"ffffffff", 44},
                                         {L"目标黄色", L"ffffff00", 45}};

// Null while there is no hero, so callers test it before touching the state.
CVLMClient_JingMai* XiBianState() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_JingMai : nullptr; }

// The casts in these helpers give null for a control of another type as well as for a null from
// Query, so callers check one condition for both.
CRXGUI_ImageList* XiBianList(CRXGUI_Dialog& dialog, WORD wID) { return dynamic_cast<CRXGUI_ImageList*>(dialog.Query(wID)); }
CRXGUI_Edit* XiBianEdit(CRXGUI_Dialog& dialog) { return dynamic_cast<CRXGUI_Edit*>(dialog.Query(46)); }
CRXGUI_CheckBox* XiBianBox(CRXGUI_Dialog& dialog, WORD wID) { return dynamic_cast<CRXGUI_CheckBox*>(dialog.Query(wID)); }
// A missing check box counts as unchecked.
bool XiBianChecked(CRXGUI_Dialog& dialog, WORD wID) {
  CRXGUI_CheckBox* pBox = XiBianBox(dialog, wID);
  return pBox != nullptr && pBox->IsCheck() != 0;
}

// Builds the popup as one markup document: an image strip, one button per row of kXiBianColours in
// table order, and a closing strip. Each button's ID is the row's wButton, which is how a click
// finds its colour code again.
std::wstring XiBianPopupMarkup() {
  const CVLMClient_GUI_Mgr& mgr = g_Global.m_GUI_Mgr;
  const std::wstring strFont = L"Font = " + mgr.m_strFontW + L" Size = " + std::to_wstring(mgr.GetClientFontSize(4));
  std::wstring s = L"<Root><div Algin = Left><control Type = image Left = 350 Top = 176 Right = 431 Bottom = 181 "
                   L"DestWidth = 82 DestHeight = 6 Path = \"gui/image/JingMai/XiBian.tga\" HV = 1/>\t\t";
  for (const CXiBianColour& c : kXiBianColours) {
    s += L"<control Type = button Left = 268 Top = 176 Right = 349 Bottom = 243 Path = \"gui/image/JingMai/XiBian.tga\" "
         L"HV = 0 Algin = 4 ID = " + std::to_wstring(c.wButton) + L" TexColor = " + c.pszColour + L" Text = " + c.pszName +
         L" " + strFont + L"/><br Gap = 0/>\t\t";
  }
  s += L"<control Type = image Left = 350 Top = 182 Right = 431 Bottom = 188 DestWidth = 82 DestHeight = 7 "
       L"Path = \"gui/image/JingMai/XiBian.tga\" HV = 0/><br Gap = 0/></div></Root>";
  return s;
}

}  // namespace

// The row index e is the edge number shared by m_byWanted, byte 1 + e of the record and button 50
// + e. The control ids do not follow that order: edge 0 has target button 22 and edge 2 has 21.
// Moving a row would therefore change which edge a click refines.
const CVLMClient_GUI_XiBian::CEdge CVLMClient_GUI_XiBian::msc_Edges[4] = {
    {L"上边", 22, 18, 30, 35}, {L"下边", 24, 20, 32, 37}, {L"左边", 21, 17, 29, 34}, {L"右边", 23, 19, 31, 36}};

// Keeps m_mapMarkup in step with the text control. Empty markup erases the entry and releases the
// text; other markup is stored even when the control is missing.
void CVLMClient_GUI_XiBian::SetText(WORD wID, const std::wstring& strMarkup) {
  auto* pText = dynamic_cast<CRXGUI_Cooking*>(Query(wID));
  if (strMarkup.empty()) {
    m_mapMarkup.erase(wID);
    if (pText != nullptr) pText->Release();
    return;
  }
  m_mapMarkup[wID] = strMarkup;
  if (pText == nullptr) return;
  pText->SetXML(strMarkup.c_str(), 0, 1, 0);
  pText->SetClip(0, 0, 512, 512);
}

void CVLMClient_GUI_XiBian::Init() {
  // Both radios are pinned to m_PayMode, whose value is the id of the chosen radio: 9 is free and
  // 10 is paid, as IsPaidMode tests.
  for (WORD id : {9, 10})
    if (auto* pRadio = dynamic_cast<CRXGUI_RadioButton*>(Query(id))) pRadio->SetPin(&m_PayMode);
  if (auto* pRadio = dynamic_cast<CRXGUI_RadioButton*>(Query(9))) pRadio->Check(1);
  // Set directly as well, so free mode holds even if radio 9 is not found.
  m_PayMode = 9;
  SetText(8, vlm_plug_text::QueryText(11012));
  const WORD kTexts[5][2] = {{11, 11014}, {13, 11015}, {25, 11016}, {26, 11017}, {28, 11019}};
  for (const auto& t : kTexts) SetText(t[0], vlm_plug_text::QueryText(t[1]));
  SetText(39, XiBianPopupMarkup());
  // ToggleColourPopup decides between opening and closing from m_bShow, so the popup has to start
  // hidden for the first click to open it.
  if (CRXGUI_Control* pPopup = Query(39)) pPopup->Show(0);
}

// The text is cleared before input ends, so an unaccept event handled after that reads an empty
// edit and sets the stop count to 0.
void CVLMClient_GUI_XiBian::EndStopRuleInput() {
  if (CRXGUI_Edit* pEdit = XiBianEdit(*this)) {
    pEdit->Clear();
    pEdit->Accept(0);
  }
}

void CVLMClient_GUI_XiBian::Open() {
  // Deselecting comes before RefreshAll, so the icon, name and edges come up empty. The wanted
  // colours are not touched here and are shown as they stand.
  if (CVLMClient_JingMai* pState = XiBianState()) pState->m_byMeridian = JM::msc_byNone;
  RefreshAll();
  EndStopRuleInput();
  if (CRXGUI_CheckBox* pBox = XiBianBox(*this, 6)) pBox->Check(0);
  Show(1);
}

void CVLMClient_GUI_XiBian::Close() {
  Show(0);
  // Puts the cursor back to mode 0, so edge picking (modes 10 and 11) does not outlast the window.
  g_Global.m_GUI_Mgr.m_Cursor.SetMode(0, 1);
}

DWORD CVLMClient_GUI_XiBian::FreeRefinesLeft() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return 0;
  DWORD dwLimit = 0;
  JM::FreeRefineLimit(dwLimit);
  const DWORD dwUsed = pHero->m_JingMai.m_byFreeUsed;
  // The comparison guards the unsigned subtraction, which would wrap to a huge number. With a
  // limit of 5, 3 used leaves 2 and 7 used leaves 0.
  return dwUsed < dwLimit ? dwLimit - dwUsed : 0;
}

void CVLMClient_GUI_XiBian::RefreshAll() {
  RefreshMeridian();
  RefreshTargets();
  SetText(27, vlm_plug_text::FormatText(11018, {std::to_wstring(FreeRefinesLeft())}));
}

// The table row decides what is shown, not the record alone: a record whose id has no row is
// treated like no meridian, with the icon released, the name erased and the edges at frame 0.
void CVLMClient_GUI_XiBian::RefreshMeridian() {
  CVLMClient_JingMai* pState = XiBianState();
  const BYTE* pRecord = pState != nullptr ? JM::GetMeridian(pState->m_byMeridian) : nullptr;
  const CVLMClient_Table_JingMaiRes* pRes = pRecord != nullptr ? g_Global.m_TableJingMaiResMgr.Query(pRecord[0]) : nullptr;
  if (CRXGUI_ImageList* pIcon = XiBianList(*this, 3)) {
    pIcon->Release();
    if (pRes != nullptr) {
      // The image argument is twice the icon index, and a negative index counts as 0: index 3
      // gives 6, index -1 gives 0.
      pIcon->Create(pRes->m_strIcon.c_str(), 64, 64, 56, 56, 2u * static_cast<DWORD>(std::max(pRes->m_nIconIndex, 0)), 3, m_dwWnd);
      pIcon->SetFilter(CRXGraphics_SpriteMgr::FILTER_LINEAR);
      pIcon->Show(1);
    }
  }
  SetText(33, pRes != nullptr ? L"<Root><div Algin = Center Stroke = ff000000><char>" + vlm_markup::MarkupText(pRes->m_wstrName) +
                                    L"</char></div></Root>"
                              : std::wstring());
  for (BYTE e = 0; e < 4; ++e) {
    // Byte 0 of a record is its table id, so the colour of edge e is at 1 + e.
    const BYTE byColour = pRes != nullptr ? pRecord[1 + e] : 0;
    if (pRes != nullptr) CVLMClient_GUI_JingMai::SetJingMaiFrame(XiBianList(*this, msc_Edges[e].wImage0), e, byColour);
    else if (CRXGUI_ImageList* p0 = XiBianList(*this, msc_Edges[e].wImage0)) p0->SetFrame(0);
    if (CRXGUI_ImageList* p1 = XiBianList(*this, msc_Edges[e].wImage1)) p1->SetFrame(byColour);
  }
}

// A code above 6 leaves both strings as they were, so the caller has to check the code before
// using them.
void CVLMClient_GUI_XiBian::GetTargetColourText(std::wstring& strName, std::wstring& strColour, BYTE byCode) {
  if (byCode > 6) return;
  strName = kXiBianColours[byCode].pszName;
  strColour = kXiBianColours[byCode].pszColour;
}

void CVLMClient_GUI_XiBian::RefreshTargets() {
  CVLMClient_JingMai* pState = XiBianState();
  // This order visits texts 17, 18, 19 and 20 in turn. Each edge writes its own text, so the order
  // does not change the result.
  for (BYTE e : {2, 0, 3, 1}) {
    const BYTE byCode = pState != nullptr ? pState->m_byWanted[e] : 0;
    std::wstring strName, strColour;
    GetTargetColourText(strName, strColour, byCode);
    SetText(msc_Edges[e].wText, byCode <= 6 ? L"<Root><div Algin = Center><char Color = " + strColour + L">" + strName +
                                                  L"</char></div></Root>"
                                            : std::wstring());
  }
}

// While the popup is open, a click on any target button just closes it, even a different one; a
// second click opens it there. m_TargetButton survives the closing.
void CVLMClient_GUI_XiBian::ToggleColourPopup(WORD wButton) {
  CRXGUI_Control* pPopup = Query(39);
  if (pPopup == nullptr) return;
  if (pPopup->m_bShow != 0) {
    pPopup->Show(0);
    return;
  }
  m_TargetButton = wButton;
  pPopup->Show(1);
  PlacePopup();
}

void CVLMClient_GUI_XiBian::PlacePopup() {
  CRXGUI_Control* pPopup = Query(39);
  CRXGUI_Control* pButton = m_TargetButton != 0 ? Query(m_TargetButton) : nullptr;
  if (pPopup == nullptr || pButton == nullptr) return;
  // The popup hangs from the button's lower edge, 4 to the left: a button at (100, 200) with
  // height 20 puts it at (96, 220).
  pPopup->SetPos(pButton->m_nX - 4, pButton->m_nY + static_cast<int>(pButton->Height()));
}

// Starts all the effects at once; Draw then lets them appear one after another by drawing the
// first RevealShown() of them. An edge above 3 plays them without an owner control.
void CVLMClient_GUI_XiBian::PlayRollEffects(BYTE byEdge) {
  CRXGUI_Control* pOwner = byEdge < 4 ? Query(static_cast<WORD>(50 + byEdge)) : nullptr;
  for (int i = 0; i < m_RevealCount && i < static_cast<int>(msc_dwRollEffects); ++i) {
    m_RollEffect[i].Play(110, pOwner, 0, m_RevealLoops);
    m_RollEffect[i].SetOffset(-32.0f, -8.0f);
  }
  // Zero starts the reveal clock. A negative value means that no reveal is running.
  m_RevealTimer = 0.0;
}

void CVLMClient_GUI_XiBian::SetEffectParam(int nLoops, float fSpeed, float fInterval, int nCount) {
  m_RevealLoops = nLoops;
  m_RevealSpeed = fSpeed;
  m_RevealInterval = fInterval;
  // The clamp keeps RevealShown within the effect array, since Draw uses its result as the loop
  // bound on m_RollEffect.
  m_RevealCount = std::clamp(nCount, 0, static_cast<int>(msc_dwRollEffects));
}

// The first effect shows at time 0 and one more at each interval. With an interval of 0.5 and a
// count of 4, time 0 shows 1, time 0.6 shows 2 and time 1.5 shows 4.
int CVLMClient_GUI_XiBian::RevealShown() const {
  if (m_RevealTimer < 0.0) return 0;
  // Without an interval (before the script set one) every effect shows at once.
  if (!(m_RevealInterval > 0.0f)) return m_RevealCount;
  const double dSteps = m_RevealTimer / m_RevealInterval;
  // Compared as doubles before the cast, so a very large quotient never reaches the conversion to
  // int.
  if (dSteps >= static_cast<double>(m_RevealCount)) return m_RevealCount;
  return std::min(static_cast<int>(dSteps) + 1, m_RevealCount);
}

// An empty or missing edit gives 0, which turns the count rule off; SetStopThreshold decides which
// other numbers count.
void CVLMClient_GUI_XiBian::ApplyStopRule() {
  CVLMClient_JingMai* pState = XiBianState();
  CRXGUI_Edit* pEdit = XiBianEdit(*this);
  if (pState == nullptr) return;
  const std::wstring strValue = pEdit != nullptr ? pEdit->GetString() : std::wstring();
  pState->SetStopThreshold(strValue.empty() ? 0 : static_cast<DWORD>(std::wcstoul(strValue.c_str(), nullptr, 10)));
}

int CVLMClient_GUI_XiBian::OnLButtonDown(DWORD keys, long position) {
  const int nResult = CRXGUI_Dialog::OnLButtonDown(keys, position);
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  CRXGUI_Control* pIcon = Query(3);
  CVLMClient_JingMai* pState = XiBianState();
  if (m_bShow == 0 || pIcon == nullptr || pState == nullptr || chain.IsPicked(CVLMClient_GUI_JingMai::msc_byPickSource) == 0)
    return nResult;
  // Makes the mouse position relative to the icon: mouse x 150, window at 100 and icon at 20 give
  // 30, inside the 56 by 56 area.
  const int x = PosX(position) - m_nX - pIcon->m_nX, y = PosY(position) - m_nY - pIcon->m_nY;
  if (x < 0 || y < 0 || x >= 56 || y >= 56) return nResult;
  // SelectMeridian ignores the drop while a run is going, but the drag ends either way.
  pState->SelectMeridian(chain.GetPickedSlot(CVLMClient_GUI_JingMai::msc_byPickSource));
  chain.CancelDrag();
  return nResult;
}

// While a meridian is being carried, a release inside the window is reported as handled whatever
// the base dialog answered.
int CVLMClient_GUI_XiBian::OnLButtonUp(DWORD keys, long position) {
  const int nResult = CRXGUI_Dialog::OnLButtonUp(keys, position);
  if (m_bShow != 0 && g_Global.m_GUI_Mgr.m_Chain.IsPicked(CVLMClient_GUI_JingMai::msc_byPickSource) != 0 &&
      HitTest(PosX(position), PosY(position)))
    return 1;
  return nResult;
}

void CVLMClient_GUI_XiBian::OnChar(DWORD character, long data) {
  CRXGUI_Dialog::OnChar(character, data);
  CRXGUI_Edit* pEdit = XiBianEdit(*this);
  if (pEdit == nullptr || pEdit->m_bAccept == 0) return;
  // Read after the base dialog has handled the character, so the number checked is the text as it
  // now stands. Typing 7 gives 4, typing 1 gives 2, and text without a leading number reads as 0
  // and becomes 2.
  const std::wstring strValue = pEdit->GetString();
  if (strValue.empty()) return;
  const unsigned long n = std::wcstoul(strValue.c_str(), nullptr, 10);
  if (n > 4) pEdit->SetString(L"4");
  else if (n < 2) pEdit->SetString(L"2");
  // Without check box 6 the stop rule is off, so the typed number is dropped and input ends.
  if (XiBianChecked(*this, 6)) ApplyStopRule();
  else EndStopRuleInput();
}

int CVLMClient_GUI_XiBian::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Close();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_XiBian::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD wID = HIWORD(wParam);
  const DWORD dwEvent = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_GUI_Mgr& mgr = g_Global.m_GUI_Mgr;
  CVLMClient_GUI_Cursor& cursor = mgr.m_Cursor;
  CVLMClient_JingMai* pState = XiBianState();
  // Events other than a button click are finished inside this switch; a click breaks out of it to
  // the code below.
  switch (dwEvent) {
    case CRXGUI_Control::EVENT_EDIT_ACCEPT:
      if (wID == 46) mgr.EnableIME(XiBianEdit(*this), 1);
      return 1;
    case CRXGUI_Control::EVENT_EDIT_UNACCEPT:
      if (wID == 46) {
        mgr.EnableIME(XiBianEdit(*this), 0);
        if (XiBianChecked(*this, 6)) ApplyStopRule();
      }
      return 1;
    case CRXGUI_Control::EVENT_DIALOG_OUTSIDE: cursor.SetMode(0, 1); return 1;
    case CRXGUI_Control::EVENT_CHECK_LDOWN:
      if (wID == 6) {
        // Unchecking empties the edit first, so the ApplyStopRule call below stores 0. Checking
        // takes over the number already in the edit.
        if (!XiBianChecked(*this, 6)) EndStopRuleInput();
        ApplyStopRule();
      }
      return 1;
    case CRXGUI_Control::EVENT_FOCUS:
      if (wID == 49 && mgr.m_Chain.m_pToolTip != nullptr) {
        mgr.m_Chain.m_pToolTip->SetText(L"<Root><div Algin = Center><char Stroke = ff221f0d>" +
                                            vlm_plug_text::QueryText(11042) + L"</char></Root>",
                                        160);
        mgr.m_Chain.m_pToolTip->SetPos(g_Global.m_MousePoint.x, g_Global.m_MousePoint.y);
        mgr.m_Chain.m_pToolTip->Show(1);
      } else if (wID >= 50 && wID <= 53 && cursor.GetMode() == 10) {
        cursor.SetMode(11, 0);
      }
      return 1;
    case CRXGUI_Control::EVENT_KILLFOCUS:
      if (wID == 49) {
        if (mgr.m_Chain.m_pToolTip != nullptr) mgr.m_Chain.m_pToolTip->Show(0);
        CVLMClient_GUI_EquipTipHelper::HideAll();
      } else if (wID >= 50 && wID <= 53 && cursor.GetMode() == 11) {
        cursor.SetMode(10, 0);
      }
      return 1;
    case CRXGUI_Control::EVENT_BUTTON_CLICK: break;
    default: return 0;
  }
  if (pState == nullptr) return 1;
  // In mode 11 a click on any other button is swallowed, so a refining step in progress cannot
  // also start a run or change a target.
  if (cursor.GetMode() == 11) {
    if (wID == 49) {
      cursor.SetMode(0, 1);
    } else if (wID >= 50 && wID <= 53) {
      const BYTE* pRecord = JM::GetMeridian(pState->m_byMeridian);
      const CVLMClient_Table_JingMaiRes* pRes = pRecord != nullptr ? g_Global.m_TableJingMaiResMgr.Query(pRecord[0]) : nullptr;
      if (pRecord != nullptr) {
        const std::wstring strName = pRes != nullptr ? vlm_markup::MarkupText(pRes->m_wstrName) : std::wstring();
        // Nothing is sent here. The box asks first and gets the edge number as its last argument,
        // so button 52 passes 2, the left edge.
        mgr.MsgBoxInfo().ShowConfirm(vlm_plug_text::FormatText(11040, {strName, msc_Edges[wID - 50].pszName}), 80, wID - 50);
      } else if (CVLMClient_GUI_BuyRMBShopItem* pBuy = mgr.m_ModalChain.m_pBuyRMBShopItem) {
        pBuy->Open(10, 0, 0);
      }
    }
    return 1;
  }
  switch (wID) {
    case 0: Close(); break;
    case 14: pState->StartAutoRefine(); break;
    case 16: pState->RefineOnce(IsPaidMode()); break;
    case 21:
    case 22:
    case 23:
    case 24:
      if (!m_bPopupChosen) ToggleColourPopup(wID);
      break;
    // CheckRun acts in RUN_CHECKING alone, so an answer still on its way is stored but does not
    // start the run again.
    case 38: pState->m_dwRunState = JM::RUN_IDLE; break;
    case 40:
    case 41:
    case 42:
    case 43:
    case 44:
    case 45:
    case 47: {
      const BYTE byCode = static_cast<BYTE>(wID == 47 ? 0 : wID - 39);
      for (BYTE e = 0; e < 4; ++e)
        if (msc_Edges[e].wButton == m_TargetButton) pState->SetWantedValue(e, byCode);
      // Reads the colours back from the state, so a choice refused during a run shows the old
      // target.
      RefreshTargets();
      // The choice closes the popup (a second click event of the same choice leaves it closed).
      if (CRXGUI_Control* pPopup = Query(39); pPopup != nullptr && pPopup->m_bShow != 0) {
        ToggleColourPopup(m_TargetButton);
        m_bPopupChosen = true;
      }
      break;
    }
    case 48:
      if (mgr.m_Chain.m_pCopyTip != nullptr) mgr.m_Chain.m_pCopyTip->ShowTip(3006);
      break;
    case 49:
      cursor.SetMode(10, 0);
      // An automatic run is stopped before edge picking begins, so the two do not send requests
      // side by side.
      pState->m_dwRunState = JM::RUN_IDLE;
      for (BYTE i = 0; i < 4; ++i) {
        // A highlight still playing is left alone, so repeated clicks do not restart it.
        if (m_EdgeHighlight[i].m_bPlaying != 0) continue;
        m_EdgeHighlight[i].Play(60, Query(static_cast<WORD>(50 + i)), 1, 1);
        m_EdgeHighlight[i].SetScale(1.5f);
        m_EdgeHighlight[i].SetOffset(-6.0f, -6.0f);
      }
      break;
    default: break;
  }
  return 1;
}

void CVLMClient_GUI_XiBian::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  if (m_bShow == 0) return;
  if (!XiBianChecked(*this, 5) && m_RevealTimer >= 0.0) {
    const int n = RevealShown();
    // Clock and effects both advance by scaled time: a speed of 2 and a frame of 0.1 move them by
    // 0.2.
    const double dStep = dt * static_cast<double>(m_RevealSpeed);
    for (int i = 0; i < n; ++i) m_RollEffect[i].Draw(dStep);
    m_RevealTimer += dStep;
    if (m_RollEffect[msc_dwRollEffects - 1].m_bPlaying == 0 && n == m_RevealCount) {
      m_RevealTimer = -1.0;
      // The record already holds the new colour by now; the edge images are updated here so that
      // the reveal does not give it away early.
      RefreshMeridian();
    }
  }
  CVLMClient_JingMai* pState = XiBianState();
  const bool bRunning = pState != nullptr && pState->m_dwRunState != JM::RUN_IDLE;
  // Start and stop take turns: whichever fits the run state is shown, and without a hero it is
  // start.
  if (CRXGUI_Control* pStart = Query(14)) pStart->Show(bRunning ? 0 : 1);
  if (CRXGUI_Control* pStop = Query(38)) pStop->Show(bRunning ? 1 : 0);
  for (CVLMClient_GUIEffect& effect : m_EdgeHighlight) effect.Draw(dt);
}

void CVLMClient_GUI_XiBian::Process(double dt) {
  CRXGUI_Dialog::Process(dt);
  m_bPopupChosen = false;
  // Placed again each frame so that the popup follows its button. This moves it without showing
  // it.
  if (m_bShow != 0) PlacePopup();
}
