// The navigation-mesh builder: polygons, cells and their links, the grid and the file.
#include "VLMCommon_NavMesh.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "VLMCommon.h"
#include "VLMCommon_Map_Local.h"
#include "VLMCommon_Map_Writer.h"
#include "VLMCommon_NavBuild_Local.h"

namespace {

// Size of a cell in the file: three vertices of two floats and three links, 24 + 12 bytes. It has
// to change together with the cell loops of Save and Load.
const size_t kCellBytes = 36;
// The grid holds one entry per unit square; a map beyond this many squares (16384 x 16384)
// is refused rather than allocated.
const uint64_t kGridSquaresMax = uint64_t(1) << 28;

// Truncation toward zero; values outside the int range (and NaN) give INT_MIN instead of
// undefined behaviour.
int32_t Trunc32(double v) {
  // Written as a negated range test so that NaN, which fails every comparison, also takes this
  // branch.
  if (!(v > -2147483648.0 && v < 2147483648.0)) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// The exact midpoint of a segment (float sums are exact in double).
struct Midpoint {
  double x, y;
  // Orders the keys of the edge table in LinkCellsAndPolygons by exact values, so two edges match
  // only when their midpoints are identical.
  bool operator<(const Midpoint& o) const { return y < o.y || (y == o.y && x < o.x); }
};

Midpoint MidOf(const D3DXVECTOR2& a, const D3DXVECTOR2& b) {
  // The sum does not depend on the order of a and b, so a side shared by two triangles that run
  // through it in opposite directions gives the same key.
  return Midpoint{(static_cast<double>(a.x) + b.x) * 0.5 + 0.0, (static_cast<double>(a.y) + b.y) * 0.5 + 0.0};
}

}  // namespace

// The cells of the mesh bucketed by their boxes (widened far beyond IsPointIn's tolerance),
// each bucket listing its cells in vector order, so that the first cell holding a point is
// found among a few.
class CVLMCommon_NavMesh::CCellBuckets {
public:
  explicit CCellBuckets(std::vector<CVLMCommon_Cell>& cells) {
    if (cells.empty()) return;
    float minX = cells[0].vertices[0].x, maxX = minX, minY = cells[0].vertices[0].y, maxY = minY;
    for (const CVLMCommon_Cell& c : cells) {
      for (const D3DXVECTOR2& v : c.vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
      }
    }
    // Without finite bounds the buckets stay not ready, and FindClosestCell falls back to scanning
    // the cells.
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return;
    const double extent = std::max<double>(maxX - minX, maxY - minY);
    // A fixed part for small maps and a relative part for the coarser float steps of large ones:
    // an extent of 1000 gives 0.05 + 0.01 = 0.06.
    m_dMargin = 0.05 + extent * 1e-5;
    m_dX0 = minX - m_dMargin;
    m_dY0 = minY - m_dMargin;
    // About as many buckets as cells on a square area: 10000 cells give n = 100. The limit of 1024
    // bounds the memory.
    const int n = std::max(1, std::min(1024, static_cast<int>(std::sqrt(static_cast<double>(cells.size())))));
    m_dCell = (extent + 2 * m_dMargin) / n;
    if (!(m_dCell > 0)) return;
    // One column and one row more than n, because the upper edge of the widened area divides to
    // exactly n.
    m_nColumns = n + 1;
    m_nRows = n + 1;
    m_vecBuckets.resize(static_cast<size_t>(m_nColumns) * m_nRows);
    for (size_t k = 0; k < cells.size(); ++k) {
      const CVLMCommon_Cell& c = cells[k];
      double x0 = c.vertices[0].x, x1 = x0, y0 = c.vertices[0].y, y1 = y0;
      for (const D3DXVECTOR2& v : c.vertices) {
        x0 = std::min<double>(x0, v.x);
        x1 = std::max<double>(x1, v.x);
        y0 = std::min<double>(y0, v.y);
        y1 = std::max<double>(y1, v.y);
      }
      // A cell with a coordinate that is not a number holds no point: it is in no bucket.
      if (!(std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1))) continue;
      // A cell is entered in every bucket its widened box touches. Since k ascends in the outer
      // loop, each bucket lists its cells in vector order, and its first hit is the one a full
      // scan would find.
      for (int r = Row(y0 - m_dMargin); r <= Row(y1 + m_dMargin); ++r) {
        for (int col = Column(x0 - m_dMargin); col <= Column(x1 + m_dMargin); ++col) {
          m_vecBuckets[static_cast<size_t>(r) * m_nColumns + col].push_back(static_cast<int32_t>(k));
        }
      }
    }
    m_bReady = true;
  }

