// Shader effects (the vertex description, the two load stages through the resource
// manager, "Main" required, the failures and their boxes, the device-loss fan-out) and
// materials (XML and binary forms, Active's parameters and trace, Clone, ==, textures).
// The game's own effect files in data/fx are loaded as the client loads them.
#include "test_graphics_fixture.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>

#include "RXGraphics_Fx.h"
#include "RXGraphics_Material.h"
#include "RXGraphics_Texture.h"
#include "RXKernel_AsynFile.h"
#include "RXKernel_Memory.h"
#include "TestSupport.h"
#include "test_graphics_data_folder.h"
#include "tzp_text.h"

namespace {

using tzgt::Engine;

using tzgt::DataFolder;

// Runs effects and materials on a recording device and checks their state, the recorded calls and
// the message boxes. Each test writes its source files into a scratch folder and requests them by
// path from the resource manager. It then pumps the loader until the object reports its result,
// because loading finishes only as the loader is processed. Material tests also parse text
// directly or pass binary blocks through a hand-filled file object. References taken from the
// manager are given back before the fixture goes, since the engine tears the manager down with it.
class GraphicsFx : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(engine.ok()); }

  std::wstring Write(const std::string& name, const std::string& text) {
    EXPECT_TRUE(tzt::WriteFile(dir / name, text));
    return tzp::Utf8ToWide(dir / name);
  }
  // name without extension for both files; an empty text leaves that file out.
  std::wstring Effect(const std::string& name, const std::string& define, const std::string& hlsl) {
    if (!define.empty()) Write(name + ".define", define);
    if (!hlsl.empty()) Write(name + ".hlsl", hlsl);
    // The path comes back without an extension because the effect is requested by its base name
    // and the load looks for the .define and .hlsl files beside it.
    return tzp::Utf8ToWide(dir / name);
  }
  // Counts the boxes that contain the text, each box once. The engine keeps its boxes for the
  // whole test, so callers that expect a new one compare with a count taken beforehand.
  size_t BoxesWith(const std::wstring& text) {
    size_t n = 0;
    for (const auto& box : engine.Boxes()) n += box.find(text) != std::wstring::npos ? 1 : 0;
    return n;
  }
  bool Settled(CRXGraphics_Fx* fx) {
    return engine.Pump([&] { return fx->m_pAsynFile == nullptr; });
  }

  Engine engine{tzp::D3D9Backend::Record, 64, 48};
  // Bound from engine.m_pMgr, so engine has to stay declared above it: members are initialised in
  // declaration order.
  CRXGraphics_Mgr& mgr = *engine.m_pMgr;
  tzt::ScratchDir dir;
};

// P0 has both shaders and P1 only a vertex shader, so a loaded effect reports two passes, the
// second with a null pixel shader entry. g_Color is the parameter the device-loss test sets and
// reads back.
const char kPlainEffect[] = R"FX(
float4x4 g_WVP;
float4 g_Color = {1, 1, 1, 1};
float4 VS(float4 pos : POSITION) : POSITION { return mul(pos, g_WVP); }
float4 PS() : COLOR0 { return g_Color; }
technique Main { pass P0 { VertexShader = compile vs_2_0 VS(); PixelShader = compile ps_2_0 PS(); }
                 pass P1 { VertexShader = compile vs_2_0 VS(); } }
)FX";

// ---- the vertex description ----

TEST_F(GraphicsFx, SingleDescriptionsGiveOffsetsAndFlexibleFormats) {
  // Offsets are running byte sums: a position and a normal take 12 bytes each, which puts the
  // texture coordinate at 24. In the last case 12 for the position plus 16 for the weights gives
  // 28, and 4 for the indices gives 32 for the colour. The attribute numbers are 0 for the
  // position, 1 and 2 for weights and indices, 4 for the colour and 5 plus the index for texture
  // coordinates; the normal adds none. The second case shows that letter case does not matter.
  struct Case {
    const char* text;
    DWORD fvf;
    std::vector<WORD> offsets;
    std::set<int> attributes;
  } cases[] = {
      {R"(<d mode="single"><e a="pos"/><e a="normal"/><e a="uv" index="0"/></d>)",
       D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, {0, 12, 24}, {0, 5}},
      {R"(<d MODE="Single"><e a="POS"/><e a="uv" index="0"/><e a="uv" index="1"/></d>)",
       D3DFVF_XYZ | D3DFVF_TEX2, {0, 12, 20}, {0, 5, 6}},
      {R"(<d mode="single"><e a="pos"/><e a="blendweight"/><e a="blendindex"/><e a="color"/></d>)",
       D3DFVF_XYZB5 | D3DFVF_LASTBETA_UBYTE4 | D3DFVF_DIFFUSE, {0, 12, 28, 32}, {0, 1, 2, 4}},
  };
  for (const Case& c : cases) {
    CRXGraphics_Fx fx;
    EXPECT_EQ(fx.ParseDefine(c.text), 1) << c.text;
    EXPECT_EQ(fx.m_FVF, c.fvf) << c.text;
    EXPECT_EQ(fx.m_Attributes, c.attributes) << c.text;
    // One element more than the attributes listed: the end marker that a Direct3D vertex
    // declaration needs.
    ASSERT_EQ(fx.m_Elements.Size(), c.offsets.size() + 1) << c.text;
    for (size_t i = 0; i < c.offsets.size(); ++i) EXPECT_EQ(fx.m_Elements.Data()[i].Offset, c.offsets[i]) << c.text;
    const D3DVERTEXELEMENT9& end = fx.m_Elements.Data()[c.offsets.size()];
    EXPECT_EQ(end.Stream, 0xFF);
    EXPECT_EQ(end.Type, D3DDECLTYPE_UNUSED);
  }
  EXPECT_TRUE(engine.Boxes().empty());
}

