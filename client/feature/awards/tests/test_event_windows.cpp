// The event windows: the lottery's draw and result, the lucky tree's shakes, the festival's
// days and claims, the award hall's tabs, gift code and winner lists, and the world cup's
// matches, bets and schedule.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Progress.h"
#include "VLMClient_GUI_21Award.h"
#include "VLMClient_GUI_ActiveCodeWnd.h"
#include "VLMClient_GUI_AwardHall.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_FiveDayAward.h"
#include "VLMClient_GUI_KungHeiFatChoi.h"
#include "VLMClient_GUI_Lottery.h"
#include "VLMClient_GUI_MoneyTree.h"
#include "VLMClient_GUI_RevolvingTip.h"
#include "VLMClient_GUI_WorldCup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMClient_Util.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_DayAward.h"
#include "VLMCommon_Table_YaoQianShu.h"

using namespace actor_player_test;

namespace {

// Message bytes: type, length, then the body.
class EventMsg {
public:
  // Reserves the four header bytes and writes the type into the first two. The length stays 0
  // until Get fills it in.
  explicit EventMsg(WORD wType) : m_Bytes(4, '\0') { std::memcpy(&m_Bytes[0], &wType, 2); }
  EventMsg& U8(BYTE v) { return Raw(&v, 1); }
  EventMsg& U32(DWORD v) { return Raw(&v, 4); }
  // Two bytes a character whatever the size of wchar_t, and no terminator: a test that wants one
  // has to append it.
  EventMsg& Wide(const std::u16string& s) { return Raw(s.data(), 2 * s.size()); }
  EventMsg& Raw(const void* p, size_t n) {
    m_Bytes.append(static_cast<const char*>(p), n);
    return *this;
  }
  // Writes the length, header included, and returns a pointer into m_Bytes. The pointer holds
  // until more is appended or the message is destroyed, so take it last; calling Get again after
  // an append brings the length up to date.
  CRXNetwork_Parser_Msg* Get() {
    const WORD wLength = static_cast<WORD>(m_Bytes.size());
    std::memcpy(&m_Bytes[2], &wLength, 2);
    return reinterpret_cast<CRXNetwork_Parser_Msg*>(&m_Bytes[0]);
  }
  std::string m_Bytes;
};

// Starts hidden, as EventImage does, so that a control found shown later was shown by the window
// under test.
void EventButton(CRXGUI_Dialog& d, WORD id) {
  CRXGUI_Button* b = CRXGUI_Button::NewButton();
  b->SetID(id);
  RECT rc{0, 0, 31, 19};
  b->SetOneSub(0, &rc);
  b->Show(0);
  d.Push(id, b);
}
void EventRich(CRXGUI_Dialog& d, WORD id) {
  CRXGUI_Cooking* t = CRXGUI_Cooking::NewCooking();
  t->Create(id, 0);
  d.Push(id, t);
}
void EventImage(CRXGUI_Dialog& d, WORD id) {
  CRXGUI_Image* i = CRXGUI_Image::NewImage();
  i->SetID(id);
  i->Show(0);
  d.Push(id, i);
}
void EventRadio(CRXGUI_Dialog& d, WORD id) {
  CRXGUI_RadioButton* r = CRXGUI_RadioButton::NewRadioButton();
  r->SetID(id);
  d.Push(id, r);
}

// Click gives the lParam with the event in its high word and Ctl the wParam with the control id in
// its high word, the two halves that OnCommand takes apart.
long Click(WORD wEvent) { return MAKELONG(0, wEvent); }
DWORD Ctl(WORD wID) { return MAKELONG(0, wID); }

// Common ground for the event windows: the texts they look up, a level 30 hero, and the globals
// they read, saved here and put back in TearDown.
class EventWindows : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    std::vector<std::vector<std::wstring>> texts;
    // Most texts start with their own id, so a failed check tells which text was used, and their
    // placeholders show which values went in and in what order.
    auto row = [&](int id, const std::wstring& text) { texts.push_back({N(id), text, L"1"}); };
    row(6000, L"T6000:%d %d %d %d");
    row(6003, L"T6003");
    row(6009, L"T6009");
    for (int id = 21400; id <= 21402; ++id) row(id, L"win" + N(id) + L":%s");
    // A grade's text is 21402 plus the grade: grade 2 reads 21404.
    for (int id = 21403; id <= 21405; ++id) row(id, L"grade" + N(id) + L":%s");
    row(21406, L"start");
    row(7600, L"T7600:%s %s %d");
    row(7601, L"T7601:%s %d %s %s %d");
    row(7602, L"T7602");
    row(7603, L"T7603");
    row(7604, L"T7604");
    row(7605, L"T7605:%s %d %s %s");
    row(7606, L"T7606:%s %d %d");
    row(7607, L"T7607:%s %s");
    row(5801, L"T5801");
    row(20906, L"T20906");
    row(21502, L"closed");
    row(21503, L"left:%s");
    row(21504, L"soon");
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    // The lucky tree's amounts are looked up by level, and MoneyTreeWnd fills in the entries for
    // level 30.
    m_Hero.SetLevel(30);
    g.m_pHero = &m_Hero;
    m_OldTime = g.m_dwServerTime;
    m_OldElapsed = g.m_dServerTimeElapsed;
    m_OldCash = g.m_dwCashBalance;
    m_OldRights = g.m_dwAccountRights;
    // The chain's pointers are saved because the fixtures below replace them, some with windows
    // that are their own members and die with the fixture.
    m_OldTip = Chain().m_pRevolvingTip;
    m_OldFive = Chain().m_pFiveDayAward;
    m_OldCode = Chain().m_pActiveCodeWnd;
    m_OldLottery = Chain().m_pLotteryAward;
    // With no elapsed part, the server time is exactly the second a test sets, which the tests at
    // a deadline depend on.
    g.m_dServerTimeElapsed = 0.0;
  }
  void TearDown() override {
    g.m_dwServerTime = m_OldTime;
    g.m_dServerTimeElapsed = m_OldElapsed;
    g.m_dwCashBalance = m_OldCash;
    g.m_dwAccountRights = m_OldRights;
    Chain().m_pRevolvingTip = m_OldTip;
    Chain().m_pFiveDayAward = m_OldFive;
    Chain().m_pActiveCodeWnd = m_OldCode;
    Chain().m_pLotteryAward = m_OldLottery;
    g.m_TableLotteryMgr.Quit();
    // The global hero points at this fixture's member, so it is cleared before that member is
    // destroyed.
    g.m_pHero = nullptr;
    g.m_TableShowInfoMgr.Quit();
    PlayerTest::TearDown();
  }
  CVLMClient_GUI_Chain& Chain() { return g.m_GUI_Mgr.m_Chain; }
  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero m_Hero;
  DWORD m_OldTime = 0, m_OldCash = 0, m_OldRights = 0;
  double m_OldElapsed = 0.0;
  CVLMClient_GUI_RevolvingTip* m_OldTip = nullptr;
  CVLMClient_GUI_FiveDayAward* m_OldFive = nullptr;
  CVLMClient_GUI_ActiveCodeWnd* m_OldCode = nullptr;
  CVLMClient_GUI_21Award* m_OldLottery = nullptr;
};

