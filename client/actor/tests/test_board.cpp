// The overhead boards: colours, the NPC, player and map-item texts, the chat bubble's cut and
// its timing, the stall button's request, and the scene chain's pool of board ids.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "VLMClient_Config.h"
#include "VLMClient_CopyInfo.h"
#include "VLMClient_GUI_Board.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Guild.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMClient_Team.h"

using namespace actor_player_test;

namespace {

class Board : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    m_byAlpha = g_Global.m_GUI_Mgr.m_byBoardAlpha;
    m_dwSelectType = g_Global.m_dwSelectType;
    m_dwSelectID = g_Global.m_dwSelectID;
    CVLMClient_GUI_Board::ms_VisitedStalls.clear();
  }
  void TearDown() override {
    g_Global.m_GUI_Mgr.m_byBoardAlpha = m_byAlpha;
    g_Global.m_dwSelectType = m_dwSelectType;
    g_Global.m_dwSelectID = m_dwSelectID;
    g_Global.m_dwHoverTypeID = g_Global.m_dwHoverID = 0;
    g_Global.m_HeroCopyInfo.m_mapRecords.clear();
    g_Global.m_TableChengJiuMgr.Quit();
    CVLMClient_GUI_Board::ms_bGMShowID = 0;
    CVLMClient_GUI_Board::ms_VisitedStalls.clear();
    g_Global.m_nState = m_nState;
    PlayerTest::TearDown();
  }
  static void AddTitle(int nID, const wchar_t* pszText, const wchar_t* pszColour) {
    CVLMClient_Table_ChengJiu* row = RX_NEW(CVLMClient_Table_ChengJiu, 1);
    row->m_nID = nID;
    row->m_wstrTitle = pszText;
    row->m_wstrTitleColour = pszColour;
    g_Global.m_TableChengJiuMgr.m_vecRows.push_back(row);
  }
  static bool Has(const std::wstring& s, const std::wstring& part) { return s.find(part) != std::wstring::npos; }

  BYTE m_byAlpha = 255;
  DWORD m_dwSelectType = 0, m_dwSelectID = 0;
  int m_nState = g_Global.m_nState;
};

void MakePlayer(CVLMClient_Player& p, DWORD dwID, const wchar_t* pszName) {
  p.Create(kPlayerType, dwID);
  p.SetHP(100);
  p.m_strName = pszName;
  p.m_byTitleID = 255;
}

}  // namespace

// Colours keep eight digits whatever the alpha; the dead are grey; a parsed text goes the
// same way.
TEST_F(Board, ColoursHaveEightDigitsAndTheDeadAreGrey) {
  CVLMClient_GUI_Board board;
  struct Case {
    BYTE alpha;
    int dead;
    DWORD rgb;
    const wchar_t* parsed;
    const wchar_t* want;
  };
  const Case cases[] = {
      {255, 0, 0x00ff00, L"ff00ff00", L"ff00ff00"},
      {5, 0, 0x1c1c1c, L"1c1c1c", L"051c1c1c"},
      {0, 0, 0x000102, L"zz", L"00000102"},
      {128, 1, 0x123456, L"ff123456", L"80cdcdcd"},
  };
  for (const Case& c : cases) {
    g_Global.m_GUI_Mgr.m_byBoardAlpha = c.alpha;
    board.SetDead(c.dead);
    EXPECT_EQ(board.FormatColor(c.rgb), c.want) << c.want;
    if (std::wstring(c.parsed) != L"zz") {
      EXPECT_EQ(board.ParseColor(c.parsed), c.want) << c.parsed;
    } else {
      EXPECT_EQ(board.ParseColor(c.parsed), board.FormatColor(0)) << "no digits read as 0";
    }
  }
}

