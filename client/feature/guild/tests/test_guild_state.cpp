// The hero's guild: its plug's messages from byte fixtures (members and their order, the
// hero's membership, applications, allies, attributes, the summons countdown, the guild
// list and challenge lists) and its queries.
#include "GuildTest.h"
#include "RXGUI_Button.h"
#include "VLMClient_GUI_GetAwards.h"
#include "VLMClient_GUI_Guild.h"
#include "VLMClient_GUI_NoticeWnds.h"
#include "VLMClient_GUI_GuildChallenge.h"
#include "VLMClient_GUI_GuildQuery.h"
#include "VLMClient_Msg_CG.h"

namespace guild_test {

class GuildState : public GuildFixture {};

// The five records differ so that the three sort keys are told apart in one list.
TEST_F(GuildState, MembersSortOnlineFirstThenPositionThenContribution) {
  EnterGuild();
  Members({{1, u"甲", 100, 0, 5},
           {2, u"乙", 1, 900, 0},    // the leader, offline
           {3, u"丙", 100, 0, 50},   // more contribution than 1
           {4, u"丁", 3, 0, 0},
           {5, u"戊", 2, 800, 99}});
  // Online members come first: 4 by its position 3, then 3 and 1, both at position 100, by
  // contribution 50 over 5. The offline ones follow, 2 with position 1 before 5 with position 2,
  // whose contribution of 99 does not help.
  EXPECT_EQ(OrderIDs(), (std::vector<DWORD>{4, 3, 1, 2, 5}));
  EXPECT_EQ(guild().m_dwOwner1, 2u);  // the record of position 1 is the leader
  EXPECT_EQ(guild().CountOnline(), 3u);
  // Coming online moves the leader to the front.
  Offer(624, Body().U32(2));
  // Once online, position 1 sorts ahead of position 3.
  EXPECT_EQ(OrderIDs().front(), 2u);
  // A member the map does not know changes nothing.
  Offer(624, Body().U32(99));
  EXPECT_EQ(OrderIDs().size(), 5u);
}

TEST_F(GuildState, CountsTakeOnlyWholeEntries) {
  EnterGuild();
  // Three announced, two whole and a cut third.
  Body b;
  b.U8(3);
  AddMember(b, {1, u"甲"});
  AddMember(b, {2, u"乙"});
  // The third record stops after 8 of its 52 bytes and must be dropped whole.
  b.U32(3).U32(kPlayerType);
  Offer(217, b);
  EXPECT_EQ(guild().m_mapMembers.size(), 2u);
  // Applications: two announced, one whole.
  Body a;
  // One application is 36 bytes: the id, three values and ten units of name. The second has only
  // its id.
  a.U8(2).U32(9).U32(1).U32(2).U32(3).Text(u"申请人", 10).U32(10);
  Offer(441, a);
  ASSERT_EQ(guild().m_vecApplications.size(), 1u);
  EXPECT_EQ(guild().m_vecApplications[0].strName, L"申请人");
  // The index runs over the stored applications, so the announced second one gives null.
  EXPECT_EQ(guild().GetApplicant(1), nullptr);
  // The guild list: 255 announced, one whole.
  Body l;
  // The largest count a byte can hold, with one whole entry and four bytes of another behind it:
  // the count must not drive reading past the end.
  l.U8(255);
  AddListed(l, 7, 3, u"家", u"长", 12);
  l.U32(8);
  Offer(582, l);
  ASSERT_EQ(guild().m_vecListed.size(), 1u);
  EXPECT_EQ(guild().m_vecListed[0].strLeader, L"长");
}

TEST_F(GuildState, SummonsOfNoSecondsHidesTheIconOneSecondLater) {
  CVLMClient_GUI_Tip tip;
  CVLMClient_GUI_GetAwards bar;
  CRXGUI_Button* icon = CRXGUI_Button::NewButton();
  // The button takes the id of the summons icon and starts hidden, so finding it shown proves that
  // the handler did it.
  icon->SetID(1038);
  icon->Show(0);
  bar.Push(1038, icon);
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  CVLMClient_GUI_Tip* pOld = chain.m_pTip;
  CVLMClient_GUI_GetAwards* pOldBar = chain.m_pGetAwards;
  // The fixture does not save these two window pointers, so the test puts them back itself before
  // its local windows go away.
  chain.m_pTip = &tip;
  chain.m_pGetAwards = &bar;
  // The last byte is the number of seconds. With 0 the countdown starts at 0, which still counts
  // as running; -1 means none.
  Offer(218, Body().U32(10).U16(5).U16(6).U8(0));
  EXPECT_EQ(guild().m_nSummonCountdown, 0);
  EXPECT_TRUE(bar.IconShown(1038));
  guild().ProcessCountdown(0.6);
  EXPECT_EQ(guild().m_nSummonCountdown, 0);
  EXPECT_TRUE(bar.IconShown(1038));
  // The two calls add up to 1.2 seconds, so one step is taken, from 0 to -1, and the icon goes
  // with it.
  guild().ProcessCountdown(0.6);
  EXPECT_EQ(guild().m_nSummonCountdown, -1);
  EXPECT_FALSE(bar.IconShown(1038));
  // At -1 further time changes nothing.
  guild().ProcessCountdown(5.0);
  EXPECT_EQ(guild().m_nSummonCountdown, -1);
  // Two seconds count down one a second.
  Offer(218, Body().U32(10).U16(5).U16(6).U8(2));
  // Only one whole second fits into 1.5, so 2 becomes 1.
  guild().ProcessCountdown(1.5);
  EXPECT_EQ(guild().m_nSummonCountdown, 1);
  EXPECT_TRUE(bar.IconShown(1038));
  chain.m_pTip = pOld;
  chain.m_pGetAwards = pOldBar;
}

TEST_F(GuildState, CanJoinGuildTellsWhyNot) {
  // The limit is inclusive: level 40 passes against 40 in the last case.
  CVLMCommon::m_TableConfig.m_wFactionJoinLevel = 40;
  struct Case {
    DWORD dwGuild;
    WORD wLevel;
    bool bResult;
    const wchar_t* pszNotice;
  };
  const Case cases[] = {
      {500, 10, false, L"T3403|%s|%s"},  // in a guild: that text even at too low a level
      {0, 10, false, L"T3409|40|"},
      {0, 40, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wLevel);
    m_Notice->Clear();
    // The guild id is written straight into the hero's fields, because the guild holds no copy of
    // it to ask.
    m_pHero->m_dwGuildID = c.dwGuild;
    m_pHero->m_wLevel = c.wLevel;
    EXPECT_EQ(guild().CanJoinGuild(true), c.bResult);
    EXPECT_EQ(Notices(), c.pszNotice != nullptr ? std::vector<std::wstring>{c.pszNotice} : std::vector<std::wstring>{});
    m_Notice->Clear();
    // Asked again without telling, the question must leave no notice; the list is cleared first so
    // that the earlier text does not count.
    guild().CanJoinGuild(false);
    EXPECT_TRUE(Notices().empty());
  }
}

TEST_F(GuildState, InformationOfAnotherGuildUpdatesOnlyItsListedRow) {
  EnterGuild();
  Body l;
  l.U8(2);
  AddListed(l, 7, 3, u"甲家", u"甲", 12);
  AddListed(l, 8, 4, u"乙家", u"乙", 20);
  Offer(582, l);
  // Builds a 681 body: id, level, value A, activity, creation time, timer start, founder, the
  // attributes 100 to 600 and last the bulletin, which has no fixed width.
  auto info = [](DWORD id, const std::u16string& founder, const std::u16string& bulletin) {
    Body b;
    b.U32(id).U8(5).U32(11).U32(22).U32(1000).U32(0).Text(founder, 10);
    for (DWORD a = 1; a <= 6; ++a) b.U32(a * 100);
    b.Text(bulletin);
    return b;
  };
  // Guild 8 is not the hero's 500, so the details may go only into its listed row.
  Offer(681, info(8, u"创始", u"公告"));
  // Points into the listed guilds' vector, so it holds only while that list stays unchanged.
  const CVLMClient_Guild::CListedGuild* p = guild().FindListedGuild(8);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->dwCreated, 1000u);
  EXPECT_EQ(p->strFounder, L"创始");
  EXPECT_EQ(p->strBulletin, L"公告");
  EXPECT_EQ(p->dwActivity, 22u);
  // Creation time 0 marks a row whose details have not come; row 7 must stay that way.
  EXPECT_EQ(guild().FindListedGuild(7)->dwCreated, 0u);
  EXPECT_TRUE(guild().m_wstrBulletin.empty());
  EXPECT_EQ(guild().Get_Attr(0), 0u);
  // The hero's own guild takes the fields and the attributes.
  Offer(681, info(500, u"族长甲", u"本家"));
  EXPECT_EQ(guild().m_wstrBulletin, L"本家");
  EXPECT_EQ(guild().m_wstrCreatePlayerName, L"族长甲");
  // Attributes count from 0, so index 5 holds the sixth value, 6 * 100.
  EXPECT_EQ(guild().Get_Attr(5), 600u);
  EXPECT_EQ(m_pHero->m_byGuildLevel, 5);
}

