// The world scene: the map files and their loading (grid and chunk terrain, the size box,
// malformed files, barriers), the terrain's texture and index maths, streaming around the
// focus, ground sampling and water, the music switching, the 3-D object's orientation,
// and the generated map drawn through OpenGL.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "MapGen.h"
#include "RXGraphics.h"
#include "RXGraphics_Ray.h"
#include "RXGraphics_Fx.h"
#include "VLClient_Engine.h"
#include "VLClient_SameObj.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Core_Animal.h"
#include "VLMClient_Core_Camera.h"
#include "VLMClient_Core_ColorEx.h"
#include "VLMClient_Map.h"
#include "VLMClient_WaterEffect.h"
#include "RXGraphics_Material.h"
#include "RXGraphics_Mgr.h"
#include "RXGraphics_RA.h"
#include "RXGraphics_RenderPool.h"
#include "RXGraphics_Texture.h"
#include "RXSound_MP3_Sound.h"

namespace {

using Cell = CVLMClient_Core_Map::CCell;

Cell MakeCell(DWORD key0, const BYTE t0[4], DWORD key1, const BYTE t1[4], const BYTE t2[4]) {
  Cell c;
  c.dwKey0 = key0;
  std::memcpy(c.Tile0, t0, 4);
  c.dwKey1 = key1;
  std::memcpy(c.Tile1, t1, 4);
  std::memcpy(c.Tile2, t2, 4);
  return c;
}

template <class T>
void Put(std::string& s, const T& v) {
  s.append(reinterpret_cast<const char*>(&v), sizeof v);
}

void ExpectUV(const D3DXVECTOR2& a, const D3DXVECTOR2& b) {
  EXPECT_NEAR(a.x, b.x, 1e-5);
  EXPECT_NEAR(a.y, b.y, 1e-5);
}

// Runs frames until the condition holds (at most 20000 frames).
template <class F>
bool Until(F done) {
  for (int i = 0; i < 20000; ++i) {
    if (done()) return true;
    g_Global.Process();
  }
  return done();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace

// Corner rules of one layer: rotation, mirror, swaps and copies; insets of layers 1 and 2;
// missing keys; a one-texel atlas and tile counts of 0 stay finite.
TEST(MapScene, CellCornersAndIndices) {
  CVLMClient_Map map;
  map.m_dwAtlasWidth = 257;
  map.m_dwAtlasHeight = 129;
  map.m_AtlasRects[5] = {0, 0, 128, 64};
  const float l = 0.25f / 256, r = 128.25f / 256, t = 0.25f / 128, b = 64.25f / 128;
  auto at = [&](float u, float v) { return D3DXVECTOR2(l + u * (r - l), t + v * (b - t)); };
  // One tile over the whole rectangle: A (0,0), B (0,1), C (1,1), D (1,0).
  const D3DXVECTOR2 A = at(0, 0), B = at(0, 1), C = at(1, 1), D = at(1, 0);
  struct Case {
    BYTE flags;
    D3DXVECTOR2 out[4];
  } cases[] = {
      {0x00, {A, D, B, C}},  // out0 = A, out2 = B, out3 = C, out1 = D
      {0x01, {B, A, C, D}},  // rotation 1: out0 B, out2 C, out3 D, out1 A
      {0x04, {D, A, C, B}},  // mirror: A<->D, B<->C first
      {0x40, {D, A, C, B}},  // swap pairs: out0<->out1, out2<->out3
      {0x08, {A, D, B, A}},  // copy corner 0 into 3
      {0x10, {A, D, D, C}},  // copy 1 into 2
      {0x20, {A, B, B, C}},  // copy 2 into 1
  };
  for (const Case& c : cases) {
    const BYTE tile[4] = {1, 1, 0, c.flags};
    const Cell cell = MakeCell(5, tile, 0, tile, tile);
    D3DXVECTOR2 out[4];
    map.GetCellUV(cell, 0, out);
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(testing::Message() << "flags " << int(c.flags) << " corner " << k);
      ExpectUV(out[k], c.out[k]);
    }
  }
  // Tile index 5 of 4 x 2 tiles: q = 5 / 2 = 2, s = 1; layer 1 has the 1.25-texel inset.
  const BYTE tile[4] = {4, 2, 5, 0};
  const Cell cell = MakeCell(5, tile, 5, tile, tile);
  D3DXVECTOR2 out[4];
  map.GetCellUV(cell, 1, out);
  const float iu = 1.25f / 128, iv = 1.25f / 64;
  ExpectUV(out[0], at(0.5f + iu, 0.5f + iv));
  ExpectUV(out[3], at(0.75f - iu, 1.0f - iv));
  // A key that is 0 or missing gives (0, 0).
  const Cell none = MakeCell(9, tile, 0, tile, tile);
  map.GetCellUV(none, 0, out);
  for (const D3DXVECTOR2& v : out) ExpectUV(v, D3DXVECTOR2(0, 0));
  // Widths of 1 and tile counts of 0 divide by nothing.
  map.m_dwAtlasWidth = map.m_dwAtlasHeight = 1;
  const BYTE zero[4] = {0, 0, 7, 0};
  map.GetCellUV(MakeCell(5, zero, 5, zero, zero), 2, out);
  for (const D3DXVECTOR2& v : out) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
  // Rectangles whose extents do not fit 32 bits.
  map.m_AtlasRects[6] = {INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX};
  map.GetCellUV(MakeCell(6, zero, 6, zero, zero), 1, out);
  for (const D3DXVECTOR2& v : out) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
  // The split: flags 0 along vertex 1 to 2, 0x80 along 0 to 3 (cell 2 of a piece).
  WORD idx[6];
  const BYTE plain[4] = {1, 1, 0, 0}, split[4] = {1, 1, 0, 0x80};
  CVLMClient_Core_Map::CellIndices(MakeCell(1, plain, 0, plain, plain), 2, idx);
  EXPECT_EQ(std::vector<WORD>(idx, idx + 6), (std::vector<WORD>{9, 8, 10, 9, 10, 11}));
  CVLMClient_Core_Map::CellIndices(MakeCell(1, split, 0, split, split), 2, idx);
  EXPECT_EQ(std::vector<WORD>(idx, idx + 6), (std::vector<WORD>{11, 8, 10, 11, 9, 8}));
  for (auto p : {std::make_pair(1u, 2u), {2u, 2u}, {3u, 4u}, {2048u, 2048u}, {2049u, 4096u}}) {
    EXPECT_EQ(CVLMClient_Core_Map::PowerOf2(p.first), p.second) << p.first;
  }
}

// ".grid" and ".uv" readers: both versions, unknown versions, sizes, and every count
// checked against the bytes that remain.
TEST(MapScene, GridAndAtlasReaders) {
  auto grid = [](uint32_t version, uint32_t w, uint32_t h, size_t recordBytes) {
    std::string s;
    Put(s, version);
    Put(s, w);
    Put(s, h);
    for (size_t i = 0; i < w * h * recordBytes; ++i) s.push_back(static_cast<char>(i % 251 + 1));
    return s;
  };
  std::vector<Cell> cells;
  const std::string v0 = grid(10000, 3, 2, 16);
  ASSERT_EQ(CVLMClient_Core_Map::ParseGrid(reinterpret_cast<const uint8_t*>(v0.data()), v0.size(), 3, 2, cells), 1);
  ASSERT_EQ(cells.size(), 6u);
  for (const Cell& c : cells) EXPECT_EQ(std::memcmp(c.Tile1, c.Tile2, 4), 0);
  const std::string v1 = grid(10001, 3, 2, 20);
  ASSERT_EQ(CVLMClient_Core_Map::ParseGrid(reinterpret_cast<const uint8_t*>(v1.data()), v1.size(), 3, 2, cells), 1);
  EXPECT_EQ(std::memcmp(&cells[5], v1.data() + 12 + 100, 20), 0);
  struct Case {
    std::string bytes;
    int result;
  } cases[] = {
      {grid(10002, 3, 2, 20), -1},               // unknown version: refused
      {grid(10001, 2, 3, 20), -2},               // other size
      {v1.substr(0, v1.size() - 1), 0},          // one byte short
      {v0.substr(0, 11), 0},                     // header cut
      {grid(10001, 0x10000, 0x10000, 0), -2},    // huge count that the bytes cannot hold
  };
  for (const Case& c : cases) {
    std::vector<Cell> kept(1);
    EXPECT_EQ(CVLMClient_Core_Map::ParseGrid(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), 3, 2,
                                             kept),
              c.result);
    EXPECT_EQ(kept.size(), 1u);  // nothing changed
  }
  std::vector<Cell> big(1);
  const std::string huge = grid(10001, 0x10000, 0x10000, 0);
  EXPECT_EQ(CVLMClient_Core_Map::ParseGrid(reinterpret_cast<const uint8_t*>(huge.data()), huge.size(), 0x10000,
                                           0x10000, big),
            0);
  // Atlas: a repeated key keeps its first rectangle; a count beyond the bytes is refused.
  std::string uv;
  Put(uv, 0u);
  Put(uv, 64u);
  Put(uv, 32u);
  Put(uv, 2u);
  for (int32_t k = 0; k < 2; ++k) {
    Put(uv, 7u);
    for (int32_t v : {k, k, k + 10, k + 10}) Put(uv, v);
  }
  std::map<DWORD, CVLMClient_Core_Map::CAtlasRect> rects;
  DWORD w = 0, h = 0;
  ASSERT_TRUE(CVLMClient_Core_Map::ParseUV(reinterpret_cast<const uint8_t*>(uv.data()), uv.size(), rects, w, h));
  EXPECT_EQ(w, 64u);
  EXPECT_EQ(h, 32u);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[7].nRight, 10);
  rects.clear();
  EXPECT_FALSE(CVLMClient_Core_Map::ParseUV(reinterpret_cast<const uint8_t*>(uv.data()), uv.size() - 4, rects, w, h));
  EXPECT_TRUE(rects.empty());
}

