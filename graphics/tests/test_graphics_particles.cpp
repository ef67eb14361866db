// Live particle systems and baked emitters on the recording back end: capacities, particle
// counts over time with the kernel's seeded random source, the emission accumulator, the
// limits at emission, sizes, sprite cells, face-motion angles, the half-loop copy, the
// passes, and parts placed by a null owner or bound to a node the owner does not have.
#include <cmath>
#include <cstring>
#include <limits>

#include "RXGraphics_A.h"
#include "RXGraphics_PPtcl.h"
#include "RXGraphics_Ptcl.h"
#include "RXGraphics_PtclQuad.h"
#include "RXGraphics_RA.h"
#include "RXGraphics_RC.h"
#include "RXGraphics_RPPtcl.h"
#include "RXGraphics_RPtcl.h"
#include "RXKernel.h"
#include "test_graphics_effects_support.h"

namespace {

using tzgt::Engine;
typedef CRXGraphics_PtclVertex Vertex;

class Particles : public ::testing::Test {
protected:
  Particles() : engine(tzp::D3D9Backend::Record, 64, 64) {}
  void SetUp() override {
    ASSERT_TRUE(engine.ok());
    CRXKernel::m_Random.Seed(20240601);
  }
  void TearDown() override { engine.m_pGraphics->m_Envionment = CRXGraphics_Envionment(); }

  // The first vertices of an instance's buffer.
  template <class R>
  std::vector<Vertex> Vertices(R& r, size_t count) {
    std::vector<Vertex> out(count);
    const unsigned char* bytes = r.m_VB.Lock(0, 0, D3DLOCK_READONLY);
    if (bytes != nullptr) {
      std::memcpy(out.data(), bytes, count * sizeof(Vertex));
      r.m_VB.Unlock();
    }
    return out;
  }
  int Draws() {
    int n = 0;
    for (const tzp::D3D9Call& call : engine.Raw()) n += call.method == "DrawIndexedPrimitive" ? 1 : 0;
    return n;
  }

