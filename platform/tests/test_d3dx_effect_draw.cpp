// Effect passes drawn by the GL device: a pass with shaders draws through its compiled
// program with the parameter values of the last BeginPass or CommitChanges; a pass without
// a pixel shader draws through the texture stages (fed by the pass's vertex shader where it
// has one); after End the fixed-function pipeline draws again. On a recording device the
// pass program is only recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "d3dx9effect.h"
#include "test_d3d9_fixture.h"

namespace {

constexpr UINT kDrawSize = 32;

const char kDrawEffect[] = R"FX(
float4 g_Color = {1, 0, 0, 1};
texture g_Texture;

struct VS_OUT { float4 pos : POSITION; float2 uv : TEXCOORD0; };
VS_OUT VS(float4 pos : POSITION, float2 uv : TEXCOORD0)
{
    VS_OUT o;
    o.pos = float4(pos.x / 16.0 - 1.0, 1.0 - pos.y / 16.0, 0.5, 1.0);
    o.uv = uv;
    return o;
}
float4 PS(VS_OUT i) : COLOR0 { return g_Color; }
float4 g_UV = {0, 0, 0, 0};
VS_OUT VSUV(float4 pos : POSITION)
{
    VS_OUT o;
    o.pos = float4(pos.x / 16.0 - 1.0, 1.0 - pos.y / 16.0, 0.5, 1.0);
    o.uv = g_UV.xy;
    return o;
}

technique Main
{
    pass Colour { VertexShader = compile vs_2_0 VS(); PixelShader = compile ps_2_0 PS(); ZEnable = false; }
    pass Stages { ZEnable = false; Texture[0] = <g_Texture>;
                  ColorOp[0] = SelectArg1; ColorArg1[0] = Texture; AlphaOp[0] = SelectArg1; AlphaArg1[0] = Texture; }
    pass VertexOnly { VertexShader = compile vs_2_0 VSUV(); PixelShader = NULL; ZEnable = false;
                      Texture[0] = <g_Texture>; ColorOp[0] = SelectArg1; ColorArg1[0] = Texture; }
}
)FX";

ID3DXEffect* MakeEffect(IDirect3DDevice9* device) {
  ID3DXEffect* effect = nullptr;
  ID3DXBuffer* errors = nullptr;
  EXPECT_EQ(D3DXCreateEffect(device, kDrawEffect, sizeof(kDrawEffect), nullptr, nullptr, 0, nullptr, &effect, &errors), D3D_OK);
  if (errors != nullptr) {
    ADD_FAILURE() << static_cast<const char*>(errors->GetBufferPointer());
    errors->Release();
  }
  return effect;
}

// The centre pixel of the back buffer without its alpha byte.
uint32_t Centre(tzt9::Device& device) {
  const std::vector<uint32_t> pixels = device.Read();
  return pixels.size() == kDrawSize * kDrawSize ? pixels[(kDrawSize / 2) * kDrawSize + kDrawSize / 2] & 0xffffffu : 0xdeadbeefu;
}

