#pragma once
// The hero's soul attribute strengthening: five bag slots of strengthening stones (item sort
// 6, sub-sort 12) on the forging slot shape. Each stone adds its chance by its item index
// (0-9) to the success chance of raising one attribute (0-8) of a soul from its level (0-4);
// the request (C2G 272) carries the soul, the attribute, the level and every slot (bag index
// 255 and serial 0 when empty). A member of the hero; the attribute window shows it, the
// plug (G2C 353 failed, 354 succeeded) ends a request. Window thread only.
#include <windows.h>

#include "VLMClient_ForgeSlots.h"

class CVLMClient_Item;

class CVLMClient_YuanShenQH : public CVLMClient_ForgeSlots<5> {
public:
  static constexpr BYTE msc_byStoneSort = 6;
  static constexpr BYTE msc_byStoneSubSort = 12;
  static constexpr BYTE msc_byStoneKinds = 10;  // stone item indexes 0-9 have a chance
  static constexpr BYTE msc_byAttrCount = 9;
  static constexpr BYTE msc_byLevelMax = 5;
  static constexpr BYTE msc_bySoulCount = 3;

  CVLMClient_YuanShenQH() = default;
  ~CVLMClient_YuanShenQH() override = default;

  bool IsEmpty() const;
  // Empties a slot (its bag slot unlocked) and the window's view of it.
  void ClearSlot(BYTE bySlot);
  void ClearAll();
  // Stones only; any other item shows text 17021.
  bool CanPutItem(DWORD dwTypeID) const;
  bool CheckMaterial(DWORD dwTypeID) const { return CanPutItem(dwTypeID); }  // the window's name
  // A bag item into slot 0-4: the slot's previous item is released, the new one shown and its
  // bag slot locked. Anything but a bag item or another slot does nothing.
  void PutItem(CVLMClient_Item* pItem, BYTE bySlot);
  // The first empty slot; with none nothing happens.
  void PutInFreeSlot(CVLMClient_Item* pItem);
  // The bag's name of it (its right click into the window).
  void PutItemAuto(CVLMClient_Item* pItem) { PutInFreeSlot(pItem); }
  // The sum of the chances of the placed stones for the attribute and level (0 for an
  // attribute or level without chances).
  double GetChance(DWORD dwAttr, DWORD dwLevel) const;
  double GetRate(DWORD dwAttr, DWORD dwLevel) const { return GetChance(dwAttr, dwLevel); }  // the window's name
  // The price in currency 1 of strengthening the attribute from the level; 0 beyond the table.
  static DWORD GetCost(DWORD dwAttr, DWORD dwLevel);
  // Item lock, a stone placed (17022), the price (17025), then C2G 272. True when it was sent.
  bool RequestEnhance(BYTE bySoul, BYTE byAttr, BYTE byLevel);
  // The window's name of the request.
  bool RequestStrengthen(BYTE bySoul, BYTE byAttr, BYTE byLevel) { return RequestEnhance(bySoul, byAttr, byLevel); }
  // The answers: the soul's attribute level becomes the new one and the slots empty; 353
  // shows 17024; 354 refreshes the souls window, then shows the attribute window for the next
  // level (or closes it from level 5 on) and 17023.
  void OnResult(bool bSucceeded, BYTE bySoul, BYTE byAttr, BYTE byLevel);
};
