// The award bar: the layout of its icons, the counted activities, the icons that follow the
// hero's level, queues and notices, the card draw's countdown, the tooltips, the award
// panel under icon 62 and the requests and boxes its clicks give.
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_GetAwards.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Guild.h"
#include "VLMClient_Hero.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMClient_WeiboBind.h"

using namespace actor_player_test;

namespace {

constexpr int kAnchorX = 400;
constexpr int kAnchorY = 10;

class AwardBar : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    std::vector<std::vector<std::wstring>> texts;
    for (int id : {3471, 4556, 4557, 4558, 5000, 10109, 10110})
      texts.push_back({N(id), L"text" + N(id), L"0"});
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    m_Hero.SetLevel(30);
    g.m_pHero = &m_Hero;
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    m_pOldTarget = chain.m_pTarget;
    m_pOldDurable = chain.m_pEquipDurable;
    m_pOldTip = chain.m_pTip;
    m_pOldToolTip = chain.m_pToolTip;
    m_pOldBar = chain.m_pGetAwards;
    chain.m_pGetAwards = &m_Bar;
    chain.m_pTarget = &m_Target;
    chain.m_pEquipDurable = &m_Durable;
    chain.m_pTip = &m_Tip;
    chain.m_pToolTip = &m_ToolTip;
    // The target window ends at x 190: from the anchor at 400 a row holds 5 icons.
    m_Target.SetPos(150, 0);
    RECT rc{0, 0, 39, 19};
    m_Target.SetOneSub(0, &rc);
    m_Durable.SetPos(700, 0);
    m_ToolTip.Show(0);
    m_Bar.SetPos(0, 0);
    auto* anchor = CRXGUI_Image::NewImage();
    anchor->SetID(1);
    anchor->SetPos(kAnchorX, kAnchorY);
    anchor->Show(0);
    m_Bar.Push(1, anchor);
    for (DWORD i = 0; i < CVLMClient_GUI_GetAwards::msc_dwPlaces; ++i) Icon(CVLMClient_GUI_GetAwards::PlaceID(i));
    for (WORD id = 100; id <= 105; ++id) Icon(id, 40);
    for (WORD id = 200; id <= 205; ++id) Icon(id, 40);
    for (WORD id = 300; id <= 302; ++id) Icon(id, 20);
    for (WORD id : {500, 501, 502, 503, 504, 505}) m_Bar.Push(id, Image(id));
    for (WORD id : {3, 49}) {
      CRXGUI_Cooking* text = CRXGUI_Cooking::NewCooking();
      text->Create(id, 0);
      m_Bar.Push(id, text);
    }
    m_Bar.SetHuoDongCount(33, 3, "yaohou", 1);
    m_Bar.SetHuoDongTitle(33, 1, "one");
    m_Bar.SetHuoDongCount(39, 2, "xinmo", 2);
    m_Bar.SetHuoDongCount(49, 4, "bacao", 4);
    m_Hero.m_dwActivityMask = 7;
    Box().m_strText.clear();
    Box().m_nType = 0;
  }
  void TearDown() override {
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    chain.m_pTarget = m_pOldTarget;
    chain.m_pEquipDurable = m_pOldDurable;
    chain.m_pTip = m_pOldTip;
    chain.m_pToolTip = m_pOldToolTip;
    chain.m_pGetAwards = m_pOldBar;
    g.m_WeiboBind.SetStep(CVLMClient_WeiboBind::S_IDLE);
    g.m_TableShowInfoMgr.Quit();
    PlayerTest::TearDown();
  }
  CRXGUI_Image* Image(WORD id) {
    CRXGUI_Image* image = CRXGUI_Image::NewImage();
    image->SetID(id);
    image->Show(0);
    return image;
  }
  void Icon(WORD id, LONG width = 48) {
    CRXGUI_Button* button = CRXGUI_Button::NewButton();
    button->SetID(id);
    RECT rc{0, 0, width - 1, 47};
    button->SetOneSub(0, &rc);
    button->Show(0);
    m_Bar.Push(id, button);
  }
  void Show(WORD id) { m_Bar.Query(id)->Show(1); }
  bool Shown(WORD id) { return m_Bar.IconShown(id); }
  POINT Pos(WORD id) {
    CRXGUI_Control* c = m_Bar.Query(id);
    return POINT{c->m_nX, c->m_nY};
  }
  void Command(WORD id, WORD event) { m_Bar.OnCommand(MAKELONG(0, id), MAKELONG(0, event)); }
  CVLMClient_GUI_MsgBoxInfo& Box() { return g.m_GUI_Mgr.MsgBoxInfo(); }

  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero m_Hero;
  CVLMClient_GUI_GetAwards m_Bar;
  CVLMClient_GUI_Target m_Target;
  CVLMClient_GUI_EquipDurable m_Durable;
  CVLMClient_GUI_Tip m_Tip;
  CVLMClient_GUI_ToolTip m_ToolTip;
  TestNotice m_Notice;
  CVLMClient_GUI_Target* m_pOldTarget = nullptr;
  CVLMClient_GUI_EquipDurable* m_pOldDurable = nullptr;
  CVLMClient_GUI_Tip* m_pOldTip = nullptr;
  CVLMClient_GUI_ToolTip* m_pOldToolTip = nullptr;
  CVLMClient_GUI_GetAwards* m_pOldBar = nullptr;
};

}  // namespace