  tzet::Scratch scratch;
  Engine engine;
};

CRXGraphics_PPtcl System(DWORD rate, double life) {
  CRXGraphics_PPtcl d;
  d.m_Rate = rate;
  d.m_Life = life;
  d.m_DrawMode = 2;
  return d;
}

TEST_F(Particles, CapacityFollowsRateAndLifeWithinTheIndexLimit) {
  struct Case {
    DWORD rate;
    double life;
    int capacity;
  };
  const Case cases[] = {
      {10, 2.0, 22},       {0, 1.0, 1},     {1, 0.5, 1},     {8192, 1.8, 16384},
      {100000, 3.0, 16384}, {10, std::numeric_limits<double>::quiet_NaN(), 1}, {10, -5.0, 1},
  };
  for (const Case& c : cases) {
    CRXGraphics_PPtcl d = System(c.rate, c.life);
    CRXGraphics_RPPtcl r;
    EXPECT_EQ(r.Create(&d), 1) << c.rate << " " << c.life;
    EXPECT_EQ(r.m_Capacity, c.capacity) << c.rate << " " << c.life;
    EXPECT_EQ(r.m_Valid, 1);
  }
}

TEST_F(Particles, EmissionAccumulatesTimeBelowOneAndEmitsOneABuildAfter) {
  // Rate 8 and steps of 1/16 (exact in binary): one particle every second build, besides the
  // one of the first build.
  CRXGraphics_PPtcl d = System(8, 10.0);
  CRXGraphics_RPPtcl r;
  ASSERT_EQ(r.Create(&d), 1);
  r.Build(0.25, nullptr);
  EXPECT_EQ(r.m_Particles.size(), 1u);
  const size_t counts[] = {1, 2, 2, 3, 3, 4, 4};
  for (int step = 1; step <= 7; ++step) {
    r.Build(0.25 + step / 16.0, nullptr);
    EXPECT_EQ(r.m_Particles.size(), counts[step - 1]) << step;
  }
  EXPECT_EQ(r.m_Accumulator, 1.0 / 16);
  // From a time of 1.0 on, one particle and an empty accumulator, whatever was saved up.
  CRXGraphics_PPtcl ten = System(10, 10.0);
  CRXGraphics_RPPtcl late;
  ASSERT_EQ(late.Create(&ten), 1);
  late.m_LastTime = 5.0;
  late.m_Accumulator = 0.35;
  late.Build(5.0, nullptr);
  EXPECT_EQ(late.m_Particles.size(), 1u);
  EXPECT_EQ(late.m_Accumulator, 0.0);
  // A rate of 0: only the particle of the first build.
  CRXGraphics_PPtcl none = System(0, 10.0);
  CRXGraphics_RPPtcl idle;
  ASSERT_EQ(idle.Create(&none), 1);
  for (int step = 0; step < 5; ++step) idle.Build(0.5 + step, nullptr);
  EXPECT_EQ(idle.m_Particles.size(), 1u);
}

TEST_F(Particles, NoBuildLetsMoreThanTheCapacityLive) {
  CRXGraphics_PPtcl d = System(10, 2.0);
  CRXGraphics_RPPtcl r;
  ASSERT_EQ(r.Create(&d), 1);
  ASSERT_EQ(r.m_Capacity, 22);
  // A clock that stays at 0 makes every build a first build, each with its particle.
  for (int i = 0; i < 40; ++i) r.Build(0.0, nullptr);
  EXPECT_EQ(r.m_Particles.size(), 22u);
  // A long step below 1.0 asks for many particles at once.
  CRXGraphics_RPPtcl burst;
  CRXGraphics_PPtcl fast = System(10000, 0.3);  // capacity 5000; the step asks for 9000
  ASSERT_EQ(burst.Create(&fast), 1);
  ASSERT_EQ(burst.m_Capacity, 5000);
  burst.Build(0.05, nullptr);
  burst.Build(0.95, nullptr);
  EXPECT_EQ(burst.m_Particles.size(), 5000u);  // the first one aged out
  // Over time after 1.0, one a build until the capacity is reached.
  for (int i = 0; i < 40; ++i) r.Build(1.0 + i * 0.001, nullptr);
  EXPECT_EQ(r.m_Particles.size(), 22u);
}

TEST_F(Particles, SeededRandomSourceGivesTheSameParticles) {
  CRXGraphics_PPtcl d = System(100, 5.0);
  d.m_AngleMin = 10;
  d.m_AngleMax = 20;
  d.m_SpinMin = -3;
  d.m_SpinMax = 3;
  auto run = [&d] {
    CRXKernel::m_Random.Seed(99);
    CRXGraphics_RPPtcl r;
    EXPECT_EQ(r.Create(&d), 1);
    r.Build(0.1, nullptr);
    r.Build(0.2, nullptr);
    return std::vector<CRXGraphics_RPPtcl::CNode>(r.m_Particles.begin(), r.m_Particles.end());
  };
  const auto first = run();
  const auto second = run();
  ASSERT_EQ(first.size(), 11u);  // 1, then 0.1 x 100 = 10
  ASSERT_EQ(second.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].m_Direction, second[i].m_Direction) << i;
    EXPECT_EQ(first[i].m_Angle, second[i].m_Angle) << i;
    EXPECT_NEAR(D3DXVec3Length(&first[i].m_Direction), 1.0f, 1e-5f) << i;
    // Whole degrees in [10, 20] at birth; the first particle has turned for 0.1 since.
    const double degrees = first[i].m_Angle / RXGraphics_PtclQuad::msc_dDegree;
    if (i > 0) {
      EXPECT_NEAR(degrees, std::round(degrees), 1e-3) << i;
    }
    EXPECT_GE(degrees, 10.0 - 0.3 - 1e-3) << i;
    EXPECT_LE(degrees, 20.0 + 0.3 + 1e-3) << i;
    const double spin = first[i].m_Spin / RXGraphics_PtclQuad::msc_dDegree;
    EXPECT_NEAR(spin, std::round(spin), 1e-3) << i;
    EXPECT_LE(std::fabs(spin), 3.0 + 1e-3) << i;
  }
}

