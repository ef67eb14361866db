// Effect files: the reader (parameters, samplers, techniques, passes and states) and the
// HLSL compile step.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tzp_d3dx_effect_parse.h"
#include "tzp_d3dx_hlsl.h"

using namespace tzp::dx;

namespace {

// Feeds effect text to ParseEffect and checks the FxFile it fills, then hands that file's hlsl
// text to CompileHlsl and checks the reflected inputs, uniforms and samplers. Parsing has to come
// first, because the compiler takes the text with techniques, annotations and sampler blocks
// already taken out. The text below is shared by the main parse test and the main compile test, so
// a parameter, state or pass added here shifts the counts and indexes that both rely on. Failing
// input is checked through the false return and a fragment of the error text. No device is
// created, so these tests cover reading and compiling but no drawing.
const char kEffect[] = R"FX(
// A skinned effect with three passes.
float4x4 g_WVP : WORLDVIEWPROJECTION;
float4x3 g_Bones[79];
float4 g_Color = {1.0, 0.5, 0.25, 1.0};
float2 g_UVTrans;
float k <string UIName = "strength";> = -2.5;
int g_Mode = 3;
bool g_Fog = true;
static const float kHalf = 0.5;
texture g_Texture0;
sampler2D g_Sampler0 = sampler_state
{
    Texture = <g_Texture0>;
    MinFilter = Linear; MagFilter = Point; MipFilter = None;
    AddressU = Clamp; AddressV = Wrap;
};

struct VS_IN { float4 pos : POSITION; float4 w : BLENDWEIGHT; float4 idx : BLENDINDICES; float2 uv : TEXCOORD0; };
struct VS_OUT { float4 pos : POSITION; float2 uv : TEXCOORD0; };

VS_OUT VSMain(VS_IN i)
{
    VS_OUT o;
    float3 p = mul(i.pos, g_Bones[(int)i.idx.x]) * i.w.x;
    o.pos = mul(float4(p, 1.0), g_WVP);
    o.uv = i.uv + g_UVTrans;
    return o;
}

float4 PSMain(VS_OUT i) : COLOR0
{
    return tex2D(g_Sampler0, i.uv) * g_Color * (k * kHalf);
}

technique Main <string Note = "annotated";>
{
    pass P0
    {
        VertexShader = compile vs_2_0 VSMain();
        PixelShader = compile ps_2_0 PSMain();
        AlphaBlendEnable = true;
        SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha;
        CullMode = None; ZFunc = LessEqual; AlphaRef = 0x80;
        ColorWriteEnable = Red | Green | Blue;
    }
    pass P1 { VertexShader = compile vs_2_0 VSMain(); PixelShader = NULL;
              Texture[0] = <g_Texture0>; ColorOp[0] = Modulate; ColorArg1[0] = Texture; MinFilter[0] = Linear; }
    pass { VertexShader = compile vs_2_0 VSMain(); PixelShader = compile ps_2_0 PSMain(); Sampler[0] = (g_Sampler0); }
}
technique Second { pass A { PixelShader = compile ps_2_0 PSMain(); } }
)FX";

// Linear search by exact name that yields nullptr when nothing matches. The pointer refers to an
// element of f.parameters, so it must not be used after that vector changes or the FxFile is gone.
const FxParameter* Find(const FxFile& f, const std::string& name) {
  for (const FxParameter& p : f.parameters)
    if (p.name == name) return &p;
  return nullptr;
}

// Defaults are held as raw DWORDs whatever the parameter type, so a float has to be read back by
// its bits: 0x3F800000 gives 1.0f, where a numeric cast would give 1065353216. Copying the bytes
// also avoids the undefined behaviour of reading a DWORD through a float pointer.
float AsFloat(DWORD d) {
  float f;
  std::memcpy(&f, &d, 4);
  return f;
}

}  // namespace

