// The newcomer join window: its rows from the hero's rooms, the row texts (the room's name
// escaped, the minutes up to "很久"), the join, refresh and close requests and their buttons.
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_RookieJoin.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_RookieJoin.h"

using namespace actor_player_test;

namespace {

// Builds a room as the server would send it. The zeroed struct and the limit of 12 copied
// characters keep the name terminated; level 33 and 4 members are the same for each room.
CVLMClient_RookieJoin::CRoom RookieJoinRoom(const wchar_t* name, BYTE minutes, DWORD id) {
  CVLMClient_RookieJoin::CRoom room{};
  for (size_t i = 0; i < CVLMClient_RookieJoin::msc_dwNameUnits - 1 && name[i] != 0; ++i)
    room.m_wszName[i] = static_cast<WCHAR>(name[i]);
  room.m_byAverageLevel = 33;
  room.m_byMembers = 4;
  room.m_byMinutes = minutes;
  room.m_dwRoomID = id;
  return room;
}

// Puts a window with hand-made controls and a hero into the globals, because the code under test
// reaches both through g_Global.
class RookieJoinWindow : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    g_Global.m_pHero = &m_Hero;
    // The chain's previous pointer is kept so that TearDown can put it back; m_Window ends with
    // the fixture and must not stay reachable from the globals.
    m_pOld = g_Global.m_GUI_Mgr.m_Chain.m_pRookieJoin;
    g_Global.m_GUI_Mgr.m_Chain.m_pRookieJoin = &m_Window;
    // The refresh button 2, the close buttons 0 and 3, and the four join buttons 10-13.
    for (WORD id : {0, 2, 3, 10, 11, 12, 13}) {
      CRXGUI_Button* b = CRXGUI_Button::NewButton();
      b->SetID(id);
      m_Window.Push(id, b);
    }
    // Texts 100-103, 110-113, 120-123 and 130-133: the name, members, time and level of each row.
    for (WORD i = 0; i < 4; ++i)
      for (WORD k = 0; k < 4; ++k) {
        CRXGUI_Cooking* text = CRXGUI_Cooking::NewCooking();
        text->Create(static_cast<WORD>(100 + 10 * i + k), 0);
        m_Window.Push(static_cast<WORD>(100 + 10 * i + k), text);
      }
    // Each test starts hidden, so a visible window later proves that SetRooms showed it.
    m_Window.Show(0);
  }
  void TearDown() override {
    g_Global.m_GUI_Mgr.m_Chain.m_pRookieJoin = m_pOld;
    g_Global.m_pHero = nullptr;
    PlayerTest::TearDown();
  }
  // Use it only with the button ids pushed in SetUp; the cast result is used unchecked.
  bool Enabled(WORD id) { return dynamic_cast<CRXGUI_Button*>(m_Window.Query(id))->IsDisable() == 0; }
  // Packs a press as OnCommand unpacks it: the control id in the high word of wParam, event 1101
  // in the high word of lParam.
  void Click(WORD id) { m_Window.OnCommand(static_cast<DWORD>(id) << 16, static_cast<long>(1101u << 16)); }
  // The minutes 59 and 60 lie on either side of the limit in MinutesText.
  void TwoRooms() {
    const CVLMClient_RookieJoin::CRoom rooms[] = {RookieJoinRoom(L"幽冥洞窟", 59, 7001), RookieJoinRoom(L"天魔塔", 60, 7002)};
    m_Hero.m_RookieJoin.SetRooms(rooms, 2);
  }

  CVLMClient_Hero m_Hero;
  CVLMClient_GUI_RookieJoin m_Window;
  CVLMClient_GUI_RookieJoin* m_pOld = nullptr;
};

}  // namespace

