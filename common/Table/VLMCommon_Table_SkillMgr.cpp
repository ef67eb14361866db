// The skill table's manager.
#include "VLMCommon_Table_SkillMgr.h"

#include "RXKernel_Memory.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_ErrorBlock.h"

// Loads the skill rows and serves lookups by id, by family and level, and by artefact sub-type.
// The row reader fills the id map and the family index, and Init then derives the artefact index
// from the finished rows. Both indexes store skill ids, not pointers, so a caller passes the
// result to Query to reach the row.
CVLMCommon_Table_SkillMgr CVLMCommon::m_TableSkillMgr;

CVLMCommon_Table_SkillMgr::~CVLMCommon_Table_SkillMgr() { Quit(); }

bool CVLMCommon_Table_SkillMgr::Init() {
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/skill.txt";
  if (!CVLMCommon_Table_Skill::Init(path.c_str(), m_mapSkills, m_mapIndexs, m_Rows)) {
    VLMCOMMON_TABLE_ERROR_BARE("CVLMCommon_Table_SkillMgr::Init");
    return false;
  }
  for (const auto& entry : m_mapSkills) {
    const DWORD dwSubSort = entry.second->m_dwShenQiSubSort;
    if (dwSubSort == 0) continue;
    // emplace leaves an existing entry alone and reports false, which is how a second skill with
    // the same sub-type is caught.
    if (!m_mapShenQi.emplace(dwSubSort, entry.first).second) {
      VLMCOMMON_TABLE_ERROR("CVLMCommon_Table_SkillMgr::Init", L"神器子类型[%u] 重复\n", dwSubSort);
      return false;
    }
  }
  return true;
}

void CVLMCommon_Table_SkillMgr::Quit() {
  // Rows own strings and sets, so each is destroyed before the arena holding it is cleared.
  for (auto& entry : m_mapSkills) CVLMCommon_TabelArena::Destroy(entry.second);
  m_mapSkills.clear();
  m_Rows.Clear();
  // The indexes name the freed rows: they go with them, so that a later Init starts clean.
  m_mapIndexs.clear();
  m_mapShenQi.clear();
}

CVLMCommon_Table_Skill* CVLMCommon_Table_SkillMgr::Query(DWORD dwSkillID) const {
  const auto it = m_mapSkills.find(dwSkillID);
  return it == m_mapSkills.end() ? nullptr : it->second;
}

DWORD CVLMCommon_Table_SkillMgr::QueryLevelSkillByIndex(CVLMCommon_Skill::INDEX eIndex, DWORD dwLevel) const {
  const auto family = m_mapIndexs.find(eIndex);
  if (family == m_mapIndexs.end()) return 0;
  const auto level = family->second.find(dwLevel);
  return level == family->second.end() ? 0 : level->second;
}

// Goes from id to row to family, then to the wanted level. The given skill's own level plays no
// part, so any id of a family gives the same answer.
DWORD CVLMCommon_Table_SkillMgr::QueryLevelSkill(DWORD dwSkillID, DWORD dwLevel) const {
  const CVLMCommon_Table_Skill* row = Query(dwSkillID);
  return row ? QueryLevelSkillByIndex(row->m_Index, dwLevel) : 0;
}

DWORD CVLMCommon_Table_SkillMgr::QuerySkillBySubSort(DWORD dwSubSort) const {
  const auto it = m_mapShenQi.find(dwSubSort);
  return it == m_mapShenQi.end() ? 0 : it->second;
}
