// The client against the scripted server's world: log in, create and select a role, enter
// map 1 with the world's actors, walk to a monster and strike it until it dies, pick up its
// drop into the bag and use a bag item, chat and read the answer, talk to the talk NPC, walk
// into the portal and arrive on map 2; the server refuses what is out of bounds. A fight
// started by one use of the class attack at a monster that walks away, and the pick under the
// cursor on map 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <mutex>
#include <numeric>
#include <thread>

#include <d3dx9tex.h>

#include "TestGameServer.h"
#include "TestSupport.h"
#include "TestWebHost.h"
#include "RXGraphics_Texture.h"
#include "VLMClient_GUI_Rolling.h"
#include "tzp_filechooser.h"
#include "TestWorld.h"
#include "VLClient_Engine.h"
#include "RXGraphics.h"
#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_GUI_KungHeiFatChoi.h"
#include "VLMClient_GUI_LoadingMap.h"
#include "RXGUI_Image.h"
#include "VLMClient_GUI_Skill.h"
#include "VLMClient_GUI_SkillHelper.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_MapItem.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_NPC.h"
#include "VLMClient_InputScript.h"
#include "VLMClient_Player.h"
#include "VLMCommon_Msg_C2G.h"
#include "VLMCommon_Msg_Path.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_Booth.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_ZuoQiQiangHua.h"
#include "VLMClient_GUI_ModalChain.h"
#include "VLMClient_GUI_MsgMoneyInput.h"
#include "VLMClient_ZuoQiQiangHua.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_GUI_NewTitle.h"
#include "VLMClient_GUI_Trade.h"
#include "VLMClient_GUI_Vendor.h"
#include "VLMClient_Booth.h"
#include "VLMClient_Vendor.h"
#include "VLMClient_Trade.h"
#include "VLMClient_GUI_CuoHe.h"
#include "VLMClient_GUI_FriendChat.h"
#include "VLMClient_GUI_Horn.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Rich.h"
#include "VLMClient_GUI_Friend.h"
#include "VLMClient_Friend.h"
#include "RXGUI_Button.h"
#include "VLMClient_GUI_Head.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_ForgeSlots.h"
#include "VLMClient_4In1.h"
#include "VLMClient_EquipTL3TOTL4.h"
#include "TableGen_All.h"
#include "RXGUI_CheckBox.h"
#include "VLMClient_GUI_EquipBag.h"
#include "VLMClient_GUI_Storage.h"
#include "VLMClient_GUI_ShopShenmi.h"
#include "VLMClient_GUI_VIPShop.h"
#include "VLMClient_GUI_Shop.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_ShopSelf.h"
#include "VLMCommon_Item.h"
#include "VLMCommon.h"
#include "VLMClient_Shop.h"
#include "VLMClient_Storage.h"
#include "VLMClient_FengLing.h"
#include "VLMClient_GUI_ChangeFengLing.h"
#include "VLMClient_ItemGetBack.h"
#include "VLMClient_JingMai.h"
#include "VLMClient_MingGe.h"
#include "VLMClient_Msg_BoxNames.h"
#include "VLMClient_GUI_WatchEquipAll.h"
#include "VLMClient_GUI_Menu.h"
#include "VLMClient_GUI_WatchOther.h"
#include "VLMClient_WatchSoul.h"
#include "VLMClient_Item.h"
#include "VLMCommon_Table_PlayerBase.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_Msg_BoxNames.h"
#include "VLMCommon_Table_AddAttr.h"
#include "VLMCommon_Table_AddAttrMgr.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_YS_AttrLevelGaiLv.h"
#include "VLMClient_GUI_FindTeam.h"
#include "VLMClient_Msg_BoxNames.h"
#include "VLMClient_Team.h"
#include "VLMClient_GUI_NpcDlg.h"
#include "VLMClient_GUI_MiniMap.h"
#include "TableGen_Base.h"
#include "VLMClient_Buffer.h"
#include "VLMClient_GUI_PortalMap.h"
#include "VLMClient_GUI_SceneEffect.h"
#include "VLMClient_GUI_ToolTip.h"
#include "TableGen_Task.h"
#include "VLMClient_TaskMgr.h"
#include "TestWebHost.h"
#include "VLMClient_GUI_Mail.h"
#include "VLMClient_GUI_MailMenu.h"
#include "VLMClient_Mail.h"
#include "VLMClient_GUI_RMB2YXB.h"
#include "VLMClient_GUI_RMBShop.h"
#include "VLMClient_GUI_SellRMB.h"
#include "VLMClient_GUI_Gift.h"
#include "VLMClient_GUI_ReceiveGift.h"
#include "VLMClient_RMB2YXB.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_GUI_RevolvingTip.h"
#include "VLMClient_GUI_Answer.h"
#include "VLMClient_GUI_BaoMing.h"
#include "VLMClient_GUI_GuaJiMap.h"
#include "VLMClient_GUI_Tip.h"
#include "VLMClient_GUI_YCBM.h"
#include "VLMClient_GUI_JueZhanTianJingCheng.h"
#include "VLMClient_GUI_YYSG.h"
#include "VLMClient_GUI_YaBao.h"
#include "VLMClient_YYSG.h"
#include "VLMClient_Modal.h"
#include "VLMClient_WeiboBind.h"
#include "VLMClient_GUI_GMWatchItem.h"
#include "VLMClient_GUI_GMWnd.h"

namespace {

using tzt::World;

// The client's walks (321) and attacks (210) as they are sent.
std::atomic<int> g_nWalksSent{0};
std::atomic<int> g_nAttacksSent{0};
void CountSent(const CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg->m_wType == 321) ++g_nWalksSent;
  if (pMsg->m_wType == 210) ++g_nAttacksSent;
}

class WorldServer : public ::testing::Test {
protected:
  void SetUp() override {
    m_World.reset(new World(m_Server, [this](const std::string& line) {
      std::lock_guard<std::mutex> guard(m_LogLock);
      m_Log.push_back(line);
    }));
    m_World->Start();
    ASSERT_TRUE(m_Server.Start());
    ASSERT_TRUE(m_World->Web().Start());
    m_Engine.reset(new vlt::Engine(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    vlt::WriteText(m_Engine->m_Folder / "sl.dat", tzt::DemoServerList(m_Server.Port(), 1, 0, m_World->Web().Port()));
    ASSERT_TRUE(m_Engine->Start());
    g.Process();
  }
  void TearDown() override {
    CVLMClient_Core_Global::ms_pfnSendTrace = nullptr;
    m_Engine.reset();
    m_World->Web().Stop();
    m_Server.Stop();
    m_World.reset();
  }
  // Frames of the client's time at about the wall clock's pace, until the condition holds
  // (a minute ends only a hang).
  bool Until(const std::function<bool()>& condition, int nFrames = 6000) {
    auto last = std::chrono::steady_clock::now();
    for (int i = 0; i < nFrames; ++i) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      const auto now = std::chrono::steady_clock::now();
      const double dt = std::min(0.05, std::chrono::duration<double>(now - last).count());
      g.ProcessFrame(dt);
      m_dClientTime += dt;
      last = now;
    }
    return condition();
  }
  // An input script written to the client's folder and played in the client's frames until it
  // ends (a hang ends the wait): whether it loaded and how it ended; it is released afterwards.
  struct ScriptRun {
    bool loaded = false;
    CVLMClient_InputScript::RESULT result = CVLMClient_InputScript::R_RUNNING;
  };
  ScriptRun PlayScript(const std::string& name, const std::string& text, int nFrames = 12000) {
    const std::string file = (m_Engine->m_Folder / name).string();
    vlt::WriteText(file, text);
    setenv("VL_INPUT_SCRIPT", file.c_str(), 1);
    g.ReleaseInputScript();
    g.m_bInputScriptChecked = 0;
    Until([&] {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      return g.m_bInputScriptChecked != 0 &&
             (g.m_pInputScript == nullptr || g.m_pInputScript->Result() != CVLMClient_InputScript::R_RUNNING);
    }, nFrames);
    unsetenv("VL_INPUT_SCRIPT");
    ScriptRun run;
    run.loaded = g.m_pInputScript != nullptr;
    if (run.loaded) run.result = g.m_pInputScript->Result();
    g.ReleaseInputScript();
    return run;
  }
  // The lines of the server's log that hold the text.
  size_t Logged(const std::string& text) {
    std::lock_guard<std::mutex> guard(m_LogLock);
    return static_cast<size_t>(
        std::count_if(m_Log.begin(), m_Log.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }
  std::string Log() {
    std::lock_guard<std::mutex> guard(m_LogLock);
    std::string all;
    for (const std::string& l : m_Log) all += l + "\n";
    return all;
  }
  // Logged in, a role created and selected: in the world on map 1 with the world's actors.
  void Enter() {
    ASSERT_EQ(g.ChooseServer(1, 0), 1);
    ASSERT_TRUE(Until([&] { return g.GetState() == F_CONNECTED; }));
    ASSERT_EQ(g.RequestLogin(L"demo", L"demo-password"), 1);
    ASSERT_TRUE(Until([&] { return g.GetState() == F_SELECTROLE; }));
    CVLMCommon_Msg_C2G_CreatePlayer create;
    create.Fill_P(World::kHeroType, 0, L"英雄", 0, 0);
    create.Pad();
    g.Send(&create);
    ASSERT_TRUE(Until([&] { return g.m_Login.m_PlayerCount == 1; }));
    CVLMCommon_Msg_C2G_SelectPlayer select;
    select.Fill(1001);
    g.Send(&select);
    ASSERT_TRUE(Until([&] {
      return g.GetState() == F_GAME && g.m_pHero != nullptr && g.m_Map.m_dwMapTypeID == 1 &&
             g.FindNPC(900001) != nullptr && g.FindPlayer(World::kPasserby) != nullptr;
    }));
  }
  // The hero walks (its own path request) to a point and the server has it there.
  void WalkTo(float x, float z) {
    ASSERT_NE(g.m_pHero, nullptr);
    D3DXVECTOR3 to(x, 0.0f, z);
    ASSERT_NE(g.m_pHero->Go(&to), 0);
    ASSERT_TRUE(Until([&] {
      float sx = 0, sz = 0;
      m_World->HeroPos(sx, sz);
      const D3DXVECTOR3 at = g.m_pHero->GetPos();
      return std::hypot(sx - x, sz - z) < 0.5f && std::hypot(at.x - x, at.z - z) < 0.5f;
    })) << Log();
  }
  // The entry's notices (the message box, the typewriter line, the play-time notice) out of
  // the way of clicks.
  void HideNotices() {
    for (CRXGUI_Chain* chain :
         {static_cast<CRXGUI_Chain*>(&g.m_GUI_Mgr.m_ModalChain), static_cast<CRXGUI_Chain*>(&g.m_GUI_Mgr.m_Chain)}) {
      for (int layer = 0; layer < CRXGUI_Chain::msc_nLayers; ++layer) {
        const CRXKernel_List<CRXGUI_Dialog>& list = chain->m_Layer[layer];
        for (CRXGUI_Dialog* d = list.Head(); d != nullptr; d = list.Next(d)) {
          if (d->m_wID == 310 || d->m_wID == 8300 || d->m_wID == 9998) d->Show(0);
        }
      }
    }
  }
  // Where a point of the world lies on the screen (the render target's pixels); false off it.
  bool ScreenOf(const D3DXVECTOR3& p, POINT* out) {
    const CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
    if (graphics == nullptr) return false;
    const D3DVIEWPORT9 viewport = graphics->m_Viewport;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    D3DXVECTOR3 screen;
    if (D3DXVec3Project(&screen, &p, &viewport, &g.m_Camera.m_Proj, &g.m_Camera.m_View, &identity) == nullptr) return false;
    *out = POINT{static_cast<LONG>(screen.x), static_cast<LONG>(screen.y)};
    return out->x >= 0 && out->y >= 0 && out->x < static_cast<LONG>(viewport.Width) &&
           out->y < static_cast<LONG>(viewport.Height);
  }
  // A left click at a point of the screen, as the window delivers it.
  void ClickAt(POINT at) {
    g.OnLButtonDown(MK_LBUTTON, MAKELPARAM(at.x, at.y));
    g.OnLButtonUp(0, MAKELPARAM(at.x, at.y));
  }
  void Attack(BYTE seq, DWORD npc) {
    CVLMCommon_Msg_C2G_BeginAttack attack;
    attack.Fill(seq, 1001, World::kMonsterType, npc);
    g.Send(&attack);
  }

  // The client's time that the frames of Until have stepped.
  double m_dClientTime = 0.0;
  tzt::GameServer m_Server;
  std::unique_ptr<World> m_World;
  std::mutex m_LogLock;
  std::vector<std::string> m_Log;
  std::unique_ptr<vlt::Engine> m_Engine;
  CVLMClient_Global& g = g_Global;
};

TEST_F(WorldServer, FightLootChatTalkAndThePortal) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  EXPECT_NE(g.FindNPC(World::kTalker), nullptr);
  EXPECT_NE(g.FindNPC(900003), nullptr);
  // The hero carries the world's buff.
  ASSERT_TRUE(Until([&] { return !hero->m_listBuffs[1].empty() || !hero->m_listBuffs[0].empty(); }));
  // The monsters wander: a path of the server moves one.
  CVLMClient_NPC* monster = g.FindNPC(900001);
  const D3DXVECTOR3 start = monster->GetPos();
  ASSERT_TRUE(Until([&] {
    CVLMClient_NPC* m = g.FindNPC(900001);
    return m != nullptr && std::hypot(m->GetPos().x - start.x, m->GetPos().z - start.z) > 0.5f;
  }));

  // Walk beside the monster, then strike it until it dies: four strikes of 30 take its 100 HP.
  WalkTo(101.0f, 100.0f);
  for (BYTE seq = 1; seq <= 4; ++seq) {
    Attack(seq, 900001);
    ASSERT_TRUE(Until([&] { return Logged("attack 210 (skill 1001 at 201001/900001): 640") == seq; }));
  }
  ASSERT_TRUE(Until([&] { return g.FindMapItem(800001) != nullptr; }));
  EXPECT_EQ(Logged("HP 0); it dies and drops item 800001"), 1u);
  // Dead, it leaves the view; a strike at it now is refused.
  ASSERT_TRUE(Until([&] { return g.FindNPC(900001) == nullptr; }));
  Attack(5, 900001);
  ASSERT_TRUE(Until([&] { return Logged("refused: no such live monster here (202)") == 1; }));

  // The hero picks its drop up (the walk to the item sends the request) into bag slot 2.
  const CVLMClient_MapItem* drop = g.FindMapItem(800001);
  hero->m_dwWalkToItem = 800001;
  WalkTo(drop->m_vPos.x, drop->m_vPos.z);
  ASSERT_TRUE(Until([&] { return hero->m_Bag.GetItem(2) != nullptr; }));
  EXPECT_EQ(hero->m_Bag.GetItem(2)->m_dwTypeID, World::kDropType);
  EXPECT_EQ(g.FindMapItem(800001), nullptr);
  EXPECT_EQ(m_World->Bag().count(2), 1u);

  // The monster comes back after its seconds.
  ASSERT_TRUE(Until([&] { return g.FindNPC(900001) != nullptr; }));
  EXPECT_EQ(g.FindNPC(900001)->GetHP(), World::kMonsterHP);

  // A bag item used: the server takes it and the bag slot empties.
  CVLMCommon_Msg_CG_UseItem use;
  use.Fill(2, 0);
  g.Send(&use);
  ASSERT_TRUE(Until([&] { return hero->m_Bag.GetItem(0) == nullptr; }));
  EXPECT_EQ(m_World->Bag().count(0), 0u);

  // A chat line comes back under the hero's id, and the passer-by answers it.
  CVLMClient_GUI_Chat* chat = g.m_GUI_Mgr.m_Chain.m_pChat;
  ASSERT_NE(chat, nullptr);
  CVLMCommon_Msg_CG_Chat line;
  line.Fill(12345, 0, L"", L"大家好");
  g.Send(&line);
  auto heard = [&](const std::wstring& text) { return chat->PanesHold(text); };
  ASSERT_TRUE(Until([&] { return heard(L"大家好") && heard(L"你好！小心那边的怪物。"); }));
  EXPECT_EQ(Logged("chat 124 on channel 0"), 1u);

  // The talk NPC answers within reach.
  WalkTo(97.0f, 97.0f);
  CVLMCommon_Msg_C2G_NpcTalkRequest talk;
  talk.Fill(World::kTalker);
  g.Send(&talk);
  ASSERT_TRUE(Until([&] { return Logged("talk 422 to 900010: its text (204)") == 1; }));

  // Into the portal beside the start: the server switches to map 2.
  D3DXVECTOR3 portal(117.0f, 0.0f, 100.0f);
  ASSERT_NE(hero->Go(&portal), 0);
  ASSERT_TRUE(Until([&] { return g.GetState() == F_GAME && g.m_Map.m_dwMapTypeID == 2 && g.FindNPC(900005) != nullptr; }));
  EXPECT_EQ(g.m_pHero, hero);
  EXPECT_LT(std::hypot(hero->GetPos().x - 60.0f, hero->GetPos().z - 60.0f), 0.5f);
  EXPECT_EQ(g.FindNPC(900003), nullptr);
  EXPECT_EQ(m_World->HeroMap(), 2u);
}

// Requests out of bounds change nothing in the world: each is logged as refused.
TEST_F(WorldServer, OutOfBoundsRequestsAreRefused) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  const struct {
    tzt::Bytes request;
    const char* refusal;
  } cases[] = {
      // A monster (type 201001) beyond reach, an unknown monster, the talk NPC attacked, a
      // request cut short.
      {tzt::GameServer::Message(210, {1, 0xE9, 3, 0, 0, 0x29, 0x11, 3, 0, 0xA1, 0xBB, 0x0D, 0}), "refused: the hero is"},
      {tzt::GameServer::Message(210, {2, 0xE9, 3, 0, 0, 0x29, 0x11, 3, 0, 0x39, 0x30, 0, 0}), "refused: no such live monster"},
      {tzt::GameServer::Message(210, {3, 0xE9, 3, 0, 0, 0x21, 0x15, 3, 0, 0xAA, 0xBB, 0x0D, 0}), "refused: no such live monster"},
      {tzt::GameServer::Message(210, {4, 0xE9, 3}), "attack 210 refused: 7 bytes"},
      // Items: an unknown map item, a slot past the bag, an empty slot, another container.
      {tzt::GameServer::Message(65, {1, 2, 3, 4}), "refused: no such item here"},
      {tzt::GameServer::Message(72, {2, 40}), "refused: not a bag slot"},
      {tzt::GameServer::Message(72, {2, 39}), "refused: the slot is empty"},
      {tzt::GameServer::Message(72, {9, 0}), "refused: not a bag slot"},
      // The talk NPC's id wrong; a chat line without its terminator and a command line.
      {tzt::GameServer::Message(422, {1, 0, 0, 0}), "talk 422 to 1 refused"},
      {tzt::GameServer::Message(124, tzt::Bytes(28, 0x41)), "refused: no terminated text"},
  };
  // Far from every monster (900001 wanders around 103, 100).
  WalkTo(80.0f, 100.0f);
  for (const auto& c : cases) {
    const size_t before = Logged(c.refusal);
    std::vector<BYTE> request(c.request.begin(), c.request.end());
    g.Send(reinterpret_cast<CRXNetwork_Parser_Msg*>(request.data()));
    ASSERT_TRUE(Until([&] { return Logged(c.refusal) > before; })) << c.refusal;
  }
  // A walk off the map is refused and the hero stays where the server has it.
  CVLMCommon_Msg_C2G_Path_Player walk;
  walk.PushPoint(80.0f, 100.0f);
  walk.PushPoint(600.0f, 100.0f);
  walk.Fill_P(hero->m_dwPathSeed, 0.0f);
  g.Send(&walk);
  ASSERT_TRUE(Until([&] { return Logged("is off the map") == 1; }));
  float x = 0, z = 0;
  m_World->HeroPos(x, z);
  EXPECT_NEAR(x, 80.0f, 0.5f);
  EXPECT_NEAR(z, 100.0f, 0.5f);
  // A command line is not echoed; one the world's GM does not know is only logged.
  CVLMCommon_Msg_CG_Chat gm;
  gm.Fill(hero->m_dwID, 2, L"", L"gm KickPlayerByID 900002");
  g.Send(&gm);
  ASSERT_TRUE(Until([&] { return Logged("gm line not obeyed") == 1; }));
  // Nothing died, nothing dropped.
  for (const World::Monster& m : m_World->Monsters()) EXPECT_EQ(m.hp, World::kMonsterHP) << m.id;
  EXPECT_TRUE(m_World->GroundItems().empty());
  // The two potions, and the item tips' better weapon and recipe.
  EXPECT_EQ(m_World->Bag().size(), 4u);
}

}  // namespace

namespace {

// The example feature: the shop NPC's dialog offers the potion; choosing it takes the price
// from the hero's money and puts a potion into the bag, both as the client sees them.
TEST_F(WorldServer, TheShopSellsThePotionIntoTheBagForMoney) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  ASSERT_TRUE(Until([&] { return hero->GetMoney(CVLMCommon_Player::MONEY_TYPE_0) == World::kStartMoney; }));
  ASSERT_TRUE(Until([&] { return g.FindNPC(900011) != nullptr; }));
  // A choice before any talk is refused.
  CVLMCommon_Msg_C2G_NpcTalkChoose choose;
  choose.Fill(9, 1);
  g.Send(&choose);
  ASSERT_TRUE(Until([&] { return Logged("refused: no NPC talked to") == 1; }));
  // The shop NPC talks with its option.
  WalkTo(94.0f, 99.0f);
  CVLMCommon_Msg_C2G_NpcTalkRequest talk;
  talk.Fill(900011);
  g.Send(&talk);
  CVLMClient_GUI_NpcDlg* dialog = g.m_GUI_Mgr.m_Chain.m_pNpcDlg;
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(Until([&] { return dialog->m_dwNpcID == 900011 && dialog->m_Options.size() == 5; })) << Log();
  EXPECT_EQ(dialog->m_Options.begin()->second.strText, L"购买药水（20两）");
  EXPECT_EQ(dialog->m_Options.begin()->second.byKind, 9);
  // An option the NPC does not have is refused; the potion is bought.
  CVLMCommon_Msg_C2G_NpcTalkChoose other;
  other.Fill(9, 7);
  g.Send(&other);
  ASSERT_TRUE(Until([&] { return Logged("has no such option") == 1; }));
  g.Send(&choose);
  ASSERT_TRUE(Until([&] { return hero->m_Bag.GetItem(2) != nullptr; })) << Log();
  EXPECT_EQ(hero->m_Bag.GetItem(2)->m_dwTypeID, World::kDropType);
  ASSERT_TRUE(Until([&] { return hero->GetMoney(CVLMCommon_Player::MONEY_TYPE_0) == World::kStartMoney - 20; }));
  EXPECT_EQ(m_World->Money(), World::kStartMoney - 20);
  EXPECT_EQ(m_World->Bag().count(2), 1u);
  // The talk NPC offers the same option.
  WalkTo(96.0f, 97.0f);
  talk.Fill(World::kTalker);
  g.Send(&talk);
  // The talk NPC's options: the potion among them (the quest may offer its own).
  ASSERT_TRUE(Until([&] { return dialog->m_dwNpcID == World::kTalker && !dialog->m_Options.empty(); }));
  g.Send(&choose);
  ASSERT_TRUE(Until([&] { return hero->m_Bag.GetItem(3) != nullptr; }));
  EXPECT_EQ(m_World->Money(), World::kStartMoney - 40);
  // A click on the line in the shop NPC's dialog buys one more, and the dialog stays open with
  // the answer.
  WalkTo(94.0f, 99.0f);
  talk.Fill(900011);
  g.Send(&talk);
  ASSERT_TRUE(Until([&] { return dialog->m_dwNpcID == 900011 && dialog->m_Options.size() == 5; })) << Log();
  const WORD button = dialog->m_Options.begin()->first;
  const size_t items = m_World->Bag().size();
  dialog->OnCommand(MAKELONG(0, button), MAKELONG(0, 1101));
  ASSERT_TRUE(Until([&] { return m_World->Bag().size() == items + 1; })) << Log();
  ASSERT_TRUE(Until([&] { return hero->GetMoney(CVLMCommon_Player::MONEY_TYPE_0) == World::kStartMoney - 60; }));
  EXPECT_EQ(m_World->Money(), World::kStartMoney - 60);
  EXPECT_EQ(Logged("choice 352 of option 9/1 of NPC 900011: taken"), 2u);
  EXPECT_NE(dialog->m_bShow, 0);
}

