/*
 * Shows the cash market from the exchange state kept in the hero and passes the player's commands
 * on to the server. Toggle and Close tell the server when viewing starts and ends, while Refresh
 * and RefreshOffers merely redraw what the state holds. Offers pass through OfferRows, which
 * decides row and number, before ExchangeFillList writes the cells. OnCommand opens the order
 * windows or sends a query or cancellation, and those four commands depend on the PWD2 lock check.
 */
#include "VLMClient_GUI_RMB2YXB.h"

#include <string>

#include "RXGUI_Cooking.h"
#include "RXGUI_ListCtrl.h"
#include "VLMClient_GUI_BuyRMB.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_SellRMB.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_RMB2YXB.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon_Player.h"

namespace {

constexpr WORD kExchangeClose = 0;
constexpr WORD kExchangeIntro = 1;
constexpr WORD kExchangeBuy = 2;
constexpr WORD kExchangeSell = 3;
constexpr WORD kExchangeFirstList = 4;
constexpr WORD kExchangeSecondList = 5;
constexpr WORD kExchangeOrderPrice = 10;
constexpr WORD kExchangeOrderSide = 13;
constexpr WORD kExchangeQuery = 18;
constexpr WORD kExchangeCancel = 19;
constexpr BYTE kExchangeCash = 3;
constexpr BYTE kExchangeGameMoney = 1;

CRXGUI_Cooking* ExchangeText(CRXGUI_Dialog& dlg, WORD wID) { return dynamic_cast<CRXGUI_Cooking*>(dlg.Query(wID)); }

void ExchangeSetText(CRXGUI_Cooking* pText, const std::wstring& strXML, DWORD dwWidth, DWORD dwHeight) {
  if (pText == nullptr) return;
  pText->SetXML(strXML.c_str(), 0, 1, 0);
  pText->SetClip(0, 0, dwWidth, dwHeight);
}

// Formats one amount with its currency icon, right aligned. The same money type and amount go to
// both FormatMoneyXML and AlignCurrencyIcon, so the icon is placed for the number actually shown.
void ExchangeAmount(CRXGUI_Dialog& dlg, WORD wID, BYTE byMoney, DWORD dwAmount) {
  CRXGUI_Cooking* pText = ExchangeText(dlg, wID);
  if (pText == nullptr) return;
  const std::wstring strMoney = CVLMClient_Hero::FormatMoneyXML(byMoney, dwAmount, L"ffffffff", L"ff1c1c1c");
  ExchangeSetText(pText, L"<Root><div Algin = Right><char>" + strMoney + L"</char></div></Root>", 200, 28);
  CVLMClient_Hero::AlignCurrencyIcon(byMoney, dwAmount, pText, 0);
}

std::wstring ExchangeCentered(const std::wstring& strInner) {
  return L"<Root><div Algin = Center><char>" + strInner + L"</char></div></Root>";
}

std::wstring ExchangeCell(DWORD dwNumber) {
  return L"<Root><div Algin = Center><char Stroke = ff221f0d>" + std::to_wstring(static_cast<int>(dwNumber)) +
         L"</char></div></Root>";
}

void ExchangeSend(CRXNetwork_Parser_Msg& msg) { g_Global.Send(&msg); }

// Puts five offers into one list; pOffers must point to at least msc_byRows records, or be null
// for an empty list.
void ExchangeFillList(CRXGUI_ListCtrl* pList, const GoldCoinTrade::COrderData_CL* pOffers, bool bReverse) {
  if (pList == nullptr) return;
  CVLMClient_GUI_RMB2YXB::COfferRow rows[CVLMClient_GUI_RMB2YXB::msc_byRows];
  CVLMClient_GUI_RMB2YXB::OfferRows(pOffers, bReverse, rows);
  for (BYTE r = 0; r < CVLMClient_GUI_RMB2YXB::msc_byRows; ++r) {
    // Clearing comes before the skip, so a row whose offer has gone doesn't keep its old numbers.
    pList->ClearOneRowValue(r);
    if (!rows[r].m_bShown) continue;
    pList->SetValue(r, 0, ExchangeCell(rows[r].m_dwNumber));
    pList->SetValue(r, 1, ExchangeCell(rows[r].m_dwPrice));
    pList->SetValue(r, 2, ExchangeCell(rows[r].m_dwQuantity));
  }
}

}  // namespace

