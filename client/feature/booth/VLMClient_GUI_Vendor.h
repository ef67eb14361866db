#pragma once
#include "VLMClient_GUI_StandIn.h"

// The stall view's window: a slot shows an item.
class CVLMClient_GUI_Vendor : public CVLMClient_GUI_StandIn {
public:
  void SetItem(BYTE bySlot, DWORD dwTypeID) { Note("SetItem " + std::to_string(bySlot) + " " + std::to_string(dwTypeID)); }
};
