#pragma once
#include <vector>

// Floating numbers and texts over the actors.
class CVLMClient_FlyFontEffectMgr {
public:
  virtual ~CVLMClient_FlyFontEffectMgr() {}
  int Init() {
    m_bInit = 1;
    return 1;
  }
  void Clear() { m_dwCount = 0; }
  void Draw(double) {}
  int m_bInit = 0;
  unsigned m_dwCount = 0;
};
