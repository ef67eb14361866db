#pragma once
// Day and week arithmetic of the game. Game days begin at 00:00 UTC+8 (16:00 UTC),
// whatever the host's time zone: the day number of a time t (seconds since 1970 UTC) is
// (t - 57600) / 86400 and its second of the day (t - 57600) mod 86400.
#include <cstdint>
#include <utility>
#include <vector>

namespace TimeSec {

// Number of game-day boundaries between the two times (either order).
uint32_t DiffDay(uint32_t t1, uint32_t t2);

// Seconds from now to the next weekly moment: weekday 1 (Monday) to 7 (Sunday) at
// hour:minute:second UTC+8. A moment that is exactly now, or has passed today, is next
// week's. The weekday of now is taken in UTC+8 too, so the result does not depend on the
// host's time zone.
uint32_t DiffNextWeekSec(uint32_t dwNow, uint32_t dwWeekDay, uint32_t dwHour, uint32_t dwMinute,
                         uint32_t dwSecond);

// A list of time windows (begin, end], filled with Push, closed with PushEnd, then asked
// with Check in rising time order: the cursor only moves forward. Copies take the cursor
// and the list.
class CTimeCheck {
public:
  typedef std::pair<uint32_t, uint32_t> WINDOW;

  CTimeCheck() : m_dwCursor(0) {}

  // Appends the window (begin, end]; false and nothing appended when begin >= end.
  bool Push(uint32_t dwBegin, uint32_t dwEnd);
  // Sorts the windows by begin and checks that each begins after the previous one ends;
  // false at the first overlap or touch (the list stays unclosed). Otherwise appends the
  // closing window (0xFFFFFFFF, 0xFFFFFFFF) and returns true.
  bool PushEnd();
  // Whether t lies in a window. Moves the cursor past every window that ended before t;
  // false once the cursor has run past the last window.
  bool Check(uint32_t t);

  // Sort order of the windows: by begin.
  static bool CompareFunc(const WINDOW& a, const WINDOW& b) { return a.first < b.first; }

private:
  uint32_t m_dwCursor;
  std::vector<WINDOW> m_vecWindows;
};

}  // namespace TimeSec