// The skill window's upgrade: the box's request (CG 113) raises the skill one level, the
// window's column shows the new level; a skill at the top level is refused.
TEST_F(WorldServer, TheSkillUpgradeRaisesTheColumnsSkill) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  ASSERT_TRUE(Until([&] { return hero->HasSkill(1001); })) << Log();
  CVLMClient_GUI_SkillHelper& helper = g.m_GUI_Mgr.m_Chain.m_SkillHelper;
  ASSERT_NE(helper.m_pSkill, nullptr);
  EXPECT_EQ(helper.GetColumnSkillId(1), 1001u);
  EXPECT_EQ(helper.GetColumnSkillId(2), 33001u);  // not learned yet: the level-1 skill
  // The hero's set-up fills the columns: learned ones in colour, the others greyed, none news.
  CVLMClient_GUI_Skill* window = helper.m_pSkill;
  ASSERT_NE(window->GetSkillIcon(1), nullptr);
  EXPECT_EQ(window->GetSkillIcon(0)->m_dwFrame, 0u);
  EXPECT_EQ(window->GetSkillIcon(1)->m_dwFrame, 1u);
  EXPECT_TRUE(window->m_NewColumns.empty());
  EXPECT_EQ(window->m_bMarkNew, 1u);
  CVLMCommon_Msg_CG_SkillUpgrade upgrade;
  upgrade.Fill(1001, 0);
  g.Send(&upgrade);
  ASSERT_TRUE(Until([&] { return hero->HasSkill(1002); })) << Log();
  EXPECT_FALSE(hero->HasSkill(1001));
  EXPECT_EQ(helper.GetColumnSkillId(1), 1002u);
  upgrade.Fill(1005, 0);
  g.Send(&upgrade);
  ASSERT_TRUE(Until([&] { return Logged("the upgrade of skill 1005 is refused") == 1; })) << Log();
}

// The training phrase "修炼" brings the level-1 hero to level 2, and the skill window's first
// upgrade button, disabled before, can be clicked.
TEST_F(WorldServer, TheTrainingPhraseLetsTheHeroClickTheFirstUpgrade) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  ASSERT_TRUE(Until([&] { return hero->HasSkill(1001); })) << Log();
  CVLMClient_GUI_Skill* window = g.m_GUI_Mgr.m_Chain.m_SkillHelper.m_pSkill;
  ASSERT_NE(window, nullptr);
  window->Show(1);
  CRXGUI_Button* upgrade = window->GetUpgradeButton(0);
  ASSERT_NE(upgrade, nullptr);
  ASSERT_TRUE(Until([&] { return upgrade->m_bShow != 0 && upgrade->IsDisable() != 0; })) << Log();
  EXPECT_EQ(hero->GetLevel(), 1);
  CVLMCommon_Msg_CG_Chat line;
  line.Fill(12345, 0, L"", L"修炼");
  g.Send(&line);
  ASSERT_TRUE(Until([&] { return hero->GetLevel() == 2; })) << Log();
  ASSERT_TRUE(Until([&] { return upgrade->IsDisable() == 0; })) << Log();
  EXPECT_EQ(Logged("the hero trains to level 2 (693)"), 1u);
  window->Show(0);
}

// The achievements: the phrase "成就" grants achievement 4 (266), which the new-title window
// announces; wearing it (337) is answered with the hero's worn title (233), taking it off
// with 255; a title not granted is refused.
TEST_F(WorldServer, AnAchievementIsGrantedAndItsTitleWornAndTakenOff) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  ASSERT_TRUE(Until([&] { return hero->HasSkill(1001); })) << Log();
  const auto granted = [&] { return hero->HaveChengJiu(static_cast<CVLMCommon_Logic_ChengJiu::E_ChengJiuType>(4)); };
  EXPECT_FALSE(granted());
  CVLMCommon_Msg_C2G_SetTitle wear;
  wear.Fill(4);
  g.Send(&wear);
  ASSERT_TRUE(Until([&] { return Logged("title 4 is not the hero's") == 1; })) << Log();
  CVLMCommon_Msg_CG_Chat line;
  line.Fill(12345, 0, L"", L"成就");
  g.Send(&line);
  ASSERT_TRUE(Until(granted)) << Log();
  CVLMClient_GUI_NewTitle* title = g.m_GUI_Mgr.m_Chain.m_pNewTitle;
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->IsShow(), 1);
  EXPECT_EQ(title->m_Current, 4);
  g.Send(&wear);
  ASSERT_TRUE(Until([&] { return hero->m_byTitleID == 4; })) << Log();
  CVLMCommon_Msg_C2G_SetTitle off;
  off.Fill(255);
  g.Send(&off);
  ASSERT_TRUE(Until([&] { return hero->m_byTitleID == 255; })) << Log();
  EXPECT_EQ(Logged("the hero wears title 4 (337 -> 233)"), 1u);
}

// The mount enhancement: the phrase "坐骑强化" opens it (114, activity flag 15) with a mount and
// the stone in the bag; the bag mount is chosen (89 both ways), enhanced once (628 0: level 1)
// and again (628 1: back to 0), taken out (108) and the enhancement closed (67).
TEST_F(WorldServer, TheMountEnhancementChoosesEnhancesAndCloses) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  ASSERT_TRUE(Until([&] { return hero->HasSkill(1001); })) << Log();
  CVLMCommon_Msg_CG_Chat line;
  line.Fill(12345, 0, L"", L"坐骑强化");
  g.Send(&line);
  const DWORD open = 1u << CVLMClient_ZuoQiQiangHua::msc_byActivity;
  CVLMClient_ItemZuoQi* mount = nullptr;
  ASSERT_TRUE(Until([&] {
    for (BYTE s = 0; s < 49 && mount == nullptr; ++s) mount = dynamic_cast<CVLMClient_ItemZuoQi*>(hero->GetBagItem(s));
    return (hero->m_ActivityFlags & open) != 0 && mount != nullptr;
  })) << Log();
  CVLMClient_ZuoQiQiangHua& state = hero->m_ZuoQiQiangHua;
  ASSERT_TRUE(state.RequestEnhance(mount));
  ASSERT_TRUE(Until([&] { return state.GetSelectedMount() == mount; })) << Log();
  EXPECT_EQ(state.GetSource(), 2);
  const BYTE level = mount->m_byQiangHuaLevel;
  CVLMClient_ZuoQiQiangHua::SendConfirm();
  ASSERT_TRUE(Until([&] { return mount->m_byQiangHuaLevel == level + 1; })) << Log();
  EXPECT_EQ(mount->m_byBind, 1);
  CVLMClient_ZuoQiQiangHua::SendConfirm();
  ASSERT_TRUE(Until([&] { return mount->m_byQiangHuaLevel == level; })) << Log();
  CVLMCommon_Msg_CG_ZuoQiQiangHuaRequest remove;
  g.Send(&remove);
  ASSERT_TRUE(Until([&] { return state.GetSelectedMount() == nullptr; })) << Log();
  CVLMClient_ZuoQiQiangHua::SendClose();
  ASSERT_TRUE(Until([&] { return (hero->m_ActivityFlags & open) == 0; })) << Log();
  EXPECT_EQ(Logged("the mount enhancement answers 0 (314 -> 628)"), 1u);
  EXPECT_EQ(Logged("the mount enhancement answers 1 (314 -> 628)"), 1u);
}

// The forging hub's command (C2G 114) opens it too and puts a mount on the hero (worn slot 13),
// which he rides (516); the worn mount chosen through the window's button 31 (89 with location
// 1) and enhanced renews the ridden mount's level (the client's own renewal and the world's 516
// agree).
TEST_F(WorldServer, TheWornMountIsEnhancedAndItsRiddenLookRenewed) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  ASSERT_TRUE(Until([&] { return hero->HasSkill(1001); })) << Log();
  CVLMCommon_Msg_CG_GaiZao114 hub;
  g.Send(&hub);
  const DWORD open = 1u << CVLMClient_ZuoQiQiangHua::msc_byActivity;
  ASSERT_TRUE(Until([&] {
    return (hero->m_ActivityFlags & open) != 0 && hero->GetEquipItem(CVLMClient_ZuoQiQiangHua::msc_byWornSlot) != nullptr;
  })) << Log();
  ASSERT_TRUE(Until([&] { return Logged("the hero rides his worn mount (13, 516)") == 1u; })) << Log();
  auto* worn = dynamic_cast<CVLMClient_ItemZuoQi*>(hero->GetEquipItem(CVLMClient_ZuoQiQiangHua::msc_byWornSlot));
  ASSERT_NE(worn, nullptr);
  CVLMClient_GUI_ZuoQiQiangHua* wnd = g.m_GUI_Mgr.m_Chain.m_pZuoQiQiangHua;
  ASSERT_NE(wnd, nullptr);
  wnd->OnCommand(MAKEWPARAM(9700, 31), static_cast<long>(MAKELPARAM(0, 1101)));
  CVLMClient_ZuoQiQiangHua& state = hero->m_ZuoQiQiangHua;
  ASSERT_TRUE(Until([&] { return state.GetSelectedMount() == worn; })) << Log();
  EXPECT_EQ(state.GetSource(), 1);
  EXPECT_EQ(Logged("the mount at 1/13 is chosen (89)"), 1u);
  CVLMClient_ZuoQiQiangHua::SendConfirm();
  ASSERT_TRUE(Until([&] { return worn->m_byQiangHuaLevel == 1 && Logged("the ridden mount is now level 1 (516)") == 1u; }))
      << Log();
  ASSERT_TRUE(Until([&] { return hero->m_byMountGrade == 1; })) << Log();
  CVLMClient_ZuoQiQiangHua::SendConfirm();
  ASSERT_TRUE(Until([&] { return worn->m_byQiangHuaLevel == 0 && Logged("the ridden mount is now level 0 (516)") == 1u; }))
      << Log();
  ASSERT_TRUE(Until([&] { return hero->m_byMountGrade == 0; })) << Log();
  CVLMClient_ZuoQiQiangHua::SendClose();
  ASSERT_TRUE(Until([&] { return (hero->m_ActivityFlags & open) == 0; })) << Log();
}

// The shop NPC's shop: opened from its dialog (614, 580), a potion bought with a right click
// (84) arrives bound, is sold again from the bag (74) into the buy-back list and bought back
// with the buy-back button (4) in money of type 0, the currency of a bound item; the
// repair-all button repairs the worn weapon (389); the shop closes (96).
TEST_F(WorldServer, TheShopNpcsShopSellsBuysAndSellsBack) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  ASSERT_TRUE(Until([&] { return hero->GetMoney(CVLMCommon_Player::MONEY_TYPE_0) == World::kStartMoney; }));
  ASSERT_TRUE(Until([&] { return g.FindNPC(900011) != nullptr; }));
  WalkTo(94.0f, 99.0f);
  CVLMCommon_Msg_C2G_NpcTalkRequest talk;
  talk.Fill(900011);
  g.Send(&talk);
  CVLMClient_GUI_NpcDlg* dialog = g.m_GUI_Mgr.m_Chain.m_pNpcDlg;
  // The potion, the shop, the exchange shop, the warehouse and the mystery shop.
  ASSERT_TRUE(Until([&] { return dialog->m_dwNpcID == 900011 && dialog->m_Options.size() == 5; })) << Log();
  CVLMCommon_Msg_C2G_NpcTalkChoose open;
  open.Fill(9, 2);
  g.Send(&open);
  CVLMClient_GUI_Shop* shop = g.m_GUI_Mgr.m_Chain.m_pShop;
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(Until([&] { return shop->m_bShow != 0 && hero->m_Shop.m_byGoodsCount == 2; })) << Log();
  EXPECT_EQ(hero->m_Shop.m_byKind, 0);
  EXPECT_EQ(hero->m_Shop.GoodsType(0), World::kDropType);
  // A right click on the first goods buys one potion at its buy price.
  const size_t items = m_World->Bag().size();
  shop->OnCommand(MAKEWPARAM(2100, 1), static_cast<long>(MAKELPARAM(0, 1201)));
  ASSERT_TRUE(Until([&] { return m_World->Bag().size() == items + 1; })) << Log();
  ASSERT_TRUE(Until([&] { return hero->GetMoney(CVLMCommon_Player::MONEY_TYPE_0) == World::kStartMoney - 100; }));
  BYTE slot = 255;
  for (const auto& entry : m_World->Bag())
    if (entry.second.typeId == World::kDropType) slot = entry.first;
  ASSERT_NE(slot, 255);
  ASSERT_TRUE(Until([&] { return hero->m_Bag.GetItem(slot) != nullptr; })) << Log();
  EXPECT_EQ(hero->m_Bag.GetItem(slot)->m_byBind, 1);
  // A right click on the bag slot sells the stack: money back, the item among the buy-backs.
  const BYTE count = hero->m_Bag.GetItem(slot)->m_byCount;
  CVLMClient_GUI_Bag* bag = g.m_GUI_Mgr.m_Chain.m_pBag;
  bag->OnCommand(MAKEWPARAM(200, slot + 1), static_cast<long>(MAKELPARAM(0, 1201)));
  ASSERT_TRUE(Until([&] { return hero->m_Shop.BuyBackCount() == 1; })) << Log();
  EXPECT_EQ(hero->m_Bag.GetItem(slot), nullptr);
  const DWORD afterSale = World::kStartMoney - 100 + 40u * count;
  ASSERT_TRUE(Until([&] { return hero->GetMoney(CVLMCommon_Player::MONEY_TYPE_0) == afterSale; })) << Log();
  EXPECT_EQ(hero->m_Shop.GetBuyBackItem(0)->m_dwTypeID, World::kDropType);
  EXPECT_EQ(hero->m_Shop.GetBuyBackItem(0)->m_byBind, 1);
  // The buy-back button pays the sale back in money of type 0 and returns the bound potion.
  shop->OnCommand(MAKEWPARAM(2100, 3000), static_cast<long>(MAKELPARAM(0, 1101)));
  ASSERT_TRUE(Until([&] { return hero->m_Shop.BuyBackCount() == 0; })) << Log();
  ASSERT_TRUE(Until([&] { return hero->GetMoney(CVLMCommon_Player::MONEY_TYPE_0) == World::kStartMoney - 100; })) << Log();
  EXPECT_EQ(Logged("buy-back slot 0 into bag slot"), 1u);
  BYTE back = 255;
  for (const auto& entry : m_World->Bag())
    if (entry.second.typeId == World::kDropType && entry.second.bound) back = entry.first;
  ASSERT_NE(back, 255);
  ASSERT_TRUE(Until([&] { return hero->m_Bag.GetItem(back) != nullptr && hero->m_Bag.GetItem(back)->m_byBind == 1; })) << Log();
  // The repair-all button (24) with the worn weapon worn down (bound, so money of type 0
  // pays): 389 of everything worn.
  auto* weapon = dynamic_cast<CVLMClient_ItemEquip*>(hero->m_Equip.GetItem(11));
  ASSERT_NE(weapon, nullptr);
  weapon->m_dwNaiJiu = 300;  // hundredths
  weapon->m_byBind = 1;
  ASSERT_NE(hero->m_Equip.GetRepairCost(nullptr), 0u);
  shop->OnCommand(MAKEWPARAM(2100, 24), static_cast<long>(MAKELPARAM(0, 1101)));
  ASSERT_TRUE(Until([&] { return weapon->m_dwNaiJiu == 10000; })) << Log();
  EXPECT_EQ(Logged("repair 389 of 0:0"), 1u);
  // Esc asks the server, whose answer closes the shop.
  shop->OnKeyDown(27, 0);
  ASSERT_TRUE(Until([&] { return shop->m_bShow == 0; })) << Log();
  EXPECT_EQ(Logged("the shop closed (96)"), 1u);
}

// The shop NPC's mystery shop: its option opens the window with six offers and gives the
// hero a renewal item; the first offer is bought (341: paid, into the bag, sold), bought again
// refused; the renew button's confirm box sends the renewal (79), which uses the item up and
// lays out the offers anew, none sold; without the item a renewal is refused; the close (55)
// is answered.
TEST_F(WorldServer, TheShopNpcsMysteryShopSellsAnOfferAndRenews) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  CVLMClient_Shop& shop = hero->m_Shop;
  ASSERT_TRUE(Until([&] { return hero->GetMoney(CVLMCommon_Player::MONEY_TYPE_0) == World::kStartMoney; }));
  ASSERT_TRUE(Until([&] { return g.FindNPC(900011) != nullptr; }));
  WalkTo(94.0f, 99.0f);
  CVLMCommon_Msg_C2G_NpcTalkRequest talk;
  talk.Fill(900011);
  g.Send(&talk);
  CVLMClient_GUI_NpcDlg* dialog = g.m_GUI_Mgr.m_Chain.m_pNpcDlg;
  ASSERT_TRUE(Until([&] { return dialog->m_dwNpcID == 900011 && dialog->m_Options.size() == 5; })) << Log();
  CVLMCommon_Msg_C2G_NpcTalkChoose open;
  open.Fill(9, 4);
  g.Send(&open);
  CVLMClient_GUI_ShopShenmi* window = g.m_GUI_Mgr.m_Chain.m_pShopShenmi;
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Until([&] { return window->m_bShow != 0 && shop.GetMysteryOffer(0)->m_dwTypeID == World::kDropType; })) << Log();
  EXPECT_EQ(shop.m_MysteryMode, 1);
  EXPECT_EQ(shop.m_dwRefresh, 3661u);
  // The first opening gives the hero one renewal item: the configuration's, a named item.
  const DWORD renewItem = CVLMClient_Shop::RenewItemType();
  ASSERT_NE(renewItem, 0u);
  ASSERT_NE(CVLMCommon::m_TableItemMgr.Query(renewItem), nullptr);
  EXPECT_FALSE(CVLMCommon::m_TableItemMgr.Query(renewItem)->m_wstrName.empty());
  ASSERT_TRUE(Until([&] { return hero->m_Bag.GetItemCount(renewItem) == 1; })) << Log();
  CVLMCommon_Msg_C2G_ShopShenmiBuy buy;
  buy.Fill(0);
  g.Send(&buy);
  ASSERT_TRUE(Until([&] { return shop.GetMysteryOffer(0)->m_dwSold == 1; })) << Log();
  ASSERT_TRUE(Until([&] { return hero->GetMoney(CVLMCommon_Player::MONEY_TYPE_0) == World::kStartMoney - 30; })) << Log();
  g.Send(&buy);
  ASSERT_TRUE(Until([&] { return Logged("a mystery purchase refused: slot 0 (341)") == 1; })) << Log();
  // The renew button asks first (box 44, the renewal item being in the bag); OK sends the
  // renewal (79 with 1) and disables the button.
  CRXGUI_Button* renewButton = dynamic_cast<CRXGUI_Button*>(window->Query(CVLMClient_GUI_ShopShenmi::msc_wRenew));
  ASSERT_NE(renewButton, nullptr);
  window->OnCommand(MAKEWPARAM(2110, CVLMClient_GUI_ShopShenmi::msc_wRenew), static_cast<long>(MAKELPARAM(0, 1101)));
  CVLMClient_GUI_MsgBoxInfo& box = g.m_GUI_Mgr.MsgBoxInfo();
  ASSERT_NE(box.m_bShow, 0);
  EXPECT_EQ(box.m_nType, 44);
  box.Confirm();
  EXPECT_NE(renewButton->IsDisable(), 0);
  ASSERT_TRUE(Until([&] { return shop.GetMysteryOffer(0)->m_dwSold == 0 && shop.GetMysteryOffer(0)->m_dwTypeID == 501001u; }))
      << Log();
  // The renewal's answer (399) enables the renew button again; a declined renewal is
  // answered by 79, which enables it too. Both answers keep the connection.
  CVLMCommon_Msg_CG_ShopShenmiChoice renew;
  ASSERT_TRUE(Until([&] { return Logged("the mystery shop's offers renewed (577, 399)") == 1; })) << Log();
  ASSERT_TRUE(Until([&] { return renewButton->IsDisable() == 0; })) << Log();
  // The renewal used the item up, in the world and in the client's bag.
  ASSERT_TRUE(Until([&] { return hero->m_Bag.GetItemCount(renewItem) == 0; })) << Log();
  for (const auto& entry : m_World->Bag()) EXPECT_NE(entry.second.typeId, renewItem);
  // Without one the renewal is refused (399 result 1), the offers kept, the button enabled.
  renewButton->Disable(1);
  renew.Fill(1);
  g.Send(&renew);
  ASSERT_TRUE(Until([&] { return renewButton->IsDisable() == 0; })) << Log();
  EXPECT_EQ(Logged("renewal refused: no renewal item (399 result 1)"), 1u);
  EXPECT_EQ(Logged("the mystery shop's offers renewed (577, 399)"), 1u);
  renewButton->Disable(1);
  renew.Fill(0);
  g.Send(&renew);
  ASSERT_TRUE(Until([&] { return renewButton->IsDisable() == 0; })) << Log();
  EXPECT_EQ(Logged("the mystery shop's renewal declined (79)"), 1u);
  // The close is answered by 55, which hides the window and ends the mystery mode.
  CVLMCommon_Msg_CG_ShopShenmiClose close;
  g.Send(&close);
  ASSERT_TRUE(Until([&] { return window->m_bShow == 0; })) << Log();
  EXPECT_EQ(Logged("the mystery shop closed (55)"), 1u);
  EXPECT_EQ(shop.m_MysteryMode, 0u);
  EXPECT_NE(g.m_pSocket, nullptr);
  EXPECT_EQ(Logged("outside the client's bounds"), 0u);
}

// The VIP shop, opened anywhere from the bag's button: a right click on the first goods buys
// one piece of ShopSelf entry 0 (327) at its buy price in money of type 0, and it arrives
// bound; an entry the table does not hold, a type not the entry's and a count of 0 are refused.
TEST_F(WorldServer, TheVIPShopSellsItsTableGoodsAnywhere) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  ASSERT_TRUE(Until([&] { return hero->GetMoney(CVLMCommon_Player::MONEY_TYPE_0) == World::kStartMoney; }));
  CVLMClient_GUI_VIPShop* vip = g.m_GUI_Mgr.m_Chain.m_pVIPShop;
  ASSERT_NE(vip, nullptr);
  CVLMClient_GUI_Bag* bag = g.m_GUI_Mgr.m_Chain.m_pBag;
  bag->Show(1);
  bag->OnCommand(MAKEWPARAM(200, 3900), static_cast<long>(MAKELPARAM(0, 1101)));
  ASSERT_NE(vip->m_bShow, 0);
  ASSERT_GE(CVLMCommon::m_TableShopSelfMgr.Count(), 1u);
  // The world's goods are the generated table's: the potion at the buy price of its shop.
  const DWORD type = CVLMCommon::m_TableShopSelfMgr.Query(0);
  ASSERT_EQ(type, World::kDropType);
  const DWORD price = 100;
  const size_t items = m_World->Bag().size();
  vip->OnCommand(MAKEWPARAM(9970, 1), static_cast<long>(MAKELPARAM(0, 1201)));
  ASSERT_TRUE(Until([&] { return m_World->Bag().size() == items + 1; })) << Log();
  ASSERT_TRUE(Until([&] { return hero->GetMoney(CVLMCommon_Player::MONEY_TYPE_0) == World::kStartMoney - price; })) << Log();
  EXPECT_EQ(Logged("VIP entry 0 x1 bought into bag slot"), 1u);
  BYTE slot = 255;
  for (const auto& entry : m_World->Bag())
    if (entry.second.typeId == type && entry.second.bound) slot = entry.first;
  ASSERT_NE(slot, 255);
  ASSERT_TRUE(Until([&] { return hero->m_Bag.GetItem(slot) != nullptr && hero->m_Bag.GetItem(slot)->m_byBind == 1; })) << Log();
  // An entry past the table, a type that is not the entry's, or a count of 0 is refused.
  const BYTE past = static_cast<BYTE>(CVLMCommon::m_TableShopSelfMgr.Count());
  struct {
    DWORD type;
    WORD count;
    BYTE entry;
    const char* why;
  } const refusals[] = {
      {type, 1, past, "entry"}, {type + 1, 1, 0, "entry 0"}, {type, 0, 0, "count 0"}};
  for (const auto& r : refusals) {
    CVLMCommon_Msg_C2G_VIPShopBuy wrong;
    wrong.Fill(r.type, r.count, r.entry);
    g.Send(&wrong);
    ASSERT_TRUE(Until([&] { return Logged(std::string("a VIP purchase refused: ") + r.why) >= 1; })) << r.why << Log();
  }
  EXPECT_EQ(Logged("(391 result 1)"), 3u);
  EXPECT_EQ(hero->GetMoney(CVLMCommon_Player::MONEY_TYPE_0), World::kStartMoney - price);
  // The bag's button closes the shop again.
  bag->OnCommand(MAKEWPARAM(200, 3900), static_cast<long>(MAKELPARAM(0, 1101)));
  EXPECT_EQ(vip->m_bShow, 0);
}

