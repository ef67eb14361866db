#pragma once
// The hero's guild (a member of the hero, built and destroyed with it, so a role change starts
// it empty and a map switch keeps it). The shared faction part holds the guild's own data (id,
// level, name, bulletin, founder, creation time, the six attributes); beside it: the member
// records and their display order, the applications, the allied guilds, the summons
// countdown, a pending invitation, the guild activity, the guilds listed by the guild list
// window, the challengeable guilds and the three ranked guild names.
//
// The guild plug (VLMClient_PlugGuild.h) hands each of its messages whole to one handler
// here; every handler reads its fields through the bounded message cursor and takes only
// entries that arrived whole. Notices are plain text; the windows escape every name they
// put into markup.
// The hero's own guild id, position, level and name are the hero's actor fields.
//
// Window thread only.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "VLMCommon_Logic_Faction.h"

class CRXNetwork_Parser_Msg;
class CVLMClient_Player;

// The faction part's kept fields hold here: m_byOwner0 the guild level, m_dwOwner0[0] the
// guild value A, m_dwOwner0[1] the activity, m_dwOwner1 the leader's id, m_dwOwner2 the
// creation time, m_dwOwner3 the timer start (server seconds, 0 none).
class CVLMClient_Guild : public CVLMCommon_Logic_Faction {
public:
  static constexpr DWORD msc_dwMemberSize = 52;
  static constexpr DWORD msc_dwApplicationSize = 36;
  static constexpr DWORD msc_dwListedSize = 53;
  static constexpr DWORD msc_dwNameKeep = 9;     // characters kept of a member's name
  static constexpr DWORD msc_dwPackedKeep = 11;  // characters kept of a packed name
  static constexpr DWORD msc_dwSummonIcon = 1038;
  static constexpr DWORD msc_dwInviteIcon = 1040;
  static constexpr DWORD msc_dwGuildIcon = 22;
  static constexpr DWORD msc_dwActivity = 1001;  // the guild activity in the activity list
  static constexpr int msc_nHint = 1030;

  // A member (the 52-byte record of the wire, by field).
  struct CMember {
    DWORD dwID = 0;
    DWORD dwTypeID = 0;
    WORD wLevel = 0;
    DWORD dwMapID = 0;
    DWORD dwOffline = 0;  // offline since (seconds); 0 online
    DWORD dwUnused = 0;
    DWORD dwContribution = 0;
    std::wstring strName;
    BYTE byPosition = 0;
  };
  // A player who asked to join (the 36-byte record).
  struct CApplication {
    DWORD dwID = 0;
    DWORD dwValue[3] = {0, 0, 0};  // type id, level, a value kept for the window
    std::wstring strName;
  };
  // A guild of the guild list window; the details arrive later (creation time 0 until then).
  struct CListedGuild {
    DWORD dwID = 0;
    BYTE byLevel = 0;
    std::wstring strName;
    std::wstring strLeader;
    DWORD dwMembers = 0;
    DWORD dwValueA = 0;
    DWORD dwActivity = 0;
    DWORD dwCreated = 0;
    DWORD dwTimer = 0;
    std::wstring strFounder;
    std::wstring strBulletin;
    std::vector<std::wstring> vecMemberNames;
    std::vector<std::wstring> vecAllies;
  };
  // A guild the hero's guild may challenge (the 53-byte entry).
  struct CChallengeGuild {
    DWORD dwID = 0;
    BYTE byLevel = 0;
    std::wstring strName;
    std::wstring strLeader;
    DWORD dwMembers = 0;
  };
  // A record of the challenge log as the challenge window takes it.
  struct CChallengeRecord {
    DWORD dwTime = 0;
    std::wstring strNameA;
    std::wstring strNameB;
    DWORD dwNumber1 = 0;
    DWORD dwNumber2 = 0;
    BYTE byKind = 0;
  };

  CVLMClient_Guild();
  CVLMClient_Guild(const CVLMClient_Guild&) = delete;
  CVLMClient_Guild& operator=(const CVLMClient_Guild&) = delete;

  // The guild of the hero; null without a hero.
  static CVLMClient_Guild* OfHero();