// An NPC's board by its sub-sort and quest mark: the flag's frames, the monster's name and
// HP bar only when targeted or hovered, the GM id form.
TEST_F(Board, NpcBoardsFollowTheirSortMarkAndTheShowLineRule) {
  struct Case {
    DWORD type;
    int mark;
    bool hovered;
    int gm;
    std::vector<std::wstring> has;
    std::vector<std::wstring> lacks;
  };
  const std::wstring hp = CVLMClient_GUI_Board::msc_pszHPBar;
  const Case cases[] = {
      {201001, 0, false, 0, {L"<Root>"}, {L"狼&lt;王&gt;", L"</Root>"}},
      {201001, 0, true, 0, {L"<char Stroke = ff221f0d>(12)狼&lt;王&gt;</char></div>" + hp + L"</Root>"}, {}},
      {202001, 1, false, 0, {L"SFrame = 32 IFS = 0.1 EFrame = 39/>\t\t\t\t\t\t\t </div>", L"Stroke = fff67d07>狼&lt;王&gt;</char>"}, {hp}},
      {202001, 4, false, 0, {L"<div Algin = Center>\t\t\t\t\t\t\t\t <control", L"SFrame = 40 IFS = 0.1 EFrame = 47"}, {}},
      {202005, 4, false, 0, {}, {L"TaskFlag_b"}},
      {202001, 6, false, 0, {L"SFrame = 8 IFS = 0.1 EFrame = 15"}, {}},
      {202001, 11, false, 0, {}, {L"TaskFlag_b"}},
      {202001, -1, false, 0, {}, {L"TaskFlag_b"}},
      {207001, 0, false, 0, {L"<Root>"}, {L"狼"}},
      {207001, 0, true, 0, {L"<char Stroke = ff221f0d>狼&lt;王&gt;</char></div></Root>"}, {}},
      {206001, 0, false, 0, {L"<char Color = ff126c1c>未知</char><br Gap = 0/><char>狼&lt;王&gt;</char></div></Root>"}, {}},
      {201001, 0, false, 1, {L"ClickID = 99 Data = 41>(12)狼&lt;王&gt;|201001</char></div></Root>"}, {}},
  };
  for (const Case& c : cases) {
    CVLMClient_NPC npc;
    npc.m_dwTypeID = c.type;
    npc.m_dwID = 41;
    npc.m_wLevel = 12;
    npc.m_strName = L"狼<王>";
    npc.m_nQuestMark = c.mark;
    CVLMClient_GUI_Board::ms_bGMShowID = c.gm;
    g_Global.m_dwHoverTypeID = c.hovered ? c.type : 0;
    g_Global.m_dwHoverID = c.hovered ? 41 : 0;
    npc.m_Board.m_pOwner = &npc;
    npc.m_Board.Refresh();
    const std::wstring& m = npc.m_Board.m_strMarkup;
    for (const std::wstring& h : c.has) EXPECT_TRUE(Has(m, h)) << c.type << " " << c.mark << "\n" << m;
    for (const std::wstring& l : c.lacks) EXPECT_FALSE(Has(m, l)) << c.type << " " << c.mark << "\n" << m;
    npc.m_Board.m_pOwner = nullptr;
  }
}