TEST_F(AwardBar, IconsRunLeftFromTheAnchorInRowsAndTheSecondGroupStartsANewRow) {
  // (400 - 190) / 52 + 1 = 5 icons a row.
  EXPECT_EQ(m_Bar.RowCapacity(), 5);
  for (WORD id : {2, 4, 6, 8, 10, 12, 1030}) Show(id);
  m_Bar.Relayout();
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Pos(static_cast<WORD>(2 + 2 * i)).x, kAnchorX - 52 * i) << i;
    EXPECT_EQ(Pos(static_cast<WORD>(2 + 2 * i)).y, kAnchorY);
  }
  EXPECT_EQ(Pos(12).x, kAnchorX);  // the sixth opens the second row
  EXPECT_EQ(Pos(12).y, kAnchorY + 64);
  EXPECT_EQ(Pos(1030).x, kAnchorX);  // the second group on a row of its own
  EXPECT_EQ(Pos(1030).y, kAnchorY + 128);
  EXPECT_EQ(m_Durable.m_nY, kAnchorY + 192);  // below the last row
  EXPECT_EQ(Pos(504).x, Pos(10).x + 30);        // the badge follows its icon
  // With the anchor shown the first icon sits 52 left of it and the row holds one fewer.
  Show(1);
  m_Bar.Relayout();
  EXPECT_EQ(Pos(2).x, kAnchorX - 52);
  EXPECT_EQ(Pos(10).x, kAnchorX);
  EXPECT_EQ(Pos(10).y, kAnchorY + 64);
  // Without a second-group icon the durability window sits one row below the first group.
  m_Bar.Query(1030)->Show(0);
  m_Bar.Relayout();
  EXPECT_EQ(m_Durable.m_nY, kAnchorY + 128);
}

TEST_F(AwardBar, ARowHoldsAtLeastOneIconWhenTheTargetWindowReachesPastTheAnchor) {
  m_Target.SetPos(600, 0);
  EXPECT_EQ(m_Bar.RowCapacity(), 1);
  Show(2);
  Show(4);
  m_Bar.Relayout();
  EXPECT_EQ(Pos(2).x, kAnchorX);
  EXPECT_EQ(Pos(4).x, kAnchorX);
  EXPECT_EQ(Pos(4).y, kAnchorY + 64);
}

TEST_F(AwardBar, CountedActivitiesShowTheirUsesLeftAndHideAtNone) {
  struct Case {
    BYTE key;
    BYTE used;
    DWORD mask;
    WORD icon;
    bool shown;
  };
  const Case cases[] = {
      {33, 1, 7, 10, true},  {33, 3, 7, 10, false}, {33, 200, 7, 10, false},  // above the allowance: none left
      {39, 0, 7, 12, true},  {39, 0, 1, 12, false},                            // the activity is not open
      {49, 3, 7, 20, true},  {49, 9, 7, 20, false},                            // key 49 alike
  };
  for (const Case& c : cases) {
    m_Hero.m_dwActivityMask = c.mask;
    m_Bar.UpdateCounter(c.key, c.used);
    EXPECT_EQ(Shown(c.icon), c.shown) << int(c.key) << " " << int(c.used);
  }
  // A key without entry changes nothing.
  m_Bar.UpdateCounter(77, 0);
  m_Hero.m_mapDailyCount[33] = 200;
  EXPECT_EQ(m_Bar.UsesLeft(33), 0u);
  m_Hero.m_mapDailyCount[33] = 1;
  EXPECT_EQ(m_Bar.UsesLeft(33), 2u);
  EXPECT_NE(m_Bar.TooltipOf(10).find(L"今日还能参加妖猴之乱2次"), std::wstring::npos);
}

