#pragma once
// The dungeons and timed activities the hero takes part in (g_Global.m_HeroCopyInfo): the
// activity records in arrival order (one per id, a time value and four counters), the
// once-a-second step that counts the times and writes the dungeon info panel's status
// lines, the two small countdowns (the sign-up answer window and the server's numbered
// countdown notice), the camp battle's rankings, the 2v2 bracket, the shared-mount pairing
// and the link areas. Fed by the dungeon plug (CVLMClient_PlugCopyInfo) and the map entry;
// emptied on every role change (CVLMClient_Global::ResetRoleStates).
#include <windows.h>

#include <d3dx9math.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "RXNetwork_Parser_Msg.h"

class CVLMClient_Skill_PlayParam;

class CVLMClient_CopyInfo {
public:
  // One activity record (the guild handlers build the same record).
  struct CHuoDongInfo {
    DWORD dwID = 0;
    // Seconds left; for activity 15 the seconds spent.
    double dTime = 0.0;
    DWORD dwCounter[4] = {0, 0, 0, 0};
  };

  // The records in arrival order, at most one per id. operator[] finds a record or appends
  // an empty one of that id (what the other features' tests and the guild use).
  class CActivityList {
  public:
    CHuoDongInfo& operator[](DWORD dwID);
    CHuoDongInfo* Find(DWORD dwID);
    const CHuoDongInfo* Find(DWORD dwID) const;
    size_t count(DWORD dwID) const { return Find(dwID) != nullptr ? 1 : 0; }
    size_t erase(DWORD dwID);
    void clear() { m_vecRecords.clear(); }
    bool empty() const { return m_vecRecords.empty(); }
    size_t size() const { return m_vecRecords.size(); }
    std::vector<CHuoDongInfo>::iterator begin() { return m_vecRecords.begin(); }
    std::vector<CHuoDongInfo>::iterator end() { return m_vecRecords.end(); }
    std::vector<CHuoDongInfo>::const_iterator begin() const { return m_vecRecords.begin(); }
    std::vector<CHuoDongInfo>::const_iterator end() const { return m_vecRecords.end(); }

  private:
    std::vector<CHuoDongInfo> m_vecRecords;
  };

  // One entry of the camp ranking (a guild id) or of the personal ranking (a player id).
  struct CRankEntry {
    DWORD dwID = 0;
    DWORD dwScore = 0;
    std::wstring strText;
    DWORD dwColor = 0;
    std::wstring strName;
  };
  // One team of the 2v2 bracket.
  struct CPK2v2Member {
    std::wstring strName;
    DWORD dwPlayerID = 0;
    DWORD dwTypeID = 0;  // character type id: the panel draws the avatar from it
  };
  struct CPK2v2Team {
    DWORD dwKey = 0;
    BYTE bySlot = 0;   // 0-7, the team's place in the message
    BYTE byStage = 0;  // 0 first round, 1 semi-final, 2 final, 3 champion
    CPK2v2Member member[2];
  };
  // A linked area: its two players, the map it lies on (the map object's value when it was
  // placed) and its centre.
  struct CLinkArea {
    DWORD dwPlayerID[2] = {0, 0};
    DWORD dwInstanceID = 0;
    D3DXVECTOR3 vPos{0.0f, 0.0f, 0.0f};
  };
  // One row of the arena ranking (G2C 377), highest score first.
  struct CArenaRank {
    DWORD dwScore = 0;
    std::wstring strName;
  };

  static constexpr DWORD msc_dwSignUpSeconds = 180;
  static constexpr DWORD msc_dwNoCounter = 0xFFFFFFFF;

