// The player menu: the entries of each kind by relation, team, master and game-master
// rights; the requests each entry sends (names cut to 9 characters, gm lines only for a
// game master and only with names that cannot change the command); the temporary block
// list; deleting a friend (never the spouse); the menu kept inside the screen.
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Cooking.h"
#include "VLMClient_Chat.h"
#include "VLMClient_Friend.h"
#include "VLMClient_GUI_Menu.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Player.h"
#include "VLMCommon_User.h"

using namespace actor_player_test;

namespace {

typedef CVLMClient_GUI_Menu PMENU;
constexpr DWORD kMenuTarget = 700;

CVLMClient_Friend::CFriend MenuFriend(DWORD dwID, const std::wstring& name, BYTE byGroup) {
  CVLMClient_Friend::CFriend f{};
  f.m_dwID = dwID;
  f.m_byGroup = byGroup;
  for (size_t i = 0; i < name.size() && i < 9; ++i) f.m_wszName[i] = name[i];
  return f;
}

std::u16string MenuWide(const std::string& bytes, size_t offset) {
  std::u16string out;
  for (size_t at = offset; at + 2 <= bytes.size(); at += 2) {
    char16_t c = 0;
    std::memcpy(&c, bytes.data() + at, 2);
    if (c == 0) break;
    out.push_back(c);
  }
  return out;
}

class PlayerMenu : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    m_Hero.Create(kPlayerType, 1);
    m_Hero.m_strName = L"英雄";
    g_Global.m_pHero = &m_Hero;
    m_Target.Create(kPlayerType, kMenuTarget);
    m_Target.m_strName = L"路人";
    m_Menu.Create(nullptr, 1400, 0);
    CRXGUI_Cooking* text = CRXGUI_Cooking::NewCooking();
    text->Create(1, 0);
    text->SetDefault("arial", 12, 0xffffffff, 130);
    m_Menu.Push(1, text);
    m_Menu.Show(0);
    CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
    m_OldW = gui.m_nScreenWidth;
    m_OldH = gui.m_nScreenHeight;
    m_OldMouse = g_Global.m_MousePoint;
    m_OldRights = g_Global.m_dwAccountRights;
    m_pOldRolling = gui.m_ModalChain.m_pRolling;
    gui.m_ModalChain.m_pRolling = &m_Rolling;
    gui.m_nScreenWidth = 800;
    gui.m_nScreenHeight = 600;
    g_Global.m_MousePoint = POINT{100, 100};
    g_Global.m_dwAccountRights = 0;
  }
  void TearDown() override {
    CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
    gui.m_nScreenWidth = m_OldW;
    gui.m_nScreenHeight = m_OldH;
    gui.m_ModalChain.m_pRolling = m_pOldRolling;
    g_Global.m_MousePoint = m_OldMouse;
    g_Global.m_dwAccountRights = m_OldRights;
    g_Global.m_Players.clear();
    m_Target.ReleaseModels();
    m_Hero.ReleaseModels();
    PlayerTest::TearDown();
  }
  void InView() { g_Global.m_Players[kMenuTarget] = &m_Target; }
  void MakeGM() {
    for (uint32_t v = 1; v != 0; v <<= 1)
      if (CVLMCommon_User::IsGM(v)) {
        g_Global.m_dwAccountRights = v;
        return;
      }
  }
  void Click(WORD id) { m_Menu.OnCommand(MAKEWPARAM(1400, id), static_cast<long>(MAKELPARAM(0, 1101))); }

  CVLMClient_Hero m_Hero;
  CVLMClient_Player m_Target;
  PMENU m_Menu;
  CVLMClient_GUI_Rolling m_Rolling;
  CVLMClient_GUI_Rolling* m_pOldRolling = nullptr;
  DWORD m_OldW = 0, m_OldH = 0, m_OldRights = 0;
  POINT m_OldMouse{0, 0};
};

}  // namespace

