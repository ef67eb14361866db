// The activity list and the activity time table: pages, progress texts, today's order by
// the server's clock in the UTC+8 day.
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "VLMClient_GUI_CopyTip.h"
#include "VLMClient_GUI_HuoDongTip.h"
#include "VLMClient_GUI_HuoDongTipTime.h"
#include "VLMClient_GUI_LeiTaiResult.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Table_Tips.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"

using namespace actor_player_test;

namespace {

// Checks the activity list, the daily time table, the arena result window and the dungeon tip by
// comparing the markup they build with literal strings. Most tests describe rows as HuoDongTipRow
// values, which the fixture turns into a table file and loads into the shared manager; the windows
// are then called directly. The arena tests instead pass in a hand-built message or an array of
// entries, and the dungeon test writes its own table. Hero, tables, day code and server time are
// global, so whatever a test changes there must be put back.
struct HuoDongTipRow {
  int id;
  int type;
  int activity;
  // Kept as text so that a test can supply a count that is no number, such as "x" or an empty
  // cell.
  std::wstring count;
  // Times of day are written as hours times 100 plus minutes: 1230 is 12:30.
  int start = 0;
  int end = 0;
  // Matches the day code 1 that Starts asks for.
  std::wstring days = L"1";
  std::wstring name = L"";
};

class HuoDongTipWindows : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    g.m_pHero = &m_Hero;
  }
  // m_Hero is a member and dies with the fixture, so the global pointer to it is cleared here. The
  // day code and the config value are static and would otherwise carry over into later tests.
  void TearDown() override {
    g.m_TableHuoDongTipMgr.Quit();
    g.m_pHero = nullptr;
    CVLMCommon::m_TableConfig.m_dwYaoQianShuVIP[0] = 0;
    CVLMClient_GUI_HuoDongTipTime::ms_byDayCode = 0;
    PlayerTest::TearDown();
  }
  // Each call replaces the whole table, so a test can go through several data sets. An ASSERT
  // failing in here ends this helper but not the calling test.
  void Rows(const std::vector<HuoDongTipRow>& rows) {
    std::vector<std::vector<std::wstring>> cells;
    for (const HuoDongTipRow& r : rows) {
      const std::wstring name = r.name.empty() ? L"act" + N(r.id) : r.name;
      // Seventeen cells in column order. The start time is the tenth, which Starts reads back as
      // m_nValue10.
      cells.push_back({N(r.id), N(r.type), N(r.activity), L"0", name, r.count, L"desc", L"time", L"text9", N(r.start),
                       N(r.end), L"gui/icon/act.tga", L"1", L".", L"1x2", L"explain", r.days});
    }
    Write("HuoDongTip.txt", CVLMClient_Table_HuoDongTip::msc_dwColumns, cells);
    g.m_TableHuoDongTipMgr.Quit();
    ASSERT_TRUE(g.m_TableHuoDongTipMgr.Init());
  }
  // The name is fixed to act1, so this fits a row with id 1 and no name of its own.
  static std::wstring Line(const wchar_t* second) {
    return std::wstring(L"<Root><div Algin = Center Stroke = ff221f0d><char>act1</char><br Gap = 0/><char>") + second +
           L"</char></div></Root>";
  }
  // Uses the start time to identify a row, so rows within one data set need different starts.
  std::vector<int> Starts(int now) {
    std::vector<int> out;
    for (const auto* r : CVLMClient_GUI_HuoDongTipTime::TodayOrder(1, now)) out.push_back(r->m_nValue10);
    return out;
  }

  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero m_Hero;
};

}  // namespace

