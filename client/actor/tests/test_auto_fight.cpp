// Automatic fighting and collecting in a small world of monsters, loot and collectables:
// the loop's steps, the potion thresholds, the pick-up filters, the self-buff and the
// novice quest's hand-over to a walk.
#include <cmath>
#include <string>
#include <vector>

#include "ActorTest_Auto.h"
#include "TableGen_All.h"
#include "VLMClient_AutoFight.h"
#include "VLMClient_Config.h"
#include "VLMCommon_Table_Skill.h"
#include "VLMCommon_Table_SkillMgr.h"
#include "VLMClient_GUI_SkillHelper.h"
#include "VLMCommon_Table_SkillLearnMgr.h"

using namespace actor_auto_test;

namespace {

class AutoFight : public AutoTest {
protected:
  void SetUp() override {
    AutoTest::SetUp();
    for (int n = 8; n <= 16; ++n) g_Global.m_Config.SetFlag(n, 1);
    g_Global.m_Config.SetFlag(19, 1);
    g_Global.m_Config.AutoRange = 0;
    g_Global.m_Config.AutoHP = 50;
    g_Global.m_Config.AutoMP = 30;
  }
  CVLMClient_AutoFight& Fight() { return m_pHero->m_AutoFight; }
  // Frames of dt until the state is reached (at most n frames).
  bool StepUntil(BYTE byState, double dt = 0.1, int n = 100) {
    for (int i = 0; i < n; ++i) {
      if (Fight().m_byState == byState) return true;
      Fight().Process(dt);
    }
    return Fight().m_byState == byState;
  }
  void Ready() { m_pHero->m_eState = CVLMCommon_Animal::STATE_STAND; }
};

}  // namespace

