// The GUI manager in this process: its start-up over the data folder's scripts, the input
// routing by game state and the modal chain's blocking, the hotkey table, the texture
// cache's ageing, the texture-packer lists, the dialog factory and typed Chinese through
// the input method.
#include <SDL.h>
#include <imm.h>

#include <algorithm>
#include <functional>
#include <map>
#include <typeinfo>

#include "VLMClient_GUI_Base.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Scrpit.h"
#include "RXGUI_Scrpit_Lua.h"
#include "RXKernel_Memory.h"
#include "VLClient_Engine.h"
#include "VLMClient_GUI_IDs.h"
#include "VLMClient_Hero.h"
#include "VLMClient_NPC.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_User.h"
#include "tzp_text.h"
#include "tzp_window_sdl.h"
#include "VLMClient_GUI_Dialogs.h"

namespace {

// A main bar that records the slot uses and bar switches the keys ask of it.
class GuiMgrRecordingBar : public CVLMClient_GUI_Base {
public:
  void UseSlot(int nSlot) override {
    m_strLast = "UseSlot " + std::to_string(nSlot);
    ++m_nCalls;
  }
  void SwitchBar(int nBar) override {
    m_strLast = "SwitchBar " + std::to_string(nBar);
    ++m_nCalls;
  }
  std::string m_strLast;
  int m_nCalls = 0;
};

// A dialog that takes every event and counts what reached it.
class CProbe : public CRXGUI_Dialog {
public:
  CProbe() { Show(1); }
  int OnLButtonDown(DWORD, long) override { return Took("down"); }
  int OnMouseMove(DWORD, long) override { return Took("move"); }
  int OnKeyDown(DWORD, long) override { return Took("key"); }
  void OnChar(DWORD, long) override { Took("char"); }
  int OnCommand(DWORD, long) override { return Took("command"); }
  int Took(const char* what) {
    m_Log += what;
    m_Log += ";";
    return 1;
  }
  std::string m_Log;
};

std::vector<std::wstring> BoxesFrom(vlt::Engine& engine, size_t from) { return engine.Boxes(from); }

SHORT g_Held[256];
SHORT HeldKeys(int vk) { return vk >= 0 && vk < 256 ? g_Held[vk] : 0; }

}  // namespace