TEST_F(Particles, SizesAndSpriteCellsFollowTheAge) {
  CRXGraphics_PPtcl d = System(10, 2.0);  // room for 22
  d.m_StartSize = 1.0f;
  d.m_EndSize = 3.0f;
  d.m_TileX = 2;
  d.m_TileY = 2;
  CRXGraphics_RPPtcl r;
  ASSERT_EQ(r.Create(&d), 1);
  r.m_StopEmit = 1;
  r.m_LastTime = 7.0;
  CRXGraphics_RPPtcl::CNode half;
  half.m_Position = D3DXVECTOR3(5, 6, 7);
  half.m_Age = 1.0;  // half the life
  CRXGraphics_RPPtcl::CNode old = half;
  old.m_Age = 0.99 * 2.0;
  r.m_Particles = {half, old};
  r.Build(7.0, nullptr);  // no time passes
  const std::vector<Vertex> v = Vertices(r, 8);
  // No camera: right (1, 0, 0), up (0, 1, 0); angle 0; half side 2.
  EXPECT_FLOAT_EQ(v[0].x, 3.0f);
  EXPECT_FLOAT_EQ(v[0].y, 4.0f);
  EXPECT_FLOAT_EQ(v[2].x, 7.0f);
  EXPECT_FLOAT_EQ(v[2].y, 8.0f);
  EXPECT_FLOAT_EQ(v[0].z, 7.0f);
  EXPECT_EQ(v[0].color, 0xFFFFFFFFu);
  // Age 0.5: cell 2 of 2 x 2 (column 0, row 1); age 0.99: cell 3.
  EXPECT_FLOAT_EQ(v[0].u, 0.0f);
  EXPECT_FLOAT_EQ(v[1].u, 0.5f);
  EXPECT_FLOAT_EQ(v[0].v, 1.0f);
  EXPECT_FLOAT_EQ(v[2].v, 0.5f);
  EXPECT_FLOAT_EQ(v[4].u, 0.5f);
  EXPECT_FLOAT_EQ(v[5].u, 1.0f);
  EXPECT_FLOAT_EQ(v[6].v, 0.5f);
  EXPECT_FLOAT_EQ(v[4].v, 1.0f);
  // Tile counts of 0 count as 1: the whole texture.
  d.m_TileX = 0;
  d.m_TileY = 0;
  r.Build(7.0, nullptr);
  const std::vector<Vertex> whole = Vertices(r, 4);
  EXPECT_FLOAT_EQ(whole[0].u, 0.0f);
  EXPECT_FLOAT_EQ(whole[1].u, 1.0f);
  EXPECT_FLOAT_EQ(whole[2].v, 0.0f);
  EXPECT_FLOAT_EQ(whole[0].v, 1.0f);
}

TEST_F(Particles, ColoursAndTurnsOfManyParticlesMatchTheOneByOneRules) {
  // 70 particles (more than one block of the fill, not a multiple of four) at spread ages
  // and angles, one of them far beyond a few turns.
  CRXGraphics_PPtcl d = System(20, 4.0);  // room for 84
  d.m_StartSize = 0.5f;
  d.m_EndSize = 1.5f;
  CRXGraphics_Material material;
  material.m_TimeColorTrack.m_Keys[0.0f] = D3DXCOLOR(1.0f, 1.0f, 1.0f, 1.0f);
  material.m_TimeColorTrack.m_Keys[0.5f] = D3DXCOLOR(1.0f, 0.5f, 0.0f, 1.0f);
  material.m_TimeColorTrack.m_Keys[1.0f] = D3DXCOLOR(0.0f, 0.0f, 0.0f, 0.0f);
  d.m_pMaterial = &material;
  CRXGraphics_RPPtcl r;
  ASSERT_EQ(r.Create(&d), 1);
  r.m_StopEmit = 1;
  r.m_LastTime = 3.0;
  for (int i = 0; i < 70; ++i) {
    CRXGraphics_RPPtcl::CNode node;
    node.m_Position = D3DXVECTOR3(static_cast<float>(i), 0, 0);
    node.m_Age = 4.0 * i / 69.0;
    node.m_Angle = i == 33 ? 1.0e6f : 0.37f * static_cast<float>(i) - 9.0f;
    r.m_Particles.push_back(node);
  }
  r.Build(3.0, nullptr);
  const std::vector<Vertex> v = Vertices(r, 4 * 70);
  RXGraphics_PtclQuad::CTimeColor track;
  track.Set(&material.m_TimeColorTrack);
  for (int i = 0; i < 70; ++i) {
    const float a = static_cast<float>(r.m_Particles[i].m_Age / 4.0);
    EXPECT_EQ(v[4 * i].color, track.At(a)) << i;
    EXPECT_EQ(v[4 * i + 3].color, track.At(a)) << i;
    // P + U + R - P: (right + up) turned by the angle, times the size.
    const float angle = r.m_Particles[i].m_Angle;
    const float size = 0.5f + a;
    const float dx = v[4 * i + 2].x - static_cast<float>(i);
    const float dy = v[4 * i + 2].y;
    EXPECT_NEAR(dx, (std::cos(angle) - std::sin(angle)) * size, 1e-4f) << i;
    EXPECT_NEAR(dy, (std::sin(angle) + std::cos(angle)) * size, 1e-4f) << i;
  }
  EXPECT_EQ(v[0].color, 0xFFFFFFFFu);
  EXPECT_EQ(v[4 * 69].color, 0u);
  // Halfway between the first two keys: (1, 0.75, 0.5, 1) x 255, truncated.
  EXPECT_EQ(track.At(0.25f), 0xFFFFBF7Fu);
  d.m_pMaterial = nullptr;
  // More particles than the buffers hold never reach them.
  CRXGraphics_PPtcl small = System(0, 1.0);
  CRXGraphics_RPPtcl tight;
  ASSERT_EQ(tight.Create(&small), 1);
  tight.m_Particles.assign(5, CRXGraphics_RPPtcl::CNode());
  tight.Build(0.5, nullptr);
  EXPECT_EQ(tight.m_Particles.size(), 1u);
}

