// The actor core layer: turning, state timers, the frame step's commands, skill starts,
// the equipment look, the draw rules, and hostile counts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "ActorTest_Core.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Skill_Play.h"
#include "VLMCommon_PathCmd.h"

using namespace actortest;

namespace {

typedef CVLMCommon_Animal A;

size_t CountCalls(const std::string& call) {
  size_t n = 0;
  for (const std::string& c : Calls()) n += c == call;
  return n;
}

}  // namespace

TEST(VLActorCore, StatusBitsGrowByBlocks) {
  CVLMClient_Core_Animal::CStatusBits bits;
  EXPECT_EQ(bits.m_dwCount, 32u);
  bits.Set(2);
  bits.Set(40);
  EXPECT_TRUE(bits.Test(2));
  EXPECT_TRUE(bits.Test(40));
  EXPECT_FALSE(bits.Test(3));
  EXPECT_FALSE(bits.Test(1000));
  bits.Set(0xFFFFFFFFu);  // a block past 32 bits of count: refused
  EXPECT_FALSE(bits.Test(0xFFFFFFFFu));
  EXPECT_EQ(bits.m_dwCount, 64u);
  // The first block lies in the set, the second beyond it; a copy reads alike and stays apart.
  ASSERT_EQ(bits.m_vecBlocks.size(), 2u);
  EXPECT_EQ(bits.m_vecBlocks[0], 1u << 2);
  EXPECT_EQ(bits.m_vecBlocks[1], 1u << 8);
  {
    CVLMClient_Core_Animal::CStatusBits copy = bits;
    EXPECT_TRUE(copy.Test(2));
    EXPECT_TRUE(copy.Test(40));
    EXPECT_EQ(copy.m_dwCount, 64u);
    copy.Clear(40);
    copy.Set(100);
    EXPECT_TRUE(bits.Test(40));
    EXPECT_FALSE(bits.Test(100));
    EXPECT_EQ(copy.m_vecBlocks.size(), 4u);
    EXPECT_TRUE(copy.Test(100));
  }
  bits.Clear(40);
  bits.Clear(5000);
  EXPECT_FALSE(bits.Test(40));
  // The first block's bits read alike after the set has grown, set and cleared.
  bits.Set(31);
  bits.Clear(2);
  EXPECT_TRUE(bits.Test(31));
  EXPECT_FALSE(bits.Test(2));
  EXPECT_EQ(bits.m_vecBlocks[0], 1u << 31);
  bits.Reset();
  EXPECT_FALSE(bits.Test(31));
  EXPECT_FALSE(bits.Test(2));
  EXPECT_EQ(bits.m_vecBlocks.size(), 1u);
}

