// The newcomer goals: their states from the player record and the hero, the once-a-second
// check, the plug's two messages (with the server's set and goal checked), and the novice
// award window's list, entries, claims and hovers.
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_Container.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Rich.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_RookieAward.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_PlugRookieAward.h"
#include "VLMClient_RookieAward.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_XinShouIntentAward.h"

using namespace actor_player_test;

namespace {

// Gives each test its own hero, plug and window and points the globals at them, so the tested code
// finds them through g_Global. The award table and chain pointers it replaces are kept and
// restored in TearDown, while the hero pointer is reset to null.
class RookieAward : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    std::vector<std::vector<std::wstring>> texts;
    for (int id = 21000; id <= 21012; ++id) texts.push_back({N(id), L"<Root><char>goal" + N(id) + L"</char></Root>", L"0"});
    // 21052 is left out on purpose of the notice test, which sends code 2 and expects no text for
    // it.
    for (int id : {21050, 21051, 21053}) texts.push_back({N(id), L"notice" + N(id), L"0"});
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    // The award table is shared by the whole process, so its rows are copied before they are
    // replaced.
    m_OldAwards = CVLMCommon::m_TableXinShouIntentAwardMgr.m_vecRows;
    // Award 0 gives three of item 999999, award 1 one, award 2 none (the rest no row).
    CVLMCommon::m_TableXinShouIntentAwardMgr.m_vecRows.assign(3, CVLMCommon_Table_XinShouIntentAward());
    for (BYTE count : {3, 1}) {
      CVLMCommon_Table_AwardItem item;
      item.m_dwItemTypeID = 999999;
      item.m_byCount = count;
      // The count also picks the row: 3 goes to row 0 and 1 to row 1, while row 2 keeps an empty
      // item list.
      CVLMCommon::m_TableXinShouIntentAwardMgr.m_vecRows[count == 3 ? 0 : 1].m_vecItems.push_back(item);
    }
    // Level 10 is below the limits of goals 3 and 4, so both start unreached.
    m_Hero.SetLevel(10);
    g.m_pHero = &m_Hero;
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    m_pOldWindow = chain.m_pRookieAward;
    m_pOldBar = chain.m_pGetAwards;
    chain.m_pRookieAward = &m_Window;
    // With no award bar, Process skips its icon and glow calls.
    chain.m_pGetAwards = nullptr;
    m_Window.Create("", 9930, 0);
    // The fixture supplies rich text 1 itself. Without it List returns null and Build stops before
    // making any row.
    CRXGUI_Rich* rich = CRXGUI_Rich::NewRich();
    rich->m_Cooking.Create(CVLMClient_GUI_RookieAward::C_LIST, 0);
    rich->SetID(CVLMClient_GUI_RookieAward::C_LIST);
    rich->SetSize(470, 360);
    m_Window.Push(CVLMClient_GUI_RookieAward::C_LIST, rich);
    m_Window.Show(0);
  }
  void TearDown() override {
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    // The chain must let go of m_Window here, because the window is a member and is destroyed with
    // the fixture.
    chain.m_pRookieAward = m_pOldWindow;
    chain.m_pGetAwards = m_pOldBar;
    g.m_pHero = nullptr;
    CVLMCommon::m_TableXinShouIntentAwardMgr.m_vecRows = m_OldAwards;
    g.m_TableShowInfoMgr.Quit();
    PlayerTest::TearDown();
  }
  CVLMClient_RookieAward& Goals() { return m_Hero.m_RookieAward; }
  // Builds a raw message: two bytes of type, two of length, then the body. The length includes the
  // header, so body {1, 6} gives 6. The plug must report it handled even when it drops the
  // content.
  void Offer(WORD type, std::vector<BYTE> body) {
    std::vector<BYTE> bytes(4, 0);
    const WORD length = static_cast<WORD>(4 + body.size());
    std::memcpy(&bytes[0], &type, 2);
    std::memcpy(&bytes[2], &length, 2);
    bytes.insert(bytes.end(), body.begin(), body.end());
    EXPECT_EQ(m_Plug.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(bytes.data())),
              CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  }
  // Reads the record directly. Going through GetGoalState could set the very bit that is being
  // checked.
  bool Bit(BYTE set, BYTE goal) { return m_Hero.HaveXinShouIntent(set, static_cast<NXinShouIntent::E_Type>(goal)); }
  // The worn slots' enhancement levels as the model last took them.
  void Enhance(DWORD level) {
    for (DWORD s = 0; s < CVLMClient_Hero::msc_dwEquipSlots; ++s) m_Hero.m_dwPartGrade[s] = level;
  }
  // Null until Build has created the containers.
  CRXGUI_Container* Entry(BYTE j) {
    auto* rich = dynamic_cast<CRXGUI_Rich*>(m_Window.Query(CVLMClient_GUI_RookieAward::C_LIST));
    return dynamic_cast<CRXGUI_Container*>(rich->m_Cooking.Query(static_cast<WORD>(100 + j)));
  }
  // The entry must already exist, so this is for use after Open.
  CRXGUI_Button* Claim(BYTE j) { return dynamic_cast<CRXGUI_Button*>(Entry(j)->Query(static_cast<WORD>(200 + j))); }
  // Packs the id and the click event 1101 into the high words, where OnCommand looks for them.
  void Click(WORD id) { m_Window.OnCommand(static_cast<DWORD>(id) << 16, static_cast<long>(1101u << 16)); }

  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero m_Hero;
  CVLMClient_PlugRookieAward m_Plug;
  CVLMClient_GUI_RookieAward m_Window;
  CVLMClient_GUI_RookieAward* m_pOldWindow = nullptr;
  CVLMClient_GUI_GetAwards* m_pOldBar = nullptr;
  std::vector<CVLMCommon_Table_XinShouIntentAward> m_OldAwards;
  TestNotice m_Notice;
};

}  // namespace

