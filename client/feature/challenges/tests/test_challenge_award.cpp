// The challenge-award window: goals from the script, progress from the server, the first
// opening's progress request, the claim or its refusal, the claimed day.
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLMClient_CopyInfo.h"
#include "VLMClient_GUI_ChallengeAward.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Table_ShowInfo.h"

using namespace actor_player_test;

namespace {

// Fixture that builds the window's controls by hand instead of loading a layout. The window reads
// progress from g_Global.m_HeroCopyInfo, so SetUp saves and clears the counters and the asked flag
// there, and TearDown puts them back.
class ChallengeAwardWnd : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns,
          {{L"4324", L"help4324", L"0"}, {L"6800", L"text6800", L"1"}, {L"6801", L"goal %d/%d", L"0"}});
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    g.m_pHero = &m_Hero;
    m_OldCounters = g.m_HeroCopyInfo.m_mapCountersB;
    m_bOldAsked = g.m_HeroCopyInfo.m_bAwardCountersAsked;
    g.m_HeroCopyInfo.m_mapCountersB.clear();
    g.m_HeroCopyInfo.m_bAwardCountersAsked = 0;
    // Button 0 closes the window and button 2 claims the award.
    for (WORD id : {0, 2}) {
      CRXGUI_Button* b = CRXGUI_Button::NewButton();
      b->SetID(id);
      m_Wnd.Push(id, b);
    }
    // There are four places. Place i has its icon at 100 + i, its text at 200 + i and its done
    // mark at 300 + i, so a fifth goal has no controls.
    for (WORD i = 0; i < 4; ++i) {
      CRXGUI_ImageList* icon = CRXGUI_ImageList::NewImageList();
      icon->SetID(100 + i);
      m_Wnd.Push(100 + i, icon);
      CRXGUI_Cooking* text = CRXGUI_Cooking::NewCooking();
      text->SetID(200 + i);
      m_Wnd.Push(200 + i, text);
      CRXGUI_Image* mark = CRXGUI_Image::NewImage();
      mark->SetID(300 + i);
      m_Wnd.Push(300 + i, mark);
    }
    CRXGUI_Cooking* help = CRXGUI_Cooking::NewCooking();
    help->SetID(1);
    m_Wnd.Push(1, help);
    m_Wnd.Show(0);
  }
  void TearDown() override {
    g.m_HeroCopyInfo.m_mapCountersB = m_OldCounters;
    g.m_HeroCopyInfo.m_bAwardCountersAsked = m_bOldAsked;
    g.m_TableShowInfoMgr.Quit();
    PlayerTest::TearDown();
  }
  // The key selects the progress counter that is compared with the need. Text 6801 is a format
  // that takes the progress and then the need.
  void Goal(int key, int needed) {
    CVLMClient_GUI_GoalAward::CGoal goal;
    goal.key = key;
    goal.needed = needed;
    goal.textId = 6801;
    goal.iconFile = "gui/res/slot.png";
    goal.iconFrame = 1;
    m_Wnd.AddGoal(goal);
  }
  // The control id goes in the high word of the first argument and the click code 1101 in the high
  // word of the second.
  void Click(WORD id) { m_Wnd.OnCommand(MAKELONG(0, id), MAKELONG(0, 1101)); }
  bool Shown(WORD id) { return m_Wnd.Query(id)->m_bShow != 0; }

  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero m_Hero;
  CVLMClient_GUI_ChallengeAward m_Wnd;
  std::map<DWORD, DWORD> m_OldCounters;
  DWORD m_bOldAsked = 0;
  TestNotice m_Notice;
};

}  // namespace