TEST_F(GuildState, ExpelledHeroLosesTheWholeGuildBeforeTheNotice) {
  EnterGuild();
  Members({{kHero, u"英雄", 100}, {2, u"乙", 1}});
  // An ally and an application are added as well, so that the checks below start from filled
  // containers and can show that these were emptied.
  Offer(513, Body().U32(600).Text(u"盟友"));
  Body a;
  a.U8(1).U32(9).U32(1).U32(2).U32(3).Text(u"申请人", 10);
  Offer(441, a);
  m_Notice->Clear();
  // Type 40 carries the id of the member who is gone; the hero's own id ends the whole membership.
  Offer(40, Body().U32(kHero));
  EXPECT_TRUE(guild().m_mapMembers.empty());
  EXPECT_TRUE(guild().Order().empty());
  EXPECT_TRUE(guild().m_vecApplications.empty());
  EXPECT_FALSE(guild().HasAlliance());
  EXPECT_EQ(m_pHero->m_dwGuildID, 0u);
  // The text still names the old guild although the hero's fields are cleared, so the name has to
  // be taken before the clearing.
  EXPECT_EQ(Notices(), (std::vector<std::wstring>{L"T3416|龙门|"}));
}

TEST_F(GuildState, MembersLeavingAndExpelledTellTheirNames) {
  EnterGuild(1);
  Members({{kHero, u"英雄", 1}, {2, u"乙"}, {3, u"丙"}});
  m_Notice->Clear();
  Offer(40, Body().U32(2));
  Offer(507, Body().U32(3));
  Offer(507, Body().U32(99));  // no such member: no notice
  // Type 40 gives text 3414 and 507 gives 3417. Both need the member's name, which must be read
  // before the record is erased.
  EXPECT_EQ(Notices(), (std::vector<std::wstring>{L"T3414|乙|龙门", L"T3417|丙|龙门"}));
  EXPECT_EQ(OrderIDs(), (std::vector<DWORD>{kHero}));
}