// Walks one parse result from parameters to sampler states, techniques, passes and finally the
// remaining shader text. Sizes are checked with ASSERT before elements are indexed, so a wrong
// count ends the test instead of reading past a vector.
TEST(D3dxEffectParse, ParametersSamplersTechniquesAndStates) {
  FxFile fx;
  std::string error;
  // sizeof counts the terminating zero of the literal, so the reader must accept a trailing NUL;
  // the malformed cases further down pass strlen and leave it out.
  ASSERT_TRUE(ParseEffect(kEffect, sizeof(kEffect), fx, error)) << error;

  // Shapes follow the HLSL declaration: float4x3 is 4 rows by 3 columns, a vector such as float4
  // is 1 row of 4 columns, and scalars and objects are 1 by 1. An element count of 0 means the
  // parameter is not an array, which keeps it distinct from an array of one.
  struct Expect {
    const char* name;
    FxValueType type;
    UINT rows, columns, elements;
  } expected[] = {
      {"g_WVP", FxValueType::Float, 4, 4, 0},      {"g_Bones", FxValueType::Float, 4, 3, 79},
      {"g_Color", FxValueType::Float, 1, 4, 0},    {"g_UVTrans", FxValueType::Float, 1, 2, 0},
      {"k", FxValueType::Float, 1, 1, 0},          {"g_Mode", FxValueType::Int, 1, 1, 0},
      {"g_Fog", FxValueType::Bool, 1, 1, 0},       {"g_Texture0", FxValueType::Texture, 1, 1, 0},
      {"g_Sampler0", FxValueType::Sampler2D, 1, 1, 0},
  };
  ASSERT_EQ(fx.parameters.size(), sizeof(expected) / sizeof(expected[0]));  // the static is not a parameter
  for (const Expect& e : expected) {
    const FxParameter* p = Find(fx, e.name);
    ASSERT_NE(p, nullptr) << e.name;
    EXPECT_EQ(p->type, e.type) << e.name;
    EXPECT_EQ(p->rows, e.rows) << e.name;
    EXPECT_EQ(p->columns, e.columns) << e.name;
    EXPECT_EQ(p->elements, e.elements) << e.name;
  }
  // Find can be dereferenced directly from here on, since the loop above has already stopped the
  // test if one of these names was absent.
  EXPECT_EQ(Find(fx, "g_WVP")->semantic, "WORLDVIEWPROJECTION");
  ASSERT_EQ(Find(fx, "g_Color")->defaults.size(), 4u);
  EXPECT_EQ(AsFloat(Find(fx, "g_Color")->defaults[2]), 0.25f);
  // The initializer comes after an annotation block and has a unary minus, so this covers both
  // skipping to the value and applying its sign.
  EXPECT_EQ(AsFloat(Find(fx, "k")->defaults.at(0)), -2.5f);
  EXPECT_EQ(Find(fx, "g_Mode")->defaults.at(0), 3u);
  EXPECT_EQ(Find(fx, "g_Fog")->defaults.at(0), 1u);

  const FxParameter* sampler = Find(fx, "g_Sampler0");
  EXPECT_EQ(sampler->texture, "g_Texture0");
  // The block has six assignments but five states: Texture goes into the sampler's texture name,
  // and the rest keep source order. Index 0 is therefore MinFilter, 2 is MipFilter and 3 is
  // AddressU.
  ASSERT_EQ(sampler->samplerStates.size(), 5u);
  EXPECT_EQ(sampler->samplerStates[0].state, static_cast<DWORD>(D3DSAMP_MINFILTER));
  EXPECT_EQ(sampler->samplerStates[0].value, static_cast<DWORD>(D3DTEXF_LINEAR));
  EXPECT_EQ(sampler->samplerStates[2].value, static_cast<DWORD>(D3DTEXF_NONE));
  EXPECT_EQ(sampler->samplerStates[3].value, static_cast<DWORD>(D3DTADDRESS_CLAMP));

  ASSERT_EQ(fx.techniques.size(), 2u);
  const FxTechnique& main = fx.techniques[0];
  EXPECT_EQ(main.name, "Main");
  ASSERT_EQ(main.passes.size(), 3u);
  const FxPass& p0 = main.passes[0];
  EXPECT_EQ(p0.vertexShader.profile, "vs_2_0");
  EXPECT_EQ(p0.vertexShader.entry, "VSMain");
  EXPECT_EQ(p0.pixelShader.entry, "PSMain");
  // Listed in the order the pass assigns them, because the loop compares by index. The two shader
  // assignments are kept apart from the states and do not count here. Red | Green | Blue must be
  // combined as flags: 1 | 2 | 4 = 7.
  struct State {
    DWORD state, value;
  } states[] = {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}, {D3DRS_CULLMODE, D3DCULL_NONE},
                {D3DRS_ZFUNC, D3DCMP_LESSEQUAL}, {D3DRS_ALPHAREF, 0x80}, {D3DRS_COLORWRITEENABLE, 7}};
  ASSERT_EQ(p0.states.size(), sizeof(states) / sizeof(states[0]));
  for (size_t i = 0; i < p0.states.size(); ++i) {
    EXPECT_EQ(p0.states[i].kind, FxState::Render) << i;
    EXPECT_EQ(p0.states[i].state, states[i].state) << i;
    EXPECT_EQ(p0.states[i].value, states[i].value) << i;
  }
  const FxPass& p1 = main.passes[1];
  // PixelShader = NULL is recorded as assigned with an empty entry, so a pass that clears the
  // shader can be told from one that never mentions it.
  EXPECT_TRUE(p1.pixelShader.assigned);
  EXPECT_TRUE(p1.pixelShader.entry.empty());
  ASSERT_EQ(p1.states.size(), 4u);
  // Each state carries a kind that tells which group it belongs to. Texture[0] keeps the
  // parameter's name rather than a value, ColorOp[0] and ColorArg1[0] are stage states, and
  // MinFilter[0] written directly in a pass is a sampler state.
  EXPECT_EQ(p1.states[0].kind, FxState::Texture);
  EXPECT_EQ(p1.states[0].object, "g_Texture0");
  EXPECT_EQ(p1.states[1].kind, FxState::Stage);
  EXPECT_EQ(p1.states[1].value, static_cast<DWORD>(D3DTOP_MODULATE));
  EXPECT_EQ(p1.states[2].value, static_cast<DWORD>(D3DTA_TEXTURE));
  EXPECT_EQ(p1.states[3].kind, FxState::Sampler);
  EXPECT_TRUE(main.passes[2].name.empty());
  // Sampler[0] = (g_Sampler0) assigns a whole sampler parameter, so it has a kind of its own,
  // apart from single sampler states such as MinFilter[0].
  EXPECT_EQ(main.passes[2].states.at(0).kind, FxState::SamplerObject);

  // The shader text keeps its lines but loses what the compiler must not see.
  EXPECT_EQ(std::count(fx.hlsl.begin(), fx.hlsl.end(), '\n'), std::count(kEffect, kEffect + sizeof(kEffect), '\n'));
  // These are plain substring searches over the whole text, so the words must be gone everywhere,
  // while the shader functions have to survive.
  EXPECT_EQ(fx.hlsl.find("technique"), std::string::npos);
  EXPECT_EQ(fx.hlsl.find("sampler_state"), std::string::npos);
  EXPECT_EQ(fx.hlsl.find("UIName"), std::string::npos);
  EXPECT_NE(fx.hlsl.find("float4 PSMain"), std::string::npos);
}

