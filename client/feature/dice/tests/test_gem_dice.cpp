// The gem dice window: the dice and throw buttons by the die flags and the date pairs, the
// gems earned by the dice thrown, its commands (throw, claim, a die dropped into a slot and
// taken out by a right click, close and Esc giving the dice back).
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_Image.h"
#include "RXKernel_Memory.h"
#include "TableGen_Item.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_MSYBS.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_MSYBS.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_ItemMgr.h"

using namespace actor_player_test;

namespace {

constexpr DWORD kGemDiceDie = 601201;
// The first of three gem types, which run from 601301 to 601303.
constexpr DWORD kGemDiceGem = 601301;

// Gives the window one die in bag cell 6, three date pairs and three gem rewards. The settings,
// server time, phone flag and window pointer are globals, so SetUp saves them and TearDown writes
// them back for the tests that follow.
class GemDice : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    tzt::ItemFiles items = tzt::ItemFiles::Empty();
    items.cailiao.Row(tzt::CaiLiaoRow(kGemDiceDie, L"骰子"));
    for (DWORD j = 0; j < 3; ++j) items.cailiao.Row(tzt::CaiLiaoRow(kGemDiceGem + j, L"宝石"));
    ASSERT_TRUE(items.Write("table"));
    ASSERT_TRUE(CVLMCommon::m_TableItemMgr.Init());
    tzt::TableText res = tzt::TableText::WithColumns(15);
    std::vector<std::wstring> cells(15, L"0");
    cells[0] = L"7";
    cells[2] = L"gui/icon/item.tga";
    res.Row(cells);
    ASSERT_TRUE(tzt::WriteTable("table/client/Itemres.txt", res));
    ASSERT_TRUE(g.m_TableItemResMgr.Init());
    CVLMCommon_Table_Config& config = CVLMCommon::m_TableConfig;
    m_OldConfig = config;
    config.m_dwGemInvestItemTypeID = kGemDiceDie;
    // Starts and ends pair up by index: 100-150, 200-250 and 300-350. The time 120 set below lies
    // in the first pair.
    config.m_vecGemInvestStart = {100, 200, 300};
    config.m_vecGemInvestEnd = {150, 250, 350};
    config.m_vecGemInvestReturnCount = {1, 2, 3};
    config.m_vecGemInvestReturnItems = {kGemDiceGem, kGemDiceGem + 1, kGemDiceGem + 2};
    m_dwOldTime = g.m_dwServerTime;
    m_dOldElapsed = g.m_dServerTimeElapsed;
    g.m_dwServerTime = 120;
    g.m_dServerTimeElapsed = 0.0;
    m_bOldPhone = g.m_bPhoneBound;
    g.m_bPhoneBound = 1;
    ASSERT_TRUE(m_Hero.m_Bag.SetOpenSlots(20));
    auto* die = RX_NEW(CVLMClient_CaiLiaoItem, 1);
    die->m_dwTypeID = kGemDiceDie;
    // The id the offer message must carry.
    die->m_dwID = 77;
    m_Hero.m_Bag.PutItem(die, 6);
    m_pDie = die;
    g.m_pHero = &m_Hero;
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    m_pOldWnd = chain.m_pMSYBS;
    chain.m_pMSYBS = &m_Wnd;
    // 0 closes, 1 sends message 248, 10 to 12 offer the die of slots 0 to 2, and 30 to 32 are the
    // slots themselves.
    for (WORD id : {0, 1, 10, 11, 12, 30, 31, 32}) {
      CRXGUI_Button* b = CRXGUI_Button::NewButton();
      b->SetID(id);
      m_Wnd.Push(id, b);
    }
    // 20 to 22 show the dice and 200 to 202 the gems; frame 0 is lit and frame 1 grey.
    for (WORD id : {20, 21, 22, 200, 201, 202}) {
      CRXGUI_ImageList* icon = CRXGUI_ImageList::NewImageList();
      icon->SetID(id);
      m_Wnd.Push(id, icon);
    }
    m_Wnd.Show(0);
  }
  void TearDown() override {
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    chain.m_pMSYBS = m_pOldWnd;
    // The drag pointer may still name the die from the fixture's bag, so it must not outlast the
    // test.
    chain.m_pDragItem = nullptr;
    CVLMCommon::m_TableConfig = m_OldConfig;
    g.m_dwServerTime = m_dwOldTime;
    g.m_dServerTimeElapsed = m_dOldElapsed;
    g.m_bPhoneBound = m_bOldPhone;
    g.m_TableItemResMgr.Quit();
    CVLMCommon::m_TableItemMgr.Quit();
    PlayerTest::TearDown();
  }
  // Both values travel in the high words: the control id in wParam, the event in lParam.
  void Command(WORD id, WORD event) { m_Wnd.OnCommand(MAKELONG(0, id), MAKELONG(0, event)); }
  DWORD Frame(WORD id) { return dynamic_cast<CRXGUI_ImageList*>(m_Wnd.Query(id))->m_dwFrame; }
  bool Enabled(WORD id) { return dynamic_cast<CRXGUI_Button*>(m_Wnd.Query(id))->IsDisable() == 0; }

  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero m_Hero;
  CVLMClient_GUI_MSYBS m_Wnd;
  CVLMClient_GUI_MSYBS* m_pOldWnd = nullptr;
  CVLMClient_Item* m_pDie = nullptr;
  CVLMCommon_Table_Config m_OldConfig;
  DWORD m_dwOldTime = 0;
  double m_dOldElapsed = 0.0;
  int m_bOldPhone = 0;
};

}  // namespace

