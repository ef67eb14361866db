/*
 * Handles naming and creating a role for the entry picked in class selection. ChooseEntry prepares
 * the model, the name edit and the description while the dialog is still hidden, and ShowAfterZoom
 * reveals it once the camera has arrived. Create checks the name and sends the request; Back
 * starts the return flight, and ResetAndOpenClassSelect swaps the dialogs at its end. The model is
 * not owned here: m_nEntry is the only link to it, and Model can return null at any step.
 */
#include "VLMClient_GUI_CreateRole.h"

#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Modal.h"
#include "VLMCommon.h"
#include "VLMCommon_Msg_C2G.h"
#include "VLMCommon_Table_InvalidStringMgr.h"
#include "VLMClient_GUI_CreateClassSelect.h"
#include "VLMClient_GUI_ModelMgr.h"

namespace {

constexpr WORD kClick = 1101;
constexpr WORD kInputOn = 1604;
constexpr WORD kInputOff = 1605;

constexpr BYTE kLookChosen = 2;
constexpr BYTE kLookIdle = 0;
constexpr int kStateShow = 20;

// The class of a model (the sub-sort of its type id).
int ClassOf(CVLMClient_Modal* pModel) {
  // Without a model the class falls back to 0.
  return pModel != nullptr ? static_cast<int>(CVLMCommon_Animal::SubSort(pModel->m_dwTypeID)) : 0;
}
const wchar_t* const kRatings[5] = {L"单挑能力：", L"团队作战：", L"升级速度：", L"副本需求：", L"操作难度："};
// One row per class, one column per rating in the order of kRatings; each number is the count of
// star images drawn.
const int kStars[4][5] = {{4, 5, 3, 5, 1}, {4, 5, 5, 4, 3}, {5, 3, 4, 3, 2}, {4, 4, 4, 5, 2}};

}  // namespace

CVLMClient_Modal* CVLMClient_GUI_CreateRole::Model() const {
  return m_nEntry >= 0 ? g_Global.m_GUI_Mgr.m_ModelMgr.FindRoleModel(static_cast<DWORD>(m_nEntry)) : nullptr;
}

CRXGUI_Edit* CVLMClient_GUI_CreateRole::NameEdit() { return dynamic_cast<CRXGUI_Edit*>(Query(C_NAME)); }

std::wstring CVLMClient_GUI_CreateRole::Name() {
  CRXGUI_Edit* edit = NameEdit();
  return edit != nullptr ? edit->GetString() : std::wstring();
}

// The first failing test decides the code, so an empty name gives 2116 although it is also shorter
// than 2. Names of 2 and of 6 characters pass the length test, and with 4 existing roles a fifth
// is still allowed.
DWORD CVLMClient_GUI_CreateRole::CheckName(const std::wstring& strName, DWORD dwRoleCount, bool bGameMaster) {
  if (strName.empty()) return 2116;
  if (strName.size() < 2 || strName.size() > 6) return 2115;
  if (dwRoleCount >= msc_dwMaxRoles) return 2120;
  if (!CVLMCommon::m_TableInvalidStringMgr.CheckAll(strName, bGameMaster ? 3 : 7)) return 2122;
  return 0;
}

void CVLMClient_GUI_CreateRole::ChooseEntry(int nEntry) {
  const CVLMClient_Login& login = g_Global.m_Login;
  if (nEntry < 0 || static_cast<size_t>(nEntry) >= login.m_CreateModels.size() || nEntry >= msc_nEntries) return;
  CVLMClient_Modal* model = g_Global.m_GUI_Mgr.m_ModelMgr.FindRoleModel(static_cast<DWORD>(nEntry));
  // Returning before any member changes keeps the earlier choice intact when the new entry has no
  // model.
  if (model == nullptr) return;
  m_nHover = -1;
  m_nEntry = nEntry;
  // Marks the model as chosen until Back sets kLookIdle again; the refresh follows the change in
  // both places.
  model->m_byWingKind = kLookChosen;
  model->RefreshSoulLook();
  if (CRXGUI_Edit* edit = NameEdit()) edit->Clear();
  FillDescription();
}

std::wstring CVLMClient_GUI_CreateRole::EntryText(int nEntry) {
  const CVLMClient_Login& login = g_Global.m_Login;
  if (nEntry < 0 || static_cast<size_t>(nEntry) >= login.m_CreateBases.size() || login.m_CreateBases[nEntry] == nullptr)
    return std::wstring();
  return login.m_CreateBases[nEntry]->m_wstrText[0];
}

