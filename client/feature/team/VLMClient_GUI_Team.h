#pragma once
// The team window (dialog 2900, script "Team"): five member rows, each with the member's
// animated preview model, name and level; the team level; the leader's buttons (disband,
// remove a member, appoint the leader, the loot menu); leave, add as friend, rename; and the
// tabs that lead to the application window and the find-team window. It reads the hero's
// team (VLMClient_Team.h) and the hero's team marks and sends the team's requests through
// the team; the team calls the operations below when its state changes. Esc hides it.
#include <windows.h>

#include <map>
#include <string>

#include "RXGUI_Dialog.h"
#include "VLMClient_Team.h"

class CVLMClient_GUI_Team : public CRXGUI_Dialog {
public:
  static constexpr DWORD msc_dwRows = 5;
  enum CONTROL : WORD {
    C_CREATE = 1,
    C_DISBAND = 3,
    C_TAB_APPLY = 5,
    C_KICK = 11,
    C_LEADER = 13,
    C_ROW = 15,  // + row
    C_TAB_FIND = 20,
    C_TAB_TEAM_OUT = 21,
    C_TAB_TEAM = 22,
    C_LEVEL = 27,
    C_RENAME = 28,
    C_NAME = 30,  // + row
    C_HIDE = 36,
    C_LEAVE = 38,
    C_FRIEND = 39,
    C_INTEAM = 40,
    C_LOOT = 41,
    C_LOOT_TURNS = 42,
    C_LOOT_FREE = 43,
    C_LOOT_LABEL = 44,
    C_ROW_LEVEL = 90,  // + row
    C_INTEAM2 = 150,
    C_EMPTY = 200,  // + row
  };

  CVLMClient_GUI_Team() {}
  ~CVLMClient_GUI_Team() override {}

  // Once, after the script built the window: the row and tab radios bound and checked.
  void InitRadios();
  // The team button and hotkey.
  int Toggle();
  int IsShow() const { return m_bShow; }
  void Refresh();
  void ShowTeamControls(bool bInTeam);
  // The team name's input box after a new team was asked for: the in-a-team layout.
  void SetInTeam(bool bOn) { ShowTeamControls(bOn); }
  void UpdateRowButtons();
  void UpdateMemberModel(DWORD dwPlayerID);
  void AddMember(const CVLMClient_Team::CMember& member);
  void RemoveMember(DWORD dwPlayerID);
  void SetTeamName(const std::wstring& strName);
  void CheckTab(bool bTeamTab);
  // The loot mode label (44), clipped to 90 x 20.
  void SetLootLabel(const std::wstring& strMarkup) { SetText(C_LOOT_LABEL, strMarkup, 90, 20); }
  // The member id of the selected row, 0 when the row holds none.
  DWORD SelectedMember() const;

  int OnLButtonDown(DWORD keys, long position) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  DWORD m_dwSelectedRow = 0;
  DWORD m_dwTab = 0;
  bool m_bLootMenu = false;
  // The markup each text control was given last.
  std::map<WORD, std::wstring> m_mapMarkup;

private:
  void ShowControl(WORD wID, bool bShow);
  void EnableButton(WORD wID, bool bEnable);
  void CheckRadio(WORD wID, bool bCheck);
  void OpenLootMenu(bool bOpen);
  void SetText(WORD wID, const std::wstring& strMarkup, DWORD w, DWORD h);
};
