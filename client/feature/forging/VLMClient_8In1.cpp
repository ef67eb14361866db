/*
 * Runs the eight-in-one merge on slots 1 to 8, with the main piece in slot 1. Pieces pass
 * FindFreeSlot and CanPutItem and are stored by PutItem, which has a full set marked.
 * RequestCombine goes through the item lock, the set, the cost and the binding before SendCombine
 * sends the bag indexes. Three message boxes can interrupt this path, and their answers come back
 * through the seams filled at start-up: one places a piece, one repeats the request and one sends
 * it. m_dwNoticeAccepted carries the player's consent from the box into the repeated request and
 * is withdrawn by ClearAll and OnResult.
 */
#include "VLMClient_8In1.h"

#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_8In1.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipTip.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Request.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_ItemEquip.h"

namespace {

constexpr BYTE k8Main = 1, k8Last = 8;

CVLMClient_GUI_8In1* Window8() { return g_Global.m_GUI_Mgr.m_Chain.m_p8In1; }
// Null without a hero, so the box callbacks below do nothing then.
CVLMClient_8In1* State8() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_8In1 : nullptr; }

// The merge's boxes: 21 (bind question) sends, 65 places a better piece, 66 (the
// type-level-3 notice) accepts it and asks again.
[[maybe_unused]] const bool k8In1SeamsFilled = (BoxSeams()._8In1_SendCombine.Fill([]() {
  if (CVLMClient_8In1* s = State8()) s->SendCombine();
}), BoxSeams()._8In1_PutItem.Fill([](long long slot, long long index) {
  // Both numbers are checked before the casts, as a BYTE would wrap larger ones. The call goes
  // directly to PutItem: through CanPutItem the same question would come up again.
  if (CVLMClient_8In1* s = State8(); s != nullptr && slot >= 0 && slot <= 255 && index >= 0 && index <= 255)
    s->PutItem(static_cast<BYTE>(slot), static_cast<BYTE>(index));
}), BoxSeams()._8In1_RequestCombine.Fill([](long long accepted) {
  CVLMClient_8In1* s = State8();
  if (s == nullptr) return;
  // Must be stored before RequestCombine, because CheckSet reads it and would otherwise show the
  // notice once more.
  s->m_dwNoticeAccepted = accepted != 0 ? 1 : 0;
  if (s->RequestCombine()) {
    if (CVLMClient_GUI_8In1* wnd = Window8()) wnd->SetSlotsDisabled(true);
  }
}), true);

}  // namespace

bool CVLMClient_8In1::FindFreeSlot(const CVLMClient_Item* pItem, BYTE& bySlot) const {
  if (!vlm_forge::IsEquip(pItem)) return false;
  for (BYTE i = k8Main; i <= k8Last; ++i) {
    // A slot also counts as free when it still holds an index but GetSlotItem finds no item for
    // it.
    if (m_bySlot[i] != vlm_forge::msc_byEmpty && GetSlotItem(i) != nullptr) continue;
    bySlot = i;
    return CanPutItem(pItem, bySlot);
  }
  return false;
}

// May open a box besides judging the item. The rules run in order and the first one broken gives
// the notice; a slot outside 1 to 8 is refused without one.
bool CVLMClient_8In1::CanPutItem(const CVLMClient_Item* pItem, BYTE bySlot) const {
  if (pItem == nullptr) return false;
  DWORD text = 0;
  const CVLMCommon_Table_ItemEquip* row = vlm_forge::EquipRowOf(pItem);
  if (pItem->m_dwPlace != vlm_forge::msc_byBag)
    text = 1521;
  else if (!vlm_forge::IsEquip(pItem))
    text = 7803;
  else if (bySlot < k8Main || bySlot > k8Last)
    return false;
  else if (vlm_forge::EnhanceLevel(pItem) != 0)
    text = 7804;
  else if (vlm_forge::RowQuality(pItem) != 3)
    text = 7805;
  else if (row == nullptr || !row->m_bHeChengFlag[1])
    text = 7803;
  else if (bySlot == k8Main && vlm_forge::TypeLevel(pItem) == 4)
    text = 7811;
  if (text != 0) {
    vlm_forge::ShowNotice(text);
    return false;
  }
  const CVLMClient_Item* main = GetSlotItem(k8Main);
  // A piece of a higher type level than the main one needs consent: main 2 and piece 3 ask, 3 and
  // 3 pass. The false returned here leaves the placing to the box, which gets the slot and the
  // item's m_byPlaceKind as its bag index.
  if (bySlot != k8Main && main != nullptr && vlm_forge::TypeLevel(main) < vlm_forge::TypeLevel(pItem)) {
    CVLMClient_TextFormat format(ClientText(7815));
    format % GetEquipTypeLevelText(pItem, false) % GetEquipTypeLevelText(main, false);
    g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirmEx(format.StrChecked(), 65, bySlot, pItem->m_byPlaceKind);
    return false;
  }
  return true;
}

void CVLMClient_8In1::PutItem(BYTE bySlot, BYTE byBagIndex) {
  // The slot range is repeated here because the box's callback lets through any value from 0 to
  // 255.
  if (bySlot < k8Main || bySlot > k8Last || !Store(bySlot, byBagIndex, vlm_forge::msc_byBag)) return;
  if (CVLMClient_GUI_8In1* wnd = Window8()) {
    wnd->ShowSlotItem(GetSlotItem(bySlot), bySlot);
    wnd->SetHint(7802);
  }
  if (IsFull()) MarkSet();
}

