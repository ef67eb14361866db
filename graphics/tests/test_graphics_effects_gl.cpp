// One frame of each kind on the GL back end (headless), drawn through the render queue from
// the demo tool's effects composite with its node tree: a live particle, the baked
// emitter's particles of a frame, and a ribbon between two samples, each checked by its
// pixels. No camera: world positions are clip positions, 32 x 32 pixels.
#include "RXGraphics_A.h"
#include "RXGraphics_C.h"
#include "RXGraphics_RA.h"
#include "RXGraphics_RC.h"
#include "RXGraphics_RenderPool.h"
#include "test_graphics_effects_support.h"

namespace {

using tzgt::Engine;

constexpr int kEffectsSize = 32;

class EffectsGL : public ::testing::Test {
protected:
  EffectsGL() : engine(tzp::D3D9Backend::GL, kEffectsSize, kEffectsSize) { m_pPool = RX_NEW(CRXGraphics_RenderPool, 1); }
  ~EffectsGL() override { RX_DELETE(m_pPool); }
  void SetUp() override {
    ASSERT_TRUE(engine.ok());
    ASSERT_EQ(rc.Create(L"model/effects.tz", CRXGraphics_C::Callback(), CRXGraphics_C::Callback(), 0), 1);
    ASSERT_EQ(ra.Create(L"model/effects.a3"), 1);
    ASSERT_TRUE(engine.Pump([&] { return rc.m_pC->m_Loaded != 0 && ra.m_pA->m_Loaded != 0; }));
    CRXGraphics_C* c = rc.m_pC;
    ASSERT_TRUE(tzet::Attach(engine, c->m_Ptcls.Data()[0].m_pMaterial));
    ASSERT_TRUE(tzet::Attach(engine, c->m_PPtcls.Data()[0].m_pMaterial));
    ASSERT_TRUE(tzet::Attach(engine, c->m_Lines.Data()[0].m_pMaterial));
    // Only the part under test is drawn: the others get a mode the queue drops.
    c->m_Ptcls.Data()[0].m_DrawMode = 7;
    c->m_PPtcls.Data()[0].m_DrawMode = 7;
    c->m_Lines.Data()[0].m_DrawMode = 7;
  }
  void TearDown() override {
    engine.m_pGraphics->m_Envionment = CRXGraphics_Envionment();
    rc.Release();
    ra.Release();
  }

  // Advances the model and the composite instance to `time`, then draws one frame through
  // the queue and reads it back.
  std::vector<uint32_t> Frame(double time) {
    CRXGraphics& g = *engine.m_pGraphics;
    g.m_Envionment.m_Time = time;
    ra.Build(time, 1.0 / 30);
    rc.Build(time, &ra);
    g.Fill(1, 1, 1, 0xff000000);
    g.Begin();
    m_pPool->Push(&rc, &ra);
    m_pPool->Process();
    g.End();
    return tzet::ReadBack(engine.device(), kEffectsSize);
  }
  // Whether the pixel of clip point (x, y) is white.
  static bool Lit(const std::vector<uint32_t>& pixels, float x, float y) {
    const int px = static_cast<int>((x + 1.0f) * kEffectsSize / 2);
    const int py = static_cast<int>((1.0f - y) * kEffectsSize / 2);
    const uint32_t p = pixels[static_cast<size_t>(py) * kEffectsSize + px];
    for (int shift = 0; shift < 24; shift += 8) {
      if (((p >> shift) & 0xff) < 0xf0) return false;
    }
    return true;
  }
  static bool Dark(const std::vector<uint32_t>& pixels, float x, float y) {
    const int px = static_cast<int>((x + 1.0f) * kEffectsSize / 2);
    const int py = static_cast<int>((1.0f - y) * kEffectsSize / 2);
    return pixels[static_cast<size_t>(py) * kEffectsSize + px] == 0;
  }

