#pragma once
// The server's "now" and the game's calendar. The client keeps the server's time stamp (u32
// UTC seconds, as the hero's world information brings it) and the seconds its frames have
// run since; now is the stamp plus the whole seconds elapsed. Days, weeks and hours are
// those of UTC+8 whatever the host's time zone: a day begins at 16:00 UTC, a week on
// Monday at 00:00 UTC+8 (the same boundaries as TimeSec's day arithmetic). Every window or
// feature that means the server's day, hour or week asks here, never the local clock.
#include <cstdint>
#include <string>

class CVLMClient_ServerTime {
public:
  static constexpr uint32_t msc_dwZoneSeconds = 8 * 3600;

  // The stamp; the elapsed seconds start again from 0.
  void Set(uint32_t dwStamp) {
    m_dwStamp = dwStamp;
    m_dElapsed = 0.0;
  }
  // A frame's seconds; a negative or non-finite step is ignored.
  void Tick(double dSeconds);
  uint32_t Now() const { return Now(m_dwStamp, m_dElapsed); }
  // Stamp plus the whole seconds of elapsed (a negative or non-finite elapsed counts 0),
  // held at 0xFFFFFFFF.
  static uint32_t Now(uint32_t dwStamp, double dElapsed);

  // ---- the UTC+8 calendar of a time t (UTC seconds) ----
  // Days since 1970-01-01 of UTC+8.
  static uint32_t Day(uint32_t t) { return static_cast<uint32_t>((static_cast<uint64_t>(t) + msc_dwZoneSeconds) / 86400); }
  static uint32_t SecondOfDay(uint32_t t) {
    return static_cast<uint32_t>((static_cast<uint64_t>(t) + msc_dwZoneSeconds) % 86400);
  }
  static uint32_t Hour(uint32_t t) { return SecondOfDay(t) / 3600; }
  // 0 Sunday to 6 Saturday (1970-01-01 was a Thursday).
  static uint32_t Weekday(uint32_t t) { return (Day(t) + 4) % 7; }
  // 1 Monday to 7 Sunday.
  static uint32_t IsoWeekday(uint32_t t) { return (Day(t) + 3) % 7 + 1; }
  // Weeks since the Monday before 1970-01-01 (weeks begin on Monday).
  static uint32_t Week(uint32_t t) { return (Day(t) + 3) / 7; }
  static bool SameDay(uint32_t a, uint32_t b) { return Day(a) == Day(b); }
  static bool SameWeek(uint32_t a, uint32_t b) { return Week(a) == Week(b); }
  // The UTC seconds of the day's 00:00 UTC+8 (0 for the first hours of 1970-01-01).
  static uint32_t DayStart(uint32_t t);
  // Seconds from t to the next day's 00:00 UTC+8 (1 to 86400).
  static uint32_t SecondsToNextDay(uint32_t t) { return 86400 - SecondOfDay(t); }
  // The UTC+8 calendar date.
  static void Date(uint32_t t, int& nYear, int& nMonth, int& nDay);
  // "Y-MM-DD" of the UTC+8 date.
  static std::wstring FormatDate(uint32_t t);
  // The seconds from now until the end time, 0 once it has passed; the text is the one
  // time-left formatter's (CVLMClient_Util::FormatTimeLeft with the flag).
  static uint32_t SecondsLeft(uint32_t dwNow, uint32_t dwEnd) { return dwEnd > dwNow ? dwEnd - dwNow : 0; }
  static std::wstring FormatTimeLeft(uint32_t dwNow, uint32_t dwEnd, int nFlag);

  uint32_t m_dwStamp = 0;
  double m_dElapsed = 0.0;
};
