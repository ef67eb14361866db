#pragma once
// The few window calls needed before the window layer over SDL2 exists. The window layer
// reports its active window through tzp::SetActiveWindow and handles ShowWindow through
// the hook; until then there is no window: GetActiveWindow gives null and ShowWindow FALSE.
#include "tzp_types.h"

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5
#define SW_RESTORE 9

HWND GetActiveWindow();
// FALSE for a null or unknown window.
BOOL ShowWindow(HWND window, int command);

namespace tzp {

void SetActiveWindow(HWND window);
using ShowWindowHook = BOOL (*)(HWND window, int command);
// Installs the window layer's ShowWindow; null removes it. Returns the hook it replaced.
ShowWindowHook SetShowWindowHook(ShowWindowHook hook);

}  // namespace tzp
