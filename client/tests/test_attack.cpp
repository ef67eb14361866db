// Attacks from the server, built byte by byte and dispatched by the game object of an offline
// world: the hero's attack sequence number and attack-pending flag, the skill state of the
// hero, the commands queued for another actor, hit-target lists, cooldown groups, and
// messages cut short or with hostile counts. Every message lies in a buffer of exactly its
// length, so a read past it is a sanitizer fault.
#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "TestGameServer.h"
#include "VLClient_World.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Player.h"
#include "VLMClient_SceneEffect.h"
#include "VLMCommon.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon_Skill.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_SkillMgr.h"
#include "test_player_ids.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Rolling.h"

namespace {

using vlt::Bits;
using vlt::Msg;

using vlt::kPlayerID;
using vlt::kPlayerType;

class Attacks : public vlt::World {
protected:
  void SetUp() override {
    World::SetUp();
    if (HasFatalFailure()) return;
    hero = g.m_pHero;
    ASSERT_NE(hero, nullptr);
    VLMClient_NewPlayerInfo pi;
    pi.dwTypeID = kPlayerType;
    pi.dwID = kPlayerID;
    player = g.NewPlayer(pi);
    ASSERT_NE(player, nullptr);
    ASSERT_GE(CVLMCommon::m_TableSkillMgr.Size(), 1u);
    skill = CVLMCommon::m_TableSkillMgr.Rows().begin()->first;
    row = CVLMCommon::m_TableSkillMgr.Query(skill);
    saved = *row;
  }
  void TearDown() override {
    if (row != nullptr) *row = saved;
    World::TearDown();
  }
  // The request of the server-ordered effect kept under the key.
  const CVLMClient_Skill_PlayParam& Request(int key) {
    return dynamic_cast<CVLMClient_G2C_SceneEffect&>(*g.m_SceneMgr.FindG2CEffect(key)).m_Param;
  }
  static Msg Interrupt(BYTE seq, DWORD type, DWORD id, DWORD sk) {
    Msg m(214);
    m.U8(seq).U32(type).U32(id).U32(sk);
    return m;
  }
  static Msg Attack(BYTE seq, DWORD sk, DWORD a, DWORD b, DWORD type, DWORD id) {
    Msg m(640);
    m.U8(seq).U32(sk).U32(a).U32(b).U32(type).U32(id);
    return m;
  }
  static std::vector<DWORD> Args(const CVLMCommon_PathCmd_Cmd* cmd) {
    std::vector<DWORD> v;
    for (uint32_t i = 0; i < cmd->m_dwCount; ++i) v.push_back(boost::any_cast<uint32_t>(cmd->m_vecArgs.Data()[i]));
    return v;
  }

  CVLMClient_Hero* hero = nullptr;
  CVLMClient_Player* player = nullptr;
  DWORD skill = 0;
  CVLMCommon_Table_Skill* row = nullptr;
  CVLMCommon_Table_Skill saved;
};

}  // namespace

