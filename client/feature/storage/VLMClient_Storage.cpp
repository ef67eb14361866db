/*
 * Mirrors the server's answers about the hero's warehouse in the item pointers, the bag and both
 * windows. Each handler first gives the waiting slot back, then leaves on a refusal or a missing
 * item, and otherwise moves, merges or swaps. An item belongs to one holder at a time: it is taken
 * out of its slot before the other side gets it, and deleted when a merge uses it up. The item's
 * container and slot number must be right before a window draws it, because the windows place it
 * by that number.
 */
#include "VLMClient_Storage.h"

#include "RXGUI_Button.h"
#include "RXGUI_Image.h"
#include "VLMClient_Core_Global.h"
#include "VLMClient_Equip.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_Storage.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Item.h"
#include "VLMCommon_Table_ItemMgr.h"

namespace {

CVLMClient_GUI_Storage* StorageWindow() { return g_Global.m_GUI_Mgr.m_Chain.m_pStorage; }
CVLMClient_GUI_Bag* StorageBagWindow() { return g_Global.m_GUI_Mgr.m_Chain.m_pBag; }

// An unknown type or a stack count of 0 counts as 1, so such an item, holding at least one piece,
// never takes a merge.
BYTE StorageStackSize(DWORD dwTypeID) {
  const CVLMCommon_Table_Item* pRow = CVLMCommon::m_TableItemMgr.Query(dwTypeID);
  return pRow != nullptr && pRow->m_byStackCount > 0 ? pRow->m_byStackCount : 1;
}

void ReleaseBagSlot(BYTE bySlot) {
  CVLMClient_GUI_Bag* pBag = StorageBagWindow();
  if (pBag == nullptr || bySlot >= CVLMClient_GUI_Bag::msc_nSlots) return;
  if (CRXGUI_Button* b = pBag->GetSlotButton(bySlot)) b->Disable(0);
  if (CRXGUI_ImageList* i = pBag->GetSlotIcon(bySlot)) i->SetFrame(0);
}

void BagCount(CVLMClient_Item* p) {
  if (CVLMClient_GUI_Bag* pBag = StorageBagWindow()) pBag->SetItemCount(p->m_byCount, p->m_byPlaceKind);
}

void StoredCount(CVLMClient_Item* p) {
  if (CVLMClient_GUI_Storage* pWnd = StorageWindow()) pWnd->SetItemCount(p->m_byCount, p->m_byPlaceKind);
}

void MoneyNotice(const wchar_t* pszFormat, DWORD dwAmount) {
  CVLMClient_GUI_Rolling* pRolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling;
  if (pRolling == nullptr) return;
  pRolling->AddText(CVLMClient_TextFormat::Fill(pszFormat, CVLMClient_Hero::FormatMoney(1, dwAmount)), 0, 1);
}

}  // namespace

CVLMClient_Storage::CVLMClient_Storage() {
  for (CVLMClient_Item*& p : m_pSlots) p = nullptr;
}

CVLMClient_Storage::~CVLMClient_Storage() { FreeAll(); }

// Goes through all 84 slots, not just the opened ones, and nulls each pointer, so it can be called
// again on a live warehouse as well as from the destructor.
void CVLMClient_Storage::FreeAll() {
  for (CVLMClient_Item*& p : m_pSlots) {
    if (p != nullptr) CVLMClient_Core_Global::DeleteClientItem(p);
    p = nullptr;
  }
}

// Looks at the opened slots alone. With no slot opened both IsEmpty and IsFull are true.
bool CVLMClient_Storage::IsEmpty() const {
  for (BYTE n = 0; n < OpenSlots(); ++n)
    if (m_pSlots[n] != nullptr) return false;
  return true;
}

bool CVLMClient_Storage::IsFull() const { return FindFreeSlot() == msc_byNone; }

BYTE CVLMClient_Storage::FindFreeSlot() const {
  for (BYTE n = 0; n < OpenSlots(); ++n)
    if (m_pSlots[n] == nullptr) return n;
  return msc_byNone;
}

