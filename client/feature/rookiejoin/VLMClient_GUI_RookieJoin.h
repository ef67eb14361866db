#pragma once
// The newcomer join window (7200, "gui/script/RookieJoin.lua", factory "NewRookieJoin"):
// up to four running rooms of the newcomer event from the hero's newcomer-join state, each
// with its name (100 + 10i), member count (101 + 10i), minutes since it started (102 + 10i),
// average level (103 + 10i) and join button (10 + i; C2G 404 with the room's id, the button
// disabled until the next list). 2 asks for a new list (278), 0, 3 and Esc ask the server to
// close the list (69; its answer hides the window); 1 is the help text (5900). The window
// keeps no list of its own. Window thread only.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_RookieJoin : public CRXGUI_Dialog {
public:
  static constexpr WORD C_HELP = 1;
  static constexpr WORD C_REFRESH = 2;
  static constexpr WORD C_JOIN = 10;
  static constexpr WORD C_ROW = 100;
  static constexpr BYTE msc_byRows = 4;

  CVLMClient_GUI_RookieJoin() {}
  int IsShow() const { return m_bShow; }
  // The base dialog's; a window shown by it is refreshed.
  void Show(int bShow) override;
  // The four rows from the state's rooms; the refresh button enabled again.
  void Refresh();
  // Text 5900 into the help text (after the chain created the window).
  void SetHelpText();
  // The row texts of a room (name, members, time, level) and of an empty place.
  static std::wstring NameMarkup(const std::wstring& strName);
  static std::wstring LabelMarkup(const wchar_t* pszLabel, const std::wstring& strValue);
  static std::wstring EmptyLabelMarkup(const wchar_t* pszLabel);
  // "%d分钟" below an hour, "很久" from 60 on.
  static std::wstring MinutesText(BYTE byMinutes);
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  // The base dialog's drawing only.
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override { CRXGUI_Dialog::Draw(dt, debug, pCache); }

private:
  void SendClose();
};
