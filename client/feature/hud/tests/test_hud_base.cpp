// The main HUD bar: the experience and offline-experience bars by their rules (a cap below 4
// or a third quarter draws by its own rule), the second row, the attention effects, slot
// moves with C2G 328, the shared-mount button's C2G 388 and the hover texts.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "VLMClient_GUI_KungHeiFatChoi.h"
#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Progress.h"
#include "RXGUI_Timer.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Head.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMClient_Util.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_PlayerBase.h"
#include "tzp_text.h"

using namespace actor_player_test;

namespace {

using BaseBars = CVLMClient_GUI_Base::ExpBars;

TEST(HudBaseBars, TheExperienceAndOfflineQuartersFollowTheirRules) {
  struct Case {
    const char* name;
    DWORD level, cap, exp, offline;
    DWORD expRange, expPos, quarter, p27, p28, p29;
    bool shown28, shown29;
  } const cases[] = {
      {"no offline experience", 1000, 400, 250, 0, 1000, 250, 100, 0, 0, 0, false, false},
      {"within the first quarter", 1000, 400, 250, 50, 1000, 250, 100, 50, 0, 0, false, false},
      {"exactly one quarter", 1000, 400, 0, 100, 1000, 0, 100, 100, 0, 0, false, false},
      {"one quarter and a rest", 1000, 400, 0, 150, 1000, 0, 100, 100, 50, 0, true, false},
      {"two quarters exactly: 29 empty but shown", 1000, 400, 0, 200, 1000, 0, 100, 100, 100, 0, true, true},
      {"two quarters and a rest", 1000, 400, 0, 250, 1000, 0, 100, 100, 100, 50, true, true},
      {"three quarters and a rest are not drawn like one", 1000, 400, 0, 350, 1000, 0, 100, 100, 100, 100, true, true},
      {"the whole cap", 1000, 400, 0, 400, 1000, 0, 100, 100, 100, 100, true, true},
      {"offline above the cap", 1000, 400, 0, 4000000000u, 1000, 0, 100, 100, 100, 100, true, true},
      {"experience above the level's", 1000, 400, 5000, 0, 1000, 1000, 100, 0, 0, 0, false, false},
      {"last level: full bar, offline against the cap", 0, 400, 77, 150, 1, 1, 400, 150, 0, 0, false, false},
      {"last level, offline above the cap", 0, 400, 77, 900, 1, 1, 400, 400, 0, 0, false, false},
      {"cap below 4: no quarters, one bar", 1000, 3, 10, 2, 1000, 10, 3, 2, 0, 0, false, false},
      {"cap 0 with offline experience", 1000, 0, 10, 5, 1000, 10, 1, 1, 0, 0, false, false},
      {"cap 0, none stored", 1000, 0, 10, 0, 1000, 10, 0, 0, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BaseBars b = CVLMClient_GUI_Base::ComputeExpBars(c.level, c.cap, c.exp, c.offline);
    EXPECT_EQ(b.dwExpRange, c.expRange);
    EXPECT_EQ(b.dwExpPos, c.expPos);
    EXPECT_EQ(b.dwQuarter, c.quarter);
    EXPECT_EQ(b.dwPos[0], c.p27);
    EXPECT_EQ(b.dwPos[1], c.p28);
    EXPECT_EQ(b.dwPos[2], c.p29);
    EXPECT_EQ(b.bShown28, c.shown28);
    EXPECT_EQ(b.bShown29, c.shown29);
    // Never past a bar's range.
    EXPECT_LE(b.dwExpPos, b.dwExpRange);
    for (DWORD p : b.dwPos) EXPECT_LE(p, b.dwQuarter == 0 ? 0u : b.dwQuarter);
  }
}

class HudBase : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    g_Global.m_pHero = &m_Hero;
    if (m_Hero.m_YuanShen.GetCurrentSoul() == nullptr) m_Hero.m_YuanShen.SetCurrent(nullptr, 0);
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    m_pOldBase = chain.m_pBase;
    m_pOldChat = chain.m_pChat;
    m_pOldTip = chain.m_pToolTip;
    chain.m_pBase = &m_Bar;
    chain.m_pChat = nullptr;
    chain.m_pToolTip = nullptr;
    chain.m_nPickShortcut = 255;
    m_Bar.Create(nullptr, 400, 0);
    for (WORD id = 11; id <= 26; ++id) Push(CRXGUI_Button::NewButton(), id);
    Push(CRXGUI_Button::NewButton(), 73);
    for (WORD id : {33, 74}) Push(CRXGUI_Image::NewImage(), id);
    for (WORD id = 27; id <= 30; ++id) Push(CRXGUI_Progress::NewProgress(), id);
    for (WORD id : {31, 34}) {
      CRXGUI_Cooking* text = CRXGUI_Cooking::NewCooking();
      text->Create(id, 0);
      m_Bar.Push(id, text);
      text->Show(0);
    }
    for (WORD n = 0; n < 20; ++n) {
      Push(CRXGUI_Button::NewButton(), static_cast<WORD>(101 + n));
      Push(CRXGUI_Image::NewImage(), static_cast<WORD>(201 + n));
      Push(CRXGUI_ImageList::NewImageList(), static_cast<WORD>(1001 + n));
      Push(CRXGUI_Timer::NewTimer(), static_cast<WORD>(3001 + n));
    }
    m_Bar.Show(1);
    Sent().clear();
  }
  void TearDown() override {
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    chain.m_pBase = m_pOldBase;
    chain.m_pChat = m_pOldChat;
    chain.m_pToolTip = m_pOldTip;
    chain.m_nPickShortcut = 255;
    chain.m_pDragItem = nullptr;
    g_Global.m_pHero = nullptr;
    PlayerTest::TearDown();
  }
  void Push(CRXGUI_Control* control, WORD id) {
    control->Create(nullptr, id, 0);
    m_Bar.Push(id, control);
  }
  int Do(WORD id, WORD event) { return m_Bar.OnCommand(MAKEWPARAM(400, id), static_cast<long>(MAKELPARAM(0, event))); }
  bool Shown(WORD id) { return m_Bar.Query(id)->m_bShow != 0; }
  DWORD SlotID(BYTE n) { return m_Hero.m_Base.GetSlot(n)->m_dwID; }

