#pragma once
// The system menu (7700), opened by the main bar's system button and by Esc: re-select the
// role (0), log out (1), the settings window (2), quit the client (3), close (4). Each choice
// opens its confirmation box or window; the confirmed action is the box's own. Esc closes it.
// Window thread only.
#include <windows.h>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_Exit : public CRXGUI_Dialog {
public:
  static constexpr WORD C_RESELECT = 0;
  static constexpr WORD C_LOGOUT = 1;
  static constexpr WORD C_SETTING = 2;
  static constexpr WORD C_QUIT = 3;
  static constexpr WORD C_CLOSE = 4;
  // The confirmation box of the role change (its OK sends the re-select request).
  static constexpr int msc_nReselectBox = 30;

  CVLMClient_GUI_Exit() {}
  ~CVLMClient_GUI_Exit() override {}

  // Shown when hidden, hidden when shown.
  void Toggle() { Show(m_bShow != 0 ? 0 : 1); }
  int IsShow() const { return m_bShow; }

  int OnKeyDown(DWORD key, long data) override;
  // Clicks (1101) on the five buttons; every event is taken.
  int OnCommand(DWORD wParam, long lParam) override;
};
