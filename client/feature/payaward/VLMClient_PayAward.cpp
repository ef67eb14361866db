/*
 * Keeps the recharge total and the claimed flags, works out which tiers are open, and sends
 * claims. SetFromLogin loads the state; AddRecharge and OnClaimResult change it later and refresh
 * the window if it exists. Sending a claim changes nothing here: the flag waits for a result with
 * code 0.
 */
#include "VLMClient_PayAward.h"

#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_PayAward.h"
#include "VLMClient_Global.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_PlugText.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"

namespace {

void PayAwardRefresh() {
  if (CVLMClient_GUI_PayAward* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pPayAward) pWnd->Refresh();
}

}  // namespace

void CVLMClient_PayAward::Reset() {
  m_dwTotal = 0;
  m_dwMask = 0;
  for (bool& b : m_bClaimed) b = false;
}

bool CVLMClient_PayAward::CanClaim(BYTE byTier) const {
  // The range test comes first because byTier indexes the thresholds. Reaching a threshold exactly
  // is enough.
  return byTier < msc_byTiers && m_dwTotal >= CVLMCommon::m_TableConfig.m_dwChongZhiAwardTier[byTier];
}

bool CVLMClient_PayAward::HasClaimable() const {
  for (BYTE t = 0; t < msc_byTiers; ++t)
    if (CanClaim(t) && !m_bClaimed[t]) return true;
  return false;
}

bool CVLMClient_PayAward::HasUnclaimed() const {
  for (bool b : m_bClaimed)
    if (!b) return true;
  return false;
}

bool CVLMClient_PayAward::Claim(BYTE byTier) {
  CVLMClient_Global& g = g_Global;
  if (g.m_PWD2.CheckLock() == 0) return false;
  if (!CanClaim(byTier)) {
    g.m_GUI_Mgr.m_FlyTextTip.AddText(vlm_plug_text::QueryText(10315), L"ffff0000");
    return false;
  }
  CVLMCommon_Msg_C2G_PayAwardClaim384 msg;
  msg.Fill(byTier);
  g.Send(&msg);
  return true;
}

void CVLMClient_PayAward::SetFromLogin(DWORD dwTotal, DWORD dwMask) {
  m_dwTotal = dwTotal;
  m_dwMask = dwMask;
  // Bit t stands for tier t, so a mask of 5 marks tiers 0 and 2. Later claims change m_bClaimed
  // but not m_dwMask, so read the flags for the current state.
  for (BYTE t = 0; t < msc_byTiers; ++t) m_bClaimed[t] = ((dwMask >> t) & 1u) != 0;
}

void CVLMClient_PayAward::AddRecharge(DWORD dwAmount) {
  // The total never wraps past 32 bits.
  m_dwTotal = dwAmount > 0xFFFFFFFFu - m_dwTotal ? 0xFFFFFFFFu : m_dwTotal + dwAmount;
  if (g_Global.GetState() == F_GAME) PayAwardRefresh();
}

void CVLMClient_PayAward::OnClaimResult(BYTE byTier, BYTE byCode) {
  switch (byCode) {
    case 0:
      // The tier comes from the message, so it is bounded before the write. The flag must be set
      // before the refresh that reads it.
      if (byTier < msc_byTiers) m_bClaimed[byTier] = true;
      PayAwardRefresh();
      vlm_plug_text::ShowNotice(10100);
      break;
    case 3: vlm_plug_text::ShowNotice(10101); break;
    case 5: vlm_plug_text::ShowNotice(10102); break;
    default: vlm_plug_text::ShowNotice(10103); break;
  }
}
