// The flower state, its plug and the two flower windows: the limits by the server's day,
// the checks before a flower is given, the records newest first (five at most as the client
// adds them), the announcements, and the windows' texts and requests as bytes.
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Rich.h"
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Flowers.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Flower.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MyFlowers.h"
#include "VLMClient_GUI_RevolvingTip.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Plugs.h"
#include "VLMClient_PlugFlowers.h"
#include "VLMClient_ServerTime.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"

using namespace actor_player_test;

namespace {

constexpr DWORD kFlowerHeroID = 7201;
// 2026-01-10 12:00 UTC+8 (day 10 of the year) and 2026-02-01 (day 32).
constexpr DWORD kFlowerDay10 = 1768017600u;
constexpr DWORD kFlowerDay32 = 1769918400u;

// Builds a server message field by field for Feed. Bytes 0-1 hold the type and bytes 2-3 the
// length; the length stays zero until Get fills it in, so fields can be appended in any number
// first.
class FlowerMsg {
public:
  explicit FlowerMsg(WORD wType) : m_Bytes(4) { std::memcpy(&m_Bytes[0], &wType, 2); }
  FlowerMsg& U8(BYTE v) { return Raw(&v, 1); }
  FlowerMsg& U32(DWORD v) { return Raw(&v, 4); }
  // A counted string: one byte with the number of characters, then two bytes for each. The count
  // is cut to a byte, so names here must stay under 256 characters.
  FlowerMsg& SText(const std::u16string& s) {
    U8(static_cast<BYTE>(s.size()));
    for (char16_t c : s) Raw(&c, 2);
    return *this;
  }
  // Characters with neither a count nor a terminator; a caller whose message needs a closing zero
  // appends it itself, as the 520 message does.
  FlowerMsg& Units(const std::u16string& s) {
    for (char16_t c : s) Raw(&c, 2);
    return *this;
  }
  // One entry of a flower list. A one-character name makes 1 + 2 + 4 + 4 + 1 = 12 bytes, so a
  // list's size depends on its names and a reader has to walk it record by record.
  FlowerMsg& Record(const std::u16string& name, DWORD type, DWORD time, BYTE kind) {
    return SText(name).U32(type).U32(time).U8(kind);
  }
  // The length counts the four header bytes too: type 552 with one byte of content gives 5. The
  // pointer leads into m_Bytes, so it holds only while this builder lives and nothing more is
  // appended.
  CRXNetwork_Parser_Msg* Get() {
    const WORD wLength = static_cast<WORD>(m_Bytes.size());
    std::memcpy(&m_Bytes[2], &wLength, 2);
    return reinterpret_cast<CRXNetwork_Parser_Msg*>(m_Bytes.data());
  }

private:
  FlowerMsg& Raw(const void* p, size_t n) {
    m_Bytes.insert(m_Bytes.end(), static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n);
    return *this;
  }
  std::vector<BYTE> m_Bytes;
};

template <class T>
T* FlowerPut(CRXGUI_Dialog& dialog, T* control, WORD id) {
  dialog.Push(id, control);
  return control;
}
void FlowerText(CRXGUI_Dialog& dialog, WORD id) {
  CRXGUI_Cooking* text = CRXGUI_Cooking::NewCooking();
  text->Create(id, 0);
  FlowerPut(dialog, text, id);
}

// Points the global chain, hero, clock and config at known values, so that the plug and the
// windows under test meet on this fixture's own objects. The globals it changes are saved in the
// m_pOld and m_dwOld members for TearDown.
class Flowers : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    std::vector<std::vector<std::wstring>> texts;
    for (int id = 7400; id <= 7418; ++id) {
      // Each text is "F" and its id, so an assertion shows which text was picked. The placeholders
      // have to match the arguments the client formats in: 7408 takes two numbers and comes out as
      // "F7408:0,3".
      std::wstring text = L"F" + N(id);
      if (id == 7404 || id == 7411 || id == 7412) text += L":%s,%s";
      if (id == 7414 || id == 7415) text += L":%s,%s,%s";
      if (id >= 7408 && id <= 7410) text += L":%d,%d";
      if (id == 7417) text += L":%d";
      texts.push_back({N(id), text, L"1"});
    }
    for (int id = 1205; id <= 1211; ++id) texts.push_back({N(id), L"%s", L"0"});
    // The table file must be on disk before Init reads it, and the texts must be loaded before the
    // windows format them.
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
    m_Hero.Create(kPlayerType, kFlowerHeroID);
    m_Hero.m_strName = L"英雄";
    g_Global.m_pHero = &m_Hero;
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    m_pOldFlower = chain.m_pFlower;
    m_pOldMine = chain.m_pMyFlowers;
    m_pOldTip = chain.m_pRevolvingTip;
    // The plug finds its windows through the chain, so these pointers make its answers land in
    // m_Wnd and m_Mine. The revolving tip is left null, so announcements run without that window.
    chain.m_pFlower = &m_Wnd;
    chain.m_pMyFlowers = &m_Mine;
    chain.m_pRevolvingTip = nullptr;
    // Only these text controls exist in the two windows; an id checked through TextOf has to be in
    // the matching list.
    for (WORD id : {3, 4, 5, 11, 21, 31, 41, 51, 101, 201, 301}) FlowerText(m_Wnd, id);
    for (WORD id : {1, 2, 10, 20, 30, 40, 50}) FlowerText(m_Mine, id);
    m_Wnd.Show(0);
    m_Mine.Show(0);
    // The last argument is what one flower of the kind counts in a total: 1, 10 and 99. The
    // expected totals 12, 10 and 198 further down rest on these weights.
    m_Wnd.SetFlower(0, L"玫瑰", 1);
    m_Wnd.SetFlower(1, L"蓝色妖姬", 10);
    m_Wnd.SetFlower(2, L"九十九朵", 99);
    m_dwOldTime = g_Global.m_dwServerTime;
    m_dOldElapsed = g_Global.m_dServerTimeElapsed;
    g_Global.m_dwServerTime = kFlowerDay10;
    // With no elapsed time added, the server's time is exactly the day set above, which keeps the
    // day's limits fixed during a test.
    g_Global.m_dServerTimeElapsed = 0.0;
    m_dwOldCash = g_Global.m_dwCashBalance;
    m_nOldLock = g_Global.m_PWD2.m_nLockState;
    m_pOldPWD2Host = g_Global.m_PWD2.m_pHost;
    g_Global.m_PWD2.m_pHost = nullptr;
    CVLMCommon_Table_Config& config = CVLMCommon::m_TableConfig;
    // VIP level 0 may send 3 of each kind on a normal day and 7 on a special one. The 100 is the
    // price of each kind, as the money checks below show.
    for (BYTE k = 0; k < 3; ++k) {
      config.m_dwFlowerNormal[0][k] = 3;
      config.m_dwFlowerSpecial[0][k] = 7;
      config.m_dwFlower78[k] = 100;
    }
    // No day is special except day 32, whose entry 0 selects row 0 of the special limits. The
    // table is indexed by the day of the year counted from 1.
    for (BYTE& day : config.m_byFlowerDayTable) day = CVLMCommon_Table_Config::msc_byNoSpecialDay;
    config.m_byFlowerDayTable[32] = 0;
  }
  // The chain must stop pointing at m_Wnd and m_Mine before the fixture is destroyed, or later
  // tests would reach dead windows through it.
  void TearDown() override {
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    chain.m_pFlower = m_pOldFlower;
    chain.m_pMyFlowers = m_pOldMine;
    chain.m_pRevolvingTip = m_pOldTip;
    g_Global.m_dwServerTime = m_dwOldTime;
    g_Global.m_dServerTimeElapsed = m_dOldElapsed;
    g_Global.m_dwCashBalance = m_dwOldCash;
    g_Global.m_PWD2.m_nLockState = m_nOldLock;
    g_Global.m_PWD2.m_pHost = m_pOldPWD2Host;
    g_Global.m_GUI_Mgr.m_FlyTextTip.Clear();
    g_Global.m_TableShowInfoMgr.Quit();
    m_Hero.ReleaseModels();
    PlayerTest::TearDown();
  }
  // Takes the builder by value, so the bytes stay alive for the whole ProcessMsg call. A message
  // dropped for its content must still count as handled and not go on to another plug.
  void Feed(FlowerMsg m) { EXPECT_EQ(g_Global.m_PlugFlowers.ProcessMsg(m.Get()), CVLMCommon_Plug::PROCESS_MSG_HANDLED); }
  template <class W>
  static std::wstring TextOf(W& w, WORD id) {
    auto it = w.m_mapMarkup.find(id);
    // A control that never got a text and one set to an empty text both give an empty string, so a
    // check against L"" does not tell them apart.
    return it != w.m_mapMarkup.end() ? it->second : L"";
  }
  std::vector<std::wstring> Names(const std::deque<CVLMClient_Flowers::CRecord>& list) {
    std::vector<std::wstring> out;
    for (const CVLMClient_Flowers::CRecord& rec : list) out.push_back(rec.strName);
    return out;
  }

  CVLMClient_Hero m_Hero;
  CVLMClient_GUI_Flower m_Wnd;
  CVLMClient_GUI_MyFlowers m_Mine;
  CVLMClient_GUI_Flower* m_pOldFlower = nullptr;
  CVLMClient_GUI_MyFlowers* m_pOldMine = nullptr;
  CVLMClient_GUI_RevolvingTip* m_pOldTip = nullptr;
  DWORD m_dwOldTime = 0;
  double m_dOldElapsed = 0.0;
  DWORD m_dwOldCash = 0;
  int m_nOldLock = 0;
  CVLMClient_PWD2_Host* m_pOldPWD2Host = nullptr;
  TestNotice m_Notice;
};

}  // namespace

