// The wedding kind choice window.
#include "VLMClient_GUI_CoupleWeddingC.h"

#include "RXGUI_CheckBox.h"
#include "RXGUI_Control.h"
#include "VLMClient_GUI_CoupleText.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Request.h"

void CVLMClient_GUI_CoupleWeddingC::InitRadios() {
  for (WORD id : {C_RADIO_1, C_RADIO_2})
    if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(id))) radio->SetPin(&m_dwChoice);
}

void CVLMClient_GUI_CoupleWeddingC::Open() {
  m_dwChoice = C_RADIO_1;
  if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(C_RADIO_1))) radio->Check(1);
  Show(1);
}

int CVLMClient_GUI_CoupleWeddingC::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_CoupleWeddingC::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  if (HIWORD(static_cast<DWORD>(lParam)) != CRXGUI_Control::EVENT_BUTTON_CLICK) return 0;
  if (id == C_CLOSE) {
    Show(0);
    return 1;
  }
  if (id == C_CONFIRM) {
    if (!vlm_couple_gui::LockPasses()) return 1;
    Show(0);
    const BYTE byChoice = static_cast<BYTE>(m_dwChoice == C_RADIO_2 ? C_RADIO_2 : C_RADIO_1);
    vlm_request::Send<CVLMCommon_Msg_C2G_CoupleWeddingC260>(vlm_request::R_NONE, byChoice);
    return 1;
  }
  return 0;
}
