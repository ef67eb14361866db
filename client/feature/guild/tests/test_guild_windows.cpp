// The guild window and the guild list window on controls made here: the rows, pages, column
// views and buttons by the hero's rights, the requests as bytes, the last-online texts.
#include <algorithm>

#include "GuildTest.h"
#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "VLMClient_GUI_Guild.h"
#include "VLMClient_GUI_GuildQuery.h"
#include "VLMClient_GUI_Menu.h"

namespace guild_test {

namespace {

// Registers the control in the dialog under wID and hands the same pointer back with its own type,
// so the makers below can create, register and return in one go.
template <class T>
T* Put(CRXGUI_Dialog& dialog, WORD wID, T* pControl) {
  dialog.Push(wID, pControl);
  return pControl;
}
CRXGUI_Button* Button(CRXGUI_Dialog& d, WORD id) {
  CRXGUI_Button* p = CRXGUI_Button::NewButton();
  p->Create("", id, 0);
  return Put(d, id, p);
}
CRXGUI_RadioButton* Radio(CRXGUI_Dialog& d, WORD id) {
  CRXGUI_RadioButton* p = CRXGUI_RadioButton::NewRadioButton();
  p->Create("", id, 0);
  return Put(d, id, p);
}
CRXGUI_Cooking* Rich(CRXGUI_Dialog& d, WORD id) {
  CRXGUI_Cooking* p = CRXGUI_Cooking::NewCooking();
  p->Create(id, 0);
  return Put(d, id, p);
}
// A control that is missing, or is no button, reads as not enabled, so an expected true also
// proves that the button exists.
bool Enabled(CRXGUI_Dialog& d, WORD id) {
  auto* p = dynamic_cast<CRXGUI_Button*>(d.Query(id));
  return p != nullptr && p->IsDisable() == 0;
}

}  // namespace

// Both windows are built from controls made in code and entered in the global chain, so that code
// working through the chain finds them. A test makes the window it needs before it feeds messages
// with Offer and presses with Click.
class GuildWindows : public GuildFixture {
protected:
  // InitRadios runs once the radio buttons are in place, and the window enters the chain hidden. A
  // further call replaces the window made before.
  CVLMClient_GUI_Guild& GuildWnd() {
    m_pGuildWnd.reset(new CVLMClient_GUI_Guild);
    CVLMClient_GUI_Guild& w = *m_pGuildWnd;
    w.Create("", 5700, 0);
    for (WORD id : {0, 5, 6, 7, 8, 9, 10, 11, 12, 16, 18, 19, 21, 22, 23, 24, 25, 26, 27}) Button(w, id);
    for (WORD id : {1, 2, 13, 14}) Radio(w, id);
    for (WORD id : {15, 17, 20, 1500, 3000}) Rich(w, id);
    // Row r is one radio button and four texts at fixed distances: row 3 has the radio 1003 and
    // the texts 1103, 1203, 1303 and 1403.
    for (WORD r = 0; r < 12; ++r) {
      Radio(w, 1000 + r);
      for (WORD c : {1100, 1200, 1300, 1400}) Rich(w, c + r);
    }
    w.InitRadios();
    w.Show(0);
    g_Global.m_GUI_Mgr.m_Chain.m_pGuild = &w;
    return w;
  }
  CVLMClient_GUI_GuildQuery& QueryWnd() {
    m_pQueryWnd.reset(new CVLMClient_GUI_GuildQuery);
    CVLMClient_GUI_GuildQuery& w = *m_pQueryWnd;
    w.Create("", 5800, 0);
    for (WORD id : {0, 2, 4, 5}) Button(w, id);
    for (WORD id : {6, 7}) Radio(w, id);
    for (WORD id : {8, 1500}) Rich(w, id);
    for (WORD r = 0; r < 12; ++r) {
      Radio(w, 1000 + r);
      for (WORD c : {1100, 1200, 1300, 1400}) Rich(w, c + r);
    }
    w.InitRadios();
    w.Show(0);
    g_Global.m_GUI_Mgr.m_Chain.m_pGuildQuery = &w;
    return w;
  }
  // Feeds message 582 with n guilds numbered upward from firstID: twelve from the default give 100
  // to 111. The count travels as one byte, so n must stay at 255 or less.
  void ListGuilds(DWORD n, DWORD firstID = 100) {
    Body l;
    l.U8(static_cast<BYTE>(n));
    for (DWORD i = 0; i < n; ++i) AddListed(l, firstID + i, 1, u"家" + std::u16string(1, u'0' + (i % 10)), u"长", 5);
    Offer(582, l);
  }
  // The chain lets go of the windows before they are destroyed, so the base teardown cannot reach
  // them through it.
  void TearDown() override {
    g_Global.m_GUI_Mgr.m_Chain.m_pGuild = nullptr;
    g_Global.m_GUI_Mgr.m_Chain.m_pGuildQuery = nullptr;
    m_pGuildWnd.reset();
    m_pQueryWnd.reset();
    GuildFixture::TearDown();
  }
  std::unique_ptr<CVLMClient_GUI_Guild> m_pGuildWnd;
  std::unique_ptr<CVLMClient_GUI_GuildQuery> m_pQueryWnd;
};

TEST_F(GuildWindows, LastOnlineReadsHoursDaysAndMonths) {
  const DWORD now = 10000000;
  struct Case {
    DWORD dwOffline;
    const wchar_t* pszText;
  };
  // Whole units are counted: 25 hours read as one day, and 30 days are still given in days while
  // 40 give the month text. A time 50 seconds ahead of now must read as under an hour, although
  // the plain unsigned difference would wrap to 4294967246.
  const Case cases[] = {
      {0, L"在线"},           {now - 1800, L"1小时以内"}, {now + 50, L"1小时以内"},
      {now - 3600, L"1小时"}, {now - 23 * 3600, L"23小时"}, {now - 25 * 3600, L"1天"},
      {now - 30 * 86400, L"30天"}, {now - 40 * 86400, L"1个月以上"},
  };
  for (const Case& c : cases) EXPECT_EQ(CVLMClient_GUI_Guild::FormatLastOnline(c.dwOffline, now), c.pszText) << c.dwOffline;
  // The window measures against the server clock.
  g_Global.m_dwServerTime = now;
  g_Global.m_dServerTimeElapsed = 0.0;
  CVLMClient_GUI_Guild& w = GuildWnd();
  EXPECT_EQ(w.FormatLastOnline(now - 25 * 3600), L"1天");
}

TEST_F(GuildWindows, ThirteenMembersMakeTwoPages) {
  CVLMClient_GUI_Guild& w = GuildWnd();
  EnterGuild(1);
  std::vector<Member> members;
  // The names run from 员a to 员m. The thirteenth has the lowest last value and is expected alone on
  // the second page.
  for (DWORD i = 0; i < 13; ++i) members.push_back({kHero + i, u"员" + std::u16string(1, u'a' + i), BYTE(i == 0 ? 1 : 100), 0, 100 - i});
  Members(members);
  EXPECT_TRUE(Enabled(w, 12));
  EXPECT_FALSE(Enabled(w, 11));
  // m_mapRows holds the filled rows of the page shown: twelve here, then the one left over.
  EXPECT_EQ(w.m_mapRows.size(), 12u);
  Click(w, 12);
  EXPECT_EQ(w.m_dwPage, 1u);
  EXPECT_EQ(w.m_mapRows.size(), 1u);
  EXPECT_FALSE(Enabled(w, 12));
  EXPECT_TRUE(Enabled(w, 11));
  EXPECT_EQ(w.m_mapMarkup.count(1101), 0u);  // emptied rows
  EXPECT_NE(w.m_mapMarkup[1100].find(L"员m"), std::wstring::npos);
  // Twelve members: one page.
  guild().m_mapMembers.erase(kHero + 12);
  // The record is erased here without a message, so the order has to be rebuilt by hand before the
  // page is drawn again.
  guild().SortMembers();
  Click(w, 11);
  EXPECT_FALSE(Enabled(w, 12));
}

TEST_F(GuildWindows, RightsEnableTheManagementButtons) {
  CVLMClient_GUI_Guild& w = GuildWnd();
  struct Case {
    BYTE byPosition;
    bool bManage;    // 6, 7, 19
    bool bPositions; // 8
    bool bAnswer;    // 9, 10 on the applications tab
  };
  // Positions 1 and 2 have all the rights checked here; positions 3 and 100 have none.
  const Case cases[] = {{1, true, true, true}, {2, true, true, true}, {3, false, false, false}, {100, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.byPosition);
    EnterGuild(c.byPosition);
    Members({{kHero, u"英雄", c.byPosition}});
    // The tab is set directly, so RefreshMembers must be called for the buttons to follow it.
    w.m_dwTab = 1;
    w.RefreshMembers();
    for (WORD id : {6, 7, 19}) EXPECT_EQ(Enabled(w, id), c.bManage) << id;
    EXPECT_EQ(Enabled(w, 8), c.bPositions);
    w.m_dwTab = 2;
    w.RefreshMembers();
    EXPECT_EQ(Enabled(w, 9), c.bAnswer);
    EXPECT_EQ(Enabled(w, 10), c.bAnswer);
  }
}

TEST_F(GuildWindows, AppointmentsKeepTheMenusChecksForEveryControl) {
  CVLMClient_GUI_Guild& w = GuildWnd();
  EnterGuild(2);  // the hero is the deputy
  Members({{kHero, u"英雄", 2}, {2, u"副手", 2, 0, 50}, {3, u"族员", 100, 0, 1}});
  // The order fixes which row means whom: row 1000 is the other deputy, 1001 the hero and 1002 the
  // member with id 3.
  ASSERT_EQ(guild().Order(), (std::vector<DWORD>{2, kHero, 3}));
  auto select = [&](WORD row) {
    // What was sent and shown before is cleared, so each case sees only what its own click caused.
    w.m_dwSelectedRow = row;
    Sent().clear();
    m_Notice->Clear();
  };
  // 长老 for another deputy: refused, nothing sent; also through a control of 2000 and above.
  for (WORD id : {21, 2003}) {
    // Button 21 and control 2003 both ask for position 3. From 2000 on, the rest of the id is the
    // position, so 2004 and 2002 below ask for 4 and 2.
    select(1000);
    Click(w, id);
    EXPECT_TRUE(SentOfType(111).empty()) << id;
    EXPECT_EQ(Notices(), (std::vector<std::wstring>{L"T3423|%s|%s"})) << id;
  }
  // The hero himself.
  select(1001);
  Click(w, 2004);
  EXPECT_EQ(Notices(), (std::vector<std::wstring>{L"T3424|%s|%s"}));
  // A deputy may not give the deputy's position.
  select(1002);
  Click(w, 2002);
  EXPECT_EQ(Notices(), (std::vector<std::wstring>{L"T3415|%s|%s"}));
  // 精英 for a member: sent, length 9.
  select(1002);
  Click(w, 22);
  ASSERT_EQ(SentOfType(111).size(), 1u);
  // Four header bytes, four for the member's id 3 and one for the position 4 make the length of 9.
  EXPECT_EQ(SentOfType(111)[0], Bytes({111, 0, 9, 0, 3, 0, 0, 0, 4}));
}

TEST_F(GuildWindows, DeputyMenuHoldsTheLowerPositions) {
  CVLMClient_GUI_Guild& w = GuildWnd();
  EnterGuild(2);
  Members({{kHero, u"英雄", 2}});
  w.ShowPositionMenu();
  for (WORD id : {21, 22, 25}) EXPECT_TRUE(vlm_guild_gui::IsShown(w, id)) << id;
  for (WORD id : {23, 24, 26}) EXPECT_FALSE(vlm_guild_gui::IsShown(w, id)) << id;
  EXPECT_EQ(w.Query(25)->m_nY, 434);
  EXPECT_EQ(w.PositionOfButton(21), 3);
  w.ShowPositionMenu();  // open: closes
  EXPECT_FALSE(vlm_guild_gui::IsShown(w, 25));
}

TEST_F(GuildWindows, ApplicationsAnswerTheSelectedRow) {
  CVLMClient_GUI_Guild& w = GuildWnd();
  EnterGuild(1);
  Members({{kHero, u"英雄", 1}});
  Body a;
  a.U8(15);
  // The ids run from 500 to 514 and the names from 申a to 申o, three more than a page holds, so row
  // 1111 shows the twelfth, 申l.
  for (DWORD i = 0; i < 15; ++i) a.U32(500 + i).U32(kPlayerType).U32(20).U32(0).Text(u"申" + std::u16string(1, u'a' + i), 10);
  Offer(441, a);
  w.m_dwTab = 2;
  w.RefreshMembers();
  EXPECT_NE(w.m_mapMarkup[1111].find(L"申l"), std::wstring::npos);  // the first twelve
  // Row 1003 is the fourth applicant, id 503 or 0x1F7, which stands low byte first in the request
  // as F7 1 0 0.
  w.m_dwSelectedRow = 1003;
  Sent().clear();
  Click(w, 10);
  ASSERT_EQ(SentOfType(355).size(), 1u);
  EXPECT_EQ(SentOfType(355)[0], Bytes({0x63, 1, 9, 0, 0xF7, 1, 0, 0, 1}));
}

// A right press on a member row opens the player menu of kind 8 for that member by id (his
// name from the guild's record); on the applications tab, for the applicant by name; an empty
// row opens nothing.
TEST_F(GuildWindows, RightPressOnARowOpensThePlayerMenuOfKindEight) {
  CVLMClient_GUI_Guild& w = GuildWnd();
  CVLMClient_GUI_Menu menu;
  menu.Create("", 1400, 0);
  // The menu is a local object, so the chain's previous pointer is kept and put back as the last
  // step.
  CVLMClient_GUI_Menu* old = g_Global.m_GUI_Mgr.m_Chain.m_pMenu;
  g_Global.m_GUI_Mgr.m_Chain.m_pMenu = &menu;
  EnterGuild(1);
  Members({{kHero, u"英雄", 1}, {kHero + 1, u"族员甲", 100, 0, 5}});
  w.m_dwTab = 1;
  w.RefreshMembers();
  // The row is looked up in the guild's order, since sorting decides where the member stands.
  const size_t at = std::find(guild().Order().begin(), guild().Order().end(), kHero + 1) - guild().Order().begin();
  ASSERT_LT(at, 12u);
  // The high word of the first value is the control's id and the high word of the second is the
  // event; 1303 is the right press.
  w.OnCommand(MAKELONG(0, 1000 + at), MAKELONG(0, 1303));
  EXPECT_EQ(menu.m_dwTargetID, kHero + 1);
  EXPECT_EQ(menu.m_byKind, 8);
  EXPECT_EQ(menu.GetTargetName(), L"族员甲");
  // An empty row: the menu keeps its last target.
  menu.m_dwTargetID = 0;
  // With two members row 5 is empty. The target was set to 0 just before, so a menu opened for a
  // member would show by its new id.
  w.OnCommand(MAKELONG(0, 1000 + 5), MAKELONG(0, 1303));
  EXPECT_EQ(menu.m_dwTargetID, 0u);
  // The applications tab: the applicant by name.
  Body a;
  a.U8(1);
  a.U32(600).U32(kPlayerType).U32(20).U32(0).Text(u"申请人", 10);
  Offer(441, a);
  w.m_dwTab = 2;
  w.RefreshMembers();
  w.OnCommand(MAKELONG(0, 1000), MAKELONG(0, 1303));
  EXPECT_EQ(menu.m_dwTargetID, 0u);
  EXPECT_EQ(menu.m_strTargetName, L"申请人");
  g_Global.m_GUI_Mgr.m_Chain.m_pMenu = old;
}

TEST_F(GuildWindows, GuildButtonWithoutAGuildAsksForTheList) {
  CVLMClient_GUI_Guild& w = GuildWnd();
  CVLMClient_GUI_GuildQuery& q = QueryWnd();
  Sent().clear();
  // Without a guild Toggle only sends a request of four header bytes. The list window opens when
  // the answer 575 arrives.
  EXPECT_EQ(w.Toggle(), 1);
  EXPECT_EQ(SentOfType(281), std::vector<std::string>{Bytes({0x19, 1, 4, 0})});
  EXPECT_EQ(w.IsShow(), 0);
  Offer(575, Body().U8(0));
  EXPECT_EQ(q.IsShow(), 1);
  // Pressed again while the list is open: the list closes and the server is told.
  w.Toggle();
  EXPECT_EQ(q.IsShow(), 0);
  EXPECT_EQ(SentOfType(21), std::vector<std::string>{Bytes({21, 0, 4, 0})});
  // A close ordered by the server tells nothing.
  Offer(575, Body().U8(1));
  Sent().clear();
  Offer(21, Body());
  EXPECT_EQ(q.IsShow(), 0);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(GuildWindows, GuildListPagesAndAsksForMore) {
  CVLMClient_GUI_GuildQuery& q = QueryWnd();
  Offer(575, Body().U8(0));
  Sent().clear();
  Click(q, 5);  // an empty list: nothing
  EXPECT_TRUE(Sent().empty());
  ListGuilds(12);
  EXPECT_TRUE(vlm_guild_gui::IsShown(q, 1011));  // the first batch shows at once
  // Page 0 holds all twelve guilds, so this press cannot turn the page. It asks for what follows
  // the last known id, 111; once guild 200 has arrived, the next press turns the page.
  Click(q, 5);
  EXPECT_EQ(q.m_dwPage, 0u);
  EXPECT_EQ(SentOfType(420), std::vector<std::string>{Bytes({0xA4, 1, 8, 0, 111, 0, 0, 0})});
  ListGuilds(1, 200);
  Click(q, 5);
  EXPECT_EQ(q.m_dwPage, 1u);
  EXPECT_TRUE(vlm_guild_gui::IsShown(q, 1000));
  EXPECT_FALSE(vlm_guild_gui::IsShown(q, 1001));
}

TEST_F(GuildWindows, SelectingAGuildAsksForItsDetailsOnce) {
  CVLMClient_GUI_GuildQuery& q = QueryWnd();
  Offer(575, Body().U8(0));
  ListGuilds(2);
  Sent().clear();
  // Row 1001 is the second guild, id 101. Rows and view buttons are pressed with event 1301.
  Click(q, 1001, 1301);
  EXPECT_EQ(SentOfType(424), std::vector<std::string>{Bytes({0xA8, 1, 8, 0, 101, 0, 0, 0})});
  Body info;
  info.U32(101).U8(2).U32(0).U32(42).U32(1000).U32(0).Text(u"始", 10);
  for (int i = 0; i < 6; ++i) info.U32(0);
  // The text contains the closing mark of a CDATA section. The expected markup splits that mark
  // over two sections, since otherwise the text would end its section early and the rest would be
  // read as markup.
  info.Text(u"<b>]]>公告");
  Offer(681, info);
  EXPECT_NE(q.m_mapMarkup[1500].find(L"]]></char><char><![CDATA[>"), std::wstring::npos);
  Sent().clear();
  Click(q, 7, 1301);
  EXPECT_NE(q.m_mapMarkup[1500].find(L"活跃度：42"), std::wstring::npos);
  // The details of guild 101 are held by now, so selecting it again sends no request.
  Click(q, 1001, 1301);
  EXPECT_TRUE(SentOfType(424).empty());
  // Applying: the guild's id, length 8; in a guild: text 3403 and nothing sent.
  Click(q, 2);
  EXPECT_EQ(SentOfType(290), std::vector<std::string>{Bytes({0x22, 1, 8, 0, 101, 0, 0, 0})});
  EnterGuild();
  Sent().clear();
  Click(q, 2);
  EXPECT_TRUE(SentOfType(290).empty());
  // Closing with the button tells the server.
  Click(q, 0);
  EXPECT_EQ(SentOfType(21).size(), 1u);
}

TEST_F(GuildWindows, FactsPageWithoutALeaderRecordShowsUnknown) {
  CVLMClient_GUI_Guild& w = GuildWnd();
  EnterGuild();
  // The only member has position 100, so there is no leader to name, yet the page must still carry
  // the guild's name.
  Members({{kHero, u"英雄", 100}});
  w.m_dwInfoView = 14;
  w.RefreshInfo();
  EXPECT_NE(w.m_mapMarkup[1500].find(L"族长：未知"), std::wstring::npos);
  EXPECT_NE(w.m_mapMarkup[1500].find(L"龙门家族"), std::wstring::npos);
}

}  // namespace guild_test