// The shop NPC's exchange shop: its dialog option is an NPC function of sort 16, which the
// client opens by itself from the exchange table (kind 255, the table's two rows for the id,
// the repair buttons disabled). A right click on the first goods trades the hero's two
// potions for a bound hat (323: shop, NPC, row, count 1), the second the hat back for an
// unbound potion; a wrong shop, row or count is refused; Esc hides the window and sends
// nothing.
TEST_F(WorldServer, TheShopNpcsExchangeShopOpensFromItsDialogAndTradesItemsForItems) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  CVLMClient_Shop& state = hero->m_Shop;
  ASSERT_TRUE(Until([&] { return g.FindNPC(900011) != nullptr && hero->m_Bag.GetItemCount(World::kDropType) == 2; }));
  WalkTo(94.0f, 99.0f);
  CVLMCommon_Msg_C2G_NpcTalkRequest talk;
  talk.Fill(900011);
  g.Send(&talk);
  CVLMClient_GUI_NpcDlg* dialog = g.m_GUI_Mgr.m_Chain.m_pNpcDlg;
  ASSERT_TRUE(Until([&] { return dialog->m_dwNpcID == 900011 && dialog->m_Options.size() == 5; })) << Log();
  const DWORD kShop = 1600001;
  WORD button = 0;
  for (const auto& entry : dialog->m_Options)
    if (entry.second.byKind == 2 && entry.second.dwOptionID == kShop) button = entry.first;
  ASSERT_NE(button, 0);
  CVLMClient_GUI_Shop* shop = g.m_GUI_Mgr.m_Chain.m_pShop;
  ASSERT_NE(shop, nullptr);
  dialog->OnCommand(MAKEWPARAM(1600, button), static_cast<long>(MAKELPARAM(0, 1101)));
  ASSERT_NE(shop->m_bShow, 0);
  EXPECT_EQ(dialog->m_bShow, 0);
  EXPECT_EQ(state.m_byKind, 255);
  EXPECT_EQ(state.m_dwShopID, kShop);
  EXPECT_EQ(state.m_dwNpcValue, 900011u);
  // The table's rows for the shop are the world's: rows 1 and 2.
  ASSERT_EQ(state.GetGoodsID(0), 1);
  ASSERT_EQ(state.GetGoodsID(1), 2);
  EXPECT_EQ(state.GetGoodsID(2), -1);
  ASSERT_NE(state.FindExchangeGoods(501001), nullptr);
  EXPECT_EQ(state.FindExchangeGoods(501001)->m_dwNeedCount, 2u);
  for (WORD repair : {WORD(23), WORD(24)}) {
    CRXGUI_Button* b = dynamic_cast<CRXGUI_Button*>(shop->Query(repair));
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b->IsDisable(), 0) << repair;
  }
  EXPECT_EQ(Logged("choice 352 of option 2/"), 0u);
  // Two potions for a bound hat.
  shop->OnCommand(MAKEWPARAM(2100, 1), static_cast<long>(MAKELPARAM(0, 1201)));
  ASSERT_TRUE(Until([&] { return Logged("exchange row 1 x1 for 2 items") == 1; })) << Log();
  ASSERT_TRUE(Until([&] { return hero->m_Bag.GetItemCount(World::kDropType) == 0 && hero->m_Bag.GetItemCount(501001) == 1; }))
      << Log();
  const CVLMClient_Item* hat = hero->m_Bag.FindItemByType(501001);
  ASSERT_NE(hat, nullptr);
  EXPECT_EQ(hat->m_byBind, 1);
  // With no potions left the first goods cannot be bought: nothing is sent.
  shop->OnCommand(MAKEWPARAM(2100, 1), static_cast<long>(MAKELPARAM(0, 1201)));
  // The hat for an unbound potion.
  shop->OnCommand(MAKEWPARAM(2100, 2), static_cast<long>(MAKELPARAM(0, 1201)));
  ASSERT_TRUE(Until([&] { return hero->m_Bag.GetItemCount(World::kDropType) == 1 && hero->m_Bag.GetItemCount(501001) == 0; }))
      << Log();
  EXPECT_EQ(hero->m_Bag.FindItemByType(World::kDropType)->m_byBind, 0);
  EXPECT_EQ(Logged("exchange row 1 x1"), 1u);
  EXPECT_EQ(Logged("an exchange refused"), 0u);
  // A wrong shop, an unknown row, a count of 0 and too few items are refused.
  struct {
    DWORD shop, row;
    WORD count;
    const char* why;
  } const refusals[] = {{kShop + 1, 1, 1, "shop"}, {kShop, 0, 1, "row 0"}, {kShop, 2, 0, "count 0"}, {kShop, 1, 1, "too few items"}};
  for (const auto& r : refusals) {
    CVLMCommon_Msg_C2G_ShopBuy wrong;
    wrong.Fill(r.shop, 900011, r.row, r.count);
    g.Send(&wrong);
    ASSERT_TRUE(Until([&] { return Logged(std::string("an exchange refused: ") + r.why) >= 1; })) << r.why << Log();
  }
  EXPECT_EQ(hero->m_Bag.GetItemCount(World::kDropType), 1u);
  // Esc hides a table shop at once, with no closing request.
  shop->OnKeyDown(27, 0);
  EXPECT_EQ(shop->m_bShow, 0);
  EXPECT_EQ(Logged("the shop closed (96)"), 0u);
}

// The shop NPC's warehouse: its option opens the warehouse with 24 slots; a potion deposited
// (42) leaves the bag for the first warehouse slot, a move (104) carries it to slot 5, the
// withdrawal (60) brings it back into the first free bag slot; money goes in (53) and out
// (91) with the hero's money following; the refusals leave everything as it was.
TEST_F(WorldServer, TheShopNpcsWarehouseTakesAndGivesBackItemsAndMoney) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  CVLMClient_Storage& storage = hero->m_Storage;
  ASSERT_TRUE(Until([&] { return hero->GetMoney(CVLMCommon_Player::MONEY_TYPE_0) == World::kStartMoney; }));
  ASSERT_TRUE(Until([&] { return g.FindNPC(900011) != nullptr && hero->GetBagItem(0) != nullptr; }));
  WalkTo(94.0f, 99.0f);
  CVLMCommon_Msg_C2G_NpcTalkRequest talk;
  talk.Fill(900011);
  g.Send(&talk);
  CVLMClient_GUI_NpcDlg* dialog = g.m_GUI_Mgr.m_Chain.m_pNpcDlg;
  ASSERT_TRUE(Until([&] { return dialog->m_dwNpcID == 900011 && dialog->m_Options.size() == 5; })) << Log();
  CVLMCommon_Msg_C2G_NpcTalkChoose open;
  open.Fill(9, 3);
  g.Send(&open);
  CVLMClient_GUI_Storage* window = g.m_GUI_Mgr.m_Chain.m_pStorage;
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Until([&] { return window->m_bShow != 0 && storage.OpenSlots() == 24; })) << Log();
  const DWORD type = hero->GetBagItem(0)->m_dwTypeID;
  CVLMCommon_Msg_CG_StoragePutItem put;
  put.Fill(0, 255);
  g.Send(&put);
  ASSERT_TRUE(Until([&] { return storage.GetItem(0) != nullptr; })) << Log();
  EXPECT_EQ(storage.GetItem(0)->m_dwTypeID, type);
  EXPECT_EQ(hero->GetBagItem(0), nullptr);
  EXPECT_EQ(m_World->Bag().count(0), 0u);
  CVLMCommon_Msg_CG_StorageMoveItem move;
  move.Fill(0, 5);
  g.Send(&move);
  ASSERT_TRUE(Until([&] { return storage.GetItem(5) != nullptr && storage.GetItem(0) == nullptr; })) << Log();
  // A withdrawal of an empty slot is refused and changes nothing.
  CVLMCommon_Msg_CG_StorageTakeItem empty;
  empty.Fill(0, 255);
  g.Send(&empty);
  ASSERT_TRUE(Until([&] { return Logged("a withdrawal refused") == 1; })) << Log();
  CVLMCommon_Msg_CG_StorageTakeItem take;
  take.Fill(5, 255);
  g.Send(&take);
  ASSERT_TRUE(Until([&] { return hero->GetBagItem(0) != nullptr && storage.GetItem(5) == nullptr; })) << Log();
  EXPECT_EQ(m_World->Bag().at(0).typeId, type);
  CVLMCommon_Msg_CG_MoneyInput53 in;
  in.Fill(300);
  g.Send(&in);
  ASSERT_TRUE(Until([&] { return storage.m_dwMoney == 300; })) << Log();
  ASSERT_TRUE(Until([&] { return hero->GetMoney(CVLMCommon_Player::MONEY_TYPE_0) == World::kStartMoney - 300; }));
  CVLMCommon_Msg_CG_MoneyInput91 out;
  out.Fill(400);  // more than is kept: refused
  g.Send(&out);
  ASSERT_TRUE(Until([&] { return Logged("a money withdrawal refused (91)") == 1; })) << Log();
  out.Fill(100);
  g.Send(&out);
  ASSERT_TRUE(Until([&] { return storage.m_dwMoney == 200; })) << Log();
  ASSERT_TRUE(Until([&] { return hero->GetMoney(CVLMCommon_Player::MONEY_TYPE_0) == World::kStartMoney - 200; }));
  window->OnKeyDown(27, 0);
  ASSERT_TRUE(Until([&] { return window->m_bShow == 0; })) << Log();
}

// The passer-by is the hero's online friend: a private line both ways in the private chat
// window, the search finds it, a group is renamed, matchmaking lists three candidates and a
// horn line shows above the chat panes.
TEST_F(WorldServer, ThePasserbyIsAFriendToChatWithAndTheFriendRequestsAreAnswered) {
  Enter();
  CVLMClient_Friend& friends = g.m_pHero->m_Friend;
  ASSERT_TRUE(Until([&] { return friends.GetFriend(World::kPasserby) != nullptr; })) << Log();
  EXPECT_EQ(friends.GetFriend(World::kPasserby)->m_byGroup, 0);
  EXPECT_EQ(friends.GetFriend(World::kPasserby)->m_byOnline, 1);
  EXPECT_EQ(friends.GetFriend(World::kPasserby)->Name(), L"路人");
  CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
  // The friend window lists the passer-by as its first entry.
  ASSERT_NE(chain.m_pFriend, nullptr);
  EXPECT_EQ(chain.m_pFriend->Toggle(), 1);
  EXPECT_NE(chain.m_pFriend->m_bShow, 0);
  EXPECT_EQ(chain.m_pFriend->m_byOpenGroup, 2);  // group 2 open at first
  EXPECT_EQ(chain.m_pFriend->EntryActor(500), 0u);
  chain.m_pFriend->OnCommand(MAKEWPARAM(0, 2000), static_cast<long>(MAKELPARAM(0, 1101)));  // group 0's header
  EXPECT_EQ(chain.m_pFriend->EntryActor(500), World::kPasserby);
  CRXGUI_Rich* list = chain.m_pFriend->GetTabList();
  ASSERT_NE(list, nullptr);
  EXPECT_NE(list->m_bShow, 0);
  CRXGUI_Control* entry = list->m_Cooking.Query(500);
  ASSERT_NE(entry, nullptr);
  EXPECT_NE(entry->m_bShow, 0);
  chain.m_pFriend->Toggle();
  ASSERT_NE(chain.m_pFriendChat, nullptr);
  ASSERT_NE(chain.m_pFriendChat->Input(), nullptr);
  ASSERT_EQ(chain.m_pFriendChat->Open(World::kPasserby), 1);
  chain.m_pFriendChat->Input()->SetString(L"你好");
  chain.m_pFriendChat->Send();
  // The own line and the answer, both shown at once and stored read.
  ASSERT_TRUE(Until([&] { return chain.m_pFriendChat->m_vecShown.size() == 2; })) << Log();
  EXPECT_NE(chain.m_pFriendChat->m_vecShown[0].find(L"你好"), std::wstring::npos);
  ASSERT_NE(friends.GetMessages(World::kPasserby), nullptr);
  EXPECT_EQ(friends.GetMessages(World::kPasserby)->size(), 2u);
  EXPECT_TRUE(friends.m_listUnread.empty());
  EXPECT_EQ(Logged("answered by the passer-by"), 1u);

  CVLMCommon_Msg_C2G_FriendSearch search;
  search.Fill(L"路人");
  g.Send(&search);
  ASSERT_TRUE(Until([&] { return friends.m_strSearchedName == L"路人"; })) << Log();
  EXPECT_TRUE(friends.RenameGroup(1, L"密友"));
  ASSERT_TRUE(Until([&] { return friends.m_strGroupNames[1] == L"密友"; })) << Log();
  ASSERT_NE(chain.m_pCuoHe, nullptr);
  chain.m_pCuoHe->Search();
  ASSERT_TRUE(Until([&] { return g.m_pHero->m_CuoHe.m_byCount == 3; })) << Log();
  EXPECT_EQ(g.m_pHero->m_CuoHe.m_Candidates[1].m_strName, L"白羽");
  ASSERT_NE(chain.m_pHorn, nullptr);
  ASSERT_TRUE(Until([&] { return !chain.m_pHorn->m_strLines[2].empty(); })) << Log();
  EXPECT_NE(chain.m_pHorn->m_strLines[2].find(L"吆喝"), std::wstring::npos);
}

// A portal reached by walking is taken once, whichever arrives first: the client standing in
// the area ahead of the server's hero, or the server's hero ahead of the client; a walk the
// client sent on the map before that arrives after the switch does not walk the hero on the new
// map (here it would lead into the way back).
TEST_F(WorldServer, APortalReachedByWalkingIsTakenOnce) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  const DWORD seed = hero->m_dwPathSeed;
  auto walk = [&](DWORD pathSeed, std::vector<std::pair<float, float>> corners) {
    CVLMCommon_Msg_C2G_Path_Player msg;
    for (const auto& c : corners) msg.PushPoint(c.first, c.second);
    msg.Fill_P(pathSeed, 0.0f);
    g.Send(&msg);
  };
  // The client is already in the area (its own pace) and says so twice more, standing: the
  // server's hero walks the whole way and switches once.
  walk(seed, {{100.0f, 100.0f}, {115.0f, 100.0f}});
  walk(seed, {{115.0f, 100.0f}});
  walk(seed, {{115.0f, 100.0f}});
  ASSERT_TRUE(Until([&] { return g.GetState() == F_GAME && g.m_Map.m_dwMapTypeID == 2; })) << Log();
  EXPECT_EQ(Logged("switch 687"), 1u);
  EXPECT_NE(hero->m_dwPathSeed, seed);
  // A walk of map 1 (the old seed) arriving late: into the way back on map 2's numbers. It is
  // ignored, the hero stays at the arrival and takes no portal.
  walk(seed, {{60.0f, 60.0f}, {43.0f, 43.0f}});
  ASSERT_TRUE(Until([&] { return Logged("of the map before: ignored") == 1; }));
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  Until([&] { return std::chrono::steady_clock::now() > end || Logged("switch 687") > 1; });
  EXPECT_EQ(m_World->HeroMap(), 2u);
  EXPECT_EQ(Logged("switch 687"), 1u);
  // A walk of map 2 (the new seed) into the way back is taken: back on map 1, a second switch.
  walk(hero->m_dwPathSeed, {{60.0f, 60.0f}, {43.0f, 43.0f}});
  ASSERT_TRUE(Until([&] { return g.GetState() == F_GAME && g.m_Map.m_dwMapTypeID == 1; })) << Log();
  EXPECT_EQ(Logged("switch 687"), 2u);
}

}  // namespace

namespace {

// The portrait's form as the client posts it: the player id and the picture, and the session
// token as a field of its own when one is given.
std::string AvatarPost(const std::string& session) {
  const std::string b = "----vlform";
  std::string body;
  if (!session.empty())
    body += "--" + b + "\r\nContent-Disposition: form-data; name=\"session\"\r\n\r\n" + session + "\r\n";
  body += "--" + b + "\r\nContent-Disposition: form-data; name=\"playerid\"\r\n\r\n1001\r\n";
  body += "--" + b + "\r\nContent-Disposition: form-data; name=\"avatar\"; filename=\"1001.jpg\"\r\n"
          "Content-Type: image/jpeg\r\n\r\n\xFF\xD8\xFF\r\n--not-the-end\xFF\xD9\r\n--" + b + "--\r\n";
  return "POST /avatar.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: multipart/form-data; boundary=" + b +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The world's web host is the server list's web server: the client's download service fetches
// a file from it with the session token and is refused without it (or with another) while no
// session is in the world; the portrait upload is recorded with the token and refused without it.
TEST_F(WorldServer, TheWebHostServesTheDownloadServiceAndTakesTheUploadWithTheSessionToken) {
  tzt::WebHost& web = m_World->Web();
  web.SetFile("/rank/level.txt", "1\t演示\t10\n");
  web.SetFile("/mail?mailid=3", "信的正文");
  ASSERT_EQ(g.ChooseServer(1, 0), 1);
  EXPECT_EQ(g.m_strWebHost, "127.0.0.1");
  EXPECT_EQ(g.m_nWebPort, web.Port());
  // Without the web switch the service reaches the web host by the game connection's address.
  ASSERT_TRUE(Until([&] { return g.GetState() == F_CONNECTED; }));
  const std::string token = "session=" + web.Token();
  const struct {
    std::string url, file;
    bool done;
    std::string content;
  } cases[] = {
      {"/rank/level.txt?" + token, "billboard/level.txt", true, "1\t演示\t10\n"},
      {"/mail?mailid=3&" + token, "billboard/mail_3.txt", true, "信的正文"},
      {"/rank/level.txt", "billboard/level-none.txt", false, ""},
      {"/rank/level.txt?session=0123", "billboard/level-other.txt", false, ""},
      {"/rank/none.txt?" + token, "billboard/none.txt", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    ASSERT_EQ(g.RequestDownload(c.url, std::wstring(c.file.begin(), c.file.end())), 0);
    ASSERT_TRUE(Until([&] { return g.IsDownloadDone(c.url) == 1 || g.IsDownloadFailed(c.url) == 1; })) << Log();
    EXPECT_EQ(g.IsDownloadDone(c.url), c.done ? 1 : 0) << Log();
    if (c.done) { EXPECT_EQ(vlt::ReadText(m_Engine->m_Folder / c.file), c.content); }
  }
  EXPECT_EQ(web.Refused(), (std::vector<std::string>{"/rank/level.txt", "/rank/level.txt"}));
  // The upload: refused without the token, recorded with it (the picture's bytes whole).
  EXPECT_EQ(tzt::WebHost::Exchange(web.Port(), AvatarPost("")), "HTTP/1.1 403 Forbidden|");
  EXPECT_TRUE(web.Uploads().empty());
  EXPECT_EQ(tzt::WebHost::Exchange(web.Port(), AvatarPost(web.Token())), "HTTP/1.1 200 OK|cding");
  ASSERT_EQ(web.Uploads().size(), 1u);
  EXPECT_EQ(web.Uploads()[0].playerId, "1001");
  EXPECT_EQ(web.Uploads()[0].fileName, "1001.jpg");
  EXPECT_EQ(web.Uploads()[0].bytes, "\xFF\xD8\xFF\r\n--not-the-end\xFF\xD9");
  // Bad requests: a form cut short, a body past the bound.
  EXPECT_EQ(tzt::WebHost::Exchange(web.Port(), "POST /avatar.php HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=x\r\n"
                                 "Content-Length: 9\r\n\r\n--x\r\nabc\r\n"),
            "HTTP/1.1 400 Bad Request|");
  EXPECT_EQ(tzt::WebHost::Exchange(web.Port(), "POST /avatar.php HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n"),
            "HTTP/1.1 413 Payload Too Large|");
  EXPECT_EQ(web.Uploads().size(), 1u);
}

}  // namespace

namespace {

// One click on a monster (made at once, without a frame of the cursor over it) while the
// monster walks away: the hero follows it, planning anew as it moves but sending a walk only when its
// path no longer leads to the monster (at most one a re-path interval), strikes it until it
// dies, and stops there. Clicks on the monster during the fight keep the attack going
// without a refusal text.
TEST_F(WorldServer, OneClickChasesAWalkingMonsterUntilItDies) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  WalkTo(94.0f, 99.0f);
  CVLMClient_Core_Global::ms_pfnSendTrace = &CountSent;
  g_nWalksSent = 0;
  g_nAttacksSent = 0;
  HideNotices();
  // The monster on the screen, then on its way south, away from the hero and from the portal
  // east of the start, to a place still on the screen (a slow frame may let it arrive before
  // the click); the click comes as it sets off.
  POINT onMonster{0, 0};
  auto onScreen = [&] {
    D3DXVECTOR3 body = g.FindNPC(900001)->GetPos();
    body.y += 1.0f;
    return ScreenOf(body, &onMonster);
  };
  ASSERT_TRUE(Until(onScreen));
  float mx = 0, mz = 0;
  for (const World::Monster& m : m_World->Monsters())
    if (m.id == 900001) mx = m.x, mz = m.z;
  POINT onArrival{0, 0};
  ASSERT_TRUE(ScreenOf(D3DXVECTOR3(mx, 1.0f, mz - 6.0f), &onArrival));
  ASSERT_TRUE(m_World->WalkMonster(900001, mx, mz - 6.0f, 2.0f));
  ASSERT_TRUE(Until([&] {
    const CVLMClient_NPC* m = g.FindNPC(900001);
    return m != nullptr && std::hypot(m->GetPos().x - mx, m->GetPos().z - mz) > 0.2f;
  }));
  ASSERT_TRUE(Until(onScreen));
  // The chase counts from the click that picked the monster: its time and the walks sent
  // since (a click that missed walked the hero towards the ground there).
  int walksBefore = 0;
  double clickedAt = 0.0;
  auto click = [&] {
    walksBefore = g_nWalksSent.load();
    clickedAt = m_dClientTime;
    ClickAt(onMonster);
  };
  click();
  // The click picks the monster's drawn model, which a slow frame may have left a step behind
  // the place just projected: a click that found nothing is given again, a frame later, at
  // the monster's new place (on a loaded machine, until it stands at its goal on the screen).
  for (int i = 0; i < 200 && hero->m_dwFollowID != 900001u; ++i) {
    Until([] { return false; }, 1);
    ASSERT_TRUE(Until(onScreen));
    click();
  }
  ASSERT_EQ(hero->m_dwFollowID, 900001u);
  ASSERT_TRUE(Until([&] { return Logged("/900001): 640") >= 1; })) << Log();
  const double chase = m_dClientTime - clickedAt;
  const int walks = g_nWalksSent.load() - walksBefore;
  const double interval = CVLMCommon::m_TableConfig.m_dFollowC;
  EXPECT_GT(interval, 0.0);
  EXPECT_GE(walks, 1);
  EXPECT_LE(walks, static_cast<int>(chase / std::max(interval, 0.1)) + 2) << chase << " s of chase";

  // Clicks during the fight: the hero is at it already; none shows a refusal.
  for (int i = 0; i < 20 && g.FindNPC(900001) != nullptr && Logged("it dies") == 0; ++i) {
    CVLMClient_NPC* monster = g.FindNPC(900001);
    hero->H_Attack(hero->GetDefaultAttackSkill(), monster, nullptr, 0, 1);
    EXPECT_EQ(hero->m_dwLastFailureText, 0u) << "refusal " << hero->m_dwLastFailure;
    Until([] { return false; }, 3);
  }
  // Four strikes of 30 take its 100 HP; none after its death.
  ASSERT_TRUE(Until([&] { return Logged("HP 0); it dies") == 1; })) << Log();
  const double dead = m_dClientTime;
  Until([&] { return m_dClientTime > dead + 3.0; });
  EXPECT_EQ(Logged("attack 210 ("), 4u) << Log();
  EXPECT_EQ(g_nAttacksSent.load(), 4);
  EXPECT_EQ(Logged("refused"), 0u) << Log();
  EXPECT_EQ(hero->m_dwFollowID, 0u);
}

}  // namespace

namespace {

// On map 2, beside the hero, with the monsters held off to the side: a click picks what lies
// under the click itself, also when the cursor comes from a monster and clicks at once,
// before a frame has picked under its new place. A click on open ground there walks the hero
// to the point instead of attacking; the other way round, a click on the monster made at
// once from the ground attacks it.
TEST_F(WorldServer, OnMap2TheGroundBesideTheHeroPicksNoMonster) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  D3DXVECTOR3 portal(117.0f, 0.0f, 100.0f);
  ASSERT_NE(hero->Go(&portal), 0);
  ASSERT_TRUE(Until([&] {
    CVLMClient_NPC* a = g.FindNPC(900005);
    CVLMClient_NPC* b = g.FindNPC(900006);
    return g.GetState() == F_GAME && g.m_Map.m_dwMapTypeID == 2 && a != nullptr && b != nullptr &&
           a->IsModelLoaded() && b->IsModelLoaded() && hero->IsModelLoaded() &&
           g.m_GUI_Mgr.LoadingMap().m_nLoadState == CVLMClient_GUI_LoadingMap::S_IDLE;
  })) << Log();
  // The hero stands at (60, 60); the monsters stay east and north of it.
  ASSERT_TRUE(m_World->WalkMonster(900005, 67.0f, 61.0f, 4.0f));
  ASSERT_TRUE(m_World->WalkMonster(900006, 57.0f, 67.0f, 4.0f));
  ASSERT_TRUE(Until([&] {
    const D3DXVECTOR3 a = g.FindNPC(900005)->GetPos(), b = g.FindNPC(900006)->GetPos();
    return std::hypot(a.x - 67.0f, a.z - 61.0f) < 0.1f && std::hypot(b.x - 57.0f, b.z - 67.0f) < 0.1f;
  }));
  HideNotices();
  CVLMClient_Core_Global::ms_pfnSendTrace = &CountSent;
  g_nAttacksSent = 0;
  auto screenOf = [&](const D3DXVECTOR3& p, POINT* out) { return ScreenOf(p, out); };
  // The cursor resting there for a few frames, as the frame picks under it.
  auto hover = [&](POINT at) {
    ClientToScreen(g.m_hWnd, &at);
    SetCursorPos(at.x, at.y);
    Until([] { return false; }, 3);
  };
  auto monsterPoint = [&](POINT* out) {
    D3DXVECTOR3 p = g.FindNPC(900005)->GetPos();
    p.y += 1.0f;
    return screenOf(p, out);
  };
  POINT onMonster{0, 0};
  ASSERT_TRUE(monsterPoint(&onMonster));
  hover(onMonster);
  ASSERT_EQ(g.PickActor(0), g.FindNPC(900005)) << "the monster under a resting cursor";