  // The bucket of p, or null when p lies outside every widened box (or there are none).
  const std::vector<int32_t>* Bucket(const D3DXVECTOR2* p) const {
    if (!m_bReady) return nullptr;
    // The range is tested on the doubles, before the conversion to an index, so far-off or NaN
    // coordinates give null instead of an invalid conversion.
    const double c = std::floor((p->x - m_dX0) / m_dCell), r = std::floor((p->y - m_dY0) / m_dCell);
    if (!(c >= 0 && c < m_nColumns && r >= 0 && r < m_nRows)) return nullptr;
    return &m_vecBuckets[static_cast<size_t>(r) * m_nColumns + static_cast<size_t>(c)];
  }
  bool Ready() const { return m_bReady; }

private:
  // Filling clamps to the border buckets, so rounding at the edge of the area cannot produce an
  // index outside the table; a lookup in Bucket rejects such points instead.
  int Column(double x) const { return Clamp(static_cast<int>(std::floor((x - m_dX0) / m_dCell)), m_nColumns); }
  int Row(double y) const { return Clamp(static_cast<int>(std::floor((y - m_dY0) / m_dCell)), m_nRows); }
  static int Clamp(int v, int n) { return v < 0 ? 0 : (v >= n ? n - 1 : v); }

  std::vector<std::vector<int32_t>> m_vecBuckets;
  double m_dX0 = 0, m_dY0 = 0, m_dCell = 1, m_dMargin = 0;
  int m_nColumns = 0, m_nRows = 0;
  bool m_bReady = false;
};

CVLMCommon_NavMesh::CVLMCommon_NavMesh() : m_rcBounds(0, 0, 0, 0) {}

CVLMCommon_NavMesh::CVLMCommon_NavMesh(const CVLMCommon_NavMesh& other) : m_rcBounds(other.m_rcBounds) { *this = other; }

CVLMCommon_NavMesh& CVLMCommon_NavMesh::operator=(const CVLMCommon_NavMesh& other) {
  if (this == &other) return *this;
  m_nSearchCounter = other.m_nSearchCounter;
  m_nGridStep = other.m_nGridStep;
  m_nColumns = other.m_nColumns;
  m_nRows = other.m_nRows;
  m_rcBounds = other.m_rcBounds;
  m_vecCells = other.m_vecCells;
  m_vecGrid = other.m_vecGrid;
  m_mapExtra = other.m_mapExtra;
  m_vecPolygons = other.m_vecPolygons;
  // The search state points into the cells: the copy points into its own.
  auto mine = [&](const CVLMCommon_Cell* c) -> CVLMCommon_Cell* {
    // Translates a cell pointer by its position in the other mesh, which works because the cells
    // have already been copied in the same order. A pointer that is not into the other's cells
    // becomes null.
    if (!c || c < other.m_vecCells.data() || c >= other.m_vecCells.data() + other.m_vecCells.size()) return nullptr;
    return &m_vecCells[static_cast<size_t>(c - other.m_vecCells.data())];
  };
  // Until this loop runs, the copied parents still point into the other mesh and would dangle once
  // that one is gone.
  for (CVLMCommon_Cell& c : m_vecCells) c.m_pParent = mine(c.m_pParent);
  m_OpenList.Clear();
  for (CVLMCommon_Cell* c : other.m_OpenList.m_listCells) {
    if (CVLMCommon_Cell* own = mine(c)) m_OpenList.m_listCells.push_back(own);
  }
  m_pGoalCell = mine(other.m_pGoalCell);
  return *this;
}

