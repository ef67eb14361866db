#pragma once
// The lucky-tree window (9900, "gui/script/MoneyTree.lua", made by the script's factory
// NewMoneyTree): the two kinds of daily shake (0 money, 1 true qi), what one shake yields at
// the hero's level, the uses left and the price of each kind's next shake, and the shake
// request (C2G 206). The server's answer plays the tree's effect (PlayEffect) and refreshes
// the window through the award bar. Controls: 0 close, 1 information text, 2 and 4 the shake
// buttons of kinds 0 and 1, 5 and 6 their price texts. Window thread only.
#include <windows.h>

#include "VLMClient_GUIEffect.h"
#include "VLMClient_GUI_EventWnd.h"

class CVLMClient_GUI_MoneyTree : public CVLMClient_GUI_EventWnd {
public:
  // Shown when hidden (refreshed first), hidden when shown.
  void Toggle();
  // The text, the prices and the buttons from the hero's uses left, shakes done and level.
  void Refresh();
  // Effect 370 (371 with bOther) once over the window; nothing without bPlay.
  void PlayEffect(bool bPlay, bool bOther);
  // The shake of a kind (0 or 1): the item lock, the price against the cash balance, then
  // C2G 206 with the day's shake number and the kind; the button stays disabled until the
  // next Refresh. False when nothing was sent.
  bool Shake(BYTE byKind);
  // The price of a kind's next shake (the table's price of shake n + 1 of the day).
  static DWORD NextPrice(BYTE byKind);

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  CVLMClient_GUIEffect m_Effect;
};