TEST_F(HuoDongTipWindows, SeventeenEntriesMakeThreePagesAndThePageButtonsStopAtTheEnds) {
  std::vector<HuoDongTipRow> rows;
  // Eight rows fit on a page: 17 entries make 8 + 8 + 1, so the last page has one filled row and
  // seven empty ones.
  for (int i = 1; i <= 17; ++i) rows.push_back({i, 0, 100 + i, L"3"});
  rows.push_back({40, 1, 3, L"1"});  // a time-table row is not listed
  Rows(rows);
  CVLMClient_GUI_HuoDongTip wnd;
  wnd.RefreshPage();
  EXPECT_EQ(wnd.m_strPageText, CVLMClient_GUI_HuoDongTip::PageMarkup(0, 3));
  const auto click = [&](WORD id) { wnd.OnCommand(MAKELONG(0, id), MAKELONG(0, 1101)); };
  click(5);  // previous on page 0: nothing
  EXPECT_EQ(wnd.m_dwPage, 0u);
  click(6);
  click(6);
  EXPECT_EQ(wnd.m_dwPage, 2u);
  click(6);  // next on the last page: nothing
  EXPECT_EQ(wnd.m_dwPage, 2u);
  EXPECT_EQ(wnd.m_strPageText, CVLMClient_GUI_HuoDongTip::PageMarkup(2, 3));
  EXPECT_FALSE(wnd.m_strRowText[0].empty());
  for (int n = 1; n < 8; ++n) EXPECT_TRUE(wnd.m_strRowText[n].empty()) << n;
  // The explanation button of an empty row does nothing; a row's entry is chosen by page.
  click(103);
  // The selection is an index into the whole list: page 2 times 8 plus row 0 gives 16.
  wnd.SelectEntry(0);
  EXPECT_EQ(wnd.m_bySelected, 16);
}

TEST_F(HuoDongTipWindows, NoEntriesReadOneOfZero) {
  Rows({{40, 1, 3, L"1"}});
  CVLMClient_GUI_HuoDongTip wnd;
  wnd.RefreshPage();
  // The shown page number is the index plus one, even when there are no pages, hence 1/0. The one
  // row loaded is of type 1 and belongs to the time table.
  EXPECT_EQ(wnd.m_strPageText, L"<Root><div Algin = Center><char Stroke = ff221f0d>1/0</char></div></Root>");
  wnd.OnCommand(MAKELONG(0, 6), MAKELONG(0, 1101));
  EXPECT_EQ(wnd.m_dwPage, 0u);
}

TEST_F(HuoDongTipWindows, ProgressTextsFollowTheActivity) {
  // For activity 1004 the limit of 3 holds for each of the two counters: 4 uses count as 3, and 3
  // more make 6 of 2 x 3. The row's own count of 9 does not appear.
  CVLMCommon::m_TableConfig.m_dwYaoQianShuVIP[0] = 3;
  m_Hero.m_byMoneyTreeUses[0] = 4;
  m_Hero.m_byMoneyTreeUses[1] = 3;
  m_Hero.m_mapDailyCount[10] = 37;
  m_Hero.m_mapDailyCount[20] = 2;
  // This counts what is left, while the text shows what is used: 3 - 1 gives (2/3) for activity
  // 1002.
  m_Hero.m_dwChallengesLeft = 1;
  struct Case {
    int activity;
    const wchar_t* count;
    // A count of zero, of letters or of nothing leaves no total to show, so the progress line is
    // dropped altogether.
    const wchar_t* second;  // null: the name alone
  } cases[] = {
      {1004, L"9", L"(6/6)"}, {10, L"5", L"(1/5/5)"}, {20, L"4", L"(2/4)"}, {1002, L"3", L"(2/3)"},
      {20, L"0", nullptr},    {20, L"x", nullptr},    {20, L"", nullptr},
  };
  for (const Case& c : cases) {
    Rows({{1, 0, c.activity, c.count}});
    const CVLMClient_Table_HuoDongTip* row = g.m_TableHuoDongTipMgr.Query(1);
    ASSERT_NE(row, nullptr);
    const std::wstring markup = CVLMClient_GUI_HuoDongTip::NameMarkup(*row);
    if (c.second == nullptr)
      EXPECT_EQ(markup, L"<Root><div Algin = Center Stroke = ff221f0d><char>act1</char></div></Root>") << c.activity;
    else
      EXPECT_EQ(markup, Line(c.second)) << c.activity << " " << std::string(c.count, c.count + 1);
  }
}