TEST(VLClientGUI, InitBuildsTheChainsInOrderAndEachFailureShowsItsBox) {
  vlt::Engine engine("gui_init", false, tzp::D3D9Backend::GL);
  ASSERT_TRUE(engine.Start());
  CVLMClient_Global& g = g_Global;
  CVLMClient_GUI_Mgr& gui = g.m_GUI_Mgr;
  EXPECT_TRUE(engine.Boxes().empty());
  // Global.lua ran before g_Font.lua, which names the fonts and sets the sizes; the values
  // of step 8 are read after the chains.
  EXPECT_EQ(gui.m_strFont, "simsun");
  EXPECT_EQ(gui.m_strBigFontW, L"simhei");
  EXPECT_EQ(gui.GetClientFontSize(VN_TEXT), 12);
  EXPECT_EQ(gui.GetClientFontSize(VN_MINGGE), 11);
  // Every text style has its own size from the script (the GUI starts each at 15, a size
  // the script gives none); the windows' styles among them.
  for (int style = 0; style < CVLMClient_GUI_Mgr::msc_nTextStyles; ++style) {
    SCOPED_TRACE(style);
    EXPECT_GE(gui.GetClientFontSize(style), 11);
    EXPECT_LE(gui.GetClientFontSize(style), 16);
    EXPECT_NE(gui.GetClientFontSize(style), 15);
  }
  const std::pair<int, int> used[] = {{VN_TEXT, 12},          {VN_RICHBUTTONTEXT, 12},     {VN_MENUTEXT, 12},
                                      {VN_BOOTHTEXT, 12},     {VN_ITEMCOUNTTEXT, 11},      {VN_ANIMALBOARDTEXT, 12},
                                      {VN_SERVERNPCBOARDNAME, 14}, {VN_SETTINGTEXT, 12},   {VN_SPECIALTASKTEXT, 12},
                                      {VN_LISTCTRLTEXT, 12},  {VN_MINGGE, 11}};
  for (const auto& style : used) EXPECT_EQ(gui.GetClientFontSize(style.first), style.second) << style.first;
  EXPECT_EQ(gui.m_nReliveCountdown, 10);
  EXPECT_FLOAT_EQ(gui.m_fGoodEquipAttr, 0.8f);
  EXPECT_EQ(gui.m_strSLRank, "rank/level.txt");
  // Rookie_Main filled the novice guide: its steps, the first quest's registrations and item,
  // the markers of map 1.
  ASSERT_NE(g.m_SpecialTask.GetStepDef(1), nullptr);
  EXPECT_EQ(g.m_SpecialTask.GetStepDef(1)->strText, L"点这里接受任务");
  EXPECT_EQ(g.m_SpecialTask.GetStepDef(1)->wDialog, 1600);
  EXPECT_NE(g.m_SpecialTask.GetStepDef(1033), nullptr);
  ASSERT_NE(g.m_SpecialTask.GetRegistration(100), nullptr);
  EXPECT_EQ(g.m_SpecialTask.GetRegistration(100)->Entries.size(), 5u);
  EXPECT_EQ(g.m_SpecialTask.GetRegistration(100)->Entries[0], (std::pair<BYTE, DWORD>{0, 1}));
  EXPECT_EQ(g.m_SpecialTask.GetRegistration(100)->dwItem, 301001u);
  EXPECT_EQ(g.m_SpecialTask.m_mapTaskNpcDefs.size(), 1u);
  EXPECT_EQ(g.m_SpecialTask.m_mapActivityDefs.size(), 1u);
  // The modal chain's dialogs with their ids and layers.
  CVLMClient_GUI_ModalChain& modal = gui.m_ModalChain;
  ASSERT_NE(modal.m_pAddNewSkill, nullptr);
  EXPECT_EQ(modal.m_pMsgBoxInput->m_wID, I_MSGBOX);
  EXPECT_EQ(modal.m_pMsgBoxInfo->m_wID, I_MSGINFO);
  EXPECT_EQ(modal.m_pMsgBoxInfo2->m_wID, 320);
  EXPECT_EQ(modal.m_pMsgBoxInfo3->m_wID, 350);
  EXPECT_EQ(modal.m_pMsgBoxInfo4->m_wID, 340);
  EXPECT_EQ(modal.m_pLoadingMap2->m_wID, 5601);
  // The map switches use the first loading screen, the challenge scene the second.
  EXPECT_EQ(&gui.LoadingMap(), modal.m_pLoadingMap);
  EXPECT_EQ(&gui.ChallengeLoadingMap(), modal.m_pLoadingMap2);
  EXPECT_EQ(modal.m_pRolling->m_wID, 3200);
  EXPECT_EQ(modal.m_pAddNewSkill->m_wID, 9952);
  EXPECT_EQ(modal.m_pMsgBoxInfo->List(), &modal.m_Layer[1]);
  EXPECT_EQ(modal.m_pLoadingMap->List(), &modal.m_Layer[0]);
  EXPECT_EQ(modal.m_pPWD2Change->List(), &modal.m_Layer[2]);
  EXPECT_EQ(modal.m_pBrowse->m_mapWebsite, (std::map<int, std::string>{{0, "https://127.0.0.1/"}}));
  EXPECT_EQ(modal.m_pBuyRMBShopItem->m_KindItem, (std::map<BYTE, DWORD>{{1, 301001}}));
  EXPECT_EQ(modal.IsBlocking(), 0);

  // Each failure on a fresh host and manager: the file taken away (or replaced), the
  // result and the boxes.
  struct Case {
    const char* file;
    const char* replacement;  // null: the file is missing
    int result;
    std::wstring box;
  };
  const Case cases[] = {
      {"", nullptr, 1, L""},
      {"Global.lua", nullptr, 0, L"m_ModalChain Failure|m_ModalChain Failure"},
      {"g_Font.lua", "g_Font = ", 0, L"加载脚本异常！"},
      {"MsgInfor.lua", nullptr, 0, L"m_ModalChain Failure|m_ModalChain Failure"},
      {"MsgMoneyInput.lua", "function MsgMoneyInput_Main() return nil end", 0,
       L"m_ModalChain Failure|m_ModalChain Failure"},
      {"Rookie.lua", nullptr, 0, L""},
      // An in-game chain script missing: its classes and the later ones stay unregistered.
      {"Bag.lua", nullptr, 0, L"m_Chain Failure|m_Chain Failure"},
      // A front-end script missing, or a main function that builds a dialog of another class.
      {"SelectRole.lua", nullptr, 0, L"m_LoginChain Failure|m_LoginChain Failure"},
      {"PassWordKeyBoard.lua", "function PassWordKeyBoard_Main() return CVLMClient_GUI_Login() end", 0,
       L"m_LoginChain Failure|m_LoginChain Failure"},
  };
  const vlt::fs::path scripts = engine.m_Folder / "gui" / "script";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const vlt::fs::path file = scripts / c.file;
    const std::string kept = c.file[0] != 0 ? vlt::ReadText(file) : std::string();
    if (c.file[0] != 0) {
      vlt::fs::remove(file);
      if (c.replacement != nullptr) vlt::WriteText(file, c.replacement);
    }
    CRXGUI_Scrpit host;
    ASSERT_EQ(host.Init(g.m_hWnd), 1);
    const size_t before = engine.BoxCount();
    {
      CVLMClient_GUI_Mgr mgr;
      EXPECT_EQ(mgr.Init(g.m_hWnd, &host), c.result);
      const std::vector<std::wstring> boxes = BoxesFrom(engine, before);
      if (c.box.empty()) {
        EXPECT_TRUE(boxes.empty()) << tzp::WideToUtf8(boxes.empty() ? L"" : boxes[0]);
      } else {
        // A missing global script fails the chains after it too: its box is among theirs.
        ASSERT_FALSE(boxes.empty());
        EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(),
                                [&](const std::wstring& box) { return box.find(c.box) != std::wstring::npos; }))
            << tzp::WideToUtf8(boxes.back());
      }
      mgr.Release();
      mgr.m_Chain.Release();
    }
    host.Quit();
    if (c.file[0] != 0) vlt::WriteText(file, kept);
  }
}

