/*
 * Gives time in seconds as counter ticks divided by the frequency, and sleeps by reading that
 * clock again after each Sleep.
 */
#include "RXKernel_Timer.h"

#include <windows.h>

CRXKernel_Timer::CRXKernel_Timer() : m_dFrequency(1.0) {
  LARGE_INTEGER frequency;
  if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0)
    m_dFrequency = static_cast<double>(frequency.QuadPart);
}

double CRXKernel_Timer::Now() const {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) / m_dFrequency;
}

void CRXKernel_Timer::SleepTo(double t) const {
  for (double now = Now(); now < t; now = Now()) {
    // The cast drops the fraction: 15.7 ms sleeps 15, and the loop covers the rest.
    DWORD ms = static_cast<DWORD>((t - now) * 1000.0);
    Sleep(ms <= 1 ? 1 : ms);
  }
}
