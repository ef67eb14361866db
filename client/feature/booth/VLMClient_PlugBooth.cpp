/*
 * Turns the server's stall messages into changes to the hero's stall and vendor states, the
 * players' stall names and status bits, and the windows. ProcessMsg passes Handle to the shared
 * Take with its type list; Handle picks a handler by type, and the handlers read the body through
 * a cursor before they touch any state. Messages that carry an owner id split on IsHero: the
 * hero's own stall lives in m_Booth, the stall on view in m_Vendor. A window pointer may be null,
 * and the state is still updated then.
 */
#include "VLMClient_PlugBooth.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "RXGUI_Button.h"
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Booth.h"
#include "VLMClient_Core_Global.h"
#include "VLMClient_FeaturePlug.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Booth.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_ItemLink.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_Vendor.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_Player.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_StallSlots.h"
#include "VLMClient_Vendor.h"
#include "VLMCommon_Msg_Incoming.h"

namespace vlm_booth_plug {

// The width of the name field in a message; msc_dwNameKeep separately bounds how much of it is
// kept.
constexpr DWORD kStallNameUnits = CVLMCommon_Msg_G2C_Incoming_Player_CL::msc_dwBoothNameMax;
// Set when the hero's stall opens and cleared in OnClosed, alongside status bit 2 of the actor.
constexpr DWORD kHeroStallActivity = 1u << 2;

CVLMClient_GUI_Chain& PlugChain() { return g_Global.m_GUI_Mgr.m_Chain; }

bool IsHero(DWORD dwID) { return g_Global.m_pHero != nullptr && g_Global.m_pHero->m_dwID == dwID; }

// Copies the four bytes as they are, because a cast from DWORD would convert the number instead of
// reinterpreting its bits. On a short message f keeps its value.
bool F32(CVLMClient_MsgCursor& cur, float& f) {
  DWORD bits = 0;
  if (!cur.U32(bits)) return false;
  std::memcpy(&f, &bits, sizeof f);
  return true;
}

// The viewed stall window, when it shows that owner's stall.
CVLMClient_GUI_Vendor* ViewedWindowOf(DWORD dwOwnerID) {
  CVLMClient_GUI_Vendor* wnd = PlugChain().m_pVendor;
  return wnd != nullptr && wnd->IsShow() != 0 && wnd->m_dwOwnerID == dwOwnerID ? wnd : nullptr;
}

// The goods are cleared even when there is no window, since they belong to the hero and not to the
// window.
void CloseViewed(CVLMClient_GUI_Vendor* pWnd) {
  if (pWnd != nullptr) pWnd->Close();
  g_Global.m_pHero->m_Vendor.Clear();
}

void OnOpened(CVLMClient_MsgCursor& cur) {
  std::wstring name;
  DWORD owner = 0;
  float x = 0.0f, z = 0.0f;
  if (!vlm_plug_text::FixedText(cur, kStallNameUnits, name, CVLMClient_PlugBooth::msc_dwNameKeep) || !cur.U32(owner) ||
      !F32(cur, x) || !F32(cur, z))
    return;
  CVLMClient_Player* actor = g_Global.GetPlayer(owner);
  if (actor == nullptr) return;
  // The message carries only x and z, so the height is passed as 0.
  D3DXVECTOR3 at(x, 0.0f, z);
  actor->Force2Pos(&at);
  actor->m_StatusBits.Set(2);
  actor->m_strStallName = name;
  if (IsHero(owner)) {
    CVLMClient_GUI_Chain& chain = PlugChain();
    g_Global.m_pHero->m_ActivityFlags |= kHeroStallActivity;
    if (CVLMClient_GUI_Booth* wnd = chain.m_pBooth) {
      wnd->SetNames(name);
      wnd->Show(1);
    }
    if (chain.m_pBag != nullptr) {
      // The cast gives null when control 3500 is absent or is not a button, and the step is then
      // skipped.
      if (auto* button = dynamic_cast<CRXGUI_Button*>(chain.m_pBag->Query(3500))) button->Disable(0);
    }
  }
  actor->m_Board.Refresh();
}

void OnRenamed(CVLMClient_MsgCursor& cur) {
  DWORD owner = 0;
  if (!cur.U32(owner)) return;
  const std::wstring name = vlm_plug_text::TailText(cur, kStallNameUnits, CVLMClient_PlugBooth::msc_dwNameKeep);
  // Done before the actor lookup, so the window on view gets the new name even when GetPlayer no
  // longer finds the owner.
  if (CVLMClient_GUI_Vendor* wnd = ViewedWindowOf(owner)) wnd->SetStallName(name);
  CVLMClient_Player* actor = g_Global.GetPlayer(owner);
  if (actor == nullptr) return;
  actor->m_strStallName = name;
  if (IsHero(owner)) {
    if (CVLMClient_GUI_Booth* wnd = PlugChain().m_pBooth) wnd->SetStallName(name);
  }
  actor->m_Board.Refresh();
}

// The three parts are independent: an owner that GetPlayer does not find still has the viewed
// window closed, and a different stall on view is left alone.
void OnClosed(DWORD dwOwner) {
  if (CVLMClient_Player* actor = g_Global.GetPlayer(dwOwner)) {
    actor->m_StatusBits.Clear(2);
    actor->m_strStallName.clear();
    actor->m_Board.Refresh();
  }
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (IsHero(dwOwner)) {
    if (CVLMClient_GUI_Booth* wnd = PlugChain().m_pBooth) wnd->Reset();
    hero->m_Booth.ClearAll();
    hero->m_ActivityFlags &= ~kHeroStallActivity;
  }
  if (CVLMClient_GUI_Vendor* wnd = ViewedWindowOf(dwOwner)) CloseViewed(wnd);
}

// byChange selects the meaning of dwValue: 0 is the units left, 1 the new unit price, and 2 takes
// the item off and ignores the value. Other codes change nothing.
void OnOwnSlotChanged(BYTE bySlot, BYTE byChange, DWORD dwValue) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  CVLMClient_Booth& booth = hero->m_Booth;
  CVLMClient_GUI_Chain& chain = PlugChain();
  CVLMClient_GUI_Booth* wnd = chain.m_pBooth;
  if (!booth.HasSlotItem(bySlot)) return;
  // Read up front because the sold-out branch clears the stall entry first and still needs the bag
  // slot afterwards.
  const BYTE bagSlot = booth.GetSlot(bySlot)->byBagSlot;
  CVLMClient_Item* item = booth.GetSlotItem(bySlot);
  switch (byChange) {
    case 0:
      if (dwValue != 0) {
        if (item == nullptr) return;
        // The count is one byte, so larger values are capped: 300 becomes 255, where a bare cast
        // would leave 44.
        item->m_byCount = static_cast<BYTE>(dwValue > 255 ? 255 : dwValue);
        if (chain.m_pBag != nullptr) chain.m_pBag->SetItemCount(item->m_byCount, bagSlot);
        if (wnd != nullptr) wnd->SetSlotCount(item->m_byCount, bySlot);
        return;
      }
      // Sold out: the item leaves the bag and the stall.
      booth.ClearSlot(bySlot);
      // TakeItem hands the item over and it is freed here, so the item pointer above must not be
      // used past this line.
      if (CVLMClient_Item* taken = hero->m_Bag.TakeItem(bagSlot)) CVLMClient_Core_Global::DeleteClientItem(taken);
      if (chain.m_pBag != nullptr) {
        chain.m_pBag->EnableSlot(bagSlot, 1);
        chain.m_pBag->ClearSlot(bagSlot);
      }
      if (wnd != nullptr) {
        wnd->ClearSlot(bySlot);
        if (wnd->m_bySelSlot == bySlot) wnd->ClearPriceText();
      }
      return;
    case 1:
      if (dwValue == 0) return;  // a price of 0 would empty the slot: not a price
      booth.SetPrice(bySlot, dwValue);
      // The last price is kept by item type, not by stall slot, so it outlives this entry.
      if (item != nullptr) booth.SetLastPrice(item->m_dwTypeID, dwValue);
      if (wnd != nullptr && wnd->m_bySelSlot == bySlot) wnd->ShowPrice(bySlot);
      return;
    case 2: hero->TakeOffBooth(bySlot); return;
    default: return;
  }
}

