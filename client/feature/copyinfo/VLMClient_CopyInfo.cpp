// The hero's dungeon and activity records: counters, the once-a-second step with its status
// lines, the map entry's own timer records and the award notices.
#include "VLMClient_CopyInfo.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_CopyInfo.h"
#include "VLMClient_GUI_CopyTip.h"
#include "VLMClient_GUI_GetAwards.h"
#include "VLMClient_GUI_HuoDongTip.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_TaskPanes.h"
#include "VLMClient_Global.h"
#include "VLMClient_Guild.h"
#include "VLMClient_Hero.h"
#include "VLMClient_ServerTime.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_TimeCheck.h"

namespace {

// Deadlines are worked out from the server's clock, so a wrong clock on the player's computer does
// not shift them.
DWORD CopyInfoNow() { return CVLMClient_ServerTime::Now(g_Global.m_dwServerTime, g_Global.m_dServerTimeElapsed); }

const CVLMClient_Table_ShowInfo* CopyInfoTextRow(DWORD dwID) {
  return g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwID));
}

std::wstring CopyInfoText(DWORD dwID) {
  const CVLMClient_Table_ShowInfo* row = CopyInfoTextRow(dwID);
  return row != nullptr ? row->m_wstrText : std::wstring();
}

// One value of a status line: a number or a text.
struct CCopyInfoValue {
  // The constructors convert implicitly so that one braced list can mix numbers and texts. A plain
  // int fits both DWORD and double and is ambiguous, which is why literals in such lists are
  // written 0u.
  CCopyInfoValue(DWORD v) : bNumber(true), dwNumber(v) {}  // NOLINT: values of a line
  CCopyInfoValue(const std::wstring& s) : strText(s) {}    // NOLINT
  CCopyInfoValue(double d) : bReal(true), dReal(d) {}      // NOLINT
  bool bNumber = false;
  DWORD dwNumber = 0;
  bool bReal = false;
  double dReal = 0.0;
  std::wstring strText;
};

// Text n filled in order through the checked formatter (a row whose directives do not
// match its values shows as written); "" without a row.
std::wstring CopyInfoLine(DWORD dwID, std::initializer_list<CCopyInfoValue> values) {
  const CVLMClient_Table_ShowInfo* row = CopyInfoTextRow(dwID);
  if (row == nullptr) return std::wstring();
  CVLMClient_TextFormat format(row->m_wstrText);
  for (const CCopyInfoValue& v : values) {
    if (v.bNumber)
      format % static_cast<uint32_t>(v.dwNumber);
    else if (v.bReal)
      format % v.dReal;
    else
      format % v.strText;
  }
  return format.StrChecked();
}

void CopyInfoNotice(const std::wstring& strText, DWORD dwTextID) {
  CVLMClient_GUI_Rolling* rolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling;
  const CVLMClient_Table_ShowInfo* row = CopyInfoTextRow(dwTextID);
  // The row is needed even when the text is already built, because its kind goes to the rolling
  // window with the text.
  if (rolling != nullptr && row != nullptr && !strText.empty())
    rolling->AddText(strText, static_cast<BYTE>(row->m_nKind), 1);
}

CVLMClient_GUI_Chain& CopyInfoChain() { return g_Global.m_GUI_Mgr.m_Chain; }

}  // namespace

// ---- the list of records ----

CVLMClient_CopyInfo::CHuoDongInfo& CVLMClient_CopyInfo::CActivityList::operator[](DWORD dwID) {
  // The reference returned holds only until the next append or erase, since the vector may move
  // its records.
  if (CHuoDongInfo* found = Find(dwID)) return *found;
  CHuoDongInfo info;
  info.dwID = dwID;
  m_vecRecords.push_back(info);
  return m_vecRecords.back();
}

CVLMClient_CopyInfo::CHuoDongInfo* CVLMClient_CopyInfo::CActivityList::Find(DWORD dwID) {
  for (CHuoDongInfo& info : m_vecRecords)
    if (info.dwID == dwID) return &info;
  return nullptr;
}

const CVLMClient_CopyInfo::CHuoDongInfo* CVLMClient_CopyInfo::CActivityList::Find(DWORD dwID) const {
  for (const CHuoDongInfo& info : m_vecRecords)
    if (info.dwID == dwID) return &info;
  return nullptr;
}

