// The NPC layers: the action of each state from the NPC action table, the mark model, the
// extra body, the vehicle's seats, the death sound and effect, the wandering pauses and
// the visibility of owned NPCs.
#include <limits>
#include <string>

#include "ActorTest_EffectModels.h"
#include "ActorTest_NPC.h"
#include "RXKernel_FileMgr.h"
#include "RXSound.h"
#include "VLMClient_Hero.h"
#include "VLMClient_SceneEffect.h"
#include "VLMClient_Skill_Play.h"

using namespace npctest;

namespace {

using NPC = ActorNPCTest;
using STATE = CVLMCommon_Animal::STATE;

// Six distinct windows: column k plays frames (10k, 10k + 9).
std::vector<std::pair<int, int>> Windows(int base = 0) {
  std::vector<std::pair<int, int>> w;
  for (int k = 0; k < 6; ++k) w.push_back({base + 10 * k, base + 10 * k + 9});
  return w;
}

void PutU16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}
void PutU32(std::string& s, uint32_t v) {
  PutU16(s, static_cast<uint16_t>(v & 0xFFFF));
  PutU16(s, static_cast<uint16_t>(v >> 16));
}
// A short silent mono 16-bit wave file.
std::string SilentWav() {
  const uint32_t rate = 8000, samples = 80;
  std::string body = "WAVEfmt ";
  PutU32(body, 16);
  PutU16(body, 1);
  PutU16(body, 1);
  PutU32(body, rate);
  PutU32(body, rate * 2);
  PutU16(body, 2);
  PutU16(body, 16);
  body += "data";
  PutU32(body, samples * 2);
  body.append(samples * 2, '\0');
  std::string file = "RIFF";
  PutU32(file, static_cast<uint32_t>(body.size()));
  return file + body;
}

}  // namespace

// Each state plays its column of the NPC's action row; a repeated attack restarts from time
// 0; a state without a column, or an NPC without an action row, keeps the action.
TEST_F(NPC, StatesPlayTheirColumnOfTheActionRow) {
  LoadNPCActions({{11, Windows()}});
  struct Case {
    uint32_t from, ask;
    DWORD resID;
    bool accepted;
    int column;  // -1: the action stays (100, 101)
  };
  const Case cases[] = {
      {2, 1, 11, true, 0},  {1, 7, 11, true, 0},   {1, 14, 11, true, 0}, {1, 2, 11, true, 1},
      {1, 4, 11, true, 2},  {1, 5, 11, true, 2},   {1, 3, 11, true, 3},  {3, 11, 11, true, 4},
      {1, 10, 11, true, 5}, {1, 12, 11, true, -1}, {5, 5, 11, true, 2},  {4, 4, 11, false, -1},
      {2, 1, 99, true, -1}, {5, 5, 99, true, -1},
  };
  for (const Case& c : cases) {
    CVLMClient_NPC npc;
    npc.Create(201001, 1, 201001, c.resID);
    npc.m_dwHP = 10;
    npc.m_eState = static_cast<STATE>(c.from);
    npc.m_dwActionFirst = 100;
    npc.m_dwActionLast = 101;
    npc.m_dStateTime = 2.5;
    const std::string what = std::to_string(c.from) + " -> " + std::to_string(c.ask) + " res " + std::to_string(c.resID);
    EXPECT_EQ(c.accepted, npc.SetState(static_cast<STATE>(c.ask))) << what;
    const DWORD first = c.column < 0 ? 100u : static_cast<DWORD>(10 * c.column);
    EXPECT_EQ(first, npc.m_dwActionFirst) << what;
    EXPECT_EQ(c.column < 0 ? 101u : first + 9, npc.m_dwActionLast) << what;
    // Every accepted change starts the state's time again, the repeated attack too.
    EXPECT_EQ(c.accepted ? 0.0 : 2.5, npc.m_dStateTime) << what;
  }
}

