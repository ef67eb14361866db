#pragma once
// The hero's enhancement transfer: slot 0 the source equipment, slot 1 the target (each
// from the bag or the worn equipment, with its location kept), slots 2-17 materials from
// the bag. The request (C2G 230: both locations, then both indexes) moves the source's
// enhancement level onto the target; the plug brings the result (G2C 656) and the
// server-wide announcement (G2C 291). A member of the hero. Window thread only.
#include <windows.h>

#include <string>

#include "VLMClient_ForgeSlots.h"

class CVLMClient_Item;

class CVLMClient_EquipQiangHuaMove : public CVLMClient_ForgeSlots<18, true> {
public:
  CVLMClient_EquipQiangHuaMove() = default;
  ~CVLMClient_EquipQiangHuaMove() override = default;

  // Equipment: the first empty of slots 0, 1 (none: 10516); a material (sort 6, sub-sort
  // 1): the first empty of 2-17 (none: 10517); anything else 10500. Then CanPutItem.
  bool FindFreeSlot(const CVLMClient_Item* pItem, BYTE& bySlot) const;
  // The acceptance rules (texts 1521, 10500-10503, 10507, 10520, 10521).
  bool CanPutItem(const CVLMClient_Item* pItem, BYTE bySlot) const;
  void PutItem(BYTE bySlot, BYTE byIndex, BYTE byLocation);
  void ClearSlot(BYTE bySlot);
  void ClearMaterials();
  void ClearAll();
  // The kind rule of the pair (equal sub-sorts; gloves with an accessory; weapon, accessory
  // or armour on both sides); a mismatch sets hint 10506 and the mismatch markers.
  bool CheckPair() const;
  // Whether the pair may be transferred; the failing rule's text goes to the window hint
  // (10505, 10514, 10515, 10523, 10506).
  bool CheckRequest() const;
  // The transfer cost of the pair from the shared cost table; 0 without a pair.
  uint32_t GetCost() const;
  // The transfer buttons (currency 0 or 1): item lock, CheckRequest, the balance (hint
  // 10504), then the bind question (box 67) or the request at once. True when sent.
  bool OnRequestButton(BYTE byCurrency);
  // The window's name of the transfer buttons.
  bool RequestTransfer(BYTE byCurrency) { return OnRequestButton(byCurrency); }
  // C2G 230; the window's slots are disabled until the answer.
  bool SendRequest();
  // G2C 656: 0 success (10511, materials cleared, the window's success effect), 1 failure
  // (10512, materials cleared), other 10513; the window's slots enabled again.
  void OnResult(BYTE byResult);
  // G2C 291: text 10522 with the player, the source's name, the shown level and its stars,
  // and the target's name, on the revolving notice.
  static std::wstring AnnounceText(const std::wstring& strName, DWORD dwSourceType, DWORD dwTargetType, BYTE byLevel);
  static void Announce(const std::wstring& strName, DWORD dwSourceType, DWORD dwTargetType, BYTE byLevel);

private:
  bool KindsMatch() const;
  void SetHint(DWORD dwTextID) const;
};