// The display direction turns the short way at one turn a second and stops exactly on
// the heading; differences within the tolerance do not turn it.
TEST(ActorHeights, SceneHeightIsTheMapsSceneY) {
  // The actors' height read is the map's SceneY bit for bit: grids of power-of-two and other
  // cell sizes, points inside, on the edges and outside, and descriptions that do not match
  // their heights (no ground: 0). Without heights, or off the finite plane, the default.
  CVLMClient_Map& map = g_Global.m_Map;
  const CVLMCommon_MapInfo savedInfo = map.m_MapInfo;
  std::vector<float> savedHeights;
  savedHeights.swap(map.m_vecHeightMap);
  struct Grid {
    float size;
    int32_t cols, rows, vertexCols;
    int extraHeights;  // heights beyond (or short of) the grid's vertices
  };
  // (Two grids in a row differ only in the heights' count: the read must see that too.)
  const Grid grids[] = {{1.0f, 16, 12, 17, 0},  {0.5f, 9, 20, 10, 0}, {2.0f, 7, 7, 8, 0}, {0.75f, 13, 5, 14, 0},
                        {3.3f, 6, 11, 7, 0},    {1.0f, 8, 8, 8, 0},   {1.0f, 8, 8, 9, 0}, {1.0f, 8, 8, 9, 1},
                        {1.0f, 8, 8, 9, 0},     {0.0f, 4, 4, 5, 0},   {-2.0f, 4, 4, 5, 0}, {1.0f, 0, 4, 1, 0}};
  std::mt19937 random(7);
  std::uniform_real_distribution<float> height(-20.0f, 40.0f);
  for (const Grid& grid : grids) {
    map.m_MapInfo.m_fGridSize = grid.size;
    map.m_MapInfo.m_nGridCol = grid.cols;
    map.m_MapInfo.m_nGridRow = grid.rows;
    map.m_MapInfo.m_nVertexCol = grid.vertexCols;
    map.m_vecHeightMap.resize(static_cast<size_t>(grid.vertexCols) * (grid.rows + 1) + grid.extraHeights);
    for (float& h : map.m_vecHeightMap) h = height(random);
    const float w = grid.size * grid.cols, d = grid.size * grid.rows;
    std::uniform_real_distribution<float> across(-0.2f * w - 1.0f, 1.2f * w + 1.0f), along(-0.2f * d - 1.0f, 1.2f * d + 1.0f);
    std::vector<std::pair<float, float>> points = {{0, 0}, {w, d}, {w, 0}, {0, d}, {w * 0.5f, d}, {-1e30f, 1e30f}, {3e9f, -3e9f}};
    for (int k = 0; k < 400; ++k) points.emplace_back(across(random), along(random));
    for (const auto& p : points) {
      const float want = map.SceneY(p.first, p.second);
      const float got = CVLMClient_Core_Animal::SceneHeight(p.first, p.second, 123.0f);
      ASSERT_EQ(0, std::memcmp(&want, &got, sizeof got))
          << "grid " << grid.size << " at " << p.first << "," << p.second << ": " << want << " vs " << got;
    }
  }
  const float nan = std::nanf("");
  EXPECT_EQ(123.0f, CVLMClient_Core_Animal::SceneHeight(nan, 1.0f, 123.0f));
  EXPECT_EQ(123.0f, CVLMClient_Core_Animal::SceneHeight(1.0f, INFINITY, 123.0f));
  map.m_vecHeightMap.clear();
  EXPECT_EQ(123.0f, CVLMClient_Core_Animal::SceneHeight(1.0f, 1.0f, 123.0f));
  map.m_MapInfo = savedInfo;
  map.m_vecHeightMap.swap(savedHeights);
}

TEST_F(ActorCore, TurningTheShortWayStopsOnTheHeading) {
  struct Case {
    float display, heading;
    int frames;        // of 1/60 s
    float expected;    // after the frames
  };
  const Case cases[] = {
      {6.2f, 0.1f, 1, std::fmod(6.2f + 6.2831853f / 60.0f, 6.2831853f)},  // upward through 2pi, wrapped
      {6.2f, 0.1f, 2, 0.1f},                                              // then stops exactly
      {0.1f, 6.2f, 2, 6.2f},                                              // downward through 0
      {1.0f, 1.00005f, 5, 1.0f},                                          // within the tolerance
      {1.0f, 2.0f, 6, 1.0f + 6.2831853f * 0.1f},                          // on its way
      {1.0f, 2.0f, 12, 2.0f},
  };
  for (const Case& c : cases) {
    TestActor a;
    a.Create(kNPC, 1);
    a.SetDir(c.display);
    a.TurnTo(c.heading);
    for (int i = 0; i < c.frames; ++i) a.ProcessMove(1.0 / 60.0, nullptr);
    EXPECT_NEAR(c.expected, a.m_fDisplayDir, 1e-5f) << c.display << " -> " << c.heading << " x" << c.frames;
    if (c.frames > 1 && c.expected == c.heading) {
      EXPECT_EQ(c.heading, a.m_fDisplayDir);
    }
  }
}