  CVLMClient_Hero m_Hero;
  CVLMClient_GUI_Base m_Bar;
  CVLMClient_GUI_Base* m_pOldBase = nullptr;
  CVLMClient_GUI_Chat* m_pOldChat = nullptr;
  CVLMClient_GUI_ToolTip* m_pOldTip = nullptr;
};

// A click picks a filled slot up (its icon hidden), a click on another slot exchanges the
// two and sends C2G 328 (moved, target); on an empty slot the moved one is cleared; on
// itself the move is cancelled and nothing is sent. A click off the slots keeps the move; a
// dead hero's clicks change nothing.
TEST_F(HudBase, SlotsMoveAndExchangeWithTheirMessage) {
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  m_Hero.m_Base.SetSlot(1001, 0, 2);
  m_Hero.m_Base.SetSlot(1002, 3, 2);
  m_Bar.SetSlot(0, 1001, 2);
  m_Bar.SetSlot(3, 1002, 2);
  EXPECT_EQ(Do(101, 1101), 1);
  EXPECT_EQ(chain.m_nPickShortcut, 0);
  EXPECT_FALSE(Shown(1001));
  Do(40, 1101);  // off the slots: still moving
  EXPECT_EQ(chain.m_nPickShortcut, 0);
  Do(104, 1102);  // drag motion does nothing
  EXPECT_EQ(chain.m_nPickShortcut, 0);
  Do(104, 1103);
  EXPECT_EQ(chain.m_nPickShortcut, 255);
  EXPECT_EQ(SlotID(0), 1002u);
  EXPECT_EQ(SlotID(3), 1001u);
  EXPECT_EQ(m_Bar.m_dwSlotID[0], 1002u);
  EXPECT_EQ(m_Bar.m_dwSlotID[3], 1001u);
  ASSERT_EQ(SentOfType(328).size(), 1u);
  EXPECT_EQ(SentOfType(328)[0], std::string("\x48\x01\x06\x00\x00\x03", 6));

  // Onto an empty slot: the moved one is left cleared.
  Sent().clear();
  Do(104, 1101);
  Do(106, 1101);
  EXPECT_EQ(m_Hero.m_Base.GetSlot(3)->m_byType, 0);
  EXPECT_EQ(SlotID(5), 1001u);
  EXPECT_EQ(m_Bar.m_nSlotType[3], 0);
  EXPECT_EQ(SentOfType(328), std::vector<std::string>{std::string("\x48\x01\x06\x00\x03\x05", 6)});

  // Onto itself: cancelled.
  Sent().clear();
  Do(106, 1101);
  Do(106, 1101);
  EXPECT_EQ(chain.m_nPickShortcut, 255);
  EXPECT_EQ(SlotID(5), 1001u);
  EXPECT_TRUE(Sent().empty());

  // An empty slot is not picked up; a drop with nothing dragged does nothing.
  Do(110, 1101);
  Do(101, 1103);
  EXPECT_EQ(chain.m_nPickShortcut, 255);

  // A dead hero: nothing.
  m_Hero.m_eState = CVLMCommon_Animal::STATE_DEAD;
  Do(101, 1101);
  EXPECT_EQ(chain.m_nPickShortcut, 255);
  m_Hero.m_eState = CVLMCommon_Animal::STATE_STAND;
  EXPECT_TRUE(Sent().empty());
}

