#pragma once
// The skill-learning table (CVLMCommon::m_TableSkillLearnMgr): the rows by class and
// level and by skill, each vector in file order. Loaded after the skill table, whose
// rows it names.
#include "VLMCommon_Table_SkillLearn.h"

class CVLMCommon_Table_SkillLearnMgr {
public:
  typedef CVLMCommon_Table_SkillLearn::PLAYER_SUBSORT PLAYER_SUBSORT;

  CVLMCommon_Table_SkillLearnMgr() {}
  // Frees the rows.
  virtual ~CVLMCommon_Table_SkillLearnMgr();
  CVLMCommon_Table_SkillLearnMgr(const CVLMCommon_Table_SkillLearnMgr&) = delete;
  CVLMCommon_Table_SkillLearnMgr& operator=(const CVLMCommon_Table_SkillLearnMgr&) = delete;

  // Reads "<table folder>/common/SkillLearn.txt": 1 on success, 0 after a reported fault.
  int Init();
  // Frees every row and empties both indexes.
  void Quit();

  // The first row of the skill, in file order, offered to the class; null when none.
  CVLMCommon_Table_SkillLearn* HasSkill(PLAYER_SUBSORT eClass, DWORD dwSkillID) const;
  // The rows of a skill, or null.
  const CVLMCommon_Table_SkillLearn::ROWS* Query(DWORD dwSkillID) const;
  // The rows offered to the class at the level, or null.
  const CVLMCommon_Table_SkillLearn::ROWS* Query(PLAYER_SUBSORT eClass, WORD wLevel) const;
  // The class's rows by level, or null.
  const CVLMCommon_Table_SkillLearn::LEVELS* Query(PLAYER_SUBSORT eClass) const;

  // Cross-check of every row offered to classes 0 to 3 at levels 1 to 69 against the
  // skill table (present, not abolished) and the player base table (the class and level
  // exist, the experience cost fits in the level's experience). Logs the first failure
  // and returns false. Not called by the load.
  bool CheckTable() const;

private:
  CVLMCommon_Table_SkillLearn::CLASSES m_mapClasses;
  CVLMCommon_Table_SkillLearn::SKILLS m_mapSkills;
};
