// The world frame of an offline world: its steps in their fixed order as a call log, the
// pick list (actors by ray distance, the later of equal distances, the dead and the
// untalkable left out, items beating actors, cleared by every state change), the selected
// target dropped when it disappears but kept for the hero, and the step-timing chords.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "RXKernel_Memory.h"
#include "VLClient_Engine.h"
#include "VLMClient_Global.h"
#include "VLMClient_GroudEffect.h"
#include "VLMClient_Hero.h"
#include "VLMClient_MapItem.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Player.h"
#include "VLMClient_GUI_Mgr.h"

namespace {

std::vector<std::string>* g_pSteps = nullptr;
void RecordStep(const char* pszStep) { g_pSteps->push_back(pszStep); }

// Actors and items whose frame step reports a pick-ray hit at a chosen distance (negative:
// no hit).
class PickNPC : public CVLMClient_NPC {
public:
  int Process(double, float* pDistance) override {
    if (m_fHit < 0.0f) return 0;
    *pDistance = m_fHit;
    return 1;
  }
  void Draw() override {}
  float m_fHit = -1.0f;
};

class PickPlayer : public CVLMClient_Player {
public:
  int Process(double, float* pDistance) override {
    if (m_fHit < 0.0f) return 0;
    *pDistance = m_fHit;
    return 1;
  }
  void Draw() override {}
  float m_fHit = -1.0f;
};

class PickItem : public CVLMClient_MapItem {
public:
  bool Process(double, float* pDistance) override {
    if (m_fHit < 0.0f) return false;
    *pDistance = m_fHit;
    return true;
  }
  float m_fHit = -1.0f;
};

std::map<int, SHORT> g_Keys;
SHORT FakeKeyState(int nKey) { return g_Keys.count(nKey) != 0 ? g_Keys[nKey] : 0; }

class WorldFrame : public ::testing::Test {
protected:
  void SetUp() override {
    m_Engine.reset(new vlt::Engine(::testing::UnitTest::GetInstance()->current_test_info()->name(), true));
    ASSERT_TRUE(m_Engine->Start());
    g.Process();  // enters map 1 with the offline hero
    ASSERT_EQ(g.GetState(), F_GAME);
    ASSERT_NE(g.m_pHero, nullptr);
    m_OldKeys = CVLMClient_GUI_Mgr::ms_pfnKeyState;
    g_Keys.clear();
    CVLMClient_GUI_Mgr::ms_pfnKeyState = FakeKeyState;
  }
  void TearDown() override {
    CVLMClient_GUI_Mgr::ms_pfnKeyState = m_OldKeys;
    CVLMClient_Global::ms_bStepTiming = 0;
    m_Engine.reset();
  }
  PickNPC* AddNPC(DWORD dwID, DWORD dwTypeID, float fHit) {
    PickNPC* npc = RX_NEW(PickNPC, 1);
    npc->m_dwID = dwID;
    npc->m_dwTypeID = dwTypeID;
    npc->m_bShow[0] = npc->m_bShow[1] = 1;
    npc->m_fHit = fHit;
    g.m_NPCs[dwID] = npc;
    return npc;
  }
  PickPlayer* AddPlayer(DWORD dwID, float fHit) {
    PickPlayer* player = RX_NEW(PickPlayer, 1);
    player->m_dwID = dwID;
    player->m_dwTypeID = 100002;
    player->m_bShow[0] = player->m_bShow[1] = 1;
    player->m_fHit = fHit;
    g.m_Players[dwID] = player;
    return player;
  }
  PickItem* AddItem(DWORD dwID, float fHit) {
    PickItem* item = RX_NEW(PickItem, 1);
    item->m_dwID = dwID;
    item->m_dwTypeID = 300001;
    item->m_vPos = D3DXVECTOR3(100.0f, 0.0f, 100.0f);
    item->m_fHit = fHit;
    g.m_MapItems[dwID] = item;
    return item;
  }
  // The pick list as (distance, object id) in its order.
  std::vector<std::pair<float, DWORD>> Picks() const {
    std::vector<std::pair<float, DWORD>> out;
    for (const auto& entry : g.m_PickList) out.emplace_back(entry.first, entry.second.first);
    return out;
  }

