#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_8In1 : public CVLMClient_GUI_StandIn {
public:
  // Drag and pick: the icon of a slot button (1000 + button id).
  CRXGUI_ImageList* GetSlotIcon(WORD wButton) { return StandInIcon(this, 1000L + wButton); }
};
