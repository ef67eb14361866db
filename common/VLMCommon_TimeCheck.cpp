// Game-day arithmetic and the time-window checker.
#include "VLMCommon_TimeCheck.h"

#include <algorithm>

namespace {

// Turns times into UTC+8 day numbers, seconds of the day and weekdays, and from these counts day
// boundaries and the wait to a weekly moment. The window checker takes its windows through Push,
// has PushEnd sort and close the list, and then moves one cursor through it, so Check depends on
// the calls before it.
const uint32_t kDayBegin = 57600;  // 00:00 UTC+8 in seconds from 00:00 UTC, one day back
const uint32_t kDaySec = 86400;

uint32_t DayNumber(uint32_t t) { return (t - kDayBegin) / kDaySec; }
uint32_t SecondOfDay(uint32_t t) { return (t - kDayBegin) % kDaySec; }

// 1 (Monday) to 7 (Sunday) of the UTC+8 calendar; 1970-01-01 was a Thursday.
uint32_t WeekDay(uint32_t t) {
  // Adds the 28800 seconds up to the next UTC+8 midnight instead of subtracting, in 64 bits, so
  // neither end of the range wraps: t = 0 gives day 0, and (0 + 3) % 7 + 1 = 4, Thursday.
  const uint64_t day = (static_cast<uint64_t>(t) + (kDaySec - kDayBegin)) / kDaySec;
  return static_cast<uint32_t>((day + 3) % 7) + 1;
}

}  // namespace

namespace TimeSec {

uint32_t DiffDay(uint32_t t1, uint32_t t2) {
  const uint32_t d1 = DayNumber(t1), d2 = DayNumber(t2);
  return d1 > d2 ? d1 - d2 : d2 - d1;
}

uint32_t DiffNextWeekSec(uint32_t dwNow, uint32_t dwWeekDay, uint32_t dwHour, uint32_t dwMinute,
                         uint32_t dwSecond) {
  const uint32_t w = WeekDay(dwNow);
  const uint32_t target = dwHour * 3600 + dwMinute * 60 + dwSecond;
  const uint32_t sod = SecondOfDay(dwNow);
  uint32_t whole = 0;
  if (w < dwWeekDay) {
    // Whole days strictly between today and the target day: Wednesday (3) to Friday (5) leaves 1.
    whole = dwWeekDay - w - 1;
  } else if (w > dwWeekDay) {
    whole = 6 - (w - dwWeekDay);
  } else {
    if (sod < target) return target - sod;
    // At the exact moment this adds up to 604800, a full week.
    whole = 6;
  }
  return (kDaySec - sod) + whole * kDaySec + target;
}

bool CTimeCheck::Push(uint32_t dwBegin, uint32_t dwEnd) {
  if (dwBegin >= dwEnd) return false;
  m_vecWindows.emplace_back(dwBegin, dwEnd);
  return true;
}

bool CTimeCheck::PushEnd() {
  std::sort(m_vecWindows.begin(), m_vecWindows.end(), CompareFunc);
  // After sorting, comparing neighbours is enough. The test is strict, so (10, 20] followed by
  // (20, 30] fails.
  for (size_t i = 1; i < m_vecWindows.size(); ++i)
    if (!(m_vecWindows[i - 1].second < m_vecWindows[i].first)) return false;
  m_vecWindows.emplace_back(0xFFFFFFFFu, 0xFFFFFFFFu);
  return true;
}

bool CTimeCheck::Check(uint32_t t) {
  while (m_dwCursor < m_vecWindows.size()) {
    const WINDOW& w = m_vecWindows[m_dwCursor];
    // The closing window's begin is the largest uint32_t, so this ends the search for every t that
    // reaches it.
    if (t <= w.first) return false;
    if (t <= w.second) return true;
    while (m_dwCursor < m_vecWindows.size() && m_vecWindows[m_dwCursor].second < t) ++m_dwCursor;
  }
  return false;
}

}  // namespace TimeSec