// Colour-variant files: counts against the bytes left, empty files and empty sub-meshes.
TEST(MapScene, ColourVariantReader) {
  auto file = [](std::vector<std::vector<uint32_t>> subs, uint32_t meshes) {
    std::string s;
    Put(s, 7u);
    Put(s, meshes);
    for (uint32_t m = 0; m < meshes; ++m) {
      Put(s, static_cast<uint32_t>(subs.size()));
      for (const auto& sub : subs) {
        Put(s, static_cast<uint32_t>(sub.size()));
        for (uint32_t c : sub) Put(s, c);
      }
    }
    return s;
  };
  std::vector<std::vector<std::vector<uint32_t>>> out;
  const std::string empty = file({}, 0);
  ASSERT_TRUE(CVLMClient_Core_ColorEx::Parse(reinterpret_cast<const uint8_t*>(empty.data()), empty.size(), out));
  EXPECT_TRUE(out.empty());
  const std::string two = file({{1, 2}, {}, {3}}, 2);
  ASSERT_TRUE(CVLMClient_Core_ColorEx::Parse(reinterpret_cast<const uint8_t*>(two.data()), two.size(), out));
  ASSERT_EQ(out.size(), 2u);
  ASSERT_EQ(out[1].size(), 3u);
  EXPECT_TRUE(out[1][1].empty());
  EXPECT_EQ(out[1][2], std::vector<uint32_t>{3});
  for (size_t cut = 0; cut < two.size(); cut += 3) {
    std::vector<std::vector<std::vector<uint32_t>>> kept(1);
    EXPECT_FALSE(CVLMClient_Core_ColorEx::Parse(reinterpret_cast<const uint8_t*>(two.data()), cut, kept)) << cut;
    EXPECT_EQ(kept.size(), 1u);
  }
  std::string huge;
  Put(huge, 0u);
  Put(huge, 0xFFFFFFFFu);
  EXPECT_FALSE(CVLMClient_Core_ColorEx::Parse(reinterpret_cast<const uint8_t*>(huge.data()), huge.size(), out));
}

// A model's names: the part after the last dot of the file name (not of a folder) gives
// way to the model's and the animation's extensions.
TEST(MapScene, ModelNamesTakeTheirExtensionsInPlaceOfTheFileNamesOwn) {
  const struct {
    const wchar_t* name;
    const wchar_t* stem;
  } cases[] = {{L"a/b.c/d", L"a/b.c/d"}, {L"x.old", L"x"},          {L"dir.v1\\file", L"dir.v1\\file"},
               {L"", L""},               {L"a.b.c", L"a.b"},        {L"p/.hidden", L"p/"},
               {L"trail.", L"trail"},    {L"m.x\\n/o.p", L"m.x\\n/o"}, {L"人物/身体.TZ", L"人物/身体"}};
  for (const auto& c : cases) {
    CVLMClient_Core_3DObj obj;
    obj.Create(c.name, c.name, 1);
    EXPECT_TRUE(obj.m_strMesh == std::wstring(c.stem) + L".tz") << tzp::WideToUtf8(c.name);
    EXPECT_TRUE(obj.m_strAnim == std::wstring(c.stem) + L".a3") << tzp::WideToUtf8(c.name);
  }
  CVLMClient_Core_3DObj none;
  none.Create(nullptr, nullptr, 1);
  EXPECT_TRUE(none.m_strMesh == L".tz");
  EXPECT_TRUE(none.m_strAnim == L".a3");
}

// Ground alignment: facing along a slope follows it, facing across stays upright, and a
// dot product rounded past 1 gives no NaN.
TEST(MapScene, OrientationOnASlope) {
  CVLMClient_Core_3DObj obj;
  obj.m_bAnimated = 0;
  obj.SetAlignMode(1);
  obj.SetNormal(D3DXVECTOR3(0.6f, 0.8f, 0.0f));
  auto up = [&obj](float dir) {
    obj.SetDir(dir);
    const D3DXMATRIX o = obj.BuildOrientation();
    return D3DXVECTOR3(o._21, o._22, o._23);
  };
  const D3DXVECTOR3 along = up(static_cast<float>(M_PI / 2));
  EXPECT_NEAR(along.x, 0.6f, 1e-4);
  EXPECT_NEAR(along.y, 0.8f, 1e-4);
  EXPECT_NEAR(along.z, 0.0f, 1e-4);
  const D3DXVECTOR3 across = up(0.0f);
  EXPECT_NEAR(across.x, 0.0f, 1e-4);
  EXPECT_NEAR(across.y, 1.0f, 1e-4);
  // Directions whose rounded dot product with the slope reaches past 1.
  for (float dir : {1.5707964f, 1.5707963f, -1.5707964f, 4.712389f}) {
    const D3DXVECTOR3 u = up(dir);
    EXPECT_TRUE(std::isfinite(u.x) && std::isfinite(u.y) && std::isfinite(u.z)) << dir;
  }
  // Transform order: scale, then x rotation, then direction, then the position.
  obj.SetAlignMode(0);
  obj.SetDir(static_cast<float>(M_PI / 2));
  obj.SetScale(2.0f);
  obj.SetPos(10.0f, 1.0f, 5.0f);
  obj.UpdateTransform();
  D3DXVECTOR3 p(1.0f, 0.0f, 0.0f), w;
  D3DXVec3TransformCoord(&w, &p, &obj.m_World);
  EXPECT_NEAR(w.x, 10.0f, 1e-4);
  EXPECT_NEAR(w.y, 1.0f, 1e-4);
  EXPECT_NEAR(w.z, 3.0f, 1e-4);
}

namespace {

// The started offline game object with the generated map 1 loaded in the world.
class MapWorld : public ::testing::Test {
protected:
  explicit MapWorld(tzp::D3D9Backend backend = tzp::D3D9Backend::Record)
      : engine(::testing::UnitTest::GetInstance()->current_test_info()->name(), true, backend) {}
  void SetUp() override {
    ASSERT_TRUE(engine.Start());
    g.Process();
    ASSERT_EQ(g.GetState(), F_GAME);
    ASSERT_EQ(g.m_Map.m_dwMapID, 1u);
  }
  // Reloads map 1 after the test changed its files.
  int Reload() {
    g.m_Map.Release();
    return g.m_Map.LoadScene(1, 1);
  }
  std::string File(const char* ext) const { return (engine.m_Folder / "maps" / (std::string("m1") + ext)).string(); }

  vlt::Engine engine;
  CVLMClient_Global& g = g_Global;
};

class MapWorldGL : public MapWorld {
protected:
  MapWorldGL() : MapWorld(tzp::D3D9Backend::GL) {}
};

}  // namespace

// The generated map loads with grid terrain: one piece per block, built when its block
// first comes into the square kept around the focus; its material, effect and textures
// arrive, the ground and water answer; barriers by number.
TEST_F(MapWorld, GeneratedMapLoadsWithGridTerrain) {
  CVLMClient_Map& map = g.m_Map;
  ASSERT_EQ(Reload(), 1);
  EXPECT_EQ(map.m_dwTerrainType, 1u);
  ASSERT_EQ(map.m_vecTerrainSubs.size(), 25u);
  auto built = [&map] {
    std::set<std::pair<int, int>> blocks;
    for (size_t i = 0; i < map.m_vecTerrainSubs.size(); ++i)
      if (map.m_vecTerrainSubs[i] != nullptr) blocks.insert({static_cast<int>(i % 5), static_cast<int>(i / 5)});
    return blocks;
  };
  EXPECT_TRUE(built().empty());
  std::set<std::pair<int, int>> expect;
  for (const auto& focus : {std::make_pair(0, 0), {4, 4}}) {
    const D3DXVECTOR3 p(focus.first * 32.0f + 16.0f, 0.0f, focus.second * 32.0f + 16.0f);
    CRXGraphics_Mesh::CSub* const first = map.m_vecTerrainSubs[static_cast<size_t>(2 * 5 + 2)];
    map.Process(0.016, &p);
    for (int z = focus.second - 2; z <= focus.second + 2; ++z)
      for (int x = focus.first - 2; x <= focus.first + 2; ++x)
        if (x >= 0 && z >= 0 && x < 5 && z < 5) expect.insert({x, z});
    EXPECT_EQ(built(), expect);  // the kept 5 x 5 square, seen or not; pieces stay built
    if (first != nullptr) {
      EXPECT_EQ(map.m_vecTerrainSubs[2 * 5 + 2], first);  // built once
    }
    for (CRXGraphics_Mesh::CSub* sub : map.m_vecVisibleSubs) {
      ASSERT_NE(sub, nullptr);
      EXPECT_EQ(sub->m_VertexCount, 4u * 32 * 32);
      EXPECT_EQ(sub->m_TriangleCount, 2u * 32 * 32);
      EXPECT_EQ(sub->m_pMaterial, map.m_pTerrainMaterial);
    }
  }
  EXPECT_EQ(map.m_bGrass, 1u);
  EXPECT_NE(map.GetLoadInfo(), L"null");
  EXPECT_TRUE(Until([&] { return map.IsAllLoaded() != 0; }));
  // The live scene objects of a map with grass carry their colour variants once loaded.
  ASSERT_TRUE(Until([&] { return !map.m_Objs.LiveObjs.empty(); }));  // the first frame streams them in
  EXPECT_TRUE(Until([&] {
    for (const auto& o : map.m_Objs.LiveObjs)
      if (o.second.pObj->m_ColorEx.m_bLoaded == 0) return false;
    return true;
  }));
  for (const auto& o : map.m_Objs.LiveObjs) {
    EXPECT_EQ(o.second.pObj->m_bColorEx, 1u);
    ASSERT_EQ(o.second.pObj->m_ColorEx.m_Meshes.size(), 1u);
    EXPECT_EQ(o.second.pObj->m_ColorEx.m_Meshes[0]->m_Subs[0]->m_dwCount, 24u);
  }
  for (const auto& o : map.m_Grass.LiveObjs) EXPECT_EQ(o.second.pObj->m_bColorEx, 0u);  // grass has none
  // A colour-variant file loads in the background and is built on the game thread.
  CVLMClient_Core_ColorEx colours;
  colours.Load((engine.m_Folder / "maps" / "obj" / "1.diffuse").wstring().c_str());
  EXPECT_TRUE(Until([&] { return colours.m_bLoaded != 0; }));
  ASSERT_EQ(colours.m_Meshes.size(), 1u);
  EXPECT_EQ(colours.m_Meshes[0]->m_Subs[0]->m_dwCount, 24u);
  EXPECT_EQ(colours.m_pFile, nullptr);
  // A read released while it runs builds nothing afterwards.
  CVLMClient_Core_ColorEx pending;
  pending.Load((engine.m_Folder / "maps" / "obj" / "0.diffuse").wstring().c_str());
  pending.Release();
  for (int i = 0; i < 5; ++i) g.Process();
  EXPECT_EQ(pending.m_bLoaded, 0u);
  EXPECT_TRUE(pending.m_Meshes.empty());
  // Ground sampling matches the generator's heights, and is held at the edges.
  for (auto p : {std::make_pair(40.0f, 40.0f), {12.5f, 77.25f}, {0.0f, 0.0f}}) {
    EXPECT_NEAR(map.GetGroundHeight(p.first, p.second), tzmg::Height(1, p.first, p.second), 0.05f);
  }
  EXPECT_FLOAT_EQ(map.GetGroundHeight(500.0f, 40.0f), map.GetGroundHeight(159.0f, 40.0f));
  D3DXVECTOR3 n;
  map.GetGroundNormal(&n, 40.0f, 40.0f);
  EXPECT_NEAR(D3DXVec3Length(&n), 1.0f, 1e-4);
  // The pond's centre is water up to the level, not above it.
  EXPECT_EQ(map.IsInWater(20.5f, map.m_fWaterLevel, 20.5f), 1);
  EXPECT_EQ(map.IsInWater(20.5f, map.m_fWaterLevel + 0.01f, 20.5f), 0);
  EXPECT_EQ(map.IsInWater(-5.0f, -100.0f, 20.5f), 0);
  // Barrier 0 is the map's own; barrier 3 is "m13.barrier" beside it.
  EXPECT_EQ(map.LoadBarrier(0), 1);
  EXPECT_EQ(map.LoadBarrier(3), 0);
  std::filesystem::copy_file(File(".barrier"), (engine.m_Folder / "maps" / "m13.barrier").string());
  EXPECT_EQ(map.LoadBarrier(3), 1);
  // The front-end switch keeps the scene; another map reloads.
  map.m_dwMapID = 6666;
  EXPECT_EQ(map.LoadScene(6667, 5), 1);
  EXPECT_EQ(map.m_dwMapID, 6666u);
  EXPECT_EQ(map.m_dwValue, 5u);
  EXPECT_EQ(map.m_vecTerrainSubs.size(), 25u);
}

