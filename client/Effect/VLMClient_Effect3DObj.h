#pragma once
#include <d3dx9math.h>

// A 3-D effect object (the mouse marker of a point-target skill).
class CVLMClient_Effect3DObj {
public:
  virtual ~CVLMClient_Effect3DObj() {}
  // Stand-in of the frame's calls: the colour and the point are kept.
  void SetColor(float r, float g, float b, float a) {
    m_fColor[0] = r;
    m_fColor[1] = g;
    m_fColor[2] = b;
    m_fColor[3] = a;
  }
  void Process(double dt, const D3DXVECTOR3* pPos) {
    (void)dt;
    if (pPos != nullptr) m_vPos = *pPos;
  }
  void Draw() {}
  float m_fColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  D3DXVECTOR3 m_vPos{0.0f, 0.0f, 0.0f};
};
