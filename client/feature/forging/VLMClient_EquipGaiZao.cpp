/*
 * Raises the enhancement level of the equipment in slot 0 with gems in slots 1 to 16. CanPutItem
 * screens an item, and OnPutReply stores it through SetSlot once the server has answered.
 * GetChance and GetCost derive their figures from the slots on each call, so they follow every
 * change without a stored total. CheckRequest and NeedsBoundConfirm hold the tests for a request
 * and SendRemodel sends it; OnResult then empties the material slots but keeps the equipment for
 * another try.
 */
#include "VLMClient_EquipGaiZao.h"

#include <algorithm>

#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipGaiZao.h"
#include "VLMClient_GUI_EquipQiangHuaMove.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_SrvForge.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Request.h"
#include "VLMCommon.h"
#include "VLMCommon_Func.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_EquipQiangHua_Cost.h"
#include "VLMCommon_Table_ItemEquip.h"
#include "VLMCommon_Table_ZhuangBeiGaiZao_GaiLv.h"

namespace {

constexpr BYTE kGzEquip = 0, kGzFirst = 1, kGzLast = 16;

CVLMClient_GUI_EquipGaiZao* GzWindow() { return g_Global.m_GUI_Mgr.m_Chain.m_pEquipGaiZao; }

const CVLMCommon_Table_ItemEquip* GzRow(const CVLMClient_Item* pItem) {
  return dynamic_cast<const CVLMCommon_Table_ItemEquip*>(vlm_forge::RowOf(pItem));
}

// Equipment without a row gets 0, which CanPutItem refuses with 2714 and CheckRequest with 2709,
// as no level is below 0.
BYTE GzMaxLevel(const CVLMClient_Item* pEquip) {
  const CVLMCommon_Table_ItemEquip* row = GzRow(pEquip);
  return row != nullptr ? row->m_byReclaimLevelMax : 0;
}

bool GzIsMaterial(const CVLMClient_Item* pItem) {
  return pItem != nullptr && pItem->Sort() == CVLMCommon_Item::SORT_CAILIAO && pItem->SubSort() == 1;
}

}  // namespace

// A material needs equipment in slot 0 first, because its chance and the level limit depend on
// that piece. The tests run in order, so a material with no chance for this piece gives 2705 even
// when the slots are full.
bool CVLMClient_EquipGaiZao::CanPutItem(const CVLMClient_Item* pItem) const {
  if (pItem == nullptr) return false;
  DWORD text = 0;
  const CVLMClient_Item* equip = GetSlotItem(kGzEquip);
  if (GzIsMaterial(pItem)) {
    if (equip == nullptr)
      text = 2704;
    else if (CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr::Query(vlm_forge::EnhanceLevel(equip), pItem->Index(),
                                                              equip->SubSort()) < 0.0)
      text = 2705;
    else if (vlm_forge::EnhanceLevel(equip) >= GzMaxLevel(equip))
      text = 2709;
    else if (!HasFreeMaterialSlot(pItem->m_dwTypeID))
      text = 2702;
  } else if (vlm_forge::IsEquip(pItem)) {
    if (GzMaxLevel(pItem) == 0)
      text = 2714;
    else if (vlm_forge::EnhanceLevel(pItem) >= GzMaxLevel(pItem))
      text = 2709;
    else if (vlm_forge::RowQuality(pItem) == 0)
      text = 2710;
  } else {
    text = 2701;
  }
  if (text == 0) return true;
  vlm_forge::ShowNotice(text);
  return false;
}

// Each material takes a slot of its own, so the type makes no difference and one empty slot is
// enough.
bool CVLMClient_EquipGaiZao::HasFreeMaterialSlot(DWORD dwTypeID) const {
  (void)dwTypeID;
  for (BYTE i = kGzFirst; i <= kGzLast; ++i)
    if (m_bySlot[i] == vlm_forge::msc_byEmpty) return true;
  return false;
}

std::map<uint32_t, uint32_t> CVLMClient_EquipGaiZao::MaterialCounts() const {
  std::map<uint32_t, uint32_t> counts;
  // Keyed by the last three digits of the type ID, narrowed to a byte: two gems ending in 003 and
  // one ending in 004 give {3: 2, 4: 1}.
  for (BYTE i = kGzFirst; i <= kGzLast; ++i)
    if (const CVLMClient_Item* item = GetSlotItem(i)) ++counts[static_cast<BYTE>(item->m_dwTypeID % 1000)];
  return counts;
}

