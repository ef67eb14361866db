// The input handling of the game object in an offline world on the demo map: mouse events
// go in as SDL events through the window layer and the window procedure; the pick list is
// filled as the world frame fills it. Clicks on actors (attack, follow, talk, collect), on
// an item lying on the ground (pick up) and on the terrain (walk, and walk on while held),
// the waiting ground-target skill, the picking rules, the cursor shape over what lies under
// the mouse, right-drag camera rotation by the DirectInput mouse's relative motion, and the
// wheel.
#include <SDL.h>
#include <dinput.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "RXKernel_Memory.h"
#include "VLClient_Engine.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_MapItem.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Player.h"
#include "VLMClient_SceneEffect.h"
#include "VLMCommon.h"
#include "VLMCommon_Msg_Incoming.h"
#include "VLMCommon_Msg_Local.h"
#include "VLMCommon_Table_Skill.h"
#include "VLMCommon_Table_SkillMgr.h"
#include "tzp_cursor.h"
#include "tzp_window_sdl.h"
#include "test_player_ids.h"
#include "VLMClient_GUI_Cursor.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_Target.h"

namespace {

constexpr int kX = 400;  // where the mouse clicks: over no dialog
constexpr int kY = 300;
using vlt::kPlayerType;

// What the clicks ask of the hero's skill use, in order.
std::vector<CVLMClient_Hero::CAttackCall>& AttackCalls() {
  static std::vector<CVLMClient_Hero::CAttackCall> s_Calls;
  return s_Calls;
}
void RecordAttack(const CVLMClient_Hero::CAttackCall& call) { AttackCalls().push_back(call); }

DWORD NpcType(int nKind) { return 200000u + static_cast<DWORD>(nKind) * 1000u + 1u; }

class Input : public ::testing::Test {
protected:
  void SetUp() override {
    m_Engine.reset(new vlt::Engine(::testing::UnitTest::GetInstance()->current_test_info()->name(), true));
    ASSERT_TRUE(m_Engine->Start());
    g.Process();  // enters map 1 with the hero
    ASSERT_EQ(g.GetState(), F_GAME);
    ASSERT_NE(g.m_pHero, nullptr);
    ShowWindow(g.m_hWnd, SW_SHOW);
    Pump();
    ASSERT_EQ(GetActiveWindow(), g.m_hWnd);
    hero = g.m_pHero;
    // The class attack learned in the active soul: the table's first skill, made the
    // class's attack family.
    static const DWORD kClassAttack[4] = {38, 23, 54, 69};
    const BYTE byClass = CVLMCommon_Animal::SubSort(hero->GetTypeID());
    ASSERT_LT(byClass, 4);
    for (const auto& entry : CVLMCommon::m_TableSkillMgr.Rows()) {
      if (m_dwClassAttack == 0 || entry.first < m_dwClassAttack) m_dwClassAttack = entry.first;
    }
    ASSERT_NE(m_dwClassAttack, 0u);
    CVLMCommon::m_TableSkillMgr.Query(m_dwClassAttack)->m_Index =
        static_cast<CVLMCommon_Skill::INDEX>(kClassAttack[byClass]);
    ASSERT_NE(m_dwClassAttack, 0u);
    if (hero->m_YuanShen.GetCurrentSoul() == nullptr) hero->m_YuanShen.SetCurrent(nullptr, 0);
    ASSERT_NE(hero->m_YuanShen.GetCurrentSoul(), nullptr);
    hero->m_YuanShen.GetCurrentSoul()->mapSkillCD[m_dwClassAttack] = 0.0;
    ASSERT_EQ(hero->GetDefaultAttackSkill(), m_dwClassAttack);
    // These tests watch what the clicks ask of the hero; with the network switch off its
    // skill use refuses every request at once and silently, so nothing else follows.
    g.m_Config.SetFlag(6, 0);
    AttackCalls().clear();
    CVLMClient_Hero::ms_pfnAttackTrace = RecordAttack;
    CVLMClient_Global::ms_bPickAtClick = 0;  // the cases set the pick results themselves
    // The hero stands in the middle of the map; the ground around it is open.
    m_vHome = hero->GetPos();
    m_vGround = Ground(m_vHome.x + 6.0f, m_vHome.z + 4.0f);
  }
  void TearDown() override {
    CVLMClient_Hero::ms_pfnAttackTrace = nullptr;
    CVLMClient_Global::ms_bPickAtClick = 1;
    AttackCalls().clear();
    g.m_PickList.clear();
    g.m_pPickMapItem = nullptr;
    m_Engine.reset();
  }

