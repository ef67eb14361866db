// Window classes, windows and their geometry, display modes and system metrics over SDL2.
#include "tzp_window.h"

#include <SDL.h>
#include <SDL_shape.h>
#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <map>

#include "tzp_cursor.h"
#include "tzp_resource.h"
#include "tzp_text.h"
#include "tzp_window_local.h"
#include "tzp_window_sdl.h"

namespace {

// Keeps a Windows-style window table in memory and mirrors top-level windows to SDL windows, while
// child windows live in the table only. Calls change a record under one mutex, release it, then
// send the resulting messages straight to the class's window procedure, which may call back in.
// Changes that start in SDL enter through the OnSdl functions, which update the same records and
// send the same messages without calling SDL again. A class must be registered before a window of
// it is created, and SDL video starts on first need. A handle stays usable until destruction
// erases it from the table.
constexpr DWORD kErrorTopLevelWithChild = 1406;  // ERROR_TLW_WITH_WSCHILD
// The frame sizes serve both the geometry in FrameOf and the answers of GetSystemMetrics. A
// program that adds the metrics to a client size therefore arrives at the rectangle computed here;
// keep the two uses on the same constants.
constexpr int kCaptionHeight = 19;
constexpr int kBorder = 1;
constexpr int kFixedFrame = 3;
constexpr int kSizeFrame = 4;
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// Filled once at registration and then shared by the class list and the windows made from it. The
// list only grows, so a name or atom stays taken for the life of the process.
struct WindowClass {
  ATOM atom;
  std::wstring name;
  UINT style;
  WNDPROC proc;
  HINSTANCE instance;
  HICON icon;
  HICON smallIcon;
  HCURSOR cursor;
};

// Held by shared_ptr, so code that looked a window up can still touch the record after a window
// procedure destroyed it. Holding the pointer does not prove the window exists: after sending
// messages, look the handle up again.
struct Window {
  HWND handle = nullptr;
  std::shared_ptr<WindowClass> cls;
  // The WS_VISIBLE bit here is only a copy. The visible and sizeState fields decide, and
  // VisibleStyle rebuilds the state bits from them for callers.
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;
  std::wstring text;
  LONG_PTR userData = 0;
  LONG_PTR id = 0;
  // 0 is no flashing, 1 a brief flash, 2 flashing until the window gets the focus; FlashWindowEx
  // sets it.
  int flash = 0;
  RECT rect{};        // frame included; screen coordinates, or the parent's client ones
  RECT normalRect{};  // the rectangle to restore from maximised
  int sizeState = SIZE_RESTORED;
  // Set when a maximised window is minimised, so that SW_RESTORE brings it back maximised rather
  // than at its normal size.
  bool restoreToMaximized = false;
  bool visible = false;
  // A paint is due. BeginPaint clears it; until then UpdateWindow and FindWindowToPaint keep
  // finding the window.
  bool invalid = false;
  // Set once, at the start of DestroyWindow. The window still receives its last messages, but
  // painting, hit testing and FindWindowW pass it over.
  bool destroying = false;
  SDL_Window* sdl = nullptr;
  uint32_t sdlId = 0;
  std::shared_ptr<tzp::win::Queue> queue;
  // The creating thread, the only one DestroyWindow accepts.
  std::thread::id thread;
};

// Not recursive: release it before a window procedure runs and before calling Find, SendTo or
// another function that locks it, or the thread blocks on itself.
std::mutex g_WindowMutex;  // guards everything below
std::vector<std::shared_ptr<WindowClass>> g_Classes;
// Ordered by handle, and handles rise, so a walk meets the oldest window first. Searches that stop
// at the first match return the oldest one.
std::map<uintptr_t, std::shared_ptr<Window>> g_Windows;
std::map<uint32_t, HWND> g_SdlIds;
// Handles start at 0x100 and go up by 2, so they stay even. That leaves bit 0 free for BeginPaint
// to mark a device context, and keeps them clear of the taskbar's 0xFE.
uintptr_t g_NextHandle = 0x100;
ATOM g_NextAtom = 0xC000;

std::atomic<HWND> g_ActiveWindow{nullptr};
std::atomic<tzp::ShowWindowHook> g_ShowWindowHook{nullptr};

std::mutex g_VideoMutex;
std::atomic<bool> g_VideoReady{false};
// Remembers that starting video was attempted, so a failure is final and later calls do not try
// the drivers again.
bool g_VideoTried = false;
bool g_VideoHeadless = false;  // offscreen or dummy: no OpenGL windows
std::thread::id g_VideoThread;

uintptr_t Key(HWND window) { return reinterpret_cast<uintptr_t>(window); }

// Under g_WindowMutex.
std::shared_ptr<Window> FindLocked(HWND window) {
  auto it = g_Windows.find(Key(window));
  return it == g_Windows.end() ? nullptr : it->second;
}

std::shared_ptr<Window> Find(HWND window) {
  std::lock_guard<std::mutex> lock(g_WindowMutex);
  return FindLocked(window);
}

// Compares without regard to case, and both texts must end together: \"Main\" against \"MainX\"
// leaves the loop at index 4, where the second still has a character, so the result is false.
bool SameName(const std::wstring& a, const wchar_t* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != L'\0'; ++i) {
    if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) return false;
  }
  return i == a.size() && b[i] == L'\0';
}

// A class argument below 64K is an atom, not an address. Test this before reading characters
// through the pointer.
bool IsAtom(LPCWSTR name) { return reinterpret_cast<uintptr_t>(name) < 0x10000; }

// Under g_WindowMutex.
std::shared_ptr<WindowClass> FindClassLocked(LPCWSTR name) {
  for (const auto& cls : g_Classes) {
    if (IsAtom(name) ? cls->atom == static_cast<ATOM>(reinterpret_cast<uintptr_t>(name)) : SameName(cls->name, name)) {
      return cls;
    }
  }
  return nullptr;
}

struct Frame {
  int left, top, right, bottom;
};

// The widest frame style wins: a sizing frame over a dialog frame, and that over a thin border.
// WS_CAPTION alone contains the dialog bit, so it gives sides of 3 and a top of 3 + 19 = 22.
Frame FrameOf(DWORD style) {
  int side = 0;
  if (style & WS_THICKFRAME) {
    side = kSizeFrame;
  } else if (style & WS_DLGFRAME) {
    side = kFixedFrame;
  } else if (style & WS_BORDER) {
    side = kBorder;
  }
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits have to be present. A plain
  // non-zero test would give a title bar to a window that merely has a border.
  const int caption = (style & WS_CAPTION) == WS_CAPTION ? kCaptionHeight : 0;
  return Frame{side, side + caption, side, side};
}

// The client area in the coordinates of the window rectangle.
RECT ClientArea(const Window& w) {
  const Frame f = FrameOf(w.style);
  RECT r{w.rect.left + f.left, w.rect.top + f.top, w.rect.right - f.right, w.rect.bottom - f.bottom};
  // A window smaller than its frame gets an empty client area, not a negative one. With a width of
  // 5 and sides of 4, left is 4 and right is 1, which is raised to 4.
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

// The reverse of ClientArea while that one does not clamp. A 640 by 480 client at (0, 0) with
// caption and sizing frame gives -4, -23, 644, 484.
RECT WindowAround(DWORD style, const RECT& client) {
  const Frame f = FrameOf(style);
  return RECT{client.left - f.left, client.top - f.top, client.right + f.right, client.bottom + f.bottom};
}

// A variable that is set but empty counts as no display.
bool HasDisplayEnvironment() {
  const char* x11 = getenv("DISPLAY");
  const char* wayland = getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

// Going through SHORT keeps the sign in 16 bits: -5 becomes 0xFFFB, which a receiver reads back as
// -5 when it casts the half to a signed short.
LPARAM PackPoint(LONG x, LONG y) { return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)), static_cast<WORD>(static_cast<SHORT>(y))); }

