/*
 * Shows the goods, prices and buy-back items of the shop held in the hero's m_Shop and turns
 * button events into buying, selling, buying back and repairing. The shop state is fetched anew on
 * each use and is null without a hero. The refresh methods empty a slot before they fill it, so a
 * failed fill leaves no old item behind. Exchange shops take their goods from the rows of
 * m_Exchange by slot number, other shops from the goods list through GoodsIndex; drawing, tips and
 * buying have to make this choice alike.
 */
#include "VLMClient_GUI_Shop.h"

#include <algorithm>
#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXSound_Mgr.h"
#include "VLMClient_Equip.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Cursor.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_BoxNames.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_Request.h"
#include "VLMClient_Shop.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Item.h"
#include "VLMCommon_Table_ItemMgr.h"

namespace {

// The first %s takes an escaped name, the second a price that is already markup, so the price must
// not be escaped again.
const wchar_t* const kShopGoodsMarkup =
    L"<Root><div Algin = Left><char Stroke = ff221f0d>%s</char><br Gap = 0/></div>\t\t<div Algin = Right><char>%s</char>"
    L"<br Gap =0></div></Root>";
const wchar_t* const kShopTableGoodsMarkup =
    L"<Root><div Algin = Left><char Stroke = ff221f0d>%s</char><br Gap = 0/></div>\t\t   <div Algin = Right><char>%s</char>"
    L"<br Gap =0></div></Root>";
const wchar_t* const kPageMarkup = L"<Root><div Algin = Center><char Stroke =ff1c1c1c >%d/%d</char></div></Root>";

// Null while there is no hero, so callers have to check it before reading the shop.
CVLMClient_Shop* ShopState() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_Shop : nullptr; }

// Escapes the table's name for use in markup; a type without a table row gives an empty name.
std::wstring ShopItemName(DWORD dwTypeID) {
  const CVLMCommon_Table_Item* pRow = CVLMCommon::m_TableItemMgr.Query(dwTypeID);
  return pRow != nullptr ? vlm_markup::MarkupText(pRow->m_wstrName) : std::wstring();
}

std::wstring ShopFill2(const wchar_t* pszFormat, const std::wstring& a, const std::wstring& b) {
  return (CVLMClient_TextFormat(pszFormat) % a % b).Str();
}

}  // namespace

CVLMClient_GUI_Shop::CVLMClient_GUI_Shop() {}

CVLMClient_GUI_Shop::~CVLMClient_GUI_Shop() {
  for (CVLMClient_GUIEffect& e : m_BuyBackEffect) e.Release();
}

// Slots count from 0 while control ids don't: slot 0 is button 1, icon 1001 and text 2001. The
// cast gives null when the control is missing or of another class.
CRXGUI_ImageList* CVLMClient_GUI_Shop::GetGoodsIcon(BYTE bySlot) {
  return dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(1001 + bySlot)));
}
CRXGUI_Cooking* CVLMClient_GUI_Shop::GetGoodsText(BYTE bySlot) {
  return dynamic_cast<CRXGUI_Cooking*>(Query(static_cast<WORD>(2001 + bySlot)));
}
CRXGUI_Button* CVLMClient_GUI_Shop::GetGoodsButton(BYTE bySlot) {
  return dynamic_cast<CRXGUI_Button*>(Query(static_cast<WORD>(1 + bySlot)));
}

// Counts 0 and 1 both clear the caption, so a single piece shows no number and the clear methods
// can simply pass 0.
void CVLMClient_GUI_Shop::Caption(CRXGUI_Button* pButton, BYTE byCount) {
  if (pButton == nullptr) return;
  if (byCount < 2) {
    pButton->SetText(std::wstring(), 0, 0xffffffffu, "", 12, 0);
    return;
  }
  pButton->SetText(std::to_wstring(byCount), 5, 0xffffffffu, g_Global.m_GUI_Mgr.m_strFont,
                   g_Global.m_GUI_Mgr.GetClientFontSize(9), 0);
}

