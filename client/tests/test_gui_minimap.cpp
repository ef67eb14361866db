// The mini map and the portal map as their script builds them, in the offline world on map 1:
// the picture of the map's row, the layout of the local and world views, the region buttons'
// maps, a map whose row says it has no mini map, the NPC list by filter (names escaped,
// monsters by level), the hover text, a click that walks the hero, the position link and its
// 511-character rule, the path dots; the portal map's destinations on the buttons of the one
// pairing, its requests (C2G 325 with the group's row), the world transport map without a
// map row, Escape.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Image.h"
#include "TableGen_Task.h"
#include "VLClient_Engine.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_MiniMap.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_PortalMap.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMCommon_Animal.h"
#include "VLMCommon_Table_Map.h"
#include "tzp_text.h"

namespace {

typedef CVLMClient_GUI_MiniMap MMAP;
typedef CVLMClient_GUI_PortalMap PMAP;

std::vector<std::string>& MmSent() {
  static std::vector<std::string> s_Sent;
  return s_Sent;
}
void MmRecord(const CRXNetwork_Parser_Msg* pMsg) {
  MmSent().emplace_back(reinterpret_cast<const char*>(pMsg), pMsg->m_wLength);
}
std::vector<std::string> MmSentOf(WORD type) {
  std::vector<std::string> out;
  for (const std::string& m : MmSent()) {
    WORD t = 0;
    if (m.size() >= 4) std::memcpy(&t, m.data(), 2);
    if (t == type) out.push_back(m);
  }
  return out;
}
DWORD MmU32(const std::string& m, size_t at) {
  DWORD v = 0;
  if (at + 4 <= m.size()) std::memcpy(&v, m.data() + at, 4);
  return v;
}
long MmPoint(int x, int y) { return static_cast<long>(MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y))); }
void MmCommand(CRXGUI_Dialog& dialog, WORD control, WORD code) {
  dialog.OnCommand(MAKEWPARAM(dialog.m_wID, control), static_cast<long>(MAKELPARAM(0, code)));
}
int MmShown(CRXGUI_Dialog& dialog, WORD id) {
  CRXGUI_Control* c = dialog.Query(id);
  return c != nullptr ? c->m_bShow : -1;
}

class WorldMaps : public ::testing::Test {
protected:
  void SetUp() override {
    m_pEngine = std::make_unique<vlt::Engine>(std::string("worldmaps_") +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                                              true, tzp::D3D9Backend::GL);
    ASSERT_TRUE(m_pEngine->Start());
    g.Process();  // enters map 1 with the offline hero and the in-game dialogs
    ASSERT_NE(g.m_pHero, nullptr);
    ASSERT_NE(Mini(), nullptr);
    ASSERT_NE(Portal(), nullptr);
    MmSent().clear();
    CVLMClient_Core_Global::ms_pfnSendTrace = MmRecord;
  }
  void TearDown() override {
    CVLMClient_Core_Global::ms_pfnSendTrace = nullptr;
    m_pEngine.reset();
  }
  MMAP* Mini() { return g.m_GUI_Mgr.m_Chain.m_pMiniMap; }
  PMAP* Portal() { return g.m_GUI_Mgr.m_Chain.m_pPortalMap; }
  // The scales of a 485-pixel picture over the map, as the first draw after loading sets them.
  void KnownScales() {
    Mini()->m_fScaleX = 485.0f / g.m_Map.m_MapInfo.m_fWidth;
    Mini()->m_fScaleZ = 485.0f / g.m_Map.m_MapInfo.m_fHeight;
  }
  // The screen point of a world point on the picture.
  POINT ScreenOf(float x, float z) {
    CRXGUI_Control* picture = Mini()->Query(MMAP::C_PICTURE);
    return POINT{Mini()->m_nX + picture->m_nX + static_cast<LONG>(x * Mini()->m_fScaleX),
                 Mini()->m_nY + picture->m_nY + static_cast<LONG>(z * Mini()->m_fScaleZ)};
  }

  std::unique_ptr<vlt::Engine> m_pEngine;
  CVLMClient_Global& g = g_Global;
};

}  // namespace

