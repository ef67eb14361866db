// The tower climb: the plug's messages into the hero's tower state, and the tower window's
// floors, scrolling, climbing, texts and commands.
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Control.h"
#include "RXKernel_Memory.h"
#include "VLMClient_Modal.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Six.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_PlugSix.h"
#include "VLMClient_Six.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"

using namespace actor_player_test;

namespace {

// The fixture owns the hero, the plug and the window, and puts the first and last of these into
// the globals so that the plug's handlers find them. Members outlive TearDown, which is where the
// borrowed global pointer must be given back.
class Tower : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns,
          {{L"20456", L"第%s轮第%d层", L"0"}, {L"20450", L"剩余%d", L"0"}, {L"9043", L"text9043", L"0"},
           {L"9035", L"text9035", L"0"}, {L"20453", L"text20453", L"0"}, {L"20455", L"text20455", L"0"},
           {L"20400", L"奖%d %d", L"0"}, {L"20451", L"追%s %s %d", L"0"}, {L"20452", L"新%s %s %d", L"0"}});
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    m_Hero.Create(kPlayerType, 5200);
    ASSERT_TRUE(m_Hero.m_Bag.SetOpenSlots(10));
    g.m_pHero = &m_Hero;
    m_pOld = g.m_GUI_Mgr.m_Chain.m_pSix;
    g.m_GUI_Mgr.m_Chain.m_pSix = &m_Window;
    m_Window.Show(0);
    m_Window.SetSixModal(100, 120, 100, 1.0f);
  }
  // The chain gets its old window back first, because m_Window dies with the fixture and the
  // global pointer would dangle. The window's model is deleted and nulled here, before the base
  // fixture is torn down.
  void TearDown() override {
    g.m_GUI_Mgr.m_Chain.m_pSix = m_pOld;
    g.m_TableShowInfoMgr.Quit();
    m_Hero.ReleaseModels();
    if (m_Window.m_pModel != nullptr) RX_DELETE(m_Window.m_pModel);
    m_Window.m_pModel = nullptr;
    PlayerTest::TearDown();
  }
  // Builds a raw message: type at offset 0, total length at offset 2, then the body. The length
  // counts the 4 header bytes, so Offer(297, {2, 45}) sends 6 bytes with length 6. A message that
  // the plug does not report as handled fails the test.
  void Offer(WORD type, std::vector<BYTE> body) {
    std::vector<BYTE> bytes(4, 0);
    const WORD length = static_cast<WORD>(4 + body.size());
    std::memcpy(&bytes[0], &type, 2);
    std::memcpy(&bytes[2], &length, 2);
    bytes.insert(bytes.end(), body.begin(), body.end());
    EXPECT_EQ(m_Plug.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(bytes.data())),
              CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  }
  // A missing control counts as hidden, so a false result does not prove that the control exists.
  bool Shown(WORD id) {
    CRXGUI_Control* c = m_Window.Query(id);
    return c != nullptr && c->m_bShow != 0;
  }
  // Frames until the window is ready again (or a generous count); the states seen.
  std::vector<DWORD> RunToReady() {
    // At least one frame runs even when the window is already in state 1, because seen starts
    // empty. Only changes of state are recorded. The cap is 20000 frames of 0.02, or 400 seconds,
    // after which the list is returned anyway, so callers check the final floor or state
    // themselves.
    std::vector<DWORD> seen;
    for (int i = 0; i < 20000 && (seen.empty() || m_Window.m_dwState != 1); ++i) {
      m_Window.Process(0.02);
      if (seen.empty() || seen.back() != m_Window.m_dwState) seen.push_back(m_Window.m_dwState);
    }
    return seen;
  }
  CVLMClient_Six& Six() { return m_Hero.m_Six; }

  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero m_Hero;
  CVLMClient_PlugSix m_Plug;
  CVLMClient_GUI_Six m_Window;
  CVLMClient_GUI_Six* m_pOld = nullptr;
  TestNotice m_Notice;
};

}  // namespace