TEST_F(GuildState, AlliancesEndOneByOneOrAllWithTheOwnId) {
  EnterGuild();
  Offer(513, Body().U32(600).Text(u"甲盟"));
  Offer(513, Body().U32(601).Text(u"乙盟"));
  Offer(513, Body().U32(602).Text(u"丙盟"));
  EXPECT_TRUE(guild().IsAllied(601));
  m_Notice->Clear();
  Offer(467, Body().U32(601));
  EXPECT_FALSE(guild().IsAllied(601));
  Offer(467, Body().U32(999));  // not allied: nothing
  EXPECT_EQ(guild().m_mapAllies.size(), 2u);
  // The hero's own guild id, 500, ends all alliances at once, with a single notice that names no
  // guild.
  Offer(467, Body().U32(500));
  EXPECT_FALSE(guild().HasAlliance());
  // Two lines for three messages: 999 was no ally and left none.
  EXPECT_EQ(Notices(), (std::vector<std::wstring>{L"T3441|乙盟|", L"T3440|%s|%s"}));
}

TEST_F(GuildState, AttributesChangeByIndexAndDropIndicesPastSix) {
  EnterGuild();
  Members({{2, u"乙", 100, 0, 10}});
  struct Case {
    WORD wType;
    DWORD dwMember;
    BYTE byIndex;
    DWORD dwAmount;
    DWORD dwAttr0;
    DWORD dwAttr3;
    DWORD dwContribution;
  };
  // The rows build on one another, so their order matters: attribute 0 goes 0, 30, 35, stays there
  // and falls back to 0 in the last row. The member starts with contribution 10, and only the
  // first row raises it, to 40.
  const Case cases[] = {
      {285, 2, 0, 30, 30, 0, 40},     // a member's contribution and the guild's construction
      {285, 99, 0, 5, 35, 0, 40},     // an unknown member still raises attribute 0
      {285, 2, 3, 7, 35, 7, 40},      // other indices raise no contribution
      {284, 0, 3, 100, 35, 0, 40},    // never below 0
      {284, 0, 6, 1, 35, 0, 40},      // index past the six: dropped
      {285, 2, 200, 1, 35, 0, 40},
      {284, 0, 0, 35, 0, 0, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.wType) + " " + std::to_string(c.byIndex));
    // Both types share one layout: member id, attribute index, amount. 285 adds and 284 subtracts;
    // taking 100 from 7 must stop at 0, as an unsigned difference would wrap to a huge number.
    Offer(c.wType, Body().U32(c.dwMember).U8(c.byIndex).U32(c.dwAmount));
    EXPECT_EQ(guild().Get_Attr(0), c.dwAttr0);
    EXPECT_EQ(guild().Get_Attr(3), c.dwAttr3);
    EXPECT_EQ(guild().GetMember(2)->dwContribution, c.dwContribution);
  }
}