TEST_F(GraphicsFx, MultiDescriptionGivesStreamsAndNoFlexibleFormat) {
  CRXGraphics_Fx fx;
  // In this mode each element names its own stream, offset and usage, and the tag names a and b
  // play no part. Both offsets are 0 because each stream counts from its own start. Texture
  // coordinate index 1 gives attribute 5 + 1 = 6.
  EXPECT_EQ(fx.ParseDefine(R"(<v mode="multi"><a s="0" o="0" u="pos"/><b s="1" o="0" u="uv" index="1"/></v>)"), 1);
  EXPECT_EQ(fx.m_FVF, 0u);
  EXPECT_EQ(fx.m_Attributes, (std::set<int>{0, 6}));
  ASSERT_EQ(fx.m_Elements.Size(), 3u);
  const D3DVERTEXELEMENT9* e = fx.m_Elements.Data();
  EXPECT_EQ(e[0].Stream, 0);
  EXPECT_EQ(e[0].Type, D3DDECLTYPE_FLOAT3);
  EXPECT_EQ(e[0].Usage, D3DDECLUSAGE_POSITION);
  EXPECT_EQ(e[1].Stream, 1);
  EXPECT_EQ(e[1].Offset, 0);
  EXPECT_EQ(e[1].Usage, D3DDECLUSAGE_TEXCOORD);
  EXPECT_EQ(e[1].UsageIndex, 1);
  EXPECT_EQ(e[2].Stream, 0xFF);
}

TEST_F(GraphicsFx, DescriptionErrorsShowTheirBoxesAndStillEndTheList) {
  // Parsing stops at the first bad element but keeps the good ones before it. With pos, tangent,
  // normal the list holds pos and the end marker, so 2; the normal is never added. When the root
  // itself is refused, only the marker remains, so 1.
  struct Case {
    const char* text;
    const wchar_t* box;
    uint32_t elements;  // with the end marker
  } cases[] = {
      {R"(<d kind="single"><e a="pos"/></d>)", L"异步加载 1", 1},
      {R"(<d/>)", L"异步加载 1", 1},
      {R"(not xml)", L"异步加载 1", 1},
      {R"(<d mode="double"><e a="pos"/></d>)", L"异步加载 2", 1},
      {R"(<d mode="single"><e a="pos"/><e a="tangent"/><e a="normal"/></d>)", L"异步加载 5", 2},
      {R"(<d mode="multi"><e s="0" o="0"/></d>)", L"异步加载 5", 1},
      {R"(<d mode="single"><e a="pos"/><e a="uv" set="0"/></d>)", L"异步加载 6", 2},
      {R"(<d mode="single"><e a="uv"/></d>)", L"异步加载 6", 1},
      {R"(<d mode="single"><e a="uv" index="9"/></d>)", L"异步加载 6", 1},
      {nullptr, L"异步加载 1", 1},  // nested 100,000 deep, plain
      {nullptr, L"异步加载 1", 1},  // hidden after an unknown node that ends at its first '>'
      {nullptr, L"异步加载 1", 1},  // 100,000 attributes
  };
  // These three texts are built at run time because of their size. The table stores only their
  // character pointers, so the strings must outlive the loop over the cases and must not change
  // after c_str is taken.
  std::string deep = "<d mode=\"single\">", hidden = "<d mode=\"single\"><!x \"", wide = "<d mode=\"single\"";
  for (int i = 0; i < 100000; ++i) deep += "<e>";
  for (int i = 0; i < 100000; ++i) hidden += "<e>";
  for (int i = 0; i < 100000; ++i) wide += " a" + std::to_string(i) + "=\"1\"";
  hidden += "\"></d>";
  wide += "/>";
  const char* const hostile[] = {deep.c_str(), hidden.c_str(), wide.c_str()};
  // Fills the last three rows, which were left null: with 12 cases these are indices 9, 10 and 11.
  // Rows added to the table must go before them.
  for (size_t i = 0; i < 3; ++i) cases[sizeof cases / sizeof cases[0] - 3 + i].text = hostile[i];
  for (const Case& c : cases) {
    // Several cases share one box text, so each is measured against the count just before it and
    // must add exactly one.
    const size_t before = BoxesWith(c.box);
    CRXGraphics_Fx fx;
    EXPECT_EQ(fx.ParseDefine(c.text), 0) << c.text;
    EXPECT_EQ(BoxesWith(c.box), before + 1) << c.text;
    ASSERT_EQ(fx.m_Elements.Size(), c.elements) << c.text;
    // The marker must close the list after an error too, so that code walking the elements still
    // finds its end.
    EXPECT_EQ(fx.m_Elements.Data()[c.elements - 1].Stream, 0xFF) << c.text;
  }
}

// ---- loading ----