  void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  void Push(SDL_Event& e) {
    ASSERT_TRUE(tzp::PushSdlEvent(&e));
    Pump();
  }
  void Button(Uint8 button, bool down, int x = kX, int y = kY) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = tzp::WindowSdlId(g.m_hWnd);
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  void Click(Uint8 button = SDL_BUTTON_LEFT) {
    Button(button, true);
    Button(button, false);
  }
  void Motion(int dx, int dy, int x = kX, int y = kY) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = tzp::WindowSdlId(g.m_hWnd);
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    Push(e);
  }
  void Wheel(int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = tzp::WindowSdlId(g.m_hWnd);
    e.wheel.y = notches;
    e.wheel.preciseY = static_cast<float>(notches);
    e.wheel.mouseX = kX;
    e.wheel.mouseY = kY;
    Push(e);
  }

  D3DXVECTOR3 Ground(float x, float z) { return D3DXVECTOR3(x, g.m_Map.SceneY(x, z), z); }
  // The pick ray straight down onto a ground point.
  void AimAt(const D3DXVECTOR3& p) {
    g.m_PickRay.m_vOrigin = D3DXVECTOR3(p.x, p.y + 20.0f, p.z);
    g.m_PickRay.m_vDirection = D3DXVECTOR3(0.0f, -1.0f, 0.0f);
  }
  // A ray that leaves the map without meeting the ground.
  void AimAway() {
    g.m_PickRay.m_vOrigin = D3DXVECTOR3(m_vHome.x, m_vHome.y + 20.0f, m_vHome.z);
    g.m_PickRay.m_vDirection = D3DXVECTOR3(1.0f, 0.0f, 0.0f);
  }
  // Where the hero's walk ends, or the hero's place when it does not walk.
  D3DXVECTOR3 WalkEnd() {
    const std::list<D3DXVECTOR3>& path = hero->m_Walker.GetPath();
    return path.empty() ? hero->GetPos() : path.back();
  }
  bool WalksTo(const D3DXVECTOR3& p) {
    const D3DXVECTOR3 end = WalkEnd();
    return std::fabs(end.x - p.x) < 0.6f && std::fabs(end.z - p.z) < 0.6f;
  }

  // Actors in view as the server brings them (NPCs dead with HP 0).
  CVLMClient_NPC* AddNPC(DWORD dwID, DWORD dwTypeID, DWORD dwHP = 50) {
    const DWORD corner = vlm_msg::Point2DWORD(m_vHome.x + 3.0f, m_vHome.z);
    std::unique_ptr<CVLMCommon_Msg_G2C_Incoming_NPC> msg(new CVLMCommon_Msg_G2C_Incoming_NPC());
    msg->Fill_P(dwID, dwTypeID, dwHP, 100, 5, 0, 0, 3.0f, 0.0f, &corner, 1, nullptr, 0);
    g.ProcessMsg(msg.get());
    return g.FindNPC(dwID);
  }
  CVLMClient_Player* AddPlayer(DWORD dwID) {
    const DWORD corner = vlm_msg::Point2DWORD(m_vHome.x - 3.0f, m_vHome.z);
    std::unique_ptr<CVLMCommon_Msg_G2C_Incoming_Player> msg(new CVLMCommon_Msg_G2C_Incoming_Player());
    msg->Fill_P(dwID, kPlayerType, 12, 0, 0, 0, 0, 0, 0, 0, 100, 100, 50, 50, 4.0f, 0.0f, 0, 0, 0, 0, 0, 0, 0, 0,
                L"客人", L"", L"", nullptr, 0, &corner, 1, nullptr, 0, 1, 0, 0, 0, L"", 0);
    g.ProcessMsg(msg.get());
    return g.FindPlayer(dwID);
  }
  // The actors under the cursor, nearest first, as the frame enters them.
  void Under(const std::vector<std::pair<DWORD, DWORD>>& actors) {
    g.m_PickList.clear();
    float distance = 5.0f;
    for (const auto& a : actors) g.m_PickList.emplace(distance += 1.0f, std::make_pair(a.first, a.second));
  }
  void Forget() {
    AttackCalls().clear();
    hero->CancelFollow();
    hero->m_bMounted = 0;
    ASSERT_TRUE(hero->m_Bag.SetOpenSlots(49));
    g.SetSelectTarget(0, 0);
    g.m_bContinuousClick = 0;
  }

