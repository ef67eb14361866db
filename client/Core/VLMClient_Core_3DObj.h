#pragma once
#include <d3dx9math.h>

#include <string>

// A 3-D object of the client (model and animations). Models come with the client world;
// this object keeps its place and its animation clock, and reports its nodes at its place.
class CVLMClient_Core_3DObj {
public:
  virtual ~CVLMClient_Core_3DObj() {}
  // Starts loading the model and its animation; 1.
  int Create(const std::wstring& strModel, const std::wstring& strAnimation, int) {
    m_strModel = strModel;
    m_strAnimation = strAnimation;
    return 1;
  }
  void Draw() { ++m_nDrawn; }
  void SetPos(float x, float y, float z) { m_vPos = D3DXVECTOR3(x, y, z); }
  void Process(double dTime, int, int) { m_dTime = dTime; }
  // The world position of a node; the object's place while no model is loaded.
  bool GetBonePos(const char*, D3DXVECTOR3* pOut) const {
    *pOut = m_vPos;
    return false;
  }
  D3DXVECTOR3 m_vPos{0.0f, 0.0f, 0.0f};
  double m_dTime = 0.0;
  std::wstring m_strModel;
  std::wstring m_strAnimation;
  int m_nDrawn = 0;
};