TEST(D3dxEffectDraw, ShaderPassDrawsItsParametersAndStagePassDrawsTheTexture) {
  tzt9::Device device(tzp::D3D9Backend::GL, kDrawSize, kDrawSize);
  ASSERT_TRUE(device.ok());
  ID3DXEffect* effect = MakeEffect(device.get());
  ASSERT_NE(effect, nullptr);
  device.PrepareQuads();
  ASSERT_EQ(effect->SetTechnique("Main"), D3D_OK);
  ASSERT_EQ(device->BeginScene(), D3D_OK);

  // The pixel shader's colour follows SetVector, at BeginPass and at CommitChanges.
  struct Case {
    D3DXVECTOR4 color;
    bool commitInPass;
    uint32_t expected;
  };
  const Case cases[] = {
      {D3DXVECTOR4(0, 1, 0, 1), false, 0x00ff00u},
      {D3DXVECTOR4(0, 0, 1, 1), false, 0x0000ffu},
      {D3DXVECTOR4(1, 1, 1, 1), true, 0xffffffu},
  };
  for (const Case& c : cases) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff000000u, 1.0f, 0);
    UINT passes = 0;
    ASSERT_EQ(effect->Begin(&passes, 0), D3D_OK);
    EXPECT_EQ(passes, 3u);
    if (c.commitInPass) {
      ASSERT_EQ(effect->BeginPass(0), D3D_OK);
      ASSERT_EQ(effect->SetVector("g_Color", &c.color), D3D_OK);
      ASSERT_EQ(effect->CommitChanges(), D3D_OK);
    } else {
      ASSERT_EQ(effect->SetVector("g_Color", &c.color), D3D_OK);
      ASSERT_EQ(effect->BeginPass(0), D3D_OK);
    }
    device.DrawQuad(0, 0, kDrawSize, kDrawSize, 0xff804020u);
    EXPECT_EQ(effect->EndPass(), D3D_OK);
    EXPECT_EQ(effect->End(), D3D_OK);
    EXPECT_EQ(Centre(device), c.expected) << "commit in pass " << c.commitInPass;
  }

  // The pass without shaders shows the texture through stage 0.
  IDirect3DTexture9* texture = tzt9::MakeTexture(device.get(), 4, 4, [](UINT x, UINT y) {
    return x < 2 ? 0xffffff00u : (y < 2 ? 0xff00ffffu : 0xffff0000u);
  });
  ASSERT_NE(texture, nullptr);
  ASSERT_EQ(effect->SetTexture("g_Texture", texture), D3D_OK);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff000000u, 1.0f, 0);
  UINT passes = 0;
  ASSERT_EQ(effect->Begin(&passes, 0), D3D_OK);
  ASSERT_EQ(effect->BeginPass(1), D3D_OK);
  device.DrawQuad(0, 0, kDrawSize, kDrawSize, 0xff0000ffu);
  EXPECT_EQ(effect->EndPass(), D3D_OK);
  EXPECT_EQ(effect->End(), D3D_OK);
  std::vector<uint32_t> pixels = device.Read();
  ASSERT_EQ(pixels.size(), kDrawSize * kDrawSize);
  EXPECT_EQ(pixels[4 * kDrawSize + 4] & 0xffffffu, 0xffff00u);
  EXPECT_EQ(pixels[4 * kDrawSize + 28] & 0xffffffu, 0x00ffffu);
  EXPECT_EQ(pixels[28 * kDrawSize + 28] & 0xffffffu, 0xff0000u);

  // A vertex shader without a pixel shader feeds the texture stages: its coordinates pick
  // the texel, at BeginPass and at CommitChanges.
  const D3DXVECTOR4 right(0.875f, 0.125f, 0, 0);
  const D3DXVECTOR4 bottomRight(0.875f, 0.875f, 0, 0);
  ASSERT_EQ(effect->SetVector("g_UV", &right), D3D_OK);
  ASSERT_EQ(effect->Begin(&passes, 0), D3D_OK);
  ASSERT_EQ(effect->BeginPass(2), D3D_OK);
  device.DrawQuad(0, 0, kDrawSize, kDrawSize, 0xff0000ffu);
  EXPECT_EQ(Centre(device), 0x00ffffu);
  ASSERT_EQ(effect->SetVector("g_UV", &bottomRight), D3D_OK);
  ASSERT_EQ(effect->CommitChanges(), D3D_OK);
  device.DrawQuad(0, 0, kDrawSize, kDrawSize, 0xff0000ffu);
  EXPECT_EQ(Centre(device), 0xff0000u);
  EXPECT_EQ(effect->EndPass(), D3D_OK);
  EXPECT_EQ(effect->End(), D3D_OK);

  // After End the fixed-function pipeline draws the vertex colour again (stage 0 restored,
  // no texture bound, depth test on again).
  device->SetTexture(0, nullptr);
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff000000u, 1.0f, 0);
  device.DrawQuad(0, 0, kDrawSize, kDrawSize, 0xffff00ffu);
  EXPECT_EQ(Centre(device), 0xff00ffu);

  EXPECT_EQ(device->EndScene(), D3D_OK);
  EXPECT_EQ(effect->Release(), 0u);
  texture->Release();
}

// Direct3D 9 applies the alpha test to a pixel shader's output, whether its states come from
// the device or from the pass: the game's alpha-tested mode (reference 176) draws through
// effects.
const char kAlphaEffect[] = R"FX(
float4 g_Color = {1, 1, 1, 1};
struct VS_OUT { float4 pos : POSITION; };
VS_OUT VS(float4 pos : POSITION)
{
    VS_OUT o;
    o.pos = float4(pos.x / 16.0 - 1.0, 1.0 - pos.y / 16.0, 0.5, 1.0);
    return o;
}
float4 PS(VS_OUT i) : COLOR0 { return g_Color; }
technique Main
{
    pass Device { VertexShader = compile vs_2_0 VS(); PixelShader = compile ps_2_0 PS(); ZEnable = false; }
    pass Own { VertexShader = compile vs_2_0 VS(); PixelShader = compile ps_2_0 PS(); ZEnable = false;
               AlphaTestEnable = true; AlphaRef = 176; AlphaFunc = GreaterEqual; }
}
)FX";

