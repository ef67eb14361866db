#pragma once
#include <d3dx9math.h>

#include <cstdint>

// Chases a (possibly moving) target point at a fixed speed.
class CVLMCommon_Trace {
public:
  CVLMCommon_Trace() : m_vPos(0.0f, 0.0f, 0.0f), m_vStep(0.0f, 0.0f, 0.0f), m_fSpeed(0.0f) {}
  virtual ~CVLMCommon_Trace() {}

  void Init(const D3DXVECTOR3* pPos, float fSpeed);
  // One step toward the target: 0 when it was reached (the position is the target),
  // 1 while still moving.
  int Process(double dSeconds, const D3DXVECTOR3* pTarget);

  D3DXVECTOR3 m_vPos;
  D3DXVECTOR3 m_vStep;  // last step, or the unit direction when the target was reached
  float m_fSpeed;       // units per second
};
