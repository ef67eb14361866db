#pragma once
// The mini-map table "table/client/minimap.txt": the mini-map picture of each map and
// whether the map has one.
#include <string>

#include "VLMClient_Table_RowMap.h"

class CVLMClient_Table_MiniMap {
public:
  static constexpr DWORD msc_dwColumns = 4;
  typedef std::map<int, CVLMClient_Table_MiniMap*> ROWS;

  virtual ~CVLMClient_Table_MiniMap() {}
  // Reads the file; a repeated map id replaces the earlier row. False when the file
  // cannot be opened.
  static bool Load(const wchar_t* pszPath, ROWS& rows);

  int m_nMapID = 0;
  std::wstring m_wstrFile;   // the 485 x 485 picture of the mini-map dialog
  std::wstring m_wstrText2;  // kept with the row
  int m_nHasMiniMap = 0;     // 0: the map has no mini-map
};

class CVLMClient_Table_MiniMapMgr : public CVLMClient_Table_RowMap<CVLMClient_Table_MiniMap> {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/client/minimap.txt";
  bool Init() { return CVLMClient_Table_MiniMap::Load(msc_pszPath, m_mapRows); }
  const CVLMClient_Table_MiniMap* Query(int nMapID) const { return VLMClient_Table::Find(m_mapRows, nMapID); }
};
