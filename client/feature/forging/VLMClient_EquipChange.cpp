/*
 * Pairs an equipment-soul item with a blueprint and checks that the two fit before the server
 * converts them. CanPutItem tests a new item against the one already placed, so either may go in
 * first; OnPutReply then fills the slot. CheckRequest repeats the soul check and adds the
 * materials, and OnResult brings the blueprint slot in line with what is left in the bag. The
 * slots live in the base class, while the window is updated beside them.
 */
#include "VLMClient_EquipChange.h"

#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipChange.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_SrvForge.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_ItemTuZhi.h"
#include "VLMCommon_Table_ItemTuZhi.h"

namespace {

constexpr BYTE kChSoul = 0, kChBlueprint = 1;

CVLMClient_GUI_EquipChange* ChWindow() { return g_Global.m_GUI_Mgr.m_Chain.m_pEquipChange; }

const CVLMClient_ItemEquipHun* ChSoul(const CVLMClient_Item* pItem) { return dynamic_cast<const CVLMClient_ItemEquipHun*>(pItem); }

// Reads the equipment type that CanUseForItem matches against a blueprint; 0 when the item is no
// equipment soul. The qualified name selects that base's own m_dwValue.
DWORD ChSoulEquipType(const CVLMClient_Item* pItem) {
  const CVLMClient_ItemEquipHun* soul = ChSoul(pItem);
  return soul != nullptr ? soul->CVLMCommon_ItemZhuangBeiZhiHun::m_dwValue[0] : 0;
}

bool ChHoldsSoul(const CVLMClient_Item* pItem) {
  const CVLMClient_ItemEquipHun* soul = ChSoul(pItem);
  return soul != nullptr && soul->m_byValue0 != 0;
}

}  // namespace

// The first broken rule decides the text: wrong sort, then wrong slot, then a mismatch with the
// placed partner, then an unfilled soul. A blueprint aimed at slot 0 gives 2910, for example,
// before any match is tried.
bool CVLMClient_EquipChange::CanPutItem(const CVLMClient_Item* pItem, BYTE bySlot) const {
  if (pItem == nullptr) return false;
  const bool soul = pItem->Sort() == CVLMCommon_Item::SORT_ZHUANGBEIZHIHUN;
  const bool blueprint = pItem->Sort() == CVLMCommon_Item::SORT_TUZHI;
  DWORD text = 0;
  if (!soul && !blueprint) {
    text = 2902;
  } else {
    // With no slot named, the sort picks it, so the wrong-slot text 2910 cannot arise on this
    // route.
    if (bySlot == vlm_forge::msc_byEmpty) bySlot = soul ? kChSoul : kChBlueprint;
    const CVLMClient_Item* placedSoul = GetSlotItem(kChSoul);
    const CVLMClient_Item* placedBlueprint = GetSlotItem(kChBlueprint);
    if (bySlot == kChBlueprint) {
      if (!blueprint)
        text = 2910;
      else if (placedSoul != nullptr && !CVLMCommon_ItemTuZhi::CanUseForItem(pItem->SubSort(), ChSoulEquipType(placedSoul)))
        text = 2911;
    } else if (bySlot == kChSoul) {
      if (!soul)
        text = 2910;
      else if (placedBlueprint != nullptr &&
               !CVLMCommon_ItemTuZhi::CanUseForItem(placedBlueprint->SubSort(), ChSoulEquipType(pItem)))
        text = 2911;
      else if (!ChHoldsSoul(pItem))
        text = 2913;
    } else {
      // A slot number other than 0, 1 or 255 is refused without a notice.
      return false;
    }
  }
  if (text == 0) return true;
  vlm_forge::ShowNotice(text);
  return false;
}

bool CVLMClient_EquipChange::CheckRequest() const {
  const CVLMClient_Item* soul = GetSlotItem(kChSoul);
  const CVLMClient_Item* blueprint = GetSlotItem(kChBlueprint);
  DWORD text = 0;
  if (soul == nullptr) {
    text = 2905;
  } else if (blueprint == nullptr) {
    text = 2908;
  } else if (!ChHoldsSoul(soul)) {
    text = 2913;
  } else if (const auto* row = dynamic_cast<const CVLMCommon_Table_ItemTuZhi*>(vlm_forge::RowOf(blueprint))) {
    CVLMClient_Hero* hero = g_Global.m_pHero;
    // The row lists pairs of item type and count, ended by type 0; k + 1 keeps the second half of
    // a pair inside the array. With the pair (type, 3) and 2 such items in the bag the text
    // becomes 2908, which also ends the loop.
    for (DWORD k = 0; k + 1 < CVLMCommon_Table_ItemTuZhi::msc_dwValueCount && text == 0; k += 2) {
      const DWORD type = row->m_dwTuZhi[k], count = row->m_dwTuZhi[k + 1];
      if (type == 0) break;
      if (hero == nullptr || hero->m_Bag.GetItemCount(type) < count) text = 2908;
    }
  }
  if (text == 0) return true;
  vlm_forge::ShowNotice(text);
  return false;
}

