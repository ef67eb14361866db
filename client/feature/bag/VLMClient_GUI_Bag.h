#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_Bag : public CVLMClient_GUI_StandIn {
public:
  void ResetCooldownOfType(DWORD dwTypeID) { Note("ResetCooldownOfType " + std::to_string(dwTypeID)); }
  void RefreshStatus() { Note("RefreshStatus"); }
  // The item results: a slot shows an item (type 0: cleared) with its cooldown or a new
  // count; a waiting slot is released (button enabled, frame 0); the slots are redrawn; the
  // locked (slot-buying) button is released.
  void SetItem(BYTE bySlot, DWORD dwTypeID, double dCooldown) {
    (void)dCooldown;
    if (bySlot < 147) m_dwSlotType[bySlot] = dwTypeID;
    Note("SetItem " + std::to_string(bySlot) + " " + std::to_string(dwTypeID));
  }
  void SetItemCount(BYTE bySlot, BYTE byCount) {
    Note("SetItemCount " + std::to_string(bySlot) + " " + std::to_string(byCount));
  }
  void ReleaseSlot(BYTE bySlot) {
    if (bySlot < 147) m_bSlotDisabled[bySlot] = 0, m_nSlotFrame[bySlot] = 0;
    Note("ReleaseSlot " + std::to_string(bySlot));
  }
  void RefreshSlots() { Note("RefreshSlots"); }
  void ReleaseLockedButton() { Note("ReleaseLockedButton"); }
  // A slot's button enabled or disabled, and its icon frame (0 normal, 1 greyed).
  void EnableSlot(BYTE bySlot, int bEnable) {
    if (bySlot < 147) m_bSlotDisabled[bySlot] = bEnable != 0 ? 0 : 1;
    Note("EnableSlot " + std::to_string(bySlot) + " " + std::to_string(bEnable));
  }
  void SetSlotFrame(BYTE bySlot, int nFrame) {
    if (bySlot < 147) m_nSlotFrame[bySlot] = nFrame;
    Note("SetSlotFrame " + std::to_string(bySlot) + " " + std::to_string(nFrame));
  }
  DWORD m_dwSlotType[147] = {};
  int m_bSlotDisabled[147] = {};
  int m_nSlotFrame[147] = {};
  // Waiting for the server's sorting; the slot unlocking by time: flag, seconds and elapsed
  // time, and the timer control of that slot (total and current time).
  int m_bSortWaiting = 0;
  int m_bUnlocking = 0;
  DWORD m_dwUnlockTime = 0;
  double m_dUnlockElapsed = 0.0;
  double m_dTimerTotal = 0.0;
  double m_dTimerCurrent = 0.0;
  // Drag and pick: the slot's icon (1001 + slot) and button (1 + slot).
  CRXGUI_ImageList* GetSlotIcon(BYTE bySlot) { return StandInIcon(this, 1001L + bySlot); }
  CRXGUI_Button* GetSlotButton(BYTE bySlot) { return StandInButton(this, 1L + bySlot); }
  // The slot buttons the window shows (slots 0 to 19).
  static constexpr BYTE msc_bySlotButtons = 20;
  // A right click on a slot's button that holds an item uses it (the hero's bag use, which
  // asks the server with 72) when the button is released; the press over a slot is the
  // window's (no camera turn). Elsewhere the dialog's own handling.
  int OnRButtonDown(DWORD keys, long position) override;
  int OnRButtonUp(DWORD keys, long position) override;
  // The mouse over a slot that holds an item shows its item tips beside the slot's button
  // (bag view, compared with what the hero wears); leaving the slots hides them. Elsewhere
  // the dialog's own handling.
  int OnMouseMove(DWORD keys, long position) override;
  BYTE m_byTipSlot = msc_bySlotButtons;
  // The slot whose shown button holds the point, or msc_bySlotButtons.
  BYTE SlotAt(long position);
  // A click or release over the world with an item dragged: 0 when none is dragged; 1 while
  // the item lock refuses (the drag stays). Otherwise a worn or stored item goes back to its
  // slot (icon frame 0, text 1503), a bag item that may be dropped is offered for
  // destruction (its button disabled, box type 4) and one that may not shows text 1511;
  // the drag ends and the result is 1.
  int DropHeldItem();
};