TEST_F(AwardBar, LevelIconsFollowTheHerosLevel) {
  struct Case {
    WORD level;
    bool vigour, tower, battle;
  };
  const Case cases[] = {{39, false, false, false}, {40, true, false, false}, {44, true, false, false},
                        {45, true, true, true}};
  for (const Case& c : cases) {
    m_Hero.SetLevel(c.level);
    m_Bar.OneSecond();
    EXPECT_EQ(Shown(18), c.vigour) << c.level;
    EXPECT_EQ(Shown(44), c.tower) << c.level;
    EXPECT_EQ(Shown(46), c.battle) << c.level;
  }
  // Neither the tower nor the decisive battle is hidden again.
  m_Hero.SetLevel(30);
  m_Bar.OneSecond();
  EXPECT_TRUE(Shown(44));
  EXPECT_TRUE(Shown(46));
  EXPECT_FALSE(Shown(18));
}

TEST_F(AwardBar, TenNoticesAtMostAndTheirTooltipsByKind) {
  for (BYTE kind = 30; kind < 42; ++kind) m_Tip.m_vecTips.push_back({kind, 1.0});
  m_Bar.RefreshNoticeIcons();
  for (WORD id = 2000; id <= 2009; ++id) EXPECT_TRUE(Shown(id)) << id;
  EXPECT_EQ(m_Bar.Query(2010), nullptr);
  // Kind 35 is the sixth entry (30, 31, ... 35).
  EXPECT_NE(m_Bar.GetNoticeTooltip(2005).find(L"你在四方战场的报名队伍中"), std::wstring::npos);
  EXPECT_EQ(m_Bar.GetNoticeTooltip(2000), L"");  // kind 30 has no text
  EXPECT_EQ(m_Bar.GetNoticeTooltip(2010), L"");
  m_Tip.m_vecTips.clear();
  m_Bar.RefreshNoticeIcons();
  EXPECT_FALSE(Shown(2000));
}

TEST_F(AwardBar, ANoticeOfKind47ConfirmsWithParameter46) {
  m_Tip.m_vecTips.push_back({47, 1.0});
  Command(2000, 1101);
  EXPECT_EQ(Box().m_nType, 40);
  EXPECT_EQ(Box().m_nParam1, 46);
  EXPECT_EQ(Box().m_strText, L"text4558");
}

TEST_F(AwardBar, TheCardDrawCountdownEndsInTheCallToDraw) {
  m_Hero.SetLevel(20);
  // Two draws a day at VIP level 0 (no activity tip row), none used yet.
  const DWORD dwOldBonus = CVLMCommon::m_TableConfig.m_dwCardDrawVIP[0];
  CVLMCommon::m_TableConfig.m_dwCardDrawVIP[0] = 2;
  m_Hero.m_byDrawCardUsed = 0;
  m_Hero.m_dwDrawCardWait = 1;
  m_Bar.RefreshDrawCardIcon();
  EXPECT_TRUE(Shown(2));
  EXPECT_NE(m_Bar.m_mapMarkup[3].find(L"ID = 5000"), std::wstring::npos);
  m_Bar.OneSecond();
  EXPECT_EQ(m_Hero.m_dwDrawCardWait, 0u);
  EXPECT_NE(m_Bar.m_mapMarkup[3].find(L"点击抽取"), std::wstring::npos);
  EXPECT_TRUE(Shown(500));
  // No draws left: the icon and its badge go.
  m_Hero.m_byDrawCardUsed = 2;
  m_Bar.RefreshDrawCardIcon();
  EXPECT_FALSE(Shown(2));
  EXPECT_FALSE(Shown(500));
  CVLMCommon::m_TableConfig.m_dwCardDrawVIP[0] = dwOldBonus;
}

