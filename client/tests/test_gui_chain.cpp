// The in-game chain from its 142 scripts: registration in order with the first failure, the
// dialogs of the world in their layers and ids with their set-ups, the festival window
// without its server row, HideAll's exceptions, Release; the cursor's modes and files, and
// the drag icon with the system cursor's visible flag.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "GuiData.h"
#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Image.h"
#include "RXGUI_Progress.h"
#include "RXGUI_Rich.h"
#include "RXGUI_Slider.h"
#include "RXGUI_Scrpit.h"
#include "RXGUI_Scrpit_Lua.h"
#include "VLClient_Engine.h"
#include "VLMClient_Hero.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_MingGe.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_GUI_GuildChallenge.h"
#include "VLMClient_GUI_MingGeBag.h"
#include "VLMClient_GUI_PK2V2.h"
#include "VLMClient_GUI_LieMing.h"

namespace {

bool LuaGlobalIsNil(lua_State* L, const char* name) {
  lua_getglobal(L, name);
  const bool nil = lua_isnil(L, -1);
  lua_pop(L, 1);
  return nil;
}

bool RunLua(lua_State* L, const char* code) {
  if (luaL_dostring(L, code) == 0) return true;
  lua_pop(L, 1);
  return false;
}

bool Has(const std::vector<std::wstring>& boxes, const std::wstring& text) {
  return std::any_of(boxes.begin(), boxes.end(), [&](const std::wstring& b) { return b.find(text) != std::wstring::npos; });
}

// The game object in the world of map 1 (offline), with the chain made on the way in.
class Chain : public ::testing::Test {
protected:
  void SetUp() override {
    m_Engine.reset(new vlt::Engine(::testing::UnitTest::GetInstance()->current_test_info()->name(), true));
    ASSERT_TRUE(m_Engine->Start());
  }
  void Enter() {
    g_Global.Process();
    ASSERT_EQ(g_Global.GetState(), F_GAME);
    ASSERT_NE(g_Global.m_GUI_Mgr.m_Chain.m_pYCBM, nullptr);
  }
  std::unique_ptr<vlt::Engine> m_Engine;
};

}  // namespace

TEST_F(Chain, RegisterDialogsLoadsEveryScriptInOrderAndStopsAtTheFirstFailure) {
  ASSERT_EQ(tzgd::ChainScripts().size(), 142u);
  lua_State* L = g_Global.m_Scrpit.m_pLuaState;
  EXPECT_TRUE(m_Engine->Boxes().empty());
  // Classes, factories and setters of the first, a middle and the last script.
  for (const char* name : {"CVLMClient_GUI_EquipBag", "NewWatchOther", "CVLMClient_GUI_WatchOther", "NewYYSGDialog",
                           "SetAutoRookieTask", "CVLMClient_GUI_21Award", "CVLMClient_GUI_EquipJianDing",
                           "CVLMClient_GUI_YCBM", "SetYCBMParams", "YCBM_Help"})
    EXPECT_FALSE(LuaGlobalIsNil(L, name)) << name;

  // A fresh host each: the script taken away or broken, what stays unregistered.
  struct Case {
    const char* file;
    const char* replacement;  // null: missing
    const char* registered;   // the class of the failing script (null: none)
    const char* unregistered;  // the next script's class
  };
  const Case cases[] = {
      {"EquipBag.lua", nullptr, nullptr, "CVLMClient_GUI_Bag"},
      {"Horn.lua", "function Horn_Main( return nil end", "CVLMClient_GUI_Horn", "CVLMClient_GUI_HuoDongTip"},
      {"ycbm.lua", nullptr, "CVLMClient_GUI_YCBM", nullptr},
  };
  const vlt::fs::path scripts = m_Engine->m_Folder / "gui" / "script";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const vlt::fs::path file = scripts / c.file;
    const std::string kept = vlt::ReadText(file);
    vlt::fs::remove(file);
    if (c.replacement != nullptr) vlt::WriteText(file, c.replacement);
    CRXGUI_Scrpit host;
    ASSERT_EQ(host.Init(g_Global.m_hWnd), 1);
    const size_t before = m_Engine->BoxCount();
    CVLMClient_GUI_Chain chain;
    EXPECT_EQ(chain.RegisterDialogs(&host), 0);
    // A broken script: the host's load-error box.
    const std::vector<std::wstring> boxes = m_Engine->Boxes();
    if (c.replacement != nullptr) {
      ASSERT_EQ(boxes.size(), before + 1);
      EXPECT_NE(boxes.back().find(CRXGUI_Scrpit::msc_szLoadError), std::wstring::npos);
    }
    if (c.registered != nullptr) {
      EXPECT_FALSE(LuaGlobalIsNil(host.m_pLuaState, c.registered));
    }
    if (c.unregistered != nullptr) {
      EXPECT_TRUE(LuaGlobalIsNil(host.m_pLuaState, c.unregistered));
    }
    host.Quit();
    vlt::WriteText(file, kept);
  }
}

