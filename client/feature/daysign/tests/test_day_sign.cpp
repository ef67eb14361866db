// The daily sign-in: the state the hero-info message fills, its queries, the four requests
// and the server's four answers through the plug, and the sign-in window's refreshes.
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_Image.h"
#include "VLMClient_DaySign.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_DaySign.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_PlugDaySign.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_ChongJiAward.h"
#include "VLMCommon_Table_QianDao.h"

using namespace actor_player_test;

namespace {

// Runs the sign-in state, the plug and the window together on one hero. SetUp swaps the global
// tables, gift states and the chain's window pointer for test values and TearDown puts them back,
// so tests don't affect each other through those globals.
class DaySign : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    std::vector<std::vector<std::wstring>> texts;
    // Each text is "text" plus its id, so a test can tell from the last notice exactly which row
    // was shown.
    for (int id : {1522, 10300, 10301, 10302, 10303, 10304, 10305, 10306, 10312, 10313, 10314, 10400, 10401, 10402})
      texts.push_back({N(id), L"text" + N(id), L"0"});
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    m_OldSign = CVLMCommon::m_TableQianDaoMgr;
    m_OldRush = CVLMCommon::m_TableChongJiAwardMgr.m_vecRows;
    // Tiers of 3, 7 and 15 days (the month's limit 15); level-rush rows of 100 seconds and
    // of none.
    CVLMCommon::m_TableQianDaoMgr.m_vecRows.clear();
    for (uint32_t days : {3u, 7u, 15u}) {
      CVLMCommon_Table_QianDao row;
      row.m_dwCount = days;
      CVLMCommon::m_TableQianDaoMgr.m_vecRows.push_back(row);
    }
    // Set by hand because the rows are pushed directly into the table; it must agree with the last
    // tier pushed.
    CVLMCommon::m_TableQianDaoMgr.m_dwMaxCount = 15;
    CVLMCommon::m_TableChongJiAwardMgr.m_vecRows.assign(2, CVLMCommon_Table_ChongJiAward());
    CVLMCommon::m_TableChongJiAwardMgr.m_vecRows[0].m_dwSeconds = 100;
    CVLMCommon::m_TableChongJiAwardMgr.m_vecRows[1].m_dwSeconds = 0xFFFFFFFFu;
    m_OldStates[0] = g.m_byTimedRewardState[0];
    m_OldStates[1] = g.m_byTimedRewardState[1];
    g.m_byTimedRewardState[0] = g.m_byTimedRewardState[1] = 0;
    m_Hero.m_Bag.SetOpenSlots(10);
    g.m_pHero = &m_Hero;
    m_pOldWindow = g.m_GUI_Mgr.m_Chain.m_pDaySign;
    // The answers reach the window through this pointer, which is why a test can offer a message
    // and then check controls without calling a refresh itself.
    g.m_GUI_Mgr.m_Chain.m_pDaySign = &m_Window;
    // Controls start hidden, so a later Shown check that passes proves the code under test showed
    // them.
    for (WORD id : {5, 6, 7, 8, 40}) Button(id);
    for (WORD id : {9, 18, 19, 20, 21, 22, 30, 31, 41, 42}) Image(id);
  }
  void TearDown() override {
    // Must happen before the fixture is destroyed, or the chain would keep a pointer to a dead
    // window.
    g.m_GUI_Mgr.m_Chain.m_pDaySign = m_pOldWindow;
    CVLMCommon::m_TableQianDaoMgr = m_OldSign;
    CVLMCommon::m_TableChongJiAwardMgr.m_vecRows = m_OldRush;
    g.m_byTimedRewardState[0] = m_OldStates[0];
    g.m_byTimedRewardState[1] = m_OldStates[1];
    g.m_TableShowInfoMgr.Quit();
    PlayerTest::TearDown();
  }
  void Button(WORD id) {
    CRXGUI_Button* b = CRXGUI_Button::NewButton();
    b->SetID(id);
    b->Show(0);
    m_Window.Push(id, b);
  }
  void Image(WORD id) {
    CRXGUI_Image* i = CRXGUI_Image::NewImage();
    i->SetID(id);
    i->Show(0);
    m_Window.Push(id, i);
  }
  // The query result is used unchecked, so ask only for ids created in SetUp; Enabled further
  // needs the id to be a button.
  bool Shown(WORD id) { return m_Window.Query(id)->m_bShow != 0; }
  bool Enabled(WORD id) { return dynamic_cast<CRXGUI_Button*>(m_Window.Query(id))->IsDisable() == 0; }
  // Builds a whole message: type at offset 0, total length at 2, body from 4. Offer(708, {1, 3})
  // gives the six bytes C4 02 06 00 01 03. It also expects the plug to handle the message, so it
  // fits only the plug's own types, though a body too short for its fields still passes.
  void Offer(WORD type, std::vector<BYTE> body) {
    std::vector<BYTE> bytes(4, 0);
    const WORD length = static_cast<WORD>(4 + body.size());
    std::memcpy(&bytes[0], &type, 2);
    std::memcpy(&bytes[2], &length, 2);
    bytes.insert(bytes.end(), body.begin(), body.end());
    EXPECT_EQ(m_Plug.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(bytes.data())),
              CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  }
  CVLMClient_DaySign& Sign() { return m_Hero.m_DaySign; }

  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero m_Hero;
  CVLMClient_PlugDaySign m_Plug;
  CVLMClient_GUI_DaySign m_Window;
  CVLMClient_GUI_DaySign* m_pOldWindow = nullptr;
  TestNotice m_Notice;
  CVLMCommon_Table_QianDaoMgr m_OldSign;
  std::vector<CVLMCommon_Table_ChongJiAward> m_OldRush;
  BYTE m_OldStates[2] = {0, 0};
};

}  // namespace

