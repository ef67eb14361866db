#pragma once
// One row of the game-server data table: a game server's name, level limit, switch,
// fight-power thresholds, gold-refund days and red-envelope times.
#include <windows.h>

#include <map>
#include <string>

class CVLMCommon_Table_GSData {
public:
  static constexpr DWORD msc_dwColumn = 28;
  static constexpr DWORD msc_dwRefundDayCount = 12;
  static constexpr DWORD msc_dwDayCount = 370;  // entries of the day table (days of the year)
  static constexpr DWORD msc_dwNoTime = 0xFFFFFFFFu;  // a red-envelope start of -1: no activity

  typedef std::map<DWORD, CVLMCommon_Table_GSData> SERVERS;  // by game-server id

  CVLMCommon_Table_GSData();

  // Reads the file at pszPath into mapServers. False after a reported fault (a failed
  // read, a repeated server id, a refund day outside 0 to 369); the rows stored before
  // stay.
  static bool Init(const wchar_t* pszPath, SERVERS& mapServers);

  DWORD m_dwGSID = 0;
  std::wstring m_wstrName;
  DWORD m_dwValue3[3] = {};  // columns 3 to 5; [1] is the highest role level
  BYTE m_bySwitch = 0;
  DWORD m_dwFightPower[2] = {};          // the fight power needed, entries 0 and 1
  DWORD m_dwFightPowerDeadline[2] = {};  // their deadlines (4294967295: never)
  DWORD m_dwRefundDay[msc_dwRefundDayCount] = {};  // days of the year, 0 marks nothing
  // The refund day's index for each day of the year, 255 for a day without refund.
  BYTE m_byDayTable[msc_dwDayCount];
  // The red-envelope times T0, T1, T2 (seconds since 1970); one day is added to T1 and
  // T2 as they are read.
  DWORD m_dwHongBaoTime[3] = {};
  DWORD m_dwValue26[3] = {};

  DWORD MaxLevel() const { return m_dwValue3[1]; }
};
