#pragma once
// The divorce window (script "Divorce"): the text (200) and buttons 300, 400 and 500 by
// mode (0, 1 and 2 opened by the matchmaker, 3 by the marriage state when the spouse asks
// for a divorce); 100 closes. Every request passes the item lock first. Esc hides it in
// every mode without answering. Window thread only.
#include <windows.h>

#include <map>
#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_Divorce : public CRXGUI_Dialog {
public:
  enum : WORD { C_CLOSE = 100, C_TEXT = 200, C_BUTTON_300 = 300, C_BUTTON_400 = 400, C_BUTTON_500 = 500 };

  int IsShow() const { return m_bShow; }
  // Without a spouse record text 20073 and nothing opens; else the mode's text and buttons.
  void Open(DWORD dwMode);

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  // The markup each text was last given, by control id.
  std::map<WORD, std::wstring> m_mapMarkup;

  DWORD m_dwMode = 0;
};