size_t CVLMClient_CopyInfo::CActivityList::erase(DWORD dwID) {
  for (auto it = m_vecRecords.begin(); it != m_vecRecords.end(); ++it) {
    if (it->dwID == dwID) {
      // The return right after the erase matters: the iterator is no longer valid, and with one
      // record per id there is nothing more to find.
      m_vecRecords.erase(it);
      return 1;
    }
  }
  return 0;
}

// ---- records ----

int CVLMClient_CopyInfo::GetCounter(DWORD dwID, BYTE byIndex) const {
  const CHuoDongInfo* info = GetActivity(dwID);
  if (byIndex > 3 || info == nullptr) return -1;
  return static_cast<int>(info->dwCounter[byIndex]);
}

int CVLMClient_CopyInfo::SetCounter(DWORD dwID, BYTE byIndex, DWORD dwValue) {
  CHuoDongInfo* info = GetActivity(dwID);
  // The value 0xFFFFFFFF means "leave this counter alone", so an update can carry some counters
  // and keep the others.
  if (byIndex >= 4 || dwValue == msc_dwNoCounter || info == nullptr) return 0;
  // For activity 17 this slot carries seconds: a value of 90 sets the time to 90, which the status
  // line shows as 1 and 30.
  if (dwID == 17 && byIndex == 1)
    info->dTime = static_cast<double>(dwValue);
  else
    info->dwCounter[byIndex] = dwValue;
  return 1;
}

void CVLMClient_CopyInfo::AddActivity(const CHuoDongInfo& info) {
  // For a new id these calls write nothing, as there is no record yet; the append below then
  // copies the whole record, time included. Counters copied that way may hold 0xFFFFFFFF, a value
  // StatusLine tests for in activity 56.
  for (BYTE i = 0; i < 4; ++i) SetCounter(info.dwID, i, info.dwCounter[i]);
  if (!HasActivity(info.dwID)) {
    CHuoDongInfo copy = info;
    m_mapRecords[info.dwID] = copy;
  }
  if (info.dwID == 54) BoxSeams().GUI_Tip_RemoveTip(54);
  CVLMClient_GUI_Chain& chain = CopyInfoChain();
  if (chain.m_pCopyInfo != nullptr) chain.m_pCopyInfo->Show(1);
  if (chain.m_pTaskPanes != nullptr) chain.m_pTaskPanes->Show(0);
}

void CVLMClient_CopyInfo::RemoveActivity(DWORD dwID) {
  m_mapRecords.erase(dwID);
  CVLMClient_GUI_Chain& chain = CopyInfoChain();
  if (chain.m_pCopyTip != nullptr) chain.m_pCopyTip->HideTip(dwID);
  // The panel and the task panes change places only when the last record goes; while one remains,
  // the panel stays as it is.
  if (!m_mapRecords.empty()) return;
  if (chain.m_pCopyInfo != nullptr) chain.m_pCopyInfo->Show(0);
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero != nullptr && !hero->m_TaskMgr.m_vecTasks.empty() && chain.m_pTaskPanes != nullptr)
    chain.m_pTaskPanes->UpdateVisible();
}

// Allowed minutes are the table's count plus the VIP extra, and the time spent is taken off in
// seconds. With 60 and 30 minutes allowed and 1000 seconds spent, 5400 - 1000 leaves 4400.
DWORD CVLMClient_CopyInfo::GetTimedMapSecondsLeft() const {
  DWORD dwMinutes = 0;
  if (const CVLMClient_Table_HuoDongTip* row = g_Global.m_TableHuoDongTipMgr.QueryByActivity(15)) {
    int n = 0;
    for (wchar_t c : row->m_wstrCount) {
      // Reading stops at the first character that is not a digit, so "120/x" counts as 120 and a
      // text without leading digits as 0.
      if (c < L'0' || c > L'9') break;
      // Once n has nine digits, further ones are ignored, which keeps it below 1000000000 and
      // inside an int.
      if (n < 100000000) n = n * 10 + (c - L'0');
    }
    dwMinutes = static_cast<DWORD>(n);
  }
  // Six VIP entries while the VIP level goes to 7: the last entry holds for the levels above.
  BYTE byVIP = 0;
  if (g_Global.m_pHero != nullptr) byVIP = g_Global.m_pHero->GetVIPLevel();
  const DWORD dwEntries = sizeof(CVLMCommon::m_TableConfig.m_dwTimeLimitMinutesVIP) / sizeof(DWORD);
  if (byVIP >= dwEntries) byVIP = static_cast<BYTE>(dwEntries - 1);
  // Only the low byte of the entry counts, so the extra is 0 to 255 minutes.
  dwMinutes += CVLMCommon::m_TableConfig.m_dwTimeLimitMinutesVIP[byVIP] & 0xFF;
  // The product is taken in 64 bits because the largest minute count accepted above, times 60,
  // does not fit a DWORD.
  const uint64_t allowed = static_cast<uint64_t>(dwMinutes) * 60;
  uint64_t used = 0;
  if (const CHuoDongInfo* info = GetActivity(15)) {
    // The range is tested before the cast, since converting a double outside the target's range is
    // undefined; zero, negative and NaN times all count as nothing spent.
    used = info->dTime > 0.0 ? (info->dTime < 4294967295.0 ? static_cast<uint64_t>(info->dTime) : 0xFFFFFFFFull) : 0;
  } else if (g_Global.m_pHero != nullptr) {
    // Without a record the day's counter stands in. It holds whole minutes, hence the 60.
    auto it = g_Global.m_pHero->m_mapDailyCount.find(15);
    if (it != g_Global.m_pHero->m_mapDailyCount.end()) used = static_cast<uint64_t>(it->second) * 60;
  }
  return used < allowed ? static_cast<DWORD>(allowed - used) : 0;
}

