#pragma once
// The find-team window (dialog 2920, script "FindTeam"): a hero outside a team asks for the
// list of teams, pages through it ten at a time, looks at one team's members and asks to
// join it. Its requests carry serials, so that the team drops answers to older ones. Esc
// hides it.
#include <windows.h>

#include <map>
#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_FindTeam : public CRXGUI_Dialog {
public:
  static constexpr DWORD msc_dwPageRows = 10;
  static constexpr WORD msc_wFirstRowID = 100;
  enum CONTROL : WORD {
    C_HIDE = 0,
    C_TAB_LIST = 1,
    C_TAB_TEAM = 2,
    C_PREV = 3,
    C_NEXT = 4,
    C_NEW = 5,
    C_APPLY = 6,
    C_ROWS = 9,
    C_TEAM_NAME = 10,
    C_TEAM_TEXT1 = 11,
    C_TEAM_TEXT2 = 12,
    C_MEMBER_NAME = 13,
    C_MEMBER_LEVEL = 14,
    C_MEMBER_CLASS = 15,
  };

  void InitRadios();
  void RequestList();
  void AddTeamRow(WORD wIndex, const std::wstring& strName, const std::wstring& strText1, const std::wstring& strText2);
  void AddMemberRow(const std::wstring& strName, WORD wLevel, DWORD dwTypeID, bool bBright, bool bLeader);
  void ShowPage();
  void ClearTeams();
  void ClearMembers();
  void CheckListTab();
  int IsShow() const { return m_bShow; }

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  std::wstring m_strApplyName;
  DWORD m_dwTab = 0;
  DWORD m_dwSelectedRow = 0;
  DWORD m_dwPage = 0;
  DWORD m_dwListSerial = 0;
  DWORD m_dwMemberSerial = 0;
  // The markup each column holds (its appended parts).
  std::map<WORD, std::wstring> m_mapMarkup;

private:
  // Appends the markup to the rich text of the id, clipped to its width x 200.
  void Append(WORD wID, const std::wstring& strMarkup, DWORD dwWidth);
  void Clear(WORD wID);
  DWORD HeightOf(WORD wID);
};
