// The hero's skill use: every refusal of H_Attack with its number and text, the follow of an
// accepted target skill, arming and casting a ground skill with the point's clamping, and
// mounting, which leaves the shared skill row as loaded.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "MapGen_Nav.h"
#include "RXKernel_FileMgr.h"
#include "TableGen_All.h"
#include "VLMClient_Item.h"
#include "VLMCommon_Table_Map.h"
#include "VLMCommon_Table_Skill.h"
#include "VLMCommon_Table_SkillMgr.h"

using namespace actor_player_test;

namespace {

constexpr DWORD kMonsterType = 201001;  // NPC sub-sort 1
constexpr DWORD kTargetID = 600;

class HeroSkillUse : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    ASSERT_TRUE(tzt::WriteAllTables("table", tzt::ScaleFor(1)));
    CVLMCommon::m_TableSkillMgr.Quit();
    ASSERT_TRUE(CVLMCommon::m_TableSkillMgr.Init());
    std::vector<DWORD> ids;
    for (const auto& entry : CVLMCommon::m_TableSkillMgr.Rows()) ids.push_back(entry.first);
    std::sort(ids.begin(), ids.end());
    ASSERT_GE(ids.size(), 4u);
    m_dwAttack = ids[0];
    m_dwSkill = ids[1];
    m_dwGround = ids[2];
    m_dwUnlearned = ids[3];
    m_OldNetwork = g_Global.m_Config.GetFlag(6);
    m_pOldMapRow = g_Global.m_Map.m_pTableMap;
    m_dwOldPermission = g_Global.m_Map.m_dwSkillPermission;
    Fresh();
  }
  // The rows, the switches and a new hero as every case starts from.
  void Fresh() {
    // The class attack of class 0, an ordinary hostile target skill and a ground skill.
    for (DWORD id : {m_dwAttack, m_dwSkill, m_dwGround, m_dwUnlearned}) {
      CVLMCommon_Table_Skill* row = Row(id);
      row->m_Index = static_cast<CVLMCommon_Skill::INDEX>(id == m_dwAttack ? 38 : 9);
      row->m_LaunchType = static_cast<CVLMCommon_Skill::LAUNCH_TYPE>(id == m_dwGround ? 2 : 1);
      row->m_byFlags = 2;       // usable on hostile players
      row->m_fValue19 = 10.0f;  // range
      row->m_dValue20 = 0.0;    // instant
      row->m_dValue15 = 0.5;    // attack time
      row->m_dCD = 3.0;
      row->m_nValue22 = 10;     // MP cost
      row->m_nValue24 = 1;      // interruptible
      row->m_nValue26 = 0;      // no required item
      row->m_nValue27 = 1;      // clamps its point
      row->m_wstrText4 = L".";  // no marker, no cursor mode
      row->m_bCanOnMount = false;
      row->m_bNeedWeapon = false;
      row->m_setCommonCDGroup.clear();
    }
    g_Global.m_Config.SetFlag(6, 1);
    for (auto& list : m_Monster.m_listBuffs) list.clear();
    g_Global.m_HeroCopyInfo.m_mapRecords.erase(56);
    g_Global.m_Map.m_pTableMap = nullptr;
    g_Global.m_Map.m_dwSkillPermission = 1;
    g_Global.CancelMouseSkill();
    g_Global.m_pHero = nullptr;
    m_pHero.reset(new CVLMClient_Hero);
    CVLMClient_Hero& hero = *m_pHero;
    hero.Create(kPlayerType, 1);
    hero.SetHP(100);
    hero.SetMP(100);
    hero.SetLevel(50);
    const D3DXVECTOR3 home(50.5f, 0.0f, 50.5f);
    hero.m_Walker.SetPos(&home);
    hero.m_YuanShen.SetCurrent(nullptr, 0);
    for (DWORD id : {m_dwAttack, m_dwSkill, m_dwGround}) hero.m_YuanShen.m_Souls[0].mapSkillCD[id] = 0.0;
    g_Global.m_pHero = &hero;
    EXPECT_EQ(hero.GetDefaultAttackSkill(), m_dwAttack);
  }
  void TearDown() override {
    g_Global.CancelMouseSkill();
    g_Global.m_HeroCopyInfo.m_mapRecords.erase(56);
    g_Global.m_Config.SetFlag(6, m_OldNetwork);
    g_Global.m_Map.m_pTableMap = m_pOldMapRow;
    g_Global.m_Map.m_dwSkillPermission = m_dwOldPermission;
    g_Global.m_Map.m_NavigationFinding = CVLMCommon_NavigationFinding();
    g_Global.m_pHero = nullptr;
    g_Global.m_Players.clear();
    g_Global.m_NPCs.clear();
    m_pHero.reset();
    m_pPlayer.reset();
    m_pMonster.reset();
    CVLMCommon::m_TableSkillMgr.Quit();
    PlayerTest::TearDown();
  }
  static CVLMCommon_Table_Skill* Row(DWORD id) { return CVLMCommon::m_TableSkillMgr.Query(id); }
  // A monster or a player at that distance east of the hero, known to the game object.
  CVLMClient_Core_Animal* Target(bool bPlayer, float fDistance) {
    CVLMClient_Core_Animal* p = bPlayer ? static_cast<CVLMClient_Core_Animal*>(&m_Player)
                                        : static_cast<CVLMClient_Core_Animal*>(&m_Monster);
    p->Create(bPlayer ? kPlayerType : kMonsterType, kTargetID);
    p->SetHP(100);
    const D3DXVECTOR3 at(50.5f + fDistance, 0.0f, 50.5f);
    p->m_Walker.SetPos(&at);
    if (bPlayer) {
      m_Player.SetLevel(50);
      g_Global.m_Players[kTargetID] = &m_Player;
    } else {
      g_Global.m_NPCs[kTargetID] = &m_Monster;
    }
    return p;
  }
  // Open 100 x 100 tiles of one unit, with the walls given (column, row).
  void Ground(const std::vector<std::pair<int, int>>& walls) {
    tzt::NavTiles nav(100, 100, 1);
    for (const auto& w : walls) nav.Block(w.first, w.second);
    ASSERT_TRUE(tzt::WriteFile("ground.barrier", nav.Bytes()));
    ASSERT_TRUE(g_Global.m_Map.m_NavigationFinding.Load(L"ground.barrier"));
  }

  std::unique_ptr<CVLMClient_Hero> m_pHero;
  std::unique_ptr<CVLMClient_Player> m_pPlayer{new CVLMClient_Player};
  std::unique_ptr<CVLMClient_NPC> m_pMonster{new CVLMClient_NPC};
  CVLMClient_Player& m_Player = *m_pPlayer;
  CVLMClient_NPC& m_Monster = *m_pMonster;
  DWORD m_dwAttack = 0, m_dwSkill = 0, m_dwGround = 0, m_dwUnlearned = 0;
  int m_OldNetwork = 0;
  CVLMCommon_Table_Map* m_pOldMapRow = nullptr;
  DWORD m_dwOldPermission = 0;
};

