#pragma once
// The guild list window (dialog 5800, script "GuildQuery"): the server's guilds twelve rows a
// page (name, leader, level, member count), the bulletin or the facts of the selected guild
// and the apply button. The server opens and fills it through the hero's guild
// (VLMClient_Guild.h), which keeps the listed guilds; paging past the last page received asks
// for the next batch. Esc and the close button also tell the server that the list closed.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUI_GuildControls.h"
#include "VLMClient_Guild.h"

class CVLMClient_GUI_GuildQuery : public CRXGUI_Dialog {
public:
  static constexpr DWORD msc_dwRows = 12;
  enum CONTROL : WORD {
    C_CLOSE = 0,
    C_APPLY = 2,
    C_PREV = 4,
    C_NEXT = 5,
    C_VIEW_BULLETIN = 6,
    C_VIEW_FACTS = 7,
    C_HIDEABLE = 8,
    C_ROW = 1000,     // + row: the row radios
    C_NAME = 1100,    // + row
    C_LEADER = 1200,  // + row
    C_LEVEL = 1300,   // + row
    C_MEMBERS = 1400, // + row
    C_DETAILS = 1500,
  };

  CVLMClient_GUI_GuildQuery() {}
  ~CVLMClient_GUI_GuildQuery() override {}

  // Once, after the script built the window: the row and view radios bound, the bulletin
  // view checked.
  void InitRadios();
  int IsShow() const { return m_bShow; }
  // Shows (page and selection reset, the list emptied) or hides (telling the server with
  // bNotify); control 8 shown unless bHide8.
  void ShowList(bool bShow, bool bNotify, bool bHide8);
  void ShowPage();
  void TurnPage(bool bNext);
  void ShowSelectedDetails();
  const CVLMClient_Guild::CListedGuild* GetSelected() const;
  void ShowDetails(const CVLMClient_Guild::CListedGuild* pGuild);
  void ClearRows();

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  DWORD m_dwSelectedRow = 0;
  DWORD m_dwPage = 0;
  DWORD m_dwView = C_VIEW_BULLETIN;
  vlm_guild_gui::MarkupMap m_mapMarkup;
};
