// Polygons of the navigation-mesh builder: order, tests, union and detours.
#include "VLMCommon_NPolygon.h"

#include <algorithm>
#include <cmath>

#include "VLMCommon_Triangle.h"

namespace {

// Both constants are float values widened to double, and kTwoPi is exactly twice kPi. The float
// nearest to pi lies slightly above the double one, so a half turn returned by atan2 is not folded
// by Angle2D.
const double kPi = static_cast<double>(3.1415927f);
const double kTwoPi = static_cast<double>(6.2831855f);

// The perimeter and the detour lengths use this same measure, so GetPathInfo can compare them:
// (0,0) to (3,4) counts 7, not 5.
float Manhattan(const D3DXVECTOR2& a, const D3DXVECTOR2& b) { return std::fabs(a.x - b.x) + std::fabs(a.y - b.y); }

// Frees the nodes of Union however it ends.
struct NodeLists {
  // The vectors own the nodes; next and twin only refer to them. IntersectPoint has to append
  // every node it creates here, or that node is never freed.
  std::vector<CVLMCommon_NPolygon::Node*> a, b;
  ~NodeLists() {
    for (CVLMCommon_NPolygon::Node* n : a) delete n;
    for (CVLMCommon_NPolygon::Node* n : b) delete n;
  }
};

// Outline order is carried by next, with null at the last node. The order in the vector matches it
// only until IntersectPoint appends crossings at the end, so later walks have to follow next.
void MakeList(const std::vector<D3DXVECTOR2>& points, bool fromThis, std::vector<CVLMCommon_NPolygon::Node*>& out) {
  out.reserve(points.size() * 2);
  for (const D3DXVECTOR2& p : points) {
    CVLMCommon_NPolygon::Node* n = new CVLMCommon_NPolygon::Node(p, false, fromThis);
    if (!out.empty()) out.back()->next = n;
    out.push_back(n);
  }
}

}  // namespace

CVLMCommon_NPolygon::CVLMCommon_NPolygon() : m_rcBound(-1, 0, 0, 0) {}

CVLMCommon_NPolygon::CVLMCommon_NPolygon(int /*nCount*/, const std::vector<D3DXVECTOR2>* pPoints)
    : m_rcBound(-1, 0, 0, 0), m_vecPoints(*pPoints) {}

void CVLMCommon_NPolygon::Push(const D3DXVECTOR2* p) {
  m_vecPoints.push_back(*p);
  m_vecLinks.push_back(-1);
  m_rcBound.x = -1;
}

// The perimeter that GetPathInfo halves is computed here, so a polygon filled with Push is not
// ready for detours before this call. Reversing the points does no harm to links that are still
// the -1 written by Push.
void CVLMCommon_NPolygon::EndPush() {
  if (!IsCWSort()) CWSort();
  CalcData();
}

void CVLMCommon_NPolygon::CalcData() {
  // Existing links survive a repeated call, since resize touches new entries only.
  m_vecLinks.resize(m_vecPoints.size(), 0);
  float perimeter = 0.0f;
  const size_t n = m_vecPoints.size();
  for (size_t k = 0; k < n; ++k) perimeter += Manhattan(m_vecPoints[k], m_vecPoints[(k + 1) % n]);
  m_fPerimeter = perimeter;
}

void CVLMCommon_NPolygon::Clear() {
  m_vecPoints.clear();
  m_vecLinks.clear();
  m_rcBound.x = -1;
}

int CVLMCommon_NPolygon::GetPointIndex(const D3DXVECTOR2* p) const {
  for (size_t k = 0; k < m_vecPoints.size(); ++k) {
    if (m_vecPoints[k] == *p) return static_cast<int>(k);
  }
  return -1;
}

int CVLMCommon_NPolygon::GetNodeIndex(const std::vector<Node*>* pNodes, const D3DXVECTOR2* p) {
  for (size_t k = 0; k < pNodes->size(); ++k) {
    if ((*pNodes)[k]->point == *p) return static_cast<int>(k);
  }
  return -1;
}

