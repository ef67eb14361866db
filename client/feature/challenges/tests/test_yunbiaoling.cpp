// The escort-token window: goals from the script, escort progress from the server, the claim
// only when every goal is met and today's token is not taken, the full bag's refusal.
#include <map>
#include <string>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXKernel_Memory.h"
#include "VLMClient_CopyInfo.h"
#include "VLMClient_GUI_YunBiaoLing.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Table_ShowInfo.h"

using namespace actor_player_test;

namespace {

// Fixture for the token window, with controls built by hand: button 0 closes, button 1 claims,
// image 2 is the taken mark and 3 the help text. Progress comes from m_mapCountersA in the global
// copy info. m_mapCountersB is saved as well, because a test writes to it.
class EscortTokenWnd : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns,
          {{L"6600", L"help6600", L"0"},
           {L"6601", L"text6601", L"1"},
           {L"1522", L"text1522", L"1"},
           {L"6602", L"escort %d/%d", L"0"}});
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    // Only two bag slots are open, so two items are enough to fill the bag.
    ASSERT_TRUE(m_Hero.m_Bag.SetOpenSlots(2));
    g.m_pHero = &m_Hero;
    m_OldProgress = g.m_HeroCopyInfo.m_mapCountersA;
    m_OldChallenge = g.m_HeroCopyInfo.m_mapCountersB;
    g.m_HeroCopyInfo.m_mapCountersA.clear();
    for (WORD id : {0, 1}) {
      CRXGUI_Button* b = CRXGUI_Button::NewButton();
      b->SetID(id);
      m_Wnd.Push(id, b);
    }
    CRXGUI_Image* taken = CRXGUI_Image::NewImage();
    taken->SetID(2);
    m_Wnd.Push(2, taken);
    CRXGUI_Cooking* help = CRXGUI_Cooking::NewCooking();
    help->SetID(3);
    m_Wnd.Push(3, help);
    // Ten places, with the icon at 100 + i, the text at 200 + i and the mark at 300 + i; an
    // eleventh goal has no place.
    for (WORD i = 0; i < 10; ++i) {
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
    m_Wnd.Show(1);
  }
  void TearDown() override {
    // A failing ASSERT leaves a test before its own clean-up, so the slots are emptied here too.
    // TakeItem hands the item over, and the caller has to delete it.
    for (BYTE s = 0; s < 2; ++s) {
      CVLMClient_Item* item = m_Hero.m_Bag.TakeItem(s);
      RX_DELETE(item);
    }
    g.m_HeroCopyInfo.m_mapCountersA = m_OldProgress;
    g.m_HeroCopyInfo.m_mapCountersB = m_OldChallenge;
    g.m_TableShowInfoMgr.Quit();
    PlayerTest::TearDown();
  }
  void Goal(int key, int needed) {
    CVLMClient_GUI_GoalAward::CGoal goal;
    goal.key = key;
    goal.needed = needed;
    goal.textId = 6602;
    goal.iconFile = "gui/res/slot.png";
    goal.iconFrame = 0;
    m_Wnd.AddGoal(goal);
  }
  // Puts one item in each open slot. They come from RX_NEW and so must go back through RX_DELETE.
  void FillBag() {
    for (BYTE s = 0; s < 2; ++s) {
      auto* item = RX_NEW(CVLMClient_CaiLiaoItem, 1);
      item->m_dwTypeID = 601101;
      m_Hero.m_Bag.PutItem(item, s);
    }
  }
  void Click(WORD id) { m_Wnd.OnCommand(MAKELONG(0, id), MAKELONG(0, 1101)); }
  bool Shown(WORD id) { return m_Wnd.Query(id)->m_bShow != 0; }
  std::map<DWORD, DWORD>& Progress() { return g.m_HeroCopyInfo.m_mapCountersA; }

  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero m_Hero;
  CVLMClient_GUI_YunBiaoLing m_Wnd;
  std::map<DWORD, DWORD> m_OldProgress;
  std::map<DWORD, DWORD> m_OldChallenge;
  TestNotice m_Notice;
};

}  // namespace