  // Ground south and west of the hero, at least 5 units from either monster.
  const float offsets[][2] = {{-4.0f, 0.0f}, {0.0f, -4.0f}, {-3.0f, -3.0f}, {3.0f, -4.0f}, {-5.0f, 2.0f}};
  POINT ground{0, 0};
  for (const auto& o : offsets) {
    SCOPED_TRACE(std::to_string(o[0]) + ", " + std::to_string(o[1]) + " from the hero");
    const D3DXVECTOR3 at = hero->GetPos();
    D3DXVECTOR3 p(at.x + o[0], 0.0f, at.z + o[1]);
    p.y = g.m_Map.GetGroundHeight(p.x, p.z);
    ASSERT_TRUE(monsterPoint(&onMonster));
    hover(onMonster);
    ASSERT_TRUE(screenOf(p, &ground));
    ClickAt(ground);
    EXPECT_EQ(g.PickActor(0), nullptr);
    EXPECT_EQ(hero->m_dwFollowID, 0u);
    ASSERT_FALSE(hero->m_Walker.IsPathEmpty());
    const D3DXVECTOR3 end = hero->m_Walker.GetPath().back();
    EXPECT_LT(std::hypot(end.x - p.x, end.z - p.z), 0.5f);
    hero->CancelPath();
  }
  Until([] { return false; }, 20);
  EXPECT_EQ(g_nAttacksSent.load(), 0);
  EXPECT_EQ(Logged("attack 210"), 0u) << Log();

  // From the ground straight onto the monster: it is attacked.
  hover(ground);
  ASSERT_TRUE(monsterPoint(&onMonster));
  ClickAt(onMonster);
  EXPECT_EQ(hero->m_dwFollowID, 900005u);
  EXPECT_EQ(hero->m_dwFollowSkill, hero->GetDefaultAttackSkill());
  hero->StopAction();
}

// The world's team: formed by the hero, the passer-by applies and is taken in with its weapon,
// its health drops, the loot mode is switched, the find-team window lists three teams and the
// members of one, an application by name is answered, and the hero leaves.
TEST_F(WorldServer, TheHeroFormsATeamThePasserbyJoinsAndTheHeroLeaves) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  CVLMClient_Team& team = hero->m_Team;
  CVLMCommon_Msg_CG_TeamCreate create;
  create.Fill(L"好队伍");
  g.Send(&create);
  ASSERT_TRUE(Until([&] { return hero->m_StatusBits.Test(0) && hero->m_StatusBits.Test(1); })) << Log();
  EXPECT_EQ(team.m_strName, L"好队伍");
  ASSERT_TRUE(Until([&] { return team.m_vecApplications.size() == 1; })) << Log();
  EXPECT_EQ(team.m_vecApplications[0].strName, L"路人");
  EXPECT_EQ(team.ReplyApplication(1, 0), World::kPasserby);
  ASSERT_TRUE(Until([&] { return team.IsTeamMate(World::kPasserby); })) << Log();
  EXPECT_EQ(team.GetMate(0)->dwID, World::kPasserby);
  ASSERT_TRUE(Until([&] { return team.GetMember(World::kPasserby)->dwHP == 200; })) << Log();
  EXPECT_TRUE(Logged("wearing its weapon (612)") == 1);
  team.RequestLootMode(0);
  ASSERT_TRUE(Until([&] { return team.m_byLootMode == 0; })) << Log();
  // The find-team list and one team's members, then an application by name.
  CVLMClient_GUI_FindTeam* find = g.m_GUI_Mgr.m_Chain.m_pFindTeam;
  ASSERT_NE(find, nullptr);
  find->RequestList();
  ASSERT_TRUE(Until([&] { return team.m_vecListedTeams.size() == 3; })) << Log();
  find->m_dwSelectedRow = 100;
  find->OnCommand(MAKELONG(2920, 100), static_cast<long>(MAKELONG(0, 1301)));
  ASSERT_TRUE(Until([&] { return team.m_vecListedMembers.size() == 2; })) << Log();
  EXPECT_EQ(find->m_strApplyName, L"剑客");
  team.RequestApplyByName(find->m_strApplyName);
  ASSERT_TRUE(Until([&] { return Logged("an application to 剑客's team: code 0 (404)") == 1; })) << Log();
  team.RequestLeave();
  ASSERT_TRUE(Until([&] { return !hero->m_StatusBits.Test(0); })) << Log();
  EXPECT_TRUE(team.m_mapMembers.empty());
}

// The trade phrase has the passer-by ask to trade; the hero accepts, the passer-by offers the
// sword and money, the hero puts a potion in, both lock, the hero confirms and the items
// change hands on both sides. A request by name to anyone else is refused.
TEST_F(WorldServer, ThePasserbyTradesItsSwordForThePotion) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  CVLMClient_Trade& trade = hero->m_Trade;
  CVLMClient_GUI_Trade* window = g.m_GUI_Mgr.m_Chain.m_pTrade;
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Until([&] { return hero->GetBagItem(0) != nullptr; }));
  CVLMCommon_Msg_CG_Chat line;
  line.Fill(12345, 0, L"", L"交易吧");
  g.Send(&line);
  ASSERT_TRUE(Until([&] { return trade.Requests().size() == 1; })) << Log();
  EXPECT_EQ(trade.Requests().front(), L"路人");
  trade.ReplyRequest(1);
  ASSERT_TRUE(Until([&] { return window->IsShow() != 0 && trade.GetPartnerItem(0) != nullptr; })) << Log();
  EXPECT_EQ(trade.GetPartnerItem(0)->m_dwTypeID, 501001u);
  ASSERT_TRUE(Until([&] { return trade.GetPartnerItem(1) != nullptr; })) << Log();
  EXPECT_EQ(trade.GetPartnerItem(1)->m_byCount, 3u);
  EXPECT_NE(hero->m_ActivityFlags & (1u << 3), 0u);
  CVLMCommon_Msg_CG_TradePutItem put;
  put.Fill(0, 255);
  g.Send(&put);
  ASSERT_TRUE(Until([&] { return trade.HasOwnItem(0) && window->m_bOtherLocked == 1; })) << Log();
  EXPECT_EQ(trade.GetOwnSlotItem(0), hero->GetBagItem(0));
  window->OnCommand(MAKELONG(0, 22), static_cast<long>(MAKELONG(0, 1101)));
  EXPECT_EQ(window->m_bSelfLocked, 1u);
  window->OnCommand(MAKELONG(0, 24), static_cast<long>(MAKELONG(0, 1101)));
  ASSERT_TRUE(Until([&] { return window->IsShow() == 0; })) << Log();
  ASSERT_NE(hero->GetBagItem(0), nullptr);
  EXPECT_EQ(hero->GetBagItem(0)->m_dwTypeID, 501001u);
  EXPECT_EQ(trade.GetPartnerItem(0), nullptr);
  EXPECT_FALSE(trade.HasOwnItem(0));
  EXPECT_EQ(hero->m_ActivityFlags & (1u << 3), 0u);
  ASSERT_EQ(m_World->Bag().count(0), 1u);
  EXPECT_EQ(m_World->Bag().at(0).typeId, 501001u);
  // The potions took the next free slot on both sides.
  bool potionsInBag = false;
  for (BYTE slot = 1; slot < CVLMClient_Hero::msc_dwBagSlots; ++slot) {
    const CVLMClient_Item* item = hero->GetBagItem(slot);
    if (item == nullptr || item->m_dwID != 880002) continue;
    potionsInBag = true;
    EXPECT_EQ(item->m_byCount, 3u);
    ASSERT_EQ(m_World->Bag().count(slot), 1u) << int(slot);
    EXPECT_EQ(m_World->Bag().at(slot).id, 880002u);
  }
  EXPECT_TRUE(potionsInBag);
  EXPECT_EQ(Logged("the potions into"), 1u) << Log();
  trade.RequestTradeByName(L"别人");
  ASSERT_TRUE(Until([&] { return Logged("is refused (401 reason 0)") == 1; })) << Log();
}

// The hero opens a stall, puts the potion on it at a price (the bag's right click and the money
// box) and the passer-by buys a piece
// (the sale log names it); the hero closes the stall. The stall phrase has the passer-by open
// a stall; the hero looks at it (the goods and their price), a purchase at another price is
// refused, one at the stall's price brings the pieces, and the hero leaves the stall.
TEST_F(WorldServer, TheHeroSellsFromItsStallAndBuysFromThePasserbysStall) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  CVLMClient_GUI_Booth* own = g.m_GUI_Mgr.m_Chain.m_pBooth;
  CVLMClient_GUI_Vendor* viewed = g.m_GUI_Mgr.m_Chain.m_pVendor;
  ASSERT_NE(own, nullptr);
  ASSERT_NE(viewed, nullptr);
  ASSERT_TRUE(Until([&] { return hero->GetBagItem(0) != nullptr && g.FindPlayer(900002) != nullptr; }));
  const BYTE pieces = hero->GetBagItem(0)->m_byCount;
  CVLMCommon_Msg_CG_InputText70 open;
  open.Fill(L"英雄的小摊");
  g.Send(&open);
  ASSERT_TRUE(Until([&] { return hero->m_StatusBits.Test(2) && own->IsShow() != 0; })) << Log();
  EXPECT_EQ(hero->m_strStallName, L"英雄的小摊");
  // The bag's right click on the potion asks its price in the money box, whose OK puts it on
  // the stall (35).
  CVLMClient_GUI_Bag* bag = g.m_GUI_Mgr.m_Chain.m_pBag;
  CVLMClient_GUI_MsgMoneyInput* price = g.m_GUI_Mgr.m_ModalChain.m_pMsgMoneyInput;
  ASSERT_NE(bag, nullptr);
  ASSERT_NE(price, nullptr);
  bag->Show(1);
  bag->OnCommand(MAKELONG(0, 1), static_cast<long>(MAKELONG(0, 1201)));
  ASSERT_NE(price->m_bShow, 0);
  auto* amount = dynamic_cast<CRXGUI_Edit*>(price->Query(2));
  ASSERT_NE(amount, nullptr);
  amount->SetString(L"50");
  price->OnCommand(MAKELONG(0, 0), static_cast<long>(MAKELONG(0, 1101)));
  ASSERT_TRUE(Until([&] { return own->m_mapMarkup.count(320) != 0; })) << Log();
  EXPECT_NE(own->m_mapMarkup[320].find(L"购买了1个"), std::wstring::npos);
  EXPECT_NE(own->m_mapMarkup[320].find(L"路人"), std::wstring::npos);
  if (pieces > 1) {
    ASSERT_NE(hero->GetBagItem(0), nullptr);
    EXPECT_EQ(hero->GetBagItem(0)->m_byCount, pieces - 1);
    EXPECT_TRUE(hero->m_Booth.HasSlotItem(0));
  } else {
    EXPECT_EQ(hero->GetBagItem(0), nullptr);
    EXPECT_FALSE(hero->m_Booth.HasSlotItem(0));
  }
  EXPECT_EQ(hero->m_Booth.GetLastPrice(0), pieces > 1 ? 50u : 0u);
  CVLMCommon_Msg_CG_BoothClose close;
  g.Send(&close);
  ASSERT_TRUE(Until([&] { return !hero->m_StatusBits.Test(2) && own->IsShow() == 0; })) << Log();
  EXPECT_FALSE(hero->m_Booth.HasSlotItem(0));
  // The passer-by's stall.
  CVLMCommon_Msg_CG_Chat line;
  line.Fill(12345, 0, L"", L"摆摊吧");
  g.Send(&line);
  CVLMClient_Player* passer = g.FindPlayer(900002);
  ASSERT_TRUE(Until([&] { return passer->m_StatusBits.Test(2); })) << Log();
  EXPECT_EQ(passer->m_strStallName, L"路人的小摊");
  CVLMCommon_Msg_CG_Board16 look;
  look.Fill(900002);
  g.Send(&look);
  CVLMClient_Vendor& goods = hero->m_Vendor;
  ASSERT_TRUE(Until([&] { return viewed->IsShow() != 0 && goods.GetItem(0) != nullptr && goods.GetPrice(0) == 20; }))
      << Log();
  EXPECT_TRUE(hero->m_Booth.HasVisited(900002));
  EXPECT_EQ(goods.GetItem(0)->m_byCount, 5u);
  CVLMCommon_Msg_CG_VendorBuy cheap;
  cheap.Fill(880101, 1, 1);
  g.Send(&cheap);
  ASSERT_TRUE(Until([&] { return Logged("the purchase is refused (88)") == 1; })) << Log();
  CVLMCommon_Msg_CG_VendorBuy buy;
  buy.Fill(880101, 20, 2);
  g.Send(&buy);
  ASSERT_TRUE(Until([&] { return goods.GetItem(0) != nullptr && goods.GetItem(0)->m_byCount == 3; })) << Log();
  CVLMCommon_Msg_CG_VendorClose leave;
  g.Send(&leave);
  ASSERT_TRUE(Until([&] { return viewed->IsShow() == 0 && goods.GetItem(0) == nullptr; })) << Log();
}

}  // namespace

namespace {

// An NPC off the screen cannot be clicked: an input script walks the hero toward it (clicks on
// the ground on its way) until it is well in view, then clicks it; the hero walks up and
// talks, and the NPC's dialog opens on its page. The hero starts east of the start, where the
// shop NPC west of it lies off the screen, as after the demo's fight.
TEST_F(WorldServer, AnInputScriptWalksTowardAnNpcOffTheScreenAndTalksToIt) {
  Enter();
  WalkTo(104.0f, 98.0f);
  HideNotices();
  CVLMClient_NPC* shop = g.FindNPC(900011);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(Until([&] { return shop->IsModelLoaded(); }));
  D3DXVECTOR3 body = shop->GetPos();
  body.y += 1.0f;
  POINT at{0, 0};
  ASSERT_FALSE(ScreenOf(body, &at)) << "the shop NPC is on the screen at " << at.x << ", " << at.y;
  const ScriptRun run = PlayScript("npc.input",
                                   "click toward npc 900011 until inview npc 900011 within 60\n"
                                   "click npc 900011 until npc-dialog 900011 within 40\n");
  ASSERT_TRUE(run.loaded) << "the script did not load";
  EXPECT_EQ(run.result, CVLMClient_InputScript::R_DONE) << Log();
  EXPECT_EQ(g.m_GUI_Mgr.m_Chain.m_pNpcDlg->m_dwNpcID, 900011u);
  EXPECT_EQ(Logged("talk 422 to 900011 refused"), 0u) << Log();
}

}  // namespace

namespace {

// The passer-by's stall as a player meets it: the stall phrase has it open a stall near the
// hero; an input script clicks the stall sign on its board (which waits until no window
// covers it), the buyer window opens with the potions and their price, the buy button's
// count box buys two (paid from the purse of the stall's currency) and the close button
// leaves the stall, which the passer-by packs up. A script naming a stall sign of anything
// but a player is refused at its load.
TEST_F(WorldServer, AnInputScriptClicksAStallSignAndBuysFromTheStall) {
  Enter();
  HideNotices();
  CVLMClient_Hero* hero = g.m_pHero;
  CVLMClient_Player* passer = g.FindPlayer(World::kPasserby);
  ASSERT_NE(passer, nullptr);
  auto play = [&](const std::string& text) { return PlayScript("stall.input", text); };
  for (const char* bad : {"click stallsign npc 900001\n", "click stallsign player\n", "click stallsign player x\n"})
    EXPECT_FALSE(play(bad).loaded) << bad;
  const DWORD potions = 301001;
  long long before = 0;
  for (DWORD i = 0; i < CVLMClient_Hero::msc_dwBagSlots; ++i)
    if (const CVLMClient_Item* item = hero->GetBagItem(i))
      if (item->m_dwTypeID == potions) before += item->m_byCount > 0 ? item->m_byCount : 1;
  CVLMCommon_Msg_CG_Chat line;
  line.Fill(12345, 0, L"", L"摆摊吧");
  g.Send(&line);
  ASSERT_TRUE(Until([&] { return passer->m_StatusBits.Test(2); })) << Log();
  const ScriptRun view = play(
      "click stallsign player 900002 until dialog 1200 within 40\n"
      "wait control 1200 1001 within 20\n"
      "wait control 1200 2001 within 20\n");
  ASSERT_TRUE(view.loaded);
  EXPECT_EQ(view.result, CVLMClient_InputScript::R_DONE) << Log();
  CVLMClient_GUI_Vendor* stall = g.m_GUI_Mgr.m_Chain.m_pVendor;
  ASSERT_NE(stall, nullptr);
  // The first slot shows the five potions' count, laid out.
  CRXGUI_Cooking* count = stall->GetSlotCount(0);
  ASSERT_NE(count, nullptr);
  EXPECT_NE(count->m_bShow, 0);
  EXPECT_GT(count->GetXMLHeight(), 0u);
  EXPECT_NE(stall->m_mapMarkup[count->m_wID].find(L">5</char>"), std::wstring::npos);
  const ScriptRun run = play(
      "click control 1200 1\n"
      "frames 5\n"
      "click control 1200 100 until dialog 300 within 20\n"
      "click control 300 3\n"
      "type 2\n"
      "click control 300 1 until bag-more 301001 within 20\n"
      "click control 1200 110 until hidden 1200 within 20\n");
  ASSERT_TRUE(run.loaded);
  EXPECT_EQ(run.result, CVLMClient_InputScript::R_DONE)
      << "lock " << g.m_PWD2.m_nLockState << ", bag full " << hero->m_Bag.IsFull() << ", selected "
      << stall->m_nSelSlot << "\n" << Log();
  EXPECT_EQ(Logged("the hero looks at the passer-by's stall (16"), 1u) << Log();
  EXPECT_EQ(Logged("the hero buys 2 from the passer-by's stall, 3 left (88)"), 1u) << Log();
  long long after = 0;
  for (DWORD i = 0; i < CVLMClient_Hero::msc_dwBagSlots; ++i)
    if (const CVLMClient_Item* item = hero->GetBagItem(i))
      if (item->m_dwTypeID == potions) after += item->m_byCount > 0 ? item->m_byCount : 1;
  EXPECT_EQ(after, before + 2);
  ASSERT_TRUE(Until([&] { return hero->GetMoney(CVLMCommon_Player::MONEY_TYPE_1) == 460 && !passer->m_StatusBits.Test(2); }))
      << hero->GetMoney(CVLMCommon_Player::MONEY_TYPE_1) << "\n" << Log();
  EXPECT_TRUE(hero->m_Booth.HasVisited(World::kPasserby));
}

}  // namespace

namespace {

// The quest of the talk NPC: offered with its mark, accepted from its page, made done by two
// kills and handed in for its award, each step as the client's quest manager and its windows
// see it.
TEST_F(WorldServer, TheTalkNpcsQuestIsAcceptedDoneByTwoKillsAndHandedIn) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  CVLMClient_TaskMgr& quests = hero->m_TaskMgr;
  ASSERT_TRUE(Until([&] {
    const CVLMClient_NPC* npc = g.FindNPC(World::kTalker);
    return quests.m_Offers.count(100) == 1 && npc != nullptr && npc->m_nQuestMark == 7;
  })) << Log();
  EXPECT_EQ(quests.m_Offers[100].m_strName, L"清理野怪");
  CVLMClient_GUI_NpcDlg* dialog = g.m_GUI_Mgr.m_Chain.m_pNpcDlg;
  ASSERT_NE(dialog, nullptr);
  // The quest's option of the talk NPC's dialog, clicked: its page.
  auto clickQuestOption = [&]() {
    CVLMCommon_Msg_C2G_NpcTalkRequest talk;
    talk.Fill(World::kTalker);
    g.Send(&talk);
    WORD button = 0;
    ASSERT_TRUE(Until([&] {
      for (const auto& o : dialog->m_Options)
        if (dialog->m_dwNpcID == World::kTalker && o.second.dwOptionID == 100 && o.second.byKind == 0) button = o.first;
      return button != 0;
    })) << Log();
    dialog->OnCommand(MAKELONG(0, button), MAKELONG(0, 1101));
  };
  WalkTo(96.0f, 97.0f);
  clickQuestOption();
  ASSERT_TRUE(Until([&] {
    CRXGUI_Control* accept = dialog->Query(CVLMClient_GUI_NpcDlg::C_ACCEPT);
    return dialog->m_dwOptionID == 100 && accept != nullptr && accept->m_bShow != 0;
  })) << Log();
  EXPECT_EQ(dialog->m_dwExp, 500u);
  dialog->OnCommand(MAKELONG(0, CVLMClient_GUI_NpcDlg::C_ACCEPT), MAKELONG(0, 1101));
  // The record comes with 220 (state 1), its counters with the 676 behind it.
  ASSERT_TRUE(Until([&] {
    const CVLMClient_TaskMgr::CTask* task = quests.GetTask(100);
    return task != nullptr && task->m_byState == 1 && task->m_strTrack.find(L"消灭野怪（0/2）") == 0;
  })) << Log();
  EXPECT_EQ(quests.m_Tracked, std::vector<DWORD>{100});
  ASSERT_TRUE(Until([&] { return quests.m_Offers.empty() && g.FindNPC(World::kTalker)->m_nQuestMark == 3; }));
  // Two kills: the monster, and the same again once it is back.
  WalkTo(101.0f, 100.0f);
  for (BYTE seq = 1; seq <= 4; ++seq) {
    Attack(seq, 900001);
    ASSERT_TRUE(Until([&] { return Logged("attack 210 (skill 1001 at 201001/900001): 640") == seq; }));
  }
  ASSERT_TRUE(Until([&] { return Logged("quest 100: kill 1 (676)") == 1; })) << Log();
  ASSERT_TRUE(Until([&] { return g.FindNPC(900001) == nullptr; }));
  ASSERT_TRUE(Until([&] { return g.FindNPC(900001) != nullptr; }));
  WalkTo(101.0f, 100.0f);
  for (BYTE seq = 5; seq <= 8; ++seq) {
    Attack(seq, 900001);
    ASSERT_TRUE(Until([&] { return Logged("attack 210 (skill 1001 at 201001/900001): 640") == seq; })) << Log();
  }
  ASSERT_TRUE(Until([&] { return quests.GetTask(100)->m_byState == 2; })) << Log();
  EXPECT_EQ(quests.GetTask(100)->m_strTrack.find(L"消灭野怪（2/2）"), 0u);  // 676 comes before 648
  ASSERT_TRUE(Until([&] { return g.FindNPC(World::kTalker)->m_nQuestMark == 10; }));
  // Handed in at the NPC: the quest ends, the money and the potions arrive.
  const uint64_t money = hero->GetMoney(CVLMCommon_Player::MONEY_TYPE_0);
  WalkTo(96.0f, 97.0f);
  clickQuestOption();
  ASSERT_TRUE(Until([&] {
    CRXGUI_Control* handIn = dialog->Query(CVLMClient_GUI_NpcDlg::C_HANDIN);
    return handIn != nullptr && handIn->m_bShow != 0;
  })) << Log();
  dialog->OnCommand(MAKELONG(0, CVLMClient_GUI_NpcDlg::C_HANDIN), MAKELONG(0, 1101));
  ASSERT_TRUE(Until([&] { return quests.GetTask(100) == nullptr; })) << Log();
  ASSERT_TRUE(Until([&] { return hero->GetMoney(CVLMCommon_Player::MONEY_TYPE_0) == money + 200; })) << Log();
  EXPECT_TRUE(quests.m_Tracked.empty());
  EXPECT_EQ(g.FindNPC(World::kTalker)->m_nQuestMark, 0);
  EXPECT_EQ(Logged("quest 100 handed in (648 state 3)"), 1u);
}

}  // namespace