TEST(VLClientGUI, EventsReachTheChainsOfTheStateAndABlockingBoxSwallowsThem) {
  vlt::Engine engine("gui_route", false, tzp::D3D9Backend::GL);
  ASSERT_TRUE(engine.Start());
  CVLMClient_Global& g = g_Global;
  CVLMClient_GUI_Mgr& gui = g.m_GUI_Mgr;
  CProbe* login = RX_NEW(CProbe, 1);
  CProbe* world = RX_NEW(CProbe, 1);
  CProbe* scene = RX_NEW(CProbe, 1);
  login->SetID(1);
  world->SetID(2);
  scene->SetID(3);
  gui.m_LoginChain.Push(login, CRXGUI_Chain::LAYER_MIDDLE);
  gui.m_Chain.Push(world, CRXGUI_Chain::LAYER_MIDDLE);
  gui.m_SceneChain.Push(scene, CRXGUI_Chain::LAYER_MIDDLE);
  auto clear = [&] { login->m_Log.clear(), world->m_Log.clear(), scene->m_Log.clear(); };

  struct Case {
    int state;
    const char* login;
    const char* world;
  };
  const Case cases[] = {{F_START, "down;key;char;", ""}, {F_LOGIN, "down;key;char;", ""},
                        {F_SELECTROLE, "down;key;char;", ""}, {F_GAME, "", "down;key;char;"},
                        {F_WAITMAPLOADING, "", ""}, {F_QUIT, "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    clear();
    g.m_nState = c.state;
    gui.OnLButtonDown(0, MAKELPARAM(5, 5));
    gui.OnKeyDown('B', 0);
    gui.OnChar('b', 0);
    EXPECT_EQ(login->m_Log, c.login);
    EXPECT_EQ(world->m_Log, c.world);
  }
  // In the world the scene chain gets commands the in-game chain does not take, and all of
  // them while commands are blocked.
  g.m_nState = F_GAME;
  clear();
  gui.OnCommand(MAKEWPARAM(3, 1), MAKELPARAM(0, 1101));
  gui.m_bCommandBlocked = 1;
  gui.OnCommand(MAKEWPARAM(2, 0), MAKELPARAM(0, 1101));
  gui.m_bCommandBlocked = 0;
  gui.OnCommand(MAKEWPARAM(2, 0), MAKELPARAM(0, 1101));
  EXPECT_EQ(world->m_Log, "command;");
  EXPECT_EQ(scene->m_Log, "command;");

  // A shown confirm box swallows presses and keys; the rolling notice, the new-skill popup
  // and the ids 1400 and 330 do not block.
  CVLMClient_GUI_MsgBoxInfo* box = gui.m_ModalChain.m_pMsgBoxInfo4;
  const WORD boxID = box->m_wID;
  struct Block {
    WORD id;
    bool blocks;
  };
  for (const Block& b : {Block{boxID, true}, Block{3200, false}, Block{9952, false}, Block{1400, false},
                         Block{330, false}}) {
    SCOPED_TRACE(b.id);
    clear();
    box->SetID(b.id);
    box->Show(1);
    EXPECT_EQ(gui.m_ModalChain.IsBlocking(), b.blocks ? 1 : 0);
    // Far outside the box.
    EXPECT_EQ(gui.OnLButtonDown(0, MAKELPARAM(790, 590)), 1);
    gui.OnKeyDown('B', 0);
    gui.OnMouseMove(0, MAKELPARAM(790, 590));
    EXPECT_EQ(world->m_Log, b.blocks ? "" : "down;key;move;");
    box->Show(0);
  }
  box->SetID(boxID);
  // CloseAll refuses the open boxes but keeps a notice (type 2).
  gui.MsgBoxInfo().ShowMsg(L"notice", 2);
  gui.m_ModalChain.m_pMsgBoxInfo2->ShowMsg(L"question", 9);
  gui.m_ModalChain.CloseAll();
  EXPECT_EQ(gui.MsgBoxInfo().IsShow(), 1);
  EXPECT_EQ(gui.m_ModalChain.m_pMsgBoxInfo2->IsShow(), 0);
  gui.MsgBoxInfo().ShowMsg(L"question", 9);
  gui.m_ModalChain.CloseAll();
  EXPECT_EQ(gui.MsgBoxInfo().IsShow(), 0);
}

// Every row of the hotkey table fires its action: each changes what the world shows.
TEST(VLClientGUI, EveryHotkeyRowFiresItsAction) {
  vlt::Engine engine("gui_hotkeys", true, tzp::D3D9Backend::GL);
  ASSERT_TRUE(engine.Start());
  CVLMClient_Global& g = g_Global;
  CVLMClient_GUI_Mgr& gui = g.m_GUI_Mgr;
  g.Process();  // enters map 1
  ASSERT_EQ(g.GetState(), F_GAME);
  ASSERT_NE(g.m_pHero, nullptr);
  // Entering map 1 made the in-game dialogs; a further ReloadChain makes nothing.
  const DWORD dialogs = gui.m_Chain.m_Layer[0].Count();
  ASSERT_GT(dialogs, 0u);
  EXPECT_EQ(gui.ReloadChain(), 1);
  EXPECT_EQ(gui.m_Chain.m_Layer[0].Count(), dialogs);
  g.m_dwAccountRights = 1;
  ASSERT_TRUE(CVLMCommon_User::IsGM(g.m_dwAccountRights));
  // A player in view, selected; an NPC near the hero.
  CVLMClient_Player* player = RX_NEW(CVLMClient_Player, 1);
  player->Create(100001, 77);
  player->m_strName = L"Bob";
  g.m_Players[77] = player;
  CVLMClient_NPC* npc = RX_NEW(CVLMClient_NPC, 1);
  npc->Create(200001, 88, 200001, 0);
  const D3DXVECTOR3 near = g.m_pHero->GetPos() + D3DXVECTOR3(3.0f, 0.0f, 0.0f);
  npc->m_Walker.SetPos(&near);
  g.m_NPCs[88] = npc;
  auto saved = CVLMClient_GUI_Mgr::ms_pfnKeyState;
  CVLMClient_GUI_Mgr::ms_pfnKeyState = &HeldKeys;

  // The bar's slot uses and switches, as the keys ask for them.
  GuiMgrRecordingBar recorder;
  CVLMClient_GUI_Base* realBar = gui.m_Chain.m_pBase;
  gui.m_Chain.m_pBase = &recorder;
  struct RestoreBar {
    CVLMClient_GUI_Base*& slot;
    CVLMClient_GUI_Base* old;
    ~RestoreBar() { slot = old; }
  } restoreBar{gui.m_Chain.m_pBase, realBar};
  // What the hotkeys can change, as one text.
  auto signature = [&] {
    std::ostringstream out;
    out << recorder.m_nCalls << ":" << recorder.m_strLast << "|";
    for (auto& layer : gui.m_Chain.m_Layer)
      for (CRXGUI_Dialog* d = layer.Head(); d != nullptr; d = layer.Next(d)) {
        out << d->m_wID << ":" << d->m_bShow;
        // The stand-ins also tell what was asked of them.
        if (auto* stand = dynamic_cast<CVLMClient_GUI_StandIn*>(d)) out << ":" << stand->m_nCalls << ":" << stand->m_strLast;
        out << ",";
      }
    for (int on : g.m_bDrawSwitch) out << on;
    // The chat input (the position-link key adds its link there).
    if (auto* input = dynamic_cast<CRXGUI_Edit*>(gui.m_Chain.m_pChat->Query(2))) out << "|" << tzp::WideToUtf8(input->GetXML(1));
    CVLMClient_Hero& hero = *g.m_pHero;
    out << "|" << gui.m_bAltBoards << g.m_dwSelectID << hero.GetState() << hero.m_bAltDraw
        << hero.m_bShow[0] << hero.m_bAutoFight << hero.m_fMoveSpeed << tzp::WideToUtf8(hero.m_strSound)
        << g.m_bMapView << g.m_Config.GetFlag(CVLMClient_Config::FLAG_SIMPLE) << CVLMClient_GUI_Mgr::FreeWalk()
        << g.m_Camera.m_fDistance << g.m_Camera.m_fMaxDistance << g.m_Camera.m_fMinPitch << g.m_Login.m_AccountID
        << tzp::WideToUtf8(gui.m_ModalChain.m_pRolling->m_strText) << gui.MsgBoxInfo().m_nType << gui.MsgBoxInfo().IsShow()
        << g.m_dwPendingPointSkill << hero.m_bPKRequest;
    return out.str();
  };
  auto* chatLine = dynamic_cast<CRXGUI_Edit*>(gui.m_Chain.m_pChat->Query(2));
  ASSERT_NE(chatLine, nullptr);
  // Every PK mode open at any level, so that the PK key's request goes out.
  auto& modeLevels = CVLMCommon::m_TableConfig.m_wAttackModeLevel;
  std::vector<WORD> savedModeLevels(std::begin(modeLevels), std::end(modeLevels));
  std::fill(std::begin(modeLevels), std::end(modeLevels), 0);
  // The fate stars open at any level, so that their key shows the window.
  const WORD savedStarLevel = CVLMCommon::m_TableConfig.m_wMingGeLevelMin;
  CVLMCommon::m_TableConfig.m_wMingGeLevelMin = 0;
  for (size_t i = 0; i < CVLMClient_GUI_Mgr::msc_nHotkeys; ++i) {
    const CVLMClient_GUI_Mgr::CHotkey& row = CVLMClient_GUI_Mgr::msc_Hotkeys[i];
    SCOPED_TRACE(std::string(row.pszName) + " key " + std::to_string(row.dwKey));
    // The modifiers the row needs, nothing else.
    std::fill(std::begin(g_Held), std::end(g_Held), 0);
    if (row.dwNeeds & CVLMClient_GUI_Mgr::HOTKEY_CTRL) g_Held[VK_CONTROL] = static_cast<SHORT>(0x8000);
    if (row.dwNeeds & CVLMClient_GUI_Mgr::HOTKEY_SHIFT) g_Held[VK_SHIFT] = static_cast<SHORT>(0x8000);
    if (row.dwNeeds & CVLMClient_GUI_Mgr::HOTKEY_ALT) g_Held[VK_MENU] = static_cast<SHORT>(0x8000);
    // What some actions need to show a change.
    g.m_dwSelectType = 100001;
    g.m_dwSelectID = 77;
    if (row.dwKey == VK_TAB) g.m_dwSelectID = 0, g.m_pHero->m_TabTargets.clear();
    // The guild key shows the guild window of a hero in a guild (without one it asks the
    // server for the guild list).
    g.m_pHero->m_dwGuildID = row.dwKey == 'G' ? 5 : 0;
    chatLine->SetString(L"42");
    // The chat line (the HUD shows it) types what it takes once a key opened it.
    chatLine->Accept(0);
    g.m_pHero->m_strSound = L"sound";
    g.m_Camera.m_fDistance = 7.0f;
    g.m_Camera.m_fMaxDistance = 7.0f;
    g.m_dwPendingPointSkill = row.dwKey == VK_ESCAPE ? 1 : 0;
    g.m_pHero->m_bPKRequest = 0;  // the PK key's request, one at a time
    gui.m_ModalChain.m_pRolling->m_strText.clear();
    gui.m_bAltBoards = 0;
    // Standing, so that the jump key can start a jump.
    g.m_pHero->m_eState = CVLMCommon_Animal::STATE_STAND;
    CVLMClient_GUI_Mgr::FreeWalk() = 0;
    // Map 1 keeps its PK mode: the PK key is tried where the map has no such rule.
    auto* pMapRow = g.m_Map.m_pTableMap;
    if (std::string(row.pszName) == "PKMode") g.m_Map.m_pTableMap = nullptr;
    const std::string before = signature();
    gui.OnKeyDown(row.dwKey, 0);
    EXPECT_NE(signature(), before);
    g.m_Map.m_pTableMap = pMapRow;
    gui.MsgBoxInfo().Show(0);
  }
  // Rows that must not fire together: Alt+F4 asks to quit and uses no slot; Ctrl+1 uses
  // no slot; a dead hero ignores the table.
  std::fill(std::begin(g_Held), std::end(g_Held), 0);
  g_Held[VK_MENU] = static_cast<SHORT>(0x8000);
  recorder.m_strLast.clear();
  gui.OnKeyDown(VK_F4, 0);
  EXPECT_EQ(recorder.m_strLast, "");
  EXPECT_EQ(gui.MsgBoxInfo().m_strText, L"你确定退出客户端吗？");
  gui.MsgBoxInfo().Show(0);
  std::fill(std::begin(g_Held), std::end(g_Held), 0);
  g_Held[VK_CONTROL] = static_cast<SHORT>(0x8000);
  gui.OnKeyDown('1', 0);
  EXPECT_EQ(recorder.m_strLast, "SwitchBar 40");
  std::fill(std::begin(g_Held), std::end(g_Held), 0);
  g.m_pHero->m_eState = CVLMCommon_Animal::STATE_DEAD;
  gui.OnKeyDown('3', 0);
  EXPECT_EQ(recorder.m_strLast, "SwitchBar 40");
  g.m_pHero->m_eState = CVLMCommon_Animal::STATE_STAND;
  gui.OnKeyDown('3', 0);
  EXPECT_EQ(recorder.m_strLast, "UseSlot 2");
  // The GM lines name the player in the notice; without a GM account the keys do nothing.
  g_Held[VK_CONTROL] = static_cast<SHORT>(0x8000);
  gui.OnKeyDown('X', 0);
  EXPECT_EQ(gui.m_ModalChain.m_pRolling->m_strText, L"KICK: Bob");
  g.m_dwAccountRights = 0;
  gui.m_ModalChain.m_pRolling->m_strText.clear();
  gui.OnKeyDown('X', 0);
  EXPECT_EQ(gui.m_ModalChain.m_pRolling->m_strText, L"");
  // The debug keys for a player who is no game master need the build option as well as the
  // marker file.
  g.m_bFreeCam = 1;
  const int actors = g.m_bDrawSwitch[CVLMClient_Global::DRAW_ACTORS];
  gui.OnKeyDown(VK_F5, 0);
#if defined(VL_DEBUG_KEYS)
  EXPECT_NE(g.m_bDrawSwitch[CVLMClient_Global::DRAW_ACTORS], actors);
#else
  EXPECT_EQ(g.m_bDrawSwitch[CVLMClient_Global::DRAW_ACTORS], actors);
#endif
  g.m_bFreeCam = 0;
  // The role screen: Esc asks to log off.
  g.m_nState = F_SELECTROLE;
  std::fill(std::begin(g_Held), std::end(g_Held), 0);
  gui.OnKeyDown(VK_ESCAPE, 0);
  EXPECT_EQ(gui.MsgBoxInfo().m_strText, L"你确定下线吗？");
  CVLMClient_GUI_Mgr::ms_pfnKeyState = saved;
  std::copy(savedModeLevels.begin(), savedModeLevels.end(), std::begin(modeLevels));
  CVLMCommon::m_TableConfig.m_wMingGeLevelMin = savedStarLevel;
  // The world reset while a map loads only hides the in-game dialogs; in the front end it
  // frees them, and the next stay in the world makes new ones.
  g.m_nState = F_WAITMAPLOADING;
  gui.m_Chain.m_pBag->Show(1);
  gui.ResetWorld();
  ASSERT_NE(gui.m_Chain.m_pBag, nullptr);
  EXPECT_EQ(gui.m_Chain.m_pBag->IsShow(), 0);
  g.m_nState = F_LOGIN;
  gui.ResetWorld();
  EXPECT_EQ(gui.m_Chain.m_pBag, nullptr);
  EXPECT_EQ(gui.m_Chain.m_Layer[0].Head(), nullptr);
  EXPECT_EQ(gui.m_ModelMgr.m_nReleased, 1);
  g.m_nState = F_GAME;
  EXPECT_EQ(gui.ReloadChain(), 1);
  EXPECT_NE(gui.m_Chain.m_pBag, nullptr);
}

TEST(VLClientGUI, CacheEntriesGoAfterTheirIdleTimeAndTheFillOfTheEffectsIsDepthOnly) {
  vlt::Engine engine("gui_cache", true);
  ASSERT_TRUE(engine.Start());
  CVLMClient_Global& g = g_Global;
  CVLMClient_GUI_Mgr& gui = g.m_GUI_Mgr;
  g.m_nState = F_GAME;
  g.m_Config.GUITexCache = 2;
  gui.m_TexCache[L"a"] = RX_NEW(CRXGUI_TextureCache, 1);
  gui.Draw(1.0);
  EXPECT_EQ(gui.m_TexCache.size(), 1u);  // idle 1
  gui.Draw(1.0);
  EXPECT_EQ(gui.m_TexCache.size(), 1u);  // idle 2: exactly the setting, kept
  gui.Draw(0.5);
  EXPECT_EQ(gui.m_TexCache.size(), 0u);  // idle 2.5
  // With the setting 0 nothing ages.
  g.m_Config.GUITexCache = 0;
  gui.m_TexCache[L"b"] = RX_NEW(CRXGUI_TextureCache, 1);
  gui.Draw(100.0);
  EXPECT_EQ(gui.m_TexCache.size(), 1u);

  // The fireworks clear the depth alone before they draw, and end after their time.
  tzp::D3D9ClearCalls(engine.Device());
  gui.PlayScreenEffect(20.0, 1);
  EXPECT_EQ(gui.m_ScreenEffect.pModel->m_strMesh, L"skill/婚礼礼炮UI/婚礼烟花UI.tz");  // the model file of the path
  gui.Draw(0.1);
  int clears = 0;
  for (const tzp::D3D9Call& call : engine.Raw()) {
    if (call.method != "Clear") continue;
    ++clears;
    ASSERT_GE(call.args.size(), 3u);
    EXPECT_EQ(call.args[2], static_cast<uint64_t>(D3DCLEAR_ZBUFFER));
  }
  EXPECT_EQ(clears, 1);
  gui.PlayPetalEffect(15.0, 0);
  gui.PlayPetalEffect(3.0, 1);  // a restart from 0 with the new time
  EXPECT_EQ(gui.m_PetalEffect.dElapsed, 0.0);
  gui.Draw(2.0);
  gui.Draw(2.0);
  gui.Draw(0.1);
  EXPECT_EQ(gui.m_PetalEffect.pModel, nullptr);
  // The client-log request goes to the download queue under its path.
  CVLMClient_GUI_Mgr::SendClientLog(3);
  EXPECT_EQ(g.RequestDownload("/gm/QClientLog?dwPlayerID=1&dwType=3", L"billboard/countRet.txt"), 1);
  // In the loading state only the modal chain and the drag icon draw.
  g.m_nState = F_WAITMAPLOADING;
  gui.Draw(0.1);
}

TEST(VLClientGUI, TexturePackerListsGiveTheirRectanglesAndBoxTheMalformed) {
  vlt::Engine engine("gui_plist", true);
  ASSERT_TRUE(engine.Start());
  auto plist = [](const std::string& frames) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict/></dict></plist>";
  };
  vlt::WriteText(engine.m_Folder / "good.plist",
                 plist("<key>a.png</key><dict><key>offset</key><string>{0,0}</string><key>frame</key>"
                       "<string>{{10,20},{30,40}}</string></dict>"
                       "<key>short.png</key><dict><key>frame</key><string>{{1,2},{3}}</string></dict>"
                       "<key>b.png</key><dict><key>frame</key><string>{{0,0},{1,1}}</string></dict>"));
  vlt::WriteText(engine.m_Folder / "string.plist",
                 "<plist><dict><string>frames</string><dict/></dict></plist>");
  vlt::WriteText(engine.m_Folder / "nodict.plist", "<plist><dict><key>frames</key></dict></plist>");
  vlt::WriteText(engine.m_Folder / "flat.plist", "<plist><dict/></plist>");
  vlt::WriteText(engine.m_Folder / "broken.plist", "<plist><dict><key>frames</key>");
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<dict>";
  vlt::WriteText(engine.m_Folder / "deep.plist", "<plist><dict><key>frames</key>" + deep);
  struct Case {
    const char* name;
    int result;
    std::wstring box;
  };
  const Case cases[] = {
      {"good.plist", 1, L""},
      {"good.plist", 1, L""},  // loaded before
      {"string.plist", 0, L"Error|key not found"},
      {"nodict.plist", 0, L"Error|dict not found"},
      {"flat.plist", 0, L"Error|Not Found File:flat.plist Failure"},
      {"broken.plist", 0, L"Error|Not Found File:broken.plist Failure"},
      {"deep.plist", 0, L"Error|Not Found File:deep.plist Failure"},
      {"missing.plist", 0, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = engine.BoxCount();
    EXPECT_EQ(CVLMClient_GUI_Mgr::LoadTexPackerList(c.name), c.result);
    const std::vector<std::wstring> boxes = BoxesFrom(engine, before);
    if (c.box.empty()) {
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0], c.box);
    }
  }
  CVLMClient_GUI_Mgr::CTex* tex = CVLMClient_GUI_Mgr::QueryTexByFrame("good.plist", "a.png");
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->m_dwWidth, 30u);
  EXPECT_EQ(tex->m_dwHeight, 40u);
  const RECT rect = tex->GetRect();
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 20);
  EXPECT_EQ(rect.right, 39);
  EXPECT_EQ(rect.bottom, 59);
  EXPECT_EQ(CVLMClient_GUI_Mgr::QueryTexByFrame("good.plist", "short.png"), nullptr);
  EXPECT_NE(CVLMClient_GUI_Mgr::QueryTexByFrame("good.plist", "b.png"), nullptr);
  EXPECT_EQ(CVLMClient_GUI_Mgr::QueryTexByFrame("string.plist", "a.png"), nullptr);
  // Scripts reach the frames through Lua.
  lua_State* L = g_Global.m_Scrpit.m_pLuaState;
  ASSERT_EQ(luaL_dostring(L, "local t = QueryTexByFrame('good.plist', 'a.png') g_W = t.m_dwWidth g_R = t:GetRect().right"),
            0);
  lua_getglobal(L, "g_W");
  EXPECT_EQ(lua_tointeger(L, -1), 30);
  lua_getglobal(L, "g_R");
  EXPECT_EQ(lua_tointeger(L, -1), 39);
  lua_pop(L, 2);
}

