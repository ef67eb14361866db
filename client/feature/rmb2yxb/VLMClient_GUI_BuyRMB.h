#pragma once
// The cash market's buy order window (dialog 9985, BuyRMB_Main, opened by the exchange
// window's button 2): an order to buy the cash currency with game money at a unit price.
// Controls: close 0, unit price edit 1, quantity edit 2, total text 3, confirm 4, cancel 5.
#include <windows.h>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_BuyRMB : public CRXGUI_Dialog {
public:
  static constexpr WORD msc_wConfirm = 4;
  static constexpr WORD msc_wCancel = 5;

  // Shown: closes. Hidden: with the exchange's cash holding blocked (all bits) only text
  // 7214 as a floating tip; otherwise shown with both edits empty.
  void Toggle();
  void Close() { Show(0); }
  void RefreshTotal();
  // The checks, then C2G 320 (u32 unit price, u32 quantity) and the window closes.
  bool Confirm();
  int IsShow() const { return m_bShow; }

  int OnKeyDown(DWORD dwKey, long lData) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dFrameSeconds, int nDebug, CRXGUI_TextureCache::MAP* pCache) override {
    CRXGUI_Dialog::Draw(dFrameSeconds, nDebug, pCache);
  }
};