TEST_F(Flowers, TheDayOfTheYearIsTheServersDay) {
  EXPECT_EQ(CVLMClient_Flowers::DayOfYear(kFlowerDay10), 10u);
  EXPECT_EQ(CVLMClient_Flowers::DayOfYear(kFlowerDay32), 32u);
  // 2025-12-31 16:30 UTC is already 1 January 2026 at UTC+8.
  EXPECT_EQ(CVLMClient_Flowers::DayOfYear(1767198600u), 1u);
  // 29 February 2024 is day 60, 31 December 2024 day 366.
  EXPECT_EQ(CVLMClient_Flowers::DayOfYear(1709179200u), 60u);
  EXPECT_EQ(CVLMClient_Flowers::DayOfYear(1735617600u), 366u);
}

TEST_F(Flowers, ADayByte255SelectsTheFirstLimitTable) {
  EXPECT_EQ(m_Hero.m_Flowers.GetFlowerLimit(0), 3u);
  // The kinds are 0 to 2; one beyond them has a limit of 0, so it can never be sent.
  EXPECT_EQ(m_Hero.m_Flowers.GetFlowerLimit(3), 0u);
  g_Global.m_dwServerTime = kFlowerDay32;
  EXPECT_EQ(m_Hero.m_Flowers.GetFlowerLimit(0), 7u);
}

