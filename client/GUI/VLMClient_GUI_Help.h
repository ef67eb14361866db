#pragma once
// The in-game help book (id 5900, built by the in-game chain from gui/script/Help.lua, then
// Init): a column of entry buttons built from the client help table (table/client/Help.txt)
// and the rich-text page of the chosen entry. Entries form a tree: choosing an entry with
// children shows its children and a back button (id 9999) instead. Links in a page go to
// the hero's path-link handling. Controls: 0 close button, 1 the entry column, 2 the page
// (both CRXGUI_Rich).
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_Help : public CRXGUI_Dialog {
public:
  enum : WORD { C_CLOSE = 0, C_ENTRIES = 1, C_PAGE = 2, C_BACK = 9999 };

  CVLMClient_GUI_Help() = default;
  ~CVLMClient_GUI_Help() override = default;

  // The children of a parent as entry buttons (with the back button below a parent other
  // than 0) and the parent's page; a parent without children keeps the column.
  void ShowEntries(WORD wParent);
  // The top level, then entry 1's children and page, entry 1 selected.
  void Init();
  // Shown when hidden, hidden when shown (the radar's help button stops flashing).
  void Toggle();
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  // The path-link handling a page's link is handed to (the hero's automatic walking);
  // null: links are only remembered in m_strLastLink.
  static void (*ms_pfnDoLink)(const std::wstring& strLink);

  DWORD m_dwRadio = 0;
  WORD m_wParent = 0;
  std::wstring m_strLastLink;
};
