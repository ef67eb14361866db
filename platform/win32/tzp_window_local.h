#pragma once
// Private declarations shared by the window layer's sources (tzp_window.cpp,
// tzp_message.cpp, tzp_message_sdl.cpp). Locks: the window registry's mutex and a queue's
// mutex are never held together except queue-then-nothing; no lock is held while a window
// procedure runs.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tzp_message.h"
#include "tzp_window.h"

struct SDL_Window;

namespace tzp {
namespace win {

// One thread's message queue.
struct Queue {
  struct Input {
    MSG msg;
    int toggles;  // bit 0 Caps Lock, bit 1 Num Lock, bit 2 Scroll Lock; -1 when unknown
  };
  std::mutex mutex;
  std::condition_variable ready;
  std::deque<MSG> posted;
  std::deque<Input> input;
  bool quit = false;
  int quitCode = 0;
  uint64_t serial = 0;  // counts what was queued, for waiters
};

// The calling thread's queue (made on first use).
std::shared_ptr<Queue> ThisQueue();
// Appends a posted message and wakes the queue's waiter.
void QueuePosted(Queue& queue, const MSG& msg);
// Appends an input message (a mouse move replaces a mouse move of the same window at the
// end of the input) and wakes the waiter.
void QueueInput(Queue& queue, const MSG& msg, int toggles);
// Drops every queued message of a window.
void PurgeWindow(Queue& queue, HWND window);

// What the message layer needs to know of a window.
struct WindowView {
  bool exists = false;
  WNDPROC proc = nullptr;
  UINT classStyle = 0;
  std::shared_ptr<Queue> queue;
};
WindowView ViewWindow(HWND window);
// The window and all its descendants (empty for an unknown window).
std::vector<HWND> WindowAndDescendants(HWND window);
// A visible window of this queue that waits for painting and passes the filter, or null.
HWND FindWindowToPaint(const Queue& queue, HWND filter, const std::vector<HWND>& allowed);
// Calls the window procedure now (as SendMessage would); 0 for an unknown window.
LRESULT SendTo(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Activation: the old active window gets WM_ACTIVATE (inactive) and WM_KILLFOCUS, the new
// one WM_ACTIVATE (active) and WM_SETFOCUS. Nothing when it is already active.
void Activate(HWND window);
// Nothing unless the window is the active one.
void Deactivate(HWND window);

// Window-state changes reported by SDL (no SDL call is made back).
void OnSdlMoved(HWND window, int clientX, int clientY);
void OnSdlResized(HWND window, int clientWidth, int clientHeight);
void OnSdlSizeState(HWND window, int sizeState);
void OnSdlExposed(HWND window);
// The client area's top-left corner in screen coordinates.
POINT ClientOrigin(HWND window);

// Reads SDL's events into messages; only on the video thread and never re-entered.
void PumpSdlEvents();
// Asks for the window to be raised and given the keyboard again (after a message box
// window of another program took it). Any thread; the next PumpSdlEvents does it, after
// the events already queued, and activates the window. A null window is ignored.
void RequestFocus(HWND window);
bool IsVideoThread();
// The last cursor position seen, in screen coordinates, and a position set by a warp.
POINT CursorScreenPosition();
void SetCursorScreenPosition(POINT screen);
// A warp to a client position of an SDL window: the motion event it brings is no mouse
// motion of the device.
void NoteWarp(uint32_t sdlId, int x, int y);

// The window that has the mouse capture, or null.
HWND CaptureWindow();
// The class cursor of a window (null: none).
HCURSOR ClassCursor(HWND window);
// The visible top-level window whose client area holds a screen point (the active one
// first), or null.
HWND TopLevelAt(POINT screen);

// The device's view of the mouse: relative motion, wheel and buttons as SDL reports them,
// whichever window they happen over. Warps are left out.
struct RawMouse {
  int dx = 0;
  int dy = 0;
  int wheel = 0;     // in WHEEL_DELTA units
  int button = -1;   // 0 left, 1 right, 2 middle, 3 and 4 the side buttons; -1 none
  bool down = false;
  uint32_t time = 0;  // milliseconds (SDL's clock)
};
using RawMouseSink = void (*)(const RawMouse& event);
// One sink (the DirectInput layer); null removes it.
void SetRawMouseSink(RawMouseSink sink);

}  // namespace win
}  // namespace tzp
