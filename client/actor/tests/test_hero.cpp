// The hero's core layer: long paths in legs, the talk request on reaching a talking NPC,
// the attack request, the chase while an attack is pending, the cooldowns.
#include <algorithm>

#include "ActorTest_Player.h"
#include "TableGen_All.h"
#include "VLMCommon_Msg_Path.h"
#include "VLMCommon_Table_Skill.h"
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

}  // namespace
