/*
 * Builds the game's windows into three layers and steers mouse presses while the player holds
 * something picked up. CreateDialogs runs a source's main functions in a fixed order, keeps the
 * dialogs in members and pushes them to a layer, stopping at the first main function that gives no
 * usable window. What is held is recorded in m_pDragItem, the m_nPick fields and m_PickedSlot. The
 * mouse handlers test these before the normal dispatch, offer the press to the windows that could
 * accept the pick, and otherwise put the source control back through the Restore, Drop and
 * CancelDrag methods.
 */
#include "VLMClient_GUI_Chain.h"

#include <time.h>

#include <boost/format.hpp>
#include <cstring>
#include <type_traits>

#include "RXGUI_Button.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Image.h"
#include "RXGUI_Scrpit.h"
#include "RXGUI_Scrpit_Lua.h"
#include "RXKernel_Memory.h"
#include "RXKernel_String.h"
#include "VLMClient_Global.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_GSData.h"
#include "VLMClient_GUI_Dialogs.h"

// The chain whose CreateDialogs is running, set at its start and cleared on every way out of it;
// null at other times.
CVLMClient_GUI_Chain* CVLMClient_GUI_Chain::ms_pBuilding = nullptr;

namespace {

using LAYER = CRXGUI_Chain::LAYER;
// Short names for the layer argument of Push. The choice has an effect beyond drawing: HideAll
// walks L1 only, so a window pushed to L0 or L2 stays open there.
constexpr LAYER L0 = CRXGUI_Chain::LAYER_TOP;
constexpr LAYER L1 = CRXGUI_Chain::LAYER_MIDDLE;
constexpr LAYER L2 = CRXGUI_Chain::LAYER_BOTTOM;

// An empty dialog of the class, for a source that builds its windows in code.
template <class T>
CRXGUI_Dialog* NewOf() {
  // Only the function's address is handed to CSource::Main. CScripts ignores it, because there the
  // script's main function makes the dialog. Run frees a dialog of the wrong class with RX_DELETE,
  // so a source's dialogs must come from the matching allocator.
  return RX_NEW(T, 1);
}

// Runs a main function; its dialog as T. Null when it returned none, or a dialog of another
// class, which cannot serve as this window and is freed.
template <class T>
T* Run(CVLMClient_GUI_Chain::CSource& source, const char* pszMain) {
  CRXGUI_Dialog* dialog = source.Main(pszMain, &NewOf<T>);
  if (dialog == nullptr) return nullptr;
  T* built = dynamic_cast<T*>(dialog);
  if (built == nullptr) RX_DELETE(dialog);
  return built;
}

// The scripts of the host: a main function's dialog is what Call returns; a help function's
// result, a dialog it might return, is no window of the chain and is freed.
class CScripts : public CVLMClient_GUI_Chain::CSource {
public:
  // Reads the Lua state from pScrpit without a check; the CreateDialogs overload that makes this
  // object has already turned away a null host and a host without a state.
  explicit CScripts(CRXGUI_Scrpit* pScrpit) : m_pScrpit(pScrpit), L(pScrpit->m_pLuaState) {}
  CRXGUI_Dialog* Main(const char* pszMain, CRXGUI_Dialog* (*)()) override {
    return m_pScrpit->Call(const_cast<char*>(pszMain));
  }
  void Help(const char* pszName) override {
    if (CRXGUI_Dialog* stray = m_pScrpit->Call(const_cast<char*>(pszName))) RX_DELETE(stray);
  }
  // A Lua global string, widened from the local code page (empty when it is none).
  std::wstring Text(const char* pszName) override {
    // lua_getglobal pushes exactly one value, whatever the global holds, so one lua_pop keeps the
    // stack level. The text is copied into a std::string before the pop, because Lua's pointer
    // need not stay valid once the value has left the stack. The exact type test means that a
    // number global gives empty text instead of being converted.
    lua_getglobal(L, pszName);
    std::string value = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    std::wstring wide;
    CRXKernel_String::Ansi2Unicode(value.c_str(), wide);
    return wide;
  }
  double Number(const char* pszName) override {
    // Same push and pop pairing as in Text. A missing global, or a string such as "5", gives 0.0,
    // so callers cannot tell those cases from a real zero.
    lua_getglobal(L, pszName);
    const double value = lua_type(L, -1) == LUA_TNUMBER ? lua_tonumber(L, -1) : 0.0;
    lua_pop(L, 1);
    return value;
  }

private:
  CRXGUI_Scrpit* m_pScrpit;
  lua_State* L;
};


}  // namespace

// Runs main function fn, stores its dialog in member and makes the enclosing function return 0
// when there is none. The class to build comes from the member's declared pointer type, so
// declaring the member is enough to select it. It expects a variable named source in scope and
// expands to an unbraced if, so it must stand as a statement of its own. Windows pushed before a
// failure remain in their layers.
#define VL_MAIN(fn, member)                                                             \
  if ((member = Run<std::remove_pointer_t<decltype(member)>>(source, fn)) == nullptr) \
  return 0

CVLMClient_GUI_Chain::CVLMClient_GUI_Chain() { Reset(); }

CVLMClient_GUI_Chain::~CVLMClient_GUI_Chain() {}

// Only forgets the dialogs, it does not free them. The constructor uses it to give the members
// their first values, and Release calls it once the base class has let go of the windows.
void CVLMClient_GUI_Chain::Reset() {
  m_bEnabled = 1;
  ResetPicks();
  NullDialogs();
}

// 255 means that nothing is picked, for the byte fields and for m_PickedSlot, whose bytes memset
// fills with the same value. m_nPickSkill uses -1 instead, since 0 to 255 are all accepted as
// skill values when the icon is restored. No control is touched here, so a caller that wants the
// source icons back must restore them before the picks are lost.
void CVLMClient_GUI_Chain::ResetPicks() {
  m_pDragItem = nullptr;
  m_nPickShortcut = 255;
  m_nPickTrade = 255;
  m_nPickSkill = -1;
  m_nPickBaoShiHeCheng = 255;
  m_nPickEquipGaiZao = 255;
  m_nPickTaskNeedItem = 255;
  m_nPickEquipJianDing = 255;
  m_nPickEquipBack = 255;
  m_nPickEquipChange = 255;
  m_nPickEquipHun = 255;
  std::memset(m_PickedSlot, 255, sizeof(m_PickedSlot));
  m_nPickZuoQiQiangHua = 255;
}

// The order matters: the base class releases the dialogs first, then Reset nulls the members, so
// that the null tests in the mouse handlers hold again and no member refers to a released window.
void CVLMClient_GUI_Chain::Release() {
  CRXGUI_Chain::Release();
  Reset();
}


void CVLMClient_GUI_Chain::Draw(double dt, int nDebug, CRXGUI_TextureCache::MAP* pCache) {
  if (m_bEnabled != 0) CRXGUI_Chain::Draw(dt, nDebug, pCache);
}

// Closes the shown windows of the middle layer, empties their edit boxes and ends whatever was
// being dragged. The shown ones are gathered in a vector first, so that nothing Show(0) does to
// the layer's list can disturb the walk.
void CVLMClient_GUI_Chain::HideAll() {
  std::vector<CRXGUI_Dialog*> shown;
  for (CRXGUI_Dialog* d = m_Layer[L1].Head(); d != nullptr; d = m_Layer[L1].Next(d))
    if (d->m_bShow != 0) shown.push_back(d);
  for (CRXGUI_Dialog* d : shown) {
    if (d == m_pDeadMsgBox || d == m_pFiveDayAward || d == m_pAnswer) continue;
    d->Show(0);
    for (auto& child : d->m_mapControl) {
      // The cast to CRXGUI_Edit is unchecked, so it relies on type 11 being given to edit controls
      // only.
      if (child.second != nullptr && child.second->m_dwType == 11)
        static_cast<CRXGUI_Edit*>(child.second)->SetString(L"");
    }
  }
  CancelDrag();
  m_TipHelper.HideAll();
  // CancelDrag has already taken the drag icon off the cursor; the mode still has to go back to 0
  // here, which also ends the repair mode (6) and mode 10.
  CVLMClient_GUI_Cursor& cursor = g_Global.m_GUI_Mgr.m_Cursor;
  cursor.SetMode(0, 1);
  cursor.SetDragIcon(nullptr, 0);
}