// Removes icon, text and count together, so nothing of the previous goods remains when the slot
// isn't filled again.
void CVLMClient_GUI_Shop::ClearGoodsSlot(BYTE bySlot) {
  if (bySlot >= msc_bySlots) return;
  if (CRXGUI_ImageList* icon = GetGoodsIcon(bySlot)) {
    icon->Release();
    icon->Show(0);
  }
  if (CRXGUI_Cooking* text = GetGoodsText(bySlot)) {
    text->SetXML(L"", 0, 1, 0);
    text->Show(0);
  }
  Caption(GetGoodsButton(bySlot), 0);
}

// False means that no icon could be made, and the callers then leave the slot without text. The
// icon is also greyed when the slot's button is disabled, whatever bGrey says.
bool CVLMClient_GUI_Shop::SetGoodsIcon(DWORD dwTypeID, BYTE bySlot, bool bGrey) {
  CRXGUI_ImageList* icon = GetGoodsIcon(bySlot);
  if (icon == nullptr) return false;
  icon->Release();
  if (!CVLMClient_GUI_ItemIcon::CreateForType(*icon, dwTypeID, static_cast<WORD>(1001 + bySlot))) return false;
  CRXGUI_Button* button = GetGoodsButton(bySlot);
  CVLMClient_GUI_ItemIcon::SetGreyed(*icon, bGrey || (button != nullptr && button->IsDisable() != 0));
  return true;
}

// The icon comes first and decides: if it can't be made, no name, count or price is written.
void CVLMClient_GUI_Shop::SetGoods(DWORD dwTypeID, BYTE byCount, BYTE bySlot, bool bGrey) {
  if (bySlot >= msc_bySlots || dwTypeID == 0) return;
  if (!SetGoodsIcon(dwTypeID, bySlot, bGrey)) return;
  FillGoods(dwTypeID, byCount, bySlot);
}

// Expects a slot that SetGoodsIcon has already filled. A type missing from the item table gets
// neither caption nor price.
void CVLMClient_GUI_Shop::FillGoods(DWORD dwTypeID, BYTE byCount, BYTE bySlot) {
  const CVLMClient_Shop* pShop = ShopState();
  if (dwTypeID == 0 || pShop == nullptr || CVLMCommon::m_TableItemMgr.Query(dwTypeID) == nullptr) return;
  Caption(GetGoodsButton(bySlot), byCount);
  // The cast widens the unit price before the multiplication: 50,000,000 for each of 99 pieces is
  // 4,950,000,000, which would wrap in 32 bits.
  const uint64_t qwPrice = static_cast<uint64_t>(CVLMCommon_Item::GetBuyMoney(dwTypeID)) * byCount;
  std::wstring strPrice;
  // The token kind is priced in pieces of an item, so it uses the item formatter; the other kinds
  // are currencies and pass their kind on to the money formatter.
  if (pShop->m_byKind == CVLMClient_Shop::msc_byKindToken)
    strPrice = CVLMClient_Hero::FormatItemMoneyXML(CVLMClient_Shop::TokenItemType(), static_cast<DWORD>(qwPrice));
  else
    strPrice = CVLMClient_Hero::FormatMoneyXML(pShop->m_byKind, qwPrice, L"ffffffff", L"ff1c1c1c");
  CRXGUI_Cooking* text = GetGoodsText(bySlot);
  if (text == nullptr) return;
  text->SetXML(ShopFill2(kShopGoodsMarkup, ShopItemName(dwTypeID), strPrice).c_str(), 0, 1, 0);
  text->SetClip(0, 0, 100, 40);
  text->Show(1);
  if (pShop->m_byKind < 4) CVLMClient_Hero::AlignCurrencyIcon(pShop->m_byKind, qwPrice, text, 1);
}

// The counterpart of SetGoods for exchange rows: the price is a number of another item, taken from
// the row and not from the item table. No count is written, so the caption stays as ClearGoodsSlot
// left it.
void CVLMClient_GUI_Shop::SetTableGoods(DWORD dwTypeID, DWORD dwCurrencyItem, DWORD dwPrice, BYTE bySlot, bool bGrey) {
  if (bySlot >= msc_bySlots || dwTypeID == 0) return;
  if (!SetGoodsIcon(dwTypeID, bySlot, bGrey)) return;
  CRXGUI_Cooking* text = GetGoodsText(bySlot);
  if (text == nullptr) return;
  const std::wstring strPrice = CVLMClient_Hero::FormatItemMoneyXML(dwCurrencyItem, dwPrice);
  text->SetXML(ShopFill2(kShopTableGoodsMarkup, ShopItemName(dwTypeID), strPrice).c_str(), 0, 1, 0);
  text->SetClip(0, 0, 100, 40);
  text->Show(1);
}

