// The wedding slots window.
#include "VLMClient_GUI_CoupleWeddingR.h"

#include "RXGUI_Control.h"
#include "VLMClient_Couple.h"
#include "VLMClient_GUI_CoupleText.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Request.h"
#include "VLMClient_ServerTime.h"

// Blanks four texts for each of the three slots, so nothing from an earlier opening remains. Slots
// filled before this call lose their text, so records have to be filled in after it.
void CVLMClient_GUI_CoupleWeddingR::Open() {
  for (WORD i = 0; i < msc_bySlots; ++i)
    for (WORD base : {C_NAMES, C_CLEARED, C_TIME, C_KIND}) vlm_couple_gui::SetText(*this, m_mapMarkup, static_cast<WORD>(base + i), L"");
  Show(1);
}

// Does nothing for an index past the last slot, without a hero or without a record, so a fourth
// record (index 3) is simply not displayed.
void CVLMClient_GUI_CoupleWeddingR::FillSlot(BYTE bySlot) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (bySlot >= msc_bySlots || pHero == nullptr) return;
  const CVLMClient_Couple::CWedding* pRec = pHero->m_Couple.GetWeddingSlot(bySlot);
  if (pRec == nullptr) return;
  vlm_couple_gui::SetText(*this, m_mapMarkup, static_cast<WORD>(C_NAMES + bySlot), vlm_couple_gui::Row(20027, {pRec->strNameA, pRec->strNameB}));
  const DWORD dwNow = CVLMClient_ServerTime::Now(g_Global.m_dwServerTime, g_Global.m_dServerTimeElapsed);
  // The subtraction is unsigned: a record time ahead of the server clock would wrap to a huge
  // value, so it counts as 0. Now 1000 and record 400 give 600.
  const DWORD dwPassed = dwNow > pRec->dwTime ? dwNow - pRec->dwTime : 0;
  vlm_couple_gui::SetText(*this, m_mapMarkup, static_cast<WORD>(C_TIME + bySlot),
                          vlm_couple_gui::Row(20028, {g_Global.FormatTimeLeft(dwPassed, 1)}));
  // Another kind leaves the text as it was, which is blank after Open.
  if (pRec->byKind == 1 || pRec->byKind == 2)
    vlm_couple_gui::SetText(*this, m_mapMarkup, static_cast<WORD>(C_KIND + bySlot), vlm_couple_gui::Row(pRec->byKind == 1 ? 20029 : 20030, {}));
}

int CVLMClient_GUI_CoupleWeddingR::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_CoupleWeddingR::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  if (HIWORD(static_cast<DWORD>(lParam)) != CRXGUI_Control::EVENT_BUTTON_CLICK) return 0;
  if (id == C_CLOSE) {
    Show(0);
    return 1;
  }
  // Ids 10 to 12 become slots 0 to 2. The click counts as handled even when the slot has no record
  // and nothing is sent.
  if (id >= C_SLOT_FIRST && id < C_SLOT_FIRST + msc_bySlots) {
    CVLMClient_Hero* pHero = g_Global.m_pHero;
    const CVLMClient_Couple::CWedding* pRec = pHero != nullptr ? pHero->m_Couple.GetWeddingSlot(id - C_SLOT_FIRST) : nullptr;
    if (pRec != nullptr) vlm_request::Send<CVLMCommon_Msg_C2G_CoupleWeddingR258>(vlm_request::R_NONE, pRec->dwFirst);
    return 1;
  }
  return 0;
}
