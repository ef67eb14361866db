// The registry of skill plays on the game object: creation, the frame step that frees the
// finished plays, stop, interrupt, delete, the buff-play removal and the map change.
#include <memory>

#include "RXKernel_Memory.h"
#include "VLClient_Test.h"
#include "VLMClient_Global.h"
#include "VLMClient_Skill_Play.h"

namespace {

// A track that answers the ownership questions as told and runs until told otherwise.
class OwnedTrack : public CVLMClient_Skill_BaseTrack {
public:
  OwnedTrack() : CVLMClient_Skill_BaseTrack(1) {}
  int Process(double) override { return m_nResult; }
  int IsOwner(DWORD t, DWORD id, DWORD skill) override { return t == 99 && id == m_dwOwnerID && skill == 5 ? 1 : 0; }
  int IsHeroOwner() override { return m_bHero; }
  int m_nResult = 0;
  DWORD m_dwOwnerID = 42;
  int m_bHero = 0;
};

class VLClientSkillRegistry : public ::testing::Test {
protected:
  void TearDown() override { g.ClearSkillPlays(0); }
  static CVLMClient_Table_SkillPlay::DATA Data(const std::string& nodes) {
    auto data = std::make_shared<CVLMClient_Skill_Data>();
    EXPECT_TRUE(data->Parse("<p>" + nodes + "</p>"));
    return data;
  }
  // A play of one node of the type whose hit shake waits for a long time.
  CVLMClient_Skill_Play* New(DWORD dwID, int nNodeType = 0) {
    CVLMClient_Skill_PlayParam param;
    param.dwID = dwID;
    return g.NewSkillPlay(param, Data("<Node TYPE=\"" + std::to_string(nNodeType) +
                                      "\"><Trackinfo Type=\"3\" Delay=\"1000\"/></Node>"));
  }
  static OwnedTrack* AddOwned(CVLMClient_Skill_Play* play) {
    OwnedTrack* track = RX_NEW(OwnedTrack, 1);
    play->m_Nodes.at(0)->m_Tracks.push_back(track);
    return track;
  }
  CVLMClient_Global& g = g_Global;
};

TEST_F(VLClientSkillRegistry, NewPlaysAreRegisteredAndAFailedInitGivesNull) {
  CVLMClient_Skill_Play* play = New(7);
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->m_Param.dwID, 7u);
  EXPECT_EQ(play->m_dwSkillID, 7u);
  EXPECT_TRUE(g.IsSkillPlay(play));
  CVLMClient_Skill_PlayParam param;
  param.dwID = 8;
  EXPECT_EQ(g.NewSkillPlay(param, nullptr), nullptr);
  EXPECT_EQ(g.NewSkillPlay(param), nullptr);  // no description for the skill
  param.dwKind = CVLMClient_Skill_PlayParam::KIND_ITEM;
  EXPECT_EQ(g.NewSkillPlay(param), nullptr);
  EXPECT_EQ(g.m_SkillPlays.size(), 1u);
}

TEST_F(VLClientSkillRegistry, AFinishedPlayIsFreedInItsFrameAndNeverDrawnAgain) {
  CVLMClient_Skill_PlayParam param;
  CVLMClient_Skill_Play* done = g.NewSkillPlay(param, Data(""));  // no nodes: over at once
  CVLMClient_Skill_Play* running = New(2);
  ASSERT_NE(done, nullptr);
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
  CVLMClient_Skill_PlayParam param;
  CVLMClient_Skill_Play* finished = g.NewSkillPlay(param, Data(""));
  g.ProcessSkillPlay(0.0);
  EXPECT_FALSE(g.DeleteSkillPlay(finished));
  EXPECT_TRUE(g.m_SkillPlays.empty());
}

TEST_F(VLClientSkillRegistry, StopEndsTheSustainedNodesAndInterruptEndsThePlay) {
  CVLMClient_Skill_Play* cast = New(1, 0);
  CVLMClient_Skill_Play* sustained = New(2, 2);
  EXPECT_EQ(g.StopSkillPlay(cast), 1);
  EXPECT_EQ(g.StopSkillPlay(sustained), 1);
  g.ProcessSkillPlay(0.0);
  ASSERT_TRUE(g.IsSkillPlay(cast));  // a cast runs on
  EXPECT_FALSE(g.IsSkillPlay(sustained));
  EXPECT_EQ(g.InterruptSkillPlay(cast), 1);
  g.ProcessSkillPlay(0.0);
  EXPECT_FALSE(g.IsSkillPlay(cast));
}

TEST_F(VLClientSkillRegistry, OnlyTheFirstMatchingBuffPlayIsRemoved) {
  CVLMClient_Skill_Play* a = New(1, 99);
  CVLMClient_Skill_Play* b = New(2, 99);
  CVLMClient_Skill_Play* cast = New(3, 0);  // owned likewise, but not a buff node
  for (CVLMClient_Skill_Play* p : {a, b, cast}) AddOwned(p);
  g.RemoveMatchingSkillPlay(99, 41, 5);
  EXPECT_EQ(g.m_SkillPlays.size(), 3u);
  g.RemoveMatchingSkillPlay(99, 42, 5);
  EXPECT_EQ(g.m_SkillPlays.size(), 2u);
  EXPECT_TRUE(g.IsSkillPlay(cast));
  EXPECT_NE(g.IsSkillPlay(a), g.IsSkillPlay(b));  // the one of the lower address went
  EXPECT_FALSE(g.IsSkillPlay(a < b ? a : b));
  g.RemoveMatchingSkillPlay(99, 42, 5);
  EXPECT_EQ(g.m_SkillPlays.size(), 1u);
}

TEST_F(VLClientSkillRegistry, AMapChangeKeepsOnlyThePlaysOfTheHeroWhenAsked) {
  CVLMClient_Skill_Play* keep = New(1);
  New(2);
  AddOwned(keep)->m_bHero = 1;
  g.ClearSkillPlays(1);
  ASSERT_EQ(g.m_SkillPlays.size(), 1u);
  EXPECT_TRUE(g.IsSkillPlay(keep));
  g.ClearSkillPlays(0);
  EXPECT_TRUE(g.m_SkillPlays.empty());
}

}  // namespace
