// The boxes of the modal chain in this process: every confirm-box type with its opener,
// buttons and answers (bytes sent through a recording host, or the feature call made), the
// text and money inputs at their limits, the rolling notice's lines, fade and countdown,
// and hostile names shown as text.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <set>

#include "VLClient_ChatLines.h"
#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "RXGraphics_FontMgr.h"
#include "VLClient_Engine.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_LingJian.h"
#include "tzp_browser.h"
#include "tzp_msgbox.h"
#include "VLMClient_GUI_Dialogs.h"

namespace {

using Bytes = std::vector<BYTE>;

// A message image: the header (type, length) and the body.
Bytes Msg(WORD type, Bytes body = {}) {
  Bytes m(4);
  const WORD length = static_cast<WORD>(4 + body.size());
  std::memcpy(&m[0], &type, 2);
  std::memcpy(&m[2], &length, 2);
  m.insert(m.end(), body.begin(), body.end());
  return m;
}
Bytes U32(DWORD v) { return {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)}; }
Bytes U16(WORD v) { return {BYTE(v), BYTE(v >> 8)}; }
// A wide text with its terminator.
Bytes Wide(const std::wstring& s) {
  Bytes b;
  for (wchar_t c : s) {
    b.push_back(BYTE(c));
    b.push_back(BYTE(c >> 8));
  }
  b.push_back(0);
  b.push_back(0);
  return b;
}
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class RecordingHost : public CVLMClient_GUI_BoxHost {
public:
  void Send(CRXNetwork_Parser_Msg* pMsg) override {
    const BYTE* b = reinterpret_cast<const BYTE*>(pMsg);
    sent.emplace_back(b, b + pMsg->m_wLength);
  }
  int GetState() override { return state; }
  uint32_t GetMoney(int kind) override { return kind == 1 ? money1 : money0; }
  int IsGM() override { return 0; }
  int ActivityCountdown() override { return m_nActivityCountdown; }
  void PostQuit() override { ++quits; }
  bool OpenUrl(const std::wstring& url) override {
    urls.push_back(url);
    return CVLMClient_GUI_BoxHost::OpenUrl(url);
  }
  long long StallGoodsCount(int) override { return stallCount; }
  long long CashBalance() override { return cash; }
  long long BagRoomFor(int) override { return room; }
  DWORD ChallengePlayerID(int index) override { return 0x1000u + static_cast<DWORD>(index); }
  int HeroFaction() override { return 3; }
  bool ItemLockAllows() override { return true; }
  std::wstring WeiboBindUrl() override { return url; }
  void Clear() {
    sent.clear();
    m_Calls.clear();
    quits = 0;
    urls.clear();
  }
  std::vector<Bytes> sent;
  int state = 6;
  uint32_t money0 = 0, money1 = 0;
  int quits = 0;
  std::vector<std::wstring> urls;
  long long stallCount = -1, cash = 0, room = 0;
  std::wstring url = L"http://127.0.0.1/index.php/txweibo/bind";
};

