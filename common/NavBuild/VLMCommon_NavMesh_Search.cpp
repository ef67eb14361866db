// The builder's own path search over its cells: placing start and end, the line of
// sight, the A* search with its sorted open list, and the funnel pass.
#include <algorithm>
#include <climits>
#include <cmath>

#include "VLMCommon.h"
#include "VLMCommon_NavMesh.h"

namespace {

const float kMinMovedDistance = 1.0f;  // a moved end this close to the start is no path
const float kStartRadiusMax = 5.0f;
const float kStartRadiusStep = 0.1f;
// Caps the walk of FindNearEnd at 1048576 steps, whatever the map size and grid step work out to.
const int64_t kEndStepsMax = 1 << 20;

}  // namespace

// The order holds only while no listed cell's f changes. A caller that lowers f must call Update
// straight afterwards. The list holds plain pointers into the cell vector, so the vector must not
// grow or be replaced during a search.
void NMList::Insert(CVLMCommon_Cell* c) {
  auto it = m_listCells.begin();
  while (it != m_listCells.end() && (*it)->m_fF < c->m_fF) ++it;
  m_listCells.insert(it, c);
}

CVLMCommon_Cell* NMList::PopFront() {
  if (m_listCells.empty()) return nullptr;
  CVLMCommon_Cell* c = m_listCells.front();
  m_listCells.pop_front();
  return c;
}

// The caller has already stored the new f, so the cell may be out of order here. The lookup
// therefore compares pointers and not f, and the erase restores a sorted list before Insert walks
// it.
void NMList::Update(CVLMCommon_Cell* c) {
  const auto it = std::find(m_listCells.begin(), m_listCells.end(), c);
  if (it == m_listCells.end()) return;
  m_listCells.erase(it);
  Insert(c);
}

float CVLMCommon_NavMesh::ComputeDistance(const D3DXVECTOR2* a, const D3DXVECTOR2* b) {
  return std::fabs(a->x - b->x) + std::fabs(a->y - b->y);
}

float CVLMCommon_NavMesh::LineCross(const CVLMCommon_Line2D* l1, const CVLMCommon_Line2D* l2) {
  const float dx1 = l1->PB.x - l1->PA.x, dy1 = l1->PB.y - l1->PA.y;
  const float dx2 = l2->PB.x - l2->PA.x, dy2 = l2->PB.y - l2->PA.y;
  return dx1 * dy2 - dy1 * dx2;
}

// Follows the line from cell to cell, leaving each one through the side whose two corners lie on
// opposite sides of it. When both cells are the same the answer is true without any test. A line
// that passes exactly through a corner gives a zero cross product, finds no side and returns
// false; AsFindPathByPoint then falls back on the full search.
bool CVLMCommon_NavMesh::LineOfSight(CVLMCommon_Line2D* pLine, CVLMCommon_Cell* pFrom, CVLMCommon_Cell* pTo) {
  if (!pFrom) pFrom = CellAt(GetCellIndex(&pLine->PA));
  if (!pTo) pTo = CellAt(GetCellIndex(&pLine->PB));
  if (!pFrom || !pTo) return false;
  CVLMCommon_Line2D a(&pLine->PA, &pLine->PA), b(&pLine->PA, &pLine->PA);
  CVLMCommon_Cell* c = pFrom;
  // A straight line enters every cell at most once; more steps than cells means the links
  // lead in a circle.
  for (size_t step = 0; c != pTo; ++step) {
    if (step > m_vecCells.size()) return false;
    CVLMCommon_Cell* next = nullptr;
    int side = -1;
    for (int k = 0; k < 3 && side < 0; ++k) {
      a.SetPB(&c->vertices[k]);
      b.SetPB(&c->vertices[(k + 1) % 3]);
      // Both signs matter: they pick the side crossed on the way out and reject the one crossed on
      // the way in, which runs the other way. For a line from (0,0) to (10,0), the side from
      // (5,-2) to (5,3) gives 20 and -30 and is taken; reversed, it would fail.
      if (LineCross(&a, pLine) > 0 && LineCross(&b, pLine) < 0) side = k;
    }
    if (side < 0) return false;
    // A side without a neighbour has a link outside the cell range, which CellAt turns into null,
    // so the line ends at a wall.
    next = CellAt(c->m_nLinks[side]);
    if (!next) return false;
    c = next;
  }
  return true;
}

