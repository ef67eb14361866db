/*
 * Builds the small world in which the hero's automatic features run, and gathers what they do.
 * SetUp writes and loads the tables and ground, puts the fixture's dialogs into the game object's
 * GUI slots, hooks attacks and page openings, and registers a standing hero. A test then adds
 * NPCs, map items, quests or bag items, which the features reach through g_Global. Results are
 * read back from the recorded calls, the sent messages and the rolling notice. The game object
 * holds plain pointers to what the fixture owns, so TearDown unhooks them before the objects go.
 */
#pragma once
// The automatic features' fixture: the hero on an open 100 x 100 ground (map 10 unless a
// test moves it), the spawn points, transport areas and client texts the links use, the
// dialogs the features talk to (test-owned stand-ins), and the hero's skill uses, item uses,
// pages opened and messages sent, recorded.
#include <memory>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "MapGen_Nav.h"
#include "RXKernel_Memory.h"
#include "TableSupport.h"
#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_GUI_LoadingMap.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_Guild.h"
#include "VLMClient_Item.h"
#include "VLMClient_MapItem.h"
#include "VLMCommon_Msg_Path.h"
#include "VLMCommon_Table_MapNPCMgr.h"
#include "VLMCommon_Table_MapTransportAreaMgr.h"
#include "VLMCommon_Table_Task.h"
#include "VLMCommon_Table_TaskMgr.h"
#include "VLMCommon_Table_TaskStep.h"
#include "tzp_browser.h"
#include "VLMClient_GUI_AutoFight.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_BuyRMBShopItem.h"
#include "VLMClient_GUI_ChuangGuan.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_SceneEffect.h"
#include "VLMClient_GUI_SkillHelper.h"
#include "VLMClient_GUI_Target.h"