// ---- lottery ----

class LotteryWnd : public EventWindows {
protected:
  void SetUp() override {
    EventWindows::SetUp();
    // The lottery is tested without a tip window on the chain; EventWindows::TearDown puts the
    // saved one back.
    Chain().m_pRevolvingTip = nullptr;
    EventButton(m_Wnd, 0);
    CRXGUI_TimerProgress* bar = CRXGUI_TimerProgress::NewTimerProgress();
    bar->SetID(1);
    m_Wnd.Push(1, bar);
    EventImage(m_Wnd, 2);
    EventRich(m_Wnd, 3);
    EventRich(m_Wnd, 4);
    for (WORD id : {10, 11, 12, 13}) EventImage(m_Wnd, id);
    m_Wnd.Show(0);
  }
  CVLMClient_GUI_Lottery m_Wnd;
};

TEST_F(LotteryWnd, ADrawCountsDownThenFlickersUnknownNamesFromAnEmptyTable) {
  EventMsg start(277);
  // A start message has three body bytes, here with a countdown of 2. The short message at the end
  // of this test has two and is refused.
  start.U8(2).U8(2).U8(10);
  ASSERT_TRUE(m_Wnd.OnStart(start.Get()));
  EXPECT_EQ(m_Wnd.IsShow(), 1);
  EXPECT_EQ(m_Wnd.m_byState, CVLMClient_GUI_Lottery::ST_COUNTDOWN);
  EXPECT_TRUE(m_Wnd.IsControlShown(10));
  EXPECT_TRUE(m_Wnd.IsControlShown(13));
  EXPECT_FALSE(m_Wnd.IsControlShown(11));
  EXPECT_FALSE(m_Wnd.IsControlShown(1));
  EXPECT_NE(m_Wnd.RichText(3).find(L"grade21404:"), std::wstring::npos);
  m_Wnd.Process(1.0);
  // The countdown drops by one for each second processed, 2 to 1 to 0. Reaching 0 does not change
  // the state yet; the next Process does that.
  EXPECT_EQ(m_Wnd.m_byCountdown, 1);
  m_Wnd.Process(1.0);
  EXPECT_EQ(m_Wnd.m_byCountdown, 0);
  m_Wnd.Process(0.02);  // the countdown at 0: the drawing starts
  EXPECT_EQ(m_Wnd.m_byState, CVLMClient_GUI_Lottery::ST_DRAWING);
  EXPECT_TRUE(m_Wnd.IsControlShown(1));
  // The frame that switched to the drawing is not counted, so four more frames pass without a name
  // and the fifth brings the first one.
  for (int frame = 1; frame <= 4; ++frame) {
    m_Wnd.Process(0.02);
    EXPECT_TRUE(m_Wnd.m_strShownName.empty()) << frame;
  }
  m_Wnd.Process(0.02);  // the fifth frame of the drawing
  // With no row to pick a player from, the flicker falls back to the unknown player's name and
  // type.
  EXPECT_EQ(m_Wnd.m_strShownName, L"未知玩家");
  EXPECT_EQ(m_Wnd.m_dwShownType, CVLMClient_GUI_Lottery::msc_dwUnknownType);
  // A short start message changes nothing.
  EventMsg shortStart(277);
  shortStart.U8(1).U8(1);
  EXPECT_FALSE(m_Wnd.OnStart(shortStart.Get()));
  EXPECT_EQ(m_Wnd.m_byState, CVLMClient_GUI_Lottery::ST_DRAWING);
}