  std::unique_ptr<vlt::Engine> m_Engine;
  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero* hero = nullptr;
  DWORD m_dwClassAttack = 0;
  D3DXVECTOR3 m_vHome;
  D3DXVECTOR3 m_vGround;
};

// A left click on an actor by its sort and kind: attack on foot, follow when mounted, follow
// to talk, collect (not with a full bag, not without the NPC's interaction flag), nothing for
// kind 5; the actor is selected in every case. A player the hero may not attack is never
// chosen: the click walks.
TEST_F(Input, LeftClickOnAnActorAttacksFollowsTalksOrCollects) {
  const DWORD kFull = 1802;
  const CVLMClient_Table_ShowInfo* full = g.m_TableShowInfoMgr.Query(kFull);
  ASSERT_NE(full, nullptr);
  enum Want { ATTACK, FOLLOW, COLLECT, COLLECT4, BAGFULL, NOTHING, WALK };
  struct Case {
    const char* name;
    DWORD type;
    int mounted, interact, bagFull, attackable;
    Want want;
  } const cases[] = {
      {"player", kPlayerType, 0, 0, 0, 1, ATTACK},
      {"player mounted", kPlayerType, 1, 0, 0, 1, FOLLOW},
      {"friendly player", kPlayerType, 0, 0, 0, 0, WALK},
      {"monster", NpcType(1), 0, 0, 0, 0, ATTACK},
      {"monster mounted", NpcType(1), 1, 0, 0, 0, FOLLOW},
      {"talk", NpcType(2), 0, 0, 0, 0, FOLLOW},
      {"kind 6", NpcType(6), 0, 0, 0, 0, FOLLOW},
      {"collect", NpcType(3), 0, 1, 0, 0, COLLECT},
      {"collect bag full", NpcType(3), 0, 1, 1, 0, BAGFULL},
      {"collect flag clear", NpcType(3), 0, 0, 0, 0, NOTHING},
      {"kind 4", NpcType(4), 0, 1, 0, 0, COLLECT4},
      {"kind 4 flag clear", NpcType(4), 0, 0, 0, 0, NOTHING},
      {"kind 7", NpcType(7), 0, 0, 0, 0, COLLECT},
      {"kind 7 bag full", NpcType(7), 0, 0, 1, 0, BAGFULL},
      {"kind 5", NpcType(5), 0, 0, 0, 0, NOTHING},
  };
  // The whole-world mode, above the demo map's lowest level to attack players in it.
  hero->m_wLevel = 200;
  hero->SetFightAttackState(CVLMCommon_Player::EFAS_1);
  DWORD id = 700;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Forget();
    ++id;
    CVLMCommon_Animal* actor = nullptr;
    if (c.type == kPlayerType) {
      CVLMClient_Player* player = AddPlayer(id);
      ASSERT_NE(player, nullptr);
      player->m_wLevel = 200;  // above the map's lowest level to be attacked
      actor = player;
      // A teammate is never attackable; any other player is, on the demo map.
      if (c.attackable == 0) hero->m_Team.PutMember(id);
    } else {
      CVLMClient_NPC* npc = AddNPC(id, c.type);
      ASSERT_NE(npc, nullptr);
      npc->m_bInteract = c.interact;
      actor = npc;
    }
    ASSERT_NE(actor, nullptr);
    hero->m_bMounted = static_cast<DWORD>(c.mounted);
    ASSERT_TRUE(hero->m_Bag.SetOpenSlots(c.bagFull != 0 ? 0 : 49));  // no open slot: full
    Under({{id, c.type}});
    AimAt(m_vGround);
    const std::wstring rollingBefore = g.m_GUI_Mgr.m_ModalChain.m_pRolling->m_strText;
    const size_t markers = g.m_SceneMgr.m_Effects.size();
    Click();
    const std::vector<CVLMClient_Hero::CAttackCall>& calls = AttackCalls();
    const DWORD skill = c.want == ATTACK ? m_dwClassAttack : c.want == COLLECT ? 1101010104u : 1201010108u;
    if (c.want == ATTACK || c.want == COLLECT || c.want == COLLECT4) {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].dwSkillID, skill);
      EXPECT_EQ(calls[0].dwTargetTypeID, c.type);
      EXPECT_EQ(calls[0].dwTargetID, id);
      EXPECT_EQ(calls[0].bPos, 0);
      EXPECT_EQ(calls[0].nFlag, 0);
      EXPECT_EQ(calls[0].bShowText, 1);
    } else {
      EXPECT_TRUE(calls.empty());
    }
    EXPECT_EQ(hero->m_dwFollowID, c.want == FOLLOW ? id : 0u);
    EXPECT_EQ(hero->m_dwFollowTypeID, c.want == FOLLOW ? c.type : 0u);
    if (c.want == BAGFULL) {
      EXPECT_EQ(g.m_GUI_Mgr.m_ModalChain.m_pRolling->m_strText, full->m_wstrText);
    } else {
      EXPECT_EQ(g.m_GUI_Mgr.m_ModalChain.m_pRolling->m_strText, rollingBefore);
    }
    if (c.want == WALK) {
      EXPECT_EQ(g.m_dwSelectID, 0u);
      EXPECT_TRUE(WalksTo(m_vGround));
      EXPECT_EQ(g.m_SceneMgr.m_Effects.size(), markers + 1);
    } else {
      EXPECT_EQ(g.m_dwSelectType, c.type);
      EXPECT_EQ(g.m_dwSelectID, id);
      EXPECT_EQ(g.m_GUI_Mgr.m_Chain.m_pTarget->m_dwShownTypeID, c.type);
      EXPECT_EQ(g.m_GUI_Mgr.m_Chain.m_pTarget->m_dwShownID, id);
      EXPECT_EQ(g.m_SceneMgr.m_Effects.size(), markers);
    }
  }
}

