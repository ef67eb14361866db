/*
 * Brings up the client's GUI and keeps its three dialog chains at the same screen size. Init works
 * in a fixed order: registrations, global scripts, then the chains. It builds the modal and login
 * chains but only registers the dialogs of the game chain, which ReloadChain creates later and
 * ResetWorld hides or frees depending on the game state. The stored screen size serves as the old
 * size of the next resize.
 */
#include "VLMClient_GUI_Mgr.h"

#include <imm.h>

#include <algorithm>

#include "RXGUI_Scrpit.h"
#include "RXGUI_Scrpit_Lua.h"
#include "RXGraphics.h"
#include "RXKernel_Memory.h"
#include "RXKernel_String.h"
#include "VLMClient_Global.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Skill.h"
#include "VLMCommon_Table_SkillMgr.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_SkillHelper.h"

namespace {

// A Lua global of the state as a string or a number; the fallback when it is missing or of
// another type.
std::string GlobalString(lua_State* L, const char* name, const std::string& fallback) {
  // The exact type is tested because lua_tostring would also accept a number. The text is copied
  // before the pop, since Lua may collect the string once it is off the stack.
  lua_getglobal(L, name);
  std::string value = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : fallback;
  lua_pop(L, 1);
  return value;
}

double GlobalNumber(lua_State* L, const char* name, double fallback) {
  lua_getglobal(L, name);
  // A numeric string such as "15" does not count as a number here and gives the fallback.
  const double value = lua_type(L, -1) == LUA_TNUMBER ? lua_tonumber(L, -1) : fallback;
  lua_pop(L, 1);
  return value;
}

// The render (screen) size of the game object.
void RenderSize(DWORD* pWidth, DWORD* pHeight) {
  *pWidth = 800;
  *pHeight = 600;
  // Width and height fall back separately, so a zero in one keeps its default without touching the
  // other.
  if (CRXGraphics* graphics = CRXGraphics::getSingletonPtr()) {
    if (graphics->m_Present.BackBufferWidth != 0) *pWidth = graphics->m_Present.BackBufferWidth;
    if (graphics->m_Present.BackBufferHeight != 0) *pHeight = graphics->m_Present.BackBufferHeight;
  }
}

}  // namespace

// The size starts at 800 x 600, the layout the dialogs are built in, so that the first
// SetScreenSize has the right old size.
CVLMClient_GUI_Mgr::CVLMClient_GUI_Mgr()
    : m_nScreenWidth(800), m_nScreenHeight(600), m_fGoodEquipAttr(0.0f), m_pIMEEdit(nullptr), m_byBoardAlpha(255),
      m_byBoardAlpha2(255), m_bAltBoards(0), m_nReliveCountdown(0), m_bCommandBlocked(0), m_hWnd(nullptr),
      m_hIMC(nullptr), m_bIMCTaken(0) {
  for (int& size : m_nFontSize) size = 15;
}

CVLMClient_GUI_Mgr::~CVLMClient_GUI_Mgr() {
  for (CScreenEffect* slot : {&m_PetalEffect, &m_ScreenEffect}) {
    if (slot->pModel != nullptr) RX_DELETE(slot->pModel);
    slot->pModel = nullptr;
  }
  for (auto& entry : m_TexCache) RX_DELETE(entry.second);
  m_TexCache.clear();
}