bool CVLMCommon_NPolygon::GetRectangle(CRectangle* pOut) {
  // A negative x doubles as the mark for "not computed". A box that really starts left of 0 is
  // therefore worked out again on each call, with the same result.
  if (m_rcBound.x < 0 && !m_vecPoints.empty()) {
    float minX = m_vecPoints[0].x, maxX = minX, minY = m_vecPoints[0].y, maxY = minY;
    for (const D3DXVECTOR2& p : m_vecPoints) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    m_rcBound.Set(minX, minY, maxX - minX, maxY - minY);
  }
  *pOut = m_rcBound;
  return true;
}

float CVLMCommon_NPolygon::Multiply(const D3DXVECTOR2* a, const D3DXVECTOR2* b, const D3DXVECTOR2* c) {
  return CVLMCommon_Triangle::Multiply(a, b, c);
}

// The lowest point, leftmost among equals, is an extreme corner of the outline, so the turn there
// gives the orientation of a whole simple polygon, even a concave one. For (0,0), (1,0), (1,1),
// (0,1) the corner is (0,0), prev is (0,1) and next is (1,0); the product is 0*0 - 1*1 = -1, so
// the order is right.
bool CVLMCommon_NPolygon::IsCWSort() const {
  const size_t n = m_vecPoints.size();
  if (n == 0) return false;
  size_t a = 0;
  for (size_t k = 1; k < n; ++k) {
    const D3DXVECTOR2& v = m_vecPoints[k];
    if (v.y < m_vecPoints[a].y || (v.y == m_vecPoints[a].y && v.x < m_vecPoints[a].x)) a = k;
  }
  const D3DXVECTOR2& prev = m_vecPoints[a == 0 ? n - 1 : a - 1];
  const D3DXVECTOR2& next = m_vecPoints[a == n - 1 ? 0 : a + 1];
  return Multiply(&prev, &next, &m_vecPoints[a]) < 0;
}

void CVLMCommon_NPolygon::CWSort() {
  if (m_vecPoints.size() < 2 || IsCWSort()) return;
  std::reverse(m_vecPoints.begin(), m_vecPoints.end());
}

double CVLMCommon_NPolygon::Angle2D(double x1, double y1, double x2, double y2) {
  // The difference of two atan2 results lies within two half turns either way, so one correction
  // is enough: from -170 to 170 degrees gives 340, folded to -20.
  double d = std::atan2(y2, x2) - std::atan2(y1, x1);
  while (d > kPi) d -= kTwoPi;
  while (d < -kPi) d += kTwoPi;
  return d;
}

// Adds up the signed angles under which p sees the edges. Around an inside point they make a full
// turn, around an outside point they cancel to about 0, and half a turn separates the two cases.
// From the centre of a square the sum is four times 90 degrees. Without points the sum is 0 and
// the answer false.
bool CVLMCommon_NPolygon::IsInPolygon(const D3DXVECTOR2* p) const {
  const size_t n = m_vecPoints.size();
  double sum = 0.0;
  for (size_t k = 0; k < n; ++k) {
    const D3DXVECTOR2& a = m_vecPoints[k];
    const D3DXVECTOR2& b = m_vecPoints[(k + 1) % n];
    // Both y differences are taken the other way up, which mirrors the picture and flips the sign
    // of the sum; fabs below makes that irrelevant.
    sum += Angle2D(a.x - p->x, p->y - a.y, b.x - p->x, p->y - b.y);
  }
  return std::fabs(sum) >= kPi;
}

