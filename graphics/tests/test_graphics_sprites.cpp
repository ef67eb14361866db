// The sprite batcher on the recording back end: rejections, vertex colours and texture
// coordinates, the batching rules and the draw calls they give, callbacks, the ring of
// dynamic buffers, stencil and filters.
#include "test_graphics_fixture.h"

#include <cmath>

#include "RXGraphics_Texture.h"

namespace {

using tzgt::Engine;
typedef CRXGraphics_SpriteMgr SM;

class GraphicsSprites : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(engine.ok());
    ASSERT_EQ(a.Create(4, 4, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED), 1);
    ASSERT_EQ(b.Create(8, 8, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED), 1);
  }

  void Draw(CRXGraphics_Texture* texture, SM::DRAWOP op = SM::DRAWOP_OPAQUE, SM::FILTER filter = SM::FILTER_POINT,
            SM::STENCILOP stencil = SM::STENCILOP_NONE, BYTE alphaRef = 0, int x = 0) {
    sprites.Draw(texture, 0, 0, 1, 1, x, 0, 4, 4, 0.0f, 1, 2, 3, op, filter, stencil, 0x40, alphaRef);
  }

  // The draw calls of one Process inside a scene.
  std::vector<tzp::D3D9Call> Frame() {
    engine.ClearCalls();
    g.Begin();
    sprites.Process();
    g.End();
    std::vector<tzp::D3D9Call> draws;
    for (const auto& call : engine.Raw()) {
      if (call.method == "DrawIndexedPrimitive" || call.method == "SetStreamSource") draws.push_back(call);
    }
    return draws;
  }
  static std::vector<uint64_t> Draw(D3DPRIMITIVETYPE type, UINT vertices, UINT start, UINT primitives) {
    return {static_cast<uint64_t>(type), 0, 0, vertices, start, primitives};
  }

  Engine engine{tzp::D3D9Backend::Record, 64, 48};
  CRXGraphics& g = *engine.m_pGraphics;
  SM& sprites = *engine.m_pSprites;
  CRXGraphics_Texture a, b;
};

TEST_F(GraphicsSprites, RejectsWhatCannotBeDrawn) {
  CRXGraphics_Texture loading;  // never loaded
  const struct {
    const char* name;
    CRXGraphics_Texture* texture;
    DWORD srcW, dstW;
    int op;
  } cases[] = {
      {"texture still loading", &loading, 1, 4, SM::DRAWOP_OPAQUE},
      {"textured outline", &a, 1, 4, SM::DRAWOP_LINE},
      {"empty source", &a, 0, 4, SM::DRAWOP_OPAQUE},
      {"empty destination", &a, 1, 0, SM::DRAWOP_OPAQUE},
      {"untextured alpha test", nullptr, 1, 4, SM::DRAWOP_ALPHATEST},
      {"untextured masked multiply", nullptr, 1, 4, SM::DRAWOP_MASKMUL},
      {"untextured empty destination", nullptr, 1, 0, SM::DRAWOP_LINE},
      {"unknown op", nullptr, 1, 4, 7},
      {"callback op", nullptr, 1, 4, SM::DRAWOP_CALLBACK},
  };
  for (const auto& c : cases) {
    sprites.Draw(c.texture, 0, 0, c.srcW, 1, 0, 0, c.dstW, 4, 0.0f, 255, 255, 255, static_cast<SM::DRAWOP>(c.op),
                 SM::FILTER_POINT, SM::STENCILOP_NONE, 255, 0);
    EXPECT_EQ(sprites.m_Sprites.Size(), 0u) << c.name;
  }
  // An untextured sprite with an empty source is fine: the source is not used.
  sprites.Draw(nullptr, 0, 0, 0, 0, 0, 0, 4, 4, 0.0f, 255, 255, 255, SM::DRAWOP_OPAQUE, SM::FILTER_POINT,
               SM::STENCILOP_NONE, 255, 0);
  EXPECT_EQ(sprites.m_Sprites.Size(), 1u);
  sprites.Process();
}

