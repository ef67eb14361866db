// The navigation-mesh builder: cells and their links, the grid, point location, the
// polygon list, the file (read back by the builder and by the game's reader), the
// builder's own search and the game's search on the written file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <list>
#include <ostream>
#include <string>
#include <vector>

#include "MapGen_NavBuild.h"
#include "TestSupport.h"
#include "VLMCommon.h"
#include "VLMCommon_Delaunay.h"
#include "VLMCommon_NavMesh.h"
#include "VLMCommon_NavigationFinding.h"
#include "tzp_text.h"

static void PrintTo(const D3DXVECTOR3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
#include "test_navbuild_support.h"

namespace {

using vlnb::Line;
using vlnb::Poly;
using vlnb::Vec2;

CVLMCommon_Triangle Tri(Vec2 a, Vec2 b, Vec2 c) {
  CVLMCommon_Triangle t;
  t.SetTriangle(&a, &b, &c);
  return t;
}

// Border and obstacles triangulated and built into a mesh of width x height.
bool Build(CVLMCommon_NavMesh& mesh, const std::vector<std::vector<Vec2>>& outlines, float width, float height) {
  for (const std::vector<Vec2>& o : outlines) {
    const CVLMCommon_NPolygon p = Poly(o);
    mesh.Push(&p);
  }
  mesh.UnionAll();
  CVLMCommon_Delaunay d;
  if (!d.CreateDelaunay(&mesh.m_vecPolygons) || d.m_listTriangles.empty()) return false;
  mesh.CreateCells(&d.m_listTriangles, width, height);
  return true;
}

// A 100 x 100 map: the border 2 units inside the edge with a wall at x 45-55 reaching in
// from the bottom up to z 70, and a square obstacle at (20-30, 20-30).
const std::vector<std::vector<Vec2>> kWalled = {
    {{2, 2}, {45, 2}, {45, 70}, {55, 70}, {55, 2}, {98, 2}, {98, 98}, {2, 98}},
    {{20, 20}, {30, 20}, {30, 30}, {20, 30}}};

bool InWall(const D3DXVECTOR3& p) { return p.x > 45.01f && p.x < 54.99f && p.z < 69.99f; }
bool InSquare(const D3DXVECTOR3& p) { return p.x > 20.01f && p.x < 29.99f && p.z > 20.01f && p.z < 29.99f; }

// Whether the polyline keeps off both obstacles (sampled along every leg).
bool KeepsOff(const std::vector<D3DXVECTOR3>& path) {
  for (size_t k = 1; k < path.size(); ++k) {
    for (int s = 0; s <= 200; ++s) {
      const float t = s / 200.0f;
      const D3DXVECTOR3 p = path[k - 1] + (path[k] - path[k - 1]) * t;
      if (InWall(p) || InSquare(p)) return false;
    }
  }
  return true;
}

class NavBuildMesh : public ::testing::Test {
protected:
  void SetUp() override {
    logs = CVLMCommon::m_dwLogFlag;
    ASSERT_TRUE(Build(mesh, kWalled, 100, 100));
  }
  void TearDown() override { CVLMCommon::m_dwLogFlag = logs; }

  DWORD logs = 0;
  CVLMCommon_NavMesh mesh;
  tzt::ScratchDir dir;
};

}  // namespace

TEST(NavBuildCells, LinksAcrossSidesAndToPolygons) {
  CVLMCommon_NavMesh mesh;
  // Border 0, two unrelated polygons, obstacle 3 whose edge (2, 0) -> (2, 2) borders cell 1.
  const CVLMCommon_NPolygon border = Poly({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  const CVLMCommon_NPolygon other = Poly({{50, 50}, {51, 50}, {51, 51}});
  const CVLMCommon_NPolygon obstacle = Poly({{2, 0}, {3, 0}, {3, 2}, {2, 2}});
  for (const CVLMCommon_NPolygon* p : {&border, &other, &other, &obstacle}) mesh.Push(p);
  const std::list<CVLMCommon_Triangle> tris = {Tri({0, 0}, {2, 2}, {0, 2}), Tri({0, 0}, {2, 0}, {2, 2})};
  mesh.CreateCells(&tris, 4, 4);
  ASSERT_EQ(2u, mesh.m_vecCells.size());
  const CVLMCommon_Cell& a = mesh.m_vecCells[0];
  const CVLMCommon_Cell& b = mesh.m_vecCells[1];
  EXPECT_EQ(0, a.m_nIndex);
  EXPECT_EQ(1, a.m_nLinks[0]);   // the diagonal
  EXPECT_EQ(-1, a.m_nLinks[1]);  // (2, 2) -> (0, 2): the border's edge
  EXPECT_EQ(-1, a.m_nLinks[2]);
  EXPECT_EQ(-1, b.m_nLinks[0]);  // (0, 0) -> (2, 0): the border's edge
  // (2, 0) -> (2, 2) lies on the border and on the obstacle: the border's entry came first.
  EXPECT_EQ(-1, b.m_nLinks[1]);
  EXPECT_EQ(0, b.m_nLinks[2]);
  EXPECT_EQ(1, mesh.m_vecPolygons[0].m_vecLinks[0]);
  EXPECT_EQ(0, mesh.m_vecPolygons[0].m_vecLinks[2]);

  // Without the border, the shared edge belongs to the obstacle: -1 - 3.
  mesh.m_vecPolygons[0] = other;
  mesh.CreateCells(&tris, 4, 4);
  EXPECT_EQ(-4, mesh.m_vecCells[1].m_nLinks[1]);
  EXPECT_EQ(1, mesh.m_vecPolygons[3].m_vecLinks[3]);
}

TEST(NavBuildCells, NearbyEdgesOnALargeMapStayApart) {
  // Midpoints whose y * 10000 + x round to one float near 5e6 are different edges.
  CVLMCommon_NavMesh mesh;
  // Side 0 midpoints (400, 500) and (400.2, 500): 5000400 and 5000400.2 are one float.
  const std::list<CVLMCommon_Triangle> tris = {Tri({399.9f, 500}, {400.1f, 500}, {400, 501}),
                                               Tri({400.1f, 500}, {400.3f, 500}, {400.2f, 501})};
  ASSERT_EQ(static_cast<float>(500.0 * 10000 + 400.0), static_cast<float>(500.0 * 10000 + 400.2));
  mesh.CreateCells(&tris, 500, 500);
  for (const CVLMCommon_Cell& c : mesh.m_vecCells) {
    for (int32_t link : c.m_nLinks) EXPECT_EQ(-1, link);
  }
}

TEST(NavBuildCells, CellOperations) {
  CVLMCommon_Cell a, b;
  const Vec2 p0(0, 0), p1(2, 0), p2(2, 2), p3(0, 2);
  a.SetCell(&p0, &p1, &p2);
  b.SetCell(&p0, &p2, &p3);
  a.m_nIndex = 0;
  b.m_nIndex = 1;
  EXPECT_EQ(Vec2(1, 0), a.m_vWallMidpoints[0]);
  EXPECT_FLOAT_EQ(std::sqrt(2.0f), a.m_fMidDistances[0]);
  a.CheckAndLink(&b);
  EXPECT_EQ(1, a.m_nLinks[2]);
  EXPECT_EQ(0, b.m_nLinks[0]);
  EXPECT_EQ(1, a.IsMidPoint(&a.m_vWallMidpoints[1]));
  const Vec2 mid(7, 7);
  EXPECT_EQ(-1, a.IsMidPoint(&mid));
  const Vec2 near(2.5f, 0.5f), far(5, 5);
  EXPECT_EQ(1, a.GetNearPonitIndex(&near));
  EXPECT_EQ(-1, a.GetNearPonitIndex(&far));
  CVLMCommon_Line2D diagonal(&p2, &p0);
  EXPECT_EQ(2, a.GetLinkIndex(&diagonal));

  // The arrival wall: a link no side has keeps the previous wall.
  a.m_nArrivalWall = 1;
  EXPECT_EQ(-1, a.SetAndGetArrivalWall(7));
  EXPECT_EQ(1, a.m_nArrivalWall);
  EXPECT_EQ(2, a.SetAndGetArrivalWall(1));
  a.SetWayPoint(&p1);
  EXPECT_EQ(1, a.m_nWayPointCorner);
  a.ZeroData();
  EXPECT_EQ(-1, a.m_nSearchStamp);
  EXPECT_EQ(-1, a.m_nWayPointCorner);

  // Paths through the cell (0,0), (2,0), (2,2).
  CVLMCommon_Line2D through = Line(Vec2(1.5f, -1), Vec2(1.5f, 3));
  int link = 9;
  CVLMCommon_Cell::CELL_SIDE side = 0;
  Vec2 at;
  EXPECT_EQ(CVLMCommon_Cell::EXITING_CELL, a.ClassifyPathToCell(through, &link, side, &at));
  EXPECT_EQ(2, side);
  EXPECT_EQ(1, link);
  CVLMCommon_Line2D ending = Line(Vec2(1.5f, -1), Vec2(1.5f, 0.5f));
  EXPECT_EQ(CVLMCommon_Cell::ENDING_CELL, a.ClassifyPathToCell(ending, &link, side, &at));
  int outSide = 0;
  EXPECT_EQ(1, a.GetOutIndex(through, -1, outSide, &at));  // side 0 is skipped as the way in
  EXPECT_EQ(2, outSide);
  EXPECT_EQ(Vec2(1.5f, 1.5f), at);
  CVLMCommon_Line2D fromCorner = Line(p0, Vec2(3, 1));
  EXPECT_EQ(1, a.GetOutIndex(&fromCorner, -1));  // the side opposite corner 0
  EXPECT_EQ(2, a.GetOutIndex(&through, 0));
  EXPECT_EQ(-1, a.GetOutIndex(&through, 3));
}

TEST(NavBuildCells, OpenListOrder) {
  CVLMCommon_Cell c[4];
  const float f[4] = {3, 1, 2, 1};
  NMList list;
  for (int k = 0; k < 4; ++k) {
    c[k].m_fF = f[k];
    list.Insert(&c[k]);
  }
  EXPECT_EQ(&c[3], list.PopFront());  // equal f: the newest first
  c[0].m_fF = 0.5f;
  list.Update(&c[0]);
  CVLMCommon_Cell outside;
  list.Update(&outside);  // not in the list: nothing
  EXPECT_EQ(&c[0], list.PopFront());
  EXPECT_EQ(&c[1], list.PopFront());
  EXPECT_EQ(&c[2], list.PopFront());
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(nullptr, list.PopFront());
}

TEST(NavBuildCells, GridSizeAndFill) {
  CVLMCommon_NavMesh mesh;
  // Two triangles over (0,0)-(6,6) minus a hole: the unit squares with corners at x 3 and 4
  // on row 1 lie in no cell, and so do those beyond x 6 or z 6.
  const std::list<CVLMCommon_Triangle> tris = {Tri({0, 0}, {3, 0}, {3, 6}), Tri({0, 0}, {3, 6}, {0, 6}),
                                               Tri({4.5f, 0}, {6, 0}, {6, 6})};
  mesh.CreateCells(&tris, 10, 10);
  EXPECT_EQ(10, mesh.m_nColumns);
  EXPECT_EQ(100u, mesh.m_vecGrid.size());
  EXPECT_EQ(0, mesh.m_vecGrid[0]);
  // (4, 0) is in no cell: the right neighbour (5, 0) lends cell 2.
  EXPECT_EQ(2, mesh.m_vecGrid[4]);
  // (8, 8): every neighbour is outside too.
  EXPECT_EQ(-1, mesh.m_vecGrid[88]);
  const Vec2 p(1, 5), hole(3.7f, 1), outside(8, 8), negative(-0.5f, 1);
  EXPECT_EQ(1, mesh.GetCellIndex(&p));
  EXPECT_TRUE(mesh.IsInBarrier(&hole));
  EXPECT_TRUE(mesh.IsInBarrier(&outside));
  EXPECT_EQ(-1, mesh.GetCellIndex(&negative));
  EXPECT_EQ(1, mesh.FindClosestCell(&p));

  mesh.CreateCells(&tris, 9.9f, 10);
  EXPECT_EQ(9, mesh.m_nColumns);
  EXPECT_EQ(90u, mesh.m_vecGrid.size());
  // A width below 1 keeps the old grid.
  mesh.CreateCells(&tris, 0.5f, 10);
  EXPECT_EQ(90u, mesh.m_vecGrid.size());
}

TEST(NavBuildCells, PointLocationLooksAtThirteenCells) {
  // A strip of thin triangles along x; the square of (0, 0) starts at the first.
  CVLMCommon_NavMesh mesh;
  std::list<CVLMCommon_Triangle> tris;
  for (int k = 0; k < 20; ++k) {
    const float x0 = k * 0.05f, x1 = x0 + 0.05f;
    tris.push_back(Tri({x0, 0}, {x1, 0}, {x1, 0.9f}));
    tris.push_back(Tri({x0, 0}, {x1, 0.9f}, {x0, 0.9f}));
  }
  mesh.CreateCells(&tris, 2, 2);
  ASSERT_EQ(0, mesh.m_vecGrid[0]);
  const Vec2 near(0.29f, 0.3f), far(0.9f, 0.5f);
  EXPECT_GE(mesh.GetCellIndex(&near), 0);
  EXPECT_EQ(-1, mesh.GetCellIndex(&far));
  EXPECT_GE(mesh.FindClosestCell(&far), 30);
}

TEST(NavBuildCells, PolygonList) {
  CVLMCommon_NavMesh mesh;
  const CVLMCommon_NPolygon small = Poly({{4, 4}, {6, 4}, {6, 6}, {4, 6}});
  const CVLMCommon_NPolygon big = Poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  mesh.Push(&small);
  mesh.Push(&small);
  mesh.Push(&big);
  const Vec2 centre(5, 5), corner(1, 1);
  EXPECT_EQ(1, mesh.Find(&centre));
  EXPECT_EQ(2, mesh.Find(&corner));
  mesh.SetBorder(&corner);  // the border at the last position
  ASSERT_EQ(2u, mesh.m_vecPolygons.size());
  EXPECT_EQ(big.m_vecPoints, mesh.m_vecPolygons[0].m_vecPoints);
  EXPECT_EQ(-1, mesh.Find(&corner));  // the border is never found
  mesh.Pop(&centre);
  EXPECT_EQ(1u, mesh.m_vecPolygons.size());
  mesh.SetBorder(&centre);  // fewer than 2: nothing
  EXPECT_EQ(1u, mesh.m_vecPolygons.size());

  std::list<CVLMCommon_NPolygon> list;
  CVLMCommon_NPolygon raw;
  for (const Vec2& v : {Vec2(0, 0), Vec2(2, 0), Vec2(2, 3)}) raw.Push(&v);
  list.push_back(raw);
  mesh.CreatePolygons(&list);
  EXPECT_FLOAT_EQ(10.0f, list.front().m_fPerimeter);
  EXPECT_FLOAT_EQ(10.0f, mesh.m_vecPolygons[0].m_fPerimeter);
}

TEST_F(NavBuildMesh, LinksAreMutual) {
  size_t walls = 0;
  for (const CVLMCommon_Cell& c : mesh.m_vecCells) {
    for (int s = 0; s < 3; ++s) {
      const int32_t link = c.m_nLinks[s];
      if (link < 0) {
        ++walls;
        EXPECT_GE(link, -2);
        continue;
      }
      const CVLMCommon_Cell& n = mesh.m_vecCells[static_cast<size_t>(link)];
      EXPECT_TRUE(n.m_nLinks[0] == c.m_nIndex || n.m_nLinks[1] == c.m_nIndex || n.m_nLinks[2] == c.m_nIndex);
    }
  }
  EXPECT_EQ(12u, walls);  // every polygon edge borders one cell
  for (const CVLMCommon_NPolygon& p : mesh.m_vecPolygons) {
    for (int32_t link : p.m_vecLinks) EXPECT_GE(link, 0);
  }
}

TEST_F(NavBuildMesh, FileRoundTripAndTheGamesReader) {
  CVLMCommon::m_dwLogFlag = 0;
  CVLMCommon_NavMesh::ExtraRecord record;
  record.point = Vec2(3, 4);
  record.items.resize(2);
  record.items[1][23] = 9;
  mesh.m_mapExtra.emplace(2.5f, record);
  const std::wstring path = tzp::Utf8ToWide(dir / "map.barrier");
  ASSERT_TRUE(mesh.Save(path.c_str()));
  CVLMCommon_NavMesh back;
  ASSERT_EQ(1, back.Load(path.c_str()));
  ASSERT_EQ(mesh.m_vecCells.size(), back.m_vecCells.size());
  for (size_t k = 0; k < mesh.m_vecCells.size(); ++k) {
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(mesh.m_vecCells[k].vertices[j], back.m_vecCells[k].vertices[j]);
      EXPECT_EQ(mesh.m_vecCells[k].m_nLinks[j], back.m_vecCells[k].m_nLinks[j]);
    }
    EXPECT_EQ(static_cast<int>(k), back.m_vecCells[k].m_nIndex);
  }
  EXPECT_EQ(mesh.m_vecGrid, back.m_vecGrid);
  EXPECT_EQ(100, back.m_nColumns);
  ASSERT_EQ(mesh.m_vecPolygons.size(), back.m_vecPolygons.size());
  for (size_t k = 0; k < mesh.m_vecPolygons.size(); ++k) {
    EXPECT_EQ(mesh.m_vecPolygons[k].m_vecPoints, back.m_vecPolygons[k].m_vecPoints);
    EXPECT_EQ(mesh.m_vecPolygons[k].m_vecLinks, back.m_vecPolygons[k].m_vecLinks);
    EXPECT_EQ(mesh.m_vecPolygons[k].m_fPerimeter, back.m_vecPolygons[k].m_fPerimeter);
  }
  ASSERT_EQ(1u, back.m_mapExtra.size());
  EXPECT_EQ(9, back.m_mapExtra.begin()->second.items[1][23]);

  // The game reads the cells and the grid of the same file.
  CVLMCommon_NavigationFinding game;
  ASSERT_TRUE(game.Load(path.c_str()));
  EXPECT_EQ(mesh.m_vecCells.size(), game.m_vecCells.size());
  EXPECT_EQ(mesh.m_vecGrid, game.m_vecGrid);
  EXPECT_TRUE(game.IsInBarrier(50, 30));
  EXPECT_FALSE(game.IsInBarrier(50, 80));
  EXPECT_TRUE(game.IsInBarrier(25, 25));

  // Damaged files: 0 with an error, the mesh as it was.
  const std::vector<uint8_t> bytes = tzt::ReadFile(dir / "map.barrier");
  for (size_t cut : {size_t(3), size_t(19), size_t(200), bytes.size() - 60, bytes.size() - 1}) {
    ASSERT_TRUE(tzt::WriteFile(dir / "cut.barrier", std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut)));
    EXPECT_EQ(0, back.Load(tzp::Utf8ToWide(dir / "cut.barrier").c_str())) << cut;
    EXPECT_EQ(mesh.m_vecCells.size(), back.m_vecCells.size());
  }
  std::vector<uint8_t> huge = bytes;
  huge[18] = huge[19] = 0x7F;  // cell count
  ASSERT_TRUE(tzt::WriteFile(dir / "huge.barrier", huge));
  EXPECT_EQ(0, back.Load(tzp::Utf8ToWide(dir / "huge.barrier").c_str()));
  EXPECT_EQ(0, back.Load(tzp::Utf8ToWide(dir / "missing.barrier").c_str()));
  // A cell vertex that is not a finite number: the second cell's first y, then its last x.
  for (size_t at : {size_t(20 + 36 + 4), size_t(20 + 36 + 16)}) {
    for (uint32_t bits : {0x7FC00000u, 0x7F800000u, 0xFF800000u}) {
      std::vector<uint8_t> bad = bytes;
      std::memcpy(&bad[at], &bits, 4);
      ASSERT_TRUE(tzt::WriteFile(dir / "nan.barrier", bad));
      EXPECT_EQ(0, back.Load(tzp::Utf8ToWide(dir / "nan.barrier").c_str())) << at << " " << bits;
      EXPECT_EQ(mesh.m_vecCells.size(), back.m_vecCells.size());
    }
  }
  EXPECT_FALSE(mesh.Save(tzp::Utf8ToWide(dir / "no/such/folder.barrier").c_str()));

  // The extra-record section as the builder writes it reads back empty.
  mesh.m_mapExtra.clear();
  ASSERT_TRUE(mesh.Save(path.c_str()));
  ASSERT_EQ(1, back.Load(path.c_str()));
  EXPECT_TRUE(back.m_mapExtra.empty());
}

TEST_F(NavBuildMesh, DirectPaths) {
  std::vector<D3DXVECTOR3> out;
  D3DXVECTOR3 start(15, 3, 15), end(15, 4, 15);
  EXPECT_EQ(1, mesh.AsFindPathByPoint(&start, &end, &out));
  EXPECT_EQ((std::vector<D3DXVECTOR3>{start, end}), out);
  // In sight across several cells.
  end = D3DXVECTOR3(80, 4, 85);
  start = D3DXVECTOR3(15, 3, 85);
  EXPECT_EQ(1, mesh.AsFindPathByPoint(&start, &end, &out));
  EXPECT_EQ((std::vector<D3DXVECTOR3>{start, end}), out);
  // The goal is clamped into the grid less 10, and the clamped value written back.
  end = D3DXVECTOR3(3, 0, 95);
  EXPECT_EQ(1, mesh.AsFindPathByPoint(&start, &end, &out));
  EXPECT_EQ(10, end.x);
  EXPECT_EQ(90, end.z);
}

TEST_F(NavBuildMesh, DetourAroundTheWall) {
  std::vector<D3DXVECTOR3> out;
  D3DXVECTOR3 start(30, 5, 50), end(75, 5, 40);
  ASSERT_EQ(1, mesh.AsFindPathByPoint(&start, &end, &out));
  ASSERT_GE(out.size(), 3u);
  EXPECT_EQ(start, out.front());
  EXPECT_EQ(D3DXVECTOR3(75, 0, 40), out.back());
  for (size_t k = 1; k < out.size(); ++k) EXPECT_EQ(0, out[k].y);
  EXPECT_TRUE(KeepsOff(out));
  // It turns at the wall's top corners.
  bool corner = false;
  for (const D3DXVECTOR3& p : out) corner = corner || (p.z == 70 && (p.x == 45 || p.x == 55));
  EXPECT_TRUE(corner);
  // Past the square obstacle as well.
  start = D3DXVECTOR3(15, 0, 15);
  end = D3DXVECTOR3(35, 0, 35);
  ASSERT_EQ(1, mesh.AsFindPathByPoint(&start, &end, &out));
  EXPECT_GE(out.size(), 3u);
  EXPECT_TRUE(KeepsOff(out));
}

TEST_F(NavBuildMesh, EndsAndStartsInObstacles) {
  std::vector<D3DXVECTOR3> out;
  // An end inside the wall is pulled toward the start onto the mesh and written back.
  D3DXVECTOR3 start(30, 0, 40), end(50, 0, 40);
  ASSERT_EQ(1, mesh.AsFindPathByPoint(&start, &end, &out));
  EXPECT_LE(end.x, 45);
  EXPECT_GT(end.x, 43.9f);
  EXPECT_EQ(40, end.z);
  // ... and when the moved end lies within 1 of the start, there is no path.
  start = D3DXVECTOR3(44.5f, 0, 40);
  end = D3DXVECTOR3(50, 0, 40);
  EXPECT_EQ(0, mesh.AsFindPathByPoint(&start, &end, &out));
  EXPECT_TRUE(out.empty());
  // A start just inside the square is nudged for the search; the path begins unmoved.
  start = D3DXVECTOR3(21, 7, 25);
  end = D3DXVECTOR3(15, 0, 60);
  ASSERT_EQ(1, mesh.AsFindPathByPoint(&start, &end, &out));
  EXPECT_EQ(start, out.front());
  // A start deep in the wall, more than 5 from any cell: no path.
  start = D3DXVECTOR3(50, 0, 30);
  end = D3DXVECTOR3(20, 0, 60);
  EXPECT_EQ(0, mesh.AsFindPathByPoint(&start, &end, &out));
}

TEST_F(NavBuildMesh, TheGamesSearchOnTheWrittenFile) {
  const std::wstring path = tzp::Utf8ToWide(dir / "map.barrier");
  ASSERT_TRUE(mesh.Save(path.c_str()));
  CVLMCommon_NavigationFinding game;
  ASSERT_TRUE(game.Load(path.c_str()));
  const struct {
    D3DXVECTOR3 start, end;
  } pairs[] = {{{30, 0, 50}, {75, 0, 40}}, {{15, 0, 15}, {35, 0, 35}}, {{12, 0, 60}, {88, 0, 12}},
               {{88, 0, 88}, {33, 0, 12}}};
  for (const auto& pair : pairs) {
    std::vector<D3DXVECTOR3> ours, theirs;
    D3DXVECTOR3 s = pair.start, e = pair.end;
    ASSERT_EQ(1, mesh.AsFindPathByPoint(&s, &e, &ours));
    s = pair.start;
    e = pair.end;
    game.AStarFinding(&s, &e, &theirs);
    ASSERT_GE(theirs.size(), 2u) << pair.start.x;
    EXPECT_TRUE(KeepsOff(ours)) << pair.start.x;
    EXPECT_TRUE(KeepsOff(theirs)) << pair.start.x;
    EXPECT_EQ(ours.back().x, theirs.back().x);
    EXPECT_EQ(ours.back().z, theirs.back().z);
  }
}

TEST_F(NavBuildMesh, CopiesSearchOnTheirOwnCells) {
  std::vector<D3DXVECTOR3> out;
  D3DXVECTOR3 start(30, 0, 50), end(75, 0, 40);
  ASSERT_EQ(1, mesh.AsFindPathByPoint(&start, &end, &out));
  CVLMCommon_NavMesh copy(mesh);
  mesh = CVLMCommon_NavMesh();
  for (const CVLMCommon_Cell& c : copy.m_vecCells) {
    if (c.m_pParent) {
      EXPECT_GE(c.m_pParent, copy.m_vecCells.data());
      EXPECT_LT(c.m_pParent, copy.m_vecCells.data() + copy.m_vecCells.size());
    }
  }
  std::vector<D3DXVECTOR3> again;
  start = D3DXVECTOR3(30, 0, 50);
  end = D3DXVECTOR3(75, 0, 40);
  ASSERT_EQ(1, copy.AsFindPathByPoint(&start, &end, &again));
  EXPECT_EQ(out, again);
}

TEST_F(NavBuildMesh, LinksInACircleStopTheWalks) {
  // Cells whose links lead back to each other: the line walk and the funnel end.
  for (CVLMCommon_Cell& c : mesh.m_vecCells) {
    for (int32_t& link : c.m_nLinks) link = (c.m_nIndex + 1) % 2;
  }
  CVLMCommon_Line2D line = Line(Vec2(15, 15), Vec2(85, 85));
  EXPECT_FALSE(mesh.LineOfSight(&line, &mesh.m_vecCells[0], &mesh.m_vecCells.back()));
  std::vector<D3DXVECTOR3> out;
  D3DXVECTOR3 start(15, 0, 15), end(85, 0, 85);
  mesh.AsFindPathByPoint(&start, &end, &out);  // ends, whatever it finds
}

TEST(NavBuildGenerated, LargeMapBuildsAndSearches) {
  const tzt::NavOutlines map = tzt::MakeNavOutlines(200, 80, 6, 7);
  std::vector<std::vector<Vec2>> outlines;
  std::vector<Vec2> border;
  for (const auto& p : map.border) border.emplace_back(p.first, p.second);
  outlines.push_back(border);
  for (const auto& o : map.obstacles) {
    std::vector<Vec2> poly;
    for (const auto& p : o) poly.emplace_back(p.first, p.second);
    outlines.push_back(poly);
  }
  CVLMCommon_NavMesh mesh;
  ASSERT_TRUE(Build(mesh, outlines, map.size, map.size));
  // n points and h holes give n + 2h - 2 triangles.
  EXPECT_EQ(map.Points() + 2 * map.obstacles.size() - 2, mesh.m_vecCells.size());
  for (const CVLMCommon_Cell& c : mesh.m_vecCells) EXPECT_TRUE(c.IsCWSort());
  std::vector<D3DXVECTOR3> out;
  D3DXVECTOR3 start(12, 0, 12), end(188, 0, 188);
  EXPECT_EQ(1, mesh.AsFindPathByPoint(&start, &end, &out));
  EXPECT_GE(out.size(), 2u);
}
