// The render queue on the recording back end: solid items before blended ones, one effect
// Begin per group, an alpha below 1 sending a solid part to the blended queue, draw mode 7
// dropped, parts that are not ready left out, and a composite instance queuing its meshes,
// particle systems, emitters and ribbons in that order with its environment copy.
#include <string>

#include "RXGraphics_A.h"
#include "RXGraphics_C.h"
#include "RXGraphics_Fx.h"
#include "RXGraphics_RA.h"
#include "RXGraphics_RC.h"
#include "RXGraphics_RenderPool.h"
#include "RXGraphics_Texture.h"
#include "test_graphics_effects_support.h"

namespace {

using tzgt::Engine;

class RenderPool : public ::testing::Test {
protected:
  RenderPool() : engine(tzp::D3D9Backend::Record, 64, 64) { m_pPool = RX_NEW(CRXGraphics_RenderPool, 1); }
  ~RenderPool() override { RX_DELETE(m_pPool); }
  void SetUp() override { ASSERT_TRUE(engine.ok()); }

  // The demo composite (strip with fx/skin, box with fx/mesh), its materials attached.
  CRXGraphics_C* Demo() {
    CRXGraphics_C* c = engine.m_pMgr->NewCEx(L"model/demo.tz", CRXGraphics_C::Callback(), CRXGraphics_C::Callback());
    EXPECT_TRUE(engine.Pump([c] { return c->m_Loaded != 0; }));
    for (DWORD m = 0; m < c->m_Meshes.Size(); ++m) {
      EXPECT_TRUE(tzet::Attach(engine, c->m_Meshes.Data()[m].m_Subs.Data()[0].m_pMaterial));
    }
    return c;
  }
  CRXGraphics_Mesh::CSub& Sub(CRXGraphics_C* c, DWORD mesh) { return c->m_Meshes.Data()[mesh].m_Subs.Data()[0]; }

  // Records, for every pass a part draws, the environment time it was drawn with.
  void Trace() {
    engine.m_pGraphics->m_Envionment.m_Callback = [this](CRXGraphics_Fx* fx, DWORD a, DWORD b) {
      m_Drawn.push_back({engine.m_pGraphics->m_Envionment.m_Time, fx});
      m_Parts.push_back({a, b});
    };
  }

