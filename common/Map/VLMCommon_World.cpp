// The region grid: regions, entering and leaving, and the neighbourhood queries.
#include "VLMCommon_World.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "VLMCommon.h"

namespace {

// The level-16 report of a fault: function, source file and line, then the call stack.
void Report(const wchar_t* pszFunction, int nLine) {
  const std::string file = CVLMCommon::SourceName(__FILE__);
  CVLMCommon::Log(CVLMCommon::LOG_FUN, L"函数[%s]\n文件[%S %d行]\n ", pszFunction, file.c_str(), nLine);
  CVLMCommon::m_CallStack.Dump();
  CVLMCommon::m_CallStack.Printf();
}

// The shorter fault path, taken by QueryPtrs and QueryNearBySamePtrs on a null argument: the call
// stack alone, without the function, file and line entry that Report writes first.
void StackOnly() {
  CVLMCommon::m_CallStack.Dump();
  CVLMCommon::m_CallStack.Printf();
}

// A float truncated toward zero, or -1 when it is not a usable count (NaN, negative, huge).
int64_t WholeOrNone(float v) {
  // The range test is negated so that NaN, which fails both comparisons, also lands on -1. The
  // upper bound 2^31 keeps each result within what the callers cast to 32 bits. 0.9 gives 0, which
  // Create then refuses as below 1.
  if (!(v >= 0.0f && v < 2147483648.0f)) return -1;
  return static_cast<int64_t>(v);
}

// The number of regions of size w over an extent e (both whole), rounded up.
uint32_t RegionCount(uint32_t e, uint32_t w) { return e / w + (e % w ? 1u : 0u); }

}  // namespace

// The objects are relinked one by one because each holds a pointer to its region, and that address
// changes with the move. Taking from the head and pushing at the tail keeps the order of entry; an
// object is unlinked before it is pushed because its links serve one list at a time.
CVLMCommon_World_Region::CVLMCommon_World_Region(CVLMCommon_World_Region&& other)
    : m_nColumn(other.m_nColumn), m_nRow(other.m_nRow) {
  while (CVLMCommon_World_Object* obj = other.m_Objs.Head()) {
    other.m_Objs.Remove(obj);
    m_Objs.PushTail(obj);
    obj->m_pRegion = this;
  }
}

// The objects outlive the grid, so their region pointers are cleared here; otherwise a later Leave
// would follow a pointer into freed regions.
CVLMCommon_World::~CVLMCommon_World() {
  for (uint32_t i = 0; i < m_Regions.Size(); ++i) {
    CVLMCommon_World_Region& region = m_Regions[i];
    while (CVLMCommon_World_Object* obj = region.m_Objs.Head()) {
      region.m_Objs.Remove(obj);
      obj->m_pRegion = nullptr;
    }
  }
}

