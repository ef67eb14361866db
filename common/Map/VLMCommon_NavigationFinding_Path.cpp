// The path search over the navigation cells: placing start and end on the mesh, the line
// of sight, the A* search and the funnel pass.
#include "VLMCommon_NavigationFinding.h"

#include <algorithm>
#include <cmath>

#include "VLMCommon.h"

namespace {

const float kMinMovedDistance = 0.5f;  // a moved end this close to the start is no path
const float kStartRadiusMax = 5.0f;
const float kStartRadiusStep = 0.1f;
// Unit steps of the end toward the start: never more than the map holds, and never an
// endless walk on a map whose size does not fit a float step.
const int64_t kEndStepsMax = 1 << 20;

// Which of two open cells comes out first: the lower F (equal F in no fixed order).
bool Before(const CVLMCommon_FindingCell* a, const CVLMCommon_FindingCell* b) { return a->m_fF < b->m_fF; }

// The open list: a binary min-heap on F over cell pointers, with each open cell's slot in
// the heap kept beside the cells so that a cell whose cost improves moves up in place.
class OpenHeap {
public:
  OpenHeap(std::vector<CVLMCommon_FindingCell*>* heap, std::vector<int32_t>* slot, const CVLMCommon_FindingCell* base)
      : m_heap(*heap), m_slot(*slot), m_base(base) {
    m_heap.clear();
  }
  bool Empty() const { return m_heap.empty(); }
  const std::vector<CVLMCommon_FindingCell*>& Cells() const { return m_heap; }
  void Push(CVLMCommon_FindingCell* cell) {
    m_heap.push_back(cell);
    Up(m_heap.size() - 1);
  }
  CVLMCommon_FindingCell* Pop() {
    CVLMCommon_FindingCell* top = m_heap.front();
    CVLMCommon_FindingCell* last = m_heap.back();
    m_heap.pop_back();
    if (!m_heap.empty()) {
      m_heap.front() = last;
      Down(0);
    }
    return top;
  }
  // The cell's F has fallen: it moves toward the top.
  void Improved(const CVLMCommon_FindingCell* cell) { Up(static_cast<size_t>(m_slot[Index(cell)])); }

private:
  size_t Index(const CVLMCommon_FindingCell* cell) const { return static_cast<size_t>(cell - m_base); }
  void Place(size_t at, CVLMCommon_FindingCell* cell) {
    m_heap[at] = cell;
    m_slot[Index(cell)] = static_cast<int32_t>(at);
  }
  void Up(size_t at) {
    CVLMCommon_FindingCell* cell = m_heap[at];
    while (at > 0) {
      const size_t parent = (at - 1) / 2;
      if (!Before(cell, m_heap[parent])) break;
      Place(at, m_heap[parent]);
      at = parent;
    }
    Place(at, cell);
  }
  void Down(size_t at) {
    CVLMCommon_FindingCell* cell = m_heap[at];
    const size_t size = m_heap.size();
    for (;;) {
      size_t child = 2 * at + 1;
      if (child >= size) break;
      if (child + 1 < size && Before(m_heap[child + 1], m_heap[child])) ++child;
      if (!Before(m_heap[child], cell)) break;
      Place(at, m_heap[child]);
      at = child;
    }
    Place(at, cell);
  }

  std::vector<CVLMCommon_FindingCell*>& m_heap;
  std::vector<int32_t>& m_slot;
  const CVLMCommon_FindingCell* m_base;
};

int WallOf(const CVLMCommon_FindingCell* cell) {
  return (cell->m_nArrivalWall >= 0 && cell->m_nArrivalWall <= 2) ? cell->m_nArrivalWall : 0;
}

}  // namespace

float CVLMCommon_NavigationFinding::LineCross(const D3DXVECTOR2* a, const D3DXVECTOR2* b, const D3DXVECTOR2* c,
                                              const D3DXVECTOR2* d) {
  return (b->x - a->x) * (d->y - c->y) - (b->y - a->y) * (d->x - c->x);
}

