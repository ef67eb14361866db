// The hero's activity state and the dungeon plug: records and counters, the once-a-second
// step and its status lines, the map entry's timers, the weekend and weekly clocks of the
// UTC+8 day, the award notices, sign-ups, notices by code, the camp battle, the 2v2 bracket
// and the arena ranking.
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "VLMClient_CopyInfo.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_CopyInfo.h"
#include "VLMClient_GUI_CopyTip.h"
#include "VLMClient_GUI_LeiTaiResult.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_PK2V2.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_PlugCopyInfo.h"
#include "VLMClient_Table_ShowInfo.h"

using namespace actor_player_test;

namespace {

// Message bytes: type, length, then the body.
class CopyInfoMsg {
public:
  // The four zero bytes are the header: the type goes into the first two now, and Get fills in the
  // length.
  explicit CopyInfoMsg(WORD wType) : m_Bytes(4, '\0') { std::memcpy(&m_Bytes[0], &wType, 2); }
  CopyInfoMsg& U8(BYTE v) { return Raw(&v, 1); }
  CopyInfoMsg& U16(WORD v) { return Raw(&v, 2); }
  CopyInfoMsg& U32(DWORD v) { return Raw(&v, 4); }
  CopyInfoMsg& F64(double v) { return Raw(&v, 8); }
  // A short string: u8 count, UTF-16 units.
  CopyInfoMsg& Short(const std::u16string& s) {
    // The count is one byte, so a text may have at most 255 units. It counts units, not bytes,
    // hence the factor 2 below.
    U8(static_cast<BYTE>(s.size()));
    return Raw(s.data(), 2 * s.size());
  }
  // Appends in memory order without padding, which is how the plug's cursor reads the fields.
  // Returning the object lets the fields be chained.
  CopyInfoMsg& Raw(const void* p, size_t n) {
    m_Bytes.append(static_cast<const char*>(p), n);
    return *this;
  }
  // Call it after the last field: the length, header included, is written here. The pointer leads
  // into m_Bytes, so appending more or destroying the object makes it invalid.
  CRXNetwork_Parser_Msg* Get() {
    const WORD wLength = static_cast<WORD>(m_Bytes.size());
    std::memcpy(&m_Bytes[2], &wLength, 2);
    return reinterpret_cast<CRXNetwork_Parser_Msg*>(&m_Bytes[0]);
  }
  std::string m_Bytes;
};

// Each test sends real message bytes through the plug and then looks at the global state and at
// windows owned by the fixture. Since both state and chain are global, SetUp puts the fixture's
// windows in and TearDown puts the old ones back.
class CopyInfo : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // Texts: "T<id>" and the values in order, so that a line shows what filled it.
    std::vector<std::vector<std::wstring>> texts;
    auto row = [&](int id, const std::wstring& text) { texts.push_back({N(id), text, L"1"}); };
    row(4500, L"3:%d/%d %d:%d;");
    row(4501, L"4:%d/%d %d:%d;");
    row(4506, L"11-wait;");
    row(4514, L"11-run;");
    row(4508, L"15:%d:%d;");
    row(4510, L"17-wait;");
    row(4511, L"17:%d:%d;");
    row(4515, L"26:%d:%d %d %d %d %s;");
    row(4519, L"x%d");
    row(4520, L"none");
    row(4526, L"39:%s %d %s %d %s %d %s %d;");
    row(4576, L"54:%d %s %d:%d;");
    row(4579, L"56:%d %d %d %d:%d;");
    row(4581, L"56-prep:%d:%d;");
    row(4593, L"56-end:%d:%d;");
    row(4596, L"60:%s %d:%d;");
    row(4597, L"1005-soon:%s;");
    row(4650, L"1005-later;");
    row(4653, L"1008:%d:%d;");
    row(20800, L"1013:%d %s %d %s %d %d %d %d %d:%d;");
    row(4524, L"signup35");
    row(15001, L"pair0");
    row(15003, L"pair2");
    row(15007, L"pairX%d");
    row(15009, L"leave%d");
    row(15014, L"pairState");
    row(15017, L"leaveState");
    row(4553, L"reg0");
    row(4557, L"reg4");
    row(40, L"count%d");
    // The rows must be on disk before Init below loads the table.
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    m_Hero.m_dwID = 77;
    m_Hero.m_dwGuildID = 0;
    g.m_pHero = &m_Hero;
    // Starts from empty role states, so that records left by an earlier test are not seen.
    g.ResetRoleStates();
    // The chain's own windows are kept for TearDown before they are replaced.
    m_OldPanel = Chain().m_pCopyInfo;
    m_OldTip = Chain().m_pCopyTip;
    m_OldBox = Chain().m_pMsgBox;
    m_OldLeiTai = Chain().m_pLeiTaiResult;
    m_OldPK = Chain().m_pPK2V2;
    Chain().m_pCopyInfo = &m_Panel;
    Chain().m_pCopyTip = &m_Tip;
    // The manager's own box is used here, not a fixture member, because the plug reaches it both
    // through the chain and through MsgBoxInfo(), and both ways must lead to the same box.
    Chain().m_pMsgBox = &g.m_GUI_Mgr.MsgBoxInfo();
    Chain().m_pLeiTaiResult = &m_LeiTai;
    Chain().m_pPK2V2 = &m_PK;
    m_OldTime = g.m_dwServerTime;
    m_OldElapsed = g.m_dServerTimeElapsed;
    // Calls recorded so far are dropped, so BoxCalled finds just those made by the test itself.
    BoxHost().m_Calls.clear();
  }
  // The chain must let go of the fixture's windows here, because they are destroyed with the
  // fixture and the global chain lives on. The states are reset while the hero is still set.
  void TearDown() override {
    Chain().m_pCopyInfo = m_OldPanel;
    Chain().m_pCopyTip = m_OldTip;
    Chain().m_pMsgBox = m_OldBox;
    Chain().m_pLeiTaiResult = m_OldLeiTai;
    Chain().m_pPK2V2 = m_OldPK;
    g.m_dwServerTime = m_OldTime;
    g.m_dServerTimeElapsed = m_OldElapsed;
    g.ResetRoleStates();
    g.m_pHero = nullptr;
    g.m_TableShowInfoMgr.Quit();
    PlayerTest::TearDown();
  }
  CVLMClient_GUI_Chain& Chain() { return g.m_GUI_Mgr.m_Chain; }
  CVLMClient_CopyInfo& State() { return g.m_HeroCopyInfo; }
  // The ASSERT sits in a void helper, so a failure ends Send but not the test that called it.
  void Send(CopyInfoMsg& msg) {
    ASSERT_EQ(m_Plug.ProcessMsg(msg.Get()), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  }
  // Builds message 650 in the order OnActivityInfo reads it: id, time, four counters.
  void Activity(BYTE id, double time, DWORD c0 = 0, DWORD c1 = 0, DWORD c2 = 0, DWORD c3 = 0) {
    CopyInfoMsg msg(650);
    msg.U8(id).F64(time).U32(c0).U32(c1).U32(c2).U32(c3);
    Send(msg);
  }
  // The elapsed part is zeroed too, so that the server clock stands exactly at t.
  void SetNow(DWORD t) {
    g.m_dwServerTime = t;
    g.m_dServerTimeElapsed = 0.0;
  }
  bool BoxCalled(const std::string& call) const {
    for (const std::string& c : BoxHost().m_Calls)
      if (c == call) return true;
    return false;
  }

  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero m_Hero;
  CVLMClient_PlugCopyInfo m_Plug;
  TestNotice m_Notice;
  CVLMClient_GUI_CopyInfo m_Panel;
  CVLMClient_GUI_CopyTip m_Tip;
  CVLMClient_GUI_LeiTaiResult m_LeiTai;
  CVLMClient_GUI_PK2V2 m_PK;
  CVLMClient_GUI_CopyInfo* m_OldPanel = nullptr;
  CVLMClient_GUI_CopyTip* m_OldTip = nullptr;
  CVLMClient_GUI_MsgBoxInfo* m_OldBox = nullptr;
  CVLMClient_GUI_LeiTaiResult* m_OldLeiTai = nullptr;
  CVLMClient_GUI_PK2V2* m_OldPK = nullptr;
  DWORD m_OldTime = 0;
  double m_OldElapsed = 0.0;
};

}  // namespace

