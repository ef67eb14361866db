// The main bar's pieces of the novice guide: the bag arrow (control 80), control positions on
// the screen, the slot of a shortcut and the guide's hints drawn with the bar.
#include <windows.h>

#include "RXGUI_Button.h"
#include "VLMClient_Equip.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_SpecialTask.h"

// The rest y is taken from wherever the arrow stands when it is shown; DrawGuide then bobs it
// around that value.
void CVLMClient_GUI_Base::ShowBagArrow(bool bShow) {
  CRXGUI_Control* arrow = Query(msc_wBagArrow);
  if (arrow == nullptr) return;
  if (bShow) {
    m_nBagArrowRestY = arrow->m_nY;
    m_bBagArrowRest = true;
  } else {
    // Hiding in mid-bob would otherwise leave the arrow 2 pixels high, and the next show would
    // take that as its rest y.
    if (m_bBagArrowRest) arrow->SetPos(arrow->m_nX, m_nBagArrowRestY);
    m_dBagArrowStep = 0.0;
  }
  arrow->Show(bShow ? 1 : 0);
}

POINT CVLMClient_GUI_Base::GetControlScreenPos(WORD wID) {
  POINT pt{0, 0};
  if (CRXGUI_Control* control = Query(wID)) {
    pt.x = m_nX + control->m_nX;
    pt.y = m_nY + control->m_nY;
  }
  return pt;
}

CRXGUI_Button* CVLMClient_GUI_Base::FindSlotButton(DWORD dwID) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr || dwID == 0) return nullptr;
  // The lowest slot wins when several hold the id; a record of type 0 counts as empty whatever its
  // id says.
  for (BYTE n = 0; n < msc_bySlots; ++n) {
    const CVLMClient_Base::SLOT* slot = hero->m_Base.GetSlot(n);
    if (slot != nullptr && slot->m_byType != 0 && slot->m_dwID == dwID) return QuerySlotButton(n);
  }
  return nullptr;
}

void CVLMClient_GUI_Base::DrawGuide(double dt, int nDebug, CRXGUI_TextureCache::MAP* pCache) {
  // The negated test also catches NaN. A negative step or one above 10 seconds counts as 0, for
  // the arrow and for the hints.
  if (!(dt >= 0.0) || dt > 10.0) dt = 0.0;
  CRXGUI_Control* arrow = Query(msc_wBagArrow);
  if (arrow != nullptr && arrow->m_bShow != 0) {
    m_dBagArrowStep += dt;
    if (m_dBagArrowStep > 0.3) {
      const int y = arrow->m_nY == m_nBagArrowRestY ? m_nBagArrowRestY - 2 : m_nBagArrowRestY;
      arrow->SetPos(arrow->m_nX, y);
      m_dBagArrowStep = 0.0;
    }
    CVLMClient_GUI_Bag* bag = g_Global.m_GUI_Mgr.m_Chain.m_pBag;
    // Hidden through ShowBagArrow, so a raised arrow also returns to its rest y.
    if (bag != nullptr && bag->m_bShow != 0) ShowBagArrow(false);
  }
  g_Global.m_SpecialTask.ProcessHints(this, dt, nDebug, pCache);
}