// The radius is the outer loop, so a hit at 0.1 in any direction wins over one at 0.2. Only the
// four axis directions are probed, and *p stays as it was when nothing is found.
int CVLMCommon_NavMesh::GetStartCell(D3DXVECTOR2* p) {
  const int cell = GetCellIndex(p);
  if (cell >= 0) return cell;
  static const D3DXVECTOR2 kDirections[4] = {D3DXVECTOR2(-1, 0), D3DXVECTOR2(0, -1), D3DXVECTOR2(1, 0),
                                             D3DXVECTOR2(0, 1)};
  for (float r = kStartRadiusStep; r < kStartRadiusMax; r += kStartRadiusStep) {
    for (const D3DXVECTOR2& direction : kDirections) {
      const D3DXVECTOR2 probe = *p + r * direction;
      const int found = GetCellIndex(&probe);
      if (found >= 0) {
        *p = probe;
        return found;
      }
    }
  }
  return -1;
}

// With the end at (50,20), the start at (20,20) and a grid step of 1, the points tried are
// (49,20), (48,20) and so on. The walk does not stop at the start; it goes on until it finds a
// cell, leaves the map or uses up its steps.
int CVLMCommon_NavMesh::FindNearEnd(D3DXVECTOR2* pEnd, const D3DXVECTOR2* pStart) {
  const int cell = GetCellIndex(pEnd);
  if (cell >= 0) return cell;
  const D3DXVECTOR2 toward = *pStart - *pEnd;
  D3DXVECTOR2 d;
  D3DXVec2Normalize(&d, &toward);
  d *= static_cast<float>(m_nGridStep);
  // Normalizing a zero vector leaves it zero, so equal points end here instead of probing one spot
  // over and over.
  if (D3DXVec2Length(&d) < 0.001f) return -1;
  // The walk leaves the map after about (width + height) / step steps; a map whose size
  // does not fit a float step stops at the bound.
  const double span = (static_cast<double>(m_rcBounds.width) + m_rcBounds.height) / m_nGridStep + 2.0;
  // The inner minimum keeps the conversion to a 64-bit integer within range, and a span that is
  // not a number fails the comparison and gives no steps.
  const int64_t steps = span > 0 ? std::min<int64_t>(static_cast<int64_t>(std::min(span, 4.0e18)), kEndStepsMax) : 0;
  D3DXVECTOR2 q = *pEnd;
  for (int64_t k = 0; k < steps; ++k) {
    if (q.x < 0 || q.y < 0 || q.x >= m_rcBounds.width || q.y >= m_rcBounds.height) return -1;
    q += d;
    const int found = GetCellIndex(&q);
    if (found >= 0) {
      *pEnd = q;
      return found;
    }
  }
  return -1;
}