bool CVLMCommon_NPolygon::IsSimplicity() const {
  const size_t n = m_vecPoints.size();
  if (n < 2) return false;
  std::vector<CVLMCommon_Line2D> edges(n);
  for (size_t k = 0; k < n; ++k) edges[k].SetLine(&m_vecPoints[k], &m_vecPoints[(k + 1) % n]);
  for (size_t j = 0; j < n; ++j) {
    for (size_t k = 0; k < n; ++k) {
      const CVLMCommon_Line2D& ej = edges[j];
      const CVLMCommon_Line2D& ek = edges[k];
      if (ej.Equal(&ek)) continue;
      D3DXVECTOR2 x;
      if (ej.Intersection(&ek, &x) != CVLMCommon_Line2D::SEGMENTS_INTERSECT) continue;
      // Neighbouring edges meet at their shared corner, so a crossing at an end point of either
      // edge is accepted. The bow tie (0,0), (2,2), (2,0), (0,2) fails because two of its edges
      // cross at (1,1), inside both.
      if (x != ej.PA && x != ej.PB && x != ek.PA && x != ek.PB) return false;
    }
  }
  return true;
}

// Walks the edges of A and, at the first new crossing with an edge of B, splits both edges with a
// pair of twin nodes. A stays at the same node after a split, so the shortened edge is tested
// again until nothing new is found on it; the rest of the old edge is handled when the walk
// reaches the new node. Both outlines must be in the builder's clockwise order for the entering
// flag to be right.
int CVLMCommon_NPolygon::IntersectPoint(std::vector<Node*>* pA, std::vector<Node*>* pB) const {
  std::vector<Node*>& listA = *pA;
  std::vector<Node*>& listB = *pB;
  if (listA.empty() || listB.empty()) return 0;
  Node* const firstA = listA.front();
  Node* const firstB = listB.front();
  int count = 0;
  Node* a = firstA;
  while (a) {
    CVLMCommon_Line2D ea(&a->point, a->next ? &a->next->point : &firstA->point);
    bool found = false;
    for (Node* b = firstB; b; b = b->next) {
      CVLMCommon_Line2D eb(&b->point, b->next ? &b->next->point : &firstB->point);
      D3DXVECTOR2 x;
      // Intersection counts end points, so the crossing just inserted would be found again on the
      // shortened edge. Refusing points already in list A is what lets the walk advance; it also
      // means that a crossing exactly on a corner of A gets no node.
      if (ea.Intersection(&eb, &x) != CVLMCommon_Line2D::SEGMENTS_INTERSECT || GetNodeIndex(pA, &x) != -1) continue;
      ++count;
      Node* nA = new Node(x, true, true);
      listA.push_back(nA);
      Node* nB = new Node(x, true, false);
      listB.push_back(nB);
      nA->twin = nB;
      nB->twin = nA;
      nA->next = a->next;
      a->next = nA;
      nB->next = b->next;
      b->next = nB;
      // The positive side of an edge of A is its interior, so B runs into A here when its edge
      // ends on that side. An end exactly on the line does not count as entering.
      if (ea.ClassifyPoint(&eb.PB, 0.0f) == CVLMCommon_Line2D::POSITIVE_SIDE) nA->entering = nB->entering = true;
      found = true;
      break;
    }
    if (!found) a = a->next;
  }
  return count;
}

// Follows whichever outline runs outside the other, changing lists at crossings, and starts a new
// trace at each crossing not yet visited. For squares (0,0)-(2,2) and (1,1)-(3,3) the trace starts
// at (2,1), takes B through (3,1), (3,3), (1,3) to (1,2), then A through (0,2), (0,0), (2,0) back
// to the start: one outline of eight points.
void CVLMCommon_NPolygon::LinkToPolygon(std::vector<Node*>* pA, std::vector<Node*>* pB,
                                        std::vector<CVLMCommon_NPolygon>* pOut) const {
  Node* const firstA = pA->front();
  Node* const firstB = pB->front();
  // Every node is emitted at most once per trace, and a trace visits at most every node of
  // both lists; a trace longer than that has lost its way (it never is on sound outlines).
  const size_t stepsMax = pA->size() + pB->size() + 1;
  for (Node* start : *pA) {
    if (!start->isCrossing || start->visited) continue;
    std::vector<D3DXVECTOR2> pts;
    Node* r = start;
    do {
      r->visited = true;
      if (r->isCrossing) {
        r->twin->visited = true;
        // On A the walk leaves for B where B comes out of A; on B it leaves for A where B goes in.
        // In the other two cases the current outline is already the outer one.
        if (r->fromThis != r->entering) r = r->twin;
      }
      pts.push_back(r->point);
      r = r->next ? r->next : (r->fromThis ? firstA : firstB);
    } while (r->point != pts[0] && pts.size() <= stepsMax);
    pOut->push_back(CVLMCommon_NPolygon(static_cast<int>(pts.size()), &pts));
  }
}

