// The mesh builder's 2-D primitives and polygons: segment relations, sides, the triangle's
// tests, rectangles, polygon order, containment, simplicity, union and detours.
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <vector>

#include "VLMCommon_Delaunay.h"
#include "VLMCommon_Line2D.h"
#include "VLMCommon_NPolygon.h"
#include "VLMCommon_Triangle.h"
#include "test_navbuild_support.h"

namespace {

using vlnb::Line;
using vlnb::Poly;
using vlnb::Vec2;

}  // namespace

TEST(NavBuildLine, IntersectionCodes) {
  // The codes are seen from the first segment: 3 means the crossing lies on the other segment
  // alone, 4 on this one alone. Where written is false, x is a filler that is not compared.
  const struct {
    Vec2 a1, a2, b1, b2;
    int code;
    bool written;
    Vec2 x;
  } cases[] = {
      {{0, 0}, {2, 2}, {0, 2}, {2, 0}, 2, true, {1, 1}},      // crossing inside both
      {{0, 0}, {1, 0}, {1, 0}, {1, 5}, 2, true, {1, 0}},      // meeting at an end point
      {{0, 0}, {1, 0}, {0, 1}, {1, 1}, 5, false, {0, 0}},     // parallel, distinct
      {{0, 0}, {2, 0}, {1, 0}, {3, 0}, 0, false, {0, 0}},     // collinear, overlapping
      {{0, 0}, {1, 0}, {2, -1}, {2, 1}, 3, true, {2, 0}},     // beyond this one, on the other
      {{0, 0}, {4, 0}, {2, 1}, {2, 3}, 4, true, {2, 0}},      // on this one only
      {{0, 0}, {1, 0}, {3, 1}, {3, 3}, 1, true, {3, 0}},      // the lines cross outside both
  };
  for (const auto& c : cases) {
    const CVLMCommon_Line2D a = Line(c.a1, c.a2), b = Line(c.b1, c.b2);
    // The start value (-7, -7) equals no expected crossing, so it shows that the parallel and
    // collinear cases leave the output untouched.
    Vec2 out(-7, -7);
    EXPECT_EQ(c.code, a.Intersection(&b, &out)) << c.a1.x << "," << c.a1.y << " " << c.b1.x << "," << c.b1.y;
    EXPECT_EQ(c.written ? c.x : Vec2(-7, -7), out);
    // The point is optional: a null output must still give the same code.
    EXPECT_EQ(c.code, a.Intersection(&b, nullptr));
  }
}

TEST(NavBuildLine, SidesNormalAndEquality) {
  CVLMCommon_Line2D l = Line(Vec2(0, 0), Vec2(2, 0));
  // The normal is the direction turned a quarter to the left and scaled to length 1: (2, 0) gives
  // (0, 1). Points on that side are the positive ones.
  EXPECT_EQ(Vec2(0, 1), l.GetNormal());
  EXPECT_TRUE(l.NormalCalculated);
  // The point named on lies past the segment's end at x 2, yet must count as on the line: sides
  // are taken against the endless line, not the segment.
  const Vec2 above(1, 1), below(1, -1), on(5, 0), near(1, 1e-7f);
  EXPECT_EQ(CVLMCommon_Line2D::POSITIVE_SIDE, l.ClassifyPoint(&above, 0));
  EXPECT_EQ(CVLMCommon_Line2D::NEGATIVE_SIDE, l.ClassifyPoint(&below, 0));
  EXPECT_EQ(CVLMCommon_Line2D::ON_LINE, l.ClassifyPoint(&on, 0));
  EXPECT_EQ(CVLMCommon_Line2D::POSITIVE_SIDE, l.ClassifyPoint(&near, 0));  // epsilon 0: only exactly 0 is on
  EXPECT_EQ(CVLMCommon_Line2D::ON_LINE, l.ClassifyPoint(&near, CVLMCommon_Line2D::msc_fEpsilon));
  EXPECT_FLOAT_EQ(2.0f, l.Length());
  const Vec2 moved(0, 2);
  l.SetPB(&moved);
  // Moving an end must drop the cached normal. Otherwise the next GetNormal would still answer (0,
  // 1) instead of (-1, 0) for the new direction (0, 2).
  EXPECT_FALSE(l.NormalCalculated);
  EXPECT_EQ(Vec2(-1, 0), l.GetNormal());
  // A segment without length classifies everything as on it.
  CVLMCommon_Line2D point = Line(Vec2(3, 3), Vec2(3, 3));
  EXPECT_EQ(CVLMCommon_Line2D::ON_LINE, point.ClassifyPoint(&above, 0));

  const CVLMCommon_Line2D ab = Line(Vec2(1, 2), Vec2(3, 4)), ba = Line(Vec2(3, 4), Vec2(1, 2));
  // Equality ignores direction, so an edge matches the same edge walked from the other end.
  EXPECT_TRUE(ab.Equal(&ba));
  // One float step in one coordinate already makes the segments differ: Equal compares without a
  // tolerance.
  const CVLMCommon_Line2D ulp = Line(Vec2(1, 2), Vec2(std::nextafter(3.0f, 4.0f), 4));
  EXPECT_FALSE(ab.Equal(&ulp));
}

