// The tracks of a play: the action track's filter, node-type states, priorities, windows
// and undo; the hit shake, the height triangle, the camera shake and the sound.
#include <cmath>
#include <fstream>

#include "RXSound.h"
#include "RXSound_Mgr.h"
#include "RXSound_WAV_Sound.h"
#include "SkillTest.h"
#include "ActorTest_EffectModels.h"
#include "VLMClient_SceneEffect.h"
#include "VLMClient_Skill_ActionTrack.h"
#include "VLMClient_Skill_Tracks.h"

namespace {

using SkillTracks = skilltest::SkillTest;
typedef CVLMCommon_Animal::STATE STATE;


// Fills in just the type and the parameters; the tests set binding, delay, windows and priority on
// the returned copy before handing it to Init.
CVLMClient_Skill_TrackInfo Info(int nType, std::vector<std::wstring> params = {}) {
  CVLMClient_Skill_TrackInfo t;
  t.m_nType = nType;
  t.m_vecParams = std::move(params);
  return t;
}

// An action track bound to the target of the request.
CVLMClient_Skill_ActionTrack* Action(int nNodeType, CVLMClient_Skill_TrackInfo info,
                                     const CVLMClient_Skill_PlayParam& param) {
  CVLMClient_Skill_ActionTrack* t = RX_NEW(CVLMClient_Skill_ActionTrack, 1);
  // Overrides whatever binding the caller set. The info came in by value, so the caller's copy is
  // unchanged; the returned track belongs to the caller, who frees it with RX_DELETE.
  info.m_nActionBind = 1;
  t->Init(param, nNodeType, info);
  return t;
}

// With a match of -1 the sex field is either 0, which lets anyone act, or an exact actor type.
// Otherwise match and sex must both fit a player's class and sex, which an NPC does not pass.
TEST_F(SkillTracks, TheClassAndSexFilterDecidesWhoActs) {
  struct Case {
    int match, sex;
    DWORD actor;
    bool plays;
  };
  const std::vector<Case> cases = {
      {1, 2, kClass1Sex2, true},       {1, 2, actortest::kNPC, false}, {1, 1, kClass1Sex2, false},
      {2, 2, kClass1Sex2, false},      {-1, 0, kClass1Sex2, true},     {-1, 0, actortest::kNPC, true},
      {-1, static_cast<int>(actortest::kNPC), actortest::kNPC, true},
      {-1, static_cast<int>(actortest::kNPC), kClass1Sex2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.match) + " " + std::to_string(c.sex) + " " + std::to_string(c.actor));
    CVLMClient_Core_Animal* a = CVLMCommon_Animal::Sort(c.actor) == CVLMCommon_Animal::SORT_PLAYER
                                    ? static_cast<CVLMClient_Core_Animal*>(AddPlayer(c.actor, kTargetID))
                                    : AddNPC(c.actor, kTargetID);
    // Gives the actor a known window starting at 1, so a first frame of 30 afterwards can only
    // come from the track.
    a->SetAction(1, 2, 0.0);
    CVLMClient_Skill_PlayParam param = Param();
    param.dwTargetTypeID = c.actor;
    CVLMClient_Skill_TrackInfo info = Info(0);
    info.m_nMatch = c.match;
    info.m_nMatchSex = c.sex;
    info.m_vecRepeat = {{30, 40}};
    CVLMClient_Skill_ActionTrack* t = Action(0, info, param);
    // A track whose actor is filtered out also reports 3, so it does not keep its node open;
    // m_bPlayed tells the two outcomes apart.
    EXPECT_EQ(3, t->Process(0.1));
    EXPECT_EQ(c.plays ? 5u : 1u, static_cast<DWORD>(a->GetState()));
    EXPECT_EQ(c.plays ? 30u : 1u, a->m_dwActionFirst);
    EXPECT_EQ(c.plays ? 1 : 0, t->m_bPlayed);
    RX_DELETE(t);
    RX_DELETE(a);
    // The freed actor was registered in one of these containers, and the next case adds its own
    // under the same target ID.
    g_Global.m_Players.clear();
    g_Global.m_NPCs.clear();
  }
}