TEST_F(LotteryWnd, TheResultNameIsCutAtNineWithinTheMessageEscapedAndTheLastGradeClosesAfterFiveSeconds) {
  // A countdown of 0 puts the window into a draw without a wait, and the result may then arrive at
  // any time.
  m_Wnd.Start(1, 0, 5);
  EventMsg result(276);
  // No terminator: the name ends with the message, and only 9 characters are kept.
  result.U8(1).U8(0).U8(3).U8(4).U32(0).U32(100001).Wide(u"<b>&abcdefghij");
  ASSERT_TRUE(m_Wnd.OnResult(result.Get()));
  EXPECT_EQ(m_Wnd.m_byState, CVLMClient_GUI_Lottery::ST_RESULT);
  // The message carries 14 characters and the first nine are kept: three for the tag, the
  // ampersand and abcde. The cut comes before the escaping, so the markup below still holds nine
  // characters although it is longer.
  EXPECT_EQ(m_Wnd.m_strShownName, L"<b>&abcde");
  EXPECT_EQ(m_Wnd.RichText(4), L"<Root><div Algin = Center><char>&lt;b&gt;&amp;abcde</char></div></Root>");
  EXPECT_TRUE(m_Wnd.IsControlShown(11));
  EXPECT_FALSE(m_Wnd.IsControlShown(13));
  m_Wnd.Process(4.0);
  EXPECT_EQ(m_Wnd.IsShow(), 1);
  // 4.0 and 1.5 make 5.5 seconds, past the five that a result stays up. The second byte of the
  // message, the next grade, was 0, so the window closes instead of counting down again.
  m_Wnd.Process(1.5);
  EXPECT_EQ(m_Wnd.IsShow(), 0);
  EXPECT_EQ(m_Wnd.m_byState, CVLMClient_GUI_Lottery::ST_IDLE);
  // A header-only result is ignored.
  EventMsg bare(276);
  EXPECT_FALSE(m_Wnd.OnResult(bare.Get()));
}

TEST_F(LotteryWnd, AResultWithANextGradeStartsItsCountdownAndOtherGradesShowNoText) {
  m_Wnd.Start(3, 0, 5);
  // The second argument is the next grade, 2, so after the result's five seconds the window goes
  // on to a new countdown and stays open.
  m_Wnd.Result(3, 2, 9, 5, 100001, L"甲");
  m_Wnd.Process(5.5);
  EXPECT_EQ(m_Wnd.m_byState, CVLMClient_GUI_Lottery::ST_COUNTDOWN);
  EXPECT_TRUE(m_Wnd.IsControlShown(12));
  EXPECT_FALSE(m_Wnd.IsControlShown(13));
  // The winner's name is cleared when the next countdown begins, so it is not taken for the new
  // grade's result.
  EXPECT_EQ(m_Wnd.RichText(4), L"");
  // Emptied first, so that a text written for grade 4 or 0, both outside the grades 1 to 3, would
  // be the only entry.
  m_Wnd.m_mapText.clear();
  m_Wnd.ShowGradeText(4);
  m_Wnd.ShowGradeText(0);
  EXPECT_TRUE(m_Wnd.m_mapText.empty());
}

// ---- lucky tree ----

