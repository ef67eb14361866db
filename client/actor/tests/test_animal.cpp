// The actor behaviours every player and NPC shares: the dead-creature rules, the hit shake,
// the removal fade and the deferred removal, the board's creation, the equipment look's
// default part, the second pass and the head height.
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "ActorTest_NPC.h"
#include "RXKernel_Memory.h"
#include "TableGen_Item.h"
#include "VLMClient_Hero.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Player.h"
#include "VLMClient_GUI_Board.h"
#include "VLMClient_GUI_Booth.h"
#include "VLMClient_GUI_Chain.h"

using namespace npctest;

namespace {

using Animal = ActorNPCTest;
using STATE = CVLMCommon_Animal::STATE;

constexpr DWORD kPlayerType = 100011;  // sort 1, sex 1
constexpr DWORD kNPCType = 201001;     // sort 2, sub-sort 1

// A player base row of the type: its height, then one part of the kind with its model and
// eight animations.
std::vector<std::wstring> PlayerBaseLine(DWORD type, const std::wstring& height, int kind, const std::wstring& model) {
  std::vector<std::wstring> r = {std::to_wstring(type), height, L"1", L"c4", std::to_wstring(kind), model, L"t", L"x"};
  for (int i = 0; i < 8; ++i) r.push_back(model + L"_a" + std::to_wstring(i));
  for (int i = 0; i < 4; ++i) r.push_back(L"s");
  r.push_back(L"show");
  return r;
}

}  // namespace

// The dead-creature rules: a stunned creature only dies; a dead one with no hit points only
// lies dead; a revival shows the board again.
TEST_F(Animal, DeadCreatureRules) {
  struct Case {
    const char* what;
    DWORD type;
    uint32_t from;
    DWORD hp;
    uint32_t ask;
    bool accepted;
    uint32_t after;
    int shown, dead;
  };
  const Case cases[] = {
      {"stunned NPC asked to stand stays stunned", kNPCType, 7, 10, 1, false, 7, 1, 0},
      {"stunned NPC asked to die dies, board hidden", kNPCType, 7, 10, 3, true, 3, 0, 0},
      {"dead player with 0 HP refuses to stand", kPlayerType, 11, 0, 1, false, 11, 1, 1},
      {"dead player with 0 HP refuses to walk", kPlayerType, 3, 0, 2, false, 3, 1, 1},
      {"dying player with 0 HP lies dead", kPlayerType, 3, 0, 11, true, 11, 1, 1},
      {"dead player with HP stands, board back", kPlayerType, 11, 5, 1, true, 1, 1, 0},
      {"dying player gets the dead mark", kPlayerType, 1, 5, 3, true, 3, 1, 1},
      {"dead NPC with HP stands, board back", kNPCType, 11, 5, 1, true, 1, 1, 0},
  };
  for (const Case& c : cases) {
    CVLMClient_Player player;
    CVLMClient_NPC npc;
    CVLMClient_Animal& a = c.type == kPlayerType ? static_cast<CVLMClient_Animal&>(player) : npc;
    a.Create(c.type, 7);
    a.m_eState = static_cast<STATE>(c.from);
    a.m_dwHP = c.hp;
    a.m_Board.SetDead(c.from == 3 || c.from == 11 ? 1 : 0);
    const int refreshed = a.m_Board.m_nRefreshed;
    EXPECT_EQ(c.accepted, a.SetState(static_cast<STATE>(c.ask))) << c.what;
    EXPECT_EQ(c.after, static_cast<uint32_t>(a.m_eState)) << c.what;
    EXPECT_EQ(c.shown, a.m_Board.m_bShow) << c.what;
    EXPECT_EQ(c.dead, a.m_Board.m_bDead) << c.what;
    if (c.type == kPlayerType && c.shown == 1 && c.accepted) {
      EXPECT_LT(refreshed, a.m_Board.m_nRefreshed) << c.what;
    }
  }
}