// The bag's requests through the bag window against the world: two potions dragged into one
// stack (106), split again (2 and 396), the bag sorted (34, 396 and 17, after which the
// window takes clicks again), the next locked slot opened (413 and 26) and a potion dropped
// over the world and destroyed after the question (95).
TEST_F(WorldServer, TheBagMovesSplitsSortsOpensAndDestroys) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  CVLMClient_GUI_Bag* bag = g.m_GUI_Mgr.m_Chain.m_pBag;
  ASSERT_NE(bag, nullptr);
  ASSERT_TRUE(Until([&] { return hero->m_Bag.GetItem(0) != nullptr && hero->m_Bag.GetItem(1) != nullptr; })) << Log();
  auto command = [&](WORD id, WORD code) { bag->OnCommand(MAKEWPARAM(200, id), static_cast<long>(MAKELPARAM(0, code))); };
  auto count = [&](BYTE slot) { return hero->m_Bag.GetItem(slot) != nullptr ? hero->m_Bag.GetItem(slot)->m_byCount : 0; };
  // The potion of slot 1 picked up and dropped on slot 0: one stack of two.
  command(2, 1101);
  command(1, 1103);
  ASSERT_TRUE(Until([&] { return count(0) == 2 && hero->m_Bag.GetItem(1) == nullptr; })) << Log();
  EXPECT_EQ(bag->GetSlotButton(0)->IsDisable(), 0);
  EXPECT_EQ(bag->GetSlotButton(0)->m_strText, L"2");
  EXPECT_EQ(m_World->Bag().at(0).count, 2);
  // The count box's request splits one off into the first free slot.
  CVLMCommon_Msg_CG_BagSplit split;
  split.Fill(0, 1);
  g.Send(&split);
  ASSERT_TRUE(Until([&] { return count(0) == 1 && count(1) == 1; })) << Log();
  // Sorted: the window waits for the sorted bag, then takes clicks again.
  command(3800, 1101);
  EXPECT_EQ(bag->m_SortPending, 1);
  ASSERT_TRUE(Until([&] { return bag->m_SortPending == 0; })) << Log();
  EXPECT_EQ(count(0), 1);
  EXPECT_EQ(count(1), 1);
  EXPECT_EQ(Logged("sort 17: 4 items"), 1);  // the two potions, the better weapon and the recipe
  // The next locked slot, its wait over: opened free.
  const DWORD open = hero->m_Bag.m_dwOpenSlots;
  ASSERT_LT(open, 147u);
  bag->m_OpenSlotSeconds = 1000000;
  command(static_cast<WORD>(open + 1), 1101);
  ASSERT_TRUE(Until([&] { return hero->m_Bag.m_dwOpenSlots == open + 1; })) << Log();
  EXPECT_EQ(bag->m_OpenSlotPending, 0);
  // A potion released over the world: the question, then the potion is gone.
  command(2, 1101);
  ASSERT_EQ(g.m_GUI_Mgr.m_Chain.m_pDragItem, hero->m_Bag.GetItem(1));
  EXPECT_EQ(bag->DropOutside(), 1);
  CVLMClient_GUI_MsgBoxInfo& box = g.m_GUI_Mgr.MsgBoxInfo();
  EXPECT_EQ(box.m_nType, 4);
  box.Confirm();
  ASSERT_TRUE(Until([&] { return hero->m_Bag.GetItem(1) == nullptr; })) << Log();
  EXPECT_EQ(m_World->Bag().count(1), 0u);
}

// The character window's requests answered by the world: the own fashion item and the fixed
// outfit ticked (369, answered by 684 with the mode the boxes then show), a level-up with a
// full experience (204: the next level, the experience emptied), and a repair of the worn
// weapon (389 of one slot, then of every worn item) that gives back its full durability
// (600); a repair of an empty slot is refused.
TEST_F(WorldServer, TheCharacterWindowSwitchesTheLookLevelsUpAndRepairs) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  CVLMClient_GUI_EquipBag* wnd = g.m_GUI_Mgr.m_Chain.m_pEquipBag;
  ASSERT_NE(wnd, nullptr);
  ASSERT_TRUE(Until([&] { return hero->m_Equip.GetItem(11) != nullptr; })) << Log();
  auto box = [&](WORD id) { return dynamic_cast<CRXGUI_CheckBox*>(wnd->Query(id)); };
  ASSERT_NE(box(70), nullptr);
  ASSERT_NE(box(71), nullptr);
  auto tick = [&](WORD id, int ticked) {
    box(id)->Check(ticked);
    wnd->OnCommand(MAKEWPARAM(100, id), static_cast<long>(MAKELPARAM(0, 1301)));
  };
  tick(70, 1);
  ASSERT_TRUE(Until([&] { return Logged("display mode 369: mode 1 (684)") == 1; })) << Log();
  EXPECT_EQ(hero->m_dwFashionMode, 1u);
  EXPECT_EQ(box(70)->IsCheck(), 1);
  tick(71, 1);
  ASSERT_TRUE(Until([&] { return hero->m_dwFashionMode == 2; })) << Log();
  ASSERT_TRUE(Until([&] { return box(70)->IsCheck() == 0 && box(71)->IsCheck() == 1; })) << Log();
  // Unticking the fixed outfit while the own fashion item is unticked: mode 0.
  tick(71, 0);
  ASSERT_TRUE(Until([&] { return Logged("display mode 369: mode 0 (684)") == 1; })) << Log();
  EXPECT_EQ(hero->m_dwFashionMode, 0u);

  // A full experience: the level-up button asks, the world raises the level.
  const WORD level = hero->GetLevel();
  ASSERT_NE(hero->GetPlayerBase(), nullptr);
  hero->SetExp(hero->GetPlayerBase()->m_dwExp);
  wnd->OnCommand(MAKEWPARAM(100, 37), static_cast<long>(MAKELPARAM(0, 1101)));
  ASSERT_TRUE(Until([&] { return hero->GetLevel() == level + 1 && hero->GetExp() == 0; })) << Log();
  EXPECT_EQ(Logged("level-up 204: level " + std::to_string(level + 1) + ", experience 0"), 1u);
  // Without the experience nothing is asked.
  wnd->OnCommand(MAKEWPARAM(100, 37), static_cast<long>(MAKELPARAM(0, 1101)));
  Until([&] { return false; }, 20);
  EXPECT_EQ(Logged("level-up 204"), 1u);
  EXPECT_EQ(hero->GetLevel(), level + 1);

  // The worn weapon worn down, repaired by its slot and by the repair of everything worn.
  auto* weapon = dynamic_cast<CVLMClient_ItemEquip*>(hero->m_Equip.GetItem(11));
  ASSERT_NE(weapon, nullptr);
  struct Repair {
    BYTE location, slot;
    const char* logged;
  };
  const Repair repairs[] = {{1, 11, "repair 389 of 1:11: 1 worn items"}, {0, 0, "repair 389 of 0:0: 1 worn items"}};
  for (const Repair& r : repairs) {
    SCOPED_TRACE(r.logged);
    weapon->m_dwNaiJiu = 300;  // hundredths
    CVLMCommon_Msg_C2G_RepairAll repair;
    repair.m_byFixed0 = r.location;
    repair.m_byFixed1 = r.slot;
    g.Send(&repair);
    ASSERT_TRUE(Until([&] { return weapon->m_dwNaiJiu == 10000; })) << Log();
    EXPECT_EQ(Logged(r.logged), 1u);
  }
  CVLMCommon_Msg_C2G_RepairAll empty;
  empty.m_byFixed0 = 1;
  empty.m_byFixed1 = 3;
  g.Send(&empty);
  ASSERT_TRUE(Until([&] { return Logged("repair 389 of 1:3 refused") == 1; })) << Log();
}

// The passer-by is inspected: the inspect phrase has the world answer the passer-by's souls
// (246), and the inspect character window shows its sword on the weapon slot and its id.
TEST_F(WorldServer, ThePasserbyCanBeInspected) {
  Enter();
  CVLMClient_GUI_WatchEquipAll* wnd = g.m_GUI_Mgr.m_Chain.m_pWatchEquipAll;
  ASSERT_NE(wnd, nullptr);
  CVLMCommon_Msg_CG_Chat line;
  line.Fill(12345, 0, L"", L"查看路人");
  g.Send(&line);
  ASSERT_TRUE(Until([&] { return wnd->m_bShow != 0; })) << Log();
  EXPECT_EQ(Logged("the passer-by's souls (246)"), 1);
  EXPECT_EQ(g.m_pHero->m_WatchSoul.m_dwPlayerID, 900002u);
  EXPECT_EQ(wnd->m_dwSlotType[11], 501001u);
}

// The player menu over the passer-by, entry by entry: observing it by id (313) and by name (356)
// opens the inspect panel (449) with its sword on the weapon slot and its score, the invite
// (123) brings it into a team the world forms for the hero, the co-ride invitation (340) is
// declined in a private line, deleting the friend (126) takes it off the list; a war
// declaration (377) on a rival guild by a hero in no guild is refused (415 code 1).
TEST_F(WorldServer, ThePlayerMenusRequestsAreAnsweredForThePasserby) {
  Enter();
  CVLMClient_GUI_Menu* menu = g.m_GUI_Mgr.m_Chain.m_pMenu;
  CVLMClient_GUI_WatchOther* panel = g.m_GUI_Mgr.m_Chain.m_pWatchOther;
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(panel, nullptr);
  CVLMClient_Hero* hero = g.m_pHero;
  ASSERT_TRUE(Until([&] { return hero->m_Friend.GetFriend(World::kPasserby) != nullptr; })) << Log();
  auto click = [&](WORD entry) { menu->OnCommand(MAKEWPARAM(1400, entry), static_cast<long>(MAKELPARAM(0, 1101))); };

  menu->ShowForPlayer(0, World::kPasserby);
  ASSERT_EQ(menu->m_bShow, 1);
  click(CVLMClient_GUI_Menu::E_WATCH);
  ASSERT_TRUE(Until([&] { return panel->IsShow() != 0; })) << Log();
  EXPECT_EQ(Logged("observe 313 of the passer-by: its equipment (449)"), 1u);
  EXPECT_EQ(menu->m_bShow, 0);
  EXPECT_EQ(panel->m_dwWatchID, World::kPasserby);
  ASSERT_NE(hero->m_WatchSoul.GetEquipment(11), nullptr);
  EXPECT_EQ(hero->m_WatchSoul.GetEquipment(11)->m_dwTypeID, 501001u);
  EXPECT_FALSE(panel->m_ScoreDigits.empty());
  panel->Show(0);
  menu->ShowForName(L"路人", 2);
  click(CVLMClient_GUI_Menu::E_WATCH);
  ASSERT_TRUE(Until([&] { return panel->IsShow() != 0; })) << Log();
  EXPECT_EQ(Logged("observe 356 of the passer-by: its equipment (449)"), 1u);
  menu->ShowForName(L"无名氏", 2);
  click(CVLMClient_GUI_Menu::E_WATCH);
  ASSERT_TRUE(Until([&] { return Logged("observe 356 of 无名氏 refused") == 1; })) << Log();

  menu->ShowForPlayer(0, World::kPasserby);
  click(CVLMClient_GUI_Menu::E_INVITE);
  ASSERT_TRUE(Until([&] { return hero->m_Team.GetMember(World::kPasserby) != nullptr; })) << Log();
  EXPECT_EQ(Logged("the passer-by joined the team (402)"), 1u);
  menu->ShowForPlayer(0, World::kPasserby);
  click(CVLMClient_GUI_Menu::E_CORIDE);
  ASSERT_TRUE(Until([&] { return Logged("co-ride 340 of the passer-by: declined") == 1; })) << Log();

  menu->ShowForPlayer(1, World::kPasserby);
  click(CVLMClient_GUI_Menu::E_DEL_FRIEND);
  ASSERT_TRUE(Until([&] { return hero->m_Friend.GetFriend(World::kPasserby) == nullptr; })) << Log();
  EXPECT_EQ(Logged("friend 900002 removed (126)"), 1u);
  CVLMCommon_Msg_CG_Menu126 again;
  again.Fill(World::kPasserby);
  g.Send(&again);
  ASSERT_TRUE(Until([&] { return Logged("remove friend 900002 refused") == 1; })) << Log();

  CVLMCommon_Msg_C2G_GuildChallenge war;
  war.Fill(610);
  g.Send(&war);
  ASSERT_TRUE(Until([&] { return Logged("challenge 377 of guild 610: code 1 (415)") == 1; })) << Log();
}

namespace {

// The world's mailbox: three mails at the entry, the newest first; a body fetched from the web
// host with the session's token fills the mail window and marks the mail read; the attachments
// are taken and a mail deleted as the server answers; a body the host refuses leaves the window
// empty, and the next opening downloads it again.
TEST_F(WorldServer, TheMailboxFetchesBodiesTakesAttachmentsAndDeletesMails) {
  tzt::WebHost& web = m_World->Web();
  g.m_Download.m_strSessionToken = web.Token();
  Enter();
  ASSERT_TRUE(Until([&] { return g.m_pHero != nullptr && g.m_pHero->m_Mail.GetMailCount() == 3; })) << Log();
  CVLMClient_Mail& mail = g.m_pHero->m_Mail;
  EXPECT_EQ(mail.GetMailByIndex(0)->dwMailID, 3u);
  CVLMClient_GUI_MailMenu* menu = g.m_GUI_Mgr.m_Chain.m_pMailMenu;
  CVLMClient_GUI_Mail* wnd = g.m_GUI_Mgr.m_Chain.m_pMail;
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(wnd, nullptr);
  ASSERT_EQ(menu->Toggle(), 1);
  ASSERT_EQ(menu->IsShow(), 1);
  EXPECT_NE(menu->m_mapMarkup[200].find(L"系统礼物"), std::wstring::npos);
  EXPECT_NE(menu->m_mapMarkup[300].find(L"1天"), std::wstring::npos);
  menu->OpenIndex(0);
  ASSERT_EQ(wnd->IsShow(), 1);
  ASSERT_TRUE(Until([&] { return wnd->m_dwWaiting == 0; })) << Log();
  const CVLMClient_Mail::CRecord* gift = mail.GetMail(3);
  ASSERT_EQ(gift->dwBodyLoaded, 1u) << Log();
  EXPECT_EQ(gift->strBody, L"送给你的礼物，请收下。");
  ASSERT_EQ(gift->vecItems.size(), 2u);
  EXPECT_EQ(gift->vecItems[1].byCount, 20);
  ASSERT_EQ(gift->vecOthers.size(), 2u);
  EXPECT_EQ(gift->vecOthers[0].dwValue, 500u);
  EXPECT_EQ(gift->vecOthers[1].dwValue, 60u);
  EXPECT_NE(wnd->m_mapMarkup[2].find(L"送给你的礼物"), std::wstring::npos);
  ASSERT_TRUE(Until([&] { return Logged("mail 3 read (342)") == 1; })) << Log();
  wnd->OnCommand(MAKELONG(wnd->m_wID, 8), static_cast<long>(MAKELONG(0, 1101)));
  ASSERT_TRUE(Until([&] { return !mail.GetMail(3)->HasAttachments(); })) << Log();
  EXPECT_EQ(Logged("the attachments of mail 3 taken (103)"), 1u);
  // A body the host refuses (another token): the window stops waiting without a body; the next
  // opening asks again. Without a token the host serves the address of the session in the world.
  g.m_Download.m_strSessionToken = "0123";
  menu->OpenIndex(1);
  ASSERT_EQ(wnd->m_dwMailID, 2u);
  ASSERT_TRUE(Until([&] { return wnd->m_dwWaiting == 0; })) << Log();
  EXPECT_EQ(mail.GetMail(2)->dwBodyLoaded, 0u);
  EXPECT_EQ(mail.GetMail(2)->strBody, L"");
  EXPECT_EQ(g.m_Download.GetState(mail.GetBodyQuery(2)), -1);
  g.m_Download.m_strSessionToken.clear();
  menu->OpenIndex(1);
  ASSERT_TRUE(Until([&] { return wnd->m_dwWaiting == 0; })) << Log();
  EXPECT_EQ(mail.GetMail(2)->strBody, L"这是今天的登录奖励。");
  EXPECT_EQ(web.Refused(), std::vector<std::string>{"/mail?mailid=20&mailplusitemid=0&mailplusnotitemid=22"});
  // Deleting the oldest through the box.
  menu->OpenIndex(2);
  ASSERT_TRUE(Until([&] { return wnd->m_dwWaiting == 0; })) << Log();
  wnd->OnCommand(MAKELONG(wnd->m_wID, 9), static_cast<long>(MAKELONG(0, 1101)));
  g.m_GUI_Mgr.MsgBoxInfo().Confirm();
  ASSERT_TRUE(Until([&] { return mail.GetMail(1) == nullptr; })) << Log();
  EXPECT_EQ(wnd->IsShow(), 0);
  EXPECT_EQ(mail.GetMailCount(), 2u);
}

// The cash shop sells with the account's cash: the balance arrives on entering the world, the
// shop lists the demo mall's potion, its buy button opens the count box and two potions cost
// 40 of the 1000 (the world's price), come into the bag, and the answer ends the purchase.
TEST_F(WorldServer, TheCashShopSellsWithTheAccountsCash) {
  Enter();
  ASSERT_TRUE(Until([&] { return g.m_dwCashBalance == 1000; })) << Log();
  CVLMClient_GUI_RMBShop* shop = g.m_GUI_Mgr.m_Chain.m_pRMBShop;
  ASSERT_NE(shop, nullptr);
  shop->Show(1);
  ASSERT_NE(shop->m_bShow, 0);
  WORD button = 0;
  for (const auto& entry : shop->m_ButtonRow)
    if (entry.second == 2) button = entry.first;
  ASSERT_NE(button, 0) << shop->m_ButtonRow.size();
  shop->OnCommand(MAKEWPARAM(9999, button), static_cast<long>(MAKELPARAM(0, 1101)));
  CVLMClient_GUI_MsgBoxInput* box = g.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput;
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->m_bShow, 0);
  EXPECT_EQ(box->m_nType, 16);
  EXPECT_EQ(box->m_nPrice, 20);
  ASSERT_NE(box->Edit(), nullptr);
  box->Edit()->SetString(L"2");
  box->Confirm();
  EXPECT_EQ(shop->m_Pending, 1);
  ASSERT_TRUE(Until([&] { return g.m_dwCashBalance == 960 && shop->m_Pending == 0; })) << Log();
  EXPECT_EQ(Logged("mall row 2 x2 bought for 40"), 1u);
  size_t potions = 0;
  for (const auto& entry : m_World->Bag())
    if (entry.second.typeId == World::kDropType) potions += entry.second.count;
  EXPECT_GE(potions, 2u);
  EXPECT_TRUE(dynamic_cast<CRXGUI_Button*>(shop->Query(button))->IsDisable() == 0);
}

// The cash shop's exchange button opens the exchange: the world sends the holdings, the own
// order and the offers; cancelling the order leaves none, and closing is told to the world.
TEST_F(WorldServer, TheExchangeOpensFromTheCashShopWithTheWorldsOffers) {
  Enter();
  ASSERT_TRUE(Until([&] { return g.m_dwCashBalance == 1000; })) << Log();
  CVLMClient_GUI_RMBShop* shop = g.m_GUI_Mgr.m_Chain.m_pRMBShop;
  CVLMClient_GUI_RMB2YXB* exchange = g.m_GUI_Mgr.m_Chain.m_pRMB2YXB;
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(exchange, nullptr);
  shop->Show(1);
  shop->OnCommand(MAKEWPARAM(9999, 44), static_cast<long>(MAKELPARAM(0, 1101)));
  ASSERT_NE(exchange->IsShow(), 0);
  const CVLMClient_RMB2YXB& state = g.m_pHero->m_RMB2YXB;
  ASSERT_TRUE(Until([&] { return state.m_dwValue2 == 5000 && state.m_BuyQuotes[2].m_dwValue1 == 8; })) << Log();
  EXPECT_EQ(state.m_Order.m_dwValue[0], 1u);
  EXPECT_EQ(state.m_SellQuotes[1].m_dwValue1, 15u);
  exchange->OnCommand(MAKEWPARAM(9995, 19), static_cast<long>(MAKELPARAM(0, 1101)));
  ASSERT_TRUE(Until([&] { return state.m_Order.m_dwValue[0] == 0; })) << Log();
  EXPECT_NE(exchange->IsShow(), 0);
  exchange->OnCommand(MAKEWPARAM(9995, 0), static_cast<long>(MAKELPARAM(0, 1101)));
  EXPECT_EQ(exchange->IsShow(), 0);
  ASSERT_TRUE(Until([&] { return Logged("the exchange closed") == 1; })) << Log();
}

// The exchange's sell button opens the sell order window: with the own order cancelled, five
// of the cash at 15 go out as an order (433), the world takes the cash into the exchange and
// the exchange shows the new own order; a second order meets the open one (543 code 3).
TEST_F(WorldServer, TheExchangeTakesASellOrderFromItsOrderWindow) {
  Enter();
  ASSERT_TRUE(Until([&] { return g.m_dwCashBalance == 1000; })) << Log();
  CVLMClient_GUI_RMB2YXB* exchange = g.m_GUI_Mgr.m_Chain.m_pRMB2YXB;
  CVLMClient_GUI_SellRMB* sell = g.m_GUI_Mgr.m_Chain.m_pSellRMB;
  ASSERT_NE(exchange, nullptr);
  ASSERT_NE(sell, nullptr);
  exchange->Toggle();
  const CVLMClient_RMB2YXB& state = g.m_pHero->m_RMB2YXB;
  ASSERT_TRUE(Until([&] { return state.m_Order.m_dwValue[0] == 1; })) << Log();
  exchange->OnCommand(MAKEWPARAM(9995, 19), static_cast<long>(MAKELPARAM(0, 1101)));
  ASSERT_TRUE(Until([&] { return state.m_Order.m_dwValue[0] == 0; })) << Log();
  exchange->OnCommand(MAKEWPARAM(9995, 3), static_cast<long>(MAKELPARAM(0, 1101)));
  ASSERT_EQ(sell->IsShow(), 1);
  auto type = [&](WORD id, const wchar_t* text) {
    CRXGUI_Edit* edit = dynamic_cast<CRXGUI_Edit*>(sell->Query(id));
    ASSERT_NE(edit, nullptr);
    edit->AddString(text);
  };
  type(1, L"15");
  type(2, L"5");
  sell->OnCommand(MAKEWPARAM(9986, 5), static_cast<long>(MAKELPARAM(0, 1101)));
  EXPECT_EQ(sell->IsShow(), 0);
  ASSERT_TRUE(Until([&] { return state.m_Order.m_dwValue[0] == 2 && g.m_dwCashBalance == 995; })) << Log();
  EXPECT_EQ(state.m_Order.m_dwValue[1], 15u);
  EXPECT_EQ(state.m_Order.m_dwValue[2], 5u);
  EXPECT_EQ(Logged("the cash sell order 15 x 5 placed"), 1u) << Log();
  sell->Toggle();
  type(1, L"15");
  type(2, L"5");
  EXPECT_TRUE(sell->Confirm());
  ASSERT_TRUE(Until([&] { return Logged("an own order is open (543 code 3)") == 1; })) << Log();
  exchange->Close();
}

// The passer-by's gift waits at the entry and the gift inbox accepts it into the bag (81);
// the gift window checks the passer-by as the recipient (350, 545) and gives it two potions
// (390) at the world's price; an unknown id finds nobody (660).
TEST_F(WorldServer, GiftsGoToThePasserbyAndComeFromIt) {
  Enter();
  ASSERT_TRUE(Until([&] { return g.m_dwCashBalance == 1000 && g.m_pHero->m_RMB2YXB.GiftCount() == 1; })) << Log();
  CVLMClient_GUI_ReceiveGift* inbox = g.m_GUI_Mgr.m_Chain.m_pReceiveGift;
  CVLMClient_GUI_Gift* gift = g.m_GUI_Mgr.m_Chain.m_pGift;
  ASSERT_NE(inbox, nullptr);
  ASSERT_NE(gift, nullptr);
  inbox->Toggle();
  inbox->OnCommand(MAKEWPARAM(9988, 3), static_cast<long>(MAKELPARAM(0, 1101)));
  ASSERT_TRUE(Until([&] { return g.m_pHero->m_RMB2YXB.GiftCount() == 0; })) << Log();
  EXPECT_EQ(Logged("the passer-by's gift accepted"), 1u);
  inbox->Hide();
  gift->Open(2);
  ASSERT_EQ(gift->IsShow(), 1);
  auto type = [&](WORD id, const wchar_t* text) {
    CRXGUI_Edit* edit = dynamic_cast<CRXGUI_Edit*>(gift->Query(id));
    ASSERT_NE(edit, nullptr);
    edit->Clear();
    edit->AddString(text);
  };
  type(1, L"5-0");
  gift->OnCommand(MAKEWPARAM(9989, 11), static_cast<long>(MAKELPARAM(0, 1101)));
  ASSERT_TRUE(Until([&] { return Logged("no gift recipient 5 (660)") == 1; })) << Log();
  type(1, L"900002-0");
  gift->OnCommand(MAKEWPARAM(9989, 11), static_cast<long>(MAKELPARAM(0, 1101)));
  ASSERT_TRUE(Until([&] { return g.m_pHero->m_RMB2YXB.m_dwGiftTargetID == World::kPasserby; })) << Log();
  EXPECT_EQ(gift->m_strRecipient, L"路人");
  type(4, L"2");
  EXPECT_TRUE(gift->Confirm());
  ASSERT_TRUE(Until([&] { return g.m_dwCashBalance == 960; })) << Log();
  EXPECT_EQ(Logged("given to the passer-by for 40"), 1u) << Log();
}