void CVLMClient_8In1::ClearSlot(BYTE bySlot) {
  if (!Release(bySlot)) return;
  CVLMClient_GUI_8In1* wnd = Window8();
  if (wnd == nullptr) return;
  wnd->ClearSlot(bySlot);
  // The standard hint is written only while the window is shown; the slot itself is cleared either
  // way.
  if (wnd->m_bShow != 0) wnd->SetHint(7802);
}

void CVLMClient_8In1::ClearAll() {
  for (BYTE i = 0; i < msc_bySlots; ++i) ClearSlot(i);
  // Consent belongs to the set it was given for, so a new set has to ask again.
  m_dwNoticeAccepted = 0;
}

bool CVLMClient_8In1::IsFull() const { return AreFilled(k8Main, k8Last); }

// Compares slots 2 to 8 with the main piece and returns the first broken rule, 0 for none. Quality
// is not tested here, since CanPutItem lets in only quality 3.
DWORD CVLMClient_8In1::Evaluate(bool bMark) const {
  const CVLMClient_Item* main = GetSlotItem(k8Main);
  if (main == nullptr) return 7807;
  const BYTE level = vlm_forge::TypeLevel(main);
  const uint32_t floor = vlm_forge::Tens(vlm_forge::RowLevel(main));
  CVLMClient_GUI_8In1* wnd = bMark ? Window8() : nullptr;
  DWORD first = 0;
  for (BYTE i = k8Main + 1; i <= k8Last; ++i) {
    const CVLMClient_Item* item = GetSlotItem(i);
    DWORD text = 0;
    if (item == nullptr)
      text = 7808;
    else if (vlm_forge::TypeLevel(item) < level)
      text = 7809;
    else if (vlm_forge::RowLevel(item) < floor)
      text = 7810;
    // Called for fitting slots too, with false, so that a marker from an earlier check goes out
    // once its piece has been replaced.
    if (wnd != nullptr) wnd->SetSlotEffect(i, text != 0);
    if (first == 0) first = text;
    if (first != 0 && !bMark) break;
  }
  return first;
}

void CVLMClient_8In1::MarkSet() {
  const DWORD text = Evaluate(true);
  if (text != 0) {
    if (CVLMClient_GUI_8In1* wnd = Window8()) wnd->SetHint(text);
  }
}

bool CVLMClient_8In1::CheckSet() {
  const DWORD text = Evaluate(false);
  if (text != 0) {
    if (CVLMClient_GUI_8In1* wnd = Window8()) wnd->SetHint(text);
    return false;
  }
  // Runs only after the set has passed, so the notice never appears for a set that could not be
  // merged. The box hands back 1, which makes the next pass through here succeed.
  if (vlm_forge::TypeLevel(GetSlotItem(k8Main)) == 3 && m_dwNoticeAccepted == 0) {
    g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirm(ClientText(7816), 66, 1);
    return false;
  }
  return true;
}

bool CVLMClient_8In1::RequestCombine() {
  // CheckSet guarantees that slots 1 to 8 all hold an item, and the bind count below relies on it.
  if (!vlm_forge::ItemLockAllows() || !CheckSet()) return false;
  const CVLMCommon_Table_ItemEquip* row = vlm_forge::EquipRowOf(GetSlotItem(k8Main));
  const uint32_t cost = row != nullptr ? row->m_dwHeCheng8Cost : 0;
  if (vlm_forge::Balance(1) < cost) {
    if (CVLMClient_GUI_8In1* wnd = Window8()) wnd->SetHint(7806);
    return false;
  }
  int bound = 0;
  for (BYTE i = k8Main; i <= k8Last; ++i) bound += GetSlotItem(i)->m_byBind != 0 ? 1 : 0;
  // k8Last serves as the number of pieces, which works because the slots start at 1. None or all 8
  // bound go out without a question; 3 of 8 bound ask first.
  if (bound != 0 && bound != k8Last) {
    g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirm(vlm_forge::msc_pszMergeBound, 21, 0);
    return false;
  }
  return SendCombine();
}

bool CVLMClient_8In1::SendCombine() {
  // Box 21 calls this directly, and the slots may have changed while it was open.
  if (!IsFull()) return false;
  BYTE entries[8];
  // Shifts the slots down by one: slot 1, the main piece, becomes entry 0 and slot 8 entry 7.
  for (BYTE i = 0; i < 8; ++i) entries[i] = m_bySlot[k8Main + i];
  if (!vlm_request::SendWith<CVLMCommon_Msg_C2G_8In1>(vlm_request::R_ITEM_LOCK,
                                                      [&entries](CVLMCommon_Msg_C2G_8In1& msg) { msg.Fill(entries); }))
    return false;
  if (CVLMClient_GUI_8In1* wnd = Window8()) wnd->SetSlotsDisabled(true);
  return true;
}

// Only result 0 empties the slots; with any other code the pieces stay in place for another try.
// The consent is dropped in every case, so a main piece of type level 3 brings up its notice
// again.
void CVLMClient_8In1::OnResult(BYTE byResult) {
  if (byResult == 0) {
    vlm_forge::ShowNotice(7800);
    ClearAll();
  } else if (byResult == 1) {
    vlm_forge::ShowNotice(7801);
  }
  m_dwNoticeAccepted = 0;
  if (CVLMClient_GUI_8In1* wnd = Window8()) wnd->SetSlotsDisabled(false);
}

std::wstring CVLMClient_8In1::AnnounceText(const std::wstring& strName, DWORD dwTypeID, BYTE byGrade) {
  return vlm_forge::MergeAnnounceText(strName, dwTypeID, byGrade, 7814, 7813);
}

void CVLMClient_8In1::Announce(const std::wstring& strName, DWORD dwTypeID, BYTE byGrade) {
  vlm_forge::AnnounceOnStrip(AnnounceText(strName, dwTypeID, byGrade));
}
