/*
 * Keeps one shop state for the hero and answers how much can be bought, sold or bought back. A
 * plain shop is filled by SetGoods and then opened by OpenServerShop, which draws from the list
 * already held, so the goods must come first; OpenTableShop fills and opens an exchange shop in
 * one call. The kind set on opening steers price, bound flag and payment afterwards.
 * GetBuyableCount turns a goods index into a type and unit price, and GetAffordableCountIn limits
 * the count by payment, bag room and the purchase cap. Buy-back entries are copies owned by this
 * state.
 */
#include "VLMClient_Shop.h"

#include <algorithm>

#include "VLMClient_Core_Global.h"
#include "VLMClient_Equip.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_NpcDlg.h"
#include "VLMClient_GUI_Shop.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_PlugText.h"
#include "VLMCommon.h"
#include "VLMCommon_Msg_Records.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_Item.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_ShopItem.h"
#include "VLMCommon_Table_ShopSelf.h"

namespace {

CVLMClient_GUI_Shop* ShopWindow() { return g_Global.m_GUI_Mgr.m_Chain.m_pShop; }

void RedText(DWORD dwTextID) {
  const std::wstring strText = vlm_plug_text::QueryText(dwTextID);
  if (!strText.empty()) g_Global.m_GUI_Mgr.m_FlyTextTip.AddText(strText, L"ffff0000");
}

// An unknown type gives 0, which GetBagRoomFor takes as no room at all.
BYTE StackSize(DWORD dwTypeID) {
  const CVLMCommon_Table_Item* pRow = CVLMCommon::m_TableItemMgr.Query(dwTypeID);
  return pRow != nullptr ? pRow->m_byStackCount : 0;
}

// Money notice of a currency kind short of a price: 1904 for kind 0, 1905 for kind 1.
void ShortOfMoney(BYTE byKind) {
  if (byKind == 0) vlm_plug_text::ShowNotice(1904);
  else if (byKind == 1) vlm_plug_text::ShowNotice(1905);
}

}  // namespace

CVLMClient_Shop::CVLMClient_Shop() { ResetGoods(); }

CVLMClient_Shop::~CVLMClient_Shop() {
  // The list holds raw pointers to the copies made in AddBuyBackItem, so each must be released
  // here before the list goes.
  for (CVLMClient_Item* p : m_BuyBack) CVLMClient_Core_Global::DeleteClientItem(p);
  m_BuyBack.clear();
}

// Leaves the currency kind, the mystery mode and offers, and the buy-back list as they are; only
// what describes the goods on sale is reset.
void CVLMClient_Shop::ResetGoods() {
  std::fill(m_dwGoods, m_dwGoods + msc_dwGoodsMax, 0u);
  m_byGoodsCount = 0;
  m_Exchange.clear();
  m_ExchangeIDs.clear();
  m_dwShopID = 0;
  m_dwNpcValue = 0;
}

void CVLMClient_Shop::ClearGoods() {
  ResetGoods();
  if (CVLMClient_GUI_Shop* pWnd = ShopWindow())
    for (BYTE n = 0; n < msc_dwPageGoods; ++n) pWnd->ClearGoodsSlot(n);
}

void CVLMClient_Shop::SetGoods(const DWORD* pTypes, DWORD dwCount) {
  // Clearing first keeps a shorter list from leaving old types behind it. It also means pTypes
  // must not point into m_dwGoods, which is zeroed before the copy.
  ClearGoods();
  const DWORD n = std::min(dwCount, msc_dwGoodsMax);
  for (DWORD i = 0; i < n; ++i) m_dwGoods[i] = pTypes[i];
  // The cap of 200 is applied before this cast, so the count always fits a BYTE: a list of 255 is
  // stored as 200.
  m_byGoodsCount = static_cast<BYTE>(n);
}

void CVLMClient_Shop::OpenServerShop(BYTE byKind) {
  m_byKind = byKind;
  // Without this GetBuyableCount would go on reading the mystery offers instead of the goods list.
  m_MysteryMode = 0;
  m_dwShopID = 0;
  m_dwNpcValue = 0;
  m_Exchange.clear();
  m_ExchangeIDs.clear();
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  if (chain.m_pNpcDlg != nullptr) chain.m_pNpcDlg->Show(0);
  if (chain.m_pBag != nullptr) chain.m_pBag->Show(1);
  if (CVLMClient_GUI_Shop* pWnd = ShopWindow()) {
    pWnd->m_Page = 1;
    pWnd->Show(1);
    pWnd->RefreshPages();
    pWnd->RefreshBuyBack();
  }
  ShowFirstPage();
}

