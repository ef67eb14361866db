// The novice guide: triggers and the stages they set, the event table, the stage arrow's one
// owner, the bag stages' slot range, hints (formats, reuse, drawing relative to their dialog),
// arrow pictures by direction, the bag arrow, markers, the script's functions and the main
// bar's guide pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RXGUI_Button.h"
#include "RXGUI_Image.h"
#include "RXKernel_Memory.h"
#include "RXKernel_String.h"
#include "VLMClient_Equip.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_NpcDlg.h"
#include "VLMClient_GUI_PortalMap.h"
#include "VLMClient_GUI_TaskPanes.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_SpecialTask.h"
#include "lua.hpp"
#include "tests/GuideProbe.h"

namespace {

using GuideTask = CVLMClient_SpecialTask;

class NoviceGuide : public testing::Test {
protected:
  void SetUp() override {
    m_OldNetwork = g_Global.m_Config.GetFlag(6);
    g_Global.m_Config.SetFlag(6, 1);
    m_nOldState = g_Global.m_nState;
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    m_pOldBag = chain.m_pBag;
    m_pOldBase = chain.m_pBase;
    m_pOldPanes = chain.m_pTaskPanes;
    m_pOldNpc = chain.m_pNpcDlg;
    m_pOldHero = g_Global.m_pHero;
    m_Bag.Create(nullptr, 200, 0);
    for (int n = 0; n < CVLMClient_GUI_Bag::msc_nSlots; ++n) {
      CRXGUI_Button* button = RX_NEW(CRXGUI_Button, 1);
      button->CRXGUI_Control::Create(nullptr, static_cast<WORD>(1 + n), 0);
      button->SetPos(10 + n % 7 * 36, 40 + n % 49 / 7 * 36);
      m_Bag.Push(static_cast<DWORD>(15000 + n), button);
    }
    CRXGUI_Image* bagArrow = CRXGUI_Image::NewImage();
    bagArrow->Create(GuideTask::msc_pszArrowTexture, 150, 150, CVLMClient_GUI_Bag::msc_wArrow, 0);
    bagArrow->Show(0);
    m_Bag.Push(17000, bagArrow);
    m_Bag.Show(0);
    m_Base.Create(nullptr, 400, 0);
    for (BYTE n = 0; n < 20; ++n) {
      CRXGUI_Button* button = RX_NEW(CRXGUI_Button, 1);
      button->CRXGUI_Control::Create(nullptr, static_cast<WORD>(101 + n), 0);
      button->SetPos(4 + 36 * (n % 10), n < 10 ? 56 : 20);
      m_Base.Push(static_cast<DWORD>(14000 + n), button);
    }
    CRXGUI_Image* barArrow = CRXGUI_Image::NewImage();
    barArrow->Create(GuideTask::msc_pszArrowTexture, 150, 150, CVLMClient_GUI_Base::msc_wBagArrow, 0);
    barArrow->SetPos(-41, -146);
    barArrow->Show(0);
    m_Base.Push(90080, barArrow);
    m_Base.SetPos(200, 500);
    m_Base.Show(1);
    m_Panes.Create(nullptr, 3800, 0);
    m_Npc.Create(nullptr, 1600, 0);
    chain.m_pBag = &m_Bag;
    chain.m_pBase = &m_Base;
    chain.m_pTaskPanes = &m_Panes;
    chain.m_pNpcDlg = &m_Npc;
    m_pHero = RX_NEW(CVLMClient_Hero, 1);
    m_pHero->m_YuanShen.SetCurrent(nullptr, 0);
    ASSERT_TRUE(m_pHero->m_Bag.SetOpenSlots(147));
    g_Global.m_pHero = m_pHero;
    Reset();
  }
  void TearDown() override {
    Reset();
    RX_DELETE(m_pHero);
    g_Global.m_pHero = m_pOldHero;
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    chain.m_pBag = m_pOldBag;
    chain.m_pBase = m_pOldBase;
    chain.m_pTaskPanes = m_pOldPanes;
    chain.m_pNpcDlg = m_pOldNpc;
    g_Global.m_nState = m_nOldState;
    g_Global.m_Config.SetFlag(6, m_OldNetwork);
  }
  static void Reset() {
    GuideTask& guide = g_Global.m_SpecialTask;
    guide.FinishStepOnEvent(GuideTask::EV_GUIDE);
    guide.ClearHints();
    guide.ClearScript();
    guide.m_dwStage = 0;
    guide.m_dwBagMode = 0;
    guide.m_byBagSlot = GuideTask::msc_byNoSlot;
    guide.m_dwCompletionItem = 0;
    guide.m_dwLastCompleted = 0;
  }
  static GuideTask& G() { return g_Global.m_SpecialTask; }
  void PutItem(DWORD dwType, BYTE bySlot) {
    CVLMClient_Item* item = RX_NEW(CVLMClient_Expend, 1);
    item->m_dwTypeID = dwType;
    m_pHero->m_Bag.m_pSlots[bySlot] = item;
  }
  void TakeItem(BYTE bySlot) {
    CVLMClient_Item* item = m_pHero->m_Bag.m_pSlots[bySlot];
    m_pHero->m_Bag.m_pSlots[bySlot] = nullptr;
    if (item != nullptr) CVLMClient_Core_Global::DeleteClientItem(item);
  }
  CRXGUI_Image* BagArrow() { return dynamic_cast<CRXGUI_Image*>(m_Bag.Query(CVLMClient_GUI_Bag::msc_wArrow)); }
  CRXGUI_Control* BarArrow() { return m_Base.Query(CVLMClient_GUI_Base::msc_wBagArrow); }

