#pragma once
// The hero's team. Stand-in with what the actors ask of it: the members by object id; the
// team's messages and dialog come with the team feature.
#include <windows.h>

#include <string>
#include <vector>

class CVLMClient_Team {
public:
  struct CMember {
    DWORD dwID = 0;
    std::wstring strName;
  };

  // The member of the object id, or null.
  const CMember* GetMember(DWORD dwID) const {
    for (const CMember& m : m_Members) {
      if (m.dwID == dwID) return &m;
    }
    return nullptr;
  }

  std::vector<CMember> m_Members;
};
