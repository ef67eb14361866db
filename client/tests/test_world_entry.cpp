// World entry and map switching: the server's switch to the same instance (the actor moves,
// nothing is reset) and to another one (loading screen, sounds off, the queued load, the world
// reset with the hero kept, the entry in the next frame); receiving held back behind a queued
// load until the loading screen has faded out, and resumed at once after loads without it
// (map id 0, the role screen); the hero's data before and after the switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include "RXGUI_Cooking.h"
#include "RXGUI_Dialog.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXKernel_Memory.h"
#include "TestGameServer.h"
#include "VLClient_Engine.h"
#include "VLClient_Listener.h"
#include "VLClient_Test.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Player.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_MapNPCMgr.h"
#include "VLMClient_GUI_LoadingMap.h"

namespace {

using tzt::GameServer;

void Dispatch(const tzt::Bytes& bytes) {
  std::vector<BYTE> buffer(bytes.begin(), bytes.end());
  g_Global.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(buffer.data()));
}

std::string Bytes2String(const tzt::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Lines of the client log after the first from.
std::vector<std::string> LogLines() {
  std::vector<std::string> lines;
  std::ifstream file("client.log");
  std::string line;
  while (std::getline(file, line)) lines.push_back(line);
  return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines) {
    if (line == " " + text) return true;
  }
  return false;
}