// The state timers over a whole second of action (frames 0-30).
TEST_F(ActorCore, StateTimers) {
  struct Case {
    DWORD type;
    uint32_t from;
    DWORD mounted;
    double seconds;
    uint32_t to;
  };
  const Case cases[] = {
      {kNPC, 3, 0, 1.1, 11},   {kNPC, 5, 0, 1.1, 14},   {kNPC, 20, 0, 1.1, 19},  {kNPC, 10, 0, 1.1, 1},
      {kNPC, 15, 0, 1.1, 1},   {kNPC, 16, 0, 0.5, 16},  {kNPC, 9, 0, 2.0, 9},    {kNPC, 9, 1, 0.1, 1},
      {203089, 1, 0, 40.0, 1},  // never fidgets
      {kNPC, 1, 0, 16.0, 10},   // fidgets within the idle limit
  };
  g_Global.m_nState = F_GAME;
  for (const Case& c : cases) {
    TestActor a;
    a.Create(c.type, 1);
    a.SetHP(10);
    a.SetAction(0, 30, 0.0);
    a.m_eState = static_cast<A::STATE>(c.from);
    a.m_Walker.m_nStop = 1;  // standing still: the shared rules keep state 5
    a.m_bMounted = c.mounted;
    bool reached = false;
    for (double t = 0.0; t < c.seconds && !reached; t += 0.05) {
      a.ProcessState(0.05);
      reached = a.GetState() == static_cast<A::STATE>(c.to) && c.to != c.from;
    }
    EXPECT_EQ(static_cast<A::STATE>(c.to), a.GetState()) << c.type << " state " << c.from;
  }
  // State 12 runs its clock at the speed factor.
  TestActor a;
  a.Create(kNPC, 1);
  a.SetHP(10);
  a.SetState(static_cast<A::STATE>(12));
  a.m_fSpeedRate = 2.0f;
  a.ProcessState(0.25);
  EXPECT_DOUBLE_EQ(0.5, a.m_dStateTime);
  // While reconnecting (game state 8) a living actor with no hit points dies.
  g_Global.m_nState = F_RECONNECT1;
  a.SetHP(0);
  a.ProcessState(0.01);
  EXPECT_EQ(A::STATE_DEAD, a.GetState());
}