// Uses the same change codes as the own stall, but the goods here are owned by the vendor state,
// so no bag is involved.
void OnViewedSlotChanged(BYTE bySlot, BYTE byChange, DWORD dwValue, DWORD dwOwner) {
  CVLMClient_Vendor& vendor = g_Global.m_pHero->m_Vendor;
  CVLMClient_GUI_Vendor* wnd = PlugChain().m_pVendor;
  if (wnd != nullptr && wnd->m_dwOwnerID != dwOwner) return;  // not the stall on view
  CVLMClient_Item* item = vendor.GetItem(bySlot);
  if (item == nullptr) return;
  if ((byChange == 0 && dwValue == 0) || byChange == 2) {
    // TakeSlot gives up ownership, so its result has to be freed here; item dangles from now on.
    CVLMClient_Core_Global::DeleteClientItem(vendor.TakeSlot(bySlot));
    if (wnd != nullptr) {
      wnd->ClearSlot(bySlot);
      // m_nSelSlot holds the slot plus one, so slot 2 matches 3. The entry is already empty, which
      // makes ShowPrice release the old price text.
      if (wnd->m_nSelSlot == static_cast<DWORD>(bySlot) + 1) wnd->ShowPrice(bySlot);
    }
  } else if (byChange == 0) {
    item->m_byCount = static_cast<BYTE>(dwValue > 255 ? 255 : dwValue);
    if (wnd != nullptr) wnd->SetSlotCount(item->m_byCount, bySlot);
  } else if (byChange == 1) {
    vendor.SetPrice(bySlot, dwValue);
    if (wnd != nullptr && wnd->m_nSelSlot == static_cast<DWORD>(bySlot) + 1) wnd->ShowPrice(bySlot);
  }
}