class Boxes : public ::testing::Test {
protected:
  void SetUp() override {
    // Each test in a working folder of its own: ctest runs them side by side.
    m_pEngine = std::make_unique<vlt::Engine>(std::string("boxes_") +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                                              false, tzp::D3D9Backend::GL);
    ASSERT_TRUE(m_pEngine->Start());
    SetBoxHost(&host);
    host.m_nActivityCountdown = 5;
    host.m_nGuildCountdown = 10;
    s_Opened.clear();
    m_OldHook = tzp::SetUrlOpenHook([](const std::string& url) {
      s_Opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    tzp::SetUrlOpenHook(m_OldHook);
    SetBoxHost(nullptr);
    m_pEngine.reset();
  }
  static std::vector<std::string> s_Opened;
  tzp::UrlOpenHook m_OldHook = nullptr;
  CRXGUI_TextureCache::MAP m_Cache;

  CVLMClient_GUI_ModalChain& Modal() { return g_Global.m_GUI_Mgr.m_ModalChain; }
  CVLMClient_GUI_MsgBoxInfo& Info() { return *Modal().m_pMsgBoxInfo2; }
  CVLMClient_GUI_Rolling& Rolling() { return *Modal().m_pRolling; }
  static std::set<WORD> Shown(CRXGUI_Dialog& box) {
    std::set<WORD> ids;
    for (WORD id : {0, 1, 2, 5, 6, 9, 10, 13, 14})
      if (CRXGUI_Control* c = box.Query(id); c != nullptr && c->m_bShow != 0) ids.insert(id);
    return ids;
  }
  // The code points the text control shows, read back through the glyph records.
  static std::wstring ShownText(CRXGUI_Cooking& c, const std::wstring& expected) {
    CRXGraphics_FontMgr& fonts = CRXGraphics_FontMgr::getSingleton();
    CRXGraphics_Font_Face* face = fonts.QueryFace(c.m_strFont.c_str(), static_cast<unsigned long>(c.m_nSize));
    std::map<CRXGraphics_Font_Char*, wchar_t> codes;
    for (wchar_t code : expected)
      if (face != nullptr) codes[fonts.QueryCache(face)->Query(static_cast<unsigned long>(code), face)] = code;
    std::wstring out;
    for (CRXGUI_Cooking_Line* l = c.m_Lines.Head(); l; l = l->m_pNext)
      for (DWORD i = 0; i < l->m_vElement.Size(); ++i) {
        CRXGUI_Cooking_Element* e = l->m_vElement.Data()[i];
        if (e->m_dwType == CRXGUI_Cooking_Element::TYPE_CONTROL) out += L"<CONTROL>";
        if (e->m_dwType != CRXGUI_Cooking_Element::TYPE_CHAR) continue;
        CRXGUI_Cooking_Char* ch = static_cast<CRXGUI_Cooking_Char*>(e);
        out += codes.count(ch->m_pChar) != 0 ? codes[ch->m_pChar] : L'?';
        if (ch->m_dwClickID != 0) out += L"<LINK>";
      }
    return out;
  }

  std::unique_ptr<vlt::Engine> m_pEngine;
  RecordingHost host;
};
std::vector<std::string> Boxes::s_Opened;

enum Opener { SHOW_CONFIRM, SHOW_CONFIRM_EX, ASK_PLAYER, ASK_PLAYERS, TEXT_BY_ID, CONFIRM_ACTION, SHOW_MSG };

Opener OpenerOf(int type) {
  static const std::set<int> confirm = {4, 20, 22, 23, 24, 28, 32, 33, 34, 39, 40, 44, 46, 47, 48, 51,
                                        61, 64, 67, 73, 74, 75, 76, 80, 91};
  static const std::set<int> confirmEx = {6, 11, 18, 19, 26, 43, 55, 59, 63, 65, 78, 79};
  static const std::set<int> action = {10, 29, 52, 77, 81, 83, 84, 87, 89, 92};
  if (confirm.count(type)) return SHOW_CONFIRM;
  if (confirmEx.count(type)) return SHOW_CONFIRM_EX;
  if (type == 8 || type == 12 || type == 36) return ASK_PLAYER;
  if (type == 1 || type == 7) return ASK_PLAYERS;
  if (type == 17 || type == 95) return TEXT_BY_ID;
  if (action.count(type)) return CONFIRM_ACTION;
  return SHOW_MSG;
}

}  // namespace

// Every box type: its opener, the buttons shown, and what OK and Cancel send or call.
TEST_F(Boxes, EveryTypeShowsItsButtonsAndAnswersWithItsBytesOrCall) {
  struct Case {
    int type;
    int p1, p2;
    std::vector<Bytes> ok;
    std::vector<std::string> okCalls;
    std::vector<Bytes> cancel = {};
    std::vector<std::string> cancelCalls = {};
  };
  const std::wstring bob = L"Bob";
  const Case cases[] = {
      {1, 0, 0, {Msg(8, Bytes{1} + Wide(bob))}, {}, {Msg(8, Bytes{0} + Wide(bob))}},
      {2, 0, 0, {}, {}},
      {3, 0, 0, {}, {}},
      {4, 7, 0, {Msg(95, {7})}, {}, {}, {"CVLMClient_GUI_Bag::RestoreSlot 7"}},
      {6, 5, -1, {Msg(72, {2, 5})}, {}, {}, {"CVLMClient_GUI_Bag::RestoreSlot 5"}},
      {6, 5, 3, {Msg(106, {2, 5, 1, 3})}, {}, {}, {"CVLMClient_GUI_Bag::RestoreSlot 5", "CVLMClient_GUI_EquipBag::RestoreSlot 3"}},
      {7, 0, 0, {}, {"CVLMClient_Trade::ReplyRequest 1"}, {}, {"CVLMClient_Trade::ReplyRequest 0"}},
      {8, 42, 0, {}, {"CVLMClient_Team::ReplyInvite 1 42 Ann"}, {}, {"CVLMClient_Team::ReplyInvite 0 42 Ann"}},
      {9, 0, 0, {Msg(302)}, {"CVLMClient_Global::SetLeaveOnPurpose 1", "CVLMClient_AutoFight::Stop"}},
      {11, 1, 9, {Msg(389, {1, 9})}, {"CRXSound_Mgr::CreateWave Music/ui/修理.wav 0 1"}},
      {12, 0, 0, {Msg(7, Wide(L"Ann"))}, {}},
      {14, 0, 0, {}, {}},
      {16, 0, 0, {Msg(302)}, {"CVLMClient_Global::SetLeaveOnPurpose 1"}},
      {17, 0, 0, {}, {}},
      {18, 4, 1, {}, {"CVLMClient_GUI_BaoShiHeCheng::DoSynthesis 4 1"}},
      {19, 1, 0, {Msg(289, {1})}, {}},
      {20, 1, 0, {}, {"CVLMClient_4In1::SendCombine 1"}},
      {21, 0, 0, {}, {"CVLMClient_8In1::SendCombine"}},
      {22, 0, 0, {Msg(374)}, {}},
      {23, 0, 0, {Msg(373)}, {}},
      {24, 0, 0, {Msg(280)}, {}},
      {26, 8, 2, {Msg(74, {8, 2})}, {}},
      {28, 77, 0, {Msg(326, U32(77))}, {}},
      {29, 12, 0, {Msg(72, {2, 12})}, {}},
      {30, 0, 0, {Msg(38)}, {"CVLMClient_AutoFight::Stop"}},
      {31, 0, 0, {}, {"CVLMClient_Global::StartReconnect"}, {}, {"CVLMClient_Global::SetLeaveOnPurpose 0", "CVLMClient_Global::OnDisconnect"}},
      {32, 0, 0, {Msg(330)}, {}},
      {33, 0, 0, {Msg(409, {2})}, {}},
      {34, 0x01020304, 0, {Msg(40, U32(0x01020304))}, {}},
      {36, 2, 0, {Msg(361, U32(0x1002))}, {}},
      {39, 9, 0, {Msg(13, U32(9))}, {}},
      {40, 35, 0, {Msg(295)}, {"CVLMClient_GUI_Tip::RemoveTip 35"}, {}, {"CVLMClient_GUI_Tip::AddTip 35"}},
      {40, 41, 0, {Msg(334)}, {"CVLMClient_GUI_Tip::RemoveTip 41"}, {}, {"CVLMClient_GUI_Tip::AddTip 41"}},
      {40, 43, 0, {Msg(309)}, {"CVLMClient_GUI_Tip::RemoveTip 43"}, {}, {"CVLMClient_GUI_Tip::AddTip 43"}},
      {40, 46, 0, {Msg(41, {46})}, {"CVLMClient_GUI_Tip::RemoveTip 47", "CVLMClient_GUI_Tip::RemoveTip 46"}, {}, {"CVLMClient_GUI_Tip::AddTip 47"}},
      {40, 58, 0, {Msg(41, {58})}, {"CVLMClient_GUI_Tip::RemoveTip 58", "CVLMClient_GUI_Tip::RemoveTip 58"}, {}, {"CVLMClient_GUI_Tip::AddTip 61"}},
      {43, 5, 1001, {Msg(298, U32(5))}, {"CVLMClient_GUI_TeamMate::DisableControl 1001"}},
      {44, 31, 0, {Msg(79, {1})}, {"CVLMClient_GUI_ShopShenmi::DisableControl 31"}},
      {46, 0, 0, {Msg(115)}, {"CVLMClient_GUI_21Award::DisableButton 5000"}},
      {47, 0, 0, {Msg(315)}, {"CVLMClient_GUI_GuildChallenge::DisableButton 100"}},
      {48, 6, 0, {}, {"CVLMClient_Hero::UseBagItemConfirmed 6"}},
      {49, 0, 0, {Msg(335)}, {}, {}, {"CVLMClient_GUI_Tip::ShowGuildTip"}},
      {51, 4, 0, {Msg(343, {4})}, {}},
      {52, 96, 0, {Msg(352, Bytes{9} + U32(96))}, {}},
      {54, 0, 0, {Msg(308, {1})}, {"CVLMClient_Guild::ClearInvitation"}, {Msg(308, {0})}, {"CVLMClient_Guild::ClearInvitation"}},
      {55, 2, 7, {Msg(303, {2, 7})}, {}},
      {56, 0, 0, {Msg(314)}, {"CVLMClient_GUI_ZuoQiQiangHua::DisableButton 1"}},
      {59, 1, 2, {}, {"CVLMClient_GUI_MingGeBag::MoveStar 1 2"}},
      {60, 0, 0, {}, {"CVLMClient_GUI_MingGeBag::StartMergeAll"}},
      {61, 0, 0, {}, {}},
      {63, 4, 100, {}, {"CVLMClient_GUI_Bag::HideSlotBackgrounds"}, {}, {"CVLMClient_GUI_Bag::HideSlotBackgrounds"}},
      {64, 3, 0, {}, {"CVLMClient_Hero::UseBagItemConfirmed 3"}},
      {65, 3, 1, {}, {"CVLMClient_8In1::PutItem 3 1"}},
      {66, 0, 0, {}, {"CVLMClient_8In1::RequestCombine 1"}},
      {67, 2, 0, {}, {"CVLMClient_EquipQiangHuaMove::SendRequest"}},
      {69, 0, 0, {}, {"CVLMClient_EquipTL3TOTL4::SendRequest"}},
      {70, 0, 0, {}, {}},
      {71, 0, 0, {}, {"CVLMClient_Global::ConfirmWeiboBind"}},
      {72, 0, 0, {}, {"CVLMClient_MingGe::RequestBuyHunter"}},
      {73, 11, 0, {Msg(391, U32(11) + Bytes{1})}, {}, {Msg(391, U32(11) + Bytes{0})}},
      {74, 0, 0, {Msg(301)}, {}},
      {75, 0, 0, {}, {"CVLMClient_Master::ConfirmRequest"}},
      {76, 8, 0, {}, {"CVLMClient_Master::ConfirmAbout 8"}},
      {77, 0, 0, {Msg(297, {1})}, {}, {Msg(297, {0})}},
      {78, 5, 0, {}, {"CVLMClient_YuanShen::RequestActivateSoul 5"}},
      {79, 5, 1, {}, {"CVLMClient_YuanShen::RequestChangeSoul 1 5"}},
      {80, 2, 0, {}, {"CVLMClient_JingMai::RefineEdge 2"}},
      {81, 9, 0, {Msg(270, {9})}, {}},
      {82, 0, 0, {Msg(338, {0})}, {}},
      {83, 0, 0, {Msg(254, Bytes(12, 0))}, {}},
      {85, 0, 0, {Msg(234, {0, 0})}, {}},
      {86, 0, 0, {Msg(235, U32(0))}, {}},
      {88, 0, 0, {}, {"CVLMClient_GUI_ChangeFengLing::ConfirmReroll"}},
      {89, 0x0102, 0, {Msg(233, U16(0x0102))}, {"CVLMClient_GUI_BuyFengLing::Hide"}},
      {90, 0, 0, {}, {"CVLMClient_FengLing::NotifyConsumables"}},
      {91, 7, 0, {Msg(227, {7})}, {}},
      {92, 12, 0, {Msg(226, {3, 12})}, {}},
      {93, 0, 0, {}, {"CVLMClient_Global::SwitchServer"}},
      {94, 0, 0, {Msg(216)}, {}},
      {95, 0, 0, {}, {"CVLMClient_Global::OnDisconnect"}},
  };
  host.cash = 10;  // below the price of type 63: nothing is sent, the backgrounds still go
  CVLMClient_GUI_MsgBoxInfo& box = Info();
  for (const Case& c : cases) {
    for (int answer = 0; answer < 2; ++answer) {
      SCOPED_TRACE(std::to_string(c.type) + (answer == 0 ? " OK" : " Cancel") + " p1 " + std::to_string(c.p1));
      const Opener opener = OpenerOf(c.type);
      switch (opener) {
        case SHOW_CONFIRM: box.ShowConfirm(L"question", c.type, c.p1); break;
        case SHOW_CONFIRM_EX: box.ShowConfirmEx(L"question", c.type, c.p1, c.p2); break;
        case ASK_PLAYER: box.AskAboutPlayer(L"Ann", c.p1, c.type); break;
        case ASK_PLAYERS: box.AskAboutPlayers(L"Ann", bob, c.type); break;
        case TEXT_BY_ID: box.ShowTextByID(c.type == 17 ? 2117 : 2130); break;
        case CONFIRM_ACTION: box.ConfirmAction(c.type, c.p1); break;
        case SHOW_MSG: box.ShowMsg(L"question", c.type); break;
      }
      // The computed questions without their feature's tables stay hidden; the answer is
      // checked on the type alone.
      if (box.m_bShow == 0) {
        ASSERT_TRUE(c.type == 77 || c.type == 81 || c.type == 89 || c.type == 92) << "hidden";
        box.Show(1);
        box.m_nType = c.type;
        box.m_nParam1 = c.p1;
      } else {
        const std::set<WORD> buttons = c.type == 2 || c.type == 17 || c.type == 95 ? std::set<WORD>{2}
                                       : c.type == 3                                ? std::set<WORD>{}
                                       : c.type == 14                               ? std::set<WORD>{9, 10}
                                       : c.type == 61                               ? std::set<WORD>{13, 14}
                                                                                    : std::set<WORD>{0, 1};
        EXPECT_EQ(Shown(box), buttons);
        EXPECT_EQ(box.m_nType, c.type);
      }
      host.Clear();
      if (answer == 0) box.OnCommand(MAKELONG(box.m_wID, c.type == 2 || c.type == 17 || c.type == 95 ? 2 : 0), MAKELONG(0, 1101));
      else if (c.type == 3) box.OnCommand(MAKELONG(box.m_wID, 1), MAKELONG(0, 1101));
      else box.OnKeyDown(VK_ESCAPE, 0);
      EXPECT_EQ(host.sent, answer == 0 ? c.ok : c.cancel);
      EXPECT_EQ(host.m_Calls, answer == 0 ? c.okCalls : c.cancelCalls);
      EXPECT_EQ(host.quits, answer == 0 && (c.type == 16 || c.type == 17) ? 1 : 0);
      EXPECT_EQ(box.m_bShow, 0);
      EXPECT_TRUE(box.m_strName1.empty());
    }
  }
  // The log-out question sends its request, then the main box waits with text 2129.
  box.ShowMsg(L"你确定下线吗？", 9);
  box.OnKeyDown(VK_RETURN, 0);
  CVLMClient_GUI_MsgBoxInfo& main = g_Global.m_GUI_Mgr.MsgBoxInfo();
  EXPECT_EQ(main.m_nType, 3);
  EXPECT_EQ(main.m_bShow, 1);
  EXPECT_EQ(main.m_strText, ClientText(2129));
  EXPECT_EQ(Shown(main), std::set<WORD>{});
  // Type 3 takes no key: Esc does not close it.
  main.OnKeyDown(VK_ESCAPE, 0);
  EXPECT_EQ(main.m_bShow, 1);
  main.Show(0);
  // Type 16 outside the world only quits.
  host.state = 2;
  host.Clear();
  box.ShowMsg(L"你确定退出客户端吗？", 16);
  box.OnKeyDown(VK_RETURN, 0);
  EXPECT_TRUE(host.sent.empty());
  EXPECT_EQ(host.quits, 1);
  // The bag-slot purchase with the balance: send 413 and wait.
  host.cash = 100;
  host.Clear();
  box.ShowConfirmEx(L"q", 63, 4, 100);
  box.OnKeyDown(VK_RETURN, 0);
  EXPECT_EQ(host.sent, std::vector<Bytes>{Msg(413, {1, 5})});
  // A pay button of the skill upgrade sends 113 with the money kind; type 10 stays open
  // on OK.
  host.Clear();
  box.ShowMsg(L"q", 2);
  box.m_nType = 10;
  box.m_nParam1 = 0x00112233;
  box.Confirm();
  EXPECT_EQ(box.m_bShow, 1);
  box.OnCommand(MAKELONG(box.m_wID, 6), MAKELONG(0, 1101));
  EXPECT_EQ(host.sent, std::vector<Bytes>{Msg(113, U32(0x00112233) + Bytes{1})});
  EXPECT_EQ(box.m_bShow, 0);
  // The arena box's button 10 leaves the queue; 13 and 14 hand the server id over.
  host.Clear();
  box.ShowMsg(L"q", 14);
  box.OnCommand(MAKELONG(box.m_wID, 10), MAKELONG(0, 1101));
  EXPECT_EQ(host.sent, std::vector<Bytes>{Msg(19)});
  box.ShowConfirm(L"q", 61, 17);
  box.OnCommand(MAKELONG(box.m_wID, 14), MAKELONG(0, 1101));
  EXPECT_EQ(host.m_Calls.back(), "CVLMClient_GUI_ServerList::Connect 17 2");
  // Only click events act.
  host.Clear();
  box.ShowConfirm(L"q", 39, 1);
  EXPECT_EQ(box.OnCommand(MAKELONG(box.m_wID, 0), MAKELONG(0, 1102)), 1);
  EXPECT_TRUE(host.sent.empty());
  EXPECT_EQ(box.m_bShow, 1);
  // A newer question replaces the open one, which gets no answer.
  box.ShowConfirm(L"q", 4, 3);
  box.OnKeyDown(VK_RETURN, 0);
  EXPECT_EQ(host.sent, std::vector<Bytes>{Msg(95, {3})});
}

// The microblog page opens only as an http(s) address through the platform's opener.
// The question types the windows ask carry OK and Cancel whichever opener shows them, and
// Cancel (Esc) sends nothing: destroying an item (4) is always cancellable.
TEST_F(Boxes, EveryQuestionIsCancellableWhicheverOpenerShowsIt) {
  CVLMClient_GUI_MsgBoxInfo& box = Info();
  for (int type : {4, 22, 23, 24, 44, 56, 60, 67, 69, 72, 80, 88, 90}) {
    for (int opener = 0; opener < 3; ++opener) {
      SCOPED_TRACE(std::to_string(type) + " opener " + std::to_string(opener));
      if (opener == 0) box.ShowConfirm(L"question", type, 7);
      else if (opener == 1) box.ShowConfirmEx(L"question", type, 7, 0);
      else box.ShowMsg(L"question", type);
      EXPECT_EQ(Shown(box), (std::set<WORD>{0, 1}));
      host.Clear();
      box.OnKeyDown(VK_ESCAPE, 0);
      EXPECT_TRUE(host.sent.empty());
      EXPECT_EQ(box.m_bShow, 0);
    }
  }
}

// A box reaches a feature through its typed seam: the call is logged whether or not the
// feature filled the seam, and a filled seam runs the feature with the box's values. An
// answer seam gives its default until filled; the host's hooks answer through it.
TEST_F(Boxes, SeamsRunTheFeatureThatFilledThemAndLogEveryCall) {
  CVLMClient_GUI_MsgBoxInfo& box = Info();
  std::vector<std::wstring> invites;
  BoxSeams().Team_ReplyInvite.Fill([&invites](long long answer, long long id, const std::wstring& name) {
    invites.push_back(std::to_wstring(answer) + L" " + std::to_wstring(id) + L" " + name);
  });
  for (int answer = 0; answer < 2; ++answer) {
    host.Clear();
    box.AskAboutPlayer(L"Ann", 42, 8);
    if (answer == 0) box.OnCommand(MAKELONG(box.m_wID, 0), MAKELONG(0, 1101));
    else box.OnKeyDown(VK_ESCAPE, 0);
    EXPECT_EQ(host.m_Calls, std::vector<std::string>{answer == 0 ? "CVLMClient_Team::ReplyInvite 1 42 Ann"
                                                                 : "CVLMClient_Team::ReplyInvite 0 42 Ann"});
  }
  EXPECT_EQ(invites, (std::vector<std::wstring>{L"1 42 Ann", L"0 42 Ann"}));
  BoxSeams().Team_ReplyInvite.Fill(nullptr);
  EXPECT_FALSE(BoxSeams().Team_ReplyInvite.IsFilled());

  CVLMClient_GUI_BoxHost plain;
  DWORD id0 = 7, id1 = 8;
  EXPECT_EQ(plain.StallGoodsCount(3), -1);
  EXPECT_EQ(plain.NpcShop(id0, id1), 0);
  EXPECT_EQ(id0 + id1, 0u);
  EXPECT_EQ(plain.VIPGoodsItem(3), -1);
  EXPECT_EQ(plain.BagRoomFor(3), 0);
  EXPECT_EQ(plain.CashBalance(), 0);
  BoxSeams().StallGoodsCount.Fill([](int index) { return 100LL + index; });
  BoxSeams().NpcShop.Fill([](DWORD& a, DWORD& b) {
    a = 11;
    b = 12;
    return 255;
  });
  BoxSeams().CashBalance.Fill([] { return 5000000000LL; });
  EXPECT_EQ(plain.StallGoodsCount(3), 103);
  EXPECT_EQ(plain.NpcShop(id0, id1), 255);
  EXPECT_EQ(id0, 11u);
  EXPECT_EQ(id1, 12u);
  EXPECT_EQ(plain.CashBalance(), 5000000000LL);
  BoxSeams().StallGoodsCount.Fill(nullptr);
  BoxSeams().NpcShop.Fill(nullptr);
  BoxSeams().CashBalance.Fill(nullptr);
  EXPECT_EQ(plain.StallGoodsCount(3), -1);
}

TEST_F(Boxes, TheBindingPageOpensOnlyWebAddresses) {
  const std::wstring urls[] = {L"http://127.0.0.1/index.php/txweibo/bind", L"file:///etc/passwd", L"/bin/sh",
                               L"https://a.example/x", L"javascript:alert(1)"};
  for (const std::wstring& url : urls) {
    host.url = url;
    Info().ShowMsg(L"q", 70);
    Info().OnKeyDown(VK_RETURN, 0);
  }
  EXPECT_EQ(s_Opened, (std::vector<std::string>{"http://127.0.0.1/index.php/txweibo/bind", "https://a.example/x"}));
}

// Names from players and servers are text, whatever they hold.
TEST_F(Boxes, HostileNamesAreShownAsTextNeverAsElements) {
  const std::wstring names[] = {L"a]]><control ID = 9 Path = \"c:/x.tga\"/><![CDATA[", L"<control ID = 9 Path = x.tga/>",
                                L"\"><a Link = 1>x</a>", L"]]>]]>", L"&amp;<br/>"};
  CRXGUI_Cooking* text = dynamic_cast<CRXGUI_Cooking*>(Info().Query(3));
  ASSERT_NE(text, nullptr);
  for (const std::wstring& name : names) {
    SCOPED_TRACE(tzp::WideToUtf8(name));
    Info().AskAboutPlayer(name, 1, 12);
    const std::wstring expected = L"你要把" + name + L"加为好友吗？";
    EXPECT_EQ(ShownText(*text, expected), expected);
    Info().AskAboutPlayers(name, name, 1);
    const std::wstring two = L"你的队员" + name + L"想邀请" + name + L"入队，是否同意？";
    EXPECT_EQ(ShownText(*text, two), two);
    // Outside a CDATA section the other helper keeps it text as well.
    Info().ShowMsg(vlm_markup::MarkupText(name), 2);
    EXPECT_EQ(ShownText(*text, name), name);
    // The rolling notice shows the same text literally.
    Rolling().AddText(name, 0, 0);
    EXPECT_EQ(ShownText(*Rolling().Lines().back().pText, name), name);
  }
  Info().Show(0);
}

// Typed numbers up to ten digits, the clamps and the checks of the counts.
TEST_F(Boxes, InputNumbersAreReadIn64BitsAndClampedToTheirLimits) {
  EXPECT_EQ(CVLMClient_GUI_MsgBoxInput::ReadNumber(L"9999999999"), 9999999999ull);
  EXPECT_EQ(CVLMClient_GUI_MsgBoxInput::ReadNumber(L"4294967296"), 4294967296ull);
  EXPECT_EQ(CVLMClient_GUI_MsgBoxInput::ReadNumber(L"12x"), 12ull);
  EXPECT_EQ(CVLMClient_GUI_MsgBoxInput::ReadNumber(L""), 0ull);
  CVLMClient_GUI_MsgBoxInput& input = *Modal().m_pMsgBoxInput;
  CRXGUI_Edit* edit = input.Edit();
  ASSERT_NE(edit, nullptr);
  host.m_nSplitSource = 1;
  struct Case {
    int type, value, data;
    const wchar_t* typed;
    const wchar_t* clamped;  // the edit after a frame
    std::vector<Bytes> sent;
    bool open;  // the box after OK
  };
  const Case cases[] = {
      // Split a stack of 5: 9 shows 4; 0 and 5 keep the box; ten digits clamp as well.
      {0, 5, 3, L"9", L"4", {Msg(2, {3, 4})}, false},
      {0, 5, 3, L"4294967297", L"4", {Msg(2, {3, 4})}, false},
      {0, 5, 3, L"0", L"0", {}, true},
      {7, 20, 2, L"9999999999", L"20", {Msg(74, {2, 20})}, false},
      {7, 20, 2, L"0", L"0", {}, true},
      {8, 30, 4, L"4294967326", L"30", {Msg(84, Bytes{4} + U16(30))}, false},
      {8, 30, 4, L"0", L"0", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + tzp::WideToUtf8(c.typed));
    host.Clear();
    host.m_nSplitSource = 1;
    input.Open(c.value, c.data, c.type);
    edit->SetString(c.typed);
    input.ClampNumber();
    EXPECT_EQ(edit->GetString(), c.clamped);
    input.OnKeyDown(VK_RETURN, 0);
    EXPECT_EQ(host.sent, c.sent);
    EXPECT_EQ(input.m_bShow, c.open ? 1 : 0);
    input.Show(0);
  }
  // 0 typed into a split gives notice 1703 on the rolling notice.
  input.Open(5, 3, 0);
  edit->SetString(L"0");
  input.Confirm();
  EXPECT_EQ(Rolling().m_strText, ClientText(1703));
  input.Cancel();
  // A stall purchase: ten digits against a count and a price never wrap the money check.
  host.stallCount = 0x7fffffff;
  host.money1 = 1000;
  const struct {
    const wchar_t* typed;
    int price;
    std::vector<Bytes> sent;
  } buys[] = {
      {L"4294967297", 1, {}},           // clamped to the count, then too dear
      {L"10", 100, {Msg(88, U32(77) + U32(100) + Bytes{10})}},
      {L"11", 100, {}},                 // 1100 > 1000
      {L"2147483647", 2147483647, {}},  // the product needs 62 bits
  };
  for (const auto& b : buys) {
    SCOPED_TRACE(tzp::WideToUtf8(b.typed));
    host.Clear();
    input.Open(77, 1, 2);
    input.m_nPrice = b.price;
    edit->SetString(b.typed);
    input.ClampNumber();
    input.Confirm();
    EXPECT_EQ(host.sent, b.sent);
    input.Show(0);
  }
  // The cash shop: n x price against the balance in 64 bits.
  host.cash = 0x7fffffff;
  host.room = 100;
  host.Clear();
  input.Open(5, 900, 16);
  input.m_nPrice = 0x7fffffff;
  edit->SetString(L"4294967297");
  input.Confirm();
  EXPECT_TRUE(host.sent.empty());
  EXPECT_EQ(Rolling().m_strText, ClientText(1541));
  input.Open(5, 900, 16);
  input.m_nPrice = 3;
  edit->SetString(L"7");
  input.Confirm();
  EXPECT_EQ(host.sent, std::vector<Bytes>{Msg(407, U32(5) + U32(3) + U16(7))});
  // The guild house: a number above the hero's money of kind 1, ten digits included.
  host.Clear();
  host.money1 = 0xffffffffu;
  input.OpenWithPrompt(L"p", 4, 23);
  edit->SetString(L"4294967296");
  input.Confirm();
  EXPECT_TRUE(host.sent.empty());
  input.OpenWithPrompt(L"p", 4, 23);
  edit->SetString(L"4294967295");
  input.Confirm();
  EXPECT_EQ(host.sent, std::vector<Bytes>{Msg(267, U32(0xffffffffu) + Bytes{4})});
  // Phone numbers: exactly 11 digits, as one 64-bit number.
  const struct {
    const wchar_t* typed;
    int state;
    std::vector<Bytes> sent;
  } phones[] = {
      {L"1380013800", 6, {}},
      {L"13800138000", 6, {Msg(247, U32(DWORD(13800138000ull)) + U32(DWORD(13800138000ull >> 32)))}},
      {L"13800138000", 2, {Msg(380, U32(DWORD(13800138000ull)) + U32(DWORD(13800138000ull >> 32)))}},
  };
  for (const auto& p : phones) {
    host.Clear();
    host.state = p.state;
    input.OpenWithPrompt(L"p", 0, 14);
    edit->SetString(p.typed);
    input.Confirm();
    EXPECT_EQ(host.sent, p.sent);
    if (p.sent.empty()) {
      EXPECT_EQ(Rolling().m_strText, L"你填写的电话号码位数错误");
    }
    input.Show(0);
  }
  host.state = 6;
  g_Global.m_GUI_Mgr.MsgBoxInfo().Show(0);
  // Esc on the family founding sends 82.
  host.Clear();
  input.Open(0, 0, 10);
  input.OnKeyDown(VK_ESCAPE, 0);
  EXPECT_EQ(host.sent, std::vector<Bytes>{Msg(82)});
  // Gift codes of 9 characters only.
  for (const wchar_t* code : {L"ABCDEFGH", L"ABCDEFGHI"}) {
    host.Clear();
    input.Open(2, 0, 15);
    edit->SetString(code);
    input.Confirm();
    EXPECT_EQ(host.sent.size(), std::wcslen(code) == 9 ? 1u : 0u);
    input.Show(0);
  }
}

// Money: the trade amount is held to the hero's money, the booth prices and the warehouse's
// money to the 32-bit room.
TEST_F(Boxes, MoneyPurposesSendTheirRequestsWithinTheirLimits) {
  CVLMClient_GUI_MsgMoneyInput& money = *Modal().m_pMsgMoneyInput;
  CRXGUI_Edit* edit = money.Edit();
  ASSERT_NE(edit, nullptr);
  host.money1 = 5000;
  const struct {
    int purpose;
    const wchar_t* typed;
    const wchar_t* clamped;
    std::vector<Bytes> sent;
    bool open;
  } cases[] = {
      {4, L"9999999999", L"5000", {Msg(68, U32(5000))}, false},
      {4, L"4294967296", L"5000", {Msg(68, U32(5000))}, false},
      {4, L"12", L"12", {Msg(68, U32(12))}, false},
      {2, L"0", L"0", {}, true},
      {2, L"9999999999", L"9999999999", {Msg(35, Bytes{6, 1} + U32(0xffffffffu))}, false},
      {2, L"250", L"250", {Msg(35, Bytes{6, 1} + U32(250))}, false},
      {3, L"0", L"0", {}, false},
      {3, L"300", L"300", {Msg(118, Bytes{6, 1} + U32(300))}, false},
      // The warehouse's money in (53) and out (91): not held to the hero's money; 0 stays open.
      {0, L"0", L"0", {}, true},
      {0, L"9999999999", L"9999999999", {Msg(53, U32(0xffffffffu))}, false},
      {0, L"300", L"300", {Msg(53, U32(300))}, false},
      {1, L"0", L"0", {}, true},
      {1, L"150", L"150", {Msg(91, U32(150))}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.purpose) + " " + tzp::WideToUtf8(c.typed));
    host.Clear();
    money.Open(c.purpose, 6, 1);
    edit->SetString(c.typed);
    money.ClampAmount();
    EXPECT_EQ(edit->GetString(), c.clamped);
    money.OnKeyDown(VK_RETURN, 0);
    EXPECT_EQ(host.sent, c.sent);
    EXPECT_EQ(money.m_bShow, c.open ? 1 : 0);
    money.Show(0);
  }
  // Esc on a sale price gives the bag slot back.
  host.Clear();
  money.Open(2, 9, 255);
  money.OnKeyDown(VK_ESCAPE, 0);
  EXPECT_EQ(host.m_Calls, std::vector<std::string>{"CVLMClient_GUI_Bag::RestoreSlot 9"});
}