TEST_F(Attacks, InterruptClearsPendingOnlyForTheHerosSequenceNumber) {
  struct Case {
    BYTE heroSeq, msgSeq;
    bool knownSkill;
    double cast, channel;
    DWORD pendingAfter;
    bool interrupted;
  };
  const Case cases[] = {
      {5, 5, true, 1.0, 0.0, 0, true},   {5, 6, true, 1.0, 0.0, 1, true},  {5, 5, false, 1.0, 0.0, 0, false},
      {5, 4, false, 1.0, 0.0, 1, false}, {0, 0, true, 0.0, 0.0, 0, false}, {9, 9, true, 0.0, 2.0, 0, true},
      {255, 255, true, 0.0, 0.0, 0, false},
  };
  for (const Case& c : cases) {
    row->m_dValue20 = c.cast;
    row->m_dValue25 = c.channel;
    hero->m_byAttackSeq = c.heroSeq;
    hero->m_bAttackPending = 1;
    hero->SetState(CVLMCommon_Animal::STATE_ATTACK);
    Msg m = Interrupt(c.msgSeq, hero->GetTypeID(), hero->m_dwID, c.knownSkill ? skill : 0xFFFFFFF0u);
    Send(m);
    EXPECT_EQ(hero->m_bAttackPending, c.pendingAfter) << int(c.heroSeq) << " " << int(c.msgSeq);
    EXPECT_EQ(hero->GetState() == CVLMCommon_Animal::STATE_STAND, c.interrupted) << int(c.msgSeq);
  }
  // Another actor's byte never touches the hero's flag; its interruption is queued.
  row->m_dValue20 = 1.0;
  hero->m_bAttackPending = 1;
  hero->m_byAttackSeq = 3;
  Msg other = Interrupt(3, kPlayerType, kPlayerID, skill);
  Send(other);
  EXPECT_EQ(hero->m_bAttackPending, 1u);
  const CVLMCommon_PathCmd_Cmd* cmd = player->m_PathCmd.QueryCmd();
  ASSERT_NE(cmd, nullptr);
  EXPECT_EQ(static_cast<DWORD>(cmd->m_eCmd), static_cast<DWORD>(CVLMClient_Core_Animal::PATHCMD_SKILLEND));
  EXPECT_EQ(Args(cmd), std::vector<DWORD>({skill}));
  // A message cut short does nothing.
  Msg cut = Interrupt(3, hero->GetTypeID(), hero->m_dwID, skill);
  cut.Cut(16);
  Send(cut);
  EXPECT_EQ(hero->m_bAttackPending, 1u);
}

TEST_F(Attacks, AttackOfTheHeroAndOfOthers) {
  // Another actor: the raw values for a targeted skill, the float bits for a ground-aimed one.
  row->m_LaunchType = static_cast<decltype(row->m_LaunchType)>(1);
  Msg a = Attack(0, skill, 123, 456, kPlayerType, kPlayerID);
  Send(a);
  row->m_LaunchType = static_cast<decltype(row->m_LaunchType)>(2);
  Msg b = Attack(0, skill, Bits(1.5f), Bits(-2.0f), kPlayerType, kPlayerID);
  Send(b);
  std::vector<std::vector<DWORD>> queued;
  while (const CVLMCommon_PathCmd_Cmd* cmd = player->m_PathCmd.QueryCmd()) {
    EXPECT_EQ(static_cast<DWORD>(cmd->m_eCmd), static_cast<DWORD>(CVLMClient_Core_Animal::PATHCMD_SKILL));
    queued.push_back(Args(cmd));
    player->m_PathCmd.Pop(const_cast<CVLMCommon_PathCmd_Cmd*>(cmd));
  }
  ASSERT_EQ(queued.size(), 2u);
  EXPECT_EQ(queued[0], std::vector<DWORD>({skill, 123u, 456u}));
  EXPECT_EQ(queued[1], std::vector<DWORD>({skill, Bits(1.5f), Bits(-2.0f)}));
  // The hero: the mount skill sets nothing; another skill clears the pending flag of its
  // sequence number, sets the casting bit and the attack duration, and aims at the point.
  hero->m_byAttackSeq = 7;
  hero->m_bAttackPending = 1;
  Msg mount = Attack(7, 1101010191u, 0, 0, hero->GetTypeID(), hero->m_dwID);
  Send(mount);
  EXPECT_EQ(hero->m_bAttackPending, 1u);
  EXPECT_FALSE(hero->m_StatusBits.Test(16));
  row->m_dValue15 = 0.75;
  Msg cast = Attack(7, skill, Bits(3.0f), Bits(4.0f), hero->GetTypeID(), hero->m_dwID);
  Send(cast);
  EXPECT_EQ(hero->m_bAttackPending, 0u);
  EXPECT_TRUE(hero->m_StatusBits.Test(16));
  EXPECT_DOUBLE_EQ(hero->m_dAttackTime, 0.75);
  EXPECT_EQ(hero->m_SkillParam.dwID, skill);
  EXPECT_FLOAT_EQ(hero->m_SkillParam.vTargetPos.x, 3.0f);
  EXPECT_FLOAT_EQ(hero->m_SkillParam.vTargetPos.z, 4.0f);
  EXPECT_EQ(hero->m_SkillParam.dwTargetTypeID, 0u);
  // The failure of it: the bit goes, the hero may attack again.
  hero->m_bMayAttack = 0;
  Msg fail(202);
  fail.U8(7).U32(hero->GetTypeID()).U32(hero->m_dwID).U32(skill).U8(0).U8(0);
  Send(fail);
  EXPECT_FALSE(hero->m_StatusBits.Test(16));
  EXPECT_EQ(hero->m_bMayAttack, 1u);
}

