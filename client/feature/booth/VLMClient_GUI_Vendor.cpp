/*
 * Shows another player's stall and lets the hero pick goods to buy. Open names the stall and shows
 * the window, SetItem fills the slots, a slot click selects and prices an entry, and Buy opens the
 * count box for the selection. Items and prices come from the hero's m_Vendor, which owns the
 * items; the window only displays them. Closing takes two steps: the close buttons and Escape send
 * a message, and the window stays up until Close is called.
 */
#include "VLMClient_GUI_Vendor.h"

#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLMClient_Booth.h"
#include "VLMClient_GUI_Board.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_ModalChain.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_PWD2.h"
#include "VLMClient_Player.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMClient_StallSlots.h"
#include "VLMClient_Vendor.h"

namespace {

// Null while there is no hero; a non-null result therefore also proves that g_Global.m_pHero is
// set, which Buy relies on.
CVLMClient_Vendor* VendorState() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_Vendor : nullptr; }

std::wstring VendorName(const std::wstring& strName, const wchar_t* pszAlign) {
  return std::wstring(L"<Root><div Algin = ") + pszAlign + L"><char><![CDATA[" + vlm_markup::CDataText(strName) +
         L"]]></char></Root>";
}

}  // namespace

// m_nSelSlot holds the slot number plus one, so 0 can mean that nothing is selected.
CVLMClient_GUI_Vendor::CVLMClient_GUI_Vendor() : m_nSelSlot(0), m_pSelFrame(nullptr), m_dwOwnerID(0), m_wTipControl(0) {}

CVLMClient_GUI_Vendor::~CVLMClient_GUI_Vendor() = default;

void CVLMClient_GUI_Vendor::Init() { m_pSelFrame = Query(msc_wSelFrame); }

CRXGUI_Button* CVLMClient_GUI_Vendor::GetSlotButton(BYTE bySlot) { return vlm_stall::SlotButton(*this, bySlot); }
CRXGUI_ImageList* CVLMClient_GUI_Vendor::GetSlotIcon(BYTE bySlot) { return vlm_stall::SlotIcon(*this, bySlot); }
CRXGUI_Cooking* CVLMClient_GUI_Vendor::GetSlotCount(BYTE bySlot) { return vlm_stall::SlotCount(*this, bySlot); }
CRXGUI_ImageList* CVLMClient_GUI_Vendor::GetSlotFrame(BYTE bySlot) { return vlm_stall::SlotFrame(*this, bySlot); }

void CVLMClient_GUI_Vendor::SetSlotFrame(BYTE byFrame, BYTE bySlot) {
  if (CRXGUI_ImageList* frame = GetSlotFrame(bySlot)) frame->SetFrame(byFrame);
}

bool CVLMClient_GUI_Vendor::SetSlotIcon(DWORD dwResID, BYTE bySlot) { return vlm_stall::SetIcon(*this, dwResID, bySlot); }

void CVLMClient_GUI_Vendor::SetMarkup(CRXGUI_Cooking* pText, const std::wstring& strMarkup) {
  pText->SetXML(strMarkup.c_str(), 0, 1, 0);
  m_mapMarkup[static_cast<WORD>(pText->m_wID)] = strMarkup;
}

// A single piece shows no number. The stored markup is erased with it, so m_mapMarkup matches what
// is on screen.
void CVLMClient_GUI_Vendor::SetSlotCount(BYTE byCount, BYTE bySlot) {
  CRXGUI_Cooking* text = GetSlotCount(bySlot);
  if (text == nullptr) return;
  if (byCount == 1) {
    text->Release();
    text->Show(0);
    m_mapMarkup.erase(static_cast<WORD>(text->m_wID));
    return;
  }
  SetMarkup(text, L"<Root><div Algin = Right><char Stroke = 0xff1c1c1c>" + std::to_wstring(byCount) + L"</char></Root>");
  text->SetClip(0, 0, 38, 20);
  text->Show(1);
}

