// The item factory and the server's answers to the item requests (use, move, split,
// destroy, sort, bag slots): the waiting slots are released, the result is applied to the
// hero's equipment and bag, and the result texts go to the rolling notice as plain text.
// Every field is read through the bounded cursor; a message too short for its fields does
// nothing. Slots and counts from the server are checked against their containers (15 worn
// slots, the bag's open slots of 147, the record's entries): what is out of range is
// ignored. An item that leaves its container and that nothing takes back is freed.
#include <algorithm>
#include <cmath>

#include "VLMClient_Equip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMCommon.h"
#include "VLMCommon_Msg_Records.h"
#include "VLMCommon_Table_ItemEquip.h"
#include "VLMCommon_Table_ItemExpend.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Progress.h"
#include "VLMClient_GUI_EquipBag.h"
#include "VLMClient_GUI_EquipDurable.h"
#include "VLMClient_GUI_FengLing.h"
#include "VLMClient_GUI_MingGeBag.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_Storage.h"

namespace {

// The fixed fields of a message from offset 4; Ok() is false when the message ends before
// them.
class CFields {
public:
  explicit CFields(const CRXNetwork_Parser_Msg* pMsg) : m_Cur(pMsg, 0) { m_Cur.Seek(4); }
  CFields& U8(BYTE& by) {
    m_Cur.U8(by);
    return *this;
  }
  CFields& U32(DWORD& dw) {
    m_Cur.U32(dw);
    return *this;
  }
  bool Ok() const { return m_Cur.Ok(); }
  CVLMClient_MsgCursor& Cursor() { return m_Cur; }

private:
  CVLMClient_MsgCursor m_Cur;
};

const BYTE kEquip = 1, kBag = 2, kStorage = 3, kTrade = 6;

void Free(CVLMClient_Item* pItem) { CVLMClient_Core_Global::DeleteClientItem(pItem); }

BYTE StackLimit(const CVLMClient_Item* pItem) {
  const CVLMCommon_Table_Item* pRow = pItem->GetTable();
  return pRow != nullptr ? pRow->m_byStackCount : 1;
}

// An item whose use takes time ends the hero's busy state, and the casting bar its start
// showed.
void EndUse(CVLMClient_Hero* pHero, const CVLMClient_Item* pItem) {
  const CVLMCommon_Table_Item* pRow = pItem->GetTable();
  if (pRow != nullptr && pRow->m_dUseTime > 0.0 && pHero->GetState() == CVLMCommon_Animal::STATE_BUSY) {
    pHero->SetState(CVLMCommon_Animal::STATE_STAND);
    CVLMClient_GUI_Progress* bar = g_Global.m_GUI_Mgr.m_Chain.m_pProgress;
    if (bar != nullptr && bar->m_bShow != 0) bar->Stop();
  }
}

// The worn slot that a used sort-10 item goes to: 12 when slot 2 is empty or holds another
// sub-sort and, at the same time, slot 12 holds the same sub-sort or slot 2 is taken and
// slot 12 empty; otherwise 2.
BYTE ShenQiSlot(CVLMClient_Equip& equip, const CVLMClient_Item* pItem) {
  const CVLMClient_Item* p2 = equip.GetItem(2);
  const CVLMClient_Item* p12 = equip.GetItem(12);
  const bool b2Free = p2 == nullptr || p2->SubSort() != pItem->SubSort();
  const bool b12Fits = (p12 != nullptr && p12->SubSort() == pItem->SubSort()) || (p2 != nullptr && p12 == nullptr);
  return b2Free && b12Fits ? 12 : 2;
}

// The worn slot that a used equipment item goes to: the first of its allowed slots that is
// empty, or the first allowed slot when all are taken; 255 when it has none within 0-14.
BYTE EquipSlot(CVLMClient_Equip& equip, const CVLMClient_Item* pItem) {
  const auto* pRow = dynamic_cast<const CVLMCommon_Table_ItemEquip*>(pItem->GetTable());
  if (pRow == nullptr) return 255;
  BYTE byFirst = 255;
  for (uint32_t i = 0; i < pRow->m_Slots.Size(); ++i) {
    const uint32_t dwSlot = pRow->m_Slots.Data()[i];
    if (dwSlot >= CVLMClient_Equip::msc_bySlots) continue;
    if (byFirst == 255) byFirst = static_cast<BYTE>(dwSlot);
    if (equip.GetItem(static_cast<BYTE>(dwSlot)) == nullptr) return static_cast<BYTE>(dwSlot);
  }
  return byFirst;
}

}  // namespace

