// The path links and the automatic walk: every kind of link as the walk and teleport
// requests it makes, the hostile links that other players can write, the legs over two
// transport areas with the map switches between them, and the arrival actions.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Auto.h"
#include "VLMClient_AutoWalk.h"
#include "VLMClient_GUI_ChuangGuan.h"
#include "VLMClient_GUI_LoadingMap.h"

using namespace actor_auto_test;

namespace {

class AutoWalk : public AutoTest {
protected:
  CVLMClient_AutoWalk& Walk() { return m_pHero->m_AutoWalk; }
};

float Dist2D(const D3DXVECTOR3& a, float x, float z) { return std::hypot(a.x - x, a.z - z); }

}  // namespace

// Each kind of link, by what it asks of the hero and of the server.
TEST_F(AutoWalk, EveryLinkKindMakesItsRequest) {
  AddQuest(7, true);
  AddQuest(9, false);
  CVLMCommon::m_TableConfig.m_dwPathLinkVIP[0] = 5;  // free teleports left
  m_pHero->m_Guild.m_strRanked[1] = L"龙门";  // the second ranked guild: guild house 20038
  enum Result { WALK, NOTHING, NOTICE, TELEPORT, PAGE, DICE };
  struct Case {
    const wchar_t* link;
    DWORD map;        // the current map
    Result result;
    float x, z;       // WALK: the leg's point
    DWORD npc, item;  // WALK: the arrival actions kept
    const wchar_t* notice;
  };
  const Case cases[] = {
      {L"Mapx10x202001", 10, WALK, 29.5f, 39.5f, kNpcType, 0, L""},
      {L"Mapxx10xxx202001x", 10, WALK, 29.5f, 39.5f, kNpcType, 0, L""},  // empty tokens dropped
      {L"Mapx10x201001", 10, WALK, 59.0f, 59.0f, kMonsterType, 0, L""},
      {L"Mapx10x203001", 10, WALK, 19.0f, 69.0f, 0, 0, L""},              // a collectable: no action
      {L"Mapx10xPosx12.5x30x301001", 10, WALK, 12.5f, 30.0f, 0, 301001, L""},
      {L"Mapx10xPosx12.5x30", 10, WALK, 12.5f, 30.0f, 0, 0, L""},
      {L"Mapx198618x202001", 20038, WALK, 43.0f, 43.0f, kNpcType, 0, L""},  // the guild grade's house
      {L"Mapx30x202001", 10, WALK, 83.0f, 83.0f, kNpcType, 0, L""},       // first leg: the area's centre
      {L"Mapx10x999999", 10, NOTICE, 0, 0, 0, 0, L"找不到目标"},
      {L"Mapx77x202001", 10, NOTICE, 0, 0, 0, 0, L"无法到达"},
      {L"Transferx7", 10, TELEPORT, 0, 0, 0, 0, L""},
      {L"Transferx8", 10, NOTHING, 0, 0, 0, 0, L""},  // a quest the hero does not hold
      {L"Transferx9", 10, NOTHING, 0, 0, 0, 0, L""},  // a goal without the transfer flag
      {L"WebSitex4001", 10, PAGE, 0, 0, 0, 0, L""},
      {L"WebSitex4002", 10, NOTHING, 0, 0, 0, 0, L""},  // a local file
      {L"WebSitex4003", 10, NOTHING, 0, 0, 0, 0, L""},  // a program
      {L"WebSitex4444", 10, NOTHING, 0, 0, 0, 0, L""},  // no text
      {L"DiceTask", 10, DICE, 0, 0, 0, 0, L""},
      {L"CopyMapx20005xMapx20005x202001#Mapx10x202001", 20005, WALK, 34.0f, 34.0f, kNpcType, 0, L""},
      {L"CopyMapx20005xMapx20005x202001#Mapx10x202001", 10, WALK, 29.5f, 39.5f, kNpcType, 0, L""},
      {L"CopyMapx20005xMapx20005x202001", 10, NOTICE, 0, 0, 0, 0, L"寻路数据出错！"},
      {L"Posx10x20", 10, NOTHING, 0, 0, 0, 0, L""},
      {L"mapx10x202001", 10, NOTHING, 0, 0, 0, 0, L""},  // words are case-sensitive
      {L"", 10, NOTHING, 0, 0, 0, 0, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(tzp::WideToUtf8(c.link));
    Place(50.0f, 50.0f);
    Walk().Stop();
    m_pHero->m_TaskMgr.m_vecTasks = {{7, 1, 0}, {9, 1, 0}};
    m_pHero->m_strGuildName = L"龙门";
    g_Global.m_Map.m_dwMapTypeID = c.map;
    Sent().clear();
    Pages().clear();
    m_Rolling.m_strText.clear();
    CVLMClient_GUI_ChuangGuan::ms_nOpens = 0;
    Walk().DoLink(c.link);
    const CVLMCommon_Msg_C2G_Path_Player path;
    EXPECT_EQ(SentOfType(path.m_wType).size(), c.result == WALK ? 1u : 0u);
    EXPECT_EQ(Walk().m_byState, c.result == WALK ? CVLMClient_AutoWalk::STATE_WALKING : CVLMClient_AutoWalk::STATE_IDLE);
    const std::vector<std::string> teleports = SentOfType(401);
    ASSERT_EQ(teleports.size(), c.result == TELEPORT ? 1u : 0u);
    EXPECT_EQ(Pages().size(), c.result == PAGE ? 1u : 0u);
    EXPECT_EQ(CVLMClient_GUI_ChuangGuan::ms_nOpens, c.result == DICE ? 1 : 0);
    EXPECT_EQ(tzp::WideToUtf8(LastNotice()), tzp::WideToUtf8(c.notice));
    if (c.result == WALK) {
      EXPECT_LT(Dist2D(m_pHero->m_vRemembered, c.x, c.z), 1e-4f);
      D3DXVECTOR2 end;
      ASSERT_TRUE(LastPathEnd(&end));
      EXPECT_NEAR(end.x, c.x, 0.05f);
      EXPECT_NEAR(end.y, c.z, 0.05f);
      EXPECT_EQ(Walk().m_dwTargetNpcType, c.npc);
      EXPECT_EQ(Walk().m_dwItemType, c.item);
      EXPECT_EQ(m_SceneEffect.m_bWalk, 1u);
    }
    if (c.result == TELEPORT) {
      const std::string& m = teleports[0];
      ASSERT_EQ(m.size(), 10u);
      EXPECT_EQ(At<WORD>(m, 2), 10);
      EXPECT_EQ(At<DWORD>(m, 4), 7u);
      EXPECT_EQ(At<BYTE>(m, 8), 0);
      EXPECT_EQ(At<BYTE>(m, 9), 1);
    }
    if (c.result == PAGE) {
      EXPECT_EQ(Pages()[0], "https://example.com/news?id=1");
    }
  }
  // The route of the link to map 30 goes on over the second area; the spawn's point beside
  // the NPC is the walk's target.
  EXPECT_EQ(Walk().m_Route.size(), 0u);  // the last case walked nowhere
  g_Global.m_Map.m_dwMapTypeID = 10;
  Walk().DoLink(L"Mapx30x202001");
  ASSERT_EQ(Walk().m_Route.size(), 1u);
  EXPECT_EQ(Walk().m_Route.front()->m_dwMapTypeID, 20u);
  EXPECT_EQ(Walk().m_dwTargetMap, 30u);
  EXPECT_FLOAT_EQ(Walk().m_vTargetPos.x, 49.5f);
  EXPECT_FLOAT_EQ(Walk().m_vTargetPos.z, 49.5f);
  // AutoPick arms collecting for the quest and keeps it through the walk's MoveTo.
  Walk().DoLink(L"AutoPickx7x10x203001");
  EXPECT_EQ(m_pHero->m_AutoCollection.m_dwState, CVLMClient_AutoCollection::STATE_ARMED);
  EXPECT_EQ(m_pHero->m_AutoCollection.m_dwQuest, 7u);
  EXPECT_EQ(Walk().m_byState, CVLMClient_AutoWalk::STATE_WALKING);
  // A plain Map link's walk ends collecting.
  Walk().DoLink(L"Mapx10x202001");
  EXPECT_EQ(m_pHero->m_AutoCollection.m_dwState, CVLMClient_AutoCollection::STATE_OFF);
}

// The teleport's refusals: no free teleport and no transfer item opens the quick purchase,
// the 2-second timer floats text 7703, the item lock holds the request; a transfer item
// in the bag stands in for the free teleports.
TEST_F(AutoWalk, TeleportRefusals) {
  AddQuest(7, true);
  m_pHero->m_TaskMgr.m_vecTasks = {{7, 1, 0}};
  CVLMCommon::m_TableConfig.m_dwPathLinkVIP[0] = 2;
  CVLMCommon::m_TableConfig.m_dwWhereNeedItem[6] = 606100;
  m_pHero->m_dwPathLinkTransfers = 2;
  m_Shop.m_KindItem[1] = 606100;
  Walk().DoLink(L"Transferx7");
  EXPECT_TRUE(SentOfType(401).empty());
  EXPECT_EQ(m_Shop.m_Kind, 1u);
  EXPECT_EQ(m_Shop.m_Param1, 7u);
  EXPECT_EQ(m_Shop.m_Param2, 0u);
  BagItem(0, 606100);
  Walk().DoLink(L"Transferx7");
  EXPECT_EQ(SentOfType(401).size(), 1u);
  m_pHero->m_TaskMgr.m_dTransferTime = 1.5;
  Walk().DoLink(L"Transferx7");
  EXPECT_EQ(SentOfType(401).size(), 1u);
  ASSERT_EQ(g_Global.m_GUI_Mgr.m_FlyTextTip.m_Texts.size(), 1u);
  EXPECT_EQ(g_Global.m_GUI_Mgr.m_FlyTextTip.m_Texts.front()->dwColor & 0xffffffu, 0xff0000u);
  // A step index or state from the server past the quest's row: no goal, nothing sent.
  m_pHero->m_TaskMgr.m_dTransferTime = 2.0;
  m_pHero->m_TaskMgr.m_vecTasks = {{7, 200, 0}};
  Walk().DoLink(L"Transferx7");
  m_pHero->m_TaskMgr.m_vecTasks = {{7, 1, 5}};
  Walk().DoLink(L"Transferx7");
  EXPECT_EQ(SentOfType(401).size(), 1u);
}

// Links written by other players: a CopyMap link whose text does not contain its own
// prefix, one without parts, deep nesting and absurd numbers end in a defined way.
TEST_F(AutoWalk, HostileLinks) {
  struct Case {
    std::wstring link;
    DWORD map;
    bool walks;
    const wchar_t* notice;
  };
  std::wstring nested4, nested5;
  for (int i = 0; i < 4; ++i) nested4 += L"CopyMapx10x";
  nested5 = nested4 + L"CopyMapx10x";
  std::wstring chain;
  for (int i = 0; i < 5000; ++i) chain += L"CopyMapxx20005x";
  const Case cases[] = {
      {L"CopyMapxx20005xMapx10x202001", 10, false, L"寻路数据出错！"},  // no "CopyMapx20005x" in it
      {L"CopyMapxx20005xMapx10x202001", 20005, false, L"无法到达"},   // the inner link, from the dungeon
      {L"CopyMapx20005", 20005, false, L""},
      {L"CopyMapx20005", 10, false, L"寻路数据出错！"},
      {L"CopyMapxx20005", 20005, false, L""},
      {L"CopyMapx20005x#", 10, false, L"寻路数据出错！"},
      {L"CopyMapx10xCopyMapx10xCopyMapx10", 10, false, L""},
      {nested4 + L"Mapx10x202001", 10, true, L""},  // nesting up to the limit
      {nested5 + L"Mapx10x202001", 10, false, L""},
      {chain + L"Mapx10x202001", 20005, false, L""},
      {L"Mapx10xPosx1e30x20", 10, false, L""},  // no place on any map
      {L"Mapx10xPosx20x-1e999", 10, false, L""},
      {L"Mapx99999999999999x202001", 10, false, L"找不到目标"},
      {std::wstring(100000, L'x'), 10, false, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(tzp::WideToUtf8(c.link.substr(0, 80)));
    Place(50.0f, 50.0f);
    Walk().Stop();
    g_Global.m_Map.m_dwMapTypeID = c.map;
    Sent().clear();
    m_Rolling.m_strText.clear();
    Walk().DoLink(c.link);
    EXPECT_EQ(Walk().m_byState, c.walks ? CVLMClient_AutoWalk::STATE_WALKING : CVLMClient_AutoWalk::STATE_IDLE);
    EXPECT_EQ(tzp::WideToUtf8(LastNotice()), tzp::WideToUtf8(c.notice));
  }
}

// A link that arrives before the hero exists (another player's, while the world is set up)
// starts no walk, whatever map it names: the current one (0 before any map, and a map id
// that is no number reads as 0) or another.
TEST_F(AutoWalk, WithoutAHeroNoLinkStartsAWalk) {
  const std::wstring links[] = {L"Mapx0xPosx12.5x60x305", L"Mapx\u0131" L"0xPosx12.5x60", L"Mapx10xPosx20x20",
                                L"Mapx10x202001", L"Mapx20xPosx5x5"};
  const DWORD maps[] = {0, 10};
  g_Global.m_pHero = nullptr;
  for (DWORD map : maps) {
    for (const std::wstring& link : links) {
      SCOPED_TRACE(tzp::WideToUtf8(link) + " on map " + std::to_string(map));
      g_Global.m_Map.m_dwMapTypeID = map;
      CVLMClient_AutoWalk walk;
      walk.DoLink(link);
      EXPECT_EQ(walk.m_byState, CVLMClient_AutoWalk::STATE_IDLE);
    }
  }
  g_Global.m_pHero = m_pHero.get();
}

// The spot beside a spawn: the first diagonal neighbour outside the barriers, in the order
// (-1, -1), (-1, +1), (+1, -1), (+1, +1); the last when all are walls; two decimals.
TEST_F(AutoWalk, FreeSpotBesideTheSpawn) {
  struct Case {
    std::vector<std::pair<int, int>> walls;
    float x, z;
  };
  const Case cases[] = {
      {{}, 29.5f, 39.5f},
      {{{29, 39}}, 29.5f, 41.5f},
      {{{29, 39}, {29, 41}}, 31.5f, 39.5f},
      {{{29, 39}, {29, 41}, {31, 39}}, 31.5f, 41.5f},
      {{{29, 39}, {29, 41}, {31, 39}, {31, 41}}, 31.5f, 41.5f},
  };
  for (const Case& c : cases) {
    Ground(c.walls);
    D3DXVECTOR3 p;
    CVLMClient_AutoWalk::FindFreeSpot(&p, 30.5f, 40.5f);
    EXPECT_FLOAT_EQ(p.x, c.x);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_FLOAT_EQ(p.z, c.z);
  }
  D3DXVECTOR3 p;
  Ground({});
  CVLMClient_AutoWalk::FindFreeSpot(&p, 30.5789f, -0.0f + 40.1234f);
  EXPECT_FLOAT_EQ(p.x, 29.57f);
  EXPECT_FLOAT_EQ(p.z, 39.12f);
}

// A route over two areas: the hero walks into the first, waits there, is put by the map
// switch near the area's arrival point (within half a unit), walks on from there once the
// loading screen is gone, and only the last leg's arrival talks to the NPC.
TEST_F(AutoWalk, LegsOverTwoMapsAndTheArrival) {
  CVLMClient_AutoWalk& walk = Walk();
  walk.DoLink(L"Mapx30x202001");
  ASSERT_EQ(walk.m_byState, CVLMClient_AutoWalk::STATE_WALKING);
  // Still walking: nothing.
  walk.Process(0.03);
  EXPECT_EQ(walk.m_byState, CVLMClient_AutoWalk::STATE_WALKING);
  // In the area: the walk waits for the server's switch.
  Place(82.0f, 85.0f);
  walk.Process(0.03);
  EXPECT_EQ(walk.m_byState, CVLMClient_AutoWalk::STATE_WALKING);
  // The switch to map 20 puts the hero a little off the arrival point (15, 15).
  g_Global.m_Map.m_dwMapTypeID = 20;
  Place(15.4f, 14.6f);
  walk.Process(0.03);
  ASSERT_EQ(walk.m_byState, CVLMClient_AutoWalk::STATE_NEXTLEG);
  // The loading screen holds the next leg.
  m_Loading.Start();
  walk.Process(0.03);
  EXPECT_EQ(walk.m_byState, CVLMClient_AutoWalk::STATE_NEXTLEG);
  m_Loading.Finish();
  walk.Process(0.03);
  EXPECT_EQ(walk.m_byState, CVLMClient_AutoWalk::STATE_NEXTLEG);  // fading out
  m_Loading.m_nLoadState = CVLMClient_GUI_LoadingMap::S_IDLE;
  walk.Process(0.03);
  ASSERT_EQ(walk.m_byState, CVLMClient_AutoWalk::STATE_WALKING);
  EXPECT_LT(Dist2D(m_pHero->m_vRemembered, 73.0f, 23.0f), 1e-4f);
  EXPECT_TRUE(walk.m_Route.empty());
  Place(73.0f, 23.0f);
  walk.Process(0.03);
  EXPECT_EQ(walk.m_byState, CVLMClient_AutoWalk::STATE_WALKING);
  g_Global.m_Map.m_dwMapTypeID = 30;
  Place(12.0f, 12.0f);
  walk.Process(0.03);
  ASSERT_EQ(walk.m_byState, CVLMClient_AutoWalk::STATE_NEXTLEG);
  walk.Process(0.03);
  ASSERT_EQ(walk.m_byState, CVLMClient_AutoWalk::STATE_WALKING);
  EXPECT_LT(Dist2D(m_pHero->m_vRemembered, 49.5f, 49.5f), 1e-4f);
  // Arrived beside the NPC, which is in view: the hero follows it to talk; the walk ends.
  CVLMClient_NPC* npc = AddNpc(kNpcType, 900, 50.5f, 50.5f);
  Place(49.6f, 49.5f);
  walk.Process(0.03);
  EXPECT_EQ(walk.m_byState, CVLMClient_AutoWalk::STATE_IDLE);
  EXPECT_EQ(m_pHero->m_dwFollowTypeID, kNpcType);
  EXPECT_EQ(m_pHero->m_dwFollowID, npc->m_dwID);
  EXPECT_EQ(m_SceneEffect.m_bWalk, 0u);
}

// The arrival point after a switch: within half a unit in x and in z it counts; farther
// away the walk gives up (the hero was put somewhere else).
TEST_F(AutoWalk, MapSwitchTolerance) {
  const struct {
    float dx, dz;
    BYTE state;
  } cases[] = {{0.0f, 0.0f, CVLMClient_AutoWalk::STATE_NEXTLEG},
               {0.5f, -0.5f, CVLMClient_AutoWalk::STATE_NEXTLEG},
               {0.6f, 0.0f, CVLMClient_AutoWalk::STATE_IDLE},
               {0.0f, -0.7f, CVLMClient_AutoWalk::STATE_IDLE}};
  for (const auto& c : cases) {
    g_Global.m_Map.m_dwMapTypeID = 10;
    Place(50.0f, 50.0f);
    Walk().DoLink(L"Mapx30x202001");
    g_Global.m_Map.m_dwMapTypeID = 20;
    Place(15.0f + c.dx, 15.0f + c.dz);
    Walk().Process(0.03);
    EXPECT_EQ(Walk().m_byState, c.state) << c.dx << " " << c.dz;
  }
}

// The arrival actions: a monster starts automatic fighting, an offered item in the bag
// shows its prompt, armed collecting starts seeking; nearer than 1.0 at the end of a leg
// runs them, exactly 1.0 after a switch ends the walk without them, and a hero stopped
// short gets none.
TEST_F(AutoWalk, ArrivalActions) {
  CVLMClient_AutoWalk& walk = Walk();
  walk.DoLink(L"Mapx10x201001");
  Place(59.0f, 59.5f);
  walk.Process(0.03);
  EXPECT_EQ(m_pHero->IsAutoFighting(), 1);
  EXPECT_EQ(walk.m_byState, CVLMClient_AutoWalk::STATE_IDLE);
  m_pHero->m_AutoFight.Stop();

  walk.DoLink(L"Mapx10xPosx12.5x30x301001");
  Place(12.5f, 30.0f);
  walk.Process(0.03);
  EXPECT_EQ(m_Base.m_dwPromptItem, 0u);  // not in the bag
  BagItem(3, 301001);
  walk.DoLink(L"Mapx10xPosx12.5x30x301001");
  Place(12.5f, 30.0f);
  walk.Process(0.03);
  EXPECT_EQ(m_Base.m_dwPromptItem, 301001u);

  walk.DoLink(L"AutoPickx7x10x203001");
  Place(19.0f, 69.0f);
  walk.Process(0.03);
  EXPECT_EQ(m_pHero->m_AutoCollection.m_dwState, CVLMClient_AutoCollection::STATE_SEEKING);
  EXPECT_EQ(m_SceneEffect.m_bCollect, 1u);

  // Stopped 3 units short: no actions.
  walk.DoLink(L"Mapx10x201001");
  Place(59.0f, 62.0f);
  walk.Process(0.03);
  EXPECT_EQ(m_pHero->IsAutoFighting(), 0);
  EXPECT_EQ(walk.m_byState, CVLMClient_AutoWalk::STATE_IDLE);

  // The next leg after a switch that put the hero exactly 1.0 from the target.
  walk.DoLink(L"Mapx10x201001");
  walk.m_byState = CVLMClient_AutoWalk::STATE_NEXTLEG;
  Place(60.0f, 59.0f);
  walk.Process(0.03);
  EXPECT_EQ(walk.m_byState, CVLMClient_AutoWalk::STATE_IDLE);
  EXPECT_EQ(m_pHero->IsAutoFighting(), 0);

  // A hero that cannot move gets no actions either.
  walk.DoLink(L"Mapx10x201001");
  Place(59.0f, 59.0f);
  m_pHero->m_StatusBits.Set(4);
  walk.Process(0.03);
  EXPECT_EQ(m_pHero->IsAutoFighting(), 0);
  EXPECT_EQ(walk.m_byState, CVLMClient_AutoWalk::STATE_IDLE);
}

// StopAuto ends all three features; the walk's stop forgets the after-mount destination.
TEST_F(AutoWalk, StopAutoEndsEverything) {
  Walk().DoLink(L"AutoPickx7x10x203001");
  m_pHero->m_AutoCollection.m_dwState = CVLMClient_AutoCollection::STATE_GATHERING;
  m_pHero->m_AutoFight.Start();
  ASSERT_EQ(m_pHero->IsAutoFighting(), 1);
  m_pHero->m_vRemembered = D3DXVECTOR3(3.0f, 0.0f, 4.0f);
  m_pHero->StopAuto();
  EXPECT_EQ(Walk().m_byState, CVLMClient_AutoWalk::STATE_IDLE);
  EXPECT_EQ(m_pHero->IsAutoFighting(), 0);
  EXPECT_EQ(m_pHero->m_AutoCollection.m_dwState, CVLMClient_AutoCollection::STATE_OFF);
  EXPECT_EQ(m_pHero->m_vRemembered.x, 0.0f);
  EXPECT_EQ(m_pHero->m_vRemembered.z, 0.0f);
}

// MoveTo asks to mount first only beyond 15 units with a mount item; it remembers the point
// and starts the walk when the mount is not taken.
TEST_F(AutoWalk, MoveToMountsOnlyBeyondFifteenUnits) {
  CVLMClient_Item* mount = RX_NEW(CVLMClient_TaskItem, 1);
  mount->m_dwTypeID = kMountItem;
  m_pHero->m_Equip.PutItem(mount, 13);
  ASSERT_TRUE(m_pHero->HasMountItem());
  const struct {
    float dx;
    size_t mounts;
  } cases[] = {{15.0f, 0}, {15.5f, 1}, {3.0f, 0}};
  for (const auto& c : cases) {
    Place(50.0f, 50.0f);
    Attacks().clear();
    EXPECT_EQ(m_pHero->MoveTo(D3DXVECTOR3(50.0f + c.dx, 0.0f, 50.0f), 1, 0), 1) << c.dx;
    size_t mounts = 0;
    for (const auto& a : Attacks()) mounts += a.dwSkillID == CVLMClient_Hero::msc_dwMountSkill ? 1 : 0;
    EXPECT_EQ(mounts, c.mounts) << c.dx;
    EXPECT_FLOAT_EQ(m_pHero->m_vRemembered.x, 50.0f + c.dx);
    EXPECT_FALSE(m_pHero->m_Walker.IsPathEmpty());
  }
  // Without auto-mount, and for a hero that cannot move (refused, nothing remembered).
  Place(50.0f, 50.0f);
  Attacks().clear();
  EXPECT_EQ(m_pHero->MoveTo(D3DXVECTOR3(80.0f, 0.0f, 50.0f), 0, 0), 1);
  EXPECT_TRUE(Attacks().empty());
  // A point no map holds is refused (its cut to two decimals would overflow).
  for (float bad : {1.0e30f, -3.0e9f, INFINITY, NAN}) {
    D3DXVECTOR3 p(bad, 0.0f, 50.0f);
    EXPECT_EQ(m_pHero->Go(&p), 0) << bad;
  }
  m_pHero->ClearDestination();
  m_pHero->m_StatusBits.Set(2);
  EXPECT_EQ(m_pHero->MoveTo(D3DXVECTOR3(60.0f, 0.0f, 50.0f), 1, 0), 0);
  EXPECT_EQ(m_pHero->m_vRemembered.x, 0.0f);
}
