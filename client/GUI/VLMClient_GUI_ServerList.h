#pragma once
// The server-list dialog; m_dwServerID is the server the player chose.
// The list itself is built here: the servers of "sl.dat" grouped by their type, each entry a
// radio in the rich-text markup with its state word and colour, the entry ids mapped to the
// servers, the caption of the last server used and the line question of a server with more
// than one network line. The controls still come with the stand-in: the game object shows
// and hides the dialog and runs its per-frame step.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "VLMClient_Login.h"

class CVLMClient_GUI_ServerList {
public:
  // The first entry radio's id; the radio of the last server used.
  static constexpr DWORD msc_dwFirstEntry = 100;
  static constexpr DWORD msc_dwLastServerEntry = 1986;
  // The group tabs 10 to 16 and the groups they show (6: all servers).
  static constexpr int msc_nTabGroup[7] = {6, 0, 1, 3, 2, 5, 4};

  virtual ~CVLMClient_GUI_ServerList() {}
  virtual void Show(int bShow) { m_bShow = bShow != 0; }
  int IsShow() const { return m_bShow; }
  // The per-frame step.
  virtual void Process(double dt) { m_dTime += dt; }

  // Whether a server of the type is listed in the group: groups 0 and 1 also list type 3,
  // groups 2 to 5 their own type, group 6 every server, other groups none.
  static bool IsListed(int nGroup, BYTE byType);
  // One entry: the radio element with the escaped caption "name  -  state word", then an
  // ideographic space.
  static std::wstring MakeEntryMarkup(DWORD dwEntryID, const CVLMClient_Login::CServer& server, int nFontSize,
                                      const std::wstring& strFont);
  // The list of the group in display order: the entry map is rebuilt (ids from 100), the
  // selection cleared, m_strListXML holds the wrapped markup and m_Marks the marks (1 to 3)
  // of the first thirty entries that have one.
  void BuildList(int nGroup, const std::vector<CVLMClient_Login::CServer*>& order);
  // The server of an entry: 1986 gives the last server used when one is configured; an
  // entry that is not in the map gives 0.
  DWORD ServerOfEntry(DWORD dwEntryID, int nLoginServerID) const;
  // The group list (5 when a server has type 5, else 4), the tabs 15 and 16, the caption of
  // radio 1986 ("无" for none or a server not in the list) and the selection.
  void Refresh(const CVLMClient_Login& login, int nLoginServerID);
  // Whether connecting to the server asks which line to use (a port on line 1 or 2).
  static bool AsksForLine(const CVLMClient_Login::CServer& server);
  // A refresh of the game object's list, then tab 15 checked (16 when 15 is hidden).
  void Open();
  // Connects to the server: nothing for an id not in the list; with a second or third line
  // the line question (box type 61, text 2139) and nothing else; else line 0 through the
  // game object. 1 when a connection was started.
  int Connect(DWORD dwServerID);
  // The answer to the line question (and line 0): lines above 2 and unknown ids do nothing.
  int ConnectLine(DWORD dwServerID, DWORD dwLine);
  // Enter or button 21: the selected entry's server, when an entry is selected.
  int ConnectSelected();

  DWORD m_dwServerID = 0;
  int m_bShow = 0;
  double m_dTime = 0.0;

  DWORD m_dwSelectedEntry = 0;
  std::map<DWORD, int> m_EntryMap;
  std::wstring m_strListXML;
  // Entry id and mark of each shown mark image (at most thirty).
  std::vector<std::pair<DWORD, int>> m_Marks;
  bool m_bTabShown[2] = {false, false};  // tabs 15 and 16
  std::wstring m_strLastServerCaption;
  int m_nCheckedTab = 0;           // 15 or 16 after Open
  DWORD m_dwLineQuestion = 0;      // the server the line question asks about
  int m_nFontSize = 12;
  std::wstring m_strFont = L"宋体";
};
