// The chat plug's message table from byte fixtures: what each message stores and shows, with
// texts cut at the message's end or at their field, and texts that would break the markup.
#include <algorithm>
#include <cstring>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "VLMClient_Plugs.h"
#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Merge.h"
#include "RXGUI_Rich.h"
#include "VLMClient_Hero.h"
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_PlugChat.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_ChatHistroy.h"
#include "VLMClient_GUI_Menu.h"
#include "VLMClient_GUI_Mgr.h"

using namespace actor_player_test;

namespace {

constexpr DWORD kChatNpcID = 601;
constexpr DWORD kChatHeroID = 7001;

// A message of the type: the body bytes, then UTF-16 units; its length is what it holds.
class Bytes {
public:
  explicit Bytes(WORD wType) : m_Bytes(4) { std::memcpy(&m_Bytes[0], &wType, 2); }
  Bytes& U8(BYTE v) { return Put(&v, 1); }
  Bytes& U32(DWORD v) { return Put(&v, 4); }
  Bytes& Text(const std::u16string& s, bool bTerminated = true) {
    for (char16_t c : s) Put(&c, 2);
    if (bTerminated) U8(0).U8(0);
    return *this;
  }
  Bytes& Zeros(size_t n) {
    m_Bytes.insert(m_Bytes.end(), n, 0);
    return *this;
  }
  CRXNetwork_Parser_Msg* Get() {
    const WORD wLength = static_cast<WORD>(m_Bytes.size());
    std::memcpy(&m_Bytes[2], &wLength, 2);
    return reinterpret_cast<CRXNetwork_Parser_Msg*>(m_Bytes.data());
  }

private:
  Bytes& Put(const void* p, size_t n) {
    m_Bytes.insert(m_Bytes.end(), static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n);
    return *this;
  }
  std::vector<BYTE> m_Bytes;
};

// The chat window's controls as its script makes them (no pictures), then its set-up.
void BuildChatWindow(CVLMClient_GUI_Chat& chat) {
  CRXGUI_Button* channel = CRXGUI_Button::NewButton();
  channel->Create(nullptr, CVLMClient_GUI_Chat::C_CHANNEL, 0);
  chat.Push(1, channel);
  CRXGUI_Edit* input = CRXGUI_Edit::NewEdit();
  input->Create(CVLMClient_GUI_Chat::C_INPUT, 0);
  chat.Push(2, input);
  for (WORD id = CVLMClient_GUI_Chat::C_PANE_FIRST; id <= CVLMClient_GUI_Chat::C_PANE_LAST; ++id) {
    CRXGUI_Rich* pane = CRXGUI_Rich::NewRich();
    pane->SetShowType(CRXGUI_Rich::SHOW_HIDE);
    pane->m_Cooking.Create(id, 0);
    pane->SetID(id);
    pane->SetSize(323, 75);
    pane->SetPos(4, -123);
    chat.Push(100 + id, pane);
  }
  for (WORD id : {CVLMClient_GUI_Chat::C_MENU_FRAME, CVLMClient_GUI_Chat::C_MENU}) {
    CRXGUI_Cooking* menu = CRXGUI_Cooking::NewCooking();
    menu->Create(id, 0);
    menu->Show(0);
    chat.Push(2000 + id, menu);
  }
  CRXGUI_CheckBox* check = CRXGUI_CheckBox::NewCheckBox();
  check->Create(nullptr, CVLMClient_GUI_Chat::C_AUTOSCROLL, 0);
  chat.Push(62, check);
  for (WORD id = CVLMClient_GUI_Chat::C_TAB_FIRST; id <= CVLMClient_GUI_Chat::C_TAB_LAST; ++id) {
    CRXGUI_RadioButton* tab = CRXGUI_RadioButton::NewRadioButton();
    tab->Create(nullptr, id, 0);
    chat.Push(id, tab);
  }
  CRXGUI_Merge* background = CRXGUI_Merge::NewMerge();
  background->Create("<Frame></Frame>", CVLMClient_GUI_Chat::C_BACKGROUND, 0);
  background->ChangeMergeImage(341, 130, 1);
  background->SetPos(0, -123);
  chat.Push(5, background);
  chat.Init();
}

class Chat : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    m_Npc.Create(202001, kChatNpcID);
    g_Global.m_NPCs[kChatNpcID] = &m_Npc;
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns,
          {{L"1201", L"频道<冷却>", L"1"}, {L"1202", L"禁言", L"1"}, {L"1203", L"等级不足", L"1"}, {L"2401", L"系统公告", L"2"},
           {L"1205", L"<div>S0 %s</div>", L"0"}, {L"1206", L"<div>S1 %s</div>", L"0"}, {L"1207", L"<div>S2 %s</div>", L"0"},
           {L"1208", L"<div>S3 %s</div>", L"0"}, {L"1209", L"<div>S4 %s</div>", L"0"}, {L"1210", L"<div>S5 %s</div>", L"0"},
           {L"1211", L"<div>S6 %s</div>", L"0"}});
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
    Write("Smiles.txt", CVLMClient_Table_Smiles::msc_dwColumns,
          {{L"1", L"gui/smile/1.tga", L"0", L"3", L"0.1", L"0"}, {L"7", L"gui/smile/7.tga", L"0", L"3", L"0.1", L"3"}});
    ASSERT_TRUE(g_Global.m_TableSmilesMgr.Init());
    m_Hero.Create(kPlayerType, kChatHeroID);
    m_Hero.m_strName = L"英雄";
    g_Global.m_pHero = &m_Hero;
    BuildChatWindow(m_Chat);
    CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
    m_pOldChat = gui.m_Chain.m_pChat;
    m_pOldRolling = gui.m_ModalChain.m_pRolling;
    gui.m_Chain.m_pChat = &m_Chat;
    gui.m_ModalChain.m_pRolling = &m_Rolling;
    m_pOldMenu = gui.m_Chain.m_pMenu;
    gui.m_Chain.m_pMenu = &m_Menu;
    m_nOldState = g_Global.m_nState;
    g_Global.m_nState = F_GAME;
    g_Global.m_strChatBulletin.clear();
  }
  void TearDown() override {
    CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
    gui.m_Chain.m_pChat = m_pOldChat;
    gui.m_ModalChain.m_pRolling = m_pOldRolling;
    g_Global.m_nState = m_nOldState;
    g_Global.m_strChatBulletin.clear();
    g_Global.m_TableShowInfoMgr.Quit();
    g_Global.m_TableSmilesMgr.Quit();
    gui.m_Chain.m_pMenu = m_pOldMenu;
    m_Npc.ReleaseModels();
    m_Hero.ReleaseModels();  // while the fixture's model factory is still in place
    PlayerTest::TearDown();
  }
  CVLMCommon_Plug::PROCESS_MSG_RESULT Offer(Bytes m) { return g_Global.m_PlugChat.ProcessMsg(m.Get()); }

  // The lines each pane took since the last call: (pane, markup) in pane order.
  std::vector<std::pair<int, std::wstring>> Added() {
    std::vector<std::pair<int, std::wstring>> added;
    for (WORD pane = 12; pane <= 18; ++pane) {
      const auto& lines = m_Chat.PaneLines(pane);
      for (size_t i = m_Seen[pane - 12]; i < lines.size(); ++i) added.push_back({pane, lines[i]});
      m_Seen[pane - 12] = lines.size();
    }
    return added;
  }
  std::vector<int> AddedPanes() {
    std::vector<int> panes;
    for (const auto& line : Added()) panes.push_back(line.first);
    return panes;
  }
  // A chat message 124 from a sender on a channel.
  void Receive(BYTE byChannel, const std::u16string& name, const std::u16string& text, BYTE byVIP = 0, DWORD dwSender = 5001) {
    Bytes m(124);
    m.U32(dwSender).U8(byVIP).U8(byChannel);
    std::u16string field = name.substr(0, 9);
    field.resize(10, u'\0');
    m.Text(field, false);
    m.Text(text);
    Offer(m);
  }

  size_t m_Seen[7] = {};
  CVLMClient_NPC m_Npc;
  CVLMClient_Hero m_Hero;
  CVLMClient_GUI_Menu m_Menu;
  CVLMClient_GUI_Menu* m_pOldMenu = nullptr;
  CVLMClient_GUI_Chat m_Chat;
  CVLMClient_GUI_Rolling m_Rolling;
  CVLMClient_GUI_Chat* m_pOldChat = nullptr;
  CVLMClient_GUI_Rolling* m_pOldRolling = nullptr;
  int m_nOldState = 0;
};

