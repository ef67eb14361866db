#pragma once
#include "VLMClient_GUI_StandIn.h"

// The hero's own booth window: a booth slot shows a bag item (type 0: cleared), the totals.
class CVLMClient_GUI_Booth : public CVLMClient_GUI_StandIn {
public:
  void SetItem(BYTE bySlot, DWORD dwTypeID) { Note("SetItem " + std::to_string(bySlot) + " " + std::to_string(dwTypeID)); }
  void ClearSlot(BYTE bySlot) { Note("ClearSlot " + std::to_string(bySlot)); }
  void RefreshTotals() { Note("RefreshTotals"); }
};
