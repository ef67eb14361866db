// Worn equipment over the active soul, the 147-slot bag and the 20-slot shortcut bar.
#include "VLMClient_Equip.h"

#include <algorithm>

#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_ItemEquip.h"
#include "VLMCommon_Table_ItemMgr.h"

namespace {

// Null for no item, for another sort, and for a table row that isn't an equipment row, so callers
// need one test.
const CVLMCommon_Table_ItemEquip* EquipRowOf(const CVLMClient_Item* pItem) {
  if (pItem == nullptr || pItem->Sort() != CVLMCommon_Item::SORT_EQUIP) return nullptr;
  return dynamic_cast<const CVLMCommon_Table_ItemEquip*>(pItem->GetTable());
}

}  // namespace

// Shows nothing when the text row or the rolling window is missing.
void VLMClient_ShowItemText(DWORD dwTextID) {
  const CVLMClient_Table_ShowInfo* pRow = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  CVLMClient_GUI_Rolling* pRolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling;
  if (pRow != nullptr && pRolling != nullptr) pRolling->AddText(pRow->m_wstrText, static_cast<BYTE>(pRow->m_nKind), 1);
}

// ---- CVLMClient_Equip ----

CVLMClient_YuanShen::CSoul* CVLMClient_Equip::Soul() const {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  return pHero != nullptr ? pHero->m_YuanShen.GetCurrentSoul() : nullptr;
}

int CVLMClient_Equip::HasWeapon() { return GetItem(msc_bySlotWeapon) != nullptr ? 1 : 0; }

// The mount slot doesn't count, so a hero with nothing but a mount has nothing equipped.
int CVLMClient_Equip::HasAnyEquipped() {
  for (BYTE i = 0; i < msc_bySlots; ++i)
    if (i != msc_bySlotMount && GetItem(i) != nullptr) return 1;
  return 0;
}

// Unhooks the item from the soul and hands it to the caller without deleting it. m_dwPlace becomes
// 0, the value for an item in neither the equipment nor the bag.
CVLMClient_Item* CVLMClient_Equip::TakeItem(BYTE bySlot) {
  CVLMClient_YuanShen::CSoul* pSoul = Soul();
  if (pSoul == nullptr || bySlot >= msc_bySlots) return nullptr;
  CVLMClient_Item* pItem = pSoul->m_pItems[bySlot];
  pSoul->m_pItems[bySlot] = nullptr;
  if (pItem != nullptr) pItem->m_dwPlace = 0;
  return pItem;
}

// Reads the soul that is asked for, while GetItem reads the active one.
CVLMClient_Item* CVLMClient_Equip::GetSoulItem(BYTE bySoul, BYTE bySlot) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr || bySlot >= msc_bySlots) return nullptr;
  CVLMClient_YuanShen::CSoul* pSoul = pHero->m_YuanShen.GetSoul(bySoul);
  return pSoul != nullptr ? pSoul->m_pItems[bySlot] : nullptr;
}

CVLMClient_Item* CVLMClient_Equip::GetItem(BYTE bySlot) {
  CVLMClient_YuanShen::CSoul* pSoul = Soul();
  if (pSoul == nullptr || bySlot >= msc_bySlots) return nullptr;
  return pSoul->m_pItems[bySlot];
}

CVLMClient_Item* CVLMClient_Equip::FindItemByID(DWORD dwID) {
  for (BYTE i = 0; i < msc_bySlots; ++i) {
    CVLMClient_Item* pItem = GetItem(i);
    if (pItem != nullptr && pItem->m_dwID == dwID) return pItem;
  }
  return nullptr;
}

