#pragma once
// The durability warning: for each worn slot 1-11 a yellow mark (control 100 + slot: the
// piece is about to break, its shown durability below 15 % of its row's maximum) and a red
// mark (200 + slot: broken, durability 0). The window shows while any mark shows. Resting the
// mouse on a control explains the marks in the tooltip window, placed 120 pixels left of the
// control. Made by "EquipDurable_Main" (factory NewEquipDurable, dialog 5100) on the chain's
// bottom layer; Refresh runs whenever a worn item's durability changes. Window thread only.
#include <windows.h>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_EquipDurable : public CRXGUI_Dialog {
public:
  static constexpr WORD msc_wYellow = 100;
  static constexpr WORD msc_wRed = 200;
  static constexpr BYTE msc_byFirstSlot = 1;
  static constexpr BYTE msc_byLastSlot = 11;

  int IsShow() const { return m_bShow; }
  // Recomputes every mark; the window shown when any slot is marked, hidden otherwise.
  void Refresh();
  int OnCommand(DWORD wParam, long lParam) override;
  // The revive countdown reset the death box runs each time it is shown: hides the box's
  // controls 7, 16, 17 and 8 (those it has) and, for the death box, zeroes the time gathered
  // towards the next second, the running flag, the countdown length and the seconds counted.
  // Returns the box (null stays null). Touches nothing of the warning window.
  static CRXGUI_Dialog* ResetDeadMsgBoxCountdown(CRXGUI_Dialog* pBox);

  WORD m_wHoverID = 0;
};
