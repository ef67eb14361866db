// The ranked duel: the plug's messages into the game object's duel state, the hits of a
// replay, the replay's states, and the ranking-duel window's texts and requests.
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXKernel_Random.h"
#include "VLMClient_Challenge.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Challenge.h"
#include "VLMClient_GUI_LoadingMap.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_PlugChallenges.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"

using namespace actor_player_test;

namespace {

constexpr DWORD kDuelHeroID = 5100;

// Builds a fixed name field of 20 bytes: ten 16-bit units, padded with zeros. A longer name is cut
// after ten units, and a name of exactly ten leaves no zero at the end.
std::vector<BYTE> DuelName(const std::wstring& name) {
  std::vector<BYTE> out(20, 0);
  for (size_t i = 0; i < name.size() && i < 10; ++i) {
    const WORD u = static_cast<WORD>(name[i]);
    std::memcpy(&out[2 * i], &u, 2);
  }
  return out;
}
void DuelPut32(std::vector<BYTE>& b, DWORD v) {
  const size_t at = b.size();
  b.resize(at + 4);
  std::memcpy(&b[at], &v, 4);
}
void DuelAppend(std::vector<BYTE>& b, const std::vector<BYTE>& more) { b.insert(b.end(), more.begin(), more.end()); }

// Fixture around the global duel state. Tests feed raw messages to m_Plug, which changes
// g.m_Challenge and writes into m_Window, since SetUp hangs that window into the GUI chain. The
// state, the window pointer and the hero pointer live in g_Global and outlast a test, so SetUp
// resets the duel and remembers the old state and window for TearDown.
class Challenge : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    std::vector<std::vector<std::wstring>> texts;
    // Ids 4311 to 4314 are written twice, first as plain text and then as formats. The log tests
    // expect the formats, so they rely on the later row of an id winning.
    for (int id = 4301; id <= 4326; ++id) texts.push_back({N(id), L"text" + N(id), L"0"});
    texts.push_back({L"4311", L"%s挑战你失败", L"0"});
    texts.push_back({L"4312", L"%s挑战你成功，排名降为%d", L"0"});
    texts.push_back({L"4313", L"你战胜了%s，排名%d", L"0"});
    texts.push_back({L"4314", L"你败给了%s", L"0"});
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    m_Hero.Create(kPlayerType, kDuelHeroID);
    m_Hero.m_strName = L"英雄";
    g.m_pHero = &m_Hero;
    g.m_Challenge.Reset();
    m_nOldState = g.m_nState;
    m_pOldWindow = g.m_GUI_Mgr.m_Chain.m_pChallenge;
    g.m_GUI_Mgr.m_Chain.m_pChallenge = &m_Window;
    m_Window.Show(0);
  }
  void TearDown() override {
    g.m_Challenge.Reset();
    g.m_nState = m_nOldState;
    // The loading map is global too. A replay leaves it loading, and the replay test checks that
    // it is no longer S_IDLE after a result, so a leftover state would let that check pass without
    // cause.
    g.m_GUI_Mgr.ChallengeLoadingMap().m_nLoadState = CVLMClient_GUI_LoadingMap::S_IDLE;
    g.m_GUI_Mgr.ChallengeLoadingMap().Show(0);
    // m_Window dies with the fixture, so the chain must get its old pointer back or it would point
    // at a destroyed window.
    g.m_GUI_Mgr.m_Chain.m_pChallenge = m_pOldWindow;
    g.m_TableShowInfoMgr.Quit();
    m_Hero.ReleaseModels();
    PlayerTest::TearDown();
  }
  // Wraps the body in a four-byte header, first the type and then the whole length with the header
  // counted, both 16 bits, and hands it straight to the plug. For List(5, 5) the body is 4 + 5 *
  // 40 = 204 bytes, so the length says 208.
  CVLMCommon_Plug::PROCESS_MSG_RESULT Offer(WORD type, const std::vector<BYTE>& body) {
    std::vector<BYTE> bytes(4, 0);
    const WORD length = static_cast<WORD>(4 + body.size());
    std::memcpy(&bytes[0], &type, 2);
    std::memcpy(&bytes[2], &length, 2);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return m_Plug.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(bytes.data()));
  }
  // A ranking list of n entries: ids 900 + i, sort keys 10 + i (so the last comes first).
  static std::vector<BYTE> List(DWORD n, DWORD claimed) {
    // The claimed count is written apart from the n entries that follow, so a test can make the
    // two disagree: List(2, 3) announces three entries but carries bytes for two. An entry is five
    // 32-bit numbers and a 20-byte name, 40 bytes in all.
    std::vector<BYTE> b;
    DuelPut32(b, claimed);
    for (DWORD i = 0; i < n; ++i) {
      DuelPut32(b, 900 + i);
      DuelPut32(b, kPlayerType);
      DuelPut32(b, 30 + i);
      DuelPut32(b, 10 + i);
      DuelPut32(b, 0);
      DuelAppend(b, DuelName(L"对手" + std::to_wstring(i)));
    }
    return b;
  }
  CVLMClient_Challenge& Duel() { return g.m_Challenge; }

  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero m_Hero;
  CVLMClient_PlugChallenges m_Plug;
  CVLMClient_GUI_Challenge m_Window;
  CVLMClient_GUI_Challenge* m_pOldWindow = nullptr;
  int m_nOldState = 0;
  TestNotice m_Notice;
};

}  // namespace

