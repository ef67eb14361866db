/*
 * Runs a cash market order for either window from its two edits. A change in an edit reaches
 * Command, which recomputes the total; the confirm button leads to Confirm, which reads the edits
 * again, lets Check judge the order and sends it only if nothing is refused. No order data is kept
 * between calls: the edits hold the input, and bSell picks the checks, the fee and the message.
 */
#include "VLMClient_GUI_CashOrder.h"

#include <cmath>

#include "RXGUI_Cooking.h"
#include "RXGUI_Dialog.h"
#include "RXGUI_Edit.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_RMB2YXB.h"
#include "VLMCommon.h"
#include "VLMCommon_Player.h"
#include "VLMCommon_Table_Config.h"

namespace vlm_cash_order {
namespace {

constexpr BYTE kGameMoney = 1;
const wchar_t* const kTooLarge = L"交易数额过大";
const wchar_t* const kZero = L"单价或者数量不能为0";

CRXGUI_Cooking* OrderText(CRXGUI_Dialog& dlg, WORD wID) { return dynamic_cast<CRXGUI_Cooking*>(dlg.Query(wID)); }

void OrderAmountText(CRXGUI_Cooking* pText, const std::wstring& strAmount) {
  if (pText == nullptr) return;
  const std::wstring strXML = L"<Root><div Algin = Left Stroke = ff1c1c1c><char>" + strAmount + L"</char></div></Root>";
  pText->SetXML(strXML.c_str(), 0, 1, 0);
  pText->SetClip(0, 0, 398, 28);
}

void OrderRelease(CRXGUI_Dialog& dlg, WORD wID) {
  if (CRXGUI_Cooking* pText = OrderText(dlg, wID)) pText->Release();
}

}  // namespace

// Stops at the first character that is not a digit, so "12a3" gives 12. The limit is tested after
// each digit, which keeps the 64-bit value itself from overflowing on a long text.
DWORD LeadingNumber(const std::wstring& strText) {
  uint64_t qwValue = 0;
  for (wchar_t c : strText) {
    if (c < L'0' || c > L'9') break;
    qwValue = qwValue * 10 + static_cast<uint64_t>(c - L'0');
    if (qwValue > kAllBits) return kAllBits;  // never past 32 bits, whatever the edit holds
  }
  return static_cast<DWORD>(qwValue);
}

DWORD EditNumber(CRXGUI_Dialog& dlg, WORD wID) {
  CRXGUI_Edit* pEdit = dynamic_cast<CRXGUI_Edit*>(dlg.Query(wID));
  return pEdit != nullptr ? LeadingNumber(pEdit->GetString()) : 0;
}

// A rate of 0.05 on 101 gives 5.05 and so 6. A float holds 24 significant bits, so larger totals
// may be rounded before the rate applies.
uint64_t Fee(float fRate, uint64_t qwTotal) {
  const float fFee = std::ceil(fRate * static_cast<float>(qwTotal));
  // Written as a negation so that NaN also ends as 0.
  if (!(fFee > 0.0f)) return 0;
  // The float constant is 2^64; converting a value that large to uint64_t would be undefined.
  if (fFee >= 18446744073709551615.0f) return ~0ull;
  return static_cast<uint64_t>(fFee);
}

void Open(CRXGUI_Dialog& dlg, bool bSell) {
  dlg.Show(1);
  for (WORD wID : {kPriceEdit, kQuantityEdit}) {
    if (CRXGUI_Edit* pEdit = dynamic_cast<CRXGUI_Edit*>(dlg.Query(wID))) {
      pEdit->Clear();
      pEdit->SetLimit(kEditLimit, 1);
    }
  }
  if (CRXGUI_Edit* pEdit = dynamic_cast<CRXGUI_Edit*>(dlg.Query(kQuantityEdit))) pEdit->Accept(0);
  OrderRelease(dlg, kTotalText);
  if (bSell) OrderRelease(dlg, kFeeText);
}

void RefreshTotal(CRXGUI_Dialog& dlg, bool bSell) {
  // Widened before the multiplication: 99999 x 99999 is 9999800001, which 32 bits cannot hold.
  const uint64_t qwTotal = static_cast<uint64_t>(EditNumber(dlg, kPriceEdit)) * EditNumber(dlg, kQuantityEdit);
  CRXGUI_Cooking* pTotal = OrderText(dlg, kTotalText);
  if (qwTotal > kAllBits) {
    OrderAmountText(pTotal, kTooLarge);
    // Without this the fee of the previous total would stay beside the refusal.
    if (bSell) OrderRelease(dlg, kFeeText);
    return;
  }
  OrderAmountText(pTotal, CVLMClient_Hero::FormatMoneyXML(kGameMoney, qwTotal, L"ffffffff", L"ff1c1c1c"));
  if (bSell) {
    const std::wstring strFee = CVLMClient_Hero::FormatMoneyXML(
        kGameMoney, Fee(CVLMCommon::m_TableConfig.m_fValue82, qwTotal), L"ffffffff", L"ff1c1c1c");
    if (strFee.empty())
      OrderRelease(dlg, kFeeText);
    else
      OrderAmountText(OrderText(dlg, kFeeText), strFee);
  }
  if (pTotal != nullptr) CVLMClient_Hero::AlignCurrencyIcon(kGameMoney, qwTotal, pTotal, 0);
}

// The first failing check decides the text, so the order of the branches is visible to the player:
// selling 5 at price 0 with a balance of 3 gives 7201, not the zero text.
CRefusal Check(bool bSell, DWORD dwPrice, DWORD dwQuantity, uint64_t qwGameMoney, DWORD dwCashBalance,
               DWORD dwCashHeld, DWORD dwMoneyHeld) {
  const uint64_t qwTotal = static_cast<uint64_t>(dwPrice) * dwQuantity;
  CRefusal refusal;
  if (!bSell && qwTotal > qwGameMoney) {
    refusal.m_dwText = 7200;
  } else if (bSell && dwQuantity > dwCashBalance) {
    refusal.m_dwText = 7201;
  } else if (bSell && qwTotal > kAllBits) {
    // Both sums are made in 64 bits, or they would wrap and pass: 4294967290 held plus 10 is
    // 4294967300, over the limit, and gives 7212.
    refusal.m_dwText = 7211;
  } else if ((bSell ? static_cast<uint64_t>(dwMoneyHeld) + qwTotal : static_cast<uint64_t>(dwCashHeld) + dwQuantity) >
             kAllBits) {
    refusal.m_dwText = 7212;
  } else if (dwPrice == 0 || dwQuantity == 0) {
    refusal.m_pszText = kZero;
  }
  return refusal;
}

bool Confirm(CRXGUI_Dialog& dlg, bool bSell) {
  CVLMClient_Global& g = g_Global;
  const DWORD dwPrice = EditNumber(dlg, kPriceEdit);
  const DWORD dwQuantity = EditNumber(dlg, kQuantityEdit);
  const CVLMClient_Hero* pHero = g.m_pHero;
  // With no hero the money and both holdings count as 0, so a purchase with a nonzero total is
  // refused with 7200.
  const uint64_t qwMoney =
      pHero != nullptr ? pHero->GetMoney(static_cast<CVLMCommon_Player::MONEY_TYPE>(kGameMoney)) : 0;
  const DWORD dwCashHeld = pHero != nullptr ? pHero->m_RMB2YXB.m_dwValue1 : 0;
  const DWORD dwMoneyHeld = pHero != nullptr ? pHero->m_RMB2YXB.m_dwValue2 : 0;
  const CRefusal refusal = Check(bSell, dwPrice, dwQuantity, qwMoney, g.m_dwCashBalance, dwCashHeld, dwMoneyHeld);
  if (!refusal.Passed()) {
    g.m_GUI_Mgr.m_FlyTextTip.AddText(
        refusal.m_pszText != nullptr ? std::wstring(refusal.m_pszText) : vlm_plug_text::QueryText(refusal.m_dwText),
        L"ffff0000");
    // The window stays open with its edits untouched, so the player can correct the order.
    return false;
  }
  if (bSell) {
    CVLMCommon_Msg_C2G_SellRMB433 msg;
    msg.Fill(dwPrice, dwQuantity);
    g.Send(&msg);
  } else {
    CVLMCommon_Msg_C2G_BuyRMB320 msg;
    msg.Fill(dwPrice, dwQuantity);
    g.Send(&msg);
  }
  dlg.Show(0);
  return true;
}

int KeyDown(CRXGUI_Dialog& dlg, DWORD dwKey) {
  // A hidden window returns 0, which leaves Esc to whoever handles it next.
  if (dwKey != VK_ESCAPE || dlg.m_bShow == 0) return 0;
  dlg.Show(0);
  return 1;
}

int Command(CRXGUI_Dialog& dlg, bool bSell, WORD wConfirm, WORD wCancel, DWORD wParam, long lParam) {
  // The control's id is in the high word of wParam and the event code in the high word of lParam;
  // 1603 refreshes whichever control sent it.
  const WORD wID = HIWORD(wParam);
  const WORD wCode = HIWORD(static_cast<DWORD>(lParam));
  if (wCode == 1101) {
    if (wID == 0 || wID == wCancel)
      dlg.Show(0);
    else if (wID == wConfirm)
      Confirm(dlg, bSell);
  } else if (wCode == 1603) {
    RefreshTotal(dlg, bSell);
  }
  return 1;
}

}  // namespace vlm_cash_order
