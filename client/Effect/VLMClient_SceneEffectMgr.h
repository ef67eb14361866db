#pragma once
// The live scene effects, by key. Stand-in: AddNormalEffect records the one-off effects
// asked for (file, point, heading); the effects themselves come with the scene effects.
#include <d3dx9math.h>

#include <map>
#include <string>
#include <vector>

class CVLMClient_SceneEffectMgr {
public:
  struct CNormalEffect {
    std::wstring strPath;
    D3DXVECTOR3 vPos{0.0f, 0.0f, 0.0f};
    float fDir = 0.0f;
  };

  virtual ~CVLMClient_SceneEffectMgr() {}
  void Clear() {
    m_Effects.clear();
    m_NormalEffects.clear();
  }
  void Draw(double) {}
  // A one-off effect of the file at the point with the heading (radians), played once.
  void AddNormalEffect(const std::wstring& strPath, const D3DXVECTOR3* pPos, float fDir) {
    CNormalEffect e;
    e.strPath = strPath;
    if (pPos != nullptr) e.vPos = *pPos;
    e.fDir = fDir;
    m_NormalEffects.push_back(e);
  }
  std::map<unsigned, int> m_Effects;
  std::vector<CNormalEffect> m_NormalEffects;
};
