#pragma once
// The five-day login award (9931, "gui/script/fiveDayAward.lua", tab 10 of the award hall):
// day radios 100-104, the day's reward names (rich texts 200-204), the selected day's reward
// slots (buttons 300-303 with their counts, icons 400-403, frames 600-603, effect 408), the
// claim button 1 (C2G 229), the claimed mark 2 and the missed mark 3. Window thread only.
#include <windows.h>

#include "VLMClient_GUIEffect.h"
#include "VLMClient_GUI_EventWnd.h"

class CVLMClient_GUI_FiveDayAward : public CVLMClient_GUI_EventWnd {
public:
  static constexpr BYTE msc_byDays = 5;
  static constexpr BYTE msc_bySlots = 4;
  static constexpr BYTE msc_byNone = 255;

  // 0 claimed, 1 claimable today, 2 not yet reached, 3 missed.
  BYTE GetDayStatus(BYTE byDay);
  void InitDays();
  void RefreshDay();
  void Open();
  void SelectClaimableDay();
  void OnClaimResult(bool bSuccess);
  // The claim of the selected day (button 1).
  void Claim();
  // The chain's set-up after the script built the window.
  void InitControls() { InitDays(); }

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  CVLMClient_GUIEffect m_Effects[msc_bySlots];
  WORD m_wHoveredID = 0;
  DWORD m_nTab = 10;
  DWORD m_dwSelected = 100;
  BYTE m_byPendingDay = msc_byNone;
};
