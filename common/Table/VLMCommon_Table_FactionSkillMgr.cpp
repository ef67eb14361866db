// The guild-skill table.
#include "VLMCommon_Table_FactionSkillMgr.h"

#include <string>
#include <vector>

#include "VLMCommon.h"
#include "VLMCommon_Table_ErrorBlock.h"

// Has to be a literal: VLMCOMMON_TABLE_BLOCK joins it to L"" to get the wide name, while the
// report also takes it as narrow text.
#define FACTIONSKILL_INIT "CVLMCommon_Table_FactionSkillMgr::Init"

CVLMCommon_Table_FactionSkillMgr CVLMCommon::m_TableFactionSkillMgr;

bool CVLMCommon_Table_FactionSkillMgr::Init() {
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/FactionSkill.txt";
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(path.c_str(), cells, msc_dwColumn, true)) {
    VLMCOMMON_TABLE_ERROR(FACTIONSKILL_INIT, L"函数[%s]\n文件[%s %d行]\n 表[%s]读取出错\n",
                          VLMCOMMON_TABLE_BLOCK(FACTIONSKILL_INIT), path.c_str());
    return false;
  }
  const size_t rows = cells.size() / msc_dwColumn;
  // Rows are stored from index 1, the first file row in m_Rows[1]; Init leaves m_Rows[0]
  // untouched. The second bound keeps surplus file rows from being written past the array.
  for (size_t n = 1; n <= rows && n <= msc_dwRows; ++n) {
    const CVLMCommon_TabelCell* cell = &cells[(n - 1) * msc_dwColumn];
    CVLMCommon_Table_FactionSkill& row = m_Rows[n];
    for (DWORD i = 0; i < CVLMCommon_Table_FactionSkill::msc_dwSkills; ++i) {
      // Group i starts at cell 4 * i, so skill 2 takes cells 8 to 11.
      row.m_dwA[i] = static_cast<DWORD>(_wtoi64(cell[4 * i + 0].c_str()));
      row.m_dwB[i] = static_cast<DWORD>(_wtoi64(cell[4 * i + 1].c_str()));
      row.m_dwC[i] = static_cast<DWORD>(_wtoi64(cell[4 * i + 2].c_str()));
      row.m_dwD[i] = static_cast<DWORD>(_wtoi64(cell[4 * i + 3].c_str()));
    }
  }
  // The count is checked after copying, so the rows already read stay in the table although Init
  // returns false.
  if (rows != msc_dwRows) {
    VLMCOMMON_TABLE_ERROR(FACTIONSKILL_INIT, L"函数[%s]\n文件[%s %d行]\n 表[%s]读取出错 必须有%u行数据\n",
                          VLMCOMMON_TABLE_BLOCK(FACTIONSKILL_INIT), path.c_str(), msc_dwRows);
    return false;
  }
  return true;
}

const CVLMCommon_Table_FactionSkill* CVLMCommon_Table_FactionSkillMgr::Query(DWORD dwPlace) const {
  // The bound is inclusive because rows count from 1; place 0 answers the row that Init does not
  // fill, not null.
  return dwPlace <= msc_dwRows ? &m_Rows[dwPlace] : nullptr;
}
