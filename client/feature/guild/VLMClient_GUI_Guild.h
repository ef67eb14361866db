#pragma once
// The guild window (dialog 5700, script "Guild"): the information page (the bulletin or the
// guild's facts), a twelve-row list with two tabs (members a page at a time in two column
// views, applications), the page buttons, the management buttons (leave, dissolve, expel,
// answer an application, write the bulletin) and the position menu. It reads the hero's
// guild (VLMClient_Guild.h), which calls the refreshes below when the server reports
// changes. A hero without a guild never sees it: the guild button asks for the guild list
// instead. Esc hides it.
#include <windows.h>

#include <map>
#include <string>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUI_GuildControls.h"

class CVLMClient_GUI_Guild : public CRXGUI_Dialog {
public:
  static constexpr DWORD msc_dwRows = 12;
  enum CONTROL : WORD {
    C_HIDE = 0,
    C_TAB_MEMBERS = 1,
    C_TAB_APPLICATIONS = 2,
    C_LEAVE = 5,
    C_DISSOLVE = 6,
    C_EXPEL = 7,
    C_POSITIONS = 8,
    C_REFUSE = 9,
    C_ACCEPT = 10,
    C_PREV = 11,
    C_NEXT = 12,
    C_VIEW_BULLETIN = 13,
    C_VIEW_FACTS = 14,
    C_HEAD_VIEW0 = 15,
    C_TO_VIEW1 = 16,
    C_HEAD_VIEW1 = 17,
    C_TO_VIEW0 = 18,
    C_BULLETIN = 19,
    C_APPLY_HEAD = 20,
    C_MENU_FIRST = 21,  // 21 to 25
    C_MENU_LAST = 25,
    C_MENU_LEVEL0 = 26,
    C_RENAME = 27,
    C_ROW = 1000,  // + row
    C_COL1 = 1100,
    C_COL2 = 1200,
    C_COL3 = 1300,
    C_COL4 = 1400,
    C_INFO = 1500,
    C_NOTICE = 3000,
  };

  CVLMClient_GUI_Guild() {}
  ~CVLMClient_GUI_Guild() override {}

  // Once, after the script built the window: the row, tab and information radios bound.
  void InitRadios();
  int IsShow() const { return m_bShow; }
  // The guild button and hotkey.
  int Toggle();
  void SwitchTab();
  void RefreshInfo();
  void RefreshMembers();
  void UpdateButtons();
  // Four texts (none: the row emptied), the row, grey for an offline member.
  void SetRow(const std::wstring* pTexts, BYTE byRow, bool bGrey);
  // "在线", or how long ago (by the server clock) the member was last online.
  static std::wstring FormatLastOnline(DWORD dwTime, DWORD dwNow);
  std::wstring FormatLastOnline(DWORD dwTime) const;
  void ToggleView(WORD wButton);
  void ShowPositionMenu();
  void HidePositionMenu();
  BYTE PositionOfButton(WORD wButton) const;
  // The member id shown in the selected row (0 none).
  DWORD SelectedMember() const;

  int OnLButtonDown(DWORD keys, long position) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  DWORD m_dwSelectedRow = 0;
  DWORD m_dwTab = C_TAB_MEMBERS;
  DWORD m_dwPage = 0;
  std::map<WORD, DWORD> m_mapRows;
  DWORD m_dwInfoView = C_VIEW_BULLETIN;
  DWORD m_dwLastTab = C_TAB_MEMBERS;
  bool m_bMemberView = false;
  vlm_guild_gui::MarkupMap m_mapMarkup;

private:
  // The appointment of the selected row's member to a position, after the menu's checks.
  void Appoint(BYTE byPosition);
};