float CVLMCommon_NavigationFinding::ComputeDistance(const D3DXVECTOR2* a, const D3DXVECTOR2* b) {
  return std::fabs(a->x - b->x) + std::fabs(a->y - b->y);
}

int CVLMCommon_NavigationFinding::GetStartCell(D3DXVECTOR2* pStart, const D3DXVECTOR2* /*pEnd*/) const {
  const int cell = GetCellIndex(pStart);
  if (cell >= 0) return cell;
  static const D3DXVECTOR2 kDirections[4] = {D3DXVECTOR2(-1, 0), D3DXVECTOR2(0, -1), D3DXVECTOR2(1, 0),
                                             D3DXVECTOR2(0, 1)};
  for (float r = kStartRadiusStep; r < kStartRadiusMax; r += kStartRadiusStep) {
    for (const D3DXVECTOR2& direction : kDirections) {
      const D3DXVECTOR2 p = *pStart + r * direction;
      const int found = GetCellIndex(&p);
      if (found >= 0) {
        *pStart = p;
        return found;
      }
    }
  }
  return -1;
}

int CVLMCommon_NavigationFinding::GetEndCell(D3DXVECTOR2* pEnd, const D3DXVECTOR2* pStart) const {
  const int cell = GetCellIndex(pEnd);
  if (cell >= 0) return cell;
  const D3DXVECTOR2 toward = *pStart - *pEnd;
  if (D3DXVec2Length(&toward) < 0.001f) return -1;
  D3DXVECTOR2 d;
  D3DXVec2Normalize(&d, &toward);
  const D3DXVECTOR2 from = *pEnd;
  const double span = static_cast<double>(m_fWidth) + static_cast<double>(m_fHeight) + 2.0;
  const int64_t steps = span > 0 ? std::min<int64_t>(static_cast<int64_t>(std::min(span, 4.0e18)), kEndStepsMax) : 0;
  for (int64_t k = 1; k <= steps; ++k) {
    const D3DXVECTOR2 p = from + static_cast<float>(k) * d;
    if (p.x < 0 || p.y < 0 || p.x >= m_fWidth || p.y >= m_fHeight) return -1;
    const int found = GetCellIndex(&p);
    if (found < 0) continue;
    *pEnd = p;
    const D3DXVECTOR2 further = p + d;
    const int deeper = GetCellIndex(&further);
    if (deeper >= 0) {
      *pEnd = further;
      return deeper;
    }
    return found;
  }
  return -1;
}

bool CVLMCommon_NavigationFinding::LinOfSight(const D3DXVECTOR2* a, const D3DXVECTOR2* b,
                                              const CVLMCommon_FindingCell* pCellA,
                                              const CVLMCommon_FindingCell* pCellB) const {
  const CVLMCommon_FindingCell* cell = pCellA;
  const int32_t cells = static_cast<int32_t>(m_vecCells.size());
  // A straight line enters every cell at most once; more steps than cells means the links
  // lead in a circle.
  for (int32_t step = 0; cell && cell != pCellB; ++step) {
    if (step > cells) return false;
    int leave = -1;
    for (int k = 0; k < 3 && leave < 0; ++k) {
      if (LineCross(a, &cell->m_vCorner[k], a, b) > 0 && LineCross(a, &cell->m_vCorner[(k + 1) % 3], a, b) < 0) {
        leave = k;
      }
    }
    if (leave < 0) return false;
    const int32_t link = cell->m_nLink[leave];
    if (link < 0 || link >= cells) return false;
    cell = &m_vecCells[static_cast<size_t>(link)];
  }
  return cell == pCellB;
}

