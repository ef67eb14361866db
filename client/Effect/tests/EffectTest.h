#pragma once
// The effect tests' fixture: the graphics library on the recording back end with a render
// queue, a scratch working folder with the effects, pictures and materials the effects
// load, a world map whose ground rises along x, and the game object's fields a test
// touches restored afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RXGraphics_Material.h"
#include "RXGraphics_RenderPool.h"
#include "RXKernel_Memory.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Core_Camera.h"
#include "VLMClient_Global.h"
#include "VLMClient_Map.h"
#include "test_graphics_fixture.h"
#include "TestSupport.h"

namespace efftest {

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
inline bool WriteAll(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

// A 2 x 2 white 24-bit BMP.
inline std::string WhiteBmp() {
  std::string b = "BM";
  auto u32 = [&b](uint32_t v) {
    for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&b](uint16_t v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>(v >> 8);
  };
  u32(54 + 16);
  u32(0);
  u32(54);
  u32(40);
  u32(2);
  u32(2);
  u16(1);
  u16(24);
  u32(0);
  u32(16);
  u32(2835);
  u32(2835);
  u32(0);
  u32(0);
  for (int row = 0; row < 2; ++row) b += std::string(6, '\xFF') + std::string(2, '\0');
  return b;
}

// A 2 x 2 white uncompressed 32-bit TGA.
inline std::string WhiteTga() {
  std::string t(18, '\0');
  t[2] = 2;  // uncompressed true colour
  t[12] = 2;
  t[14] = 2;
  t[16] = 32;
  t[17] = 8;  // eight alpha bits
  return t + std::string(16, '\xFF');
}

// An effect of the water layout with the parameters the surface sets.
const char* const kWaterDefine =
    "<define mode=\"single\">\n  <element usage=\"pos\"/>\n  <element usage=\"normal\"/>\n"
    "  <element usage=\"color\"/>\n  <element usage=\"uv\" index=\"0\"/>\n  <element usage=\"uv\" index=\"1\"/>\n"
    "</define>\n";
const char* const kWaterHlsl = R"(float4x4 gWorld;
float4x4 gWorldInv;
float4x4 gWVP;
float3 gEyePosW;
float2 gWaveMapOffset0;
float2 gWaveMapOffset1;
texture g_Texture0;
texture g_Texture2;
sampler2D g_Sampler0 = sampler_state { Texture = <g_Texture0>; };
sampler2D g_Sampler2 = sampler_state { Texture = <g_Texture2>; };
struct VS_IN { float4 pos : POSITION; float3 normal : NORMAL; float4 color : COLOR0; float2 uv0 : TEXCOORD0; float2 uv1 : TEXCOORD1; };
struct VS_OUT { float4 pos : POSITION; float4 color : COLOR0; float2 uv0 : TEXCOORD0; float2 uv1 : TEXCOORD1; float3 eye : TEXCOORD2; };
VS_OUT VS(VS_IN i) {
  VS_OUT o;
  float4 w = mul(mul(i.pos, gWorld), gWorldInv);
  o.pos = mul(w, gWVP);
  o.color = i.color;
  o.uv0 = i.uv0 + gWaveMapOffset0 + gWaveMapOffset1;
  o.uv1 = i.uv1;
  o.eye = gEyePosW - w.xyz;
  return o;
}
float4 PS(VS_OUT i) : COLOR0 {
  float4 c = tex2D(g_Sampler0, i.uv0) * tex2D(g_Sampler2, i.uv1 + i.eye.xz) * i.color;
  c.a = i.uv1.x;
  return c;
}
technique Main { pass P0 { VertexShader = compile vs_2_0 VS(); PixelShader = compile ps_2_0 PS(); } }
)";

// A material of the effect with one texture slot.
inline bool WriteMaterial(const std::string& path, const std::wstring& fx, const std::wstring& texture) {
  CRXGraphics_Material material;
  material.m_FxName = fx;
  CRXGraphics_Track<std::wstring>& slot = material.m_TextureNames.Append();
  slot = CRXGraphics_Track<std::wstring>();
  slot.m_Keys[0.0f] = texture;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  const std::wstring wide(path.begin(), path.end());
  return material.Save(wide.c_str()) != 0;
}

class Scratch {
public:
  Scratch() {
    char here[4096];
    if (::getcwd(here, sizeof here) != nullptr) m_Old = here;
    m_Path = m_Old + "/effect-" + std::to_string(::getpid());
    std::filesystem::create_directories(m_Path);
    if (::chdir(m_Path.c_str()) != 0) ADD_FAILURE() << "cannot enter " << m_Path;
    // The project's decal effect, and a water effect with the parameters the surface sets.
    const std::string data = std::string(tzt::SourceDir()) + "/data/";
    bool ok = WriteAll("fx/decal.define", ReadAll(data + "fx/decal.define")) &&
              WriteAll("fx/decal.hlsl", ReadAll(data + "fx/decal.hlsl")) &&
              WriteAll("fx/water.define", kWaterDefine) && WriteAll("fx/water.hlsl", kWaterHlsl) &&
              WriteAll("model/white.bmp", WhiteBmp()) && WriteAll("model/white.tga", WhiteTga());
    // The project's own sprite sheet of the floating text.
    const std::string sheet = ReadAll(data + "gui/FlyFont/BigNumber.tga");
    ok = ok && !sheet.empty() && WriteAll("gui/FlyFont/BigNumber.tga", sheet);
    // The ground ring of the game object, as the project ships it.
    for (const char* name : {"Effect/GroudEffect/GroudEffect.material", "Effect/GroudEffect/ring.tga"}) {
      const std::string bytes = ReadAll(data + name);
      ok = ok && !bytes.empty() && WriteAll(name, bytes);
    }
    // The decal: a BMP texture (added, whatever the case of its name) and another file type.
    ok = ok && WriteMaterial("Effect/GroudEffect/bmp.material", L"fx/decal", L"model/WHITE.BMP");
    ok = ok && WriteMaterial("Effect/GroudEffect/tga.material", L"fx/decal", L"model/white.tga");
    ok = ok && WriteMaterial("Effect/water/water.material", L"fx/water", L"model/white.bmp");
    if (!ok) ADD_FAILURE() << "scratch files";
  }
  ~Scratch() {
    if (::chdir(m_Old.c_str()) != 0) return;
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

private:
  std::string m_Old;
  std::string m_Path;
};

class Effects : public ::testing::Test {
protected:
  Effects() : engine(tzp::D3D9Backend::Record, 640, 480) { m_pPool = RX_NEW(CRXGraphics_RenderPool, 1); }
  ~Effects() override {
    RX_DELETE(m_pPool);
  }
  void SetUp() override {
    ASSERT_TRUE(engine.ok());
    m_pOldMap = CVLMClient_Core_Camera::ms_pWorldMap;
    m_pOldCamera = CVLMClient_Core_3DObj::ms_pSceneCamera;
    m_nOldState = g_Global.m_nState;
    CVLMClient_Core_Camera::ms_pWorldMap = &map;
    CVLMClient_Core_3DObj::ms_pSceneCamera = nullptr;
    g_Global.m_nState = F_GAME;
    Ground(1.0f, 0.25f);
  }
  void TearDown() override {
    // The scene effects and the effect-model cache hold models of this engine.
    g_Global.m_SceneMgr.Clear();
    g_Global.m_Effect3DObjMgr.Clear();
    CVLMClient_Core_Camera::ms_pWorldMap = m_pOldMap;
    CVLMClient_Core_3DObj::ms_pSceneCamera = m_pOldCamera;
    g_Global.m_nState = m_nOldState;
    engine.m_pGraphics->m_Envionment = CRXGraphics_Envionment();
  }