TEST_F(AwardBar, QueueTooltipsNeedAnEntryAndEscapeTheName) {
  Show(1030);
  Command(1030, 1001);
  EXPECT_EQ(m_Bar.m_wHovered, 0);
  EXPECT_EQ(m_ToolTip.m_bShow, 0);
  m_Hero.m_Trade.AddRequest(L"甲]]>乙");
  const std::wstring tip = m_Bar.TooltipOf(1030);
  EXPECT_EQ(tip.find(L"甲]]>乙"), std::wstring::npos);
  EXPECT_NE(tip.find(L"的交易邀请"), std::wstring::npos);
  Command(1030, 1001);
  EXPECT_EQ(m_Bar.m_wHovered, 1030);
  // Leaving another control keeps the tooltip; leaving the hovered one hides it.
  Command(2, 1002);
  EXPECT_EQ(m_Bar.m_wHovered, 1030);
  Command(1030, 1002);
  EXPECT_EQ(m_Bar.m_wHovered, 0);
  EXPECT_EQ(m_ToolTip.m_bShow, 0);
  m_Hero.m_strGuildWarDeclarer = L"<b>";
  EXPECT_NE(m_Bar.TooltipOf(1040).find(L"&lt;b&gt;家族向你家族宣战！"), std::wstring::npos);
}

TEST_F(AwardBar, IconSixtyTwoTogglesThePanelCentredUnderIt) {
  m_Hero.m_mapPendingAwards[0] = 2;
  m_Hero.m_mapPendingAwards[3] = 1;
  m_Bar.RefreshUnclaimedIcon();
  ASSERT_TRUE(Shown(62));
  m_Bar.Query(62)->SetPos(300, 10);
  Command(62, 1101);
  EXPECT_TRUE(Shown(100));
  EXPECT_TRUE(Shown(104));
  EXPECT_FALSE(Shown(101));
  // Two buttons of 40: the row of 80 centred under the icon's middle (300 + 24).
  EXPECT_EQ(Pos(100).x, 324 - 40);
  EXPECT_EQ(Pos(104).x, 324);
  EXPECT_EQ(Pos(100).y, 74);
  EXPECT_TRUE(Shown(300));
  Command(62, 1101);
  EXPECT_FALSE(Shown(100));
  EXPECT_FALSE(Shown(300));
  // Only buttons 103-105 shown: the click builds the panel again instead of hiding it.
  m_Hero.m_mapPendingAwards.clear();
  m_Hero.m_mapPendingAwards[2] = 1;
  Command(62, 1101);
  EXPECT_TRUE(Shown(103));
  Command(62, 1101);
  EXPECT_TRUE(Shown(103));
}

TEST_F(AwardBar, ClicksSendTheBarsRequests) {
  struct Case {
    WORD id;
    WORD type;
    int byteAt4;  // -1: header only
  };
  const Case cases[] = {{6, 316, -1}, {48, 381, -1}, {100, 292, 0}, {101, 292, 1}, {103, 292, 2},
                        {102, 408, -1}, {22, 393, -1}};
  for (const Case& c : cases) {
    Sent().clear();
    Command(c.id, 1101);
    const auto sent = SentOfType(c.type);
    ASSERT_EQ(sent.size(), 1u) << c.id;
    if (c.byteAt4 >= 0) {
      ASSERT_EQ(sent[0].size(), 5u);
      EXPECT_EQ(At<BYTE>(sent[0], 4), c.byteAt4) << c.id;
    } else if (c.type != 393) {
      EXPECT_EQ(sent[0].size(), 4u) << c.id;
    } else {
      EXPECT_EQ(sent[0].size(), 12u);
    }
  }
  // The online award before its countdown ends tells the player and sends nothing.
  Sent().clear();
  m_Bar.m_dwOnlineSecondsLeft = 30;
  Command(48, 1101);
  EXPECT_TRUE(SentOfType(381).empty());
  // Nothing while the hero is dead.
  m_Hero.SetState(CVLMCommon_Animal::STATE_DEAD);
  Command(6, 1101);
  EXPECT_TRUE(SentOfType(316).empty());
}