// The keep value is the percentage the loser still has at the end, so the hits must add up to 100
// - keep whatever the jitter does. With {4, 40, 10} four hits share 60. Fixed seeds make a failing
// case repeatable, and each result must be ascending with no negative hit.
TEST_F(Challenge, GenerateHitsTotalsTheLosersShareAndNeverPassesIt) {
  struct Case {
    int n, keep, jitter;
  };
  const Case cases[] = {{3, 0, 20}, {2, 100, 10}, {5, 90, 10}, {4, 40, 10}, {2, 0, 20}, {1, 30, 0}};
  for (const Case& c : cases) {
    for (unsigned long seed : {1ul, 7ul, 12345ul}) {
      CRXKernel_Random random;
      random.Seed(seed);
      std::vector<int> hits;
      CVLMClient_Challenge::GenerateHits(c.n, c.keep, c.jitter, hits, random);
      ASSERT_EQ(hits.size(), static_cast<size_t>(c.n));
      EXPECT_EQ(std::accumulate(hits.begin(), hits.end(), 0), 100 - c.keep) << c.n << " " << c.keep;
      EXPECT_TRUE(std::is_sorted(hits.begin(), hits.end()));
      for (int h : hits) EXPECT_GE(h, 0) << c.n << " " << c.keep << " seed " << seed;
    }
  }
  // p = 100: the loser's hits are all 0.
  CRXKernel_Random random;
  random.Seed(3);
  std::vector<int> hits;
  CVLMClient_Challenge::GenerateHits(2, 100, 10, hits, random);
  EXPECT_EQ(hits, (std::vector<int>{0, 0}));
  // A total of 10 in parts of 20 +- 10: the first part takes what it can, the rest shrink to 0.
  CVLMClient_Challenge::GenerateHits(5, 90, 10, hits, random);
  // The hits come out in ascending order, so the part that took the whole 10 stands last and the
  // zeros stand before it.
  EXPECT_EQ(hits.back(), 10);
  EXPECT_EQ(hits[0], 0);
}

// The percentage is rounded down, 200 / 3 giving 66, and is held at 100, where 9 of 3 would give
// 300. The pair of 0xFFFFFFFF needs a product wider than 32 bits, because the value times 100 does
// not fit in one. A maximum of 0 answers 0 instead of dividing.
TEST_F(Challenge, PercentOfAZeroMaximumIsZero) {
  EXPECT_EQ(CVLMClient_Challenge::Percent(50, 0), 0);
  EXPECT_EQ(CVLMClient_Challenge::Percent(50, 100), 50);
  EXPECT_EQ(CVLMClient_Challenge::Percent(2, 3), 66);
  EXPECT_EQ(CVLMClient_Challenge::Percent(0xFFFFFFFFu, 0xFFFFFFFFu), 100);
  EXPECT_EQ(CVLMClient_Challenge::Percent(9, 3), 100);  // more left than the maximum
}