void CVLMCommon_World::Create(float minX, float minZ, float maxX, float maxZ, float width, float depth) {
  // Entered objects point into m_Regions, so a grid in use is not rebuilt. A Create that was
  // refused further down has built no regions and passes this test again.
  if (m_nObjCount > 0 || m_Regions.Size() > 0) {
    CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"CVLMCommon_World::Create: the grid already has %u regions\n",
                    m_Regions.Size());
    Report(L"CVLMCommon_World::Create", __LINE__);
    return;
  }
  m_fMinX = minX;
  m_fMinZ = minZ;
  m_fMaxX = maxX;
  m_fMaxZ = maxZ;
  m_fRegionWidth = width;
  m_fRegionDepth = depth;
  // The rectangle is already stored when the checks below run. Zero counts make QueryRegion answer
  // null if one of them returns early.
  m_nColumns = 0;
  m_nRows = 0;
  // Counting uses whole numbers: an extent of 110.5 and a width of 25 become 110 and 25, which
  // gives 5 columns, the last only partly covered. QueryRegion divides by the untruncated width.
  const int64_t ex = WholeOrNone(maxX - minX), ez = WholeOrNone(maxZ - minZ);
  const int64_t w = WholeOrNone(width), d = WholeOrNone(depth);
  if (w < 1 || d < 1 || ex < 1 || ez < 1) {
    CVLMCommon::Log(CVLMCommon::LOG_ERROR,
                    L"CVLMCommon_World::Create: region %f x %f over the extent %f x %f makes no regions\n", width,
                    depth, maxX - minX, maxZ - minZ);
    Report(L"CVLMCommon_World::Create", __LINE__);
    return;
  }
  const uint32_t columns = RegionCount(static_cast<uint32_t>(ex), static_cast<uint32_t>(w));
  const uint32_t rows = RegionCount(static_cast<uint32_t>(ez), static_cast<uint32_t>(d));
  // The product is taken in 64 bits because 65536 x 65536 would wrap to 0 in 32 bits and pass the
  // limit.
  if (static_cast<uint64_t>(columns) * rows > 0x1000000u) {  // 16 M regions: far beyond any map
    CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"CVLMCommon_World::Create: %u x %u regions are too many\n", columns, rows);
    Report(L"CVLMCommon_World::Create", __LINE__);
    return;
  }
  m_Regions.Resize(columns * rows);
  // Each region carries its own column and row, since the neighbourhood queries start from a
  // region pointer and read its place in the grid from there.
  for (uint32_t r = 0; r < rows; ++r) {
    for (uint32_t c = 0; c < columns; ++c) {
      CVLMCommon_World_Region& region = m_Regions[r * columns + c];
      region.m_nColumn = static_cast<int32_t>(c);
      region.m_nRow = static_cast<int32_t>(r);
    }
  }
  m_nColumns = static_cast<int32_t>(columns);
  m_nRows = static_cast<int32_t>(rows);
}

CVLMCommon_World_Region* CVLMCommon_World::QueryRegion(float x, float z) {
  if (!(x >= m_fMinX && x < m_fMaxX && z >= m_fMinZ && z < m_fMaxZ)) return nullptr;  // NaN too
  if (m_nColumns <= 0 || m_nRows <= 0) return nullptr;
  // The difference is not negative here, so truncation rounds down: with a minimum of -100 and a
  // width of 25, x = -40 gives 60 / 25 = 2.4, column 2.
  const int64_t c = WholeOrNone((x - m_fMinX) / m_fRegionWidth);
  const int64_t r = WholeOrNone((z - m_fMinZ) / m_fRegionDepth);
  // With a fractional extent a point near the far edge computes one column (row) too many.
  if (c < 0 || r < 0 || c >= m_nColumns || r >= m_nRows) return nullptr;
  return &m_Regions[static_cast<uint32_t>(r * m_nColumns + c)];
}

int CVLMCommon_World::Enter(float x, float z, CVLMCommon_World_Object* pObj) {
  // A null object takes the same path as a point outside: both are reported and return 0.
  CVLMCommon_World_Region* region = pObj ? QueryRegion(x, z) : nullptr;
  if (!region) {
    Report(L"CVLMCommon_World::Enter", __LINE__);
    return 0;
  }
  // Without this early return the object would be unlinked and pushed again, losing its place in
  // the region's order.
  if (pObj->m_pRegion == region) return 0;
  // Leave unlinks the object from its old region and lowers the count, which the increment below
  // restores for a move. For a first entry Leave does nothing, so the count grows by one.
  Leave(pObj);
  region->m_Objs.PushTail(pObj);
  pObj->m_pRegion = region;
  ++m_nObjCount;
  return 1;
}

// Calling it twice is harmless, as the first call clears the region pointer. The object must be in
// this grid, because it is this grid's count that goes down.
void CVLMCommon_World::Leave(CVLMCommon_World_Object* pObj) {
  if (!pObj || !pObj->m_pRegion) return;
  pObj->m_pRegion->m_Objs.Remove(pObj);
  pObj->m_pRegion = nullptr;
  --m_nObjCount;
}

