#pragma once

// The item lock (second password): its countdown runs every frame.
class CVLMClient_PWD2 {
public:
  virtual ~CVLMClient_PWD2() {}
  void Tick(double dt) {
    if (m_dCountdown > 0.0) m_dCountdown = m_dCountdown > dt ? m_dCountdown - dt : 0.0;
  }
  double m_dCountdown = 0.0;
};