// The second row's buttons and slots follow its flag; the shared-mount button sends C2G 388
// (header only); flashes play on their buttons only.
TEST_F(HudBase, TheSecondRowTheMountButtonAndTheFlashes) {
  EXPECT_EQ(m_Bar.IsSecondRowShown(), 0);
  m_Bar.SetSlot(12, 1001, 2);
  m_Bar.ToggleSecondRow();
  EXPECT_EQ(m_Bar.IsSecondRowShown(), 1);
  EXPECT_FALSE(Shown(11));
  EXPECT_TRUE(Shown(12));
  EXPECT_TRUE(Shown(33));
  EXPECT_TRUE(Shown(111));
  EXPECT_TRUE(Shown(211));
  EXPECT_FALSE(Shown(1011));  // an empty slot shows no icon
  Do(12, 1101);
  EXPECT_EQ(m_Bar.IsSecondRowShown(), 0);
  EXPECT_TRUE(Shown(11));
  EXPECT_FALSE(Shown(111));
  EXPECT_FALSE(Shown(3013));
  EXPECT_TRUE(Shown(101));  // the first row stays

  Do(73, 1101);
  EXPECT_EQ(SentOfType(388), std::vector<std::string>{std::string("\x84\x01\x04\x00", 4)});
  m_Bar.ShowCopyControls(1);
  EXPECT_TRUE(Shown(73));
  EXPECT_TRUE(Shown(74));
  m_Bar.ShowCopyControls(0);
  EXPECT_FALSE(Shown(73));

  m_Bar.FlashButton(21, 0);
  EXPECT_EQ(m_Bar.IsFlashing(21), 0);
  m_Bar.FlashButton(1, 0);
  EXPECT_EQ(m_Bar.IsFlashing(1), 0);
}

// The bars from the hero's level row; the experience texts show while the mouse is on a bar
// and hide when it leaves that bar (another control's hover-out leaves them). Without a
// level row nothing changes.
TEST_F(HudBase, TheExperienceBarsShowTheHerosValuesAndTheirNumbersOnHover) {
  m_Hero.SetExp(250);
  m_Hero.SetOffLineExp(150);
  auto bar = [this](WORD id) { return dynamic_cast<CRXGUI_Progress*>(m_Bar.Query(id)); };
  m_Bar.UpdateExpBar();
  Do(30, 1001);
  EXPECT_FALSE(Shown(31));
  EXPECT_EQ(bar(30)->Pos(), 0u);

  // The bars of a level row (as the hero's row would give them).
  CVLMCommon_Table_PlayerBase row;
  row.m_dwExp = 1000;
  row.m_dwValue21 = 400;
  m_Bar.ShowExpBars(&row, 250, 150);
  EXPECT_EQ(bar(30)->m_dwRange, 1000u);
  EXPECT_EQ(bar(30)->Pos(), 250u);
  EXPECT_EQ(bar(27)->Pos(), 100u);
  EXPECT_EQ(bar(28)->Pos(), 50u);
  EXPECT_TRUE(Shown(28));
  EXPECT_FALSE(Shown(29));
  m_Bar.ShowExpBars(&row, 250, 200);
  EXPECT_TRUE(Shown(29));
  EXPECT_EQ(bar(29)->Pos(), 0u);
  m_Bar.ShowExpBars(nullptr, 1, 1);
  EXPECT_EQ(bar(30)->Pos(), 250u);
  // Hover-out of a control that is not the hovered one leaves things as they are.
  m_Bar.m_wHovered = 30;
  m_Bar.Query(31)->Show(1);
  Do(29, 1002);
  EXPECT_TRUE(Shown(31));
  Do(30, 1002);
  EXPECT_FALSE(Shown(31));
  EXPECT_EQ(m_Bar.m_wHovered, 0);
}

