#pragma once
// The hero's feng-ling spirits (the hero's m_FengLing, built and destroyed with it): the
// spirit bag of 16 entries and the move rules between the bag and the worn grid of the
// active soul (10 rows x 6 columns in each soul's data, CVLMClient_YuanShen::CSoul). The
// soul stones are the player part's (LJ_GetLingShi). The spirit plug (VLMClient_PlugFengLing.h)
// applies the server's answers; the spirit-seal window calls the moves.
//
// An entry is 14 bytes: the 12-byte record NLingJian::CLingJian_GS (u16 spirit type id at
// 0, 0 = empty; the attribute kinds at 2, 3, 4; three u16 values at 6, 8, 10, 0 = the
// position is not activated), then the container kind (1 bag, 2 grid) and the slot index
// (bag slot 0-15 or grid column 0-5). Copies between entries copy the record only: kind
// and slot index stay with the place.
//
// Window thread only.
#include <windows.h>

class CVLMClient_YuanShen;

class CVLMClient_FengLing {
public:
  static constexpr DWORD msc_dwBagSlots = 16, msc_dwEntryBytes = 14, msc_dwRecordBytes = 12;
  static constexpr DWORD msc_dwRows = 10, msc_dwColumns = 6, msc_dwAttrs = 3;
  static constexpr BYTE msc_byBag = 1, msc_byGrid = 2, msc_byNone = 255;

  // The entry of bag slot 0-15; null above 15.
  BYTE* GetBagSlot(DWORD dwSlot) { return dwSlot < msc_dwBagSlots ? m_byBag[dwSlot] : nullptr; }
  // The active soul's grid entry (column below 6, row below 10); null out of range or
  // without a hero or an active soul.
  static BYTE* GetSoulSlot(DWORD dwColumn, DWORD dwRow);
  // The grid entry of a soul 0-2 (null out of range or without a hero).
  static BYTE* GetSoulSlotOf(DWORD dwSoul, DWORD dwColumn, DWORD dwRow);
  // The first empty bag slot, 255 when the bag is full.
  BYTE FindEmptyBagSlot() const;
  BYTE FindFreeBagSlot() const { return FindEmptyBagSlot(); }
  // Every bag entry empty with kind 1 and its position; in each of the three souls every
  // grid entry empty with kind 2 and its column (the souls given, else the hero's).
  void Reset(CVLMClient_YuanShen* pSouls = nullptr);

  // The entry's fields (0 for a null entry or an index past the three positions).
  static WORD SpiritID(const BYTE* pEntry);
  static BYTE AttrKind(const BYTE* pEntry, DWORD dwPos);
  static WORD AttrValue(const BYTE* pEntry, DWORD dwPos);
  // The number of the three attribute values that are not 0.
  static BYTE CountAttributes(const BYTE* pEntry);
  // The 12-byte record of one entry into another.
  static void CopyRecord(BYTE* pTo, const BYTE* pFrom);
  // True when the spirit type has no table row or its column equals the column; otherwise
  // text 20610 and false.
  static bool CheckKind(const BYTE* pEntry, DWORD dwColumn);
  // A pick dropped on a target (the window's drag and drop and right click): sends C2G 240
  // (bag to bag), 241 (grid to bag) or 242 (bag to grid); true when sent. The entries change
  // only when the server answers.
  bool MoveItem(const BYTE* pSource, const BYTE* pTarget, DWORD dwRow);
  // Every bag spirit of quality 2 (its row's maximum attribute count) is sold: C2G 239
  // (type id, bag slot) each, the entry emptied and its window slot redrawn.
  void NotifyConsumables();

  // The server's answers (the plug): 305 the two bag records swap; 306 a bag and a grid
  // record swap; 307 a bag record replaced; 301 a grid record replaced; 302-304 the stones
  // grow, shrink or are set. Indexes out of range change nothing (the plug checks them).
  void SwapBag(BYTE byA, BYTE byB);
  void SwapBagGrid(BYTE byRow, BYTE byColumn, BYTE bySlot);
  void SetBagRecord(BYTE bySlot, const BYTE* pRecord);
  void SetGridRecord(BYTE byRow, BYTE byColumn, const BYTE* pRecord);
  static void ChangeStones(WORD wType, DWORD dwAmount);
  // The hero's record stage of the tower activity (its best counter), which gates buying
  // spirits; 0 without a hero.
  static DWORD SixStage();

  BYTE m_byBag[msc_dwBagSlots][msc_dwEntryBytes] = {};
};
