// Ribbon trails on the recording back end: the capacity, when samples are taken (the clock,
// the draw track, a full list), texture coordinates by arc length, the single band of a
// life of 0, culling switched off around the draw, and ribbons placed by a null owner or
// bound to a node the owner does not have.
#include <cmath>
#include <utility>

#include "RXGraphics_A.h"
#include "RXGraphics_Camera.h"
#include "RXGraphics_Line.h"
#include "RXGraphics_Material.h"
#include "RXGraphics_PtclQuad.h"
#include "RXGraphics_RA.h"
#include "RXGraphics_RLine.h"
#include "test_graphics_effects_support.h"

namespace {

using tzgt::Engine;
// Drives ribbons with clock values set by hand and checks the samples, vertices and device calls
// that result. A test takes a description, made by Line or loaded with a composite, creates a
// CRXGraphics_RLine from it and then builds repeatedly through At, where the first build merely
// starts the clock. The ribbon goes on reading its description after Create, so the description
// has to outlive its use, and edits to it show in the next step. Clock, world matrix and camera
// reach the ribbon through the engine's shared environment.
typedef CRXGraphics_PtclVertex Vertex;

class Ribbons : public ::testing::Test {
protected:
  Ribbons() : engine(tzp::D3D9Backend::Record, 64, 64) {}
  void SetUp() override { ASSERT_TRUE(engine.ok()); }
  // Tests store addresses of their own locals, such as a camera, in the environment. Resetting it
  // here drops them before the engine is destroyed.
  void TearDown() override { engine.m_pGraphics->m_Envionment = CRXGraphics_Envionment(); }

  // Builds at the clock value.
  void At(CRXGraphics_RLine& r, double time, CRXGraphics_RA* pRA = nullptr) {
    // Build receives no time, it reads the environment's clock, so this has to be set first.
    engine.m_pGraphics->m_Envionment.m_Time = time;
    r.Build(pRA);
  }
  // Copies the first count vertices out while the buffer is locked, as the pointer is not valid
  // after Unlock. The caller must keep count within the buffer. If the lock fails, the vertices
  // come back as constructed.
  std::vector<Vertex> Vertices(CRXGraphics_RLine& r, size_t count) {
    std::vector<Vertex> out(count);
    const unsigned char* bytes = r.m_VB.Lock(0, 0, D3DLOCK_READONLY);
    if (bytes != nullptr) {
      std::memcpy(out.data(), bytes, count * sizeof(Vertex));
      r.m_VB.Unlock();
    }
    return out;
  }
  // Lists the samples from head to tail, oldest first. The nodes still belong to the ribbon, so
  // the pointers go stale once a build or a release removes them.
  static std::vector<CRXGraphics_RLine::CNode*> Samples(CRXGraphics_RLine& r) {
    std::vector<CRXGraphics_RLine::CNode*> out;
    for (CRXGraphics_RLine::CNode* n = r.m_Nodes.Head(); n != nullptr; n = r.m_Nodes.Next(n)) out.push_back(n);
    return out;
  }