TEST_F(GraphicsFx, LoadsInTwoStagesThroughTheManager) {
  const std::wstring name = Effect("Plain", R"(<d mode="single"><e a="pos"/><e a="uv" index="0"/></d>)", kPlainEffect);
  int threadCalls = 0, processCalls = 0;
  CRXGraphics_Fx* fx = mgr.NewFx(
      name, 1,
      [&](CRXGraphics_Fx* f) {
        // The first callback runs before the effect object exists, so it can use only the file
        // data and the description; the second runs once the effect has been created.
        EXPECT_EQ(f->m_pEffect, nullptr);
        ++threadCalls;
      },
      [&](CRXGraphics_Fx* f) {
        EXPECT_NE(f->m_pEffect, nullptr);
        ++processCalls;
      });
  ASSERT_NE(fx, nullptr);
  // The manager stores the object under the normalised form of the requested name, so lookups
  // below go through Key.
  EXPECT_EQ(fx->m_Name, CRXGraphics_Mgr::Key(name));
  EXPECT_EQ(mgr.m_FxNames.count(CRXGraphics_Mgr::Key(name)), 1u);
  ASSERT_TRUE(engine.Pump([&] { return fx->m_Loaded == 1; }));
  EXPECT_EQ(threadCalls, 1);  // stage 1 only
  EXPECT_EQ(processCalls, 1);
  EXPECT_EQ(fx->m_pAsynFile, nullptr);
  EXPECT_EQ(fx->m_FVF, static_cast<DWORD>(D3DFVF_XYZ | D3DFVF_TEX1));
  // A single-stream description is expressed as a flexible vertex format, so no declaration object
  // is made; Begin then sets that format.
  EXPECT_EQ(fx->m_pDecl, nullptr);
  ASSERT_EQ(fx->m_PassShaders.Size(), 2u);
  EXPECT_NE(fx->m_PassShaders.Data()[0], nullptr);
  EXPECT_EQ(fx->m_PassShaders.Data()[1], nullptr);

  // Begin sets the vertex format, then begins the effect.
  engine.ClearCalls();
  // Begin returns the number of passes, here P0 and P1, and every Begin is paired with an End.
  EXPECT_EQ(fx->Begin(), 2u);
  fx->End();
  const std::vector<std::string> calls = engine.Calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_NE(calls[0].find("SetFVF"), std::string::npos) << calls[0];

  // The second request shares the object; its callbacks never run.
  CRXGraphics_Fx* again = mgr.NewFx(name, 1, [&](CRXGraphics_Fx*) { ++threadCalls; },
                                    [&](CRXGraphics_Fx*) { ++processCalls; });
  // Both requests return one object, which now carries two references, so two deletes are needed
  // before it goes.
  EXPECT_EQ(again, fx);
  engine.m_pLoader->Process();
  EXPECT_EQ(processCalls, 1);
  // QueryFx compares the name as given and does not normalise it. The raw path is therefore found
  // only if it already equals its key.
  EXPECT_EQ(mgr.QueryFx(name), name == CRXGraphics_Mgr::Key(name) ? fx : nullptr);
  // Drops one reference and nulls the caller's pointer, while the object stays findable through
  // the first reference. The delete of fx below takes the last one and removes it.
  mgr.DeleteFx(&again);
  EXPECT_EQ(again, nullptr);
  EXPECT_EQ(mgr.QueryFx(CRXGraphics_Mgr::Key(name)), fx);
  mgr.DeleteFx(&fx);
  EXPECT_EQ(mgr.QueryFx(CRXGraphics_Mgr::Key(name)), nullptr);
  EXPECT_EQ(mgr.m_FxNames.size(), 1u);  // names stay
}

TEST_F(GraphicsFx, MultiDescriptionMakesADeclaration) {
  const std::wstring name =
      Effect("Multi", R"(<d mode="multi"><e s="0" o="0" u="pos"/><e s="1" o="0" u="uv" index="0"/></d>)", kPlainEffect);
  CRXGraphics_Fx* fx = mgr.NewFx(name, 1, {}, {});
  ASSERT_TRUE(engine.Pump([&] { return fx->m_Loaded == 1; }));
  EXPECT_NE(fx->m_pDecl, nullptr);
  EXPECT_EQ(fx->m_FVF, 0u);
  engine.ClearCalls();
  fx->Begin();
  fx->End();
  // The calls were cleared just before Begin, so the first one recorded must be the declaration:
  // the vertex layout is set before the effect begins.
  EXPECT_NE(engine.Calls()[0].find("SetVertexDeclaration"), std::string::npos);
  mgr.DeleteFx(&fx);
}

TEST_F(GraphicsFx, FailuresLeaveTheEffectUnloaded) {
  const std::string define = R"(<d mode="single"><e a="pos"/></d>)";
  // Renames the technique by replacing the 4 characters of its name. The source still compiles,
  // which separates a missing technique from a compile error.
  const std::string noMain = std::string(kPlainEffect).replace(std::string(kPlainEffect).find("Main"), 4, "Other");
  struct Case {
    const char* name;
    std::string define, hlsl;
    int loaded;
    // Tells whether an effect object exists, which is not the same as loaded. NoMain creates the
    // object but stays at loaded 0, while NoDefine loads without any vertex format.
    bool effect;
    const wchar_t* box;
  } cases[] = {
      {"NoDefine", "", kPlainEffect, 1, true, L"File not found"},
      {"NoHlsl", define, "", 0, false, L"File not found"},
      {"Broken", define, "float4 PS( : COLOR0 {", 0, false, L"CreateEffect失败 "},
      {"NoMain", define, noMain, 0, true, nullptr},
  };
  for (const Case& c : cases) {
    const size_t before = c.box != nullptr ? BoxesWith(c.box) : 0;
    CRXGraphics_Fx* fx = mgr.NewFx(Effect(c.name, c.define, c.hlsl), 1, {}, {});
    // Waits for the whole expected state, not just for the end of the request, so a wrong outcome
    // shows up as Pump giving up after its 60000 rounds.
    ASSERT_TRUE(engine.Pump([&] {
      return fx->m_pAsynFile == nullptr && fx->m_Loaded == c.loaded && (fx->m_pEffect != nullptr) == c.effect;
    })) << c.name;
    // Nothing retries.
    for (int i = 0; i < 20; ++i) engine.m_pLoader->Process(), Sleep(1);
    EXPECT_EQ(fx->m_Loaded, c.loaded) << c.name;
    if (c.box != nullptr) {
      EXPECT_GE(BoxesWith(c.box), before + 1) << c.name;
    }
    if (c.loaded == 1) {
      EXPECT_EQ(fx->m_FVF, 0u) << c.name;  // no description: no format
    }
    mgr.DeleteFx(&fx);
  }
  // The compile failure box names the shader file by its normalised path with the .hlsl extension,
  // not by the base name that was requested.
  EXPECT_GE(BoxesWith(L"CreateEffect失败 " + CRXGraphics_Mgr::Key(tzp::Utf8ToWide(dir / "Broken.hlsl"))), 1u);
}

TEST_F(GraphicsFx, PlainFormSkipsTheDescription) {
  const std::wstring name = Effect("Bare", R"(<d mode="bogus"/>)", kPlainEffect);
  // The second argument 0 asks for the plain form. The description on disk has a mode that would
  // raise a box if it were parsed, so the absence of boxes shows it was skipped. The element list
  // stays wholly empty, without even the end marker that a failed parse leaves.
  CRXGraphics_Fx* fx = mgr.NewFx(name, 0, {}, {});
  ASSERT_TRUE(engine.Pump([&] { return fx->m_Loaded == 1; }));
  EXPECT_EQ(fx->m_Elements.Size(), 0u);
  EXPECT_EQ(BoxesWith(L"异步加载"), 0u);
  mgr.DeleteFx(&fx);
}

