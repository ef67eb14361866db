#include "RXKernel_FPS.h"

#include <cmath>

CRXKernel_FPS::CRXKernel_FPS() {
  SetDelay(1.0);
}

void CRXKernel_FPS::SetDelay(double seconds) {
  m_dDelay = seconds;
  m_dLast = m_Timer.Now();
  m_dAccum = 0.0;
  m_fFrames = 0.0f;
  m_fFPS = 0.0f;
}

double CRXKernel_FPS::Delay() {
  double now = m_Timer.Now();
  double elapsed = now - m_dLast;
  if (m_dDelay > elapsed) {
    const double target = m_dLast + m_dDelay;
    m_Timer.SleepTo(target);
    now = target;
    elapsed = m_dDelay;  // the wake-up time is not measured
  }
  m_fFrames += 1.0f;
  m_dAccum += elapsed;
  if (m_dAccum >= 1.0) {
    m_fFPS = m_fFrames / static_cast<float>(m_dAccum);
    m_dAccum = std::fmod(m_dAccum, 1.0);
    // The carried-over time lies wholly inside the frame that just ended (the sum was
    // below a second before it), so that frame's share of it counts towards the next
    // measurement. Scaling by all the frames counted would credit a long frame's
    // remainder with many frames and inflate the next reading.
    m_fFrames = elapsed > 0.0 ? static_cast<float>(m_dAccum / elapsed) : 0.0f;
  }
  m_dLast = now;
  return elapsed;
}
