#pragma once
// The role-selection dialog with its 3-D previews.
// Its controls come with the interface scripts; the game object shows and hides it and
// runs its per-frame step.
#include <windows.h>

class CVLMClient_GUI_SelectRole {
public:
  virtual ~CVLMClient_GUI_SelectRole() {}
  virtual void Show(int bShow) { m_bShow = bShow != 0; }
  int IsShow() const { return m_bShow; }
  // The per-frame step.
  virtual void Process(double dt) { m_dTime += dt; }
  // The create button is offered only while the account holds fewer than five roles, the
  // rule of the name check (a fifth role cannot be created); the delete button only while
  // it holds more than five.
  static bool ShowsCreate(DWORD dwRoleCount) { return dwRoleCount < 5; }
  static bool ShowsDelete(DWORD dwRoleCount) { return dwRoleCount > 5; }
  int m_bShow = 0;
  double m_dTime = 0.0;
};
