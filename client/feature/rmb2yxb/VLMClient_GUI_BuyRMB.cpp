/*
 * Ties a dialog to the buying side of vlm_cash_order, which does the reading, checking and
 * sending; bSell is passed as false wherever it is asked for. Only the blocked check on opening is
 * decided here.
 */
#include "VLMClient_GUI_BuyRMB.h"

#include "VLMClient_GUI_CashOrder.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_RMB2YXB.h"

void CVLMClient_GUI_BuyRMB::Toggle() {
  if (m_bShow != 0) {
    Close();
    return;
  }
  const CVLMClient_Hero* pHero = g_Global.m_pHero;
  // No order could pass Check with this holding: one more unit exceeds 32 bits, and a quantity of
  // 0 is refused too.
  if (pHero != nullptr && pHero->m_RMB2YXB.m_dwValue1 == vlm_cash_order::kAllBits) {
    g_Global.m_GUI_Mgr.m_FlyTextTip.AddText(vlm_plug_text::QueryText(7214), L"ffff0000");
    return;
  }
  vlm_cash_order::Open(*this, false);
}

void CVLMClient_GUI_BuyRMB::RefreshTotal() { vlm_cash_order::RefreshTotal(*this, false); }

bool CVLMClient_GUI_BuyRMB::Confirm() { return vlm_cash_order::Confirm(*this, false); }

int CVLMClient_GUI_BuyRMB::OnKeyDown(DWORD dwKey, long lData) {
  if (vlm_cash_order::KeyDown(*this, dwKey) != 0) return 1;
  return CRXGUI_Dialog::OnKeyDown(dwKey, lData);
}

int CVLMClient_GUI_BuyRMB::OnCommand(DWORD wParam, long lParam) {
  return vlm_cash_order::Command(*this, false, msc_wConfirm, msc_wCancel, wParam, lParam);
}
