// The effect tracks of a play: the effect track's delay, one-shot end, binds, plugs, beams
// and flights; the projectile hand-over; the special effect's arc; the area's spawn
// intervals; the Duohun copies; the effect tint.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "ActorTest_EffectModels.h"
#include "RXKernel.h"
#include "SkillTest.h"
#include "VLMClient_Animal.h"
#include "VLMClient_SceneEffect.h"
#include "VLMClient_SceneEffectMgr.h"
#include "VLMClient_Skill_AoshudanTrack.h"
#include "VLMClient_Skill_AreaEffectTrack.h"
#include "VLMClient_Skill_DuoHunTrack.h"
#include "VLMClient_Skill_EffectTrack.h"
#include "VLMClient_Skill_SpecialEffectTrack.h"

namespace {


void ExpectColor(const D3DXCOLOR& want, const D3DXCOLOR& got) {
  EXPECT_FLOAT_EQ(want.a, got.a);
  EXPECT_FLOAT_EQ(want.r, got.r);
  EXPECT_FLOAT_EQ(want.g, got.g);
  EXPECT_FLOAT_EQ(want.b, got.b);
}

class EffectTracks : public skilltest::SkillTest {
protected:
  // The caster carries the play's buff (node type 99 lasts while it does), or none.
  void SetCasterBuff(bool bOn) {
    auto* pCaster = dynamic_cast<CVLMClient_Animal*>(g_Global.FindAnimal(kCasterType, kCasterID));
    if (pCaster == nullptr) return;
    pCaster->m_listBuffs[0].clear();
    pCaster->m_listBuffs[1].clear();
    if (!bOn) return;
    CVLMClient_Buffer::CBuff buff;
    buff.dwBuffID = actortest::kSkillPlay;
    pCaster->m_listBuffs[1].push_back(buff);
  }
  void SetUp() override {
    skilltest::SkillTest::SetUp();
    // The project's effect model under the names the tracks here use (never loaded: the
    // loader's completions are not run, so their lengths stay unknown unless a test sets
    // them).
    m_pModels.reset(
        new actortest::EffectModels({"skill/fx", "skill/ring", "skill/boom", "skill/soul", "skill/arrive"}));
    m_nOldCompositorLight = g_Global.m_Compositor.m_Enabled[0];
    g_Global.m_Compositor.m_Enabled[0] = 0;
    m_nOldOthers = g_Global.m_bDrawSwitch[CVLMClient_Global::DRAW_OTHERS];
    m_nOldLight = g_Global.m_Config.GetFlag(CVLMClient_Config::FLAG_LIGHT);
    m_fOldScale = g_Global.m_fEffectScale;
    m_nOldLock = g_Global.m_bCameraLock;
    g_Global.m_bDrawSwitch[CVLMClient_Global::DRAW_OTHERS] = 1;
    g_Global.m_Config.SetFlag(CVLMClient_Config::FLAG_LIGHT, 0);
    g_Global.m_fEffectScale = 1.0f;
    CRXKernel::m_Random.Seed(7);
    m_pRow = CVLMCommon::m_TableSkillMgr.Query(actortest::kSkillPlay);
    ASSERT_NE(nullptr, m_pRow);
  }
  void TearDown() override {
    SetCasterBuff(false);
    g_Global.m_bDrawSwitch[CVLMClient_Global::DRAW_OTHERS] = m_nOldOthers;
    g_Global.m_Config.SetFlag(CVLMClient_Config::FLAG_LIGHT, m_nOldLight);
    g_Global.m_fEffectScale = m_fOldScale;
    g_Global.m_bCameraLock = m_nOldLock;
    g_Global.m_Compositor.m_Enabled[0] = m_nOldCompositorLight;
    m_pModels.reset();
    skilltest::SkillTest::TearDown();
  }
  static CVLMClient_Skill_TrackInfo Info(int nType, int nBind, std::vector<std::wstring> params = {}) {
    CVLMClient_Skill_TrackInfo t;
    t.m_nType = nType;
    t.m_nEffectBind = nBind;
    t.m_wstrPath = L"skill/fx";
    t.m_vecParams = std::move(params);
    return t;
  }
  // The point effects started so far.
  static std::vector<const CVLMClient_Normal_SceneEffect*> Points() {
    std::vector<const CVLMClient_Normal_SceneEffect*> v;
    for (const CVLMClient_Base_SceneEffect* e : g_Global.m_SceneMgr.m_Effects)
      if (const auto* p = dynamic_cast<const CVLMClient_Normal_SceneEffect*>(e)) v.push_back(p);
    return v;
  }
  static size_t PointEffects() { return Points().size(); }
  static D3DXVECTOR3 PointEffect(size_t i) { return Points().at(i)->m_vPos; }

