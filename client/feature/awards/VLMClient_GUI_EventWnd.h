#pragma once
// The base of the event windows (lottery, lucky tree, festival, world cup, award hall): a
// dialog with small helpers for its controls by id, which also keeps the markup it last gave
// each rich text (read by the windows' tests), and the shared pieces they use: the server's
// clock, client texts filled in order, floating texts. Window thread only.
#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>

#include "RXGUI_Dialog.h"

class CRXGUI_Control;

class CVLMClient_GUI_EventWnd : public CRXGUI_Dialog {
public:
  int IsShow() const { return m_bShow; }
  // The markup into the rich text of that id, clipped to width x height (kept in m_mapText
  // even without the control).
  void SetRich(WORD wID, const std::wstring& strMarkup, DWORD dwWidth = 512, DWORD dwHeight = 512);
  // The markup last given to rich text wID ("" when none).
  std::wstring RichText(WORD wID) const;
  // Shows or hides the control of that id (nothing for a missing one); whether it is shown.
  void ShowControl(WORD wID, bool bShow);
  bool IsControlShown(WORD wID);
  // Enables or disables the button of that id; whether it exists and is enabled.
  void EnableButton(WORD wID, bool bEnable);
  bool IsButtonEnabled(WORD wID);

  // The server's current time (UTC seconds).
  static uint32_t ServerNow();
  // Client text n filled in order with the values by the checked formatter (the row's own
  // text when its directives do not match); "" for an id without a row.
  static std::wstring ClientText(DWORD dwTextID, std::initializer_list<std::wstring> values = {});
  static std::wstring Num(long long n) { return std::to_wstring(n); }
  // A floating text in the colour above the control of this window (or at the mouse).
  void FlyText(const std::wstring& strText, const wchar_t* pszColor, WORD wAboveID = 0xFFFF);

  std::map<WORD, std::wstring> m_mapText;
};