int CVLMClient_GUI_Mgr::Init(HWND hWnd, CRXGUI_Scrpit* pScrpit) {
  m_hWnd = hWnd;
  int result = 1;
  // 1: the preview models.
  m_ModelMgr.Init();
  m_ModelMgr.SetupCameras();
  lua_State* L = pScrpit != nullptr ? pScrpit->m_pLuaState : nullptr;
  // Without a Lua state only the preview models are set up.
  if (L == nullptr) return 0;
  // 2: ids, styles, functions.
  RegisterLua(pScrpit, 0);
  // 3: the global scripts.
  if (pScrpit->Load(L"gui/script/Global.lua") == 0) result = 0;
  // A global script that fails only lowers the result; the later steps still run and use the
  // fallbacks for missing globals.
  if (pScrpit->Load(L"gui/script/g_Font.lua") == 0) result = 0;
  // 4: the fonts and the revive countdown.
  m_strFont = GlobalString(L, "g_Font", "");
  CRXKernel_String::Ansi2Unicode(m_strFont.c_str(), m_strFontW);
  m_strBigFont = GlobalString(L, "g_BigFont", "");
  CRXKernel_String::Ansi2Unicode(m_strBigFont.c_str(), m_strBigFontW);
  m_nReliveCountdown = static_cast<int>(GlobalNumber(L, "g_DaoJiShi2Relive", 0.0));
  // 5-7: the chains.
  if (m_ModalChain.Init(pScrpit) == 0) {
    MessageBoxW(hWnd, L"m_ModalChain Failure", L"m_ModalChain Failure", MB_OK);
    result = 0;
  }
  if (m_Chain.RegisterDialogs(pScrpit) == 0) {
    MessageBoxW(hWnd, L"m_Chain Failure", L"m_Chain Failure", MB_OK);
    result = 0;
  }
  if (m_LoginChain.Init(pScrpit) == 0) {
    MessageBoxW(hWnd, L"m_LoginChain Failure", L"m_LoginChain Failure", MB_OK);
    result = 0;
  }
  // 8: values for the item tips, the rankings and the actors.
  m_fGoodEquipAttr = static_cast<float>(std::min(1.0, std::max(0.0, GlobalNumber(L, "g_GoodEquipAttr", 0.0) / 100.0)));
  m_strSLRank = GlobalString(L, "g_SL_Rank", "");
  m_strSLRankLast = GlobalString(L, "g_SL_RankLast", "");
  // The current value is the fallback, so a script without this global leaves the scale unchanged.
  g_Global.m_f14Scale = static_cast<float>(GlobalNumber(L, "g_14scale", g_Global.m_f14Scale));
  // 9-10: the novice guide's surface and its script.
  RegisterLua(pScrpit, 1);
  g_Global.m_SpecialTask.ClearScript();
  // Unlike the failures above, this one ends Init at once, so the resize below does not take
  // place.
  if (pScrpit->Load(L"gui/script/Rookie.lua") == 0) return 0;
  pScrpit->Call(const_cast<char*>("Rookie_Main"));
  // 11: the chains take the window's size.
  DWORD width = 0;
  DWORD height = 0;
  RenderSize(&width, &height);
  if (width != 800 || height != 600) SetScreenSize(static_cast<int>(width), static_cast<int>(height));
  return result;
}

void CVLMClient_GUI_Mgr::Release() {
  m_ModalChain.Release();
  m_LoginChain.Release();
  m_FlyTextTip.Clear();
}

int CVLMClient_GUI_Mgr::ReloadChain() {
  // A dialog in the first layer is taken as the sign that the chain exists, so a repeated call
  // builds nothing twice.
  if (m_Chain.m_Layer[0].Head() != nullptr) return 1;
  if (m_Chain.CreateDialogs(&g_Global.m_Scrpit) == 0) {
    MessageBoxW(g_Global.m_hWnd, L"m_GUI_Chain Reload Failure", L"m_GUI_Chain Reload Failure", MB_OK);
    return 0;
  }
  DWORD width = 0;
  DWORD height = 0;
  RenderSize(&width, &height);
  // The new dialogs are still in the 800 x 600 layout, while m_nScreenWidth and m_nScreenHeight
  // may already hold the real size. Passing those as the old size would give, say, 1024 x 768 to
  // 1024 x 768 and leave the dialogs unscaled.
  if (width != 800 || height != 600) m_Chain.SetSize(800, 600, width, height);
  m_bCommandBlocked = 0;
  return 1;
}