// The removal fade: one second of fading from alpha 1, then the actor's id is queued every
// frame until the frame deletes it.
TEST_F(Animal, RemovalFadeQueuesTheActorEveryFrameAfterOneSecond) {
  // The colours reach the models through the actor core's model half, when it has one.
  const bool bColours = PartModelsLoad();
  CVLMClient_Global& g = g_Global;
  ASSERT_TRUE(g.m_Players.empty());
  CVLMClient_Player* pPlayer = RX_NEW(CVLMClient_Player, 1);
  pPlayer->Create(kPlayerType, 42);
  g.m_Players[42] = pPlayer;
  CVLMClient_NPC npc;
  npc.Create(kNPCType, 43);
  pPlayer->SetPartModel(0, NewRec());
  pPlayer->m_dFadeTime = 0.0;
  npc.m_dFadeTime = 0.0;
  for (int frame = 1; frame <= 3; ++frame) {
    pPlayer->Process(0.25, nullptr);
    npc.Process(0.25, nullptr);
    EXPECT_EQ(0u, g.m_DelPlayerID.Size()) << frame;
    EXPECT_EQ(0u, g.m_DelNPCID.Size()) << frame;
    if (bColours) {
      EXPECT_FLOAT_EQ(1.0f - 0.25f * frame, Rec(pPlayer->m_pPart[0])->m_Color.a) << frame;
    }
  }
  for (DWORD frame = 1; frame <= 2; ++frame) {
    pPlayer->Process(0.25, nullptr);
    npc.Process(0.25, nullptr);
    ASSERT_EQ(frame, g.m_DelPlayerID.Size());
    ASSERT_EQ(frame, g.m_DelNPCID.Size());
    EXPECT_EQ(42u, g.m_DelPlayerID.Data()[frame - 1]);
    EXPECT_EQ(43u, g.m_DelNPCID.Data()[frame - 1]);
  }
  FreeSlots(*pPlayer);
  // The frame's deferred removal deletes the player (twice queued, deleted once) and
  // empties both lists; the NPC is not registered, so nothing happens to it.
  g.DeleteRemovedActors();
  EXPECT_TRUE(g.m_Players.empty());
  EXPECT_EQ(0u, g.m_DelPlayerID.Size());
  EXPECT_EQ(0u, g.m_DelNPCID.Size());
  // An actor without a fade running is never queued.
  CVLMClient_NPC quiet;
  quiet.Create(kNPCType, 44);
  quiet.Process(5.0, nullptr);
  EXPECT_EQ(0u, g.m_DelNPCID.Size());
}

// The hit shake moves the model offset within the amplitude while it lasts and stops the
// moment the actor dies; an amplitude from a bad shake track never gives a bad offset.
TEST_F(Animal, HitShakeStaysWithinItsAmplitudeAndStopsOnDeath) {
  struct Case {
    double amplitude;
    double limit;
  };
  const Case cases[] = {{0.3, 0.3},
                        {-0.3, 0.3},
                        {0.0, 0.0},
                        {std::numeric_limits<double>::infinity(), 0.0},
                        {std::numeric_limits<double>::quiet_NaN(), 0.0}};
  for (const Case& c : cases) {
    CVLMClient_NPC npc;
    npc.Create(kNPCType, 9);
    npc.m_dShakeTime = 0.5;
    npc.m_dShakeAmplitude = c.amplitude;
    bool moved = false;
    for (int i = 0; i < 3; ++i) {
      npc.ProcessMove(0.1, nullptr);
      EXPECT_TRUE(std::isfinite(npc.m_vModelOffset.x)) << c.amplitude;
      EXPECT_LE(std::fabs(npc.m_vModelOffset.x), c.limit) << c.amplitude;
      EXPECT_LE(std::fabs(npc.m_vModelOffset.z), c.limit) << c.amplitude;
      moved = moved || npc.m_vModelOffset.x != 0.0f || npc.m_vModelOffset.z != 0.0f;
    }
    EXPECT_EQ(c.limit > 0.0, moved) << c.amplitude;
    EXPECT_NEAR(0.2, npc.m_dShakeTime, 1e-9);
    npc.m_dwHP = 0;
    ASSERT_TRUE(npc.SetState(CVLMCommon_Animal::STATE_DYING));
    npc.ProcessMove(0.1, nullptr);
    EXPECT_EQ(0.0f, npc.m_vModelOffset.x);
    EXPECT_EQ(0.0f, npc.m_vModelOffset.z);
  }
  // Without a shake the offset rests at 0.
  CVLMClient_NPC still;
  still.Create(kNPCType, 10);
  still.m_vModelOffset = D3DXVECTOR3(1.0f, 2.0f, 3.0f);
  still.ProcessMove(0.1, nullptr);
  EXPECT_EQ(D3DXVECTOR3(0.0f, 2.0f, 0.0f), still.m_vModelOffset);
}

