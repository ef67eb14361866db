/*
 * Carries a two-piece upgrade from the player's choice to the server and back. An item gets its
 * slot from its type level, passes the rules and is stored as a bag index, which is resolved again
 * on each use. The action button checks the pair, then sends or first asks through a box; the
 * server's answer empties both slots and enables the window again.
 */
#include "VLMClient_EquipTL3TOTL4.h"

#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipTL3TOTL4.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Request.h"

namespace {

constexpr DWORD kTextNoHint = 10714;

CVLMClient_GUI_EquipTL3TOTL4* TL3Window() { return g_Global.m_GUI_Mgr.m_Chain.m_pEquipTL3TOTL4; }

// The tier-upgrade box (69): its OK sends the request.
[[maybe_unused]] const bool kTL3SeamsFilled = (BoxSeams().EquipTL3TOTL4_SendRequest.Fill([]() {
  if (g_Global.m_pHero != nullptr) g_Global.m_pHero->m_EquipTL3TOTL4.SendRequest();
}), true);

}  // namespace

bool CVLMClient_EquipTL3TOTL4::FindFreeSlot(const CVLMClient_Item* pItem, BYTE& bySlot) const {
  if (vlm_forge::IsEquip(pItem) && vlm_forge::RowQuality(pItem) == 3) {
    const BYTE level = vlm_forge::TypeLevel(pItem);
    if (level == 3 || level == 4) {
      // The type level alone picks the slot, even a taken one: a second level 3 piece gets slot 0
      // again, and PutItem then replaces the first. bySlot is written before the rules run, so use
      // it only when the result is true.
      bySlot = level == 3 ? 0 : 1;
      return CanPutItem(pItem, bySlot);
    }
  }
  vlm_forge::ShowNotice(10709);
  return false;
}

bool CVLMClient_EquipTL3TOTL4::CanPutItem(const CVLMClient_Item* pItem, BYTE bySlot) const {
  if (pItem == nullptr) return false;
  DWORD text = 0;
  // The first failing rule gives the text, so order matters. A quality 3 bag piece of type level 3
  // offered to slot 1 stops at 10705, before its type word is read.
  if (pItem->m_dwPlace != vlm_forge::msc_byBag)
    text = 1521;
  else if (!vlm_forge::IsEquip(pItem))
    text = 10709;
  else if (bySlot > 1)
    text = 10704;
  else if (vlm_forge::RowQuality(pItem) != 3)
    text = 10708;
  else if (bySlot == 1 && vlm_forge::TypeLevel(pItem) != 4)
    text = 10705;
  else if (bySlot == 1 && vlm_forge::TypeWord(pItem) != 0)
    text = 10706;
  else if (bySlot == 0 && vlm_forge::TypeLevel(pItem) != 3)
    text = 10707;
  else if (bySlot == 0 && vlm_forge::EnhanceLevel(pItem) != 0)
    text = 10716;
  if (text == 0) return true;
  vlm_forge::ShowNotice(text);
  return false;
}

void CVLMClient_EquipTL3TOTL4::PutItem(BYTE bySlot, BYTE byIndex) {
  if (!Store(bySlot, byIndex, vlm_forge::msc_byBag)) return;
  if (CVLMClient_GUI_EquipTL3TOTL4* wnd = TL3Window()) {
    // A new pair: the mismatch marks of the old one go (ShowSlotItem stops the markers).
    if (wnd->m_bShow != 0) wnd->SetHint(kTextNoHint);
    wnd->ShowSlotItem(GetSlotItem(bySlot), bySlot);
  }
  // Must come last: it may set hint 10715 and the markers, which the reset above would wipe.
  if (IsFull()) CheckPair();
}

void CVLMClient_EquipTL3TOTL4::ClearSlot(BYTE bySlot) {
  if (!Release(bySlot)) return;
  CVLMClient_GUI_EquipTL3TOTL4* wnd = TL3Window();
  if (wnd == nullptr) return;
  wnd->ClearSlot(bySlot);
  // The pair changed: the mismatch hint goes with it.
  if (wnd->m_bShow != 0) {
    wnd->SetHint(kTextNoHint);
    wnd->SetMismatchEffect(false);
  }
}

void CVLMClient_EquipTL3TOTL4::ClearAll() {
  for (BYTE i = 0; i < msc_bySlots; ++i) ClearSlot(i);
}

bool CVLMClient_EquipTL3TOTL4::IsFull() const { return GetSlotItem(0) != nullptr && GetSlotItem(1) != nullptr; }

bool CVLMClient_EquipTL3TOTL4::CheckPair() const {
  const CVLMClient_Item* a = GetSlotItem(0);
  const CVLMClient_Item* b = GetSlotItem(1);
  // An incomplete pair counts as matching, so true does not mean that both slots are filled.
  if (a == nullptr || b == nullptr || a->m_dwTypeID == b->m_dwTypeID) return true;
  if (CVLMClient_GUI_EquipTL3TOTL4* wnd = TL3Window()) {
    wnd->SetHint(10715);
    wnd->SetMismatchEffect(true);
  }
  return false;
}

bool CVLMClient_EquipTL3TOTL4::CheckRequest() {
  if (!vlm_forge::ItemLockAllows()) return false;
  if (!IsFull()) {
    vlm_forge::ShowNotice(10711);
    return false;
  }
  if (GetSlotItem(0)->m_dwTypeID != GetSlotItem(1)->m_dwTypeID) {
    vlm_forge::ShowNotice(10712);
    return false;
  }
  if (GetSlotItem(0)->m_byBind != 0) {
    g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirm(ClientText(10713), 69, 0);
    return false;
  }
  return SendRequest();
}

bool CVLMClient_EquipTL3TOTL4::SendRequest() {
  // Tested again because the box's OK enters here directly, and an item that left the bag
  // meanwhile reads as an empty slot.
  if (!IsFull()) return false;
  if (!vlm_request::Send<CVLMCommon_Msg_C2G_EquipTL3TOTL4>(vlm_request::R_ITEM_LOCK, m_bySlot[0], m_bySlot[1]))
    return false;
  // Done only after a successful send, because the slots then wait for OnResult to enable them.
  if (CVLMClient_GUI_EquipTL3TOTL4* wnd = TL3Window()) wnd->SetSlotsDisabled(true);
  return true;
}

void CVLMClient_EquipTL3TOTL4::OnResult(BYTE byResult) {
  vlm_forge::ShowNotice(byResult == 0 ? 10700 : byResult == 2 ? 10702 : byResult == 3 ? 10703 : 10701);
  // Any result empties the slots, failures included, and Release unlocks their bag sources.
  ClearAll();
  if (CVLMClient_GUI_EquipTL3TOTL4* wnd = TL3Window()) wnd->SetSlotsDisabled(false);
}
