// The ".barrier" reader and the point-in-mesh tests.
#include "VLMCommon_NavigationFinding.h"

#include <algorithm>

#include "VLMCommon.h"
#include "VLMCommon_Map_Local.h"
#include "VLMCommon_Map_Writer.h"

namespace {

// Loads and saves a mesh of linked cells with a lookup grid, and finds the cell that holds a
// point. Load checks both counts against the file size before filling the vectors, but not the
// indices stored in them; GetCellIndex therefore tests each index before using it. IsInBarrier
// builds on that search and treats a point without a cell as blocked.
const uint32_t kMagic = 0x48544150u;  // "PATH"
const size_t kCellBytes = 36;
const int kCellSearchMax = 13;

// Truncation toward zero into 32 bits; values outside the range (and NaN) give the
// "integer indefinite" value of the x86 conversion instead of undefined behaviour.
int32_t Trunc32(float v) {
  // NaN fails both comparisons and so takes this branch. The limits are exactly 2^31 in float, and
  // the excluded lower one gives INT32_MIN either way.
  if (!(v > -2147483648.0f && v < 2147483648.0f)) return INT32_MIN;
  return static_cast<int32_t>(v);
}

}  // namespace

bool CVLMCommon_NavigationFinding::Load(const wchar_t* pszPath) {
  VLMCommon_MapFile::CBytes bytes;
  if (!VLMCommon_MapFile::ReadWhole(pszPath, bytes)) return false;
  // The old mesh is dropped only once the file has been read, so a failed open leaves it usable.
  m_vecCells.clear();
  m_vecGrid.clear();
  VLMCommon_MapFile::CReader r(bytes);
  uint32_t magic = 0, version = 0, count = 0;
  if (!r.U32(magic) || magic != kMagic) return false;
  if (!r.U32(version) || !r.F32(m_fWidth) || !r.F32(m_fHeight) || !r.U32(count) ||
      static_cast<uint64_t>(count) * kCellBytes > r.Left()) {
    CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"CVLMCommon_NavigationFinding::Load: %s is too short for its %u cells\n",
                    pszPath, count);
    return false;
  }
  m_vecCells.resize(count);
  for (uint32_t k = 0; k < count; ++k) {
    CVLMCommon_FindingCell& cell = m_vecCells[k];
    cell.m_nIndex = static_cast<int32_t>(k);
    // These reads need no checks: three corners of 8 bytes and three links of 4 make the 36 bytes
    // per cell verified above.
    for (CVLMCommon_Point2& corner : cell.m_vCorner) r.F32(corner.x), r.F32(corner.y);
    for (int32_t& link : cell.m_nLink) r.I32(link);
  }
  uint32_t grid = 0;
  if (!r.U32(grid) || static_cast<uint64_t>(grid) * 4 > r.Left()) {
    CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"CVLMCommon_NavigationFinding::Load: %s is too short for its %u grid entries\n",
                    pszPath, grid);
    // Cells without their grid are not kept, so a failed load leaves no partial mesh.
    m_vecCells.clear();
    return false;
  }
  m_vecGrid.resize(grid);
  r.Bytes(m_vecGrid.data(), static_cast<size_t>(grid) * 4);
  return true;
}

int CVLMCommon_NavigationFinding::GetCellIndex(const CVLMCommon_Point2* p) const {
  // Tested before truncation, which would turn -0.5 into 0 and place the point in the first
  // square.
  if (p->x < 0 || p->y < 0) return -1;
  // With a width of 100, point (3.7, 2.2) gives 2 * 100 + 3 = 203. Unsigned arithmetic wraps
  // without undefined behaviour, and the size test below bounds the result.
  const uint32_t entry = static_cast<uint32_t>(Trunc32(p->y)) * static_cast<uint32_t>(Trunc32(m_fWidth)) +
                         static_cast<uint32_t>(Trunc32(p->x));
  if (entry >= m_vecGrid.size()) return -1;
  const int32_t first = m_vecGrid[entry];
  const int32_t cells = static_cast<int32_t>(m_vecCells.size());
  if (first < 0 || first >= cells) return -1;

  // Room for the first cell plus three links from each of the 13 cells expanded, 40 entries, so
  // the queue cannot overflow.
  int32_t queue[kCellSearchMax * 3 + 1];
  int head = 0, tail = 0;
  queue[tail++] = first;
  std::vector<int32_t> seen(1, first);
  while (head < tail && head < kCellSearchMax) {
    const CVLMCommon_FindingCell& cell = m_vecCells[queue[head++]];
    if (cell.IsPointIn(p)) return cell.m_nIndex;
    for (int32_t link : cell.m_nLink) {
      // Skipping cells already queued keeps mutual neighbour links from using up the 13 visits.
      if (link < 0 || link >= cells || std::find(seen.begin(), seen.end(), link) != seen.end()) continue;
      seen.push_back(link);
      queue[tail++] = link;
    }
  }
  return -1;
}

bool CVLMCommon_NavigationFinding::IsInBarrier(float x, float z) const {
  // Width and height come from the file, so on a map 100 wide x is free of the strip from 10 to
  // 90, both included.
  if (x < msc_fBorder || z < msc_fBorder || x > m_fWidth - msc_fBorder || z > m_fHeight - msc_fBorder) return true;
  const CVLMCommon_Point2 p = {x, z};
  // -1 also covers a square with no cell and a search that ends without a hit.
  return GetCellIndex(&p) == -1;
}

bool CVLMCommon_NavigationFinding::Save(const wchar_t* pszPath) const {
  VLMCommon_MapFile::CWriter w;
  w.U32(kMagic);
  w.U32(msc_dwVersion);
  w.F32(m_fWidth);
  w.F32(m_fHeight);
  w.U32(static_cast<uint32_t>(m_vecCells.size()));
  for (const CVLMCommon_FindingCell& cell : m_vecCells) {
    for (const D3DXVECTOR2& corner : cell.m_vCorner) w.F32(corner.x), w.F32(corner.y);
    for (int32_t link : cell.m_nLink) w.I32(link);
  }
  w.U32(static_cast<uint32_t>(m_vecGrid.size()));
  if (!m_vecGrid.empty()) w.Bytes(m_vecGrid.data(), m_vecGrid.size() * 4);
  return w.Save(pszPath);
}
