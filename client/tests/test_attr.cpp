// Attribute updates of players, the hero and NPCs (693 and 498), built byte by byte and
// dispatched by the game object of an offline world: the actor's values, the combat and gain
// numbers, the kill texts, the position codes, the skill play of a finishing skill, and
// hostile counts. Every message lies in a buffer of exactly its length, so a read past it is
// a sanitizer fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VLClient_ChatLines.h"
#include "TableSupport.h"
#include "VLClient_World.h"
#include "VLMClient_FlyFontEffectMgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Player.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_SkillMgr.h"
#include "test_player_ids.h"

namespace {

using vlt::Bits;
using vlt::Msg;

// The floating texts a manager holds, in the order they were added (the test clock ticks
// once an entry).
struct Shown {
  DWORD dwOwnerID;
  DWORD nType;
  DWORD dwValue;
};
double g_dFlyClock = 0.0;
double FlyClock() { return g_dFlyClock += 1.0; }
class Queued {
public:
  explicit Queued(const CVLMClient_FlyFontEffectMgr& mgr) : m_Mgr(mgr) {}
  std::vector<Shown> All() const {
    std::vector<std::pair<double, Shown>> v;
    for (const auto* map : {&m_Mgr.m_HitFonts, &m_Mgr.m_GainFonts}) {
      for (const auto& e : *map) {
        for (const CVLMClient_FlyFont* f = e.second.Head(); f != nullptr; f = e.second.Next(const_cast<CVLMClient_FlyFont*>(f)))
          v.push_back({f->m_dCreated, {static_cast<DWORD>(f->m_nOwnerID), f->m_nType, static_cast<DWORD>(f->m_nValue)}});
      }
    }
    std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Shown> r;
    for (const auto& x : v) r.push_back(x.second);
    return r;
  }
  size_t size() const { return All().size(); }
  bool empty() const { return All().empty(); }
  Shown operator[](size_t i) const { return All().at(i); }
  Shown back() const { return All().back(); }

private:
  const CVLMClient_FlyFontEffectMgr& m_Mgr;
};

struct Pair {
  BYTE code;
  DWORD value;
};

using vlt::kPlayerID;
using vlt::kPlayerType;
const DWORD kNPCID = 88, kNPCType = 200123;

class Attrs : public vlt::World {
protected:
  void SetUp() override {
    World::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(chain().m_pChat, nullptr);
    m_nSystemMark = chain().m_pChat->PaneLines(17).size();
    VLMClient_NewPlayerInfo pi;
    pi.dwTypeID = kPlayerType;
    pi.dwID = kPlayerID;
    player = g.NewPlayer(pi);
    ASSERT_NE(player, nullptr);
    player->m_strName = L"乙";
    VLMClient_NewNPCInfo ni;
    ni.dwTypeID = kNPCType;
    ni.dwID = kNPCID;
    npc = g.NewNPC(ni);
    ASSERT_NE(npc, nullptr);
    npc->m_strName = L"狼";
    g.m_pHero->m_strName = L"甲";
    for (auto& m : g.m_FlyFontMgr) m.Clear();
    m_pfnOldFlyClock = CVLMClient_FlyFontEffectMgr::ms_pfnClock;
    CVLMClient_FlyFontEffectMgr::ms_pfnClock = FlyClock;
  }
  void TearDown() override {
    for (auto& m : g.m_FlyFontMgr) m.Clear();
    CVLMClient_FlyFontEffectMgr::ms_pfnClock = m_pfnOldFlyClock;
    World::TearDown();
  }
  double (*m_pfnOldFlyClock)() = nullptr;
  size_t m_nSystemMark = 0;  // the chat's system lines before the test

