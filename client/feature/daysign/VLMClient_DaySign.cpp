/*
 * Keeps the hero's sign-in progress as counters and bit masks, answers questions about it and
 * sends the claim requests. The hero-info message loads the state; a request method checks it
 * locally and sends, and the On... handlers change it when the server has answered, then redraw
 * the window if there is one. A request leaves the counts and claimed bits alone: Sign sets just
 * its pending mark. Time limits are measured against CurrentTime, which moves with the online
 * seconds.
 */
#include "VLMClient_DaySign.h"

#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_DaySign.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMClient_Util.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_ChongJiAward.h"
#include "VLMCommon_Table_GSData.h"
#include "VLMCommon_Table_GSDataMgr.h"
#include "VLMCommon_Table_QianDao.h"

namespace {

const wchar_t* const kExpired = L"已过期";
const wchar_t* const kForever = L"永久";

void RedText(DWORD dwTextID) {
  const std::wstring strText = vlm_plug_text::QueryText(dwTextID);
  if (!strText.empty()) g_Global.m_GUI_Mgr.m_FlyTextTip.AddText(strText, L"ffff0000");
}

CVLMClient_GUI_DaySign* Window() { return g_Global.m_GUI_Mgr.m_Chain.m_pDaySign; }

const CVLMCommon_Table_QianDao* Tier(BYTE byTier) { return CVLMCommon::m_TableQianDaoMgr.Query(byTier); }

// The game object's special-award states (0 none, 1 claimable, 2 settled).
BYTE SpecialState(BYTE byIndex) { return g_Global.m_byTimedRewardState[byIndex == 0 ? 0 : 1]; }

}  // namespace

void CVLMClient_DaySign::SetSignState(BYTE bySignCount, BYTE byClaimedTiers, bool bSignedToday) {
  m_dwSignCount = bySignCount;
  m_dwClaimedTiers = byClaimedTiers;
  m_bSignedToday = bSignedToday ? 1 : 0;
}

void CVLMClient_DaySign::SetChongJiState(BYTE byClaimed, BYTE byClaimable, DWORD dwBaseTime) {
  m_dwClaimedRush = byClaimed;
  m_dwClaimableRush = byClaimable;
  m_dwBaseTime = dwBaseTime;
  m_dOnlineSeconds = 0.0;
}

DWORD CVLMClient_DaySign::CurrentTime() const {
  // Converting a double outside the DWORD range is undefined, so a negative, huge or NaN value
  // counts as 0 seconds; NaN fails both comparisons.
  const double d = m_dOnlineSeconds > 0.0 && m_dOnlineSeconds < 4294967295.0 ? m_dOnlineSeconds : 0.0;
  return g_Global.m_dwServerTime + static_cast<DWORD>(d);
}

bool CVLMClient_DaySign::CanSignToday() const {
  return m_bSignedToday == 0 && m_dwSignCount != CVLMCommon::m_TableQianDaoMgr.GetMaxCount();
}

BYTE CVLMClient_DaySign::GetCurrentTier() const {
  BYTE byLast = 0;
  // With rows for tiers 0-4 and claimed bits 00101 this gives tier 1. A tier without a row is
  // stepped over and can't become the fallback.
  for (BYTE i = 0; i < msc_byTiers; ++i) {
    if (Tier(i) == nullptr) continue;
    if (!IsTierClaimed(i)) return i;
    byLast = i;
  }
  return byLast;
}

BYTE CVLMClient_DaySign::GetChongJiState(BYTE byIndex) const {
  const CVLMCommon_Table_ChongJiAward* row = CVLMCommon::m_TableChongJiAwardMgr.Query(byIndex);
  if (row == nullptr) return 4;
  // Claimed is tested first because a claimed award can keep its claimable bit. Both come before
  // the time limit, so a claimable award gives 1 even when its time has run out. The index check
  // keeps the shift below the width of the DWORD.
  if (byIndex < 32 && (m_dwClaimedRush >> byIndex & 1u) != 0) return 0;
  if (byIndex < 32 && (m_dwClaimableRush >> byIndex & 1u) != 0) return 1;
  // The limit counts from the base time: base 1000 and limit 3600 give 3 at time 4600 and 2 at
  // 4601. No DWORD difference exceeds msc_dwNever, so an award without limit never gives 2.
  return CurrentTime() - m_dwBaseTime > row->m_dwSeconds ? 2 : 3;
}