CVLMClient_Item* CVLMClient_Global::NewItem(CItem2Client* pItem) { return VLMClient_NewItem(pItem); }

void CVLMClient_Global::ReleaseItemSlot(BYTE byContainer, BYTE bySlot) {
  if (byContainer == kEquip) {
    if (CVLMClient_GUI_EquipBag* pWnd = m_GUI_Mgr.m_Chain.m_pEquipBag) pWnd->ReleaseSlot(bySlot);
  } else if (byContainer == kBag) {
    if (CVLMClient_GUI_Bag* pWnd = m_GUI_Mgr.m_Chain.m_pBag) pWnd->ReleaseSlot(bySlot);
  }
}

// 2: u8 bag slot at 4, u8 amount at 5.
void CVLMClient_Global::OnBagItemConsumed(CRXNetwork_Parser_Msg* pMsg) {
  BYTE bySlot = 0, byAmount = 0;
  if (!CFields(pMsg).U8(bySlot).U8(byAmount).Ok()) return;
  if (byAmount == 255) {
    VLMClient_ShowItemText(1502);
  } else if (byAmount != 0 && m_pHero != nullptr) {
    if (CVLMClient_Item* pItem = m_pHero->m_Bag.GetItem(bySlot)) {
      pItem->m_byCount = static_cast<BYTE>(pItem->m_byCount > byAmount ? pItem->m_byCount - byAmount : 0);
      if (CVLMClient_GUI_Bag* pWnd = m_GUI_Mgr.m_Chain.m_pBag) pWnd->SetItemCount(pItem->m_byCount, bySlot);
    }
  }
  ReleaseItemSlot(kBag, bySlot);
}

// 17: u8 container at 4.
void CVLMClient_Global::OnSortItemsDone(CRXNetwork_Parser_Msg* pMsg) {
  BYTE byContainer = 0;
  if (!CFields(pMsg).U8(byContainer).Ok()) return;
  // The sorted bag has arrived (its items came before this answer): the window takes clicks
  // again and shows the new order.
  if (byContainer == kBag && m_GUI_Mgr.m_Chain.m_pBag != nullptr) {
    m_GUI_Mgr.m_Chain.m_pBag->m_SortPending = 0;
    m_GUI_Mgr.m_Chain.m_pBag->RefreshSlots();
  }
  if (byContainer == kStorage && m_GUI_Mgr.m_Chain.m_pStorage != nullptr) m_GUI_Mgr.m_Chain.m_pStorage->EndSorting();
}

// 26: u8 open-slot count at 4.
void CVLMClient_Global::OnBagSlotsOpened(CRXNetwork_Parser_Msg* pMsg) {
  BYTE byCount = 0;
  if (!CFields(pMsg).U8(byCount).Ok() || m_pHero == nullptr) return;
  if (!m_pHero->m_Bag.SetOpenSlots(byCount)) return;
  CVLMClient_GUI_Bag* pWnd = m_GUI_Mgr.m_Chain.m_pBag;
  if (pWnd != nullptr) {
    pWnd->m_OpenSlotPending = 0;
    pWnd->m_OpenSlotSeconds = 0;
    pWnd->RefreshSlots();
  }
  VLMClient_ShowItemText(1534);
  if (pWnd != nullptr) pWnd->ReleaseLockedButton();
}

