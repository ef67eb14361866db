// The constrained Delaunay triangulation and its file.
#include "VLMCommon_Delaunay.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "VLMCommon.h"
#include "VLMCommon_Map_Local.h"
#include "VLMCommon_Map_Writer.h"
#include "VLMCommon_NavBuild_Local.h"

using VLMCommon_NavBuild::SegmentKey;
using VLMCommon_NavBuild::SegmentKeyHash;

namespace {

// Whether the constraint edge e blocks the segment s: they cross, and not only at an end of
// s. An edge that shares an end point with s can meet it only there (or run along it), so
// it never blocks; deciding that from the computed crossing would depend on its rounding.
bool Blocks(const CVLMCommon_Line2D& s, const CVLMCommon_Line2D& e) {
  if (e.PA == s.PA || e.PA == s.PB || e.PB == s.PA || e.PB == s.PB) return false;
  D3DXVECTOR2 x;
  return s.Intersection(&e, &x) == CVLMCommon_Line2D::SEGMENTS_INTERSECT && x != s.PA && x != s.PB;
}

}  // namespace

// The constraint edges bucketed in a uniform grid, so that a visibility test looks only at
// the edges near its segment. Every edge is entered in each square that it, widened by a
// margin far above float rounding, touches; a segment visits the squares it touches
// widened by the same margin. An edge the segment can cross is therefore always tested.
class CVLMCommon_Delaunay::CEdgeGrid {
public:
  explicit CEdgeGrid(const std::vector<CVLMCommon_Line2D>& edges) : m_Edges(edges), m_vecStamp(edges.size(), 0) {
    if (edges.empty()) return;
    double minX = edges[0].PA.x, maxX = minX, minY = edges[0].PA.y, maxY = minY;
    for (const CVLMCommon_Line2D& e : edges) {
      for (const D3DXVECTOR2* p : {&e.PA, &e.PB}) {
        minX = std::min<double>(minX, p->x);
        maxX = std::max<double>(maxX, p->x);
        minY = std::min<double>(minY, p->y);
        maxY = std::max<double>(maxY, p->y);
      }
    }
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return;
    const double extent = std::max(maxX - minX, maxY - minY);
    m_dMargin = extent * 1e-5 + 1e-6;
    m_dX0 = minX - 2 * m_dMargin;
    m_dY0 = minY - 2 * m_dMargin;
    // About two edges per square on average; at most 512 squares a side.
    const double side = std::sqrt(static_cast<double>(edges.size()) / 2.0);
    const int n = std::max(1, std::min(512, static_cast<int>(side)));
    m_dCell = (extent + 4 * m_dMargin) / n;
    if (!(m_dCell > 0)) m_dCell = 1;
    m_nColumns = std::max(1, std::min(512, static_cast<int>((maxX - m_dX0 + 2 * m_dMargin) / m_dCell) + 1));
    m_nRows = std::max(1, std::min(512, static_cast<int>((maxY - m_dY0 + 2 * m_dMargin) / m_dCell) + 1));
    m_vecSquares.resize(static_cast<size_t>(m_nColumns) * m_nRows);
    for (size_t k = 0; k < edges.size(); ++k) {
      VisitSquares(edges[k].PA, edges[k].PB, [&](std::vector<int32_t>& square) {
        if (square.empty() || square.back() != static_cast<int32_t>(k)) square.push_back(static_cast<int32_t>(k));
        return true;
      });
    }
    m_bReady = true;
  }

  bool Ready() const { return m_bReady; }

  // The corners of the polygons, point by point in the order of the point list: whether
  // the point belongs to the border, and its previous and next points. Equal points are
  // chained, so that every polygon a point belongs to is asked.
  void SetCorners(const std::vector<D3DXVECTOR2>& points, const std::list<CVLMCommon_NPolygon>& polygons) {
    m_vecCorners.clear();
    m_vecCorners.reserve(points.size());
    bool border = true;
    for (const CVLMCommon_NPolygon& poly : polygons) {
      const std::vector<D3DXVECTOR2>& pts = poly.m_vecPoints;
      const size_t n = pts.size();
      for (size_t k = 0; k < n; ++k) {
        Corner c;
        c.border = border;
        c.walled = n > 2;
        c.prev = pts[(k + n - 1) % n];
        c.next = pts[(k + 1) % n];
        m_vecCorners.push_back(c);
      }
      border = false;
    }
    std::unordered_map<SegmentKey, int32_t, SegmentKeyHash> last;
    for (size_t k = m_vecCorners.size(); k-- > 0;) {
      const SegmentKey key(points[k], points[k]);
      const auto found = last.find(key);
      m_vecCorners[k].same = found == last.end() ? -1 : found->second;
      last[key] = static_cast<int32_t>(k);
    }
  }

