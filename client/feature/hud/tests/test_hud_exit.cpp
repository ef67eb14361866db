// The system menu and the play-time notice: each button of the menu opens its own
// confirmation or window (the role change refused on a restricted server with the check's
// message, its text chosen by the sign count), Esc and the close button hide it; the notice
// shows the markup in its list, a second notice replaces the first, its buttons and Esc hide it.
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_Rich.h"
#include "VLMClient_GUI_AntiAddiction.h"
#include "VLMClient_GUI_Exit.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_SettingWnd.h"
#include "VLMCommon_Table_GSDataMgr.h"
#include "TableGen_Base.h"

using namespace actor_player_test;

namespace {

// Drives the menu and the notice window the way their controls would, by packed commands and key
// codes passed to OnCommand and OnKeyDown, and then reads what changed. The results land in shared
// places: the message box of g_Global's GUI manager, the notice collector and the settings window
// hung in the GUI chain. The fixture therefore saves the globals it swaps, puts them back
// afterwards, and the case loop empties the box and the collector before each click. Whether the
// server counts as restricted is decided by a replaceable server-number callback.
constexpr int kHudServer = 984;
constexpr DWORD kHudRestrictedGS = 9984;

// The low word of wParam is the dialog's own id and the high word the control's; the event sits in
// the high word of lParam. The default 1101 is the click, so a test passes an event only when it
// wants something else.
void HudClick(CRXGUI_Dialog& dialog, WORD id, WORD event = 1101) {
  dialog.OnCommand(MAKEWPARAM(dialog.m_wID, id), static_cast<long>(MAKELPARAM(0, event)));
}

class HudExit : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // The two texts are told apart by their ids: the restricted case expects the first as a
    // notice, the sign cases expect the second inside the confirmation box.
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns,
          {{L"21601", L"cross-server", L"1"}, {L"1575", L"sign first", L"0"}});
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
    // Written only when the row is absent. TearDown does not unload this table, so a later test
    // may find the row already there and skip the write.
    if (CVLMCommon::m_Table_GSDataMgr.Query(kHudRestrictedGS) == nullptr) {
      std::vector<std::wstring> row = tzt::GSDataRow(kHudRestrictedGS);
      row[5] = L"1";
      tzt::TableText t = tzt::TableText::WithColumns(row.size());
      t.Row(row);
      ASSERT_TRUE(tzt::WriteTable("table/common/GSData.txt", t));
      ASSERT_TRUE(CVLMCommon::m_Table_GSDataMgr.Init());
    }
    // The callback is copied before Restricted replaces it, because TearDown must hand the
    // original back.
    m_OldServerID = g_Global.m_Login.m_fnLoginServerID;
    // Links the made-up server number to the game server row above; it takes effect only while the
    // callback returns kHudServer.
    g_Global.m_Login.m_Servers[kHudServer].GS = static_cast<int>(kHudRestrictedGS);
    Restricted(false);
    m_pNotice.reset(new TestNotice);
    g_Global.m_pHero = &m_Hero;
    m_pOldSettings = g_Global.m_GUI_Mgr.m_Chain.m_pSettingWnd;
    m_Settings.Create(nullptr, 6200, 0);
    // Starts hidden, so the first press of the settings button has to show it.
    m_Settings.Show(0);
    g_Global.m_GUI_Mgr.m_Chain.m_pSettingWnd = &m_Settings;
    m_Exit.Create(nullptr, 7700, 0);
    for (WORD id = 0; id <= 4; ++id) {
      CRXGUI_Button* button = CRXGUI_Button::NewButton();
      button->Create(nullptr, id, 0);
      m_Exit.Push(id, button);
    }
    // The box outlives a single test, so text or a type left by an earlier one would look like a
    // result here.
    Box().m_strText.clear();
    Box().m_nType = 0;
  }
  void TearDown() override {
    // The chain must stop pointing at m_Settings before the fixture, which owns that window, is
    // destroyed.
    g_Global.m_GUI_Mgr.m_Chain.m_pSettingWnd = m_pOldSettings;
    m_pNotice.reset();
    g_Global.m_Login.m_fnLoginServerID = m_OldServerID;
    g_Global.m_Login.m_Servers.erase(kHudServer);
    g_Global.m_TableShowInfoMgr.Quit();
    PlayerTest::TearDown();
  }
  void Restricted(bool bOn) {
    // The flag is captured by value because the callback runs long after this function has
    // returned. It yields 984, which leads to row 9984, or -1, for which the fixture adds no
    // server.
    g_Global.m_Login.m_fnLoginServerID = [bOn] { return bOn ? kHudServer : -1; };
  }
  static CVLMClient_GUI_MsgBoxInfo& Box() { return g_Global.m_GUI_Mgr.MsgBoxInfo(); }

  CVLMClient_Hero m_Hero;
  CVLMClient_GUI_Exit m_Exit;
  CVLMClient_GUI_SettingWnd m_Settings;
  CVLMClient_GUI_SettingWnd* m_pOldSettings = nullptr;
  std::function<int()> m_OldServerID;
  std::unique_ptr<TestNotice> m_pNotice;
};