// The recharge rewards of the entry (244, 227); a recharge gift tier and a recharge award
// tier are paid once (400 -> 360, 384 -> 519) and counted by the client's states.
TEST_F(WorldServer, TheRechargeRewardsArePaidOncePerTier) {
  Enter();
  ASSERT_TRUE(Until([&] { return g.m_PayGift.m_dwRecharge[0] == 1 && g.m_PayAward.m_dwTotal == 150; })) << Log();
  for (int i = 0; i < 2; ++i) {
    CVLMCommon_Msg_C2G_PayGiftClaim gift;
    gift.Fill(0, 0);
    g.Send(&gift);
    CVLMCommon_Msg_C2G_PayAwardClaim384 award;
    award.Fill(0);
    g.Send(&award);
  }
  // The world's answers reach the client after the world has logged them: the wait takes both
  // claims' answers on both sides.
  ASSERT_TRUE(Until([&] {
    return Logged("recharge award tier 0 (519 code 5)") >= 1 && Logged("recharge gift tier 0 refused (360 code 1)") >= 1 &&
           g.m_PayGift.m_dwRechargeClaimed[0] == 1 && g.m_PayAward.m_bClaimed[0];
  })) << Log();
  EXPECT_EQ(Logged("recharge award tier 0 (519 code 5)"), 1u);
  EXPECT_EQ(Logged("recharge gift tier 0 refused (360 code 1)"), 1u);
}

// The talk NPC's transport line (kind 18, the demo group) opens the portal map with the
// group's destinations, maps 3 and 101, on buttons 19 and 18; a click asks for the journey
// (325 with the row), paid, to map 2. Away from the talk NPC the request is refused.
TEST_F(WorldServer, TheTalkNpcsPortalMapTakesTheHeroToMap2ForItsPrice) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  ASSERT_TRUE(Until([&] { return hero->GetMoney(CVLMCommon_Player::MONEY_TYPE_0) == World::kStartMoney; }));
  CVLMCommon_Msg_C2G_PortalMapGo325 far;
  far.Fill(tzt::kDemoTransportFirstRow);
  WalkTo(110.0f, 80.0f);
  g.Send(&far);
  ASSERT_TRUE(Until([&] { return Logged("refused: the hero is not by the talk NPC") == 1; })) << Log();
  WalkTo(96.0f, 97.0f);
  CVLMCommon_Msg_C2G_NpcTalkRequest talk;
  talk.Fill(World::kTalker);
  g.Send(&talk);
  CVLMClient_GUI_NpcDlg* dialog = g.m_GUI_Mgr.m_Chain.m_pNpcDlg;
  ASSERT_NE(dialog, nullptr);
  WORD line = 0;
  ASSERT_TRUE(Until([&] {
    if (dialog->m_dwNpcID != World::kTalker) return false;
    for (const auto& option : dialog->m_Options)
      if (option.second.byKind == 18 && option.second.dwOptionID == tzt::kDemoTransportGroup) line = option.first;
    return line != 0;
  })) << Log();
  dialog->OnCommand(MAKELONG(0, line), MAKELONG(0, 1101));
  CVLMClient_GUI_PortalMap* portal = g.m_GUI_Mgr.m_Chain.m_pPortalMap;
  ASSERT_NE(portal, nullptr);
  ASSERT_EQ(portal->m_bShow, 1);
  EXPECT_EQ(portal->m_dwGroupID, tzt::kDemoTransportGroup);
  for (WORD id = 17; id <= 25; ++id) {
    CRXGUI_Control* button = portal->Query(id);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->m_bShow, id == 18 || id == 19 ? 1 : 0) << id;
  }
  portal->OnCommand(MAKELONG(0, 19), MAKELONG(0, 1101));
  EXPECT_EQ(portal->m_bShow, 0);
  ASSERT_TRUE(Until([&] { return g.GetState() == F_GAME && g.m_Map.m_dwMapTypeID == 2; })) << Log();
  EXPECT_EQ(Logged("transport 325 of row 3 (map 3, paid 50)"), 1u);
  EXPECT_EQ(m_World->Money(), World::kStartMoney - tzt::kDemoTransportPrice);
}

// The world transport map (1920): the script makes it through the dialog factory and the mini
// map's world view opens it with the buttons of the maps + 1000 that have rows (1101 on 18,
// 1003 on 19), captioned; pointing shows the name; a click asks for the journey (372 with the
// map + 1000), which the world answers with map 2. A map it does not know is refused.
TEST_F(WorldServer, TheWorldTransportMapOpensFromTheMiniMapAndTravels) {
  Enter();
  CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
  CVLMClient_GUI_PortalMap* world = chain.m_pWorldMap;
  CVLMClient_GUI_MiniMap* mini = chain.m_pMiniMap;
  ASSERT_NE(world, nullptr);
  ASSERT_NE(mini, nullptr);
  EXPECT_TRUE(world->IsWorldTransport());
  EXPECT_NE(world, chain.m_pPortalMap);
  CVLMCommon_Msg_C2G_PortalMapGo372 unknown;
  unknown.Fill(1001);
  g.Send(&unknown);
  ASSERT_TRUE(Until([&] { return Logged("world transport 372 to map 1001 refused: not a map of the world transport") == 1; }))
      << Log();
  auto click = [](CRXGUI_Dialog* d, WORD id, WORD event) { d->OnCommand(MAKELONG(d->m_wID, id), MAKELONG(0, event)); };
  mini->Show(1);
  ASSERT_NE(mini->Query(CVLMClient_GUI_MiniMap::C_WORLD_TRANSPORT), nullptr);
  EXPECT_EQ(mini->Query(CVLMClient_GUI_MiniMap::C_WORLD_TRANSPORT)->m_bShow, 0);  // local view
  click(mini, CVLMClient_GUI_MiniMap::C_WORLD, 1101);
  EXPECT_EQ(mini->Query(CVLMClient_GUI_MiniMap::C_WORLD_TRANSPORT)->m_bShow, 1);
  click(mini, CVLMClient_GUI_MiniMap::C_WORLD_TRANSPORT, 1101);
  EXPECT_EQ(mini->m_bShow, 0);
  ASSERT_EQ(world->m_bShow, 1);
  for (WORD id = 17; id <= 25; ++id) {
    CRXGUI_Control* button = world->Query(id);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->m_bShow, id == 18 || id == 19 ? 1 : 0) << id;
  }
  CVLMClient_GUI_ToolTip* tip = chain.m_pToolTip;
  ASSERT_NE(tip, nullptr);
  click(world, 19, 1001);
  EXPECT_EQ(tip->m_bShow, 1);
  EXPECT_EQ(world->m_wHovered, 19);
  click(world, 19, 1002);
  EXPECT_EQ(tip->m_bShow, 0);
  // A hero who may not teleport (the teleport-blocking buff) sends nothing; the window stays.
  CVLMClient_Buffer::CBuff block;
  block.dwBuffID = 15229001;
  block.dTime = 30.0;
  g.m_pHero->m_listBuffs[0].push_back(block);
  click(world, 19, 1101);
  EXPECT_EQ(world->m_bShow, 1);
  g.m_pHero->m_listBuffs[0].clear();  // the single 372 the world logs below is the next click's
  click(world, 19, 1101);
  EXPECT_EQ(world->m_bShow, 0);
  ASSERT_TRUE(Until([&] { return g.GetState() == F_GAME && g.m_Map.m_dwMapTypeID == 2; })) << Log();
  EXPECT_EQ(Logged("world transport 372 to map 1003: the world's other map"), 1u);
  // Map 2 names its entry banner: the arrival starts it.
  ASSERT_NE(chain.m_pSceneEffect, nullptr);
  EXPECT_EQ(chain.m_pSceneEffect->m_MapEffect.m_nID, static_cast<int>(tzt::kMapEntryEffect));
  EXPECT_EQ(chain.m_pSceneEffect->m_MapEffect.m_bPlaying, 1);
  // It is drawn from 2 s after the map has loaded, plays once and ends.
  ASSERT_TRUE(Until([&] { return chain.m_pSceneEffect->m_MapEffect.m_bPlaying == 0; })) << Log();
  EXPECT_TRUE(g.m_Map.IsAllLoaded());
  EXPECT_GT(chain.m_pSceneEffect->m_dEntryDelay, CVLMClient_GUI_SceneEffect::msc_dEntryDelay);
}

// The activities of the talk NPC: an activity starts (650) and the hero's activity state holds
// it with its counters; the sign-up asks its confirmation (236); the bracket (490) fills the
// state's eight teams by slot.
TEST_F(WorldServer, TheTalkNpcStartsAnActivityAsksASignUpAndSendsTheBracket) {
  Enter();
  ASSERT_TRUE(Until([&] { return g.FindNPC(World::kTalker) != nullptr; }));
  WalkTo(96.0f, 97.0f);
  CVLMCommon_Msg_C2G_NpcTalkRequest talk;
  talk.Fill(World::kTalker);
  g.Send(&talk);
  CVLMClient_GUI_NpcDlg* dialog = g.m_GUI_Mgr.m_Chain.m_pNpcDlg;
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(Until([&] { return dialog->m_dwNpcID == World::kTalker && !dialog->m_Options.empty(); })) << Log();
  CVLMCommon_Msg_C2G_NpcTalkChoose start;
  start.Fill(9, 31);
  g.Send(&start);
  ASSERT_TRUE(Until([&] { return g.m_HeroCopyInfo.HasActivity(3); })) << Log();
  EXPECT_EQ(g.m_HeroCopyInfo.GetCounter(3, 1), 10);
  EXPECT_EQ(Logged("world: activity 3 started for 60 seconds (650)"), 1u);
  CVLMCommon_Msg_C2G_NpcTalkChoose signUp;
  signUp.Fill(9, 32);
  g.Send(&signUp);
  ASSERT_TRUE(Until([&] { return g.m_HeroCopyInfo.m_dwSignUpSeconds != 0; })) << Log();
  CVLMCommon_Msg_C2G_NpcTalkChoose bracket;
  bracket.Fill(9, 33);
  g.Send(&bracket);
  ASSERT_TRUE(Until([&] { return g.m_HeroCopyInfo.m_mapPK2v2.size() == 8; })) << Log();
  const CVLMClient_CopyInfo::CPK2v2Team* team = g.m_HeroCopyInfo.GetPK2v2Team(3);
  ASSERT_NE(team, nullptr);
  EXPECT_EQ(team->byStage, 2);
  EXPECT_EQ(team->member[0].strName, L"貔貅");
}

// The idle map by the talk NPC (map 1 and the talk NPC allow idling): the count-down runs
// out and the idle request reaches the world (201, the talk NPC among the spots, one hour);
// the sign-up notices that come with the talk NPC's activity (683) reach the award bar's notice list; the sign-up page's
// sign-up (343 for 42, 303 for the team activity 56) and the sign-up box's confirmation (343
// for 24) reach the world.
TEST_F(WorldServer, TheIdleMapAndTheSignUpsReachTheWorld) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
  ASSERT_TRUE(Until([&] { return g.FindNPC(World::kTalker) != nullptr; }));
  WalkTo(96.0f, 97.0f);
  ASSERT_TRUE(Until([&] { return hero->GetState() == CVLMCommon_Animal::STATE_STAND; })) << Log();
  CVLMClient_GUI_GuaJiMap* idle = chain.m_pGuaJiMap;
  ASSERT_NE(idle, nullptr);
  idle->Open();
  ASSERT_EQ(idle->IsShow(), 1);
  ASSERT_EQ(idle->m_mapSpots.count(World::kTalkType), 1u);
  EXPECT_NE(g.FindNPC(idle->m_mapSpots[World::kTalkType]), nullptr) << "an NPC of the talk type near the hero";
  idle->OnCommand(MAKELONG(0, CVLMClient_GUI_GuaJiMap::C_START), MAKELONG(0, 1101));
  ASSERT_EQ(idle->m_dwState, static_cast<DWORD>(CVLMClient_GUI_GuaJiMap::ST_COUNTING));
  for (int i = 0; i < 20 && idle->IsShow() != 0; ++i) idle->Tick(1.5);
  EXPECT_EQ(idle->IsShow(), 0);
  ASSERT_TRUE(Until([&] { return Logged("hours (201)") == 1; })) << Log();
  EXPECT_EQ(Logged("for 1 hours (201)"), 1u);
  EXPECT_GE(Logged("idling at"), 1u);

  // The activity's start brings two notices (683): the sign-up page of 42, the box of 24.
  CVLMCommon_Msg_C2G_NpcTalkRequest talk;
  talk.Fill(World::kTalker);
  g.Send(&talk);
  ASSERT_TRUE(Until([&] { return chain.m_pNpcDlg->m_dwNpcID == World::kTalker && !chain.m_pNpcDlg->m_Options.empty(); }))
      << Log();
  CVLMCommon_Msg_C2G_NpcTalkChoose start;
  start.Fill(9, 31);
  g.Send(&start);
  ASSERT_NE(chain.m_pTip, nullptr);
  ASSERT_TRUE(Until([&] { return chain.m_pTip->Find(42) != nullptr && chain.m_pTip->Find(24) != nullptr; })) << Log();
  ASSERT_NE(chain.m_pYCBM, nullptr);
  chain.m_pYCBM->Open(42);
  ASSERT_EQ(chain.m_pYCBM->IsShow(), 1);
  chain.m_pYCBM->OnCommand(MAKELONG(0, CVLMClient_GUI_YCBM::C_SIGN_UP), MAKELONG(0, 1101));
  ASSERT_TRUE(Until([&] { return Logged("the hero signs up for activity 42 (343)") == 1; })) << Log();
  EXPECT_EQ(chain.m_pTip->Find(42), nullptr) << "the sign-up takes its notice off";
  ASSERT_TRUE(CVLMClient_GUI_BaoMing::ConfirmSignUp(24));
  g.m_GUI_Mgr.MsgBoxInfo().Confirm();
  ASSERT_TRUE(Until([&] { return Logged("the hero signs up for activity 24 (343)") == 1; })) << Log();
  ASSERT_NE(chain.m_pYCBM, nullptr);
  chain.m_pYCBM->Open(56);
  ASSERT_EQ(chain.m_pYCBM->IsShow(), 1);
  chain.m_pYCBM->OnCommand(MAKELONG(0, CVLMClient_GUI_YCBM::C_SIGN_UP), MAKELONG(0, 1101));
  ASSERT_TRUE(Until([&] { return Logged("the team joins activity 56 (142) (303)") == 1; })) << Log();
}

// The forging answers of the world: a tier upgrade (419) of bag slots 0 and 1 is done (201
// result 0), one naming a slot twice or an empty slot is refused (201 result 1); an
// enhancement transfer (230) between the two bag items is done (656) and announced under the
// hero's name on the revolving strip (291); a four-in-one (417) or eight-in-one (282) naming
// empty slots is refused (694, 458 result 1); the bag stays as it was.
TEST_F(WorldServer, ForgingRequestsAreAnsweredWithTheirResults) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  ASSERT_TRUE(Until([&] { return hero->m_Bag.GetItem(0) != nullptr && hero->m_Bag.GetItem(1) != nullptr; })) << Log();
  const size_t items = m_World->Bag().size();
  ASSERT_LT(items, 6u);
  CVLMCommon_Msg_C2G_EquipTL3TOTL4 upgrade;
  upgrade.Fill(0, 1);
  g.Send(&upgrade);
  ASSERT_TRUE(Until([&] { return Logged("tier upgrade 419 of bag slots 0,1: upgraded (201 result 0)") == 1; }))
      << Log();
  for (const auto& slots : std::vector<std::pair<BYTE, BYTE>>{{0, 0}, {1, 39}}) {
    upgrade.Fill(slots.first, slots.second);
    g.Send(&upgrade);
    const std::string line = "tier upgrade 419 of bag slots " + std::to_string(slots.first) + "," +
                             std::to_string(slots.second) + " refused";
    ASSERT_TRUE(Until([&] { return Logged(line) == 1; })) << Log();
  }
  CVLMCommon_Msg_C2G_EquipQiangHuaMove230 transfer;
  transfer.Fill(2, 2, 0, 1);
  g.Send(&transfer);
  ASSERT_TRUE(Until([&] { return Logged("transfer 230 from 2:0 to 2:1: moved (656 result 0, 291)") == 1; })) << Log();
  CVLMClient_GUI_RevolvingTip* tip = g.m_GUI_Mgr.m_Chain.m_pRevolvingTip;
  ASSERT_NE(tip, nullptr);
  auto announced = [&](CVLMClient_GUI_RevolvingTip* strip) {
    if (strip == nullptr) return false;
    if (strip->m_strText.find(L"英雄") != std::wstring::npos) return true;
    for (const std::wstring& text : strip->m_Queue)
      if (text.find(L"英雄") != std::wstring::npos) return true;
    return false;
  };
  EXPECT_TRUE(Until([&] {
    return announced(tip) || announced(dynamic_cast<CVLMClient_GUI_RevolvingTip*>(g.m_GUI_Mgr.m_Chain.Query(
                                 CVLMClient_GUI_RevolvingTip::msc_wLowerID)));
  }, 300));
  transfer.Fill(2, 1, 0, 0);
  g.Send(&transfer);
  ASSERT_TRUE(Until([&] { return Logged("transfer 230 from 2:0 to 1:0 refused") == 1; })) << Log();
  const BYTE six[6] = {0, 1, 2, 3, 4, 5};
  CVLMCommon_Msg_C2G_4In1 four;
  four.Fill(0, six);
  g.Send(&four);
  ASSERT_TRUE(Until([&] { return Logged("four-in-one 417 of bag slots 0,1,2,3,4,5 refused") == 1; })) << Log();
  const BYTE eight[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  CVLMCommon_Msg_C2G_8In1 merge;
  merge.Fill(eight);
  g.Send(&merge);
  ASSERT_TRUE(Until([&] { return Logged("eight-in-one 282 of bag slots 0,1,2,3,4,5,6,7 refused") == 1; })) << Log();
  EXPECT_EQ(m_World->Bag().size(), items);
}

}  // namespace

// The smith of local forging: its tier-upgrade option opens the window (function 132) and puts
// the forging items into the bag, whose records carry their type and enhancement levels; the
// tier upgrade and the four-in-one take them by their rules and the world answers both. The
// recipe's use (72) is the forging's: refused without its materials, with them the materials
// and the recipe go and the result comes (2/95, 72, 396). The smith's exchange and soul pages
// open their functions, and the bag's extract put names the window's slot 0.
TEST_F(WorldServer, TheSmithsItemsFillTheForgingWindowsAndTheRecipeSynthesises) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
  const BYTE recipe = hero->m_Bag.FindSlotByType(317001);
  ASSERT_TRUE(Until([&] { return hero->m_Bag.FindSlotByType(317001) != 255; })) << Log();
  (void)recipe;
  const BYTE recipeSlot = hero->m_Bag.FindSlotByType(317001);
  CVLMCommon_Msg_CG_UseItem use;
  use.Fill(2, recipeSlot);
  g.Send(&use);
  ASSERT_TRUE(Until([&] {
    return Logged("synthesis 72 of the recipe in bag slot " + std::to_string(recipeSlot) + " refused: 0 of 2") == 1;
  })) << Log();
  ASSERT_TRUE(Until([&] { return g.FindNPC(900012) != nullptr; })) << Log();
  WalkTo(98.0f, 99.0f);
  CVLMCommon_Msg_C2G_NpcTalkRequest talk;
  talk.Fill(900012);
  g.Send(&talk);
  CVLMClient_GUI_NpcDlg* dialog = g.m_GUI_Mgr.m_Chain.m_pNpcDlg;
  ASSERT_NE(dialog, nullptr);
  // The tier upgrade, the exchange and the two soul pages.
  ASSERT_TRUE(Until([&] { return dialog->m_dwNpcID == 900012 && dialog->m_Options.size() == 4; })) << Log();
  ASSERT_NE(chain.m_pEquipTL3TOTL4, nullptr);
  dialog->OnCommand(MAKEWPARAM(1600, 1013), static_cast<long>(MAKELPARAM(0, 1101)));
  std::vector<BYTE> weapons;
  ASSERT_TRUE(Until([&] {
    weapons.clear();
    for (BYTE i = 0; i < 40; ++i)
      if (const CVLMClient_Item* item = hero->m_Bag.GetItem(i))
        if (item->m_dwTypeID == tzt::kDemoForgeWeapon) weapons.push_back(i);
    return weapons.size() == 6 && hero->m_Bag.FindSlotByType(tzt::kDemoForgeBlueprint) != 255;
  })) << Log();
  EXPECT_NE(chain.m_pEquipTL3TOTL4->m_bShow, 0);
  EXPECT_EQ(Logged("world: the smith's tier upgrade (function 132) chosen"), 1u) << Log();
  const CVLMClient_Item* first = hero->m_Bag.GetItem(weapons[0]);
  EXPECT_NE(first->m_byBind, 0);
  EXPECT_EQ(vlm_forge::TypeLevel(first), 3);
  EXPECT_EQ(vlm_forge::TypeLevel(hero->m_Bag.GetItem(weapons[1])), 4);
  EXPECT_EQ(vlm_forge::EnhanceLevel(hero->m_Bag.GetItem(weapons[5])), 5);
  // The tier upgrade: the type levels choose the slots; the bound piece asks first.
  CVLMClient_EquipTL3TOTL4& tier = hero->m_EquipTL3TOTL4;
  for (BYTE i : {weapons[1], weapons[0]}) {
    BYTE slot = 255;
    ASSERT_TRUE(tier.FindSlotFor(hero->m_Bag.GetItem(i), slot));
    EXPECT_EQ(slot, i == weapons[0] ? 0 : 1);
    tier.PutItem(slot, i);
  }
  EXPECT_FALSE(tier.CheckRequest());
  ASSERT_TRUE(tier.SendRequest());
  ASSERT_TRUE(Until([&] {
    return Logged("tier upgrade 419 of bag slots " + std::to_string(weapons[0]) + "," + std::to_string(weapons[1]) +
                  ": upgraded (201 result 0)") == 1;
  })) << Log();
  ASSERT_TRUE(Until([&] { return tier.GetSlotItem(0) == nullptr; })) << Log();
  chain.m_pEquipTL3TOTL4->Show(0);
  // The four-in-one: the blueprint, the main piece and four more, paid in taels.
  CVLMClient_4In1& four = hero->m_4In1;
  std::vector<BYTE> sources = {hero->m_Bag.FindSlotByType(tzt::kDemoForgeBlueprint)};
  sources.insert(sources.end(), weapons.begin(), weapons.begin() + 5);
  for (BYTE i : sources) {
    BYTE slot = 255;
    ASSERT_TRUE(four.FindSlotFor(hero->m_Bag.GetItem(i), slot)) << int(i);
    four.PutItem(slot, i);
  }
  ASSERT_TRUE(four.IsFull());
  EXPECT_TRUE(four.CheckSet());
  ASSERT_TRUE(four.SendCombine(1));
  ASSERT_TRUE(Until([&] { return Logged("merged (694 result 0, 658)") == 1; })) << Log();
  ASSERT_TRUE(Until([&] { return four.IsEmpty(); })) << Log();
  // The synthesis with the two pieces the smith gave.
  const size_t before = m_World->Bag().size();
  g.Send(&use);
  ASSERT_TRUE(Until([&] { return hero->m_Bag.FindSlotByType(317001) == 255; })) << Log();
  EXPECT_EQ(Logged("synthesis 72 of the recipe in bag slot " + std::to_string(recipeSlot) +
                   ": the materials and the recipe taken"),
            1u)
      << Log();
  // Two pieces and the recipe gone, the result in.
  ASSERT_TRUE(Until([&] { return m_World->Bag().size() == before - 2; })) << Log();
  ASSERT_TRUE(Until([&] { return hero->m_Bag.GetItemCount(501001) == 1; })) << Log();
  // The smith's exchange and soul pages; the extract put names slot 0.
  for (const auto& page : std::vector<std::pair<DWORD, int>>{{606, 9}, {686, 10}, {435, 11}}) {
    CVLMCommon_Msg_C2G_NpcTalkChoose choose;
    choose.Fill(9, page.first);
    g.Send(&choose);
    ASSERT_TRUE(Until([&] { return ((hero->m_ActivityFlags >> page.second) & 1u) != 0; })) << page.first << Log();
    // Each page closed again before the next, so that the bag's right click reaches the last.
    if (page.first == 606) {
      CVLMCommon_Msg_CG_EquipChangeClose shut;
      g.Send(&shut);
    } else if (page.first == 686) {
      CVLMCommon_Msg_CG_EquipHunAttachClose shut;
      g.Send(&shut);
    }
    if (page.first != 435) {
      ASSERT_TRUE(Until([&] { return ((hero->m_ActivityFlags >> page.second) & 1u) == 0; })) << page.first << Log();
    }
  }
  ASSERT_NE(chain.m_pBag, nullptr);
  const BYTE weapon = hero->m_Bag.FindSlotByType(521002);
  ASSERT_NE(weapon, 255);
  chain.m_pBag->OnCommand(MAKEWPARAM(200, weapon + 1), static_cast<long>(MAKELPARAM(0, 1201)));
  ASSERT_TRUE(Until([&] {
    return Logged("world: put 48 of bag slot " + std::to_string(weapon) + " into slot 0") == 1;
  })) << Log();
  ASSERT_TRUE(Until([&] { return hero->m_EquipHun.GetEquipItem() != nullptr; })) << Log();
}

