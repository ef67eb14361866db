// The game object's start-up and shutdown in this process, on the recording back end.
#include <algorithm>

#include "RXGraphics.h"
#include "RXGraphics_FontMgr.h"
#include "RXGraphics_Mgr.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXKernel_AsynFileMgr.h"
#include "RXKernel_FileMgr.h"
#include "VLClient_Engine.h"
#include "RXKernel_Memory.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Plugs.h"
#include "VLMClient_Skill_Play.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_MapMgr.h"

namespace {

std::wstring WindowText(HWND hWnd) {
  wchar_t text[256] = {0};
  GetWindowTextW(hWnd, text, 256);
  return text;
}

}  // namespace

TEST(VLClientStartUp, NetworkedStartQueuesTheLoginSceneAndShowsTheWindow) {
  vlt::Engine engine("startup_net");
  ASSERT_TRUE(engine.Start());
  CVLMClient_Global& g = g_Global;
  EXPECT_TRUE(engine.Boxes().empty()) << (engine.Boxes().empty() ? std::string() : tzp::WideToUtf8(engine.Boxes()[0]));
  EXPECT_EQ(g.m_nVersion, 1);
  EXPECT_EQ(WindowText(g.m_hWnd), L"《Vellmar》 版本号：1");
  // The login scene waits for the first frame.
  EXPECT_EQ(g.GetState(), F_WAITMAPLOADING);
  EXPECT_EQ(g.m_dwPendingMapID, 6666u);
  EXPECT_EQ(g.m_dwPendingInstanceID, 0u);
  EXPECT_EQ(g.m_bFrontEndScene, 1);
  EXPECT_EQ(g.m_nFrontPhase, 1);
  EXPECT_EQ(g.m_pHero, nullptr);
  EXPECT_EQ(g.m_nGMLevel, 0);
  // The engine's singletons and the loader thread.
  EXPECT_NE(CRXKernel_FileMgr::getSingletonPtr(), nullptr);
  EXPECT_NE(CRXKernel_AsynFileMgr::getSingletonPtr(), nullptr);
  EXPECT_NE(CRXGraphics_Mgr::getSingletonPtr(), nullptr);
  EXPECT_NE(CRXGraphics_FontMgr::getSingletonPtr(), nullptr);
  EXPECT_NE(CRXGraphics_SpriteMgr::getSingletonPtr(), nullptr);
  ASSERT_NE(engine.Device(), nullptr);
  // Fifty plugs in their order, the login plug first.
  EXPECT_EQ(g.m_PlugMgr.m_Plugs.Count(), 50u);
  EXPECT_EQ(g.m_PlugMgr.m_Plugs.Head(), &g.m_PlugLogin);
  EXPECT_EQ(g.m_PlugMgr.m_Plugs.Next(g.m_PlugMgr.m_Plugs.Head()), &g.m_PlugChat);
  EXPECT_EQ(g.m_PlugMgr.m_Plugs.Tail(), &g.m_PlugRookieAward);
  // Each type is offered to the one plug that takes it (a core type to none).
  typedef std::vector<CVLMCommon_Plug*> Plugs;
  EXPECT_EQ(g.m_PlugRoutes.PlugsOf(693), Plugs{});
  EXPECT_EQ(g.m_PlugRoutes.PlugsOf(453), (Plugs{&g.m_PlugBuffer}));
  EXPECT_EQ(g.m_PlugRoutes.PlugsOf(38), (Plugs{&g.m_PlugLogin}));
  EXPECT_EQ(g.m_PlugRoutes.PlugsOf(8), (Plugs{&g.m_PlugTeam}));
  // The client tables loaded.
  EXPECT_GT(g.m_TableShowInfoMgr.Size(), 0u);
  // The download thread runs; the folders exist.
  EXPECT_NE(g.m_hDownloadThread, nullptr);
  for (const char* folder : {"avatar", "billboard", "mail", "weibo", "screenshot"}) {
    EXPECT_TRUE(vlt::fs::is_directory(engine.m_Folder / folder)) << folder;
  }
  // The window is sized and shown at the end: the smallest allowed mode, framed.
  RECT client{0, 0, 0, 0};
  GetClientRect(g.m_hWnd, &client);
  EXPECT_EQ(client.right - client.left, g.m_nClientSize[0]);
  EXPECT_EQ(client.bottom - client.top, g.m_nClientSize[1]);
  EXPECT_NE(GetWindowLongW(g.m_hWnd, GWL_STYLE) & WS_VISIBLE, 0);
  EXPECT_EQ(CRXGraphics::getSingleton().m_Present.BackBufferWidth, static_cast<UINT>(g.m_nClientSize[0]));

  // The first frame enters the login scene, whose map row and files the folder holds.
  g.Process();
  EXPECT_EQ(g.GetState(), F_LOGIN);
  EXPECT_EQ(g.m_Map.m_dwMapTypeID, 6666u);
  ASSERT_NE(g.m_Map.m_pTableMap, nullptr);
  EXPECT_EQ(g.m_Map.m_vecHeightMap.size(), 225u * 225u);  // 7 x 7 blocks of 32 cells
  // The role screen keeps the login scene loaded, and so does the way back.
  ASSERT_NE(CVLMCommon::m_TableMapMgr.Query(6667), nullptr);
  EXPECT_EQ(g.m_Map.LoadScene(6667, 3), 1);
  EXPECT_EQ(g.m_Map.m_dwMapTypeID, 6666u);
  EXPECT_EQ(g.m_Map.m_dwValue, 3u);
  EXPECT_EQ(g.m_Map.LoadScene(6666, 0), 1);
  EXPECT_EQ(g.m_Map.m_dwMapTypeID, 6666u);
  EXPECT_EQ(g.m_Map.m_dwValue, 0u);
  EXPECT_EQ(vlt::ReadText(engine.m_Folder / "client.log"), " F_WAITMAPLOADING!\n 声音打开了！\n SwichMap OVER!\n");
  g.Process();
  EXPECT_EQ(WindowText(g.m_hWnd), L"《Vellmar》 版本号：1");

  // Shutdown twice: the second releases nothing twice.
  g.Quit();
  EXPECT_EQ(g.GetState(), F_QUIT);
  EXPECT_EQ(CRXGraphics::getSingletonPtr(), nullptr);
  EXPECT_EQ(CRXKernel_FileMgr::getSingletonPtr(), nullptr);
  EXPECT_EQ(g.m_hDownloadThread, nullptr);
  g.Quit();
  EXPECT_EQ(g.GetState(), F_QUIT);
  EXPECT_TRUE(engine.Boxes().empty());
}