  DWORD HeroID() { return g.m_pHero->m_dwID; }
  DWORD HeroType() { return g.m_pHero->GetTypeID(); }
  // 693 with the target, the source, the flag and the pairs; count overrides the count byte.
  void Modify(DWORD target, DWORD srcType, DWORD srcID, const std::vector<Pair>& pairs, int count = -1, BYTE flag = 1) {
    Msg m(693);
    m.U32(target).U32(srcType).U32(srcID).U8(flag).U8(count < 0 ? static_cast<DWORD>(pairs.size()) : count);
    for (const Pair& p : pairs) m.U8(p.code).U32(p.value);
    g.ProcessMsg(m.Get());
  }
  void ModifyNPC(DWORD srcType, DWORD srcID, const std::vector<Pair>& pairs, int count = -1) {
    Msg m(498);
    m.U32(kNPCID).U32(srcType).U32(srcID).U8(count < 0 ? static_cast<DWORD>(pairs.size()) : count);
    for (const Pair& p : pairs) m.U8(p.code).U32(p.value);
    g.ProcessMsg(m.Get());
  }
  std::vector<std::wstring> SystemTexts() {
    std::vector<std::wstring> texts;
    for (auto& t : vlt::SystemMessages(*chain().m_pChat, m_nSystemMark)) texts.push_back(t.first);
    return texts;
  }

  CVLMClient_Player* player = nullptr;
  CVLMClient_NPC* npc = nullptr;
};

}  // namespace

TEST_F(Attrs, ValuesOfTheHeroAndOfPlayers) {
  struct Case {
    const char* name;
    std::vector<Pair> pairs;
    std::function<bool(CVLMClient_Player*)> check;
  };
  const std::vector<Case> cases = {
      {"max hp, hp, mp", {{1, 500}, {20, 450}, {2, 90}, {21, 80}},
       [](CVLMClient_Player* p) { return p->m_dwMaxHP == 500 && p->GetHP() == 450 && p->m_dwMaxMP == 90 && p->GetMP() == 80; }},
      {"inc hp stops at max", {{1, 100}, {20, 90}, {35, 50}}, [](CVLMClient_Player* p) { return p->GetHP() == 100; }},
      {"dec hp stops at 0", {{20, 30}, {36, 50}}, [](CVLMClient_Player* p) { return p->GetHP() == 0; }},
      {"combat values in their order",
       {{3, 1}, {4, 2}, {5, 3}, {6, 4}, {7, 6}, {8, 5}, {9, 7}, {10, 8}},
       [](CVLMClient_Player* p) {
         return p->m_wAttrPair[0] == 1 && p->m_wAttrPair[1] == 2 && p->m_wAttr[0] == 3 && p->m_wAttr[1] == 4 &&
                p->m_wAttr[2] == 5 && p->m_wAttr[3] == 6 && p->m_wBaoJi == 7 && p->m_wBaoJiKang == 8;
       }},
      {"16-bit values held to 65535", {{3, 70000}, {16, 0x10005}},
       [](CVLMClient_Player* p) { return p->m_wAttrPair[0] == 0xFFFF && p->m_wLevel == 0xFFFF; }},
      {"exp + saturates, - stops at 0", {{18, 0xFFFFFFF0u}, {40, 100}},
       [](CVLMClient_Player* p) { return p->GetExp() == 0xFFFFFFFFu; }},
      {"exp - stops at 0", {{18, 10}, {41, 100}}, [](CVLMClient_Player* p) { return p->GetExp() == 0; }},
      {"huoli, zhenqi, jh_qmd", {{43, 5}, {44, 3}, {46, 9}, {48, 20}, {49, 1}, {50, 0xFFFFFFFFu}},
       [](CVLMClient_Player* p) { return p->GetHuoLi() == 8 && p->GetZhenQi() == 0 && p->Get_JH_QMD() == 0xFFFFFFFFu; }},
      {"currencies, pk, offline exp", {{54, 1}, {55, 2}, {56, 3}, {57, 4}, {19, 6}, {52, 7}},
       [](CVLMClient_Player* p) {
         return p->GetMoney(CVLMCommon_Player::MONEY_TYPE_0) == 1 && p->GetMoney(CVLMCommon_Player::MONEY_TYPE_3) == 4 &&
                p->GetPK() == 6 && p->GetOffLineExp() == 7;
       }},
      {"unknown codes skipped, the rest applied", {{200, 1}, {63, 5}, {20, 42}},
       [](CVLMClient_Player* p) { return p->GetHP() == 42; }},
      {"speed; a speed that is no number is not taken", {{0, Bits(5.5f)}, {0, 0x7FC00000u}},
       [](CVLMClient_Player* p) { return p->m_fSpeed == 5.5f; }},
  };
  for (const Case& c : cases) {
    for (CVLMClient_Player* target : {static_cast<CVLMClient_Player*>(g.m_pHero), player}) {
      target->m_dwMaxHP = 1000;
      target->m_dwMaxMP = 1000;
      Modify(target->m_dwID, 0, 0, c.pairs);
      EXPECT_TRUE(c.check(target)) << c.name << " on " << target->m_dwID;
    }
  }
  EXPECT_EQ(g.m_dwAttr57, 4u);
}