TEST_F(Tower, CycleFloorTextsAndTheCatchUpCost) {
  EXPECT_EQ(CVLMClient_GUI_Six::FormatCycleFloor(140), L"通关");
  // 45 / 20 = 2 and 45 % 20 = 5, both counted from 0, which gives the third cycle and floor 6. 140
  // is a special case, since the same sum would give an eighth cycle.
  EXPECT_EQ(CVLMClient_GUI_Six::FormatCycleFloor(45), L"第三轮第6层");
  EXPECT_EQ(CVLMClient_GUI_Six::FormatCycleFloor(0), L"第一轮第1层");
  EXPECT_EQ(CVLMClient_GUI_Six::FormatCycleFloor(139), L"第七轮第20层");
  struct Case {
    BYTE best, counter;
    DWORD price, cost;
  };
  // The cost is the gap times the price: (40 - 35) * 10 = 50. A best at or below the counter costs
  // 0 instead of wrapping below zero, and 140 * 0xFFFFFFFF is held at the DWORD maximum instead of
  // overflowing.
  const Case cases[] = {{40, 35, 10, 50}, {40, 40, 10, 0}, {10, 30, 10, 0}, {140, 0, 0xFFFFFFFFu, 0xFFFFFFFFu}};
  for (const Case& c : cases) EXPECT_EQ(CVLMClient_GUI_Six::CatchUpCost(c.best, c.counter, c.price), c.cost);
  EXPECT_EQ(CVLMClient_GUI_Six::Anchor(0).y, 331);
  EXPECT_EQ(CVLMClient_GUI_Six::Anchor(3).y, 331 - 83 - 80 - 87);
  EXPECT_EQ(CVLMClient_GUI_Six::Anchor(1).x, 224);
}

TEST_F(Tower, MessagesMoveTheCounterAndTheWindow) {
  Offer(297, {2, 45});
  EXPECT_EQ(Six().m_byUsed, 2);
  EXPECT_EQ(Six().m_byCounter, 45);
  // The same counter again leaves the window closed.
  Offer(298, {45});
  EXPECT_EQ(m_Window.m_bShow, 0);
  // 60 % 20 = 0, so the changed counter opens the window at floor 0 of the fourth cycle, ready in
  // state 1.
  Offer(298, {60});
  EXPECT_NE(m_Window.m_bShow, 0);
  EXPECT_EQ(m_Window.m_dwFloor, 0u);
  EXPECT_EQ(m_Window.m_dwState, 1u);
  // A counter past the top is dropped.
  Offer(298, {141});
  EXPECT_EQ(Six().m_byCounter, 60);
  // 299 with 40 (floor 0 of a new cycle) shows floor 0 without climbing.
  Offer(299, {40, 39});
  EXPECT_EQ(m_Window.m_dwFloor, 0u);
  EXPECT_EQ(m_Window.m_dwState, 1u);
  EXPECT_EQ(Six().m_byBest, 39);
  // The guide hint only on the step across 40.
  g.m_SpecialTask.SetDiv(1032, L"风灵已开启", 0, 0, 144, -146, 0, 14, 0);
  CVLMClient_GUI_Base bar;
  // Restores the global bar even when the ASSERT below leaves the test early. It is declared after
  // bar, so it is destroyed first and the global does not point at a dead object.
  struct BarGuard {
    CVLMClient_GUI_Base* pOld;
    ~BarGuard() { g_Global.m_GUI_Mgr.m_Chain.m_pBase = pOld; }
  } barGuard{g.m_GUI_Mgr.m_Chain.m_pBase};
  g.m_GUI_Mgr.m_Chain.m_pBase = &bar;
  g.m_SpecialTask.HideHint(1032);
  // The count is checked first because operator[] on the map would insert an entry for a missing
  // hint.
  auto hint = [&]() { return g.m_SpecialTask.m_mapHints.count(1032) != 0 ? g.m_SpecialTask.m_mapHints[1032] : nullptr; };
  // The best was left at 39 above, so 41 steps across 40 without landing on it. The counter goes
  // from 40 to 41, which is floor 1 of the same cycle, hence a climb.
  Offer(299, {41, 41});
  ASSERT_NE(hint(), nullptr);
  EXPECT_EQ(hint()->Arrow.m_bShow, 1);
  EXPECT_EQ(hint()->Arrow.m_pDialog, &bar);
  EXPECT_EQ(m_Window.m_dwState, 3u);  // climbing to floor 1
  g.m_SpecialTask.HideHint(1032);
  Offer(311, {0, 0, 45});
  EXPECT_EQ(hint()->Arrow.m_bShow, 0);
  EXPECT_EQ(Six().m_byCounter, 0);
  Offer(312, {3});
  EXPECT_EQ(Six().m_byUsed, 3);
  EXPECT_EQ(Six().m_byCounter, 0);
}

