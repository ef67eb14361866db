/*
 * Draws the hero's own stall and turns clicks in it into requests. Calls such as SetItem,
 * ClearSlot and AddSaleLog update the controls, while OnCommand sorts control events and sends a
 * message, opens an input box or passes a slot click to SlotClicked. Offers and prices are read
 * from the hero's m_Booth, which the window does not write; m_bySelSlot links a slot click to a
 * later take-off or re-price. Init must run once the controls exist, since it caches the selection
 * frame. AddSaleLog and Reset read m_Booth, so they have to run before the offers concerned are
 * cleared there.
 */
#include "VLMClient_GUI_Booth.h"

#include <cmath>
#include <ctime>
#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Rich.h"
#include "VLMClient_Booth.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Cursor.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_ItemLink.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Menu.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_ModalChain.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_GUI_MsgMoneyInput.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_BoxNames.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_Player.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMClient_StallSlots.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"

namespace {

CVLMClient_GUI_Chain& BoothChain() { return g_Global.m_GUI_Mgr.m_Chain; }

// Null while there is no hero, so callers test it. The stall is a member of the hero, so the
// pointer is fetched per call and must not be kept beyond the hero's life.
CVLMClient_Booth* BoothState() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_Booth : nullptr; }

// The name is free text, so it goes into a CDATA section, where a character such as < is shown
// instead of starting a tag.
std::wstring BoothCentredName(const std::wstring& strName) {
  return L"<Root><div Algin = Center><char><![CDATA[" + vlm_markup::CDataText(strName) + L"]]></char></Root>";
}

// A client text as one markup line (texts are plain; markup of their own is kept).
std::wstring BoothTextMarkup(const std::wstring& strText, const wchar_t* pszDiv) {
  // rfind with position 0 is a starts-with test. Text that already has its own root is returned
  // untouched, because wrapping it would nest one root in another and escape its tags.
  if (strText.rfind(L"<Root>", 0) == 0) return strText;
  return std::wstring(L"<Root><div ") + pszDiv + L"><char>" + vlm_markup::MarkupText(strText) + L"</char></div></Root>";
}

}  // namespace

CVLMClient_GUI_Booth::CVLMClient_GUI_Booth() : m_wTipControl(0), m_bySelSlot(0), m_pSelFrame(nullptr) {}

CVLMClient_GUI_Booth::~CVLMClient_GUI_Booth() = default;

// Until this has run m_pSelFrame is null, and SelectSlot then changes the selection without moving
// a frame.
void CVLMClient_GUI_Booth::Init() {
  m_pSelFrame = Query(msc_wSelFrame);
  if (auto* help = dynamic_cast<CRXGUI_Cooking*>(Query(msc_wHelp))) {
    SetMarkup(help, BoothTextMarkup(vlm_plug_text::QueryText(1612), L"Algin = Left"));
    help->SetClip(0, 0, 512, 512);
  }
}

CRXGUI_Button* CVLMClient_GUI_Booth::GetSlotButton(BYTE bySlot) { return vlm_stall::SlotButton(*this, bySlot); }
CRXGUI_ImageList* CVLMClient_GUI_Booth::GetSlotIcon(BYTE bySlot) { return vlm_stall::SlotIcon(*this, bySlot); }
CRXGUI_Cooking* CVLMClient_GUI_Booth::GetSlotCount(BYTE bySlot) { return vlm_stall::SlotCount(*this, bySlot); }
CRXGUI_ImageList* CVLMClient_GUI_Booth::GetSlotFrame(BYTE bySlot) { return vlm_stall::SlotFrame(*this, bySlot); }

void CVLMClient_GUI_Booth::SetSlotFrame(BYTE byFrame, BYTE bySlot) {
  if (CRXGUI_ImageList* frame = GetSlotFrame(bySlot)) frame->SetFrame(byFrame);
}

bool CVLMClient_GUI_Booth::SetSlotIcon(DWORD dwResID, BYTE bySlot) { return vlm_stall::SetIcon(*this, dwResID, bySlot); }