// 534: u8 open-slot count at 4.
void CVLMClient_Global::OnBagSlotsOpenedByTime(CRXNetwork_Parser_Msg* pMsg) {
  BYTE byCount = 0;
  if (!CFields(pMsg).U8(byCount).Ok() || m_pHero == nullptr) return;
  if (!m_pHero->m_Bag.SetOpenSlots(byCount)) return;
  if (CVLMClient_GUI_Bag* pWnd = m_GUI_Mgr.m_Chain.m_pBag) {
    pWnd->m_OpenSlotSeconds = 0;
    pWnd->m_OpenSlotPending = 0;
    pWnd->RefreshSlots();
  }
  VLMClient_ShowItemText(1534);
  m_SpecialTask.HideHint(1033);
}

// 261: u8 kind at 4, u32 seconds at 5.
void CVLMClient_Global::OnBagUnlockTime(CRXNetwork_Parser_Msg* pMsg) {
  BYTE byKind = 0;
  DWORD dwSeconds = 0;
  if (!CFields(pMsg).U8(byKind).U32(dwSeconds).Ok()) return;
  if (CVLMClient_GUI_Bag* pWnd = m_GUI_Mgr.m_Chain.m_pBag) {
    pWnd->m_OpenSlotPending = 0;
    if (byKind == 1) {
      pWnd->m_OpenSlotSeconds = dwSeconds;
      pWnd->RefreshSlots();
    }
  }
  VLMClient_ShowItemText(1535);
}

// 541: the header only.
void CVLMClient_Global::OnBagOpenNotice(CRXNetwork_Parser_Msg* pMsg) {
  (void)pMsg;
  VLMClient_ShowItemText(1535);
  if (CVLMClient_GUI_Bag* pWnd = m_GUI_Mgr.m_Chain.m_pBag) pWnd->ReleaseLockedButton();
}

// 34: u8 container at 4, u8 slot at 5, u8 n at 6, then n x {u8 skip flag, u32 count} from 7;
// every entry refers to the same slot. A count beyond the entries the message holds drops it.
void CVLMClient_Global::OnItemCounts(CRXNetwork_Parser_Msg* pMsg) {
  BYTE byContainer = 0, bySlot = 0, byCount = 0;
  CFields f(pMsg);
  if (!f.U8(byContainer).U8(bySlot).U8(byCount).Ok()) return;
  const DWORD kEntry = 5;
  if (f.Cursor().Left() / kEntry < byCount) return;
  for (BYTE i = 0; i < byCount && m_pHero != nullptr; ++i) {
    BYTE bySkip = 0;
    DWORD dwCount = 0;
    if (!f.U8(bySkip).U32(dwCount).Ok()) return;
    if (bySkip != 0) continue;
    switch (byContainer) {
      case kEquip:
        if (dwCount == 0 && m_pHero->m_Equip.GetItem(bySlot) != nullptr) Free(m_pHero->RemoveItem(kEquip, bySlot));
        break;
      case kBag: {
        CVLMClient_Item* pItem = m_pHero->m_Bag.GetItem(bySlot);
        if (pItem == nullptr) break;
        if (dwCount != 0) {
          pItem->m_byCount = static_cast<BYTE>(std::min<DWORD>(dwCount, 255));
          if (CVLMClient_GUI_Bag* pWnd = m_GUI_Mgr.m_Chain.m_pBag) pWnd->SetItemCount(pItem->m_byCount, bySlot);
        } else {
          Free(m_pHero->RemoveItem(kBag, bySlot));
        }
        break;
      }
      case kStorage:
      case kTrade:
      default:
        // The warehouse and the trade offer hold no items of the hero yet.
        break;
    }
  }
}

// 95: u8 bag slot at 4, u8 result at 5.
void CVLMClient_Global::OnDestroyItem(CRXNetwork_Parser_Msg* pMsg) {
  BYTE bySlot = 0, byResult = 0;
  if (!CFields(pMsg).U8(bySlot).U8(byResult).Ok() || m_pHero == nullptr) return;
  CVLMClient_Item* pItem = m_pHero->m_Bag.GetItem(bySlot);
  if (pItem == nullptr) return;
  ReleaseItemSlot(kBag, bySlot);
  switch (byResult) {
    case 0:
      Free(m_pHero->RemoveItem(static_cast<int>(pItem->m_dwPlace), pItem->m_byPlaceKind));
      break;
    case 1:
    case 2: VLMClient_ShowItemText(1538); break;
    case 3: VLMClient_ShowItemText(1502); break;
    default: break;
  }
}

