// The server's notices and texts, built byte by byte and dispatched by the game object of an
// offline world: the text-table notices with numbers and names and their display modes, the
// ready-made texts, the NPC dialog, the clipboard text, and each message cut short, with a
// count beyond its bytes or a text without its terminator. Every message lies in a buffer of
// exactly its length, so a read past it is a sanitizer fault.
#include <gtest/gtest.h>

#include <boost/format.hpp>

#include <cstring>
#include <fstream>
#include <functional>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "VLClient_ChatLines.h"
#include "RXKernel_String.h"
#include "TestGameServer.h"
#include "VLClient_Engine.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Player.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_MingGe.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_DeadMsgBox.h"
#include "VLMClient_GUI_ItemLink.h"
#include "VLMClient_GUI_LeiTaiResult.h"
#include "VLMClient_GUI_NoticeWnds.h"
#include "VLMClient_GUI_TeamMate.h"
#include "VLMClient_GUI_RevolvingTip.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_ShowText.h"

namespace {

// A message built field by field; its header's length is the bytes written.
class Msg {
public:
  explicit Msg(WORD wType) { U16(wType).U16(0); }
  Msg(const Msg& other) : m_Bytes(other.m_Bytes) {}
  Msg& U8(DWORD v) {
    m_Bytes.push_back(static_cast<BYTE>(v));
    return *this;
  }
  Msg& U16(DWORD v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
  Msg& U32(DWORD v) { return U16(v & 0xFFFF).U16(v >> 16); }
  // UTF-16 units, with a terminator unless told otherwise.
  Msg& Z(const std::u16string& s, bool bTerminated = true) {
    for (char16_t c : s) U16(c);
    return bTerminated ? U16(0) : *this;
  }
  // A packed string: a unit count and the units.
  Msg& SText(const std::u16string& s) {
    U8(static_cast<DWORD>(s.size()));
    return Z(s, false);
  }
  Msg& Fill(size_t n, BYTE v = 0) {
    m_Bytes.insert(m_Bytes.end(), n, v);
    return *this;
  }
  // The message in a buffer of exactly its length.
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

std::wstring W(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }

class Notices : public ::testing::Test {
protected:
  void SetUp() override {
    m_Engine.reset(new vlt::Engine(::testing::UnitTest::GetInstance()->current_test_info()->name(), true));
    ASSERT_TRUE(m_Engine->Start());
    g.Process();  // enters map 1: the hero and the in-game dialogs
    ASSERT_EQ(g.GetState(), F_GAME);
    ASSERT_NE(g.m_pHero, nullptr);
    ASSERT_NE(chain().m_pNpcDlg, nullptr);
    ASSERT_NE(g.m_GUI_Mgr.m_ModalChain.m_pRolling, nullptr);
    // Texts with placeholders, appended to the folder's text table (the later row wins).
    const std::u16string rows =
        u"3\t物%d品%s\t0\r\n6\t六%d\t1\r\n8\t八%d\t0\r\n30\t卅%d\t0\r\n40\t四十%d\t0\r\n41\t四一%d\t0\r\n"
        u"63\t%d和%d\t0\r\n6000\t名%s\t2\r\n6001\t%s与%s\t0\r\n6002\t%d|%d|%d|%d|%d|%d\t0\r\n"
        u"6003\t剩%s\t0\r\n6006\t率%d%\t0\r\n6007\t%1$s和%1$s\t0\r\n6004\t奖%d励\t0\r\n6010\t清%d\t0\r\n6005\t倒%d\t1\r\n6947\t禁%s\t0\r\n6952\t%s得%s和%s\t0\r\n"
        u"8001\t码零\t1\r\n8002\t码一\t2\r\n8003\t码二\t0\r\n8004\t码三\t0\r\n1504\t结果三\t0\r\n"
        u"1519\t特二\t0\r\n1520\t需%s\t0\r\n1556\t签五\t0\r\n1557\t签零\t0\r\n1558\t签六\t0\r\n1559\t签二\t0\r\n"
        u"1560\t签%d\t0\r\n21600\t%s的%s和%s\t0\r\n";
    {
      std::ofstream file(m_Engine->m_Folder / "table" / "client" / "showinfo.txt", std::ios::binary | std::ios::app);
      file.write(reinterpret_cast<const char*>(rows.data()), static_cast<std::streamsize>(rows.size() * 2));
    }
    g.m_TableShowInfoMgr.Quit();
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    for (int id : {95000, 95010, 95011}) ASSERT_EQ(g.m_TableShowInfoMgr.Query(id), nullptr);
    // The configured text ids: time left 6003 (the end 7200 s after the value), time 8
    // (which id 8's own rule takes), award marker 6004 (43 + 5), award flag B 6010 (45 + 1),
    // battle event 95010 and 95011 (without rows).
    DWORD* config = CVLMCommon::m_TableConfig.m_dwParam;
    config[10] = 6003;
    config[11] = 7200;
    config[31] = 8;
    config[43] = 5999;
    config[45] = 6009;
    config[28] = 95010;
    Rolling().m_strText.clear();
  }
  void TearDown() override { m_Engine.reset(); }

  CVLMClient_GUI_Chain& chain() { return g.m_GUI_Mgr.m_Chain; }
  CVLMClient_GUI_Rolling& Rolling() { return *g.m_GUI_Mgr.m_ModalChain.m_pRolling; }
  void Send(Msg& m) { g.ProcessMsg(m.Get()); }
  // 568 with a mode, a text id, a count and the parameters.
  static Msg ShowInfo(BYTE mode, DWORD id, BYTE n, const std::vector<DWORD>& params) {
    Msg m(568);
    m.U8(mode).U32(id).U8(n);
    for (DWORD p : params) m.U32(p);
    return m;
  }
  std::wstring ItemName(DWORD id) { return CVLMCommon::m_TableItemMgr.Query(id)->m_wstrName; }

  std::unique_ptr<vlt::Engine> m_Engine;
  CVLMClient_Global& g = g_Global;
};

// What the format library gives for a format it cannot read, with its exceptions off.
std::wstring BadFormat() {
  boost::wformat format;
  format.exceptions(boost::io::no_error_bits);
  format.parse(std::wstring(L"率%d%"));
  format % 5u;
  return format.str();
}

// The text-table notice with numbers: the rule of each id, the configured ids, the count held
// to five and to the parameters that arrived, and the error box of a missing row.
TEST_F(Notices, ShowInfoFillsEachIdByItsRule) {
  ASSERT_NE(CVLMCommon::m_TableItemMgr.Query(301001), nullptr);
  g.m_dwServerTime = 1000;
  g.m_dServerTimeElapsed = 0.5;
  struct Case {
    const char* name;
    std::function<Msg()> msg;
    std::wstring text;  // in the rolling notice; empty: nothing there
  } cases[] = {
      {"byte 30 as a number", [] { return ShowInfo(0, 30, 1, {7}); }, L"卅7"},
      {"id 3: count, then the item's name", [] { return ShowInfo(0, 3, 2, {301001, 4}); }, L"物4品" + ItemName(301001)},
      {"id 3 of an unknown item", [] { return ShowInfo(0, 3, 2, {42, 4}); }, L"物4品42"},
      {"id 6", [] { return ShowInfo(0, 6, 0, {66}); }, L"六66"},
      {"id 8 before configuration 31", [] { return ShowInfo(0, 8, 1, {3600}); }, L"八3600"},
      {"id 41", [] { return ShowInfo(0, 41, 1, {77}); }, L"四一77"},
      {"id 63", [] { return ShowInfo(0, 63, 2, {1, 2}); }, L"1和2"},
      {"time left", [] { return ShowInfo(0, 6003, 1, {1000}); }, L"剩" + g_Global.FormatTimeLeft(7200, 1)},
      {"n u32 in order", [] { return ShowInfo(0, 6002, 3, {1, 2, 3}); }, L"1|2|3|||"},
      {"n above 5", [] { return ShowInfo(0, 6002, 9, {1, 2, 3, 4, 5, 6}); }, L"1|2|3|4|5|"},
      {"n beyond the bytes", [] { return ShowInfo(0, 6002, 5, {1, 2}); }, L"1|2||||"},
      {"a parameter cut short", [] { return ShowInfo(0, 6002, 2, {1}).U16(9); }, L"1|||||"},
      {"a format the library refuses", [] { return ShowInfo(0, 6006, 1, {5}); }, BadFormat()},
      {"positional placeholders", [] { return ShowInfo(0, 6007, 1, {5}); }, L"5和5"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rolling().m_strText.clear();
    Msg m = c.msg();
    Send(m);
    EXPECT_EQ(Rolling().m_strText, c.text);
  }
  // 40 shows the value and leaves id and value in the hero's activity state; 41 does not.
  Msg n40 = ShowInfo(0, 40, 1, {1234});
  Send(n40);
  EXPECT_EQ(Rolling().m_strText, L"四十1234");
  EXPECT_EQ(g.m_HeroCopyInfo.m_dwLastNoticeID, 40u);
  EXPECT_EQ(g.m_HeroCopyInfo.m_dwLastNoticeValue, 1234u);
  Msg n41 = ShowInfo(0, 41, 1, {5});
  Send(n41);
  EXPECT_EQ(g.m_HeroCopyInfo.m_dwLastNoticeValue, 1234u);
  // Configuration 43 + 5: the placeholder stays unfilled, the marker becomes the hero's id.
  g.m_dwAwardMarker = 0;
  Msg award = ShowInfo(0, 6004, 1, {99});
  Send(award);
  EXPECT_EQ(Rolling().m_strText, L"奖励");
  EXPECT_EQ(g.m_dwAwardMarker, g.m_pHero->m_dwID);
  // Configuration 45 + 1 clears the award flag B and fills nothing; so does an unknown mode.
  g.m_bHeroAwardFlagB = 1;
  Msg flag = ShowInfo(0, 6010, 1, {5});
  Send(flag);
  EXPECT_EQ(Rolling().m_strText, L"清");
  EXPECT_EQ(g.m_bHeroAwardFlagB, 0);
  g.m_bHeroAwardFlagB = 1;
  Msg hidden = ShowInfo(9, 6010, 0, {});
  Send(hidden);
  EXPECT_EQ(g.m_bHeroAwardFlagB, 0);
  // A missing row: the error box, nothing shown.
  Rolling().m_strText.clear();
  Msg missing = ShowInfo(0, 95000, 0, {});
  Send(missing);
  EXPECT_EQ(Rolling().m_strText, L"");
  ASSERT_FALSE(m_Engine->Boxes().empty());
  EXPECT_EQ(m_Engine->Boxes().back(), L"错误！|找不到SHOWINFO错误的INDEX：95000!");
  // Header only: mode 0 and id 0 read as zeros, nothing past the header.
  Msg header(568);
  Send(header);
}

// Modes 0-6 of 568 each reach their window; texts for markup targets are escaped.
TEST_F(Notices, DisplayModesPickTheirTargets) {
  auto send = [&](BYTE mode) {
    Msg m(221);
    m.U8(mode).U32(6000).Z(u"<b>");
    Send(m);
    Msg s = ShowInfo(mode, 6, 1, {1});
    Send(s);
  };
  send(0);
  EXPECT_EQ(Rolling().m_strText, L"六1");
  send(1);
  EXPECT_EQ(chain().m_pRevolvingTip->m_strText, L"名<b>");
  EXPECT_EQ(chain().m_pRevolvingTip->m_Queue.back(), L"六1");
  send(2);
  EXPECT_EQ(chain().m_pRevolvingTip2->m_strText, L"名<b>");
  send(3);
  EXPECT_EQ(chain().m_pShowText->m_strText, L"六1");
  EXPECT_EQ(chain().m_pShowText->m_bShow, 1);
  // The box and the play-time notice take markup: the name arrives as text.
  Msg box(221);
  box.U8(4).U32(6000).Z(u"<b>");
  Send(box);
  EXPECT_EQ(g.m_GUI_Mgr.MsgBoxInfo().m_strText, L"名&lt;b&gt;");
  EXPECT_EQ(g.m_GUI_Mgr.MsgBoxInfo().m_nType, 2);
  send(5);
  EXPECT_EQ(chain().m_pAntiAddiction->m_strMarkup, L"六1");
  Msg notice(221);
  notice.U8(5).U32(6000).Z(u"<b>");
  Send(notice);
  EXPECT_EQ(chain().m_pAntiAddiction->m_strMarkup, L"名&lt;b&gt;");
  // Mode 6 only for 568: the NPC dialog is cleared and shows the text.
  CVLMClient_GUI_NpcDlg& npc = *chain().m_pNpcDlg;
  npc.m_dwNpcID = 5;
  Msg six(221);
  six.U8(6).U32(6000).Z(u"x");
  Send(six);
  EXPECT_EQ(npc.m_dwNpcID, 5u);
  Msg s6 = ShowInfo(6, 6, 1, {2});
  Send(s6);
  EXPECT_EQ(npc.m_dwNpcID, 0u);
  EXPECT_EQ(npc.m_strText, L"六2");
  EXPECT_EQ(npc.IsShow(), 1);
  // Another mode shows nothing anywhere.
  chain().m_pShowText->Close();
  const std::wstring shownNotice = chain().m_pAntiAddiction->m_strMarkup;
  const std::wstring npcText = npc.m_strText;
  Rolling().m_strText.clear();
  Msg other = ShowInfo(7, 6, 1, {3});
  Send(other);
  EXPECT_EQ(Rolling().m_strText, L"");
  EXPECT_EQ(chain().m_pShowText->m_strText, L"");
  EXPECT_EQ(chain().m_pAntiAddiction->m_strMarkup, shownNotice);
  EXPECT_EQ(npc.m_strText, npcText);
}

// The notices with names: 221's ignored ids, 292's battle window, the packed names, 597's
// fate stars, 268's cross-server names; names cut by the message's end or dropped.
TEST_F(Notices, NameNoticesFillTheirNames) {
  CVLMCommon_Table_MingGeMgr& stars = CVLMCommon::m_TableMingGeMgr;
  if (stars.m_vecRows.size() < 3) stars.m_vecRows.resize(3);
  stars.m_vecRows[1].m_wstrName = L"紫微";
  stars.m_vecRows[1].m_dwRebirthTypeID = 2;
  stars.m_vecRows[2].m_wstrName = L"天府";
  CVLMClient_GUI_JueZhanTianJingCheng& battle = *chain().m_pJueZhanTianJingCheng;
  struct Case {
    const char* name;
    std::function<Msg()> msg;
    std::wstring text;
  } cases[] = {
      {"221", [] { return Msg(221).U8(0).U32(6000).Z(u"Bob"); }, L"名Bob"},
      {"221 name without terminator", [] { return Msg(221).U8(0).U32(6000).Z(u"Bo", false); }, L"名Bo"},
      {"221 cut in a unit", [] { return Msg(221).U8(0).U32(6000).Z(u"Bo", false).U8('b'); }, L"名Bo"},
      {"221 ignores 6947", [] { return Msg(221).U8(0).U32(6947).Z(u"Bob"); }, L""},
      {"221 missing row", [] { return Msg(221).U8(0).U32(95000).Z(u"Bob"); }, L""},
      {"221 cut before the name", [] { return Msg(221).U8(0).U32(6000); }, L"名"},
      {"292", [] { return Msg(292).U8(0).U32(6000).Z(u"Ann"); }, L"名Ann"},
      {"343", [] { return Msg(343).U8(0).U32(6001).SText(u"甲").SText(u"乙"); }, L"甲与乙"},
      {"205 second name past the end", [] { return Msg(205).U8(0).U32(6001).SText(u"甲").U8(5).U16('x'); }, L""},
      {"346", [] { return Msg(346).U8(0).U32(6001).SText(u"丙").SText(u"丁"); }, L"丙与丁"},
      {"597 6952", [] { return Msg(597).U8(0).U32(6952).U32(1).Z(u"Eve"); }, L"Eve得紫微和天府"},
      {"597 only 6952", [] { return Msg(597).U8(0).U32(6000).U32(1).Z(u"Eve"); }, L""},
      {"597 second star missing", [] { return Msg(597).U8(0).U32(6952).U32(2).Z(u"Eve"); }, L""},
      {"597 cut before the name", [] { return Msg(597).U8(0).U32(6952).U32(1); }, L"得紫微和天府"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rolling().m_strText.clear();
    Msg m = c.msg();
    Send(m);
    EXPECT_EQ(Rolling().m_strText, c.text);
  }
  // 292 with either configured id hides the battle window and clears its flag, row or not.
  for (DWORD id : {95010u, 95011u}) {
    battle.Show(1);
    battle.m_bLoaded = 1;
    Msg m = Msg(292).U8(0).U32(id).Z(u"x");
    Send(m);
    EXPECT_EQ(battle.IsShow(), 0) << id;
    EXPECT_EQ(battle.m_bLoaded, 0) << id;
  }
  // 268: text 21600 in the first strip with the home server's name and the plain names.
  Msg kuafu = Msg(268).SText(u"甲").SText(u"乙").SText(u"").SText(u"");
  Send(kuafu);
  std::wstring first = L"甲";
  const std::wstring server = g.GetServerNameByGS(CVLMCommon_Player::KuaFu_GSIDByKuaFuName(first));
  const std::wstring expected = server + L"的甲和乙";
  CVLMClient_GUI_RevolvingTip& strip = *chain().m_pRevolvingTip;
  EXPECT_TRUE(strip.m_strText == expected || (!strip.m_Queue.empty() && strip.m_Queue.back() == expected));
}

// The ready-made texts and the codes: 649, 65, 488, 418, 462, 591, 434.
TEST_F(Notices, CodesAndResultsChooseTheirTexts) {
  struct Case {
    const char* name;
    std::function<Msg()> msg;
    std::wstring text;
  } cases[] = {
      {"649 code 0", [] { return Msg(649).U8(0); }, L"码零"},
      {"649 code 1", [] { return Msg(649).U8(1); }, L"码一"},
      {"649 code 9", [] { return Msg(649).U8(9); }, L"码一"},
      {"649 code 3", [] { return Msg(649).U8(3); }, L"码三"},
      {"65 result 3", [] { return Msg(65).U32(0).U8(3); }, L"结果三"},
      {"65 result 2", [] { return Msg(65).U32(0).U8(2); }, L""},
      {"488", [] { return Msg(488).U8(2).Z(u"公告"); }, L"公告"},
      {"488 without terminator", [] { return Msg(488).U8(2).Z(u"公", false); }, L"公"},
      {"488 a surrogate pair, a lone one and one cut off", [] { return Msg(488).U8(2).Z(u"a\U0001F600b\xDC00" u"c\xD800", false); },
       L"a\U0001F600b\xFFFD" L"c\xFFFD"},
      {"591 sub-code 2", [] { return Msg(591).U8(2); }, L"特二"},
      {"434 result 2", [] { return Msg(434).U8(0).U8(2); }, L"签二"},
      {"434 result 7", [] { return Msg(434).U8(0).U8(7); }, L"签7"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rolling().m_strText.clear();
    Msg m = c.msg();
    Send(m);
    EXPECT_EQ(Rolling().m_strText, c.text);
  }
  // 65 with result 0 puts an empty line, which the rolling notice drops like result 2's none.
  const size_t lines = Rolling().m_Lines.size();
  Rolling().m_strText.clear();
  Msg empty = Msg(65).U32(0).U8(0);
  Send(empty);
  EXPECT_EQ(Rolling().m_Lines.size(), lines);
  EXPECT_EQ(Rolling().m_strText, L"");
  // 418 and 462.
  Msg copy = Msg(418).Z(u"副本");
  Send(copy);
  EXPECT_EQ(chain().m_pShowText->m_strText, L"副本");
  Msg tip = Msg(462).U32(123456);
  Send(tip);
  ASSERT_NE(chain().m_pTip->Find(247), nullptr);
  EXPECT_EQ(chain().m_pTip->Find(247)->dSeconds, 123456.0);
  // 591: sub-code 0 with 0 seconds starts no countdown and still hides the death box.
  CVLMClient_GUI_DeadMsgBox& dead = *chain().m_pDeadMsgBox;
  dead.Show(1);
  Msg zero = Msg(591).U8(0).U16(0).U32(6005);
  Send(zero);
  EXPECT_EQ(Rolling().m_strCountdownFormat, L"");
  EXPECT_EQ(dead.m_bShow, 0);
  dead.Show(1);
  Msg count = Msg(591).U8(0).U16(5).U32(6005);
  Send(count);
  EXPECT_EQ(Rolling().m_strCountdownFormat, L"倒%d");
  EXPECT_EQ(Rolling().m_dCountdownSeconds, 5.0);
  EXPECT_EQ(dead.m_bShow, 0);
  CVLMCommon::m_TableConfig.m_dwWhereNeedItem[0] = 301001;
  Msg relive = Msg(591).U8(3);
  Send(relive);
  EXPECT_EQ(Rolling().m_strText, L"需" + ItemName(301001));
  EXPECT_EQ(dead.m_bShow, 1);
  const DWORD counter = g.m_dwHeroCounter591;
  Msg four = Msg(591).U8(4);
  Send(four);
  EXPECT_EQ(dead.m_bShow, 0);
  EXPECT_EQ(g.m_dwHeroCounter591, counter + 1);
  // 434: kind 3 with result 0 clears the state of kind 1 and keeps the page.
  CVLMClient_GUI_DaySign& sign = *chain().m_pDaySign;
  g.m_byTimedRewardState[0] = g.m_byTimedRewardState[1] = 9;
  sign.m_nPage = 0;
  sign.Show(1);
  Msg kind3 = Msg(434).U8(3).U8(0);
  Send(kind3);
  EXPECT_EQ(g.m_byTimedRewardState[1], 0);
  EXPECT_EQ(g.m_byTimedRewardState[0], 9);
  EXPECT_EQ(sign.m_nPage, 0);
  EXPECT_EQ(Rolling().m_strText, L"签零");
  Msg kind0 = Msg(434).U8(0).U8(0);
  Send(kind0);
  EXPECT_EQ(g.m_byTimedRewardState[0], 0);
  EXPECT_EQ(sign.m_nPage, 1);
  Msg five = Msg(434).U8(0).U8(5);
  Send(five);
  EXPECT_EQ(g.m_byTimedRewardState[0], 3);
  Msg cut = Msg(434);
  Send(cut);  // kind 0, result 0 read as zeros
  EXPECT_EQ(g.m_byTimedRewardState[0], 0);
}

// The NPC dialog: its text, and the options of its NPC only, with their buttons;
// a count beyond the entries that arrived and a text that fills its field.
TEST_F(Notices, NpcDialogTakesTheTextAndItsOwnOptions) {
  CVLMClient_GUI_NpcDlg& npc = *chain().m_pNpcDlg;
  Msg talk = Msg(204).U32(42).Z(u"你好");
  Send(talk);
  EXPECT_EQ(npc.m_dwNpcID, 42u);
  EXPECT_EQ(npc.m_strText, L"你好");
  EXPECT_EQ(npc.IsShow(), 1);
  auto entry = [](Msg& m, BYTE kind, DWORD id, const std::u16string& text) {
    m.U8(kind).U32(id).Z(text, false).Fill(66 - 2 * text.size());
  };
  struct Case {
    const char* name;
    DWORD npcID;
    BYTE n;
    int entries;
    std::vector<int> flags;
  } cases[] = {
      {"one option", 42, 1, 1, {0}},
      {"two options", 42, 2, 2, {1, 1}},
      {"another NPC", 43, 2, 2, {}},
      {"n beyond the entries", 42, 5, 2, {1, 1}},
      {"n above 20", 42, 255, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    npc.m_Options.clear();
    Msg m = Msg(701).U32(c.npcID).U8(c.n);
    for (int i = 0; i < c.entries; ++i) entry(m, static_cast<BYTE>(3 + i), 100 + i, u"选项");
    Send(m);
    ASSERT_EQ(npc.m_Options.size(), c.flags.size());
    for (size_t i = 0; i < c.flags.size(); ++i) {
      const WORD button = static_cast<WORD>(1013 + i);
      ASSERT_EQ(npc.m_Options.count(button), 1u);
      EXPECT_EQ(npc.m_Options[button].wButtonID, button);
      EXPECT_EQ(npc.m_Options[button].dwOptionID, 100 + i);
      EXPECT_EQ(npc.m_Options[button].byKind, 3 + i);
      EXPECT_EQ(npc.m_Options[button].strText, L"选项");
    }
  }
  // A text of 33 units fills its field: it ends there, the next entry is read in place.
  npc.m_Options.clear();
  const std::u16string full(33, u'长');
  Msg m = Msg(701).U32(42).U8(2).U8(1).U32(7).Z(full, false);
  entry(m, 2, 8, u"短");
  Send(m);
  ASSERT_EQ(npc.m_Options.size(), 2u);
  EXPECT_EQ(npc.m_Options[1013].strText, W(full));
  EXPECT_EQ(npc.m_Options[1014].strText, L"短");
  EXPECT_EQ(npc.m_Options[1014].dwOptionID, 8u);
  // NpcTalk cut short: an empty text and NPC 0.
  Msg cut = Msg(204).U16(1);
  Send(cut);
  EXPECT_EQ(npc.m_dwNpcID, 0u);
  EXPECT_EQ(npc.m_strText, L"");
}

// 371: the last text of an actor is kept and goes to the clipboard as ANSI text; with the
// clipboard held elsewhere the text is still kept and the clipboard left alone.
TEST_F(Notices, ActorClipTextKeepsTheLastTextAndCopiesIt) {
  CVLMClient_Player* player = RX_NEW(CVLMClient_Player, 1);
  player->Create(100001, 77);
  g.m_Players[77] = player;
  const int refreshed = player->m_Board.m_nRefreshed;
  auto clip = [](DWORD time, const std::u16string& text) { return Msg(371).U32(77).U32(time).Z(text); };
  auto clipboard = [] {
    std::string text;
    if (!OpenClipboard(nullptr)) return std::string("(closed)");
    HANDLE h = GetClipboardData(CF_TEXT);
    if (const char* p = h != nullptr ? static_cast<const char*>(GlobalLock(h)) : nullptr) {
      text = p;
      GlobalUnlock(h);
    }
    CloseClipboard();
    return text;
  };
  Msg first = clip(1, u"第一");
  Send(first);
  Msg second = clip(2, u"第二 text");
  Send(second);
  ASSERT_EQ(g.m_ActorClipTexts.count(77), 1u);
  EXPECT_EQ(g.m_ActorClipTexts[77].first, L"第二 text");
  EXPECT_EQ(g.m_ActorClipTexts[77].second, 2u);
  EXPECT_EQ(player->m_Board.m_nRefreshed, refreshed + 2);
  std::string ansi;
  CRXKernel_String::Unicode2Ansi(L"第二 text", ansi);
  EXPECT_EQ(clipboard(), ansi);
  // An empty text leaves the clipboard as it was.
  Msg empty = clip(3, u"");
  Send(empty);
  EXPECT_EQ(g.m_ActorClipTexts[77].first, L"");
  EXPECT_EQ(clipboard(), ansi);
  // Another thread holds the clipboard: the text is kept, the clipboard untouched.
  std::mutex lock;
  std::condition_variable cv;
  int step = 0;
  std::thread holder([&] {
    const BOOL opened = OpenClipboard(nullptr);
    {
      std::lock_guard<std::mutex> guard(lock);
      step = opened ? 1 : -1;
    }
    cv.notify_all();
    std::unique_lock<std::mutex> wait(lock);
    cv.wait(wait, [&] { return step == 2; });
    if (opened) CloseClipboard();
  });
  {
    std::unique_lock<std::mutex> wait(lock);
    cv.wait(wait, [&] { return step != 0; });
  }
  ASSERT_EQ(step, 1);
  Msg held = clip(4, u"第三");
  Send(held);
  {
    std::lock_guard<std::mutex> guard(lock);
    step = 2;
  }
  cv.notify_all();
  holder.join();
  EXPECT_EQ(g.m_ActorClipTexts[77].first, L"第三");
  EXPECT_EQ(clipboard(), ansi);
  // Cut short: the text ends with the message; a message of the header only keeps an empty
  // text for actor 0.
  Msg cut = Msg(371).U32(77).U32(5).Z(u"半", false).U8('x');
  Send(cut);
  EXPECT_EQ(g.m_ActorClipTexts[77].first, L"半");
  Msg header(371);
  Send(header);
  EXPECT_EQ(g.m_ActorClipTexts.count(0), 1u);
}

// 522: the hero's gain and another player's, the player's name as CDATA text; no line for
// an unknown item or a player out of view.
TEST_F(Notices, GainAnnouncesTheItemLink) {
  CVLMClient_GUI_Chat& chat = *chain().m_pChat;
  CVLMClient_Player* player = RX_NEW(CVLMClient_Player, 1);
  player->Create(100001, 77);
  player->m_strName = L"A]]>B";
  g.m_Players[77] = player;
  const std::wstring link = CVLMClient_GUI_ItemLink::GetItemLinkXML(5, 301001);
  ASSERT_FALSE(link.empty());
  EXPECT_TRUE(CVLMClient_GUI_ItemLink::GetItemLinkXML(5, 42).empty());
  // The chat's lines of kind 5 (the rolling notice copies its own lines as kind 1).
  const size_t mark = chat.PaneLines(17).size();
  auto gains = [&chat, mark] {
    std::vector<std::wstring> lines;
    for (const auto& line : vlt::SystemMessages(chat, mark))
      if (line.second == 5) lines.push_back(line.first);
    return lines;
  };
  Msg hero = Msg(522).U32(301001).U32(5).U32(g.m_pHero->m_dwID);
  Send(hero);
  ASSERT_EQ(gains().size(), 1u);
  EXPECT_EQ(gains()[0], L"你获得了 " + link);
  EXPECT_EQ(Rolling().m_strText, L"你获得了 [" + ItemName(301001) + L"]");
  Msg other = Msg(522).U32(301001).U32(5).U32(77);
  Send(other);
  ASSERT_EQ(gains().size(), 2u);
  EXPECT_EQ(gains()[1], L"<![CDATA[" + vlm_markup::CDataText(L"A]]>B") + L" 获得了 ]]></char><char>" + link);
  EXPECT_EQ(gains()[1].find(L"A]]>B"), std::wstring::npos);
  // A player out of view, an item without a row, a message cut before the player.
  Msg away = Msg(522).U32(301001).U32(5).U32(99);
  Send(away);
  Msg unknown = Msg(522).U32(42).U32(5).U32(77);
  Send(unknown);
  Msg cut = Msg(522).U32(301001).U16(5);
  Send(cut);
  EXPECT_EQ(gains().size(), 2u);
}

// The windows handed data: 376, 271, 510, 549, 630, 666.
TEST_F(Notices, WindowsGetTheirData) {
  chain().m_pRadar->m_bNameRefresh = 0;
  Msg radar = Msg(376).U8(1);
  Send(radar);
  EXPECT_EQ(g.m_byRadarFlag, 1);
  EXPECT_EQ(chain().m_pRadar->m_bNameRefresh, 1);
  g.m_dwAwardMarker = 5;
  Msg clear(271);
  Send(clear);
  EXPECT_EQ(g.m_dwAwardMarker, 0u);
  // 510 only during activity 14.
  CVLMClient_GUI_TeamMate& mate = *chain().m_pTeamMate;
  Msg effect = Msg(510).U32(201232);
  Send(effect);
  EXPECT_EQ(mate.m_dwLastItemEffect, 0u);
  g.m_HeroCopyInfo.m_mapRecords[14];
  Send(effect);
  EXPECT_EQ(mate.m_dwLastItemEffect, 201232u);
  // 549 claims one entry but holds none: no row is read past the end; the list still shows.
  Msg arena = Msg(549).U8(1).U32(2);
  Send(arena);
  EXPECT_EQ(chain().m_pLeiTaiResult->m_nForm, 1);
  EXPECT_TRUE(chain().m_pLeiTaiResult->m_vecRows[0].empty());
  EXPECT_NE(chain().m_pLeiTaiResult->IsShow(), 0);
  // 630: n of 3 with two whole entries and part of a third.
  CVLMClient_GUI_GMWatchItem& watch = *chain().m_pGMWatchItem;
  Msg items = Msg(630).U32(55).U8(3);
  items.Fill(12).U8(1).Fill(30).Fill(12).U8(3).Fill(30).Fill(20);
  Send(items);
  EXPECT_EQ(watch.m_dwWatchedID, 55u);
  EXPECT_EQ(watch.IsShow(), 1);
  EXPECT_EQ(watch.m_vecEquip.size(), 1u);
  EXPECT_TRUE(watch.m_vecBag.empty());
  EXPECT_EQ(watch.m_vecStorage.size(), 1u);
  Msg none = Msg(630).U32(56);
  Send(none);
  EXPECT_TRUE(watch.m_vecEquip.empty() && watch.m_vecStorage.empty());
  const size_t boxes = m_Engine->BoxCount();
  Msg mark = Msg(666).U8(1).U32(2);
  Send(mark);
  EXPECT_EQ(m_Engine->BoxCount(), boxes);  // taken, not the core's box
}

// The scripted server's notices of a world entry reach each display mode's window.
TEST_F(Notices, ScriptedServerNoticesReachEachMode) {
  const CVLMClient_Table_ShowInfo* row = g.m_TableShowInfoMgr.Query(1);
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->m_wstrText, L"获得%d金币");
  auto send = [this](const tzt::Bytes& bytes) {
    std::vector<BYTE> buffer(bytes.begin(), bytes.end());
    g.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(buffer.data()));
  };
  send(tzt::GameServer::RollingText(0, u"欢迎"));
  EXPECT_EQ(Rolling().m_strText, L"欢迎");
  for (BYTE mode = 0; mode <= 5; ++mode) send(tzt::GameServer::ShowInfo(mode, 1, {100u * (mode + 1u)}));
  EXPECT_EQ(Rolling().m_strText, L"获得100金币");
  EXPECT_EQ(chain().m_pRevolvingTip->m_strText, L"获得200金币");
  EXPECT_EQ(chain().m_pRevolvingTip2->m_strText, L"获得300金币");
  EXPECT_EQ(chain().m_pShowText->m_strText, L"获得400金币");
  EXPECT_EQ(g.m_GUI_Mgr.MsgBoxInfo().m_strText, L"获得500金币");
  EXPECT_EQ(chain().m_pAntiAddiction->m_strMarkup, L"获得600金币");
}

}  // namespace
