// The region grid: region lookup, entering and leaving, and the neighbourhood queries.
#include <gtest/gtest.h>

#include <vector>

#include "VLMCommon_World.h"

namespace {

// The copy keeps the order of the query's result, so comparisons with it also pin the order in
// which regions are visited.
std::vector<DWORD> Ids(CRXKernel_Vector<DWORD>& v) { return std::vector<DWORD>(v.Data(), v.Data() + v.Size()); }

// A 4 x 2 grid over (0, 0)-(100, 50) with one object, id 10 * column + row + 1, per region.
class RegionGrid : public ::testing::Test {
protected:
  void SetUp() override {
    // Regions of 30 over 100 x 50 round up to 4 columns and 2 rows; the last column covers only x
    // 90-100 and the last row only z 30-50.
    world.Create(0, 0, 100, 50, 30, 30);
    for (int r = 0; r < 2; ++r) {
      for (int c = 0; c < 4; ++c) {
        CVLMCommon_World_Object& obj = objs[r * 4 + c];
        // The id tells the place: column 2, row 1 gives 22. None is 0, so a query that leaves out
        // id 0 leaves out nothing.
        obj.m_dwID = static_cast<DWORD>(10 * c + r + 1);
        world.Enter(c * 30 + 1.0f, r * 30 + 1.0f, &obj);
      }
    }
  }
  // Members are destroyed in reverse order of declaration, objs before world, so the objects are
  // taken out of the regions while both still exist.
  void TearDown() override {
    for (CVLMCommon_World_Object& obj : objs) world.Leave(&obj);
  }
  CVLMCommon_World_Region* At(int c, int r) { return world.QueryRegion(c * 30 + 1.0f, r * 30 + 1.0f); }

  CVLMCommon_World world;
  CVLMCommon_World_Object objs[8];
  CRXKernel_Vector<DWORD> out;
};

}  // namespace

TEST_F(RegionGrid, CreateAndLookup) {
  EXPECT_EQ(4, world.m_nColumns);
  EXPECT_EQ(2, world.m_nRows);
  ASSERT_EQ(8u, world.m_Regions.Size());
  // Near edges belong to the grid and far edges do not: x = 100 and z = 50 find nothing. A point
  // on an inner border belongs to the region after it, so z = 30 is row 1.
  const struct {
    float x, z;
    int column, row;  // -1: outside
  } cases[] = {{95, 45, 3, 1}, {0, 0, 0, 0}, {100, 10, -1, -1}, {10, 50, -1, -1}, {-0.01f, 10, -1, -1}, {29.9f, 30, 0, 1}};
  for (const auto& c : cases) {
    CVLMCommon_World_Region* region = world.QueryRegion(c.x, c.z);
    if (c.column < 0) {
      EXPECT_EQ(nullptr, region) << c.x << "," << c.z;
      continue;
    }
    ASSERT_NE(nullptr, region) << c.x << "," << c.z;
    EXPECT_EQ(c.column, region->m_nColumn);
    EXPECT_EQ(c.row, region->m_nRow);
  }
}

TEST_F(RegionGrid, EnterCountsOnceAndMoves) {
  EXPECT_EQ(8, world.m_nObjCount);
  CVLMCommon_World_Object extra;
  extra.m_dwID = 99;
  // Enter returns 1 when the object's region changes and 0 when it stays, whether it is in the
  // same region or the point is outside.
  EXPECT_EQ(1, world.Enter(5, 5, &extra));
  EXPECT_EQ(0, world.Enter(6, 6, &extra));  // same region
  EXPECT_EQ(9, world.m_nObjCount);
  EXPECT_EQ(1, world.Enter(95, 45, &extra));
  EXPECT_EQ(At(3, 1), extra.m_pRegion);
  EXPECT_EQ(0, world.Enter(-5, 5, &extra));  // outside: stays where it was
  EXPECT_EQ(At(3, 1), extra.m_pRegion);
  EXPECT_EQ(2u, At(3, 1)->m_Objs.Count());
  // The count falls from 9 to 8, which also shows that the move between regions did not count the
  // object twice.
  world.Leave(&extra);
  EXPECT_EQ(nullptr, extra.m_pRegion);
  EXPECT_EQ(8, world.m_nObjCount);
}

TEST_F(RegionGrid, NeighbourhoodSizes) {
  // A 4 x 3 grid: corners see 4 regions, edges 6, the inner regions 9.
  CVLMCommon_World big;
  big.Create(0, 0, 40, 30, 10, 10);
  // The vector gets its full size at once and does not grow, so the objects keep their addresses
  // while they are in the grid.
  std::vector<CVLMCommon_World_Object> many(12);
  for (int i = 0; i < 12; ++i) {
    many[i].m_dwID = static_cast<DWORD>(i + 1);
    big.Enter((i % 4) * 10 + 5.0f, (i / 4) * 10 + 5.0f, &many[i]);
  }
  const struct {
    float x, z;
    uint32_t seen;
  } cases[] = {{5, 5, 4}, {35, 25, 4}, {15, 5, 6}, {5, 15, 6}, {15, 15, 9}};
  for (const auto& c : cases) {
    big.QueryNearByPtrs(big.QueryRegion(c.x, c.z), &out, 0);
    EXPECT_EQ(c.seen, out.Size()) << c.x << "," << c.z;
  }
  // Point (15, 15) is column 1, row 1, whose object is 6. Its nine regions hold 1-3, 5-7 and 9-11.
  big.QueryNearByPtrs(big.QueryRegion(15, 15), &out, 6);  // its own object left out
  EXPECT_EQ((std::vector<DWORD>{1, 2, 3, 5, 7, 9, 10, 11}), Ids(out));
  for (CVLMCommon_World_Object& obj : many) big.Leave(&obj);
}