namespace actor_auto_test {

using namespace actor_player_test;

// The ids read as one digit of sort, two of sub-sort and three of number: 202001 is sort 2,
// sub-sort 2, number 1.
constexpr DWORD kNpcType = 202001;      // sort 2, sub-sort 2: an NPC to talk to
constexpr DWORD kMonsterType = 201001;  // sub-sort 1
constexpr DWORD kHerbType = 203001;     // sub-sort 3: a collectable
constexpr DWORD kPotionHP = 301001;     // sort 3, sub-sort 1
constexpr DWORD kPotionHP2 = 301002;
constexpr DWORD kPotionNever = 301006;
constexpr DWORD kPotionMP = 302001;     // sort 3, sub-sort 2

// A static inside an inline function gives every source file the same list; SetUp empties it, so a
// test starts with no calls from the one before.
inline std::vector<CVLMClient_Hero::CAttackCall>& Attacks() {
  static std::vector<CVLMClient_Hero::CAttackCall> s_Calls;
  return s_Calls;
}
// A free function, because ms_pfnAttackTrace holds a plain function pointer and cannot carry the
// fixture's address.
inline void RecordAttack(const CVLMClient_Hero::CAttackCall& call) { Attacks().push_back(call); }
inline std::vector<std::string>& Pages() {
  static std::vector<std::string> s_Pages;
  return s_Pages;
}
// Answers true whatever the address, so a link refused before the hook shows as a missing entry in
// Pages(), not as a failed call.
inline bool RecordPage(const std::string& url) {
  Pages().push_back(url);
  return true;
}
// The bag slots of the item-use requests sent (72 with container 2).
inline std::vector<BYTE> UsedSlots() {
  // Byte 4 of the message is the container and byte 5 the slot: bytes 2 and 7 add slot 7, while
  // another container is skipped.
  std::vector<BYTE> slots;
  for (const std::string& m : SentOfType(72))
    if (At<BYTE>(m, 4) == 2) slots.push_back(At<BYTE>(m, 5));
  return slots;
}

class AutoTest : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    WriteCommon();
    Ground({});
    // Flag 6 is saved on its own because the snapshot of the whole configuration is taken after
    // the flag has been set to 1.
    m_OldNetwork = g_Global.m_Config.GetFlag(6);
    g_Global.m_Config.SetFlag(6, 1);
    m_OldConfig = g_Global.m_Config;
    CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
    gui.m_ModalChain.m_pRolling = &m_Rolling;
    gui.m_ModalChain.m_pBuyRMBShopItem = &m_Shop;
    gui.m_ModalChain.m_pLoadingMap = &m_Loading;
    gui.m_Chain.m_pSceneEffect = &m_SceneEffect;
    gui.m_Chain.m_pAutoFight = &m_AutoFightWnd;
    gui.m_Chain.m_pBase = &m_Base;
    gui.m_Chain.m_pTarget = &m_Target;
    gui.m_FlyTextTip.Clear();
    Attacks().clear();
    Pages().clear();
    CVLMClient_Hero::ms_pfnAttackTrace = RecordAttack;
    m_OldHook = tzp::SetUrlOpenHook(RecordPage);
    CVLMClient_GUI_ChuangGuan::ms_nOpens = 0;
    g_Global.m_Map.m_dwMapTypeID = 10;
    g_Global.SetSelectTarget(0, 0);
    m_pHero.reset(new CVLMClient_Hero);
    CVLMClient_Hero& hero = *m_pHero;
    hero.Create(kPlayerType, 1);
    hero.SetHP(100);
    // With current and maximum both 100, a test can read points as percent: SetHP(30) is 30
    // percent.
    hero.m_dwMaxHP = 100;
    hero.SetMP(100);
    hero.m_dwMaxMP = 100;
    hero.m_YuanShen.SetCurrent(nullptr, 0);
    hero.m_Bag.m_dwOpenSlots = 10;
    g_Global.m_pHero = &hero;
    Place(50.0f, 50.0f);
  }
  void TearDown() override {
    // The entries go while the objects still live, since the key is read from each object; a test
    // must therefore leave m_dwID as it was added.
    for (auto& entry : m_Npcs) g_Global.m_NPCs.erase(entry->m_dwID);
    for (auto& entry : m_Items) g_Global.m_MapItems.erase(entry->m_dwID);
    g_Global.m_pHero = nullptr;
    m_pHero.reset();
    m_Npcs.clear();
    m_Items.clear();
    CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
    gui.m_ModalChain.m_pRolling = nullptr;
    gui.m_ModalChain.m_pBuyRMBShopItem = nullptr;
    gui.m_ModalChain.m_pLoadingMap = nullptr;
    gui.m_Chain.m_pSceneEffect = nullptr;
    gui.m_Chain.m_pAutoFight = nullptr;
    gui.m_Chain.m_pBase = nullptr;
    gui.m_Chain.m_pTarget = nullptr;
    gui.m_FlyTextTip.Clear();
    CVLMClient_Hero::ms_pfnAttackTrace = nullptr;
    tzp::SetUrlOpenHook(m_OldHook);
    // The snapshot carries flag 6 as 1, so the flag's own old value must be put back after it, not
    // before.
    g_Global.m_Config = m_OldConfig;
    g_Global.m_Config.SetFlag(6, m_OldNetwork);
    // A fresh object drops the ground this test loaded, walls included.
    g_Global.m_Map.m_NavigationFinding = CVLMCommon_NavigationFinding();
    g_Global.SetSelectTarget(0, 0);
    CVLMCommon::m_TableMapNPCMgr.Quit();
    CVLMCommon::m_TableMapTransportAreaMgr.Quit();
    CVLMCommon::m_TableTaskMgr.Quit();
    g_Global.m_TableShowInfoMgr.Quit();
    PlayerTest::TearDown();
  }

  // The shared rows: spawn points on maps 10, 20, 30, 77 (no route there), 20005 (a
  // dungeon) and 20038 (a guild house); the areas 10 -> 20 -> 30; the client texts.
  void WriteCommon() {
    // Columns are map, a fixed 1, x, z, type and a fixed 0; to_wstring writes 30.5 as 30.500000.
    tzt::TableText npc = tzt::TableText::WithColumns(6);
    auto spawn = [&](DWORD map, float x, float z, DWORD type) {
      npc.Row({N(map), L"1", std::to_wstring(x), std::to_wstring(z), N(type), L"0"});
    };
    spawn(10, 30.5f, 40.5f, kNpcType);
    spawn(10, 60.0f, 60.0f, kMonsterType);
    spawn(10, 20.0f, 70.0f, kHerbType);
    spawn(30, 50.5f, 50.5f, kNpcType);
    spawn(77, 50.0f, 50.0f, kNpcType);
    spawn(20005, 35.0f, 35.0f, kNpcType);
    spawn(20038, 44.0f, 44.0f, kNpcType);
    ASSERT_TRUE(tzt::WriteTable("table/common/mapnpc.txt", npc));
    // Header without rows: the spawn points above are the only ones written here.
    ASSERT_TRUE(tzt::WriteTable("table/common/GSMapNPC.txt", tzt::TableText::WithColumns(6)));
    tzt::TableText areas = tzt::TableText::WithColumns(11);
    // From map 10 to map 30 takes two areas, by way of map 20; maps 77, 20005 and 20038 appear in
    // no row.
    areas.Row({L"10", L"80", L"80", L"86", L"86", L"20", L"15", L"15", L"0", L"0", L"0"});
    areas.Row({L"20", L"70", L"20", L"76", L"26", L"30", L"12", L"12", L"0", L"0", L"0"});
    ASSERT_TRUE(tzt::WriteTable("table/common/MapTransportArea.txt", areas));
    // Rows 4001 to 4003 hold a web address, a file address and a plain path, so a test can check
    // which of them reach RecordPage.
    Write("showinfo.txt", 3,
          {{L"1539", L"无法到达", L"1"},
           {L"2002", L"找不到目标", L"1"},
           {L"3612", L"活动中不能挂机", L"1"},
           {L"5701", L"开始自动打怪", L"0"},
           {L"5702", L"停止自动打怪", L"0"},
           {L"7703", L"传送太频繁", L"1"},
           {L"4001", L"https://example.com/news?id=1", L"0"},
           {L"4002", L"file:///etc/passwd", L"0"},
           {L"4003", L"/usr/bin/xterm", L"0"}});
    // Quit comes before Init so that rows loaded earlier do not mix with the ones just written.
    CVLMCommon::m_TableMapNPCMgr.Quit();
    ASSERT_TRUE(CVLMCommon::m_TableMapNPCMgr.Init());
    CVLMCommon::m_TableMapTransportAreaMgr.Quit();
    ASSERT_EQ(CVLMCommon::m_TableMapTransportAreaMgr.Init(), 1);
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
  }
  // Open 100 x 100 tiles of one unit, with the walls given (column, row).
  void Ground(const std::vector<std::pair<int, int>>& walls) {
    // A test may call this again with walls: the file is overwritten and loaded anew, replacing
    // the open ground from SetUp.
    tzt::NavTiles nav(100, 100, 1);
    for (const auto& w : walls) nav.Block(w.first, w.second);
    ASSERT_TRUE(tzt::WriteFile("ground.barrier", nav.Bytes()));
    ASSERT_TRUE(g_Global.m_Map.m_NavigationFinding.Load(L"ground.barrier"));
  }
  // The hero stands still at (x, z).
  void Place(float x, float z) {
    CVLMClient_Hero& hero = *m_pHero;
    // The walker's path, the rest of the route and the queued path commands are all emptied; any
    // one left over could move the hero on from the new place.
    hero.m_Walker.m_listPath.clear();
    hero.m_vecPathRest.clear();
    hero.m_PathCmd.PopAll();
    const D3DXVECTOR3 p(x, 0.0f, z);
    hero.m_Walker.SetPos(&p);
    hero.m_eState = CVLMCommon_Animal::STATE_STAND;
  }
  // A quest of one step whose goal for state 1 carries the transfer flag when bTransfer.
  void AddQuest(DWORD dwID, bool bTransfer) {
    CVLMCommon_Table_Task* pTask = RX_NEW(CVLMCommon_Table_Task, 1);
    CVLMCommon_Table_TaskStep* pStep = RX_NEW(CVLMCommon_Table_TaskStep, 1);
    // Only state 1 is filled in, so the flag is found only while the quest is in that state.
    pStep->m_States[1].m_dwB = bTransfer ? 1 : 0;
    pTask->m_Steps.Resize(1);
    pTask->m_Steps[0] = pStep;
    CVLMCommon::m_TableTaskMgr[dwID] = pTask;
  }
  // m_Npcs owns the NPC and g_Global only points to it; the returned pointer stays valid as the
  // vector grows, because the vector moves the owners, not the NPCs.
  CVLMClient_NPC* AddNpc(DWORD dwType, DWORD dwID, float x, float z) {
    m_Npcs.emplace_back(new CVLMClient_NPC);
    CVLMClient_NPC* p = m_Npcs.back().get();
    p->Create(dwType, dwID);
    p->SetHP(100);
    const D3DXVECTOR3 at(x, 0.0f, z);
    p->m_Walker.SetPos(&at);
    g_Global.m_NPCs[dwID] = p;
    return p;
  }
  CVLMClient_MapItem* AddMapItem(DWORD dwType, DWORD dwID, float x, float z, BYTE byQuality = 0, BYTE byState = 1) {
    m_Items.emplace_back(new CVLMClient_MapItem);
    CVLMClient_MapItem* p = m_Items.back().get();
    p->m_dwTypeID = dwType;
    p->m_dwID = dwID;
    p->m_byCount = 1;
    p->m_byQuality = byQuality;
    p->m_byState = byState;
    p->m_vPos = D3DXVECTOR3(x, 0.0f, z);
    g_Global.m_MapItems[dwID] = p;
    return p;
  }
  // Takes the item off the map only; m_Items keeps the object until TearDown, so a pointer from
  // AddMapItem stays valid.
  void RemoveMapItem(DWORD dwID) { g_Global.m_MapItems.erase(dwID); }
  // An item of the type in the bag's slot (the bag opens that many slots at least).
  void BagItem(BYTE bySlot, DWORD dwType) {
    CVLMClient_Bag& bag = m_pHero->m_Bag;
    // Slots count from 0, so slot 12 needs 13 open; slot 3 leaves the ten from SetUp as they are.
    if (bag.m_dwOpenSlots <= bySlot) bag.m_dwOpenSlots = bySlot + 1u;
    CVLMClient_Item* p = RX_NEW(CVLMClient_TaskItem, 1);
    p->m_dwTypeID = dwType;
    // The id follows the slot, 1005 for slot 5, so items in different slots never share one.
    p->m_dwID = 1000u + bySlot;
    p->m_byCount = 1;
    // PutItem hands back the item it displaced, which is then freed here.
    CVLMClient_Item* old = bag.PutItem(p, bySlot);
    if (old != nullptr) RX_DELETE(old);
  }
  // The end point of the last path request (false without one).
  static bool LastPathEnd(D3DXVECTOR2* pEnd) {
    // Built only to learn the message's type number.
    const CVLMCommon_Msg_C2G_Path_Player sample;
    const std::vector<std::string> paths = SentOfType(sample.m_wType);
    if (paths.empty()) return false;
    CVLMCommon_Msg_C2G_Path_Player msg;
    const std::string& bytes = paths.back();
    // Copies no more than the structure holds; a shorter message leaves the remaining fields as
    // constructed.
    std::memcpy(static_cast<void*>(&msg), bytes.data(), std::min(bytes.size(), sizeof msg));
    // Without corners there is no last index to read, and pEnd stays untouched; with three corners
    // the end is index 2.
    if (msg.CornerCount() == 0) return false;
    msg.GetCorner(msg.CornerCount() - 1, pEnd->x, pEnd->y);
    return true;
  }
  std::wstring LastNotice() const { return m_Rolling.m_strText; }

  std::unique_ptr<CVLMClient_Hero> m_pHero;
  std::vector<std::unique_ptr<CVLMClient_NPC>> m_Npcs;
  std::vector<std::unique_ptr<CVLMClient_MapItem>> m_Items;
  CVLMClient_GUI_Rolling m_Rolling;
  CVLMClient_GUI_BuyRMBShopItem m_Shop;
  CVLMClient_GUI_LoadingMap m_Loading;
  CVLMClient_GUI_SceneEffect m_SceneEffect;
  CVLMClient_GUI_AutoFight m_AutoFightWnd;
  CVLMClient_GUI_Base m_Base;
  CVLMClient_GUI_Target m_Target;
  // The game object's own helper, bound by reference, so unlike the dialogs above it has no slot
  // to fill or clear.
  CVLMClient_GUI_SkillHelper& m_SkillHelper = g_Global.m_GUI_Mgr.m_Chain.m_SkillHelper;
  int m_OldNetwork = 0;
  CVLMClient_Config m_OldConfig;
  tzp::UrlOpenHook m_OldHook = nullptr;
};

}  // namespace actor_auto_test
