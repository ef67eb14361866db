// The scene effects and their managers: what each add keeps, effect lifetimes (plays of the
// model, the followed actor, the server's ids), the projectile's flight and the spread of its
// sides, the tints, and the effect-model cache.
#include <cmath>
#include <memory>
#include <vector>

#include "EffectTest.h"
#include "RXKernel_Memory.h"
#include "VLMClient_Effect3DObjMgr.h"
#include "VLMClient_NPC.h"
#include "VLMClient_SceneEffect.h"
#include "VLMClient_SceneEffectMgr.h"
#include "VLMClient_Skill_Data.h"
#include "VLMClient_Skill_Play.h"
#include "tzp_msgbox.h"
#include "TestSupport.h"

namespace {

using efftest::Effects;

const DWORD kNPCType = 200001;  // sort 2: an NPC

float Horizontal(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
}

class SceneEffects : public Effects {
protected:
  void SetUp() override {
    Effects::SetUp();
    // The project's effect model (four frames of a composite with particles).
    const std::string data = std::string(tzt::SourceDir()) + "/data/model/";
    for (const char* ext : {".tz", ".a3"}) {
      const std::string bytes = efftest::ReadAll(data + "effects" + ext);
      ASSERT_FALSE(bytes.empty());
      ASSERT_TRUE(efftest::WriteAll(std::string("model/effects") + ext, bytes));
    }
    m_nOldLight = g_Global.m_Compositor.m_Enabled[0];
    m_fOldScale = g_Global.m_fEffectScale;
    g_Global.m_Compositor.m_Enabled[0] = 0;
    g_Global.m_fEffectScale = 1.0f;
  }
  void TearDown() override {
    g_Global.m_SceneMgr.Clear();
    g_Global.m_Effect3DObjMgr.Clear();
    for (auto& e : g_Global.m_NPCs) RX_DELETE(e.second);
    g_Global.m_NPCs.clear();
    g_Global.ClearSkillPlays(0);
    g_Global.m_Compositor.m_Enabled[0] = m_nOldLight;
    g_Global.m_fEffectScale = m_fOldScale;
    Effects::TearDown();
  }
  // An NPC in view at the point.
  CVLMClient_NPC* AddNPC(DWORD id, const D3DXVECTOR3& at) {
    if (g_Global.m_NPCs.count(id) != 0) RemoveNPC(id);
    CVLMClient_NPC* npc = RX_NEW(CVLMClient_NPC, 1);
    npc->m_dwID = id;
    npc->m_dwTypeID = kNPCType;
    npc->m_Walker.SetPos(&at);
    g_Global.m_NPCs[id] = npc;
    return npc;
  }
  void RemoveNPC(DWORD id) {
    RX_DELETE(g_Global.m_NPCs[id]);
    g_Global.m_NPCs.erase(id);
  }
  // Steps the manager with no time until the model's animation has loaded.
  bool LengthKnown(CVLMClient_Base_SceneEffect* e) {
    return engine.Pump([e] {
      g_Global.m_SceneMgr.Draw(0.0);
      return e->m_dDuration != 0.0;
    });
  }
  CVLMClient_SceneEffectMgr& mgr = g_Global.m_SceneMgr;
  int m_nOldLight = 0;
  float m_fOldScale = 1.0f;
};

TEST_F(SceneEffects, APointEffectPlaysItsModelOnceAndEnds) {
  const D3DXVECTOR3 at(3.0f, 1.0f, 4.0f);
  CVLMClient_Normal_SceneEffect* e = mgr.AddNormalEffect(L"model/effects", &at, 0.5f);
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(mgr.IsLive(e));
  EXPECT_EQ(e->m_nCount, 1);
  EXPECT_EQ(e->m_Model.m_vPos, at);
  EXPECT_FLOAT_EQ(e->m_Model.m_fDir, 0.5f);
  EXPECT_EQ(e->m_Model.m_strMesh, L"model/effects.tz");
  EXPECT_EQ(g_Global.m_Effect3DObjMgr.m_Models.count(L"model/effects"), 1u);
  ASSERT_TRUE(LengthKnown(e));
  EXPECT_NEAR(e->m_dDuration, 4.0 / 30.0, 1e-9);
  mgr.Draw(0.1);
  EXPECT_TRUE(mgr.IsLive(e));
  mgr.Draw(4.0 / 30.0 - 0.1);  // exactly one play: still on
  EXPECT_TRUE(mgr.IsLive(e));
  mgr.Draw(0.001);
  EXPECT_TRUE(mgr.m_Effects.empty());

  // A creator may start it part-way; a count of 0 plays until removed.
  e = mgr.AddNormalEffect(L"model/effects", &at, 0.0f);
  ASSERT_NE(e, nullptr);
  e->m_nCount = 0;
  e->m_dTime = 10.0;
  mgr.Draw(5.0);
  EXPECT_TRUE(mgr.IsLive(e));
  EXPECT_DOUBLE_EQ(e->m_dTime, 15.0);
  EXPECT_DOUBLE_EQ(e->m_Model.m_dTime, 15.0);
  mgr.Clear();
  EXPECT_TRUE(mgr.m_Effects.empty());
}

TEST_F(SceneEffects, AModelWithoutLengthPlaysUntilRemoved) {
  const D3DXVECTOR3 at(1.0f, 0.0f, 1.0f);
  CVLMClient_Normal_SceneEffect* e = mgr.AddNormalEffect(L"model/none", &at, 0.0f);
  ASSERT_NE(e, nullptr);
  engine.Pump([] { return true; });
  for (int i = 0; i < 50; ++i) mgr.Draw(1.0);
  EXPECT_TRUE(mgr.IsLive(e));
  EXPECT_EQ(e->m_dDuration, 0.0);
}

TEST_F(SceneEffects, ABoundEffectFollowsItsActorAndEndsWhenItIsGone) {
  CVLMClient_NPC* npc = AddNPC(7, D3DXVECTOR3(5.0f, 2.0f, 6.0f));
  npc->m_Walker.m_fRadian = 1.25f;
  CVLMClient_BindObj_SceneEffect* e = mgr.AddBindEffect(L"model/effects", kNPCType, 7);
  ASSERT_NE(e, nullptr);
  e->m_nCount = 0;  // past its one play it would end by itself
  mgr.Draw(0.02);
  EXPECT_EQ(e->m_Model.m_vPos, D3DXVECTOR3(5.0f, 2.0f, 6.0f));
  EXPECT_FLOAT_EQ(e->m_Model.m_fDir, 1.25f);
  const D3DXVECTOR3 moved(8.0f, 2.0f, 6.0f);
  npc->m_Walker.SetPos(&moved);
  mgr.Draw(0.02);
  EXPECT_EQ(e->m_Model.m_vPos, moved);
  RemoveNPC(7);
  mgr.Draw(0.02);
  EXPECT_TRUE(mgr.m_Effects.empty());
  // An actor that is not there at all: gone in the first frame.
  ASSERT_NE(mgr.AddBindEffect(L"model/effects", kNPCType, 8), nullptr);
  mgr.Draw(0.0);
  EXPECT_TRUE(mgr.m_Effects.empty());
}

TEST_F(SceneEffects, ServerOrderedEffectsByTheirIds) {
  CVLMClient_Skill_PlayParam a, b;
  a.dwID = 1;
  b.dwID = 2;
  // No skill-play description: no play, and the effects stay until their id is removed.
  CVLMClient_G2C_SceneEffect* first = mgr.AddG2CEffect(5, a);
  CVLMClient_G2C_SceneEffect* second = mgr.AddG2CEffect(5, b);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->m_pPlay, nullptr);
  EXPECT_EQ(mgr.m_Effects.size(), 2u);
  EXPECT_EQ(mgr.FindG2CEffect(5), first);  // the id keeps its first effect
  for (int i = 0; i < 10; ++i) mgr.Draw(1.0);
  EXPECT_EQ(mgr.m_Effects.size(), 2u);
  EXPECT_DOUBLE_EQ(second->m_dTime, 10.0);
  mgr.RemoveG2CEffect(5);
  EXPECT_FALSE(mgr.IsLive(first));
  EXPECT_TRUE(mgr.IsLive(second));
  EXPECT_TRUE(mgr.m_G2CEffects.empty());
  mgr.RemoveG2CEffect(5);  // unknown now: nothing
  mgr.RemoveG2CEffect(99);
  EXPECT_TRUE(mgr.IsLive(second));
}

