#pragma once
// The relive-money file's loader: "/common/ReliveMoney.txt", a level and the money a
// relive costs at that level.
#include <windows.h>

#include <map>

class CVLMCommon_Table_ReliveMoney {
public:
  static constexpr DWORD msc_dwColumns = 2;

  typedef std::map<DWORD, DWORD> LEVELS;  // money by level

  // Reads the file at pszPath into mapLevels. False after a reported fault (a failed
  // read, a repeated level); the levels stored before stay.
  static bool Init(const wchar_t* pszPath, LEVELS& mapLevels);
};
