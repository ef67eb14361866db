#pragma once
// The hero's team (a member of the hero, built and destroyed with it, so a role change starts
// it empty and a map switch keeps it): the member records it owns (by actor id; the hero has
// none), the member order the windows read, the team kind, loot mode and name, the three
// pending lists (invitations received, applications received while leading, teammates'
// proposals to invite somebody) and the two lists of the find-team window. The team plug
// (VLMClient_PlugTeam.h) hands each of its messages whole to one handler here; every handler
// reads its fields through the bounded message cursor and takes only whole entries.
//
// The hero's own marks are its status bits 0 (in a team) and 1 (leader).
//
// Requests go out in one shape (RequestTeam…): the state checks, the item lock and the
// cross-server check where the request needs them, then the message is built and sent, then
// the local after-effects.
//
// Window thread only.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

class CRXNetwork_Parser_Msg;
class CVLMClient_Hero;

class CVLMClient_Team {
public:
  static constexpr DWORD msc_dwEquipSlots = 15;
  static constexpr DWORD msc_dwNameKeep = 9;  // characters kept of a name (its field holds 10 units)
  static constexpr BYTE msc_byNoIndex = 255;
  // The map row switches that allow the team requests on a map: leave (54), the leader's
  // action on a member (92) and disband (23).
  static constexpr DWORD msc_dwLeaveSwitch = 5;
  static constexpr DWORD msc_dwMemberActionSwitch = 6;
  static constexpr DWORD msc_dwDisbandSwitch = 7;

  struct CEquip {
    DWORD dwTypeID = 0;
    BYTE byGrade = 0;
  };
  // A member of the team, or a player who asked to join it.
  struct CMember {
    DWORD dwID = 0;
    DWORD dwTypeID = 0;  // class and sex: portrait and preview model
    std::wstring strName;
    BYTE byLeader = 0;
    DWORD dwMapID = 0;  // the map the member is on; 0 none (offline)
    DWORD dwScene = 0;  // the second location value (attribute code 1)
    float fX = 0.0f;
    float fZ = 0.0f;
    WORD wLevel = 0;
    DWORD dwMaxHP = 0;
    DWORD dwHP = 0;
    DWORD dwMaxMP = 0;
    DWORD dwMP = 0;
    BYTE byVIP = 0;
    CEquip Equip[msc_dwEquipSlots];
    DWORD dwFashion = 0;  // the worn fashion item's type id
  };
  struct CInvite {
    DWORD dwID = 0;
    std::wstring strName;
  };
  // A teammate's proposal to invite a player: the invited player's name, then the proposer's.
  struct CProposal {
    std::wstring strInvited;
    std::wstring strProposer;
  };
  // A team of the find-team list: its place of arrival, the two keys sent back when its
  // members are asked for (A from offset 8 of the list message, B from offset 12), the
  // leader's name and the two numbers as texts.
  struct CListedTeam {
    WORD wIndex = 0;
    DWORD dwValueB = 0;
    DWORD dwValueA = 0;
    std::wstring strName;
    std::wstring strText1;
    std::wstring strText2;
  };
  struct CListedMember {
    DWORD dwTypeID = 0;
    WORD wLevel = 0;
    BYTE byOnline = 0;
    BYTE byLeader = 0;
    std::wstring strName;
  };

  CVLMClient_Team() {}
  virtual ~CVLMClient_Team();
  CVLMClient_Team(const CVLMClient_Team&) = delete;
  CVLMClient_Team& operator=(const CVLMClient_Team&) = delete;

  // The team of the hero; null without a hero.
  static CVLMClient_Team* OfHero();

  // ---- queries ----
  bool IsNormalTeam() const { return m_byKind == 0; }
  // The id is a member other than the hero.
  bool IsTeamMate(DWORD dwID) const;
  CMember* GetMember(DWORD dwID) const;
  // The index-th id of the member order other than the hero's; null when none.
  CMember* GetMate(BYTE byIndex) const;
  // That index of an id; 255 when it is none.
  BYTE GetMateIndex(DWORD dwID) const;
  // The first record (by id) marked leader, or null.
  CMember* FindLeader() const;
  CMember* GetApplication(DWORD dwID);
  const CListedTeam* GetListedTeam(DWORD dwIndex) const;
  // The ids of the team in order: the leader, the hero, the others by ascending id; the hero
  // is in it only while in a team.
  const std::vector<DWORD>& Order() const { return m_vecOrder; }
  // The level of a member id: its record's, or the hero's for the hero.
  WORD LevelOf(DWORD dwID) const;

