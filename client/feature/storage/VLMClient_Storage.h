#pragma once
// The hero's warehouse: how many of its 84 slots the hero has opened and the items it holds
// (container 3, each with its slot number; the state owns them), and the money kept in it.
// The server moves items and money; the storage plug mirrors each answer here, in the bag
// and in the two windows through the answer handlers below.
//
// Deposit, withdrawal and move merge a stack only onto a stack of the same type and the same
// bound flag that is below the type's stack size (the rest stays where it came from);
// anything else changes places. A move onto its own slot only gives the slot back.
#include <windows.h>

class CVLMClient_Item;

class CVLMClient_Storage {
public:
  static constexpr BYTE msc_bySlots = 84;
  static constexpr BYTE msc_byOpenMax = 84;
  static constexpr BYTE msc_byPageSlots = 28;
  static constexpr BYTE msc_byNone = 255;

  CVLMClient_Storage();
  virtual ~CVLMClient_Storage();
  CVLMClient_Storage(const CVLMClient_Storage&) = delete;
  CVLMClient_Storage& operator=(const CVLMClient_Storage&) = delete;

  // Frees every stored item.
  void FreeAll();
  // No opened slot holds an item / every opened slot holds one.
  bool IsEmpty() const;
  bool IsFull() const;
  // The first empty opened slot, 255 when none.
  BYTE FindFreeSlot() const;
  // The slot's item, or null (also past the slots).
  CVLMClient_Item* GetItem(BYTE bySlot) const { return bySlot < msc_bySlots ? m_pSlots[bySlot] : nullptr; }
  // Removes and returns the slot's item (container 0); null when empty.
  CVLMClient_Item* TakeSlot(BYTE bySlot);
  // Slot 255: the first free opened slot (none free: nothing stored, null back). Otherwise
  // the slot's old item is taken out and returned, the item stored with container 3 and the
  // slot's number. A slot past the warehouse stores nothing: the item itself comes back.
  CVLMClient_Item* PutItem(CVLMClient_Item* pItem, BYTE bySlot);
  // Whether a bag item may be deposited: silently false without an item or outside the bag;
  // text 1805 when the item may not be stored; text 1801 when the warehouse is full.
  bool CanPutItem(const CVLMClient_Item* pItem) const;
  BYTE OpenSlots() const { return m_byOpenSlots < msc_bySlots ? m_byOpenSlots : msc_bySlots; }

  // ---- the server's answers ----
  // Deposit of bag slot a into warehouse slot b (255: refused).
  void OnDeposit(BYTE byBagSlot, BYTE byStorageSlot);
  // Withdrawal of warehouse slot a into bag slot b (255: refused).
  void OnWithdraw(BYTE byStorageSlot, BYTE byBagSlot);
  // A move inside the warehouse.
  void OnMove(BYTE byFrom, BYTE byTo);
  // A stack in the warehouse reduced by a count (a split).
  void OnStackReduced(BYTE bySlot, BYTE byCount);
  // Money deposited / withdrawn.
  void OnMoneyIn(DWORD dwAmount);
  void OnMoneyOut(DWORD dwAmount);
  // The opened slot count; bShowText: the warehouse was enlarged (text 1536).
  void SetOpenSlots(BYTE byCount, bool bEnlarged);

  BYTE m_byOpenSlots = 0;
  DWORD m_dwMoney = 0;  // the money kept in the warehouse

private:
  // Whether q can take p's stack: same type and bound flag, q below the stack size.
  static bool Mergeable(const CVLMClient_Item* p, const CVLMClient_Item* q);
  CVLMClient_Item* m_pSlots[msc_bySlots];
};
