#pragma once
// Questions about a skill type id, answered from the skill table
// (CVLMCommon::m_TableSkillMgr): its family (INDEX), level and launch type, whether it is
// cast only on oneself, whether it is a normal attack, and which id the same skill has at
// another level. A CVLMCommon_Skill object wraps one row of that table (shared, not owned).
#include <cstdint>

class CVLMCommon_Animal;
class CVLMCommon_Table_Skill;

class CVLMCommon_Skill {
public:
  // The family column of the skill table: one value per skill, shared by all its levels.
  enum INDEX : uint32_t { INDEX_NONE = 0 };
  // The launch-type column: 1 to 3; 2 casts without walking to the target, 2 and 3 aim at
  // a point on the ground.
  enum LAUNCH_TYPE : uint32_t { LAUNCH_TYPE_NONE = 0 };

  CVLMCommon_Skill() : m_pTable(nullptr) {}
  virtual ~CVLMCommon_Skill() {}

  // By skill id (each looks the row up in the skill table):
  // the row's family; INDEX_NONE when the id has no row.
  static INDEX Index(uint32_t dwSkillID);
  // The row's level. The id must be a row of the skill table.
  static uint32_t Level(uint32_t dwSkillID);
  // The row's launch type; LAUNCH_TYPE_NONE when the id has no row.
  static LAUNCH_TYPE LaunchType(uint32_t dwSkillID);
  // OnlyUse2Self / CanUse2Self of the row's family (false when the id has no row).
  static bool OnlyUse2Self(uint32_t dwSkillID);
  static bool CanUse2Self(uint32_t dwSkillID);
  // IsPuGong of the row's family. The id must be a row of the skill table.
  static bool IsPuGong(uint32_t dwSkillID);
  // The id of the same skill at another level; 0 when the skill or that level is absent.
  static uint32_t GetSkillTypeID(uint32_t dwSkillID, uint32_t dwLevel);
  // Whether the object (type id, object id) is a valid target of the caster's skill:
  // a self-only skill targets exactly the caster; family 4 a player's target NPC of
  // sub-sort 3 or 7, family 8 one of sub-sort 4; families 6 and 19 players; every other
  // family NPCs of sub-sort 1 and any creature but the caster that is not an NPC.
  static bool CheckSkillObj(CVLMCommon_Animal* pCaster, uint32_t dwSkillID, uint32_t dwTargetTypeID,
                            uint32_t dwTargetID);

  // By family: self-only families (both are true for exactly the same set).
  static bool OnlyUse2Self(INDEX eIndex);
  static bool CanUse2Self(INDEX eIndex);
  // Normal-attack families.
  static bool IsPuGong(INDEX eIndex);

  // Keeps the row of the id (null when the skill table lacks it).
  void Create(uint32_t dwSkillID);
  // Reads of the kept row, which must be set.
  INDEX Index() const;
  uint32_t Level() const;
  LAUNCH_TYPE LaunchType() const;
  // The id of the kept skill's family at another level, or 0.
  uint32_t GetSkillTypeID(uint32_t dwLevel) const;

  const CVLMCommon_Table_Skill* Table() const { return m_pTable; }

private:
  const CVLMCommon_Table_Skill* m_pTable;
};