TEST_F(Tower, TheTopShowsFloorTwentyAndItsControls) {
  Six().m_byCounter = 140;
  Six().m_byBest = 140;
  m_Window.BuildTower();
  // Plain division would put 140 at cycle 7, floor 0. The window shows it as floor 20 of cycle 6,
  // the seventh when counted from 1.
  EXPECT_EQ(m_Window.m_dwFloor, 20u);
  EXPECT_EQ(m_Window.m_dwCycle, 6u);
  EXPECT_EQ(m_Window.m_mapMarkup[3], L"<Root><div Algin = Left><char>通关</char></div></Root>");
  EXPECT_EQ(m_Window.m_mapMarkup[2], L"<Root><div Algin = Left><char>第21层</char></div></Root>");
  EXPECT_TRUE(Shown(100 + 20) || Shown(500 + 20));
  EXPECT_TRUE(Shown(420));
  // 331 is the height of Anchor(0), so the control of floor 20 sits on the lowest anchor.
  EXPECT_EQ(m_Window.Query(120)->m_nY, 331);
  // Below the top cycle floor 20 is hidden.
  Six().m_byCounter = 119;
  m_Window.SetFloor(19);
  EXPECT_FALSE(Shown(420));
  EXPECT_FALSE(Shown(520));
}

TEST_F(Tower, NineteenWaitsForTheTopCycleThenClimbs) {
  Six().m_byCounter = 119;
  m_Window.BuildTower();
  EXPECT_EQ(m_Window.m_dwFloor, 19u);
  // 119 is floor 19 of cycle 5, so the step must leave the window ready and unmoved. At 120 the
  // counter enters cycle 6 and the same call starts the climb to floor 20.
  m_Window.StepToNextFloor();
  EXPECT_EQ(m_Window.m_dwState, 1u);
  Six().m_byCounter = 120;
  m_Window.StepToNextFloor();
  EXPECT_NE(m_Window.m_dwState, 1u);
  RunToReady();
  EXPECT_EQ(m_Window.m_dwFloor, 20u);
}

TEST_F(Tower, AClimbOfSeveralFloorsScrollsThenClimbs) {
  // The tower is built while the counter is still 0, so setting it to 6 afterwards leaves six
  // floors for the window to catch up.
  m_Window.BuildTower();
  Six().m_byCounter = 6;
  m_Window.StepToNextFloor();
  const std::vector<DWORD> seen = RunToReady();
  EXPECT_EQ(m_Window.m_dwFloor, 6u);
  EXPECT_EQ(m_Window.m_dwState, 1u);
  EXPECT_NE(std::find(seen.begin(), seen.end(), 2u), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), 3u), seen.end());
  EXPECT_EQ(m_Window.m_mapMarkup[2], L"<Root><div Algin = Left><char>第7层</char></div></Root>");
  EXPECT_TRUE(Shown(306));
  EXPECT_FALSE(Shown(305));
}

TEST_F(Tower, CommandsCatchUpNewAttemptAndEnter) {
  m_Window.BuildTower();
  Six().m_byCounter = 12;
  Six().m_byBest = 12;
  // The control id travels in the high word of the first argument and the event in the high word
  // of the second. Best equals counter here, so there is nothing to catch up and the notice is
  // expected.
  m_Window.OnCommand(MAKELONG(0, 5), MAKELONG(0, 1101));
  EXPECT_EQ(m_Notice.Texts().back(), L"text9043");
  CVLMCommon::m_TableConfig.m_dwValue26B[0] = 1;
  // One attempt used against a limit of 1 leaves none for a new attempt.
  Six().m_byUsed = 1;
  m_Window.OnCommand(MAKELONG(0, 6), MAKELONG(0, 1101));
  EXPECT_EQ(m_Notice.Texts().back(), L"text9035");
  Sent().clear();
  m_Window.OnCommand(MAKELONG(0, 312), MAKELONG(0, 1101));
  const auto enter = SentOfType(236);
  ASSERT_EQ(enter.size(), 1u);
  // The 4-byte header plus one counter byte, which sits at offset 4.
  EXPECT_EQ(enter[0].size(), 5u);
  EXPECT_EQ(At<BYTE>(enter[0], 4), 12);
  // While climbing the commands wait.
  m_Window.m_dwState = 3;
  m_Window.OnCommand(MAKELONG(0, 312), MAKELONG(0, 1101));
  EXPECT_EQ(SentOfType(236).size(), 1u);
}
