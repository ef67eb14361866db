#pragma once
// The private chat's history window (script "FriendHistroy"): every message of the current
// login with one actor, placed right beside the private chat window. Window thread only.
#include <windows.h>

#include <string>
#include <vector>

#include "RXGUI_Dialog.h"

class CRXGUI_Rich;

class CVLMClient_GUI_FriendHistroy : public CRXGUI_Dialog {
public:
  static constexpr WORD C_CLOSE = 1;
  static constexpr WORD C_VIEW = 2;

  CVLMClient_GUI_FriendHistroy() : m_dwID(0) {}
  ~CVLMClient_GUI_FriendHistroy() override {}

  int IsShow() const { return m_bShow; }
  // Every stored message of the actor (read or not), the window beside the private chat.
  void Open(DWORD dwID);
  // "<Root>markup</Root>" appended to the view, scrolled to the end.
  void AddLine(const std::wstring& strMarkup);
  CRXGUI_Rich* View();

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  DWORD m_dwID;
  // The markup of each line the view shows, oldest first.
  std::vector<std::wstring> m_vecLines;
};