// The choice among the actors under the cursor, nearest first.
TEST_F(Input, PickingPrefersTalkAndCollectNPCsAndAttackablePlayers) {
  AddPlayer(11);   // friendly: a teammate
  AddPlayer(12)->m_wLevel = 200;   // attackable: above the map's lowest level to be attacked
  hero->m_Team.PutMember(11);
  // The whole-world mode, above the demo map's lowest level to attack players in it.
  hero->m_wLevel = 200;
  hero->SetFightAttackState(CVLMCommon_Player::EFAS_1);
  AddNPC(21, NpcType(1));
  AddNPC(22, NpcType(2));
  AddNPC(23, NpcType(2));
  AddNPC(24, NpcType(3));
  AddNPC(25, NpcType(0));
  AddNPC(26, NpcType(1), 0);  // dead
  struct Case {
    std::vector<std::pair<DWORD, DWORD>> under;
    int mode;
    DWORD chosen;  // 0: none
  } const cases[] = {
      {{{11, kPlayerType}, {22, NpcType(2)}}, 0, 22},      // a friendly player and a talk NPC
      {{{22, NpcType(2)}, {23, NpcType(2)}}, 0, 23},       // two talk NPCs: the farther
      {{{22, NpcType(2)}, {24, NpcType(3)}}, 0, 24},
      {{{22, NpcType(2)}, {21, NpcType(1)}}, 0, 22},       // a monster after a talk NPC
      {{{21, NpcType(1)}, {25, NpcType(0)}}, 0, 21},       // the first of other NPCs
      {{{12, kPlayerType}, {21, NpcType(1)}}, 0, 12},      // an attackable player first
      {{{21, NpcType(1)}, {12, kPlayerType}}, 0, 21},
      {{{11, kPlayerType}}, 0, 0},                         // never a friendly player
      {{{26, NpcType(1)}, {21, NpcType(1)}}, 0, 21},       // the dead are skipped
      {{{99, NpcType(2)}}, 0, 0},                          // not in view
      {{{11, kPlayerType}, {22, NpcType(2)}}, 1, 11},      // mode 1: the nearest live one
      {{{26, NpcType(1)}, {11, kPlayerType}}, 1, 11},
      {{{22, NpcType(2)}}, 2, 0},                          // other modes: none
      {{}, 1, 0},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    SCOPED_TRACE(i);
    Under(cases[i].under);
    CVLMCommon_Animal* a = g.PickActor(cases[i].mode);
    EXPECT_EQ(a != nullptr ? a->m_dwID : 0u, cases[i].chosen);
  }
}