// The rolling notice: five lines, the fade between 4 and 6 s, the countdown.
TEST_F(Boxes, RollingNoticeKeepsFiveLinesFadesThemAndCountsDown) {
  CVLMClient_GUI_Rolling& r = Rolling();
  while (!r.m_Lines.empty()) r.Draw(7.0, 0, &m_Cache);
  for (int i = 1; i <= 6; ++i) r.AddText(L"line " + std::to_wstring(i), static_cast<BYTE>(i % 3), 0);
  ASSERT_EQ(r.m_Lines.size(), 5u);
  EXPECT_EQ(ShownText(*r.Lines().front().pText, L"line 2"), L"line 2");
  // The newest line lies lowest, one text height below the one before.
  const int h = static_cast<int>(r.Lines().back().pText->GetXMLHeight());
  EXPECT_GT(h, 0);
  EXPECT_EQ(r.Lines()[3].pText->m_nY, r.Lines()[4].pText->m_nY - h);
  // An empty text adds nothing.
  r.AddText(L"", 0, 1);
  EXPECT_EQ(r.m_Lines.size(), 5u);
  // Colours by type and age.
  EXPECT_EQ(CVLMClient_GUI_Rolling::TextColor(0, 1.0), 0xff00ff00u);
  EXPECT_EQ(CVLMClient_GUI_Rolling::TextColor(1, 4.0), 0xffff0000u);
  EXPECT_EQ(CVLMClient_GUI_Rolling::TextColor(2, 5.0), 0x7d46e6f0u);
  EXPECT_EQ(CVLMClient_GUI_Rolling::TextColor(7, 4.5), 0xbb00ff00u);
  EXPECT_EQ(CVLMClient_GUI_Rolling::StrokeColor(5.0), 0x7d2f2f2fu);
  // At 5 s a line's characters carry alpha 125; the first frame after 6 s drops one line.
  r.Draw(5.0, 0, &m_Cache);
  std::vector<CRXGUI_Cooking_Char*> chars;
  for (CRXGUI_Cooking_Line* l = r.Lines().front().pText->m_Lines.Head(); l; l = l->m_pNext)
    for (DWORD i = 0; i < l->m_vElement.Size(); ++i)
      if (l->m_vElement.Data()[i]->m_dwType == CRXGUI_Cooking_Element::TYPE_CHAR)
        chars.push_back(static_cast<CRXGUI_Cooking_Char*>(l->m_vElement.Data()[i]));
  ASSERT_FALSE(chars.empty());
  EXPECT_EQ(chars[0]->m_dwColorNormal >> 24, 125u);
  EXPECT_EQ(chars[0]->m_dwStrokeColor, 0x7d2f2f2fu);
  r.Draw(1.0, 0, &m_Cache);
  EXPECT_EQ(r.m_Lines.size(), 5u);
  r.Draw(0.01, 0, &m_Cache);
  EXPECT_EQ(r.m_Lines.size(), 4u);
  r.Draw(0.01, 0, &m_Cache);
  EXPECT_EQ(r.m_Lines.size(), 3u);
  while (!r.m_Lines.empty()) r.Draw(7.0, 0, &m_Cache);
  // A countdown of 3 s posts 3 at once (not to chat), then 2 and 1 (to chat in the world).
  host.state = 6;
  const int chats = r.m_nChatLines;
  r.StartCountdown(L"还有%d秒", 3.0, 1);
  EXPECT_EQ(r.m_strText, L"还有3秒");
  EXPECT_EQ(r.m_nChatLines, chats);
  std::vector<std::wstring> posted;
  for (int frame = 0; frame < 50; ++frame) {
    const size_t before = r.m_Lines.size();
    const std::wstring last = r.m_strText;
    r.Draw(0.25, 0, &m_Cache);
    if (r.m_strText != last || r.m_Lines.size() > before) posted.push_back(r.m_strText);
  }
  EXPECT_EQ(posted, (std::vector<std::wstring>{L"还有2秒", L"还有1秒"}));
  EXPECT_EQ(r.m_nChatLines, chats + 2);
  EXPECT_EQ(r.m_dCountdownSeconds, 0.0);
  // Outside the world nothing goes to chat.
  host.state = 2;
  r.AddText(L"x", 0, 1);
  EXPECT_EQ(r.m_nChatLines, chats + 2);
}

