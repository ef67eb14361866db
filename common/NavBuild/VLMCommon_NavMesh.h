#pragma once
// The navigation-mesh builder: the triangles of a map's walkable area become linked
// navigation cells, with a grid of unit squares that finds the cell under a point, written
// as a ".barrier" file that the game reads (CVLMCommon_NavigationFinding), followed by the
// polygons and a section of extra records that only this class reads back. It also has its
// own path search over the cells.
//
// Use: outlines through CVLMCommon_NPolygon::Push and EndPush, handed over with Push or
// CreatePolygons; UnionAll merges overlapping obstacles; SetBorder moves the border to
// position 0; CVLMCommon_Delaunay triangulates the polygons (border first); CreateCells
// makes the cells, links and grid; Save writes the file.
//
// File (little-endian): u32 "PATH" (0x48544150), u32 version 10000, f32 width, f32 height,
// u32 cell count, per cell 3 corners (f32 x, f32 z) and 3 links (i32), u32 grid count, the
// grid (i32 per square, row by row), then u32 polygon count and per polygon u32 point count
// k, f32 perimeter and, when k > 0, k points and k links (i32), then u32 extra-record count
// and per record f32 key, f32 x, f32 z, u32 q and q items of 24 bytes.
//
// One thread; a search writes into the cells, so a mesh serves one caller at a time.
#include <d3dx9math.h>

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <utility>
#include <vector>

#include "VLMCommon_Cell.h"
#include "VLMCommon_NPolygon.h"

// The open list of the builder's search: cells in ascending order of f; a new cell goes in
// front of the first cell whose f is not smaller, so among equal f the newest comes first.
class NMList {
public:
  NMList() = default;
  NMList(const NMList&) = default;
  NMList& operator=(const NMList&) = default;
  virtual ~NMList() = default;

  void Clear() { m_listCells.clear(); }
  bool IsEmpty() const { return m_listCells.empty(); }
  void Insert(CVLMCommon_Cell* c);
  // The first (smallest f) cell, removed; null when empty.
  CVLMCommon_Cell* PopFront();
  // Moves c to its place for its new f; nothing when c is not in the list.
  void Update(CVLMCommon_Cell* c);

  std::list<CVLMCommon_Cell*> m_listCells;
};

class CVLMCommon_NavMesh {
public:
  static constexpr uint32_t msc_dwMagic = 0x48544150u;  // "PATH"
  static constexpr uint32_t msc_dwVersion = 10000;      // written by Save
  static constexpr int32_t msc_nGridStep = 1;
  static constexpr int msc_nCellSearchMax = 13;  // cells a point location examines
  static constexpr float msc_fBorder = 10.0f;    // the goal is kept this far inside the grid

  // An extra record of the file: read and written back, never made or used here.
  typedef std::array<uint8_t, 24> ExtraItem;
  struct ExtraRecord {
    D3DXVECTOR2 point;
    std::vector<ExtraItem> items;
  };

  // State of the funnel pass: the apex, its corridor cell and that cell's corridor index.
  struct WayPoint {
    D3DXVECTOR2 position;
    CVLMCommon_Cell* cell;
    int32_t index;
  };

  CVLMCommon_NavMesh();
  CVLMCommon_NavMesh(const CVLMCommon_NavMesh& other);
  CVLMCommon_NavMesh& operator=(const CVLMCommon_NavMesh& other);
  virtual ~CVLMCommon_NavMesh() = default;