// A player's lines: stall button (escaped sign, visited colour), team marks of the hero's
// team and others, the PK title over the chosen one, the guild line's colours, the name in
// CDATA; masking in activity 40 and none in game state 13.
TEST_F(Board, PlayerLinesShowStallTeamTitleGuildAndNameOrTheMask) {
  CVLMClient_Hero hero;
  hero.Create(kPlayerType, 1);
  g_Global.m_pHero = &hero;
  hero.m_dwGuildID = 5;
  hero.m_Guild.m_mapAllies = {{6, L"盟友"}};
  AddTitle(253, L"恶<人>", L"ffff0000");
  AddTitle(9, L"侠客", L"ff00ff00");
  AddTitle(112, L"图片", L"ffffffff");
  g_Global.m_GUI_Mgr.m_byBoardAlpha = 255;

  struct Case {
    const char* what;
    std::function<void(CVLMClient_Player&)> set;
    std::vector<std::wstring> has;
    std::vector<std::wstring> lacks;
  };
  const std::vector<Case> cases = {
      {"plain name in CDATA", [](CVLMClient_Player&) {},
       {L"<char Stroke = ff1c1c1c Color = ffffffff><![CDATA[路人]]]]></char><char Stroke = ff1c1c1c Color = ffffffff><![CDATA[>]]></char></div></Root>"}, {L"ID = 1 "}},
      {"stall sign escaped, unvisited",
       [](CVLMClient_Player& p) {
         p.m_StatusBits.Set(2);
         p.m_strStallName = L"好\"货<b>";
       },
       {L"Text = \"好&quot;货&lt;b&gt;\" TexColor = ffc0d0eb"}, {}},
      {"stall visited",
       [](CVLMClient_Player& p) {
         p.m_StatusBits.Set(2);
         CVLMClient_GUI_Board::ms_VisitedStalls.push_back(p.m_dwID);
       },
       {L"TexColor = ffaae87d"}, {}},
      {"leader of another team", [](CVLMClient_Player& p) { p.m_StatusBits.Set(1); }, {L"Left = 605 Right = 627 Top = 625"}, {}},
      {"member of another team", [](CVLMClient_Player& p) { p.m_StatusBits.Set(0); }, {L"Left = 638 Right = 647"}, {}},
      {"PK 12 shows 253 over the chosen title",
       [](CVLMClient_Player& p) {
         p.SetPK(12);
         p.m_byTitleID = 9;
       },
       {L"<char Stroke = ff1c1c1c Color = ffff0000>恶&lt;人&gt;</char><br Gap = 0 />"}, {L"侠客"}},
      {"chosen title with its mark", [](CVLMClient_Player& p) { p.m_byTitleID = 9, p.m_byNameMark = 2; },
       {L"Top = 843 Right = 530 Bottom = 860", L"Color = ff00ff00>侠客</char>"}, {}},
      {"title 112 shows picture 119", [](CVLMClient_Player& p) { p.m_byTitleID = 112; }, {L"ID = 119 Left = 0"}, {L"图片"}},
      {"own guild", [](CVLMClient_Player& p) { p.m_dwGuildID = 5, p.m_strGuildName = L"青<龙>"; },
       {L"Color = ff3fdb02><![CDATA[青<龙>  "}, {}},
      {"allied guild", [](CVLMClient_Player& p) { p.m_dwGuildID = 6, p.m_strGuildName = L"白虎"; }, {L"Color = ffaeec18>"}, {}},
      {"other guild", [](CVLMClient_Player& p) { p.m_dwGuildID = 7, p.m_strGuildName = L"玄武"; }, {L"Color = ffe44e81>"}, {}},
      {"masked in activity 40",
       [](CVLMClient_Player& p) {
         p.m_dwGuildID = 7, p.m_strGuildName = L"玄武", p.m_byTitleID = 9;
         g_Global.m_HeroCopyInfo.m_mapRecords[40];
       },
       {L"<char Stroke = ff1c1c1c Color = ffff0000>蒙面人</char><br Gap = 0 /></div></Root>"}, {L"玄武", L"侠客", L"路人"}},
      {"state 13 masks nobody",
       [](CVLMClient_Player& p) {
         p.m_dwGuildID = 7, p.m_strGuildName = L"玄武";
         g_Global.m_HeroCopyInfo.m_mapRecords[40];
         g_Global.m_nState = 13;
       },
       {L"玄武"}, {L"蒙面人"}},
  };
  for (const Case& c : cases) {
    CVLMClient_Player p;
    MakePlayer(p, 77, L"路人]]>");
    c.set(p);
    p.m_Board.Refresh();
    const std::wstring& m = p.m_Board.m_strMarkup;
    for (const std::wstring& h : c.has) EXPECT_TRUE(Has(m, h)) << c.what << "\n" << m;
    for (const std::wstring& l : c.lacks) EXPECT_FALSE(Has(m, l)) << c.what << "\n" << m;
    g_Global.m_HeroCopyInfo.m_mapRecords.clear();
    g_Global.m_nState = m_nState;
  }
  // The dead are grey; the hero's own board shows his team mark of his own team.
  CVLMClient_Player dead;
  MakePlayer(dead, 78, L"亡者");
  dead.m_Board.SetDead(1);
  dead.m_Board.Refresh();
  EXPECT_TRUE(Has(dead.m_Board.m_strMarkup, L"Color = ffcdcdcd><![CDATA[亡者]]>")) << dead.m_Board.m_strMarkup;
  hero.m_StatusBits.Set(1);
  hero.m_Board.Refresh();
  EXPECT_TRUE(Has(hero.m_Board.m_strMarkup, L"Left = 582 Right = 604")) << hero.m_Board.m_strMarkup;
  g_Global.m_pHero = nullptr;
}

