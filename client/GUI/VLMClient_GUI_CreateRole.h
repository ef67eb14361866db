#pragma once
// The role-creation dialog with its 3-D preview: the name check and the create request are
// kept here; the controls come with the stand-in (edit 22 is m_strName), and the game object
// shows and hides it and runs its per-frame step.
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
  // The creation entry chosen in the class selection: button 2 x class + sex (0 to 7), -1 none.
  void ChooseEntry(int nEntry) { m_nEntry = nEntry >= 0 && nEntry < 8 ? nEntry : -1; }
  // Button 23: without a chosen model text 2126; a refused name its text (OK box); else the
  // create request (364: the entry model's type id, 0, 1, entry + 1, the name) and text 2119
  // until the answer. The text shown is returned.
  DWORD Create();

  int m_bShow = 0;
  double m_dTime = 0.0;
  int m_nEntry = -1;
  std::wstring m_strName;  // edit 22
};