  // ---- answers ----
  // C2G 46 (accept, inviter id, the name with at most 9 characters and a terminator).
  void ReplyInvite(BYTE byAccept, DWORD dwInviterID, const std::wstring& strName);
  // C2G 47 to the index-th application, which leaves the list: its id; 0 and nothing sent
  // when there is no such application.
  DWORD ReplyApplication(BYTE byAnswer, BYTE byIndex);

  // ---- requests of the team windows ----
  void RequestDisband();                        // 23
  void RequestLeave();                          // 54
  void RequestKick(DWORD dwPlayerID);           // 92
  void RequestLeader(DWORD dwPlayerID);         // 102
  void RequestLootMode(BYTE byMode);            // 112
  void RequestTeamList(DWORD dwSerial);         // 24
  void RequestTeamMembers(DWORD dwSerial, const CListedTeam& team);  // 212
  void RequestApplyByName(const std::wstring& strName);               // 382
  void RequestMateConfirm(DWORD dwPlayerID);    // 298

  // ---- the plug's handlers, one a type; each takes the whole message ----
  void OnMembers(const CRXNetwork_Parser_Msg* pMsg);       // 402
  void OnFormed(const CRXNetwork_Parser_Msg* pMsg);        // 117
  void OnAttributes(const CRXNetwork_Parser_Msg* pMsg);    // 566
  void OnEquipment(const CRXNetwork_Parser_Msg* pMsg);     // 612
  void OnLeader(const CRXNetwork_Parser_Msg* pMsg);        // 102
  void OnRemoved(const CRXNetwork_Parser_Msg* pMsg);       // 92
  void OnLeft(const CRXNetwork_Parser_Msg* pMsg);          // 54
  void OnDissolved(const CRXNetwork_Parser_Msg* pMsg);     // 23
  void OnLootMode(const CRXNetwork_Parser_Msg* pMsg);      // 112
  void OnName(const CRXNetwork_Parser_Msg* pMsg);          // 56
  void OnInvite(const CRXNetwork_Parser_Msg* pMsg);        // 123
  void OnApplication(const CRXNetwork_Parser_Msg* pMsg);   // 487
  void OnProposal(const CRXNetwork_Parser_Msg* pMsg);      // 679
  void OnMarks(const CRXNetwork_Parser_Msg* pMsg);         // 619
  void OnValue558(const CRXNetwork_Parser_Msg* pMsg);      // 558
  void OnListedTeam(const CRXNetwork_Parser_Msg* pMsg);    // 24
  void OnListedMembers(const CRXNetwork_Parser_Msg* pMsg); // 456
  // The result notices: 404, 544, 47, 8, 46, 247, 643, 569, 596 and 503.
  void OnResult(const CRXNetwork_Parser_Msg* pMsg);

  // ---- the game object's handlers of other actors ----
  // The worn slots of a member (slot, item type id, grade each); the team window's model
  // follows. Not a member: nothing.
  void SetMemberEquip(DWORD dwID, const BYTE* pSlots, const DWORD* pTypes, const BYTE* pGrades, DWORD dwCount);
  // A member's VIP level; the member frames are drawn anew.
  void SetMemberVIP(DWORD dwID, BYTE byVIP);

  // ---- building blocks ----
  // A member record into the map under its id: a record already there is freed first (and
  // its preview model let go); the order is rebuilt. The record kept.
  CMember* PutMember(const CMember& member);
  // The record of that id with all else empty (for the readers' own set-ups).
  CMember* PutMember(DWORD dwID);
  // Frees every member record (each preview model let go) and empties the map and the order.
  void FreeMembers();
  // Rebuilds the member order.
  void RebuildOrder();
  // The hero leaves the team: the records, lists and marks cleared, the windows told.
  void LeaveTeam();

  std::map<DWORD, CMember*> m_mapMembers;  // owned
  std::vector<DWORD> m_vecOrder;
  BYTE m_byKind = 0;
  std::vector<CInvite> m_vecInvites;
  std::vector<CMember> m_vecApplications;
  std::vector<CProposal> m_vecProposals;
  std::vector<CListedTeam> m_vecListedTeams;
  std::vector<CListedMember> m_vecListedMembers;
  std::wstring m_strName;
  BYTE m_byLootMode = 1;
  DWORD m_dwValue558 = 0;

private:
  // The hero's marks (status bits 0 and 1).
  static bool HeroInTeam();
  static bool HeroLeads();
  static void SetHeroMark(DWORD dwBit, bool bOn);
  static DWORD HeroID();
  void RefreshWindows();
  void FreeRecord(CMember* pMember);
  void SetLootLabel();
};