  tzet::Scratch scratch;
  Engine engine;
  CRXGraphics_RenderPool* m_pPool = nullptr;
  CRXGraphics_RC rc;
  CRXGraphics_RA ra;
};

TEST_F(EffectsGL, ALiveParticleIsAQuadAtItsEmissionPoint) {
  CRXGraphics_PPtcl& smoke = rc.m_pC->m_PPtcls.Data()[0];
  smoke.m_DrawMode = 2;
  smoke.m_Speed = 0.0f;
  smoke.m_StartSize = smoke.m_EndSize = 0.25f;
  smoke.m_AngleMax = 0;
  smoke.m_SpinMin = smoke.m_SpinMax = 0;
  // The first build emits one particle at the offset (0, 0.5, 0) of its identity node.
  const std::vector<uint32_t> pixels = Frame(0.1);
  ASSERT_EQ(rc.m_PPtcls.Data()[0].m_Particles.size(), 1u);
  EXPECT_TRUE(Lit(pixels, 0.0f, 0.5f));
  EXPECT_TRUE(Lit(pixels, 0.2f, 0.3f));
  EXPECT_TRUE(Lit(pixels, -0.2f, 0.7f));
  EXPECT_TRUE(Dark(pixels, 0.0f, 0.0f));
  EXPECT_TRUE(Dark(pixels, 0.35f, 0.5f));
  EXPECT_TRUE(Dark(pixels, 0.0f, 0.85f));
}

TEST_F(EffectsGL, TheEmitterDrawsTheParticlesOfTheModelsFrame) {
  rc.m_pC->m_Ptcls.Data()[0].m_DrawMode = 3;  // additive
  const std::vector<uint32_t> first = Frame(0.001);  // frame 0: one particle at the origin
  EXPECT_TRUE(Lit(first, 0.0f, 0.0f));
  EXPECT_TRUE(Dark(first, 0.25f, 0.0f));
  EXPECT_TRUE(Dark(first, 0.0f, 0.25f));
  // Frame 3: four particles 0.25 apart, and the half-loop copy of frame 1.
  const std::vector<uint32_t> last = Frame(3.0 / 30 + 0.001);
  EXPECT_TRUE(Lit(last, 0.0f, 0.0f));
  EXPECT_TRUE(Lit(last, 0.25f, 0.0f));
  EXPECT_TRUE(Lit(last, 0.5f, 0.0f));
  EXPECT_TRUE(Lit(last, 0.75f, 0.0f));
  EXPECT_TRUE(Dark(last, 0.625f, 0.0f));
  EXPECT_TRUE(Dark(last, -0.5f, 0.0f));
  EXPECT_TRUE(Dark(last, 0.5f, 0.3f));
  EXPECT_EQ(rc.m_Ptcls.Data()[0].m_SecondCopy, 1);
}

TEST_F(EffectsGL, ARibbonFillsTheSpaceItsSegmentSweptThrough) {
  rc.m_pC->m_Lines.Data()[0].m_DrawMode = 2;
  // The ribbon's node moves 0.25 along x a frame; the segment runs from y 0 to 1.
  Frame(0.001);                              // starts the clock
  Frame(1.0 / 30 + 0.001);                   // sample at x 0.25
  const std::vector<uint32_t> pixels = Frame(2.0 / 30 + 0.001);  // sample at x 0.5
  ASSERT_EQ(rc.m_Lines.Data()[0].m_DrawCount, 1u);
  EXPECT_TRUE(Lit(pixels, 0.375f, 0.5f));
  EXPECT_TRUE(Lit(pixels, 0.3f, 0.1f));
  EXPECT_TRUE(Lit(pixels, 0.45f, 0.9f));
  EXPECT_TRUE(Dark(pixels, 0.1f, 0.5f));
  EXPECT_TRUE(Dark(pixels, 0.6f, 0.5f));
  EXPECT_TRUE(Dark(pixels, 0.375f, -0.2f));
}

}  // namespace
