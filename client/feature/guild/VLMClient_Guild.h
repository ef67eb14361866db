#pragma once
// The hero's guild relations. Stand-in with what the actors call: the hero's guild and
// post, the guilds allied with the hero's; the guild's messages and dialogs come with the guild feature.
#include <windows.h>

#include <map>
#include <set>
#include <string>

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
  // Whether the hero's guild has an ally.
  bool HasAlliance() const { return !m_setAllies.empty(); }
  // The grade of a guild by its name (0: none known).
  DWORD GetGuildGrade(const std::wstring& strName) const {
    auto it = m_mapGrades.find(strName);
    return strName.empty() || it == m_mapGrades.end() ? 0 : it->second;
  }
  std::map<std::wstring, DWORD> m_mapGrades;
  DWORD m_dwGuildID = 0;
  BYTE m_byPost = 0;
};
