#pragma once
// The hero's worn equipment, its bag and its shortcut bar: three hero members through which
// the rest of the client reaches the hero's items and shortcuts. Worn items and shortcut
// slots belong to the hero's souls, so CVLMClient_Equip and CVLMClient_Base keep no state
// and always work on the active soul (or on a soul named by index); the bag belongs to the
// hero as a whole and owns its items. These objects only place, find, count and take items;
// the server's messages and the hero's operations decide when they are called.
//
// Slot arguments: GetItem and GetSoulItem give null above worn slot 14, GetSlot and
// ClearSlot above shortcut slot 19, the bag's GetItem at or above the open count. TakeItem
// and PutItem (worn and bag), SwapSlots and SetSlot do nothing (null) for a slot outside
// worn 0-14, bag 0-146 (255: the bag's first free slot), shortcut 0-19, soul 0-2.
#include <windows.h>

#include <vector>

#include "VLMClient_YuanShen.h"
#include "VLMCommon_Feature.h"

class CVLMClient_Item;
class CVLMClient_Hero;

class CVLMClient_Equip {
public:
  static constexpr BYTE msc_bySlots = 15;
  static constexpr BYTE msc_bySlotWeapon = 11;
  static constexpr BYTE msc_bySlotMount = 13;
  static constexpr BYTE msc_bySlotFashion = 14;

  // 1 when slot 11 holds an item.
  int HasWeapon();
  // 1 when any slot but 13 holds an item.
  int HasAnyEquipped();
  // Removes and returns the slot's item (its container becomes 0); null when empty.
  CVLMClient_Item* TakeItem(BYTE bySlot);
  CVLMClient_Item* GetSoulItem(BYTE bySoul, BYTE bySlot);
  CVLMClient_Item* GetItem(BYTE bySlot);
  CVLMClient_Item* FindItemByID(DWORD dwID);
  // Null when the item already is the slot's; otherwise the slot's old item is taken out,
  // the new one put in (container 1, slot) and the old one returned.
  CVLMClient_Item* PutItem(CVLMClient_Item* pItem, BYTE bySlot);
  // GetItem when that is equipment (sort 5).
  CVLMClient_Item* GetEquipment(BYTE bySlot);
  // The cost of repairing the item (null: everything worn) that the hero can pay; 0 with the
  // refusal's text in the rolling notice.
  DWORD GetRepairCost(CVLMClient_Item* pItem);
  // 1 when the hero may wear the item; refusals of class and level tell their texts.
  int CanWear(CVLMClient_Item* pItem);
  // The character window's and the bag's name of the same check.
  int CanEquip(CVLMClient_Item* pItem) { return CanWear(pItem); }

private:
  CVLMClient_YuanShen::CSoul* Soul() const;
};

class CVLMClient_Bag {
public:
  static constexpr BYTE msc_bySlots = 147;
  static constexpr BYTE msc_byNone = 255;

  virtual ~CVLMClient_Bag();

  int CanAdd(DWORD dwTypeID, BYTE byCount, BYTE byBind);
  int IsEmpty();
  int IsFull();
  DWORD GetItemCount(DWORD dwTypeID);
  BYTE FindSlotByType(DWORD dwTypeID);
  BYTE FindSlotOfType(DWORD dwTypeID) { return FindSlotByType(dwTypeID); }
  CVLMClient_Item* GetItem(BYTE bySlot);
  CVLMClient_Item* FindItemByID(DWORD dwID);
  CVLMClient_Item* FindItemByType(DWORD dwTypeID);
  BYTE CountFreeSlots();
  BYTE FirstFreeSlot();
  void ResetOpenSlots() { m_dwOpenSlots = 0; }
  // The server's count of open slots; a count above 147 is ignored (false).
  bool SetOpenSlots(DWORD dwCount);
  void CollectBySort(int nSort, std::vector<CVLMClient_Item*>* pOut);
  int IsNewItem(DWORD dwID);
  void ForgetNewItem(DWORD dwID);
  CVLMClient_Item* TakeItem(BYTE bySlot);
  CVLMClient_Item* PutItem(CVLMClient_Item* pItem, BYTE bySlot);
  void ReleaseAll();

  CVLMClient_Item* m_pSlots[msc_bySlots] = {};
  DWORD m_dwOpenSlots = 0;
  std::vector<DWORD> m_NewItems;

private:
  BYTE OpenSlots() const { return static_cast<BYTE>(m_dwOpenSlots < msc_bySlots ? m_dwOpenSlots : msc_bySlots); }
};

class CVLMClient_Base : public CVLMCommon_Shortcut {
public:
  typedef CVLMClient_YuanShen::CShortcut SLOT;
  static constexpr BYTE msc_bySlots = 20;
  static constexpr BYTE msc_byNone = 255;

  BYTE CountSlots(DWORD dwID, BYTE byKind);
  SLOT* GetSlot(BYTE byIndex);
  SLOT* FindSlot(DWORD dwID);
  // The records change places, each keeping its position's number.
  void SwapSlots(BYTE a, BYTE b);
  SLOT* ClearSlot(BYTE byIndex);
  void SetSlot(DWORD dwID, BYTE byIndex, BYTE byKind);
  BYTE FirstFreeSlot();
  // Kind and id of the soul's 20 records to 0 (numbers kept).
  void ClearSoulSlots(BYTE bySoul);

private:
  CVLMClient_YuanShen::CSoul* Soul() const;
};