DWORD CVLMClient_GUI_Shop::PageCount() const {
  const CVLMClient_Shop* pShop = ShopState();
  const DWORD dwCount = pShop != nullptr ? pShop->GoodsCount() : 0;
  // Rounds up: if a page held 10 slots, 21 goods would give (21 + 9) / 10 = 3 pages.
  const DWORD dwPages = (dwCount + msc_bySlots - 1) / msc_bySlots;
  // An empty shop still has one page, which keeps the lower bound of 1 valid wherever m_Page is
  // clamped.
  return dwPages == 0 ? 1 : dwPages;
}

// Pages count from 1. The clamp turns page 0 into 1 and page 5 of 3 into 3; on a single page both
// arrows are disabled.
void CVLMClient_GUI_Shop::RefreshPages() {
  const DWORD dwPages = PageCount();
  m_Page = std::min(std::max<DWORD>(m_Page, 1), dwPages);
  if (CRXGUI_Button* next = dynamic_cast<CRXGUI_Button*>(Query(msc_wNext))) next->Disable(m_Page >= dwPages ? 1 : 0);
  if (CRXGUI_Button* prev = dynamic_cast<CRXGUI_Button*>(Query(msc_wPrev))) prev->Disable(m_Page <= 1 ? 1 : 0);
  if (CRXGUI_Cooking* text = dynamic_cast<CRXGUI_Cooking*>(Query(msc_wPageText))) {
    CVLMClient_TextFormat fmt(kPageMarkup);
    fmt % m_Page % dwPages;
    text->SetXML(fmt.Str().c_str(), 0, 1, 0);
    text->SetClip(0, 0, 50, 15);
    text->Show(1);
  }
}

// Call this after the shop's goods or m_Page change. The page is brought into range before the
// loop because the goods of each slot are looked up for the current page.
void CVLMClient_GUI_Shop::RefreshGoods() {
  const CVLMClient_Shop* pShop = ShopState();
  m_Page = std::min(std::max<DWORD>(m_Page, 1), PageCount());
  for (BYTE n = 0; n < msc_bySlots; ++n) {
    // Done for every slot, including those past the last goods, so a short last page doesn't keep
    // items of the page before.
    ClearGoodsSlot(n);
    if (pShop == nullptr) continue;
    if (pShop->IsExchangeShop()) {
      // Exchange rows are indexed by the slot itself, not through GoodsIndex; Hover and Buy do the
      // same.
      if (n < pShop->m_Exchange.size()) {
        const CVLMClient_Shop::CExchangeRow& row = pShop->m_Exchange[n];
        SetTableGoods(row.m_dwItemTypeID, row.m_dwNeedItemTypeID, row.m_dwNeedCount, n, false);
      }
    } else {
      const DWORD g = GoodsIndex(n);
      // Type 0 marks an entry without goods, and its slot stays empty.
      if (g < pShop->m_byGoodsCount && pShop->GoodsType(g) != 0) SetGoods(pShop->GoodsType(g), 1, n, false);
    }
  }
  RefreshPages();
}

