// Boxes from AABBs and the ray tests.
#include "RXGraphics_Algorithm.h"

#include <cfloat>
#include <cmath>

#include "RXGraphics_AABB.h"
#include "RXGraphics_OBB.h"
#include "RXGraphics_Ray.h"

namespace {

// The box's triangles in the order the ray test walks them.
const int kRayTriangles[12][3] = {{4, 6, 7}, {4, 7, 5}, {0, 1, 2}, {1, 3, 2}, {0, 2, 6}, {0, 6, 4},
                                  {3, 1, 5}, {3, 5, 7}, {2, 3, 7}, {2, 7, 6}, {0, 4, 5}, {0, 5, 1}};

// The tolerance is measured in lengths of the ray's direction vector, like the distances it
// compares, so it equals world units only when the direction has unit length, as
// CRXGraphics_Camera::Ray produces.
const float kSameHit = 0.0001f;

}  // namespace

void CRXGraphics_Algorithm::AABB2OBB(CRXGraphics_AABB* pAABB, D3DXMATRIX* pMatrix, CRXGraphics_OBB* pOut) {
  if (!pAABB || !pOut) return;
  const D3DXVECTOR3& lo = pAABB->m_vMin;
  const D3DXVECTOR3& hi = pAABB->m_vMax;
  for (int c = 0; c < 8; ++c) {
    // Each bit of the corner number picks one side: bit 0 is x, bit 1 is z and bit 2 is y. Corner
    // 5 (binary 101) is therefore (hi.x, hi.y, lo.z). kRayTriangles relies on this numbering: its
    // first two triangles, on corners 4 to 7, form the hi.y face.
    pOut->m_Corners[c] = D3DXVECTOR3((c & 1) ? hi.x : lo.x, (c & 4) ? hi.y : lo.y, (c & 2) ? hi.z : lo.z);
  }
  if (pMatrix) {
    D3DXVec3TransformCoordArray(pOut->m_Corners, sizeof(D3DXVECTOR3), pOut->m_Corners, sizeof(D3DXVECTOR3), pMatrix, 8);
  }
}

int CRXGraphics_Algorithm::RayIntersectAABB(CRXGraphics_Ray* pRay, CRXGraphics_AABB* pAABB) {
  if (!pRay || !pAABB) return 0;
  return D3DXBoxBoundProbe(&pAABB->m_vMin, &pAABB->m_vMax, &pRay->m_vOrigin, &pRay->m_vDirection) ? 1 : 0;
}

int CRXGraphics_Algorithm::RayIntersectOBB(CRXGraphics_Ray* pRay, CRXGraphics_OBB* pOBB, float* pDistance) {
  // Starting at FLT_MAX lets the first hit pass the comparison, and it is also the distance
  // reported when the ray or the box is null.
  float best = FLT_MAX;
  int result = 0;
  if (pRay && pOBB) {
    const D3DXVECTOR3* c = pOBB->m_Corners;
    for (const int* tri : kRayTriangles) {
      float d = 0.0f;
      if (!D3DXIntersectTri(&c[tri[0]], &c[tri[1]], &c[tri[2]], &pRay->m_vOrigin, &pRay->m_vDirection, nullptr,
                            nullptr, &d)) {
        continue;
      }
      if (d < best || std::fabs(d - best) <= kSameHit) {
        best = d;
        result = 1;
      }
    }
  }
  if (pDistance) *pDistance = best;
  return result;
}
