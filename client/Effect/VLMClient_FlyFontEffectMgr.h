#pragma once
#include <windows.h>

#include <vector>

// Floating numbers and texts over the actors. Stand-in: Add records the numbers asked for,
// with the one-shot style flags in force at the time, so that the callers can be checked.
class CVLMClient_FlyFontEffectMgr {
public:
  struct CNumber {
    DWORD dwOwnerID;
    DWORD dwOwnerTypeID;
    DWORD dwValue;
    int nType;
    int bOneShot[2];
  };
  virtual ~CVLMClient_FlyFontEffectMgr() {}
  int Init() {
    m_bInit = 1;
    return 1;
  }
  void Clear() { m_dwCount = 0; }
  void Draw(double) {}
  // A number of a type over an owner.
  void Add(DWORD dwOwnerID, DWORD dwOwnerTypeID, DWORD dwValue, int nType) {
    m_Numbers.push_back({dwOwnerID, dwOwnerTypeID, dwValue, nType, {m_bOneShot[0], m_bOneShot[1]}});
    if (m_Numbers.size() > 256) m_Numbers.erase(m_Numbers.begin());
    ++m_dwCount;
  }
  int m_bInit = 0;
  unsigned m_dwCount = 0;
  // The two flags that change the style of the next number.
  int m_bOneShot[2] = {0, 0};
  // The timing of the next combat number (set from the skill that caused it).
  double m_dTime = 0.0;
  std::vector<CNumber> m_Numbers;
};