class MoneyTreeWnd : public EventWindows {
protected:
  void SetUp() override {
    EventWindows::SetUp();
    for (WORD id : {0, 2, 4}) EventButton(m_Wnd, id);
    for (WORD id : {1, 5, 6}) EventRich(m_Wnd, id);
    CVLMCommon_Table_Config& config = CVLMCommon::m_TableConfig;
    m_OldVIP = config.m_dwYaoQianShuVIP[0];
    m_OldLevel2 = config.m_dwYaoQianShuLevel2;
    // Three shakes of each kind for a hero without VIP. The shipped values are kept aside so that
    // the cases do not depend on them.
    config.m_dwYaoQianShuVIP[0] = 3;
    config.m_dwYaoQianShuLevel2 = 20;
    CVLMCommon_Table_YaoQianShuMgr& tree = CVLMCommon::m_TableYaoQianShuMgr;
    tree.m_dwLevel2Money[30] = 500;
    tree.m_dwLevel2ZhenQi[30] = 70;
    // The nth shake of a kind costs 10 times n, so the price depends on how many were already
    // used: after one use the next costs 20.
    for (DWORD n = 1; n <= 4; ++n) tree.m_dwDayCount2Money[n] = 10 * n;
  }
  void TearDown() override {
    CVLMCommon::m_TableConfig.m_dwYaoQianShuVIP[0] = m_OldVIP;
    CVLMCommon::m_TableConfig.m_dwYaoQianShuLevel2 = m_OldLevel2;
    EventWindows::TearDown();
  }
  CVLMClient_GUI_MoneyTree m_Wnd;
  DWORD m_OldVIP = 0, m_OldLevel2 = 0;
};

TEST_F(MoneyTreeWnd, TheTextPricesAndShakesFollowTheUsesAndTheBalance) {
  // The first two numbers are the shakes already used of each kind. The number sent is the next
  // one, uses plus 1, and button 2 stands for kind 0, button 4 for kind 1. In the first case one
  // use makes the next shake number 2 at a price of 20, which a balance of 20 just covers and 19
  // does not.
  struct Case {
    const char* name;
    BYTE uses0, uses1;
    DWORD cash;
    WORD click;
    bool sent;
    BYTE number, kind;
  };
  const Case cases[] = {
      {"a balance equal to the price shakes", 1, 0, 20, 2, true, 2, 0},
      {"the true-qi kind", 0, 2, 30, 4, true, 3, 1},
      {"below the price nothing goes", 1, 0, 19, 2, false, 0, 0},
      {"no use of that kind left", 3, 0, 1000, 2, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_Hero.m_byMoneyTreeUses[0] = c.uses0;
    m_Hero.m_byMoneyTreeUses[1] = c.uses1;
    g.m_dwCashBalance = c.cash;
    // Takes up the new uses and balance, and also frees the button that the shake of the previous
    // case left waiting.
    m_Wnd.Refresh();
    Sent().clear();
    m_Wnd.OnCommand(Ctl(c.click), Click(1101));
    const auto sent = SentOfType(206);
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
    if (!c.sent) continue;
    // Four bytes of header, then the number of the shake and its kind.
    EXPECT_EQ(sent[0].size(), 6u);
    EXPECT_EQ(At<BYTE>(sent[0], 4), c.number);
    EXPECT_EQ(At<BYTE>(sent[0], 5), c.kind);
    // A second click before the answer does nothing: the button waits for the refresh.
    Sent().clear();
    m_Wnd.OnCommand(Ctl(c.click), Click(1101));
    EXPECT_TRUE(SentOfType(206).empty());
  }
  m_Hero.m_byMoneyTreeUses[0] = 1;
  m_Hero.m_byMoneyTreeUses[1] = 0;
  m_Wnd.Refresh();
  // One of three money shakes is used, which leaves 2 at 500 each; no true-qi shake is used, which
  // leaves 3 at 70 each.
  EXPECT_EQ(m_Wnd.RichText(1), L"T6000:2 500 3 70");
  EXPECT_NE(m_Wnd.RichText(5).find(L"20"), std::wstring::npos);
  EXPECT_TRUE(m_Wnd.IsButtonEnabled(2));
}

TEST_F(MoneyTreeWnd, NoShakeLeftGivesItsTextAndDisablesBothButtons) {
  // Both kinds are at their allowance of 3, so nothing is left and the plain text 6009 replaces
  // the one with counts.
  m_Hero.m_byMoneyTreeUses[0] = 3;
  m_Hero.m_byMoneyTreeUses[1] = 3;
  m_Wnd.Refresh();
  EXPECT_EQ(m_Wnd.RichText(1), L"T6009");
  EXPECT_FALSE(m_Wnd.IsButtonEnabled(2));
  EXPECT_FALSE(m_Wnd.IsButtonEnabled(4));
}

// ---- festival ----

// 2027-01-10 00:00 UTC+8.
constexpr DWORD kFestStart = 1799510400u;

class FestivalWnd : public EventWindows {
protected:
  void SetUp() override {
    EventWindows::SetUp();
    EventButton(m_Wnd, 0);
    EventRich(m_Wnd, 2);
    // Twelve slots, 0 to 11, one for each day before the deadline. Slot i has the button 100 + i
    // and the images 200 + i and 300 + i.
    for (WORD i = 0; i < 12; ++i) {
      EventButton(m_Wnd, static_cast<WORD>(100 + i));
      EventImage(m_Wnd, static_cast<WORD>(200 + i));
      EventImage(m_Wnd, static_cast<WORD>(300 + i));
    }
    m_Wnd.m_dwFestival[0] = kFestStart;
    // Saving ends and claiming starts 12 days after the first day, and the festival is over after
    // 20.
    m_Wnd.m_dwFestival[1] = kFestStart + 12 * 86400;
    m_Wnd.m_dwFestival[2] = kFestStart + 20 * 86400;
    m_OldRate = CVLMCommon::m_TableConfig.m_dValue21;
    CVLMCommon::m_TableConfig.m_dValue21 = 0.15;
    std::memset(m_Hero.m_dwNewYearGifts, 0, sizeof(m_Hero.m_dwNewYearGifts));
    // Slot 3 is the only one with an amount, so it is the one that can be claimed and the one that
    // keeps the icon alive.
    m_Hero.m_dwNewYearGifts[3] = 101;
    m_Wnd.Show(0);
  }
  void TearDown() override {
    CVLMCommon::m_TableConfig.m_dValue21 = m_OldRate;
    EventWindows::TearDown();
  }
  CVLMClient_GUI_KungHeiFatChoi m_Wnd;
  double m_OldRate = 0.0;
};

TEST_F(FestivalWnd, AtTheDeadlineOneDayIsLeftASecondLaterClaimsOpen) {
  g.m_dwServerTime = m_Wnd.Deadline();
  // The deadline second itself still counts as a day left, so claims open one second after it, not
  // on it.
  EXPECT_EQ(m_Wnd.GetDaysLeft(), 1);
  Sent().clear();
  m_Wnd.OnCommand(Ctl(103), Click(1101));  // before the claims open: only the text
  EXPECT_TRUE(SentOfType(357).empty());
  g.m_dwServerTime = m_Wnd.Deadline() + 1;
  EXPECT_EQ(m_Wnd.GetDaysLeft(), 0);
  m_Wnd.OnCommand(Ctl(104), Click(1101));  // an empty slot cannot be claimed
  EXPECT_TRUE(SentOfType(357).empty());
  m_Wnd.OnCommand(Ctl(103), Click(1101));
  const auto sent = SentOfType(357);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].size(), 5u);
  EXPECT_EQ(At<BYTE>(sent[0], 4), 3);
  // The button stays disabled between the claim and its answer, so the same slot cannot be asked
  // for twice.
  EXPECT_FALSE(m_Wnd.IsButtonEnabled(103));
  // The hero's amount is emptied before the answer is handled, because the window reads it then:
  // the button is freed but hidden, since slot 3 has nothing more to give.
  m_Hero.m_dwNewYearGifts[3] = 0;
  m_Wnd.OnClaimResult(4, 3);
  EXPECT_TRUE(m_Wnd.IsButtonEnabled(103));
  EXPECT_FALSE(m_Wnd.IsControlShown(103));
  EXPECT_EQ(m_Wnd.RichText(2).rfind(L"T7607:", 0), 0u);
  // Out-of-range answers change nothing.
  m_Wnd.OnClaimResult(4, 12);
}