// Each kind's entries in order, by the target's friend record (none, group 1, blacklist,
// enemy), with and without game-master rights.
TEST_F(PlayerMenu, EntriesFollowTheKindTheRelationAndTheRights) {
  InView();
  const int kNone = -1;
  struct Case {
    BYTE kind;
    int relation;
    bool gm;
    std::vector<WORD> entries;
  } cases[] = {
      {0, kNone, false, {4, 3, 12, 11, 5, 8, 27, 34, 9}},
      {0, 4, false, {4, 3, 12, 11, 5, 8, 27, 34, 21}},
      {1, 4, false, {4, 12, 5, 8, 20, 19, 27}},
      {1, 1, false, {4, 12, 5, 8, 20, 19, 27, 10, 26}},
      {1, 3, false, {4, 12, 5, 8, 20, 19, 27, 9, 26}},
      {1, 5, false, {4, 12, 5, 8, 20, 19, 27, 9, 10}},
      {2, kNone, false, {4, 12, 5, 8, 19, 34, 9}},
      {2, 1, false, {4, 12, 5, 8, 19, 34}},
      {3, kNone, false, {4, 12, 11, 3, 9}},
      {4, kNone, true, {15}},
      {5, kNone, false, {4, 12, 5, 8, 9}},
      {8, kNone, false, {4, 12, 5, 8, 27, 9}},
      {10, kNone, true, {4, 3, 11, 5, 8, 27, 9, 13, 14, 17, 18}},
      {9, kNone, true, {4, 12, 5, 8, 9, 13, 14, 17, 18}},
  };
  for (const Case& c : cases) {
    m_Hero.m_Friend.m_mapFriends.clear();
    if (c.relation != kNone) m_Hero.m_Friend.AddFriend(MenuFriend(kMenuTarget, L"路人", static_cast<BYTE>(c.relation)));
    g_Global.m_dwAccountRights = 0;
    if (c.gm) MakeGM();
    m_Menu.ShowForPlayer(c.kind, kMenuTarget);
    EXPECT_EQ(m_Menu.Entries(), c.entries) << int(c.kind) << " " << c.relation;
    EXPECT_EQ(m_Menu.m_bShow, 1);
  }
  // The enemy's entry 10 reads "解除仇人"; every entry is a button of its id.
  m_Hero.m_Friend.m_mapFriends.clear();
  m_Hero.m_Friend.AddFriend(MenuFriend(kMenuTarget, L"路人", 5));
  m_Menu.ShowForPlayer(1, kMenuTarget);
  EXPECT_NE(m_Menu.Markup().find(L"解除仇人"), std::wstring::npos);
  EXPECT_EQ(m_Menu.Markup().find(L"删除好友"), std::wstring::npos);
  EXPECT_NE(m_Menu.Markup().find(L"ID = 10 "), std::wstring::npos);
  EXPECT_EQ(m_Menu.Markup().find(L"&&"), std::wstring::npos);
}

TEST_F(PlayerMenu, KindZeroOpensOnlyForAPlayerInViewAndTeamAndMasterEntriesJoin) {
  m_Menu.ShowForPlayer(0, kMenuTarget);
  EXPECT_EQ(m_Menu.m_bShow, 0);
  m_Menu.ShowForPlayer(1, kMenuTarget);  // by friend window: not in view is fine
  EXPECT_EQ(m_Menu.m_bShow, 1);
  InView();
  m_Hero.m_Master.m_dwMasterID = kMenuTarget;
  m_Menu.ShowForPlayer(3, kMenuTarget);
  EXPECT_EQ(m_Menu.Entries(), (std::vector<WORD>{4, 12, 11, 3, 9, 29}));
  m_Hero.m_Master.m_dwMasterID = 0;
  m_Hero.m_Master.m_vecApprentices = {kMenuTarget};
  m_Menu.ShowForPlayer(3, kMenuTarget);
  EXPECT_EQ(m_Menu.Entries(), (std::vector<WORD>{4, 12, 11, 3, 9, 30}));
}

