#pragma once
#include "VLMClient_GUI_StandIn.h"

// The trade window: an own offer slot shows an item (type 0: cleared); a side's lock.
class CVLMClient_GUI_Trade : public CVLMClient_GUI_StandIn {
public:
  void SetItem(BYTE bySlot, DWORD dwTypeID) { Note("SetItem " + std::to_string(bySlot) + " " + std::to_string(dwTypeID)); }
  void SetLock(int nSide, int bLocked) { Note("SetLock " + std::to_string(nSide) + " " + std::to_string(bLocked)); }
  // Drag and pick: the own slot's button (1 + slot); the removal of the own slot's item
  // when it holds one: the button disabled and request 58 with the slot.
  CRXGUI_Button* GetSlotButton(BYTE bySlot) { return StandInButton(this, 1L + bySlot); }
  void RequestRemoveItem(BYTE bySlot);
};