TEST(VLClientStartUp, OfflineStartMakesTheHeroAndQueuesMapOne) {
  vlt::Engine engine("startup_offline", true);
  ASSERT_TRUE(engine.Start());
  CVLMClient_Global& g = g_Global;
  ASSERT_NE(g.m_pHero, nullptr);
  EXPECT_EQ(g.m_pHero->m_dwTypeID, 101001u);
  EXPECT_EQ(g.m_pHero->m_dwID, 1u);
  EXPECT_EQ(g.m_pHero->m_eState, CVLMCommon_Animal::STATE_STAND);
  EXPECT_FLOAT_EQ(g.m_pHero->m_fMoveSpeed, 5.0f);
  EXPECT_EQ(g.m_nGMLevel, 1);
  EXPECT_EQ(g.GetState(), F_WAITMAPLOADING);
  EXPECT_EQ(g.m_dwPendingMapID, 1u);
  EXPECT_EQ(g.m_dwPendingInstanceID, 1u);
  EXPECT_FLOAT_EQ(g.m_fPendingX, 40.0f);
  EXPECT_FLOAT_EQ(g.m_fPendingZ, 40.0f);
  // Offline: no catalogue, no network, and Connect and Send do nothing.
  EXPECT_EQ(g.Connect("127.0.0.1", 1), 0);
  EXPECT_EQ(g.m_pSocket, nullptr);
  g.Process();
  EXPECT_EQ(g.GetState(), F_GAME);
  EXPECT_FLOAT_EQ(g.m_pHero->GetPos().x, 40.0f);
  EXPECT_FLOAT_EQ(g.m_pHero->GetPos().z, 40.0f);
  g.Quit();
  EXPECT_EQ(g.m_pHero, nullptr);
}