void CVLMClient_GUI_Mgr::ResetWorld() {
  m_ModalChain.CloseAll();
  const int state = g_Global.GetState();
  // In these two states the dialogs are only hidden and stay built. In any other state they are
  // freed, and ReloadChain has to create them again.
  if (state == F_GAME || state == F_WAITMAPLOADING) {
    m_Chain.HideAll();
    return;
  }
  // The stage ends before the dialogs go (the guide takes its arrow back from its dialog).
  g_Global.m_SpecialTask.FinishStepOnEvent(0);
  m_Chain.Release();
  m_ModelMgr.ReleaseAll();
  // The input method's edit may have gone with the chain, so its pointer is cleared and the
  // context is given back to the window.
  EnableIME(nullptr, 1);
}

void CVLMClient_GUI_Mgr::SetScreenSize(int nWidth, int nHeight) {
  // An empty size is ignored, so the last real size stays as the base of the next resize.
  if (nWidth <= 0 || nHeight <= 0) return;
  const DWORD width = static_cast<DWORD>(nWidth);
  const DWORD height = static_cast<DWORD>(nHeight);
  m_ModalChain.SetSize(m_nScreenWidth, m_nScreenHeight, width, height);
  m_Chain.SetSize(m_nScreenWidth, m_nScreenHeight, width, height);
  m_LoginChain.SetSize(m_nScreenWidth, m_nScreenHeight, width, height);
  // Stored only after the three chains have been resized, because each of them needs the old size.
  m_nScreenWidth = width;
  m_nScreenHeight = height;
}

int CVLMClient_GUI_Mgr::GetClientFontSize(int nStyle) const {
  return nStyle >= 0 && nStyle < msc_nTextStyles ? m_nFontSize[nStyle] : 15;
}

void CVLMClient_GUI_Mgr::setClientFontSize(int nStyle, int nSize) {
  if (nStyle < 0 || nStyle >= msc_nTextStyles) return;
  g_Global.m_GUI_Mgr.m_nFontSize[nStyle] = nSize;
}

void CVLMClient_GUI_Mgr::EnableIME(CRXGUI_Control* pEdit, int bOn) {
  HWND window = g_Global.m_hWnd != nullptr ? g_Global.m_hWnd : m_hWnd;
  if (m_bIMCTaken == 0) {
    // Fetched once, before the context can be detached: after an association with null,
    // ImmGetContext would no longer return it.
    m_hIMC = ImmGetContext(window);
    m_bIMCTaken = 1;
  }
  // Switching off counts only for the edit that switched on last. If the focus goes from A to B
  // and B switches on first, the late call from A changes nothing and B keeps its input method.
  if (bOn != 0) {
    ImmAssociateContext(window, m_hIMC);
    m_pIMEEdit = pEdit;
  } else if (pEdit == m_pIMEEdit) {
    ImmAssociateContext(window, nullptr);
  }
}

// The skill's own cooldown starts before the table is read, so it also runs for an id without a
// row. The result is 1 only for a known skill without common cooldown groups; a skill with such
// groups starts the common cooldown and gives 0.
int CVLMClient_GUI_Mgr::OnSkillUsed(DWORD dwSkillTypeID) {
  if (m_Chain.m_pBase != nullptr) m_Chain.m_pBase->StartSlotCooldown(dwSkillTypeID);
  m_Chain.m_SkillHelper.StartCooldown(dwSkillTypeID);
  const CVLMCommon_Table_Skill* row = CVLMCommon::m_TableSkillMgr.Query(dwSkillTypeID);
  if (row == nullptr) return 0;
  if (row->m_setCommonCDGroup.empty()) return 1;
  if (m_Chain.m_pBase != nullptr) m_Chain.m_pBase->StartCommonCooldown();
  return 0;
}

// Slots are looked up by the same call as for skills, here with the item's type id. Each dialog is
// tested on its own, so the bag is updated even when the base dialog is missing.
void CVLMClient_GUI_Mgr::OnItemCooldown(DWORD dwItemTypeID) {
  if (m_Chain.m_pBase != nullptr) m_Chain.m_pBase->StartSlotCooldown(dwItemTypeID);
  if (m_Chain.m_pBag != nullptr) m_Chain.m_pBag->ResetCooldownOfType(dwItemTypeID);
}
