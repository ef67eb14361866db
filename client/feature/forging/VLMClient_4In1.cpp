/*
 * Holds the six slots of the four-in-one merge, decides which items may enter them and whether the
 * set can be merged, and sends the request. An item passes FindFreeSlot and CanPutItem before
 * PutItem stores its bag index; once all six are filled, MarkSet shows every fault that Evaluate
 * finds. RequestCombine checks lock, set, cost and binding in that order, then calls SendCombine
 * itself or leaves that to the OK of the bind box. The window's slots stay disabled from the
 * request until OnResult empties and enables them. The window is optional throughout: each use
 * tests the pointer from Window4, and the slots work without it.
 */
#include "VLMClient_4In1.h"

#include "VLMClient_GUI_4In1.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Request.h"
#include "VLMCommon.h"
#include "VLMCommon_ItemEquip.h"
#include "VLMCommon_Table_ItemEquip.h"
#include "VLMCommon_Table_ItemTuZhi.h"

namespace {

// Slots 1 to 5 take equipment, so loops over all pieces start at k4Main and those over the four
// additional ones at k4First.
constexpr BYTE k4Blueprint = 0, k4Main = 1, k4First = 2, k4Last = 5;

CVLMClient_GUI_4In1* Window4() { return g_Global.m_GUI_Mgr.m_Chain.m_p4In1; }

// The merge's bind box (20): its OK sends the same request with the chosen currency.
[[maybe_unused]] const bool k4In1SeamsFilled = (BoxSeams()._4In1_SendCombine.Fill([](long long currency) {
  // The range is tested before the cast, since a value such as 256 would turn into currency 0 as a
  // BYTE. The constant exists only so that both fills run during static initialization.
  if (g_Global.m_pHero != nullptr && currency >= 0 && currency <= 1)
    g_Global.m_pHero->m_4In1.SendCombine(static_cast<BYTE>(currency));
}), BoxSeams().GUI_4In1_SetSlotsDisabled.Fill([](long long bDisable) {
  if (CVLMClient_GUI_4In1* wnd = Window4()) wnd->SetSlotsDisabled(bDisable != 0);
}), true);

// The blueprint's kind (7 weapon, 8 armour, 9 accessory, 10 any) against the piece's.
bool KindFits(BYTE byBlueprintSubSort, DWORD dwTypeID) {
  switch (byBlueprintSubSort) {
    case 7: return CVLMCommon_ItemEquip::IsWuQiByTypeID(dwTypeID);
    case 8: return CVLMCommon_ItemEquip::IsFangJuByTypeID(dwTypeID);
    case 9: return CVLMCommon_ItemEquip::IsShouShiByTypeID(dwTypeID);
    case 10: return true;
    default: return false;
  }
}

}  // namespace

void CVLMClient_4In1::ResetResult() {
  m_dwResult[0] = 0;
  m_dwResult[1] = 0;
  m_dwResult[2] = 0;
  m_dwResult[3] = 6;
}

// Only the first empty slot is judged. While slot 1 is empty, a piece that cannot be the main one
// is refused, even if slots 2 to 5 are free. bySlot is already written when the answer is false,
// so callers must go by the return value.
bool CVLMClient_4In1::FindFreeSlot(const CVLMClient_Item* pItem, BYTE& bySlot) const {
  if (pItem == nullptr) return false;
  if (pItem->Sort() == CVLMCommon_Item::SORT_EQUIP) {
    for (BYTE i = k4Main; i <= k4Last; ++i) {
      if (GetSlotItem(i) != nullptr) continue;
      bySlot = i;
      return CanPutItem(pItem, bySlot);
    }
    return false;
  }
  bySlot = k4Blueprint;
  return CanPutItem(pItem, bySlot);
}