TEST_F(GraphicsSprites, VertexColoursAndTextureCoordinates) {
  const struct {
    int op;
    DWORD alpha;
  } ops[] = {{SM::DRAWOP_OPAQUE, 0xff}, {SM::DRAWOP_ALPHATEST, 0x40}, {SM::DRAWOP_ALPHABLEND, 0x40},
             {SM::DRAWOP_ADD, 0xff},    {SM::DRAWOP_MUL, 0xff},       {SM::DRAWOP_MASKMUL, 0xff}};
  for (const auto& o : ops) {
    Draw(&a, static_cast<SM::DRAWOP>(o.op));
    const SM::CSprite& last = sprites.m_Sprites.Data()[sprites.m_Sprites.Size() - 1];
    EXPECT_EQ(last.m_Vertices.Data()[last.m_Vertices.Size() - 1].colour, o.alpha << 24 | 0x010203u) << o.op;
  }
  sprites.Draw(nullptr, 0, 0, 0, 0, 0, 0, 4, 4, 0.0f, 1, 2, 3, SM::DRAWOP_LINE, SM::FILTER_POINT,
               SM::STENCILOP_NONE, 0x40, 0);
  EXPECT_EQ(sprites.m_Sprites.Data()[6].m_Vertices.Data()[0].colour, 0x40010203u);
  sprites.Process();

  // Texel coordinates over the last texel's index: a 5 x 3 texture, texels (1, 1)-(3, 2).
  CRXGraphics_Texture odd;
  ASSERT_EQ(odd.Create(5, 3, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED), 1);
  sprites.Draw(&odd, 1, 1, 2, 1, 10, 20, 30, 40, 0.0f, 0, 0, 0, SM::DRAWOP_OPAQUE, SM::FILTER_POINT,
               SM::STENCILOP_NONE, 0, 0);
  const CRXGraphics_Sprite_Vertex* v = sprites.m_Sprites.Data()[0].m_Vertices.Data();
  const struct {
    float x, y, u, v;
  } corners[4] = {{10, 20, 0.25f, 0.5f}, {40, 20, 0.75f, 0.5f}, {10, 60, 0.25f, 1.0f}, {40, 60, 0.75f, 1.0f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(v[i].x, corners[i].x) << i;
    EXPECT_EQ(v[i].y, corners[i].y) << i;
    EXPECT_EQ(v[i].z, 1.0f);
    EXPECT_EQ(v[i].rhw, 1.0f);
    EXPECT_FLOAT_EQ(v[i].u, corners[i].u) << i;
    EXPECT_FLOAT_EQ(v[i].v, corners[i].v) << i;
  }
  const unsigned short* index = sprites.m_Sprites.Data()[0].m_Indices.Data();
  EXPECT_EQ(std::vector<unsigned short>(index, index + 6), (std::vector<unsigned short>{0, 2, 1, 2, 3, 1}));
  sprites.Process();

  // A one-texel texture spans its texel: finite coordinates 0 and 1.
  CRXGraphics_Texture one;
  ASSERT_EQ(one.Create(1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED), 1);
  sprites.Draw(&one, 0, 0, 1, 1, 0, 0, 8, 8, 0.0f, 0, 0, 0, SM::DRAWOP_OPAQUE, SM::FILTER_POINT, SM::STENCILOP_NONE,
               0, 0);
  v = sprites.m_Sprites.Data()[0].m_Vertices.Data();
  EXPECT_EQ(v[0].u, 0.0f);
  EXPECT_EQ(v[3].u, 1.0f);
  EXPECT_EQ(v[3].v, 1.0f);
  sprites.Process();
}

TEST_F(GraphicsSprites, OutlinesLieOnTheLastPixelsAndRotationTurnsAboutTheCentre) {
  sprites.Draw(nullptr, 0, 0, 0, 0, 5, 7, 10, 4, 0.0f, 0, 0, 0, SM::DRAWOP_LINE, SM::FILTER_POINT,
               SM::STENCILOP_NONE, 255, 0);
  const SM::CSprite& line = sprites.m_Sprites.Data()[0];
  EXPECT_EQ(line.m_Vertices.Data()[0].x, 5.0f);
  EXPECT_EQ(line.m_Vertices.Data()[1].x, 14.0f);
  EXPECT_EQ(line.m_Vertices.Data()[2].y, 10.0f);
  const unsigned short* index = line.m_Indices.Data();
  EXPECT_EQ(std::vector<unsigned short>(index, index + 8), (std::vector<unsigned short>{0, 1, 1, 3, 3, 2, 2, 0}));
  const auto draws = Frame();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[1].args, Draw(D3DPT_LINELIST, 4, 0, 4));

  // A quarter turn of (0, 0)-(4, 2) about (2, 1): the top-left corner goes to (3, -1).
  sprites.Draw(nullptr, 0, 0, 0, 0, 0, 0, 4, 2, static_cast<float>(M_PI / 2), 0, 0, 0, SM::DRAWOP_OPAQUE,
               SM::FILTER_POINT, SM::STENCILOP_NONE, 255, 0);
  const CRXGraphics_Sprite_Vertex* v = sprites.m_Sprites.Data()[0].m_Vertices.Data();
  EXPECT_NEAR(v[0].x, 3.0f, 1e-5f);
  EXPECT_NEAR(v[0].y, -1.0f, 1e-5f);
  EXPECT_NEAR(v[3].x, 1.0f, 1e-5f);
  EXPECT_NEAR(v[3].y, 3.0f, 1e-5f);
  sprites.Process();
}

