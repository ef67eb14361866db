#pragma once
// Windows over SDL2. What holds everywhere here:
//   - A window handle is a small even integer (it fits in 32 bits and in a Lua number);
//     handles are not reused while the process runs. Child windows (WS_CHILD) are
//     bookkeeping only: they have no SDL window and receive no input.
//   - Window geometry follows Windows: the window rectangle includes a frame computed from
//     the style (GetSystemMetrics gives its sizes), the client area is what SDL shows.
//   - The video driver is SDL's usual choice; with no display SDL's offscreen driver is used
//     (SDL_VIDEODRIVER chooses, e.g. "dummy" in tests). Window calls belong on the thread
//     that created the window; SDL's events are read on the thread that started the video
//     (tzp_message.h tells how they become messages).
//   - Messages Windows sends during a call are sent here too, synchronously:
//     CreateWindowExW sends WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE; showing a window
//     activates it (WM_ACTIVATE, WM_SETFOCUS); DestroyWindow deactivates it (WM_ACTIVATE,
//     WM_KILLFOCUS) and sends WM_DESTROY and WM_NCDESTROY; SetWindowTextW sends WM_SETTEXT.
// Until a window exists GetActiveWindow gives null; tests may report an active window with
// tzp::SetActiveWindow and stand in for ShowWindow with the hook.
#include "tzp_message.h"
#include "tzp_types.h"

// ShowWindow commands
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

// Window styles
#define WS_OVERLAPPED 0x00000000u
#define WS_POPUP 0x80000000u
#define WS_CHILD 0x40000000u
#define WS_MINIMIZE 0x20000000u
#define WS_VISIBLE 0x10000000u
#define WS_DISABLED 0x08000000u
#define WS_CLIPSIBLINGS 0x04000000u
#define WS_CLIPCHILDREN 0x02000000u
#define WS_MAXIMIZE 0x01000000u
#define WS_CAPTION 0x00C00000u
#define WS_BORDER 0x00800000u
#define WS_DLGFRAME 0x00400000u
#define WS_VSCROLL 0x00200000u
#define WS_HSCROLL 0x00100000u
#define WS_SYSMENU 0x00080000u
#define WS_THICKFRAME 0x00040000u
#define WS_MINIMIZEBOX 0x00020000u
#define WS_MAXIMIZEBOX 0x00010000u
#define WS_OVERLAPPEDWINDOW \
  (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_EX_TOPMOST 0x00000008u
#define WS_EX_APPWINDOW 0x00040000u
// A layered window: its content and shape come from UpdateLayeredWindow. It is made a
// shaped SDL window where the video driver can shape windows (X11).
#define WS_EX_LAYERED 0x00080000u

// Class styles
#define CS_VREDRAW 0x0001u
#define CS_HREDRAW 0x0002u
#define CS_DBLCLKS 0x0008u
#define CS_OWNDC 0x0020u

#define CW_USEDEFAULT (static_cast<int>(0x80000000u))
#define COLOR_WINDOW 5
#define MAKEINTATOM(i) (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))

#define ERROR_CANNOT_FIND_WND_CLASS 1407
#define ERROR_CLASS_ALREADY_EXISTS 1410

typedef WORD ATOM;

typedef struct tagWNDCLASSEXW {
  UINT cbSize;  // sizeof(WNDCLASSEXW)
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
  HICON hIconSm;
} WNDCLASSEXW, *LPWNDCLASSEXW;

// What WM_NCCREATE and WM_CREATE carry in lParam.
typedef struct tagCREATESTRUCTW {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCWSTR lpszName;
  LPCWSTR lpszClass;
  DWORD dwExStyle;
} CREATESTRUCTW, *LPCREATESTRUCTW;

typedef struct tagPAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
} PAINTSTRUCT, *LPPAINTSTRUCT;