// Wraps the script host in a source that lives on the stack for the length of the build, so
// nothing may keep a reference to it afterwards. Returns 0 without touching the existing windows
// when there is no host or no Lua state.
int CVLMClient_GUI_Chain::CreateDialogs(CRXGUI_Scrpit* pScrpit) {
  if (pScrpit == nullptr || pScrpit->m_pLuaState == nullptr) return 0;
  CScripts scripts(pScrpit);
  return CreateDialogs(scripts);
}

int CVLMClient_GUI_Chain::CreateDialogs(CSource& source) {
  // What an earlier attempt left behind (it failed before the top layer had a dialog) goes
  // first, so that a window is never there twice under one id.
  if (m_Layer[L1].Head() != nullptr || m_Layer[L2].Head() != nullptr) Release();
  ms_pBuilding = this;
  // A guard object rather than a plain assignment at the end, because VL_MAIN hides a return in
  // nearly every step; the destructor clears ms_pBuilding on those early exits as well.
  struct Done {
    ~Done() { ms_pBuilding = nullptr; }
  } done;

  // The pattern for the windows below is to run the main function, give the window its own id
  // where it shares that function with another, set up its controls and push it. Setup comes after
  // the main function because the controls exist only then. Some windows are set up before the
  // push and some after it, so keep each one's order when moving lines.
  VL_MAIN("EquipBag_Main", m_pEquipBag);  // 1
  m_pEquipBag->InitPages();
  Push(m_pEquipBag, L1);
  VL_MAIN("WathEquipBagAll_Main", m_pWatchEquipAll);
  m_pWatchEquipAll->InitPages();
  Push(m_pWatchEquipAll, L1);
  VL_MAIN("WatchOther_Main", m_pWatchOther);
  Push(m_pWatchOther, L1);
  // A second run of the same main function gives a separate dialog of the same kind. It needs an
  // id of its own, here 120 and below 130, because the function knows nothing of the copy it is
  // building for. The other windows built more than once and given an id with SetID follow the
  // same rule.
  VL_MAIN("WatchOther_Main", m_pWatchOther2);
  m_pWatchOther2->SetID(120);
  m_pWatchOther2->Draged(0);
  Push(m_pWatchOther2, L1);
  VL_MAIN("WatchOther_Main", m_pWatchOther3);  // 5
  m_pWatchOther3->SetID(130);
  m_pWatchOther3->Draged(0);
  Push(m_pWatchOther3, L1);
  VL_MAIN("Bag_Main", m_pBag);
  Push(m_pBag, L1);
  VL_MAIN("Trade_Main", m_pTrade);
  Push(m_pTrade, L1);
  VL_MAIN("Tip_Main", m_pTip);
  Push(m_pTip, L2);
  // Built in code, not by the source, so it has no main function that could fail and gets its id
  // here.
  m_pRolling = CRXKernel_Memory::Instance().New<CVLMClient_GUI_Rolling>(__FILE__, msc_nRollingLine, 1, 0);
  m_pRolling->SetID(3200);
  Push(m_pRolling, L0);  // 9
  VL_MAIN("Progress_Main", m_pProgress);  // 10
  Push(m_pProgress, L0);
  VL_MAIN("Head_Main", m_pHead);
  m_pHead->InitControls();
  Push(m_pHead, L2);
  VL_MAIN("Target_Main", m_pTarget);
  Push(m_pTarget, L2);
  VL_MAIN("Chat_Main", m_pChat);
  m_pChat->Init();
  Push(m_pChat, L2);
  // An absent or non-string global leaves the colour text empty; the build goes on.
  m_pChat->m_strNameColor = source.Text("g_ChatNameColor");
  VL_MAIN("Base_Main", m_pBase);
  m_pBase->ToggleSecondRow();  // the bar starts with its second row shown
  Push(m_pBase, L2);
  VL_MAIN("Booth_Main", m_pBooth);  // 15
  m_pBooth->InitControls();
  Push(m_pBooth, L1);
  VL_MAIN("Vendor_Main", m_pVendor);
  m_pVendor->InitControls();
  Push(m_pVendor, L1);
  // This window's pointer lives in m_SkillHelper, not in the chain itself, which is why
  // NullDialogs has to clear it there.
  VL_MAIN("Skill_Main", m_SkillHelper.m_pSkill);
  Push(m_SkillHelper.m_pSkill, L1);
  VL_MAIN("Team_Main", m_pTeam);
  m_pTeam->InitRadios();
  Push(m_pTeam, L1);
  VL_MAIN("Menu_Main", m_pMenu);
  Push(m_pMenu, L1);
  VL_MAIN("TeamMate_Main", m_pTeamMate);  // 20
  Push(m_pTeamMate, L2);
  VL_MAIN("NPCDlg_Main", m_pNpcDlg);
  m_pNpcDlg->InitControls();
  Push(m_pNpcDlg, L1);
  VL_MAIN("NPCDlg_Main", m_pNpcDlg2);
  m_pNpcDlg2->SetID(1610);
  m_pNpcDlg2->InitControls();
  Push(m_pNpcDlg2, L1);
  VL_MAIN("Task_Main", m_pTask);
  m_pTask->InitControls();
  // A help function gives no result to the chain, so unlike a main function it cannot stop the
  // build. It runs after the main function whose window it belongs with.
  source.Help("H_Task");
  Push(m_pTask, L1);
  VL_MAIN("Radar_Main", m_pRadar);
  Push(m_pRadar, L2);
  VL_MAIN("MiniMap_Main", m_pMiniMap);  // 25
  Push(m_pMiniMap, L1);
  VL_MAIN("PortalMap_Main", m_pPortalMap);
  Push(m_pPortalMap, L1);
  VL_MAIN("WorldMap_Main", m_pWorldMap);
  Push(m_pWorldMap, L1);
  VL_MAIN("Storage_Main", m_pStorage);
  m_pStorage->InitPageTabs();
  Push(m_pStorage, L1);
  VL_MAIN("Shop_Main", m_pShop);
  Push(m_pShop, L1);
  VL_MAIN("VIPShop_Main", m_pVIPShop);
  Push(m_pVIPShop, L1);
  VL_MAIN("ShopShenmi_Main", m_pShopShenmi);  // 30
  Push(m_pShopShenmi, L1);
  // The tooltip and the three EquipTip windows go to the top layer, above the windows they
  // describe. HideAll therefore does not meet them in its walk and hides tips through m_TipHelper
  // instead.
  VL_MAIN("ToolTip_Main", m_pToolTip);
  m_pToolTip->InitLayout();
  Push(m_pToolTip, L0);
  VL_MAIN("EquipTip_Main", m_pEquipTip);
  m_pEquipTip->InitLayout();
  Push(m_pEquipTip, L0);
  VL_MAIN("EquipTip_Main", m_pEquipTip2);
  m_pEquipTip2->SetID(2610);
  m_pEquipTip2->InitLayout();
  Push(m_pEquipTip2, L0);
  VL_MAIN("EquipTip_Main", m_pEquipTip3);
  m_pEquipTip3->SetID(2620);
  m_pEquipTip3->InitLayout();
  Push(m_pEquipTip3, L0);
  VL_MAIN("NpcSearch_Main", m_pNpcSearch);  // 35
  Push(m_pNpcSearch, L1);
  VL_MAIN("MsgBox_Main", m_pMsgBox);
  m_pMsgBox->SetID(3300);
  Push(m_pMsgBox, L0);
  VL_MAIN("TeamApply_Main", m_pTeamApply);
  m_pTeamApply->InitRadios();
  Push(m_pTeamApply, L1);
  VL_MAIN("Buffer_Main", m_pBuffer);
  Push(m_pBuffer, L2);
  VL_MAIN("ItemLink_Main", m_pItemLink);
  Push(m_pItemLink, L0);
  VL_MAIN("Revolving_Main", m_pRevolvingTip);  // 40
  Push(m_pRevolvingTip, L0);
  // The second and third strips come from the same main function as the first; InitUpperStrip and
  // InitLowerStrip are what set them apart here.
  VL_MAIN("Revolving_Main", m_pRevolvingTip2);
  m_pRevolvingTip2->InitUpperStrip();
  Push(m_pRevolvingTip2, L0);
  VL_MAIN("Revolving_Main", m_pRevolvingTip3);
  m_pRevolvingTip3->InitLowerStrip();
  Push(m_pRevolvingTip3, L0);
  VL_MAIN("TaskPanes_Main", m_pTaskPanes);
  m_pTaskPanes->InitControls();
  Push(m_pTaskPanes, L2);
  VL_MAIN("CopyInfo_Main", m_pCopyInfo);
  {
    // The position in this list is the index in m_strColor: g_WB_TitleColor goes to 0 and
    // g_WB_OtherColor to 4. Reordering the names would swap the colours without any error.
    const char* const colours[5] = {"g_WB_TitleColor", "g_WB_FirstColor", "g_WB_2Color", "g_WB_3Color",
                                    "g_WB_OtherColor"};
    for (int i = 0; i < 5; ++i) m_pCopyInfo->m_strColor[i] = source.Text(colours[i]);
  }
  m_pCopyInfo->InitControls();
  Push(m_pCopyInfo, L2);
  VL_MAIN("FindTeam_Main", m_pFindTeam);  // 45
  Push(m_pFindTeam, L1);
  m_pFindTeam->InitRadios();
  VL_MAIN("TeamRaid_Main", m_pTeamRaid);
  Push(m_pTeamRaid, L1);
  VL_MAIN("BaoShiHeCheng_Main", m_pBaoShiHeCheng);
  Push(m_pBaoShiHeCheng, L1);
  VL_MAIN("EquipGaiZao_Main", m_pEquipGaiZao);
  Push(m_pEquipGaiZao, L1);
  VL_MAIN("EquipChange_Main", m_pEquipChange);
  m_pEquipChange->InitControls();
  Push(m_pEquipChange, L1);
  VL_MAIN("EquipHun_Main", m_pEquipHun);
  Push(m_pEquipHun, L1);
  VL_MAIN("SceneEffect_Main", m_pSceneEffect);
  Push(m_pSceneEffect, L2);
  VL_MAIN("Friend_Main", m_pFriend);  // 50
  Push(m_pFriend, L1);
  m_pFriend->InitControls();
  VL_MAIN("SearchFriend_Main", m_pSearchFriend);
  Push(m_pSearchFriend, L1);
  VL_MAIN("FriendHistroy_Main", m_pFriendHistroy);
  Push(m_pFriendHistroy, L1);
  VL_MAIN("FriendChat_Main", m_pFriendChat);
  m_pFriendChat->InitControls();
  Push(m_pFriendChat, L1);
  VL_MAIN("LeiTaiResult_Main", m_pLeiTaiResult);
  Push(m_pLeiTaiResult, L1);
  VL_MAIN("EquipDurable_Main", m_pEquipDurable);  // 55
  Push(m_pEquipDurable, L2);
  VL_MAIN("YaBao_Main", m_pYaBao);
  Push(m_pYaBao, L1);
  m_pYaBao->InitControls();
  VL_MAIN("Horn_Main", m_pHorn);
  Push(m_pHorn, L2);
  VL_MAIN("HuoDongTip_Main", m_pHuoDongTip);
  m_pHuoDongTip->InitControls();
  Push(m_pHuoDongTip, L1);
  VL_MAIN("HuoDongTipTime_Main", m_pHuoDongTipTime);
  m_pHuoDongTipTime->InitControls();
  Push(m_pHuoDongTipTime, L1);
  VL_MAIN("Guild_Main", m_pGuild);  // 60
  m_pGuild->InitRadios();
  Push(m_pGuild, L1);
  VL_MAIN("GuildQuery_Main", m_pGuildQuery);
  m_pGuildQuery->InitRadios();
  Push(m_pGuildQuery, L1);
  VL_MAIN("GuildChallenge_Main", m_pGuildChallenge);
  m_pGuildChallenge->SetHelpText();
  Push(m_pGuildChallenge, L1);
  VL_MAIN("Help_Main", m_pHelp);
  m_pHelp->Init();
  Push(m_pHelp, L1);
  VL_MAIN("GMWnd_Main", m_pGMWnd);
  Push(m_pGMWnd, L1);
  VL_MAIN("SettingWnd_Main", m_pSettingWnd);  // 65
  m_pSettingWnd->InitControls();
  Push(m_pSettingWnd, L1);
  VL_MAIN("FaceBox_Main", m_pFaceBox);
  m_pFaceBox->InitControls();
  m_pFaceBox->m_strSmileUrl = source.Text("g_downloadurl_smile");
  m_pFaceBox->m_strVIPSmileUrl = source.Text("g_downloadurl_vipsmile");
  Push(m_pFaceBox, L1);
  VL_MAIN("BillBoard_Main", m_pBillBoard);
  m_pBillBoard->Init();
  Push(m_pBillBoard, L1);
  VL_MAIN("Avatar_Main", m_pAvatar);
  Push(m_pAvatar, L1);
  VL_MAIN("MailMenu_Main", m_pMailMenu);
  m_pMailMenu->InitRows();
  Push(m_pMailMenu, L1);
  VL_MAIN("Mail_Main", m_pMail);  // 70
  Push(m_pMail, L1);
  VL_MAIN("TaskNeedItem_Main", m_pTaskNeedItem);
  Push(m_pTaskNeedItem, L1);
  VL_MAIN("YYSG_Main", m_pYYSG);
  Push(m_pYYSG, L0);
  VL_MAIN("CuoHe_Main", m_pCuoHe);
  m_pCuoHe->InitControls();
  Push(m_pCuoHe, L1);
  VL_MAIN("Exit_Main", m_pExit);
  Push(m_pExit, L1);
  VL_MAIN("CopyTip_Main", m_pCopyTip);  // 75
  Push(m_pCopyTip, L0);
  VL_MAIN("Challenge_Main", m_pChallenge);
  Push(m_pChallenge, L1);
  VL_MAIN("ShowText_Main", m_pShowText);
  Push(m_pShowText, L1);
  VL_MAIN("PoPoDlg_Main", m_pPoPoDlg);
  Push(m_pPoPoDlg, L1);
  VL_MAIN("PoPoDlg_Main", m_pPoPoDlg2);
  m_pPoPoDlg2->SetID(8410);
  Push(m_pPoPoDlg2, L1);
  VL_MAIN("PoPoDlg_Main", m_pPoPoDlg3);  // 80
  m_pPoPoDlg3->SetID(8420);
  Push(m_pPoPoDlg3, L1);
  VL_MAIN("NewTitle_Main", m_pNewTitle);
  Push(m_pNewTitle, L1);
  VL_MAIN("DanYao_Main", m_pDanYao);
  m_pDanYao->InitTabs();
  Push(m_pDanYao, L1);
  VL_MAIN("DanYao_Main", m_pDanYao2);
  m_pDanYao2->SetID(8710);
  m_pDanYao2->InitTabs();
  Push(m_pDanYao2, L1);
  VL_MAIN("DrawCard_Main", m_pDrawCard);
  Push(m_pDrawCard, L1);
  VL_MAIN("HeCheng_Main", m_pHeCheng);  // 85
  Push(m_pHeCheng, L1);
  VL_MAIN("ChengJiu_Main", m_pChengJiu);
  m_pChengJiu->BuildCategories();
  Push(m_pChengJiu, L1);
  VL_MAIN("GetAwards_Main", m_pGetAwards);
  m_pGetAwards->InitControls();
  Push(m_pGetAwards, L2);
  // Without server feature 0 three of the window's controls are hidden; an id the dialog lacks is
  // skipped. The test is made once, during the build, so a later change of the feature does not
  // bring them back here.
  if (!g_Global.CheckServerFeature(0)) {
    for (WORD id : {6, 54, 4}) {
      if (CRXGUI_Control* control = m_pGetAwards->Query(id)) control->Show(0);
    }
  }
  VL_MAIN("GuildWarShow_Main", m_pGuildWarShow);
  Push(m_pGuildWarShow, L1);
  VL_MAIN("EquipJianDing_Main", m_pEquipJianDing);
  Push(m_pEquipJianDing, L1);
  VL_MAIN("GaiZaoDlg_Main", m_pGaiZaoDlg);
  m_pGaiZaoDlg->Init();
  Push(m_pGaiZaoDlg, L1);
  VL_MAIN("EquipBack_Main", m_pEquipBack);  // 90
  m_pEquipBack->InitControls();
  Push(m_pEquipBack, L1);
  VL_MAIN("ZuoQiQiangHua_Main", m_pZuoQiQiangHua);
  m_pZuoQiQiangHua->InitText();
  Push(m_pZuoQiQiangHua, L1);
  VL_MAIN("FriendSetting_Main", m_pFriendSetting);
  Push(m_pFriendSetting, L1);
  VL_MAIN("AutoFight_Main", m_pAutoFight);
  m_pAutoFight->InitControls();
  Push(m_pAutoFight, L1);
  source.Help("HS_SetAutoRookieTask");
  VL_MAIN("RookieJoin_Main", m_pRookieJoin);  // 95
  m_pRookieJoin->SetHelpText();
  Push(m_pRookieJoin, L1);
  VL_MAIN("MoneyTree_Main", m_pMoneyTree);
  Push(m_pMoneyTree, L1);
  VL_MAIN("AntiAddiction_Main", m_pAntiAddiction);
  m_pAntiAddiction->InitControls();
  Push(m_pAntiAddiction, L1);
  VL_MAIN("RMBShop_Main", m_pRMBShop);
  m_pRMBShop->InitControls();
  Push(m_pRMBShop, L1);
  VL_MAIN("Main_4In1", m_p4In1);
  Push(m_p4In1, L1);
  VL_MAIN("YunBiaoLing_Main", m_pYunBiaoLing);  // 100
  Push(m_pYunBiaoLing, L1);
  m_pYunBiaoLing->InitControls();
  source.Help("YunBiaoLingHelp");
  VL_MAIN("RMB2YXB_Main", m_pRMB2YXB);
  Push(m_pRMB2YXB, L1);
  m_pRMB2YXB->InitControls();
  VL_MAIN("ChatHistroy_Main", m_pChatHistroy);
  Push(m_pChatHistroy, L1);
  m_pChatHistroy->InitControls();
  VL_MAIN("ChallengeAward_Main", m_pChallengeAward);
  Push(m_pChallengeAward, L1);
  m_pChallengeAward->InitControls();
  source.Help("ChallengeAwardHelp");  // 105
  VL_MAIN("LieMing_Main", m_pLieMing);
  Push(m_pLieMing, L1);
  source.Help("LieMingSetLaHelp");
  VL_MAIN("MingGeBag_Main", m_pMingGeBag);
  Push(m_pMingGeBag, L1);
  VL_MAIN("Gift_Main", m_pGift);
  Push(m_pGift, L1);
  VL_MAIN("ReceiveGift_Main", m_pReceiveGift);  // 110
  m_pReceiveGift->InitControls();
  Push(m_pReceiveGift, L1);
  VL_MAIN("RemoveAssets_Main", m_pRemoveAssets);
  Push(m_pRemoveAssets, L1);
  VL_MAIN("BuyRMB_Main", m_pBuyRMB);
  Push(m_pBuyRMB, L1);
  VL_MAIN("SellRMB_Main", m_pSellRMB);
  Push(m_pSellRMB, L1);
  VL_MAIN("Flowers_Main", m_pFlower);
  Push(m_pFlower, L1);
  source.Help("FlowersHelp");  // 115
  VL_MAIN("MyFlowers_Main", m_pMyFlowers);
  Push(m_pMyFlowers, L1);
  VL_MAIN("GetZhenQi_Main", m_pGetZhenQi);
  Push(m_pGetZhenQi, L1);
  VL_MAIN("KungHeiFatChoi_Main", m_pKungHeiFatChoi);
  Push(m_pKungHeiFatChoi, L1);
  // Has to come after the window exists, since it fills that window. It reports nothing back, so
  // missing festival data does not fail the build.
  SetUpFestival();
  VL_MAIN("Main_8In1", m_p8In1);
  m_p8In1->InitControls();
  Push(m_p8In1, L1);
  VL_MAIN("GuaJiMap_Main", m_pGuaJiMap);  // 120
  Push(m_pGuaJiMap, L1);
  m_pGuaJiMap->InitControls();
  // Stays 0.0 when the source has no such number.
  m_pGuaJiMap->m_dWaitTime = source.Number("g_GuaJiMapWaitTime");
  VL_MAIN("PayAward_Main", m_pPayAward);
  Push(m_pPayAward, L1);
  VL_MAIN("ZhenQiAward_Main", m_pZhenQiAward);
  Push(m_pZhenQiAward, L1);
  VL_MAIN("ChuangGuan_Main", m_pChuangGuan);
  Push(m_pChuangGuan, L1);
  source.Help("ChuangGuanHelp");
  VL_MAIN("EquipQHMove_Main", m_pEquipQiangHuaMove);  // 125
  Push(m_pEquipQiangHuaMove, L1);
  m_pEquipQiangHuaMove->InitControls();
  VL_MAIN("EquipTL3TOTL4_Main", m_pEquipTL3TOTL4);
  Push(m_pEquipTL3TOTL4, L1);
  m_pEquipTL3TOTL4->InitControls();
  VL_MAIN("GMWatchItem_Main", m_pGMWatchItem);
  Push(m_pGMWatchItem, L1);
  VL_MAIN("MingGeChange_Main", m_pMingGeChange);
  m_pMingGeChange->InitControls();
  Push(m_pMingGeChange, L0);
  VL_MAIN("ItemGetBack_Main", m_pItemGetBack);
  Push(m_pItemGetBack, L1);
  VL_MAIN("JingMai_Main", m_pJingMai);  // 130
  m_pJingMai->InitControls();
  Push(m_pJingMai, L1);
  VL_MAIN("XiBian_Main", m_pXiBian);
  m_pXiBian->InitControls();
  Push(m_pXiBian, L0);
  source.Help("XiBian_Help");
  VL_MAIN("PayGift_Main", m_pPayGift);
  Push(m_pPayGift, L1);
  VL_MAIN("PayGift_Main", m_pPayGift2);
  m_pPayGift2->SetID(9920);
  Push(m_pPayGift2, L1);
  VL_MAIN("PK_Main", m_pPK2V2);  // 135
  Push(m_pPK2V2, L1);
  source.Help("PK2V2_Help");
  VL_MAIN("AvatarSouls_Main", m_pAvatarSouls);
  Push(m_pAvatarSouls, L1);
  source.Help("SetAvatarSoulsRes_Help");
  m_pAvatarSouls->InitControls();
  VL_MAIN("ActivationSoul_Main", m_pActivationSoul);
  Push(m_pActivationSoul, L1);
  // The window is built whatever the flag says, so m_pActivationSoul is set either way; only the
  // setup of its controls depends on configuration flag 6.
  if (g_Global.m_Config.GetFlag(6)) m_pActivationSoul->InitControls();
  VL_MAIN("SoulAddAttrs_Main", m_pAvatarAddAttrs);  // 140
  Push(m_pAvatarAddAttrs, L1);
  VL_MAIN("WatchAvatarSouls_Main", m_pWatchSoul);
  m_pWatchSoul->SetID(9950);
  Push(m_pWatchSoul, L1);
  m_pWatchSoul->InitControls();
  VL_MAIN("DeadMsgBox_Main", m_pDeadMsgBox);
  Push(m_pDeadMsgBox, L0);
  VL_MAIN("GuildHouse_Main", m_pGuildHouse);
  Push(m_pGuildHouse, L1);
  VL_MAIN("CouplePropose_Main", m_pCouplePropose);
  m_pCouplePropose->InitControls();
  Push(m_pCouplePropose, L1);
  VL_MAIN("CoupleRequest_Main", m_pCoupleRequest);  // 145
  Push(m_pCoupleRequest, L1);
  VL_MAIN("CoupleWeddingC_Main", m_pCoupleWeddingC);
  m_pCoupleWeddingC->InitControls();
  Push(m_pCoupleWeddingC, L1);
  VL_MAIN("CoupleWeddingR_Main", m_pCoupleWeddingR);
  Push(m_pCoupleWeddingR, L1);
  VL_MAIN("CoupleInfo_Main", m_pCoupleInfo);
  Push(m_pCoupleInfo, L1);
  VL_MAIN("CoupleHoneymoon_Main", m_pCoupleHoneymoon);
  m_pCoupleHoneymoon->InitControls();
  Push(m_pCoupleHoneymoon, L1);
  VL_MAIN("Divorce_Main", m_pDivorce);  // 150
  Push(m_pDivorce, L1);
  VL_MAIN("MSYBS_Main", m_pMSYBS);
  Push(m_pMSYBS, L1);
  VL_MAIN("GuildDissolution_Main", m_pGuildDissolution);
  Push(m_pGuildDissolution, L1);
  VL_MAIN("Report_Main", m_pReport);
  m_pReport->BindRadios();
  Push(m_pReport, L1);
  VL_MAIN("Six_Main", m_pSix);
  Push(m_pSix, L1);
  source.Help("SixHelp");  // 155
  VL_MAIN("FengLing_Main", m_pFengLing);
  Push(m_pFengLing, L1);
  m_pFengLing->InitControls();
  VL_MAIN("ChangeFengLing_Main", m_pChangeFengLing);
  Push(m_pChangeFengLing, L1);
  VL_MAIN("BuyFengLing_Main", m_pBuyFengLing);
  Push(m_pBuyFengLing, L1);
  VL_MAIN("JueZhanTianJingCheng_Main", m_pJueZhanTianJingCheng);
  Push(m_pJueZhanTianJingCheng, L1);
  source.Help("JZTJC_Help");  // 160
  VL_MAIN("FengLingAttr_Main", m_pFengLingAttr);
  Push(m_pFengLingAttr, L1);
  VL_MAIN("Answer_Main", m_pAnswer);
  Push(m_pAnswer, L0);
  m_pAnswer->InitControls();
  VL_MAIN("Lottery_Main", m_pLottery);
  Push(m_pLottery, L0);
  VL_MAIN("FiveDayAward_Main", m_pFiveDayAward);
  Push(m_pFiveDayAward, L1);
  // The tabs get the address of the window's own m_nTab, not a copy of its value, so the binding
  // must not be used after the window is gone. Three windows are bound in this way, each with its
  // own field.
  BindAwardHallTabs(m_pFiveDayAward, &m_pFiveDayAward->m_nTab);
  m_pFiveDayAward->InitDays();
  VL_MAIN("ActiveCodeWnd_Main", m_pActiveCodeWnd);  // 165
  Push(m_pActiveCodeWnd, L1);
  BindAwardHallTabs(m_pActiveCodeWnd, &m_pActiveCodeWnd->m_nTab);
  m_pActiveCodeWnd->InitEdit();
  VL_MAIN("DaySign_Main", m_pDaySign);
  Push(m_pDaySign, L1);
  source.Help("DaySignHelp");
  VL_MAIN("RookieAward_Main", m_pRookieAward);
  Push(m_pRookieAward, L1);
  VL_MAIN("LotteryAward_Main", m_pLotteryAward);
  Push(m_pLotteryAward, L1);
  BindAwardHallTabs(m_pLotteryAward, &m_pLotteryAward->m_nTab);
  VL_MAIN("WorldCup_Main", m_pWorldCup);  // 170
  Push(m_pWorldCup, L1);
  source.Help("WorldCup_Help");
  VL_MAIN("YCBM_Main", m_pYCBM);
  Push(m_pYCBM, L1);
  source.Help("YCBM_Help");
  // Reached only when every main function above gave a dialog of the expected class.
  return 1;
}

