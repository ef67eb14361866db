#pragma once
// The activity tracking panel (4000, "gui/script/CopyInfo.lua"): the running activities'
// status lines the activity state builds each second (rich text 2 over background 1), a
// damage ranking (list 7) while the hero is in activity 54; it shares its place with the
// quest tracking panes (tab radio 5 the quests, 6 this panel).
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_CopyInfo : public CRXGUI_Dialog {
public:
  int IsShow() const { return m_bShow; }
  void Toggle() { Show(m_bShow != 0 ? 0 : 1); }
  void InitControls();
  // Shown with radio 6 checked while the hero has an activity record (1); else 0, nothing.
  int Open();
  // The activity text, already wrapped as "<Root><div Algin = Left>…</div></Root>".
  void SetInfo(const std::wstring& strMarkup);
  int OnCommand(DWORD wParam, long lParam) override;

  DWORD m_dwTabPin = 0;
  // Header, place 1, place 2, place 3 and places 4-10 colours (the script's globals).
  std::wstring m_strColor[5];
  std::wstring m_strInfoText;
};
