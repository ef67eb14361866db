/*
 * Keeps both offers of the hero's trade and the names of those who asked for one, and sends trade
 * requests and replies. An own entry is just a bag slot and a type id, with 0 for empty, and its
 * item stays in the bag; partner items are pointers owned here. A trade ends in Clear, which
 * deletes the partner's items, or in Complete, which moves them to the bag and deletes those given
 * away.
 */
#include "VLMClient_Trade.h"

#include "VLMClient_Core_Global.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_Cursor.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"

namespace {

// The trade request box (7): its answer goes to the hero's trade.
[[maybe_unused]] const bool kTradeSeamsFilled = (BoxSeams().Trade_ReplyRequest.Fill([](long long answer) {
  // The hero is looked up when the answer arrives, since he may be gone by then.
  if (g_Global.m_pHero != nullptr) g_Global.m_pHero->m_Trade.ReplyRequest(answer != 0 ? 1 : 0);
}), true);

// The request list keeps at least the newest name, whatever the setting says.
size_t TradeRequestCapacity() {
  const size_t n = CVLMCommon::m_TableConfig.m_wValue96;
  // With a capacity of 0 the loop in AddRequest would pop from an empty list.
  return n != 0 ? n : 1;
}

}  // namespace

CVLMClient_Trade::CVLMClient_Trade() : m_nRequestCapacity(TradeRequestCapacity()) {
  for (CVLMClient_Item*& p : m_pPartner) p = nullptr;
}

CVLMClient_Trade::~CVLMClient_Trade() {
  Clear();
  m_Requests.clear();
}

// Looked up in the bag on each call, so the result is null once the bag slot is empty.
CVLMClient_Item* CVLMClient_Trade::GetOwnSlotItem(BYTE bySlot) const {
  if (!HasOwnItem(bySlot)) return nullptr;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  return hero != nullptr ? hero->GetBagItem(m_Own[bySlot].byBagSlot) : nullptr;
}

bool CVLMClient_Trade::SwapSlots(BYTE a, BYTE b, int bOwnSide) {
  if (!IsSlot(a) || !IsSlot(b)) return false;
  if (bOwnSide != 0) {
    std::swap(m_Own[a], m_Own[b]);
    return true;
  }
  std::swap(m_pPartner[a], m_pPartner[b]);
  // A partner item carries its slot number, which must follow the move; an own entry keeps its bag
  // slot and needs no such step.
  if (m_pPartner[a] != nullptr) m_pPartner[a]->m_byPlaceKind = a;
  if (m_pPartner[b] != nullptr) m_pPartner[b]->m_byPlaceKind = b;
  return true;
}

// Gives null for the own side, whose item never left the bag. A partner item is handed over, and
// the caller then owns it.
CVLMClient_Item* CVLMClient_Trade::RemoveItem(BYTE bySlot, int nSide) {
  if (!IsSlot(bySlot)) return nullptr;
  if (nSide == 0) {
    m_Own[bySlot] = COwnSlot();
    return nullptr;
  }
  if (nSide != 1) return nullptr;
  CVLMClient_Item* item = m_pPartner[bySlot];
  m_pPartner[bySlot] = nullptr;
  return item;
}

bool CVLMClient_Trade::SetOwnEntry(DWORD dwTypeID, BYTE byBagSlot, BYTE bySlot) {
  if (!IsSlot(bySlot)) return false;
  m_Own[bySlot].byBagSlot = byBagSlot;
  m_Own[bySlot].dwTypeID = dwTypeID;
  return true;
}

// The caller owns whatever comes back: the replaced item, or pItem itself when the slot is out of
// range. Putting the same item again returns null, so it is not deleted while still held.
CVLMClient_Item* CVLMClient_Trade::PutPartnerItem(CVLMClient_Item* pItem, BYTE bySlot) {
  if (!IsSlot(bySlot)) return pItem;
  CVLMClient_Item* old = m_pPartner[bySlot];
  if (old == pItem) return nullptr;
  m_pPartner[bySlot] = pItem;
  if (pItem != nullptr) {
    pItem->m_dwPlace = 6;
    pItem->m_byPlaceKind = bySlot;
  }
  return old;
}

bool CVLMClient_Trade::HasFreeOwnSlot() const {
  for (const COwnSlot& s : m_Own)
    if (s.dwTypeID == 0) return true;
  return false;
}

// An item outside the bag fails silently; one that may not be traded also shows a notice.
bool CVLMClient_Trade::CanTradeItem(const CVLMClient_Item* pItem) const {
  if (pItem == nullptr || pItem->m_dwPlace != 2) return false;
  if (pItem->CanTrade()) return true;
  vlm_plug_text::ShowNotice(1017);
  return false;
}

void CVLMClient_Trade::RequestTradeByName(const std::wstring& strName) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr || strName.empty() || hero->IsBusy() != 0 || strName == hero->m_strName) return;
  if (!vlm_request::Send<CVLMCommon_Msg_CG_TradeRequestByName>(vlm_request::R_ITEM_LOCK | vlm_request::R_SERVER,
                                                               strName.c_str()))
    return;
  // Reached only when the request went out; otherwise the cursor keeps its mode.
  g_Global.m_GUI_Mgr.m_Cursor.SetMode(0, 1);
}

void CVLMClient_Trade::ReplyRequest(int bAccept) {
  vlm_request::Send<CVLMCommon_Msg_CG_Trade20>(vlm_request::R_NONE, static_cast<BYTE>(bAccept != 0 ? 1 : 0));
}

// Pointers and entries are blanked, so a second call, such as the destructor's, finds nothing to
// delete.
void CVLMClient_Trade::Clear() {
  for (CVLMClient_Item*& p : m_pPartner) {
    if (p != nullptr) CVLMClient_Core_Global::DeleteClientItem(p);
    p = nullptr;
  }
  for (COwnSlot& s : m_Own) s = COwnSlot();
}

void CVLMClient_Trade::Complete() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  // The given items leave first, so that their bag slots can take the received ones even when the
  // bag was full.
  for (COwnSlot& s : m_Own) {
    if (s.dwTypeID == 0) continue;
    if (hero != nullptr) {
      if (CVLMClient_Item* item = hero->RemoveItem(2, s.byBagSlot)) CVLMClient_Core_Global::DeleteClientItem(item);
    }
    s = COwnSlot();
  }
  for (CVLMClient_Item*& p : m_pPartner) {
    if (p == nullptr) continue;
    CVLMClient_Item* item = p;
    // Dropped here before the item is passed on, so that Clear cannot delete what the bag now
    // holds.
    p = nullptr;
    if (hero == nullptr) {
      CVLMClient_Core_Global::DeleteClientItem(item);
      continue;
    }
    item->m_dwPlace = 2;
    CVLMClient_Item* back = hero->PutBagItem(item, 255, hero->GetItemCD(item->m_dwTypeID), 1);
    // A full bag hands the item back; the server's item messages bring it anew.
    if (back != nullptr) CVLMClient_Core_Global::DeleteClientItem(back);
  }
}

void CVLMClient_Trade::AddRequest(const std::wstring& strName) {
  while (m_Requests.size() >= m_nRequestCapacity) m_Requests.pop_front();
  // The oldest names make room: with a capacity of 3, adding D to A, B, C leaves B, C, D. A name
  // already listed is added again.
  m_Requests.push_back(strName);
}