TEST_F(Chat, TheBulletinIsStoredAlwaysAndShownEscapedOnlyInTheWorld) {
  // Another game state: stored, not shown.
  g_Global.m_nState = F_WAITMAPLOADING;
  EXPECT_EQ(Offer(Bytes(419).Text(u"今晚<b>双倍</b> & 更多")), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  EXPECT_EQ(g_Global.m_strChatBulletin, L"今晚<b>双倍</b> & 更多");
  ASSERT_NE(m_Chat.Bulletin(), nullptr);
  EXPECT_EQ(m_Chat.m_UIEffect.m_fOffsetY, 0.0f);
  // In the world: the text goes into the markup as text, the control shows it, the effect
  // is placed over it.
  EXPECT_EQ(CVLMClient_PlugChat::BulletinXML(g_Global.m_strChatBulletin),
            L"<Root><div Algin = Center><char>今晚&lt;b&gt;双倍&lt;/b&gt; &amp; 更多</char></div></Root>");
  g_Global.m_nState = F_GAME;
  Offer(Bytes(419).Text(u"公告"));
  EXPECT_EQ(g_Global.m_strChatBulletin, L"公告");
  EXPECT_GT(m_Chat.Bulletin()->m_Lines.Count(), 0u);
  EXPECT_EQ(m_Chat.Bulletin()->m_wID, CVLMClient_GUI_Chat::C_HEADER);
  EXPECT_EQ(m_Chat.m_UIEffect.m_fOffsetX, 0.0f);
  EXPECT_EQ(m_Chat.m_UIEffect.m_fOffsetY, -16.0f);

  // A text without its terminator ends with the message; one longer than its field (101
  // units) is cut there; an empty message stores an empty text.
  Offer(Bytes(419).Text(u"无结尾", false));
  EXPECT_EQ(g_Global.m_strChatBulletin, L"无结尾");
  Offer(Bytes(419).Text(std::u16string(300, u'长')));
  EXPECT_EQ(g_Global.m_strChatBulletin, std::wstring(101, L'长'));
  Offer(Bytes(419));
  EXPECT_EQ(g_Global.m_strChatBulletin, L"");
}

TEST_F(Chat, NpcSpeechShowsABubbleForFiveSecondsOnlyOverAnNpcInView) {
  EXPECT_EQ(Offer(Bytes(424).U32(kChatNpcID).Text(u"欢迎<光临>")), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  EXPECT_EQ(m_Npc.m_Board.m_strBubble, L"欢迎<光临>");
  EXPECT_EQ(m_Npc.m_Board.m_strBubbleColor, L"ffffffff");
  EXPECT_EQ(m_Npc.m_Board.m_dBubbleSeconds, 5.0);
  // Not in view, or no id: taken, nothing shown; a text past its 513 units is cut.
  m_Npc.m_Board.m_strBubble.clear();
  EXPECT_EQ(Offer(Bytes(424).U32(kChatNpcID + 1).Text(u"谁")), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  EXPECT_EQ(Offer(Bytes(424).U8(1)), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  EXPECT_EQ(m_Npc.m_Board.m_strBubble, L"");
  Offer(Bytes(424).U32(kChatNpcID).Text(std::u16string(600, u'话'), false));
  EXPECT_EQ(m_Npc.m_Board.m_strBubble, std::wstring(513, L'话'));
}

TEST_F(Chat, ARefusedChatLineShowsItsRedTextInThePanesOfItsReason) {
  const std::wstring red0 = L"<div Algin = Left Stroke = ff221f0d><char Color = ffff0000 Stroke = ff221f0d>%s</char></div>";
  const std::wstring red = L"<div Algin = Left Stroke = ff221f0d><char Color = ffff0000>%s</char></div>";
  auto fill = [](std::wstring frame, const std::wstring& text) { return frame.replace(frame.find(L"%s"), 2, text); };
  struct Case {
    int reason;  // -1: no reason byte
    std::vector<std::pair<int, std::wstring>> lines;
  };
  const Case cases[] = {
      {0, {{12, fill(red0, L"频道&lt;冷却&gt;")}, {13, fill(red0, L"频道&lt;冷却&gt;")}}},
      {1, {{12, fill(red, L"禁言")}, {14, fill(red, L"禁言")}}},
      {4, {{12, fill(red, L"等级不足")}}},  // the shown pane: 12 while tab 300 is selected
      {5, {{12, CVLMClient_PlugChat::msc_pszNoMoneyXML}, {16, CVLMClient_PlugChat::msc_pszNoMoneyXML}}},
      {2, {}},
      {3, {}},
      {6, {}},
      {255, {}},
      {-1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    Added();
    Bytes m(470);
    if (c.reason >= 0) m.U8(static_cast<BYTE>(c.reason));
    EXPECT_EQ(Offer(m), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
    EXPECT_EQ(Added(), c.lines);
  }
}

TEST_F(Chat, ChannelLinesGoToTheChatWindowAsABoundedCopyAndTheNoticeToTheRollingText) {
  // A whole line, and one cut in its text without a terminator: the window reads a copy
  // that ends within the bytes that came.
  Offer(Bytes(124).U32(5001).U8(0).U8(3).Zeros(20).Text(u"大家好"));
  Offer(Bytes(124).U32(5001).U8(0).U8(4).Zeros(20).Text(u"半句", false));
  Offer(Bytes(124).U32(5001).U8(0).U8(5).Zeros(20).Text(std::u16string(700, u'多'), false));
  const auto lines = Added();
  ASSERT_EQ(lines.size(), 4u);  // world: panes 16 and 12; team: 14 and 12
  EXPECT_EQ(lines[0].first, 12);
  EXPECT_NE(lines[0].second.find(L"<![CDATA[大家好]]>"), std::wstring::npos);
  EXPECT_NE(lines[1].second.find(L"<![CDATA[半句]]>"), std::wstring::npos);
  EXPECT_EQ(lines[2], (std::pair<int, std::wstring>{14, lines[1].second}));
  EXPECT_EQ(lines[3], (std::pair<int, std::wstring>{16, lines[0].second}));
  // Friend chat goes to the hero's private lines of the sender, nothing to the panes.
  ASSERT_EQ(m_Hero.m_Friend.m_mapMessages[5001].size(), 1u);
  EXPECT_NE(m_Hero.m_Friend.m_mapMessages[5001].front().m_strMarkup.find(std::wstring(512, L'多')), std::wstring::npos);
  // 696: text 2401 in its row's colour, copied to chat.
  EXPECT_EQ(Offer(Bytes(696)), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  EXPECT_EQ(m_Rolling.m_strText, L"系统公告");
  ASSERT_EQ(m_Rolling.m_Lines.size(), 1u);
  // Not the plug's messages.
  for (WORD wType : {123, 125, 453, 605}) EXPECT_EQ(Offer(Bytes(wType)), CVLMCommon_Plug::PROCESS_MSG_NOT_MINE) << wType;
}

TEST_F(Chat, SystemLinesRepeatOnlyForTheirKindsAndKindThreeReachesEveryChannelPane) {
  struct Case {
    int kind;
    std::vector<int> panes;  // of the second of two equal lines
  };
  const Case cases[] = {
      {0, {17}}, {1, {17}}, {2, {}}, {4, {17}}, {5, {12, 14}}, {6, {12}}, {3, {12, 13, 14, 15, 16, 18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::wstring text = L"消息" + std::to_wstring(c.kind);
    const size_t history = m_Hero.m_Chat.HistorySize(8);
    m_Chat.AddSystemMessage(text, c.kind);
    const auto first = Added();
    const std::pair<int, std::wstring> system{17, L"<div>S" + std::to_wstring(c.kind) + L" " + text + L"</div>"};
    EXPECT_NE(std::find(first.begin(), first.end(), system), first.end());
    m_Chat.AddSystemMessage(text, c.kind);
    EXPECT_EQ(AddedPanes(), c.panes);
    EXPECT_EQ(m_Hero.m_Chat.HistorySize(8), history + (c.panes.empty() || c.panes.back() != 17 ? 1 : 2));
  }
  // Kinds outside 0-6, and a kind whose client text is missing, add nothing.
  m_Chat.AddSystemMessage(L"x", 7);
  m_Chat.AddSystemMessage(L"x", -1);
  EXPECT_TRUE(Added().empty());
  Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, {{L"1201", L"a", L"1"}});
  g_Global.m_TableShowInfoMgr.Quit();
  ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
  m_Chat.AddSystemMessage(L"y", 2);
  EXPECT_TRUE(Added().empty());
}

TEST_F(Chat, SystemLinesOfLongRunsOfEveryKindKeepTheirTextsWhereverTheyGo) {
  // Lines filled one after the other into the rooms of earlier ones: each pane, history and
  // the last line hold exactly the newest line's text, for short and long texts, repeats and
  // kinds in turn, past the panes' and the histories' limits.
  std::wstring last;
  for (int n = 0; n < 700; ++n) {
    SCOPED_TRACE(n);
    const int kind = n % 7;
    const std::wstring text = n % 5 == 0 ? std::wstring(40 + n % 60, L'长') : L"第" + std::to_wstring(n / 3) + L"行";
    const std::wstring line = L"<div>S" + std::to_wstring(kind) + L" " + text + L"</div>";
    const bool repeat = line == last && kind != 0 && kind != 1 && kind != 4;
    const size_t history = m_Hero.m_Chat.HistorySize(8);
    m_Chat.AddSystemMessage(text, kind);
    if (!repeat) last = line;
    EXPECT_EQ(m_Chat.m_strLastSystem, last);
    EXPECT_EQ(m_Chat.PaneLines(17).back(), last);
    ASSERT_EQ(m_Hero.m_Chat.HistorySize(8), repeat ? history : std::min<size_t>(history + 1, 300));
    EXPECT_EQ(m_Hero.m_Chat.m_mapHistory[8].back(), last);
    if (kind == 3 || kind == 5 || kind == 6) {
      EXPECT_EQ(m_Chat.PaneLines(12).back(), line);
    }
  }
}

TEST_F(Chat, ASmileyAboveTheSendersVipLevelDropsTheWholeLine) {
  Receive(3, u"路人", u"看#7");
  EXPECT_TRUE(Added().empty());
  EXPECT_EQ(m_Hero.m_Chat.HistorySize(11), 0u);
  EXPECT_EQ(m_Hero.m_Chat.m_mapSpeakers.count(L"路人"), 0u);
  Receive(3, u"路人", u"看#7 和 #1", 3);
  const auto lines = Added();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].second.find(L"Type = smiles ID = 7"), std::wstring::npos);
  EXPECT_NE(lines[0].second.find(L"Type = smiles ID = 1"), std::wstring::npos);
  EXPECT_EQ(m_Hero.m_Chat.m_mapSpeakers[L"路人"], 5001u);
  // The static expansion leaves a text without codes alone and refuses level 0 for row 7.
  std::wstring text = L"#1#1";
  EXPECT_TRUE(CVLMClient_GUI_Chat::ExpandSmileys(text, 0));
  EXPECT_EQ(text.find(L"#1"), std::wstring::npos);
  text = L"#7";
  EXPECT_FALSE(CVLMClient_GUI_Chat::ExpandSmileys(text, 2));
}

TEST_F(Chat, ReceivedLinesGoToTheirChannelsPanesAndHistories) {
  struct Case {
    BYTE channel;
    std::vector<int> panes;
    std::vector<BYTE> histories;  // besides 10 and 11
  };
  const Case cases[] = {
      {0, {12, 13, 14, 15, 16, 18}, {0}}, {1, {12, 13, 14, 15, 16, 18}, {0}}, {2, {12}, {1}},
      {3, {12, 16}, {2}},  {4, {12, 14}, {3}}, {8, {12, 15}, {4}}, {9, {12, 15}, {5}}, {11, {12, 18}, {6}},
      {7, {12, 16}, {7}},  {5, {}, {}},        {6, {}, {}},        {10, {}, {}},        {12, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.channel));
    std::map<BYTE, size_t> before;
    for (BYTE h = 0; h < 12; ++h) before[h] = m_Hero.m_Chat.HistorySize(h);
    Receive(c.channel, u"路人", u"你好<b>");
    EXPECT_EQ(AddedPanes(), c.panes);
    for (BYTE h : c.histories) EXPECT_EQ(m_Hero.m_Chat.HistorySize(h), before[h] + 1) << static_cast<int>(h);
  }
  // Markup a sender's line carries beyond chat text does not reach the panes.
  EXPECT_EQ(m_Chat.PaneLines(14).back().find(L"<b>"), std::wstring::npos);
  // A blocked sender is dropped except for the echo of the hero's own private message; a
  // warning level is dropped outside channels 1 and 5.
  m_Hero.m_Chat.m_vecTempBlock.push_back(L"坏人");
  Receive(3, u"坏人", u"广告");
  EXPECT_TRUE(Added().empty());
  Receive(0, u"坏人", u"回声");
  EXPECT_EQ(Added().size(), 6u);
  Receive(3, u"系统", u"x", 255);
  EXPECT_TRUE(Added().empty());
}

// A "]]>" in a sender's name or a horn line goes on in a second element of the same
// attributes, so the whole text shows (an element shows only its first section).
TEST_F(Chat, ANameOrHornLineHoldingTheSectionEndShowsWhole) {
  Receive(1, u"a]]>b", u"hi");
  const std::wstring line = m_Chat.PaneLines(12).back();
  EXPECT_EQ(line.find(L"]]]]><![CDATA["), std::wstring::npos) << tzp::WideToUtf8(line);
  const size_t first = line.find(L"<![CDATA[a]]]]></char><char FoucsColor = ");
  ASSERT_NE(first, std::wstring::npos) << tzp::WideToUtf8(line);
  EXPECT_NE(line.find(L"ClickID = 1 Data = \"xa]]&gt;b\"><![CDATA[>b]]></char>", first), std::wstring::npos)
      << tzp::WideToUtf8(line);
  Receive(7, u"路人", u"x]]>y");
  const std::wstring horn = m_Chat.PaneLines(12).back();
  EXPECT_NE(horn.find(L"<char><![CDATA[说：x]]]]></char><char><![CDATA[>y]]></char>"), std::wstring::npos)
      << tzp::WideToUtf8(horn);
}

TEST_F(Chat, WithTabThreeOThreeSelectedAWorldLineLandsInHiddenPanes) {
  m_Chat.SelectTab(303);
  EXPECT_EQ(m_Chat.m_dwTab, 303u);
  EXPECT_EQ(m_Chat.GetShownPane(), 15);
  Receive(3, u"路人", u"世界好");
  EXPECT_EQ(AddedPanes(), (std::vector<int>{12, 16}));
  EXPECT_EQ(m_Chat.Pane(12)->m_bShow, 0);
  EXPECT_EQ(m_Chat.Pane(16)->m_bShow, 0);
  EXPECT_EQ(m_Chat.Pane(15)->m_bShow, 1);
  // The shown pane takes the lines of refusals; with tab 300 it is pane 12.
  m_Chat.AddLineToShownPane(L"<div/>");
  EXPECT_EQ(AddedPanes(), (std::vector<int>{15}));
  // The command of a tab radio selects it.
  m_Chat.OnCommand(MAKEWPARAM(0, 300), MAKELPARAM(0, 1301));
  EXPECT_EQ(m_Chat.GetShownPane(), 12);
  m_Chat.AddLineToShownPane(L"<div/>");
  EXPECT_EQ(AddedPanes(), (std::vector<int>{12}));
}

TEST_F(Chat, NameLinksOpenTheMenuOnceEachInClickOrderButNotForTheHero) {
  std::list<std::wstring>& clicks = m_Chat.Pane(12)->m_Cooking.m_listClickData;
  clicks.push_back(L"x英雄");
  clicks.push_back(L"x甲");
  clicks.push_back(L"x乙");
  const long link = MAKELPARAM(0, 1501);
  m_Menu.Show(0);
  m_Chat.OnCommand(MAKEWPARAM(0, 12), link);
  EXPECT_EQ(m_Menu.m_bShow, 0);
  EXPECT_TRUE(m_Menu.m_strTargetName.empty());
  m_Chat.OnCommand(MAKEWPARAM(0, 12), link);
  EXPECT_EQ(m_Menu.m_strTargetName, L"甲");
  EXPECT_EQ(m_Menu.m_bShow, 1);
  EXPECT_EQ(m_Menu.m_byKind, 2);
  m_Menu.Show(0);
  m_Chat.OnCommand(MAKEWPARAM(0, 12), link);
  EXPECT_EQ(m_Menu.m_strTargetName, L"乙");
  EXPECT_EQ(m_Menu.m_byKind, 2);
  EXPECT_EQ(m_Menu.m_dwTargetID, 0u);
  // An empty queue does nothing; an item link id asks the server (329).
  m_Menu.Show(0);
  m_Chat.OnCommand(MAKEWPARAM(0, 12), link);
  EXPECT_EQ(m_Menu.m_bShow, 0);
  clicks.push_back(L"4711");
  m_Chat.OnCommand(MAKEWPARAM(0, 12), link);
  ASSERT_EQ(SentOfType(329).size(), 1u);
  DWORD id = 0;
  std::memcpy(&id, SentOfType(329)[0].data() + 4, 4);
  EXPECT_EQ(id, 4711u);
  // A sender's name link carries the name as its data.
  Receive(2, u"甲\"x", u"嗨");
  EXPECT_NE(m_Chat.PaneLines(12).back().find(L"Data = \"x甲&quot;x\""), std::wstring::npos);
}

TEST_F(Chat, FourPressesOfEachSizeButtonComeBackToTheStart) {
  CRXGUI_Merge* background = dynamic_cast<CRXGUI_Merge*>(m_Chat.Query(125));
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->m_nY, -139);
  const DWORD width = m_Chat.Pane(12)->m_Cooking.m_dwWidth;
  std::vector<int> ys;
  for (int i = 0; i < 4; ++i) {
    m_Chat.Resize(63);
    m_Chat.Resize(64);
    ys.push_back(background->m_nY);
  }
  EXPECT_EQ(ys, (std::vector<int>{-179, -219, -259, -139}));
  EXPECT_EQ(m_Chat.m_byWidthStep, 0);
  EXPECT_EQ(m_Chat.Pane(12)->m_Cooking.m_dwWidth, width);
  m_Chat.Resize(63);
  EXPECT_EQ(m_Chat.Pane(12)->m_Cooking.m_dwWidth, width + 40);
  EXPECT_EQ(m_Chat.Pane(15)->m_nY, -139);
}

TEST_F(Chat, APaneKeepsItsNewestLinesAndFollowsItsEnd) {
  for (size_t i = 0; i < CVLMClient_GUI_Chat::msc_nPaneLines + 5; ++i)
    m_Chat.AddLine(17, L"<div><char>行" + std::to_wstring(i) + L"</char></div>");
  const auto& lines = m_Chat.PaneLines(17);
  ASSERT_EQ(lines.size(), CVLMClient_GUI_Chat::msc_nPaneLines);
  EXPECT_EQ(lines.front(), L"<div><char>行5</char></div>");
  EXPECT_EQ(m_Chat.Pane(17)->m_Cooking.m_Lines.Count(), CVLMClient_GUI_Chat::msc_nPaneLines);
  m_Chat.AddLine(99, L"<div/>");
  EXPECT_TRUE(m_Chat.PaneLines(99).empty());
  m_Chat.Process(0.0);
  const CRXGUI_Slider& slider = m_Chat.Pane(17)->m_ScrollBar.m_Slider;
  EXPECT_EQ(slider.Value(), slider.m_nMax);
}

// What a pane's text holds: each laid-out line's height and element count, and the sum.
std::vector<DWORD> PaneLayout(CVLMClient_GUI_Chat& chat, WORD wPane) {
  CRXGUI_Cooking& text = chat.Pane(wPane)->m_Cooking;
  std::vector<DWORD> out;
  for (CRXGUI_Cooking_Line* l = text.m_Lines.Head(); l != nullptr; l = l->m_pNext) {
    out.push_back(l->m_dwHeight);
    out.push_back(l->m_vElement.Size());
  }
  out.push_back(text.m_dwHeight);
  return out;
}

TEST_F(Chat, LinesLaidOutWhenThePaneIsLookedAtMatchLinesLaidOutAsTheyCame) {
  // Markups of three, none (unreadable), one and one laid-out lines, the gaps giving heights.
  auto markup = [](int i) {
    switch (i % 4) {
      case 0: return L"<div><char>行" + std::to_wstring(i) + L"</char><br Gap = 3/><char>x</char></div>";
      case 1: return std::wstring(L"<div");
      case 2: return L"<div><br Gap = " + std::to_wstring(5 + i % 7) + L"/></div>";
      default: return std::wstring(L"<div><char>行</char></div>");
    }
  };
  CVLMClient_GUI_Chat eager;
  BuildChatWindow(eager);
  ASSERT_EQ(eager.Pane(17)->m_Cooking.m_dwWidth, m_Chat.Pane(17)->m_Cooking.m_dwWidth);
  int next = 0;
  // Each phase: lines added to both windows, the eager one looked at after every line.
  auto phase = [&](int n, bool unreadable) {
    for (int k = 0; k < n; ++k, ++next) {
      const std::wstring line = unreadable ? std::wstring(L"<div") : markup(next);
      eager.AddLine(17, line);
      eager.Pane(17);
      m_Chat.AddLine(17, line);
    }
    EXPECT_EQ(PaneLayout(m_Chat, 17), PaneLayout(eager, 17)) << "after line " << next;
    EXPECT_EQ(m_Chat.PaneLines(17), eager.PaneLines(17));
  };
  phase(150, false);  // none dropped
  phase(90, false);   // laid-out lines dropped, and waiting lines before their layout
  phase(3, true);     // laid-out lines dropped, nothing laid out in their place
  phase(450, false);  // more than a pane holds within one look
  // Drawing and input lay the lines out as well.
  for (int k = 0; k < 7; ++k, ++next) {
    eager.AddLine(17, markup(next));
    eager.Pane(17);
    m_Chat.AddLine(17, markup(next));
  }
  m_Chat.OnMouseMove(0, 0);
  CRXGUI_Cooking& text = dynamic_cast<CRXGUI_Rich*>(m_Chat.Query(17))->m_Cooking;
  EXPECT_EQ(text.m_dwHeight, eager.Pane(17)->m_Cooking.m_dwHeight);
  EXPECT_EQ(text.m_Lines.Count(), eager.Pane(17)->m_Cooking.m_Lines.Count());
}

TEST(ChatState, HistoriesKeepTheirNewestLinesAndOneCopyOfARepeatedInput) {
  CVLMClient_Chat chat;
  for (int i = 0; i < 301; ++i) chat.AddHistory(3, L"l" + std::to_wstring(i));
  for (int i = 0; i < 5; ++i) chat.AddHistory(2, L"w" + std::to_wstring(i));
  EXPECT_EQ(chat.HistorySize(3), 300u);
  EXPECT_EQ(chat.GetHistoryLine(3, 0), L"l1");
  EXPECT_EQ(chat.HistorySize(11), 300u);
  EXPECT_EQ(chat.m_mapHistory[11].back(), L"w4");
  EXPECT_EQ(chat.GetHistoryLine(11, 0), L"l6");
  EXPECT_EQ(chat.GetHistoryLine(2, 5), L"");
  EXPECT_EQ(chat.GetHistoryLine(7, 0), L"");
  chat.AddHistory(9, L"同");
  chat.AddHistory(9, L"同");
  chat.AddHistory(10, L"同");
  chat.AddHistory(9, L"异");
  chat.AddHistory(9, L"同");
  EXPECT_EQ(chat.HistorySize(9), 3u);
  EXPECT_EQ(chat.HistorySize(10), 1u);
  EXPECT_EQ(chat.HistorySize(11), 300u);  // 9 and 10 are not of 0-8
  chat.AddHistory(12, L"x");
  EXPECT_EQ(chat.HistorySize(12), 0u);
  EXPECT_EQ(chat.GetHistoryText(9), L"<Root>同异同</Root>");
  EXPECT_EQ(chat.GetHistoryText(5), L"");
}

TEST_F(Chat, SendRefusesByTheFirstFailingTest) {
  CVLMCommon::m_TableConfig.m_dwChatValue[3] = 10;
  m_Hero.SetLevel(5);
  struct Case {
    DWORD channel;
    const wchar_t* target;
    const wchar_t* markup;
    const wchar_t* text;
    DWORD result;
  };
  const Case cases[] = {
      {0, L"英雄", L"", L"", 1},          // the hero's own name comes before the empty line
      {4, L"", L"<![CDATA[a]]>", L"a", 2},
      {8, L"", L"<![CDATA[a]]>", L"a", 3},
      {11, L"", L"<![CDATA[a]]>", L"a", 10},
      {2, L"", L"", L"", 7},
      {3, L"", L"<![CDATA[a]]>", L"a", 5},
      {2, L"", L"<![CDATA[#7]]>", L"#7", 8},
      {2, L"", L"<![CDATA[#1]]>", L"#1", 0},
      {0, L"路人", L"<![CDATA[hi]]>", L"hi", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    Sent().clear();
    EXPECT_EQ(m_Hero.m_Chat.Send(c.channel, c.target, c.markup, c.text), c.result);
    EXPECT_EQ(SentOfType(124).size(), c.result == 0 ? 1u : 0u);
  }
  // A line the message cannot hold is not sent.
  EXPECT_EQ(m_Hero.m_Chat.Send(2, L"", std::wstring(600, L'a'), L"a"), 7u);
}

TEST_F(Chat, TheInputSwitchesChannelsByCommandAndRefusesAPrivateLineToTheHero) {
  CRXGUI_Edit* input = m_Chat.Input();
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(m_Chat.m_dwChannel, 2u);
  std::wstring text = L"/D ";
  EXPECT_TRUE(m_Chat.ParseCommand(text));
  EXPECT_EQ(m_Chat.m_dwChannel, 4u);
  text = L"/t ";
  EXPECT_TRUE(m_Chat.ParseCommand(text));
  EXPECT_EQ(m_Chat.m_dwChannel, 0u);
  EXPECT_EQ(m_Chat.m_strTarget, L"t");
  EXPECT_TRUE(text.empty());
  text = L"/";
  EXPECT_FALSE(m_Chat.ParseCommand(text));
  text = L"你好";
  EXPECT_FALSE(m_Chat.ParseCommand(text));
  // A private line to the hero's own name: red in panes 12 and 13, the input holds the
  // target again.
  m_Chat.SetChannel(0, L"英雄");
  Added();
  m_Chat.SendInput(L"/英雄 <![CDATA[hi]]>", L"hi");
  const auto lines = Added();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].first, 12);
  EXPECT_EQ(lines[1].first, 13);
  EXPECT_NE(lines[0].second.find(L"私聊对象不能是自己"), std::wstring::npos);
  EXPECT_EQ(input->GetString(), L"/英雄 ");
  // A fifth partner pushes out the oldest.
  for (const wchar_t* name : {L"甲", L"乙", L"丙", L"丁", L"戊"}) {
    m_Chat.SetChannel(0, name);
    m_Chat.SendInput(std::wstring(L"/") + name + L" <![CDATA[hi]]>", L"hi");
  }
  EXPECT_EQ(m_Chat.m_Partners, (std::deque<std::wstring>{L"乙", L"丙", L"丁", L"戊"}));
}

TEST_F(Chat, TheHistoryWindowReadsEachTabOncePerOpening) {
  CVLMClient_GUI_ChatHistroy history;
  for (WORD tab = 10; tab <= 80; tab += 10) {
    CRXGUI_RadioButton* radio = CRXGUI_RadioButton::NewRadioButton();
    radio->Create(nullptr, tab, 0);
    history.Push(tab, radio);
    CRXGUI_Rich* pane = CRXGUI_Rich::NewRich();
    pane->SetShowType(CRXGUI_Rich::SHOW_HIDE);
    pane->m_Cooking.Create(tab * 10, 0);
    pane->SetID(tab * 10);
    pane->SetSize(360, 200);
    history.Push(tab * 10, pane);
  }
  history.Init();
  history.Show(0);
  CVLMClient_GUI_ChatHistroy* old = g_Global.m_GUI_Mgr.m_Chain.m_pChatHistroy;
  g_Global.m_GUI_Mgr.m_Chain.m_pChatHistroy = &history;
  auto lines = [&history](WORD pane) {
    return dynamic_cast<CRXGUI_Rich*>(history.Query(pane))->m_Cooking.m_Lines.Count();
  };
  // Button 65 of the chat window opens it on tab 10; an empty history gives an empty pane.
  m_Chat.OnCommand(MAKEWPARAM(0, 65), MAKELPARAM(0, 1101));
  EXPECT_EQ(history.IsShow(), 1);
  EXPECT_EQ(history.m_dwTab, 10u);
  EXPECT_EQ(history.GetShownPane(), history.Query(100));
  EXPECT_EQ(lines(100), 0u);
  m_Chat.OnCommand(MAKEWPARAM(0, 65), MAKELPARAM(0, 1101));
  EXPECT_EQ(history.IsShow(), 0);
  Receive(3, u"路人", u"世界");
  m_Chat.OnCommand(MAKEWPARAM(0, 65), MAKELPARAM(0, 1101));
  history.m_dwTab = 20;
  history.OnCommand(MAKEWPARAM(0, 20), MAKELPARAM(0, 1301));
  EXPECT_GT(lines(200), 0u);
  EXPECT_EQ(history.Query(100)->m_bShow, 0);
  // While open a tab is not read again; Esc closes, and the next opening reads afresh.
  Receive(3, u"路人", u"再说");
  const DWORD before = lines(200);
  history.OnCommand(MAKEWPARAM(0, 20), MAKELPARAM(0, 1301));
  EXPECT_EQ(lines(200), before);
  EXPECT_EQ(history.OnKeyDown(VK_ESCAPE, 0), 1);
  EXPECT_EQ(history.IsShow(), 0);
  EXPECT_EQ(history.m_bLoaded[1], 0u);
  EXPECT_EQ(CVLMClient_GUI_ChatHistroy::HistoryOfTab(80), 7);
  EXPECT_EQ(CVLMClient_GUI_ChatHistroy::HistoryOfTab(15), 255);
  g_Global.m_GUI_Mgr.m_Chain.m_pChatHistroy = old;
}

}  // namespace

// A sender's name with "]]>" keeps every character: the section ends before the ">", which
// goes on in a second "char" element of the same link (one element shows only its first
// text, so a split inside one element lost the ">").
TEST_F(Chat, ANameWithTheSectionEndKeepsItsLastCharacterInASecondLinkElement) {
  Added();
  Receive(2, u"a]]>b", u"hi");
  const auto lines = Added();
  ASSERT_EQ(lines.size(), 1u);
  const std::wstring& line = lines[0].second;
  EXPECT_EQ(line.find(L"]]]]><![CDATA[>"), std::wstring::npos);
  const size_t end = line.find(L"<![CDATA[a]]]]></char>");
  ASSERT_NE(end, std::wstring::npos);
  const size_t second = line.find(L"ClickID = 1 Data = \"xa]]&gt;b\"><![CDATA[>b]]></char>", end);
  EXPECT_NE(second, std::wstring::npos);
  // The horn line's text is split the same way.
  Receive(7, u"喇叭", u"x]]>y");
  const auto horn = Added();
  ASSERT_FALSE(horn.empty());
  EXPECT_NE(horn[0].second.find(L"]]></char><char><![CDATA[>y"), std::wstring::npos);
}

// The channel button's name sits one pixel below where the caption would lay it.
TEST_F(Chat, TheChannelNameSitsOnePixelDown) {
  auto* button = dynamic_cast<CRXGUI_Button*>(m_Chat.Query(CVLMClient_GUI_Chat::C_CHANNEL));
  ASSERT_NE(button, nullptr);
  m_Chat.SetChannel(3, L"");
  CRXGUI_Button plain;
  plain.Create(nullptr, 99, 0);
  plain.SetPos(button->m_nX, button->m_nY);
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  plain.SetText(L"世界", 0, 0xffffffff, gui.m_strFont, gui.GetClientFontSize(1), button->Width());
  EXPECT_EQ(button->m_Text.m_nX, plain.m_Text.m_nX);
  EXPECT_EQ(button->m_Text.m_nY, plain.m_Text.m_nY + 1);
}
