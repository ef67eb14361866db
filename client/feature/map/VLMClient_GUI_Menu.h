#pragma once
// The pop-up menu of actions on another player, opened where the mouse was clicked (a
// portrait, a chat name, a list row). Each open rebuilds the entries as rich-text buttons of
// control 1 for the current target; a click runs the entry and hides the menu (the friend
// groups entry keeps it open with its submenu). Game masters see four entries more, which
// send gm command lines as chat.
#include <windows.h>

#include <string>
#include <vector>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_Menu : public CRXGUI_Dialog {
public:
  // Entry ids (the button ids inside the markup).
  enum ENTRY : WORD {
    E_FOLLOW = 3, E_WATCH = 4, E_INVITE = 5, E_LEADER = 6, E_KICK = 7, E_APPLY = 8,
    E_ADD_FRIEND = 9, E_DEL_FRIEND = 10, E_TRADE = 11, E_WHISPER = 12, E_GM_TRACE = 13,
    E_GM_PULL = 14, E_OWN_TEAM = 15, E_GM_KICK = 17, E_GM_MUTE = 18, E_TEMP_BLOCK = 19,
    E_GROUPS = 20, E_GROUP0 = 21, E_GROUP1 = 22, E_GROUP2 = 23, E_BLACKLIST = 26,
    E_FLOWER = 27, E_LEAVE_MASTER = 29, E_LEAVE_APPRENTICE = 30, E_CORIDE = 31,
    E_GUILD_APPLY = 32, E_GUILD_CHALLENGE = 33, E_REPORT = 34,
  };
  static constexpr WORD msc_wText = 1, msc_wBorderTop = 24, msc_wBorderBottom = 25, msc_wFlowerMark = 28;
  static constexpr int msc_nWidth = 130;

  CVLMClient_GUI_Menu() {}
  ~CVLMClient_GUI_Menu() override {}

  // Opens for a player by object id; kind 0 only while the player is in view.
  void ShowForPlayer(BYTE byKind, DWORD dwPlayerID);
  // Opens for a player known by name only (the target id 0).
  void ShowForName(const std::wstring& strName, BYTE byKind);
  // Builds the entries of the kind for the current target, places and shows the menu.
  void Build(BYTE byKind);
  // The target's name: the player in view, the friend, team or guild member record; or the
  // stored name without an id.
  std::wstring GetTargetName() const;
  void ShowGroupMenu();
  void HideGroupMenu();
  int OnCommand(DWORD wParam, long lParam) override;

  // The entry ids of the last build, in their order.
  const std::vector<WORD>& Entries() const { return m_vecEntries; }
  const std::wstring& Markup() const { return m_strMarkup; }
  // The entry text of an id (10 depends on the relation; empty for an unknown id).
  static std::wstring EntryText(WORD wID, bool bEnemy = false);
  // Whether a name may enter a gm command line: not empty, no whitespace, no markup or
  // quoting characters.
  static bool IsCommandName(const std::wstring& strName);

  DWORD m_dwTargetID = 0;
  DWORD m_dwReserved = 0;
  std::wstring m_strTargetName;
  BYTE m_byKind = 0;

private:
  void RunEntry(WORD wID);
  void SendGMLine(const std::wstring& strLine);
  std::vector<WORD> m_vecEntries;
  std::wstring m_strMarkup;
  bool m_bEnemy = false;
};