#undef VL_MAIN

// Copies the three festival times of the current server into the window and fills its text from
// text row 7608. The times are stored before the text is looked up, so they are set even when the
// row is missing.
void CVLMClient_GUI_Chain::SetUpFestival() {
  // A server without a server-data row has no festival: the window keeps its empty text.
  const CVLMCommon_Table_GSData* row = g_Global.QueryGSData(g_Global.m_Login.GetCurGSID());
  if (row == nullptr || m_pKungHeiFatChoi == nullptr) return;
  for (int i = 0; i < 3; ++i) m_pKungHeiFatChoi->m_dwFestival[i] = row->m_dwHongBaoTime[i];
  const CVLMClient_Table_ShowInfo* text = g_Global.m_TableShowInfoMgr.Query(7608);
  if (text == nullptr) return;
  boost::wformat format(text->m_wstrText);
  // With the error bits off, a text row that has too few or too many placeholders gives an
  // imperfect text instead of throwing while the arguments are fed in or the string is built.
  format.exceptions(boost::io::no_error_bits);
  // The festival's dates are the server's (UTC+8) calendar, as the window's own.
  format % CVLMClient_GUI_KungHeiFatChoi::FormatDate(row->m_dwHongBaoTime[0]) %
      CVLMClient_GUI_KungHeiFatChoi::FormatDate(row->m_dwHongBaoTime[1] - 86400u) %
      static_cast<int>(CVLMCommon::m_TableConfig.m_dValue21 * 100);
  const std::wstring markup = format.str();
  // The dynamic_cast covers both a missing control 1400 and one of another class; in either case
  // the text is dropped.
  if (CRXGUI_Cooking* rich = dynamic_cast<CRXGUI_Cooking*>(m_pKungHeiFatChoi->Query(1400))) {
    rich->SetXML(markup.c_str(), 0, 1, 0);
    rich->SetClip(0, 0, 512, 512);
  }
}

