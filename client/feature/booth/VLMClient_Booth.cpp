/*
 * Keeps the data behind both sides of stall trading: the hero's own offers and the goods of a
 * stall being viewed. CVLMClient_Booth holds no items, only bag slot numbers and prices, and looks
 * an item up through g_Global.m_pHero on request, while CVLMClient_Vendor holds item pointers and
 * deletes those still in it when cleared. During static initialisation two lambdas are handed to
 * BoxSeams(), through which the input boxes ask for a count and a default price.
 */
#include "VLMClient_Booth.h"

#include <algorithm>

#include "VLMClient_Core_Global.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Vendor.h"

namespace {

// The buy box asks the count of a viewed goods entry; the money box the default price of
// a bag slot.
[[maybe_unused]] const bool kBoothSeamsFilled = (BoxSeams().StallGoodsCount.Fill([](int nSlot) {
  // The range is tested on the int, before the cast: 256 cast to BYTE would be 0 and answer for
  // the wrong slot. -1 stands for no answer.
  if (g_Global.m_pHero == nullptr || nSlot < 0 || nSlot >= CVLMClient_Vendor::msc_bySlots) return -1LL;
  return g_Global.m_pHero->m_Vendor.GoodsCount(static_cast<BYTE>(nSlot));
}), BoxSeams().BoothPrice.Fill([](int nBagSlot) {
  if (g_Global.m_pHero == nullptr || nBagSlot < 0 || nBagSlot > 255) return -1LL;
  return static_cast<long long>(g_Global.m_pHero->m_Booth.GetLastPrice(static_cast<BYTE>(nBagSlot)));
}), true);

}  // namespace

CVLMClient_Booth::CVLMClient_Booth() = default;

CVLMClient_Booth::~CVLMClient_Booth() {
  ClearAll();
  m_mapLastPrice.clear();
  m_vecVisited.clear();
}

// The item is looked up in the bag at each call, so an occupied slot can still give null once its
// bag slot has been emptied.
CVLMClient_Item* CVLMClient_Booth::GetSlotItem(BYTE bySlot) const {
  if (!HasSlotItem(bySlot)) return nullptr;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  return hero != nullptr ? hero->GetBagItem(m_Slots[bySlot].byBagSlot) : nullptr;
}

bool CVLMClient_Booth::HasFreeSlot() const {
  return std::any_of(std::begin(m_Slots), std::end(m_Slots), [](const CSlot& s) { return s.dwPrice == 0; });
}

// A price of 0 stored here or through SetPrice makes the slot count as free, though byBagSlot
// stays.
bool CVLMClient_Booth::SetSlot(BYTE byBagSlot, DWORD dwPrice, BYTE bySlot) {
  if (!IsSlot(bySlot)) return false;
  m_Slots[bySlot].byBagSlot = byBagSlot;
  m_Slots[bySlot].dwPrice = dwPrice;
  return true;
}

bool CVLMClient_Booth::SetPrice(BYTE bySlot, DWORD dwPrice) {
  if (!IsSlot(bySlot)) return false;
  m_Slots[bySlot].dwPrice = dwPrice;
  return true;
}

void CVLMClient_Booth::ClearSlot(BYTE bySlot) {
  if (IsSlot(bySlot)) m_Slots[bySlot] = CSlot();
}

void CVLMClient_Booth::ClearAll() {
  for (CSlot& s : m_Slots) s = CSlot();
}

bool CVLMClient_Booth::CanPutItem(const CVLMClient_Item* pItem) const {
  if (pItem != nullptr && pItem->CanBooth() && pItem->m_dwPlace == 2 && HasFreeSlot()) return true;
  vlm_plug_text::ShowNotice(1603);
  return false;
}

// The price is keyed by item type, so two stacks of one type in different bag slots get the same
// default.
DWORD CVLMClient_Booth::GetLastPrice(BYTE byBagSlot) const {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  const CVLMClient_Item* item = hero != nullptr ? hero->GetBagItem(byBagSlot) : nullptr;
  if (item == nullptr) return 0;
  const auto it = m_mapLastPrice.find(item->m_dwTypeID);
  return it != m_mapLastPrice.end() ? it->second : 0;
}

void CVLMClient_Booth::SetLastPrice(DWORD dwTypeID, DWORD dwPrice) { m_mapLastPrice[dwTypeID] = dwPrice; }

void CVLMClient_Booth::AddVisitedStall(DWORD dwOwnerID) {
  if (!HasVisited(dwOwnerID)) m_vecVisited.push_back(dwOwnerID);
}

bool CVLMClient_Booth::HasVisited(DWORD dwOwnerID) const {
  return std::find(m_vecVisited.begin(), m_vecVisited.end(), dwOwnerID) != m_vecVisited.end();
}

CVLMClient_Vendor::~CVLMClient_Vendor() { Clear(); }

void CVLMClient_Vendor::Clear() {
  for (CSellItem& s : m_Slots) {
    if (s.m_pItem != nullptr) CVLMClient_Core_Global::DeleteClientItem(s.m_pItem);
    s.m_pItem = nullptr;
    s.m_dwPrice = 0;
  }
}

// The caller owns whatever comes back: the displaced item, or pItem itself when the slot is out of
// range and nothing was stored. Passing null empties the slot, but the price given is still
// written.
CVLMClient_Item* CVLMClient_Vendor::PutSlot(CVLMClient_Item* pItem, BYTE bySlot, DWORD dwPrice) {
  if (!IsSlot(bySlot)) return pItem;
  CVLMClient_Item* old = m_Slots[bySlot].m_pItem;
  if (old == pItem) old = nullptr;  // the same item again: nothing to free
  m_Slots[bySlot].m_pItem = pItem;
  m_Slots[bySlot].m_dwPrice = dwPrice;
  if (pItem != nullptr) {
    pItem->m_dwPlace = 5;
    pItem->m_byPlaceKind = bySlot;
  }
  return old;
}

// Hands the item over without deleting it, so Clear no longer frees it; its m_dwPlace and
// m_byPlaceKind stay as PutSlot set them.
CVLMClient_Item* CVLMClient_Vendor::TakeSlot(BYTE bySlot) {
  if (!IsSlot(bySlot)) return nullptr;
  CVLMClient_Item* item = m_Slots[bySlot].m_pItem;
  m_Slots[bySlot].m_pItem = nullptr;
  m_Slots[bySlot].m_dwPrice = 0;
  return item;
}

CVLMClient_Item* CVLMClient_Vendor::FindItem(DWORD dwItemID, BYTE* pSlot) const {
  for (BYTE n = 0; n < msc_bySlots; ++n) {
    CVLMClient_Item* item = m_Slots[n].m_pItem;
    if (item != nullptr && item->m_dwID == dwItemID) {
      if (pSlot != nullptr) *pSlot = n;
      return item;
    }
  }
  return nullptr;
}

void CVLMClient_Vendor::SetPrices(const std::vector<std::pair<BYTE, DWORD>>& prices) {
  for (const auto& p : prices) SetPrice(p.first, p.second);
}

bool CVLMClient_Vendor::SetPrice(BYTE bySlot, DWORD dwPrice) {
  if (!IsSlot(bySlot)) return false;
  m_Slots[bySlot].m_dwPrice = dwPrice;
  return true;
}

long long CVLMClient_Vendor::GoodsCount(BYTE bySlot) const {
  const CVLMClient_Item* item = GetItem(bySlot);
  return item != nullptr ? static_cast<long long>(item->m_byCount) : -1LL;
}