TEST_F(FestivalWnd, TheIconDisappearsOnceOpenedAfterEverythingWasClaimed) {
  g.m_dwServerTime = kFestStart - 1;
  EXPECT_FALSE(m_Wnd.IsIconShown());
  g.m_dwServerTime = kFestStart;
  EXPECT_TRUE(m_Wnd.IsIconShown());
  g.m_dwServerTime = m_Wnd.Deadline() + 10;
  EXPECT_TRUE(m_Wnd.IsIconShown());  // an amount is left
  m_Hero.m_dwNewYearGifts[3] = 0;
  EXPECT_TRUE(m_Wnd.IsIconShown());  // not yet opened
  Sent().clear();
  // The first opening asks for the data with 287 and is remembered. With the claims open and no
  // amount left, that is also what lets the icon go.
  m_Wnd.Toggle();
  EXPECT_EQ(SentOfType(287).size(), 1u);
  m_Wnd.Toggle();
  m_Wnd.Toggle();
  EXPECT_EQ(SentOfType(287).size(), 1u);  // asked once
  EXPECT_FALSE(m_Wnd.IsIconShown());
  g.m_dwServerTime = m_Wnd.End() + 1;
  EXPECT_FALSE(m_Wnd.IsIconShown());
}

TEST_F(FestivalWnd, DatesAndRewardsUseTheServersUtc8CalendarInAnyMachineZone) {
  const char* old = std::getenv("TZ");
  // Copied at once, because setenv may overwrite the string that getenv returned.
  const std::string saved = old != nullptr ? old : "";
  for (const char* zone : {"UTC", "America/New_York", "Asia/Tokyo"}) {
    SCOPED_TRACE(zone);
    setenv("TZ", zone, 1);
    tzset();
    // This moment is midnight of January 10 in UTC+8 but still January 9 in UTC and in New York,
    // so a date taken from the machine's own zone would be a day off there.
    EXPECT_EQ(CVLMClient_GUI_KungHeiFatChoi::FormatDate(kFestStart), L"1月10日");
    EXPECT_EQ(m_Wnd.FormatSlotDate(2), L"1月12日");
    // The slots end at 11, so 12 has no date.
    EXPECT_EQ(m_Wnd.FormatSlotDate(12), L"");
  }
  setenv("TZ", saved.empty() ? "UTC" : saved.c_str(), 1);
  tzset();
  EXPECT_EQ(m_Wnd.SlotReward(3), 16u);  // 101 x 0.15 = 15.15, rounded up
  EXPECT_FALSE(m_Wnd.IsToday(3));       // no server row: no slot is today
  g.m_dwServerTime = kFestStart;
  // Event 1001 on a day button marks it as hovered and builds the tip for its slot.
  m_Wnd.OnCommand(Ctl(103), Click(1001));
  EXPECT_EQ(m_Wnd.m_wHoveredID, 103);
  // Slot 3 is three days after January 10, and its reward is 16. The deadline falls on January 22
  // and the last day is January 29, the day before the end at midnight of the 30th. From the first
  // second to the deadline are 12 whole days, and the deadline counts as one more, so 13 are left.
  EXPECT_EQ(m_Wnd.m_strTip, L"T7601:1月13日 16 1月22日 1月29日 13");
}

