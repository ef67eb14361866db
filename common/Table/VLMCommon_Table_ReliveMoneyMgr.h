#pragma once
// The relive-money table (CVLMCommon::m_TableReliveMoneyMgr): the money a relive costs
// at each level.
#include "VLMCommon_Table_ReliveMoney.h"

class CVLMCommon_Table_ReliveMoneyMgr {
public:
  // Reads the file; false after a reported fault.
  bool Init();
  // The money of a level, 0 when the level has no row.
  DWORD QueryMoneyByLevel(DWORD dwLevel) const;
  // Empties the table.
  void Quit() { m_mapLevels.clear(); }

private:
  CVLMCommon_Table_ReliveMoney::LEVELS m_mapLevels;
};