int CVLMClient_EquipGaiZao::GetChance() const {
  const CVLMClient_Item* equip = GetSlotItem(kGzEquip);
  const std::map<uint32_t, uint32_t> counts = MaterialCounts();
  // -1 says that there is nothing to rate yet, as distinct from a real chance of 0.
  if (equip == nullptr || counts.empty()) return -1;
  const double chance = CVLMCommon_ZhuangBeiGaiZao::GetResult(equip->SubSort(), vlm_forge::EnhanceLevel(equip), &counts);
  const double percent = chance * 100.0;
  // Written as a negated comparison so that NaN also ends up as 0 and does not reach the cast to
  // int.
  if (!(percent > 0.0)) return 0;
  // Fractions are cut off, not rounded: a chance of 0.4567 shows as 45.
  return percent >= 100.0 ? 100 : static_cast<int>(percent);
}

DWORD CVLMClient_EquipGaiZao::GetCost() const {
  const CVLMClient_Item* equip = GetSlotItem(kGzEquip);
  if (equip == nullptr) return 0;
  return CVLMCommon::m_TableEquipQiangHua_CostMgr.Query(equip->SubSort(), static_cast<uint8_t>(vlm_forge::RowQuality(equip)),
                                                        vlm_forge::RowLevel(equip), vlm_forge::EnhanceLevel(equip));
}

// Checks the equipment, its level limit, the materials and last the money, and shows the first
// failure. Missing equipment and missing materials share text 2703.
bool CVLMClient_EquipGaiZao::CheckRequest(BYTE byCurrency) const {
  if (!vlm_forge::ItemLockAllows()) return false;
  const CVLMClient_Item* equip = GetSlotItem(kGzEquip);
  DWORD text = 0;
  if (equip == nullptr) {
    text = 2703;
  } else if (vlm_forge::EnhanceLevel(equip) >= GzMaxLevel(equip)) {
    text = 2709;
  } else if (MaterialCounts().empty()) {
    text = 2703;
  } else {
    const DWORD cost = GetCost();
    // Below the configured level either currency may pay; from that level on it must be currency
    // 1. With a setting of 6, level 5 can be paid in currency 0, while level 6 with currency 0
    // gives 2712 whatever the balance.
    if (vlm_forge::EnhanceLevel(equip) < CVLMCommon::m_TableConfig.m_byValue99) {
      if (vlm_forge::Balance(byCurrency) < cost) text = 2706;
    } else if (byCurrency == 0) {
      text = 2712;
    } else if (vlm_forge::Balance(1) < cost) {
      text = 2706;
    }
  }
  if (text == 0) return true;
  vlm_forge::ShowNotice(text);
  return false;
}

bool CVLMClient_EquipGaiZao::NeedsBoundConfirm(BYTE byCurrency) const {
  const CVLMClient_Item* equip = GetSlotItem(kGzEquip);
  // Equipment that is already bound has nothing to lose, so the question is skipped. An unbound
  // piece asks when currency 0 pays or at least one material is bound.
  if (equip == nullptr || equip->m_byBind != 0) return false;
  if (byCurrency == 0) return true;
  for (BYTE i = kGzFirst; i <= kGzLast; ++i)
    if (const CVLMClient_Item* item = GetSlotItem(i); item != nullptr && item->m_byBind != 0) return true;
  return false;
}

bool CVLMClient_EquipGaiZao::SendRemodel(BYTE byCurrency) {
  if (byCurrency > 1 || !vlm_request::Send<CVLMCommon_Msg_C2G_EquipGaiZao>(vlm_request::R_NONE, byCurrency)) return false;
  if (CVLMClient_GUI_EquipGaiZao* wnd = GzWindow()) {
    // Both buttons stay disabled until OnResult, which keeps a second request from going out
    // through them while the first is pending.
    wnd->EnableButton(3700, false);
    wnd->EnableButton(3800, false);
  }
  return true;
}

void CVLMClient_EquipGaiZao::SetSlot(BYTE byLocation, BYTE byIndex, BYTE bySlot) {
  if (bySlot >= msc_bySlots) return;
  // The old content goes first: if it was a worn piece, its lock in the window could not be found
  // again once Store replaces the index.
  ReleaseSlot(bySlot);
  Store(bySlot, byIndex, byLocation);
  CVLMClient_GUI_EquipGaiZao* wnd = GzWindow();
  const CVLMClient_Item* item = GetSlotItem(bySlot);
  // The slot is already stored here; without a window or an item just the display is skipped.
  if (wnd == nullptr || item == nullptr) return;
  wnd->SetSlotItem(item->m_dwTypeID, bySlot);
  wnd->SetSlotFrame(GetItemStateFrame(item, 0), bySlot);
  if (byLocation == vlm_forge::msc_byWorn) wnd->LockEquipSlot(byIndex, true);
}

void CVLMClient_EquipGaiZao::ReleaseSlot(BYTE bySlot) {
  if (bySlot >= msc_bySlots) return;
  // Has to come before Release, since the test and the unlock both need the stored index and
  // location.
  if (m_bySlot[bySlot] != vlm_forge::msc_byEmpty && m_byLocation[bySlot] == vlm_forge::msc_byWorn) {
    if (CVLMClient_GUI_EquipGaiZao* wnd = GzWindow()) wnd->LockEquipSlot(m_bySlot[bySlot], false);
  }
  Release(bySlot);
  if (CVLMClient_GUI_EquipGaiZao* wnd = GzWindow()) wnd->ClearSlot(bySlot);
}

