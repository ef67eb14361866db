#pragma once
// Constrained Delaunay triangulation of a map's walkable area: a border polygon with
// obstacle polygons inside it becomes triangles whose edges never cross a polygon edge.
// An advancing front grows from one border edge; for each open edge the visible point that
// sees it under the largest angle closes a triangle. Every polygon must be in the builder's
// clockwise order (CVLMCommon_NPolygon::EndPush), the first being the border.
//
// Triangulation file (little-endian): u32 magic "DELA" (0x414C4544), u32 version (10000,
// not checked), i32 border point count, u32 polygon count, per polygon u32 n and n points
// (f32 x, f32 y), u32 triangle count, per triangle three points. Only the polygons and the
// triangles are stored.
#include <d3dx9math.h>

#include <cstdint>
#include <list>
#include <vector>

#include "VLMCommon_Line2D.h"
#include "VLMCommon_NPolygon.h"
#include "VLMCommon_Triangle.h"

class CVLMCommon_Delaunay {
public:
  static constexpr uint32_t msc_dwMagic = 0x414C4544u;  // "DELA"
  static constexpr uint32_t msc_dwVersion = 10000;

  void Push(const CVLMCommon_NPolygon* p) { m_listPolygons.push_back(*p); }
  void InitPolygons(const std::vector<CVLMCommon_NPolygon>* v);
  // Triangulates the polygons into the triangles (replaced). Points on one circle may
  // keep the front from closing for some orders of the points: after more triangles than a
  // sound triangulation of the input can have, it stops with an error, leaves no triangles
  // and returns false. True otherwise (also when no triangle could be made).
  bool CreateDelaunay();
  bool CreateDelaunay(const std::vector<CVLMCommon_NPolygon>* v);
  // Merges overlapping polygons until none overlap; the results go to the end of the list.
  void UnionAll();
  // Empties the working lists (points, constraint edges, front).
  void Clear();
  // Empties polygons and triangles too.
  void ClearAll();
  // Points and constraint edges of the polygons; the border point count of the first.
  void InitData(const std::list<CVLMCommon_NPolygon>* pPolys);
  // The first front edge: the first border edge that has no other input point on its line.
  void GetInitOutEdge(CVLMCommon_Line2D* pOut);
  // Constraint edge k; false when there is none.
  bool GetEdgeAt(int k, CVLMCommon_Line2D* pOut) const;
  // it = the first edge Equal to *pLine (true), or the end (false).
  static bool IndexOfVector(const CVLMCommon_Line2D* pLine, std::list<CVLMCommon_Line2D>* pEdges,
                            std::list<CVLMCommon_Line2D>::iterator& it);
  // No constraint edge crosses the segment p1 -> p2 away from p1 and p2.
  bool IsVisibleIn2Point(const D3DXVECTOR2* p1, const D3DXVECTOR2* p2) const;
  // p is strictly on the positive side of the edge and sees both of its ends.
  bool IsVisiblePointOfLine(const D3DXVECTOR2* p, CVLMCommon_Line2D* pEdge) const;
  // The Delaunay point of an open edge; false when no point is a candidate. During
  // CreateDelaunay a candidate must also close a triangle inside the walkable area (the
  // segments to the edge's ends start into the area at the candidate's polygon corners).
  bool FindDT(D3DXVECTOR2* pOut, CVLMCommon_Line2D* pEdge) const;
  // The circle through three points; false (out untouched) when all three lie within
  // 0.000001 in y.
  static bool CircumCircle(CCircle* pOut, const D3DXVECTOR2* p1, const D3DXVECTOR2* p2, const D3DXVECTOR2* p3);
  static void CircleBounds(CRectangle* pOut, const CCircle* c);
  // The signed angle at b between b -> a and b -> c.
  static float LineAngle(const D3DXVECTOR2* a, const D3DXVECTOR2* b, const D3DXVECTOR2* c);

  // Writes the file (replacing it); false when it cannot be created or written.
  bool Save(const wchar_t* pszPath) const;
  // Reads the file: 0 when it cannot be opened or does not hold what its counts say (an
  // error is logged and nothing changes), 1 with polygons and triangles replaced.
  int Load(const wchar_t* pszPath);

  int32_t m_nBorderPointCount = 0;
  std::vector<D3DXVECTOR2> m_vecPoints;                 // working: every polygon's points
  std::vector<CVLMCommon_Line2D> m_vecConstraintEdges;  // working: every polygon's edges
  std::list<CVLMCommon_Line2D> m_listOpenEdges;         // working: the front, first in first out
  std::list<CVLMCommon_NPolygon> m_listPolygons;        // input: the border first
  std::list<CVLMCommon_Triangle> m_listTriangles;       // output, in the order made

private:
  class CEdgeGrid;
  // The running triangulation's constraint-edge grid and polygon corners (null outside
  // CreateDelaunay: visibility tests every edge, and no corner is asked).
  const CEdgeGrid* m_pGrid = nullptr;
};