// The bytes of the requests; names are cut to 9 characters; a menu by name alone still asks.
TEST_F(PlayerMenu, EntriesSendTheirRequestsWithNamesCutToNine) {
  const std::wstring longName = L"一二三四五六七八九十壹";
  m_Menu.ShowForName(longName, 2);
  Click(4);  // observe by name: 356
  ASSERT_EQ(SentOfType(356).size(), 1u);
  std::string m = SentOfType(356)[0];
  EXPECT_EQ(m.size(), 9u + 2u * 10u);
  EXPECT_EQ(At<DWORD>(m, 4), 1u);
  EXPECT_EQ(At<BYTE>(m, 8), 1u);
  EXPECT_EQ(MenuWide(m, 9), u"一二三四五六七八九");
  EXPECT_EQ(m_Menu.m_bShow, 0);

  m_Menu.ShowForName(longName, 2);
  Click(5);  // invite: 123
  ASSERT_EQ(SentOfType(123).size(), 1u);
  m = SentOfType(123)[0];
  EXPECT_EQ(m.size(), 8u + 2u * 10u);
  EXPECT_EQ(At<DWORD>(m, 4), 0u);
  EXPECT_EQ(MenuWide(m, 8), u"一二三四五六七八九");

  m_Menu.ShowForName(longName, 2);
  Click(8);  // apply to the team: 382
  ASSERT_EQ(SentOfType(382).size(), 1u);
  EXPECT_EQ(MenuWide(SentOfType(382)[0], 4), u"一二三四五六七八九");

  m_Menu.ShowForName(L"乙", 2);
  Click(11);  // trade: through the trade state, C2G 116 with the name
  ASSERT_EQ(SentOfType(116).size(), 1u);
  EXPECT_EQ(MenuWide(SentOfType(116)[0], 4).substr(0, 1), u"乙");

  // By id: observe 313, co-ride 340, leader 102, kick 92 (the map row decides).
  InView();
  m_Menu.ShowForPlayer(0, kMenuTarget);
  Click(4);
  ASSERT_EQ(SentOfType(313).size(), 1u);
  EXPECT_EQ(At<DWORD>(SentOfType(313)[0], 4), kMenuTarget);
  m_Menu.ShowForPlayer(0, kMenuTarget);
  Click(31);
  ASSERT_EQ(SentOfType(340).size(), 1u);
  EXPECT_EQ(SentOfType(340)[0].size(), 8u);
  EXPECT_EQ(At<DWORD>(SentOfType(340)[0], 4), kMenuTarget);
  m_Menu.ShowForPlayer(3, kMenuTarget);
  Click(6);
  ASSERT_EQ(SentOfType(102).size(), 1u);
  EXPECT_EQ(At<DWORD>(SentOfType(102)[0], 4), kMenuTarget);
  m_Menu.ShowForPlayer(3, kMenuTarget);
  Click(7);  // no map row allows it here: nothing sent, the menu stays
  EXPECT_TRUE(SentOfType(92).empty());
  EXPECT_EQ(m_Menu.m_bShow, 1);

  // An invite to a player already in a team, or an empty name, sends nothing.
  Sent().clear();
  m_Target.m_StatusBits.Set(0);
  m_Menu.ShowForPlayer(0, kMenuTarget);
  Click(5);
  m_Menu.ShowForName(L"", 2);
  Click(4);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(PlayerMenu, FriendEntriesAddMoveAndDeleteButNeverTheSpouse) {
  InView();
  m_Hero.m_Friend.AddFriend(MenuFriend(kMenuTarget, L"路人", 1));
  m_Menu.ShowForPlayer(1, kMenuTarget);
  Click(10);
  ASSERT_EQ(SentOfType(126).size(), 1u);
  EXPECT_EQ(SentOfType(126)[0].size(), 8u);
  EXPECT_EQ(At<DWORD>(SentOfType(126)[0], 4), kMenuTarget);
  // The spouse and a blacklisted record are refused.
  m_Hero.m_Couple.m_dwSpouseID = kMenuTarget;
  EXPECT_FALSE(m_Hero.m_Friend.CanDeleteFriend(kMenuTarget));
  m_Hero.m_Couple.m_dwSpouseID = 0;
  EXPECT_TRUE(m_Hero.m_Friend.CanDeleteFriend(kMenuTarget));
  EXPECT_FALSE(m_Hero.m_Friend.CanDeleteFriend(kMenuTarget + 1));
  // Moving to another group (94 with the group), not to its own; the blacklist (94, 4).
  m_Menu.ShowForPlayer(1, kMenuTarget);
  Click(22);
  EXPECT_TRUE(SentOfType(94).empty());
  Click(23);
  ASSERT_EQ(SentOfType(94).size(), 1u);
  EXPECT_EQ(At<BYTE>(SentOfType(94)[0], 8), 2u);
  m_Menu.ShowForPlayer(1, kMenuTarget);
  Click(26);
  ASSERT_EQ(SentOfType(94).size(), 2u);
  EXPECT_EQ(At<DWORD>(SentOfType(94)[1], 4), kMenuTarget);
  EXPECT_EQ(At<BYTE>(SentOfType(94)[1], 8), 4u);
}

TEST_F(PlayerMenu, TheTemporaryBlockListTakesANameOnce) {
  m_Menu.ShowForName(L"甲", 2);
  Click(19);
  m_Menu.ShowForName(L"甲", 2);
  Click(19);
  EXPECT_EQ(m_Hero.m_Chat.m_vecTempBlock, (std::vector<std::wstring>{L"甲"}));
  EXPECT_TRUE(m_Hero.m_Chat.IsTempBlocked(L"甲"));
  ASSERT_EQ(m_Rolling.m_Lines.size(), 2u);
}

// gm lines go out as chat on channel 2 only for a game master, only with a name that
// cannot change the command.
TEST_F(PlayerMenu, GameMasterLinesOnlyForAGameMasterAndOnlyWithPlainNames) {
  struct Case {
    const wchar_t* name;
    bool sent;
  } cases[] = {{L"路人", true}, {L"a b", false}, {L"a\tb", false}, {L"x]]><y", false}, {L"a&b", false},
               {L"\"q\"", false}, {L"甲%s", false}, {L"a\x3000" L"b", false}};
  MakeGM();
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    const Case& c = cases[i];
    Sent().clear();
    m_Menu.ShowForName(c.name, 2);
    Click(13);
    m_Menu.ShowForName(c.name, 2);
    Click(17);
    EXPECT_EQ(SentOfType(124).size(), c.sent ? 2u : 0u) << i;
  }
  Sent().clear();
  m_Menu.ShowForName(L"路人", 2);
  Click(17);
  ASSERT_EQ(SentOfType(124).size(), 1u);
  const std::string m = SentOfType(124)[0];
  EXPECT_EQ(At<DWORD>(m, 4), 1u);
  EXPECT_EQ(At<BYTE>(m, 9), 2u);
  EXPECT_EQ(MenuWide(m, 10), u"");
  EXPECT_EQ(MenuWide(m, 30), u"<![CDATA[gm KickPlayer 路人 ]]>");
  Sent().clear();
  m_Menu.ShowForName(L"路人", 2);
  Click(14);
  ASSERT_EQ(SentOfType(124).size(), 1u);
  EXPECT_EQ(MenuWide(SentOfType(124)[0], 30).rfind(u"<![CDATA[gm Go 路人 ", 0), 0u);
  // Without the rights nothing goes out.
  g_Global.m_dwAccountRights = 0;
  Sent().clear();
  m_Menu.ShowForName(L"路人", 2);
  Click(13);
  EXPECT_TRUE(SentOfType(124).empty());
}

TEST_F(PlayerMenu, StaysInsideTheScreenAndHidesOnFocusLoss) {
  struct Case {
    int mx, my, x;
  } cases[] = {{100, 100, 100}, {790, 100, 670}, {670, 0, 670}};
  for (const Case& c : cases) {
    g_Global.m_MousePoint = POINT{c.mx, c.my};
    m_Menu.ShowForName(L"甲", 2);
    EXPECT_EQ(m_Menu.m_nX, c.x) << c.mx;
  }
  g_Global.m_MousePoint = POINT{100, 599};
  m_Menu.ShowForName(L"甲", 2);
  const int height = static_cast<int>(dynamic_cast<CRXGUI_Cooking*>(m_Menu.Query(1))->GetXMLHeight());
  EXPECT_GT(height, 0);
  EXPECT_EQ(m_Menu.m_nY, 600 - height);
  m_Menu.OnCommand(MAKEWPARAM(1400, 1), static_cast<long>(MAKELPARAM(0, 1803)));
  EXPECT_EQ(m_Menu.m_bShow, 0);
}