// Needs a slot below msc_byBuyBackSlots, as the effect array is indexed without a check. It
// returns early without an icon and then leaves caption and effect alone, so RefreshBuyBack clears
// the slot beforehand.
void CVLMClient_GUI_Shop::SetBuyBackSlot(CVLMClient_Item* pItem, BYTE bySlot) {
  CRXGUI_ImageList* icon = dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(msc_wBuyBackIcon + bySlot)));
  if (icon == nullptr || pItem == nullptr) return;
  icon->Release();
  // The item's own resource row (a mount's is its model's), else its type's.
  const WORD wIcon = static_cast<WORD>(msc_wBuyBackIcon + bySlot);
  // Both ways create the icon under the same control id; only the source of the picture differs.
  const bool bIcon =
      pItem->m_pItemRes != nullptr
          ? CVLMClient_GUI_ItemIcon::Create(*icon, pItem->m_pItemRes, wIcon,
                                            static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(g_Global.m_hWnd)))
          : CVLMClient_GUI_ItemIcon::CreateForType(*icon, pItem->m_dwTypeID, wIcon);
  if (!bIcon) return;
  CRXGUI_Button* button = dynamic_cast<CRXGUI_Button*>(Query(static_cast<WORD>(msc_wBuyBack + bySlot)));
  Caption(button, pItem->m_byCount);
  CVLMClient_GUIEffect& effect = m_BuyBackEffect[bySlot];
  int nEffect = 0;
  // Equipment brings its own slot effect, items of the other sort here share effect 25, and 0
  // means no effect.
  if (pItem->Sort() == CVLMCommon_Item::SORT_EQUIP) {
    if (const auto* equip = dynamic_cast<const CVLMClient_ItemEquip*>(pItem)) nEffect = equip->GetSlotEffectID();
  } else if (pItem->Sort() == CVLMCommon_Item::SORT_ZHUANGBEIZHIHUN) {
    nEffect = 25;
  }
  if (nEffect != 0) effect.Play(nEffect, button, 1, 0);
  else effect.Stop();
}

// Stops the effect too; otherwise Draw would go on animating it over an empty slot.
void CVLMClient_GUI_Shop::ClearBuyBackSlot(BYTE bySlot) {
  if (CRXGUI_ImageList* icon = dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(msc_wBuyBackIcon + bySlot)))) {
    icon->Release();
    icon->Show(0);
  }
  Caption(dynamic_cast<CRXGUI_Button*>(Query(static_cast<WORD>(msc_wBuyBack + bySlot))), 0);
  m_BuyBackEffect[bySlot].Stop();
}

void CVLMClient_GUI_Shop::RefreshBuyBack() {
  const CVLMClient_Shop* pShop = ShopState();
  for (BYTE n = 0; n < msc_byBuyBackSlots; ++n) {
    CVLMClient_Item* pItem = pShop != nullptr ? pShop->GetBuyBackItem(n) : nullptr;
    ClearBuyBackSlot(n);
    if (pItem != nullptr) SetBuyBackSlot(pItem, n);
  }
}

// Works from m_bShow after the base call, not from the argument. Hiding resets the page, so the
// next shop opens on page 1, and reports event 5 to the special task.
void CVLMClient_GUI_Shop::Show(int bShow) {
  CRXGUI_Dialog::Show(bShow);
  if (m_bShow == 0) {
    m_Page = 1;
    g_Global.m_SpecialTask.FinishStepOnEvent(5);
    return;
  }
  const CVLMClient_Shop* pShop = ShopState();
  if (pShop == nullptr) return;
  // Both repair buttons are disabled in a shop that doesn't deal in money.
  const int bDisable = pShop->PaysInMoney() ? 0 : 1;
  for (WORD id : {msc_wRepairOne, msc_wRepairAll})
    if (CRXGUI_Button* b = dynamic_cast<CRXGUI_Button*>(Query(id))) b->Disable(bDisable);
}

// An exchange shop is simply hidden here. For any other shop this only sends the close message,
// and the window stays up until Show(0) is called.
void CVLMClient_GUI_Shop::Close() {
  const CVLMClient_Shop* pShop = ShopState();
  if (pShop != nullptr && pShop->IsExchangeShop()) {
    Show(0);
    return;
  }
  CVLMCommon_Msg_CG_ShopClose msg;
  g_Global.Send(&msg);
}

int CVLMClient_GUI_Shop::OnKeyDown(DWORD dwKey, long lData) {
  if (dwKey == 27 && m_bShow != 0) {
    // Goes through Close rather than Show(0), so that Escape sends the close message just as the
    // close button does.
    Close();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(dwKey, lData);
}

void CVLMClient_GUI_Shop::Draw(double dFrameSeconds, int nDebug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dFrameSeconds, nDebug, pCache);
  if (m_bShow == 0) return;
  // Drawn after the dialog so that the effects lie on top of the item icons.
  for (CVLMClient_GUIEffect& e : m_BuyBackEffect) e.Draw(dFrameSeconds);
}

