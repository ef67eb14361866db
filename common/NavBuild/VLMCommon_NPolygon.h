#pragma once
// The outline type of the navigation-mesh builder: the walkable border of a map and every
// obstacle inside it are closed polygons. Edge k of a polygon of n points runs from point k
// to point (k + 1) mod n. The builder keeps them in its clockwise order (EndPush), unites
// overlapping obstacles (Union) and, once the mesh is built, records for every edge the
// navigation cell that borders it (links).
#include <d3dx9math.h>

#include <cstdint>
#include <list>
#include <vector>

#include "VLMCommon_Line2D.h"

// A point of a detour around a polygon (GetPathInfo): a corner (corner 1) or the exit
// point (corner 0), with the caller's tag.
struct TWayPoint {
  TWayPoint() : point(0, 0) {}
  TWayPoint(const D3DXVECTOR2& p, int nTag, int nCorner) : point(p), tag(nTag), corner(nCorner) {}
  D3DXVECTOR2 point;
  int32_t tag = 0;
  int32_t corner = 0;
};

class CVLMCommon_NPolygon {
public:
  // Working record of Union: one per outline point or crossing of the two outlines.
  struct Node {
    Node(const D3DXVECTOR2& p, bool bCrossing, bool bFromThis) : point(p), isCrossing(bCrossing), fromThis(bFromThis) {}
    D3DXVECTOR2 point;
    bool isCrossing = false;
    bool visited = false;   // already emitted by LinkToPolygon
    bool entering = false;  // at this crossing the other outline passes into this polygon
    bool fromThis = false;  // in the list of the polygon Union was called on
    Node* twin = nullptr;   // the same crossing in the other list
    Node* next = nullptr;   // the next node along the outline; null at the last
  };

  CVLMCommon_NPolygon();
  // The points copied from *pPoints (nCount is not used); no links.
  CVLMCommon_NPolygon(int nCount, const std::vector<D3DXVECTOR2>* pPoints);

  // Appends p with the link -1. The cached bounding box is dropped.
  void Push(const D3DXVECTOR2* p);
  // Into the builder's clockwise order, then CalcData.
  void EndPush();
  // One link per point (new entries 0) and the Manhattan perimeter.
  void CalcData();
  // Empties points and links and drops the cached bounding box; the perimeter stays.
  void Clear();
  bool IsEmpty() const { return m_vecPoints.empty(); }
  // The first point exactly equal to p, or -1.
  int GetPointIndex(const D3DXVECTOR2* p) const;
  // The first node whose point equals p exactly, or -1.
  static int GetNodeIndex(const std::vector<Node*>* pNodes, const D3DXVECTOR2* p);
  // The bounding box of the points, cached until the points change; always true.
  bool GetRectangle(CRectangle* pOut);
  static float Multiply(const D3DXVECTOR2* a, const D3DXVECTOR2* b, const D3DXVECTOR2* c);
  // The turn at the lowest point; false for an empty polygon.
  bool IsCWSort() const;
  // Reverses the points when they are not in the builder's order (links are not reordered).
  void CWSort();
  // The signed angle from (x1, y1) to (x2, y2), in [-pi, pi].
  static double Angle2D(double x1, double y1, double x2, double y2);
  // Winding test; either orientation.
  bool IsInPolygon(const D3DXVECTOR2* p) const;
  // True when no two edges cross away from their end points; false below 2 points.
  bool IsSimplicity() const;
  // Inserts the crossings of the two outlines into both node lists; returns how many.
  int IntersectPoint(std::vector<Node*>* pA, std::vector<Node*>* pB) const;
  // Traces the united outlines from the crossings into *pOut.
  void LinkToPolygon(std::vector<Node*>* pA, std::vector<Node*>* pB, std::vector<CVLMCommon_NPolygon>* pOut) const;
  // Unites this polygon with *pOther into *pOut: false (nothing appended) when the boxes do
  // not meet or the outlines do not cross.
  bool Union(CVLMCommon_NPolygon* pOther, std::vector<CVLMCommon_NPolygon>* pOut);
  // The detour around the polygon from where path enters it (point, on the edge that ends
  // at point nEntry) to where it leaves it, the shorter way round by Manhattan length:
  // corners and then the exit point appended to out, the exit edge's link and the exit edge
  // set. False when path does not leave the polygon (point is overwritten then).
  bool GetPathInfo(CVLMCommon_Line2D& path, int nEntry, int nTag, int& nExitLink, D3DXVECTOR2& point,
                   CVLMCommon_Line2D& exitEdge, std::list<TWayPoint>& out) const;

  CRectangle m_rcBound;  // x = -1: not computed
  float m_fPerimeter = 0.0f;
  std::vector<D3DXVECTOR2> m_vecPoints;
  std::vector<int32_t> m_vecLinks;  // per edge: the bordering cell (set by the mesh builder)
};
