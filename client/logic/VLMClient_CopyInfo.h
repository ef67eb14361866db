#pragma once
// The hero's dungeon and activity state. Stand-in with what the server's notices use: the
// activities the hero takes part in, and the last notice id and value that the text-table
// notice 40 leaves here.
#include <windows.h>

#include <set>

class CVLMClient_CopyInfo {
public:
  int HasActivity(DWORD dwActivity) const { return m_Activities.count(dwActivity) != 0 ? 1 : 0; }
  std::set<DWORD> m_Activities;
  DWORD m_dwLastNoticeID = 0;
  DWORD m_dwLastNoticeValue = 0;
};
