#pragma once
// The goods of another player's stall that the hero is looking at: 28 entries of an item
// (owned here, container 5, the stall slot as its place) and its unit price. A member of the
// hero, built and destroyed with it; the goods arrive with the hero's items (G2C 396
// container 5, CVLMClient_Hero::PutVendorItem), their prices through the stall plug (521).
// Window thread only.
#include <windows.h>

#include <utility>
#include <vector>

class CVLMClient_Item;

class CVLMClient_Vendor {
public:
  static constexpr BYTE msc_bySlots = 28;

  class CSellItem {
  public:
    virtual ~CSellItem() = default;
    CVLMClient_Item* m_pItem = nullptr;
    DWORD m_dwPrice = 0;
  };

  CVLMClient_Vendor() = default;
  virtual ~CVLMClient_Vendor();
  CVLMClient_Vendor(const CVLMClient_Vendor&) = delete;
  CVLMClient_Vendor& operator=(const CVLMClient_Vendor&) = delete;

  static bool IsSlot(DWORD dwSlot) { return dwSlot < msc_bySlots; }

  // Frees every entry's item.
  void Clear();
  // The slot's old item is taken out and returned (the caller frees it); the given item is
  // stored with the price, container 5 and the slot as its place. A slot past the stall
  // takes nothing: the item itself comes back.
  CVLMClient_Item* PutSlot(CVLMClient_Item* pItem, BYTE bySlot, DWORD dwPrice);
  // The slot's item, the slot emptied (item and price 0); null for an empty or bad slot.
  CVLMClient_Item* TakeSlot(BYTE bySlot);
  // The stored item of that item id, or null; its slot in *pSlot when found.
  CVLMClient_Item* FindItem(DWORD dwItemID, BYTE* pSlot = nullptr) const;
  // Each listed slot's price (slots past the stall skipped).
  void SetPrices(const std::vector<std::pair<BYTE, DWORD>>& prices);
  bool SetPrice(BYTE bySlot, DWORD dwPrice);
  CVLMClient_Item* GetItem(BYTE bySlot) const { return IsSlot(bySlot) ? m_Slots[bySlot].m_pItem : nullptr; }
  DWORD GetPrice(BYTE bySlot) const { return IsSlot(bySlot) ? m_Slots[bySlot].m_dwPrice : 0; }
  // The count of the entry's item; -1 without one (the buy box's limit).
  long long GoodsCount(BYTE bySlot) const;

  CSellItem m_Slots[msc_bySlots];
};
