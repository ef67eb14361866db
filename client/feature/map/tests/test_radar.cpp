// The radar: zoom steps held to 0.5-1.5, the picture square pushed inside the picture near
// its edges, the map name (peach gardens, unknown maps, the warning colour), the click that
// walks the hero (inside the circle only, never through the NPC search button), the walk
// target counted by x and z, the buttons that open their windows, the resize that keeps the
// circle at the right edge, the quest-mark frames and the map-information texts.
#include <cmath>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "TableGen_All.h"
#include "VLMClient_GUI_AutoFight.h"
#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_GUI_MiniMap.h"
#include "VLMClient_GUI_NpcSearch.h"
#include "VLMClient_GUI_Radar.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Map.h"
#include "VLMCommon_Table_MapMgr.h"

using namespace actor_player_test;

namespace {

typedef CVLMClient_GUI_Radar RADAR;

long RadarAt(int x, int y) { return static_cast<long>(MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y))); }

class RadarTest : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    m_Old = {chain.m_pRadar, chain.m_pMiniMap, chain.m_pAutoFight, chain.m_pNpcSearch};
    m_Radar.Create(nullptr, 1800, 0);
    for (WORD id : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 100}) {
      CRXGUI_Button* button = CRXGUI_Button::NewButton();
      button->Create(nullptr, id, 0);
      RECT cell{0, 0, 20, 20};
      static_cast<CRXGUI_Control*>(button)->SetSub(1, &cell, 1);
      m_Radar.Push(id, button);
    }
    for (WORD id : {0, 9}) {
      CRXGUI_Cooking* text = CRXGUI_Cooking::NewCooking();
      text->Create(id, 0);
      text->SetDefault("arial", 12, 0xffffffff, 200);
      m_Radar.Push(id, text);
    }
    m_Radar.Show(1);
    m_AutoFight.Create(nullptr, 9800, 0);
    m_MiniMap.Create(nullptr, 1900, 0);
    m_NpcSearch.Create(nullptr, 2700, 0);
    chain.m_pRadar = &m_Radar;
    chain.m_pAutoFight = &m_AutoFight;
    chain.m_pMiniMap = &m_MiniMap;
    chain.m_pNpcSearch = &m_NpcSearch;
    m_OldMapID = g_Global.m_Map.m_dwMapID;
    m_OldInfo = g_Global.m_Map.m_MapInfo;
    m_OldFlag = g_Global.m_byRadarFlag;
  }
  void TearDown() override {
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    chain.m_pRadar = m_Old.radar;
    chain.m_pMiniMap = m_Old.miniMap;
    chain.m_pAutoFight = m_Old.autoFight;
    chain.m_pNpcSearch = m_Old.npcSearch;
    g_Global.m_Map.m_dwMapID = m_OldMapID;
    g_Global.m_Map.m_MapInfo = m_OldInfo;
    g_Global.m_byRadarFlag = m_OldFlag;
    CVLMCommon::m_TableMapMgr.Quit();
    PlayerTest::TearDown();
  }
  void Click(WORD id) { m_Radar.OnCommand(MAKEWPARAM(1800, id), static_cast<long>(MAKELPARAM(0, 1101))); }
  // A 256 x 256 picture over a map of 512 x 512 units, the hero at (x, z), the view laid.
  void Picture(CVLMClient_Hero& hero, float x, float z) {
    g_Global.m_Map.m_MapInfo.m_fWidth = 512.0f;
    g_Global.m_Map.m_MapInfo.m_fHeight = 512.0f;
    m_Radar.m_fPictureW = m_Radar.m_fPictureH = 256.0f;
    D3DXVECTOR3 at(x, 0.0f, z);
    hero.Force2Pos(&at);
    const RADAR::CView view = RADAR::ViewOf(x / 2.0f, z / 2.0f, m_Radar.m_fZoom, 256.0f, 256.0f, m_Radar.m_fCentreX,
                                            m_Radar.m_fCentreY);
    m_Radar.m_fHeroX = view.fHeroX;
    m_Radar.m_fHeroY = view.fHeroY;
  }

  struct {
    CVLMClient_GUI_Radar* radar;
    CVLMClient_GUI_MiniMap* miniMap;
    CVLMClient_GUI_AutoFight* autoFight;
    CVLMClient_GUI_NpcSearch* npcSearch;
  } m_Old{};
  RADAR m_Radar;
  CVLMClient_GUI_AutoFight m_AutoFight;
  CVLMClient_GUI_MiniMap m_MiniMap;
  CVLMClient_GUI_NpcSearch m_NpcSearch;
  DWORD m_OldMapID = 0;
  CVLMCommon_MapInfo m_OldInfo;
  BYTE m_OldFlag = 0;
};

}  // namespace