TEST(VLClientGUI, NewClientDlgMakesTheClassOfEachIdAndBoxesTheRest) {
  vlt::Engine engine("gui_factory", true);
  ASSERT_TRUE(engine.Start());
  const std::map<int, const std::type_info*> expected = {
      {100, &typeid(CVLMClient_GUI_EquipBag)},   {110, &typeid(CVLMClient_GUI_WatchOther)},
      {120, &typeid(CVLMClient_GUI_WatchOther)}, {130, &typeid(CVLMClient_GUI_WatchOther)},
      {330, &typeid(CVLMClient_GUI_DeadMsgBox)}, {3200, &typeid(CVLMClient_GUI_Rolling)},
      {9921, &typeid(CVLMClient_GUI_YCBM)},      {9997, &typeid(CVLMClient_GUI_4In1)},
      {9963, &typeid(CVLMClient_GUI_CreateClassSelect)}, {1920, &typeid(CVLMClient_GUI_PortalMap)}};
  // Every id of "Mgr" 100 to 9999 and a few others: 115 make a dialog, the rest box.
  int made = 0;
  for (int id = 0; id <= 10000; ++id) {
    const size_t before = engine.BoxCount();
    CRXGUI_Dialog* dialog = CVLMClient_GUI_Mgr::NewClientDlg(id);
    if (dialog != nullptr) {
      ++made;
      EXPECT_EQ(BoxesFrom(engine, before).size(), 0u);
      auto found = expected.find(id);
      if (found != expected.end()) {
        EXPECT_EQ(typeid(*dialog), *found->second) << id;
      }
      RX_DELETE(dialog);
    } else if (id == 300 || id == 9933) {
      const std::vector<std::wstring> boxes = BoxesFrom(engine, before);
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0], L"LUA调用函数出错！|调用了一个没有注册的DLG枚举值【" + std::to_wstring(id) + L"】!");
    }
  }
  EXPECT_EQ(made, 115);
  // Two calls make two objects; a script gets nil for an id without a class.
  CRXGUI_Dialog* a = CVLMClient_GUI_Mgr::NewClientDlg(I_BAG);
  CRXGUI_Dialog* b = CVLMClient_GUI_Mgr::NewClientDlg(I_BAG);
  EXPECT_NE(a, b);
  RX_DELETE(a);
  RX_DELETE(b);
  lua_State* L = g_Global.m_Scrpit.m_pLuaState;
  ASSERT_EQ(luaL_dostring(L, "g_Nil = NewClientDlg(Mgr.I_MSGBOX) == nil"), 0);
  lua_getglobal(L, "g_Nil");
  EXPECT_TRUE(lua_toboolean(L, -1));
  lua_pop(L, 1);
}