int CVLMCommon_NavMesh::AsFindPathByPoint(D3DXVECTOR3* pStart, D3DXVECTOR3* pEnd, std::vector<D3DXVECTOR3>* pOut) {
  if (!pStart || !pEnd || !pOut) return 0;
  // With 100 columns x is kept within 10 to 90. The upper limit is applied last, so on a grid
  // narrower than 20 columns it wins over the lower one. The caller's end is changed here even if
  // no path is found later.
  pEnd->x = std::min(std::max(pEnd->x, msc_fBorder), static_cast<float>(m_nColumns) - msc_fBorder);
  pEnd->z = std::min(std::max(pEnd->z, msc_fBorder), static_cast<float>(m_nRows) - msc_fBorder);
  std::vector<D3DXVECTOR3>& out = *pOut;
  out.clear();
  D3DXVECTOR2 s(pStart->x, pStart->z), e(pEnd->x, pEnd->z);
  if (s == e) {
    out = {*pStart, *pEnd};
    return 1;
  }
  // Only the local copy s is moved onto the mesh. The path still begins at the caller's *pStart,
  // while sight line, costs and the gap check use s.
  const int startIndex = GetStartCell(&s);
  const int endIndex = FindNearEnd(&e, &s);
  if (startIndex < 0 || endIndex < 0) return 0;
  if (e != D3DXVECTOR2(pEnd->x, pEnd->z)) {
    pEnd->x = e.x;
    pEnd->z = e.y;
    const D3DXVECTOR2 gap = e - s;
    if (D3DXVec2Length(&gap) < kMinMovedDistance) return 0;
  }
  CVLMCommon_Cell* startCell = &m_vecCells[static_cast<size_t>(startIndex)];
  CVLMCommon_Cell* endCell = &m_vecCells[static_cast<size_t>(endIndex)];
  CVLMCommon_Line2D line(&s, &e);
  if (startCell == endCell || LineOfSight(&line, startCell, endCell)) {
    out = {*pStart, *pEnd};
    return 1;
  }

  // The search runs from the goal back to the start, so that the start's parent chain
  // leads toward the goal.
  if (m_nSearchCounter == INT32_MAX) {  // a fresh count: no cell may look reached
    for (CVLMCommon_Cell& c : m_vecCells) c.m_nSearchStamp = -1;
    m_nSearchCounter = 0;
  }
  // Raising the count makes every stamp of earlier searches stale, so cells need no clearing
  // between searches. A cell with the current stamp has been reached, and it is closed once its
  // open flag is off.
  ++m_nSearchCounter;
  m_OpenList.Clear();
  m_OpenList.Insert(endCell);
  endCell->ZeroData();
  endCell->m_nSearchStamp = m_nSearchCounter;
  // The names swap with the direction: the search's goal is the cell where the walker starts, and
  // AsGetPath follows the parents from there.
  m_pGoalCell = startCell;
  const int32_t cells = static_cast<int32_t>(m_vecCells.size());
  bool reached = false;
  while (!m_OpenList.IsEmpty()) {
    CVLMCommon_Cell* c = m_OpenList.PopFront();
    c->m_bOpen = false;
    if (c == m_pGoalCell) {
      reached = true;
      break;
    }
    // The point from which this cell's step costs are measured: the end itself for the first cell,
    // otherwise the corner chosen when the cell was reached, or its centre if none is recorded.
    D3DXVECTOR2 wp;
    if (c == endCell)
      wp = e;
    else if (c->m_nWayPointCorner > -1 && c->m_nWayPointCorner <= 2)
      wp = c->vertices[c->m_nWayPointCorner];
    else
      c->GetCenter(&wp);
    for (int k = 0; k < 3; ++k) {
      const int32_t n = c->m_nLinks[k];
      if (n < 0 || n >= cells) continue;
      CVLMCommon_Cell* next = &m_vecCells[static_cast<size_t>(n)];
      if (next->m_nSearchStamp == m_nSearchCounter && !next->m_bOpen) continue;  // closed
      const D3DXVECTOR2& a = c->vertices[k];
      const D3DXVECTOR2& b = c->vertices[(k + 1) % 3];
      D3DXVECTOR2 centre;
      next->GetCenter(&centre);
      float step;
      D3DXVECTOR2 q;
      // Of the shared side's two corners, the one with the shorter detour from wp to s is taken, b
      // on a tie. With wp (0,0), s (10,0), a (5,1) and b (5,4) the sums are 18 for b and 12 for a,
      // so a is taken with step 6.
      if (ComputeDistance(&wp, &b) + ComputeDistance(&s, &b) > ComputeDistance(&wp, &a) + ComputeDistance(&s, &a)) {
        step = ComputeDistance(&wp, &a);
        // The estimate starts a sixteenth of the way from the corner to the neighbour's centre, so
        // cells meeting at one corner can get different values. Corner (5,1) and centre (7,3) give
        // (5.125, 1.125).
        q = (15.0f * a + centre) / 16.0f;
        next->SetWayPoint(&a);
      } else {
        step = ComputeDistance(&wp, &b);
        q = (15.0f * b + centre) / 16.0f;
        next->SetWayPoint(&b);
      }
      const float h = ComputeDistance(&s, &q);
      if (next->m_nSearchStamp != m_nSearchCounter) {
        next->m_nSearchStamp = m_nSearchCounter;
        next->m_pParent = c;
        next->m_bOpen = true;
        next->m_fG = c->m_fG + step;
        next->m_fH = h;
        next->m_fF = next->m_fG + next->m_fH;
        m_OpenList.Insert(next);
        next->SetAndGetArrivalWall(c->m_nIndex);
      } else if (next->m_fF > (c->m_fG + step) + h) {
        next->m_fG = c->m_fG + step;
        next->m_fH = h;
        next->m_fF = next->m_fG + next->m_fH;
        next->m_pParent = c;
        m_OpenList.Update(next);
        next->SetAndGetArrivalWall(c->m_nIndex);
      }
    }
  }
  if (!reached) return 0;
  AsGetPath(pStart, pEnd, pOut);
  m_OpenList.Clear();
  return 1;
}