TEST_F(GraphicsFx, ReleaseOfAnEffectStillLoadingCancelsIt) {
  const std::wstring name = Effect("Cancel", R"(<d mode="single"><e a="pos"/></d>)", kPlainEffect);
  int processCalls = 0;
  CRXGraphics_Fx* fx = mgr.NewFx(name, 1, {}, [&](CRXGraphics_Fx*) { ++processCalls; });
  mgr.DeleteFx(&fx);  // the request is closed with the object
  // Fifty rounds with a pause give a request that was still alive time to complete; its callback
  // would then run on an object already deleted.
  for (int i = 0; i < 50; ++i) engine.m_pLoader->Process(), Sleep(1);
  EXPECT_EQ(processCalls, 0);
}

TEST_F(GraphicsFx, DeviceLossReachesOnlyLiveEffects) {
  CRXGraphics_Fx* a = mgr.NewFx(Effect("LossA", R"(<d mode="single"><e a="pos"/></d>)", kPlainEffect), 1, {}, {});
  CRXGraphics_Fx* b = mgr.NewFx(Effect("LossB", R"(<d mode="single"><e a="pos"/></d>)", kPlainEffect), 1, {}, {});
  ASSERT_TRUE(engine.Pump([&] { return a->m_Loaded == 1 && b->m_Loaded == 1; }));
  // Copied first, because DeleteFx nulls b and gives up its last reference.
  const std::wstring bName = b->m_Name;
  mgr.DeleteFx(&b);
  // The name outlives its object, so the loss and reset calls below go over a name with nothing
  // behind it and must skip it.
  EXPECT_EQ(mgr.m_FxNames.count(bName), 1u);
  // Parameters survive the loss and the reset.
  const D3DXVECTOR4 colour(0.25f, 0.5f, 0.75f, 1.0f);
  ASSERT_EQ(a->m_pEffect->SetVector("g_Color", &colour), D3D_OK);
  // Order matters: Direct3D 9 refuses to reset a device while resources in the default pool are
  // still held. The manager and the sprite batcher let go first, the device is reset, and then
  // they restore in the opposite order.
  mgr.DeviceLost();
  engine.m_pSprites->DeviceLost();
  EXPECT_EQ(engine.m_pGraphics->Reset(), 1);
  engine.m_pSprites->DeviceRest();
  mgr.DeviceRest();
  D3DXVECTOR4 back;
  ASSERT_EQ(a->m_pEffect->GetVector("g_Color", &back), D3D_OK);
  EXPECT_EQ(back, colour);
  EXPECT_EQ(a->Begin(), 2u);
  a->End();
  mgr.DeleteFx(&a);
}

TEST_F(GraphicsFx, TheGamesEffectFilesLoadThroughTheManager) {
  DataFolder data;
  struct Case {
    const wchar_t* name;
    UINT passes;
    DWORD fvf;
  } cases[] = {{L"fx/HDR", 3, D3DFVF_XYZ | D3DFVF_TEX1},
               {L"fx/BlackWhite", 1, D3DFVF_XYZ | D3DFVF_TEX1},
               {L"fx/Basic", 1, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1}};
  for (const Case& c : cases) {
    CRXGraphics_Fx* fx = mgr.NewFx(c.name, 1, {}, {});
    ASSERT_TRUE(engine.Pump([&] { return fx->m_pAsynFile == nullptr && fx->m_Loaded == 1; })) << fx->m_Name;
    EXPECT_EQ(fx->m_FVF, c.fvf);
    EXPECT_EQ(fx->m_PassShaders.Size(), c.passes);
    for (uint32_t i = 0; i < fx->m_PassShaders.Size(); ++i) EXPECT_NE(fx->m_PassShaders.Data()[i], nullptr);
    mgr.DeleteFx(&fx);
  }
  EXPECT_TRUE(engine.Boxes().empty());
}

// ---- materials ----

const char kMaterialXml[] = R"(<material fx="fx/Basic">
  <texture><key frame="0" value="tex/a.dds"/><key frame="10" value="tex/b.dds"/></texture>
  <texture><key frame="0" value="tex/光.dds"/></texture>
  <draw><key frame="0" value="1"/><key frame="5" value="0"/></draw>
  <color><key frame="0" value="1 0 0 1"/><key frame="10" value="0 0 1 0.5"/></color>
  <timecolor><key frame="0" value="0.5 0.5"/></timecolor>
  <uvtrans value="0.1 0"/>
  <uvrotate value="0.25"/>
  <uvstep><key frame="2" value="0.5 0.25"/></uvstep>
  <tile value="4 2"><key frame="0" value="0"/><key frame="3" value="5"/></tile>
</material>)";

TEST_F(GraphicsFx, MaterialXmlParsesEveryElement) {
  CRXGraphics_Material m;
  int threadCalls = 0;
  m.m_ThreadCallback = [&](CRXGraphics_Material*) { ++threadCalls; };
  ASSERT_EQ(m.ParseXML(kMaterialXml), 1);
  // ParseXML itself runs the thread callback, once, when it succeeds; no loader is involved here.
  EXPECT_EQ(threadCalls, 1);
  EXPECT_EQ(m.m_FxName, L"fx/Basic");
  ASSERT_EQ(m.m_TextureNames.Size(), 2u);
  EXPECT_EQ(m.m_TextureNames.Data()[0].m_Keys.size(), 2u);
  EXPECT_EQ(m.m_TextureNames.Data()[0].m_Keys.at(10.0f), L"tex/b.dds");
  EXPECT_EQ(m.m_TextureNames.Data()[1].m_Keys.at(0.0f), L"tex/光.dds");
  EXPECT_EQ(m.m_DrawTrack.m_Keys.size(), 2u);
  EXPECT_EQ(m.m_ColorTrack.m_Keys.at(10.0f), D3DXCOLOR(0, 0, 1, 0.5f));
  EXPECT_EQ(m.m_TimeColorTrack.m_Keys.at(0.0f), D3DXCOLOR(0.5f, 0.5f, 0, 0));  // missing numbers are 0
  EXPECT_FLOAT_EQ(m.m_UVTrans.x, 0.1f);
  EXPECT_FLOAT_EQ(m.m_UVRotate, 0.25f);
  EXPECT_EQ(m.m_UVStepTrack.m_Keys.at(2.0f), D3DXVECTOR2(0.5f, 0.25f));
  EXPECT_EQ(m.m_TileX, 4);
  EXPECT_EQ(m.m_TileY, 2);
  EXPECT_EQ(m.m_TileTrack.m_Keys.at(3.0f), 5u);
}

