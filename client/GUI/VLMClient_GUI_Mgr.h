#pragma once
// The game's GUI: three chains (modal, in-game, login) with their sound managers, the
// cursor, the message box and the front-end dialogs, input routed by game state, and the
// per-frame GUI pass. The dialogs themselves come with the interface scripts; until the
// scripts build them the pass draws the window's title text over the scene.
#include <windows.h>

#include "RXGUI_Chain.h"
#include "VLMClient_GUI_CreateClassSelect.h"
#include "VLMClient_GUI_CreateRole.h"
#include "VLMClient_GUI_Cursor.h"
#include "VLMClient_GUI_LoadingMap.h"
#include "VLMClient_GUI_Login.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_SelectRole.h"
#include "VLMClient_GUI_ServerList.h"

class CRXGUI_Scrpit;
class CRXGraphics_Font_Face;

class CVLMClient_GUI_Mgr {
public:
  CVLMClient_GUI_Mgr();
  virtual ~CVLMClient_GUI_Mgr();
  CVLMClient_GUI_Mgr(const CVLMClient_GUI_Mgr&) = delete;
  CVLMClient_GUI_Mgr& operator=(const CVLMClient_GUI_Mgr&) = delete;

  // Keeps the window and the Lua host and sizes the chains to the render size; 1.
  int Init(HWND hWnd, CRXGUI_Scrpit* pScrpit);
  // The GUI pass: the chains bottom-up, then the front-end text.
  void Draw(double dt, int nFlags);
  // Releases the chains; harmless twice.
  void Release();
  // The chains' new size.
  void SetScreenSize(int nWidth, int nHeight);
  // The reset for a map change: outside the states 6 and 7 the in-game dialogs go.
  void ResetForMap(int nState);
  // The device recovery's hooks; nothing to do.
  void DeviceLost() {}
  void DeviceReset() {}
  // The front-end dialogs' per-frame steps (role selection, role creation, class
  // selection).
  void ProcessFrontEnd(double dt);

  // Input in render coordinates; 1 when a chain took it.
  int OnMouseMove(WPARAM wParam, LPARAM lParam);
  int OnLButtonDown(WPARAM wParam, LPARAM lParam);
  int OnLButtonUp(WPARAM wParam, LPARAM lParam);
  int OnRButtonDown(WPARAM wParam, LPARAM lParam);
  int OnRButtonUp(WPARAM wParam, LPARAM lParam);
  int OnLButtonDBClick(WPARAM wParam, LPARAM lParam);
  void OnChar(WPARAM wParam, LPARAM lParam);
  void OnKeyDown(WPARAM wParam, LPARAM lParam);
  void OnKeyUp(WPARAM wParam, LPARAM lParam);
  void OnCommand(WPARAM wParam, LPARAM lParam);

  HWND m_hWnd;
  CRXGUI_Scrpit* m_pScrpit;
  CRXGUI_Chain m_ModalChain;
  CRXGUI_Chain m_GameChain;
  CRXGUI_Chain m_LoginChain;
  CVLMClient_GUI_Cursor m_Cursor;
  CVLMClient_GUI_MsgBoxInfo m_MsgBoxInfo;
  CVLMClient_GUI_Login m_Login;
  CVLMClient_GUI_ServerList m_ServerList;
  CVLMClient_GUI_SelectRole m_SelectRole;
  CVLMClient_GUI_CreateRole m_CreateRole;
  CVLMClient_GUI_CreateClassSelect m_CreateClassSelect;
  CVLMClient_GUI_LoadingMap m_LoadingMap;
  DWORD m_dwWidth;
  DWORD m_dwHeight;
  int m_bInit;
  // The face of the front-end text, looked up once.
  CRXGraphics_Font_Face* m_pFace;
  int m_bFaceTried;
};
