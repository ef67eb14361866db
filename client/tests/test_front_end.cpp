// The front end's dialogs: the login request from the login dialog (checks, trim, the
// 16-character cut, the scramble, the remembered account), the grouped server list with its
// state words, marks, escaping and the line question, the role-count rules and the name
// check, and the shuffled password keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <set>
#include <thread>

#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Merge.h"
#include "TestGameServer.h"
#include "VLClient_Engine.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Modal.h"
#include "RXGUI_Button.h"
#include "VLMClient_GUI_CreateRole.h"
#include "VLMClient_GUI_IDs.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_GUI_Login.h"
#include "VLMClient_GUI_PassWordKeyBoard.h"
#include "VLMClient_GUI_SelectRole.h"
#include "VLMClient_GUI_ServerList.h"
#include "VLMClient_Global.h"
#include "tzp_browser.h"

namespace {

// ---- login dialog ----

TEST(FrontEndLogin, EachRefusalHasItsTextAndTheAccountIsTrimmed) {
  const struct {
    const wchar_t* account;
    const wchar_t* password;
    DWORD text;
    const wchar_t* trimmed;
  } cases[] = {
      {L"", L"pw", 2101, L""},
      {L"   ", L"pw", 2123, L""},  // only blanks: an invalid account, not an empty edit
      {L" \t\r\nab_9 \n", L"pw", 0, L"ab_9"},
      {L" demo ", L"", 2102, L"demo"},
      {L"a-b", L"pw", 2123, L"a-b"},
      {L"中文", L"pw", 2123, L"中文"},
      {L"a b", L"pw", 2123, L"a b"},
      {L"Zz09_", L"x", 0, L"Zz09_"},
  };
  for (const auto& c : cases) {
    std::wstring account = c.account;
    EXPECT_EQ(CVLMClient_GUI_Login::CheckInput(account, c.password), c.text) << c.text;
    EXPECT_EQ(account, c.trimmed);
  }
}

TEST(FrontEndLogin, PagesOpenOnlyWebAddresses) {
  static std::vector<std::string> opened;
  opened.clear();
  tzp::UrlOpenHook old = tzp::SetUrlOpenHook([](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  EXPECT_EQ(CVLMClient_GUI_Login::PageAddress("127.0.0.1", 8888, CVLMClient_GUI_Login::PAGE_REGISTER),
            "http://127.0.0.1:8888/member_register.php");
  EXPECT_EQ(CVLMClient_GUI_Login::PageAddress("https://pay.example", 0, CVLMClient_GUI_Login::PAGE_RECHARGE),
            "https://pay.example/index.php/Recharge");
  EXPECT_EQ(CVLMClient_GUI_Login::PageAddress("web.example:81/", 8888, CVLMClient_GUI_Login::PAGE_REGISTER),
            "http://web.example:81/member_register.php");
  // A web host that is not a plain host name or address opens nothing.
  const std::string hosts[] = {"example.org", "bad host", "file:///etc", "a\"b", "", "x@evil", "h:", "ftp://h"};
  for (const std::string& host : hosts) {
    const std::string address = CVLMClient_GUI_Login::PageAddress(host, 80, CVLMClient_GUI_Login::PAGE_RESETPASS);
    EXPECT_EQ(tzp::OpenUrl(address), host == "example.org") << host;
  }
  EXPECT_EQ(opened, std::vector<std::string>{"http://example.org/index.php/Service/resetpass"});
  tzp::SetUrlOpenHook(old);
}

class FrontEndSession : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_Server.Start());
    m_Engine.reset(new vlt::Engine(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    vlt::WriteText(m_Engine->m_Folder / "sl.dat",
                   "<List><GS><ID>1</ID><GSID>1</GSID><IP>127.0.0.1</IP><Port>" + std::to_string(m_Server.Port()) +
                       "</Port><FuncServer>127.0.0.1</FuncServer><WebPort>8888</WebPort><Weight>0</Weight></GS>"
                       "<Server><ID>1</ID><Name>Demo</Name><GS>1</GS></Server></List>");
    ASSERT_TRUE(m_Engine->Start());
    g.Process();
  }
  void TearDown() override {
    m_Engine.reset();
    m_Server.Stop();
  }
  // Frames until the condition holds; false after 30 s (a hang, on a loaded machine too).
  bool Until(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
      if (condition()) return true;
      g.ProcessFrame(0.01);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
  }
  void Connect() {
    ASSERT_EQ(g.ChooseServer(1, 0), 1);
    ASSERT_TRUE(Until([&] { return g.GetState() == F_CONNECTED; }));
  }
  // Input through the GUI manager, as the window delivers it.
  void Type(const std::wstring& text) {
    for (wchar_t c : text) g.m_GUI_Mgr.OnChar(static_cast<WPARAM>(c), 0);
  }
  void Key(WPARAM key) { g.m_GUI_Mgr.OnKeyDown(key, 0); }
  void Click(WORD dialog, WORD control) { g.m_GUI_Mgr.OnCommand(MAKEWPARAM(dialog, control), MAKELPARAM(0, 1101)); }
  CVLMClient_GUI_LoginChain& Chain() { return g.m_GUI_Mgr.m_LoginChain; }
  static void SetText(CRXGUI_Edit* edit, const wchar_t* text) {
    ASSERT_NE(edit, nullptr);
    edit->SetString(text);
  }

  tzt::GameServer m_Server;
  std::unique_ptr<vlt::Engine> m_Engine;
  CVLMClient_Global& g = g_Global;
};

TEST_F(FrontEndSession, SubmitSendsTheFirstSixteenCharactersScrambled) {
  Connect();
  CVLMClient_GUI_Login& login = Chain().Login();
  // The connection showed the dialog from its script with the input in the account edit.
  ASSERT_NE(Chain().m_pLogin, nullptr);
  ASSERT_EQ(login.IsShow(), 1);
  EXPECT_EQ(login.Focus(), CVLMClient_GUI_Login::FOCUS_ACCOUNT);
  Type(L" abcdefghijklmnopqrst ");  // 20 characters between blanks
  Key(VK_TAB);
  EXPECT_EQ(login.Focus(), CVLMClient_GUI_Login::FOCUS_PASSWORD);
  EXPECT_EQ(Chain().PassWordKeyBoard().IsShow(), 1);
  Type(L"1234");
  EXPECT_EQ(login.Password(), L"1234");
  login.RememberBox()->Check(1);
  Click(I_LOGIN, CVLMClient_GUI_Login::C_LOGIN);
  EXPECT_EQ(login.Account(), L"abcdefghijklmnopqrst");
  EXPECT_EQ(g.m_GUI_Mgr.MsgBoxInfo().m_nType, 3);
  ASSERT_TRUE(m_Server.WaitFor(tzt::GameServer::T_LOGIN));
  const tzt::GameMessage msg = m_Server.Received()[0];
  ASSERT_EQ(msg.bytes.size(), 75u);
  EXPECT_EQ(msg.bytes[0] | msg.bytes[1] << 8, 200);
  EXPECT_EQ(msg.bytes[2] | msg.bytes[3] << 8, 75);  // 41 + 2 x (16 + 1)
  EXPECT_EQ(tzt::GameServer::U32At(msg, 4), static_cast<uint32_t>(g.m_nVersion));
  // The body is scrambled: the digest does not travel readable.
  EXPECT_EQ(std::string(msg.bytes.begin() + 8, msg.bytes.begin() + 40).find("81DC9BDB"), std::string::npos);
  std::u16string account;
  std::string digest;
  uint32_t version = 0;
  ASSERT_TRUE(tzt::GameServer::DecodeLogin(msg, account, digest, version));
  EXPECT_EQ(account, u"abcdefghijklmnop");
  EXPECT_EQ(digest, "81DC9BDB52D04DC20036DBD8313ED055");
  EXPECT_EQ(g.m_Config.AccountName, "abcdefghijklmnopqrst");
  EXPECT_EQ(g.m_GUI_Mgr.m_LoginChain.PassWordKeyBoard().IsShow(), 0);
  // Shown again, the remembered name fills the account edit and the focus is on the password.
  login.Show(0);
  EXPECT_TRUE(login.Account().empty());
  login.RememberBox()->Check(0);
  login.Show(1);
  EXPECT_EQ(login.Account(), L"abcdefghijklmnopqrst");
  EXPECT_NE(login.RememberBox()->IsCheck(), 0);
  EXPECT_EQ(login.Focus(), CVLMClient_GUI_Login::FOCUS_PASSWORD);
  EXPECT_EQ(g.m_GUI_Mgr.m_LoginChain.PassWordKeyBoard().IsShow(), 1);
  EXPECT_TRUE(login.Password().empty());
}

TEST_F(FrontEndSession, AnUncheckedRememberBoxForgetsTheAccount) {
  g.m_Config.AccountName = "old";
  Connect();
  CVLMClient_GUI_Login& login = g.m_GUI_Mgr.m_LoginChain.Login();
  SetText(login.Edit(CVLMClient_GUI_Login::C_ACCOUNT), L"demo");
  SetText(login.Edit(CVLMClient_GUI_Login::C_PASSWORD), L"1234");
  login.RememberBox()->Check(0);
  ASSERT_EQ(login.Submit(), 0u);
  EXPECT_TRUE(g.m_Config.AccountName.empty());
  ASSERT_TRUE(m_Server.WaitFor(tzt::GameServer::T_LOGIN));
}

TEST_F(FrontEndSession, RefusalsAndAnUnconnectedSubmitSendNothing) {
  CVLMClient_GUI_Login& login = g.m_GUI_Mgr.m_LoginChain.Login();
  login.Show(1);
  SetText(login.Edit(CVLMClient_GUI_Login::C_ACCOUNT), L" x-y ");
  SetText(login.Edit(CVLMClient_GUI_Login::C_PASSWORD), L"1234");
  EXPECT_EQ(login.Submit(), 2123u);
  EXPECT_EQ(g.m_GUI_Mgr.MsgBoxInfo().m_nType, 2);
  EXPECT_EQ(login.Account(), L"x-y");  // the trimmed name stays in the edit
  g.m_GUI_Mgr.MsgBoxInfo().Show(0);
  // Not connected: nothing is sent, the keyboard hides.
  SetText(login.Edit(CVLMClient_GUI_Login::C_ACCOUNT), L"demo");
  g.m_GUI_Mgr.m_LoginChain.PassWordKeyBoard().Show(1);
  EXPECT_EQ(login.Submit(), 0u);
  EXPECT_EQ(g.m_GUI_Mgr.m_LoginChain.PassWordKeyBoard().IsShow(), 0);
  EXPECT_TRUE(m_Server.Received().empty());
  // Tab twice returns to the account edit with the keyboard hidden.
  login.SetFocus(CVLMClient_GUI_Login::FOCUS_ACCOUNT);
  EXPECT_EQ(login.OnKeyDown(VK_TAB, 0), 1);
  EXPECT_EQ(g.m_GUI_Mgr.m_LoginChain.PassWordKeyBoard().IsShow(), 1);
  EXPECT_EQ(login.OnKeyDown(VK_TAB, 0), 1);
  EXPECT_EQ(login.Focus(), CVLMClient_GUI_Login::FOCUS_ACCOUNT);
  EXPECT_EQ(g.m_GUI_Mgr.m_LoginChain.PassWordKeyBoard().IsShow(), 0);
  // Enter on the shown dialog submits: an empty account is text 2101.
  SetText(login.Edit(CVLMClient_GUI_Login::C_ACCOUNT), L"");
  EXPECT_EQ(login.OnKeyDown(VK_RETURN, 0), 1);
  EXPECT_EQ(g.m_GUI_Mgr.MsgBoxInfo().IsShow(), 1);
}

TEST_F(FrontEndSession, NameCheckAndRoleCountRules) {
  const struct {
    const wchar_t* name;
    DWORD roles;
    DWORD text;
  } cases[] = {
      {L"", 0, 2116}, {L"a", 0, 2115}, {L"abcdefg", 0, 2115}, {L"abc", 5, 2120}, {L"abc", 6, 2120},
      {L"abc", 4, 0}, {L"甲乙", 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CVLMClient_GUI_CreateRole::CheckName(c.name, c.roles, false), c.text) << c.roles;
  // Creation is offered exactly when the name check can pass; deletion above five roles.
  for (DWORD roles = 0; roles <= 10; ++roles) {
    EXPECT_EQ(CVLMClient_GUI_SelectRole::ShowsCreate(roles),
              CVLMClient_GUI_CreateRole::CheckName(L"abc", roles, false) != 2120)
        << roles;
    EXPECT_EQ(CVLMClient_GUI_SelectRole::ShowsDelete(roles), roles > 5) << roles;
  }
}

// ---- server list ----

CVLMClient_Login::CServer Server(int id, const wchar_t* name, BYTE type, int state = 2, int mark = 0) {
  CVLMClient_Login::CServer s;
  s.ID = id;
  s.Name = name;
  s.Type = type;
  s.State = state;
  s.ShowType = mark;
  return s;
}

TEST_F(FrontEndSession, ServerListGroupsTabsAndTheLastServer) {
  CVLMClient_Login login;
  login.m_Servers[1] = Server(1, L"One", 1);
  login.m_Servers[2] = Server(2, L"Three", 3);
  login.m_Servers[3] = Server(3, L"Five", 5);
  login.m_Servers[4] = Server(4, L"Zero", 0);
  for (auto& entry : login.m_Servers) login.m_ServerOrder.push_back(&entry.second);
  CVLMClient_GUI_ServerList& list = Chain().ServerList();
  ASSERT_NE(Chain().m_pServerList, nullptr);
  const struct {
    int group;
    std::vector<int> servers;
  } cases[] = {{0, {2, 4}}, {1, {1, 2}}, {3, {2}}, {5, {3}}, {4, {}}, {2, {}}, {6, {1, 2, 3, 4}}, {7, {}}};
  for (const auto& c : cases) {
    list.BuildList(c.group, login.m_ServerOrder);
    std::vector<int> got;
    DWORD expect = CVLMClient_GUI_ServerList::msc_dwFirstEntry;
    for (const auto& entry : list.m_EntryMap) {
      EXPECT_EQ(entry.first, expect++);
      got.push_back(entry.second);
    }
    EXPECT_EQ(got, c.servers) << c.group;
    EXPECT_EQ(list.m_dwSelectedEntry, 0u);
    // Each entry is a radio of the list control, bound to the selection.
    for (const auto& entry : list.m_EntryMap) {
      auto* radio = dynamic_cast<CRXGUI_RadioButton*>(list.Text(0)->Query(static_cast<WORD>(entry.first)));
      ASSERT_NE(radio, nullptr) << entry.first;
      EXPECT_EQ(radio->m_pPin, &list.m_dwSelectedEntry);
    }
  }
  // A type-5 server: the list of group 5, tab 15 shown and tab 16 hidden; no last server.
  list.Refresh(login, 0);
  EXPECT_EQ(list.Box(15)->m_bShow, 1);
  EXPECT_EQ(list.Box(16)->m_bShow, 0);
  EXPECT_EQ(list.Box(15)->m_nY, 119);
  EXPECT_EQ(list.Box(1986)->m_strText, L"无");
  EXPECT_EQ(list.m_dwSelectedEntry, 100u);
  EXPECT_EQ(list.ServerOfEntry(100, 0), 3u);
  EXPECT_EQ(list.ServerOfEntry(101, 0), 0u);
  // A last server that is not in the list: "无", yet entry 1986 stays the selection.
  list.Refresh(login, 42);
  EXPECT_EQ(list.Box(1986)->m_strText, L"无");
  EXPECT_EQ(list.m_dwSelectedEntry, 1986u);
  EXPECT_EQ(list.ServerOfEntry(1986, 42), 42u);
  EXPECT_EQ(login.FindServer(42), nullptr);
  list.Refresh(login, 1);
  EXPECT_EQ(list.Box(1986)->m_strText, L"One");
  // Neither type 4 nor 5: both tabs hidden, and the group-4 list is empty.
  login.m_Servers.erase(3);
  login.m_ServerOrder.clear();
  for (auto& entry : login.m_Servers) login.m_ServerOrder.push_back(&entry.second);
  list.Refresh(login, 0);
  EXPECT_EQ(list.Box(15)->m_bShow, 0);
  EXPECT_EQ(list.Box(16)->m_bShow, 0);
  EXPECT_TRUE(list.m_EntryMap.empty());
  EXPECT_EQ(list.m_strListXML, L"<Root><div Algin = Left></div></Root>");
}

TEST_F(FrontEndSession, ServerListEntryMarkupStateWordsEscapingAndMarks) {
  EXPECT_EQ(CVLMClient_GUI_ServerList::MakeEntryMarkup(100, Server(1, L"Demo", 1, 3), 12, L"宋体"),
            L"<control Type = radio Left = 722 Top = 283 Right = 865 Bottom = 426 \t\tID = 100 Path = "
            L"\"gui/image/ServerList.tga\" OffsetX = 17 Text = \"Demo  -  </char><char Color = ffff9600>繁忙"
            L"</char><char>\" Size = 12 Font = 宋体 Algin = 2 HV = 0/><char><![CDATA[\u3000 ]]></char>");
  const struct {
    int state;
    const wchar_t* part;
  } states[] = {{0, L">维护<"}, {1, L"ff00ff00>良好<"}, {2, L"ffffffff>正常<"}, {4, L"ffff0000>爆满<"}};
  for (const auto& s : states)
    EXPECT_NE(CVLMClient_GUI_ServerList::MakeEntryMarkup(100, Server(1, L"A", 1, s.state), 12, L"f").find(s.part),
              std::wstring::npos);
  EXPECT_EQ(CVLMClient_GUI_ServerList::MakeEntryMarkup(100, Server(1, L"A", 1, 9), 12, L"f").find(L"Color"),
            std::wstring::npos);
  // A name from sl.dat cannot end the attribute or open an element.
  const std::wstring hostile =
      CVLMClient_GUI_ServerList::MakeEntryMarkup(100, Server(1, L"x\" ID = 5/><a>&'", 1, 9), 12, L"f");
  EXPECT_NE(hostile.find(L"Text = \"x&quot; ID = 5/&gt;&lt;a&gt;&amp;&apos;  -  \""), std::wstring::npos);
  // Thirty-one marked servers, every second entry followed by a gap: thirty marks.
  CVLMClient_Login login;
  for (int i = 0; i < 31; ++i) login.m_Servers[i] = Server(i, L"S", 2, 2, 1 + i % 3);
  for (auto& entry : login.m_Servers) login.m_ServerOrder.push_back(&entry.second);
  CVLMClient_GUI_ServerList& list = Chain().ServerList();
  list.BuildList(2, login.m_ServerOrder);
  EXPECT_EQ(list.m_EntryMap.size(), 31u);
  ASSERT_EQ(list.Marks().size(), 30u);
  EXPECT_EQ(list.Marks()[4], std::make_pair(DWORD{104}, 2));
  // A rebuild releases them first.
  list.BuildList(2, login.m_ServerOrder);
  EXPECT_EQ(list.Marks().size(), 30u);
  size_t gaps = 0;
  for (size_t at = 0; (at = list.m_strListXML.find(L"<br Gap = 5 />", at)) != std::wstring::npos; ++at) ++gaps;
  EXPECT_EQ(gaps, 15u);
}

TEST(FrontEndServerList, OnlyASecondOrThirdLineAsksWhichLine) {
  CVLMClient_Login::CServer s = Server(1, L"A", 1);
  s.Address[0].Port = 1;
  EXPECT_FALSE(CVLMClient_GUI_ServerList::AsksForLine(s));
  s.Address[2].Port = 3;
  EXPECT_TRUE(CVLMClient_GUI_ServerList::AsksForLine(s));
  s.Address[2].Port = 0;
  s.Address[1].Port = 2;
  EXPECT_TRUE(CVLMClient_GUI_ServerList::AsksForLine(s));
}

// ---- password keyboard ----

int ClassOf(WORD id) {
  if (id >= 1 && id <= 10) return 0;
  static const std::set<WORD> symbols = {0, 11, 12, 24, 25, 35, 36, 37, 45, 46, 47};
  return symbols.count(id) != 0 ? 1 : 2;
}

// The place number under a position relative to the keyboard (-1 when none).
int PlaceAt(int x, int y) {
  static const int first[4] = {0, 14, 26, 38};
  if ((y - 12) % 23 != 0) return -1;
  const int row = (y - 12) / 23;
  if (row < 0 || row > 3) return -1;
  const int left = row == 0 ? 12 : 35;
  if ((x - left) % 23 != 0 || x < left) return -1;
  return first[row] + (x - left) / 23;
}

TEST_F(FrontEndSession, KeyBoardHasEveryKeyOnceOnAPlaceOfItsClassAndANewOrderPerOpening) {
  srand(7);
  CVLMClient_GUI_PassWordKeyBoard& keys = Chain().PassWordKeyBoard();
  ASSERT_NE(Chain().m_pPassWordKeyBoard, nullptr);
  CVLMClient_GUI_Login& login = Chain().Login();
  EXPECT_EQ(keys.m_Digits.size(), 10u);
  EXPECT_EQ(keys.m_Symbols.size(), 11u);
  EXPECT_EQ(keys.m_Letters.size(), 26u);
  const unsigned before = keys.m_nShuffles;
  std::set<std::vector<int>> layouts;
  for (int round = 0; round < 50; ++round) {
    keys.ShowAtLogin();
    const CRXGUI_Control* account = login.Query(CVLMClient_GUI_Login::C_ACCOUNT);
    EXPECT_EQ(keys.m_nX, login.m_nX + account->m_nX - 75);
    EXPECT_EQ(keys.m_nY, login.m_nY + account->m_nY - 120);
    std::set<int> places;
    std::vector<int> layout;
    for (WORD id = 0; id < 48; ++id) {
      if (id == 13) continue;
      const CRXGUI_Control* key = keys.Query(id);
      const CRXGUI_Control* label = keys.Query(static_cast<WORD>(id + 500));
      ASSERT_NE(key, nullptr);
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->m_nX, key->m_nX);  // the label follows its key
      EXPECT_EQ(label->m_nY, key->m_nY);
      const int place = PlaceAt(key->m_nX, key->m_nY);
      ASSERT_GE(place, 0) << id;
      EXPECT_NE(place, 13);
      EXPECT_LT(place, 48);
      EXPECT_EQ(ClassOf(static_cast<WORD>(place)), ClassOf(id)) << id << " at " << place;
      EXPECT_TRUE(places.insert(place).second) << "two keys on place " << place;
      layout.push_back(place);
    }
    layouts.insert(layout);
  }
  EXPECT_EQ(keys.m_nShuffles - before, 50u);
  EXPECT_GT(layouts.size(), 45u);  // the layouts repeat only by chance
}

TEST_F(FrontEndSession, KeyBoardKeysTypeTheirCharactersIntoThePasswordEdit) {
  const struct {
    WORD id;
    wchar_t off, on;
  } cases[] = {{10, L'0', L')'}, {1, L'1', L'!'}, {9, L'9', L'('}, {0, L'`', L'~'}, {36, L'\'', L'"'},
               {37, L'\\', L'|'}, {47, L'/', L'?'}, {14, L'a', L'A'}, {26, L'k', L'K'}, {44, L'z', L'Z'}};
  for (const auto& c : cases) {
    EXPECT_EQ(CVLMClient_GUI_PassWordKeyBoard::KeyChar(c.id, false), c.off) << c.id;
    EXPECT_EQ(CVLMClient_GUI_PassWordKeyBoard::KeyChar(c.id, true), c.on) << c.id;
  }
  EXPECT_EQ(CVLMClient_GUI_PassWordKeyBoard::LetterIndex(13), 255);
  EXPECT_EQ(CVLMClient_GUI_PassWordKeyBoard::LetterIndex(24), 255);
  CVLMClient_GUI_PassWordKeyBoard& keys = Chain().PassWordKeyBoard();
  CVLMClient_GUI_Login& login = Chain().Login();
  login.Show(1);
  login.SetFocus(CVLMClient_GUI_Login::FOCUS_PASSWORD);
  const unsigned before = keys.m_nShuffles;
  // Clicks through the GUI manager, as the window delivers the keys' events.
  Click(I_PASSWORDKEYBOARD, 10);
  dynamic_cast<CRXGUI_CheckBox*>(keys.Query(48))->Check(1);
  Click(I_PASSWORDKEYBOARD, 10);
  EXPECT_EQ(login.Password(), L"0)");
  EXPECT_EQ(keys.m_nShuffles - before, 2u);
  Click(I_PASSWORDKEYBOARD, 48);  // Shift: no character, no new order
  Click(I_PASSWORDKEYBOARD, 13);  // Backspace: the last character goes, no new order
  EXPECT_EQ(login.Password(), L"0");
  EXPECT_EQ(keys.m_nShuffles - before, 2u);
  // Esc hides the keyboard.
  EXPECT_EQ(keys.OnKeyDown(VK_ESCAPE, 0), 1);
  EXPECT_EQ(keys.IsShow(), 0);
}

// The characters of a key's label that its draw puts on screen (a glyph part inside the
// label's view), each checked to lie inside the key; their count.
size_t DrawnInsideKey(CRXGUI_Control* pLabel, CRXGUI_Control* pKey) {
  CRXGUI_Cooking* label = dynamic_cast<CRXGUI_Cooking*>(pLabel);
  EXPECT_NE(label, nullptr);
  if (label == nullptr || pKey == nullptr) return 0;
  size_t drawn = 0;
  for (CRXGUI_Cooking_Line* line = label->m_Lines.Head(); line != nullptr; line = line->m_pNext) {
    for (DWORD i = 0; i < line->m_vElement.Size(); ++i) {
      CRXGUI_Cooking_Element* e = line->m_vElement.Data()[i];
      if (e->m_dwType != CRXGUI_Cooking_Element::TYPE_CHAR) continue;
      const CRXGUI_Cooking_Char* c = static_cast<const CRXGUI_Cooking_Char*>(e);
      if (c->m_rcSrc.width == 0 || c->m_rcSrc.height == 0) continue;
      ++drawn;
      const int x = label->m_nX + c->m_ptDraw.x - 1, y = label->m_nY + c->m_ptDraw.y - 1;
      EXPECT_GE(x, pKey->m_nX);
      EXPECT_GE(y, pKey->m_nY);
      EXPECT_LE(x + static_cast<int>(c->m_rcSrc.width), pKey->m_nX + static_cast<int>(pKey->Width()));
      EXPECT_LE(y + static_cast<int>(c->m_rcSrc.height), pKey->m_nY + static_cast<int>(pKey->Height()));
    }
  }
  return drawn;
}

TEST_F(FrontEndSession, KeyBoardAndKeypadsDrawTheirKeysCharactersInsideTheKeys) {
  CVLMClient_GUI_PassWordKeyBoard& keys = Chain().PassWordKeyBoard();
  for (int round = 0; round < 3; ++round) {
    keys.ShowAtLogin();  // a new order each time: the labels follow their keys
    for (WORD id = 0; id <= 48; ++id) {
      // One character per key, "<-" on Backspace, at least "Shi" of "Shift" (cut at the key's edge).
      const size_t want = id == 13 ? 2 : id == 48 ? 3 : 1;
      EXPECT_GE(DrawnInsideKey(keys.Query(static_cast<WORD>(id + 500)), keys.Query(id)), want) << "key " << id;
    }
  }
  CVLMClient_GUI_PWD2Setting* set = g.m_GUI_Mgr.m_ModalChain.m_pPWD2Setting;
  ASSERT_NE(set, nullptr);
  set->Open();
  for (WORD key = 100; key < 110; ++key)
    EXPECT_EQ(DrawnInsideKey(set->Query(static_cast<WORD>(key + 1000)), set->Query(key)), 1u) << "keypad key " << key;
}

}  // namespace

namespace {

// ---- role selection ----

TEST_F(FrontEndSession, PreselectionPagesPromptsAndTheSelectionRequest) {
  Connect();
  std::vector<tzt::GameServer::Role> roles;
  for (uint32_t i = 0; i < 7; ++i) roles.push_back({10 + i, i == 5 ? 900u : 100u + i, u"r" + std::u16string(1, u'0' + i)});
  roles[2].name = u"abcdefg";  // seven characters: renamed before entering
  roles[3].rename = 1;
  m_Server.On(tzt::GameServer::T_LOGIN, {tzt::GameServer::AccountPlayers(77, roles)});
  ASSERT_EQ(g.RequestLogin(L"demo", L"1234"), 1);
  ASSERT_TRUE(Until([&] { return g.GetState() == F_SELECTROLE; }));
  CVLMClient_GUI_SelectRole& select = g.m_GUI_Mgr.m_LoginChain.SelectRole();
  g.m_Login.m_CurPlayerID = 0;
  select.Refresh(g.m_Login, false);
  // The greatest ordering value (role 15, position 5) on page 1, slot 0.
  EXPECT_EQ(select.m_nSelected, 5);
  EXPECT_EQ(select.m_dwPage, 1u);
  EXPECT_EQ(select.m_dwSlotPin, 0u);
  // Page 1 holds roles 5 and 6: slots 0 and 1 with their texts, the page buttons, delete
  // and no create.
  for (WORD slot = 0; slot < 5; ++slot) {
    EXPECT_EQ(select.Shown(slot), slot < 2) << slot;
    EXPECT_EQ(select.Shown(static_cast<WORD>(100 + slot)), slot < 2) << slot;
  }
  EXPECT_TRUE(select.Shown(24));
  EXPECT_TRUE(select.Shown(25));
  EXPECT_FALSE(select.Shown(21));
  EXPECT_TRUE(select.Shown(22));
  EXPECT_NE(select.Info(0)->m_Lines.Head(), nullptr);
  // The long name asks first, before the rename flag: the text-input box of type 18 with
  // the role id and the name.
  CVLMClient_GUI_MsgBoxInput* input = g.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput;
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->IsShow(), 1);
  EXPECT_EQ(input->m_nType, 18);
  EXPECT_EQ(input->m_nParam1, 12);
  EXPECT_NE(input->m_strPrompt.find(L"abcdefg"), std::wstring::npos);
  input->Show(0);
  select.Refresh(g.m_Login, true);  // a restricted server asks nothing
  EXPECT_EQ(input->IsShow(), 0);
  // The last role entered wins over the ordering value.
  g.m_Login.m_CurPlayerID = 11;
  select.Refresh(g.m_Login, false);
  EXPECT_EQ(select.m_nSelected, 1);
  EXPECT_EQ(select.m_dwPage, 0u);
  // The next page through its button shows slot 0 of page 1; the previous one page 0.
  input->Show(0);
  select.OnCommand(MAKEWPARAM(I_SELECTROLE, 25), MAKELPARAM(0, 1101));
  EXPECT_EQ(select.m_dwPage, 1u);
  EXPECT_EQ(select.m_nSelected, 5);
  select.OnCommand(MAKEWPARAM(I_SELECTROLE, 25), MAKELPARAM(0, 1101));  // not past the last page
  EXPECT_EQ(select.m_dwPage, 1u);
  select.OnCommand(MAKEWPARAM(I_SELECTROLE, 24), MAKELPARAM(0, 1101));
  EXPECT_EQ(select.m_dwPage, 0u);
  select.m_dwSlotPin = 1;
  select.SelectSlot();
  // The delete question for the selected role.
  ASSERT_TRUE(select.AskDelete());
  EXPECT_EQ(input->m_nType, 24);
  EXPECT_EQ(input->m_nParam1, 11);
  EXPECT_NE(input->m_strPrompt.find(L"r1"), std::wstring::npos);
  input->Show(0);
  // Entering with the seven-character name asks for a rename and sends nothing.
  select.m_dwSlotPin = 2;
  select.SelectSlot();
  EXPECT_EQ(select.EnterWorld(false), 0u);
  EXPECT_EQ(input->m_nType, 18);
  EXPECT_EQ(input->m_nParam1, 12);
  // The new name typed into the box and confirmed: the rename request (405) for role 12.
  SetText(input->Edit(), L"新名");
  input->Confirm();
  ASSERT_TRUE(m_Server.WaitFor(405));
  EXPECT_EQ(tzt::GameServer::U32At(m_Server.Received().back(), 4), 12u);
  input->Show(0);
  // Entering with role 13: message 365 with its id, text 2106, the role kept.
  select.m_dwSlotPin = 3;
  select.SelectSlot();
  EXPECT_EQ(select.EnterWorld(false), 2106u);
  EXPECT_EQ(g.m_Login.m_CurPlayerID, 13u);
  ASSERT_TRUE(m_Server.WaitFor(365));
  EXPECT_EQ(tzt::GameServer::U32At(m_Server.Received().back(), 4), 13u);
}

// The Caps Lock bubble's frame is the nine pieces of its picture, stretched around the text
// and placed under the password edit; role selection keeps its buttons' places on a resize
// (the script's layout counting as 1024 x 768 when the old size is 800 x 600).
TEST_F(FrontEndSession, TheCapsLockBubbleFrameAndTheRoleScreenLayout) {
  CVLMClient_GUI_Login& login = Chain().Login();
  auto* frame = dynamic_cast<CRXGUI_Merge*>(login.Query(CVLMClient_GUI_Login::C_CAPSFRAME));
  ASSERT_NE(frame, nullptr);
  int rows = 0;
  for (CRXGUI_Cooking_Line* line = frame->m_Lines.Head(); line != nullptr; line = line->m_pNext) {
    ++rows;
    ASSERT_EQ(line->m_vControl.Size(), 3u);
    for (DWORD i = 0; i < 3; ++i)
      EXPECT_EQ(line->m_vControl.Data()[i]->m_pControl->m_strTexture, "gui/res/bubble.png");
  }
  EXPECT_EQ(rows, 3);
  login.ShowCapsTip(true);
  auto* text = dynamic_cast<CRXGUI_Cooking*>(login.Query(CVLMClient_GUI_Login::C_CAPSTEXT));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(frame->m_bShow, 1);
  DWORD width = 0, height = 0;
  for (CRXGUI_Cooking_Line* line = frame->m_Lines.Head(); line != nullptr; line = line->m_pNext) {
    DWORD w = 0;
    for (DWORD i = 0; i < 3; ++i) w += line->m_vControl.Data()[i]->m_pControl->Width();
    width = std::max(width, w);
    height += line->m_vControl.Data()[0]->m_pControl->Height();
  }
  EXPECT_EQ(width, text->GetXMLMaxWidth() + 6);
  EXPECT_EQ(height, text->GetXMLHeight() + 6);
  CRXGUI_Control* password = login.Query(CVLMClient_GUI_Login::C_PASSWORD);
  ASSERT_NE(password, nullptr);
  EXPECT_EQ(frame->m_nX, password->m_nX - 35);
  EXPECT_EQ(frame->m_nY, password->m_nY + 22);
  login.ShowCapsTip(false);
  EXPECT_EQ(frame->m_bShow, 0);

  CVLMClient_GUI_SelectRole& select = Chain().SelectRole();
  auto at = [&select](WORD id) {
    CRXGUI_Control* c = select.Query(id);
    return c != nullptr ? std::make_pair(c->m_nX + select.m_nX, c->m_nY + select.m_nY) : std::make_pair(-1, -1);
  };
  using P = std::pair<int, int>;
  // The buttons at the script's places of its 1024 x 768 layout (the start-up resize moved
  // them already), then a resize from 800 x 600, which counts as that layout.
  const std::pair<WORD, P> places[] = {{20, P(432, 700)}, {23, P(840, 700)}, {27, P(840, 730)},
                                       {2000, P(440, 640)}, {2100, P(560, 640)}};
  for (const auto& place : places) {
    CRXGUI_Control* c = select.Query(place.first);
    ASSERT_NE(c, nullptr) << place.first;
    c->SetPos(place.second.first - select.m_nX, place.second.second - select.m_nY);
  }
  select.SetSize(800, 600, 1280, 1024);
  // Enter centred 68 above the bottom, back and exit at their distances to the corner, the
  // turn pair centred with its gap, at a height scaled by 1024 / 768.
  const int enterW = static_cast<int>(select.Query(20)->Width());
  EXPECT_EQ(at(20), P((1280 - enterW) / 2, 956));
  EXPECT_EQ(at(23), P(1096, 956));
  EXPECT_EQ(at(27), P(1096, 986));
  const int w = static_cast<int>(select.Query(2000)->Width());
  const int gap = 560 - 440 - w;
  const int pair = w + gap + static_cast<int>(select.Query(2100)->Width());
  EXPECT_EQ(at(2000), P((1280 - pair) / 2, 853));
  EXPECT_EQ(at(2100), P((1280 - pair) / 2 + w + gap, 853));
  // And back to 1024 x 768.
  select.SetSize(1280, 1024, 1024, 768);
  EXPECT_EQ(at(23), P(840, 700));
  EXPECT_EQ(at(27), P(840, 730));
  EXPECT_EQ(at(20), P((1024 - enterW) / 2, 700));
  EXPECT_EQ(at(2000), P((1024 - pair) / 2, 853 * 768 / 1024));
}

TEST(FrontEndSelectRole, SlotTextKeepsTheNameInsideItsSection) {
  EXPECT_EQ(CVLMClient_GUI_SelectRole::SlotText(12, L"甲", 50, L"x"),
            L"<Root><div Algin = Left Size = 12 Stroke = ff1c1c1c><char Color = fff4d614><![CDATA[姓名：甲]]></char>"
            L"<br Gap = 4/>\t\t\t   <char>等级：50级</char><br Gap = 0/><char>职业：x</char></div></Root>");
  // "]]>" in a name ends its section and "char" and goes on in a new one of the same colour.
  EXPECT_NE(CVLMClient_GUI_SelectRole::SlotText(12, L"a]]><b>", 1, L"")
                .find(L"[姓名：a]]]]></char><char Color = fff4d614><![CDATA[><b>]]></char>"),
            std::wstring::npos);
}

}  // namespace

