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

}  // namespace tzp