TEST_F(HuoDongTipWindows, TodaysOrderPutsWhatIsOverLast) {
  Rows({{1, 1, 3, L"1", 1200, 1300}, {2, 1, 4, L"1", 1500, 1600}});
  // At 12:00 the first is over (a start equal to now counts as over) and goes last.
  EXPECT_EQ(Starts(1200), (std::vector<int>{1500, 1200}));
  // One minute later the first row has started and keeps its place at the front.
  EXPECT_EQ(Starts(1201), (std::vector<int>{1200, 1500}));
  const auto* first = g.m_TableHuoDongTipMgr.Query(1);
  EXPECT_FALSE(CVLMClient_GUI_HuoDongTipTime::IsRunning(*first, 1200));
  EXPECT_TRUE(CVLMClient_GUI_HuoDongTipTime::IsRunning(*first, 1201));
  Rows({{1, 1, 3, L"1", 2000, 2100}, {2, 1, 4, L"1", 800, 900}, {3, 1, 5, L"1", 1000, 1100}});
  // Ordered by start the rows are 800, 1000, 2000. At 10:30 the first has ended and moves to the
  // end, while 1000 is running and becomes the head.
  EXPECT_EQ(Starts(1030), (std::vector<int>{1000, 2000, 800}));
  // Over but behind a running one: not moved.
  Rows({{1, 1, 3, L"1", 800, 2300}, {2, 1, 4, L"1", 900, 930}});
  EXPECT_EQ(Starts(1000), (std::vector<int>{800, 900}));
  // Another day code lists nothing.
  EXPECT_TRUE(CVLMClient_GUI_HuoDongTipTime::TodayOrder(5, 1000).empty());
}

TEST_F(HuoDongTipWindows, TheTimeTableUsesTheServersUtc8ClockAndPages) {
  std::vector<HuoDongTipRow> rows;
  // Eleven hourly rows from 00:00 to 10:00, each lasting until ten to the hour as written (100 to
  // 150 is 01:00 to 01:50). The 00:00 row alone is activity 56.
  for (int i = 0; i < 11; ++i) rows.push_back({i + 1, 1, i == 0 ? 56 : 3, L"2", 100 * i, 100 * i + 50});
  Rows(rows);
  CVLMClient_GUI_HuoDongTipTime::ms_byDayCode = 1;
  // The fixture does not reset the server time, so the test saves both values and restores them at
  // its end.
  const DWORD oldTime = g.m_dwServerTime;
  const double oldElapsed = g.m_dServerTimeElapsed;
  // The large number is 14:00 UTC, or 22:00 in UTC+8; taking off sixteen and a half hours leaves
  // 05:30 there. A clock read in plain UTC would give 2130 and fail the next check.
  g.m_dwServerTime = 1797516000 - 16 * 3600 - 1800;  // 05:30 (UTC+8) is 21:30 UTC the day before
  g.m_dServerTimeElapsed = 0.0;
  EXPECT_EQ(CVLMClient_GUI_HuoDongTipTime::ServerClock(), 530);
  CVLMClient_GUI_HuoDongTipTime wnd;
  wnd.RefreshPage();
  // Ten rows fit on a page, so the eleventh opens a second one.
  EXPECT_EQ(wnd.m_dwPageCount, 2u);
  ASSERT_EQ(wnd.m_vecShown[0].size(), 4u);
  // 05:00-05:50 runs: white, first.
  EXPECT_EQ(wnd.m_vecShown[0][0],
            L"<Root><div Algin = Center Color = ffffffff Stroke = ff221f0d><char>05:00</char></div></Root>");
  // Activity 56's count reads 0 and the slash and its column.
  bool found56 = false;
  // At 05:30 the 00:00 row is over and has moved behind the coming ones. Both pages are searched,
  // so the check does not depend on where it lands.
  for (DWORD p = 0; p < 2; ++p) {
    wnd.SetPage(p);
    for (const auto& cells : wnd.m_vecShown)
      if (!cells.empty() && cells[0].find(L"00:00") != std::wstring::npos) {
        // Without this flag the loop would pass even if the row were missing.
        found56 = true;
        // The 2 is the row's own count. The colour is grey because the row is over, against white
        // for the running one.
        EXPECT_EQ(cells[3], L"<Root><div Algin = Center Color = ffaaaaaa Stroke = ff221f0d><char>0/2</char></div></Root>");
      }
  }
  EXPECT_TRUE(found56);
  wnd.SetPage(1);
  EXPECT_EQ(wnd.m_mapRows.size(), 1u);
  g.m_dwServerTime = oldTime;
  g.m_dServerTimeElapsed = oldElapsed;
}

