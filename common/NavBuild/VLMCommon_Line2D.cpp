// Segments, rectangles and triangles of the navigation-mesh builder.
#include "VLMCommon_Line2D.h"

#include <cmath>

#include "VLMCommon_Triangle.h"

// Works out the plane geometry of segments, boxes and triangles. A segment's normal is computed on
// first need and kept, and signed distance, point classification and a triangle's inside test all
// rest on its sign. A triangle likewise derives its centre and sides from its corners when first
// asked; setting a corner through its methods marks them out of date. Code that writes ends or
// corners directly must clear the matching flag itself.
D3DXVECTOR2 CVLMCommon_Line2D::GetDirection() const {
  const D3DXVECTOR2 delta = PB - PA;
  D3DXVECTOR2 d;
  D3DXVec2Normalize(&d, &delta);
  return d;
}

void CVLMCommon_Line2D::ComputeNormal() {
  const D3DXVECTOR2 d = GetDirection();
  // The direction turned from +x toward +y: for (0,0) to (2,0) the normal is (0,1), so (1,3) lies
  // at distance +3.
  Normal = D3DXVECTOR2(-d.y, d.x);
  NormalCalculated = true;
}

D3DXVECTOR2 CVLMCommon_Line2D::GetNormal() {
  if (!NormalCalculated) ComputeNormal();
  return Normal;
}

float CVLMCommon_Line2D::Length() const {
  const D3DXVECTOR2 delta = PB - PA;
  return D3DXVec2Length(&delta);
}

float CVLMCommon_Line2D::SignedDistance(const D3DXVECTOR2* p) {
  if (!NormalCalculated) ComputeNormal();
  return (p->x - PA.x) * Normal.x + (p->y - PA.y) * Normal.y;
}

int CVLMCommon_Line2D::ClassifyPoint(const D3DXVECTOR2* p, float fEpsilon) {
  const float d = SignedDistance(p);
  if (d > fEpsilon) return POSITIVE_SIDE;
  if (d < -fEpsilon) return NEGATIVE_SIDE;
  return ON_LINE;
}

int CVLMCommon_Line2D::Intersection(const CVLMCommon_Line2D* pOther, D3DXVECTOR2* pOut) const {
  const D3DXVECTOR2& a1 = PA;
  const D3DXVECTOR2& a2 = PB;
  const D3DXVECTOR2& b1 = pOther->PA;
  const D3DXVECTOR2& b2 = pOther->PB;
  const float ax = a2.x - a1.x, ay = a2.y - a1.y, bx = b2.x - b1.x, by = b2.y - b1.y;
  const float dx = a1.x - b1.x, dy = a1.y - b1.y;
  // Products are taken in double to limit cancellation in near-parallel cases. For A (0,0)-(4,0)
  // and B (1,-1)-(1,3), denom is 16 and both numerators are 4, so ua = ub = 0.25 and the crossing
  // is (1,0).
  const float denom = static_cast<float>(static_cast<double>(by) * ax - static_cast<double>(bx) * ay);
  const float numA = static_cast<float>(static_cast<double>(bx) * dy - static_cast<double>(by) * dx);
  const float numB = static_cast<float>(static_cast<double>(-dx) * ay - static_cast<double>(-dy) * ax);
  // A zero-length segment also ends here. COLLINEAR does not say that the segments overlap, and
  // *pOut stays unwritten.
  if (denom == 0.0f) return (numA == 0.0f && numB == 0.0f) ? COLLINEAR : PARALLEL;
  const float ua = numA / denom, ub = numB / denom;
  // Written even when the crossing lies outside both segments, so callers must check the result
  // first.
  if (pOut) *pOut = D3DXVECTOR2(a1.x + ax * ua, a1.y + ay * ua);
  const bool onA = ua >= 0.0f && ua <= 1.0f, onB = ub >= 0.0f && ub <= 1.0f;
  if (onA && onB) return SEGMENTS_INTERSECT;
  if (onB) return A_BISECTS_B;
  if (onA) return B_BISECTS_A;
  return LINES_INTERSECT;
}

