#pragma once
// The hero's team (g_Global.m_Team). Stand-in with what the actors ask of it: the members by
// object id; the team's messages and dialog come with the team feature.
#include <windows.h>

#include <map>
#include <string>

class CVLMClient_Team {
public:
  struct CMember {
    DWORD dwID = 0;
    std::wstring strName;
  };
  // The member of that object id, or null.
  const CMember* GetMember(DWORD dwID) const {
    auto it = m_mapMembers.find(dwID);
    return it != m_mapMembers.end() ? &it->second : nullptr;
  }
  std::map<DWORD, CMember> m_mapMembers;
};