// Creation puts the board into the scene chain (the hero's on layer 0), unless suppressed;
// the actor's end takes it out; a type with a player base row gets its body model built.
TEST_F(Animal, CreateSetsUpTheBoardAndTheBodyModel) {
  struct BodyNPC : CVLMClient_NPC {
    void CreateBodyModel() override { ++m_nBodies; }
    int m_nBodies = 0;
  };
  WriteClient("PlayerBase.txt", 21, {PlayerBaseLine(kNPCType, L"1.5", 3, L"body")});
  ASSERT_TRUE(g_Global.m_TablePlayerBaseMgr.Init());
  CVLMClient_GUI_SceneChain& chain = g_Global.m_GUI_Mgr.m_SceneChain;
  const size_t boards = chain.m_Boards.size();
  DWORD dwGone = 0;
  {
    BodyNPC npc, hidden, plain;
    npc.Create(kNPCType, 5);
    EXPECT_EQ(1, npc.m_nBodies);
    EXPECT_EQ(1, npc.m_Board.m_nLayer);
    EXPECT_EQ(&npc, npc.m_Board.m_pOwner);
    hidden.m_bBoardSuppressed = 1;
    hidden.Create(kNPCType, 6);
    EXPECT_EQ(-1, hidden.m_Board.m_nLayer);
    EXPECT_EQ(nullptr, hidden.m_Board.m_pOwner);
    plain.Create(202001, 8);  // no player base row
    EXPECT_EQ(0, plain.m_nBodies);
    CVLMClient_Hero hero;
    g_Global.m_pHero = &hero;
    hero.Create(kPlayerType, 77);
    EXPECT_EQ(0, hero.m_Board.m_nLayer);
    g_Global.m_pHero = nullptr;
    EXPECT_EQ(boards + 3, chain.m_Boards.size());
    dwGone = npc.m_Board.m_dwID;
    EXPECT_EQ(1u, chain.m_Boards.count(dwGone));
  }
  EXPECT_EQ(0u, chain.m_Boards.count(dwGone));
  EXPECT_EQ(boards, chain.m_Boards.size());
}

// The scene chain's boards through removals and new boards: the chain holds what a plain
// map of the boards by id would, each on its layer, through the table's growth and through
// runs of neighbouring ids that removals break up; an id taken out is found no more.
TEST_F(Animal, SceneChainBoardsComeAndGo) {
  CVLMClient_GUI_SceneChain& chain = g_Global.m_GUI_Mgr.m_SceneChain;
  std::map<DWORD, CVLMClient_GUI_Board*> model;
  chain.m_Boards.ForEach([&model](DWORD dwID, CVLMClient_GUI_Board* pBoard) { model[dwID] = pBoard; });
  ASSERT_EQ(model.size(), chain.m_Boards.size());
  std::vector<std::unique_ptr<CVLMClient_GUI_Board>> boards;
  for (int i = 0; i < 200; ++i) boards.emplace_back(new CVLMClient_GUI_Board());
  const auto check = [&]() {
    std::map<DWORD, CVLMClient_GUI_Board*> held;
    chain.m_Boards.ForEach([&held](DWORD dwID, CVLMClient_GUI_Board* pBoard) { held[dwID] = pBoard; });
    ASSERT_TRUE(held == model);
    ASSERT_EQ(chain.m_Boards.size(), model.size());
    for (const auto& board : boards) {
      const auto it = model.find(board->m_dwID);
      CVLMClient_GUI_Board* const* found = chain.m_Boards.Find(board->m_dwID);
      ASSERT_EQ(found != nullptr ? *found : nullptr, it != model.end() ? it->second : nullptr) << board->m_dwID;
      ASSERT_EQ(chain.m_Boards.count(board->m_dwID), model.count(board->m_dwID));
    }
  };
  // An even board of the first 150 on layer 0, the others on 1 (past the table's first room),
  // the last fifty later.
  for (int i = 0; i < 150; ++i) {
    chain.PushBoard(boards[i].get(), i % 2 == 0 ? 0 : 1);
    model[boards[i]->m_dwID] = boards[i].get();
    EXPECT_EQ(i % 2 == 0 ? 0 : 1, boards[i]->m_nLayer);
  }
  check();
  // Every third and then runs of the others out: the ids after each hole are still found.
  for (int i = 0; i < 150; i += 3) {
    model.erase(boards[i]->m_dwID);  // the id goes with the board
    chain.RemoveBoard(boards[i]->m_dwID);
    EXPECT_EQ(-1, boards[i]->m_nLayer);
  }
  check();
  for (int i = 40; i < 120; ++i) {
    model.erase(boards[i]->m_dwID);  // the id goes with the board
    chain.RemoveBoard(boards[i]->m_dwID);
  }
  chain.RemoveBoard(boards[3]->m_dwID);  // not in the chain: nothing
  check();
  // Boards pushed again (older ids, between those left), new ones, and one again on another layer.
  const int order[] = {3, 155, 60, 199, 0, 130, 170, 41};
  for (int i : order) {
    const size_t size = chain.m_Boards.size();
    const bool there = model.count(boards[i]->m_dwID) != 0;
    chain.PushBoard(boards[i].get(), 1);
    model[boards[i]->m_dwID] = boards[i].get();
    EXPECT_EQ(1, boards[i]->m_nLayer);
    EXPECT_EQ(chain.m_Boards.size(), there ? size : size + 1) << i;
    check();
  }
  chain.PushBoard(boards[130].get(), 0);
  EXPECT_EQ(0, boards[130]->m_nLayer);
  check();
  for (auto& board : boards) {
    model.erase(board->m_dwID);
    chain.RemoveBoard(board->m_dwID);
  }
  check();
}