TEST_F(AwardBar, GuildDomainAsksForTheLeaderAndRemoteSignUpForTheCity) {
  m_Hero.m_dwGuildID = 9;
  m_Hero.m_byGuildPosition = 2;  // a deputy, not the leader
  g.m_Map.m_dwMapID = 4;
  Command(26, 1101);
  EXPECT_EQ(Box().m_strText, L"text3471");
  EXPECT_EQ(Box().m_nType, 2);
  g.m_Map.m_dwMapID = 1;
  m_Notice.Clear();
  Command(10, 1101);
  ASSERT_FALSE(m_Notice.Texts().empty());
  EXPECT_EQ(m_Notice.Texts().back(), L"text4557");
}

TEST_F(AwardBar, TheMicroblogButtonStartsTheBindingCheck) {
  g.m_WeiboBind.SetStep(CVLMClient_WeiboBind::S_IDLE);
  Show(105);
  Command(105, 1101);
  EXPECT_EQ(g.m_WeiboBind.GetStep(), CVLMClient_WeiboBind::S_CHECKING);
  EXPECT_FALSE(Shown(105));  // the panel is hidden
}

TEST_F(AwardBar, TheScriptsEntriesAndTitles) {
  m_Bar.SetHuoDongTitle(99, 1, "none");  // no entry: ignored
  EXPECT_EQ(m_Bar.FindEntry(99), nullptr);
  const CVLMClient_GUI_GetAwards::CHuoDongEntry* entry = m_Bar.FindEntry(33);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->count, 3);
  EXPECT_EQ(entry->mask, 1u);
  EXPECT_EQ(entry->text, L"yaohou");
  ASSERT_EQ(entry->titles.size(), 1u);
  EXPECT_EQ(entry->titles.at(1), L"one");
}

TEST_F(AwardBar, TheTrueQiButtonOpensItsWindowWhichClaimsAndHides) {
  CVLMClient_GUI_ZhenQiAward window;
  CVLMClient_GUI_ZhenQiAward* old = g.m_GUI_Mgr.m_Chain.m_pZhenQiAward;
  g.m_GUI_Mgr.m_Chain.m_pZhenQiAward = &window;
  window.Show(0);
  Show(104);
  Command(104, 1101);
  EXPECT_EQ(window.IsShow(), 1);
  EXPECT_FALSE(Shown(104));  // the panel is hidden
  Sent().clear();
  window.OnCommand(MAKELONG(0, 2), MAKELONG(0, 1101));
  const auto sent = SentOfType(292);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(At<BYTE>(sent[0], 4), 3);
  EXPECT_EQ(window.IsShow(), 0);
  g.m_GUI_Mgr.m_Chain.m_pZhenQiAward = old;
}

// The trade icon: a click asks about the first requester (box 7) and takes it off the queue, a
// right click refuses it (C2G 20 with 0); while the item lock is on neither does anything.
TEST_F(AwardBar, TheTradeIconAnswersTheFirstRequestUnlessTheItemLockIsOn) {
  CVLMClient_PWD2& lock = g_Global.m_PWD2;
  const int oldLock = lock.m_nLockState;
  Sent().clear();
  Show(1030);
  m_Hero.m_Trade.AddRequest(L"甲");
  lock.m_nLockState = CVLMClient_PWD2::L_LOCKED;
  Command(1030, 1101);
  Command(1030, 1201);
  EXPECT_EQ(m_Hero.m_Trade.Requests().size(), 1u);
  EXPECT_EQ(Box().m_nType, 0);
  EXPECT_TRUE(SentOfType(20).empty());
  lock.m_nLockState = CVLMClient_PWD2::L_UNLOCKED;
  Command(1030, 1101);
  EXPECT_EQ(Box().m_nType, 7);
  EXPECT_NE(Box().m_strText.find(L"甲想和你交易"), std::wstring::npos);
  EXPECT_TRUE(m_Hero.m_Trade.Requests().empty());
  m_Hero.m_Trade.AddRequest(L"乙");
  Command(1030, 1201);
  EXPECT_TRUE(m_Hero.m_Trade.Requests().empty());
  const auto refusals = SentOfType(20);
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_EQ(static_cast<unsigned char>(refusals[0].back()), 0u);
  lock.m_nLockState = oldLock;
}

