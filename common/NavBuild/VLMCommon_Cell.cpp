// Navigation cells of the mesh builder: links, point tests and the cell-level path queries.
#include "VLMCommon_Cell.h"

#include <cmath>

namespace {

float Manhattan(const D3DXVECTOR2& a, const D3DXVECTOR2& b) { return std::fabs(a.x - b.x) + std::fabs(a.y - b.y); }

}  // namespace

CVLMCommon_Cell::CVLMCommon_Cell() {
  // D3DXVECTOR2's default constructor sets nothing, so the midpoints are cleared by hand.
  for (D3DXVECTOR2& m : m_vWallMidpoints) m = D3DXVECTOR2(0, 0);
  ZeroData();
}

void CVLMCommon_Cell::SetCell(const D3DXVECTOR2* a, const D3DXVECTOR2* b, const D3DXVECTOR2* c) {
  SetTriangle(a, b, c);
  Init();
}

void CVLMCommon_Cell::Init() {
  CalculateData();
  // Side k runs from corner k to corner k + 1, and midpoint k lies on it. All three must be ready
  // before the next loop, which measures from each midpoint to the following one.
  for (int k = 0; k < 3; ++k) m_vWallMidpoints[k] = (vertices[k] + vertices[(k + 1) % 3]) * 0.5f;
  for (int k = 0; k < 3; ++k) {
    const D3DXVECTOR2 d = m_vWallMidpoints[(k + 1) % 3] - m_vWallMidpoints[k];
    m_fMidDistances[k] = D3DXVec2Length(&d);
  }
}

void CVLMCommon_Cell::SetLinks(const int* pLinks) {
  for (int k = 0; k < 3; ++k) m_nLinks[k] = pLinks[k];
}

// The side may be stored in either direction, as two neighbours with the same winding run along it
// in opposite ways. If a is corner 0 and b is corner 2, the shared side is number 2, from corner 2
// to corner 0. Corners must match exactly.
bool CVLMCommon_Cell::RequestLink(const D3DXVECTOR2* a, const D3DXVECTOR2* b, const CVLMCommon_Cell* pAsker) {
  for (int k = 0; k < 3; ++k) {
    if (vertices[k] != *a) continue;
    if (vertices[(k + 1) % 3] == *b) {
      m_nLinks[k] = pAsker->m_nIndex;
      return true;
    }
    if (vertices[(k + 2) % 3] == *b) {
      m_nLinks[(k + 2) % 3] = pAsker->m_nIndex;
      return true;
    }
  }
  return false;
}

void CVLMCommon_Cell::CheckAndLink(CVLMCommon_Cell* pOther) {
  for (int k = 0; k < 3; ++k) {
    // Only sides still unlinked (-1) are offered. A match sets the link in both cells, and the
    // search stops there because two different triangles share at most one side.
    if (m_nLinks[k] != -1) continue;
    if (pOther->RequestLink(&vertices[k], &vertices[(k + 1) % 3], this)) {
      m_nLinks[k] = pOther->m_nIndex;
      return;
    }
  }
}

int CVLMCommon_Cell::GetLinkIndex(const CVLMCommon_Line2D* pLine) {
  if (!DataCalculated) CalculateData();
  for (int k = 0; k < 3; ++k) {
    if (sides[k].Equal(pLine)) return k;
  }
  return -1;
}

int CVLMCommon_Cell::GetNearPonitIndex(const D3DXVECTOR2* p) const {
  for (int k = 0; k < 3; ++k) {
    if (std::fabs(vertices[k].x - p->x) < 1 && std::fabs(vertices[k].y - p->y) < 1) return k;
  }
  return -1;
}

int CVLMCommon_Cell::IsMidPoint(const D3DXVECTOR2* p) {
  // Init rather than CalculateData, because the midpoints are filled only there.
  if (!DataCalculated) Init();
  for (int k = 0; k < 3; ++k) {
    if (m_vWallMidpoints[k] == *p) return k;
  }
  return -1;
}

// Resets the state of a search only; corners, sides and links stay.
void CVLMCommon_Cell::ZeroData() {
  m_nWayPointCorner = -1;
  m_fF = m_fG = m_fH = 0.0f;
  m_pParent = nullptr;
  m_bOpen = false;
  m_nSearchStamp = -1;
  m_nArrivalWall = 0;
}

void CVLMCommon_Cell::SetWayPoint(const D3DXVECTOR2* p) { m_nWayPointCorner = GetVector(p); }

int CVLMCommon_Cell::SetAndGetArrivalWall(int nLink) {
  for (int k = 0; k < 3; ++k) {
    if (m_nLinks[k] == nLink) {
      m_nArrivalWall = k;
      return k;
    }
  }
  // Without a match the earlier arrival wall stays in place.
  return -1;
}