TEST_F(GraphicsFx, MaterialXmlStopsWhereItMeetsTheUnknown) {
  // What was read before the unknown part stays. A root whose first attribute is not fx yields
  // nothing, an unknown element ends the reading before the second draw, and a stray attribute on
  // uvtrans stops it before draw is reached. A key with an extra attribute is still stored, since
  // its value came first.
  struct Case {
    const char* text;
    const wchar_t* fx;
    size_t drawKeys;
  } cases[] = {
      {R"(<m name="x" fx="a"><draw><key frame="0" value="1"/></draw></m>)", L"", 0},
      {R"(<m fx="a"><draw><key frame="0" value="1"/></draw><sparkle/><draw><key frame="1" value="1"/></draw></m>)",
       L"a", 1},
      {R"(<m fx="a"><draw><key frame="0" value="1"/><frame frame="1" value="1"/></draw></m>)", L"a", 1},
      {R"(<m fx="a"><draw><key frame="0" value="1" speed="2"/></draw></m>)", L"a", 1},
      {R"(<m fx="a"><uvtrans value="1 1" extra="2"/><draw><key frame="0" value="1"/></draw></m>)", L"a", 0},
      {R"(<m fx="a"><draw><key value="1"/><key frame="4"/><key value="2"/></draw></m>)", L"a", 2},
  };
  for (const Case& c : cases) {
    CRXGraphics_Material m;
    int threadCalls = 0;
    m.m_ThreadCallback = [&](CRXGraphics_Material*) { ++threadCalls; };
    const int done = m.ParseXML(c.text);
    EXPECT_EQ(m.m_FxName, c.fx) << c.text;
    EXPECT_EQ(m.m_DrawTrack.m_Keys.size(), c.drawKeys) << c.text;
    // The callback count equals the return value: one call on success, none when parsing stops
    // early.
    EXPECT_EQ(threadCalls, done) << c.text;
  }
  // The frame read last for that element kind carries over to the next key.
  CRXGraphics_Material m;
  // The first key has no frame and lands at 0. The second sets the frame to 4 without giving a
  // value, and the third, with no frame of its own, puts its value 2 there.
  EXPECT_EQ(m.ParseXML(R"(<m fx="a"><draw><key value="1"/><key frame="4"/><key value="2"/></draw></m>)"), 1);
  EXPECT_EQ(m.m_DrawTrack.m_Keys.at(0.0f), 1);
  EXPECT_EQ(m.m_DrawTrack.m_Keys.at(4.0f), 2);
}

TEST_F(GraphicsFx, MaterialTileCountsAreAtLeastOne) {
  CRXGraphics_Material m;
  // Both values are out of range, one zero and one negative, and each is raised to 1 on its own.
  ASSERT_EQ(m.ParseXML(R"(<m fx="a"><tile value="0 -3"/></m>)"), 1);
  EXPECT_EQ(m.m_TileX, 1);
  EXPECT_EQ(m.m_TileY, 1);
  CRXGraphics_Material kept;
  ASSERT_EQ(kept.ParseXML(R"(<m fx="a"><uvtrans value="0.5"/><tile value="3"/></m>)"), 1);
  EXPECT_FLOAT_EQ(kept.m_UVTrans.x, 0.5f);
  EXPECT_FLOAT_EQ(kept.m_UVTrans.y, 0.0f);
  EXPECT_EQ(kept.m_TileX, 3);
  EXPECT_EQ(kept.m_TileY, 1);  // missing members keep their values
}

TEST_F(GraphicsFx, MaterialXmlSaveAndReadBack) {
  CRXGraphics_Material m;
  ASSERT_EQ(m.ParseXML(kMaterialXml), 1);
  const std::wstring path = tzp::Utf8ToWide(dir / "Saved.material");
  ASSERT_EQ(m.Save(path.c_str()), 1);
  const std::vector<uint8_t> bytes = tzt::ReadFile(dir / "Saved.material");
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text.find("<?xml"), std::string::npos);
  // A search limited to position 0 works as a test for how the text starts. The root element is
  // written as root, whatever it was called in the source that was parsed.
  EXPECT_EQ(text.rfind("<root fx=\"fx/Basic\">", 0), 0u) << text;
  CRXGraphics_Material back;
  ASSERT_EQ(back.ParseXML(text.c_str()), 1);
  // Texture tracks keep their first key, at frame 0.
  ASSERT_EQ(back.m_TextureNames.Size(), 2u);
  EXPECT_EQ(back.m_TextureNames.Data()[0].m_Keys.size(), 1u);
  EXPECT_EQ(back.m_TextureNames.Data()[0].m_Keys.at(0.0f), L"tex/a.dds");
  EXPECT_EQ(back.m_TextureNames.Data()[1].m_Keys.at(0.0f), L"tex/光.dds");
  // Saving keeps one key of each texture track, so the second key is removed from the original
  // before the two are compared as a whole. The track comparisons come first to show which part
  // differs if the last check fails.
  m.m_TextureNames.Data()[0].m_Keys.erase(10.0f);
  EXPECT_EQ(back.m_DrawTrack, m.m_DrawTrack);
  EXPECT_EQ(back.m_ColorTrack, m.m_ColorTrack);
  EXPECT_EQ(back.m_TimeColorTrack, m.m_TimeColorTrack);
  EXPECT_EQ(back.m_UVStepTrack, m.m_UVStepTrack);
  EXPECT_EQ(back.m_TileTrack, m.m_TileTrack);
  EXPECT_TRUE(back == m) << text;
  // A target folder that does not exist makes Save return 0.
  EXPECT_EQ(m.Save(tzp::Utf8ToWide(dir / "no/such/folder/x.material").c_str()), 0);
}