// A burst of notices within one frame leaves the lines, controls, ids, child keys and places
// that the same notices leave when every line is laid out as it comes.
TEST_F(Boxes, RollingNoticeBurstLaysOutTheLinesLeftWhereTheyWouldStand) {
  CVLMClient_GUI_Rolling& r = Rolling();
  struct Shown {
    std::wstring text;
    WORD id;
    int x, y;
    DWORD key;  // the child key, counted from the oldest line's
    bool operator==(const Shown& o) const {
      return text == o.text && id == o.id && x == o.x && y == o.y && key == o.key;
    }
  };
  const std::wstring longText(160, L'长');  // wraps: its line moves the others further
  auto texts = [&](int n) {
    std::vector<std::wstring> out;
    for (int i = 0; i < n; ++i) out.push_back(i % 4 == 2 ? longText : L"notice " + std::to_wstring(i));
    return out;
  };
  auto run = [&](const std::vector<std::wstring>& lines, bool oneByOne) {
    while (!r.m_Lines.empty()) r.Draw(7.0, 0, &m_Cache);
    EXPECT_EQ(r.m_mapControl.size(), 0u);
    for (const std::wstring& t : lines) {
      r.AddText(t, 0, 0);
      if (oneByOne) r.Lines();
    }
    std::vector<Shown> out;
    DWORD first = 0;
    for (const auto& line : r.Lines()) {
      DWORD key = 0;
      for (const auto& child : r.m_mapControl)
        if (child.second == line.pText) key = child.first;
      if (out.empty()) first = key;
      out.push_back({ShownText(*line.pText, line.strText), line.pText->m_wID, line.pText->m_nX, line.pText->m_nY,
                     (key + 8 - first) % 8});
    }
    EXPECT_EQ(r.m_mapControl.size(), out.size());
    return out;
  };
  for (int n : {1, 4, 5, 6, 9, 13}) {
    SCOPED_TRACE(n);
    const std::vector<Shown> eager = run(texts(n), true);
    const std::vector<Shown> burst = run(texts(n), false);
    ASSERT_EQ(burst.size(), static_cast<size_t>(std::min(n, 5)));
    EXPECT_TRUE(burst == eager);
    EXPECT_EQ(burst.back().text, texts(n).back());
  }
  while (!r.m_Lines.empty()) r.Draw(7.0, 0, &m_Cache);
  // The window messages the many controls posted are not left to the tests after this one.
  MSG msg;
  for (int i = 0; i < 100000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
  }
}