// Goes by the zero entries and not by m_byGoodsCount, so it relies on SetGoods having zeroed
// everything past the list: with 3 goods, slots 3 to 11 stay empty.
void CVLMClient_Shop::ShowFirstPage() {
  CVLMClient_GUI_Shop* pWnd = ShopWindow();
  if (pWnd == nullptr) return;
  for (BYTE n = 0; n < msc_dwPageGoods; ++n) {
    pWnd->ClearGoodsSlot(n);
    if (m_dwGoods[n] != 0) pWnd->SetGoods(m_dwGoods[n], 1, n, false);
  }
}

// The plain goods list is left untouched; while the kind is 255, GoodsCount and GetBuyableCount
// read m_Exchange instead.
void CVLMClient_Shop::OpenTableShop(DWORD dwShopID, DWORD dwNpcValue) {
  m_Exchange.clear();
  m_ExchangeIDs.clear();
  m_dwShopID = dwShopID;
  m_dwNpcValue = dwNpcValue;
  const CVLMCommon_Table_ShopItemMgr& table = CVLMCommon::m_TableShopItemMgr;
  for (uint32_t id : table.QueryItemIDs(dwShopID)) {
    // The limit counts rows kept, not ids seen, so a skipped id does not use up one of the 12
    // places.
    if (m_Exchange.size() >= msc_dwExchangeMax) break;
    if (id >= table.m_Items.size()) continue;  // a row id the table does not hold
    const ShopItem::CItem& item = table.Query(id);
    CExchangeRow row;
    row.m_dwNeedItemTypeID = item.m_dwNeedItemTypeID;
    row.m_dwNeedCount = item.m_wNeedCount;
    row.m_dwItemTypeID = item.m_dwItemTypeID;
    row.m_bBind = item.m_bBind;
    // Row and id are pushed together so that both vectors share one index. With ids 0, 99, 1 and a
    // table of two rows, 99 is skipped and index 1 holds row 1 in both.
    m_Exchange.push_back(row);
    m_ExchangeIDs.push_back(id);
  }
  m_byKind = msc_byKindExchange;
  m_MysteryMode = 0;
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  if (chain.m_pNpcDlg != nullptr) chain.m_pNpcDlg->Show(0);
  if (chain.m_pBag != nullptr) chain.m_pBag->Show(1);
  if (CVLMClient_GUI_Shop* pWnd = ShopWindow()) {
    pWnd->m_Page = 1;
    pWnd->Show(1);
    pWnd->RefreshGoods();
    pWnd->RefreshBuyBack();
  }
}

// The result is wider than a DWORD so that -1 cannot be mistaken for a row id.
long long CVLMClient_Shop::GetGoodsID(DWORD dwIndex) const {
  if (!IsExchangeShop()) return dwIndex;
  return dwIndex < m_ExchangeIDs.size() ? static_cast<long long>(m_ExchangeIDs[dwIndex]) : -1;
}

// The first matching row wins. The pointer goes into m_Exchange and is valid only until the shop
// is reset or another one is opened.
const CVLMClient_Shop::CExchangeRow* CVLMClient_Shop::FindExchangeGoods(DWORD dwTypeID) const {
  for (const CExchangeRow& row : m_Exchange)
    if (row.m_dwItemTypeID == dwTypeID) return &row;
  return nullptr;
}

DWORD CVLMClient_Shop::GetGoodsPrice(DWORD dwTypeID) const {
  if (IsExchangeShop()) {
    const CExchangeRow* p = FindExchangeGoods(dwTypeID);
    return p != nullptr ? p->m_dwNeedCount : 0;
  }
  return CVLMCommon::m_TableItemMgr.Query(dwTypeID) != nullptr ? CVLMCommon_Item::GetBuyMoney(dwTypeID) : 0;
}

BYTE CVLMClient_Shop::GetGoodsBoundFlag(DWORD dwTypeID) const { return BoundFlagFor(m_byKind, dwTypeID); }

BYTE CVLMClient_Shop::BoundFlagFor(BYTE byKind, DWORD dwTypeID) const {
  switch (byKind) {
    case 0:
    case 2:
    case msc_byKindToken: return 1;
    case msc_byKindExchange: {
      const CExchangeRow* p = FindExchangeGoods(dwTypeID);
      return p != nullptr && p->m_bBind ? 1 : 0;
    }
    default: return 0;
  }
}

