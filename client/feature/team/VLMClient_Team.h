#pragma once
// The hero's team (g_Global.m_Team). Stand-in with what the actors and the tool tip ask of
// it: the members by object id (the hero among them), each with its type id, name, level
// and where it is; the team's messages and dialog come with the team feature.
#include <windows.h>

#include <map>
#include <string>

class CVLMClient_Team {
public:
  struct CMember {
    DWORD dwID = 0;
    std::wstring strName;
    DWORD dwTypeID = 0;
    WORD wLevel = 0;
    DWORD dwScene = 0;  // the instance the member is in (0 unknown)
    DWORD dwMapID = 0;  // the map type of that instance
  };
  // The member of that object id, or null.
  const CMember* GetMember(DWORD dwID) const {
    auto it = m_mapMembers.find(dwID);
    return it != m_mapMembers.end() ? &it->second : nullptr;
  }
  // The index-th member other than the hero (in the order the members are kept), or null.
  const CMember* GetMate(BYTE byIndex) const;
  std::map<DWORD, CMember> m_mapMembers;
};