TEST_F(Particles, NullOwnerPlacesByIdentityAndAMissingBindNodeEmitsNothing) {
  CRXGraphics_PPtcl d = System(10, 2.0);
  d.m_Offset = D3DXVECTOR3(1, 2, 3);
  d.m_BindNode = 2;
  D3DXMatrixTranslation(&engine.m_pGraphics->m_Envionment.m_World, 10, 0, 0);
  CRXGraphics_RPPtcl r;
  ASSERT_EQ(r.Create(&d), 1);
  r.Build(0.5, nullptr);
  ASSERT_EQ(r.m_Particles.size(), 1u);
  EXPECT_EQ(r.m_Particles[0].m_Position, D3DXVECTOR3(11, 2, 3));
  // An owner with two node matrices: node 2 is not there.
  CRXGraphics_A model;
  model.m_Loaded = 1;
  CRXGraphics_RA ra;
  ra.m_pA = &model;
  ra.m_Matrices.Resize(2);
  CRXGraphics_RPPtcl bound;
  ASSERT_EQ(bound.Create(&d), 1);
  bound.Build(0.5, &ra);
  bound.Build(0.9, &ra);
  EXPECT_TRUE(bound.m_Particles.empty());
  // With the node there, its matrix places the point.
  ra.m_Matrices.Resize(3);
  D3DXMatrixTranslation(&ra.m_Matrices.Data()[2], 0, 100, 0);
  bound.Build(1.5, &ra);
  ASSERT_FALSE(bound.m_Particles.empty());
  EXPECT_EQ(bound.m_Particles.back().m_Position, D3DXVECTOR3(11, 102, 3));
  ra.m_pA = nullptr;
}

TEST_F(Particles, AClockThatGoesBackCountsTheModelsFrames) {
  CRXGraphics_PPtcl d = System(0, 100.0);
  CRXGraphics_A model;
  model.m_FirstFrame = 0;
  model.m_LastFrame = 30;
  model.m_Loaded = 1;
  CRXGraphics_RA ra;
  ra.m_pA = &model;
  ra.m_Matrices.Resize(1);
  D3DXMatrixIdentity(&ra.m_Matrices.Data()[0]);
  CRXGraphics_RPPtcl r;
  ASSERT_EQ(r.Create(&d), 1);
  r.Build(20.0, &ra);
  r.Build(5.0, &ra);  // -15 + 30
  ASSERT_EQ(r.m_Particles.size(), 1u);
  EXPECT_DOUBLE_EQ(r.m_Particles[0].m_Age, 15.0);
  // Without a model length the step is 0.
  r.Build(1.0, nullptr);
  EXPECT_DOUBLE_EQ(r.m_Particles[0].m_Age, 15.0);
  ra.m_pA = nullptr;
}

