// ID3DXEffect on a recording device: parameters, techniques, passes, state saving and the
// packed uniform blocks of the compiled shaders.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "d3dx9effect.h"
#include "test_d3d9_fixture.h"
#include "tzp_d3dx_effect.h"

namespace {

// Tests rely on details here: one technique with three passes in this order, 79 bones of four rows
// by three columns, and a pass P1 without a pixel shader. The vertex is the left operand of mul,
// so translations belong in the last matrix row.
const char kMain[] = R"FX(
float4x4 g_WVP;
float4x3 g_Bones[79];
float4 g_Color = {1, 1, 1, 1};
float2 g_UVTrans;
float k = 0.5;
texture g_Texture0;
sampler2D g_Sampler0 = sampler_state { Texture = <g_Texture0>; MinFilter = Point; AddressU = Clamp; };

struct VS_IN { float4 pos : POSITION; float4 w : BLENDWEIGHT; float4 idx : BLENDINDICES; float2 uv : TEXCOORD0; };
struct VS_OUT { float4 pos : POSITION; float2 uv : TEXCOORD0; };
VS_OUT VS(VS_IN i)
{
    VS_OUT o;
    float3 p = mul(i.pos, g_Bones[(int)i.idx.x]) * i.w.x;
    o.pos = mul(float4(p, 1.0), g_WVP);
    o.uv = i.uv + g_UVTrans;
    return o;
}
float4 PS(VS_OUT i) : COLOR0 { return tex2D(g_Sampler0, i.uv) * g_Color * k; }

technique Main
{
    pass P0 { VertexShader = compile vs_2_0 VS(); PixelShader = compile ps_2_0 PS();
              AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha; }
    pass P1 { VertexShader = compile vs_2_0 VS(); PixelShader = NULL; Texture[0] = <g_Texture0>;
              ColorOp[0] = SelectArg1; ColorArg1[0] = Texture; }
    pass P2 { VertexShader = compile vs_2_0 VS(); PixelShader = compile ps_2_0 PS(); ZEnable = false; }
}
)FX";

class D3dxEffect : public ::testing::Test {
protected:
  // The effect is made here and not in a constructor because a failed ASSERT returns from the
  // function, which a constructor does not allow.
  void SetUp() override {
    ASSERT_TRUE(device.ok());
    ID3DXBuffer* errors = nullptr;
    // The size includes the terminating zero of the literal. With no errors to report, the error
    // buffer pointer must stay null.
    ASSERT_EQ(D3DXCreateEffect(device.get(), kMain, sizeof(kMain), nullptr, nullptr, D3DXSHADER_OPTIMIZATION_LEVEL3,
                               nullptr, &effect, &errors),
              D3D_OK);
    EXPECT_EQ(errors, nullptr);
  }
  // This runs even when SetUp failed, hence the null check. It also runs before the members are
  // destroyed, so the effect is released while its device still exists. A count of 0 shows that
  // the test kept no reference.
  void TearDown() override {
    if (effect) {
      EXPECT_EQ(effect->Release(), 0u);
    }
  }
  // Reads what the device holds now, so tests see the effect's states through the device and not
  // through the effect.
  DWORD State(D3DRENDERSTATETYPE s) {
    DWORD v = 0;
    device->GetRenderState(s, &v);
    return v;
  }

  tzt9::Device device{tzp::D3D9Backend::Record, 32, 32};
  ID3DXEffect* effect = nullptr;
};

// Copies the bytes because the block is raw memory without a float type. An offset past the end
// gives 0, which none of the callers expects, so a wrong offset fails the comparison and does not
// read out of bounds.
float FloatAt(const std::vector<uint8_t>& bytes, size_t at) {
  float f = 0;
  if (at + 4 <= bytes.size()) std::memcpy(&f, &bytes[at], 4);
  return f;
}

}  // namespace