TEST_F(EscortTokenWnd, TenPlacesShowTheEscortProgressAndTheClaimOrTheTakenMark) {
  for (int k = 1; k <= 11; ++k) Goal(k, 3);
  // Odd keys get 1 and even keys 7, against a need of 3. Place 0 shows key 1 as 1/3; places 1 and
  // 9 show keys 2 and 10, where 7 is held at 3/3.
  for (DWORD k = 1; k <= 11; ++k) Progress()[k] = k % 2 == 0 ? 7 : 1;
  // A 3 here would meet the first goal if this map were read, but its text stays at 1/3.
  g.m_HeroCopyInfo.m_mapCountersB[1] = 3;  // the challenge award's map is not read
  m_Wnd.Refresh();
  EXPECT_EQ(m_Wnd.m_mapMarkup[200], L"escort 1/3");
  EXPECT_EQ(m_Wnd.m_mapMarkup[201], L"escort 3/3") << "progress above the need";
  EXPECT_EQ(m_Wnd.m_mapMarkup[209], L"escort 3/3") << "the tenth place is shown";
  EXPECT_EQ(m_Wnd.m_mapMarkup.count(210), 0u) << "the eleventh goal has no place";
  EXPECT_FALSE(Shown(300));
  EXPECT_TRUE(Shown(301));
  EXPECT_TRUE(Shown(309));
  EXPECT_TRUE(Shown(1));
  EXPECT_FALSE(Shown(2));
  // Daily count 50 swaps the claim button for the taken mark.
  m_Hero.m_mapDailyCount[50] = 1;
  m_Wnd.Refresh();
  EXPECT_FALSE(Shown(1)) << "today's token taken";
  EXPECT_TRUE(Shown(2));
  // Count 52 belongs to the challenge award. Setting it while 50 goes back to 0 shows that the two
  // awards do not block each other, and that a stored 0 means not taken.
  m_Hero.m_mapDailyCount[52] = 1;
  m_Hero.m_mapDailyCount[50] = 0;
  m_Wnd.Refresh();
  EXPECT_TRUE(Shown(1)) << "only usage key 50 counts";
  EXPECT_FALSE(Shown(2));
  m_Wnd.SetHelpText();
  EXPECT_EQ(m_Wnd.m_mapMarkup[3], L"help6600");
}

TEST_F(EscortTokenWnd, TheClaimGoesOnlyWhenEveryGoalIsMetTheTokenIsNotTakenAndTheBagHasRoom) {
  Goal(1, 2);
  Goal(2, 1);
  // The first goal is met throughout at 2 of 2. The second needs 1, so dwSecond alone decides
  // whether all goals are met.
  Progress()[1] = 2;
  Progress()[2] = 0;
  struct Case {
    DWORD dwSecond;
    DWORD dwTaken;
    bool bFull;
    const wchar_t* pszNotice;  // nullptr: the claim goes
  } cases[] = {
      {0, 0, false, L"text6601"},  // one goal short
      {0, 0, true, L"text6601"},   // the refusal comes before the bag test
      {1, 1, false, L"text6601"},  // all met, taken today
      {1, 0, true, L"text1522"},   // all met, bag full
      {1, 0, false, nullptr},
  };
  // Sent messages pile up over the cases, and each refusal checks that no 399 has gone out. The
  // case that sends the claim must therefore stay last.
  for (const Case& c : cases) {
    Progress()[2] = c.dwSecond;
    m_Hero.m_mapDailyCount[50] = c.dwTaken;
    if (c.bFull) FillBag();
    // Notices pile up as well, so each case compares with the number before its own click: one
    // more for a refusal, none for a claim.
    const size_t notices = m_Notice.Texts().size();
    Click(1);
    if (c.pszNotice == nullptr) {
      EXPECT_EQ(m_Notice.Texts().size(), notices);
      ASSERT_EQ(SentOfType(399).size(), 1u);
      EXPECT_EQ(SentOfType(399)[0].size(), 4u);
    } else {
      EXPECT_TRUE(SentOfType(399).empty()) << c.pszNotice;
      ASSERT_EQ(m_Notice.Texts().size(), notices + 1);
      EXPECT_EQ(m_Notice.Texts().back(), c.pszNotice);
    }
    // The bag is emptied after each full case, or the next one would meet a full bag too, and the
    // last case needs room.
    if (c.bFull)
      for (BYTE s = 0; s < 2; ++s) {
        CVLMClient_Item* item = m_Hero.m_Bag.TakeItem(s);
        RX_DELETE(item);
      }
  }
  CVLMClient_GUI_YunBiaoLing empty;
  EXPECT_TRUE(empty.IsAllDone()) << "an empty list counts as done";
  // In this window IsAllDone also asks whether today's token was taken, so even an empty goal list
  // stops counting as done.
  m_Hero.m_mapDailyCount[50] = 1;
  EXPECT_FALSE(empty.IsAllDone()) << "but not once taken";
  Click(0);
  EXPECT_EQ(m_Wnd.m_bShow, 0);
  m_Wnd.Show(1);
  EXPECT_EQ(m_Wnd.OnKeyDown(27, 0), 1);
  EXPECT_EQ(m_Wnd.m_bShow, 0);
}
