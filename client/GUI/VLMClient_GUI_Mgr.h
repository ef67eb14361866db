#pragma once
// The client's GUI root: the four dialog chains (modal, in-game, scene, login), the cursor,
// the model-preview manager, the floating text tips, the GUI texture cache, the
// texture-packer frame lists, two full-screen celebration effects and the values the GUI
// scripts configure. Init publishes the GUI's ids, text styles and functions to Lua, runs
// the global scripts and builds the chains; every frame the game object hands it the
// window's input (routed by game state, VLMClient_GUI_Mgr_Input.cpp) and lets it draw
// (VLMClient_GUI_Mgr_Draw.cpp). The Lua surface is in VLMClient_GUI_Mgr_Lua.cpp, the
// dialog factory by id in VLMClient_GUI_Mgr_Factory.cpp.
// Window thread only.
#include <windows.h>

#include <imm.h>

#include <map>
#include <string>

#include "RXGUI_TextureCache.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Core_Camera.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Cursor.h"
#include "VLMClient_GUI_FlyTextTip.h"
#include "VLMClient_GUI_LoginChain.h"
#include "VLMClient_GUI_ModalChain.h"

class CRXGUI_Control;
class CRXGUI_Dialog;
class CRXGUI_Scrpit;

class CVLMClient_GUI_Mgr {
public:
  // A frame of a texture-packer list: its size and its rectangle in the packed texture
  // (right and bottom inclusive).
  class CTex {
  public:
    RECT GetRect() const { return RECT{m_nLeft, m_nTop, m_nRight, m_nBottom}; }
    DWORD m_dwWidth = 0;
    DWORD m_dwHeight = 0;
    LONG m_nLeft = 0;
    LONG m_nTop = 0;
    LONG m_nRight = 0;
    LONG m_nBottom = 0;
  };
  // A celebration effect: its clock, its model (null while idle) and its own camera.
  struct CScreenEffect {
    double dElapsed = 0.0;
    double dDuration = 0.0;
    CVLMClient_Core_3DObj* pModel = nullptr;
    CVLMClient_Core_Camera Camera;
  };
  // One row of the in-world hotkey table: the key, the modifiers it needs (bits of
  // HOTKEY_*), and the action.
  enum : DWORD {
    HOTKEY_CTRL = 1,     // Ctrl held
    HOTKEY_NOCTRL = 2,   // Ctrl not held
    HOTKEY_SHIFT = 4,    // Shift held
    HOTKEY_NOSHIFT = 8,  // Shift not held
    HOTKEY_ALT = 16,     // Alt held
    HOTKEY_NOALT = 32,   // Alt not held
    HOTKEY_GM = 64,      // a game-master account
    HOTKEY_GMDEBUG = 128,  // a game master, or the debug keys on
  };
  struct CHotkey {
    DWORD dwKey;
    DWORD dwNeeds;
    void (*pfnAction)(CVLMClient_GUI_Mgr& mgr, DWORD dwKey);
    const char* pszName;
  };
  static const CHotkey msc_Hotkeys[];
  static const size_t msc_nHotkeys;

  static constexpr int msc_nTextStyles = 31;
  // How the hotkeys read the modifier keys (GetKeyState).
  static SHORT (*ms_pfnKeyState)(int nVirtualKey);
  // The free-walk switch of the game master's E.
  static int& FreeWalk();

  CVLMClient_GUI_Mgr();
  ~CVLMClient_GUI_Mgr();
  CVLMClient_GUI_Mgr(const CVLMClient_GUI_Mgr&) = delete;
  CVLMClient_GUI_Mgr& operator=(const CVLMClient_GUI_Mgr&) = delete;

  // ---- lifetime ----
  // The start-up in its order; 1 when the scripts and the three chains were built, else 0
  // (each failure shows its box; the start-up goes on).
  int Init(HWND hWnd, CRXGUI_Scrpit* pScrpit);
  void Release();
  // Creates the in-game dialogs when there are none; 1, or 0 after its box.
  int ReloadChain();
  // The world reset: the modal boxes are refused; in the world states the in-game dialogs
  // only hide, otherwise they are freed with the preview characters and the guide's state.
  void ResetWorld();
  void SetScreenSize(int nWidth, int nHeight);
  int GetClientFontSize(int nStyle) const;
  static void setClientFontSize(int nStyle, int nSize);
  // The input method follows the edit box that has the focus.
  void EnableIME(CRXGUI_Control* pEdit, int bOn);
  int OnSkillUsed(DWORD dwSkillTypeID);
  void OnItemCooldown(DWORD dwItemTypeID);
  // The device recovery's hooks; nothing to do.
  void DeviceLost() {}
  void DeviceReset() {}