// A count of 1 is shown as no number at all, and its entry leaves m_mapMarkup so that the map does
// not keep text the control has dropped. Any other count is written out, 0 included.
void CVLMClient_GUI_Booth::SetSlotCount(BYTE byCount, BYTE bySlot) {
  CRXGUI_Cooking* text = GetSlotCount(bySlot);
  if (text == nullptr) return;
  if (byCount == 1) {
    text->Release();
    text->Show(0);
    m_mapMarkup.erase(static_cast<WORD>(text->m_wID));
    return;
  }
  SetMarkup(text, L"<Root><div Algin = Right><char Stroke = 0xff1c1c1c>" + std::to_wstring(byCount) +
                      L"</char></div></Root>");
  text->SetClip(0, 0, 38, 20);
  text->Show(1);
}

// Keeps the control and m_mapMarkup in step, so rich text set as a whole should go through here.
// pText must not be null; callers test the Query result first.
void CVLMClient_GUI_Booth::SetMarkup(CRXGUI_Cooking* pText, const std::wstring& strMarkup) {
  pText->SetXML(strMarkup.c_str(), 0, 1, 0);
  m_mapMarkup[static_cast<WORD>(pText->m_wID)] = strMarkup;
}

void CVLMClient_GUI_Booth::SetItem(CVLMClient_Item* pItem, BYTE bySlot) {
  if (pItem == nullptr || bySlot >= msc_bySlots) return;
  SetSlotIcon(pItem->GetResID(), bySlot);
  if (CRXGUI_ImageList* icon = GetSlotIcon(bySlot)) icon->Show(1);
  SetSlotCount(pItem->m_byCount, bySlot);
  SetSlotFrame(GetItemStateFrame(pItem, pItem->m_dwTypeID), bySlot);
  // The sound belongs to the item's resource, so an item without a resource, or whose resource
  // names no sound, is placed silently.
  if (pItem->m_pItemRes != nullptr && !pItem->m_pItemRes->m_wstrSound.empty())
    g_Global.m_SoundMgr.CreateWaveSound(pItem->m_pItemRes->m_wstrSound, 0, 1);
  vlm_stall::PlayEffect(m_SlotEffects[bySlot], pItem, GetSlotButton(bySlot));
}

// Resets only what the slot shows; the offer in m_Booth stays, and the price text is left to
// ClearPriceText. The effect is stopped too, otherwise Draw would go on drawing it over an empty
// slot.
void CVLMClient_GUI_Booth::ClearSlot(BYTE bySlot) {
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
  if (CRXGUI_Button* button = GetSlotButton(bySlot)) button->SetText(std::wstring(), 0, 0xffffffffu, "", 12, 0);
  m_SlotEffects[bySlot].Stop();
}

void CVLMClient_GUI_Booth::ClearPriceText() {
  if (auto* text = dynamic_cast<CRXGUI_Cooking*>(Query(msc_wPrice))) {
    text->Release();
    text->Show(0);
  }
  m_mapMarkup.erase(msc_wPrice);
}

// Emptiness is judged by HasSlotItem, that is by a price other than 0, and not by whether the bag
// still holds the item.
void CVLMClient_GUI_Booth::ShowPrice(BYTE bySlot) {
  CVLMClient_Booth* state = BoothState();
  if (state == nullptr || !state->HasSlotItem(bySlot)) {
    ClearPriceText();
    return;
  }
  const DWORD price = state->GetPrice(bySlot);
  const std::wstring markup = vlm_stall::PriceMarkup(L"<Root><div Algin = Right><char>", price, L"</char></div></Root>");
  auto* text = dynamic_cast<CRXGUI_Cooking*>(Query(msc_wPrice));
  m_mapMarkup[msc_wPrice] = markup;
  vlm_stall::ShowPriceText(text, markup, price);
}

// m_bySelSlot changes even if the frame or the button is missing, because the take-off and
// re-price commands depend on the index and not on the picture.
void CVLMClient_GUI_Booth::SelectSlot(BYTE bySlot) {
  if (bySlot == m_bySelSlot || bySlot >= msc_bySlots) return;
  CRXGUI_Button* button = GetSlotButton(bySlot);
  if (m_pSelFrame != nullptr && button != nullptr) {
    m_pSelFrame->SetPos(button->m_nX, button->m_nY);
    m_pSelFrame->Show(1);
  }
  m_bySelSlot = bySlot;
}