// The flowers: the send-flowers window asks about the passer-by and shows its flowers; a rose
// for it is given, announced and answered with one back; the own-flowers window asks once for
// the hero's flowers.
TEST_F(WorldServer, ThePasserbysFlowersARoseGivenAndOneBack) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  CVLMClient_GUI_Flower* flower = g.m_GUI_Mgr.m_Chain.m_pFlower;
  CVLMClient_GUI_MyFlowers* mine = g.m_GUI_Mgr.m_Chain.m_pMyFlowers;
  ASSERT_NE(flower, nullptr);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(flower->GetFlowerName(0), L"玫瑰");
  flower->QueryTarget(World::kPasserby);
  ASSERT_TRUE(Until([&] { return flower->m_strReceiverName == L"路人"; })) << Log();
  EXPECT_EQ(flower->m_dwReceiverTotal, 12u);
  ASSERT_EQ(hero->m_Flowers.m_Target.size(), 1u);
  EXPECT_EQ(hero->m_Flowers.m_Target[0].strName, L"剑客");
  CVLMCommon_Msg_C2G_FlowerGive give;
  give.Fill(World::kPasserby, 0);
  g.Send(&give);
  ASSERT_TRUE(Until([&] { return hero->m_Flowers.m_Received.size() == 1; })) << Log();
  EXPECT_EQ(hero->m_byFlowersGiven[0], 1);
  EXPECT_EQ(hero->m_Flowers.m_Received[0].strName, L"路人");
  EXPECT_EQ(hero->m_Flowers.m_Target[0].strName, hero->m_strName.substr(0, 9));
  mine->Toggle();
  ASSERT_TRUE(Until([&] { return hero->m_Flowers.m_dwReceivedLoaded == 1; })) << Log();
  EXPECT_EQ(Logged("world: the hero's flowers (587)"), 1);
  // The own portrait's buttons (recharge, own menu, flowers, achievements) are buttons, whose
  // clicks reach the portrait's window.
  CVLMClient_GUI_Head* head = g.m_GUI_Mgr.m_Chain.m_pHead;
  ASSERT_NE(head, nullptr);
  for (WORD id : {CVLMClient_GUI_Head::C_RECHARGE, CVLMClient_GUI_Head::C_OWN_MENU, CVLMClient_GUI_Head::C_FLOWERS,
                  CVLMClient_GUI_Head::C_ACHIEVEMENTS})
    EXPECT_NE(dynamic_cast<CRXGUI_Button*>(head->Query(id)), nullptr) << id;
}

// The master phrase: the passer-by offers to teach (637) and the hero's yes (391) makes him
// the master (657); the proposal phrase puts the ring into the bag, and a proposal with it
// (263) is answered by the wedding (338): the hero's spouse is the passer-by, grade 3.
TEST_F(WorldServer, ThePasserbyBecomesTheMasterAndTheSpouse) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  CVLMCommon_Msg_CG_Chat teach;
  teach.Fill(12345, 0, L"", L"拜师");
  g.Send(&teach);
  ASSERT_TRUE(Until([&] { return Logged("world: chat 124 with the master phrase") == 1; })) << Log();
  CVLMCommon_Msg_C2G_MsgBoxAnswer391 no;
  no.Fill(World::kPasserby + 1, 1);
  g.Send(&no);
  CVLMCommon_Msg_C2G_MsgBoxAnswer391 yes;
  yes.Fill(World::kPasserby, 1);
  g.Send(&yes);
  ASSERT_TRUE(Until([&] { return hero->m_Master.m_dwMasterID == World::kPasserby; })) << Log();
  EXPECT_EQ(Logged("world: the passer-by is the hero's master (391, 657)"), 1);

  CVLMCommon_Msg_C2G_CouplePropose without;
  without.Fill(World::kPasserby, 4242);
  g.Send(&without);
  ASSERT_TRUE(Until([&] { return Logged("world: a proposal without the ring refused (263)") == 1; })) << Log();
  CVLMCommon_Msg_CG_Chat propose;
  propose.Fill(12345, 0, L"", L"求婚");
  g.Send(&propose);
  uint32_t ring = 0;
  ASSERT_TRUE(Until([&] {
    for (const auto& e : m_World->Bag())
      if (e.second.typeId == 613003) ring = e.second.id;
    return ring != 0;
  })) << Log();
  CVLMCommon_Msg_C2G_CouplePropose with;
  with.Fill(World::kPasserby, ring);
  g.Send(&with);
  ASSERT_TRUE(Until([&] { return hero->m_byCoupleGrade == 3; })) << Log();
  EXPECT_EQ(hero->m_strSpouseName, L"路人");
  EXPECT_EQ(Logged("world: the hero's proposal with ring 613003: the wedding (263, 338)"), 1);
}

// The souls of the world: the second soul's activation (387) answers 264 and fills the bag
// with stones; the switch (277) answers 716; a strengthening (272) with the stones' bag slots
// raises the attribute (354) and uses them up; an advance (300) before grades 1-5 are full is
// refused (459 result 1); today's free elixir (270) raises the first grade (348), a second one
// is refused (347).
TEST_F(WorldServer, SoulsActivateSwitchStrengthenAndTakeElixirs) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  CVLMCommon_Msg_C2G_YuanShen387 activate;
  activate.Fill(World::kHeroType);
  g.Send(&activate);
  ASSERT_TRUE(Until([&] { return CVLMClient_YuanShen::GetSoulCount() == 2; })) << Log();
  ASSERT_TRUE(Until([&] { return Logged("the bag holds three strengthening stones") == 1; })) << Log();
  const auto taels = static_cast<CVLMCommon_Player::MONEY_TYPE>(1);
  ASSERT_TRUE(Until([&] { return hero->GetMoney(taels) == 100; })) << Log();
  // The generated tables hold what the demo shows: the second soul from level 1, the stones'
  // chances, the costs and the elixirs' rows.
  EXPECT_EQ(CVLMCommon::m_TableConfig.m_dwParam[12], 1u);
  EXPECT_EQ(CVLMCommon::m_TableConfig.m_dwValue104[2][0], 10u);
  EXPECT_EQ(CVLMCommon::m_TableConfig.m_dwValue104[8][4], 50u);
  EXPECT_DOUBLE_EQ(CVLMCommon::m_Table_YS_AttrLevelGaiLvMgr.Query(2, 0)[0], 0.12);
  ASSERT_NE(CVLMCommon::m_AddAttrMgr.Query(319001), nullptr);
  EXPECT_EQ(CVLMCommon::m_AddAttrMgr.Query(319001)->m_dwAttr[0][0], 2u);
  EXPECT_EQ(CVLMCommon::m_AddAttrMgr.QueryDanTypeID(AttrDan::E_RoleAttrDanType_0, 6), 319006u);
  CVLMCommon_Msg_C2G_YuanShenSwitch277 to;
  to.Fill(1);
  g.Send(&to);
  ASSERT_TRUE(Until([&] { return hero->m_YuanShen.GetCurrentIndex() == 1; })) << Log();
  BYTE slots[5] = {255, 255, 255, 255, 255};
  DWORD serials[5] = {};
  int n = 0;
  for (const auto& entry : m_World->Bag())
    if (entry.second.typeId == 612000 && n < 5) slots[n++] = entry.first;
  ASSERT_EQ(n, 3);
  CVLMCommon_Msg_C2G_YuanShenQH enhance;
  enhance.Fill(1, 2, 0, slots, serials);
  g.Send(&enhance);
  ASSERT_TRUE(Until([&] { return hero->m_YuanShen.GetSoul(1)->GetAttrLevel(2) == 1; })) << Log();
  EXPECT_EQ(Logged("strengthening 272 of soul 1 attribute 2 with 3 stones: level 1 (354)"), 1u);
  ASSERT_TRUE(Until([&] { return hero->GetMoney(taels) == 90; })) << Log();
  enhance.Fill(1, 2, 1, slots, serials);  // the stones are gone
  g.Send(&enhance);
  ASSERT_TRUE(Until([&] { return Logged("with 0 stones: level 1 (353)") == 1; })) << Log();
  CVLMCommon_Msg_C2G_DanYaoUse advance;
  advance.Fill(1);
  g.Send(&advance);
  ASSERT_TRUE(Until([&] { return Logged("advance 300 of type 1 refused (459 result 1)") == 1; })) << Log();
  CVLMCommon_Msg_C2G_MsgBoxAnswer270 free;
  free.Fill(1);
  g.Send(&free);
  ASSERT_TRUE(Until([&] { return hero->GetAddAttrLevel(1, 0) == 1; })) << Log();
  g.Send(&free);
  ASSERT_TRUE(Until([&] { return Logged("free elixir 270 refused (347)") == 1; })) << Log();
}

// The duel, the course and the tower: the hero is ranked on entry; the duel window's query
// brings five opponents; a challenge of the first is won and replayed in the arena scene,
// which returns to the world; a roll moves the walker by the world's die; entering the tower
// climbs one floor.
TEST_F(WorldServer, ADuelIsWonAndReplayedTheWalkerMovesAndTheTowerClimbs) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  ASSERT_TRUE(Until([&] { return g.m_Challenge.m_dwRank == 50; })) << Log();
  EXPECT_EQ(g.m_Challenge.m_dwTriesLeft, 3u);
  CVLMClient_GUI_Challenge* duel = g.m_GUI_Mgr.m_Chain.m_pChallenge;
  ASSERT_NE(duel, nullptr);
  duel->Toggle();
  ASSERT_TRUE(Until([&] { return g.m_Challenge.m_vecList.size() == 5; })) << Log();
  EXPECT_EQ(g.m_Challenge.m_vecList[0].dwSortKey, 49u);
  EXPECT_NE(duel->m_mapMarkup[60].find(L"对手一"), std::wstring::npos);
  g.m_Challenge.m_strOpponentName = g.m_Challenge.m_vecList[0].strName;
  CVLMCommon_Msg_C2G_ChallengeRequest request;
  request.Fill(g.m_Challenge.m_vecList[0].dwPlayerID);
  g.Send(&request);
  ASSERT_TRUE(Until([&] { return g.m_Challenge.m_dwReplayState != 0; })) << Log();
  ASSERT_TRUE(Until([&] { return g.GetState() == F_GAME && g.m_Challenge.m_dwReplayState == 0; }, 20000)) << Log();
  EXPECT_EQ(g.m_Challenge.m_dwStreak, 1u);
  EXPECT_EQ(g.m_Challenge.m_dwTriesLeft, 2u);
  EXPECT_EQ(std::accumulate(g.m_Challenge.m_vecDealt[0].begin(), g.m_Challenge.m_vecDealt[0].end(), 0), 100);

  const BYTE from = hero->m_ChuangGuan.m_byPosition;
  hero->m_ChuangGuan.SendRoll();
  ASSERT_TRUE(Until([&] { return hero->m_ChuangGuan.m_byPosition != from; })) << Log();
  EXPECT_EQ(hero->m_ChuangGuan.m_byPosition, from + 3);

  hero->m_Six.SendEnter();
  ASSERT_TRUE(Until([&] { return hero->m_Six.m_byCounter == 1; })) << Log();
  EXPECT_NE(g.m_GUI_Mgr.m_Chain.m_pSix->m_bShow, 0);
}

// The server-held forging: the hub's gem synthesis request opens the window with the
// materials in the bag; a put is placed, a synthesis answered; the modification, the
// dismantling and the refining open from their requests and answer their puts.
TEST_F(WorldServer, ServerForgingOpensPlacesAndAnswers) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
  ASSERT_NE(chain.m_pGaiZaoDlg, nullptr);
  chain.m_pGaiZaoDlg->RunCommand(1);
  ASSERT_TRUE(Until([&] { return ((hero->m_ActivityFlags >> 6) & 1u) != 0; })) << Log();
  const BYTE gem = hero->m_Bag.FindSlotByType(601001);
  ASSERT_TRUE(Until([&] { return hero->m_Bag.FindSlotByType(906001) != 255; })) << Log();
  ASSERT_NE(hero->m_Bag.FindSlotByType(601001), 255);
  hero->m_BaoShiHeCheng.OnBagClick(hero->m_Bag.GetItem(hero->m_Bag.FindSlotByType(601001)));
  ASSERT_TRUE(Until([&] { return hero->m_BaoShiHeCheng.GetSlotItem(0) != nullptr; })) << Log();
  (void)gem;
  ASSERT_TRUE(hero->m_BaoShiHeCheng.Synthesize(0));
  ASSERT_TRUE(Until([&] { return hero->m_BaoShiHeCheng.IsEmpty(); })) << Log();
  CVLMCommon_Msg_CG_BaoShiHeChengClose close;
  g.Send(&close);
  ASSERT_TRUE(Until([&] { return ((hero->m_ActivityFlags >> 6) & 1u) == 0; })) << Log();
  const BYTE weapon = hero->m_Bag.FindSlotByType(521002);
  ASSERT_NE(weapon, 255);
  chain.m_pGaiZaoDlg->RunCommand(3);
  ASSERT_TRUE(Until([&] { return ((hero->m_ActivityFlags >> 7) & 1u) != 0; })) << Log();
  CVLMCommon_Msg_CG_EquipGaiZaoPutItem put;
  put.Fill(2, weapon, 255);
  g.Send(&put);
  ASSERT_TRUE(Until([&] { return hero->m_EquipGaiZao.GetSlotItem(0) != nullptr; })) << Log();
  CVLMCommon_Msg_CG_EquipGaiZaoClose shut;
  g.Send(&shut);
  ASSERT_TRUE(Until([&] { return hero->m_EquipGaiZao.GetSlotItem(0) == nullptr; })) << Log();
  chain.m_pGaiZaoDlg->RunCommand(103);
  ASSERT_TRUE(Until([&] { return ((hero->m_ActivityFlags >> 14) & 1u) != 0; })) << Log();
  ASSERT_TRUE(hero->m_EquipBack.RequestDismantle(hero->m_Bag.GetItem(weapon)));
  ASSERT_TRUE(Until([&] { return hero->m_EquipBack.GetItem() != nullptr; })) << Log();
  ASSERT_TRUE(hero->m_EquipBack.CheckRequest());
  ASSERT_TRUE(Until([&] { return hero->m_EquipBack.GetItem() == nullptr; })) << Log();
  chain.m_pGaiZaoDlg->RunCommand(101);
  ASSERT_TRUE(Until([&] { return hero->m_EquipJianDing.GetSlotItem(0) != nullptr; })) << Log();
  ASSERT_TRUE(hero->m_EquipJianDing.UseMaterial(hero->m_Bag.GetItem(hero->m_Bag.FindSlotByType(905001))));
  ASSERT_TRUE(Until([&] { return hero->m_EquipJianDing.HasMaterial1(); })) << Log();
  hero->m_EquipJianDing.StartRefine();
  ASSERT_TRUE(Until([&] {
    hero->m_EquipJianDing.Update(0.1);
    return hero->m_EquipJianDing.HasPreview();
  })) << Log();
}

// The world's fate stars: the role's stars on entering (341, 11, 366), the hunting data
// (346 -> 710), two hunts (a star meeting hunter 2, then junk), a pick and a sale, a merge of
// two bag stars (100) and the exchange of the level-10 star into its rebirth target (472).
TEST_F(WorldServer, TheFateStarsHuntPickSellMergeAndExchange) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  CVLMClient_MingGe& stars = hero->m_MingGe;
  ASSERT_TRUE(Until([&] { return stars.GetBagStar(4) != nullptr && hero->GetZhenQi() == 500; })) << Log();
  EXPECT_EQ(stars.m_byBagOpen, 12);
  EXPECT_EQ(stars.m_byWornOpen, 2);
  EXPECT_EQ(stars.m_byBagCount, 5);
  EXPECT_EQ(stars.GetSoulStarCount(static_cast<BYTE>(hero->m_YuanShen.GetCurrentIndex())), 2);
  ASSERT_NE(g.m_GUI_Mgr.m_Chain.m_pLieMing, nullptr);
  g.m_GUI_Mgr.m_Chain.m_pLieMing->Open();
  ASSERT_TRUE(Until([&] { return stars.m_byHunterBits == 0x03; })) << Log();
  EXPECT_NE(g.m_GUI_Mgr.m_Chain.m_pLieMing->m_bShow, 0);
  ASSERT_TRUE(stars.RequestHunt(0));
  ASSERT_TRUE(Until([&] { return stars.m_Results.size() == 1 && stars.m_byHunting == 5; })) << Log();
  EXPECT_EQ(stars.m_byHunterBits, 0x07);
  ASSERT_TRUE(stars.RequestHunt(1));
  ASSERT_TRUE(Until([&] { return stars.m_Results.size() == 2; })) << Log();
  EXPECT_TRUE(stars.HasUnsoldJunk());
  EXPECT_EQ(stars.PickLastStar(), 1);
  ASSERT_TRUE(Until([&] { return stars.m_Results.size() == 1 && stars.GetBagStar(5) != nullptr; })) << Log();
  EXPECT_EQ(stars.SellLastJunk(), 1);
  ASSERT_TRUE(Until([&] { return stars.m_Results.empty(); })) << Log();
  ASSERT_NE(g.m_GUI_Mgr.m_Chain.m_pMingGeBag, nullptr);
  EXPECT_EQ(g.m_GUI_Mgr.m_Chain.m_pMingGeBag->MoveStar(0, 1), 1);
  ASSERT_TRUE(Until([&] { return stars.GetBagStar(0) == nullptr; })) << Log();
  ASSERT_NE(stars.GetBagStar(1), nullptr);
  EXPECT_EQ(stars.GetBagStar(1)->m_dwValue, 20u + 0u + 50u) << "the eaten's base 20 and both experiences";
  EXPECT_EQ(stars.PutForExchange(stars.GetBagStar(2), 2), 1);
  EXPECT_EQ(stars.RequestExchange(), 1);
  ASSERT_TRUE(Until([&] { return stars.GetBagStar(2) != nullptr && stars.GetBagStar(2)->m_wID == 57; })) << Log();
  EXPECT_EQ(Logged("world: a star exchanged (472)"), 1);
}

// The spirits and meridians of the scripted world: the full loads (308, 380), a spirit worn
// into its column (242 -> 306), a re-roll paid in soul stones (237 -> 301, 303, 300), a meridian
// refined for free (427 -> 409) and two meridians swapped (414).
TEST_F(WorldServer, TheSpiritsAreWornAndRerolledAndTheMeridiansRefinedAndSwapped) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  using FL = CVLMClient_FengLing;
  using JM = CVLMClient_JingMai;
  FL& spirits = hero->m_FengLing;
  ASSERT_TRUE(Until([&] { return FL::SpiritID(spirits.GetBagSlot(1)) == 2 && hero->LJ_GetLingShi() == 500; })) << Log();
  EXPECT_EQ(FL::SpiritID(spirits.GetBagSlot(0)), 1);
  EXPECT_EQ(FL::SpiritID(FL::GetSoulSlot(2, 0)), 2) << "the worn purple spirit of row 0";
  ASSERT_TRUE(Until([&] { return JM::GetMeridian(12) != nullptr && JM::GetMeridian(12)[0] == 1; })) << Log();
  // The blue spirit of bag slot 0 worn into its column 1 in row 3.
  ASSERT_TRUE(spirits.MoveItem(spirits.GetBagSlot(0), FL::GetSoulSlot(1, 3), 3));
  ASSERT_TRUE(Until([&] { return FL::SpiritID(FL::GetSoulSlot(1, 3)) == 1; })) << Log();
  EXPECT_EQ(FL::SpiritID(spirits.GetBagSlot(0)), 0);
  // The worn purple spirit re-rolled with no lock: ten soul stones.
  CVLMClient_GUI_ChangeFengLing* change = g.m_GUI_Mgr.m_Chain.m_pChangeFengLing;
  ASSERT_NE(change, nullptr);
  const WORD first = FL::AttrValue(FL::GetSoulSlot(2, 0), 0);
  ASSERT_TRUE(change->Open(2, 0));
  change->ConfirmReroll();
  ASSERT_TRUE(Until([&] { return hero->LJ_GetLingShi() == 490; })) << Log();
  EXPECT_EQ(Logged("world: spirit re-rolled (301, 300)"), 1u);
  EXPECT_NE(FL::AttrValue(FL::GetSoulSlot(2, 0), 0), first);
  change->Show(0);
  // Meridian 3 refined for free: the world's first refine colours its edges 5, 6, 1, 2.
  JM& meridians = hero->m_JingMai;
  meridians.SelectMeridian(3);
  ASSERT_TRUE(meridians.RefineOnce(false));
  ASSERT_TRUE(Until([&] { return JM::GetMeridian(3)[1] == 5; })) << Log();
  EXPECT_EQ(JM::GetMeridian(3)[2], 6);
  EXPECT_EQ(JM::GetMeridian(3)[3], 1);
  EXPECT_EQ(JM::GetMeridian(3)[4], 2);
  EXPECT_EQ(Logged("world: meridian 3 refined (409)"), 1u);
  // Meridians 0 (level 1) and 1 (level 2) swapped at once and told to the world.
  meridians.SwapMeridians(0, 1);
  EXPECT_EQ(JM::GetMeridian(0)[0], 2);
  EXPECT_EQ(JM::GetMeridian(1)[0], 1);
  ASSERT_TRUE(Until([&] { return Logged("world: meridians 0 and 1 swapped") == 1; })) << Log();
}

// The quiz phrases: quiz 42's question in the stage with its right answer in zone 2 and its
// end (411 closes the stage), the dice-guessing game's start, the quiz window's round of the
// last two questions (the window closes by itself after question 20), the battle's winners.
TEST_F(WorldServer, TheQuizPhrasesRunTheQuizTheDiceAndTheBattle) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
  auto say = [this](const wchar_t* text) {
    CVLMCommon_Msg_CG_Chat line;
    line.Fill(12345, 0, L"", text);
    g.Send(&line);
  };
  say(L"智力问答");
  ASSERT_TRUE(Until([&] { return !hero->m_YYSG.m_wstrAnswers.empty(); })) << Log();
  EXPECT_EQ(hero->m_YYSG.m_wstrQuestion, L"天下第一关是指哪一座关隘？");
  EXPECT_NE(hero->m_YYSG.m_wstrAnswers.find(L"2、山海关"), std::wstring::npos) << "the right answer in zone 2";
  EXPECT_EQ(chain.m_pYYSG->IsShow(), 1);
  say(L"押宝");
  ASSERT_TRUE(Until([&] { return chain.m_pYaBao->IsShow() != 0; })) << Log();
  EXPECT_EQ(chain.m_pYaBao->m_dwFace[0], 3u);
  EXPECT_EQ(chain.m_pYaBao->m_dwHidden[1], 1u);
  say(L"答题");
  CVLMClient_GUI_Answer* answer = chain.m_pAnswer;
  ASSERT_TRUE(Until([&] { return answer->IsShow() != 0; })) << Log();
  EXPECT_EQ(answer->m_vecAnswers[answer->m_dwRightPos], L"处处闻啼鸟");
  EXPECT_EQ(answer->m_dwLeft, 1u) << "the world's round is the last two questions of twenty";
  for (int i = 0; i < 12; ++i) answer->Tick(1.5);  // the countdown runs out: the answer goes
  ASSERT_TRUE(Until([&] { return answer->m_dwLeft == 0 && answer->m_bSent == 0; })) << Log();
  EXPECT_EQ(answer->IsShow(), 1) << "question 20 is shown";
  for (int i = 0; i < 12; ++i) answer->Tick(1.5);
  EXPECT_EQ(answer->IsShow(), 0) << "after question 20 the window closes by itself";
  ASSERT_TRUE(Until([&] { return Logged("quiz answer") == 2; })) << Log();
  ASSERT_TRUE(Until([&] { return chain.m_pYYSG->IsShow() == 0; })) << "quiz 42 ends (411)" << Log();
  EXPECT_FALSE(g.m_HeroCopyInfo.HasActivity(42));
  say(L"决战");
  ASSERT_TRUE(Until([&] { return chain.m_pJueZhanTianJingCheng->m_bLoaded != 0; })) << Log();
  EXPECT_NE(chain.m_pJueZhanTianJingCheng->m_pWinners[0], nullptr);
  EXPECT_NE(chain.m_pJueZhanTianJingCheng->m_pPlaceholders[1], nullptr);
}

