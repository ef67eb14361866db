#pragma once
// The lottery award (9923, "gui/script/21Award.lua", entry LotteryAward_Main; tab 16 of the
// award hall): the rules (controls 200-205, button 1 to the winners) and the winners of the
// server-opening lottery (controls 100-105, rich texts 103-105 by prize class, button 2 back),
// downloaded as ranking board 19. Window thread only.
#include <windows.h>

#include <string>

#include "VLMClient_GUI_EventWnd.h"

class CVLMClient_GUI_21Award : public CVLMClient_GUI_EventWnd {
public:
  static constexpr DWORD msc_dwBoard = 19;

  void Open();
  void ShowRules();
  void ShowWinners();
  // The winner lists from the board's rows.
  void FillWinners();

  void Process(double dt) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  DWORD m_nTab = 16;
  DWORD m_dwLoaded = 1;
};
