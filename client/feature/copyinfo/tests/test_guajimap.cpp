// The idle map: the spots near the hero, the refusals, the count-down and the bytes of C2G 201.
#include <memory>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "TableGen_All.h"
#include "VLMClient_GUI_GuaJiMap.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Table_Actions.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_Map.h"
#include "VLMCommon_Table_MapMgr.h"

using namespace actor_player_test;

namespace {

// Drives the idle-map window without a player: each test puts spots or NPCs in place, calls the
// window's own entry points and reads back its state, its texts and the bytes it sent. SetUp loads
// small tables and puts one living hero into the global object, which is where the window finds
// its surroundings. The tests then follow the path from the collected spots through the start
// checks and the counting in Tick to the request. Tables, NPC list and hero pointer are shared by
// the whole process, so TearDown has to detach them before the next test.
class GuaJiMapWindow : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // The generated set goes first, so it cannot overwrite the showinfo and NpcBase files written
    // below. Quit before each Init drops the rows an earlier test may have left in the shared
    // managers.
    ASSERT_TRUE(tzt::WriteAllTables("table", tzt::ScaleFor(1)));
    CVLMCommon::m_TableMapMgr.Quit();
    ASSERT_TRUE(CVLMCommon::m_TableMapMgr.Init());
    std::vector<std::vector<std::wstring>> texts;
    for (int id : {10000, 10001, 10002, 10003, 10004, 10005, 10006, 10007, 10009, 10011})
      texts.push_back({N(id), L"idle" + N(id), L"1"});
    // Every other text carries the digits of its id. This one has no digit until a number replaces
    // %d, so a 3, 2 or 1 found in it comes from the formatting.
    texts.push_back({L"10010", L"left %d", L"2"});
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    g.m_TableShowInfoMgr.Quit();
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    // NPC types 5 and 9 are idle spots (column 12), 7 is not; levels in column 8.
    auto npc = [](DWORD type, DWORD level, DWORD idle) {
      // The columns are counted from one: the level is the eighth of fourteen cells, the idle flag
      // the twelfth. A cell added or dropped before them shifts both.
      return std::vector<std::wstring>{N(type), L"npc" + N(type), L"0", L"0", L"0", L"0", L"0",
                                       N(level), L"0",        L"0",          L"0", N(idle), L"0", L"0"};
    };
    Write("NpcBase.txt", CVLMClient_Table_NPC::msc_dwColumns, {npc(5, 12, 1), npc(9, 30, 1), npc(7, 1, 0)});
    g.m_TableNPCMgr.Quit();
    ASSERT_TRUE(g.m_TableNPCMgr.Init());
    g.m_Map.m_dwMapTypeID = 1;
    m_pHero.reset(new CVLMClient_Hero);
    CVLMClient_Hero& hero = *m_pHero;
    hero.Create(kPlayerType, 1);
    hero.SetHP(100);
    hero.m_eState = CVLMCommon_Animal::STATE_STAND;
    const D3DXVECTOR3 at(50.0f, 0.0f, 50.0f);
    hero.m_Walker.SetPos(&at);
    g.m_pHero = &hero;
    CVLMCommon::m_TableConfig.m_fValue37 = 10.0f;
    // A minimum of 0 lets CanStart pass whatever the hero owns; the start-check test raises it to
    // 10.
    CVLMCommon::m_TableConfig.m_dwValue38 = 0;
    g.m_GUI_Mgr.m_FlyTextTip.Clear();
    // Three seconds give three counted steps. The duration is preset because CanStart refuses 0.
    m_Wnd.m_dWaitTime = 3.0;
    m_Wnd.m_dwDuration = CVLMClient_GUI_GuaJiMap::C_DURATION;
  }
  void TearDown() override {
    // The global map holds plain pointers to objects owned by m_Npcs, so it is emptied before they
    // are destroyed. The hero pointer below is cleared before its owner for the same reason.
    g.m_NPCs.clear();
    m_Npcs.clear();
    g.m_pHero = nullptr;
    m_pHero.reset();
    g.m_GUI_Mgr.m_FlyTextTip.Clear();
    g.m_TableShowInfoMgr.Quit();
    CVLMCommon::m_TableMapMgr.Quit();
    PlayerTest::TearDown();
  }
  void AddNpc(DWORD dwType, DWORD dwID, float x, float z) {
    // m_Npcs owns the NPC and the global map borrows it. When the vector grows, the unique_ptrs
    // move but the NPCs stay where they are, so pointers stored earlier remain valid.
    m_Npcs.emplace_back(new CVLMClient_NPC);
    CVLMClient_NPC* p = m_Npcs.back().get();
    p->Create(dwType, dwID);
    const D3DXVECTOR3 at(x, 0.0f, z);
    p->m_Walker.SetPos(&at);
    g.m_NPCs[dwID] = p;
  }
  // MAKELONG takes the low word first, so the control id travels in the high word of the first
  // argument.
  void Click(WORD wID) { m_Wnd.OnCommand(MAKELONG(0, wID), MAKELONG(0, 1101)); }
  // The four ids fill bytes 4 to 19 of the message; the hours byte follows at 20, which makes 21
  // bytes in all.
  std::vector<DWORD> RequestIDs(const std::string& m) {
    return {At<DWORD>(m, 4), At<DWORD>(m, 8), At<DWORD>(m, 12), At<DWORD>(m, 16)};
  }
  // Reads the loaded table, so expected notices follow the rows SetUp wrote: 10001 gives
  // "idle10001". An id without a row gives an empty string.
  static std::wstring Text(DWORD id) {
    const CVLMClient_Table_ShowInfo* row = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(id));
    return row != nullptr ? row->m_wstrText : L"";
  }

  CVLMClient_Global& g = g_Global;
  std::unique_ptr<CVLMClient_Hero> m_pHero;
  TestNotice m_Notice;
  CVLMClient_GUI_GuaJiMap m_Wnd;
  std::vector<std::unique_ptr<CVLMClient_NPC>> m_Npcs;
};

}  // namespace