TEST_F(Chain, CreateDialogsBuildsEveryInstanceIntoItsLayerAndIdWithItsSetUp) {
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  EXPECT_EQ(chain.m_Layer[0].Head(), nullptr);
  Enter();
  EXPECT_TRUE(m_Engine->Boxes().empty()) << tzp::WideToUtf8(m_Engine->Boxes().front());
  EXPECT_EQ(chain.m_Layer[0].Count(), 18u);
  EXPECT_EQ(chain.m_Layer[1].Count(), 131u);
  EXPECT_EQ(chain.m_Layer[2].Count(), 14u);
  // The top layer in push order (the last lies on top) with the ids of its instances.
  const std::vector<std::pair<CRXGUI_Dialog*, WORD>> top = {
      {chain.m_pRolling, 3200},       {chain.m_pProgress, 900},       {chain.m_pToolTip, 2200},
      {chain.m_pEquipTip, 2600},      {chain.m_pEquipTip2, 2610},     {chain.m_pEquipTip3, 2620},
      {chain.m_pMsgBox, 3300},        {chain.m_pItemLink, 3500},      {chain.m_pRevolvingTip, 3700},
      {chain.m_pRevolvingTip2, 3701}, {chain.m_pRevolvingTip3, 3702}, {chain.m_pYYSG, 7500},
      {chain.m_pCopyTip, 7800},       {chain.m_pMingGeChange, 9960},  {chain.m_pXiBian, 9957},
      {chain.m_pDeadMsgBox, 330},     {chain.m_pAnswer, 9928},        {chain.m_pLottery, 9927}};
  size_t i = 0;
  for (CRXGUI_Dialog* d = chain.m_Layer[0].Head(); d != nullptr && i < top.size(); d = chain.m_Layer[0].Next(d), ++i) {
    EXPECT_EQ(d, top[i].first) << i;
    EXPECT_EQ(d->m_wID, top[i].second) << i;
  }
  // The bottom layer: the HUD.
  const std::vector<CRXGUI_Dialog*> bottom = {
      chain.m_pTip,      chain.m_pHead,       chain.m_pTarget,     chain.m_pChat,        chain.m_pBase,
      chain.m_pTeamMate, chain.m_pRadar,      chain.m_pBuffer,     chain.m_pTaskPanes,   chain.m_pCopyInfo,
      chain.m_pSceneEffect, chain.m_pEquipDurable, chain.m_pHorn, chain.m_pGetAwards};
  i = 0;
  for (CRXGUI_Dialog* d = chain.m_Layer[2].Head(); d != nullptr && i < bottom.size(); d = chain.m_Layer[2].Next(d), ++i)
    EXPECT_EQ(d, bottom[i]) << i;
  // Instances of one class told apart by the ids the chain gives them; two not draggable.
  struct Instance {
    CRXGUI_Dialog* dialog;
    WORD id;
    int draggable;
  };
  const Instance middle[] = {
      {chain.m_pEquipBag, 100, 1},    {chain.m_pWatchEquipAll, 140, 1}, {chain.m_pWatchOther, 110, 1},
      {chain.m_pWatchOther2, 120, 0}, {chain.m_pWatchOther3, 130, 0},   {chain.m_pNpcDlg, 1600, 1},
      {chain.m_pNpcDlg2, 1610, 1},    {chain.m_pPoPoDlg2, 8410, 1},     {chain.m_pPoPoDlg3, 8420, 1},
      {chain.m_pDanYao2, 8710, 1},    {chain.m_pPayGift2, 9920, 1},     {chain.m_pWatchSoul, 9950, 1},
      {chain.m_SkillHelper.m_pSkill, 1300, 1}, {chain.m_pYCBM, 9921, 1}, {chain.m_pPortalMap, 1910, 1},
      {chain.m_pWorldMap, 1920, 1}};
  for (const Instance& m : middle) {
    ASSERT_NE(m.dialog, nullptr) << m.id;
    EXPECT_EQ(m.dialog->m_wID, m.id);
    EXPECT_EQ(m.dialog->List(), &chain.m_Layer[1]) << m.id;
    EXPECT_EQ(m.dialog->m_bDraged, m.draggable) << m.id;
  }
  // The refining, exchange and equipment-soul windows are made like the other forging windows.
  for (CRXGUI_Dialog* w : {static_cast<CRXGUI_Dialog*>(chain.m_pEquipJianDing),
                          static_cast<CRXGUI_Dialog*>(chain.m_pEquipChange),
                          static_cast<CRXGUI_Dialog*>(chain.m_pEquipHun)}) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->List(), &chain.m_Layer[1]);
  }
  // The set-ups, the globals and the help functions.
  // Both character windows start on their equipment page (radio 10010).
  for (CRXGUI_Dialog* w : {static_cast<CRXGUI_Dialog*>(chain.m_pEquipBag), static_cast<CRXGUI_Dialog*>(chain.m_pWatchEquipAll)}) {
    auto* page = dynamic_cast<CRXGUI_RadioButton*>(w->Query(10010));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->IsCheck(), 1);
  }
  EXPECT_EQ(chain.m_pTask->m_MapInfos[1], L"，村里人都认得路。");
  // The script functions in their windows' forms: the hunters and junk of the hunting
  // window, a bracket line of the two-versus-two window.
  auto called = [](const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  };
  ASSERT_NE(chain.m_pLieMing, nullptr);
  EXPECT_EQ(chain.m_pLieMing->m_Hunters[0].strName, L"陈抟") << "the script's GBK text read as GBK";
  EXPECT_EQ(chain.m_pLieMing->m_Hunters[4].strImage, "gui/image/main.tga");
  EXPECT_EQ(chain.m_pLieMing->m_Hunters[4].byColumn, 4);
  ASSERT_NE(chain.m_pLieMing->FindJunk(65535), nullptr);
  EXPECT_EQ(chain.m_pLieMing->FindJunk(65535)->strName, L"破碎星辰");
  EXPECT_EQ(chain.m_pLieMing->FindJunk(65535)->dwColor, 4288256409u);
  ASSERT_NE(chain.m_pPK2V2, nullptr);
  EXPECT_TRUE(called(chain.m_pPK2V2->m_Calls, "SetColorLine 1 10 10 10 40"))
      << ::testing::PrintToString(chain.m_pPK2V2->m_Calls);
  EXPECT_EQ(chain.m_pChat->m_strNameColor, L"ff00ff00");
  EXPECT_EQ(chain.m_pCopyInfo->m_strColor[0], L"ffff6500");
  EXPECT_EQ(chain.m_pCopyInfo->m_strColor[4], L"ffffffff");
  EXPECT_DOUBLE_EQ(chain.m_pGuaJiMap->m_dWaitTime, 5.0);
  EXPECT_EQ(chain.m_pAutoFight->m_mapRookieTasks.size(), 2u);
  EXPECT_EQ(chain.m_pAutoFight->m_mapRookieTasks[100002], std::make_pair(DWORD{201002}, DWORD{1}));
  // The settings windows' scripts make every control their windows address, and the set-up
  // ran: the display page, the window mode, the range of the configuration.
  {
    std::vector<WORD> ids = {0, 50, 51, 55, 56, 60, 61, 62, 63, 64, 65, 80, 400, 401};
    for (WORD id = 1; id <= 13; ++id) ids.push_back(id);
    for (WORD id = 100; id <= 112; ++id) ids.push_back(id);
    for (WORD id : ids) EXPECT_NE(chain.m_pSettingWnd->Query(id), nullptr) << "setting " << id;
    for (WORD id = 1; id <= 13; ++id)
      EXPECT_NE(dynamic_cast<CRXGUI_CheckBox*>(chain.m_pSettingWnd->Query(id)), nullptr) << "setting " << id;
    for (WORD id : {55, 56}) {
      auto* slider = dynamic_cast<CRXGUI_Slider*>(chain.m_pSettingWnd->Query(id));
      ASSERT_NE(slider, nullptr) << id;
      EXPECT_EQ(slider->m_nMax, 100);
      EXPECT_GT(slider->m_dwPixels, 0u);
    }
    EXPECT_NE(dynamic_cast<CRXGUI_Cooking*>(chain.m_pSettingWnd->Query(63)), nullptr);
    EXPECT_EQ(chain.m_pSettingWnd->m_dwPage, 50u);
    EXPECT_EQ(chain.m_pSettingWnd->IsCheck(1), 1);
    EXPECT_EQ(chain.m_pSettingWnd->IsShow(), 0);
    // The system menu's five buttons and the play-time notice's list and buttons, both hidden.
    for (WORD id = 0; id <= 4; ++id) EXPECT_NE(dynamic_cast<CRXGUI_Button*>(chain.m_pExit->Query(id)), nullptr) << id;
    EXPECT_EQ(chain.m_pExit->IsShow(), 0);
    EXPECT_NE(dynamic_cast<CRXGUI_Rich*>(chain.m_pAntiAddiction->Query(2)), nullptr);
    for (WORD id : {0, 1}) EXPECT_NE(dynamic_cast<CRXGUI_Button*>(chain.m_pAntiAddiction->Query(id)), nullptr) << id;
    EXPECT_EQ(chain.m_pAntiAddiction->IsShow(), 0);
    // The portrait's texts, bars, picture, mode icons (the first shown) and its hidden mode
    // list, its rows pinned with the first checked and their texts filled.
    for (WORD id : {1, 2, 5, 6, 8, 150, 410})
      EXPECT_NE(dynamic_cast<CRXGUI_Cooking*>(chain.m_pHead->Query(id)), nullptr) << "head " << id;
    for (WORD id : {3, 4}) EXPECT_NE(dynamic_cast<CRXGUI_Progress*>(chain.m_pHead->Query(id)), nullptr) << "head " << id;
    for (WORD id : {11, 100, 101, 102, 103, 104})
      EXPECT_NE(dynamic_cast<CRXGUI_Image*>(chain.m_pHead->Query(id)), nullptr) << "head " << id;
    EXPECT_NE(chain.m_pHead->Query(13), nullptr);
    for (WORD i = 0; i <= 4; ++i) {
      auto* row = dynamic_cast<CRXGUI_RadioButton*>(chain.m_pHead->Query(300 + i));
      ASSERT_NE(row, nullptr) << i;
      EXPECT_EQ(row->m_bShow, 0);
      EXPECT_EQ(chain.m_pHead->m_mapMarkup.count(400 + i), 1u) << i;
    }
    EXPECT_EQ(chain.m_pHead->m_dwPKGroup, 300u);
    EXPECT_EQ(chain.m_pHead->Query(100)->m_bShow, 1);
    EXPECT_EQ(chain.m_pHead->IsShow(), 1);
    // The target portrait's texts, bars, pictures and buff icons, hidden until a selection.
    for (WORD id : {1, 2, 5, 6})
      EXPECT_NE(dynamic_cast<CRXGUI_Cooking*>(chain.m_pTarget->Query(id)), nullptr) << "target " << id;
    for (WORD id : {3, 4}) EXPECT_NE(dynamic_cast<CRXGUI_Progress*>(chain.m_pTarget->Query(id)), nullptr) << "target " << id;
    for (WORD id : {8, 9, 10, 11})
      EXPECT_NE(dynamic_cast<CRXGUI_Image*>(chain.m_pTarget->Query(id)), nullptr) << "target " << id;
    for (WORD id = 100; id <= 109; ++id) {
      ASSERT_NE(dynamic_cast<CRXGUI_ImageList*>(chain.m_pTarget->Query(id)), nullptr) << "target " << id;
      EXPECT_EQ(chain.m_pTarget->Query(id)->m_bShow, 0) << id;
    }
    EXPECT_EQ(chain.m_pTarget->IsShow(), 0);
    // The buff row: per slot 0-10 its icon, second picture and frame, all hidden; the row shown.
    for (WORD n = 0; n <= 10; ++n) {
      EXPECT_NE(dynamic_cast<CRXGUI_ImageList*>(chain.m_pBuffer->Query(100 + n)), nullptr) << "buffer " << n;
      for (WORD base : {100, 200, 300}) {
        ASSERT_NE(chain.m_pBuffer->Query(base + n), nullptr) << "buffer " << base + n;
        EXPECT_EQ(chain.m_pBuffer->Query(base + n)->m_bShow, 0) << base + n;
      }
    }
    EXPECT_EQ(chain.m_pBuffer->IsShow(), 1);
    for (WORD id = 0; id <= 19; ++id) EXPECT_NE(chain.m_pAutoFight->Query(id), nullptr) << "auto " << id;
    for (WORD id = 101; id <= 117; ++id) EXPECT_NE(chain.m_pAutoFight->Query(id), nullptr) << "auto " << id;
    for (WORD id : {16, 17}) EXPECT_NE(dynamic_cast<CRXGUI_Slider*>(chain.m_pAutoFight->Query(id)), nullptr) << id;
    EXPECT_EQ(chain.m_pAutoFight->m_dwRange, g_Global.m_Config.AutoRange + 1u);
    EXPECT_EQ(chain.m_pAutoFight->IsShow(), 0);
  }
  EXPECT_EQ(chain.m_pFiveDayAward->m_nTab, 10u);
  EXPECT_EQ(chain.m_pLotteryAward->m_nTab, 10u);
  ASSERT_NE(chain.m_pYCBM->FindPage(56), nullptr) << "the last step registered the sign-up pages";
  EXPECT_EQ(chain.m_pYCBM->FindPage(56)->vecAwards, (std::vector<DWORD>{301001, 301002}));
  EXPECT_NE(chain.m_pYCBM->FindPage(42)->strText.find(L"智力问答"), std::wstring::npos) << "GBK read as GBK";
  ASSERT_NE(GetYuanShenRes(1), nullptr);
  EXPECT_EQ(GetYuanShenRes(1)->m_strName, L"战魂");
  EXPECT_EQ(GetYuanShenRes(1)->m_strDesc, L"战魂之力");
  EXPECT_EQ(GetYuanShenRes(1)->m_strIconPath, L"gui/res/slot.png");
  EXPECT_EQ(GetYuanShenRes(1)->m_nIconFrame, 1);
  EXPECT_EQ(GetYuanShenRes(1)->m_dwSoul, 1u);
  EXPECT_EQ(GetYuanShenRes(1), chain.m_pAvatarSouls->GetYuanShenRes(1)) << "kept by the souls window";
  EXPECT_EQ(chain.m_pRevolvingTip->Width(), static_cast<DWORD>(CVLMClient_GUI_Chain::msc_nStripWidth));
  EXPECT_NE(dynamic_cast<CRXGUI_Edit*>(chain.m_pChat->Query(2)), nullptr);
  // Offline there is no server row: the festival window is made all the same, without dates.
  ASSERT_NE(chain.m_pKungHeiFatChoi, nullptr);
  EXPECT_EQ(chain.m_pKungHeiFatChoi->m_dwFestival[0], 0u);
  // Hero data once more: nothing new.
  EXPECT_EQ(g_Global.m_GUI_Mgr.ReloadChain(), 1);
  EXPECT_EQ(chain.m_Layer[1].Count(), 131u);
}