// Types 0 and 1 set state 5 and finish at once, with nothing to undo. Type 11 leaves the state
// alone. The others set a state, report 1 while the actor is no longer in it, and put the actor
// into 1 or 14 when freed.
TEST_F(SkillTracks, EachNodeTypeSetsItsStateHoldsWhenItIsLeftAndIsUndoneWhenFreed) {
  CVLMCommon_Table_Skill* row = CVLMCommon::m_TableSkillMgr.Query(actortest::kSkillPlay);
  ASSERT_NE(nullptr, row);
  row->m_dValue25 = 0.25;  // the duration of the timed actions
  struct Case {
    int node;
    int state;        // after the first step
    int first;        // the first step's result
    int leftResult;   // the result once the actor is put back to state 1
    int undone;       // the state after the track is freed
  };
  // Read {4, 13, 0, 1, 14} as: node type 4 sets state 13 and returns 0, returns 1 once the actor
  // is forced to state 1, and leaves state 14 behind when freed.
  const std::vector<Case> cases = {
      {0, 5, 3, 3, 5},  {1, 5, 3, 3, 5},  {2, 4, 0, 1, 1},  {8, 4, 0, 1, 1},   {4, 13, 0, 1, 14},
      {5, 6, 0, 1, 14}, {7, 9, 0, 1, 1},  {9, 17, 0, 1, 14}, {11, 1, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    CVLMClient_NPC* npc = AddNPC(actortest::kNPC, kTargetID);
    // Weapons start hidden so that the undo of types 2, 7 and 8, which shows them again, can be
    // seen.
    npc->m_bShowWeapons = 0;
    CVLMClient_Skill_ActionTrack* t = Action(c.node, Info(0), Param());
    EXPECT_EQ(c.first, t->Process(0.125));
    EXPECT_EQ(c.state, static_cast<int>(npc->GetState()));
    // The state the node keeps (a result of 3 frees the track in its node; stepped again
    // here only to see the check).
    npc->SetState(static_cast<STATE>(1));
    EXPECT_EQ(c.leftResult, t->Process(0.125));
    // Puts the node's own state back first, so the undo is tested from the situation the track
    // itself had created.
    npc->SetState(static_cast<STATE>(c.state));
    RX_DELETE(t);
    EXPECT_EQ(c.undone, static_cast<int>(npc->GetState()));
    EXPECT_EQ(c.node == 2 || c.node == 8 || c.node == 7 ? 1u : 0u, npc->m_bShowWeapons);
    g_Global.m_NPCs.clear();
    RX_DELETE(npc);
  }
  // A timed action ends once its duration has passed; without a skill row at once.
  CVLMClient_NPC* npc = AddNPC(actortest::kNPC, kTargetID);
  CVLMClient_Skill_ActionTrack* timed = Action(4, Info(0), Param());
  // Starts at 1 to count the final call too, the one that returns something other than 0 and
  // leaves the loop.
  int steps = 1;
  while (timed->Process(0.125) == 0) ++steps;
  EXPECT_EQ(4, steps);  // checked at 0, 0.125, 0.25 and ended at 0.375
  RX_DELETE(timed);
  // Clears the 14 left by the track before, so the 14 checked at the end must come from the
  // rowless track. It is undone even though it lasted a single step.
  npc->SetState(static_cast<STATE>(1));
  CVLMClient_Skill_ActionTrack* rowless = Action(5, Info(0), Param(424242));
  EXPECT_EQ(3, rowless->Process(0.125));
  RX_DELETE(rowless);
  EXPECT_EQ(14, static_cast<int>(npc->GetState()));
}

// The actor is in the middle of a cast of priority 5. Priority 3 is held with result 1 and changes
// nothing; an equal 5 or a higher 7 takes over and stores its own priority on the actor.
TEST_F(SkillTracks, ALowerPriorityCastDoesNotCutIntoARunningCast) {
  for (int priority : {3, 5, 7}) {
    SCOPED_TRACE(priority);
    CVLMClient_NPC* npc = AddNPC(actortest::kNPC, kTargetID);
    npc->SetState(static_cast<STATE>(5));
    npc->m_dwActionPriority = 5;
    npc->SetAction(1, 2, 0.0);
    CVLMClient_Skill_TrackInfo info = Info(0);
    info.m_nPriority = priority;
    info.m_vecRepeat = {{30, 40}};
    CVLMClient_Skill_ActionTrack* t = Action(0, info, Param());
    EXPECT_EQ(priority < 5 ? 1 : 3, t->Process(0.1));
    EXPECT_EQ(priority < 5 ? 1u : 30u, npc->m_dwActionFirst);
    EXPECT_EQ(priority < 5 ? 5u : static_cast<DWORD>(priority), npc->m_dwActionPriority);
    RX_DELETE(t);
    g_Global.m_NPCs.clear();
    RX_DELETE(npc);
  }
}

TEST_F(SkillTracks, AWeaponWindowStartsTheEffectItsParameterNames) {
  actortest::EffectModels models({"fx/a", "fx/b", "fx/c"});
  CVLMClient_Player* player = AddPlayer(kClass1Sex2, kTargetID);
  // The weapon matters for the choice of window: the windows in m_vecRepeatW are used, not the
  // plain {1, 2} in m_vecRepeat.
  player->SetPartModel(11, CVLMClient_Core_Animal::NewObj());  // a right-hand weapon
  CVLMClient_Skill_TrackInfo info = Info(0, {L"2", L"fx/a", L"fx/b", L"fx/c"});
  info.m_vecRepeat = {{1, 2}};
  info.m_vecRepeatW = {{30, 40}, {50, 60}, {70, 80}};
  CVLMClient_Skill_PlayParam param = Param();
  param.dwTargetTypeID = kClass1Sex2;
  CVLMClient_Skill_ActionTrack* t = Action(0, info, param);
  EXPECT_EQ(3, t->Process(0.1));
  RX_DELETE(t);
  const DWORD first = player->m_dwActionFirst;
  // Which of the three windows is taken is left open, so each start is accepted and the rest of
  // the test follows from the one found. The check also keeps the unsigned subtraction below from
  // wrapping.
  ASSERT_TRUE(first == 30 || first == 50 || first == 70) << first;
  // The window starts are 20 apart: a first frame of 50 gives index 1, and parameter 2, fx/b, is
  // the effect to expect because parameter 0 is not an effect name.
  const size_t index = (first - 30) / 20;
  // The track is already freed at this point, so the effect belongs to the scene and does not end
  // with the track that started it.
  ASSERT_EQ(1u, g_Global.m_SceneMgr.m_Effects.size());
  const auto* e = dynamic_cast<const CVLMClient_BindObj_SceneEffect*>(*g_Global.m_SceneMgr.m_Effects.begin());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(info.m_vecParams[index + 1] + L".tz", e->m_Model.m_strMesh);
  EXPECT_EQ(kTargetID, e->m_nActorID);
  EXPECT_EQ(kClass1Sex2, e->m_nActorType);
  EXPECT_EQ(first + 10, player->m_dwActionLast);
  EXPECT_EQ(2u, player->m_dwAnimation);
}

TEST_F(SkillTracks, MovesChargesAndMissingActors) {
  CVLMClient_Skill_TrackInfo info = Info(0);
  // Missing, then dead: held.
  CVLMClient_Skill_ActionTrack* t = Action(6, info, Param());
  EXPECT_EQ(1, t->Process(0.1));
  CVLMClient_NPC* npc = AddNPC(actortest::kNPC, kTargetID);
  npc->SetState(static_cast<STATE>(11));
  EXPECT_EQ(1, t->Process(0.1));
  // Alive: placed at the point in its first step, and over.
  npc->SetState(static_cast<STATE>(2));
  EXPECT_EQ(3, t->Process(0.1));
  EXPECT_FLOAT_EQ(10.0f, npc->GetPos().x);
  EXPECT_FLOAT_EQ(4.0f, npc->GetPos().z);
  RX_DELETE(t);
  // A charge: the speed rate is the skill's speed over the base speed (1 at base speed 0).
  CVLMClient_Skill_PlayParam param = Param();
  param.vTargetPos = D3DXVECTOR3(20.0f, 0.0f, 4.0f);
  // The rate is 5.0 / 2.0 = 2.5 for a base speed of 2. A base speed of 0 cannot be divided by and
  // falls back to a rate of 1.
  CVLMCommon::m_TableSkillMgr.Query(actortest::kSkillPlay)->m_fValue28 = 5.0f;
  for (float base : {0.0f, 2.0f}) {
    SCOPED_TRACE(base);
    npc->SetState(static_cast<STATE>(1));
    npc->m_fSpeed = base;
    CVLMClient_Skill_ActionTrack* charge = Action(3, info, param);
    EXPECT_EQ(0, charge->Process(0.1));
    EXPECT_EQ(12, static_cast<int>(npc->GetState()));
    EXPECT_FLOAT_EQ(base > 0.0f ? 2.5f : 1.0f, npc->m_fSpeedRate);
    EXPECT_FALSE(npc->m_Walker.IsPathEmpty());
    // Freeing the track is what ends the charge: the actor goes to state 14, its speed rate
    // returns to 1 and the rest of its path is dropped.
    RX_DELETE(charge);
    EXPECT_EQ(14, static_cast<int>(npc->GetState()));
    EXPECT_FLOAT_EQ(1.0f, npc->m_fSpeedRate);
    EXPECT_TRUE(npc->m_Walker.IsPathEmpty());
  }
}

TEST_F(SkillTracks, AFreedSustainedNodeReturnsItsActorToStanding) {
  CVLMClient_NPC* npc = AddNPC(actortest::kNPC, kTargetID);
  npc->m_bShowWeapons = 0;
  CVLMClient_Skill_PlayParam param = Param();
  // The first node is sustained. The second is of type 0, which StopSustained leaves alone, and
  // its delay of 100 keeps it from finishing during the test.
  CVLMClient_Skill_Play* p = Play(
      "<Node TYPE=\"2\"><Trackinfo Type=\"0\" Bind=\"1\"/></Node>"
      "<Node TYPE=\"0\"><Trackinfo Type=\"3\" Delay=\"100\"/></Node>",
      param);
  EXPECT_EQ(1, p->Process(0.1));
  EXPECT_EQ(4, static_cast<int>(npc->GetState()));
  // The stop reaches the actor indirectly: it frees the node, the node frees its action track, and
  // that track's undo sets state 1 and shows the weapons.
  p->StopSustained();
  EXPECT_EQ(1, static_cast<int>(npc->GetState()));
  EXPECT_EQ(1u, npc->m_bShowWeapons);
}

TEST_F(SkillTracks, AHitShakeStartsAfterItsDelay) {
  CVLMClient_NPC* npc = AddNPC(actortest::kNPC, kTargetID);
  CVLMClient_Skill_TrackInfo info = Info(3, {L"0.5", L"0.2"});
  // The first two steps of 0.125 use up the delay and merely wait; the third sets the shake on the
  // target and ends the track. These values add up exactly in binary.
  info.m_dDelay = 0.25;
  CVLMClient_Skill_ShakeTrack t;
  t.Init(Param(), 0, info);
  EXPECT_EQ(0, t.Process(0.125));
  EXPECT_EQ(0, t.Process(0.125));
  EXPECT_DOUBLE_EQ(0.0, npc->m_dShakeTime);
  EXPECT_EQ(3, t.Process(0.125));
  EXPECT_DOUBLE_EQ(0.5, npc->m_dShakeTime);
  EXPECT_DOUBLE_EQ(0.2, npc->m_dShakeAmplitude);
  // One parameter, or no target: nothing shakes, the track ends all the same.
  npc->m_dShakeTime = 0.0;
  CVLMClient_Skill_ShakeTrack one;
  one.Init(Param(), 0, Info(3, {L"0.5"}));
  EXPECT_EQ(3, one.Process(0.1));
  EXPECT_DOUBLE_EQ(0.0, npc->m_dShakeTime);
  CVLMClient_Skill_PlayParam away = Param();
  // No actor has this ID, so the lookup of the target fails.
  away.dwTargetID = 99;
  CVLMClient_Skill_ShakeTrack none;
  none.Init(away, 0, info);
  // Moves the clock past the delay of 0.25 by hand, so that the very first step gets as far as
  // looking for its target.
  none.m_dTime = 1.0;
  EXPECT_EQ(3, none.Process(0.1));
}

TEST_F(SkillTracks, TheHeightFollowsATriangleAndFallsBackWhenFreed) {
  CVLMClient_NPC* npc = AddNPC(actortest::kNPC, kTargetID);
  CVLMClient_Skill_TrackInfo info = Info(8, {L"1.0", L"2.0"});
  info.m_nEffectBind = 1;
  {
    CVLMClient_Skill_OffsetYTrack t;
    t.Init(Param(), 0, info);
    ASSERT_EQ(1, t.m_bValid);
    // Duration 1.0 and peak 2.0, with the height taken at the time before each step: 0 at 0, 0.25
    // / 0.5 * 2 = 1 at 0.25, the peak at 0.5, and 1 again at 0.75. The fifth step finds the time
    // at 1.0 and ends.
    const std::vector<float> heights = {0.0f, 1.0f, 2.0f, 1.0f};
    for (float h : heights) {
      EXPECT_EQ(0, t.Process(0.25));
      EXPECT_FLOAT_EQ(h, npc->m_vModelOffset.y);
    }
    EXPECT_EQ(3, t.Process(0.25));
    EXPECT_FLOAT_EQ(0.0f, npc->m_vModelOffset.y);
  }
  {
    // The inner scope matters: the track is destroyed at its end, halfway up the rise, and its
    // destructor has to take the offset of 1 off the actor.
    CVLMClient_Skill_OffsetYTrack t;
    t.Init(Param(), 0, info);
    t.Process(0.25);
    t.Process(0.25);
    EXPECT_FLOAT_EQ(1.0f, npc->m_vModelOffset.y);
  }
  EXPECT_FLOAT_EQ(0.0f, npc->m_vModelOffset.y);  // freed mid-way
  // A duration of 0 lifts nothing and divides by nothing; one parameter is no track.
  for (const std::vector<std::wstring>& params : {std::vector<std::wstring>{L"0", L"2"}, {L"1"}}) {
    CVLMClient_Skill_OffsetYTrack t;
    info.m_vecParams = params;
    t.Init(Param(), 0, info);
    EXPECT_EQ(3, t.Process(0.25));
    EXPECT_FLOAT_EQ(0.0f, npc->m_vModelOffset.y);
  }
  // Called directly with a duration of 0, the height is a plain 0 and not the NaN that 0 divided
  // by 0 would give.
  EXPECT_FLOAT_EQ(0.0f, CVLMClient_Skill_OffsetYTrack::Lift(0.0, 0.0, 2.0f));
}

// A first parameter of 1 limits the shake to plays cast by the hero; with 0 it shakes for any
// caster, such as 12 here. The last case has two parameters, too few, and does nothing although
// the hero casts.
TEST_F(SkillTracks, TheCameraShakesOnlyForTheHeroWhenItsFirstParameterIsOne) {
  AddHero(kCasterType, kCasterID);
  struct Case {
    std::vector<std::wstring> params;
    DWORD caster;
    bool shakes;
  };
  const std::vector<Case> cases = {
      {{L"1", L"0.5", L"0.3"}, kCasterID, true}, {{L"1", L"0.5", L"0.3"}, 12, false},
      {{L"0", L"0.5", L"0.3"}, 12, true},        {{L"0", L"0.5"}, kCasterID, false},
  };
  for (const Case& c : cases) {
    // The camera is global, so the shake of one case has to be wiped before the next case can show
    // that it did nothing.
    g_Global.m_Camera.m_dShakeTime = 0.0;
    g_Global.m_Camera.m_fShake = 0.0f;
    CVLMClient_Skill_PlayParam param = Param();
    param.dwCasterID = c.caster;
    CVLMClient_Skill_CameraTrack t;
    t.Init(param, 0, Info(6, c.params));
    EXPECT_EQ(3, t.Process(0.1));
    EXPECT_DOUBLE_EQ(c.shakes ? 0.5 : 0.0, g_Global.m_Camera.m_dShakeTime);
    // Just the size is compared; the sign of the shake is left open.
    EXPECT_FLOAT_EQ(c.shakes ? 0.3f : 0.0f, std::fabs(g_Global.m_Camera.m_fShake));
  }
  g_Global.m_Camera.m_dShakeTime = 0.0;
  g_Global.m_Camera.m_fShake = 0.0f;
}

// A short mono wave file.
void WriteWav(const char* path) {
  std::string s = "RIFF";
  // WAV numbers are little-endian, so the bytes are written lowest first by shifting, whatever the
  // byte order of the machine.
  auto u32 = [&s](uint32_t v) { for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff); };
  auto u16 = [&s](uint16_t v) { s += static_cast<char>(v & 0xff); s += static_cast<char>(v >> 8); };
  // 4410 samples at 44100 per second are a tenth of a second of sound.
  const uint32_t samples = 4410;
  // The RIFF size counts what follows this field: 36 bytes of headers plus 4410 * 2 = 8820 bytes
  // of samples, 8856 in all.
  u32(36 + samples * 2);
  s += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(44100);
  // Bytes per second have to agree with the other fields: 44100 samples * 1 channel * 2 bytes =
  // 88200.
  u32(88200);
  u16(2);
  u16(16);
  s += "data";
  u32(samples * 2);
  s.append(samples * 2, '\0');
  // Binary mode keeps the bytes unchanged, and the temporary stream closes at the end of the
  // statement, so the file is complete before a track loads it.
  std::ofstream(path, std::ios::binary) << s;
}

