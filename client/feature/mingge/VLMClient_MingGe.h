#pragma once
// The hero's fate stars (the hero's m_MingGe, built and destroyed with it): the fate-star bag
// of 20 places (the server opens them one by one), the count of worn slots unlocked, the five
// hunters with the hunt in flight, the hunt results waiting in the hunting window (at most 20),
// the summons bought today and the star held for the exchange window. The eight worn stars of
// each avatar soul live in the soul records (CVLMClient_YuanShen::CSoul::m_FateStars); this
// state reads and writes the active soul's.
//
// A star is addressed by one position byte: 0-19 the bag, 20-27 the active soul's worn slots
// 0-7. A star type without a row of the fate-star table is a junk result of a hunt (keys
// 65531-65535).
//
// The fate-star plug (VLMClient_PlugMingGe.h) reads the server's messages and calls the On
// handlers; the three windows (fate-star bag, hunting, exchange) call the requests. Every
// position and index a message names is checked before it is used. Window thread only.
#include <windows.h>

#include <string>
#include <vector>


class CVLMCommon_Table_MingGe;

class CVLMClient_MingGe {
public:
  static constexpr BYTE msc_byBagPlaces = 20;
  static constexpr BYTE msc_byWornSlots = 8;
  static constexpr BYTE msc_byResultsMax = 20;
  static constexpr BYTE msc_byHunters = 5;
  static constexpr BYTE msc_byIdle = 5;  // no hunt in flight
  static constexpr BYTE msc_byBoughtHunter = 3;
  static constexpr BYTE msc_byNoPos = 255;
  // A star record, in storage, in the soul records and in messages alike (8 bytes, the
  // layout of the shared MingGe::CMingGe_CL): position, a spare byte, type id (0 empty) and
  // experience.
  struct STAR {
    BYTE m_byKept[2] = {0, 0};
    WORD m_wID = 0;
    DWORD m_dwValue = 0;
  };

  struct CResult {
    WORD wType = 0;
    BYTE byMarked = 0;  // a pick or sale waits for its answer
  };

  CVLMClient_MingGe();

  // Every counter 0, no hunt in flight, the bag and the results empty, nothing held.
  void Reset();

  // ---- stars ----
  // The star at a position (0-19 bag, 20-27 worn of the active soul); null when empty or
  // past 27.
  const STAR* GetSlot(BYTE byPos) const;
  const STAR* GetBagStar(BYTE byIndex) const { return byIndex < msc_byBagPlaces ? GetSlot(byIndex) : nullptr; }
  const STAR* GetEquippedStar(BYTE bySlot) const;
  // The star of slot 0-7 of soul 0-2 of the hero; null when empty or out of range.
  const STAR* GetSoulStar(BYTE bySoul, BYTE bySlot) const;
  // The active soul's number of worn stars (the soul record's count).
  BYTE GetSoulStarCount(BYTE bySoul) const;
  // The sum of the power values of the active soul's worn stars.
  DWORD GetEquippedPower() const;
  // Every open bag place holds a star.
  bool IsStorageFull() const;
  bool IsBagFull() const { return IsStorageFull(); }
  // More than one open bag place is empty.
  bool HasTwoFreeSlots() const;
  // The configured level reached, at least one worn slot open, and more unlock thresholds
  // reached by the hero's achievement points than slots open.
  bool CanOpenEquippedSlot() const;

  // ---- requests ----
  // A locked worn slot: notice 6915 below its threshold, else C2G 11 (slot + 1). Slots below
  // the open count or above 7 are ignored. True when sent.
  bool RequestUnlockSlot(BYTE bySlot);
  // The item lock, hunter below 5, fewer than 20 results (6907), true-qi enough (6906), no
  // hunt in flight (6909); then the hunter hunts (C2G 318). True when sent.
  bool RequestHunt(BYTE byHunter);
  // Hunter 3 active: 6934; purchases left and money enough: C2G 279 and the hunting
  // window's button 13 disabled; no purchases left 6940; not enough money 6935.
  bool RequestBuyHunter();
  // A full bag: 6912. An unmarked result is marked and picked (C2G 119). True when sent.
  bool RequestPick(BYTE byIndex);
  // The item lock; an unmarked result is marked and sold (C2G 22). True when sent.
  bool RequestSell(BYTE byIndex);
  // The last unmarked star result (from the end) is picked; 0 when none or the bag is full
  // (6912).
  int PickLastStar();
  // The last unmarked junk result is sold; 0 when none.
  int SellLastJunk();
  bool HasUnsoldJunk() const;
  // A bag star with a rebirth target becomes the held star (exchange slots set, its bag
  // button disabled, the one held before enabled): 1. Worn star 6933, no target 6931: 0.
  int PutForExchange(const STAR* pStar, BYTE byPos);
  // C2G 332 for the held star when it is still in its place (1); a star of another type
  // there: 6932 and the held star forgotten (0).
  int RequestExchange();
  // The held star is forgotten (its bag button enabled) and the exchange slots cleared.
  void ForgetHeld();