// Slot display: a count caption greys an item's icon at 0, a cleared slot hides its icon
// and timer, a hostile elapsed time shows the cooldown as ready.
TEST_F(HudBase, ASlotShowsItsCountAndClears) {
  m_Bar.SetSlot(2, 301001, 1);
  m_Bar.SetSlotCount(2, 0, 1);
  EXPECT_EQ(m_Bar.m_nSlotCount[2], 0);
  m_Bar.SetSlotCount(2, 3, 1);
  EXPECT_EQ(m_Bar.m_nSlotCount[2], 3);
  for (double elapsed : {0.0, -5.0, 1e300, std::nan("")}) m_Bar.SetSlotCooldown(2, elapsed);
  m_Bar.ClearSlot(2);
  EXPECT_EQ(m_Bar.m_nSlotType[2], 0);
  EXPECT_FALSE(Shown(1003));
  EXPECT_FALSE(Shown(3003));
  // Slots past the bar change nothing.
  m_Bar.SetSlot(20, 1, 1);
  m_Bar.SetSlotCount(200, 1, 1);
  m_Bar.SetSlotCooldown(255, 1.0);
  EXPECT_EQ(m_Bar.QuerySlotButton(20), nullptr);
}

// The event buttons show with their companions and hide again (a right click hides the
// latest-activity pair); the vote button takes the new-year button's place.
TEST_F(HudBase, TheEventButtonsShowAndHideWithTheirCompanions) {
  for (WORD id : {9000, 9002, 9004, 9100}) Push(CRXGUI_Button::NewButton(), id);
  for (WORD id : {9001, 9003, 9005, 9101}) Push(CRXGUI_Image::NewImage(), id);
  for (WORD id : {9000, 9001, 9002, 9003, 9004, 9005}) m_Bar.Query(id)->Show(0);
  const struct {
    void (CVLMClient_GUI_Base::*show)(int);
    WORD button;
  } rows[] = {{&CVLMClient_GUI_Base::ShowActivityButton, 9000},
              {&CVLMClient_GUI_Base::ShowSafetyGiftButton, 9002},
              {&CVLMClient_GUI_Base::ShowVoteButton, 9004}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.button);
    (m_Bar.*row.show)(1);
    EXPECT_TRUE(Shown(row.button));
    EXPECT_TRUE(Shown(static_cast<WORD>(row.button + 1)));
    (m_Bar.*row.show)(0);
    EXPECT_FALSE(Shown(row.button));
    EXPECT_FALSE(Shown(static_cast<WORD>(row.button + 1)));
    EXPECT_EQ(m_Bar.IsEventFlashing(row.button), 0);
  }
  m_Bar.ShowActivityButton(1);
  EXPECT_EQ(Do(9000, 1201), 1);
  EXPECT_FALSE(Shown(9000));
  // The new-year pair gives way to the vote.
  m_Bar.Query(9100)->Show(1);
  m_Bar.Query(9101)->Show(1);
  m_Bar.ShowVoteButton(1);
  EXPECT_EQ(m_Bar.m_bVoteButton, 1);
  EXPECT_FALSE(Shown(9100));
  EXPECT_FALSE(Shown(9101));
  Do(9004, 1201);
  EXPECT_EQ(m_Bar.m_bVoteButton, 0);
  EXPECT_FALSE(Shown(9004));
  // The new-year button opens the festival window (a second click leaves it open).
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  CVLMClient_GUI_KungHeiFatChoi* oldFestival = chain.m_pKungHeiFatChoi;
  CVLMClient_GUI_KungHeiFatChoi festival;
  festival.Show(0);
  chain.m_pKungHeiFatChoi = &festival;
  m_Bar.Query(9100)->Show(1);
  Do(9100, 1101);
  EXPECT_NE(festival.m_bShow, 0);
  Do(9100, 1101);
  EXPECT_NE(festival.m_bShow, 0);
  chain.m_pKungHeiFatChoi = oldFestival;
}