// Returns the item that was displaced, which the caller then has to take care of. Null can mean an
// empty slot, but also no soul, a bad slot or the same item again, so it doesn't prove that the
// item was stored.
CVLMClient_Item* CVLMClient_Equip::PutItem(CVLMClient_Item* pItem, BYTE bySlot) {
  CVLMClient_YuanShen::CSoul* pSoul = Soul();
  if (pSoul == nullptr || bySlot >= msc_bySlots) return nullptr;
  // Without this test the item would be taken out and returned as displaced while also sitting in
  // the slot.
  if (pSoul->m_pItems[bySlot] == pItem) return nullptr;
  CVLMClient_Item* pOld = TakeItem(bySlot);
  pSoul->m_pItems[bySlot] = pItem;
  if (pItem != nullptr) {
    // Place 1 is worn and 2 is the bag; m_byPlaceKind holds the slot index.
    pItem->m_dwPlace = 1;
    pItem->m_byPlaceKind = bySlot;
  }
  return pOld;
}

CVLMClient_Item* CVLMClient_Equip::GetEquipment(BYTE bySlot) {
  CVLMClient_Item* pItem = GetItem(bySlot);
  return pItem != nullptr && pItem->Sort() == CVLMCommon_Item::SORT_EQUIP ? pItem : nullptr;
}

// Prices one item, or all worn equipment when pItem is null. A result of 0 means there is nothing
// to pay for or the hero can't pay; apart from a missing hero, a message tells which.
DWORD CVLMClient_Equip::GetRepairCost(CVLMClient_Item* pItem) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return 0;
  // Held in 64 bits so that adding the two currencies can't wrap.
  const uint64_t qwMoney0 = pHero->GetMoney(CVLMCommon_Player::MONEY_TYPE_0);
  const uint64_t qwMoney1 = pHero->GetMoney(CVLMCommon_Player::MONEY_TYPE_1);
  if (pItem != nullptr) {
    auto* pEquip = dynamic_cast<CVLMClient_ItemEquip*>(pItem);
    const CVLMCommon_Table_ItemEquip* pRow = EquipRowOf(pItem);
    if (pEquip == nullptr || pItem->Sort() != CVLMCommon_Item::SORT_EQUIP) {
      VLMClient_ShowItemText(3001);
      return 0;
    }
    DWORD dwCost = 0;
    if (pRow != nullptr && pEquip->GetShowNaiJiu() != pRow->m_wNaiJiuMax)
      dwCost = pEquip->GetMendMoney(pRow->m_wNaiJiuMax, pRow->m_dwValueD);
    if (dwCost == 0) {
      VLMClient_ShowItemText(3002);
      return 0;
    }
    // Currency 0 may only pay for bound items.
    const uint64_t qwPayable = qwMoney1 + (pItem->m_byBind != 0 ? qwMoney0 : 0);
    // With a cost of 100, 60 of currency 1 and 50 of currency 0, a bound item can be paid for
    // (110) and an unbound one can't (60).
    if (dwCost > qwPayable) {
      VLMClient_ShowItemText(3003);
      return 0;
    }
    return dwCost;
  }
  uint64_t qwTotal = 0, qwUnbound = 0;
  for (BYTE i = 0; i < msc_bySlots; ++i) {
    auto* pEquip = dynamic_cast<CVLMClient_ItemEquip*>(GetItem(i));
    // An empty slot or an item of another class gives a null pEquip, and EquipRowOf turns that
    // into a null row, so the next line skips it before using pEquip.
    const CVLMCommon_Table_ItemEquip* pRow = EquipRowOf(pEquip);
    if (pRow == nullptr || pEquip->GetShowNaiJiu() >= pRow->m_wNaiJiuMax) continue;
    const DWORD dwCost = pEquip->GetMendMoney(pRow->m_wNaiJiuMax, pRow->m_dwValueD);
    qwTotal += dwCost;
    if (pEquip->m_byBind == 0) qwUnbound += dwCost;
  }
  if (qwTotal == 0) {
    VLMClient_ShowItemText(3002);
    return 0;
  }
  // Unbound costs have to fit in currency 1 alone, and the total in both together. With 100 of
  // currency 0 and 50 of currency 1, bound costs of 90 and unbound costs of 60 total 150 but are
  // refused, since 60 is over 50. The last test keeps the cast to DWORD below from cutting the
  // total.
  if (qwUnbound > qwMoney1 || qwTotal > qwMoney0 + qwMoney1 || qwTotal > 0xFFFFFFFFu) {
    VLMClient_ShowItemText(3003);
    return 0;
  }
  return static_cast<DWORD>(qwTotal);
}

