#pragma once
// The proposal window (script "CouplePropose"): the three rings (radios 10-12, icons
// 20-22), the chosen ring's text (1) and the propose button (2); 0 closes. Opened by the
// matchmaker's dialog. Esc hides it while shown. Window thread only.
#include <windows.h>

#include <map>
#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_CouplePropose : public CRXGUI_Dialog {
public:
  enum : WORD { C_CLOSE = 0, C_TEXT = 1, C_PROPOSE = 2, C_RADIO_FIRST = 10, C_ICON_FIRST = 20 };

  int IsShow() const { return m_bShow; }
  // Binds radios 10-12 to the selected ring (the chain's set-up call).
  void InitRadios();
  void InitControls() { InitRadios(); }
  // Every ring the bag holds checks its radio (the last one owned stays selected); the
  // icons and the text of the selection; shown.
  void Open();

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  // The markup each text was last given, by control id.
  std::map<WORD, std::wstring> m_mapMarkup;

  WORD m_wHovered = 0;
  DWORD m_dwRadio = 0;
};