// The frame step walks the queued path and then runs the queued commands, each popped.
TEST_F(ActorCore, FrameStepWalksThenRunsTheCommands) {
  g_Global.m_nState = F_GAME;
  TestActor a;
  a.Create(203089, 7);  // never fidgets
  a.m_fSpeed = 10.0f;
  const D3DXVECTOR3 path[] = {{0, 0, 0}, {1, 0, 0}};
  a.m_PathCmd.PushPath(path, 2, 0.0f);
  a.m_PathCmd.PushCmd(static_cast<CVLMCommon_PathCmd_Cmd::CMD>(8), 0);
  a.m_PathCmd.PushCmd(static_cast<CVLMCommon_PathCmd_Cmd::CMD>(9), 1, 701001u);
  a.m_PathCmd.PushCmd(static_cast<CVLMCommon_PathCmd_Cmd::CMD>(2), 3, kSkill91, 0u, 0u);  // family 91: nothing
  a.m_PathCmd.PushCmd(static_cast<CVLMCommon_PathCmd_Cmd::CMD>(2), 3, 424242u, 0u, 0u);   // unknown: nothing
  a.m_PathCmd.PushCmd(static_cast<CVLMCommon_PathCmd_Cmd::CMD>(77), 0);                   // unknown command
  a.Process(0.05, nullptr);
  EXPECT_EQ(A::STATE_WALK, a.GetState());
  EXPECT_EQ(5u, a.m_PathCmd.Count());  // waiting behind the walk
  for (int i = 0; i < 5; ++i) a.Process(0.05, nullptr);
  EXPECT_EQ(0u, a.m_PathCmd.Count());
  EXPECT_FLOAT_EQ(1.0f, a.GetPos().x);
  EXPECT_EQ(1, a.m_nMount);
  EXPECT_EQ(std::vector<DWORD>{701001u}, a.m_vecSetMount);
  EXPECT_TRUE(g_Global.m_SkillPlays.empty());
  EXPECT_EQ(nullptr, a.m_pCurPlay);

  // 1 plays through the registry; 3 of a skill with a cast time ends it and stands.
  a.m_PathCmd.PushCmd(static_cast<CVLMCommon_PathCmd_Cmd::CMD>(1), 3, kSkillCast, 201001u, 9u);
  a.Process(0.05, nullptr);
  ASSERT_EQ(1u, g_Global.m_SkillPlays.size());
  ASSERT_NE(nullptr, a.m_pCurPlay);
  EXPECT_EQ(kSkillCast, a.m_pCurPlay->m_Param.dwID);
  EXPECT_EQ(9u, a.m_pCurPlay->m_Param.dwTargetID);
  EXPECT_EQ(0, a.m_pCurPlay->m_nStopSustained);  // flag 1: not stopped
  a.SetState(A::STATE_ATTACK);
  a.m_PathCmd.PushCmd(static_cast<CVLMCommon_PathCmd_Cmd::CMD>(3), 1, kSkillCast);
  a.Process(0.05, nullptr);
  EXPECT_TRUE(g_Global.m_SkillPlays.empty());
  EXPECT_EQ(A::STATE_STAND, a.GetState());

  // 2 of a ground skill aims at the position of the two float arguments.
  const float x = 3.5f, z = -2.25f;
  uint32_t bx, bz;
  std::memcpy(&bx, &x, 4);
  std::memcpy(&bz, &z, 4);
  a.m_vecHits.resize(2);
  a.m_PathCmd.PushCmd(static_cast<CVLMCommon_PathCmd_Cmd::CMD>(2), 3, kSkillGround, bx, bz);
  a.Process(0.05, nullptr);
  ASSERT_NE(nullptr, a.m_pCurPlay);
  EXPECT_EQ(D3DXVECTOR3(3.5f, 0.0f, -2.25f), a.m_pCurPlay->m_Param.vTargetPos);
  EXPECT_EQ(2u, a.m_pCurPlay->m_Param.vecHits.size());
}

// An NPC without a skill play attacks in state 5 or 4 and faces its target, also one due
// north, south, east or west; only a target on the same spot keeps the direction.
TEST_F(ActorCore, NPCFacesItsTargetInEveryDirection) {
  struct Case {
    float dx, dz;
    float expected;  // the heading after the attack
  };
  const float none = 0.5f;  // the direction before
  const Case cases[] = {
      {0, -3, 0.0f}, {-3, 0, 1.5707964f}, {0, 3, 3.1415927f}, {3, 0, 4.712389f}, {0, 0, none},
  };
  CVLMClient_NPC target;
  target.Create(kNPC, 99);
  g_Global.m_NPCs[99] = &target;
  for (const Case& c : cases) {
    TestActor npc;
    npc.Create(kNPC, 1);
    npc.SetDir(none);
    const D3DXVECTOR3 at(10, 0, 10), there(10 + c.dx, 0, 10 + c.dz);
    npc.SetPos(&at);
    target.SetPos(&there);
    CVLMClient_Skill_PlayParam p;
    p.dwID = kSkillNoPlay;
    p.dwTargetTypeID = kNPC;
    p.dwTargetID = 99;
    npc.PlaySkill(&p, 0);
    EXPECT_EQ(A::STATE_ATTACK2, npc.GetState());  // cast time 0
    EXPECT_NEAR(c.expected, npc.GetDir(), 1e-5f) << c.dx << "," << c.dz;
    EXPECT_TRUE(g_Global.m_SkillPlays.empty());
  }
  g_Global.m_NPCs.erase(99);
  // Skill 0 ends an attack.
  TestActor a;
  a.Create(kNPC, 1);
  a.SetState(A::STATE_ATTACK);
  CVLMClient_Skill_PlayParam zero;
  zero.dwID = 0;
  a.PlaySkill(&zero, 0);
  EXPECT_EQ(A::STATE_STAND, a.GetState());
  // A skill with a cast time started with flag 0 has its loops stopped at once.
  CVLMClient_Skill_PlayParam cast;
  cast.dwID = kSkillCast;
  a.PlaySkill(&cast, 0);
  ASSERT_NE(nullptr, a.m_pCurPlay);
  EXPECT_EQ(1, a.m_pCurPlay->m_nStopSustained);
}

