// The constrained triangulation: the square, the border with an obstacle, the first front
// edge, candidates near an edge, co-circular input that keeps the front open, and the
// triangulation file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "VLMCommon.h"
#include "VLMCommon_Delaunay.h"
#include "tzp_text.h"
#include "test_navbuild_support.h"

namespace {

using vlnb::Poly;
using vlnb::Vec2;

// Triangulates small polygon sets and checks the triangles, their area and the state left behind.
// The first polygon is the border and those after it are obstacles to leave open. CreateDelaunay
// runs the whole process, while the tests of single steps call InitData first, because
// GetInitOutEdge and the visibility checks work on the points and edges it prepares. The file
// tests save a result or write one by hand, then check that Load takes it whole or leaves the
// object as it was.
std::vector<std::vector<Vec2>> Triangles(const CVLMCommon_Delaunay& d) {
  std::vector<std::vector<Vec2>> out;
  for (const CVLMCommon_Triangle& t : d.m_listTriangles) out.push_back({t.vertices[0], t.vertices[1], t.vertices[2]});
  return out;
}

// Half the cross product of two sides, so the sign tells the winding. It is positive for corners
// in the order of kBorder, and a flipped triangle would lower a sum instead of hiding in it.
float Area(const CVLMCommon_Triangle& t) {
  return CVLMCommon_Triangle::Multiply(&t.vertices[0], &t.vertices[1], &t.vertices[2]) / 2;
}

const std::vector<Vec2> kBorder = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

}  // namespace

TEST(NavBuildDelaunay, SquareGivesTwoTriangles) {
  CVLMCommon_Delaunay d;
  const std::vector<CVLMCommon_NPolygon> polys = {Poly({{0, 0}, {2, 0}, {2, 2}, {0, 2}})};
  ASSERT_TRUE(d.CreateDelaunay(&polys));
  // The vertex order and the order of the triangles are part of the check. Both triangles share
  // the diagonal from (0,0) to (2,2).
  const std::vector<std::vector<Vec2>> expected = {{{0, 0}, {2, 0}, {2, 2}}, {{0, 0}, {2, 2}, {0, 2}}};
  EXPECT_EQ(expected, Triangles(d));
  EXPECT_TRUE(d.m_vecPoints.empty());  // working lists emptied
  EXPECT_TRUE(d.m_listOpenEdges.empty());
}

TEST(NavBuildDelaunay, BorderWithObstacle) {
  CVLMCommon_Delaunay d;
  const std::vector<CVLMCommon_NPolygon> polys = {Poly(kBorder), Poly({{4, 4.5f}, {6.3f, 4}, {6, 6.2f}, {4.1f, 6}})};
  ASSERT_TRUE(d.CreateDelaunay(&polys));
  // Eight points with one hole give 8 + 2 - 2 = 8 triangles.
  ASSERT_EQ(8u, d.m_listTriangles.size());
  const std::vector<Vec2> first = {{0, 0}, {10, 0}, {6.3f, 4}};
  EXPECT_EQ(first, Triangles(d)[0]);
  float area = 0;
  for (CVLMCommon_Triangle t : d.m_listTriangles) {
    EXPECT_TRUE(t.IsCWSort());
    EXPECT_GT(Area(t), 0);
    area += Area(t);
    Vec2 centre;
    t.GetCenter(&centre);
    // The centre of a triangle must not lie in the obstacle; together with the area this shows
    // that the hole stayed open.
    EXPECT_FALSE(polys[1].IsInPolygon(&centre));
  }
  // The border covers 100 and the obstacle 3.87, which leaves 96.13. Overlapping triangles would
  // raise the sum and gaps would lower it.
  EXPECT_NEAR(96.13f, area, 1e-3);
}

TEST(NavBuildDelaunay, CoCircularOrders) {
  const DWORD logs = CVLMCommon::m_dwLogFlag;
  CVLMCommon::m_dwLogFlag = 0;  // the stop is reported; keep the output clean
  CVLMCommon_Delaunay good, bad;
  const std::vector<CVLMCommon_NPolygon> goodPolys = {Poly(kBorder), Poly({{4, 4}, {6, 4}, {6, 6}, {4, 6}})};
  EXPECT_TRUE(good.CreateDelaunay(&goodPolys));
  EXPECT_EQ(8u, good.m_listTriangles.size());
  // The same square obstacle as above, listed from another corner. Its four corners lie on one
  // circle, so the empty circle rule has no single answer and the order of the points decides
  // whether the front closes. On failure no partial triangles remain.
  const std::vector<CVLMCommon_NPolygon> badPolys = {Poly(kBorder), Poly({{6, 4}, {6, 6}, {4, 6}, {4, 4}})};
  EXPECT_FALSE(bad.CreateDelaunay(&badPolys));
  EXPECT_TRUE(bad.m_listTriangles.empty());
  EXPECT_EQ(2u, bad.m_listPolygons.size());  // the input is kept
  CVLMCommon::m_dwLogFlag = logs;
}

