// The marriage's two-way choice windows.
#include "VLMClient_GUI_CoupleChoice.h"

#include "RXGUI_CheckBox.h"
#include "RXGUI_Control.h"
#include "VLMClient_GUI_CoupleText.h"

// Both radios share one pinned variable, which holds the id of the checked one; OnCommand reads
// the choice from there.
void CVLMClient_GUI_CoupleChoice::InitRadios() {
  for (WORD id : {C_RADIO_1, C_RADIO_2})
    if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(id))) radio->SetPin(&m_dwChoice);
}

void CVLMClient_GUI_CoupleChoice::Open() {
  // The choice is set directly as well, so it is 1 even if the radio control is not found.
  m_dwChoice = C_RADIO_1;
  if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(C_RADIO_1))) radio->Check(1);
  Show(1);
}

int CVLMClient_GUI_CoupleChoice::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_CoupleChoice::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  if (HIWORD(static_cast<DWORD>(lParam)) != CRXGUI_Control::EVENT_BUTTON_CLICK) return 0;
  if (id == C_CLOSE) {
    Show(0);
    return 1;
  }
  if (id == C_CONFIRM) {
    // While the lock refuses, the click is used up but the window and its choice stay.
    if (!vlm_couple_gui::LockPasses()) return 1;
    Show(0);
    // Any value other than 2 is sent as 1.
    SendChoice(static_cast<BYTE>(m_dwChoice == C_RADIO_2 ? C_RADIO_2 : C_RADIO_1));
    return 1;
  }
  return 0;
}