namespace {

// Builds a message of type 549: type and length as two-byte values, a count byte, then 30 bytes
// per entry (20 name, 2 value, 4 type id, 4 quality). Count and entries are separate arguments so
// that the count can promise more than the message holds.
std::string LeiTaiListMsg(BYTE count, int entries, const std::u16string& firstName) {
  std::string m(4, '\0');
  const WORD type = 549;
  std::memcpy(&m[0], &type, 2);
  m.push_back(static_cast<char>(count));
  for (int e = 0; e < entries; ++e) {
    // Ten UTF-16 units padded with zeros; a name of ten characters fills the field and leaves no
    // terminator. char16_t keeps the unit at two bytes where wchar_t is wider.
    char16_t name[10] = {};
    const std::u16string n = e == 0 ? firstName : u"p" + std::u16string(1, static_cast<char16_t>(u'0' + e));
    for (size_t i = 0; i < n.size() && i < 10; ++i) name[i] = n[i];
    m.append(reinterpret_cast<const char*>(name), 20);
    const WORD value = static_cast<WORD>(100 + e);
    m.append(reinterpret_cast<const char*>(&value), 2);
    const DWORD typeID = 100001 + 1000 * static_cast<DWORD>(e % 4), quality = static_cast<DWORD>(e + 1);
    m.append(reinterpret_cast<const char*>(&typeID), 4);
    m.append(reinterpret_cast<const char*>(&quality), 4);
  }
  // The length includes the header and is known only now, so it is written over the two bytes
  // reserved at the start: seven entries give 5 + 7 x 30 = 215.
  const WORD length = static_cast<WORD>(m.size());
  std::memcpy(&m[2], &length, 2);
  return m;
}

}  // namespace

TEST_F(HuoDongTipWindows, TheArenaListShowsAtMostFiveRowsAndNeverReadsPastTheMessage) {
  CVLMClient_GUI_LeiTaiResult wnd;
  std::string msg = LeiTaiListMsg(7, 7, u"一二三四五六七八九十");
  wnd.ShowList(reinterpret_cast<CRXNetwork_Parser_Msg*>(&msg[0]));
  EXPECT_NE(wnd.IsShow(), 0);
  ASSERT_EQ(wnd.m_vecRows.size(), 5u);
  for (const auto& row : wnd.m_vecRows) EXPECT_EQ(row.size(), 4u);
  // The closing tag right after the tenth character shows that reading stopped at the end of the
  // field, although no zero ends the name.
  EXPECT_NE(wnd.m_vecRows[0][2].find(L"一二三四五六七八九十</char>"), std::wstring::npos);
  EXPECT_NE(wnd.m_vecRows[0][2].find(L"0xffff9600"), std::wstring::npos);
  // The fifth entry has index 4 and therefore the value 100 + 4.
  EXPECT_NE(wnd.m_vecRows[4][3].find(L">104<"), std::wstring::npos);
  // A count of 3 in a message that holds two entries: two rows.
  msg = LeiTaiListMsg(3, 2, u"ab");
  wnd.ShowList(reinterpret_cast<CRXNetwork_Parser_Msg*>(&msg[0]));
  // Two entries end at byte 65 and a third would need 95, so the message length limits the rows,
  // not the count. The third row is also emptied of what the previous list left in it.
  EXPECT_EQ(wnd.m_vecRows[1].size(), 4u);
  EXPECT_TRUE(wnd.m_vecRows[2].empty());
  EXPECT_NE(wnd.m_vecRows[0][2].find(L">ab</char>"), std::wstring::npos);
  // A count of 0: every row cleared, the window shown.
  wnd.Show(0);
  msg = LeiTaiListMsg(0, 0, u"");
  wnd.ShowList(reinterpret_cast<CRXNetwork_Parser_Msg*>(&msg[0]));
  for (const auto& row : wnd.m_vecRows) EXPECT_TRUE(row.empty());
  EXPECT_NE(wnd.IsShow(), 0);
}

