#pragma once
// The own-flowers window (script "MyFlowers"): the hero's flower total (text 1) and the last
// five flowers received (10, 20, 30, 40, 50), newest first; text 2 explains. Its link opens
// the leaderboard on the flower ranking. Esc hides it while shown. Window thread only.
#include <windows.h>

#include <map>
#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_MyFlowers : public CRXGUI_Dialog {
public:
  enum : WORD { C_CLOSE = 0, C_TOTAL = 1, C_NOTE = 2, C_GIFT_FIRST = 10 };

  CVLMClient_GUI_MyFlowers() {}
  ~CVLMClient_GUI_MyFlowers() override {}

  int IsShow() const { return m_bShow; }
  // The portrait's flower button: flips the window; shown for the first time before the
  // hero's flowers came, asks for them (359) and waits, else refreshes at once.
  void Toggle();
  void Refresh();

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  // The markup each text was last given, by control id.
  std::map<WORD, std::wstring> m_mapMarkup;
};