namespace {

TEST_F(FrontEndSession, TheLineQuestionComesBeforeAnyConnection) {
  CVLMClient_GUI_ServerList& list = g.m_GUI_Mgr.m_LoginChain.ServerList();
  EXPECT_EQ(list.Connect(99), 0);  // not in the list
  ASSERT_NE(g.m_Login.FindServer(1), nullptr);
  g.m_Login.FindServer(1)->Address[2].Port = 1;  // a third line: the player is asked
  EXPECT_EQ(list.Connect(1), 0);
  EXPECT_EQ(list.m_dwLineQuestion, 1u);
  EXPECT_EQ(g.m_GUI_Mgr.MsgBoxInfo().m_nType, 61);
  EXPECT_EQ(m_Server.Connections(), 0);
  EXPECT_EQ(list.ConnectLine(1, 3), 0);
  EXPECT_EQ(list.ConnectLine(7, 0), 0);
  EXPECT_EQ(m_Server.Connections(), 0);
  ASSERT_EQ(list.ConnectLine(1, 0), 1);
  ASSERT_TRUE(Until([&] { return g.GetState() == F_CONNECTED; }));
  EXPECT_EQ(list.m_dwLineQuestion, 0u);
  EXPECT_EQ(g.m_GUI_Mgr.MsgBoxInfo().m_nType, 3);  // text 2103 until the result
}

TEST_F(FrontEndSession, EnterConnectsTheSelectedEntry) {
  CVLMClient_GUI_ServerList& list = g.m_GUI_Mgr.m_LoginChain.ServerList();
  g.m_Config.LoginServerID = 0;
  // The login tip of sl.dat is shown as text: markup in it makes no control.
  g.m_Login.m_LoginTip = L"tip</char><control Type = radio ID = 77 Path = \"x.tga\" HV = 0/><char>";
  list.Open();
  EXPECT_EQ(list.m_dwSelectedGroup, 16u);  // no server of type 5
  ASSERT_NE(list.Text(3), nullptr);
  EXPECT_EQ(list.Text(3)->m_bShow, 1);
  EXPECT_NE(list.Text(3)->m_Lines.Head(), nullptr);
  EXPECT_EQ(list.Text(3)->Query(77), nullptr);
  // Server 1's game-server row is restricted in the test tables, so it is not in the
  // display order: the list is built from it alone.
  list.BuildList(6, {g.m_Login.FindServer(1)});
  EXPECT_EQ(list.ConnectSelected(), 0);  // nothing selected after a rebuild
  list.m_dwSelectedEntry = 100;
  ASSERT_EQ(list.ConnectSelected(), 1);
  ASSERT_TRUE(Until([&] { return g.GetState() == F_CONNECTED; }));
}

}  // namespace