// The caller's polygons get their links and perimeter computed too, as CalcData runs on the list
// itself before the copy. Their order is kept, so the first one takes the border's place at index
// 0.
void CVLMCommon_NavMesh::CreatePolygons(std::list<CVLMCommon_NPolygon>* l) {
  m_vecPolygons.clear();
  for (CVLMCommon_NPolygon& p : *l) {
    p.CalcData();
    m_vecPolygons.push_back(p);
  }
}

// Starts at 1 because index 0 holds the border, which surrounds the obstacles and would otherwise
// answer for them. With nested obstacles the first in vector order wins.
int CVLMCommon_NavMesh::Find(const D3DXVECTOR2* p) const {
  for (size_t i = 1; i < m_vecPolygons.size(); ++i) {
    if (m_vecPolygons[i].IsInPolygon(p)) return static_cast<int>(i);
  }
  return -1;
}

// Erasing moves the later polygons down by one. Cell links name polygons by index, so links made
// earlier no longer fit until LinkCellsAndPolygons runs on fresh cells.
void CVLMCommon_NavMesh::Pop(const D3DXVECTOR2* p) {
  const int i = Find(p);
  if (i >= 1) m_vecPolygons.erase(m_vecPolygons.begin() + i);
}

// The polygon found replaces the border, whose old outline is dropped, and the last polygon fills
// the gap. With the border B and P, Q, R, picking P leaves P, R, Q, so indices held from before
// are void.
void CVLMCommon_NavMesh::SetBorder(const D3DXVECTOR2* p) {
  if (m_vecPolygons.size() < 2) return;
  const int i = Find(p);
  if (i < 1) return;
  m_vecPolygons[0] = m_vecPolygons[static_cast<size_t>(i)];
  m_vecPolygons[static_cast<size_t>(i)] = m_vecPolygons.back();
  m_vecPolygons.pop_back();
}

// Merged polygons go to the end of the list, so indices can change here as well. When UnionPasses
// gives up, the list is still taken back, with the merges made so far.
void CVLMCommon_NavMesh::UnionAll() {
  std::list<CVLMCommon_NPolygon> work(m_vecPolygons.begin(), m_vecPolygons.end());
  m_vecPolygons.clear();
  VLMCommon_NavBuild::UnionPasses(work, true, L"CVLMCommon_NavMesh::UnionAll");
  m_vecPolygons.assign(work.begin(), work.end());
}

// The index equals the position in m_vecCells. Grid entries and links are used as positions, so
// cells must not be reordered or removed on their own. The caller's cell receives the index too.
void CVLMCommon_NavMesh::Push(CVLMCommon_Cell* c) {
  c->m_nIndex = static_cast<int32_t>(m_vecCells.size());
  m_vecCells.push_back(*c);
}

void CVLMCommon_NavMesh::CreateCells(const std::list<CVLMCommon_Triangle>* triangles, float width, float height) {
  m_rcBounds.Set(0, 0, width, height);
  m_vecCells.clear();
  m_vecCells.reserve(triangles->size());
  // The open list and the goal point into the old cells, which are gone now.
  m_OpenList.Clear();
  m_pGoalCell = nullptr;
  for (const CVLMCommon_Triangle& t : *triangles) {
    CVLMCommon_Cell cell;
    cell.SetCell(&t.vertices[0], &t.vertices[1], &t.vertices[2]);
    Push(&cell);
  }
  LinkCellsAndPolygons();
  CreateIndex();
}