void CVLMCommon_NavMesh::AsGetPath(const D3DXVECTOR3* pStart, const D3DXVECTOR3* pEnd, std::vector<D3DXVECTOR3>* pOut) {
  std::vector<CVLMCommon_Cell*> corridor;
  // Parents lead from the start's cell to the end's cell, so the corridor is already in walking
  // order. The size limit stops the loop should the parents form a ring.
  for (CVLMCommon_Cell* c = m_pGoalCell; c && corridor.size() <= m_vecCells.size(); c = c->m_pParent) {
    corridor.push_back(c);
  }
  if (corridor.size() <= 1) {
    pOut->push_back(*pStart);
    pOut->push_back(*pEnd);
    return;
  }
  pOut->push_back(*pStart);
  const D3DXVECTOR2 g(pEnd->x, pEnd->z);
  WayPoint wp = {D3DXVECTOR2(pStart->x, pStart->z), corridor[0], 0};
  // Each turn moves the apex to a later corridor cell or to the goal, so a sound mesh needs
  // fewer turns than twice the corridor; more means the links do not share their sides.
  const size_t turnsMax = corridor.size() * 2 + 2;
  size_t turns = 0;
  // Exact comparison is enough, because GetFurthestWayPoint copies the goal unchanged into the
  // position when it gets there.
  while (wp.position != g) {
    if (++turns > turnsMax) {
      CVLMCommon::Log(CVLMCommon::LOG_WARN,
                      L"CVLMCommon_NavMesh::AsGetPath: the funnel stalled after %u turns; the path ends straight at "
                      L"the goal\n",
                      static_cast<unsigned>(turnsMax));
      pOut->push_back(D3DXVECTOR3(g.x, 0.0f, g.y));
      break;
    }
    GetFurthestWayPoint(&wp, &corridor, &g);
    pOut->push_back(D3DXVECTOR3(wp.position.x, 0.0f, wp.position.y));
  }
}

// Narrows a wedge from the apex through the sides between successive corridor cells. When one edge
// of the wedge would cross the other, the path must bend at that other edge's corner, which
// becomes the new apex. If no crossing occurs up to the last cell, the goal is in view and becomes
// the position.
void CVLMCommon_NavMesh::GetFurthestWayPoint(WayPoint* pWp, std::vector<CVLMCommon_Cell*>* pCorridor,
                                             const D3DXVECTOR2* pEnd) {
  std::vector<CVLMCommon_Cell*>& corridor = *pCorridor;
  const int size = static_cast<int>(corridor.size());
  const int i = pWp->index;
  if (size == 0) {
    pWp->position = *pEnd;
    return;
  }
  if (i < 0 || i >= size - 1) {
    *pWp = {*pEnd, corridor[static_cast<size_t>(size - 1)], size - 1};
    return;
  }
  // The portal of cell j is the side it shares with cell j + 1. The last cell has none, so the
  // goal stands in as a portal of no width, which lets the same tests decide whether it is
  // visible.
  auto portal = [&](int j, D3DXVECTOR2& left, D3DXVECTOR2& right) {
    if (j == size - 1) {
      left = right = *pEnd;
      return;
    }
    const CVLMCommon_Cell* cell = corridor[static_cast<size_t>(j)];
    const int wall = (cell->m_nArrivalWall >= 0 && cell->m_nArrivalWall <= 2) ? cell->m_nArrivalWall : 0;
    left = cell->vertices[wall];
    right = cell->vertices[(wall + 1) % 3];
  };
  const D3DXVECTOR2 apex = pWp->position;
  D3DXVECTOR2 left, right;
  portal(i, left, right);
  CVLMCommon_Line2D a(&apex, &left), b(&apex, &right);
  int leftIndex = i, rightIndex = i;
  const float eps = CVLMCommon_Line2D::msc_fEpsilon;
  for (int j = i + 1; j < size; ++j) {
    D3DXVECTOR2 portalLeft, portalRight;
    portal(j, portalLeft, portalRight);
    // Neighbouring portals often share a corner; an unchanged one cannot narrow the wedge and is
    // skipped.
    if (portalLeft != left) {
      // The left corner has passed the right edge, so the path turns at the right corner. If that
      // corner was last set at cell 3 and the crossing shows at cell 5, the next turn starts again
      // from cell 3.
      if (b.ClassifyPoint(&portalLeft, eps) == CVLMCommon_Line2D::POSITIVE_SIDE) {
        *pWp = {right, corridor[static_cast<size_t>(rightIndex)], rightIndex};
        return;
      }
      // A corner outside the wedge would widen it and is ignored; the older, tighter corner and
      // its index stay in force.
      if (a.ClassifyPoint(&portalLeft, eps) != CVLMCommon_Line2D::NEGATIVE_SIDE) {
        left = portalLeft;
        a.SetPB(&portalLeft);
        leftIndex = j;
      }
    }
    if (portalRight != right) {
      // The mirror case: the right corner has passed the left edge, so the turn is at the left
      // corner.
      if (a.ClassifyPoint(&portalRight, eps) == CVLMCommon_Line2D::NEGATIVE_SIDE) {
        *pWp = {left, corridor[static_cast<size_t>(leftIndex)], leftIndex};
        return;
      }
      if (b.ClassifyPoint(&portalRight, eps) != CVLMCommon_Line2D::POSITIVE_SIDE) {
        right = portalRight;
        b.SetPB(&portalRight);
        rightIndex = j;
      }
    }
  }
  *pWp = {*pEnd, corridor[static_cast<size_t>(size - 1)], size - 1};
}