// The first rule broken picks the notice, and a text of 0 means that the item fits. The place in
// the bag is tested before the slot number, and a slot above 5 is refused without a notice.
bool CVLMClient_4In1::CanPutItem(const CVLMClient_Item* pItem, BYTE bySlot) const {
  if (pItem == nullptr) return false;
  DWORD text = 0;
  if (pItem->m_dwPlace != vlm_forge::msc_byBag) {
    text = 1521;
  } else if (bySlot > k4Last) {
    return false;
  } else if (vlm_forge::IsEquip(pItem)) {
    const CVLMCommon_Table_ItemEquip* row = vlm_forge::EquipRowOf(pItem);
    // Every piece needs flag 0 of its row, and slot 1 also needs a non-zero m_dwHeChengMain. A
    // piece can therefore fit slot 3 and still be refused in slot 1.
    if (bySlot == k4Blueprint)
      text = 6411;
    else if (vlm_forge::EnhanceLevel(pItem) != 0)
      text = 6425;
    else if (row == nullptr || !row->m_bHeChengFlag[0])
      text = 6414;
    else if (bySlot == k4Main && row->m_dwHeChengMain == 0)
      text = 6414;
  } else if (pItem->Sort() == CVLMCommon_Item::SORT_TUZHI) {
    if (bySlot != k4Blueprint)
      text = 6412;
    else if (pItem->SubSort() < 7 || pItem->SubSort() > 10)
      text = 6400;
  } else {
    text = 6400;
  }
  if (text == 0) return true;
  vlm_forge::ShowNotice(text);
  return false;
}

// Does not call CanPutItem, so the caller has to have asked it. The hint is set before MarkSet,
// which replaces it if the full set has a fault.
void CVLMClient_4In1::PutItem(BYTE bySlot, BYTE byBagIndex) {
  if (!Store(bySlot, byBagIndex, vlm_forge::msc_byBag)) return;
  if (CVLMClient_GUI_4In1* wnd = Window4()) {
    wnd->ShowSlotItem(GetSlotItem(bySlot), bySlot);
    wnd->SetHint(6402);
  }
  if (IsFull()) MarkSet();
}

void CVLMClient_4In1::ClearSlot(BYTE bySlot) {
  if (!Release(bySlot)) return;
  if (CVLMClient_GUI_4In1* wnd = Window4()) {
    wnd->ClearSlot(bySlot);
    wnd->SetHint(6402);
  }
  if (IsEmpty()) ResetResult();
}

void CVLMClient_4In1::ClearAll() {
  for (BYTE i = 0; i < msc_bySlots; ++i) ClearSlot(i);
  // ClearSlot resets the result only when it really released something, so a set that was already
  // empty needs this call.
  ResetResult();
}

bool CVLMClient_4In1::IsFull() const { return AreFilled(0, msc_bySlots - 1); }

bool CVLMClient_4In1::IsEmpty() const { return AreEmpty(); }

DWORD CVLMClient_4In1::Evaluate(bool bMark) const {
  CVLMClient_GUI_4In1* wnd = bMark ? Window4() : nullptr;
  DWORD first = 0;
  // Keeps only the first text as the hint, while each call can still mark its slot.
  auto fault = [&](BYTE slot, DWORD text) {
    if (wnd != nullptr) wnd->PlaySlotEffect(slot);
    if (first == 0) first = text;
  };
  const CVLMClient_Item* main = GetSlotItem(k4Main);
  const CVLMClient_Item* blueprint = GetSlotItem(k4Blueprint);
  const CVLMCommon_Table_ItemEquip* mainRow = vlm_forge::EquipRowOf(main);
  // A missing main piece or blueprint ends the check at once, even when marking, because the later
  // rules compare against them.
  if (main == nullptr) return 6415;
  if (mainRow == nullptr || mainRow->m_dwHeChengMain == 0) {
    fault(k4Main, 6416);
    return first;
  }
  if (blueprint == nullptr) return 6417;
  const uint32_t quality = vlm_forge::RowQuality(main);
  const uint16_t level = vlm_forge::RowLevel(main);
  const auto* tuzhi = dynamic_cast<const CVLMCommon_Table_ItemTuZhi*>(vlm_forge::RowOf(blueprint));
  // The blueprint's first value must equal the main piece's quality, the second must be at least
  // its level. A failed cast gives null and counts as the wrong quality.
  if (tuzhi == nullptr || tuzhi->m_dwTuZhi[0] != quality)
    fault(k4Blueprint, 6418);
  else if (tuzhi->m_dwTuZhi[1] < level)
    fault(k4Blueprint, 6419);
  else if (!KindFits(blueprint->SubSort(), main->m_dwTypeID))
    fault(k4Blueprint, 6420);
  // A plain check stops at the first fault; a marking one goes on so that every offending slot is
  // shown.
  if (first != 0 && !bMark) return first;
  // The kind of these pieces is not compared with the blueprint; only quality and level count, the
  // level against Tens of the main piece's level.
  for (BYTE i = k4First; i <= k4Last; ++i) {
    const CVLMClient_Item* item = GetSlotItem(i);
    if (item == nullptr)
      fault(i, 6421);
    else if (vlm_forge::RowQuality(item) != quality)
      fault(i, 6422);
    else if (vlm_forge::RowLevel(item) < vlm_forge::Tens(level))
      fault(i, 6423);
    if (first != 0 && !bMark) return first;
  }
  return first;
}

