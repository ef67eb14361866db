#pragma once
// The dungeons and activities the hero takes part in (g_Global.m_HeroCopyInfo). Stand-in with
// what the actors, the server's notices and the skill areas use: the activities by id with
// their counters, the last notice id and value that the text-table notice 40 leaves here,
// and the linked areas by object id; the records' messages and dialogs come with the
// dungeon feature.
#include <windows.h>

#include <d3dx9math.h>

#include <map>

class CVLMClient_Skill_PlayParam;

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
  // A linked area: its two players (the caster-type and caster-id places of the area's
  // request), the map instance it lies on and its point.
  struct CLinkArea {
    DWORD dwPlayerID[2] = {0, 0};
    DWORD dwInstanceID = 0;
    D3DXVECTOR3 vPos{0.0f, 0.0f, 0.0f};
  };
  // Records (or replaces) the linked area of an object id from its skill-area request.
  void AddLinkArea(DWORD dwObjectID, const CVLMClient_Skill_PlayParam& param);
  // Both linked players in view lose their head mark and the record goes; an unknown id
  // changes nothing.
  void RemoveLinkArea(DWORD dwObjectID);
  // The award notice (370): a count records the hero's pending awards of the id (and shows
  // the award bar), 0 takes the id off; id 1 also sets the day's counter 5 to the value.
  // The award bar's unclaimed icon follows.
  void SetActivityNotice(BYTE byID, BYTE byCount, BYTE byValue);
  std::map<DWORD, CRecord> m_mapRecords;
  std::map<DWORD, CLinkArea> m_mapLinkAreas;
  DWORD m_dwLastNoticeID = 0;
  DWORD m_dwLastNoticeValue = 0;
  // The map the hero is bound for (a map switch tells it).
  DWORD m_dwMapID = 0;
};
