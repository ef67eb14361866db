#pragma once
// The cash market's sell order window (dialog 9986, SellRMB_Main, opened by the exchange
// window's button 3): an order to sell the cash currency for game money at a unit price.
// Controls: close 0, unit price edit 1, quantity edit 2, total text 3, fee text 4, confirm 5,
// cancel 6.
#include <windows.h>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_SellRMB : public CRXGUI_Dialog {
public:
  static constexpr WORD msc_wConfirm = 5;
  static constexpr WORD msc_wCancel = 6;

  // Shown: closes. Hidden: with the exchange's game-money holding blocked (all bits) only
  // text 7213 as a floating tip; otherwise shown with both edits empty.
  void Toggle();
  void Close() { Show(0); }
  void RefreshTotal();
  // The checks, then C2G 433 (u32 unit price, u32 quantity) and the window closes.
  bool Confirm();
  int IsShow() const { return m_bShow; }

  int OnKeyDown(DWORD dwKey, long lData) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dFrameSeconds, int nDebug, CRXGUI_TextureCache::MAP* pCache) override {
    CRXGUI_Dialog::Draw(dFrameSeconds, nDebug, pCache);
  }
};
