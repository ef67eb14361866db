#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_EquipBack : public CVLMClient_GUI_StandIn {
public:
  // Drag and pick: the work slot's icon (100 + slot).
  CRXGUI_ImageList* GetSlotIcon(BYTE bySlot) { return StandInIcon(this, 100L + bySlot); }
};