TEST_F(Particles, StoppedEmissionRunsOutAndTheCompositeReportsIt) {
  CRXGraphics_RC rc;
  ASSERT_EQ(rc.Create(L"model/effects.tz", CRXGraphics_C::Callback(), CRXGraphics_C::Callback(), 0), 1);
  CRXGraphics_RA ra;
  ASSERT_EQ(ra.Create(L"model/effects.a3"), 1);
  rc.Build(0.1, &ra);
  EXPECT_EQ(rc.m_PPtcls.Size(), 0u);  // nothing before the composite has loaded
  ASSERT_TRUE(engine.Pump([&] { return rc.m_pC->m_Loaded != 0 && ra.m_pA->m_Loaded != 0; }));
  EXPECT_EQ(rc.IsPPtclPlay(), 0);
  auto build = [&](double t) {
    ra.Build(t, 1.0 / 30);
    rc.Build(t, &ra);
  };
  build(0.1);
  ASSERT_EQ(rc.m_PPtcls.Size(), 1u);
  ASSERT_EQ(rc.m_Ptcls.Size(), 1u);
  ASSERT_EQ(rc.m_Lines.Size(), 1u);
  EXPECT_EQ(rc.m_PPtcls.Data()[0].m_pPPtcl, &rc.m_pC->m_PPtcls.Data()[0]);
  EXPECT_EQ(rc.IsPPtclPlay(), 1);
  build(0.5);
  const size_t live = rc.m_PPtcls.Data()[0].m_Particles.size();
  EXPECT_EQ(live, 5u);  // 1, then 0.4 x 10
  rc.StopPPtclCreate();
  build(0.9);
  EXPECT_EQ(rc.m_PPtcls.Data()[0].m_Particles.size(), live);
  build(2.2);  // the first particle's age passes the life of 2
  EXPECT_EQ(rc.m_PPtcls.Data()[0].m_Particles.size(), live - 1);
  EXPECT_EQ(rc.IsPPtclPlay(), 1);
  build(3.0);
  EXPECT_EQ(rc.IsPPtclPlay(), 0);
  // Device loss drops the vertex buffers and keeps the rest; the reset makes them again.
  engine.m_pMgr->DeviceLost();
  EXPECT_EQ(rc.m_PPtcls.Data()[0].m_Valid, 0);
  EXPECT_EQ(rc.m_Lines.Data()[0].m_VB.m_pVB, nullptr);
  EXPECT_NE(rc.m_Ptcls.Data()[0].m_IB.m_pIB, nullptr);
  build(3.5);
  engine.m_pMgr->DeviceRest();
  EXPECT_EQ(rc.m_PPtcls.Data()[0].m_Valid, 1);
  EXPECT_EQ(rc.m_Ptcls.Data()[0].m_Valid, 1);
  EXPECT_EQ(rc.m_Lines.Data()[0].m_Valid, 1);
  rc.Release();
  EXPECT_EQ(rc.m_PPtcls.Size(), 0u);
  ra.Release();
}

TEST_F(Particles, PassOneSkipsBlendedSystemsAndADrawCoversTheLiveParticles) {
  CRXGraphics_C* c = engine.m_pMgr->NewCEx(L"model/effects.tz", CRXGraphics_C::Callback(), CRXGraphics_C::Callback());
  ASSERT_TRUE(engine.Pump([c] { return c->m_Loaded != 0; }));
  CRXGraphics_PPtcl& d = c->m_PPtcls.Data()[0];
  ASSERT_TRUE(tzet::Attach(engine, d.m_pMaterial));
  CRXGraphics_RPPtcl r;
  ASSERT_EQ(r.Create(&d), 1);
  r.Build(0.1, nullptr);
  r.Build(0.5, nullptr);
  ASSERT_EQ(r.m_Particles.size(), 5u);
  CRXGraphics& g = *engine.m_pGraphics;
  auto drawn = [&] {
    engine.ClearCalls();
    g.Begin();
    d.m_pMaterial->m_pFx->Begin();
    r.Prepare(nullptr);
    r.Draw(nullptr, 0, 0);
    d.m_pMaterial->m_pFx->End();
    g.End();
    return Draws();
  };
  EXPECT_EQ(drawn(), 1);
  std::vector<uint64_t> args;
  for (const tzp::D3D9Call& call : engine.Raw()) {
    if (call.method == "DrawIndexedPrimitive") args = call.args;
  }
  ASSERT_EQ(args.size(), 6u);
  EXPECT_EQ(args[3], 20u);  // 4 vertices a particle
  EXPECT_EQ(args[5], 10u);  // 2 triangles a particle
  g.m_Envionment.m_Pass = 1;
  EXPECT_EQ(drawn(), 0);
  // The pass a part draws in: pass 1 keeps solid parts; fog moves additive and multiplying
  // ones 3 passes on.
  using RXGraphics_PtclQuad::Pass;
  EXPECT_EQ(Pass(0), 1);
  EXPECT_EQ(Pass(1), 1);
  for (DWORD mode : {2u, 3u, 4u}) EXPECT_EQ(Pass(mode), -1) << mode;
  g.m_Envionment.m_Pass = 2;
  g.m_Fog = 1;
  EXPECT_EQ(Pass(2), 2);
  EXPECT_EQ(Pass(3), 5);
  EXPECT_EQ(Pass(4), 5);
  g.m_Fog = 0;
  g.m_Envionment.m_Pass = 0;
  r.Release();
  engine.m_pMgr->DeleteC(&c);
}