// The use prompt stands over the hero's head (no screen here: the head at 0, 0) with the
// item's icon beside its frame and the caption under it; a click on it hides it, and hiding
// a hidden prompt changes nothing.
TEST_F(HudBase, TheUsePromptShowsOverTheHeroAndAClickHidesIt) {
  Push(CRXGUI_Button::NewButton(), 70);
  Push(CRXGUI_ImageList::NewImageList(), 71);
  CRXGUI_Cooking* text = CRXGUI_Cooking::NewCooking();
  text->Create(72, 0);
  m_Bar.Push(72, text);
  for (WORD id : {70, 71, 72}) m_Bar.Query(id)->Show(0);
  m_Bar.SetPos(100, 500);
  m_Bar.ShowUsePrompt(301001);
  EXPECT_EQ(m_Bar.m_dwPromptItem, 301001u);
  EXPECT_TRUE(Shown(70));
  EXPECT_TRUE(Shown(71));
  EXPECT_TRUE(Shown(72));
  EXPECT_EQ(m_Bar.Query(70)->m_nX, -100 - 150);
  EXPECT_EQ(m_Bar.Query(70)->m_nY, -500);
  EXPECT_EQ(m_Bar.Query(71)->m_nX, m_Bar.Query(70)->m_nX + 3);
  EXPECT_EQ(m_Bar.Query(71)->m_nY, m_Bar.Query(70)->m_nY + 3);
  EXPECT_EQ(m_Bar.Query(72)->m_nX, m_Bar.Query(71)->m_nX - 29);
  EXPECT_EQ(m_Bar.Query(72)->m_nY, m_Bar.Query(71)->m_nY + 35);
  // Not in the bag: the click uses nothing and sends nothing, but the prompt goes.
  EXPECT_EQ(Do(70, 1101), 1);
  EXPECT_FALSE(Shown(70));
  EXPECT_FALSE(Shown(71));
  EXPECT_TRUE(Sent().empty());
  m_Bar.HideUsePrompt();
  EXPECT_FALSE(Shown(70));
}

// The award countdown steps one second at a time past a full second of frames; hostile
// frame times and a negative count change nothing but end the count at 0.
TEST_F(HudBase, TheAwardCountdownStepsOnceASecond) {
  m_Bar.SetAwardCountdown(1, 3);
  EXPECT_EQ(m_Bar.m_nAwardCountdown, 3);
  m_Bar.Process(0.6);
  EXPECT_EQ(m_Bar.m_nAwardCountdown, 3);
  m_Bar.Process(0.6);
  EXPECT_EQ(m_Bar.m_nAwardCountdown, 2);
  for (double dt : {std::nan(""), -4.0, 0.0}) m_Bar.Process(dt);
  EXPECT_EQ(m_Bar.m_nAwardCountdown, 2);
  for (int i = 0; i < 10; ++i) m_Bar.Process(1.5);
  EXPECT_EQ(m_Bar.m_nAwardCountdown, 0);
  m_Bar.SetAwardCountdown(1, -5);
  m_Bar.Process(1.5);
  EXPECT_EQ(m_Bar.m_nAwardCountdown, 0);
}

