// The activity sign-up confirmation (box 51) and the sign-up page (9921): the kinds' texts,
// the requests sent (C2G 343, 303), the notice removed or put back.
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "VLMClient_GUI_BaoMing.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_Tip.h"
#include "VLMClient_GUI_YCBM.h"
#include "VLMClient_Global.h"
#include "VLMClient_Table_ShowInfo.h"

using namespace actor_player_test;

namespace {

// Fixture that points the chain's tip and message box at objects the tests can read: its own
// m_Tip, and the GUI manager's box, which is also the one the test bodies open and answer.
class SignUpPages : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // Each row is an id, a text such as "signup4550" and "1". The ids are the six texts the
    // confirmation test expects, so a kind's box has a row to show.
    std::vector<std::vector<std::wstring>> texts;
    for (int id : {4550, 4551, 4552, 4562, 4657, 4664}) texts.push_back({N(id), L"signup" + N(id), L"1"});
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    // The chain's pointers are saved before they are replaced, since m_Tip dies with the fixture
    // and the chain outlives it.
    m_pOldTip = Chain().m_pTip;
    m_pOldBox = Chain().m_pMsgBox;
    Chain().m_pTip = &m_Tip;
    Chain().m_pMsgBox = &g.m_GUI_Mgr.MsgBoxInfo();
    // Zero seconds means no sign-up time is running, so closing a page queues no notice unless a
    // test sets the time itself.
    g.m_HeroCopyInfo.m_dwSignUpSeconds = 0;
  }
  void TearDown() override {
    Chain().m_pTip = m_pOldTip;
    Chain().m_pMsgBox = m_pOldBox;
    g.m_HeroCopyInfo.m_dwSignUpSeconds = 0;
    // The box belongs to the global GUI, so it is hidden here rather than left open for the next
    // test.
    g.m_GUI_Mgr.MsgBoxInfo().Show(0);
    g.m_TableShowInfoMgr.Quit();
    PlayerTest::TearDown();
  }
  CVLMClient_GUI_Chain& Chain() { return g.m_GUI_Mgr.m_Chain; }
  // The control id travels in the high word of the first parameter and 1101 in the high word of
  // the second. The low words stay 0, so id 2 would be sent as 0x00020000.
  static void Click(CVLMClient_GUI_YCBM& page, WORD wID) { page.OnCommand(MAKELONG(0, wID), MAKELONG(0, 1101)); }
  bool Pending(BYTE byType) const { return m_Tip.Find(byType) != nullptr; }

  CVLMClient_Global& g = g_Global;
  CVLMClient_GUI_Tip m_Tip;
  CVLMClient_GUI_Tip* m_pOldTip = nullptr;
  CVLMClient_GUI_MsgBoxInfo* m_pOldBox = nullptr;
};

}  // namespace

TEST_F(SignUpPages, TheConfirmationBoxShowsTheKindsTextAndSendsTheKindOnlyWhenConfirmed) {
  const struct {
    BYTE kind;
    DWORD text;  // 0: no box
  } cases[] = {{4, 4551}, {34, 4551}, {24, 4550}, {42, 4550}, {26, 4552}, {40, 4552},
               {46, 4562}, {58, 4657}, {62, 4664}, {5, 0},    {0, 0},    {255, 0}};
  CVLMClient_GUI_MsgBoxInfo& box = g.m_GUI_Mgr.MsgBoxInfo();
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    box.Show(0);
    // The type is zeroed for each case because the kinds without a box come last in the table. A
    // 51 left by the case before would otherwise hide whether a box was opened.
    box.m_nType = 0;
    Sent().clear();
    EXPECT_EQ(CVLMClient_GUI_BaoMing::ConfirmSignUp(c.kind), c.text != 0);
    // A kind without a text must return false, leave the box type at 0 and send nothing.
    if (c.text == 0) {
      EXPECT_EQ(box.m_nType, 0);
      EXPECT_TRUE(Sent().empty());
      continue;
    }
    EXPECT_EQ(box.m_nType, 51);
    EXPECT_EQ(box.m_nParam1, c.kind);
    EXPECT_EQ(CVLMClient_GUI_BaoMing::SignUpTextID(c.kind), c.text);
    EXPECT_TRUE(SentOfType(343).empty()) << "nothing before the answer";
    // Confirm is what sends the request, with the kind the box kept in m_nParam1.
    box.Confirm();
    const std::vector<std::string> sent = SentOfType(343);
    ASSERT_EQ(sent.size(), 1u);
    // Five bytes are four bytes of head, with the type in the first two, and the kind at offset 4.
    EXPECT_EQ(sent[0].size(), 5u);
    EXPECT_EQ(At<BYTE>(sent[0], 4), c.kind);
  }
  box.Show(0);
  ASSERT_TRUE(CVLMClient_GUI_BaoMing::ConfirmSignUp(42));
  // Cleared after the box opens, so only what Cancel itself sends is counted.
  Sent().clear();
  box.Cancel();
  EXPECT_TRUE(SentOfType(343).empty()) << "cancelling sends nothing";
}