// The loop: a loot search first, the range check, the nearest monster within the range
// attacked with the class attack and selected, its death sends the loop to the loot, the
// loot is walked to and picked, and a hero that strayed goes back to the centre first.
TEST_F(AutoFight, TheLoopFightsLootsAndReturns) {
  CVLMClient_NPC* nearMonster = AddNpc(kMonsterType, 501, 55.0f, 50.0f);
  AddNpc(kMonsterType, 502, 57.0f, 50.0f);
  AddNpc(kMonsterType, 503, 60.0f, 50.0f);  // exactly 10.0 away: outside range 0
  Fight().Start();
  ASSERT_EQ(m_pHero->IsAutoFighting(), 1);
  EXPECT_EQ(tzp::WideToUtf8(LastNotice()), "开始自动打怪");
  Fight().Process(0.1);
  EXPECT_EQ(Fight().m_byState, CVLMClient_AutoFight::STATE_LOOT);
  Fight().Process(0.1);  // the first search comes at once
  EXPECT_EQ(Fight().m_byState, CVLMClient_AutoFight::STATE_RANGE);
  Fight().Process(0.1);
  EXPECT_EQ(Fight().m_byState, CVLMClient_AutoFight::STATE_CHOOSE);
  Fight().Process(0.1);
  ASSERT_EQ(Fight().m_byState, CVLMClient_AutoFight::STATE_FIGHT);
  EXPECT_EQ(Fight().m_dwTarget, 501u);
  Attacks().clear();
  Fight().Process(0.1);
  ASSERT_EQ(Attacks().size(), 1u);
  EXPECT_EQ(Attacks()[0].dwSkillID, m_pHero->GetDefaultAttackSkill());
  EXPECT_EQ(Attacks()[0].dwTargetID, 501u);
  EXPECT_EQ(g_Global.m_dwSelectID, 501u);
  EXPECT_EQ(m_Target.IsShow(), 1);
  EXPECT_EQ(m_Target.m_dwShownTypeID, 201001u);
  EXPECT_EQ(m_Target.m_dwShownID, 501u);
  // Busy casting: the attack is repeated only every 4 seconds.
  m_pHero->m_eState = CVLMCommon_Animal::STATE_ATTACK;
  Attacks().clear();
  for (int i = 0; i < 39; ++i) Fight().Process(0.1);
  EXPECT_EQ(Attacks().size(), 0u);
  Fight().Process(0.2);
  EXPECT_EQ(Attacks().size(), 1u);
  // Dead: loot after a second; the nearer of two items in reach, then the other.
  nearMonster->m_eState = CVLMCommon_Animal::STATE_DEAD;
  Ready();
  Fight().Process(0.1);
  EXPECT_EQ(Fight().m_byState, CVLMClient_AutoFight::STATE_LOOT);
  AddMapItem(kPotionHP, 71, 53.0f, 50.0f);
  AddMapItem(kPotionHP, 72, 51.0f, 50.0f);
  AddMapItem(kPotionHP, 73, 50.0f, 60.0f);  // 10.0 away: out of reach
  Fight().Process(0.5);
  EXPECT_EQ(Fight().m_byState, CVLMClient_AutoFight::STATE_LOOT);
  Fight().Process(0.6);
  ASSERT_EQ(Fight().m_byState, CVLMClient_AutoFight::STATE_PICKING);
  EXPECT_EQ(m_pHero->m_dwWalkToItem, 72u);
  RemoveMapItem(72);  // picked up
  Ready();
  Fight().Process(0.1);
  EXPECT_EQ(Fight().m_byState, CVLMClient_AutoFight::STATE_PICKED);
  Fight().Process(0.6);
  ASSERT_EQ(Fight().m_byState, CVLMClient_AutoFight::STATE_PICKING);
  EXPECT_EQ(m_pHero->m_dwWalkToItem, 71u);
  RemoveMapItem(71);
  Fight().Process(0.1);
  Fight().Process(0.6);
  EXPECT_EQ(Fight().m_byState, CVLMClient_AutoFight::STATE_RANGE);
  EXPECT_EQ(m_pHero->m_dwWalkToItem, 0u);
  // Strayed 25 units: back to the centre before the next choice.
  Place(75.0f, 50.0f);
  Fight().Process(0.1);
  EXPECT_EQ(Fight().m_byState, CVLMClient_AutoFight::STATE_RETURN);
  EXPECT_FALSE(m_pHero->m_Walker.IsPathEmpty());
  Place(51.0f, 50.0f);
  Fight().Process(0.1);
  EXPECT_EQ(Fight().m_byState, CVLMClient_AutoFight::STATE_CHOOSE);
  Fight().Process(0.1);
  EXPECT_EQ(Fight().m_dwTarget, 502u);
  // Stop keeps the state but ends the run; death stops it too.
  Fight().Stop();
  EXPECT_EQ(m_pHero->IsAutoFighting(), 0);
  EXPECT_EQ(Fight().m_dwTarget, 0u);
  EXPECT_EQ(tzp::WideToUtf8(LastNotice()), "停止自动打怪");
  Fight().Start();
  m_pHero->m_eState = CVLMCommon_Animal::STATE_DEAD;
  Fight().Process(0.1);
  EXPECT_EQ(m_pHero->IsAutoFighting(), 0);
}

// The ranges: 0 fights within 10, 1 within 20, 2 anything in view; an unattackable monster
// and the two excluded types are never chosen.
TEST_F(AutoFight, RangesAndUnattackableMonsters) {
  AddNpc(kMonsterType, 501, 50.0f, 65.0f);  // 15 away
  AddNpc(kMonsterType, 502, 50.0f, 50.0f + 400.0f);
  AddNpc(201019, 503, 51.0f, 50.0f);
  AddNpc(kMonsterType, 504, 52.0f, 50.0f);
  m_pHero->m_SkillFacts.mapNpcAttackable[504] = 0;
  const struct {
    uint8_t range;
    DWORD target;
  } cases[] = {{0, 0}, {1, 501}, {2, 501}};
  for (const auto& c : cases) {
    g_Global.m_Config.AutoRange = c.range;
    Fight().m_dwTarget = 0;
    Fight().m_byState = CVLMClient_AutoFight::STATE_CHOOSE;
    m_pHero->m_bAutoFight = 1;
    Fight().Process(0.1);
    EXPECT_EQ(Fight().m_dwTarget, c.target) << int(c.range);
  }
  g_Global.m_NPCs.erase(501);
  g_Global.m_Config.AutoRange = 2;
  Fight().m_byState = CVLMClient_AutoFight::STATE_CHOOSE;
  Fight().Process(0.1);
  EXPECT_EQ(Fight().m_dwTarget, 502u);
  // A monster that becomes unattackable during the fight sends the loop to the loot.
  m_pHero->m_SkillFacts.mapNpcAttackable[502] = 0;
  Fight().Process(0.1);
  EXPECT_EQ(Fight().m_byState, CVLMClient_AutoFight::STATE_LOOT);
}

