#include "MapGen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "RXGraphics_Material.h"
#include "VLMCommon_Delaunay.h"
#include "VLMCommon_GroundData.h"
#include "VLMCommon_MapInfo.h"
#include "VLMCommon_MapObj.h"
#include "VLMCommon_MapWater.h"
#include "VLMCommon_NPolygon.h"
#include "VLMCommon_NavMesh.h"
#include "VLMMapMusic_Mgr.h"
#include "tzp_text.h"

namespace fs = std::filesystem;

namespace tzmg {

namespace {

constexpr int kBlockCells = 32;
constexpr int kAtlas = 256;    // atlas picture size; four 128 x 128 rectangles
constexpr float kWaterLevel = -1.2f;

struct Random {
  uint32_t state;
  explicit Random(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
  float Next() {  // [0, 1)
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
  }
  int Below(int n) { return static_cast<int>(Next() * static_cast<float>(n)) % n; }
};

template <class T>
void Put(std::string& out, const T& v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

bool WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

// The atlas picture as a DDS of DXT1 blocks with four levels, the way terrain textures are
// kept: the four tile colours with a checker inside each tile of 32 texels. Every 4 x 4
// block of every level lies inside one square of the checker (a block of level 3 covers 32 x
// 32 texels of level 0, aligned with the squares), so each block is one 5:6:5 colour (both
// end colours the same, every index 0): the picture and its smaller levels, which are the
// box-filtered halves of it, are stored without loss.
std::string AtlasDds() {
  const DWORD colours[4] = {0x4C8A3C, 0x9A7B4F, 0x7F7F86, 0xC8B878};  // grass, earth, rock, sand
  constexpr int kBlocks = kAtlas / 4;
  constexpr uint32_t kBlockBytes = 8;
  constexpr int kLevels = 4;
  std::string out = "DDS ";
  Put(out, static_cast<uint32_t>(124));      // header size
  Put(out, static_cast<uint32_t>(0xA1007));  // caps, height, width, pixel format, mip count, linear size
  Put(out, static_cast<uint32_t>(kAtlas));   // height
  Put(out, static_cast<uint32_t>(kAtlas));   // width
  Put(out, static_cast<uint32_t>(kBlocks * kBlocks * kBlockBytes));  // bytes of the top level
  Put(out, static_cast<uint32_t>(0));        // depth
  Put(out, static_cast<uint32_t>(kLevels));  // mip levels
  out.append(44, '\0');                      // reserved
  Put(out, static_cast<uint32_t>(32));       // pixel format size
  Put(out, static_cast<uint32_t>(0x4));      // four-character code
  out.append("DXT1", 4);
  out.append(20, '\0');                      // bit count and masks: unused with a code
  Put(out, static_cast<uint32_t>(0x401008));  // caps: complex, texture, mip map
  out.append(16, '\0');                      // caps 2 to 4, reserved
  for (int level = 0; level < kLevels; ++level) {
    const int blocks = kBlocks >> level, scale = 1 << level;  // texels of level 0 per texel
    for (int by = 0; by < blocks; ++by) {  // top row of blocks first
      for (int bx = 0; bx < blocks; ++bx) {
        const int x = bx * 4 * scale, y = by * 4 * scale;  // the block's corner in level 0
        const DWORD c = colours[(y / 128) * 2 + x / 128];
        const float shade = ((x / 32 + y / 32) & 1) ? 0.85f : 1.0f;
        auto channel = [&](int shift, int bits) {
          const int v = static_cast<int>(((c >> shift) & 0xFF) * shade);
          return static_cast<uint16_t>((v * ((1 << bits) - 1) + 127) / 255);
        };
        const uint16_t c565 = static_cast<uint16_t>((channel(16, 5) << 11) | (channel(8, 6) << 5) | channel(0, 5));
        Put(out, c565);
        Put(out, c565);
        Put(out, static_cast<uint32_t>(0));
      }
    }
  }
  return out;
}

}  // namespace

float Height(uint32_t dwSeed, float x, float z) {
  Random r(dwSeed);
  const float p0 = r.Next() * 6.28f, p1 = r.Next() * 6.28f;
  float h = 1.2f * std::sin(x * 0.07f + p0) * std::cos(z * 0.05f + p1) + 0.5f * std::sin((x + z) * 0.13f + p1);
  // A pond around (20, 20): the water area.
  const float d = std::sqrt((x - 20.0f) * (x - 20.0f) + (z - 20.0f) * (z - 20.0f));
  if (d < 10.0f) h -= 2.5f * (1.0f - d / 10.0f);
  return h;
}

float Height(const MapSpec& spec, float x, float z) {
  float h = Height(spec.dwSeed, x, z);
  for (const Pad& pad : spec.vecPads) {
    const float d = std::sqrt((x - pad.fX) * (x - pad.fX) + (z - pad.fZ) * (z - pad.fZ));
    if (d <= pad.fInner) {
      h = pad.fY;
    } else if (d < pad.fOuter) {
      float t = (d - pad.fInner) / std::max(pad.fOuter - pad.fInner, 1e-3f);
      t = t * t * (3.0f - 2.0f * t);
      h = pad.fY + (h - pad.fY) * t;
    }
  }
  return h;
}

bool WriteMap(const std::string& root, const MapSpec& spec, std::string* pError) {
  auto fail = [pError](const std::string& what) {
    if (pError != nullptr) *pError = "cannot write " + what;
    return false;
  };
  const fs::path maps = fs::path(root) / "maps";
  std::error_code ec;
  fs::create_directories(maps, ec);
  // The client's table folder as it is spelled on disk (the table generator writes "client").
  fs::path tables = fs::path(root) / "table" / "client";
  if (!fs::exists(tables)) tables = fs::path(root) / "table" / "Client";
  fs::create_directories(tables, ec);
  const std::string name = "m" + std::to_string(spec.dwMapID);
  const std::wstring base = L"maps/" + tzp::Utf8ToWide(name);
  auto path = [&](const char* ext) { return (maps / (name + ext)).wstring(); };
  const int cells = spec.nBlocks * kBlockCells, verts = cells + 1;
  const float size = static_cast<float>(cells);
  Random rnd(spec.dwSeed ^ 0x5EED);

  CVLMCommon_MapInfo info;
  info.m_fGridSize = 1.0f;
  info.m_nGridCol = info.m_nGridRow = cells;
  info.m_fWidth = info.m_fHeight = size;
  info.m_nVertexCol = info.m_nVertexRow = verts;
  info.m_fBlockSize = static_cast<float>(kBlockCells);
  info.m_nBlockCol = info.m_nBlockRow = spec.nBlocks;
  info.m_wstrHeightMap = base + L".height";
  info.m_dwFogOn = 1;
  info.m_dwFogColor = 0xFF8FA8C0;
  info.m_fFogStart = 60.0f;
  info.m_fFogEnd = 220.0f;
  info.Save(path(".map").c_str());

  // Heights and ground data (normals from central differences).
  CVLMCommon_GroundData ground;
  ground.m_vecHeights.resize(static_cast<size_t>(verts) * verts);
  ground.m_vecVectors.resize(ground.m_vecHeights.size());
  for (int j = 0; j < verts; ++j) {
    for (int i = 0; i < verts; ++i) {
      const float x = static_cast<float>(i), z = static_cast<float>(j);
      ground.m_vecHeights[static_cast<size_t>(j) * verts + i] = Height(spec, x, z);
      const float dx = Height(spec, x + 0.5f, z) - Height(spec, x - 0.5f, z);
      const float dz = Height(spec, x, z + 0.5f) - Height(spec, x, z - 0.5f);
      D3DXVECTOR3 n(-dx, 1.0f, -dz);
      D3DXVec3Normalize(&n, &n);
      ground.m_vecVectors[static_cast<size_t>(j) * verts + i] = n;
    }
  }
  ground.Save(path(".ground").c_str());
  std::string heights;
  Put(heights, static_cast<uint32_t>(10000));
  Put(heights, static_cast<uint32_t>(ground.m_vecHeights.size()));
  heights.append(reinterpret_cast<const char*>(ground.m_vecHeights.data()), ground.m_vecHeights.size() * 4);
  if (!WriteFile(maps / (name + ".height"), heights)) return fail(name + ".height");

  // Atlas: keys 1 to 4, one 128 x 128 rectangle each.
  std::string uv;
  Put(uv, static_cast<uint32_t>(0));
  Put(uv, static_cast<uint32_t>(kAtlas));
  Put(uv, static_cast<uint32_t>(kAtlas));
  Put(uv, static_cast<uint32_t>(4));
  for (uint32_t k = 0; k < 4; ++k) {
    Put(uv, k + 1);
    const int32_t l = static_cast<int32_t>(k % 2) * 128, t = static_cast<int32_t>(k / 2) * 128;
    Put(uv, l);
    Put(uv, t);
    Put(uv, l + 127);
    Put(uv, t + 127);
  }
  if (!WriteFile(maps / (name + ".uv"), uv)) return fail(name + ".uv");
  if (!WriteFile(maps / (name + "_atlas.dds"), AtlasDds())) return fail(name + "_atlas.dds");

  // Cells, version 10001: layer 0 by height (sand near the water, rock high up), a second
  // layer on some cells, random turns and splits.
  std::string grid;
  Put(grid, static_cast<uint32_t>(10001));
  Put(grid, static_cast<uint32_t>(cells));
  Put(grid, static_cast<uint32_t>(cells));
  for (int z = 0; z < cells; ++z) {
    for (int x = 0; x < cells; ++x) {
      const float h = Height(spec, x + 0.5f, z + 0.5f);
      const uint32_t key0 = h < kWaterLevel + 0.4f ? 4 : h > 1.1f ? 3 : 1;
      const uint8_t tile0[4] = {4, 4, static_cast<uint8_t>(rnd.Below(16)),
                                static_cast<uint8_t>(rnd.Below(4) | (rnd.Below(2) ? 0x80 : 0))};
      Put(grid, key0);
      grid.append(reinterpret_cast<const char*>(tile0), 4);
      const uint32_t key1 = rnd.Below(5) == 0 ? 2 : 0;
      Put(grid, key1);
      const uint8_t tile1[4] = {2, 2, static_cast<uint8_t>(rnd.Below(4)), static_cast<uint8_t>(rnd.Below(8))};
      grid.append(reinterpret_cast<const char*>(tile1), 4);
      grid.append(reinterpret_cast<const char*>(tile1), 4);
    }
  }
  if (!WriteFile(maps / (name + ".grid"), grid)) return fail(name + ".grid");

  {
    CRXGraphics_Material material;
    material.m_FxName = L"fx/terrain";
    const std::wstring textures[2] = {base + L"_atlas.dds", L"model/white.bmp"};
    for (const std::wstring& t : textures) {
      CRXGraphics_Track<std::wstring>& slot = material.m_TextureNames.Append();
      slot = CRXGraphics_Track<std::wstring>();
      slot.m_Keys[0.0f] = t;
    }
    if (material.Save(path(".material").c_str()) == 0) return fail(name + ".material");
  }

  // Objects and grass: records on a jittered layout, each listed in the block of its
  // position; object 0 straddles the border of blocks (0, 0) and (1, 0) and is listed in both.
  auto place = [&](int count, const wchar_t* model, float scale, CVLMCommon_MapObj& out) {
    out.m_nColumns = out.m_nRows = spec.nBlocks;
    out.m_vecCells.assign(static_cast<size_t>(spec.nBlocks) * spec.nBlocks, {});
    for (int k = 0; k < count; ++k) {
      CVLMCommon_MapObj::CVLMCommon_ObjInfo obj;
      obj.m_wstrName = model;
      float x = 2.0f + rnd.Next() * (size - 4.0f), z = 2.0f + rnd.Next() * (size - 4.0f);
      if (k == 0) {
        x = static_cast<float>(kBlockCells);
        z = 10.0f;
      }
      obj.m_vPos = D3DXVECTOR3(x, Height(spec, x, z), z);
      obj.m_fDir = rnd.Next() * 6.2831853f;
      obj.m_fScale = scale;
      const int bx = std::min(spec.nBlocks - 1, static_cast<int>(x / kBlockCells));
      const int bz = std::min(spec.nBlocks - 1, static_cast<int>(z / kBlockCells));
      out.m_vecCells[static_cast<size_t>(bz) * spec.nBlocks + bx].push_back(static_cast<DWORD>(k));
      if (k == 0 && spec.nBlocks > 1) out.m_vecCells[0].push_back(0);
      out.m_vecObjs.push_back(obj);
    }
    out.m_dwObjCount = static_cast<DWORD>(out.m_vecObjs.size());
  };
  CVLMCommon_MapObj objs, grass;
  place(spec.nObjects, L"model/box", 1.0f, objs);
  place(spec.nGrass, L"model/strip", 0.5f, grass);
  objs.Save(path(".obj").c_str(), 0);
  // Colour variants of the objects (the map has grass): one mesh of one sub-mesh of the
  // box's 24 vertices, a tint per object.
  fs::create_directories(maps / "obj", ec);
  for (size_t k = 0; k < objs.m_vecObjs.size(); ++k) {
    std::string colours;
    Put(colours, static_cast<uint32_t>(1));
    Put(colours, static_cast<uint32_t>(1));
    Put(colours, static_cast<uint32_t>(1));
    Put(colours, static_cast<uint32_t>(24));
    const uint32_t tint = 0xFF000000u | (static_cast<uint32_t>(rnd.Below(0x1000000)) | 0x808080u);
    for (int v = 0; v < 24; ++v) Put(colours, tint);
    if (!WriteFile(maps / "obj" / (std::to_string(k) + ".diffuse"), colours)) return fail("obj/" + std::to_string(k) + ".diffuse");
  }
  grass.Save(path(".grass").c_str(), 0);

  // Water: the level's bits as the value, then per block the unit cells under the level.
  CVLMCommon_MapWater water;
  std::memcpy(&water.m_dwValue, &kWaterLevel, 4);
  water.m_vecPolygons.assign(static_cast<size_t>(spec.nBlocks) * spec.nBlocks, {});
  for (int z = 0; z < cells; ++z) {
    for (int x = 0; x < cells; ++x) {
      if (Height(spec, x + 0.5f, z + 0.5f) >= kWaterLevel) continue;
      const size_t block = static_cast<size_t>(z / kBlockCells) * spec.nBlocks + x / kBlockCells;
      water.m_vecPolygons[block].push_back(D3DXVECTOR2(static_cast<float>(x), static_cast<float>(z)));
    }
  }
  water.Save(path(".water").c_str());

  // Navigation: the map's square inset by the border strip, with a few obstacles, through the
  // builder (union, triangulation, cells).
  {
    CVLMCommon_NavMesh mesh;
    CVLMCommon_NPolygon border;
    const float lo = CVLMCommon_MapInfo::msc_fBianJieWidth, hi = size - lo;
    const D3DXVECTOR2 corners[4] = {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}};
    for (const D3DXVECTOR2& c : corners) border.Push(&c);
    border.EndPush();
    mesh.Push(&border);
    for (int k = 1; k < 4 && k < static_cast<int>(objs.m_vecObjs.size()); ++k) {
      const D3DXVECTOR3 p = objs.m_vecObjs[k].m_vPos;
      if (p.x < lo + 3 || p.z < lo + 3 || p.x > hi - 3 || p.z > hi - 3) continue;
      CVLMCommon_NPolygon box;
      const D3DXVECTOR2 b[4] = {{p.x - 0.8f, p.z - 0.8f}, {p.x + 0.8f, p.z - 0.8f}, {p.x + 0.8f, p.z + 0.8f},
                                {p.x - 0.8f, p.z + 0.8f}};
      for (const D3DXVECTOR2& c : b) box.Push(&c);
      box.EndPush();
      mesh.Push(&box);
    }
    mesh.UnionAll();
    CVLMCommon_Delaunay dela;
    if (!dela.CreateDelaunay(&mesh.m_vecPolygons) || dela.m_listTriangles.empty()) return fail(name + ".barrier");
    mesh.CreateCells(&dela.m_listTriangles, size, size);
    if (!mesh.Save(path(".barrier").c_str())) return fail(name + ".barrier");
  }

  // Music: the stream beside the map, its ".music" and the map-sound rows.
  std::string musicPath;
  if (!spec.strMusic.empty()) {
    fs::copy_file(spec.strMusic, maps / (name + ".mp3"), fs::copy_options::overwrite_existing, ec);
    if (ec) return fail(name + ".mp3");
    musicPath = "maps/" + name + ".mp3";
  }
  {
    CVLMMapMusic_Mgr music;
    music.m_BackMusic.m_strPath = tzp::Utf8ToWide(musicPath);
    if (!music.Save(path(".music"))) return fail(name + ".music");
  }
  std::string table = "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n<root>\n";
  if (!musicPath.empty()) {
    table += "  <MapSound Type=\"" + std::to_string(spec.dwMapID) + "\" MAXVOL=\"0.8\" Path=\"" + musicPath + "\"/>\n";
  }
  table += "</root>\n";
  if (!WriteFile(tables / "mapsound.txt", table)) return fail("mapsound.txt");
  return true;
}

}  // namespace tzmg
