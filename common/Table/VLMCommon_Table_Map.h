#pragma once
// One row of the map table: a map by its map type id, with its names, the base path of
// its files, return and relive rules, switches, forbidden skills and attack levels. In a
// game server (CVLMCommon::ms_IsGS) the row also holds the map's description, navigation
// cells and height map, and answers point tests on them.
#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "VLMCommon_MapInfo.h"
#include "VLMCommon_NavigationFinding.h"

class CVLMCommon_Table_Map {
public:
  static constexpr DWORD msc_dwColumns = 88;
  static constexpr DWORD msc_dwBanSkillMax = 10;
  static constexpr DWORD msc_dwAttackLevelCount = 42;  // six groups of a key and six values
  static constexpr DWORD msc_dwAttackLevelGroups = 6;

  typedef std::map<DWORD, CVLMCommon_Table_Map*> MAPS;
  typedef std::vector<CVLMCommon_Table_Map*> ROWS;

  virtual ~CVLMCommon_Table_Map() {}

  // Reads the file at pszPath: each row is allocated through the kernel memory manager,
  // entered in mapRows under its id and appended to vecRows (the caller owns the rows).
  // False after a reported fault; a failed row stays with the columns read so far.
  static bool Init(const wchar_t* pszPath, MAPS& mapRows, ROWS& vecRows);

  // Whether the point lies inside the map description's area (game server only).
  bool IsInMap(float x, float z) const { return m_MapInfo.IsInMap(x, z); }
  // Whether the point is blocked by the navigation cells (game server only).
  bool IsInBarrier(float x, float z) const { return m_Navigation.IsInBarrier(x, z); }
  bool IsInBarrier(const CVLMCommon_Point2* p) const { return m_Navigation.IsInBarrier(p); }
  // Appends every grid point (x, z), x from 1 to width - 1 and z from 1 to height - 1,
  // that lies in the map and not in a barrier; the list is not cleared first.
  void CreateNoBarrier();

  DWORD m_dwTypeID = 0;
  std::wstring m_wstrName;   // the map's name
  std::wstring m_wstrName2;  // a second text
  bool m_bOpen = false;      // CheckTable with removal drops closed maps
  DWORD m_dwGuaJiTypeID = 0;  // the idle-farming copy reached from here, 0 for none
  int32_t m_nPlayerMax = -1;  // player limit
  DWORD m_dwValue7 = 0;       // relive and message boxes
  std::wstring m_wstrPath;    // base path of the map's files (+ ".map", + ".barrier")
  DWORD m_dwReturnTypeID = 0;  // where a return scroll leads
  float m_fValue10 = 0.0f;
  float m_fValue11 = 0.0f;
  DWORD m_dwReliveTypeID = 0;  // map of the return-to-town relive point, 0 for none
  float m_fValue13 = 0.0f;
  float m_fValue14 = 0.0f;
  double m_dReliveTownTime = 0.0;   // return-to-town relive countdown
  double m_dReliveHereTime = 0.0;   // in-place relive countdown
  float m_fValue17 = 0.0f;
  float m_fValue18 = 0.0f;
  bool m_bSwitch19 = false;       // the hero's death opens the death box
  DWORD m_dwReliveMoneyType = 0;  // 0 to 3
  DWORD m_dwValue21 = 0;          // relive dialogs
  bool m_bSwitch22 = false;
  DWORD m_dwValue23 = 0;
  DWORD m_dwValue24 = 0;
  DWORD m_dwEntryEffect = 0;      // the GUI effect of the map's entry banner, 0 for none
  bool m_bSwitch[10] = {};        // columns 26 to 35: attack rules, map views, dialogs
  std::wstring m_wstrWaterPath;   // the water surface material of the map's water meshes
  std::set<DWORD> m_setBanSkill;  // forbidden skills by serial number
  WORD m_wAttackLevelKey[msc_dwAttackLevelGroups] = {};
  WORD m_wAttackLevel[msc_dwAttackLevelGroups][6] = {};
  // Game server only.
  CVLMCommon_MapInfo m_MapInfo;
  CVLMCommon_NavigationFinding m_Navigation;
  std::vector<float> m_vecHeightmap;
  std::vector<CVLMCommon_Point2> m_vecNoBarrier;  // filled by CreateNoBarrier
};