// Ownership passes to the caller. The container becomes 0, but the item keeps its old slot number
// until it is put somewhere else.
CVLMClient_Item* CVLMClient_Storage::TakeSlot(BYTE bySlot) {
  if (bySlot >= msc_bySlots || m_pSlots[bySlot] == nullptr) return nullptr;
  CVLMClient_Item* p = m_pSlots[bySlot];
  m_pSlots[bySlot] = nullptr;
  p->m_dwPlace = 0;
  return p;
}

// A returned item is the caller's to place or delete. Null has several meanings: the slot was
// empty, the item already lay there, or slot 255 found no room; in the last case the item's
// container is unchanged and the caller still owns it.
CVLMClient_Item* CVLMClient_Storage::PutItem(CVLMClient_Item* pItem, BYTE bySlot) {
  if (pItem == nullptr) return nullptr;
  if (bySlot == msc_byNone) {
    bySlot = FindFreeSlot();
    if (bySlot == msc_byNone) return nullptr;
  }
  if (bySlot >= msc_bySlots) return pItem;
  CVLMClient_Item* pOld = m_pSlots[bySlot];
  // Without this the item would come back as its own displaced predecessor and be held in two
  // places.
  if (pOld == pItem) return nullptr;
  if (pOld != nullptr) pOld->m_dwPlace = 0;
  m_pSlots[bySlot] = pItem;
  pItem->m_dwPlace = 3;
  pItem->m_byPlaceKind = bySlot;
  return pOld;
}

bool CVLMClient_Storage::CanPutItem(const CVLMClient_Item* pItem) const {
  if (pItem == nullptr || pItem->m_dwPlace != 2) return false;
  if (!pItem->CanStorage()) {
    vlm_plug_text::ShowNotice(1805);
    return false;
  }
  if (IsFull()) {
    vlm_plug_text::ShowNotice(1801);
    return false;
  }
  return true;
}

bool CVLMClient_Storage::Mergeable(const CVLMClient_Item* p, const CVLMClient_Item* q) {
  // The bound flags are compared as yes or no, so the values 1 and 2 match. Only q must have room;
  // p may be a full stack.
  return p != nullptr && q != nullptr && p != q && q->m_dwTypeID == p->m_dwTypeID &&
         (q->m_byBind != 0) == (p->m_byBind != 0) && q->m_byCount < StorageStackSize(q->m_dwTypeID);
}

void CVLMClient_Storage::SetOpenSlots(BYTE byCount, bool bEnlarged) {
  // The count is limited to 84, the length of the slot array, since the searches run up to it.
  m_byOpenSlots = byCount < msc_bySlots ? byCount : msc_bySlots;
  if (!bEnlarged) return;
  if (CVLMClient_GUI_Storage* pWnd = StorageWindow()) pWnd->RefreshSlots();
  vlm_plug_text::ShowNotice(1536);
}