// A grid of another size shows its box once and the map takes chunk terrain; an unknown
// grid version and a truncated one take chunk terrain too; a missing ".obj" fails the load,
// a missing ".grass" only switches grass off; malformed files fail without a crash.
TEST_F(MapWorld, GridRefusalsAndMalformedFiles) {
  const std::string grid = ReadBytes(File(".grid"));
  auto boxes = [&](const wchar_t* text) {
    size_t n = 0;
    for (const std::wstring& b : engine.Boxes()) n += b.find(text) != std::wstring::npos ? 1 : 0;
    return n;
  };
  std::string other = grid;
  const uint32_t w = 100;
  std::memcpy(&other[4], &w, 4);
  WriteBytes(File(".grid"), other);
  EXPECT_EQ(Reload(), 1);
  EXPECT_EQ(g.m_Map.m_dwTerrainType, 0u);
  EXPECT_EQ(g.m_Map.m_vecChunks.size(), 25u);
  EXPECT_EQ(boxes(L"|格子信息与高度信息不对应！"), 1u);
  EXPECT_EQ(g.m_Map.IsAllLoaded(), 1);
  EXPECT_EQ(g.m_Map.GetLoadInfo(), L"null");
  for (const std::string& bad : {std::string(grid).replace(0, 4, "\x12\x27\0\0", 4), grid.substr(0, grid.size() / 2)}) {
    WriteBytes(File(".grid"), bad);
    EXPECT_EQ(Reload(), 1);
    EXPECT_EQ(g.m_Map.m_dwTerrainType, 0u);
  }
  // The loaded cells are ParseGrid's of the same bytes, in both versions (the first one's
  // records are 16 bytes), the records past the file's first 4 KiB too.
  std::string v0 = std::string("\x10\x27\0\0", 4) + grid.substr(4, 8);
  for (size_t at = 12; at + 20 <= grid.size(); at += 20) v0 += grid.substr(at, 16);
  for (const std::string& bytes : {grid, v0}) {
    WriteBytes(File(".grid"), bytes);
    EXPECT_EQ(Reload(), 1);
    EXPECT_EQ(g.m_Map.m_dwTerrainType, 1u);
    std::vector<Cell> parsed;
    ASSERT_EQ(CVLMClient_Core_Map::ParseGrid(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                             g.m_Map.m_MapInfo.m_nGridCol, g.m_Map.m_MapInfo.m_nGridRow, parsed),
              1);
    ASSERT_GT(parsed.size() * 16, 4096u);
    ASSERT_EQ(g.m_Map.m_vecCells.size(), parsed.size());
    EXPECT_EQ(std::memcmp(g.m_Map.m_vecCells.data(), parsed.data(), parsed.size() * sizeof(Cell)), 0);
  }
  WriteBytes(File(".grid"), grid);
  const std::string obj = ReadBytes(File(".obj")), grass = ReadBytes(File(".grass"));
  std::filesystem::remove(File(".grass"));
  EXPECT_EQ(Reload(), 1);
  EXPECT_EQ(g.m_Map.m_bGrass, 0u);
  EXPECT_EQ(g.m_Map.m_dwTerrainType, 1u);
  WriteBytes(File(".grass"), grass);
  for (const std::string& bad : {obj.substr(0, obj.size() - 3), obj.substr(0, 10), std::string()}) {
    WriteBytes(File(".obj"), bad);
    EXPECT_EQ(Reload(), 0);
  }
  std::filesystem::remove(File(".obj"));
  EXPECT_EQ(Reload(), 0);
  WriteBytes(File(".obj"), obj);
  const std::string ground = ReadBytes(File(".ground"));
  WriteBytes(File(".ground"), ground.substr(0, ground.size() / 3));
  EXPECT_EQ(Reload(), 0);
  EXPECT_GE(boxes(L"地表|地表"), 1u);
  WriteBytes(File(".ground"), ground);
  EXPECT_EQ(Reload(), 1);
}

// Objects live in the 3 x 3 blocks around the focus and stay until they leave the 5 x 5
// square; the object listed in two blocks exists once and goes with the second block.
TEST_F(MapWorld, StreamingAroundTheFocus) {
  CVLMClient_Map& map = g.m_Map;
  auto live = [&map] {
    std::set<std::pair<int, int>> blocks;
    for (const auto& b : map.m_Objs.LiveBlocks) blocks.insert(b.first);
    return blocks;
  };
  auto square = [](int bx, int bz, int r, int n) {
    std::set<std::pair<int, int>> s;
    for (int z = bz - r; z <= bz + r; ++z)
      for (int x = bx - r; x <= bx + r; ++x)
        if (x >= 0 && z >= 0 && x < n && z < n) s.insert({x, z});
    return s;
  };
  auto focus = [&map](float x, float z) {
    const D3DXVECTOR3 p(x, 0.0f, z);
    map.Process(0.016, &p);
  };
  map.Release();
  ASSERT_EQ(map.LoadScene(1, 1), 1);
  focus(-16.0f, 10.0f);  // x = -0.5 blocks: block column 0
  EXPECT_EQ(live(), square(0, 0, 1, 5));
  ASSERT_EQ(map.m_Objs.LiveObjs.count(0), 1u);
  EXPECT_EQ(map.m_Objs.LiveObjs[0].nRef, 2);  // listed in blocks (0, 0) and (1, 0)
  // Step by step to block column 3: blocks up to 2 away stay, the rest go.
  std::set<std::pair<int, int>> expect = square(0, 0, 1, 5);
  for (int bx = 1; bx <= 3; ++bx) {
    focus(bx * 32.0f + 16.0f, 10.0f);
    for (auto it = expect.begin(); it != expect.end();) {
      it = std::abs(it->first - bx) > 2 ? expect.erase(it) : std::next(it);
    }
    for (const auto& b : square(bx, 0, 1, 5)) expect.insert(b);
    EXPECT_EQ(live(), expect) << bx;
    if (bx == 3) {
      EXPECT_EQ(map.m_Objs.LiveObjs.count(0), 1u);  // block (1, 0) is still kept
      EXPECT_EQ(map.m_Objs.LiveObjs[0].nRef, 1);
    }
  }
  focus(4 * 32.0f + 16.0f, 10.0f);
  EXPECT_EQ(map.m_Objs.LiveObjs.count(0), 0u);
  // Every live object is listed by a live block, and counts its blocks.
  std::map<DWORD, int> refs;
  for (const auto& b : map.m_Objs.LiveBlocks)
    for (DWORD i : b.second) ++refs[i];
  ASSERT_EQ(refs.size(), map.m_Objs.LiveObjs.size());
  for (const auto& o : map.m_Objs.LiveObjs) EXPECT_EQ(o.second.nRef, refs[o.first]);
  // The wide switch loads and keeps 10 blocks around.
  map.m_bWideStream = 1;
  focus(16.0f, 16.0f);
  EXPECT_EQ(live(), square(0, 0, 10, 5));
  map.m_bWideStream = 0;
}

// Special music of map 20006: the special stream comes in while the normal one fades
// out from V to 0 over a second and stops; back, the special one fades from V to 0.
TEST_F(MapWorld, SpecialMusicSwitching) {
  CVLMClient_Map& map = g.m_Map;
  CRXSound_Mgr& mgr = map.m_MapMusic.m_Mgr;
  map.m_dwMapID = 20006;
  const std::wstring mp3 = (engine.m_Folder / "maps" / "m1.mp3").wstring();
  map.m_MapMusicTable[20006] = {1.0f, mp3};
  map.m_SpecialMusic[20006] = {7, 8, mp3};
  map.m_MapMusic.m_bPlayMP3 = 1;
  map.SelectMapMusic();
  if (map.m_pNormalMusic == nullptr) GTEST_SKIP() << "no sound device";
  ASSERT_NE(map.m_pSpecialMusic, nullptr);
  EXPECT_EQ(map.m_pSpecialMusic->m_bNoPlay, 1);
  // The load queues a few frames of its streams; the next sound update primes the rest.
  EXPECT_EQ(CRXSound_MP3_Sound::ms_nCreatePrime, CRXSound_MP3_Sound::BUFFERS);
  EXPECT_EQ(map.m_pSpecialMusic->IsPriming(), 1);
  map.m_MapMusic.Update(D3DXVECTOR3(0.0f, 0.0f, 0.0f));
  for (const CRXSound_MP3_Sound* s : mgr.m_MP3Sounds) EXPECT_EQ(s->IsPriming(), 0);
  static bool npc = false;
  map.m_pfnNPCInView = [](DWORD type) { return npc && type == 8; };
  const float v = mgr.m_fMP3Volume;
  map.UpdateMapMusic(0.25);
  EXPECT_EQ(map.m_dwMusicState, 0u);
  npc = true;
  map.UpdateMapMusic(0.25);  // enters state 1; t = 0.25 after the step
  ASSERT_EQ(map.m_dwMusicState, 1u);
  std::vector<float> fade;
  for (int i = 0; i < 4; ++i) {  // at t = 0.25, 0.5, 0.75, 1
    map.UpdateMapMusic(0.25);
    fade.push_back(map.m_pNormalMusic->GetVolume());
  }
  EXPECT_NEAR(fade[0], v * 0.75f, 1e-5);
  EXPECT_NEAR(fade[1], v * 0.5f, 1e-5);
  EXPECT_NEAR(fade[3], 0.0f, 1e-5);
  EXPECT_EQ(map.m_pSpecialMusic->m_bNoPlay, 0);
  EXPECT_EQ(map.m_pNormalMusic->m_bNoPlay, 0);
  map.UpdateMapMusic(0.25);  // t > 1: the normal stream stops and is held
  EXPECT_EQ(map.m_pNormalMusic->m_bNoPlay, 1);
  npc = false;
  map.UpdateMapMusic(0.25);  // enters state 2; t = 0.25 after the step
  ASSERT_EQ(map.m_dwMusicState, 2u);
  EXPECT_EQ(map.m_pNormalMusic->m_bNoPlay, 0);
  EXPECT_NEAR(map.m_pNormalMusic->GetVolume(), v, 1e-5);
  map.UpdateMapMusic(0.25);  // t = 0.25
  EXPECT_NEAR(map.m_pSpecialMusic->GetVolume(), v * 0.75f, 1e-5);
  map.UpdateMapMusic(0.25);  // t = 0.5
  EXPECT_NEAR(map.m_pSpecialMusic->GetVolume(), v * 0.5f, 1e-5);
  map.UpdateMapMusic(0.5);   // t = 0.75
  map.UpdateMapMusic(0.5);   // t = 1.25: back to 0, the special stream held again
  EXPECT_EQ(map.m_dwMusicState, 0u);
  EXPECT_EQ(map.m_pSpecialMusic->m_bNoPlay, 1);
}

