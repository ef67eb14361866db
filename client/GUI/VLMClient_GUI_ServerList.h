#pragma once
// The server-list dialog; m_dwServerID is the server the player chose.
// Its controls come with the interface scripts; the game object shows and hides it and
// runs its per-frame step.
#include <windows.h>

class CVLMClient_GUI_ServerList {
public:
  virtual ~CVLMClient_GUI_ServerList() {}
  virtual void Show(int bShow) { m_bShow = bShow != 0; }
  int IsShow() const { return m_bShow; }
  // The per-frame step.
  virtual void Process(double dt) { m_dTime += dt; }
  DWORD m_dwServerID = 0;
  int m_bShow = 0;
  double m_dTime = 0.0;
};
