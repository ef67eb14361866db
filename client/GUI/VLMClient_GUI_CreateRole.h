#pragma once
// The role-creation dialog (id 2500, "gui/script/CreateRole.lua"): the name edit 22, create
// 23, back 24, the class description 62 and the class name 63 (72 and 220 to 222 take part
// in the layout only). The name check and the create request (message 364) are kept here;
// the chosen entry's 3-D model is its creation entry's role model, shown in the scene.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"

class CRXGUI_Edit;
class CVLMClient_Modal;

class CVLMClient_GUI_CreateRole : public CRXGUI_Dialog {
public:
  // Roles an account can hold: creation is refused from this count on (and role selection
  // offers it only below it).
  static constexpr DWORD msc_dwMaxRoles = 5;
  static constexpr int msc_nEntries = 8;
  enum : WORD { C_NAME = 22, C_CREATE = 23, C_BACK = 24, C_DESCRIPTION = 62, C_CLASSNAME = 63 };

  int IsShow() const { return m_bShow; }
  // Showing gives the name edit the input, hiding takes it away.
  void Show(int bShow) override;
  // Esc goes back to the class selection (and on to the dialog's own handling).
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  // The new role's name, in this order: 2116 empty, 2115 shorter than 2 or longer than 6
  // characters, 2120 the account holds five roles or more, 2122 refused by the invalid-string
  // table (categories 7, or 3 for a game master); 0 when the name passes.
  static DWORD CheckName(const std::wstring& strName, DWORD dwRoleCount, bool bGameMaster);
  // The creation entry chosen in the class selection (button 2 x class + sex, 0 to 7): its
  // model in its chosen look, the name edit emptied and the class description filled.
  // Entries without a model are ignored.
  void ChooseEntry(int nEntry);
  // The class description of the chosen entry: the class name into 63, the description
  // text and the five star ratings into 62.
  void FillDescription();
  // The description markup of a class (0 to 3) around the entry's description text.
  static std::wstring DescriptionMarkup(int nClass, const std::wstring& strText);
  // Button 23: without a chosen model text 2126; a refused name its text (OK box); else the
  // create request (364: the entry model's type id, 0, 1, entry + 1, the name) and text 2119
  // until the answer. The text shown is returned.
  DWORD Create();
  // Button 24 and Esc: hidden, the camera back from the entry to the creation view, the
  // class selection active again (shown when the flight ends).
  void Back();
  // The camera arrived at the chosen entry: the class selection inactive, role creation
  // shown.
  void ShowAfterZoom();
  // The camera is back at the creation view from an entry: role creation hidden, the class
  // selection shown.
  void ResetAndOpenClassSelect();
  // While shown: the chosen model updated (the pointer over it makes the chosen entry the
  // hovered one) and drawn.
  void UpdateModel(double dt);
  // A click on the chosen model sets the view back on it (the camera at rest at the entry)
  // and plays the show again.
  int OnLButtonDown(DWORD keys, long position) override;
  // The entry's description text (its player-base row's first text).
  static std::wstring EntryText(int nEntry);

  // The chosen entry's model, looked up each time (the class selection's way back frees
  // the entry models); null without one.
  CVLMClient_Modal* Model() const;
  CRXGUI_Edit* NameEdit();
  std::wstring Name();

  int m_nEntry = -1;
  int m_nHover = -1;
  DWORD m_dwValue = 0;  // sent in the request, always 0
};