namespace {

TEST_F(FrontEndSession, TheCreateRequestCarriesTheEntryNumber) {
  Connect();
  m_Server.On(tzt::GameServer::T_LOGIN, {tzt::GameServer::AccountPlayers(77, {{5, 50, u"甲"}})});
  ASSERT_EQ(g.RequestLogin(L"demo", L"1234"), 1);
  ASSERT_TRUE(Until([&] { return g.GetState() == F_SELECTROLE; }));
  CVLMClient_GUI_CreateRole& create = g.m_GUI_Mgr.m_LoginChain.CreateRole();
  ASSERT_NE(Chain().m_pCreateRole, nullptr);
  SetText(create.NameEdit(), L"乙丙");
  create.ChooseEntry(-1);
  EXPECT_EQ(create.Create(), 2126u);  // no model chosen
  g.m_Login.BuildCreateScene();
  // The project's test tables hold five player-base rows (four classes and the offline
  // hero's): entries 0 to 4 have a model.
  ASSERT_EQ(g.m_Login.m_CreateBases.size(), 5u);
  ASSERT_NE(g.m_Login.m_CreateBases[3], nullptr);
  create.ChooseEntry(5);
  EXPECT_EQ(create.Create(), 2126u);  // entry 5 has no model here
  create.ChooseEntry(3);  // class 1, female: the name edit emptied, the class named
  EXPECT_TRUE(create.Name().empty());
  EXPECT_EQ(create.Query(62)->m_bShow, 1);
  SetText(create.NameEdit(), L"abcdefg");
  EXPECT_EQ(create.Create(), 2115u);
  SetText(create.NameEdit(), L"乙丙");
  EXPECT_EQ(create.Create(), 2119u);
  EXPECT_EQ(g.m_GUI_Mgr.MsgBoxInfo().m_nType, 3);
  ASSERT_TRUE(m_Server.WaitFor(364));
  const tzt::GameMessage msg = m_Server.Received().back();
  ASSERT_EQ(msg.bytes.size(), 20u);  // 14 + 2 x (2 + 1)
  EXPECT_EQ(tzt::GameServer::U32At(msg, 4), static_cast<uint32_t>(g.m_Login.m_CreateBases[3]->m_nTypeID));
  EXPECT_EQ(tzt::GameServer::U32At(msg, 8), 0u);
  EXPECT_EQ(msg.bytes[12], 1);
  EXPECT_EQ(msg.bytes[13], 4);  // entry number + 1
  EXPECT_EQ(tzt::GameServer::CreateName(msg), u"乙丙");
}

}  // namespace