// Potions once a second with AutoExpend: health below AutoHP percent, cut to an integer
// (99 of 200 is 49 %), the first health potion of the open slots other than 301006; mana
// the same with the mana potions.
TEST_F(AutoFight, PotionThresholds) {
  BagItem(0, kPotionNever);
  BagItem(1, kPotionHP);
  BagItem(2, kPotionMP);
  BagItem(3, kPotionHP2);
  const struct {
    DWORD hp, maxHP, mp, maxMP;
    int expend;
    std::vector<BYTE> used;
  } cases[] = {
      {99, 200, 100, 100, 1, {1}},   // 49.5 % -> 49 < 50
      {100, 200, 100, 100, 1, {}},   // 50 % is not below
      {1, 200, 29, 100, 1, {1, 2}},
      {1, 200, 29, 100, 0, {}},      // without AutoExpend nothing
      {100, 100, 30, 100, 1, {}},
  };
  for (const auto& c : cases) {
    m_pHero->SetHP(c.hp);
    m_pHero->m_dwMaxHP = c.maxHP;
    m_pHero->SetMP(c.mp);
    m_pHero->m_dwMaxMP = c.maxMP;
    g_Global.m_Config.SetFlag(19, c.expend);
    Sent().clear();
    Fight().UsePotions();
    EXPECT_EQ(UsedSlots(), c.used) << c.hp << "/" << c.maxHP;
  }
  // A potion still cooling is refused: the next one is used; 301006 never, even when it is
  // the only one.
  g_Global.m_Config.SetFlag(19, 1);
  m_pHero->SetHP(10);
  m_pHero->m_dwMaxHP = 100;
  m_pHero->SetMP(100);
  m_pHero->m_mapItemCD[kPotionHP] = 5.0;
  Sent().clear();
  Fight().UsePotions();
  EXPECT_EQ(UsedSlots(), (std::vector<BYTE>{3}));
  m_pHero->m_mapItemCD.clear();
  m_pHero->m_Bag.ReleaseAll();
  BagItem(0, kPotionNever);
  Sent().clear();
  Fight().UsePotions();
  EXPECT_TRUE(UsedSlots().empty());
  // The loop checks once a second.
  BagItem(1, kPotionHP);
  Sent().clear();
  Fight().Start();
  for (int i = 0; i < 10; ++i) Fight().Process(0.1);
  EXPECT_TRUE(UsedSlots().empty());
  Fight().Process(0.15);
  EXPECT_EQ(UsedSlots().size(), 1u);
}

// The pick-up filters by item kind and quality, each under its own setting only; an item
// that is not pickable, already tried, or that the full bag cannot take is never chosen.
TEST_F(AutoFight, PickUpFilters) {
  const struct {
    DWORD type;
    BYTE quality;
    int flag;
  } cases[] = {
      {501001, 0, 8},  {501001, 2, 9},  {501001, 3, 10}, {501001, 1, 16}, {501001, 4, 16},
      {604001, 0, 11}, {601001, 0, 12}, {901001, 0, 13}, {301001, 0, 14}, {610001, 0, 15},
      {602001, 0, 16}, {701001, 0, 16},
  };
  m_pHero->m_Bag.m_dwOpenSlots = 10;
  DWORD id = 100;
  for (const auto& c : cases) {
    CVLMClient_MapItem* item = AddMapItem(c.type, ++id, 52.0f, 50.0f, c.quality);
    for (int on = 0; on < 2; ++on) {
      for (int n = 8; n <= 16; ++n) g_Global.m_Config.SetFlag(n, (n == c.flag) == (on != 0) ? 1 : 0);
      int full = 0;
      EXPECT_EQ(Fight().CanPick(item, full), on) << c.type << " q" << int(c.quality) << " flag " << c.flag;
      EXPECT_EQ(full, 0);
    }
  }
  for (int n = 8; n <= 16; ++n) g_Global.m_Config.SetFlag(n, 1);
  CVLMClient_MapItem* lying = AddMapItem(kPotionHP, 201, 52.0f, 50.0f, 0, 0);
  int full = 0;
  EXPECT_EQ(Fight().CanPick(lying, full), 0);
  EXPECT_EQ(Fight().CanPick(nullptr, full), 0);
  // Tried once: never again in this run, even when the pick-up failed; Start forgets.
  for (auto& item : m_Items) g_Global.m_MapItems.erase(item->m_dwID);
  AddMapItem(kPotionHP, 301, 51.0f, 50.0f);
  AddMapItem(kPotionHP, 302, 52.0f, 50.0f);
  EXPECT_EQ(Fight().FindNearestItem(), 301u);
  EXPECT_EQ(Fight().FindNearestItem(), 302u);
  EXPECT_EQ(Fight().FindNearestItem(), 0u);
  Fight().Start();
  EXPECT_EQ(Fight().FindNearestItem(), 301u);
  // A full bag: what cannot stack into it fails with bagFull.
  m_pHero->m_Bag.m_dwOpenSlots = 2;
  BagItem(0, 501001);
  BagItem(1, 501002);
  full = 0;
  EXPECT_EQ(Fight().CanPick(g_Global.FindMapItem(302), full), 0);
  EXPECT_EQ(full, 1);
}

