#pragma once
// The friend window of the in-game chain (script "Friend"): four tabs (the friends in three
// collapsible groups, the recent contacts, the enemies, the blacklist), each a rich-text list
// whose entries show a contact's portrait, name, level and class, greyed while offline. A
// right release on an entry opens the player menu, a double click the private chat. The
// entries are rebuilt from the hero's friend state by every refresh. Window thread only.
#include <windows.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "RXGUI_Dialog.h"

class CRXGUI_Rich;

class CVLMClient_GUI_Friend : public CRXGUI_Dialog {
public:
  static constexpr WORD C_CLOSE = 0;
  static constexpr WORD C_SEARCH = 1;
  static constexpr WORD C_TAB_FRIENDS = 2;  // radios 2-5: friends, recent, enemies, blacklist
  static constexpr WORD C_TAB_RECENT = 3;
  static constexpr WORD C_TAB_ENEMIES = 4;
  static constexpr WORD C_TAB_BLACKLIST = 5;
  static constexpr WORD C_CUOHE = 10;       // shows or hides the matchmaking window
  static constexpr WORD C_GROUP_NAMES = 11;  // opens the group-name window
  static constexpr WORD C_LIST_FRIENDS = 100;  // lists 100, 200, 300, 400 of tabs 2-5
  static constexpr WORD C_LIST_RECENT = 200;
  static constexpr WORD C_GROUP_HEADER = 2000;  // 2000-2002 inside list 100
  static constexpr WORD C_ENTRY_FIRST = 500;
  static constexpr BYTE msc_byNoKind = 6;

  CVLMClient_GUI_Friend();
  ~CVLMClient_GUI_Friend() override {}

  int IsShow() const { return m_bShow; }
  // Binds radios 2-5 to the tab and checks radio 2 (the chain's set-up call).
  void InitTabs();
  void InitControls() { InitTabs(); }
  // Rebuilds the lists: only the current tab's list is shown, filled anew.
  void RefreshList();
  // The friend button and the F key: 0 on a restricted server; with unread senders the
  // private chat on the first of them; else the window flipped (refreshed when shown). 1
  // unless refused.
  int Toggle();
  // The list of the current tab (null when no tab is set or the script made none).
  CRXGUI_Rich* GetTabList();
  // The friend kind of the current tab: the open group, 3, 5, 4; 6 without a tab.
  BYTE GetTabKind() const;
  // Whether the current tab shows records of that kind (the recent tab only kind 3).
  bool IsTabKind(BYTE byKind) const;
  bool IsControlVisible(WORD wID);
  // The header button of a group (2000 + group) with its name; a gap line first when the
  // gap is not 0. Nothing for a missing or hidden list.
  void AddGroupHeader(int nGap, BYTE byGroup, CRXGUI_Rich* pList);
  // One entry (a container of 171 x 45 with the entry's id) appended to the list and filled.
  void AddEntry(DWORD dwID, DWORD dwTypeID, const std::wstring& strName, DWORD dwLevel, WORD wKind, int bOnline,
                WORD wEntryID, CRXGUI_Rich* pList);
  // The actor of an entry id (0 when none).
  DWORD EntryActor(WORD wEntryID) const;

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  DWORD m_dwTab;
  WORD m_wNextEntry;
  std::map<WORD, DWORD> m_mapEntries;
  BYTE m_byOpenGroup;
  // The markup of each entry's text block, by entry id, as the last refresh built it.
  std::map<WORD, std::wstring> m_mapEntryText;
  // The group headers the last refresh added, in order: (group, gap).
  std::vector<std::pair<BYTE, int>> m_vecHeaders;
  // How many times the lists were rebuilt.
  DWORD m_dwRefreshes;
};