// Gives the members a defined value for the constructor and again after Release. A window member
// added to the class needs a line here too, otherwise the null tests across the chain would read
// an unset pointer before the build and a stale one after a release.
void CVLMClient_GUI_Chain::NullDialogs() {
  m_pEquipBag = nullptr;
  m_pWatchEquipAll = nullptr;
  m_pWatchOther = nullptr;
  m_pWatchOther2 = nullptr;
  m_pWatchOther3 = nullptr;
  m_pBag = nullptr;
  m_pBase = nullptr;
  m_pTrade = nullptr;
  m_pHead = nullptr;
  m_pTarget = nullptr;
  m_pTip = nullptr;
  m_pProgress = nullptr;
  m_pChat = nullptr;
  m_pBooth = nullptr;
  m_pVendor = nullptr;
  m_pMenu = nullptr;
  m_pTeamMate = nullptr;
  m_pNpcDlg = nullptr;
  m_pNpcDlg2 = nullptr;
  m_pTask = nullptr;
  m_pRadar = nullptr;
  m_pMiniMap = nullptr;
  m_pPortalMap = nullptr;
  m_pWorldMap = nullptr;
  m_pStorage = nullptr;
  m_pShop = nullptr;
  m_pShopShenmi = nullptr;
  m_pToolTip = nullptr;
  m_pEquipTip = nullptr;
  m_pEquipTip2 = nullptr;
  m_pEquipTip3 = nullptr;
  m_pNpcSearch = nullptr;
  m_pTeam = nullptr;
  m_pTeamApply = nullptr;
  m_pFindTeam = nullptr;
  m_pTeamRaid = nullptr;
  m_pRolling = nullptr;
  m_pMsgBox = nullptr;
  m_pBuffer = nullptr;
  m_pItemLink = nullptr;
  m_pRevolvingTip = nullptr;
  m_pRevolvingTip2 = nullptr;
  m_pRevolvingTip3 = nullptr;
  m_pTaskPanes = nullptr;
  m_pCopyInfo = nullptr;
  m_pBaoShiHeCheng = nullptr;
  m_pEquipGaiZao = nullptr;
  m_pEquipChange = nullptr;
  m_pEquipHun = nullptr;
  m_pSceneEffect = nullptr;
  m_pFriend = nullptr;
  m_pSearchFriend = nullptr;
  m_pFriendChat = nullptr;
  m_pFriendHistroy = nullptr;
  m_pLeiTaiResult = nullptr;
  m_pEquipDurable = nullptr;
  m_pYaBao = nullptr;
  m_pHorn = nullptr;
  m_pHuoDongTip = nullptr;
  m_pHuoDongTipTime = nullptr;
  m_pGuild = nullptr;
  m_pGuildQuery = nullptr;
  m_pGuildChallenge = nullptr;
  m_pHelp = nullptr;
  m_pGMWnd = nullptr;
  m_pSettingWnd = nullptr;
  m_pFaceBox = nullptr;
  m_pBillBoard = nullptr;
  m_pAvatar = nullptr;
  m_pMailMenu = nullptr;
  m_pMail = nullptr;
  m_pTaskNeedItem = nullptr;
  m_pYYSG = nullptr;
  m_pCuoHe = nullptr;
  m_pExit = nullptr;
  m_pCopyTip = nullptr;
  m_pChallenge = nullptr;
  m_pShowText = nullptr;
  m_pPoPoDlg = nullptr;
  m_pPoPoDlg2 = nullptr;
  m_pPoPoDlg3 = nullptr;
  m_pNewTitle = nullptr;
  m_pDanYao = nullptr;
  m_pDanYao2 = nullptr;
  m_pDrawCard = nullptr;
  m_pHeCheng = nullptr;
  m_pChengJiu = nullptr;
  m_pGetAwards = nullptr;
  m_pGuildWarShow = nullptr;
  m_pEquipJianDing = nullptr;
  m_pGaiZaoDlg = nullptr;
  m_pEquipBack = nullptr;
  m_pZuoQiQiangHua = nullptr;
  m_pFriendSetting = nullptr;
  m_pAutoFight = nullptr;
  m_pRookieJoin = nullptr;
  m_pMoneyTree = nullptr;
  m_pRMBShop = nullptr;
  m_pAntiAddiction = nullptr;
  m_p4In1 = nullptr;
  m_pYunBiaoLing = nullptr;
  m_pRMB2YXB = nullptr;
  m_pChatHistroy = nullptr;
  m_pChallengeAward = nullptr;
  m_pLieMing = nullptr;
  m_pMingGeBag = nullptr;
  m_pGift = nullptr;
  m_pReceiveGift = nullptr;
  m_pRemoveAssets = nullptr;
  m_pBuyRMB = nullptr;
  m_pSellRMB = nullptr;
  m_pFlower = nullptr;
  m_pMyFlowers = nullptr;
  m_pGetZhenQi = nullptr;
  m_pKungHeiFatChoi = nullptr;
  m_p8In1 = nullptr;
  m_pGuaJiMap = nullptr;
  m_pVIPShop = nullptr;
  m_pPayAward = nullptr;
  m_pZhenQiAward = nullptr;
  m_pChuangGuan = nullptr;
  m_pDaySign = nullptr;
  m_pEquipQiangHuaMove = nullptr;
  m_pEquipTL3TOTL4 = nullptr;
  m_pGMWatchItem = nullptr;
  m_pMingGeChange = nullptr;
  m_pItemGetBack = nullptr;
  m_pJingMai = nullptr;
  m_pXiBian = nullptr;
  m_pPayGift = nullptr;
  m_pPayGift2 = nullptr;
  m_pPK2V2 = nullptr;
  m_pAvatarSouls = nullptr;
  m_pActivationSoul = nullptr;
  m_pAvatarAddAttrs = nullptr;
  m_pWatchSoul = nullptr;
  m_pDeadMsgBox = nullptr;
  m_pGuildHouse = nullptr;
  m_pCouplePropose = nullptr;
  m_pCoupleRequest = nullptr;
  m_pCoupleWeddingC = nullptr;
  m_pCoupleWeddingR = nullptr;
  m_pCoupleInfo = nullptr;
  m_pCoupleHoneymoon = nullptr;
  m_pDivorce = nullptr;
  m_pMSYBS = nullptr;
  m_pGuildDissolution = nullptr;
  m_pReport = nullptr;
  m_pSix = nullptr;
  m_pFengLing = nullptr;
  m_pChangeFengLing = nullptr;
  m_pBuyFengLing = nullptr;
  m_pJueZhanTianJingCheng = nullptr;
  m_pFiveDayAward = nullptr;
  m_pRookieAward = nullptr;
  m_pFengLingAttr = nullptr;
  m_pAnswer = nullptr;
  m_pLottery = nullptr;
  m_pActiveCodeWnd = nullptr;
  m_pLotteryAward = nullptr;
  m_pWorldCup = nullptr;
  m_pYCBM = nullptr;
  m_SkillHelper.m_pSkill = nullptr;
}

