// The creature aspect: states, hit points, follow, skill learning and skill targets.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "TableGen_Skill.h"
#include "TestSupport.h"
#include "VLMCommon.h"
#include "VLMCommon_Animal.h"
#include "VLMCommon_Skill.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_SkillMgr.h"
#include "tzp_text.h"

namespace {

// Drives the creature class through a test double whose skills and cool-downs come from a plain
// map, against a small skill table and fixed follow distances. Process_Follow mostly returns a
// verdict such as re-path, wait or cast, and the tests do the walking themselves: Go sets a path
// and m_Walker.Go(seconds, speed) moves along it. The skill table, configuration and table
// directory are global, so the fixture replaces them for each test and puts them back afterwards.
typedef CVLMCommon_Animal A;

// An owner with a scripted skill book.
class TestAnimal : public CVLMCommon_Animal {
public:
  explicit TestAnimal(uint32_t dwTypeID = 100001, uint32_t dwID = 1) : m_dwTypeID(dwTypeID) { m_dwID = dwID; }
  void Notify3(uint32_t, uint32_t, uint32_t) override {}
  // -1 means not learned, 0 ready, and a positive value still cooling down.
  double QuerySkill(uint32_t dwSkillID) override {
    auto it = m_mapCD.find(dwSkillID);
    return it == m_mapCD.end() ? -1.0 : it->second;
  }
  // Only records the id and leaves m_mapCD as it was, so a test can see which skill AddSkill
  // reported.
  void OnSkillUsed(uint32_t dwSkillID, bool) override { m_vecDropped.push_back(dwSkillID); }
  // The map is ordered by id, so the lowest learned level of the family is returned, or 0 when
  // there is none. With 1001 and 1002 both present it would be 1001, so tests keep one level per
  // family.
  uint32_t FindSkillByIndex(CVLMCommon_Skill::INDEX eIndex) override {
    for (const auto& skill : m_mapCD)
      if (CVLMCommon_Skill::Index(skill.first) == eIndex) return skill.first;
    return 0;
  }
  uint32_t GetTypeID() override { return m_dwTypeID; }
  uint16_t GetLevel() override { return 1; }

  void Place(float x, float z) {
    D3DXVECTOR3 p(x, 0, z);
    Force2Pos(&p);
  }

  uint32_t m_dwTypeID;
  std::map<uint32_t, double> m_mapCD;
  std::vector<uint32_t> m_vecDropped;
};

// Skills of the fixture (id = family * 1000 + level): cast range in column 19,
// keep-following flag in column 43, first common cool-down group in column 12.
const uint32_t kStrike = 1001;      // family 1, range 5, one cast ends the follow, group 1
const uint32_t kStrike2 = 1002;     // family 1, level 2
const uint32_t kChannel = 2001;     // family 2, range 5, keeps following
const uint32_t kGround = 3001;      // family 3, launch type 2: cast where one stands
const uint32_t kSelf = 7001;        // self-only family 7
const uint32_t kFamily4 = 4001, kFamily6 = 6001, kFamily8 = 8001;

// Saves the global configuration and directory before changing them. GoogleTest calls TearDown
// even after an ASSERT fails in SetUp, so the copies have to be taken first.
class WorldAnimal : public ::testing::Test {
protected:
  void SetUp() override {
    m_Config = CVLMCommon::m_TableConfig;
    m_wstrDir = CVLMCommon::ms_wstrTableDir;
    CVLMCommon::m_TableConfig.m_fFollowA = 3.0f;  // NPC talk distance
    CVLMCommon::m_TableConfig.m_fFollowB = 2.0f;  // plain-follow distance
    CVLMCommon::m_TableConfig.m_dFollowC = 0.5;   // re-path interval
    const std::vector<std::vector<std::wstring>> rows = {
        tzt::SkillRow(kStrike, 1, 1, {{19, L"5"}, {43, L"0"}, {12, L"1"}}),
        tzt::SkillRow(kStrike2, 1, 2, {{19, L"5"}}),
        tzt::SkillRow(kChannel, 2, 1, {{19, L"5"}, {43, L"1"}}),
        tzt::SkillRow(kGround, 3, 1, {{6, L"2"}, {19, L"5"}}),
        tzt::SkillRow(kSelf, 7, 1),
        tzt::SkillRow(kFamily4, 4, 1),
        tzt::SkillRow(kFamily6, 6, 1),
        tzt::SkillRow(kFamily8, 8, 1),
    };
    ASSERT_TRUE(tzt::WriteTable(m_Dir / "common/skill.txt", tzt::SkillTable(rows)));
    // Must be set before Init, which finds common/skill.txt below this directory.
    CVLMCommon::ms_wstrTableDir = tzp::Utf8ToWide(m_Dir.Path());
    ASSERT_TRUE(CVLMCommon::m_TableSkillMgr.Init());
  }
  void TearDown() override {
    // Unloads the fixture's rows so that they do not stay in the global manager for the next test.
    CVLMCommon::m_TableSkillMgr.Quit();
    CVLMCommon::m_TableConfig = m_Config;
    CVLMCommon::ms_wstrTableDir = m_wstrDir;
  }