// The pending notices drive the bar: typed notices in order of arrival with one countdown
// ending a frame, the fixed notices' icons following their features' lists, and the tip
// window's own buttons asking, refusing and showing hover texts.
class AwardBarTip : public AwardBar {
protected:
  void SetUp() override {
    AwardBar::SetUp();
    for (WORD id : {2, 4, 6, 8, 10, 100, 101, 102, 103, 104}) {
      CRXGUI_Button* button = CRXGUI_Button::NewButton();
      button->SetID(id);
      RECT rc{0, 0, 31, 31};
      button->SetOneSub(0, &rc);
      m_Tip.Push(id, button);
    }
    m_Tip.SetPos(600, 300);
    m_Tip.Show(1);
  }
  void TipCommand(WORD id, WORD event) { m_Tip.OnCommand(MAKELONG(0, id), MAKELONG(0, event)); }
  std::vector<BYTE> Types() const {
    std::vector<BYTE> types;
    for (const CVLMClient_GUI_Tip::CEntry& e : m_Tip.m_vecTips) types.push_back(e.byType);
    return types;
  }
};

TEST_F(AwardBarTip, TypedNoticesKeepArrivalOrderAndEndOneAFrame) {
  m_Tip.AddTip(41, CVLMClient_GUI_Tip::msc_dNoCountdown);
  m_Tip.AddTip(50, 0.5);
  m_Tip.AddTip(51, 0.5);
  m_Tip.AddTip(35, 9.0);
  EXPECT_EQ(Types(), (std::vector<BYTE>{41, 50, 51, 35}));
  for (WORD id = 2000; id <= 2003; ++id) EXPECT_TRUE(Shown(id)) << id;
  EXPECT_FALSE(Shown(2004));
  EXPECT_NE(m_Bar.GetNoticeTooltip(2000).find(L"你在家族混战的报名队伍中"), std::wstring::npos);
  EXPECT_NE(m_Bar.GetNoticeTooltip(2003).find(L"你在四方战场的报名队伍中"), std::wstring::npos);
  // A pending type only gets its new time.
  m_Tip.AddTip(35, 0.25);
  EXPECT_EQ(m_Tip.m_vecTips.size(), 4u);
  EXPECT_EQ(m_Tip.Find(35)->dSeconds, 0.25);
  // Two countdowns ending in one frame leave over two, the earlier first.
  m_Tip.Draw(1.0, 0, nullptr);
  EXPECT_EQ(Types(), (std::vector<BYTE>{41, 51, 35}));
  m_Tip.Draw(1.0, 0, nullptr);
  EXPECT_EQ(Types(), (std::vector<BYTE>{41, 35}));
  m_Tip.Draw(1.0, 0, nullptr);
  EXPECT_EQ(Types(), (std::vector<BYTE>{41}));
  EXPECT_TRUE(Shown(2000));
  EXPECT_FALSE(Shown(2001));
  // Removing a type closes an open info box; an absent type or index changes nothing.
  Box().ShowMsg(L"报名", 2);
  m_Tip.RemoveTip(99);
  m_Tip.RemoveTipAt(5);
  EXPECT_EQ(Types(), (std::vector<BYTE>{41}));
  EXPECT_EQ(Box().m_bShow, 1);
  m_Tip.RemoveTip(41);
  EXPECT_TRUE(m_Tip.m_vecTips.empty());
  EXPECT_EQ(Box().m_bShow, 0);
  EXPECT_FALSE(Shown(2000));
  // The sign-up boxes reach the tip through their seams, without a countdown.
  BoxSeams().GUI_Tip_AddTip(47);
  ASSERT_NE(m_Tip.Find(47), nullptr);
  EXPECT_EQ(m_Tip.Find(47)->dSeconds, CVLMClient_GUI_Tip::msc_dNoCountdown);
  m_Tip.Draw(100.0, 0, nullptr);
  EXPECT_NE(m_Tip.Find(47), nullptr);
  BoxSeams().GUI_Tip_RemoveTip(47);
  EXPECT_EQ(m_Tip.Find(47), nullptr);
}