// The equipment look: dual weapons, sub-sort 25, the head, grade flags, sorts.
TEST_F(ActorCore, EquipmentLook) {
  {
    TestActor p;
    p.Create(kPlayMale, 1);
    EXPECT_EQ(0, p.SetEquipPart(kSword, 11, 4));
    ASSERT_NE(nullptr, p.m_pPart[11]);
    ASSERT_NE(nullptr, p.m_pPart[12]);  // sub-sort 2 carries two
    EXPECT_EQ(L"w/sword", p.m_pPart[12]->m_strMesh);
    EXPECT_EQ(L"左手武器", p.m_pPart[12]->m_strBone);
    EXPECT_EQ(L"右手武器", p.m_pPart[11]->m_strBone);
    ASSERT_NE(nullptr, p.m_pPartEffect[12]);
    EXPECT_EQ(L"fx/sword4", p.m_pPartEffect[12]->m_strMesh);
    EXPECT_EQ(0, p.SetEquipPart(kShield, 11, 0));  // sub-sort 25: no left-hand model
    EXPECT_EQ(L"w/shield", p.m_pPart[11]->m_strMesh);
    EXPECT_EQ(nullptr, p.m_pPart[12]);
    EXPECT_EQ(nullptr, p.m_pPartEffect[11]);
    EXPECT_EQ(nullptr, p.m_pPartEffect[12]);
    // A player's body takes the eight animations of its player base entry.
    Calls().clear();
    p.SetEquipPart(kArmor, 3, 0);
    ASSERT_NE(nullptr, p.m_pPart[0]);
    EXPECT_EQ(L"a/body0", p.m_pPart[0]->m_strAnim);
    EXPECT_EQ(7u, Calls().size() - 1);
    EXPECT_EQ("AddAnimation a/body7 e/armor", Calls().back());
  }
  {
    TestActor p;
    p.Create(kPlayDual3, 1);  // sub-sort 3 index 2: both weapons at scale 1, head offset
    g_Global.m_f14Scale = 1.75f;
    p.SetScale(2.0f);
    p.SetEquipPart(kSword, 11, 9);
    ASSERT_NE(nullptr, p.m_pPart[12]);
    EXPECT_FLOAT_EQ(1.0f, p.m_pPart[11]->m_vScale.x);
    EXPECT_FLOAT_EQ(1.0f, p.m_pPart[12]->m_vScale.x);
    p.SetEquipPart(kSword, 11, 20);
    EXPECT_FLOAT_EQ(1.75f, p.m_pPart[12]->m_vScale.x);
    EXPECT_FLOAT_EQ(1.75f, p.m_pPartEffect[12]->m_vScale.x);
    EXPECT_EQ(L"fx/sword20", p.m_pPartEffect[11]->m_strMesh);
    p.SetEquipPart(kArmor, 2, 0);
    EXPECT_EQ(L"Bip01 Head", p.m_pPart[2]->m_strBone);
    EXPECT_EQ(1u, p.m_pPart[2]->m_bHeadOffset);
  }
  {
    TestActor p;
    p.Create(kPlayMale, 1);
    for (DWORD part : {1u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u}) p.SetEquipPart(kArmor, part, 10);
    EXPECT_EQ(1u, p.m_bGrade10Set);
    EXPECT_EQ(0u, p.m_bGrade12Set);
    p.SetEquipPart(kArmor, 13, 9);  // part 13 does not count
    EXPECT_EQ(1u, p.m_bGrade10Set);
    p.SetEquipPart(kArmor, 5, 9);
    EXPECT_EQ(0u, p.m_bGrade10Set);
    // A mount stores its grade and loads nothing; parts beyond 14 and unknown items are refused.
    const int live = LiveObjs();
    EXPECT_EQ(7, p.SetEquipPart(kMount, 13, 3));
    EXPECT_EQ(3u, p.m_dwPartGrade[13]);
    EXPECT_EQ(0, p.SetEquipPart(kArmor, 15, 3));
    EXPECT_EQ(0, p.SetEquipPart(555555, 13, 3));
    EXPECT_EQ(live, LiveObjs());
  }
}

