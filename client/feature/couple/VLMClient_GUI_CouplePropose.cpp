// The proposal window.
#include "VLMClient_GUI_CouplePropose.h"

#include "RXGUI_CheckBox.h"
#include "RXGUI_Control.h"
#include "VLMClient_Couple.h"
#include "VLMClient_GUI_CoupleText.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"

// The three radios, ids 10 to 12, write to the same variable, so m_dwRadio holds the selected
// radio's id and not a ring index.
void CVLMClient_GUI_CouplePropose::InitRadios() {
  for (WORD id = C_RADIO_FIRST; id < C_RADIO_FIRST + CVLMClient_Couple::msc_byRings; ++id)
    if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(id))) radio->SetPin(&m_dwRadio);
}

void CVLMClient_GUI_CouplePropose::Open() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  // Without a ring in the bag this stays 0, which leaves the text empty and makes the propose
  // button send nothing.
  m_dwRadio = 0;
  for (BYTE i = 0; i < CVLMClient_Couple::msc_byRings; ++i) {
    const DWORD dwRing = CVLMClient_Couple::GetRingItemID(i);
    if (pHero != nullptr && pHero->m_Bag.FindItemByType(dwRing) != nullptr) {
      if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(static_cast<WORD>(C_RADIO_FIRST + i)))) radio->Check(1);
      // Later rings overwrite earlier ones: with the first and third ring in the bag, 10 is set
      // first and 12 remains.
      m_dwRadio = C_RADIO_FIRST + i;
    }
    vlm_couple_gui::RingIcon(*this, static_cast<WORD>(C_ICON_FIRST + i), dwRing);
  }
  // The text row follows from the radio id: 10 gives 20001, 11 gives 20002 and 12 gives 20003.
  vlm_couple_gui::SetText(*this, m_mapMarkup, C_TEXT, m_dwRadio != 0 ? vlm_couple_gui::Row(19991 + m_dwRadio, {}) : L"");
  Show(1);
}

int CVLMClient_GUI_CouplePropose::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_CouplePropose::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  const DWORD event = HIWORD(static_cast<DWORD>(lParam));
  const bool bRadio = id >= C_RADIO_FIRST && id < C_RADIO_FIRST + CVLMClient_Couple::msc_byRings;
  if (event == CRXGUI_Control::EVENT_CHECK_LDOWN && bRadio) {
    // The row is taken from the id in the event, so it does not depend on m_dwRadio having been
    // updated yet.
    vlm_couple_gui::SetText(*this, m_mapMarkup, C_TEXT, vlm_couple_gui::Row(19991 + id, {}));
    return 1;
  }
  if (event == CRXGUI_Control::EVENT_FOCUS && bRadio) {
    m_wHovered = id;
    return 1;
  }
  if (event == CRXGUI_Control::EVENT_KILLFOCUS && id == m_wHovered) {
    m_wHovered = 0;
    return 1;
  }
  if (event != CRXGUI_Control::EVENT_BUTTON_CLICK) return 0;
  if (id == C_CLOSE) {
    Show(0);
    return 1;
  }
  if (id == C_PROPOSE) {
    // A refusing lock keeps the window open with its selection, so the player can press the button
    // again.
    if (!vlm_couple_gui::LockPasses()) return 1;
    CVLMClient_Hero* pHero = g_Global.m_pHero;
    // The radio id is turned back into a ring: 11 is index 1, which is item type 613002. The
    // window hides afterwards whether or not Propose sent anything.
    if (pHero != nullptr && m_dwRadio >= C_RADIO_FIRST)
      pHero->m_Couple.Propose(CVLMClient_Couple::GetRingItemID(static_cast<BYTE>(m_dwRadio - C_RADIO_FIRST)));
    Show(0);
    return 1;
  }
  return 0;
}
