// The skill-learning table's row reader.
#include "VLMCommon_Table_SkillLearn.h"

#include <string>

#include "RXKernel_Memory.h"
#include "VLMCommon.h"
#include "VLMCommon_Skill.h"
#include "VLMCommon_Table_ErrorBlock.h"
#include "VLMCommon_Table_SkillMgr.h"

// Turns each group of six cells into one heap row and enters the same pointer in two indexes, by
// skill id and by class then level. The class range, the skill's presence in the skill table and
// duplicates are tested before the row is made. The rules for automatic learning are tested after
// it is stored, so a row that breaks them is already in both maps when the load stops.
#define SKILLLEARN_INIT "CVLMCommon_Table_SkillLearn::Init"

bool CVLMCommon_Table_SkillLearn::Init(const wchar_t* pszPath, CLASSES& mapClasses, SKILLS& mapSkills) {
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(pszPath, cells, msc_dwColumns, true)) {
    VLMCOMMON_TABLE_ERROR(SKILLLEARN_INIT, L"读取学习技能表出错\n");
    return false;
  }
  // Only whole rows are read: with 13 cells the bases 0 and 6 are used, and the odd cell at 12 is
  // ignored.
  for (size_t base = 0; base + msc_dwColumns <= cells.size(); base += msc_dwColumns) {
    auto c = [&](size_t n) -> const CVLMCommon_TabelCell& { return cells[base + n - 1]; };  // column n
    const int nClass = _wtoi(c(1).c_str());
    if (nClass < 0 || nClass > static_cast<int>(PLAYER_SUBSORT_MAX)) {
      VLMCOMMON_TABLE_ERROR(SKILLLEARN_INIT, L"学习技能职业%u 错误\n", static_cast<DWORD>(nClass));
      return false;
    }
    const DWORD dwClass = static_cast<DWORD>(nClass);
    const DWORD dwLevel = static_cast<DWORD>(_wtoi(c(2).c_str()));
    // The 64-bit parse keeps ids above the int range, such as 3000000000, intact through the cast.
    const DWORD dwSkillID = static_cast<DWORD>(_wtoi64(c(3).c_str()));
    if (!CVLMCommon::m_TableSkillMgr.Query(dwSkillID)) {
      VLMCOMMON_TABLE_ERROR(SKILLLEARN_INIT, L"函数[%s]\n文件[%s %d行]\n 学习技能表 技能%u未找到\n",
                            VLMCOMMON_TABLE_BLOCK(SKILLLEARN_INIT), dwSkillID);
      return false;
    }
    ROWS& bySkill = mapSkills[dwSkillID];
    // A skill may recur for another class or level; only the same three values together count as a
    // duplicate.
    for (const CVLMCommon_Table_SkillLearn* old : bySkill) {
      if (old->m_dwLevel == dwLevel && old->m_dwClass == dwClass) {
        VLMCOMMON_TABLE_ERROR(SKILLLEARN_INIT, L"函数[%s]\n文件[%s %d行]\n 学习技能表 技能%u 等级%u 职业%u 重复\n",
                              VLMCOMMON_TABLE_BLOCK(SKILLLEARN_INIT), old->m_dwSkillID, old->m_dwLevel,
                              old->m_dwClass);
        return false;
      }
    }
    CVLMCommon_Table_SkillLearn* row = RX_NEW(CVLMCommon_Table_SkillLearn, 1);
    if (!row) return false;
    // From here mapSkills owns the row, so the later error returns do not lose it; mapClasses
    // merely shares the pointer.
    bySkill.push_back(row);
    mapClasses[dwClass][static_cast<WORD>(dwLevel)].push_back(row);
    row->m_dwClass = dwClass;
    row->m_dwLevel = dwLevel;
    row->m_dwSkillID = dwSkillID;

    const int nAuto = _wtoi(c(4).c_str());
    if (nAuto != 0 && nAuto != 1) {
      VLMCOMMON_TABLE_ERROR(SKILLLEARN_INIT, L"函数[%s]\n文件[%s %d行]\n 学习技能表 技能%u 是否自动学习只能为1或者0\n",
                            VLMCOMMON_TABLE_BLOCK(SKILLLEARN_INIT), dwSkillID);
      return false;
    }
    row->m_bAuto = nAuto != 0;
    row->m_dwMoney = static_cast<DWORD>(_wtoi64(c(5).c_str()));
    row->m_dwExp = static_cast<DWORD>(_wtoi64(c(6).c_str()));
    if (row->m_bAuto) {
      if (row->m_dwMoney != 0 || row->m_dwExp != 0) {
        VLMCOMMON_TABLE_ERROR(SKILLLEARN_INIT,
                              L"函数[%s]\n文件[%s %d行]\n 学习技能表 技能%u 自动学习不能消耗经验或者钱\n",
                              VLMCOMMON_TABLE_BLOCK(SKILLLEARN_INIT), dwSkillID);
        return false;
      }
      if (CVLMCommon_Skill::Level(dwSkillID) != 1) {
        VLMCOMMON_TABLE_ERROR(SKILLLEARN_INIT, L"函数[%s]\n文件[%s %d行]\n 学习技能表 技能%u 自动学习只能是1级\n",
                              VLMCOMMON_TABLE_BLOCK(SKILLLEARN_INIT), dwSkillID);
        return false;
      }
    }
  }
  return true;
}