// ---- drag and pick ----

namespace {

// A control of the dialog by id (null for a missing dialog or control, or an id past the
// 16-bit range).
CRXGUI_Control* ControlOf(CRXGUI_Dialog* pDialog, long lID) {
  // The range test comes before the cast, because Query takes a 16-bit id: without it 65546 would
  // wrap to 10 and reach an unrelated control.
  if (pDialog == nullptr || lID < 0 || lID > 0xffff) return nullptr;
  return pDialog->Query(static_cast<WORD>(lID));
}
// An icon back to its normal picture; a button enabled. Anything else is skipped.
void NormalFrame(CRXGUI_Control* pControl) {
  if (CRXGUI_ImageList* icon = dynamic_cast<CRXGUI_ImageList*>(pControl)) icon->SetFrame(0);
}
void Enable(CRXGUI_Control* pControl) {
  if (CRXGUI_Button* button = dynamic_cast<CRXGUI_Button*>(pControl)) button->Disable(0);
}
void ShowControl(CRXGUI_Control* pControl) {
  if (pControl != nullptr) pControl->Show(1);
}

}  // namespace

// Records the slot picked up from a numbered source; 255 clears it. A source number outside the
// table is ignored here and reads as 255 in GetPickedSlot, so callers need no range test.
void CVLMClient_GUI_Chain::SetPickedSlot(BYTE bySource, BYTE bySlot) {
  if (bySource < msc_nPicks) m_PickedSlot[bySource] = bySlot;
}