  // ---- hunt results ----
  const CResult* GetResult(BYTE byIndex) const { return byIndex < m_Results.size() ? &m_Results[byIndex] : nullptr; }
  // The table row of result n (null for junk or no result).
  const CVLMCommon_Table_MingGe* GetResultRow(BYTE byIndex) const;
  static bool IsJunk(WORD wType);

  // ---- the server's answers (the plug calls them with checked values) ----
  // Bag records (position, type, experience) and the three souls' worn records.
  void OnFullLoad(const std::vector<STAR>& vecBag, const BYTE (&byWornCounts)[3], const std::vector<STAR>& vecWorn);
  void OnBagPlaces(BYTE byCount);
  void OnWornSlots(BYTE byCount);
  void OnBagStar(const STAR& star);       // 414
  void OnBagShow(BYTE byPos);             // 248
  void OnBagEmpty(BYTE byPos, bool bEnable);  // 105, 110, 239 / 256
  void OnWornEmpty(BYTE bySlot);          // 85
  void OnWornShow(BYTE bySlot);           // 688
  // Move or merge of a granted request (kind 0 worn, 1 bag); refused one.
  void OnMove(BYTE bySrcKind, BYTE bySrcIndex, BYTE byDstKind, BYTE byDstIndex);
  void OnMoveRefused(BYTE bySrcKind, BYTE bySrcIndex, BYTE byDstKind, BYTE byDstIndex);
  void OnHuntData(BYTE byBits, const std::vector<WORD>& vecTypes);  // 710
  void OnHunted(BYTE byBits, WORD wType);                            // 421
  void OnHuntRefused(BYTE byCode);                                   // 644, 664
  void OnPicked(BYTE byIndex, WORD wType);                           // 119
  void OnSold(BYTE byIndex, WORD wType);                             // 22
  void OnPickRefused(BYTE byIndex, WORD wType);                      // 642
  void OnSaleRefused(BYTE byIndex, WORD wType);                      // 680
  void OnExchanged(BYTE byCode, BYTE byPos, WORD wType);             // 472
  void OnHunterBought(BYTE byCode);                                  // 440
  void OnAnnounce(WORD wType, const std::wstring& strPlayer);        // 590

  // The position of (kind, index): kind 1 bag index 0-19, kind 0 worn slot 0-7; 255 for
  // anything else.
  static BYTE PosOf(BYTE byKind, BYTE byIndex);

  // ---- configuration ----
  static DWORD HunterCost(BYTE byHunter);
  static DWORD WornThreshold(BYTE bySlot);
  static DWORD DailySummons();
  static DWORD SummonPrice();
  static DWORD JunkValue();

  BYTE m_byBagOpen = 0;      // open bag places, at most 20
  BYTE m_byWornOpen = 0;     // unlocked worn slots, at most 8
  BYTE m_byBagCount = 0;     // bag records of the last full load (item use reads it)
  BYTE m_byHunterBits = 0;   // bit n: hunter n may hunt
  BYTE m_byHunting = msc_byIdle;
  WORD m_wHeldType = 0;      // the exchange window's star (0 none)
  BYTE m_byHeldPos = 0;
  BYTE m_byBought = 0;       // summons bought today
  STAR m_Bag[msc_byBagPlaces];
  std::vector<CResult> m_Results;

private:
  // The soul records keep their stars as packed bytes: they are copied, never aliased.
  bool ReadWorn(BYTE bySoul, BYTE bySlot, STAR& star) const;
  bool WriteWorn(BYTE bySlot, const STAR& star);
  bool ReadPos(BYTE byPos, STAR& star) const;
  bool WritePos(BYTE byPos, const STAR& star);
  void RedrawPos(BYTE byPos);
  mutable STAR m_SoulView[3][msc_byWornSlots];  // copies handed out by GetSlot and GetSoulStar
};

// The colour of a fate-star grade (quality) as ARGB and as markup text: 0 ff00ff00,
// 1 ff377abe, 2 ffc66def, 3 and 4 ffff9600, any other ffffffff.
DWORD GetMingGeGradeColor(DWORD dwGrade);
std::wstring GetMingGeGradeColorText(DWORD dwGrade);
