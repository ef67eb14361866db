// The fate-star exchange window.
#include "VLMClient_GUI_MingGeChange.h"

#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Cursor.h"
#include "VLMClient_GUI_MingGeBag.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_TipPlace.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_PlugText.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_MingGe.h"

namespace {

// Drives the exchange dialog as a view over the hero's fate-star state: the held type and bag
// position live in CVLMClient_MingGe, while the window has just its two slot effects and the
// hovered id. A picked star that reaches the window goes to PutForExchange, which calls back
// SetSlot for both slots, and the exchange button goes to RequestExchange. The held star's bag
// button stays disabled meanwhile, so closing or reopening the window gives it back through
// ChangeEnableHeld.
CVLMClient_MingGe* ChangeState() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_MingGe : nullptr; }

// Works from the held type and position, so it must run before they are zeroed; with type 0 it
// does nothing.
void ChangeEnableHeld() {
  CVLMClient_MingGe* pState = ChangeState();
  CVLMClient_GUI_MingGeBag* pBag = g_Global.m_GUI_Mgr.m_Chain.m_pMingGeBag;
  if (pState != nullptr && pState->m_wHeldType != 0 && pBag != nullptr) pBag->EnableSlot(pState->m_byHeldPos, 1);
}

}  // namespace

// Other ids return at once because the last line would take them for the result slot. The effect
// is stopped even when the button is not found.
void CVLMClient_GUI_MingGeChange::ClearSlot(WORD wID) {
  if (wID != C_SOURCE && wID != C_RESULT) return;
  if (auto* pButton = dynamic_cast<CRXGUI_Button*>(Query(wID))) {
    pButton->m_Text.Release();
    pButton->m_strText.clear();
  }
  (wID == C_SOURCE ? m_SourceEffect : m_ResultEffect).Stop();
}

void CVLMClient_GUI_MingGeChange::Open() {
  ClearSlot(C_SOURCE);
  ClearSlot(C_RESULT);
  if (CVLMClient_MingGe* pState = ChangeState()) {
    if (pState->m_wHeldType != 0) {
      ChangeEnableHeld();
      pState->m_wHeldType = 0;
      pState->m_byHeldPos = 0;
    }
  }
  Show(1);
}

void CVLMClient_GUI_MingGeChange::InitText() {
  if (auto* pText = dynamic_cast<CRXGUI_Cooking*>(Query(C_HINT))) {
    const std::wstring strText = vlm_plug_text::QueryText(6930);
    pText->SetXML(strText.c_str(), 0, 1, 0);
    pText->SetClip(0, 0, 512, 255);
  }
}

void CVLMClient_GUI_MingGeChange::SetSlot(WORD wID, WORD wType) {
  // A type without a table row leaves the slot as it was, with its old caption and effect.
  const CVLMCommon_Table_MingGe* pRow = CVLMCommon::m_TableMingGeMgr.Query(wType);
  auto* pButton = dynamic_cast<CRXGUI_Button*>(Query(wID));
  if (pRow == nullptr || pButton == nullptr || (wID != C_SOURCE && wID != C_RESULT)) return;
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  pButton->SetText(GetMingGeSlotCaption(wType), 3, GetMingGeGradeColor(pRow->m_eQuality), gui.m_strFont,
                   gui.GetClientFontSize(30), 76);
  pButton->m_Text.ChangeStrokeColor(0xff000000, -1);
  pButton->m_Text.SetPos(pButton->m_Text.m_nX - 9, pButton->m_Text.m_nY + 6);
  (wID == C_SOURCE ? m_SourceEffect : m_ResultEffect).Play(static_cast<int>(pRow->m_dwEffectID), pButton, 1, 0);
}

void CVLMClient_GUI_MingGeChange::Close() {
  Show(0);
  // The held type stays set after closing; the next Open drops it.
  ChangeEnableHeld();
}

int CVLMClient_GUI_MingGeChange::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Close();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_MingGeChange::OnCommand(DWORD wParam, long lParam) {
  CRXGUI_Dialog::OnCommand(wParam, lParam);
  // The control id travels in the high word of wParam and the event in the high word of lParam.
  const WORD wID = HIWORD(wParam);
  const WORD wEvent = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_MingGe* pState = ChangeState();
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  switch (wEvent) {
    case CRXGUI_Control::EVENT_FOCUS: {
      if ((wID != C_SOURCE && wID != C_RESULT) || pState == nullptr || pState->m_wHeldType == 0) return 1;
      // The tip reads the bag record at hover time, so it shows the experience the star has now,
      // and nothing when the place has become empty.
      const CVLMClient_MingGe::STAR* pStar = pState->GetBagStar(pState->m_byHeldPos);
      CRXGUI_Control* pControl = Query(wID);
      if (pStar == nullptr || pControl == nullptr) return 1;
      std::wstring strTip;
      if (wID == C_SOURCE) {
        strTip = GetMingGeTipText(pStar->m_wID, pStar->m_dwValue);
      } else if (const CVLMCommon_Table_MingGe* pRow = CVLMCommon::m_TableMingGeMgr.Query(pStar->m_wID)) {
        // The result is described with experience 0 because OnExchanged sets the new star's value
        // to 0.
        if (pRow->m_dwRebirthTypeID <= 0xFFFF) strTip = GetMingGeTipText(static_cast<WORD>(pRow->m_dwRebirthTypeID), 0);
      }
      if (!strTip.empty() && CVLMClient_GUI_TipPlace::Show(*this, *pControl, strTip, 150) != 0) m_HoverID = wID;
      return 1;
    }
    case CRXGUI_Control::EVENT_KILLFOCUS: CVLMClient_GUI_TipPlace::Leave(m_HoverID, wID); return 1;
    case CRXGUI_Control::EVENT_BUTTON_CLICK:
    case CRXGUI_Control::EVENT_BUTTON_DROP:
      if (wID == C_CLOSE || wID == C_CLOSE2) {
        Close();
      } else if (wID == C_EXCHANGE) {
        if (pState != nullptr) pState->RequestExchange();
      } else if (chain.IsPicked(CVLMClient_GUI_MingGeBag::msc_byPickSource) != 0) {
        // The position has to be read before the pick is overwritten with 255 on the next line.
        const BYTE byPos = chain.GetPickedSlot(CVLMClient_GUI_MingGeBag::msc_byPickSource);
        chain.SetPickedSlot(CVLMClient_GUI_MingGeBag::msc_byPickSource, 255);
        chain.CancelDrag();
        g_Global.m_GUI_Mgr.m_Cursor.SetDragMingGeIcon(nullptr);
        // RefreshSlot enables the star's button and PutForExchange disables it again for a star it
        // accepts; in the reverse order a held star would stay clickable in the bag.
        if (chain.m_pMingGeBag != nullptr) chain.m_pMingGeBag->RefreshSlot(byPos);
        if (pState != nullptr)
          if (const CVLMClient_MingGe::STAR* pStar = pState->GetSlot(byPos)) pState->PutForExchange(pStar, byPos);
      }
      return 1;
    case CRXGUI_Control::EVENT_DBUTTON_RCLICK:
      if (wID == C_SOURCE && pState != nullptr && pState->m_wHeldType != 0) pState->ForgetHeld();
      return 1;
    default: return 1;
  }
}

void CVLMClient_GUI_MingGeChange::Draw(double dt, int nDebug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, nDebug, pCache);
  if (m_bShow == 0) return;
  m_SourceEffect.Draw(dt);
  m_ResultEffect.Draw(dt);
}