// The binary block through a memory stream, as a loaded request.
struct Block {
  explicit Block(CRXGraphics_Material& m, unsigned long mode) {
    char* data = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&data, &size);
    m.SaveEx(stream, mode);
    // The stream must be closed before data and size are read, since open_memstream settles them
    // only on flush or close. The buffer comes from malloc and is therefore released with free,
    // not through the kernel allocator.
    std::fclose(stream);
    bytes.assign(data, data + size);
    std::free(data);
  }
  std::vector<unsigned char> bytes;
};

void Load(CRXKernel_AsynFile& file, const std::vector<unsigned char>& bytes) {
  // Makes the file object look like a request that has finished loading. The buffer is taken from
  // the kernel allocator and left to the file object; nothing here frees it. The extra byte keeps
  // the allocation non-zero for an empty block, and the guard below keeps memcpy from getting a
  // null source.
  file.m_pBuffer = static_cast<char*>(RX_ALLOC(bytes.size() + 1));
  if (!bytes.empty()) std::memcpy(file.m_pBuffer, bytes.data(), bytes.size());
  file.m_dwSize = static_cast<DWORD>(bytes.size());
  file.m_nState = CRXKernel_AsynFile::STATE_LOADED;
}

TEST_F(GraphicsFx, MaterialBinaryRoundTripsInModes0And2) {
  CRXGraphics_Material m;
  ASSERT_EQ(m.ParseXML(kMaterialXml), 1);
  for (unsigned long mode : {0ul, 2ul}) {
    Block block(m, mode);
    CRXKernel_AsynFile file;
    Load(file, block.bytes);
    CRXGraphics_Material back;
    EXPECT_EQ(back.LoadEx(&file), 1);
    EXPECT_EQ(back.m_Loaded, 1);
    // The whole block must be consumed; a leftover would mean that writer and reader disagree
    // about the layout.
    EXPECT_EQ(file.m_dwPos, file.m_dwSize);
    ASSERT_EQ(back.m_TextureNames.Size(), 2u);
    EXPECT_EQ(back.m_TextureNames.Data()[0].m_Keys.size(), 1u);
    EXPECT_EQ(back.m_TextureNames.Data()[1].m_Keys.at(0.0f), L"tex/光.dds");
    EXPECT_EQ(back.m_DrawTrack, m.m_DrawTrack);
    EXPECT_EQ(back.m_ColorTrack, m.m_ColorTrack);
    EXPECT_EQ(back.m_UVStepTrack, m.m_UVStepTrack);
    EXPECT_EQ(back.m_TileTrack, m.m_TileTrack);
    EXPECT_EQ(back.m_TileX, 4);
    EXPECT_FLOAT_EQ(back.m_UVRotate, 0.25f);
  }
  // Mode 1: no effect name, UTF-8 first name, no rotation or UV step.
  Block reduced(m, 1);
  Block full(m, 0);
  const size_t nameBytes = 4 + 2 * std::wstring(L"fx/Basic").size();
  const size_t slotsBytes = 4 + (4 + 4 + 2 * 9) + (4 + 4 + 2 * 9);
  const size_t uvBytes = 4 + (4 + 4 + 8);
  EXPECT_EQ(reduced.bytes.size(), full.bytes.size() - nameBytes - slotsBytes - uvBytes + (4 + 9));
}

TEST_F(GraphicsFx, MaterialBinaryNeverReadsPastItsData) {
  CRXGraphics_Material m;
  ASSERT_EQ(m.ParseXML(kMaterialXml), 1);
  Block block(m, 0);
  // Every truncation fails cleanly; a count patched huge fails without reading.
  for (size_t cut = 0; cut < block.bytes.size(); cut += 3) {
    CRXKernel_AsynFile file;
    Load(file, std::vector<unsigned char>(block.bytes.begin(), block.bytes.begin() + cut));
    CRXGraphics_Material back;
    EXPECT_EQ(back.LoadEx(&file), 0) << cut;
    // Loaded is set even when the block is refused, so only the return value tells a failed read
    // from a good one.
    EXPECT_EQ(back.m_Loaded, 1);
    // After a failure the position stands at the end of the data, so nothing more can be read from
    // that file.
    EXPECT_EQ(file.m_dwPos, file.m_dwSize);
  }
  std::vector<unsigned char> huge = block.bytes;
  const uint32_t big = 0x40000000u;
  // A mode 0 block begins with the character count of the effect name, so overwriting the first 4
  // bytes claims far more characters than the block holds. The name must stay empty, not partly
  // filled.
  std::memcpy(huge.data(), &big, 4);  // the effect name's count
  CRXKernel_AsynFile file;
  Load(file, huge);
  CRXGraphics_Material back;
  EXPECT_EQ(back.LoadEx(&file), 0);
  EXPECT_TRUE(back.m_FxName.empty());
  // A zero tile count in a block comes out as 1.
  CRXGraphics_Material zero;
  // Set directly on the fields, because ParseXML would already have raised them to 1.
  zero.m_TileX = 0;
  zero.m_TileY = 0;
  Block zeroBlock(zero, 0);
  CRXKernel_AsynFile zeroFile;
  Load(zeroFile, zeroBlock.bytes);
  CRXGraphics_Material zeroBack;
  EXPECT_EQ(zeroBack.LoadEx(&zeroFile), 1);
  EXPECT_EQ(zeroBack.m_TileX, 1);
  EXPECT_EQ(zeroBack.m_TileY, 1);
}

