/*
 * Advances the server's time stamp by the frame seconds and converts times to UTC+8 dates. Tick
 * collects the seconds that Now adds to the stamp, while the calendar functions depend only on
 * their arguments and all start from Day.
 */
#include "VLMClient_ServerTime.h"

#include <cmath>

#include "VLMClient_Util.h"

void CVLMClient_ServerTime::Tick(double dSeconds) {
  // A NaN added once would stay in the sum for good.
  if (std::isfinite(dSeconds) && dSeconds > 0.0) m_dElapsed += dSeconds;
}

uint32_t CVLMClient_ServerTime::Now(uint32_t dwStamp, double dElapsed) {
  if (!std::isfinite(dElapsed) || dElapsed <= 0.0) return dwStamp;
  // Tested before the cast below, since converting a double too large for uint32_t is undefined.
  const double room = static_cast<double>(0xFFFFFFFFu - dwStamp);
  if (dElapsed >= room) return 0xFFFFFFFFu;
  return dwStamp + static_cast<uint32_t>(dElapsed);
}

uint32_t CVLMClient_ServerTime::DayStart(uint32_t t) {
  const uint64_t start = static_cast<uint64_t>(Day(t)) * 86400;
  // Day 1 starts at 86400 - 28800 = 57600. Day 0 would start before 1970, so it gives 0.
  return start >= msc_dwZoneSeconds ? static_cast<uint32_t>(start - msc_dwZoneSeconds) : 0;
}

void CVLMClient_ServerTime::Date(uint32_t t, int& nYear, int& nMonth, int& nDay) {
  // Days since 1970-01-01 to the civil date (proleptic Gregorian calendar).
  int64_t z = static_cast<int64_t>(Day(t)) + 719468;
  // Eras are 400 years of 146097 days, with years starting in March so that the leap day comes
  // last. For t = 0: era 4, doe 135080, yoe 369, doy 306, mp 10, which is 1970-01-01.
  const int64_t era = z / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  nDay = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  nMonth = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  nYear = static_cast<int>(yoe + era * 400 + (nMonth <= 2 ? 1 : 0));
}

std::wstring CVLMClient_ServerTime::FormatDate(uint32_t t) {
  int y = 0, m = 0, d = 0;
  Date(t, y, m, d);
  wchar_t text[32];
  swprintf(text, 32, L"%d-%02d-%02d", y, m, d);
  return text;
}

std::wstring CVLMClient_ServerTime::FormatTimeLeft(uint32_t dwNow, uint32_t dwEnd, int nFlag) {
  return CVLMClient_Util::FormatTimeLeft(SecondsLeft(dwNow, dwEnd), nFlag);
}