TEST_F(AwardBarTip, TheFixedNoticesAskRefuseAndFollowTheirLists) {
  // Trade: the hover names the front inviter (escaped), a click asks and drops it.
  TipCommand(2, 1001);
  EXPECT_EQ(m_ToolTip.m_bShow, 0);
  m_Hero.m_Trade.AddRequest(L"甲<b>");
  m_Tip.UpdateTradeTip();
  EXPECT_TRUE(Shown(1030));
  TipCommand(2, 1001);
  EXPECT_EQ(m_ToolTip.m_bShow, 1);
  EXPECT_EQ(m_Tip.m_wHovered, 2);
  EXPECT_NE(m_ToolTip.m_strText.find(L"你收到了甲<b>的交易邀请"), std::wstring::npos);  // inside CDATA
  EXPECT_EQ(m_ToolTip.m_strText.find(L"]]><b>"), std::wstring::npos);
  TipCommand(2, 1002);
  EXPECT_EQ(m_ToolTip.m_bShow, 0);
  TipCommand(2, 1101);
  EXPECT_EQ(Box().m_nType, 7);
  EXPECT_EQ(Box().m_strName1, L"甲<b>");
  EXPECT_TRUE(m_Hero.m_Trade.Requests().empty());
  EXPECT_FALSE(Shown(1030));
  // A right click refuses the next (C2G 20 with 0); with none left it sends nothing.
  m_Hero.m_Trade.AddRequest(L"乙");
  m_Tip.UpdateTradeTip();
  EXPECT_TRUE(Shown(1030));
  Sent().clear();
  TipCommand(2, 1201);
  EXPECT_TRUE(m_Hero.m_Trade.Requests().empty());
  EXPECT_FALSE(Shown(1030));
  ASSERT_EQ(SentOfType(20).size(), 1u);
  EXPECT_EQ(SentOfType(20)[0].back(), '\0');
  TipCommand(2, 1201);
  EXPECT_FALSE(Shown(1030));
  EXPECT_EQ(SentOfType(20).size(), 1u);
  // Team: no hover text without an invitation; a click asks with the inviter's id.
  TipCommand(4, 1001);
  EXPECT_EQ(m_ToolTip.m_bShow, 0);
  m_Hero.m_Team.m_vecInvites.push_back({77, L"队长"});
  m_Tip.UpdateTeamTip();
  EXPECT_TRUE(Shown(1032));
  TipCommand(4, 1101);
  EXPECT_EQ(Box().m_nType, 8);
  EXPECT_EQ(Box().m_nParam1, 77);
  EXPECT_FALSE(Shown(1032));
  // Proposals: both names; nothing on a right click.
  m_Hero.m_Team.m_vecProposals.push_back({L"被邀", L"队员"});
  m_Tip.UpdateProposalTip();
  EXPECT_TRUE(Shown(1034));
  TipCommand(6, 1201);
  EXPECT_EQ(m_Hero.m_Team.m_vecProposals.size(), 1u);
  TipCommand(6, 1101);
  EXPECT_EQ(Box().m_nType, 1);
  EXPECT_EQ(Box().m_strName2, L"队员");
  EXPECT_FALSE(Shown(1034));
  // Friends: the friend feature's notices.
  m_Hero.m_Friend.m_listNotices.push_back(L"新友");
  m_Tip.UpdateFriendTip();
  EXPECT_TRUE(Shown(1036));
  TipCommand(8, 1101);
  EXPECT_EQ(Box().m_nType, 12);
  EXPECT_EQ(Box().m_strName1, L"新友");
  EXPECT_FALSE(Shown(1036));
  // Guild summons: the guild's text in box 49.
  m_Hero.m_Guild.m_strSummonText = L"速来<家族>";
  m_Tip.ShowGuildTip();
  EXPECT_TRUE(Shown(1038));
  TipCommand(10, 1101);
  EXPECT_EQ(Box().m_nType, 49);
  EXPECT_FALSE(Shown(1038));
  // The typed notices' buttons show their entry's text.
  m_Tip.AddTip(247, 30.0);
  TipCommand(100, 1001);
  EXPECT_EQ(m_ToolTip.m_bShow, 1);
  EXPECT_NE(m_ToolTip.m_strText.find(L"你在等待战场的队列中"), std::wstring::npos);
  TipCommand(100, 1002);
  TipCommand(101, 1001);
  EXPECT_EQ(m_ToolTip.m_bShow, 0);
}