// Each refusal in its order, with its number and its text (shown only with the show-text
// flag, text 2514 always), and the uses that go on: a follow of the target with the skill.
TEST_F(HeroSkillUse, EveryRefusalHasItsNumberAndText) {
  CVLMCommon_Table_Map mapRow;
  enum TargetKind { NONE, MONSTER, PLAYER, SELF };
  struct Case {
    const char* name;
    int skill;  // 0 class attack, 1 target skill, 2 unlearned, 3 no row
    TargetKind target;
    std::function<void(CVLMClient_Hero&)> setup;
    int result;
    DWORD number, text;
    DWORD followSkill;  // with result 1 and a target: 0 followed without a skill, 1 with it, 2 the hero itself
  };
  const DWORD kNoFollow = ~0u;
  const Case cases[] = {
      {"network off", 1, MONSTER, [](CVLMClient_Hero&) { g_Global.m_Config.SetFlag(6, 0); }, 0, 1, 0, 0},
      {"attack pending", 1, MONSTER, [](CVLMClient_Hero& h) { h.m_bAttackPending = 1; }, 0, 2, 0, 0},
      {"attack pending, class attack goes on", 0, MONSTER, [](CVLMClient_Hero& h) { h.m_bAttackPending = 1; }, 1, 0, 0, 1},
      {"passenger", 1, MONSTER, [](CVLMClient_Hero& h) { h.m_StatusBits.Set(12); }, 0, 3, 0, 0},
      {"state 13 class attack follows without a skill", 0, MONSTER,
       [](CVLMClient_Hero& h) { h.m_eState = static_cast<CVLMCommon_Animal::STATE>(13); }, 1, 0, 0, 0},
      {"casting a skill that cannot be broken off", 1, MONSTER,
       [this](CVLMClient_Hero& h) {
         h.m_eState = CVLMCommon_Animal::STATE_ATTACK;
         h.m_SkillParam.dwID = m_dwGround;
         Row(m_dwGround)->m_nValue24 = 0;
       },
       0, 4, 2511, 0},
      {"PK-mode change pending", 1, MONSTER, [](CVLMClient_Hero& h) { h.m_bPKRequest = 1; }, 0, 5, 2517, 0},
      {"activity 56", 1, MONSTER,
       [](CVLMClient_Hero&) { g_Global.m_HeroCopyInfo.m_mapRecords[56].dwCounter[1] = 2; },
       0, 6, 2528, 0},
      {"activity 56 with its flag", 1, MONSTER,
       [](CVLMClient_Hero&) {
         g_Global.m_HeroCopyInfo.m_mapRecords[56].dwCounter[0] = 1;
         g_Global.m_HeroCopyInfo.m_mapRecords[56].dwCounter[1] = 2;
       },
       1, 0, 0, 1},
      {"already doing it", 1, MONSTER,
       [this](CVLMClient_Hero& h) {
         h.m_SkillParam.dwID = m_dwSkill;
         h.m_dwFollowTypeID = kMonsterType;
         h.m_dwFollowID = kTargetID;
       },
       0, 7, 0, 0},
      {"no skill row", 3, MONSTER, nullptr, 0, 8, 0, 0},
      {"status bit 5", 1, MONSTER, [](CVLMClient_Hero& h) { h.m_StatusBits.Set(5); }, 0, 9, 2503, 0},
      {"status bit 5, class attack goes on", 0, MONSTER, [](CVLMClient_Hero& h) { h.m_StatusBits.Set(5); }, 1, 0, 0, 1},
      {"index 90 without the map's permission", 1, MONSTER,
       [this](CVLMClient_Hero&) {
         Row(m_dwSkill)->m_Index = static_cast<CVLMCommon_Skill::INDEX>(90);
         g_Global.m_Map.m_dwSkillPermission = 0;
       },
       0, 10, 2514, 0},
      {"needs a weapon", 1, MONSTER, [this](CVLMClient_Hero&) { Row(m_dwSkill)->m_bNeedWeapon = true; }, 0, 11, 2502, 0},
      {"not learned", 2, MONSTER, nullptr, 0, 12, 1510, 0},
      {"cooling", 1, MONSTER, [this](CVLMClient_Hero& h) { h.m_YuanShen.m_Souls[0].mapSkillCD[m_dwSkill] = 1.5; }, 0, 13, 0, 0},
      {"cooling group", 1, MONSTER,
       [this](CVLMClient_Hero& h) {
         Row(m_dwSkill)->m_setCommonCDGroup.insert(2);
         h.m_dSkillCommonCD[2] = 0.5;
       },
       0, 13, 0, 0},
      {"class attack cooling goes on", 0, MONSTER,
       [this](CVLMClient_Hero& h) { h.m_YuanShen.m_Souls[0].mapSkillCD[m_dwAttack] = 1.5; }, 1, 0, 0, 1},
      {"too little MP", 1, MONSTER, [](CVLMClient_Hero& h) { h.SetMP(9); }, 0, 14, 2505, 0},
      {"required item missing", 1, MONSTER, [this](CVLMClient_Hero&) { Row(m_dwSkill)->m_nValue26 = 300101; }, 0, 15, 2527, 0},
      {"mounted", 1, MONSTER, [](CVLMClient_Hero& h) { h.m_bMounted = 1; }, 0, 16, 2801, 0},
      {"forbidden on the map", 1, MONSTER,
       [&mapRow](CVLMClient_Hero&) {
         mapRow.m_setBanSkill.insert(9);
         g_Global.m_Map.m_pTableMap = &mapRow;
       },
       0, 17, 2519, 0},
      {"no target", 1, NONE, nullptr, 0, 0, 0, kNoFollow},
      {"self-only skill follows the hero", 1, MONSTER,
       [this](CVLMClient_Hero&) { Row(m_dwSkill)->m_Index = static_cast<CVLMCommon_Skill::INDEX>(7); }, 1, 0, 0, 2},
      {"the hero itself", 1, SELF, nullptr, 0, 18, 2510, 0},
      {"buff type 8", 1, MONSTER,
       [this](CVLMClient_Hero&) {
         CVLMClient_Buffer::CBuff buff;
         buff.dwBuffID = 10008001;  // type 8, second list
         m_Monster.m_listBuffs[1].push_back(buff);
       },
       0, 19, 2515, 0},
      {"hostile skill on a friendly-only row", 1, PLAYER,
       [this](CVLMClient_Hero& h) {
         Row(m_dwSkill)->m_byFlags = 0;
         h.SetFightAttackState(CVLMCommon_Player::EFAS_1);
       },
       0, 20, 2509, 0},
      {"player attacked", 1, PLAYER, [](CVLMClient_Hero& h) { h.SetFightAttackState(CVLMCommon_Player::EFAS_1); }, 1, 0, 0, 1},
      {"player not attackable", 1, PLAYER, nullptr, 0, 0, 0, 0},
      {"NPC not attackable", 1, MONSTER,
       [](CVLMClient_Hero& h) { h.m_SkillFacts.mapNpcAttackable[kTargetID] = 0; }, 0, 22, 2518, 0},
      {"monster attacked", 1, MONSTER, nullptr, 1, 0, 0, 1},
  };
  for (const Case& c : cases) {
    for (int bShow : {0, 1}) {
      SCOPED_TRACE(std::string(c.name) + (bShow ? ", shown" : ", silent"));
      Fresh();
      Sent().clear();
      CVLMClient_Hero& h = *m_pHero;
      CVLMCommon_Animal* pTarget = nullptr;
      if (c.target == MONSTER) pTarget = Target(false, 3.0f);
      if (c.target == PLAYER) pTarget = Target(true, 3.0f);
      if (c.target == SELF) pTarget = &h;
      if (c.setup) c.setup(h);
      const DWORD skill = c.skill == 0 ? m_dwAttack : c.skill == 1 ? m_dwSkill : c.skill == 2 ? m_dwUnlearned : 12345u;
      EXPECT_EQ(h.H_Attack(skill, pTarget, nullptr, 0, bShow), c.result);
      EXPECT_EQ(h.m_dwLastFailure, c.number);
      const bool bAlways = c.text == 2514;
      EXPECT_EQ(h.m_dwLastFailureText, bShow || bAlways ? c.text : 0u);
      if (c.followSkill == 2) {
        EXPECT_EQ(h.m_dwFollowTypeID, kPlayerType);
        EXPECT_EQ(h.m_dwFollowID, h.m_dwID);
        EXPECT_EQ(h.m_dwFollowSkill, skill);
      } else if (c.result == 1 && pTarget != nullptr) {
        EXPECT_EQ(h.m_dwFollowTypeID, pTarget->GetTypeID());
        EXPECT_EQ(h.m_dwFollowID, kTargetID);
        EXPECT_EQ(h.m_dwFollowSkill, c.followSkill == 0 ? 0u : skill);
      } else if (c.followSkill != kNoFollow && c.number != 7) {
        EXPECT_EQ(h.m_dwFollowID, 0u);
      }
      EXPECT_TRUE(SentOfType(210).empty());
      g_Global.m_Players.clear();
      g_Global.m_NPCs.clear();
    }
  }
}

