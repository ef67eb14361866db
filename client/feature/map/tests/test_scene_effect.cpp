// The scene-effect window: the screen effects by kind, the failed-quest button (a notice
// per failure, the last removal hides it; only quest tips of kind 5), the walking indicator
// shown again without restarting, the entry banner's delay (never before 2 s nor before the
// map has loaded), the head anchor's height, the click on the failed-quest button.
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_Image.h"
#include "TableGen_Base.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_CopyTip.h"
#include "VLMClient_GUI_SceneEffect.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Map.h"
#include "VLMCommon_Table_MapMgr.h"

using namespace actor_player_test;

namespace {

typedef CVLMClient_GUI_SceneEffect SCENE;

bool g_bSceneMapLoaded = false;
bool SceneMapLoaded() { return g_bSceneMapLoaded; }

class SceneEffectTest : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    Write("TipQuest.txt", 4, {{L"7", L"5", L"失败", L"0"}, {L"8", L"2", L"别的", L"0"}});
    g_Global.m_TipQuestMgr.Quit();
    ASSERT_TRUE(g_Global.m_TipQuestMgr.Init());
    Write("CopyTip.txt", 4, {{L"100", L"1", L"任务失败", L"说明"}});
    g_Global.m_TableCopyTipMgr.Quit();
    ASSERT_TRUE(g_Global.m_TableCopyTipMgr.Init());
    m_Wnd.Create(nullptr, 4300, 0);
    for (WORD id : {0, 1, 2}) {
      CRXGUI_Image* anchor = CRXGUI_Image::NewImage();
      anchor->Create(nullptr, 1, 1, id, 0);
      m_Wnd.Push(id, anchor);
    }
    CRXGUI_Button* button = CRXGUI_Button::NewButton();
    button->Create(nullptr, SCENE::C_FAILED, 0);
    button->Show(0);
    m_Wnd.Push(SCENE::C_FAILED, button);
    m_pOldCopyTip = g_Global.m_GUI_Mgr.m_Chain.m_pCopyTip;
    g_Global.m_GUI_Mgr.m_Chain.m_pCopyTip = &m_CopyTip;
    m_pOldLoaded = SCENE::ms_pfnMapLoaded;
    SCENE::ms_pfnMapLoaded = SceneMapLoaded;
  }
  void TearDown() override {
    SCENE::ms_pfnMapLoaded = m_pOldLoaded;
    g_Global.m_GUI_Mgr.m_Chain.m_pCopyTip = m_pOldCopyTip;
    g_Global.m_TipQuestMgr.Quit();
    g_Global.m_TableCopyTipMgr.Quit();
    PlayerTest::TearDown();
  }
  int ButtonShown() { return m_Wnd.Query(SCENE::C_FAILED)->m_bShow; }

  SCENE m_Wnd;
  CVLMClient_GUI_CopyTip m_CopyTip;
  CVLMClient_GUI_CopyTip* m_pOldCopyTip = nullptr;
  bool (*m_pOldLoaded)() = nullptr;
};

}  // namespace

TEST(SceneEffectKinds, ScreenEffectsOfKinds8To10Only) {
  struct Case {
    int kind, effect;
  } cases[] = {{7, 0}, {8, 210}, {9, 211}, {10, 212}, {11, 0}, {0, 0}, {-1, 0}};
  for (const Case& c : cases) EXPECT_EQ(SCENE::ScreenEffectOf(c.kind), c.effect) << c.kind;
}

// Two failures of one quest need two removals; another quest's removal and a tip of another
// kind change nothing; a click shows the quest tip only while a failure is listed.
TEST_F(SceneEffectTest, FailedQuestButtonCountsEveryNotice) {
  m_Wnd.OnCommand(MAKEWPARAM(4300, SCENE::C_FAILED), static_cast<long>(MAKELPARAM(0, 1101)));
  EXPECT_EQ(m_CopyTip.m_dwTipID, 0u);
  m_Wnd.AddFailedQuest(8);  // kind 2
  m_Wnd.AddFailedQuest(99);  // no row
  EXPECT_TRUE(m_Wnd.m_vecFailedQuests.empty());
  EXPECT_EQ(ButtonShown(), 0);
  m_Wnd.AddFailedQuest(7);
  m_Wnd.AddFailedQuest(7);
  EXPECT_EQ(m_Wnd.m_vecFailedQuests.size(), 2u);
  EXPECT_EQ(ButtonShown(), 1);
  m_Wnd.OnCommand(MAKEWPARAM(4300, SCENE::C_FAILED), static_cast<long>(MAKELPARAM(0, 1101)));
  EXPECT_EQ(m_CopyTip.m_dwTipID, 100u);
  m_Wnd.RemoveFailedQuest(8);
  m_Wnd.RemoveFailedQuest(7);
  EXPECT_EQ(ButtonShown(), 1);
  m_Wnd.RemoveFailedQuest(7);
  EXPECT_EQ(ButtonShown(), 0);
  EXPECT_TRUE(m_Wnd.m_vecFailedQuests.empty());
  EXPECT_EQ(m_Wnd.m_FailedEffect.m_bPlaying, 0);
}

