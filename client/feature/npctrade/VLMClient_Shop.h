#pragma once
// The hero's shop state: what the open NPC shop sells and how it is paid, the buy-back list
// of the last four items sold, and the mystery shop's six offers. One state serves four
// kinds of shop, told apart by the currency kind:
//   0..3  a plain shop whose goods list the server sends, paid with the hero's money of
//         that kind;
//   4     a plain shop paid with pieces of a token item (entry 4 of the configuration's item
//         list);
//   255   an exchange shop whose goods are rows of the shared shop-item table, each paid
//         with the items its row names.
// The mystery shop is the open shop while m_MysteryMode is non-zero. The VIP shop keeps its
// own currency kind (m_byVIPKind), so that opening it never changes how an open NPC shop
// prices and sends.
//
// The windows ask this state what is allowed (CanSell, CanBuyBack, CanBuyMystery,
// GetBuyableCount, GetAffordableCount); each refusal tells the player why, except where a
// check is marked silent. The NPC trade plug fills it from the server's answers.
#include <windows.h>

#include <cstdint>
#include <deque>
#include <vector>


class CVLMClient_Item;

class CVLMClient_Shop {
public:
  static constexpr BYTE msc_byKindToken = 4;         // paid with the token item
  static constexpr BYTE msc_byKindExchange = 255;    // an exchange shop
  static constexpr DWORD msc_dwGoodsMax = 200;       // goods of a plain shop
  static constexpr DWORD msc_dwExchangeMax = 12;     // rows of an exchange shop
  static constexpr DWORD msc_dwBuyBackMax = 4;       // items sold that can be bought back
  static constexpr DWORD msc_dwMysteryOffers = 6;    // offers of the mystery shop
  static constexpr DWORD msc_dwBuyMax = 255;         // the most bought at once
  static constexpr DWORD msc_dwPageGoods = 12;       // goods on a page of the shop window
  // Entries of the configuration's item list: the mystery renewal item and the token item.
  static constexpr DWORD msc_dwRenewItemEntry = 1;
  static constexpr DWORD msc_dwTokenItemEntry = 4;

  // One mystery offer: the price is for the whole stack.
  struct CMysteryOffer {
    DWORD m_dwTypeID = 0;
    DWORD m_dwSold = 0;
    BYTE m_byCount = 0;
    DWORD m_dwPrice = 0;
  };

  // An exchange shop's row, copied from the shared shop-item table.
  struct CExchangeRow {
    DWORD m_dwNeedItemTypeID = 0;  // the item paid with
    DWORD m_dwNeedCount = 0;       // how many of it
    DWORD m_dwItemTypeID = 0;      // the item obtained
    bool m_bBind = true;           // the obtained item is bound
  };

  CVLMClient_Shop();
  virtual ~CVLMClient_Shop();
  CVLMClient_Shop(const CVLMClient_Shop&) = delete;
  CVLMClient_Shop& operator=(const CVLMClient_Shop&) = delete;

  // ---- goods ----
  // Goods records, goods count, exchange rows, shop id and NPC value to zero.
  void ResetGoods();
  // ResetGoods, then the shop window's 12 goods slots emptied.
  void ClearGoods();
  // ClearGoods, then the server's goods list: at most 200 of the given types are kept.
  void SetGoods(const DWORD* pTypes, DWORD dwCount);
  // A plain shop opened by the server with its currency kind (not the mystery shop).
  void OpenServerShop(BYTE byKind);
  // The first page of goods shown in the shop window.
  void ShowFirstPage();
  // The exchange shop of the table's shop id, opened by the NPC dialog: its rows (at most
  // 12, in the shop's order) shown on the one page; currency kind 255; the NPC dialog
  // hidden, the bag and the shop window shown.
  void OpenTableShop(DWORD dwShopID, DWORD dwNpcValue);
  // The id a purchase names: an exchange shop's table row id of the index (-1 past the
  // rows), else the index unchanged.
  long long GetGoodsID(DWORD dwIndex) const;
  // The exchange row that gives the item type, or null.
  const CExchangeRow* FindExchangeGoods(DWORD dwTypeID) const;
  // The price the item tooltip shows: the item's buy price, or in an exchange shop the
  // row's needed count (0 without a row).
  DWORD GetGoodsPrice(DWORD dwTypeID) const;
  // Whether bought goods of the type come bound: kinds 0, 2 and 4 yes, 1 and 3 no, 255 the
  // exchange row's flag (no row: no), other kinds no.
  BYTE GetGoodsBoundFlag(DWORD dwTypeID) const;
  BYTE BoundFlagFor(BYTE byKind, DWORD dwTypeID) const;
  // Units of the type the bag can still take: per open slot the stack size when empty,
  // or stack size minus count for a stack of that type with the same bound flag.
  DWORD GetBagRoomFor(DWORD dwTypeID, BYTE byBound) const;
  // The number of goods of the open shop (the exchange rows, or the goods count).
  DWORD GoodsCount() const;
  // The item type of goods index n of a plain shop (0 past the list).
  DWORD GoodsType(DWORD dwIndex) const { return dwIndex < msc_dwGoodsMax ? m_dwGoods[dwIndex] : 0; }
  bool IsExchangeShop() const { return m_byKind == msc_byKindExchange; }
  // The shop sells and buys back in money (kinds 0..3).
  bool PaysInMoney() const { return m_byKind != msc_byKindToken && m_byKind != msc_byKindExchange; }

