#pragma once
// The hero's marriage (the hero's m_Couple, built and destroyed with it): the spouse, the
// couple value, the pending proposal, the couple skill's pending request, the divorce terms
// and the wedding records, with the requests of the marriage windows. The couple plug
// (VLMClient_PlugCouple.h) feeds it; each actor keeps its own spouse name and marriage
// grade (0 unmarried, 1-3 the ring kind + 1).
//
// Rings: the proposal items are the types 613001 + n for n 0-2; a wedding's ring kind is
// its item type minus 613001.
//
// Window thread only.
#include <windows.h>

#include <string>
#include <vector>

#include "VLMClient_Friend.h"

class CVLMClient_Player;

class CVLMClient_Couple {
public:
  static constexpr DWORD msc_dwFirstRing = 613001;
  static constexpr BYTE msc_byRings = 3;
  static constexpr DWORD msc_dwNameKeep = 9;

  struct CProposal {
    DWORD dwProposerID = 0;
    DWORD dwValue[4] = {0, 0, 0, 0};  // the second is the ring item type the answer window shows
  };
  // A wedding slot of the records list (G2C 334).
  struct CWedding {
    DWORD dwFirst = 0;  // sent back when the slot is chosen
    DWORD dwTime = 0;
    std::wstring strNameA;
    std::wstring strNameB;
    BYTE byKind = 0;
  };

  CVLMClient_Couple() {}
  ~CVLMClient_Couple() {}

  // The spouse's friend record; null when unmarried or no friend.
  CVLMClient_Friend::CFriend* GetSpouse() const;
  bool IsSpouse(DWORD dwID) const { return dwID != 0 && dwID == m_dwSpouseID; }
  static DWORD GetRingItemID(BYTE byIndex) { return msc_dwFirstRing + byIndex; }

  // ---- requests ----
  // The ring in the bag (20015), leading a team (20006), a mate in it (20007); then 263
  // with the mate's id and the ring's item id. True when sent.
  bool Propose(DWORD dwRingItemType);
  // 262: the stored proposal and the answer.
  bool ReplyProposal(BYTE byAccept);
  // 252: the spouse, the two divorce values and the choice.
  bool ReplyDivorce(BYTE byChoice);
  // The couple skill (261): the item lock, busy (20044), one request at a time; a
  // restricted server answers true without sending.
  bool RequestSkill();
  // The list emptied and the records asked again (259).
  void ClearWeddingRecords();
  const CWedding* GetWeddingSlot(size_t n) const { return n < m_vecWeddings.size() ? &m_vecWeddings[n] : nullptr; }

  DWORD m_dwSpouseID = 0;  // object id of the hero's spouse; 0 unmarried
  DWORD m_dwCoupleValue = 0;
  CProposal m_Proposal;
  DWORD m_dwSkillPending = 0;
  DWORD m_dwDivorce[2] = {0, 0};
  std::vector<CWedding> m_vecWeddings;
  // The two names of the last wedding activity (G2C 327).
  std::wstring m_strActivityNames[2];
};

// "%s的老公" for a male type (index 1), else "%s的老婆", filled with the name.
std::wstring FormatCoupleTitle(const std::wstring& strSpouse, DWORD dwTypeID);
// Empty for no player or an empty spouse name; else the player's title.
std::wstring GetCoupleTitle(CVLMClient_Player* pPlayer);
// The type of the other sex: index 1 up by one, any other down by one.
DWORD FlipSex(DWORD dwTypeID);
