// Skill questions answered from the skill table.
#include "VLMCommon_Skill.h"

#include <algorithm>
#include <iterator>

#include "VLMCommon.h"
#include "VLMCommon_Animal.h"
#include "VLMCommon_Table_SkillMgr.h"

namespace {

// Families cast only on oneself, ascending.
const uint32_t kSelfOnly[] = {7,   17,  20,  21,  33,   35,   36,   37,   48,   50,   51,   52,   66,   67,
                              68,  72,  90,  91,  1000, 1001, 1002, 1003, 1100, 1200, 1300, 1400, 10000};
// Families of normal attacks, ascending.
const uint32_t kPuGong[] = {1, 23, 38, 54, 69, 81};

// Shared lookup behind most by-id questions and Create. It yields null for an id without a row,
// which Index and LaunchType by id turn into their NONE values.
const CVLMCommon_Table_Skill* Row(uint32_t dwSkillID) { return CVLMCommon::m_TableSkillMgr.Query(dwSkillID); }

}  // namespace

CVLMCommon_Skill::INDEX CVLMCommon_Skill::Index(uint32_t dwSkillID) {
  const CVLMCommon_Table_Skill* row = Row(dwSkillID);
  return row ? row->m_Index : INDEX_NONE;
}

uint32_t CVLMCommon_Skill::Level(uint32_t dwSkillID) { return Row(dwSkillID)->m_dwLevel; }

CVLMCommon_Skill::LAUNCH_TYPE CVLMCommon_Skill::LaunchType(uint32_t dwSkillID) {
  const CVLMCommon_Table_Skill* row = Row(dwSkillID);
  return row ? row->m_LaunchType : LAUNCH_TYPE_NONE;
}

// An id without a row becomes INDEX_NONE (0), which is not in kSelfOnly, so the answer is false.
bool CVLMCommon_Skill::OnlyUse2Self(uint32_t dwSkillID) { return OnlyUse2Self(Index(dwSkillID)); }
bool CVLMCommon_Skill::CanUse2Self(uint32_t dwSkillID) { return CanUse2Self(Index(dwSkillID)); }
bool CVLMCommon_Skill::IsPuGong(uint32_t dwSkillID) { return IsPuGong(Row(dwSkillID)->m_Index); }

uint32_t CVLMCommon_Skill::GetSkillTypeID(uint32_t dwSkillID, uint32_t dwLevel) {
  return CVLMCommon::m_TableSkillMgr.QueryLevelSkill(dwSkillID, dwLevel);
}

bool CVLMCommon_Skill::CheckSkillObj(CVLMCommon_Animal* pCaster, uint32_t dwSkillID, uint32_t dwTargetTypeID,
                                     uint32_t dwTargetID) {
  const CVLMCommon_Animal::SORT targetSort = CVLMCommon_Animal::Sort(dwTargetTypeID);
  const uint8_t targetSubSort = CVLMCommon_Animal::SubSort(dwTargetTypeID);
  // Must come before the switch, whose default branch would refuse the caster as a target. The
  // sort is compared as well, so an object of another sort with the same id number does not pass.
  if (OnlyUse2Self(dwSkillID)) return dwTargetID == pCaster->m_dwID && targetSort == pCaster->Sort();
  const bool casterIsPlayer = pCaster->Sort() == CVLMCommon_Animal::SORT_PLAYER;
  switch (static_cast<uint32_t>(Index(dwSkillID))) {
    case 4:
      return casterIsPlayer && targetSort == CVLMCommon_Animal::SORT_NPC && (targetSubSort == 3 || targetSubSort == 7);
    case 6:
    case 19:
      // Ids are not compared for these two families, so a player casting them may also be the
      // target.
      return targetSort == CVLMCommon_Animal::SORT_PLAYER;
    case 8:
      return casterIsPlayer && targetSort == CVLMCommon_Animal::SORT_NPC && targetSubSort == 4;
    default:
      // For an NPC target only the sub-sort decides; the caster's id is compared for the other
      // sorts alone.
      if (targetSort == CVLMCommon_Animal::SORT_NPC) return targetSubSort == 1;
      return dwTargetID != pCaster->m_dwID;
  }
}

bool CVLMCommon_Skill::OnlyUse2Self(INDEX eIndex) {
  // Binary search needs kSelfOnly in ascending order: a family inserted out of place could be
  // missed, or hide others. The same holds for kPuGong.
  return std::binary_search(std::begin(kSelfOnly), std::end(kSelfOnly), static_cast<uint32_t>(eIndex));
}

bool CVLMCommon_Skill::CanUse2Self(INDEX eIndex) { return OnlyUse2Self(eIndex); }

bool CVLMCommon_Skill::IsPuGong(INDEX eIndex) {
  return std::binary_search(std::begin(kPuGong), std::end(kPuGong), static_cast<uint32_t>(eIndex));
}

void CVLMCommon_Skill::Create(uint32_t dwSkillID) { m_pTable = Row(dwSkillID); }

CVLMCommon_Skill::INDEX CVLMCommon_Skill::Index() const { return m_pTable->m_Index; }
uint32_t CVLMCommon_Skill::Level() const { return m_pTable->m_dwLevel; }
CVLMCommon_Skill::LAUNCH_TYPE CVLMCommon_Skill::LaunchType() const { return m_pTable->m_LaunchType; }

uint32_t CVLMCommon_Skill::GetSkillTypeID(uint32_t dwLevel) const {
  // Starts from the kept row's family, whereas the static overload hands the skill id to the
  // table.
  return CVLMCommon::m_TableSkillMgr.QueryLevelSkillByIndex(m_pTable->m_Index, dwLevel);
}