void CVLMClient_GUI_CreateRole::UpdateModel(double dt) {
  // Leaves m_nHover as it was while hidden, which is why OnLButtonDown tests m_bShow as well.
  if (m_bShow == 0) return;
  m_nHover = -1;
  CVLMClient_Modal* model = Model();
  if (model == nullptr) return;
  if (CVLMClient_GUI_ModelMgr::UpdateModel(model, dt)) m_nHover = m_nEntry;
  model->Draw();
}

int CVLMClient_GUI_CreateRole::OnLButtonDown(DWORD keys, long position) {
  CVLMClient_Login& login = g_Global.m_Login;
  CVLMClient_Modal* model = Model();
  // The hover index comes from the last UpdateModel. Both tables are checked because each is
  // indexed below.
  if (m_bShow != 0 && model != nullptr && m_nHover >= 0 && m_nHover == m_nEntry &&
      static_cast<size_t>(m_nEntry) < login.m_CreatePos.size() &&
      static_cast<size_t>(m_nEntry) < login.m_CreateCamera.size()) {
    const std::array<float, 3>& stand = login.m_CreatePos[m_nEntry];
    const CVLMClient_Login::CCreateCamera& view = login.m_CreateCamera[m_nEntry];
    CVLMClient_Core_Camera camera;
    // The same view calculation as in the class selection's ChooseEntry, so the camera returns to
    // the close-up of this entry. The two have to be changed together.
    camera.m_vTarget = D3DXVECTOR3(stand[0], stand[1] + view.fHeight, stand[2]);
    camera.m_fMinDistance = camera.m_fMaxDistance = camera.m_fDistance = view.fDistance;
    camera.m_fYaw = view.fAngle1;
    camera.m_fMinPitch = camera.m_fMaxPitch = camera.m_fPitch = view.fAngle2;
    camera.Update(0.0, 0, D3DXVECTOR3(0.0f, 1.0f, 0.0f));
    g_Global.m_vPose4Eye = camera.m_Eye;
    g_Global.m_vPose4At = camera.m_vTarget;
    g_Global.m_nFrontPhase = 4;
    model->SetState(static_cast<CVLMCommon_Animal::STATE>(kStateShow));
  }
  // The click is passed on even after it hit the model, so controls in front of it still respond.
  return CRXGUI_Dialog::OnLButtonDown(keys, position);
}

// The text is inserted as it is; FillDescription passes it through MarkupText first, and other
// callers need to do the same.
std::wstring CVLMClient_GUI_CreateRole::DescriptionMarkup(int nClass, const std::wstring& strText) {
  std::wstring body = L"<char Color = fff4d614>职业特色：</char><br Gap = 0/><char>" + strText +
                      L"</char><br Gap = 20/><char Color = fff4d614>职业能力：</char><br Gap = 0/>";
  // A class outside 0 to 3 shows the ratings of class 0.
  const int row = nClass >= 0 && nClass < 4 ? nClass : 0;
  for (int i = 0; i < 5; ++i) {
    body += L"<char>" + std::wstring(kRatings[i]) + L"</char>";
    // One image control per star: class 0 gets 4, 5, 3, 5 and 1, which makes 18 images over the
    // five lines.
    for (int star = 0; star < kStars[row][i]; ++star)
      body += L"<control Type = image ID = 99 Left = 248 Right = 262 Top = 130 Bottom = 144 DestWidth = 15 "
              L"DestHeight = 15 Path = \"gui/image/createrole.tga\" HV = 0/>";
    body += L"<br Gap = 0/>";
  }
  return L"<Root><div Algin = Left Stroke = ff1c1c1c>" + body + L"</div></Root>";
}