// Offline, the generated map is drawn through OpenGL: terrain over most of the picture.
TEST_F(MapWorldGL, OfflineWorldIsDrawn) {
  CVLMClient_Map& map = g.m_Map;
  ASSERT_TRUE(Until([&] { return map.IsAllLoaded() != 0; }));
  for (int i = 0; i < 5; ++i) g.Process();
  IDirect3DDevice9* device = engine.Device();
  ASSERT_NE(device, nullptr);
  CRXGraphics& graphics = CRXGraphics::getSingleton();
  const int w = static_cast<int>(graphics.m_Present.BackBufferWidth), h = static_cast<int>(graphics.m_Present.BackBufferHeight);
  IDirect3DSurface9* target = nullptr;
  device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &target);
  ASSERT_NE(target, nullptr);
  IDirect3DSurface9* copy = nullptr;
  ASSERT_EQ(device->CreateOffscreenPlainSurface(w, h, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &copy, nullptr), D3D_OK);
  ASSERT_EQ(device->GetRenderTargetData(target, copy), D3D_OK);
  D3DLOCKED_RECT locked;
  ASSERT_EQ(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  int drawn = 0;
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) + y * locked.Pitch);
    for (int x = 0; x < w; ++x) drawn += (row[x] & 0xFFFFFF) != (map.m_dwClearColor & 0xFFFFFF) ? 1 : 0;
  }
  copy->UnlockRect();
  copy->Release();
  target->Release();
  std::wstring boxes;
  for (const std::wstring& b : engine.Boxes()) boxes += b + L"\n";
  EXPECT_GT(drawn, w * h / 2) << tzp::WideToUtf8(boxes);
}


