#pragma once
#include "VLMClient_Player.h"

// The local player's core layer.
class CVLMClient_Core_Hero : public CVLMClient_Player {
public:
  CVLMClient_Core_Hero() : m_fMoveSpeed(0.0f) {}
  ~CVLMClient_Core_Hero() override {}
  // The item cooldowns' per-frame step.
  void ProcessItemCD(double) {}
  float m_fMoveSpeed;
};