TEST_F(DaySign, SigningSendsOnceWhilePendingAndTheAnswerCountsTheDay) {
  // The arguments are the days signed, the bits of the claimed tiers and whether today is signed:
  // nine days, tier 0 claimed, today open.
  Sign().SetSignState(9, 0x01, false);
  EXPECT_TRUE(Sign().CanSignToday());
  EXPECT_TRUE(Sign().Sign());
  EXPECT_FALSE(Sign().Sign());  // pending: nothing more
  const auto sent = SentOfType(402);
  ASSERT_EQ(sent.size(), 1u);
  // The request is the bare header, with no body.
  EXPECT_EQ(sent[0].size(), 4u);
  m_Window.Show(1);
  // Result 0 is success: 9 + 1 = 10 days, which also takes the count display from one digit to
  // two.
  Offer(532, {0});
  EXPECT_EQ(Sign().GetSignCount(), 10);
  EXPECT_TRUE(Sign().IsSignedToday());
  EXPECT_EQ(m_Notice.Texts().back(), L"text10305");
  EXPECT_TRUE(Shown(9));
  EXPECT_TRUE(Shown(18));                  // two digits
  EXPECT_EQ(m_Window.Query(19)->m_nX, 267);  // the units moved right
  // Signed today: refused with its text, nothing sent.
  Sent().clear();
  EXPECT_FALSE(Sign().Sign());
  EXPECT_TRUE(SentOfType(402).empty());
  // A failed sign clears the pending flag without counting.
  Sign().SetSignState(4, 0, false);
  EXPECT_TRUE(Sign().Sign());
  Offer(532, {1});
  EXPECT_EQ(Sign().GetSignCount(), 4);
  EXPECT_EQ(m_Notice.Texts().back(), L"text10306");
  EXPECT_TRUE(Sign().Sign());
  // All days of the month signed.
  Sign().SetSignState(15, 0, false);
  EXPECT_FALSE(Sign().CanSignToday());
}

TEST_F(DaySign, TiersAreClaimedWhenReachedAndTheCurrentTierStopsAtTheLast) {
  struct Case {
    BYTE count, claimed, tier;
  };
  // The current tier is the lowest unclaimed one, reached or not: 5 days with bit 0 set gives tier
  // 1 although it needs 7 days. With all three bits set it stays at 2 instead of moving on to 3,
  // which has no row.
  const Case cases[] = {{0, 0x0, 0}, {5, 0x1, 1}, {20, 0x3, 2}, {20, 0x7, 2}};
  for (const Case& c : cases) {
    Sign().SetSignState(c.count, c.claimed, true);
    EXPECT_EQ(Sign().GetCurrentTier(), c.tier) << int(c.claimed);
  }
  // Five days reach only the 3-day tier, so of the three claims below just the first sends a
  // message.
  Sign().SetSignState(5, 0x0, true);
  EXPECT_TRUE(Sign().HasClaimable());
  EXPECT_TRUE(Sign().ClaimTier(0));
  EXPECT_FALSE(Sign().ClaimTier(1));  // 7 days not reached
  EXPECT_FALSE(Sign().ClaimTier(5));  // no row
  const auto sent = SentOfType(211);
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].size(), 5u);
  EXPECT_EQ(At<BYTE>(sent[0], 4), 0);
  // The answers: tier 0 claimed; a tier beyond the eight bits changes nothing.
  Offer(708, {0, 0});
  EXPECT_TRUE(Sign().IsTierClaimed(0));
  EXPECT_EQ(m_Notice.Texts().back(), L"text10300");
  // Bit 9 would still fit in the 32-bit mask and 200 is past its width, so the two indexes test
  // different ways of corrupting it; the mask must stay 1, from tier 0 alone.
  Offer(708, {9, 0});
  Offer(708, {200, 0});
  EXPECT_EQ(Sign().m_dwClaimedTiers, 1u);
  // The second byte is the result, and each refusal has its own text: 3 gives 10302 and 1 gives
  // 10301.
  Offer(708, {1, 3});
  EXPECT_EQ(m_Notice.Texts().back(), L"text10302");
  Offer(708, {1, 1});
  EXPECT_EQ(m_Notice.Texts().back(), L"text10301");
}