// The bubble's characters are cut at 70 in total with "..." and what follows the cut goes;
// a markup that does not parse is kept.
TEST_F(Board, TruncateCutsAtTheLimitAndDropsWhatFollows) {
  struct Case {
    std::wstring in;
    std::wstring want;
  };
  const std::wstring a(60, L'甲'), b(20, L'乙');
  const Case cases[] = {
      {L"<Root><div><char>短</char></div></Root>", L"<Root><div><char>短</char></div></Root>"},
      {L"<Root><div><char>" + a + L"</char><char>" + b + L"</char><char>丙</char></div><br /></Root>",
       L"<Root><div><char>" + a + L"</char><char>" + std::wstring(10, L'乙') + L"...</char></div></Root>"},
      {L"<Root><char>" + std::wstring(75, L'丁') + L"</char></Root>", L"<Root><char>" + std::wstring(70, L'丁') + L"...</char></Root>"},
      {L"<Root><char>未完", L"<Root><char>未完"},
  };
  for (const Case& c : cases) EXPECT_EQ(CVLMClient_GUI_Board::TruncateMarkupText(c.in, 70), c.want) << c.in.size();
}

// A chat bubble is filtered, coloured and counted down by the board's drawing even while the
// board is off the screen; at 0 it hides.
TEST_F(Board, ChatBubbleShowsFilteredAndTimesOutOffScreen) {
  CVLMClient_Player p;
  MakePlayer(p, 79, L"说话人");
  // The line's fragment passes the received-markup filter: a typed text in its CDATA stays
  // literal, an element another player may not send goes.
  p.m_Board.SetChatBubble(L"<control Type = button ID = 1/>甲", L"ffffff00", 1.0);
  EXPECT_FALSE(Has(p.m_Board.m_strBubbleMarkup, L"control")) << p.m_Board.m_strBubbleMarkup;
  p.m_Board.SetChatBubble(L"<![CDATA[你好<b>&]]>", L"ffffff00", 1.0);
  // The cut prints the markup back as XML (the filter closes and reopens the char element
  // around the fragment).
  EXPECT_EQ(p.m_Board.m_strBubbleMarkup,
            L"<Root><div Algin=\"Center\"><char Color=\"ffffff00\" /><char><![CDATA[你好<b>&]]></char><char /></div></Root>");
  EXPECT_GT(p.m_Board.GetBubbleHeight(), 0u);
  p.m_Board.Draw(0.6, 0, nullptr);
  EXPECT_NEAR(p.m_Board.m_dBubbleSeconds, 0.4, 1e-9);
  EXPECT_GT(p.m_Board.GetBubbleHeight(), 0u);
  p.m_Board.Draw(0.6, 0, nullptr);
  EXPECT_EQ(p.m_Board.m_dBubbleSeconds, 0.0);
  EXPECT_EQ(p.m_Board.GetBubbleHeight(), 0u);
  // An empty line leaves the bubble as it was.
  p.m_Board.SetChatBubble(L"", L"ffffffff", 5.0);
  EXPECT_EQ(p.m_Board.m_dBubbleSeconds, 0.0);
}

