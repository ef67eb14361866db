#pragma once
// The award hall: windows that behave as the tabs of one panel, each with the tab radios
// 10-16: the five-day login award (tab 10), the gift code (11) and the lottery award (16);
// the level-rush award window uses the same tab row and close behaviour. Window thread only.
#include <windows.h>

class CRXGUI_Dialog;

// Hides the window (nothing for null) and moves the five-day, gift-code and lottery-award
// windows to its place, so that the next tab opens there.
void HideAwardHallTab(CRXGUI_Dialog* pWnd);
// HideAwardHallTab, then tab 10, 11 or 16 opens its window; 12-15 open nothing.
void SwitchAwardHallTab(CRXGUI_Dialog* pWnd, DWORD dwTab);
// Binds the window's radios 10-16 to the variable (the window's own tab field), tab 10.
void BindAwardHallTabs(CRXGUI_Dialog* pWnd, DWORD* pTab);
// Id 10: control 10 of the three tab windows shown or hidden; any other id does nothing.
void SetAwardHallTabVisible(WORD wID, bool bShow);
// The shared handling of a hall window: Esc while shown and a click on 0 hide the tab, a tab
// event (1301) of radios 10-16 switches. 1 when handled.
int AwardHallKey(CRXGUI_Dialog* pWnd, DWORD key);
int AwardHallCommand(CRXGUI_Dialog* pWnd, DWORD wParam, long lParam);
