#pragma once
// The marriage's two-way choice windows (the honeymoon and the wedding kind): radios 1 and 2
// and the confirm button 3, which after the item lock hides the window and sends the checked
// radio's id in the window's own request; 0 closes. Opened by the matchmaker's dialog. Esc
// hides it while shown. Window thread only.
#include <windows.h>

#include <map>
#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_CoupleChoice : public CRXGUI_Dialog {
public:
  enum : WORD { C_CLOSE = 0, C_RADIO_1 = 1, C_RADIO_2 = 2, C_CONFIRM = 3 };

  int IsShow() const { return m_bShow; }
  // Binds radios 1 and 2 to the choice (the chain's set-up call).
  void InitRadios();
  void InitControls() { InitRadios(); }
  // Radio 1 checked; shown.
  void Open();

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  // The markup each text was last given, by control id.
  std::map<WORD, std::wstring> m_mapMarkup;

  DWORD m_dwChoice = 0;

protected:
  // Sends the confirmed choice (1 or 2) in the window's request.
  virtual void SendChoice(BYTE byChoice) = 0;
};
