#pragma once
// The frame limiter and frame-rate meter of the game loop.
#include "RXKernel_Timer.h"

class CRXKernel_FPS {
public:
  // A delay of 1 s, timing started.
  CRXKernel_FPS();

  // Sets the frame period in seconds and restarts the timing and the rate measurement.
  void SetDelay(double seconds);
  // Sleeps until the frame period has passed since the previous frame ended and returns
  // the frame's length in seconds: exactly the period after a shorter frame, the real
  // length (without sleeping) after a longer one.
  double Delay();
  // The frame rate measured over the last full second or more; 0 before the first.
  float FPS() const { return m_fFPS; }

protected:
  CRXKernel_Timer m_Timer;
  double m_dDelay;
  double m_dLast;
  double m_dAccum;
  float m_fFrames;
  float m_fFPS;
};