  int m_OldNetwork = 0;
  int m_nOldState = 0;
  CVLMClient_GUI_Bag* m_pOldBag = nullptr;
  CVLMClient_GUI_Base* m_pOldBase = nullptr;
  CVLMClient_GUI_TaskPanes* m_pOldPanes = nullptr;
  CVLMClient_GUI_NpcDlg* m_pOldNpc = nullptr;
  CVLMClient_Hero* m_pOldHero = nullptr;
  CVLMClient_Hero* m_pHero = nullptr;
  CVLMClient_GUI_Bag m_Bag;
  CVLMClient_GUI_Base m_Base;
  CVLMClient_GUI_TaskPanes m_Panes;
  CVLMClient_GUI_NpcDlg m_Npc;
};

// Trigger values and kinds set their stages with or without a registration; the transport
// trigger needs quest 410 ready to hand in.
TEST_F(NoviceGuide, TriggersSetTheirStages) {
  struct Case {
    int kind;
    int value;
    DWORD stage;  // after the trigger, from stage 0
  } cases[] = {{1, 30, 10},  {1, 40, 20},  {1, 60, 30},  {1, 80, 40},  {1, 130, 50}, {1, 260, 70},
               {1, 330, 80}, {1, 7, 0},    {3, 240, 60}, {3, 40, 0},   {15, 0, 100}, {16, 0, 110},
               {17, 0, 120}, {18, 0, 130}, {19, 0, 140}, {20, 0, 150}, {6, 410, 0},  {0, 40, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.value));
    G().m_dwStage = 0;
    G().Trigger(c.kind, c.value);
    EXPECT_EQ(G().m_dwStage, c.stage);
  }
  // Transport: registered, but quest 410 is not ready: nothing, the stage kept.
  G().m_dwStage = 33;
  G().SetDiv(7, L"传送", 0, 0, 0, 0, 0, 0, 0);
  G().SetRookie(410, SRT_CHUANSONG, 7);
  G().Trigger(SRT_CHUANSONG, 410);
  EXPECT_EQ(G().m_dwStage, 33u);
}

