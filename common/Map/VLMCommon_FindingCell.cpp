// Point tests and search helpers of one navigation triangle.
#include "VLMCommon_FindingCell.h"

// Holds the geometry tests of one triangle and the small steps that prepare it for a path search.
// Links are matched by side midpoint, and the arrival wall is then found from those links, so
// linking has to come first.
void CVLMCommon_FindingCell::ClearData() {
  m_fF = m_fG = m_fH = 0.0f;
  m_nArrivalWall = 0;
  m_nSearchStamp = 0;
  m_bOpen = false;
  m_pParent = nullptr;
}

int CVLMCommon_FindingCell::LineClassifyPoint(const D3DXVECTOR2* a, const D3DXVECTOR2* b, const D3DXVECTOR2* p) const {
  const float c = (p->x - a->x) * (b->y - a->y) - (b->x - a->x) * (p->y - a->y);
  if (c > 0.000001f) return 1;
  if (c < -0.000001f) return 2;
  return 0;
}

bool CVLMCommon_FindingCell::IsPointIn(const D3DXVECTOR2* p) const {
  for (int k = 0; k < 3; ++k) {
    // Inside means side 2 or on the line for all three sides, which needs corners wound like
    // (0,0), (1,0), (0,1); the opposite winding would reject interior points.
    if (LineClassifyPoint(&m_vCorner[k], &m_vCorner[(k + 1) % 3], p) == 1) return false;
  }
  return true;
}

void CVLMCommon_FindingCell::GetLine(int nSide, D3DXVECTOR2* a, D3DXVECTOR2* b) const {
  // The second remainder brings negative sides into range: -1 gives 2.
  const int k = ((nSide % 3) + 3) % 3;
  *a = m_vCorner[k];
  *b = m_vCorner[(k + 1) % 3];
}

void CVLMCommon_FindingCell::GetCenterPos(D3DXVECTOR2* pOut) const {
  *pOut = (m_vCorner[0] + m_vCorner[1] + m_vCorner[2]) / 3.0f;
}

void CVLMCommon_FindingCell::SetWaypoint(const D3DXVECTOR2* p) {
  m_nWaypointCorner = -1;
  for (int k = 0; k < 3; ++k) {
    if (m_vCorner[k] == *p) {
      m_nWaypointCorner = k;
      return;
    }
  }
}

void CVLMCommon_FindingCell::SetArrivalWall(int nParentIndex) {
  for (int k = 0; k < 3; ++k) {
    if (m_nLink[k] == nParentIndex) m_nArrivalWall = k;
  }
}

bool CVLMCommon_FindingCell::SetLink(const D3DXVECTOR2* pMidpoint, int nNeighbour) {
  for (int k = 0; k < 3; ++k) {
    // The sum does not depend on corner order, so two triangles sharing a side get the same
    // midpoint.
    if ((m_vCorner[k] + m_vCorner[(k + 1) % 3]) / 2.0f == *pMidpoint) {
      m_nLink[k] = nNeighbour;
      return true;
    }
  }
  return false;
}