TEST_F(GraphicsSprites, SharedSettingsFormOneBatchAndOneDrawCall) {
  Draw(&a);
  Draw(&a);
  ASSERT_EQ(sprites.m_Sprites.Size(), 1u);
  auto draws = Frame();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[1].args, Draw(D3DPT_TRIANGLELIST, 8, 0, 4));

  Draw(&a);
  Draw(&b);
  Draw(&a);
  EXPECT_EQ(sprites.m_Sprites.Size(), 3u);
  draws = Frame();
  ASSERT_EQ(draws.size(), 6u);
  EXPECT_EQ(draws[1].args, Draw(D3DPT_TRIANGLELIST, 4, 12, 2));
  EXPECT_EQ(draws[3].args, Draw(D3DPT_TRIANGLELIST, 4, 18, 2));
  EXPECT_EQ(draws[5].args, Draw(D3DPT_TRIANGLELIST, 4, 24, 2));
  EXPECT_EQ(draws[4].args[2], 16u * 28);  // stream offset: the vertex position in bytes

  // Any setting that differs starts a batch: filter, stencil, op, and for op 5 the reference.
  Draw(&a);
  Draw(&a, SM::DRAWOP_OPAQUE, SM::FILTER_LINEAR);
  Draw(&a, SM::DRAWOP_OPAQUE, SM::FILTER_LINEAR, SM::STENCILOP_WRITE);
  Draw(&a, SM::DRAWOP_ADD, SM::FILTER_LINEAR, SM::STENCILOP_WRITE);
  Draw(&a, SM::DRAWOP_MASKMUL, SM::FILTER_LINEAR, SM::STENCILOP_WRITE, 10);
  Draw(&a, SM::DRAWOP_MASKMUL, SM::FILTER_LINEAR, SM::STENCILOP_WRITE, 10);
  Draw(&a, SM::DRAWOP_MASKMUL, SM::FILTER_LINEAR, SM::STENCILOP_WRITE, 11);
  Draw(&a, SM::DRAWOP_MUL);
  Draw(&a, SM::DRAWOP_MUL);
  EXPECT_EQ(sprites.m_Sprites.Size(), 7u);
  // Outlines share a batch whatever the texture argument would have been.
  sprites.Process();
}