// A quantity (m_dwValue1) of 0 marks an empty offer. Take quantities 5, 0, 7, 0, 2: forward, rows
// 0, 2 and 4 are filled and numbered 1, 3 and 5, with gaps left blank. Reversed, the offers at
// positions 4, 2 and 0 move up into rows 0, 1 and 2, numbered 3, 2 and 1.
void CVLMClient_GUI_RMB2YXB::OfferRows(const GoldCoinTrade::COrderData_CL* pOffers, bool bReverse, COfferRow* pRows) {
  // All rows are reset first, so null offers and skipped positions come out as not shown.
  for (BYTE r = 0; r < msc_byRows; ++r) pRows[r] = COfferRow();
  if (pOffers == nullptr) return;
  if (!bReverse) {
    for (BYTE i = 0; i < msc_byRows; ++i) {
      if (pOffers[i].m_dwValue1 == 0) continue;
      pRows[i] = COfferRow{true, static_cast<DWORD>(i + 1), pOffers[i].m_dwValue0, pOffers[i].m_dwValue1};
    }
    return;
  }
  const GoldCoinTrade::COrderData_CL* taken[msc_byRows] = {};
  DWORD dwCount = 0;
  // The index is a signed int because the loop ends by going below 0, which a BYTE can't do.
  for (int i = msc_byRows - 1; i >= 0; --i) {
    if (pOffers[i].m_dwValue1 != 0) taken[dwCount++] = &pOffers[i];
  }
  // The count must be complete before numbering starts, since the first row carries the highest
  // number and the last one carries 1.
  for (DWORD k = 0; k < dwCount; ++k) pRows[k] = COfferRow{true, dwCount - k, taken[k]->m_dwValue0, taken[k]->m_dwValue1};
}

void CVLMClient_GUI_RMB2YXB::Init() {
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  // The three widths are for the number, unit price and quantity that ExchangeFillList writes into
  // columns 0, 1 and 2.
  for (WORD wID : {kExchangeFirstList, kExchangeSecondList}) {
    if (CRXGUI_ListCtrl* pList = dynamic_cast<CRXGUI_ListCtrl*>(Query(wID)))
      pList->SetColumns({26, 66, 66}, gui.m_strFont.c_str(), gui.GetClientFontSize(29), 0xffffffff);
  }
  RefreshIntro();
}

void CVLMClient_GUI_RMB2YXB::RefreshIntro() {
  const CVLMClient_Table_ShowInfo* pRow = g_Global.m_TableShowInfoMgr.Query(6700);
  if (pRow == nullptr) return;
  // The table text is escaped, so characters in it can't be read as markup.
  ExchangeSetText(ExchangeText(*this, kExchangeIntro),
                  L"<Root><div Algin = Left><char>" + vlm_markup::MarkupText(pRow->m_wstrText) + L"</char></div></Root>",
                  386, 187);
}

// Opening announces itself to the server before the window shows; closing goes through Close so
// that the server is told as well.
void CVLMClient_GUI_RMB2YXB::Toggle() {
  if (m_bShow != 0) {
    Close();
    return;
  }
  CVLMCommon_Msg_C2G_RMB2YXBOpen msg;
  ExchangeSend(msg);
  Show(1);
}

void CVLMClient_GUI_RMB2YXB::Close() {
  CVLMCommon_Msg_C2G_RMB2YXBClose msg;
  ExchangeSend(msg);
  Show(0);
}

