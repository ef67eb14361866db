/*
 * Runs the scene in which the player picks one of eight creation entries, by button or by clicking
 * a 3-D model. Two flags matter: m_bShow covers the dialog and its input, while m_bActive covers
 * the models and can stay set while the dialog is hidden during a camera flight. UpdateModels
 * finds the hovered entry each frame, OnLButtonDown uses it, and ChooseEntry starts the close-up
 * and hands the entry to role creation.
 */
#include "VLMClient_GUI_CreateClassSelect.h"

#include <algorithm>

#include "RXGUI_Button.h"
#include "VLMClient_Global.h"
#include "VLMClient_Modal.h"
#include "VLMClient_GUI_ModelMgr.h"

namespace {

constexpr WORD kClick = 1101;
// Pi / 180, turning degrees into radians: 90 becomes about 1.5708.
constexpr float kDegree = 0.017453292f;

}  // namespace

const wchar_t* CVLMClient_GUI_CreateClassSelect::EntryCaption(int nEntry) {
  static const wchar_t* const kCaptions[msc_nEntries] = {L"琼华（男）", L"琼华（女）", L"仙灵（男）", L"仙灵（女）",
                                                         L"暗影（男）", L"暗影（女）", L"鬼舞（男）", L"鬼舞（女）"};
  return nEntry >= 0 && nEntry < msc_nEntries ? kCaptions[nEntry] : L"";
}

void CVLMClient_GUI_CreateClassSelect::Open() {
  g_Global.StartRolesToClasses();
  m_bActive = 1;
  const int size = g_Global.m_GUI_Mgr.GetClientFontSize(9);
  for (int i = 0; i < msc_nEntries; ++i) {
    CRXGUI_Button* button = dynamic_cast<CRXGUI_Button*>(Query(static_cast<WORD>(i)));
    // Button ids equal entry numbers. A button that already has text is skipped, so opening again
    // does not caption it twice.
    if (button == nullptr || !button->m_strText.empty()) continue;
    button->SetText(EntryCaption(i), 0, 0xffffffff, g_Global.m_GUI_Mgr.m_strFont, size, 128);
    button->m_Text.ChangeCharStyle(2, 0xff1c1c1c, -1);
  }
}

void CVLMClient_GUI_CreateClassSelect::UpdateModels(double dt) {
  if (m_bActive == 0) return;
  m_nHover = -1;
  const CVLMClient_Login& login = g_Global.m_Login;
  const CVLMClient_GUI_ModelMgr& models = g_Global.m_GUI_Mgr.m_ModelMgr;
  // The loop indexes both tables, so the shorter one sets the limit: 8 positions with 6 directions
  // place 6 models.
  const size_t stands = std::min(login.m_CreatePos.size(), login.m_CreateDir.size());
  for (size_t i = 0; i < stands && i < static_cast<size_t>(msc_nEntries); ++i) {
    CVLMClient_Modal* model = models.FindRoleModel(static_cast<DWORD>(i));
    if (model == nullptr) continue;
    const std::array<float, 3>& stand = login.m_CreatePos[i];
    CVLMClient_GUI_ModelMgr::PlaceModel(model, D3DXVECTOR3(stand[0], stand[1], stand[2]),
                                        static_cast<float>(login.m_CreateDir[i]) * kDegree);
    if (CVLMClient_GUI_ModelMgr::UpdateModel(model, dt)) m_nHover = static_cast<int>(i);
    model->Draw();
  }
}

void CVLMClient_GUI_CreateClassSelect::ChooseEntry(int nEntry) {
  CVLMClient_Login& login = g_Global.m_Login;
  if (nEntry < 0 || static_cast<size_t>(nEntry) >= login.m_CreatePos.size() ||
      static_cast<size_t>(nEntry) >= login.m_CreateCamera.size())
    return;
  const std::array<float, 3>& stand = login.m_CreatePos[nEntry];
  const CVLMClient_Login::CCreateCamera& view = login.m_CreateCamera[nEntry];
  m_Camera.m_vTarget = D3DXVECTOR3(stand[0], stand[1] + view.fHeight, stand[2]);
  // Minimum, maximum and current value are set alike, here and for the pitch, so the limits leave
  // just the entry's own view.
  m_Camera.m_fMinDistance = m_Camera.m_fMaxDistance = m_Camera.m_fDistance = view.fDistance;
  m_Camera.m_fYaw = view.fAngle1;
  m_Camera.m_fMinPitch = m_Camera.m_fMaxPitch = m_Camera.m_fPitch = view.fAngle2;
  m_Camera.Update(0.0, 0, D3DXVECTOR3(0.0f, 1.0f, 0.0f));
  // Kept in members because the close-up receives their addresses, which stay valid after this
  // method returns.
  m_vEye = m_Camera.m_Eye;
  m_vTarget = m_Camera.m_vTarget;
  m_nChoice = nEntry;
  g_Global.StartClassCloseUp(&m_vEye, &m_vTarget);
  // m_bActive stays 1, so the models are still drawn during the flight; role creation's
  // ShowAfterZoom clears it.
  Show(0);
  g_Global.m_GUI_Mgr.m_LoginChain.CreateRole().ChooseEntry(nEntry);
}

void CVLMClient_GUI_CreateClassSelect::Back() {
  Show(0);
  m_bActive = 0;
  g_Global.m_GUI_Mgr.m_ModelMgr.ReleaseRoleModels();
  g_Global.FlyToRoleView();
}

int CVLMClient_GUI_CreateClassSelect::OnLButtonDown(DWORD keys, long position) {
  // A hovered model takes the click before the dialog's controls see it.
  if (m_bShow != 0 && m_nHover >= 0) {
    ChooseEntry(m_nHover);
    return 1;
  }
  return CRXGUI_Dialog::OnLButtonDown(keys, position);
}

int CVLMClient_GUI_CreateClassSelect::OnKeyDown(DWORD key, long data) {
  if (m_bShow == 0) return 0;
  if (key == VK_ESCAPE) {
    Back();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_CreateClassSelect::OnCommand(DWORD wParam, long lParam) {
  if (HIWORD(static_cast<DWORD>(lParam)) != kClick) return 1;
  const WORD id = HIWORD(wParam);
  if (id < msc_nEntries)
    ChooseEntry(id);
  else if (id == C_BACK)
    Back();
  return 1;
}