// Matches edges by midpoint in one table. The polygon edges go in first, then each cell side
// either finds its partner or is stored to wait for it. A polygon edge records the cell that
// borders it, and a cell side records its neighbour or an encoded polygon. This relies on
// triangles that meet along whole sides, since a side split on one part has a different midpoint.
void CVLMCommon_NavMesh::LinkCellsAndPolygons() {
  struct Entry {
    bool polygon;
    int32_t owner;
    int32_t edge;
  };
  std::map<Midpoint, Entry> table;
  for (size_t p = 0; p < m_vecPolygons.size(); ++p) {
    CVLMCommon_NPolygon& poly = m_vecPolygons[p];
    const size_t n = poly.m_vecPoints.size();
    if (poly.m_vecLinks.size() < n) poly.m_vecLinks.resize(n, -1);
    for (size_t k = 0; k < n; ++k) {
      table.emplace(MidOf(poly.m_vecPoints[k], poly.m_vecPoints[(k + 1) % n]),
                    Entry{true, static_cast<int32_t>(p), static_cast<int32_t>(k)});
    }
  }
  for (size_t c = 0; c < m_vecCells.size(); ++c) {
    CVLMCommon_Cell& cell = m_vecCells[c];
    for (int s = 0; s < 3; ++s) {
      const Midpoint key = MidOf(cell.vertices[s], cell.vertices[(s + 1) % 3]);
      const auto found = table.find(key);
      if (found == table.end()) {
        // The first cell at a side waits here for its neighbour. If none comes, the link stays as
        // it was.
        table.emplace(key, Entry{false, static_cast<int32_t>(c), s});
        continue;
      }
      const Entry& e = found->second;
      if (e.polygon) {
        m_vecPolygons[static_cast<size_t>(e.owner)].m_vecLinks[static_cast<size_t>(e.edge)] = static_cast<int32_t>(c);
        // Polygons are stored as negative numbers to keep them apart from cell indices: polygon 0
        // becomes -1, polygon 2 becomes -3.
        cell.m_nLinks[s] = -1 - e.owner;
      } else {
        // The second cell completes both directions, so neighbour links are symmetric.
        m_vecCells[static_cast<size_t>(e.owner)].m_nLinks[e.edge] = static_cast<int32_t>(c);
        cell.m_nLinks[s] = e.owner;
      }
    }
  }
}

void CVLMCommon_NavMesh::CreateIndex() {
  // Bounds below one unit, or NaN, leave the present grid untouched.
  if (!(m_rcBounds.width >= 1) || !(m_rcBounds.height >= 1)) return;
  m_vecGrid.clear();
  m_nColumns = Trunc32(static_cast<double>(m_rcBounds.width) / m_nGridStep);
  m_nRows = Trunc32(static_cast<double>(m_rcBounds.height) / m_nGridStep);
  // The signs are tested first, so the product is formed from positive numbers, and in 64 bits it
  // cannot overflow.
  if (m_nColumns <= 0 || m_nRows <= 0 || static_cast<uint64_t>(m_nColumns) * m_nRows > kGridSquaresMax) {
    CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"CVLMCommon_NavMesh::CreateIndex: a map of %g x %g is too large for a grid\n",
                    static_cast<double>(m_rcBounds.width), static_cast<double>(m_rcBounds.height));
    // The grid is empty at this point, so GetCellIndex answers -1 for every point.
    m_nColumns = m_nRows = 0;
    return;
  }
  const size_t columns = static_cast<size_t>(m_nColumns), rows = static_cast<size_t>(m_nRows);
  m_vecGrid.reserve(columns * rows);
  const CCellBuckets buckets(m_vecCells);
  for (size_t r = 0; r < rows; ++r) {
    for (size_t c = 0; c < columns; ++c) {
      // A square is represented by its low corner, and the cell stored for it is one that holds
      // this corner.
      const D3DXVECTOR2 q(static_cast<float>(c * m_nGridStep), static_cast<float>(r * m_nGridStep));
      int32_t value = -1;
      // Neighbouring corners often lie in the same triangle, so the cells of the left and the
      // previous-row squares are tried before the buckets. Both entries have already been pushed
      // at this point.
      CVLMCommon_Cell* left = c > 0 ? CellAt(m_vecGrid[r * columns + c - 1]) : nullptr;
      CVLMCommon_Cell* up = r > 0 ? CellAt(m_vecGrid[(r - 1) * columns + c]) : nullptr;
      if (left && left->IsPointIn(&q))
        value = left->m_nIndex;
      else if (up && up->IsPointIn(&q))
        value = up->m_nIndex;
      else
        value = FindClosestCell(&q, buckets);
      m_vecGrid.push_back(value);
    }
  }
  // A corner can lie off the mesh while the rest of its square reaches into a cell, so empty
  // squares borrow from the right, the next row or the diagonal. These entries come later in the
  // scan and are still unfilled, so a value spreads by one square only: with nothing in the next
  // row, -1, -1, 7 becomes -1, 7, 7.
  for (size_t r = 0; r < rows; ++r) {
    for (size_t c = 0; c < columns; ++c) {
      int32_t& value = m_vecGrid[r * columns + c];
      if (value != -1) continue;
      const int32_t right = c + 1 < columns ? m_vecGrid[r * columns + c + 1] : -1;
      const int32_t next = r + 1 < rows ? m_vecGrid[(r + 1) * columns + c] : -1;
      const int32_t diagonal = (c + 1 < columns && r + 1 < rows) ? m_vecGrid[(r + 1) * columns + c + 1] : -1;
      if (right >= 0)
        value = right;
      else if (next >= 0)
        value = next;
      else if (diagonal >= 0)
        value = diagonal;
    }
  }
}