  // Members are destroyed in reverse order, so the engine ends while scratch still exists.
  tzet::Scratch scratch;
  Engine engine;
};

CRXGraphics_Line Line(double life) {
  CRXGraphics_Line d;
  d.m_DrawMode = 2;
  d.m_Points[0] = D3DXVECTOR3(0, 0, 0);
  d.m_Points[1] = D3DXVECTOR3(0, 1, 0);
  d.m_Life = life;
  d.m_Width = 0.5f;
  return d;
}

TEST_F(Ribbons, CapacityIsSixtySixSamplesATimeUnitWithinTheIndexLimit) {
  // Life times 66, cut to a whole number and held within 1 to 16384: 0.001 gives 0.066, so 0,
  // raised to 1; 248 gives 16368; 1000 gives 66000, lowered to 16384.
  const std::pair<double, DWORD> cases[] = {{0.5, 33}, {0.0, 1}, {0.001, 1}, {248.0, 16368}, {1000.0, 16384}, {-2.0, 1}};
  for (const auto& c : cases) {
    CRXGraphics_Line d = Line(c.first);
    CRXGraphics_RLine r;
    EXPECT_EQ(r.Create(&d), 1) << c.first;
    EXPECT_EQ(r.m_Capacity, c.second) << c.first;
  }
}

TEST_F(Ribbons, SamplesStartWithTheSecondBuildAndAgeOut) {
  CRXGraphics_Line d = Line(0.5);
  CRXGraphics_RLine r;
  ASSERT_EQ(r.Create(&d), 1);
  At(r, 10.0);
  EXPECT_EQ(r.m_Nodes.Count(), 0u);  // the first build starts the clock
  At(r, 10.0);
  EXPECT_EQ(r.m_Nodes.Count(), 0u);  // no time passed: nothing
  At(r, 10.1);
  EXPECT_EQ(r.m_Nodes.Count(), 1u);
  EXPECT_EQ(r.m_DrawCount, 0u);  // one sample draws nothing
  At(r, 10.2);
  EXPECT_EQ(r.m_Nodes.Count(), 2u);
  // A band joins two neighbouring samples, so n samples draw n - 1 bands.
  EXPECT_EQ(r.m_DrawCount, 1u);
  At(r, 10.2);
  EXPECT_EQ(r.m_Nodes.Count(), 2u);
  EXPECT_EQ(Samples(r)[0]->m_Color, 0xFFFFFFFFu);
  // Samples older than the life go.
  At(r, 10.65);
  EXPECT_EQ(r.m_Nodes.Count(), 2u);  // 0.55 and 0.45 old: the first went, one came
  r.ReleaseNode();
  EXPECT_EQ(r.m_Nodes.Count(), 0u);
}

TEST_F(Ribbons, AFullListRefusesSamplesAndKeepsItsGeometry) {
  CRXGraphics_Line d = Line(0.05);  // capacity 3
  CRXGraphics_RLine r;
  ASSERT_EQ(r.Create(&d), 1);
  ASSERT_EQ(r.m_Capacity, 3u);
  At(r, 1.0);
  // Builds 1 to 3 fill the list and 4 and 5 are refused. The oldest sample is 0.004 old by then,
  // well within the life of 0.05, so none makes room by expiring.
  for (int i = 1; i <= 5; ++i) At(r, 1.0 + 0.001 * i);
  EXPECT_EQ(r.m_Nodes.Count(), 3u);
  EXPECT_EQ(r.m_DrawCount, 2u);
}

TEST_F(Ribbons, AMoveHandsTheBuffersAndSamplesOverAndLeavesTheSourceEmpty) {
  CRXGraphics_Line d = Line(0.5);
  CRXGraphics_RLine r;
  ASSERT_EQ(r.Create(&d), 1);
  At(r, 1.0);
  At(r, 1.1);
  At(r, 1.2);
  ASSERT_EQ(r.m_Nodes.Count(), 2u);
  // Kept before the move, to show that the very same device buffers change hands and are not
  // created anew.
  IDirect3DVertexBuffer9* vb = r.m_VB.m_pVB;
  IDirect3DIndexBuffer9* ib = r.m_IB.m_pIB;
  ASSERT_NE(vb, nullptr);
  ASSERT_NE(ib, nullptr);
  CRXGraphics_RLine moved(std::move(r));
  EXPECT_EQ(moved.m_VB.m_pVB, vb);
  EXPECT_EQ(moved.m_IB.m_pIB, ib);
  EXPECT_EQ(moved.m_Nodes.Count(), 2u);
  EXPECT_EQ(moved.m_DrawCount, 1u);
  // The source must give up its pointers, or both objects would release the same buffers.
  EXPECT_EQ(r.m_VB.m_pVB, nullptr);
  EXPECT_EQ(r.m_IB.m_pIB, nullptr);
  EXPECT_EQ(r.m_Valid, 0);
  EXPECT_EQ(r.m_DrawCount, 0u);
  CRXGraphics_RLine assigned;
  assigned = std::move(moved);
  EXPECT_EQ(assigned.m_VB.m_pVB, vb);
  EXPECT_EQ(moved.m_VB.m_pVB, nullptr);
  // The clock moved along too: a ribbon starting afresh would spend this build on starting its
  // clock and stay at 2 samples.
  At(assigned, 1.3);
  EXPECT_EQ(assigned.m_Nodes.Count(), 3u);
  EXPECT_EQ(assigned.m_DrawCount, 2u);
}

TEST_F(Ribbons, TextureRunsByArcLengthFromTheOldestSample) {
  CRXGraphics_Line d = Line(1.0);
  CRXGraphics_RLine r;
  ASSERT_EQ(r.Create(&d), 1);
  // Midpoints 1 and 3 apart, tiles 1 x 1.
  const float xs[3] = {0.0f, 1.0f, 4.0f};
  // Nodes are placed by hand, not by Build, to fix their spacing exactly. Pushing at the tail
  // makes the first one the oldest.
  for (float x : xs) {
    CRXGraphics_RLine::CNode* n = RX_NEW(CRXGraphics_RLine::CNode, 1);
    n->m_A = D3DXVECTOR3(x, 0, 0);
    n->m_B = D3DXVECTOR3(x, 1, 0);
    r.m_Nodes.PushTail(n);
  }
  // The total length is 4 and u falls from 1 by the share covered: 1, then 1 - 1/4 = 0.75, then 0.
  r.CalcUV(nullptr);
  const auto samples = Samples(r);
  EXPECT_FLOAT_EQ(samples[0]->m_UVA.x, 1.0f);
  EXPECT_FLOAT_EQ(samples[1]->m_UVA.x, 0.75f);
  EXPECT_FLOAT_EQ(samples[2]->m_UVA.x, 0.0f);
  EXPECT_FLOAT_EQ(samples[1]->m_UVB.x, 0.75f);
  EXPECT_FLOAT_EQ(samples[0]->m_UVA.y, 1.0f);  // A edge at the bottom of the cell
  EXPECT_FLOAT_EQ(samples[0]->m_UVB.y, 0.0f);
  // A material's tile track picks the cell; tile counts of 0 count as 1.
  CRXGraphics_Material material;
  material.m_TileX = 2;
  material.m_TileY = 2;
  // Cell 3 of a 2 x 2 sheet is column 1, row 1, covering 0.5 to 1 both ways. The middle sample
  // gets 0.5 + 0.75 * 0.5 = 0.875.
  material.m_TileTrack.m_Keys[0.0f] = 3;
  d.m_pMaterial = &material;
  r.CalcUV(nullptr);
  EXPECT_FLOAT_EQ(samples[0]->m_UVA.x, 1.0f);
  EXPECT_FLOAT_EQ(samples[1]->m_UVA.x, 0.875f);
  EXPECT_FLOAT_EQ(samples[2]->m_UVA.x, 0.5f);
  EXPECT_FLOAT_EQ(samples[0]->m_UVB.y, 0.5f);
  material.m_TileX = 0;
  material.m_TileY = 0;
  r.CalcUV(nullptr);
  EXPECT_FLOAT_EQ(samples[0]->m_UVA.x, 1.0f);
  EXPECT_FLOAT_EQ(samples[2]->m_UVA.x, 0.0f);
  EXPECT_FLOAT_EQ(samples[0]->m_UVA.y, 4.0f);  // cell 3 of a 1 x 1 sheet: row 3
  // The material is a local declared after d and r and is destroyed before them, so the
  // description must let go of it.
  d.m_pMaterial = nullptr;
  // Samples in one spot: no length to share, the texture barely moves.
  for (CRXGraphics_RLine::CNode* n : samples) n->m_A = n->m_B = D3DXVECTOR3(0, 0, 0);
  r.CalcUV(nullptr);
  // With a total length of 0 a plain share would be 0 / 0; the result has to stay a finite number.
  EXPECT_FLOAT_EQ(samples[2]->m_UVA.x, 1.0f);
}

TEST_F(Ribbons, ALifeOfZeroDrawsOneCameraFacingBandReplacedEveryFrame) {
  CRXGraphics_Line d = Line(0.0);
  CRXGraphics_RLine r;
  ASSERT_EQ(r.Create(&d), 1);
  CRXGraphics_Camera camera;
  D3DXVECTOR3 eye(0, 0, 5), at(0, 0, 0), up(0, 1, 0);
  camera.Set(&eye, &at, &up);
  // The band is turned towards this camera, so it has to be set before the builds.
  engine.m_pGraphics->m_Envionment.m_pCamera = &camera;
  At(r, 1.0);
  At(r, 2.0);
  ASSERT_EQ(r.m_Nodes.Count(), 2u);
  EXPECT_EQ(r.m_DrawCount, 1u);
  // Both ends are sampled in one build and replace the previous pair, so the count stays at 2
  // where a longer life would add to it.
  At(r, 3.0);
  ASSERT_EQ(r.m_Nodes.Count(), 2u);
  EXPECT_EQ(r.m_DrawCount, 1u);
  // Along y, seen along -z: the band spreads along x by the width.
  const std::vector<Vertex> v = Vertices(r, 4);
  // A width of 0.5 centred on x = 0 puts the two edges at -0.25 and 0.25, so their sum is 0.
  EXPECT_FLOAT_EQ(std::fabs(v[0].x - v[1].x), 0.5f);
  EXPECT_FLOAT_EQ(v[0].x + v[1].x, 0.0f);
  EXPECT_FLOAT_EQ(v[0].y, 0.0f);
  EXPECT_FLOAT_EQ(v[2].y, 1.0f);
  EXPECT_FLOAT_EQ(v[0].z, 0.0f);
  EXPECT_FLOAT_EQ(v[0].nx, 0.0f);
  // Ends that coincide give no band.
  d.m_Points[1] = d.m_Points[0];
  At(r, 4.0);
  EXPECT_EQ(r.m_Nodes.Count(), 0u);
  EXPECT_EQ(r.m_DrawCount, 0u);
}

TEST_F(Ribbons, TheDrawTrackDecidesWhenSamplesAreTaken) {
  CRXGraphics_Line d = Line(10.0);
  CRXGraphics_Material material;
  // Keys are looked up by the owner's frame and hold until the next key: frame 9.9 still reads 1,
  // frames 10 and 12 read 0.
  material.m_DrawTrack.m_Keys[0.0f] = 1;
  material.m_DrawTrack.m_Keys[10.0f] = 0;
  d.m_pMaterial = &material;
  CRXGraphics_A model;
  model.m_Loaded = 1;
  CRXGraphics_RA ra;
  ra.m_pA = &model;
  // One matrix gives the owner a single node, number 0.
  ra.m_Matrices.Resize(1);
  D3DXMatrixIdentity(&ra.m_Matrices.Data()[0]);
  CRXGraphics_RLine r;
  ASSERT_EQ(r.Create(&d), 1);
  ra.m_Frame = 0.0f;
  At(r, 1.0, &ra);
  ra.m_Frame = 5.0f;
  At(r, 1.1, &ra);
  ra.m_Frame = 9.9f;
  At(r, 1.2, &ra);
  // The build at frame 0 started the clock; frames 5 and 9.9 gave one sample each.
  EXPECT_EQ(r.m_Nodes.Count(), 2u);
  ra.m_Frame = 10.0f;
  At(r, 1.3, &ra);
  ra.m_Frame = 12.0f;
  At(r, 1.4, &ra);
  EXPECT_EQ(r.m_Nodes.Count(), 2u);
  // Taken at 1.1 and last built at 1.4, so 0.3 old, although the track refused new samples
  // meanwhile.
  EXPECT_NEAR(Samples(r)[0]->m_Age, 0.3, 1e-9);  // existing samples still age
  d.m_pMaterial = nullptr;
  // The model is a local put in by hand, so it is taken out again before ra's destructor runs.
  ra.m_pA = nullptr;
}

TEST_F(Ribbons, NullOwnerPlacesByIdentityAndAMissingBindNodeTakesNoSample) {
  CRXGraphics_Line d = Line(1.0);
  d.m_BindNode = 1;
  D3DXMatrixTranslation(&engine.m_pGraphics->m_Envionment.m_World, 3, 0, 0);
  CRXGraphics_RLine r;
  ASSERT_EQ(r.Create(&d), 1);
  At(r, 1.0);
  At(r, 1.1);
  ASSERT_EQ(r.m_Nodes.Count(), 1u);
  // Without an owner the bind node 1 is ignored and just the world matrix applies, moving (0, 0,
  // 0) to (3, 0, 0).
  EXPECT_EQ(Samples(r)[0]->m_A, D3DXVECTOR3(3, 0, 0));
  EXPECT_EQ(Samples(r)[0]->m_B, D3DXVECTOR3(3, 1, 0));
  CRXGraphics_A model;
  model.m_Loaded = 1;
  CRXGraphics_RA ra;
  ra.m_pA = &model;
  ra.m_Matrices.Resize(1);
  D3DXMatrixIdentity(&ra.m_Matrices.Data()[0]);
  // The owner has a single matrix, index 0, so bind node 1 does not exist and this build adds
  // nothing.
  At(r, 1.2, &ra);
  EXPECT_EQ(r.m_Nodes.Count(), 1u);
  ra.m_pA = nullptr;
}

TEST_F(Ribbons, CullingIsOffAroundTheDraw) {
  CRXGraphics_C* c = engine.m_pMgr->NewCEx(L"model/effects.tz", CRXGraphics_C::Callback(), CRXGraphics_C::Callback());
  ASSERT_TRUE(engine.Pump([c] { return c->m_Loaded != 0; }));
  CRXGraphics_Line& d = c->m_Lines.Data()[0];
  ASSERT_TRUE(tzet::Attach(engine, d.m_pMaterial));
  CRXGraphics_RLine r;
  ASSERT_EQ(r.Create(&d), 1);
  At(r, 1.0);
  At(r, 1.1);
  // Moving the world between the builds puts the two samples 1 apart, so the band between them has
  // an area.
  D3DXMatrixTranslation(&engine.m_pGraphics->m_Envionment.m_World, 1, 0, 0);
  At(r, 1.2);
  ASSERT_EQ(r.m_DrawCount, 1u);
  CRXGraphics& g = *engine.m_pGraphics;
  engine.ClearCalls();
  g.Begin();
  // Prepare and Draw run between the effect's Begin and End, in that order.
  d.m_pMaterial->m_pFx->Begin();
  r.Prepare(nullptr);
  r.Draw(nullptr, 0, 0);
  d.m_pMaterial->m_pFx->End();
  g.End();
  std::vector<std::string> order;
  for (const tzp::D3D9Call& call : engine.Raw()) {
    if (call.method == "DrawIndexedPrimitive") order.push_back("draw");
    if (call.method == "SetRenderState" && call.args.at(0) == D3DRS_CULLMODE) {
      order.push_back(call.args.at(1) == D3DCULL_NONE ? "none" : call.args.at(1) == D3DCULL_CW ? "cw" : "other");
    }
  }
  ASSERT_GE(order.size(), 3u);
  // Just the last three entries count, because cull states may also be set before the ribbon's
  // own.
  const std::vector<std::string> tail(order.end() - 3, order.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"none", "draw", "cw"}));
  // Pass 1 skips the blended ribbon.
  g.m_Envionment.m_Pass = 1;
  // The pass is tested before the device is touched, so not a single call may be recorded.
  engine.ClearCalls();
  r.Draw(nullptr, 0, 0);
  EXPECT_TRUE(engine.Raw().empty());
  // The ribbon goes first, since its description d lives inside the composite deleted next.
  r.Release();
  engine.m_pMgr->DeleteC(&c);
}

}  // namespace