// The cursor over the world: pick up over an item, attack, talk or collect over an NPC by
// its kind, back to normal over nothing; kind 5 leaves the mode as it is; the hover target
// follows the nearest actor; a special mode stays.
TEST_F(Input, TheCursorShowsWhatLiesUnderTheMouse) {
  AddPlayer(11);
  for (int kind = 1; kind <= 7; ++kind) AddNPC(20 + static_cast<DWORD>(kind), NpcType(kind));
  g.FindNPC(23)->m_bInteract = 1;
  g.FindNPC(24)->m_bInteract = 0;
  CVLMClient_MapItem item;
  item.m_dwID = 31;
  item.m_dwTypeID = 5001;
  item.m_vPos = m_vGround;
  struct Case {
    const char* name;
    int before;
    std::vector<std::pair<DWORD, DWORD>> under;
    bool item;
    int after;
    DWORD hover;
  } const cases[] = {
      {"nothing", 3, {}, false, 0, 0},
      {"item", 0, {}, true, 2, 0},
      {"item gone", 2, {}, false, 0, 0},
      {"item over a monster", 3, {{21, NpcType(1)}}, true, 2, 21},
      {"monster", 0, {{21, NpcType(1)}}, false, 3, 21},
      {"talk", 0, {{22, NpcType(2)}}, false, 4, 22},
      {"collect", 0, {{23, NpcType(3)}}, false, 5, 23},
      {"collect flag clear", 5, {{24, NpcType(4)}}, false, 0, 24},
      {"kind 7", 0, {{27, NpcType(7)}}, false, 5, 27},
      {"kind 6", 4, {{26, NpcType(6)}}, false, 0, 26},
      {"kind 5 keeps", 4, {{25, NpcType(5)}}, false, 4, 25},
      {"player", 3, {{11, kPlayerType}}, false, 0, 11},
      {"special mode stays", 9, {{21, NpcType(1)}}, false, 9, 21},
  };
  CVLMClient_GUI_Cursor& cursor = g.m_GUI_Mgr.m_Cursor;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cursor.SetMode(c.before, 1);
    Under(c.under);
    g.m_pPickMapItem = c.item ? &item : nullptr;
    Motion(0, 0);
    EXPECT_EQ(cursor.GetMode(), c.after);
    EXPECT_EQ(g.m_dwHoverID, c.hover);
    EXPECT_EQ(g.IsNameBoardShown(c.hover != 0 ? g.m_dwHoverTypeID : 1, c.hover), c.hover != 0 ? 1 : 0);
  }
  g.m_pPickMapItem = nullptr;
}

// The overhead names: always shown in activity 10, never in activity 1012, otherwise for the
// hovered and the selected actor only.
TEST_F(Input, NameBoardsShowForTheHoveredAndTheSelectedActor) {
  g.SetHoverTarget(NpcType(1), 81);
  g.SetSelectTarget(kPlayerType, 82);
  struct Case {
    std::vector<DWORD> activities;
    DWORD type, id;
    int shown;
  } const cases[] = {
      {{}, NpcType(1), 81, 1},       {{}, kPlayerType, 82, 1},   {{}, kPlayerType, 81, 0},
      {{}, NpcType(2), 83, 0},       {{10}, NpcType(2), 83, 1},  {{1012}, NpcType(1), 81, 0},
      {{10, 1012}, NpcType(2), 83, 1}, {{7}, kPlayerType, 82, 1},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    SCOPED_TRACE(i);
    g.m_HeroCopyInfo.m_mapRecords.clear();
    for (DWORD a : cases[i].activities) g.m_HeroCopyInfo.m_mapRecords[a];
    EXPECT_EQ(g.IsNameBoardShown(cases[i].type, cases[i].id), cases[i].shown);
  }
  g.m_HeroCopyInfo.m_mapRecords.clear();
}