bool CVLMClient_DaySign::GetChongJiTimeText(BYTE byIndex, std::wstring& strText) const {
  const CVLMCommon_Table_ChongJiAward* row = CVLMCommon::m_TableChongJiAwardMgr.Query(byIndex);
  if (row == nullptr) return false;
  const DWORD dwElapsed = CurrentTime() - m_dwBaseTime;
  if (row->m_dwSeconds == msc_dwNever) {
    strText = kForever;
    return true;
  }
  if (row->m_dwSeconds < dwElapsed) {
    strText = kExpired;
    return true;
  }
  strText = CVLMClient_Util::FormatTimeLeft(row->m_dwSeconds - dwElapsed, 1);
  return false;
}

bool CVLMClient_DaySign::GetExpiryText(std::wstring& strText, BYTE byGift) const {
  const CVLMCommon_Table_GSData* row = CVLMCommon::m_Table_GSDataMgr.Query(g_Global.m_Login.GetCurGSID());
  // strText stays as the caller left it here, so the caller has to clear it first.
  if (row == nullptr || byGift >= 2) return false;
  return DeadlineText(row->m_dwFightPowerDeadline[byGift], CurrentTime(), strText);
}

bool CVLMClient_DaySign::DeadlineText(DWORD dwDeadline, DWORD dwNow, std::wstring& strText) {
  if (dwDeadline == msc_dwNever) {
    // A gift that never ends has not ended.
    strText = kForever;
    return false;
  }
  // Strictly less: deadline 5000 at time 5000 is still running with 0 seconds left, and the
  // subtraction below can't wrap.
  if (dwDeadline < dwNow) {
    strText = kExpired;
    return true;
  }
  strText = CVLMClient_Util::FormatTimeLeft(dwDeadline - dwNow, 1);
  return false;
}

bool CVLMClient_DaySign::HasClaimable() const {
  for (BYTE i = 0; i < msc_byLevelRushes; ++i) {
    if ((m_dwClaimableRush >> i & 1u) != 0 && (m_dwClaimedRush >> i & 1u) == 0) return true;
  }
  for (BYTE i = 0; i < msc_byTiers; ++i) {
    const CVLMCommon_Table_QianDao* row = Tier(i);
    if (row != nullptr && GetSignCount() >= row->m_dwCount && !IsTierClaimed(i)) return true;
  }
  return SpecialState(0) == 1 || SpecialState(1) == 1;
}

bool CVLMClient_DaySign::HasUnclaimed() const {
  // Mask 3 is the claimed bits of awards 0 and 1. An unclaimed award past its time limit still
  // counts as open.
  if ((m_dwClaimedRush & 3u) != 3u) return true;
  for (BYTE i = 0; i < 7; ++i) {
    if (Tier(i) == nullptr) break;
    if (!IsTierClaimed(i)) return true;
  }
  for (BYTE i = 0; i < 2; ++i) {
    if (SpecialState(i) != 0 && SpecialState(i) != 2) return true;
  }
  return false;
}

bool CVLMClient_DaySign::Sign() {
  if (m_bSignedToday != 0) {
    RedText(10303);
    return false;
  }
  if (m_dwSignCount == CVLMCommon::m_TableQianDaoMgr.GetMaxCount()) {
    RedText(10304);
    return false;
  }
  // A second click while the answer is outstanding is dropped without a text. The mark is set
  // after a successful send, so a failed send can be tried again at once; OnSignResult clears it,
  // also for a refusal.
  if (m_bRequestPending != 0) return false;
  if (!vlm_request::SendWith<CVLMCommon_Msg_C2G_DaySign402>(vlm_request::R_NONE, [](CVLMCommon_Msg_C2G_DaySign402&) {})) return false;
  m_bRequestPending = 1;
  return true;
}

