#pragma once
// The raid window (dialog 2930, script "TeamRaid"): while the hero is in a raid team (kind 1
// or 2) it takes the team window's place with one line a member (level and name in the
// class's colour), filled each time it is shown. Control 0 and Esc hide it.
#include <windows.h>

#include <map>
#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_TeamRaid : public CRXGUI_Dialog {
public:
  static constexpr DWORD msc_dwLines = 50;
  static constexpr WORD msc_wFirstLine = 100;

  void Show(int show) override;
  int IsShow() const { return m_bShow; }
  void Toggle() { Show(m_bShow != 0 ? 0 : 1); }
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  // The colour of a class (sub-sort of the type id), empty for none.
  static const wchar_t* ClassColor(DWORD dwTypeID);
  // The markup each line was given last.
  std::map<WORD, std::wstring> m_mapMarkup;
};
