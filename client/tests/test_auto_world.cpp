// A path link in the offline world across two generated maps: the hero walks into the
// transport area of map 1, waits there for the server's switch, enters map 2 a little off
// the area's arrival point, waits for the loading screen to fade and walks on to the
// link's point, where the walk ends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MapGen.h"
#include "TableSupport.h"
#include "TestGameServer.h"
#include "VLClient_Engine.h"
#include "VLMClient_GUI_LoadingMap.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_MapTransportAreaMgr.h"

namespace {

using tzt::GameServer;

void Dispatch(const tzt::Bytes& bytes) {
  std::vector<BYTE> buffer(bytes.begin(), bytes.end());
  g_Global.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(buffer.data()));
}

// Whether the square of half-size r around (x, z) lies outside every barrier.
bool IsOpen(const CVLMCommon_NavigationFinding& nav, float x, float z, float r) {
  for (float dx = -r; dx <= r; dx += 0.5f)
    for (float dz = -r; dz <= r; dz += 0.5f)
      if (nav.IsInBarrier(x + dx, z + dz)) return false;
  return true;
}

// The first open square of half-size r on the map, at least fAway from (ax, az).
bool FindOpen(const CVLMCommon_NavigationFinding& nav, float r, float ax, float az, float fAway, float fNear,
              D3DXVECTOR2* pOut) {
  for (float x = 20.0f; x <= 140.0f; x += 2.0f) {
    for (float z = 20.0f; z <= 140.0f; z += 2.0f) {
      const float d = std::hypot(x - ax, z - az);
      if (d < fAway || d > fNear || !IsOpen(nav, x, z, r)) continue;
      *pOut = D3DXVECTOR2(x, z);
      return true;
    }
  }
  return false;
}

}  // namespace

TEST(AutoWorld, ALinkWalksOverTheTransportAreaIntoTheSecondMap) {
  vlt::Engine engine(::testing::UnitTest::GetInstance()->current_test_info()->name(), true);
  ASSERT_TRUE(engine.Start());
  CVLMClient_Global& g = g_Global;
  g.Process();  // map 1 with the offline hero
  ASSERT_EQ(g.GetState(), F_GAME);
  CVLMClient_Hero* hero = g.m_pHero;
  ASSERT_NE(hero, nullptr);
  ASSERT_EQ(g.m_Map.m_dwMapTypeID, 1u);

  // Map 2 beside it, and a transport area on an open square of map 1 that leads there.
  tzmg::MapSpec spec;
  spec.dwMapID = 2;
  spec.dwSeed = 2;
  std::string error;
  ASSERT_TRUE(tzmg::WriteMap(engine.m_Folder.string(), spec, &error)) << error;
  CVLMCommon_NavigationFinding nav2;
  ASSERT_TRUE(nav2.Load((engine.m_Folder / "maps" / "m2.barrier").wstring().c_str()));
  D3DXVECTOR2 area, start, arrival, goal;
  ASSERT_TRUE(FindOpen(g.m_Map.m_NavigationFinding, 3.0f, 0, 0, 0, 1e9f, &area));
  ASSERT_TRUE(FindOpen(g.m_Map.m_NavigationFinding, 1.0f, area.x, area.y, 8.0f, 12.0f, &start));
  ASSERT_TRUE(FindOpen(nav2, 1.0f, 0, 0, 0, 1e9f, &arrival));
  ASSERT_TRUE(FindOpen(nav2, 1.0f, arrival.x, arrival.y, 6.0f, 10.0f, &goal));
  tzt::TableText areas = tzt::TableText::WithColumns(11);
  areas.Row({L"1", std::to_wstring(area.x - 3), std::to_wstring(area.y - 3), std::to_wstring(area.x + 3),
             std::to_wstring(area.y + 3), L"2", std::to_wstring(arrival.x), std::to_wstring(arrival.y), L"0", L"0", L"0"});
  ASSERT_TRUE(tzt::WriteTable("table/common/MapTransportArea.txt", areas));
  CVLMCommon::m_TableMapTransportAreaMgr.Quit();
  ASSERT_EQ(CVLMCommon::m_TableMapTransportAreaMgr.Init(), 1);

  D3DXVECTOR3 from(start.x, 0.0f, start.y);
  hero->Force2Pos(&from);
  CVLMClient_AutoWalk& walk = hero->m_AutoWalk;
  walk.DoLink(L"Mapx2xPosx" + std::to_wstring(goal.x) + L"x" + std::to_wstring(goal.y));
  ASSERT_EQ(walk.m_byState, CVLMClient_AutoWalk::STATE_WALKING);
  ASSERT_NE(walk.m_pCurArea, nullptr);
  EXPECT_TRUE(walk.m_Route.empty());
  // Offline the hero's frame does not step the walk: the test does, after each frame.
  auto frame = [&] {
    g.ProcessFrame(0.05);
    walk.Process(0.05);
  };
  for (int i = 0; i < 400 && hero->HasPathToWalk(); ++i) frame();
  const D3DXVECTOR3 in = hero->GetPos();
  EXPECT_LT(std::hypot(in.x - area.x, in.z - area.y), 0.5f);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(walk.m_byState, CVLMClient_AutoWalk::STATE_WALKING);  // waiting for the switch

  // The server's switch puts the hero on map 2, a little off the arrival point.
  Dispatch(GameServer::SwitchMap(hero->GetTypeID(), hero->m_dwID, 2, 2, arrival.x + 0.25f, arrival.y - 0.25f, 5));
  EXPECT_EQ(g.GetState(), F_WAITMAPLOADING);
  g.ProcessFrame(0.05);
  ASSERT_EQ(g.GetState(), F_GAME);
  ASSERT_EQ(g.m_pHero, hero);
  ASSERT_EQ(g.m_Map.m_dwMapTypeID, 2u);
  walk.Process(0.05);
  ASSERT_EQ(walk.m_byState, CVLMClient_AutoWalk::STATE_NEXTLEG);
  // The next leg waits for the loading screen's fade-out.
  CVLMClient_GUI_LoadingMap& loading = g.m_GUI_Mgr.LoadingMap();
  for (int i = 0; i < 100 && loading.m_nLoadState != CVLMClient_GUI_LoadingMap::S_IDLE; ++i) {
    frame();
    if (loading.m_nLoadState != CVLMClient_GUI_LoadingMap::S_IDLE) {
      EXPECT_EQ(walk.m_byState, CVLMClient_AutoWalk::STATE_NEXTLEG);
    }
  }
  ASSERT_EQ(loading.m_nLoadState, CVLMClient_GUI_LoadingMap::S_IDLE);
  for (int i = 0; i < 400 && walk.m_byState != CVLMClient_AutoWalk::STATE_IDLE; ++i) frame();
  EXPECT_EQ(walk.m_byState, CVLMClient_AutoWalk::STATE_IDLE);
  const D3DXVECTOR3 end = hero->GetPos();
  EXPECT_LT(std::hypot(end.x - goal.x, end.z - goal.y), 1.0f);
}