// ---- award hall ----

class AwardHallWnd : public EventWindows {
protected:
  void SetUp() override {
    EventWindows::SetUp();
    // The casts give the list one element type; three different window pointers could not be
    // deduced as one.
    for (CRXGUI_Dialog* d : {static_cast<CRXGUI_Dialog*>(&m_Five), static_cast<CRXGUI_Dialog*>(&m_Code),
                             static_cast<CRXGUI_Dialog*>(&m_Lottery)}) {
      EventButton(*d, 0);
      // Every hall window has its own copy of the tab buttons 10 to 16, since changing the tab
      // means hiding one window and showing another.
      for (WORD id = 10; id <= 16; ++id) EventRadio(*d, id);
    }
    for (WORD id : {1, 2, 3}) EventButton(m_Five, id);
    for (WORD id : {1, 2}) EventButton(m_Lottery, id);
    for (WORD id = 100; id <= 105; ++id) EventRich(m_Lottery, id);
    for (WORD id = 200; id <= 205; ++id) EventRich(m_Lottery, id);
    EventButton(m_Code, 2);
    // Binding comes after the tab buttons have been pushed, and each window passes its own m_nTab
    // along with itself.
    BindAwardHallTabs(&m_Five, &m_Five.m_nTab);
    BindAwardHallTabs(&m_Code, &m_Code.m_nTab);
    BindAwardHallTabs(&m_Lottery, &m_Lottery.m_nTab);
    // The hall windows reach one another through the chain, so the test's windows have to stand
    // there before a tab is clicked.
    Chain().m_pFiveDayAward = &m_Five;
    Chain().m_pActiveCodeWnd = &m_Code;
    Chain().m_pLotteryAward = &m_Lottery;
    for (CRXGUI_Dialog* d : {static_cast<CRXGUI_Dialog*>(&m_Five), static_cast<CRXGUI_Dialog*>(&m_Code),
                             static_cast<CRXGUI_Dialog*>(&m_Lottery)})
      d->Show(0);
  }
  CVLMClient_GUI_FiveDayAward m_Five;
  CVLMClient_GUI_ActiveCodeWnd m_Code;
  CVLMClient_GUI_21Award m_Lottery;
};

TEST_F(AwardHallWnd, TabSixteenOpensTheLotteryAwardInTheHallsPlaceAndTabTwelveNone) {
  m_Five.SetPos(120, 80);
  m_Five.Show(1);
  m_Five.OnCommand(Ctl(16), Click(1301));
  EXPECT_EQ(m_Five.IsShow(), 0);
  EXPECT_EQ(m_Lottery.IsShow(), 1);
  EXPECT_EQ(m_Lottery.m_nX, 120);
  // The gift code window stays hidden but has moved as well, so it would open in the same place.
  EXPECT_EQ(m_Code.m_nY, 80);
  EXPECT_EQ(m_Lottery.m_dwLoaded, 1u);  // the rules first
  EXPECT_TRUE(m_Lottery.IsControlShown(1));
  EXPECT_FALSE(m_Lottery.IsControlShown(2));
  EXPECT_EQ(m_Lottery.m_nTab, 16u);
  // No window belongs to tab 12, so the current one is hidden and nothing takes its place.
  m_Lottery.OnCommand(Ctl(12), Click(1301));
  EXPECT_EQ(m_Lottery.IsShow(), 0);
  EXPECT_EQ(m_Five.IsShow(), 0);
  EXPECT_EQ(m_Code.IsShow(), 0);
}