// The mark model of sub-sorts 3 and 7: sub-sort 7 shows it whenever alive, sub-sort 3 only
// when asked; it goes the moment the NPC dies, and the board follows each change.
TEST_F(NPC, MarkModelWhileAliveOnly) {
  LoadNPCRes({NPCResRow(21, L"mark"), NPCResRow(22, L".")});
  struct Case {
    DWORD type, res;
    int showMark;
    bool wanted;
  };
  const Case cases[] = {{207001, 21, 0, true}, {203001, 21, 0, false}, {203001, 21, 1, true}, {207001, 22, 0, false}};
  for (const Case& c : cases) {
    CVLMClient_NPC npc;
    npc.Create(c.type, 1, c.type, c.res);
    npc.m_bShowMark = c.showMark;
    npc.m_dwHP = 10;
    const int refreshed = npc.m_Board.m_nRefreshed;
    npc.Process(0.1, nullptr);
    npc.Process(0.1, nullptr);
    ASSERT_EQ(c.wanted, npc.m_pExtraModel != nullptr) << c.type << " " << c.res;
    if (!c.wanted) continue;
    RecObj* pMark = Rec(npc.m_pExtraModel);
    EXPECT_EQ(L"mark", pMark->m_strMesh);
    EXPECT_EQ(L"mark", pMark->m_strAnim);
    EXPECT_EQ(1, pMark->m_nFormat);
    EXPECT_EQ(1, pMark->m_nCreates);  // made once
    EXPECT_EQ(static_cast<int>(CVLMClient_Core_Animal::msc_dwWholeAnim), pMark->m_nFirst);
    EXPECT_EQ(refreshed + 1, npc.m_Board.m_nRefreshed);
    npc.m_dwHP = 0;
    ASSERT_TRUE(npc.SetState(CVLMCommon_Animal::STATE_DYING));
    npc.Process(0.1, nullptr);
    EXPECT_EQ(nullptr, npc.m_pExtraModel);
    EXPECT_EQ(refreshed + 2, npc.m_Board.m_nRefreshed);
  }
}

// The extra body of sub-sort 1 NPCs is twice the resource scale on map 20044 and 1.8 times
// on 20046; it plays the NPC's own action a frame behind.
TEST_F(NPC, ExtraBodyScaleByMap) {
  LoadNPCRes({NPCResRow(31, L"body2", 1.5f), NPCResRow(32, L".", 1.5f)});
  struct Case {
    DWORD type, res, map;
    float scale;  // < 0: no extra body
  };
  const Case cases[] = {{201001, 31, 20044, 3.0f},  {201001, 31, 20046, 2.7f}, {201001, 31, 100, 1.5f},
                        {202001, 31, 20044, 1.5f},  {201001, 32, 20044, -1.0f},
                        {CVLMClient_NPC::msc_dwVehicleType, 31, 20044, -1.0f}};
  for (const Case& c : cases) {
    g_Global.m_Map.m_dwMapID = c.map;
    CVLMClient_NPC npc;
    npc.Create(c.type, 1, c.type, c.res);
    npc.m_bExtraBody = 1;
    npc.m_dwActionFirst = 30;
    npc.m_dwActionLast = 39;
    npc.m_dStateTime = 0.05;
    npc.Process(0.1, nullptr);
    if (c.scale < 0.0f) {
      EXPECT_EQ(nullptr, npc.m_pExtraModel) << c.type << " " << c.res;
      continue;
    }
    ASSERT_NE(nullptr, npc.m_pExtraModel) << c.type << " " << c.map;
    RecObj* pBody = Rec(npc.m_pExtraModel);
    EXPECT_FLOAT_EQ(c.scale, pBody->m_fUniformScale) << c.type << " " << c.map;
    EXPECT_EQ(30, pBody->m_nFirst);
    EXPECT_EQ(39, pBody->m_nLast);
    EXPECT_GE(pBody->m_dLastTime, 0.0);
    // A new action blends into the extra body too.
    npc.SetAction(40, 49, 0.1);
    EXPECT_EQ(40u, npc.m_dwActionFirst);
  }
}