class WorldEntry : public ::testing::Test {
protected:
  void StartOffline() {
    m_Engine.reset(new vlt::Engine(::testing::UnitTest::GetInstance()->current_test_info()->name(), true));
    ASSERT_TRUE(m_Engine->Start());
    g.Process();  // enters map 1, instance 1, with the offline hero
    ASSERT_EQ(g.GetState(), F_GAME);
    ASSERT_NE(g.m_pHero, nullptr);
    ASSERT_EQ(g.m_Map.m_dwValue, 1u);
  }
  void TearDown() override { m_Engine.reset(); }
  CVLMClient_GUI_LoadingMap& Loading() { return g.m_GUI_Mgr.LoadingMap(); }
  // Frames of dt until the condition holds (at most n).
  bool Frames(const std::function<bool()>& condition, int n = 1000, double dt = 0.05) {
    for (int i = 0; i < n && !condition(); ++i) g.ProcessFrame(dt);
    return condition();
  }
  // Frames until the condition holds, for conditions that wait on the network (a minute ends
  // only a hang).
  bool Until(const std::function<bool()>& condition) {
    for (int i = 0; i < 12000; ++i) {
      if (condition()) return true;
      g.ProcessFrame(0.01);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
  }
  // Back on the role screen (state 5) without a hero, as after a return from the world.
  void ToRoleScreen() {
    g.ReturnToRoleScreen();
    g.ProcessFrame(0.01);
    ASSERT_EQ(g.GetState(), F_SELECTROLE);
    ASSERT_EQ(g.m_pHero, nullptr);
  }
  // The hero as its data from the server makes it.
  CVLMClient_Hero* MakeHero(DWORD dwID) {
    g.m_pHero = RX_NEW(CVLMClient_Hero, 1);
    g.m_pHero->Create(101001, dwID);
    g.m_pHero->SetState(CVLMCommon_Animal::STATE_STAND);
    return g.m_pHero;
  }

  std::unique_ptr<vlt::Engine> m_Engine;
  CVLMClient_Global& g = g_Global;
};

TEST_F(WorldEntry, TheSameInstanceMovesTheActorAndResetsNothing) {
  StartOffline();
  Dispatch(GameServer::IncomingNPC(900001, 200001, 103.0f, 100.0f));
  Dispatch(GameServer::IncomingPlayer(900002, 100002, u"路人", 98.0f, 100.0f));
  ASSERT_NE(g.FindNPC(900001), nullptr);
  CVLMClient_Hero* hero = g.m_pHero;
  const DWORD pendingMap = g.m_dwPendingMapID;
  // Another map id with the current instance counts as the same map.
  Dispatch(GameServer::SwitchMap(hero->m_dwTypeID, hero->m_dwID, 2, 1, 50.0f, 60.0f, 9));
  EXPECT_EQ(g.GetState(), F_GAME);
  EXPECT_EQ(g.m_pHero, hero);
  EXPECT_FLOAT_EQ(hero->GetPos().x, 50.0f);
  EXPECT_FLOAT_EQ(hero->GetPos().z, 60.0f);
  EXPECT_EQ(hero->m_dwPathSeed, 9u);
  EXPECT_NE(g.FindNPC(900001), nullptr);
  EXPECT_NE(g.FindPlayer(900002), nullptr);
  EXPECT_EQ(Loading().m_nLoadState, CVLMClient_GUI_LoadingMap::S_IDLE);
  EXPECT_EQ(g.m_dwPendingMapID, pendingMap);
  const std::vector<std::string> log = LogLines();
  EXPECT_TRUE(Has(log, "开始切换地图！"));
  EXPECT_FALSE(Has(log, "显示切屏图片！"));
  // Another player of the same instance moves too.
  Dispatch(GameServer::SwitchMap(100002, 900002, 1, 1, 70.0f, 80.0f, 5));
  EXPECT_FLOAT_EQ(g.FindPlayer(900002)->GetPos().x, 70.0f);
  EXPECT_EQ(hero->m_dwPathSeed, 9u);
}

TEST_F(WorldEntry, AnotherInstanceLoadsResetsAndEntersWithTheHeroKept) {
  StartOffline();
  Dispatch(GameServer::IncomingNPC(900001, 200001, 103.0f, 100.0f));
  Dispatch(GameServer::IncomingPlayer(900002, 100002, u"路人", 98.0f, 100.0f));
  g.m_dwSelectType = 200001;
  g.m_dwSelectID = 900001;
  CVLMClient_Hero* hero = g.m_pHero;
  Dispatch(GameServer::SwitchMap(hero->m_dwTypeID, hero->m_dwID, 1, 2, 40.0f, 45.0f, 12));
  // Queued: state 7 with the pending values, the loading screen up, the world reset.
  EXPECT_EQ(g.GetState(), F_WAITMAPLOADING);
  EXPECT_EQ(g.m_dwPendingMapID, 1u);
  EXPECT_EQ(g.m_dwPendingInstanceID, 2u);
  EXPECT_FLOAT_EQ(g.m_fPendingX, 40.0f);
  EXPECT_FLOAT_EQ(g.m_fPendingZ, 45.0f);
  EXPECT_EQ(Loading().m_nLoadState, CVLMClient_GUI_LoadingMap::S_LOADING);
  EXPECT_EQ(g.FindNPC(900001), nullptr);
  EXPECT_EQ(g.FindPlayer(900002), nullptr);
  EXPECT_EQ(g.m_dwSelectID, 0u);
  EXPECT_EQ(g.m_pHero, hero);
  EXPECT_EQ(hero->m_dwPathSeed, 12u);
  EXPECT_EQ(g.m_HeroCopyInfo.m_dwMapID, 1u);
  // The network step would have held the rest of the batch back.
  g.m_bRecvEnable = 0;
  g.ProcessFrame(0.01);
  EXPECT_EQ(g.GetState(), F_GAME);
  EXPECT_EQ(g.m_Map.m_dwValue, 2u);
  EXPECT_EQ(g.m_pHero, hero);
  EXPECT_FLOAT_EQ(hero->GetPos().x, 40.0f);
  EXPECT_FLOAT_EQ(hero->GetPos().z, 45.0f);
  EXPECT_EQ(Loading().m_nLoadState, CVLMClient_GUI_LoadingMap::S_CLOSING);
  EXPECT_EQ(Loading().m_bShow, 1);  // its frame was presented before the load
  EXPECT_EQ(g.m_bRecvEnable, 0);
  // The fade-out takes its second, then the screen hides and receiving resumes.
  double faded = 0.0;
  while (Loading().m_nLoadState != CVLMClient_GUI_LoadingMap::S_IDLE && faded < 5.0) {
    EXPECT_EQ(g.m_bRecvEnable, 0);
    g.ProcessFrame(0.1);
    faded += 0.1;
  }
  EXPECT_GE(faded, 0.95);
  EXPECT_LT(faded, 1.25);
  EXPECT_EQ(Loading().m_bShow, 0);
  EXPECT_EQ(g.m_bRecvEnable, 1);
  const std::vector<std::string> log = LogLines();
  const std::vector<std::string> wanted = {"开始切换地图！", "显示切屏图片！", "关掉了所有声音！", "LOADMAP函数调完了!",
                                           "该清楚的对象都干掉了!", "F_WAITMAPLOADING!", "声音打开了！", "头顶特效的！",
                                           "场景图片调用了CLOSE！", "SwichMap OVER!"};
  size_t at = 0;
  for (const std::string& line : log) {
    if (at < wanted.size() && line == " " + wanted[at]) ++at;
  }
  EXPECT_EQ(at, wanted.size()) << ::testing::PrintToString(log);
}

// Loads that never show the loading screen let receiving resume when they end.
TEST_F(WorldEntry, LoadsWithoutTheLoadingScreenResumeReceiving) {
  StartOffline();
  Dispatch(GameServer::IncomingNPC(900001, 200001, 103.0f, 100.0f));
  // Map id 0 with a new instance: no picture, sounds off, state 7, the world reset.
  Dispatch(GameServer::SwitchMap(g.m_pHero->m_dwTypeID, g.m_pHero->m_dwID, 0, 3, 10.0f, 10.0f, 1));
  EXPECT_EQ(g.GetState(), F_WAITMAPLOADING);
  EXPECT_EQ(Loading().m_nLoadState, CVLMClient_GUI_LoadingMap::S_IDLE);
  EXPECT_FALSE(Has(LogLines(), "显示切屏图片！"));
  EXPECT_TRUE(Has(LogLines(), "关掉了所有声音！"));
  EXPECT_EQ(g.FindNPC(900001), nullptr);
  g.m_bRecvEnable = 0;
  g.ProcessFrame(0.01);
  EXPECT_EQ(g.GetState(), F_GAME);
  EXPECT_EQ(g.m_bRecvEnable, 1);
  // The return to the role screen, and the login scene.
  g.m_bRecvEnable = 0;
  g.ReturnToRoleScreen();
  g.ProcessFrame(0.01);
  EXPECT_EQ(g.GetState(), F_SELECTROLE);
  EXPECT_EQ(g.m_bRecvEnable, 1);
  EXPECT_EQ(g.m_pHero, nullptr);  // freed outside the world states
  g.m_bRecvEnable = 0;
  g.LoadMap(6666, 0, 0.0f, 0.0f);
  g.ProcessFrame(0.01);
  EXPECT_EQ(g.GetState(), F_LOGIN);
  EXPECT_EQ(g.m_bRecvEnable, 1);
}

// Every in-game window script pushes each of its controls under a key of its own (a second
// control under a taken key is dropped from its window and lost).
TEST_F(WorldEntry, TheWindowScriptsPushEachControlUnderAKeyOfItsOwn) {
  const unsigned long long before = CRXGUI_Dialog::TakenKeyPushes();
  StartOffline();
  g.m_GUI_Mgr.ReloadChain();
  const unsigned long long last = CRXGUI_Dialog::LastTakenKey();
  EXPECT_EQ(CRXGUI_Dialog::TakenKeyPushes(), before)
      << "dialog " << (last >> 32) << " pushed a second control under key " << (last & 0xffffffffu);
}

// The hero's data may come before the switch (it survives the reset) or after it (the world
// runs without a hero until it comes).
TEST_F(WorldEntry, TheHerosDataComesBeforeOrAfterTheSwitch) {
  StartOffline();
  ToRoleScreen();
  CVLMClient_Hero* hero = MakeHero(77);
  Dispatch(GameServer::SwitchMap(101001, 77, 1, 3, 20.0f, 30.0f, 4));
  EXPECT_EQ(g.GetState(), F_WAITMAPLOADING);
  EXPECT_EQ(g.m_pHero, hero);
  EXPECT_EQ(hero->m_dwPathSeed, 4u);
  g.ProcessFrame(0.01);
  EXPECT_EQ(g.GetState(), F_GAME);
  ASSERT_EQ(g.m_pHero, hero);
  EXPECT_FLOAT_EQ(hero->GetPos().x, 20.0f);
  EXPECT_FLOAT_EQ(hero->GetPos().z, 30.0f);
  // The other order.
  ToRoleScreen();
  Dispatch(GameServer::SwitchMap(101001, 78, 1, 4, 25.0f, 35.0f, 6));
  EXPECT_EQ(g.GetState(), F_WAITMAPLOADING);
  g.ProcessFrame(0.01);
  EXPECT_EQ(g.GetState(), F_GAME);
  EXPECT_EQ(g.m_pHero, nullptr);
  for (int i = 0; i < 5; ++i) g.ProcessFrame(0.05);  // the world frame without a hero
  // A selection of nobody goes without a hero too.
  g.m_dwSelectType = 200001;
  g.m_dwSelectID = 5;
  g.ProcessFrame(0.05);
  EXPECT_EQ(g.m_dwSelectID, 0u);
  hero = MakeHero(78);
  for (int i = 0; i < 5; ++i) g.ProcessFrame(0.05);
  EXPECT_EQ(g.GetState(), F_GAME);
  EXPECT_EQ(g.m_pHero, hero);
}

TEST_F(WorldEntry, ALargeInstanceOfMapOneShowsItsFloor) {
  StartOffline();
  const std::u16string rows = u"21200\t第%d层\t0\r\n";
  {
    std::ofstream file(m_Engine->m_Folder / "table" / "client" / "showinfo.txt", std::ios::binary | std::ios::app);
    file.write(reinterpret_cast<const char*>(rows.data()), static_cast<std::streamsize>(rows.size() * 2));
  }
  g.m_TableShowInfoMgr.Quit();
  ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
  Dispatch(GameServer::SwitchMap(g.m_pHero->m_dwTypeID, g.m_pHero->m_dwID, 1, 1003, 10.0f, 10.0f, 1));
  g.ProcessFrame(0.01);
  ASSERT_EQ(g.GetState(), F_GAME);
  EXPECT_EQ(g.m_GUI_Mgr.MsgBoxInfo().m_strText, L"第7层");
  EXPECT_EQ(g.m_GUI_Mgr.MsgBoxInfo().m_nType, 2);
}

// The remembered map-NPC list: the map's own rows (one per NPC type, types in order), then the
// current server's, only NPC sub-sorts 1 and 2; the hidden rows too on an unrestricted server.
TEST_F(WorldEntry, TheMapNPCListHoldsTheMapsRowsThenTheServers) {
  StartOffline();
  ASSERT_FALSE(g.IsCurServerRestricted());
  auto write = [this](const char* name, const std::u16string& rows) {
    std::ofstream file(m_Engine->m_Folder / "table" / "common" / name, std::ios::binary | std::ios::trunc);
    const std::u16string text = u"\xFEFF" u"c1\tc2\tc3\tc4\tc5\tc6\r\n" + rows;
    file.write(reinterpret_cast<const char*>(text.data()), static_cast<std::streamsize>(text.size() * 2));
  };
  write("mapnpc.txt",
        u"1\t1\t12.0\t12.0\t203001\t0\r\n"   // sub-sort 3: left out
        u"1\t0\t11.0\t11.0\t202001\t0\r\n"   // hidden, sub-sort 2
        u"1\t1\t10.0\t10.0\t201001\t0\r\n"   // sub-sort 1
        u"2\t1\t50.0\t50.0\t201003\t0\r\n");  // another map
  const std::u16string gs = std::u16string(1, static_cast<char16_t>(u'0' + g.GetCurGSID() % 10));
  ASSERT_LT(g.GetCurGSID(), 10u);
  write("GSMapNPC.txt", gs + u"\t1\t40.0\t40.0\t201002\t0\r\n" + gs + u"\t1\t41.0\t41.0\t205001\t0\r\n");
  CVLMCommon::m_TableMapNPCMgr.Quit();
  ASSERT_TRUE(CVLMCommon::m_TableMapNPCMgr.Init());
  Dispatch(GameServer::SwitchMap(g.m_pHero->m_dwTypeID, g.m_pHero->m_dwID, 1, 2, 10.0f, 10.0f, 1));
  g.ProcessFrame(0.01);
  ASSERT_EQ(g.GetState(), F_GAME);
  std::vector<std::pair<DWORD, float>> list;
  for (DWORD i = 0; i < g.m_MapNPCInfo.Size(); ++i) list.emplace_back(g.m_MapNPCInfo.Data()[i].dwTypeID, g.m_MapNPCInfo.Data()[i].x);
  EXPECT_EQ(list, (std::vector<std::pair<DWORD, float>>{{201001, 10.0f}, {202001, 11.0f}, {201002, 40.0f}}));
  // Rebuilt, not appended, at the next entry.
  Dispatch(GameServer::SwitchMap(g.m_pHero->m_dwTypeID, g.m_pHero->m_dwID, 1, 3, 10.0f, 10.0f, 1));
  g.ProcessFrame(0.01);
  EXPECT_EQ(g.m_MapNPCInfo.Size(), 3u);
}

// Online: what arrives behind a switch waits until the new map has been entered and the
// loading screen has faded out; behind a load without the screen, only until the entry.
TEST_F(WorldEntry, MessagesBehindASwitchWaitForTheNewMap) {
  m_Engine.reset(new vlt::Engine("world_entry_online"));
  ASSERT_TRUE(m_Engine->Start());
  g.Process();
  ASSERT_EQ(g.GetState(), F_LOGIN);
  vlt::Listener server;
  ASSERT_GT(server.Port(), 0);
  ASSERT_EQ(g.Connect("127.0.0.1", server.Port()), 1);
  ASSERT_TRUE(server.Accept(5.0));
  ASSERT_TRUE(Until([&] { return g.GetState() == F_CONNECTED; }));
  // A switch with a monster behind it, in one write.
  ASSERT_TRUE(server.Send(Bytes2String(GameServer::SwitchMap(101001, 5, 1, 5, 100.0f, 100.0f, 1)) +
                          Bytes2String(GameServer::IncomingNPC(900001, 200001, 103.0f, 100.0f))));
  // The switch is dispatched and its load entered in the same frame (the scene step follows
  // the network step); the monster stays behind.
  ASSERT_TRUE(Until([&] { return g.GetState() != F_CONNECTED; }));
  EXPECT_EQ(g.GetState(), F_GAME);
  EXPECT_EQ(g.m_Map.m_dwValue, 5u);
  EXPECT_EQ(g.m_bRecvEnable, 0);
  EXPECT_EQ(Loading().m_nLoadState, CVLMClient_GUI_LoadingMap::S_CLOSING);
  while (Loading().m_nLoadState != CVLMClient_GUI_LoadingMap::S_IDLE) {
    ASSERT_EQ(g.FindNPC(900001), nullptr);
    ASSERT_EQ(g.m_bRecvEnable, 0);
    g.ProcessFrame(0.05);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(Until([&] { return g.FindNPC(900001) != nullptr; }));
  // A switch without the loading screen with a monster behind it: the entry itself lets
  // receiving resume.
  ASSERT_TRUE(server.Send(Bytes2String(GameServer::SwitchMap(101001, 5, 0, 6, 100.0f, 100.0f, 1)) +
                          Bytes2String(GameServer::IncomingNPC(900003, 200001, 104.0f, 100.0f))));
  ASSERT_TRUE(Until([&] { return g.m_Map.m_dwValue == 6u; }));
  EXPECT_EQ(g.GetState(), F_GAME);
  EXPECT_EQ(g.m_bRecvEnable, 1);
  EXPECT_EQ(Loading().m_nLoadState, CVLMClient_GUI_LoadingMap::S_IDLE);
  ASSERT_TRUE(Until([&] { return g.FindNPC(900003) != nullptr; }));
}

// A switch to the login scene (map 6666) leaves the connection open in a state that neither
// receives nor dispatches: after a set time the client closes it and asks whether to
// reconnect, as after a lost connection; no, and it is back on the login screen.
TEST_F(WorldEntry, ALoginSceneHeldOpenClosesAndAsksToReconnect) {
  m_Engine.reset(new vlt::Engine("world_entry_deaf"));
  ASSERT_TRUE(m_Engine->Start());
  g.Process();
  ASSERT_EQ(g.GetState(), F_LOGIN);
  vlt::Listener server;
  ASSERT_GT(server.Port(), 0);
  ASSERT_EQ(g.Connect("127.0.0.1", server.Port()), 1);
  ASSERT_TRUE(server.Accept(5.0));
  ASSERT_TRUE(Until([&] { return g.GetState() == F_CONNECTED; }));
  ASSERT_TRUE(server.Send(Bytes2String(GameServer::SwitchMap(101001, 5, 6666, 7, 0.0f, 0.0f, 1))));
  ASSERT_TRUE(Until([&] { return g.GetState() == F_LOGIN; }));
  EXPECT_EQ(g.m_Map.m_dwMapID, 6666u);
  ASSERT_NE(g.m_pSocket, nullptr);
  // Short of the bound the connection stays as it is.
  const double kFrame = 0.5;
  int frames = 0;
  while (frames * kFrame < CVLMClient_Global::msc_dDeafSeconds - 2 * kFrame) {
    g.ProcessFrame(kFrame);
    ++frames;
  }
  EXPECT_EQ(g.GetState(), F_LOGIN);
  ASSERT_NE(g.m_pSocket, nullptr);
  for (int i = 0; i < 4 && g.m_pSocket != nullptr; ++i) g.ProcessFrame(kFrame);
  EXPECT_EQ(g.m_pSocket, nullptr);
  EXPECT_TRUE(server.PeerClosed(20.0));
  EXPECT_EQ(g.GetState(), F_RECONNECT1);
  EXPECT_EQ(g.m_GUI_Mgr.MsgBoxInfo().m_nType, 31);
  EXPECT_EQ(g.m_GUI_Mgr.MsgBoxInfo().m_strText, L"和服务器的连接断开，是否尝试重新连接？");
  EXPECT_TRUE(Has(LogLines(), "the connection was held open on the login scene: closed"));
  g.OnReconnectAnswer(0);
  ASSERT_TRUE(Frames([&] { return g.GetState() == F_LOGIN; }));
  EXPECT_EQ(g.m_pSocket, nullptr);
}

}  // namespace

// The program against the scripted server: the demo login goes on into the world, the server
// sends the hero's data ahead of the entry's switch, switches the map to the same instance and
// then to instance 2, and the client is in the world again there with the role's hero, its
// worn weapon and its bag potions, shows the actors sent after the switch, takes its picture
// and ends.
TEST(VLClientWorldProgram, AfterASwitchToAnotherInstanceTheClientIsInTheWorldAgain) {
  tzt::GameServer server;
  tzt::InstallDemoAccount(
      server, nullptr,
      [](tzt::GameServer& s, uint32_t role) {
        tzt::SendMapSwitches(s, role);
        s.Send(tzt::GameServer::IncomingNPC(900001, 200001, 103.0f, 100.0f));
        s.Send(tzt::GameServer::IncomingPlayer(900002, 100002, u"路人", 98.0f, 100.0f));
      },
      [](tzt::GameServer& s, uint32_t) { tzt::SendHeroState(s); });
  ASSERT_TRUE(server.Start());
  const vlt::fs::path folder = vlt::MakeClientFolder("world_switch");
  vlt::WriteText(folder / "sl.dat", tzt::DemoServerList(server.Port()));
  // The software GL driver keeps a buffer of the actors' drawing past the end of the process
  // now and then (its own allocations, none of the client's); a leak checker (sanitizer
  // builds) is told so.
  const vlt::fs::path suppressions = folder / "lsan.supp";
  vlt::WriteText(suppressions, "leak:swrast_dri.so\n");
  const char* lsan = std::getenv("LSAN_OPTIONS");
  const std::string oldLsan = lsan != nullptr ? lsan : "";
  setenv("LSAN_OPTIONS", ((oldLsan.empty() ? "" : oldLsan + ":") + "suppressions=" + suppressions.string()).c_str(), 1);
  // This test runs in a process of its own.
  setenv("VL_DEMO_ACCOUNT", "demo", 1);
  setenv("VL_DEMO_PASSWORD", "demo-password", 1);
  setenv("VL_DEMO_WORLD", "1", 1);
  vlt::Client client(folder, {"-s"});
  unsetenv("VL_DEMO_ACCOUNT");
  unsetenv("VL_DEMO_PASSWORD");
  unsetenv("VL_DEMO_WORLD");
  if (oldLsan.empty()) unsetenv("LSAN_OPTIONS");
  else setenv("LSAN_OPTIONS", oldLsan.c_str(), 1);
  ASSERT_TRUE(client.m_Started);
  ASSERT_TRUE(client.WaitFor("demo: done\n", 120.0)) << client.Err();
  EXPECT_EQ(client.Wait(20.0), 0) << client.Err();
  const std::string err = client.Err();
  const size_t first = err.find("demo: in the world: map 1 instance 1\n");
  const size_t second = err.find("demo: in the world: map 1 instance 2\n");
  ASSERT_NE(first, std::string::npos) << err;
  ASSERT_NE(second, std::string::npos) << err;
  EXPECT_LT(first, second);
  // Each entry has the whole in-game chain from its scripts.
  EXPECT_NE(err.find("demo: in-game dialogs: 163 (layers 18 131 14)\n", first), std::string::npos) << err;
  // Between the two: the queued load (state 7) and the world again (state 6).
  const size_t loading = err.find("state 7\n", first);
  ASSERT_NE(loading, std::string::npos) << err;
  EXPECT_LT(loading, second);
  EXPECT_NE(err.find("state 6\n", loading), std::string::npos) << err;
  // The demo account's first role (1001) is the hero, wearing the weapon in slot 11 and
  // carrying the potions in bag slots 0 and 1.
  EXPECT_NE(err.find("demo: actors in view: 1 NPCs, 1 players, the hero 1001 (worn 11:501001; bag 0:301001 1:301001)",
                     second),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("图片保存成功"), std::string::npos) << err;
}

// What a role's feature states hold: a few entries in the hero-held states and in the
// states of the role that the game object holds beside the hero.
namespace {
void FillRoleStates(CVLMClient_Global& g) {
  CVLMClient_Hero& hero = *g.m_pHero;
  hero.m_Friend.m_mapFriends[5];
  hero.m_Friend.m_listNotices.push_back(L"notice");
  hero.m_Friend.m_strSearchedName = L"someone";
  hero.m_Chat.m_mapHistory[1].push_back(L"<char>line</char>");
  hero.m_RMB2YXB.m_listGifts.emplace_back();
  hero.m_RMB2YXB.m_dwGiftTargetID = 9;
  hero.m_RookieJoin.m_vecRooms.emplace_back();
  g.m_HeroCopyInfo.m_mapRecords[56].dwCounter[0] = 3;
  g.m_HeroCopyInfo.m_mapLinkAreas[8].dwInstanceID = 2;
  g.m_HeroCopyInfo.m_dwLastNoticeID = 40;
  g.m_Challenge.m_dwRank = 3;
}
// Whether every one of those entries is there (true) or every one is gone (false); a mix
// fails the test.
bool RoleStatesFilled(CVLMClient_Global& g) {
  const CVLMClient_Hero& hero = *g.m_pHero;
  const std::vector<bool> held = {
      hero.m_Friend.m_mapFriends.count(5) != 0,
      !hero.m_Friend.m_listNotices.empty(),
      !hero.m_Friend.m_strSearchedName.empty(),
      hero.m_Chat.HistorySize(1) != 0,
      !hero.m_RMB2YXB.m_listGifts.empty(),
      hero.m_RMB2YXB.m_dwGiftTargetID != 0,
      !hero.m_RookieJoin.m_vecRooms.empty(),
      g.m_HeroCopyInfo.HasActivity(56),
      !g.m_HeroCopyInfo.m_mapLinkAreas.empty(),
      g.m_HeroCopyInfo.m_dwLastNoticeID != 0,
      g.m_Challenge.m_dwRank != 0,
  };
  const size_t n = static_cast<size_t>(std::count(held.begin(), held.end(), true));
  EXPECT_TRUE(n == 0 || n == held.size()) << ::testing::PrintToString(held);
  return n == held.size();
}
}  // namespace

// A map switch (another instance, then the same one) keeps every feature state of the role;
// leaving the world and entering with another role starts every one of them empty.
TEST_F(WorldEntry, ARoleChangeEmptiesTheFeatureStatesAndAMapSwitchKeepsThem) {
  StartOffline();
  FillRoleStates(g);
  ASSERT_TRUE(RoleStatesFilled(g));
  CVLMClient_Hero* hero = g.m_pHero;
  Dispatch(GameServer::SwitchMap(hero->m_dwTypeID, hero->m_dwID, 1, 2, 40.0f, 45.0f, 12));
  ASSERT_EQ(g.GetState(), F_WAITMAPLOADING);
  g.ProcessFrame(0.01);
  ASSERT_EQ(g.GetState(), F_GAME);
  ASSERT_EQ(g.m_pHero, hero);
  EXPECT_TRUE(RoleStatesFilled(g));
  Dispatch(GameServer::SwitchMap(hero->m_dwTypeID, hero->m_dwID, 2, 2, 50.0f, 55.0f, 13));
  EXPECT_TRUE(RoleStatesFilled(g));
  // Another role: back on the role screen, then into the world again.
  ToRoleScreen();
  Dispatch(GameServer::SwitchMap(101001, 78, 1, 3, 25.0f, 35.0f, 6));
  g.ProcessFrame(0.01);
  ASSERT_EQ(g.GetState(), F_GAME);
  MakeHero(78);
  EXPECT_FALSE(RoleStatesFilled(g));
}

// The loading screen's own steps: the first second, the wait for the map's scene objects
// (the challenge scene's map in the challenge), the fade of cover and tip together, the frame
// that crosses the second drawing nothing; the tip drawn from the loading tips and placed for
// a new screen size only.
TEST_F(WorldEntry, TheLoadingScreenWaitsForTheMapThenFadesInOneSecond) {
  StartOffline();
  CVLMClient_GUI_LoadingMap& screen = Loading();
  auto* tip = dynamic_cast<CRXGUI_Cooking*>(screen.Query(0));
  ASSERT_NE(tip, nullptr);
  CRXGraphics_SpriteMgr& sprites = CRXGraphics_SpriteMgr::getSingleton();
  // The cover's sprites this frame (queued by the screen alone).
  auto drawn = [&](double dt) {
    sprites.m_Sprites.Clear();
    screen.Draw(dt, 0, nullptr);
    const bool any = sprites.m_Sprites.Size() != 0;
    sprites.m_Sprites.Clear();
    return any;
  };
  // Both maps report loaded while they hold no terrain pieces (the real ones are kept aside).
  std::vector<CRXGraphics_Mesh::CSub*> subs, subs2;
  subs.swap(g.m_Map.m_vecTerrainSubs);
  subs2.swap(g.m_Map2.m_vecTerrainSubs);
  screen.Start();
  EXPECT_EQ(screen.m_nLoadState, CVLMClient_GUI_LoadingMap::S_LOADING);
  EXPECT_EQ(screen.m_bShow, 1);
  EXPECT_GT(tip->GetXMLHeight(), 0u);  // one of the tips 3701-3735, all of them written
  // The first second passes into the shown state; Finish before it skips that state.
  EXPECT_TRUE(drawn(0.6));
  EXPECT_TRUE(drawn(0.6));
  EXPECT_EQ(screen.m_nLoadState, CVLMClient_GUI_LoadingMap::S_SHOWN);
  screen.Start();
  EXPECT_TRUE(drawn(0.5));
  screen.Finish();
  EXPECT_EQ(screen.m_nLoadState, CVLMClient_GUI_LoadingMap::S_CLOSING);
  // A map still loading keeps the cover opaque with the timer standing.
  g.m_bRecvEnable = 0;
  CRXGraphics_Material* material = g.m_Map.m_pTerrainMaterial;
  g.m_Map.m_vecTerrainSubs.push_back(nullptr);
  g.m_Map.m_pTerrainMaterial = nullptr;
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(drawn(0.6));
  EXPECT_EQ(screen.m_dTimer, 0.0);
  // In the challenge the challenge scene's map decides: that one is loaded.
  const int state = g.GetState();
  g.CVLMClient_Core_Global::SetState(F_CHALLENGE);
  EXPECT_TRUE(drawn(0.0625));
  EXPECT_DOUBLE_EQ(screen.m_dTimer, 0.0625);
  g.CVLMClient_Core_Global::SetState(state);
  EXPECT_TRUE(drawn(0.0625));
  EXPECT_DOUBLE_EQ(screen.m_dTimer, 0.0625);
  g.m_Map.m_vecTerrainSubs.pop_back();
  g.m_Map.m_pTerrainMaterial = material;
  // Start while closing goes back to the first second with the timer kept.
  screen.Start();
  EXPECT_EQ(screen.m_nLoadState, CVLMClient_GUI_LoadingMap::S_LOADING);
  EXPECT_DOUBLE_EQ(screen.m_dTimer, 0.0625);
  screen.Finish();
  // Loaded: the alpha falls with the timer; the frame past the second hides the screen. A
  // long frame (the one after a blocking load) counts a tenth of a second at most.
  EXPECT_TRUE(drawn(2.0));
  EXPECT_DOUBLE_EQ(screen.m_dTimer, 0.1);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(drawn(0.0625));
  EXPECT_DOUBLE_EQ(screen.m_dTimer, 0.225);
  EXPECT_EQ(CVLMClient_GUI_LoadingMap::FadeAlpha(screen.m_dTimer), 197);
  screen.m_dTimer = 0.0;
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(drawn(0.0625));
  EXPECT_EQ(g.m_bRecvEnable, 0);
  EXPECT_TRUE(drawn(0.0625));  // exactly one second: not past it
  EXPECT_FALSE(drawn(0.01));
  EXPECT_EQ(screen.m_nLoadState, CVLMClient_GUI_LoadingMap::S_IDLE);
  EXPECT_EQ(screen.m_bShow, 0);
  EXPECT_EQ(g.m_bRecvEnable, 1);
  // A map that never reports loaded lifts the cover after the time-out, and says so.
  screen.Start();
  screen.Finish();
  g.m_bRecvEnable = 0;
  g.m_Map.m_vecTerrainSubs.push_back(nullptr);
  g.m_Map.m_pTerrainMaterial = nullptr;
  for (int i = 0; i < 30; ++i) drawn(1.0);
  EXPECT_EQ(screen.m_dTimer, 0.0);
  for (int i = 0; i < 20 && screen.m_nLoadState != CVLMClient_GUI_LoadingMap::S_IDLE; ++i) drawn(1.0);
  g.m_Map.m_vecTerrainSubs.pop_back();
  g.m_Map.m_pTerrainMaterial = material;
  EXPECT_EQ(screen.m_nLoadState, CVLMClient_GUI_LoadingMap::S_IDLE);
  EXPECT_EQ(g.m_bRecvEnable, 1);
  EXPECT_TRUE(Has(LogLines(), "地图加载超时，关闭切屏图片！"));
  subs.swap(g.m_Map.m_vecTerrainSubs);
  subs2.swap(g.m_Map2.m_vecTerrainSubs);
  // Resizing: the same size leaves the tip; another puts it 80 pixels above the new bottom.
  tip->SetPos(5, 7);
  screen.SetSize(800, 600, 800, 600);
  EXPECT_EQ(tip->m_nX, 5);
  EXPECT_EQ(tip->m_nY, 7);
  screen.SetSize(800, 600, 1024, 768);
  EXPECT_EQ(tip->m_nX, 0);
  EXPECT_EQ(tip->m_nY, 768 - static_cast<int>(tip->GetXMLHeight()) - 80);
}
