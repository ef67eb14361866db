#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_EquipBag : public CVLMClient_GUI_StandIn {
public:
  // Binds the page tabs and fills the elixir labels (also on the equipment viewer).
  void InitPages() { Note("InitPages"); }
  // The character attributes page is filled anew.
  void RefreshAttributes() { Note("RefreshAttributes"); }
  // An equipment slot shows an item (type 0: cleared); a waiting slot is released.
  void SetItem(BYTE bySlot, DWORD dwTypeID) {
    if (bySlot < 15) m_dwSlotType[bySlot] = dwTypeID;
    Note("SetItem " + std::to_string(bySlot) + " " + std::to_string(dwTypeID));
  }
  void ReleaseSlot(BYTE bySlot) { Note("ReleaseSlot " + std::to_string(bySlot)); }
  // The five elixir bonus values of the character window are shown anew.
  void RefreshElixirBonuses() { Note("RefreshElixirBonuses"); }
  DWORD m_dwSlotType[15] = {};
  // Drag and pick: the slot's icon (1000 + slot) and button (100 + slot).
  CRXGUI_ImageList* GetSlotIcon(BYTE bySlot) { return StandInIcon(this, 1000L + bySlot); }
  CRXGUI_Button* GetSlotButton(BYTE bySlot) { return StandInButton(this, 100L + bySlot); }
};