BYTE CVLMClient_GUI_Chain::GetPickedSlot(BYTE bySource) const {
  return bySource < msc_nPicks ? m_PickedSlot[bySource] : 255;
}

// Looks at m_pDragItem and at the numbered sources from 1 on. Index 0 and the separate m_nPick
// fields are not consulted, so a pick held in one of those alone gives 0.
int CVLMClient_GUI_Chain::IsDragging() const {
  if (m_pDragItem != nullptr) return 1;
  for (size_t i = 1; i < msc_nPicks; ++i)
    if (m_PickedSlot[i] != 255) return 1;
  return 0;
}

// Finds the icon the dragged item was taken from. m_dwPlace selects the window, 1 for m_pEquipBag,
// 2 for m_pBag and 3 for m_pStorage, and m_byPlaceKind serves as the slot number in it. Any other
// place, or a window not built yet, gives null, which NormalFrame accepts.
CRXGUI_Control* CVLMClient_GUI_Chain::GetDragSourceIcon() {
  if (m_pDragItem == nullptr) return nullptr;
  const BYTE slot = m_pDragItem->m_byPlaceKind;
  switch (m_pDragItem->m_dwPlace) {
    case 1: return m_pEquipBag != nullptr ? m_pEquipBag->GetSlotIcon(slot) : nullptr;
    case 2: return m_pBag != nullptr ? m_pBag->GetSlotIcon(slot) : nullptr;
    case 3: return m_pStorage != nullptr ? m_pStorage->GetSlotIcon(slot) : nullptr;
    default: return nullptr;
  }
}

// The same lookup as GetDragSourceIcon for the slot's button; the two switches must agree on the
// place numbers.
CRXGUI_Control* CVLMClient_GUI_Chain::GetDragSourceButton() {
  if (m_pDragItem == nullptr) return nullptr;
  const BYTE slot = m_pDragItem->m_byPlaceKind;
  switch (m_pDragItem->m_dwPlace) {
    case 1: return m_pEquipBag != nullptr ? m_pEquipBag->GetSlotButton(slot) : nullptr;
    case 2: return m_pBag != nullptr ? m_pBag->GetSlotButton(slot) : nullptr;
    case 3: return m_pStorage != nullptr ? m_pStorage->GetSlotButton(slot) : nullptr;
    default: return nullptr;
  }
}

void CVLMClient_GUI_Chain::RemoveDragIcon() { g_Global.m_GUI_Mgr.m_Cursor.SetDragIcon(nullptr, 0); }

// Puts back the visible traces of a drag and forgets all picks. Unlike DropShortcut and DropTrade
// it leaves the shortcut and the trade item where they were.
void CVLMClient_GUI_Chain::CancelDrag() {
  if (m_pDragItem != nullptr) {
    // The icon has to be looked up while m_pDragItem is still set, since GetDragSourceIcon reads
    // the place and slot from it.
    NormalFrame(GetDragSourceIcon());
    m_pDragItem = nullptr;
  }
  if (m_nPickShortcut != 255 && m_pBase != nullptr) {
    // The slot's button text, icon and timer are made visible again, so the slot looks filled once
    // more.
    if (CRXGUI_Button* button = m_pBase->QuerySlotButton(m_nPickShortcut)) button->m_Text.Show(1);
    ShowControl(m_pBase->QuerySlotIcon(m_nPickShortcut));
    ShowControl(m_pBase->QuerySlotTimer(m_nPickShortcut));
  }
  // The range test protects the cast to BYTE: -1 would turn into 255 and 300 into 44, and the
  // wrong skill's icon would be reset.
  if (m_nPickSkill >= 0 && m_nPickSkill <= 255) NormalFrame(m_SkillHelper.GetSkillIcon(static_cast<BYTE>(m_nPickSkill)));
  // Saved before ResetPicks wipes the table, so that RefreshSlot can still be told the slot but
  // runs when no pick is recorded any more.
  const BYTE star = m_PickedSlot[14];
  ResetPicks();
  if (star != 255 && m_pMingGeBag != nullptr) m_pMingGeBag->RefreshSlot(star);
  RemoveDragIcon();
}

