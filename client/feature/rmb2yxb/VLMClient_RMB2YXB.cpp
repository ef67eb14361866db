/*
 * Keeps the hero's exchange and gift state and passes each change on to the windows that show it.
 * The quote, balance and gift-list methods change the members first and refresh afterwards,
 * because the refresh calls carry no data. Windows are looked up in the chain on each call and may
 * be null; the state is stored all the same. Replies and gift receivers also give the player a
 * notice or a box built from client texts.
 */
#include "VLMClient_RMB2YXB.h"

#include <boost/format.hpp>

#include <cstddef>
#include <iterator>

#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Player.h"
#include "VLMClient_PlugText.h"
#include "VLMCommon_Animal.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Gift.h"
#include "VLMClient_GUI_RMB2YXB.h"
#include "VLMClient_GUI_ReceiveGift.h"

// The header checks only the total of 12 bytes; these offsets also catch a reordering that keeps
// the size, which would misread the server's bytes.
static_assert(offsetof(CVLMClient_RMB2YXB::CGiftKey, m_dwTime) == 4, "gift key");
static_assert(offsetof(CVLMClient_RMB2YXB::CGiftKey, m_byCount) == 9, "gift key");
static_assert(offsetof(CVLMClient_RMB2YXB::CGiftKey, m_byNumber) == 10, "gift key");
static_assert(sizeof(GoldCoinTrade::COrderData_CL) == 8, "quote");
static_assert(sizeof(GoldCoinTrade::CPlayerTradeData) == 16, "own order");

namespace {

CVLMClient_GUI_Chain& Chain() { return g_Global.m_GUI_Mgr.m_Chain; }

void RefreshGiftPage() {
  if (CVLMClient_GUI_ReceiveGift* pWnd = Chain().m_pReceiveGift) pWnd->RefreshPage();
}

// After gifts arrived: the page, the guide's trigger 15 and the HUD's gift button.
void OnGiftsArrived() {
  RefreshGiftPage();
  g_Global.m_SpecialTask.Trigger(15, 0);
  if (CVLMClient_GUI_Base* pBase = Chain().m_pBase) {
    pBase->FlashButton(22, 0);
    pBase->ShowGiftHint();
  }
}

}  // namespace

CVLMClient_RMB2YXB::CVLMClient_RMB2YXB() : m_dwValue1(0), m_dwValue2(0), m_dwGiftTargetTypeID(0), m_dwGiftTargetID(0) {}

void CVLMClient_RMB2YXB::SetQuotes(const GoldCoinTrade::COrderData_CL* pRecords, DWORD dwCount, DWORD dwBuyCount) {
  // Clearing first lets a shorter update empty the rows it no longer fills.
  for (DWORD i = 0; i < msc_dwQuotes; ++i) m_BuyQuotes[i] = m_SellQuotes[i] = GoldCoinTrade::COrderData_CL();
  for (DWORD i = 0; i < dwCount && pRecords != nullptr; ++i) {
    if (i < dwBuyCount) {
      // With 8 records and a buy count of 5, records 0 to 4 fill the buy rows and 5 to 7 the sell
      // rows 0 to 2. With a buy count of 7, records 5 and 6 are dropped here and record 7 becomes
      // sell row 0.
      if (i < msc_dwQuotes) m_BuyQuotes[i] = pRecords[i];
    } else if (i - dwBuyCount < msc_dwQuotes) {
      m_SellQuotes[i - dwBuyCount] = pRecords[i];
    }
  }
  if (CVLMClient_GUI_RMB2YXB* pWnd = Chain().m_pRMB2YXB) pWnd->RefreshOffers();
}

void CVLMClient_RMB2YXB::SetPlayerData(BYTE byMask, DWORD dwValue1, DWORD dwValue2,
                                       const GoldCoinTrade::CPlayerTradeData& order) {
  m_dwValue1 = (byMask & 1) != 0 ? dwValue1 : 0;
  m_dwValue2 = (byMask & 2) != 0 ? dwValue2 : 0;
  // Mask 3 therefore removes a standing order kept from an earlier message.
  m_Order = (byMask & 4) != 0 ? order : GoldCoinTrade::CPlayerTradeData();
  if (CVLMClient_GUI_RMB2YXB* pWnd = Chain().m_pRMB2YXB) pWnd->Refresh();
}