  // ---- queries ----
  // The hero's guild id from the hero's actor fields (0 none, also without a hero).
  DWORD GetGuildID() const;
  // The hero's position in it (0 without a guild).
  BYTE GetPosition() const;
  const CMember* GetMember(DWORD dwID) const;
  DWORD CountOnline() const;
  // The smaller of the limit by the leader's level and the limit by the guild level; the
  // guild level's alone when the leader has no record. An index past a table counts 0.
  DWORD GetMaxMembers() const;
  bool HasAlliance() const { return !m_mapAllies.empty(); }
  bool IsAllied(DWORD dwGuildID) const { return dwGuildID != 0 && m_mapAllies.count(dwGuildID) != 0; }
  // 3 the first ranked guild, 2 the second or the third, 1 any other name.
  DWORD GetGuildGrade(const std::wstring& strName) const;
  static std::wstring GetTerritoryLevelText(DWORD dwGrade);
  static std::wstring GetPositionText(BYTE byPosition, bool bFull);
  const CApplication* GetApplication(DWORD dwID) const;
  const CApplication* GetApplicant(DWORD dwIndex) const;
  CListedGuild* FindListedGuild(DWORD dwID);
  // The details of a listed guild (G2C 681 for another guild): false when it is not listed.
  bool UpdateListedGuild(DWORD dwID, BYTE byLevel, DWORD dwValueA, DWORD dwActivity, DWORD dwCreated, DWORD dwTimer,
                         const std::wstring& strFounder, const std::wstring& strBulletin);
  // The own guild's facts into the index-th listed guild (nothing past the list).
  void CopyOwnInfoToListed(DWORD dwIndex);

  // ---- dissolution ----
  // Where a dissolution request stands at a server time: R the request time, A = R + the
  // configured waiting period, B = R + the configured confirmation limit (sums that do not
  // wrap). NONE: no request (R = 0); WAITING: now < A; CONFIRMABLE: A <= now < B; EXPIRED:
  // now >= B.
  enum EDissolveStage { DISSOLVE_NONE, DISSOLVE_WAITING, DISSOLVE_CONFIRMABLE, DISSOLVE_EXPIRED };
  EDissolveStage GetDissolveStage(DWORD dwNow) const;
  // The seconds from now until the waiting period ends (0 once it has).
  DWORD DissolveWaitLeft(DWORD dwNow) const;
  // OK of the withdrawal question (box 84): the stage is taken again at the current server
  // time: no request gives info text T + 3, an expired one T + 2, otherwise the withdrawal
  // (C2G 409 with 1) is sent.
  void CooldownCheck() const;
  // The configured dissolution text base T.
  static DWORD DissolveTextBase();
  DWORD CountGuildMatesNear(float fRange) const;
  // In no guild and at the minimum level; else false and, with bTell, text 3403 (in a
  // guild) or 3409 (the level).
  bool CanJoinGuild(bool bTell) const;
  // The leader's record is the hero's.
  bool HeroLeads() const;
  const std::vector<DWORD>& Order() const { return m_vecOrder; }

  // ---- changes ----
  void ClearInvitation();
  void SortMembers();
  void ProcessCountdown(double dSeconds);
  void AddSelfAsLeader();
  void Clear();
  void ClearActivity();
  // Stores a member record under its id (replacing an older one).
  void PutMember(const CMember& member);

  // ---- the item-lock answer ----
  void SendLockReply();