TEST_F(Attrs, KillTextsAndCombatNumbers) {
  Queued fly(g.m_FlyFontMgr[0]);
  // The hero hits the player for less than its HP: a number of type 0 over it, no kill text.
  player->SetHP(100);
  player->m_dwMaxHP = 100;
  // The server's older type id of sort 1 is taken as the hero's current one.
  Modify(kPlayerID, 100999, HeroID(), {{59, 0}, {36, 99}});
  ASSERT_EQ(fly.size(), 1u);
  EXPECT_EQ(fly[0].dwOwnerID, kPlayerID);
  EXPECT_EQ(fly[0].nType, 2u);  // the critical flag in force turned the hit critical
  EXPECT_EQ(g.m_FlyFontMgr[0].m_bCrit, 0);
  EXPECT_TRUE(SystemTexts().empty());
  // Exactly the HP left: the kill text.
  Modify(kPlayerID, HeroType(), HeroID(), {{36, 1}});
  ASSERT_FALSE(SystemTexts().empty());
  EXPECT_EQ(SystemTexts().back(), L"你打败了 乙");
  // A dead target (HP 0 before) gives no second text.
  Modify(kPlayerID, HeroType(), HeroID(), {{36, 5}});
  EXPECT_EQ(SystemTexts().size(), 1u);
  // The player kills the hero: type 1 over the hero.
  g.m_pHero->m_dwMaxHP = 10;
  g.m_pHero->SetHP(10);
  Modify(HeroID(), kPlayerType, kPlayerID, {{36, 10}});
  EXPECT_EQ(SystemTexts().back(), L"你被 乙 打败了");
  EXPECT_EQ(fly.back().dwOwnerID, HeroID());
  EXPECT_EQ(fly.back().nType, 1u);
  // A monster kills the hero.
  g.m_pHero->SetHP(10);
  Modify(HeroID(), kNPCType, kNPCID, {{36, 20}});
  EXPECT_EQ(SystemTexts().back(), L"你被怪物 狼 打败了");
  // Healing and misses.
  Modify(kPlayerID, HeroType(), HeroID(), {{35, 3}, {60, 0}});
  EXPECT_EQ(fly[fly.size() - 2].nType, 7u);
  EXPECT_EQ(fly.back().nType, 4u);
  Modify(HeroID(), kPlayerType, kPlayerID, {{62, 0}});
  EXPECT_EQ(fly.back().nType, 6u);
  // Gains: experience with the flag, the rise of the prestige.
  Queued gains(g.m_FlyFontMgr[1]);
  Modify(HeroID(), 0, 0, {{40, 25}});
  EXPECT_EQ(SystemTexts().back(), L"你的经验增长了25点");
  ASSERT_FALSE(gains.empty());
  EXPECT_EQ(gains.back().nType, 8u);
  Modify(HeroID(), 0, 0, {{40, 5}}, -1, 0);
  EXPECT_EQ(gains.back().dwValue, 25u);
  g.m_pHero->SetChengJiuValue(10);
  Modify(HeroID(), 0, 0, {{42, 15}});
  EXPECT_EQ(gains.back().nType, 13u);
  EXPECT_EQ(gains.back().dwValue, 5u);
  EXPECT_EQ(SystemTexts().back(), L"你获得了5声望");
  // A lower currency 0 gives no gain number, a higher one type 11 with the rise.
  const size_t before = gains.size();
  g.m_pHero->SetMoney(CVLMCommon_Player::MONEY_TYPE_0, 100);
  Modify(HeroID(), 0, 0, {{54, 40}});
  EXPECT_EQ(gains.size(), before);
  Modify(HeroID(), 0, 0, {{54, 70}});
  ASSERT_EQ(gains.size(), before + 1);
  EXPECT_EQ(gains.back().nType, 11u);
  EXPECT_EQ(gains.back().dwValue, 30u);
}