// The equipment look: an item whose resource row has no model for the actor's sex falls
// back to the part of the player base row (the part's effect model is dropped first).
TEST_F(Animal, EquipmentWithoutAModelForTheSexFallsBackToTheBasePart) {
  tzt::ItemFiles items = tzt::ItemFiles::OnePerKind();  // 501001, resource id 7
  ASSERT_TRUE(items.Write("table"));
  ASSERT_TRUE(CVLMCommon::m_TableItemMgr.Init());
  WriteClient("Itemres.txt", 15, {Cells(15, {{1, L"7"}, {2, L"hat"}, {3, L"i"}, {5, L"i"}, {7, L"."}, {8, L"hat_f"},
                                             {9, L"g"}, {15, L"."}})});
  ASSERT_TRUE(g_Global.m_TableItemResMgr.Init());
  WriteClient("PlayerBase.txt", 21, {PlayerBaseLine(kPlayerType, L"1.8", 2, L"head_base")});
  ASSERT_TRUE(g_Global.m_TablePlayerBaseMgr.Init());

  CVLMClient_Player player;
  player.Create(kPlayerType, 3);
  player.SetPartEffect(2, NewRec());
  player.CVLMClient_Animal::SetEquipLook(501001, 2, 0);
  EXPECT_EQ(nullptr, player.m_pPartEffect[2]);  // freed by the default look
  EXPECT_EQ(1, Deleted());
  // A part index past the parts is refused whole.
  player.CVLMClient_Animal::SetEquipLook(501001, 15, 0);
  player.CVLMClient_Animal::SetEquipLook(501001, 0xFFFFFFFFu, 0);
  const bool bLoads = PartModelsLoad();
  if (bLoads) {
    ASSERT_NE(nullptr, player.m_pPart[2]);
    EXPECT_EQ(L"head_base", Rec(player.m_pPart[2])->m_strMesh);
    EXPECT_EQ(L"head_base_a0", Rec(player.m_pPart[2])->m_strAnim);
    ASSERT_EQ(7u, Rec(player.m_pPart[2])->m_vecAdded.size());
    EXPECT_EQ(L"head_base_a7", Rec(player.m_pPart[2])->m_vecAdded.back());
  }
  FreeSlots(player);
  if (!bLoads) GTEST_SKIP() << "the loaded base part needs the actor core's model half";
}

