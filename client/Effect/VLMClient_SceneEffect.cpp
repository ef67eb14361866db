/*
 * Runs the scene effects frame by frame: each Process advances its own clock, decides whether the
 * effect is over, then places, tints and draws its models. The point and bound effects end by play
 * count or, for the bound one, by the loss of its actor. The server-ordered effect draws nothing
 * itself and only holds on to a skill play. The projectile re-aims at its target each frame until
 * Land marks it arrived, then stays just for its remaining particles. Init has to come before the
 * first Process, since it supplies the models and ids that Process works with.
 */
#include "VLMClient_SceneEffect.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "VLMClient_Animal.h"
#include "VLMClient_Global.h"
#include "VLMClient_Skill_Play.h"
#include "VLMCommon_Walker.h"

namespace {

// Every frame of the current animation.
constexpr int kAllFrames = INT_MAX;

// Height is left out, so the spread of the projectile's side parts depends on ground distance
// alone: from (0, 0, 0) to (3, 9, 4) gives 5.
float HorizontalDistance(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  const float dx = b.x - a.x, dz = b.z - a.z;
  return std::sqrt(dx * dx + dz * dz);
}

bool Finite(const D3DXVECTOR3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// ---- base ----

int CVLMClient_Base_SceneEffect::IsLightOn() { return g_Global.m_Compositor.m_Enabled[0] != 0 ? 1 : 0; }

float CVLMClient_Base_SceneEffect::EffectScale() { return g_Global.m_fEffectScale; }

// Alpha stays at 1 here and only the colour is dimmed; the projectile's own tint scales alpha as
// well when the light effect is off.
void CVLMClient_Base_SceneEffect::TintModel(CVLMClient_Core_3DObj* pModel) {
  const float a = IsLightOn() != 0 ? 0.5f : EffectScale();
  pModel->SetColor(1.0f, a, a, a);
}

// MessageBoxW returns only after the user has closed the box, so the Init that reports the error
// waits here before it returns 0.
void CVLMClient_Base_SceneEffect::ShowModelError(const wchar_t* pszPath) {
  MessageBoxW(g_Global.m_hWnd, pszPath, pszPath, MB_OK);
}

// ---- point effect ----

int CVLMClient_Normal_SceneEffect::Init(const wchar_t* pszPath, const D3DXVECTOR3& vPos, float fDir, int nCount) {
  const wchar_t* path = pszPath != nullptr ? pszPath : L"";
  m_vPos = vPos;
  m_fDir = fDir;
  m_nCount = nCount;
  g_Global.m_Effect3DObjMgr.Load(path, 1);
  if (m_Model.Create(path, path, 1) == 0) {
    ShowModelError(path);
    return 0;
  }
  m_Model.SetPos(m_vPos.x, m_vPos.y, m_vPos.z);
  m_Model.SetDir(m_fDir);
  return 1;
}

// The length is asked for again each frame while it is still 0, and the effect cannot run out
// before it is known. With a length of 2.0 and a count of 3, it ends in the first frame whose time
// is above 6.0; a count of 0 never ends it.
int CVLMClient_Normal_SceneEffect::Process(double dt) {
  if (m_dDuration == 0.0) m_dDuration = m_Model.GetAnimLength();
  m_dTime += dt;
  if (m_dDuration != 0.0 && m_nCount != 0 && m_dDuration * m_nCount < m_dTime) return 0;
  TintModel(&m_Model);
  m_Model.Process(m_dTime, kAllFrames, kAllFrames);
  m_Model.Draw();
  return 1;
}

// ---- bound effect ----

int CVLMClient_BindObj_SceneEffect::Init(const wchar_t* pszPath, DWORD dwTypeID, DWORD dwID, int nCount) {
  const wchar_t* path = pszPath != nullptr ? pszPath : L"";
  m_nActorType = dwTypeID;
  m_nActorID = dwID;
  m_nCount = nCount;
  g_Global.m_Effect3DObjMgr.Load(path, 1);
  if (m_Model.Create(path, path, 1) == 0) {
    ShowModelError(path);
    return 0;
  }
  return 1;
}

int CVLMClient_BindObj_SceneEffect::Process(double dt) {
  if (m_dDuration == 0.0) m_dDuration = m_Model.GetAnimLength();
  m_dTime += dt;
  if (m_dDuration != 0.0 && m_nCount != 0 && m_dDuration * m_nCount < m_dTime) return 0;
  // The actor is looked up by its ids in each frame and no pointer is kept, so an actor that has
  // gone ends the effect instead of being read after it was freed.
  CVLMClient_Core_Animal* actor = g_Global.FindAnimal(m_nActorType, m_nActorID);
  if (actor == nullptr) return 0;
  TintModel(&m_Model);
  const D3DXVECTOR3& at = actor->GetPos();
  m_Model.SetPos(at.x, at.y, at.z);
  m_Model.SetDir(actor->GetDir());
  m_Model.Process(m_dTime, kAllFrames, kAllFrames);
  m_Model.Draw();
  return 1;
}

// ---- server-ordered play ----

CVLMClient_G2C_SceneEffect::~CVLMClient_G2C_SceneEffect() {
  // The registry may have freed the play (it ran out, or the map changed) and made another
  // where it lay: only the play this effect started is stopped.
  if (m_pPlay != nullptr && g_Global.IsSkillPlay(m_pPlay) && m_pPlay->m_dwSerial == m_dwPlaySerial) {
    g_Global.StopSkillPlay(m_pPlay);
  }
}

int CVLMClient_G2C_SceneEffect::Init(const CVLMClient_Skill_PlayParam& param) {
  m_Param = param;
  m_pPlay = g_Global.NewSkillPlay(param);
  // The serial is kept beside the pointer because an address can be used again; the destructor
  // compares both before it stops anything.
  m_dwPlaySerial = m_pPlay != nullptr ? m_pPlay->m_dwSerial : 0;
  return 1;
}

// Since this never returns 0, the manager's Draw never ends the effect; it goes through its key or
// when the manager is cleared.
int CVLMClient_G2C_SceneEffect::Process(double dt) {
  m_dTime += dt;
  return 1;
}

// ---- projectile ----

CVLMClient_Aoshu_SceneEffect::CVLMClient_Aoshu_SceneEffect()
    : m_fRampLen(1.5f), m_fMinSpread(0.05f), m_fWideSpread(1.5f), m_fNarrowLen(6.0f) {}

int CVLMClient_Aoshu_SceneEffect::Init(const CVLMClient_Aoshu_Desc& desc) {
  // The direction has to be stored before the other Init runs, because that one reads m_vLaunchDir
  // when the target cannot be found.
  m_vLaunchDir = desc.vDir;
  return Init(desc.strPath.c_str(), desc.vStart, desc.dwTargetTypeID, desc.dwTargetID, desc.fSpeed, desc.fOffsetY,
              desc.strEndEffect.c_str());
}

int CVLMClient_Aoshu_SceneEffect::Init(const wchar_t* pszPath, const D3DXVECTOR3& vStart, DWORD dwTargetType,
                                       DWORD dwTargetID, float fSpeed, float fOffsetY, const wchar_t* pszEndEffect) {
  const wchar_t* path = pszPath != nullptr ? pszPath : L"";
  m_vPos = Finite(vStart) ? vStart : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  m_nTargetType = dwTargetType;
  m_nTargetID = dwTargetID;
  m_fOffsetY = std::isfinite(fOffsetY) ? fOffsetY : 0.0f;
  CVLMClient_Core_Animal* target = g_Global.FindAnimal(m_nTargetType, m_nTargetID);
  if (target != nullptr) {
    // This is the target's plain position, enough for measuring the distance below; the first
    // Process replaces it with the aim point from TargetPoint if that can be had.
    m_vDest = target->GetPos();
  } else {
    // No target to fly to: one unit along the launch direction (heading 0 when it has none).
    D3DXVECTOR3 dir = m_vLaunchDir;
    if (!Finite(dir) || D3DXVec3Length(&dir) == 0.0f) dir = D3DXVECTOR3(0.0f, 0.0f, -1.0f);
    D3DXVec3Normalize(&dir, &dir);
    m_vDest = m_vPos + dir;
  }
  // A speed that is not a positive number would never arrive: such a flight lands at once.
  m_Trace.Init(&m_vPos, std::isfinite(fSpeed) && fSpeed > 0.0f ? fSpeed : 0.0f);
  m_fTravelled = 0.0f;
  const float d = HorizontalDistance(m_vPos, m_vDest);
  // A launch at least m_fRampLen (1.5) away on the ground opens to 1.5; a closer one gets only
  // 0.05, as there is no room to swing out and back.
  m_fMaxSpread = m_fSpread = d >= m_fRampLen ? m_fWideSpread : m_fMinSpread;
  m_Model.Create(path, path, 1);
  m_ModelLeft.Create(path, path, 1);
  m_ModelRight.Create(path, path, 1);
  g_Global.m_Effect3DObjMgr.Load(path, 1);
  m_strEndEffect = pszEndEffect != nullptr ? pszEndEffect : L"";
  if (!m_strEndEffect.empty()) g_Global.m_Effect3DObjMgr.Load(m_strEndEffect, 1);
  return 1;
}

// On false the caller must not use pOut, which may hold a point that is not finite. Process then
// keeps the old m_vDest, so a projectile whose target vanishes flies on to the last good aim
// point.
bool CVLMClient_Aoshu_SceneEffect::TargetPoint(D3DXVECTOR3* pOut) {
  CVLMClient_Core_Animal* target = g_Global.FindAnimal(m_nTargetType, m_nTargetID);
  if (target == nullptr) return false;
  const D3DXVECTOR3& at = target->GetPos();
  CVLMClient_Map& map = g_Global.GetState() == F_CHALLENGE ? g_Global.m_Map2 : g_Global.m_Map;
  // Without a loaded scene the target's own height stands for the ground.
  float y = map.m_vecHeightMap.empty() ? at.y : map.SceneY(at.x, at.z);
  CVLMClient_Animal* animal = dynamic_cast<CVLMClient_Animal*>(target);
  // The offset is a fraction of the height: 0.5 on a target 2.0 high aims 1.0 above the ground.
  // Targets of other classes are aimed at on ground level.
  if (animal != nullptr) y += m_fOffsetY * animal->GetHeight();
  *pOut = D3DXVECTOR3(at.x, y, at.z);
  return Finite(*pOut);
}

void CVLMClient_Aoshu_SceneEffect::Land() {
  m_bArrived = 1;
  m_Model.m_RC.StopPPtclCreate();
  m_ModelLeft.m_RC.StopPPtclCreate();
  m_ModelRight.m_RC.StopPPtclCreate();
  if (!m_strEndEffect.empty()) g_Global.m_SceneMgr.AddNormalEffect(m_strEndEffect, &m_vDest, 0.0f);
}

// Gives the side distance in three phases, opening first, so a flight shorter than 1.5 never
// reaches the closing one. With a maximum of 1.5, 0.75 travelled gives 0.75; 4.5 travelled leaves
// r = 3 and gives 1.4 * 3 / 6 + 0.1 = 0.8; from 7.5 on it stays at 0.1. Closing does not store its
// result, otherwise the shrinking would compound from frame to frame.
float CVLMClient_Aoshu_SceneEffect::NextSpread() {
  const float L = HorizontalDistance(m_vPos, m_vDest);
  if (m_fTravelled < m_fRampLen) {
    // Opening.
    m_fSpread = m_fMaxSpread * m_fTravelled / m_fRampLen;
    return m_fSpread;
  }
  // Closing onto the target.
  if (L < m_fRampLen) return m_fSpread * L / m_fRampLen;
  // Narrowing over m_fNarrowLen of flight to twice the narrow spread.
  const float r = std::max(0.0f, m_fNarrowLen - (m_fTravelled - m_fRampLen));
  m_fSpread = (m_fMaxSpread - 2.0f * m_fMinSpread) * r / m_fNarrowLen + 2.0f * m_fMinSpread;
  return m_fSpread;
}

int CVLMClient_Aoshu_SceneEffect::Process(double dt) {
  if (m_bArrived == 0) {
    D3DXVECTOR3 aim;
    if (TargetPoint(&aim)) m_vDest = aim;
    // Pitched toward the destination (level when it is reached or no length is left).
    const D3DXVECTOR3 v = m_vDest - m_vPos;
    const float length = D3DXVec3Length(&v);
    float pitch = 0.0f;
    // The sine of the pitch is height over length: 4 up over a length of 5 gives asin(0.8), about
    // 0.93 radians. The clamp keeps rounding from pushing the ratio past 1, where asin gives NaN.
    if (length > 0.0f && std::isfinite(length)) pitch = std::asin(std::max(-1.0f, std::min(1.0f, v.y / length)));
    m_Model.SetRotX(pitch);
    m_fTravelled += static_cast<float>(m_Trace.m_fSpeed * dt);
    // A speed of 0 skips the trace and lands in the first frame. Otherwise a non-zero result means
    // still flying, and the position is taken over from the trace.
    if (m_Trace.m_fSpeed > 0.0f && m_Trace.Process(dt, &m_vDest) != 0) {
      m_vPos = m_Trace.m_vPos;
      // A purely vertical step has no heading, so the last one is kept.
      if (m_Trace.m_vStep.x != 0.0f || m_Trace.m_vStep.z != 0.0f) m_fDir = CVLMCommon_Walker::Radian(&m_Trace.m_vStep);
    } else {
      Land();
    }
  }
  // Tested in the landing frame too, so a main model without live particles ends the effect at
  // once.
  if (m_bArrived != 0 && m_Model.m_RC.IsPPtclPlay() == 0) return 0;

  if (IsLightOn() != 0) {
    for (CVLMClient_Core_3DObj* model : {&m_Model, &m_ModelLeft, &m_ModelRight}) model->SetColor(1.0f, 0.5f, 0.5f, 0.5f);
  } else {
    const float c = EffectScale();
    for (CVLMClient_Core_3DObj* model : {&m_Model, &m_ModelLeft, &m_ModelRight}) model->SetColor(c, c, c, c);
  }
  m_Model.SetDir(m_fDir);
  m_Model.SetPos(m_vPos.x, m_vPos.y, m_vPos.z);
  m_Model.Process(m_dTime, kAllFrames, kAllFrames);

  // At right angles to the flight, level.
  D3DXMATRIX turn;
  // A quarter turn from the heading: at heading 0 the flight runs along -z and side is (-1, 0, 0),
  // which puts the left part at x - s and the right one at x + s.
  D3DXMatrixRotationY(&turn, m_fDir + 1.5707964f);
  const D3DXVECTOR3 ahead(0.0f, 0.0f, -1.0f);
  D3DXVECTOR3 side;
  D3DXVec3TransformNormal(&side, &ahead, &turn);
  const float s = NextSpread();
  const D3DXVECTOR3 left = m_vPos + side * s, right = m_vPos - side * s;
  m_ModelLeft.SetDir(m_fDir);
  m_ModelLeft.SetPos(left.x, left.y, left.z);
  m_ModelLeft.Process(m_dTime, kAllFrames, kAllFrames);
  m_ModelRight.SetDir(m_fDir);
  m_ModelRight.SetPos(right.x, right.y, right.z);
  m_ModelRight.Process(m_dTime, kAllFrames, kAllFrames);

  // After landing the meshes are no longer drawn, only the particles that are still alive.
  for (CVLMClient_Core_3DObj* model : {&m_Model, &m_ModelLeft, &m_ModelRight}) {
    if (m_bArrived != 0) {
      model->DrawParticles();
    } else {
      model->Draw();
    }
  }
  // The clock moves on after drawing, so the first frame shows the animation at time 0.
  m_dTime += dt;
  return 1;
}
