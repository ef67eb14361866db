#pragma once
// The text table "table/client/showinfo.txt": every text the client shows, by number.
// A repeated id is traced to the debugger output and the later row wins.
#include <string>

#include "VLMClient_Table_RowMap.h"

class CVLMClient_Table_ShowInfo {
public:
  static constexpr DWORD msc_dwColumns = 3;
  typedef std::map<int, CVLMClient_Table_ShowInfo*> ROWS;

  virtual ~CVLMClient_Table_ShowInfo() {}
  // Reads the file into rows; false when it cannot be opened (rows unchanged).
  static bool Load(const wchar_t* pszPath, ROWS& rows);

  int m_nID = 0;
  std::wstring m_wstrText;  // may hold printf-style placeholders for the caller
  int m_nKind = 0;          // notice colour: 0 green, 1 red, 2 cyan
};

class CVLMClient_Table_ShowInfoMgr : public CVLMClient_Table_RowMap<CVLMClient_Table_ShowInfo> {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/client/showinfo.txt";
  bool Init() { return CVLMClient_Table_ShowInfo::Load(msc_pszPath, m_mapRows); }
  const CVLMClient_Table_ShowInfo* Query(int nID) const { return VLMClient_Table::Find(m_mapRows, nID); }
};
