/*
 * Moves a soul item onto an equipment or draws one out of it, with two bag indexes and a currency
 * as the whole state. The hero flags choose the mode, and with it the cost table, the put request
 * and part of the notices. RequestPut checks and sends but stores nothing; the put replies store
 * the confirmed index and lock that bag slot, and the take replies undo both. CheckAttach and
 * CheckExtract test the filled slots and then the money. A successful result empties both slots,
 * through the window when there is one and directly otherwise.
 */
#include "VLMClient_EquipHun.h"

#include "VLMClient_ForgeSlots.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipHun.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_SrvForge.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_Request.h"
#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_ZhuangBeiChouHun_Cost.h"
#include "VLMCommon_Table_ZhuangBeiFuHun_Cost.h"

namespace {

CVLMClient_GUI_EquipHun* HunWindow() { return g_Global.m_GUI_Mgr.m_Chain.m_pEquipHun; }

CVLMClient_Item* HunItem(BYTE byIndex) {
  // 49 and above stand for an empty field, so they are turned away before the bag is asked.
  if (byIndex >= CVLMClient_EquipHun::msc_byEmpty) return nullptr;
  return vlm_forge::ResolveItem(vlm_forge::msc_byBag, byIndex);
}

// The cast gives null for a null item as well as for an item of another class, so callers test the
// result before reading soul values.
const CVLMClient_ItemEquipHun* HunSoul(const CVLMClient_Item* pItem) {
  return dynamic_cast<const CVLMClient_ItemEquipHun*>(pItem);
}

}  // namespace

// The mode is read from the hero flags on every call and not kept here, so OnOpen and OnClose must
// set and clear the flag for the checks to follow.
bool CVLMClient_EquipHun::Attaching() { return vlm_sforge::HasFlag(msc_nAttachFlag); }
bool CVLMClient_EquipHun::Extracting() { return vlm_sforge::HasFlag(msc_nExtractFlag); }

CVLMClient_Item* CVLMClient_EquipHun::GetEquipItem() const { return HunItem(m_byEquip); }
CVLMClient_Item* CVLMClient_EquipHun::GetSoulItem() const { return HunItem(m_bySoul); }

CVLMClient_Item* CVLMClient_EquipHun::GetSlotItem(BYTE bySlot) const {
  // Both numbers lead to the same field: attaching reports the equipment as slot 0, extracting
  // draws it as slot 2.
  if (bySlot == 0 || bySlot == 2) return GetEquipItem();
  if (bySlot == 1) return GetSoulItem();
  return nullptr;
}

void CVLMClient_EquipHun::Store(BYTE& byField, BYTE byIndex) {
  // The old index is dropped first; overwriting it would leave its bag slot locked with nothing
  // left to unlock it. Storing the same index again unlocks and relocks it, so it ends locked.
  Drop(byField);
  byField = byIndex;
  vlm_forge::LockSource(vlm_forge::msc_byBag, byIndex, true);
}

void CVLMClient_EquipHun::Drop(BYTE& byField) {
  // The test makes a second drop of an empty field harmless to the bag, since there is no index to
  // unlock.
  if (byField < msc_byEmpty) vlm_forge::LockSource(vlm_forge::msc_byBag, byField, false);
  byField = msc_byEmpty;
}

void CVLMClient_EquipHun::Reset(bool bIncludeEquipment) {
  Drop(m_bySoul);
  if (bIncludeEquipment) Drop(m_byEquip);
}

DWORD CVLMClient_EquipHun::GetCost() const {
  const CVLMClient_Item* equip = GetEquipItem();
  if (equip == nullptr) return 0;
  // The attach flag decides alone: with neither mode open the extracting table is asked.
  if (Attaching()) return CVLMCommon::m_TableZhuangBeiFuHun_CostMgr.GetCost(equip->m_dwTypeID);
  return CVLMCommon::m_TableZhuangBeiChouHun_CostMgr.GetCost(equip->m_dwTypeID);
}

bool CVLMClient_EquipHun::CheckMoney() const {
  // An exact balance pays the cost.
  const DWORD cost = GetCost();
  // The cost 0xFFFFFFFF is refused whatever the balance. A missing equipment costs 0 and would
  // pass, which is why CheckExtract and CheckAttach test the slots before they come here.
  if (cost != 0xFFFFFFFFu && vlm_forge::Balance(m_byCurrency) >= cost) return true;
  vlm_forge::ShowNotice(Attaching() ? 3115 : 3122);
  return false;
}

