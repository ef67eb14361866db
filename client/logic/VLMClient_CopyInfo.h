#pragma once
// The dungeons and activities the hero takes part in. Stand-in with what the actors call:
// the activities by id with their counters; the records' messages and dialogs come with
// the dungeon feature.
#include <windows.h>

#include <map>

class CVLMClient_CopyInfo {
public:
  struct CRecord {
    DWORD dwCounter[4] = {0, 0, 0, 0};
  };
  static CVLMClient_CopyInfo& Instance() {
    static CVLMClient_CopyInfo s_Info;
    return s_Info;
  }
  bool HasActivity(DWORD dwActivity) const { return m_mapRecords.count(dwActivity) != 0; }
  // The hero's record of an activity, or null.
  const CRecord* GetRecord(DWORD dwActivity) const {
    auto it = m_mapRecords.find(dwActivity);
    return it != m_mapRecords.end() ? &it->second : nullptr;
  }
  std::map<DWORD, CRecord> m_mapRecords;
};