TEST_F(HudExit, EachButtonOpensItsConfirmationOrWindow) {
  struct Case {
    const char* name;
    WORD button;
    bool restricted;
    DWORD signs;
    std::wstring text;  // the box's text (empty: no box)
    int type;
    std::vector<std::wstring> notices;
    int shownAfter;
  };
  // Only the low byte of the sign count matters: 0x101 is 257, but its low byte is 1, so it gets
  // the same text as 0, while 2 gets the plain question. The restricted case has 5 signs, enough
  // for the question, so its empty box comes from the server check alone.
  const std::vector<Case> cases = {
      {"reselect, signed twice", 0, false, 2, L"你确定重选角色吗？", 30, {}, 1},
      {"reselect, count's low byte counts", 0, false, 0x101, L"sign first", 30, {}, 1},
      {"reselect, not signed", 0, false, 0, L"sign first", 30, {}, 1},
      {"reselect on a restricted server", 0, true, 5, L"", 0, {L"cross-server"}, 1},
      {"log out", 1, false, 5, L"你确定下线吗？", 9, {}, 1},
      {"quit", 3, false, 5, L"你确定退出客户端吗？", 16, {}, 1},
      {"quit on a restricted server", 3, true, 5, L"你确定退出客户端吗？", 16, {}, 1},
      {"close", 4, false, 5, L"", 0, {}, 0},
      {"unknown button", 9, false, 5, L"", 0, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restricted(c.restricted);
    m_Hero.m_DaySign.m_dwSignCount = c.signs;
    Box().m_strText.clear();
    Box().m_nType = 0;
    m_pNotice->Clear();
    // Shown again for each case, since the close case hides the menu and the case after it expects
    // it still open.
    m_Exit.Show(1);
    // The command counts as handled even for the unknown button 9, which changes nothing.
    EXPECT_EQ(m_Exit.OnCommand(MAKEWPARAM(7700, c.button), static_cast<long>(MAKELPARAM(0, 1101))), 1);
    EXPECT_EQ(Box().m_strText, c.text);
    EXPECT_EQ(Box().m_nType, c.type);
    EXPECT_EQ(m_pNotice->Texts(), c.notices);
    EXPECT_EQ(m_Exit.IsShow(), c.shownAfter);
    EXPECT_EQ(m_Settings.IsShow(), 0);
  }
  EXPECT_TRUE(Sent().empty());  // the boxes send on their own OK only
}

TEST_F(HudExit, TheSettingsButtonTogglesTheSettingsWindowAndOtherEventsDoNothing) {
  m_Exit.Show(1);
  HudClick(m_Exit, CVLMClient_GUI_Exit::C_SETTING);
  EXPECT_EQ(m_Settings.IsShow(), 1);
  EXPECT_EQ(m_Exit.IsShow(), 1);
  HudClick(m_Exit, CVLMClient_GUI_Exit::C_SETTING);
  EXPECT_EQ(m_Settings.IsShow(), 0);
  // Hovers and other events on any button change nothing.
  for (WORD event : {1001, 1002, 1102}) {
    // Button 4 is included on purpose: if a hover were taken for a click, the menu would be hidden
    // and the check below would fail.
    for (WORD id = 0; id <= 4; ++id) {
      EXPECT_EQ(m_Exit.OnCommand(MAKEWPARAM(7700, id), static_cast<long>(MAKELPARAM(0, event))), 1);
    }
  }
  EXPECT_EQ(m_Exit.IsShow(), 1);
  EXPECT_EQ(m_Settings.IsShow(), 0);
  EXPECT_EQ(Box().m_nType, 0);
  // Without a settings window the button does nothing.
  g_Global.m_GUI_Mgr.m_Chain.m_pSettingWnd = nullptr;
  HudClick(m_Exit, CVLMClient_GUI_Exit::C_SETTING);
  EXPECT_EQ(m_Exit.IsShow(), 1);
}

TEST_F(HudExit, EscHidesEitherWindowOnlyWhileShown) {
  CVLMClient_GUI_AntiAddiction notice;
  notice.Create(nullptr, 9998, 0);
  CRXGUI_Dialog* windows[] = {&m_Exit, &notice};
  // Both windows go through the base class pointer, so the virtual key handler is what runs. A
  // result of 1 means the key was used up, 0 that it is left for others.
  for (CRXGUI_Dialog* window : windows) {
    window->Show(1);
    EXPECT_EQ(window->OnKeyDown(VK_ESCAPE, 0), 1);
    EXPECT_EQ(window->m_bShow, 0);
    EXPECT_EQ(window->OnKeyDown(VK_ESCAPE, 0), 0);  // hidden: the key goes on
    window->Show(1);
    EXPECT_EQ(window->OnKeyDown('A', 0), 0);
    EXPECT_EQ(window->m_bShow, 1);
  }
}

TEST_F(HudExit, ANoticeFillsItsListAndASecondReplacesItKeepingTheWindowOpen) {
  CVLMClient_GUI_AntiAddiction notice;
  notice.Create(nullptr, 9998, 0);
  CRXGUI_Rich* list = CRXGUI_Rich::NewRich();
  // The list needs its own default font, line width and size before markup can be laid out in it.
  // Its id is 2, the one under which the window looks for it.
  list->m_Cooking.Create(2, 0);
  list->m_Cooking.SetDefault("arial", 12, 0xffffffff, 200);
  list->SetSize(200, 100);
  list->SetID(2);
  notice.Push(2, list);
  for (WORD id : {0, 1}) {
    CRXGUI_Button* button = CRXGUI_Button::NewButton();
    button->Create(nullptr, id, 0);
    notice.Push(id, button);
  }
  notice.Show(0);
  notice.ShowNotice(L"你已累计在线1小时 &lt;b&gt;");
  EXPECT_EQ(notice.IsShow(), 1);
  EXPECT_EQ(list->m_Cooking.m_Lines.Count(), 1u);  // the escaped text framed as one line
  // Three div blocks make three lines; had they been added to the line from the first notice, the
  // count would be 4.
  notice.ShowNotice(L"<Root><div><char>一</char></div><div><char>二</char></div><div><char>三</char></div></Root>");
  EXPECT_EQ(notice.IsShow(), 1);
  // Text that already has a Root element is kept unchanged, without a second frame around it.
  EXPECT_EQ(notice.m_strMarkup, L"<Root><div><char>一</char></div><div><char>二</char></div><div><char>三</char></div></Root>");
  EXPECT_EQ(list->m_Cooking.m_Lines.Count(), 3u);  // replaced, not appended
  // Buttons 0 and 1 hide it; another control or event does not.
  for (WORD id : {0, 1}) {
    notice.Show(1);
    // First a click on an id with no control, then a hover on the real button; neither may hide
    // the window before the true click does.
    HudClick(notice, 3);
    HudClick(notice, id, 1001);
    EXPECT_EQ(notice.IsShow(), 1);
    EXPECT_EQ(notice.OnCommand(MAKEWPARAM(9998, id), static_cast<long>(MAKELPARAM(0, 1101))), 1);
    EXPECT_EQ(notice.IsShow(), 0);
  }
  // A window without its list still shows.
  CVLMClient_GUI_AntiAddiction bare;
  // No control 2 is pushed here, so ShowNotice has to cope with a failed lookup and still open the
  // window.
  bare.Create(nullptr, 9998, 0);
  bare.Show(0);
  bare.ShowNotice(L"<Root/>");
  EXPECT_EQ(bare.IsShow(), 1);
}

}  // namespace