  void Push(const CVLMCommon_NPolygon* p) { m_vecPolygons.push_back(*p); }
  // The polygons become copies of *l's elements, each given CalcData first (in *l).
  void CreatePolygons(std::list<CVLMCommon_NPolygon>* l);
  // The first obstacle (index >= 1) containing p, or -1.
  int Find(const D3DXVECTOR2* p) const;
  // Removes the first obstacle containing p.
  void Pop(const D3DXVECTOR2* p);
  // The first obstacle containing p replaces the border (polygon 0), the last polygon
  // takes its place; nothing with fewer than 2 polygons or when none contains p.
  void SetBorder(const D3DXVECTOR2* p);
  // Merges overlapping polygons; the results get CalcData.
  void UnionAll();
  // c's index becomes the cell count; a copy is appended.
  void Push(CVLMCommon_Cell* c);
  // Cells from the triangles (in list order), their links and the grid of a width x height
  // map.
  void CreateCells(const std::list<CVLMCommon_Triangle>* triangles, float width, float height);
  // Links cells to each other and to polygon edges by the exact midpoints of their sides.
  void LinkCellsAndPolygons();
  // The grid: per square the cell under its lowest corner, or a neighbouring square's.
  void CreateIndex();
  // trunc(x / step) + trunc(z / step) * columns, not range-checked (-1 when it does not
  // fit an int).
  int GetIndex(const D3DXVECTOR2* p) const;
  // The first cell in vector order that holds p, or -1 (a linear scan).
  int FindClosestCell(const D3DXVECTOR2* p);
  // The cell that holds p, searched from p's grid square, or -1.
  int GetCellIndex(const D3DXVECTOR2* p);
  bool IsInBarrier(const D3DXVECTOR2* p) { return GetCellIndex(p) < 0; }
  // Writes the file (replacing it); false when it cannot be created or written.
  bool Save(const wchar_t* pszPath) const;
  // Reads the file through the kernel file manager: 0 when it cannot be opened or holds
  // less than its counts say (an error is logged and the mesh stays as it was), else 1.
  int Load(const wchar_t* pszPath);

  // The path search (|a.x - b.x| + |a.y - b.y| is the distance throughout).
  static float ComputeDistance(const D3DXVECTOR2* a, const D3DXVECTOR2* b);
  // (l1.PB - l1.PA) x (l2.PB - l2.PA).
  static float LineCross(const CVLMCommon_Line2D* l1, const CVLMCommon_Line2D* l2);
  // Whether the line walks from pFrom (null: the cell of line.PA) to pTo (null: the cell of
  // line.PB) through linked cells; false at a wall, and after more steps than cells.
  bool LineOfSight(CVLMCommon_Line2D* pLine, CVLMCommon_Cell* pFrom, CVLMCommon_Cell* pTo);
  // The cell of p; when p is on none, the first point 0.1, 0.2, ... (below 5) units left,
  // down, right or up on one replaces *p. -1 when none.
  int GetStartCell(D3DXVECTOR2* p);
  // The cell of end; when end is on none it is pulled toward start a grid step at a time
  // onto the mesh and *pEnd is moved. -1 when start equals end or the walk leaves the map.
  int FindNearEnd(D3DXVECTOR2* pEnd, const D3DXVECTOR2* pStart);
  // A walking path from start to end: 1 with out = start, the turning corners (y = 0) and
  // end; 0 with out empty when start or end cannot be placed, the moved end lies within 1
  // of the start, or the goal cannot be reached. end is clamped into the grid less 10 and
  // may be moved onto the mesh; the moved end is written back.
  int AsFindPathByPoint(D3DXVECTOR3* pStart, D3DXVECTOR3* pEnd, std::vector<D3DXVECTOR3>* pOut);
  // Appends the pulled-tight path of the last search.
  void AsGetPath(const D3DXVECTOR3* pStart, const D3DXVECTOR3* pEnd, std::vector<D3DXVECTOR3>* pOut);
  // One step of the funnel pass from the apex in corridor[wp.index].
  void GetFurthestWayPoint(WayPoint* pWp, std::vector<CVLMCommon_Cell*>* pCorridor, const D3DXVECTOR2* pEnd);

  int32_t m_nSearchCounter = 0;
  int32_t m_nGridStep = msc_nGridStep;
  int32_t m_nColumns = 0;
  int32_t m_nRows = 0;
  CRectangle m_rcBounds;
  std::vector<CVLMCommon_Cell> m_vecCells;
  std::vector<int32_t> m_vecGrid;
  std::map<float, ExtraRecord> m_mapExtra;
  std::vector<CVLMCommon_NPolygon> m_vecPolygons;
  NMList m_OpenList;
  CVLMCommon_Cell* m_pGoalCell = nullptr;

private:
  // FindClosestCell through buckets of the cells' boxes: the same answer, without the scan.
  class CCellBuckets;
  int FindClosestCell(const D3DXVECTOR2* p, const CCellBuckets& buckets);
  CVLMCommon_Cell* CellAt(int32_t k) {
    return (k >= 0 && static_cast<size_t>(k) < m_vecCells.size()) ? &m_vecCells[static_cast<size_t>(k)] : nullptr;
  }
};
