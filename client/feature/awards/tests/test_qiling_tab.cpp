// The spirit-award tab: the once-a-second update, the offer text without a server row, and the
// close paths, on a window built by hand.
#include "ActorTest_Player.h"
#include "RXGUI_Cooking.h"
#include "RXKernel_Memory.h"
#include "VLMClient_GUI_QiLing.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"

using namespace actor_player_test;

namespace {

class QiLingTab : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    m_pHero = RX_NEW(CVLMClient_Hero, 1);
    m_pHero->m_dwTypeID = 100001;
    g_Global.m_pHero = m_pHero;
    CRXGUI_Cooking* text = RX_NEW(CRXGUI_Cooking, 1);
    text->CRXGUI_Control::Create(nullptr, 4, 0);
    m_Wnd.Push(4, text);
    m_Wnd.Show(1);
  }
  void TearDown() override {
    g_Global.m_pHero = nullptr;
    RX_DELETE(m_pHero);
    PlayerTest::TearDown();
  }
  CVLMClient_Hero* m_pHero = nullptr;
  CVLMClient_GUI_QiLing m_Wnd;
};

}  // namespace

// The text is updated once more than a second has gathered; without a server row the hero's
// offer state becomes 4, no text is shown and the updates go on (the offer has not expired).
TEST_F(QiLingTab, UpdatesEachSecondAndKeepsGoingWithoutAnExpiredOffer) {
  m_pHero->m_dwTimedRewardState[0] = 1;
  m_Wnd.Process(0.6);
  EXPECT_EQ(m_pHero->m_dwTimedRewardState[0], 1u) << "not yet a second";
  m_Wnd.Process(0.6);
  EXPECT_EQ(m_pHero->m_dwTimedRewardState[0], 4u);
  EXPECT_DOUBLE_EQ(m_Wnd.m_dUpdate, 0.0);
  EXPECT_EQ(m_Wnd.m_bFinished, 0u);
  EXPECT_TRUE(dynamic_cast<CRXGUI_Cooking*>(m_Wnd.Query(4))->m_Lines.Count() == 0);
  m_Wnd.m_dUpdate = 0.5;
  EXPECT_EQ(m_Wnd.OnCommand(MAKEWPARAM(0, 0), static_cast<long>(MAKELPARAM(0, 1101))), 1);
  EXPECT_EQ(m_Wnd.IsShow(), 0);
  EXPECT_DOUBLE_EQ(m_Wnd.m_dUpdate, 0.0) << "closing restarts the timer";
  m_Wnd.Show(1);
  EXPECT_EQ(m_Wnd.OnKeyDown(VK_ESCAPE, 0), 1);
  EXPECT_EQ(m_Wnd.IsShow(), 0);
}