  // ---- checks ----
  // Whether the item may be sold: kinds 4 and 255 refuse with text 1911; a cross-server
  // stay and the item lock refuse with their own messages; an item outside the bag
  // silently; then the item's sell-to-NPC flag, else text 1906.
  bool CanSell(const CVLMClient_Item* pItem) const;
  // Whether buy-back item n may be bought back (texts 1912, 1522, 1904, 1905).
  bool CanBuyBack(DWORD n) const;
  // Whether mystery offer n may be bought (texts 1904, 1905, 1802).
  bool CanBuyMystery(DWORD n) const;
  // The most of goods index n that can be bought now (0 with the reason told).
  DWORD GetBuyableCount(DWORD dwIndex);
  // The most of the item type at the unit price that the hero can pay for and the bag can
  // take, at most 255; 0 with the reason told. A unit price of 0 is no limit from money in
  // the money kinds; goods of price 0 in the token and exchange kinds cannot be bought.
  DWORD GetAffordableCount(DWORD dwTypeID, DWORD dwUnitPrice, DWORD dwIndex) const;
  // The same for a shop paid in the given currency kind (the VIP shop's).
  DWORD GetAffordableCountIn(BYTE byKind, DWORD dwTypeID, DWORD dwUnitPrice, DWORD dwIndex) const;
  // The VIP shop may be used: the hero's VIP level at least the configured one; its
  // currency kind is then the configured one. Otherwise text 1927 as a red floating text.
  bool CheckVIPShop();
  // The VIP shop's goods: the ShopSelf entry's item type, or 0 past the table.
  static DWORD VIPGoodsType(DWORD dwIndex);

  // ---- buy-back ----
  CVLMClient_Item* GetBuyBackItem(DWORD n) const { return n < m_BuyBack.size() ? m_BuyBack[n] : nullptr; }
  DWORD BuyBackCount() const { return static_cast<DWORD>(m_BuyBack.size()); }
  void RemoveBuyBackItem(DWORD n);
  // A copy of the sold item with the sold count joins the list (the oldest of four is
  // dropped); the shop window's buy-back slots are redrawn.
  void AddBuyBackItem(const CVLMClient_Item* pItem, BYTE byCount);

  // ---- mystery shop ----
  const CMysteryOffer* GetMysteryOffer(DWORD n) const { return n < msc_dwMysteryOffers ? &m_Mystery[n] : nullptr; }
  // The server's offers: at most six are kept; the refresh value -1 keeps the current one.
  void SetMysteryOffers(DWORD dwRefresh, DWORD dwSoldBits, const CMysteryOffer* pOffers, DWORD dwCount);
  void MarkMysterySold(DWORD n);
  // The renewal item and the token item of the configuration's item list.
  static DWORD RenewItemType();
  static DWORD TokenItemType();

  // ---- fields ----
  BYTE m_byKind = 0;           // currency kind of the open shop
  BYTE m_byGoodsCount = 0;     // goods of a plain shop; while the mystery shop is open, its offers
  DWORD m_dwGoods[msc_dwGoodsMax] = {};
  int m_MysteryMode = 0;       // non-zero while the mystery shop is the open shop
  CMysteryOffer m_Mystery[msc_dwMysteryOffers];
  DWORD m_dwRefresh = 0;       // the mystery shop's countdown to its next free renewal (seconds)
  std::vector<CExchangeRow> m_Exchange;  // the open exchange shop's rows
  std::vector<DWORD> m_ExchangeIDs;                // their table row ids
  DWORD m_dwShopID = 0;
  DWORD m_dwNpcValue = 0;
  BYTE m_byVIPKind = 1;        // the VIP shop's currency kind, apart from the NPC shop's

private:
  // The hero's money of a currency kind (0..3); 0 for any other kind.
  DWORD HeroMoney(BYTE byKind) const;
  std::deque<CVLMClient_Item*> m_BuyBack;  // oldest first, owned
};