// Returns 1 when the hero may wear the item. Class and level refusals show a message; a wrong sort
// or sex is refused silently.
int CVLMClient_Equip::CanWear(CVLMClient_Item* pItem) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pItem == nullptr || pHero == nullptr) return 0;
  switch (pItem->Sort()) {
    case CVLMCommon_Item::SORT_EQUIP:
    case CVLMCommon_Item::SORT_ZUOQI:
    case CVLMCommon_Item::SORT_SHENQI: break;
    default: return 0;
  }
  const DWORD dwHeroType = pHero->GetTypeID();
  const uint16_t wSex = CVLMCommon_Animal::Index(dwHeroType);  // 1 male, 2 female
  if (pItem->SubSort() == 42 && wSex == 2) return 0;
  if (pItem->SubSort() == 43 && wSex == 1) return 0;
  const CVLMCommon_Table_Item* pRow = pItem->GetTable();
  // Without a table row there is no class or level to compare, so the item passes.
  if (pRow == nullptr) return 1;
  if (pRow->m_byClass != CVLMCommon_Table_Item::msc_byClassAny && pRow->m_byClass != CVLMCommon_Animal::SubSort(dwHeroType)) {
    VLMClient_ShowItemText(1515);
    return 0;
  }
  if (pRow->m_wLevel > pHero->GetLevel()) {
    VLMClient_ShowItemText(1507);
    return 0;
  }
  return 1;
}

// ---- CVLMClient_Bag ----

CVLMClient_Bag::~CVLMClient_Bag() { ReleaseAll(); }

// One free open slot is enough; otherwise a single stack has to take the whole count, which is
// never split. With a limit of 20, a stack of 15 takes 5 more but not 6.
int CVLMClient_Bag::CanAdd(DWORD dwTypeID, BYTE byCount, BYTE byBind) {
  const CVLMCommon_Table_Item* pRow = CVLMCommon::m_TableItemMgr.Query(dwTypeID);
  // A type without a table row is treated as not stackable.
  const unsigned nLimit = pRow != nullptr ? pRow->m_byStackCount : 1;
  for (BYTE i = 0; i < OpenSlots(); ++i) {
    const CVLMClient_Item* pItem = m_pSlots[i];
    if (pItem == nullptr) return 1;
    // Bound and unbound items don't share a stack; any nonzero value counts as bound.
    if (pItem->m_dwTypeID == dwTypeID && (pItem->m_byBind != 0) == (byBind != 0) &&
        static_cast<unsigned>(pItem->m_byCount) + byCount <= nLimit)
      return 1;
  }
  return 0;
}

// With no open slots both IsEmpty and IsFull return 1, since 0 free slots equals 0 open ones.
int CVLMClient_Bag::IsEmpty() { return CountFreeSlots() == OpenSlots() ? 1 : 0; }

int CVLMClient_Bag::IsFull() { return CountFreeSlots() == 0 ? 1 : 0; }

DWORD CVLMClient_Bag::GetItemCount(DWORD dwTypeID) {
  DWORD dwCount = 0;
  for (BYTE i = 0; i < OpenSlots(); ++i)
    if (m_pSlots[i] != nullptr && m_pSlots[i]->m_dwTypeID == dwTypeID) dwCount += m_pSlots[i]->m_byCount;
  return dwCount;
}

BYTE CVLMClient_Bag::FindSlotByType(DWORD dwTypeID) {
  for (BYTE i = 0; i < OpenSlots(); ++i)
    if (m_pSlots[i] != nullptr && m_pSlots[i]->m_dwTypeID == dwTypeID) return i;
  return msc_byNone;
}

