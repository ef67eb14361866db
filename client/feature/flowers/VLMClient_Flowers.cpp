// The hero's flowers: limits, checks and records.
#include "VLMClient_Flowers.h"

#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Flower.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMClient_ServerTime.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"

namespace {

void FlowerRefusal(DWORD dwTextID) {
  g_Global.m_GUI_Mgr.m_FlyTextTip.AddText(vlm_plug_text::QueryText(dwTextID), L"ffff0000");
}

}  // namespace

DWORD CVLMClient_Flowers::DayOfYear(DWORD dwTime) {
  int nYear = 0, nMonth = 0, nDay = 0;
  CVLMClient_ServerTime::Date(dwTime, nYear, nMonth, nDay);
  // Each entry is the number of days before that month in a common year, so the month needs the
  // range check below before it can serve as an index.
  static const int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  if (nMonth < 1 || nMonth > 12) return 1;
  const bool bLeap = (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
  // For 1 March the sum is 59 + 1 = 60, or 61 in a leap year. The extra day counts only after
  // February, because 29 February already gives 31 + 29 = 60.
  return static_cast<DWORD>(kBefore[nMonth - 1] + nDay + (bLeap && nMonth > 2 ? 1 : 0));
}

DWORD CVLMClient_Flowers::GetFlowerLimit(BYTE byKind) const {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr || byKind >= msc_byKinds) return 0;
  const CVLMCommon_Table_Config& config = CVLMCommon::m_TableConfig;
  DWORD dwVIP = pHero->GetVIPLevel();
  // The tables hold the VIP levels the configuration knows; a higher level takes the last.
  if (dwVIP >= CVLMCommon_Table_Config::msc_dwVIPLevelCount) dwVIP = CVLMCommon_Table_Config::msc_dwVIPLevelCount - 1;
  const DWORD dwDay = DayOfYear(CVLMClient_ServerTime::Now(g_Global.m_dwServerTime, g_Global.m_dServerTimeElapsed));
  // The day indexes the table without a shift, so 1 January reads entry 1. A day past the end
  // counts as an ordinary day.
  const BYTE byDay = dwDay < CVLMCommon_Table_Config::msc_dwDayCount ? config.m_byFlowerDayTable[dwDay]
                                                                    : CVLMCommon_Table_Config::msc_byNoSpecialDay;
  return byDay == CVLMCommon_Table_Config::msc_byNoSpecialDay ? config.m_dwFlowerNormal[dwVIP][byKind]
                                                               : config.m_dwFlowerSpecial[dwVIP][byKind];
}

bool CVLMClient_Flowers::CanSend(BYTE byKind) const {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr || byKind >= msc_byKinds || !vlm_request::Guards(vlm_request::R_ITEM_LOCK)) return false;
  const DWORD dwLimit = GetFlowerLimit(byKind);
  // A limit of 0 is tested first because a count of 0 would also pass the next test, and the
  // player would then see text 7400 instead of 7405.
  if (dwLimit == 0) {
    FlowerRefusal(7405);
    return false;
  }
  if (pHero->m_byFlowersGiven[byKind] >= dwLimit) {
    FlowerRefusal(7400);
    return false;
  }
  // The price is only compared here. Nothing is deducted or counted until the server's message 552
  // raises the count.
  const DWORD dwPrice = CVLMCommon::m_TableConfig.m_dwFlower78[byKind];
  if (byKind == 0) {
    if (pHero->GetMoney(CVLMCommon_Player::MONEY_TYPE_1) >= dwPrice) return true;
    FlowerRefusal(7406);
    return false;
  }
  if (g_Global.m_dwCashBalance >= dwPrice) return true;
  FlowerRefusal(7407);
  return false;
}

void CVLMClient_Flowers::ResetDailyCounts() {
  if (CVLMClient_Hero* pHero = g_Global.m_pHero)
    for (BYTE& by : pHero->m_byFlowersGiven) by = 0;
}

DWORD CVLMClient_Flowers::Worth(BYTE byKind) {
  const CVLMClient_GUI_Flower* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pFlower;
  if (pWnd == nullptr) return 0;
  // A kind the script never defined has no entry and is worth 0, so it adds nothing to a total.
  auto it = pWnd->m_mapFlowers.find(byKind);
  return it != pWnd->m_mapFlowers.end() ? it->second.dwWorth : 0;
}

DWORD CVLMClient_Flowers::GetReceivedCharm() const {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return 0;
  DWORD dwCharm = 0;
  for (BYTE k = 0; k < msc_byKinds; ++k) dwCharm += pHero->m_dwFlowersReceived[k] * Worth(k);
  return dwCharm;
}

// The loop also trims a longer list: one with seven records loses three from the back, and the new
// record makes it five.
void CVLMClient_Flowers::PutFront(std::deque<CRecord>& list, const CRecord& rec) {
  while (list.size() >= msc_nRecords) list.pop_back();
  list.push_front(rec);
}
