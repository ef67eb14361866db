// The track base's shared readings.
#include "VLMClient_Skill_BaseTrack.h"

#include <cmath>
#include <cwchar>

#include "VLMClient_Animal.h"
#include "VLMClient_Global.h"
#include "VLMClient_SceneEffect.h"
#include "VLMCommon_Table_Skill.h"

// Turns skill rows, parameter text, actors and points into the numbers and scene effects that
// tracks work with. The parameter readers look at m_Info, so they give 0 until Init has copied a
// description with parameters; the other functions use their arguments and g_Global. A null row,
// an absent parameter or a missing actor reads as 0 instead of failing.
float CVLMClient_Skill_BaseTrack::SkillSpeed(const CVLMCommon_Table_Skill* pRow) {
  return pRow != nullptr ? pRow->m_fValue28 : 0.0f;
}

double CVLMClient_Skill_BaseTrack::SkillDuration(const CVLMCommon_Table_Skill* pRow) {
  return pRow != nullptr ? pRow->m_dValue25 : 0.0;
}

float CVLMClient_Skill_BaseTrack::SkillRadius(const CVLMCommon_Table_Skill* pRow) {
  return pRow != nullptr ? pRow->m_fValue23 : 0.0f;
}

double CVLMClient_Skill_BaseTrack::ParamReal(size_t i) const {
  if (i >= m_Info.m_vecParams.size()) return 0.0;
  // wcstod reads the leading number and ignores the rest, so "1.5s" gives 1.5 and text without a
  // number gives 0.
  const double v = std::wcstod(m_Info.m_vecParams[i].c_str(), nullptr);
  return std::isfinite(v) ? v : 0.0;  // no NaN or infinity reaches a track
}

int CVLMClient_Skill_BaseTrack::ParamInt(size_t i) const {
  if (i >= m_Info.m_vecParams.size()) return 0;
  const long v = std::wcstol(m_Info.m_vecParams[i].c_str(), nullptr, 10);
  // wcstol already stops at the limits of long; these two tests also bring a long wider than int
  // into range before the cast.
  if (v > 0x7fffffffL) return 0x7fffffff;
  if (v < -0x7fffffffL - 1) return -0x7fffffff - 1;
  return static_cast<int>(v);
}

float CVLMClient_Skill_BaseTrack::GroundY(float x, float z) {
  // The challenge scene has no map of its own here: its ground is the world map's.
  if (!std::isfinite(x) || !std::isfinite(z)) return 0.0f;
  return g_Global.m_Map.SceneY(x, z);
}

float CVLMClient_Skill_BaseTrack::ActorHeight(CVLMClient_Core_Animal* pActor) {
  CVLMClient_Animal* pAnimal = pActor != nullptr ? pActor->AsAnimal() : nullptr;
  return pAnimal != nullptr ? pAnimal->GetHeight() : 0.0f;
}

void CVLMClient_Skill_BaseTrack::EffectTint(int bLight, float* pA, float* pR, float* pG, float* pB) {
  // A nonzero bLight fixes the colour at 0.5 whatever the effect scale is; alpha is 1 in both
  // cases.
  const float s = bLight != 0 ? 0.5f : g_Global.m_fEffectScale;
  *pA = 1.0f;
  *pR = *pG = *pB = s;
}

D3DXVECTOR3 CVLMClient_Skill_BaseTrack::HeadingDir(float fRadian) {
  // Heading 0 gives (0, 0, -1) and a quarter turn gives (-1, 0, 0).
  return D3DXVECTOR3(-std::sin(fRadian), 0.0f, -std::cos(fRadian));
}

float CVLMClient_Skill_BaseTrack::Pitch(const D3DXVECTOR3& vFrom, const D3DXVECTOR3& vTo) {
  const D3DXVECTOR3 d = vTo - vFrom;
  const float length = D3DXVec3Length(&d);
  // Written as a negated test so that a NaN length, which fails every comparison, also returns 0.
  if (!(length > 0.0f) || !std::isfinite(length)) return 0.0f;
  const float s = d.y / length;
  // Rounding can push the ratio just past 1, where asin gives NaN, hence the clamp. A rise of 3
  // over a length of 5 gives asin(0.6), about 0.64 radians.
  return std::asin(s > 1.0f ? 1.0f : (s < -1.0f ? -1.0f : s));
}

void CVLMClient_Skill_BaseTrack::AddPointEffect(const std::wstring& strPath, const D3DXVECTOR3& vPos, float fDir,
                                                double dHeadStart) {
  if (CVLMClient_Normal_SceneEffect* pEffect = g_Global.m_SceneMgr.AddNormalEffect(strPath, &vPos, fDir))
    pEffect->m_dTime = dHeadStart;
}

void CVLMClient_Skill_BaseTrack::AddProjectile(const std::wstring& strPath, const D3DXVECTOR3& vStart,
                                               const D3DXVECTOR3& vDir, DWORD dwTargetType, DWORD dwTargetID,
                                               float fSpeed, float fOffsetY, const std::wstring& strEnd) {
  CVLMClient_Aoshu_Desc desc;
  desc.strPath = strPath;
  desc.vStart = vStart;
  desc.vDir = vDir;
  desc.dwTargetTypeID = dwTargetType;
  desc.dwTargetID = dwTargetID;
  desc.fSpeed = fSpeed;
  desc.fOffsetY = fOffsetY;
  desc.strEndEffect = strEnd;
  g_Global.m_SceneMgr.AddAoshuEffect(desc);
}