// Gives the position in m_vecGrid. With step 1 and 100 columns, (5.7, 2.3) gives 5 + 2 * 100 =
// 205. The sum is formed in 64 bits and checked before it is narrowed.
int CVLMCommon_NavMesh::GetIndex(const D3DXVECTOR2* p) const {
  const int64_t column = Trunc32(static_cast<double>(p->x) / m_nGridStep);
  const int64_t row = Trunc32(static_cast<double>(p->y) / m_nGridStep);
  if (column == INT32_MIN || row == INT32_MIN) return -1;
  const int64_t index = column + row * m_nColumns;
  return (index >= INT_MIN && index <= INT_MAX) ? static_cast<int>(index) : -1;
}

// Returns the first cell that holds the point; there is no search for the nearest one, and a point
// outside the mesh gives -1.
int CVLMCommon_NavMesh::FindClosestCell(const D3DXVECTOR2* p) {
  for (CVLMCommon_Cell& cell : m_vecCells) {
    if (cell.IsPointIn(p)) return cell.m_nIndex;
  }
  return -1;
}

int CVLMCommon_NavMesh::FindClosestCell(const D3DXVECTOR2* p, const CCellBuckets& buckets) {
  if (!buckets.Ready()) return FindClosestCell(p);
  const std::vector<int32_t>* bucket = buckets.Bucket(p);
  // The boxes were widened when the buckets were filled, so a point without a bucket is in no cell
  // and needs no full scan.
  if (!bucket) return -1;
  for (int32_t k : *bucket) {
    if (m_vecCells[static_cast<size_t>(k)].IsPointIn(p)) return m_vecCells[static_cast<size_t>(k)].m_nIndex;
  }
  return -1;
}

// Starts from the cell the grid names for the square and spreads breadth first over the neighbour
// links, because the cell that holds p may differ from the one at the square's corner. The search
// stops after msc_nCellSearchMax cells, so -1 can also mean that the cell lies too many steps
// away.
int CVLMCommon_NavMesh::GetCellIndex(const D3DXVECTOR2* p) {
  const int i = GetIndex(p);
  if (i < 0 || static_cast<size_t>(i) >= m_vecGrid.size()) return -1;
  const int32_t first = m_vecGrid[static_cast<size_t>(i)];
  if (!CellAt(first)) return -1;
  // Each cell examined adds at most three links, and the first cell comes on top, so neither array
  // can overflow.
  int32_t queue[msc_nCellSearchMax * 3 + 1];
  int head = 0, tail = 0;
  queue[tail++] = first;
  int32_t seen[msc_nCellSearchMax * 3 + 1];
  int seenCount = 0;
  seen[seenCount++] = first;
  while (head < tail && head < msc_nCellSearchMax) {
    CVLMCommon_Cell& cell = m_vecCells[static_cast<size_t>(queue[head++])];
    if (cell.IsPointIn(p)) return cell.m_nIndex;
    for (int32_t link : cell.m_nLinks) {
      // Neighbours link back to each other; without the seen list the same cells would fill the
      // queue again and use up the limit.
      if (!CellAt(link) || std::find(seen, seen + seenCount, link) != seen + seenCount) continue;
      seen[seenCount++] = link;
      queue[tail++] = link;
    }
  }
  return -1;
}