TEST_F(DaySign, LevelRushAwardsByStateAndTheirClaims) {
  g.m_dwServerTime = 1000;
  // The arguments are the claimed bits, the claimable bits and the base time. The states seen in
  // this test are 0 claimed, 1 claimable, 3 running and 4 no such row.
  Sign().SetChongJiState(0x0, 0x1, 800);  // 200 seconds since the base: row 0's 100 passed
  EXPECT_EQ(Sign().GetChongJiState(0), 1);  // claimable even after its limit
  EXPECT_EQ(Sign().GetChongJiState(1), 3);  // no limit
  EXPECT_EQ(Sign().GetChongJiState(2), 4);  // no row
  std::wstring text;
  EXPECT_TRUE(Sign().GetChongJiTimeText(0, text));
  // The text follows the time alone: 200 seconds have passed against a limit of 100, so it reads
  // as expired while the state still allows the claim.
  EXPECT_EQ(text, L"已过期");
  EXPECT_TRUE(Sign().GetChongJiTimeText(1, text));
  EXPECT_EQ(text, L"永久");
  m_Window.RefreshRewardSlot(0);
  EXPECT_TRUE(Shown(6));
  EXPECT_TRUE(Enabled(6));
  // Award n uses button 6 + n. A running award keeps its button visible but disabled.
  m_Window.RefreshRewardSlot(1);
  EXPECT_TRUE(Shown(7));
  EXPECT_FALSE(Enabled(7));
  EXPECT_TRUE(Sign().ClaimChongJiAward(0));
  EXPECT_FALSE(Sign().ClaimChongJiAward(1));
  const auto sent = SentOfType(376);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(At<BYTE>(sent[0], 4), 0);
  Offer(646, {0, 0});
  EXPECT_EQ(Sign().GetChongJiState(0), 0);
  // No refresh is called here; the answer itself made the window swap the button for the claimed
  // mark.
  EXPECT_TRUE(Shown(21));
  EXPECT_FALSE(Shown(6));
  // An index beyond the two awards changes nothing.
  Offer(646, {2, 0});
  Offer(646, {255, 0});
  EXPECT_EQ(Sign().m_dwClaimedRush, 1u);
  // The body is a bit mask, not an index: 0x2 makes award 1 claimable.
  Offer(574, {0x2});
  EXPECT_EQ(Sign().GetChongJiState(1), 1);
  // Not claimable, not past its limit: still running.
  Sign().SetChongJiState(0x0, 0x0, 990);
  // 1000 - 990 = 10 seconds, still under row 0's limit of 100.
  EXPECT_EQ(Sign().GetChongJiState(0), 3);
}

TEST_F(DaySign, SpecialAwardsKindTwoChecksAwardOne) {
  struct Case {
    BYTE kind;
    BYTE state0, state1;
    bool sent;
  };
  const Case cases[] = {{0, 1, 0, true}, {0, 0, 1, false}, {1, 0, 1, true}, {2, 0, 1, true}, {2, 1, 0, false}};
  for (const Case& c : cases) {
    // Requests of the previous case would otherwise be counted in this one.
    Sent().clear();
    g.m_byTimedRewardState[0] = c.state0;
    g.m_byTimedRewardState[1] = c.state1;
    EXPECT_EQ(Sign().ClaimSpecialAward(c.kind), c.sent) << int(c.kind);
    const auto sent = SentOfType(310);
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
    // The byte sent is the kind itself, not the index of the state checked: kind 2 sends 2
    // although state 1 decides whether it may be claimed.
    if (c.sent) { EXPECT_EQ(At<BYTE>(sent[0], 4), c.kind); }
  }
}