bool CRectangle::Intersects(const CRectangle* pOther) const {
  // Compares centre distance with half the summed sizes; boxes that only touch count as
  // intersecting.
  return std::fabs((x + width / 2) - (pOther->x + pOther->width / 2)) <= (width + pOther->width) / 2 &&
         std::fabs((y + height / 2) - (pOther->y + pOther->height / 2)) <= (height + pOther->height) / 2;
}

void CVLMCommon_Triangle::SetTriangle(const D3DXVECTOR2* a, const D3DXVECTOR2* b, const D3DXVECTOR2* c) {
  vertices[0] = *a;
  vertices[1] = *b;
  vertices[2] = *c;
  DataCalculated = false;
}

void CVLMCommon_Triangle::SetVertex(int k, const D3DXVECTOR2* p) {
  if (k < 0 || k > 2) return;
  vertices[k] = *p;
  DataCalculated = false;
}

bool CVLMCommon_Triangle::GetVertex(int k, D3DXVECTOR2* pOut) const {
  if (k < 0 || k > 2) return false;
  *pOut = vertices[k];
  return true;
}

int CVLMCommon_Triangle::GetVector(const D3DXVECTOR2* p) const {
  for (int k = 0; k < 3; ++k) {
    if (vertices[k] == *p) return k;
  }
  return -1;
}

void CVLMCommon_Triangle::CalculateData() {
  centre = vertices[0];
  centre += vertices[1];
  centre += vertices[2];
  centre *= 1.0f / 3.0f;
  for (int k = 0; k < 3; ++k) sides[k].SetLine(&vertices[k], &vertices[(k + 1) % 3]);
  DataCalculated = true;
}

void CVLMCommon_Triangle::GetSide(int k, CVLMCommon_Line2D* pOut) {
  if (!DataCalculated) CalculateData();
  if (k < 0 || k > 2) return;
  *pOut = sides[k];
}

void CVLMCommon_Triangle::GetCenter(D3DXVECTOR2* pOut) {
  if (!DataCalculated) CalculateData();
  *pOut = centre;
}

bool CVLMCommon_Triangle::IsPointIn(const D3DXVECTOR2* p) {
  if (!DataCalculated) CalculateData();
  int count = 0;
  for (CVLMCommon_Line2D& side : sides) {
    // Points on a side count as inside. The corners must run so that the interior is on each
    // side's positive side; in reverse order interior points fail.
    if (side.ClassifyPoint(p, CVLMCommon_Line2D::msc_fEpsilon) != CVLMCommon_Line2D::NEGATIVE_SIDE) ++count;
  }
  return count == 3;
}

float CVLMCommon_Triangle::Multiply(const D3DXVECTOR2* a, const D3DXVECTOR2* b, const D3DXVECTOR2* c) {
  return static_cast<float>(static_cast<double>(a->x - c->x) * (b->y - c->y) -
                            static_cast<double>(b->x - c->x) * (a->y - c->y));
}

bool CVLMCommon_Triangle::IsCWSort() const {
  int a = 0;
  for (int k = 1; k < 3; ++k) {
    const D3DXVECTOR2& v = vertices[k];
    if (v.y < vertices[a].y || (v.y == vertices[a].y && v.x < vertices[a].x)) a = k;
  }
  const D3DXVECTOR2& prev = vertices[a == 0 ? 2 : a - 1];
  const D3DXVECTOR2& next = vertices[a == 2 ? 0 : a + 1];
  // At the lowest corner, ties going to the smaller x, the sign gives the winding: (0,0), (4,0),
  // (0,4) yields -16, hence true, the order IsPointIn needs. Corners on one line yield 0, hence
  // false.
  return Multiply(&prev, &next, &vertices[a]) < 0;
}