// A slot that isn't open reads as null even if it holds an item.
CVLMClient_Item* CVLMClient_Bag::GetItem(BYTE bySlot) { return bySlot < OpenSlots() ? m_pSlots[bySlot] : nullptr; }

CVLMClient_Item* CVLMClient_Bag::FindItemByID(DWORD dwID) {
  for (BYTE i = 0; i < OpenSlots(); ++i)
    if (m_pSlots[i] != nullptr && m_pSlots[i]->m_dwID == dwID) return m_pSlots[i];
  return nullptr;
}

CVLMClient_Item* CVLMClient_Bag::FindItemByType(DWORD dwTypeID) {
  const BYTE bySlot = FindSlotByType(dwTypeID);
  // msc_byNone is no valid index, so it has to be ruled out before the array is read.
  return bySlot != msc_byNone ? m_pSlots[bySlot] : nullptr;
}

BYTE CVLMClient_Bag::CountFreeSlots() {
  BYTE byFree = 0;
  for (BYTE i = 0; i < OpenSlots(); ++i)
    if (m_pSlots[i] == nullptr) ++byFree;
  return byFree;
}

BYTE CVLMClient_Bag::FirstFreeSlot() {
  for (BYTE i = 0; i < OpenSlots(); ++i)
    if (m_pSlots[i] == nullptr) return i;
  return msc_byNone;
}

// A count above the capacity changes nothing. Lowering the count moves no items: those in closed
// slots stay but drop out of the lookups.
bool CVLMClient_Bag::SetOpenSlots(DWORD dwCount) {
  if (dwCount > msc_bySlots) return false;
  m_dwOpenSlots = dwCount;
  return true;
}

// Appends to pOut without clearing it, so several sorts can be collected into one list.
void CVLMClient_Bag::CollectBySort(int nSort, std::vector<CVLMClient_Item*>* pOut) {
  if (pOut == nullptr) return;
  for (BYTE i = 0; i < OpenSlots(); ++i)
    if (m_pSlots[i] != nullptr && static_cast<int>(m_pSlots[i]->Sort()) == nSort) pOut->push_back(m_pSlots[i]);
}

int CVLMClient_Bag::IsNewItem(DWORD dwID) {
  return std::find(m_NewItems.begin(), m_NewItems.end(), dwID) != m_NewItems.end() ? 1 : 0;
}

void CVLMClient_Bag::ForgetNewItem(DWORD dwID) {
  auto it = std::find(m_NewItems.begin(), m_NewItems.end(), dwID);
  if (it != m_NewItems.end()) m_NewItems.erase(it);
}

CVLMClient_Item* CVLMClient_Bag::TakeItem(BYTE bySlot) {
  // Tested against the capacity rather than the open count, so an item in a closed slot can still
  // be taken out.
  if (bySlot >= msc_bySlots) return nullptr;
  CVLMClient_Item* pItem = m_pSlots[bySlot];
  m_pSlots[bySlot] = nullptr;
  if (pItem != nullptr) {
    pItem->m_dwPlace = 0;
    // The new mark goes with the item, so m_NewItems doesn't keep the id of one that has left the
    // bag.
    ForgetNewItem(pItem->m_dwID);
  }
  return pItem;
}

CVLMClient_Item* CVLMClient_Bag::PutItem(CVLMClient_Item* pItem, BYTE bySlot) {
  // msc_byNone asks for the first free open slot. When there is none it comes back unchanged and
  // the next test catches it.
  if (bySlot == msc_byNone) bySlot = FirstFreeSlot();
  if (bySlot >= msc_bySlots) return nullptr;  // full (the caller keeps the item)
  // The same item again is left alone; taking it out first would also drop its new mark.
  if (m_pSlots[bySlot] == pItem) return nullptr;
  CVLMClient_Item* pOld = TakeItem(bySlot);
  m_pSlots[bySlot] = pItem;
  if (pItem != nullptr) {
    pItem->m_dwPlace = 2;
    pItem->m_byPlaceKind = bySlot;
  }
  return pOld;
}

