// The projectile track.
#include "VLMClient_Skill_AoshudanTrack.h"

#include "VLMClient_Core_Animal.h"
#include "VLMClient_Global.h"
#include "VLMClient_Skill_EffectTrack.h"

D3DXVECTOR3 CVLMClient_Skill_AoshudanTrack::GetStartPos(CVLMClient_Core_Animal* pActor) {
  if (m_Info.m_nPlug != 0 && m_Info.m_nPlug != 1) return D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  // Reads the bone setting from m_Desc, so Init has to store the description before it calls this.
  return CVLMClient_Skill_EffectTrack::BindPos(pActor, m_Info, static_cast<int>(m_Desc.bMountBones), m_pOwner, nullptr,
                                               nullptr);
}

void CVLMClient_Skill_AoshudanTrack::Init(const CVLMClient_Skill_PlayParam& param, int nNodeType,
                                          const CVLMClient_Skill_TrackInfo& info) {
  CVLMClient_Skill_BaseTrack::Init(param, nNodeType, info);
  m_Desc = param;
  m_nTargetType = static_cast<int>(param.dwTargetTypeID);
  m_nTargetID = static_cast<int>(param.dwTargetID);
  // Without its caster the projectile leaves from the request's point; without a target
  // it flies on along the caster's heading.
  m_vStart = param.vTargetPos;
  // This heading is used only when the caster cannot be found.
  D3DXVECTOR3 dir(0.0f, 0.0f, -1.0f);
  if (CVLMClient_Core_Animal* pCaster = g_Global.FindAnimal(param.dwCasterTypeID, param.dwCasterID)) {
    m_vStart = GetStartPos(pCaster);
    dir = HeadingDir(pCaster->GetDir());
  }
  // Exactly one parameter names the end effect; with none or several the path stays empty.
  const std::wstring strEnd = m_Info.m_vecParams.size() == 1 ? m_Info.m_vecParams[0] : std::wstring();
  AddProjectile(m_Info.m_wstrPath, m_vStart, dir, static_cast<DWORD>(m_nTargetType), static_cast<DWORD>(m_nTargetID),
                param.fFlySpeed, m_Info.m_fOffsetY, strEnd);
}

// The time is compared before it grows. With a delay of 0.25 and steps of 0.1, three calls return
// RUNNING and the fourth finishes; a delay of 0 finishes on the first call.
int CVLMClient_Skill_AoshudanTrack::Process(double dt) {
  if (m_Info.m_dDelay > m_dTime) {
    m_dTime += dt;
    return RUNNING;
  }
  return FINISHED;
}