TEST_F(CopyInfo, CountersAreSetOnlyWithinTheirRulesAndActivity17TakesItsTimeFromIndex1) {
  // Four different counters show which index a later call has changed.
  Activity(3, 100.0, 1, 2, 3, 4);
  // The time field is 0, so the 600 seconds checked below can come from counter 1 alone.
  Activity(17, 0.0, 0, 600, 0, 0);
  struct Case {
    DWORD id;
    BYTE index;
    DWORD value;
    int result;
  } cases[] = {
      {3, 0, 9, 1}, {3, 3, 8, 1}, {3, 4, 7, 0}, {3, 2, 0xFFFFFFFF, 0}, {99, 0, 1, 0},
  };
  // The cases run in order on the same record. Index 4 is out of range, 0xFFFFFFFF is refused as a
  // value, and 99 has no record, so these three return 0.
  for (const Case& c : cases) EXPECT_EQ(State().SetCounter(c.id, c.index, c.value), c.result) << c.id << " " << int(c.index);
  EXPECT_EQ(State().GetCounter(3, 0), 9);
  EXPECT_EQ(State().GetCounter(3, 2), 3);  // 0xFFFFFFFF left it unchanged
  EXPECT_EQ(State().GetCounter(3, 3), 8);
  // -1 answers both an index out of range and an activity that is not held.
  EXPECT_EQ(State().GetCounter(3, 4), -1);
  EXPECT_EQ(State().GetCounter(99, 0), -1);
  // 650 with id 17 and counter 1 = 600: 600 seconds left; index 1 writes the time again.
  ASSERT_NE(State().GetActivity(17), nullptr);
  EXPECT_DOUBLE_EQ(State().GetActivity(17)->dTime, 600.0);
  EXPECT_EQ(State().SetCounter(17, 1, 30), 1);
  EXPECT_DOUBLE_EQ(State().GetActivity(17)->dTime, 30.0);
}

