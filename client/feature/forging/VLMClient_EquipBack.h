#pragma once
// The hero's equipment dismantling: one equipment (worn or bag) and the currency the server
// named when it opened the window (G2C 98, hero flag bit 14). The put (C2G 90) and the take
// (C2G 50) are confirmed by the server (G2C 90, 50); the dismantling (C2G 37) is answered by
// G2C 37, which takes the equipment's enhancement away; G2C 6 closes. A member of the hero.
// Window thread only.
#include <windows.h>

#include "VLMClient_ForgeSlots.h"

class CVLMCommon_Table_ZhuangBeiChaiJie;

class CVLMClient_EquipBack : public CVLMClient_ForgeSlots<1, true> {
public:
  static constexpr int msc_nFlag = 14;

  CVLMClient_EquipBack() = default;
  ~CVLMClient_EquipBack() override = default;

  CVLMClient_Item* GetItem() const { return GetSlotItem(0); }
  // The dismantling row of an item (sub-sort, enhancement level); null without one.
  static const CVLMCommon_Table_ZhuangBeiChaiJie* RowOf(const CVLMClient_Item* pItem);
  // The put request (C2G 90: location, slot) for equipment with a row; else text 5400.
  bool RequestDismantle(const CVLMClient_Item* pItem);
  // Item lock, the equipment, enough empty bag slots (5402); then C2G 37. True when sent.
  bool CheckRequest();
  // The number of empty open bag slots.
  static DWORD FreeBagSlots();
  void SetItem(BYTE byLocation, BYTE byIndex);
  void Clear();
  // G2C 37: the enhancement is gone, the attributes recomputed, the state emptied.
  void OnDismantled();

  void OnOpen(BYTE byCurrency);
  void OnClose();

  BYTE m_byCurrency = 0;
};