// The terrain: the hero walks to the clicked point under a click marker lying on the ground;
// holding the button aims the walk anew at the cursor every 0.5 s until the release; a left
// press while the camera rotates only hides the cursor, and a left release then keeps the
// walk going.
TEST_F(Input, ClickingTheGroundWalksAndHoldingTheButtonKeepsWalking) {
  AimAt(m_vGround);
  D3DXVECTOR3 hit;
  ASSERT_NE(g.m_Map.GetPick(&g.m_PickRay, &hit), 0);
  hero->m_AutoFight.Start();  // the click ends the automatic features
  hero->m_AutoCollection.Arm(7);
  hero->m_AutoWalk.m_byState = CVLMClient_AutoWalk::STATE_WALKING;
  Button(SDL_BUTTON_LEFT, true);
  EXPECT_TRUE(WalksTo(m_vGround));
  EXPECT_EQ(g.m_bContinuousClick, 1);
  EXPECT_EQ(hero->m_dwWalkToItem, 0u);
  EXPECT_EQ(hero->m_AutoCollection.m_dwState, 0u);
  EXPECT_EQ(hero->m_AutoWalk.m_byState, 0u);
  EXPECT_EQ(hero->IsAutoFighting(), 0);
  ASSERT_EQ(g.m_SceneMgr.m_Effects.size(), 1u);
  const auto* effect = dynamic_cast<const CVLMClient_Normal_SceneEffect*>(*g.m_SceneMgr.m_Effects.begin());
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->m_nCount, 1);
  const CVLMClient_Core_3DObj* marker = &effect->m_Model;
  EXPECT_EQ(marker->m_strMesh, L"skill/点击/1.tz");
  EXPECT_NEAR(marker->m_vPos.x, hit.x, 1e-4);
  EXPECT_NEAR(marker->m_vPos.y, hit.y + 0.25f, 1e-4);
  EXPECT_EQ(marker->m_dwAlignMode, 2u);
  D3DXVECTOR3 normal;
  g.m_Map.GetGroundNormal(&normal, hit.x, hit.z);
  EXPECT_NEAR(marker->m_vNormal.y, normal.y, 1e-4);

  // Held: the first new aim comes 0.5 s after the press.
  const D3DXVECTOR3 next = Ground(m_vHome.x - 5.0f, m_vHome.z + 5.0f);
  AimAt(next);
  g.OnContinuousClickProcess(0.25);
  g.OnContinuousClickProcess(0.25);
  EXPECT_TRUE(WalksTo(m_vGround));
  g.OnContinuousClickProcess(0.01);
  EXPECT_TRUE(WalksTo(next));
  EXPECT_EQ(g.m_SceneMgr.m_Effects.size(), 2u);
  EXPECT_EQ(g.m_dContinuousClickTime, 0.0);
  // A miss aims nothing but restarts the clock.
  AimAway();
  g.OnContinuousClickProcess(0.6);
  EXPECT_TRUE(WalksTo(next));
  EXPECT_EQ(g.m_dContinuousClickTime, 0.0);

  // While the camera rotates the left button does nothing.
  AimAt(m_vGround);
  Button(SDL_BUTTON_RIGHT, true);
  ASSERT_NE(g.m_Camera.m_bRotate, 0u);
  Button(SDL_BUTTON_LEFT, false);
  EXPECT_EQ(g.m_bContinuousClick, 1);
  Button(SDL_BUTTON_LEFT, true);
  EXPECT_TRUE(WalksTo(next));
  Button(SDL_BUTTON_LEFT, false);
  Button(SDL_BUTTON_RIGHT, false);
  EXPECT_EQ(g.m_Camera.m_bRotate, 0u);
  Button(SDL_BUTTON_LEFT, false);
  EXPECT_EQ(g.m_bContinuousClick, 0);

  // Outside the world nothing walks.
  g.m_nState = F_SELECTROLE;
  AimAt(m_vHome);
  Click();
  EXPECT_TRUE(WalksTo(next));
  g.m_nState = F_GAME;
}