// A kept effect that ends by itself takes its id with it: a new effect, even one made
// where the freed one lay, is never removed by that id.
TEST_F(SceneEffects, AnIdWhoseEffectEndedNamesNoOtherEffect) {
  class EndsAtOnce : public CVLMClient_G2C_SceneEffect {
  public:
    int Process(double) override { return 0; }
  };
  for (int round = 0; round < 20; ++round) {
    CVLMClient_G2C_SceneEffect* ends = RX_NEW(EndsAtOnce, 1);
    mgr.m_Effects.insert(ends);
    mgr.m_G2CEffects[9] = ends;
    mgr.Draw(0.1);
    EXPECT_EQ(mgr.m_G2CEffects.count(9), 0u);
    // Freed blocks are handed out again: the next effect may take the same address.
    CVLMClient_Skill_PlayParam p;
    CVLMClient_G2C_SceneEffect* fresh = mgr.AddG2CEffect(10, p);
    ASSERT_NE(fresh, nullptr);
    mgr.RemoveG2CEffect(9);
    EXPECT_TRUE(mgr.IsLive(fresh));
    EXPECT_EQ(mgr.FindG2CEffect(10), fresh);
    mgr.RemoveG2CEffect(10);
    EXPECT_TRUE(mgr.m_Effects.empty());
  }
}

