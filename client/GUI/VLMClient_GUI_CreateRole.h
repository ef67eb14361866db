#pragma once
// The role-creation dialog with its 3-D preview: the name check is kept here; the controls
// come with the stand-in, and the game object shows and hides it and runs its per-frame step.
#include <windows.h>

#include <string>

class CVLMClient_GUI_CreateRole {
public:
  // Roles an account can hold: creation is refused from this count on (and role selection
  // offers it only below it).
  static constexpr DWORD msc_dwMaxRoles = 5;

  virtual ~CVLMClient_GUI_CreateRole() {}
  virtual void Show(int bShow) { m_bShow = bShow != 0; }
  int IsShow() const { return m_bShow; }
  // The per-frame step.
  virtual void Process(double dt) { m_dTime += dt; }
  // The new role's name, in this order: 2116 empty, 2115 shorter than 2 or longer than 6
  // characters, 2120 the account holds five roles or more, 2122 refused by the invalid-string
  // table (categories 7, or 3 for a game master); 0 when the name passes.
  static DWORD CheckName(const std::wstring& strName, DWORD dwRoleCount, bool bGameMaster);

  int m_bShow = 0;
  double m_dTime = 0.0;
};
