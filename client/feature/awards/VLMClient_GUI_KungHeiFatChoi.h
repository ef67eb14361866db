#pragma once
// The festival window (9980, "gui/script/KungHeiFatChoi.lua"): twelve day slots, each the
// amount the hero gathered on that day (the hero's m_dwNewYearGifts); after the festival's
// deadline each day's reward (the amount times the configured rate, rounded up) is claimed
// (C2G 357). The window shows the festival's dates and the days left before the claims open,
// a button per day that holds an amount, today's mark, and tooltips with each day's reward.
// Its first three fields are the server-data row's festival times (start, deadline, end),
// copied by the in-game chain. Dates and "today" are the server's UTC+8 calendar, whatever
// the machine's zone. Controls: 0 close, 2 information text; slot i: 100+i day button,
// 200+i today mark, 300+i other-day mark. Window thread only.
#include <windows.h>

#include <string>

#include "VLMClient_GUI_EventWnd.h"

class CVLMClient_GUI_KungHeiFatChoi : public CVLMClient_GUI_EventWnd {
public:
  static constexpr BYTE msc_bySlots = 12;

  DWORD Start() const { return m_dwFestival[0]; }
  DWORD Deadline() const { return m_dwFestival[1]; }
  DWORD End() const { return m_dwFestival[2]; }

  // The award bar's icon: inside the festival; after the deadline while an amount is left,
  // or until the window was opened once.
  bool IsIconShown();
  // Whole days in (deadline - now) plus 1 up to the deadline, 0 after it.
  BYTE GetDaysLeft();
  // The slot's day of the year (the current server's data row) is today's (UTC+8); false
  // without a row or for a slot past 11.
  bool IsToday(BYTE bySlot);
  // "%d月%d日" of the UTC+8 date.
  static std::wstring FormatDate(DWORD dwTime);
  // FormatDate(start + slot days) for slots below 12, else "".
  std::wstring FormatSlotDate(BYTE bySlot);
  // Text 7600 (dates and days left) or 7607 (claims open) into text 2.
  void RefreshText();
  // The day buttons and marks by the amounts, then RefreshText.
  void RefreshSlots();
  // Shown or hidden; the first showing asks the server (C2G 287).
  void Toggle();
  // Before the deadline text 7602 above the button and false; after it true for a slot below
  // 12 holding an amount (its button is then disabled until the answer).
  bool CanClaim(BYTE bySlot);
  // The server's answer to a claim: 1 and 3 red texts 7602 and 7603, 4 green 7604 and the
  // slots refreshed; the button enabled again.
  void OnClaimResult(BYTE byResult, BYTE bySlot);
  // The reward of a slot: its amount times the rate, rounded up.
  DWORD SlotReward(BYTE bySlot);

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  DWORD m_dwFestival[3] = {};  // start, deadline, end (server times)
  DWORD m_dwRequested = 0;
  WORD m_wHoveredID = 0;
  std::wstring m_strTip;  // the tooltip's last text

private:
  DWORD Amount(BYTE bySlot);
  void ShowTip(WORD wID);
  void HideTip();
};
