#pragma once
// The hero's eight-in-one merge: slots 1-8 hold bag indexes of eight quality-3 pieces
// (slot 0 stays empty); slot 1 is the main piece, slots 2-8 must not fall below its type
// level or its level's tens. The request (C2G 282) carries slots 1..8; the plug brings the
// result (G2C 458) and the announcements of other players' merges (228 grade 3, 638 grade
// 4). A member of the hero. Window thread only.
#include <windows.h>

#include <string>

#include "VLMClient_ForgeSlots.h"

class CVLMClient_Item;

class CVLMClient_8In1 : public CVLMClient_ForgeSlots<9> {
public:
  CVLMClient_8In1() = default;
  ~CVLMClient_8In1() override = default;

  // Equipment only (others ignored): the first empty of slots 1-8, then CanPutItem.
  bool FindFreeSlot(const CVLMClient_Item* pItem, BYTE& bySlot) const;
  // The bag's name of it (its right click into the window).
  bool FindSlotFor(const CVLMClient_Item* pItem, BYTE& bySlot) const { return FindFreeSlot(pItem, bySlot); }
  // The acceptance rules (1521, 7803-7805, 7811; slot 0 silently). A piece of a higher
  // type level than the main piece asks box 65 (text 7815) and is placed by its OK.
  bool CanPutItem(const CVLMClient_Item* pItem, BYTE bySlot) const;
  void PutItem(BYTE bySlot, BYTE byBagIndex);
  void ClearSlot(BYTE bySlot);
  // Slots 0-8 emptied and the type-level-3 notice forgotten.
  void ClearAll();
  bool IsFull() const;
  // The request's rules (hints 7807-7810); a type-level-3 main piece asks box 66 (text
  // 7816) once per set.
  bool CheckSet();
  // With all eight placed: each piece below the main piece's type level (7809) or level
  // tens (7810) gets the window's marker.
  void MarkSet();
  // The merge button: item lock, CheckSet, the main piece's merge cost in currency 1 (hint
  // 7806), then the bind question (box 21) when some but not all pieces are bound. True
  // when the request went out.
  bool RequestCombine();
  // C2G 282 with slots 1..8; the window's slots are disabled until the answer.
  bool SendCombine();
  // G2C 458: 0 text 7800 and every slot emptied, 1 text 7801; the notice forgotten and the
  // window's slots enabled.
  void OnResult(BYTE byResult);
  // Another player's merge (grade 3 text 7814, grade 4 text 7813) on the revolving notice.
  static std::wstring AnnounceText(const std::wstring& strName, DWORD dwTypeID, BYTE byGrade);
  static void Announce(const std::wstring& strName, DWORD dwTypeID, BYTE byGrade);

  // Whether the player accepted the type-level-3 notice for this set.
  DWORD m_dwNoticeAccepted = 0;

private:
  // The first rule that the set breaks (0: none), with each offending slot marked.
  DWORD Evaluate(bool bMark) const;
};
