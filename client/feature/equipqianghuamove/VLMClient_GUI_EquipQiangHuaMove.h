#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_EquipQiangHuaMove : public CVLMClient_GUI_StandIn {
public:
  // Drag and pick: the icon of a slot button (100 + button id).
  CRXGUI_ImageList* GetSlotIcon(WORD wButton) { return StandInIcon(this, 100L + wButton); }
};
