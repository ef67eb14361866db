#pragma once
// The radar table "table/client/radar.txt": the radar picture of each map.
#include <string>

#include "VLMClient_Table_RowMap.h"

class CVLMClient_Table_Radar {
public:
  static constexpr DWORD msc_dwColumns = 3;
  typedef std::map<int, CVLMClient_Table_Radar*> ROWS;

  virtual ~CVLMClient_Table_Radar() {}
  // Reads the file; a repeated map id replaces the earlier row. False when the file
  // cannot be opened.
  static bool Load(const wchar_t* pszPath, ROWS& rows);

  int m_nMapID = 0;
  std::wstring m_wstrFile;   // the radar picture, loaded as a texture
  std::wstring m_wstrText2;  // kept with the row
};

class CVLMClient_Table_RadarMgr : public CVLMClient_Table_RowMap<CVLMClient_Table_Radar> {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/client/radar.txt";
  bool Init() { return CVLMClient_Table_Radar::Load(msc_pszPath, m_mapRows); }
  const CVLMClient_Table_Radar* Query(int nMapID) const { return VLMClient_Table::Find(m_mapRows, nMapID); }
};
