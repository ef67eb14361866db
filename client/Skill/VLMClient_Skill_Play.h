#pragma once
// One running skill play. Stand-in: it keeps its request and counts the calls made on it;
// the play's nodes and tracks come with the skill plays themselves.
#include <windows.h>

#include "VLMClient_Skill_PlayParam.h"

class CVLMClient_Core_Animal;

class CVLMClient_Skill_Play {
public:
  virtual ~CVLMClient_Skill_Play() {}
  // False when no play can be built from the request.
  bool Init(const CVLMClient_Skill_PlayParam& param) {
    m_Param = param;
    return ms_bFailInit == 0;
  }
  // 1 while a part runs, 0 when every part has finished.
  int Process(double dt) {
    m_dTime += dt;
    return m_bFinished != 0 ? 0 : 1;
  }
  void Draw() { ++m_nDrawn; }
  // The looping parts end; 1.
  int StopLoops() {
    ++m_nStopLoops;
    return 1;
  }
  // Every part ends; 1.
  int Interrupt() {
    m_bFinished = 1;
    return 1;
  }
  // Whether a part of the play matches the values (a kind-99 part's owner and key).
  bool Matches(int a, DWORD dwObjectID, int b) const {
    return m_nMatchA == a && m_dwMatchID == dwObjectID && m_nMatchB == b && m_bMatch != 0;
  }
  void SetOwner(CVLMClient_Core_Animal* pOwner) { m_pOwner = pOwner; }
  // True when any part survives a map change.
  bool KeepsOnMapChange() const { return m_bKeep != 0; }

  CVLMClient_Skill_PlayParam m_Param;
  CVLMClient_Core_Animal* m_pOwner = nullptr;
  double m_dTime = 0.0;
  int m_bKeep = 0;
  int m_bFinished = 0;
  int m_nDrawn = 0;
  int m_nStopLoops = 0;
  int m_bMatch = 0;
  int m_nMatchA = 0;
  DWORD m_dwMatchID = 0;
  int m_nMatchB = 0;
  // A play whose Init fails (tests of the registry).
  static int ms_bFailInit;
};