TEST(NavBuildTriangle, PointInOrderAndData) {
  CVLMCommon_Triangle t;
  EXPECT_FALSE(t.DataCalculated);
  const Vec2 a(0, 0), b(4, 0), c(0, 4);
  t.SetTriangle(&a, &b, &c);
  // With y pointing up, (0, 0), (4, 0), (0, 4) turns counter-clockwise in the usual sense, yet
  // IsCWSort answers true for it. The name must not be read literally; a positive Multiply goes
  // with this order.
  EXPECT_TRUE(t.IsCWSort());
  const Vec2 inside(1, 1), outside(3, 3), side(2, 0), corner(4, 0);
  EXPECT_TRUE(t.IsPointIn(&inside));
  EXPECT_TRUE(t.DataCalculated);
  // The long side is x + y = 4, and (3, 3) sums to 6, so it falls outside although it is within
  // the triangle's bounding box.
  EXPECT_FALSE(t.IsPointIn(&outside));
  // Points on a side or at a corner count as inside.
  EXPECT_TRUE(t.IsPointIn(&side));
  EXPECT_TRUE(t.IsPointIn(&corner));
  Vec2 centre;
  t.GetCenter(&centre);
  EXPECT_FLOAT_EQ(4.0f / 3, centre.x);
  CVLMCommon_Line2D s;
  // Side n starts at vertex n, so side 1 runs from b to c.
  t.GetSide(1, &s);
  EXPECT_EQ(b, s.PA);
  EXPECT_EQ(c, s.PB);
  // GetVector looks a point up among the corners and gives its index, or -1 for a point that is no
  // corner, even one inside the triangle.
  EXPECT_EQ(2, t.GetVector(&c));
  EXPECT_EQ(-1, t.GetVector(&inside));
  Vec2 out;
  EXPECT_FALSE(t.GetVertex(3, &out));
  t.SetVertex(1, &outside);
  // Changing a vertex invalidates the derived data, which would otherwise describe the old
  // triangle.
  EXPECT_FALSE(t.DataCalculated);

  CVLMCommon_Triangle cw, ccw;
  const Vec2 o(0, 0), x1(1, 0), y1(0, 1);
  cw.SetTriangle(&o, &x1, &y1);
  ccw.SetTriangle(&o, &y1, &x1);
  EXPECT_TRUE(cw.IsCWSort());
  EXPECT_FALSE(ccw.IsCWSort());
  EXPECT_GT(CVLMCommon_Triangle::Multiply(&o, &x1, &y1), 0);
}

TEST(NavBuildRectangle, BordersCount) {
  // The arguments are x, y, width and height. The rectangle beside starts exactly where r ends, at
  // x 2, and touching is enough to intersect; apart leaves a gap of 0.5.
  const CRectangle r(0, 0, 2, 2), beside(2, 0, 1, 1), apart(2.5f, 0, 1, 1);
  const Vec2 edge(2, 1), out(2.01f, 1);
  EXPECT_TRUE(r.Contains(&edge));
  EXPECT_FALSE(r.Contains(&out));
  EXPECT_TRUE(r.Intersects(&beside));
  EXPECT_FALSE(r.Intersects(&apart));
}