TEST_F(WorldServer, TheEventPhrasesRunALotteryDrawAndOpenTheWorldCup) {
  Enter();
  CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
  auto say = [this](const wchar_t* text) {
    CVLMCommon_Msg_CG_Chat line;
    line.Fill(12345, 0, L"", text);
    g.Send(&line);
  };
  say(L"开服抽奖");
  ASSERT_TRUE(Until([&] { return chain.m_pLottery->m_byState == CVLMClient_GUI_Lottery::ST_COUNTDOWN; })) << Log();
  EXPECT_EQ(chain.m_pLottery->m_byNextGrade, 3);
  ASSERT_TRUE(Until([&] { return chain.m_pLottery->m_byState == CVLMClient_GUI_Lottery::ST_RESULT; })) << Log();
  EXPECT_EQ(chain.m_pLottery->m_byLastGrade, 3);
  EXPECT_EQ(chain.m_pLottery->m_strShownName, L"侠客");
  say(L"世界杯竞猜");
  ASSERT_TRUE(Until([&] { return chain.m_pWorldCup->m_byMatchCount == 2; })) << Log();
  EXPECT_EQ(chain.m_pWorldCup->IsShow(), 1);
  EXPECT_TRUE(chain.m_pWorldCup->IsControlShown(20));
}

// The event windows' requests through the world: a shake of each kind counts the hero's shake
// (547, 483) and tells its result (254); the festival window's first opening brings the
// twelve day amounts (663), a claim of day 0 by its button empties it (382, 4), a second claim and a claim of
// an empty day are answered "claimed already" (382, 3, the slot kept); the five-day claim is
// answered with success (290); a gift code reaches the world as its nine characters.
TEST_F(WorldServer, TheEventRequestsShakeTheTreeClaimTheFestivalAndTheFiveDayAward) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
  ASSERT_NE(chain.m_pKungHeiFatChoi, nullptr);
  const BYTE uses0 = hero->m_byMoneyTreeUses[0], uses1 = hero->m_byMoneyTreeUses[1];
  const struct {
    BYTE kind;
    BYTE uses0, uses1;
  } shakes[] = {{0, 1, 0}, {1, 1, 1}, {0, 2, 1}};
  for (const auto& c : shakes) {
    CVLMCommon_Msg_C2G_MoneyTreeShake shake;
    shake.Fill(1, c.kind);
    g.Send(&shake);
    ASSERT_TRUE(Until([&] {
      return hero->m_byMoneyTreeUses[0] == uses0 + c.uses0 && hero->m_byMoneyTreeUses[1] == uses1 + c.uses1;
    })) << int(c.kind) << Log();
  }
  ASSERT_TRUE(Until([&] { return Logged("the lucky tree's shake 2 of kind 0") == 1; })) << Log();
  CVLMCommon_Msg_C2G_MoneyTreeShake odd;
  odd.Fill(1, 7);
  g.Send(&odd);
  ASSERT_TRUE(Until([&] { return Logged("shake of an unknown kind ignored") == 1; })) << Log();
  EXPECT_EQ(hero->m_byMoneyTreeUses[0], uses0 + 2);

  CVLMClient_GUI_KungHeiFatChoi* festival = chain.m_pKungHeiFatChoi;
  if (festival->m_bShow == 0) festival->Toggle();
  ASSERT_TRUE(Until([&] { return hero->m_dwNewYearGifts[2] == 3000u; })) << Log();
  EXPECT_EQ(hero->m_dwNewYearGifts[0], 1000u);
  EXPECT_EQ(hero->m_dwNewYearGifts[3], 0u);
  EXPECT_TRUE(festival->IsControlShown(100));
  EXPECT_FALSE(festival->IsControlShown(103));
  const struct {
    BYTE day;
    DWORD left;
    const char* logged;
  } claims[] = {{0, 0, "day 0 claimed (382, 4)"}, {0, 0, "day 0 claimed already (382, 3)"}, {5, 0, "day 5 claimed already"}};
  bool first = true;
  for (const auto& c : claims) {
    if (first) {
      // The first through the window's day button (the server data's deadline is long past).
      festival->OnCommand(MAKELONG(0, 100 + c.day), MAKELONG(0, 1101));
      first = false;
    } else {
      CVLMCommon_Msg_C2G_KungHeiFatChoiGet get;
      get.Fill(c.day);
      g.Send(&get);
    }
    ASSERT_TRUE(Until([&] { return Logged(c.logged) == 1; })) << c.logged << Log();
    ASSERT_TRUE(Until([&] { return hero->m_dwNewYearGifts[c.day] == c.left; })) << c.logged;
  }
  EXPECT_EQ(hero->m_dwNewYearGifts[1], 2000u) << "the other days keep their amounts";
  ASSERT_TRUE(Until([&] { return !festival->IsControlShown(100); })) << "the claimed day's slot is hidden";

  CVLMCommon_Msg_C2G_FiveDayAwardClaim five;
  five.Fill(0);
  g.Send(&five);
  ASSERT_TRUE(Until([&] { return Logged("the five-day award day 0 claimed (290)") == 1; })) << Log();
  CVLMCommon_Msg_C2G_ActiveCode code;
  code.Fill(0, "AB12CD34E");
  g.Send(&code);
  ASSERT_TRUE(Until([&] { return Logged("the gift code AB12CD34E noted (306)") == 1; })) << Log();
}

// The card draw: the award bar's icon asks for a draw, the world's cards open the card-draw
// window, the shuffle and a pick bring the won card, the close ends the draw and the world
// counts it; the challenge award's first opening asks for the progress.
TEST_F(WorldServer, TheCardDrawOffersShufflesAndEndsAndTheChallengeAwardAsksItsProgress) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  CVLMClient_GUI_DrawCard* wnd = g.m_GUI_Mgr.m_Chain.m_pDrawCard;
  ASSERT_NE(wnd, nullptr);
  hero->m_DrawCard.StartDraw();
  ASSERT_TRUE(Until([&] { return wnd->m_bShow != 0; })) << Log();
  EXPECT_EQ(hero->m_DrawCard.GetState(), CVLMClient_DrawCard::S_SHOWN);
  EXPECT_EQ(hero->m_DrawCard.m_Cards[1].dwValue, 1000u);
  wnd->OnCommand(MAKELONG(0, 1001), MAKELONG(0, 1101));
  for (int f = 0; f < 10000 && wnd->m_dwAnim != CVLMClient_GUI_DrawCard::A_IDLE; ++f) wnd->Process(1.0 / 30.0);
  wnd->OnCommand(MAKELONG(0, 2), MAKELONG(0, 1101));
  ASSERT_TRUE(Until([&] { return hero->m_DrawCard.GetState() == CVLMClient_DrawCard::S_RESULT; })) << Log();
  EXPECT_EQ(hero->m_DrawCard.GetEntry(2), &hero->m_DrawCard.m_Cards[1]);
  wnd->OnCommand(MAKELONG(0, 1000), MAKELONG(0, 1101));
  ASSERT_TRUE(Until([&] { return hero->m_byDrawCardUsed == 1; })) << Log();
  EXPECT_EQ(hero->m_DrawCard.GetState(), CVLMClient_DrawCard::S_NONE);
  CVLMClient_GUI_ChallengeAward* award = g.m_GUI_Mgr.m_Chain.m_pChallengeAward;
  ASSERT_NE(award, nullptr);
  EXPECT_EQ(award->m_vecGoals.size(), 4u) << "the script's goals";
  award->Open();
  ASSERT_TRUE(Until([&] { return award->m_mapMarkup[200].find(L"3/3") != std::wstring::npos; })) << Log();
  EXPECT_NE(award->m_mapMarkup[201].find(L"2/5"), std::wstring::npos);
  // The escort-token window of the same chain: its script's goals, places and help text.
  CVLMClient_GUI_YunBiaoLing* escort = g.m_GUI_Mgr.m_Chain.m_pYunBiaoLing;
  ASSERT_NE(escort, nullptr);
  EXPECT_EQ(escort->m_vecGoals.size(), 2u) << "the script's goals";
  EXPECT_NE(escort->m_mapMarkup[3].find(L"运镖令"), std::wstring::npos) << "help text 6600";
  for (WORD id : {0, 1, 2, 3, 109, 209, 309}) EXPECT_NE(escort->Query(id), nullptr) << id;
  escort->Refresh();
  EXPECT_NE(escort->m_mapMarkup[200].find(L"0/1"), std::wstring::npos);
  EXPECT_NE(escort->Query(1)->m_bShow, 0) << "today's token not taken";
  for (const auto& goal : escort->m_vecGoals)
    g.m_HeroCopyInfo.m_mapCountersA[static_cast<DWORD>(goal.key)] = static_cast<DWORD>(goal.needed);
  escort->OnCommand(MAKELONG(0, 1), MAKELONG(0, 1101));
  ASSERT_TRUE(Until([&] { return Logged("the escort token claimed (399)") == 1u; })) << Log();
}

// The microblog binding through the world: the web host answers the binding check and the
// share with "1", the reward request (403) puts a potion into the bag with 550 code 0; a
// second request is answered code 3 (taken before) and gives nothing more.
TEST_F(WorldServer, TheMicroblogBindingRunsToItsRewardThroughTheWebHostAndTheWorld) {
  Enter();
  CVLMClient_WeiboBind& weibo = g.m_WeiboBind;
  CVLMClient_Hero* hero = g.m_pHero;
  ASSERT_EQ(weibo.GetStep(), CVLMClient_WeiboBind::S_IDLE);
  const size_t items = m_World->Bag().size();
  weibo.OnButton();
  ASSERT_TRUE(Until([&] { return weibo.GetStep() == CVLMClient_WeiboBind::S_BOUND; })) << Log();
  weibo.OnBoundConfirmed();
  ASSERT_TRUE(Until([&] { return weibo.GetStep() == CVLMClient_WeiboBind::S_DONE; })) << Log();
  EXPECT_EQ(Logged("550 code 0"), 1u);
  EXPECT_EQ(m_World->Bag().size(), items + 1);
  ASSERT_TRUE(Until([&] {
    for (BYTE slot = 0; slot < 40; ++slot) {
      const CVLMClient_Item* item = hero->m_Bag.GetItem(slot);
      if (item != nullptr && item->m_dwTypeID == World::kDropType) return true;
    }
    return false;
  }));
  // Asked again: taken before, nothing given.
  weibo.ClaimReward();
  EXPECT_EQ(weibo.GetStep(), CVLMClient_WeiboBind::S_CLAIMED);
  ASSERT_TRUE(Until([&] { return Logged("550 code 3") == 1; })) << Log();
  EXPECT_EQ(m_World->Bag().size(), items + 1);
  ASSERT_TRUE(Until([&] { return weibo.GetStep() == CVLMClient_WeiboBind::S_DONE; }));
}

// The game master's lines through the console: the world obeys Item (into the bag), GoPoint
// (the hero placed on the map, 687), LookAllItemByPlayerID (the passer-by's items, 630, which
// fill the item-watch window) and ClearBag; a GoPoint off the map is refused.
TEST_F(WorldServer, TheWorldObeysTheGameMastersLinesOfTheConsole) {
  Enter();
  CVLMClient_Hero* hero = g.m_pHero;
  CVLMClient_GUI_GMWnd* console = g.m_GUI_Mgr.m_Chain.m_pGMWnd;
  ASSERT_NE(console, nullptr);
  auto say = [&](const std::wstring& line) {
    CVLMCommon_Msg_CG_Chat msg;
    msg.Fill(hero->m_dwID, 2, L"", (L"<![CDATA[gm " + line + L" ]]>").c_str());
    g.Send(&msg);
  };
  const size_t items = m_World->Bag().size();
  say(L"Item 301001 3");
  ASSERT_TRUE(Until([&] { return Logged("gm Item 301001 x3") == 1; })) << Log();
  EXPECT_EQ(m_World->Bag().size(), items + 1);
  // The console's teleport: a point of the current map.
  say(L"GoPoint " + std::to_wstring(hero->m_dwID) + L" 1 110 95");
  ASSERT_TRUE(Until([&] {
    const D3DXVECTOR3 at = hero->GetPos();
    return Logged("gm GoPoint to") == 1 && std::hypot(at.x - 110.0f, at.z - 95.0f) < 0.5f;
  })) << Log();
  say(L"GoPoint " + std::to_wstring(hero->m_dwID) + L" 1 99999 95");
  ASSERT_TRUE(Until([&] { return Logged("gm GoPoint refused") == 1; }));
  // The passer-by's items fill the item-watch window.
  CVLMClient_GUI_GMWatchItem* watch = g.m_GUI_Mgr.m_Chain.m_pGMWatchItem;
  ASSERT_NE(watch, nullptr);
  say(L"LookAllItemByPlayerID 900002");
  ASSERT_TRUE(Until([&] { return watch->m_dwWatchedID == World::kPasserby; })) << Log();
  EXPECT_NE(watch->ItemAt(0), nullptr);
  say(L"ClearBag");
  ASSERT_TRUE(Until([&] { return Logged("gm ClearBag") == 1 && m_World->Bag().empty(); })) << Log();
}

// Item recovery: the hero message offers it, the radar's button asks for the lists (428),
// which come as 669, 432 and 667 and open the window; recovering the items (307) puts them
// into the bag (216 empties the list), and a second ask finds nothing to recover.
TEST_F(WorldServer, TheLostItemsAreListedAndRecoveredIntoTheBag) {
  Enter();
  ASSERT_TRUE(Until([&] { return g.m_pHero != nullptr && g.m_pHero->m_ItemGetBack.HasOffer(); })) << Log();
  CVLMClient_ItemGetBack& state = g.m_pHero->m_ItemGetBack;
  EXPECT_EQ(state.m_dwState, 1u);
  CVLMClient_GUI_ItemGetBack* wnd = g.m_GUI_Mgr.m_Chain.m_pItemGetBack;
  ASSERT_NE(wnd, nullptr);
  state.OnRadarButton();
  ASSERT_TRUE(Until([&] { return state.m_dwState == 2u && state.GetItemCount() == 2 && wnd->m_bShow != 0; })) << Log();
  EXPECT_EQ(Logged("the recovery lists (428): 2 items, 2 fortunes (669, 432, 667)"), 1u);
  EXPECT_EQ(state.GetFortuneCount(), 2u);
  ASSERT_NE(state.GetItem(1), nullptr);
  EXPECT_EQ(state.GetItem(1)->m_dwTypeID, 301001u);
  EXPECT_EQ(CVLMClient_ItemGetBack::FortuneID(*state.GetFortune(0)), 2);
  EXPECT_EQ(CVLMClient_ItemGetBack::FortuneExp(*state.GetFortune(0)), 10);
  // The item frames' picture (a Chinese name) is found: no box says a file is missing.
  Until([] { return false; }, 30);
  for (const std::wstring& box : m_Engine->Boxes()) EXPECT_EQ(box.find(L"not found"), std::wstring::npos) << tzp::WideToUtf8(box);
  const size_t bag = m_World->Bag().size();
  ASSERT_TRUE(state.RequestItems());
  ASSERT_TRUE(Until([&] { return state.GetItemCount() == 0; })) << Log();
  EXPECT_EQ(Logged("2 items recovered into the bag (307, 216)"), 1u);
  EXPECT_EQ(m_World->Bag().size(), bag + 2);
  EXPECT_TRUE(state.HasOffer());  // the fortunes are still there
  // The window lists the two fortunes afresh (boxes 0 and 1), none of the items' boxes is left.
  auto* list = dynamic_cast<CRXGUI_Rich*>(wnd->Query(CVLMClient_GUI_ItemGetBack::C_LIST));
  ASSERT_NE(list, nullptr);
  EXPECT_NE(list->m_Cooking.Query(1), nullptr);
  EXPECT_EQ(list->m_Cooking.Query(2), nullptr);
  EXPECT_EQ(list->m_Cooking.Query(3), nullptr);
  // Asked again, the world lists no items any more; the fortunes stay offered.
  BYTE ask[4] = {428 & 0xFF, 428 >> 8, 4, 0};
  g.Send(reinterpret_cast<CRXNetwork_Parser_Msg*>(ask));
  ASSERT_TRUE(Until([&] { return Logged("the recovery lists (428): 0 items, 2 fortunes") == 1; })) << Log();
  EXPECT_FALSE(state.RequestItems());
}

// The recovered fortunes go into the fate-star bag: its first free places after the role's five
// stars (414 from the fate-star feature), and the recovery list empties (384).
TEST_F(WorldServer, TheRecoveredFortunesGoIntoTheFateStarBag) {
  Enter();
  ASSERT_TRUE(Until([&] { return g.m_pHero != nullptr && g.m_pHero->m_ItemGetBack.HasOffer(); })) << Log();
  CVLMClient_ItemGetBack& state = g.m_pHero->m_ItemGetBack;
  CVLMClient_MingGe& stars = g.m_pHero->m_MingGe;
  state.OnRadarButton();
  ASSERT_TRUE(Until([&] { return state.GetFortuneCount() == 2 && stars.GetBagStar(4) != nullptr; })) << Log();
  EXPECT_EQ(stars.GetBagStar(5), nullptr);
  ASSERT_TRUE(state.RequestFortunes());
  ASSERT_TRUE(Until([&] { return stars.GetBagStar(6) != nullptr && state.GetFortuneCount() == 0; })) << Log();
  ASSERT_NE(stars.GetBagStar(5), nullptr);
  EXPECT_EQ(stars.GetBagStar(5)->m_wID, 2);
  EXPECT_EQ(stars.GetBagStar(5)->m_dwValue, 10u);
  EXPECT_EQ(stars.GetBagStar(6)->m_wID, 3);
  EXPECT_EQ(stars.GetBagStar(6)->m_dwValue, 0u);
  EXPECT_EQ(stars.GetBagStar(7), nullptr);
  EXPECT_EQ(Logged("2 fortunes recovered into the fate-star bag (275, 384)"), 1u);
  // A second recovery finds nothing and hands no star.
  ASSERT_FALSE(state.RequestFortunes()) << "nothing is listed any more";
}

// The portrait: a 512 x 256 picture chosen through the platform's chooser shows at 256 x 128,
// the crop frame is dragged and saved as the 64 x 64 JPEG "avatar/1001.jpg", which the world's
// web host receives in the form (playerid, the session token, avatar) and answers "cding":
// text 4002. An upload with another token is refused and shows nothing.
TEST_F(WorldServer, APortraitIsCroppedSavedAsJpegAndUploadedWithTheSessionToken) {
  tzt::WebHost& web = m_World->Web();
  Enter();
  CVLMClient_GUI_Avatar* wnd = g.m_GUI_Mgr.m_Chain.m_pAvatar;
  ASSERT_NE(wnd, nullptr);
  // The picture: left half red, right half blue.
  {
    CRXGraphics_Texture picture;
    ASSERT_EQ(picture.Create(512, 256, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED), 1);
    std::pair<int, void*> bits = picture.Lock(nullptr);
    ASSERT_NE(bits.second, nullptr);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 512; ++x)
        static_cast<DWORD*>(bits.second)[y * bits.first / 4 + x] = x < 256 ? 0xFFFF0000u : 0xFF0000FFu;
    picture.Unlock();
    ASSERT_EQ(D3DXSaveTextureToFileW(L"picture.png", D3DXIFF_PNG, picture.m_pTexture, nullptr), D3D_OK);
  }
  wnd->Show(1);
  auto click = [&](WORD id) { wnd->OnCommand(MAKELONG(wnd->m_wID, id), static_cast<long>(MAKELONG(0, 1101))); };
  auto* save = dynamic_cast<CRXGUI_Button*>(wnd->Query(CVLMClient_GUI_Avatar::C_SAVE));
  ASSERT_NE(save, nullptr);
  EXPECT_NE(save->IsDisable(), 0);
  tzp::QueueChosenFile(L"");  // a cancel changes nothing
  click(CVLMClient_GUI_Avatar::C_CHOOSE);
  EXPECT_EQ(wnd->m_pSource, nullptr);
  tzp::QueueChosenFile(L"picture.png");
  click(CVLMClient_GUI_Avatar::C_CHOOSE);
  ASSERT_NE(wnd->m_pSource, nullptr);
  EXPECT_EQ(wnd->m_nShownWidth, 256);
  EXPECT_EQ(wnd->m_nShownHeight, 128);
  EXPECT_FLOAT_EQ(wnd->m_fScaleX, 2.0f);
  EXPECT_EQ(save->IsDisable(), 0);
  // The frame dragged by its bottom-right corner through the window's pointer handling.
  CRXGUI_Control* area = wnd->Query(CVLMClient_GUI_Avatar::C_PICTURE);
  ASSERT_NE(area, nullptr);
  auto at = [&](int x, int y) {
    return static_cast<long>(MAKELONG(wnd->m_nX + area->m_nX + x, wnd->m_nY + area->m_nY + y));
  };
  EXPECT_EQ(wnd->OnLButtonDown(MK_LBUTTON, at(50, 50)), 1);
  EXPECT_EQ(wnd->m_nDragMode, CVLMClient_GUI_Avatar::D_BOTTOM_RIGHT);
  EXPECT_EQ(wnd->OnMouseMove(MK_LBUTTON, at(100, 120)), 1);
  wnd->OnLButtonUp(0, at(100, 120));
  EXPECT_EQ(wnd->m_rcCrop.right, 100);
  EXPECT_EQ(wnd->m_rcCrop.bottom, 100);
  EXPECT_EQ(wnd->m_nDragMode, CVLMClient_GUI_Avatar::D_NONE);

  const size_t boxes = m_Engine->BoxCount();
  g.m_Download.m_strSessionToken = "another";
  click(CVLMClient_GUI_Avatar::C_SAVE);
  EXPECT_EQ(g.m_GUI_Mgr.m_Chain.m_pHead->m_bPortraitPending, 1);  // the own portrait reloads in its next frame
  EXPECT_EQ(wnd->m_bShow, 0);
  EXPECT_EQ(wnd->m_pSource, nullptr);  // hiding drops the picture
  ASSERT_TRUE(Until([&] { return wnd->m_bUploading == 0; })) << Log();
  EXPECT_EQ(web.Uploads().size(), 0u);
  EXPECT_EQ(web.Refused(), std::vector<std::string>{"/avatar.php"});
  const std::vector<uint8_t> jpeg = tzt::ReadFile("avatar/1001.jpg");
  ASSERT_GT(jpeg.size(), 4u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  D3DXIMAGE_INFO info{};
  ASSERT_EQ(D3DXGetImageInfoFromFileInMemory(jpeg.data(), static_cast<UINT>(jpeg.size()), &info), D3D_OK);
  EXPECT_EQ(info.Width, 64u);
  EXPECT_EQ(info.Height, 64u);
  EXPECT_EQ(info.ImageFileFormat, D3DXIFF_JPG);

  // With the session's token: the host takes the portrait and answers "cding".
  g.m_Download.m_strSessionToken = web.Token();
  CVLMClient_GUI_Rolling* rolling = g.m_GUI_Mgr.m_ModalChain.m_pRolling;
  ASSERT_NE(rolling, nullptr);
  rolling->m_strText.clear();
  wnd->Show(1);
  tzp::QueueChosenFile(L"picture.png");
  click(CVLMClient_GUI_Avatar::C_CHOOSE);
  click(CVLMClient_GUI_Avatar::C_SAVE);
  ASSERT_TRUE(Until([&] { return wnd->m_bUploading == 0; })) << Log();
  const std::vector<tzt::WebHost::Upload> uploads = web.Uploads();
  ASSERT_EQ(uploads.size(), 1u) << Log();
  const tzt::WebHost::Upload& upload = uploads[0];
  EXPECT_EQ(upload.playerId, "1001");
  EXPECT_EQ(upload.fileName, "1001.jpg");
  const std::vector<uint8_t> sent = tzt::ReadFile("avatar/1001.jpg");
  EXPECT_EQ(upload.bytes, std::string(sent.begin(), sent.end()));
  EXPECT_EQ(rolling->m_strText, L"头像上传成功！");
  EXPECT_EQ(m_Engine->BoxCount(), boxes);
}
