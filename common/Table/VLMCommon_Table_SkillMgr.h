#pragma once
// The skill table (CVLMCommon::m_TableSkillMgr): rows by skill id, the family index
// (family -> level -> skill id) and the artefact index (artefact sub-type -> skill id).
// Filled once by Init; lookups return null or 0 for anything absent.
#include <windows.h>

#include <map>

#include "VLMCommon_Table_Skill.h"

class CVLMCommon_Table_SkillMgr {
public:
  CVLMCommon_Table_SkillMgr() {}
  // Frees the rows.
  virtual ~CVLMCommon_Table_SkillMgr();
  CVLMCommon_Table_SkillMgr(const CVLMCommon_Table_SkillMgr&) = delete;
  CVLMCommon_Table_SkillMgr& operator=(const CVLMCommon_Table_SkillMgr&) = delete;

  // Reads "<table folder>/common/skill.txt" and builds the artefact index. False after a
  // reported fault; the rows read so far stay.
  bool Init();
  // Frees every row and empties the three containers.
  void Quit();

  // The row of the id, or null.
  CVLMCommon_Table_Skill* Query(DWORD dwSkillID) const;
  // The skill id of the family at the level, or 0.
  DWORD QueryLevelSkillByIndex(CVLMCommon_Skill::INDEX eIndex, DWORD dwLevel) const;
  // The skill id of the given skill's family at the level; 0 when the skill is absent or
  // its family has no such level.
  DWORD QueryLevelSkill(DWORD dwSkillID, DWORD dwLevel) const;
  // The skill of an artefact sub-type, or 0.
  DWORD QuerySkillBySubSort(DWORD dwSubSort) const;

  // Number of rows.
  size_t Size() const { return m_mapSkills.size(); }
  // Every row by id, in no particular order.
  const CVLMCommon_Table_Skill::SKILLS& Rows() const { return m_mapSkills; }

private:
  CVLMCommon_Table_Skill::SKILLS m_mapSkills;
  CVLMCommon_Table_Skill::INDEXS m_mapIndexs;
  std::map<DWORD, DWORD> m_mapShenQi;
  CVLMCommon_TabelArena m_Rows;  // every row of m_mapSkills
};