  // Whether the segment from point k toward q starts into the walkable area at every
  // polygon corner at point k: inside the border's corner, outside an obstacle's. A segment
  // that crosses no polygon edge lies wholly inside or wholly outside the area, so this
  // tells which.
  bool StartsInside(const std::vector<D3DXVECTOR2>& points, size_t k, const D3DXVECTOR2& q) const {
    if (k >= m_vecCorners.size()) return true;
    const D3DXVECTOR2& p = points[k];
    const double dx = static_cast<double>(q.x) - p.x, dy = static_cast<double>(q.y) - p.y;
    for (int32_t at = static_cast<int32_t>(k); at >= 0; at = m_vecCorners[static_cast<size_t>(at)].same) {
      const Corner& c = m_vecCorners[static_cast<size_t>(at)];
      if (!c.walled) continue;
      const double ix = static_cast<double>(p.x) - c.prev.x, iy = static_cast<double>(p.y) - c.prev.y;
      const double ox = static_cast<double>(c.next.x) - p.x, oy = static_cast<double>(c.next.y) - p.y;
      const double turn = ix * oy - iy * ox;   // > 0: a convex corner of the polygon
      const double s1 = ix * dy - iy * dx;     // > 0: on the polygon's side of the edge in
      const double s2 = ox * dy - oy * dx;     // > 0: on the polygon's side of the edge out
      bool inside;
      if (c.border) {
        inside = turn > 0 ? (s1 >= 0 && s2 >= 0) : turn < 0 ? (s1 >= 0 || s2 >= 0) : s1 >= 0;
      } else {
        inside = !(turn > 0 ? (s1 > 0 && s2 > 0) : turn < 0 ? (s1 > 0 || s2 > 0) : s1 > 0);
      }
      if (!inside) return false;
    }
    return true;
  }

  // As CVLMCommon_Delaunay::IsVisibleIn2Point over all edges.
  bool IsVisible(const D3DXVECTOR2* p1, const D3DXVECTOR2* p2) const {
    if (++m_nQuery == 0) {
      std::fill(m_vecStamp.begin(), m_vecStamp.end(), 0);
      m_nQuery = 1;
    }
    const CVLMCommon_Line2D s(p1, p2);
    bool visible = true;
    VisitSquares(*p1, *p2, [&](std::vector<int32_t>& square) {
      for (int32_t k : square) {
        if (m_vecStamp[static_cast<size_t>(k)] == m_nQuery) continue;
        m_vecStamp[static_cast<size_t>(k)] = m_nQuery;
        if (Blocks(s, m_Edges[static_cast<size_t>(k)])) {
          visible = false;
          return false;
        }
      }
      return true;
    });
    return visible;
  }

private:
  int Column(double x) const { return Clamp(static_cast<int>(std::floor((x - m_dX0) / m_dCell)), m_nColumns); }
  int Row(double y) const { return Clamp(static_cast<int>(std::floor((y - m_dY0) / m_dCell)), m_nRows); }
  static int Clamp(int v, int n) { return v < 0 ? 0 : (v >= n ? n - 1 : v); }