// The play a server-ordered effect started is stopped when the effect goes, but a play the
// registry made later (perhaps where the first lay) is left alone.
TEST_F(SceneEffects, AServerOrderedEffectStopsOnlyItsOwnPlay) {
  auto data = std::make_shared<CVLMClient_Skill_Data>();
  ASSERT_TRUE(data->Parse("<SkillPlay><Node TYPE=\"2\"><Trackinfo Type=\"3\" Dir=\"0\" Delay=\"0\" ParamCount=\"2\" "
                          "Param1=\"0.3\" Param2=\"0.2\"/></Node></SkillPlay>"));
  CVLMClient_Skill_PlayParam param;
  for (int round = 0; round < 10; ++round) {
    CVLMClient_G2C_SceneEffect* e = RX_NEW(CVLMClient_G2C_SceneEffect, 1);
    e->m_pPlay = g_Global.NewSkillPlay(param, data);
    ASSERT_NE(e->m_pPlay, nullptr);
    e->m_dwPlaySerial = e->m_pPlay->m_dwSerial;
    g_Global.ClearSkillPlays(0);  // the map changed: the registry freed the play
    CVLMClient_Skill_Play* other = g_Global.NewSkillPlay(param, data);
    ASSERT_NE(other, nullptr);
    RX_DELETE(e);
    EXPECT_EQ(other->m_nStopSustained, 0);
    // Its own play, still registered, is stopped.
    e = RX_NEW(CVLMClient_G2C_SceneEffect, 1);
    e->m_pPlay = other;
    e->m_dwPlaySerial = other->m_dwSerial;
    RX_DELETE(e);
    EXPECT_EQ(other->m_nStopSustained, 1);
    g_Global.ClearSkillPlays(0);
  }
}

TEST_F(SceneEffects, Tints) {
  const D3DXVECTOR3 at(0.0f, 0.0f, 0.0f);
  AddNPC(3, D3DXVECTOR3(4.0f, 0.0f, 0.0f));
  CVLMClient_Normal_SceneEffect* point = mgr.AddNormalEffect(L"model/effects", &at, 0.0f);
  CVLMClient_Aoshu_Desc desc;
  desc.strPath = L"model/effects";
  desc.dwTargetTypeID = kNPCType;
  desc.dwTargetID = 3;
  desc.fSpeed = 1.0f;
  CVLMClient_Aoshu_SceneEffect* flight = mgr.AddAoshuEffect(desc);
  ASSERT_NE(point, nullptr);
  ASSERT_NE(flight, nullptr);
  point->m_nCount = 0;
  struct Case {
    int light;
    float scale;
    D3DXCOLOR point, flight;  // (r, g, b, a)
  } cases[] = {
      {0, 1.0f, D3DXCOLOR(1.0f, 1.0f, 1.0f, 1.0f), D3DXCOLOR(1.0f, 1.0f, 1.0f, 1.0f)},
      {0, 0.2f, D3DXCOLOR(0.2f, 0.2f, 0.2f, 1.0f), D3DXCOLOR(0.2f, 0.2f, 0.2f, 0.2f)},
      {1, 0.2f, D3DXCOLOR(0.5f, 0.5f, 0.5f, 1.0f), D3DXCOLOR(0.5f, 0.5f, 0.5f, 1.0f)},
  };
  for (const Case& c : cases) {
    g_Global.m_Compositor.m_Enabled[0] = c.light;
    g_Global.m_fEffectScale = c.scale;
    mgr.Draw(0.01);
    EXPECT_EQ(point->m_Model.m_Color, c.point) << c.light << " " << c.scale;
    for (const CVLMClient_Core_3DObj* m : {&flight->m_Model, &flight->m_ModelLeft, &flight->m_ModelRight})
      EXPECT_EQ(m->m_Color, c.flight) << c.light << " " << c.scale;
  }
}