TEST_F(D3dxEffect, TechniquesPassesAndDescriptions) {
  D3DXHANDLE main = effect->GetTechniqueByName("Main");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(effect->GetTechniqueByName("Nope"), nullptr);
  // A name can stand in for a handle. An unknown one is refused.
  EXPECT_EQ(effect->SetTechnique("Nope"), D3DERR_INVALIDCALL);
  ASSERT_EQ(effect->SetTechnique("Main"), D3D_OK);
  EXPECT_EQ(effect->GetCurrentTechnique(), main);
  D3DXTECHNIQUE_DESC tech{};
  ASSERT_EQ(effect->GetTechniqueDesc(main, &tech), D3D_OK);
  EXPECT_STREQ(tech.Name, "Main");
  ASSERT_EQ(tech.Passes, 3u);
  const bool pixel[3] = {true, false, true};
  for (UINT i = 0; i < 3; ++i) {
    D3DXPASS_DESC pass{};
    ASSERT_EQ(effect->GetPassDesc(effect->GetPass(main, i), &pass), D3D_OK);
    EXPECT_NE(pass.pVertexShaderFunction, nullptr);
    EXPECT_EQ(pass.pPixelShaderFunction != nullptr, pixel[i]) << i;
  }
  D3DXPARAMETER_DESC desc{};
  ASSERT_EQ(effect->GetParameterDesc(effect->GetParameterByName(nullptr, "g_Bones"), &desc), D3D_OK);
  EXPECT_EQ(desc.Class, D3DXPC_MATRIX_ROWS);
  EXPECT_EQ(desc.Type, D3DXPT_FLOAT);
  EXPECT_EQ(desc.Elements, 79u);
  // The size is that of the values as the program passes them: 12 floats of 4 bytes for each of 79
  // matrices, 3792 bytes, without the padding that shader registers may add.
  EXPECT_EQ(desc.Bytes, 79u * 12u * 4u);
  EXPECT_EQ(effect->GetParameterByName(nullptr, "missing"), nullptr);
}

TEST(D3dxEffectAnnotations, CountedInTheDescriptionsAndReadByHandle) {
  const char text[] = R"FX(
float k < string UIName = "Strength"; float UIMax = 4.5; int Steps = 3; > = 1.2;
string g_Label = "bloom";
float4 PS() : COLOR0 { return k; }
technique Main < string Author = "tz"; bool Shown = true; >
{
    pass P0 < string Purpose = "first"; > { PixelShader = compile ps_2_0 PS(); }
}
)FX";
  tzt9::Device device{tzp::D3D9Backend::Record, 32, 32};
  ASSERT_TRUE(device.ok());
  ID3DXEffect* effect = nullptr;
  ASSERT_EQ(D3DXCreateEffect(device.get(), text, sizeof(text), nullptr, nullptr, 0, nullptr, &effect, nullptr), D3D_OK);
  D3DXHANDLE k = effect->GetParameterByName(nullptr, "k");
  D3DXPARAMETER_DESC desc{};
  ASSERT_EQ(effect->GetParameterDesc(k, &desc), D3D_OK);
  EXPECT_EQ(desc.Annotations, 3u);
  // By index and by name, from the handle or from the name.
  D3DXHANDLE ui = effect->GetAnnotation(k, 0);
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(effect->GetAnnotationByName("k", "UIName"), ui);
  EXPECT_EQ(effect->GetAnnotation(k, 3), nullptr);
  EXPECT_EQ(effect->GetAnnotationByName(k, "Missing"), nullptr);
  EXPECT_EQ(effect->GetAnnotation(nullptr, 0), nullptr);
  const char* value = nullptr;
  ASSERT_EQ(effect->GetString(ui, &value), D3D_OK);
  EXPECT_STREQ(value, "Strength");
  ASSERT_EQ(effect->GetParameterDesc(ui, &desc), D3D_OK);
  EXPECT_STREQ(desc.Name, "UIName");
  EXPECT_EQ(desc.Type, D3DXPT_STRING);
  EXPECT_EQ(desc.Class, D3DXPC_OBJECT);
  EXPECT_EQ(desc.Annotations, 0u);
  float max = 0;
  ASSERT_EQ(effect->GetFloat(effect->GetAnnotationByName(k, "UIMax"), &max), D3D_OK);
  EXPECT_FLOAT_EQ(max, 4.5f);
  INT steps = 0;
  ASSERT_EQ(effect->GetInt(effect->GetAnnotation(k, 2), &steps), D3D_OK);
  EXPECT_EQ(steps, 3);
  // A number is not a string; a string parameter reads like an annotation.
  EXPECT_EQ(effect->GetString(k, &value), D3DERR_INVALIDCALL);
  // The pointer still held "Strength" from the earlier read, so null shows that a failed GetString
  // clears it.
  EXPECT_EQ(value, nullptr);
  ASSERT_EQ(effect->GetString("g_Label", &value), D3D_OK);
  EXPECT_STREQ(value, "bloom");

  D3DXHANDLE main = effect->GetTechniqueByName("Main");
  D3DXTECHNIQUE_DESC tech{};
  ASSERT_EQ(effect->GetTechniqueDesc(main, &tech), D3D_OK);
  EXPECT_EQ(tech.Annotations, 2u);
  ASSERT_EQ(effect->GetString(effect->GetAnnotationByName(main, "Author"), &value), D3D_OK);
  EXPECT_STREQ(value, "tz");
  BOOL shown = FALSE;
  // The technique is given by name here and by handle above. Index 1 is Shown, the second
  // annotation of Main.
  ASSERT_EQ(effect->GetBool(effect->GetAnnotation("Main", 1), &shown), D3D_OK);
  EXPECT_TRUE(shown);
  D3DXPASS_DESC pass{};
  D3DXHANDLE p0 = effect->GetPass(main, 0);
  ASSERT_EQ(effect->GetPassDesc(p0, &pass), D3D_OK);
  EXPECT_EQ(pass.Annotations, 1u);
  ASSERT_EQ(effect->GetString(effect->GetAnnotation(p0, 0), &value), D3D_OK);
  EXPECT_STREQ(value, "first");
  // Annotations are not global parameters.
  D3DXEFFECT_DESC fx{};
  ASSERT_EQ(effect->GetDesc(&fx), D3D_OK);
  // Only k and g_Label count. The annotations of the parameter, the technique and the pass are
  // reached through their owners alone.
  EXPECT_EQ(fx.Parameters, 2u);
  EXPECT_EQ(effect->GetParameterByName(nullptr, "UIName"), nullptr);
  EXPECT_EQ(effect->Release(), 0u);
}