// A sprite joins an earlier batch of its settings when nothing queued since overlaps it:
// the picture stays the one of the call order, with fewer draws.
TEST_F(GraphicsSprites, ASpriteJoinsAnEarlierBatchOverNothingItOverlaps) {
  const struct {
    const char* name;
    int bx;            // where b's sprite lies (a's lie at 0 and 20)
    size_t batches;    // after a, b, a
  } cases[] = {{"apart", 10, 2}, {"touching the second a", 16, 2}, {"over the first a", 2, 2},
               {"under the second a", 18, 3}};
  for (const auto& c : cases) {
    Draw(&a, SM::DRAWOP_OPAQUE, SM::FILTER_POINT, SM::STENCILOP_NONE, 0, 0);
    Draw(&b, SM::DRAWOP_OPAQUE, SM::FILTER_POINT, SM::STENCILOP_NONE, 0, c.bx);
    Draw(&a, SM::DRAWOP_OPAQUE, SM::FILTER_POINT, SM::STENCILOP_NONE, 0, 20);
    EXPECT_EQ(sprites.m_Sprites.Size(), c.batches) << c.name;
    if (c.batches == 2) {
      EXPECT_EQ(sprites.m_Sprites.Data()[0].m_Count, 2u) << c.name;
      EXPECT_EQ(sprites.m_Sprites.Data()[0].m_Vertices.Data()[4].x, 20.0f) << c.name;
    }
    sprites.Process();
  }

  // A batch's box grows with what joins it: b joins b's batch over the first a, and an a over
  // that b then cannot go back into a's batch.
  Draw(&a, SM::DRAWOP_OPAQUE, SM::FILTER_POINT, SM::STENCILOP_NONE, 0, 0);
  Draw(&b, SM::DRAWOP_OPAQUE, SM::FILTER_POINT, SM::STENCILOP_NONE, 0, 10);
  Draw(&a, SM::DRAWOP_OPAQUE, SM::FILTER_POINT, SM::STENCILOP_NONE, 0, 20);
  Draw(&b, SM::DRAWOP_OPAQUE, SM::FILTER_POINT, SM::STENCILOP_NONE, 0, 2);
  Draw(&a, SM::DRAWOP_OPAQUE, SM::FILTER_POINT, SM::STENCILOP_NONE, 0, 3);
  ASSERT_EQ(sprites.m_Sprites.Size(), 3u);
  EXPECT_EQ(sprites.m_Sprites.Data()[1].m_Count, 2u);
  EXPECT_EQ(sprites.m_Sprites.Data()[2].m_pTexture, &a);
  const auto draws = Frame();
  EXPECT_EQ(draws.size(), 6u);

  // Callbacks and stencil batches keep their place; a stencil sprite joins only the last.
  Draw(&a, SM::DRAWOP_OPAQUE, SM::FILTER_POINT, SM::STENCILOP_NONE, 0, 0);
  sprites.Callback([] {});
  Draw(&a, SM::DRAWOP_OPAQUE, SM::FILTER_POINT, SM::STENCILOP_NONE, 0, 20);
  EXPECT_EQ(sprites.m_Sprites.Size(), 3u);
  Draw(&b, SM::DRAWOP_OPAQUE, SM::FILTER_POINT, SM::STENCILOP_WRITE, 0, 40);
  Draw(&a, SM::DRAWOP_OPAQUE, SM::FILTER_POINT, SM::STENCILOP_NONE, 0, 60);
  EXPECT_EQ(sprites.m_Sprites.Size(), 5u);
  Draw(&a, SM::DRAWOP_OPAQUE, SM::FILTER_POINT, SM::STENCILOP_DRAWIN, 0, 80);
  Draw(&b, SM::DRAWOP_OPAQUE, SM::FILTER_POINT, SM::STENCILOP_NONE, 0, 100);
  Draw(&a, SM::DRAWOP_OPAQUE, SM::FILTER_POINT, SM::STENCILOP_DRAWIN, 0, 120);
  EXPECT_EQ(sprites.m_Sprites.Size(), 8u);
  sprites.Process();

  // An outline counts one pixel wider: one whose box reaches into a sprite's stays behind it.
  sprites.Draw(nullptr, 0, 0, 0, 0, 0, 0, 4, 4, 0.0f, 0, 0, 0, SM::DRAWOP_LINE, SM::FILTER_POINT,
               SM::STENCILOP_NONE, 255, 0);
  Draw(&a, SM::DRAWOP_OPAQUE, SM::FILTER_POINT, SM::STENCILOP_NONE, 0, 4);
  sprites.Draw(nullptr, 0, 0, 0, 0, 0, 4, 8, 4, 0.0f, 0, 0, 0, SM::DRAWOP_LINE, SM::FILTER_POINT,
               SM::STENCILOP_NONE, 255, 0);
  EXPECT_EQ(sprites.m_Sprites.Size(), 3u);
  sprites.Process();

  // It looks back a bounded number of batches.
  Draw(&a, SM::DRAWOP_OPAQUE, SM::FILTER_POINT, SM::STENCILOP_NONE, 0, 0);
  for (DWORD i = 0; i < SM::msc_dwLookBack; ++i) {
    Draw(i % 2 == 0 ? &b : nullptr, SM::DRAWOP_OPAQUE, SM::FILTER_POINT, SM::STENCILOP_NONE, 0, 10);
  }
  Draw(&a, SM::DRAWOP_OPAQUE, SM::FILTER_POINT, SM::STENCILOP_NONE, 0, 30);
  EXPECT_EQ(sprites.m_Sprites.Size(), SM::msc_dwLookBack + 2);
  sprites.Process();
}