// The second pass draws the shadow casters: only placed, visible, living actors, with the
// transformation or the booth alone, weapons by their flags.
TEST_F(Animal, SecondPassDrawsByTheDrawingRules) {
  struct Case {
    const char* what;
    DWORD inView, show2, hp;
    uint32_t state;
    DWORD transform, booth, weapons, left;
    int part0, part11, part12, transformDraws, boothDraws;
  };
  const Case cases[] = {
      {"plain", 1, 1, 5, 1, 0, 0, 1, 1, 1, 1, 1, 0, 0},
      {"not placed in view", 0, 1, 5, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0},
      {"hidden body", 1, 0, 5, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0},
      {"dead", 1, 1, 0, 11, 0, 0, 1, 1, 0, 0, 0, 0, 0},
      {"transformed, also with a booth", 1, 1, 5, 1, 1, 1, 1, 1, 0, 0, 0, 1, 0},
      {"booth", 1, 1, 5, 1, 0, 1, 1, 1, 0, 0, 0, 0, 1},
      {"weapons put away", 1, 1, 5, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0},
      {"left weapon hidden", 1, 1, 5, 1, 0, 0, 1, 0, 1, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    CVLMClient_NPC npc;
    npc.Create(kNPCType, 1);
    npc.m_eState = static_cast<STATE>(c.state);
    npc.m_dwHP = c.hp;
    npc.m_bInView = c.inView;
    npc.m_bShow[1] = c.show2;
    npc.m_dwTransformState = c.transform;
    if (c.booth != 0) npc.m_StatusBits.Set(2);
    npc.m_bShowWeapons = c.weapons;
    npc.m_bShowLeftWeapon = c.left;
    for (DWORD part : {0u, 11u, 12u}) npc.SetPartModel(part, NewRec());
    npc.m_pTransform = NewRec();
    npc.m_pBooth = NewRec();
    npc.DrawPass2();
    EXPECT_EQ(c.part0, Rec(npc.m_pPart[0])->m_nDraws) << c.what;
    EXPECT_EQ(c.part11, Rec(npc.m_pPart[11])->m_nDraws) << c.what;
    EXPECT_EQ(c.part12, Rec(npc.m_pPart[12])->m_nDraws) << c.what;
    EXPECT_EQ(c.transformDraws, Rec(npc.m_pTransform)->m_nDraws) << c.what;
    EXPECT_EQ(c.boothDraws, Rec(npc.m_pBooth)->m_nDraws) << c.what;
    FreeSlots(npc);
  }
}

// The head height by sort: the player base height times the scale (a transformation's NPC
// resource height instead), the NPC resource height (the second one for special monsters),
// 0 for anything else.
TEST_F(Animal, HeightBySort) {
  WriteClient("PlayerBase.txt", 21, {PlayerBaseLine(kPlayerType, L"1.5", 3, L"body")});
  ASSERT_TRUE(g_Global.m_TablePlayerBaseMgr.Init());
  LoadNPCRes({NPCResRow(11, L".", 1.0f, 2.5f, 4.0f), NPCResRow(12, L".", 1.0f, 6.0f, 7.0f)});
  WriteClient("SpecialMonster.txt", 3, {{L"201002", L"1", L"1"}});
  ASSERT_TRUE(g_Global.m_TableSpecialMonsterMgr.Init());

  CVLMClient_Player player;
  player.Create(kPlayerType, 1);
  player.m_fScale = 2.0f;
  EXPECT_FLOAT_EQ(3.0f, player.GetHeight());
  player.m_dwTransformState = 1;
  player.m_dwTransformResID = 12;
  EXPECT_FLOAT_EQ(6.0f, player.GetHeight());
  player.m_dwTransformResID = 99;  // no row: the player's own height stays
  EXPECT_FLOAT_EQ(3.0f, player.GetHeight());

  CVLMClient_NPC npc, special, unknown;
  npc.Create(kNPCType, 4, kNPCType, 11);
  special.Create(201002, 5, 201002, 11);
  unknown.Create(201003, 6, 201003, 98);
  EXPECT_FLOAT_EQ(2.5f, npc.GetHeight());
  EXPECT_FLOAT_EQ(4.0f, special.GetHeight());
  EXPECT_FLOAT_EQ(0.0f, unknown.GetHeight());
  CVLMClient_NPC other;
  other.Create(301001, 7);  // neither a player nor an NPC
  EXPECT_FLOAT_EQ(0.0f, other.GetHeight());
}

// The position check hands the paths at the front of the queue to the walker; a command
// stops it and stays queued with what follows it.
TEST_F(Animal, CheckPosTakesTheFrontPathsUpToACommand) {
  CVLMClient_NPC npc;
  npc.Create(kNPCType, 1);
  const D3DXVECTOR3 leg1[2] = {{0.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}};
  const D3DXVECTOR3 leg2[2] = {{5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 5.0f}};
  npc.m_PathCmd.PushPath(leg1, 2, 0.0f);
  npc.m_PathCmd.PushPath(leg2, 2, 5.0f);
  npc.m_PathCmd.PushCmd(static_cast<CVLMCommon_PathCmd_Cmd::CMD>(CVLMClient_Core_Animal::PATHCMD_MOUNT), 0);
  npc.m_PathCmd.PushPath(leg1, 2, 0.0f);
  npc.CheckPos(1.0f);
  EXPECT_EQ(2u, npc.m_PathCmd.Count());
  EXPECT_NE(nullptr, npc.m_PathCmd.QueryCmd());
  EXPECT_FALSE(npc.m_Walker.IsPathEmpty());
  npc.CheckPos(1.0f);  // the command still blocks
  EXPECT_EQ(2u, npc.m_PathCmd.Count());
}