// The order and sizes written here are what Load reads, so both have to change together. Cell
// indices are not stored, as Load takes them from the position, and of the bounds only width and
// height are kept.
bool CVLMCommon_NavMesh::Save(const wchar_t* pszPath) const {
  VLMCommon_MapFile::CWriter w;
  w.U32(msc_dwMagic);
  w.U32(msc_dwVersion);
  w.F32(m_rcBounds.width);
  w.F32(m_rcBounds.height);
  w.U32(static_cast<uint32_t>(m_vecCells.size()));
  for (const CVLMCommon_Cell& cell : m_vecCells) {
    for (const D3DXVECTOR2& v : cell.vertices) w.F32(v.x), w.F32(v.y);
    for (int32_t link : cell.m_nLinks) w.I32(link);
  }
  w.U32(static_cast<uint32_t>(m_vecGrid.size()));
  if (!m_vecGrid.empty()) w.Bytes(m_vecGrid.data(), m_vecGrid.size() * 4);
  w.U32(static_cast<uint32_t>(m_vecPolygons.size()));
  for (const CVLMCommon_NPolygon& poly : m_vecPolygons) {
    const size_t k = poly.m_vecPoints.size();
    w.U32(static_cast<uint32_t>(k));
    w.F32(poly.m_fPerimeter);
    for (const D3DXVECTOR2& p : poly.m_vecPoints) w.F32(p.x), w.F32(p.y);
    // Missing links are written as -1, so a polygon has one link per point in the file, the 12
    // bytes per point that Load checks for.
    for (size_t j = 0; j < k; ++j) w.I32(j < poly.m_vecLinks.size() ? poly.m_vecLinks[j] : -1);
  }
  w.U32(static_cast<uint32_t>(m_mapExtra.size()));
  for (const auto& record : m_mapExtra) {
    w.F32(record.first);
    w.F32(record.second.point.x);
    w.F32(record.second.point.y);
    w.U32(static_cast<uint32_t>(record.second.items.size()));
    for (const ExtraItem& item : record.second.items) w.Bytes(item.data(), item.size());
  }
  return w.Save(pszPath);
}