void CVLMClient_GUI_Chain::RestoreSkill() {
  if (m_nPickSkill >= 0 && m_nPickSkill <= 255) NormalFrame(m_SkillHelper.GetSkillIcon(static_cast<BYTE>(m_nPickSkill)));
  m_nPickSkill = -1;
  RemoveDragIcon();
}

// Recognises the window by the address of the field, not by its value, so callers must pass the
// chain's own member; a reference to a copy would match no branch and only the copy would be
// cleared. In each branch the slot's icon goes back to its normal frame and its button is enabled,
// with control ids that differ from window to window.
void CVLMClient_GUI_Chain::RestoreNamed(BYTE& byField) {
  const BYTE slot = byField;
  if (&byField == &m_nPickBaoShiHeCheng) {
    if (m_pBaoShiHeCheng != nullptr) {
      NormalFrame(m_pBaoShiHeCheng->GetSlotIcon(slot));
      // The button's control id is one above the slot, so slot 2 is control 3. The
      // m_pEquipJianDing and m_pEquipBack branches use the slot itself as the id, control 2 for
      // the same slot.
      Enable(ControlOf(m_pBaoShiHeCheng, slot + 1L));
    }
  } else if (&byField == &m_nPickEquipGaiZao) {
    if (m_pEquipGaiZao != nullptr) {
      NormalFrame(m_pEquipGaiZao->GetSlotIcon(slot));
      Enable(ControlOf(m_pEquipGaiZao, slot + 1L));
    }
  } else if (&byField == &m_nPickEquipJianDing) {
    // The chain holds no identification window until one is made known to it.
    if (m_pEquipJianDing != nullptr) {
      NormalFrame(m_pEquipJianDing->GetSlotIcon(slot));
      Enable(ControlOf(m_pEquipJianDing, slot));
    }
  } else if (&byField == &m_nPickEquipBack) {
    if (m_pEquipBack != nullptr) {
      NormalFrame(m_pEquipBack->GetSlotIcon(slot));
      Enable(ControlOf(m_pEquipBack, slot));
    }
  } else if (&byField == &m_nPickEquipChange || &byField == &m_nPickEquipHun) {
    // The exchange's and the soul's slot buttons are 1 + slot, their icons 1001 + slot.
    CRXGUI_Dialog* window = &byField == &m_nPickEquipChange ? static_cast<CRXGUI_Dialog*>(m_pEquipChange)
                                                              : static_cast<CRXGUI_Dialog*>(m_pEquipHun);
    // For slot 3 this resets icon 1004 and enables button 4. Both windows go through ControlOf,
    // which also copes with a window that is null.
    NormalFrame(ControlOf(window, 1001L + slot));
    Enable(ControlOf(window, slot + 1L));
  } else if (&byField == &m_nPickZuoQiQiangHua) {
    // This window and m_pTaskNeedItem have fixed control ids for the picked item, so the slot
    // value plays no part: icon 3 and button 2 here, icon 1000 and button 0 there.
    NormalFrame(ControlOf(m_pZuoQiQiangHua, 3));
    Enable(ControlOf(m_pZuoQiQiangHua, 2));
  } else if (&byField == &m_nPickTaskNeedItem) {
    NormalFrame(ControlOf(m_pTaskNeedItem, 1000));
    Enable(ControlOf(m_pTaskNeedItem, 0));
  }
  // byField is a reference, so this clears the chain's member itself and the next press no longer
  // sees the pick.
  byField = 255;
  RemoveDragIcon();
}

// The counterpart of RestoreNamed for the picks kept in m_PickedSlot. Sources without a case,
// among them 14, 18 and 21, only have their entry cleared; the mouse handlers deal with the
// windows of 14 and 21 themselves.
void CVLMClient_GUI_Chain::RestoreSource(BYTE bySource) {
  const long slot = GetPickedSlot(bySource);
  // The forging windows' slot icons sit at control ids slot + 10.
  auto forgeSlot = [this, slot](auto* pDialog) {
    if (pDialog != nullptr) NormalFrame(pDialog->GetSlotIcon(static_cast<WORD>(slot + 10)));
    Enable(ControlOf(pDialog, slot + 10));
  };
  switch (bySource) {
    case 12:
      forgeSlot(m_p4In1);
      break;
    case 13:
      forgeSlot(m_p8In1);
      break;
    case 15:
      forgeSlot(m_pEquipQiangHuaMove);
      break;
    case 16:
      forgeSlot(m_pEquipTL3TOTL4);
      break;
    case 17:
      // Icon and button are 100 apart: slot 5 has icon 105 and button 5.
      NormalFrame(ControlOf(m_pJingMai, slot + 100));
      Enable(ControlOf(m_pJingMai, slot));
      break;
    case 19:
      // Slot 3 has icon 23 and button 13.
      NormalFrame(ControlOf(m_pAvatarAddAttrs, slot + 20));
      Enable(ControlOf(m_pAvatarAddAttrs, slot + 10));
      break;
    case 20:
      // The ids are fixed, so the slot number is not used.
      NormalFrame(ControlOf(m_pCoupleInfo, 24));
      Enable(ControlOf(m_pCoupleInfo, 21));
      break;
    default: break;
  }
  SetPickedSlot(bySource, 255);
  RemoveDragIcon();
}

// Takes the held shortcut off the hero's bar, where CancelDrag would show it again in its slot.
// Without a hero only the pick itself is dropped.
void CVLMClient_GUI_Chain::DropShortcut() {
  const BYTE slot = m_nPickShortcut;
  m_pDragItem = nullptr;
  RemoveDragIcon();
  if (CVLMClient_Hero* hero = g_Global.m_pHero) hero->RemoveShortcut(slot);
  m_nPickShortcut = 255;
}

// Asks the trade window to request the removal of the held item. The pick is cleared whether or
// not the window exists.
void CVLMClient_GUI_Chain::DropTrade() {
  const BYTE slot = m_nPickTrade;
  m_pDragItem = nullptr;
  RemoveDragIcon();
  if (m_pTrade != nullptr) m_pTrade->RequestRemoveItem(slot);
  m_nPickTrade = 255;
}

// Gives one dialog the press or the release and reduces its answer to 0 or 1. A missing dialog
// counts as not having taken it, so the callers treat it like a click outside the window and put
// the pick back.
int CVLMClient_GUI_Chain::Offer(CRXGUI_Dialog* pDialog, Button button, DWORD wParam, long lParam) {
  if (pDialog == nullptr) return 0;
  const int taken = button == Button::LDown ? pDialog->OnLButtonDown(wParam, lParam) : pDialog->OnLButtonUp(wParam, lParam);
  return taken != 0 ? 1 : 0;
}

int CVLMClient_GUI_Chain::OfferRight(CRXGUI_Dialog* pDialog, DWORD wParam, long lParam) {
  return pDialog != nullptr && pDialog->OnRButtonDown(wParam, lParam) != 0 ? 1 : 0;
}

int CVLMClient_GUI_Chain::OnLButtonDown(DWORD wParam, long lParam) { return OnLeft(Button::LDown, wParam, lParam); }

int CVLMClient_GUI_Chain::OnLButtonUp(DWORD wParam, long lParam) { return OnLeft(Button::LUp, wParam, lParam); }

