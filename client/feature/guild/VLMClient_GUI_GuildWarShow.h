#pragma once
// The guild war result window (dialog 9200, script "GuildWarShow"): the five best guilds
// (list control 3), the five best persons (list control 4), the rank of the hero's guild (1)
// and the hero's own rank (2), filled from the server's result message (312 bytes), which
// the dungeon and activity messages hand over. A value of 0xFFFFFFFF ends a list: that
// entry and every later one stay empty. Esc and control 0 hide it.
#include <windows.h>

#include <string>
#include <vector>

#include "RXGUI_Dialog.h"

class CRXNetwork_Parser_Msg;

class CVLMClient_GUI_GuildWarShow : public CRXGUI_Dialog {
public:
  static constexpr DWORD msc_dwResultSize = 312;
  static constexpr DWORD msc_dwEnd = 0xFFFFFFFFu;
  enum CONTROL : WORD { C_HIDE = 0, C_GUILD_RANK = 1, C_OWN_RANK = 2, C_GUILDS = 3, C_PERSONS = 4 };

  CVLMClient_GUI_GuildWarShow() {}
  ~CVLMClient_GUI_GuildWarShow() override {}

  int IsShow() const { return m_bShow; }
  // Fills both lists and both texts and shows the window; a message shorter than the result
  // changes nothing.
  void ShowResult(const CRXNetwork_Parser_Msg* pMsg);

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  // The rows filled last (for the window's tests): the guild names and the person names.
  std::vector<std::wstring> m_vecGuildRows;
  std::vector<std::wstring> m_vecPersonRows;
  std::wstring m_strRanks[2];
};
