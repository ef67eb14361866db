#pragma once
// The inspect variant of the character window (id 140): the same controls, filled from the
// inspected player's data (the hero's watch record). It sends no equipment requests: its
// slots only show tooltips; button 61 asks for the watched player's elixirs (C2G 418) and the
// soul page radio opens the other player's souls window.
#include "VLMClient_GUI_EquipBag.h"

class CVLMClient_GUI_WatchEquipAll : public CVLMClient_GUI_EquipBag {
public:
  void Show(int show) override { CRXGUI_Dialog::Show(show); }
  // The watched player's current soul: the own window's controls hidden (37, 70-75, 10012),
  // buttons 60 and 62 disabled, the equipment page, the 15 slots emptied and filled with the
  // soul's worn items, then shown.
  void ShowWatchedSoul();
  int OnCommand(DWORD wParam, long lParam) override;

private:
  void WatchHover(WORD wID);
};