bool CVLMClient_4In1::CheckSet() const {
  const DWORD text = Evaluate(false);
  if (text == 0) return true;
  if (CVLMClient_GUI_4In1* wnd = Window4()) wnd->SetHint(text);
  return false;
}

void CVLMClient_4In1::MarkSet() const {
  const DWORD text = Evaluate(true);
  if (text != 0) {
    if (CVLMClient_GUI_4In1* wnd = Window4()) wnd->SetHint(text);
  }
}

bool CVLMClient_4In1::RequestCombine(BYTE byCurrency) {
  // CheckSet runs before anything else reads the slots. It passes only with all six filled, which
  // is why the bind loop below uses GetSlotItem without a null test.
  if (byCurrency > 1 || !vlm_forge::ItemLockAllows() || !CheckSet()) return false;
  const CVLMCommon_Table_ItemEquip* row = vlm_forge::EquipRowOf(GetSlotItem(k4Main));
  const uint32_t cost = row != nullptr ? row->m_dwHeCheng4Cost : 0;
  if (vlm_forge::Balance(byCurrency) < cost) {
    if (CVLMClient_GUI_4In1* wnd = Window4()) wnd->SetHint(6413);
    return false;
  }
  // The result is bound when currency 0 pays: an unbound input asks then, a bound one
  // when currency 1 pays.
  bool ask = false;
  for (BYTE i = 0; i < msc_bySlots; ++i) {
    const bool bound = GetSlotItem(i)->m_byBind != 0;
    // One differing input is enough: with currency 0, five bound and one unbound item bring up the
    // question; with currency 1, six unbound ones do not.
    ask = ask || (byCurrency == 0 ? !bound : bound);
  }
  if (ask) {
    g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirm(vlm_forge::msc_pszMergeBound, 20, byCurrency);
    // False here means only that nothing was sent yet. The box carries the currency, and its OK
    // goes straight to SendCombine.
    return false;
  }
  return SendCombine(byCurrency);
}

bool CVLMClient_4In1::SendCombine(BYTE byCurrency) {
  // The slots can change while the bind box is open, so fullness is tested again here.
  if (!IsFull()) return false;
  BYTE entries[6];
  for (BYTE i = 0; i < 6; ++i) entries[i] = m_bySlot[i];
  if (!vlm_request::SendWith<CVLMCommon_Msg_C2G_4In1>(
          vlm_request::R_ITEM_LOCK, [&](CVLMCommon_Msg_C2G_4In1& msg) { msg.Fill(byCurrency, entries); }))
    return false;
  // Reached only if the request went out; after a refused send the slots stay usable.
  if (CVLMClient_GUI_4In1* wnd = Window4()) wnd->SetSlotsDisabled(true);
  return true;
}

void CVLMClient_4In1::OnResult(BYTE byResult) {
  if (byResult == 0) vlm_forge::ShowNotice(6403);
  if (byResult == 2) vlm_forge::ShowNotice(6404);
  // The slots are emptied whatever the result code is, including codes without a notice.
  ClearAll();
  if (CVLMClient_GUI_4In1* wnd = Window4()) wnd->SetSlotsDisabled(false);
}

std::wstring CVLMClient_4In1::AnnounceText(const std::wstring& strName, DWORD dwTypeID, BYTE byGrade) {
  return vlm_forge::MergeAnnounceText(strName, dwTypeID, byGrade, 6427, 6426);
}

void CVLMClient_4In1::Announce(const std::wstring& strName, DWORD dwTypeID, BYTE byGrade) {
  vlm_forge::AnnounceOnStrip(AnnounceText(strName, dwTypeID, byGrade));
}
