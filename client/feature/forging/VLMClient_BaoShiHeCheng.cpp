/*
 * Runs gem synthesis along two paths that split on m_bySubSort, which CanPutItem sets from the gem
 * it accepts. A bag click passes CanPutItem and IsFull, then PutItem: an ordinary gem fills its
 * slot when OnPutReply arrives, a soul gem at once. Synthesize sends the request that fits the
 * kind, and OnResult or OnAbort gives the window its buttons back. Slots and window are separate
 * state, so handlers that empty one also clear the other.
 */
#include "VLMClient_BaoShiHeCheng.h"

#include "RXGUI_Button.h"
#include "RXGUI_Image.h"
#include "VLMClient_GUI_BaoShiHeCheng.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_SrvForge.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_Request.h"
#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Table_Config.h"

namespace {

CVLMClient_GUI_BaoShiHeCheng* GemWindow() { return g_Global.m_GUI_Mgr.m_Chain.m_pBaoShiHeCheng; }

// The excluded gem of each kind: an index of the shared configuration (u8).
BYTE SpecialGem(BYTE bySubSort) {
  const auto& config = CVLMCommon::m_TableConfig;
  // Entry 1 serves soul gems and entry 0 the other kind; the low byte is enough because CanPutItem
  // compares it with the low byte of a gem's index.
  return static_cast<BYTE>(config.m_dwValue98[bySubSort == CVLMClient_BaoShiHeCheng::msc_bySoul ? 1 : 0] & 0xff);
}

// The box 18 OK: the window's synthesis step with (gem count, currency).
[[maybe_unused]] const bool kGemSeamFilled = (BoxSeams().GUI_BaoShiHeCheng_DoSynthesis.Fill([](long long count, long long currency) {
  // The currency is tested while still a long long; narrowed first, 256 would become 0 and pass.
  if (CVLMClient_GUI_BaoShiHeCheng* wnd = GemWindow(); wnd != nullptr && currency >= 0 && currency <= 1)
    wnd->DoSynthesis(static_cast<BYTE>(count), static_cast<BYTE>(currency));
}), true);

}  // namespace

bool CVLMClient_BaoShiHeCheng::IsEmpty() const {
  for (BYTE i = 0; i < msc_bySlots; ++i)
    if (m_bySlot[i] != vlm_forge::msc_byEmpty) return false;
  return true;
}

bool CVLMClient_BaoShiHeCheng::IsFull() const {
  for (BYTE i = 0; i < msc_bySlots; ++i)
    if (m_bySlot[i] == vlm_forge::msc_byEmpty) return false;
  return true;
}

// A success also writes m_bySubSort, on which PutItem, RemoveSlotItem and Synthesize branch, so
// this must run before PutItem. A refusal leaves the kind as it was.
bool CVLMClient_BaoShiHeCheng::CanPutItem(DWORD dwTypeID) {
  const BYTE sub = CVLMCommon_Item::SubSort(dwTypeID);
  if (CVLMCommon_Item::Sort(dwTypeID) != CVLMCommon_Item::SORT_CAILIAO || (sub != msc_byOrdinary && sub != msc_bySoul)) {
    vlm_forge::ShowNotice(2601);
    return false;
  }
  // An empty set takes either kind, otherwise the new gem must match: with ordinary gems placed,
  // sub-sort 12 falls through to text 18004.
  if (IsEmpty() || sub == m_bySubSort) {
    if ((CVLMCommon_Item::Index(dwTypeID) & 0xff) == SpecialGem(sub)) {
      vlm_forge::ShowNotice(sub == msc_byOrdinary ? 2606 : 18001);
      return false;
    }
    m_bySubSort = sub;
    return true;
  }
  vlm_forge::ShowNotice(m_bySubSort == msc_bySoul ? 18003 : 18004);
  return false;
}

