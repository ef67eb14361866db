#pragma once

// The recharge gift's state with its per-frame step.
class CVLMClient_PayGift {
public:
  virtual ~CVLMClient_PayGift() {}
  void Process(double dt) { m_dTime += dt; }
  double m_dTime = 0.0;
};