TEST_F(AwardHallWnd, OnlyNineAsciiLettersAndDigitsAreSentAsAGiftCode) {
  struct Case {
    const char* name;
    std::wstring code;
    bool sent;
  };
  const Case cases[] = {
      {"nine letters and digits", L"AB12cd34Z", true},
      {"eight characters", L"AB12cd34", false},
      {"ten characters", L"AB12cd34Z0", false},
      {"a wide character", L"AB12cd34礼", false},
      {"punctuation", L"AB12cd34!", false},
  };
  // The last two cases are nine characters long, so they pass the length check and are turned away
  // for their ninth character alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sent().clear();
    EXPECT_EQ(m_Code.SendCode(c.code), c.sent);
    const auto sent = SentOfType(306);
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
    if (!c.sent) continue;
    // Four bytes of header, one byte that is 0, and ten for the code: nine characters and a
    // closing zero.
    EXPECT_EQ(sent[0].size(), 15u);
    EXPECT_EQ(At<BYTE>(sent[0], 4), 0);
    EXPECT_EQ(sent[0].substr(5, 10), std::string("AB12cd34Z") + '\0');
  }
}

TEST_F(AwardHallWnd, WinnerListsTakeWholeIdsEscapedNamesAndBreakAfterEverySecondEntry) {
  // 64-bit ids: the low word is the GUID (server 3, object 5).
  const std::wstring id = std::to_wstring((1ull << 40) + (3ull << 20) + 5ull);
  // The id's bit 40 lies above the low word and is dropped. What remains is 3 shifted by 20 bits
  // plus 5, which is shown as 5-3. The last column is the grade and picks the text 102 plus the
  // grade; a grade of 9 has no text, and the sixth row is skipped for lack of a grade.
  m_Hero.m_BillBoard.m_mapRows[19] = {{L"1", id, L"<甲>", L"2"}, {L"2", id, L"乙", L"2"},
                                      {L"3", id, L"丙", L"2"},   {L"4", id, L"丁", L"1"},
                                      {L"5", id, L"戊", L"9"},   {L"6", id, L"short"}};
  m_Lottery.FillWinners();
  const std::wstring two = m_Lottery.RichText(104);
  const std::wstring entry = L"（ID：5-3）          </char>";
  // Three entries of grade 2 stand in row order, with the break after the second and none after
  // the third.
  EXPECT_EQ(two, L"<Root><div Algin = Left><char>&lt;甲&gt;" + entry + L"<char>乙" + entry + L"<br Gap = 2/><char>丙" +
                     entry + L"</div></Root>");
  EXPECT_EQ(m_Lottery.RichText(103), L"<Root><div Algin = Left><char>丁" + entry + L"</div></Root>");
  EXPECT_EQ(m_Lottery.RichText(105), L"");
}

TEST_F(AwardHallWnd, AClaimableDayIsClaimedOnceAndMarkedOnSuccess) {
  // No award rows: every unclaimed day counts as claimable.
  const std::vector<CVLMCommon_Table_DayAward> rows = CVLMCommon::m_TableDayAwardMgr.m_vecRows;
  CVLMCommon::m_TableDayAwardMgr.m_vecRows.clear();
  m_Hero.m_Server.dwFiveDay = 0;
  // Day buttons start at 100, so this selects day 0, the byte expected in the message.
  m_Five.m_dwSelected = 100;
  Sent().clear();
  m_Five.OnCommand(Ctl(1), Click(1101));
  m_Five.OnCommand(Ctl(1), Click(1101));  // pending: ignored
  const auto sent = SentOfType(229);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].size(), 5u);
  EXPECT_EQ(At<BYTE>(sent[0], 4), 0);
  // The answer names no day, so the window marks the one it has pending and then clears it. Day 0
  // turns dwFiveDay from 0 to 1.
  m_Five.OnClaimResult(true);
  EXPECT_EQ(m_Hero.m_Server.dwFiveDay, 1u);
  EXPECT_EQ(m_Five.GetDayStatus(0), 0);
  EXPECT_EQ(m_Five.m_byPendingDay, CVLMClient_GUI_FiveDayAward::msc_byNone);
  Sent().clear();
  m_Five.OnCommand(Ctl(1), Click(1101));  // claimed: nothing
  EXPECT_TRUE(SentOfType(229).empty());
  // The rows belong to a shared table, so they are put back for the tests that follow.
  CVLMCommon::m_TableDayAwardMgr.m_vecRows = rows;
}

// ---- world cup ----

