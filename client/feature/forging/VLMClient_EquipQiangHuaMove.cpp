/*
 * Moves the enhancement level of a source equipment to a target equipment, after checking the
 * pair, the price and the binding. FindFreeSlot and CanPutItem judge an item before it is placed,
 * PutItem and ClearSlot keep the slots and the window in step, and CheckRequest judges the
 * finished pair again. OnRequestButton runs the whole check and either sends at once or leaves
 * SendRequest to the bind box's OK. Sending disables the window's slots, and OnResult enables them
 * again. AnnounceText and Announce stand apart from this: they build a line about a transfer and
 * pass it to the scrolling tip.
 */
#include "VLMClient_EquipQiangHuaMove.h"

#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipQiangHuaMove.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_RevolvingTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Request.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_ItemEquip.h"
#include "VLMCommon_Table_EquipQiangHuaZhuanYi_Cost.h"
#include "VLMCommon_Table_Item.h"
#include "VLMCommon_Table_ItemMgr.h"

namespace {

constexpr BYTE kSource = 0, kTarget = 1, kFirstMaterial = 2;

// May be null; each use tests it, so the stored slots do not depend on the window.
CVLMClient_GUI_EquipQiangHuaMove* MoveWindow() { return g_Global.m_GUI_Mgr.m_Chain.m_pEquipQiangHuaMove; }

// The transfer's bind box (67): its OK sends; the box disables the window's slots.
[[maybe_unused]] const bool kMoveSeamsFilled = (BoxSeams().EquipQiangHuaMove_SendRequest.Fill([]() {
  // Confirming the box calls SendRequest directly and does not repeat the checks of
  // OnRequestButton.
  if (g_Global.m_pHero != nullptr) g_Global.m_pHero->m_EquipQiangHuaMove.SendRequest();
}), BoxSeams().GUI_EquipQiangHuaMove_SetSlotsDisabled.Fill([](long long bDisable) {
  if (CVLMClient_GUI_EquipQiangHuaMove* wnd = MoveWindow()) wnd->SetSlotsDisabled(bDisable != 0);
}), true);

std::wstring ItemName(DWORD dwTypeID) {
  // An unknown type id gives an empty name, so the text built from it still comes out.
  const CVLMCommon_Table_Item* row = CVLMCommon::m_TableItemMgr.Query(dwTypeID);
  return row != nullptr ? row->m_wstrName : std::wstring();
}

}  // namespace

bool CVLMClient_EquipQiangHuaMove::FindFreeSlot(const CVLMClient_Item* pItem, BYTE& bySlot) const {
  if (pItem == nullptr) return false;
  if (pItem->Sort() == CVLMCommon_Item::SORT_EQUIP) {
    // The first equipment becomes the source and the second the target. The slot is chosen before
    // CanPutItem runs, so bySlot may be written even when the item is refused; callers must go by
    // the return value.
    if (m_bySlot[kSource] == vlm_forge::msc_byEmpty) {
      bySlot = kSource;
    } else if (m_bySlot[kTarget] == vlm_forge::msc_byEmpty) {
      bySlot = kTarget;
    } else {
      vlm_forge::ShowNotice(10516);
      return false;
    }
    return CanPutItem(pItem, bySlot);
  }
  if (pItem->Sort() == CVLMCommon_Item::SORT_CAILIAO && pItem->SubSort() == 1) {
    for (BYTE i = kFirstMaterial; i < msc_bySlots; ++i) {
      if (m_bySlot[i] != vlm_forge::msc_byEmpty) continue;
      bySlot = i;
      return CanPutItem(pItem, bySlot);
    }
    vlm_forge::ShowNotice(10517);
    return false;
  }
  vlm_forge::ShowNotice(10500);
  return false;
}

