// Game days, weekly countdowns and time windows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "VLMCommon_TimeCheck.h"

namespace {

// Runs the test body under a time zone, restoring the old one afterwards.
class ZoneGuard {
public:
  explicit ZoneGuard(const char* pszZone) {
    const char* old = std::getenv("TZ");
    m_bHad = old != nullptr;
    if (old) m_strOld = old;
    setenv("TZ", pszZone, 1);
    tzset();
  }
  ~ZoneGuard() {
    if (m_bHad)
      setenv("TZ", m_strOld.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

private:
  bool m_bHad = false;
  std::string m_strOld;
};

const uint32_t kSunday10 = 1797127200;  // Sunday 2026-12-13 10:00 UTC+8 (02:00 UTC)

TEST(WorldTime, DiffDayCountsUtc8Boundaries) {
  EXPECT_EQ(1u, TimeSec::DiffDay(57599 + 86400, 57600 + 86400));
  EXPECT_EQ(1u, TimeSec::DiffDay(57600 + 86400, 57599 + 86400));
  EXPECT_EQ(0u, TimeSec::DiffDay(57600 + 86400, 57600 + 2 * 86400 - 1));
  EXPECT_EQ(7u, TimeSec::DiffDay(kSunday10, kSunday10 + 7 * 86400));
}

// The countdown must not depend on the host's zone: the weekday is taken in UTC+8.
TEST(WorldTime, DiffNextWeekSecInEveryHostZone) {
  struct Case { uint32_t now; uint32_t weekday, hour, minute, second; uint32_t expected; };
  const Case cases[] = {
      {kSunday10, 7, 16, 30, 0, 23400},                 // later today
      {kSunday10 + 7 * 3600, 7, 16, 30, 0, 603000},     // 17:00: passed, next week
      {kSunday10 + 23400, 7, 16, 30, 0, 7 * 86400},     // exactly now: next week
      {kSunday10, 1, 0, 0, 0, 14 * 3600},               // Monday 00:00 is at midnight
      {kSunday10, 6, 23, 0, 0, 14 * 3600 + 5 * 86400 + 23 * 3600},
      {kSunday10 - 86400, 7, 16, 30, 0, 86400 + 23400}, // Saturday 10:00
  };
  for (const char* zone : {"UTC0", "EST5EDT", "CST-8", "NZST-12"}) {
    ZoneGuard guard(zone);
    for (const Case& c : cases)
      EXPECT_EQ(c.expected, TimeSec::DiffNextWeekSec(c.now, c.weekday, c.hour, c.minute, c.second))
          << zone << " now " << c.now << " weekday " << c.weekday;
  }
}

TEST(WorldTime, TimeCheckWalksForward) {
  TimeSec::CTimeCheck check;
  EXPECT_TRUE(check.Push(300, 400));
  EXPECT_TRUE(check.Push(100, 200));
  EXPECT_FALSE(check.Push(500, 500));
  ASSERT_TRUE(check.PushEnd());
  const TimeSec::CTimeCheck copy = check;
  struct Step { uint32_t t; bool in; };
  const Step steps[] = {{100, false}, {150, true}, {200, true}, {250, false}, {400, true}, {500, false}, {150, false}};
  for (const Step& s : steps) EXPECT_EQ(s.in, check.Check(s.t)) << s.t;
  TimeSec::CTimeCheck again = copy;  // the copy kept its own cursor
  EXPECT_TRUE(again.Check(150));
}

TEST(WorldTime, TimeCheckRejectsTouchingWindowsAndStaysInBounds) {
  TimeSec::CTimeCheck touching;
  EXPECT_TRUE(touching.Push(200, 300));
  EXPECT_TRUE(touching.Push(100, 200));
  EXPECT_FALSE(touching.PushEnd());
  EXPECT_TRUE(touching.Check(150));
  EXPECT_FALSE(touching.Check(0xFFFFFFFFu));  // ran past the unclosed list
  EXPECT_FALSE(touching.Check(250));
  TimeSec::CTimeCheck empty;
  EXPECT_FALSE(empty.Check(1));
  EXPECT_TRUE(empty.PushEnd());
  EXPECT_FALSE(empty.Check(0xFFFFFFFFu));
}

}  // namespace
