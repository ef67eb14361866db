// The timeline of a play: the predecessor gate, the node states from the track results,
// the looping sound that does not keep its node open, the stops, and the note of an
// over-long play in the bug file.
#include <fstream>
#include <sstream>

#include "RXKernel_String.h"
#include "SkillTest.h"
#include "TestSupport.h"

namespace {

using skilltest::ScriptTrack;
using SkillTimeline = skilltest::SkillTest;

// Two nodes, the second after the first.
const char* const kChain = "<Node TYPE=\"0\"/><Node TYPE=\"0\" PreNode=\"0\"/>";

// Both nodes are stepped in list order within one Process call. A first node that reaches 2 or 3
// therefore lets the second run in the same frame, while 0 or 1 keeps its track from being
// stepped.
TEST_F(SkillTimeline, TheSecondNodeRunsInTheFrameItsPredecessorStartsAndWaitsOtherwise) {
  struct Case {
    const char* what;
    // One result is taken per step and the last one stays in force, so {1} holds the node in both
    // frames while {2, 0} releases it for one frame.
    std::deque<int> first;  // the first node's track results
    // Laid out flat as frame * 2 + node, so {1, 1, 0, 0} means both held in frame 1 and both at 0
    // in frame 2. A waiting node also shows 0, so the state alone does not tell whether it ran.
    std::vector<int> states;  // the two states after each of two frames
    // Running totals, not steps per frame: {1, 1} means one step in frame 1 and none in frame 2.
    std::vector<int> secondSteps;  // the second node's track steps after each frame
  };
  const std::vector<Case> cases = {
      {"running: the second waits", {0}, {0, 0, 0, 0}, {0, 0}},
      {"released in frame 1, active again in frame 2", {2, 0}, {2, 0, 0, 0}, {1, 1}},
      {"finished in frame 1: both run in frame 1", {3}, {3, 0, 3, 0}, {1, 2}},
      {"held: the second is held too", {1}, {1, 1, 1, 1}, {0, 0}},
      {"held, then running: the second waits again", {1, 0}, {1, 1, 0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CVLMClient_Skill_Play* p = Play(kChain);
    Script(p, 0, c.first);
    ScriptTrack* second = Script(p, 1, {0});
    for (int frame = 0; frame < 2; ++frame) {
      // Held nodes do not keep the play alive.
      const bool alive = c.states[2 * frame] % 2 == 0 || c.states[2 * frame + 1] % 2 == 0;
      // Even states (0 active, 2 released) keep the play going, odd ones (1 held, 3 finished) do
      // not. With states 3 and 0 the second node alone still makes Process return 1.
      EXPECT_EQ(alive ? 1 : 0, p->Process(0.1));
      EXPECT_EQ(c.states[2 * frame], p->m_States[0]) << "frame " << frame;
      EXPECT_EQ(c.states[2 * frame + 1], p->m_States[1]) << "frame " << frame;
      EXPECT_EQ(c.secondSteps[frame], second->m_nSteps) << "frame " << frame;
    }
    Free(p);
  }
}

// The three tracks share one node and are stepped in order, so a result of 1 from the middle track
// decides whether the last one is reached in that frame.
TEST_F(SkillTimeline, TrackResultsDecideTheNodeState) {
  CVLMClient_Skill_Play* p = Play("<Node TYPE=\"0\"/>");
  // Ends in the first frame and is freed by its node, so this pointer must not be read after the
  // first Process.
  ScriptTrack* a = Script(p, 0, {3});
  ScriptTrack* held = Script(p, 0, {1, 0});
  ScriptTrack* after = Script(p, 0, {0});
  (void)a;
  EXPECT_EQ(0, p->Process(0.1));  // held alone: nothing keeps the play alive
  EXPECT_EQ(1, p->m_States[0]);
  EXPECT_EQ(0, after->m_nSteps);  // a held track ends the node's step
  EXPECT_EQ(2u, p->m_Nodes[0]->m_Tracks.size());  // the finished one is freed
  EXPECT_EQ(1, p->Process(0.1));
  EXPECT_EQ(0, p->m_States[0]);
  // The held track is stepped again in the next frame and can let go by itself: two steps here,
  // against one for the track behind it.
  EXPECT_EQ(2, held->m_nSteps);
  EXPECT_EQ(1, after->m_nSteps);
  // Both scripts are replaced so that the two remaining tracks end in the same frame, which
  // empties the node and moves it to state 3.
  after->m_Results = {3};
  held->m_Results = {3};
  EXPECT_EQ(0, p->Process(0.1));  // no track left: over
  EXPECT_EQ(3, p->m_States[0]);
}

TEST_F(SkillTimeline, MissingPredecessorsEmptyPlaysAndLoopingSoundsDoNotKeepAPlayAlive) {
  // A predecessor beyond the list: held for ever, its tracks never run.
  CVLMClient_Skill_Play* p = Play("<Node TYPE=\"0\" PreNode=\"5\"/><Node TYPE=\"0\" PreNode=\"-3\"/>");
  ScriptTrack* never = Script(p, 0, {0});
  Script(p, 1, {0});
  EXPECT_EQ(0, p->Process(0.1));
  EXPECT_EQ((std::vector<int>{1, 1}), p->m_States);
  p->Draw();
  EXPECT_EQ(0, never->m_nSteps);
  EXPECT_EQ(0, never->m_nDraws);
  // A play without nodes has nothing to wait for and is over in its first frame.
  EXPECT_EQ(0, Play("")->Process(0.1));
  // Only a looping sound left: the node is finished, the sound's track stays until freed.
  CVLMClient_Skill_Play* loop = Play("<Node TYPE=\"0\"/>");
  // The script keeps returning 0, which would normally hold the node open. Type 7 together with
  // m_nPlug 1 makes the node ignore that result.
  ScriptTrack* sound = Script(loop, 0, {0}, 7);
  sound->m_Info.m_nPlug = 1;
  EXPECT_EQ(0, loop->Process(0.1));
  EXPECT_EQ(3, loop->m_States[0]);
  // State 3 therefore does not imply an empty track list; code that looks at a finished node may
  // still find the looping sound in it.
  EXPECT_EQ(1u, loop->m_Nodes[0]->m_Tracks.size());
  sound->m_Info.m_nPlug = 0;  // a one-shot sound keeps its node open
  // The state is put back by hand so that the same node and track are judged once more, this time
  // as a one-shot sound.
  loop->m_States[0] = 0;
  EXPECT_EQ(1, loop->Process(0.1));
}

TEST_F(SkillTimeline, OnlyNodesThatMayRunAreDrawn) {
  CVLMClient_Skill_Play* p = Play(kChain);
  ScriptTrack* first = Script(p, 0, {0});
  ScriptTrack* second = Script(p, 1, {0});
  p->Process(0.1);
  p->Draw();
  EXPECT_EQ(1, first->m_nDraws);
  EXPECT_EQ(0, second->m_nDraws);  // its predecessor is still active
  // A result of 2 opens the gate but leaves the first track in place, so it is drawn a second
  // time. A 3 would free the track and leave the pointer used below dangling.
  first->m_Results = {2};
  p->Process(0.1);
  p->Draw();
  EXPECT_EQ(2, first->m_nDraws);
  EXPECT_EQ(1, second->m_nDraws);
}

// StopSustained takes out the nodes of type 2, 7 and 8 and leaves type 0 running. StopAll also
// ends type 0, and keeps a node of type 5 just for its effect track bound with 6.
TEST_F(SkillTimeline, StopSustainedFreesTheSustainedNodesAndStopAllKeepsTheLoopsOfTimedNodes) {
  CVLMClient_Skill_Play* p = Play("<Node TYPE=\"0\"/><Node TYPE=\"2\"/><Node TYPE=\"8\"/><Node TYPE=\"7\"/>");
  for (size_t i = 0; i < 4; ++i) Script(p, i, {0});
  p->StopSustained();
  EXPECT_NE(nullptr, p->m_Nodes[0]);
  // A stopped node leaves a null slot instead of being erased, so the other nodes keep their
  // indexes and m_States stays parallel to m_Nodes. Loops over the nodes have to allow for null.
  EXPECT_EQ(nullptr, p->m_Nodes[1]);
  EXPECT_EQ(nullptr, p->m_Nodes[2]);
  EXPECT_EQ(nullptr, p->m_Nodes[3]);
  EXPECT_EQ((std::vector<int>{0, 3, 3, 3}), p->m_States);
  // Three of the four scripted tracks were destroyed along with their nodes.
  EXPECT_EQ(1, ScriptTrack::Live());
  EXPECT_EQ(1, p->Process(0.1));  // the cast runs on; stopped slots are skipped
  p->Draw();
  EXPECT_EQ(1, p->m_nStopSustained);
  Free(p);

  CVLMClient_Skill_Play* all = Play("<Node TYPE=\"5\"/><Node TYPE=\"0\"/><Node TYPE=\"2\"/>");
  ScriptTrack* loop = Script(all, 0, {0}, 1);
  loop->m_Info.m_nEffectBind = 6;
  loop->m_nNodeType = 5;
  Script(all, 0, {0}, 1);      // an effect not bound with 6
  Script(all, 0, {0}, 7);      // a sound
  Script(all, 1, {0});
  Script(all, 2, {0});
  all->StopAll();
  ASSERT_NE(nullptr, all->m_Nodes[0]);
  ASSERT_EQ(1u, all->m_Nodes[0]->m_Tracks.size());
  EXPECT_EQ(loop, all->m_Nodes[0]->m_Tracks[0]);
  // The surviving effect had bind 6 and node type 5 before the stop; StopAll sets both to 0 on the
  // same track object.
  EXPECT_EQ(0, loop->m_Info.m_nEffectBind);
  EXPECT_EQ(0, loop->m_nNodeType);
  EXPECT_EQ(nullptr, all->m_Nodes[1]);
  EXPECT_EQ(nullptr, all->m_Nodes[2]);
  EXPECT_EQ((std::vector<int>{0, 3, 3}), all->m_States);
  EXPECT_EQ(1, all->Process(0.1));
  // The kept effect is now all that holds the play open, so its own end finishes the play in the
  // next frame.
  loop->m_Results = {3};
  EXPECT_EQ(0, all->Process(0.1));
}

// The limit lies between 15 and 16 nodes: 15 leaves no text, 16 and 17 leave one line each,
// although three frames are processed and drawn.
TEST_F(SkillTimeline, AnOverLongPlayIsNotedOnceInTheBugFile) {
  for (int nodes : {15, 16, 17}) {
    SCOPED_TRACE(nodes);
    // The whole content is compared below, so text from an earlier round would spoil the result.
    // With 15 nodes a file that does not exist reads as empty, which is what is expected.
    std::remove(CVLMClient_Skill_Play::msc_pszBugFile);
    std::string xml;
    for (int i = 0; i < nodes; ++i) xml += "<Node TYPE=\"0\"/>";
    CVLMClient_Skill_Play* p = Play(xml);
    Script(p, 0, {0});
    for (int frame = 0; frame < 3; ++frame) {
      p->Process(0.1);
      p->Draw();
    }
    std::ifstream in(CVLMClient_Skill_Play::msc_pszBugFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string expected;
    if (nodes > 15) {
      // The file holds ANSI bytes, so the wide text is converted the same way before comparing;
      // the node count and a blank close the line.
      CRXKernel_String::Unicode2Ansi((L"野指针2       " + std::to_wstring(nodes) + L" ").c_str(), expected);
      expected += "\n";
    }
    EXPECT_EQ(expected, text.str());
    Free(p);
  }
}

TEST_F(SkillTimeline, InitFindsTheDescriptionThroughTheTableAndCompletesTheRequest) {
  CVLMClient_Skill_Play p;
  CVLMClient_Skill_PlayParam param = Param(actortest::kSkillPlay);
  CVLMCommon_Table_Skill* row = CVLMCommon::m_TableSkillMgr.Query(actortest::kSkillPlay);
  ASSERT_NE(nullptr, row);
  // Init copies these two row values into the play's own request, as fly speed and fly time limit.
  // Both numbers are exact in binary.
  row->m_fValue28 = 7.5f;
  row->m_dValue25 = 2.25;
  ASSERT_EQ(1, p.Init(param));
  EXPECT_EQ(actortest::kSkillPlay, p.m_dwSkillID);
  EXPECT_EQ(2u, p.m_Nodes.size());  // the generated first play file
  EXPECT_EQ((std::vector<int>{0, 0}), p.m_States);
  EXPECT_FLOAT_EQ(7.5f, p.m_Param.fFlySpeed);
  EXPECT_DOUBLE_EQ(2.25, p.m_Param.dFlyTimeLimit);
  // The second file, without the row's values; an unknown skill, an item without an effect.
  CVLMClient_Skill_Play q;
  // Kind 1 picks the skill's second file, which has one node instead of two, and the fly speed
  // stays at 0 although the row still says 7.5.
  param.dwKind = 1;
  ASSERT_EQ(1, q.Init(param));
  EXPECT_EQ(1u, q.m_Nodes.size());
  EXPECT_FLOAT_EQ(0.0f, q.m_Param.fFlySpeed);
  param.dwKind = 0;
  // The same object is initialised again after a success; an ID without an entry makes Init return
  // 0 for a skill and for an item alike.
  param.dwID = 424242;
  EXPECT_EQ(0, q.Init(param));
  param.dwKind = CVLMClient_Skill_PlayParam::KIND_ITEM;
  EXPECT_EQ(0, q.Init(param));
  param.dwID = actortest::kMount;  // an item effect
  ASSERT_EQ(1, q.Init(param));
  EXPECT_EQ(2u, q.m_Nodes.size());
  // A null description passed in directly is refused, even though this request has just succeeded
  // through the table.
  EXPECT_EQ(0, q.Init(param, nullptr));
}

}  // namespace

namespace {

// Reads below the source directory, independent of the working directory. A file that cannot be
// opened yields an empty string instead of an error.
std::string SourceFile(const std::string& path) {
  std::ifstream in(std::string(tzt::SourceDir()) + "/" + path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(SkillTimeline, TheDemoPlaysBuildEveryTrackAndTheStrikeRunsToItsEnd) {
  AddPlayer(kCasterType, kCasterID);
  CVLMClient_NPC* target = AddNPC(actortest::kNPC, kTargetID, D3DXVECTOR3(3.0f, 0.0f, 0.0f));
  for (const char* name : {"strike", "channel", "charge"}) {
    SCOPED_TRACE(name);
    const std::string xml = SourceFile(std::string("data/skillplay/") + name + ".xml");
    auto data = std::make_shared<CVLMClient_Skill_Data>();
    ASSERT_TRUE(data->Parse(xml));
    CVLMClient_Skill_Play p;
    // The parsed description is handed over directly, so the play table is not needed to find it.
    ASSERT_EQ(1, p.Init(Param(), data));
    ASSERT_EQ(data->m_vecNodes.size(), p.m_Nodes.size());
    for (size_t i = 0; i < p.m_Nodes.size(); ++i)
      EXPECT_EQ(data->m_vecNodes[i].m_vecTracks.size(), p.m_Nodes[i]->m_Tracks.size());
    if (std::string(name) != "strike") continue;
    // The cap stops a play that does not end from hanging the test: 100 frames of 0.05 are 5
    // seconds, and reaching 100 fails the check below.
    int frames = 0;
    while (p.Process(0.05) != 0 && frames < 100) ++frames;
    EXPECT_LT(frames, 100);
    EXPECT_DOUBLE_EQ(0.4, target->m_dShakeTime);
    // The height is back at 0 once the play is over, so the strike leaves no offset on its target.
    EXPECT_FLOAT_EQ(0.0f, target->m_vModelOffset.y);
  }
}

}  // namespace

namespace {

TEST_F(SkillTimeline, AMalformedFileIsRefusedWithItsNameAndItsPlayDoesNotStart) {
  // ParamCount must be a number; the word "two" makes this otherwise well-formed XML fail to parse
  // as a play.
  ASSERT_TRUE(tzt::WriteFile("table/client/skillplay/SkillPlay2.xml",
                             "<SkillPlay><Node TYPE=\"0\"><Trackinfo Type=\"0\" ParamCount=\"two\"/></Node></SkillPlay>"));
  std::vector<std::wstring> boxes;
  // The handler records the text and answers IDOK at once, so loading goes on without waiting for
  // a user.
  tzp::SetMessageBoxHandler([&boxes](const tzp::MessageBoxCall& call) {
    boxes.push_back(call.text);
    return IDOK;
  });
  g_Global.m_TableSkillPlay.Quit();
  // One bad file does not fail the table: Init still succeeds, reports the file once by name, and
  // leaves just that play unavailable.
  ASSERT_TRUE(g_Global.m_TableSkillPlay.Init(g_Global.m_TableBufferMgr));
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(std::wstring(L"table/client/skillplay/SkillPlay2.xml 填写错误！"), boxes[0]);
  CVLMClient_Skill_PlayParam param = Param();
  param.dwKind = 1;
  EXPECT_EQ(nullptr, g_Global.NewSkillPlay(param));
  param.dwKind = 0;  // the skill's well-formed first file still plays
  CVLMClient_Skill_Play* p = g_Global.NewSkillPlay(param);
  EXPECT_NE(nullptr, p);
  g_Global.DeleteSkillPlay(p);
}

}  // namespace

namespace {

TEST(SkillPlayParam, ResetClearsTheRequestButKeepsTheFlightLimitAndTheHits) {
  CVLMClient_Skill_PlayParam param;
  param.dwKind = CVLMClient_Skill_PlayParam::KIND_ITEM;
  // Any value other than the reset value will do here; 7 shows that Reset really writes these five
  // fields.
  param.dwID = param.dwCasterTypeID = param.dwCasterID = param.dwTargetTypeID = param.dwTargetID = 7;
  param.vTargetPos = D3DXVECTOR3(1.0f, 2.0f, 3.0f);
  param.fFlySpeed = 4.0f;
  param.dFlyTimeLimit = 2.5;
  param.bMountBones = 1;
  param.dwGuildID = 9;
  param.vecHits.resize(2);
  param.Reset();
  const CVLMClient_Skill_PlayParam fresh;
  EXPECT_EQ(param.dwKind, fresh.dwKind);
  // The IDs go back to 0xFFFFFFFF, not to 0, so 0 does not stand for an unset ID.
  for (DWORD v : {param.dwID, param.dwCasterTypeID, param.dwCasterID, param.dwTargetTypeID, param.dwTargetID}) {
    EXPECT_EQ(v, 0xFFFFFFFFu);
  }
  EXPECT_EQ(param.vTargetPos, fresh.vTargetPos);
  EXPECT_EQ(param.fFlySpeed, 0.0f);
  EXPECT_EQ(param.bMountBones, 0u);
  EXPECT_EQ(param.dwGuildID, 0u);
  // Whoever reuses a request after Reset still carries the old flight limit and hit list, and has
  // to overwrite them if they no longer apply.
  EXPECT_EQ(param.dFlyTimeLimit, 2.5);
  EXPECT_EQ(param.vecHits.size(), 2u);
}

}  // namespace