// The quit answers post WM_DESTROY to the game window; the window procedure turns it into
// the quit message that ends the program's loop, with exit code 0.
TEST_F(Boxes, TheQuitAnswerEndsTheProgramsLoopThroughWmDestroy) {
  SetBoxHost(nullptr);
  CVLMClient_GUI_MsgBoxInfo& box = g_Global.m_GUI_Mgr.MsgBoxInfo();
  box.ShowTextByID(2117);
  ASSERT_EQ(box.m_nType, 17);
  box.OnKeyDown(VK_RETURN, 0);
  EXPECT_EQ(box.m_bShow, 0);
  // The loop of the program: messages first, dispatched to the window procedure.
  MSG msg;
  std::memset(&msg, 0, sizeof(msg));
  bool destroy = false;
  for (int i = 0; i < 1000 && msg.message != WM_QUIT; ++i) {
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      destroy = destroy || (msg.message == WM_DESTROY && msg.hwnd == g_Global.m_hWnd);
      if (msg.message != WM_QUIT) DispatchMessageW(&msg);
    }
  }
  EXPECT_TRUE(destroy);
  ASSERT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 0u);
}

// The marquee strips: the hand-over from 3701 to 3702 keeps the queues balanced, a message
// scrolls fully through before the next starts, and each goes to chat once.
TEST_F(Boxes, MarqueeHandsOverToTheLowerStripAndKeepsTheQueuesBalanced) {
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  if (chain.m_pRevolvingTip2 == nullptr) {
    ASSERT_EQ(chain.CreateDialogs(&g_Global.m_Scrpit), 1);
  }
  CVLMClient_GUI_RevolvingTip& first = *chain.m_pRevolvingTip;
  CVLMClient_GUI_RevolvingTip& upper = *chain.m_pRevolvingTip2;
  CVLMClient_GUI_RevolvingTip& lower = *chain.m_pRevolvingTip3;
  EXPECT_EQ(upper.m_wID, 3701);
  EXPECT_EQ(lower.m_wID, 3702);
  EXPECT_EQ(upper.m_nX, 120);
  EXPECT_EQ(upper.m_nY, 100);
  EXPECT_EQ(lower.m_nY, 145);
  for (CVLMClient_GUI_RevolvingTip* s : {&first, &upper, &lower}) s->m_wSpeed = 100;
  const size_t chats = chain.m_pChat->PaneLines(17).size();
  upper.AddText(L"A", 1);
  EXPECT_EQ(upper.m_nLastEffect, 402);
  for (const wchar_t* t : {L"B", L"C", L"D", L"E", L"F"}) upper.AddText(t, 0);
  EXPECT_EQ(upper.m_strText, L"A");
  EXPECT_EQ(lower.m_strText, L"B");
  EXPECT_EQ(upper.m_Queue, (std::list<std::wstring>{L"C", L"E"}));
  EXPECT_EQ(lower.m_Queue, (std::list<std::wstring>{L"D", L"F"}));
  // The first strip keeps its own queue.
  first.AddText(L"X", 2);
  EXPECT_EQ(first.m_nEffects, 0);
  first.AddText(L"Y", 0);
  EXPECT_EQ(first.m_Queue, std::list<std::wstring>{L"Y"});
  // A message of width W on a strip of width S runs (S - 40 + W) / speed seconds; the
  // next queued one starts then, with effect 130.
  const double w = upper.m_dwTextWidth;
  ASSERT_GT(w, 0.0);
  const double expected = (CVLMClient_GUI_Chain::msc_nStripWidth - 40 + w) / 100.0;
  double t = 0.0;
  const int effects = upper.m_nEffects;
  while (upper.m_strText == L"A" && t < 60.0) {
    upper.Draw(0.01, 0, &m_Cache);
    t += 0.01;
    // While running the text stays inside the window from 20 to S - 20.
    if (upper.m_strText == L"A") {
      EXPECT_GE(upper.Text()->m_nX, 20);
    }
  }
  EXPECT_NEAR(t, expected, 0.02);
  EXPECT_EQ(upper.m_strText, L"C");
  EXPECT_EQ(upper.m_nLastEffect, 130);
  EXPECT_EQ(upper.m_nEffects, effects + 1);
  EXPECT_EQ(upper.m_Queue, std::list<std::wstring>{L"E"});
  // Each message went to chat once, when it started: A, B, X, C.
  const auto messages = vlt::SystemMessages(*chain.m_pChat, chats);
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages.back(), (std::pair<std::wstring, int>{L"C", 3}));
  // Everything runs out and the strips end idle and hidden.
  for (int i = 0; i < 10000 && (upper.Busy() || lower.Busy() || first.Busy()); ++i)
    for (CVLMClient_GUI_RevolvingTip* s : {&first, &upper, &lower}) s->Draw(0.05, 0, &m_Cache);
  for (CVLMClient_GUI_RevolvingTip* s : {&first, &upper, &lower}) {
    EXPECT_FALSE(s->Busy());
    EXPECT_EQ(s->m_bShow, 0);
    EXPECT_TRUE(s->m_Queue.empty());
  }
  // A server text is shown as text.
  const std::wstring hostile = L"<control ID = 9 Path = x.tga/>\"]]>";
  upper.AddText(hostile, 3);
  EXPECT_EQ(ShownText(*upper.Text(), hostile), hostile);
  upper.Finish();
}