TEST_F(Flowers, KindZeroChecksCurrencyOneAndTheOthersTheCashBalance) {
  // The two balances are set on either side of the price of 100 and then swapped. Exactly 100 is
  // enough and 99 is not, and each kind must look only at its own balance.
  m_Hero.SetMoney(CVLMCommon_Player::MONEY_TYPE_1, 100);
  g_Global.m_dwCashBalance = 99;
  EXPECT_TRUE(m_Hero.m_Flowers.CanSend(0));
  EXPECT_FALSE(m_Hero.m_Flowers.CanSend(1));
  EXPECT_FALSE(m_Hero.m_Flowers.CanSend(2));
  g_Global.m_dwCashBalance = 100;
  m_Hero.SetMoney(CVLMCommon_Player::MONEY_TYPE_1, 99);
  EXPECT_FALSE(m_Hero.m_Flowers.CanSend(0));
  EXPECT_TRUE(m_Hero.m_Flowers.CanSend(1));
  EXPECT_TRUE(m_Hero.m_Flowers.CanSend(2));
  // Three given against a limit of 3 leaves none, though the cash balance still covers the price.
  m_Hero.m_byFlowersGiven[1] = 3;
  EXPECT_FALSE(m_Hero.m_Flowers.CanSend(1)) << "the day's limit is used up";
  m_Hero.m_Flowers.ResetDailyCounts();
  EXPECT_TRUE(m_Hero.m_Flowers.CanSend(1));
  CVLMCommon::m_TableConfig.m_dwFlowerNormal[0][2] = 0;
  EXPECT_FALSE(m_Hero.m_Flowers.CanSend(2)) << "no limit at the VIP level";
  // Kind 1 passed just before with the same money and counts, so only the lock can cause this
  // refusal.
  g_Global.m_PWD2.m_nLockState = CVLMClient_PWD2::L_LOCKED;
  EXPECT_FALSE(m_Hero.m_Flowers.CanSend(1)) << "the item lock";
}