// Shows the tip for a goods or buy-back button. m_TipControl is set only once a tip was really
// shown, which lets the leave event tell whether there is one to hide.
void CVLMClient_GUI_Shop::Hover(WORD wID) {
  CRXGUI_Control* control = Query(wID);
  CVLMClient_Shop* pShop = ShopState();
  if (control == nullptr || pShop == nullptr) return;
  const int pos[2] = {m_nX, m_nY};
  CVLMClient_GUI_EquipTipHelper& tips = g_Global.m_GUI_Mgr.m_Chain.m_TipHelper;
  if (wID >= 1 && wID <= msc_bySlots) {
    const BYTE s = static_cast<BYTE>(wID - 1);
    DWORD dwType = 0;
    if (pShop->IsExchangeShop()) {
      if (s < pShop->m_Exchange.size()) dwType = pShop->m_Exchange[s].m_dwItemTypeID;
    } else if (GoodsIndex(s) < pShop->m_byGoodsCount) {
      dwType = pShop->GoodsType(GoodsIndex(s));
    }
    if (dwType == 0) return;
    tips.ShowItemTip(pos, control, dwType, nullptr, 0, true, 5);
    m_TipControl = wID;
  } else if (wID >= msc_wBuyBack && wID < msc_wBuyBack + msc_byBuyBackSlots) {
    CVLMClient_Item* pItem = pShop->GetBuyBackItem(wID - msc_wBuyBack);
    if (pItem == nullptr) return;
    // The item itself is passed along, so the tip can describe this very piece; goods on sale have
    // only their type.
    tips.ShowItemTip(pos, control, pItem->m_dwTypeID, pItem, 10, true, 5);
    m_TipControl = wID;
  }
}

// Sends nothing itself: it opens a question or a count box. An item the shop refuses returns
// before the drag is cleared, so it stays on the cursor.
void CVLMClient_GUI_Shop::Sell(CVLMClient_Item* pItem) {
  CVLMClient_Shop* pShop = ShopState();
  if (pShop == nullptr || !pShop->CanSell(pItem)) return;
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  // Pointer and cursor icon are reset together; with the pointer left set, OnCommand would treat
  // the next click as another drop.
  chain.m_pDragItem = nullptr;
  g_Global.m_GUI_Mgr.m_Cursor.SetDragIcon(nullptr, 0);
  // The boxes get the bag slot and the count, not the item pointer, so nothing here holds on to
  // the item while the player decides.
  const BYTE bySlot = pItem->m_byPlaceKind;
  const auto* equip = dynamic_cast<const CVLMClient_ItemEquip*>(pItem);
  // Valuable equipment is confirmed through question 26 and doesn't reach the count box.
  if (pItem->Sort() == CVLMCommon_Item::SORT_EQUIP && equip != nullptr && equip->IsValuable()) {
    g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirmEx(L"该装备属于贵重物品，你确定要出售吗", 26, bySlot, pItem->m_byCount);
    if (chain.m_pBag != nullptr)
      if (CRXGUI_ImageList* icon = chain.m_pBag->GetSlotIcon(bySlot)) icon->SetFrame(0);
    return;
  }
  if (CVLMClient_GUI_MsgBoxInput* box = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput)
    box->Open(pItem->m_byCount, bySlot, 7);
}

// With bOnePiece one piece is requested at once; otherwise the count box opens and this method
// sends nothing.
void CVLMClient_GUI_Shop::Buy(BYTE bySlot, bool bOnePiece) {
  CVLMClient_Shop* pShop = ShopState();
  if (pShop == nullptr) return;
  if (!bOnePiece && g_Global.m_PWD2.CheckLock() == 0) return;
  const DWORD g = pShop->IsExchangeShop() ? bySlot : GoodsIndex(bySlot);
  // A count of 0 means that none can be bought now, and the click ends without a message.
  const DWORD dwMost = pShop->GetBuyableCount(g);
  if (dwMost == 0) return;
  // The key is the row's goods id in an exchange shop and the goods index in any other. The wide
  // signed type holds every DWORD index and still leaves negative values for a missing id.
  const long long llKey = pShop->IsExchangeShop() ? pShop->GetGoodsID(g) : static_cast<long long>(g);
  if (llKey < 0) return;
  if (!bOnePiece) {
    // The box gets the largest count allowed and the key; 8 marks a purchase, as 7 marks a sale in
    // Sell.
    if (CVLMClient_GUI_MsgBoxInput* box = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput)
      box->Open(static_cast<int>(dwMost), static_cast<int>(llKey), 8);
    return;
  }
  // The exchange request names the shop and its NPC value besides the goods id, while the ordinary
  // one carries only the goods index and the count.
  if (pShop->IsExchangeShop()) {
    vlm_request::Send<CVLMCommon_Msg_C2G_ShopBuy>(vlm_request::R_NONE, pShop->m_dwShopID, pShop->m_dwNpcValue,
                                                   static_cast<DWORD>(llKey), static_cast<WORD>(1));
  } else {
    vlm_request::Send<CVLMCommon_Msg_CG_ShopBuyItem>(vlm_request::R_NONE, static_cast<BYTE>(g), static_cast<WORD>(1));
  }
}

