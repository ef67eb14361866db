#pragma once
// The hero's guild relations. Stand-in with what the actors call: the hero's guild and
// post, the guilds allied with the hero's; the guild's messages and dialogs come with the guild feature.
#include <windows.h>

#include <set>

class CVLMClient_Guild {
public:
  static CVLMClient_Guild& Instance() {
    static CVLMClient_Guild s_Guild;
    return s_Guild;
  }
  bool IsAllied(DWORD dwGuildID) const { return dwGuildID != 0 && m_setAllies.count(dwGuildID) != 0; }
  // The hero's guild (0 none) and its post in it (1 the leader).
  DWORD GetGuildID() const { return m_dwGuildID; }
  std::set<DWORD> m_setAllies;
  DWORD m_dwGuildID = 0;
  BYTE m_byPost = 0;
};
