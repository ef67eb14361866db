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

  // Input calls (stand-in)
  // What the world click asks of the hero until the skill use, the player rules and the
  // bag come with their features: each request is recorded and changes nothing else.
  struct CAttackCall {
    DWORD dwSkillID;
    DWORD dwTargetTypeID;  // 0 without a target
    DWORD dwTargetID;
    int bPos;              // whether a point came
    D3DXVECTOR3 vPos;
    int nFlag;
    int bShowText;
  };
  int H_Attack(DWORD dwSkillID, CVLMCommon_Animal* pTarget, const D3DXVECTOR3* pPos, int nFlag, int bShowText) {
    CAttackCall call{dwSkillID, 0, 0, pPos != nullptr ? 1 : 0, D3DXVECTOR3(0.0f, 0.0f, 0.0f), nFlag, bShowText};
    if (pTarget != nullptr) {
      call.dwTargetTypeID = pTarget->GetTypeID();
      call.dwTargetID = pTarget->m_dwID;
    }
    if (pPos != nullptr) call.vPos = *pPos;
    m_AttackCalls.push_back(call);
    return 1;
  }
  DWORD GetDefaultAttackSkill() { return m_dwDefaultAttackSkill; }
  static DWORD GetCollectSkillID() { return 1101010104; }
  // A player is attackable only when listed in m_AttackablePlayers.
  int CanAttackPlayer(DWORD dwID, int bShowText) {
    (void)bShowText;
    for (DWORD id : m_AttackablePlayers)
      if (id == dwID) return 1;
    return 0;
  }
  // Ends what the hero does now (a follow); counted.
  virtual void StopAction() {
    CancelFollow();
    ++m_nStopActions;
  }
  // Ends the automatic walking, fighting and collecting; counted.
  void StopAuto() {
    m_AutoFight.Stop();
    ++m_nStopAutos;
  }
  int IsBagFull() { return m_bBagFull; }
  // The item on the ground the hero walks to and picks up on arrival (0: none).
  DWORD m_dwPickItemID = 0;
  DWORD m_dwDefaultAttackSkill = 0;
  std::vector<DWORD> m_AttackablePlayers;
  int m_bBagFull = 0;
  std::vector<CAttackCall> m_AttackCalls;
  int m_nStopActions = 0;
  int m_nStopAutos = 0;
};
