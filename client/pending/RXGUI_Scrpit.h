#pragma once
// Until the GUI library has its Lua host, the client builds this placeholder: Init only
// keeps the window and opens no Lua state. The CMake file drops this folder from the
// include path as soon as gui/source has the real header.
#include <windows.h>

class CRXGUI_Scrpit {
public:
  CRXGUI_Scrpit() : m_hWnd(nullptr) {}
  virtual ~CRXGUI_Scrpit() {}
  int Init(HWND hWnd) {
    m_hWnd = hWnd;
    return 1;
  }
  void Quit() {}
  HWND m_hWnd;
};