void OnSlotChanged(CVLMClient_MsgCursor& cur) {
  BYTE slot = 0, change = 0;
  DWORD value = 0, owner = 0;
  if (!cur.U8(slot) || !cur.U8(change) || !cur.U32(value) || !cur.U32(owner)) return;
  if (!CVLMClient_Booth::IsSlot(slot)) return;  // 255 "none", or past the stall
  if (IsHero(owner))
    OnOwnSlotChanged(slot, change, value);
  else
    OnViewedSlotChanged(slot, change, value, owner);
}

void OnViewOpened(DWORD dwOwner) {
  CVLMClient_Player* owner = g_Global.GetPlayer(dwOwner);
  if (owner == nullptr) return;
  CVLMClient_GUI_Vendor* wnd = PlugChain().m_pVendor;
  if (wnd != nullptr && wnd->IsShow() != 0) wnd->Close();
  // The previous stall's goods go before the new ones arrive in their own messages; otherwise
  // slots the new stall leaves empty would still show old items.
  g_Global.m_pHero->m_Vendor.Clear();
  // Open records the visit itself, so the else branch is needed only to record it without a
  // window.
  if (wnd != nullptr)
    wnd->Open(owner->m_strStallName, dwOwner);
  else
    g_Global.m_pHero->m_Booth.AddVisitedStall(dwOwner);
}

void OnPrices(CVLMClient_MsgCursor& cur) {
  BYTE n = 0;
  if (!cur.U8(n)) return;
  // Prices are gathered first and applied together, so a message that announces 3 records but
  // holds 1 leaves the old prices standing.
  std::vector<std::pair<BYTE, DWORD>> prices;
  for (BYTE i = 0; i < n; ++i) {
    BYTE slot = 0;
    DWORD price = 0;
    if (!cur.U8(slot) || !cur.U32(price)) return;  // fewer records than announced: all dropped
    if (CVLMClient_Vendor::IsSlot(slot)) prices.emplace_back(slot, price);
  }
  CVLMClient_Vendor& vendor = g_Global.m_pHero->m_Vendor;
  vendor.SetPrices(prices);
  CVLMClient_GUI_Vendor* wnd = PlugChain().m_pVendor;
  if (wnd != nullptr && wnd->m_nSelSlot != 0) wnd->ShowPrice(static_cast<BYTE>(wnd->m_nSelSlot - 1));
}