// The map entry set the current map's picture; the window opens in the local view with the
// list, the world view shows the world picture and the region buttons, a region button shows
// its map (and the list only on the current map), 15 closes; a map whose row says it has no
// mini map keeps the window closed, Escape closes it.
TEST_F(WorldMaps, MiniMapViewsRegionsAndAMapWithoutOne) {
  MMAP& mini = *Mini();
  EXPECT_EQ(mini.m_dwShownMap, 1u);
  auto* picture = dynamic_cast<CRXGUI_Image*>(mini.Query(MMAP::C_PICTURE));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->m_strTexture, "gui/minimap/m1.tga");
  EXPECT_EQ(picture->Width(), 485u);
  EXPECT_EQ(mini.m_dwFilter, MMAP::msc_dwFilterAll);
  ASSERT_NE(mini.Query(MMAP::C_WORLD_PICTURE), nullptr);

  mini.Show(1);
  ASSERT_EQ(mini.m_bShow, 1);
  EXPECT_EQ(MmShown(mini, MMAP::C_PICTURE), 1);
  EXPECT_EQ(MmShown(mini, MMAP::C_LIST), 1);
  EXPECT_EQ(MmShown(mini, MMAP::C_WORLD_PICTURE), 0);
  EXPECT_EQ(MmShown(mini, 17), 0);

  MmCommand(mini, MMAP::C_WORLD, CRXGUI_Control::EVENT_BUTTON_CLICK);
  EXPECT_EQ(mini.m_bWorldView, 1u);
  EXPECT_EQ(MmShown(mini, MMAP::C_WORLD_PICTURE), 1);
  EXPECT_EQ(MmShown(mini, MMAP::C_LOCAL), 1);
  EXPECT_EQ(MmShown(mini, MMAP::C_PICTURE), 0);
  EXPECT_EQ(MmShown(mini, MMAP::C_LIST), 0);
  EXPECT_EQ(MmShown(mini, MMAP::C_ALL), 0);
  EXPECT_EQ(MmShown(mini, 31), 0);  // a filter's label
  for (WORD id = 17; id <= 25; ++id) EXPECT_EQ(MmShown(mini, id), 1) << id;

  // Region 18 is map 101: the local view of another map, without the list.
  MmCommand(mini, 18, CRXGUI_Control::EVENT_BUTTON_CLICK);
  EXPECT_EQ(mini.m_dwShownMap, 101u);
  EXPECT_EQ(mini.m_bWorldView, 0u);
  EXPECT_EQ(MmShown(mini, MMAP::C_PICTURE), 1);
  EXPECT_EQ(MmShown(mini, MMAP::C_LIST), 0);
  // Back to the current map's local view.
  MmCommand(mini, MMAP::C_LOCAL, CRXGUI_Control::EVENT_BUTTON_CLICK);
  EXPECT_EQ(mini.m_dwShownMap, 1u);
  EXPECT_EQ(MmShown(mini, MMAP::C_LIST), 1);
  MmCommand(mini, MMAP::C_CLOSE, CRXGUI_Control::EVENT_BUTTON_CLICK);
  EXPECT_EQ(mini.m_bShow, 0);

  // Map type 6666's row says it has none.
  const DWORD map = g.m_Map.m_dwMapTypeID;
  g.m_Map.m_dwMapTypeID = 6666;
  mini.Show(1);
  EXPECT_EQ(mini.m_bShow, 0);
  g.m_Map.m_dwMapTypeID = map;
  mini.Show(1);
  EXPECT_EQ(mini.m_bShow, 1);
  EXPECT_EQ(mini.OnKeyDown(27, 0), 1);
  EXPECT_EQ(mini.m_bShow, 0);

  // The region pairing, both ways.
  const DWORD maps[] = {4, 101, 3, 102, 103, 1, 104, 105, 106};
  for (WORD id = 17; id <= 25; ++id) {
    EXPECT_EQ(MMAP::RegionMapOf(id), maps[id - 17]);
    EXPECT_EQ(MMAP::RegionButtonOf(maps[id - 17]), id);
  }
  EXPECT_EQ(MMAP::RegionMapOf(16), 0u);
  EXPECT_EQ(MMAP::RegionMapOf(26), 0u);
  EXPECT_EQ(MMAP::RegionButtonOf(2), 0);
}