// Checks levels on both sides of the limits of goals 3 and 4, and goal numbers beyond the last
// one.
TEST_F(RookieAward, GoalStatesComeFromTheRecordAndTheHero) {
  struct Case {
    const char* name;
    WORD level;
    DWORD enhance;
    BYTE goal;
    BYTE state;
  };
  const Case cases[] = {
      {"level 29 misses goal 3", 29, 0, 3, 0},
      {"level 30 reaches goal 3", 30, 0, 3, 1},
      {"level 44 misses goal 4", 44, 0, 4, 0},
      {"level 45 reaches goal 4", 45, 0, 4, 1},
      {"+4 everywhere reaches goal 0", 1, 4, 0, 1},
      {"+4 misses goal 1", 1, 4, 1, 0},
      {"+10 reaches goal 2", 1, 10, 2, 1},
      {"goal 11 never by itself", 99, 20, 11, 0},
      {"goal 12 never by itself", 99, 20, 12, 0},
      {"goal 13 does not exist", 99, 20, 13, 0},
      {"goal 255 does not exist", 99, 20, 255, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint32_t none[1] = {0};
    // A goal reached in one case would stay recorded and decide the next, so both sets are cleared
    // first.
    m_Hero.m_dwXinShouIntent[0] = m_Hero.m_dwXinShouIntent[1] = none[0];
    m_Hero.SetLevel(c.level);
    Enhance(c.enhance);
    EXPECT_EQ(Goals().GetGoalState(c.goal), c.state);
    // For a goal just reached this takes another path: the call before stored the bit, so the
    // state now comes from the record instead of the live values.
    EXPECT_EQ(Goals().GetAwardState(c.goal), c.state);
    // A reached goal is recorded in set 0 at once.
    if (c.goal < 13) {
      EXPECT_EQ(Bit(0, c.goal), c.state == 1);
    }
  }
  // The record's bits: taken before reached; the server's bits hold for goals 11 and 12.
  m_Hero.m_dwXinShouIntent[0] = m_Hero.m_dwXinShouIntent[1] = 0;
  // Level 1 without enhancement meets none of the level or enhancement goals, leaving the stored
  // bits to decide.
  m_Hero.SetLevel(1);
  Enhance(0);
  m_Hero.AddXinShouIntent(0, NXinShouIntent::E_Type(11));
  m_Hero.AddXinShouIntent(1, NXinShouIntent::E_Type(12));
  m_Hero.AddXinShouIntent(0, NXinShouIntent::E_Type(12));
  EXPECT_EQ(Goals().GetGoalState(11), 1);
  // Goal 12 has both bits, and taken wins.
  EXPECT_EQ(Goals().GetGoalState(12), 2);
}

// Lowers single slots from a level that passes, to tell the slots that count from those that are
// skipped.
TEST_F(RookieAward, EveryWornSlotButFiveCountsForTheEnhancementGoals) {
  Enhance(4);
  EXPECT_TRUE(Goals().AllEquipEnhancedTo(4));
  // Slots 0, 2, 12, 13 and 14 never stop the goal.
  for (DWORD s : {0u, 2u, 12u, 13u, 14u}) m_Hero.m_dwPartGrade[s] = 0;
  EXPECT_TRUE(Goals().AllEquipEnhancedTo(4));
  EXPECT_FALSE(Goals().AllEquipEnhancedTo(5));
  // Slots 1, 3 and 11 border the skipped ones, so a skip range off by one would show here.
  for (DWORD s : {1u, 3u, 7u, 11u}) {
    SCOPED_TRACE(s);
    Enhance(4);
    m_Hero.m_dwPartGrade[s] = 3;
    EXPECT_FALSE(Goals().AllEquipEnhancedTo(4));
  }
  g.m_pHero = nullptr;
  // Any grade would meet level 0, so the false result can only come from the missing hero.
  EXPECT_FALSE(Goals().AllEquipEnhancedTo(0));
  EXPECT_EQ(Goals().GetGoalState(3), 0);
}

// The level changes while the window is hidden, so the periodic check alone has to notice it.
TEST_F(RookieAward, AGoalReachedWhileClosedIsRecordedWithinASecondAndNothingIsSent) {
  m_Window.Open();
  // The double negation means that the button is disabled: goal 3 needs level 30 and the hero has
  // 10.
  EXPECT_FALSE(Claim(3)->IsDisable() == 0);
  m_Window.Show(0);
  m_Hero.SetLevel(30);
  Goals().Process(0.6);
  EXPECT_FALSE(Bit(0, 3));  // not a second yet
  // The clock now stands at 1.2, past the limit, and the check runs.
  Goals().Process(0.6);
  EXPECT_TRUE(Bit(0, 3));
  // The clock restarts from zero rather than from the 0.2 left over.
  EXPECT_DOUBLE_EQ(Goals().m_dStep, 0.0);
  EXPECT_TRUE(Sent().empty());
  // The check refreshed the claimable entry of the closed window.
  EXPECT_EQ(Claim(3)->IsDisable(), 0);
}

TEST_F(RookieAward, ThePlugTakesCheckedGoalBitsAndShowsGoalNotices) {
  // The rows must exist before the messages arrive, or a taken award would have no container for
  // its stamp.
  m_Window.Open();
  struct Case {
    const char* name;
    std::vector<BYTE> body;
    BYTE set;
    BYTE goal;
    bool stored;
  };
  // Set 1 and goal 12 are the last values accepted, set 2 and goal 13 the first refused.
  const Case cases[] = {
      {"reached", {0, 5}, 0, 5, true},
      {"taken", {1, 6}, 1, 6, true},
      {"goal 12", {1, 12}, 1, 12, true},
      {"a third set", {2, 5}, 2, 5, false},
      {"set 255", {255, 7}, 255, 7, false},
      {"goal 13", {0, 13}, 0, 13, false},
      {"goal 200", {1, 200}, 1, 200, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_Hero.m_dwXinShouIntent[0] = m_Hero.m_dwXinShouIntent[1] = 0;
    Offer(289, c.body);
    // Joining both sets shows a stray bit in either one: goal 5 must leave exactly 32, a refused
    // message 0. Which set holds the bit is checked next.
    EXPECT_EQ(m_Hero.m_dwXinShouIntent[0] | m_Hero.m_dwXinShouIntent[1], c.stored ? 1u << c.goal : 0u);
    if (c.stored) {
      EXPECT_TRUE(Bit(c.set, c.goal));
    }
  }
  // A taken award gets its stamp at once; a message without the goal is dropped.
  m_Hero.m_dwXinShouIntent[0] = m_Hero.m_dwXinShouIntent[1] = 0;
  Offer(289, {1, 1});
  // The stamp's id is 600 plus the goal, hence 601. No separate refresh is called, so the message
  // itself must have caused it.
  EXPECT_NE(Entry(1)->Query(601), nullptr);
  // The set can be read but the goal is missing, so nothing may be stored.
  Offer(289, {0});
  EXPECT_EQ(m_Hero.m_dwXinShouIntent[0], 0u);
  // 288: text 21050 + code; a code without a text shows nothing.
  Offer(288, {1});
  Offer(288, {2});
  // An empty body has no code to read, so no notice may appear.
  Offer(288, {});
  // Of the three messages only code 1 leads to a text, 21050 + 1.
  EXPECT_EQ(m_Notice.Texts(), std::vector<std::wstring>{L"notice21051"});
  EXPECT_EQ(m_Plug.ProcessMsg(nullptr), CVLMCommon_Plug::PROCESS_MSG_NOT_MINE);
}

// Follows the window from its unbuilt state through the first opening to a second one, with one
// claimable and one taken award.
TEST_F(RookieAward, TheWindowBuildsItsListOnceAndFollowsEachAwardsState) {
  // Before the first Open nothing is there to refresh.
  m_Window.RefreshEntry(0);
  EXPECT_EQ(Entry(0), nullptr);
  EXPECT_EQ(m_Window.m_bBuilt, 0u);
  m_Hero.AddXinShouIntent(0, NXinShouIntent::E_Type(0));  // claimable
  // Only the taken bit is set, without the reached bit, and that must be enough for the stamp.
  m_Hero.AddXinShouIntent(1, NXinShouIntent::E_Type(2));  // taken
  m_Window.Open();
  EXPECT_EQ(m_Window.IsShow(), 1);
  EXPECT_EQ(m_Window.m_bBuilt, 1u);
  for (BYTE j = 0; j < 13; ++j) {
    SCOPED_TRACE(int(j));
    ASSERT_NE(Entry(j), nullptr);
    auto* text = dynamic_cast<CRXGUI_Cooking*>(Entry(j)->Query(static_cast<WORD>(400 + j)));
    ASSERT_NE(text, nullptr);
    // The other goals' conditions are not met by the fixture's hero, so their buttons stay
    // disabled.
    EXPECT_EQ(Claim(j)->IsDisable() == 0, j == 0);       // only the claimable award
    EXPECT_EQ(Entry(j)->Query(static_cast<WORD>(600 + j)) != nullptr, j == 2);  // the stamp
    // Awards 0 and 1 do have an item, but creating its icon fails, so the icon is freed rather
    // than placed. Award 0's count must still appear.
    EXPECT_EQ(Entry(j)->Query(static_cast<WORD>(300 + j)), nullptr);  // item 999999 has no icon row
  }
  // Only a count above 1 shows its text.
  EXPECT_NE(Entry(0)->Query(500), nullptr);
  // Award 1 has an item with count 1, award 2 has no item at all; neither gets a count control.
  EXPECT_EQ(Entry(1)->Query(501), nullptr);
  EXPECT_EQ(Entry(2)->Query(502), nullptr);
  EXPECT_EQ(CVLMClient_GUI_RookieAward::CountMarkup(1), L"");
  EXPECT_EQ(CVLMClient_GUI_RookieAward::CountMarkup(3),
            L"<Root><div Algin = Right Stroke = ff1c1c1c><br Gap = 29/><char>3</char></div></Root>");
  // A second Open keeps the list; a second refresh of a taken award adds no second stamp.
  CRXGUI_Container* first = Entry(0);
  m_Window.Show(0);
  m_Window.Open();
  // The same pointer shows that the containers were not created anew.
  EXPECT_EQ(Entry(0), first);
  const auto before = Entry(2)->m_vControl.Size();
  // The stamp is already there from the first opening, so the number of controls must not grow.
  m_Window.RefreshEntry(2);
  EXPECT_EQ(Entry(2)->m_vControl.Size(), before);
}

// Sends events straight to the window's handlers, so the disabled state of the buttons plays no
// part.
TEST_F(RookieAward, ClaimsSendTheAwardIndexAndCloseHides) {
  m_Window.Open();
  Click(200);
  // 200 and 212 are the first and last claim buttons, covering both ends of the index range.
  Click(212);
  const auto sent = SentOfType(228);
  ASSERT_EQ(sent.size(), 2u);
  // Four header bytes and one byte for the award index.
  EXPECT_EQ(sent[0].size(), 5u);
  EXPECT_EQ(At<BYTE>(sent[0], 4), 0);
  // Id 212 less the base 200 gives index 12.
  EXPECT_EQ(At<BYTE>(sent[1], 4), 12);
  Click(0);
  EXPECT_EQ(m_Window.IsShow(), 0);
  // The window has to be visible again, because Escape is handled here only while it is shown.
  m_Window.Show(1);
  EXPECT_EQ(m_Window.OnKeyDown(VK_ESCAPE, 0), 1);
  EXPECT_EQ(m_Window.IsShow(), 0);
}