  tzt::ScratchDir m_Dir;
  CVLMCommon_Table_Config m_Config;
  std::wstring m_wstrDir;
};

TEST_F(WorldAnimal, StatesAndTheirTests) {
  struct Case { A::STATE state; bool dead, yun; int busy, move, useItem, swapItem; bool attack; };
  // Dying and dead differ: a dying creature is busy and cannot use items, a dead one is not busy
  // and can. The last case, a number outside the named states used here, behaves like standing.
  const Case cases[] = {
      {A::STATE_NONE, false, false, 0, 1, 1, 1, true},  {A::STATE_WALK, false, false, 0, 1, 1, 1, true},
      {A::STATE_DYING, true, false, 1, 0, 0, 0, false}, {A::STATE_ATTACK, false, false, 1, 1, 0, 0, true},
      {A::STATE_ATTACK2, false, false, 0, 1, 1, 1, true}, {A::STATE_YUN, false, true, 0, 0, 0, 0, false},
      {A::STATE_BUSY, false, false, 1, 1, 0, 0, true},  {A::STATE_DEAD, true, false, 0, 0, 1, 0, false},
      {static_cast<A::STATE>(12), false, false, 0, 1, 1, 1, true},
  };
  for (const Case& c : cases) {
    TestAnimal a;
    // Set directly rather than through SetState, so each state is tested without depending on a
    // transition.
    a.m_eState = c.state;
    EXPECT_EQ(c.dead, a.IsDead()) << c.state;
    EXPECT_EQ(c.yun, a.IsYun()) << c.state;
    EXPECT_EQ(c.busy, a.IsBusy() != 0) << c.state;
    EXPECT_EQ(c.move, a.CanMove() != 0) << c.state;
    EXPECT_EQ(c.useItem, a.CanUseItem() != 0) << c.state;
    EXPECT_EQ(c.swapItem, a.CanSwapItem() != 0) << c.state;
    EXPECT_EQ(c.attack, a.CanAttack()) << c.state;
    EXPECT_EQ(1, a.CanChangePos());
  }
}

// SetState returns true only when the state changes. Process_State ends an attack as soon as the
// walker has moved, but ends walking only when the path is finished.
TEST_F(WorldAnimal, ProcessStateReturnsToStand) {
  TestAnimal a;
  EXPECT_TRUE(a.SetState(A::STATE_ATTACK));
  EXPECT_FALSE(a.SetState(A::STATE_ATTACK));
  a.Process_State();  // the walker has not moved
  EXPECT_EQ(A::STATE_ATTACK, a.GetState());
  D3DXVECTOR3 dest(3, 0, 4);
  EXPECT_EQ(1, a.Go(&dest));
  // Half a second at speed 2 covers 1 of the 5 units to (3, 4): enough to end the attack, with 4
  // units still to go.
  a.m_Walker.Go(0.5, 2.0f);
  a.Process_State();
  EXPECT_EQ(A::STATE_STAND, a.GetState());

  a.SetState(A::STATE_WALK);
  a.Process_State();
  EXPECT_EQ(A::STATE_WALK, a.GetState());  // still on its way
  // Ten seconds at speed 2 would cover 20 units, more than the 4 left, so the walker arrives.
  a.m_Walker.Go(10.0, 2.0f);
  a.Process_State();
  EXPECT_EQ(A::STATE_STAND, a.GetState());
}

TEST_F(WorldAnimal, HitPointsAndCriticalRate) {
  TestAnimal a;
  a.m_dwMaxHP = 12;
  a.SetHP(10);
  // IncHP and DecHP return the amount really applied: 10 + 5 is capped at 12, giving 2, and taking
  // 50 from 12 gives 12.
  EXPECT_EQ(2u, a.IncHP(5));
  EXPECT_EQ(0u, a.IncHP(5));
  EXPECT_EQ(12u, a.DecHP(50));
  EXPECT_EQ(0u, a.GetHP());
  EXPECT_EQ(0u, a.DecHP(1));
  a.SetHP(20);  // unchecked
  // Maximum 12 minus 20 would wrap around in unsigned arithmetic; the expected room is 0.
  EXPECT_EQ(0u, a.CanIncHP(1));

  // The expected rates fit m_wBaoJi / (m_wBaoJi + resistance) with 1 to start with: 1 / (1 + 1) =
  // 0.5, and 1 / (1 + 3) = 0.25 below.
  EXPECT_DOUBLE_EQ(0.5, a.GetBaoJiLv(1u));
  TestAnimal target;
  target.m_wBaoJiKang = 3;
  EXPECT_DOUBLE_EQ(0.25, a.GetBaoJiLv(&target));
  // With both values 0 such a quotient would be 0 / 0, so the rate must come out as 0 and not as
  // NaN.
  a.m_wBaoJi = 0;
  const double none = a.GetBaoJiLv(0u);
  EXPECT_FALSE(std::isnan(none));
  EXPECT_EQ(0.0, none);
}

TEST_F(WorldAnimal, DistIgnoresHeight) {
  TestAnimal a, b;
  const D3DXVECTOR3 p(3, 100, 4);
  // Counting the height of 100 would give about 100.1 instead of 5.
  EXPECT_FLOAT_EQ(5.0f, a.Dist(&p));
  b.Place(6, 8);
  EXPECT_FLOAT_EQ(10.0f, a.Dist(&b));
}

TEST_F(WorldAnimal, FollowEndsWithoutOrWithADeadTarget) {
  TestAnimal a, target(101001, 2);
  a.Follow(101001, 2, 0);
  EXPECT_EQ(A::PFR_NO_TARGET, a.Process_Follow(0.1, nullptr));
  EXPECT_EQ(0u, a.m_dwFollowTypeID);
  EXPECT_EQ(0u, a.m_dwFollowID);
  a.Follow(101001, 2, 0);
  target.m_eState = A::STATE_DEAD;
  EXPECT_EQ(A::PFR_TARGET_DEAD, a.Process_Follow(0.1, &target));
  EXPECT_EQ(0u, a.m_dwFollowID);
  target.m_eState = A::STATE_STAND;
  // The dead target ended the previous follow, so it has to be started again before the stunned
  // follower can be tested.
  a.Follow(101001, 2, 0);
  a.m_eState = A::STATE_YUN;
  EXPECT_EQ(A::PFR_WAIT, a.Process_Follow(0.1, &target));
}

TEST_F(WorldAnimal, PlainFollowRepathsThenWaitsThenArrives) {
  TestAnimal a, target(101001, 2);
  target.Place(3, 0);
  a.Follow(101001, 2, 0);
  // The timer starts at the full re-path interval, so the first Process_Follow can ask for a path
  // without waiting.
  EXPECT_DOUBLE_EQ(0.5, a.m_dFollowTime);
  a.m_dFollowTime = 0.2;
  a.Follow(101001, 2, 0);  // the same follow again does not reset the time
  EXPECT_DOUBLE_EQ(0.2, a.m_dFollowTime);
  a.m_dFollowTime = 0.5;
  EXPECT_EQ(A::PFR_REPATH, a.Process_Follow(0.0, &target));
  EXPECT_EQ(A::PFR_WAIT, a.Process_Follow(0.1, &target));
  a.m_dRePathDelay = 2.0;  // the larger minimum applies
  // The re-path restarted the timer: 0.1 + 0.5 = 0.6 is past the interval of 0.5 but below the
  // delay of 2.0. The next 1.5 brings it to 2.1, which re-paths and clears the one-time delay.
  EXPECT_EQ(A::PFR_WAIT, a.Process_Follow(0.5, &target));
  EXPECT_EQ(A::PFR_REPATH, a.Process_Follow(1.5, &target));
  EXPECT_EQ(0.0, a.m_dRePathDelay);
  target.Place(1.5f, 0);
  // Arrival is tested regardless of the timer: 1.5 is inside the plain distance of 2, though only
  // 0.1 has passed.
  EXPECT_EQ(A::PFR_ARRIVED, a.Process_Follow(0.1, &target));
  EXPECT_EQ(2u, a.m_dwFollowID);  // a plain follow goes on
}

TEST_F(WorldAnimal, TalkingToAnNpcStopsShortOfTheTalkDistance) {
  struct Case { uint32_t type; float x; A::PROCESSFOLLOWRET ret; };
  // Type 202001 uses the talk distance of 3 but arrives only somewhat closer, at 2.7 and not yet
  // at 2.8. Type 201001 uses the plain distance of 2, which is inclusive.
  const Case cases[] = {{202001, 2.7f, A::PFR_ARRIVED}, {202001, 2.8f, A::PFR_REPATH},
                        {201001, 2.7f, A::PFR_REPATH},  {201001, 2.0f, A::PFR_ARRIVED}};
  for (const Case& c : cases) {
    TestAnimal a, npc(c.type, 9);
    npc.Place(c.x, 0);
    a.Follow(c.type, 9, 0);
    EXPECT_EQ(c.ret, a.Process_Follow(0.0, &npc)) << c.type << " at " << c.x;
  }
}

// A one-shot skill follow into range: re-path, walk, wait on cool-downs, cast once.
TEST_F(WorldAnimal, SkillFollowIntoRangeScenario) {
  TestAnimal hero, monster(201001, 2);
  monster.Place(10, 0);
  hero.m_mapCD[kStrike] = 1.0;  // learned, cooling
  hero.Follow(201001, 2, kStrike);

  // The monster is 10 away and the cast range is 5, so the hero has to approach first.
  EXPECT_EQ(A::PFR_REPATH, hero.Process_Follow(0.1, &monster));
  D3DXVECTOR3 goal = monster.m_Walker.GetPos();
  hero.Go(&goal);
  EXPECT_EQ(A::PFR_WAIT, hero.Process_Follow(0.1, &monster));  // re-path timer
  hero.m_Walker.Go(1.0, 4.0f);
  // The timer has passed 0.5 and the hero at 4 is still 6 away, yet no new path is needed because
  // the current one already ends at the monster.
  EXPECT_EQ(A::PFR_WAIT, hero.Process_Follow(0.5, &monster));  // already walking to it
  monster.Place(12, 0);
  EXPECT_EQ(A::PFR_REPATH, hero.Process_Follow(0.5, &monster));  // the target moved
  goal = monster.m_Walker.GetPos();
  hero.Go(&goal);
  hero.m_Walker.Go(1.0, 4.0f);  // at 8: 4 away, inside the cast range 5

  EXPECT_EQ(A::PFR_WAIT, hero.Process_Follow(0.1, &monster));  // own cool-down
  EXPECT_EQ(kStrike, hero.m_dwFollowSkill);
  hero.m_mapCD[kStrike] = 0.0;
  // The array counts from 0 while the table's groups count from 1, so group 1 is entry 0.
  hero.m_dSkillCommonCD[0] = 0.3;  // group 1 of the row
  EXPECT_EQ(A::PFR_WAIT, hero.Process_Follow(0.1, &monster));
  hero.m_dSkillCommonCD[0] = 0.0;
  hero.m_dSkillCommonCD[1] = 0.3;  // another group does not matter
  EXPECT_EQ(A::PFR_CAST, hero.Process_Follow(0.1, &monster));
  // The keep-following flag of this skill is 0, so a single cast clears the follow completely.
  EXPECT_EQ(0u, hero.m_dwFollowSkill);
  EXPECT_EQ(0u, hero.m_dwFollowID);
  EXPECT_EQ(0.0, hero.m_dFollowTime);
  EXPECT_NEAR(8.0f, hero.m_Walker.GetPos().x, 1e-4f);
}

TEST_F(WorldAnimal, SkillFollowVariants) {
  TestAnimal hero, monster(201001, 2);
  monster.Place(4, 0);
  hero.m_mapCD[kChannel] = 0.0;
  hero.Follow(201001, 2, kChannel);
  EXPECT_EQ(A::PFR_CAST, hero.Process_Follow(0.1, &monster));
  EXPECT_EQ(kChannel, hero.m_dwFollowSkill);  // keeps following
  hero.m_fCastRangeReduce = 2.0f;             // range 3 < 4
  // Puts the timer past the interval, so that the reduced range alone decides between casting and
  // re-pathing.
  hero.m_dFollowTime = 1.0;
  EXPECT_EQ(A::PFR_REPATH, hero.Process_Follow(0.1, &monster));

  TestAnimal novice;  // the skill is not learned
  novice.Follow(201001, 2, kChannel);
  // An unlearned skill also returns PFR_WAIT; only the cleared follow fields show that the follow
  // has ended.
  EXPECT_EQ(A::PFR_WAIT, novice.Process_Follow(0.1, &monster));
  EXPECT_EQ(0u, novice.m_dwFollowSkill);
  EXPECT_EQ(0u, novice.m_dwFollowID);

  TestAnimal caster;  // launch type 2: casts without approaching, however far
  caster.m_mapCD[kGround] = 0.0;
  monster.Place(100, 0);
  caster.Follow(201001, 2, kGround);
  D3DXVECTOR3 dest(50, 0, 0);
  caster.Go(&dest);
  // No target is needed here, whereas a plain follow without one ends with PFR_NO_TARGET.
  EXPECT_EQ(A::PFR_CAST, caster.Process_Follow(0.1, nullptr));
  EXPECT_EQ(0.5, caster.m_dFollowTime);  // not advanced in this branch
  ASSERT_FALSE(caster.m_Walker.IsPathEmpty());
  // Stopping leaves a path that ends at the current position, not an empty one.
  EXPECT_EQ(caster.m_Walker.GetPos(), caster.m_Walker.GetPath().back());  // stopped where it stands

  TestAnimal unknown;  // a skill without a row follows plainly
  unknown.m_mapCD[99999] = 0.0;
  monster.Place(1, 0);
  unknown.Follow(201001, 2, 99999);
  EXPECT_EQ(A::PFR_ARRIVED, unknown.Process_Follow(0.1, &monster));
}

// AddSkill asks for the learned skill of the same family and accepts only a higher level. It
// cannot fill this class's map, so the test enters learned skills itself.
TEST_F(WorldAnimal, AddSkillReplacesOnlyLowerLevels) {
  TestAnimal a;
  EXPECT_TRUE(a.AddSkill(kStrike, 0.0, false));  // nothing of the family learned
  a.m_mapCD[kStrike2] = 0.0;
  EXPECT_FALSE(a.AddSkill(kStrike, 0.0, false));
  EXPECT_FALSE(a.AddSkill(kStrike2, 0.0, false));
  a.m_mapCD.clear();
  a.m_mapCD[kStrike] = 0.0;
  EXPECT_TRUE(a.AddSkill(kStrike2, 0.0, true));
  // Exactly one entry: the replaced level 1 is reported, and the refused calls above reported
  // nothing.
  EXPECT_EQ(std::vector<uint32_t>{kStrike}, a.m_vecDropped);
}

TEST_F(WorldAnimal, CheckSkillObj) {
  TestAnimal player(100001, 1), npc(201001, 50);
  struct Case { CVLMCommon_Animal* caster; uint32_t skill, type, id; bool valid; };
  // For the self-only family, ids decide among player types: 100002 with id 1 counts as the
  // caster, 100001 with id 5 does not. The caster matters too: family 4 reaches 203001 for a
  // player but not for an NPC, and an NPC may strike itself while a player may not.
  const Case cases[] = {
      {&player, kStrike, 100001, 1, false},   {&player, kStrike, 101002, 5, true},
      {&player, kStrike, 202001, 9, false},   {&player, kStrike, 201001, 9, true},
      {&player, kSelf, 100001, 1, true},      {&player, kSelf, 100002, 1, true},
      {&player, kSelf, 201001, 1, false},     {&player, kSelf, 100001, 5, false},
      {&player, kFamily4, 203001, 9, true},   {&player, kFamily4, 207001, 9, true},
      {&player, kFamily4, 204001, 9, false},  {&npc, kFamily4, 203001, 9, false},
      {&player, kFamily6, 101001, 5, true},   {&player, kFamily6, 201001, 9, false},
      {&player, kFamily8, 204001, 9, true},   {&player, kFamily8, 203001, 9, false},
      {&npc, kStrike, 100001, 1, true},       {&npc, kStrike, 201001, 50, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.valid, CVLMCommon_Skill::CheckSkillObj(c.caster, c.skill, c.type, c.id))
        << c.caster->GetTypeID() << " skill " << c.skill << " on " << c.type << "/" << c.id;
}

// Copies own their path commands and walker: both can be destroyed (ASan checks).
TEST_F(WorldAnimal, CopiesAreIndependent) {
  // Allocated on the heap so that it can be deleted before the copies are used; memory shared with
  // them would then show up as use after free.
  TestAnimal* a = new TestAnimal();
  D3DXVECTOR3 p(1, 0, 1);
  a->m_PathCmd.PushPath(&p, 1, 0.0f);
  a->m_PathCmd.PushCmd(static_cast<CVLMCommon_PathCmd_Cmd::CMD>(3), 1, 4u);
  a->Go(&p);
  // Copy construction and assignment are separate code paths, so both are tested, the latter onto
  // an existing object.
  TestAnimal copy(*a);
  TestAnimal assigned;
  assigned = *a;
  // Stopping the original must not touch the path held by a copy.
  a->Stop();
  delete a;
  EXPECT_EQ(2u, copy.m_PathCmd.Count());
  EXPECT_EQ(2u, assigned.m_PathCmd.Count());
  EXPECT_FALSE(copy.m_Walker.IsPathEmpty());
  copy.PathCmdPopAll();
  EXPECT_EQ(0u, copy.m_PathCmd.Count());
}

}  // namespace
