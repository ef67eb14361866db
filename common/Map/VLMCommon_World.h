#pragma once
// The region grid of a map: the map's rectangle cut into equal regions, each holding the
// objects that entered it, for area-of-interest bookkeeping (who is near whom, what comes
// into and goes out of view when an object changes region).
//
// What holds everywhere here:
//   - Objects belong to their owners, never to the grid; an object leaves its region
//     (Leave) before it is destroyed, and before the grid is.
//   - A region's neighbourhood is the block of at most 3 x 3 regions around it, cut at the
//     edges of the grid. Queries walk it rows outer, columns inner, and give the ids of
//     each region's objects in the order they entered.
//   - Every query empties its output before appending; an excluded id is left out.
//   - Faults (a point outside the rectangle, a null argument) write an error entry naming
//     the function, print the recorded call stack and give the neutral result.
#include <windows.h>

#include <cstdint>

#include "RXKernel_List.h"
#include "RXKernel_Vector.h"

class CVLMCommon_World_Region;

class CVLMCommon_World_Object : public CRXKernel_List_Node<CVLMCommon_World_Object> {
public:
  CVLMCommon_World_Region* m_pRegion = nullptr;  // set only by Enter and Leave
  DWORD m_dwID = 0;                              // set by the owner
};

class CVLMCommon_World_Region {
public:
  CVLMCommon_World_Region() = default;
  // Takes over the other region's objects (they then name this region).
  CVLMCommon_World_Region(CVLMCommon_World_Region&& other);
  CVLMCommon_World_Region(const CVLMCommon_World_Region&) = delete;
  CVLMCommon_World_Region& operator=(const CVLMCommon_World_Region&) = delete;

  int32_t m_nColumn = 0;
  int32_t m_nRow = 0;
  CRXKernel_List<CVLMCommon_World_Object> m_Objs;  // in the order they entered
};

class CVLMCommon_World {
public:
  CVLMCommon_World() = default;
  // Unlinks the objects still entered (their region becomes null).
  ~CVLMCommon_World();
  // Not copyable: a copy would share the objects' list links with the original.
  CVLMCommon_World(const CVLMCommon_World&) = delete;
  CVLMCommon_World& operator=(const CVLMCommon_World&) = delete;

  // Stores the rectangle and the region size and builds ceil(E / W) columns (E the extent
  // maxX - minX and W the width, each truncated toward zero to an integer), rows likewise
  // from the depth. Called once on a new grid. A region size below 1 or an empty or
  // inverted rectangle is logged and builds no regions.
  void Create(float minX, float minZ, float maxX, float maxZ, float width, float depth);
  // The region holding the point, or null outside the rectangle (the far edges excluded,
  // and the points past the last whole region of a rectangle with a fractional extent).
  CVLMCommon_World_Region* QueryRegion(float x, float z);
  // Puts the object into the region of (x, z): 1 when it changed region, 0 when it was
  // already there or the point lies outside (logged; the object stays where it was).
  int Enter(float x, float z, CVLMCommon_World_Object* pObj);
  // Takes the object out of its region, if it is in one.
  void Leave(CVLMCommon_World_Object* pObj);
  // The rectangle x +- rx, z +- rz, its near corner clamped to the minimum and its far
  // corner to one unit inside the maximum.
  void QueryRect(float x, float z, float rx, float rz, float& x0, float& z0, float& x1, float& z1);
  // Ids of the objects in the block of regions from pFrom to pTo.
  void QueryPtrs(CVLMCommon_World_Region* pFrom, CVLMCommon_World_Region* pTo, CRXKernel_Vector<DWORD>* pOut,
                 DWORD dwExcludeID);
  // The same for the regions of the two corners; nothing (pOut untouched) when either
  // corner lies outside.
  void QueryPtrs(float x0, float z0, float x1, float z1, CRXKernel_Vector<DWORD>* pOut, DWORD dwExcludeID);
  // Ids in the region's neighbourhood.
  void QueryNearByPtrs(CVLMCommon_World_Region* pRegion, CRXKernel_Vector<DWORD>* pOut, DWORD dwExcludeID);
  // Ids in the regions that both neighbourhoods contain (none excluded).
  void QueryNearBySamePtrs(CVLMCommon_World_Region* pA, CVLMCommon_World_Region* pB, CRXKernel_Vector<DWORD>* pOut);
  // Ids in the regions of a's neighbourhood that are not in b's.
  void QueryNearByDiffPtrs(CVLMCommon_World_Region* pA, CVLMCommon_World_Region* pB, CRXKernel_Vector<DWORD>* pOut,
                           DWORD dwExcludeID);
  // 1 when both points lie in the rectangle and their regions differ by at most one column
  // and one row.
  int IsNearBy(float x1, float z1, float x2, float z2);

  int32_t m_nObjCount = 0;
  int32_t m_nColumns = 0;
  int32_t m_nRows = 0;
  CRXKernel_Vector<CVLMCommon_World_Region> m_Regions;  // region (c, r) at r * columns + c
  float m_fMinX = 0.0f;
  float m_fMinZ = 0.0f;
  float m_fMaxX = 0.0f;
  float m_fMaxZ = 0.0f;
  float m_fRegionWidth = 0.0f;
  float m_fRegionDepth = 0.0f;

private:
  bool Owns(const CVLMCommon_World_Region* pRegion) const;
  // Whether region (c, r) lies in the neighbourhood of pCentre.
  static bool InNearBy(const CVLMCommon_World_Region* pCentre, int32_t c, int32_t r);
  void AppendIDs(CVLMCommon_World_Region& region, CRXKernel_Vector<DWORD>* pOut, bool bExclude, DWORD dwExcludeID);
};