// A script's NewClientDlg gives the object of the id's class as that class's instance: the
// dialog's methods work on it and it comes back to C++ as that class. Any other call ends as
// luabind's entry ends it.
TEST(VLClientGUI, NewClientDlgFromAScriptIsTheDialogOfTheIdsClass) {
  vlt::Engine engine("gui_factory_lua", true);
  ASSERT_TRUE(engine.Start());
  CRXGUI_Scrpit& host = g_Global.m_Scrpit;
  lua_State* L = host.m_pLuaState;
  ASSERT_EQ(luaL_dostring(L, "function T_Make() local d = NewClientDlg(g_Id) d:Create('', g_Id, 0) d:SetPos(3, 4) "
                             "local b = NewButton() b:Create('', 7, 0) d:Push(7, b) d:Show(0) return d end"),
            0);
  const struct {
    int id;
    const std::type_info* type;
  } cases[] = {
      {I_PWD2SETTING, &typeid(CVLMClient_GUI_PWD2Setting)},       {I_BROWSE, &typeid(CVLMClient_GUI_Browse)},
      {I_BUYRMBSHOPITEM, &typeid(CVLMClient_GUI_BuyRMBShopItem)}, {I_BAG, &typeid(CVLMClient_GUI_Bag)},
      {I_CREATECLASSSELECT, &typeid(CVLMClient_GUI_CreateClassSelect)}, {3200, &typeid(CVLMClient_GUI_Rolling)},
  };
  for (const auto& c : cases) {
    lua_pushinteger(L, c.id);
    lua_setglobal(L, "g_Id");
    CRXGUI_Dialog* dialog = host.Call(const_cast<char*>("T_Make"));
    ASSERT_NE(dialog, nullptr) << c.id;
    EXPECT_EQ(typeid(*dialog), *c.type) << c.id;
    EXPECT_EQ(dialog->m_wID, c.id);
    EXPECT_EQ(dialog->m_nX, 3);
    EXPECT_EQ(dialog->m_bShow, 0);
    EXPECT_NE(dialog->Query(7), nullptr) << c.id;
    RX_DELETE(dialog);
  }
  // Other arguments: luabind's error; an id without a class: nil and the box.
  for (const char* call : {"NewClientDlg('x')", "NewClientDlg(Mgr.I_BAG, 1)", "NewClientDlg()"}) {
    ASSERT_NE(luaL_dostring(L, call), 0) << call;
    EXPECT_NE(std::string(lua_tostring(L, -1)).find("No matching overload"), std::string::npos) << call;
    lua_pop(L, 1);
  }
  const size_t before = engine.BoxCount();
  ASSERT_EQ(luaL_dostring(L, "g_Nil = NewClientDlg(9933) == nil"), 0);
  lua_getglobal(L, "g_Nil");
  EXPECT_TRUE(lua_toboolean(L, -1));
  lua_pop(L, 1);
  EXPECT_EQ(BoxesFrom(engine, before).size(), 1u);
}