TEST(NavBuildDelaunay, FirstFrontEdgeAvoidsPointsOnItsLine) {
  CVLMCommon_Delaunay d;
  // A point of the obstacle lies on the line of the border's first edge (beyond its end).
  std::list<CVLMCommon_NPolygon> polys = {Poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}}),
                                          Poly({{4, 4}, {6, 4}, {6, 6}, {4, 6}})};
  // Moves an obstacle point onto y = 0, the line of the edge from (0,0) to (10,0), though outside
  // the edge itself. That edge is passed over and the next one, from (10,0) to (10,10), is taken.
  polys.back().m_vecPoints[0] = Vec2(-3, 0);
  d.InitData(&polys);
  CVLMCommon_Line2D e;
  d.GetInitOutEdge(&e);
  EXPECT_EQ(Vec2(10, 0), e.PA);
  EXPECT_EQ(Vec2(10, 10), e.PB);
  // Every border edge has a point on its line: the search stops at edge count - 1.
  CVLMCommon_Delaunay all;
  std::list<CVLMCommon_NPolygon> lines = {Poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}})};
  // One mark for each border line: (20,0) on y = 0, (10,20) on x = 10, (-5,10) on y = 10 and
  // (0,-5) on x = 0. With no free edge the search ends on the last one, from (0,10) to (0,0), so
  // the caller still gets an edge.
  const std::vector<Vec2> marks = {{20, 0}, {10, 20}, {-5, 10}, {0, -5}};
  lines.push_back(CVLMCommon_NPolygon(4, &marks));
  all.InitData(&lines);
  all.GetInitOutEdge(&e);
  EXPECT_EQ(Vec2(0, 10), e.PA);
  EXPECT_EQ(Vec2(0, 0), e.PB);
}

TEST(NavBuildDelaunay, CandidatesAndAngles) {
  CVLMCommon_Delaunay d;
  std::list<CVLMCommon_NPolygon> polys = {Poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}})};
  d.InitData(&polys);
  CVLMCommon_Line2D edge(&polys.front().m_vecPoints[0], &polys.front().m_vecPoints[1]);
  // A point 1e-7 above the edge counts as lying on it, since a triangle that thin has almost no
  // area. Points below are on the wrong side, and an end of the edge cannot be its own third
  // corner.
  const Vec2 close(5, 1e-7f), above(5, 1), below(5, -1);
  EXPECT_FALSE(d.IsVisiblePointOfLine(&close, &edge));
  EXPECT_TRUE(d.IsVisiblePointOfLine(&above, &edge));
  EXPECT_FALSE(d.IsVisiblePointOfLine(&below, &edge));
  EXPECT_FALSE(d.IsVisiblePointOfLine(&edge.PA, &edge));
  // Visibility: touching at an end is allowed, crossing an edge is not.
  const Vec2 outside(5, -5), corner(10, 10);
  // The way from (5,1) to (5,-5) crosses the bottom edge. The way to (10,10) just meets two edges
  // at their shared end.
  EXPECT_FALSE(d.IsVisibleIn2Point(&above, &outside));
  EXPECT_TRUE(d.IsVisibleIn2Point(&above, &corner));

  const Vec2 a(1, 0), b(0, 0), c(0, 1);
  // The right angle is compared without its sign. The straight angle below is pinned to minus pi,
  // so code that compares angles should expect the negative value there.
  EXPECT_FLOAT_EQ(static_cast<float>(M_PI / 2), std::fabs(CVLMCommon_Delaunay::LineAngle(&a, &b, &c)));
  EXPECT_EQ(0.0f, CVLMCommon_Delaunay::LineAngle(&a, &b, &a));
  const Vec2 opposite(-1, 0);
  EXPECT_EQ(-3.1415927f, CVLMCommon_Delaunay::LineAngle(&a, &b, &opposite));

  CCircle circle;
  // A right angle at the origin puts the centre in the middle of the longest side, (1,1), at a
  // distance of sqrt(2) from each corner.
  const Vec2 p1(0, 0), p2(2, 0), p3(0, 2);
  ASSERT_TRUE(CVLMCommon_Delaunay::CircumCircle(&circle, &p1, &p2, &p3));
  EXPECT_FLOAT_EQ(1, circle.x);
  EXPECT_FLOAT_EQ(1, circle.y);
  EXPECT_FLOAT_EQ(std::sqrt(2.0f), circle.radius);
  const Vec2 flat(5, 0);
  // Three points on one line have no circle. The call returns false and must leave the old values,
  // which the 9 makes visible and the bounds below then use: 9 - 9 = 0 for x and 2 * 9 = 18 for
  // the width.
  circle.Set(9, 9, 9);
  EXPECT_FALSE(CVLMCommon_Delaunay::CircumCircle(&circle, &p1, &p2, &flat));
  EXPECT_EQ(9, circle.x);
  CRectangle box;
  CVLMCommon_Delaunay::CircleBounds(&box, &circle);
  EXPECT_EQ(0, box.x);
  EXPECT_EQ(18, box.width);
}