// The log and its frame each flip their own state, so they appear together only if both were
// hidden or both shown before. Reset hides both, which keeps them paired.
void CVLMClient_GUI_Booth::ToggleSaleLog() {
  for (WORD id : {msc_wLog, msc_wLogFrame}) {
    if (CRXGUI_Control* control = Query(id)) control->Show(control->m_bShow != 0 ? 0 : 1);
  }
}

uint64_t CVLMClient_GUI_Booth::SaleTax(uint64_t qwTotal) {
  // The negated comparison also catches NaN, for which every ordered comparison is false. With a
  // rate of 0.25 a total of 999 gives 249.75, truncated to a tax of 249.
  const double rate = CVLMCommon::m_TableConfig.m_fValue42;
  if (!(rate > 0.0) || !std::isfinite(rate)) return 0;
  const double tax = std::trunc(static_cast<double>(qwTotal) * rate);
  // Converting a double that does not fit in 64 bits is undefined in C++. The limit is 2^64 -
  // 2048, the largest double below 2^64, so results from there up are capped before the cast.
  if (tax >= 18446744073709549568.0) return UINT64_MAX;
  return static_cast<uint64_t>(tax);
}

// The item is found through the stall slot, so the sale has to be logged while the slot still
// names its bag item; once it is cleared, nothing is written.
void CVLMClient_GUI_Booth::AddSaleLog(DWORD dwBuyerID, BYTE bySlot, DWORD dwPrice, BYTE byCount) {
  CVLMClient_Player* buyer = g_Global.FindPlayer(dwBuyerID);
  CVLMClient_Booth* state = BoothState();
  CVLMClient_Item* item = state != nullptr ? state->GetSlotItem(bySlot) : nullptr;
  if (buyer == nullptr || item == nullptr) return;
  const std::wstring link = CVLMClient_GUI_ItemLink::GetItemLinkXML(item->m_dwID, item->m_dwTypeID);
  // One factor is widened before multiplying, since the product can pass 32 bits: 99 pieces at
  // 100,000,000 make 9,900,000,000, above the DWORD limit of 4,294,967,295.
  const uint64_t total = static_cast<uint64_t>(byCount) * dwPrice;
  const uint64_t tax = SaleTax(total);
  const std::wstring money = CVLMClient_Hero::FormatMoney(1, total);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  wchar_t clock[16];
  swprintf(clock, 16, L"[%02d:%02d]", local.tm_hour, local.tm_min);
  const std::wstring& name = buyer->m_strName;
  // The Data attribute carries the buyer's name behind an x, the mark by which LinkClicked tells a
  // player link from other links. The name is escaped in two ways because it appears both as an
  // attribute value and as CDATA content.
  std::wstring line =
      std::wstring(L"<Root><div Algin = Left Stroke = ff221f0d Color = ff95cfb0>\t\t<char>") + clock +
      L"</char>\t\t<char Color = ff03e0cd FoucsColor = ff6dfaee DownColor = ff6dfaee UnderLine = ff03e0cd ClickID = " +
      std::to_wstring(dwBuyerID) + L" Data = \"x" + vlm_markup::MarkupText(name) + L"\"><![CDATA[" +
      vlm_markup::CDataText(name) + L"]]></char>\t\t<char>花费" + vlm_markup::MarkupText(money) + L"购买了" +
      std::to_wstring(byCount) + L"个</char>\t\t<char>" + link + L"</char>\t\t</div></Root>";
  auto* log = dynamic_cast<CRXGUI_Rich*>(Query(msc_wLog));
  if (log != nullptr) log->SetXML(line.c_str(), 1, 0);
  // Lines are added to the stored text rather than replacing it, and this happens even when the
  // log control is missing.
  std::wstring& kept = m_mapMarkup[msc_wLog];
  kept += line;
  if (tax != 0) {
    const std::wstring taxLine =
        BoothTextMarkup(vlm_plug_text::FormatText(1614, {std::to_wstring(tax)}), L"Algin = Left Color = ff95cfb0");
    if (log != nullptr) log->SetXML(taxLine.c_str(), 1, 0);
    kept += taxLine;
  }
  // Moves the scroll bar to its end so the newest lines are in view; it comes last so that the tax
  // line is counted too.
  if (log != nullptr) log->m_ScrollBar.m_Slider.SetValue(log->m_ScrollBar.m_Slider.m_nMax);
}