  // Calls fn for every square the segment a -> b, widened by the margin, touches, column by
  // column; stops when fn returns false.
  template <typename Fn>
  void VisitSquares(const D3DXVECTOR2& a, const D3DXVECTOR2& b, Fn fn) const {
    const double ax = a.x, ay = a.y, bx = b.x, by = b.y;
    const double lo = std::min(ax, bx), hi = std::max(ax, bx);
    const int c0 = Column(lo - m_dMargin), c1 = Column(hi + m_dMargin);
    for (int c = c0; c <= c1; ++c) {
      // The part of the segment over this column's x range (widened), and its y range.
      const double x0 = std::max(lo, m_dX0 + c * m_dCell - m_dMargin);
      const double x1 = std::min(hi, m_dX0 + (c + 1) * m_dCell + m_dMargin);
      double y0, y1;
      if (hi - lo <= 0 || x1 < x0) {
        y0 = std::min(ay, by);
        y1 = std::max(ay, by);
      } else {
        const double t0 = (x0 - ax) / (bx - ax), t1 = (x1 - ax) / (bx - ax);
        const double ya = ay + (by - ay) * std::min(1.0, std::max(0.0, t0));
        const double yb = ay + (by - ay) * std::min(1.0, std::max(0.0, t1));
        y0 = std::min(ya, yb);
        y1 = std::max(ya, yb);
      }
      const int r0 = Row(y0 - m_dMargin), r1 = Row(y1 + m_dMargin);
      for (int r = r0; r <= r1; ++r) {
        if (!fn(m_vecSquares[static_cast<size_t>(r) * m_nColumns + c])) return;
      }
    }
  }

  struct Corner {
    bool border = false;
    bool walled = false;  // the polygon has edges
    D3DXVECTOR2 prev, next;
    int32_t same = -1;    // the next point equal to this one, or -1
  };

  const std::vector<CVLMCommon_Line2D>& m_Edges;
  std::vector<Corner> m_vecCorners;
  mutable std::vector<std::vector<int32_t>> m_vecSquares;
  mutable std::vector<uint32_t> m_vecStamp;
  mutable uint32_t m_nQuery = 0;
  double m_dX0 = 0, m_dY0 = 0, m_dCell = 1, m_dMargin = 0;
  int m_nColumns = 0, m_nRows = 0;
  bool m_bReady = false;
};

void CVLMCommon_Delaunay::InitPolygons(const std::vector<CVLMCommon_NPolygon>* v) {
  m_listPolygons.assign(v->begin(), v->end());
}

bool CVLMCommon_Delaunay::CreateDelaunay(const std::vector<CVLMCommon_NPolygon>* v) {
  InitPolygons(v);
  return CreateDelaunay();
}

void CVLMCommon_Delaunay::Clear() {
  m_vecPoints.clear();
  m_vecConstraintEdges.clear();
  m_listOpenEdges.clear();
}

void CVLMCommon_Delaunay::ClearAll() {
  m_listPolygons.clear();
  m_listTriangles.clear();
  Clear();
}

void CVLMCommon_Delaunay::InitData(const std::list<CVLMCommon_NPolygon>* pPolys) {
  for (const CVLMCommon_NPolygon& poly : *pPolys) {
    const std::vector<D3DXVECTOR2>& pts = poly.m_vecPoints;
    m_vecPoints.insert(m_vecPoints.end(), pts.begin(), pts.end());
    if (pts.size() > 2) {
      for (size_t j = 1; j < pts.size(); ++j) m_vecConstraintEdges.emplace_back(&pts[j - 1], &pts[j]);
      m_vecConstraintEdges.emplace_back(&pts.back(), &pts.front());
    }
  }
  m_nBorderPointCount = pPolys->empty() ? 0 : static_cast<int32_t>(pPolys->front().m_vecPoints.size());
}

bool CVLMCommon_Delaunay::GetEdgeAt(int k, CVLMCommon_Line2D* pOut) const {
  if (k < 0 || static_cast<size_t>(k) >= m_vecConstraintEdges.size()) return false;
  *pOut = m_vecConstraintEdges[static_cast<size_t>(k)];
  return true;
}

void CVLMCommon_Delaunay::GetInitOutEdge(CVLMCommon_Line2D* pOut) {
  if (!GetEdgeAt(0, pOut)) return;
  int i = 0;
  bool found;
  do {
    ++i;
    found = false;
    for (const D3DXVECTOR2& p : m_vecPoints) {
      if (p != pOut->PA && p != pOut->PB && pOut->ClassifyPoint(&p, 0.0f) == CVLMCommon_Line2D::ON_LINE) {
        found = true;
        break;
      }
    }
    if (found) GetEdgeAt(i, pOut);
  } while (found && i < m_nBorderPointCount - 1);
}

