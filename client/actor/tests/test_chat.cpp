// The chat plug's message table from byte fixtures: what each message stores and shows, with
// texts cut at the message's end or at their field, and texts that would break the markup.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Cooking.h"
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_PlugChat.h"
#include "VLMClient_Table_ShowInfo.h"

using namespace actor_player_test;

namespace {

constexpr DWORD kNpcID = 601;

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

class Chat : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    m_Npc.Create(202001, kNpcID);
    g_Global.m_NPCs[kNpcID] = &m_Npc;
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns,
          {{L"1201", L"频道<冷却>", L"1"}, {L"1202", L"禁言", L"1"}, {L"1203", L"等级不足", L"1"}, {L"2401", L"系统公告", L"2"}});
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
    CRXGUI_Cooking* bulletin = CRXGUI_Cooking::NewCooking();
    bulletin->Create(CVLMClient_GUI_Chat::C_BULLETIN, 0);
    m_Chat.Push(CVLMClient_GUI_Chat::C_BULLETIN, bulletin);
    CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
    m_pOldChat = gui.m_Chain.m_pChat;
    m_pOldRolling = gui.m_ModalChain.m_pRolling;
    gui.m_Chain.m_pChat = &m_Chat;
    gui.m_ModalChain.m_pRolling = &m_Rolling;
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
    m_Npc.ReleaseModels();  // while the fixture's model factory is still in place
    PlayerTest::TearDown();
  }
  CVLMCommon_Plug::PROCESS_MSG_RESULT Offer(Bytes m) { return g_Global.m_PlugChat.ProcessMsg(m.Get()); }

  CVLMClient_NPC m_Npc;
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
  EXPECT_EQ(m_Chat.Bulletin()->m_Lines.Count(), 0u);
  EXPECT_EQ(m_Chat.m_UIEffect.m_fOffsetY, 0.0f);
  // In the world: the text goes into the markup as text, the control shows it, the effect
  // is placed over it.
  EXPECT_EQ(CVLMClient_PlugChat::BulletinXML(g_Global.m_strChatBulletin),
            L"<Root><div Algin = Center><char>今晚&lt;b&gt;双倍&lt;/b&gt; &amp; 更多</char></div></Root>");
  g_Global.m_nState = F_GAME;
  Offer(Bytes(419).Text(u"公告"));
  EXPECT_EQ(g_Global.m_strChatBulletin, L"公告");
  EXPECT_GT(m_Chat.Bulletin()->m_Lines.Count(), 0u);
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
  EXPECT_EQ(Offer(Bytes(424).U32(kNpcID).Text(u"欢迎<光临>")), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  EXPECT_EQ(m_Npc.m_Board.m_strBubble, L"欢迎<光临>");
  EXPECT_EQ(m_Npc.m_Board.m_strBubbleColor, L"ffffffff");
  EXPECT_EQ(m_Npc.m_Board.m_dBubbleSeconds, 5.0);
  // Not in view, or no id: taken, nothing shown; a text past its 513 units is cut.
  m_Npc.m_Board.m_strBubble.clear();
  EXPECT_EQ(Offer(Bytes(424).U32(kNpcID + 1).Text(u"谁")), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  EXPECT_EQ(Offer(Bytes(424).U8(1)), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  EXPECT_EQ(m_Npc.m_Board.m_strBubble, L"");
  Offer(Bytes(424).U32(kNpcID).Text(std::u16string(600, u'话'), false));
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
      {4, {{-1, fill(red, L"等级不足")}}},
      {5, {{12, CVLMClient_PlugChat::msc_pszNoMoneyXML}, {16, CVLMClient_PlugChat::msc_pszNoMoneyXML}}},
      {2, {}},
      {3, {}},
      {6, {}},
      {255, {}},
      {-1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    m_Chat.m_Lines.clear();
    Bytes m(470);
    if (c.reason >= 0) m.U8(static_cast<BYTE>(c.reason));
    EXPECT_EQ(Offer(m), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
    EXPECT_EQ(m_Chat.m_Lines, c.lines);
  }
}

TEST_F(Chat, ChannelLinesGoToTheChatWindowAsABoundedCopyAndTheNoticeToTheRollingText) {
  // A whole line, and one cut in its text without a terminator: the window reads a copy
  // that ends within the bytes that came.
  Offer(Bytes(124).U32(5001).U8(0).U8(3).Zeros(20).Text(u"大家好"));
  Offer(Bytes(124).U32(5001).U8(0).U8(4).Zeros(20).Text(u"半句", false));
  Offer(Bytes(124).U32(5001).U8(0).U8(5).Zeros(20).Text(std::u16string(700, u'多'), false));
  ASSERT_EQ(m_Chat.m_ChatLines.size(), 3u);
  EXPECT_EQ(m_Chat.m_ChatLines[0], (std::pair<BYTE, std::wstring>{3, L"大家好"}));
  EXPECT_EQ(m_Chat.m_ChatLines[1], (std::pair<BYTE, std::wstring>{4, L"半句"}));
  EXPECT_EQ(m_Chat.m_ChatLines[2].second, std::wstring(512, L'多'));
  // 696: text 2401 in its row's colour, copied to chat.
  EXPECT_EQ(Offer(Bytes(696)), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  EXPECT_EQ(m_Rolling.m_strText, L"系统公告");
  ASSERT_EQ(m_Rolling.m_Lines.size(), 1u);
  // Not the plug's messages.
  for (WORD wType : {123, 125, 453, 605}) EXPECT_EQ(Offer(Bytes(wType)), CVLMCommon_Plug::PROCESS_MSG_NOT_MINE) << wType;
}

}  // namespace