// The client origin as WM_MOVE reports it: screen coordinates, or the parent's client ones.
POINT MoveOrigin(const Window& w) {
  const RECT c = ClientArea(w);
  return POINT{c.left, c.top};
}

// Moves a window to a new size state and sends WM_SIZE (and WM_MOVE when the client
// origin moved). fromSdl: SDL already did it, so no SDL call is made.
void ChangeSizeState(HWND window, int state, bool fromSdl) {
  LPARAM sizeParam = 0;
  bool moved = false;
  POINT origin{};
  {
    std::lock_guard<std::mutex> lock(g_WindowMutex);
    auto w = FindLocked(window);
    // An unchanged state ends here. That also absorbs the SDL event that echoes a change made by
    // this function, so WM_SIZE is not sent a second time.
    if (w == nullptr || w->sizeState == state) return;
    const POINT before = MoveOrigin(*w);
    const int old = w->sizeState;
    if (state == SIZE_MAXIMIZED) {
      // Saved only when leaving the normal state. A maximised window that is minimised keeps the
      // earlier rectangle, not its maximised one.
      if (old == SIZE_RESTORED) w->normalRect = w->rect;
      if (!fromSdl && w->parent == nullptr) {
        SDL_Rect usable{0, 0, 0, 0};
        int display = w->sdl != nullptr ? SDL_GetWindowDisplayIndex(w->sdl) : 0;
        // Sets the rectangle so that the client area fills the usable part of the display, with
        // the frame lying outside it. If SDL cannot name the display, the first one is used; if it
        // cannot give the bounds, the old rectangle stays.
        if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) == 0 && usable.w > 0 && usable.h > 0) {
          w->rect = WindowAround(w->style, RECT{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h});
        }
        if (w->sdl != nullptr) SDL_MaximizeWindow(w->sdl);
      }
    } else if (state == SIZE_MINIMIZED) {
      if (old == SIZE_RESTORED) w->normalRect = w->rect;
      w->restoreToMaximized = old == SIZE_MAXIMIZED;
      if (!fromSdl && w->sdl != nullptr) SDL_MinimizeWindow(w->sdl);
    } else {
      if (old == SIZE_MAXIMIZED && !fromSdl) w->rect = w->normalRect;
      if (!fromSdl && w->sdl != nullptr) SDL_RestoreWindow(w->sdl);
    }
    w->sizeState = state;
    const RECT client = ClientArea(*w);
    // A minimised window reports a client size of 0 by 0, although its rectangle is kept for
    // later.
    if (state != SIZE_MINIMIZED) {
      sizeParam = MAKELPARAM(client.right - client.left, client.bottom - client.top);
    }
    origin = MoveOrigin(*w);
    moved = origin.x != before.x || origin.y != before.y;
  }
  // Sent after the lock is released, from values copied under it, because the window procedure may
  // call back into this code.
  tzp::win::SendTo(window, WM_SIZE, static_cast<WPARAM>(state), sizeParam);
  if (moved) tzp::win::SendTo(window, WM_MOVE, 0, PackPoint(origin.x, origin.y));
}

// Shows a hidden window: WM_SHOWWINDOW and a pending paint. Returns whether it was visible.
bool MakeVisible(HWND window) {
  SDL_Window* sdl = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_WindowMutex);
    auto w = FindLocked(window);
    if (w == nullptr) return false;
    // Already visible: no message and no new paint, so WM_SHOWWINDOW marks a real change only.
    if (w->visible) return true;
    w->visible = true;
    // Nothing drawn while hidden can be relied on, so the whole client area is due for painting.
    w->invalid = true;
    w->style |= WS_VISIBLE;
    sdl = w->sdl;
  }
  if (sdl != nullptr) SDL_ShowWindow(sdl);
  tzp::win::SendTo(window, WM_SHOWWINDOW, TRUE, 0);
  return false;
}

// The modes a display offers, the desktop mode among them. Some drivers list empty modes:
// they are left out.
std::vector<SDL_DisplayMode> DisplayModes(int display) {
  std::vector<SDL_DisplayMode> modes;
  // A negative count signals an error; the loop then does not run and the desktop mode may be the
  // only entry.
  const int count = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode m{};
    if (SDL_GetDisplayMode(display, i, &m) == 0 && m.w > 0 && m.h > 0) modes.push_back(m);
  }
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(display, &desktop) == 0 && desktop.w > 0 && desktop.h > 0 &&
      std::none_of(modes.begin(), modes.end(), [&](const SDL_DisplayMode& m) {
        // Size and refresh rate decide, not the pixel format, so a desktop mode that differs only
        // in format is not added again.
        return m.w == desktop.w && m.h == desktop.h && m.refresh_rate == desktop.refresh_rate;
      })) {
    modes.push_back(desktop);
  }
  return modes;
}

void SetSdlIcon(SDL_Window* sdl, HICON icon) {
  const tzp::IconImage* image = tzp::IconPixels(icon);
  if (sdl == nullptr || image == nullptr) return;
  // The surface borrows the icon's pixels without copying them, at 4 bytes a pixel: a
  // 32-pixel-wide icon has rows of 128 bytes. The pixels must outlive the surface, which is freed
  // below once SDL has taken its own copy.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(image->rgba.data()), image->width,
                                                            image->height, 32, image->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(sdl, surface);
  SDL_FreeSurface(surface);
}

// The taskbar: not a window of ours, but its rectangles answer.
HWND const kTaskbar = reinterpret_cast<HWND>(static_cast<uintptr_t>(0xFE));

// Infers the taskbar of the first display from the part of the screen SDL calls unusable. SDL
// gives origin and size, while RECT holds edges, hence the additions. False means no video or no
// reserved strip.
bool DisplayTaskbar(RECT* taskbar) {
  if (!tzp::InitSdlVideo()) return false;
  SDL_Rect bounds{}, usable{};
  if (SDL_GetDisplayBounds(0, &bounds) != 0 || SDL_GetDisplayUsableBounds(0, &usable) != 0) return false;
  return tzp::TaskbarRect(RECT{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h},
                          RECT{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h}, taskbar);
}