void CVLMClient_GUI_RMB2YXB::Refresh() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  // Without a hero the texts stay as they were.
  if (pHero == nullptr) return;
  const CVLMClient_RMB2YXB& state = pHero->m_RMB2YXB;
  ExchangeAmount(*this, 14, kExchangeCash, state.m_dwValue1);
  ExchangeAmount(*this, 15, kExchangeGameMoney, state.m_dwValue2);
  ExchangeAmount(*this, 16, kExchangeCash, g_Global.m_dwCashBalance);
  ExchangeAmount(*this, 17, kExchangeGameMoney,
                 static_cast<DWORD>(pHero->GetMoney(static_cast<CVLMCommon_Player::MONEY_TYPE>(kExchangeGameMoney))));
  // The order's side is in the low byte of the first value; the higher bits are masked off. 0
  // means no open order, 1 buying and 2 selling.
  const BYTE bySide = static_cast<BYTE>(state.m_Order.m_dwValue[0] & 0xff);
  if (bySide == 0) {
    // With no order, texts 10 to 13 are released so that a finished or cancelled order doesn't
    // stay on screen.
    for (WORD wID = kExchangeOrderPrice; wID <= kExchangeOrderSide; ++wID) {
      if (CRXGUI_Cooking* pText = ExchangeText(*this, wID)) pText->Release();
    }
    return;
  }
  const DWORD dwPrice = state.m_Order.m_dwValue[1];
  const DWORD dwQuantity = state.m_Order.m_dwValue[2];
  // The total of the own order in 64 bits: a product past 2^32 shows as it is.
  const uint64_t qwTotal = static_cast<uint64_t>(dwPrice) * dwQuantity;
  // A side other than 1 or 2 gives an empty label, while price, quantity and total are still
  // written.
  ExchangeSetText(ExchangeText(*this, kExchangeOrderSide),
                  ExchangeCentered(bySide == 1 ? L"买入元宝" : bySide == 2 ? L"卖出元宝" : L""), 110, 28);
  ExchangeSetText(ExchangeText(*this, 10), ExchangeCentered(std::to_wstring(dwPrice)), 110, 28);
  ExchangeSetText(ExchangeText(*this, 11), ExchangeCentered(std::to_wstring(dwQuantity)), 110, 28);
  ExchangeSetText(ExchangeText(*this, 12), ExchangeCentered(std::to_wstring(qwTotal)), 110, 28);
}

void CVLMClient_GUI_RMB2YXB::RefreshOffers() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return;
  const CVLMClient_RMB2YXB& state = pHero->m_RMB2YXB;
  // The buy quotes keep their positions in the first list; the sell quotes are reversed and closed
  // up in the second.
  ExchangeFillList(dynamic_cast<CRXGUI_ListCtrl*>(Query(kExchangeFirstList)), state.m_BuyQuotes, false);
  ExchangeFillList(dynamic_cast<CRXGUI_ListCtrl*>(Query(kExchangeSecondList)), state.m_SellQuotes, true);
}

int CVLMClient_GUI_RMB2YXB::OnKeyDown(DWORD dwKey, long lData) {
  // Escape goes through Close, not a bare Show(0), so the server hears that the window is gone.
  if (dwKey == VK_ESCAPE && m_bShow != 0) {
    Close();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(dwKey, lData);
}

int CVLMClient_GUI_RMB2YXB::OnCommand(DWORD wParam, long lParam) {
  const WORD wID = HIWORD(wParam);
  if (HIWORD(static_cast<DWORD>(lParam)) != 1101 || wID >= 20) return 1;
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  switch (wID) {
    case kExchangeClose: Close(); break;
    case kExchangeBuy:
      // The order windows belong to the in-game chain and may be absent, hence the null test after
      // the lock check.
      if (g_Global.m_PWD2.CheckLock() != 0 && chain.m_pBuyRMB != nullptr) chain.m_pBuyRMB->Toggle();
      break;
    case kExchangeSell:
      if (g_Global.m_PWD2.CheckLock() != 0 && chain.m_pSellRMB != nullptr) chain.m_pSellRMB->Toggle();
      break;
    case kExchangeQuery:
      if (g_Global.m_PWD2.CheckLock() != 0) {
        CVLMCommon_Msg_C2G_RMB2YXBQuery msg;
        ExchangeSend(msg);
      }
      break;
    case kExchangeCancel: {
      CVLMClient_Hero* pHero = g_Global.m_pHero;
      // The order is tested before the lock, so with nothing to cancel neither the lock check nor
      // the message is run.
      if (pHero == nullptr || (pHero->m_RMB2YXB.m_Order.m_dwValue[0] & 0xff) == 0) break;
      if (g_Global.m_PWD2.CheckLock() != 0) {
        CVLMCommon_Msg_C2G_RMB2YXB291 msg;
        ExchangeSend(msg);
      }
      break;
    }
    default: break;
  }
  return 1;
}