void CVLMCommon_World::QueryRect(float x, float z, float rx, float rz, float& x0, float& z0, float& x1, float& z1) {
  x0 = std::max(x - rx, m_fMinX);
  z0 = std::max(z - rz, m_fMinZ);
  x1 = x + rx;
  z1 = z + rz;
  // QueryRegion excludes the far edge, so the corner is pulled inside it: with a maximum of 100, x
  // = 95 and rx = 10 give 99 instead of 105. The far corner is not raised to the minimum, so a
  // centre far below it can yield x1 < x0.
  if (x1 >= m_fMaxX) x1 = m_fMaxX - 1;
  if (z1 >= m_fMaxZ) z1 = m_fMaxZ - 1;
}

bool CVLMCommon_World::Owns(const CVLMCommon_World_Region* pRegion) const {
  const uint32_t n = m_Regions.Size();
  // Compares addresses only and never reads through the pointer, so a region of another grid can
  // be tested too.
  return n > 0 && pRegion >= m_Regions.Data() && pRegion < m_Regions.Data() + n;
}

// Does not check the grid's edges; the callers pass columns and rows that exist. Around (4, 4),
// region (5, 3) is near and (6, 4) is not.
bool CVLMCommon_World::InNearBy(const CVLMCommon_World_Region* pCentre, int32_t c, int32_t r) {
  return std::abs(c - pCentre->m_nColumn) <= 1 && std::abs(r - pCentre->m_nRow) <= 1;
}

// Appends without emptying, so a query can gather several regions into one list. The separate flag
// lets a query exclude nobody, since any number, 0 included, could be an object's id.
void CVLMCommon_World::AppendIDs(CVLMCommon_World_Region& region, CRXKernel_Vector<DWORD>* pOut, bool bExclude,
                                 DWORD dwExcludeID) {
  for (CVLMCommon_World_Object* obj = region.m_Objs.Head(); obj; obj = region.m_Objs.Next(obj)) {
    if (bExclude && obj->m_dwID == dwExcludeID) continue;
    pOut->Append() = obj->m_dwID;
  }
}

void CVLMCommon_World::QueryPtrs(CVLMCommon_World_Region* pFrom, CVLMCommon_World_Region* pTo,
                                 CRXKernel_Vector<DWORD>* pOut, DWORD dwExcludeID) {
  if (!pFrom || !pTo || !pOut) {
    StackOnly();
    return;
  }
  // Emptied before the ownership test, so foreign regions give an empty list, while a null
  // argument leaves the output as it was.
  pOut->Resize(0);
  if (!Owns(pFrom) || !Owns(pTo)) return;
  // Both ends are included. pFrom must hold the lower column and row; in the reverse order the
  // loops do not run and the list stays empty.
  for (int32_t r = pFrom->m_nRow; r <= pTo->m_nRow; ++r) {
    for (int32_t c = pFrom->m_nColumn; c <= pTo->m_nColumn; ++c) {
      AppendIDs(m_Regions[static_cast<uint32_t>(r * m_nColumns + c)], pOut, true, dwExcludeID);
    }
  }
}

void CVLMCommon_World::QueryPtrs(float x0, float z0, float x1, float z1, CRXKernel_Vector<DWORD>* pOut,
                                 DWORD dwExcludeID) {
  CVLMCommon_World_Region* from = QueryRegion(x0, z0);
  CVLMCommon_World_Region* to = QueryRegion(x1, z1);
  if (!from || !to) return;
  QueryPtrs(from, to, pOut, dwExcludeID);
}