// ---- baked emitters

CRXGraphics_Ptcl Emitter(DWORD maxCount, std::initializer_list<float> ages) {
  CRXGraphics_Ptcl d;
  d.m_MaxCount = maxCount;
  d.m_DrawMode = 3;
  CRXGraphics_Ptcl::CFrame frame;
  for (float age : ages) {
    frame.m_Positions.push_back(D3DXVECTOR3(static_cast<float>(frame.m_Count), 0, 0));
    frame.m_Directions.push_back(D3DXVECTOR3(0, 1, 0));
    frame.m_Ages.push_back(age);
    frame.m_Sizes.push_back(0.5f);
    frame.m_Angles.push_back(0.0f);
    ++frame.m_Count;
  }
  d.m_Frames.push_back(frame);
  return d;
}

TEST_F(Particles, EmitterCellsRunOverTheSheetAndStopAtTheLast) {
  CRXGraphics_Ptcl d = Emitter(3, {0.5f, 1.0f, 0.0f});
  d.m_TileX = 4;
  d.m_TileY = 2;
  CRXGraphics_RPtcl r;
  ASSERT_EQ(r.Create(&d), 1);
  EXPECT_EQ(r.m_WorldPositions.size(), 6u);
  r.Build(nullptr);
  const std::vector<Vertex> v = Vertices(r, 12);
  // Age 0.5: cell 4 (column 0, row 1): u 0 to 0.25, v 0.5 to 1.
  EXPECT_FLOAT_EQ(v[0].u, 0.0f);
  EXPECT_FLOAT_EQ(v[1].u, 0.25f);
  EXPECT_FLOAT_EQ(v[2].v, 0.5f);
  EXPECT_FLOAT_EQ(v[0].v, 1.0f);
  // Age 1.0: the last cell, 7.
  EXPECT_FLOAT_EQ(v[4].u, 0.75f);
  EXPECT_FLOAT_EQ(v[5].u, 1.0f);
  EXPECT_FLOAT_EQ(v[6].v, 0.5f);
  // Age 0: cell 0. Positions: the particle at (2, 0, 0), half side 0.5.
  EXPECT_FLOAT_EQ(v[8].u, 0.0f);
  EXPECT_FLOAT_EQ(v[10].v, 0.0f);
  EXPECT_FLOAT_EQ(v[8].x, 1.5f);
  EXPECT_FLOAT_EQ(v[10].y, 0.5f);
  // Tiles of 0 from data: one cell.
  d.m_TileX = 0;
  r.Build(nullptr);
  const std::vector<Vertex> one = Vertices(r, 4);
  EXPECT_FLOAT_EQ(one[1].u, 1.0f);
}