TEST_F(D3dxEffect, ParametersPackIntoTheShaderBlocks) {
  // Each bone gets its own index as translation, so reading the wrong array element or using a
  // wrong stride gives a different number.
  std::vector<D3DXMATRIX> bones(79);
  for (int i = 0; i < 79; ++i) {
    D3DXMatrixIdentity(&bones[i]);
    bones[i]._41 = static_cast<float>(i);  // translation x, in row 3
  }
  ASSERT_EQ(effect->SetMatrixArray("g_Bones", bones.data(), 79), D3D_OK);
  D3DXMATRIX wvp;
  D3DXMatrixIdentity(&wvp);
  // An off-diagonal value in row 0, column 1 makes a transposed matrix visible, which an identity
  // alone would not.
  wvp._12 = 7.0f;
  ASSERT_EQ(effect->SetMatrix("g_WVP", &wvp), D3D_OK);
  const float uv[2] = {0.25f, 0.75f};
  ASSERT_EQ(effect->SetFloatArray("g_UVTrans", uv, 2), D3D_OK);
  ASSERT_EQ(effect->SetFloat("k", 2.0f), D3D_OK);
  const D3DXVECTOR4 colour(0.5f, 0.25f, 1.0f, 1.0f);
  ASSERT_EQ(effect->SetVector("g_Color", &colour), D3D_OK);
  EXPECT_EQ(effect->SetFloat("g_Texture0", 1.0f), D3DERR_INVALIDCALL);

  D3DXMATRIX back;
  ASSERT_EQ(effect->GetMatrix("g_WVP", &back), D3D_OK);
  EXPECT_EQ(back._12, 7.0f);
  float got = 0;
  ASSERT_EQ(effect->GetFloat("k", &got), D3D_OK);
  EXPECT_EQ(got, 2.0f);

  UINT passes = 0;
  // No technique was set, so Begin uses the effect's only one and reports its three passes. The
  // shader queries below need an open pass, hence BeginPass next.
  ASSERT_EQ(effect->Begin(&passes, 0), D3D_OK);
  ASSERT_EQ(passes, 3u);
  ASSERT_EQ(effect->BeginPass(0), D3D_OK);
  // The flag selects the stage: false for the vertex shader, true for the pixel shader.
  const tzp::dx::HlslShader* vs = tzp::dx::EffectPassShader(effect, false);
  ASSERT_NE(vs, nullptr);
  std::vector<uint8_t> block;
  ASSERT_TRUE(tzp::dx::EffectPassUniforms(effect, false, block));
  // These point into the shader's own uniform list, so they are valid only as long as that list
  // is.
  const tzp::dx::HlslUniform* bonesU = nullptr;
  const tzp::dx::HlslUniform* wvpU = nullptr;
  for (const tzp::dx::HlslUniform& u : vs->uniforms) {
    if (u.name == "g_Bones") bonesU = &u;
    if (u.name == "g_WVP") wvpU = &u;
  }
  ASSERT_NE(bonesU, nullptr);
  ASSERT_NE(wvpU, nullptr);
  // Bone 78's row 3, column 0 holds its translation.
  const size_t bone78 = bonesU->offset + 78 * bonesU->arrayStride;
  // With a register per row, row 3 begins three matrix strides in. With a register per column,
  // column 0 comes first and its fourth float is 12 bytes in. Either way the value must be bone
  // 78's translation, 78.0.
  const size_t row3col0 = bonesU->rowRegisters ? 3 * bonesU->matrixStride : 3 * 4;
  EXPECT_EQ(FloatAt(block, bone78 + row3col0), 78.0f);
  // The same choice for row 0, column 1: the second float of the first row register, or the start
  // of the second column register.
  const size_t row0col1 = wvpU->rowRegisters ? 4 : wvpU->matrixStride;
  EXPECT_EQ(FloatAt(block, wvpU->offset + row0col1), 7.0f);

  // A change inside a pass reaches the block at CommitChanges.
  ASSERT_EQ(effect->SetFloat("k", 3.0f), D3D_OK);
  ASSERT_EQ(effect->CommitChanges(), D3D_OK);
  const tzp::dx::HlslShader* ps = tzp::dx::EffectPassShader(effect, true);
  ASSERT_NE(ps, nullptr);
  ASSERT_TRUE(tzp::dx::EffectPassUniforms(effect, true, block));
  // Without this flag the test would pass when the shader has no uniform called k, because the
  // comparison inside the loop would never run.
  bool sawK = false;
  for (const tzp::dx::HlslUniform& u : ps->uniforms) {
    if (u.name == "k") {
      EXPECT_EQ(FloatAt(block, u.offset), 3.0f);
      sawK = true;
    }
  }
  EXPECT_TRUE(sawK);
  ASSERT_EQ(effect->EndPass(), D3D_OK);
  // Outside a pass there is no current shader, so the query gives null although the effect is
  // still between Begin and End.
  EXPECT_EQ(tzp::dx::EffectPassShader(effect, false), nullptr);
  ASSERT_EQ(effect->End(), D3D_OK);
}