// Example with a stack size of 20 and three open slots: an empty one gives 20, a stack of 15 with
// the same bound flag gives 5, a stack with the other flag gives 0, so the room is 25. The test of
// the count against the stack size keeps the subtraction from going negative and wrapping in the
// DWORD sum.
DWORD CVLMClient_Shop::GetBagRoomFor(DWORD dwTypeID, BYTE byBound) const {
  const CVLMClient_Hero* pHero = g_Global.m_pHero;
  const BYTE byStack = StackSize(dwTypeID);
  if (pHero == nullptr || byStack == 0) return 0;
  // Held to the size of the slot array, so the loop stays inside it whatever the open slot count
  // says.
  const DWORD dwOpen = std::min<DWORD>(pHero->m_Bag.m_dwOpenSlots, CVLMClient_Bag::msc_bySlots);
  DWORD dwRoom = 0;
  for (DWORD i = 0; i < dwOpen; ++i) {
    const CVLMClient_Item* p = pHero->m_Bag.m_pSlots[i];
    if (p == nullptr) dwRoom += byStack;
    else if (p->m_dwTypeID == dwTypeID && (p->m_byBind != 0) == (byBound != 0) && p->m_byCount < byStack)
      dwRoom += static_cast<DWORD>(byStack - p->m_byCount);
  }
  return dwRoom;
}

DWORD CVLMClient_Shop::GoodsCount() const {
  return IsExchangeShop() ? static_cast<DWORD>(m_Exchange.size()) : m_byGoodsCount;
}

DWORD CVLMClient_Shop::HeroMoney(BYTE byKind) const {
  const CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr || byKind >= CVLMCommon_Player::MONEY_TYPE_MAX) return 0;
  return pHero->GetMoney(static_cast<CVLMCommon_Player::MONEY_TYPE>(byKind));
}

// Shop-wide refusals come before the item is looked at, so a token or exchange shop gives its
// notice even for a null item. CanSell2NPC is reached only with an item that lies in the bag.
bool CVLMClient_Shop::CanSell(const CVLMClient_Item* pItem) const {
  if (!PaysInMoney()) {
    vlm_plug_text::ShowNotice(1911);
    return false;
  }
  if (!g_Global.CheckServerFeature(1)) return false;
  if (g_Global.m_PWD2.CheckLock() == 0) return false;
  if (pItem == nullptr || pItem->m_dwPlace != 2) return false;
  if (pItem->CanSell2NPC()) return true;
  vlm_plug_text::ShowNotice(1906);
  return false;
}

bool CVLMClient_Shop::CanBuyBack(DWORD n) const {
  const CVLMClient_Item* pItem = GetBuyBackItem(n);
  if (pItem == nullptr) return false;
  if (!PaysInMoney()) {
    vlm_plug_text::ShowNotice(1912);
    return false;
  }
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return false;
  if (pHero->m_Bag.IsFull()) {
    vlm_plug_text::ShowNotice(1522);
    return false;
  }
  const DWORD dwPrice =
      CVLMCommon::m_TableItemMgr.Query(pItem->m_dwTypeID) != nullptr ? CVLMCommon_Item::GetSellMoney(pItem->m_dwTypeID) : 0;
  // The item's bound flag picks the currency, not the kind of the open shop: bound is paid in kind
  // 0, unbound in kind 1. With a sell price of 40, a bound item is refused at 39 of kind 0 with
  // notice 1904.
  const BYTE byCurrency = pItem->m_byBind != 0 ? 0 : 1;
  if (HeroMoney(byCurrency) >= dwPrice) return true;
  ShortOfMoney(byCurrency);
  return false;
}

bool CVLMClient_Shop::CanBuyMystery(DWORD n) const {
  if (n >= m_byGoodsCount || n >= msc_dwMysteryOffers || m_Mystery[n].m_dwTypeID == 0) return false;
  const CMysteryOffer& offer = m_Mystery[n];
  // HeroMoney gives 0 for a kind outside the money types, which would still pass for an offer
  // priced 0; the second test refuses that case.
  if (HeroMoney(m_byKind) < offer.m_dwPrice || m_byKind >= CVLMCommon_Player::MONEY_TYPE_MAX) {
    ShortOfMoney(m_byKind);
    return false;
  }
  const BYTE byBound = (m_byKind == 0 || m_byKind == 2) ? 1 : 0;
  if (GetBagRoomFor(offer.m_dwTypeID, byBound) > 0) return true;
  vlm_plug_text::ShowNotice(1802);
  return false;
}