TEST_F(Flowers, WithFiveRecordsANewFlowerDropsTheOldest) {
  FlowerMsg own(587);
  own.U8(5);
  // The records a to e arrive newest first and the list keeps that order, which makes e the
  // oldest.
  for (char16_t c = u'a'; c < u'a' + 5; ++c) own.Record(std::u16string(1, c), 100001, 10, 0);
  Feed(own);
  EXPECT_EQ(m_Hero.m_Flowers.m_dwReceivedLoaded, 1u);
  EXPECT_EQ(Names(m_Hero.m_Flowers.m_Received), (std::vector<std::wstring>{L"a", L"b", L"c", L"d", L"e"}));
  // Kind 1, then the sender's name closed by a zero character instead of led by a count. The new
  // record goes to the front and e falls off the end; one flower of kind 1 gives a charm of 1 x 10
  // = 10.
  Feed(FlowerMsg(520).U8(1).Units(u"送花人").Units(std::u16string(1, u'\0')));
  EXPECT_EQ(Names(m_Hero.m_Flowers.m_Received), (std::vector<std::wstring>{L"送花人", L"a", L"b", L"c", L"d"}));
  EXPECT_EQ(m_Hero.m_dwFlowersReceived[1], 1u);
  EXPECT_EQ(m_Hero.m_Flowers.GetReceivedCharm(), 10u);
}

TEST_F(Flowers, ListsTakeOnlyWholeRecordsAndNamesOfNineCharacters) {
  // A name of ten characters is cut to nine, yet all ten must be consumed for the fields behind it
  // to be read correctly.
  Feed(FlowerMsg(587).U8(1).Record(u"一二三四五六七八九十", 1, 2, 0));
  ASSERT_EQ(m_Hero.m_Flowers.m_Received.size(), 1u);
  EXPECT_EQ(m_Hero.m_Flowers.m_Received[0].strName, L"一二三四五六七八九");
  // The count promises three records and one arrives. The list from the message before must
  // survive untouched, so the reader may not clear it before it knows that all records are there.
  Feed(FlowerMsg(587).U8(3).Record(u"x", 1, 2, 0));  // a count beyond what arrived
  EXPECT_EQ(m_Hero.m_Flowers.m_Received[0].strName, L"一二三四五六七八九") << "the message is dropped whole";
}

TEST_F(Flowers, ATargetsFlowersFillTheWindow) {
  // The first three numbers are the receiver's flowers by kind: 2 x 1 + 1 x 10 + 0 x 99 = 12, the
  // total expected below. Both names carry a markup character, to prove that they are escaped
  // before they enter the window's text.
  Feed(FlowerMsg(548).U32(2).U32(1).U32(0).U8(1).U32(100002).Record(u"甲<", 100001, 5, 1).SText(u"乙&"));
  ASSERT_EQ(m_Hero.m_Flowers.m_Target.size(), 1u);
  EXPECT_EQ(m_Wnd.m_strReceiverName, L"乙&");
  EXPECT_EQ(m_Wnd.m_dwReceiverTotal, 12u);
  EXPECT_NE(m_Wnd.m_bShow, 0);
  EXPECT_NE(TextOf(m_Wnd, 3).find(L"乙&amp;"), std::wstring::npos);
  EXPECT_NE(TextOf(m_Wnd, 3).find(L"<char> 12</char>"), std::wstring::npos);
  EXPECT_EQ(TextOf(m_Wnd, 11), L"F7412:甲&lt;,蓝色妖姬");
  // Only one record came, so the second row has to be blank.
  EXPECT_EQ(TextOf(m_Wnd, 21), L"");
  EXPECT_EQ(TextOf(m_Wnd, 101), L"F7408:0,3") << "a VIP-0 hero, three sends left";
}

TEST_F(Flowers, SelectingAReceiverAsksOnceAndNeverForTheHero) {
  // The hero's own id must not start a query.
  m_Wnd.SelectReceiver(kFlowerHeroID);
  EXPECT_TRUE(Sent().empty());
  m_Wnd.SelectReceiver(300);
  // While the query for 300 is open, the one for 301 is dropped and not queued; the single request
  // is the header and the id, 8 bytes.
  m_Wnd.SelectReceiver(301);  // the first query is unanswered
  const std::vector<std::string> asked = SentOfType(371);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].size(), 8u);
  EXPECT_EQ(At<DWORD>(asked[0], 4), 300u);
  // Even a failed answer has to end the waiting state, otherwise the window could never ask again.
  // The second request below proves it.
  Feed(FlowerMsg(670).U8(1));
  EXPECT_TRUE(m_Notice.Texts().empty()) << "a non-zero result shows nothing";
  EXPECT_EQ(m_Wnd.m_dwWaiting, 0u);
  m_Wnd.SelectReceiver(301);
  EXPECT_EQ(SentOfType(371).size(), 2u);
}