// Only the picture changes here. The item has to be in m_Vendor as well, or ShowPrice, the tip and
// Buy will treat the slot as empty.
void CVLMClient_GUI_Vendor::SetItem(CVLMClient_Item* pItem, BYTE bySlot) {
  if (pItem == nullptr || bySlot >= msc_bySlots) return;
  SetSlotIcon(pItem->GetResID(), bySlot);
  if (CRXGUI_ImageList* icon = GetSlotIcon(bySlot)) icon->Show(1);
  SetSlotCount(pItem->m_byCount, bySlot);
  SetSlotFrame(GetItemStateFrame(pItem, pItem->m_dwTypeID), bySlot);
  vlm_stall::PlayEffect(m_SlotEffects[bySlot], pItem, GetSlotButton(bySlot));
}

void CVLMClient_GUI_Vendor::ClearSlot(BYTE bySlot) {
  if (bySlot >= msc_bySlots) return;
  if (CRXGUI_ImageList* icon = GetSlotIcon(bySlot)) {
    icon->Release();
    icon->Show(0);
  }
  if (CRXGUI_Cooking* text = GetSlotCount(bySlot)) {
    text->Release();
    text->Show(0);
    m_mapMarkup.erase(static_cast<WORD>(text->m_wID));
  }
  SetSlotFrame(static_cast<BYTE>(msc_dwEmptyFrame), bySlot);
  m_SlotEffects[bySlot].Stop();
}

// A click on slot 0 stores 1 and one on slot 27 stores 28. The selection changes only if the
// slot's button exists, while a missing frame does not prevent it.
void CVLMClient_GUI_Vendor::SelectSlot(BYTE bySlot) {
  if (bySlot >= msc_bySlots || m_nSelSlot == static_cast<DWORD>(bySlot) + 1) return;
  if (CRXGUI_Button* button = GetSlotButton(bySlot)) {
    if (m_pSelFrame != nullptr) {
      m_pSelFrame->SetPos(button->m_nX, button->m_nY);
      m_pSelFrame->Show(1);
    }
    m_nSelSlot = static_cast<DWORD>(bySlot) + 1;
  }
}

// Emptiness is judged by the item and not by the price, so goods priced at 0 still get a price
// text.
void CVLMClient_GUI_Vendor::ShowPrice(BYTE bySlot) {
  CVLMClient_Vendor* state = VendorState();
  auto* text = dynamic_cast<CRXGUI_Cooking*>(Query(msc_wPrice));
  if (state == nullptr || state->GetItem(bySlot) == nullptr) {
    if (text != nullptr) {
      text->Release();
      text->Show(0);
    }
    m_mapMarkup.erase(msc_wPrice);
    return;
  }
  const DWORD price = state->GetPrice(bySlot);
  const std::wstring markup = vlm_stall::PriceMarkup(L"<Root><div Algin = Right><char>", price, L"</char></Root>");
  m_mapMarkup[msc_wPrice] = markup;
  vlm_stall::ShowPriceText(text, markup, price);
}

void CVLMClient_GUI_Vendor::SetStallName(const std::wstring& strStallName) {
  if (auto* text = dynamic_cast<CRXGUI_Cooking*>(Query(msc_wName))) {
    SetMarkup(text, VendorName(strStallName, L"Left"));
    text->SetClip(0, 0, 150, 20);
    text->Show(1);
  }
}

void CVLMClient_GUI_Vendor::Open(const std::wstring& strStallName, DWORD dwOwnerID) {
  if (m_bShow != 0) {
    // A stall still on screen is dropped first: the window is emptied before m_Vendor deletes the
    // items it was showing, and goods of the old stall cannot mix with the new ones.
    Close();
    if (CVLMClient_Vendor* state = VendorState()) state->Clear();
  }
  // An owner who is not found does not stop the opening; the owner's name is then empty and no
  // board is marked as visited.
  CVLMClient_Player* owner = g_Global.GetPlayer(dwOwnerID);
  const struct {
    WORD id;
    std::wstring name;
  } names[] = {{msc_wName, strStallName}, {msc_wOwner, owner != nullptr ? owner->m_strName : std::wstring()}};
  for (const auto& n : names) {
    if (auto* text = dynamic_cast<CRXGUI_Cooking*>(Query(n.id))) {
      SetMarkup(text, VendorName(n.name, L"Center"));
      text->Show(1);
    }
  }
  if (owner != nullptr) owner->m_Board.MarkStallVisited();
  if (g_Global.m_pHero != nullptr) g_Global.m_pHero->m_Booth.AddVisitedStall(dwOwnerID);
  m_dwOwnerID = dwOwnerID;
  Show(1);
}

