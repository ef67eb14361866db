// The map: description writer -> reader, height map, SceneY, GetPick, and Load by type id
// through the map table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../graphics/source/RXGraphics_Ray.h"
#include "MapGen_Nav.h"
#include "TableGen_Base.h"
#include "VLMCommon_Map.h"
#include "VLMCommon_Table_MapMgr.h"
#include "test_table_config_logs.h"

namespace {

// A 13 x 13 grid of unit cells whose height at vertex (i, j) is i + 10 j.
CVLMCommon_Map SlopedMap() {
  CVLMCommon_Map map;
  CVLMCommon_MapInfo& info = map.m_MapInfo;
  info.m_fGridSize = 1;
  info.m_nGridCol = info.m_nGridRow = 13;
  info.m_fWidth = info.m_fHeight = 13;
  // Heights sit on cell corners, so each direction has one vertex more than it has cells.
  info.m_nVertexCol = info.m_nVertexRow = 14;
  // Rows are the outer loop, so vertex (i, j) lands at index j * 14 + i: vertex (2, 3) is element
  // 44 and holds 32.
  for (int j = 0; j < 14; ++j) {
    for (int i = 0; i < 14; ++i) map.m_vecHeightMap.push_back(i + 10.0f * j);
  }
  return map;
}

}  // namespace

TEST(MapDescription, SaveLoadRoundTrip) {
  tzt::ScratchDir dir;
  // Width, height and vertex counts are not set here; the expected values follow from the grid: 10
  // * 2 = 20 wide, 7 * 2 = 14 high, 10 + 1 and 7 + 1 vertices.
  CVLMCommon_MapInfo info;
  info.m_fGridSize = 2;
  info.m_nGridCol = 10;
  info.m_nGridRow = 7;
  info.m_fBlockSize = 8;
  info.m_nBlockCol = 3;
  info.m_nBlockRow = 2;
  info.m_wstrHeightMap = L"地图/m1.hmap";
  info.m_wstrPath1 = L"a";
  info.m_dwFogOn = 1;
  info.m_dwFogColor = 0xFF336699u;
  info.m_fFogStart = 5;
  info.m_fFogEnd = 50;
  // The last of the seven vectors gets 6.5, which comes back right only if writer and reader stay
  // in step through the whole array.
  for (int v = 0; v < 7; ++v) info.m_fVector[v][2] = v + 0.5f;
  const std::wstring path = tzp::Utf8ToWide(dir / "m.map");
  info.Save(path.c_str());
  CVLMCommon_MapInfo back;
  ASSERT_TRUE(back.Load(path.c_str()));
  EXPECT_EQ(20.0f, back.m_fWidth);
  EXPECT_EQ(14.0f, back.m_fHeight);
  EXPECT_EQ(11, back.m_nVertexCol);
  EXPECT_EQ(8, back.m_nVertexRow);
  EXPECT_EQ(info.m_wstrHeightMap, back.m_wstrHeightMap);
  EXPECT_EQ(info.m_wstrPath1, back.m_wstrPath1);
  EXPECT_EQ(0xFF336699u, back.m_dwFogColor);
  EXPECT_EQ(50.0f, back.m_fFogEnd);
  EXPECT_EQ(6.5f, back.m_fVector[6][2]);
  CVLMCommon_MapInfo copy = back;  // deep copy
  back.m_wstrHeightMap.clear();
  EXPECT_EQ(info.m_wstrHeightMap, copy.m_wstrHeightMap);
}

TEST(MapHeights, SaveLoadAndGridCheck) {
  tzt::ScratchDir dir;
  CVLMCommon_Map map = SlopedMap();
  const std::wstring path = tzp::Utf8ToWide(dir / "m.hmap");
  map.SaveHeightmap(path.c_str());
  // Eight bytes precede the 196 floats, 792 in total.
  EXPECT_EQ(8u + 14 * 14 * 4, tzt::ReadFile(dir / "m.hmap").size());
  // The file's count is checked against the grid of the map that loads it, so back needs the same
  // grid; its heights are cleared so that they can only come from the file.
  CVLMCommon_Map back = SlopedMap();
  back.m_vecHeightMap.clear();
  ASSERT_TRUE(back.LoadHeightmap(path.c_str()));
  EXPECT_EQ(map.m_vecHeightMap, back.m_vecHeightMap);
  // A count that does not match the grid is refused, and SceneY then reads nothing.
  ASSERT_TRUE(tzt::WriteFile(dir / "short.hmap", tzt::HeightmapBytes({1, 2, 3})));
  // back still holds 196 heights from the load above, so finding none afterwards shows that a
  // refused file also drops the old ones.
  EXPECT_FALSE(back.LoadHeightmap(tzp::Utf8ToWide(dir / "short.hmap").c_str()));
  EXPECT_TRUE(back.m_vecHeightMap.empty());
  EXPECT_EQ(0.0f, back.SceneY(5, 5));
}