void CVLMClient_RMB2YXB::AddGift(const CGift& gift) { AddGifts(&gift, 1); }

void CVLMClient_RMB2YXB::AddGifts(const CGift* pGifts, DWORD dwCount) {
  for (DWORD i = 0; i < dwCount && pGifts != nullptr; ++i) m_listGifts.push_back(pGifts[i]);
  OnGiftsArrived();
}

const CVLMClient_RMB2YXB::CGift* CVLMClient_RMB2YXB::GetGift(DWORD dwIndex) const {
  // Must come before the advance, which would otherwise run past the end of the list.
  if (dwIndex >= m_listGifts.size()) return nullptr;
  auto it = m_listGifts.begin();
  std::advance(it, dwIndex);
  return &*it;
}

void CVLMClient_RMB2YXB::RemoveGift(BYTE byNumber) {
  for (auto it = m_listGifts.begin(); it != m_listGifts.end(); ++it) {
    if (it->m_Key.m_byNumber == byNumber) {
      // The erase invalidates the iterator, so the loop has to end here; a second gift with the
      // same number stays.
      m_listGifts.erase(it);
      break;
    }
  }
  RefreshGiftPage();
}

void CVLMClient_RMB2YXB::OnBuyReply(BYTE byResult) {
  if (const DWORD dwText = BuyReplyText(byResult)) vlm_plug_text::ShowNotice(dwText);
}

void CVLMClient_RMB2YXB::OnSellReply(BYTE byResult) {
  if (const DWORD dwText = SellReplyText(byResult)) vlm_plug_text::ShowNotice(dwText);
}

void CVLMClient_RMB2YXB::SetGiftTarget(DWORD dwID, DWORD dwTypeID, WORD wLevel, const std::wstring& strName) {
  if (CVLMClient_GUI_Gift* pWnd = Chain().m_pGift) pWnd->SetRecipient(strName);
  m_dwGiftTargetTypeID = dwTypeID;
  m_dwGiftTargetID = dwID;
  // The box text is markup: the player's name goes in escaped.
  boost::wformat fmt;
  // The format comes from a text table; without this a text with the wrong number of placeholders
  // would throw.
  fmt.exceptions(boost::io::no_error_bits);
  fmt.parse(vlm_plug_text::QueryText(7005));
  fmt % vlm_markup::MarkupText(strName) % static_cast<DWORD>(wLevel) % GetFactionName(CVLMCommon_Animal::SubSort(dwTypeID)) %
      GetSexName(dwTypeID);
  g_Global.m_GUI_Mgr.MsgBoxInfo().ShowMsg(fmt.str(), 2);
}

void CVLMClient_RMB2YXB::ClearGiftTarget() {
  m_dwGiftTargetTypeID = 0;
  m_dwGiftTargetID = 0;
  if (CVLMClient_GUI_Gift* pWnd = Chain().m_pGift) pWnd->SetRecipient(std::wstring());
  g_Global.m_GUI_Mgr.MsgBoxInfo().ShowMsg(vlm_plug_text::QueryText(7006), 2);
}

DWORD CVLMClient_RMB2YXB::BuyReplyText(BYTE byResult) {
  switch (byResult) {
    case 0: return 7202;
    case 3: return 7204;
    case 4: return 7207;
    case 5: return 7214;
    case 6: return 7216;
    // Zero makes the caller skip the notice, as for results 1 and 2.
    default: return 0;
  }
}

DWORD CVLMClient_RMB2YXB::SellReplyText(BYTE byResult) {
  switch (byResult) {
    case 0: return 7208;
    case 3: return 7204;
    case 4: return 7207;
    case 5: return 7213;
    case 6: return 7215;
    default: return 0;
  }
}
