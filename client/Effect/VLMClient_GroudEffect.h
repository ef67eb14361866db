#pragma once
#include <d3dx9math.h>

#include <string>

// The selection ring under the target and at the skill point.
class CVLMClient_GroudEffect {
public:
  virtual ~CVLMClient_GroudEffect() {}
  // The ring's material and its four values; 1 when the material could be asked for.
  int Init(const std::wstring& strMaterial, float f0, float f1, float f2, float f3) {
    m_strMaterial = strMaterial;
    m_fValue[0] = f0;
    m_fValue[1] = f1;
    m_fValue[2] = f2;
    m_fValue[3] = f3;
    return strMaterial.empty() ? 0 : 1;
  }
  // The rest of the set-up after a successful Init.
  void Setup() { m_bReady = 1; }
  std::wstring m_strMaterial;
  float m_fValue[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  int m_bReady = 0;
  // The frame's step at the target's position, and the ring's drawing. Stand-in: the
  // position is kept.
  void Process(double dt, const D3DXVECTOR3* pPos) {
    (void)dt;
    if (pPos != nullptr) m_vPos = *pPos;
  }
  void Draw() {}
  D3DXVECTOR3 m_vPos{0.0f, 0.0f, 0.0f};
};