TEST(D3dxEffectParse, MalformedEffectsNameTheLine) {
  struct Case {
    const char* text;
    const char* fragment;
  } cases[] = {
      {"float4 a;\ntechnique T { pass { ZEnable = Maybe; } }", "line 2"},
      {"technique T { pass { Frobnicate = 1; } }", "unknown state"},
      {"technique T { pass { VertexShader = compile vs_2_0 VS(1); } }", "arguments"},
      {"technique T { pass { ", "missing"},
      {"float a;\nfloat a;", "twice"},
      {"sampler s = sampler_state { Texture = <nothing>; };", "unknown texture"},
      {"technique T { pass { Texture[0] = <nothing>; } }", "unknown parameter"},
      {"float a[0];", "array size"},
      {"/* open", "unterminated comment"},
      {"float4 x", "expected ';'"},
      {"mystery thing;", "unknown parameter type"},
  };
  for (const Case& c : cases) {
    // A new FxFile and error string for each case keep one failure's leftovers from satisfying the
    // next check.
    FxFile fx;
    std::string error;
    EXPECT_FALSE(ParseEffect(c.text, std::strlen(c.text), fx, error)) << c.text;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " -> " << error;
  }
}

// Annotations can follow the name of a parameter, technique or pass. They must be stored with
// their owner in source order and stay out of the shader text.
TEST(D3dxEffectParse, AnnotationsOfParametersTechniquesAndPasses) {
  const char text[] = R"FX(
float k < string UIName = "strength \"k\""; float UIMin = -1.5; int Steps = 4; bool Shown = true;
          float4 Tint = {1, 0.5, 0, 1}; > = 1.2;
string g_Name = "bloom";
technique Main < string Author = "fx"; > { pass P0 < int Order = 2; > { ZEnable = false; } }
)FX";
  FxFile fx;
  std::string error;
  ASSERT_TRUE(ParseEffect(text, sizeof(text), fx, error)) << error;
  const FxParameter* k = Find(fx, "k");
  ASSERT_NE(k, nullptr);
  // The single default must be the 1.2 after the closing bracket; the numbers inside the
  // annotations belong to the annotations alone.
  ASSERT_EQ(k->defaults.size(), 1u);
  EXPECT_FLOAT_EQ(AsFloat(k->defaults[0]), 1.2f);
  ASSERT_EQ(k->annotations.size(), 5u);
  EXPECT_EQ(k->annotations[0].name, "UIName");
  EXPECT_EQ(k->annotations[0].type, FxValueType::String);
  // The effect text escapes the inner quotes with backslashes, and the stored text holds the
  // quotes without them.
  EXPECT_EQ(k->annotations[0].text, "strength \"k\"");
  EXPECT_FLOAT_EQ(AsFloat(k->annotations[1].defaults.at(0)), -1.5f);
  EXPECT_EQ(k->annotations[2].type, FxValueType::Int);
  EXPECT_EQ(k->annotations[2].defaults.at(0), 4u);
  EXPECT_EQ(k->annotations[3].defaults.at(0), 1u);
  EXPECT_EQ(k->annotations[4].columns, 4u);
  EXPECT_EQ(k->annotations[4].defaults.size(), 4u);
  ASSERT_NE(Find(fx, "g_Name"), nullptr);
  EXPECT_EQ(Find(fx, "g_Name")->text, "bloom");
  ASSERT_EQ(fx.techniques.size(), 1u);
  ASSERT_EQ(fx.techniques[0].annotations.size(), 1u);
  EXPECT_EQ(fx.techniques[0].annotations[0].text, "fx");
  ASSERT_EQ(fx.techniques[0].passes.at(0).annotations.size(), 1u);
  EXPECT_EQ(fx.techniques[0].passes[0].annotations[0].name, "Order");
  EXPECT_EQ(fx.hlsl.find("UIName"), std::string::npos);
  EXPECT_EQ(fx.hlsl.find("Order"), std::string::npos);

  // In order: a missing semicolon before the closing bracket, an unknown type, a name used twice
  // in one block, and a block that is never closed.
  const char* bad[] = {"float k < float a = 1 >;", "float k < mystery a = 1; >;", "float k < float a = 1; float a = 2; >;",
                       "float k < float a = 1;"};
  for (const char* b : bad) EXPECT_FALSE(ParseEffect(b, std::strlen(b), fx, error)) << b;
}