void CVLMClient_CopyInfo::SyncTimedMapMinutes() {
  const CHuoDongInfo* info = GetActivity(15);
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (info == nullptr || hero == nullptr) return;
  const double dMinutes = info->dTime / 60.0;
  // Whole minutes, rounded down and capped at 255 to fit the BYTE: 150 seconds give 2.
  const BYTE byMinutes = dMinutes > 0.0 ? (dMinutes < 255.0 ? static_cast<BYTE>(dMinutes) : 255) : 0;
  hero->m_mapDailyCount[15] = byMinutes;
  // The record exists at this point, so the seconds left come from its exact time and not from the
  // rounded minutes just stored.
  hero->m_dwTimedMapSecondsLeft = GetTimedMapSecondsLeft();
  if (CVLMClient_GUI_GetAwards* bar = CopyInfoChain().m_pGetAwards) bar->UpdateCounter(15, byMinutes);
}

void CVLMClient_CopyInfo::SetActivityNotice(BYTE byID, BYTE byCount, BYTE byValue) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  CVLMClient_GUI_GetAwards* bar = CopyInfoChain().m_pGetAwards;
  if (byCount != 0) {
    hero->m_mapPendingAwards[byID] = byCount;
    if (bar != nullptr && g_Global.CheckServerFeature(0)) bar->Show(1);
  } else {
    auto it = hero->m_mapPendingAwards.find(byID);
    // Reducing by the full held count erases the entry, so the iterator must not be used after
    // this call.
    if (it != hero->m_mapPendingAwards.end()) ReduceActivityNotice(byID, it->second);
  }
  if (byID == 1) {
    hero->m_mapDailyCount[5] = byValue;
    if (CVLMClient_GUI_HuoDongTip* list = CopyInfoChain().m_pHuoDongTip) list->RefreshPage();
  }
  if (bar != nullptr) {
    bar->RefreshUnclaimedIcon();
    bar->RefreshNoticeIcons();
  }
}

void CVLMClient_CopyInfo::ReduceActivityNotice(BYTE byID, BYTE byCount) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  auto it = hero->m_mapPendingAwards.find(byID);
  if (it != hero->m_mapPendingAwards.end()) {
    // Of 3 held, taking 1 leaves 2, and taking 3 or more erases the entry. No entry is left at
    // zero, so being in the map means something is pending.
    if (byCount < it->second)
      it->second = static_cast<BYTE>(it->second - byCount);
    else
      hero->m_mapPendingAwards.erase(it);
  }
  if (CVLMClient_GUI_GetAwards* bar = CopyInfoChain().m_pGetAwards) {
    bar->RefreshUnclaimedIcon();
    bar->RefreshNoticeIcons();
  }
}

DWORD CVLMClient_CopyInfo::WeeklyResetSeconds(DWORD dwNow) { return TimeSec::DiffNextWeekSec(dwNow, 7, 16, 30, 0); }

DWORD CVLMClient_CopyInfo::WeekendEveningSeconds(DWORD dwNow) {
  // The weekday of the server's UTC+8 day, never the computer's own calendar.
  DWORD dwSeconds = 0;
  switch (CVLMClient_ServerTime::IsoWeekday(dwNow)) {
    case 5: dwSeconds = TimeSec::DiffNextWeekSec(dwNow, 5, 23, 0, 0); break;
    case 6: dwSeconds = TimeSec::DiffNextWeekSec(dwNow, 6, 23, 0, 0); break;
    default: return 0;
  }
  // On Friday at 22:00 this gives 3600; at 20:00 the 10800 seconds are over the two-hour limit and
  // give 0. Once 23:00 has passed, the next one is days away and gives 0 as well.
  return dwSeconds > 7200 ? 0 : dwSeconds;
}

