/*
 * Applies the server's NPC trade, mystery shop and cash shop answers to the hero's shop state, the
 * bag and the windows. ProcessMsg gives Take the list of message types and Handle, which reads the
 * fields through a cursor and switches on the type. Shop state is changed before the window that
 * shows it is refreshed, and windows that do not exist are skipped. A goods or offer list that
 * cannot be read in full leaves the old one in place. Without a hero nothing is done.
 */
#include "VLMClient_PlugNPCTrade.h"

#include "RXGUI_Button.h"
#include "RXGUI_Image.h"
#include "RXNetwork_Parser_Msg.h"
#include "RXSound_Mgr.h"
#include "VLMClient_FeaturePlug.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_HuoDongTipTime.h"
#include "VLMClient_GUI_NpcDlg.h"
#include "VLMClient_GUI_RMBShop.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_Shop.h"
#include "VLMClient_GUI_ShopShenmi.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Shop.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Item.h"
#include "VLMCommon_Table_ItemMgr.h"

namespace {

const wchar_t* const kMoneySound = L"Music/ui/钱.wav";

CVLMClient_GUI_Chain& TradeChain() { return g_Global.m_GUI_Mgr.m_Chain; }

void MoneySound() { g_Global.m_SoundMgr.CreateWaveSound(kMoneySound, 0, 1); }

// An unknown type gives an empty name, so a notice built from it still appears, without the item's
// name.
std::wstring TypeName(DWORD dwTypeID) {
  const CVLMCommon_Table_Item* pRow = CVLMCommon::m_TableItemMgr.Query(dwTypeID);
  return pRow != nullptr ? pRow->m_wstrName : std::wstring();
}

// Client text n filled through the checked formatter with a name and, when given, a count;
// shown in colour kind 0 with a copy to chat.
void NoticeNameCount(DWORD dwTextID, const std::wstring& strName, const DWORD* pCount) {
  const CVLMClient_Table_ShowInfo* pRow = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  CVLMClient_GUI_Rolling* pRolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling;
  if (pRow == nullptr || pRolling == nullptr) return;
  CVLMClient_TextFormat fmt(pRow->m_wstrText);
  fmt % strName;
  // The name is filled before the count, so the text needs its placeholders in that order; message
  // 399 passes no count.
  if (pCount != nullptr) fmt % *pCount;
  pRolling->AddText(fmt.StrChecked(), 0, 1);
}

void EnableButton(CRXGUI_Dialog* pWnd, WORD wID) {
  if (pWnd == nullptr) return;
  if (CRXGUI_Button* b = dynamic_cast<CRXGUI_Button*>(pWnd->Query(wID))) b->Disable(0);
}

void ReleaseBagSlot(BYTE bySlot) {
  CVLMClient_GUI_Bag* pBag = TradeChain().m_pBag;
  // The slot number comes straight from message 74, hence the range test before the bag is asked
  // for its controls.
  if (pBag == nullptr || bySlot >= CVLMClient_GUI_Bag::msc_nSlots) return;
  if (CRXGUI_Button* b = pBag->GetSlotButton(bySlot)) b->Disable(0);
  if (CRXGUI_ImageList* i = pBag->GetSlotIcon(bySlot)) i->SetFrame(0);
}

void OnSold(CVLMClient_Hero& hero, BYTE bySlot, BYTE byCount) {
  // Runs before the outcome is looked at, so a refused sale frees the slot as well.
  ReleaseBagSlot(bySlot);
  if (byCount == 0) {
    vlm_plug_text::ShowNotice(1907);
    return;
  }
  CVLMClient_Item* pItem = hero.GetBagItem(bySlot);
  if (pItem == nullptr) return;  // nothing in the slot: nothing to count down
  // Holds the count to the stack: 20 sold from a stack of 12 becomes 12 and takes the whole-item
  // branch, so the subtraction below cannot go under 0.
  if (byCount > pItem->m_byCount) byCount = pItem->m_byCount;
  const DWORD dwCount = byCount;
  NoticeNameCount(1908, TypeName(pItem->m_dwTypeID), &dwCount);
  // Has to come before the stack changes, since one branch below deletes the item and the other
  // lowers its count.
  hero.m_Shop.AddBuyBackItem(pItem, byCount);
  if (byCount == pItem->m_byCount) {
    // RemoveItem hands the item over to this function, which then has to delete it; pItem must not
    // be used after that.
    CVLMClient_Item* pTaken = hero.RemoveItem(2, bySlot);
    if (pTaken != nullptr) CVLMClient_Core_Global::DeleteClientItem(pTaken);
  } else {
    // Selling 5 of 12 leaves 7 in the slot, and the bag's number is set to match.
    pItem->m_byCount = static_cast<uint8_t>(pItem->m_byCount - byCount);
    if (TradeChain().m_pBag != nullptr) TradeChain().m_pBag->SetItemCount(pItem->m_byCount, bySlot);
  }
  MoneySound();
}

void OnMysteryOffers(CVLMClient_Shop& shop, CVLMClient_MsgCursor& cur) {
  DWORD dwRefresh = 0, dwSold = 0;
  BYTE n = 0;
  if (!cur.U32(dwRefresh) || !cur.U32(dwSold) || !cur.U8(n)) return;
  CVLMClient_Shop::CMysteryOffer offers[CVLMClient_Shop::msc_dwMysteryOffers];
  // At most six entries are taken: a count of 9 reads 6 and leaves the rest of the message unread.
  const DWORD dwTake = n < CVLMClient_Shop::msc_dwMysteryOffers ? n : CVLMClient_Shop::msc_dwMysteryOffers;
  for (DWORD i = 0; i < dwTake; ++i) {
    BYTE byCount = 0;
    // An entry is 12 bytes: the count, 3 skipped, then type and price of 4 each. A short message
    // returns here, before SetMysteryOffers, so the old offers stay whole.
    if (!cur.U8(byCount) || !cur.Skip(3) || !cur.U32(offers[i].m_dwTypeID) || !cur.U32(offers[i].m_dwPrice)) return;
    offers[i].m_byCount = byCount;
  }
  shop.SetMysteryOffers(dwRefresh, dwSold, offers, dwTake);
  if (CVLMClient_GUI_ShopShenmi* pWnd = TradeChain().m_pShopShenmi) pWnd->Refresh();
}

void Handle(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return;
  CVLMClient_Shop& shop = pHero->m_Shop;
  CVLMClient_GUI_Chain& chain = TradeChain();
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE a = 0, b = 0;
  switch (pMsg->m_wType) {
    case 580:
      if (cur.U8(a)) shop.OpenServerShop(a);
      break;
    case 614: {
      if (!cur.U8(a)) break;
      DWORD types[CVLMClient_Shop::msc_dwGoodsMax] = {};
      const DWORD dwTake = a < CVLMClient_Shop::msc_dwGoodsMax ? a : CVLMClient_Shop::msc_dwGoodsMax;
      for (DWORD i = 0; i < dwTake; ++i) cur.U32(types[i]);
      // The reads in the loop go untested; this one check keeps a cut-off list from replacing the
      // goods.
      if (cur.Ok()) shop.SetGoods(types, dwTake);
      break;
    }
    case 96:
      if (chain.m_pShop != nullptr) chain.m_pShop->Show(0);
      break;
    case 84:
      if (!cur.Skip(3) || !cur.U8(a)) break;
      if (a == 1) {
        vlm_plug_text::ShowNotice(1903);
        MoneySound();
      } else if (a == 2) {
        vlm_plug_text::ShowNotice(1802);
      } else if (a == 3) {
        vlm_plug_text::ShowNotice(1510);
      }
      break;
    case 391:
      if (!cur.U8(a)) break;
      // Success is 0 here but 1 in message 84; both give notice 1903 and the sound.
      if (a == 0) {
        vlm_plug_text::ShowNotice(1903);
        MoneySound();
      } else if (a == 1) {
        vlm_plug_text::ShowNotice(1510);
      }
      break;
    case 74:
      if (cur.U8(a) && cur.U8(b)) OnSold(*pHero, a, b);
      break;
    case 4:
      if (!cur.U8(a) || !cur.U8(b)) break;
      if (b == 1) {
        shop.RemoveBuyBackItem(a);
        if (chain.m_pShop != nullptr) chain.m_pShop->RefreshBuyBack();
      } else if (b == 2) {
        vlm_plug_text::ShowNotice(1522);
      } else if (b == 3) {
        if (shop.m_byKind == 0) vlm_plug_text::ShowNotice(1904);
        else if (shop.m_byKind == 1) vlm_plug_text::ShowNotice(1905);
      }
      // Enables the button whatever the answer was, so a refused buy-back can be tried again; slot
      // 2 gives button 3002.
      if (a < CVLMClient_GUI_Shop::msc_byBuyBackSlots) EnableButton(chain.m_pShop, static_cast<WORD>(3000 + a));
      break;
    case 719:
      if (chain.m_pNpcDlg != nullptr) chain.m_pNpcDlg->Show(0);
      if (chain.m_pBag != nullptr) chain.m_pBag->Show(1);
      shop.m_byKind = 0;
      shop.m_MysteryMode = 1;
      if (chain.m_pShopShenmi != nullptr) {
        // Show comes first because RefreshCountdown does nothing while the window is hidden.
        chain.m_pShopShenmi->Show(1);
        chain.m_pShopShenmi->Refresh();
      }
      break;
    case 577:
      OnMysteryOffers(shop, cur);
      break;
    case 431:
      if (!cur.U8(a) || !cur.U8(b) || b != 0 || a >= CVLMClient_Shop::msc_dwMysteryOffers) break;
      vlm_plug_text::ShowNotice(1903);
      // The mark has to precede Refresh, which greys the icon from it.
      shop.MarkMysterySold(a);
      MoneySound();
      if (chain.m_pShopShenmi != nullptr) chain.m_pShopShenmi->Refresh();
      break;
    case 399:
      if (!cur.U8(a)) break;
      if (a == 0) NoticeNameCount(1914, TypeName(CVLMClient_Shop::RenewItemType()), nullptr);
      else if (a == 1) vlm_plug_text::ShowNotice(1924);
      // Runs whatever the code is, so the renew button is usable again after either answer.
      EnableButton(chain.m_pShopShenmi, CVLMClient_GUI_ShopShenmi::msc_wRenew);
      break;
    case 79:
      EnableButton(chain.m_pShopShenmi, CVLMClient_GUI_ShopShenmi::msc_wRenew);
      vlm_plug_text::ShowNotice(1915);
      break;
    case 55:
      if (chain.m_pShopShenmi != nullptr) chain.m_pShopShenmi->Show(0);
      shop.m_MysteryMode = 0;
      break;
    case 672:
      if (cur.U8(a)) vlm_plug_text::ShowNotice(a != 0 ? 1929 : 1903);
      break;
    case 603:
      if (!cur.U8(a)) break;
      // Codes 8 to 11 just show a notice; any other value is taken as a price slot, so these four
      // never reach ms_byDayCode or m_PriceSlot.
      switch (a) {
        case 8: vlm_plug_text::ShowNotice(1903); break;
        case 9: vlm_plug_text::ShowNotice(1919); break;
        case 10: vlm_plug_text::ShowNotice(1917); break;
        case 11: vlm_plug_text::ShowNotice(1918); break;
        default:
          // A new price slot of the cash shop; one past the slots the shop rows hold is not kept.
          // The byte is also the day code the activity time table lists its rows by.
          CVLMClient_GUI_HuoDongTipTime::ms_byDayCode = a;
          if (a <= CVLMClient_PlugNPCTrade::msc_byPriceSlotMax) g_Global.m_PriceSlot = a;
          vlm_plug_text::ShowNotice(1920);
          break;
      }
      // Runs for every code and after the switch, so the goods are redrawn with a new price slot
      // already stored.
      if (chain.m_pRMBShop != nullptr) {
        chain.m_pRMBShop->ClearPending();
        chain.m_pRMBShop->RefreshGoods();
      }
      break;
    default: break;
  }
}

}  // namespace

// A case added to Handle also needs its type in msc_wTypes, the list Take is given.
CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugNPCTrade::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  return vlm_feature_plug::Take(pMsg, msc_wTypes, Handle);
}