TEST_F(GraphicsFx, CloneCopiesTheDescriptionAndEqualityComparesIt) {
  CRXGraphics_Material m;
  ASSERT_EQ(m.ParseXML(kMaterialXml), 1);
  // The trace flag and the file name belong to one instance, not to the description. Clone leaves
  // them at their defaults, and the comparison ignores them, as the copy still equals the
  // original.
  m.m_Trace = 1;
  m.m_FileName = L"x.material";
  CRXGraphics_Material* copy = m.Clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(*copy == m);
  EXPECT_EQ(copy->m_Trace, 0);
  EXPECT_TRUE(copy->m_FileName.empty());
  EXPECT_EQ(copy->m_pFx, nullptr);
  struct Change {
    const char* what;
    void (*apply)(CRXGraphics_Material&);
  } changes[] = {
      {"fx", [](CRXGraphics_Material& c) { c.m_FxName = L"fx/Other"; }},
      {"texture", [](CRXGraphics_Material& c) { c.m_TextureNames.Data()[1].m_Keys[0.0f] = L"x"; }},
      {"slots", [](CRXGraphics_Material& c) { c.m_TextureNames.Append(); }},
      {"draw", [](CRXGraphics_Material& c) { c.m_DrawTrack.m_Keys[7.0f] = 1; }},
      {"uvtrans", [](CRXGraphics_Material& c) { c.m_UVTrans.y = 1; }},
      {"uvrotate", [](CRXGraphics_Material& c) { c.m_UVRotate = 0; }},
      {"tile", [](CRXGraphics_Material& c) { c.m_TileY = 3; }},
      {"timecolor", [](CRXGraphics_Material& c) { c.m_TimeColorTrack.Release(); }},
  };
  for (const Change& change : changes) {
    // Each change is made on a fresh clone, so a single differing field has to be enough to break
    // equality. The caller owns a clone and deletes it through the kernel allocator.
    CRXGraphics_Material* other = m.Clone();
    change.apply(*other);
    EXPECT_FALSE(*other == m) << change.what;
    RX_DELETE(other);
  }
  RX_DELETE(copy);
}

// Keeps one loaded effect and two small textures for the tests of Active. The effect is loaded
// while the data folder object is in scope; later requests for the same name share it through the
// manager. The textures belong to the fixture, so a test has to empty a material's slots before
// that material releases them to the manager. The environment is reset afterwards.
class GraphicsMaterialActive : public GraphicsFx {
protected:
  void SetUp() override {
    GraphicsFx::SetUp();
    DataFolder data;
    fx = mgr.NewFx(L"fx/Basic", 1, {}, {});
    ASSERT_TRUE(engine.Pump([&] { return fx->m_Loaded == 1; }));
    for (CRXGraphics_Texture& t : textures) ASSERT_EQ(t.Create(4, 4, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED), 1);
  }
  void TearDown() override {
    engine.m_pGraphics->m_Envionment = CRXGraphics_Envionment();
    if (fx != nullptr) mgr.DeleteFx(&fx);
  }
  // A material holding the effect through one more reference and the test's textures.
  void Attach(CRXGraphics_Material& m) {
    m.m_pFx = mgr.NewFx(L"fx/Basic", 1, {}, {});
    CRXGraphics_Track<unsigned long>& slot = m.m_Textures.Append();
    // Texture tracks hold object pointers stored as unsigned long: the first texture from frame 0,
    // the second from frame 10.
    slot.m_Keys[0.0f] = reinterpret_cast<unsigned long>(&textures[0]);
    slot.m_Keys[10.0f] = reinterpret_cast<unsigned long>(&textures[1]);
  }
  std::vector<float> Floats(const char* name, UINT n) {
    // Prefilled with -1, so a value the effect never wrote stands out from a real 0.
    std::vector<float> v(n, -1.0f);
    EXPECT_EQ(fx->m_pEffect->GetFloatArray(name, v.data(), n), D3D_OK);
    return v;
  }
  IDirect3DBaseTexture9* Bound() {
    IDirect3DBaseTexture9* t = nullptr;
    fx->m_pEffect->GetTexture("g_Texture0", &t);
    // GetTexture adds a reference, which is dropped at once; the returned pointer serves only for
    // comparison.
    if (t != nullptr) t->Release();
    return t;
  }

  CRXGraphics_Fx* fx = nullptr;
  CRXGraphics_Texture textures[2];
};

