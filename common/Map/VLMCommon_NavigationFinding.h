#pragma once
// The walkable ground of one map: triangles with neighbour links, read from the map's
// ".barrier" file, a grid of unit squares that names, for every square, the triangle where
// the search for a point starts, and the path search over the triangles.
//
// File (little-endian): u32 magic "PATH" (0x48544150), u32 version (skipped; Save writes 1),
// f32 width, f32 height, u32 cell count n, n cells of 36 bytes (three corners as f32 x,
// f32 z, then three links as i32, negative for a wall), u32 grid count m, m grid entries as
// i32 (negative: the square has no cell). The grid entry of point (x, z) is
// trunc(z) * trunc(width) + trunc(x). Anything after the grid is not read.
// Cell indexes from links and the grid are checked against the cell count before use;
// an index out of range counts as no cell.
//
// Points are on the ground plane (D3DXVECTOR2: .x world x, .y world z). A search writes
// into the cells: one search at a time, on the thread that owns the map.
#include <d3dx9math.h>

#include <cstdint>
#include <vector>

#include "VLMCommon_FindingCell.h"

class CVLMCommon_NavigationFinding {
public:
  static constexpr uint32_t msc_dwMagic = 0x48544150u;  // "PATH"
  static constexpr uint32_t msc_dwVersion = 1;          // written by Save
  static constexpr float msc_fBorder = 10.0f;           // blocked strip along the edges

  // Reads a ".barrier" file through the kernel file manager. A file that cannot be opened
  // returns false and keeps the current mesh; otherwise the mesh is emptied first, and a
  // wrong magic or a file shorter than its counts say returns false with the mesh empty.
  bool Load(const wchar_t* pszPath);
  // Writes the mesh in the format above to a new file; false when it cannot be created.
  bool Save(const wchar_t* pszPath) const;

  // A walking path from start to end (3-D points; only x and z are searched). end is
  // clamped into the map less the border strip and may be moved onto the mesh toward the
  // start; the moved end is written back. On success returns true with out = start, the
  // corners the path turns at, and end; every point after the first has y = 0: the caller
  // fills the heights (the client from the map's SceneY). False with out empty when the
  // start or end cannot be placed on the mesh, when the moved end lies within 0.5 of the
  // start, or when the goal cannot be reached through the links.
  bool AStarFinding(D3DXVECTOR3* pStart, D3DXVECTOR3* pEnd, std::vector<D3DXVECTOR3>* pOut);

  // True within 10 units of the border, or where no cell holds the point.
  bool IsInBarrier(float x, float z) const;
  bool IsInBarrier(const D3DXVECTOR2* p) const { return IsInBarrier(p->x, p->y); }
  // The index of the cell that holds p (a breadth-first walk of at most 13 cells from the
  // point's grid square), or -1.
  int GetCellIndex(const D3DXVECTOR2* p) const;
  // The cell of start; when start is on no cell, the first point at 0.1, 0.2, ... (below 5)
  // units to the left, down, right or up that is on one replaces *pStart. -1 when none.
  int GetStartCell(D3DXVECTOR2* pStart, const D3DXVECTOR2* pEnd) const;
  // The cell of end; when end is on no cell it is pulled toward start in unit steps onto
  // the mesh (one step further in when that point is on a cell too) and *pEnd is moved.
  // -1 when start equals end or the line leaves the map first.
  int GetEndCell(D3DXVECTOR2* pEnd, const D3DXVECTOR2* pStart) const;
  // Whether the straight line from a reaches pCellB through linked cells, starting in
  // pCellA. False on a wall, and after as many steps as there are cells (links that cycle).
  bool LinOfSight(const D3DXVECTOR2* a, const D3DXVECTOR2* b, const CVLMCommon_FindingCell* pCellA,
                  const CVLMCommon_FindingCell* pCellB) const;
  // (b - a) x (d - c): (b.x - a.x)(d.y - c.y) - (b.y - a.y)(d.x - c.x).
  static float LineCross(const D3DXVECTOR2* a, const D3DXVECTOR2* b, const D3DXVECTOR2* c, const D3DXVECTOR2* d);
  // |a.x - b.x| + |a.y - b.y|.
  static float ComputeDistance(const D3DXVECTOR2* a, const D3DXVECTOR2* b);
  // One step of the funnel pass from the apex *pPos in corridor[*pIndex]: the next corner
  // the path turns at (and the corridor index it belongs to), or end with the last index.
  void GetFurthestWaypoint(D3DXVECTOR2* pPos, int* pIndex, std::vector<CVLMCommon_FindingCell*>* pCorridor,
                           const D3DXVECTOR2* pEnd) const;

  int32_t m_nSearchCounter = 0;
  float m_fWidth = 0.0f;
  float m_fHeight = 0.0f;
  std::vector<CVLMCommon_FindingCell> m_vecCells;
  std::vector<int32_t> m_vecGrid;
  // Scratch of the path search, kept between searches: the open list and each open cell's
  // slot in it (by cell index).
  std::vector<CVLMCommon_FindingCell*> m_vecOpen;
  std::vector<int32_t> m_vecOpenSlot;
};
