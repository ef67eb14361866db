#pragma once
// The friend search window (script "SearchFriend"): looks a player up by name on the server
// (2 to 6 characters), shows the answer, and offers to add the found player as a friend.
// Window thread only.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"

class CRXGUI_Edit;

class CVLMClient_GUI_SearchFriend : public CRXGUI_Dialog {
public:
  static constexpr WORD C_CLOSE = 0;
  static constexpr WORD C_SEARCH = 1;
  static constexpr WORD C_ADD = 2;
  static constexpr WORD C_NAME = 3;
  static constexpr WORD C_DETAILS = 4;
  static constexpr WORD C_NOT_FOUND = 5;

  CVLMClient_GUI_SearchFriend() {}
  ~CVLMClient_GUI_SearchFriend() override {}

  int IsShow() const { return m_bShow; }
  // Hiding also empties the name (its input off) and both result texts.
  void Show(int on) override;
  // The found player's name, class and level; type id 0 shows text 3202 (nobody found).
  void ShowResult(DWORD dwTypeID, WORD wLevel, const std::wstring& strName);
  // The search request (message 296) for the name typed: 2 to 6 characters, else text 3201.
  // True when it was sent.
  bool Search();
  CRXGUI_Edit* NameEdit();

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
};
