// The proposal answer window.
#include "VLMClient_GUI_CoupleRequest.h"

#include "RXGUI_Control.h"
#include "VLMClient_Couple.h"
#include "VLMClient_GUI_CoupleText.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"

// Row escapes the proposer's name, so it is passed in as plain text.
void CVLMClient_GUI_CoupleRequest::Open(const std::wstring& strProposer, DWORD dwRingItemType) {
  vlm_couple_gui::SetText(*this, m_mapMarkup, C_TEXT, vlm_couple_gui::Row(20020, {strProposer}));
  vlm_couple_gui::RingIcon(*this, C_ICON, dwRingItemType);
  Show(1);
}

// Accepting and refusing share this one path. The lock comes before both the request and the
// hiding, so a refused answer can be given again later. Without a hero nothing is sent, but the
// window still hides and the result is true.
bool CVLMClient_GUI_CoupleRequest::Answer(BYTE byAccept) {
  if (!vlm_couple_gui::LockPasses()) return false;
  if (CVLMClient_Hero* pHero = g_Global.m_pHero) pHero->m_Couple.ReplyProposal(byAccept);
  Show(0);
  return true;
}

int CVLMClient_GUI_CoupleRequest::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    // The key counts as handled even when the lock keeps the window open.
    Answer(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_CoupleRequest::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  const DWORD event = HIWORD(static_cast<DWORD>(lParam));
  if (event == CRXGUI_Control::EVENT_FOCUS && id == C_ICON) {
    m_wHovered = id;
    return 1;
  }
  if (event == CRXGUI_Control::EVENT_KILLFOCUS && id == m_wHovered) {
    m_wHovered = 0;
    return 1;
  }
  if (event != CRXGUI_Control::EVENT_BUTTON_CLICK) return 0;
  if (id == C_ACCEPT) {
    Answer(1);
    return 1;
  }
  // Closing sends the same answer 0 as the refuse button, so this button does not drop the
  // proposal silently.
  if (id == C_REFUSE || id == C_CLOSE) {
    Answer(0);
    return 1;
  }
  return 0;
}