  // The length of the model's z axis in its world matrix (its stretch along its heading).
  static float ZLength(const CVLMClient_Core_3DObj& m) {
    return std::sqrt(m.m_World._31 * m.m_World._31 + m.m_World._32 * m.m_World._32 + m.m_World._33 * m.m_World._33);
  }

  std::unique_ptr<actortest::EffectModels> m_pModels;
  CVLMCommon_Table_Skill* m_pRow = nullptr;
  int m_nOldOthers = 1, m_nOldLight = 0, m_nOldLock = 0, m_nOldCompositorLight = 0;
  float m_fOldScale = 1.0f;
};

// ---- effect track ----

TEST_F(EffectTracks, AOneShotEffectWaitsForItsDelayAndEndsAfterOnePlayOfItsModel) {
  AddPlayer(kCasterType, kCasterID, D3DXVECTOR3(3, 0, 4));
  CVLMClient_Skill_TrackInfo info = Info(1, 0);
  info.m_dDelay = 0.5;
  for (int node : {0, 99}) {
    SCOPED_TRACE(node);
    CVLMClient_Skill_EffectTrack t;
    t.Init(Param(), node, info);
    t.m_Model.m_dAnimLength = 2.0;
    if (node == 99)
      SetCasterBuff(true);
    int running = 0;
    for (; running < 40; ++running) {
      if (t.m_dTime > 3.0) SetCasterBuff(false);  // the buff ends
      if (t.Process(0.25) != 0) break;
      if (t.m_dTime <= 0.5) {
        t.Draw();  // nothing before the delay
        EXPECT_EQ(D3DXVECTOR3(0, 0, 0), t.m_Model.m_vPos);
      }
    }
    // Bind 0: steps at 0 to 2.25, finished once the time reaches 2.5; node type 99: as
    // long as the caster has the buff of the skill (beyond the model's length).
    EXPECT_EQ(node == 0 ? 10 : 13, running);
    t.Draw();
    EXPECT_EQ(D3DXVECTOR3(3, 0, 4), t.m_Model.m_vPos);
    EXPECT_EQ(1, t.IsOwner(kCasterType, kCasterID, actortest::kSkillPlay));
    EXPECT_EQ(0, t.IsOwner(kCasterType, kCasterID, 7));
    EXPECT_EQ(0, t.IsHeroOwner());
  }
}

TEST_F(EffectTracks, TheHeightRuleAndThePlugsPlaceTheEffectOnItsActor) {
  struct Lift {
    float offset, height, lift;
  };
  for (const Lift& l : {Lift{0.5f, 2.0f, 1.0f}, Lift{1.5f, 2.0f, 2.5f}, Lift{1.0f, 2.0f, 2.0f}, Lift{0.0f, 3.0f, 0.0f}})
    EXPECT_FLOAT_EQ(l.lift, CVLMClient_Skill_BaseTrack::HeightRule(l.offset, l.height)) << l.offset;
  CVLMClient_Player* a = AddPlayer(kCasterType, kCasterID, D3DXVECTOR3(2, 0, 5));
  a->SetDir(1.25f);
  const float h = CVLMClient_Skill_BaseTrack::ActorHeight(a);
  a->LoadPartModel(3, L"a/body", L"a/body");  // stored as part 0
  ASSERT_NE(nullptr, a->m_pPart[0]);
  a->m_pPart[0]->m_vPos = D3DXVECTOR3(2, 1.7f, 5);  // where the bone is found (the part itself)
  struct Case {
    int plug;
    int transformed;
    D3DXVECTOR3 at;
    int bound;
  };
  const std::vector<Case> cases = {
      {0, 0, D3DXVECTOR3(2, CVLMClient_Skill_BaseTrack::HeightRule(0.5f, h), 5), 0},
      {1, 0, D3DXVECTOR3(2, 1.7f, 5), 0},
      {1, 1, D3DXVECTOR3(2, CVLMClient_Skill_BaseTrack::HeightRule(0.5f, h), 5), 0},
      {2, 0, D3DXVECTOR3(2, 0, 5), 1},
      {3, 0, D3DXVECTOR3(0, 0, 0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plug * 10 + c.transformed);
    a->m_dwTransformState = static_cast<DWORD>(c.transformed);
    CVLMClient_Skill_TrackInfo info = Info(1, 0);
    info.m_nPlug = c.plug;
    info.m_fOffsetY = 0.5f;
    info.m_wstrBonename = L"Bip01";
    CVLMClient_Skill_EffectTrack t;
    t.Init(Param(), 0, info);
    EXPECT_EQ(c.at, t.GetBindPos(a));
    EXPECT_EQ(static_cast<DWORD>(c.bound), t.m_Model.m_bBound);
    if (c.bound != 0) {
      EXPECT_EQ(a->m_pPart.Data(), t.m_Model.m_ppParent);
      EXPECT_FLOAT_EQ(1.25f, t.m_fDir);
    }
    EXPECT_EQ(D3DXVECTOR3(0, 0, 0), t.GetBindPos(nullptr));
  }
  a->m_dwTransformState = 0;
}

TEST_F(EffectTracks, AnAttachedModelLetsGoOfAnActorThatIsGone) {
  CVLMClient_Player* a = AddPlayer(kCasterType, kCasterID, D3DXVECTOR3(2, 0, 5));
  a->LoadPartModel(3, L"a/body", L"a/body");  // stored as part 0
  CVLMClient_Skill_TrackInfo info = Info(1, 4);  // placed once, where the play starts
  info.m_nPlug = 2;
  CVLMClient_Skill_EffectTrack t;
  t.Init(Param(), 0, info);
  ASSERT_EQ(1u, t.m_Model.m_bBound);
  t.Process(0.1);
  t.Draw();
  EXPECT_EQ(1u, t.m_Model.m_bBound);
  g_Global.m_Players.erase(kCasterID);
  RX_DELETE(a);
  t.Process(0.1);
  t.Draw();  // the slot it was bound to is gone with the actor
  EXPECT_EQ(0u, t.m_Model.m_bBound);
}

TEST_F(EffectTracks, DirectionsTurnTheModel) {
  AddPlayer(kCasterType, kCasterID, D3DXVECTOR3(0, 0, 0))->SetDir(0.5f);
  AddNPC(actortest::kNPC, kTargetID, D3DXVECTOR3(-4, 0, 0));
  CVLMClient_Skill_PlayParam param = Param();
  param.vTargetPos = D3DXVECTOR3(4, 0, 0);
  struct Case {
    int dir;
    float radian;
  };
  // Headings of the walker: 0 toward -z, pi/2 toward -x, 3 pi/2 toward +x.
  const float pi = static_cast<float>(M_PI);
  for (const Case& c : {Case{3, 1.5f * pi}, Case{5, 0.5f * pi}, Case{7, 0.5f}, Case{0, 0.0f}}) {
    SCOPED_TRACE(c.dir);
    CVLMClient_Skill_TrackInfo info = Info(1, 3);
    info.m_nDir = c.dir;
    CVLMClient_Skill_EffectTrack t;
    t.Init(param, 0, info);
    EXPECT_NEAR(c.radian, t.m_fDir, 1e-5);
  }
  // A random heading: a whole number of degrees.
  CVLMClient_Skill_TrackInfo info = Info(1, 3);
  info.m_nDir = 6;
  CVLMClient_Skill_EffectTrack t;
  t.Init(param, 0, info);
  const double degrees = t.m_fDir / 0.017453292;
  EXPECT_NEAR(std::round(degrees), degrees, 1e-3);
  EXPECT_LE(0.0, degrees);
  EXPECT_GE(360.0, degrees);
}

TEST_F(EffectTracks, ABeamSpansItsTwoActorsAndIsNeverShorterThanATenth) {
  CVLMClient_Player* caster = AddPlayer(kCasterType, kCasterID, D3DXVECTOR3(0, 0, 0));
  CVLMClient_NPC* target = AddNPC(actortest::kNPC, kTargetID, D3DXVECTOR3(0, 0, -6));
  for (int bind : {5, 9}) {
    CVLMClient_Skill_EffectTrack t;
    t.Init(Param(), 0, Info(1, bind));
    EXPECT_EQ(0, t.Process(0.1));
    t.Draw();
    EXPECT_NEAR(6.0f, ZLength(t.m_Model), 1e-4) << bind;  // drawn stretched to the length
    EXPECT_NEAR(0.0f, t.m_fDir, 1e-5);
    EXPECT_EQ(D3DXVECTOR3(0, 0, 0), t.m_Model.m_vPos);
    // Both at one point: length 0.1, no pitch from a zero length.
    target->SetPos(&caster->GetPos());
    t.Process(0.1);
    t.Draw();
    EXPECT_NEAR(0.1f, ZLength(t.m_Model), 1e-6);
    EXPECT_FLOAT_EQ(0.0f, t.m_Model.m_fRotX);
    const D3DXVECTOR3 back(0, 0, -6);
    target->SetPos(&back);
    // Without its second actor the beam is held and not drawn.
    g_Global.m_NPCs.erase(kTargetID);
    EXPECT_EQ(1, t.Process(0.1));
    g_Global.m_NPCs[kTargetID] = target;
  }
}

TEST_F(EffectTracks, AFlightChasesItsTargetKeepsTheLastDestinationAndEndsWhenItsParticlesAreGone) {
  AddPlayer(kCasterType, kCasterID, D3DXVECTOR3(0, 0, 0));
  CVLMClient_NPC* target = AddNPC(actortest::kNPC, kTargetID, D3DXVECTOR3(0, 0, -10));
  CVLMClient_Skill_PlayParam param = Param();
  param.fFlySpeed = 10.0f;
  CVLMClient_Skill_EffectTrack t;
  t.Init(param, 0, Info(1, 2));
  EXPECT_EQ(0, t.Process(0.5));
  EXPECT_NEAR(-5.0f, t.m_vPos.z, 1e-4);
  EXPECT_NEAR(0.0f, t.m_fDir, 1e-5);  // toward -z
  EXPECT_TRUE(std::isfinite(t.m_Model.m_fRotX));
  // The target vanishes: the flight goes on to where it was.
  g_Global.m_NPCs.erase(kTargetID);
  EXPECT_EQ(0, t.Process(0.25));
  EXPECT_EQ(0, t.m_bArrived);
  EXPECT_EQ(3, t.Process(0.5));  // arrived; no particles left to fade
  EXPECT_EQ(1, t.m_bArrived);
  EXPECT_NEAR(-10.0f, t.m_vPos.z, 1e-4);
  g_Global.m_NPCs[kTargetID] = target;
}

TEST_F(EffectTracks, AFlightAtItsTargetOrWithoutOneHasNoNaN) {
  // Caster and target at one point: the pitch of a zero-length line is 0.
  AddPlayer(kCasterType, kCasterID, D3DXVECTOR3(1, 0, 1));
  AddNPC(actortest::kNPC, kTargetID, D3DXVECTOR3(1, 0, 1));
  CVLMClient_Skill_PlayParam param = Param();
  param.fFlySpeed = 10.0f;
  CVLMClient_Skill_EffectTrack same;
  same.Init(param, 0, Info(1, 2));
  same.Process(0.1);
  EXPECT_FLOAT_EQ(0.0f, same.m_Model.m_fRotX);
  EXPECT_FLOAT_EQ(0.0f, CVLMClient_Skill_BaseTrack::Pitch(D3DXVECTOR3(1, 2, 3), D3DXVECTOR3(1, 2, 3)));
  EXPECT_NEAR(M_PI / 2, CVLMClient_Skill_BaseTrack::Pitch(D3DXVECTOR3(1, 2, 3), D3DXVECTOR3(1, 5, 3)), 1e-6);
  // No target: the flight heads on one unit along its heading (the caster's, Dir 7).
  g_Global.FindAnimal(kCasterType, kCasterID)->SetDir(static_cast<float>(M_PI / 2));
  param.dwTargetID = 99;
  CVLMClient_Skill_TrackInfo info = Info(1, 2);
  info.m_nDir = 7;
  CVLMClient_Skill_EffectTrack lone;
  lone.Init(param, 0, info);
  EXPECT_NEAR(0.0f, lone.m_vDest.x, 1e-5);
  EXPECT_NEAR(1.0f, lone.m_vDest.z, 1e-5);
  // A speed of 0 never arrives and never divides.
  param.fFlySpeed = 0.0f;
  CVLMClient_Skill_EffectTrack still;
  still.Init(param, 0, Info(1, 2));
  EXPECT_EQ(0, still.Process(0.5));
  EXPECT_EQ(0, still.m_bArrived);
}

TEST_F(EffectTracks, TargetEffectsEndWhileOthersAreHiddenAndCreatureEffectsKeepToTheirType) {
  AddPlayer(kCasterType, kCasterID);
  AddNPC(actortest::kNPC, kTargetID, D3DXVECTOR3(5, 0, 5));
  g_Global.m_bDrawSwitch[CVLMClient_Global::DRAW_OTHERS] = 0;
  CVLMClient_Skill_TrackInfo info = Info(1, 1);
  info.m_dDelay = 0.2;
  CVLMClient_Skill_EffectTrack hidden;
  hidden.Init(Param(), 0, info);
  EXPECT_EQ(0, hidden.Process(0.25));
  EXPECT_EQ(3, hidden.Process(0.25));
  hidden.Draw();
  EXPECT_EQ(D3DXVECTOR3(0, 0, 0), hidden.m_Model.m_vPos);  // never drawn
  g_Global.m_bDrawSwitch[CVLMClient_Global::DRAW_OTHERS] = 1;
  // A creature's effect names the creature type it is for.
  CVLMClient_Skill_PlayParam param = Param();
  param.dwCasterTypeID = actortest::kNPC;
  param.dwCasterID = kTargetID;
  for (DWORD type : {actortest::kNPC, actortest::kNPC + 1}) {
    CVLMClient_Skill_EffectTrack t;
    t.Init(param, 0, Info(1, 0, {std::to_wstring(type)}));
    EXPECT_EQ(type == actortest::kNPC ? 0 : 3, t.Process(0.1)) << type;
  }
}

TEST_F(EffectTracks, TheGuildSkillShowsItsModelByTheHerosGuild) {
  CVLMClient_Hero* hero = AddHero(kClass1Sex2, 77);
  CVLMClient_Skill_PlayParam param = Param(CVLMClient_Skill_EffectTrack::msc_dwGuildSkill);
  param.dwGuildID = 5;
  for (DWORD guild : {5u, 6u}) {
    SCOPED_TRACE(guild);
    hero->m_dwGuildID = guild;
    CVLMClient_Skill_EffectTrack t;
    t.Init(param, 0, Info(1, 3, {L"skill/boom"}));
    EXPECT_EQ(guild == 5 ? 1 : 0, t.m_bMainPath);
    EXPECT_EQ(guild == 5 ? L"skill/fx.tz" : L"skill/boom.tz", t.m_Model.m_strMesh);
    EXPECT_EQ(0, t.Process(0.25));
    EXPECT_EQ(0, t.Process(0.25));
    // The hero joins or leaves the guild: the model is made again and starts over.
    hero->m_dwGuildID = guild == 5 ? 6 : 5;
    EXPECT_EQ(0, t.Process(0.25));
    EXPECT_EQ(guild == 5 ? 0 : 1, t.m_bMainPath);
    EXPECT_EQ(guild == 5 ? L"skill/boom.tz" : L"skill/fx.tz", t.m_Model.m_strMesh);
    EXPECT_DOUBLE_EQ(0.25, t.m_dTime);
  }
}

TEST_F(EffectTracks, TheEffectTintFollowsTheLightAndSimpleSettings) {
  AddPlayer(kCasterType, kCasterID);
  struct Case {
    int light;
    float scale;
    float rgb;
  };
  for (const Case& c : {Case{1, 1.0f, 0.5f}, Case{1, 0.2f, 0.5f}, Case{0, 0.2f, 0.2f}, Case{0, 1.0f, 1.0f}}) {
    SCOPED_TRACE(c.light * 10 + c.scale);
    g_Global.m_Config.SetFlag(CVLMClient_Config::FLAG_LIGHT, c.light);
    g_Global.m_Compositor.m_Enabled[0] = c.light;
    g_Global.m_fEffectScale = c.scale;
    const D3DXCOLOR want(c.rgb, c.rgb, c.rgb, 1.0f);
    CVLMClient_Skill_EffectTrack e;
    e.Init(Param(), 0, Info(1, 0));
    e.Process(0.1);
    e.Draw();
    ExpectColor(want, e.m_Model.m_Color);
    CVLMClient_Skill_SpecialEffectTrack s;
    s.Init(Param(), 0, Info(4, 11));
    s.Draw();
    ExpectColor(want, s.m_Object.m_Color);
    CVLMClient_Skill_AreaEffectTrack a;
    a.Init(Param(), 0, Info(5, 11, {L"skill/ring"}));
    a.Draw();
    ExpectColor(want, a.m_Ring.m_Color);
  }
}

// ---- projectile ----

TEST_F(EffectTracks, TheProjectileTrackEndsAtItsDelayAndStartsFromTheCasterOrThePoint) {
  CVLMClient_Skill_TrackInfo info = Info(9, 11, {L"skill/boom"});
  info.m_dDelay = 0.3;
  CVLMClient_Skill_AoshudanTrack lone;
  lone.Init(Param(), 0, info);
  EXPECT_EQ(D3DXVECTOR3(10, 0, 4), lone.m_vStart);  // no caster: the request's point
  // The projectile is the scene effects' from now on: one flight of the model from there,
  // at the target, landing in the end effect.
  ASSERT_EQ(1u, g_Global.m_SceneMgr.m_Effects.size());
  const auto* fly = dynamic_cast<const CVLMClient_Aoshu_SceneEffect*>(*g_Global.m_SceneMgr.m_Effects.begin());
  ASSERT_NE(nullptr, fly);
  EXPECT_EQ(D3DXVECTOR3(10, 0, 4), fly->m_vPos);
  EXPECT_EQ(actortest::kNPC, fly->m_nTargetType);
  EXPECT_EQ(L"skill/boom", fly->m_strEndEffect);
  EXPECT_EQ(0, lone.Process(0.2));
  EXPECT_EQ(0, lone.Process(0.2));
  EXPECT_EQ(3, lone.Process(0.2));
  AddPlayer(kCasterType, kCasterID, D3DXVECTOR3(1, 0, 2));
  info.m_fOffsetY = 0.0f;
  CVLMClient_Skill_AoshudanTrack t;
  t.Init(Param(), 0, info);
  EXPECT_EQ(D3DXVECTOR3(1, 0, 2), t.m_vStart);
  EXPECT_EQ(static_cast<int>(actortest::kNPC), t.m_nTargetType);
  EXPECT_EQ(static_cast<int>(kTargetID), t.m_nTargetID);
  info.m_nPlug = 2;
  CVLMClient_Skill_AoshudanTrack attached;
  attached.Init(Param(), 0, info);
  EXPECT_EQ(D3DXVECTOR3(0, 0, 0), attached.m_vStart);
}

// ---- special effect ----

TEST_F(EffectTracks, TheSpecialEffectArcsHalfItsHeightAboveTheLineAtMidFlightAndStaysAtTheEnd) {
  AddPlayer(kCasterType, kCasterID, D3DXVECTOR3(0, 0, 0));
  CVLMClient_Skill_PlayParam param = Param();
  param.vTargetPos = D3DXVECTOR3(8, 0, 0);
  m_pRow->m_fValue28 = 4.0f;  // a flight of 2 s
  CVLMClient_Skill_SpecialEffectTrack t;
  t.Init(param, 0, Info(4, 11, {L"2", L"0"}));
  EXPECT_DOUBLE_EQ(2.0, t.m_fDuration);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(0, t.Process(0.25));
  t.Process(0.25);  // at 1 s
  EXPECT_NEAR(4.0f, t.m_vCur.x, 1e-5);
  EXPECT_NEAR(0.5f, t.m_vCur.y, 1e-5);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(0, t.Process(0.25));  // never ends by itself
  EXPECT_EQ(D3DXVECTOR3(8, 0, 0), t.m_vCur);
  t.Draw();
  EXPECT_EQ(D3DXVECTOR3(8, 0, 0), t.m_Object.m_vPos);
  // A speed of 0, and no skill row: no flight, the model stands at the end point.
  for (DWORD skill : {actortest::kSkillPlay, 424242u}) {
    m_pRow->m_fValue28 = 0.0f;
    param.dwID = skill;
    CVLMClient_Skill_SpecialEffectTrack still;
    still.Init(param, 0, Info(4, 11));
    EXPECT_DOUBLE_EQ(0.0, still.m_fDuration);
    EXPECT_EQ(0, still.Process(0.25));
    EXPECT_EQ(D3DXVECTOR3(8, 0, 0), still.m_vCur) << skill;
  }
}

// ---- area effect ----

TEST_F(EffectTracks, TheAreaSpawnsAtIntervalsByItsRadiusAndCatchesUpMissedSpawns) {
  double a = 0.0, b = 0.0;
  ASSERT_TRUE(CVLMClient_Skill_AreaEffectTrack::Intervals(1.0, 5.0f, &a, &b));
  EXPECT_DOUBLE_EQ(0.1, a);
  EXPECT_DOUBLE_EQ(1.0 / 15.0, b);
  // Radius 0 (and below): no interval, nothing divides by zero.
  EXPECT_FALSE(CVLMClient_Skill_AreaEffectTrack::Intervals(1.0, 0.0f, &a, &b));
  EXPECT_FALSE(CVLMClient_Skill_AreaEffectTrack::Intervals(1.0, -1.0f, &a, &b));
  m_pRow->m_fValue23 = 5.0f;
  CVLMClient_Skill_AreaEffectTrack t;
  t.Init(Param(), 0, Info(5, 11));
  EXPECT_FLOAT_EQ(5.0f, t.m_fRadius);
  // The model's length is not known yet: nothing spawns, the model is kept far away.
  EXPECT_EQ(0, t.Process(0.05));
  EXPECT_EQ(0u, PointEffects());
  EXPECT_EQ(D3DXVECTOR3(-100, 100, -100), t.m_Object.m_vPos);
  t.m_Object.m_dAnimLength = 1.0;
  // Steps of 1/30 s: spawns between 1/15 s and 1/10 s apart.
  for (int i = 0; i < 30; ++i) t.Process(1.0 / 30.0);
  const size_t n = PointEffects();
  EXPECT_GE(n, 10u);
  EXPECT_LE(n, 15u);
  for (size_t i = 0; i < n; ++i) {
    const D3DXVECTOR3 p = PointEffect(i) - D3DXVECTOR3(10, 0.1f, 4);
    EXPECT_LE(std::hypot(p.x, p.z), 5.0f - 0.85f + 1e-4f);
    EXPECT_FLOAT_EQ(0.0f, p.y);
  }
  // A timer far beyond the longer interval spawns several at once, the i-th i x (1/15 s to
  // 1/10 s) into its animation.
  t.m_fSpawnTimer = 0.45;
  t.Process(0.0);
  EXPECT_EQ(n + 4, PointEffects());
  std::vector<double> heads;
  for (const CVLMClient_Normal_SceneEffect* e : Points())
    if (e->m_dTime > 0.0) heads.push_back(e->m_dTime);
  std::sort(heads.begin(), heads.end());
  ASSERT_EQ(3u, heads.size());
  for (size_t i = 0; i < heads.size(); ++i) {
    EXPECT_LE(b * static_cast<double>(i + 1), heads[i] + 1e-12);
    EXPECT_GE(0.1 * static_cast<double>(i + 1), heads[i]);
  }
  // A radius within the rim margin spawns at the centre; radius 0 spawns nothing.
  for (float r : {0.5f, 0.0f}) {
    g_Global.m_SceneMgr.Clear();
    m_pRow->m_fValue23 = r;
    CVLMClient_Skill_AreaEffectTrack small;
    small.Init(Param(), 0, Info(5, 11));
    small.m_Object.m_dAnimLength = 1.0;
    small.m_fSpawnTimer = 8.0;  // between the intervals of radius 0.5 (6.7 s and 10 s)
    EXPECT_EQ(0, small.Process(0.1));
    if (r > 0.0f) {
      ASSERT_LT(0u, PointEffects());
      EXPECT_EQ(D3DXVECTOR3(10, 0.1f, 4), PointEffect(0));
    } else {
      EXPECT_EQ(0u, PointEffects());
    }
  }
}

// ---- Duohun ----

class DuohunTracks : public EffectTracks {
protected:
  void SetUp() override {
    EffectTracks::SetUp();
    m_pCaster = AddNPC(actortest::kNPC, 5, D3DXVECTOR3(0, 0, 0));
    m_pCaster->m_fSpeed = 5.0f;
    if (m_pCaster->m_pPart[0] == nullptr) {  // a body for the copies to copy
      m_pCaster->SetPartModel(0, CVLMClient_Core_Animal::NewObj());
      m_pCaster->m_pPart[0]->Create(L"npc/body", L"npc/body", 1);
    }
    for (DWORD id : {31u, 32u, 33u}) {
      const D3DXVECTOR3 at(static_cast<float>(id - 20), 0, 0);
      AddNPC(actortest::kNPC, id, at);
      CVLMClient_Skill_HitTarget hit;
      hit.dwTypeID = actortest::kNPC;
      hit.dwID = id;
      hit.vPos = at;
      m_Param.vecHits.push_back(hit);
    }
    m_Param.dwID = actortest::kSkillPlay;
    m_Param.dwCasterTypeID = actortest::kNPC;
    m_Param.dwCasterID = 5;
    m_Param.vTargetPos = D3DXVECTOR3(1, 0, 1);
    m_Info = Info(2, 11, {L"skill/soul", L"skill/arrive", L"0.5"});
    m_Info.m_dDelay = 1.0;
    m_Info.m_vecRepeat = {{10, 40}};
    m_Info.m_vecRepeatW = {{50, 56}};  // a strike of 0.2 s
  }
  CVLMClient_NPC* m_pCaster = nullptr;
  CVLMClient_Skill_PlayParam m_Param;
  CVLMClient_Skill_TrackInfo m_Info;
};

TEST_F(DuohunTracks, CopiesLeaveOneAfterAnotherFadeOutAndTheCasterComesBack) {
  auto* t = RX_NEW(CVLMClient_Skill_DuohunTrack, 1);
  t->Init(m_Param, 0, m_Info);
  EXPECT_EQ(0, t->Process(0.0625));  // the first copy leaves in the first step
  ASSERT_EQ(1u, t->m_Souls.size());
  EXPECT_EQ(0u, m_pCaster->m_bShow[1]);
  EXPECT_EQ(12, static_cast<int>(m_pCaster->GetState()));
  EXPECT_EQ(D3DXVECTOR3(1, 0, 1), m_pCaster->GetPos());
  CVLMClient_Animal* first = t->m_pCurClone;
  EXPECT_NE(nullptr, dynamic_cast<CVLMClient_NPC*>(first));  // a creature's copy is a creature
  ASSERT_NE(nullptr, first);
  EXPECT_FLOAT_EQ(1.1f, first->m_fSpeedRate);  // Delay 1.0 runs at 1.1
  EXPECT_EQ(12, static_cast<int>(first->GetState()));
  EXPECT_EQ(10u, first->m_dwActionFirst);
  EXPECT_FLOAT_EQ(5.0f, first->m_fSpeed);
  const D3DXVECTOR3 toTarget = first->GetPos() - D3DXVECTOR3(11, 0, 0);
  EXPECT_NEAR(3.0f, std::hypot(toTarget.x, toTarget.z), 1e-4);
  EXPECT_EQ(0u, PointEffects());
  // Steps of 1/16 s: the copy runs 2 units at 5.5 a second and arrives within 0.4 s; the
  // second leaves after it has arrived and 0.5 s have passed since the first left.
  double t0 = 0.0625, secondAt = -1.0, arrivedAt = -1.0;
  for (int i = 0; i < 40 && secondAt < 0.0; ++i) {
    ASSERT_EQ(0, t->Process(0.0625));
    t0 += 0.0625;
    if (arrivedAt < 0.0 && PointEffects() == 1) {
      arrivedAt = t0;
      EXPECT_FLOAT_EQ(1.0f, first->m_fSpeedRate);
      EXPECT_EQ(50u, first->m_dwActionFirst);
    }
    if (t->m_pCurClone != nullptr && t->m_pCurClone != first) secondAt = t0;
  }
  EXPECT_GT(arrivedAt, 0.0);
  EXPECT_LT(arrivedAt, 0.5);
  EXPECT_DOUBLE_EQ(0.5625, secondAt);
  // The copies fade during their strike.
  for (CVLMClient_Skill_DuohunTrack::CSoul* soul : t->m_Souls) {
    const D3DXCOLOR c = soul->m_pClone->m_pPart[0] != nullptr ? soul->m_pClone->m_pPart[0]->m_Color : D3DXCOLOR(0, 0, 0, 0);
    if (soul->m_pClone == t->m_pCurClone) continue;
    EXPECT_FLOAT_EQ(0.19f, c.r);
    EXPECT_LE(c.a, 1.0f);
  }
  int steps = 0;
  while (t->Process(0.0625) == 0 && steps < 200) ++steps;
  EXPECT_LT(steps, 200);
  EXPECT_EQ(3u, PointEffects());
  EXPECT_TRUE(t->m_Souls.empty());
  RX_DELETE(t);
  EXPECT_EQ(1u, m_pCaster->m_bShow[1]);
  EXPECT_EQ(14, static_cast<int>(m_pCaster->GetState()));
}

TEST_F(DuohunTracks, TheFilterAndAMissingCasterDecideWhetherItRuns) {
  // Match -1 is for creature casters only: a player caster ends it at once.
  CVLMClient_Skill_PlayParam player = m_Param;
  player.dwCasterTypeID = kCasterType;
  player.dwCasterID = kCasterID;
  AddPlayer(kCasterType, kCasterID);
  CVLMClient_Skill_DuohunTrack byPlayer;
  byPlayer.Init(player, 0, m_Info);
  EXPECT_EQ(3, byPlayer.Process(0.0625));
  // Fewer than three parameters: nothing to send.
  CVLMClient_Skill_TrackInfo two = m_Info;
  two.m_vecParams.pop_back();
  CVLMClient_Skill_DuohunTrack bare;
  bare.Init(m_Param, 0, two);
  EXPECT_EQ(3, bare.Process(0.0625));
  EXPECT_EQ(1u, m_pCaster->m_bShow[1]);
  // A dead caster holds the track.
  m_pCaster->SetHP(0);
  m_pCaster->SetState(CVLMCommon_Animal::STATE_DEAD);
  CVLMClient_Skill_DuohunTrack dead;
  dead.Init(m_Param, 0, m_Info);
  EXPECT_EQ(1, dead.Process(0.0625));
  EXPECT_EQ(0, dead.m_bActive);
}

TEST_F(DuohunTracks, AMissingTargetIsDroppedAndCostsOneInterval) {
  CVLMClient_NPC* gone = g_Global.m_NPCs[31u];
  g_Global.m_NPCs.erase(31u);
  RX_DELETE(gone);
  CVLMClient_Skill_DuohunTrack t;
  t.Init(m_Param, 0, m_Info);
  EXPECT_EQ(0, t.Process(0.0625));
  EXPECT_TRUE(t.m_Souls.empty());   // the first target is gone: its turn passes
  EXPECT_EQ(2u, t.m_Targets.size());
  for (int i = 0; i < 7; ++i) t.Process(0.0625);
  EXPECT_TRUE(t.m_Souls.empty());
  t.Process(0.0625);  // 0.5 s later the second target's copy leaves
  EXPECT_EQ(1u, t.m_Souls.size());
}

// ---- the node's factory ----

TEST_F(EffectTracks, TheNodeBuildsEveryEffectTrackType) {
  const struct {
    int type;
    int kind;
  } kinds[] = {{1, 1}, {2, 2}, {4, 4}, {5, 5}, {9, 9}};
  for (const auto& k : kinds) {
    CVLMClient_Skill_BaseTrack* t = CVLMClient_Skill_PlayNode::NewTrack(k.type);
    ASSERT_NE(nullptr, t) << k.type;
    EXPECT_EQ(k.kind, t->m_nKind);
    RX_DELETE(t);
  }
  CVLMClient_Skill_BaseTrack base;
  EXPECT_EQ(10, base.m_nKind);
  EXPECT_EQ(0, base.Process(0.25));
  EXPECT_DOUBLE_EQ(0.25, base.m_dTime);
}

}  // namespace