  // ---- the plug's handlers; each takes the whole message ----
  void OnGuildInfo(const CRXNetwork_Parser_Msg* pMsg);     // 681
  void OnHeroGuild(const CRXNetwork_Parser_Msg* pMsg);     // 586
  void OnValue(const CRXNetwork_Parser_Msg* pMsg);         // 397, 242
  void OnText(const CRXNetwork_Parser_Msg* pMsg);          // 29, 588
  void OnLevel(const CRXNetwork_Parser_Msg* pMsg);         // 480
  void OnRename(const CRXNetwork_Parser_Msg* pMsg);        // 653
  void OnAttribute(const CRXNetwork_Parser_Msg* pMsg);     // 284, 285
  void OnSkillResult(const CRXNetwork_Parser_Msg* pMsg);   // 282, 283
  void OnTimer(const CRXNetwork_Parser_Msg* pMsg);         // 313
  void OnMembers(const CRXNetwork_Parser_Msg* pMsg);       // 217
  void OnMemberAdded(const CRXNetwork_Parser_Msg* pMsg);   // 536
  void OnMemberChange(const CRXNetwork_Parser_Msg* pMsg);  // 551, 624, 567, 632
  void OnAppoint(const CRXNetwork_Parser_Msg* pMsg);       // 111
  void OnMemberGone(const CRXNetwork_Parser_Msg* pMsg);    // 40, 507
  void OnActorLeft(const CRXNetwork_Parser_Msg* pMsg);     // 471
  void OnActorJoined(const CRXNetwork_Parser_Msg* pMsg);   // 690, 715
  void OnApplications(const CRXNetwork_Parser_Msg* pMsg);  // 441
  void OnApplicationGone(const CRXNetwork_Parser_Msg* pMsg);  // 525
  void OnApplicationAnswer(const CRXNetwork_Parser_Msg* pMsg);  // 209
  void OnInvite(const CRXNetwork_Parser_Msg* pMsg);        // 235
  void OnInviteWithdrawn(const CRXNetwork_Parser_Msg* pMsg);  // 625
  void OnAlly(const CRXNetwork_Parser_Msg* pMsg);          // 513
  void OnAllyEnded(const CRXNetwork_Parser_Msg* pMsg);     // 467
  void OnRanked(const CRXNetwork_Parser_Msg* pMsg);        // 345
  void OnTerritory(const CRXNetwork_Parser_Msg* pMsg);     // 342
  void OnSummons(const CRXNetwork_Parser_Msg* pMsg);       // 218
  void OnMarker(const CRXNetwork_Parser_Msg* pMsg);        // 692
  void OnListOpen(const CRXNetwork_Parser_Msg* pMsg);      // 575
  void OnListClose(const CRXNetwork_Parser_Msg* pMsg);     // 21
  void OnListed(const CRXNetwork_Parser_Msg* pMsg);        // 582
  void OnListedMember(const CRXNetwork_Parser_Msg* pMsg);  // 492
  void OnChallengeList(const CRXNetwork_Parser_Msg* pMsg);    // 502
  void OnChallengeRecords(const CRXNetwork_Parser_Msg* pMsg);  // 474
  void OnChallengeResult(const CRXNetwork_Parser_Msg* pMsg);  // 415
  void OnRevolving(const CRXNetwork_Parser_Msg* pMsg);     // 400, 476
  void OnActivity(const CRXNetwork_Parser_Msg* pMsg);      // 437, 539, 652, 604, 208, 712, 677
  void OnLockPrompt(const CRXNetwork_Parser_Msg* pMsg);    // 241, 557, 82
  // The result notices: 533, 523, 602, 413, 559, 645, 258, 473, 203.
  void OnResult(const CRXNetwork_Parser_Msg* pMsg);

  std::map<DWORD, CMember> m_mapMembers;
  std::vector<DWORD> m_vecOrder;
  std::vector<CApplication> m_vecApplications;
  std::vector<CListedGuild> m_vecListed;
  std::map<DWORD, std::wstring> m_mapAllies;
  int m_nSummonCountdown = -1;
  double m_dSummonTime = 0.0;
  std::wstring m_strSummonText;
  std::vector<CChallengeGuild> m_vecChallenge;
  DWORD m_dwChallengeValue = 0;  // the value after the record count of 474, sent back by 393
  std::wstring m_strInviteGuild;
  DWORD m_dwInviterID = 0;
  DWORD m_dwActivityID = 0;
  std::wstring m_strActivityName;
  DWORD m_dwActivityCounter[2] = {0, 0};
  std::wstring m_strRanked[3];
  DWORD m_dwMarkerMap = 0;
  float m_fMarkerX = 0.0f;
  float m_fMarkerZ = 0.0f;
  // The territory ranking text of the last 342 (shown in the NPC dialog).
  std::wstring m_strTerritoryText;
  // The moment the leader asked to dissolve the guild (0 none), from which the waiting time
  // is counted: the timer start of G2C 313 and of G2C 681 for the own guild (0 after Clear).
  DWORD m_dwDissolveRequestTime = 0;
  // The guild's notice time (0 none): the bulletin's notice line shows it for the
  // configured period.
  DWORD m_dwNoticeTime = 0;
  // The guild button's attention effect runs (new applications arrived).
  bool m_bButtonFlashing = false;

private:
  void RefreshMembers() const;
  void RefreshInfo() const;
  void RefreshIcon(DWORD dwIcon) const;
  void RefreshSkills() const;
  // An actor's guild fields (the hero included), its board refreshed.
  void SetActorGuild(CVLMClient_Player* pActor, DWORD dwGuildID, BYTE byPosition, BYTE byLevel,
                     const std::wstring& strName) const;
};
