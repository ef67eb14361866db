// The window calls before the window layer: an active window reported by that layer and
// its ShowWindow hook.
#include "tzp_window.h"

#include <atomic>

namespace {
std::atomic<HWND> g_ActiveWindow{nullptr};
std::atomic<tzp::ShowWindowHook> g_ShowWindowHook{nullptr};
}  // namespace

HWND GetActiveWindow() { return g_ActiveWindow.load(); }

BOOL ShowWindow(HWND window, int command) {
  tzp::ShowWindowHook hook = g_ShowWindowHook.load();
  if (window == nullptr || hook == nullptr) {
    return FALSE;
  }
  return hook(window, command);
}

namespace tzp {

void SetActiveWindow(HWND window) { g_ActiveWindow.store(window); }

ShowWindowHook SetShowWindowHook(ShowWindowHook hook) { return g_ShowWindowHook.exchange(hook); }

}  // namespace tzp