TEST_F(GraphicsSprites, TheSprite10923StartsASecondBatch) {
  for (int i = 0; i < 10923; ++i) Draw(&a);
  ASSERT_EQ(sprites.m_Sprites.Size(), 2u);
  EXPECT_EQ(sprites.m_Sprites.Data()[0].m_Count, 10922u);
  EXPECT_EQ(sprites.m_Sprites.Data()[1].m_Count, 1u);
  const auto draws = Frame();
  ASSERT_EQ(draws.size(), 4u);
  EXPECT_EQ(draws[0].args[2], 0u);
  EXPECT_EQ(draws[1].args, Draw(D3DPT_TRIANGLELIST, 43688, 0, 21844));
  // The vertices fit behind the first batch; the indices (65532 used) start over.
  EXPECT_EQ(draws[2].args[2], 43688u * 28);
  EXPECT_EQ(draws[3].args, Draw(D3DPT_TRIANGLELIST, 4, 0, 2));
  EXPECT_EQ(sprites.m_VBPos, 43692u);
  EXPECT_EQ(sprites.m_IBPos, 6u);

  // 8192 outlines to a batch.
  for (int i = 0; i < 8193; ++i) {
    sprites.Draw(nullptr, 0, 0, 0, 0, 0, 0, 4, 4, 0.0f, 0, 0, 0, SM::DRAWOP_LINE, SM::FILTER_POINT,
                 SM::STENCILOP_NONE, 255, 0);
  }
  ASSERT_EQ(sprites.m_Sprites.Size(), 2u);
  EXPECT_EQ(sprites.m_Sprites.Data()[0].m_Count, 8192u);
  sprites.Process();
}

TEST_F(GraphicsSprites, TheRingIsDiscardedWhenABatchDoesNotFit) {
  for (int frame = 0; frame < 2; ++frame) {
    for (int i = 0; i < 10922; ++i) Draw(&a);
    const auto draws = Frame();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].args[2], 0u) << frame;  // the second frame starts from 0 again
    EXPECT_EQ(draws[1].args, Draw(D3DPT_TRIANGLELIST, 43688, 0, 21844)) << frame;
    EXPECT_EQ(sprites.m_VBPos, 43688u);
  }
  // What was written at the start of the buffer is the second frame's batch.
  CRXGraphics_Sprite_Vertex* v = sprites.m_VB.Lock(0, 4, D3DLOCK_READONLY);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v[1].x, 4.0f);
  sprites.m_VB.Unlock();
}