// The vehicle draws the seat models of the taken seats only: players on seats 9 and 11 show
// the first and third of eight; seat numbers below 9 or past the models show nothing.
TEST_F(NPC, VehicleSeatsDrawOnlyTakenSeatModels) {
  LoadNPCActions({{41, Windows(100)}});
  CVLMClient_NPC bus;
  bus.Create(CVLMClient_NPC::msc_dwVehicleType, 1, CVLMClient_NPC::msc_dwVehicleType, 40);
  bus.m_nSeatResID = 41;
  for (int i = 0; i < 8; ++i) bus.m_SeatModels.push_back(CVLMClient_Core_Animal::NewObj());
  bus.AddSeat(9, 501);
  bus.AddSeat(11, 502);
  bus.AddSeat(11, 503);  // taken: the first stays
  bus.AddSeat(5, 504);
  bus.AddSeat(30, 505);
  bus.AddSeat(0xFFFFFFFFu, 506);
  EXPECT_EQ(502, bus.m_Seats.at(11));
  D3DXVECTOR3 far(1000.0f, 0.0f, 1000.0f);
  bus.Go(&far);
  bus.m_fSpeed = 1.0f;
  bus.m_eState = CVLMCommon_Animal::STATE_WALK;
  bus.Process(0.1, nullptr);
  bus.Draw();
  bus.DrawPass2();
  for (int i = 0; i < 8; ++i) {
    RecObj* pSeat = Rec(bus.m_SeatModels[i]);
    const bool taken = i == 0 || i == 2;
    EXPECT_EQ(taken ? 2 : 0, pSeat->m_nDraws) << i;
    EXPECT_EQ(taken ? 1 : 0, pSeat->m_nProcessed) << i;
    if (taken) {
      EXPECT_EQ(110, pSeat->m_nFirst);  // the walking window of the seat row
      EXPECT_EQ(119, pSeat->m_nLast);
    }
  }
  bus.RemoveSeatOf(501);
  bus.RemoveSeatOf(999);
  bus.Draw();
  EXPECT_EQ(2, Rec(bus.m_SeatModels[0])->m_nDraws);
  EXPECT_EQ(3, Rec(bus.m_SeatModels[2])->m_nDraws);
  // Another NPC type never draws seat models.
  bus.m_dwTypeID = 201001;
  bus.Draw();
  EXPECT_EQ(3, Rec(bus.m_SeatModels[2])->m_nDraws);
}

// Death plays the resource row's sound at the NPC and starts the death effect once; the
// body is no longer drawn; a second death request plays nothing.
TEST_F(NPC, DeathSoundAndEffectOnce) {
  CRXKernel_FileMgr files;
  actortest::EffectModels models({"skill/die_fx"});
  ASSERT_EQ(1, CRXSound::Init());
  const std::string wav = m_Dir.Path() + "/die.wav";
  ASSERT_TRUE(tzt::WriteFile(wav, SilentWav()));
  const std::wstring wwav(wav.begin(), wav.end());
  LoadNPCRes({NPCResRow(51, L".", 1.0f, 2.0f, 3.0f, wwav, 25.0f)});
  CRXSound_Mgr& sounds = g_Global.m_SoundMgr;
  const size_t before = sounds.m_WaveSounds.size();
  {
    CVLMClient_NPC npc;
    npc.Create(201001, 1, 201001, 51);
    npc.m_strDeathEffect = L"skill/die_fx";
    const D3DXVECTOR3 at(3.0f, 1.0f, 4.0f);
    npc.m_Walker.SetPos(&at);
    npc.m_dwHP = 0;
    EXPECT_TRUE(npc.SetState(CVLMCommon_Animal::STATE_DYING));
    EXPECT_FALSE(npc.SetState(CVLMCommon_Animal::STATE_DYING));
    EXPECT_TRUE(npc.SetState(CVLMCommon_Animal::STATE_DEAD));
    EXPECT_FALSE(npc.SetState(CVLMCommon_Animal::STATE_DYING));
    EXPECT_EQ(before + 1, sounds.m_WaveSounds.size());
    ASSERT_EQ(1u, g_Global.m_SceneMgr.m_Effects.size());
    const auto* e = dynamic_cast<const CVLMClient_Normal_SceneEffect*>(*g_Global.m_SceneMgr.m_Effects.begin());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(L"skill/die_fx.tz", e->m_Model.m_strMesh);
    EXPECT_EQ(3.0f, e->m_vPos.x);
    EXPECT_EQ(4.0f, e->m_vPos.z);
    EXPECT_EQ(0.0f, e->m_fDir);
    EXPECT_EQ(1, e->m_nCount);
    EXPECT_EQ(0u, npc.m_bShow[1]);
    // Without a sound in its row and without an effect: neither.
    CVLMClient_NPC quiet;
    quiet.Create(201001, 2, 201001, 52);
    EXPECT_TRUE(quiet.SetState(CVLMCommon_Animal::STATE_DYING));
    EXPECT_EQ(before + 1, sounds.m_WaveSounds.size());
    EXPECT_EQ(1u, g_Global.m_SceneMgr.m_Effects.size());
    EXPECT_EQ(1u, quiet.m_bShow[1]);
  }
  sounds.Release();
  CRXSound::Quit();
}

