#pragma once
#include <map>

// The live scene effects, by key.
class CVLMClient_SceneEffectMgr {
public:
  virtual ~CVLMClient_SceneEffectMgr() {}
  void Clear() { m_Effects.clear(); }
  void Draw(double) {}
  std::map<unsigned, int> m_Effects;
};