TEST_F(GuildState, MemberLimitReadsTheLeaderOnlyWhenThereIsOneInTheTable) {
  CVLMCommon_Table_Config& config = CVLMCommon::m_TableConfig;
  config.m_dwFactionLevel = 5;
  // Level i allows 10 + i members, so the result shows which table entry was used: 12 means the
  // guild level 2, 11 the leader level 1.
  for (DWORD i = 0; i <= 5; ++i) config.m_dwFactionMemberMax[i] = 10 + i;
  EnterGuild();  // guild level 2
  EXPECT_EQ(guild().GetMaxMembers(), 12u);  // no leader record
  Members({{2, u"乙", 1, 0, 0, 1}});          // leader of level 1
  // The leader's 11 is below the guild's 12, and the smaller one counts.
  EXPECT_EQ(guild().GetMaxMembers(), 11u);
  Offer(567, Body().U32(2).U16(60000));      // a leader level past the table sets no limit
  EXPECT_EQ(guild().GetMaxMembers(), 12u);
  m_pHero->m_byGuildLevel = 200;
  Offer(471, Body().U32(2));                 // not the hero: the guild keeps its records
  // Guild level 200 lies past the table and gives 0, unlike a leader level past it, which is left
  // out of the comparison.
  EXPECT_EQ(guild().GetMaxMembers(), 0u);
}

TEST_F(GuildState, AppointmentsNameTheNewPosition) {
  EnterGuild(1);
  Members({{kHero, u"英雄", 1}, {2, u"乙", 100}, {3, u"丙", 3}});
  m_Notice->Clear();
  // A lower number is a higher rank: 100 to 3 reads as a promotion, 3 to 100 as a demotion.
  Offer(111, Body().U32(2).U8(3));
  Offer(111, Body().U32(3).U8(100));
  Offer(111, Body().U32(3).U8(100));  // unchanged: no line
  Offer(111, Body().U32(2).U8(1));
  // Four messages give three lines, since setting the position a member already has is not
  // announced. The lines lack the T prefix, so they do not come from the fixture's text table.
  EXPECT_EQ(Notices(), (std::vector<std::wstring>{L"乙被任命为长老", L"丙被降职为族员", L"乙被任命为族长"}));
  EXPECT_EQ(guild().m_dwOwner1, 2u);
  EXPECT_EQ(guild().GetMember(kHero)->byPosition, 1);  // the old leader keeps its record
}