  tzet::Scratch scratch;  // before the engine, which is made and ended inside it
  Engine engine;
  CRXGraphics_RenderPool* m_pPool = nullptr;
  std::vector<std::pair<double, CRXGraphics_Fx*>> m_Drawn;
  std::vector<std::pair<DWORD, DWORD>> m_Parts;
};

TEST_F(RenderPool, TwoEmptyQueuesBeginNothing) {
  engine.ClearCalls();
  EXPECT_EQ(m_pPool->Process(), 0u);
  EXPECT_TRUE(engine.Raw().empty());
}

TEST_F(RenderPool, SolidBeforeBlendedAndOneBeginPerEffectGroup) {
  CRXGraphics_C* c = Demo();
  CRXGraphics_Mesh::CSub& strip = Sub(c, 0);  // fx/skin
  CRXGraphics_Mesh::CSub& box = Sub(c, 1);    // fx/mesh
  CRXGraphics_Fx* skin = strip.m_pMaterial->m_pFx;
  CRXGraphics_Fx* mesh = box.m_pMaterial->m_pFx;
  ASSERT_NE(skin, mesh);
  CRXGraphics_Envionment& env = engine.m_pGraphics->m_Envionment;
  Trace();
  auto push = [&](CRXGraphics_Mesh::CSub& sub, double tag, float alpha) {
    env.m_Time = tag;
    env.m_Color.a = alpha;
    m_pPool->Push(&sub, nullptr);
  };
  push(box, 1, 1.0f);
  push(strip, 2, 1.0f);
  push(box, 3, 0.5f);  // a solid mode with alpha 0.5: blended
  push(box, 4, 1.0f);  // the same sub-mesh again: queued again, in its effect's group
  strip.m_Mode = 7;
  push(strip, 5, 1.0f);  // never queued
  strip.m_Mode = 0;
  box.m_Mode = 3;
  push(box, 6, 1.0f);  // additive: blended
  box.m_Mode = 0;
  EXPECT_EQ(m_pPool->m_Solid.Size(), 3u);
  EXPECT_EQ(m_pPool->m_Blend.Size(), 2u);

  engine.ClearCalls();
  engine.m_pGraphics->Begin();
  EXPECT_EQ(m_pPool->Process(), 3u);
  engine.m_pGraphics->End();
  const std::vector<std::pair<double, CRXGraphics_Fx*>> expected = {{1, mesh}, {4, mesh}, {2, skin}, {3, mesh}, {6, mesh}};
  EXPECT_EQ(m_Drawn, expected);
  for (const auto& part : m_Parts) EXPECT_EQ(part, std::make_pair(0xFFFFFFFFu, 0xFFFFFFFFu));
  // Begin sets the effect's vertex format first: one per group, each before its draws.
  std::vector<std::string> order;
  for (const tzp::D3D9Call& call : engine.Raw()) {
    if (call.method == "DrawIndexedPrimitive") order.push_back("draw");
    if (call.method == "SetFVF") order.push_back(call.args.at(0) == mesh->m_FVF ? "mesh" : "other");
    if (call.method == "SetVertexDeclaration") order.push_back("skin");
  }
  const std::vector<std::string> begins = {"mesh", "draw", "draw", skin->m_FVF != 0 ? "other" : "skin", "draw",
                                           "mesh", "draw", "draw"};
  EXPECT_EQ(order, begins);
  // Both queues are empty and the last effect was ended: it can be begun again.
  EXPECT_EQ(m_pPool->m_Solid.Size(), 0u);
  EXPECT_EQ(m_pPool->m_Blend.Size(), 0u);
  EXPECT_GT(mesh->Begin(), 0u);
  mesh->End();
  EXPECT_GT(skin->Begin(), 0u);
  skin->End();
  // The device keeps the environment of the last item drawn.
  EXPECT_EQ(env.m_Time, 6.0);
  env = CRXGraphics_Envionment();
  engine.m_pMgr->DeleteC(&c);
}

TEST_F(RenderPool, PartsThatAreNotReadyAreLeftOut) {
  CRXGraphics_C* c = Demo();
  CRXGraphics_Mesh::CSub& strip = Sub(c, 0);
  CRXGraphics_Mesh::CSub& box = Sub(c, 1);
  // A texture still loading keeps the box out; the strip of the same composite is queued.
  CRXGraphics_Texture loading;
  CRXGraphics_Material& material = *box.m_pMaterial;
  unsigned long& slot = material.m_Textures.Data()[0].m_Keys.begin()->second;
  const unsigned long held = slot;
  slot = reinterpret_cast<unsigned long>(&loading);
  material.m_AllTexturesLoaded = 0;
  CRXGraphics_RC rc;
  rc.m_pC = c;
  m_pPool->Push(&rc, nullptr);
  EXPECT_EQ(m_pPool->m_Solid.Size(), 1u);
  m_pPool->Process();
  slot = held;
  rc.m_pC = nullptr;
  // No effect, or an effect not loaded yet.
  CRXGraphics_Fx* fx = strip.m_pMaterial->m_pFx;
  strip.m_pMaterial->m_pFx = nullptr;
  m_pPool->Push(&strip, nullptr);
  EXPECT_EQ(m_pPool->m_Solid.Size(), 0u);
  strip.m_pMaterial->m_pFx = fx;
  fx->m_Loaded = 0;
  m_pPool->Push(&strip, nullptr);
  EXPECT_EQ(m_pPool->m_Solid.Size(), 0u);
  fx->m_Loaded = 1;
  // An instance whose model is not loaded: nothing; with it loaded: the part.
  CRXGraphics_A model;
  CRXGraphics_RA ra;
  ra.m_pA = &model;
  m_pPool->Push(&strip, &ra);
  EXPECT_EQ(m_pPool->m_Solid.Size(), 0u);
  model.m_Loaded = 1;
  m_pPool->Push(&strip, &ra);
  EXPECT_EQ(m_pPool->m_Solid.Size(), 1u);
  m_pPool->Process();
  ra.m_pA = nullptr;
  engine.m_pMgr->DeleteC(&c);
}

TEST_F(RenderPool, CompositeInstancesQueueMeshesThenSystemsEmittersAndRibbons) {
  CRXGraphics_RC rc;
  ASSERT_EQ(rc.Create(L"model/effects.tz", CRXGraphics_C::Callback(), CRXGraphics_C::Callback(), 0), 1);
  CRXGraphics_RA ra;
  ASSERT_EQ(ra.Create(L"model/effects.a3"), 1);
  ASSERT_TRUE(engine.Pump([&] { return rc.m_pC->m_Loaded != 0 && ra.m_pA->m_Loaded != 0; }));
  CRXGraphics_C* c = rc.m_pC;
  ASSERT_EQ(c->m_Ptcls.Size(), 1u);
  ASSERT_EQ(c->m_PPtcls.Size(), 1u);
  ASSERT_EQ(c->m_Lines.Size(), 1u);
  ASSERT_TRUE(tzet::Attach(engine, c->m_Ptcls.Data()[0].m_pMaterial));
  ASSERT_TRUE(tzet::Attach(engine, c->m_PPtcls.Data()[0].m_pMaterial));
  ASSERT_TRUE(tzet::Attach(engine, c->m_Lines.Data()[0].m_pMaterial));
  // Three frames, so that every part has something to draw.
  CRXGraphics_Envionment& env = engine.m_pGraphics->m_Envionment;
  for (int f = 0; f < 3; ++f) {
    env.m_Time = 0.1 + f / 30.0;
    ra.Build(env.m_Time, 1.0 / 30);
    rc.Build(env.m_Time, &ra);
  }
  ASSERT_EQ(rc.m_PPtcls.Size(), 1u);
  ASSERT_FALSE(rc.m_PPtcls.Data()[0].m_Particles.empty());
  ASSERT_GT(rc.m_Lines.Data()[0].m_DrawCount, 0u);
  env.m_Time = 42.0;
  Trace();  // the hook travels with the environment copy of the push
  m_pPool->Push(&rc, &ra);
  EXPECT_EQ(m_pPool->m_Blend.Size(), 3u);  // alpha blend, additive, alpha blend
  env = CRXGraphics_Envionment();
  engine.ClearCalls();
  engine.m_pGraphics->Begin();
  EXPECT_EQ(m_pPool->Process(), 0u);
  engine.m_pGraphics->End();
  // Drawn in the order pushed, each with the environment of the push, as parts (i, none).
  ASSERT_EQ(m_Drawn.size(), 3u);
  for (const auto& drawn : m_Drawn) EXPECT_EQ(drawn.first, 42.0);
  for (const auto& part : m_Parts) EXPECT_EQ(part, std::make_pair(0u, 0xFFFFFFFFu));
  std::vector<uint64_t> streams;
  for (const tzp::D3D9Call& call : engine.Raw()) {
    if (call.method == "SetStreamSource" && call.args.at(1) != 0) streams.push_back(call.args.at(1));
  }
  const std::vector<uint64_t> expected = {reinterpret_cast<uint64_t>(rc.m_PPtcls.Data()[0].m_VB.m_pVB),
                                          reinterpret_cast<uint64_t>(rc.m_Ptcls.Data()[0].m_VB.m_pVB),
                                          reinterpret_cast<uint64_t>(rc.m_Lines.Data()[0].m_VB.m_pVB)};
  EXPECT_EQ(streams, expected);
  // A part of mode 7 is never queued; the others still are.
  c->m_Ptcls.Data()[0].m_DrawMode = 7;
  m_pPool->Push(&rc, &ra);
  EXPECT_EQ(m_pPool->m_Blend.Size(), 2u);
  m_pPool->Process();
  env = CRXGraphics_Envionment();
  rc.Release();
  ra.Release();
}

}  // namespace
