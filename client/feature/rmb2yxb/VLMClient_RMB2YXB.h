#pragma once
// What the currency exchange shows (a member of the hero, built and destroyed with it): the
// order market of ingots against game money, the hero's own standing order and balances,
// the gifts the hero received and the player chosen to receive a gift. The exchange plug
// (VLMClient_PlugRMB2YXB.h) stores every reply and update here. Window thread only.
#include <windows.h>

#include <list>
#include <string>

#include "VLMCommon_GoldCoinTrade.h"

class CVLMClient_RMB2YXB {
public:
  static constexpr DWORD msc_dwQuotes = 5;   // rows of each quote table
  static constexpr DWORD msc_dwGiftsPerMessage = 10;
  static constexpr DWORD msc_dwNameKeep = 9;

#pragma pack(push, 1)
  // The first 12 bytes of a gift, byte for byte as the server sends them.
  struct CGiftKey {
    DWORD m_dwItemTypeID;
    DWORD m_dwTime;   // seconds
    BYTE m_byValue0;  // kept unchanged
    BYTE m_byCount;
    BYTE m_byNumber;  // the server's number of the gift (message 81)
    BYTE m_byValue1;  // kept unchanged
  };
#pragma pack(pop)
  struct CGift {
    CGiftKey m_Key;
    std::wstring m_strSender;
  };

  // Every value and quote 0, no gifts, no gift target.
  CVLMClient_RMB2YXB();

  // Both quote tables zeroed, then record i of the n goes to buy quote i while i < k, else
  // to sell quote i - k; records beyond the five rows of a table are left out. The exchange
  // window shows the quotes anew.
  void SetQuotes(const GoldCoinTrade::COrderData_CL* pRecords, DWORD dwCount, DWORD dwBuyCount);
  // The balances and the own order zeroed, then those the mask brings: bit 0 value 1,
  // bit 1 value 2, bit 2 the own order. The exchange window shows them anew.
  void SetPlayerData(BYTE byMask, DWORD dwValue1, DWORD dwValue2, const GoldCoinTrade::CPlayerTradeData& order);
  // One gift (393), or the gifts of one message (641), at the end of the list (nothing is
  // replaced); then, once, the received-gifts page is refreshed, the novice guide told of
  // trigger 15 and the HUD's gift button flashes with its hint.
  void AddGift(const CGift& gift);
  void AddGifts(const CGift* pGifts, DWORD dwCount);
  // The first gift of that number leaves the list (none: nothing); the page is refreshed.
  void RemoveGift(BYTE byNumber);
  // The gift at a position of the list (arrival order), null past its end.
  const CGift* GetGift(DWORD dwIndex) const;
  DWORD GiftCount() const { return static_cast<DWORD>(m_listGifts.size()); }
  // The replies to the exchange window's buy and sell requests: the notice of the result.
  void OnBuyReply(BYTE byResult);
  void OnSellReply(BYTE byResult);
  // The gift receiver the server found: shown in the gift window, kept, and described in a
  // single-OK box (text 7005: name, level, class, sex).
  void SetGiftTarget(DWORD dwID, DWORD dwTypeID, WORD wLevel, const std::wstring& strName);
  // No gift receiver any more: the gift window shows its choose button and a single-OK box
  // text 7006.
  void ClearGiftTarget();
  // The client text of a buy or sell reply's result; 0 for results without one.
  static DWORD BuyReplyText(BYTE byResult);
  static DWORD SellReplyText(BYTE byResult);

  DWORD m_dwValue1;
  DWORD m_dwValue2;
  GoldCoinTrade::CPlayerTradeData m_Order;  // value 0: 0 none, 1 buying, 2 selling ingots
  GoldCoinTrade::COrderData_CL m_BuyQuotes[msc_dwQuotes];
  GoldCoinTrade::COrderData_CL m_SellQuotes[msc_dwQuotes];
  std::list<CGift> m_listGifts;  // in arrival order
  DWORD m_dwGiftTargetTypeID;    // 0 none
  DWORD m_dwGiftTargetID;        // 0 none
};
static_assert(sizeof(CVLMClient_RMB2YXB::CGiftKey) == 12, "gift key");