void CVLMClient_Storage::OnDeposit(BYTE a, BYTE b) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  // Done before the refusal check, so that a refused deposit (255) also frees the greyed bag slot.
  ReleaseBagSlot(a);
  if (b == msc_byNone || pHero == nullptr || b >= msc_bySlots) return;
  CVLMClient_GUI_Storage* pWnd = StorageWindow();
  if (pWnd != nullptr)
    if (CRXGUI_Button* button = pWnd->GetSlotButton(b)) button->Disable(0);
  CVLMClient_Item* p = pHero->GetBagItem(a);
  CVLMClient_Item* q = m_pSlots[b];
  if (p == nullptr) return;  // nothing in the bag slot: nothing moves
  if (q == nullptr) {
    p = pHero->RemoveItem(2, a);
    PutItem(p, b);
    if (pWnd != nullptr) {
      pWnd->SetItem(p, 1);
      pWnd->Refresh();
    }
    return;
  }
  if (pWnd != nullptr)
    if (CRXGUI_ImageList* icon = pWnd->GetSlotIcon(b)) icon->SetFrame(0);
  if (Mergeable(p, q)) {
    const BYTE stack = StorageStackSize(q->m_dwTypeID);
    // The sum is kept wider than a BYTE, which would wrap above 255. With a stack size of 20, 15
    // from the bag onto 10 stored gives 25: 5 stay in the bag and 20 are stored.
    const unsigned total = static_cast<unsigned>(q->m_byCount) + p->m_byCount;
    if (total > stack) {
      p->m_byCount = static_cast<uint8_t>(total - stack);
      q->m_byCount = stack;
      BagCount(p);
      StoredCount(q);
    } else {
      q->m_byCount = static_cast<uint8_t>(total);
      StoredCount(q);
      CVLMClient_Item* pTaken = pHero->RemoveItem(2, a);
      if (pTaken != nullptr) CVLMClient_Core_Global::DeleteClientItem(pTaken);
    }
    return;
  }
  // The item leaves the bag first, so slot a is empty when the displaced warehouse item is put
  // there.
  p = pHero->m_Bag.TakeItem(a);
  CVLMClient_Item* pOld = PutItem(p, b);
  if (pOld != nullptr) {
    pHero->m_Bag.PutItem(pOld, a);
    if (CVLMClient_GUI_Bag* pBag = StorageBagWindow()) pBag->SetItem(pOld, 0.0, 0);
  }
  if (pWnd != nullptr) pWnd->SetItem(p, 1);
}

void CVLMClient_Storage::OnWithdraw(BYTE a, BYTE b) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  CVLMClient_GUI_Storage* pWnd = StorageWindow();
  if (pWnd != nullptr) pWnd->ReleaseSlot(a);
  if (b == msc_byNone || pHero == nullptr || a >= msc_bySlots || b >= CVLMClient_Bag::msc_bySlots) return;
  if (CVLMClient_GUI_Bag* pBag = StorageBagWindow())
    if (CRXGUI_Button* button = pBag->GetSlotButton(b)) button->Disable(0);
  CVLMClient_Item* p = m_pSlots[a];
  CVLMClient_Item* q = pHero->GetBagItem(b);
  if (p == nullptr) return;
  if (q == nullptr) {
    // The warehouse lets go before the bag is offered the item, so it is not held by both. When
    // PutBagItem hands the same item back, it returns to slot a.
    TakeSlot(a);
    if (pWnd != nullptr) {
      pWnd->ClearSlot(a);
      pWnd->ClearSlotEffect(a);
    }
    CVLMClient_Item* pBack = pHero->PutBagItem(p, b, pHero->GetItemCD(p->m_dwTypeID), 1);
    if (pBack == p) PutItem(p, a);  // the bag did not take it: it stays stored
    return;
  }
  if (CVLMClient_GUI_Bag* pBag = StorageBagWindow())
    if (CRXGUI_ImageList* icon = pBag->GetSlotIcon(b)) icon->SetFrame(0);
  if (Mergeable(p, q)) {
    const BYTE stack = StorageStackSize(q->m_dwTypeID);
    const unsigned total = static_cast<unsigned>(p->m_byCount) + q->m_byCount;
    if (total > stack) {
      p->m_byCount = static_cast<uint8_t>(total - stack);
      q->m_byCount = stack;
      StoredCount(p);
      BagCount(q);
    } else {
      q->m_byCount = static_cast<uint8_t>(total);
      BagCount(q);
      // The slot is emptied before the item is deleted; a pointer left behind would be freed again
      // by FreeAll.
      TakeSlot(a);
      if (pWnd != nullptr) pWnd->ClearSlot(a);
      CVLMClient_Core_Global::DeleteClientItem(p);
    }
    return;
  }
  TakeSlot(a);
  CVLMClient_Item* pOld = pHero->m_Bag.PutItem(p, b);
  // When the bag slot gave nothing back, pOld is null and PutItem does nothing.
  PutItem(pOld, a);
  if (CVLMClient_GUI_Bag* pBag = StorageBagWindow()) pBag->SetItem(p, 0.0, 0);
  if (pWnd != nullptr && pOld != nullptr) pWnd->SetItem(pOld, 1);
}