// The self-buff: classes 0 and 1 cast the column-3 skill when no buff of its group is on
// the hero; classes 2 and 3 never.
TEST_F(AutoFight, SelfBuffUpkeep) {
  ASSERT_TRUE(tzt::WriteAllTables("table", tzt::ScaleFor(1)));
  CVLMCommon::m_TableSkillMgr.Quit();
  ASSERT_TRUE(CVLMCommon::m_TableSkillMgr.Init());
  ASSERT_FALSE(CVLMCommon::m_TableSkillMgr.Rows().empty());
  CVLMCommon::m_TableSkillLearnMgr.Quit();
  ASSERT_EQ(CVLMCommon::m_TableSkillLearnMgr.Init(), 1);
  // Skill 1001, the level-1 skill every class learns, in the skill window's column key 3.
  const DWORD skill = 1001;
  ASSERT_NE(CVLMCommon::m_TableSkillMgr.Query(skill), nullptr);
  CVLMCommon::m_TableSkillMgr.Query(skill)->m_Params[0] = static_cast<uint32_t>(12345678);  // buff group 23
  CVLMCommon::m_TableSkillMgr.Query(skill)->m_dwValue45 = 3;
  const struct {
    DWORD type;
    bool buffed;
    size_t casts;
  } cases[] = {{100001, false, 1}, {101001, false, 1}, {100001, true, 0}, {102001, false, 0}, {103001, false, 0}};
  for (const auto& c : cases) {
    m_pHero->Create(c.type, 1);
    m_pHero->m_listBuffs[0].clear();
    m_pHero->m_listBuffs[1].clear();
    if (c.buffed) {
      CVLMClient_Buffer::CBuff buff;
      buff.dwBuffID = 12399999;
      m_pHero->m_listBuffs[1].push_back(buff);
    }
    m_pHero->m_bAutoFight = 1;
    Fight().m_byState = CVLMClient_AutoFight::STATE_RETURN;  // a step that does nothing here
    m_pHero->m_eState = CVLMCommon_Animal::STATE_WALK;
    Fight().m_dBuffTimer = 0.0;
    Attacks().clear();
    Fight().Process(0.6);
    Fight().Process(0.6);
    size_t casts = 0;
    for (const auto& a : Attacks()) casts += a.dwSkillID == skill && a.dwTargetTypeID == 0 ? 1 : 0;
    EXPECT_EQ(casts, c.casts) << c.type;
  }
  CVLMCommon::m_TableSkillMgr.Quit();
}