TEST_F(SkillTracks, SoundsTheirFactorAndWhoKillsThem) {
  ASSERT_EQ(1, CRXSound::Init()) << "no OpenAL device";
  WriteWav("hit.wav");
  CVLMClient_NPC* npc = AddNPC(actortest::kNPC, kTargetID);
  CRXSound_Mgr& mgr = g_Global.m_SoundMgr;
  auto sound = [](std::vector<std::wstring> params, int bind, double delay) {
    CVLMClient_Skill_TrackInfo info = Info(7, std::move(params));
    info.m_wstrPath = L"hit.wav";
    info.m_nEffectBind = bind;
    info.m_dDelay = delay;
    CVLMClient_Skill_MusicTrack* t = RX_NEW(CVLMClient_Skill_MusicTrack, 1);
    // Init already makes the sound, which is why m_pSound can be checked before the first step;
    // Process starts it once the delay is over.
    t->Init(Param(), 0, info);
    return t;
  };
  // The volume factor is kept within 0.41 and 1.
  for (const auto& f : std::vector<std::pair<const wchar_t*, float>>{{L"0.2", 0.41f}, {L"3", 1.0f}, {L"0.7", 0.7f}}) {
    CVLMClient_Skill_MusicTrack* t = sound({L"0", f.first}, 1, 0.0);
    ASSERT_NE(nullptr, t->m_pSound);
    EXPECT_FLOAT_EQ(f.second, t->m_pSound->m_fMaxVolume);
    EXPECT_EQ(3, t->Process(0.1));
    EXPECT_EQ(1, t->m_bPlayed);
    // Kept aside because the track is gone after the next line, while the sound outlives it and
    // can still be asked whether it was killed.
    CRXSound_WAV_Sound* s = t->m_pSound;
    RX_DELETE(t);
    EXPECT_EQ(0, s->IsKilled());  // a one-shot sound that started plays on
  }
  // Without parameters and without its actor: no sound.
  CVLMClient_Skill_MusicTrack* none = sound({}, 0, 0.0);  // the caster is not in view
  EXPECT_EQ(nullptr, none->m_pSound);
  EXPECT_EQ(3, none->Process(0.1));
  RX_DELETE(none);
  // Freed before its delay: the sound it made is killed.
  CVLMClient_Skill_MusicTrack* early = sound({L"0"}, 1, 1.0);
  ASSERT_NE(nullptr, early->m_pSound);
  EXPECT_EQ(0, early->Process(0.1));
  CRXSound_WAV_Sound* s = early->m_pSound;
  RX_DELETE(early);
  EXPECT_EQ(1, s->IsKilled());
  // A looping sound follows its actor for ever and is killed with its track.
  CVLMClient_Skill_TrackInfo info = Info(7, {L"0"});
  info.m_wstrPath = L"hit.wav";
  info.m_nEffectBind = 1;
  info.m_nPlug = 1;
  CVLMClient_Skill_MusicTrack* loop = RX_NEW(CVLMClient_Skill_MusicTrack, 1);
  loop->Init(Param(), 0, info);
  ASSERT_NE(nullptr, loop->m_pSound);
  // Unlike the one-shot sounds above, which return 3 in their first step, the loop keeps returning
  // 0, so its track stays until someone frees it.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(0, loop->Process(0.1));
  s = loop->m_pSound;
  RX_DELETE(loop);
  EXPECT_EQ(1, s->IsKilled());
  (void)npc;
  // The manager releases first, while the sound system is still up; Quit then closes the system
  // itself.
  mgr.Release();
  CRXSound::Quit();
}

}  // namespace