TEST_F(Particles, FaceMotionAnglesFollowTheScreenDirection) {
  using RXGraphics_PtclQuad::ScreenAngle;
  EXPECT_FLOAT_EQ(ScreenAngle(0.0f, -1.0f), 6.2831855f);  // straight up the screen
  EXPECT_FLOAT_EQ(ScreenAngle(1.0f, 0.0f), 6.2831855f - static_cast<float>(D3DX_PI / 2));
  EXPECT_FLOAT_EQ(ScreenAngle(-1.0f, 0.0f), static_cast<float>(D3DX_PI / 2));
  EXPECT_FLOAT_EQ(ScreenAngle(0.0f, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(ScreenAngle(0.0f, 3.0f), 6.2831855f - static_cast<float>(D3DX_PI));
  // The fill loop's sine and cosine.
  for (float x = -40.0f; x < 40.0f; x += 0.37f) {
    float s, c;
    RXGraphics_PtclQuad::SinCos(x, &s, &c);
    EXPECT_NEAR(s, std::sin(x), 2e-6f) << x;
    EXPECT_NEAR(c, std::cos(x), 2e-6f) << x;
  }
}

// The fill loops' four-lane quad writer and colour packing give the bytes of the one-value
// forms: every cell of a 3 x 2 sheet, signed and zero coordinates; colours of tracks of 0, 1
// and 3 keys at, between and outside the keys, with channels no 32-bit integer holds.
TEST_F(Particles, FourLaneQuadsAndColoursAreTheBytesOfTheOneValueForms) {
  using namespace RXGraphics_PtclQuad;
  const float coordinates[][9] = {{1.5f, -2.25f, 3.0f, 0.125f, -0.5f, 0.0f, -0.0f, 0.75f, 2.0f},
                                  {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
                                  {-1e6f, 1e-6f, 7.0f, 3.3f, -3.3f, 1e-3f, 1e3f, -0.1f, 0.2f}};
  for (unsigned long long cell = 0; cell < 6; ++cell) {
    for (const auto& v : coordinates) {
      const CCell uv = CellUV(cell, 3, 2);
      CQuadTail tail;
      tail.Set(uv);
      CRXGraphics_PtclVertex one[4], four[4];
      std::memset(one, 0xCD, sizeof one);
      std::memset(four, 0xAB, sizeof four);
      WriteQuad(one, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], 0x80FF0102u, uv);
      StoreQuad(four, _mm_setr_ps(v[0], v[1], v[2], 0.0f), _mm_setr_ps(v[3], v[4], v[5], 0.0f),
                _mm_setr_ps(v[6], v[7], v[8], 0.0f), _mm_set1_epi32(static_cast<int>(0x80FF0102u)), tail);
      EXPECT_EQ(std::memcmp(one, four, sizeof one), 0) << "cell " << cell << " x " << v[0];
    }
  }

  const float huge = 1e10f, inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  CRXGraphics_Track<D3DXCOLOR> none, single, three;
  single.m_Keys[0.5f] = D3DXCOLOR(0.2f, 0.4f, 0.6f, 0.8f);
  three.m_Keys[0.0f] = D3DXCOLOR(1.0f, 0.9f, 0.5f, 1.0f);
  three.m_Keys[0.25f] = D3DXCOLOR(-0.5f, huge, 1.5f, 2.0f);
  three.m_Keys[1.0f] = D3DXCOLOR(nan, -inf, 0.0f, 0.003f);
  for (const CRXGraphics_Track<D3DXCOLOR>* track : {&none, &single, &three}) {
    CTimeColor colours;
    colours.Set(track);
    for (float t : {-1.0f, 0.0f, 0.1f, 0.25f, 0.3f, 0.5f, 0.99f, 1.0f, 2.0f}) {
      DWORD lanes[4];
      _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), colours.Splat(t));
      for (DWORD lane : lanes) EXPECT_EQ(lane, colours.At(t)) << "keys " << track->m_Keys.size() << " t " << t;
    }
  }
}

TEST_F(Particles, HalfLoopCopyStartsAfterHalfTheFrames) {
  CRXGraphics_Ptcl d;
  d.m_MaxCount = 2;
  d.m_HalfLoop = 1;
  for (int f = 0; f < 100; ++f) {
    CRXGraphics_Ptcl::CFrame frame;
    frame.m_Count = f % 2 == 0 ? 1 : 2;
    frame.m_Positions.assign(frame.m_Count, D3DXVECTOR3(static_cast<float>(f), 0, 0));
    frame.m_Directions.assign(frame.m_Count, D3DXVECTOR3(0, 0, 0));
    frame.m_Ages.assign(frame.m_Count, 0.0f);
    frame.m_Sizes.assign(frame.m_Count, 1.0f);
    frame.m_Angles.assign(frame.m_Count, 0.0f);
    d.m_Frames.push_back(frame);
  }
  CRXGraphics_A model;
  model.m_FirstFrame = 0;
  model.m_LastFrame = 100;
  model.m_Loaded = 1;
  CRXGraphics_RA ra;
  ra.m_pA = &model;
  CRXGraphics_RPtcl r;
  ASSERT_EQ(r.Create(&d), 1);
  long long first = 0, second = 0;
  ra.m_Frame = 40.0f;
  r.Build(&ra);
  r.FrameIndices(&ra, &first, &second);
  EXPECT_EQ(first, 40);
  EXPECT_EQ(second, -1);
  EXPECT_EQ(r.m_SecondCopy, 0);
  ra.m_Frame = 51.0f;
  r.Build(&ra);
  EXPECT_EQ(r.m_SecondCopy, 1);
  r.FrameIndices(&ra, &first, &second);
  EXPECT_EQ(first, 51);
  EXPECT_EQ(second, 1);
  // Frame 51 (two particles) and frame 1 (two) are written one after the other.
  const std::vector<Vertex> v = Vertices(r, 16);
  EXPECT_FLOAT_EQ(v[0].x, 50.0f);   // 51 - 1
  EXPECT_FLOAT_EQ(v[8].x, 0.0f);    // 1 - 1
  EXPECT_FLOAT_EQ(v[12].x, 0.0f);
  // Once started the copy stays on, also back before the middle.
  ra.m_Frame = 10.0f;
  r.Build(&ra);
  EXPECT_EQ(r.m_SecondCopy, 1);
  // Past the recorded frames: that copy draws nothing.
  ra.m_Frame = 150.0f;
  r.FrameIndices(&ra, &first, &second);
  EXPECT_EQ(r.CountOf(first), 0u);
  EXPECT_EQ(second, 0);
  ra.m_pA = nullptr;
}