bool CVLMClient_EquipQiangHuaMove::CanPutItem(const CVLMClient_Item* pItem, BYTE bySlot) const {
  if (pItem == nullptr) return false;
  // 0 means accepted. The rules below are tried in order and the first one broken supplies the
  // only notice. A source of level 60 or more needs enhancement 6, one of level 50 to 59 needs 5,
  // and a lower one needs 4: at level 55, enhancement 4 ends in 10520 and 5 goes on to the quality
  // test. A target must have no enhancement at all.
  DWORD text = 0;
  const uint16_t level = vlm_forge::RowLevel(pItem);
  const BYTE enhance = vlm_forge::EnhanceLevel(pItem);
  if (pItem->m_dwPlace != vlm_forge::msc_byBag && pItem->m_dwPlace != vlm_forge::msc_byWorn)
    text = 1521;
  else if (!vlm_forge::IsEquip(pItem))
    text = 10500;
  else if (bySlot != kSource && bySlot != kTarget)
    text = 10501;
  else if (bySlot == kSource && level > 59 && enhance < 6)
    text = 10521;
  else if (bySlot == kSource && level >= 50 && level <= 59 && enhance < 5)
    text = 10520;
  else if (bySlot == kSource && level < 50 && enhance < 4)
    text = 10502;
  else if (bySlot == kTarget && enhance > 0)
    text = 10507;
  else if (vlm_forge::RowQuality(pItem) == 0)
    text = 10503;
  if (text == 0) return true;
  vlm_forge::ShowNotice(text);
  return false;
}

void CVLMClient_EquipQiangHuaMove::PutItem(BYTE bySlot, BYTE byIndex, BYTE byLocation) {
  // Material slots hold bag items only, so the location passed for them is replaced before the
  // check below.
  if (bySlot >= kFirstMaterial) byLocation = vlm_forge::msc_byBag;
  if (byLocation != vlm_forge::msc_byBag && byLocation != vlm_forge::msc_byWorn) return;
  // When the slot cannot be stored, nothing is drawn and no hint changes.
  if (!Store(bySlot, byIndex, byLocation)) return;
  CVLMClient_GUI_EquipQiangHuaMove* wnd = MoveWindow();
  if (wnd != nullptr) {
    wnd->ShowSlotItem(GetSlotItem(bySlot), bySlot);
    if (GetSlotItem(kSource) != nullptr) wnd->SetHint(10510);
  }
  // Runs after the general hint is set, so that the mismatch hint of CheckPair replaces it and not
  // the other way round.
  if (GetSlotItem(kSource) != nullptr && GetSlotItem(kTarget) != nullptr) CheckPair();
}

void CVLMClient_EquipQiangHuaMove::ClearSlot(BYTE bySlot) {
  if (bySlot >= msc_bySlots) return;
  // Location and index are copied before Release, because the window needs them afterwards to
  // enable the worn slot again.
  const BYTE location = m_byLocation[bySlot];
  const BYTE index = m_bySlot[bySlot];
  Release(bySlot);
  CVLMClient_GUI_EquipQiangHuaMove* wnd = MoveWindow();
  if (wnd == nullptr) return;
  wnd->ClearSlot(bySlot);
  if (index != vlm_forge::msc_byEmpty && location == vlm_forge::msc_byWorn) wnd->EnableSlot(index);
  // The hint and the mismatch effect are touched only while the window is shown. Taking either
  // equipment out ends a mismatch, and the hint then depends on whether a source is left.
  if (wnd->m_bShow != 0) {
    wnd->SetMismatchEffect(false);
    wnd->SetHint(GetSlotItem(kSource) != nullptr ? 10510 : 10509);
  }
}

void CVLMClient_EquipQiangHuaMove::ClearMaterials() {
  for (BYTE i = kFirstMaterial; i < msc_bySlots; ++i) ClearSlot(i);
}

void CVLMClient_EquipQiangHuaMove::ClearAll() {
  for (BYTE i = 0; i < msc_bySlots; ++i) ClearSlot(i);
}