TEST_F(GuildState, FoundingMakesTheHeroTheLeader) {
  // The creation time is the server time plus the seconds elapsed since, with the fraction cut:
  // 5000 + 2.5 gives 5002.
  g_Global.m_dwServerTime = 5000;
  g_Global.m_dServerTimeElapsed = 2.5;
  Offer(715, Body().U32(kHero).U32(501).U8(1).Text(u"新家"));
  EXPECT_EQ(guild().GetGuildID(), 501u);
  EXPECT_EQ(guild().GetPosition(), 1);
  ASSERT_NE(guild().GetMember(kHero), nullptr);
  EXPECT_EQ(guild().GetMember(kHero)->byPosition, 1);
  EXPECT_EQ(guild().m_dwOwner1, kHero);
  EXPECT_EQ(guild().m_dwOwner2, 5002u);
  EXPECT_EQ(guild().m_wstrCreatePlayerName, L"英雄");
  // Founding brings no member list, so the handler has to make the hero's own record for this to
  // hold.
  EXPECT_TRUE(guild().HeroLeads());
  EXPECT_EQ(Notices().back(), L"T3420|新家|");
  // Joining another guild as a member.
  Offer(690, Body().U32(kHero).U32(502).U8(3).Text(u"别家"));
  // The byte 3 in the message is not the position; a hero who joins starts at 100.
  EXPECT_EQ(m_pHero->m_byGuildPosition, 100);
  EXPECT_EQ(Notices().back(), L"T3437|别家|");
}

TEST_F(GuildState, TerritoryGradeByTheRankedNames) {
  Offer(345, Body().Packed(u"甲").Packed(u"乙").Packed(u"丙一二三四五六七八九十"));
  EXPECT_EQ(guild().GetGuildGrade(L"甲"), 3u);
  EXPECT_EQ(guild().GetGuildGrade(L"乙"), 2u);
  EXPECT_EQ(guild().m_strRanked[2], L"丙一二三四五六七八九十");  // 11 characters kept
  // The second and third ranks share grade 2, and a name of exactly 11 characters must still match
  // after being stored.
  EXPECT_EQ(guild().GetGuildGrade(L"丙一二三四五六七八九十"), 2u);
  EXPECT_EQ(guild().GetGuildGrade(L"丁"), 1u);
  EXPECT_EQ(CVLMClient_Guild::GetTerritoryLevelText(2), L"二级");
  // A name past 11 characters is cut to 11.
  Offer(345, Body().Packed(u"一二三四五六七八九十百千").Packed(u"").Packed(u""));
  // Twelve characters arrive and the last one falls away.
  EXPECT_EQ(guild().m_strRanked[0], L"一二三四五六七八九十百");
}

TEST_F(GuildState, ChallengeListSetsTheLastPageAndRecordsReplaceThenAppend) {
  // The window is not created with controls; the test needs only its page number and log text.
  std::unique_ptr<CVLMClient_GUI_GuildChallenge> wnd(new CVLMClient_GUI_GuildChallenge);
  g_Global.m_GUI_Mgr.m_Chain.m_pGuildChallenge = wnd.get();
  Body l;
  l.U8(12);
  for (DWORD i = 0; i < 12; ++i) AddListed(l, 700 + i, 1, u"家", u"长", 3);
  Offer(502, l);
  EXPECT_EQ(guild().m_vecChallenge.size(), 12u);
  // A page has ten rows, so twelve entries fill pages 0 and 1, and the window goes to the last
  // one.
  EXPECT_EQ(wnd->m_byPage, 1);
  auto records = [](std::vector<BYTE> kinds) {
    Body r;
    // The value 4242 stands once, between the record count and the first record.
    r.U8(static_cast<BYTE>(kinds.size())).U32(4242);
    for (BYTE kind : kinds) r.U32(100).Packed(u"甲<").Packed(u"乙").U32(1).U32(2).U8(kind);
    return r;
  };
  // The first record replaces the log, the later ones append (names escaped for the markup).
  Offer(474, records({1, 0}));
  EXPECT_EQ(guild().m_dwChallengeValue, 4242u);
  // Position 0 means that the log begins with this text: kind 1 picks text 3475, kind 0 picks
  // 3476.
  EXPECT_EQ(wnd->m_strLog.find(L"T3475|"), 0u);
  EXPECT_NE(wnd->m_strLog.find(L"T3476|"), std::wstring::npos);
  EXPECT_NE(wnd->m_strLog.find(L"甲&lt;"), std::wstring::npos);
  Offer(474, records({1}));
  // The line of the previous message is gone, so the log was replaced and not extended across
  // messages.
  EXPECT_EQ(wnd->m_strLog.find(L"T3476|"), std::wstring::npos);
  // Three announced, one whole: one line.
  Body cut = records({0});
  // The count is the first byte of the body; overwriting it announces records that do not follow.
  cut.m_Bytes[0] = 3;
  Offer(474, cut);
  EXPECT_EQ(wnd->m_strLog.find(L"T3476|"), 0u);
  // Searching from position 1 skips the first hit and so proves that there is no second line.
  EXPECT_EQ(wnd->m_strLog.find(L"T3476|", 1), std::wstring::npos);
  g_Global.m_GUI_Mgr.m_Chain.m_pGuildChallenge = nullptr;
}