// Registers a window class. 0 with ERROR_CLASS_ALREADY_EXISTS when a class of that name
// (matched without regard to case) exists, with ERROR_INVALID_PARAMETER for a missing
// class, cbSize, name or window procedure. The class name is copied.
ATOM RegisterClassExW(const WNDCLASSEXW* windowClass);
// Creates a window of a registered class (a name or MAKEINTATOM). x, y, width and height
// are the window rectangle, frame included (CW_USEDEFAULT: (0, 0) and 640 x 480); for a
// child they are relative to the parent's client area. Returns null with
// ERROR_CANNOT_FIND_WND_CLASS for an unknown class, ERROR_INVALID_WINDOW_HANDLE for an
// unknown parent, or when WM_NCCREATE returns FALSE, WM_CREATE returns -1 or SDL cannot
// create the window (logged).
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// Destroys the window and its children; their queued messages are dropped. FALSE for an
// unknown window or a call from another thread than the window's.
BOOL DestroyWindow(HWND window);
HWND GetActiveWindow();
// A child's parent; null for a top-level window (it has no owner here) and, with
// ERROR_INVALID_WINDOW_HANDLE, for an unknown window.
HWND GetParent(HWND window);
BOOL IsWindow(HWND window);
// Returns whether the window was visible before. FALSE for a null or unknown window.
// Showing activates the window (except SW_SHOWNA, SW_SHOWNOACTIVATE, SW_SHOWMINNOACTIVE);
// hiding the active window deactivates it. Maximising fills the display's usable area with
// the client area; minimising, maximising and restoring send WM_SIZE with the new state.
BOOL ShowWindow(HWND window, int command);
// Sends WM_PAINT when the window is visible and not validated. FALSE for an unknown window.
BOOL UpdateWindow(HWND window);
// The client area in client coordinates (left and top 0). FALSE for an unknown window.
BOOL GetClientRect(HWND window, LPRECT rect);
// The window rectangle, frame included, in screen coordinates. FALSE for an unknown window.
BOOL GetWindowRect(HWND window, LPRECT rect);
// Sends WM_SETTEXT; DefWindowProcW keeps the text and shows it as the SDL title.
BOOL SetWindowTextW(HWND window, LPCWSTR text);
// Copies at most count - 1 characters of the text and a terminator; returns the characters
// copied (0 for an unknown window or count < 1).
int GetWindowTextW(HWND window, LPWSTR buffer, int count);
// What a window procedure does not handle: WM_CLOSE destroys the window, WM_PAINT
// validates it, WM_SETTEXT keeps the text, Alt+F4 and the close box's WM_SYSCOMMAND
// become WM_CLOSE, WM_SYSCOMMAND also minimises, maximises and restores; WM_NCCREATE and
// WM_ERASEBKGND give TRUE; everything else 0.
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Validates the window and fills paint with its client area. The device context is a
// placeholder (nothing is drawn through it). Null for an unknown window.
HDC BeginPaint(HWND window, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// System metrics
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXFIXEDFRAME 7
#define SM_CXDLGFRAME 7
#define SM_CYFIXEDFRAME 8
#define SM_CYDLGFRAME 8
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CXSIZEFRAME 32
#define SM_CXFRAME 32
#define SM_CYSIZEFRAME 33
#define SM_CYFRAME 33
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CMOUSEBUTTONS 43
#define SM_MOUSEWHEELPRESENT 75
#define SM_CMONITORS 80

// Screen sizes are those of the primary display (0 without video); frame sizes are fixed.
int GetSystemMetrics(int index);

// Display modes
#define CCHDEVICENAME 32
#define CCHFORMNAME 32
#define ENUM_CURRENT_SETTINGS (static_cast<DWORD>(-1))
#define ENUM_REGISTRY_SETTINGS (static_cast<DWORD>(-2))
#define DM_BITSPERPEL 0x00040000u
#define DM_PELSWIDTH 0x00080000u
#define DM_PELSHEIGHT 0x00100000u
#define DM_DISPLAYFREQUENCY 0x00400000u

typedef struct _devicemodeW {
  wchar_t dmDeviceName[CCHDEVICENAME];
  WORD dmSpecVersion;
  WORD dmDriverVersion;
  WORD dmSize;
  WORD dmDriverExtra;
  DWORD dmFields;
  POINT dmPosition;
  DWORD dmDisplayOrientation;
  DWORD dmDisplayFixedOutput;
  short dmColor;
  short dmDuplex;
  short dmYResolution;
  short dmTTOption;
  short dmCollate;
  wchar_t dmFormName[CCHFORMNAME];
  WORD dmLogPixels;
  DWORD dmBitsPerPel;
  DWORD dmPelsWidth;
  DWORD dmPelsHeight;
  DWORD dmDisplayFlags;
  DWORD dmDisplayFrequency;
} DEVMODEW, *LPDEVMODEW;

// Mode ENUM_CURRENT_SETTINGS or ENUM_REGISTRY_SETTINGS is the desktop mode, 0, 1, 2 ...
// the modes the display offers; FALSE past the last. device null is the primary display,
// "\\.\DISPLAYn" display n. Fills the size, bits per pixel (32 for 4-byte pixels) and rate.
BOOL EnumDisplaySettingsW(LPCWSTR device, DWORD modeNumber, DEVMODEW* mode);

// Window data: styles, the user's value and the id.
#define GWL_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_USERDATA (-21)
#define GWLP_ID GWL_ID
#define GWLP_USERDATA GWL_USERDATA
#define ERROR_INVALID_INDEX 1413
#define WM_STYLECHANGING 0x007C
#define WM_STYLECHANGED 0x007D
typedef struct tagSTYLESTRUCT {
  DWORD styleOld;
  DWORD styleNew;
} STYLESTRUCT, *LPSTYLESTRUCT;

// GWL_STYLE has WS_VISIBLE, WS_MINIMIZE and WS_MAXIMIZE as the window is; setting it
// takes every other bit (WM_STYLECHANGING and WM_STYLECHANGED are sent), keeps the window
// rectangle and gives the client area the frame of the new style at once: a caption
// makes the SDL window bordered, a thick frame resizable, WS_POPUP without a caption
// borderless. GWL_EXSTYLE's WS_EX_TOPMOST follows SetWindowPos. 0 with
// ERROR_INVALID_WINDOW_HANDLE for an unknown window, ERROR_INVALID_INDEX for another index
// (a previous value of 0 leaves the last error as it was).
LONG GetWindowLongW(HWND window, int index);
LONG SetWindowLongW(HWND window, int index, LONG value);
LONG_PTR GetWindowLongPtrW(HWND window, int index);
LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);
#define GetWindowLong GetWindowLongW
#define SetWindowLong SetWindowLongW
#define GetWindowLongPtr GetWindowLongPtrW
#define SetWindowLongPtr SetWindowLongPtrW