// The enumerations of the Lua surface read through their classes, the first and last of
// each kind; a name a class lacks is the class's error, and a member a script sets on a
// class is read back from it.
TEST(VLClientGUI, TheSurfaceGivesItsEnumerationsThroughTheirClasses) {
  vlt::Engine engine("gui_surface", true);
  ASSERT_TRUE(engine.Start());
  lua_State* L = g_Global.m_Scrpit.m_pLuaState;
  const struct {
    const char* expression;
    int value;
  } cases[] = {
      {"Mgr.I_EQUIPBAG", I_EQUIPBAG},        {"Mgr.I_MSGBOX", I_MSGBOX},
      {"Mgr.I_RMBSHOP", I_RMBSHOP},          {"Mgr.VN_TEXT", VN_TEXT},
      {"Mgr.VN_MINGGE", VN_MINGGE},          {"NPCDlg.TT2S_ACCPET", TT2S_ACCPET},
      {"NPCDlg.TT2S_COMPLETE", TT2S_COMPLETE}, {"Rookie.SRT_ACCPECT", SRT_ACCPECT},
      {"Rookie.SRT_ZQQHSHOW", SRT_ZQQHSHOW},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(luaL_dostring(L, (std::string("g_Value = ") + c.expression).c_str()), 0) << c.expression;
    lua_getglobal(L, "g_Value");
    EXPECT_EQ(lua_type(L, -1), LUA_TNUMBER) << c.expression;
    EXPECT_EQ(lua_tointeger(L, -1), c.value) << c.expression;
    lua_pop(L, 1);
  }
  ASSERT_EQ(luaL_dostring(L, "g_Ok, g_Error = pcall(function() return Mgr.I_NOSUCHDIALOG end)"), 0);
  lua_getglobal(L, "g_Ok");
  EXPECT_FALSE(lua_toboolean(L, -1));
  lua_getglobal(L, "g_Error");
  EXPECT_STREQ(lua_tostring(L, -1), "no static 'I_NOSUCHDIALOG' in class 'Mgr'");
  lua_pop(L, 2);
  ASSERT_EQ(luaL_dostring(L, "Rookie.g_Mark = 7 g_Value = Rookie.g_Mark"), 0);
  lua_getglobal(L, "g_Value");
  EXPECT_EQ(lua_tointeger(L, -1), 7);
  lua_pop(L, 1);
}

