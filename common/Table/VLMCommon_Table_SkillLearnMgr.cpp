// The skill-learning table's manager and its cross-check.
#include "VLMCommon_Table_SkillLearnMgr.h"

#include <string>

#include "RXKernel_Memory.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_ErrorBlock.h"
#include "VLMCommon_Table_PlayerBaseMgr.h"
#include "VLMCommon_Table_SkillMgr.h"

// Holds the learning rows under two indexes that share the same row pointers, and answers lookups
// by skill, by class, and by class and level. Only the skill index owns the rows; the class index
// is a second view and must be emptied with it. CheckTable walks the class index and compares the
// rows with the skill and player base tables, so both have to be loaded before it is called.
CVLMCommon_Table_SkillLearnMgr CVLMCommon::m_TableSkillLearnMgr;

CVLMCommon_Table_SkillLearnMgr::~CVLMCommon_Table_SkillLearnMgr() { Quit(); }

// Adds to whatever the maps already hold. Call Quit before reading the file again, or its first
// row would be refused as a duplicate of itself.
int CVLMCommon_Table_SkillLearnMgr::Init() {
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/SkillLearn.txt";
  return CVLMCommon_Table_SkillLearn::Init(path.c_str(), m_mapClasses, m_mapSkills) ? 1 : 0;
}

// Each row sits in both indexes, so it is deleted through the skill index alone; deleting through
// both would free it twice. Pointers handed out by HasSkill and the Query methods are dead
// afterwards.
void CVLMCommon_Table_SkillLearnMgr::Quit() {
  for (auto& entry : m_mapSkills)
    for (CVLMCommon_Table_SkillLearn* row : entry.second) RX_DELETE(row);
  m_mapSkills.clear();
  m_mapClasses.clear();
}

// One class can have several rows for a skill at different levels. If the file lists level 10
// before level 5, the level 10 row is returned.
CVLMCommon_Table_SkillLearn* CVLMCommon_Table_SkillLearnMgr::HasSkill(PLAYER_SUBSORT eClass, DWORD dwSkillID) const {
  const auto it = m_mapSkills.find(dwSkillID);
  if (it == m_mapSkills.end()) return nullptr;
  for (CVLMCommon_Table_SkillLearn* row : it->second)
    if (row->m_dwClass == static_cast<DWORD>(eClass)) return row;
  return nullptr;
}

const CVLMCommon_Table_SkillLearn::ROWS* CVLMCommon_Table_SkillLearnMgr::Query(DWORD dwSkillID) const {
  const auto it = m_mapSkills.find(dwSkillID);
  return it == m_mapSkills.end() ? nullptr : &it->second;
}

const CVLMCommon_Table_SkillLearn::ROWS* CVLMCommon_Table_SkillLearnMgr::Query(PLAYER_SUBSORT eClass,
                                                                               WORD wLevel) const {
  const CVLMCommon_Table_SkillLearn::LEVELS* levels = Query(eClass);
  if (!levels) return nullptr;
  const auto it = levels->find(wLevel);
  return it == levels->end() ? nullptr : &it->second;
}

// The enum type of the argument selects this overload; a plain integer would go to Query(DWORD)
// and be taken as a skill id.
const CVLMCommon_Table_SkillLearn::LEVELS* CVLMCommon_Table_SkillLearnMgr::Query(PLAYER_SUBSORT eClass) const {
  const auto it = m_mapClasses.find(static_cast<uint32_t>(eClass));
  return it == m_mapClasses.end() ? nullptr : &it->second;
}

bool CVLMCommon_Table_SkillLearnMgr::CheckTable() const {
#define SKILLLEARN_CHECK "CVLMCommon_Table_SkillLearnMgr::CheckTable"
  for (DWORD dwClass = 0; dwClass <= CVLMCommon_Table_SkillLearn::PLAYER_SUBSORT_MAX; ++dwClass) {
    for (WORD wLevel = 1; wLevel <= 69; ++wLevel) {
      const CVLMCommon_Table_SkillLearn::ROWS* rows = Query(static_cast<PLAYER_SUBSORT>(dwClass), wLevel);
      // A level with no rows is skipped before the player base lookup, so that table needs entries
      // only for the levels that offer a skill.
      if (!rows) continue;
      for (const CVLMCommon_Table_SkillLearn* row : *rows) {
        const CVLMCommon_Table_Skill* skill = CVLMCommon::m_TableSkillMgr.Query(row->m_dwSkillID);
        if (!skill) {
          CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"函数[%s]\n文件[%s %d行]\n 要学习的技能[%u]数据未找到\n",
                          VLMCOMMON_TABLE_BLOCK(SKILLLEARN_CHECK), row->m_dwSkillID);
          return false;
        }
        if (skill->m_bAbolish) {
          CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"函数[%s]\n文件[%s %d行]\n 要学习的技能[%u]已废除\n",
                          VLMCOMMON_TABLE_BLOCK(SKILLLEARN_CHECK), row->m_dwSkillID);
          return false;
        }
        const CVLMCommon_Table_PlayerBase* base = CVLMCommon::m_TablePlayerBaseMgr.Query(dwClass, wLevel);
        if (!base) {
          CVLMCommon::Log(CVLMCommon::LOG_ERROR,
                          L"函数[%s]\n文件[%s %d行]\n 技能学习表 技能[%u] 职业[%u]等级[%u]在角色数据表中未找到\n",
                          VLMCOMMON_TABLE_BLOCK(SKILLLEARN_CHECK), row->m_dwSkillID, dwClass,
                          static_cast<DWORD>(wLevel));
          return false;
        }
        // Equality passes: with 500 experience in the level, a cost of 500 is accepted and 501 is
        // refused. The money cost is not compared.
        if (row->m_dwExp > base->m_dwExp) {
          CVLMCommon::Log(CVLMCommon::LOG_ERROR,
                          L"函数[%s]\n文件[%s %d行]\n 技能学习表 技能[%u] 职业[%u]等级[%u]需要经验[%u] 但角色升级经验只要[%u] 会显示不下技能升级圆点\n",
                          VLMCOMMON_TABLE_BLOCK(SKILLLEARN_CHECK), row->m_dwSkillID, dwClass,
                          static_cast<DWORD>(wLevel), row->m_dwExp, base->m_dwExp);
          return false;
        }
      }
    }
  }
  return true;
#undef SKILLLEARN_CHECK
}