TEST_F(HuoDongTipWindows, TheDamageRankingFillsTheTopThreeAndEscapesNames) {
  CVLMClient_GUI_LeiTaiResult wnd;
  // The entries come in rising order, so finding 9 in the first row proves the sorting by damage.
  // The name contains ]]>, which closes a CDATA section in XML and so must not reach the markup
  // unchanged.
  const CVLMClient_GUI_LeiTaiResult::CEntry entries[] = {{L"low", 5}, {L"a]]>b", 9}};
  wnd.ShowResult(entries, 2);
  EXPECT_EQ(wnd.m_nForm, 0);
  EXPECT_EQ(wnd.m_vecRows[0].size(), 3u);
  EXPECT_NE(wnd.m_vecRows[0][2].find(L">9<"), std::wstring::npos);
  EXPECT_EQ(wnd.m_vecRows[0][1].find(L"a]]>b"), std::wstring::npos);
  EXPECT_NE(wnd.m_vecRows[1][2].find(L">5<"), std::wstring::npos);
  EXPECT_TRUE(wnd.m_vecRows[2].empty());
}

TEST_F(HuoDongTipWindows, TheDungeonTipShowsEnabledRowsAndItsBanners) {
  // The second cell switches a row on or off: row 5 carries 0 and must not be shown.
  Write("CopyTip.txt", CVLMClient_Table_CopyTip::msc_dwColumns,
        {{L"26", L"1", L"tip26", L"."}, {L"100", L"1", L"tip100", L"."}, {L"5", L"0", L"off", L"."}, {L"7", L"1", L"tip7", L"."}});
  ASSERT_TRUE(g.m_TableCopyTipMgr.Init());
  CVLMClient_GUI_CopyTip tip;
  tip.ShowTip(26);
  EXPECT_NE(tip.IsShow(), 0);
  EXPECT_EQ(tip.m_strText, L"<Root><div Algin = Left>tip26</div></Root>");
  // The rectangle's right edge is inclusive, hence the + 1: a width of 126 means right minus left
  // is 125.
  EXPECT_EQ(tip.m_rcBanner.right - tip.m_rcBanner.left + 1, 126);
  tip.ShowTip(100);
  EXPECT_EQ(tip.m_rcBanner.right - tip.m_rcBanner.left + 1, 91);
  tip.ShowTip(7);
  // Tip 7 has no banner, so the rectangle left by tip 100 has to be reset.
  EXPECT_EQ(tip.m_rcBanner.right, 0);
  // A disabled row hides the tip that was showing; an unknown id in HideTip changes nothing.
  tip.ShowTip(5);
  EXPECT_EQ(tip.IsShow(), 0);
  tip.ShowTip(7);
  tip.HideTip(999);
  EXPECT_NE(tip.IsShow(), 0);
  tip.HideTip(7);
  EXPECT_EQ(tip.IsShow(), 0);
  // The fixture's TearDown does not release this table, so the test does it itself.
  g.m_TableCopyTipMgr.Quit();
}
