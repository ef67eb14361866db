// Cursor position, warping, shapes, visibility and mouse capture over SDL2.
#include "tzp_cursor.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>

#include "tzp_file.h"

#include "tzp_window_local.h"
#include "tzp_window_sdl.h"

namespace {

// Holds one process-wide cursor and capture state and turns Win32 cursor calls into SDL2 ones. A
// handle is a number, not a pointer: its low four bits are 2 for a system cursor or 3 for one read
// from a file, and the rest is the id or the key in g_FileCursors. SetCursor, ShowCursor,
// SetCapture and ReleaseCapture change the state and then run ApplyLocked, which works out shape,
// visibility and relative mode afresh. TickCursor runs it again when an animation reaches another
// step.
std::mutex g_CursorMutex;  // guards everything below
std::map<UINT, SDL_Cursor*> g_SystemCursors;  // made on first use; kept for the process
// Null means either "hidden by SetCursor(NULL)" or "not set yet"; g_CurrentSet tells the two
// apart.
HCURSOR g_Current = nullptr;
bool g_CurrentSet = false;  // no SetCursor yet: the arrow shows
int g_ShowCount = 0;
HWND g_Capture = nullptr;
bool g_RelativeAsked = false;

// The cursors of LoadCursorFromFileW by number (handle (number << 4) | 3): their content and
// their SDL cursors, one per frame, made on first show.
struct FileCursor {
  tzp::CursorFileData data;
  // Indexed by frame, not by step, so steps that repeat a frame share one cursor. Null where none
  // has been made yet.
  std::vector<SDL_Cursor*> sdl;
};
std::map<ULONG_PTR, FileCursor> g_FileCursors;
// Only counts up, so a destroyed cursor's handle is not given out again and stale handles fail the
// lookup.
ULONG_PTR g_NextFileCursor = 1;
std::chrono::steady_clock::time_point g_CurrentSince;  // when the current cursor was set
size_t g_ShownStep = 0;  // the step of an animated current cursor on show

constexpr UINT kCursorIds[] = {32512, 32513, 32514, 32515, 32516, 32642, 32643, 32644, 32645, 32646, 32648, 32649, 32650};

bool IsCursorId(UINT id) {
  for (UINT c : kCursorIds) {
    if (c == id) return true;
  }
  return false;
}

// A cursor handle names its system cursor: (id << 4) | 2.
UINT CursorId(HCURSOR cursor) {
  // 32512 is 0x7F00, so its handle is 0x7F002: the low digit 2 is the tag and the shift gives the
  // id back.
  const ULONG_PTR v = reinterpret_cast<ULONG_PTR>(cursor);
  const UINT id = static_cast<UINT>(v >> 4);
  return (v & 0xF) == 2 && IsCursorId(id) ? id : 0;
}

// The pointer leads into g_FileCursors, so it is good only while the mutex is held and until
// DestroyCursor erases the entry.
FileCursor* FileCursorOf(HCURSOR cursor) {
  const ULONG_PTR v = reinterpret_cast<ULONG_PTR>(cursor);
  if ((v & 0xF) != 3) return nullptr;
  auto it = g_FileCursors.find(v >> 4);
  return it != g_FileCursors.end() ? &it->second : nullptr;
}

// The step an animation shows after the time since it became current.
size_t StepAt(const tzp::CursorFileData& data, std::chrono::steady_clock::duration since) {
  if (data.steps.size() <= 1) return 0;
  uint64_t total = 0;
  for (uint32_t j : data.jiffies) total += j;
  if (total == 0) return 0;
  const uint64_t ms = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
  // With jiffies 6 and 12 the total is 18. After 400 ms, 24 jiffies have passed and 24 % 18 leaves
  // 6; step 0 uses up those 6, the remaining 0 is below 12, so step 1 shows.
  uint64_t at = (ms * 60 / 1000) % total;
  for (size_t i = 0; i < data.steps.size(); ++i) {
    if (at < data.jiffies[i]) return i;
    at -= data.jiffies[i];
  }
  return 0;
}

// Makes the SDL cursor of a step's frame on first use. A step out of range falls back to step 0;
// null means that nothing can be shown and the caller keeps the shape it has.
SDL_Cursor* SdlFrame(FileCursor& cursor, size_t step) {
  if (cursor.data.steps.empty()) return nullptr;
  const uint32_t frame = cursor.data.steps[step < cursor.data.steps.size() ? step : 0];
  if (frame >= cursor.data.frames.size()) return nullptr;
  if (cursor.sdl.size() < cursor.data.frames.size()) cursor.sdl.resize(cursor.data.frames.size(), nullptr);
  if (cursor.sdl[frame] == nullptr) {
    tzp::CursorPicture& picture = cursor.data.frames[frame];
    // The surface borrows the picture's pixels without copying them; it is needed only until the
    // colour cursor has been made from it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(picture.argb.data(), picture.nWidth, picture.nHeight, 32,
                                                              picture.nWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return nullptr;
    cursor.sdl[frame] = SDL_CreateColorCursor(surface, picture.nHotX, picture.nHotY);
    SDL_FreeSurface(surface);
  }
  return cursor.sdl[frame];
}

SDL_SystemCursor SdlCursorOf(UINT id) {
  switch (id) {
    case 32513:
      return SDL_SYSTEM_CURSOR_IBEAM;
    case 32514:
      return SDL_SYSTEM_CURSOR_WAIT;
    case 32515:
      return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case 32642:
      return SDL_SYSTEM_CURSOR_SIZENWSE;
    case 32643:
      return SDL_SYSTEM_CURSOR_SIZENESW;
    case 32644:
      return SDL_SYSTEM_CURSOR_SIZEWE;
    case 32645:
      return SDL_SYSTEM_CURSOR_SIZENS;
    case 32646:
      return SDL_SYSTEM_CURSOR_SIZEALL;
    case 32648:
      return SDL_SYSTEM_CURSOR_NO;
    case 32649:
      return SDL_SYSTEM_CURSOR_HAND;
    case 32650:
      return SDL_SYSTEM_CURSOR_WAITARROW;
    default:
      return SDL_SYSTEM_CURSOR_ARROW;
  }
}

bool ShownLocked() { return g_ShowCount >= 0 && (!g_CurrentSet || g_Current != nullptr); }

// Brings SDL's cursor, visibility and relative mode in line. Under g_CursorMutex.
void ApplyLocked() {
  // Without video the state is still kept in the globals, and the next change made once video
  // works brings SDL in line.
  if (!tzp::InitSdlVideo()) return;
  if (FileCursor* file = g_Current != nullptr ? FileCursorOf(g_Current) : nullptr) {
    g_ShownStep = StepAt(file->data, std::chrono::steady_clock::now() - g_CurrentSince);
    if (SDL_Cursor* sdl = SdlFrame(*file, g_ShownStep)) SDL_SetCursor(sdl);
  } else if (g_Current != nullptr) {
    const UINT id = CursorId(g_Current);
    auto it = g_SystemCursors.find(id);
    // A null from SDL is stored too, so a system cursor that cannot be made is not tried again.
    if (it == g_SystemCursors.end()) it = g_SystemCursors.emplace(id, SDL_CreateSystemCursor(SdlCursorOf(id))).first;
    if (it->second != nullptr) SDL_SetCursor(it->second);
  }
  const bool shown = ShownLocked();
  const bool relative = !shown && g_Capture != nullptr;
  // The wish is recorded whether or not the driver accepts it; otherwise a driver without relative
  // mode would be asked again on each call.
  if (relative != g_RelativeAsked) {
    g_RelativeAsked = relative;
    SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);  // some drivers have none
  }
  SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

// CaptureWindow calls this with g_CursorMutex held, and that mutex is not recursive, so nothing
// reached from here may lock it again.
bool KnownWindow(HWND window) { return tzp::win::ViewWindow(window).exists; }

}  // namespace

