#pragma once
// What the two order windows of the cash market share (the buy window VLMClient_GUI_BuyRMB.h
// and the sell window VLMClient_GUI_SellRMB.h): a unit price (edit 1) and a quantity (edit 2)
// of the cash currency, the total in game money (text 3) and, for a sale, the fee (text 4).
// Window thread only.
#include <windows.h>

#include <cstdint>
#include <string>

class CRXGUI_Dialog;

namespace vlm_cash_order {

constexpr WORD kPriceEdit = 1;
constexpr WORD kQuantityEdit = 2;
constexpr WORD kTotalText = 3;
constexpr WORD kFeeText = 4;
constexpr DWORD kEditLimit = 9;
constexpr DWORD kAllBits = 0xffffffffu;

// The leading decimal digits of a text (none: 0); the edits hold at most nine digits.
DWORD LeadingNumber(const std::wstring& strText);
// The value of an edit of the dialog (a missing edit: 0).
DWORD EditNumber(CRXGUI_Dialog& dlg, WORD wID);
// The sale's fee: rate x total in single precision, rounded up.
uint64_t Fee(float fRate, uint64_t qwTotal);
// Shows the window and empties both edits, each limited to nine characters, input off.
void Open(CRXGUI_Dialog& dlg, bool bSell);
// Texts 3 (and 4 for a sale) from the edits: the total or "交易数额过大".
void RefreshTotal(CRXGUI_Dialog& dlg, bool bSell);
// The checks of an order in their order and, when all pass, the order message (320 buying,
// 433 selling) and the window hidden. Returns the refusal's text (a client text id, or the
// literal text when the id is 0) through the floating tip; true when the order went out.
bool Confirm(CRXGUI_Dialog& dlg, bool bSell);
// Esc on a shown order window hides it (1); any other key is the dialog's (0).
int KeyDown(CRXGUI_Dialog& dlg, DWORD dwKey);
// A command of an order window: its close button (0) and cancel button hide it, its confirm
// button sends the order, an edit's change refreshes the total. Always 1.
int Command(CRXGUI_Dialog& dlg, bool bSell, WORD wConfirm, WORD wCancel, DWORD wParam, long lParam);
// The refusal an order of p x q meets, 0 and empty when it passes: the hero's game money,
// the cash balance and the exchange's two holdings as given.
struct CRefusal {
  DWORD m_dwText = 0;         // a client text id
  const wchar_t* m_pszText = nullptr;  // or this text
  bool Passed() const { return m_dwText == 0 && m_pszText == nullptr; }
};
CRefusal Check(bool bSell, DWORD dwPrice, DWORD dwQuantity, uint64_t qwGameMoney, DWORD dwCashBalance,
               DWORD dwCashHeld, DWORD dwMoneyHeld);

}  // namespace vlm_cash_order