void CVLMCommon_Cell::ComputeHeuristic(const D3DXVECTOR2* p) {
  if (!DataCalculated) CalculateData();
  // The distance is the sum of both axes, so it can exceed the straight line: offsets of 3 and 4
  // give 7, not 5.
  m_fH = Manhattan(*p, centre);
}

void CVLMCommon_Cell::ComputeHeuristicByMid(const D3DXVECTOR2* a, const D3DXVECTOR2* b) { m_fH = Manhattan(*a, *b); }

int CVLMCommon_Cell::GetOutIndex(CVLMCommon_Line2D& path, int nFromLink, int& nSide, D3DXVECTOR2* pOut) {
  if (!DataCalculated) CalculateData();
  for (int k = 0; k < 3; ++k) {
    // Skips the side the path came in by. A negative link can stand on several border sides, so
    // there nSide, the entry side on input, must match as well.
    if (m_nLinks[k] == nFromLink && (nFromLink >= 0 || k == nSide)) continue;
    if (path.Intersection(&sides[k], pOut) == CVLMCommon_Line2D::SEGMENTS_INTERSECT) {
      nSide = k;
      // This can also be -1, for a crossed side without a neighbour; nSide then names that side.
      return m_nLinks[k];
    }
  }
  return -1;
}

int CVLMCommon_Cell::GetOutIndex(CVLMCommon_Line2D* pPath, int nEntry) {
  if (!DataCalculated) CalculateData();
  // With no entry side, the corners that coincide with the path's ends decide first.
  if (nEntry == -1) {
    int count = 0, a = -1, b = -1;
    for (int k = 0; k < 3; ++k) {
      if (vertices[k] == pPath->PA) ++count, a = k;
      if (vertices[k] == pPath->PB) ++count, b = k;
    }
    if (count == 0) {
      for (int k = 0; k < 3; ++k) {
        if (pPath->Intersection(&sides[k], nullptr) == CVLMCommon_Line2D::SEGMENTS_INTERSECT) return k;
      }
      return -1;
    }
    // Side (a + 1) % 3 is the one opposite corner a: a path starting at corner 0 leaves by side 1,
    // between corners 1 and 2.
    if (count == 1) return a >= 0 ? (a + 1) % 3 : (b + 1) % 3;
    if (count == 2) return b;
    return -1;
  }
  if (nEntry < 0 || nEntry > 2) return -1;
  const int A = pPath->ClassifyPoint(&vertices[0], 0.0f);
  const int B = pPath->ClassifyPoint(&vertices[1], 0.0f);
  const int C = pPath->ClassifyPoint(&vertices[2], 0.0f);
  auto D = [&](int k) { return Manhattan(pPath->PB, vertices[k]); };
  switch (nEntry) {
    case 0:
      // The path came in by side 0, so side 1 or 2 remains. If corners 0 and 2 are in the same
      // class, the path does not pass between them, which rules out side 2.
      if (A != 0 && B != 0) return A == C ? 1 : 2;
      // At least one of the two is 0 here, so equal means both are. The side leading on from the
      // corner nearer the path's end is taken, and a tie gives side 2.
      if (A == B) return D(1) < D(0) ? 1 : 2;
      return A == 0 ? 2 : 1;
    case 1:
      if (B != 0 && C != 0) return B == A ? 2 : 0;
      if (B == C) return D(2) < D(1) ? 2 : 0;
      return B == 0 ? 0 : 2;
    default:
      if (A != 0 && C != 0) return A == B ? 1 : 0;
      if (A == C) return D(2) < D(0) ? 1 : 0;
      return A == 0 ? 0 : 1;
  }
}

CVLMCommon_Cell::PathResult CVLMCommon_Cell::ClassifyPathToCell(CVLMCommon_Line2D& path, int* pLink, CELL_SIDE& side,
                                                                D3DXVECTOR2* pOut) {
  if (!DataCalculated) CalculateData();
  int inside = 0;
  for (int j = 0; j < 3; ++j) {
    if (sides[j].ClassifyPoint(&path.PB, 0.0f) == CVLMCommon_Line2D::POSITIVE_SIDE) {
      ++inside;
      continue;
    }
    // The end is not on the positive side of this side; if the start is not on its negative side
    // either, the path can leave here rather than come in.
    if (sides[j].ClassifyPoint(&path.PA, 0.0f) != CVLMCommon_Line2D::NEGATIVE_SIDE) {
      const int code = path.Intersection(&sides[j], pOut);
      if (code == CVLMCommon_Line2D::SEGMENTS_INTERSECT || code == CVLMCommon_Line2D::A_BISECTS_B) {
        *pLink = m_nLinks[j];
        side = j;
        return EXITING_CELL;
      }
    }
  }
  // The end must be strictly on the positive side of all three sides to count as inside. Neither
  // result here writes pLink or side.
  return inside == 3 ? ENDING_CELL : NO_RELATIONSHIP;
}