// The texts ShowTextByID computes from the login data, and the countdown lines.
TEST_F(Boxes, TextsByIDTakeTheLoginValuesAndCountdownLinesFollowTheHero) {
  // Rows with placeholders, appended to the folder's text table (UTF-16, CRLF).
  {
    std::u16string rows = u"2132\t组%s\t0\r\n2136\t等%d分钟\t0\r\n2137\t至%s\t0\r\n2142\t日%s\t0\r\n2145\t服%s\t0\r\n";
    std::ofstream file(m_pEngine->m_Folder / "table" / "client" / "showinfo.txt", std::ios::binary | std::ios::app);
    file.write(reinterpret_cast<const char*>(rows.data()), static_cast<std::streamsize>(rows.size() * 2));
  }
  g_Global.m_TableShowInfoMgr.Quit();
  ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
  CVLMClient_Login& login = g_Global.m_Login;
  login.m_Servers[1].Name = L"<b>Demo</b>";
  g_Global.m_Config.LoginServerID = 1;
  login.m_LoginTimes[0] = 86400u * 365u + 3600u;  // 1971-01-01 01:00 UTC
  const struct {
    DWORD id;
    DWORD wait;
    DWORD server;
    std::wstring text;
  } cases[] = {
      {2132, 0, 0, L"组&lt;b&gt;Demo&lt;/b&gt;"},
      {2136, 30, 0, L"等1分钟"},
      {2136, 600, 0, L"等10分钟"},
      {2137, 0, 0, L"至1971-01-01"},
      {2142, 0, 0, L"日1971-01-01"},
      {2145, 0, 1, L"服&lt;b&gt;Demo&lt;/b&gt;"},
      {2145, 0, 77, L"服未知服务器"},
  };
  for (const auto& c : cases) {
    login.m_LoginWait = c.wait;
    login.m_LoginServer = c.server;
    EXPECT_EQ(CVLMClient_GUI_MsgBoxInfo::TextByID(c.id), c.text) << c.id;
  }
  // The countdown line of types 40 and 49 (not for the guild value -1).
  CVLMClient_GUI_MsgBoxInfo& box = Info();
  CRXGUI_Cooking* line = dynamic_cast<CRXGUI_Cooking*>(box.Query(12));
  ASSERT_NE(line, nullptr);
  const std::wstring shown = L"倒计时：17秒";
  host.m_nActivityCountdown = 17;
  box.ShowConfirm(L"q", 40, 46);
  box.Draw(0.1, 0, &m_Cache);
  EXPECT_EQ(ShownText(*line, shown), shown);
  box.Show(0);
  EXPECT_EQ(line->m_Lines.Count(), 0u);
  host.m_nGuildCountdown = -1;
  box.ShowMsg(L"q", 49);
  box.Draw(0.1, 0, &m_Cache);
  EXPECT_EQ(line->m_Lines.Count(), 0u);
  host.m_nGuildCountdown = 17;
  box.Draw(0.1, 0, &m_Cache);
  EXPECT_EQ(ShownText(*line, shown), shown);
}