void CVLMClient_Storage::OnMove(BYTE a, BYTE b) {
  CVLMClient_GUI_Storage* pWnd = StorageWindow();
  if (a >= msc_bySlots || b >= msc_bySlots) return;
  if (pWnd != nullptr) {
    pWnd->ReleaseSlot(a);
    if (CRXGUI_Button* button = pWnd->GetSlotButton(b)) button->Disable(0);
    if (m_pSlots[b] != nullptr)
      if (CRXGUI_ImageList* icon = pWnd->GetSlotIcon(b)) icon->SetFrame(0);
  }
  // A move onto its own slot only gives the slot back.
  if (a == b) return;
  CVLMClient_Item* p = m_pSlots[a];
  CVLMClient_Item* q = m_pSlots[b];
  if (p == nullptr) return;
  CVLMClient_Item* pMoved = nullptr;
  if (q == nullptr) {
    TakeSlot(a);
    if (pWnd != nullptr) {
      pWnd->ClearSlot(a);
      pWnd->ClearSlotEffect(a);
    }
    PutItem(p, b);
    pMoved = p;
  } else if (Mergeable(p, q)) {
    const BYTE stack = StorageStackSize(q->m_dwTypeID);
    const unsigned total = static_cast<unsigned>(q->m_byCount) + p->m_byCount;
    if (total > stack) {
      p->m_byCount = static_cast<uint8_t>(total - stack);
      q->m_byCount = stack;
      StoredCount(p);
      StoredCount(q);
    } else {
      q->m_byCount = static_cast<uint8_t>(total);
      TakeSlot(a);
      if (pWnd != nullptr) pWnd->ClearSlot(a);
      CVLMClient_Core_Global::DeleteClientItem(p);
      StoredCount(q);
    }
    return;
  } else {
    // Both items stay in container 3, so the pointers and slot numbers are exchanged directly;
    // PutItem would set the displaced item's container to 0. Both numbers must be set before
    // SetItem draws either item.
    m_pSlots[a] = q;
    m_pSlots[b] = p;
    q->m_byPlaceKind = a;
    p->m_byPlaceKind = b;
    if (pWnd != nullptr) pWnd->SetItem(p, 1);
    pMoved = q;
  }
  if (pWnd != nullptr) pWnd->SetItem(pMoved, 1);
}

void CVLMClient_Storage::OnStackReduced(BYTE bySlot, BYTE byCount) {
  CVLMClient_GUI_Storage* pWnd = StorageWindow();
  if (bySlot >= msc_bySlots) return;
  CVLMClient_Item* p = m_pSlots[bySlot];
  if (byCount != 0 && p != nullptr) {
    // A reduction larger than the stack ends at 0 instead of wrapping; 7 reduced by 3 leaves 4.
    p->m_byCount = static_cast<uint8_t>(p->m_byCount > byCount ? p->m_byCount - byCount : 0);
    StoredCount(p);
  }
  // Reached with a count of 0 or an empty slot too, so the slot does not stay greyed after the
  // answer.
  if (pWnd != nullptr) pWnd->ReleaseSlot(bySlot);
}

void CVLMClient_Storage::OnMoneyIn(DWORD dwAmount) {
  // Compares with the room left, because the sum itself could wrap: with 0xFFFFFFF0 kept the room
  // is 15, so adding 32 stops at 0xFFFFFFFF.
  m_dwMoney = dwAmount > 0xFFFFFFFFu - m_dwMoney ? 0xFFFFFFFFu : m_dwMoney + dwAmount;
  MoneyNotice(L"你存入了%s", dwAmount);
  if (CVLMClient_GUI_Storage* pWnd = StorageWindow()) pWnd->Refresh();
}

void CVLMClient_Storage::OnMoneyOut(DWORD dwAmount) {
  // Taking out more than is kept leaves 0 rather than wrapping to a huge amount.
  m_dwMoney = dwAmount > m_dwMoney ? 0 : m_dwMoney - dwAmount;
  MoneyNotice(L"你取出了%s", dwAmount);
  if (CVLMClient_GUI_Storage* pWnd = StorageWindow()) pWnd->Refresh();
}