TEST_F(Attacks, HitTargetsAndHostileCounts) {
  auto objs = [&](DWORD count, const std::vector<std::vector<DWORD>>& entries) {
    Msg m(714);
    m.U8(0).U32(kPlayerID).U32(count);
    for (const auto& e : entries) m.U32(e[0]).U32(e[1]).U32(e[2]);
    Send(m);
  };
  objs(2, {{0, 200123, 11}, {1, Bits(5.0f), Bits(6.0f)}});
  ASSERT_EQ(player->m_vecHits.size(), 2u);
  EXPECT_EQ(player->m_vecHits[0].dwTypeID, 200123u);
  EXPECT_EQ(player->m_vecHits[0].dwID, 11u);
  EXPECT_EQ(player->m_vecHits[1].dwTypeID, 0u);
  EXPECT_FLOAT_EQ(player->m_vecHits[1].vPos.x, 5.0f);
  EXPECT_FLOAT_EQ(player->m_vecHits[1].vPos.z, 6.0f);
  // Counts beyond the entries held or beyond the list's room change nothing.
  objs(3, {{0, 1, 1}, {0, 2, 2}});
  objs(31, std::vector<std::vector<DWORD>>(31, {0, 1, 1}));
  objs(0xFFFFFFFFu, {{0, 1, 1}});
  EXPECT_EQ(player->m_vecHits.size(), 2u);
  objs(30, std::vector<std::vector<DWORD>>(30, {0, 1, 1}));
  EXPECT_EQ(player->m_vecHits.size(), 30u);
  objs(0, {});
  EXPECT_TRUE(player->m_vecHits.empty());
  // Cooldown groups: one in range is cleared, one beyond the five is ignored.
  hero->m_dSkillCommonCD[4] = 2.0;
  for (DWORD group : {4u, 5u, 255u}) {
    Msg m(571);
    m.U8(group);
    Send(m);
  }
  EXPECT_DOUBLE_EQ(hero->m_dSkillCommonCD[4], 0.0);
  // Begin attack: a play command with the three raw values.
  Msg begin(598);
  begin.U8(0).U32(skill).U32(9).U32(10).U32(kPlayerType).U32(kPlayerID);
  Send(begin);
  const CVLMCommon_PathCmd_Cmd* cmd = player->m_PathCmd.QueryCmd();
  ASSERT_NE(cmd, nullptr);
  EXPECT_EQ(static_cast<DWORD>(cmd->m_eCmd), static_cast<DWORD>(CVLMClient_Core_Animal::PATHCMD_PLAY));
  EXPECT_EQ(Args(cmd), std::vector<DWORD>({skill, 9u, 10u}));
  // Every attack message cut at each length before its last field does nothing and reads
  // nothing past its end.
  for (WORD type : {202, 214, 428, 571, 598, 640, 714}) {
    for (size_t n = 4; n < 17; ++n) {
      Msg m(type);
      m.U8(0).U32(kPlayerType).U32(kPlayerID).U32(skill).U32(kPlayerID).U32(kPlayerID).Cut(n);
      Send(m);
    }
  }
}

