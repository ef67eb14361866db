// The map pieces that the map table uses: packed positions, map-id classes, and the
// bounded readers of the ".map", ".barrier" and height-map files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableGen_Base.h"
#include "VLMCommon_Map.h"
#include "VLMCommon_MapInfo.h"
#include "VLMCommon_NavigationFinding.h"
#include "test_table_config_logs.h"

namespace {

// A coordinate is packed as whole hundredths in 16 bits, x in the low word and z in the high word.
// 1.234 becomes 123 and comes back as 1.23, so the third decimal is lost.
TEST(MapPosition, PackedForms) {
  EXPECT_EQ(123u | (200u << 16), CVLMCommon_Map::Point2DWORD(1.234f, 2.0f));
  float x = 0, z = 0;
  CVLMCommon_Map::DWORD2Point(123u | (200u << 16), x, z);
  EXPECT_FLOAT_EQ(1.23f, x);
  EXPECT_FLOAT_EQ(2.0f, z);
  EXPECT_EQ(65535, CVLMCommon_Map::Float2WORD(655.36f));
  // The float nearest to 1.15 lies slightly below it, and its 114.99... hundredths are cut, not
  // rounded.
  EXPECT_EQ(114, CVLMCommon_Map::Float2WORD(1.15f));
  EXPECT_EQ(0, CVLMCommon_Map::Float2WORD(-0.01f));  // -0.99999... hundredths truncate to 0
  // About -1.99 hundredths truncate to -1, which wraps to 65535 in an unsigned 16-bit word.
  EXPECT_EQ(65535, CVLMCommon_Map::Float2WORD(-0.02f));
  EXPECT_EQ(0, CVLMCommon_Map::Float2WORD(1e30f));  // far outside: defined, not a trap
}

// A map id is the type id times 1000 plus a remainder, so 1234567 has type 1234. Copies start at
// type 10000, hence at map id 10000000. Id 999 still has type 0 and passes the last test, but 0
// itself does not.
TEST(MapPosition, MapIdClasses) {
  EXPECT_FALSE(CVLMCommon_Map::IsCopyMapByTypeID(9999));
  EXPECT_TRUE(CVLMCommon_Map::IsCopyMapByTypeID(10000));
  EXPECT_EQ(1234u, CVLMCommon_Map::GetTypeIDByID(1234567));
  EXPECT_TRUE(CVLMCommon_Map::IsCopyMap(10000000));
  EXPECT_FALSE(CVLMCommon_Map::IsCopyMap(9999999));
  EXPECT_FALSE(CVLMCommon_Map::IsFuXinShouCunMap(0));
  EXPECT_TRUE(CVLMCommon_Map::IsFuXinShouCunMap(999));
  EXPECT_FALSE(CVLMCommon_Map::IsFuXinShouCunMap(1000));
}

// Gives each test its own folder and records message boxes for its whole run. Write returns the
// wide path that the loaders take; it uses EXPECT because a fatal assert cannot be used in a
// function that returns a value.
class MapFiles : public ::testing::Test {
protected:
  std::wstring Write(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(tzt::WriteFile(dir / name, bytes));
    return tzp::Utf8ToWide(dir / name);
  }
  tzt::ScratchDir dir;
  tzt::BoxRecorder boxes;
};

// Later versions store more vectors: 1, 3 and 7. The helper numbers them from 1, so the last one
// present must start with its own count, and the one after it must still be zero.
TEST_F(MapFiles, DescriptionVersionsAndGrid) {
  struct Case {
    uint32_t version;
    int vectors;
  };
  for (const Case c : {Case{10001, 1}, Case{10002, 3}, Case{10003, 7}}) {
    tzt::MapDescription d;
    d.version = c.version;
    d.heightMap = u"h.hmap";
    CVLMCommon_MapInfo info;
    ASSERT_TRUE(info.Load(Write("v.map", d.Bytes()).c_str())) << c.version;
    EXPECT_EQ(101, info.m_nVertexCol);
    EXPECT_FLOAT_EQ(100.0f, info.m_fHeight);
    EXPECT_EQ(L"h.hmap", info.m_wstrHeightMap);
    EXPECT_EQ(0xFF102030u, info.m_dwFogColor);
    EXPECT_FLOAT_EQ(static_cast<float>(c.vectors), info.m_fVector[c.vectors - 1][0]);
    // Version 10003 fills all seven, so there is no further vector to look at.
    if (c.vectors < 7) {
      EXPECT_FLOAT_EQ(0.0f, info.m_fVector[c.vectors][0]);
    }
  }
  EXPECT_TRUE(boxes.texts.empty());

  // The fields are set by hand, as IsInMap needs just the size. Both borders are outside: 0 fails,
  // and so does 50 when the height is 50.
  CVLMCommon_MapInfo info;
  info.m_fWidth = 100;
  info.m_fHeight = 50;
  EXPECT_FALSE(info.IsInMap(0, 10));
  EXPECT_FALSE(info.IsInMap(10, 50));
  EXPECT_TRUE(info.IsInMap(99.9f, 49.9f));
}

TEST_F(MapFiles, DescriptionFaults) {
  struct Case {
    const char* name;
    float gridSize;
    int32_t cols, rows;
    const wchar_t* box;  // expected start of the box text, null: loads
  };
  const Case cases[] = {
      {"no columns", 1.0f, 0, 20, L"文件 %s m_nGridCol=0 必须>0"},
      {"no rows", 1.0f, 20, -1, L"文件 %s m_nGridRow=-1 必须>0"},
      {"width 12.9", 0.1f, 129, 200, L"文件 %s m_fWidth=12.900"},
      {"width 13", 0.5f, 26, 26, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tzt::MapDescription d;
    d.gridSize = c.gridSize;
    d.gridCol = c.cols;
    d.gridRow = c.rows;
    const std::wstring path = Write("f.map", d.Bytes());
    // The recorder lives as long as the test, so old texts must go before one box can be expected.
    boxes.texts.clear();
    CVLMCommon_MapInfo info;
    EXPECT_EQ(c.box == nullptr, info.Load(path.c_str()));
    if (c.box) {
      std::wstring expected = c.box;
      // The path is known just at run time and is put in here. The box is then compared by its
      // beginning, so any text after that is left open.
      expected.replace(expected.find(L"%s"), 2, path);
      ASSERT_EQ(1u, boxes.texts.size());
      EXPECT_EQ(0u, boxes.texts[0].find(expected)) << tzp::WideToUtf8(boxes.texts[0]);
    }
  }
}

// Cuts each format short, starting from an empty file. A failed barrier load leaves no cells, and
// a failed height-map load leaves the caller's vector as it was, here with its single 9.
TEST_F(MapFiles, TruncatedFilesFailWithoutReadingPastTheirEnd) {
  tzt::MapDescription d;
  d.heightMap = u"h";
  const std::string map = d.Bytes();
  const std::string barrier = tzt::SquareBarrierBytes(4);
  const std::string heights = tzt::HeightmapBytes({1, 2, 3});
  // Every third length: cuts land inside and between fields of every size.
  for (size_t n = 0; n < map.size(); n += 3) {
    CVLMCommon_MapInfo info;
    EXPECT_FALSE(info.Load(Write("t.map", map.substr(0, n)).c_str())) << n;
  }
  for (size_t n = 0; n < barrier.size(); n += 3) {
    CVLMCommon_NavigationFinding nav;
    EXPECT_FALSE(nav.Load(Write("t.barrier", barrier.substr(0, n)).c_str())) << n;
    EXPECT_TRUE(nav.m_vecCells.empty());
  }
  for (size_t n = 0; n < heights.size(); ++n) {
    std::vector<float> h = {9};
    EXPECT_FALSE(CVLMCommon_Map::LoadHeightmap(h, Write("t.hmap", heights.substr(0, n)).c_str())) << n;
    EXPECT_EQ(std::vector<float>{9}, h);
  }
  // Counts far beyond the file.
  std::string huge = barrier.substr(0, 16) + std::string("\xFF\xFF\xFF\xFF", 4);
  // This file ends right after a count with all bits set, so the reader has to refuse the count by
  // the bytes that are left.
  CVLMCommon_NavigationFinding nav;
  EXPECT_FALSE(nav.Load(Write("huge.barrier", huge).c_str()));
  EXPECT_TRUE(boxes.texts.empty());  // truncation is logged, not boxed
}

// A successful load replaces the vector. A missing file is shown in a message box, unlike a
// truncated one.
TEST_F(MapFiles, HeightmapReads) {
  std::vector<float> h;
  ASSERT_TRUE(CVLMCommon_Map::LoadHeightmap(h, Write("ok.hmap", tzt::HeightmapBytes({1.5f, -2.0f})).c_str()));
  EXPECT_EQ((std::vector<float>{1.5f, -2.0f}), h);
  const std::wstring missing = tzp::Utf8ToWide(dir / "none.hmap");
  EXPECT_FALSE(CVLMCommon_Map::LoadHeightmap(h, missing.c_str()));
  EXPECT_EQ(std::vector<std::wstring>{L"无法找到文件 " + missing}, boxes.texts);
}

TEST_F(MapFiles, BarrierCellsAndPointTests) {
  CVLMCommon_NavigationFinding nav;
  ASSERT_TRUE(nav.Load(Write("sq.barrier", tzt::SquareBarrierBytes(40)).c_str()));
  ASSERT_EQ(2u, nav.m_vecCells.size());
  EXPECT_EQ(1, nav.m_vecCells[1].m_nIndex);
  // The square is cut along the line from (0, 0) to (40, 40), with cell 0 above it and cell 1
  // below.
  const CVLMCommon_Point2 above = {12, 30}, below = {30, 12}, diagonal = {20, 20}, outside = {-1, 5};
  EXPECT_EQ(0, nav.GetCellIndex(&above));
  EXPECT_EQ(1, nav.GetCellIndex(&below));    // reached through the link of cell 0
  EXPECT_EQ(0, nav.GetCellIndex(&diagonal));  // on the shared side: the first found
  EXPECT_EQ(-1, nav.GetCellIndex(&outside));
  // Points closer than 10 to a border are blocked even inside a cell; exactly 10 is free.
  EXPECT_TRUE(nav.IsInBarrier(9.99f, 20));
  EXPECT_FALSE(nav.IsInBarrier(10, 20));
  EXPECT_TRUE(nav.IsInBarrier(20, 30.01f));  // within 10 of the far border

  // A grid entry that names no cell, or a cell out of range, blocks its square.
  std::vector<int32_t> grid(40 * 40, 0);
  // The grid is stored row by row, so index 20 * 40 + 20 is the square from 20 to 21 on both axes.
  // Of the two marked squares, one has -1 and the other names cell 7 when there are just two
  // cells.
  grid[20 * 40 + 20] = -1;
  grid[21 * 40 + 20] = 7;
  // Each cell has three corners and then the neighbour across each side, with -1 for none. The
  // neighbour 99 does not exist, yet the load must accept it.
  const std::vector<tzt::BarrierCell> cells = {{{{0, 0}, {40, 40}, {0, 40}}, {1, -1, 99}},
                                               {{{0, 0}, {40, 0}, {40, 40}}, {-1, -1, 0}}};
  ASSERT_TRUE(nav.Load(Write("holes.barrier", tzt::BarrierBytes(40, 40, cells, grid)).c_str()));
  EXPECT_TRUE(nav.IsInBarrier(20.5f, 20.5f));
  EXPECT_TRUE(nav.IsInBarrier(20.5f, 21.5f));
  EXPECT_FALSE(nav.IsInBarrier(20.5f, 22.5f));

  // A wrong magic empties the mesh; a missing file keeps it.
  std::string wrong = tzt::SquareBarrierBytes(40);
  wrong[0] = 'X';
  EXPECT_FALSE(nav.Load(Write("wrong.barrier", wrong).c_str()));
  EXPECT_TRUE(nav.m_vecCells.empty());
  // Refills the mesh that the wrong magic emptied, since the next check needs cells that could be
  // lost.
  ASSERT_TRUE(nav.Load(Write("sq.barrier", tzt::SquareBarrierBytes(40)).c_str()));
  EXPECT_FALSE(nav.Load(tzp::Utf8ToWide(dir / "none.barrier").c_str()));
  EXPECT_EQ(2u, nav.m_vecCells.size());
}

}  // namespace