  // ---- input by game state ----
  int OnMouseMove(WPARAM wParam, LPARAM lParam);
  int OnLButtonDown(WPARAM wParam, LPARAM lParam);
  int OnLButtonUp(WPARAM wParam, LPARAM lParam);
  int OnLButtonDBClick(WPARAM wParam, LPARAM lParam);
  int OnRButtonDown(WPARAM wParam, LPARAM lParam);
  int OnRButtonUp(WPARAM wParam, LPARAM lParam);
  int OnChar(WPARAM wParam, LPARAM lParam);
  void OnKeyDown(WPARAM wParam, LPARAM lParam);
  void OnKeyUp(WPARAM wParam, LPARAM lParam);
  void OnCommand(WPARAM wParam, LPARAM lParam);
  // The world's key press after the in-game chain: the hotkey table, then free walk.
  void OnWorldHotkey(DWORD dwKey);

  // ---- drawing and resources ----
  void Draw(double dt);
  void PlayScreenEffect(double dSeconds, int bFlag);
  void PlayPetalEffect(double dSeconds, int bFlag);
  void DrawScreenEffect(double dt);
  void DrawPetalEffect(double dt);
  static int LoadTexPackerList(const char* pszName);
  static CTex* QueryTexByFrame(const char* pszList, const char* pszFrame);
  static void SendClientLog(int nType);
  // The Lua surface (class "Mgr" and the others).
  void RegisterLua(CRXGUI_Scrpit* pScrpit, int bRookie);
  // The dialog of an id, allocated empty; null (after its box) for an id without one.
  static CRXGUI_Dialog* NewClientDlg(int nID);

  // The boxes callers use; a spare stands in while the scripts could not build the box.
  CVLMClient_GUI_MsgBoxInfo& MsgBoxInfo() {
    return m_ModalChain.m_pMsgBoxInfo != nullptr ? *m_ModalChain.m_pMsgBoxInfo : m_SpareMsgBoxInfo;
  }
  CVLMClient_GUI_LoadingMap& LoadingMap() {
    return m_ModalChain.m_pLoadingMap != nullptr ? *m_ModalChain.m_pLoadingMap : m_SpareLoadingMap;
  }
  // The challenge scene's loading screen (5601); the first one while it is missing.
  CVLMClient_GUI_LoadingMap& ChallengeLoadingMap() {
    return m_ModalChain.m_pLoadingMap2 != nullptr ? *m_ModalChain.m_pLoadingMap2 : LoadingMap();
  }

  // ---- members, in declaration order ----
  std::map<std::string, std::map<std::string, CTex>> m_TexPackerLists;
  CVLMClient_GUI_ModalChain m_ModalChain;
  CVLMClient_GUI_Chain m_Chain;
  CVLMClient_GUI_SceneChain m_SceneChain;
  CVLMClient_GUI_LoginChain m_LoginChain;
  CVLMClient_GUI_Cursor m_Cursor;
  CVLMClient_GUI_ModelMgr m_ModelMgr;
  CVLMClient_GUI_FlyTextTip m_FlyTextTip;
  // 0 while the NPC talk plays: the in-game chain is not drawn.
  int m_bDrawChain = 1;
  DWORD m_nScreenWidth;
  DWORD m_nScreenHeight;
  std::wstring m_strFontW;
  std::string m_strFont;
  std::wstring m_strBigFontW;
  std::string m_strBigFont;
  float m_fGoodEquipAttr;
  CRXGUI_Control* m_pIMEEdit;
  BYTE m_byBoardAlpha;
  BYTE m_byBoardAlpha2;
  int m_bAltBoards;
  int m_nFontSize[msc_nTextStyles];
  CScreenEffect m_PetalEffect;
  CScreenEffect m_ScreenEffect;
  CRXGUI_TextureCache::MAP m_TexCache;
  int m_nReliveCountdown;
  int m_bCommandBlocked;
  std::string m_strSLRank;
  std::string m_strSLRankLast;

  // The window Init was given, the input context taken once, the spare boxes.
  HWND m_hWnd;
  HIMC m_hIMC;
  int m_bIMCTaken;
  CVLMClient_GUI_MsgBoxInfo m_SpareMsgBoxInfo;
  CVLMClient_GUI_LoadingMap m_SpareLoadingMap;
};