// The list: function NPCs with a name (unless monsters only), monsters by level with "级"
// (unless function NPCs only); a name is escaped; an entry button walks to the entry.
TEST_F(WorldMaps, MiniMapListByFilterWithEscapedNames) {
  MMAP& mini = *Mini();
  CVLMClient_NPC::CMapNPCInfo odd;
  odd.dwTypeID = 202001;
  odd.strName = L"<b>&";
  odd.x = 30.0f;
  odd.z = 40.0f;
  ASSERT_EQ(CVLMCommon_Animal::SubSort(odd.dwTypeID), 2);
  g.m_MapNPCInfo.Append() = odd;
  const std::vector<CVLMClient_NPC::CMapNPCInfo> entries = MMAP::CurrentEntries();
  size_t functions = 0, monsters = 0;
  for (const auto& e : entries) {
    const BYTE sub = CVLMCommon_Animal::SubSort(e.dwTypeID);
    if (sub == 2 && !e.strName.empty()) ++functions;
    if (sub == 1) ++monsters;
  }
  ASSERT_GT(monsters, 0u);
  auto count = [](const std::wstring& s, const std::wstring& what) {
    size_t n = 0;
    for (size_t at = s.find(what); at != std::wstring::npos; at = s.find(what, at + 1)) ++n;
    return n;
  };
  struct Case {
    DWORD filter;
    size_t buttons;
    bool levels;
  } cases[] = {{MMAP::msc_dwFilterFunction, functions, false},
               {MMAP::msc_dwFilterMonsters, monsters, true},
               {MMAP::msc_dwFilterAll, functions + monsters, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    MmCommand(mini, static_cast<WORD>(c.filter), CRXGUI_Control::EVENT_CHECK_LDOWN);
    EXPECT_EQ(mini.m_dwFilterBuilt, c.filter);
    const std::wstring& list = mini.m_strListMarkup;
    EXPECT_EQ(list.rfind(L"<Root><div Algin = Center><br Gap = 6/>", 0), 0u);
    EXPECT_EQ(count(list, L"<control Type = button"), c.buttons);
    EXPECT_EQ(list.find(L"级") != std::wstring::npos, c.levels);
    EXPECT_EQ(list.find(L"<b>&"), std::wstring::npos);
    EXPECT_EQ(list.find(L"&lt;b&gt;&amp;") != std::wstring::npos, c.filter != MMAP::msc_dwFilterMonsters);
  }
  // The same filter again builds nothing.
  mini.m_strListMarkup.clear();
  MmCommand(mini, MMAP::C_ALL, CRXGUI_Control::EVENT_CHECK_LDOWN);
  EXPECT_TRUE(mini.m_strListMarkup.empty());

  // The odd entry's button (its index in the list) walks the hero beside it.
  const WORD button = static_cast<WORD>(MMAP::C_FIRST_ENTRY + entries.size() - 1);
  MmCommand(mini, button, CRXGUI_Control::EVENT_BUTTON_CLICK);
  EXPECT_FLOAT_EQ(g.m_pHero->m_vRemembered.x, 31.0f);
  EXPECT_FLOAT_EQ(g.m_pHero->m_vRemembered.z, 41.0f);
}

// Pointing at the picture names the NPC within 4 pixels, else tells the point; a click walks
// the hero there and sets the walk target; nothing while the scales are unknown or off the
// picture.
TEST_F(WorldMaps, MiniMapHoverAndClickWalk) {
  MMAP& mini = *Mini();
  mini.Show(1);
  int x = 0, z = 0;
  EXPECT_FALSE(mini.WorldPointAt(mini.m_nX + 100, mini.m_nY + 100, &x, &z));  // scales unknown
  KnownScales();
  const std::vector<CVLMClient_NPC::CMapNPCInfo> entries = MMAP::CurrentEntries();
  ASSERT_FALSE(entries.empty());
  const CVLMClient_NPC::CMapNPCInfo& npc = entries[0];
  const int px = static_cast<int>(npc.x * mini.m_fScaleX), py = static_cast<int>(npc.z * mini.m_fScaleZ);
  const std::wstring near = mini.HoverText(px + 1, py, static_cast<int>(npc.x), static_cast<int>(npc.z));
  EXPECT_NE(near.find(npc.strName), std::wstring::npos) << tzp::WideToUtf8(near);
  EXPECT_EQ(near.rfind(L"<Root><div Algin = Center><char Stroke = ff221f0d>", 0), 0u);
  const std::wstring empty = mini.HoverText(480, 480, 777, 888);
  EXPECT_NE(empty.find(L"<char Stroke = ff221f0d>777,888</char></div></Root>"), std::wstring::npos);

  const POINT at = ScreenOf(100.0f, 60.0f);
  ASSERT_TRUE(mini.WorldPointAt(at.x, at.y, &x, &z));
  mini.OnLButtonDown(0, MmPoint(at.x, at.y));
  EXPECT_NEAR(g.m_pHero->m_vRemembered.x, static_cast<float>(x), 0.01f);
  EXPECT_NEAR(g.m_pHero->m_vRemembered.z, static_cast<float>(z), 0.01f);
  EXPECT_NEAR(static_cast<float>(x), 100.0f, 1.0f);
  EXPECT_NEAR(static_cast<float>(z), 60.0f, 1.0f);
  // Off the picture (left of it): no walk.
  g.m_pHero->ClearDestination();
  CRXGUI_Control* picture = mini.Query(MMAP::C_PICTURE);
  EXPECT_FALSE(mini.WorldPointAt(mini.m_nX + picture->m_nX - 2, at.y, &x, &z));
  // The world view takes no clicks on the picture.
  MmCommand(mini, MMAP::C_WORLD, CRXGUI_Control::EVENT_BUTTON_CLICK);
  EXPECT_FALSE(mini.WorldPointAt(at.x, at.y, &x, &z));
}

// Dots every 20 pixels, the rest of a segment carried across the corner; a point without a
// length adds none.
TEST(WorldMapsPath, DotsKeepTheirSpacingAcrossCorners) {
  struct Case {
    std::vector<D3DXVECTOR2> line;
    std::vector<std::pair<LONG, LONG>> dots;
  } cases[] = {
      {{{0, 0}, {30, 0}, {30, 30}}, {{20, 0}, {30, 10}, {30, 30}}},
      {{{0, 0}, {10, 0}, {10, 0}, {10, 10}, {10, 40}}, {{10, 10}, {10, 30}}},
      {{{5, 5}}, {}},
      {{{0, 0}, {0, 19}}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<LONG, LONG>> got;
    for (const POINT& p : MMAP::PathDots(c.line)) got.emplace_back(p.x, p.y);
    EXPECT_EQ(got, c.dots);
  }
}

// The position link goes into the chat input with the map's name and the point, each link
// with the next click id; one that would make the input longer than 511 characters is
// refused with the notice and changes nothing.
TEST_F(WorldMaps, PositionLinkKeepsTheInputWithin511) {
  auto* input = dynamic_cast<CRXGUI_Edit*>(g.m_GUI_Mgr.m_Chain.m_pChat->Query(2));
  ASSERT_NE(input, nullptr);
  input->SetLimit(100000, 1);
  input->Clear();
  const DWORD id = MMAP::ms_dwLinkCounter;
  EXPECT_GE(id, 1u);
  const CVLMCommon_Table_Map* row = MMAP::InsertPosLink(1, 10, 20);
  ASSERT_NE(row, nullptr);
  const std::wstring link = MMAP::PosLinkXML(id, 1, 10, 20, row->m_wstrName + L"(10, 20)");
  EXPECT_NE(link.find(L"ClickID = " + std::to_wstring(id) + L" Stroke = ff221f0d Data = Mapx1xPosx10x20>"),
            std::wstring::npos);
  EXPECT_NE(input->GetXML(1).find(link), std::wstring::npos) << tzp::WideToUtf8(input->GetXML(1));
  EXPECT_EQ(MMAP::ms_dwLinkCounter, id + 1);

  auto units = [](const std::wstring& s) { return tzp::Utf16Length(s.data(), s.size()); };
  const std::wstring next = MMAP::PosLinkXML(id + 1, 1, 10, 20, row->m_wstrName + L"(10, 20)");
  for (const auto& c : std::vector<std::pair<size_t, bool>>{{511, true}, {512, false}}) {
    SCOPED_TRACE(c.first);
    input->Clear();
    const size_t empty = units(CRXGUI_Cooking::PlainText(L"x")) - 1;
    const std::wstring link2 = MMAP::PosLinkXML(MMAP::ms_dwLinkCounter, 1, 10, 20, row->m_wstrName + L"(10, 20)");
    input->SetString(std::wstring(c.first - units(link2) - empty, L'x').c_str());
    ASSERT_EQ(units(input->GetXML(1)) + units(link2), c.first);
    const std::wstring before = input->GetXML(1);
    g.m_GUI_Mgr.m_ModalChain.m_pRolling->m_strText.clear();
    const DWORD counter = MMAP::ms_dwLinkCounter;
    MMAP::InsertPosLink(1, 10, 20);
    if (c.second) {
      EXPECT_NE(input->GetXML(1).find(link2), std::wstring::npos);
      EXPECT_EQ(MMAP::ms_dwLinkCounter, counter + 1);
    } else {
      EXPECT_EQ(input->GetXML(1), before);
      EXPECT_EQ(g.m_GUI_Mgr.m_ModalChain.m_pRolling->m_strText, L"输入框文字长度过长");
      EXPECT_EQ(MMAP::ms_dwLinkCounter, counter);
    }
  }
  (void)next;
}

// The demo group's maps 3 and 101 show on the buttons the mini map pairs with them (19 and
// 18), and those buttons send their own rows; a button without a row, the close button and
// Escape send nothing. Each click ends the guide step.
TEST_F(WorldMaps, PortalMapShowsAndReadsDestinationsByOnePairing) {
  PMAP& portal = *Portal();
  portal.OpenForNpc(tzt::kDemoTransportGroup);
  ASSERT_EQ(portal.m_bShow, 1);
  for (WORD id = 17; id <= 25; ++id) EXPECT_EQ(MmShown(portal, id), id == 18 || id == 19 ? 1 : 0) << id;
  auto* nineteen = dynamic_cast<CRXGUI_Button*>(portal.Query(19));
  ASSERT_NE(nineteen, nullptr);
  EXPECT_NE(nineteen->m_strText.find(L"地图3"), std::wstring::npos);
  auto* eighteen = dynamic_cast<CRXGUI_Button*>(portal.Query(18));
  EXPECT_NE(eighteen->m_strText.find(L"地图101"), std::wstring::npos);

  // Pointing: the map's name and the price.
  CVLMClient_GUI_ToolTip* tip = g.m_GUI_Mgr.m_Chain.m_pToolTip;
  ASSERT_NE(tip, nullptr);
  tip->Show(0);
  MmCommand(portal, 19, CRXGUI_Control::EVENT_FOCUS);
  EXPECT_EQ(tip->m_bShow, 1);
  EXPECT_EQ(portal.m_wHovered, 19);
  MmCommand(portal, 19, CRXGUI_Control::EVENT_KILLFOCUS);
  EXPECT_EQ(tip->m_bShow, 0);

  struct Case {
    WORD id;
    int sent;  // the row sent, -1 none
    int open;  // shown afterwards
  } cases[] = {{17, -1, 1}, {19, static_cast<int>(tzt::kDemoTransportFirstRow), 0},
               {18, static_cast<int>(tzt::kDemoTransportFirstRow + 1), 0}, {PMAP::C_CLOSE, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    portal.OpenForNpc(tzt::kDemoTransportGroup);
    MmSent().clear();
    g.m_SpecialTask.PlaceArrowOnDialog(&portal, 0, 0);
    EXPECT_EQ(g.m_SpecialTask.ArrowDialog(), &portal);
    EXPECT_EQ(portal.OnCommand(MAKEWPARAM(1910, c.id), static_cast<long>(MAKELPARAM(0, 1101))), 1);
    const std::vector<std::string> sent = MmSentOf(325);
    if (c.sent < 0) {
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].size(), 8u);
      EXPECT_EQ(MmU32(sent[0], 4), static_cast<DWORD>(c.sent));
    }
    EXPECT_EQ(portal.m_bShow, c.open);
    EXPECT_EQ(g.m_SpecialTask.ArrowDialog(), nullptr);  // the portal map's event ended the step
    EXPECT_EQ(g.m_SpecialTask.m_dwStage, 0u);
  }
  // A group without rows shows no button.
  portal.OpenForNpc(777);
  for (WORD id = 17; id <= 25; ++id) EXPECT_EQ(MmShown(portal, id), 0) << id;
  EXPECT_EQ(portal.OnKeyDown(27, 0), 1);
  EXPECT_EQ(portal.m_bShow, 0);
  EXPECT_TRUE(MmSentOf(325).empty());
}

// As the world transport map (1920) a button stands for its map + 1000: without that map's
// row it shows no tooltip and a click sends nothing and leaves the window open.
TEST_F(WorldMaps, WorldTransportMapNeedsTheMapRow) {
  PMAP world;
  world.Create(nullptr, PMAP::msc_wWorldTransportID, 0);
  for (WORD id : {15, 17, 22}) {
    CRXGUI_Button* button = CRXGUI_Button::NewButton();
    button->Create(nullptr, id, 0);
    world.Push(id, button);
  }
  world.Show(1);
  ASSERT_TRUE(world.IsWorldTransport());
  CVLMClient_GUI_ToolTip* tip = g.m_GUI_Mgr.m_Chain.m_pToolTip;
  tip->Show(0);
  MmCommand(world, 22, CRXGUI_Control::EVENT_FOCUS);  // map 1001: no row
  EXPECT_EQ(tip->m_bShow, 0);
  MmCommand(world, 22, CRXGUI_Control::EVENT_BUTTON_CLICK);
  EXPECT_TRUE(MmSentOf(372).empty());
  EXPECT_EQ(world.m_bShow, 1);
  MmCommand(world, 15, CRXGUI_Control::EVENT_BUTTON_CLICK);
  EXPECT_EQ(world.m_bShow, 0);
  // The request's bytes: the map type id at 4 of 8.
  CVLMCommon_Msg_C2G_PortalMapGo372 msg;
  msg.Fill(1004);
  ASSERT_EQ(msg.m_wLength, 8);
  std::string bytes(reinterpret_cast<const char*>(&msg), 8);
  EXPECT_EQ(MmU32(bytes, 4), 1004u);
}
