#pragma once
// The guild challenge window (dialog 5810, script "GuildChallenge", made through the
// constructor registered with the script host): the guilds the hero's guild may challenge,
// ten a page in list control 1, fetched in batches; the help text (5); the challenge log
// (rich text 8); the challenge button (2), which only the leader may use. The hero's guild
// (VLMClient_Guild.h) keeps the list, sets the page when a first batch arrives and feeds the
// log. Esc and the close button close it.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"
#include "VLMClient_Guild.h"

class CVLMClient_GUI_GuildChallenge : public CRXGUI_Dialog {
public:
  static constexpr DWORD msc_dwRows = 10;
  enum CONTROL : WORD { C_CLOSE = 0, C_LIST = 1, C_CHALLENGE = 2, C_PREV = 3, C_NEXT = 4, C_HELP = 5, C_LOG = 8 };

  CVLMClient_GUI_GuildChallenge() {}
  ~CVLMClient_GUI_GuildChallenge() override {}

  int IsShow() const { return m_bShow; }
  // Once, after the script built the window: client text 3469 into the help text.
  void SetHelpText();
  void ShowPage();
  void TurnPage(bool bNext);
  // One record into the log: replacing it (the first of a message) or appended.
  void AddRecord(const CVLMClient_Guild::CChallengeRecord& record, bool bAppend);
  // Page 0, the challenge list emptied, hidden.
  void Close();

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  BYTE m_byPage = 0;
  // The log's markup as it was given, the newest last (for the window's tests).
  std::wstring m_strLog;
  std::wstring m_strHelp;
};
