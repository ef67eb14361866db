// The point chaser.
#include "VLMCommon_Trace.h"

// Moves a position toward a target by at most speed times elapsed seconds per call, starting where
// Init placed it.
void CVLMCommon_Trace::Init(const D3DXVECTOR3* pPos, float fSpeed) {
  m_vPos = *pPos;
  m_fSpeed = fSpeed;
}

int CVLMCommon_Trace::Process(double dSeconds, const D3DXVECTOR3* pTarget) {
  m_vStep = *pTarget - m_vPos;
  const float distance = D3DXVec3Length(&m_vStep);
  D3DXVec3Normalize(&m_vStep, &m_vStep);
  const float s = static_cast<float>(m_fSpeed * dSeconds);
  // At speed 10, 0.5 seconds cover 5, so a distance of 4 lands exactly instead of overshooting.
  if (distance <= s) {
    m_vPos = *pTarget;
    return 0;
  }
  m_vStep *= s;
  m_vPos += m_vStep;
  return 1;
}
