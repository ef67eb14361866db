#pragma once
// The activity list (5400, "gui/script/HuoDongTip.lua"): the daily activities of the
// activity-tip table (rows of type 0), eight to a page, each with its icon, name and the
// hero's progress today; the chosen entry shows its time text, description and up to four
// award items; each row has an explanation button and an automatic-walk button. Tab radio 2
// switches to the time table (CVLMClient_GUI_HuoDongTipTime) at the same place.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_Table_HuoDongTip;

class CVLMClient_GUI_HuoDongTip : public CRXGUI_Dialog {
public:
  static constexpr DWORD msc_dwPerPage = 8;
  static constexpr BYTE msc_byNone = 255;

  int IsShow() const { return m_bShow; }
  void Toggle() { Show(m_bShow != 0 ? 0 : 1); }
  void InitControls();
  void Show(int bShow) override;
  // Shown unless this window or the time table already is.
  void Open();
  void RefreshPage();
  void SetPage(DWORD dwPage);
  void SelectEntry(BYTE byRow);
  void ShowDetailText(const std::wstring& strText);
  int OnCommand(DWORD wParam, long lParam) override;
  int OnKeyDown(DWORD key, long data) override;

  // The number in a limit column ("" or not a number: 0).
  static DWORD Limit(const std::wstring& strColumn);
  // The second line of an entry's name text ("(%d/%d)" and the other forms); "" when the
  // entry shows its name alone.
  static std::wstring ProgressLine(const CVLMClient_Table_HuoDongTip& row);
  // The whole markup of an entry's name text.
  static std::wstring NameMarkup(const CVLMClient_Table_HuoDongTip& row);
  // The pages of n entries (0 for none).
  static DWORD PageCount(DWORD dwEntries) { return (dwEntries + msc_dwPerPage - 1) / msc_dwPerPage; }
  // "<Root>...%d/%d...</Root>" of the page counter.
  static std::wstring PageMarkup(DWORD dwPage, DWORD dwPages);
  // Texts 3 and 4 and award icons 20-23 of a tip row (released for null).
  static void ShowDetails(CRXGUI_Dialog& dialog, const CVLMClient_Table_HuoDongTip* pRow);
  // The text of a rich-text control (markup), clipped; nothing for a missing control.
  static void SetMarkup(CRXGUI_Dialog& dialog, WORD wID, const std::wstring& strMarkup, DWORD w, DWORD h);

  WORD m_wHovered = 0;
  DWORD m_dwTabPin = 0;
  DWORD m_dwRowPin = 0;
  DWORD m_dwPage = 0;
  BYTE m_bySelected = msc_byNone;
  // The markup of the page counter and of each row's name text (what the controls show).
  std::wstring m_strPageText;
  std::wstring m_strRowText[msc_dwPerPage];
};