TEST_F(Attrs, PositionKeepsTheAxisLeftOut) {
  D3DXVECTOR3 start(3.0f, 0.0f, 4.0f);
  player->Force2Pos(&start);
  Modify(kPlayerID, 0, 0, {{33, Bits(12.0f)}});
  EXPECT_FLOAT_EQ(player->m_Walker.GetPos().x, 12.0f);
  EXPECT_FLOAT_EQ(player->m_Walker.GetPos().z, 4.0f);
  EXPECT_EQ(static_cast<int>(player->GetState()), 3);
  // A coordinate that is no number is not taken.
  Modify(kPlayerID, 0, 0, {{34, 0x7F800000u}, {33, Bits(1.0f)}});
  EXPECT_FLOAT_EQ(player->m_Walker.GetPos().x, 1.0f);
  EXPECT_FLOAT_EQ(player->m_Walker.GetPos().z, 4.0f);
  ModifyNPC(0, 0, {{9, Bits(7.0f)}});
  EXPECT_FLOAT_EQ(npc->m_Walker.GetPos().z, 7.0f);
}

TEST_F(Attrs, SkillPlayOfAFinishingSkill) {
  ASSERT_GE(CVLMCommon::m_TableSkillMgr.Size(), 1u);
  const DWORD skill = CVLMCommon::m_TableSkillMgr.Rows().begin()->first;
  CVLMCommon_Table_Skill* row = CVLMCommon::m_TableSkillMgr.Query(skill);
  const auto saved = row->m_Index;
  row->m_Index = static_cast<CVLMCommon_Skill::INDEX>(1500);
  // The play is the item effect of the skill's id: give the skill one.
  tzt::TableText effects = tzt::TableText::WithColumns(4);
  effects.Row({std::to_wstring(skill), L"table/client/skillplay/SkillPlay1.xml", L"0", L"0"});
  ASSERT_TRUE(tzt::WriteTable("table/client/ItemEffect.txt", effects));
  g.m_TableSkillPlay.Quit();
  ASSERT_TRUE(g.m_TableSkillPlay.Init(g.m_TableBufferMgr));
  struct Case {
    bool npcMsg;
    std::vector<Pair> pairs;
    size_t plays;
  };
  const std::vector<Case> cases = {
      {false, {{37, skill}}, 1},
      {false, {{37, skill}, {60, 0}}, 0},
      {false, {{37, skill}, {62, 0}}, 0},
      {false, {{62, 0}, {37, skill}}, 1},
      {false, {{37, skill}, {37, 0}}, 0},
      {true, {{5, skill}}, 1},
      {true, {{5, skill}, {12, 0}}, 0},
      {true, {{5, skill}, {13, 0}}, 0},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    g.ClearSkillPlays(0);
    if (cases[i].npcMsg) ModifyNPC(HeroType(), HeroID(), cases[i].pairs);
    else Modify(kPlayerID, HeroType(), HeroID(), cases[i].pairs);
    EXPECT_EQ(g.m_SkillPlays.size(), cases[i].plays) << "case " << i;
  }
  row->m_Index = saved;
  g.ClearSkillPlays(0);
}

TEST_F(Attrs, HostileMessagesAreDropped) {
  player->SetHP(5);
  npc->SetHP(5);
  auto raw = [&](WORD type, std::vector<BYTE> body) {
    Msg m(type);
    for (BYTE b : body) m.U8(b);
    g.ProcessMsg(m.Get());
  };
  // Counts beyond the pairs held and beyond the record's room; a missing count byte; a target
  // that is not in view.
  Modify(kPlayerID, 0, 0, {{20, 9}}, 2);
  Modify(kPlayerID, 0, 0, std::vector<Pair>(64, Pair{20, 9}));
  raw(693, {kPlayerID, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
  raw(693, {});
  Modify(12345, 0, 0, {{20, 9}});
  ModifyNPC(0, 0, {{2, 9}}, 3);
  ModifyNPC(0, 0, std::vector<Pair>(15, Pair{2, 9}));
  raw(498, {kNPCID, 0, 0, 0});
  EXPECT_EQ(player->GetHP(), 5u);
  EXPECT_EQ(npc->GetHP(), 5u);
  // The largest counts that fit are taken.
  Modify(kPlayerID, 0, 0, std::vector<Pair>(63, Pair{20, 9}));
  ModifyNPC(0, 0, std::vector<Pair>(14, Pair{2, 9}));
  EXPECT_EQ(player->GetHP(), 9u);
  EXPECT_EQ(npc->GetHP(), 9u);
}
