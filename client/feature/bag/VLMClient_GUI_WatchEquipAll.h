#pragma once
// The inspect variant of the character window (id 140): the same controls, filled from the
// inspected player's data. It sends no equipment requests; its slots only show tooltips.
#include "VLMClient_GUI_EquipBag.h"

class CVLMClient_GUI_WatchEquipAll : public CVLMClient_GUI_EquipBag {
public:
  void Show(int show) override { CRXGUI_Dialog::Show(show); }
  // Only close (39) is taken; the slots show the tips of the items they show.
  int OnCommand(DWORD wParam, long lParam) override;
};
