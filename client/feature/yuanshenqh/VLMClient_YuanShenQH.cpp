/*
 * Runs one strengthening attempt from the placed stones to the server's answer. PutItem and
 * ClearSlot change a slot first and then the window's view of it; GetChance and GetCost work out
 * what the attempt offers and costs. RequestEnhance checks and sends but changes no slot, so the
 * stones stay placed until OnResult stores the level, empties the slots and updates the windows.
 */
#include "VLMClient_YuanShenQH.h"

#include <algorithm>

#include "VLMClient_GUI_AvatarAddAttrs.h"
#include "VLMClient_GUI_AvatarSouls.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Request.h"
#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_YS_AttrLevelGaiLv.h"

namespace {

CVLMClient_GUI_AvatarAddAttrs* AttrWindow() { return g_Global.m_GUI_Mgr.m_Chain.m_pAvatarAddAttrs; }

}  // namespace

bool CVLMClient_YuanShenQH::IsEmpty() const {
  for (BYTE i = 0; i < msc_bySlots; ++i)
    if (GetSlotItem(i) != nullptr) return false;
  return true;
}

void CVLMClient_YuanShenQH::ClearSlot(BYTE bySlot) {
  // When Release reports nothing released, the window is left alone too.
  if (!Release(bySlot)) return;
  if (CVLMClient_GUI_AvatarAddAttrs* wnd = AttrWindow()) wnd->ClearMaterial(bySlot);
}

void CVLMClient_YuanShenQH::ClearAll() {
  for (BYTE i = 0; i < msc_bySlots; ++i) ClearSlot(i);
}

bool CVLMClient_YuanShenQH::CanPutItem(DWORD dwTypeID) const {
  if (CVLMCommon_Item::Sort(dwTypeID) == msc_byStoneSort && CVLMCommon_Item::SubSort(dwTypeID) == msc_byStoneSubSort)
    return true;
  vlm_forge::ShowNotice(17021);
  return false;
}

void CVLMClient_YuanShenQH::PutItem(CVLMClient_Item* pItem, BYTE bySlot) {
  if (pItem == nullptr || bySlot >= msc_bySlots || pItem->m_dwPlace != vlm_forge::msc_byBag) return;
  // m_byPlaceKind is the item's bag slot number here: it ends up in m_bySlot and goes out in the
  // request. The stone test is not made here; that is CanPutItem's part.
  if (!Store(bySlot, pItem->m_byPlaceKind, vlm_forge::msc_byBag)) return;
  if (CVLMClient_GUI_AvatarAddAttrs* wnd = AttrWindow()) wnd->SetMaterial(pItem->m_dwTypeID, bySlot);
}

void CVLMClient_YuanShenQH::PutInFreeSlot(CVLMClient_Item* pItem) {
  for (BYTE i = 0; i < msc_bySlots; ++i) {
    // A slot also counts as free when its stored bag slot no longer yields an item.
    if (m_bySlot[i] == vlm_forge::msc_byEmpty || GetSlotItem(i) == nullptr) {
      PutItem(pItem, i);
      return;
    }
  }
}

double CVLMClient_YuanShenQH::GetChance(DWORD dwAttr, DWORD dwLevel) const {
  // The table has no cells past its attributes and levels: those have no chance.
  if (dwAttr >= CVLMCommon_Table_YS_AttrLevelGaiLvMgr::msc_dwTypeMax ||
      dwLevel >= CVLMCommon_Table_YS_AttrLevelGaiLvMgr::msc_dwQiangHuaLevelMax)
    return 0.0;
  const auto& chances = CVLMCommon::m_Table_YS_AttrLevelGaiLvMgr.Query(dwAttr, dwLevel);
  double sum = 0.0;
  for (BYTE i = 0; i < msc_bySlots; ++i) {
    const CVLMClient_Item* item = GetSlotItem(i);
    if (item == nullptr) continue;
    const uint16_t index = CVLMCommon_Item::Index(item->m_dwTypeID);
    // Three stones of index 0 with a chance of 0.12 give 0.36. The sum is not capped: three of 0.5
    // give 1.5.
    if (index < msc_byStoneKinds) sum += chances[index];
  }
  return sum;
}

DWORD CVLMClient_YuanShenQH::GetCost(DWORD dwAttr, DWORD dwLevel) {
  const auto& costs = CVLMCommon::m_TableConfig.m_dwValue104;
  if (dwAttr >= std::size(costs) || dwLevel >= std::size(costs[0])) return 0;
  return costs[dwAttr][dwLevel];
}

bool CVLMClient_YuanShenQH::RequestEnhance(BYTE bySoul, BYTE byAttr, BYTE byLevel) {
  if (!vlm_forge::ItemLockAllows()) return false;
  if (IsEmpty()) {
    vlm_forge::ShowNotice(17022);
    return false;
  }
  // A balance equal to the price is enough: 301 pays for 301.
  if (vlm_forge::Balance(1) < GetCost(byAttr, byLevel)) {
    vlm_forge::ShowNotice(17025);
    return false;
  }
  BYTE bySlots[msc_bySlots];
  DWORD dwSerials[msc_bySlots];
  for (BYTE i = 0; i < msc_bySlots; ++i) {
    const CVLMClient_Item* item = GetSlotItem(i);
    // Index and serial both follow the item, so a slot whose item is gone is sent as empty even if
    // m_bySlot still holds a number. Stones from bag slots 7 and 9 in slots 1 and 3 give 255 7 255
    // 9 255.
    bySlots[i] = item != nullptr ? m_bySlot[i] : vlm_forge::msc_byEmpty;
    dwSerials[i] = item != nullptr ? item->m_dwID : 0;
  }
  return vlm_request::Send<CVLMCommon_Msg_C2G_YuanShenQH>(vlm_request::R_NONE, bySoul, byAttr, byLevel, bySlots, dwSerials);
}

void CVLMClient_YuanShenQH::OnResult(bool bSucceeded, BYTE bySoul, BYTE byAttr, BYTE byLevel) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr || bySoul >= msc_bySoulCount || byAttr >= msc_byAttrCount || byLevel > msc_byLevelMax) return;
  // Stored before the window calls below, because ShowFor is passed the attribute and soul but no
  // level. A failure stores its level as well.
  if (CVLMClient_YuanShen::CSoul* soul = hero->m_YuanShen.GetSoul(bySoul)) soul->m_byExtra[byAttr] = byLevel;
  ClearAll();
  if (!bSucceeded) {
    vlm_forge::ShowNotice(17024);
    return;
  }
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  if (chain.m_pAvatarSouls != nullptr) chain.m_pAvatarSouls->RefreshAttributes();
  if (CVLMClient_GUI_AvatarAddAttrs* wnd = AttrWindow()) {
    // At level 5 ShowFor would bring up nothing but text 17020, so the window closes instead.
    if (byLevel > 4)
      wnd->Close();
    else
      wnd->ShowFor(byAttr, bySoul);
  }
  vlm_forge::ShowNotice(17023);
}
