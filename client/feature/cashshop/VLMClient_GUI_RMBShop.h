#pragma once
// The cash shop (dialog 9999, RMBShop_Main): the mall table's goods paid in the cash currency
// (money type 3), five tabs (radios 10-14, page types 0-4), twelve goods a page. Prices are a
// row's price in the client's current price slot (CVLMClient_Global::m_PriceSlot, 0-6; a
// slot outside them prices at slot 0). A row is on sale when both ends of its sale window are
// 0 or the server time lies within it, ends included. One purchase waits for the server at a
// time: the pending buy button stays disabled until the answer (G2C 603) calls ClearPending.
//
// Controls of slot n (0-11): n * 1000 + 100 icon, 102 buy, 103 try-on (fashion), 111 try-on
// (mounts), 110 gift, 104 name, 105 price, 106/108/115 goods-type badges 1/3/4, 107 discount,
// 112/113 7-day/30-day equipment, 114 fashion without a time limit. Close 0, previous 2,
// next 3, recharge 4, 5 (no action), gift inbox 9, exchange 44, page text 1, balance 6,
// notice 8.
#include <windows.h>

#include <cstdint>
#include <map>

#include "RXGUI_Dialog.h"

class CVLMCommon_Table_ShangCheng;

class CVLMClient_GUI_RMBShop : public CRXGUI_Dialog {
public:
  static constexpr BYTE msc_bySlots = 12;
  static constexpr DWORD msc_dwFirstTab = 10;
  static constexpr BYTE msc_byCashMoney = 3;

  // Pins the tab radios, checks tab 10, counts its pages and sets the notice text.
  void Init();
  // The in-game chain's set-up call after the script built the window.
  void InitControls() { Init(); }
  void RefreshGoods();
  void RefreshBalance();
  // The pending buy button enabled again; no purchase pending.
  void ClearPending();
  // The purchase of the count box went out: the pending button disabled, a purchase pending.
  void BeginPending(WORD wButton);
  // 1-4 for tabs 11-14, else 0.
  DWORD GetPageType() const;
  void Toggle() { Show(m_bShow != 0 ? 0 : 1); }
  int IsShow() const { return m_bShow; }

  // Whether the row is on sale at the server time dwNow (false for none).
  static bool IsOnSale(const CVLMCommon_Table_ShangCheng* pRow, DWORD dwNow);
  // The row's price in the current price slot (slot 0 outside 0-6).
  static DWORD PriceOf(const CVLMCommon_Table_ShangCheng& row);
  // The position-th (from 0) row of the page type on sale at dwNow, in table order; null
  // past them.
  static const CVLMCommon_Table_ShangCheng* RowAt(DWORD dwPosition, DWORD dwPageType, DWORD dwNow);
  // The server time now.
  static DWORD Now();

  void Show(int bShow) override;
  int OnKeyDown(DWORD dwKey, long lData) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dFrameSeconds, int nDebug, CRXGUI_TextureCache::MAP* pCache) override {
    CRXGUI_Dialog::Draw(dFrameSeconds, nDebug, pCache);
  }

  DWORD m_Tab = msc_dwFirstTab;
  DWORD m_Page = 0;
  DWORD m_PageCount = 0;
  WORD m_TipControl = 0;
  WORD m_PendingButton = 0;
  std::map<WORD, DWORD> m_ButtonRow;
  int m_Pending = 0;

private:
  void ClearSlot(BYTE bySlot);
  void FillSlot(BYTE bySlot, const CVLMCommon_Table_ShangCheng& row);
  void CountPages();
  void Buy(WORD wButton);
  void TryOn(WORD wBuyButton);
  void Gift(WORD wBuyButton);
  const CVLMCommon_Table_ShangCheng* ButtonRow(WORD wBuyButton) const;
};