TEST_F(RookieJoinWindow, TwoRoomsFillTwoRowsAndLeaveTwoJoinButtonsDisabled) {
  // No list has arrived yet, so even the first place is null.
  EXPECT_EQ(m_Hero.m_RookieJoin.GetEntry(0), nullptr);
  TwoRooms();
  EXPECT_EQ(m_Window.IsShow(), 1);  // the list shows the window, which refreshes
  ASSERT_NE(m_Hero.m_RookieJoin.GetEntry(1), nullptr);
  EXPECT_EQ(m_Hero.m_RookieJoin.GetEntry(1)->Name(), L"天魔塔");
  EXPECT_EQ(m_Hero.m_RookieJoin.GetEntry(2), nullptr);
  // 255 is the largest index the BYTE parameter can carry.
  EXPECT_EQ(m_Hero.m_RookieJoin.GetEntry(255), nullptr);
  EXPECT_TRUE(Enabled(10));
  EXPECT_TRUE(Enabled(11));
  EXPECT_FALSE(Enabled(12));
  EXPECT_FALSE(Enabled(13));
  EXPECT_TRUE(Enabled(2));
}

TEST_F(RookieJoinWindow, RowTextsEscapeTheNameAndReadTheMinutes) {
  struct Case {
    BYTE minutes;
    const wchar_t* text;
  };
  for (const Case& c : {Case{0, L"0分钟"}, Case{59, L"59分钟"}, Case{60, L"很久"}, Case{255, L"很久"}})
    EXPECT_EQ(CVLMClient_GUI_RookieJoin::MinutesText(c.minutes), c.text) << int(c.minutes);
  EXPECT_EQ(CVLMClient_GUI_RookieJoin::NameMarkup(L"<b>&\"塔\""),
            L"<Root><div Algin = Left Stroke = ff221f0d><char>&lt;b&gt;&amp;&quot;塔&quot;</char></div></Root>");
  EXPECT_EQ(CVLMClient_GUI_RookieJoin::LabelMarkup(L"副本人数：", L"4"),
            L"<Root><div Algin = Left Stroke = ff221f0d><char Color = fff3fb09>副本人数：</char><char>4</char></div></Root>");
  EXPECT_EQ(CVLMClient_GUI_RookieJoin::EmptyLabelMarkup(L"平均等级："),
            L"<Root><div Algin = Left Stroke = ff221f0d Color = fff3fb09><char>平均等级：</char></div></Root>");
}

TEST_F(RookieJoinWindow, AJoinIsSentOnceUntilTheNextListAndEmptyRowsSendNothing) {
  TwoRooms();
  Click(11);
  // The first press disabled button 11, so this one returns before sending.
  Click(11);
  Click(12);  // no room there
  auto sent = SentOfType(404);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].size(), 8u);
  // The request is 8 bytes long with the room id at offset 4; row 1 holds room 7002.
  EXPECT_EQ(At<DWORD>(sent[0], 4), 7002u);
  EXPECT_FALSE(Enabled(11));
  EXPECT_TRUE(Enabled(10));
  // Refresh alone enables the button again, with the same rooms still in the list.
  m_Window.Refresh();
  EXPECT_TRUE(Enabled(11));
}

TEST_F(RookieJoinWindow, RefreshAndCloseAskTheServer) {
  TwoRooms();
  Click(2);
  ASSERT_EQ(SentOfType(278).size(), 1u);
  EXPECT_EQ(SentOfType(278)[0].size(), 4u);
  EXPECT_FALSE(Enabled(2));
  // SetRooms shows the window again, and the Refresh inside Show enables button 2.
  TwoRooms();  // the new list
  EXPECT_TRUE(Enabled(2));
  Click(0);
  Click(3);
  EXPECT_EQ(m_Window.OnKeyDown(VK_ESCAPE, 0), 1);
  EXPECT_EQ(SentOfType(69).size(), 3u);
  EXPECT_EQ(m_Window.IsShow(), 1);  // hidden only by the server's answer
  m_Window.Show(0);
  // A hidden window leaves Esc to the base dialog, so the count of close requests stays at 3.
  EXPECT_EQ(m_Window.OnKeyDown(VK_ESCAPE, 0), 0);
  EXPECT_EQ(SentOfType(69).size(), 3u);
}
