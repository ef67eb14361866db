// The hero's side of the automatic features: walking to a point with automatic mounting,
// the walk's resumption after mounting, and the stop of every automatic feature.
#include <cmath>

#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_GUI_SceneEffect.h"

namespace {
constexpr float kMountDistance = 15.0f;
constexpr DWORD kGuildBattleBuff = 24928001;
}  // namespace

int CVLMClient_Hero::MoveTo(const D3DXVECTOR3& vPos, int bAutoMount, int bKeepCollect) {
  if (CanMove() == 0) return 0;
  m_AutoFight.Stop();
  if (bKeepCollect == 0) m_AutoCollection.Stop();
  StopAction();
  m_vRemembered = vPos;
  const D3DXVECTOR3& home = GetPos();
  const float dx = vPos.x - home.x;
  const float dz = vPos.z - home.z;
  const float fDistance = std::sqrt(dx * dx + dz * dz);
  // Far away the hero mounts first; SetMount walks on when the mount has come.
  if (bAutoMount != 0 && fDistance > kMountDistance && m_bMounted == 0 && HasMountItem() &&
      H_Attack(msc_dwMountSkill, nullptr, nullptr, 0, 1) != 0 && g_Global.m_Buffer.FindBuff(this, kGuildBattleBuff) == nullptr)
    return 0;
  D3DXVECTOR3 dest = vPos;
  if (Go(&dest) == 0) return 0;
  if (CVLMClient_GUI_SceneEffect* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pSceneEffect) pWnd->StartWalkEffect();
  g_Global.m_SpecialTask.FinishStepOnEvent(1);
  return 1;
}

void CVLMClient_Hero::StopAuto() {
  m_AutoWalk.Stop();
  m_AutoFight.Stop();
  m_AutoCollection.Stop();
}

void CVLMClient_Hero::SetMount(DWORD dwItemTypeID) {
  if (dwItemTypeID == 0) m_StatusBits.Clear(8);
  CVLMClient_Player::SetMount(dwItemTypeID);
  if (m_vRemembered.x != 0.0f && m_vRemembered.z != 0.0f && dwItemTypeID != 0) {
    const int bKeep = m_AutoCollection.m_dwState != CVLMClient_AutoCollection::STATE_OFF ? 1 : 0;
    const D3DXVECTOR3 dest = m_vRemembered;
    MoveTo(dest, 0, bKeep);
    m_AutoWalk.m_byState = CVLMClient_AutoWalk::STATE_WALKING;
  }
}