// Makes the SDL window show the window's client area and style. Under g_WindowMutex.
void SyncSdlLocked(const Window& w) {
  // Child windows have no SDL window, so there is nothing to adjust.
  if (w.sdl == nullptr) return;
  const RECT c = ClientArea(w);
  SDL_SetWindowBordered(w.sdl, (w.style & WS_CAPTION) == WS_CAPTION ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowResizable(w.sdl, (w.style & WS_THICKFRAME) != 0 ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowAlwaysOnTop(w.sdl, (w.exStyle & WS_EX_TOPMOST) != 0 ? SDL_TRUE : SDL_FALSE);
  if (w.sizeState != SIZE_RESTORED) return;  // SDL keeps its own maximised geometry
  // The size first: under X, resizing a window that is not resizable puts it back where
  // the server last had it (a hidden shaped window: SDL's -1000, -1000), which would undo
  // a position set before.
  SDL_SetWindowSize(w.sdl, std::max<LONG>(1, c.right - c.left), std::max<LONG>(1, c.bottom - c.top));
  SDL_SetWindowPosition(w.sdl, c.left, c.top);
}

// Takes the window lock itself, so it must not be called with the lock held.
bool IsTopLevel(HWND window) {
  auto w = Find(window);
  return w != nullptr && w->parent == nullptr;
}

}  // namespace

// ---- the window layer's private interface --------------------------------------------

namespace tzp {
namespace win {

// Copies what message delivery needs under one lock, so the caller can work without holding it. An
// unknown handle leaves the view in its default state, without exists being set.
WindowView ViewWindow(HWND window) {
  WindowView view;
  std::lock_guard<std::mutex> lock(g_WindowMutex);
  auto w = FindLocked(window);
  if (w != nullptr) {
    view.exists = true;
    view.proc = w->cls->proc;
    view.classStyle = w->cls->style;
    view.queue = w->queue;
  }
  return view;
}

std::vector<HWND> WindowAndDescendants(HWND window) {
  std::vector<HWND> out;
  std::lock_guard<std::mutex> lock(g_WindowMutex);
  if (FindLocked(window) == nullptr) return out;
  out.push_back(window);
  // The list grows while it is walked, which makes the search breadth first: for A with child B
  // and grandchild C, pass 0 adds B and pass 1 adds C. It goes by index because push_back may move
  // the storage and would invalidate iterators.
  for (size_t i = 0; i < out.size(); ++i) {
    for (const auto& entry : g_Windows) {
      if (entry.second->parent == out[i]) out.push_back(entry.second->handle);
    }
  }
  return out;
}

HWND FindWindowToPaint(const Queue& queue, HWND filter, const std::vector<HWND>& allowed) {
  std::lock_guard<std::mutex> lock(g_WindowMutex);
  for (const auto& entry : g_Windows) {
    const Window& w = *entry.second;
    if (w.queue.get() != &queue || !w.visible || !w.invalid || w.destroying) continue;
    // By the Windows convention a filter of -1 asks for messages that belong to no window, so no
    // paint qualifies.
    if (filter == reinterpret_cast<HWND>(-1)) continue;
    // With a real filter only windows in the caller's list count; a null filter accepts any window
    // of this queue.
    if (filter != nullptr && std::find(allowed.begin(), allowed.end(), w.handle) == allowed.end()) continue;
    return w.handle;
  }
  return nullptr;
}

// Runs the procedure at once on the calling thread, with no queue in between. The lock covers only
// the lookup, so the procedure is free to create, move or destroy windows. A missing window yields
// 0, which CreateWindowExW reads as a refused WM_NCCREATE.
LRESULT SendTo(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC proc = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_WindowMutex);
    auto w = FindLocked(window);
    if (w == nullptr) return 0;
    proc = w->cls->proc;
  }
  return proc(window, message, wParam, lParam);
}

void Activate(HWND window) {
  if (!IsTopLevel(window)) return;
  // The new window is recorded before any message goes out. Handlers thus see it as active, and a
  // nested Activate for the same window returns at the next line instead of looping.
  HWND old = g_ActiveWindow.exchange(window);
  if (old == window) return;
  if (old != nullptr) {
    // The old window hears of the loss before the new one hears of the gain, and within each pair
    // WM_ACTIVATE precedes the focus message.
    SendTo(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(window));
    SendTo(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  }
  int minimized = 0;
  // Read only now, because the old window's handlers may have changed or destroyed the new one.
  if (auto w = Find(window)) minimized = w->sizeState == SIZE_MINIMIZED ? 1 : 0;
  SendTo(window, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, minimized), reinterpret_cast<LPARAM>(old));
  SendTo(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
}

void Deactivate(HWND window) {
  HWND expected = window;
  // The exchange succeeds only if this window is still the active one, so a late call cannot take
  // activation from another window. No successor is chosen; the active window becomes null.
  if (window == nullptr || !g_ActiveWindow.compare_exchange_strong(expected, nullptr)) return;
  SendTo(window, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
  SendTo(window, WM_KILLFOCUS, 0, 0);
}

void OnSdlMoved(HWND window, int clientX, int clientY) {
  {
    std::lock_guard<std::mutex> lock(g_WindowMutex);
    auto w = FindLocked(window);
    if (w == nullptr || w->parent != nullptr) return;
    // SDL reports where the client area is, while the record holds the outer rectangle. The whole
    // rectangle is shifted by the difference: a client left edge going from 104 to 110 adds 6 to
    // both left and right.
    const RECT c = ClientArea(*w);
    const LONG dx = clientX - c.left;
    const LONG dy = clientY - c.top;
    // A move made through SetWindowPos comes back from SDL with no difference left, and stops here
    // without a second WM_MOVE.
    if (dx == 0 && dy == 0) return;
    w->rect = RECT{w->rect.left + dx, w->rect.top + dy, w->rect.right + dx, w->rect.bottom + dy};
  }
  SendTo(window, WM_MOVE, 0, PackPoint(clientX, clientY));
}

void OnSdlResized(HWND window, int clientWidth, int clientHeight) {
  int state = SIZE_RESTORED;
  {
    std::lock_guard<std::mutex> lock(g_WindowMutex);
    auto w = FindLocked(window);
    if (w == nullptr || w->parent != nullptr || clientWidth < 0 || clientHeight < 0) return;
    const RECT c = ClientArea(*w);
    // Stops the echo of a size that the record already has, as OnSdlMoved does for positions.
    if (c.right - c.left == clientWidth && c.bottom - c.top == clientHeight) return;
    // The client origin stays put; only the right and bottom edges follow the new size, and the
    // frame is added around it.
    w->rect = WindowAround(w->style, RECT{c.left, c.top, c.left + clientWidth, c.top + clientHeight});
    state = w->sizeState;
  }
  SendTo(window, WM_SIZE, static_cast<WPARAM>(state), MAKELPARAM(clientWidth, clientHeight));
}

void OnSdlSizeState(HWND window, int sizeState) { ChangeSizeState(window, sizeState, true); }

void OnSdlExposed(HWND window) {
  std::lock_guard<std::mutex> lock(g_WindowMutex);
  auto w = FindLocked(window);
  // A hidden window is not marked here, since MakeVisible marks it when it is shown.
  if (w != nullptr && w->visible) w->invalid = true;
}

POINT ClientOrigin(HWND window) {
  std::lock_guard<std::mutex> lock(g_WindowMutex);
  POINT origin{0, 0};
  // A child's rectangle is relative to its parent's client area, so the offsets are added up to
  // the top-level window, whose rectangle is in screen coordinates. A child client at 10 inside a
  // parent client at 104 gives 114. An unknown handle gives (0, 0).
  for (auto w = FindLocked(window); w != nullptr; w = FindLocked(w->parent)) {
    const RECT c = ClientArea(*w);
    origin.x += c.left;
    origin.y += c.top;
    if (w->parent == nullptr) break;
  }
  return origin;
}

HCURSOR ClassCursor(HWND window) {
  std::lock_guard<std::mutex> lock(g_WindowMutex);
  auto w = FindLocked(window);
  return w != nullptr ? w->cls->cursor : nullptr;
}

HWND TopLevelAt(POINT screen) {
  std::lock_guard<std::mutex> lock(g_WindowMutex);
  auto holds = [&](const Window& w) {
    if (w.parent != nullptr || !w.visible || w.destroying || w.sizeState == SIZE_MINIMIZED) return false;
    const RECT c = ClientArea(w);
    // Right and bottom edges are outside, so two windows side by side do not both claim the point
    // on their common edge.
    return screen.x >= c.left && screen.x < c.right && screen.y >= c.top && screen.y < c.bottom;
  };
  auto active = FindLocked(g_ActiveWindow.load());
  // The table holds no stacking order. The active window is taken to be on top, and after it the
  // oldest window that contains the point.
  if (active != nullptr && holds(*active)) return active->handle;
  for (const auto& entry : g_Windows) {
    if (holds(*entry.second)) return entry.second->handle;
  }
  return nullptr;
}

// The ready flag is tested first because g_VideoThread is meaningful only once that flag is set.
bool IsVideoThread() { return g_VideoReady.load() && std::this_thread::get_id() == g_VideoThread; }

}  // namespace win

// ---- the SDL side --------------------------------------------------------------------

bool InitSdlVideo() {
  // The first test avoids the mutex once video runs. The second, under the mutex, catches a thread
  // that waited while another did the work.
  if (g_VideoReady.load()) return true;
  std::lock_guard<std::mutex> lock(g_VideoMutex);
  if (g_VideoReady.load()) return true;
  if (g_VideoTried) return false;
  g_VideoTried = true;
  // SDL would turn SIGINT and SIGTERM into SDL_QUIT events, which no window sees.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const char* chosen = getenv("SDL_VIDEODRIVER");
  const bool explicitDriver = chosen != nullptr && *chosen != '\0';
  // Without a display server the offscreen driver is requested straight away. A driver named in
  // SDL_VIDEODRIVER is respected, and if that one fails, no fallback is tried.
  if (!explicitDriver && !HasDisplayEnvironment()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  int result = SDL_InitSubSystem(SDL_INIT_VIDEO);
  if (result != 0 && !explicitDriver) {
    for (const char* fallback : {"offscreen", "dummy"}) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, fallback);
      result = SDL_InitSubSystem(SDL_INIT_VIDEO);
      if (result == 0) break;
    }
  }
  if (result != 0) {
    fprintf(stderr, "tzp::InitSdlVideo: no video driver works: %s\n", SDL_GetError());
    return false;
  }
  // Asks which driver is really in use, since a fallback or the environment may have picked it.
  // The answer decides whether windows are tried with OpenGL or a shape.
  const char* driver = SDL_GetCurrentVideoDriver();
  g_VideoHeadless = driver != nullptr && (strcasecmp(driver, "offscreen") == 0 || strcasecmp(driver, "dummy") == 0);
  g_VideoThread = std::this_thread::get_id();
  // Set last: a thread that sees true also sees the driver kind and the thread id written above.
  g_VideoReady.store(true);
  return true;
}

// Null both for an unknown handle and for a child window.
SDL_Window* WindowSdlHandle(HWND window) {
  auto w = Find(window);
  return w == nullptr ? nullptr : w->sdl;
}

uint32_t WindowSdlId(HWND window) {
  auto w = Find(window);
  return w == nullptr ? 0 : w->sdlId;
}

HWND WindowFromSdlId(uint32_t id) {
  std::lock_guard<std::mutex> lock(g_WindowMutex);
  auto it = g_SdlIds.find(id);
  return it == g_SdlIds.end() ? nullptr : it->second;
}

// Only stores the handle. Unlike Activate it sends no messages to the old or the new window.
void SetActiveWindow(HWND window) { g_ActiveWindow.store(window); }

// Returns the previous hook so the caller can put it back; null brings back the normal ShowWindow
// behaviour.
ShowWindowHook SetShowWindowHook(ShowWindowHook hook) { return g_ShowWindowHook.exchange(hook); }

}  // namespace tzp