TEST_F(CopyInfo, AHeldActivityTakesNewCountersButKeepsItsTimeExceptFifteenAnd54) {
  Activity(3, 100.0, 1, 2);
  Activity(15, 10.0);
  Activity(54, 20.0);
  EXPECT_TRUE(m_Panel.IsShow());
  // The second round repeats held ids. Activity 3 must ignore the new time of 5 and take the
  // counters 7 and 8, while 15 and 54 must take their new times.
  Activity(3, 5.0, 7, 8);
  Activity(15, 40.0);
  Activity(54, 50.0);
  // Three records after six messages: a repeated id does not add a second one.
  EXPECT_EQ(State().m_mapRecords.size(), 3u);
  EXPECT_DOUBLE_EQ(State().GetActivity(3)->dTime, 100.0);
  EXPECT_EQ(State().GetCounter(3, 0), 7);
  EXPECT_DOUBLE_EQ(State().GetActivity(15)->dTime, 40.0);
  EXPECT_DOUBLE_EQ(State().GetActivity(54)->dTime, 50.0);
  // The records keep their arrival order.
  std::vector<DWORD> order;
  for (const auto& r : State().m_mapRecords) order.push_back(r.dwID);
  EXPECT_EQ(order, (std::vector<DWORD>{3, 15, 54}));
  // 411 ends them; the last one hides the panel and its tip.
  for (BYTE id : {3, 15}) {
    // A new message for each id, because the builder appends and would otherwise carry the earlier
    // id in front.
    CopyInfoMsg end(411);
    end.U8(id);
    Send(end);
  }
  // Activity 54 is still held, so the panel has to stay.
  EXPECT_TRUE(m_Panel.IsShow());
  CopyInfoMsg end(411);
  end.U8(54);
  Send(end);
  EXPECT_FALSE(State().HasActivity(54));
  EXPECT_FALSE(m_Panel.IsShow());
}

TEST_F(CopyInfo, ALongFrameRunsOneStepAndAShortOneNone) {
  Activity(3, 100.0, 1, 5);
  // The frame times add up until they exceed 1.0. 0.6 and then 0.4 make exactly 1.0, which is not
  // enough; 2.5 more make 3.5, and one step takes all of it: 100 - 3.5 = 96.5.
  State().Process(0.6);
  EXPECT_DOUBLE_EQ(State().GetActivity(3)->dTime, 100.0);
  State().Process(0.4);  // exactly 1.0: not yet
  EXPECT_DOUBLE_EQ(State().GetActivity(3)->dTime, 100.0);
  State().Process(2.5);  // 3.5 gathered: one step of 3.5 s
  EXPECT_DOUBLE_EQ(State().GetActivity(3)->dTime, 96.5);
  // The whole sum is spent by the step, so no remainder is carried into the next one.
  EXPECT_DOUBLE_EQ(State().m_dStepClock, 0.0);
  // 96.5 seconds are shown as 1:36, with the fraction dropped.
  EXPECT_EQ(m_Panel.m_strInfoText, L"<Root><div Algin = Left>3:1/5 1:36;</div></Root>");
  // A time running out stays at 0 and keeps its line.
  State().Process(200.0);
  EXPECT_DOUBLE_EQ(State().GetActivity(3)->dTime, 0.0);
  EXPECT_EQ(m_Panel.m_strInfoText, L"<Root><div Algin = Left>3:1/5 0:0;</div></Root>");
}