bool CVLMClient_EquipHun::CheckExtract() const {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (GetEquipItem() == nullptr) {
    vlm_forge::ShowNotice(3102);
    return false;
  }
  // Extracting needs a free place in the bag. A missing hero is refused with the same notice.
  if (hero == nullptr || hero->m_Bag.IsFull() != 0) {
    vlm_forge::ShowNotice(3103);
    return false;
  }
  return CheckMoney();
}

bool CVLMClient_EquipHun::CheckAttach() const {
  if (GetEquipItem() == nullptr || GetSoulItem() == nullptr) {
    vlm_forge::ShowNotice(3112);
    return false;
  }
  return CheckMoney();
}

bool CVLMClient_EquipHun::CanPutItem(const CVLMClient_Item* pItem) const {
  if (pItem == nullptr) return false;
  // Stays 0 while no rule is broken; otherwise it holds the one notice to show, so a refused item
  // gives a single message.
  DWORD text = 0;
  // An equipment is judged by quality and enhancement only while attaching. In extracting mode it
  // passes here without either test.
  if (vlm_forge::IsEquip(pItem)) {
    if (Attaching()) {
      if (vlm_forge::RowQuality(pItem) == 0)
        text = 3109;
      else if (vlm_forge::EnhanceLevel(pItem) < CVLMCommon::m_TableConfig.m_byZhiHunItemLevelMin)
        text = 3118;
    }
  } else if (pItem->Sort() == CVLMCommon_Item::SORT_ZHUANGBEIZHIHUN && Attaching()) {
    // The equipment has to be placed first, because the soul item's first value must equal the
    // type id of that equipment. With a soul item for type 500 and an equipment of type 501 in the
    // slot, the put ends in 3108.
    const CVLMClient_Item* equip = GetEquipItem();
    const CVLMClient_ItemEquipHun* soul = HunSoul(pItem);
    if (equip == nullptr)
      text = 3106;
    else if (m_bySoul != msc_byEmpty)
      text = 3107;
    else if (soul == nullptr || soul->CVLMCommon_ItemZhuangBeiZhiHun::m_dwValue[0] != equip->m_dwTypeID)
      text = 3108;
    else if (soul->m_byValue0 == 0)
      text = 3111;
  } else {
    text = 3100;
  }
  if (text == 0) return true;
  vlm_forge::ShowNotice(text);
  return false;
}

bool CVLMClient_EquipHun::RequestPut(const CVLMClient_Item* pItem, BYTE bySlot) {
  // The item's m_byPlaceKind is sent as the bag index, so 49 and above are refused before a
  // request is built.
  if (pItem == nullptr || pItem->m_byPlaceKind >= msc_byEmpty) return false;
  if (Extracting()) {
    if (!CanPutItem(pItem)) return false;
    return vlm_request::Send<CVLMCommon_Msg_CG_EquipHunExtractPutItem>(vlm_request::R_NONE, pItem->m_byPlaceKind, BYTE{0});
  }
  if (!Attaching() || !CanPutItem(pItem)) return false;
  // A slot above 1 means the caller named none, and the item's sort chooses: a soul item goes to
  // 1, an equipment to 0. An explicit 0 or 1 is sent unchanged.
  if (bySlot > 1) bySlot = pItem->Sort() == CVLMCommon_Item::SORT_ZHUANGBEIZHIHUN ? 1 : 0;
  return vlm_request::Send<CVLMCommon_Msg_CG_EquipHunAttachPutItem>(vlm_request::R_NONE, pItem->m_byPlaceKind, bySlot);
}

void CVLMClient_EquipHun::OnOpen(bool bAttach, BYTE byCurrency) {
  // Flag and currency are set before the window refreshes its cost, because GetCost picks its
  // table by the flag and CheckMoney reads the stored currency.
  vlm_sforge::SetFlag(bAttach ? msc_nAttachFlag : msc_nExtractFlag, true);
  m_byCurrency = byCurrency;
  vlm_sforge::ShowBag();
  if (CVLMClient_GUI_EquipHun* wnd = HunWindow()) {
    wnd->Show(1);
    wnd->RefreshCost();
  }
}

void CVLMClient_EquipHun::OnClose(bool bAttach) {
  vlm_sforge::SetFlag(bAttach ? msc_nAttachFlag : msc_nExtractFlag, false);
  if (CVLMClient_GUI_EquipHun* wnd = HunWindow()) {
    wnd->Show(0);
    wnd->ClearSlots(true);
  } else {
    // Without a window the slots are released directly, so that the bag items do not stay locked
    // after the close.
    Reset(true);
  }
}