// A configured size that is not an allowed display mode falls back to the smallest allowed
// one; a size of the whole screen clears the full-window mode.
TEST(VLClientStartUp, ClientSizeIsChosenAmongTheDisplayModes) {
  vlt::Engine engine("startup_size");
  g_Global.m_Config.Client_W = 800;
  g_Global.m_Config.Client_H = 600;
  g_Global.m_Config.SetFlag(3, 1);
  ASSERT_TRUE(engine.Start());
  const CVLMClient_Global& g = g_Global;
  ASSERT_FALSE(g.m_DisplayModes.empty());
  EXPECT_TRUE(std::is_sorted(g.m_DisplayModes.begin(), g.m_DisplayModes.end()));
  for (const auto& mode : g.m_DisplayModes) {
    EXPECT_GE(mode.first, 1024);
    EXPECT_GE(mode.second, 768);
    EXPECT_LE(mode.first, g.m_nScreenSize[0]);
    EXPECT_LE(mode.second, g.m_nScreenSize[1]);
  }
  const std::pair<int, int> smallest = g.m_DisplayModes.front();
  if (smallest.first >= g.m_nScreenSize[0] && smallest.second >= g.m_nScreenSize[1]) {
    EXPECT_EQ(g.m_Config.Client_W, g.m_nScreenSize[0]);
    EXPECT_EQ(g.m_Config.Client_H, g.m_nScreenSize[1]);
    EXPECT_EQ(g.m_Config.GetFlag(3), 0);
    EXPECT_EQ(g.m_bFullWindow, 0);
  } else {
    EXPECT_EQ(g.m_Config.Client_W, smallest.first);
    EXPECT_EQ(g.m_Config.Client_H, smallest.second);
  }
  EXPECT_EQ(g.m_nRestoreSize[0], g.m_Config.Client_W);
  EXPECT_EQ(g.m_nRestoreSize[1], g.m_Config.Client_H);
}

// A client table that fails to load is reported in the kernel box and the start-up goes
// on.
TEST(VLClientStartUp, AMissingClientTableIsReportedAndStartUpGoesOn) {
  vlt::Engine engine("startup_table");
  vlt::fs::remove(engine.m_Folder / "table" / "client" / "radar.txt");
  ASSERT_TRUE(engine.Start());
  const std::vector<std::wstring> boxes = engine.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], L"CRXKernel::MessageBox|m_TableRadarMgr Failture");
  EXPECT_EQ(g_Global.GetState(), F_WAITMAPLOADING);
}

// The world reset before a map change: outside the world the map NPC lists go; the black
// and white effect, the point skill, a skill cursor, the target, the pick list and the
// download results go in every state; a reset with an instance id keeps the plays that
// survive a map change.
TEST(VLClientStartUp, ResetWorldClearsTheClientSide) {
  vlt::Engine engine("startup_reset");
  ASSERT_TRUE(engine.Start());
  CVLMClient_Global& g = g_Global;
  g.Process();
  ASSERT_EQ(g.GetState(), F_LOGIN);
  g.m_MapNPCInfos[1].push_back(CVLMClient_NPC::CMapNPCInfo());
  g.m_MapNPCInfo.Append();
  g.m_dwPendingPointSkill = 9;
  g.m_bMarkerAtHero = 1;
  g.m_GUI_Mgr.m_Cursor.SetMode(101, 1);
  g.m_dwSelectType = 2;
  g.m_dwSelectID = 3;
  g.m_PickList.insert({1.0f, {2, 3}});
  g.m_DownloadResults["http://127.0.0.1/a"] = 1;
  // A play holding a track of the hero survives; one without does not.
  struct HeroTrack : CVLMClient_Skill_BaseTrack {
    HeroTrack() : CVLMClient_Skill_BaseTrack(1) {}
    int Process(double) override { return 0; }
    int IsHeroOwner() override { return 1; }
  };
  CVLMClient_Skill_Play* keep = RX_NEW(CVLMClient_Skill_Play, 1);
  keep->m_Nodes.push_back(RX_NEW(CVLMClient_Skill_PlayNode, 1));
  keep->m_States.push_back(0);
  keep->m_Nodes[0]->m_Tracks.push_back(RX_NEW(HeroTrack, 1));
  CVLMClient_Skill_Play* drop = RX_NEW(CVLMClient_Skill_Play, 1);
  g.m_SkillPlays.insert(keep);
  g.m_SkillPlays.insert(drop);
  g.m_SpecialTask.StartStage(30);
  g.ResetWorld(5);
  EXPECT_TRUE(g.m_MapNPCInfos.empty());
  EXPECT_EQ(g.m_MapNPCInfo.Size(), 0u);
  EXPECT_EQ(g.m_SpecialTask.m_dwStage, 0u);  // event 0 ended the guide's stage
  EXPECT_EQ(g.m_dwPendingPointSkill, 0u);
  EXPECT_EQ(g.m_bMarkerAtHero, 0);
  EXPECT_EQ(g.m_GUI_Mgr.m_Cursor.GetMode(), 0);
  EXPECT_EQ(g.m_dwSelectType, 0u);
  EXPECT_EQ(g.m_dwSelectID, 0u);
  EXPECT_TRUE(g.m_PickList.empty());
  EXPECT_TRUE(g.m_DownloadResults.empty());
  ASSERT_EQ(g.m_SkillPlays.size(), 1u);
  EXPECT_EQ(*g.m_SkillPlays.begin(), keep);
  g.ResetWorld(0);
  EXPECT_TRUE(g.m_SkillPlays.empty());
}