// The indicators follow their flags; the walking one is started once, its animation runs on.
TEST_F(SceneEffectTest, WalkIndicatorShowsAgainWithoutRestarting) {
  m_Wnd.StartWalkEffect();
  EXPECT_EQ(m_Wnd.m_bWalk, 1u);
  EXPECT_TRUE(m_Wnd.m_bWalkStarted);
  m_Wnd.m_WalkEffect.m_dTime = 3.0;
  m_Wnd.StopWalkEffect();
  EXPECT_EQ(m_Wnd.m_bWalk, 0u);
  m_Wnd.StartWalkEffect();
  EXPECT_EQ(m_Wnd.m_bWalk, 1u);
  EXPECT_DOUBLE_EQ(m_Wnd.m_WalkEffect.m_dTime, 3.0);
  m_Wnd.StartCollectEffect();
  EXPECT_EQ(m_Wnd.m_bCollect, 1u);
  m_Wnd.StopCollectEffect();
  EXPECT_EQ(m_Wnd.m_bCollect, 0u);
  EXPECT_EQ(m_Wnd.m_CollectEffect.m_bPlaying, 0);
  // The head anchor: 20 pixels and the name board above the projected head.
  m_Wnd.m_nY = 10;
  EXPECT_EQ(m_Wnd.HeadY(300, 30), 240);
  EXPECT_EQ(m_Wnd.HeadY(300, 0), 270);
}

// The entry delay grows until the map has loaded and 2 s have passed; then the banner is
// drawn and the delay stands; a new entry starts it again. The effect is the map row's
// (column 25): a map without one, or without a row, starts nothing and keeps the delay.
TEST_F(SceneEffectTest, EntryBannerWaitsForTheMapAndTwoSeconds) {
  std::vector<std::wstring> banner = tzt::MapRow(1), plain = tzt::MapRow(7), other = tzt::MapRow(8);
  banner[24] = L"5";
  plain[24] = L"0";
  other[24] = L"4";
  ASSERT_TRUE(tzt::WriteTable("table/common/map.txt", tzt::MapTable({banner, plain, other})));
  CVLMCommon::m_TableMapMgr.Quit();
  ASSERT_TRUE(CVLMCommon::m_TableMapMgr.Init());
  ASSERT_NE(CVLMCommon::m_TableMapMgr.Query(1), nullptr);
  tzt::TableText effects = tzt::TableText::WithColumns(9);
  effects.Row({L"4", L"model/none", L"1", L"0", L"30", L"0", L"0"});
  effects.Row({L"5", L"model/none", L"1", L"0", L"30", L"0", L"0"});
  ASSERT_TRUE(tzt::WriteTable("table/client/GUIEffectRes.txt", effects));
  g_Global.m_TableGUIEffectRes.Quit();
  ASSERT_TRUE(g_Global.m_TableGUIEffectRes.Init());
  EXPECT_EQ(CVLMCommon::m_TableMapMgr.Query(1)->m_dwEntryEffect, 5u);
  for (DWORD map : {7u, 99u}) {
    m_Wnd.OnEnterMap(map);
    EXPECT_DOUBLE_EQ(m_Wnd.m_dEntryDelay, 0.0) << map;
    EXPECT_EQ(m_Wnd.m_MapEffect.m_nID, 0) << map;
  }
  m_Wnd.m_dEntryDelay = 9.0;
  m_Wnd.OnEnterMap(1);
  EXPECT_DOUBLE_EQ(m_Wnd.m_dEntryDelay, 0.0);
  EXPECT_EQ(m_Wnd.m_MapEffect.m_nID, 5);
  EXPECT_EQ(m_Wnd.m_MapEffect.m_pControl, m_Wnd.Query(SCENE::C_SCREEN));
  EXPECT_EQ(m_Wnd.m_MapEffect.m_nLoops, 1);
  g_bSceneMapLoaded = false;
  m_Wnd.Draw(1.5, 0, nullptr);
  m_Wnd.Draw(1.5, 0, nullptr);
  EXPECT_DOUBLE_EQ(m_Wnd.m_dEntryDelay, 3.0);  // not loaded: still waiting
  m_Wnd.OnEnterMap(7);  // no banner: the running one is kept
  EXPECT_DOUBLE_EQ(m_Wnd.m_dEntryDelay, 3.0);
  m_Wnd.OnEnterMap(8);
  EXPECT_EQ(m_Wnd.m_MapEffect.m_nID, 4);
  g_bSceneMapLoaded = true;
  m_Wnd.Draw(1.5, 0, nullptr);
  EXPECT_DOUBLE_EQ(m_Wnd.m_dEntryDelay, 1.5);
  m_Wnd.Draw(1.0, 0, nullptr);
  EXPECT_DOUBLE_EQ(m_Wnd.m_dEntryDelay, 2.5);
  m_Wnd.Draw(1.0, 0, nullptr);  // drawn now
  EXPECT_DOUBLE_EQ(m_Wnd.m_dEntryDelay, 2.5);
  g_bSceneMapLoaded = false;
  m_Wnd.m_MapEffect.Release();
  g_Global.m_TableGUIEffectRes.Quit();
  CVLMCommon::m_TableMapMgr.Quit();
}
