// The friend, currency-exchange, newcomer-room, elixir and title plugs from byte fixtures:
// each message table into the hero's state, with counts beyond the records that arrived,
// records and texts cut short, texts without their terminator and out-of-range indices.
// Every message lies in a buffer of exactly its length, so a read past it is a sanitizer
// fault.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Rich.h"
#include "VLMClient_Plugs.h"
#include "VLMClient_Friend.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_PlugDanYao.h"
#include "VLMClient_PlugFriend.h"
#include "VLMClient_PlugRMB2YXB.h"
#include "VLMClient_PlugRookieJoin.h"
#include "VLMClient_PlugTitle.h"
#include "VLMClient_RMB2YXB.h"
#include "VLMClient_RookieJoin.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon_Table_AddAttrMgr.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_DanYao.h"
#include "VLMClient_GUI_EquipBag.h"
#include "VLMClient_GUI_Friend.h"
#include "VLMClient_GUI_FriendChat.h"
#include "VLMClient_GUI_GetAwards.h"
#include "VLMClient_GUI_Gift.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_NoticeWnds.h"
#include "VLMClient_GUI_RMB2YXB.h"
#include "VLMClient_GUI_ReceiveGift.h"
#include "VLMClient_GUI_RookieJoin.h"
#include "VLMClient_GUI_SearchFriend.h"
#include "VLMClient_GUI_StandIn.h"

using namespace actor_player_test;

namespace {

// A message built field by field; Get gives it in a buffer of exactly its length.
class Msg {
public:
  explicit Msg(WORD wType) { U16(wType).U16(0); }
  Msg& U8(DWORD v) {
    m_Bytes.push_back(static_cast<BYTE>(v));
    return *this;
  }
  Msg& U16(DWORD v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
  Msg& U32(DWORD v) { return U16(v & 0xFFFF).U16(v >> 16); }
  // UTF-16 units padded with zeros to a field of n units (n 0: the units and a terminator).
  Msg& Z(const std::u16string& s, size_t n = 0) {
    for (char16_t c : s) U16(c);
    for (size_t i = s.size(); i < (n != 0 ? n : s.size() + 1); ++i) U16(0);
    return *this;
  }
  // The units alone, no terminator.
  Msg& Units(const std::u16string& s) {
    for (char16_t c : s) U16(c);
    return *this;
  }
  Msg& SText(const std::u16string& s) {
    U8(static_cast<DWORD>(s.size()));
    return Units(s);
  }
  Msg& Fill(size_t n, BYTE v = 0) {
    m_Bytes.insert(m_Bytes.end(), n, v);
    return *this;
  }
  // A friend record of 32 bytes.
  Msg& Friend(DWORD id, DWORD type, WORD level, BYTE group, BYTE online, const std::u16string& name) {
    return U32(id).U32(type).U16(level).U8(group).U8(online).Z(name, 10);
  }
  CRXNetwork_Parser_Msg* Get() {
    const WORD length = static_cast<WORD>(m_Bytes.size());
    std::memcpy(&m_Bytes[2], &length, 2);
    m_Buffer.reset(new BYTE[m_Bytes.size()]);
    std::memcpy(m_Buffer.get(), m_Bytes.data(), m_Bytes.size());
    return reinterpret_cast<CRXNetwork_Parser_Msg*>(m_Buffer.get());
  }

private:
  std::vector<BYTE> m_Bytes;
  std::unique_ptr<BYTE[]> m_Buffer;
};

// A copy of a packed record's field (gtest binds references, which packed fields refuse).
template <class T>
T V(T v) {
  return v;
}

class SocialPlugs : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    m_pHero.reset(new CVLMClient_Hero);
    m_pHero->Create(kPlayerType, 77);
    g_Global.m_pHero = m_pHero.get();
    CPlayer2Client role;
    role.m_dwID = 77;
    role.m_byYuanShenCount = 2;
    role.m_YuanShen[0].m_dwTypeID = kPlayerType;
    role.m_YuanShen[1].m_dwTypeID = kPlayerType;
    g_Global.m_Login.ClearPlayers();
    g_Global.m_Login.AddPlayer(role);
    m_pHero->m_YuanShen.SetCurrent(m_pHero->m_YuanShen.GetSoulInfo(0), 0);
    // Client texts "T<id>"; the named notices "N<id>:%s", the receiver box a full format.
    std::vector<std::vector<std::wstring>> texts;
    for (int id : {3203, 3204, 3205, 3206, 3212, 3213, 3214, 5901, 5902, 5903, 5904, 5905, 7002, 7003, 7004, 7006,
                   7202, 7204, 7207, 7208, 7213, 7214, 7215, 7216, 7312, 7313, 7314})
      texts.push_back({N(id), L"T" + N(id), L"1"});
    for (int id : {3209, 3210, 3211}) texts.push_back({N(id), L"N" + N(id) + L":%s", L"1"});
    texts.push_back({L"7005", L"%s|%d|%s|%s", L"0"});
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
    m_pOldRolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling;
    g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling = &m_Rolling;
    m_nOldState = g_Global.m_nState;
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    chain.m_pFriend = &m_FriendWnd;
    chain.m_pSearchFriend = &m_Search;
    if (m_Search.Query(CVLMClient_GUI_SearchFriend::C_DETAILS) == nullptr)
      for (WORD id : {CVLMClient_GUI_SearchFriend::C_DETAILS, CVLMClient_GUI_SearchFriend::C_NOT_FOUND}) {
        CRXGUI_Cooking* text = CRXGUI_Cooking::NewCooking();
        text->Create(id, 0);
        m_Search.Push(id, text);
      }
    if (m_FriendWnd.Query(CVLMClient_GUI_Friend::C_LIST_FRIENDS) == nullptr) {
      CRXGUI_Rich* list = CRXGUI_Rich::NewRich();
      list->m_Cooking.Create(CVLMClient_GUI_Friend::C_LIST_FRIENDS, 0);
      list->SetID(CVLMClient_GUI_Friend::C_LIST_FRIENDS);
      m_FriendWnd.Push(CVLMClient_GUI_Friend::C_LIST_FRIENDS, list);
      m_FriendWnd.m_dwTab = CVLMClient_GUI_Friend::C_TAB_FRIENDS;
    }
    chain.m_pFriendChat = &m_FriendChat;
    chain.m_pTip = &m_Tip;
    chain.m_pRMB2YXB = &m_Exchange;
    m_Exchange.Show(0);
    chain.m_pGift = &m_Gift;
    chain.m_pReceiveGift = &m_ReceiveGift;
    chain.m_pBase = &m_Base;
    chain.m_pRookieJoin = &m_RookieWnd;
    chain.m_pDanYao = &m_DanYao;
    chain.m_pEquipBag = &m_EquipBag;
  }
  void TearDown() override {
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    chain.m_pFriend = nullptr;
    chain.m_pSearchFriend = nullptr;
    chain.m_pFriendChat = nullptr;
    chain.m_pTip = nullptr;
    chain.m_pRMB2YXB = nullptr;
    chain.m_pGift = nullptr;
    chain.m_pReceiveGift = nullptr;
    chain.m_pBase = nullptr;
    chain.m_pRookieJoin = nullptr;
    chain.m_pDanYao = nullptr;
    chain.m_pEquipBag = nullptr;
    g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling = m_pOldRolling;
    g_Global.m_nState = m_nOldState;
    g_Global.m_strFriendChatBulletin.clear();
    g_Global.m_TableShowInfoMgr.Quit();
    g_Global.m_Login.ClearPlayers();
    g_Global.m_pHero = nullptr;
    m_pHero.reset();
    PlayerTest::TearDown();
  }

