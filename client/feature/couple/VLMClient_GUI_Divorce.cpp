// The divorce window.
#include "VLMClient_GUI_Divorce.h"

#include "RXGUI_Control.h"
#include "VLMClient_Couple.h"
#include "VLMClient_GUI_CoupleText.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"

// A missing spouse or a mode above 3 leaves m_dwMode and the window as they were.
void CVLMClient_GUI_Divorce::Open(DWORD dwMode) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  const CVLMClient_Friend::CFriend* pSpouse = pHero != nullptr ? pHero->m_Couple.GetSpouse() : nullptr;
  if (pSpouse == nullptr || dwMode > 3) {
    vlm_plug_text::ShowNotice(20073);
    return;
  }
  m_dwMode = dwMode;
  // Modes 0 and 3 share text 20070.
  const DWORD dwText = dwMode == 1 ? 20071 : dwMode == 2 ? 20072 : 20070;
  vlm_couple_gui::SetText(*this, m_mapMarkup, C_TEXT, vlm_couple_gui::Row(dwText, {pSpouse->Name()}));
  // Mode 2 offers only button 500, the other modes only 300 and 400. Each button is set on every
  // opening because the same window serves all modes in turn.
  const bool bLast = dwMode == 2;
  for (WORD id : {C_BUTTON_300, C_BUTTON_400})
    if (CRXGUI_Control* button = Query(id)) button->Show(bLast ? 0 : 1);
  if (CRXGUI_Control* button = Query(C_BUTTON_500)) button->Show(bLast ? 1 : 0);
  Show(1);
}

int CVLMClient_GUI_Divorce::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_Divorce::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  if (HIWORD(static_cast<DWORD>(lParam)) != CRXGUI_Control::EVENT_BUTTON_CLICK) return 0;
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  switch (id) {
    case C_CLOSE: Show(0); return 1;
    case C_BUTTON_300:
      // When the lock check fails the window stays open and the click is still consumed, so the
      // player can press again later.
      if (!vlm_couple_gui::LockPasses()) return 1;
      Show(0);
      // Outside mode 3 there is no request to answer, so this button only closes the window.
      if (m_dwMode == 3 && pHero != nullptr) pHero->m_Couple.ReplyDivorce(0);
      return 1;
    case C_BUTTON_400:
      if (!vlm_couple_gui::LockPasses()) return 1;
      if (m_dwMode == 3) {
        if (pHero != nullptr) pHero->m_Couple.ReplyDivorce(1);
      } else {
        // Mode 0 sends 1 and mode 1 sends 2; mode 3 took the branch above.
        vlm_request::Send<CVLMCommon_Msg_C2G_DivorceRequest253>(vlm_request::R_NONE, static_cast<BYTE>(m_dwMode == 0 ? 1 : 2));
      }
      Show(0);
      return 1;
    case C_BUTTON_500:
      if (!vlm_couple_gui::LockPasses()) return 1;
      // The request has no fields, so the filling function is empty and only the header is sent.
      vlm_request::SendWith<CVLMCommon_Msg_C2G_DivorceRequest251>(vlm_request::R_NONE, [](CVLMCommon_Msg_C2G_DivorceRequest251&) {});
      Show(0);
      return 1;
    default: return 0;
  }
}
