/*
 * Draws the mystery shop's offers and countdown from the hero's shop state and turns clicks into
 * requests to the server. Refresh rebuilds the slots, the renewal hint and the countdown line,
 * while Process steps the countdown held in the shop state. Buying and closing send a message and
 * leave the window as it is; the trade plug later marks the offer sold and refreshes, or hides the
 * window. A dragged bag item blocks purchases but not close or renew.
 */
#include "VLMClient_GUI_ShopShenmi.h"

#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_BuyRMBShopItem.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Shop.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Item.h"
#include "VLMCommon_Table_ItemMgr.h"

namespace {

const wchar_t* const kMysteryCountMarkup = L"<Root><div Algin = Right><char Stroke = ff221f0d>%s</char><br Gap = 0/></div></Root>";
const wchar_t* const kMysteryGoodsMarkup =
    L"<Root><div Algin = Center><char Stroke = ff221f0d>%s</char><br Gap = 0/>\t\t\t\t\t\t\t   <char>总价：%s</char></div>"
    L"</Root>";

CVLMClient_Shop* MysteryShop() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_Shop : nullptr; }

}  // namespace

CRXGUI_ImageList* CVLMClient_GUI_ShopShenmi::GetIcon(BYTE bySlot) {
  return dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(1000 + bySlot)));
}
CRXGUI_Cooking* CVLMClient_GUI_ShopShenmi::GetGoodsText(BYTE bySlot) {
  return dynamic_cast<CRXGUI_Cooking*>(Query(static_cast<WORD>(2000 + bySlot)));
}

void CVLMClient_GUI_ShopShenmi::ClearSlot(BYTE bySlot) {
  if (CRXGUI_ImageList* icon = GetIcon(bySlot)) {
    icon->Release();
    icon->Show(0);
  }
  if (CRXGUI_Cooking* text = GetGoodsText(bySlot)) {
    text->SetXML(L"", 0, 1, 0);
    text->Show(0);
  }
}

void CVLMClient_GUI_ShopShenmi::SetSlot(BYTE bySlot) {
  const CVLMClient_Shop* pShop = MysteryShop();
  const CVLMClient_Shop::CMysteryOffer* pOffer = pShop != nullptr ? pShop->GetMysteryOffer(bySlot) : nullptr;
  CRXGUI_Cooking* count = dynamic_cast<CRXGUI_Cooking*>(Query(static_cast<WORD>(2100 + bySlot)));
  const CVLMCommon_Table_Item* pRow =
      pOffer != nullptr && pOffer->m_dwTypeID != 0 ? CVLMCommon::m_TableItemMgr.Query(pOffer->m_dwTypeID) : nullptr;
  // Without an item row or a resource row the slot stays as ClearSlot left it. ClearSlot does not
  // touch the count text, so that is emptied here. A null row also covers a missing hero, a
  // missing offer and type 0, which is what makes the later uses of pOffer valid.
  if (pRow == nullptr || CVLMClient_GUI_ItemIcon::ResRow(pOffer->m_dwTypeID) == nullptr) {
    if (count != nullptr) {
      count->SetXML(L"", 0, 1, 0);
      count->Show(0);
    }
    return;
  }
  if (CRXGUI_ImageList* icon = GetIcon(bySlot)) {
    icon->Release();
    if (!CVLMClient_GUI_ItemIcon::CreateForType(*icon, pOffer->m_dwTypeID, static_cast<WORD>(1000 + bySlot))) return;
    CVLMClient_GUI_ItemIcon::SetGreyed(*icon, pOffer->m_dwSold != 0);
  }
  if (count != nullptr) {
    // A single piece carries no number: a count of 1 hides the text, a count of 5 shows 5.
    if (pOffer->m_byCount < 2) {
      count->SetXML(L"", 0, 1, 0);
      count->Show(0);
    } else {
      count->SetXML(CVLMClient_TextFormat::Fill(kMysteryCountMarkup, std::to_wstring(pOffer->m_byCount)).c_str(), 0, 1, 0);
      count->SetClip(0, 0, 32, 30);
      count->Show(1);
    }
  }
  CRXGUI_Cooking* text = GetGoodsText(bySlot);
  if (text == nullptr) return;
  // The price covers the whole stack, as the label in the markup says, so it is not multiplied by
  // m_byCount.
  const std::wstring strPrice = CVLMClient_Hero::FormatMoneyXML(0, pOffer->m_dwPrice, L"ffffffff", L"ff1c1c1c");
  // The name is plain text put inside markup and goes through MarkupText; the price is already
  // markup and goes in as it is.
  text->SetXML((CVLMClient_TextFormat(kMysteryGoodsMarkup) % vlm_markup::MarkupText(pRow->m_wstrName) % strPrice).Str().c_str(), 0,
               1, 0);
  text->SetClip(0, 0, 130, 60);
  text->Show(1);
  CVLMClient_Hero::AlignCurrencyIcon(0, pOffer->m_dwPrice, text, 1);
}