  static CVLMCommon_Plug::PROCESS_MSG_RESULT Offer(CVLMCommon_Plug& plug, Msg& m) { return plug.ProcessMsg(m.Get()); }
  // The texts the rolling notice shows, oldest first, since the last call.
  std::vector<std::wstring> Notices() {
    std::vector<std::wstring> out;
    for (const CVLMClient_GUI_Rolling::Line& line : m_Rolling.m_Lines) out.push_back(line.strText);
    m_Rolling.m_Lines.clear();
    return out;
  }
  static std::vector<std::string> Calls(CVLMClient_GUI_StandIn& wnd) {
    std::vector<std::string> calls = wnd.m_Calls;
    wnd.m_Calls.clear();
    return calls;
  }
  // The received-gift window's page refreshes since the last call.
  DWORD PageRefreshes() {
    const DWORD n = m_ReceiveGift.m_dwRefreshes - m_dwPagesSeen;
    m_dwPagesSeen = m_ReceiveGift.m_dwRefreshes;
    return n;
  }
  CVLMClient_Friend& Friends() { return m_pHero->m_Friend; }
  // The friend window's list rebuilds since the last call.
  DWORD Refreshes() {
    const DWORD n = m_FriendWnd.m_dwRefreshes - m_dwRefreshesSeen;
    m_dwRefreshesSeen = m_FriendWnd.m_dwRefreshes;
    return n;
  }
  // Whether a text of the search window shows something.
  bool Shows(WORD wID) {
    auto* text = dynamic_cast<CRXGUI_Cooking*>(m_Search.Query(wID));
    return text != nullptr && text->m_Lines.Count() > 0;
  }
  DWORD m_dwRefreshesSeen = 0;
  CVLMClient_RMB2YXB& Exchange() { return m_pHero->m_RMB2YXB; }

  std::unique_ptr<CVLMClient_Hero> m_pHero;
  CVLMClient_GUI_Rolling m_Rolling;
  CVLMClient_GUI_Rolling* m_pOldRolling = nullptr;
  int m_nOldState = 0;
  CVLMClient_GUI_Friend m_FriendWnd;
  CVLMClient_GUI_SearchFriend m_Search;
  CVLMClient_GUI_FriendChat m_FriendChat;
  CVLMClient_GUI_Tip m_Tip;
  CVLMClient_GUI_RMB2YXB m_Exchange;
  CVLMClient_GUI_Gift m_Gift;
  CVLMClient_GUI_ReceiveGift m_ReceiveGift;
  DWORD m_dwPagesSeen = 0;
  CVLMClient_GUI_Base m_Base;
  CVLMClient_GUI_RookieJoin m_RookieWnd;
  CVLMClient_GUI_DanYao m_DanYao;
  CVLMClient_GUI_EquipBag m_EquipBag;
};

// ---- dispatch ----