class WorldCupWnd : public EventWindows {
protected:
  void SetUp() override {
    EventWindows::SetUp();
    // The first match uses the ids from 10 and the second those from 20: two buttons for the
    // sides, then four texts.
    for (WORD id : {0, 1, 2, 10, 11, 20, 21}) EventButton(m_Wnd, id);
    for (WORD id : {12, 13, 14, 15, 22, 23, 24, 25}) EventRich(m_Wnd, id);
    m_OldNames = CVLMCommon::m_TableConfig.m_vecContestNames;
    // Three names, so sides 0 to 2 have one and side 9 has none.
    CVLMCommon::m_TableConfig.m_vecContestNames = {L"甲队", L"乙队", L"丙队"};
  }
  void TearDown() override {
    CVLMCommon::m_TableConfig.m_vecContestNames = m_OldNames;
    EventWindows::TearDown();
  }
  // Fills in the 16 bytes of a match: the id, the opening and closing times at 4 and 8, the two
  // sides at 12 and 13, and at 14 a value that a bet sends back.
  static CVLMClient_GUI_WorldCup::CMatch Match(DWORD id, BYTE a, BYTE b) {
    CVLMClient_GUI_WorldCup::CMatch m;
    std::memcpy(m.m_byData, &id, 4);
    const DWORD opens = 100, closes = 5000;
    std::memcpy(m.m_byData + 4, &opens, 4);
    std::memcpy(m.m_byData + 8, &closes, 4);
    m.m_byData[12] = a;
    m.m_byData[13] = b;
    m.m_byData[14] = 2;
    return m;
  }
  CVLMClient_GUI_WorldCup m_Wnd;
  std::vector<std::wstring> m_OldNames;
};

TEST_F(WorldCupWnd, SlotOneBetsNeedTwoFilledSlotsAndSidesOutOfRangeHaveNoName) {
  // Lies between the opening time 100 and the closing time 5000, so bets are open and 4800 seconds
  // remain for the countdown checked further down.
  g.m_dwServerTime = 200;
  m_Wnd.Reset();
  EXPECT_EQ(m_Wnd.IsShow(), 1);
  EventMsg first(273);
  first.Raw(Match(7, 0, 9).m_byData, 16);
  ASSERT_TRUE(m_Wnd.AddMatch(first.Get()));
  EXPECT_EQ(m_Wnd.RichText(12), L"<Root><div Algin = Center><char>甲队</char></div></Root>");
  EXPECT_EQ(m_Wnd.RichText(13), L"<Root><div Algin = Center><char></char></div></Root>");
  EXPECT_EQ(m_Wnd.RichText(14), L"");
  Sent().clear();
  // Button 20 belongs to the second match, and just one has been added, so there is nothing to bet
  // on.
  m_Wnd.OnCommand(Ctl(20), Click(1101));
  EXPECT_TRUE(SentOfType(219).empty());
  m_Wnd.OnCommand(Ctl(11), Click(1101));
  auto sent = SentOfType(219);
  ASSERT_EQ(sent.size(), 1u);
  // Four bytes of header, four for the match id, then the match's byte 14, the side bet on and one
  // more byte. Button 11 is the second side, so the 9 from Match is sent even though it has no
  // name.
  EXPECT_EQ(sent[0].size(), 11u);
  EXPECT_EQ(At<DWORD>(sent[0], 4), 7u);
  EXPECT_EQ(At<BYTE>(sent[0], 8), 2);
  EXPECT_EQ(At<BYTE>(sent[0], 9), 9);
  EXPECT_EQ(At<BYTE>(sent[0], 10), 1);
  // An empty slot counts but shows nothing; a third match is ignored; a short one too.
  g.m_dwAccountRights = 1;
  // 255 as a side marks the slot as empty. It still takes up the second place, which is why the
  // third match is refused.
  EXPECT_TRUE(m_Wnd.AddMatch(Match(8, 255, 1)));
  EXPECT_FALSE(m_Wnd.IsControlShown(20));
  EXPECT_FALSE(m_Wnd.AddMatch(Match(9, 1, 2)));
  EXPECT_EQ(m_Wnd.m_byMatchCount, 2);
  Sent().clear();
  m_Wnd.OnCommand(Ctl(20), Click(1101));
  EXPECT_TRUE(SentOfType(219).empty());
  m_Wnd.Reset();
  EventMsg shortMatch(273);
  shortMatch.U32(1);
  // Eight bytes in all, where a match needs the header and 16 more.
  EXPECT_FALSE(m_Wnd.AddMatch(shortMatch.Get()));
  ASSERT_TRUE(m_Wnd.AddMatch(Match(3, 1, 2)));
  // The line with the match id and side numbers appears now that the account rights are 1; it was
  // empty for the first match, before they were set.
  EXPECT_EQ(m_Wnd.RichText(14), L"<Root><div Algin = Center><char>ID[3] [1]vs[2]</char></div></Root>");
  m_Wnd.RefreshTimes();
  EXPECT_EQ(m_Wnd.RichText(15), L"left:" + CVLMClient_Util::FormatHourMinSec(4800));
  // The header-only requests: 218 by button 1, 220 when the hidden window is toggled.
  Sent().clear();
  m_Wnd.OnCommand(Ctl(1), Click(1101));
  m_Wnd.Show(0);
  // Toggling asks for fresh data when it opens the window, so the window is hidden first.
  m_Wnd.Toggle();
  ASSERT_EQ(SentOfType(218).size(), 1u);
  ASSERT_EQ(SentOfType(220).size(), 1u);
  EXPECT_EQ(SentOfType(218)[0].size(), 4u);
  EXPECT_EQ(SentOfType(220)[0].size(), 4u);
}

}  // namespace
