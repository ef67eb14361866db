#pragma once
// One transport area: a rectangle on a map that carries a player to an arrival point on
// another map.
#include <windows.h>

#include <list>
#include <unordered_map>

class CVLMCommon_Table_MapTransportArea {
public:
  static constexpr DWORD msc_dwColumns = 11;

  typedef std::list<CVLMCommon_Table_MapTransportArea*> AREAS;
  typedef std::unordered_map<DWORD, AREAS> MAPS;

  virtual ~CVLMCommon_Table_MapTransportArea() {}

  // Reads the file at pszPath: every row becomes an area (kernel memory manager, owned by
  // the caller) appended to its map's list. False after a reported read fault.
  static bool Init(const wchar_t* pszPath, MAPS& mapAreas);

  DWORD m_dwMapTypeID = 0;  // the map the area lies on
  float m_fX1 = 0.0f;       // low x
  float m_fZ1 = 0.0f;       // low z
  float m_fX2 = 0.0f;       // high x
  float m_fZ2 = 0.0f;       // high z
  DWORD m_dwToMapTypeID = 0;  // destination map
  float m_fToX = 0.0f;        // arrival point on the destination map
  float m_fToZ = 0.0f;
  WORD m_wValue9 = 0;
  WORD m_wValue10 = 0;
  DWORD m_dwValue11 = 0;
};
