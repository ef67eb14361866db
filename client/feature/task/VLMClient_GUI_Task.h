#pragma once
// The quest log (1700): tab 23 lists the hero's accepted quests by category (main, branch,
// daily, family) with the detail of the chosen one (goal with its walk link, hint, awards,
// description); tab 24 lists the maps whose NPCs offer quests, with the offers of the chosen
// map; tab 25 opens the activity tips. Buttons 1 and 2 track and stop tracking the chosen
// quest in the panes, 3 abandons it (a confirmation, then C2G 326), 27 closes. Controls of
// the script: 50 the list, 8 the detail, 23-25 the tabs, 1-3 and 27 the buttons, 60 and 61 a
// hint picture and its close button.
//
// It shows the quest manager's state and is rebuilt, never patched. The award slots (ids from
// the manager's links) show their amounts in a tooltip and their items in the item tip.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "RXGUI_Dialog.h"
#include "VLMClient_TaskMgr.h"

class CRXGUI_Cooking;

class CVLMClient_GUI_Task : public CRXGUI_Dialog {
public:
  static constexpr WORD C_TRACK = 1, C_UNTRACK = 2, C_ABANDON = 3, C_DETAIL = 8, C_TAB_ACCEPTED = 23,
                        C_TAB_OFFERS = 24, C_TAB_TIPS = 25, C_CLOSE = 27, C_LIST = 50, C_HINT = 60, C_HINT_CLOSE = 61;

  CVLMClient_GUI_Task();
  ~CVLMClient_GUI_Task() override {}

  int IsShow() const { return m_bShow; }
  void Toggle() { Show(m_bShow != 0 ? 0 : 1); }
  // Pins the tabs, selects 23 and builds the accepted list.
  void Init();
  void InitControls() { Init(); }

  // Showing asks the server feature check; showing or hiding stops the HUD button's effect.
  void Show(int show) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  // The markup of one award slot.
  static std::wstring BuildSlotRadioXML(WORD wLinkID, DWORD dwCount, int nOffsetX);
  // The award's slots in the container from the first id on, in the link order; the common
  // items are pinned to pPin (the NPC dialog's chosen slot) when it is given, all others are
  // display only.
  static void FillAwardSlots(const CVLMClient_TaskMgr::CTaskAward& award, CRXGUI_Cooking* pContainer, WORD wFirstID,
                             DWORD* pPin);
  // The walk link of the quest's current step (text 7702), or empty.
  static std::wstring BuildTransLink(DWORD dwQuest);
  // The detail markup of an accepted quest, or empty.
  static std::wstring BuildTaskDetail(DWORD dwQuest);
  // The name padded to 13 characters with U+3000 and the state's mark.
  static std::wstring AppendStateMark(const std::wstring& strName, BYTE byState);

  void OnTaskChanged(int nFlag, DWORD dwTab, DWORD dwQuest);
  void OnTaskAdded(DWORD dwQuest, BYTE byType);
  void BuildTaskList(int bClear);
  void BuildOfferList(int bClear);
  void ShowDetail(DWORD dwQuest);
  void ShowOffersOnMap(DWORD dwGroup);
  void ClearDetail();
  // The activity quest's detail again (its level changed), when the accepted tab shows one.
  void RefreshActivityDetail();
  // Tab 25: the accepted tab rebuilt, the log hidden (the activity tips open instead).
  void OpenActivityTips();
  // The stage-challenge text of an accepted type-6 quest (script "HS_GetChuangGuanTaskTextString").
  static std::wstring GetStageTaskText(DWORD dwQuest);
  // The script's line under a map's offers.
  void SetTaskAutoInfoByMap(DWORD dwMap, const std::wstring& strText) { m_MapInfos[dwMap] = strText; }
  // Tooltip of an award slot of the quest; 1 when one was shown.
  int ShowLinkTip(DWORD dwQuest, WORD wSlot);

  DWORD m_dwNextRadio = 100;
  DWORD m_dwAcceptedPin = 0;
  DWORD m_dwOffersPin = 0;
  std::map<DWORD, DWORD> m_RadioMap;
  DWORD m_dwCurTab = C_TAB_ACCEPTED;
  DWORD m_dwShownQuest = 0;
  DWORD m_dwShownGroup = 0;
  DWORD m_dwSelectQuest = 0;
  std::vector<bool> m_GroupFlags = std::vector<bool>(6, true);
  WORD m_wHovered = 0;
  std::map<DWORD, std::wstring> m_MapInfos;

private:
  CRXGUI_Cooking* TextOf(WORD wID);
  CRXGUI_Cooking* List();
  CRXGUI_Cooking* Detail();
  // A scrolled view's range and view after its text changed (top: back to its first row).
  void Refit(WORD wID, bool bTop);
  void AddListEntry(DWORD dwID, const std::wstring& strName, int bAccepted, BYTE byState);
  void AddGroupHeader(DWORD dwCategory);
  void SetTrackButtons(DWORD dwQuest);
};