// Wandering: while walking the NPC pauses (action 5) once its next pause time has passed,
// and walks on (action 1) when the pause action has played.
TEST_F(NPC, WanderingPausesWhileWalking) {
  LoadNPCActions({{61, Windows()}});
  CVLMClient_NPC npc;
  npc.Create(201001, 1, 201001, 61);
  // A long way to walk, so that the walk does not end while the test runs.
  D3DXVECTOR3 far(1000.0f, 0.0f, 1000.0f);
  npc.Go(&far);
  npc.m_bWander = 1;
  npc.m_dPauseInterval = 4.0;
  npc.m_dNextPause = 0.5;
  npc.m_eState = CVLMCommon_Animal::STATE_WALK;
  npc.ProcessState(0.3);
  npc.ProcessState(0.3);  // the timer (0.3) has not reached 0.5
  EXPECT_EQ(0, npc.m_bPausing);
  npc.ProcessState(0.4);  // 0.6: the pause starts, timed from 0
  EXPECT_EQ(1, npc.m_bPausing);
  EXPECT_EQ(50u, npc.m_dwActionFirst);
  EXPECT_EQ(0.0 + 0.4, npc.m_fPauseTimer);
  EXPECT_GE(npc.m_dNextPause, 0.0);
  EXPECT_LT(npc.m_dNextPause, 4.0);
  npc.m_dNextPause = 100.0;
  npc.ProcessState(0.1);  // the 0.3 s pause action has played
  EXPECT_EQ(0, npc.m_bPausing);
  EXPECT_EQ(10u, npc.m_dwActionFirst);
  // A bad interval from the tables gives immediate pauses, never a hang.
  npc.m_dPauseInterval = std::numeric_limits<double>::infinity();
  npc.m_dNextPause = 0.0;
  npc.ProcessState(0.1);
  EXPECT_EQ(1, npc.m_bPausing);
  EXPECT_EQ(0.0, npc.m_dNextPause);
}

// An NPC owned by a player outside the hero's team is not shown to the hero; an NPC whose
// base row does not make it ownable always is.
TEST_F(NPC, OwnedNPCsShowOnlyToTheOwnerAndTheTeam) {
  WriteClient("NpcBase.txt", 14, {Cells(14, {{1, L"201001"}, {2, L"a"}, {13, L"1"}}),
                                  Cells(14, {{1, L"201002"}, {2, L"b"}, {13, L"0"}})});
  ASSERT_TRUE(g_Global.m_TableNPCMgr.Init());
  CVLMClient_Hero hero;
  hero.Create(100011, 700);
  g_Global.m_pHero = &hero;
  hero.m_Team.PutMember(800);
  struct Case {
    DWORD type;
    int owner;
    int shown;
  };
  const Case cases[] = {{201001, 0, 1},   {201001, 700, 1}, {201001, 800, 1}, {201001, 900, 0},
                        {201002, 900, 1}, {201003, 900, 0}, {201003, 0, 1}};
  for (const Case& c : cases) {
    CVLMClient_NPC npc;
    npc.Create(c.type, 1);
    npc.m_nOwnerID = c.owner;
    EXPECT_EQ(c.shown, npc.IsShownToHero()) << c.type << " " << c.owner;
  }
  g_Global.m_pHero = nullptr;
}