bool CVLMClient_EquipQiangHuaMove::KindsMatch() const {
  const CVLMClient_Item* a = GetSlotItem(kSource);
  const CVLMClient_Item* b = GetSlotItem(kTarget);
  // An incomplete pair counts as matching, so no mismatch is reported while the player is still
  // filling the slots. CheckRequest therefore tests for empty slots itself.
  if (a == nullptr || b == nullptr) return true;
  const uint8_t sa = a->SubSort(), sb = b->SubSort();
  if (sa == sb) return true;
  // Sub-sort 9 is paired with everything IsShouShi accepts, in both directions; the groups below
  // do not have to contain it.
  if ((sa == 9 && CVLMCommon_ItemEquip::IsShouShi(sb)) || (sb == 9 && CVLMCommon_ItemEquip::IsShouShi(sa))) return true;
  // Different sub-sorts still match when both fall in the same one of the three groups.
  return (CVLMCommon_ItemEquip::IsWuQi(sa) && CVLMCommon_ItemEquip::IsWuQi(sb)) ||
         (CVLMCommon_ItemEquip::IsShouShi(sa) && CVLMCommon_ItemEquip::IsShouShi(sb)) ||
         (CVLMCommon_ItemEquip::IsFangJu(sa) && CVLMCommon_ItemEquip::IsFangJu(sb));
}

// Only warns in the window; PutItem ignores the result and keeps the item. The refusal comes from
// CheckRequest.
bool CVLMClient_EquipQiangHuaMove::CheckPair() const {
  if (KindsMatch()) return true;
  if (CVLMClient_GUI_EquipQiangHuaMove* wnd = MoveWindow()) {
    wnd->SetHint(10506);
    wnd->SetMismatchEffect(true);
  }
  return false;
}

void CVLMClient_EquipQiangHuaMove::SetHint(DWORD dwTextID) const {
  if (CVLMClient_GUI_EquipQiangHuaMove* wnd = MoveWindow()) wnd->SetHint(dwTextID);
}

bool CVLMClient_EquipQiangHuaMove::CheckRequest() const {
  const CVLMClient_Item* source = GetSlotItem(kSource);
  const CVLMClient_Item* target = GetSlotItem(kTarget);
  // The first broken rule gives the hint. Levels are compared by tens through integer division: a
  // source of level 58 accepts a target of level 50, since both give 5, but not one of level 49,
  // which gives 4 and ends in 10523. A target from a higher ten is accepted.
  DWORD text = 0;
  if (source == nullptr || target == nullptr)
    text = 10505;
  else if (vlm_forge::EnhanceLevel(source) == 0)
    text = 10514;
  else if (vlm_forge::EnhanceLevel(target) != 0)
    text = 10515;
  else if (vlm_forge::RowLevel(target) / 10 < vlm_forge::RowLevel(source) / 10)
    text = 10523;
  else if (!KindsMatch())
    text = 10506;
  if (text == 0) return true;
  SetHint(text);
  return false;
}

uint32_t CVLMClient_EquipQiangHuaMove::GetCost() const {
  const CVLMClient_Item* source = GetSlotItem(kSource);
  const CVLMClient_Item* target = GetSlotItem(kTarget);
  if (source == nullptr || target == nullptr) return 0;
  // The price depends on the target's sub-sort, quality and level but on the source's enhancement,
  // since that is the level being moved.
  return CVLMCommon::m_TableEquipQiangHuaZhuanYi_CostMgr.Query(
      target->SubSort(), static_cast<uint8_t>(vlm_forge::RowQuality(target)), vlm_forge::RowLevel(target),
      vlm_forge::EnhanceLevel(source));
}

bool CVLMClient_EquipQiangHuaMove::OnRequestButton(BYTE byCurrency) {
  if (!vlm_forge::ItemLockAllows() || !CheckRequest()) return false;
  // A balance equal to the cost is enough.
  if (vlm_forge::Balance(byCurrency) < GetCost()) {
    SetHint(10504);
    return false;
  }
  // CheckRequest has returned true only with both slots filled, so the two pointers are used below
  // without a null test.
  const CVLMClient_Item* source = GetSlotItem(kSource);
  const CVLMClient_Item* target = GetSlotItem(kTarget);
  // The transfer counts as bound when the source is bound, currency 0 pays, or a placed material
  // is bound. One bound material is enough.
  bool boundInput = source->m_byBind != 0 || byCurrency == 0;
  for (BYTE i = kFirstMaterial; i < msc_bySlots; ++i) {
    const CVLMClient_Item* material = GetSlotItem(i);
    boundInput = boundInput || (material != nullptr && material->m_byBind != 0);
  }
  // The question is asked only when the target would change: an already bound target goes straight
  // to sending. False here means waiting for the box, not a refusal.
  if (target->m_byBind == 0 && boundInput) {
    g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirm(vlm_forge::msc_pszTransferBound, 67, byCurrency);
    return false;
  }
  return SendRequest();
}