TEST_F(Attacks, SkillPlayEventsAndPlayerNpcEffects) {
  g.ClearSkillPlays(0);
  for (DWORD effect : {8u, 9u, 10u}) {
    Msg m(674);
    m.U32(kPlayerID).U32(kPlayerType).U32(effect);
    Send(m);
  }
  EXPECT_TRUE(g.m_SkillPlays.empty());
  Msg play(674);
  play.U32(kPlayerID).U32(kPlayerType).U32(1);  // an item effect of the generated tables
  Send(play);
  EXPECT_EQ(g.m_SkillPlays.size(), 1u);
  g.ClearSkillPlays(0);
  // The NPC is not in view: its type is 0, the effect is still made.
  Msg effect(213);
  effect.U32(kPlayerID).U32(4242).U32(31);
  Send(effect);
  ASSERT_EQ(g.m_SceneMgr.m_G2CEffects.count(31), 1u);
  const CVLMClient_Skill_PlayParam& p = Request(31);
  EXPECT_EQ(p.dwKind, 1u);
  EXPECT_EQ(p.dwCasterTypeID, kPlayerType);
  EXPECT_EQ(p.dwTargetTypeID, 0u);
  EXPECT_EQ(p.dwTargetID, 4242u);
  for (WORD type : {213, 674}) {
    for (size_t n = 4; n < 16; ++n) {
      Msg m(type);
      m.U32(kPlayerID).U32(kPlayerType).U32(12).Cut(n);
      Send(m);
    }
  }
  EXPECT_TRUE(g.m_SkillPlays.empty());
  EXPECT_EQ(g.m_SceneMgr.m_G2CEffects.size(), 1u);
}

namespace {

Msg AreaEffect(DWORD sk, DWORD key, DWORD v12, DWORD v16, float x, float z) {
  Msg m(374);
  m.U32(sk).U32(key).U32(v12).U32(v16).U32(0x20).U32(0x24).U32(Bits(x)).U32(Bits(z));
  return m;
}
Msg AreaEnd(DWORD key) {
  Msg m(457);
  m.U32(key);
  return m;
}

}  // namespace

