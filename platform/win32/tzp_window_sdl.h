#pragma once
// The SDL side of the window layer, for other parts of the platform (the Direct3D device
// presents into a window's SDL window) and for tests that feed SDL events. Keeps SDL's
// headers out of windows.h.
#include <cstdint>

#include "tzp_types.h"

struct SDL_Window;
union SDL_Event;

namespace tzp {

// The SDL window behind a window; null for an unknown window or a child window. The
// window layer owns it: do not destroy it. On a display with OpenGL the window is created
// with SDL_WINDOW_OPENGL; with the offscreen or dummy driver it is not.
SDL_Window* WindowSdlHandle(HWND window);
// The SDL window id of a window (0 when it has none) and the window of an SDL window id
// (null when none).
uint32_t WindowSdlId(HWND window);
HWND WindowFromSdlId(uint32_t id);
// Starts SDL's video (once, for the whole process); false when no video driver works.
bool InitSdlVideo();
// Queues an SDL event as if the video driver had delivered it; it becomes a message at the
// next PeekMessageW/GetMessageW of the thread that reads SDL events. False before the
// video is started or when SDL refuses the event.
bool PushSdlEvent(SDL_Event* event);

// Synthetic input for scripted runs, queued as the SDL events a keyboard and a mouse would
// deliver to the window (they become its messages at the next pump, as real input does).
// Positions are in the window's client coordinates. False when the window has no SDL
// window, the key is not on the keyboard or SDL refuses an event.
// Buttons: 0 left, 1 right, 2 middle; clicks counts the presses of a series (2: a double
// click's second press).
bool InjectMouseMove(HWND window, int x, int y);
bool InjectMouseButton(HWND window, int button, bool down, int x, int y, int clicks = 1);
bool InjectWheel(HWND window, int notches);
// A physical key by its virtual-key code (the main block's key where several give it).
bool InjectKey(HWND window, int vk, bool down);
// One character as typed: a printable ASCII character by its key on the US layout (with
// Shift held around it where the layout needs it), any other as text an input method enters;
// control characters are refused (they are keys).
bool InjectChar(HWND window, wchar_t c);

}  // namespace tzp
