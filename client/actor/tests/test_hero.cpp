// The hero's core layer: long paths in legs, the talk request on reaching a talking NPC,
// the attack request, the chase while an attack is pending, the cooldowns. The hero class:
// learning and dropping skills, the move and busy rules, the idle rest, the walk to a map
// item, random jumps, the role's set-up, the rebuild after a sex change and a soul switch,
// the step sounds.
#include <algorithm>
#include <cmath>

#include "RXKernel_FileMgr.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_MapItem.h"
#include "VLMCommon_Msg_Records.h"

#include "ActorTest_Player.h"
#include "TableGen_All.h"
#include "VLMCommon_Msg_Path.h"
#include "VLMCommon_Table_Skill.h"
#include "VLMCommon_Table_SkillLearn.h"
#include "VLMCommon_Table_SkillLearnMgr.h"
#include "VLMCommon_Table_SkillMgr.h"

using namespace actor_player_test;

namespace {

using Hero = PlayerTest;

// A hero standing at the origin with the test type.
void Make(CVLMClient_Hero& hero) {
  hero.Create(kPlayerType, 1);
  hero.SetHP(100);
  D3DXVECTOR3 origin(0.0f, 0.0f, 0.0f);
  hero.m_Walker.SetPos(&origin);
}

// The corners of a sent path message, in hundredths as the message carries them.
std::vector<std::pair<int, int>> Corners(const std::string& bytes) {
  CVLMCommon_Msg_C2G_Path_Player msg;
  std::memcpy(static_cast<void*>(&msg), bytes.data(), std::min(bytes.size(), sizeof msg));
  std::vector<std::pair<int, int>> out;
  for (DWORD i = 0; i < msg.CornerCount(); ++i) {
    float x = 0.0f;
    float z = 0.0f;
    msg.GetCorner(i, x, z);
    out.emplace_back(static_cast<int>(x * 100.0f + 0.5f), static_cast<int>(z * 100.0f + 0.5f));
  }
  return out;
}
std::vector<std::pair<int, int>> Hundredths(const std::vector<D3DXVECTOR3>& points) {
  std::vector<std::pair<int, int>> out;
  for (const D3DXVECTOR3& p : points)
    out.emplace_back(static_cast<int>(p.x * 100.0f + 0.5f), static_cast<int>(p.z * 100.0f + 0.5f));
  return out;
}

TEST_F(Hero, LongPathGoesInLegsThatTheWalkerWalks) {
  CVLMClient_Hero hero;
  Make(hero);
  hero.m_dwPathSeed = 0x11223344;
  hero.m_fMoveSpeed = 10000.0f;
  std::vector<D3DXVECTOR3> path;
  for (int i = 0; i < 250; ++i) path.emplace_back(1.0f + 0.5f * i, 0.0f, 20.0f + (i % 2));
  ASSERT_EQ(hero.GoPath(path, 0.0f), 1);
  // Each leg: the walker's path is what the message carried.
  std::vector<std::vector<D3DXVECTOR3>> walked;
  walked.emplace_back(hero.m_Walker.GetPath().begin(), hero.m_Walker.GetPath().end());
  for (int frame = 0; frame < 10 && SentOfType(321).size() < 4; ++frame) {
    const size_t before = SentOfType(321).size();
    hero.Process(1.0, nullptr);
    if (SentOfType(321).size() > before) walked.emplace_back(hero.m_Walker.GetPath().begin(), hero.m_Walker.GetPath().end());
  }
  const std::vector<std::string> sent = SentOfType(321);
  ASSERT_EQ(sent.size(), 3u);
  const size_t firsts[3] = {0, 99, 198};
  const size_t counts[3] = {100, 100, 52};
  for (size_t leg = 0; leg < 3; ++leg) {
    SCOPED_TRACE("leg " + std::to_string(leg));
    const std::string& m = sent[leg];
    EXPECT_EQ(m.size(), 13 + 4 * counts[leg]);
    EXPECT_EQ(At<WORD>(m, 2), m.size());
    EXPECT_EQ(At<DWORD>(m, 4), 0x11223344u);
    EXPECT_EQ(At<BYTE>(m, 12), counts[leg]);
    const std::vector<D3DXVECTOR3> expected(path.begin() + firsts[leg], path.begin() + firsts[leg] + counts[leg]);
    EXPECT_EQ(Corners(m), Hundredths(expected));
    ASSERT_LT(leg, walked.size());
    EXPECT_EQ(Hundredths(walked[leg]), Hundredths(expected));
  }
  EXPECT_TRUE(hero.m_vecPathRest.empty());
  // A path that fits one message leaves nothing for later.
  Sent().clear();
  path.resize(100);
  ASSERT_EQ(hero.GoPath(path, 0.0f), 1);
  EXPECT_EQ(SentOfType(321).size(), 1u);
  EXPECT_TRUE(hero.m_vecPathRest.empty());
  // Without a map there is no path: nothing is sent.
  Sent().clear();
  D3DXVECTOR3 dest(30.0f, 0.0f, 30.0f);
  EXPECT_EQ(hero.Go(&dest), 0);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(Hero, TalkingNPCArrival) {
  CVLMCommon::m_TableConfig.m_fFollowA = 3.0f;
  struct Case {
    DWORD dwNPCType;  // 202001 turns, 202002 keeps its facing, 202003 has no base row
    bool bTurns;
  };
  const Case cases[] = {{202001, true}, {202002, false}, {202003, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("npc " + std::to_string(c.dwNPCType));
    Sent().clear();
    CVLMClient_Hero hero;
    Make(hero);
    g_Global.m_pHero = &hero;
    BoneNPC npc;
    npc.Create(c.dwNPCType, 88, c.dwNPCType, 900);
    const D3DXVECTOR3 at(1.0f, 0.0f, 0.0f);
    npc.m_Walker.SetPos(&at);
    npc.SetDir(1.0f);
    g_Global.m_NPCs[88] = &npc;
    hero.Follow(c.dwNPCType, 88, 0);
    hero.Process(0.1, nullptr);
    const std::vector<std::string> talk = SentOfType(422);
    ASSERT_EQ(talk.size(), 1u);
    EXPECT_EQ(talk[0].size(), 8u);
    EXPECT_EQ(At<WORD>(talk[0], 2), 8);
    EXPECT_EQ(At<DWORD>(talk[0], 4), 88u);
    EXPECT_EQ(hero.m_dwFollowTypeID, 0u);
    EXPECT_TRUE(hero.m_Walker.IsPathEmpty());
    // The hero is due east of the NPC.
    if (c.bTurns) {
      D3DXVECTOR3 east(-1.0f, 0.0f, 0.0f);
      EXPECT_FLOAT_EQ(npc.GetDir(), CVLMCommon_Walker::Radian(&east));
    } else {
      EXPECT_FLOAT_EQ(npc.GetDir(), 1.0f);
    }
    // The next frame: following was cancelled, nothing more is sent.
    hero.Process(0.1, nullptr);
    EXPECT_EQ(SentOfType(422).size(), 1u);
    g_Global.m_NPCs.clear();
    g_Global.m_pHero = m_pOldHero;
  }
}

class HeroSkills : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    ASSERT_TRUE(tzt::WriteAllTables("table", tzt::ScaleFor(1)));
    CVLMCommon::m_TableSkillMgr.Quit();
    ASSERT_TRUE(CVLMCommon::m_TableSkillMgr.Init());
    ASSERT_GE(CVLMCommon::m_TableSkillMgr.Size(), 2u);
    std::vector<DWORD> ids;
    for (const auto& entry : CVLMCommon::m_TableSkillMgr.Rows()) ids.push_back(entry.first);
    std::sort(ids.begin(), ids.end());
    m_dwBasic = ids[0];
    m_dwOther = ids[1];
    // The rows as these tests need them: a basic attack and an ordinary skill, both in
    // reach 2, instant, without mounted use; the follow stays on the skill.
    for (DWORD id : {m_dwBasic, m_dwOther}) {
      CVLMCommon_Table_Skill* row = CVLMCommon::m_TableSkillMgr.Query(id);
      row->m_Index = static_cast<CVLMCommon_Skill::INDEX>(id == m_dwBasic ? 23 : 7);
      row->m_LaunchType = static_cast<CVLMCommon_Skill::LAUNCH_TYPE>(1);
      row->m_fValue19 = 2.0f;
      row->m_dValue20 = 0.0;  // cast time
      row->m_dValue15 = 0.5;  // attack time
      row->m_dCD = 3.0;
      row->m_bCanOnMount = false;
      row->m_dwValue43 = 1;
      row->m_setCommonCDGroup.clear();
    }
  }
  void TearDown() override {
    CVLMCommon::m_TableSkillMgr.Quit();
    PlayerTest::TearDown();
  }
  // A hero with both skills ready in its active soul, following a player at the distance.
  void Follow(CVLMClient_Hero& hero, CVLMClient_Player& target, float fDistance, DWORD dwSkill) {
    Make(hero);
    hero.m_YuanShen.SetCurrent(nullptr, 0);
    hero.m_YuanShen.m_Souls[0].mapSkillCD[m_dwBasic] = 0.0;
    hero.m_YuanShen.m_Souls[0].mapSkillCD[m_dwOther] = 0.0;
    target.Create(kPlayerType, 600);
    target.SetHP(100);
    const D3DXVECTOR3 at(fDistance, 0.0f, 0.0f);
    target.m_Walker.SetPos(&at);
    g_Global.m_Players[600] = &target;
    hero.m_dwFollowTypeID = kPlayerType;
    hero.m_dwFollowID = 600;
    hero.m_dwFollowSkill = dwSkill;
  }
  DWORD m_dwBasic = 0;
  DWORD m_dwOther = 0;
};

TEST_F(HeroSkills, PendingAttackReChasesOnlyForBasicAttacks) {
  for (bool bBasic : {true, false}) {
    SCOPED_TRACE(bBasic ? "basic" : "ordinary");
    CVLMClient_Hero hero;
    CVLMClient_Player target;
    Follow(hero, target, 50.0f, bBasic ? m_dwBasic : m_dwOther);
    hero.m_bAttackPending = 1;
    hero.m_bMayAttack = 0;
    hero.Process(0.1, nullptr);
    EXPECT_EQ(hero.m_bMayAttack, bBasic ? 1u : 0u);
    g_Global.m_Players.clear();
  }
}

TEST_F(HeroSkills, MountedHeroAttacksOnlyWithAMountedSkill) {
  for (bool bOnMount : {false, true}) {
    SCOPED_TRACE(bOnMount ? "mounted use allowed" : "no mounted use");
    Sent().clear();
    CVLMCommon::m_TableSkillMgr.Query(m_dwOther)->m_bCanOnMount = bOnMount;
    CVLMClient_Hero hero;
    CVLMClient_Player target;
    Follow(hero, target, 1.0f, m_dwOther);
    hero.m_bMounted = 1;
    hero.m_bMayAttack = 1;
    hero.m_byAttackSeq = 6;
    hero.Process(0.1, nullptr);
    const std::vector<std::string> attacks = SentOfType(210);
    if (!bOnMount) {
      EXPECT_TRUE(attacks.empty());
      EXPECT_EQ(hero.m_bAttackPending, 0u);
    } else {
      ASSERT_EQ(attacks.size(), 1u);
      const std::string& m = attacks[0];
      EXPECT_EQ(m.size(), 17u);
      EXPECT_EQ(At<BYTE>(m, 4), 7);
      EXPECT_EQ(At<DWORD>(m, 5), m_dwOther);
      EXPECT_EQ(At<DWORD>(m, 9), kPlayerType);
      EXPECT_EQ(At<DWORD>(m, 13), 600u);
      // Instant: the cooldown is set and the attack is pending; no second request.
      EXPECT_EQ(hero.m_bAttackPending, 1u);
      EXPECT_EQ(hero.m_bMayAttack, 0u);
      EXPECT_TRUE(hero.m_StatusBits.Test(16));
      EXPECT_DOUBLE_EQ(hero.m_dAttackTime, 0.5);
      EXPECT_DOUBLE_EQ(hero.QuerySkill(m_dwOther), 3.0);
    }
    hero.m_bMounted = 0;
    g_Global.m_Players.clear();
  }
}

TEST_F(Hero, Cooldowns) {
  CVLMClient_Hero hero;
  EXPECT_DOUBLE_EQ(hero.QuerySkill(5), -1.0);
  EXPECT_FALSE(hero.SetSkillCD(5, 2.0, -1));
  hero.m_YuanShen.m_Souls[1].mapSkillCD[5] = 0.0;
  EXPECT_TRUE(hero.SetSkillCD(5, 2.0, 1));
  EXPECT_DOUBLE_EQ(hero.QuerySkill(5), -1.0);  // no active soul
  hero.m_YuanShen.SetCurrent(nullptr, 1);
  EXPECT_DOUBLE_EQ(hero.QuerySkill(5), 2.0);
  EXPECT_TRUE(hero.SetSkillCD(5, 4.0, -1));
  EXPECT_DOUBLE_EQ(hero.QuerySkill(5), 4.0);
  EXPECT_FALSE(hero.SetSkillCD(6, 4.0, 7));
  hero.m_mapItemCD[300001] = 0.25;
  hero.m_mapItemCD[300002] = 3.0;
  hero.ProcessItemCD(1.0);
  EXPECT_DOUBLE_EQ(hero.m_mapItemCD[300001], 0.0);
  EXPECT_DOUBLE_EQ(hero.m_mapItemCD[300002], 2.0);
  EXPECT_DOUBLE_EQ(hero.GetItemCD(500001), 0.0);  // not a consumable
}

TEST_F(HeroSkills, LearnFindAndDropSkills) {
  CVLMClient_Hero hero;
  Make(hero);
  hero.m_YuanShen.SetCurrent(nullptr, 0);
  EXPECT_TRUE(hero.AddSkill(m_dwOther, 1.5, true));
  EXPECT_DOUBLE_EQ(hero.QuerySkill(m_dwOther), 1.5);
  EXPECT_EQ(hero.FindSkillByIndex(static_cast<CVLMCommon_Skill::INDEX>(7)), m_dwOther);
  EXPECT_EQ(hero.FindSkillByIndex(static_cast<CVLMCommon_Skill::INDEX>(23)), 0u);
  EXPECT_EQ(hero.m_dwSpecialSkill, 0u);
  // A known skill only has its cooldown set again.
  EXPECT_TRUE(hero.AddSkill(m_dwOther, 0.5, true));
  EXPECT_DOUBLE_EQ(hero.QuerySkill(m_dwOther), 0.5);
  hero.OnSkillUsed(m_dwOther, true);
  EXPECT_LT(hero.QuerySkill(m_dwOther), 0.0);
  // Indices 1000 to 1003 make the special skill.
  CVLMCommon::m_TableSkillMgr.Query(m_dwBasic)->m_Index = static_cast<CVLMCommon_Skill::INDEX>(1002);
  hero.AddSkill(m_dwBasic, 0.0, true);
  EXPECT_EQ(hero.m_dwSpecialSkill, m_dwBasic);
  // Without an active soul nothing is learned.
  hero.m_YuanShen.SetCurrent(nullptr, 3);  // none active
  hero.AddSkill(m_dwOther, 1.0, true);
  hero.m_YuanShen.SetCurrent(nullptr, 0);
  EXPECT_LT(hero.QuerySkill(m_dwOther), 0.0);
}

TEST_F(HeroSkills, LevelsLearnTheClasssAutomaticSkills) {
  CVLMCommon::m_TableSkillLearnMgr.Quit();
  ASSERT_EQ(CVLMCommon::m_TableSkillLearnMgr.Init(), 1);
  CVLMClient_Hero hero;
  Make(hero);
  hero.m_YuanShen.SetCurrent(nullptr, 0);
  hero.m_wLevel = 0;
  const auto eClass = static_cast<CVLMCommon_Table_SkillLearn::PLAYER_SUBSORT>(hero.SubSort());
  std::vector<DWORD> autos, offered;
  for (WORD L = 1; L <= 10; ++L) {
    if (const CVLMCommon_Table_SkillLearn::ROWS* rows = CVLMCommon::m_TableSkillLearnMgr.Query(eClass, L)) {
      for (const CVLMCommon_Table_SkillLearn* row : *rows) (row->m_bAuto ? autos : offered).push_back(row->m_dwSkillID);
    }
  }
  ASSERT_FALSE(autos.empty());
  hero.SetLevel(10);
  EXPECT_EQ(hero.GetLevel(), 10);
  // Each automatic skill's family is learned (a higher level of a family replaces a lower);
  // the skills only offered are not.
  for (DWORD id : autos) {
    const DWORD learned = hero.FindSkillByIndex(CVLMCommon_Skill::Index(id));
    EXPECT_NE(learned, 0u) << id;
    EXPECT_GE(hero.QuerySkill(learned), 0.0) << id;  // learned, and ready
  }
  for (DWORD id : offered) {
    if (std::find(autos.begin(), autos.end(), id) == autos.end()) {
      EXPECT_LT(hero.QuerySkill(id), 0.0) << id;
    }
  }
  // Staying at the level learns nothing more; a forgotten skill stays forgotten.
  hero.OnSkillUsed(autos[0], true);
  hero.SetLevel(10);
  EXPECT_LT(hero.QuerySkill(autos[0]), 0.0);
  CVLMCommon::m_TableSkillLearnMgr.Quit();
}

TEST_F(Hero, MoveAndBusyRules) {
  struct Case {
    const char* name;
    void (*setup)(CVLMClient_Hero&);
    int canMove;
    DWORD castLock;
  };
  const Case cases[] = {
      {"standing", [](CVLMClient_Hero&) {}, 1, 0},
      {"booth (bit 2)", [](CVLMClient_Hero& h) { h.m_StatusBits.Set(2); }, 0, 0},
      {"no jump (bit 4)", [](CVLMClient_Hero& h) { h.m_StatusBits.Set(4); }, 0, 0},
      {"bit 8", [](CVLMClient_Hero& h) { h.m_StatusBits.Set(8); }, 0, 0},
      {"on a vehicle (bit 12)", [](CVLMClient_Hero& h) { h.m_StatusBits.Set(12); }, 0, 0},
      {"linked (bit 18)", [](CVLMClient_Hero& h) { h.m_StatusBits.Set(18); }, 0, 0},
      {"casting (bit 16)", [](CVLMClient_Hero& h) { h.m_StatusBits.Set(16); }, 0, 1},
      {"state 12", [](CVLMClient_Hero& h) { h.m_eState = static_cast<CVLMCommon_Animal::STATE>(12); }, 0, 0},
      {"stunned", [](CVLMClient_Hero& h) { h.m_eState = CVLMCommon_Animal::STATE_YUN; }, 0, 0},
      {"dead", [](CVLMClient_Hero& h) { h.m_eState = CVLMCommon_Animal::STATE_DEAD; }, 0, 0},
      {"hidden", [](CVLMClient_Hero& h) { h.m_bShow[0] = 0; }, 0, 0},
      {"bit 3 does not stop walking", [](CVLMClient_Hero& h) { h.m_StatusBits.Set(3); }, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVLMClient_Hero hero;
    Make(hero);
    hero.m_eState = CVLMCommon_Animal::STATE_STAND;
    hero.m_bCastLock = 0;
    c.setup(hero);
    EXPECT_EQ(hero.CanMove(), c.canMove);
    EXPECT_EQ(hero.m_bCastLock, c.castLock);
    // Offline the busy rule is the shared one: status bits do not make the hero busy.
    EXPECT_EQ(hero.IsBusy(), 0);
  }
  // A hero that may move again leaves the casting lock.
  CVLMClient_Hero hero;
  Make(hero);
  hero.m_bCastLock = 1;
  EXPECT_EQ(hero.CanMove(), 1);
  EXPECT_EQ(hero.m_bCastLock, 0u);
  // A hero that may not move does not walk: Go is refused and sends nothing.
  hero.m_StatusBits.Set(2);
  D3DXVECTOR3 dest(1.234567f, 0.0f, 9.876543f);
  EXPECT_EQ(hero.Go(&dest), 0);
  EXPECT_TRUE(SentOfType(321).empty());
  // The shared busy states stay busy; state 4 of skill index 1100 is not.
  hero.m_eState = CVLMCommon_Animal::STATE_ATTACK;
  EXPECT_EQ(hero.IsBusy(), 1);
}

TEST_F(Hero, IdleRestAfter300SecondsUnlessKeepingABooth) {
  for (bool booth : {false, true}) {
    SCOPED_TRACE(booth ? "booth" : "idle");
    CVLMClient_Hero hero;
    Make(hero);
    hero.m_eState = CVLMCommon_Animal::STATE_STAND;
    if (booth) hero.m_StatusBits.Set(2);
    for (int i = 0; i < 3; ++i) hero.Process(100.0, nullptr);
    EXPECT_EQ(hero.m_dwIdleRests, 0u);
    hero.Process(0.5, nullptr);
    EXPECT_EQ(hero.m_dwIdleRests, booth ? 0u : 1u);
    // The timer starts again (or never ran).
    EXPECT_LT(hero.m_dIdleTime, 1.0);
    hero.Process(299.0, nullptr);
    EXPECT_EQ(hero.m_dwIdleRests, booth ? 0u : 1u);
  }
}

TEST_F(Hero, WalkToItemWaitsUntilInReach) {
  CVLMCommon::m_TableConfig.m_fValue111 = 3.0f;
  struct Case {
    DWORD dwState;   // the map item's board state
    DWORD dwOpen;    // open bag slots (0: a full bag)
    bool bRequest;   // a pick-up request is sent on arrival
  };
  for (const Case& c : {Case{1, 49, true}, Case{1, 0, false}, Case{0, 49, false}}) {
    SCOPED_TRACE(c.dwState);
    SCOPED_TRACE(c.dwOpen);
    Sent().clear();
    CVLMClient_Hero hero;
    Make(hero);
    ASSERT_TRUE(hero.m_Bag.SetOpenSlots(c.dwOpen));
    // A map item lying at (10, 0) in the core's registry (the registry frees it).
    CVLMClient_MapItem* item = RX_NEW(CVLMClient_MapItem, 1);
    item->m_dwID = 60;
    item->m_vPos = D3DXVECTOR3(10.0f, 0.0f, 0.0f);
    item->m_byState = static_cast<BYTE>(c.dwState);
    g_Global.m_MapItems[60] = item;
    hero.m_dwWalkToItem = 60;
    // Two units beyond the range: still pending.
    D3DXVECTOR3 at(5.0f, 0.0f, 0.0f);
    hero.m_Walker.SetPos(&at);
    hero.Process(0.01, nullptr);
    EXPECT_EQ(hero.m_dwWalkToItem, 60u);
    EXPECT_TRUE(SentOfType(65).empty());
    at = D3DXVECTOR3(8.0f, 5.0f, 0.0f);  // the height does not count
    hero.m_Walker.SetPos(&at);
    hero.Process(0.01, nullptr);
    EXPECT_EQ(hero.m_dwWalkToItem, 0u);
    const std::vector<std::string> pick = SentOfType(65);
    ASSERT_EQ(pick.size(), c.bRequest ? 1u : 0u);
    if (c.bRequest) {
      EXPECT_EQ(At<DWORD>(pick[0], 4), 60u);
    }
    g_Global.ClearMapItems();
  }
}

TEST_F(Hero, RandomJumpKindFollowsTheDraw) {
  CVLMClient_Hero hero;
  Make(hero);
  CVLMCommon::m_Random.Seed(12345);
  bool seen[2] = {false, false};
  for (int i = 0; i < 40; ++i) {
    Sent().clear();
    hero.m_eState = CVLMCommon_Animal::STATE_STAND;
    CRXKernel_Random copy = CVLMCommon::m_Random;
    const int kind = copy.Die(0, 9) > 6 ? 1 : 0;
    ASSERT_EQ(hero.JumpRandom(), 1);
    EXPECT_EQ(static_cast<int>(hero.m_eState), kind != 0 ? 16 : 15);
    const std::vector<std::string> jump = SentOfType(43);
    ASSERT_EQ(jump.size(), 1u);
    EXPECT_EQ(At<BYTE>(jump[0], 4), kind);
    EXPECT_EQ(At<DWORD>(jump[0], 5), hero.m_dwID);
    seen[kind] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1]);
  // A hero that may not jump sends nothing.
  Sent().clear();
  hero.m_eState = CVLMCommon_Animal::STATE_STAND;
  hero.m_StatusBits.Set(4);
  EXPECT_EQ(hero.JumpRandom(), 0);
  EXPECT_TRUE(SentOfType(43).empty());
}

class HeroRole : public PlayerTest {
protected:
  static constexpr DWORD kRole = 5151;
  void SetUp() override {
    PlayerTest::SetUp();
    CPlayer2Client role;
    role.m_dwID = kRole;
    role.m_byYuanShenCount = 2;
    role.m_byYuanShenIndex = 1;
    role.m_YuanShen[0].m_dwTypeID = kPlayerType;
    role.m_YuanShen[0].m_wLevel = 3;
    role.m_YuanShen[1].m_dwTypeID = kFemaleType;
    role.m_YuanShen[1].m_wLevel = 7;
    const std::u16string name = u"丙丁";
    std::memcpy(role.m_wszName, name.c_str(), (name.size() + 1) * 2);
    g_Global.m_Login.AddPlayer(role);
  }
  void TearDown() override {
    g_Global.m_GUI_Mgr.m_ModelMgr.ReleaseAll();
    g_Global.m_Login.ClearPlayers();
    PlayerTest::TearDown();
  }
  static CPlayer2Client& Role() { return *g_Global.m_Login.FindPlayer(kRole); }
};

TEST_F(HeroRole, SetRoleTakesTheRolesActiveSoul) {
  CVLMClient_Hero hero;
  hero.SetRole(kRole);
  EXPECT_EQ(hero.m_dwID, kRole);
  EXPECT_EQ(hero.GetTypeID(), kFemaleType);
  EXPECT_EQ(hero.GetLevel(), 7);
  EXPECT_EQ(hero.m_strName, L"丙丁");
  EXPECT_EQ(hero.m_YuanShen.GetCurrentIndex(), 1u);
  // The spirit bag and the souls' grids are laid out: kind and slot index by place.
  EXPECT_EQ(hero.m_FengLing.GetBagSlot(3)[12], 1);
  EXPECT_EQ(hero.m_FengLing.GetBagSlot(3)[13], 3);
  EXPECT_EQ(hero.m_YuanShen.GetSoul(2)->m_Spirits[6 * 4 + 5].m_byValue0, 2);
  EXPECT_EQ(hero.m_YuanShen.GetSoul(2)->m_Spirits[6 * 4 + 5].m_byValue1, 5);
  EXPECT_FLOAT_EQ(hero.GetDir(), D3DX_PI);
  EXPECT_NE(g_Global.m_GUI_Mgr.m_ModelMgr.FindModelByKind(kRole, 1), nullptr);
  // A soul index past the souls, or a role the login data does not hold, sets up nothing.
  Role().m_byYuanShenIndex = 3;
  CVLMClient_Hero other;
  other.SetRole(kRole);
  EXPECT_EQ(other.m_dwID, 0u);
  other.SetRole(kRole + 1);
  EXPECT_EQ(other.m_dwID, 0u);
}

TEST_F(HeroRole, RebuildMovesTheSoulsToTheHerosSexOnce) {
  CVLMClient_Hero hero;
  hero.SetRole(kRole);
  struct Step {
    DWORD dwType;
    DWORD souls[2];
  };
  // Each soul entry moves to the sex of the type the hero is rebuilt with; rebuilding with
  // the same type again leaves the entries as they are.
  const Step steps[] = {
      {kFemaleType, {kFemaleType, kFemaleType}},
      {kFemaleType, {kFemaleType, kFemaleType}},
      {kPlayerType, {kPlayerType, kPlayerType}},
      {kPlayerType, {kPlayerType, kPlayerType}},
  };
  for (const Step& s : steps) {
    hero.Rebuild(s.dwType);
    EXPECT_EQ(hero.GetTypeID(), s.dwType);
    const DWORD souls[3] = {Role().m_YuanShen[0].m_dwTypeID, Role().m_YuanShen[1].m_dwTypeID,
                            Role().m_YuanShen[2].m_dwTypeID};
    EXPECT_EQ(souls[0], s.souls[0]);
    EXPECT_EQ(souls[1], s.souls[1]);
    EXPECT_EQ(souls[2], 0u);  // past the role's soul count
  }
}

TEST_F(HeroRole, SoulSwitchKeepsTheStatusBits) {
  CVLMClient_Hero hero;
  hero.SetRole(kRole);
  hero.m_StatusBits.Set(2);  // a booth
  hero.m_bTint = 1;
  hero.RebuildRole(0);
  EXPECT_EQ(hero.GetTypeID(), kPlayerType);
  EXPECT_EQ(hero.GetLevel(), 3);
  EXPECT_EQ(hero.m_YuanShen.GetCurrentIndex(), 0u);
  const BYTE byIndex = Role().m_byYuanShenIndex;
  EXPECT_EQ(byIndex, 0);
  EXPECT_TRUE(hero.m_StatusBits.Test(2));
  EXPECT_EQ(hero.m_bTint, 1u);
  EXPECT_EQ(hero.m_strName, L"丙丁");
  EXPECT_NE(g_Global.m_GUI_Mgr.m_ModelMgr.FindModelByKind(kRole, 0), nullptr);
  // A soul past the souls changes nothing.
  hero.RebuildRole(3);
  EXPECT_EQ(hero.m_YuanShen.GetCurrentIndex(), 0u);
  // The buffs' transformations: the guild battle's by the owner's guild, then 26138001's.
  struct Case {
    DWORD dwBuff;
    DWORD dwOwnerGuild;
    DWORD dwRes;  // 0: none
  };
  hero.m_dwGuildID = 12;
  for (const Case& c : {Case{24928001, 12, 396}, Case{24928001, 13, 399}, Case{26138001, 0, 588}, Case{1, 0, 0}}) {
    SCOPED_TRACE(c.dwBuff);
    for (auto& list : hero.m_listBuffs) list.clear();
    hero.SetTransform(0, 0);
    hero.m_dwTransformResID = 0;
    CVLMClient_Buffer::CBuff buff;
    buff.dwBuffID = c.dwBuff;
    buff.dwParam2 = c.dwOwnerGuild;
    hero.m_listBuffs[1].push_back(buff);
    hero.RebuildRole(1);
    EXPECT_EQ(hero.m_dwTransformResID, c.dwRes);
  }
  for (auto& list : hero.m_listBuffs) list.clear();
}

TEST_F(Hero, StepSoundsByStateAndMount) {
  CRXKernel_FileMgr files;
  ASSERT_TRUE(tzt::WriteFile(m_Dir.Path() + "/table/client/herosound.txt",
                             "<?xml version=\"1.0\"?><Sounds><Sound Type=\"1\" Path=\"sound/walk.wav\"/>"
                             "<sound Type=\"3\" Path=\"sound/water.wav\"/><Other Type=\"4\" Path=\"x\"/>"
                             "<Sound Type=\"960\" Path=\"sound/mount.wav\"/></Sounds>"));
  CVLMClient_Hero::HeroSounds().clear();
  CVLMClient_Hero::LoadHeroSound();
  std::map<int, CVLMClient_Hero::CHeroSound>& table = CVLMClient_Hero::HeroSounds();
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[1].strPath, L"sound/walk.wav");
  EXPECT_EQ(table[3].strPath, L"sound/water.wav");
  EXPECT_EQ(table[960].strPath, L"sound/mount.wav");
  CVLMClient_Hero hero;
  Make(hero);
  hero.UpdateHeroSound();
  EXPECT_EQ(hero.m_strSound, L"sound/walk.wav");
  hero.m_bMounted = 1;
  hero.m_Zuoqi.m_dwResID = 960;
  hero.UpdateHeroSound();
  EXPECT_EQ(hero.m_strSound, L"sound/mount.wav");
  hero.m_Zuoqi.m_dwResID = 961;  // a mount without a sound: none
  hero.UpdateHeroSound();
  EXPECT_TRUE(hero.m_strSound.empty());
  hero.m_bMounted = 0;
  // A missing file keeps the table; a file that is not XML empties it.
  ASSERT_EQ(0, std::remove((m_Dir.Path() + "/table/client/herosound.txt").c_str()));
  CVLMClient_Hero::LoadHeroSound();
  EXPECT_EQ(CVLMClient_Hero::HeroSounds().size(), 3u);
  ASSERT_TRUE(tzt::WriteFile(m_Dir.Path() + "/table/client/herosound.txt", "<Sounds><Sound Type=\"1\""));
  CVLMClient_Hero::LoadHeroSound();
  EXPECT_TRUE(CVLMClient_Hero::HeroSounds().empty());
}

}  // namespace
