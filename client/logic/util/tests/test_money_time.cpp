// The 64-bit money helper and the server's clock with its UTC+8 calendar.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include "VLMClient_Money.h"
#include "VLMClient_ServerTime.h"
#include "VLMClient_Util.h"

namespace {

TEST(ClientMoney, TotalsPast32BitsNeitherWrapNorPassAPurse) {
  // 5 goods at 1,000,000,000: 5e9 is past 2^32; wrapped it would read 705,032,704.
  const vlm_money::MONEY total = vlm_money::Total(1000000000u, 5);
  EXPECT_EQ(total, 5000000000ull);
  EXPECT_FALSE(vlm_money::Covers(0xFFFFFFFFu, total));
  EXPECT_FALSE(vlm_money::FitsField(total));
  EXPECT_TRUE(vlm_money::Covers(0xFFFFFFFFu, 0xFFFFFFFFull));
  EXPECT_TRUE(vlm_money::FitsField(0xFFFFFFFFull));
  // The largest product of two 32-bit factors, (2^32 - 1)^2 = 2^64 - 2^33 + 1, still fits 64 bits,
  // so a single total cannot overflow.
  EXPECT_EQ(vlm_money::Total(0xFFFFFFFFu, 0xFFFFFFFFu), 0xFFFFFFFE00000001ull);

  vlm_money::MONEY sum = 0;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(vlm_money::Add(sum, 0xFFFFFFFFull));
  EXPECT_EQ(sum, 3ull * 0xFFFFFFFFull);
  // Starts one below the limit: the first Add lands exactly on the maximum, the second would pass
  // it.
  vlm_money::MONEY full = std::numeric_limits<vlm_money::MONEY>::max() - 1;
  EXPECT_TRUE(vlm_money::Add(full, 1));
  EXPECT_FALSE(vlm_money::Add(full, 1));  // refused, unchanged
  EXPECT_EQ(full, std::numeric_limits<vlm_money::MONEY>::max());
}

TEST(ClientMoney, TextsAndMarkupShowTheWholeAmount) {
  const struct {
    vlm_money::MONEY amount;
    const wchar_t* digits;
  } cases[] = {{0, L"0"},
               {999, L"999"},
               {1000, L"1,000"},
               {4294967295ull, L"4,294,967,295"},
               {4294967296ull, L"4,294,967,296"},
               {18446744073709551615ull, L"18,446,744,073,709,551,615"}};
  for (const auto& c : cases) EXPECT_EQ(vlm_money::Digits(c.amount), c.digits);
  EXPECT_EQ(vlm_money::Text(1, 5000000000ull), L"5,000,000,000银两");
  EXPECT_EQ(vlm_money::Text(3, 12), L"12元宝");
  // Kind 9 has no unit text, so the digits stand alone.
  EXPECT_EQ(vlm_money::Text(9, 12), L"12");
  const std::wstring markup = vlm_money::Markup(2, 5000000000ull, L"ffffffff", L"ff1c1c1c");
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // check. The markup closes the caller's open char element first and ends by opening a new one,
  // so it can be put into the middle of a text.
  EXPECT_EQ(markup.rfind(L"</char><char Color = ffffffff Stroke = ff1c1c1c>5,000,000,000</char>", 0), 0u) << markup;
  EXPECT_NE(markup.find(L"ID = 10200 "), std::wstring::npos);
  EXPECT_EQ(markup.substr(markup.size() - 6), L"<char>");
  // A colour is markup's: anything but eight hex digits cannot get into it.
  const std::wstring hostile = vlm_money::Markup(9, 1, L"ff\" x=<", L"ff1c1c1c>");
  EXPECT_EQ(hostile, L"</char><char Color = ffffffff Stroke = ffffffff>1</char><char>");
}

// A zone far from UTC+8 for the length of a test; the calendar must not notice it.
class ServerTimeInAnotherZone : public testing::Test {
protected:
  // The old value is copied into a string before setenv, because the pointer from getenv may not
  // survive a change of the environment.
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    m_bHadTZ = tz != nullptr;
    if (tz) m_strOldTZ = tz;
    setenv("TZ", "EST+5", 1);  // UTC-5: its midnight is 13:00 in UTC+8
    // localtime_r need not reread TZ by itself, so the change is made effective here and again in
    // TearDown.
    tzset();
  }
  void TearDown() override {
    if (m_bHadTZ) {
      setenv("TZ", m_strOldTZ.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  // Kept apart from the string because an unset TZ and an empty one mean different zones; TearDown
  // has to restore the right one.
  bool m_bHadTZ = false;
  std::string m_strOldTZ;
};

TEST_F(ServerTimeInAnotherZone, DaysWeeksAndHoursAreThoseOfUtcPlus8) {
  // 2024-03-03 16:00:00 UTC = Monday 2024-03-04 00:00:00 UTC+8 (Sunday 11:00 in UTC-5).
  const uint32_t monday = 1709481600u;
  struct tm local {};
  const time_t tt = monday;
  localtime_r(&tt, &local);
  // Proves that the foreign zone is in force. Without it the rows below could pass on a calendar
  // that merely follows the host. TearDown still runs if this stops the test.
  ASSERT_EQ(local.tm_wday, 0);  // the host's calendar says Sunday
  const struct {
    uint32_t t;
    // The two weekday counts differ only on Sunday, which is 0 in the first and 7 in the second.
    uint32_t weekday, iso, hour;
    const wchar_t* date;
  } cases[] = {
      {monday - 1, 0, 7, 23, L"2024-03-03"},  // the last second of Sunday
      {monday, 1, 1, 0, L"2024-03-04"},
      {monday + 8 * 3600, 1, 1, 8, L"2024-03-04"},
      {monday + 86400 - 1, 1, 1, 23, L"2024-03-04"},
      {monday + 86400, 2, 2, 0, L"2024-03-05"},
      {0u, 4, 4, 8, L"1970-01-01"},
      {57599u, 4, 4, 23, L"1970-01-01"},
      {57600u, 5, 5, 0, L"1970-01-02"},
      {0xFFFFFFFFu, 0, 7, 14, L"2106-02-07"},
      {951753600u, 2, 2, 0, L"2000-02-29"},  // 2000-02-28 16:00 UTC
  };
  // The row 0xFFFFFFFF guards the width of the sum: adding the 28800 seconds of UTC+8 in 32 bits
  // would wrap to 28799 and give 1970-01-01, hour 7, instead of 2106.
  for (const auto& c : cases) {
    EXPECT_EQ(CVLMClient_ServerTime::Weekday(c.t), c.weekday) << c.t;
    EXPECT_EQ(CVLMClient_ServerTime::IsoWeekday(c.t), c.iso) << c.t;
    EXPECT_EQ(CVLMClient_ServerTime::Hour(c.t), c.hour) << c.t;
    EXPECT_EQ(CVLMClient_ServerTime::FormatDate(c.t), c.date) << c.t;
  }
  EXPECT_FALSE(CVLMClient_ServerTime::SameDay(monday - 1, monday));
  EXPECT_TRUE(CVLMClient_ServerTime::SameDay(monday, monday + 86399));
  // A week runs from Monday 00:00 up to, but not including, the next Monday 00:00, both in UTC+8.
  EXPECT_FALSE(CVLMClient_ServerTime::SameWeek(monday - 1, monday));
  EXPECT_TRUE(CVLMClient_ServerTime::SameWeek(monday, monday + 7 * 86400 - 1));
  EXPECT_FALSE(CVLMClient_ServerTime::SameWeek(monday, monday + 7 * 86400));
  EXPECT_EQ(CVLMClient_ServerTime::DayStart(monday + 5000), monday);
  // Second 100 is 08:01:40 in UTC+8, so its day began 28800 seconds before 1970. An unsigned time
  // cannot hold that, and the result stops at 0.
  EXPECT_EQ(CVLMClient_ServerTime::DayStart(100), 0u);
  // At midnight itself a whole day is left, not 0.
  EXPECT_EQ(CVLMClient_ServerTime::SecondsToNextDay(monday), 86400u);
  EXPECT_EQ(CVLMClient_ServerTime::SecondsToNextDay(monday - 1), 1u);
}

TEST(ServerTime, NowIsTheStampPlusTheWholeSecondsElapsed) {
  CVLMClient_ServerTime clock;
  clock.Set(1000);
  EXPECT_EQ(clock.Now(), 1000u);
  // Fractions must add up between ticks: 0.6 shows nothing yet, 0.6 + 0.6 = 1.2 shows one second.
  clock.Tick(0.6);
  EXPECT_EQ(clock.Now(), 1000u);
  clock.Tick(0.6);
  EXPECT_EQ(clock.Now(), 1001u);
  // Negative, NaN and infinite steps are dropped and leave the elapsed time at 1.2.
  clock.Tick(-5.0);
  clock.Tick(std::nan(""));
  clock.Tick(std::numeric_limits<double>::infinity());
  EXPECT_EQ(clock.Now(), 1001u);
  // A new stamp also clears the elapsed time; with the old 1.2 seconds kept, the clock would read
  // 2001.
  clock.Set(2000);
  EXPECT_EQ(clock.Now(), 2000u);
  const struct {
    uint32_t stamp;
    double elapsed;
    uint32_t now;
  } cases[] = {{0xFFFFFFF0u, 100.0, 0xFFFFFFFFu}, {0xFFFFFFF0u, 15.9, 0xFFFFFFFFu}, {0xFFFFFFF0u, 14.9, 0xFFFFFFFEu},
               {5, -1.0, 5},  {5, std::nan(""), 5}, {5, 1e300, 0xFFFFFFFFu}};
  // The sum stops at the largest 32-bit time: 0xFFFFFFF0 plus 15 whole seconds just reaches it, 14
  // stay one below. The bound has to be applied before the conversion, as turning a double like
  // 1e300 into a uint32_t is undefined.
  for (const auto& c : cases) EXPECT_EQ(CVLMClient_ServerTime::Now(c.stamp, c.elapsed), c.now) << c.stamp;
}

TEST(ServerTime, TimeLeftIsTheOneFormattersText) {
  EXPECT_EQ(CVLMClient_ServerTime::SecondsLeft(100, 90), 0u);
  EXPECT_EQ(CVLMClient_ServerTime::SecondsLeft(100, 190), 90u);
  EXPECT_EQ(CVLMClient_ServerTime::FormatTimeLeft(100, 190, 1), CVLMClient_Util::FormatTimeLeft(90, 1));
  // 90000 seconds are exactly 25 hours, so no rounding up takes part in this text.
  EXPECT_EQ(CVLMClient_ServerTime::FormatTimeLeft(100, 100 + 90000, 0), L"1天1小时");
  // An end that has passed counts as 0 seconds left; a plain unsigned 100 - 500 would wrap to more
  // than four billion.
  EXPECT_EQ(CVLMClient_ServerTime::FormatTimeLeft(500, 100, 1), CVLMClient_Util::FormatTimeLeft(0, 1));
}

}  // namespace
