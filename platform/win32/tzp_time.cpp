// Clocks over CLOCK_MONOTONIC and the wall clock.
#include "tzp_time.h"

#include <ctime>
#include <thread>

namespace {

// Serves the Windows timing calls from two POSIX clocks. The tick counts and the performance
// counter derive from one monotonic nanosecond reading, so they share an origin and do not jump
// when the wall clock is set. The 32-bit counts keep the low half of the millisecond value and
// wrap after about 49.7 days. Local and UTC time read the wall clock instead and share one field
// conversion.
uint64_t MonotonicNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}

// tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 becomes 2024 and 1.
void FillSystemTime(const tm& t, long nanoseconds, LPSYSTEMTIME out) {
  out->wYear = static_cast<WORD>(t.tm_year + 1900);
  out->wMonth = static_cast<WORD>(t.tm_mon + 1);
  out->wDayOfWeek = static_cast<WORD>(t.tm_wday);
  out->wDay = static_cast<WORD>(t.tm_mday);
  out->wHour = static_cast<WORD>(t.tm_hour);
  out->wMinute = static_cast<WORD>(t.tm_min);
  // A leap second reads as the 59th, as Windows never reports 60.
  out->wSecond = static_cast<WORD>(t.tm_sec > 59 ? 59 : t.tm_sec);
  out->wMilliseconds = static_cast<WORD>(nanoseconds / 1000000);
}

}  // namespace

ULONGLONG GetTickCount64() { return MonotonicNs() / 1000000ull; }

DWORD timeGetTime() { return static_cast<DWORD>(GetTickCount64()); }

DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

BOOL QueryPerformanceCounter(LARGE_INTEGER* counter) {
  if (counter == nullptr) {
    return FALSE;
  }
  counter->QuadPart = static_cast<LONGLONG>(MonotonicNs());
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (frequency == nullptr) {
    return FALSE;
  }
  // Must match the nanosecond unit of QueryPerformanceCounter, or intervals computed from the pair
  // come out wrong.
  frequency->QuadPart = 1000000000ll;
  return TRUE;
}

void Sleep(DWORD milliseconds) {
  if (milliseconds == 0) {
    std::this_thread::yield();
    return;
  }
  // Tested before the plain sleep, which would otherwise end after about 49.7 days.
  if (milliseconds == INFINITE) {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::hours(24));
    }
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void GetLocalTime(LPSYSTEMTIME time) {
  if (time == nullptr) {
    return;
  }
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  // localtime_r need not look at TZ again: tzset makes a changed TZ count.
  tzset();
  tm t{};
  localtime_r(&ts.tv_sec, &t);
  FillSystemTime(t, ts.tv_nsec, time);
}

void GetSystemTime(LPSYSTEMTIME time) {
  if (time == nullptr) {
    return;
  }
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  tm t{};
  gmtime_r(&ts.tv_sec, &t);
  FillSystemTime(t, ts.tv_nsec, time);
}

UINT timeBeginPeriod(UINT) { return TIMERR_NOERROR; }

UINT timeEndPeriod(UINT) { return TIMERR_NOERROR; }
