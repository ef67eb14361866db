#pragma once

// One running skill play.
class CVLMClient_Skill_Play {
public:
  virtual ~CVLMClient_Skill_Play() {}
  // True when any part survives a map change.
  bool KeepsOnMapChange() const { return m_bKeep != 0; }
  int m_bKeep = 0;
};
