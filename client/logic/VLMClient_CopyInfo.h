#pragma once
// The dungeons and activities the hero takes part in (g_Global.m_HeroCopyInfo). Stand-in with
// what the actors and the server's notices use: the activities by id with their counters, and
// the last notice id and value that the text-table notice 40 leaves here; the records'
// messages and dialogs come with the dungeon feature.
#include <windows.h>

#include <map>

class CVLMClient_CopyInfo {
public:
  struct CRecord {
    DWORD dwCounter[4] = {0, 0, 0, 0};
  };
  bool HasActivity(DWORD dwActivity) const { return m_mapRecords.count(dwActivity) != 0; }
  // The hero's record of an activity, or null.
  const CRecord* GetRecord(DWORD dwActivity) const {
    auto it = m_mapRecords.find(dwActivity);
    return it != m_mapRecords.end() ? &it->second : nullptr;
  }
  std::map<DWORD, CRecord> m_mapRecords;
  DWORD m_dwLastNoticeID = 0;
  DWORD m_dwLastNoticeValue = 0;
  // The map the hero is bound for (a map switch tells it).
  DWORD m_dwMapID = 0;
};