// A self-only skill follows the hero itself; a cooling skill gives up the armed ground skill.
TEST_F(HeroSkillUse, ArmingTwiceKeepsTheFirstAndCoolingGivesItUp) {
  CVLMClient_Hero& hero = *m_pHero;
  EXPECT_EQ(hero.H_Attack(m_dwGround, nullptr, nullptr, 0, 1), 1);
  EXPECT_EQ(g_Global.m_dwPendingPointSkill, m_dwGround);
  EXPECT_EQ(hero.H_Attack(m_dwGround, nullptr, nullptr, 0, 1), 0);
  EXPECT_EQ(g_Global.m_dwPendingPointSkill, m_dwGround);
  EXPECT_TRUE(SentOfType(210).empty());
  // A target skill gives up the armed ground skill.
  EXPECT_EQ(hero.H_Attack(m_dwSkill, Target(false, 3.0f), nullptr, 0, 1), 1);
  EXPECT_EQ(g_Global.m_dwPendingPointSkill, 0u);
  // A cooling skill refused at the cooldown gives it up as well.
  EXPECT_EQ(hero.H_Attack(m_dwGround, nullptr, nullptr, 0, 1), 1);
  hero.m_YuanShen.m_Souls[0].mapSkillCD[m_dwSkill] = 2.0;
  EXPECT_EQ(hero.H_Attack(m_dwSkill, &m_Monster, nullptr, 0, 1), 0);
  EXPECT_EQ(hero.m_dwLastFailure, 13u);
  EXPECT_EQ(g_Global.m_dwPendingPointSkill, 0u);
  g_Global.m_NPCs.clear();
}