bool CVLMCommon_Delaunay::IndexOfVector(const CVLMCommon_Line2D* pLine, std::list<CVLMCommon_Line2D>* pEdges,
                                        std::list<CVLMCommon_Line2D>::iterator& it) {
  for (it = pEdges->begin(); it != pEdges->end(); ++it) {
    if (it->Equal(pLine)) return true;
  }
  return false;
}

bool CVLMCommon_Delaunay::IsVisibleIn2Point(const D3DXVECTOR2* p1, const D3DXVECTOR2* p2) const {
  if (m_pGrid && m_pGrid->Ready()) return m_pGrid->IsVisible(p1, p2);
  const CVLMCommon_Line2D s(p1, p2);
  for (const CVLMCommon_Line2D& e : m_vecConstraintEdges) {
    if (Blocks(s, e)) return false;
  }
  return true;
}

bool CVLMCommon_Delaunay::IsVisiblePointOfLine(const D3DXVECTOR2* p, CVLMCommon_Line2D* pEdge) const {
  if (*p == pEdge->PA || *p == pEdge->PB) return false;
  if (pEdge->ClassifyPoint(p, CVLMCommon_Line2D::msc_fEpsilon) != CVLMCommon_Line2D::POSITIVE_SIDE) return false;
  return IsVisibleIn2Point(&pEdge->PA, p) && IsVisibleIn2Point(&pEdge->PB, p);
}

float CVLMCommon_Delaunay::LineAngle(const D3DXVECTOR2* a, const D3DXVECTOR2* b, const D3DXVECTOR2* c) {
  const D3DXVECTOR2 u = *a - *b, v = *c - *b;
  const float cosine = (u.x * v.x + u.y * v.y) / std::sqrt((u.x * u.x + u.y * u.y) * (v.x * v.x + v.y * v.y));
  if (cosine >= 1.0f) return 0.0f;
  if (cosine <= -1.0f) return -3.1415927f;
  const float theta = std::acos(cosine);
  return (u.x * v.y - u.y * v.x > 0) ? theta : -theta;
}

bool CVLMCommon_Delaunay::CircumCircle(CCircle* pOut, const D3DXVECTOR2* p1, const D3DXVECTOR2* p2,
                                       const D3DXVECTOR2* p3) {
  const float eps = CVLMCommon_Line2D::msc_fEpsilon;
  if (std::fabs(p1->y - p2->y) < eps && std::fabs(p2->y - p3->y) < eps) return false;
  float cx, cy;
  if (std::fabs(p2->y - p1->y) < eps) {
    const float m2 = -(p3->x - p2->x) / (p3->y - p2->y);
    const float mx2 = (p2->x + p3->x) / 2, my2 = (p2->y + p3->y) / 2;
    cx = (p1->x + p2->x) / 2;
    cy = m2 * (cx - mx2) + my2;
  } else if (std::fabs(p3->y - p2->y) < eps) {
    const float m1 = -(p2->x - p1->x) / (p2->y - p1->y);
    const float mx1 = (p1->x + p2->x) / 2, my1 = (p1->y + p2->y) / 2;
    cx = (p2->x + p3->x) / 2;
    cy = m1 * (cx - mx1) + my1;
  } else {
    const float m1 = -(p2->x - p1->x) / (p2->y - p1->y);
    const float m2 = -(p3->x - p2->x) / (p3->y - p2->y);
    const float mx1 = (p1->x + p2->x) / 2, my1 = (p1->y + p2->y) / 2;
    const float mx2 = (p2->x + p3->x) / 2, my2 = (p2->y + p3->y) / 2;
    cx = (m1 * mx1 - m2 * mx2 + my2 - my1) / (m1 - m2);
    cy = m1 * (cx - mx1) + my1;
  }
  const float dx = p2->x - cx, dy = p2->y - cy;
  pOut->Set(cx, cy, std::sqrt(dx * dx + dy * dy));
  return true;
}

void CVLMCommon_Delaunay::CircleBounds(CRectangle* pOut, const CCircle* c) {
  pOut->Set(c->x - c->radius, c->y - c->radius, 2 * c->radius, 2 * c->radius);
}

