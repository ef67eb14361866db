#pragma once
// The top-up reward window (PayGift_Main, two instances): four reward tiers of up to five award
// items each, the progress towards each tier, a claim button or a claimed mark, and the time
// left of the offer. The first instance shows the recharge set of the recharge gift state
// (VLMClient_PayGift.h), the instance with id 9920 its spending set.
//
// Controls, tier t = 0-3 and item j = 0-4: claim 12+10t, claimed mark 10+10t, tier text 2+t,
// item icon 110+100t+j, item count 120+100t+j; time-left text 1; close 0.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_PayGift : public CRXGUI_Dialog {
public:
  static constexpr DWORD msc_dwSpendingID = 9920;

  // Which set this instance shows.
  bool IsSpending() const { return static_cast<WORD>(m_wID) == msc_dwSpendingID; }
  void Open();
  // Once per window: the award items' icons and counts.
  void FillAwards();
  // Tier states and tier texts.
  void Refresh();
  // The time-left text, when it changed.
  void RefreshExpiry();
  void SetAwardIcon(DWORD dwItemTypeID, WORD wID);
  void SetAwardCount(BYTE byCount, WORD wID);
  void Hide() { Show(0); }
  int IsShow() const { return m_bShow; }
  // The instance chain's set-up call (the script gives the first instance its id).
  void InitControls() {}

  int OnKeyDown(DWORD dwKey, long lData) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dFrameSeconds, int nDebug, CRXGUI_TextureCache::MAP* pCache) override {
    CRXGUI_Dialog::Draw(dFrameSeconds, nDebug, pCache);
  }

  DWORD m_wTipControl = 0;
  DWORD m_bAwardsFilled = 0;
  std::wstring m_strExpiry;
};