// The slot bits the frame step tests follow every writer of the model slots.
TEST_F(ActorCore, ModelSlotBitsFollowTheSlots) {
  constexpr DWORD kFx = CVLMClient_Core_Animal::msc_dwEffectBits;
  const auto bitsOf = [](const CVLMClient_Core_Animal& a) {
    DWORD bits = 0;
    for (DWORD i = 0; i < CVLMClient_Core_Animal::msc_dwParts; ++i) {
      if (a.m_pPart[i] != nullptr) bits |= 1u << i;
      if (a.m_pPartEffect[i] != nullptr) bits |= 1u << (kFx + i);
    }
    return bits;
  };
  struct Step {
    const char* what;
    void (*run)(TestActor&);
    DWORD bits;
  };
  const Step steps[] = {
      {"created", [](TestActor&) {}, 0},
      {"dual sword, grade 4", [](TestActor& p) { p.SetEquipPart(kSword, 11, 4); },
       1u << 11 | 1u << 12 | 1u << (kFx + 11) | 1u << (kFx + 12)},
      {"shield", [](TestActor& p) { p.SetEquipPart(kShield, 11, 0); }, 1u << 11},
      {"body", [](TestActor& p) { p.SetEquipPart(kArmor, 3, 0); }, 1u << 0 | 1u << 11},
      {"head", [](TestActor& p) { p.LoadPartModel(2, L"h/head", L"h/head"); }, 1u << 0 | 1u << 2 | 1u << 11},
      {"a part never loaded", [](TestActor& p) { p.LoadPartModel(5, L"x", L"x"); }, 1u << 0 | 1u << 2 | 1u << 11},
      {"a grade effect alone", [](TestActor& p) {
         p.ReleaseModels();
         p.SetPartEffect(7, CVLMClient_Core_Animal::NewObj());
       }, 1u << (kFx + 7)},
      {"emptied by hand", [](TestActor& p) {
         CVLMClient_Core_Animal::DeleteObj(p.m_pPartEffect[7]);
         p.SetPartEffect(7, nullptr);
       }, 0},
      {"sword again, then released", [](TestActor& p) {
         p.SetEquipPart(kSword, 11, 4);
         p.ReleaseModels();
       }, 0},
  };
  TestActor p;
  p.Create(kPlayMale, 1);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.run(p);
    EXPECT_EQ(s.bits, bitsOf(p));
    EXPECT_EQ(s.bits, p.m_dwModelSlots);
    EXPECT_EQ(s.bits != 0, p.HasPartModels());
  }
}

