#pragma once
// The hero's mount enhancement: the one mount chosen for the server-held enhancement (its
// source 1 = the worn mount, equipment slot 13, or 2 = a bag slot; 255 none), the requests
// (C2G 89 choose, 314 confirm, 108 remove, 67 close) and what the server's answers do to the
// mount and the window (9700). Hero activity flag 15 marks the open enhancement. Window thread
// only.
#include <windows.h>

#include <string>

#include "VLMClient_ForgeSlots.h"

class CVLMClient_Item;
class CVLMClient_ItemZuoQi;

class CVLMClient_ZuoQiQiangHua : public CVLMClient_ForgeSlots<1, true> {
public:
  static constexpr BYTE msc_byLevelMax = 5;
  static constexpr BYTE msc_byWornSlot = 13;
  static constexpr BYTE msc_byActivity = 15;
  static constexpr DWORD msc_dwStoneEntry = 3;  // the enhancement stone in the configuration's item list
  static constexpr BYTE msc_byQuickBuyKind = 7;
  static constexpr BYTE msc_byResultMax = 5;

  // The chosen mount (live), or null.
  CVLMClient_Item* GetSelectedMount() const { return GetSlotItem(0); }
  BYTE GetSource() const { return GetIndex(0) == vlm_forge::msc_byEmpty ? vlm_forge::msc_byEmpty : GetLocation(0); }
  // A mount below level 5 and below its row's highest level: C2G 89 with its location and
  // slot, true; a mount at its limit: text 5501; anything else text 5500.
  bool RequestEnhance(CVLMClient_Item* pItem);
  // G2C 89: the previous source unlocked, the new one stored and locked, shown in the window.
  // A source other than 1 or 2, or a slot without a mount, changes nothing.
  void SetMount(BYTE bySource, BYTE byIndex);
  // G2C 108 and the close: the source unlocked, nothing chosen, the window emptied.
  void Clear();
  // The window's enhance button: item lock, a chosen mount, its level (5501), the costs of
  // its level (5505, 5506) and the stone in the bag (else the quick purchase opens for kind
  // 7). True lets the window send C2G 314.
  bool CanEnhance();
  // G2C 628: 0 success, 1 failure (the mount changes), 2-5 refusals; texts 5502-5507. Above
  // 5: nothing.
  void OnResult(BYTE byResult);
  // After an enhancement of the worn mount: the hero's mount grade takes its level and, while
  // he rides, the mount under him is made again with its new look.
  void RenewRiddenLook(const CVLMClient_ItemZuoQi& mount);
  // G2C 529: another player's enhanced mount on the revolving notice (text 5509).
  static std::wstring AnnounceText(DWORD dwTypeID, const std::wstring& strPlayer);
  // G2C 114 and 67.
  void OnOpen();
  void OnClose();
  // C2G 314 and 67, header only.
  static bool SendConfirm();
  static bool SendClose();
};