TEST_F(DaySign, DeadlineTexts) {
  std::wstring text;
  // Takes the deadline, the current time and the text to fill; the result tells whether the
  // deadline has passed.
  EXPECT_FALSE(CVLMClient_DaySign::DeadlineText(0xFFFFFFFFu, 100, text));  // never ends: not ended
  EXPECT_EQ(text, L"永久");
  EXPECT_TRUE(CVLMClient_DaySign::DeadlineText(50, 100, text));
  EXPECT_EQ(text, L"已过期");
  EXPECT_FALSE(CVLMClient_DaySign::DeadlineText(100 + 3600, 100, text));
  // An hour is left; only the presence of a text is checked, so its format may change without
  // breaking this test.
  EXPECT_FALSE(text.empty());
}

TEST_F(DaySign, OpenItemsKeepTheAwardBarIcon) {
  Sign().SetSignState(0, 0x0, false);
  // Both level-rush awards are claimed, so the open sign-in tiers are what keeps HasUnclaimed
  // true.
  Sign().SetChongJiState(0x3, 0x0, 0);
  EXPECT_TRUE(Sign().HasUnclaimed());
  Sign().SetSignState(20, 0x7, true);
  EXPECT_FALSE(Sign().HasUnclaimed());
  EXPECT_FALSE(Sign().HasClaimable());
  // With every tier and rush award claimed, one gift state of 1 is enough to turn both queries
  // true again.
  g.m_byTimedRewardState[1] = 1;
  EXPECT_TRUE(Sign().HasUnclaimed());
  EXPECT_TRUE(Sign().HasClaimable());
}

TEST_F(DaySign, ShortAnswersAreDroppedAndOtherTypesPassOn) {
  Sign().SetSignState(3, 0, false);
  // One byte where two are needed, then none at all: neither may change a claimed mask, yet both
  // count as handled.
  Offer(708, {0});
  Offer(646, {});
  EXPECT_EQ(Sign().m_dwClaimedTiers, 0u);
  EXPECT_EQ(Sign().m_dwClaimedRush, 0u);
  // Reads as type 0x0201 = 513 with length 4, which is none of the plug's types.
  std::vector<BYTE> other = {1, 2, 4, 0};
  EXPECT_EQ(m_Plug.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(other.data())),
            CVLMCommon_Plug::PROCESS_MSG_NOT_MINE);
}

TEST_F(DaySign, TheWindowShowsTheSelectedTiersButton) {
  Sign().SetSignState(5, 0x1, true);
  // Holds 10 + tier and must be set before ShowTier, which acts only on the selected tier.
  m_Window.m_nSelectedTier = 11;
  m_Window.ShowTier(1, 0);
  EXPECT_TRUE(Shown(5));
  EXPECT_FALSE(Enabled(5));  // 7 days not reached
  m_Window.m_nSelectedTier = 10;
  m_Window.ShowTier(0, 0);
  EXPECT_FALSE(Shown(5));
  EXPECT_TRUE(Shown(20));  // claimed
  // The special gift's state chooses the claim control.
  g.m_byTimedRewardState[0] = 0;
  // True selects kind 0, so gift state 0 decides between controls 40 and 41.
  m_Window.SelectKind(true);
  EXPECT_TRUE(Shown(41));
  EXPECT_FALSE(Shown(40));
  g.m_byTimedRewardState[0] = 1;
  // Writing the global state does not touch the window; the button changes only at this refresh.
  m_Window.RefreshSignButton();
  EXPECT_TRUE(Shown(40));
  EXPECT_FALSE(Shown(41));
}

TEST_F(DaySign, GiftPreviewsWithoutTheirModelResourcesStayEmptyAndTheSetUpRunsAgain) {
  Sign().SetSignState(9, 0x01, false);
  // No NPC model resource 700011 or 700046: nothing is made and the window still opens.
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    m_Window.Open();
    EXPECT_EQ(m_Window.IsShow(), 1);
    // The set-up is not marked done while the previews are missing, so the second opening goes
    // through it again and must end in the same state.
    EXPECT_EQ(m_Window.m_bSetUp, 0);
    for (CVLMClient_Core_3DObj* model : m_Window.m_pModels) EXPECT_EQ(model, nullptr);
    m_Window.Draw(0.1, 0, nullptr);  // no model to draw
    m_Window.Close();
  }
}