// The NPC's own skill play steps while the NPC lives and draws except in the reflection pass.
TEST_F(NPC, OwnSkillPlayStepsAndDrawsWhileAlive) {
  CVLMClient_NPC npc;
  npc.Create(201001, 1);
  npc.m_pSkillPlay = RX_NEW(CVLMClient_Skill_Play, 1);
  npc.m_dwHP = 5;
  npc.Process(0.25, nullptr);
  npc.Draw();
  g_Global.m_bReflectPass = 1;
  npc.Draw();
  g_Global.m_bReflectPass = 0;
  EXPECT_DOUBLE_EQ(0.25, npc.m_pSkillPlay->m_dTime);
  EXPECT_EQ(1, npc.m_pSkillPlay->m_nDrawn);
  npc.SetState(CVLMCommon_Animal::STATE_DYING);
  npc.Process(0.25, nullptr);
  npc.Draw();
  EXPECT_DOUBLE_EQ(0.25, npc.m_pSkillPlay->m_dTime);
  EXPECT_EQ(1, npc.m_pSkillPlay->m_nDrawn);
}

// The direction of the NPC's first placement row on the current map is applied once.
TEST_F(NPC, MapDirectionAppliedOnce) {
  for (const char* name : {"table/common/mapnpc.txt", "table/common/GSMapNPC.txt"}) {
    tzt::TableText t = tzt::TableText::WithColumns(6);
    if (std::string(name).find("GS") == std::string::npos) {
      t.Row({L"5", L"1", L"10", L"20", L"201001", L"1.25"});
      t.Row({L"5", L"1", L"11", L"21", L"201001", L"2.5"});
    }
    ASSERT_TRUE(tzt::WriteTable(name, t));
  }
  ASSERT_TRUE(CVLMCommon::m_TableMapNPCMgr.Init());
  g_Global.m_Map.m_dwMapID = 5;
  CVLMClient_NPC npc, other;
  npc.Create(201001, 1);
  other.Create(201002, 2);
  npc.Process(0.1, nullptr);
  other.Process(0.1, nullptr);
  EXPECT_FLOAT_EQ(1.25f, npc.GetDir());
  EXPECT_EQ(1, npc.m_bDirectionSet);
  EXPECT_EQ(0, other.m_bDirectionSet);
  npc.TurnTo(0.5f);
  npc.Process(0.1, nullptr);
  EXPECT_FLOAT_EQ(0.5f, npc.GetDir());
}

