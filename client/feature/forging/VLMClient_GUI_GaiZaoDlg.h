#pragma once
// The forging hub (9500, "gui/script/GaiZaoDlg.lua"): a menu whose buttons ask the server to
// open a forging function (1 and 100 gem synthesis, C2G 15; 3 C2G 396; 101 C2G 311; 103
// dismantling, C2G 98 with a 0 byte; 104 mount enhancement, C2G 114) or open a local forging
// window (102 four-in-one, 105 eight-in-one, 106 enhancement transfer). Every click hides
// the hub. Hotkey X and the main bar toggle it; the bag item 610062 runs command 104.
// Window thread only.
#include <windows.h>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_GaiZaoDlg : public CRXGUI_Dialog {
public:
  CVLMClient_GUI_GaiZaoDlg() = default;
  ~CVLMClient_GUI_GaiZaoDlg() override = default;

  int IsShow() const { return m_bShow; }
  // Nothing on a cross-server game server; else shown when hidden (with the novice guide's
  // trigger 9) and hidden when shown.
  bool Toggle();
  // A busy hero or a shown merge window: text 1533 and nothing else.
  void RunCommand(WORD wID);
  // The bag item's way into the hub: the command without showing it.
  void ShowPage(int nPage) { RunCommand(static_cast<WORD>(nPage)); }
  void Init() {}

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
};
