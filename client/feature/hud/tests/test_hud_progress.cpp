// The casting bar: a start fills or empties the bar over its seconds (kind 9 with its tip),
// the end effect flashes at a stop only after the action completed since the start, the
// head's place along the bar is guarded against a total of 0 and values that are no times.
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>
#include <string>

#include "ActorTest_Player.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Progress.h"
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_Progress.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"

using namespace actor_player_test;

namespace {

TEST(HudProgressHead, TheHeadFollowsTheShareOfTheTimeAndIsGuarded) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double elapsed, total;
    long width;
    float x;
  } const cases[] = {
      {0.0, 2.0, 448, 0.0f},   {1.0, 2.0, 448, 224.0f},   {2.0, 2.0, 448, 448.0f}, {5.0, 2.0, 448, 448.0f},
      {-1.0, 2.0, 448, 0.0f},  {1.0, 0.0, 448, 0.0f},     {1.0, -3.0, 448, 0.0f},  {std::nan(""), 2.0, 448, 0.0f},
      {1.0, std::nan(""), 448, 0.0f}, {1.0, inf, 448, 0.0f}, {1.0, 2.0, 0, 0.0f},  {1.0, 2.0, -5, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.elapsed) + " / " + std::to_string(c.total) + " x " + std::to_string(c.width));
    EXPECT_FLOAT_EQ(CVLMClient_GUI_Progress::HeadX(c.elapsed, c.total, c.width), c.x);
  }
}

class HudProgress : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    m_Bar.Create(nullptr, 900, 0);
    m_pTimer = CRXGUI_TimerProgress::NewTimerProgress();
    m_pTimer->Create(nullptr, 1, 0);
    m_Bar.Push(1, m_pTimer);
    m_pTip = CRXGUI_Cooking::NewCooking();
    m_pTip->Create(2, 0);
    m_Bar.Push(2, m_pTip);
    m_Bar.Show(0);
  }
  CVLMClient_GUI_Progress m_Bar;
  CRXGUI_TimerProgress* m_pTimer = nullptr;
  CRXGUI_Cooking* m_pTip = nullptr;
};

TEST_F(HudProgress, StartAndStopWithTheEndEffectOnlyAfterACompletedAction) {
  m_Bar.Start(2.5, 1, 4);
  EXPECT_EQ(m_Bar.m_bShow, 1);
  EXPECT_EQ(m_pTimer->m_bShow, 1);
  EXPECT_EQ(m_pTimer->m_dTotalSec, 2.5);
  EXPECT_EQ(m_pTimer->m_dNowSec, 0.0);
  EXPECT_EQ(m_pTimer->m_bIsAdd, 1);
  EXPECT_EQ(m_pTip->m_Lines.Count(), 0u);  // only kind 9 has a tip
  // A completed action, then a new start: the old end effect is dropped.
  m_Bar.SetEndEffect();
  m_Bar.Start(1.0, 0, 9);
  EXPECT_EQ(m_Bar.m_dwEndEffect, 0u);
  EXPECT_EQ(m_pTimer->m_bIsAdd, 0);
  EXPECT_GT(m_pTip->m_Lines.Count(), 0u);
  m_Bar.Stop();
  EXPECT_EQ(m_Bar.m_bShow, 0);
  EXPECT_EQ(m_pTimer->m_bShow, 0);
  EXPECT_EQ(m_Bar.m_EndEffect.m_bPlaying, 0);  // no completed action: no flash
  // Completed: the flag is used up at the stop.
  m_Bar.Start(1.0, 1, 4);
  m_Bar.SetEndEffect();
  m_Bar.Stop();
  EXPECT_EQ(m_Bar.m_dwEndEffect, 0u);
  EXPECT_EQ(m_Bar.m_bShow, 0);
  // A link event without link data is taken; other events are not.
  EXPECT_EQ(m_Bar.OnCommand(MAKEWPARAM(900, 2), static_cast<long>(MAKELPARAM(0, 1501))), 1);
  EXPECT_EQ(m_Bar.OnCommand(MAKEWPARAM(900, 2), static_cast<long>(MAKELPARAM(0, 1101))), 0);
}

// The server's timed action (505, the seconds as a double): a time starts the bar counting up
// with the hero's state as its kind, 0 stops it; a time that is no time, negative or longer
// than a day, and a message too short for its time, change nothing.
TEST_F(HudProgress, TheServersTimedActionStartsAndStopsTheBar) {
  CVLMClient_Hero hero;
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  CVLMClient_GUI_Progress* oldBar = chain.m_pProgress;
  CVLMClient_Hero* oldHero = g_Global.m_pHero;
  chain.m_pProgress = &m_Bar;
  g_Global.m_pHero = &hero;
  auto send = [](double seconds, size_t cut) {
    std::vector<BYTE> bytes(12, 0);
    const WORD type = 505, length = static_cast<WORD>(12 - cut);
    std::memcpy(bytes.data(), &type, 2);
    std::memcpy(bytes.data() + 2, &length, 2);
    std::memcpy(bytes.data() + 4, &seconds, 8);
    bytes.resize(12 - cut);
    g_Global.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(bytes.data()));
  };
  const struct {
    double seconds;
    size_t cut;
    bool shown;
    double total;  // when shown
  } cases[] = {{3.0, 0, true, 3.0},
               {0.0, 0, false, 0.0},
               {std::nan(""), 0, false, 0.0},
               {-2.0, 0, false, 0.0},
               {std::numeric_limits<double>::infinity(), 0, false, 0.0},
               {1e12, 0, false, 0.0},
               {5.0, 1, false, 0.0},
               {0.5, 0, true, 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    m_Bar.Show(0);
    send(c.seconds, c.cut);
    EXPECT_EQ(m_Bar.m_bShow != 0, c.shown);
    if (c.shown) {
      EXPECT_EQ(m_pTimer->m_dTotalSec, c.total);
      EXPECT_EQ(m_pTimer->m_bIsAdd, 1);
    }
  }
  // Running, then 0: stopped.
  send(0.0, 0);
  EXPECT_EQ(m_Bar.m_bShow, 0);
  EXPECT_EQ(m_pTimer->m_bShow, 0);
  chain.m_pProgress = oldBar;
  g_Global.m_pHero = oldHero;
}

}  // namespace