// The first registration of the trigger's kind shows its step: the arrow is pushed into the
// step's dialog at the step's offsets (layer 100), its home set; a new step moves it.
TEST_F(NoviceGuide, AStepPlacesTheOneStageArrowInItsDialog) {
  guide_probe::GuideProbe probe({100});
  G().Trigger(SRT_ACCPECT, 100);
  EXPECT_EQ(probe.Kind(), 0);
  ASSERT_EQ(G().ArrowDialog(), &probe.m_Dialog);
  ASSERT_EQ(probe.m_Dialog.m_mapControl.count(GuideTask::msc_dwArrowLayer), 1u);
  EXPECT_EQ(probe.m_Dialog.m_mapControl.at(GuideTask::msc_dwArrowLayer), G().m_pStageArrow);
  EXPECT_EQ(G().m_dwStage, 1u);
  G().Trigger(SRT_COMPLETEBTN, 100);
  EXPECT_EQ(probe.Kind(), 7);
  EXPECT_EQ(G().m_pStageArrow->m_Text.m_pDialog, &probe.m_Dialog);  // the caption moved with it
  EXPECT_EQ(probe.m_Dialog.m_mapControl.size(), 1u);  // one arrow, moved
  // A value without registrations leaves it.
  G().Trigger(SRT_ACCPECT, 101);
  EXPECT_EQ(probe.Kind(), 7);
  // The arrow bobs around its home every 0.3 s (direction 0: 2 pixels up).
  const int x = G().m_nArrowHomeX, y = G().m_nArrowHomeY;
  G().Process(0.31);
  EXPECT_EQ(G().m_pStageArrow->m_nY, y - 2);
  G().Process(0.31);
  EXPECT_EQ(G().m_pStageArrow->m_nY, y);
  EXPECT_EQ(G().m_pStageArrow->m_nX, x);
}

// The event table: events 1, 2 and 6 end the stage only while the arrow sits in their
// window; events 3, 4, 5, 12 and 13 by the stage; event 1 in stages 20/40/60 only takes the
// arrow out.
TEST_F(NoviceGuide, EventsEndTheStageByTheirTable) {
  struct Case {
    int event;
    CRXGUI_Dialog* window;  // where the arrow sits (null: nowhere)
    DWORD stage;
    bool ends;
  } cases[] = {
      {GuideTask::EV_WALK, nullptr, 1, false},        {GuideTask::EV_WALK, &m_Panes, 1, true},
      {GuideTask::EV_WALK, &m_Npc, 1, false},         {GuideTask::EV_NPCDLG, &m_Npc, 1, true},
      {GuideTask::EV_NPCDLG, &m_Panes, 1, false},     {GuideTask::EV_NPCDLG, nullptr, 5, false},
      {GuideTask::EV_QUESTCOUNT, nullptr, 2, true},   {GuideTask::EV_QUESTCOUNT, nullptr, 21, true},
      {GuideTask::EV_QUESTCOUNT, nullptr, 20, false}, {GuideTask::EV_BARSLOT, nullptr, 73, true},
      {GuideTask::EV_BARSLOT, nullptr, 72, false},    {GuideTask::EV_SHOP, nullptr, 81, true},
      {GuideTask::EV_SHOP, nullptr, 80, false},       {GuideTask::EV_CASHSHOP, nullptr, 100, true},
      {GuideTask::EV_ROLE, nullptr, 130, true},       {GuideTask::EV_ROLE, nullptr, 100, false},
      {GuideTask::EV_PORTALMAP, &m_Panes, 1, false},  {GuideTask::EV_4IN1, &m_Npc, 1, false},
      {GuideTask::EV_GUIDE, &m_Npc, 1, true},         {GuideTask::EV_GUIDE, nullptr, 77, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.event) + "/" + std::to_string(c.stage));
    G().FinishStepOnEvent(GuideTask::EV_GUIDE);
    if (c.window != nullptr) G().PlaceArrowOnDialog(c.window, 5, 5);
    G().m_dwStage = c.stage;
    G().FinishStepOnEvent(c.event);
    EXPECT_EQ(G().m_dwStage == 0, c.ends);
    if (c.ends) {
      EXPECT_EQ(G().ArrowDialog(), nullptr);
    }
  }
  // Event 1 in stage 20: the arrow leaves its dialog, the stage stays 20.
  G().PlaceArrowOnDialog(&m_Npc, 5, 5);
  G().m_dwStage = 20;
  G().FinishStepOnEvent(GuideTask::EV_WALK);
  EXPECT_EQ(G().m_dwStage, 20u);
  EXPECT_EQ(G().ArrowDialog(), nullptr);
  // Event 3 in stage 40 starts stage 41.
  G().m_dwStage = 40;
  G().FinishStepOnEvent(GuideTask::EV_QUESTCOUNT);
  EXPECT_EQ(G().m_dwStage, 41u);
}