void CVLMCommon_NavigationFinding::GetFurthestWaypoint(D3DXVECTOR2* pPos, int* pIndex,
                                                       std::vector<CVLMCommon_FindingCell*>* pCorridor,
                                                       const D3DXVECTOR2* pEnd) const {
  std::vector<CVLMCommon_FindingCell*>& corridor = *pCorridor;
  const int size = static_cast<int>(corridor.size());
  const int i = *pIndex;
  if (i < 0 || i >= size - 1) {
    *pPos = *pEnd;
    *pIndex = size - 1;
    return;
  }
  const D3DXVECTOR2 apex = *pPos;
  const CVLMCommon_FindingCell* here = corridor[static_cast<size_t>(i)];
  D3DXVECTOR2 left, right;
  here->GetLine(WallOf(here), &left, &right);
  int leftIndex = i, rightIndex = i;
  for (int j = i + 1; j < size; ++j) {
    D3DXVECTOR2 portalLeft, portalRight;
    if (j == size - 1) {
      portalLeft = portalRight = *pEnd;
    } else {
      const CVLMCommon_FindingCell* cell = corridor[static_cast<size_t>(j)];
      cell->GetLine(WallOf(cell), &portalLeft, &portalRight);
    }
    if (portalLeft != left) {
      if (here->LineClassifyPoint(&apex, &right, &portalLeft) == 2) {
        *pPos = right;
        *pIndex = rightIndex;
        return;
      }
      if (here->LineClassifyPoint(&apex, &left, &portalLeft) != 1) {
        left = portalLeft;
        leftIndex = j;
      }
    }
    if (portalRight != right) {
      if (here->LineClassifyPoint(&apex, &left, &portalRight) == 1) {
        *pPos = left;
        *pIndex = leftIndex;
        return;
      }
      if (here->LineClassifyPoint(&apex, &right, &portalRight) != 2) {
        right = portalRight;
        rightIndex = j;
      }
    }
  }
  *pPos = *pEnd;
  *pIndex = size - 1;
}

