#pragma once
// The received-gifts window (dialog 9988, ReceiveGift_Main): the gifts of the hero's exchange
// and gift state, five a page; the checked row's gift is accepted into the bag (81).
//
// Controls, row r = 0-4: radio 100+r, text 200+r, time left 300+r, icon 400+r, count 500+r;
// close 0, previous page 1, next page 2, accept 3, page text 4.
#include <windows.h>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_ReceiveGift : public CRXGUI_Dialog {
public:
  static constexpr DWORD msc_dwRows = 5;

  // Pages of n gifts: 1 for none, else n / 5 rounded up.
  static DWORD PageCount(DWORD dwGifts) { return dwGifts == 0 ? 1 : (dwGifts + msc_dwRows - 1) / msc_dwRows; }

  // Flips the visibility; on showing, the novice guide hears of it.
  void Toggle();
  // The in-game chain's set-up call: the row radios pinned to m_nRadio.
  void InitControls() { InitRadios(); }
  void InitRadios();
  void RefreshPage();
  void FillRow(DWORD dwRow);
  void ClearRow(DWORD dwRow);
  void Hide() { Show(0); }
  int IsShow() const { return m_bShow; }

  int OnKeyDown(DWORD dwKey, long lData) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dFrameSeconds, int nDebug, CRXGUI_TextureCache::MAP* pCache) override {
    CRXGUI_Dialog::Draw(dFrameSeconds, nDebug, pCache);
  }

  DWORD m_nRadio = 100;  // the checked row's radio
  DWORD m_nPage = 0;
  DWORD m_dwRefreshes = 0;  // RefreshPage runs, for who watches the window
};