// The chat window's panes, as its script makes them: each with its scroll bar on the right
// of the text, within the background, the buttons and the track filling the pane's height
// at every size; a pane full of lines follows its end, and a slider move shows the text
// from the slider's value.
TEST_F(Chain, TheChatPanesHaveTheirScrollBarsBesideTheTextAtEverySize) {
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  Enter();
  CVLMClient_GUI_Chat& chat = *chain.m_pChat;
  struct Size {
    DWORD width, height;  // of the background
  };
  auto check = [&chat](const Size& size) {
    for (WORD id = CVLMClient_GUI_Chat::C_PANE_FIRST; id <= CVLMClient_GUI_Chat::C_PANE_LAST; ++id) {
      SCOPED_TRACE("pane " + std::to_string(id) + " at " + std::to_string(size.width) + " x " + std::to_string(size.height));
      CRXGUI_Rich* pane = chat.Pane(id);
      ASSERT_NE(pane, nullptr);
      CRXGUI_ScrollBar& bar = pane->m_ScrollBar;
      EXPECT_EQ(pane->m_byShowType, CRXGUI_Rich::SHOW_RIGHT);
      EXPECT_EQ(bar.m_bShow, 1);
      EXPECT_EQ(bar.Width(), 10u);
      EXPECT_EQ(bar.m_Button[0].Height() + bar.m_Button[1].Height(), 20u);
      EXPECT_EQ(pane->m_Cooking.m_dwWidth, size.width - 18);
      EXPECT_EQ(bar.Height(), size.height - 71);
      EXPECT_EQ(bar.m_nX, pane->m_nX + static_cast<int>(size.width) - 18);
      EXPECT_LE(pane->m_nX + static_cast<int>(pane->Width()), static_cast<int>(size.width));
    }
  };
  check({341, 146});
  chat.Resize(CVLMClient_GUI_Chat::C_WIDER);
  chat.Resize(CVLMClient_GUI_Chat::C_TALLER);
  check({381, 186});
  for (int i = 0; i < 3; ++i) chat.Resize(CVLMClient_GUI_Chat::C_WIDER);  // widths 421, 461, back to 341
  check({341, 186});

  chat.SelectTab(300);
  for (int i = 0; i < 40; ++i) chat.AddLine(12, L"<div><char>行" + std::to_wstring(i) + L"</char></div>");
  chat.Process(0.0);
  CRXGUI_Rich& pane = *chat.Pane(12);
  CRXGUI_Slider& slider = pane.m_ScrollBar.m_Slider;
  ASSERT_GT(slider.m_nMax, 0);
  EXPECT_EQ(slider.Value(), slider.m_nMax);
  EXPECT_EQ(pane.m_Cooking.m_rcView.top, slider.m_nMax);
  slider.SetValue(0);
  EXPECT_EQ(pane.OnCommand(MAKELONG(chat.m_wID, 502), MAKELONG(0, CRXGUI_Control::EVENT_SLIDER_SET)), 1);
  EXPECT_EQ(pane.m_Cooking.m_rcView.top, 0);
}