TEST_F(SignUpPages, TheScriptsPagesReadTheirAwardsAndAPageForEachActivity) {
  CVLMClient_GUI_YCBM page;
  page.SetYCBMParams(42, "<Root>quiz</Root>", "301001x301002x301003x301004x301005");
  page.SetYCBMParams(56, "<Root>arena</Root>", "");
  // Split at each x this gives 7, oops, 12 and an empty tail, of which only 7 and 12 are kept.
  page.SetYCBMParams(46, "<Root>run</Root>", "7xoopsx12x");
  ASSERT_NE(page.FindPage(42), nullptr);
  EXPECT_EQ(page.FindPage(42)->vecAwards, (std::vector<DWORD>{301001, 301002, 301003, 301004, 301005}));
  EXPECT_TRUE(page.FindPage(56)->vecAwards.empty());
  EXPECT_EQ(page.FindPage(46)->vecAwards, (std::vector<DWORD>{7, 12})) << "pieces that are no numbers are skipped";
  // Setting activity 42 again must replace the five awards with the single 9, not add to them.
  page.SetYCBMParams(42, "<Root>again</Root>", "9");
  EXPECT_EQ(page.FindPage(42)->strText, L"<Root>again</Root>") << "a page is replaced";
  EXPECT_EQ(page.FindPage(42)->vecAwards, (std::vector<DWORD>{9}));
  // Open of an activity without a page leaves the window as it was.
  page.Show(0);
  page.Open(34);
  EXPECT_EQ(page.IsShow(), 0);
  EXPECT_EQ(page.m_byActivity, 0);
  page.Open(42);
  EXPECT_EQ(page.IsShow(), 1);
  EXPECT_EQ(page.m_byActivity, 42);
  // The same missing page is tried again with the window open: it must neither hide it nor switch
  // it away from 42.
  page.Open(34);
  EXPECT_EQ(page.m_byActivity, 42);
  EXPECT_EQ(page.IsShow(), 1);
}

TEST_F(SignUpPages, SigningUpSendsTheActivitysRequestAndTakesItsNoticeOff) {
  const struct {
    BYTE activity;
    WORD type;  // 0: none
  } cases[] = {{34, 343}, {42, 343}, {46, 343}, {49, 343}, {54, 343}, {56, 303}, {24, 0}, {58, 0}};
  CVLMClient_GUI_YCBM page;
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.activity));
    page.SetYCBMParams(c.activity, "<Root>x</Root>", "");
    // A notice is queued first, so that finding none after the click proves the sign-up took it
    // off.
    m_Tip.AddTip(c.activity, -1.0);
    page.Open(c.activity);
    // Only messages sent by the click itself are counted, not those from opening the page.
    Sent().clear();
    Click(page, CVLMClient_GUI_YCBM::C_SIGN_UP);
    EXPECT_EQ(page.IsShow(), 0);
    EXPECT_FALSE(Pending(c.activity));
    // Activities 24 and 58 have no request, yet the window still hides and the notice still goes.
    if (c.type == 0) {
      EXPECT_TRUE(Sent().empty());
      continue;
    }
    ASSERT_EQ(Sent().size(), 1u);
    const std::string& m = Sent()[0];
    EXPECT_EQ(At<WORD>(m, 0), c.type);
    if (c.type == 343) {
      EXPECT_EQ(m.size(), 5u);
      EXPECT_EQ(At<BYTE>(m, 4), c.activity);
    } else {
      // Request 303 carries two bytes after the four-byte head, 56 and 142, so it is one byte
      // longer than 343.
      EXPECT_EQ(m.size(), 6u);
      EXPECT_EQ(At<BYTE>(m, 4), 56);
      EXPECT_EQ(At<BYTE>(m, 5), 142);
    }
  }
}

TEST_F(SignUpPages, ClosingWhileTheSignUpTimeRunsPutsTheNoticeBack) {
  // The notice put back can have another number than the activity: 46 gives 47, 58 gives 61 and 62
  // gives 63, while 42 gives itself. Activity 49 gives none even with time left, and 46 gives none
  // at 0 seconds.
  const struct {
    BYTE activity;
    DWORD seconds;
    BYTE notice;  // 0: none queued
  } cases[] = {{46, 180, 47}, {58, 180, 61}, {62, 180, 63}, {42, 180, 42}, {49, 180, 0}, {46, 0, 0}};
  CVLMClient_GUI_YCBM page;
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.activity));
    // The queue is emptied for each case, so the size check of 1 counts only the notice from this
    // close.
    m_Tip.m_vecTips.clear();
    page.SetYCBMParams(c.activity, "<Root>x</Root>", "");
    page.Open(c.activity);
    g.m_HeroCopyInfo.m_dwSignUpSeconds = c.seconds;
    Sent().clear();
    Click(page, CVLMClient_GUI_YCBM::C_CLOSE);
    EXPECT_EQ(page.IsShow(), 0);
    EXPECT_TRUE(Sent().empty());
    if (c.notice == 0) {
      EXPECT_TRUE(m_Tip.m_vecTips.empty());
    } else {
      ASSERT_EQ(m_Tip.m_vecTips.size(), 1u);
      EXPECT_EQ(m_Tip.m_vecTips[0].byType, c.notice);
      EXPECT_EQ(m_Tip.m_vecTips[0].dSeconds, -1.0) << "queued with no time";
    }
  }
  // Esc hides without the notice handling.
  m_Tip.m_vecTips.clear();
  // With 180 seconds left, the close button on 46 would queue notice 47, so an empty queue shows
  // that Esc takes another path.
  g.m_HeroCopyInfo.m_dwSignUpSeconds = 180;
  page.Open(46);
  EXPECT_EQ(page.OnKeyDown(27, 0), 1);
  EXPECT_EQ(page.IsShow(), 0);
  EXPECT_TRUE(m_Tip.m_vecTips.empty());
}
