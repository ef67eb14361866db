#pragma once
#include "VLMClient_GUI_StandIn.h"

// The 4-in-1 window: opened from the bag for a blueprint with its hint text.
class CVLMClient_GUI_4In1 : public CVLMClient_GUI_StandIn {
public:
  void SetHint(DWORD dwTextID) { Note("SetHint " + std::to_string(dwTextID)); }
  // Drag and pick: the icon of a slot button (1000 + button id).
  CRXGUI_ImageList* GetSlotIcon(WORD wButton) { return StandInIcon(this, 1000L + wButton); }
};
