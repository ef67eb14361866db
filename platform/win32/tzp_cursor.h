#pragma once
// The cursor: its position in screen coordinates, warping, its shape and visibility, and
// mouse capture. Screen coordinates are those of the window layer (a window's client
// origin plus the client position SDL reports).
//   - The cursor shows while ShowCursor's count is 0 or more and the current cursor is not
//     null; SetCursor(NULL) hides it.
//   - While a window has the capture it gets every mouse message of the thread's windows,
//     in its own client coordinates, and no WM_SETCURSOR is sent.
//   - While the cursor is hidden and a window has the capture, SDL's relative mouse mode
//     is on (where the driver has one): the motion goes on past the screen's edges.
//   - Before a mouse message is taken from the queue the window gets WM_SETCURSOR
//     (wParam the window, lParam HTCLIENT and the mouse message); DefWindowProcW sets the
//     class cursor there.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tzp_resource.h"
#include "tzp_types.h"

#define WM_CAPTURECHANGED 0x0215
#define HTNOWHERE 0
#define HTCLIENT 1

// System cursors
#define IDC_ARROW MAKEINTRESOURCEW(32512)
#define IDC_IBEAM MAKEINTRESOURCEW(32513)
#define IDC_WAIT MAKEINTRESOURCEW(32514)
#define IDC_CROSS MAKEINTRESOURCEW(32515)
#define IDC_UPARROW MAKEINTRESOURCEW(32516)
#define IDC_SIZENWSE MAKEINTRESOURCEW(32642)
#define IDC_SIZENESW MAKEINTRESOURCEW(32643)
#define IDC_SIZEWE MAKEINTRESOURCEW(32644)
#define IDC_SIZENS MAKEINTRESOURCEW(32645)
#define IDC_SIZEALL MAKEINTRESOURCEW(32646)
#define IDC_NO MAKEINTRESOURCEW(32648)
#define IDC_HAND MAKEINTRESOURCEW(32649)
#define IDC_APPSTARTING MAKEINTRESOURCEW(32650)

// A system cursor (null instance and an IDC_ id); the same handle each time. Null with
// ERROR_RESOURCE_NAME_NOT_FOUND for anything else.
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
#define LoadCursor LoadCursorW
// A cursor read from a ".cur" (or ".ico") file, whose largest picture it shows, or from an
// ".ani" file, whose frames it steps through by their rates (in jiffies, 1/60 s) while it
// is current and messages are pumped. The pictures show through SDL's colour cursors. Null
// with ERROR_FILE_NOT_FOUND for a file that cannot be opened, ERROR_INVALID_DATA for one
// that is no cursor file (or too large: at most 1 MiB, pictures of at most 256 x 256).
HCURSOR LoadCursorFromFileW(LPCWSTR path);
#define LoadCursorFromFile LoadCursorFromFileW
// Frees a cursor of LoadCursorFromFileW (the current one shows the arrow afterwards);
// system cursors stay. FALSE for anything else.
BOOL DestroyCursor(HCURSOR cursor);
// Makes the cursor current and returns the one before (null: none). A handle that is no
// cursor leaves everything as it was and returns null.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// Adds 1 (show) or -1 to the display count and returns the new count.
int ShowCursor(BOOL show);

// FALSE for a null point.
BOOL GetCursorPos(LPPOINT point);
// Warps the cursor to a screen point (inside a window: through SDL's warp in that window)
// and reports it at once to GetCursorPos. The motion that the warp makes reaches the
// window as WM_MOUSEMOVE but never the DirectInput mouse.
BOOL SetCursorPos(int x, int y);
// FALSE with ERROR_INVALID_WINDOW_HANDLE for an unknown window, FALSE for a null point.
BOOL ScreenToClient(HWND window, LPPOINT point);
BOOL ClientToScreen(HWND window, LPPOINT point);

// Returns the window that had the capture (null: none); the window losing it gets
// WM_CAPTURECHANGED. SetCapture of an unknown window does nothing and returns null.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();

namespace tzp {

// A cursor file's content: its pictures (0xAARRGGBB, top row first) and, for an animation,
// the frame of each step with its jiffies.
struct CursorPicture {
  int nWidth = 0;
  int nHeight = 0;
  int nHotX = 0;
  int nHotY = 0;
  std::vector<uint32_t> argb;
};
struct CursorFileData {
  std::vector<CursorPicture> frames;
  std::vector<uint32_t> steps;    // frame index of each step
  std::vector<uint32_t> jiffies;  // how long each step shows (0 for a still cursor)
};
// Reads the bytes of a ".cur", ".ico" or ".ani" file; false for anything else, never
// reading past the bytes.
bool ParseCursorFile(const uint8_t* data, size_t size, CursorFileData* out);
// The content of a cursor of LoadCursorFromFileW, and the step it shows now; false for
// any other handle.
bool CursorFileContent(HCURSOR cursor, CursorFileData* out, size_t* pStep);
// Steps the current animated cursor to the frame of the time (the message pump calls it).
void TickCursor();

// Whether the cursor shows (the rule above), and whether SDL's relative mode was asked.
bool CursorShown();
bool RelativeMouseAsked();

}  // namespace tzp