bool CVLMCommon_NavigationFinding::AStarFinding(D3DXVECTOR3* pStart, D3DXVECTOR3* pEnd, std::vector<D3DXVECTOR3>* pOut) {
  if (!pStart || !pEnd || !pOut) return false;
  pEnd->x = std::min(std::max(pEnd->x, msc_fBorder), m_fWidth - msc_fBorder);
  pEnd->z = std::min(std::max(pEnd->z, msc_fBorder), m_fHeight - msc_fBorder);
  std::vector<D3DXVECTOR3>& out = *pOut;
  out.clear();
  D3DXVECTOR2 s(pStart->x, pStart->z), e(pEnd->x, pEnd->z);
  if (s == e) {
    out = {*pStart, *pEnd};
    return true;
  }
  const int startIndex = GetStartCell(&s, &e);
  const int endIndex = GetEndCell(&e, &s);
  if (startIndex < 0 || endIndex < 0) return false;
  if (e != D3DXVECTOR2(pEnd->x, pEnd->z)) {
    pEnd->x = e.x;
    pEnd->z = e.y;
    const D3DXVECTOR2 gap = e - s;
    if (D3DXVec2Length(&gap) < kMinMovedDistance) return false;
  }
  CVLMCommon_FindingCell* startCell = &m_vecCells[static_cast<size_t>(startIndex)];
  CVLMCommon_FindingCell* endCell = &m_vecCells[static_cast<size_t>(endIndex)];
  if (LinOfSight(&s, &e, startCell, endCell)) {
    out = {*pStart, *pEnd};
    return true;
  }

  // The search runs from the goal back to the start, so that the start's parent chain
  // leads toward the goal.
  ++m_nSearchCounter;
  endCell->ClearData();
  endCell->m_nSearchStamp = m_nSearchCounter;
  if (m_vecOpenSlot.size() != m_vecCells.size()) m_vecOpenSlot.assign(m_vecCells.size(), 0);
  OpenHeap open(&m_vecOpen, &m_vecOpenSlot, m_vecCells.data());
  open.Push(endCell);
  const int32_t cells = static_cast<int32_t>(m_vecCells.size());
  bool reached = false;
  while (!open.Empty()) {
    CVLMCommon_FindingCell* c = open.Pop();
    c->m_bOpen = false;
    if (c == startCell) {
      reached = true;
      break;
    }
    D3DXVECTOR2 wp;
    if (c == endCell)
      wp = e;
    else if (c->m_nWaypointCorner >= 0 && c->m_nWaypointCorner <= 2)
      wp = c->m_vCorner[c->m_nWaypointCorner];
    else
      c->GetCenterPos(&wp);
    for (int k = 0; k < 3; ++k) {
      const int32_t n = c->m_nLink[k];
      if (n < 0 || n >= cells) continue;
      CVLMCommon_FindingCell* next = &m_vecCells[static_cast<size_t>(n)];
      if (next->m_nSearchStamp == m_nSearchCounter && !next->m_bOpen) continue;  // closed
      const D3DXVECTOR2& a = c->m_vCorner[k];
      const D3DXVECTOR2& b = c->m_vCorner[(k + 1) % 3];
      D3DXVECTOR2 centre;
      next->GetCenterPos(&centre);
      float step;
      D3DXVECTOR2 q;
      if (ComputeDistance(&wp, &b) + ComputeDistance(&s, &b) > ComputeDistance(&wp, &a) + ComputeDistance(&s, &a)) {
        step = ComputeDistance(&wp, &a);
        q = (15.0f * a + centre) / 16.0f;
        next->SetWaypoint(&a);
      } else {
        step = ComputeDistance(&wp, &b);
        q = (15.0f * b + centre) / 16.0f;
        next->SetWaypoint(&b);
      }
      const float h = ComputeDistance(&s, &q);
      if (next->m_nSearchStamp != m_nSearchCounter) {
        next->m_nSearchStamp = m_nSearchCounter;
        next->m_pParent = c;
        next->m_bOpen = true;
        next->m_fG = c->m_fG + step;
        next->m_fH = h;
        next->m_fF = next->m_fG + next->m_fH;
        open.Push(next);
        next->SetArrivalWall(c->m_nIndex);
      } else if (next->m_fF > (c->m_fG + step) + h) {
        next->m_fG = c->m_fG + step;
        next->m_fH = h;
        next->m_fF = next->m_fG + next->m_fH;
        next->m_pParent = c;
        open.Improved(next);
        next->SetArrivalWall(c->m_nIndex);
      }
    }
  }
  for (CVLMCommon_FindingCell* cell : open.Cells()) cell->m_bOpen = false;  // the next search starts clean
  if (!reached) return false;

  // The corridor: the start cell and its parents up to the goal's cell.
  std::vector<CVLMCommon_FindingCell*> corridor;
  for (CVLMCommon_FindingCell* cell = startCell; cell && corridor.size() <= m_vecCells.size(); cell = cell->m_pParent) {
    corridor.push_back(cell);
  }
  out.push_back(*pStart);
  D3DXVECTOR2 p = s;
  int index = 0;
  // Each turn moves the apex to a later corridor cell or to the end, so a sound mesh needs
  // fewer turns than twice the corridor; more means the links do not share their sides.
  const size_t turnsMax = corridor.size() * 2 + 2;
  size_t turns = 0;
  while (p != e) {
    if (++turns > turnsMax) {
      CVLMCommon::Log(CVLMCommon::LOG_WARN,
                      L"CVLMCommon_NavigationFinding::AStarFinding: the funnel stalled after %u turns; the path "
                      L"ends straight at the goal\n",
                      static_cast<unsigned>(turnsMax));
      p = e;
      out.push_back(D3DXVECTOR3(p.x, 0.0f, p.y));
      break;
    }
    GetFurthestWaypoint(&p, &index, &corridor, &e);
    out.push_back(D3DXVECTOR3(p.x, 0.0f, p.y));
  }
  return true;
}