// One owner frees the stage arrow exactly once whatever the stage: a dialog destroyed while
// holding it gives it back, a guide destroyed while it sits in a dialog takes it out first.
TEST_F(NoviceGuide, TheStageArrowHasOneOwner) {
  for (DWORD stage : {0u, 1u, 42u}) {
    SCOPED_TRACE(stage);
    {
      GuideTask guide;
      CRXGUI_Dialog* dialog = CRXGUI_Dialog::NewDialog();
      dialog->Create(nullptr, 4711, 0);
      guide.PlaceArrowOnDialog(dialog, 3, 4);
      guide.m_dwStage = stage;
      ASSERT_EQ(guide.ArrowDialog(), dialog);
      RX_DELETE(dialog);  // the dialog goes first
      EXPECT_EQ(guide.ArrowDialog(), nullptr);
      EXPECT_EQ(guide.m_dwStage, 0u);
      ASSERT_NE(guide.m_pStageArrow, nullptr);
    }
    {
      CRXGUI_Dialog* dialog = CRXGUI_Dialog::NewDialog();
      dialog->Create(nullptr, 4712, 0);
      {
        GuideTask guide;
        guide.PlaceArrowOnDialog(dialog, 3, 4);
        guide.m_dwStage = stage;
      }  // the guide goes first
      EXPECT_EQ(dialog->m_mapControl.size(), 0u);
      RX_DELETE(dialog);
    }
  }
  // The game object's guide still hears of dialogs after a local guide went.
  CRXGUI_Dialog* dialog = CRXGUI_Dialog::NewDialog();
  dialog->Create(nullptr, 4713, 0);
  G().PlaceArrowOnDialog(dialog, 0, 0);
  RX_DELETE(dialog);
  EXPECT_EQ(G().ArrowDialog(), nullptr);
}

// The bag stages look for their item in slots 0-146; a remembered slot outside the bag counts
// as empty. A missing item refuses the stage.
TEST_F(NoviceGuide, BagStagesCheckSlotsZeroTo146) {
  G().SetDiv(1008, L"右键使用坐骑", 2, 200, 0, -59, 0, 20, 0);
  G().m_dwStage = 70;
  EXPECT_EQ(G().StartStage(71), 0);  // no item 701001 in the bag
  EXPECT_EQ(G().m_dwStage, 70u);
  PutItem(701001, 146);
  ASSERT_EQ(G().StartStage(71), 1);
  EXPECT_EQ(G().m_dwStage, 71u);
  EXPECT_EQ(G().m_dwStageSlot, 146u);
  EXPECT_EQ(G().ArrowDialog(), &m_Bag);
  const CRXGUI_Button* button = m_Bag.GetSlotButton(146);
  EXPECT_EQ(G().m_nArrowHomeX, button->m_nX);
  EXPECT_EQ(G().m_nArrowHomeY, button->m_nY - 59);
  struct Case {
    DWORD slot;
    bool held;  // the slot still holds the item
  } cases[] = {{146, true}, {147, false}, {148, false}, {255, false}, {100000, false}};
  m_Bag.Show(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    G().m_dwStage = 71;
    G().m_dwStageSlot = c.slot;
    G().Process(0.01);
    EXPECT_EQ(G().m_dwStage, c.held ? 71u : 72u);
  }
  // The item taken away: stage 72 follows.
  G().m_dwStage = 71;
  G().m_dwStageSlot = 146;
  TakeItem(146);
  G().Process(0.01);
  EXPECT_EQ(G().m_dwStage, 72u);
}

