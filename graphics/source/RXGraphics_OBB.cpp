// Face planes, the plane test and the exact frustum test of boxes.
#include "RXGraphics_OBB.h"

#include <cfloat>

#include "RXGraphics.h"

namespace {

// Corner triples of the face planes, in plane order.
const int kPlaneCorners[6][3] = {{2, 3, 6}, {0, 4, 5}, {6, 7, 4}, {2, 0, 3}, {2, 6, 4}, {3, 1, 7}};

// The 12 triangles of a solid as the exact frustum test walks them.
const int kCrossTriangles[12][3] = {{2, 3, 7}, {2, 7, 6}, {0, 4, 5}, {0, 5, 1}, {2, 6, 4}, {2, 4, 0},
                                    {3, 1, 5}, {3, 5, 7}, {6, 7, 5}, {6, 5, 4}, {2, 0, 1}, {2, 1, 3}};

// Side edges of the frustum, near face to far face.
const int kFrustumEdges[4][2] = {{6, 4}, {7, 5}, {2, 0}, {3, 1}};
// The three edges at corner 6 and the three at corner 1 of a box.
const int kBoxEdges[6][2] = {{6, 4}, {6, 7}, {6, 2}, {3, 1}, {5, 1}, {0, 1}};

// Whether a plane of pPlanes has every one of the corners on or outside it.
bool Separates(const D3DXPLANE* pPlanes, const D3DXVECTOR3* pCorners) {
  for (int p = 0; p < 6; ++p) {
    int inside = 0;
    for (int c = 0; c < 8; ++c) {
      if (D3DXPlaneDotCoord(&pPlanes[p], &pCorners[c]) < 0) ++inside;
    }
    if (inside == 0) return true;
  }
  return false;
}

// Whether one of the edges (from, to) of pFrom meets a triangle of pSolid within its length.
bool EdgesCross(const D3DXVECTOR3* pFrom, const int (*pEdges)[2], int nEdges, const D3DXVECTOR3* pSolid) {
  for (int e = 0; e < nEdges; ++e) {
    const D3DXVECTOR3& from = pFrom[pEdges[e][0]];
    const D3DXVECTOR3 delta = pFrom[pEdges[e][1]] - from;
    const float length = D3DXVec3Length(&delta);
    D3DXVECTOR3 direction;
    D3DXVec3Normalize(&direction, &delta);
    for (const int* tri : kCrossTriangles) {
      float distance = FLT_MAX;
      if (D3DXIntersectTri(&pSolid[tri[0]], &pSolid[tri[1]], &pSolid[tri[2]], &from, &direction, nullptr, nullptr,
                           &distance) &&
          distance <= length) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

const WORD CRXGraphics_OBB::m_wIndices[24] = {0, 1, 1, 3, 3, 2, 2, 0, 4, 5, 5, 7,
                                              7, 6, 6, 4, 0, 4, 1, 5, 3, 7, 2, 6};

const D3DXVECTOR3 CRXGraphics_Frustum::m_ProjVecs[8] = {
    D3DXVECTOR3(-1, -1, 1), D3DXVECTOR3(1, -1, 1), D3DXVECTOR3(-1, -1, 0), D3DXVECTOR3(1, -1, 0),
    D3DXVECTOR3(-1, 1, 1),  D3DXVECTOR3(1, 1, 1),  D3DXVECTOR3(-1, 1, 0),  D3DXVECTOR3(1, 1, 0)};

void CRXGraphics_OBB::BuildIntersect() {
  for (int p = 0; p < 6; ++p) {
    D3DXPlaneFromPoints(&m_Planes[p], &m_Corners[kPlaneCorners[p][0]], &m_Corners[kPlaneCorners[p][1]],
                        &m_Corners[kPlaneCorners[p][2]]);
  }
}

int CRXGraphics_OBB::Intersect(CRXGraphics_OBB* pOther) {
  if (!pOther) return 0;
  if (Separates(pOther->m_Planes, m_Corners)) return 0;
  if (Separates(m_Planes, pOther->m_Corners)) return 0;
  return 1;
}

void CRXGraphics_Frustum::Set(D3DXMATRIX* pView, D3DXMATRIX* pProjection) {
  if (!pView || !pProjection) return;
  const D3DXMATRIX viewProj = *pView * *pProjection;
  D3DXMATRIX inverse;
  if (!D3DXMatrixInverse(&inverse, nullptr, &viewProj)) return;
  for (int c = 0; c < 8; ++c) D3DXVec3TransformCoord(&m_Corners[c], &m_ProjVecs[c], &inverse);
  BuildIntersect();
}

int CRXGraphics_Frustum::IntersectEx(CRXGraphics_OBB* pBox) {
  if (!pBox) return 0;
  if (EdgesCross(m_Corners, kFrustumEdges, 4, pBox->m_Corners)) return 1;
  if (EdgesCross(pBox->m_Corners, kBoxEdges, 6, m_Corners)) return 1;
  return 0;
}

void CRXGraphics_OBB::Draw() {
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  IDirect3DDevice9* device = graphics != nullptr ? graphics->m_pDevice : nullptr;
  if (device == nullptr) {
    return;
  }
  device->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFFFF0000);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
  device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  device->SetFVF(D3DFVF_XYZ);
  device->DrawIndexedPrimitiveUP(D3DPT_LINELIST, 0, 8, 12, m_wIndices, D3DFMT_INDEX16, m_Corners,
                                 sizeof(D3DXVECTOR3));
}