// Casting at a point: the point is pulled to 0.5 inside the range and must be strictly
// nearer than the range; a point in a wall near the hero ends on the hero; the request
// carries the incremented sequence number, the skill and the point, and the cooldown starts.
TEST_F(HeroSkillUse, GroundSkillIsCastAtItsClampedPoint) {
  CVLMClient_Hero& hero = *m_pHero;
  // A wall east of the hero in its row, columns 51 to 60.
  std::vector<std::pair<int, int>> walls;
  for (int c = 51; c <= 60; ++c) walls.emplace_back(c, 50);
  Ground(walls);
  struct Case {
    const char* name;
    D3DXVECTOR3 point;
    float range;
    int clamp;
    bool sent;
    float x, z;  // where it is cast
  } const cases[] = {
      {"far point pulled in", D3DXVECTOR3(50.5f, 0.0f, 70.5f), 10.0f, 1, true, 50.5f, 60.0f},
      {"far point without clamping", D3DXVECTOR3(50.5f, 0.0f, 70.5f), 10.0f, 0, false, 0.0f, 0.0f},
      {"exactly at the range", D3DXVECTOR3(50.5f, 0.0f, 60.5f), 10.0f, 0, false, 0.0f, 0.0f},
      {"inside the range", D3DXVECTOR3(50.5f, 0.0f, 58.5f), 10.0f, 1, true, 50.5f, 58.5f},
      {"in a wall near the hero", D3DXVECTOR3(52.5f, 0.0f, 50.5f), 2.0f, 1, true, 50.5f, 50.5f},
      {"in a wall, walked back out", D3DXVECTOR3(53.0f, 0.0f, 50.5f), 10.0f, 1, true, 50.75f, 50.5f},
      {"on the hero", D3DXVECTOR3(50.5f, 0.0f, 50.5f), 10.0f, 1, true, 50.5f, 50.5f},
      {"range 0", D3DXVECTOR3(50.5f, 0.0f, 50.5f), 0.0f, 1, false, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sent().clear();
    hero.m_YuanShen.m_Souls[0].mapSkillCD[m_dwGround] = 0.0;
    hero.m_bAttackPending = 0;
    hero.m_StatusBits.Clear(16);
    Row(m_dwGround)->m_fValue19 = c.range;
    Row(m_dwGround)->m_nValue27 = c.clamp;
    ASSERT_EQ(hero.H_Attack(m_dwGround, nullptr, nullptr, 0, 1), 1);
    const BYTE seq = hero.m_byAttackSeq;
    D3DXVECTOR3 p = c.point;
    EXPECT_EQ(hero.H_Attack(m_dwGround, nullptr, &p, 1, 1), 1);
    const std::vector<std::string> sent = SentOfType(210);
    if (!c.sent) {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(hero.m_byAttackSeq, seq);
      EXPECT_EQ(hero.m_bAttackPending, 0u);
      g_Global.CancelMouseSkill();
      continue;
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size(), 17u);
    EXPECT_EQ(At<BYTE>(sent[0], 4), static_cast<BYTE>(seq + 1));
    EXPECT_EQ(At<DWORD>(sent[0], 5), m_dwGround);
    EXPECT_NEAR(At<float>(sent[0], 9), c.x, 1e-3f);
    EXPECT_NEAR(At<float>(sent[0], 13), c.z, 1e-3f);
    EXPECT_EQ(hero.QuerySkill(m_dwGround), 3.0);
    EXPECT_EQ(hero.m_bAttackPending, 1u);
    EXPECT_TRUE(hero.m_StatusBits.Test(16));
    EXPECT_EQ(hero.m_dAttackTime, 0.5);
    EXPECT_EQ(g_Global.m_dwPendingPointSkill, 0u);
  }
}

// Mounting keeps the summon time in the hero: the shared mount-skill row is left as loaded.
// Dismounting sends the mount skill with the sequence number unchanged; mounting increments it.
TEST_F(HeroSkillUse, MountingLeavesTheSharedRowAndDismountingKeepsTheSequence) {
  CVLMClient_Hero& hero = *m_pHero;
  // Without a mount item: text 2513, nothing sent.
  hero.m_byAttackSeq = 9;
  EXPECT_EQ(hero.Mount(), 0);
  EXPECT_TRUE(SentOfType(210).empty());

  CVLMClient_ItemZuoQi* pMount = new CVLMClient_ItemZuoQi;
  pMount->m_dwTypeID = kMountItem;
  EXPECT_EQ(hero.m_Equip.PutItem(pMount, CVLMClient_Equip::msc_bySlotMount), nullptr);
  ASSERT_EQ(hero.m_Equip.GetItem(CVLMClient_Equip::msc_bySlotMount), pMount);
  const CVLMCommon_Table_Skill* pRow = Row(m_dwGround);
  const double dCastBefore = pRow->m_dValue20;
  EXPECT_EQ(hero.Mount(), 1);
  EXPECT_EQ(pRow->m_dValue20, dCastBefore);
  EXPECT_EQ(hero.m_dMountCastTime, pMount->LevelValue0());
  EXPECT_EQ(hero.m_SkillParam.dwID, CVLMClient_Hero::msc_dwMountSkill);
  std::vector<std::string> sent = SentOfType(210);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(At<BYTE>(sent[0], 4), 10);
  EXPECT_EQ(At<DWORD>(sent[0], 5), CVLMClient_Hero::msc_dwMountSkill);
  EXPECT_EQ(At<DWORD>(sent[0], 9), kPlayerType);
  EXPECT_EQ(At<DWORD>(sent[0], 13), 1u);

  // Mounted: the dismount request, the sequence number as it was; status bit 8 is set.
  Sent().clear();
  hero.m_bMounted = 1;
  hero.ToggleMount();
  sent = SentOfType(210);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(At<BYTE>(sent[0], 4), 10);
  EXPECT_EQ(At<DWORD>(sent[0], 5), CVLMClient_Hero::msc_dwMountSkill);
  EXPECT_TRUE(hero.m_StatusBits.Test(8));
  // In a booth: nothing is sent.
  Sent().clear();
  hero.m_StatusBits.Set(2);
  hero.ToggleMount();
  EXPECT_TRUE(SentOfType(210).empty());
  delete hero.m_Equip.TakeItem(CVLMClient_Equip::msc_bySlotMount);
}

// The target key: the monster on a tie with a player, the player when strictly nearer; a
// fifth selected target pushes the oldest out; with nothing new the first recent one comes
// round again.
TEST_F(HeroSkillUse, TargetKeyChoosesTheNearestAndRotatesTheRecentOnes) {
  CVLMClient_Hero& hero = *m_pHero;
  hero.SetFightAttackState(CVLMCommon_Player::EFAS_1);
  struct Case {
    const char* name;
    float player, monster;
    bool wantPlayer;
  } const cases[] = {
      {"tie", 5.0f, 5.0f, false},
      {"player nearer", 4.9f, 5.0f, true},
      {"monster nearer", 5.0f, 4.9f, false},
      {"player only in range", 5.0f, 10.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero.m_vecRecentTargets.clear();
    Target(true, c.player);
    CVLMClient_Core_Animal* pMonster = Target(false, 0.0f);
    const D3DXVECTOR3 at(50.5f, 0.0f, 50.5f + c.monster);
    pMonster->m_Walker.SetPos(&at);
    CVLMClient_Core_Animal* pChosen = hero.FindNextTarget(10.0f);
    ASSERT_NE(pChosen, nullptr);
    EXPECT_EQ(pChosen->GetTypeID(), c.wantPlayer ? kPlayerType : kMonsterType);
  }
  g_Global.m_Players.clear();
  g_Global.m_NPCs.clear();

  // Five monsters selected in turn: the first leaves the list.
  std::vector<std::unique_ptr<CVLMClient_NPC>> monsters;
  for (DWORD i = 0; i < 5; ++i) {
    monsters.emplace_back(new CVLMClient_NPC);
    CVLMClient_NPC& m = *monsters.back();
    m.Create(kMonsterType, 700 + i);
    m.SetHP(100);
    const D3DXVECTOR3 at(50.5f + 1.0f + static_cast<float>(i), 0.0f, 50.5f);
    m.m_Walker.SetPos(&at);
    g_Global.m_NPCs[700 + i] = &m;
  }
  for (DWORD i = 0; i < 5; ++i) {
    CVLMClient_Core_Animal* p = hero.FindNextTarget(10.0f);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_dwID, 700 + i);  // the nearest not yet chosen
    hero.NoteSelectedTarget(p->m_dwID, kMonsterType, 10.0f);
  }
  ASSERT_EQ(hero.m_vecRecentTargets.size(), 4u);
  EXPECT_FALSE(hero.IsRecentTarget(700, kMonsterType));
  EXPECT_TRUE(hero.IsRecentTarget(704, kMonsterType));
  // 700 is new again; then with every monster listed the first listed one comes round.
  EXPECT_EQ(hero.FindNextTarget(10.0f)->m_dwID, 700u);
  hero.NoteSelectedTarget(700, kMonsterType, 10.0f);
  EXPECT_EQ(hero.FindNextTarget(10.0f)->m_dwID, 701u);  // a fifth note pushed 701 out
  hero.NoteSelectedTarget(701, kMonsterType, 10.0f);
  g_Global.m_NPCs.erase(702);  // gone: every monster left is listed
  const DWORD first = hero.m_vecRecentTargets.front().second;
  EXPECT_EQ(hero.FindNextTarget(10.0f)->m_dwID, first);
  EXPECT_FALSE(hero.IsRecentTarget(first, kMonsterType));
  // A monster that moved out of range leaves the list at the next note.
  const D3DXVECTOR3 far(90.5f, 0.0f, 50.5f);
  monsters[4]->m_Walker.SetPos(&far);
  hero.NoteSelectedTarget(0, 0, 10.0f);
  EXPECT_FALSE(hero.IsRecentTarget(704, kMonsterType));
  EXPECT_EQ(hero.FindNearestMonster(10.0f)->m_dwID, 700u);
  monsters[0]->m_nOwnerID = 999;  // someone else's
  EXPECT_EQ(hero.FindNearestMonster(10.0f)->m_dwID, 701u);
  g_Global.m_NPCs.clear();
}

}  // namespace

