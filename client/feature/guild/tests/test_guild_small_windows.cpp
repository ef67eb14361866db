// The guild war result, guild challenge, guild house and guild dissolution windows on
// controls made here: the rows by the end mark, the paging and its requests as bytes, the
// leader's challenge, the house texts and the dissolution request.
#include "GuildTest.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_ListCtrl.h"
#include "VLMClient_GUI_GuildChallenge.h"
#include "VLMClient_GUI_GuildDissolution.h"
#include "VLMClient_GUI_GuildHouse.h"
#include "VLMClient_GUI_GuildWarShow.h"
#include "VLMClient_GUI_MiniMap.h"
#include "VLMClient_PlugCopyInfo.h"

namespace guild_test {

class GuildSmallWindows : public GuildFixture {
protected:
  void ChallengeList(DWORD n) {
    Body l;
    l.U8(static_cast<BYTE>(n));
    for (DWORD i = 0; i < n; ++i) AddListed(l, 700 + i, 1, u"家", u"长", 3);
    Offer(502, l);
  }
};

TEST_F(GuildSmallWindows, WarResultRowsEndAtTheMark) {
  CVLMClient_GUI_GuildWarShow w;
  w.Create("", 9200, 0);
  Body b;
  for (DWORD j = 0; j < 5; ++j) b.U32(j == 2 ? 0xFFFFFFFFu : 10 + j).U32(kPlayerType).Text(u"人" + std::u16string(1, u'a' + j), 10);
  for (DWORD j = 0; j < 5; ++j) b.U32(j == 3 ? 0xFFFFFFFFu : 100 + j).U32(0).Text(u"家" + std::u16string(1, u'a' + j), 12);
  b.U32(4).U32(17);
  ASSERT_EQ(b.m_Bytes.size() + 4, CVLMClient_GUI_GuildWarShow::msc_dwResultSize);
  RawMsg msg(262, b.m_Bytes);
  w.ShowResult(msg.Get());
  EXPECT_EQ(w.m_vecGuildRows, (std::vector<std::wstring>{L"家a", L"家b", L"家c"}));  // the fifth stays empty too
  EXPECT_EQ(w.m_vecPersonRows, (std::vector<std::wstring>{L"人a", L"人b"}));
  EXPECT_NE(w.m_strRanks[0].find(L"第4名"), std::wstring::npos);
  EXPECT_NE(w.m_strRanks[1].find(L"第17名"), std::wstring::npos);
  EXPECT_EQ(w.IsShow(), 1);
  // A cut result changes nothing.
  CVLMClient_GUI_GuildWarShow cut;
  cut.Create("", 9200, 0);
  cut.Show(0);
  RawMsg shorter(262, std::vector<BYTE>(b.m_Bytes.begin(), b.m_Bytes.end() - 1));
  cut.ShowResult(shorter.Get());
  EXPECT_EQ(cut.IsShow(), 0);
}

// The war result arrives through the dungeon and activity plug, which hands G2C 262 to the
// chain's result window.
TEST_F(GuildSmallWindows, TheDungeonPlugHandsTheWarResultToItsWindow) {
  CVLMClient_GUI_GuildWarShow w;
  w.Create("", 9200, 0);
  w.Show(0);
  CVLMClient_GUI_GuildWarShow* old = g_Global.m_GUI_Mgr.m_Chain.m_pGuildWarShow;
  g_Global.m_GUI_Mgr.m_Chain.m_pGuildWarShow = &w;
  Body b;
  for (DWORD j = 0; j < 5; ++j) b.U32(j == 1 ? 0xFFFFFFFFu : 10 + j).U32(kPlayerType).Text(u"战" + std::u16string(1, u'a' + j), 10);
  for (DWORD j = 0; j < 5; ++j) b.U32(j == 1 ? 0xFFFFFFFFu : 100 + j).U32(0).Text(u"族" + std::u16string(1, u'a' + j), 12);
  b.U32(1).U32(2);
  RawMsg msg(262, b.m_Bytes);
  g_Global.m_PlugCopyInfo.ProcessMsg(msg.Get());
  g_Global.m_GUI_Mgr.m_Chain.m_pGuildWarShow = old;
  EXPECT_EQ(w.IsShow(), 1);
  EXPECT_EQ(w.m_vecGuildRows, (std::vector<std::wstring>{L"族a"}));
  EXPECT_EQ(w.m_vecPersonRows, (std::vector<std::wstring>{L"战a"}));
}

TEST_F(GuildSmallWindows, ChallengePagingAsksForMore) {
  CVLMClient_GUI_GuildChallenge w;
  w.Create("", 5810, 0);
  g_Global.m_GUI_Mgr.m_Chain.m_pGuildChallenge = &w;
  struct Case {
    DWORD dwEntries;
    bool bAsks;
    BYTE byPage;
  };
  const Case cases[] = {{0, false, 0}, {9, true, 0}, {10, true, 1}, {25, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dwEntries);
    guild().m_vecChallenge.clear();
    if (c.dwEntries != 0) ChallengeList(c.dwEntries);
    guild().m_dwChallengeValue = 9;
    w.m_byPage = 0;
    Sent().clear();
    Click(w, 4);
    EXPECT_EQ(w.m_byPage, c.byPage);
    if (c.bAsks)
      EXPECT_EQ(SentOfType(393), std::vector<std::string>{Bytes({0x89, 1, 12, 0, static_cast<int>(0xBC + c.dwEntries - 1),
                                                                  2, 0, 0, 9, 0, 0, 0})});
    else
      EXPECT_TRUE(SentOfType(393).empty());
  }
  g_Global.m_GUI_Mgr.m_Chain.m_pGuildChallenge = nullptr;
}

TEST_F(GuildSmallWindows, OnlyTheLeaderChallengesACheckedRow) {
  CVLMClient_GUI_GuildChallenge w;
  w.Create("", 5810, 0);
  CRXGUI_ListCtrl* pList = CRXGUI_ListCtrl::NewListCtrl();
  pList->Create(1, 0);
  w.Push(1, pList);
  pList->SetRowButtons(10, "", nullptr, 0);
  g_Global.m_GUI_Mgr.m_Chain.m_pGuildChallenge = &w;
  ChallengeList(3);
  EnterGuild(100);
  Members({{kHero, u"英雄", 100}, {2, u"长", 1}});
  m_Notice->Clear();
  Sent().clear();
  Click(w, 2);
  EXPECT_EQ(Notices(), (std::vector<std::wstring>{L"T3470|%s|%s"}));
  Members({{kHero, u"英雄", 1}});
  Click(w, 2);  // no row checked: nothing
  EXPECT_TRUE(SentOfType(377).empty());
  pList->m_vRowButton[1]->Check(1);
  Click(w, 2);
  EXPECT_EQ(SentOfType(377), std::vector<std::string>{Bytes({0x79, 1, 8, 0, 0xBD, 2, 0, 0})});
  // Closing empties the list.
  Click(w, 0);
  EXPECT_TRUE(guild().m_vecChallenge.empty());
  g_Global.m_GUI_Mgr.m_Chain.m_pGuildChallenge = nullptr;
}

TEST_F(GuildSmallWindows, HouseShowsTheRankedGuildsAndDissolutionSends409) {
  CVLMClient_GUI_GuildHouse house;
  house.Create("", 9948, 0);
  guild().m_strRanked[0] = L"甲<";
  guild().m_strRanked[1] = L"乙";
  house.Open();
  EXPECT_NE(house.m_strTexts[0].find(L"T19001|甲&lt;|三级"), std::wstring::npos);
  EXPECT_NE(house.m_strTexts[1].find(L"二级"), std::wstring::npos);
  EXPECT_TRUE(house.m_strTexts[2].empty());
  EXPECT_EQ(house.IsShow(), 1);

  CVLMClient_GUI_GuildDissolution dissolution;
  dissolution.Create("", 9939, 0);
  g_Global.m_TableShowInfoMgr.Quit();  // text 3481 missing: shown all the same
  dissolution.Open();
  EXPECT_EQ(dissolution.IsShow(), 1);
  Sent().clear();
  for (WORD id : {100, 400}) {
    dissolution.Show(1);
    Click(dissolution, id);
    EXPECT_EQ(dissolution.IsShow(), 0);
  }
  EXPECT_TRUE(Sent().empty());
  dissolution.Show(1);
  Click(dissolution, 300);
  EXPECT_EQ(SentOfType(409), std::vector<std::string>{Bytes({0x99, 1, 5, 0, 0})});
  EXPECT_EQ(dissolution.IsShow(), 0);
}


// The guild's marker (G2C 692) is the own escort cart of the mini map (and the radar, which
// reads the mini map's marks): drawn on its own map only. The other carts (G2C 707) show while
// the hero takes part in activity 46 and has no buff 26138001.
TEST_F(GuildSmallWindows, EscortCartsReachTheMiniMapMarks) {
  typedef CVLMClient_GUI_MiniMap MMAP;
  MMAP mini;
  mini.Create(nullptr, 1900, 0);
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  MMAP* oldMini = chain.m_pMiniMap;
  chain.m_pMiniMap = &mini;
  const DWORD oldMap = g_Global.m_Map.m_dwMapTypeID;
  g_Global.m_Map.m_dwMapTypeID = 1;
  g_Global.m_HeroCopyInfo.m_mapRecords.erase(MMAP::msc_dwCartActivity);
  auto offerCopy = [](WORD type, const Body& body) {
    RawMsg msg(type, body.m_Bytes);
    g_Global.m_PlugCopyInfo.ProcessMsg(msg.Get());
  };
  struct Mark {
    float x, z;
    DWORD sx;
    int dx, dy;
    bool operator==(const Mark& o) const { return x == o.x && z == o.z && sx == o.sx && dx == o.dx && dy == o.dy; }
  };
  auto marks = [&mini]() {
    std::vector<Mark> out;
    for (const MMAP::CCartMark& m : mini.CartMarks()) {
      EXPECT_EQ(m.sy, 684u);
      out.push_back(Mark{m.x, m.z, m.sx, m.dx, m.dy});
    }
    return out;
  };
  const Mark own{30.0f, 40.0f, 870, -11, -11};
  EXPECT_TRUE(marks().empty());
  Offer(692, Body().U32(1).F(30.0f).F(40.0f));
  EXPECT_EQ(mini.m_dwCartMap, 1u);
  EXPECT_EQ(marks(), (std::vector<Mark>{own}));
  Offer(692, Body().U32(2).F(5.0f));  // short: kept as it was
  EXPECT_EQ(marks(), (std::vector<Mark>{own}));
  Offer(692, Body().U32(2).F(5.0f).F(6.0f));  // on another map: not marked here
  EXPECT_TRUE(marks().empty());
  Offer(692, Body().U32(1).F(30.0f).F(40.0f));
  // The other carts: held, but shown only during activity 46.
  offerCopy(707, Body().U8(2).U8(5).U8(6).U8(7).U8(8));
  ASSERT_EQ(mini.m_vecOtherCarts.size(), 2u);
  EXPECT_EQ(marks(), (std::vector<Mark>{own}));
  double time = 60.0;
  Body info;
  info.U8(static_cast<BYTE>(MMAP::msc_dwCartActivity));
  for (size_t i = 0; i < sizeof time; ++i) info.U8(reinterpret_cast<const BYTE*>(&time)[i]);
  info.U32(0).U32(0).U32(0).U32(0);
  offerCopy(650, info);
  ASSERT_TRUE(g_Global.m_HeroCopyInfo.HasActivity(MMAP::msc_dwCartActivity));
  EXPECT_TRUE(MMAP::ShowsOtherCarts());
  EXPECT_TRUE(mini.m_vecOtherCarts.empty());  // the activity's start forgets the old points
  offerCopy(707, Body().U8(2).U8(5).U8(6).U8(7).U8(8));
  const Mark a{5.0f, 6.0f, 893, -10, -11}, b{7.0f, 8.0f, 893, -10, -11};
  EXPECT_EQ(marks(), (std::vector<Mark>{own, a, b}));
  // A list that claims more points than it holds keeps those it holds.
  offerCopy(707, Body().U8(3).U8(5).U8(6).U8(7));
  EXPECT_EQ(marks(), (std::vector<Mark>{own, a}));
  // The buff hides the others' carts.
  CVLMClient_Buffer::CBuff buff;
  buff.dwBuffID = MMAP::msc_dwCartHiddenBuff;
  buff.dTime = 30.0;
  m_pHero->m_listBuffs[0].push_back(buff);
  EXPECT_FALSE(MMAP::ShowsOtherCarts());
  EXPECT_EQ(marks(), (std::vector<Mark>{own}));
  m_pHero->m_listBuffs[0].clear();
  g_Global.m_HeroCopyInfo.m_mapRecords.erase(MMAP::msc_dwCartActivity);
  g_Global.m_Map.m_dwMapTypeID = oldMap;
  chain.m_pMiniMap = oldMini;
}

}  // namespace guild_test