// 72: u8 container at 4, u8 slot at 5, u8 result at 6.
void CVLMClient_Global::OnUseItem(CRXNetwork_Parser_Msg* pMsg) {
  BYTE byContainer = 0, bySlot = 0, byResult = 0;
  if (!CFields(pMsg).U8(byContainer).U8(bySlot).U8(byResult).Ok()) return;
  if (byContainer != kEquip && byContainer != kBag) return;
  ReleaseItemSlot(byContainer, bySlot);
  CVLMClient_Hero* pHero = m_pHero;
  if (pHero == nullptr) return;
  CVLMClient_Equip& equip = pHero->m_Equip;
  CVLMClient_Bag& bag = pHero->m_Bag;

  if (byContainer == kEquip) {
    CVLMClient_Item* pItem = equip.GetItem(bySlot);
    if (pItem == nullptr) return;
    EndUse(pHero, pItem);
    if (byResult == 0) {
      const CVLMCommon_Item::SORT eSort = pItem->Sort();
      if (eSort != CVLMCommon_Item::SORT_EQUIP && eSort != CVLMCommon_Item::SORT_ZUOQI &&
          eSort != CVLMCommon_Item::SORT_SHENQI)
        return;
      // Taken off into the first free bag slot; with the bag full it stays worn.
      if (bag.FirstFreeSlot() == CVLMClient_Bag::msc_byNone) return;
      pItem = pHero->RemoveItem(kEquip, bySlot);
      Free(pHero->PutBagItem(pItem, CVLMClient_Bag::msc_byNone, 0.0, 1));
    } else if (byResult == 3) {
      VLMClient_ShowItemText(1502);
    }
    return;
  }

  CVLMClient_Item* pItem = bag.GetItem(bySlot);
  if (pItem == nullptr) return;
  EndUse(pHero, pItem);
  const CVLMCommon_Item::SORT eSort = pItem->Sort();
  const BYTE bySubSort = pItem->SubSort();
  switch (byResult) {
    case 0:
      break;
    case 1:
      if (eSort == CVLMCommon_Item::SORT_EXPEND) {
        if (bySubSort == 15 || bySubSort == 31) VLMClient_ShowItemText(1522);
        if (bySubSort == 28) VLMClient_ShowItemText(6926);
        CheckServerFeature(1);
      }
      return;
    case 3: VLMClient_ShowItemText(1502); return;
    case 4:
    case 5: VLMClient_ShowItemText(1516); return;
    default: return;
  }

  if (eSort == CVLMCommon_Item::SORT_EXPEND) {
    CVLMClient_GUI_Chain& chain = m_GUI_Mgr.m_Chain;
    switch (bySubSort) {
      case 28:
        if (chain.m_pMingGeBag != nullptr && !chain.m_pMingGeBag->IsShow()) chain.m_pMingGeBag->Toggle();
        break;
      case 33:
        if (CPlayer2Client* pRole = m_Login.FindPlayer(pHero->m_dwID)) pRole->m_byRename = 1;
        VLMClient_ShowItemText(1570);
        break;
      case 36:
        if (chain.m_pFengLing != nullptr && !chain.m_pFengLing->IsShow()) chain.m_pFengLing->Toggle();
        break;
      case 37:
        if (CVLMClient_GUI_Rolling* pRolling = m_GUI_Mgr.m_ModalChain.m_pRolling) pRolling->AddText(L"清心丸使用成功", 0, 1);
        break;
      default: break;
    }
    const DWORD dwTypeID = pItem->m_dwTypeID;
    const auto* pRow = dynamic_cast<const CVLMCommon_Table_ItemExpend*>(pItem->GetTable());
    if (pItem->m_byCount <= 1) {
      Free(pHero->RemoveItem(kBag, bySlot));
    } else {
      --pItem->m_byCount;
      if (chain.m_pBag != nullptr) chain.m_pBag->SetItemCount(pItem->m_byCount, bySlot);
    }
    if (pRow != nullptr) pHero->m_mapItemCD[dwTypeID] = pRow->m_dCD;
    if (chain.m_pBase != nullptr && pHero->m_Base.FindSlot(dwTypeID) != nullptr) chain.m_pBase->StartSlotCooldown(dwTypeID);
    return;
  }

  BYTE byTarget = 255;
  switch (eSort) {
    case CVLMCommon_Item::SORT_EQUIP: byTarget = EquipSlot(equip, pItem); break;
    case CVLMCommon_Item::SORT_ZUOQI: byTarget = CVLMClient_Equip::msc_bySlotMount; break;
    case CVLMCommon_Item::SORT_SHENQI: byTarget = ShenQiSlot(equip, pItem); break;
    default: return;
  }
  if (byTarget >= CVLMClient_Equip::msc_bySlots) return;
  pItem = pHero->RemoveItem(kBag, bySlot);
  CVLMClient_Item* pOld = pHero->EquipItem(pItem, byTarget, 1);
  if (pOld != nullptr) Free(pHero->PutBagItem(pOld, bySlot, pHero->GetItemCD(pOld->m_dwTypeID), 0));
}