TEST_F(Flowers, AFlowerGoesOutAsBytesAndItsAnswerUpdatesTheTarget) {
  m_Hero.SetMoney(CVLMCommon_Player::MONEY_TYPE_1, 1000);
  m_Wnd.m_dwReceiverID = 300;
  m_Wnd.m_strReceiverName = L"乙";
  // A click on control 100 sends kind 0: four header bytes, the receiver's id and the kind, 9
  // bytes in all.
  m_Wnd.OnCommand(MAKELONG(0, 100), MAKELONG(0, CRXGUI_Control::EVENT_BUTTON_CLICK));
  const std::vector<std::string> sent = SentOfType(375);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].size(), 9u);
  EXPECT_EQ(At<DWORD>(sent[0], 4), 300u);
  EXPECT_EQ(At<BYTE>(sent[0], 8), 0u);
  // The count rises only with the server's result 0, not when the request leaves. The client then
  // adds the hero's own record to the target's list itself, the total becomes 1 x 1 = 1 and the
  // sends left fall from 3 to 2.
  Feed(FlowerMsg(552).U8(0));
  EXPECT_EQ(m_Hero.m_byFlowersGiven[0], 1);
  ASSERT_EQ(m_Hero.m_Flowers.m_Target.size(), 1u);
  EXPECT_EQ(m_Hero.m_Flowers.m_Target[0].strName, L"英雄");
  EXPECT_EQ(m_Wnd.m_dwReceiverTotal, 1u);
  EXPECT_EQ(TextOf(m_Wnd, 101), L"F7408:0,2");
  EXPECT_EQ(m_Notice.Texts(), (std::vector<std::wstring>{L"F7402"}));
}

TEST_F(Flowers, RefusalCodesShowTheirTexts) {
  // Codes 0 to 3 have texts of their own; 4 and 255 stand for the rest, which share 7417 with the
  // code filled in.
  const std::pair<BYTE, const wchar_t*> cases[] = {
      {0, L"F7400"}, {1, L"F7401"}, {2, L"F7406"}, {3, L"F7407"}, {4, L"F7417:4"}, {255, L"F7417:255"}};
  for (const auto& c : cases) {
    m_Notice.Clear();
    Feed(FlowerMsg(511).U8(c.first));
    EXPECT_EQ(m_Notice.Texts(), std::vector<std::wstring>{c.second}) << int(c.first);
  }
}

TEST_F(Flowers, AnAnnouncementOfKindZeroShowsNothingAndKindTwoPlaysThePetals) {
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  // The duration is zeroed before each announcement, so a value of 15 can only come from the
  // message just fed.
  gui.m_PetalEffect.dDuration = 0.0;
  Feed(FlowerMsg(232).U8(0).SText(u"甲").SText(u"乙"));
  EXPECT_EQ(gui.m_PetalEffect.dDuration, 0.0);
  Feed(FlowerMsg(232).U8(2).SText(u"甲").SText(u"乙"));
  EXPECT_EQ(gui.m_PetalEffect.dDuration, 15.0);
  gui.m_PetalEffect.dDuration = 0.0;
  Feed(FlowerMsg(232).U8(7).SText(u"甲").SText(u"乙"));  // a kind the script did not define
  EXPECT_EQ(gui.m_PetalEffect.dDuration, 0.0);
}

TEST_F(Flowers, TheFirstOwnFlowersOpeningAsksAndLaterOnesRefreshAtOnce) {
  m_Mine.Toggle();
  EXPECT_NE(m_Mine.m_bShow, 0);
  EXPECT_EQ(SentOfType(359).size(), 1u);
  EXPECT_EQ(SentOfType(359)[0].size(), 4u);
  // The rows stay blank until the answer arrives.
  EXPECT_EQ(TextOf(m_Mine, 10), L"");
  Feed(FlowerMsg(587).U8(1).Record(u"甲", 1, 2, 9));
  EXPECT_EQ(TextOf(m_Mine, 10), L"F7411:甲,") << "a kind the script did not define has no name";
  // Closes the window and opens it again. The list is loaded by now, so the count of requests must
  // stay at one.
  m_Mine.Toggle();
  m_Mine.Toggle();
  EXPECT_EQ(SentOfType(359).size(), 1u);
  // Two flowers of kind 2 weigh 2 x 99 = 198.
  m_Hero.m_dwFlowersReceived[2] = 2;
  m_Mine.Refresh();
  EXPECT_NE(TextOf(m_Mine, 1).find(L"<char> 198</char>"), std::wstring::npos);
}