// A novice quest done at the start holds the hand-over for 3 seconds; then the fight stops
// and the hero walks to the quest NPC's spawn. Starting in activities 14, 51 and 42 is
// refused with text 3612.
TEST_F(AutoFight, NoviceQuestHandOverAndRefusedStarts) {
  m_AutoFightWnd.SetAutoRookieTask(11, kNpcType, 10);
  m_pHero->m_TaskMgr.m_vecTasks = {{11, 2, 0}};
  Fight().Start();
  EXPECT_DOUBLE_EQ(Fight().m_dHoldTimer, 3.0);
  for (int i = 0; i < 25; ++i) Fight().Process(0.1);
  EXPECT_EQ(m_pHero->IsAutoFighting(), 1);
  EXPECT_EQ(m_pHero->m_AutoWalk.m_byState, CVLMClient_AutoWalk::STATE_IDLE);
  for (int i = 0; i < 10 && m_pHero->IsAutoFighting() != 0; ++i) Fight().Process(0.1);
  EXPECT_EQ(m_pHero->IsAutoFighting(), 0);
  EXPECT_EQ(m_pHero->m_AutoWalk.m_byState, CVLMClient_AutoWalk::STATE_WALKING);
  EXPECT_EQ(m_pHero->m_AutoWalk.m_dwTargetNpcType, kNpcType);
  EXPECT_LT(std::hypot(m_pHero->m_vRemembered.x - 29.5f, m_pHero->m_vRemembered.z - 39.5f), 1e-4f);
  // A quest still running does not call the hero away.
  m_pHero->m_TaskMgr.m_vecTasks = {{11, 1, 0}};
  Fight().Start();
  EXPECT_DOUBLE_EQ(Fight().m_dHoldTimer, 0.0);
  Fight().Stop();
  for (DWORD activity : {14u, 51u, 42u}) {
    g_Global.m_HeroCopyInfo.m_mapRecords[activity];
    Fight().Start();
    EXPECT_EQ(m_pHero->IsAutoFighting(), 0);
    EXPECT_EQ(tzp::WideToUtf8(LastNotice()), "活动中不能挂机");
    g_Global.m_HeroCopyInfo.m_mapRecords.erase(activity);
  }
}

// Collecting: the nearest living collectable that can still be gathered from is gathered
// with the collect skill and selected; when it is used up the next is sought; Stop clears
// the selection of the gathered NPC; StopIfTask only for the quest served.
TEST_F(AutoFight, CollectingGathersTheNearest) {
  CVLMClient_AutoCollection& collect = m_pHero->m_AutoCollection;
  CVLMClient_NPC* dead = AddNpc(kHerbType, 601, 51.0f, 50.0f);
  dead->m_eState = CVLMCommon_Animal::STATE_DEAD;
  dead->m_bInteract = 1;
  AddNpc(kHerbType, 602, 52.0f, 50.0f)->m_bInteract = 0;  // used up
  CVLMClient_NPC* herb = AddNpc(kHerbType, 603, 80.0f, 50.0f);
  herb->m_bInteract = 1;
  AddNpc(kMonsterType, 604, 50.5f, 50.0f)->m_bInteract = 1;
  collect.Arm(7);
  collect.Process(0.1);
  EXPECT_EQ(collect.m_dwState, CVLMClient_AutoCollection::STATE_ARMED);
  collect.m_dwState = CVLMClient_AutoCollection::STATE_SEEKING;
  collect.Process(0.1);
  ASSERT_EQ(collect.m_dwState, CVLMClient_AutoCollection::STATE_GATHERING);
  EXPECT_EQ(collect.m_dwTarget, 603u);
  ASSERT_EQ(Attacks().size(), 1u);
  EXPECT_EQ(Attacks()[0].dwSkillID, CVLMClient_Hero::msc_dwCollectSkill);
  EXPECT_EQ(Attacks()[0].dwTargetID, 603u);
  EXPECT_EQ(Attacks()[0].bShowText, 1);
  EXPECT_EQ(g_Global.m_dwSelectID, 603u);
  collect.Process(0.1);
  EXPECT_EQ(collect.m_dwState, CVLMClient_AutoCollection::STATE_GATHERING);
  herb->m_bInteract = 0;
  collect.Process(0.1);
  EXPECT_EQ(collect.m_dwState, CVLMClient_AutoCollection::STATE_SEEKING);
  EXPECT_EQ(collect.m_dwTarget, 0u);
  herb->m_bInteract = 1;
  collect.Process(0.1);
  collect.StopIfTask(8);
  EXPECT_EQ(collect.m_dwState, CVLMClient_AutoCollection::STATE_GATHERING);
  collect.StopIfTask(7);
  EXPECT_EQ(collect.m_dwState, CVLMClient_AutoCollection::STATE_OFF);
  EXPECT_EQ(collect.m_dwQuest, 0u);
  EXPECT_EQ(g_Global.m_dwSelectID, 0u);
  // Starting to fight ends collecting.
  collect.Arm(7);
  Fight().Start();
  EXPECT_EQ(collect.m_dwState, CVLMClient_AutoCollection::STATE_OFF);
}