// Reads everything into local containers and swaps them in at the very end, so a file that fails
// part way leaves the present mesh as it was. Returns 1 on success, 0 otherwise.
int CVLMCommon_NavMesh::Load(const wchar_t* pszPath) {
  VLMCommon_MapFile::CBytes bytes;
  if (!VLMCommon_MapFile::ReadWhole(pszPath, bytes)) return 0;
  VLMCommon_MapFile::CReader r(bytes);
  uint32_t magic = 0, version = 0, count = 0;
  float width = 0, height = 0;
  std::vector<CVLMCommon_Cell> cells;
  std::vector<int32_t> grid;
  std::vector<CVLMCommon_NPolygon> polygons;
  std::map<float, ExtraRecord> extra;
  // A cell vertex or polygon point that is not a finite number (NaN, infinity) makes the
  // file unusable: cells are found and searched by their geometry.
  size_t notFiniteAt = 0;
  bool finite = true;
  const auto point = [&](D3DXVECTOR2& p) {
    // The offset is taken before reading, so the log names the start of the first bad point.
    const size_t at = r.Offset();
    r.F32(p.x), r.F32(p.y);
    if (finite && !(std::isfinite(p.x) && std::isfinite(p.y))) {
      finite = false;
      notFiniteAt = at;
    }
  };
  bool ok = r.U32(magic) && r.U32(version) && r.F32(width) && r.F32(height) && r.U32(count) &&
            static_cast<uint64_t>(count) * kCellBytes <= r.Left();
  if (ok) cells.resize(count);
  for (uint32_t k = 0; ok && k < count; ++k) {
    D3DXVECTOR2 v[3];
    for (D3DXVECTOR2& p : v) point(p);
    CVLMCommon_Cell& cell = cells[k];
    cell.SetCell(&v[0], &v[1], &v[2]);
    for (int32_t& link : cell.m_nLinks) r.I32(link);
    cell.m_nIndex = static_cast<int32_t>(k);
  }
  ok = ok && r.U32(count) && static_cast<uint64_t>(count) * 4 <= r.Left();
  if (ok && count > 0) {
    grid.resize(count);
    r.Bytes(grid.data(), static_cast<size_t>(count) * 4);
  }
  // 8 bytes is the least a polygon takes: its point count and its perimeter.
  ok = ok && r.U32(count) && static_cast<uint64_t>(count) * 8 <= r.Left();
  for (uint32_t k = 0; ok && k < count; ++k) {
    uint32_t points = 0;
    CVLMCommon_NPolygon poly;
    ok = r.U32(points) && r.F32(poly.m_fPerimeter) && static_cast<uint64_t>(points) * 12 <= r.Left();
    if (!ok) break;
    poly.m_vecPoints.resize(points);
    poly.m_vecLinks.resize(points);
    for (D3DXVECTOR2& p : poly.m_vecPoints) point(p);
    for (int32_t& link : poly.m_vecLinks) r.I32(link);
    polygons.push_back(std::move(poly));
  }
  // 16 bytes is a record without items: key, two coordinates and the item count. Each item adds
  // 24.
  ok = ok && r.U32(count) && static_cast<uint64_t>(count) * 16 <= r.Left();
  for (uint32_t k = 0; ok && k < count; ++k) {
    float key = 0;
    uint32_t items = 0;
    ExtraRecord record;
    ok = r.F32(key) && r.F32(record.point.x) && r.F32(record.point.y) && r.U32(items) &&
         static_cast<uint64_t>(items) * 24 <= r.Left();
    if (!ok) break;
    record.items.resize(items);
    for (ExtraItem& item : record.items) r.Bytes(item.data(), item.size());
    // When a key occurs twice, emplace keeps the first record.
    if (!std::isnan(key)) extra.emplace(key, std::move(record));  // a NaN key cannot be ordered
  }
  if (ok && !finite) {
    CVLMCommon::Log(CVLMCommon::LOG_ERROR,
                    L"CVLMCommon_NavMesh::Load: %s has a point that is not a finite number (at byte %u); nothing read\n",
                    pszPath, static_cast<unsigned>(notFiniteAt));
    return 0;
  }
  if (!ok) {
    CVLMCommon::Log(CVLMCommon::LOG_ERROR,
                    L"CVLMCommon_NavMesh::Load: %s is shorter than its counts say (at byte %u of %u); nothing read\n",
                    pszPath, static_cast<unsigned>(r.Offset()), static_cast<unsigned>(bytes.size()));
    return 0;
  }
  m_rcBounds.Set(0, 0, width, height);
  // The grid size is not in the file. It is derived by the same formula as in CreateIndex, so that
  // GetIndex addresses the loaded entries row by row as they were built.
  m_nColumns = Trunc32(static_cast<double>(width) / m_nGridStep);
  m_nRows = Trunc32(static_cast<double>(height) / m_nGridStep);
  // A negative or unrepresentable size becomes 0.
  if (m_nColumns < 0) m_nColumns = 0;
  if (m_nRows < 0) m_nRows = 0;
  m_vecCells.swap(cells);
  m_vecGrid.swap(grid);
  m_vecPolygons.swap(polygons);
  m_mapExtra.swap(extra);
  // The search state refers to the cells just swapped out, which are destroyed on return.
  m_OpenList.Clear();
  m_pGoalCell = nullptr;
  return 1;
}