DWORD CVLMClient_CopyInfo::GetWeeklyResetSeconds() const { return WeeklyResetSeconds(CopyInfoNow()); }

DWORD CVLMClient_CopyInfo::GetWeekendEveningSeconds() const { return WeekendEveningSeconds(CopyInfoNow()); }

void CVLMClient_CopyInfo::OnEnterMap(DWORD dwMapID) {
  m_dwMapID = dwMapID;
  // AddActivity keeps the time of a record already held, so the seconds passed here count only
  // when the id is new.
  auto add = [this](DWORD dwID, DWORD dwSeconds) {
    CHuoDongInfo info;
    info.dwID = dwID;
    info.dTime = static_cast<double>(dwSeconds);
    AddActivity(info);
  };
  // The check comes first because RemoveActivity acts on the panel and the task panes whenever the
  // list is empty, even if it erased nothing.
  auto remove = [this](DWORD dwID) {
    if (HasActivity(dwID)) RemoveActivity(dwID);
  };
  if (dwMapID == 20036) {
    for (DWORD id : {1005u, 1006u, 1007u}) remove(id);
    add(1008, GetWeekendEveningSeconds());
    return;
  }
  if (dwMapID >= 20037 && dwMapID <= 20039) {
    remove(1008);
    // The ids run against the maps: 20037 gives 1007, 20038 gives 1006 and 20039 gives 1005.
    add(1007 - (dwMapID - 20037), GetWeeklyResetSeconds());
    return;
  }
  for (DWORD id : {1005u, 1006u, 1007u, 1008u}) remove(id);
  // From here on nothing is added: each of these records is dropped unless the map entered is one
  // it belongs to.
  if (dwMapID != 20040 && dwMapID != 20041) {
    remove(1009);
    remove(1010);
  }
  if (dwMapID != 20042 && dwMapID != 20043) remove(1011);
  if (dwMapID != 20044) remove(1012);
  if (dwMapID != 20045) {
    remove(1013);
    if (g_Global.m_pHero != nullptr) g_Global.m_pHero->m_Board.Refresh();
  }
  if (dwMapID != 20046) remove(58);
}