// Progress 5 against a need of 2 is shown as 2/2, and only the third place, at 1/2, lacks its
// mark. The fifth goal cannot be seen but still holds back completion: while its counter is absent
// it counts as 0.
TEST_F(ChallengeAwardWnd, AFifthGoalCountsUnseenAndProgressShowsAtMostTheNeed) {
  for (int k = 1; k <= 5; ++k) Goal(k, 2);
  auto& progress = g.m_HeroCopyInfo.m_mapCountersB;
  progress[1] = 5;
  progress[2] = 2;
  progress[3] = 1;
  progress[4] = 2;
  m_Wnd.Refresh();
  EXPECT_EQ(m_Wnd.m_mapMarkup[200], L"goal 2/2") << "progress above the need";
  EXPECT_EQ(m_Wnd.m_mapMarkup[202], L"goal 1/2");
  EXPECT_TRUE(Shown(300));
  EXPECT_TRUE(Shown(301));
  EXPECT_FALSE(Shown(302));
  EXPECT_TRUE(Shown(303));
  EXPECT_FALSE(m_Wnd.IsAllDone()) << "goal 3 and the unseen fifth";
  progress[3] = 2;
  EXPECT_FALSE(m_Wnd.IsAllDone()) << "the fifth goal still counts";
  progress[5] = 2;
  EXPECT_TRUE(m_Wnd.IsAllDone());
  CVLMClient_GUI_ChallengeAward empty;
  EXPECT_TRUE(empty.IsAllDone()) << "an empty list counts as done";
}

// Open shows a hidden window and hides a shown one. The first opening sends 317, a bare header,
// and m_bAwardCountersAsked in the global copy info keeps later openings from sending it again.
// Until an answer arrives a missing counter reads as 0, hence 0/1. Key 27 is Escape; it closes the
// window and returns 1.
TEST_F(ChallengeAwardWnd, OpeningTogglesAndAsksForTheProgressOncePerLogin) {
  Goal(1, 1);
  m_Wnd.Open();
  EXPECT_EQ(m_Wnd.m_bShow, 1);
  ASSERT_EQ(SentOfType(317).size(), 1u);
  EXPECT_EQ(SentOfType(317)[0].size(), 4u);
  EXPECT_EQ(m_Wnd.m_mapMarkup[200], L"goal 0/1");
  m_Wnd.Open();
  EXPECT_EQ(m_Wnd.m_bShow, 0);
  m_Wnd.Open();
  EXPECT_EQ(m_Wnd.m_bShow, 1);
  EXPECT_EQ(SentOfType(317).size(), 1u) << "317 goes once";
  EXPECT_EQ(m_Wnd.OnKeyDown(27, 0), 1);
  EXPECT_EQ(m_Wnd.m_bShow, 0);
}

TEST_F(ChallengeAwardWnd, TheClaimGoesOnlyWhenAllIsDoneAndTheHelpTextIsLaidIn) {
  m_Wnd.SetHelpText();
  EXPECT_EQ(m_Wnd.m_mapMarkup[1], L"help4324");
  Goal(1, 3);
  // 2 of 3 is one short, so the click brings notice 6800 and no request. At 3 the same click sends
  // 336, which has only its header.
  g.m_HeroCopyInfo.m_mapCountersB[1] = 2;
  Click(2);
  EXPECT_TRUE(SentOfType(336).empty());
  EXPECT_EQ(m_Notice.Texts().back(), L"text6800");
  g.m_HeroCopyInfo.m_mapCountersB[1] = 3;
  Click(2);
  ASSERT_EQ(SentOfType(336).size(), 1u);
  EXPECT_EQ(SentOfType(336)[0].size(), 4u);
  m_Wnd.Show(1);
  // Daily count 52 records that the award was taken today. Draw turns it into the disabled button,
  // so the window is shown and drawn before the check.
  m_Hero.m_mapDailyCount[52] = 1;
  m_Wnd.Draw(0.0, 0, nullptr);
  EXPECT_NE(dynamic_cast<CRXGUI_Button*>(m_Wnd.Query(2))->IsDisable(), 0) << "taken today";
  Click(0);
  EXPECT_EQ(m_Wnd.m_bShow, 0);
}