  // ---- records ----
  CHuoDongInfo* GetActivity(DWORD dwID) { return m_mapRecords.Find(dwID); }
  const CHuoDongInfo* GetActivity(DWORD dwID) const { return m_mapRecords.Find(dwID); }
  bool HasActivity(DWORD dwID) const { return m_mapRecords.Find(dwID) != nullptr; }
  // Counter index of the record; -1 when the index is above 3 or there is no record.
  int GetCounter(DWORD dwID, BYTE byIndex) const;
  // 0 (nothing written) for an index of 4 or more, the value 0xFFFFFFFF or no record; for
  // activity 17 index 1 writes the time value instead; else the counter. 1 when written.
  int SetCounter(DWORD dwID, BYTE byIndex, DWORD dwValue);
  // The record's counters go through SetCounter; a new id is appended (a held record keeps
  // its time); 54 takes the pending notice 54 away; the dungeon info panel shows and the
  // task-tracking panes hide.
  void AddActivity(const CHuoDongInfo& info);
  // Erases the record; its dungeon tip hides; the last one gone hides the panel and lets
  // the task-tracking panes show again while quests are held.
  void RemoveActivity(DWORD dwID);
  // Seconds still allowed today in the timed map (activity 15), never negative.
  DWORD GetTimedMapSecondsLeft() const;
  void SyncTimedMapMinutes();
  // The award notice (G2C 370): a count records the hero's pending notices of the id (and
  // shows the award centre), 0 reduces the held ones away; id 1 also sets the day's
  // counter 5 to the value and refreshes the activity list's page.
  void SetActivityNotice(BYTE byID, BYTE byCount, BYTE byValue);
  void ReduceActivityNotice(BYTE byID, BYTE byCount);
  // Seconds until next Sunday 16:30 (UTC+8).
  DWORD GetWeeklyResetSeconds() const;
  // Seconds until 23:00 (UTC+8) in the last two hours before it on Friday and Saturday
  // evenings of the UTC+8 calendar; 0 otherwise.
  DWORD GetWeekendEveningSeconds() const;
  static DWORD WeekendEveningSeconds(DWORD dwNow);
  static DWORD WeeklyResetSeconds(DWORD dwNow);
  // The client's own timer records of the map entered.
  void OnEnterMap(DWORD dwMapID);
  // Every frame with its seconds: one step once more than a second has gathered.
  void Process(double dt);
  // The status line of a record (what the step appends to the panel's text).
  std::wstring StatusLine(const CHuoDongInfo& info);

  // ---- camp battle ----
  void OnCampBattle(const CRXNetwork_Parser_Msg* pMsg);  // 294
  void OnCampPoint(DWORD dwCamp, DWORD dwPlayer);        // 295
  void OnCampScore(DWORD dwCamp, DWORD dwAmount);        // 296
  void GetOwnCampRank(DWORD& dwRank, DWORD& dwScore) const;
  void GetOwnPersonalRank(DWORD& dwRank, DWORD& dwScore) const;
  const CRankEntry* FindCampByName(const std::wstring& strName) const;
  void GetOtherCamps(std::wstring strNames[2], DWORD dwScores[2]) const;
  void GetCampColourAndName(DWORD dwID, DWORD& dwColor, std::wstring& strName) const;
  DWORD GetCampTitleID(DWORD dwPlayerID, BYTE byActivity) const;
  static void SortRanking(std::vector<CRankEntry>& vec);

  // ---- 2v2 bracket ----
  void OnPK2v2Bracket(const CRXNetwork_Parser_Msg* pMsg);  // 490
  const CPK2v2Team* GetPK2v2Team(BYTE bySlot) const;

  // ---- pairing ----
  void OnPairLinked(DWORD dwPassenger, DWORD dwOwner);    // 237
  void OnPairUnlinked(DWORD dwPassenger, DWORD dwOwner);  // 251

  // ---- link areas ----
  // Records (or replaces) the linked area of an object id from its skill-area request.
  void AddLinkArea(DWORD dwObjectID, const CVLMClient_Skill_PlayParam& param);
  // Both linked players in view lose their head mark and the record goes; an unknown id
  // changes nothing.
  void RemoveLinkArea(DWORD dwObjectID);
  // Each linked player in view is marked while on the area's map and within the link range.
  void UpdateLinkAreas();

  // ---- arena ranking (G2C 377) ----
  void OnArenaRanking(const CRXNetwork_Parser_Msg* pMsg);

  double m_dStepClock = 0.0;
  DWORD m_dwSignUpSeconds = 0;
  // The server countdown notice: its text id and the count left (the core's text-by-index
  // notice 40 sets both).
  DWORD m_dwLastNoticeID = 0;
  DWORD m_dwLastNoticeValue = 0;
  std::map<DWORD, BYTE> m_mapCamps;  // player id -> camp 0-3 (activities 34 and 46)
  CActivityList m_mapRecords;        // the records in arrival order
  std::map<DWORD, DWORD> m_mapCountersA;  // escort-token window
  DWORD m_bAwardCountersAsked = 0;
  std::map<DWORD, DWORD> m_mapCountersB;  // challenge-award window
  std::vector<CArenaRank> m_vecArenaRanking;
  std::map<BYTE, CPK2v2Team> m_mapPK2v2;  // by slot
  DWORD m_dwScoreParam = 0;
  std::wstring m_strServerText;
  std::map<DWORD, CLinkArea> m_mapLinkAreas;
  DWORD m_dwPartner = 0;
  DWORD m_dwLastParam = 0;
  std::wstring m_strCoupleName[2];
  std::vector<CRankEntry> m_vecPersonalRanking;
  std::vector<CRankEntry> m_vecCampRanking;
  BYTE m_byScoreMultiplier = 0;
  // The map the hero is bound for (a map switch tells it).
  DWORD m_dwMapID = 0;
  // The panel text of the last step (what the dungeon info panel was given).
  std::wstring m_strPanelText;
};
