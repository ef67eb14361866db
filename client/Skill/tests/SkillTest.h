#pragma once
// The skill-play tests' fixture: the actor fixture's tables and scratch folder, actors of
// the game object made on request (players, NPCs, the hero), plays built from descriptions
// parsed here, and a scripted track that returns the results it is given.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "ActorTest_Core.h"
#include "RXKernel_Memory.h"
#include "VLMClient_Hero.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Player.h"
#include "VLMClient_Skill_Play.h"

namespace skilltest {

// A track that returns the results queued for it (then its last one again), counting its
// steps, draws and live objects.
class ScriptTrack : public CVLMClient_Skill_BaseTrack {
public:
  explicit ScriptTrack(int nKind) : CVLMClient_Skill_BaseTrack(nKind) { ++Live(); }
  ScriptTrack() : ScriptTrack(1) {}
  ~ScriptTrack() override { --Live(); }
  int Process(double) override {
    ++m_nSteps;
    if (m_Results.size() > 1) {
      const int r = m_Results.front();
      m_Results.pop_front();
      return r;
    }
    return m_Results.empty() ? 0 : m_Results.front();
  }
  void Draw() override { ++m_nDraws; }
  static int& Live() {
    static int n = 0;
    return n;
  }
  std::deque<int> m_Results;
  int m_nSteps = 0;
  int m_nDraws = 0;
};

class SkillTest : public actortest::ActorCore {
protected:
  void SetUp() override {
    actortest::ActorCore::SetUp();
    m_pOldHero = g_Global.m_pHero;
    g_Global.m_pHero = nullptr;
    // The action frames of the player types the tests use.
    std::vector<std::vector<std::wstring>> rows;
    for (DWORD type : {kCasterType, kClass1Sex2}) {
      std::vector<std::wstring> row = {std::to_wstring(type)};
      for (DWORD a = 0; a < CVLMClient_Table_PlayerAction::msc_dwActions; ++a) {
        row.push_back(std::to_wstring(500 + 2 * a));
        row.push_back(std::to_wstring(501 + 2 * a));
      }
      rows.push_back(row);
    }
    Client("playeraction.txt", CVLMClient_Table_PlayerAction::msc_dwColumns, rows);
    ASSERT_TRUE(g_Global.m_TablePlayerActionMgr.Init());
  }
  void TearDown() override {
    for (CVLMClient_Skill_Play* p : m_Plays) RX_DELETE(p);
    m_Plays.clear();
    for (auto& e : g_Global.m_Players) RX_DELETE(e.second);
    for (auto& e : g_Global.m_NPCs) RX_DELETE(e.second);
    g_Global.m_Players.clear();
    g_Global.m_NPCs.clear();
    if (g_Global.m_pHero != nullptr) RX_DELETE(g_Global.m_pHero);
    g_Global.m_pHero = m_pOldHero;
    g_Global.m_SceneMgr.Clear();
    g_Global.m_TablePlayerActionMgr.Quit();
    EXPECT_EQ(0, ScriptTrack::Live());
    actortest::ActorCore::TearDown();
  }

  static CVLMClient_Skill_Play::DATA Data(const std::string& nodes) {
    auto data = std::make_shared<CVLMClient_Skill_Data>();
    EXPECT_TRUE(data->Parse("<SkillPlay>" + nodes + "</SkillPlay>")) << nodes;
    return data;
  }
  // A play of the description, freed by the fixture.
  CVLMClient_Skill_Play* Play(const std::string& nodes, const CVLMClient_Skill_PlayParam& param) {
    CVLMClient_Skill_Play* p = RX_NEW(CVLMClient_Skill_Play, 1);
    m_Plays.push_back(p);
    EXPECT_EQ(1, p->Init(param, Data(nodes)));
    return p;
  }
  CVLMClient_Skill_Play* Play(const std::string& nodes) { return Play(nodes, Param()); }
  static ScriptTrack* Script(CVLMClient_Skill_Play* p, size_t node, std::deque<int> results, int nKind = 1) {
    ScriptTrack* t = RX_NEW(ScriptTrack, 1);
    t->m_nKind = nKind;
    t->m_Results = std::move(results);
    p->m_Nodes.at(node)->m_Tracks.push_back(t);
    return t;
  }
  void Free(CVLMClient_Skill_Play* p) {
    for (auto it = m_Plays.begin(); it != m_Plays.end(); ++it)
      if (*it == p) {
        m_Plays.erase(it);
        break;
      }
    RX_DELETE(p);
  }

  // The request of a cast from the caster at the target.
  static CVLMClient_Skill_PlayParam Param(DWORD dwSkill = actortest::kSkillPlay) {
    CVLMClient_Skill_PlayParam param;
    param.dwID = dwSkill;
    param.dwCasterTypeID = kCasterType;
    param.dwCasterID = kCasterID;
    param.dwTargetTypeID = actortest::kNPC;
    param.dwTargetID = kTargetID;
    param.vTargetPos = D3DXVECTOR3(10.0f, 0.0f, 4.0f);
    return param;
  }
  template <class T>
  T* Actor(DWORD dwTypeID, DWORD dwID, const D3DXVECTOR3& pos) {
    T* a = RX_NEW(T, 1);
    a->Create(dwTypeID, dwID);
    a->SetHP(100);
    a->SetPos(&pos);
    return a;
  }
  CVLMClient_Player* AddPlayer(DWORD dwTypeID, DWORD dwID, D3DXVECTOR3 pos = D3DXVECTOR3(0, 0, 0)) {
    return g_Global.m_Players[dwID] = Actor<CVLMClient_Player>(dwTypeID, dwID, pos);
  }
  CVLMClient_NPC* AddNPC(DWORD dwTypeID, DWORD dwID, D3DXVECTOR3 pos = D3DXVECTOR3(0, 0, 0)) {
    return g_Global.m_NPCs[dwID] = Actor<CVLMClient_NPC>(dwTypeID, dwID, pos);
  }
  CVLMClient_Hero* AddHero(DWORD dwTypeID, DWORD dwID) {
    return g_Global.m_pHero = Actor<CVLMClient_Hero>(dwTypeID, dwID, D3DXVECTOR3(0, 0, 0));
  }

  static constexpr DWORD kCasterType = actortest::kPlayMale;
  static constexpr DWORD kCasterID = 11;
  static constexpr DWORD kTargetID = 21;
  static constexpr DWORD kClass1Sex2 = 101002;  // a player of class 1, index 2

  std::vector<CVLMClient_Skill_Play*> m_Plays;
  CVLMClient_Hero* m_pOldHero = nullptr;
};

}  // namespace skilltest
