#pragma once
// The guild-skill table (CVLMCommon::m_TableFactionSkillMgr): exactly 100 file rows in
// places 1 to 100; place 0 stays all zero. A guild of level L reads place L + 1.
#include <windows.h>

#include "VLMCommon_Table_FactionSkill.h"

class CVLMCommon_Table_FactionSkillMgr {
public:
  static constexpr DWORD msc_dwColumn = 20;
  static constexpr DWORD msc_dwRows = 100;

  // Reads "<table folder>/common/FactionSkill.txt"; false after a reported fault (a read
  // failure, or a file without exactly 100 rows). Rows past the hundredth are never stored.
  bool Init();
  // The row at a place 0 to 100; null for a place above 100.
  const CVLMCommon_Table_FactionSkill* Query(DWORD dwPlace) const;
  bool CheckTable() const { return true; }
  // The rows stay until the manager is destroyed.
  void Quit() {}

private:
  CVLMCommon_Table_FactionSkill m_Rows[msc_dwRows + 1];
};