TEST(MapHeights, SceneYInsideAndAtTheEdges) {
  CVLMCommon_Map map = SlopedMap();
  // The slope is linear, so inside the grid the answer is x + 10 z: (2.5, 3.25) gives 2.5 + 32.5 =
  // 35. At (20, 2) x is taken as 12, giving 12 + 20 = 32. At (-0.5, 1) truncation already yields
  // cell 0 and x stays negative: -0.5 + 10 = 9.5.
  const struct {
    float x, z, y;
  } cases[] = {
      {2.5f, 3.25f, 35.0f},  // bilinear inside
      {0, 0, 0},          {-5, -5, 0},          // before the near edges: vertex (0, 0)
      {13, 0, 12},        {20, 2, 32},          // past the far edge: the line x = 12
      {4, 13, 124},       {12.5f, 12.5f, 137.5f},  // z past the edge: the line z = 12; last cell
      {-0.5f, 1, 9.5f},                         // (-g, 0) keeps cell 0 and extrapolates
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(c.y, map.SceneY(c.x, c.z)) << c.x << "," << c.z;
  CVLMCommon_Map empty;  // nothing loaded: no reads
  EXPECT_EQ(0.0f, empty.SceneY(5, 5));
  EXPECT_EQ(0.0f, empty.SceneY(-5, 1e9f));
}

TEST(MapHeights, SceneYIsTheDividedBilinearOnEveryGridSize) {
  // Grids of power-of-two cell sizes (read with reciprocals) and of other sizes give exactly
  // the bilinear value worked out with divisions.
  const int C = 9, R = 7;
  // The reciprocal of a power of two is exact, so multiplying by it equals dividing to the last
  // bit. For 1.5, 0.3 and 3 it is rounded and the results could differ.
  for (const float g : {1.0f, 2.0f, 0.5f, 0.25f, 1.5f, 0.3f, 3.0f}) {
    CVLMCommon_Map map;
    map.m_MapInfo.m_fGridSize = g;
    map.m_MapInfo.m_nGridCol = C;
    map.m_MapInfo.m_nGridRow = R;
    map.m_MapInfo.m_nVertexCol = C + 1;
    map.m_MapInfo.m_nVertexRow = R + 1;
    map.m_vecHeightMap.resize(static_cast<size_t>(C + 1) * (R + 1));
    // 7919 leaves 9 modulo the prime 113, so the 80 vertices get 80 different heights and a read
    // of the wrong vertex shows.
    for (size_t n = 0; n < map.m_vecHeightMap.size(); ++n)
      map.m_vecHeightMap[n] = static_cast<float>((n * 7919) % 113) * 0.37f - 9.0f;
    // In cells, x runs from -0.865 to 11.937 and z from -0.755 to 8.154, so the sweep passes both
    // edges of the 9 x 7 grid.
    for (int a = -5; a < 70; ++a) {
      for (int b = -5; b < 55; ++b) {
        float x = static_cast<float>(a) * 0.173f * g, z = static_cast<float>(b) * 0.151f * g;
        const float px = x, pz = z;
        int i = static_cast<int>(x / g), j = static_cast<int>(z / g);
        // Index and coordinate are clamped together, which makes the fraction 0 at a clamped edge:
        // with g = 2, x = 19 gives i = 9, then i = 8 and x = 16.
        if (i < 0) i = 0, x = 0;
        if (j < 0) j = 0, z = 0;
        if (i > C - 1) i = C - 1, x = i * g;
        if (j > R - 1) j = R - 1, z = j * g;
        const auto h = [&](int ci, int cj) { return map.m_vecHeightMap[static_cast<size_t>(cj) * (C + 1) + ci]; };
        const float u = (x - i * g) / g, v = (z - j * g) / g;
        // The comparison is exact, so the order of the factors matters: another order could round
        // differently.
        const float want = h(i, j) * (1 - v) * (1 - u) + h(i + 1, j) * (1 - v) * u + h(i, j + 1) * v * (1 - u) +
                           h(i + 1, j + 1) * v * u;
        ASSERT_EQ(want, map.SceneY(px, pz)) << "grid " << g << " at " << px << "," << pz;
      }
    }
  }
}

TEST(MapPick, HitsMissesAndEndlessRays) {
  CVLMCommon_Map map = SlopedMap();
  for (float& h : map.m_vecHeightMap) h = 1.0f;  // flat ground at height 1
  const struct {
    const char* name;
    D3DXVECTOR3 origin, direction;
    int hit;
  } cases[] = {
      {"straight down", D3DXVECTOR3(6, 10, 6), D3DXVECTOR3(0, -1, 0), 1},
      {"slanting down", D3DXVECTOR3(2, 5, 2), D3DXVECTOR3(0.6f, -0.8f, 0), 1},
      {"starting outside", D3DXVECTOR3(-1, 10, 6), D3DXVECTOR3(0, -1, 0), 0},
      {"leaving the map", D3DXVECTOR3(6, 10, 6), D3DXVECTOR3(1, 0, 0), 0},
      {"no direction", D3DXVECTOR3(6, 10, 6), D3DXVECTOR3(0, 0, 0), 0},
      {"straight up", D3DXVECTOR3(6, 10, 6), D3DXVECTOR3(0, 1, 0), 0},
  };
  for (const auto& c : cases) {
    CRXGraphics_Ray ray(c.origin, c.direction);
    D3DXVECTOR3 out(0, 0, 0);
    EXPECT_EQ(c.hit, map.GetPick(&ray, &out)) << c.name;
    if (c.hit) {
      EXPECT_LT(out.y, 1.0f) << c.name;  // the first sample below the ground
      // A hit may lie at most 0.31 below the ground, which bounds how far one sample can overshoot
      // the surface.
      EXPECT_GT(out.y, 1.0f - 0.31f) << c.name;
    }
  }
  // A ray that starts outside still fills the output: it gets the ray's origin, not the zeros it
  // held.
  CRXGraphics_Ray outside(D3DXVECTOR3(-1, 10, 6), D3DXVECTOR3(0, -1, 0));
  D3DXVECTOR3 out(0, 0, 0);
  map.GetPick(&outside, &out);
  EXPECT_EQ(outside.m_vOrigin, out);
}

TEST(MapLoad, ByTypeIDThroughTheMapTable) {
  tzt::TableDir dir;
  tzt::BoxRecorder boxes;
  std::vector<std::wstring> row = tzt::MapRow(5);
  // Cell 7 holds the path without an extension. The description and the barrier file use it with
  // .map and .barrier, while the height map is named inside the description.
  row.at(7) = tzp::Utf8ToWide(dir / "m5");
  ASSERT_TRUE(tzt::WriteTable(dir / "common/map.txt", tzt::MapTable({row})));
  ASSERT_TRUE(CVLMCommon::m_TableMapMgr.Init());

  CVLMCommon_Map source = SlopedMap();
  // The name has to be set before Save, since Load finds the height map through it.
  source.m_MapInfo.m_wstrHeightMap = tzp::Utf8ToWide(dir / "m5.hmap");
  source.Save(tzp::Utf8ToWide(dir / "m5.map").c_str());
  source.SaveHeightmap(tzp::Utf8ToWide(dir / "m5.hmap").c_str());
  tzt::NavTiles tiles(13, 13, 1);
  tiles.Block(6, 6);
  ASSERT_TRUE(tzt::WriteFile(dir / "m5.barrier", tiles.Bytes()));

  CVLMCommon_Map map;
  ASSERT_EQ(1, map.Load(5));
  EXPECT_EQ(5u, map.m_dwMapTypeID);
  EXPECT_NE(nullptr, map.m_pTableMap);
  EXPECT_FLOAT_EQ(35.0f, map.SceneY(2.5f, 3.25f));
  EXPECT_TRUE(map.IsInMap(6.5f, 6.5f));
  EXPECT_FALSE(map.IsInMap(13, 6));
  // The strip is 10 units deep from each side, so on a map 13 units wide it covers the whole area,
  // blocked tile or not.
  EXPECT_TRUE(map.IsInBarrier(6.5f, 6.5f));  // inside the border strip of a small map
  EXPECT_EQ(13.0f, map.m_NavigationFinding.m_fWidth);
  EXPECT_FALSE(map.BanSkillIndex(12345));

  // The map was loaded successfully before, so the null pointer shows that a failed load also
  // resets the table row.
  EXPECT_EQ(0, map.Load(6));  // no row
  EXPECT_EQ(nullptr, map.m_pTableMap);
  // Description and height map stay in place, so the barrier file alone causes the failure.
  std::remove((dir / "m5.barrier").c_str());
  EXPECT_EQ(0, map.Load(5));  // a missing file fails the load
  CVLMCommon::m_TableMapMgr.Quit();
}
