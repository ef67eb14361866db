#pragma once
// Geometry tests between boxes, frustums and rays. Only static operations.
#include <d3dx9math.h>

class CRXGraphics_AABB;
class CRXGraphics_OBB;
class CRXGraphics_Ray;

class CRXGraphics_Algorithm {
public:
  CRXGraphics_Algorithm& operator=(const CRXGraphics_Algorithm&) { return *this; }

  // The eight corners of the box (numbering in RXGraphics_OBB.h), transformed by pMatrix
  // when it is not null. The planes of pOut are not touched.
  static void AABB2OBB(CRXGraphics_AABB* pAABB, D3DXMATRIX* pMatrix, CRXGraphics_OBB* pOut);
  // Whether the ray (forward only) meets the box; a ray starting inside meets it.
  static int RayIntersectAABB(CRXGraphics_Ray* pRay, CRXGraphics_AABB* pAABB);
  // 1 when the ray meets one of the box's 12 triangles. *pDistance gets the nearest hit in
  // units of the ray's direction, or FLT_MAX when there is none.
  static int RayIntersectOBB(CRXGraphics_Ray* pRay, CRXGraphics_OBB* pOBB, float* pDistance);
};