// An item lying on the ground: the hero walks to it to pick it up; a later ground click
// forgets it.
TEST_F(Input, ClickingAnItemOnTheGroundWalksToPickItUp) {
  CVLMClient_MapItem* item = RX_NEW(CVLMClient_MapItem, 1);
  const D3DXVECTOR3 at = Ground(m_vHome.x + 4.0f, m_vHome.z - 4.0f);
  item->m_dwID = 41;
  item->m_dwTypeID = 5001;
  item->m_vPos = at;
  g.m_MapItems[41] = item;
  g.m_pPickMapItem = item;
  AimAt(m_vGround);
  Click();
  EXPECT_EQ(hero->m_dwWalkToItem, 41u);
  EXPECT_TRUE(WalksTo(at));
  EXPECT_EQ(g.m_bContinuousClick, 0);
  EXPECT_TRUE(g.m_SceneMgr.m_Effects.empty());
  g.m_pPickMapItem = nullptr;
  Click();
  EXPECT_EQ(hero->m_dwWalkToItem, 0u);
  EXPECT_TRUE(WalksTo(m_vGround));
}

// A waiting ground-target skill: a click that misses the ground leaves it waiting, a click
// on the ground casts it there without walking, a right press gives it up without rotating.
TEST_F(Input, AWaitingGroundSkillIsCastByAClickOrGivenUp) {
  AddNPC(51, NpcType(1));
  Under({{51, NpcType(1)}});
  g.m_dwPendingPointSkill = 3301010101;
  g.m_GUI_Mgr.m_Cursor.SetMode(101, 1);
  AimAway();
  Click();
  EXPECT_TRUE(AttackCalls().empty());
  EXPECT_EQ(g.m_dwPendingPointSkill, 3301010101u);
  AimAt(m_vGround);
  Click();
  ASSERT_EQ(AttackCalls().size(), 1u);
  const CVLMClient_Hero::CAttackCall& call = AttackCalls()[0];
  EXPECT_EQ(call.dwSkillID, 3301010101u);
  EXPECT_EQ(call.dwTargetID, 0u);
  EXPECT_EQ(call.bPos, 1);
  EXPECT_NEAR(call.vPos.x, m_vGround.x, 0.3f);
  EXPECT_NEAR(call.vPos.z, m_vGround.z, 0.3f);
  EXPECT_EQ(call.nFlag, 1);
  EXPECT_TRUE(WalksTo(m_vHome));
  EXPECT_EQ(g.m_dwSelectID, 0u);  // the monster under the cursor is left alone

  Button(SDL_BUTTON_RIGHT, true);
  EXPECT_EQ(g.m_dwPendingPointSkill, 0u);
  EXPECT_EQ(g.m_GUI_Mgr.m_Cursor.GetMode(), 0);
  EXPECT_EQ(g.m_Camera.m_bRotate, 0u);
  EXPECT_EQ(g.m_dwSelectID, 0u);
  Button(SDL_BUTTON_RIGHT, false);
}