namespace {

// ---- class selection ----

TEST_F(FrontEndSession, TheClassSelectionHandsItsEntryToRoleCreationAndBothGoBack) {
  CVLMClient_GUI_CreateClassSelect& classes = Chain().CreateClassSelect();
  CVLMClient_GUI_CreateRole& create = Chain().CreateRole();
  ASSERT_NE(Chain().m_pCreateClassSelect, nullptr);
  g.m_Login.BuildCreateScene();
  ASSERT_GE(g.m_Login.m_CreatePos.size(), 3u);
  // Opening starts the flight to the creation view and captions the empty entry buttons.
  classes.Open();
  EXPECT_EQ(classes.m_bActive, 1);
  EXPECT_EQ(g.m_nFrontPhase, 7);
  EXPECT_EQ(dynamic_cast<CRXGUI_Button*>(classes.Query(5))->m_strText, L"暗影（女）");
  classes.Show(1);
  // Button 2 (class 1, male): the flight to the entry, role creation takes it.
  g.m_nState = F_SELECTROLE;
  g.m_GUI_Mgr.OnCommand(MAKEWPARAM(I_CREATECLASSSELECT, 2), MAKELPARAM(0, 1101));
  EXPECT_EQ(classes.IsShow(), 0);
  EXPECT_EQ(g.m_nFrontPhase, 9);
  EXPECT_EQ(create.m_nEntry, 2);
  EXPECT_EQ(create.Query(62)->m_bShow, 1);
  // Esc in role creation: back to the class selection, active again.
  create.Show(1);
  classes.m_bActive = 0;
  create.OnKeyDown(VK_ESCAPE, 0);
  EXPECT_EQ(create.IsShow(), 0);
  EXPECT_EQ(g.m_nFrontPhase, 10);
  EXPECT_EQ(classes.m_bActive, 1);
  // Esc in the class selection: back to role selection, inactive.
  classes.Show(1);
  EXPECT_EQ(classes.OnKeyDown(VK_ESCAPE, 0), 1);
  EXPECT_EQ(classes.IsShow(), 0);
  EXPECT_EQ(classes.m_bActive, 0);
  EXPECT_EQ(g.m_nFrontPhase, 8);
}

TEST(FrontEndCreateRole, EachClassHasItsStarRatings) {
  const int stars[4][5] = {{4, 5, 3, 5, 1}, {4, 5, 5, 4, 3}, {5, 3, 4, 3, 2}, {4, 4, 4, 5, 2}};
  const std::wstring star = L"<control Type = image ID = 99";
  const wchar_t* const labels[5] = {L"单挑能力：", L"团队作战：", L"升级速度：", L"副本需求：", L"操作难度："};
  for (int c = 0; c < 4; ++c) {
    const std::wstring markup = CVLMClient_GUI_CreateRole::DescriptionMarkup(c, L"text");
    for (int line = 0; line < 5; ++line) {
      const size_t from = markup.find(labels[line]);
      ASSERT_NE(from, std::wstring::npos);
      const size_t to = line < 4 ? markup.find(labels[line + 1]) : markup.size();
      int count = 0;
      for (size_t p = markup.find(star, from); p != std::wstring::npos && p < to; p = markup.find(star, p + 1)) ++count;
      EXPECT_EQ(count, stars[c][line]) << c << " " << line;
    }
  }
}

// ---- second-password keypads ----

// The keys' places of a keypad dialog, by key.
std::vector<std::pair<int, int>> KeyPlaces(CVLMClient_GUI_PWD2Dialog& dialog) {
  std::vector<std::pair<int, int>> places;
  for (WORD key = 100; key < 110; ++key) {
    const CRXGUI_Control* control = dialog.Query(key);
    const CRXGUI_Control* label = dialog.Query(static_cast<WORD>(key + 1000));
    EXPECT_NE(control, nullptr);
    EXPECT_NE(label, nullptr);
    if (control == nullptr || label == nullptr) return places;
    EXPECT_EQ(label->m_nX, control->m_nX + 4);  // the label follows its key
    EXPECT_EQ(label->m_nY, control->m_nY + 2);
    places.emplace_back(control->m_nX, control->m_nY);
  }
  return places;
}

TEST_F(FrontEndSession, KeypadsShuffleOverTheSameTenPlacesAndTypeIntoTheActiveEdit) {
  srand(11);
  CVLMClient_GUI_PWD2Setting* set = g.m_GUI_Mgr.m_ModalChain.m_pPWD2Setting;
  CVLMClient_GUI_PWD2Protected* unlock = g.m_GUI_Mgr.m_ModalChain.m_pPWD2Protected;
  ASSERT_NE(set, nullptr);
  ASSERT_NE(unlock, nullptr);
  set->Open();
  std::set<std::vector<std::pair<int, int>>> orders;
  std::set<std::pair<int, int>> places;
  for (int round = 0; round < 30; ++round) {
    const std::vector<std::pair<int, int>> order = KeyPlaces(*set);
    const std::set<std::pair<int, int>> now(order.begin(), order.end());
    EXPECT_EQ(now.size(), 10u);  // no two keys on one place
    if (round == 0) places = now;
    EXPECT_EQ(now, places);  // always the same ten places
    orders.insert(order);
    // The keys' clicks through the GUI manager, as the window delivers them.
    g.m_GUI_Mgr.OnCommand(MAKEWPARAM(I_PWD2SETTING, 100 + round % 10), MAKELPARAM(0, 1101));
  }
  EXPECT_GT(orders.size(), 25u);
  EXPECT_EQ(places.begin()->first, 257);
  EXPECT_EQ(places.begin()->second, 121);
  EXPECT_EQ(set->EditText(2), L"1234567890123456");  // thirty digits typed, the edit holds sixteen
  // Edit 6 (the phrase) does not take the keypad's digits: they go to the last active edit;
  // the input reaching an edit (1604) makes it active.
  g.m_GUI_Mgr.OnCommand(MAKEWPARAM(I_PWD2SETTING, 5), MAKELPARAM(0, 1604));
  g.m_GUI_Mgr.OnCommand(MAKEWPARAM(I_PWD2SETTING, 6), MAKELPARAM(0, 1604));
  EXPECT_EQ(set->m_wActiveEdit, 5);
  set->OnKey(109);
  EXPECT_EQ(set->EditText(5), L"0");
  EXPECT_TRUE(set->EditText(6).empty());
  // A character typed on the keyboard reorders the keypad too.
  const std::vector<std::pair<int, int>> before = KeyPlaces(*set);
  bool moved = false;
  for (int i = 0; i < 5 && !moved; ++i) {
    set->OnChar('x', 0);
    moved = KeyPlaces(*set) != before;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(set->OnKeyDown(VK_ESCAPE, 0), 1);  // Esc closes and resets
  EXPECT_TRUE(set->EditText(2).empty());
  EXPECT_FALSE(set->IsShow());
  EXPECT_TRUE(set->EditsShown());
  // The unlock prompt: a refused text stays, a sent request empties and hides the edit.
  Connect();
  unlock->Open();
  for (const auto& pos : KeyPlaces(*unlock)) EXPECT_TRUE(pos.second == 99 || pos.second == 122) << pos.second;
  unlock->Edit(2)->OnChar('1', 0);  // the keyboard types into the edit too
  unlock->OnKey(101);
  EXPECT_EQ(unlock->Submit(), 0);  // fewer than four digits
  EXPECT_EQ(unlock->EditText(2), L"12");
  unlock->OnKey(102);
  unlock->OnKey(103);
  ASSERT_EQ(unlock->OnKeyDown(VK_RETURN, 0), 1);  // Enter submits
  EXPECT_TRUE(unlock->EditText(2).empty());
  EXPECT_FALSE(unlock->EditsShown());
  ASSERT_TRUE(m_Server.WaitFor(410));
}

TEST_F(FrontEndSession, TheItemLockMenuAndCancellationDialog) {
  CVLMClient_GUI_ModalChain& modal = g.m_GUI_Mgr.m_ModalChain;
  ASSERT_NE(modal.m_pPWD2Index, nullptr);
  ASSERT_NE(modal.m_pPWD2Cancel, nullptr);
  CVLMClient_GUI_PWD2Index& menu = *modal.m_pPWD2Index;
  CVLMClient_GUI_PWD2Cancel& cancel = *modal.m_pPWD2Cancel;
  // The menu's button 6 opens the set dialog and closes the menu.
  menu.Show(1);
  g.m_GUI_Mgr.OnCommand(MAKEWPARAM(I_PWD2INDEX, 6), MAKELPARAM(0, 1101));
  EXPECT_EQ(menu.IsShow(), 0);
  EXPECT_EQ(modal.m_pPWD2Setting->IsShow(), 1);
  modal.m_pPWD2Setting->Close();
  // With a pending cancellation: 5 shown, 4 hidden, change (3) disabled.
  g.m_PWD2.m_nCancelCountdown = 90;
  cancel.Open();
  EXPECT_EQ(cancel.Query(5)->m_bShow, 1);
  EXPECT_EQ(cancel.Query(4)->m_bShow, 0);
  EXPECT_EQ(dynamic_cast<CRXGUI_Button*>(cancel.Query(3))->IsDisable(), 1);
  // Nothing pending: 4 shown, 5 hidden, 3 enabled.
  g.m_PWD2.m_nCancelCountdown = -1;
  cancel.Open();
  EXPECT_EQ(cancel.Query(4)->m_bShow, 1);
  EXPECT_EQ(cancel.Query(5)->m_bShow, 0);
  EXPECT_EQ(dynamic_cast<CRXGUI_Button*>(cancel.Query(3))->IsDisable(), 0);
  // Unlock now with the lock open (state 2): text 9021 and nothing opens.
  g.m_PWD2.m_nLockState = 2;
  modal.m_pRolling->m_strText.clear();
  g.m_GUI_Mgr.OnCommand(MAKEWPARAM(I_PWD2CANCEL, 2), MAKELPARAM(0, 1101));
  const CVLMClient_Table_ShowInfo* text9021 = g.m_TableShowInfoMgr.Query(9021);
  ASSERT_NE(text9021, nullptr);
  EXPECT_EQ(modal.m_pRolling->m_strText, text9021->m_wstrText);
  EXPECT_EQ(cancel.IsShow(), 1);
  EXPECT_EQ(modal.m_pPWD2Protected->IsShow(), 0);
  // Locked (state 1): the prompt opens and the dialog closes.
  g.m_PWD2.m_nLockState = 1;
  g.m_GUI_Mgr.OnCommand(MAKEWPARAM(I_PWD2CANCEL, 2), MAKELPARAM(0, 1101));
  EXPECT_EQ(cancel.IsShow(), 0);
  EXPECT_EQ(modal.m_pPWD2Protected->IsShow(), 1);
  // The second-password state's lock check opens the prompt through its host; the loss of
  // the connection closes it.
  modal.m_pPWD2Protected->Close();
  EXPECT_EQ(g.m_PWD2.CheckLock(), 0);
  EXPECT_EQ(modal.m_pPWD2Protected->IsShow(), 1);
  g.m_PWD2.CloseDialogs();
  EXPECT_EQ(modal.m_pPWD2Protected->IsShow(), 0);
  // Apply (4) and withdraw (5): the header-only requests 421 and 284.
  Connect();
  cancel.Open();
  g.m_GUI_Mgr.OnCommand(MAKEWPARAM(I_PWD2CANCEL, 4), MAKELPARAM(0, 1101));
  ASSERT_TRUE(m_Server.WaitFor(421));
  EXPECT_EQ(m_Server.Received().back().bytes.size(), 4u);
  g.m_GUI_Mgr.OnCommand(MAKEWPARAM(I_PWD2CANCEL, 5), MAKELPARAM(0, 1101));
  ASSERT_TRUE(m_Server.WaitFor(284));
  EXPECT_EQ(m_Server.Received().back().bytes.size(), 4u);
}

}  // namespace

namespace {

TEST_F(FrontEndSession, TheChainsStepsShowOneFrontEndDialog) {
  CVLMClient_GUI_LoginChain& chain = g.m_GUI_Mgr.m_LoginChain;
  CVLMClient_GUI_PWD2Protected* unlock = g.m_GUI_Mgr.m_ModalChain.m_pPWD2Protected;
  ASSERT_NE(unlock, nullptr);
  unlock->Open();
  unlock->OnKey(100);
  chain.Login().Show(1);
  chain.PassWordKeyBoard().Show(1);
  chain.ShowServerList();
  EXPECT_EQ(chain.ServerList().IsShow(), 1);
  EXPECT_EQ(chain.Login().IsShow(), 0);
  EXPECT_EQ(chain.PassWordKeyBoard().IsShow(), 0);
  EXPECT_FALSE(unlock->IsShow());
  EXPECT_TRUE(unlock->EditText(2).empty());
  chain.ShowSelectRole();
  EXPECT_EQ(chain.SelectRole().IsShow(), 1);
  EXPECT_EQ(chain.CreateRole().IsShow(), 0);
  // While the camera rests at the role view the list waits for the flight back, which shows
  // it when it ends.
  chain.ServerList().Show(0);
  g.m_nFrontPhase = 2;
  chain.ShowServerList();
  EXPECT_EQ(chain.ServerList().IsShow(), 0);
  EXPECT_EQ(chain.SelectRole().IsShow(), 0);
  EXPECT_EQ(chain.CreateClassSelect().m_bActive, 0);
  g.StartRolesToLogin();
  for (int i = 0; i < 10000 && g.m_nFrontPhase == 6; ++i) g.ProcessFrame(0.05);
  EXPECT_EQ(chain.ServerList().IsShow(), 1);
  // The login dialog's back button closes the connection and returns to the server list.
  Connect();
  ASSERT_EQ(chain.Login().IsShow(), 1);
  g.m_GUI_Mgr.OnCommand(MAKEWPARAM(I_LOGIN, CVLMClient_GUI_Login::C_BACK), MAKELPARAM(0, 1101));
  EXPECT_EQ(g.m_pSocket, nullptr);  // closed; the login scene is loading again
  EXPECT_NE(g.GetState(), F_CONNECTED);
  EXPECT_EQ(chain.Login().IsShow(), 0);
  EXPECT_EQ(chain.ServerList().IsShow(), 1);
}

}  // namespace

namespace {

// ---- preview models ----

// 3-D objects that load nothing and count their draws; the others go to the plain deleter.
struct RecordedObj : CVLMClient_Core_3DObj {
  int Create(const wchar_t*, const wchar_t*, int) override { return 1; }
  void Draw() override { ++s_nDraws; }
  static int s_nDraws;
  static std::set<CVLMClient_Core_3DObj*> s_Live;
};
int RecordedObj::s_nDraws = 0;
std::set<CVLMClient_Core_3DObj*> RecordedObj::s_Live;

class FrontEndModels : public FrontEndSession {
protected:
  void SetUp() override {
    FrontEndSession::SetUp();
    m_pfnNew = CVLMClient_Core_Animal::ms_pfnNewObj;
    m_pfnDelete = CVLMClient_Core_Animal::ms_pfnDeleteObj;
    s_pfnPlainDelete = m_pfnDelete;
    RecordedObj::s_nDraws = 0;
    CVLMClient_Core_Animal::ms_pfnNewObj = [] {
      CVLMClient_Core_3DObj* obj = new RecordedObj;
      RecordedObj::s_Live.insert(obj);
      return obj;
    };
    CVLMClient_Core_Animal::ms_pfnDeleteObj = [](CVLMClient_Core_3DObj* obj) {
      if (RecordedObj::s_Live.erase(obj) != 0)
        delete obj;
      else
        s_pfnPlainDelete(obj);
    };
  }
  void TearDown() override {
    g.m_GUI_Mgr.m_ModelMgr.ReleaseAll();
    EXPECT_TRUE(RecordedObj::s_Live.empty());  // every model's objects freed with it
    CVLMClient_Core_Animal::ms_pfnNewObj = m_pfnNew;
    CVLMClient_Core_Animal::ms_pfnDeleteObj = m_pfnDelete;
    FrontEndSession::TearDown();
  }
  CVLMClient_GUI_ModelMgr& Models() { return g.m_GUI_Mgr.m_ModelMgr; }