// Each step moves by a tenth; the limits hold however often the button is pressed.
TEST_F(RadarTest, ZoomStepsStopAtTheirLimits) {
  std::vector<float> seen;
  for (int i = 0; i < 7; ++i) {
    Click(RADAR::C_ZOOM_OUT);
    seen.push_back(m_Radar.m_fZoom);
  }
  EXPECT_EQ(seen, (std::vector<float>{0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.5f, 0.5f}));
  for (int i = 0; i < 12; ++i) Click(RADAR::C_ZOOM_IN);
  EXPECT_FLOAT_EQ(m_Radar.m_fZoom, 1.5f);
  EXPECT_FLOAT_EQ(RADAR::Zoomed(1.45f, 1), 1.5f);
  EXPECT_FLOAT_EQ(RADAR::Zoomed(0.55f, -1), 0.5f);
}

// Away from the edges the hero sits at the centre; near an edge the square stays inside the
// picture and the hero point moves by the overshoot times the zoom.
TEST(RadarView, PushedInsideThePicture) {
  struct Case {
    float tx, ty, zoom;
    float left, top, heroX, heroY;
  } cases[] = {
      {128, 128, 1.0f, 62, 62, 693, 80},     // the middle
      {30, 128, 1.0f, 0, 62, 657, 80},       // left edge: 36 short
      {128, 10, 2.0f, 95, 0, 693, 34},       // top edge, zoomed in (r = 33)
      {240, 128, 1.0f, 124, 62, 743, 80},    // right edge: 50 over
      {128, 250, 0.5f, 0, 0, 693, 80},       // zoomed out the square (264) covers the picture
      {250, 250, 1.0f, 124, 124, 753, 140},  // bottom-right corner
  };
  for (const Case& c : cases) {
    const RADAR::CView v = RADAR::ViewOf(c.tx, c.ty, c.zoom, 256.0f, 256.0f, 693.0f, 80.0f);
    SCOPED_TRACE(std::to_string(c.tx) + "," + std::to_string(c.ty) + " zoom " + std::to_string(c.zoom));
    if (c.zoom == 0.5f) {
      // Pushed both ways: the right-edge rule wins and the square starts before 0.
      EXPECT_FLOAT_EQ(v.fLeft, 256.0f - 264.0f);
      continue;
    }
    EXPECT_FLOAT_EQ(v.fLeft, c.left);
    EXPECT_FLOAT_EQ(v.fTop, c.top);
    EXPECT_FLOAT_EQ(v.fHeroX, c.heroX);
    EXPECT_FLOAT_EQ(v.fHeroY, c.heroY);
  }
}

// Peach gardens by number, an unknown map, a map row with and without the map flag.
TEST_F(RadarTest, MapNameAndItsWarning) {
  ASSERT_TRUE(tzt::WriteAllTables("table", tzt::ScaleFor(1)));
  CVLMCommon::m_TableMapMgr.Quit();
  ASSERT_TRUE(CVLMCommon::m_TableMapMgr.Init());
  const CVLMCommon_Table_Map* row = CVLMCommon::m_TableMapMgr.Query(1);
  ASSERT_NE(row, nullptr);
  struct Case {
    DWORD mapID, mapType;
    BYTE flag;
    std::wstring name, colour;
    int warning;
  } cases[] = {
      {9000, 1, 0, L"桃园1", L"ff95cfb0", 0},
      {9099, 1, 0, L"桃园100", L"ff95cfb0", 0},
      {5, 987654, 0, L"未知地图", L"ff95cfb0", 1},  // the warning is left as it was
      {1, 1, 0, row->m_wstrName, L"ffff0000", 1},
      {1, 1, 1, row->m_wstrName, L"ff95cfb0", 0},
      {4000, 1, 0, row->m_wstrName, L"ff95cfb0", 0},
  };
  for (const Case& c : cases) {
    g_Global.m_Map.m_dwMapID = c.mapID;
    g_Global.m_Map.m_dwMapTypeID = c.mapType;
    g_Global.m_byRadarFlag = c.flag;
    m_Radar.SetNameWarning(true);
    const std::wstring text = m_Radar.NameText(12.7f, 300.2f);
    EXPECT_EQ(text, L"<Root><div Algin = Center><char Stroke = ff221f0d Color = " + c.colour + L" >" + c.name +
                        L"【12 300】</char></div></Root>")
        << c.mapID;
    EXPECT_EQ(m_Radar.m_bNameWarning, c.warning) << c.mapID;
  }
  EXPECT_EQ(RADAR::ClockText(7, 5),
            L"<Root><div Algin = Left><char Stroke = ff221f0d Color = ff95cfb0>07:05</char></div></Root>");
}