  std::unique_ptr<vlt::Engine> m_Engine;
  CVLMClient_Global& g = g_Global;
  SHORT (*m_OldKeys)(int) = nullptr;
};

TEST_F(WorldFrame, StepsRunInTheirFixedOrder) {
  std::vector<std::string> steps;
  g_pSteps = &steps;
  CVLMClient_Global::ms_pfnFrameTrace = RecordStep;
  const size_t from = m_Engine->Raw().size();
  g.ProcessFrame(1.0 / 30.0);
  CVLMClient_Global::ms_pfnFrameTrace = nullptr;
  const std::vector<std::string> wanted = {
      "mouse", "scene", "world.skillplay", "world.npc", "world.hero", "world.camera", "world.player",
      "world.remove", "world.mapitem", "world.map", "world.target", "world.render", "world.actors",
      "world.objects", "world.effects", "world.gui", "world.present", "world.after", "listener", "pwd2",
      "input script", "paygift", "microblog", "loader"};
  EXPECT_EQ(steps, wanted);
  // The scene clear, the depth-only clear before the GUI, one presentation.
  const std::vector<std::string> calls = m_Engine->Calls(from);
  std::vector<std::string> frame;
  for (const std::string& call : calls) {
    if (call == "Clear" || call == "BeginScene" || call == "EndScene" || call == "Present") frame.push_back(call);
  }
  EXPECT_EQ(frame, (std::vector<std::string>{"Clear", "BeginScene", "Clear", "EndScene", "Present"}))
      << ::testing::PrintToString(calls);
}

// Each case: the hits of three NPCs (ids 1 to 3), of a player (id 10) and of an item (id 20),
// what makes an actor unpickable, and the pick list and item the frame leaves.
TEST_F(WorldFrame, ThePickListFollowsItsRules) {
  struct Case {
    const char* name;
    float npc[3];
    float player;
    float item;
    int deadNPC;        // 1-based, 0 none
    int untalkable;     // NPC 3 of sub-sort 3: 1 flag 0, 2 flag 1
    int deadPlayer;
    std::vector<std::pair<float, DWORD>> picks;
    bool itemPicked;
  };
  const std::vector<Case> cases = {
      {"by distance", {5.0f, 2.0f, -1.0f}, 3.0f, -1.0f, 0, 0, 0, {{2.0f, 2}, {3.0f, 10}, {5.0f, 1}}, false},
      {"equal distances keep the later id", {4.0f, 4.0f, -1.0f}, -1.0f, -1.0f, 0, 0, 0, {{4.0f, 2}}, false},
      {"a player after an NPC at the same distance", {4.0f, -1.0f, -1.0f}, 4.0f, -1.0f, 0, 0, 0, {{4.0f, 10}}, false},
      {"the dead are left out", {1.0f, 2.0f, -1.0f}, 3.0f, -1.0f, 1, 0, 1, {{2.0f, 2}}, false},
      {"sub-sort 3 without its flag", {-1.0f, -1.0f, 1.0f}, -1.0f, -1.0f, 0, 1, 0, {}, false},
      {"sub-sort 3 with its flag", {-1.0f, -1.0f, 1.0f}, -1.0f, -1.0f, 0, 2, 0, {{1.0f, 3}}, false},
      {"an item beats the actors", {1.0f, 2.0f, -1.0f}, 0.5f, 9.0f, 0, 0, 0, {}, true},
      {"nothing hit", {-1.0f, -1.0f, -1.0f}, -1.0f, -1.0f, 0, 0, 0, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g.ClearNPCs();
    g.ClearPlayers();
    g.ClearMapItems();
    PickNPC* npcs[3];
    for (int i = 0; i < 3; ++i) npcs[i] = AddNPC(static_cast<DWORD>(i + 1), 200001, c.npc[i]);
    if (c.untalkable != 0) {
      npcs[2]->m_dwTypeID = 203001;  // sub-sort 3
      npcs[2]->m_bInteract = c.untalkable == 2 ? 1 : 0;
    }
    if (c.deadNPC != 0) npcs[c.deadNPC - 1]->m_eState = CVLMCommon_Animal::STATE_DEAD;
    PickPlayer* player = AddPlayer(10, c.player);
    if (c.deadPlayer != 0) player->m_eState = CVLMCommon_Animal::STATE_DEAD;
    PickItem* item = AddItem(20, c.item);
    g.ProcessFrame(0.01);
    EXPECT_EQ(Picks(), c.picks);
    EXPECT_EQ(g.m_pPickMapItem, c.itemPicked ? item : nullptr);
  }
  // Two items: the nearer wins, whatever their id order.
  g.ClearMapItems();
  AddItem(21, 6.0f);
  PickItem* nearer = AddItem(22, 2.0f);
  g.ProcessFrame(0.01);
  EXPECT_EQ(g.m_pPickMapItem, nearer);
  // A state change clears both.
  g.ClearMapItems();
  g.ClearNPCs();
  AddNPC(1, 200001, 3.0f);
  g.ProcessFrame(0.01);
  ASSERT_FALSE(g.m_PickList.empty());
  g.SetState(F_GAME);
  EXPECT_TRUE(g.m_PickList.empty());
  EXPECT_EQ(g.m_pPickMapItem, nullptr);
}

TEST_F(WorldFrame, TheSelectionGoesWithItsTargetButStaysOnTheHero) {
  PickNPC* npc = AddNPC(5, 200001, -1.0f);
  // A visible NPC stays selected, and the ring follows it.
  g.m_dwSelectType = npc->m_dwTypeID;
  g.m_dwSelectID = 5;
  npc->m_Walker.m_vPos = D3DXVECTOR3(101.0f, 0.0f, 102.0f);
  g.ProcessFrame(0.01);
  EXPECT_EQ(g.m_dwSelectID, 5u);
  ASSERT_NE(g.m_pGroudEffect, nullptr);
  {
    // The middle vertex of the ring's grid lies on the target.
    CVLMClient_GroudEffect& ring = *g.m_pGroudEffect;
    const int n = ring.m_nGrid;
    ASSERT_EQ(n % 2, 1);
    unsigned char* bytes = ring.m_Mesh.m_VB.Lock(0, 0, 0);
    ASSERT_NE(bytes, nullptr);
    CVLMClient_GroudEffect::CVertex middle;
    std::memcpy(&middle, bytes + static_cast<size_t>((n * n) / 2) * sizeof middle, sizeof middle);
    ring.m_Mesh.m_VB.Unlock();
    EXPECT_NEAR(middle.vPos[0], 101.0f, 1e-4f);
    EXPECT_NEAR(middle.vPos[2], 102.0f, 1e-4f);
  }
  // Hidden: dropped in the same frame.
  npc->m_bShow[1] = 0;
  g.ProcessFrame(0.01);
  EXPECT_EQ(g.m_dwSelectType, 0u);
  EXPECT_EQ(g.m_dwSelectID, 0u);
  // Dead, or gone: dropped as well.
  for (int dead = 0; dead < 2; ++dead) {
    npc->m_bShow[1] = 1;
    g.m_dwSelectType = npc->m_dwTypeID;
    g.m_dwSelectID = 5;
    if (dead != 0) npc->m_eState = CVLMCommon_Animal::STATE_DEAD;
    else g.m_dwSelectID = 6;  // nobody
    g.ProcessFrame(0.01);
    EXPECT_EQ(g.m_dwSelectID, 0u) << dead;
  }
  // The hero itself stays selected even while it is not shown.
  g.m_dwSelectType = g.m_pHero->m_dwTypeID;
  g.m_dwSelectID = g.m_pHero->m_dwID;
  g.m_pHero->m_bShow[1] = 0;
  g.ProcessFrame(0.01);
  EXPECT_EQ(g.m_dwSelectID, g.m_pHero->m_dwID);
  EXPECT_EQ(g.m_dwSelectType, g.m_pHero->m_dwTypeID);
  g.m_pHero->m_bShow[1] = 1;
  g.ProcessFrame(0.01);
  EXPECT_EQ(g.m_dwSelectID, g.m_pHero->m_dwID);
}

TEST_F(WorldFrame, StepTimingFollowsItsChordsAndWritesItsLines) {
  const SHORT down = static_cast<SHORT>(0x8000);
  // All four held: the on chord is tested first, so timing ends the frame off.
  g_Keys = {{VK_UP, down}, {VK_DOWN, down}, {VK_NUMPAD3, down}, {VK_NUMPAD6, down}};
  g.ProcessFrame(0.01);
  EXPECT_EQ(CVLMClient_Global::ms_bStepTiming, 0);
  std::ifstream none("XL.txt");
  EXPECT_FALSE(none.good());
  // On: one frame's lines in the step order, the total and the separator.
  g_Keys = {{VK_UP, down}, {VK_DOWN, down}, {VK_NUMPAD3, down}};
  g.ProcessFrame(0.01);
  EXPECT_EQ(CVLMClient_Global::ms_bStepTiming, 1);
  g_Keys.clear();
  std::ifstream file("XL.txt");
  ASSERT_TRUE(file.good());
  std::vector<std::string> heads;
  std::string line;
  while (std::getline(file, line)) heads.push_back(line.substr(0, line.find(' ')));
  const std::vector<std::string> wanted = {"ProcessSkillPlay", "NPC", "Hero", "camera", "player", "delege",
                                           "MapItem", "MAP", "other", "MAP", "animals", "map", "water",
                                           "effect", "sprite", "other", "end", "total",
                                           std::string(58, '-')};
  EXPECT_EQ(heads, wanted);
  // Off again: nothing more is written.
  g_Keys = {{VK_UP, down}, {VK_DOWN, down}, {VK_NUMPAD6, down}};
  g.ProcessFrame(0.01);
  g.ProcessFrame(0.01);
  EXPECT_EQ(CVLMClient_Global::ms_bStepTiming, 0);
  std::ifstream again("XL.txt");
  size_t lines = 0;
  while (std::getline(again, line)) ++lines;
  // The frame that turned timing off is not timed (the chord is read before the clock).
  EXPECT_EQ(lines, wanted.size());
}

}  // namespace