// Shared by press and release. The states are tested in a fixed order and the first one that
// settles the event returns, so an earlier block hides the later ones. Only when none of them does
// so does the event reach the normal dispatch of the base class.
int CVLMClient_GUI_Chain::OnLeft(Button button, DWORD wParam, long lParam) {
  const bool down = button == Button::LDown;
  CVLMClient_GUI_Cursor& cursor = g_Global.m_GUI_Mgr.m_Cursor;
  auto offer = [&](CRXGUI_Dialog* pDialog) { return Offer(pDialog, button, wParam, lParam); };
  if (down) {
    if (m_pToolTip != nullptr) m_pToolTip->Show(0);
    // Repair mode: only the bag and the character window take presses.
    if (cursor.GetMode() == 6) {
      // The walk ends at the first of the two windows that takes the press. The result is 1 even
      // when neither did, so in this mode a press outside them goes nowhere else.
      for (CRXGUI_Dialog* d = m_Layer[L1].Head(); d != nullptr; d = m_Layer[L1].Next(d)) {
        if (d->m_bShow == 0 || (d != m_pBag && d != m_pEquipBag)) continue;
        if (d->OnLButtonDown(wParam, lParam) != 0) break;
      }
      return 1;
    }
    // In mode 10 only m_pXiBian is offered the press, and a press that misses it is swallowed too.
    if (cursor.GetMode() == 10) {
      offer(m_pXiBian);
      return 1;
    }
  }
  // m_pBase gets the first chance, since a shortcut can be moved to another slot there. If it
  // refuses, the shortcut is removed, and a release outside counts as much as a press. Either way
  // the event ends here.
  if (m_nPickShortcut != 255) {
    if (offer(m_pBase) == 0) DropShortcut();
    return 1;
  }
  if (m_nPickTrade != 255) {
    if (offer(m_pTrade) == 0) DropTrade();
    return 1;
  }
  // Differs from the two blocks above: when m_pBase takes the event there is no return, and the
  // checks below go on.
  if (m_nPickSkill != -1 && offer(m_pBase) == 0) {
    RestoreSkill();
    return 1;
  }
  for (BYTE* field : {&m_nPickBaoShiHeCheng, &m_nPickEquipGaiZao, &m_nPickEquipChange, &m_nPickEquipJianDing,
                      &m_nPickEquipBack, &m_nPickZuoQiQiangHua, &m_nPickEquipHun, &m_nPickTaskNeedItem}) {
    // Only a refusal by the bag ends the event here and restores the source window's slot. When
    // the bag takes it, the loop and the checks after it continue.
    if (*field != 255 && offer(m_pBag) == 0) {
      RestoreNamed(*field);
      return 1;
    }
  }
  // The numbered sources from 12 to 21. The first one with a slot settles the event: either a
  // window takes it and the function returns, or the pick is put back and CancelDrag clears the
  // rest.
  for (BYTE source = 12; source <= 21; ++source) {
    const BYTE slot = m_PickedSlot[source];
    if (slot == 255) continue;
    switch (source) {
      case 14:
        // The second window is offered the event only if the first refuses it. When both do, a
        // press asks whether to discard the held item, while a release merely redraws its slot.
        if (offer(m_pMingGeBag) != 0 || offer(m_pMingGeChange) != 0) return 1;
        if (m_pMingGeBag != nullptr) {
          if (down)
            m_pMingGeBag->AskDiscard(slot);
          else
            m_pMingGeBag->RefreshSlot(slot);
        }
        break;
      case 17: {
        // Both windows are offered the event even if the first has taken it, so the two results
        // are kept apart and tested together afterwards. A press goes to m_pXiBian first and a
        // release to m_pJingMai first; keep that difference when merging the branches.
        int wash = 0;
        int meridian = 0;
        if (down) {
          wash = offer(m_pXiBian);
          meridian = offer(m_pJingMai);
          if (wash != 0) SetZOrder(m_pXiBian, 1);
        } else {
          meridian = offer(m_pJingMai);
          wash = offer(m_pXiBian);
        }
        if (wash != 0 || meridian != 0) return 1;
        RestoreSource(source);
        break;
      }
      // Both are placed on m_pBase. Source 20 has an icon and a button to restore in its window,
      // while 18 has neither and is cleared by the CancelDrag below.
      case 18:
      case 20:
        if (offer(m_pBase) != 0) return 1;
        if (source == 20) RestoreSource(source);
        break;
      case 21:
        if (offer(m_pFengLing) != 0) return 1;
        if (m_pFengLing != nullptr) m_pFengLing->EnableSlot(slot);
        break;
      default:  // 12, 13, 15, 16, 19: placed on the bag
        if (offer(m_pBag) != 0) return 1;
        RestoreSource(source);
        break;
    }
    CancelDrag();
    return 1;
  }
  // A split is pending, started from the bag (1) or the storage (2). A click its window refuses
  // ends the split and is swallowed; one it takes passes on to the normal dispatch with the split
  // still pending.
  if (m_nSplitOwner == 1 || m_nSplitOwner == 2) {
    if (offer(m_nSplitOwner == 1 ? static_cast<CRXGUI_Dialog*>(m_pBag) : m_pStorage) == 0) {
      m_nSplitOwner = 0;
      cursor.SetMode(0, 1);
      return 1;
    }
  }
  return down ? CRXGUI_Chain::OnLButtonDown(wParam, lParam) : CRXGUI_Chain::OnLButtonUp(wParam, lParam);
}

// A right press gives up whatever is held, testing the states in much the same order as OnLeft.
// The return value decides whether the press is used up: 0 lets it go on, 1 ends it here.
int CVLMClient_GUI_Chain::OnRButtonDown(DWORD wParam, long lParam) {
  CVLMClient_GUI_Cursor& cursor = g_Global.m_GUI_Mgr.m_Cursor;
  // The first three let the right press reach the world too.
  if (m_nPickShortcut != 255) {
    DropShortcut();
    return 0;
  }
  if (m_nPickTrade != 255) {
    DropTrade();
    return 0;
  }
  if (m_nPickSkill != -1) {
    RestoreSkill();
    return 0;
  }
  // These six also return 0. The other two named picks are left out because they have blocks of
  // their own below, where giving them up returns 1.
  for (BYTE* field : {&m_nPickBaoShiHeCheng, &m_nPickEquipGaiZao, &m_nPickEquipChange, &m_nPickEquipJianDing,
                      &m_nPickEquipBack, &m_nPickEquipHun}) {
    if (*field != 255) {
      RestoreNamed(*field);
      return 0;
    }
  }
  // The bag is offered the press first, and the pick is given up only if it refuses. When the bag
  // takes it, the pick stays and the checks below still run.
  if (m_nPickZuoQiQiangHua != 255 && OfferRight(m_pBag, wParam, lParam) == 0) {
    RestoreNamed(m_nPickZuoQiQiangHua);
    return 1;
  }
  if (m_nPickTaskNeedItem != 255) {
    RestoreNamed(m_nPickTaskNeedItem);
    return 1;
  }
  // No window is offered the press here, unlike in OnLeft: the first occupied source is simply put
  // back. For source 14 this means a redraw of the slot and no question about discarding.
  for (BYTE source = 12; source <= 21; ++source) {
    const BYTE slot = m_PickedSlot[source];
    if (slot == 255) continue;
    switch (source) {
      case 14:
        if (m_pMingGeBag != nullptr) m_pMingGeBag->RefreshSlot(slot);
        break;
      // Nothing to restore in a window; the CancelDrag after the switch clears the entry.
      case 18: break;
      case 21:
        if (m_pFengLing != nullptr) m_pFengLing->EnableSlot(slot);
        break;
      default: RestoreSource(source); break;
    }
    CancelDrag();
    return 1;
  }
  if (m_nSplitOwner == 1 || m_nSplitOwner == 2) {
    // As with the left button, a press the owning window refuses ends the split.
    if (OfferRight(m_nSplitOwner == 1 ? static_cast<CRXGUI_Dialog*>(m_pBag) : m_pStorage, wParam, lParam) == 0) {
      m_nSplitOwner = 0;
      cursor.SetMode(0, 1);
      return 1;
    }
  }
  // The right button is the way out of repair mode. Mode 10 is not ended here.
  if (cursor.GetMode() == 6) {
    cursor.SetMode(0, 1);
    return 1;
  }
  // An item dragged from one of the three places goes back last, after the picks above have had
  // their turn. The icon is reset before the pointer is cleared, because the lookup needs it.
  if (m_pDragItem != nullptr) {
    NormalFrame(GetDragSourceIcon());
    m_pDragItem = nullptr;
    RemoveDragIcon();
    return 1;
  }
  return CRXGUI_Chain::OnRButtonDown(wParam, lParam);
}