bool CVLMClient_BaoShiHeCheng::PutItem(BYTE bySlot, BYTE byBagIndex) {
  if (m_bySubSort == msc_byOrdinary) {
    if (!vlm_request::Send<CVLMCommon_Msg_CG_BaoShiHeChengPut>(vlm_request::R_NONE, byBagIndex, bySlot)) return false;
    // Locked after the send succeeded, because without a request no reply would come to lift the
    // lock.
    vlm_forge::LockSource(vlm_forge::msc_byBag, byBagIndex, true);
    return true;
  }
  if (bySlot == vlm_forge::msc_byEmpty) {
    // Stops at the first empty slot: with 0 and 1 filled, bySlot becomes 2. When all are filled it
    // stays 255 and the range check below returns false.
    for (BYTE i = 0; i < msc_bySlots && bySlot == vlm_forge::msc_byEmpty; ++i)
      if (m_bySlot[i] == vlm_forge::msc_byEmpty) bySlot = i;
  }
  if (bySlot >= msc_bySlots) return false;
  Store(bySlot, byBagIndex, vlm_forge::msc_byBag);
  if (CVLMClient_GUI_BaoShiHeCheng* wnd = GemWindow()) {
    if (const CVLMClient_Item* item = GetSlotItem(bySlot)) wnd->ShowSlotItem(item->m_dwTypeID, bySlot);
    wnd->RefreshInfo();
  }
  return true;
}

void CVLMClient_BaoShiHeCheng::RemoveSlotItem(BYTE bySlot) {
  if (bySlot >= msc_bySlots || m_bySlot[bySlot] == vlm_forge::msc_byEmpty) return;
  if (m_bySubSort == msc_byOrdinary) {
    // The slot keeps its gem until OnTakeReply releases it. A failed send returns before the
    // window's slot is set waiting, since no reply would end that wait.
    if (!vlm_request::Send<CVLMCommon_Msg_CG_BaoShiHeChengTake>(vlm_request::R_NONE, bySlot)) return;
    if (CVLMClient_GUI_BaoShiHeCheng* wnd = GemWindow()) wnd->SetSlotWaiting(bySlot);
    return;
  }
  Release(bySlot);
  if (CVLMClient_GUI_BaoShiHeCheng* wnd = GemWindow()) {
    wnd->ClearSlot(bySlot);
    wnd->RefreshInfo();
  }
}

void CVLMClient_BaoShiHeCheng::OnBagClick(const CVLMClient_Item* pItem) {
  // The kind rules go first, so an unsuitable gem gets its own notice even when all slots are
  // full.
  if (pItem == nullptr || !CanPutItem(pItem->m_dwTypeID)) return;
  if (IsFull()) {
    vlm_forge::ShowNotice(2602);
    return;
  }
  PutItem(vlm_forge::msc_byEmpty, pItem->m_byPlaceKind);
}

bool CVLMClient_BaoShiHeCheng::Synthesize(BYTE byCurrency) {
  if (m_bySubSort == msc_byOrdinary)
    return vlm_request::Send<CVLMCommon_Msg_C2G_BaoShiHeCheng431>(vlm_request::R_NONE, byCurrency);
  // Positions are kept: a slot without an item goes out as index 0 and serial 0 instead of being
  // skipped. The currency plays no part in this request.
  BYTE slots[16];
  DWORD serials[16];
  for (BYTE i = 0; i < msc_bySlots; ++i) {
    const CVLMClient_Item* item = GetSlotItem(i);
    slots[i] = item != nullptr ? m_bySlot[i] : 0;
    serials[i] = item != nullptr ? item->m_dwID : 0;
  }
  return vlm_request::Send<CVLMCommon_Msg_C2G_BaoShiHeCheng271>(vlm_request::R_NONE, slots, serials);
}

// Counts the gems and compares each bound flag with the first one found. Flags 1,1,0 give true;
// 0,0 gives true with currency 0 but false with 1; 1,1 gives false with both. Without gems the
// count is 0 and no question is needed.
bool CVLMClient_BaoShiHeCheng::CheckBound(BYTE& byCount, BYTE byCurrency) const {
  byCount = 0;
  int first = -1;
  bool differ = false;
  for (BYTE i = 0; i < msc_bySlots; ++i) {
    const CVLMClient_Item* item = GetSlotItem(i);
    if (item == nullptr) continue;
    ++byCount;
    const int bound = item->m_byBind != 0 ? 1 : 0;
    if (first < 0) first = bound;
    differ = differ || bound != first;
  }
  if (byCount == 0) return false;
  return differ || (byCurrency == 0 && first == 0);
}

