/*
 * Keeps the client's copy of the gift progress and claim counts in two sets, one for recharging
 * and one for spending, with a bSpending flag picking the set. Claiming only sends a request; the
 * claimed count rises when OnClaimResult brings code 0. The clock is the global server time plus
 * the seconds Process has added, and both IsRunning and the time-left text read it through Now.
 * After a Reset the expiry stays unknown until OnEnterWorld computes it.
 */
#include "VLMClient_PayGift.h"

#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_PayGift.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_ServerTime.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_FeatureRecords.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_User.h"

namespace {

CVLMClient_GUI_PayGift* PayGiftWindow(bool bSpending) {
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  return bSpending ? chain.m_pPayGift2 : chain.m_pPayGift;
}

void PayGiftRefresh(bool bSpending) {
  // Either window may be absent; the state is still updated and only the redraw is left out.
  if (CVLMClient_GUI_PayGift* pWnd = PayGiftWindow(bSpending)) pWnd->Refresh();
}

}  // namespace

void CVLMClient_PayGift::Reset() {
  m_dwExpiry = msc_dwNoExpiry;
  for (BYTE t = 0; t < msc_byTiers; ++t) m_dwRecharge[t] = m_dwRechargeClaimed[t] = m_dwSpend[t] = m_dwSpendClaimed[t] = 0;
  m_dSecond = 0.0;
  m_dTime = 0.0;
  m_bExpired = 0;
}

void CVLMClient_PayGift::OnEnterWorld(DWORD dwStamp) {
  m_dTime = 0.0;
  m_dSecond = 0.0;
  if (m_dwExpiry == msc_dwNoExpiry) m_dwExpiry = RMBHuaBoAward::GetEndTime(dwStamp);
}

const DWORD* CVLMClient_PayGift::Limits() { return CVLMCommon::m_TableConfig.m_dwValue86; }

bool CVLMClient_PayGift::Claimable(BYTE byTier, bool bSpending) const {
  if (byTier >= msc_byTiers) return false;
  return CVLMCommon_User::CanGetAward(byTier, Limits(), bSpending ? m_dwSpend : m_dwRecharge,
                                      bSpending ? m_dwSpendClaimed : m_dwRechargeClaimed);
}

BYTE CVLMClient_PayGift::TierState(BYTE byTier, bool bSpending) const {
  if (byTier >= msc_byTiers) return 0;
  // Claimable goes first, so 2 means the claim was refused and the count has reached the limit.
  // With a limit of 1, one claim gives 2, while no claim and no progress gives 0.
  if (Claimable(byTier, bSpending)) return 1;
  const DWORD* pClaimed = bSpending ? m_dwSpendClaimed : m_dwRechargeClaimed;
  return pClaimed[byTier] >= Limits()[byTier] ? 2 : 0;
}

bool CVLMClient_PayGift::ClaimAward(BYTE byTier, bool bSpending) {
  CVLMClient_Global& g = g_Global;
  if (g.m_PWD2.CheckLock() == 0) return false;
  // The bag is tested before the tier, so a full bag is what the player hears about even for a
  // tier that could not be claimed.
  if (g.m_pHero != nullptr && g.m_pHero->m_Bag.IsFull() != 0) {
    g.m_GUI_Mgr.m_FlyTextTip.AddText(vlm_plug_text::QueryText(12003), L"ffff0000");
    return false;
  }
  if (!Claimable(byTier, bSpending)) {
    vlm_plug_text::ShowNotice(10315);
    return false;
  }
  CVLMCommon_Msg_C2G_PayGiftClaim msg;
  msg.Fill(bSpending ? 1 : 0, byTier);
  g.Send(&msg);
  return true;
}

DWORD CVLMClient_PayGift::Now() const { return CVLMClient_ServerTime::Now(g_Global.m_dwServerTime, m_dTime); }

bool CVLMClient_PayGift::IsRunning() {
  // The mark is sticky: once a passed expiry or result code 4 has set it, this class clears it
  // only in Reset.
  if (m_bExpired != 0 || m_dwExpiry == 0) return false;
  if (m_dwExpiry >= Now()) return true;
  m_bExpired = 1;
  if (CVLMClient_GUI_PayGift* pWnd = PayGiftWindow(false)) pWnd->Hide();
  return false;
}

int CVLMClient_PayGift::TimeLeftText(DWORD dwEnd, DWORD dwNow, std::wstring& strText) {
  if (dwEnd == msc_dwNoExpiry) {
    strText = L"永久";
    return 1;
  }
  if (dwEnd < dwNow) {
    strText = L"已过期";
    return 1;
  }
  // dwEnd is at least dwNow here, so the unsigned difference cannot wrap; equal times give 0
  // seconds left.
  strText = g_Global.FormatTimeLeft(dwEnd - dwNow, 1);
  return 0;
}

int CVLMClient_PayGift::GetTimeLeftText(std::wstring& strText) const { return TimeLeftText(m_dwExpiry, Now(), strText); }

void CVLMClient_PayGift::Process(double dDt) {
  if (g_Global.GetState() != F_GAME || g_Global.m_dwServerTime == 0) return;
  m_dSecond += dDt;
  m_dTime += dDt;
  if (m_dSecond > 1.0) {
    // The part over one second is dropped, which only delays the redraw a little; m_dTime keeps
    // its fractions, so Now does not drift.
    m_dSecond = 0.0;
    if (CVLMClient_GUI_PayGift* pWnd = PayGiftWindow(false)) pWnd->RefreshExpiry();
  }
}

void CVLMClient_PayGift::SetProgress(bool bSpending, BYTE byTier, DWORD dwValue) {
  if (byTier >= msc_byTiers) return;  // a tier past the four is never stored
  (bSpending ? m_dwSpend : m_dwRecharge)[byTier] = dwValue;
  PayGiftRefresh(bSpending);
}

void CVLMClient_PayGift::OnClaimResult(bool bSpending, BYTE byCode, BYTE byTier) {
  switch (byCode) {
    case 0:
      vlm_plug_text::ShowNotice(12000);
      // A tier past the four still gets the notice and the redraw, but nothing is counted.
      if (byTier < msc_byTiers) ++(bSpending ? m_dwSpendClaimed : m_dwRechargeClaimed)[byTier];
      PayGiftRefresh(bSpending);
      break;
    case 1: vlm_plug_text::ShowNotice(12001); break;
    case 3: vlm_plug_text::ShowNotice(12003); break;
    case 4:
      vlm_plug_text::ShowNotice(12004);
      m_bExpired = 1;
      if (CVLMClient_GUI_PayGift* pWnd = PayGiftWindow(false)) pWnd->Hide();
      break;
    default:
      // The code enters the text through the checked formatter.
      vlm_plug_text::ShowNoticeWith(12002, {std::to_wstring(byCode)});
      break;
  }
}

void CVLMClient_PayGift::ResetSpending() {
  for (BYTE t = 0; t < msc_byTiers; ++t) m_dwSpend[t] = m_dwSpendClaimed[t] = 0;
}