// ---- classes and windows -------------------------------------------------------------

ATOM RegisterClassExW(const WNDCLASSEXW* windowClass) {
  // The size field must match exactly. The atom test comes before the first character is read,
  // because a small number is not a readable address.
  if (windowClass == nullptr || windowClass->cbSize != sizeof(WNDCLASSEXW) || windowClass->lpfnWndProc == nullptr ||
      windowClass->lpszClassName == nullptr || IsAtom(windowClass->lpszClassName) ||
      windowClass->lpszClassName[0] == L'\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::lock_guard<std::mutex> lock(g_WindowMutex);
  // Names are compared without case, so \"Main\" and \"MAIN\" collide. Atoms run from 0xC000 to
  // 0xFFFF; after that the 16-bit counter wraps to 0, which is treated as no atoms left.
  if (FindClassLocked(windowClass->lpszClassName) != nullptr || g_NextAtom == 0) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto cls = std::make_shared<WindowClass>();
  cls->atom = g_NextAtom++;
  cls->name = windowClass->lpszClassName;
  cls->style = windowClass->style;
  cls->proc = windowClass->lpfnWndProc;
  cls->instance = windowClass->hInstance;
  cls->icon = windowClass->hIcon;
  cls->smallIcon = windowClass->hIconSm;
  cls->cursor = windowClass->hCursor;
  g_Classes.push_back(cls);
  return cls->atom;
}

// Works in stages: check the arguments, fill a record no one else can see yet, create the SDL
// window, publish the record, then send the creation messages. A failure before publishing just
// returns; a refusal after it goes through DestroyWindow so that the table and SDL are cleaned up.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  if (className == nullptr) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  auto w = std::make_shared<Window>();
  {
    std::lock_guard<std::mutex> lock(g_WindowMutex);
    w->cls = FindClassLocked(className);
    if (w->cls == nullptr) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    if (parent != nullptr && FindLocked(parent) == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
  }
  const bool child = (style & WS_CHILD) != 0;
  // Only a child needs a parent. The parent handle, when given, was already checked above.
  if (child && parent == nullptr) {
    SetLastError(kErrorTopLevelWithChild);
    return nullptr;
  }
  // Done before the client area is computed, because the added caption changes the frame.
  if (!child && (style & WS_POPUP) == 0) style |= WS_CAPTION | WS_CLIPSIBLINGS;  // overlapped windows
  // The default marker in x replaces y as well, and the one in width replaces height, whatever
  // those arguments hold.
  if (x == CW_USEDEFAULT) x = y = 0;
  if (width == CW_USEDEFAULT) {
    width = child ? 0 : kDefaultWidth;
    height = child ? 0 : kDefaultHeight;
  }
  // Visibility is held back until the end, where ShowWindow sets it, so WM_SHOWWINDOW follows the
  // creation messages.
  w->style = style & ~WS_VISIBLE;
  w->exStyle = exStyle;
  // A parent given for a window without WS_CHILD is not recorded, so the window counts as
  // top-level and GetParent returns null for it.
  w->parent = child ? parent : nullptr;
  w->text = windowName != nullptr ? windowName : L"";
  // A negative size becomes 0, so right and bottom do not fall below left and top.
  w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
  w->normalRect = w->rect;
  w->queue = tzp::win::ThisQueue();
  w->thread = std::this_thread::get_id();

  if (!child) {
    if (!tzp::InitSdlVideo()) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    // The SDL window covers the client area only, so the frame is taken off before position and
    // size are handed over.
    const RECT c = ClientArea(*w);
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
    if ((style & WS_CAPTION) != WS_CAPTION) flags |= SDL_WINDOW_BORDERLESS;
    const std::string title = tzp::WideToUtf8(w->text);
    // SDL needs at least one pixel each way, even when the client area is empty.
    const int cw = std::max<LONG>(1, c.right - c.left);
    const int ch = std::max<LONG>(1, c.bottom - c.top);
    if (!g_VideoHeadless && (exStyle & WS_EX_LAYERED)) {
      // SDL makes a shaped window off the screen, at (-1000, -1000), and may move it to
      // the position given here when its first shape is set, over any move made since.
      // Given (0, 0) it leaves the position to us: the window goes to its place at once
      // and follows the window's moves.
      w->sdl = SDL_CreateShapedWindow(title.c_str(), 0, 0, cw, ch, flags);
      if (w->sdl != nullptr) SDL_SetWindowPosition(w->sdl, c.left, c.top);
    }
    // Also reached when no shaped window could be made. OpenGL is tried first and then dropped, so
    // a system without it still gets an ordinary window.
    if (!g_VideoHeadless && w->sdl == nullptr) w->sdl = SDL_CreateWindow(title.c_str(), c.left, c.top, cw, ch, flags | SDL_WINDOW_OPENGL);
    if (w->sdl == nullptr) w->sdl = SDL_CreateWindow(title.c_str(), c.left, c.top, cw, ch, flags);
    if (w->sdl == nullptr) {
      fprintf(stderr, "CreateWindowExW: SDL cannot create the window \"%s\": %s\n", title.c_str(), SDL_GetError());
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    w->sdlId = SDL_GetWindowID(w->sdl);
    SetSdlIcon(w->sdl, w->cls->icon != nullptr ? w->cls->icon : w->cls->smallIcon);
  }
  // For a child the menu argument carries its numeric id, not a menu.
  if (child) w->id = reinterpret_cast<LONG_PTR>(menu);
  {
    // From here other threads can find the window, so the record had to be complete before this
    // point.
    std::lock_guard<std::mutex> lock(g_WindowMutex);
    w->handle = reinterpret_cast<HWND>(g_NextHandle);
    g_NextHandle += 2;
    g_Windows[Key(w->handle)] = w;
    if (w->sdl != nullptr) g_SdlIds[w->sdlId] = w->handle;
  }
  HWND handle = w->handle;

  // Shows the values after defaults were filled in. The style still includes WS_VISIBLE if it was
  // asked for, and a class named by atom appears with a null class name.
  CREATESTRUCTW create{param,  instance, menu,     parent,
                       height, width,    y,        x,
                       static_cast<LONG>(style), windowName, IsAtom(className) ? nullptr : className, exStyle};
  // Zero from WM_NCCREATE refuses the window, whereas WM_CREATE refuses only with -1.
  if (tzp::win::SendTo(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) == 0) {
    DestroyWindow(handle);
    return nullptr;
  }
  if (tzp::win::SendTo(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  RECT client{};
  POINT origin{};
  {
    std::lock_guard<std::mutex> lock(g_WindowMutex);
    if (FindLocked(handle) == nullptr) return nullptr;  // destroyed while being created
    // Read again rather than reused, since the WM_CREATE handler may have moved or resized the
    // window.
    client = ClientArea(*w);
    origin = MoveOrigin(*w);
  }
  tzp::win::SendTo(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right - client.left, client.bottom - client.top));
  tzp::win::SendTo(handle, WM_MOVE, 0, PackPoint(origin.x, origin.y));
  if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
  // The size, move and show handlers may have destroyed the window, in which case its handle must
  // not be returned.
  return Find(handle) != nullptr ? handle : nullptr;
}

BOOL DestroyWindow(HWND window) {
  std::shared_ptr<Window> w = Find(window);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  {
    std::lock_guard<std::mutex> lock(g_WindowMutex);
    if (w->thread != std::this_thread::get_id()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    // A second call from a WM_DESTROY handler ends here, so the teardown runs once.
    if (w->destroying) return FALSE;
    w->destroying = true;
    w->visible = false;
  }
  // Hidden before any message is sent, so the user does not see the window while its handlers shut
  // things down.
  if (w->sdl != nullptr) SDL_HideWindow(w->sdl);
  // Done while the record still exists, because SendTo needs it to deliver the loss of activation.
  tzp::win::Deactivate(window);
  tzp::win::SendTo(window, WM_DESTROY, 0, 0);
  std::vector<HWND> children;
  {
    std::lock_guard<std::mutex> lock(g_WindowMutex);
    // Collected first, because each nested DestroyWindow erases from the map and would upset a
    // walk in progress.
    for (const auto& entry : g_Windows) {
      if (entry.second->parent == window) children.push_back(entry.second->handle);
    }
  }
  // Children go after the parent's WM_DESTROY and before its WM_NCDESTROY, so the parent's last
  // message finds them gone.
  for (HWND c : children) DestroyWindow(c);
  tzp::win::SendTo(window, WM_NCDESTROY, 0, 0);
  {
    std::lock_guard<std::mutex> lock(g_WindowMutex);
    // Erased only after the last message, since an unknown handle receives nothing. The SDL id
    // goes before the SDL window does, so a late event no longer maps to this handle.
    g_Windows.erase(Key(window));
    if (w->sdl != nullptr) g_SdlIds.erase(w->sdlId);
  }
  if (w->sdl != nullptr) SDL_DestroyWindow(w->sdl);
  // Others may still hold the record; null tells them the SDL window is gone.
  w->sdl = nullptr;
  // Drops what is still queued for the handle, once nothing can reach the window by lookup.
  tzp::win::PurgeWindow(*w->queue, window);
  return TRUE;
}

HWND GetActiveWindow() { return g_ActiveWindow.load(); }

HWND GetParent(HWND window) {
  std::lock_guard<std::mutex> lock(g_WindowMutex);
  auto w = FindLocked(window);
  // Null also means a top-level window; only an invalid handle sets the error code.
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return w->parent;
}

BOOL IsWindow(HWND window) {
  std::lock_guard<std::mutex> lock(g_WindowMutex);
  return FindLocked(window) != nullptr ? TRUE : FALSE;
}

BOOL ShowWindow(HWND window, int command) {
  tzp::ShowWindowHook hook = g_ShowWindowHook.load();
  // An installed hook replaces the whole function, so no record changes and no messages are sent
  // from here.
  if (hook != nullptr) return window == nullptr ? FALSE : hook(window, command);
  std::shared_ptr<Window> w = Find(window);
  if (w == nullptr) return FALSE;
  bool wasVisible = false;
  int restoreTo = SIZE_RESTORED;
  {
    std::lock_guard<std::mutex> lock(g_WindowMutex);
    wasVisible = w->visible;
    // Taken before the switch, because changing the size state alters what this is worked out
    // from.
    if (w->sizeState == SIZE_MINIMIZED && w->restoreToMaximized) restoreTo = SIZE_MAXIMIZED;
  }
  switch (command) {
    case SW_HIDE: {
      // Hiding a hidden window sends nothing and leaves the activation alone.
      if (!wasVisible) return FALSE;
      {
        std::lock_guard<std::mutex> lock(g_WindowMutex);
        w->visible = false;
        w->style &= ~WS_VISIBLE;
      }
      if (w->sdl != nullptr) SDL_HideWindow(w->sdl);
      tzp::win::SendTo(window, WM_SHOWWINDOW, FALSE, 0);
      tzp::win::Deactivate(window);
      return TRUE;
    }
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      // Shown first, then minimised, so WM_SHOWWINDOW comes before the WM_SIZE that reports the
      // new state.
      MakeVisible(window);
      ChangeSizeState(window, SIZE_MINIMIZED, false);
      // Only SW_SHOWMINIMIZED leaves the window active; the other two give the activation up.
      if (command == SW_SHOWMINIMIZED) {
        tzp::win::Activate(window);
      } else {
        tzp::win::Deactivate(window);
      }
      break;
    case SW_SHOWMAXIMIZED:
      MakeVisible(window);
      ChangeSizeState(window, SIZE_MAXIMIZED, false);
      tzp::win::Activate(window);
      break;
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
    case SW_SHOWNOACTIVATE:
      MakeVisible(window);
      ChangeSizeState(window, SIZE_RESTORED, false);
      if (command != SW_SHOWNOACTIVATE) tzp::win::Activate(window);
      break;
    case SW_RESTORE:
      MakeVisible(window);
      // Goes back to maximised if the window was minimised from there, otherwise to normal.
      // SW_SHOWNORMAL, by contrast, asks for the normal state in either case.
      ChangeSizeState(window, restoreTo, false);
      tzp::win::Activate(window);
      break;
    // Keeps the size state: a minimised window stays minimised, though it becomes active.
    case SW_SHOW:
      MakeVisible(window);
      tzp::win::Activate(window);
      break;
    case SW_SHOWNA:
      MakeVisible(window);
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
  }
  // Tells whether the window was visible before, not whether the call worked. A first successful
  // show therefore returns FALSE.
  return wasVisible ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window) {
  std::shared_ptr<Window> w = Find(window);
  if (w == nullptr) return FALSE;
  bool paint = false;
  {
    std::lock_guard<std::mutex> lock(g_WindowMutex);
    // Sends WM_PAINT directly, past the queue, and only if a paint is due. The handler has to call
    // BeginPaint, or the same paint stays pending.
    paint = w->visible && w->invalid;
  }
  if (paint) tzp::win::SendTo(window, WM_PAINT, 0, 0);
  return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect) {
  if (rect == nullptr) return FALSE;
  RECT taskbar{};
  // The taskbar has no entry in the table, so it is answered before the lookup. Without a taskbar
  // strip the handle falls through and is reported as invalid.
  if (window == kTaskbar && DisplayTaskbar(&taskbar)) {
    *rect = RECT{0, 0, taskbar.right - taskbar.left, taskbar.bottom - taskbar.top};
    return TRUE;
  }
  std::lock_guard<std::mutex> lock(g_WindowMutex);
  auto w = FindLocked(window);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Client coordinates start at (0, 0), so only the size survives here. A minimised window answers
  // with an empty rectangle.
  const RECT c = ClientArea(*w);
  *rect = w->sizeState == SIZE_MINIMIZED ? RECT{0, 0, 0, 0} : RECT{0, 0, c.right - c.left, c.bottom - c.top};
  return TRUE;
}

BOOL GetWindowRect(HWND window, LPRECT rect) {
  if (rect == nullptr) return FALSE;
  RECT taskbar{};
  if (window == kTaskbar && DisplayTaskbar(&taskbar)) {
    *rect = taskbar;
    return TRUE;
  }
  std::shared_ptr<Window> w = Find(window);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  RECT r{};
  HWND parent = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_WindowMutex);
    r = w->rect;
    parent = w->parent;
  }
  // A child's rectangle is converted to screen coordinates. The lock has to be free by now,
  // because ClientOrigin takes it.
  if (parent != nullptr) {
    const POINT origin = tzp::win::ClientOrigin(parent);
    r = RECT{r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y};
  }
  *rect = r;
  return TRUE;
}

BOOL SetWindowTextW(HWND window, LPCWSTR text) {
  if (Find(window) == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Goes through WM_SETTEXT so that the window procedure can react or refuse; DefWindowProcW does
  // the storing. Null text counts as empty.
  return tzp::win::SendTo(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : L"")) != 0 ? TRUE
                                                                                                           : FALSE;
}

int GetWindowTextW(HWND window, LPWSTR buffer, int count) {
  if (buffer == nullptr || count < 1) return 0;
  std::lock_guard<std::mutex> lock(g_WindowMutex);
  auto w = FindLocked(window);
  if (w == nullptr) {
    buffer[0] = L'\0';
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // One place is kept for the terminator: with a count of 5 and the text \"Engine\", 4 characters
  // are copied, buffer[4] becomes NUL and 4 is returned.
  const size_t n = std::min(w->text.size(), static_cast<size_t>(count - 1));
  std::copy(w->text.begin(), w->text.begin() + static_cast<std::ptrdiff_t>(n), buffer);
  buffer[n] = L'\0';
  return static_cast<int>(n);
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // TRUE from WM_NCCREATE lets creation go on, so a procedure that forwards the message here
    // does not block its own window.
    case WM_NCCREATE:
    case WM_ERASEBKGND:
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    // The empty pair clears the pending paint. Without it a program that does not paint would be
    // asked again and again.
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_SETTEXT: {
      SDL_Window* sdl = nullptr;
      std::string title;
      {
        std::lock_guard<std::mutex> lock(g_WindowMutex);
        auto w = FindLocked(window);
        if (w == nullptr) return FALSE;
        w->text = lParam != 0 ? reinterpret_cast<const wchar_t*>(lParam) : L"";
        sdl = w->sdl;
        // Built under the lock as a private copy, so SDL can be called after the lock is released.
        title = tzp::WideToUtf8(w->text);
      }
      if (sdl != nullptr) SDL_SetWindowTitle(sdl, title.c_str());
      return TRUE;
    }
    case WM_SETCURSOR:
      // Applies to the client area only. FALSE tells the sender that no cursor was set here,
      // either because the pointer is elsewhere or because the class has none.
      if (LOWORD(lParam) == HTCLIENT) {
        HCURSOR cursor = tzp::win::ClassCursor(window);
        if (cursor != nullptr) {
          SetCursor(cursor);
          return TRUE;
        }
      }
      return FALSE;
    case WM_SYSKEYDOWN:
      // Bit 29 says that Alt was held, so this is Alt+F4. It takes the same route as the close
      // command, which lets a procedure step in at WM_SYSCOMMAND or WM_CLOSE.
      if (wParam == VK_F4 && (lParam & (1 << 29)) != 0) {
        tzp::win::SendTo(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits are reserved for the system, so they are masked off: 0xF062 still
      // matches SC_CLOSE, 0xF060.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE:
          tzp::win::SendTo(window, WM_CLOSE, 0, 0);
          break;
        case SC_MINIMIZE:
          ShowWindow(window, SW_MINIMIZE);
          break;
        case SC_MAXIMIZE:
          ShowWindow(window, SW_MAXIMIZE);
          break;
        case SC_RESTORE:
          ShowWindow(window, SW_RESTORE);
          break;
        default:
          break;
      }
      return 0;
    default:
      return 0;
  }
}

HDC BeginPaint(HWND window, LPPAINTSTRUCT paint) {
  std::lock_guard<std::mutex> lock(g_WindowMutex);
  auto w = FindLocked(window);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // Cleared before the caller draws, so an expose that arrives during drawing leaves a new paint
  // pending.
  w->invalid = false;
  // The handle with bit 0 set, for example 0x101 for window 0x100. Window handles are even, so the
  // two kinds cannot be confused.
  HDC dc = reinterpret_cast<HDC>(Key(window) | 1);
  if (paint != nullptr) {
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    // The area to paint is the whole client area, as no smaller region is tracked.
    const RECT c = ClientArea(*w);
    paint->rcPaint = RECT{0, 0, c.right - c.left, c.bottom - c.top};
  }
  return dc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) { return window != nullptr && paint != nullptr ? TRUE : FALSE; }

// ---- display ---------------------------------------------------------------------------

int GetSystemMetrics(int index) {
  // These fixed answers come first, so asking for them does not start SDL video.
  switch (index) {
    case SM_CYCAPTION:
      return kCaptionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return kBorder;
    case SM_CXFIXEDFRAME:
    case SM_CYFIXEDFRAME:
      return kFixedFrame;
    case SM_CXSIZEFRAME:
    case SM_CYSIZEFRAME:
      return kSizeFrame;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
      return 4;
    case SM_CMOUSEBUTTONS:
      return 3;
    case SM_MOUSEWHEELPRESENT:
      return TRUE;
    default:
      break;
  }
  if (!tzp::InitSdlVideo()) return 0;
  SDL_DisplayMode mode{};
  switch (index) {
    case SM_CXSCREEN:
      return SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.w : 0;
    case SM_CYSCREEN:
      return SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.h : 0;
    case SM_CXFULLSCREEN:
    case SM_CYFULLSCREEN: {
      SDL_Rect usable{0, 0, 0, 0};
      if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 0;
      // A maximised window's title bar takes part of the usable height: 1040 usable rows leave
      // 1021 for the client.
      return index == SM_CXFULLSCREEN ? usable.w : std::max(0, usable.h - kCaptionHeight);
    }
    case SM_CMONITORS:
      return std::max(0, SDL_GetNumVideoDisplays());
    default:
      return 0;
  }
}

BOOL EnumDisplaySettingsW(LPCWSTR device, DWORD modeNumber, DEVMODEW* mode) {
  if (mode == nullptr) return FALSE;
  int display = 0;
  if (device != nullptr) {
    const std::wstring name(device);
    const std::wstring prefix = L"\\\\.\\DISPLAY";
    // The name must have something after the prefix. \"\\\\.\\DISPLAY2\" yields number 2 and SDL
    // index 1, since Windows counts displays from 1.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return FALSE;
    wchar_t* end = nullptr;
    const long number = wcstol(name.c_str() + prefix.size(), &end, 10);
    // Rejects trailing characters as well as numbers out of range, so \"DISPLAY2x\" does not pass
    // for display 2.
    if (end == nullptr || *end != L'\0' || number < 1 || number > 64) return FALSE;
    display = static_cast<int>(number) - 1;
  }
  if (!tzp::InitSdlVideo() || display >= SDL_GetNumVideoDisplays()) return FALSE;
  SDL_DisplayMode m{};
  int result = -1;
  if (modeNumber == ENUM_CURRENT_SETTINGS) {
    result = SDL_GetCurrentDisplayMode(display, &m);
  } else if (modeNumber == ENUM_REGISTRY_SETTINGS) {
    result = SDL_GetDesktopDisplayMode(display, &m);
  } else {
    const std::vector<SDL_DisplayMode> modes = DisplayModes(display);
    // A number past the last mode leaves the result at failure. Callers count up from 0 until that
    // happens.
    if (modeNumber < modes.size()) {
      m = modes[modeNumber];
      result = 0;
    }
  }
  if (result != 0) return FALSE;
  *mode = DEVMODEW{};
  const std::wstring deviceName = L"\\\\.\\DISPLAY" + std::to_wstring(display + 1);
  // The terminator is not copied; it comes from the record having been zeroed just before.
  std::copy(deviceName.begin(), deviceName.end(), mode->dmDeviceName);
  mode->dmSize = sizeof(DEVMODEW);
  mode->dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
  const int bytes = SDL_BYTESPERPIXEL(m.format);
  // A 4-byte format without alpha counts only 24 significant bits in SDL, yet Windows calls such a
  // mode 32-bit. Other formats report their own count.
  mode->dmBitsPerPel = bytes == 4 ? 32 : static_cast<DWORD>(SDL_BITSPERPIXEL(m.format));
  mode->dmPelsWidth = static_cast<DWORD>(m.w);
  mode->dmPelsHeight = static_cast<DWORD>(m.h);
  mode->dmDisplayFrequency = static_cast<DWORD>(m.refresh_rate);
  return TRUE;
}

// ---- styles, placement, finding and flashing -------------------------------------------

namespace tzp {

bool TaskbarRect(const RECT& bounds, const RECT& usable, RECT* taskbar) {
  // One candidate strip for each screen edge, in the same order as the thicknesses below, so one
  // index serves both arrays.
  const RECT strips[4] = {
      {bounds.left, usable.bottom, bounds.right, bounds.bottom},  // bottom
      {bounds.left, bounds.top, bounds.right, usable.top},        // top
      {bounds.left, bounds.top, usable.left, bounds.bottom},      // left
      {usable.right, bounds.top, bounds.right, bounds.bottom},    // right
  };
  const LONG thickness[4] = {bounds.bottom - usable.bottom, usable.top - bounds.top, usable.left - bounds.left,
                             bounds.right - usable.right};
  int best = -1;
  for (int i = 0; i < 4; ++i) {
    // The thickest strip wins, and of equal ones the earlier. A 1920 by 1080 screen usable down to
    // 1040 gives thicknesses 40, 0, 0, 0, so the result is 0, 1040, 1920, 1080.
    if (thickness[i] > 0 && (best < 0 || thickness[i] > thickness[best])) best = i;
  }
  if (best < 0) return false;
  // Null is allowed for callers who only ask whether there is a taskbar.
  if (taskbar != nullptr) *taskbar = strips[best];
  return true;
}

int WindowFlashState(HWND window) {
  auto w = Find(window);
  // -1 sets an unknown window apart from one that is not flashing, which gives 0.
  return w == nullptr ? -1 : w->flash;
}

}  // namespace tzp

namespace {

DWORD VisibleStyle(const Window& w) {
  // The state bits are dropped and rebuilt from the live fields, so callers see the present state
  // whatever the stored style says.
  DWORD style = w.style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
  if (w.visible) style |= WS_VISIBLE;
  if (w.sizeState == SIZE_MAXIMIZED) style |= WS_MAXIMIZE;
  if (w.sizeState == SIZE_MINIMIZED) style |= WS_MINIMIZE;
  return style;
}

// Sends WM_SIZE and WM_MOVE for a change of the client area.
void ReportClientChange(HWND window, const RECT& before, const POINT& originBefore, bool force) {
  RECT after{};
  POINT origin{};
  int state = SIZE_RESTORED;
  {
    std::lock_guard<std::mutex> lock(g_WindowMutex);
    auto w = FindLocked(window);
    // The window may be gone by now: showing or hiding it in between runs its handlers.
    if (w == nullptr) return;
    after = ClientArea(*w);
    origin = MoveOrigin(*w);
    state = w->sizeState;
  }
  const LONG width = after.right - after.left;
  const LONG height = after.bottom - after.top;
  // WM_SIZE goes out when the size differs from the one taken before the change, or when forced. A
  // changed frame style needs the forced form.
  if (force || width != before.right - before.left || height != before.bottom - before.top) {
    tzp::win::SendTo(window, WM_SIZE, static_cast<WPARAM>(state), state == SIZE_MINIMIZED ? 0 : MAKELPARAM(width, height));
  }
  if (origin.x != originBefore.x || origin.y != originBefore.y) {
    tzp::win::SendTo(window, WM_MOVE, 0, PackPoint(origin.x, origin.y));
  }
}

}  // namespace

LONG_PTR GetWindowLongPtrW(HWND window, int index) {
  std::lock_guard<std::mutex> lock(g_WindowMutex);
  auto w = FindLocked(window);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  switch (index) {
    case GWL_STYLE:
      // Through LONG, so a style with the top bit set, such as WS_POPUP, comes back negative, as
      // it would in a 32-bit program.
      return static_cast<LONG>(VisibleStyle(*w));
    case GWL_EXSTYLE:
      return static_cast<LONG>(w->exStyle);
    case GWL_USERDATA:
      return w->userData;
    case GWL_ID:
      return w->id;
    default:
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
}

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
  std::shared_ptr<Window> w = Find(window);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (index == GWL_USERDATA || index == GWL_ID) {
    std::lock_guard<std::mutex> lock(g_WindowMutex);
    // Reading the old value and writing the new one happen under one lock, so two threads
    // exchanging the slot do not lose a value.
    LONG_PTR& slot = index == GWL_USERDATA ? w->userData : w->id;
    const LONG_PTR old = slot;
    slot = value;
    return old;
  }
  if (index != GWL_STYLE && index != GWL_EXSTYLE) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  STYLESTRUCT change{};
  {
    std::lock_guard<std::mutex> lock(g_WindowMutex);
    change.styleOld = index == GWL_STYLE ? VisibleStyle(*w) : w->exStyle;
  }
  change.styleNew = static_cast<DWORD>(value);
  // The handler gets a pointer to the record and may edit styleNew; the code below stores whatever
  // it leaves there.
  tzp::win::SendTo(window, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
  {
    std::lock_guard<std::mutex> lock(g_WindowMutex);
    // The handler may also have destroyed the window, in which case nothing is stored.
    if (FindLocked(window) == nullptr) return 0;
    if (index == GWL_STYLE) {
      // Children stay children and windows stay top-level; the state bits follow the window.
      const DWORD kept = WS_CHILD | WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE;
      // WS_CHILD is taken from the old style, and the visible, minimised and maximised bits from
      // neither. Setting WS_VISIBLE this way does not show a window; ShowWindow does that.
      w->style = (w->style & (WS_CHILD)) | (change.styleNew & ~kept);
    } else {
      w->exStyle = change.styleNew;
    }
    SyncSdlLocked(*w);
  }
  tzp::win::SendTo(window, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
  return static_cast<LONG_PTR>(static_cast<LONG>(change.styleOld));
}

LONG GetWindowLongW(HWND window, int index) { return static_cast<LONG>(GetWindowLongPtrW(window, index)); }

// Styles are bit masks and are widened without sign; user data and ids keep their sign, so -1
// stays -1 in the pointer-sized slot.
LONG SetWindowLongW(HWND window, int index, LONG value) {
  return static_cast<LONG>(SetWindowLongPtrW(window, index, index == GWL_STYLE || index == GWL_EXSTYLE
                                                                 ? static_cast<LONG_PTR>(static_cast<DWORD>(value))
                                                                 : static_cast<LONG_PTR>(value)));
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  // Programs may find and measure the taskbar but not move it.
  if (window == kTaskbar) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  std::shared_ptr<Window> w = Find(window);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  RECT clientBefore{};
  POINT originBefore{};
  bool topLevel = false;
  {
    std::lock_guard<std::mutex> lock(g_WindowMutex);
    // The state before the change, kept so that ReportClientChange can tell afterwards which
    // messages are due.
    clientBefore = ClientArea(*w);
    originBefore = MoveOrigin(*w);
    topLevel = w->parent == nullptr;
    RECT r = w->rect;
    // Moving keeps the size and resizing keeps the corner, so each flag leaves its own half alone.
    // A window at 10, 10, 110, 60 moved to (30, 40) becomes 30, 40, 130, 90.
    if ((flags & SWP_NOMOVE) == 0) r = RECT{x, y, x + (r.right - r.left), y + (r.bottom - r.top)};
    if ((flags & SWP_NOSIZE) == 0) r = RECT{r.left, r.top, r.left + std::max(0, width), r.top + std::max(0, height)};
    w->rect = r;
    // While maximised or minimised, the rectangle to restore to is left as it was.
    if (w->sizeState == SIZE_RESTORED) w->normalRect = r;
    if ((flags & SWP_NOZORDER) == 0 && topLevel) {
      // Only the two topmost markers have an effect. Other values of insertAfter change nothing,
      // as no stacking order is kept.
      if (insertAfter == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
      if (insertAfter == HWND_NOTOPMOST) w->exStyle &= ~WS_EX_TOPMOST;
    }
    SyncSdlLocked(*w);
  }
  if ((flags & SWP_HIDEWINDOW) != 0) {
    ShowWindow(window, SW_HIDE);
  } else if ((flags & SWP_SHOWWINDOW) != 0) {
    MakeVisible(window);
  }
  ReportClientChange(window, clientBefore, originBefore, (flags & SWP_FRAMECHANGED) != 0);
  // Activation is the default and has to be turned off by a flag. The window is looked up again
  // because the messages above may have hidden or destroyed it.
  if ((flags & (SWP_NOACTIVATE | SWP_HIDEWINDOW)) == 0 && topLevel) {
    auto now = Find(window);
    if (now != nullptr && now->visible) tzp::win::Activate(window);
  }
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
  // Position and size only: stacking and activation stay as they are.
  return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
  const bool byClass = className != nullptr && !IsAtom(className);
  {
    std::lock_guard<std::mutex> lock(g_WindowMutex);
    for (const auto& entry : g_Windows) {
      const Window& w = *entry.second;
      // Only top-level windows that are not being destroyed can be found.
      if (w.parent != nullptr || w.destroying) continue;
      if (className != nullptr) {
        const bool match = IsAtom(className) ? w.cls->atom == static_cast<ATOM>(reinterpret_cast<uintptr_t>(className))
                                             : SameName(w.cls->name, className);
        if (!match) continue;
      }
      // A null name or class matches anything; when both are given, both must match, without
      // regard to case.
      if (windowName != nullptr && !SameName(w.text, windowName)) continue;
      return w.handle;
    }
  }
  // Tried only after the table, so a program's own window of that class is found first. It answers
  // a search by class name alone, and only when the display reserves a strip.
  if (byClass && windowName == nullptr && SameName(L"Shell_TrayWnd", className) && DisplayTaskbar(nullptr)) {
    return kTaskbar;
  }
  return nullptr;
}

BOOL FlashWindowEx(PFLASHWINFO info) {
  // 20 is the record's size in 32-bit programs, which callers may write as a number.
  if (info == nullptr || (info->cbSize != sizeof(FLASHWINFO) && info->cbSize != 20)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::shared_ptr<Window> w = Find(info->hwnd);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Taken before the flashing starts, since the result tells whether the window was active at the
  // time of the call.
  const BOOL wasActive = GetActiveWindow() == info->hwnd ? TRUE : FALSE;
  int state = 0;
  SDL_FlashOperation operation = SDL_FLASH_CANCEL;
  // Without a caption or tray flag the request means stop, so the state stays 0 and SDL is told to
  // cancel.
  if ((info->dwFlags & FLASHW_ALL) != 0) {
    // SDL cannot flash a given number of times. A count above 1, or a timer flag, becomes flashing
    // until focused; a count of 1 becomes a brief flash.
    const bool untilFocused = (info->dwFlags & FLASHW_TIMER) != 0 || info->uCount > 1;
    state = untilFocused ? 2 : 1;
    operation = untilFocused ? SDL_FLASH_UNTIL_FOCUSED : SDL_FLASH_BRIEFLY;
  }
  SDL_Window* sdl = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_WindowMutex);
    w->flash = state;
    sdl = w->sdl;
  }
  if (sdl != nullptr) SDL_FlashWindow(sdl, operation);  // unsupported by some drivers
  return wasActive;
}
