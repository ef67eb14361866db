#pragma once
// The activity time table (5410, "gui/script/HuoDongTipTime.lua"): today's timed activities
// (activity-tip rows of type 1 whose day list holds the day code the server last sent),
// ordered by start time with those over for today moved to the end, ten rows a page in the
// list control 8; a running activity is white and marked, the others grey. Times are those
// of the server's UTC+8 day. Tab radio 1 switches back to the activity list.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "RXGUI_Dialog.h"

class CVLMClient_Table_HuoDongTip;

class CVLMClient_GUI_HuoDongTipTime : public CRXGUI_Dialog {
public:
  static constexpr DWORD msc_dwPerPage = 10;
  static constexpr WORD msc_wRowRadioRaise = 200;

  int IsShow() const { return m_bShow; }
  void Toggle() { Show(m_bShow != 0 ? 0 : 1); }
  void InitControls();
  void Show(int bShow) override;
  void RefreshPage();
  void SetPage(DWORD dwPage);
  void SelectEntry(int nTipID);
  void ShowDetailText(const std::wstring& strText);
  int OnCommand(DWORD wParam, long lParam) override;
  int OnKeyDown(DWORD key, long data) override;

  // Today's rows in their shown order: type 1 rows of the day code by ascending tip id,
  // sorted by start (stable), then the leading rows neither running nor still to come moved
  // to the back. nNow is hour × 100 + minute.
  static std::vector<const CVLMClient_Table_HuoDongTip*> TodayOrder(BYTE byDayCode, int nNow);
  static bool IsRunning(const CVLMClient_Table_HuoDongTip& row, int nNow);
  // Hour × 100 + minute of the server's UTC+8 day now.
  static int ServerClock();
  // The day code the server last sent (message 603).
  static inline BYTE ms_byDayCode = 0;

  WORD m_wHovered = 0;
  DWORD m_dwTabPin = 0;
  DWORD m_dwPage = 0;
  DWORD m_dwPageCount = 0;
  int m_nSelected = -1;
  std::map<WORD, DWORD> m_mapRows;  // raised row-radio id -> tip id
  // What the last refresh showed: each row's cells (column 0-3) and the page counter.
  std::vector<std::vector<std::wstring>> m_vecShown;
  std::wstring m_strPageText;
};