// The spots are added as 9 then 5 but go out as 500, 900: the order is by type, not by insertion.
// Two spots fill four places by starting over.
TEST_F(GuaJiMapWindow, TheRequestCarriesTheSpotsInTypeOrderAgainAndAgainAndTheChosenHours) {
  m_Wnd.AddSpot(9, 900);
  m_Wnd.AddSpot(5, 500);
  m_Wnd.AddSpot(7, 700);  // not an idle spot
  // The hours cannot be computed from the radio id: 100 to 103 give 1 to 4, but 104 jumps to 6 and
  // 105 to 12.
  const struct {
    DWORD radio;
    BYTE hours;
  } cases[] = {{100, 1}, {101, 2}, {102, 3}, {103, 4}, {104, 6}, {105, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radio);
    Sent().clear();
    m_Wnd.m_dwDuration = c.radio;
    m_Wnd.SendRequest();
    const std::vector<std::string> sent = SentOfType(201);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size(), 21u);
    EXPECT_EQ(RequestIDs(sent[0]), (std::vector<DWORD>{500, 900, 500, 900}));
    EXPECT_EQ(At<BYTE>(sent[0], 20), c.hours);
  }
  // One spot fills all four places.
  m_Wnd.m_mapSpots.clear();
  m_Wnd.AddSpot(9, 901);
  Sent().clear();
  m_Wnd.SendRequest();
  ASSERT_EQ(SentOfType(201).size(), 1u);
  EXPECT_EQ(RequestIDs(SentOfType(201)[0]), (std::vector<DWORD>{901, 901, 901, 901}));
  // The ids on either side of 100 to 105 give 0 hours instead of the nearest choice.
  EXPECT_EQ(CVLMClient_GUI_GuaJiMap::HoursOf(99), 0);
  EXPECT_EQ(CVLMClient_GUI_GuaJiMap::HoursOf(106), 0);
}