// With the switch HaveNetWork off the step does nothing.
TEST_F(NoviceGuide, WithoutTheNetworkSwitchNothingProgresses) {
  G().SetDiv(1008, L"x", 2, 200, 0, 0, 0, 0, 0);
  PutItem(701001, 3);
  m_Bag.Show(1);
  g_Global.m_Config.SetFlag(6, 0);
  G().m_dwStage = 70;
  G().Process(0.5);
  EXPECT_EQ(G().m_dwStage, 70u);
  g_Global.m_Config.SetFlag(6, 1);
  G().Process(0.5);
  EXPECT_EQ(G().m_dwStage, 71u);
}

// Hints: -1 keeps the text, a value fills "%d" through the checked formatter (a text whose
// directives do not fit stays as it is); a second show reuses the record and moves it.
TEST_F(NoviceGuide, HintsFormatTheirTextsAndMoveBetweenDialogs) {
  struct Case {
    const wchar_t* text;
    int value;
    const wchar_t* shown;
  } cases[] = {{L"刷新令 %d 个", -1, L"刷新令 %d 个"},
               {L"刷新令 %d 个", 3, L"刷新令 3 个"},
               {L"%s 和 %d", 3, L"%s 和 %d"},
               {L"%n%d", 4, L"%n%d"},
               {L"<b>%d</b>", 5, L"<b>5</b>"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    G().SetDiv(1021, c.text, 0, 0, 60, 200, 0, 14, 0);
    G().ShowHint(1021, c.value, &m_Npc);
    ASSERT_EQ(G().m_mapHints.count(1021), 1u);
    EXPECT_EQ(G().m_mapHints[1021]->Arrow.m_strText, c.shown);
  }
  GuideTask::Hint* first = G().m_mapHints[1021];
  EXPECT_EQ(first->Arrow.m_pDialog, &m_Npc);
  EXPECT_EQ(first->Arrow.m_bShow, 1);
  EXPECT_EQ(first->Arrow.m_nX, 60);
  EXPECT_EQ(first->Arrow.m_nY, 200);
  G().ShowHint(1021, -1, &m_Base);
  EXPECT_EQ(G().m_mapHints[1021], first);
  EXPECT_EQ(first->Arrow.m_pDialog, &m_Base);
  EXPECT_EQ(G().HideHint(1021), 1);
  EXPECT_EQ(first->Arrow.m_bShow, 0);
  EXPECT_EQ(G().HideHint(1099), 0);
  // Nothing without a dialog or a step.
  G().ShowHint(1098, -1, &m_Npc);
  G().ShowHint(1021, -1, nullptr);
  EXPECT_EQ(G().m_mapHints.count(1098), 0u);
  EXPECT_EQ(first->Arrow.m_bShow, 0);
  // A dialog going away takes its hints' dialog with it.
  {
    CRXGUI_Dialog gone;
    gone.Create(nullptr, 4714, 0);
    G().ShowHint(1021, -1, &gone);
    EXPECT_EQ(first->Arrow.m_pDialog, &gone);
  }
  EXPECT_EQ(first->Arrow.m_pDialog, nullptr);
  EXPECT_EQ(first->Arrow.m_bShow, 0);
}

// ProcessHints bobs and draws only the hints of its dialog, relative to the dialog, and puts
// them back to their relative place.
TEST_F(NoviceGuide, ProcessHintsWorksRelativeToItsDialog) {
  G().SetDiv(1030, L"家族", 0, 0, 84, -146, 0, 14, 0);
  G().SetDiv(1025, L"猎命", 1, 0, 40, 10, 0, 14, 0);
  G().ShowHint(1030, -1, &m_Base);
  G().ShowHint(1025, -1, &m_Npc);
  m_Npc.Show(1);
  GuideTask::Hint* bar = G().m_mapHints[1030];
  GuideTask::Hint* npc = G().m_mapHints[1025];
  G().ProcessHints(&m_Base, 0.2, 0, nullptr);
  EXPECT_EQ(bar->Arrow.m_nX, 84);
  EXPECT_EQ(bar->Arrow.m_nY, -146);
  G().ProcessHints(&m_Base, 0.2, 0, nullptr);  // 0.4 s: one bob, up for direction 0
  EXPECT_EQ(bar->Arrow.m_nY, -148);
  EXPECT_EQ(npc->Arrow.m_nX, 40);  // the other dialog's hint untouched
  G().ProcessHints(&m_Npc, 0.35, 0, nullptr);
  EXPECT_EQ(npc->Arrow.m_nX, 38);  // direction 1 bobs to the left
  EXPECT_EQ(npc->Arrow.m_nY, 10);
  // A hidden dialog or a null one: nothing.
  m_Npc.Show(0);
  G().ProcessHints(&m_Npc, 0.35, 0, nullptr);
  EXPECT_EQ(npc->Arrow.m_nX, 38);
  G().ProcessHints(nullptr, 0.35, 0, nullptr);
}

// The arrow's frame and turn by direction; direction 4 and above draw nothing.
TEST_F(NoviceGuide, ArrowFramesByDirection) {
  struct Case {
    int dir;
    LONG left;
    float radian;
  } cases[] = {{0, 150, 0.0f}, {1, 0, 0.0f}, {2, 0, 3.1415927f}, {3, 150, 3.1415927f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    CRXGUI_Image arrow;
    arrow.Create(GuideTask::msc_pszArrowTexture, 150, 150, 9, 0);
    arrow.SetPos(7, 8);
    G().DrawArrow(&arrow, L"看这里", static_cast<BYTE>(c.dir), 0, 14, 0);
    ASSERT_NE(arrow.Sub(0), nullptr);
    EXPECT_EQ(arrow.Sub(0)->left, c.left);
    EXPECT_EQ(arrow.Sub(0)->right, c.left + 149);
    EXPECT_FLOAT_EQ(arrow.m_fRadian, c.radian);
    EXPECT_EQ(arrow.m_nX, 7);
    EXPECT_EQ(arrow.m_strText, L"看这里");
    EXPECT_EQ(arrow.m_Text.m_nY, 8 + 14);
    EXPECT_EQ(G().m_byArrowDir, c.dir);
  }
  for (int dir : {4, 5, 255}) {
    CRXGUI_Image arrow;
    arrow.Create(GuideTask::msc_pszArrowTexture, 150, 150, 9, 0);
    G().DrawArrow(&arrow, L"看这里", static_cast<BYTE>(dir), 0, 14, 0);
    EXPECT_TRUE(arrow.m_strText.empty()) << dir;
    EXPECT_EQ(arrow.Sub(0), nullptr) << dir;
  }
  // MoveGuideArrow: away from home by 2 pixels (up for 0 and 3, left otherwise), then back.
  struct Move {
    int dir;
    int x, y;
  } moves[] = {{0, 10, 18}, {3, 10, 18}, {1, 8, 20}, {2, 8, 20}, {4, 8, 20}};
  for (const Move& m : moves) {
    CRXGUI_Image arrow;
    arrow.SetPos(10, 20);
    GuideTask::MoveGuideArrow(&arrow, 10, 20, static_cast<BYTE>(m.dir));
    EXPECT_EQ(arrow.m_nX, m.x) << m.dir;
    EXPECT_EQ(arrow.m_nY, m.y) << m.dir;
    GuideTask::MoveGuideArrow(&arrow, 10, 20, static_cast<BYTE>(m.dir));
    EXPECT_EQ(arrow.m_nX, 10);
    EXPECT_EQ(arrow.m_nY, 20);
  }
}

// A quest's completion item: found in the bag, the main bar's arrow 80 shows and the bag
// arrow points at the item's slot while the bag is open, until the slot empties.
TEST_F(NoviceGuide, TheCompletionItemLeadsToTheBagAndItsSlot) {
  g_Global.m_nState = F_GAME;
  G().SetDiv(1003, L"打开背包看看", 0, 400, 0, 0, 0, 14, 0);
  G().SetDiv(1006, L"奖励放在这里", 2, 200, 0, -59, 0, 20, 0);
  G().SetRookie(100, SRT_DOING, 2);
  G().SetParam(100, 301001);
  G().OnQuestCompleted(100);
  EXPECT_EQ(G().m_dwBagMode, 1u);
  EXPECT_EQ(G().m_dwLastCompleted, 100u);
  G().Process(0.01);  // not in the bag yet: searched again next frame
  EXPECT_EQ(G().m_dwBagMode, 1u);
  EXPECT_EQ(BarArrow()->m_bShow, 0);
  PutItem(301001, 12);
  G().Process(0.01);
  EXPECT_EQ(G().m_dwBagMode, 0u);
  EXPECT_EQ(G().m_byBagSlot, 12);
  EXPECT_EQ(BarArrow()->m_bShow, 1);
  G().Process(0.01);  // the bag not opened yet: the slot waits for it
  EXPECT_EQ(G().m_byBagSlot, 12);
  EXPECT_EQ(m_Base.m_nBagArrowRestY, -146);
  // The bar's arrow bobs, and hides once the bag shows.
  m_Base.DrawGuide(0.31, 0, nullptr);
  EXPECT_EQ(BarArrow()->m_nY, -148);
  m_Bag.Show(1);
  m_Base.DrawGuide(0.01, 0, nullptr);
  EXPECT_EQ(BarArrow()->m_bShow, 0);
  EXPECT_EQ(BarArrow()->m_nY, -146);
  // The bag's arrow: left of the slot's button.
  G().Process(0.01);
  ASSERT_EQ(BagArrow()->m_bShow, 1);
  const CRXGUI_Button* button = m_Bag.GetSlotButton(12);
  EXPECT_EQ(BagArrow()->m_nX, button->m_nX - 150);
  EXPECT_EQ(BagArrow()->m_nY, button->m_nY - 59);
  G().Process(0.01);
  EXPECT_EQ(BagArrow()->m_bShow, 1);  // the slot still holds an item
  TakeItem(12);
  G().Process(0.01);
  EXPECT_EQ(BagArrow()->m_bShow, 0);
  EXPECT_EQ(G().m_byBagSlot, GuideTask::msc_byNoSlot);
  // The bag closed with the arrow shown: hidden, no slot.
  G().m_byBagSlot = 3;
  BagArrow()->Show(1);
  m_Bag.Show(0);
  G().Process(0.01);
  EXPECT_EQ(BagArrow()->m_bShow, 0);
  EXPECT_EQ(G().m_byBagSlot, GuideTask::msc_byNoSlot);
}

// The main bar's guide pieces: screen positions of controls and the slot holding a skill.
TEST_F(NoviceGuide, TheMainBarFindsControlsAndSlots) {
  POINT pt = m_Base.GetControlScreenPos(103);
  EXPECT_EQ(pt.x, 200 + 4 + 72);
  EXPECT_EQ(pt.y, 500 + 56);
  pt = m_Base.GetControlScreenPos(9999);
  EXPECT_EQ(pt.x, 0);
  EXPECT_EQ(pt.y, 0);
  EXPECT_EQ(m_Base.FindSlotButton(1101010191), nullptr);
  m_pHero->m_Base.SetSlot(1101010191, 13, 2);
  EXPECT_EQ(m_Base.FindSlotButton(1101010191), m_Base.QuerySlotButton(13));
  EXPECT_EQ(m_Base.FindSlotButton(0), nullptr);
  // Stage 73 points at that slot with the fixed mount text; a slot use ends it.
  G().SetDiv(1009, L"", 1, 400, 34, -58, 40, 10, 40);
  ASSERT_EQ(G().StartStage(73), 1);
  EXPECT_EQ(G().ArrowDialog(), &m_Base);
  EXPECT_EQ(G().m_nArrowHomeX, m_Base.QuerySlotButton(13)->m_nX + 34);
  EXPECT_NE(G().m_pStageArrow->m_strText.find(L"<char>右可</char>"), std::wstring::npos);
  G().FinishStepOnEvent(GuideTask::EV_BARSLOT);
  EXPECT_EQ(G().m_dwStage, 0u);
}

// Markers: rebuilt for a map from the definitions whose step exists (task NPCs only while
// their quest is not accepted).
TEST_F(NoviceGuide, MarkersAreRebuiltPerMap) {
  G().SetDiv(1040, L"村长在这里", 0, 0, -75, -230, 0, 14, 0);
  G().SetTaskNPCParam(100, 1, 202001, 1040);
  G().SetTaskNPCParam(101, 1, 202002, 1040);
  G().SetTaskNPCParam(102, 2, 202003, 1040);
  G().SetTaskNPCParam(103, 1, 202004, 1099);  // no such step
  G().SetHuoDongPosParam(1, 1040, 112.0f, 112.0f);
  G().SetHuoDongPosParam(3, 1040, 1.0f, 2.0f);
  ASSERT_EQ(G().m_mapTaskNpcDefs.size(), 4u);
  EXPECT_EQ(G().m_mapTaskNpcDefs[2].dwNpcType, 202003u);
  m_pHero->m_TaskMgr.m_vecTasks.emplace_back(101, 1, 0);
  G().RebuildTaskNpcMarkers(1);
  G().RebuildActivityMarkers(1);
  EXPECT_EQ(G().m_mapTaskNpcMarkers.size(), 1u);
  EXPECT_EQ(G().m_mapTaskNpcMarkers.count(0), 1u);
  EXPECT_EQ(G().m_mapActivityMarkers.size(), 1u);
  G().RebuildTaskNpcMarkers(2);
  G().RebuildActivityMarkers(2);
  EXPECT_EQ(G().m_mapTaskNpcMarkers.size(), 1u);
  EXPECT_EQ(G().m_mapTaskNpcMarkers.count(2), 1u);
  EXPECT_TRUE(G().m_mapActivityMarkers.empty());
}

// The script's functions fill the guide; calls with wrong arguments change nothing.
TEST_F(NoviceGuide, TheScriptFunctionsFillTheGuide) {
  lua_State* L = luaL_newstate();
  ASSERT_NE(L, nullptr);
  GuideTask::RegisterScript(L);
  // The scripts reach the client in the ANSI code page.
  std::string text;
  CRXKernel_String::Unicode2Ansi(L"和村长说说话", text);
  const std::string chunk =
      "SetDiv(5, '" + text + "', 1, 1600, 60, 61, 2, 3, 90)\n"
      "SetDiv(6, nil, 1, 1600, 0, 0, 0, 0, 0)\n"
      "SetDiv(-1, 'x', 1, 1600, 0, 0, 0, 0, 0)\n"
      "SetDiv(8, 'x', 1, 70000, 0, 0, 0, 0, 0)\n"
      "SetRookie(100, 0, 5)\n"
      "SetRookie(100, 3, 6)\n"
      "SetRookie(100, 'a', 6)\n"
      "SetRookie(100, 1.5, 6)\n"
      "SetParam(100, 301001)\n"
      "SetTaskNPCParam(100, 1, 202001, 5)\n"
      "SetTaskNPCParam(100, 1)\n"
      "SetHuoDongPosParam(1, 5, 12.5, 13.5)\n"
      "SetHuoDongPosParam(1, 5, 0/0, 1)\n";
  ASSERT_EQ(luaL_dostring(L, chunk.c_str()), 0) << lua_tostring(L, -1);
  lua_close(L);
  const GuideTask::StepDef* step = G().GetStepDef(5);
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->strText, L"和村长说说话");
  EXPECT_EQ(step->byDir, 1);
  EXPECT_EQ(step->wDialog, 1600);
  EXPECT_EQ(step->nArrowX, 60);
  EXPECT_EQ(step->nArrowY, 61);
  EXPECT_EQ(step->nTextWidth, 90);
  EXPECT_EQ(G().m_mapSteps.size(), 1u);
  const GuideTask::CRegistration* reg = G().GetRegistration(100);
  ASSERT_NE(reg, nullptr);
  EXPECT_EQ(reg->Entries, (std::vector<std::pair<BYTE, DWORD>>{{0, 5}, {3, 6}}));
  EXPECT_EQ(reg->dwItem, 301001u);
  EXPECT_EQ(G().m_mapTaskNpcDefs.size(), 1u);
  ASSERT_EQ(G().m_mapActivityDefs.size(), 1u);
  EXPECT_FLOAT_EQ(G().m_mapActivityDefs[0].vPos.x, 12.5f);
  EXPECT_FLOAT_EQ(G().m_mapActivityDefs[0].vPos.z, 13.5f);
}

}  // namespace