// The sideways distance of the side models along a flight to a target d units away at
// speed 5, stepped by 0.05 s (a quarter unit a step).
struct Flight {
  std::vector<float> travelled, spread, left;  // left: horizontal distance to the target
  bool arrived = false;
  bool finite = true;
};

class Projectiles : public SceneEffects {
protected:
  Flight Fly(float d, const std::wstring& end = L"") {
    AddNPC(3, D3DXVECTOR3(d, 0.0f, 0.0f));
    CVLMClient_Aoshu_Desc desc;
    desc.strPath = L"model/effects";
    desc.dwTargetTypeID = kNPCType;
    desc.dwTargetID = 3;
    desc.fSpeed = 5.0f;
    desc.strEndEffect = end;
    CVLMClient_Aoshu_SceneEffect* p = mgr.AddAoshuEffect(desc);
    Flight f;
    if (p == nullptr) return f;
    for (int i = 0; i < 1000 && p->m_bArrived == 0; ++i) {
      if (p->Process(0.05) == 0) break;
      const float s = Horizontal(p->m_ModelLeft.m_vPos, p->m_Model.m_vPos);
      f.finite = f.finite && std::isfinite(s) && std::isfinite(p->m_Model.m_fRotX) &&
                 std::isfinite(p->m_vPos.x) && std::isfinite(p->m_fDir);
      // The sides lie on either side of the flight, level, at right angles to it.
      EXPECT_NEAR(Horizontal(p->m_ModelRight.m_vPos, p->m_Model.m_vPos), s, 1e-4);
      EXPECT_NEAR(p->m_ModelLeft.m_vPos.z - p->m_Model.m_vPos.z, -(p->m_ModelRight.m_vPos.z - p->m_Model.m_vPos.z),
                  1e-4);
      EXPECT_NEAR(p->m_ModelLeft.m_vPos.x, p->m_Model.m_vPos.x, 1e-4);
      if (p->m_bArrived == 0) {
        f.travelled.push_back(p->m_fTravelled);
        f.spread.push_back(s);
        f.left.push_back(Horizontal(p->m_vPos, p->m_vDest));
      }
    }
    f.arrived = p->m_bArrived != 0;
    return f;
  }
};

TEST_F(Projectiles, AFarTargetOpensNarrowsAndClosesTheSides) {
  const Flight f = Fly(10.0f);
  ASSERT_TRUE(f.arrived);
  ASSERT_TRUE(f.finite);
  ASSERT_GT(f.spread.size(), 30u);
  float widest = 0.0f;
  for (size_t i = 0; i < f.spread.size(); ++i) {
    const float t = f.travelled[i], s = f.spread[i];
    widest = std::max(widest, s);
    EXPECT_LE(s, 1.5f + 1e-4f) << t;
    if (t < 1.5f) {
      EXPECT_NEAR(s, 1.5f * t / 1.5f, 1e-4) << t;  // opening
    } else if (f.left[i] >= 1.5f) {
      const float r = std::max(0.0f, 6.0f - (t - 1.5f));
      EXPECT_NEAR(s, 1.4f * r / 6.0f + 0.1f, 1e-4) << t;  // narrowing to 0.1
    } else {
      EXPECT_LE(s, 0.1f + 1e-4f) << t;  // closing onto the target
      EXPECT_NEAR(s, 0.1f * f.left[i] / 1.5f, 1e-3) << t;
    }
  }
  EXPECT_GE(widest, 1.2f);
  EXPECT_LT(f.spread.back(), 0.03f);
}