TEST(D3dxEffectDraw, AlphaTestAppliesToPixelShaderOutput) {
  tzt9::Device device(tzp::D3D9Backend::GL, kDrawSize, kDrawSize);
  ASSERT_TRUE(device.ok());
  ID3DXEffect* effect = nullptr;
  ASSERT_EQ(D3DXCreateEffect(device.get(), kAlphaEffect, sizeof(kAlphaEffect), nullptr, nullptr, 0, nullptr, &effect,
                             nullptr),
            D3D_OK);
  device.PrepareQuads();
  ASSERT_EQ(device->BeginScene(), D3D_OK);
  struct Case {
    UINT pass;
    bool deviceTest;
    DWORD func;
    float alpha;
    bool drawn;
  } cases[] = {
      {0, false, D3DCMP_GREATEREQUAL, 0.5f, true},   // test off: drawn whatever the alpha
      {0, true, D3DCMP_GREATEREQUAL, 0.5f, false},   // 128 < 176
      {0, true, D3DCMP_GREATEREQUAL, 0.8f, true},    // 204 >= 176
      {0, true, D3DCMP_LESS, 0.8f, false},
      {0, true, D3DCMP_EQUAL, 176.0f / 255.0f, true},
      {0, true, D3DCMP_NEVER, 1.0f, false},
      {1, false, D3DCMP_ALWAYS, 0.5f, false},        // the pass's own states
      {1, false, D3DCMP_ALWAYS, 0.75f, true},        // 191
  };
  for (const Case& c : cases) {
    device->SetRenderState(D3DRS_ALPHATESTENABLE, c.deviceTest ? TRUE : FALSE);
    device->SetRenderState(D3DRS_ALPHAFUNC, c.func);
    device->SetRenderState(D3DRS_ALPHAREF, 176);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff000000u, 1.0f, 0);
    const D3DXVECTOR4 colour(0, 1, 0, c.alpha);
    ASSERT_EQ(effect->SetVector("g_Color", &colour), D3D_OK);
    UINT passes = 0;
    ASSERT_EQ(effect->Begin(&passes, 0), D3D_OK);
    ASSERT_EQ(effect->BeginPass(c.pass), D3D_OK);
    device.DrawQuad(0, 0, kDrawSize, kDrawSize, 0xffffffffu);
    EXPECT_EQ(effect->EndPass(), D3D_OK);
    EXPECT_EQ(effect->End(), D3D_OK);
    EXPECT_EQ(Centre(device), c.drawn ? 0x00ff00u : 0u) << "pass " << c.pass << " func " << c.func << " alpha "
                                                         << c.alpha;
  }
  // End restored the device's own alpha test: off again after the pass that set it.
  DWORD on = 1;
  device->GetRenderState(D3DRS_ALPHATESTENABLE, &on);
  EXPECT_EQ(on, static_cast<DWORD>(FALSE));
  EXPECT_EQ(device->EndScene(), D3D_OK);
  EXPECT_EQ(effect->Release(), 0u);
}

// Entries compiled with uniform arguments: each pass draws with its own bound values.
const char kArgumentEffect[] = R"FX(
float4 g_Color = {0, 1, 0, 1};
struct VS_OUT { float4 pos : POSITION; };
VS_OUT VS(float4 pos : POSITION, uniform float shrink)
{
    VS_OUT o;
    o.pos = float4((pos.x / 16.0 - 1.0) * shrink, (1.0 - pos.y / 16.0) * shrink, 0.5, 1.0);
    return o;
}
float4 PSMode(VS_OUT i, uniform bool swap, uniform int channel) : COLOR0
{
    float4 c = swap ? g_Color.grba : g_Color;
    if (channel == 1) c = float4(c.r, c.g, 1.0, 1.0);
    return c;
}
technique Main
{
    pass Plain { VertexShader = compile vs_2_0 VS(1.0); PixelShader = compile ps_2_0 PSMode(false, 0); ZEnable = false; }
    pass Swapped { VertexShader = compile vs_2_0 VS(1.0); PixelShader = compile ps_2_0 PSMode(true, 0); ZEnable = false; }
    pass Blue { VertexShader = compile vs_2_0 VS(0.25); PixelShader = compile ps_2_0 PSMode(false, 1); ZEnable = false; }
}
)FX";