// Chinese composed by an input method arrives in the focused edit box of a front-end
// dialog through the window layer; with the input method off it does not.
TEST(VLClientGUI, ChineseTypedThroughTheInputMethodArrivesInAnEditBox) {
  vlt::Engine engine("gui_ime", false, tzp::D3D9Backend::GL);
  ASSERT_TRUE(engine.Start());
  CVLMClient_Global& g = g_Global;
  CVLMClient_GUI_Mgr& gui = g.m_GUI_Mgr;
  g.m_nState = F_LOGIN;
  CRXGUI_Dialog* dialog = CRXGUI_Dialog::NewDialog();
  dialog->Create("", 60, static_cast<DWORD>(reinterpret_cast<uintptr_t>(g.m_hWnd)));
  dialog->Show(1);
  CRXGUI_Edit* edit = CRXGUI_Edit::NewEdit();
  edit->Create(4, static_cast<DWORD>(reinterpret_cast<uintptr_t>(g.m_hWnd)));
  edit->SetDefault("simsun", 12, "FFFFFFFF", "200");
  edit->SetLimit(32, 1);
  dialog->Push(4, edit);
  gui.m_LoginChain.Push(dialog, CRXGUI_Chain::LAYER_TOP);
  HWND window = g.m_hWnd;
  auto pump = [&] {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  };
  auto push = [&](Uint32 type, const char* utf8) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_TEXTINPUT) {
      e.text.windowID = tzp::WindowSdlId(window);
      strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    } else {
      e.edit.windowID = tzp::WindowSdlId(window);
      strncpy(e.edit.text, utf8, sizeof e.edit.text - 1);
    }
    ASSERT_TRUE(tzp::PushSdlEvent(&e));
  };
  // The edit's input on posts 1604, which switches the input method on for it.
  edit->Accept(1);
  pump();
  EXPECT_EQ(gui.m_pIMEEdit, edit);
  push(SDL_TEXTEDITING, "zhong");
  pump();
  HIMC context = ImmGetContext(window);
  wchar_t composed[16] = {0};
  EXPECT_EQ(ImmGetCompositionStringW(context, GCS_COMPSTR, composed, sizeof composed), 10);
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(composed), 5), u"zhong");
  push(SDL_TEXTINPUT, "中文");
  pump();
  EXPECT_EQ(edit->GetString(), L"中文");
  EXPECT_EQ(ImmGetCompositionStringW(context, GCS_COMPSTR, nullptr, 0), 0);
  // Another layout: the Y key of a German keyboard gives "z".
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = tzp::WindowSdlId(window);
  key.key.state = SDL_PRESSED;
  key.key.keysym.scancode = SDL_SCANCODE_Y;
  key.key.keysym.sym = SDLK_z;
  ASSERT_TRUE(tzp::PushSdlEvent(&key));
  push(SDL_TEXTINPUT, "z");
  key.type = SDL_KEYUP;
  key.key.state = SDL_RELEASED;
  ASSERT_TRUE(tzp::PushSdlEvent(&key));
  pump();
  EXPECT_EQ(edit->GetString(), L"中文z");
  // Input off (1605): the input method is detached and entered text goes nowhere; another
  // edit's "off" leaves it on.
  edit->Accept(0);
  pump();
  push(SDL_TEXTINPUT, "字");
  pump();
  edit->Accept(1);
  EXPECT_EQ(edit->GetString(), L"中文z");
  gui.EnableIME(edit, 1);
  gui.EnableIME(dialog, 0);
  push(SDL_TEXTINPUT, "字");
  pump();
  EXPECT_EQ(edit->GetString(), L"中文z字");
}
