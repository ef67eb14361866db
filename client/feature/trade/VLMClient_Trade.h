#pragma once
// The hero's player trade: both offers as the server reports them, and the names of the
// players who asked the hero to trade. A member of the hero, built and destroyed with it.
// The server runs the trade; the trade window (VLMClient_GUI_Trade.h) shows and asks, the
// trade plug (VLMClient_PlugTrade.h) feeds the answers in. Window thread only.
//
// The own offer is 21 records {bag slot, item type}: the items stay in the bag, a record
// with type 0 is empty. The partner offer is 21 client items owned here (container 6, the
// slot as their place). The request list is a ring of names whose capacity is the trade
// setting of the shared configuration row: when full, a new name drops the oldest.
#include <windows.h>

#include <deque>
#include <string>

class CVLMClient_Item;

class CVLMClient_Trade {
public:
  static constexpr BYTE msc_bySlots = 21;
  static constexpr BYTE msc_byAnySlot = 255;  // a put request's "any free slot" / a refusal

  struct COwnSlot {
    BYTE byBagSlot = 0;
    DWORD dwTypeID = 0;  // 0: empty
  };

  CVLMClient_Trade();
  virtual ~CVLMClient_Trade();
  CVLMClient_Trade(const CVLMClient_Trade&) = delete;
  CVLMClient_Trade& operator=(const CVLMClient_Trade&) = delete;

  // Whether a slot index names one of the 21 slots.
  static bool IsSlot(DWORD dwSlot) { return dwSlot < msc_bySlots; }

  // The hero's bag item named by the own slot, or null (empty slot, slot past the offer).
  CVLMClient_Item* GetOwnSlotItem(BYTE bySlot) const;
  const COwnSlot* GetOwnSlot(BYTE bySlot) const { return IsSlot(bySlot) ? &m_Own[bySlot] : nullptr; }
  bool HasOwnItem(BYTE bySlot) const { return IsSlot(bySlot) && m_Own[bySlot].dwTypeID != 0; }
  CVLMClient_Item* GetPartnerItem(BYTE bySlot) const { return IsSlot(bySlot) ? m_pPartner[bySlot] : nullptr; }
  // Swaps two records of one side (non-zero: the own side, 0: the partner's, whose items
  // take their new slot numbers). False, nothing changed, for a slot past the offer.
  bool SwapSlots(BYTE a, BYTE b, int bOwnSide);
  // Side 0: the own slot emptied, null. Side 1: the partner's item taken out and returned
  // (the caller frees it). Any other side, or a slot past the offer: null.
  CVLMClient_Item* RemoveItem(BYTE bySlot, int nSide);
  // The own slot records the bag slot and the type. False for a slot past the offer.
  bool SetOwnEntry(DWORD dwTypeID, BYTE byBagSlot, BYTE bySlot);
  // The partner's slot takes the item (container 6, the slot as its place); the item it
  // held before is returned for the caller to free. A slot past the offer takes nothing:
  // the item itself comes back.
  CVLMClient_Item* PutPartnerItem(CVLMClient_Item* pItem, BYTE bySlot);
  // Whether one of the own records is empty.
  bool HasFreeOwnSlot() const;
  // The bag's name of the same question (its right click into the trade).
  bool HasFreeSlot() const { return HasFreeOwnSlot(); }
  // False without a word for null or an item outside the bag; true when the item may be
  // traded; otherwise text 1017 in the rolling notice and false.
  bool CanTradeItem(const CVLMClient_Item* pItem) const;
  // Asks the server to trade with the named player (C2G 116, the name cut to 9
  // characters): nothing while the hero is busy, for the hero's own name or an empty one,
  // while the item lock is on or the server restricted; then the cursor back to normal.
  void RequestTradeByName(const std::wstring& strName);
  // The answer to the oldest request: C2G 20 with 1 accept, 0 refuse.
  void ReplyRequest(int bAccept);
  // Every partner item freed, every own record emptied; the request list is kept.
  void Clear();
  // A finished trade: the offered bag items leave the bag, the partner's items go into
  // the bag's first free slots (an item that finds no room is freed).
  void Complete();

  // The request list, oldest first (the award bar's trade icon answers and drops the front).
  void AddRequest(const std::wstring& strName);
  const std::deque<std::wstring>& Requests() const { return m_Requests; }
  std::deque<std::wstring>& Requests() { return m_Requests; }
  size_t RequestCapacity() const { return m_nRequestCapacity; }

private:
  COwnSlot m_Own[msc_bySlots];
  CVLMClient_Item* m_pPartner[msc_bySlots];
  std::deque<std::wstring> m_Requests;
  size_t m_nRequestCapacity;
};