TEST_F(GuildState, LockPromptsOpenTheBoxOrAnswer) {
  // No second password: the input box of type 10 opens (no box here, nothing sent).
  Offer(241, Body());
  EXPECT_TRUE(SentOfType(82).empty());
  // Locked: the answer is the header alone.
  const int nOld = g_Global.m_PWD2.m_nLockState;
  auto* pOldHost = g_Global.m_PWD2.m_pHost;
  g_Global.m_PWD2.m_pHost = nullptr;
  g_Global.m_PWD2.m_nLockState = CVLMClient_PWD2::L_LOCKED;
  Offer(557, Body());
  // The global lock state is put back before the checks, because a failing ASSERT_EQ would leave
  // the test and keep it changed.
  g_Global.m_PWD2.m_nLockState = nOld;
  g_Global.m_PWD2.m_pHost = pOldHost;
  const std::vector<std::string> sent = SentOfType(82);
  ASSERT_EQ(sent.size(), 1u);
  // The explicit length 4 is needed, as the literal holds zero bytes: type 82, then length 4.
  EXPECT_EQ(sent[0], std::string("\x52\x00\x04\x00", 4));
}

TEST_F(GuildState, ResultCodesPickTheirTexts) {
  struct Case {
    WORD wType;
    std::vector<BYTE> body;
    const wchar_t* pszNotice;  // null: nothing
  };
  // For 533 the fifth byte is the position to name and the sixth the result, where 0 gives the
  // text and 1 nothing. 473 needs no body at all.
  const Case cases[] = {
      {413, {1}, L"T2154|%s|%s"}, {413, {9}, L"T2153|%s|%s"}, {413, {4}, L"T2157|%s|%s"},
      {602, {2}, L"T3449|%s|%s"}, {602, {5}, L"T3451|%s|%s"}, {602, {6}, nullptr},
      {645, {6}, L"T3459|%s|%s"}, {645, {7}, nullptr},    {258, {5}, L"T3452|%s|%s"},
      {258, {2}, L"T3442|%s|%s"}, {258, {6}, nullptr},    {559, {1}, L"T3461|%s|%s"},
      {523, {0}, L"T3402|%s|%s"}, {523, {1}, nullptr},    {473, {}, L"T3462|%s|%s"},
      {533, {0, 0, 0, 0, 2, 0}, L"T3422|副族长|"},      {533, {0, 0, 0, 0, 2, 1}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wType);
    m_Notice->Clear();
    Body b;
    for (BYTE by : c.body) b.U8(by);
    Offer(c.wType, b);
    // A null text demands silence: code 6 of 602 must not fall back to some other notice.
    EXPECT_EQ(Notices(), c.pszNotice != nullptr ? std::vector<std::wstring>{c.pszNotice} : std::vector<std::wstring>{});
  }
}

}  // namespace guild_test