// The level-skill markers: one per share (at most fifteen), the rest hidden with their texts
// cleared; a share outside the bar is held to it.
TEST_F(HudBase, TheLevelSkillMarkersFollowTheirShares) {
  for (WORD i = 0; i < 15; ++i) Push(CRXGUI_Image::NewImage(), static_cast<WORD>(4000 + i));
  m_Bar.Query(30)->SetPos(40, 10);
  m_Bar.SetLevelSkillMarks({0.25f, 0.5f, std::nanf(""), 7.0f}, {L"一", L"二"});
  for (WORD i = 0; i < 15; ++i) EXPECT_EQ(Shown(static_cast<WORD>(4000 + i)), i < 4) << i;
  EXPECT_EQ(m_Bar.m_strMarkText[0], L"一");
  EXPECT_EQ(m_Bar.m_strMarkText[1], L"二");
  EXPECT_EQ(m_Bar.m_strMarkText[2], L"");
  const int width = static_cast<int>(m_Bar.Query(30)->Width());
  const int half = static_cast<int>(m_Bar.Query(4000)->Width()) / 2;
  EXPECT_EQ(m_Bar.Query(4002)->m_nX, 40 - half);          // not a number: the bar's start
  EXPECT_EQ(m_Bar.Query(4003)->m_nX, 40 + width - half);  // past the end: its end
  std::vector<float> many(20, 0.5f);
  m_Bar.SetLevelSkillMarks(many, {});
  for (WORD i = 0; i < 15; ++i) EXPECT_TRUE(Shown(static_cast<WORD>(4000 + i)));
  m_Bar.SetLevelSkillMarks({}, {});
  for (WORD i = 0; i < 15; ++i) EXPECT_FALSE(Shown(static_cast<WORD>(4000 + i)));
  for (const std::wstring& text : m_Bar.m_strMarkText) EXPECT_TRUE(text.empty());
}

// A screen 800 wide puts the bar at x -58 and leaves the event buttons where they were;
// another size keeps the buttons' distance from the right and bottom edges, their offsets
// and their companions beside them.
TEST_F(HudBase, ANarrowScreenMovesTheBarAndOthersKeepTheButtonsAtTheEdges) {
  for (WORD id : {9000, 9002, 9004, 9100}) Push(CRXGUI_Button::NewButton(), id);
  for (WORD id : {9001, 9003, 9005, 9101}) Push(CRXGUI_Image::NewImage(), id);
  m_Bar.Query(9000)->SetPos(300, 20);
  m_Bar.Query(9002)->SetPos(340, 20);
  m_Bar.SetPos(200, 500);
  m_Bar.SetSize(1024, 768, 800, 600);
  EXPECT_EQ(m_Bar.m_nX, -58);
  EXPECT_EQ(m_Bar.Query(9000)->m_nX, 300);
  EXPECT_EQ(m_Bar.Query(9000)->m_nY, 20);
  m_Bar.SetPos(200, 500);
  const int screenX = m_Bar.m_nX + m_Bar.Query(9000)->m_nX, screenY = m_Bar.m_nY + m_Bar.Query(9000)->m_nY;
  m_Bar.SetSize(1024, 768, 1280, 1024);
  EXPECT_EQ(m_Bar.m_nX + m_Bar.Query(9000)->m_nX, screenX + 256);
  EXPECT_EQ(m_Bar.m_nY + m_Bar.Query(9000)->m_nY, screenY + 256);
  EXPECT_EQ(m_Bar.Query(9002)->m_nX - m_Bar.Query(9000)->m_nX, 40);
  EXPECT_EQ(m_Bar.Query(9001)->m_nX, m_Bar.Query(9000)->m_nX + 2);
  EXPECT_EQ(m_Bar.Query(9003)->m_nY, m_Bar.Query(9002)->m_nY + 2);
  EXPECT_EQ(m_Bar.Query(9101)->m_nY, m_Bar.Query(9100)->m_nY - 1);
}