void CVLMClient_GUI_Booth::SetNames(const std::wstring& strStallName) {
  SetStallName(strStallName);
  if (auto* owner = dynamic_cast<CRXGUI_Cooking*>(Query(msc_wOwner))) {
    SetMarkup(owner, BoothCentredName(g_Global.m_pHero != nullptr ? g_Global.m_pHero->m_strName : std::wstring()));
    owner->Show(1);
  }
}

void CVLMClient_GUI_Booth::SetStallName(const std::wstring& strStallName) {
  if (auto* text = dynamic_cast<CRXGUI_Cooking*>(Query(msc_wName))) {
    SetMarkup(text, BoothCentredName(strStallName));
    text->SetClip(0, 0, 110, 20);
    text->Show(1);
  }
}

// Run this before m_Booth.ClearAll: the bag slots to unlock are read from the offers, and with
// those gone the bag slots would stay locked. An offer whose bag item no longer exists is skipped.
// No message is sent and m_Booth is not changed.
void CVLMClient_GUI_Booth::Reset() {
  CVLMClient_Booth* state = BoothState();
  for (BYTE slot = 0; slot < msc_bySlots; ++slot) {
    ClearSlot(slot);
    if (state != nullptr && state->GetSlotItem(slot) != nullptr) vlm_stall::UnlockBagSlot(state->GetSlot(slot)->byBagSlot);
  }
  ClearPriceText();
  if (auto* log = dynamic_cast<CRXGUI_Rich*>(Query(msc_wLog))) {
    log->SetXML(L"", 0, 0);
    log->Show(0);
  }
  m_mapMarkup.erase(msc_wLog);
  if (CRXGUI_Control* frame = Query(msc_wLogFrame)) frame->Show(0);
  Show(0);
}

// A click while an item is being dragged offers that item; any other click shows the slot's price.
// The drag ends in both outcomes: an accepted item leaves its source button disabled while the
// price is asked, a refused one gets its source icon put back to frame 0.
void CVLMClient_GUI_Booth::SlotClicked(BYTE bySlot) {
  CVLMClient_GUI_Chain& chain = BoothChain();
  CVLMClient_Booth* state = BoothState();
  SelectSlot(bySlot);
  if (chain.m_pDragItem != nullptr) {
    CVLMClient_Item* dragged = chain.m_pDragItem;
    if (state != nullptr && state->CanPutItem(dragged)) {
      if (auto* source = dynamic_cast<CRXGUI_Button*>(chain.GetDragSourceButton())) source->Disable(1);
      // A drop on an occupied slot does not replace the offer. It passes 255, so the item goes to
      // a free slot instead: dropped on a taken slot 4 the box gets 255, on an empty slot 4 it
      // gets 4.
      if (auto* box = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgMoneyInput)
        box->Open(2, dragged->m_byPlaceKind, state->HasSlotItem(bySlot) ? CVLMClient_Booth::msc_byAnySlot : bySlot);
    } else if (auto* icon = dynamic_cast<CRXGUI_ImageList*>(chain.GetDragSourceIcon())) {
      icon->SetFrame(0);
    }
    chain.m_pDragItem = nullptr;
    g_Global.m_GUI_Mgr.m_Cursor.SetDragIcon(nullptr, 0);
    return;
  }
  ShowPrice(bySlot);
}

