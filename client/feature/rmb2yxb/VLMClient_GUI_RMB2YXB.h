#pragma once
// The exchange window (dialog 9995, RMB2YXB_Main): the market of the cash currency (money
// type 3) against game money (money type 1). It shows the hero's holdings in the exchange
// and outside it, the own open order and two lists of five offers, all read from the hero's
// exchange state (VLMClient_RMB2YXB.h), and opens the buy and sell order windows. While it
// is open the server knows (353 on opening, 434 on closing) and sends the data it shows.
//
// Controls: close 0, buy order 2, sell order 3, query 18, cancel the own order 19; intro
// text 1; offer lists 4 and 5 (5 rows x 3 columns); own order: unit price 10, quantity 11,
// total 12, side 13; cash held 14, game money held 15, cash balance 16, the hero's game
// money 17.
#include <windows.h>

#include "RXGUI_Dialog.h"
#include "VLMCommon_GoldCoinTrade.h"

class CVLMClient_GUI_RMB2YXB : public CRXGUI_Dialog {
public:
  static constexpr BYTE msc_byRows = 5;

  // What one row of an offer list shows: nothing, or its number, unit price and quantity.
  struct COfferRow {
    bool m_bShown = false;
    DWORD m_dwNumber = 0;
    DWORD m_dwPrice = 0;
    DWORD m_dwQuantity = 0;
  };
  // The rows of list 4 (bReverse false): offer i with a quantity in row i, numbered i + 1.
  // The rows of list 5 (bReverse true): the offers with a quantity from the highest position
  // down, from row 0, numbered from their count down to 1.
  static void OfferRows(const GoldCoinTrade::COrderData_CL* pOffers, bool bReverse, COfferRow* pRows);

  // The offer lists' columns, then the intro text.
  void Init();
  // The in-game chain's set-up call after the script built the window.
  void InitControls() { Init(); }
  // Intro text 1 from client text 6700 (nothing without that text).
  void RefreshIntro();
  // Shown: closes. Hidden: tells the server (353) and shows the window.
  void Toggle();
  // Tells the server (434) and hides the window.
  void Close();
  // The amounts and the own order from the exchange state. The window is not shown here: a
  // data message never re-opens a window the player closed.
  void Refresh();
  // Lists 4 and 5 from the exchange state's first and second offers.
  void RefreshOffers();
  int IsShow() const { return m_bShow; }

  int OnKeyDown(DWORD dwKey, long lData) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dFrameSeconds, int nDebug, CRXGUI_TextureCache::MAP* pCache) override {
    CRXGUI_Dialog::Draw(dFrameSeconds, nDebug, pCache);
  }
};
