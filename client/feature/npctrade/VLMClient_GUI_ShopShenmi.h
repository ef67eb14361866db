#pragma once
// The mystery shop window (dialog 2110, "gui/script/ShopShenmi.lua", ShopShenmi_Main): the
// six offers the server drew for the hero, each with its stack count and total price and a
// sold mark, the countdown to the next free renewal, and the renew button, which uses up
// one renewal item after a confirm box (or opens the quick purchase of that item when the
// bag holds none). The offers and the countdown are the hero's shop state's.
//
// Controls: goods button n (0..5), icon 1000 + n, text 2000 + n, count 2100 + n; close 80,
// countdown text 81, renew 82.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"

class CRXGUI_Cooking;
class CRXGUI_ImageList;

class CVLMClient_GUI_ShopShenmi : public CRXGUI_Dialog {
public:
  static constexpr WORD msc_wClose = 80, msc_wCountdown = 81, msc_wRenew = 82;
  static constexpr int msc_nRenewHint = 1022;

  // The six slots shown anew from the offers, then the renewal-item hint.
  void Refresh();
  // The countdown text from the shop state's countdown (text 1926 with the clock).
  void RefreshCountdown();
  // The countdown's line: text 1926 filled with the countdown as HH:MM:SS.
  static std::wstring CountdownText(DWORD dwSeconds);
  CRXGUI_ImageList* GetIcon(BYTE bySlot);
  CRXGUI_Cooking* GetGoodsText(BYTE bySlot);

  void Show(int bShow) override { CRXGUI_Dialog::Show(bShow); }
  int OnKeyDown(DWORD dwKey, long lData) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dFrameSeconds, int nDebug, CRXGUI_TextureCache::MAP* pCache) override;
  // Steps the countdown once a second while it is above 0.
  void Process(double dFrameSeconds) override;

  WORD m_TipControl = 0;
  double m_Elapsed = 0.0;

private:
  void ClearSlot(BYTE bySlot);
  void SetSlot(BYTE bySlot);
  void Purchase(WORD wSlot);
};