TEST_F(Particles, EmittersDrawAtMostTheirMaxCountAndNothingInPassOneWhenAdditive) {
  CRXGraphics_C* c = engine.m_pMgr->NewCEx(L"model/effects.tz", CRXGraphics_C::Callback(), CRXGraphics_C::Callback());
  ASSERT_TRUE(engine.Pump([c] { return c->m_Loaded != 0; }));
  CRXGraphics_Ptcl& d = c->m_Ptcls.Data()[0];
  ASSERT_TRUE(tzet::Attach(engine, d.m_pMaterial));
  ASSERT_EQ(d.m_Frames.size(), 4u);
  d.m_MaxCount = 2;  // frame 3 holds 4 particles: 2 are drawn
  d.m_HalfLoop = 0;
  CRXGraphics_RPtcl r;
  ASSERT_EQ(r.Create(&d), 1);
  CRXGraphics_A model;
  model.m_FirstFrame = 0;
  model.m_LastFrame = 4;
  model.m_Loaded = 1;
  CRXGraphics_RA ra;
  ra.m_pA = &model;
  ra.m_Frame = 3.0f;
  r.Build(&ra);
  CRXGraphics& g = *engine.m_pGraphics;
  auto vertices = [&] {
    engine.ClearCalls();
    g.Begin();
    d.m_pMaterial->m_pFx->Begin();
    r.Prepare(&ra);
    r.Draw(&ra, 0, 0);
    d.m_pMaterial->m_pFx->End();
    g.End();
    uint64_t n = 0;
    for (const tzp::D3D9Call& call : engine.Raw()) {
      if (call.method == "DrawIndexedPrimitive") n += call.args.at(3);
    }
    return n;
  };
  EXPECT_EQ(vertices(), 8u);
  g.m_Envionment.m_Pass = 1;
  EXPECT_EQ(vertices(), 0u);  // additive in pass 1
  g.m_Envionment.m_Pass = 0;
  // Without an owner: the first recorded frame.
  r.Build(nullptr);
  engine.ClearCalls();
  g.Begin();
  d.m_pMaterial->m_pFx->Begin();
  r.Draw(nullptr, 0, 0);
  d.m_pMaterial->m_pFx->End();
  g.End();
  EXPECT_EQ(Draws(), 1);
  // The emitter's box follows its node's per-frame boxes.
  CRXGraphics_A* a = engine.m_pMgr->NewA(L"model/effects.a3", CRXGraphics_A::Callback(), CRXGraphics_A::Callback());
  ASSERT_TRUE(engine.Pump([a] { return a->m_Loaded != 0; }));
  ra.m_pA = a;
  ra.Build(3.0 / 30 + 0.001, 1.0 / 30);
  CRXGraphics_OBB box;
  d.Temp_OBB(&box, &ra);
  EXPECT_FLOAT_EQ(box.m_Corners[7].x, 0.85f);
  ra.m_pA = nullptr;
  engine.m_pMgr->DeleteA(&a);
  r.Release();
  engine.m_pMgr->DeleteC(&c);
}

}  // namespace