// Right-drag: the press selects the nearest actor and starts the rotation, the DirectInput
// mouse's relative motion turns the camera while the cursor stays hidden and put, the release
// ends it and puts the cursor back. Motion without the rotation turns nothing.
TEST_F(Input, RightDragRotatesTheCameraByRelativeMotion) {
  ASSERT_NE(g.m_pMouseDevice, nullptr);
  AddPlayer(61);
  Under({{61, kPlayerType}});
  hero->m_dwWalkToItem = 9;
  EXPECT_EQ(g.ProcessMouse(), 1);  // acquires the device (the window was hidden at start-up)
  const float yaw = g.m_Camera.m_fYaw;
  Motion(30, 0);
  EXPECT_EQ(g.ProcessMouse(), 1);
  EXPECT_EQ(g.m_Camera.m_fYaw, yaw);

  ASSERT_TRUE(SetCursorPos(200, 150));
  // The press reaches the camera in render coordinates.
  g.m_fRenderScale[0] = 1.5f;
  g.m_fRenderScale[1] = 0.5f;
  Button(SDL_BUTTON_RIGHT, true, kX, kY + 1);
  g.m_fRenderScale[0] = g.m_fRenderScale[1] = 1.0f;
  EXPECT_EQ(g.m_Camera.m_nLastX, kX * 3 / 2);
  EXPECT_EQ(g.m_Camera.m_nLastY, (kY + 1) / 2);
  EXPECT_NE(g.m_Camera.m_bRotate, 0u);
  EXPECT_EQ(GetCapture(), g.m_hWnd);
  EXPECT_EQ(g.m_dwSelectID, 61u);
  EXPECT_EQ(hero->m_dwWalkToItem, 0u);
  POINT pressed{};
  ASSERT_TRUE(GetCursorPos(&pressed));
  for (int i = 0; i < 4; ++i) Motion(10, 0, kX, kY + 1);
  Motion(-5, 0, kX, kY + 1);
  EXPECT_EQ(g.ProcessMouse(), 1);
  EXPECT_NEAR(g.m_Camera.m_fYaw, yaw - 35.0f * CVLMClient_Core_Camera::msc_fTurn, 1e-5);
  EXPECT_FALSE(tzp::CursorShown());
  Motion(40, 0, kX + 60, kY + 10);  // a pointer that moved anyway
  Button(SDL_BUTTON_RIGHT, false, kX + 60, kY + 10);
  EXPECT_EQ(g.m_Camera.m_bRotate, 0u);
  EXPECT_EQ(GetCapture(), nullptr);
  POINT back{};
  ASSERT_TRUE(GetCursorPos(&back));
  EXPECT_EQ(back.x, pressed.x);
  EXPECT_EQ(back.y, pressed.y);
  // The motion before the release came after the last read: it still turns nothing now.
  const float after = g.m_Camera.m_fYaw;
  EXPECT_EQ(g.ProcessMouse(), 1);
  EXPECT_EQ(g.m_Camera.m_fYaw, after);
}

// The mouse step of a frame is skipped without the focus, and a device that keeps failing
// while acquiring succeeds ends the step after a few reads.
TEST_F(Input, TheMouseStepGivesUpWithoutEndlessRetries) {
  IDirectInputDevice8W* device = g.m_pMouseDevice;
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(g.ProcessMouse(), 1);
  ShowWindow(g.m_hWnd, SW_HIDE);
  Pump();
  EXPECT_EQ(g.ProcessMouse(), 0);
  ShowWindow(g.m_hWnd, SW_SHOW);
  Pump();
  EXPECT_EQ(g.ProcessMouse(), 1);
  // Unbuffered: every read fails while every acquire succeeds.
  device->Unacquire();
  DIPROPDWORD size{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, 0};
  ASSERT_EQ(device->SetProperty(DIPROP_BUFFERSIZE, &size.diph), DI_OK);
  EXPECT_EQ(g.ProcessMouse(), 0);
  // An overflowing buffer is read again after the notice.
  device->Unacquire();
  size.dwData = 4;
  ASSERT_EQ(device->SetProperty(DIPROP_BUFFERSIZE, &size.diph), DI_OK);
  ASSERT_EQ(device->Acquire(), DI_OK);
  for (int i = 0; i < 5; ++i) Motion(1, 1);
  EXPECT_EQ(g.ProcessMouse(), 1);
  g.ReleaseMouse();
  EXPECT_EQ(g.m_pMouseDevice, nullptr);
  EXPECT_EQ(g.ProcessMouse(), 0);
}

// The wheel zooms in the world, not while a blocking box is open, not outside the world.
TEST_F(Input, TheWheelZoomsOnlyInTheWorldWithoutABlockingBox) {
  const float start = g.m_Camera.m_fDistance;
  Wheel(1);
  EXPECT_NEAR(g.m_Camera.m_fDistance, start - 0.24f, 1e-4);
  CVLMClient_GUI_MsgBoxInfo* box = g.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInfo;
  ASSERT_NE(box, nullptr);
  box->Show(1);
  ASSERT_EQ(g.m_GUI_Mgr.m_ModalChain.IsBlocking(), 1);
  Wheel(1);
  EXPECT_NEAR(g.m_Camera.m_fDistance, start - 0.24f, 1e-4);
  box->Show(0);
  g.m_nState = F_SELECTROLE;
  Wheel(1);
  EXPECT_NEAR(g.m_Camera.m_fDistance, start - 0.24f, 1e-4);
  g.m_nState = F_GAME;
  Wheel(-1);
  EXPECT_NEAR(g.m_Camera.m_fDistance, start, 1e-4);
}

}  // namespace
