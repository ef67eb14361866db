#pragma once
#include "VLMClient_GUI_StandIn.h"

// The holder of the skill window: its only field is the window.
class CVLMClient_GUI_SkillHelper {
public:
  void Toggle() {
    if (m_pSkill != nullptr) m_pSkill->Toggle();
  }
  void StartCooldown(DWORD dwSkillID) {
    if (m_pSkill != nullptr) m_pSkill->Note("StartCooldown " + std::to_string(dwSkillID));
  }
  CVLMClient_GUI_Skill* m_pSkill = nullptr;
  // The hero's skill of a skill-window column (0 for none or a column past the window).
  DWORD GetColumnSkillId(int nColumn) const {
    return nColumn >= 0 && nColumn < msc_nColumns ? m_dwColumnSkill[nColumn] : 0;
  }
  static constexpr int msc_nColumns = 8;
  DWORD m_dwColumnSkill[msc_nColumns] = {};
  // Drag and pick: the skill window's icon of a column (control 100 + column).
  CRXGUI_ImageList* GetSkillIcon(BYTE byColumn) { return StandInIcon(m_pSkill, 100L + byColumn); }
};
