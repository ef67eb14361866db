#pragma once
// The hero's tier upgrade: two bag slots, slot 0 a quality-3 piece of type level 3, slot 1
// one of type level 4 of the same item type, sent to the server as one request (C2G 419,
// the two bag indexes). A member of the hero; the tier-upgrade window shows it, the plug
// (G2C 201) ends a request. Window thread only.
#include <windows.h>

#include "VLMClient_ForgeSlots.h"

class CVLMClient_Item;

class CVLMClient_EquipTL3TOTL4 : public CVLMClient_ForgeSlots<2> {
public:
  CVLMClient_EquipTL3TOTL4() = default;
  ~CVLMClient_EquipTL3TOTL4() override = default;

  // The slot a bag item goes to by its type level (3: slot 0, 4: slot 1), then CanPutItem;
  // any other item shows text 10709.
  bool FindFreeSlot(const CVLMClient_Item* pItem, BYTE& bySlot) const;
  // The bag's name of it (its right click into the window).
  bool FindSlotFor(const CVLMClient_Item* pItem, BYTE& bySlot) const { return FindFreeSlot(pItem, bySlot); }
  // The acceptance rules; each refusal shows its text (1521, 10709, 10704-10708, 10716).
  bool CanPutItem(const CVLMClient_Item* pItem, BYTE bySlot) const;
  // Releases the slot's previous item, stores the bag index, shows the item and locks its
  // bag slot; two items of different types mark the pair.
  void PutItem(BYTE bySlot, BYTE byIndex);
  void ClearSlot(BYTE bySlot);
  void ClearAll();
  bool IsFull() const;
  // False (hint 10715 and the mismatch markers) for two items of different types.
  bool CheckPair() const;
  // The action button: item lock, both slots (10711), one type (10712); a bound slot-0
  // item asks box 69 (text 10713), whose OK sends. True when the request went out.
  bool CheckRequest();
  bool OnRequestButton() { return CheckRequest(); }
  // The window's name of the action button.
  bool RequestUpgrade() { return CheckRequest(); }
  // C2G 419 with both bag indexes; the window's slots are disabled until the answer.
  bool SendRequest();
  // G2C 201: the result text (0 10700, 2 10702, 3 10703, else 10701), both slots emptied,
  // the window's slots enabled.
  void OnResult(BYTE byResult);
};
