// The registry of skill plays on the game object: creation, the frame step that frees the
// finished plays, stop, interrupt, delete, the matching removal and the map change.
#include "VLClient_Test.h"
#include "VLMClient_Global.h"
#include "VLMClient_Skill_Play.h"

namespace {

class VLClientSkillRegistry : public ::testing::Test {
protected:
  void TearDown() override {
    g.ClearSkillPlays(0);
    CVLMClient_Skill_Play::ms_bFailInit = 0;
  }
  CVLMClient_Skill_Play* New(DWORD dwID) {
    CVLMClient_Skill_PlayParam param;
    param.dwID = dwID;
    return g.NewSkillPlay(param);
  }
  CVLMClient_Global& g = g_Global;
};

TEST_F(VLClientSkillRegistry, NewPlaysAreRegisteredAndAFailedInitGivesNull) {
  CVLMClient_Skill_Play* play = New(7);
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->m_Param.dwID, 7u);
  EXPECT_TRUE(g.IsSkillPlay(play));
  CVLMClient_Skill_Play::ms_bFailInit = 1;
  EXPECT_EQ(New(8), nullptr);
  EXPECT_EQ(g.m_SkillPlays.size(), 1u);
}

TEST_F(VLClientSkillRegistry, AFinishedPlayIsFreedInItsFrameAndNeverDrawnAgain) {
  CVLMClient_Skill_Play* done = New(1);
  CVLMClient_Skill_Play* running = New(2);
  done->m_bFinished = 1;
  g.ProcessSkillPlay(0.1);
  EXPECT_FALSE(g.IsSkillPlay(done));
  ASSERT_TRUE(g.IsSkillPlay(running));
  g.DrawSkillPlay();
  EXPECT_EQ(running->m_nDrawn, 1);
  EXPECT_DOUBLE_EQ(running->m_dTime, 0.1);
}

TEST_F(VLClientSkillRegistry, PointersThatAreNotRegisteredAreIgnored) {
  CVLMClient_Skill_Play* play = New(1);
  EXPECT_TRUE(g.DeleteSkillPlay(play));
  // Deleted twice, stopped or interrupted after it left: nothing happens.
  EXPECT_FALSE(g.DeleteSkillPlay(play));
  EXPECT_EQ(g.StopSkillPlay(play), 0);
  EXPECT_EQ(g.InterruptSkillPlay(play), 0);
  EXPECT_FALSE(g.DeleteSkillPlay(nullptr));
  CVLMClient_Skill_Play* finished = New(2);
  finished->m_bFinished = 1;
  g.ProcessSkillPlay(0.0);
  EXPECT_FALSE(g.DeleteSkillPlay(finished));
  EXPECT_TRUE(g.m_SkillPlays.empty());
}

TEST_F(VLClientSkillRegistry, StopKeepsThePlayRegisteredAndInterruptEndsIt) {
  CVLMClient_Skill_Play* play = New(1);
  EXPECT_EQ(g.StopSkillPlay(play), 1);
  EXPECT_EQ(play->m_nStopLoops, 1);
  g.ProcessSkillPlay(0.0);
  ASSERT_TRUE(g.IsSkillPlay(play));
  EXPECT_EQ(g.InterruptSkillPlay(play), 1);
  g.ProcessSkillPlay(0.0);
  EXPECT_FALSE(g.IsSkillPlay(play));
}

TEST_F(VLClientSkillRegistry, OnlyTheFirstMatchingPlayIsRemoved) {
  CVLMClient_Skill_Play* a = New(1);
  CVLMClient_Skill_Play* b = New(2);
  CVLMClient_Skill_Play* other = New(3);
  for (CVLMClient_Skill_Play* p : {a, b}) {
    p->m_bMatch = 1;
    p->m_nMatchA = 99;
    p->m_dwMatchID = 42;
    p->m_nMatchB = 5;
  }
  g.RemoveMatchingSkillPlay(99, 41, 5);
  EXPECT_EQ(g.m_SkillPlays.size(), 3u);
  g.RemoveMatchingSkillPlay(99, 42, 5);
  EXPECT_EQ(g.m_SkillPlays.size(), 2u);
  EXPECT_TRUE(g.IsSkillPlay(other));
  EXPECT_NE(g.IsSkillPlay(a), g.IsSkillPlay(b));  // the one of the lower address went
  EXPECT_FALSE(g.IsSkillPlay(a < b ? a : b));
}

TEST_F(VLClientSkillRegistry, AMapChangeKeepsOnlyPersistentPlaysWhenAsked) {
  CVLMClient_Skill_Play* keep = New(1);
  New(2);
  keep->m_bKeep = 1;
  g.ClearSkillPlays(1);
  ASSERT_EQ(g.m_SkillPlays.size(), 1u);
  EXPECT_TRUE(g.IsSkillPlay(keep));
  g.ClearSkillPlays(0);
  EXPECT_TRUE(g.m_SkillPlays.empty());
}

}  // namespace