TEST_F(Attacks, SkillAreasKeepTheirPlayersUntilTheirEnd) {
  VLMClient_NewPlayerInfo pi;
  pi.dwTypeID = kPlayerType;
  pi.dwID = 88;
  CVLMClient_Player* other = g.NewPlayer(pi);
  ASSERT_NE(other, nullptr);
  const DWORD kSummon = 0xA0000001u, kLinked = 0xA0000002u, kOther = 0xA0000004u;
  DWORD* ids = CVLMCommon::m_TableConfig.m_dwValue27;
  const DWORD savedIDs[3] = {ids[0], ids[1], ids[2]};
  ids[0] = kSummon;
  ids[1] = kLinked;
  ids[2] = skill;  // the plain area skill is a row of the skill table: request kind 1
  const D3DXVECTOR3 zero(0.0f, 0.0f, 0.0f);

  // The plain area skill twice under one key: the second pair of players is kept, and every
  // player named got its reference point; the key keeps its first effect, both run.
  Msg first = AreaEffect(skill, 5, hero->m_dwID, kPlayerID, 10.0f, 20.0f);
  Send(first);
  Msg second = AreaEffect(skill, 5, kPlayerID, 88, 30.0f, 40.0f);
  Send(second);
  ASSERT_EQ(g.m_SkillAreas.count(5), 1u);
  EXPECT_EQ(g.m_SkillAreas[5], std::make_pair(DWORD(88), kPlayerID));
  EXPECT_FLOAT_EQ(hero->m_vPeacePoint.x, 10.0f);
  EXPECT_FLOAT_EQ(player->m_vPeacePoint.x, 30.0f);
  EXPECT_FLOAT_EQ(other->m_vPeacePoint.z, 40.0f);
  ASSERT_EQ(g.m_SceneMgr.m_G2CEffects.count(5), 1u);
  EXPECT_EQ(g.m_SceneMgr.m_Effects.size(), 2u);
  EXPECT_EQ(Request(5).dwCasterTypeID, hero->m_dwID);
  const CVLMClient_Skill_PlayParam* later = nullptr;
  for (CVLMClient_Base_SceneEffect* e : g.m_SceneMgr.m_Effects) {
    if (e != g.m_SceneMgr.m_G2CEffects[5]) later = &dynamic_cast<CVLMClient_G2C_SceneEffect&>(*e).m_Param;
  }
  ASSERT_NE(later, nullptr);
  const CVLMClient_Skill_PlayParam& req = *later;
  EXPECT_EQ(req.dwKind, 1u);
  EXPECT_EQ(req.dwID, skill);
  EXPECT_EQ(req.dwCasterTypeID, kPlayerID);
  EXPECT_EQ(req.dwCasterID, 88u);
  EXPECT_EQ(req.dwTargetTypeID, 0x20u);
  EXPECT_EQ(req.dwTargetID, 0x24u);
  EXPECT_FLOAT_EQ(req.vTargetPos.x, 30.0f);
  EXPECT_FLOAT_EQ(req.vTargetPos.z, 40.0f);

  // A linked area: a linked-area record beside the plain area's work; its end takes the
  // players' head marks.
  Msg linked = AreaEffect(kLinked, 6, hero->m_dwID, 88, 1.0f, 2.0f);
  Send(linked);
  EXPECT_EQ(Request(6).dwKind, 2u);  // not a row of the skill table
  ASSERT_EQ(g.m_HeroCopyInfo.m_mapLinkAreas.count(6), 1u);
  EXPECT_EQ(g.m_SkillAreas[6], std::make_pair(DWORD(88), hero->m_dwID));
  EXPECT_FLOAT_EQ(other->m_vPeacePoint.x, 1.0f);
  hero->SetMark(1);
  other->SetMark(1);
  player->SetMark(1);

  // Another skill: its scene effect only.
  Msg plainEffect = AreaEffect(kOther, 7, kPlayerID, kPlayerID, 9.0f, 9.0f);
  Send(plainEffect);
  EXPECT_EQ(g.m_SceneMgr.m_G2CEffects.count(7), 1u);
  EXPECT_EQ(g.m_SkillAreas.count(7), 0u);
  EXPECT_FLOAT_EQ(player->m_vPeacePoint.x, 30.0f);

  // The summon area: pending only for the hero's own id or its master's.
  Msg stranger = AreaEffect(kSummon, 8, 0, 88, 3.0f, 4.0f);
  Send(stranger);
  EXPECT_EQ(hero->m_Master.m_Summon.dwAreaKey, 0u);
  hero->m_Master.m_dwMasterID = 88;
  Msg master = AreaEffect(kSummon, 8, 0, 88, 3.0f, 4.0f);
  Send(master);
  EXPECT_EQ(hero->m_Master.m_Summon.dwAreaKey, 8u);
  EXPECT_EQ(hero->m_Master.m_Summon.dwPlayerID, 88u);
  EXPECT_EQ(hero->m_Master.m_Summon.dwInstanceID, g.m_Map.m_dwValue);
  EXPECT_FLOAT_EQ(hero->m_Master.m_Summon.vPos.z, 4.0f);
  EXPECT_EQ(g.m_SkillAreas.count(8), 0u);
  Msg own = AreaEffect(kSummon, 9, 0, hero->m_dwID, 5.0f, 6.0f);
  Send(own);
  EXPECT_EQ(hero->m_Master.m_Summon.dwAreaKey, 9u);
  EXPECT_EQ(hero->m_Master.m_Summon.dwPlayerID, hero->m_dwID);

  // Ends: an unknown key changes nothing; the plain area's end clears both players' points
  // (the hero's point stays: it is not of this area any more).
  Msg unknown = AreaEnd(4242);
  Send(unknown);
  EXPECT_EQ(g.m_SkillAreas.size(), 2u);
  EXPECT_EQ(g.m_SceneMgr.m_G2CEffects.size(), 5u);
  Msg end5 = AreaEnd(5);
  Send(end5);
  EXPECT_EQ(g.m_SkillAreas.count(5), 0u);
  EXPECT_EQ(g.m_SceneMgr.m_G2CEffects.count(5), 0u);
  EXPECT_EQ(player->m_vPeacePoint, zero);
  EXPECT_EQ(other->m_vPeacePoint, zero);
  EXPECT_FLOAT_EQ(hero->m_vPeacePoint.x, 1.0f);
  EXPECT_EQ(player->m_bShowMark, 1u);
  // The linked area's end: marks of both linked players, the record, the points.
  Msg end6 = AreaEnd(6);
  Send(end6);
  EXPECT_EQ(g.m_HeroCopyInfo.m_mapLinkAreas.count(6), 0u);
  EXPECT_EQ(hero->m_bShowMark, 0u);
  EXPECT_EQ(other->m_bShowMark, 0u);
  EXPECT_EQ(player->m_bShowMark, 1u);
  EXPECT_EQ(hero->m_vPeacePoint, zero);
  EXPECT_TRUE(g.m_SkillAreas.empty());
  // The summon's end: its key, player and instance; a summon of another key stays.
  Msg end8 = AreaEnd(8);
  Send(end8);
  EXPECT_EQ(hero->m_Master.m_Summon.dwAreaKey, 9u);
  Msg end9 = AreaEnd(9);
  Send(end9);
  EXPECT_EQ(hero->m_Master.m_Summon.dwAreaKey, 0u);
  EXPECT_EQ(hero->m_Master.m_Summon.dwPlayerID, 0u);
  EXPECT_EQ(hero->m_Master.m_Summon.dwInstanceID, 0u);
  EXPECT_EQ(g.m_SceneMgr.m_G2CEffects.count(7), 1u);

  // Cut short, each does nothing.
  for (size_t n = 4; n < 36; ++n) {
    Msg m = AreaEffect(skill, 11, kPlayerID, 88, 1.0f, 1.0f);
    m.Cut(n);
    Send(m);
  }
  EXPECT_EQ(g.m_SceneMgr.m_G2CEffects.count(11), 0u);
  EXPECT_TRUE(g.m_SkillAreas.empty());
  for (size_t n = 4; n < 8; ++n) {
    Msg m = AreaEnd(7);
    m.Cut(n);
    Send(m);
  }
  EXPECT_EQ(g.m_SceneMgr.m_G2CEffects.count(7), 1u);
  for (int i = 0; i < 3; ++i) ids[i] = savedIDs[i];
}

