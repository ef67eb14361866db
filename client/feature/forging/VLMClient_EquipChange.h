#pragma once
// The hero's conversion: slot 0 an equipment-soul item (sort 8), slot 1 a blueprint (sort 9),
// both from the bag. The server opens the window (G2C 606 with the currency, hero flag bit 9),
// confirms puts (C2G 127 -> G2C 127) and takes (C2G 39 -> G2C 39), converts (C2G 373 -> G2C
// 537) and closes it (G2C 83). A member of the hero. Window thread only.
#include <windows.h>

#include "VLMClient_ForgeSlots.h"
#include "VLMCommon_Func.h"

class CVLMClient_EquipChange : public CVLMCommon_LianHun, public CVLMClient_ForgeSlots<2> {
public:
  static constexpr int msc_nFlag = 9;

  CVLMClient_EquipChange() = default;
  ~CVLMClient_EquipChange() override = default;

  // Slot 255: by the item's sort (8 -> 0, 9 -> 1). Texts 2902, 2910, 2911, 2913.
  bool CanPutItem(const CVLMClient_Item* pItem, BYTE bySlot) const;
  // Both placed, the soul filled, the blueprint's materials in the bag (2905, 2908, 2913).
  bool CheckRequest() const;
  // The soul item and the blueprint differ in their bound flags.
  bool NeedsBoundConfirm() const;
  void ClearSlots(bool bIncludeSoul);

  void OnOpen(BYTE byCurrency);
  void OnClose();
  void OnPutReply(BYTE byBagIndex, BYTE bySlot);
  void OnTakeReply(BYTE bySlot);
  void OnResult(DWORD dwCode);

  BYTE m_byCurrency = 0;
};
