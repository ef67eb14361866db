// The area-effect track.
#include "VLMClient_Skill_AreaEffectTrack.h"

#include <climits>
#include <cmath>

#include "RXKernel.h"
#include "VLMClient_Global.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_SkillMgr.h"

CVLMClient_Skill_AreaEffectTrack::~CVLMClient_Skill_AreaEffectTrack() {
  m_Object.Release();
  m_Ring.Release();
}

void CVLMClient_Skill_AreaEffectTrack::Init(const CVLMClient_Skill_PlayParam& param, int nNodeType,
                                            const CVLMClient_Skill_TrackInfo& info) {
  CVLMClient_Skill_BaseTrack::Init(param, nNodeType, info);
  m_vCenter = param.vTargetPos;
  // Without a skill row the radius keeps its earlier value.
  if (const CVLMCommon_Table_Skill* pRow = CVLMCommon::m_TableSkillMgr.Query(param.dwID)) m_fRadius = SkillRadius(pRow);
  const std::wstring& path = m_Info.m_wstrPath;
  g_Global.m_Effect3DObjMgr.Load(path, 1);
  m_Object.Create(path.c_str(), path.c_str(), 1);
  // The ring exists only with exactly one parameter; Draw tests the same condition before touching
  // it.
  if (m_Info.m_vecParams.size() == 1) {
    const std::wstring& ring = m_Info.m_vecParams[0];
    g_Global.m_Effect3DObjMgr.Load(ring, 1);
    m_Ring.Create(ring.c_str(), ring.c_str(), 1);
  }
}

// Derives the longest and shortest wait between two spawns from the effect's length and the
// squared radius. Length 6 and radius 5 give 6 / 10 = 0.6 and 6 / 15 = 0.4. The negated comparison
// also rejects a NaN radius, and a length that is not positive returns false.
bool CVLMClient_Skill_AreaEffectTrack::Intervals(double dLength, float fRadius, double* pLong, double* pShort) {
  const double r2 = static_cast<double>(fRadius) * fRadius;
  if (!(fRadius > 0.0f) || !std::isfinite(r2) || !std::isfinite(dLength)) return false;
  *pLong = dLength / (2.0 * r2 / 5.0);
  *pShort = dLength / (3.0 * r2 / 5.0);
  return *pShort > 0.0;
}

void CVLMClient_Skill_AreaEffectTrack::Spawn(double dHeadStart) {
  // Restarts the wait, which is why Process computes the number of missed spawns before its loop.
  m_fSpawnTimer = 0.0;
  const float angle = static_cast<float>(CRXKernel::m_Random.Die(0, 359)) * 0.017453292f;
  // A radius within the margin spawns at the centre.
  const double reach = static_cast<double>(m_fRadius) - msc_fRimMargin;
  const float distance = reach > 0.0 ? static_cast<float>(CRXKernel::m_Random.Die(0.0, reach)) : 0.0f;
  // The angle is in whole degrees turned to radians, with 0 pointing along +z. The height is then
  // replaced by the ground's, raised by 0.1.
  D3DXVECTOR3 p = m_vCenter + D3DXVECTOR3(std::sin(angle), 0.0f, std::cos(angle)) * distance;
  p.y = GroundY(p.x, p.z) + 0.1f;
  AddPointEffect(m_Info.m_wstrPath, p, 0.0f, dHeadStart);
}

int CVLMClient_Skill_AreaEffectTrack::Process(double dt) {
  const double length = m_Object.GetAnimLength();
  double a = 0.0, b = 0.0;
  // While the length is still 0 no interval can be computed, so the object is only advanced, away
  // from the area.
  if (length == 0.0) {
    m_Object.SetPos(-100.0f, 100.0f, -100.0f);
    m_Object.Process(dt, INT_MAX, INT_MAX);
  } else if (Intervals(length, m_fRadius, &a, &b)) {
    if (b <= m_fSpawnTimer && m_fSpawnTimer <= a) {
      Spawn(0.0);
    } else {
      // Below the short interval this gives 0 and nothing spawns. Past the long one it catches up:
      // a timer of 1.5 over 0.6 gives two spawns, the first without a head start. The cap is
      // applied before the cast, so a huge quotient cannot overflow the int.
      const double missed = std::floor(m_fSpawnTimer / a);
      const int n = missed < msc_nMaxSpawns ? static_cast<int>(missed) : msc_nMaxSpawns;
      for (int i = 0; i < n; ++i) Spawn(CRXKernel::m_Random.Die(b, a) * i);
    }
    m_fSpawnTimer += dt;
  }
  m_dTime += dt;
  return RUNNING;
}

void CVLMClient_Skill_AreaEffectTrack::Draw() {
  if (m_Object.GetAnimLength() == 0.0) m_Object.Draw();
  if (m_Info.m_vecParams.size() != 1) return;
  float a, r, g, b;
  // Asked anew on each draw, so a changed light setting shows at once.
  EffectTint(g_Global.m_Config.GetFlag(CVLMClient_Config::FLAG_LIGHT), &a, &r, &g, &b);
  m_Ring.SetColor(a, r, g, b);
  m_Ring.SetPos(m_vCenter.x, m_vCenter.y, m_vCenter.z);
  m_Ring.Process(m_dTime, INT_MAX, INT_MAX);
  m_Ring.Draw();
}