// 106: u8 source container at 4, u8 source slot at 5, u8 target container at 6, u8 target
// slot at 7, u8 result at 8.
void CVLMClient_Global::OnMoveItem(CRXNetwork_Parser_Msg* pMsg) {
  BYTE byFrom = 0, byFromSlot = 0, byTo = 0, byToSlot = 0, byResult = 0;
  if (!CFields(pMsg).U8(byFrom).U8(byFromSlot).U8(byTo).U8(byToSlot).U8(byResult).Ok()) return;
  if ((byFrom != kEquip && byFrom != kBag) || (byTo != kEquip && byTo != kBag)) return;
  ReleaseItemSlot(byFrom, byFromSlot);
  ReleaseItemSlot(byTo, byToSlot);
  CVLMClient_Hero* pHero = m_pHero;
  if (byResult != 0 || pHero == nullptr) return;
  CVLMClient_Equip& equip = pHero->m_Equip;
  CVLMClient_Bag& bag = pHero->m_Bag;
  // Worn slots beyond 14 and bag slots beyond the open ones are ignored.
  if (byTo == kEquip && byToSlot >= CVLMClient_Equip::msc_bySlots) return;
  if (byTo == kBag && byToSlot >= std::min<DWORD>(bag.m_dwOpenSlots, CVLMClient_Bag::msc_bySlots)) return;
  CVLMClient_Item* pItem = byFrom == kEquip ? equip.GetItem(byFromSlot) : bag.GetItem(byFromSlot);
  if (pItem == nullptr || (byFrom == byTo && byFromSlot == byToSlot)) return;

  if (byFrom == kEquip && byTo == kEquip) {
    CVLMClient_Item* pOther = equip.GetItem(byToSlot);
    pHero->RemoveItem(kEquip, byFromSlot);
    if (pOther != nullptr) pHero->RemoveItem(kEquip, byToSlot);
    Free(pHero->EquipItem(pItem, byToSlot, 1));
    if (pOther != nullptr) Free(pHero->EquipItem(pOther, byFromSlot, 1));
  } else if (byFrom == kEquip && byTo == kBag) {
    pHero->RemoveItem(kEquip, byFromSlot);
    CVLMClient_Item* pOld = pHero->PutBagItem(pItem, byToSlot, pHero->GetItemCD(pItem->m_dwTypeID), 1);
    if (pOld != nullptr) Free(pHero->EquipItem(pOld, byFromSlot, 1));
  } else if (byFrom == kBag && byTo == kEquip) {
    pHero->RemoveItem(kBag, byFromSlot);
    CVLMClient_Item* pOld = pHero->EquipItem(pItem, byToSlot, 1);
    if (pOld != nullptr) Free(pHero->PutBagItem(pOld, byFromSlot, 0.0, 0));
  } else {
    CVLMClient_Item* pTarget = bag.GetItem(byToSlot);
    const BYTE byLimit = StackLimit(pItem);
    if (pTarget != nullptr && pTarget->m_dwTypeID == pItem->m_dwTypeID &&
        (pTarget->m_byBind != 0) == (pItem->m_byBind != 0) && pTarget->m_byCount < byLimit) {
      CVLMClient_GUI_Bag* pWnd = m_GUI_Mgr.m_Chain.m_pBag;
      const unsigned nSum = static_cast<unsigned>(pTarget->m_byCount) + pItem->m_byCount;
      if (nSum <= byLimit) {
        pTarget->m_byCount = static_cast<BYTE>(nSum);
        Free(pHero->RemoveItem(kBag, byFromSlot));
        if (pWnd != nullptr) pWnd->SetItemCount(pTarget->m_byCount, byToSlot);
      } else {
        pTarget->m_byCount = byLimit;
        pItem->m_byCount = static_cast<BYTE>(nSum - byLimit);
        if (pWnd != nullptr) {
          pWnd->SetItemCount(pTarget->m_byCount, byToSlot);
          pWnd->SetItemCount(pItem->m_byCount, byFromSlot);
        }
      }
    } else if (pTarget != nullptr) {
      pHero->RemoveItem(kBag, byFromSlot);
      pHero->RemoveItem(kBag, byToSlot);
      Free(pHero->PutBagItem(pItem, byToSlot, pHero->GetItemCD(pItem->m_dwTypeID), 1));
      Free(pHero->PutBagItem(pTarget, byFromSlot, pHero->GetItemCD(pTarget->m_dwTypeID), 1));
    } else {
      pHero->RemoveItem(kBag, byFromSlot);
      Free(pHero->PutBagItem(pItem, byToSlot, pHero->GetItemCD(pItem->m_dwTypeID), 1));
    }
  }
}

