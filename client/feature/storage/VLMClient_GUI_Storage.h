#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_Storage : public CVLMClient_GUI_StandIn {
public:
  // A warehouse slot shows an item.
  void SetItem(BYTE bySlot, DWORD dwTypeID, int bPlaySound) {
    (void)bPlaySound;
    Note("SetItem " + std::to_string(bySlot) + " " + std::to_string(dwTypeID));
  }
  void InitPageTabs() { Note("InitPageTabs"); }
  // Waiting for the server's sorting.
  int m_bSortWaiting = 0;
  // Drag and pick: the slot's icon (1001 + slot) and button (1 + slot).
  CRXGUI_ImageList* GetSlotIcon(BYTE bySlot) { return StandInIcon(this, 1001L + bySlot); }
  CRXGUI_Button* GetSlotButton(BYTE bySlot) { return StandInButton(this, 1L + bySlot); }
};