DWORD CVLMClient_BaoShiHeCheng::GetLocalCost() const {
  const auto& prices = CVLMCommon::m_TableConfig.m_vecSoulGemValue;
  // Summed in 64 bits so that the total cannot wrap before it is capped at the DWORD maximum. A
  // level beyond the price list adds nothing. With prices 0, 10, 30, gems of levels 1, 1 and 2
  // cost 50.
  uint64_t sum = 0;
  for (BYTE i = 0; i < msc_bySlots; ++i) {
    const CVLMClient_Item* item = GetSlotItem(i);
    if (item == nullptr) continue;
    const size_t level = item->Index() & 0xff;
    if (level < prices.size()) sum += prices[level];
  }
  return sum > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<DWORD>(sum);
}

// Leaves m_bySubSort alone, as the next accepted gem sets it again, and does not touch the window,
// which callers clear themselves.
void CVLMClient_BaoShiHeCheng::Clear() {
  for (BYTE i = 0; i < msc_bySlots; ++i) Release(i);
}

void CVLMClient_BaoShiHeCheng::OnOpen() {
  vlm_sforge::SetFlag(msc_nFlag, true);
  m_bySubSort = msc_byOrdinary;
  vlm_sforge::ShowBag();
  if (CVLMClient_GUI_BaoShiHeCheng* wnd = GemWindow()) {
    wnd->Show(1);
    wnd->RefreshInfo();
  }
  g_Global.m_SpecialTask.Trigger(10, 0);
}

void CVLMClient_BaoShiHeCheng::OnClose() {
  CVLMClient_GUI_BaoShiHeCheng* wnd = GemWindow();
  if (wnd != nullptr) {
    wnd->Show(0);
    wnd->ClearAll();
  }
  vlm_sforge::SetFlag(msc_nFlag, false);
  Clear();
  // Comes after Clear so that whatever the window reads from the slots is already empty.
  if (wnd != nullptr) wnd->RefreshInfo();
  g_Global.m_SpecialTask.FinishStepOnEvent(7);
}

void CVLMClient_BaoShiHeCheng::OnPutReply(BYTE byBagIndex, BYTE bySlot) {
  // A slot of 16 or more is a refusal: the lock that PutItem set on the bag slot is lifted and no
  // gem slot changes.
  if (bySlot >= msc_bySlots) {
    vlm_forge::LockSource(vlm_forge::msc_byBag, byBagIndex, false);
    vlm_forge::ShowNotice(2602);
    return;
  }
  Store(bySlot, byBagIndex, vlm_forge::msc_byBag);
  if (CVLMClient_GUI_BaoShiHeCheng* wnd = GemWindow()) {
    if (const CVLMClient_Item* item = GetSlotItem(bySlot)) wnd->ShowSlotItem(item->m_dwTypeID, bySlot);
    wnd->RefreshInfo();
  }
}

void CVLMClient_BaoShiHeCheng::OnTakeReply(BYTE bySlot) {
  if (bySlot >= msc_bySlots) return;
  Release(bySlot);
  if (CVLMClient_GUI_BaoShiHeCheng* wnd = GemWindow()) {
    wnd->ClearSlot(bySlot);
    wnd->RefreshInfo();
  }
}

// Empties the slots whatever wType is; the type just selects the notice.
void CVLMClient_BaoShiHeCheng::OnAbort(WORD wType) {
  CVLMClient_GUI_BaoShiHeCheng* wnd = GemWindow();
  if (wnd != nullptr) wnd->ClearAll();
  Clear();
  if (wnd != nullptr) {
    wnd->RefreshInfo();
    wnd->EnableActions();
  }
  vlm_forge::ShowNotice(wType == 351 ? 18006 : 18005);
}

// Code 2 leaves the gems placed. The buttons are enabled for every code, including those without a
// branch here.
void CVLMClient_BaoShiHeCheng::OnResult(DWORD dwCode) {
  CVLMClient_GUI_BaoShiHeCheng* wnd = GemWindow();
  if (dwCode == 1) {
    if (wnd != nullptr) wnd->ClearAll();
    Clear();
    if (wnd != nullptr) wnd->RefreshInfo();
  } else if (dwCode == 2) {
    vlm_forge::ShowNotice(2604);
  }
  if (wnd != nullptr) wnd->EnableActions();
}