void CVLMClient_GUI_ShopShenmi::Refresh() {
  for (BYTE n = 0; n < CVLMClient_Shop::msc_dwMysteryOffers; ++n) {
    // SetSlot returns early for an empty offer and relies on this call, otherwise the previous
    // offer's icon and text would stay.
    ClearSlot(n);
    SetSlot(n);
  }
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  const DWORD dwHave = pHero != nullptr ? pHero->m_Bag.GetItemCount(CVLMClient_Shop::RenewItemType()) : 0;
  if (dwHave > 0) g_Global.m_SpecialTask.ShowHint(msc_nRenewHint, static_cast<int>(dwHave), this);
  else g_Global.m_SpecialTask.HideHint(msc_nRenewHint);
  RefreshCountdown();
}

std::wstring CVLMClient_GUI_ShopShenmi::CountdownText(DWORD dwSeconds) {
  const std::wstring strClock = g_Global.FormatClock(dwSeconds, 1);
  const std::wstring strFormat = vlm_plug_text::QueryText(1926);
  // An empty text 1926 leaves the bare clock as the line.
  return strFormat.empty() ? strClock : CVLMClient_TextFormat::Fill(strFormat, strClock);
}

void CVLMClient_GUI_ShopShenmi::RefreshCountdown() {
  const CVLMClient_Shop* pShop = MysteryShop();
  // A hidden window is skipped, so a Refresh made before Show(1) leaves the countdown line
  // undrawn.
  if (m_bShow == 0 || pShop == nullptr) return;
  CRXGUI_Cooking* text = dynamic_cast<CRXGUI_Cooking*>(Query(msc_wCountdown));
  if (text == nullptr) return;
  const std::wstring strLine =
      L"<Root><div><char Stroke = ff221f0d>" + vlm_markup::MarkupText(CountdownText(pShop->m_dwRefresh)) + L"</char></div></Root>";
  text->SetXML(strLine.c_str(), 0, 1, 0);
  text->SetClip(0, 0, 325, 100);
  text->Show(1);
}

void CVLMClient_GUI_ShopShenmi::Process(double dFrameSeconds) {
  CRXGUI_Dialog::Process(dFrameSeconds);
  CVLMClient_Shop* pShop = MysteryShop();
  // Stopping at 0 keeps the decrement below from wrapping the unsigned countdown.
  if (pShop == nullptr || pShop->m_dwRefresh == 0) return;
  m_Elapsed += dFrameSeconds;
  // Frame times add up until they pass one second: frames of 0.4 give 0.4, 0.8 and 1.2, and the
  // third takes a second off.
  if (m_Elapsed > 1.0) {
    m_Elapsed = 0.0;
    --pShop->m_dwRefresh;
    RefreshCountdown();
  }
}

void CVLMClient_GUI_ShopShenmi::Draw(double dFrameSeconds, int nDebug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dFrameSeconds, nDebug, pCache);
  g_Global.m_SpecialTask.ProcessHints(this, dFrameSeconds, nDebug, pCache);
}