// Values must stand in the order the text row expects, which is why activity 4 passes B before A.
// The call is not a pure read: 15 writes the day's counter and 40 may start notices, so it belongs
// once in each step. An id without a case gives an empty line.
std::wstring CVLMClient_CopyInfo::StatusLine(const CHuoDongInfo& info) {
  // Fractions are dropped and the range is limited before the cast: 125.9 seconds become 125,
  // shown as 2 and 5.
  const DWORD s = info.dTime > 0.0 ? (info.dTime < 4294967295.0 ? static_cast<DWORD>(info.dTime) : 0xFFFFFFFF) : 0;
  const DWORD mm = s / 60, ss = s % 60;
  const DWORD A = info.dwCounter[0], B = info.dwCounter[1], C = info.dwCounter[2], D = info.dwCounter[3];
  switch (info.dwID) {
    case 3: return CopyInfoLine(4500, {A, B, mm, ss});
    case 4: return CopyInfoLine(4501, {B, A, mm, ss});
    case 8: return CopyInfoLine(4503, {mm, ss});
    case 10: return CopyInfoLine(4502, {A, B});
    case 11:
    case 44:
    case 45: return CopyInfoText(A == 0 ? 4506 : 4514);
    case 12:
    case 36: return B == 0 ? CopyInfoText(4517) : CopyInfoLine(4504, {A});
    case 14: return CopyInfoLine(4507, {A});
    case 15: {
      // This record counts time spent, so mm and ss would show the wrong way round; the line uses
      // the seconds left instead.
      const DWORD left = GetTimedMapSecondsLeft();
      std::wstring line = CopyInfoLine(4508, {left / 60, left % 60});
      SyncTimedMapMinutes();
      return line;
    }
    case 17: return A == 1 ? CopyInfoText(4510) : CopyInfoLine(4511, {mm, ss});
    case 18: return CopyInfoText(4509);
    case 21: return CopyInfoLine(4505, {mm, ss});
    case 24:
    case 42: return CopyInfoLine(4512, {A, B});
    case 25:
    case 43: return CopyInfoLine(4513, {mm, ss});
    case 26: {
      // The last value is a text of its own, built first and then set into the line, so the outer
      // row has a single form whether D is zero or not.
      const std::wstring x = D != 0 ? CopyInfoLine(4519, {D}) : CopyInfoText(4520);
      return CopyInfoLine(4515, {mm, ss, A, B, C, x});
    }
    case 30: return CopyInfoLine(4518, {A});
    case 33: return CopyInfoLine(4521, {A, B, mm, ss});
    case 34: return CopyInfoLine(4523, {A, B, C, D, mm, ss});
    case 35: return CopyInfoLine(4522, {mm, ss});
    case 39: {
      // Each number is preceded by its colour as text, green for a nonzero counter and red for
      // zero, so the row takes eight values.
      auto col = [](DWORD v) { return std::wstring(v != 0 ? L"ff00ff00" : L"ffff0000"); };
      return CopyInfoLine(4526, {col(A), A, col(B), B, col(C), C, col(D), D});
    }
    case 40: {
      // With 180.4 seconds left, mm is 3 and ss is 0, so the three-minute notice is shown; the
      // same happens at 5, 4, 2 and 1 minutes.
      if (ss == 0 && mm >= 1 && mm <= 5) CopyInfoNotice(CopyInfoLine(4530, {mm}), 4530);
      if (mm == 0 && ss == 15) {
        CVLMClient_GUI_Rolling* rolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling;
        const CVLMClient_Table_ShowInfo* row = CopyInfoTextRow(4531);
        if (rolling != nullptr && row != nullptr)
          rolling->StartCountdown(row->m_wstrText, 15.0, static_cast<BYTE>(row->m_nKind));
      }
      return CopyInfoLine(4528, {A, B, mm, ss});
    }
    case 41: return CopyInfoLine(4529, {mm, ss});
    case 46: return CopyInfoLine(4561, {A, mm, ss});
    case 47: return CopyInfoLine(4560, {mm, ss});
    case 48: return CopyInfoLine(4566, {mm, ss});
    case 49: {
      DWORD u = 0, a = 0;
      CVLMClient_Hero* hero = g_Global.m_pHero;
      CVLMClient_GUI_GetAwards* bar = CopyInfoChain().m_pGetAwards;
      if (hero != nullptr && bar != nullptr) {
        auto used = hero->m_mapDailyCount.find(49);
        auto allowed = bar->m_mapEntries.find(49);
        // Both the used count and the allowed count must be found; with either missing the line
        // shows 0 and 0 instead of mixing a real number with a default.
        if (used != hero->m_mapDailyCount.end() && allowed != bar->m_mapEntries.end()) {
          u = used->second;
          a = allowed->second.count;
        }
      }
      return CopyInfoLine(4567, {u, a});
    }
    case 51: return CopyInfoLine(4571, {A, B, mm, ss});
    case 54: {
      // The division is done in doubles, as whole numbers would give 0 for any part below the
      // total: 3 of 4 gives 75. A total of 0 gives 0 instead of dividing by it.
      const double p = B != 0 ? static_cast<double>(A) / static_cast<double>(B) * 100.0 : 0.0;
      return CopyInfoLine(4576, {A, p, mm, ss});
    }
    case 55: return CopyInfoLine(4578, {mm, ss});
    case 56:
      // The third counter picks the text: 0 shows the scores, 0xFFFFFFFF and any other value each
      // show their own countdown.
      if (C == 0) return CopyInfoLine(4579, {m_dwScoreParam, A, B, mm, ss});
      if (C == 0xFFFFFFFF) return CopyInfoLine(4581, {mm, ss});
      return CopyInfoLine(4593, {mm, ss});
    case 58: return CopyInfoLine(4656, {mm, ss});
    case 60: return CopyInfoLine(4596, {m_strServerText, mm, ss});
    case 61: return CopyInfoLine(4660, {mm, ss});
    case 63: return CopyInfoLine(4662, {mm, ss});
    case 1001: {
      CVLMClient_Hero* hero = g_Global.m_pHero;
      const std::wstring guildName = hero != nullptr ? hero->m_strGuildName : std::wstring();
      const CVLMClient_Guild* guild = hero != nullptr ? CVLMClient_Guild::OfHero() : nullptr;
      // Without a guild the same six places are filled with empty and zero values, so the row's
      // directives still match.
      if (guild == nullptr) return CopyInfoLine(4570, {guildName, 0u, std::wstring(), 0u, mm, ss});
      return CopyInfoLine(4570, {guildName, guild->m_dwActivityCounter[1], guild->m_strActivityName,
                                 guild->m_dwActivityCounter[0], mm, ss});
    }
    case 1005:
    case 1006:
    case 1007:
      // In the last 300 seconds 1005 to 1007 use texts 4597 to 4599 with the time left; before
      // that, and again at zero, they use the fixed texts 4650 to 4652.
      if (info.dTime > 0.0 && s <= 300) return CopyInfoLine(info.dwID + 3592, {g_Global.FormatTimeLeft(s, 1)});
      return CopyInfoText(info.dwID + 3645);
    case 1008: return CopyInfoLine(4653, {mm, ss});
    case 1009: return CopyInfoLine(20067, {m_strCoupleName[0], m_strCoupleName[1], mm, ss});
    case 1010: return CopyInfoLine(20068, {m_strCoupleName[0], m_strCoupleName[1], mm, ss});
    case 1011: return CopyInfoLine(4654, {mm, ss});
    case 1012: return CopyInfoLine(4655, {mm, ss});
    case 1013: {
      // All start at zero or empty, so a ranking that yields nothing still leaves defined values
      // for the line.
      DWORD campRank = 0, campScore = 0, personRank = 0, personScore = 0;
      GetOwnCampRank(campRank, campScore);
      GetOwnPersonalRank(personRank, personScore);
      std::wstring names[2];
      DWORD scores[2] = {0, 0};
      GetOtherCamps(names, scores);
      return CopyInfoLine(20800, {campScore, names[0], scores[0], names[1], scores[1], campRank, personScore,
                                  personRank, mm, ss});
    }
    default: return std::wstring();
  }
}

