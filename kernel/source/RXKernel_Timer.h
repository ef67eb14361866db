#pragma once
// A high-resolution monotonic clock in seconds; Now may be called from any thread.

class CRXKernel_Timer {
public:
  // Reads the performance-counter frequency once.
  CRXKernel_Timer();

  // The performance counter in seconds.
  double Now() const;
  // Returns once Now() >= t, at once when t is not in the future. Sleeps in steps of at
  // least 1 ms, so a frame limiter does not spin.
  void SleepTo(double t) const;

protected:
  double m_dFrequency;
};
