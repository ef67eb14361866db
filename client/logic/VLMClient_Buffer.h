#pragma once
#include <windows.h>

#include <map>
#include <vector>

class CVLMCommon_Animal;

// The buffs on actors, by actor.
class CVLMClient_Buffer {
public:
  struct CBuff {
    DWORD dwBuffID = 0;
    double dTime = 0.0;
    DWORD dwValue = 0;  // the buff's value (the guild of a guild buff)
  };
  virtual ~CVLMClient_Buffer() {}
  // The actor's buff of that id, or null (null actor: null).
  const CBuff* FindBuff(CVLMCommon_Animal* pAnimal, DWORD dwBuffID) const {
    auto it = m_Buffs.find(pAnimal);
    if (pAnimal == nullptr || it == m_Buffs.end()) return nullptr;
    for (const CBuff& buff : it->second) {
      if (buff.dwBuffID == dwBuffID) return &buff;
    }
    return nullptr;
  }
  // Whether the actor carries a buff of that group (CVLMCommon_Buff::Group of its id).
  bool HasBuffGroup(CVLMCommon_Animal* pAnimal, unsigned nGroup) const {
    auto it = m_Buffs.find(pAnimal);
    if (pAnimal == nullptr || it == m_Buffs.end()) return false;
    for (const CBuff& buff : it->second) {
      if ((buff.dwBuffID / 100000) % 100 == nGroup) return true;
    }
    return false;
  }
  void Clear() { m_Buffs.clear(); }
  std::map<CVLMCommon_Animal*, std::vector<CBuff>> m_Buffs;
};
