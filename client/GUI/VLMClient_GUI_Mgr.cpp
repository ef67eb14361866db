#include "VLMClient_GUI_Mgr.h"

#include <string>

#include "RXGraphics.h"
#include "RXGraphics_FontMgr.h"
#include "VLMClient_Global.h"

CVLMClient_GUI_Mgr::CVLMClient_GUI_Mgr()
    : m_hWnd(nullptr), m_pScrpit(nullptr), m_dwWidth(0), m_dwHeight(0), m_bInit(0), m_pFace(nullptr),
      m_bFaceTried(0) {}

CVLMClient_GUI_Mgr::~CVLMClient_GUI_Mgr() { Release(); }

int CVLMClient_GUI_Mgr::Init(HWND hWnd, CRXGUI_Scrpit* pScrpit) {
  m_hWnd = hWnd;
  m_pScrpit = pScrpit;
  RECT client{0, 0, 0, 0};
  GetClientRect(hWnd, &client);
  m_dwWidth = static_cast<DWORD>(client.right - client.left);
  m_dwHeight = static_cast<DWORD>(client.bottom - client.top);
  m_bInit = 1;
  return 1;
}

void CVLMClient_GUI_Mgr::Release() {
  if (m_bInit == 0) return;
  m_ModalChain.Release();
  m_GameChain.Release();
  m_LoginChain.Release();
  m_pFace = nullptr;
  m_bFaceTried = 0;
  m_bInit = 0;
}

void CVLMClient_GUI_Mgr::SetScreenSize(int nWidth, int nHeight) {
  if (nWidth <= 0 || nHeight <= 0) return;
  for (CRXGUI_Chain* chain : {&m_ModalChain, &m_GameChain, &m_LoginChain}) {
    chain->SetSize(m_dwWidth, m_dwHeight, static_cast<DWORD>(nWidth), static_cast<DWORD>(nHeight));
  }
  m_dwWidth = static_cast<DWORD>(nWidth);
  m_dwHeight = static_cast<DWORD>(nHeight);
}

void CVLMClient_GUI_Mgr::ResetForMap(int nState) {
  m_MsgBoxInfo.Show(0);
  if (nState != F_GAME && nState != F_WAITMAPLOADING) m_LoadingMap.Show(0);
}

void CVLMClient_GUI_Mgr::ProcessFrontEnd(double dt) {
  m_SelectRole.Process(dt);
  m_CreateRole.Process(dt);
  m_CreateClassSelect.Process(dt);
}

void CVLMClient_GUI_Mgr::Draw(double dt, int nFlags) {
  if (m_bInit == 0) return;
  const int state = g_Global.GetState();
  if (state == F_GAME) {
    m_GameChain.Draw(dt, nFlags, nullptr);
    g_Global.m_FlyFontMgr[0].Draw(dt);
    g_Global.m_FlyFontMgr[1].Draw(dt);
  } else if (state == F_CHALLENGE) {
    g_Global.m_FlyFontMgr[0].Draw(dt);
  } else {
    m_LoginChain.Draw(dt, nFlags, nullptr);
  }
  m_ModalChain.Draw(dt, nFlags, nullptr);

  // Until the interface scripts build the dialogs, the window's title and the box's text
  // stand over the scene.
  CRXGraphics_FontMgr* fonts = CRXGraphics_FontMgr::getSingletonPtr();
  if (fonts == nullptr) return;
  if (m_bFaceTried == 0) {
    m_bFaceTried = 1;
    m_pFace = fonts->QueryFace("simsun", 16);
  }
  if (m_pFace == nullptr) return;
  wchar_t title[256] = {0};
  GetWindowTextW(m_hWnd, title, 256);
  int endX = 0;
  fonts->Draw(title, 16, 16, 255, 255, 255, m_pFace, &endX);
  if (m_MsgBoxInfo.IsShow() != 0 && !m_MsgBoxInfo.m_strText.empty()) {
    fonts->Draw(m_MsgBoxInfo.m_strText.c_str(), 16, 40, 255, 220, 120, m_pFace, &endX);
  }
}

namespace {

// The chain that takes input in the game state: login chain in the front end, in-game
// chain in the world, none otherwise.
CRXGUI_Chain* InputChain(CVLMClient_GUI_Mgr& mgr) {
  const int state = g_Global.GetState();
  if (state == F_START || (state >= F_LOGIN && state <= F_SELECTROLE)) return &mgr.m_LoginChain;
  if (state == F_GAME) return &mgr.m_GameChain;
  return nullptr;
}

}  // namespace

#define VL_GUI_ROUTE(name)                                                                      \
  int CVLMClient_GUI_Mgr::name(WPARAM wParam, LPARAM lParam) {                                 \
    if (m_ModalChain.name(static_cast<DWORD>(wParam), static_cast<long>(lParam)) != 0) return 1; \
    CRXGUI_Chain* chain = InputChain(*this);                                                   \
    return chain != nullptr && chain->name(static_cast<DWORD>(wParam), static_cast<long>(lParam)) != 0 ? 1 : 0; \
  }
VL_GUI_ROUTE(OnMouseMove)
VL_GUI_ROUTE(OnLButtonDown)
VL_GUI_ROUTE(OnLButtonUp)
VL_GUI_ROUTE(OnRButtonDown)
VL_GUI_ROUTE(OnRButtonUp)
VL_GUI_ROUTE(OnLButtonDBClick)
#undef VL_GUI_ROUTE

void CVLMClient_GUI_Mgr::OnChar(WPARAM wParam, LPARAM lParam) {
  if (CRXGUI_Chain* chain = InputChain(*this)) chain->OnChar(static_cast<DWORD>(wParam), static_cast<long>(lParam));
}

void CVLMClient_GUI_Mgr::OnKeyDown(WPARAM wParam, LPARAM lParam) {
  if (wParam == VK_SNAPSHOT) {
    g_Global.m_nScreenshot = 1;
    return;
  }
#if defined(VL_DEBUG_KEYS)
  // Development keys, compiled only with VL_DEBUG_KEYS and live only with "free.cam".
  if (g_Global.m_bFreeCam != 0 && wParam == VK_F11) {
    g_Global.m_bFrontEndScene = g_Global.m_bFrontEndScene != 0 ? 0 : 1;
    return;
  }
#endif
  if (m_ModalChain.OnKeyDown(static_cast<DWORD>(wParam), static_cast<long>(lParam)) != 0) return;
  if (CRXGUI_Chain* chain = InputChain(*this)) chain->OnKeyDown(static_cast<DWORD>(wParam), static_cast<long>(lParam));
}

void CVLMClient_GUI_Mgr::OnKeyUp(WPARAM wParam, LPARAM lParam) {
  if (m_ModalChain.OnKeyUp(static_cast<DWORD>(wParam), static_cast<long>(lParam)) != 0) return;
  if (CRXGUI_Chain* chain = InputChain(*this)) chain->OnKeyUp(static_cast<DWORD>(wParam), static_cast<long>(lParam));
}

void CVLMClient_GUI_Mgr::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (m_ModalChain.OnCommand(static_cast<DWORD>(wParam), static_cast<long>(lParam)) != 0) return;
  if (CRXGUI_Chain* chain = InputChain(*this)) chain->OnCommand(static_cast<DWORD>(wParam), static_cast<long>(lParam));
}
