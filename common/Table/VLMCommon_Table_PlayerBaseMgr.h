#pragma once
// The player-base table (CVLMCommon::m_TablePlayerBaseMgr), "/common/PlayerBase.txt":
// rows by player class (the sub-sort of a player's type id, 0 to 3) and level. A loaded
// table holds every level from 1 to 69 of classes 0 to 3; further classes and levels are
// kept as the file gives them.
#include "VLMCommon_Table_PlayerBase.h"

class CVLMCommon_Table_PlayerBaseMgr {
public:
  static constexpr DWORD msc_dwClassCount = 4;  // classes 0 to 3 must be complete
  static constexpr WORD msc_wLevelMax = 69;     // ... at every level from 1 to this

  CVLMCommon_Table_PlayerBaseMgr() {}
  // Frees the rows.
  virtual ~CVLMCommon_Table_PlayerBaseMgr();
  CVLMCommon_Table_PlayerBaseMgr(const CVLMCommon_Table_PlayerBaseMgr&) = delete;
  CVLMCommon_Table_PlayerBaseMgr& operator=(const CVLMCommon_Table_PlayerBaseMgr&) = delete;

  // Reads the file, then requires every level 1 to 69 of classes 0 to 3. 1 on success;
  // 0 after a reported fault (the rows read stay).
  int Init();
  // The row of a class at a level, or null.
  CVLMCommon_Table_PlayerBase* Query(DWORD dwClass, WORD wLevel) const;
  // A class's rows by level, or null.
  const CVLMCommon_Table_PlayerBase::LEVELS* Query(DWORD dwClass) const;
  // Frees every row and empties both levels of maps.
  void Quit();

private:
  CVLMCommon_Table_PlayerBase::CLASSES m_mapClasses;
};