TEST(NavBuildPolygon, OrderPerimeterAndContainment) {
  CVLMCommon_NPolygon ccw = Poly({{0, 0}, {0, 3}, {2, 3}, {2, 0}});
  EXPECT_EQ(Vec2(2, 0), ccw.m_vecPoints[0]);  // reversed into the builder's order
  EXPECT_TRUE(ccw.IsCWSort());
  // The closing edge is included: 3 + 2 + 3 + 2.
  EXPECT_FLOAT_EQ(10.0f, ccw.m_fPerimeter);
  EXPECT_EQ(4u, ccw.m_vecLinks.size());
  CVLMCommon_NPolygon cw = Poly({{0, 0}, {2, 0}, {2, 3}, {0, 3}});
  EXPECT_EQ(Vec2(0, 0), cw.m_vecPoints[0]);
  EXPECT_FALSE(CVLMCommon_NPolygon().IsCWSort());

  const Vec2 centre(1, 1.5f), far(5, 5);
  // After the reversal both hold the same cycle of corners but start at different ones, so the
  // answers must not depend on the starting corner.
  for (const CVLMCommon_NPolygon* p : {&cw, &ccw}) {
    EXPECT_TRUE(p->IsInPolygon(&centre));
    EXPECT_FALSE(p->IsInPolygon(&far));
  }
  EXPECT_TRUE(cw.IsSimplicity());
  // The bowtie's first and third edges cross at (0.5, 0.5). Two points have no edges that could
  // cross, and pass as simple.
  const std::vector<Vec2> bowtie = {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, two = {{0, 0}, {1, 1}};
  EXPECT_FALSE(CVLMCommon_NPolygon(4, &bowtie).IsSimplicity());
  EXPECT_TRUE(CVLMCommon_NPolygon(2, &two).IsSimplicity());
}

TEST(NavBuildPolygon, UnionOfOverlappingSquares) {
  CVLMCommon_NPolygon a = Poly({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  CVLMCommon_NPolygon b = Poly({{1, 1}, {3, 1}, {3, 3}, {1, 3}});
  std::vector<CVLMCommon_NPolygon> out;
  ASSERT_TRUE(a.Union(&b, &out));
  ASSERT_EQ(1u, out.size());
  // The outlines cross at (2, 1) and (1, 2). The walk starts at the first crossing, follows b to
  // the second, then follows a back. Corners (2, 2) and (1, 1) each lie inside the other square
  // and drop out: 4 + 4 - 2 + 2 = 8 points.
  const std::vector<Vec2> outline = {{2, 1}, {3, 1}, {3, 3}, {1, 3}, {1, 2}, {0, 2}, {0, 0}, {2, 0}};
  EXPECT_EQ(outline, out[0].m_vecPoints);
  EXPECT_TRUE(out[0].IsCWSort());
}

TEST(NavBuildPolygon, UnionRefused) {
  const struct {
    std::vector<Vec2> a, b;
  } cases[] = {
      {{{0, 0}, {4, 0}, {0, 4}}, {{3, 3}, {5, 3}, {5, 5}, {3, 5}}},              // boxes meet, outlines do not
      {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{4, 4}, {6, 4}, {6, 6}, {4, 6}}},  // one inside the other
      {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {{2, 0}, {4, 0}, {4, 2}, {2, 2}}},      // a shared edge
      {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{5, 5}, {6, 5}, {6, 6}, {5, 6}}},      // far apart
  };
  for (const auto& c : cases) {
    CVLMCommon_NPolygon a = Poly(c.a), b = Poly(c.b);
    std::vector<CVLMCommon_NPolygon> out;
    EXPECT_FALSE(a.Union(&b, &out)) << c.b[0].x;
    // A refused union must add nothing to the result list.
    EXPECT_TRUE(out.empty());
  }
}

TEST(NavBuildPolygon, BoundingBoxFollowsThePoints) {
  CVLMCommon_NPolygon p = Poly({{10, 10}, {12, 10}, {12, 12}, {10, 12}});
  CRectangle box;
  // Asking for the box here, before Clear, lets the later checks notice a box kept from the old
  // points.
  p.GetRectangle(&box);
  EXPECT_EQ(10, box.x);
  // New points after Clear give the new box, so that a union with a polygon there is not
  // refused on the old one.
  p.Clear();
  for (const Vec2& v : {Vec2(0, 0), Vec2(2, 0), Vec2(2, 2), Vec2(0, 2)}) p.Push(&v);
  p.EndPush();
  p.GetRectangle(&box);
  EXPECT_EQ(0, box.x);
  EXPECT_EQ(2, box.width);
  CVLMCommon_NPolygon other = Poly({{1, 1}, {3, 1}, {3, 3}, {1, 3}});
  std::vector<CVLMCommon_NPolygon> out;
  EXPECT_TRUE(p.Union(&other, &out));
  // Push alone drops the box too.
  const Vec2 far(30, 30);
  p.Push(&far);
  p.GetRectangle(&box);
  // The box now spans x 0 to 30, taking in both the old points and the new one.
  EXPECT_EQ(30, box.x + box.width);
}

TEST(NavBuildPolygon, PathInfoGoesTheShorterWay) {
  const CVLMCommon_NPolygon square = Poly({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  const struct {
    float x;
    std::vector<Vec2> points;
  } cases[] = {{1, {{2, 0}, {2, 2}, {1, 2}}}, {0.5f, {{0, 0}, {0, 2}, {0.5f, 2}}}};
  for (const auto& c : cases) {
    CVLMCommon_Line2D path = Line(Vec2(c.x, -1), Vec2(c.x, 3));
    Vec2 point(c.x, 0);
    int link = 99;
    CVLMCommon_Line2D exitEdge;
    std::list<TWayPoint> out;
    ASSERT_TRUE(square.GetPathInfo(path, 1, 7, link, point, exitEdge, out)) << c.x;
    std::vector<Vec2> got;
    for (const TWayPoint& w : out) {
      got.push_back(w.point);
      EXPECT_EQ(7, w.tag);
    }
    EXPECT_EQ(c.points, got) << c.x;
    EXPECT_EQ(0, out.back().corner);
    // The value is a flag rather than a point index: it is 1 both for (2, 0), which is point 1,
    // and for (0, 0), which is point 0. The exit point at the back has 0.
    EXPECT_EQ(1, out.front().corner);
    EXPECT_EQ(-1, link);  // the link Push gave edge 2
    // The path leaves through edge 2, which runs from (2, 2) to (0, 2), whichever way round was
    // taken.
    EXPECT_EQ(Vec2(2, 2), exitEdge.PA);
  }
  // A path that never leaves the polygon.
  CVLMCommon_Line2D inside = Line(Vec2(1, -1), Vec2(1, 1));
  Vec2 point(1, 0);
  int link = 99;
  CVLMCommon_Line2D exitEdge;
  std::list<TWayPoint> out;
  // The path ends at (1, 1), so it crosses the entry edge and no other. Without an exit the call
  // returns false and leaves link and the list alone.
  EXPECT_FALSE(square.GetPathInfo(inside, 1, 0, link, point, exitEdge, out));
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(99, link);
}

TEST(NavBuildPolygon, UnionAllMergesChainsAndKeepsTheRest) {
  // Three squares in a chain, a fourth apart, and a pair whose merge is the last element
  // of the list (the walk must not step past the end after it).
  CVLMCommon_Delaunay d;
  for (const std::vector<Vec2>& pts : std::vector<std::vector<Vec2>>{{{0, 0}, {2, 0}, {2, 2}, {0, 2}},
                                                               {{20, 20}, {21, 20}, {21, 21}, {20, 21}},
                                                               {{1, 1}, {3, 1}, {3, 3}, {1, 3}},
                                                               {{2.5f, 2.5f}, {4, 2.5f}, {4, 4}, {2.5f, 4}},
                                                               {{30, 30}, {32, 30}, {32, 32}, {30, 32}},
                                                               {{31, 31}, {33, 31}, {33, 33}, {31, 33}}}) {
    const CVLMCommon_NPolygon p = Poly(pts);
    d.Push(&p);
  }
  // The square at 2.5 overlaps the one at 1 but not the one at 0, so the chain becomes one polygon
  // only if merged results are compared again.
  d.UnionAll();
  ASSERT_EQ(3u, d.m_listPolygons.size());
  size_t points = 0;
  for (const CVLMCommon_NPolygon& p : d.m_listPolygons) points += p.m_vecPoints.size();
  // The lone square keeps 4 points, the pair gives 8, and the chain 12: each further overlap swaps
  // two hidden corners for two crossings and adds the other square's remaining corners.
  EXPECT_EQ(4u + 8u + 12u, points);
  // The lone square was pushed second but ends up first, because the merged polygons come after it
  // in the list.
  EXPECT_EQ(Vec2(20, 20), d.m_listPolygons.front().m_vecPoints[0]);
}