void CVLMClient_CopyInfo::Process(double dt) {
  // NaN is the one value that differs from itself. Added once, it would stay in m_dStepClock and
  // no later step would ever run.
  if (!(dt == dt)) return;  // a non-finite frame time counts nothing
  m_dStepClock += dt;
  if (!(m_dStepClock > 1.0)) return;
  // The step uses all the time gathered, not a flat second: at 0.3 a frame the fourth frame brings
  // 1.2, and 1.2 comes off the records. The two countdowns below drop by one a step whatever its
  // length.
  const double dStep = m_dStepClock;
  // 2: the server countdown notice.
  if (m_dwLastNoticeValue != 0) {
    // The count drops before it is shown, so a start of 10 shows 9 first and 0 last.
    --m_dwLastNoticeValue;
    CopyInfoNotice(CopyInfoLine(m_dwLastNoticeID, {m_dwLastNoticeValue}), m_dwLastNoticeID);
  }
  // 3: the sign-up answer window.
  if (m_dwSignUpSeconds != 0) {
    --m_dwSignUpSeconds;
    if (m_dwSignUpSeconds == 0) BoxSeams().GUI_Tip_RemoveTip(35);
  }
  // 4: the records and their lines (a line's own calls may end records: walk a copy of ids).
  std::wstring text;
  std::vector<DWORD> ids;
  for (const CHuoDongInfo& info : m_mapRecords) ids.push_back(info.dwID);
  for (DWORD id : ids) {
    // Each id is looked up afresh, because the line of an earlier record may have ended this one
    // or moved it in the vector.
    CHuoDongInfo* info = GetActivity(id);
    if (info == nullptr) continue;
    // Activity 15 gathers time spent; the others run down and stop at zero, so 0.5 left with a
    // step of 1.2 gives 0.
    if (id == 15)
      info->dTime += dStep;
    else
      info->dTime = dStep < info->dTime ? info->dTime - dStep : 0.0;
    // StatusLine gets a copy, so its argument stays valid even if its own calls change the list.
    const CHuoDongInfo copy = *info;
    text += StatusLine(copy);
  }
  // 5: the panel's rich text.
  if (!text.empty()) {
    // Lines are joined first and framed once. A step that yields no line skips this, so the panel
    // keeps its former text.
    CVLMClient_TextFormat frame(L"<Root><div Algin = Left>%s</div></Root>");
    frame % text;
    m_strPanelText = frame.Str();
    if (CVLMClient_GUI_CopyInfo* panel = CopyInfoChain().m_pCopyInfo) panel->SetInfo(m_strPanelText);
  }
  // 6: the link areas.
  UpdateLinkAreas();
  // The clock restarts from zero because dStep has already spent everything gathered, including
  // the part above one second.
  m_dStepClock = 0.0;
}