bool CVLMClient_DaySign::ClaimTier(BYTE byTier) {
  const CVLMCommon_Table_QianDao* row = Tier(byTier);
  if (row == nullptr || byTier >= msc_byTiers) return false;
  if (IsTierClaimed(byTier)) return false;
  if (GetSignCount() < row->m_dwCount) {
    RedText(10313);
    return false;
  }
  return vlm_request::Send<CVLMCommon_Msg_C2G_DaySign211>(vlm_request::R_NONE, byTier);
}

bool CVLMClient_DaySign::ClaimChongJiAward(BYTE byIndex) {
  if (byIndex >= msc_byLevelRushes || (m_dwClaimableRush >> byIndex & 1u) == 0) {
    RedText(10312);
    return false;
  }
  return vlm_request::Send<CVLMCommon_Msg_C2G_DaySign376>(vlm_request::R_NONE, byIndex);
}

bool CVLMClient_DaySign::ClaimSpecialAward(BYTE byKind) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  // The bag is tested before the state, so a full bag gives 1522 even when nothing is claimable.
  // Without a hero the bag test is skipped.
  if (hero != nullptr && hero->IsBagFull() != 0) {
    vlm_plug_text::ShowNotice(1522);
    return false;
  }
  if (SpecialState(byKind == 0 ? 0 : 1) != 1) {
    RedText(10314);
    return false;
  }
  return vlm_request::Send<CVLMCommon_Msg_C2G_DaySign>(vlm_request::R_NONE, byKind);
}

void CVLMClient_DaySign::OnSignResult(BYTE byResult) {
  m_bRequestPending = 0;
  if (byResult != 0) {
    vlm_plug_text::ShowNotice(10306);
    return;
  }
  ++m_dwSignCount;
  m_bSignedToday = 1;
  if (CVLMClient_GUI_DaySign* wnd = Window()) {
    // m_nSelectedTier is a radio button's number, 10 for tier 0. The 0 forces a redraw of the tier
    // on show: the fifth day signed makes a tier that needs 5 claimable.
    wnd->ShowTier(static_cast<BYTE>(wnd->m_nSelectedTier - 10), 0);
    wnd->RefreshDayCount();
  }
  vlm_plug_text::ShowNotice(10305);
}

void CVLMClient_DaySign::OnChongJiClaimable(BYTE byBits) {
  // The new bits replace the old mask, so an award whose bit is missing is no longer claimable.
  m_dwClaimableRush = byBits;
  if (CVLMClient_GUI_DaySign* wnd = Window()) {
    wnd->RefreshRewardSlot(0);
    wnd->RefreshRewardSlot(1);
  }
}

void CVLMClient_DaySign::OnChongJiClaimResult(BYTE byIndex, BYTE byResult) {
  if (byResult == 0) {
    // Only the two awards have a claimed bit; another index changes nothing.
    if (byIndex < msc_byLevelRushes) {
      // The claimable bit stays set; GetChongJiState looks at the claimed bit first and so reports
      // the award as claimed.
      m_dwClaimedRush |= 1u << byIndex;
      if (CVLMClient_GUI_DaySign* wnd = Window()) wnd->RefreshRewardSlot(byIndex);
    }
    vlm_plug_text::ShowNotice(10400);
  } else {
    vlm_plug_text::ShowNotice(byResult == 3 ? 10402 : 10401);
  }
}

void CVLMClient_DaySign::OnSignRewardResult(BYTE byTier, BYTE byResult) {
  if (byResult == 0) {
    // Only tiers 0-7 have a claimed bit; another tier changes nothing.
    if (byTier < msc_byTiers) {
      m_dwClaimedTiers |= 1u << byTier;
      if (CVLMClient_GUI_DaySign* wnd = Window()) wnd->ShowTier(static_cast<BYTE>(wnd->m_nSelectedTier - 10), 0);
    }
    vlm_plug_text::ShowNotice(10300);
  } else {
    vlm_plug_text::ShowNotice(byResult == 3 ? 10302 : 10301);
  }
}
