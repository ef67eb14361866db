// The core layer's registries, lookups and factories, and sending without a connection.
#include "RXNetwork_Parser_Msg.h"
#include "VLClient_Test.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_MapItem.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Player.h"
#include "RXKernel_Memory.h"

namespace {

class VLClientCore : public ::testing::Test {
protected:
  void TearDown() override { g_Global.CVLMClient_Core_Global::ResetWorld(0); }
  CVLMClient_Global& g = g_Global;
};

}  // namespace

TEST_F(VLClientCore, PlayersByIdAndName) {
  const D3DXVECTOR2 path[3] = {{1.0f, 2.0f}, {3.0f, 4.0f}, {5.0f, 6.0f}};
  VLMClient_NewPlayerInfo info;
  info.dwTypeID = 100001;
  info.dwID = 7;
  info.pPoints = path;
  info.dwPoints = 3;
  info.fSpeed = 4.0f;
  CVLMClient_Player* player = g.NewPlayer(info);
  ASSERT_NE(player, nullptr);
  player->m_strName = L"abc";
  EXPECT_FLOAT_EQ(player->GetPos().x, 1.0f);
  EXPECT_FLOAT_EQ(player->GetPos().z, 2.0f);
  // The whole path is queued with the speed as its value.
  ASSERT_NE(player->m_PathCmd.QueryPath(), nullptr);
  EXPECT_EQ(player->m_PathCmd.QueryPath()->m_dwCount, 3u);
  EXPECT_FLOAT_EQ(player->m_PathCmd.QueryPath()->m_fValue, 4.0f);
  EXPECT_EQ(g.FindPlayer(7), player);
  EXPECT_EQ(g.FindPlayerByName(L"abc"), player);
  EXPECT_EQ(g.FindPlayerByName(L"ABC"), nullptr);
  EXPECT_EQ(g.FindAnimal(100001, 7), player);
  // The hero is found by GetPlayer, not by FindPlayer.
  g.m_pHero = RX_NEW(CVLMClient_Hero, 1);
  g.m_pHero->Create(101001, 9);
  g.m_pHero->m_strName = L"abc";
  EXPECT_EQ(g.GetPlayer(9), g.m_pHero);
  EXPECT_EQ(g.FindPlayer(9), nullptr);
  EXPECT_EQ(g.FindPlayerByName(L"abc"), g.m_pHero);
  // -1 outside the challenge scene is an ordinary id.
  EXPECT_EQ(g.FindPlayer(static_cast<DWORD>(-1)), nullptr);
  EXPECT_TRUE(g.DeletePlayer(7));
  EXPECT_FALSE(g.DeletePlayer(7));
  EXPECT_EQ(g.FindPlayer(7), nullptr);
}

TEST_F(VLClientCore, NPCsMapItemsAndKinds) {
  const D3DXVECTOR2 point{8.0f, 9.0f};
  VLMClient_NewNPCInfo info;
  info.dwTypeID = 200123;
  info.dwID = 11;
  info.pPoints = &point;
  info.byPoints = 1;
  info.fPathValue = 2.5f;
  info.fSpeed = 3.0f;
  CVLMClient_NPC* npc = g.NewNPC(info);
  ASSERT_NE(npc, nullptr);
  EXPECT_FLOAT_EQ(npc->m_fPathValue, 2.5f);
  EXPECT_FLOAT_EQ(npc->m_fSpeed, 3.0f);
  EXPECT_GE(npc->m_fPhase, 0.0f);
  EXPECT_LT(npc->m_fPhase, 10.0f);
  EXPECT_EQ(g.FindNPC(11), npc);
  EXPECT_EQ(g.FindNPCByType(200123), npc);
  EXPECT_EQ(g.FindAnimal(200123, 11), npc);
  // An item's type id names neither players nor NPCs.
  EXPECT_EQ(g.FindAnimal(300001, 11), nullptr);
  // Id 0 and a type without an item row make no map item (the registry with items that
  // have rows: the item tests).
  EXPECT_EQ(g.NewMapItem(0, 300001, 0, 1, 0, 1.0f, 1.0f, 0), nullptr);
  EXPECT_EQ(g.NewMapItem(21, 300001, 0, 1, 0, 1.0f, 1.0f, 0), nullptr);
  EXPECT_EQ(g.FindMapItem(21), nullptr);
  EXPECT_FALSE(g.DeleteMapItem(21));
  EXPECT_FALSE(g.DeleteNPC(12));
  g.ClearNPCs();
  EXPECT_EQ(g.FindNPC(11), nullptr);
}

// Without networking or without a socket a message is dropped silently.
TEST_F(VLClientCore, SendWithoutAConnectionDropsTheMessage) {
  CRXNetwork_Parser_Msg msg;
  msg.m_wType = 302;
  msg.m_wLength = 4;
  g.m_Config.SetFlag(6, 0);
  g.Send(&msg);
  EXPECT_EQ(g.Connect("127.0.0.1", 1), 0);
  g.m_Config.SetFlag(6, 1);
  g.Send(&msg);
  EXPECT_EQ(g.m_pSocket, nullptr);
}