TEST_F(RegionGrid, SameAndDifferenceSets) {
  world.QueryNearByDiffPtrs(At(0, 0), At(0, 0), &out, 0);
  EXPECT_TRUE(Ids(out).empty());
  // Two columns apart: a's neighbourhood (columns 0, 1) less the shared column 1.
  world.QueryNearByDiffPtrs(At(0, 0), At(2, 0), &out, 0);
  EXPECT_EQ((std::vector<DWORD>{1, 2}), Ids(out));
  world.QueryNearByDiffPtrs(At(0, 0), At(2, 0), &out, 2);
  EXPECT_EQ((std::vector<DWORD>{1}), Ids(out));
  // The neighbourhoods span columns 0-1 and 1-3, so they share column 1. For columns 0 and 3 below
  // they span 0-1 and 2-3 and share nothing.
  world.QueryNearBySamePtrs(At(0, 0), At(2, 0), &out);
  EXPECT_EQ((std::vector<DWORD>{11, 12}), Ids(out));  // rows outer, columns inner
  world.QueryNearBySamePtrs(At(0, 0), At(3, 0), &out);
  EXPECT_TRUE(Ids(out).empty());
}

TEST_F(RegionGrid, RectanglesAndNearness) {
  // The corners fall in columns 0 and 2 and rows 0 and 1, so six regions are visited row by row,
  // less object 21.
  world.QueryPtrs(1, 1, 61, 31, &out, 21);
  EXPECT_EQ((std::vector<DWORD>{1, 11, 2, 12, 22}), Ids(out));
  // The extra entry makes six, so a query that cleared or refilled the array before noticing the
  // outside corner would show.
  out.Append() = 7;
  world.QueryPtrs(1, 1, 101, 31, &out, 0);  // a corner outside: untouched
  EXPECT_EQ(6u, out.Size());
  float x0, z0, x1, z1;
  // The rectangle reaches 10 to each side of (5, 45): x from -5, raised to 0, up to 15, and z from
  // 35 to 55, lowered to 49, which is still inside the far edge at 50.
  world.QueryRect(5, 45, 10, 10, x0, z0, x1, z1);
  EXPECT_EQ(0.0f, x0);
  EXPECT_EQ(35.0f, z0);
  EXPECT_EQ(15.0f, x1);
  EXPECT_EQ(49.0f, z1);
  // Diagonal neighbours count as near, while two columns apart does not, nor does a point outside
  // the grid.
  EXPECT_EQ(1, world.IsNearBy(1, 1, 31, 31));
  EXPECT_EQ(0, world.IsNearBy(1, 1, 61, 1));
  EXPECT_EQ(0, world.IsNearBy(1, 1, 200, 1));
  world.QueryNearByPtrs(nullptr, &out, 0);  // logged, nothing appended
  EXPECT_EQ(6u, out.Size());
}

TEST(RegionGridSizes, RejectedAndFractional) {
  // Region sizes below 1 and empty rectangles build nothing instead of dividing by zero.
  const float sizes[][6] = {{0, 0, 100, 100, 0.5f, 10}, {0, 0, 100, 100, 10, 0}, {0, 0, 0.5f, 100, 10, 10},
                            {10, 0, 0, 100, 10, 10}};
  for (const auto& s : sizes) {
    CVLMCommon_World world;
    world.Create(s[0], s[1], s[2], s[3], s[4], s[5]);
    EXPECT_EQ(0u, world.m_Regions.Size());
    EXPECT_EQ(nullptr, world.QueryRegion(5, 5));
    CVLMCommon_World_Object obj;
    EXPECT_EQ(0, world.Enter(5, 5, &obj));
  }
  // Extent 100.5 truncates to 100: 10 columns, and the strip past x = 100 is in none.
  CVLMCommon_World world;
  world.Create(0, 0, 100.5f, 10, 10, 10);
  EXPECT_EQ(10, world.m_nColumns);
  ASSERT_NE(nullptr, world.QueryRegion(99.9f, 5));
  EXPECT_EQ(nullptr, world.QueryRegion(100.2f, 5));
}

TEST(RegionGridSizes, DestroyedGridReleasesItsObjects) {
  // The object is declared outside the block so that it outlives the grid and can be inspected
  // after the grid's destruction.
  CVLMCommon_World_Object obj;
  {
    CVLMCommon_World world;
    world.Create(0, 0, 10, 10, 5, 5);
    ASSERT_EQ(1, world.Enter(1, 1, &obj));
  }
  EXPECT_EQ(nullptr, obj.m_pRegion);
  EXPECT_EQ(nullptr, obj.List());
}