// The set-up from the NPC tables: the resource id (the override first), the name, the body
// model and its scale by elite row and map, the values the NPC keeps, the board effects and
// the types with a rule of their own.
TEST_F(NPC, SetUpFromTheBaseAndResourceRows) {
  auto base = [](int type, const wchar_t* name, int res, const wchar_t* effect) {
    return Cells(14, {{1, std::to_wstring(type)}, {2, name}, {3, std::to_wstring(res)}, {6, L"2.5"}, {10, effect},
                      {11, L"1"}});
  };
  WriteClient("NpcBase.txt", 14,
              {base(201001, L"狼", 31, L"-1"), base(201003, L"豺", 31, L"77"), base(202005, L"商人", 31, L"-1"),
               base(201020, L"矿", 31, L"-1"), base(203089, L"石", 33, L"-1")});
  ASSERT_TRUE(g_Global.m_TableNPCMgr.Init());
  WriteClient("SpecialMonster.txt", 3, {{L"201003", L"0", L"0"}});
  ASSERT_TRUE(g_Global.m_TableSpecialMonsterMgr.Init());
  LoadNPCRes({Cells(18, {{1, L"31"}, {4, L"wolf"}, {5, L"1.5"}, {6, L"2"}, {9, L"2"}, {11, L"1.25"}, {14, L"90"},
                         {18, L"skill/die_fx"}}),
              Cells(18, {{1, L"32"}, {4, L"bear"}, {5, L"1"}, {18, L"."}}),
              Cells(18, {{1, L"33"}, {4, L"."}, {5, L"4"}, {18, L"."}})});
  struct Case {
    const char* name;
    DWORD type, look, res, map;
    DWORD wantRes;
    const wchar_t* mesh;  // null: no body model
    const wchar_t* wantName;
    float scale;  // < 0: not set
  };
  const Case cases[] = {
      {"from the base row", 201001, 0, 0, 100, 31, L"wolf", L"狼", 1.5f},
      {"monster on map 20044", 201001, 0, 0, 20044, 31, L"wolf", L"", 2.7f},
      {"monster on map 20046", 201001, 0, 0, 20046, 31, L"wolf", L"狼", 2.4f},
      {"elite on every map", 201003, 0, 0, 20044, 31, L"wolf", L"精英豺", 2.0f},
      {"the override wins", 201001, 0, 32, 100, 32, L"bear", L"狼", 1.0f},
      {"the display type's row", 201777, 202005, 0, 100, 31, L"wolf", L"商人", 1.5f},
      {"no model file: no scale, no prefix", 201003, 0, 33, 100, 33, nullptr, L"豺", -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_Global.m_Map.m_dwMapID = c.map;
    CVLMClient_NPC npc;
    npc.Create(c.type, 1, c.look, c.res);
    EXPECT_EQ(npc.m_dwResID, c.wantRes);
    EXPECT_EQ(npc.m_strName, c.wantName);
    if (c.mesh == nullptr) {
      EXPECT_EQ(npc.m_pPart[0], nullptr);
    } else {
      ASSERT_NE(npc.m_pPart[0], nullptr);
      EXPECT_EQ(Rec(npc.m_pPart[0])->m_strMesh, c.mesh);
      EXPECT_EQ(Rec(npc.m_pPart[0])->m_nFormat, 1);
      EXPECT_FLOAT_EQ(Rec(npc.m_pPart[0])->m_fUniformScale, c.scale);
    }
    if (c.scale >= 0.0f) {
      EXPECT_FLOAT_EQ(npc.m_fScale, c.scale);
    }
  }
  g_Global.m_Map.m_dwMapID = 100;
  CVLMClient_NPC wolf;
  wolf.Create(201001, 1, 0, 0);
  EXPECT_FLOAT_EQ(wolf.m_fDirOffset, 90.0f * 0.017453292f);
  EXPECT_EQ(wolf.m_strDeathEffect, L"skill/die_fx");
  EXPECT_EQ(wolf.m_dwAlignMode, 2u);
  EXPECT_FLOAT_EQ(wolf.m_fPickScale, 1.25f);
  EXPECT_DOUBLE_EQ(wolf.m_dPauseInterval, 2.5);
  EXPECT_EQ(wolf.m_bExtraBody, 1);
  EXPECT_TRUE(wolf.m_Board.m_Effects.empty());
  EXPECT_EQ(wolf.m_bShowMark, 0);
  CVLMClient_NPC elite, trader, ore, stone;
  elite.Create(201003, 2, 0, 0);
  EXPECT_EQ(elite.m_Board.m_Effects, std::vector<DWORD>{77});
  trader.Create(202005, 3, 202005, 0);
  EXPECT_EQ(trader.m_Board.m_Effects, std::vector<DWORD>{280});
  ore.Create(201020, 4, 0, 0);
  EXPECT_EQ(ore.m_bShowMark, 1);
  stone.Create(203089, 5, 0, 0);
  EXPECT_EQ(static_cast<int>(stone.m_eState), 10);
  EXPECT_TRUE(stone.m_strDeathEffect.empty());
}