TEST_F(GuaJiMapWindow, OpenCollectsTheIdleNpcsNearTheHeroAndRefusesMapsAndStates) {
  CVLMClient_Hero& hero = *m_pHero;
  AddNpc(5, 501, 52.0f, 50.0f);
  AddNpc(5, 502, 50.0f, 53.0f);  // the later of one type replaces the earlier
  // The hero stands at (50, 50), so this NPC is about 7.1 away and the next one about 42.4, on
  // either side of the 10.0 set in m_fValue37.
  AddNpc(9, 900, 45.0f, 45.0f);
  AddNpc(9, 901, 80.0f, 80.0f);  // too far
  AddNpc(7, 700, 51.0f, 51.0f);  // not an idle spot
  m_Wnd.Show(0);
  m_Wnd.Open();
  ASSERT_EQ(m_Wnd.IsShow(), 1);
  EXPECT_EQ(m_Wnd.m_mapSpots, (std::map<DWORD, DWORD>{{5, 502}, {9, 900}}));
  // Spot texts start at key 10, one per spot, so two spots leave key 12 unused. Name and level
  // come from the NpcBase rows.
  EXPECT_NE(m_Wnd.m_mapText[10].find(L"npc5 (12级)"), std::wstring::npos) << "spots in type order";
  EXPECT_NE(m_Wnd.m_mapText[11].find(L"npc9 (30级)"), std::wstring::npos);
  EXPECT_EQ(m_Wnd.m_mapText.count(12), 0u);
  m_Wnd.Close();
  EXPECT_EQ(m_Wnd.IsShow(), 0);
  EXPECT_EQ(m_Wnd.m_mapText.count(10), 0u) << "the spot texts are released";

  // A map without idling, then a dead hero: a red floating text each, the window stays shut.
  CVLMCommon_Table_Map* map = CVLMCommon::m_TableMapMgr.Query(1);
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(map->m_bSwitch[CVLMClient_GUI_GuaJiMap::msc_dwMapIdleSwitch]) << "the generated map 1 allows idling";
  // The pointer leads to the table's own row, so this write changes what Open sees. It is put back
  // below so that the dead state alone causes the second refusal.
  map->m_bSwitch[CVLMClient_GUI_GuaJiMap::msc_dwMapIdleSwitch] = false;
  m_Wnd.Open();
  EXPECT_EQ(m_Wnd.IsShow(), 0);
  EXPECT_EQ(g.m_GUI_Mgr.m_FlyTextTip.m_Texts.size(), 1u);
  map->m_bSwitch[CVLMClient_GUI_GuaJiMap::msc_dwMapIdleSwitch] = true;
  hero.m_eState = CVLMCommon_Animal::STATE_DEAD;
  m_Wnd.Open();
  EXPECT_EQ(m_Wnd.IsShow(), 0);
  EXPECT_EQ(g.m_GUI_Mgr.m_FlyTextTip.m_Texts.size(), 2u);
}

TEST_F(GuaJiMapWindow, TheStartChecksTellWhatIsMissing) {
  CVLMClient_Hero& hero = *m_pHero;
  // No duration chosen, then no spot: a rolling notice each; too little currency 3: red text.
  m_Wnd.m_dwDuration = 0;
  m_Wnd.AddSpot(5, 500);
  EXPECT_FALSE(m_Wnd.CanStart());
  m_Wnd.m_dwDuration = 100;
  m_Wnd.m_mapSpots.clear();
  EXPECT_FALSE(m_Wnd.CanStart());
  EXPECT_EQ(m_Notice.Texts(), (std::vector<std::wstring>{Text(10001), Text(10002)}));
  m_Wnd.AddSpot(5, 500);
  CVLMCommon::m_TableConfig.m_dwValue38 = 10;
  // The minimum is inclusive: 9 of 10 is refused, exactly 10 passes.
  hero.SetMoney(CVLMCommon_Player::MONEY_TYPE_3, 9);
  EXPECT_FALSE(m_Wnd.CanStart());
  EXPECT_EQ(g.m_GUI_Mgr.m_FlyTextTip.m_Texts.size(), 1u);
  hero.SetMoney(CVLMCommon_Player::MONEY_TYPE_3, 10);
  EXPECT_TRUE(m_Wnd.CanStart());
  // Everything else just passed, so the state alone causes this refusal. The notices are cleared
  // because the two from above are still held.
  hero.m_eState = CVLMCommon_Animal::STATE_DEAD;
  m_Notice.Clear();
  EXPECT_FALSE(m_Wnd.CanStart()) << "a dead hero is refused silently";
  EXPECT_TRUE(m_Notice.Texts().empty());
}

