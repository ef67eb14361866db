#pragma once
// The tracking panes (3800): the goals of up to five tracked quests (the quest manager's
// tracked list) in the rich text 0 over the background 10, with walk links; tab 11 shows
// them, tab 13 switches to the dungeon info window, radio 12 toggles dragging, button 9
// stops tracking every quest. The quest manager marks them for a rebuild (the next Process
// rebuilds). Quest names and goals enter the markup escaped; the walk link is the client's.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_TaskPanes : public CRXGUI_Dialog {
public:
  static constexpr WORD C_TEXT = 0, C_STOP_ALL = 9, C_BACK = 10, C_TAB_QUESTS = 11, C_DRAG = 12, C_TAB_DUNGEON = 13;

  int IsShow() const { return m_bShow; }
  void Toggle() { Show(m_bShow != 0 ? 0 : 1); }
  // Pins the tabs and selects 11.
  void Init();
  void InitControls() { Init(); }
  bool IsTracked(DWORD dwQuest) const;
  // 1 when the quest is now tracked; 0 (text 2003 with five tracked) otherwise.
  int AddTrack(DWORD dwQuest);
  // 1 when the quest was tracked.
  int RemoveTrack(DWORD dwQuest);
  void UpdateVisible();
  // The goals again; with bEmpty the tracked list is emptied and the panes hidden.
  void Rebuild(int bEmpty);

  void Process(double frameSeconds) override;
  int OnCommand(DWORD wParam, long lParam) override;

  DWORD m_dwRebuild = 0;
  DWORD m_dwTabPin = C_TAB_QUESTS;
  // The last built text, for the tests and the log.
  std::wstring m_strShown;
};