void CVLMClient_GUI_CreateRole::FillDescription() {
  CVLMClient_Modal* model = Model();
  // Without a model both controls keep what they showed before.
  if (model == nullptr) return;
  const int nClass = ClassOf(model);
  if (CRXGUI_Cooking* name = dynamic_cast<CRXGUI_Cooking*>(Query(C_CLASSNAME))) {
    const std::wstring markup = std::wstring(L"<Root><div Algin = Center><char Stroke = ff1c1c1c Color = fff4d614>") +
                                vlm_markup::MarkupText(GetFactionName(static_cast<DWORD>(nClass))) +
                                L"</char></div></Root>";
    name->SetXML(markup.c_str(), 0, 1, 0);
    name->SetClip(0, 0, 300, 100);
  }
  if (CRXGUI_Cooking* description = dynamic_cast<CRXGUI_Cooking*>(Query(C_DESCRIPTION))) {
    description->Show(1);
    description->SetXML(DescriptionMarkup(nClass, vlm_markup::MarkupText(EntryText(m_nEntry))).c_str(), 0, 0, 0);
    description->SetClip(0, 0, 512, 512);
  }
}

DWORD CVLMClient_GUI_CreateRole::Create() {
  CVLMClient_Login& login = g_Global.m_Login;
  CVLMClient_Modal* model = Model();
  if (model == nullptr) {
    g_Global.ShowLoginText(2126, 2);
    return 2126;
  }
  const std::wstring name = Name();
  // The role count is the number of players in the login data, and a GM level above 0 selects the
  // game master's name check.
  const DWORD refusal = CheckName(name, static_cast<DWORD>(login.m_Players.size()), g_Global.m_nGMLevel > 0);
  if (refusal != 0) {
    g_Global.ShowLoginText(refusal, 2);
    return refusal;
  }
  CVLMCommon_Msg_C2G_CreatePlayer msg;
  // The entry is sent counting from 1, so entry 0 goes out as 1 and entry 7 as 8.
  msg.Fill_P(model->m_dwTypeID, m_dwValue, name.c_str(), 1, static_cast<BYTE>(m_nEntry + 1));
  g_Global.Send(&msg);
  g_Global.ShowLoginText(2119, 3);
  return 2119;
}

void CVLMClient_GUI_CreateRole::Back() {
  if (CVLMClient_Modal* model = Model()) {
    model->m_byWingKind = kLookIdle;
    model->RefreshSoulLook();
  }
  Show(0);
  g_Global.FlyBackFromEntry();
  // Only the models are switched on again here, so they are drawn during the flight back; the
  // class selection dialog itself is shown by ResetAndOpenClassSelect.
  g_Global.m_GUI_Mgr.m_LoginChain.CreateClassSelect().m_bActive = 1;
}

void CVLMClient_GUI_CreateRole::ShowAfterZoom() {
  CVLMClient_GUI_CreateClassSelect& classes = g_Global.m_GUI_Mgr.m_LoginChain.CreateClassSelect();
  // From here on UpdateModel handles the chosen model. If the class selection stayed active, that
  // model would be updated and drawn twice per frame.
  classes.m_bActive = 0;
  classes.m_nChoice = -1;
  if (CVLMClient_Modal* model = Model()) model->SetState(static_cast<CVLMCommon_Animal::STATE>(kStateShow));
  Show(1);
}

void CVLMClient_GUI_CreateRole::ResetAndOpenClassSelect() {
  Show(0);
  g_Global.m_GUI_Mgr.m_LoginChain.CreateClassSelect().Show(1);
}

void CVLMClient_GUI_CreateRole::Show(int bShow) {
  CRXGUI_Dialog::Show(bShow);
  // Accept follows every change of visibility, so a hidden dialog does not keep the keyboard
  // input.
  if (CRXGUI_Edit* edit = NameEdit()) edit->Accept(bShow != 0 ? 1 : 0);
}

int CVLMClient_GUI_CreateRole::OnKeyDown(DWORD key, long data) {
  if (m_bShow == 0) return 0;
  if (key == VK_ESCAPE) Back();
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_CreateRole::OnCommand(DWORD wParam, long lParam) {
  // An event the base class reports as handled stops here; the input and click cases below run
  // only when it returns 0.
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD code = HIWORD(static_cast<DWORD>(lParam));
  const WORD id = HIWORD(wParam);
  if ((code == kInputOn || code == kInputOff) && id == C_NAME) {
    g_Global.m_GUI_Mgr.EnableIME(Query(id), code == kInputOn ? 1 : 0);
  } else if (code == kClick) {
    if (id == C_CREATE) Create();
    else if (id == C_BACK) Back();
  }
  return 1;
}

void CVLMClient_GUI_CreateRole::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  if (m_bShow != 0) CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
}