bool CVLMClient_EquipChange::NeedsBoundConfirm() const {
  const CVLMClient_Item* soul = GetSlotItem(kChSoul);
  const CVLMClient_Item* blueprint = GetSlotItem(kChBlueprint);
  // Both flags are reduced to yes or no first, so two different nonzero values still count as
  // equally bound.
  return soul != nullptr && blueprint != nullptr && (soul->m_byBind != 0) != (blueprint->m_byBind != 0);
}

// Without the soul the loop starts at slot 1 and clears just the blueprint.
void CVLMClient_EquipChange::ClearSlots(bool bIncludeSoul) {
  for (BYTE i = bIncludeSoul ? kChSoul : kChBlueprint; i < msc_bySlots; ++i) {
    Release(i);
    if (CVLMClient_GUI_EquipChange* wnd = ChWindow()) wnd->ClearSlot(i);
  }
}

void CVLMClient_EquipChange::OnOpen(BYTE byCurrency) {
  m_byCurrency = byCurrency;
  vlm_sforge::ShowBag();
  if (CVLMClient_GUI_EquipChange* wnd = ChWindow()) {
    wnd->Show(1);
    wnd->ShowHelp();
    wnd->HidePanel();
  }
  vlm_sforge::SetFlag(msc_nFlag, true);
}

void CVLMClient_EquipChange::OnClose() {
  ClearSlots(true);
  if (CVLMClient_GUI_EquipChange* wnd = ChWindow()) {
    wnd->Show(0);
    wnd->HidePanel();
  }
  vlm_sforge::SetFlag(msc_nFlag, false);
}

void CVLMClient_EquipChange::OnPutReply(BYTE byBagIndex, BYTE bySlot) {
  // A slot outside the two is the server's refusal, so the bag slot is unlocked again and nothing
  // is stored.
  if (bySlot >= msc_bySlots) {
    vlm_forge::LockSource(vlm_forge::msc_byBag, byBagIndex, false);
    vlm_forge::ShowNotice(2904);
    return;
  }
  Store(bySlot, byBagIndex, vlm_forge::msc_byBag);
  const CVLMClient_Item* item = GetSlotItem(bySlot);
  if (item == nullptr) return;
  CVLMClient_GUI_EquipChange* wnd = ChWindow();
  if (wnd != nullptr) wnd->SetSlotItem(item->m_dwTypeID, bySlot, item->m_byCount);
  if (bySlot == kChSoul) {
    // A placed soul passes its equipment type to SetCanPutEquipLevel and opens the result view; a
    // blueprint does neither.
    SetCanPutEquipLevel(ChSoulEquipType(item));
    if (wnd != nullptr) wnd->ShowResult(item);
  }
}

void CVLMClient_EquipChange::OnTakeReply(BYTE bySlot) {
  if (bySlot >= msc_bySlots) return;
  Release(bySlot);
  if (CVLMClient_GUI_EquipChange* wnd = ChWindow()) {
    wnd->ClearSlot(bySlot);
    // Button numbers run one above slot numbers, so slot 0 enables button 1.
    wnd->EnableButton(static_cast<WORD>(bySlot + 1), true);
    if (bySlot == kChSoul) wnd->HidePanel();
  }
}

// Codes other than 0 and 1 show no notice, but the blueprint slot is still brought up to date. The
// soul's slot is not touched here.
void CVLMClient_EquipChange::OnResult(DWORD dwCode) {
  CVLMClient_GUI_EquipChange* wnd = ChWindow();
  if (dwCode == 0) vlm_forge::ShowNotice(2906);
  if (dwCode == 1) {
    vlm_forge::ShowNotice(2907);
    if (wnd != nullptr) wnd->PlayResultEffect();
  }
  if (const CVLMClient_Item* blueprint = GetSlotItem(kChBlueprint)) {
    // Blueprints are left, so the slot stays filled and shows the new count.
    if (wnd != nullptr) wnd->SetSlotItem(blueprint->m_dwTypeID, kChBlueprint, blueprint->m_byCount);
  } else if (m_bySlot[kChBlueprint] != vlm_forge::msc_byEmpty) {
    // The slot still holds an index but no item is found under it: the blueprint is used up, so
    // the stale index is released.
    Release(kChBlueprint);
    if (wnd != nullptr) wnd->ClearSlot(kChBlueprint);
  }
}