// An item's board: hidden in state 2 without the id display; with it, "==" and the id
// once however often it is rebuilt.
TEST_F(Board, MapItemBoardsHideOrNameTheirIdOnce) {
  CVLMClient_GUI_Board board;
  board.SetMapItem(L"帽子<新>", L"ffc66def", 1, 0, 0, 31);
  EXPECT_EQ(board.m_strMarkup, L"<Root><div Algin = Center><char Color = ffc66def Stroke = ff221f0d>帽子&lt;新&gt;<char></div></Root>");
  EXPECT_EQ(board.m_bShow, 1);
  board.SetMapItem(L"帽子", L"ffc66def", 1, 2, 0, 31);
  EXPECT_EQ(board.m_bShow, 0);
  CVLMClient_GUI_Board::ms_bGMShowID = 1;
  board.SetMapItem(L"帽子", L"ffc66def", 1, 2, 0, 31);
  board.SetMapItem(L"帽子==31", L"ffc66def", 1, 2, 0, 31);
  EXPECT_EQ(board.m_bShow, 1);
  EXPECT_TRUE(Has(board.m_strMarkup, L">帽子==31<char>")) << board.m_strMarkup;
}

// The stall button of another player within reach sends 16 with his id; out of reach it
// shows text 1101; the hero's own stall button sends nothing.
TEST_F(Board, StallButtonSendsTheViewRequestWithinReach) {
  Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, {{L"1101", L"距离太远", L"1"}});
  ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
  TestNotice notice;
  CVLMClient_Hero hero;
  hero.Create(kPlayerType, 1);
  g_Global.m_pHero = &hero;
  CVLMCommon::m_TableConfig.m_fValue95A = 5.0f;
  CVLMClient_Player p;
  MakePlayer(p, 0x01020304, L"摊主");
  const DWORD wParam = MAKEWPARAM(p.m_Board.m_dwID, CVLMClient_GUI_Board::C_STALL);
  const long lParam = static_cast<long>(MAKELPARAM(0, CRXGUI_Control::EVENT_BUTTON_CLICK));
  p.m_Walker.m_vPos = D3DXVECTOR3(3.0f, 0.0f, 0.0f);
  EXPECT_EQ(p.m_Board.OnCommand(wParam, lParam), 1);
  ASSERT_EQ(SentOfType(16).size(), 1u);
  EXPECT_EQ(SentOfType(16)[0], std::string("\x10\x00\x08\x00\x04\x03\x02\x01", 8));
  p.m_Walker.m_vPos = D3DXVECTOR3(30.0f, 0.0f, 0.0f);
  p.m_Board.OnCommand(wParam, lParam);
  EXPECT_EQ(SentOfType(16).size(), 1u);
  ASSERT_FALSE(notice.Texts().empty());
  EXPECT_EQ(notice.Texts().back(), L"距离太远");
  hero.m_Board.OnCommand(wParam, lParam);
  EXPECT_EQ(SentOfType(16).size(), 1u);
  g_Global.m_pHero = nullptr;
  g_Global.m_TableShowInfoMgr.Quit();
}