// A click inside the circle walks the hero to the world point under it; outside the circle
// or on the NPC search button it does not. The walk target then counts by its x and z.
TEST_F(RadarTest, ClickInsideTheCircleWalksThere) {
  CVLMClient_Hero hero;
  hero.Create(kPlayerType, 7001);
  g_Global.m_pHero = &hero;
  Picture(hero, 200.0f, 240.0f);
  // 10 pixels right and 20 down of the hero point: 20 and 40 units at zoom 1.
  m_Radar.OnLButtonDown(0, RadarAt(703, 100));
  EXPECT_FLOAT_EQ(hero.m_vRemembered.x, 220.0f);
  EXPECT_FLOAT_EQ(hero.m_vRemembered.z, 280.0f);
  EXPECT_TRUE(RADAR::HasWalkTarget(hero.m_vRemembered));
  // Outside the circle (66 pixels away) nothing changes.
  hero.m_vRemembered = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  m_Radar.OnLButtonDown(0, RadarAt(693 + 66, 80));
  EXPECT_FALSE(RADAR::HasWalkTarget(hero.m_vRemembered));
  // On the NPC search button inside the circle: no walk either.
  CRXGUI_Control* search = m_Radar.Query(RADAR::C_NPC_SEARCH);
  ASSERT_NE(search, nullptr);
  search->SetPos(680, 70);
  EXPECT_FALSE(m_Radar.HitTest(681, 71));
  m_Radar.OnLButtonDown(0, RadarAt(681, 71));
  EXPECT_FALSE(RADAR::HasWalkTarget(hero.m_vRemembered));
  // Zoomed in to 1.5, 15 pixels are 20 units.
  m_Radar.m_fZoom = 1.5f;
  Picture(hero, 200.0f, 240.0f);
  m_Radar.OnLButtonDown(0, RadarAt(693 - 15, 80));
  EXPECT_FLOAT_EQ(hero.m_vRemembered.x, 180.0f);
  EXPECT_FLOAT_EQ(hero.m_vRemembered.z, 240.0f);
  g_Global.m_pHero = nullptr;
  hero.ReleaseModels();
}

// The walk target counts by x and z, the two its reset zeroes (y alone never counts).
TEST(RadarWalkTarget, CountsByXAndZ) {
  struct Case {
    D3DXVECTOR3 v;
    bool counts;
  } cases[] = {
      {{0, 0, 0}, false}, {{0, 5, 0}, false}, {{3, 0, 0}, true}, {{0, 0, 4}, true}, {{-2, 0, 0}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(RADAR::HasWalkTarget(c.v), c.counts) << c.v.x << "," << c.v.y << "," << c.v.z;
}

// The buttons open and close their windows; 13 is the automatic-fight settings.
TEST_F(RadarTest, ButtonsToggleTheirWindows) {
  struct Case {
    WORD id;
    CRXGUI_Dialog* wnd;
  } cases[] = {{RADAR::C_AUTO_FIGHT, &m_AutoFight}, {RADAR::C_MINIMAP, &m_MiniMap}, {RADAR::C_NPC_SEARCH, &m_NpcSearch}};
  for (const Case& c : cases) {
    c.wnd->Show(0);
    Click(c.id);
    EXPECT_EQ(c.wnd->m_bShow, 1) << c.id;
    Click(c.id);
    EXPECT_EQ(c.wnd->m_bShow, 0) << c.id;
  }
  // The labelled buttons without a window change nothing.
  for (WORD id : {5, 10, 11, 12}) Click(id);
  EXPECT_FLOAT_EQ(m_Radar.m_fZoom, 1.0f);
}

// A wider screen keeps the circle as far from the right edge; its height stays.
TEST_F(RadarTest, ResizeKeepsTheCircleAtTheRightEdge) {
  m_Radar.SetSize(800, 600, 1024, 768);
  EXPECT_FLOAT_EQ(m_Radar.m_fCentreX, 917.0f);
  EXPECT_FLOAT_EQ(m_Radar.m_fHeroX, 917.0f);
  EXPECT_FLOAT_EQ(m_Radar.m_fCentreY, 80.0f);
}

// The quest-mark frames by mark and time; the map-information text by list and flag.
TEST(RadarMarks, QuestFramesAndInfoTexts) {
  struct Case {
    int mark;
    double t;
    int frame;
  } cases[] = {{0, 0.0, -1}, {-3, 0.0, -1}, {1, 0.0, 48},  {3, 0.75, 55}, {4, 0.25, 18}, {6, 0.05, 8},
               {7, 0.85, 0},  {8, 0.1, 41},  {9, 0.39, 35}, {10, 1.75, 25}, {11, 0.5, 0},  {200, 0.3, 0}};
  for (const Case& c : cases) EXPECT_EQ(CVLMClient_GUI_MiniMap::QuestMarkFrame(c.mark, c.t), c.frame) << c.mark << " " << c.t;
  EXPECT_EQ(RADAR::InfoTextOf(false, 1), 3601u);
  EXPECT_EQ(RADAR::InfoTextOf(true, 0), 3602u);
  EXPECT_EQ(RADAR::InfoTextOf(true, 1), 3603u);
}