// The control id is in the high word of wParam and the event in the high word of lParam. Pointer
// and one-piece events return inside the switch; only 1101 and 1103 go on to the button actions
// below.
int CVLMClient_GUI_Shop::OnCommand(DWORD wParam, long lParam) {
  CRXGUI_Dialog::OnCommand(wParam, lParam);
  const WORD c = HIWORD(wParam);
  const WORD e = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_Shop* pShop = ShopState();
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  switch (e) {
    case 1001:
      Hover(c);
      return 1;
    case 1002:
      // Leaving a control that didn't open the current tip must not hide it.
      if (c == m_TipControl) {
        CVLMClient_GUI_EquipTipHelper::HideAll();
        m_TipControl = 0;
      }
      return 1;
    case 1101:
    case 1103:
      break;
    case 1201:
      // Ignored while an item is being dragged, so that a drop can't turn into a purchase.
      if (chain.m_pDragItem == nullptr && c >= 1 && c <= msc_bySlots) Buy(static_cast<BYTE>(c - 1), true);
      return 1;
    default: return 1;
  }
  // Handled before the drag check, so pages can be turned with an item on the cursor.
  if (c == msc_wNext || c == msc_wPrev) {
    // The increment may run past the last page; RefreshGoods clamps it before anything is read.
    if (c == msc_wNext) ++m_Page;
    else if (m_Page > 1) --m_Page;
    RefreshGoods();
    return 1;
  }
  // While dragging, a click on controls 1 to 199 offers the item for sale and any other control
  // does nothing, so close, repair and buying don't react to a drop.
  if (chain.m_pDragItem != nullptr) {
    if (c >= 1 && c < 200) Sell(chain.m_pDragItem);
    return 1;
  }
  if (pShop == nullptr) return 1;
  if (c == msc_wClose) {
    Close();
  } else if (c == msc_wRepairOne) {
    // Only switches the cursor mode; no repair is requested at this point.
    g_Global.m_GUI_Mgr.m_Cursor.SetMode(6, 1);
  } else if (c == msc_wRepairAll) {
    CVLMClient_Hero* pHero = g_Global.m_pHero;
    // With nothing to repair the cost is 0, and neither message nor sound follows.
    if (pHero != nullptr && pHero->m_Equip.GetRepairCost(nullptr) != 0) {
      CVLMCommon_Msg_C2G_RepairAll msg;
      g_Global.Send(&msg);
      g_Global.m_SoundMgr.CreateWaveSound(L"Music/ui/修理.wav", 0, 1);
    }
  } else if (c >= msc_wBuyBack && c < msc_wBuyBack + msc_byBuyBackSlots) {
    const BYTE b = static_cast<BYTE>(c - msc_wBuyBack);
    if (pShop->CanBuyBack(b)) {
      CVLMCommon_Msg_CG_Shop4 msg;
      msg.Fill(b);
      g_Global.Send(&msg);
      // Disabled as soon as the request is out, so a second click can't ask for the same item
      // again.
      if (CRXGUI_Button* button = dynamic_cast<CRXGUI_Button*>(Query(c))) button->Disable(1);
    }
  } else if (c >= 1 && c <= msc_bySlots) {
    Buy(static_cast<BYTE>(c - 1), false);
  }
  return 1;
}