TEST_F(Projectiles, ANearTargetKeepsTheSidesNarrow) {
  const Flight f = Fly(1.0f);
  ASSERT_TRUE(f.arrived);
  for (float s : f.spread) EXPECT_LE(s, 0.05f + 1e-5f);
}

TEST_F(Projectiles, LandingPlaysTheEndEffectOnceAndEndsWhenTheParticlesHaveDied) {
  Fly(3.0f, L"model/effects");
  // The projectile and its landing effect at the target.
  ASSERT_EQ(mgr.m_Effects.size(), 2u);
  const CVLMClient_Normal_SceneEffect* landing = nullptr;
  for (CVLMClient_Base_SceneEffect* e : mgr.m_Effects)
    if (auto* n = dynamic_cast<CVLMClient_Normal_SceneEffect*>(e)) landing = n;
  ASSERT_NE(landing, nullptr);
  EXPECT_NEAR(landing->m_vPos.x, 3.0f, 1e-4);
  EXPECT_EQ(landing->m_fDir, 0.0f);
  EXPECT_EQ(g_Global.m_Effect3DObjMgr.m_Models.size(), 1u);
  for (int i = 0; i < 3; ++i) mgr.Draw(0.001);
  EXPECT_EQ(mgr.m_Effects.size(), 1u);  // the landing effect plays on
  mgr.Clear();
  // Without an end effect nothing else starts.
  Fly(3.0f);
  EXPECT_EQ(mgr.m_Effects.size(), 1u);
}

TEST_F(Projectiles, FlightsThatCannotFlyLandAtOnceWithoutNaN) {
  struct Case {
    const char* what;
    float speed;
    bool target;
    D3DXVECTOR3 dir;
    D3DXVECTOR3 dest;  // expected destination
  } cases[] = {
      // Without a target: one unit along the launch direction.
      {"no target", 4.0f, false, D3DXVECTOR3(1.0f, 0.0f, 0.0f), D3DXVECTOR3(3.0f, 0.0f, 2.0f)},
      {"no target, no direction", 4.0f, false, D3DXVECTOR3(0.0f, 0.0f, 0.0f), D3DXVECTOR3(2.0f, 0.0f, 1.0f)},
      // A target at the launch point.
      {"coincident", 4.0f, true, D3DXVECTOR3(0.0f, 0.0f, -1.0f), D3DXVECTOR3(2.0f, 0.0f, 2.0f)},
      // Speed 0 or not a number would never arrive.
      {"speed 0", 0.0f, true, D3DXVECTOR3(0.0f, 0.0f, -1.0f), D3DXVECTOR3(2.0f, 0.0f, 2.0f)},
      {"speed NaN", std::nanf(""), true, D3DXVECTOR3(0.0f, 0.0f, -1.0f), D3DXVECTOR3(2.0f, 0.0f, 2.0f)},
  };
  for (const Case& c : cases) {
    if (c.target) AddNPC(3, D3DXVECTOR3(2.0f, 0.0f, 2.0f));
    CVLMClient_Aoshu_Desc desc;
    desc.strPath = L"model/effects";
    desc.vStart = D3DXVECTOR3(2.0f, 0.0f, 2.0f);
    desc.dwTargetTypeID = kNPCType;
    desc.dwTargetID = 3;
    desc.fSpeed = c.speed;
    desc.vDir = c.dir;
    CVLMClient_Aoshu_SceneEffect* p = mgr.AddAoshuEffect(desc);
    ASSERT_NE(p, nullptr) << c.what;
    EXPECT_NEAR(Horizontal(p->m_vDest, c.dest), 0.0f, 1e-5) << c.what;
    int steps = 0;
    while (p->m_bArrived == 0 && steps < 100) {
      p->Process(0.1);
      ++steps;
      EXPECT_TRUE(std::isfinite(p->m_Model.m_fRotX) && std::isfinite(p->m_fSpread) && std::isfinite(p->m_vPos.x))
          << c.what;
    }
    EXPECT_EQ(p->m_bArrived, 1) << c.what;
    EXPECT_LE(steps, c.speed > 0.0f && !c.target ? 3 : 1) << c.what;
    mgr.Clear();
    if (c.target) RemoveNPC(3);
  }
}