bool CVLMCommon_NPolygon::Union(CVLMCommon_NPolygon* pOther, std::vector<CVLMCommon_NPolygon>* pOut) {
  CRectangle mine, theirs;
  GetRectangle(&mine);
  pOther->GetRectangle(&theirs);
  // Emptiness is tested before the boxes are compared, because GetRectangle has no computed box to
  // give for a polygon without points.
  if (m_vecPoints.empty() || pOther->m_vecPoints.empty() || !mine.Intersects(&theirs)) return false;
  NodeLists lists;
  MakeList(m_vecPoints, true, lists.a);
  MakeList(pOther->m_vecPoints, false, lists.b);
  // No crossing means no union, also when one polygon lies wholly inside the other; both then stay
  // as they are.
  if (IntersectPoint(&lists.a, &lists.b) < 1) return false;
  LinkToPolygon(&lists.a, &lists.b, pOut);
  return true;
}

// Measures the way from the entry point forward through nEntry to the exit, and takes the other
// way round when that is more than half the perimeter. On a square of side 10 with corners (0,0),
// (10,0), (10,10), (0,10), entered at (0,3) with nEntry 0 and left at (10,3), the length is 3 + 10
// + 3 = 16, at most 20: corners 0 and 1. At height 8 it is 26: corners 3 and 2.
bool CVLMCommon_NPolygon::GetPathInfo(CVLMCommon_Line2D& path, int nEntry, int nTag, int& nExitLink,
                                      D3DXVECTOR2& point, CVLMCommon_Line2D& exitEdge,
                                      std::list<TWayPoint>& out) const {
  const int n = static_cast<int>(m_vecPoints.size());
  if (n < 2 || nEntry < 0 || nEntry >= n) return false;
  // Has to come before the loop, since Intersection overwrites point with crossings.
  float len = Manhattan(m_vecPoints[nEntry], point);
  int cur = nEntry, nxt = (nEntry + 1) % n;
  // The edge that ends at nEntry is never tested: the path came in through it, and its crossing
  // would be mistaken for the exit.
  while (nxt != nEntry) {
    CVLMCommon_Line2D edge(&m_vecPoints[cur], &m_vecPoints[nxt]);
    if (path.Intersection(&edge, &point) == CVLMCommon_Line2D::SEGMENTS_INTERSECT) {
      nExitLink = cur < static_cast<int>(m_vecLinks.size()) ? m_vecLinks[cur] : -1;
      exitEdge = edge;
      break;
    }
    len += Manhattan(m_vecPoints[cur], m_vecPoints[nxt]);
    cur = nxt;
    nxt = (nxt + 1) % n;
  }
  if (nxt == nEntry) return false;
  len += Manhattan(m_vecPoints[cur], point);
  if (len > m_fPerimeter / 2) {
    // Backward from the corner before the entry point to nxt, the far end of the exit edge.
    for (int k = nEntry - 1;; --k) {
      if (k < 0) k = n - 1;
      out.push_back(TWayPoint(m_vecPoints[k], nTag, 1));
      if (k == nxt) break;
    }
  } else {
    for (int k = nEntry;; k = (k + 1) % n) {
      out.push_back(TWayPoint(m_vecPoints[k], nTag, 1));
      if (k == cur) break;
    }
  }
  out.push_back(TWayPoint(point, nTag, 0));
  return true;
}