namespace tzp {

bool CursorFileContent(HCURSOR cursor, CursorFileData* out, size_t* pStep) {
  std::lock_guard<std::mutex> lock(g_CursorMutex);
  FileCursor* file = FileCursorOf(cursor);
  if (file == nullptr) return false;
  if (out != nullptr) *out = file->data;
  if (pStep != nullptr) *pStep = cursor == g_Current ? StepAt(file->data, std::chrono::steady_clock::now() - g_CurrentSince) : 0;
  return true;
}

void TickCursor() {
  std::lock_guard<std::mutex> lock(g_CursorMutex);
  FileCursor* file = g_Current != nullptr ? FileCursorOf(g_Current) : nullptr;
  if (file == nullptr || file->data.steps.size() <= 1) return;
  if (StepAt(file->data, std::chrono::steady_clock::now() - g_CurrentSince) != g_ShownStep) ApplyLocked();
}

bool CursorShown() {
  std::lock_guard<std::mutex> lock(g_CursorMutex);
  return ShownLocked();
}

bool RelativeMouseAsked() {
  std::lock_guard<std::mutex> lock(g_CursorMutex);
  return g_RelativeAsked;
}

namespace win {

HWND CaptureWindow() {
  std::lock_guard<std::mutex> lock(g_CursorMutex);
  if (g_Capture != nullptr && !KnownWindow(g_Capture)) g_Capture = nullptr;
  return g_Capture;
}

}  // namespace win
}  // namespace tzp

// Works the handle out from the id alone, with no lock and no shared state. That is why SetCursor,
// GetCursor and DestroyCursor can call it while they hold the mutex.
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
  const ULONG_PTR id = reinterpret_cast<ULONG_PTR>(name);
  if (instance != nullptr || name == nullptr || !IS_INTRESOURCE(name) || !IsCursorId(static_cast<UINT>(id))) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<HCURSOR>((id << 4) | 2);
}