TEST_F(Projectiles, AFlightFollowsItsTargetAndKeepsItsLastDestination) {
  CVLMClient_NPC* npc = AddNPC(3, D3DXVECTOR3(10.0f, 0.0f, 0.0f));
  CVLMClient_Aoshu_Desc desc;
  desc.strPath = L"model/effects";
  desc.dwTargetTypeID = kNPCType;
  desc.dwTargetID = 3;
  desc.fSpeed = 5.0f;
  CVLMClient_Aoshu_SceneEffect* p = mgr.AddAoshuEffect(desc);
  ASSERT_NE(p, nullptr);
  p->Process(0.1);
  const D3DXVECTOR3 moved(10.0f, 0.0f, 6.0f);
  npc->m_Walker.SetPos(&moved);
  p->Process(0.1);
  EXPECT_NEAR(Horizontal(p->m_vDest, moved), 0.0f, 1e-5);
  RemoveNPC(3);
  for (int i = 0; i < 100 && p->m_bArrived == 0; ++i) p->Process(0.1);
  EXPECT_EQ(p->m_bArrived, 1);
  EXPECT_NEAR(Horizontal(p->m_vDest, moved), 0.0f, 1e-5);
  EXPECT_LT(Horizontal(p->m_vPos, moved), 0.6f);
}

TEST_F(SceneEffects, TheEffectModelCacheHoldsOneModelPerName) {
  CVLMClient_Effect3DObjMgr& cache = g_Global.m_Effect3DObjMgr;
  cache.Clear();
  cache.Load(L"model/effects", 1);
  CVLMClient_Core_3DObj* first = cache.m_Models.at(L"model/effects");
  cache.Load(L"model/effects", 0);
  EXPECT_EQ(cache.m_Models.size(), 1u);
  EXPECT_EQ(cache.m_Models.at(L"model/effects"), first);
  EXPECT_EQ(first->m_strMesh, L"model/effects.tz");
  EXPECT_EQ(first->m_strAnim, L"model/effects.a3");
  cache.Load(L"MODEL/effects", 1);  // another name: another model
  cache.Load(L"model/missing", 1);  // a file that is not there keeps its place too
  EXPECT_EQ(cache.m_Models.size(), 3u);
  cache.Load(L"model/missing", 1);
  EXPECT_EQ(cache.m_Models.size(), 3u);
  cache.Clear();
  EXPECT_TRUE(cache.m_Models.empty());
}

// Without the graphics engine no model can be made: the point and bound effects show the
// path and are not kept; the projectile does not look at its models.
TEST(SceneEffectsWithoutGraphics, EffectsWhoseModelFailsAreFreedAtOnce) {
  std::vector<std::wstring> boxes;
  const tzp::MessageBoxHandler old = tzp::SetMessageBoxHandler([&boxes](const tzp::MessageBoxCall& call) {
    boxes.push_back(call.text + L"|" + call.caption);
    return IDOK;
  });
  CVLMClient_SceneEffectMgr& mgr = g_Global.m_SceneMgr;
  const D3DXVECTOR3 at(1.0f, 2.0f, 3.0f);
  EXPECT_EQ(mgr.AddNormalEffect(L"skill/gone", &at, 0.0f), nullptr);
  EXPECT_EQ(mgr.AddBindEffect(L"skill/away", kNPCType, 1), nullptr);
  EXPECT_TRUE(mgr.m_Effects.empty());
  EXPECT_EQ(boxes, std::vector<std::wstring>({L"skill/gone|skill/gone", L"skill/away|skill/away"}));
  CVLMClient_Aoshu_Desc desc;
  desc.strPath = L"skill/gone";
  EXPECT_NE(mgr.AddAoshuEffect(desc), nullptr);
  EXPECT_EQ(mgr.m_Effects.size(), 1u);
  mgr.Clear();
  g_Global.m_Effect3DObjMgr.Clear();
  tzp::SetMessageBoxHandler(old);
}

}  // namespace
