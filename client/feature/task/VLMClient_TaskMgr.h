#pragma once
// The hero's record of its quests: the accepted quests as the server told them (their texts
// from the shared quest table, with the hero's name and the latest counters filled in), the
// quests NPCs offer and the maps their givers stand on, the tracked quests of the panes (at
// most five), the award links of every award slot shown (ids from 1000, never reused), the
// current hand-in (quest, needed item types, chosen bag slot) and the step timer (seconds
// since the last step action, from 2.0; the auto-walk's teleport link and the cash shop's
// teleport refuse while it is below 2.0).
//
// A member of the hero: it starts empty with each role. The quest plug hands it the quest
// messages; it recomputes the quest marks over the NPCs (mark 0 none up to 10, the largest of
// every source wins) whenever quests or offers change. Window thread only.
#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "VLMCommon_Table_Task.h"

class CRXNetwork_Parser_Msg;
class CVLMClient_Item;

class CVLMClient_TaskMgr {
public:
  static constexpr WORD msc_wFirstLink = 1000;
  static constexpr DWORD msc_dwMaxTracked = 5;
  static constexpr double msc_dStepWait = 2.0;
  static constexpr BYTE msc_byNoSlot = 255;

  // The award of a quest: the money (of a kind 0-3) and three amounts, the two items of the
  // hero's profession, the four common items (the player chooses one) and two chance items.
  struct CTaskAward {
    struct CItem {
      DWORD m_dwTypeID = 0;  // 0: none
      BYTE m_byCount = 1;
      BYTE m_byReserve = 0;
      BYTE m_byFlag = 1;  // bound
    };
    BYTE m_byMoneyType = 0;
    DWORD m_dwMoney = 0;
    DWORD m_dwExp = 0;
    DWORD m_dwContribution = 0;
    DWORD m_dwConstruction = 0;
    CItem m_ProfessionItems[2];
    CItem m_CommonItems[4];
    CItem m_ChanceItems[2];
    double m_dChances[2] = {0.0, 0.0};
    // Every amount 0 and every item {0, 1, 0, 1}.
    void Reset() { *this = CTaskAward(); }
    // The row's award block for the profession (0-3; another gives no profession items);
    // null copies nothing.
    void Assign(const CVLMCommon_Table_Task::CAward* pAward, BYTE byProfession);
  };
  // A money link's two-byte form: the currency and its flag.
  struct CTaskLink {
    BYTE m_byCurrency = 0;
    BYTE m_byFlag = 0;
    std::pair<DWORD, DWORD> Widen() const { return {m_byCurrency, m_byFlag}; }
  };
  // A quest NPCs offer: its giver, its type and its name (at most 7 characters).
  struct CTaskOffer {
    DWORD m_dwNpcTypeID = 0;
    BYTE m_byType = 0;
    std::wstring m_strName;
  };
  // An accepted quest.
  struct CTask {
    CTask() {}
    CTask(DWORD dwID, BYTE byState, DWORD dwStep) : m_dwID(dwID), m_byState(byState), m_dwStep(dwStep) {}
    DWORD m_dwID = 0;
    DWORD m_dwStepNpc = 0;  // NPC type of the current step
    BYTE m_byType = 0;      // 0 main, 1 branch, 2 daily, 3-5 script kinds, 6 stage challenge, 7 family
    BYTE m_byState = 1;     // 1 running, 2 done, 5 failed
    std::wstring m_strName;
    std::wstring m_strDesc;
    std::wstring m_strTrackTemplate;
    std::wstring m_strTrack;
    std::wstring m_strDone;
    std::wstring m_strExtra;
    std::wstring m_strNoticeTemplate;
    std::wstring m_strNotice;
    std::wstring m_strTip;
    WORD m_wFirstLink = 0;
    std::wstring m_strAwardXML;
    std::wstring m_strChoiceXML;
    std::wstring m_strChanceXML;
    CTaskAward m_Award;
    DWORD m_dwStep = 0;
    DWORD m_dwTrackable = 1;
  };

  CVLMClient_TaskMgr() {}
  virtual ~CVLMClient_TaskMgr() {}

