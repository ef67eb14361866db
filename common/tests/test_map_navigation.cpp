// Navigation cells and the path search: writer -> reader, the border strip, direct paths,
// detours with the funnel's corners, ends pulled out of obstacles, and meshes whose links
// lead in circles.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "MapGen_Nav.h"
#include "TestSupport.h"
#include "VLMCommon_NavigationFinding.h"
#include "tzp_text.h"

// Points print as (x, y, z) in failure messages.
static void PrintTo(const D3DXVECTOR3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }

namespace {

// 12 x 12 tiles of 5 units (60 x 60) with a wall of tiles at x 30-35 from z 0 to 45, and a
// walled-in pocket around the tile at (10-15, 30-35).
tzt::NavTiles WalledTiles() {
  tzt::NavTiles tiles(12, 12, 5);
  for (int r = 0; r < 9; ++r) tiles.Block(6, r);
  for (int c = 1; c <= 3; ++c) {
    for (int r = 5; r <= 7; ++r) {
      if (c != 2 || r != 6) tiles.Block(c, r);
    }
  }
  return tiles;
}

class Navigation : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(tzt::WriteFile(dir / "w.barrier", WalledTiles().Bytes()));
    ASSERT_TRUE(nav.Load(tzp::Utf8ToWide(dir / "w.barrier").c_str()));
  }
  // The path from start to end, and the end as the search left it.
  bool Find(D3DXVECTOR3 start, D3DXVECTOR3& end, std::vector<D3DXVECTOR3>& out) {
    return nav.AStarFinding(&start, &end, &out);
  }
  // Whether the segment a -> b passes through the wall (x 30-35, z below 45).
  static bool CrossesWall(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
    for (int k = 1; k < 100; ++k) {
      const float t = k / 100.0f, x = a.x + (b.x - a.x) * t, z = a.z + (b.z - a.z) * t;
      if (x > 30.01f && x < 34.99f && z < 44.99f) return true;
    }
    return false;
  }

  tzt::ScratchDir dir;
  CVLMCommon_NavigationFinding nav;
};

}  // namespace

TEST_F(Navigation, SaveLoadRoundTrip) {
  ASSERT_TRUE(nav.Save(tzp::Utf8ToWide(dir / "again.barrier").c_str()));
  EXPECT_EQ(tzt::ReadFile(dir / "w.barrier"), tzt::ReadFile(dir / "again.barrier"));
  CVLMCommon_NavigationFinding back;
  ASSERT_TRUE(back.Load(tzp::Utf8ToWide(dir / "again.barrier").c_str()));
  EXPECT_EQ(nav.m_vecCells.size(), back.m_vecCells.size());
  EXPECT_EQ(nav.m_vecGrid, back.m_vecGrid);
  EXPECT_FALSE(nav.Save(tzp::Utf8ToWide(dir / "no/such/folder.barrier").c_str()));
}

TEST_F(Navigation, BorderStripAndWalls) {
  const struct {
    float x, z;
    bool blocked;
  } cases[] = {{9.99f, 20, true}, {10, 20, false}, {50, 50.01f, true}, {32, 20, true}, {29, 20, false},
               {32, 46, false},   {12, 32, false}, {8, 32, true}, {12, 52, true}};
  for (const auto& c : cases) EXPECT_EQ(c.blocked, nav.IsInBarrier(c.x, c.z)) << c.x << "," << c.z;
}

TEST_F(Navigation, DirectPaths) {
  std::vector<D3DXVECTOR3> out;
  // Inside one triangle, and start equal to end: the two points as given.
  D3DXVECTOR3 end(24, 5, 21);
  EXPECT_TRUE(Find(D3DXVECTOR3(22, 1, 20.5f), end, out));
  ASSERT_EQ(2u, out.size());
  EXPECT_EQ(D3DXVECTOR3(22, 1, 20.5f), out[0]);
  EXPECT_EQ(D3DXVECTOR3(24, 5, 21), out[1]);
  end = D3DXVECTOR3(22, 3, 22);
  EXPECT_TRUE(Find(D3DXVECTOR3(22, 3, 22), end, out));
  EXPECT_EQ(2u, out.size());
  // An end beyond the border strip is clamped into the map first.
  end = D3DXVECTOR3(100, 0, 22);
  EXPECT_TRUE(Find(D3DXVECTOR3(40, 0, 22), end, out));
  EXPECT_EQ(D3DXVECTOR3(50, 0, 22), end);
  ASSERT_EQ(2u, out.size());
  EXPECT_EQ(end, out[1]);
}

TEST_F(Navigation, DetourTurnsAtTheWallsCorners) {
  std::vector<D3DXVECTOR3> out;
  D3DXVECTOR3 end(46, 0, 21);
  ASSERT_TRUE(Find(D3DXVECTOR3(20, 2, 20), end, out));
  ASSERT_GE(out.size(), 4u);
  EXPECT_EQ(D3DXVECTOR3(20, 2, 20), out.front());
  EXPECT_EQ(D3DXVECTOR3(46, 0, 21), out.back());
  // The path rounds the wall's far end at its corner (30, 45); before and after it the
  // path follows the corridor the search chose (cells of equal cost come off the open list
  // in no fixed order, so which of the corridors of equal cost is not pinned).
  EXPECT_NE(out.end(), std::find(out.begin(), out.end(), D3DXVECTOR3(30, 0, 45))) << testing::PrintToString(out);
  for (size_t i = 1; i < out.size(); ++i) {
    EXPECT_FALSE(CrossesWall(out[i - 1], out[i])) << i;
    EXPECT_EQ(0.0f, out[i].y);  // heights are the caller's to fill
  }
  // The same search again gives the same path (the stamps, not a clear, reset the cells).
  std::vector<D3DXVECTOR3> again;
  end = D3DXVECTOR3(46, 0, 21);
  ASSERT_TRUE(Find(D3DXVECTOR3(20, 2, 20), end, again));
  EXPECT_EQ(out, again);
}

