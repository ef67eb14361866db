#pragma once
// The hero's gem synthesis: sixteen bag slots of gems (sort 6) of one kind. Ordinary gems
// (sub-sort 1) are the server's: a put (C2G 66) or take (C2G 73) is a request and only the
// server's reply (G2C 66, 73) changes a slot; the synthesis is C2G 431 with the currency.
// Soul gems (sub-sort 12) are kept here: put and take are local, the cost is the sum of the
// configured price of each gem's level, and the synthesis (C2G 271) carries every slot's
// bag index and item serial. The server opens (G2C 15, hero flag bit 6) and closes (76) the
// window. A member of the hero. Window thread only.
#include <windows.h>

#include "VLMClient_ForgeSlots.h"

class CVLMClient_BaoShiHeCheng : public CVLMClient_ForgeSlots<16> {
public:
  static constexpr BYTE msc_byOrdinary = 1, msc_bySoul = 12;
  static constexpr int msc_nFlag = 6;

  CVLMClient_BaoShiHeCheng() = default;
  ~CVLMClient_BaoShiHeCheng() override = default;

  bool IsEmpty() const;
  bool IsFull() const;
  // The kind rules (2601, 2606, 18001, 18003, 18004); an accepted gem into an empty state
  // (or one of the state's kind) sets the state's kind.
  bool CanPutItem(DWORD dwTypeID);
  // Ordinary gems: sends C2G 66 (bag index, slot or 255) and greys the bag slot until the
  // reply. Soul gems: stores into the slot (255: the first empty one), false when none.
  bool PutItem(BYTE bySlot, BYTE byBagIndex);
  // Ordinary gems: C2G 73, the window's slot greyed until the reply; soul gems: emptied here.
  void RemoveSlotItem(BYTE bySlot);
  // The bag's click while the window is open: CanPutItem, text 2602 when full, else PutItem.
  void OnBagClick(const CVLMClient_Item* pItem);
  // C2G 431 (ordinary) or C2G 271 (soul gems). False when nothing went out.
  bool Synthesize(BYTE byCurrency);
  bool SendSynthesis(BYTE byCurrency) { return Synthesize(byCurrency); }  // the window's name
  // The placed gems' count; true when the bound question must come first: the gems'
  // bound flags differ, or currency 0 pays for an unbound first gem.
  bool CheckBound(BYTE& byCount, BYTE byCurrency) const;
  bool NeedsBindConfirm(BYTE& byCount, BYTE byCurrency) const { return CheckBound(byCount, byCurrency); }
  // Soul gems: the sum over the filled slots of the configured price of each gem's level.
  DWORD GetLocalCost() const;
  DWORD GetSoulGemCost() const { return GetLocalCost(); }  // the window's name
  // Every slot emptied (bag slots unlocked).
  void Clear();
  BYTE SubSort() const { return m_bySubSort; }

  // The plug's answers.
  void OnOpen();
  void OnClose();
  void OnPutReply(BYTE byBagIndex, BYTE bySlot);
  void OnTakeReply(BYTE bySlot);
  // 351 (text 18006) and 352 (18005): the synthesis was called off.
  void OnAbort(WORD wType);
  // 636: 1 done (slots emptied), 2 too little money (2604).
  void OnResult(DWORD dwCode);

private:
  BYTE m_bySubSort = msc_byOrdinary;
};
