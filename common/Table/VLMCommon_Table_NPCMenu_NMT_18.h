#pragma once
// One entry of the menus of NPC menu type 18 (the portal map), from
// "/common/NPCMenu_NMT_18.txt" (8 cells): a destination map of a menu group, with values
// the loader only stores.
#include <windows.h>

class CVLMCommon_Table_NPCMenu_NMT_18 {
public:
  static constexpr DWORD msc_dwColumns = 8;

  DWORD m_dwIndex = 0;    // position in the file, from 0
  DWORD m_dwGroupID = 0;  // 1
  DWORD m_dwMapID = 0;    // 2, destination map
  float m_fValue1 = 0;    // 3
  float m_fValue2 = 0;    // 4
  WORD m_wValue1 = 0;     // 5
  WORD m_wValue2 = 0;     // 6
  DWORD m_dwValue3 = 0;   // 7
  DWORD m_dwValue4 = 0;   // 8
};
