#pragma once
// A navigation cell of the mesh builder: a triangle of the walkable area with its links
// across its three sides and the state of the builder's own path search. Side k runs from
// corner k to corner (k + 1) mod 3. A link >= 0 names the neighbouring cell, -1 - p the
// polygon p whose edge the side lies on (-1 for the border, polygon 0), and -1 also stands
// for a side that matched nothing. Only corners and links reach the file.
//
// These cells belong to the builder; the game reads what it writes into its own cells
// (CVLMCommon_FindingCell), whose search state starts differently.
#include <d3dx9math.h>

#include <cstdint>

#include "VLMCommon_Line2D.h"
#include "VLMCommon_Triangle.h"

class CVLMCommon_Cell : public CVLMCommon_Triangle {
public:
  // How a path meets a cell (ClassifyPathToCell).
  enum PathResult { NO_RELATIONSHIP = 0, ENDING_CELL = 1, EXITING_CELL = 2 };
  // A side index 0 ... 2.
  typedef int CELL_SIDE;

  CVLMCommon_Cell();
  CVLMCommon_Cell(const CVLMCommon_Cell&) = default;
  CVLMCommon_Cell& operator=(const CVLMCommon_Cell&) = default;
  virtual ~CVLMCommon_Cell() = default;

  // The corners, then Init.
  void SetCell(const D3DXVECTOR2* a, const D3DXVECTOR2* b, const D3DXVECTOR2* c);
  // Sides and centre, wall midpoints and the distances between them.
  void Init();
  void SetLinks(const int* pLinks);
  // When {a, b} are exactly the corners of one side (either order), that side links to
  // pAsker and the result is true.
  bool RequestLink(const D3DXVECTOR2* a, const D3DXVECTOR2* b, const CVLMCommon_Cell* pAsker);
  // Links the first unlinked side that pOther shares.
  void CheckAndLink(CVLMCommon_Cell* pOther);
  // The first side Equal to *pLine, or -1.
  int GetLinkIndex(const CVLMCommon_Line2D* pLine);
  // The first corner within 1 of p in both coordinates, or -1.
  int GetNearPonitIndex(const D3DXVECTOR2* p) const;
  // The first side whose midpoint equals p exactly, or -1.
  int IsMidPoint(const D3DXVECTOR2* p);

  // Search state back to that of an unreached cell.
  void ZeroData();
  // The waypoint corner: the first corner exactly equal to p, or -1.
  void SetWayPoint(const D3DXVECTOR2* p);
  // The first side whose link is nLink becomes the arrival wall and is returned; -1 (the
  // wall unchanged) when none is.
  int SetAndGetArrivalWall(int nLink);
  void ComputeHeuristic(const D3DXVECTOR2* p);
  void ComputeHeuristicByMid(const D3DXVECTOR2* a, const D3DXVECTOR2* b);
  float PathfindingCost() const { return m_fG + m_fH; }
  // The side through which path leaves the cell, skipping the one it came in by (link
  // nFromLink, or side nSide): its link, with nSide and *pOut (the crossing) set; -1 when
  // none.
  int GetOutIndex(CVLMCommon_Line2D& path, int nFromLink, int& nSide, D3DXVECTOR2* pOut);
  // The exit side for a path entering through side nEntry, or through a corner (-1).
  int GetOutIndex(CVLMCommon_Line2D* pPath, int nEntry);
  // Whether path leaves the cell through a side (link and side set), ends in it, or
  // neither.
  PathResult ClassifyPathToCell(CVLMCommon_Line2D& path, int* pLink, CELL_SIDE& side, D3DXVECTOR2* pOut);

  int32_t m_nIndex = 0;
  int32_t m_nLinks[3] = {-1, -1, -1};
  int32_t m_nSearchStamp = -1;
  int32_t m_nWayPointCorner = -1;
  float m_fF = 0.0f;
  float m_fH = 0.0f;
  float m_fG = 0.0f;
  bool m_bOpen = false;
  CVLMCommon_Cell* m_pParent = nullptr;
  int32_t m_nArrivalWall = 0;
  D3DXVECTOR2 m_vWallMidpoints[3];
  float m_fMidDistances[3] = {0, 0, 0};
};