// The setters' notes write their numbers as "%g" does, whole numbers of up to six digits by a
// shorter way: the same text for every kind of value.
TEST(ChainNotes, NumbersAreWrittenAsPrintfWritesThem) {
  const double values[] = {0.0,     -0.0,     1.0,      -1.0,      40.0,     201001.0, 999999.0,  -999999.0,
                           1e6,     -1e6,     1234567., 0.5,       -2.25,    1e-5,     2.0,       123456.5,
                           1e300,   -1e-300,  4294967295.0,         9007199254740993.0, 0.1,       1e15};
  for (double v : values) {
    char text[64];
    std::snprintf(text, sizeof(text), "%g", v);
    EXPECT_EQ(CVLMClient_GUI_Chain::NoteNumber(v), text) << v;
  }
  EXPECT_EQ(CVLMClient_GUI_Chain::NoteNumber(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(CVLMClient_GUI_Chain::NoteNumber(-std::numeric_limits<double>::infinity()), "-inf");
  char nan[16];
  std::snprintf(nan, sizeof(nan), "%g", std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(CVLMClient_GUI_Chain::NoteNumber(std::numeric_limits<double>::quiet_NaN()), nan);
}

TEST_F(Chain, AMainFunctionWithoutItsDialogStopsTheChainAndAnEmptyTopLayerIsTriedAgain) {
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  CVLMClient_GUI_Chain& chain = gui.m_Chain;
  lua_State* L = g_Global.m_Scrpit.m_pLuaState;
  // No dialog, and a dialog of another class (freed).
  for (const char* code : {"Trade_Main = function() return nil end",
                           "Trade_Main = function() return CVLMClient_GUI_Bag() end"}) {
    SCOPED_TRACE(code);
    ASSERT_TRUE(RunLua(L, code));
    const size_t before = m_Engine->BoxCount();
    EXPECT_EQ(gui.ReloadChain(), 0);
    const std::vector<std::wstring> boxes = m_Engine->Boxes();
    ASSERT_GT(boxes.size(), before);
    EXPECT_TRUE(Has(boxes, L"m_GUI_Chain Reload Failure|m_GUI_Chain Reload Failure"));
    EXPECT_EQ(chain.m_Layer[1].Count(), 6u);  // the two bags, three viewers and the bag
    EXPECT_NE(chain.m_pBag, nullptr);
    EXPECT_EQ(chain.m_pTrade, nullptr);
    EXPECT_EQ(chain.m_pTip, nullptr);
    EXPECT_EQ(chain.m_Layer[0].Head(), nullptr);
    chain.Release();
  }
  // Failed before the top layer had a dialog: the next hero data tries again.
  ASSERT_EQ(g_Global.m_Scrpit.Load(L"gui/script/Trade.lua"), 1);
  ASSERT_TRUE(RunLua(L, "Trade_Main = function() return nil end"));
  EXPECT_EQ(gui.ReloadChain(), 0);
  ASSERT_EQ(g_Global.m_Scrpit.Load(L"gui/script/Trade.lua"), 1);
  Enter();
  EXPECT_EQ(chain.m_Layer[1].Count(), 131u);
  // A failure after the rolling notice leaves the top layer filled: nothing is tried again
  // until Release.
  chain.Release();
  ASSERT_TRUE(RunLua(L, "YCBM_Main = function() return nil end"));
  EXPECT_EQ(gui.ReloadChain(), 0);
  EXPECT_NE(chain.m_Layer[0].Head(), nullptr);
  EXPECT_EQ(chain.m_pYCBM, nullptr);
  EXPECT_EQ(gui.ReloadChain(), 1);
  EXPECT_EQ(chain.m_pYCBM, nullptr);
}

TEST_F(Chain, HideAllKeepsItsThreeExceptionsAndEndsTheDrag) {
  Enter();
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  CVLMClient_GUI_Cursor& cursor = g_Global.m_GUI_Mgr.m_Cursor;
  for (CRXGUI_Dialog* d : std::vector<CRXGUI_Dialog*>{chain.m_pBag, chain.m_pNpcSearch, chain.m_pFiveDayAward,
                                                       chain.m_pDeadMsgBox, chain.m_pAnswer, chain.m_pGuild})
    d->Show(1);
  CRXGUI_Edit* edit = dynamic_cast<CRXGUI_Edit*>(chain.m_pNpcSearch->Query(1));
  ASSERT_NE(edit, nullptr);
  edit->SetString(L"铁匠");
  CRXGUI_Edit* chat = dynamic_cast<CRXGUI_Edit*>(chain.m_pChat->Query(2));
  chat->SetString(L"你好");
  cursor.SetMode(1, 1);  // the split cursor: kept unless forced
  CRXGUI_ImageList icon;
  icon.Create("gui/res/slot.png", 64, 64, 32, 32, 0, 1, 0);
  cursor.SetDragIcon(&icon, 301001);
  ASSERT_EQ(cursor.HasDragIcon(), 1);
  const int tipHides = CVLMClient_GUI_EquipTipHelper::ms_nHideAll;
  chain.HideAll();
  EXPECT_EQ(chain.m_pBag->IsShow(), 0);
  EXPECT_EQ(chain.m_pGuild->IsShow(), 0);
  EXPECT_EQ(chain.m_pNpcSearch->IsShow(), 0);
  EXPECT_TRUE(edit->GetString().empty());
  EXPECT_EQ(chain.m_pFiveDayAward->IsShow(), 1);
  EXPECT_EQ(chain.m_pDeadMsgBox->m_bShow, 1);  // the top layer is not touched
  EXPECT_EQ(chain.m_pAnswer->IsShow(), 1);
  EXPECT_EQ(chain.m_pChat->IsShow(), 1);  // nor the HUD
  EXPECT_EQ(chat->GetString(), L"你好");
  EXPECT_EQ(cursor.GetMode(), 0);
  EXPECT_EQ(cursor.HasDragIcon(), 0);
  EXPECT_EQ(cursor.IsSystemCursorShown(), 1);
  EXPECT_EQ(CVLMClient_GUI_EquipTipHelper::ms_nHideAll, tipHides + 1);
  EXPECT_EQ(chain.m_pDragItem, nullptr);
}

TEST_F(Chain, ReleaseFreesTheDialogsAndNullsEveryPointer) {
  Enter();
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  chain.m_bEnabled = 0;
  chain.m_PickedSlot[3] = 7;
  chain.m_nPickSkill = 2;
  chain.m_nSplitOwner = 5;
  g_Global.m_nState = F_LOGIN;
  g_Global.m_GUI_Mgr.ResetWorld();
  for (auto& layer : chain.m_Layer) EXPECT_EQ(layer.Head(), nullptr);
  for (const void* p : std::vector<const void*>{chain.m_pEquipBag, chain.m_pBag, chain.m_pRolling, chain.m_pMsgBox,
                                                chain.m_SkillHelper.m_pSkill, chain.m_pKungHeiFatChoi, chain.m_pWatchSoul,
                                                chain.m_pLotteryAward, chain.m_pYCBM, chain.m_pDeadMsgBox})
    EXPECT_EQ(p, nullptr);
  EXPECT_EQ(chain.m_bEnabled, 1);
  EXPECT_TRUE(std::all_of(std::begin(chain.m_PickedSlot), std::end(chain.m_PickedSlot), [](BYTE b) { return b == 255; }));
  EXPECT_EQ(chain.m_nPickSkill, -1);
  EXPECT_EQ(chain.m_nSplitOwner, 5);
  // A plug touching a window now finds none; the next world makes them again.
  g_Global.m_nState = F_GAME;
  EXPECT_EQ(g_Global.m_GUI_Mgr.ReloadChain(), 1);
  EXPECT_EQ(chain.m_Layer[1].Count(), 131u);
}

TEST_F(Chain, CursorModesAreStickyAndEachHasItsFile) {
  // Loaded here, in the client folder (the game object's holder was made before it existed).
  CVLMClient_GUI_Cursor cursor;
  ASSERT_EQ(cursor.m_Cursors.size(), 13u);
  for (auto& entry : cursor.m_Cursors) EXPECT_NE(entry.second, nullptr) << int(entry.first);
  // Shared files still give each mode its own handle; 11 is the animation.
  EXPECT_NE(cursor.m_Cursors[2], cursor.m_Cursors[5]);
  tzp::CursorFileData data;
  ASSERT_TRUE(tzp::CursorFileContent(cursor.m_Cursors[11], &data, nullptr));
  EXPECT_EQ(data.steps.size(), 8u);
  ASSERT_TRUE(tzp::CursorFileContent(cursor.m_Cursors[101], &data, nullptr));
  EXPECT_EQ(data.frames[0].nHotX, 16);
  struct Case {
    int from, to, force, expected;
  };
  const Case cases[] = {
      {1, 0, 0, 1},   {1, 0, 1, 0}, {6, 3, 0, 6}, {9, 2, 0, 9}, {101, 0, 0, 101}, {101, 0, 1, 0},
      {10, 0, 0, 0},  {5, 0, 0, 0}, {2, 5, 0, 5}, {11, 4, 0, 4}, {0, 101, 0, 101}, {7, 8, 0, 8},
  };
  for (const Case& c : cases) {
    cursor.SetMode(c.from, 1);
    cursor.SetMode(c.to, c.force);
    EXPECT_EQ(cursor.GetMode(), c.expected) << c.from << "->" << c.to;
    EXPECT_EQ(GetCursor(), cursor.m_Cursors[static_cast<BYTE>(c.expected)]) << c.from << "->" << c.to;
  }
  // While the right button turns the camera the cursor is left alone.
  g_Global.m_Camera.m_bRotate = 1;
  cursor.SetMode(3, 1);
  EXPECT_EQ(GetCursor(), cursor.m_Cursors[8]);
  g_Global.m_Camera.m_bRotate = 0;
  EXPECT_EQ(cursor.ApplyCursor(), 0);
  EXPECT_EQ(GetCursor(), cursor.m_Cursors[3]);
}

TEST_F(Chain, DragIconsHideTheSystemCursorOnceAndTheSoulIconLeavesIt) {
  Enter();  // the souls' records come from the souls script
  CVLMClient_GUI_Cursor& cursor = g_Global.m_GUI_Mgr.m_Cursor;
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  ASSERT_TRUE(tzp::CursorShown());
  CRXGUI_ImageList icon;
  icon.Create("gui/res/slot.png", 64, 64, 32, 32, 4, 1, 0);
  // Two drags without a cancel, then one cancel: the cursor shows again.
  cursor.SetDragIcon(&icon, 301001);
  cursor.SetDragIcon(&icon, 301001);
  EXPECT_FALSE(tzp::CursorShown());
  EXPECT_EQ(cursor.m_DragIcon.m_strTexture, "gui/res/slot.png");
  EXPECT_EQ(cursor.m_DragIcon.m_dwFirstFrame, 4u);
  EXPECT_EQ(cursor.m_DragIcon.m_wID, 0);
  cursor.SetDragIcon(nullptr, 0);
  EXPECT_TRUE(tzp::CursorShown());
  EXPECT_EQ(cursor.HasDragIcon(), 0);
  // A source without a picture only clears (and hides the cursor, as a drag has begun).
  CRXGUI_ImageList empty;
  cursor.SetDragIcon(&empty, 301001);
  EXPECT_EQ(cursor.HasDragIcon(), 0);
  cursor.SetDragIcon(nullptr, 0);
  // The soul icon: its record's picture at twice its index; the system cursor as it was.
  cursor.SetDragSoulIcon(2);
  EXPECT_TRUE(tzp::CursorShown());
  EXPECT_EQ(cursor.HasDragIcon(), 1);
  EXPECT_EQ(cursor.m_DragIcon.m_dwFirstFrame, 4u);
  EXPECT_EQ(cursor.m_DragIcon.m_dwDestWidth, 32u);
  cursor.SetDragSoulIcon(200);  // no record: cleared
  EXPECT_EQ(cursor.HasDragIcon(), 0);
  EXPECT_TRUE(tzp::CursorShown());
  // A meridian without its row: cleared, the bars hidden, the cursor hidden.
  const CVLMClient_GUI_Cursor::CJingMai meridian = {250, {1, 2, 3, 4}};
  cursor.SetDragJingMaiIcon(&meridian);
  EXPECT_EQ(cursor.HasDragIcon(), 0);
  EXPECT_FALSE(tzp::CursorShown());
  for (const CRXGUI_ImageList& bar : cursor.m_FrameBar) EXPECT_EQ(bar.m_bShow, 0);
  cursor.SetDragJingMaiIcon(nullptr);
  EXPECT_TRUE(tzp::CursorShown());
  // A fate star: its name and level, or for the experience kind (14) a grade word by value.
  CVLMCommon_Table_MingGe& star = CVLMCommon::m_TableMingGeMgr.m_vecRows.at(3);
  ASSERT_EQ(CVLMCommon::m_TableMingGeMgr.Query(star.m_dwTypeID), &star);
  const CVLMClient_GUI_Cursor::CMingGe picked = {star.m_dwTypeID};
  cursor.SetDragMingGeIcon(&picked);
  EXPECT_NE(cursor.m_strLabelXML.find(L"<char>" + std::to_wstring(star.m_dwLevel) + L"级</char>"), std::wstring::npos);
  EXPECT_EQ(cursor.m_Label.m_dwColor, GetMingGeGradeColor(star.m_dwGrade));
  // The grades' colours, as a value and as markup text.
  const struct {
    DWORD grade, colour;
    const wchar_t* text;
  } colours[] = {{0, 0xff00ff00, L"ff00ff00"}, {1, 0xff377abe, L"ff377abe"}, {2, 0xffc66def, L"ffc66def"},
                 {3, 0xffff9600, L"ffff9600"}, {4, 0xffff9600, L"ffff9600"}, {5, 0xffffffff, L"ffffffff"},
                 {0xffffffff, 0xffffffff, L"ffffffff"}};
  for (const auto& c : colours) {
    EXPECT_EQ(GetMingGeGradeColor(c.grade), c.colour) << c.grade;
    EXPECT_EQ(GetMingGeGradeColorText(c.grade), c.text) << c.grade;
  }
  struct Grade {
    uint32_t value;
    const wchar_t* word;
  };
  for (const Grade& g : {Grade{4, L"低级"}, Grade{7, L"中级"}, Grade{10, L"高级"}}) {
    star.m_eType = MingGe::E_Type_Exp;
    star.m_dwValue = g.value;
    cursor.SetDragMingGeIcon(&picked);
    EXPECT_NE(cursor.m_strLabelXML.find(std::wstring(L"<char>") + g.word + L"</char>"), std::wstring::npos) << g.value;
  }
  cursor.SetDragMingGeIcon(nullptr);
  EXPECT_TRUE(cursor.m_strLabelXML.empty());
  // Drawing follows the mouse.
  g_Global.m_MousePoint = POINT{200, 150};
  cursor.SetDragIcon(&icon, 301001);
  cursor.Draw(0.02, 0, &g_Global.m_GUI_Mgr.m_TexCache);
  EXPECT_EQ(cursor.m_DragIcon.m_nX, 200);
  EXPECT_EQ(cursor.m_DragIcon.m_nY, 150);
  cursor.SetDragIcon(nullptr, 0);
}

// The software GL driver keeps a buffer of the interface's drawing past the end of the
// process now and then (its own allocation, none of the client's); the leak checker of the
// sanitizer builds is told so for every test of this program.
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\n"; }
// Every text of the in-game windows shows each character it lays out: a label's view spans
// the width its line is aligned in, so no title, tab or caption is cut off (a view made
// from the content alone is only as wide as the line, which hides a centred line).
TEST_F(Chain, EveryTextOfTheWindowsShowsTheCharactersItLaysOut) {
  Enter();
  std::vector<std::string> cut;
  for (CRXGUI_Chain* chain : {static_cast<CRXGUI_Chain*>(&g_Global.m_GUI_Mgr.m_ModalChain),
                              static_cast<CRXGUI_Chain*>(&g_Global.m_GUI_Mgr.m_Chain)}) {
    for (int layer = 0; layer < CRXGUI_Chain::msc_nLayers; ++layer) {
      const CRXKernel_List<CRXGUI_Dialog>& list = chain->m_Layer[layer];
      for (CRXGUI_Dialog* d = list.Head(); d != nullptr; d = list.Next(d)) {
        for (const auto& kv : d->m_mapControl) {
          // A scrolled view's text counts when it fits its view (rows scrolled out are meant
          // to be hidden).
          const auto* text = dynamic_cast<const CRXGUI_Cooking*>(kv.second);
          if (const auto* view = dynamic_cast<const CRXGUI_Rich*>(kv.second)) {
            if (view->m_Cooking.m_dwHeight <= static_cast<DWORD>(view->m_Cooking.m_rcClip.bottom)) text = &view->m_Cooking;
          }
          if (text == nullptr) continue;
          int hidden = 0, drawn = 0;
          for (const CRXGUI_Cooking_Line* l = text->m_Lines.Head(); l != nullptr; l = l->m_pNext) {
            for (DWORD i = 0; i < l->m_vElement.Size(); ++i) {
              const CRXGUI_Cooking_Element* e = l->m_vElement.Data()[i];
              if (e->m_dwType != CRXGUI_Cooking_Element::TYPE_CHAR) continue;
              const auto* c = static_cast<const CRXGUI_Cooking_Char*>(e);
              if (c->m_pChar->m_Width <= 2) continue;  // a blank: no bitmap to draw
              ++drawn;
              if (c->m_rcSrc.width == 0 || c->m_rcSrc.height == 0) ++hidden;
            }
          }
          if (hidden != 0)
            cut.push_back(std::to_string(d->m_wID) + "/" + std::to_string(kv.first) + ": " + std::to_string(hidden) +
                          " of " + std::to_string(drawn));
        }
      }
    }
  }
  EXPECT_TRUE(cut.empty()) << ::testing::PrintToString(cut);
}

// The guild challenge log of the real script is a scrolled text: every appended record stays,
// and the view follows the last one.
TEST_F(Chain, TheGuildChallengeLogKeepsEveryRecordAndShowsTheLast) {
  Enter();
  CVLMClient_GUI_GuildChallenge* window = g_Global.m_GUI_Mgr.m_Chain.m_pGuildChallenge;
  ASSERT_NE(window, nullptr);
  auto* log = dynamic_cast<CRXGUI_Rich*>(window->Query(CVLMClient_GUI_GuildChallenge::C_LOG));
  ASSERT_NE(log, nullptr);
  for (DWORD i = 0; i < 8; ++i) {
    CVLMClient_Guild::CChallengeRecord record;
    record.dwTime = 1700000000 + i * 60;
    record.strNameA = L"青龙" + std::to_wstring(i);
    record.strNameB = L"白虎";
    record.dwNumber1 = i;
    record.byKind = static_cast<BYTE>(i % 2);
    window->AddRecord(record, i != 0);
  }
  window->Process(0.0);
  // Per line of records: how many of its characters are in view.
  std::vector<int> inView;
  for (const CRXGUI_Cooking_Line* l = log->m_Cooking.m_Lines.Head(); l != nullptr; l = l->m_pNext) {
    int n = -1;
    for (DWORD i = 0; i < l->m_vElement.Size(); ++i) {
      const CRXGUI_Cooking_Element* e = l->m_vElement.Data()[i];
      if (e->m_dwType != CRXGUI_Cooking_Element::TYPE_CHAR) continue;
      const auto* c = static_cast<const CRXGUI_Cooking_Char*>(e);
      if (n < 0) n = 0;
      if (c->m_pChar->m_Width > 2 && c->m_rcSrc.width != 0 && c->m_rcSrc.height != 0) ++n;
    }
    if (n >= 0) inView.push_back(n);
  }
  ASSERT_GE(inView.size(), 8u);
  EXPECT_EQ(inView.front(), 0);
  EXPECT_GT(inView.back(), 0);
  EXPECT_GT(log->m_ScrollBar.m_Slider.m_nMax, 0);
  EXPECT_EQ(log->m_ScrollBar.m_Slider.Value(), log->m_ScrollBar.m_Slider.m_nMax);
  EXPECT_EQ(log->m_Cooking.m_rcView.top, log->m_ScrollBar.m_Slider.m_nMax);
}
