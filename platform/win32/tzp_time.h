#pragma once
// Clocks. timeGetTime and GetTickCount count milliseconds of a monotonic clock (wrapping at
// 2^32); the performance counter counts nanoseconds of the same clock. GetLocalTime reads
// the wall clock in the local time zone (TZ).
#include "tzp_types.h"

typedef struct _SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
} SYSTEMTIME, *LPSYSTEMTIME;

typedef struct _FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
} FILETIME, *LPFILETIME;

DWORD timeGetTime();
DWORD GetTickCount();
ULONGLONG GetTickCount64();
BOOL QueryPerformanceCounter(LARGE_INTEGER* counter);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
void Sleep(DWORD milliseconds);
void GetLocalTime(LPSYSTEMTIME time);
void GetSystemTime(LPSYSTEMTIME time);
UINT timeBeginPeriod(UINT period);
UINT timeEndPeriod(UINT period);
#define TIMERR_NOERROR 0