// A soul on a slot shows the hero's soul-switch cooldown: its length less what is left
// (ready when nothing is left); hostile lengths show no cooldown.
TEST_F(HudBase, ASoulSlotShowsTheSoulSwitchCooldown) {
  CVLMClient_YuanShen& souls = m_Hero.m_YuanShen;
  auto* timer = dynamic_cast<CRXGUI_Timer*>(m_Bar.QuerySlotTimer(4));
  ASSERT_NE(timer, nullptr);
  const struct {
    double length, left, total, elapsed;
    bool shown;
  } cases[] = {{30.0, 10.0, 30.0, 20.0, true}, {30.0, 0.0, 30.0, 30.0, true}, {30.0, 45.0, 30.0, 0.0, true},
               {std::nan(""), 5.0, 0.0, 0.0, false}, {-3.0, 1.0, 0.0, 0.0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    souls.m_dSwitchCDLen = c.length;
    souls.m_dSwitchCD = c.left;
    timer->SetTotalSec(0.0);
    timer->SetNowSec(0.0);
    m_Bar.SetSlotCooldown(1, 4, 0.0, 3);
    EXPECT_EQ(timer->m_bShow != 0, c.shown);
    if (!c.shown) continue;
    EXPECT_DOUBLE_EQ(timer->m_dTotalSec, c.total);
    EXPECT_NEAR(timer->m_dNowSec, c.elapsed, 1e-5);
  }
  m_Bar.SetSlotCooldown(1, 4, 5.0, 0);  // another kind: no timer
  EXPECT_FALSE(timer->m_bShow != 0);
}

// The VIP marks' tooltips: the time left until the expiry (never the expiry stamp itself
// read as a time), nothing for a "." text or another control.
TEST_F(HudBase, TheVIPTooltipShowsTheTimeLeftUntilTheExpiry) {
  Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns,
        {{L"7501", L"白银VIP 剩余时间：%s", L"0"}, {L"7502", L".", L"0"}, {L"7503", L"钻石%d", L"0"}});
  ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
  const DWORD now = 1700000000u;
  const struct {
    WORD id;
    DWORD expiry;
    std::wstring left;  // empty: no tooltip
  } cases[] = {{9001, now + 7200, CVLMClient_Util::FormatTimeLeft(7200, 1)},
               {9001, now - 60, CVLMClient_Util::FormatTimeLeft(0, 1)},
               {9003, now + 90, CVLMClient_Util::FormatTimeLeft(90, 1)},
               {9002, now + 7200, L""},
               {9004, now + 7200, L""},
               {9000, now + 7200, L""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const std::wstring tip = CVLMClient_GUI_Head::VIPTip(c.id, now, c.expiry);
    if (c.left.empty()) {
      EXPECT_EQ(tip, L"");
      continue;
    }
    EXPECT_NE(tip.find(c.left), std::wstring::npos) << tzp::WideToUtf8(tip);
    EXPECT_EQ(tip.find(CVLMClient_Util::FormatTimeLeft(c.expiry, 1)), std::wstring::npos);
    EXPECT_EQ(tip.rfind(L"<Root><div Algin = Left>", 0), 0u);
  }
  g_Global.m_TableShowInfoMgr.Quit();
}

}  // namespace

// The gift hint takes the guide's gift step: its arrow picture, place beside the bar and
// text; it bobs there, and the stage arrow's direction is left as it was.
TEST_F(HudBase, TheGiftHintTakesTheGuidesGiftStepAndBobs) {
  CVLMClient_SpecialTask& guide = g_Global.m_SpecialTask;
  const auto oldSteps = guide.m_mapSteps;
  const BYTE oldDir = guide.m_byArrowDir;
  CVLMClient_SpecialTask::StepDef step;
  step.strText = L"礼包";
  step.byDir = 0;
  step.nArrowX = 30;
  step.nArrowY = -140;
  guide.m_mapSteps[CVLMClient_GUI_Base::msc_dwGiftHintStep] = step;
  guide.m_byArrowDir = 2;
  m_Bar.SetPos(100, 600);
  m_Bar.ShowGiftHint();
  ASSERT_EQ(m_Bar.IsGiftHintShown(), 1);
  EXPECT_EQ(m_Bar.m_GiftHint.m_strTexture, CVLMClient_SpecialTask::msc_pszArrowTexture);
  EXPECT_EQ(m_Bar.m_GiftHint.m_strText, L"礼包");
  EXPECT_EQ(m_Bar.m_GiftHint.m_nX, 130);
  EXPECT_EQ(m_Bar.m_GiftHint.m_nY, 460);
  EXPECT_EQ(guide.m_byArrowDir, 2);
  m_Bar.Process(0.31);
  EXPECT_EQ(m_Bar.m_GiftHint.m_nY, 458);  // at its place: one bob up
  m_Bar.Process(0.31);
  EXPECT_EQ(m_Bar.m_GiftHint.m_nY, 460);  // and back
  m_Bar.HideGiftHint();
  EXPECT_EQ(m_Bar.IsGiftHintShown(), 0);
  guide.m_mapSteps = oldSteps;
  guide.m_byArrowDir = oldDir;
}