bool CVLMClient_EquipQiangHuaMove::SendRequest() {
  // Tested again because the box's OK arrives later, when a slot may have been emptied.
  if (GetSlotItem(kSource) == nullptr || GetSlotItem(kTarget) == nullptr) return false;
  // Both locations come first, then both indexes. All four are bytes, so a swapped pair would
  // compile without complaint.
  if (!vlm_request::Send<CVLMCommon_Msg_C2G_EquipQiangHuaMove230>(vlm_request::R_ITEM_LOCK, m_byLocation[kSource],
                                                                 m_byLocation[kTarget], m_bySlot[kSource],
                                                                 m_bySlot[kTarget]))
    return false;
  // Disabled only after the request really went out; a failed send leaves the window usable,
  // because no result would come to enable it.
  if (CVLMClient_GUI_EquipQiangHuaMove* wnd = MoveWindow()) wnd->SetSlotsDisabled(true);
  return true;
}

// Codes 0 and 1 both empty the material slots and show an outcome, while the source and target
// stay placed. Any other code shows a notice and leaves all the slots filled.
void CVLMClient_EquipQiangHuaMove::OnResult(BYTE byResult) {
  CVLMClient_GUI_EquipQiangHuaMove* wnd = MoveWindow();
  if (byResult == 0) {
    vlm_forge::ShowNotice(10511);
    ClearMaterials();
    if (wnd != nullptr) wnd->ShowResult(true);
  } else if (byResult == 1) {
    vlm_forge::ShowNotice(10512);
    ClearMaterials();
    if (wnd != nullptr) wnd->ShowResult(false);
  } else {
    vlm_forge::ShowNotice(10513);
  }
  // Done for every code, otherwise the slots disabled by SendRequest would stay so.
  if (wnd != nullptr) wnd->SetSlotsDisabled(false);
}

std::wstring CVLMClient_EquipQiangHuaMove::AnnounceText(const std::wstring& strName, DWORD dwSourceType,
                                                        DWORD dwTargetType, BYTE byLevel) {
  // High levels are written as a smaller number plus stars. Level 14 becomes 12 with two stars, 16
  // becomes 13 with none, 18 becomes 13 with two, and 20 becomes 14 with none. Levels below 13 are
  // shown unchanged.
  DWORD shown = byLevel;
  if (byLevel >= 13 && byLevel <= 15)
    shown = 12;
  else if (byLevel >= 16 && byLevel <= 19)
    shown = 13;
  else if (byLevel == 20)
    shown = 14;
  // The stars of levels 13-15 and 17-19, one to three; the strip shows plain text.
  size_t stars = 0;
  // The ranges leave out 16 and 20 on purpose of the scheme above: they open a new shown number
  // and carry no star.
  if (byLevel >= 13 && byLevel <= 15) stars = byLevel - 12u;
  if (byLevel >= 17 && byLevel <= 19) stars = byLevel - 16u;
  CVLMClient_TextFormat format(ClientText(10522));
  format % strName % ItemName(dwSourceType) % shown % std::wstring(stars, L'★') % ItemName(dwTargetType);
  return format.StrChecked();
}

void CVLMClient_EquipQiangHuaMove::Announce(const std::wstring& strName, DWORD dwSourceType, DWORD dwTargetType,
                                            BYTE byLevel) {
  // Without the tip window the announcement is dropped and its text is not even built.
  if (CVLMClient_GUI_RevolvingTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pRevolvingTip)
    tip->AddText(AnnounceText(strName, dwSourceType, dwTargetType, byLevel), 0);
}