  CVLMClient_Core_3DObj* (*m_pfnNew)() = nullptr;
  void (*m_pfnDelete)(CVLMClient_Core_3DObj*) = nullptr;
  static void (*s_pfnPlainDelete)(CVLMClient_Core_3DObj*);
};
void (*FrontEndModels::s_pfnPlainDelete)(CVLMClient_Core_3DObj*) = nullptr;

TEST_F(FrontEndModels, HoldersShareAModelAndTheLastReleaseFreesIt) {
  CVLMClient_GUI_ModelMgr& models = Models();
  models.ReleaseModel(12345);  // never added: nothing
  EXPECT_TRUE(models.m_mapModels.empty());
  models.AddModel(100001, 7, 1, 2);
  CVLMClient_Modal* first = models.FindModel(7);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_dwTypeID, 100001u);
  EXPECT_EQ(first->m_bPreview, 1u);
  EXPECT_FLOAT_EQ(first->GetDir(), 3.14159265f);
  models.AddModel(100002, 7, 0, 0);  // a second window: the same model
  EXPECT_EQ(models.FindModel(7), first);
  models.ReleaseModel(7);
  EXPECT_EQ(models.FindModel(7), first);
  models.ReleaseModel(7);
  EXPECT_EQ(models.FindModel(7), nullptr);
  // By kind: the same type id shares, another one replaces.
  CVLMClient_Modal* kind = models.AddModelByKind(1, 100001, 9, 0, 0);
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(models.AddModelByKind(1, 100001, 9, 0, 0), kind);
  CVLMClient_Modal* other = models.AddModelByKind(1, 100003, 9, 0, 0);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(models.FindModelByKind(9, 1), other);
  EXPECT_EQ(other->m_dwTypeID, 100003u);
  EXPECT_EQ(models.FindModelByKind(9, 0), nullptr);
  EXPECT_EQ(models.SetEquipByID(9, 1, 0, 0, 1), 0);  // no role model 9
}

TEST_F(FrontEndModels, TheSelectedRoleStandsDressedTurnsAndShowsItsClass) {
  Connect();
  m_Server.On(tzt::GameServer::T_LOGIN, {tzt::GameServer::AccountPlayers(77, {{5, 50, u"甲"}, {6, 10, u"乙"}})});
  ASSERT_EQ(g.RequestLogin(L"demo", L"1234"), 1);
  ASSERT_TRUE(Until([&] { return g.GetState() == F_SELECTROLE; }));
  CVLMClient_GUI_SelectRole& select = Chain().SelectRole();
  ASSERT_NE(Chain().m_pSelectRole, nullptr);
  // Role 5 in a class-1 appearance, its second set active.
  CPlayer2Client* role = g.m_Login.GetPlayerByIndex(0);
  ASSERT_NE(role, nullptr);
  role->m_byYuanShenCount = 2;
  role->m_byYuanShenIndex = 1;
  role->m_YuanShen[1].m_dwTypeID = 101001;
  role->m_YuanShen[1].m_wLevel = 33;
  Models().ReleaseAll();
  g.m_Login.m_CurPlayerID = 0;
  select.Refresh(g.m_Login, false);
  select.Show(1);
  ASSERT_EQ(select.m_nSelected, 0);
  CVLMClient_Modal* model = Models().FindModelByKind(5, 1);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(select.Model(), model);
  EXPECT_EQ(model->m_dwTypeID, 101001u);
  EXPECT_FLOAT_EQ(model->GetPos().x, 95.0f);
  EXPECT_FLOAT_EQ(model->GetPos().z, 178.2f);
  EXPECT_NEAR(model->GetDir(), 150.0f * 0.017453292f, 1e-5f);
  // The slot names the class of the active appearance and its level.
  const std::wstring text = CVLMClient_GUI_SelectRole::SlotText(12, L"甲", 33, GetFactionName(1));
  EXPECT_NE(text.find(L"职业：仙灵"), std::wstring::npos);
  // Selecting it again keeps the model as it is.
  select.SelectSlot();
  EXPECT_EQ(Models().FindModelByKind(5, 1), model);
  // Half a second with the turn-right button held: 90 degrees more, updated and drawn.
  auto* right = dynamic_cast<CRXGUI_Button*>(select.Query(CVLMClient_GUI_SelectRole::C_TURN_RIGHT));
  ASSERT_NE(right, nullptr);
  right->Show(1);
  right->m_bPressed = 1;
  const int draws = RecordedObj::s_nDraws;
  select.UpdateModel(0.5);
  right->m_bPressed = 0;
  EXPECT_FLOAT_EQ(select.m_fAngle, 240.0f);
  EXPECT_NEAR(model->GetDir(), 240.0f * 0.017453292f, 1e-5f);
  EXPECT_GT(RecordedObj::s_nDraws, draws);
  // A role without an appearance at its index gets no model.
  role = g.m_Login.GetPlayerByIndex(1);
  role->m_byYuanShenIndex = 3;
  select.ShowPage(g.m_Login, 0, 1);
  EXPECT_EQ(select.Model(), nullptr);
}

TEST_F(FrontEndModels, CreationEntriesStandDrawChooseShowAndAreFreedOnTheWayBack) {
  CVLMClient_GUI_CreateClassSelect& classes = Chain().CreateClassSelect();
  CVLMClient_GUI_CreateRole& create = Chain().CreateRole();
  ASSERT_NE(Chain().m_pCreateClassSelect, nullptr);
  g.m_Login.BuildCreateScene();
  // One role model per player-base row, under its entry number.
  const size_t rows = g.m_Login.m_CreateBases.size();
  ASSERT_GE(rows, 4u);
  ASSERT_EQ(g.m_Login.m_CreateModels.size(), rows);
  for (size_t i = 0; i < rows; ++i) {
    EXPECT_EQ(Models().FindRoleModel(static_cast<DWORD>(i)), g.m_Login.m_CreateModels[i]) << i;
    EXPECT_EQ(g.m_Login.m_CreateModels[i]->m_eState, 19u) << i;
  }
  // Building the scene again only adds holders: the same models.
  CVLMClient_Modal* entry2 = Models().FindRoleModel(2);
  g.m_Login.BuildCreateScene();
  EXPECT_EQ(Models().FindRoleModel(2), entry2);
  // While active every entry model stands on its stand facing its direction and is drawn.
  classes.Open();
  const int draws = RecordedObj::s_nDraws;
  classes.UpdateModels(0.02);
  EXPECT_GE(RecordedObj::s_nDraws - draws, static_cast<int>(std::min<size_t>(rows, g.m_Login.m_CreatePos.size())));
  EXPECT_EQ(classes.m_nHover, -1);  // the pointer is over none
  EXPECT_FLOAT_EQ(entry2->GetPos().x, g.m_Login.m_CreatePos[2][0]);
  EXPECT_FLOAT_EQ(entry2->GetPos().z, g.m_Login.m_CreatePos[2][2]);
  EXPECT_NEAR(entry2->GetDir(), g.m_Login.m_CreateDir[2] * 0.017453292f, 1e-5f);
  // A hovered model is chosen by a click.
  classes.Show(1);
  classes.m_nHover = 2;
  EXPECT_EQ(classes.OnLButtonDown(0, 0), 1);
  EXPECT_EQ(create.m_nEntry, 2);
  EXPECT_EQ(create.Model(), entry2);
  EXPECT_EQ(entry2->m_byWingKind, 2);
  // The class description names the class of the model's type id.
  auto* name = dynamic_cast<CRXGUI_Cooking*>(create.Query(CVLMClient_GUI_CreateRole::C_CLASSNAME));
  ASSERT_NE(name, nullptr);
  EXPECT_NE(name->m_Lines.Head(), nullptr);
  // Arriving at the entry: the show, role creation shown and its model drawn.
  create.ShowAfterZoom();
  EXPECT_EQ(entry2->m_eState, 20u);
  EXPECT_EQ(entry2->m_bShowing, 1u);
  EXPECT_EQ(create.IsShow(), 1);
  const int before = RecordedObj::s_nDraws;
  create.UpdateModel(0.02);
  EXPECT_GT(RecordedObj::s_nDraws, before);
  // Back to the creation view: the idle look.
  create.Back();
  EXPECT_EQ(entry2->m_byWingKind, 0);
  // Back to role selection: every entry model freed, the login data lists none, and role
  // creation holds no model any more.
  classes.Show(1);
  classes.Back();
  for (size_t i = 0; i < rows; ++i) EXPECT_EQ(Models().FindRoleModel(static_cast<DWORD>(i)), nullptr) << i;
  EXPECT_TRUE(g.m_Login.m_CreateModels.empty());
  EXPECT_EQ(create.Model(), nullptr);
  SetText(create.NameEdit(), L"乙丙");
  EXPECT_EQ(create.Create(), 2126u);
  create.UpdateModel(0.02);  // nothing to draw, nothing touched
}

}  // namespace