DWORD CVLMClient_Shop::GetBuyableCount(DWORD dwIndex) {
  if (g_Global.m_PWD2.CheckLock() == 0) return 0;
  // Reported on every query that gets past the item lock, even if the answer then turns out to be
  // 0, so this method is more than a plain question.
  g_Global.m_SpecialTask.FinishStepOnEvent(5);
  DWORD dwType = 0;
  DWORD dwUnitPrice = 0;
  if (m_MysteryMode != 0) {
    // The count test also guards the division below, since an empty slot has a count of 0.
    if (dwIndex >= msc_dwMysteryOffers || m_Mystery[dwIndex].m_byCount == 0) return 0;
    dwType = m_Mystery[dwIndex].m_dwTypeID;
    // The offer's price covers the whole stack: 50 for 5 pieces makes 10 each, so 100 in money
    // affords 10.
    dwUnitPrice = m_Mystery[dwIndex].m_dwPrice / m_Mystery[dwIndex].m_byCount;
  } else if (IsExchangeShop()) {
    if (dwIndex >= m_Exchange.size()) return 0;
    dwType = m_Exchange[dwIndex].m_dwItemTypeID;
    dwUnitPrice = m_Exchange[dwIndex].m_dwNeedCount;
  } else {
    if (dwIndex >= m_byGoodsCount || dwIndex >= msc_dwGoodsMax) return 0;
    dwType = m_dwGoods[dwIndex];
    if (dwType == 0 || CVLMCommon::m_TableItemMgr.Query(dwType) == nullptr) return 0;
    dwUnitPrice = CVLMCommon_Item::GetBuyMoney(dwType);
  }
  if (dwType == 0) return 0;
  return GetAffordableCount(dwType, dwUnitPrice, dwIndex);
}

DWORD CVLMClient_Shop::GetAffordableCount(DWORD dwTypeID, DWORD dwUnitPrice, DWORD dwIndex) const {
  return GetAffordableCountIn(m_byKind, dwTypeID, dwUnitPrice, dwIndex);
}

// Takes the kind as a parameter so the VIP shop can ask without touching m_byKind. The lock is
// tested here too because callers may enter directly and not through GetBuyableCount. dwIndex
// matters only for the exchange kind, where it finds the item to pay with.
DWORD CVLMClient_Shop::GetAffordableCountIn(BYTE byKind, DWORD dwTypeID, DWORD dwUnitPrice, DWORD dwIndex) const {
  if (g_Global.m_PWD2.CheckLock() == 0) return 0;
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return 0;
  DWORD dwAffordable = 0;
  if (byKind == msc_byKindToken) {
    if (dwUnitPrice == 0) return 0;  // token goods without a price are not for sale
    const DWORD dwHave = pHero->m_Bag.GetItemCount(TokenItemType());
    if (dwHave < dwUnitPrice) {
      vlm_plug_text::ShowNotice(1910);
      return 0;
    }
    dwAffordable = dwHave / dwUnitPrice;
  } else if (byKind == msc_byKindExchange) {
    if (dwIndex >= m_Exchange.size() || dwUnitPrice == 0) return 0;
    const DWORD dwHave = pHero->m_Bag.GetItemCount(m_Exchange[dwIndex].m_dwNeedItemTypeID);
    if (dwHave < dwUnitPrice) {
      vlm_plug_text::ShowNotice(1923);
      return 0;
    }
    // Whole purchases only: 10 pieces at 3 each give 3, and the tenth piece stays unused.
    dwAffordable = dwHave / dwUnitPrice;
  } else if (dwUnitPrice == 0) {
    // Stands for no limit from money, as the result is capped at this value anyway.
    dwAffordable = msc_dwBuyMax;
  } else {
    dwAffordable = HeroMoney(byKind) / dwUnitPrice;
    if (dwAffordable == 0) {
      ShortOfMoney(byKind);
      return 0;
    }
  }
  const DWORD dwRoom = GetBagRoomFor(dwTypeID, BoundFlagFor(byKind, dwTypeID));
  if (dwRoom == 0) {
    vlm_plug_text::ShowNotice(1802);
    return 0;
  }
  // The smallest limit wins: room for 990, money for 1000 and the cap of 255 give 255; room for
  // 200 and money for 10000 give 200.
  return std::min(std::min(dwRoom, dwAffordable), msc_dwBuyMax);
}

bool CVLMClient_Shop::CheckVIPShop() {
  const CVLMCommon_Table_Config& config = CVLMCommon::m_TableConfig;
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero != nullptr && pHero->GetVIPLevel() >= config.m_dwValue68[0]) {
    const DWORD dwKind = config.m_dwValue68[1];
    // The range is tested before narrowing to a BYTE; a configured 256 would otherwise turn into
    // kind 0 instead of falling back to 1.
    m_byVIPKind = static_cast<BYTE>(dwKind < CVLMCommon_Player::MONEY_TYPE_MAX ? dwKind : 1);
    return true;
  }
  RedText(1927);
  return false;
}

