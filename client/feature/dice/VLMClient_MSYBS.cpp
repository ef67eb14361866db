/*
 * Lets one offer at a time go to the server: OfferItem sends the bag item recorded for a die slot
 * and raises m_dwWaiting, which stays up until code outside these methods clears it. m_bySlots
 * holds bag indexes, not items, so the item is looked up again at each use and may be gone by
 * then.
 */
#include "VLMClient_MSYBS.h"

#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_ServerTime.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"

CVLMClient_MSYBS::CVLMClient_MSYBS() : m_dwWaiting(0) {
  for (BYTE& slot : m_bySlots) slot = msc_byEmpty;
}

void CVLMClient_MSYBS::ReleaseSlot(BYTE bySlot) {
  if (bySlot >= msc_bySlots) return;
  const BYTE byBag = m_bySlots[bySlot];
  // Emptied before the hero and bag checks, so the slot is freed even when the item has left the
  // bag.
  m_bySlots[bySlot] = msc_byEmpty;
  if (byBag == msc_byEmpty) return;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr || hero->GetBagItem(byBag) == nullptr) return;
  if (CVLMClient_GUI_Bag* bag = g_Global.m_GUI_Mgr.m_Chain.m_pBag) bag->EnableSlot(byBag, 1);
}

void CVLMClient_MSYBS::ReleaseAllSlots() {
  for (BYTE slot = 0; slot < msc_bySlots; ++slot) ReleaseSlot(slot);
}

bool CVLMClient_MSYBS::IsOpenAt(DWORD dwNow, const DWORD* pStarts, size_t nStarts, const DWORD* pEnds, size_t nEnds,
                                DWORD n, bool bHoldsDie) {
  // pEnds[2] is read below, hence at least three ends. With ends 150, 250, 350, 450 and n = 3, 350
  // is open to everyone, 351 only to a holder and 451 to no one; with n = 1 it closes after 250.
  if (nStarts == 0 || n >= nEnds || nEnds < 3) return false;
  if (dwNow < pStarts[0] || dwNow > pEnds[n]) return false;
  if (dwNow <= pEnds[2]) return true;
  return bHoldsDie;
}

bool CVLMClient_MSYBS::IsOpen() const {
  const CVLMCommon_Table_Config& config = CVLMCommon::m_TableConfig;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  const bool bHolds = hero != nullptr && (hero->GetTouZi0(0) || hero->GetTouZi0(1) || hero->GetTouZi0(2));
  return IsOpenAt(CVLMClient_ServerTime::Now(g_Global.m_dwServerTime, g_Global.m_dServerTimeElapsed), config.m_vecGemInvestStart.data(), config.m_vecGemInvestStart.size(),
                  config.m_vecGemInvestEnd.data(), config.m_vecGemInvestEnd.size(), config.m_dwGemInvestPeriods, bHolds);
}

void CVLMClient_MSYBS::SendThrow() {
  CVLMCommon_Msg_C2G_MSYBS248 msg;
  g_Global.Send(&msg);
}

void CVLMClient_MSYBS::OfferItem(BYTE bySlot) {
  if (m_dwWaiting != 0 || bySlot >= msc_bySlots) return;
  // No message goes out and m_dwWaiting stays 0 on this path, so the offer can be repeated once a
  // number is bound.
  if (g_Global.m_bPhoneBound == 0) {
    if (CVLMClient_GUI_MsgBoxInput* box = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput)
      box->OpenWithPrompt(vlm_plug_text::QueryText(msc_dwPhonePrompt), 0, msc_nPhoneInput);
    return;
  }
  CVLMClient_Hero* hero = g_Global.m_pHero;
  const BYTE byBag = m_bySlots[bySlot];
  CVLMClient_Item* item = hero != nullptr && byBag != msc_byEmpty ? hero->GetBagItem(byBag) : nullptr;
  CVLMCommon_Msg_C2G_MSYBSUseItem msg;
  msg.Fill(item != nullptr ? item->m_dwID : 0, item != nullptr ? byBag : 0, bySlot);
  g_Global.Send(&msg);
  m_dwWaiting = 1;
}