void CVLMCommon_World::QueryNearByPtrs(CVLMCommon_World_Region* pRegion, CRXKernel_Vector<DWORD>* pOut,
                                       DWORD dwExcludeID) {
  // A foreign region is reported as a fault here, unlike in QueryPtrs, and the output keeps its
  // former contents.
  if (!pRegion || !pOut || !Owns(pRegion)) {
    Report(L"CVLMCommon_World::QueryNearByPtrs", __LINE__);
    return;
  }
  pOut->Resize(0);
  // Cuts the block at the edges: with 10 columns, column 9 covers 8 to 9 and column 0 covers 0 to
  // 1.
  const int32_t r1 = std::min(pRegion->m_nRow + 1, m_nRows - 1), c1 = std::min(pRegion->m_nColumn + 1, m_nColumns - 1);
  for (int32_t r = std::max(pRegion->m_nRow - 1, 0); r <= r1; ++r) {
    for (int32_t c = std::max(pRegion->m_nColumn - 1, 0); c <= c1; ++c) {
      AppendIDs(m_Regions[static_cast<uint32_t>(r * m_nColumns + c)], pOut, true, dwExcludeID);
    }
  }
}

void CVLMCommon_World::QueryNearBySamePtrs(CVLMCommon_World_Region* pA, CVLMCommon_World_Region* pB,
                                           CRXKernel_Vector<DWORD>* pOut) {
  if (!pA || !pB || !pOut) {
    StackOnly();
    return;
  }
  pOut->Resize(0);
  if (!Owns(pA) || !Owns(pB)) return;
  const int32_t r1 = std::min(pA->m_nRow + 1, m_nRows - 1), c1 = std::min(pA->m_nColumn + 1, m_nColumns - 1);
  for (int32_t r = std::max(pA->m_nRow - 1, 0); r <= r1; ++r) {
    for (int32_t c = std::max(pA->m_nColumn - 1, 0); c <= c1; ++c) {
      // Walking pA's block, already cut to the grid, keeps the index valid whatever pB's block
      // covers. With pB one column to the right of pA, away from the edges, two columns of three
      // regions are shared.
      if (InNearBy(pB, c, r)) AppendIDs(m_Regions[static_cast<uint32_t>(r * m_nColumns + c)], pOut, false, 0);
    }
  }
}

void CVLMCommon_World::QueryNearByDiffPtrs(CVLMCommon_World_Region* pA, CVLMCommon_World_Region* pB,
                                           CRXKernel_Vector<DWORD>* pOut, DWORD dwExcludeID) {
  if (!pA || !pB || !pOut || !Owns(pA) || !Owns(pB)) {
    Report(L"CVLMCommon_World::QueryNearByDiffPtrs", __LINE__);
    return;
  }
  pOut->Resize(0);
  const int32_t r1 = std::min(pA->m_nRow + 1, m_nRows - 1), c1 = std::min(pA->m_nColumn + 1, m_nColumns - 1);
  for (int32_t r = std::max(pA->m_nRow - 1, 0); r <= r1; ++r) {
    for (int32_t c = std::max(pA->m_nColumn - 1, 0); c <= c1; ++c) {
      // The result depends on the order of the arguments. For a move from column 4 to 5 in the
      // same row, old against new gives column 3, which goes out of view; new against old gives
      // column 6, which comes into view.
      if (!InNearBy(pB, c, r)) {
        AppendIDs(m_Regions[static_cast<uint32_t>(r * m_nColumns + c)], pOut, true, dwExcludeID);
      }
    }
  }
}

int CVLMCommon_World::IsNearBy(float x1, float z1, float x2, float z2) {
  CVLMCommon_World_Region* a = QueryRegion(x1, z1);
  CVLMCommon_World_Region* b = QueryRegion(x2, z2);
  if (!a || !b) {
    Report(L"CVLMCommon_World::IsNearBy", __LINE__);
    return 0;
  }
  // Nearness goes by regions, not distance: with a width of 25 from 0, x = 1 and x = 49 are near
  // (columns 0 and 1), while 24 and 51 are not (columns 0 and 2).
  return InNearBy(a, b->m_nColumn, b->m_nRow) ? 1 : 0;
}