HCURSOR LoadCursorFromFileW(LPCWSTR path) {
  constexpr long kMaxBytes = 1 << 20;
  FILE* file = path != nullptr ? _wfopen(path, L"rb") : nullptr;
  if (file == nullptr) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  std::vector<uint8_t> bytes;
  uint8_t buffer[4096];
  size_t got = 0;
  bool tooLarge = false;
  while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0) {
    if (bytes.size() + got > static_cast<size_t>(kMaxBytes)) {
      tooLarge = true;
      break;
    }
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  std::fclose(file);
  FileCursor cursor;
  // Parsing runs before the lock is taken, so a slow decode holds up no other cursor call. An
  // empty file fails here as invalid data.
  if (tooLarge || !tzp::ParseCursorFile(bytes.data(), bytes.size(), &cursor.data)) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(g_CursorMutex);
  // No SDL cursor is made yet. The first file gets number 1 and so the handle (1 << 4) | 3 = 19.
  const ULONG_PTR number = g_NextFileCursor++;
  g_FileCursors.emplace(number, std::move(cursor));
  return reinterpret_cast<HCURSOR>((number << 4) | 3);
}

BOOL DestroyCursor(HCURSOR cursor) {
  std::lock_guard<std::mutex> lock(g_CursorMutex);
  FileCursor* file = FileCursorOf(cursor);
  if (file == nullptr) return CursorId(cursor) != 0 ? TRUE : FALSE;
  // The current cursor gives way to the arrow; SDL itself falls back to its default when
  // the cursor it shows is freed, and the next change brings it in line (this may run at
  // exit, after the video has gone, when nothing may be shown).
  if (cursor == g_Current) g_Current = LoadCursorW(nullptr, IDC_ARROW);
  // The map holds plain pointers, so erasing the entry alone would leak the SDL cursors.
  for (SDL_Cursor* sdl : file->sdl) {
    if (sdl != nullptr) SDL_FreeCursor(sdl);
  }
  g_FileCursors.erase(reinterpret_cast<ULONG_PTR>(cursor) >> 4);
  return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
  std::lock_guard<std::mutex> lock(g_CursorMutex);
  if (cursor != nullptr && CursorId(cursor) == 0 && FileCursorOf(cursor) == nullptr) return nullptr;
  HCURSOR old = g_CurrentSet ? g_Current : LoadCursorW(nullptr, IDC_ARROW);
  // The clock restarts only on a real change. Setting the same animated cursor again and again
  // would otherwise hold it at its first step.
  if (cursor != g_Current || !g_CurrentSet) g_CurrentSince = std::chrono::steady_clock::now();
  g_Current = cursor;
  g_CurrentSet = true;
  ApplyLocked();
  return old;
}

HCURSOR GetCursor() {
  std::lock_guard<std::mutex> lock(g_CursorMutex);
  return g_CurrentSet ? g_Current : LoadCursorW(nullptr, IDC_ARROW);
}

int ShowCursor(BOOL show) {
  std::lock_guard<std::mutex> lock(g_CursorMutex);
  g_ShowCount += show ? 1 : -1;
  ApplyLocked();
  return g_ShowCount;
}

BOOL GetCursorPos(LPPOINT point) {
  if (point == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *point = tzp::win::CursorScreenPosition();
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  const POINT screen{x, y};
  // Recorded before video is tried, so GetCursorPos has the new position even when SDL cannot
  // warp.
  tzp::win::SetCursorScreenPosition(screen);
  if (!tzp::InitSdlVideo()) return TRUE;
  HWND window = tzp::win::TopLevelAt(screen);
  SDL_Window* sdl = window != nullptr ? tzp::WindowSdlHandle(window) : nullptr;
  if (sdl != nullptr) {
    const POINT origin = tzp::win::ClientOrigin(window);
    // Noted before the warp so that the note is in place when the motion arrives. With a client
    // origin of (100, 50), screen (130, 70) becomes (30, 20) in the window.
    tzp::win::NoteWarp(SDL_GetWindowID(sdl), x - origin.x, y - origin.y);
    SDL_WarpMouseInWindow(sdl, x - origin.x, y - origin.y);
  } else {
    SDL_WarpMouseGlobal(x, y);  // no driver without a display has it
  }
  return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
  if (point == nullptr) return FALSE;
  if (!KnownWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const POINT origin = tzp::win::ClientOrigin(window);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
  if (point == nullptr) return FALSE;
  if (!KnownWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const POINT origin = tzp::win::ClientOrigin(window);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

HWND SetCapture(HWND window) {
  if (!KnownWindow(window)) return nullptr;
  HWND old = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_CursorMutex);
    old = g_Capture;
    g_Capture = window;
    ApplyLocked();
  }
  if (tzp::InitSdlVideo()) SDL_CaptureMouse(SDL_TRUE);  // unsupported without a display
  // Sent after the lock is released: the window's handler may call SetCapture or GetCapture, which
  // would deadlock on the mutex. Capturing the same window again sends nothing.
  if (old != nullptr && old != window) tzp::win::SendTo(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
  // Looked up again because the handler may have destroyed the old window.
  return old != nullptr && KnownWindow(old) ? old : nullptr;
}

BOOL ReleaseCapture() {
  HWND old = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_CursorMutex);
    old = g_Capture;
    g_Capture = nullptr;
    ApplyLocked();
  }
  if (tzp::InitSdlVideo()) SDL_CaptureMouse(SDL_FALSE);
  if (old != nullptr) tzp::win::SendTo(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return tzp::win::CaptureWindow(); }