// Box type 10: the next level's cost against both money kinds, each pay button disabled
// when its kind falls short, the short question when both do; without a learn row a message
// box names the two ids and the box stays hidden. A pay button sends 113 with the skill and
// the kind.
TEST_F(Boxes, SkillUpgradeQuestionWeighsTheCostAgainstBothMoneyKinds) {
  class UpgradeHost : public RecordingHost {
  public:
    void SkillUpgrade(DWORD dwSkillID, std::wstring& strName, DWORD& dwNext, long long& llCost) override {
      strName = L"<i>火球</i>";
      dwNext = dwSkillID + 1;
      llCost = cost;
    }
    long long SkillUpgradeCost(int, int) override { return cost; }
    long long cost = 500;
  } upgrade;
  SetBoxHost(&upgrade);
  std::vector<tzp::MessageBoxCall> boxes;
  tzp::MessageBoxHandler old = tzp::SetMessageBoxHandler([&boxes](const tzp::MessageBoxCall& call) {
    boxes.push_back(call);
    return IDOK;
  });
  CVLMClient_GUI_MsgBoxInfo& box = Info();
  auto disabled = [&box](WORD id) { return dynamic_cast<CRXGUI_Button*>(box.Query(id))->IsDisable() != 0; };
  const std::wstring frame0 = L"<Root><div Algin = Center Stroke = ff221f0d>\t\t\t\t\t\t\t\t<char>";
  const std::wstring frame1 = L"</char><br Gap = 0 />\t\t\t\t\t\t\t    <char Color = ";
  const struct {
    uint32_t money0, money1;
    bool off5, off6;
    std::wstring question, colour;
  } cases[] = {
      {500, 900, false, false, L"您确认升级 &lt;i&gt;火球&lt;/i&gt; 吗？", L"ffffffff"},
      {499, 900, true, false, L"您确认升级 &lt;i&gt;火球&lt;/i&gt; 吗？", L"ffffffff"},
      {900, 0, false, true, L"您确认升级 &lt;i&gt;火球&lt;/i&gt; 吗？", L"ffffffff"},
      {499, 499, true, true, L"升级 &lt;i&gt;火球&lt;/i&gt; 需要更多的金钱", L"ffff0000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.money0) + " " + std::to_string(c.money1));
    upgrade.money0 = c.money0;
    upgrade.money1 = c.money1;
    box.ConfirmAction(10, 1101010001);
    ASSERT_EQ(box.m_bShow, 1);
    EXPECT_EQ(Shown(box), (std::set<WORD>{1, 5, 6}));
    EXPECT_EQ(box.m_strMarkup, frame0 + c.question + frame1 + c.colour + L">消耗金钱：500</char></div></Root>");
    EXPECT_EQ(disabled(5), c.off5);
    EXPECT_EQ(disabled(6), c.off6);
    box.Show(0);
  }
  // Paying with kind 1 sends the skill and the kind.
  upgrade.money0 = upgrade.money1 = 900;
  box.ConfirmAction(10, 1101010001);
  upgrade.Clear();
  box.OnCommand(MAKELONG(box.m_wID, 6), MAKELONG(0, 1101));
  EXPECT_EQ(upgrade.sent, (std::vector<Bytes>{Msg(113, U32(1101010001) + Bytes{1})}));
  EXPECT_EQ(box.m_bShow, 0);
  // Without a learn row.
  upgrade.cost = -1;
  box.ConfirmAction(10, 1101010001);
  EXPECT_EQ(box.m_bShow, 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"技能TYPEID:1101010001 下级TYPEID：1101010002");
  EXPECT_EQ(boxes[0].caption, L"升级技能时发现pLearn为空！");
  tzp::SetMessageBoxHandler(old);
  SetBoxHost(&host);
}

TEST_F(Boxes, QuestionsComputedFromTheWorldShowTheirDataOrStayHidden) {
  class WorldHost : public RecordingHost {
  public:
    std::wstring KnownPlayerName(DWORD dwID) override { return dwID == 7 ? L"<b>Ann</b>" : std::wstring(); }
    BYTE* SpiritBagEntry(int nSlot) override { return nSlot >= 0 && nSlot < 2 ? bag[nSlot] : nullptr; }
    uint32_t HeroAttr(int nIndex) override { return nIndex == 1 ? contribution : 0; }
    bool FactionSkillUpgrade(int nIndex, std::wstring& strName, DWORD& dwLevel, DWORD& dwContribution,
                             DWORD& dwMoney) override {
      if (nIndex != 2) return false;
      strName = L"家族&护体";
      dwLevel = 4;
      dwContribution = 300;
      dwMoney = 5000;
      return true;
    }
    BYTE bag[2][14] = {};
    uint32_t contribution = 0;
  } world;
  SetBoxHost(&world);
  auto& rows = CVLMCommon::m_TableLingJianMgr.m_vecRows;
  const auto savedRows = rows;
  rows.assign(3, CVLMCommon_Table_LingJian());
  rows[2].m_dwTypeID = 2;
  rows[2].m_wstrName = L"青<锋>";
  rows[2].m_dwSellMoney = 120;
  rows[2].m_dwBuyMoney = 900;
  world.bag[1][0] = 2;  // spirit 2 in slot 1, its last byte 9
  world.bag[1][13] = 9;
  world.money1 = 4999;

  CVLMClient_GUI_MsgBoxInfo& box = Info();
  auto okEnabled = [&box] { return dynamic_cast<CRXGUI_Button*>(box.Query(0))->IsDisable() == 0; };
  const struct {
    int type, value;
    std::wstring text;  // empty: the box stays hidden
    int param;
    uint32_t contribution;
    bool ok;
  } cases[] = {
      {77, 7, L"&lt;b&gt;Ann&lt;/b&gt; 邀请你一同进入副本，是否前往？", 7, 0, true},
      {77, 8, L"未知 邀请你一同进入副本，是否前往？", 8, 0, true},
      {81, 402, L"确定免费服用一颗敏捷丹吗？", 2, 0, true},
      {81, 405, L"", 0, 0, true},
      {87, 1, L"确定出售灵件 青&lt;锋&gt; 吗？出售可得 120 金钱。", 1, 0, true},
      {87, 0, L"", 0, 0, true},  // an empty slot
      {87, 16, L"", 0, 0, true},
      {89, 2, L"确定花费 900 金钱购买灵件 青&lt;锋&gt; 吗？", 2, 0, true},
      {89, 70000, L"", 0, 0, true},
      {92, 2,
       L"升级 家族&amp;护体 到第4级需要家族贡献度 </char><char Color = ffffffff>300</char><char>、金钱 </char><char "
       L"Color = ffff0000>5000</char><char>，确定升级吗？",
       2, 300, false},
      {92, 2,
       L"升级 家族&amp;护体 到第4级需要家族贡献度 </char><char Color = ffff0000>300</char><char>、金钱 </char><char "
       L"Color = ffff0000>5000</char><char>，确定升级吗？",
       2, 299, false},
      {92, 3, L"", 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.value));
    world.contribution = c.contribution;
    box.ConfirmAction(c.type, c.value);
    EXPECT_EQ(box.m_bShow, c.text.empty() ? 0 : 1);
    if (c.text.empty()) continue;
    EXPECT_EQ(box.m_strText, c.text);
    EXPECT_EQ(box.m_nParam1, c.param);
    EXPECT_EQ(Shown(box), (std::set<WORD>{0, 1}));
    EXPECT_EQ(okEnabled(), c.ok);
    box.Show(0);
  }
  // The guild skill with enough of both: OK enabled.
  world.contribution = 300;
  world.money1 = 5000;
  box.ConfirmAction(92, 2);
  EXPECT_TRUE(okEnabled());
  box.Show(0);

  // Selling the spirit: 239 with its id and last byte, the slot emptied, the window told.
  box.ConfirmAction(87, 1);
  world.Clear();
  box.OnCommand(MAKELONG(box.m_wID, 0), MAKELONG(0, 1101));
  EXPECT_EQ(world.sent, (std::vector<Bytes>{Msg(239, U16(2) + Bytes{9})}));
  EXPECT_EQ(world.m_Calls, (std::vector<std::string>{"CVLMClient_GUI_FengLing::SetSlot 1 1"}));
  EXPECT_EQ(world.bag[1][0], 0);
  // Answered again (the slot is empty now): nothing is sent.
  box.Show(1);
  box.m_nType = 87;
  box.m_nParam1 = 1;
  world.Clear();
  box.OnCommand(MAKELONG(box.m_wID, 0), MAKELONG(0, 1101));
  EXPECT_TRUE(world.sent.empty());
  // The free take sends the attribute the tab maps to.
  box.ConfirmAction(81, 404);
  world.Clear();
  box.OnCommand(MAKELONG(box.m_wID, 0), MAKELONG(0, 1101));
  EXPECT_EQ(world.sent, (std::vector<Bytes>{Msg(270, {4})}));

  rows = savedRows;
  SetBoxHost(&host);
}