TEST_F(Navigation, EndPulledOutOfAnObstacle) {
  std::vector<D3DXVECTOR3> out;
  // (32, 22) is in the wall: pulled toward the start to the first cell at x = 29, then one
  // more unit in.
  D3DXVECTOR3 end(32, 7, 22);
  ASSERT_TRUE(Find(D3DXVECTOR3(20, 0, 22), end, out));
  EXPECT_FLOAT_EQ(28.0f, end.x);
  EXPECT_FLOAT_EQ(22.0f, end.z);
  ASSERT_EQ(2u, out.size());
  EXPECT_EQ(D3DXVECTOR3(28, 7, 22), out[1]);
}

TEST_F(Navigation, Failures) {
  const struct {
    const char* name;
    D3DXVECTOR3 start, end;
  } cases[] = {
      {"goal in a walled pocket", D3DXVECTOR3(50, 0, 50), D3DXVECTOR3(12.5f, 0, 32.5f)},
      {"moved end too close to the start", D3DXVECTOR3(28.2f, 0, 22), D3DXVECTOR3(31, 0, 22)},
      {"start far from any cell", D3DXVECTOR3(-50, 0, -50), D3DXVECTOR3(45, 0, 20)},
  };
  for (const auto& c : cases) {
    std::vector<D3DXVECTOR3> out(3);
    D3DXVECTOR3 end = c.end;
    EXPECT_FALSE(Find(c.start, end, out)) << c.name;
    EXPECT_TRUE(out.empty()) << c.name;
  }
}

TEST(NavigationLinks, CircularLinksEndTheLineOfSight) {
  // Two triangles of a square; cell 0 names itself across every side, so a walk that
  // follows its links never reaches cell 1.
  CVLMCommon_NavigationFinding nav;
  nav.m_fWidth = nav.m_fHeight = 40;
  nav.m_vecCells.resize(2);
  CVLMCommon_FindingCell& upper = nav.m_vecCells[0];
  CVLMCommon_FindingCell& lower = nav.m_vecCells[1];
  upper.m_vCorner[0] = D3DXVECTOR2(0, 0), upper.m_vCorner[1] = D3DXVECTOR2(40, 40), upper.m_vCorner[2] = D3DXVECTOR2(0, 40);
  lower.m_vCorner[0] = D3DXVECTOR2(0, 0), lower.m_vCorner[1] = D3DXVECTOR2(40, 0), lower.m_vCorner[2] = D3DXVECTOR2(40, 40);
  lower.m_nIndex = 1;
  for (int k = 0; k < 3; ++k) upper.m_nLink[k] = 0;
  const D3DXVECTOR2 a(10, 30), b(30, 10);
  EXPECT_FALSE(nav.LinOfSight(&a, &b, &upper, &lower));
  upper.m_nLink[0] = 1;  // the diagonal, as it should be
  EXPECT_TRUE(nav.LinOfSight(&a, &b, &upper, &lower));
}

TEST(NavigationLinks, CellHelpers) {
  CVLMCommon_FindingCell cell;
  cell.m_vCorner[0] = D3DXVECTOR2(0, 0), cell.m_vCorner[1] = D3DXVECTOR2(4, 0), cell.m_vCorner[2] = D3DXVECTOR2(4, 4);
  cell.m_nLink[1] = 7;
  cell.m_nLink[2] = 7;
  cell.SetArrivalWall(7);
  EXPECT_EQ(2, cell.m_nArrivalWall);  // the last side that names the parent
  cell.SetArrivalWall(3);
  EXPECT_EQ(2, cell.m_nArrivalWall);
  const D3DXVECTOR2 corner(4, 0), inside(3, 1), mid(2, 0), none(1, 1);
  cell.SetWaypoint(&corner);
  EXPECT_EQ(1, cell.m_nWaypointCorner);
  cell.SetWaypoint(&inside);
  EXPECT_EQ(-1, cell.m_nWaypointCorner);
  EXPECT_TRUE(cell.SetLink(&mid, 9));
  EXPECT_EQ(9, cell.m_nLink[0]);
  EXPECT_FALSE(cell.SetLink(&none, 9));
  D3DXVECTOR2 centre;
  cell.GetCenterPos(&centre);
  EXPECT_FLOAT_EQ(8.0f / 3, centre.x);
  EXPECT_FLOAT_EQ(4.0f / 3, centre.y);
  EXPECT_EQ(2, cell.LineClassifyPoint(&cell.m_vCorner[0], &cell.m_vCorner[1], &inside));
  const D3DXVECTOR2 far(-1, 2);
  EXPECT_EQ(7.0f, CVLMCommon_NavigationFinding::ComputeDistance(&corner, &far));
}