TEST(D3dxEffectDraw, CompileArgumentsAreBoundPerPass) {
  tzt9::Device device(tzp::D3D9Backend::GL, kDrawSize, kDrawSize);
  ASSERT_TRUE(device.ok());
  ID3DXEffect* effect = nullptr;
  ID3DXBuffer* errors = nullptr;
  ASSERT_EQ(D3DXCreateEffect(device.get(), kArgumentEffect, sizeof(kArgumentEffect), nullptr, nullptr, 0, nullptr,
                             &effect, &errors),
            D3D_OK)
      << (errors ? static_cast<const char*>(errors->GetBufferPointer()) : "");
  device.PrepareQuads();
  ASSERT_EQ(device->BeginScene(), D3D_OK);
  struct Case {
    UINT pass;
    uint32_t centre, corner;
  } cases[] = {
      {0, 0x00ff00u, 0x00ff00u},
      {1, 0xff0000u, 0xff0000u},  // grba of green: red
      {2, 0x00ffffu, 0u},         // blue added; a quarter-size quad leaves the corner clear
  };
  for (const Case& c : cases) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff000000u, 1.0f, 0);
    UINT passes = 0;
    ASSERT_EQ(effect->Begin(&passes, 0), D3D_OK);
    ASSERT_EQ(passes, 3u);
    ASSERT_EQ(effect->BeginPass(c.pass), D3D_OK);
    device.DrawQuad(0, 0, kDrawSize, kDrawSize, 0xffffffffu);
    EXPECT_EQ(effect->EndPass(), D3D_OK);
    EXPECT_EQ(effect->End(), D3D_OK);
    const std::vector<uint32_t> pixels = device.Read();
    ASSERT_EQ(pixels.size(), kDrawSize * kDrawSize);
    EXPECT_EQ(pixels[(kDrawSize / 2) * kDrawSize + kDrawSize / 2] & 0xffffffu, c.centre) << "pass " << c.pass;
    EXPECT_EQ(pixels[kDrawSize + 1] & 0xffffffu, c.corner) << "pass " << c.pass;
  }
  EXPECT_EQ(device->EndScene(), D3D_OK);
  EXPECT_EQ(effect->Release(), 0u);
}

TEST(D3dxEffectDraw, RecordingDeviceRecordsThePassProgram) {
  tzt9::Device device(tzp::D3D9Backend::Record, kDrawSize, kDrawSize);
  ASSERT_TRUE(device.ok());
  ID3DXEffect* effect = MakeEffect(device.get());
  ASSERT_NE(effect, nullptr);
  ASSERT_EQ(effect->SetTechnique("Main"), D3D_OK);
  tzp::D3D9ClearCalls(device.get());
  UINT passes = 0;
  ASSERT_EQ(effect->Begin(&passes, 0), D3D_OK);
  ASSERT_EQ(effect->BeginPass(0), D3D_OK);
  ASSERT_EQ(effect->EndPass(), D3D_OK);
  ASSERT_EQ(effect->BeginPass(1), D3D_OK);
  ASSERT_EQ(effect->EndPass(), D3D_OK);
  ASSERT_EQ(effect->End(), D3D_OK);
  std::vector<std::vector<uint64_t>> programs;
  for (const tzp::D3D9Call& call : tzp::D3D9Calls(device.get())) {
    if (call.method == "SetEffectProgram") {
      programs.push_back(call.args);
    }
  }
  // BeginPass(0): a program with both shaders; EndPass, BeginPass(1) (no shaders), EndPass
  // and End: none.
  ASSERT_EQ(programs.size(), 5u);
  ASSERT_EQ(programs[0].size(), 4u);
  EXPECT_NE(programs[0][0], 0u);
  EXPECT_EQ(programs[0][1], 1u);
  EXPECT_EQ(programs[0][2], 1u);
  for (size_t i = 1; i < programs.size(); ++i) {
    EXPECT_EQ(programs[i], std::vector<uint64_t>{0u}) << i;
  }
  EXPECT_EQ(effect->Release(), 0u);
}

}  // namespace
