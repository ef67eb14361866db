#pragma once
// One triangle of a map's walkable ground, with its neighbours across its three sides.
// Side k runs from corner k to corner (k + 1) mod 3. Points are on the ground plane: .x is
// the world x, .y the world z. A plain value, copied bytewise.
#include <d3dx9math.h>

#include <cstdint>

// The ground-plane point of the navigation code.
using CVLMCommon_Point2 = D3DXVECTOR2;

class CVLMCommon_FindingCell {
public:
  // Search state back to that of a root: costs 0, arrival wall 0, stamp 0, not open, no
  // parent.
  void ClearData();
  // Which side of the line a -> b the point p lies on: 1 when
  // (p.x - a.x)(b.y - a.y) - (b.x - a.x)(p.y - a.y) > 0.000001, 2 when below -0.000001,
  // else 0 (on the line).
  int LineClassifyPoint(const D3DXVECTOR2* a, const D3DXVECTOR2* b, const D3DXVECTOR2* p) const;
  // False when p lies on side 1 of any of the three sides; points on a side count as
  // inside.
  bool IsPointIn(const D3DXVECTOR2* p) const;
  // a = corner nSide, b = corner (nSide + 1) mod 3.
  void GetLine(int nSide, D3DXVECTOR2* a, D3DXVECTOR2* b) const;
  // The mean of the three corners.
  void GetCenterPos(D3DXVECTOR2* pOut) const;
  // The waypoint corner := the first corner exactly equal to p, or -1.
  void SetWaypoint(const D3DXVECTOR2* p);
  // The arrival wall := the last side whose link is nParentIndex; unchanged when none is.
  void SetArrivalWall(int nParentIndex);
  // Links the first side whose midpoint equals pMidpoint exactly to nNeighbour; false when
  // no side matches.
  bool SetLink(const D3DXVECTOR2* pMidpoint, int nNeighbour);

  int32_t m_nIndex = 0;                // position in the cell array
  D3DXVECTOR2 m_vCorner[3] = {D3DXVECTOR2(0, 0), D3DXVECTOR2(0, 0), D3DXVECTOR2(0, 0)};
  int32_t m_nLink[3] = {-1, -1, -1};   // neighbour across side k; negative: a wall
  // Search state of the path search; never stored in a file.
  int32_t m_nSearchStamp = 0;
  bool m_bOpen = false;
  int32_t m_nWaypointCorner = -1;  // corner the path passes on entering; -1 the centre
  float m_fF = 0.0f;
  float m_fG = 0.0f;
  float m_fH = 0.0f;
  int32_t m_nArrivalWall = -1;  // side shared with the parent
  CVLMCommon_FindingCell* m_pParent = nullptr;
};
