#pragma once
// One row of the skill-learning table "/common/SkillLearn.txt" (6 cells): a skill that a
// player class is offered at a character level, its costs and whether it is learned
// automatically.
#include <windows.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

class CVLMCommon_Table_SkillLearn {
public:
  // Player class: the sub-sort of a player's type id, 0 to 3.
  enum PLAYER_SUBSORT : uint32_t { PLAYER_SUBSORT_MAX = 3 };

  static constexpr DWORD msc_dwColumns = 6;

  typedef std::vector<CVLMCommon_Table_SkillLearn*> ROWS;
  typedef std::unordered_map<WORD, ROWS> LEVELS;                 // level -> rows
  typedef std::unordered_map<uint32_t, LEVELS> CLASSES;          // class -> levels
  typedef std::unordered_map<DWORD, ROWS> SKILLS;                // skill id -> rows (owning)

  CVLMCommon_Table_SkillLearn() : m_dwClass(0), m_dwLevel(0), m_dwSkillID(0), m_bAuto(false), m_dwMoney(0), m_dwExp(0) {}
  virtual ~CVLMCommon_Table_SkillLearn() {}

  // Reads the file into both indexes; the skill table must be loaded. Every fault is
  // reported with the table error report and returns false at once; rows stored before
  // it stay (owned through mapSkills by its holder).
  static bool Init(const wchar_t* pszPath, CLASSES& mapClasses, SKILLS& mapSkills);

  DWORD m_dwClass;    // 1, 0 to 3
  DWORD m_dwLevel;    // 2, character level at which the skill is offered
  DWORD m_dwSkillID;  // 3, a row of the skill table
  bool m_bAuto;       // 4, learned automatically (then free and a level-1 skill)
  DWORD m_dwMoney;    // 5
  DWORD m_dwExp;      // 6
};