void CVLMClient_Bag::ReleaseAll() {
  // The loop variable is a reference, so setting it to null clears the slot itself and no deleted
  // item stays reachable.
  for (CVLMClient_Item*& pItem : m_pSlots) {
    CVLMClient_Core_Global::DeleteClientItem(pItem);
    pItem = nullptr;
  }
  m_dwOpenSlots = 0;
}

// ---- CVLMClient_Base ----

CVLMClient_YuanShen::CSoul* CVLMClient_Base::Soul() const {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  return pHero != nullptr ? pHero->m_YuanShen.GetCurrentSoul() : nullptr;
}

BYTE CVLMClient_Base::CountSlots(DWORD dwID, BYTE byKind) {
  CVLMClient_YuanShen::CSoul* pSoul = Soul();
  if (pSoul == nullptr) return 0;
  BYTE byCount = 0;
  for (const SLOT& slot : pSoul->m_Shortcuts)
    if (slot.m_dwID == dwID && slot.m_byType == byKind) ++byCount;
  return byCount;
}

CVLMClient_Base::SLOT* CVLMClient_Base::GetSlot(BYTE byIndex) {
  CVLMClient_YuanShen::CSoul* pSoul = Soul();
  return pSoul != nullptr && byIndex < msc_bySlots ? &pSoul->m_Shortcuts[byIndex] : nullptr;
}

// Matches the id without its kind, unlike CountSlots, so the first slot with that id wins whatever
// its type.
CVLMClient_Base::SLOT* CVLMClient_Base::FindSlot(DWORD dwID) {
  CVLMClient_YuanShen::CSoul* pSoul = Soul();
  if (pSoul == nullptr) return nullptr;
  for (SLOT& slot : pSoul->m_Shortcuts)
    if (slot.m_dwID == dwID) return &slot;
  return nullptr;
}

void CVLMClient_Base::SwapSlots(BYTE a, BYTE b) {
  SLOT* pA = GetSlot(a);
  SLOT* pB = GetSlot(b);
  if (pA == nullptr || pB == nullptr) return;
  // The swap carries m_bySlot along with the contents, so both indexes are written again to match
  // their positions.
  std::swap(*pA, *pB);
  pA->m_bySlot = a;
  pB->m_bySlot = b;
}

CVLMClient_Base::SLOT* CVLMClient_Base::ClearSlot(BYTE byIndex) {
  SLOT* pSlot = GetSlot(byIndex);
  if (pSlot != nullptr) *pSlot = SLOT();
  return pSlot;
}

// Overwrites what the slot held, and does nothing without an active soul or with an index out of
// range.
void CVLMClient_Base::SetSlot(DWORD dwID, BYTE byIndex, BYTE byKind) {
  SLOT* pSlot = GetSlot(byIndex);
  if (pSlot == nullptr) return;
  pSlot->m_byType = byKind;
  pSlot->m_dwID = dwID;
  pSlot->m_bySlot = byIndex;
}

BYTE CVLMClient_Base::FirstFreeSlot() {
  CVLMClient_YuanShen::CSoul* pSoul = Soul();
  if (pSoul == nullptr) return msc_byNone;
  for (BYTE i = 0; i < msc_bySlots; ++i)
    if (pSoul->m_Shortcuts[i].m_byType == 0) return i;
  return msc_byNone;
}

// Works on the soul that is named, active or not. Type 0 is what FirstFreeSlot takes as free;
// m_bySlot is left as it is.
void CVLMClient_Base::ClearSoulSlots(BYTE bySoul) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  CVLMClient_YuanShen::CSoul* pSoul = pHero != nullptr ? pHero->m_YuanShen.GetSoul(bySoul) : nullptr;
  if (pSoul == nullptr) return;
  for (SLOT& slot : pSoul->m_Shortcuts) {
    slot.m_byType = 0;
    slot.m_dwID = 0;
  }
}