TEST_F(CopyInfo, StatusLinesFollowEachActivitysForm) {
  m_Hero.m_dwGuildID = 500;
  // This value is the 6 in the line of activity 56, ahead of counters 0 and 1. The server text set
  // below fills the line of activity 60.
  State().m_dwScoreParam = 6;
  State().m_strServerText = L"srv";
  // A null line stands for the text built with FormatTimeLeft, which is compared below. In
  // activity 54 the second number is a percentage: counters 1 and 4 give 25, and a counter 1 of
  // zero gives 0 instead of a division by zero. Activity 1005 changes its text between 300 and 301
  // seconds, and 0 counts as the later one.
  struct Case {
    DWORD id;
    double time;
    DWORD c[4];
    const wchar_t* line;
  } cases[] = {
      {3, 125.0, {4, 10, 0, 0}, L"3:4/10 2:5;"},
      {4, 61.0, {4, 10, 0, 0}, L"4:10/4 1:1;"},
      {11, 1.0, {0, 0, 0, 0}, L"11-wait;"},
      {11, 1.0, {2, 0, 0, 0}, L"11-run;"},
      {17, 90.0, {1, 0, 0, 0}, L"17-wait;"},
      {17, 90.0, {0, 0, 0, 0}, L"17:1:30;"},
      {26, 59.0, {1, 2, 3, 0}, L"26:0:59 1 2 3 none;"},
      {26, 59.0, {1, 2, 3, 9}, L"26:0:59 1 2 3 x9;"},
      {39, 0.0, {1, 0, 2, 0}, L"39:ff00ff00 1 ffff0000 0 ff00ff00 2 ffff0000 0;"},
      {54, 10.0, {1, 4, 0, 0}, L"54:1 25 0:10;"},
      {54, 10.0, {1, 0, 0, 0}, L"54:1 0 0:10;"},
      {56, 10.0, {2, 3, 0, 0}, L"56:6 2 3 0:10;"},
      {56, 10.0, {2, 3, 0xFFFFFFFF, 0}, L"56-prep:0:10;"},
      {56, 10.0, {2, 3, 5, 0}, L"56-end:0:10;"},
      {60, 75.0, {0, 0, 0, 0}, L"60:srv 1:15;"},
      {1005, 300.0, {0, 0, 0, 0}, nullptr},
      {1005, 301.0, {0, 0, 0, 0}, L"1005-later;"},
      {1005, 0.0, {0, 0, 0, 0}, L"1005-later;"},
      {1008, 3600.0, {0, 0, 0, 0}, L"1008:60:0;"},
      {5, 10.0, {0, 0, 0, 0}, L""},
      {1003, 10.0, {0, 0, 0, 0}, L""},
  };
  // The same lines whatever the machine's zone, under a server clock of Friday 21:30 (UTC+8).
  SetNow(1797600600);
  const char* old = std::getenv("TZ");
  // Copied into a string, since setenv can overwrite or free what getenv returned.
  const std::string saved = old != nullptr ? old : "";
  for (const char* zone : {"UTC", "America/New_York", "Asia/Kolkata"}) {
    setenv("TZ", zone, 1);
    // Makes the C library take up the new zone; it is called again after the old value is back.
    tzset();
    for (const Case& c : cases) {
      // The record is built by hand and passed straight to StatusLine, so neither the step clock
      // nor the held records affect the text.
      CVLMClient_CopyInfo::CHuoDongInfo info;
      info.dwID = c.id;
      info.dTime = c.time;
      for (int i = 0; i < 4; ++i) info.dwCounter[i] = c.c[i];
      const std::wstring line = State().StatusLine(info);
      if (c.line != nullptr)
        EXPECT_EQ(line, c.line) << c.id << " " << zone;
      else
        EXPECT_EQ(line, L"1005-soon:" + g.FormatTimeLeft(300, 1) + L";") << c.id;
    }
  }
  // A variable that was not set is removed again instead of being set to an empty text, so later
  // tests find the environment as it was.
  if (old != nullptr)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST_F(CopyInfo, TheTimedMapCountsUpAndItsLineNeverGoesBelowZero) {
  // No activity-tip row: an allowance of 0 minutes, so the line shows 0:0 and the day's
  // counter takes the whole minutes spent.
  Activity(15, 0.0);
  // Activity 15 counts upward, so one step of 130 seconds takes it from 0 to 130. That is two
  // whole minutes, and the day's counter reads 2.
  State().Process(130.0);
  EXPECT_DOUBLE_EQ(State().GetActivity(15)->dTime, 130.0);
  EXPECT_EQ(State().GetTimedMapSecondsLeft(), 0u);
  EXPECT_EQ(m_Panel.m_strInfoText, L"<Root><div Algin = Left>15:0:0;</div></Root>");
  EXPECT_EQ(m_Hero.m_mapDailyCount[15], 2);
}

TEST_F(CopyInfo, TheWeekendEveningIsTheLastTwoHoursBefore23OfTheUtc8DayInAnyMachineZone) {
  const char* old = std::getenv("TZ");
  const std::string saved = old != nullptr ? old : "";
  for (const char* zone : {"UTC", "America/New_York", "Asia/Tokyo"}) {
    setenv("TZ", zone, 1);
    tzset();
    // The window runs from 21:00 to 23:00 in UTC+8, so 21:30 leaves 90 minutes, or 5400 seconds,
    // and Saturday 22:00 leaves 3600. Friday 20:59 and 23:10 lie just outside the hours, and
    // Thursday 22:00 has the right hour on the wrong day.
    struct Case {
      DWORD now;
      DWORD seconds;
    } cases[] = {
        {1797598740, 0},     // Friday 20:59 (UTC+8)
        {1797600600, 5400},  // Friday 21:30
        {1797606600, 0},     // Friday 23:10
        {1797688800, 3600},  // Saturday 22:00
        {1797516000, 0},     // Thursday 22:00
    };
    for (const Case& c : cases) EXPECT_EQ(CVLMClient_CopyInfo::WeekendEveningSeconds(c.now), c.seconds) << zone << " " << c.now;
    // Saturday 22:00 UTC+8 to Sunday 16:30 UTC+8.
    EXPECT_EQ(CVLMClient_CopyInfo::WeeklyResetSeconds(1797688800), 18u * 3600 + 1800) << zone;
  }
  if (old != nullptr)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST_F(CopyInfo, EnteringTheWeeklyMapsTwiceKeepsTheFirstTimeAndOtherMapsEndTheTimers) {
  SetNow(1797688800);  // Saturday 22:00 UTC+8
  State().OnEnterMap(20037);
  // An ASSERT, because the next line follows the pointer that GetActivity returns.
  ASSERT_TRUE(State().HasActivity(1007));
  const double first = State().GetActivity(1007)->dTime;
  EXPECT_DOUBLE_EQ(first, 18.0 * 3600 + 1800);
  // A hundred seconds later a recomputed time would be 100 less, so an unchanged value proves that
  // the first one was kept.
  SetNow(1797688800 + 100);
  State().OnEnterMap(20037);
  EXPECT_EQ(State().m_mapRecords.size(), 1u);
  EXPECT_DOUBLE_EQ(State().GetActivity(1007)->dTime, first);
  State().OnEnterMap(20036);
  EXPECT_FALSE(State().HasActivity(1007));
  // Map 20036 starts activity 1008 with the weekend evening's time: 3600 seconds at 22:00, less
  // the 100 that have passed.
  EXPECT_DOUBLE_EQ(State().GetActivity(1008)->dTime, 3500.0);
  // Records the other maps end; 1009 stays on the couple's map.
  State().m_mapRecords[1009];
  // Indexing is enough to create a record, here one that entering another map has to end.
  State().m_mapRecords[58];
  State().OnEnterMap(20040);
  EXPECT_FALSE(State().HasActivity(1008));
  EXPECT_TRUE(State().HasActivity(1009));
  EXPECT_FALSE(State().HasActivity(58));
  State().OnEnterMap(1);
  // Leaving for an ordinary map also ends 1009, and with no record left the panel closes.
  EXPECT_TRUE(State().m_mapRecords.empty());
  EXPECT_FALSE(m_Panel.IsShow());
  EXPECT_EQ(State().m_dwMapID, 1u);
}

TEST_F(CopyInfo, AwardNoticesAreCountedAndReducedAway) {
  // The arguments are id, count and value, in that order.
  State().SetActivityNotice(6, 3, 0);
  EXPECT_EQ(m_Hero.m_mapPendingAwards[6], 3);
  State().ReduceActivityNotice(6, 1);
  EXPECT_EQ(m_Hero.m_mapPendingAwards[6], 2);
  // Takes five from the two that are left: the entry is removed and does not go below zero.
  State().ReduceActivityNotice(6, 5);
  // Checked with count, because indexing would create the very entry that must be missing.
  EXPECT_EQ(m_Hero.m_mapPendingAwards.count(6), 0u);
  // The value of activity 1 lands in the daily count under key 5, not under its own id.
  State().SetActivityNotice(1, 2, 9);
  EXPECT_EQ(m_Hero.m_mapDailyCount[5], 9);
  // A count of 0 removes the notice, but the value is still stored.
  State().SetActivityNotice(1, 0, 4);
  EXPECT_EQ(m_Hero.m_mapPendingAwards.count(1), 0u);
  EXPECT_EQ(m_Hero.m_mapDailyCount[5], 4);
  // Through the plug: u8 id, u8 value, u8 count.
  CopyInfoMsg msg(370);
  msg.U8(8).U8(1).U8(2);
  Send(msg);
  EXPECT_EQ(m_Hero.m_mapPendingAwards[8], 2);
}

TEST_F(CopyInfo, ASignUpOpensItsAnswerWindowForThreeMinutesAndItsEndTakesTheTip) {
  // Message 236 has no body; the plug turns it into a request of kind 35 with text 4524.
  CopyInfoMsg msg(236);
  Send(msg);
  EXPECT_EQ(State().m_dwSignUpSeconds, 180u);
  EXPECT_EQ(g.m_GUI_Mgr.MsgBoxInfo().m_nType, 40);
  EXPECT_EQ(BoxHost().ActivityCountdown(), 180);
  // Each frame of 1.5 is longer than a second and so makes one step. The sign-up time falls by one
  // per step, not by the time passed: 179 steps leave 1 of the 180.
  for (int i = 0; i < 179; ++i) State().Process(1.5);
  EXPECT_EQ(State().m_dwSignUpSeconds, 1u);
  // The tip must still be there with one second left; the next step takes the time to 0 and the
  // tip away.
  EXPECT_FALSE(BoxCalled("CVLMClient_GUI_Tip::RemoveTip 35"));
  State().Process(1.5);
  EXPECT_EQ(State().m_dwSignUpSeconds, 0u);
  EXPECT_TRUE(BoxCalled("CVLMClient_GUI_Tip::RemoveTip 35"));
}

TEST_F(CopyInfo, TheServerCountdownNoticeCountsDownOncePerStep) {
  State().m_dwLastNoticeID = 40;
  State().m_dwLastNoticeValue = 3;
  // Five steps for a value of 3: each lowers it first and then shows it, giving 2, 1 and 0, and
  // the two steps after that show nothing.
  for (int i = 0; i < 5; ++i) State().Process(1.1);
  EXPECT_EQ(m_Notice.Texts(), (std::vector<std::wstring>{L"count2", L"count1", L"count0"}));
}

TEST_F(CopyInfo, NoticesByCodeTakeTheirTextsAndDefaults) {
  // The codes sit on the edges: 12 is the last entry of the table for 249 and 13 the first beyond
  // it, 9 lies inside the range 8 to 10 of 260, and 4 is the last code of 450 that has a text.
  struct Case {
    WORD type;
    BYTE code;
    const wchar_t* text;  // null: no notice
  } cases[] = {
      {249, 0, L"pair0"},   {249, 2, L"pair2"},   {249, 7, L"pairState"}, {249, 12, L"pairState"},
      {249, 13, L"pairX13"}, {260, 7, L"pair2"},  {260, 5, L"leave5"},    {260, 0, L"leave0"},
      {260, 9, L"leaveState"}, {450, 0, L"reg0"}, {450, 4, L"reg4"},      {450, 7, nullptr},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that the comparison sees the texts of one message.
    m_Notice.Clear();
    CopyInfoMsg msg(c.type);
    msg.U8(c.code);
    Send(msg);
    if (c.text == nullptr)
      EXPECT_TRUE(m_Notice.Texts().empty()) << c.type << " " << int(c.code);
    else
      EXPECT_EQ(m_Notice.Texts(), std::vector<std::wstring>{c.text}) << c.type << " " << int(c.code);
  }
}

TEST_F(CopyInfo, TheArenaRankingKeepsEqualScoresAndSkipsZeros) {
  // Ten scores come first and then ten names, matched by position, so score i belongs to the name
  // p followed by i.
  auto ranking = [&](const DWORD (&scores)[10]) {
    CopyInfoMsg msg(377);
    for (DWORD s : scores) msg.U32(s);
    for (int i = 0; i < 10; ++i) msg.Short(u"p" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
    Send(msg);
  };
  const DWORD zeros[10] = {};
  ranking(zeros);
  EXPECT_TRUE(State().m_vecArenaRanking.empty());
  // Sorted downward this gives 9 for p1, then the two fives in wire order, p0 before p2, then 1
  // for p9. The six zeros are left out, so four entries remain.
  const DWORD scores[10] = {5, 9, 5, 0, 0, 0, 0, 0, 0, 1};
  // Activity 54 is held with counter 2 at 1 before the ranking arrives; the result window must
  // then receive the same four entries.
  Activity(54, 10.0, 0, 0, 1, 0);
  ranking(scores);
  ASSERT_EQ(State().m_vecArenaRanking.size(), 4u);
  EXPECT_EQ(State().m_vecArenaRanking[0].strName, L"p1");
  EXPECT_EQ(State().m_vecArenaRanking[1].strName, L"p0");
  EXPECT_EQ(State().m_vecArenaRanking[2].strName, L"p2");
  EXPECT_EQ(State().m_vecArenaRanking[3].strName, L"p9");
  ASSERT_EQ(m_LeiTai.m_Entries.size(), 4u);
  EXPECT_EQ(m_LeiTai.m_Entries[0].nScore, 9);
  // Cut short: nothing changes.
  CopyInfoMsg cut(377);
  // One score instead of ten scores and ten names. The plug still reports the message as handled,
  // but the old ranking must stay.
  cut.U32(3);
  Send(cut);
  EXPECT_EQ(State().m_vecArenaRanking.size(), 4u);
}

TEST_F(CopyInfo, TheCampBattleRanksCampsAndPlayers) {
  // The hero's guild id serves as his camp's id here, so camp 11 is his own.
  m_Hero.m_dwGuildID = 11;
  CopyInfoMsg msg(294);
  // In order: 600 seconds, a multiplier of 2, the camp ids 10, 11 and 12, their scores 5, 5 and 1,
  // and no players.
  msg.U16(600).U8(2).U32(10).U32(11).U32(12).U32(5).U32(5).U32(1).U8(0);
  Send(msg);
  ASSERT_TRUE(State().HasActivity(1013));
  EXPECT_DOUBLE_EQ(State().GetActivity(1013)->dTime, 600.0);
  // n = 0: only the hero, score 0. Equal camp scores: the higher id first.
  ASSERT_EQ(State().m_vecPersonalRanking.size(), 1u);
  EXPECT_EQ(State().m_vecPersonalRanking[0].dwID, 77u);
  EXPECT_EQ(State().m_vecPersonalRanking[0].dwScore, 0u);
  ASSERT_EQ(State().m_vecCampRanking.size(), 3u);
  EXPECT_EQ(State().m_vecCampRanking[0].dwID, 11u);
  EXPECT_EQ(State().m_vecCampRanking[0].strName, L"蓝队");
  EXPECT_EQ(State().m_vecCampRanking[1].dwID, 10u);
  // A point for another camp changes only the camp ranking.
  CopyInfoMsg point(295);
  // Camp 12 had 1 and gains the multiplier: 1 + 2 = 3. Player 900 does not enter the personal
  // ranking, since this is not the hero's camp.
  point.U32(12).U32(900);
  Send(point);
  EXPECT_EQ(State().m_vecCampRanking[2].dwScore, 3u);
  EXPECT_EQ(State().m_vecPersonalRanking.size(), 1u);
  // A point for the hero's camp: the player gains the multiplier.
  CopyInfoMsg own(295);
  // The same player now scores for camp 11: the camp goes from 5 to 7, and the player enters the
  // ranking with 2, ahead of the hero.
  own.U32(11).U32(900);
  Send(own);
  EXPECT_EQ(State().m_vecCampRanking[0].dwScore, 7u);
  ASSERT_EQ(State().m_vecPersonalRanking.size(), 2u);
  EXPECT_EQ(State().m_vecPersonalRanking[0].dwID, 900u);
  EXPECT_EQ(State().m_vecPersonalRanking[0].dwScore, 2u);
  // The score starts at 99, a value the test does not expect, so a later 0 shows that the call has
  // written it.
  DWORD rank = 0, score = 99;
  State().GetOwnCampRank(rank, score);
  EXPECT_EQ(rank, 1u);
  EXPECT_EQ(score, 7u);
  State().GetOwnPersonalRank(rank, score);
  EXPECT_EQ(rank, 2u);
  EXPECT_EQ(score, 0u);
  std::wstring names[2];
  DWORD scores[2] = {};
  // Camp 11 is the hero's own and is left out, which leaves the other two.
  State().GetOtherCamps(names, scores);
  EXPECT_EQ(scores[0], 5u);  // 红队 (id 10)
  EXPECT_EQ(scores[1], 3u);  // 绿队 (id 12)
  // An unknown camp's score changes nothing.
  CopyInfoMsg unknown(296);
  unknown.U32(99).U32(50);
  Send(unknown);
  EXPECT_EQ(State().m_vecCampRanking[0].dwScore, 7u);
  // Camp titles.
  State().m_mapCamps[5] = 2;
  // Player 5 is in camp 2, and the title depends on the activity as well: 249 in 34 and 245 in 46.
  // Player 6 has no camp entry and gets 243, and an activity without camps gives 0.
  EXPECT_EQ(State().GetCampTitleID(5, 34), 249u);
  EXPECT_EQ(State().GetCampTitleID(5, 46), 245u);
  EXPECT_EQ(State().GetCampTitleID(6, 46), 243u);
  EXPECT_EQ(State().GetCampTitleID(5, 3), 0u);
}

TEST_F(CopyInfo, TheBracketIsKeptBySlotAndZeroKeysMarkNoStage) {
  // The window must be open before the message arrives, as the last check expects it to have drawn
  // the bracket.
  m_PK.Show(1);
  CopyInfoMsg msg(490);
  // Slots 0 and 1 have no key. The later rounds also contain zeros, which must not be taken as a
  // match for these two slots.
  const DWORD keys[8] = {0, 0, 30, 40, 50, 60, 70, 80};
  for (DWORD k : keys) msg.U32(k);
  // A team's stage is the last round in which its key appears. Key 30 of slot 2 is in the
  // semi-finals and the final, so stage 2; key 50 of slot 4 is in the semi-finals alone, so stage
  // 1; key 40 of slot 3 is in neither, so 0.
  for (DWORD k : {30u, 0u, 50u, 70u}) msg.U32(k);  // semi-finals
  for (DWORD k : {30u, 70u}) msg.U32(k);          // final
  msg.U32(0);                                       // no champion yet
  // Four blocks of eight follow: the ids of the first members, those of the second, then the types
  // of the first and of the second. Slot 1 thus has 201 and 2001 for its second member.
  for (int i = 0; i < 8; ++i) msg.U32(100 + i);
  for (int i = 0; i < 8; ++i) msg.U32(200 + i);
  for (int i = 0; i < 8; ++i) msg.U32(1000 + i);
  for (int i = 0; i < 8; ++i) msg.U32(2000 + i);
  // The names run in pairs by slot, so slot 1 takes the third and fourth, nc and nd.
  for (int i = 0; i < 16; ++i) msg.Short(u"n" + std::u16string(1, static_cast<char16_t>(u'a' + i)));
  Send(msg);
  ASSERT_EQ(State().m_mapPK2v2.size(), 8u);
  const CVLMClient_CopyInfo::CPK2v2Team* t0 = State().GetPK2v2Team(0);
  const CVLMClient_CopyInfo::CPK2v2Team* t1 = State().GetPK2v2Team(1);
  ASSERT_NE(t0, nullptr);
  ASSERT_NE(t1, nullptr);
  EXPECT_EQ(t0->byStage, 0);
  EXPECT_EQ(t1->byStage, 0);
  EXPECT_EQ(t1->member[0].strName, L"nc");
  EXPECT_EQ(t1->member[1].dwPlayerID, 201u);
  EXPECT_EQ(t1->member[1].dwTypeID, 2001u);
  EXPECT_EQ(State().GetPK2v2Team(2)->byStage, 2);
  EXPECT_EQ(State().GetPK2v2Team(4)->byStage, 1);
  EXPECT_EQ(State().GetPK2v2Team(3)->byStage, 0);
  // Stage 3 would be the champion; its key is 0, so no slot may reach it, not even the two whose
  // key is 0 too.
  for (BYTE s = 0; s < 8; ++s) EXPECT_NE(State().GetPK2v2Team(s)->byStage, 3);
  EXPECT_EQ(State().GetPK2v2Team(8), nullptr);
  EXPECT_EQ(m_PK.m_strLast, "DrawBracket");
}

TEST_F(CopyInfo, ARoleChangeStartsTheStateEmpty) {
  Activity(3, 10.0);
  // Set directly, so that the reset has more to clear than the records that messages create.
  State().m_mapCamps[1] = 1;
  g.ResetRoleStates();
  EXPECT_TRUE(State().m_mapRecords.empty());
  EXPECT_TRUE(State().m_mapCamps.empty());
  EXPECT_EQ(State().m_dwSignUpSeconds, 0u);
}