TEST_F(GemDice, NoDieThrownGreysEveryGemAndThrownDiceLightTheirLevel) {
  m_Wnd.Open();
  ASSERT_EQ(m_Wnd.m_bShow, 1);
  for (WORD j = 0; j < 3; ++j) {
    EXPECT_EQ(Frame(200 + j), 1u) << "gem " << j;
    EXPECT_EQ(Frame(20 + j), 1u) << "die " << j;
  }
  m_Hero.LoadTouZi(0, 0x3);  // dice 0 and 1 thrown: level entry 1 = 2
  m_Wnd.Refresh();
  EXPECT_EQ(Frame(200), 0u);
  EXPECT_EQ(Frame(201), 0u);
  EXPECT_EQ(Frame(202), 1u);
  EXPECT_EQ(Frame(20), 0u);
  EXPECT_EQ(Frame(21), 0u);
  // A thrown die cannot be thrown again, even at time 120 inside the first pair.
  EXPECT_FALSE(Enabled(10));
  EXPECT_FALSE(Enabled(11));
  const struct {
    // The input is a die flag word: 3 stands for dice 0 and 1 and gives 3, while 4 is die 2 alone
    // and earns nothing.
    DWORD thrown;
    BYTE level;
  } levels[] = {{0, 0}, {1, 1}, {3, 3}, {4, 0}};
  for (const auto& l : levels) EXPECT_EQ(CVLMClient_GUI_MSYBS::EarnedLevel(l.thrown), l.level) << l.thrown;
  m_Wnd.Open();
  EXPECT_EQ(m_Wnd.m_bShow, 0) << "a second opening closes it";
}

TEST_F(GemDice, ThrowButtonsOpenOnlyWithinTheirDaysEvenWithADieInTheSlot) {
  // The slot stays filled through every case, so a button that opens or shuts does so by the date
  // and not by the die.
  m_Hero.m_MSYBS.m_bySlots[1] = 6;
  // 250 is the last moment of the second pair and still open; 99 and 351 fall just outside the
  // first start and the last end.
  const struct {
    DWORD now;
    bool open[3];
  } cases[] = {{120, {true, false, false}}, {99, {false, false, false}}, {250, {false, true, false}},
               {351, {false, false, false}}};
  for (const auto& c : cases) {
    g.m_dwServerTime = c.now;
    m_Wnd.Refresh();
    for (WORD j = 0; j < 3; ++j) EXPECT_EQ(Enabled(10 + j), c.open[j]) << c.now << " die " << j;
    EXPECT_EQ(Frame(21), 0u) << "the die in slot 1 shows";
  }
}

TEST_F(GemDice, TheCommandsThrowClaimFillAndEmptyTheSlots) {
  m_Wnd.Open();
  // Event 1201 takes a die out of a slot, and 1103 on a slot drops one in.
  Command(31, 1201);  // an empty slot: nothing
  EXPECT_EQ(m_Hero.m_MSYBS.m_bySlots[1], 255);
  // A die dragged from the bag onto slot 0 fills it; another item is no die.
  g.m_GUI_Mgr.m_Chain.m_pDragItem = m_pDie;
  Command(30, 1103);
  EXPECT_EQ(m_Hero.m_MSYBS.m_bySlots[0], 6);
  EXPECT_EQ(Frame(20), 0u);
  // An accepted drop also clears the drag pointer, which ends the drag.
  EXPECT_EQ(g.m_GUI_Mgr.m_Chain.m_pDragItem, nullptr);
  // Offers the die in slot 0, so the message holds id 77, bag index 6 and slot 0.
  Command(10, 1101);
  auto sent = SentOfType(249);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(At<DWORD>(sent[0], 4), 77u);
  EXPECT_EQ(At<BYTE>(sent[0], 8), 6);
  EXPECT_EQ(At<BYTE>(sent[0], 9), 0);
  Command(1, 1103);
  EXPECT_EQ(SentOfType(248).size(), 1u);
  // The die can be taken out although the offer above is still unanswered.
  Command(30, 1201);
  EXPECT_EQ(m_Hero.m_MSYBS.m_bySlots[0], 255);
  EXPECT_EQ(Frame(20), 1u);
  // The slot is filled directly, without a drag, because the release on closing is what gets
  // checked.
  m_Hero.m_MSYBS.m_bySlots[2] = 6;
  EXPECT_EQ(m_Wnd.OnKeyDown(27, 0), 1);
  EXPECT_EQ(m_Wnd.m_bShow, 0);
  EXPECT_EQ(m_Hero.m_MSYBS.m_bySlots[2], 255) << "Esc gives the dice back";
  m_Wnd.Open();
  // Filled after opening, so the close button is what must empty it, just as Esc did for slot 2.
  m_Hero.m_MSYBS.m_bySlots[1] = 6;
  Command(0, 1101);
  EXPECT_EQ(m_Wnd.m_bShow, 0);
  EXPECT_EQ(m_Hero.m_MSYBS.m_bySlots[1], 255);
}