// Draw rules: a transformed actor draws only its transformation model, also with a booth;
// a booth only its booth; a hidden left weapon stays hidden; nothing out of view.
TEST_F(ActorCore, DrawRules) {
  TestActor a;
  a.Create(kPlayMale, 1);
  a.SetEquipPart(kSword, 11, 4);
  a.SetEquipPart(kArmor, 3, 0);
  a.m_StatusBits.Set(2);
  a.SetTransform(1, 60);
  ASSERT_NE(nullptr, a.m_pTransform);
  EXPECT_FLOAT_EQ(1.5707963f, a.m_fTransformDirOffset);
  EXPECT_FLOAT_EQ(3.0f, a.m_fTransformPickScale);
  EXPECT_EQ(A::STATE_STAND, a.GetState());
  a.Draw();
  EXPECT_EQ(0u, CountCalls("Draw m/wolf"));  // not yet in view
  a.ProcessMove(0.01, nullptr);
  Calls().clear();
  a.Draw();
  EXPECT_EQ(std::vector<std::string>{"Draw m/wolf"}, Calls());
  a.SetTransform(0, 0);
  a.ProcessMove(0.01, nullptr);
  Calls().clear();
  a.Draw();
  EXPECT_EQ(std::vector<std::string>{"Draw booth/one"}, Calls());
  a.m_StatusBits.Clear(2);
  a.m_bShowLeftWeapon = 0;
  a.ProcessMove(0.01, nullptr);
  Calls().clear();
  a.Draw();
  EXPECT_EQ((std::vector<std::string>{"Draw e/armor", "Draw w/sword", "Draw fx/sword4"}), Calls());
  // The empty body is never hit (the pick result is the body's).
  TestActor empty;
  empty.Create(kNPC, 2);
  empty.LoadPartModel(2, L"h", L"h");
  float distance = -1.0f;
  EXPECT_EQ(0, empty.ProcessMove(0.01, &distance));
  EXPECT_EQ(1u, empty.m_bInView);
}

// Hostile counts and indices: part numbers, grades, path nodes and command arguments from
// anywhere in their ranges change nothing they should not and never crash.
TEST_F(ActorCore, HostileCountsAndIndices) {
  std::mt19937 rng(51);
  const DWORD items[] = {kSword, kShield, kArmor, kMount, 0, 0xFFFFFFFFu, 599999};
  const DWORD types[] = {kPlayMale, kPlayDual3, kNPC, 0, 0xFFFFFFFFu};
  g_Global.m_nState = F_GAME;
  for (int round = 0; round < 300; ++round) {
    TestActor a;
    a.Create(types[rng() % 5], rng());
    for (int i = 0; i < 8; ++i) {
      const DWORD part = rng() % 3 == 0 ? rng() : rng() % 20;
      a.SetEquipPart(items[rng() % 7], part, static_cast<BYTE>(rng()));
      a.LoadPartModel(part, nullptr, L"x");
      a.AddPartAnimation(part, nullptr);
    }
    a.m_Zuoqi.Load(items[rng() % 7], rng() % 9, &a);
    a.m_Zuoqi.SetAction(rng() % 3 == 0 ? rng() : rng() % 8);
    a.m_bMounted = rng() % 2;
    a.SetAction(rng(), rng(), 0.1);
    a.m_dwAlignMode = rng() % 3;
    a.SetGroundMark(1);
    a.SetMark(1);
    a.m_StatusBits.Set(rng() % 64);
    a.SetTransform(rng() % 3, rng() % 100);
    const D3DXVECTOR3 pts[] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}};
    a.m_PathCmd.PushPath(pts, rng() % 4, 0.0f);
    if (rng() % 2 == 0) a.m_PathCmd.QueryPath()->m_dwCount += rng() % 1000;  // a count beyond its points
    const uint32_t c0 = rng(), c1 = rng(), c2 = rng();
    a.m_PathCmd.PushCmd(static_cast<CVLMCommon_PathCmd_Cmd::CMD>(rng() % 12), static_cast<uint32_t>(rng() % 4), c0, c1, c2);
    a.m_PathCmd.PushCmd(static_cast<CVLMCommon_PathCmd_Cmd::CMD>(rng() % 12), 0);
    float distance = 0.0f;
    for (int f = 0; f < 4; ++f) a.Process(0.3, &distance);
    a.Draw();
    a.m_Zuoqi.Draw();
    a.m_Zuoqi.DrawPass2();
    (void)a.m_Zuoqi.GetSeatHeight();
    (void)a.IsModelLoaded();
  }
  EXPECT_EQ(0, LiveObjs());
  g_Global.ClearSkillPlays(0);
}