// 600: u8 container at 4, u8 slot at 5, u32 durability at 6.
void CVLMClient_Global::OnItemDurability(CRXNetwork_Parser_Msg* pMsg) {
  BYTE byContainer = 0, bySlot = 0;
  DWORD dwDurability = 0;
  if (!CFields(pMsg).U8(byContainer).U8(bySlot).U32(dwDurability).Ok() || m_pHero == nullptr) return;
  CVLMClient_Item* pItem = nullptr;
  if (byContainer == kEquip)
    pItem = m_pHero->m_Equip.GetItem(bySlot);
  else if (byContainer == kBag)
    pItem = m_pHero->m_Bag.GetItem(bySlot);
  if (auto* pEquip = dynamic_cast<CVLMClient_ItemEquip*>(pItem))
    pEquip->m_dwNaiJiu = dwDurability;
  else if (auto* pShenQi = dynamic_cast<CVLMClient_ShenQiItem*>(pItem))
    pShenQi->m_dwNaiJiu = dwDurability;
  else
    return;
  if (byContainer == kEquip && m_GUI_Mgr.m_Chain.m_pEquipDurable != nullptr) m_GUI_Mgr.m_Chain.m_pEquipDurable->Refresh();
}

// The casting bar of a timed action the server runs: 0 seconds stops it, anything else
// starts it counting up with the hero's state as its kind. A time that is not a number, is
// negative or is longer than a day is dropped (the bar would never end).
void CVLMClient_Global::OnProgress(CRXNetwork_Parser_Msg* pMsg) {
  CFields f(pMsg);
  double dSeconds = 0.0;
  if (!f.Cursor().Bytes(&dSeconds, sizeof dSeconds)) return;
  CVLMClient_GUI_Progress* bar = m_GUI_Mgr.m_Chain.m_pProgress;
  if (bar == nullptr || m_pHero == nullptr) return;
  if (dSeconds == 0.0) {
    bar->Stop();
    return;
  }
  if (!std::isfinite(dSeconds) || dSeconds < 0.0 || dSeconds > 86400.0) return;
  bar->Start(dSeconds, 1, static_cast<BYTE>(m_pHero->GetState()));
}