// The pool: 2048 ids from 10000, the lowest free one reused, a board past the pool refused
// and never given a second board's id.
TEST_F(Board, SceneChainGivesEachBoardAFreeIdAndRefusesPastThePool) {
  CVLMClient_GUI_SceneChain chain;
  std::vector<std::unique_ptr<CVLMClient_GUI_Board>> boards;
  for (DWORD i = 0; i < CVLMClient_GUI_SceneChain::msc_dwIDs; ++i) {
    boards.emplace_back(new CVLMClient_GUI_Board());
    ASSERT_TRUE(chain.Push(boards.back().get(), 1));
    ASSERT_EQ(boards.back()->m_dwID, 10000 + i);
  }
  EXPECT_EQ(boards.back()->m_dwID, 12047u);
  CVLMClient_GUI_Board extra;
  EXPECT_FALSE(chain.Push(&extra, 1));
  EXPECT_EQ(extra.m_dwID, 0u);
  EXPECT_EQ(extra.m_nLayer, -1);
  EXPECT_EQ(chain.m_Boards.size(), 2048u);
  chain.Pop(10005);
  chain.Pop(10003);
  EXPECT_EQ(boards[3]->m_dwID, 0u);
  EXPECT_TRUE(chain.Push(&extra, 0));
  EXPECT_EQ(extra.m_dwID, 10003u);
  EXPECT_EQ(chain.Query(10003), &extra);
  // Pushed again: only the layer changes.
  EXPECT_TRUE(chain.Push(&extra, 1));
  EXPECT_EQ(extra.m_dwID, 10003u);
  EXPECT_EQ(extra.m_nLayer, 1);
  chain.Pop(20000);  // not held: nothing
  chain.Release();
  EXPECT_TRUE(chain.m_Boards.empty());
  EXPECT_EQ(extra.m_dwID, 0u);
}

// The refresh of every player's board takes the hero and each player in view; the simple
// display that leaves a stranger undrawn leaves his board undrawn too (never the hero's own),
// and his bubble's time still runs out.
TEST_F(Board, PlayerBoardsRefreshTogetherAndHideWithTheirPlayers) {
  CVLMClient_Config& config = g_Global.m_Config;
  const int simple = config.GetFlag(CVLMClient_Config::FLAG_SIMPLE);
  const int hideOther = config.GetFlag(CVLMClient_Config::FLAG_HIDEOTHER);
  CVLMClient_Hero hero;
  hero.Create(kPlayerType, 1);
  hero.m_strName = L"英雄";
  hero.m_byTitleID = 255;
  g_Global.m_pHero = &hero;
  CVLMClient_Player p;
  MakePlayer(p, 79, L"路人甲");
  g_Global.m_Players[79] = &p;
  p.m_Board.Refresh();
  hero.m_Board.Refresh();
  p.m_strName = L"路人乙";
  hero.m_strName = L"英雄二";
  g_Global.RefreshPlayerBoards();
  EXPECT_TRUE(Has(p.m_Board.m_strMarkup, L"路人乙")) << p.m_Board.m_strMarkup;
  EXPECT_TRUE(Has(hero.m_Board.m_strMarkup, L"英雄二")) << hero.m_Board.m_strMarkup;

  const struct {
    int simple, hideOther;
    bool playerHidden;
  } cases[] = {{0, 0, false}, {0, 1, false}, {1, 0, false}, {1, 1, true}};
  for (const auto& t : cases) {
    config.SetFlag(CVLMClient_Config::FLAG_SIMPLE, t.simple);
    config.SetFlag(CVLMClient_Config::FLAG_HIDEOTHER, t.hideOther);
    EXPECT_EQ(p.m_Board.IsOwnerHidden(), t.playerHidden) << t.simple << t.hideOther;
    EXPECT_FALSE(hero.m_Board.IsOwnerHidden()) << t.simple << t.hideOther;
  }
  CVLMClient_GUI_Board itemBoard;
  EXPECT_FALSE(itemBoard.IsOwnerHidden());
  p.m_Board.SetChatBubble(L"<![CDATA[看不见我]]>", L"ffffffff", 1.0);
  p.m_Board.Draw(0.6, 0, nullptr);
  EXPECT_NEAR(p.m_Board.m_dBubbleSeconds, 0.4, 1e-9);
  p.m_Board.Draw(0.6, 0, nullptr);
  EXPECT_EQ(p.m_Board.GetBubbleHeight(), 0u);

  config.SetFlag(CVLMClient_Config::FLAG_SIMPLE, simple);
  config.SetFlag(CVLMClient_Config::FLAG_HIDEOTHER, hideOther);
  g_Global.m_Players.erase(79);
  g_Global.m_pHero = nullptr;
}