// Uses the table's own item rows if it has any; otherwise the listed id must also be known to the
// item table, or the entry counts as empty.
DWORD CVLMClient_Shop::VIPGoodsType(DWORD dwIndex) {
  const CVLMCommon_Table_ShopSelfMgr& table = CVLMCommon::m_TableShopSelfMgr;
  if (!table.m_Items.empty()) {
    const CVLMCommon_Table_Item* pRow = table.QueryTable(dwIndex);
    return pRow != nullptr ? pRow->m_dwTypeID : 0;
  }
  if (dwIndex >= table.Count()) return 0;
  const DWORD dwType = table.Query(dwIndex);
  return CVLMCommon::m_TableItemMgr.Query(dwType) != nullptr ? dwType : 0;
}

// Frees the copy, so pointers got earlier from GetBuyBackItem for it are dead. The rest are
// renumbered to keep m_byPlaceKind equal to the list index: after removing 0 of four, the old 1,
// 2, 3 become 0, 1, 2. The window is not redrawn here.
void CVLMClient_Shop::RemoveBuyBackItem(DWORD n) {
  if (n >= m_BuyBack.size()) return;
  CVLMClient_Core_Global::DeleteClientItem(m_BuyBack[n]);
  m_BuyBack.erase(m_BuyBack.begin() + n);
  for (size_t i = 0; i < m_BuyBack.size(); ++i) m_BuyBack[i]->m_byPlaceKind = static_cast<uint8_t>(i);
}

void CVLMClient_Shop::AddBuyBackItem(const CVLMClient_Item* pItem, BYTE byCount) {
  if (pItem == nullptr) return;
  // Dropping the oldest first leaves at most three entries, so the size used below as the new
  // index is at most 3. pItem must not itself be an entry of this list, as it could be freed here.
  if (m_BuyBack.size() >= msc_dwBuyBackMax) RemoveBuyBackItem(0);
  CItem2Client record;
  pItem->Fill(&record);
  // The sold count replaces that of the stack: selling 4 out of 10 records 4.
  record.m_byCount = byCount;
  CVLMClient_Item* pCopy = g_Global.NewItem(&record);
  if (pCopy == nullptr) return;
  // Place 0 marks the copy as lying outside the bag, so CanSell refuses it.
  pCopy->m_dwPlace = 0;
  pCopy->m_byPlaceKind = static_cast<uint8_t>(m_BuyBack.size());
  pCopy->m_byBind = pItem->m_byBind;
  m_BuyBack.push_back(pCopy);
  if (CVLMClient_GUI_Shop* pWnd = ShopWindow()) pWnd->RefreshBuyBack();
}

void CVLMClient_Shop::SetMysteryOffers(DWORD dwRefresh, DWORD dwSoldBits, const CMysteryOffer* pOffers, DWORD dwCount) {
  // All six are emptied first, so one offer arriving after six leaves no old ones behind. pOffers
  // must therefore not point into m_Mystery.
  for (CMysteryOffer& o : m_Mystery) o = CMysteryOffer();
  if (dwRefresh != 0xFFFFFFFFu) m_dwRefresh = dwRefresh;
  const DWORD n = std::min(dwCount, msc_dwMysteryOffers);
  m_byGoodsCount = static_cast<BYTE>(n);
  for (DWORD i = 0; i < n; ++i) {
    m_Mystery[i] = pOffers[i];
    // Set after the copy, which would overwrite it. Bit i belongs to offer i: the value 2 marks
    // only offer 1 as sold.
    m_Mystery[i].m_dwSold = (dwSoldBits >> i) & 1u;
  }
}

void CVLMClient_Shop::MarkMysterySold(DWORD n) {
  if (n < msc_dwMysteryOffers) m_Mystery[n].m_dwSold = 1;
}

DWORD CVLMClient_Shop::RenewItemType() { return CVLMCommon::m_TableConfig.m_dwWhereNeedItem[msc_dwRenewItemEntry]; }
// Read from the configuration at each call; GetAffordableCountIn counts this item in the bag as
// the money of a token shop.
DWORD CVLMClient_Shop::TokenItemType() { return CVLMCommon::m_TableConfig.m_dwWhereNeedItem[msc_dwTokenItemEntry]; }