TEST_F(D3dxEffect, PassesApplyStatesAndEndRestoresThem) {
  IDirect3DTexture9* tex = nullptr;
  ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex, nullptr), D3D_OK);
  ASSERT_EQ(effect->SetTexture("g_Texture0", tex), D3D_OK);
  // Set explicitly so that pass P2, which turns depth testing off, makes a change that End has to
  // undo.
  device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
  const DWORD blendBefore = State(D3DRS_ALPHABLENDENABLE);

  UINT passes = 0;
  ASSERT_EQ(effect->Begin(&passes, 0), D3D_OK);
  // Valid indices are 0 to 2. The refused call must leave no pass open, or the BeginPass(0) that
  // follows would fail too.
  EXPECT_EQ(effect->BeginPass(3), D3DERR_INVALIDCALL);
  ASSERT_EQ(effect->BeginPass(0), D3D_OK);
  EXPECT_EQ(State(D3DRS_ALPHABLENDENABLE), 1u);
  EXPECT_EQ(State(D3DRS_SRCBLEND), static_cast<DWORD>(D3DBLEND_SRCALPHA));
  IDirect3DBaseTexture9* bound = nullptr;
  device->GetTexture(0, &bound);
  EXPECT_EQ(bound, tex);  // through the pixel shader's sampler
  // GetTexture added a reference. If it were kept, the texture would outlive the Release at the
  // end.
  if (bound) bound->Release();
  DWORD filter = 0;
  device->GetSamplerState(0, D3DSAMP_MINFILTER, &filter);
  EXPECT_EQ(filter, static_cast<DWORD>(D3DTEXF_POINT));
  EXPECT_EQ(effect->BeginPass(1), D3DERR_INVALIDCALL);  // one pass at a time
  ASSERT_EQ(effect->EndPass(), D3D_OK);

  // The pass without a pixel shader draws through the texture stages it sets.
  ASSERT_EQ(effect->BeginPass(1), D3D_OK);
  DWORD op = 0;
  device->GetTextureStageState(0, D3DTSS_COLOROP, &op);
  EXPECT_EQ(op, static_cast<DWORD>(D3DTOP_SELECTARG1));
  EXPECT_EQ(tzp::dx::EffectPassShader(effect, true), nullptr);
  ASSERT_EQ(effect->EndPass(), D3D_OK);
  ASSERT_EQ(effect->BeginPass(2), D3D_OK);
  EXPECT_EQ(State(D3DRS_ZENABLE), 0u);
  ASSERT_EQ(effect->EndPass(), D3D_OK);
  ASSERT_EQ(effect->End(), D3D_OK);

  // Restoring happens at End: the blend state changed by P0 and the depth state changed by P2 must
  // both return to what they were before Begin.
  EXPECT_EQ(State(D3DRS_ALPHABLENDENABLE), blendBefore);
  EXPECT_EQ(State(D3DRS_ZENABLE), static_cast<DWORD>(D3DZB_TRUE));
  device->GetTextureStageState(0, D3DTSS_COLOROP, &op);
  EXPECT_EQ(op, static_cast<DWORD>(D3DTOP_MODULATE));
  // The variable still holds the old texture pointer, so null means that the getter wrote it.
  // Nothing was bound before Begin, and so nothing may be bound after End.
  device->GetTexture(0, &bound);
  EXPECT_EQ(bound, nullptr);
  device->SetTexture(0, nullptr);
  // The parameter is cleared while the texture still exists, so the effect no longer refers to it
  // when the test gives up its reference.
  ASSERT_EQ(effect->SetTexture("g_Texture0", nullptr), D3D_OK);
  tex->Release();
}

