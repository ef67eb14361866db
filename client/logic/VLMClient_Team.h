#pragma once
// The hero's team. Stand-in with what the actors call: the members by object id; the team's
// messages and dialog come with the team feature.
#include <windows.h>

#include <map>

class CVLMClient_Team {
public:
  struct CMember {
    DWORD dwID = 0;
  };
  // The one team of the hero.
  static CVLMClient_Team& Instance() {
    static CVLMClient_Team s_Team;
    return s_Team;
  }
  // The member of that object id, or null.
  const CMember* GetMember(DWORD dwID) const {
    auto it = m_mapMembers.find(dwID);
    return it != m_mapMembers.end() ? &it->second : nullptr;
  }
  std::map<DWORD, CMember> m_mapMembers;
};