// The first character picks the action: x opens the player menu for the name after it, M goes to
// the hero's auto-walk, and data made of digits alone is an item id to query. The entry is taken
// off the list first, so it is not handled twice.
void CVLMClient_GUI_Booth::LinkClicked() {
  auto* log = dynamic_cast<CRXGUI_Rich*>(Query(msc_wLog));
  if (log == nullptr || log->m_Cooking.m_listClickData.empty()) return;
  const std::wstring data = log->m_Cooking.m_listClickData.front();
  log->m_Cooking.m_listClickData.pop_front();
  if (data.empty()) return;
  if (data[0] == L'x') {
    const std::wstring name = data.substr(1);
    if (g_Global.m_pHero != nullptr && name == g_Global.m_pHero->m_strName) return;
    if (CVLMClient_GUI_Menu* menu = BoothChain().m_pMenu) menu->ShowForName(name, 2);
    return;
  }
  if (data[0] == L'M') {
    if (g_Global.m_pHero != nullptr) g_Global.m_pHero->m_AutoWalk.DoLink(data);
    return;
  }
  DWORD id = 0;
  // Builds the number digit by digit, so "123" runs through 1, 12 and 123. One other character
  // drops the whole link.
  for (wchar_t c : data) {
    if (c < L'0' || c > L'9') return;  // not an item id
    id = id * 10 + static_cast<DWORD>(c - L'0');
  }
  log->m_Cooking.m_listClickData.clear();
  vlm_request::Send<CVLMCommon_Msg_C2G_QueryItemLink>(vlm_request::R_NONE, id);
}

int CVLMClient_GUI_Booth::OnCommand(DWORD wParam, long lParam) {
  // The base dialog sees the command first; if it handled it, nothing below runs.
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  const WORD code = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_Booth* state = BoothState();
  // Button ids start at 1, so id 5 is slot 4. For other controls slot is 0, which is also a real
  // slot, so slotButton must be tested before slot is used.
  const bool slotButton = id >= vlm_stall::kButton && id < vlm_stall::kButton + msc_bySlots;
  const BYTE slot = static_cast<BYTE>(slotButton ? id - vlm_stall::kButton : 0);
  switch (code) {
    case 1001:
      if (slotButton && state != nullptr) vlm_stall::ShowSlotTip(*this, id, state->GetSlotItem(slot), state->GetPrice(slot), 2, m_wTipControl);
      return 1;
    case 1002:
      vlm_stall::HideSlotTip(id, m_wTipControl);
      return 1;
    case 1101:
    case 1103:
      break;
    case 1501:
      if (id == msc_wLog) LinkClicked();
      return 1;
    case 1301:
    case 1803: return 1;
    default: return 0;
  }
  switch (id) {
    case msc_wClose: {
      CVLMCommon_Msg_CG_BoothClose msg;
      g_Global.Send(&msg);
    } break;
    case msc_wTakeOff:
      // With an empty slot selected no request goes out. The slot keeps its item on screen after
      // sending, until ClearSlot is called.
      if (state != nullptr && state->HasSlotItem(m_bySelSlot)) {
        CVLMCommon_Msg_CG_BoothSetPrice msg;
        msg.FillChange(m_bySelSlot, 2, 0);
        g_Global.Send(&msg);
      }
      break;
    case msc_wReprice:
      if (state != nullptr && state->HasSlotItem(m_bySelSlot)) {
        if (auto* box = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgMoneyInput) box->Open(3, m_bySelSlot, 255);
      }
      break;
    case msc_wRename:
      if (auto* box = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput) box->Open(0, 0, 4);
      break;
    case msc_wHide: Show(0); break;
    case msc_wLogToggle: ToggleSaleLog(); break;
    default:
      if (slotButton) SlotClicked(slot);
      break;
  }
  return 1;
}

// Escape (27) only hides the window; unlike the close button it sends no message, so the stall
// stays open.
int CVLMClient_GUI_Booth::OnKeyDown(DWORD key, long data) {
  if (key == 27 && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

// Effects are drawn after the dialog so they lie on top of the icons. While the window is hidden
// they are not drawn and receive no time.
void CVLMClient_GUI_Booth::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  if (m_bShow == 0) return;
  for (CVLMClient_GUIEffect& e : m_SlotEffects) e.Draw(dt);
}
