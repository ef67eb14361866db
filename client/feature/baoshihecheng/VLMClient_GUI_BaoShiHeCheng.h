#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_BaoShiHeCheng : public CVLMClient_GUI_StandIn {
public:
  // Drag and pick: the work slot's icon (1001 + slot).
  CRXGUI_ImageList* GetSlotIcon(BYTE bySlot) { return StandInIcon(this, 1001L + bySlot); }
};