// MoveTo: the walk starts at once, remembering its destination and ending automatic
// fighting; beyond 15 units with a mount item it asks to mount first (the mount skill's
// use, refused here as the tables have no mount skill, so the hero walks on); exactly 15
// units or no mount item ask nothing; a hero that may not move starts nothing.
TEST_F(HeroSkillUse, MoveToWalksAndMountsForLongWalks) {
  Ground({});
  CVLMClient_Hero& hero = *m_pHero;
  static std::vector<DWORD> s_Asked;
  s_Asked.clear();
  CVLMClient_Hero::ms_pfnAttackTrace = [](const CVLMClient_Hero::CAttackCall& call) { s_Asked.push_back(call.dwSkillID); };
  CVLMClient_ItemZuoQi* pMount = new CVLMClient_ItemZuoQi;
  pMount->m_dwTypeID = kMountItem;
  struct Case {
    float dx;
    bool bMountItem;
    bool bAsks;
  } const cases[] = {{10.0f, true, false}, {15.0f, true, false}, {20.0f, true, true}, {20.0f, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    SCOPED_TRACE(c.bMountItem);
    const D3DXVECTOR3 home(50.5f, 0.0f, 50.5f);
    hero.m_Walker.SetPos(&home);
    hero.Stop();
    if (c.bMountItem) hero.m_Equip.PutItem(pMount, CVLMClient_Equip::msc_bySlotMount);
    else hero.m_Equip.TakeItem(CVLMClient_Equip::msc_bySlotMount);
    hero.m_AutoFight.Start();
    s_Asked.clear();
    Sent().clear();
    const D3DXVECTOR3 dest(50.5f + c.dx, 0.0f, 50.5f);
    EXPECT_EQ(hero.MoveTo(dest, 1, 0), 1);
    EXPECT_EQ(hero.IsAutoFighting(), 0);
    EXPECT_EQ(hero.m_vRemembered.x, dest.x);
    EXPECT_EQ(SentOfType(321).size(), 1u);
    EXPECT_EQ(s_Asked, c.bAsks ? std::vector<DWORD>{CVLMClient_Hero::msc_dwMountSkill} : std::vector<DWORD>{});
  }
  hero.m_Equip.TakeItem(CVLMClient_Equip::msc_bySlotMount);
  delete pMount;
  hero.m_StatusBits.Set(2);
  Sent().clear();
  hero.ClearDestination();
  EXPECT_EQ(hero.MoveTo(D3DXVECTOR3(70.5f, 0.0f, 50.5f), 1, 0), 0);
  EXPECT_EQ(hero.m_vRemembered.x, 0.0f);
  EXPECT_TRUE(Sent().empty());
  CVLMClient_Hero::ms_pfnAttackTrace = nullptr;
}