TEST(NavBuildDelaunay, FileRoundTripAndDamage) {
  const DWORD logs = CVLMCommon::m_dwLogFlag;
  CVLMCommon::m_dwLogFlag = 0;
  tzt::ScratchDir dir;
  CVLMCommon_Delaunay d;
  const std::vector<CVLMCommon_NPolygon> polys = {Poly(kBorder), Poly({{4, 4.5f}, {6.3f, 4}, {6, 6.2f}, {4.1f, 6}})};
  ASSERT_TRUE(d.CreateDelaunay(&polys));
  d.InitData(&d.m_listPolygons);  // sets the border count that is stored
  // Clear drops the working lists that InitData filled. The triangles and polygons stay, and those
  // are what Save is checked for below.
  d.Clear();
  const std::wstring path = tzp::Utf8ToWide(dir / "map.dela");
  ASSERT_TRUE(d.Save(path.c_str()));
  std::vector<uint8_t> bytes = tzt::ReadFile(dir / "map.dela");
  // The head is four DWORDs: the mark, the version word 10000 (0x2710, low byte first), the
  // border's point count and the number of polygons.
  ASSERT_GE(bytes.size(), 16u);
  EXPECT_EQ(0x44, bytes[0]);  // "DELA"
  EXPECT_EQ(std::vector<uint8_t>({0x10, 0x27, 0, 0}), std::vector<uint8_t>(bytes.begin() + 4, bytes.begin() + 8));

  bytes[4] = 0x55;  // another version word is ignored
  ASSERT_TRUE(tzt::WriteFile(dir / "v.dela", bytes));
  CVLMCommon_Delaunay back;
  ASSERT_EQ(1, back.Load(tzp::Utf8ToWide(dir / "v.dela").c_str()));
  EXPECT_EQ(4, back.m_nBorderPointCount);
  EXPECT_EQ(Triangles(d), Triangles(back));
  ASSERT_EQ(2u, back.m_listPolygons.size());
  EXPECT_EQ(polys[1].m_vecPoints, back.m_listPolygons.back().m_vecPoints);

  // Truncated anywhere, or a count larger than the rest: 0, nothing changed.
  for (size_t cut : {size_t(0), size_t(7), size_t(15), size_t(20), bytes.size() - 1}) {
    ASSERT_TRUE(tzt::WriteFile(dir / "cut.dela", std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut)));
    EXPECT_EQ(0, back.Load(tzp::Utf8ToWide(dir / "cut.dela").c_str())) << cut;
    EXPECT_EQ(8u, back.m_listTriangles.size());
  }
  std::vector<uint8_t> huge = bytes;
  // Three bytes of 0xFF make 16777215 polygons, far more than the file can hold, so the count has
  // to be checked against the remaining bytes before it is used.
  huge[12] = huge[13] = huge[14] = 0xFF;  // polygon count
  ASSERT_TRUE(tzt::WriteFile(dir / "huge.dela", huge));
  EXPECT_EQ(0, back.Load(tzp::Utf8ToWide(dir / "huge.dela").c_str()));
  EXPECT_EQ(0, back.Load(tzp::Utf8ToWide(dir / "missing.dela").c_str()));
  EXPECT_EQ(2u, back.m_listPolygons.size());
  CVLMCommon::m_dwLogFlag = logs;
}