TEST_F(SocialPlugs, EachPlugTakesItsTypesEvenBareAndPassesTheRest) {
  struct Case {
    const char* name;
    CVLMCommon_Plug* plug;
    std::vector<WORD> own;
  };
  const Case cases[] = {
      {"friend", &g_Global.m_PlugFriend, {7, 94, 99, 126, 427, 479, 576, 581, 601, 605, 621, 634}},
      {"exchange", &g_Global.m_PlugRMB2YXB, {81, 359, 385, 393, 430, 442, 444, 447, 543, 545, 553, 641, 660}},
      {"newcomer", &g_Global.m_PlugRookieJoin, {69, 465, 535}},
      {"elixir", &g_Global.m_PlugDanYao, {64, 347, 348, 459, 494}},
      {"title", &g_Global.m_PlugTitle, {233}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A bare header (the catalogue admits several of them that short) is taken and read
    // as nothing.
    for (WORD w : c.own) {
      Msg m(w);
      EXPECT_EQ(Offer(*c.plug, m), 0u) << w;
    }
    for (WORD w : {0, 8, 124, 419, 1000}) {
      Msg m(w);
      EXPECT_EQ(Offer(*c.plug, m), 2u) << w;
    }
  }
  EXPECT_TRUE(Friends().m_mapFriends.empty());
  EXPECT_TRUE(Friends().m_listNotices.empty());
  EXPECT_TRUE(Exchange().m_listGifts.size() == 0);
  EXPECT_TRUE(m_pHero->m_RookieJoin.m_vecRooms.empty());
  EXPECT_EQ(m_pHero->m_bDanYaoUsed, 0u);
  EXPECT_EQ(g_Global.m_PlugFriend.ProcessMsg(nullptr), 2u);
}

// ---- friends ----

TEST_F(SocialPlugs, FriendListTakesOnlyTheRecordsThatArrivedWhole) {
  struct Case {
    const char* name;
    WORD count;
    size_t records;    // whole records in the message
    size_t extra;      // bytes of a further record cut short
    size_t stored;     // records the list gains
  };
  const Case cases[] = {
      {"no records", 0, 0, 0, 0},
      {"all there", 2, 2, 0, 2},
      {"count beyond the records", 3, 2, 0, 2},
      {"huge count", 0xFFFF, 1, 0, 1},
      {"last record cut short", 2, 1, 31, 1},
      {"count below the records", 1, 2, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Friends().m_mapFriends.clear();
    Friends().AddTemporary(900, L"old");  // records the message does not name stay
    Msg m(581);
    m.Z(u"甲组", 7).Units(u"1234567").Z(u"丙", 7).U16(c.count);
    for (size_t i = 0; i < c.records; ++i)
      m.Friend(static_cast<DWORD>(10 + i), 100001, static_cast<WORD>(30 + i), 1, static_cast<BYTE>(i & 1),
               i == 0 ? u"ABCDEFGHIJ" : u"乙");
    m.Fill(c.extra, 7);
    EXPECT_EQ(Offer(g_Global.m_PlugFriend, m), 0u);
    EXPECT_EQ(Friends().m_mapFriends.size(), c.stored + 1);
    EXPECT_EQ(Friends().m_strGroupNames[0], L"甲组");
    EXPECT_EQ(Friends().m_strGroupNames[1], L"1234567");  // a full field needs no terminator
    EXPECT_EQ(Friends().m_strGroupNames[2], L"丙");
    EXPECT_EQ(Refreshes(), 1u);
    if (c.stored >= 1) {
      const CVLMClient_Friend::CFriend* rec = Friends().GetFriend(10);
      ASSERT_NE(rec, nullptr);
      EXPECT_EQ(rec->Name(), L"ABCDEFGHI");  // ten units without a terminator: nine kept
      EXPECT_EQ(V(rec->m_wszName[9]), 0);
      EXPECT_EQ(V(rec->m_dwTypeID), 100001u);
      EXPECT_EQ(V(rec->m_wLevel), 30);
      EXPECT_EQ(rec->m_byGroup, 1);
      EXPECT_EQ(rec->m_byOnline, 0);
    }
    if (c.stored >= 2) {
      ASSERT_NE(Friends().GetFriendByName(L"乙"), nullptr);
      EXPECT_EQ(V(Friends().GetFriendByName(L"乙")->m_dwID), 11u);
    }
  }
  // A head cut short (the count missing) changes nothing at all.
  Friends().m_strGroupNames[0] = L"keep";
  Msg cut(581);
  cut.Z(u"X", 7).Z(u"Y", 7).Z(u"Z", 7).U8(1);
  EXPECT_EQ(Offer(g_Global.m_PlugFriend, cut), 0u);
  EXPECT_EQ(Friends().m_strGroupNames[0], L"keep");
  EXPECT_EQ(Refreshes(), 0u);
}

TEST_F(SocialPlugs, FriendRepliesAndNotices) {
  // 576: the add reply; the record goes in, the list refreshes only when its tab lists
  // the kind (the friends tab with group 2 open, then group 1).
  m_FriendWnd.m_dwTab = CVLMClient_GUI_Friend::C_TAB_FRIENDS;
  m_FriendWnd.m_byOpenGroup = 2;
  Msg added(576);
  added.U8(0).Friend(20, 100002, 12, 1, 1, u"友");
  Offer(g_Global.m_PlugFriend, added);
  ASSERT_NE(Friends().GetFriend(20), nullptr);
  EXPECT_EQ(Friends().GetFriend(20)->Name(), L"友");
  EXPECT_EQ(Notices(), std::vector<std::wstring>{L"T3203"});
  EXPECT_EQ(Refreshes(), 0u);
  m_FriendWnd.m_byOpenGroup = 1;
  Msg again(576);
  again.U8(0).Friend(21, 100002, 12, 1, 1, u"又");
  Offer(g_Global.m_PlugFriend, again);
  EXPECT_EQ(Refreshes(), 1u);
  Notices();
  // A record cut short adds nothing and says nothing; other results only their notice.
  Msg cut(576);
  cut.U8(0).U32(22).U32(1);
  Offer(g_Global.m_PlugFriend, cut);
  EXPECT_EQ(Friends().GetFriend(22), nullptr);
  for (BYTE r : {1, 2, 3, 4, 255}) {
    Msg m(576);
    m.U8(r);
    Offer(g_Global.m_PlugFriend, m);
  }
  EXPECT_EQ(Notices(), (std::vector<std::wstring>{L"T3204", L"T3205", L"T3206"}));

  // 94 and 601 change a record; an unknown id changes nothing and refreshes nothing.
  Refreshes();
  Msg group(94);
  group.U32(20).U8(2);
  Offer(g_Global.m_PlugFriend, group);
  EXPECT_EQ(Friends().GetFriend(20)->m_byGroup, 2);
  Msg level(601);
  level.U32(20).U16(55);
  Offer(g_Global.m_PlugFriend, level);
  EXPECT_EQ(V(Friends().GetFriend(20)->m_wLevel), 55);
  EXPECT_EQ(Refreshes(), 2u);
  Msg unknown(601);
  unknown.U32(999).U16(1);
  Offer(g_Global.m_PlugFriend, unknown);
  EXPECT_EQ(Refreshes(), 0u);

  // 99: a group name; an index above 2 is ignored.
  Msg name(99);
  name.U8(1).Units(u"一二三四五六七");  // seven units, to the end of the message
  Offer(g_Global.m_PlugFriend, name);
  EXPECT_EQ(Friends().m_strGroupNames[1], L"一二三四五六七");
  Msg bad(99);
  bad.U8(3).Z(u"x");
  Offer(g_Global.m_PlugFriend, bad);
  EXPECT_EQ(Friends().m_strGroupNames[0], L"好友I");
  EXPECT_EQ(Friends().m_strGroupNames[2], L"好友III");

  // 126: the notice names the removed friend; an unknown id still refreshes, silently.
  Refreshes();
  Msg removed(126);
  removed.U32(21);
  Offer(g_Global.m_PlugFriend, removed);
  EXPECT_EQ(Friends().GetFriend(21), nullptr);
  EXPECT_EQ(Notices(), std::vector<std::wstring>{L"N3209:又"});
  Offer(g_Global.m_PlugFriend, removed);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Refreshes(), 2u);

  // 479: results 0-2 have texts.
  for (BYTE r : {0, 1, 2, 3}) {
    Msg m(479);
    m.U32(0).U8(r);
    Offer(g_Global.m_PlugFriend, m);
  }
  EXPECT_EQ(Notices(), (std::vector<std::wstring>{L"T3212", L"T3213", L"T3214"}));

  // 7: the notices list grows and the award bar's friend icon follows it.
  CVLMClient_GUI_GetAwards bar;
  CRXGUI_Button* icon = CRXGUI_Button::NewButton();
  icon->SetID(1036);
  icon->Show(0);
  bar.Push(1036, icon);
  CVLMClient_GUI_GetAwards* pOldBar = g_Global.m_GUI_Mgr.m_Chain.m_pGetAwards;
  g_Global.m_GUI_Mgr.m_Chain.m_pGetAwards = &bar;
  Msg notice(7);
  notice.Z(u"来者");
  Offer(g_Global.m_PlugFriend, notice);
  EXPECT_EQ(Friends().m_listNotices, std::list<std::wstring>{L"来者"});
  EXPECT_TRUE(bar.IconShown(1036));
  g_Global.m_GUI_Mgr.m_Chain.m_pGetAwards = pOldBar;
}

TEST_F(SocialPlugs, SearchReplyKeepsTheFoundName) {
  Msg found(427);
  found.U8(0).U32(0).U32(102001).U16(40).U16(0).Z(u"寻者");  // the name at 17
  Offer(g_Global.m_PlugFriend, found);
  EXPECT_EQ(Friends().m_strSearchedName, L"寻者");
  EXPECT_TRUE(Shows(CVLMClient_GUI_SearchFriend::C_DETAILS));
  EXPECT_FALSE(Shows(CVLMClient_GUI_SearchFriend::C_NOT_FOUND));
  // No such player: the window's empty result; the searched name stays.
  Msg none(427);
  none.U8(1);
  Offer(g_Global.m_PlugFriend, none);
  EXPECT_EQ(Friends().m_strSearchedName, L"寻者");
  EXPECT_FALSE(Shows(CVLMClient_GUI_SearchFriend::C_DETAILS));
  EXPECT_TRUE(Shows(CVLMClient_GUI_SearchFriend::C_NOT_FOUND));
  // Other results, and a found reply cut before its level, do nothing.
  Msg other(427);
  other.U8(2);
  Offer(g_Global.m_PlugFriend, other);
  Msg cut(427);
  cut.U8(0).U32(0).U32(1);
  Offer(g_Global.m_PlugFriend, cut);
  EXPECT_FALSE(Shows(CVLMClient_GUI_SearchFriend::C_DETAILS));
  EXPECT_TRUE(Shows(CVLMClient_GUI_SearchFriend::C_NOT_FOUND));
  EXPECT_EQ(Friends().m_strSearchedName, L"寻者");
}

TEST_F(SocialPlugs, PresenceOrderPutsTheLatestOnlineFirst) {
  for (DWORD id : {1, 2, 3}) {
    CVLMClient_Friend::CFriend rec = {};
    rec.m_dwID = id;
    rec.m_wLevel = static_cast<WORD>(id * 10);
    rec.m_wszName[0] = static_cast<WCHAR>(u'a' + id);
    Friends().AddFriend(rec);
  }
  auto presence = [this](WORD type, DWORD id) {
    Msg m(type);
    m.U32(id);
    Offer(g_Global.m_PlugFriend, m);
  };
  auto order = [this] {
    std::vector<DWORD> ids;
    for (const auto& e : Friends().m_listPresence) ids.push_back(e.first);
    return ids;
  };
  presence(634, 1);
  presence(634, 2);
  EXPECT_EQ(order(), (std::vector<DWORD>{2, 1}));
  EXPECT_EQ(Friends().GetFriend(2)->m_byOnline, 1);
  presence(621, 2);  // offline moves to the back
  EXPECT_EQ(order(), (std::vector<DWORD>{1, 2}));
  EXPECT_EQ(Friends().GetFriend(2)->m_byOnline, 0);
  presence(634, 3);
  EXPECT_EQ(order(), (std::vector<DWORD>{3, 1, 2}));
  EXPECT_EQ(Notices(), (std::vector<std::wstring>{L"N3210:b", L"N3210:c", L"N3211:c", L"N3210:d"}));
  // A level of 0 keeps the stored level; another level replaces it.
  EXPECT_EQ(V(Friends().GetFriend(3)->m_wLevel), 30);
  Friends().UpdatePresence(3, 31);
  EXPECT_EQ(V(Friends().GetFriend(3)->m_wLevel), 31);
  // An id without a record: no notice, no entry; the friend window refreshes only while
  // shown with its first list.
  presence(634, 99);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(order(), (std::vector<DWORD>{3, 1, 2}));
  Refreshes();
  m_FriendWnd.Show(1);
  presence(621, 1);
  m_FriendWnd.Query(CVLMClient_GUI_Friend::C_LIST_FRIENDS)->Show(0);
  presence(634, 1);
  EXPECT_EQ(Refreshes(), 1u);
}

TEST_F(SocialPlugs, BulletinIsKeptAndShownOnlyInTheWorldWithItsTextEscaped) {
  g_Global.m_nState = F_WAITMAPLOADING;
  Msg early(605);
  early.Z(u"早");
  Offer(g_Global.m_PlugFriend, early);
  EXPECT_EQ(g_Global.m_strFriendChatBulletin, L"早");
  EXPECT_TRUE(m_FriendChat.m_strBulletin.empty());
  g_Global.m_nState = F_GAME;
  Msg shown(605);
  shown.Units(u"<b>&%s");  // no terminator: the text ends with the message
  Offer(g_Global.m_PlugFriend, shown);
  EXPECT_EQ(g_Global.m_strFriendChatBulletin, L"<b>&%s");
  EXPECT_EQ(m_FriendChat.m_strBulletin,
            L"<Root><div Algin = Center><char>&lt;b&gt;&amp;" + GetVIPIconXML(255) + L"</char></div></Root>");
  EXPECT_EQ(m_FriendChat.m_NoticeEffect.m_fOffsetY, -16.0f);
}

// ---- currency exchange and gifts ----

TEST_F(SocialPlugs, QuotesFillBothTablesFromTheRecordsThatArrived) {
  struct Case {
    const char* name;
    BYTE n, k;
    size_t records;
    std::vector<DWORD> buy, sell;  // second values of the quotes
  };
  const Case cases[] = {
      {"three, one buying", 3, 1, 3, {1, 0, 0, 0, 0}, {2, 3, 0, 0, 0}},
      {"count beyond the records", 4, 1, 2, {1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}},
      {"more than the tables hold", 12, 6, 12, {1, 2, 3, 4, 5}, {7, 8, 9, 10, 11}},
      {"all buying", 8, 200, 8, {1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}},
      {"none", 0, 0, 0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Exchange().m_SellQuotes[4].m_dwValue1 = 99;  // zeroed first
    Msg m(385);
    m.U8(c.n).U8(c.k);
    for (size_t i = 0; i < c.records; ++i) m.U32(static_cast<DWORD>(100 + i)).U32(static_cast<DWORD>(i + 1));
    m.Fill(5);  // part of one more record: never read
    Offer(g_Global.m_PlugRMB2YXB, m);
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(V(Exchange().m_BuyQuotes[i].m_dwValue1), c.buy[i]) << i;
      EXPECT_EQ(V(Exchange().m_SellQuotes[i].m_dwValue1), c.sell[i]) << i;
    }
    EXPECT_EQ(m_Exchange.IsShow(), 0);  // the offers never open the window
  }
  EXPECT_EQ(V(Exchange().m_BuyQuotes[0].m_dwValue0), 0u);
}

TEST_F(SocialPlugs, PlayerDataReadsWhatTheMaskNames) {
  Exchange().m_dwValue1 = Exchange().m_dwValue2 = 5;
  Msg order(442);
  order.U8(4).U32(2).U32(300).U32(400).U32(500);
  Offer(g_Global.m_PlugRMB2YXB, order);
  EXPECT_EQ(V(Exchange().m_dwValue1), 0u);
  EXPECT_EQ(V(Exchange().m_dwValue2), 0u);
  EXPECT_EQ(V(Exchange().m_Order.m_dwValue[0]), 2u);
  EXPECT_EQ(V(Exchange().m_Order.m_dwValue[3]), 500u);
  Msg all(442);
  all.U8(7).U32(11).U32(22).U32(1).U32(2).U32(3).U32(4);
  Offer(g_Global.m_PlugRMB2YXB, all);
  EXPECT_EQ(V(Exchange().m_dwValue1), 11u);
  EXPECT_EQ(V(Exchange().m_dwValue2), 22u);
  EXPECT_EQ(V(Exchange().m_Order.m_dwValue[0]), 1u);
  EXPECT_EQ(m_Exchange.IsShow(), 0);  // the data never opens the window
  // The mask names more than arrived: dropped whole.
  Msg cut(442);
  cut.U8(7).U32(9).U32(9).U32(9);
  Offer(g_Global.m_PlugRMB2YXB, cut);
  EXPECT_EQ(V(Exchange().m_dwValue1), 11u);
}

TEST_F(SocialPlugs, GiftsArriveInOrderAndTheFirstOfANumberLeaves) {
  auto key = [](Msg& m, DWORD type, BYTE number) { m.U32(type).U32(3600).U8(7).U8(2).U8(number).U8(8); };
  Msg one(393);
  key(one, 3001, 5);
  one.Units(u"赠送者的名字长达十个");  // no terminator: to the end of the message, nine kept
  Offer(g_Global.m_PlugRMB2YXB, one);
  ASSERT_EQ(Exchange().m_listGifts.size(), 1u);
  const CVLMClient_RMB2YXB::CGift& first = Exchange().m_listGifts.front();
  EXPECT_EQ(V(first.m_Key.m_dwItemTypeID), 3001u);
  EXPECT_EQ(V(first.m_Key.m_dwTime), 3600u);
  EXPECT_EQ(first.m_Key.m_byValue0, 7);
  EXPECT_EQ(first.m_Key.m_byCount, 2);
  EXPECT_EQ(first.m_Key.m_byValue1, 8);
  EXPECT_EQ(first.m_strSender, L"赠送者的名字长达十");
  EXPECT_EQ(PageRefreshes(), 1u);
  EXPECT_EQ(m_Base.FlashMode(22), 0);
  EXPECT_EQ(m_Base.IsGiftHintShown(), 1);
  EXPECT_EQ(g_Global.m_SpecialTask.m_dwStage, 100u);  // trigger 15: the exchange stage
  g_Global.m_SpecialTask.FinishStepOnEvent(CVLMClient_SpecialTask::EV_CASHSHOP);
  EXPECT_EQ(g_Global.m_SpecialTask.m_dwStage, 0u);
  // 641: eleven gifts and a piece of a twelfth; ten are taken, names cut to nine.
  Msg many(641);
  for (BYTE i = 0; i < 11; ++i) {
    key(many, 4000u + i, static_cast<BYTE>(i == 3 ? 5 : 20 + i));
    many.SText(i == 0 ? u"ABCDEFGHIJKL" : u"x");
  }
  many.Fill(6);
  Offer(g_Global.m_PlugRMB2YXB, many);
  ASSERT_EQ(Exchange().m_listGifts.size(), 11u);
  EXPECT_EQ(std::next(Exchange().m_listGifts.begin())->m_strSender, L"ABCDEFGHI");
  EXPECT_EQ(V(Exchange().m_listGifts.back().m_Key.m_dwItemTypeID), 4009u);
  EXPECT_EQ(PageRefreshes(), 1u);  // once a message
  // A gift cut short in its name is left out, the ones before it stay.
  Msg cut(641);
  key(cut, 5000, 40);
  cut.SText(u"ok");
  key(cut, 5001, 41);
  cut.U8(4).Units(u"ab");
  Offer(g_Global.m_PlugRMB2YXB, cut);
  ASSERT_EQ(Exchange().m_listGifts.size(), 12u);
  EXPECT_EQ(V(Exchange().m_listGifts.back().m_Key.m_dwItemTypeID), 5000u);
  // 81: two gifts of number 5 — only the first leaves; an unknown number only refreshes.
  PageRefreshes();
  Msg taken(81);
  taken.U8(5);
  Offer(g_Global.m_PlugRMB2YXB, taken);
  ASSERT_EQ(Exchange().m_listGifts.size(), 11u);
  EXPECT_EQ(V(Exchange().m_listGifts.front().m_Key.m_dwItemTypeID), 4000u);
  Offer(g_Global.m_PlugRMB2YXB, taken);
  EXPECT_EQ(Exchange().m_listGifts.size(), 10u);
  EXPECT_EQ(V(std::next(Exchange().m_listGifts.begin(), 3)->m_Key.m_dwItemTypeID), 4004u);
  Offer(g_Global.m_PlugRMB2YXB, taken);
  EXPECT_EQ(Exchange().m_listGifts.size(), 10u);
  EXPECT_EQ(PageRefreshes(), 3u);
}

TEST_F(SocialPlugs, ExchangeRepliesAndTheGiftReceiver) {
  struct Reply {
    WORD type;
    BYTE result;
    const wchar_t* text;  // null: nothing
  };
  const Reply replies[] = {{430, 0, L"T7202"}, {430, 3, L"T7204"}, {430, 4, L"T7207"}, {430, 5, L"T7214"},
                           {430, 6, L"T7216"}, {430, 1, nullptr},  {430, 2, nullptr},  {543, 0, L"T7208"},
                           {543, 3, L"T7204"}, {543, 4, L"T7207"}, {543, 5, L"T7213"}, {543, 6, L"T7215"},
                           {543, 7, nullptr}};
  for (const Reply& r : replies) {
    Msg m(r.type);
    m.U8(r.result);
    Offer(g_Global.m_PlugRMB2YXB, m);
    EXPECT_EQ(Notices(), r.text != nullptr ? std::vector<std::wstring>{r.text} : std::vector<std::wstring>{})
        << r.type << " " << int(r.result);
  }
  for (WORD w : {444, 447, 553}) {
    Msg m(w);
    m.U32(0);
    Offer(g_Global.m_PlugRMB2YXB, m);
  }
  EXPECT_EQ(Notices(), (std::vector<std::wstring>{L"T7003", L"T7004", L"T7002"}));

  // 545: the receiver; the box names it escaped, with level, class and sex (none for sex
  // index 0).
  CVLMClient_GUI_MsgBoxInfo& box = g_Global.m_GUI_Mgr.MsgBoxInfo();
  Msg target(545);
  target.U32(600).U32(103000).U16(45).Z(u"<a&b>");
  Offer(g_Global.m_PlugRMB2YXB, target);
  EXPECT_EQ(Exchange().m_dwGiftTargetID, 600u);
  EXPECT_EQ(Exchange().m_dwGiftTargetTypeID, 103000u);
  EXPECT_EQ(m_Gift.m_strRecipient, L"<a&b>");
  EXPECT_EQ(box.m_nType, 2);
  EXPECT_EQ(box.m_strText, L"&lt;a&amp;b&gt;|45|" + GetFactionName(3) + L"|");
  Msg female(545);
  female.U32(601).U32(100002).U16(1).Z(u"女");
  Offer(g_Global.m_PlugRMB2YXB, female);
  EXPECT_EQ(box.m_strText, L"女|1|" + GetFactionName(0) + L"|女");
  // Cut before the level: nothing.
  Msg cut(545);
  cut.U32(9).U32(9);
  Offer(g_Global.m_PlugRMB2YXB, cut);
  EXPECT_EQ(Exchange().m_dwGiftTargetID, 601u);
  // 660: no receiver any more.
  Msg cleared(660);
  Offer(g_Global.m_PlugRMB2YXB, cleared);
  EXPECT_EQ(Exchange().m_dwGiftTargetID, 0u);
  EXPECT_EQ(Exchange().m_dwGiftTargetTypeID, 0u);
  EXPECT_EQ(m_Gift.m_strRecipient, L"");
  EXPECT_EQ(box.m_strText, L"T7006");
  EXPECT_EQ(box.m_nType, 2);
  box.Show(0);
}

// ---- newcomer rooms ----

TEST_F(SocialPlugs, RoomListTakesTheRoomsThatArrivedAndShowsTheWindow) {
  auto room = [](Msg& m, const std::u16string& name, DWORD id) { m.Z(name, 13).U8(30).U8(4).U8(61).U32(id); };
  struct Case {
    const char* name;
    BYTE n;
    size_t rooms;
    size_t extra;
    size_t stored;
  };
  const Case cases[] = {
      {"two", 2, 2, 0, 2},
      {"count beyond the rooms", 4, 3, 0, 3},
      {"a room cut short", 2, 1, 20, 1},
      {"none", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_RookieWnd.Show(0);
    Msg m(465);
    m.U8(c.n);
    for (size_t i = 0; i < c.rooms; ++i) room(m, i == 0 ? u"新手房间名字正好十三个字" : u"房", static_cast<DWORD>(70 + i));
    m.Fill(c.extra, 1);
    Offer(g_Global.m_PlugRookieJoin, m);
    const std::vector<CVLMClient_RookieJoin::CRoom>& rooms = m_pHero->m_RookieJoin.m_vecRooms;
    ASSERT_EQ(rooms.size(), c.stored);
    EXPECT_EQ(m_RookieWnd.IsShow(), 1);
    if (c.stored >= 1) {
      EXPECT_EQ(rooms[0].Name(), L"新手房间名字正好十三个字");
      EXPECT_EQ(rooms[0].m_byAverageLevel, 30);
      EXPECT_EQ(rooms[0].m_byMembers, 4);
      EXPECT_EQ(rooms[0].m_byMinutes, 61);
      EXPECT_EQ(V(rooms[0].m_dwRoomID), 70u);
    }
  }
  // A name filling all 13 units ends with its field.
  Msg full(465);
  full.U8(1).Units(u"ABCDEFGHIJKLM").U8(1).U8(1).U8(1).U32(5);
  Offer(g_Global.m_PlugRookieJoin, full);
  ASSERT_EQ(m_pHero->m_RookieJoin.m_vecRooms.size(), 1u);
  EXPECT_EQ(m_pHero->m_RookieJoin.m_vecRooms[0].Name(), L"ABCDEFGHIJKLM");
  // 535 and 69.
  const wchar_t* const joinTexts[] = {L"T5901", L"T5902", L"T5903", L"T5904", L"T5905", L"T5901", L"T5901"};
  // The window's refresh enables its refresh button (2) again.
  CRXGUI_Button* refresh = CRXGUI_Button::NewButton();
  refresh->SetID(2);
  m_RookieWnd.Push(2, refresh);
  for (BYTE r = 0; r < 7; ++r) {
    refresh->Disable(1);
    Msg m(535);
    m.U8(r == 6 ? 200 : r);
    Offer(g_Global.m_PlugRookieJoin, m);
    EXPECT_EQ(Notices(), std::vector<std::wstring>{joinTexts[r]}) << int(r);
    EXPECT_EQ(refresh->IsDisable(), 0) << int(r);
  }
  Msg close(69);
  Offer(g_Global.m_PlugRookieJoin, close);
  EXPECT_EQ(m_RookieWnd.IsShow(), 0);
}

// ---- elixirs ----

TEST_F(SocialPlugs, TakingAnElixirRaisesTheActiveSoulsLevel) {
  // The character window's elixir row of the first attribute (hidden until written).
  auto* elixirRow = RX_NEW(CRXGUI_Cooking, 1);
  elixirRow->CRXGUI_Control::Create(nullptr, 80, 0);
  m_EquipBag.Push(80, elixirRow);
  elixirRow->Show(0);
  m_pHero->SetAddAttrLevel(2, 3, 255);
  Msg taken(348);
  taken.U8(2).U8(3);
  Offer(g_Global.m_PlugDanYao, taken);
  EXPECT_EQ(m_pHero->GetAddAttrLevel(2, 3), 0);  // a level byte wraps
  EXPECT_EQ(m_pHero->m_YuanShen.GetAddAttrLevel(2, 4), 0);
  EXPECT_EQ(m_pHero->m_bDanYaoUsed, 1u);
  EXPECT_EQ(m_DanYao.m_dwTab, 402u);
  EXPECT_EQ(m_DanYao.IsShow(), 1);
  EXPECT_GT(m_DanYao.m_dwRefreshes, 0u);
  EXPECT_EQ(m_DanYao.m_nTakeEffectSlot, -1);  // 255 before lies past grade 4's slots: no effect
  EXPECT_EQ(elixirRow->m_bShow, 1);  // the character window's elixir rows written anew
  Offer(g_Global.m_PlugDanYao, taken);
  EXPECT_EQ(m_pHero->GetAddAttrLevel(2, 3), 1);
  // An attribute above 4 or a grade above 5 indexes nothing: the message is ignored.
  m_DanYao.m_dwRefreshes = 0;
  m_pHero->m_bDanYaoUsed = 0;
  for (auto ag : {std::make_pair(5, 0), std::make_pair(0, 6), std::make_pair(255, 255)}) {
    Msg m(348);
    m.U8(ag.first).U8(ag.second);
    Offer(g_Global.m_PlugDanYao, m);
  }
  EXPECT_EQ(m_pHero->m_bDanYaoUsed, 0u);
  EXPECT_EQ(m_DanYao.m_dwRefreshes, 0u);
  EXPECT_EQ(m_DanYao.m_dwTab, 402u);
  // 64 names its elixir by the added-attribute row (grade 1-6); unknown rows are ignored.
  CVLMCommon_Table_AddAttr row;
  row.m_byType = 4;
  row.m_byGrade = 6;
  CVLMCommon::m_AddAttrMgr.m_mapTypeID[301001] = row;
  row.m_byType = 5;  // a pill type past the elixir attributes
  CVLMCommon::m_AddAttrMgr.m_mapTypeID[301002] = row;
  for (DWORD id : {301001u, 301002u, 999u}) {
    Msg m(64);
    m.U32(id);
    Offer(g_Global.m_PlugDanYao, m);
  }
  CVLMCommon::m_AddAttrMgr.m_mapTypeID.clear();
  EXPECT_EQ(m_pHero->GetAddAttrLevel(4, 5), 1);
  EXPECT_EQ(m_DanYao.m_dwTab, 404u);
  EXPECT_EQ(m_DanYao.m_nTakeEffectSlot, 20);  // grade 6's first slot
  // 347's results.
  for (BYTE r : {0, 1, 2, 3}) {
    Msg m(347);
    m.U8(0).U8(r);
    Offer(g_Global.m_PlugDanYao, m);
  }
  EXPECT_EQ(Notices(), (std::vector<std::wstring>{L"T7312", L"T7313", L"T7314"}));
}

TEST_F(SocialPlugs, MergingAndSoulLevels) {
  for (BYTE g = 0; g < 6; ++g) m_pHero->SetAddAttrLevel(1, g, static_cast<BYTE>(g + 1));
  m_pHero->SetAddAttrLevel(0, 0, 9);
  Msg merged(459);
  merged.U8(0).U8(1);
  Offer(g_Global.m_PlugDanYao, merged);
  for (BYTE g = 0; g < 5; ++g) EXPECT_EQ(m_pHero->GetAddAttrLevel(1, g), 0) << int(g);
  EXPECT_EQ(m_pHero->GetAddAttrLevel(1, 5), 7);
  EXPECT_EQ(m_pHero->GetAddAttrLevel(0, 0), 9);
  EXPECT_EQ(m_DanYao.m_dwTab, 401u);
  EXPECT_GT(m_DanYao.m_dwRefreshes, 0u);
  m_DanYao.m_dwRefreshes = 0;
  // Another result, or an attribute above 4, merges nothing.
  for (auto ra : {std::make_pair(1, 0), std::make_pair(0, 5)}) {
    Msg m(459);
    m.U8(ra.first).U8(ra.second);
    Offer(g_Global.m_PlugDanYao, m);
  }
  EXPECT_EQ(m_pHero->GetAddAttrLevel(0, 0), 9);
  EXPECT_EQ(m_DanYao.m_dwRefreshes, 0u);

  // 494: a soul's 30 bytes; the active soul refreshes the window, the second soul only its
  // record, a soul the hero lacks nothing, a message cut short nothing.
  auto levels = [](BYTE soul, BYTE base, size_t n) {
    Msg m(494);
    m.U8(soul);
    for (size_t i = 0; i < n; ++i) m.U8(static_cast<BYTE>(base + i));
    return m;
  };
  Msg active = levels(0, 100, 30);
  Offer(g_Global.m_PlugDanYao, active);
  EXPECT_EQ(m_pHero->GetAddAttrLevel(0, 0), 100);
  EXPECT_EQ(m_pHero->GetAddAttrLevel(4, 5), 129);
  EXPECT_EQ(m_DanYao.m_dwRefreshes, 1u);
  m_DanYao.m_dwRefreshes = 0;
  Msg second = levels(1, 50, 30);
  Offer(g_Global.m_PlugDanYao, second);
  EXPECT_EQ(m_pHero->m_YuanShen.GetSoul(1)->GetAddAttrLevel(0, 1), 50);
  EXPECT_EQ(m_DanYao.m_dwRefreshes, 0u);
  Msg lacking = levels(2, 1, 30);
  Offer(g_Global.m_PlugDanYao, lacking);
  EXPECT_EQ(m_pHero->m_YuanShen.GetSoul(2)->GetAddAttrLevel(0, 1), 0);
  Msg cut = levels(0, 1, 29);
  Offer(g_Global.m_PlugDanYao, cut);
  EXPECT_EQ(m_pHero->GetAddAttrLevel(0, 0), 100);
  EXPECT_EQ(m_DanYao.m_dwRefreshes, 0u);
}

// ---- titles ----

TEST_F(SocialPlugs, TitleSetsTheShownTitleAndTheNamesOfTitles87And91) {
  CVLMClient_Player player;
  player.Create(kPlayerType, 600);
  g_Global.m_Players[600] = &player;
  player.m_strMasterName = L"师";
  player.m_strSpouseName = L"侣";
  struct Case {
    BYTE title;
    DWORD id;
    std::u16string text;
    const wchar_t* master;
    const wchar_t* spouse;
  };
  const Case cases[] = {
      {12, 600, u"无关", L"师", L"侣"},
      {87, 600, u"新师父", L"新师父", L"侣"},
      {91, 600, u"ABCDEFGHIJ", L"新师父", L"ABCDEFGHI"},  // no terminator: nine kept
  };
  for (const Case& c : cases) {
    const int refreshed = player.m_Board.m_nRefreshed;
    Msg m(233);
    m.U8(c.title).U32(c.id).Units(c.text);
    EXPECT_EQ(Offer(g_Global.m_PlugTitle, m), 0u);
    EXPECT_EQ(player.m_byTitleID, c.title);
    EXPECT_EQ(player.m_strMasterName, c.master);
    EXPECT_EQ(player.m_strSpouseName, c.spouse);
    EXPECT_EQ(player.m_Board.m_nRefreshed, refreshed + 1);
  }
  // The hero is found too; a player not in view and a message cut short change nothing.
  Msg hero(233);
  hero.U8(87).U32(77).Z(u"我师");
  Offer(g_Global.m_PlugTitle, hero);
  EXPECT_EQ(m_pHero->m_byTitleID, 87);
  EXPECT_EQ(m_pHero->m_strMasterName, L"我师");
  Msg away(233);
  away.U8(5).U32(601).Z(u"x");
  Offer(g_Global.m_PlugTitle, away);
  Msg cut(233);
  cut.U8(5).U16(600);
  Offer(g_Global.m_PlugTitle, cut);
  EXPECT_EQ(player.m_byTitleID, 91);
  g_Global.m_Players.clear();
}

}  // namespace
