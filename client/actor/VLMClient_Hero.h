#pragma once
#include <d3dx9math.h>

#include <string>
#include <vector>

#include "VLMClient_Core_Hero.h"

// The hero's automatic fighting.
class CVLMClient_AutoFight {
public:
  void Start() { m_bRunning = 1; }
  void Stop() { m_bRunning = 0; }
  int m_bRunning = 0;
};

// The local player. Stand-in on top of the real core layer: walking (Go), jumping (Jump)
// and death (IsDead) are the core layer's; the members below are what the GUI calls.
class CVLMClient_Hero : public CVLMClient_Core_Hero {
public:
  ~CVLMClient_Hero() override {}
  // The automatic fight and collection.
  CVLMClient_AutoFight m_AutoFight;
  // The alternative drawing the debug keys switch to.
  int m_bAltDraw = 0;
  // Creatures picked by Tab lately (object ids).
  std::vector<DWORD> m_TabTargets;
  // The sound the hero plays now.
  std::wstring m_strSound;

  // Player rules and helpers
  // 1 when the hero may attack that player; refusals show their text only with bShow.
  int CanAttackPlayer(DWORD dwPlayerID, int bShow);
  // 1 when the hero may be teleported now (refusals in the floating tips).
  int CanTeleport();
  // Sends the PK-mode request (386); 1 when sent.
  int RequestFightAttackState(BYTE byMode);
  // Forgets the remembered destination.
  void ClearDestination() { m_vDestination.x = m_vDestination.z = 0.0f; }
  // The number an award or title condition of that type compares.
  DWORD GetConditionValue(DWORD dwType);
  // The equipment score of one soul; the fight power (0 offline).
  DWORD GetEquipGrade(BYTE bySoul);
  DWORD CalcFightPower();
  // The meridian grade of the shared calculation.
  DWORD GetMeridianGrade() { return JingMai_0_Grade(); }
  // Amounts with thousands separators and the currency's unit; the rich-text forms.
  static std::wstring FormatMoney(BYTE byCurrency, DWORD dwAmount);
  static std::wstring FormatMoneyXML(BYTE byCurrency, DWORD dwAmount, const std::wstring& strColor,
                                     const std::wstring& strStroke);
  static std::wstring FormatItemMoneyXML(DWORD dwItemTypeID, DWORD dwAmount);
  // The money-tree uses left today of kind 0, 1 or both (2).
  BYTE GetMoneyTreeTimesLeft(BYTE byKind);
  bool IsMarkedAwardOpen();
  // Re-evaluates the timed-reward state of kind 0 or 1 (while 1, 3 or 4) against the current
  // server's fight-power threshold; returns kind 0's state.
  DWORD UpdateQiLingState(BYTE byKind);
  BYTE IsSoulLookShown() const { return m_bySoulLookShown; }
  void SetSoulLookShown(BYTE by);
  // Equipment slot 13 of the active soul holds an item.
  bool HasMountItem();
  // The level of the first soul of the hero's role record; 0 without one.
  WORD GetFirstSoulLevel();
  // 1 when a living hero may learn the skill-learn row: the row's class and a lower level, or
  // the same level with no more experience than the hero has; 0 for no row.
  int MeetsSkillLearnRow(const class CVLMCommon_Table_SkillLearn* pRow);
  // The mount record while mounted.
  void DrawMount() {
    if (m_bMounted != 0) m_Zuoqi.Draw();
  }

  D3DXVECTOR3 m_vDestination{0.0f, 0.0f, 0.0f};  // 0: none
  DWORD m_bFightAttackStatePending = 0;
  BYTE m_byMoneyTreeUses[2] = {0, 0};
  DWORD m_dwQiLingState[2] = {4, 4};  // 1 reachable, 2 expired, 3 below the threshold, 4 not evaluated
  DWORD m_dwAwardFlag[2] = {0, 0};    // A and B
  BYTE m_bySoulLookShown = 1;
};
