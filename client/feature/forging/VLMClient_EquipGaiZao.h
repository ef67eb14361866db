#pragma once
// The hero's equipment modification: pair 0 the equipment (worn or bag), pairs 1-16 the
// materials (sort 6 sub-sort 1). The server opens the window (G2C 383, hero flag bit 7),
// confirms every put (C2G 77 -> G2C 77) and take (C2G 14 -> G2C 14), modifies (C2G 289 with
// the currency -> G2C 698) and closes it (G2C 122). A member of the hero. Window thread
// only.
#include <windows.h>

#include <map>

#include "VLMClient_ForgeSlots.h"

class CVLMClient_EquipGaiZao : public CVLMClient_ForgeSlots<17, true> {
public:
  static constexpr int msc_nFlag = 7;

  CVLMClient_EquipGaiZao() = default;
  ~CVLMClient_EquipGaiZao() override = default;

  // The acceptance rules (2701, 2702, 2704, 2705, 2709, 2710, 2714).
  bool CanPutItem(const CVLMClient_Item* pItem) const;
  bool HasFreeMaterialSlot(DWORD dwTypeID) const;
  // The request's rules with the chosen currency (item lock; 2703, 2706, 2709, 2712).
  bool CheckRequest(BYTE byCurrency) const;
  // The result will be bound: an unbound equipment with currency 0 or a bound material.
  bool NeedsBoundConfirm(BYTE byCurrency) const;
  // The window's names of the two.
  bool CanRemodel(BYTE byCurrency) const { return CheckRequest(byCurrency); }
  bool ResultBound(BYTE byCurrency) const { return NeedsBoundConfirm(byCurrency); }
  // The success chance in whole percent (capped at 100), -1 without equipment or material.
  int GetChance() const;
  // The cost of the next step; 0 without equipment.
  DWORD GetCost() const;
  // The materials by the index part of their type ids.
  std::map<uint32_t, uint32_t> MaterialCounts() const;
  // C2G 289 with the currency; the window's buttons are disabled until the result.
  bool SendRemodel(BYTE byCurrency);
  void SetSlot(BYTE byLocation, BYTE byIndex, BYTE bySlot);
  void ReleaseSlot(BYTE bySlot);
  void ClearSlots(bool bIncludeEquipment);

  void OnOpen();
  void OnClose();
  void OnPutReply(BYTE byLocation, BYTE byIndex, BYTE bySlot);
  void OnTakeReply(BYTE bySlot);
  void OnResult(DWORD dwCode);
};