int CVLMClient_GUI_ShopShenmi::OnKeyDown(DWORD dwKey, long lData) {
  // Escape asks the server to close and leaves the window up; it is hidden when message 55
  // arrives.
  if (dwKey == 27 && m_bShow != 0) {
    CVLMCommon_Msg_CG_ShopShenmiClose msg;
    g_Global.Send(&msg);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(dwKey, lData);
}

void CVLMClient_GUI_ShopShenmi::Purchase(WORD wSlot) {
  CVLMClient_Shop* pShop = MysteryShop();
  // The range test lets OnCommand pass in ids that are not goods buttons; they end here.
  if (pShop == nullptr || wSlot >= CVLMClient_Shop::msc_dwMysteryOffers) return;
  if (g_Global.m_PWD2.CheckLock() == 0) return;
  // A sold offer sends nothing. The sold mark is set when the server answers with message 431, so
  // it is not touched here.
  if (!pShop->CanBuyMystery(wSlot) || pShop->GetMysteryOffer(wSlot)->m_dwSold != 0) return;
  CVLMCommon_Msg_C2G_ShopShenmiBuy msg;
  msg.Fill(static_cast<BYTE>(wSlot));
  g_Global.Send(&msg);
}

int CVLMClient_GUI_ShopShenmi::OnCommand(DWORD wParam, long lParam) {
  CRXGUI_Dialog::OnCommand(wParam, lParam);
  const WORD c = HIWORD(wParam);
  const WORD e = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_Shop* pShop = MysteryShop();
  // From here on a hero exists, since MysteryShop returns null without one; the renew branch
  // relies on this when it uses m_pHero.
  if (pShop == nullptr) return 1;
  const bool bDragging = g_Global.m_GUI_Mgr.m_Chain.m_pDragItem != nullptr;
  switch (e) {
    case 1001:
      if (c >= 1000 && c < 1000 + CVLMClient_Shop::msc_dwMysteryOffers) {
        const CVLMClient_Shop::CMysteryOffer* pOffer = pShop->GetMysteryOffer(c - 1000);
        CRXGUI_Control* control = Query(c);
        if (pOffer != nullptr && pOffer->m_dwTypeID != 0 && control != nullptr) {
          const int pos[2] = {m_nX, m_nY};
          g_Global.m_GUI_Mgr.m_Chain.m_TipHelper.ShowItemTip(pos, control, pOffer->m_dwTypeID, nullptr, 0, true, 5);
          m_TipControl = c;
        }
      }
      break;
    case 1002:
      // The id test matters when the next icon is entered before the last is left: after 1000 then
      // 1001, the leave of 1000 no longer matches and the new tip stays.
      if (c == m_TipControl) {
        CVLMClient_GUI_EquipTipHelper::HideAll();
        m_TipControl = 0;
      }
      break;
    case 1101:
      if (c == msc_wClose) {
        CVLMCommon_Msg_CG_ShopShenmiClose msg;
        g_Global.Send(&msg);
      } else if (c == msc_wRenew) {
        if (g_Global.m_PWD2.CheckLock() == 0) break;
        CVLMClient_Hero* pHero = g_Global.m_pHero;
        if (pHero->m_Bag.FindItemByType(CVLMClient_Shop::RenewItemType()) != nullptr) {
          // Nothing is sent to the server from this branch; the renewal waits for the confirm box.
          g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirm(vlm_plug_text::QueryText(1916), 44, msc_wRenew);
        } else if (CVLMClient_GUI_BuyRMBShopItem* pBuy = g_Global.m_GUI_Mgr.m_ModalChain.m_pBuyRMBShopItem) {
          pBuy->Open(3, 0, 0);
        }
      } else if (!bDragging) {
        Purchase(c);
      }
      break;
    case 1201:
      if (!bDragging && c < 200) Purchase(c);
      break;
    default: break;
  }
  return 1;
}
