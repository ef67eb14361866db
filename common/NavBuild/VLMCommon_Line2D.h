#pragma once
// The 2-D value types of the navigation-mesh builder: a directed segment with a lazily
// computed unit normal, a triangle that caches its sides and centre, an axis-aligned
// rectangle and a circle.
//
// What holds everywhere in the builder:
//   - Points are on the ground plane (D3DXVECTOR2: .x world x, .y world z).
//   - Point identity is exact float equality of both coordinates; the only tolerances are
//     those an operation names.
//   - Triangles and polygons are kept in the builder's clockwise order: the interior lies on
//     the positive side (the side the normal points to) of every side taken in vertex order,
//     that is M(a, b, c) = (a - c) x (b - c) > 0 for a triangle a, b, c.
#include <d3dx9math.h>

class CVLMCommon_Line2D {
public:
  // Where a point lies (ClassifyPoint).
  enum POINT_CLASS { ON_LINE = 0, NEGATIVE_SIDE = 1, POSITIVE_SIDE = 2 };
  // How two segments meet (Intersection).
  enum LINE_CLASS {
    COLLINEAR = 0,          // parallel and coinciding lines
    LINES_INTERSECT = 1,    // the lines cross outside both segments
    SEGMENTS_INTERSECT = 2, // the crossing lies on both segments (end points included)
    A_BISECTS_B = 3,        // the crossing lies on the other segment only
    B_BISECTS_A = 4,        // the crossing lies on this segment only
    PARALLEL = 5,           // parallel, distinct lines
  };

  // The builder's tolerance for "strictly on one side": the float nearest to 1e-6.
  static constexpr float msc_fEpsilon = 0.000001f;

  CVLMCommon_Line2D() : PA(0, 0), PB(0, 0), Normal(0, 0) {}
  CVLMCommon_Line2D(const D3DXVECTOR2* pa, const D3DXVECTOR2* pb) : Normal(0, 0) { SetLine(pa, pb); }
  CVLMCommon_Line2D(const CVLMCommon_Line2D&) = default;
  CVLMCommon_Line2D& operator=(const CVLMCommon_Line2D&) = default;
  virtual ~CVLMCommon_Line2D() = default;

  void SetLine(const D3DXVECTOR2* pa, const D3DXVECTOR2* pb) {
    PA = *pa;
    PB = *pb;
    NormalCalculated = false;
  }
  void SetPA(const D3DXVECTOR2* p) {
    PA = *p;
    NormalCalculated = false;
  }
  void SetPB(const D3DXVECTOR2* p) {
    PB = *p;
    NormalCalculated = false;
  }

  // PB - PA normalised (zero for a segment whose ends coincide).
  D3DXVECTOR2 GetDirection() const;
  // Normal = (-d.y, d.x) of the direction d.
  void ComputeNormal();
  D3DXVECTOR2 GetNormal();
  float Length() const;
  // (p - PA) . Normal.
  float SignedDistance(const D3DXVECTOR2* p);
  // ON_LINE when |distance| <= fEpsilon, NEGATIVE_SIDE below -fEpsilon, POSITIVE_SIDE above.
  // A segment whose ends coincide has the zero normal: every point is on it.
  int ClassifyPoint(const D3DXVECTOR2* p, float fEpsilon);
  // The relation of this segment to pOther (LINE_CLASS). Unless the lines are parallel,
  // pOut (may be null) receives the crossing of the two lines, whatever the code.
  int Intersection(const CVLMCommon_Line2D* pOther, D3DXVECTOR2* pOut) const;
  // Same end points in either order.
  bool Equal(const CVLMCommon_Line2D* pOther) const {
    return (PA == pOther->PA && PB == pOther->PB) || (PA == pOther->PB && PB == pOther->PA);
  }

  D3DXVECTOR2 PA;
  D3DXVECTOR2 PB;
  D3DXVECTOR2 Normal;             // valid while NormalCalculated
  bool NormalCalculated = false;  // false after any change of PA or PB
};

// An axis-aligned rectangle; all bounds inclusive. The default constructor sets no value.
class CRectangle {
public:
  CRectangle() = default;
  CRectangle(float fx, float fy, float fWidth, float fHeight) : x(fx), y(fy), width(fWidth), height(fHeight) {}
  CRectangle(const CRectangle&) = default;
  CRectangle& operator=(const CRectangle&) = default;
  virtual ~CRectangle() = default;

  void Set(float fx, float fy, float fWidth, float fHeight) {
    x = fx;
    y = fy;
    width = fWidth;
    height = fHeight;
  }
  bool Contains(const D3DXVECTOR2* p) const {
    return x <= p->x && p->x <= x + width && y <= p->y && p->y <= y + height;
  }
  // Overlap of the two boxes by their centres and half extents; touching boxes intersect.
  bool Intersects(const CRectangle* pOther) const;

  float x;
  float y;
  float width;
  float height;
};

// A circle: centre and radius.
class CCircle {
public:
  void Set(float fx, float fy, float fRadius) {
    x = fx;
    y = fy;
    radius = fRadius;
  }

  float x;
  float y;
  float radius;
};