bool CVLMCommon_Delaunay::FindDT(D3DXVECTOR2* pOut, CVLMCommon_Line2D* pEdge) const {
  const size_t n = m_vecPoints.size();
  // Whether point k is a candidate, tested on first need: -1 not yet known.
  std::vector<int8_t> candidate(n, -1);
  auto isCandidate = [&](size_t k) {
    if (candidate[k] < 0) {
      // Besides seeing both ends, the point must close a triangle inside the walkable area:
      // a concave border lets ends see each other along the outside.
      candidate[k] = IsVisiblePointOfLine(&m_vecPoints[k], pEdge) &&
                     (!m_pGrid || (m_pGrid->StartsInside(m_vecPoints, k, pEdge->PA) &&
                                   m_pGrid->StartsInside(m_vecPoints, k, pEdge->PB)));
    }
    return candidate[k] == 1;
  };
  size_t first = 0;
  while (first < n && !isCandidate(first)) ++first;
  if (first == n) return false;
  D3DXVECTOR2 d = m_vecPoints[first];
  const D3DXVECTOR2 pa = pEdge->PA, pb = pEdge->PB;
  for (;;) {
    CCircle circle;
    CRectangle box(0, 0, 0, 0);
    // Without a circle every candidate is looked at.
    const bool bounded = CircumCircle(&circle, &pa, &pb, &d);
    if (bounded) CircleBounds(&box, &circle);
    const float a0 = std::fabs(LineAngle(&pa, &d, &pb));
    bool better = false;
    for (size_t k = 0; k < n; ++k) {
      const D3DXVECTOR2& c = m_vecPoints[k];
      if (c == pa || c == pb || c == d || (bounded && !box.Contains(&c))) continue;
      if (!(std::fabs(LineAngle(&pa, &c, &pb)) > a0) || !isCandidate(k)) continue;
      d = c;
      better = true;
      break;
    }
    if (!better) break;
  }
  *pOut = d;
  return true;
}

bool CVLMCommon_Delaunay::CreateDelaunay() {
  m_listTriangles.clear();
  Clear();
  InitData(&m_listPolygons);
  if (m_vecConstraintEdges.empty()) {
    Clear();
    return true;
  }
  CVLMCommon_Line2D e0;
  GetInitOutEdge(&e0);
  m_listOpenEdges.push_back(e0);

  std::unordered_set<SegmentKey, SegmentKeyHash> constraints;
  constraints.reserve(m_vecConstraintEdges.size() * 2);
  for (const CVLMCommon_Line2D& e : m_vecConstraintEdges) constraints.insert(SegmentKey(e));
  std::unordered_map<SegmentKey, std::list<CVLMCommon_Line2D>::iterator, SegmentKeyHash> open;
  open.emplace(SegmentKey(e0), m_listOpenEdges.begin());

  CEdgeGrid grid(m_vecConstraintEdges);
  grid.SetCorners(m_vecPoints, m_listPolygons);
  m_pGrid = &grid;

  // A triangulation of n points with h holes has n + 2h - 2 triangles; a front that has
  // made twice as many (plus slack) keeps covering the same ground.
  const size_t trianglesMax = 2 * (m_vecPoints.size() + 2 * m_listPolygons.size()) + 16;
  bool ok = true;
  while (!m_listOpenEdges.empty()) {
    CVLMCommon_Line2D e = m_listOpenEdges.front();
    m_listOpenEdges.pop_front();
    open.erase(SegmentKey(e));
    D3DXVECTOR2 d;
    if (!FindDT(&d, &e)) continue;
    m_listTriangles.emplace_back();
    m_listTriangles.back().SetTriangle(&e.PA, &e.PB, &d);
    if (m_listTriangles.size() > trianglesMax) {
      CVLMCommon::Log(CVLMCommon::LOG_ERROR,
                      L"CVLMCommon_Delaunay::CreateDelaunay: the front did not close after %u triangles for %u "
                      L"points (points on one circle in an unlucky order?); no triangles are kept\n",
                      static_cast<unsigned>(trianglesMax), static_cast<unsigned>(m_vecPoints.size()));
      m_listTriangles.clear();
      ok = false;
      break;
    }
    const CVLMCommon_Line2D sides[2] = {CVLMCommon_Line2D(&e.PA, &d), CVLMCommon_Line2D(&d, &e.PB)};
    for (const CVLMCommon_Line2D& l : sides) {
      const SegmentKey key(l);
      if (constraints.count(key)) continue;
      const auto found = open.find(key);
      if (found != open.end()) {
        m_listOpenEdges.erase(found->second);
        open.erase(found);
        continue;
      }
      m_listOpenEdges.push_back(l);
      open.emplace(key, std::prev(m_listOpenEdges.end()));
    }
  }
  m_pGrid = nullptr;
  Clear();
  return ok;
}