TEST(NavBuildDelaunay, PointsThatAreNotFiniteAreRefused) {
  const DWORD logs = CVLMCommon::m_dwLogFlag;
  CVLMCommon::m_dwLogFlag = 0;
  tzt::ScratchDir dir;
  auto u32 = [](std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto f32 = [&](std::vector<uint8_t>& b, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    u32(b, v);
  };
  // A file of polygons and triangles; bad is the coordinate written at index at.
  auto file = [&](size_t polygonPoints, size_t at, float bad) {
    std::vector<uint8_t> b;
    u32(b, 0x414C4544);
    u32(b, 10000);
    u32(b, static_cast<uint32_t>(polygonPoints));
    u32(b, polygonPoints ? 1 : 0);
    const float square[] = {0, 0, 2, 0, 2, 2, 0, 2};
    // k numbers the coordinates through the whole file, polygon first and triangles after it. With
    // no polygon, index 7 is the y of the second triangle's first vertex; with four points,
    // indexes 0 to 7 are the polygon and the triangles start at 8.
    size_t k = 0;
    if (polygonPoints) {
      u32(b, static_cast<uint32_t>(polygonPoints));
      for (size_t i = 0; i < polygonPoints * 2; ++i, ++k) f32(b, k == at ? bad : square[i % 8]);
    }
    u32(b, 2);  // two triangles
    const float tris[] = {0, 0, 2, 0, 2, 2, 0, 0, 2, 2, 0, 2};
    for (float c : tris) f32(b, k++ == at ? bad : c);
    return b;
  };
  const float nan = std::nanf(""), inf = HUGE_VALF;
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"the second triangle's first vertex with y NaN", file(0, 7, nan)},
      {"a triangle's x infinite", file(0, 2, inf)},
      {"a triangle's y minus infinity", file(0, 11, -inf)},
      {"a polygon point NaN", file(4, 3, nan)},
  };
  const std::wstring path = tzp::Utf8ToWide(dir / "bad.dela");
  CVLMCommon_Delaunay back;
  // Index 100 is past the last coordinate, so nothing is replaced and this file is good. Its
  // content is what the refused files must leave in place.
  ASSERT_TRUE(tzt::WriteFile(dir / "bad.dela", file(4, 100, 0)));
  ASSERT_EQ(1, back.Load(path.c_str()));
  ASSERT_EQ(2u, back.m_listTriangles.size());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(tzt::WriteFile(dir / "bad.dela", c.bytes));
    EXPECT_EQ(0, back.Load(path.c_str()));
    // Nothing read: the last good file's content stays.
    ASSERT_EQ(2u, back.m_listTriangles.size());
    EXPECT_EQ(2.0f, back.m_listTriangles.back().vertices[1].x);
    // Three of the bad files have no polygon at all, so the one still held shows that the lists
    // were not replaced before the triangles had been checked.
    EXPECT_EQ(1u, back.m_listPolygons.size());
  }
  CVLMCommon::m_dwLogFlag = logs;
}

TEST(NavBuildDelaunay, ConcaveBorderStaysInside) {
  // Each side's middle point pushed inward: ends of a front edge see each other along the
  // outside of these corners, and touching a border edge at its own end point must not
  // depend on how the crossing rounds.
  const CVLMCommon_NPolygon border = Poly({{4, 4}, {100, 4.30279f}, {196, 4}, {194.596f, 100}, {196, 196},
                                           {100, 195.132f}, {4, 196}, {4.31067f, 100}});
  CVLMCommon_Delaunay d;
  const std::vector<CVLMCommon_NPolygon> polys = {border};
  ASSERT_TRUE(d.CreateDelaunay(&polys));
  // Eight corners and no hole give 8 - 2 = 6 triangles.
  EXPECT_EQ(6u, d.m_listTriangles.size());
  double area = 0, outline = 0;
  for (CVLMCommon_Triangle t : d.m_listTriangles) {
    area += Area(t);
    Vec2 centre;
    t.GetCenter(&centre);
    // Checked against the border itself: a triangle closing one of the dents from outside would
    // have its centre outside the polygon.
    EXPECT_TRUE(border.IsInPolygon(&centre));
  }
  // The outline's area comes from its corners alone, summed in double, with the index wrapping so
  // that the last corner joins the first. Matching it shows that the triangles neither overlap nor
  // leave a dent covered.
  const std::vector<Vec2>& p = border.m_vecPoints;
  for (size_t k = 0; k < p.size(); ++k) {
    const Vec2& a = p[k];
    const Vec2& b = p[(k + 1) % p.size()];
    outline += (static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y) / 2;
  }
  EXPECT_NEAR(outline, area, 0.5);
}