TEST_F(Attacks, SkillUpgradeReplacesTheSkillInTheSoulAndTheShortcutSlots) {
  // A skill with a next level, and one at its family's top.
  DWORD low = 0, high = 0, top = 0;
  for (const auto& entry : CVLMCommon::m_TableSkillMgr.Rows()) {
    const DWORD next = CVLMCommon_Skill::GetSkillTypeID(entry.first, entry.second->m_dwLevel + 1);
    if (next != 0 && low == 0) {
      low = entry.first;
      high = next;
    }
    if (next == 0 && top == 0) top = entry.first;
  }
  ASSERT_NE(low, 0u);
  ASSERT_NE(top, 0u);
  CVLMClient_GUI_Base* base = g.m_GUI_Mgr.m_Chain.m_pBase;
  ASSERT_NE(base, nullptr);
  CVLMClient_GUI_Rolling* rolling = g.m_GUI_Mgr.m_ModalChain.m_pRolling;
  ASSERT_NE(rolling, nullptr);
  hero->m_YuanShen.SetCurrent(nullptr, 1);
  std::map<DWORD, double>& skills = hero->m_YuanShen.m_Souls[1].mapSkillCD;
  skills = {{low, 3.0}, {top, 1.0}};
  // The lower skill on shortcut slot 3: the upgrade puts the new one there.
  hero->m_Base.SetSlot(low, 3, 2);

  struct Case {
    DWORD sent;
    bool upgraded;
  };
  const Case cases[] = {{0xFFFFFFF0u, false}, {top, false}, {low, true}};
  const CVLMClient_Table_ShowInfo* text = g.m_TableShowInfoMgr.Query(2301);
  for (const Case& c : cases) {
    rolling->m_strText.clear();
    Msg m(113);
    m.U32(c.sent).U8(0);
    Send(m);
    ASSERT_NE(hero->m_Base.GetSlot(3), nullptr);
    EXPECT_EQ(hero->m_Base.GetSlot(3)->m_dwID == high, c.upgraded) << c.sent;
    if (text != nullptr) {
      EXPECT_EQ(rolling->m_strText == text->m_wstrText, c.upgraded) << c.sent;
    }
  }
  EXPECT_EQ(skills, (std::map<DWORD, double>{{high, 0.0}, {top, 1.0}}));
  EXPECT_EQ(hero->m_Base.GetSlot(3)->m_byType, 2);
  EXPECT_EQ(base->m_dwSlotID[3], high);  // the bar shows it
  hero->m_Base.SetSlot(0, 3, 0);
  // Cut short: nothing.
  for (size_t n = 4; n < 8; ++n) {
    Msg m(113);
    m.U32(high).U8(0).Cut(n);
    Send(m);
  }
  EXPECT_EQ(skills.count(high), 1u);
}