bool CVLMCommon_Delaunay::Save(const wchar_t* pszPath) const {
  VLMCommon_MapFile::CWriter w;
  w.U32(msc_dwMagic);
  w.U32(msc_dwVersion);
  w.I32(m_nBorderPointCount);
  w.U32(static_cast<uint32_t>(m_listPolygons.size()));
  for (const CVLMCommon_NPolygon& poly : m_listPolygons) {
    w.U32(static_cast<uint32_t>(poly.m_vecPoints.size()));
    for (const D3DXVECTOR2& p : poly.m_vecPoints) w.F32(p.x), w.F32(p.y);
  }
  w.U32(static_cast<uint32_t>(m_listTriangles.size()));
  for (const CVLMCommon_Triangle& t : m_listTriangles) {
    for (const D3DXVECTOR2& p : t.vertices) w.F32(p.x), w.F32(p.y);
  }
  return w.Save(pszPath);
}

int CVLMCommon_Delaunay::Load(const wchar_t* pszPath) {
  std::vector<uint8_t> bytes;
  if (!VLMCommon_NavBuild::ReadWholeFile(pszPath, bytes)) return 0;
  VLMCommon_MapFile::CReader r(bytes);
  uint32_t magic = 0, version = 0, polygons = 0, triangles = 0;
  int32_t border = 0;
  std::list<CVLMCommon_NPolygon> readPolygons;
  std::list<CVLMCommon_Triangle> readTriangles;
  // A coordinate that is not a finite number (NaN, infinity) makes the file unusable: the
  // geometry and the mesh built from it have no meaning for it.
  size_t notFiniteAt = 0;
  bool finite = true;
  const auto point = [&](D3DXVECTOR2& p) {
    const size_t at = r.Offset();
    r.F32(p.x), r.F32(p.y);
    if (finite && !(std::isfinite(p.x) && std::isfinite(p.y))) {
      finite = false;
      notFiniteAt = at;
    }
  };
  bool ok = r.U32(magic) && r.U32(version) && r.I32(border) && r.U32(polygons) &&
            static_cast<uint64_t>(polygons) * 4 <= r.Left();
  for (uint32_t k = 0; ok && finite && k < polygons; ++k) {
    uint32_t n = 0;
    ok = r.U32(n) && static_cast<uint64_t>(n) * 8 <= r.Left();
    if (!ok) break;
    std::vector<D3DXVECTOR2> pts(n);
    for (D3DXVECTOR2& p : pts) point(p);
    readPolygons.emplace_back(static_cast<int>(n), &pts);
  }
  ok = ok && finite && r.U32(triangles) && static_cast<uint64_t>(triangles) * 24 <= r.Left();
  for (uint32_t k = 0; ok && finite && k < triangles; ++k) {
    D3DXVECTOR2 v[3];
    for (D3DXVECTOR2& p : v) point(p);
    readTriangles.emplace_back();
    readTriangles.back().SetTriangle(&v[0], &v[1], &v[2]);
  }
  if (!finite) {
    CVLMCommon::Log(CVLMCommon::LOG_ERROR,
                    L"CVLMCommon_Delaunay::Load: %s has a point that is not a finite number (at byte %u); nothing read\n",
                    pszPath, static_cast<unsigned>(notFiniteAt));
    return 0;
  }
  if (!ok) {
    CVLMCommon::Log(CVLMCommon::LOG_ERROR,
                    L"CVLMCommon_Delaunay::Load: %s is shorter than its counts say (at byte %u of %u); nothing read\n",
                    pszPath, static_cast<unsigned>(r.Offset()), static_cast<unsigned>(bytes.size()));
    return 0;
  }
  m_nBorderPointCount = border;
  m_listPolygons.swap(readPolygons);
  m_listTriangles.swap(readTriangles);
  return 1;
}

void CVLMCommon_Delaunay::UnionAll() { VLMCommon_NavBuild::UnionPasses(m_listPolygons, false, L"CVLMCommon_Delaunay::UnionAll"); }