  // A 32 x 32 ground of cells of the size whose height is slope x the column's x.
  void Ground(float fCell, float fSlope) {
    CVLMCommon_MapInfo& info = map.m_MapInfo;
    info.m_fGridSize = fCell;
    info.m_nGridCol = info.m_nGridRow = 32;
    info.m_nVertexCol = info.m_nVertexRow = 33;
    map.m_vecHeightMap.assign(33 * 33, 0.0f);
    map.m_GroundData.m_vecHeights.assign(33 * 33, 0.0f);
    for (int r = 0; r < 33; ++r) {
      for (int c = 0; c < 33; ++c) {
        map.m_vecHeightMap[static_cast<size_t>(r) * 33 + c] = fSlope * fCell * c;
        map.m_GroundData.m_vecHeights[static_cast<size_t>(r) * 33 + c] = fSlope * fCell * c;
      }
    }
  }
  // Runs the loader until the material, its effect and its textures are in.
  bool Loaded(CRXGraphics_Material* material) {
    return engine.Pump([material] {
      return material != nullptr && material->m_Loaded != 0 && material->m_pFx != nullptr &&
             material->m_pFx->m_Loaded != 0 && material->IsAllTexturesLoaded() != 0;
    });
  }
  DWORD Queued() const { return m_pPool->m_Solid.Size() + m_pPool->m_Blend.Size(); }
  // The queued items, solid then blended.
  std::vector<CRXGraphics_RenderPool::CItem> Items() const {
    std::vector<CRXGraphics_RenderPool::CItem> items;
    for (const auto* q : {&m_pPool->m_Solid, &m_pPool->m_Blend}) {
      for (const auto& group : q->m_Groups) items.insert(items.end(), group.second.begin(), group.second.end());
    }
    return items;
  }
  void ClearQueue() {
    m_pPool->m_Solid.Clear();
    m_pPool->m_Blend.Clear();
  }

  Scratch scratch;  // before the engine, which is made and ended inside it
  tzgt::Engine engine;
  CRXGraphics_RenderPool* m_pPool = nullptr;
  CVLMClient_Map map;
  CVLMClient_Map* m_pOldMap = nullptr;
  CRXGraphics_Camera* m_pOldCamera = nullptr;
  int m_nOldState = 0;
};

}  // namespace efftest
