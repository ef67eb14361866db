#pragma once
// The recharge award window (PayAward_Main): four tiers of up to five award items, the total
// recharged, claim buttons or claimed marks, and the recharge page's button. It reads the
// recharge award state (VLMClient_PayAward.h).
//
// Controls, tier t = 0-3 and item j = 0-4: tier text 10+t, claim 20+t, claimed mark 30+t,
// item icon 100+5t+j, item count 200+5t+j, item frame 300+5t+j; total 1, recharge 2, close 0.
#include <windows.h>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_PayAward : public CRXGUI_Dialog {
public:
  // The whole units of an amount in hundredths (1299: 12).
  static DWORD ShownTotal(DWORD dwHundredths) { return dwHundredths / 100; }

  // Fills the tiers, refreshes and shows.
  void Open();
  void Refresh();
  void SetAwardIcon(DWORD dwItemTypeID, WORD wID);
  void SetAwardCount(BYTE byCount, WORD wID);
  void Hide() { Show(0); }
  int IsShow() const { return m_bShow; }
  void InitControls() {}

  int OnKeyDown(DWORD dwKey, long lData) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dFrameSeconds, int nDebug, CRXGUI_TextureCache::MAP* pCache) override {
    CRXGUI_Dialog::Draw(dFrameSeconds, nDebug, pCache);
  }

  DWORD m_wTipControl = 0;
};
