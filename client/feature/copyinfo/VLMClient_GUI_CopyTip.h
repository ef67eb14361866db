#pragma once
// The dungeon tip (7800, "gui/script/CopyTip.lua"): a popup with the dungeon-tip table's
// text for a tip id (rich text 0 over background 10, close buttons 1 and 2), shown when the
// hero enters an activity and by other windows with their own tip ids; tips 26 and 100 show a
// banner (image 150).
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_CopyTip : public CRXGUI_Dialog {
public:
  int IsShow() const { return m_bShow; }
  void Toggle() { Show(m_bShow != 0 ? 0 : 1); }
  void InitControls() {}
  // Hidden, then shown with the row's text when the table has the id with its flag set.
  void ShowTip(DWORD dwID);
  // Hidden (and the banner released) when the table has a row for the id.
  void HideTip(DWORD dwID);
  void SetTipText(const std::wstring& strText);
  void Show(int bShow) override;
  int OnCommand(DWORD wParam, long lParam) override;
  int OnKeyDown(DWORD key, long data) override;

  DWORD m_dwTipID = 0;  // the tip shown (0 none)
  DWORD m_dwLastLevel = 0;
  std::wstring m_strText;
  RECT m_rcBanner = {0, 0, 0, 0};  // the banner's sub-rectangle (empty: none)
};