TEST_F(GraphicsSprites, ACallbackSplitsABatchAndRunsBetweenItsDraws) {
  Draw(&a);
  int ran = 0;
  sprites.Callback([&] {
    ++ran;
    engine.device()->SetRenderState(D3DRS_TEXTUREFACTOR, 0x12345678);  // a mark in the log
  });
  Draw(&a);
  ASSERT_EQ(sprites.m_Sprites.Size(), 3u);
  engine.ClearCalls();
  sprites.Process();
  EXPECT_EQ(ran, 1);
  std::vector<std::string> order;
  for (const auto& call : engine.Calls()) {
    if (call.rfind("DrawIndexedPrimitive", 0) == 0 || call.find("TEXTUREFACTOR") != std::string::npos) {
      order.push_back(call);
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"DrawIndexedPrimitive(4, 0, 0, 4, 0, 2)",
                                             "SetRenderState(D3DRS_TEXTUREFACTOR, 0x12345678)",
                                             "DrawIndexedPrimitive(4, 0, 0, 4, 6, 2)"}));
  sprites.Process();  // the batches are gone: nothing runs twice
  EXPECT_EQ(ran, 1);
}

TEST_F(GraphicsSprites, ProcessSetsStagesFiltersAndStencilByBatch) {
  Draw(&a, SM::DRAWOP_MASKMUL, SM::FILTER_ANISOTROPIC, SM::STENCILOP_DRAWIN, 99);
  engine.ClearCalls();
  sprites.Process();
  const std::vector<std::string> calls = engine.Calls(3);  // after the three transforms
  const std::vector<std::string> expected = {
      "SetRenderState(D3DRS_ZENABLE, 1)",
      "SetRenderState(D3DRS_ZWRITEENABLE, 0)",
      "SetRenderState(D3DRS_ALPHABLENDENABLE, 1)",
      "SetRenderState(D3DRS_SRCBLEND, 1)",
      "SetRenderState(D3DRS_DESTBLEND, 3)",
      "SetRenderState(D3DRS_ALPHATESTENABLE, 1)",
      "SetRenderState(D3DRS_ALPHAFUNC, 7)",
      "SetRenderState(D3DRS_ALPHAREF, 99)",
      "SetTextureStageState(0, D3DTSS_COLOROP, 2)",
      "SetTextureStageState(0, D3DTSS_COLORARG1, 2)",
      "SetTextureStageState(0, D3DTSS_ALPHAOP, 2)",
      "SetTextureStageState(0, D3DTSS_ALPHAARG1, 2)",
      "SetTextureStageState(1, D3DTSS_COLOROP, 1)",
      "SetTextureStageState(1, D3DTSS_ALPHAOP, 1)",
      "SetSamplerState(0, D3DSAMP_MAGFILTER, 3)",
      "SetSamplerState(0, D3DSAMP_MINFILTER, 3)",
      "SetRenderState(D3DRS_STENCILENABLE, 1)",
      "SetRenderState(D3DRS_STENCILREF, 1)",
      "SetRenderState(D3DRS_STENCILFUNC, 3)",
      "SetRenderState(D3DRS_STENCILPASS, 1)",
  };
  ASSERT_GE(calls.size(), expected.size() + 7);
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + expected.size()), expected);
  EXPECT_EQ(calls[calls.size() - 2], "SetRenderState(D3DRS_STENCILENABLE, 0)");
  EXPECT_EQ(calls.back(), "SetRenderState(D3DRS_ZENABLE, 1)");
  EXPECT_EQ(g.m_Mode, CRXGraphics::MODE_MUL);
  EXPECT_EQ(g.m_AlphaRef, 99);
}

}  // namespace