// The orbit camera's zoom-linked pitch, its limits, rotation, shake and the orthographic
// screen form (on the 1024 x 768 default render size of a camera without a device).
TEST(MapScene, CameraZoomPitchAndShake) {
  CVLMClient_Core_Camera cam;
  const float tilt = 15.0f * 0.017453292f;
  for (int i = 0; i < 3; ++i) cam.Zoom(MAKEWPARAM(0, 120), 0);
  EXPECT_NEAR(cam.m_fDistance, 14.28f, 1e-4);
  EXPECT_NEAR(cam.m_fPitch, 0.80285144f - tilt * (1.0f - 11.28f / 12.0f), 1e-5);
  for (int i = 0; i < 100; ++i) cam.Zoom(MAKEWPARAM(0, 120), 0);
  EXPECT_FLOAT_EQ(cam.m_fDistance, 3.0f);
  EXPECT_NEAR(cam.m_fPitch, 0.80285144f - tilt, 1e-5);
  cam.Zoom(MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_NEAR(cam.m_fDistance, 3.24f, 1e-4);
  // Equal pitch limits: rotating changes only the yaw.
  const float pitch = cam.m_fPitch;
  cam.BeginRotate(MAKELPARAM(100, 50));
  cam.OnMouseMove(MAKELPARAM(110, 70));
  EXPECT_NEAR(cam.m_fYaw, -10 * 0.008726646f, 1e-6);
  EXPECT_FLOAT_EQ(cam.m_fPitch, pitch);
  cam.m_fMinPitch = 0.0f;
  cam.m_fMaxPitch = 1.5f;
  cam.Rotate(0, 20);
  EXPECT_NEAR(cam.m_fPitch, pitch + 20 * 0.008726646f, 1e-6);
  cam.EndRotate();
  cam.Rotate(50, 50);
  EXPECT_NEAR(cam.m_fPitch, pitch + 20 * 0.008726646f, 1e-6);
  // The orbit: at yaw 0 the eye is behind the target (+z) and above it by the pitch.
  cam.Reset();
  cam.m_vTarget = D3DXVECTOR3(10.0f, 1.0f, 10.0f);
  cam.Update(0.0, 0, D3DXVECTOR3(0.0f, 1.0f, 0.0f));
  EXPECT_NEAR(cam.m_Eye.x, 10.0f, 1e-4);
  EXPECT_NEAR(cam.m_Eye.y, 1.0f + 15.0f * std::sin(0.80285144f), 1e-3);
  EXPECT_NEAR(cam.m_Eye.z, 10.0f + 15.0f * std::cos(0.80285144f), 1e-3);
  // A shake of 0.5 s moves the target while it lasts and is over after 0.5 s.
  cam.Shake(0.5, -0.3f);
  EXPECT_FLOAT_EQ(cam.m_fShake, 0.3f);
  bool moved = false;
  for (int i = 0; i < 4; ++i) {
    cam.Update(0.1, 0, D3DXVECTOR3(0.0f, 1.0f, 0.0f));
    const D3DXVECTOR3 d = cam.m_At - cam.m_vTarget;
    EXPECT_LE(std::fabs(d.x), 0.3f);
    moved = moved || D3DXVec3Length(&d) > 0.0f;
  }
  EXPECT_TRUE(moved);
  cam.Update(0.1, 0, D3DXVECTOR3(0.0f, 1.0f, 0.0f));  // 0.5 s
  EXPECT_EQ(cam.m_dShakeTime, 0.0);
  EXPECT_EQ(cam.m_At, cam.m_vTarget);
  // Screen orthographic at scale 2 over 1024 x 768: 512 x 384, (x, -y, 0) at pixel (x, y).
  cam.SetOrtho(2.0f);
  EXPECT_NEAR(cam.m_Eye.x, 256.0f, 1e-4);
  EXPECT_NEAR(cam.m_Eye.y, -192.0f, 1e-4);
  D3DXVECTOR3 p(100.0f, -50.0f, 0.0f), clip;
  D3DXMATRIX vp = cam.m_View * cam.m_Proj;
  D3DXVec3TransformCoord(&clip, &p, &vp);
  EXPECT_NEAR((clip.x + 1.0f) * 256.0f, 100.0f, 1e-2);
  EXPECT_NEAR((1.0f - clip.y) * 192.0f, 50.0f, 1e-2);
}

// Terrain avoidance on the generated map: over a wall of ground between eye and target the
// eye comes in by 0.1 steps until it and the near plane's bottom corners clear the ground.
TEST_F(MapWorld, CameraPullsInFrontOfTheTerrain) {
  CVLMClient_Core_Camera cam;
  cam.m_vTarget = D3DXVECTOR3(80.0f, g.m_Map.GetGroundHeight(80.0f, 80.0f) + 1.0f, 80.0f);
  cam.Update(0.0, 1, D3DXVECTOR3(0.0f, 1.0f, 0.0f));
  auto length = [](const D3DXVECTOR3& v) { return D3DXVec3Length(&v); };
  const float free = length(cam.m_Eye - cam.m_vTarget);
  // Raise the ground under the eye's side: a ridge of height 30 beyond z = 85.
  for (int j = 86; j <= 160; ++j)
    for (int i = 0; i <= 160; ++i) g.m_Map.m_GroundData.m_vecHeights[static_cast<size_t>(j) * 161 + i] = 30.0f;
  cam.Update(0.0, 1, D3DXVECTOR3(0.0f, 1.0f, 0.0f));
  const float pulled = length(cam.m_Eye - cam.m_vTarget);
  EXPECT_LT(pulled, free - 1.0f);
  EXPECT_NEAR(std::fmod(15.0f - pulled + 1e-3f, 0.1f), 0.0f, 2e-3f);
  EXPECT_GE(cam.m_Eye.y, g.m_Map.GetGroundHeight(cam.m_Eye.x, cam.m_Eye.z) + 0.15f);
  EXPECT_FLOAT_EQ(cam.m_fDistance, 15.0f);  // the stored distance stays
}

// Objects that add one animation file share the manager's model: one reference for the
// file however many objects and slots name it, one more for each animation state, which an
// object makes when the animation first becomes its current one; the last object gone
// gives the model back.
TEST_F(MapWorld, ObjectsShareTheirAnimationFiles) {
  // An animation file of this test alone (the world's actors play the box's own).
  std::filesystem::copy_file(engine.m_Folder / "model" / "box.a3", engine.m_Folder / "model" / "share.a3");
  CRXGraphics_Mgr& mgr = CRXGraphics_Mgr::getSingleton();
  const std::wstring key = CRXGraphics_Mgr::Key(L"model/share.a3");
  auto holders = [&]() -> int {  // the model's holders, 0 when it is not cached
    const auto it = mgr.m_Nodes.find(key);
    return it == mgr.m_Nodes.end() ? 0 : static_cast<int>(it->second.m_Ref) + 1;
  };
  ASSERT_EQ(holders(), 0);
  std::unique_ptr<CVLMClient_Core_3DObj> a(new CVLMClient_Core_3DObj()), b(new CVLMClient_Core_3DObj());
  ASSERT_EQ(a->Create(L"model/box", L"model/share", 0), 1);
  EXPECT_EQ(holders(), 2);  // the file and a's first state
  ASSERT_EQ(a->AddAnimation(L"model/share"), 1);
  ASSERT_EQ(a->AddAnimation(L"model/share.x"), 1);
  ASSERT_EQ(b->Create(L"model/box", L"model/share", 0), 1);
  EXPECT_EQ(holders(), 3);
  ASSERT_EQ(a->m_vecAnims.size(), 3u);
  EXPECT_EQ(a->m_vecAnims[1], nullptr);  // not played yet: no state
  ASSERT_TRUE(Until([&] { return a->IsLoaded() != 0 && b->IsLoaded() != 0; }));
  a->SetAnimation(7);  // never added: nothing changes
  EXPECT_EQ(a->m_dwCurAnim, 0u);
  a->SetAnimation(2);
  EXPECT_EQ(a->m_dwCurAnim, 2u);
  ASSERT_NE(a->m_vecAnims[2], nullptr);
  EXPECT_EQ(a->m_vecAnims[2]->m_pA, a->m_vecAnims[0]->m_pA);
  EXPECT_EQ(holders(), 4);
  a->Process(0.5, 0x7FFFFFFF, 0x7FFFFFFF);
  EXPECT_NE(a->m_vecAnims[2]->m_Matrices.Size(), 0u);  // the late state plays the loaded model
  a.reset();
  EXPECT_EQ(holders(), 2);  // b's state and the file
  b.reset();
  EXPECT_EQ(holders(), 0);
}

// A model the actors free is parked and handed out again for the same mesh and animations
// exactly as a new one is made: what its use changed (the played states, place, scale,
// binding, colour, drawn part instances) undone, only its first state kept. Other meshes or
// animation lists never take it; private composites, colour variants, objects without an
// animation and other classes are not parked; at most msc_dwParked stay, and releasing them
// gives their references back.
TEST_F(MapWorld, ParkedModelsComeBackAsNewOnes) {
  std::filesystem::copy_file(engine.m_Folder / "model" / "box.a3", engine.m_Folder / "model" / "park.a3");
  CRXGraphics_Mgr& mgr = CRXGraphics_Mgr::getSingleton();
  const std::wstring key = CRXGraphics_Mgr::Key(L"model/park.a3");
  auto holders = [&]() -> int {
    const auto it = mgr.m_Nodes.find(key);
    return it == mgr.m_Nodes.end() ? 0 : static_cast<int>(it->second.m_Ref) + 1;
  };
  const wchar_t* anims[3] = {L"model/park", L"model/box", L"model/park.x"};
  CVLMClient_Core_3DObj* used = CVLMClient_Core_Animal::NewObj(L"model/box", anims, 3);
  ASSERT_NE(used, nullptr);
  ASSERT_TRUE(Until([&] { return used->IsLoaded() != 0; }));
  CVLMClient_Core_3DObj::ReleaseParked();  // whatever the world's frames left
  ASSERT_EQ(CVLMClient_Core_3DObj::ParkedCount(), 0u);
  // Played, placed, bound, coloured and drawn.
  CVLMClient_Core_3DObj* parent = used;
  used->SetAnimation(2);
  used->SetMerge(0.2);
  used->Process(0.5, 0x7FFFFFFF, 0x7FFFFFFF);
  used->SetAnimation(0);
  used->Process(0.7, 0x7FFFFFFF, 0x7FFFFFFF);
  used->SetPos(1.0f, 2.0f, 3.0f);
  used->SetScale(2.0f);
  used->SetDir(1.0f);
  used->SetRotX(0.3f);
  used->SetRotZ(0.2f);
  used->SetAlignMode(1);
  used->SetNormal(D3DXVECTOR3(0.0f, 0.0f, 1.0f));
  used->SetColor(0.5f, 1.0f, 0.0f, 0.0f);
  used->BindBone(&parent, L"Bip01");
  used->m_bBoneTurn = used->m_bHeadOffset = 1;
  used->UpdateTransform();
  used->Draw();
  ASSERT_NE(used->m_vecAnims[2], nullptr);
  EXPECT_EQ(holders(), 3);  // the file, states 0 and 2
  CVLMClient_Core_Animal::DeleteObj(used);
  EXPECT_EQ(CVLMClient_Core_3DObj::ParkedCount(), 1u);
  EXPECT_EQ(holders(), 2);  // state 2 freed; the file and the first state stay

  // Other names, counts or orders find nothing.
  const wchar_t* other[3] = {L"model/box", L"model/park", L"model/park.x"};
  for (const wchar_t* mesh : {L"model/other", L"model/bo", L"model/box.tz.x", L"model/box/", L"model.d/box", L""}) {
    EXPECT_EQ(CVLMClient_Core_3DObj::Unpark(mesh, anims, 3), nullptr) << tzp::WideToUtf8(mesh);
  }
  EXPECT_EQ(CVLMClient_Core_3DObj::Unpark(L"model/box", anims, 2), nullptr);
  EXPECT_EQ(CVLMClient_Core_3DObj::Unpark(L"model/box", other, 3), nullptr);
  EXPECT_EQ(CVLMClient_Core_3DObj::ParkedCount(), 1u);

  // Taken again, it is what a new object of the same calls is.
  std::unique_ptr<CVLMClient_Core_3DObj> fresh(new CVLMClient_Core_3DObj());
  CVLMClient_Core_3DObj* again = nullptr;
  {
    const vlt::FixedObjClock clock;
    ASSERT_EQ(fresh->Create(L"model/box", anims[0], 1), 1);
    for (int i = 1; i < 3; ++i) ASSERT_EQ(fresh->AddAnimation(anims[i]), 1);
    again = CVLMClient_Core_Animal::NewObj(L"model/box.tz", anims, 3);  // the same names
  }
  EXPECT_EQ(again, used);
  EXPECT_EQ(CVLMClient_Core_3DObj::ParkedCount(), 0u);
  vlt::ExpectSameObj(*again, *fresh);
  EXPECT_EQ(holders(), 3);  // the file and the two first states
  again->SetAnimation(2);  // plays on as a new one
  EXPECT_NE(again->m_vecAnims[2], nullptr);
  EXPECT_EQ(again->m_dwCurAnim, 2u);
  CVLMClient_Core_Animal::DeleteObj(again);
  fresh.reset();

  // Not parked: a private composite, colour variants, no animation, another class.
  struct Derived : CVLMClient_Core_3DObj {};
  std::unique_ptr<CVLMClient_Core_3DObj> priv(new CVLMClient_Core_3DObj()), tinted(new CVLMClient_Core_3DObj()),
      still(new CVLMClient_Core_3DObj()), derived(new Derived());
  ASSERT_EQ(priv->Create(L"model/box", L"model/park", 0), 1);
  ASSERT_EQ(tinted->Create(L"model/box", L"model/park", 1), 1);
  tinted->m_bColorEx = 1;
  still->m_bAnimated = 0;
  still->Create(L"model/box", L"model/park", 1);
  ASSERT_EQ(derived->Create(L"model/box", L"model/park", 1), 1);
  for (CVLMClient_Core_3DObj* obj : {priv.get(), tinted.get(), still.get(), derived.get()}) {
    EXPECT_FALSE(CVLMClient_Core_3DObj::Park(obj));
  }
  EXPECT_EQ(CVLMClient_Core_3DObj::ParkedCount(), 1u);
  priv.reset();
  tinted.reset();
  still.reset();
  derived.reset();

  // At most msc_dwParked, the oldest freed first; releasing gives every reference back.
  std::vector<CVLMClient_Core_3DObj*> many;
  for (DWORD i = 0; i <= CVLMClient_Core_3DObj::msc_dwParked; ++i) {
    many.push_back(CVLMClient_Core_Animal::NewObj(L"model/box", anims, 1));
  }
  for (CVLMClient_Core_3DObj* obj : many) CVLMClient_Core_Animal::DeleteObj(obj);
  EXPECT_EQ(CVLMClient_Core_3DObj::ParkedCount(), CVLMClient_Core_3DObj::msc_dwParked);
  CVLMClient_Core_Animal::ReleaseParkedModels();
  EXPECT_EQ(CVLMClient_Core_3DObj::ParkedCount(), 0u);
  EXPECT_EQ(holders(), 0);

  // An animation whose file name holds a dot: a path with an extension of its own makes its
  // name, the same path without one makes another name (model/park.a3).
  std::filesystem::copy_file(engine.m_Folder / "model" / "box.a3", engine.m_Folder / "model" / "park.b.a3");
  const wchar_t* dotted[1] = {L"model/park.b.x"};
  CVLMClient_Core_3DObj* kept = CVLMClient_Core_Animal::NewObj(L"model/box", dotted, 1);
  ASSERT_NE(kept, nullptr);
  CVLMClient_Core_Animal::DeleteObj(kept);
  ASSERT_EQ(CVLMClient_Core_3DObj::ParkedCount(), 1u);
  for (const wchar_t* anim : {L"model/park.b", L"model/park", L"model/park.b.x/y"}) {
    EXPECT_EQ(CVLMClient_Core_3DObj::Unpark(L"model/box", &anim, 1), nullptr) << tzp::WideToUtf8(anim);
  }
  // Paths given with their strings' sizes answer as the same paths measured: a null within
  // the size ends the path there.
  auto unparkSized = [](const std::wstring& anim) {
    const wchar_t* path = anim.c_str();
    const size_t size = anim.size();
    return CVLMClient_Core_3DObj::Unpark(L"model/box", &path, 1, &size);
  };
  for (const std::wstring& anim :
       {std::wstring(L"model/park.b"), std::wstring(L"model/park"), std::wstring(L"model/park.b.x/y"),
        std::wstring(L"model/park.b.y.z"), std::wstring(L"model/park.b\0.y", 15), std::wstring(L"model/pa\0k.b.y", 14),
        std::wstring(L"model/park.", 11), std::wstring()}) {
    EXPECT_EQ(unparkSized(anim), nullptr) << anim.size();
  }
  EXPECT_EQ(unparkSized(std::wstring(L"model/park.b.y\0/x", 17)), kept);
  CVLMClient_Core_Animal::DeleteObj(kept);
  ASSERT_EQ(CVLMClient_Core_3DObj::ParkedCount(), 1u);
  const wchar_t* same[1] = {L"model/park.b.y"};
  EXPECT_EQ(CVLMClient_Core_3DObj::Unpark(L"model/box", same, 1), kept);
  CVLMClient_Core_Animal::DeleteObj(kept);
  CVLMClient_Core_Animal::ReleaseParkedModels();
  EXPECT_EQ(CVLMClient_Core_3DObj::ParkedCount(), 0u);
}

// The pick test against the game object's mouse ray, with the actors' enlarged pick scale,
// and the screen test: a bar across the view whose position, corners and centre all lie
// off screen is seen only by the frustum test.
TEST_F(MapWorld, PickAndScreenTestsOfAnObject) {
  CVLMClient_Core_3DObj box;  // a unit cube around its origin
  ASSERT_EQ(box.Create(L"model/box", L"model/box", 0), 1);
  ASSERT_TRUE(Until([&] { return box.IsLoaded() != 0; }));
  CRXGraphics& graphics = CRXGraphics::getSingleton();
  D3DXVECTOR3 eye(0.0f, 0.0f, 10.0f), at(0.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
  g.m_Camera.Set(&eye, &at, &up);
  g.m_Camera.Perspective(D3DX_PI / 4, graphics.m_Present.BackBufferWidth, graphics.m_Present.BackBufferHeight, 0.1f,
                         399.99f);
  auto place = [&box](D3DXVECTOR3 pos, D3DXVECTOR3 scale) {
    box.SetPos(pos.x, pos.y, pos.z);
    box.SetScale(scale.x, scale.y, scale.z);
    box.Process(0.0, 0x7FFFFFFF, 0x7FFFFFFF);
  };
  place(D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(1, 1, 1));
  const D3DXMATRIX world = box.m_World;
  struct Pick {
    float y;      // height of the ray along -z
    float scale;  // pick scale; <= 0: the object's own
    int hit;
    float distance;
  } picks[] = {
      {0.0f, -1.0f, 1, 9.5f},
      {0.8f, -1.0f, 0, 0.0f},
      {0.8f, 2.0f, 1, 9.0f},  // the cube of side 2 reaches y = 1
      {1.2f, 2.0f, 0, 0.0f},
  };
  for (const Pick& p : picks) {
    SCOPED_TRACE(testing::Message() << "y " << p.y << " scale " << p.scale);
    g.m_PickRay = CRXGraphics_Ray(D3DXVECTOR3(0.0f, p.y, 10.0f), D3DXVECTOR3(0.0f, 0.0f, -1.0f));
    float distance = -1.0f;
    EXPECT_EQ(box.HitTest(&distance, p.scale), p.hit);
    if (p.hit != 0) {
      EXPECT_NEAR(distance, p.distance, 1e-4);
    }
    EXPECT_EQ(box.m_vScale, D3DXVECTOR3(1, 1, 1));  // the own scale is restored
    EXPECT_EQ(std::memcmp(&box.m_World, &world, sizeof world), 0);
  }
  EXPECT_EQ(box.HitTest(nullptr, 2.0f), 0);
  struct Screen {
    D3DXVECTOR3 pos, scale;
    int plain, frustum;
  } screens[] = {
      {{0, 0, 0}, {1, 1, 1}, 1, 1},            // in the middle of the view
      {{600, 0, 0}, {1, 1, 1}, 0, 0},          // far to the right
      {{600, 0, 0}, {2000, 0.2f, 0.2f}, 0, 1}, // a bar from x = -400 to 1600 through the view
      {{600, 50, 0}, {2000, 0.2f, 0.2f}, 0, 0},// the same bar above the view
  };
  for (const Screen& c : screens) {
    SCOPED_TRACE(testing::Message() << "x " << c.pos.x << " y " << c.pos.y << " scale " << c.scale.x);
    place(c.pos, c.scale);
    EXPECT_EQ(box.IsOnScreen(0), c.plain);
    EXPECT_EQ(box.IsOnScreen(1), c.frustum);
  }
  CVLMClient_Core_3DObj still;  // no animations: never on screen
  still.m_bAnimated = 0;
  EXPECT_EQ(still.IsOnScreen(1), 0);
  float distance = 0.0f;
  EXPECT_EQ(still.HitTest(&distance, 2.0f), 0);
}

// A bound object: the bone-turn flag turns it by -pi/2 about the bone's z axis while its
// scale is 1, the head-offset flag shifts it by -0.03 along the bone's x axis (taken
// through the scale); an empty parent slot leaves the object's own transform.
TEST_F(MapWorld, BoneBoundObjectsTurnAndShift) {
  CVLMClient_Core_3DObj strip;
  ASSERT_EQ(strip.Create(L"model/strip", L"model/strip", 0), 1);
  ASSERT_TRUE(Until([&] { return strip.IsLoaded() != 0; }));
  strip.SetPos(3.0f, 1.0f, -2.0f);
  strip.SetDir(0.7f);
  strip.Process(1.0 / 30.0, 0x7FFFFFFF, 0x7FFFFFFF);  // frame 1: bone 1 turned
  CVLMClient_Core_3DObj* slot = &strip;
  auto bound = [&slot](DWORD rotate, DWORD offset, float scale) {
    CVLMClient_Core_3DObj obj;
    obj.m_bAnimated = 0;
    obj.BindBone(&slot, L"Bone02");
    obj.m_bBoneTurn = rotate;
    obj.m_bHeadOffset = offset;
    obj.SetPos(0.1f, 0.2f, 0.3f);
    obj.SetRotX(0.4f);
    obj.SetScale(scale);
    obj.UpdateTransform();
    return obj.m_World;
  };
  D3DXMATRIX turn, shift, shiftHalf, none;
  D3DXMatrixRotationZ(&turn, -D3DX_PI / 2);
  D3DXMatrixTranslation(&shift, -0.03f, 0.0f, 0.0f);
  D3DXMatrixTranslation(&shiftHalf, -0.015f, 0.0f, 0.0f);  // -0.03 through a scale of 2
  D3DXMatrixIdentity(&none);
  struct Case {
    DWORD rotate, offset;
    float scale;
    D3DXMATRIX before;  // what the flags put before the unflagged transform
  } cases[] = {
      {1, 0, 1.0f, turn}, {0, 1, 1.0f, shift}, {1, 1, 1.0f, shift * turn},
      {1, 0, 2.0f, none}, {0, 1, 2.0f, shiftHalf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rotate " << c.rotate << " offset " << c.offset << " scale " << c.scale);
    const D3DXMATRIX plain = bound(0, 0, c.scale), flagged = bound(c.rotate, c.offset, c.scale);
    const D3DXMATRIX expect = c.before * plain;
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(flagged.m[k / 4][k % 4], expect.m[k / 4][k % 4], 1e-5) << k;
  }
  // The bone moves the object: the flagged transform is not the object's own one.
  CVLMClient_Core_3DObj own;
  own.m_bAnimated = 0;
  own.SetPos(0.1f, 0.2f, 0.3f);
  own.SetRotX(0.4f);
  own.UpdateTransform();
  const D3DXMATRIX onBone = bound(0, 0, 1.0f);
  EXPECT_NE(std::memcmp(&own.m_World, &onBone, sizeof onBone), 0);
  slot = nullptr;
  const D3DXMATRIX alone = bound(1, 1, 1.0f);
  EXPECT_EQ(std::memcmp(&own.m_World, &alone, sizeof alone), 0);
}

// Water: one mesh per block with water cells, four vertices a cell at the level with the
// opacity of the depth; drawn only once its material and the environment texture are
// ready; freed with the map.
TEST_F(MapWorld, WaterMeshesOfTheBlocks) {
  struct Depth {
    float depth, opacity;
  } depths[] = {{-0.1f, 0.05f}, {0.0f, 0.25f}, {0.5f, 0.35f}, {1.0f, 0.6f}, {3.4f, 0.75f}, {5.0f, 0.75f}};
  for (const Depth& d : depths) EXPECT_NEAR(CVLMClient_WaterEffect::Opacity(d.depth), d.opacity, 1e-5) << d.depth;
  CVLMClient_Map& map = g.m_Map;
  const int cols = map.m_MapInfo.m_nBlockCol;
  // The surface material is the map row's water path; without one only the cells are read.
  EXPECT_EQ(map.m_strWaterPath, L"Effect/normalwater/water.material");
  EXPECT_FALSE(map.m_WaterMeshes.empty());
  ASSERT_FALSE(map.m_vecWaterCells.empty());
  map.LoadWater(map.m_strBasePath + L".water", L"");
  EXPECT_TRUE(map.m_WaterMeshes.empty());
  // The environment texture is the game's from its start; the test gives its own below.
  CVLMClient_WaterEffect::FreeWaterTexture();
  map.LoadWater(map.m_strBasePath + L".water", map.m_strBasePath + L".material");  // the terrain's
  ASSERT_FALSE(map.m_WaterMeshes.empty());
  for (size_t i = 0; i < map.m_vecWaterCells.size(); ++i) {
    const std::pair<int, int> block(static_cast<int>(i % cols), static_cast<int>(i / cols));
    EXPECT_EQ(map.m_WaterMeshes.count(block), map.m_vecWaterCells[i].empty() ? 0u : 1u) << i;
  }
  const auto& first = *map.m_WaterMeshes.begin();
  CVLMClient_WaterEffect& mesh = *first.second;
  const auto& cells = map.m_vecWaterCells[static_cast<size_t>(first.first.second) * cols + first.first.first];
  ASSERT_EQ(mesh.m_VertexCount, 4 * cells.size());
  EXPECT_EQ(mesh.m_TriangleCount, 2 * cells.size());
  EXPECT_EQ(mesh.m_Stride, 44u);
  EXPECT_EQ(mesh.m_Mode, 2u);
  const auto* v = reinterpret_cast<const CVLMClient_WaterEffect::CVertex*>(mesh.m_VB.Lock(0, 0, D3DLOCK_READONLY));
  ASSERT_NE(v, nullptr);
  for (size_t c = 0; c < cells.size(); ++c) {
    for (int k = 0; k < 4; ++k) {
      const CVLMClient_WaterEffect::CVertex& x = v[4 * c + k];
      const float gx = static_cast<float>(cells[c].first + (k & 1)), gz = static_cast<float>(cells[c].second + (k >> 1));
      ASSERT_FLOAT_EQ(x.vPos[0], gx);
      ASSERT_FLOAT_EQ(x.vPos[1], map.m_fWaterLevel);
      ASSERT_FLOAT_EQ(x.vPos[2], gz);
      ASSERT_EQ(x.dwColor, 0x4F0000FFu);
      ASSERT_FLOAT_EQ(x.vNormal[1], 1.0f);
      ASSERT_FLOAT_EQ(x.vUV0[0], gx / 16);
      const float w = CVLMClient_WaterEffect::Opacity(map.m_fWaterLevel - map.GetGroundHeight(gx, gz));
      ASSERT_FLOAT_EQ(x.vUV1[0], w);
      ASSERT_FLOAT_EQ(x.vUV1[1], w);
    }
  }
  mesh.m_VB.Unlock();
  // Drawing: every block in reach is seen without a camera; nothing is queued until the
  // material and the environment texture have loaded.
  CRXGraphics_RenderPool& pool = CRXGraphics_RenderPool::getSingleton();
  CRXGraphics_Camera* camera = map.m_pSceneCamera;
  map.m_pSceneCamera = nullptr;
  const D3DXVECTOR3 focus(16.0f, 0.0f, 16.0f);
  map.Process(0.016, &focus);
  size_t seen = 0;
  for (const auto& b : map.m_vecVisibleBlocks) seen += map.m_WaterMeshes.count(b);
  ASSERT_GT(seen, 0u);
  pool.Process();
  auto queued = [&pool] { return pool.m_Solid.Size() + pool.m_Blend.Size(); };
  map.DrawWater(0.1);
  EXPECT_EQ(queued(), 0u);
  ASSERT_TRUE(Until([&] { return CRXGraphics_RenderPool::Ready(map.m_WaterMeshes.begin()->second->m_pMaterial); }));
  map.Process(0.016, &focus);
  map.DrawWater(0.1);
  EXPECT_EQ(queued(), 0u);  // no environment texture yet
  CRXGraphics_Mgr& mgr = CRXGraphics_Mgr::getSingleton();
  CVLMClient_WaterEffect::ms_pEnvTexture = mgr.NewTexture(L"model/white.bmp", CRXGraphics_Texture::TYPE_2D,
                                                          CRXGraphics_Texture::Callback(), CRXGraphics_Texture::Callback());
  ASSERT_NE(CVLMClient_WaterEffect::ms_pEnvTexture, nullptr);
  ASSERT_TRUE(Until([&] { return CVLMClient_WaterEffect::ms_pEnvTexture->m_Loaded != 0; }));
  map.Process(0.016, &focus);
  const float before[2] = {map.m_fWaveOffset[0][0], map.m_fWaveOffset[1][1]};
  map.DrawWater(0.1);
  EXPECT_EQ(queued(), seen);
  pool.Process();
  // The wave offsets move by (0.05, 0.08) and (-0.02, 0.1) a second at half speed.
  EXPECT_NEAR(CVLMClient_WaterEffect::ms_fWaveOffset[0][0] - before[0], 0.05f * 0.05f, 1e-6);
  EXPECT_NEAR(CVLMClient_WaterEffect::ms_fWaveOffset[1][1] - before[1], 0.1f * 0.05f, 1e-6);
  CVLMClient_WaterEffect::FreeWaterTexture();
  EXPECT_EQ(CVLMClient_WaterEffect::ms_pEnvTexture, nullptr);
  map.m_pSceneCamera = camera;
  // No cells or no material: no mesh (blocks beyond 16-bit indices are split, see the
  // effect tests).
  CVLMClient_WaterEffect spare;
  EXPECT_EQ(spare.Build({}, 0.0f, L"x.material"), 0);
  EXPECT_EQ(spare.Build({{1, 1}}, 0.0f, L""), 0);
  EXPECT_EQ(spare.m_VertexCount, 0u);
  map.Release();
  EXPECT_TRUE(map.m_WaterMeshes.empty());
}

// The terrain hook gives the effect the shadow map's values while shadows are on in the
// world, and leaves them alone otherwise.
TEST_F(MapWorld, TerrainHookPassesTheShadowValues) {
  std::string src = ReadBytes((engine.m_Folder / "fx" / "terrain.hlsl").string());
  ASSERT_FALSE(src.empty());
  src = "float3 g_vLightDir; float3 g_LightPos; float3 g_EyePos; texture g_DepthTex; float4x4 g_lightWVP;\n"
        "float g_texScaler;\n" + src;
  ID3DXEffect* effect = nullptr;
  ASSERT_EQ(D3DXCreateEffect(engine.Device(), src.data(), static_cast<UINT>(src.size()), nullptr, nullptr, 0, nullptr,
                             &effect, nullptr),
            D3D_OK);
  CRXGraphics_Fx fx;
  fx.m_Loaded = 1;
  fx.m_pEffect = effect;
  CVLMClient_Map& map = g.m_Map;
  D3DXVECTOR3 eye(10.0f, 20.0f, 30.0f), at(10.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
  g.m_Camera.Set(&eye, &at, &up);
  CVLMClient_Core_Map::CShadowInfo shadow;
  shadow.vHero = D3DXVECTOR3(40.0f, 2.0f, 50.0f);
  D3DXMatrixTranslation(&shadow.LightView, 1.0f, 2.0f, 3.0f);
  D3DXMatrixScaling(&shadow.LightProj, 2.0f, 2.0f, 2.0f);
  shadow.fMapSize = 1024.0f;
  map.m_pShadowInfo = &shadow;
  auto get = [effect](const char* name, int n) {
    std::vector<float> v(static_cast<size_t>(n), -7.0f);
    effect->GetFloatArray(name, v.data(), static_cast<UINT>(n));
    return v;
  };
  // Shadows off: nothing of the shadow map is set.
  map.OnDrawTerrain(&fx, 0, 0);
  EXPECT_EQ(get("g_texScaler", 1), std::vector<float>{0.0f});
  shadow.bOn = 1;
  map.OnDrawTerrain(&fx, 0, 0);
  const float l = 1.0f / std::sqrt(3.0f);
  const std::vector<float> light = get("g_vLightDir", 3), pos = get("g_LightPos", 3), eyePos = get("g_EyePos", 3);
  const float expect[3][3] = {{l, -l, l}, {28.0f, 27.0f, 38.0f}, {10.0f, 20.0f * 0.5547002f, 20.0f * 0.8320503f}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(light[k], expect[0][k], 1e-5) << k;
    EXPECT_NEAR(pos[k], expect[1][k], 1e-5) << k;
    EXPECT_NEAR(eyePos[k], expect[2][k], 1e-4) << k;
  }
  EXPECT_NEAR(get("g_texScaler", 1)[0], 1.0f / 1024, 1e-9);
  D3DXMATRIX wvp;
  effect->GetMatrix("g_lightWVP", &wvp);
  const D3DXMATRIX lightWVP = shadow.LightView * shadow.LightProj;
  EXPECT_EQ(std::memcmp(&wvp, &lightWVP, sizeof wvp), 0);
  // Outside the world states they stay as they were.
  shadow.vHero = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  const int state = g.m_nState;
  g.m_nState = 3;
  map.OnDrawTerrain(&fx, 0, 0);
  g.m_nState = state;
  EXPECT_NEAR(get("g_LightPos", 3)[0], 28.0f, 1e-5);
  map.m_pShadowInfo = nullptr;
}

// The map's water has the project's own surface: the material of the map row's water path
// with its effect, its two wave maps and the environment cube the game loads at its start;
// every water mesh in view is queued once they are in.
TEST_F(MapWorldGL, TheWaterHasItsOwnSurface) {
  CVLMClient_Map& map = g.m_Map;
  ASSERT_FALSE(map.m_WaterMeshes.empty());
  CRXGraphics_Material* material = map.m_WaterMeshes.begin()->second->m_pMaterial;
  ASSERT_NE(material, nullptr);
  ASSERT_TRUE(Until([&] { return CRXGraphics_RenderPool::Ready(material); }));
  ASSERT_NE(material->m_pFx, nullptr);
  EXPECT_NE(material->m_pFx->m_pEffect, nullptr);  // the water effect compiled
  EXPECT_EQ(material->m_Textures.Size(), 2u);
  CRXGraphics_Texture* env = CVLMClient_WaterEffect::ms_pEnvTexture;
  ASSERT_NE(env, nullptr);
  ASSERT_TRUE(Until([&] { return env->m_Loaded != 0; }));
  ASSERT_NE(env->m_pTexture, nullptr);
  EXPECT_EQ(env->m_pTexture->GetType(), D3DRTYPE_CUBETEXTURE);
  const D3DXVECTOR3 focus(20.0f, 0.0f, 20.0f);  // the pond
  map.Process(0.016, &focus);
  size_t seen = 0;
  for (const auto& b : map.m_vecVisibleBlocks) {
    auto it = map.m_WaterMeshes.find(b);
    if (it != map.m_WaterMeshes.end()) seen += 1 + it->second->m_Pieces.size();
  }
  ASSERT_GT(seen, 0u);
  CRXGraphics_RenderPool& pool = CRXGraphics_RenderPool::getSingleton();
  pool.Process();
  for (const auto& mesh : map.m_WaterMeshes) ASSERT_TRUE(Until([&] { return CRXGraphics_RenderPool::Ready(mesh.second->m_pMaterial); }));
  map.DrawWater(0.1);
  EXPECT_EQ(pool.m_Solid.Size() + pool.m_Blend.Size(), seen);
  pool.Process();
}

// A 3-D object's draw hook gives its effect the world map's fog as the terrain hook does,
// only while the map's fog is on; objects take their drawing time from the game's clock.
TEST_F(MapWorld, ObjectHookFogAndTheGamesClock) {
  std::string src = ReadBytes((engine.m_Folder / "fx" / "terrain.hlsl").string());
  ASSERT_FALSE(src.empty());
  src = "float3 g_CameraPos;\n" + src;
  ID3DXEffect* effect = nullptr;
  ASSERT_EQ(D3DXCreateEffect(engine.Device(), src.data(), static_cast<UINT>(src.size()), nullptr, nullptr, 0, nullptr,
                             &effect, nullptr),
            D3D_OK);
  CRXGraphics_Fx fx;
  fx.m_Loaded = 1;
  fx.m_pEffect = effect;
  CVLMClient_Map& map = g.m_Map;
  D3DXVECTOR3 eye(1.0f, 2.0f, 3.0f), at(0.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
  g.m_Camera.Set(&eye, &at, &up);
  auto get = [effect](const char* name, int n) {
    std::vector<float> v(static_cast<size_t>(n), -7.0f);
    effect->GetFloatArray(name, v.data(), static_cast<UINT>(n));
    return v;
  };
  const DWORD fogOn = map.m_MapInfo.m_dwFogOn;
  const float colour[4] = {map.m_fFogColor[0], map.m_fFogColor[1], map.m_fFogColor[2], map.m_fFogColor[3]};
  const float start = map.m_fFogStartDepth, end = map.m_fFogEndDepth;
  map.m_fFogColor[0] = 0.25f, map.m_fFogColor[1] = 0.5f, map.m_fFogColor[2] = 0.75f, map.m_fFogColor[3] = 1.0f;
  map.m_fFogStartDepth = 0.1f;
  map.m_fFogEndDepth = 0.6f;
  CVLMClient_Core_3DObj obj;
  map.m_MapInfo.m_dwFogOn = 0;
  obj.OnDraw(&fx, 0xFFFFFFFF, 0xFFFFFFFF);
  EXPECT_NEAR(get("g_FogStartDepth", 1)[0], 0.15f, 1e-6);  // the effect's own value
  map.m_MapInfo.m_dwFogOn = 1;
  obj.OnDraw(&fx, 0xFFFFFFFF, 0xFFFFFFFF);
  EXPECT_EQ(get("g_FogColor", 4), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_FLOAT_EQ(get("g_FogStartDepth", 1)[0], 0.1f);
  EXPECT_FLOAT_EQ(get("g_FogEndDepth", 1)[0], 0.6f);
  EXPECT_FLOAT_EQ(get("g_Jingshen", 1)[0], 399.89f);
  EXPECT_EQ(get("g_CameraPos", 3), (std::vector<float>{1.0f, 2.0f, 3.0f}));
  // An effect that has not loaded gets nothing.
  fx.m_Loaded = 0;
  map.m_fFogStartDepth = 0.3f;
  obj.OnDraw(&fx, 0xFFFFFFFF, 0xFFFFFFFF);
  EXPECT_FLOAT_EQ(get("g_FogStartDepth", 1)[0], 0.1f);
  fx.m_pEffect = nullptr;
  effect->Release();
  map.m_MapInfo.m_dwFogOn = fogOn;
  std::copy(colour, colour + 4, map.m_fFogColor);
  map.m_fFogStartDepth = start;
  map.m_fFogEndDepth = end;
  // The clock runs with the game's frames.
  g.ProcessFrame(0.25);
  EXPECT_DOUBLE_EQ(CVLMClient_Core_3DObj::ms_pfnClock(), g.m_dTotalTime);
  EXPECT_GT(g.m_dTotalTime, 0.0);
  CVLMClient_Core_3DObj made;
  made.Create(L"model/box.tz", L"model/box.a3", 1);
  EXPECT_DOUBLE_EQ(made.m_dCreateTime, g.m_dTotalTime);
}

// Loading the map again and again, each time to the drawable state.
TEST_F(MapWorld, ReloadsToTheDrawableState) {
  CVLMClient_Map& map = g.m_Map;
  const D3DXVECTOR3 focus(48.0f, 0.0f, 48.0f);
  for (int i = 0; i < 3; ++i) {
    map.Release();
    ASSERT_EQ(map.LoadScene(1, 1), 1);
    map.Process(0.016, &focus);
    ASSERT_TRUE(Until([&] { return map.IsAllLoaded() != 0; })) << i;
  }
}

// The atlas picture is a DDS of DXT1 blocks in four levels: its header's sizes and counts
// agree with its bytes, the map asks for its textures as the four-level kind, the texture
// takes every level's blocks as they lie in the file, and each block of each level is one
// colour of its tile and checker square.
TEST_F(MapWorld, TheAtlasIsKeptAsBlocks) {
  const std::string dds = ReadBytes(File("_atlas.dds"));
  ASSERT_GE(dds.size(), 128u);
  auto u32 = [&dds](size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, dds.data() + at, 4);
    return v;
  };
  EXPECT_EQ(dds.compare(0, 4, "DDS "), 0);
  EXPECT_EQ(u32(4), 124u);
  const uint32_t height = u32(12), width = u32(16);
  EXPECT_EQ(width, 256u);
  EXPECT_EQ(height, 256u);
  const size_t blockBytes = static_cast<size_t>(width / 4) * (height / 4) * 8;
  EXPECT_EQ(u32(20), blockBytes);  // linear size of the top level
  EXPECT_EQ(u32(8) & 0xA0000u, 0xA0000u);  // linear size and mip count given
  constexpr uint32_t kLevels = 4;
  EXPECT_EQ(u32(28), kLevels);  // mip levels
  EXPECT_EQ(u32(76), 32u);
  EXPECT_EQ(u32(80), 4u);
  EXPECT_EQ(dds.compare(84, 4, "DXT1"), 0);
  EXPECT_EQ(u32(108) & 0x401008u, 0x401008u);  // complex, texture, mip map
  size_t levelAt[kLevels] = {};
  size_t end = 128;
  for (uint32_t level = 0; level < kLevels; ++level) {
    levelAt[level] = end;
    end += blockBytes >> (2 * level);
  }
  ASSERT_EQ(dds.size(), end);

  CVLMClient_Map& map = g.m_Map;
  ASSERT_EQ(Reload(), 1);
  const D3DXVECTOR3 focus(48.0f, 0.0f, 48.0f);
  map.Process(0.016, &focus);
  ASSERT_TRUE(Until([&] { return map.IsAllLoaded() != 0; }));
  CRXGraphics_Material* material = map.m_pTerrainMaterial;
  ASSERT_NE(material, nullptr);
  ASSERT_EQ(material->m_Textures.Size(), 2u);
  // Four levels where the picture has room for them: the 2 x 2 white picture of track 1 has two.
  const DWORD levels[2] = {kLevels, 2};
  for (DWORD t = 0; t < material->m_Textures.Size(); ++t) {
    auto* track = reinterpret_cast<CRXGraphics_Texture*>(material->m_Textures.Data()[t].m_Keys.begin()->second);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->m_Type, CRXGraphics_Texture::TYPE_2D_MIP) << t;
    ASSERT_NE(track->m_pTexture, nullptr);
    EXPECT_EQ(static_cast<IDirect3DTexture9*>(track->m_pTexture)->GetLevelCount(), levels[t]) << t;
  }
  auto* atlas = reinterpret_cast<CRXGraphics_Texture*>(material->m_Textures.Data()[0].m_Keys.begin()->second);
  EXPECT_EQ(atlas->m_Width, width);
  EXPECT_EQ(atlas->m_Height, height);
  auto* texture = static_cast<IDirect3DTexture9*>(atlas->m_pTexture);
  for (uint32_t level = 0; level < kLevels; ++level) {
    D3DSURFACE_DESC desc{};
    ASSERT_EQ(texture->GetLevelDesc(level, &desc), D3D_OK);
    EXPECT_EQ(desc.Format, D3DFMT_DXT1);
    EXPECT_EQ(desc.Width, width >> level);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(level, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    const uint32_t rowBytes = (width >> level) / 4 * 8;
    for (uint32_t row = 0; row < (height >> level) / 4; ++row) {
      ASSERT_EQ(std::memcmp(static_cast<const uint8_t*>(locked.pBits) + static_cast<size_t>(row) * locked.Pitch,
                            dds.data() + levelAt[level] + static_cast<size_t>(row) * rowBytes, rowBytes),
                0)
          << level << " " << row;
    }
    texture->UnlockRect(level);
  }

  // Block (bx, by) of level L: the tile of its quarter, darker on odd checker squares of 32
  // texels of level 0, the block's corner lying at (4 bx, 4 by) << L there.
  const uint32_t tiles[4] = {0x4C8A3C, 0x9A7B4F, 0x7F7F86, 0xC8B878};
  for (uint32_t level = 0; level < kLevels; ++level) {
    const int blocks = static_cast<int>(width >> level) / 4;
    for (const auto& b : {std::make_pair(0, 0), {9, 1}, {40, 3}, {5, 47}, {63, 63}, {33, 31}, {7, 2}, {3, 6}}) {
      if (b.first >= blocks || b.second >= blocks) continue;
      const uint8_t* block =
          reinterpret_cast<const uint8_t*>(dds.data()) + levelAt[level] + (b.second * blocks + b.first) * 8;
      uint16_t c0 = 0, c1 = 0;
      std::memcpy(&c0, block, 2);
      std::memcpy(&c1, block + 2, 2);
      EXPECT_EQ(c0, c1);
      EXPECT_EQ(block[4] | block[5] | block[6] | block[7], 0);
      const int x = (b.first * 4) << level, y = (b.second * 4) << level;
      const uint32_t tile = tiles[(y / 128) * 2 + x / 128];
      const float shade = ((x / 32 + y / 32) & 1) ? 0.85f : 1.0f;
      const int expanded[3] = {((c0 >> 11) & 31) * 255 / 31, ((c0 >> 5) & 63) * 255 / 63, (c0 & 31) * 255 / 31};
      for (int k = 0; k < 3; ++k) {
        const float want = static_cast<float>((tile >> (16 - 8 * k)) & 0xFF) * shade;
        EXPECT_NEAR(expanded[k], want, 5.0f) << level << ": " << b.first << "," << b.second << " channel " << k;
      }
    }
  }
}

// A water block whose cells lie far apart samples every corner on its own, as one whose
// cells touch does through the corners they share.
TEST_F(MapWorld, WaterCornersOfScatteredCells) {
  CVLMClient_Map& map = g.m_Map;
  const std::vector<std::vector<std::pair<int, int>>> cases = {
      {{10, 10}, {11, 10}, {10, 11}, {11, 11}, {12, 10}},  // touching: corners shared
      {{2, 3}, {150, 3}, {2, 150}, {-4, 7}, {900000, -900000}},  // far apart and outside the map
  };
  for (const auto& cells : cases) {
    CVLMClient_WaterEffect mesh;
    ASSERT_EQ(mesh.Build(cells, map.m_fWaterLevel, map.m_strBasePath + L".material"), 1);
    ASSERT_EQ(mesh.m_Positions.size(), 4 * cells.size());
    for (size_t c = 0; c < cells.size(); ++c) {
      for (int k = 0; k < 4; ++k) {
        float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
        mesh.GetVertex(cells[c].first + (k & 1), cells[c].second + (k >> 1), map.m_fWaterLevel, &x, &y, &z, &w);
        const size_t i = 4 * c + k;
        EXPECT_EQ(mesh.m_Positions[i], D3DXVECTOR3(x, y, z)) << c << " " << k;
        EXPECT_EQ(mesh.m_UV1[i], D3DXVECTOR2(w, w)) << c << " " << k;
        EXPECT_EQ(mesh.m_UV0[i], D3DXVECTOR2(x * 0.0625f, z * 0.0625f)) << c << " " << k;
      }
    }
  }
}

// The front-end scene holds the front-end stage: the role-selection model and the eight
// creation models stand on its ground inside the map, the camera's flights between the
// views and to each creation model last a few seconds at most, every view looks from
// above the ground, and the sky is the fog's colour, not black.
TEST_F(MapWorld, TheFrontEndSceneHoldsTheStage) {
  CVLMClient_Map& map = g.m_Map;
  map.Release();
  ASSERT_EQ(map.LoadScene(6666, 0), 1);
  ASSERT_NE(map.m_bFog, 0);
  EXPECT_EQ(map.m_dwClearColor, map.m_MapInfo.m_dwFogColor);
  auto onTheGround = [&](float x, float y, float z) {
    EXPECT_TRUE(map.IsInMap(x, z)) << x << ", " << z;
    EXPECT_NEAR(map.GetGroundHeight(x, z), y, 0.15f) << x << ", " << z;
  };
  onTheGround(95.0f, 9.16f, 178.2f);  // the role-selection model
  CVLMClient_Login& login = g.m_Login;
  login.BuildCreateScene();
  ASSERT_EQ(login.m_CreatePos.size(), 8u);
  for (const auto& stand : login.m_CreatePos) onTheGround(stand[0], stand[1], stand[2]);
  for (int pose = 0; pose < 3; ++pose) {
    const D3DXVECTOR3& eye = map.m_vPoseEye[pose];
    EXPECT_TRUE(map.IsInMap(eye.x, eye.z)) << pose;
    EXPECT_GT(eye.y, map.GetGroundHeight(eye.x, eye.z) + 0.5f) << pose;
  }
  const double kLongest = 3.0;  // seconds
  g.m_bFrontEndScene = 1;
  for (int phase : {5, 6, 7, 8}) {
    g.StartFrontMove(phase);
    EXPECT_LT(g.m_dFrontDuration, kLongest) << phase;
  }
  CVLMClient_GUI_CreateClassSelect& select = g.m_GUI_Mgr.m_LoginChain.CreateClassSelect();
  for (int entry = 0; entry < 8; ++entry) {
    g.m_nFrontPhase = 3;
    select.ChooseEntry(entry);
    EXPECT_EQ(g.m_nFrontPhase, 9) << entry;
    EXPECT_LT(g.m_dFrontDuration, kLongest) << entry;
    EXPECT_GT(g.m_vPose4Eye.y, map.GetGroundHeight(g.m_vPose4Eye.x, g.m_vPose4Eye.z)) << entry;
  }
  g.m_nFrontPhase = 1;
}