  // ---- the records ----
  const CTask* GetTask(DWORD dwID) const;
  CTask* GetTask(DWORD dwID);
  bool IsTracked(DWORD dwID) const;
  // The first accepted quest that is neither tracked nor untrackable; 0 when none.
  DWORD GetFirstUntracked() const;
  // Erases the first record of the id and the id's first place in the tracked list.
  void RemoveTask(DWORD dwID);
  // The flag of the first award link (in link order) of the reward; 0 when none.
  DWORD GetLinkFlag(DWORD dwRewardID) const;
  // A new award link; its id.
  WORD AddLink(DWORD dwReward, DWORD dwFlag);

  // ---- the hand-in ----
  // False for no item or one whose type is not asked for; else the slot is chosen and shown.
  bool SetNeedItem(CVLMClient_Item* pItem);
  void ClearNeedItem();
  CVLMClient_Item* GetNeedItem();
  // C2G 383 with the hand-in quest and slot, when an item is chosen.
  void SubmitNeedItem();

  // ---- the step timer ----
  void TickStepTimer(double dt);

  // ---- the offers and the marks ----
  void RaiseMapNpcQuestFlag(DWORD dwNpcTypeID, BYTE byMark, bool bReset);
  void RaiseNpcQuestFlag(DWORD dwNpcTypeID, BYTE byMark, bool bReset);
  void RefreshNpcQuestFlags();
  bool HasTaskOnMap(DWORD dwMapTypeID, BYTE byType) const;
  // The mark of an accepted quest, or of an offer, by state and type (0: none).
  static BYTE MarkOf(BYTE byState, BYTE byType);
  static BYTE OfferMarkOf(BYTE byType);

  // ---- the quest messages (each from its start: u16 type, u16 length) ----
  void OnTaskAccepted(CRXNetwork_Parser_Msg* pMsg);        // 220
  void OnCustomTaskAccepted(CRXNetwork_Parser_Msg* pMsg);  // 546
  void OnRing(CRXNetwork_Parser_Msg* pMsg);                // 406
  void OnTaskCounters(CRXNetwork_Parser_Msg* pMsg);        // 676
  void OnTaskState(CRXNetwork_Parser_Msg* pMsg);           // 648
  void OnTaskTalk(CRXNetwork_Parser_Msg* pMsg);            // 439
  void OnStepAction(CRXNetwork_Parser_Msg* pMsg);          // 499
  void OnOfferRemoved(CRXNetwork_Parser_Msg* pMsg);        // 509
  void OnOffersAdded(CRXNetwork_Parser_Msg* pMsg);         // 512
  void OnHandInRequest(CRXNetwork_Parser_Msg* pMsg);       // 222
  void OnHandInResult(CRXNetwork_Parser_Msg* pMsg);        // 608
  void OnNotice(CRXNetwork_Parser_Msg* pMsg);              // 705
  // The state change of 648 (also the hero's own quest talk, 439).
  void ChangeState(DWORD dwID, BYTE byAnnounce, BYTE byState);

  std::map<DWORD, CTaskOffer> m_Offers;
  std::map<DWORD, std::vector<DWORD>> m_OffersByMap;
  std::vector<CTask> m_vecTasks;
  std::vector<DWORD> m_Tracked;
  std::map<WORD, std::pair<DWORD, DWORD>> m_Links;
  WORD m_wNextLink = msc_wFirstLink;
  std::set<DWORD> m_NeedItems;
  BYTE m_byHandInSlot = msc_byNoSlot;
  DWORD m_dwHandInQuest = 0;
  BYTE m_byHuoDong38Refresh = 0;
  BYTE m_byHuoDong38Level = 0;
  // The step timer: seconds since the last step action (from 2.0).
  double m_dTransferTime = msc_dStepWait;
  // The last counter-format fault ("宕机！…"), kept for the crash report.
  std::wstring m_strDumpReason;

private:
  // Award slots and links of a record from its award block (steps 4 of the acceptance).
  void BuildAwardSlots(CTask& task);
  // Appends or replaces; the steps of a new record (notice, log, offers, panes, guide).
  void Accept(CTask& task, bool bAnnounce, bool bFromTable);
  void EraseOffer(DWORD dwID);
};