TEST_F(GuaJiMapWindow, TheCountDownCountsWholeSecondsThenSendsOnceAndACancelStopsIt) {
  m_Wnd.AddSpot(5, 500);
  m_Wnd.Show(1);
  Click(CVLMClient_GUI_GuaJiMap::C_START);
  ASSERT_EQ(m_Wnd.m_dwState, static_cast<DWORD>(CVLMClient_GUI_GuaJiMap::ST_COUNTING));
  // Frames of 0.4 s: a second is counted at the third frame of each (1.2 > 1), the rest dropped.
  for (int i = 0; i < 8; ++i) m_Wnd.Tick(0.4);
  // Frames 3 and 6 each reach 1.2 and start again from 0. Frames 7 and 8 only reach 0.8, so two
  // seconds are counted although 3.2 have passed.
  EXPECT_TRUE(SentOfType(201).empty());
  EXPECT_EQ(m_Wnd.m_dwState, static_cast<DWORD>(CVLMClient_GUI_GuaJiMap::ST_COUNTING));
  m_Wnd.Tick(0.4);  // the third second: done
  EXPECT_EQ(m_Wnd.m_dwState, static_cast<DWORD>(CVLMClient_GUI_GuaJiMap::ST_DONE));
  EXPECT_TRUE(SentOfType(201).empty()) << "the request goes in the next draw";
  m_Wnd.Tick(0.01);
  EXPECT_EQ(SentOfType(201).size(), 1u);
  EXPECT_EQ(m_Wnd.IsShow(), 0);
  EXPECT_EQ(m_Wnd.m_dwState, static_cast<DWORD>(CVLMClient_GUI_GuaJiMap::ST_IDLE));
  m_Wnd.Tick(5.0);
  EXPECT_EQ(SentOfType(201).size(), 1u) << "once";
  const std::vector<std::wstring> notices = m_Notice.Texts();
  ASSERT_EQ(notices.size(), 3u);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_NE(notices[i].find(std::to_wstring(3 - i)), std::wstring::npos) << "the count-down 3-2-1: " << i;

  // A cancel during the count-down keeps the window open; a second cancel (Esc) closes it.
  m_Wnd.Show(1);
  Click(CVLMClient_GUI_GuaJiMap::C_START);
  m_Wnd.Tick(1.5);
  Click(CVLMClient_GUI_GuaJiMap::C_CANCEL);
  EXPECT_EQ(m_Wnd.m_dwState, static_cast<DWORD>(CVLMClient_GUI_GuaJiMap::ST_IDLE));
  EXPECT_EQ(m_Wnd.IsShow(), 1);
  EXPECT_EQ(m_Notice.Texts().back(), Text(10011));
  EXPECT_EQ(m_Wnd.OnKeyDown(27, 0), 1);
  EXPECT_EQ(m_Wnd.IsShow(), 0);
  // Fifteen more seconds, far beyond the three-second wait, add no request; the one counted here
  // is from the first half.
  for (int i = 0; i < 10; ++i) m_Wnd.Tick(1.5);
  EXPECT_EQ(SentOfType(201).size(), 1u);
}