void OnBought(CVLMClient_MsgCursor& cur) {
  DWORD id = 0;
  BYTE count = 0;
  // The four bytes between the item id and the count are passed over unread.
  if (!cur.U32(id) || !cur.Skip(4) || !cur.U8(count)) return;
  CVLMClient_Vendor& vendor = g_Global.m_pHero->m_Vendor;
  BYTE slot = 0;
  CVLMClient_Item* item = vendor.FindItem(id, &slot);
  if (item == nullptr || count == 0) return;  // not among the viewed goods
  // The name is taken now because the item may be freed below, while the notice still needs it.
  const std::wstring name = CVLMClient_GUI_ItemLink::LinkName(item);
  CVLMClient_GUI_Vendor* wnd = PlugChain().m_pVendor;
  // With 5 units, buying 2 leaves 3, and buying 3 more removes the entry. Using >= also keeps the
  // subtraction below from wrapping when count exceeds the stock.
  if (count >= item->m_byCount) {
    CVLMClient_Core_Global::DeleteClientItem(vendor.TakeSlot(slot));
    if (wnd != nullptr) {
      wnd->ClearSlot(slot);
      if (wnd->m_nSelSlot == static_cast<DWORD>(slot) + 1) wnd->ShowPrice(slot);
    }
  } else {
    item->m_byCount = static_cast<BYTE>(item->m_byCount - count);
    if (wnd != nullptr) wnd->SetSlotCount(item->m_byCount, slot);
  }
  vlm_plug_text::ShowNoticeWith(1611, {std::to_wstring(count), name});
}

void Handle(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  // Reading starts at byte 4, behind the type and length words.
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE a = 0, b = 0, c = 0;
  DWORD id = 0, price = 0;
  switch (pMsg->m_wType) {
    case 70: OnOpened(cur); break;
    case 12: OnRenamed(cur); break;
    case 62:
      if (cur.U32(id)) OnClosed(id);
      break;
    case 35:
      // a is the bag slot and b the stall slot. The reads run left to right in message order, so
      // the order of these conditions must not change.
      if (cur.U8(a) && cur.U8(b) && cur.U32(price) && CVLMClient_Booth::IsSlot(b) && price != 0) {
        hero->PutOnBooth(a, b, price);
        if (CVLMClient_Item* item = hero->GetBagItem(a)) hero->m_Booth.SetLastPrice(item->m_dwTypeID, price);
      }
      break;
    case 118: OnSlotChanged(cur); break;
    case 475:
      // The roles differ from type 35: here a is the stall slot and b the number of units sold.
      if (cur.U32(id) && cur.U8(a) && cur.U32(price) && cur.U8(b) && CVLMClient_Booth::IsSlot(a)) {
        if (CVLMClient_GUI_Booth* wnd = PlugChain().m_pBooth) wnd->AddSaleLog(id, a, price, b);
      }
      break;
    case 16:
      if (cur.U32(id)) OnViewOpened(id);
      break;
    case 521: OnPrices(cur); break;
    case 88: OnBought(cur); break;
    case 3: CloseViewed(PlugChain().m_pVendor); break;
    case 206: vlm_plug_text::ShowNotice(1609); break;
    // Only a result byte of 0 shows the notice; another value or an empty body stays silent.
    case 211:
      if (cur.U8(c) && c == 0) vlm_plug_text::ShowNotice(1103);
      break;
    // Take lets through only the listed types, so this branch means 452. A type added to
    // msc_wTypes without its own case would land here.
    default:  // 452
      if (cur.U8(c) && c == 0) vlm_plug_text::ShowNotice(1101);
      break;
  }
}

}  // namespace vlm_booth_plug

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugBooth::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  return vlm_feature_plug::Take(pMsg, msc_wTypes, vlm_booth_plug::Handle);
}