void CVLMClient_EquipGaiZao::ClearSlots(bool bIncludeEquipment) {
  // Starting at slot 1 spares the equipment, as OnResult needs; OnClose starts at 0.
  for (BYTE i = bIncludeEquipment ? kGzEquip : kGzFirst; i < msc_bySlots; ++i) ReleaseSlot(i);
}

void CVLMClient_EquipGaiZao::OnOpen() {
  vlm_sforge::ShowBag();
  vlm_sforge::SetFlag(msc_nFlag, true);
  if (CVLMClient_GUI_EquipGaiZao* wnd = GzWindow()) {
    wnd->Show(1);
    wnd->RefreshEquipList();
    wnd->RefreshRate();
  }
  g_Global.m_SpecialTask.Trigger(12, 0);
}

void CVLMClient_EquipGaiZao::OnClose() {
  CVLMClient_GUI_EquipGaiZao* wnd = GzWindow();
  // Read before the window is reset and the flag set to 0, as the answer is needed at the very
  // end.
  const bool transfer = wnd != nullptr && wnd->m_OpenTransfer != 0;
  ClearSlots(true);
  if (wnd != nullptr) {
    wnd->Show(0);
    wnd->Reset(true);
    wnd->m_OpenTransfer = 0;
  }
  vlm_sforge::SetFlag(msc_nFlag, false);
  g_Global.m_SpecialTask.FinishStepOnEvent(8);
  // The transfer window opens last, after this one has given up its slots, hidden itself and
  // dropped its hero flag.
  if (transfer) {
    if (CVLMClient_GUI_EquipQiangHuaMove* move = g_Global.m_GUI_Mgr.m_Chain.m_pEquipQiangHuaMove) move->Show(1);
  }
}

void CVLMClient_EquipGaiZao::OnPutReply(BYTE byLocation, BYTE byIndex, BYTE bySlot) {
  CVLMClient_GUI_EquipGaiZao* wnd = GzWindow();
  // A usable answer needs both a slot of this window and a known location; all else goes to the
  // branch that unlocks the source.
  if (bySlot < msc_bySlots && (byLocation == vlm_forge::msc_byWorn || byLocation == vlm_forge::msc_byBag)) {
    SetSlot(byLocation, byIndex, bySlot);
  } else {
    // A refusal (251-255), or a slot or location this window does not have.
    const DWORD text = bySlot == 251 ? 2713 : bySlot == 253 ? 2704 : bySlot == 254 ? 2709 : 2702;
    // Refusals 252 and 255 share text 2702. A slot number that is out of range but below 251
    // unlocks the source without a notice.
    if (bySlot >= 251) vlm_forge::ShowNotice(text);
    if (byLocation == vlm_forge::msc_byWorn && wnd != nullptr)
      wnd->LockEquipSlot(byIndex, false);
    else
      vlm_forge::LockSource(vlm_forge::msc_byBag, byIndex, false);
  }
  if (wnd != nullptr) wnd->RefreshRate();
}

void CVLMClient_EquipGaiZao::OnTakeReply(BYTE bySlot) {
  CVLMClient_GUI_EquipGaiZao* wnd = GzWindow();
  if (bySlot < msc_bySlots) {
    ReleaseSlot(bySlot);
    // The window's buttons count from 1, so slot 0 belongs to button 1.
    if (wnd != nullptr) wnd->EnableButton(static_cast<WORD>(bySlot + 1), true);
  }
  if (wnd != nullptr) wnd->RefreshRate();
}

void CVLMClient_EquipGaiZao::OnResult(DWORD dwCode) {
  CVLMClient_GUI_EquipGaiZao* wnd = GzWindow();
  if (dwCode == 0) {
    vlm_forge::ShowNotice(2708);
    if (wnd != nullptr) wnd->PlayResult(false);
  } else if (dwCode == 1) {
    vlm_forge::ShowNotice(2707);
    if (wnd != nullptr) wnd->PlayResult(true);
  }
  // The materials go on success and failure alike, and for other codes too.
  ClearSlots(false);
  if (wnd != nullptr) {
    if (const CVLMClient_Item* equip = GetSlotItem(kGzEquip)) {
      // Drawn again because the frame depends on the item's state, which the result may have
      // changed.
      wnd->SetSlotItem(equip->m_dwTypeID, kGzEquip);
      wnd->SetSlotFrame(GetItemStateFrame(equip, 0), kGzEquip);
    }
    wnd->EnableButton(3700, true);
    wnd->EnableButton(3800, true);
    wnd->RefreshRate();
  }
}
