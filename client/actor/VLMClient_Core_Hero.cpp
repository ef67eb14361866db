#include "VLMClient_Core_Hero.h"

// ---- skeleton: replaced by the hero's core layer ----
CVLMClient_Core_Hero::CVLMClient_Core_Hero()
    : m_bMayAttack(0), m_bAttackPending(0), m_dwPathSeed(0), m_byAttackSeq(0), m_dwHeroField{0, 0, 0},
      m_dAttackTimer(0.0), m_dAttackTime(0.0), m_fMoveSpeed(0.0f) {}
CVLMClient_Core_Hero::~CVLMClient_Core_Hero() {}
double CVLMClient_Core_Hero::QuerySkill(uint32_t) { return -1.0; }
int CVLMClient_Core_Hero::Go(D3DXVECTOR3*) { return 0; }
void CVLMClient_Core_Hero::Follow(uint32_t dwTargetTypeID, uint32_t dwTargetID, uint32_t dwSkillID) {
  CVLMClient_Player::Follow(dwTargetTypeID, dwTargetID, dwSkillID);
}
int CVLMClient_Core_Hero::Create(DWORD dwTypeID, DWORD dwID) {
  const int n = CVLMClient_Player::Create(dwTypeID, dwID);
  m_bAttackPending = 0;
  return n;
}
int CVLMClient_Core_Hero::Process(double dt, float* pDistance) { return CVLMClient_Player::Process(dt, pDistance); }
void CVLMClient_Core_Hero::CancelFollow() {
  CVLMCommon_Animal::CancelFollow();
  m_bMayAttack = 1;
}
bool CVLMClient_Core_Hero::SetSkillCD(DWORD, double, int) { return false; }
double CVLMClient_Core_Hero::GetItemCD(DWORD) { return 0.0; }
void CVLMClient_Core_Hero::ProcessItemCD(double) {}
