#pragma once
// The hero's four-in-one merge: slot 0 a blueprint (sort 9, sub-sort 7-10), slot 1 the main
// piece, slots 2-5 four more pieces, all from the bag. The request (C2G 417: the currency,
// then the six bag indexes) merges them; the plug brings the result (G2C 694) and the
// announcements of other players' merges (658 grade 3, 426 grade 4). A member of the hero.
// Window thread only.
#include <windows.h>

#include <string>

#include "VLMClient_ForgeSlots.h"

class CVLMClient_Item;

class CVLMClient_4In1 : public CVLMClient_ForgeSlots<6> {
public:
  CVLMClient_4In1() { ResetResult(); }
  ~CVLMClient_4In1() override = default;

  // Equipment: the first empty of slots 1-5 (none: nothing); anything else slot 0. Then
  // CanPutItem.
  bool FindFreeSlot(const CVLMClient_Item* pItem, BYTE& bySlot) const;
  // The bag's name of it (its right click into the window).
  bool FindSlotFor(const CVLMClient_Item* pItem, BYTE& bySlot) const { return FindFreeSlot(pItem, bySlot); }
  // The acceptance rules (1521, 6400, 6411, 6412, 6414, 6425).
  bool CanPutItem(const CVLMClient_Item* pItem, BYTE bySlot) const;
  void PutItem(BYTE bySlot, BYTE byBagIndex);
  void ClearSlot(BYTE bySlot);
  void ClearAll();
  bool IsFull() const;
  bool IsEmpty() const;
  // The request's rules in order (hints 6415-6423); false with the first failing hint.
  bool CheckSet() const;
  // On a full set: each offending slot gets the window's marker, the first fault its hint.
  void MarkSet() const;
  // A merge button (currency 0 or 1): item lock, CheckSet, the main piece's merge cost in
  // that currency (hint 6413), then the bind question (box 20) or the request. True when
  // the request went out.
  bool RequestCombine(BYTE byCurrency);
  // The window's name of the merge buttons.
  bool RequestMerge(BYTE byCurrency) { return RequestCombine(byCurrency); }
  // C2G 417 (currency, slots 0..5); the window's slots are disabled until the answer.
  bool SendCombine(BYTE byCurrency);
  // G2C 694: 0 text 6403, 2 text 6404; every slot emptied, the window's slots enabled.
  void OnResult(BYTE byResult);
  // Another player's merge (grade 3 text 6427, grade 4 text 6426) on the revolving notice.
  static std::wstring AnnounceText(const std::wstring& strName, DWORD dwTypeID, BYTE byGrade);
  static void Announce(const std::wstring& strName, DWORD dwTypeID, BYTE byGrade);

  // Kept for the result; only reset here (0, 0, 0, 6).
  DWORD m_dwResult[4];

private:
  void ResetResult();
  // The first rule that the set breaks (0: none); with bMark each offending slot marked.
  DWORD Evaluate(bool bMark) const;
};
