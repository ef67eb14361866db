// The special-effect track.
#include "VLMClient_Skill_SpecialEffectTrack.h"

#include <climits>
#include <cmath>

#include "VLMClient_Core_Animal.h"
#include "VLMClient_Global.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_SkillMgr.h"

void CVLMClient_Skill_SpecialEffectTrack::Init(const CVLMClient_Skill_PlayParam& param, int nNodeType,
                                               const CVLMClient_Skill_TrackInfo& info) {
  CVLMClient_Skill_BaseTrack::Init(param, nNodeType, info);
  m_vStart = m_vEnd = param.vTargetPos;
  m_vEnd.y += m_Info.m_fOffsetY;
  if (CVLMClient_Core_Animal* pCaster = g_Global.FindAnimal(param.dwCasterTypeID, param.dwCasterID))
    m_vStart = pCaster->GetPos();
  if (m_Info.m_vecParams.size() == 2) {
    m_fArcHeight = static_cast<float>(ParamReal(0));
    m_vStart.y += static_cast<float>(ParamReal(1));
  }
  m_vCur = m_vEnd;
  if (const CVLMCommon_Table_Skill* pRow = CVLMCommon::m_TableSkillMgr.Query(param.dwID)) {
    const D3DXVECTOR3 d = m_vEnd - m_vStart;
    const double speed = SkillSpeed(pRow);
    const double duration = static_cast<double>(D3DXVec3Length(&d)) / speed;
    // A speed of 0 (or one that is not a number) makes no flight: the model stands at its
    // end point, as without a skill row.
    m_fDuration = speed > 0.0 && std::isfinite(duration) ? duration : 0.0;
  }
  m_Object.Create(m_Info.m_wstrPath.c_str(), m_Info.m_wstrPath.c_str(), 1);
  g_Global.m_Effect3DObjMgr.Load(m_Info.m_wstrPath, 1);
}

int CVLMClient_Skill_SpecialEffectTrack::Process(double dt) {
  // Without a flight time (0) the model stands at its end point from the first step.
  if (!(m_fDuration > 0.0) || m_fDuration < m_dTime) {
    m_vCur = m_vEnd;
  } else {
    const double t = m_dTime / m_fDuration;
    m_vCur = m_vStart + (m_vEnd - m_vStart) * static_cast<float>(t);
    m_vCur.y += static_cast<float>((0.25 - (t - 0.5) * (t - 0.5)) * m_fArcHeight);
  }
  m_dTime += dt;
  return RUNNING;
}

void CVLMClient_Skill_SpecialEffectTrack::Draw() {
  float a, r, g, b;
  EffectTint(g_Global.m_Config.GetFlag(CVLMClient_Config::FLAG_LIGHT), &a, &r, &g, &b);
  m_Object.SetColor(a, r, g, b);
  // Placed before the step that builds its matrix, so that the first frame is not drawn at
  // the origin.
  m_Object.SetPos(m_vCur.x, m_vCur.y, m_vCur.z);
  m_Object.Process(m_dTime, INT_MAX, INT_MAX);
  m_Object.Draw();
}
