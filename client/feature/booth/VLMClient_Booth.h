#pragma once
// The hero's own stall: for each of its 28 slots the bag slot of the offered item and its
// unit price (the item stays in the bag; a price of 0 is an empty slot), the owners of the
// stalls the hero has opened (each once), and the price last set for each item type (the
// money box's default next time). A member of the hero, built and destroyed with it. The
// server runs the stall; the own stall window (VLMClient_GUI_Booth.h) asks and the stall
// plug (VLMClient_PlugBooth.h) feeds the answers in. Window thread only.
#include <windows.h>

#include <map>
#include <vector>

class CVLMClient_Item;

class CVLMClient_Booth {
public:
  static constexpr BYTE msc_bySlots = 28;
  static constexpr BYTE msc_byAnySlot = 255;  // a put request's "first free slot", a change's "none"

  struct CSlot {
    BYTE byBagSlot = 0;
    DWORD dwPrice = 0;  // 0: empty
  };

  CVLMClient_Booth();
  virtual ~CVLMClient_Booth();
  CVLMClient_Booth(const CVLMClient_Booth&) = delete;
  CVLMClient_Booth& operator=(const CVLMClient_Booth&) = delete;

  // Whether a slot index names one of the 28 slots.
  static bool IsSlot(DWORD dwSlot) { return dwSlot < msc_bySlots; }

  // The hero's bag item of an occupied slot; null for an empty slot or one past the stall.
  CVLMClient_Item* GetSlotItem(BYTE bySlot) const;
  bool HasSlotItem(BYTE bySlot) const { return IsSlot(bySlot) && m_Slots[bySlot].dwPrice != 0; }
  const CSlot* GetSlot(BYTE bySlot) const { return IsSlot(bySlot) ? &m_Slots[bySlot] : nullptr; }
  DWORD GetPrice(BYTE bySlot) const { return IsSlot(bySlot) ? m_Slots[bySlot].dwPrice : 0; }
  bool HasFreeSlot() const;
  // Records / empties one slot; false, nothing changed, for a slot past the stall.
  bool SetSlot(BYTE byBagSlot, DWORD dwPrice, BYTE bySlot);
  bool SetPrice(BYTE bySlot, DWORD dwPrice);
  void ClearSlot(BYTE bySlot);
  void ClearAll();
  // True when the item exists, may be put on a stall, lies in the bag and a slot is free;
  // otherwise text 1603 in the rolling notice and false.
  bool CanPutItem(const CVLMClient_Item* pItem) const;
  // The last price for the type of the bag item in that bag slot; 0 for an empty bag slot
  // or a type never priced.
  DWORD GetLastPrice(BYTE byBagSlot) const;
  void SetLastPrice(DWORD dwTypeID, DWORD dwPrice);
  // The owner added unless present (another player's stall window opened) / tested.
  void AddVisitedStall(DWORD dwOwnerID);
  bool HasVisited(DWORD dwOwnerID) const;
  const std::vector<DWORD>& Visited() const { return m_vecVisited; }

  CSlot m_Slots[msc_bySlots];

private:
  std::vector<DWORD> m_vecVisited;
  std::map<DWORD, DWORD> m_mapLastPrice;
};
