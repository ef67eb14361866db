// The main HUD bar: the experience and offline-experience bars by their rules (a cap below 4
// or a third quarter draws by its own rule), the second row, the attention effects, slot
// moves with C2G 328, the shared-mount button's C2G 388 and the hover texts.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Progress.h"
#include "RXGUI_Timer.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_PlayerBase.h"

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

}  // namespace
