#pragma once
// Oriented boxes and the view frustum, as eight corners and six face planes.
//
// Corner numbering (from an AABB: bit 0 of the number selects max x, bit 1 max z, bit 2
// max y): 0 (min, min, min), 1 (max, min, min), 2 (min, min, max), 3 (max, min, max),
// 4 (min, max, min), 5 (max, max, min), 6 (min, max, max), 7 (max, max, max). The frustum
// uses the same numbering with its near face in place of max z and its far face in place
// of min z.
// Face planes, from corners (2, 3, 6), (0, 4, 5), (6, 7, 4), (2, 0, 3), (2, 6, 4), (3, 1, 7):
// z max, z min, y max, y min, x min, x max. For boxes made by a matrix that keeps
// orientation, and for frustums of right-handed cameras, every plane faces outward
// (a x + b y + c z + d > 0 outside).
// Constructors leave corners and planes uninitialised; copies copy all of them.
#include <windows.h>

#include <d3dx9math.h>

class CRXGraphics_OBB {
public:
  CRXGraphics_OBB() {}
  virtual ~CRXGraphics_OBB() {}

  // Recomputes the six face planes from the corners.
  virtual void BuildIntersect();
  // 1 unless a face plane of either box has every corner of the other box on or outside
  // it. Conservative: boxes apart only along a direction that is no face normal count as
  // intersecting.
  virtual int Intersect(CRXGraphics_OBB* pOther);
  // Debug drawing through the device wrapper: the 12 edges as opaque red lines with the
  // transforms in force; the texture-stage and FVF settings it makes are not restored.
  void Draw();

  D3DXVECTOR3 m_Corners[8];
  D3DXPLANE m_Planes[6];

  // The 12 edges as pairs of corner indices (a line list for debug drawing).
  static const WORD m_wIndices[24];
};

class CRXGraphics_Frustum : public CRXGraphics_OBB {
public:
  // Corners := the clip-space box m_ProjVecs taken back through (view x projection)^-1;
  // then the planes. A singular view x projection leaves the frustum as it was.
  void Set(D3DXMATRIX* pView, D3DXMATRIX* pProjection);
  // 1 when a side edge of the frustum crosses a face of the box or an edge of the box at
  // its corners 6 and 1 crosses a face of the frustum; else 0. A box wholly inside the
  // frustum (or the frustum wholly inside the box) crosses nothing and gives 0.
  int IntersectEx(CRXGraphics_OBB* pBox);

  // The clip-space box: x and y from -1 to 1, z 1 (far) for corners 0, 1, 4, 5 and 0 (near)
  // for corners 2, 3, 6, 7.
  static const D3DXVECTOR3 m_ProjVecs[8];
};