void CVLMClient_EquipHun::OnAttachPutReply(BYTE byBagIndex, BYTE bySlot) {
  CVLMClient_GUI_EquipHun* wnd = HunWindow();
  // One byte carries both outcomes: 0 and 1 name the slot that was filled, while 252, 253, 254 and
  // 255 are refusals with their own notices. Other values are refused silently.
  if ((bySlot == 0 || bySlot == 1) && byBagIndex < msc_byEmpty) {
    Store(bySlot == 0 ? m_byEquip : m_bySoul, byBagIndex);
    if (const CVLMClient_Item* item = GetSlotItem(bySlot); item != nullptr && wnd != nullptr) {
      wnd->SetSlotItem(item->m_dwTypeID, bySlot);
      wnd->SetSlotFrame(GetItemStateFrame(item, 0), bySlot);
    }
  } else {
    const DWORD text = bySlot == 252 ? 2705 : bySlot == 253 ? 3106 : bySlot == 254 ? 3108 : bySlot == 255 ? 3119 : 0;
    if (text != 0) vlm_forge::ShowNotice(text);
    // The refused item was not stored, so Drop would never reach its lock; it is lifted here by
    // the index from the reply.
    if (byBagIndex < vlm_forge::msc_byEmpty) vlm_forge::LockSource(vlm_forge::msc_byBag, byBagIndex, false);
  }
  if (wnd != nullptr) wnd->RefreshCost();
}

void CVLMClient_EquipHun::OnExtractPutReply(BYTE byBagIndex, BYTE byResult) {
  CVLMClient_GUI_EquipHun* wnd = HunWindow();
  // Only 255 reports a refusal; any other result with an index below 49 stores the equipment.
  if (byResult == 255 || byBagIndex >= msc_byEmpty) {
    if (byBagIndex < vlm_forge::msc_byEmpty) vlm_forge::LockSource(vlm_forge::msc_byBag, byBagIndex, false);
    vlm_forge::ShowNotice(3101);
  } else {
    Store(m_byEquip, byBagIndex);
    if (const CVLMClient_Item* item = GetEquipItem(); item != nullptr && wnd != nullptr) {
      wnd->SetSlotItem(item->m_dwTypeID, 2);
      wnd->SetSlotFrame(GetItemStateFrame(item, 0), 2);
    }
  }
  if (wnd != nullptr) wnd->RefreshCost();
}

void CVLMClient_EquipHun::OnTakeReply(BYTE bySlot) {
  CVLMClient_GUI_EquipHun* wnd = HunWindow();
  if (bySlot == 1)
    Drop(m_bySoul);
  else if (bySlot == 0 || bySlot == 2)
    Drop(m_byEquip);
  else
    return;
  if (wnd != nullptr) {
    wnd->ClearSlot(bySlot);
    // While extracting, the equipment is drawn in window slot 2, so a take confirmed as slot 0 has
    // to clear that one as well.
    if (bySlot != 1 && Extracting()) wnd->ClearSlot(2);
    // The button number is the slot plus one: slot 0 gives button 1, slot 2 gives button 3.
    wnd->EnableButton(static_cast<WORD>(bySlot + 1), true);
    wnd->RefreshCost();
  }
}

void CVLMClient_EquipHun::OnAttachResult(DWORD dwCode) {
  CVLMClient_GUI_EquipHun* wnd = HunWindow();
  if (dwCode == 0) vlm_forge::ShowNotice(3114);
  if (dwCode == 2) vlm_forge::ShowNotice(3115);
  // Code 1 alone empties the slots; after 0 or 2 the equipment and soul item stay placed and
  // locked for another try.
  if (dwCode == 1) {
    vlm_forge::ShowNotice(3113);
    if (wnd != nullptr) {
      wnd->PlayResultEffect();
      wnd->ClearSlots(true);
    } else {
      Reset(true);
    }
  }
  if (wnd != nullptr) wnd->RefreshCost();
}

void CVLMClient_EquipHun::OnExtractResult(DWORD dwCode) {
  CVLMClient_GUI_EquipHun* wnd = HunWindow();
  // As in attaching, only code 1 empties the slots. The other known codes show a notice and leave
  // the equipment in place, and an unknown code just refreshes the cost.
  switch (dwCode) {
    case 0: vlm_forge::ShowNotice(3105); break;
    case 1:
      vlm_forge::ShowNotice(3104);
      if (wnd != nullptr) {
        wnd->PlayResultEffect();
        wnd->ClearSlots(true);
      } else {
        Reset(true);
      }
      break;
    case 2: vlm_forge::ShowNotice(3122); break;
    case 3: vlm_forge::ShowNotice(1522); break;
    default: break;
  }
  if (wnd != nullptr) wnd->RefreshCost();
}