// Clears the display and the selection, so Buy cannot act on a slot of the previous stall. The
// goods stay in m_Vendor until its Clear is called, and no message is sent.
void CVLMClient_GUI_Vendor::Close() {
  for (BYTE slot = 0; slot < msc_bySlots; ++slot) ClearSlot(slot);
  if (auto* text = dynamic_cast<CRXGUI_Cooking*>(Query(msc_wPrice))) {
    text->Release();
    text->Show(0);
  }
  m_mapMarkup.erase(msc_wPrice);
  m_nSelSlot = 0;
  if (m_pSelFrame != nullptr) m_pSelFrame->Show(0);
  Show(0);
}

// Sends nothing itself: it checks the lock, the selection and the bag, then leaves the purchase to
// the input box. The item is looked up again because the goods may have gone since the slot was
// selected.
void CVLMClient_GUI_Vendor::Buy() {
  if (g_Global.m_PWD2.CheckLock() == 0) return;
  CVLMClient_Vendor* state = VendorState();
  if (state == nullptr || m_nSelSlot == 0) return;
  const BYTE slot = static_cast<BYTE>(m_nSelSlot - 1);
  CVLMClient_Item* item = state->GetItem(slot);
  if (item == nullptr) return;
  if (g_Global.m_pHero->m_Bag.IsFull() != 0) {
    vlm_plug_text::ShowNotice(1522);
    return;
  }
  if (auto* box = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput) {
    // The box gets the item id and the slot; the price is no argument of Open, so it is stored on
    // the box afterwards.
    box->Open(static_cast<int>(item->m_dwID), slot, 2);
    box->m_nPrice = static_cast<int>(state->GetPrice(slot));
  }
}

// Only code 1101 acts on buttons; 1001 and 1002 show and hide the slot tip. Both close buttons
// send the same message as Escape and leave the window visible. Selecting comes before showing the
// price, and a repeated click on the selected slot still refreshes the price.
int CVLMClient_GUI_Vendor::OnCommand(DWORD wParam, long lParam) {
  const WORD id = HIWORD(wParam);
  const WORD code = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_Vendor* state = VendorState();
  const bool slotButton = id >= vlm_stall::kButton && id < vlm_stall::kButton + msc_bySlots;
  const BYTE slot = static_cast<BYTE>(slotButton ? id - vlm_stall::kButton : 0);
  switch (code) {
    case 1101:
      if (id == msc_wBuy) {
        Buy();
      } else if (id == msc_wClose || id == msc_wClose2) {
        {
      CVLMCommon_Msg_CG_VendorClose msg;
      g_Global.Send(&msg);
    }
      } else if (slotButton) {
        SelectSlot(slot);
        ShowPrice(slot);
      }
      return 1;
    case 1001:
      if (slotButton && state != nullptr) vlm_stall::ShowSlotTip(*this, id, state->GetItem(slot), state->GetPrice(slot), 6, m_wTipControl);
      return 1;
    case 1002:
      vlm_stall::HideSlotTip(id, m_wTipControl);
      return 1;
    case 1301:
    case 1803: return 1;
    default: return 0;
  }
}

// The key is consumed even though the window is still shown afterwards, so the base dialog does
// not handle Escape as well.
int CVLMClient_GUI_Vendor::OnKeyDown(DWORD key, long data) {
  if (key == 27 && m_bShow != 0) {
    {
      CVLMCommon_Msg_CG_VendorClose msg;
      g_Global.Send(&msg);
    }
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

// The slot effects come after the dialog to lie over its icons, and they stand still while the
// window is hidden.
void CVLMClient_GUI_Vendor::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  if (m_bShow == 0) return;
  for (CVLMClient_GUIEffect& e : m_SlotEffects) e.Draw(dt);
}