namespace {

// The demo fight as the scripted server sends it: the hero's strike at a monster plays at
// once, the monster's damage rises over it, and each round's skill area is a server-ordered
// effect kept under its key until the next round ends it.
TEST_F(Attacks, TheDemoFightsRoundsShowTheDamageAndKeepOneAreaAtATime) {
  VLMClient_NewNPCInfo ni;
  ni.dwTypeID = 200001;
  ni.dwID = 900001;
  CVLMClient_NPC* monster = g.NewNPC(ni);
  ASSERT_NE(monster, nullptr);
  monster->m_dwHP = monster->m_dwMaxHP = 1000;
  for (auto& m : g.m_FlyFontMgr) m.Clear();
  g.m_SceneMgr.Clear();
  auto send = [this](const tzt::Bytes& bytes) {
    std::vector<BYTE> copy(bytes.begin(), bytes.end());
    g.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(copy.data()));
  };
  const DWORD heroType = 100001, heroID = hero->m_dwID;
  for (DWORD round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    send(tzt::GameServer::Attack(static_cast<uint8_t>(round), skill, 200001, 900001, heroType, heroID));
    EXPECT_NE(hero->m_pCurPlay, nullptr);
    send(tzt::GameServer::NPCDamage(900001, heroType, heroID, 120));
    EXPECT_EQ(monster->m_dwHP, 1000u - 120u * (round + 1));
    send(tzt::GameServer::SkillArea(skill, round + 1, heroType, heroID, 200001, 900001, 103.0f, 100.0f));
    if (round > 0) send(tzt::GameServer::SkillAreaEnd(round));
    EXPECT_EQ(g.m_SceneMgr.m_G2CEffects.size(), 1u);
    ASSERT_NE(g.m_SceneMgr.FindG2CEffect(static_cast<int>(round + 1)), nullptr);
    const CVLMClient_Skill_PlayParam& req = Request(static_cast<int>(round + 1));
    EXPECT_EQ(req.dwCasterTypeID, heroType);
    EXPECT_EQ(req.dwCasterID, heroID);
    EXPECT_EQ(req.dwTargetID, 900001u);
    EXPECT_FLOAT_EQ(req.vTargetPos.x, 103.0f);
  }
  const auto fonts = g.m_FlyFontMgr[0].m_HitFonts.find(CVLMClient_FlyFontEffectMgr::KEY(900001, 200001));
  ASSERT_NE(fonts, g.m_FlyFontMgr[0].m_HitFonts.end());
  EXPECT_EQ(fonts->second.Count(), 3u);
  send(tzt::GameServer::SkillAreaEnd(3));
  EXPECT_TRUE(g.m_SceneMgr.m_G2CEffects.empty());
}

}  // namespace