// The highest sort key comes first. The entries arrive with keys 10 to 14, so id 904 with key 14
// moves to the front and id 900 with key 10 to the end. Slot i takes its name from markup 60 + i
// and its level from 70 + i, which is why the last slot shows level 30 + 0.
TEST_F(Challenge, TheListIsSortedByRankAndTheWindowShowsFiveOpponents) {
  EXPECT_EQ(Offer(578, List(5, 5)), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  ASSERT_EQ(Duel().m_vecList.size(), 5u);
  EXPECT_EQ(Duel().m_vecList[0].dwPlayerID, 904u);
  EXPECT_EQ(Duel().m_vecList[0].strName, L"对手4");
  EXPECT_EQ(Duel().m_vecList[4].dwSortKey, 10u);
  EXPECT_NE(m_Window.m_mapMarkup[60].find(L"<![CDATA[对手4]]>"), std::wstring::npos) << m_Window.m_mapMarkup[60];
  EXPECT_NE(m_Window.m_mapMarkup[74].find(L"  30</char>"), std::wstring::npos);  // the last slot's level
  // The box host answers the entry's id for question box 36.
  EXPECT_EQ(BoxHost().ChallengePlayerID(1), 903u);
  // Index 5 is one past the five entries and -1 lies before them; both answer id 0, which stands
  // for no opponent.
  EXPECT_EQ(BoxHost().ChallengePlayerID(5), 0u);
  EXPECT_EQ(BoxHost().ChallengePlayerID(-1), 0u);
  // Three opponents: slots 3 and 4 are emptied.
  Offer(578, List(3, 3));
  EXPECT_TRUE(m_Window.m_mapMarkup[63].empty());
  EXPECT_TRUE(m_Window.m_mapMarkup[84].empty());
  EXPECT_FALSE(m_Window.m_mapMarkup[62].empty());
  // A count past the bytes drops the message; an empty list changes nothing in the window.
  Offer(578, List(2, 3));
  // The three entries of the previous message are still there, so the count is checked before the
  // old list is given up.
  EXPECT_EQ(Duel().m_vecList.size(), 3u);
  Offer(578, List(0, 0));
  EXPECT_TRUE(Duel().m_vecList.empty());
  // The empty message cleared the list, yet the third name stays in the window: its slots are
  // rewritten only when there are entries to show.
  EXPECT_FALSE(m_Window.m_mapMarkup[62].empty());
}

TEST_F(Challenge, LogLinesByKindWithEscapedNamesWaitWhileAReplayRuns) {
  std::vector<BYTE> b;
  DuelPut32(b, 4);
  const BYTE kinds[] = {0, 1, 2, 3};
  // Each entry is a 32-bit rank, the name, another 32-bit number and the kind byte, 29 bytes
  // together. Kinds 0 and 1 are the hero's own wins and losses, 2 and 3 the challenges made
  // against him. Only 0 and 2 print the rank, and the name is escaped because the line becomes
  // markup.
  for (BYTE k : kinds) {
    DuelPut32(b, 7);
    DuelAppend(b, DuelName(L"<a&b>"));
    DuelPut32(b, 9);
    b.push_back(k);
  }
  b.push_back(0);
  DuelPut32(b, 0);  // a fifth entry's start: not counted
  Offer(429, b);
  ASSERT_EQ(m_Window.m_Records.size(), 4u);
  EXPECT_EQ(m_Window.m_Records[0], L"你战胜了&lt;a&amp;b&gt;，排名7");
  EXPECT_EQ(m_Window.m_Records[1], L"你败给了&lt;a&amp;b&gt;");
  EXPECT_EQ(m_Window.m_Records[2], L"&lt;a&amp;b&gt;挑战你成功，排名降为7");
  EXPECT_EQ(m_Window.m_Records[3], L"&lt;a&amp;b&gt;挑战你失败");
  // A count above what arrived drops the message whole.
  std::vector<BYTE> over;
  // The count promises two entries of 29 bytes, but only four bytes follow it.
  DuelPut32(over, 2);
  DuelPut32(over, 1);
  Offer(429, over);
  EXPECT_EQ(m_Window.m_Records.size(), 4u);
  // While a replay runs the lines wait; FlushLog hands them over.
  Duel().m_dwReplayState = 4;
  std::vector<BYTE> one;
  // This message holds the new rank, a byte telling that the challenger won, and his name. The
  // rank counts at once even during a replay; only the text is held back.
  DuelPut32(one, 5);
  one.push_back(1);
  DuelAppend(one, DuelName(L"甲"));
  Offer(616, one);
  EXPECT_EQ(Duel().m_dwRank, 5u);
  EXPECT_EQ(Duel().m_vecPendingLog.size(), 1u);
  Duel().FlushLog();
  EXPECT_TRUE(Duel().m_vecPendingLog.empty());
  EXPECT_EQ(m_Window.m_Records.back(), L"甲挑战你成功，排名降为5");
}

// m_Records runs from oldest to newest and drops its front at the seventh line, while the markup
// is joined the other way round. So L1 is gone, L2 is the front of the list, and the text opens
// with L7.
TEST_F(Challenge, TheRecordKeepsSixLinesNewestFirst) {
  for (int i = 1; i <= 7; ++i) m_Window.AddRecord(L"L" + std::to_wstring(i));
  ASSERT_EQ(m_Window.m_Records.size(), 6u);
  EXPECT_EQ(m_Window.m_Records.front(), L"L2");
  const std::wstring& text = m_Window.m_mapMarkup[8];
  EXPECT_EQ(text.find(L"<Root><div Algin = Left Color = ffffffff>L7<br Gap = 0/>L6"), 0u);
  EXPECT_EQ(text.find(L"L1<"), std::wstring::npos);
}

TEST_F(Challenge, SmallMessagesAndTheirNotices) {
  struct Case {
    WORD type;
    std::vector<BYTE> body;
    const wchar_t* notice;  // null: none
  };
  // Message 570 carries its code in the fifth byte, so a body of four bytes is too short and gives
  // no notice. Code 9 has no text under 570, but under 388 it still gives 4316.
  const Case cases[] = {
      {570, {0, 0, 0, 0, 0}, L"text4301"}, {570, {0, 0, 0, 0, 4}, L"text4303"},
      {570, {0, 0, 0, 0, 5}, L"text4308"}, {570, {0, 0, 0, 0, 7}, L"text4307"},
      {570, {0, 0, 0, 0, 9}, nullptr},     {570, {0, 0, 0, 0}, nullptr},
      {526, {0}, L"text4321"},             {526, {3}, L"text4323"},
      {526, {1}, L"text4322"},             {388, {2}, L"text4318"},
      {388, {3}, L"text4326"},             {388, {9}, L"text4316"},
  };
  for (const Case& c : cases) {
    m_Notice.Clear();
    // A message counts as handled by its type alone, even when its body is too short or its code
    // has no notice. Type 100 at the end is not one of the plug's types and is passed on.
    EXPECT_EQ(Offer(c.type, c.body), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
    if (c.notice == nullptr)
      EXPECT_TRUE(m_Notice.Texts().empty()) << c.type;
    else
      EXPECT_EQ(m_Notice.Texts(), std::vector<std::wstring>{c.notice}) << c.type;
  }
  // Each body is one 32-bit number with its low byte first, so {50, 0, 0, 0} is 50. The cooldown
  // is stored as a double because it is counted down by frame times.
  Offer(563, {50, 0, 0, 0});
  Offer(706, {4, 0, 0, 0});
  Offer(615, {125, 0, 0, 0});
  Offer(259, {3, 0, 0, 0});
  EXPECT_EQ(Duel().m_dwRank, 50u);
  EXPECT_EQ(Duel().m_dwTriesLeft, 4u);
  EXPECT_EQ(Duel().m_dCooldown, 125.0);
  EXPECT_EQ(Duel().m_dwStreak, 3u);
  EXPECT_EQ(Offer(100, {}), CVLMCommon_Plug::PROCESS_MSG_NOT_MINE);
}

TEST_F(Challenge, TheRewardLineAndTheCooldownText) {
  DWORD base = 0, bonus = 0;
  // The bonus is the base times the given fraction: 40200 * 0.5 = 20100. The largest possible rank
  // still earns a base of 1.
  CVLMClient_GUI_Challenge::Reward(50, 0.5f, base, bonus);
  EXPECT_EQ(base, 40200u);
  EXPECT_EQ(bonus, 20100u);
  CVLMClient_GUI_Challenge::Reward(0xFFFFFFFFu, 0.0f, base, bonus);
  EXPECT_EQ(base, 1u);
  EXPECT_EQ(bonus, 0u);
  CVLMClient_GUI_Challenge::Reward(49, 0.3f, base, bonus);  // 40361 * 0.3 = 12108.3, rounded up
  EXPECT_EQ(bonus, 12109u);
  // Fractions of a second are dropped: 125.4 becomes 125, which is 2 minutes and 5 seconds.
  EXPECT_EQ(CVLMClient_GUI_Challenge::CooldownMarkup(125.4),
            L"<Root><div Algin = Left><char>挑战冷却  02:05</char></div></Root>");
  CVLMCommon::m_TableConfig.m_fValue59[0] = 0.5f;
  Duel().m_dwRank = 50;
  m_Window.RefreshInfo();
  EXPECT_EQ(m_Window.m_mapMarkup[101],
            L"<Root><div Algin = Left><char>排名50的奖励：40200 + 20100(VIP奖励)真气</char></div></Root>");
  // With a fraction of 0 the whole bonus part leaves the line, instead of showing a bonus of 0.
  // This also clears the global table value for later tests.
  CVLMCommon::m_TableConfig.m_fValue59[0] = 0.0f;
  m_Window.RefreshInfo();
  EXPECT_EQ(m_Window.m_mapMarkup[101], L"<Root><div Algin = Left><char>排名50的奖励：40200真气</char></div></Root>");
  // The window counts the cooldown down once a second while shown.
  Duel().m_dwTriesLeft = 2;
  Duel().m_dCooldown = 126.4;
  m_Window.Show(1);
  // The three frames add up to 2.1 seconds. 126.4 less two whole seconds is 124.4, and less 2.1 it
  // is 124.3; either way the text reads 02:04.
  m_Window.Process(1.0);
  m_Window.Process(0.5);
  m_Window.Process(0.6);
  EXPECT_EQ(m_Window.m_mapMarkup[5], L"<Root><div Algin = Left><char>挑战冷却  02:04</char></div></Root>");
}

// Rank 0, as Reset leaves it, means unranked: the window stays closed and no request goes out.
// With a rank, opening sends a 429 that is only the four-byte header; the same type brings the log
// lines back.
TEST_F(Challenge, ToggleAndTheLinkSendTheirRequests) {
  m_Window.Toggle();  // unranked
  EXPECT_EQ(m_Notice.Texts().back(), L"text4306");
  EXPECT_EQ(m_Window.m_bShow, 0);
  EXPECT_TRUE(SentOfType(429).empty());
  Duel().m_dwRank = 9;
  m_Window.Toggle();
  EXPECT_NE(m_Window.m_bShow, 0);
  const auto query = SentOfType(429);
  ASSERT_EQ(query.size(), 1u);
  EXPECT_EQ(query[0].size(), 4u);
  m_Window.Toggle();
  EXPECT_EQ(m_Window.m_bShow, 0);
  Offer(578, List(2, 2));
  // MAKELONG puts its second argument in the high word, so this is control 61, the name link of
  // slot 1. Keys 10 and 11 sort to ids 901 and 900, so slot 1 asks for 900. The id lies behind the
  // header at byte 4, with a last byte of 0 at 8.
  m_Window.OnCommand(MAKELONG(0, 61), MAKELONG(0, 1501));
  const auto request = SentOfType(313);
  ASSERT_EQ(request.size(), 1u);
  EXPECT_EQ(request[0].size(), 9u);
  EXPECT_EQ(At<DWORD>(request[0], 4), 900u);
  EXPECT_EQ(At<BYTE>(request[0], 8), 0u);
  // A challenge button without equipment worn: notice 4304, no question.
  m_Notice.Clear();
  m_Window.OnCommand(MAKELONG(0, 50), MAKELONG(0, 1101));
  EXPECT_EQ(m_Notice.Texts(), std::vector<std::wstring>{L"text4304"});
}

// No look of the opponent has arrived, so there is no model to fight with and the result is
// applied without a replay: one try less, the streak one higher, the cooldown set, the log line
// shown and the log asked for again. The opponent's name is set by hand because no challenge was
// sent here.
TEST_F(Challenge, AResultWithoutALookShowsTheLogAtOnce) {
  Offer(578, List(2, 2));
  Duel().m_dwTriesLeft = 3;
  Duel().m_dwStreak = 2;
  Duel().m_dwRank = 12;
  Duel().m_strOpponentName = L"对手1";
  Sent().clear();
  std::vector<BYTE> b(4, 0);
  b.push_back(1);  // won
  for (DWORD v : {30u, 1000u, 400u, 900u, 0u}) DuelPut32(b, v);
  Offer(700, b);
  EXPECT_EQ(Duel().m_dwReplayState, 9u);
  EXPECT_EQ(Duel().m_dwTriesLeft, 2u);
  EXPECT_EQ(Duel().m_dwStreak, 3u);
  EXPECT_EQ(Duel().m_dCooldown, 30.0);
  EXPECT_EQ(m_Window.m_Records.back(), L"你战胜了对手1，排名12");
  EXPECT_EQ(SentOfType(429).size(), 1u);
  EXPECT_NE(g.GetState(), F_ENTERCHALLENGE);
  // A result too short for its fields is dropped.
  Offer(700, std::vector<BYTE>(b.begin(), b.end() - 1));
  // One byte is missing at the end, so nothing of the message is applied: the tries stay at 2
  // instead of falling to 1.
  EXPECT_EQ(Duel().m_dwTriesLeft, 2u);
}

TEST_F(Challenge, AReplayAlternatesTurnsUntilTheLoserFalls) {
  Offer(578, List(2, 2));
  std::vector<BYTE> look;
  DuelPut32(look, 901);
  look.push_back(0);
  look.push_back(0);
  DuelPut32(look, 0);  // no items: the look comes, the model is made
  Offer(697, look);
  ASSERT_NE(Duel().m_pOpponent, nullptr);
  // A look of a player not in the list changes nothing.
  look[0] = 0x10;
  Offer(697, look);
  ASSERT_NE(Duel().m_pOpponent, nullptr);
  // The replay needs the opponent's items: fill one by hand.
  Duel().m_mapOpponentItems[1] = nullptr;
  // Each side's hits are percentages of the other's health. The opponent keeps 50 of 100, so the
  // hero's hits total 50; the hero keeps nothing, so the opponent's hits total 100.
  Duel().OnFightResult(0, 10, 100, 0, 100, 50);  // lost, the opponent keeps half: p = 50
  Duel().m_mapOpponentItems.clear();
  EXPECT_EQ(g.GetState(), F_ENTERCHALLENGE);
  // The scene's own loading screen covers the arena's load.
  EXPECT_NE(g.m_GUI_Mgr.ChallengeLoadingMap().m_nLoadState, CVLMClient_GUI_LoadingMap::S_IDLE);
  EXPECT_EQ(Duel().m_vecHeroHits.size(), 3u);
  EXPECT_EQ(std::accumulate(Duel().m_vecHeroHits.begin(), Duel().m_vecHeroHits.end(), 0), 50);
  EXPECT_EQ(std::accumulate(Duel().m_vecOpponentHits.begin(), Duel().m_vecOpponentHits.end(), 0), 100);
  // The test plays the scene's part here: the result asked for F_ENTERCHALLENGE, then the scene is
  // entered, and only then does F_CHALLENGE begin. EnterScene makes the hero's copy that the
  // replay moves.
  Duel().EnterScene();
  g.SetState(F_CHALLENGE);
  EXPECT_EQ(Duel().m_dwReplayState, 2u);
  ASSERT_NE(Duel().m_pHeroCopy, nullptr);
  EXPECT_EQ(Duel().FindModel(static_cast<DWORD>(-1)), Duel().m_pHeroCopy);
  std::vector<DWORD> seen;
  // The replay ends the loop itself by leaving F_CHALLENGE. The limit of 5000 frames, 250 seconds
  // of game time, only keeps a stuck replay from running forever.
  for (int frame = 0; frame < 5000 && g.GetState() == F_CHALLENGE; ++frame) {
    Duel().Process(0.05);
    // The loading screen's own fade hides it.
    if (Duel().m_dwReplayState == 3) g.m_GUI_Mgr.ChallengeLoadingMap().Show(0);
    // Only changes are recorded, so a state that lasts many frames appears once.
    if (seen.empty() || seen.back() != Duel().m_dwReplayState) seen.push_back(Duel().m_dwReplayState);
  }
  EXPECT_EQ(g.GetState(), F_GAME);
  EXPECT_EQ(Duel().m_dwReplayState, 0u);  // Leave ran
  EXPECT_EQ(Duel().m_pOpponent, nullptr);
  // The hero's copy struck first; the opponent's hits took the copy to 0.
  const std::vector<DWORD> start = {3, 4, 5, 6, 7, 8, 4};
  ASSERT_GE(seen.size(), start.size());
  EXPECT_TRUE(std::equal(start.begin(), start.end(), seen.begin())) << ::testing::PrintToString(seen);
  EXPECT_EQ(seen.back(), 0u);
  EXPECT_EQ(seen[seen.size() - 2], 11u);
  // The dealt hits and both health values can still be read after Leave. Here 100 - 100 leaves the
  // hero 0, and 100 - 50 leaves the opponent 50.
  EXPECT_EQ(std::accumulate(Duel().m_vecDealt[1].begin(), Duel().m_vecDealt[1].end(), 0), 100);
  EXPECT_EQ(Duel().m_nHeroHP, 0);
  EXPECT_EQ(Duel().m_nOpponentHP, 50);
}
