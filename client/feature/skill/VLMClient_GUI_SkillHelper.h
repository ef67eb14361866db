#pragma once
// The holder of the skill window in the in-game chain: its only field is the window. Other
// code names the window's columns by the 1-based column key k = c + 1 of the skill table
// (0: the skill has no column); the window's own operations take the column c (0-15).
#include <windows.h>

class CRXGUI_ImageList;
class CVLMClient_GUI_Skill;
class CVLMCommon_Table_Skill;

class CVLMClient_GUI_SkillHelper {
public:
  static constexpr DWORD msc_dwColumns = 16;

  // The skill row's column key in the skill window (column 45 of the skill table; 0 none,
  // a value above 16 counts as none).
  static DWORD ColumnKey(const CVLMCommon_Table_Skill* pRow);
  // The column key of a skill id (0 for an unknown skill or one without a column).
  static DWORD ColumnKeyOf(DWORD dwSkillID);

  // Shows the window when hidden, hides it when shown.
  void Toggle();
  // Icon 100 + c of the window (drag and drop onto the shortcut bar); null without a window.
  CRXGUI_ImageList* GetSkillIcon(BYTE byColumn);
  // The skill of column key k the active soul has learned (the highest level when several),
  // else the class's level-1 skill of that key; 0 for k 0 or above 16 and without a hero.
  DWORD GetColumnSkillId(DWORD dwKey) const;
  // The level-1 skill of the class of the type id whose row has the column key, 0 when none.
  static DWORD FindLevel1Skill(DWORD dwTypeID, DWORD dwKey);
  // A skill with a column fills its column (learned or greyed).
  void SetColumnSkill(DWORD dwSkillID, int bLearned);
  // A skill with a column starts its column's cooldown from the hero's remaining time.
  void StartCooldown(DWORD dwSkillID);
  void ClearColumnOfSkill(DWORD dwSkillID);
  // Empties the window, shows every column's level-1 skill of the class as not learned and
  // refreshes the five guild-skill rows.
  void Rebuild(DWORD dwTypeID);

  CVLMClient_GUI_Skill* m_pSkill = nullptr;
};
