/*
 * Turns skill ids into columns of the attached skill window and passes window calls on to it. An
 * id is looked up in the skill table for its 1-based key, and 1 is taken off just before the
 * window is called; a key of 0 or no window makes the call do nothing. Reading a column goes the
 * other way, from the key to the hero's learned skill or else the class's learning table.
 */
#include "VLMClient_GUI_SkillHelper.h"

#include "VLMClient_GUI_Skill.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMCommon.h"
#include "VLMCommon_Animal.h"
#include "VLMCommon_Table_FactionSkill.h"
#include "VLMCommon_Table_Skill.h"
#include "VLMCommon_Table_SkillLearnMgr.h"
#include "VLMCommon_Table_SkillMgr.h"

DWORD CVLMClient_GUI_SkillHelper::ColumnKey(const CVLMCommon_Table_Skill* pRow) {
  // The bound also keeps key - 1 within 0-15 for the BYTE casts below.
  if (pRow == nullptr || pRow->m_dwValue45 > msc_dwColumns) return 0;
  return pRow->m_dwValue45;
}

DWORD CVLMClient_GUI_SkillHelper::ColumnKeyOf(DWORD dwSkillID) {
  return dwSkillID != 0 ? ColumnKey(CVLMCommon::m_TableSkillMgr.Query(dwSkillID)) : 0;
}

void CVLMClient_GUI_SkillHelper::Toggle() {
  if (m_pSkill != nullptr) m_pSkill->Toggle();
}

CRXGUI_ImageList* CVLMClient_GUI_SkillHelper::GetSkillIcon(BYTE byColumn) {
  return m_pSkill != nullptr ? m_pSkill->GetSkillIcon(byColumn) : nullptr;
}

DWORD CVLMClient_GUI_SkillHelper::GetColumnSkillId(DWORD dwKey) const {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (dwKey == 0 || dwKey > msc_dwColumns || hero == nullptr) return 0;
  const DWORD dwLearned = hero->m_YuanShen.GetColumnSkill(dwKey);
  return dwLearned != 0 ? dwLearned : FindLevel1Skill(hero->GetTypeID(), dwKey);
}

DWORD CVLMClient_GUI_SkillHelper::FindLevel1Skill(DWORD dwTypeID, DWORD dwKey) {
  if (dwKey == 0 || dwKey > msc_dwColumns) return 0;
  const auto eClass = static_cast<CVLMCommon_Table_SkillLearn::PLAYER_SUBSORT>(CVLMCommon_Animal::SubSort(dwTypeID));
  const CVLMCommon_Table_SkillLearn::LEVELS* levels = CVLMCommon::m_TableSkillLearnMgr.Query(eClass);
  if (levels == nullptr) return 0;
  for (const auto& level : *levels) {
    for (const CVLMCommon_Table_SkillLearn* learn : level.second) {
      if (learn == nullptr) continue;
      const CVLMCommon_Table_Skill* row = CVLMCommon::m_TableSkillMgr.Query(learn->m_dwSkillID);
      // The level tested is the skill row's own; the first match ends the search, so later rows
      // with the same key are not looked at.
      if (row != nullptr && row->m_dwLevel == 1 && ColumnKey(row) == dwKey) return learn->m_dwSkillID;
    }
  }
  return 0;
}

void CVLMClient_GUI_SkillHelper::SetColumnSkill(DWORD dwSkillID, int bLearned) {
  const DWORD dwKey = ColumnKeyOf(dwSkillID);
  if (m_pSkill != nullptr && dwKey != 0) m_pSkill->ShowColumnSkill(dwSkillID, static_cast<BYTE>(dwKey - 1), bLearned);
}

void CVLMClient_GUI_SkillHelper::StartCooldown(DWORD dwSkillID) {
  const CVLMCommon_Table_Skill* row = dwSkillID != 0 ? CVLMCommon::m_TableSkillMgr.Query(dwSkillID) : nullptr;
  const DWORD dwKey = ColumnKey(row);
  // A nonzero key implies a row, because ColumnKey gives 0 for null, so row can be read here.
  if (m_pSkill != nullptr && dwKey != 0) m_pSkill->SetCooldown(dwSkillID, static_cast<BYTE>(dwKey - 1), row->m_dCD);
}

void CVLMClient_GUI_SkillHelper::ClearColumnOfSkill(DWORD dwSkillID) {
  const DWORD dwKey = ColumnKeyOf(dwSkillID);
  if (m_pSkill != nullptr && dwKey != 0) m_pSkill->ClearColumn(static_cast<BYTE>(dwKey - 1));
}

void CVLMClient_GUI_SkillHelper::Rebuild(DWORD dwTypeID) {
  if (m_pSkill == nullptr) return;
  // Cleared first because a key without a level-1 skill is skipped below and would otherwise keep
  // what the previous class showed.
  m_pSkill->ClearAll();
  for (DWORD k = 1; k <= msc_dwColumns; ++k) {
    const DWORD dwSkill = FindLevel1Skill(dwTypeID, k);
    if (dwSkill != 0) m_pSkill->ShowColumnSkill(dwSkill, static_cast<BYTE>(k - 1), 0);
  }
  for (BYTE i = 0; i < CVLMCommon_Table_FactionSkill::msc_dwSkills; ++i) m_pSkill->RefreshFactionSkill(i);
}