TEST_F(D3dxEffect, ParametersSurviveALostDevice) {
  ASSERT_EQ(effect->SetFloat("k", 4.5f), D3D_OK);
  const float uv[2] = {1.0f, 2.0f};
  ASSERT_EQ(effect->SetFloatArray("g_UVTrans", uv, 2), D3D_OK);
  // The order matters: the effect is told of the loss before Reset, since device objects still
  // held can block it, and is told again afterwards, before it is used to draw.
  ASSERT_EQ(effect->OnLostDevice(), D3D_OK);
  ASSERT_EQ(device->Reset(&device.params()), D3D_OK);
  ASSERT_EQ(effect->OnResetDevice(), D3D_OK);
  float k = 0, back[2] = {};
  ASSERT_EQ(effect->GetFloat("k", &k), D3D_OK);
  EXPECT_EQ(k, 4.5f);
  ASSERT_EQ(effect->GetFloatArray("g_UVTrans", back, 2), D3D_OK);
  EXPECT_EQ(back[1], 2.0f);
  UINT passes = 0;
  EXPECT_EQ(effect->Begin(&passes, 0), D3D_OK);
  EXPECT_EQ(effect->End(), D3D_OK);
}

TEST(D3dxEffectErrors, CompileErrorsAndBadInputAreReported) {
  tzt9::Device device{tzp::D3D9Backend::Record, 16, 16};
  ASSERT_TRUE(device.ok());
  const char bad[] =
      "float4 PS() : COLOR0 { return notDeclared; }\n"
      "technique Main { pass { PixelShader = compile ps_2_0 PS(); } }\n";
  // A made-up pointer that is never followed. It must be null afterwards, which shows that the
  // failing call wrote the output.
  ID3DXEffect* effect = reinterpret_cast<ID3DXEffect*>(1);
  ID3DXBuffer* errors = nullptr;
  EXPECT_NE(D3DXCreateEffect(device.get(), bad, sizeof(bad), nullptr, nullptr, 0, nullptr, &effect, &errors), D3D_OK);
  EXPECT_EQ(effect, nullptr);
  ASSERT_NE(errors, nullptr);
  const std::string text(static_cast<const char*>(errors->GetBufferPointer()));
  EXPECT_NE(text.find("notDeclared"), std::string::npos) << text;
  errors->Release();

  // Here the shader compiler is not involved: the value of a pass state is unknown. The message
  // must still name the offending word.
  const char syntax[] = "technique Main { pass { ZEnable = Sometimes; } }";
  EXPECT_NE(D3DXCreateEffect(device.get(), syntax, sizeof(syntax), nullptr, nullptr, 0, nullptr, &effect, &errors),
            D3D_OK);
  ASSERT_NE(errors, nullptr);
  EXPECT_NE(std::string(static_cast<const char*>(errors->GetBufferPointer())).find("Sometimes"), std::string::npos);
  errors->Release();

  // An effect without "Main" is made, but the technique is missing.
  const char other[] = "float4 PS() : COLOR0 { return 1; }\ntechnique Other { pass { PixelShader = compile ps_2_0 PS(); } }";
  ASSERT_EQ(D3DXCreateEffect(device.get(), other, sizeof(other), nullptr, nullptr, 0, nullptr, &effect, nullptr),
            D3D_OK);
  EXPECT_EQ(effect->SetTechnique("Main"), D3DERR_INVALIDCALL);
  EXPECT_EQ(effect->Release(), 0u);
  // The same source compiled a few lines above, so only the null device can be the reason for the
  // refusal.
  EXPECT_EQ(D3DXCreateEffect(nullptr, other, sizeof(other), nullptr, nullptr, 0, nullptr, &effect, nullptr),
            D3DERR_INVALIDCALL);
}