// SetWindowPos
#define HWND_TOP (reinterpret_cast<HWND>(0))
#define HWND_BOTTOM (reinterpret_cast<HWND>(1))
#define HWND_TOPMOST (reinterpret_cast<HWND>(-1))
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(-2))
#define SWP_NOSIZE 0x0001u
#define SWP_NOMOVE 0x0002u
#define SWP_NOZORDER 0x0004u
#define SWP_NOREDRAW 0x0008u
#define SWP_NOACTIVATE 0x0010u
#define SWP_FRAMECHANGED 0x0020u
#define SWP_SHOWWINDOW 0x0040u
#define SWP_HIDEWINDOW 0x0080u
#define SWP_NOCOPYBITS 0x0100u
#define SWP_NOOWNERZORDER 0x0200u
#define SWP_NOSENDCHANGING 0x0400u
#define SWP_DEFERERASE 0x2000u
#define SWP_ASYNCWINDOWPOS 0x4000u

// Moves and sizes the window rectangle (frame included), changes the topmost state
// (HWND_TOPMOST / HWND_NOTOPMOST; the other z positions keep it), shows or hides it, and
// activates it unless SWP_NOACTIVATE. WM_SIZE follows when the client size changed (or
// with SWP_FRAMECHANGED), WM_MOVE when the client origin moved. FALSE with
// ERROR_INVALID_WINDOW_HANDLE for an unknown window, ERROR_ACCESS_DENIED for the taskbar.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);

// A top-level window of that class and title (either may be null; names are compared
// without regard to case), or null. L"Shell_TrayWnd" names the taskbar when no window of
// ours has that class: a window whose rectangles (GetWindowRect, GetClientRect) are the
// widest strip of the primary display outside its usable area; null when the display has
// none (as on SDL's offscreen and dummy drivers).
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);
#define FindWindow FindWindowW

// FlashWindowEx
#define FLASHW_STOP 0x0u
#define FLASHW_CAPTION 0x1u
#define FLASHW_TRAY 0x2u
#define FLASHW_ALL 0x3u
#define FLASHW_TIMER 0x4u
#define FLASHW_TIMERNOFG 0xCu
typedef struct {
  UINT cbSize;  // sizeof(FLASHWINFO), or 20 as in 32-bit programs
  HWND hwnd;
  DWORD dwFlags;
  UINT uCount;
  DWORD dwTimeout;
} FLASHWINFO, *PFLASHWINFO;
// Asks SDL to flash the window: FLASHW_STOP cancels, a timer flag or a count above 1
// flashes until the window has the focus, a count of 1 briefly. Returns whether the window
// was the active one (its caption drawn active) before the call. FALSE with
// ERROR_INVALID_PARAMETER for a null record or another cbSize, ERROR_INVALID_WINDOW_HANDLE
// for an unknown window.
BOOL FlashWindowEx(PFLASHWINFO info);

namespace tzp {

// Reports an active window without activating anything (tests; the window layer keeps it
// itself once windows exist).
void SetActiveWindow(HWND window);
// A stand-in for ShowWindow (tests): while installed it answers every ShowWindow call.
// Null removes it. Returns the hook it replaced.
using ShowWindowHook = BOOL (*)(HWND window, int command);
ShowWindowHook SetShowWindowHook(ShowWindowHook hook);

// The taskbar's rectangle from a display's bounds and its usable area: the widest strip
// outside the usable area. False when there is none.
bool TaskbarRect(const RECT& bounds, const RECT& usable, RECT* taskbar);
// The last flash asked of a window's SDL window: 0 none or cancelled, 1 brief, 2 until
// focused (-1 for an unknown window).
int WindowFlashState(HWND window);

}  // namespace tzp