TEST_F(GraphicsMaterialActive, SetsTexturesScrollAndColour) {
  CRXGraphics_Material m;
  m.m_UVTrans = D3DXVECTOR2(0.1f, 0.0f);
  Attach(m);
  CRXGraphics_Envionment& env = engine.m_pGraphics->m_Envionment;
  env.m_Time = 25.0;
  env.m_Color = D3DXCOLOR(0.5f, 1.0f, 0.25f, 1.0f);
  m.Active(10.0f, 0);
  EXPECT_EQ(Bound(), textures[0].m_pTexture);  // at the later key's exact frame the first holds
  const std::vector<float> uv = Floats("g_UVTrans", 2);
  // The scroll is speed times environment time: 0.1 * 25 = 2.5.
  EXPECT_FLOAT_EQ(uv[0], 2.5f);
  EXPECT_FLOAT_EQ(uv[1], 0.0f);
  EXPECT_EQ(Floats("g_Color", 4), (std::vector<float>{0.5f, 1.0f, 0.25f, 1.0f}));  // no colour keys
  m.Active(10.5f, 0);
  EXPECT_EQ(Bound(), textures[1].m_pTexture);

  // Colour and UV step keys, and a translucent environment switching to alpha blend.
  m.m_ColorTrack.m_Keys[0.0f] = D3DXCOLOR(1, 1, 1, 1);
  m.m_ColorTrack.m_Keys[10.0f] = D3DXCOLOR(0, 0, 0, 1);
  m.m_UVStepTrack.m_Keys[0.0f] = D3DXVECTOR2(1.0f, 2.0f);
  // Time 0 removes the scroll, so g_UVTrans shows the step key alone. At frame 5 of 10 the colour
  // is halfway from white to black, 0.5 per channel; its alpha of 1 times the environment's 0.5
  // gives 0.5.
  env.m_Color = D3DXCOLOR(1, 1, 1, 0.5f);
  env.m_Time = 0.0;
  engine.m_pGraphics->SetMode(CRXGraphics::MODE_OPAQUE, 1);
  m.Active(5.0f, 0);
  EXPECT_EQ(Floats("g_Color", 4), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(Floats("g_UVTrans", 2), (std::vector<float>{1.0f, 2.0f}));
  EXPECT_EQ(engine.m_pGraphics->m_Mode, CRXGraphics::MODE_ALPHABLEND);
  // Only an opaque mode is switched to alpha blending by a translucent colour; an additive one is
  // kept.
  engine.m_pGraphics->SetMode(CRXGraphics::MODE_ADD, 1);
  m.Active(5.0f, 0);
  EXPECT_EQ(engine.m_pGraphics->m_Mode, CRXGraphics::MODE_ADD);

  // A pass without a pixel shader binds the device's texture stages.
  m.m_pFx->m_PassShaders.Data()[0] = nullptr;
  engine.m_pGraphics->m_pDevice->SetTexture(0, nullptr);
  m.Active(11.0f, 0);
  IDirect3DBaseTexture9* stage = nullptr;
  engine.m_pGraphics->m_pDevice->GetTexture(0, &stage);
  EXPECT_EQ(stage, textures[1].m_pTexture);
  if (stage != nullptr) stage->Release();
  m.m_pFx->m_PassShaders.Data()[0] = reinterpret_cast<const DWORD*>(fx);  // any non-null function
  m.m_Textures.Clear();  // the test's textures are not the manager's
}

TEST_F(GraphicsMaterialActive, TraceTextsAlternate) {
  CRXGraphics_Material m;
  Attach(m);
  m.m_Trace = 1;
  m.Active(0.0f, 0);
  m.Active(1.0f, 0);
  EXPECT_EQ(m.m_TraceCount, 2u);
  const std::wstring expected = L"track:0    float:0.000000    dword:" +
                                std::to_wstring(reinterpret_cast<unsigned long>(&textures[0])) + L"  ";
  EXPECT_EQ(m.m_TraceText[0], expected);
  EXPECT_EQ(m.m_TraceText[1], expected);
  ASSERT_EQ(m.m_TraceKeys.size(), 1u);
  m.Active(2.0f, 0);
  EXPECT_EQ(m.m_TraceCount, 3u);
  // Emptied before the material goes, because the slots hold the fixture's textures, which its
  // release would otherwise hand to the manager.
  m.m_Textures.Clear();
  m.m_TraceKeys.clear();
  m.m_TraceValues.clear();
}

TEST_F(GraphicsMaterialActive, TexturesLoadedAndReleaseGivesEverythingBack) {
  CRXGraphics_Material empty;
  EXPECT_EQ(empty.IsAllTexturesLoaded(), 1);  // no slots

  // Through the manager, as the client's load callback attaches them.
  CRXGraphics_Material* m = mgr.NewMaterial(Write("M.material", kMaterialXml), {}, {});
  ASSERT_TRUE(engine.Pump([&] { return m->m_Loaded == 1; }));
  const std::wstring fxKey = CRXGraphics_Mgr::Key(L"fx/Basic");
  m->m_pFx = mgr.NewFx(L"fx/Basic", 1, {}, {});
  // The file does not exist, so the texture does not become loaded by itself and the test can set
  // the flag by hand.
  CRXGraphics_Texture* pending = mgr.NewTexture(tzp::Utf8ToWide(dir / "missing.png"), CRXGraphics_Texture::TYPE_2D, {}, {});
  m->m_Textures.Append().m_Keys[0.0f] = reinterpret_cast<unsigned long>(pending);
  EXPECT_EQ(m->IsAllTexturesLoaded(), 0);
  pending->m_Loaded = 1;
  EXPECT_EQ(m->IsAllTexturesLoaded(), 1);
  pending->m_Loaded = 0;
  // Once the answer has been 1 it is remembered, and a texture that later reports unloaded does
  // not change it.
  EXPECT_EQ(m->IsAllTexturesLoaded(), 1);  // cached

  // Release gives back the effect and the textures, and DeleteMaterial still finds it.
  const size_t nodes = mgr.m_Nodes.size();
  m->Release();
  EXPECT_EQ(m->m_pFx, nullptr);
  EXPECT_EQ(mgr.m_Nodes.size(), nodes - 1);  // the texture's only reference
  EXPECT_EQ(mgr.QueryFx(fxKey), fx);         // the fixture's reference remains
  mgr.DeleteMaterial(&m);
  EXPECT_EQ(m, nullptr);
  EXPECT_EQ(mgr.m_Nodes.size(), nodes - 2);
}

TEST_F(GraphicsFx, NewMaterialSharesAndDropsCallbacksOfLaterRequests) {
  const std::wstring path = Write("Shared.material", kMaterialXml);
  int first = 0, second = 0;
  CRXGraphics_Material* a = mgr.NewMaterial(path, {}, [&](CRXGraphics_Material*) { ++first; });
  // This request arrives before the first has finished loading, and its callback is dropped all
  // the same. A later requester has to check m_Loaded instead of waiting to be called.
  CRXGraphics_Material* b = mgr.NewMaterial(path, {}, [&](CRXGraphics_Material*) { ++second; });
  EXPECT_EQ(a, b);
  ASSERT_TRUE(engine.Pump([&] { return a->m_Loaded == 1; }));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(a->m_FxName, L"fx/Basic");
  mgr.DeleteMaterial(&b);
  EXPECT_EQ(mgr.m_Nodes.count(CRXGraphics_Mgr::Key(path)), 1u);
  mgr.DeleteMaterial(&a);
  EXPECT_EQ(mgr.m_Nodes.count(CRXGraphics_Mgr::Key(path)), 0u);

  // A missing file: never loaded. A root without "fx" first: loaded without an effect name.
  CRXGraphics_Material* missing = mgr.NewMaterial(tzp::Utf8ToWide(dir / "none.material"), {}, {});
  CRXGraphics_Material* odd = mgr.NewMaterial(Write("Odd.material", R"(<m kind="x" fx="a"/>)"), {}, {});
  // The two end differently: the missing file closes its request with loaded still 0, while the
  // file with an unusable root counts as loaded. A loaded material can thus have an empty effect
  // name.
  ASSERT_TRUE(engine.Pump([&] { return missing->m_pAsynFile == nullptr && odd->m_Loaded == 1; }));
  EXPECT_EQ(missing->m_Loaded, 0);
  EXPECT_TRUE(odd->m_FxName.empty());
  mgr.DeleteMaterial(&missing);
  mgr.DeleteMaterial(&odd);
}

}  // namespace