// Arguments of a compile statement are bound by giving the pass a specialised copy of the entry
// function. The pass keeps the original entry's arguments as text and names the copy in its
// function field, which is the name to pass to CompileHlsl.
TEST(D3dxEffectParse, CompileArgumentsBindTheEntrysUniformParameters) {
  const char text[] = R"FX(float4 g_Color;
struct VS_OUT { float4 pos : POSITION; };
VS_OUT VS(float4 pos : POSITION, uniform int mode)
{
    VS_OUT o;
    o.pos = pos * (mode + 1);
    return o;
}
float4 PSMode(VS_OUT i, uniform bool bright, uniform float scale) : COLOR0
{
    return bright ? g_Color * scale : g_Color;
}
technique Main
{
    pass A { VertexShader = compile vs_2_0 VS(1); PixelShader = compile ps_2_0 PSMode(true, 0.5); }
    pass B { VertexShader = compile vs_2_0 VS(1); PixelShader = compile ps_2_0 PSMode(false, -(2.0)); }
}
)FX";
  FxFile fx;
  std::string error;
  ASSERT_TRUE(ParseEffect(text, sizeof(text), fx, error)) << error;
  const FxPass& a = fx.techniques.at(0).passes.at(0);
  const FxPass& b = fx.techniques.at(0).passes.at(1);
  EXPECT_EQ(a.vertexShader.arguments, std::vector<std::string>{"1"});
  // Arguments are split at commas and stored as tokens joined by single spaces, so -(2.0) reads
  // back as "- ( 2.0 )".
  EXPECT_EQ(b.pixelShader.arguments, (std::vector<std::string>{"false", "- ( 2.0 )"}));
  // One copy per entry and arguments; the same arguments share it.
  EXPECT_NE(a.vertexShader.function, "VS");
  EXPECT_EQ(a.vertexShader.function, b.vertexShader.function);
  EXPECT_NE(a.pixelShader.function, b.pixelShader.function);
  // The copies compile, without the bound parameters.
  HlslShader vs, psA, psB;
  ASSERT_TRUE(CompileHlsl(fx.hlsl, a.vertexShader.function, "vs_2_0", vs, error)) << error << fx.hlsl;
  ASSERT_TRUE(CompileHlsl(fx.hlsl, a.pixelShader.function, "ps_2_0", psA, error)) << error;
  ASSERT_TRUE(CompileHlsl(fx.hlsl, b.pixelShader.function, "ps_2_0", psB, error)) << error;
  // The bound mode, bright and scale must no longer appear as uniforms; g_Color is the only global
  // these shaders may still ask for. A shader with no uniforms passes as well.
  for (const HlslShader* s : {&vs, &psA, &psB})
    for (const HlslUniform& u : s->uniforms) EXPECT_TRUE(u.name == "g_Color") << u.name;
  // The bound mode must not turn into a vertex input either. A semantic written without an index
  // is reported with 0 appended, so POSITION becomes POSITION0.
  ASSERT_EQ(vs.inputs.size(), 1u);
  EXPECT_EQ(vs.inputs[0].semantic, "POSITION0");

  // The argument count must equal the number of uniform parameters: P(1, 2) against one uniform
  // fails, and so does P(1) where the only parameter is an ordinary input. A trailing comma counts
  // as an empty argument.
  struct Case {
    const char* text;
    const char* fragment;
  } cases[] = {
      {"technique T { pass { VertexShader = compile vs_2_0 Nowhere(1); } }", "not defined"},
      {"float4 P(uniform int m) : COLOR0 { return m; }\ntechnique T { pass { PixelShader = compile ps_2_0 P(1, 2); } }",
       "line 2: compile statement gives 2 arguments"},
      {"float4 P(float4 c : COLOR0) : COLOR0 { return c; }\ntechnique T { pass { PixelShader = compile ps_2_0 P(1); } }",
       "0 uniform parameters"},
      {"technique T { pass { PixelShader = compile ps_2_0 P(1,); } }", "empty argument"},
      {"technique T { pass { PixelShader = compile ps_2_0 P(1; } }", "missing ')'"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(ParseEffect(c.text, std::strlen(c.text), fx, error)) << c.text;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(D3dxEffectCompile, PassesCompileToGlslWithReflection) {
  FxFile fx;
  std::string error;
  ASSERT_TRUE(ParseEffect(kEffect, sizeof(kEffect), fx, error)) << error;
  HlslShader vs, ps;
  ASSERT_TRUE(CompileHlsl(fx.hlsl, "VSMain", "vs_2_0", vs, error)) << error;
  ASSERT_TRUE(CompileHlsl(fx.hlsl, "PSMain", "ps_2_0", ps, error)) << error;
  EXPECT_NE(vs.glsl.find("#version 450"), std::string::npos);
  EXPECT_TRUE(ps.pixel);
  // Only one sampler is expected, the g_Sampler0 that PSMain reads through tex2D.
  ASSERT_EQ(ps.samplers.size(), 1u);

  const HlslUniform* bones = nullptr;
  for (const HlslUniform& u : vs.uniforms)
    if (u.name == "g_Bones") bones = &u;
  ASSERT_NE(bones, nullptr) << vs.glsl;
  EXPECT_EQ(bones->elements, 79u);
  EXPECT_EQ(bones->rows, 4u);
  EXPECT_EQ(bones->columns, 3u);
  // A float4x3 takes at least 4 * 3 * 4 = 48 bytes. The block must hold 79 of them plus the
  // 64-byte g_WVP, so 79 * 48 + 64 = 3856. Both checks are lower bounds, which leaves room for
  // padding and other uniforms.
  EXPECT_GE(bones->arrayStride, 48u);
  EXPECT_GE(vs.blockSize, 79u * 48u + 64u);

  std::vector<std::string> semantics;
  for (const HlslVertexInput& in : vs.inputs) {
    semantics.push_back(in.semantic);
    // The location must be the one VertexInputLocation gives for the semantic alone, so it cannot
    // depend on the order in which a shader declares its inputs.
    EXPECT_EQ(static_cast<int>(in.location), VertexInputLocation(in.semantic));
  }
  // Sorted so that the comparison does not depend on the order in which reflection lists the
  // inputs.
  std::sort(semantics.begin(), semantics.end());
  EXPECT_EQ(semantics, (std::vector<std::string>{"BLENDINDICES0", "BLENDWEIGHT0", "POSITION0", "TEXCOORD0"}));
}

TEST(D3dxEffectCompile, ErrorsCarryTheCompilerText) {
  const std::string bad = "float4 PSMain() : COLOR0 { return undefinedThing; }";
  HlslShader out;
  std::string error;
  EXPECT_FALSE(CompileHlsl(bad, "PSMain", "ps_2_0", out, error));
  EXPECT_NE(error.find("undefinedThing"), std::string::npos) << error;
  EXPECT_FALSE(CompileHlsl(bad, "Missing", "ps_2_0", out, error));
  EXPECT_FALSE(error.empty());
  // The source still contains the undefined name, yet the message has to speak of the profile, so
  // an unsupported profile is reported in its own right.
  EXPECT_FALSE(CompileHlsl(bad, "PSMain", "gs_4_0", out, error));
  EXPECT_NE(error.find("profile"), std::string::npos);
}
