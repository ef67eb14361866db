// Global memory blocks behind checked handles, and the clipboard: a process-wide store of
// formats, bridged to SDL's clipboard on the window layer's video thread.
#include "tzp_clipboard.h"

#include <SDL.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <unordered_map>

#include "tzp_text.h"
#include "tzp_window_local.h"

namespace {

struct Block {
  std::unique_ptr<uint8_t[]> data;
  SIZE_T size = 0;
  DWORD locks = 0;
  // Set by Store and never cleared, since a block leaves the clipboard only by being freed.
  // GlobalFree and SetClipboardData refuse a block that carries it.
  bool clipboard = false;  // the clipboard owns it
};

struct Clipboard {
  bool open = false;
  std::thread::id thread;
  HWND openWindow = nullptr;
  HWND owner = nullptr;
  bool changed = false;  // emptied or set since it was opened
  // Each handle here names a live block with its clipboard flag set. Remove entries through
  // DropFormat or DropAll, which free the block as well.
  std::map<UINT, HGLOBAL> formats;
  // Only true is ever stored, so the presence of a key is what counts.
  std::map<UINT, bool> made;  // formats synthesised from the other text format
  std::string sdlText;        // the text last given to or taken from SDL
  // Tells an empty sdlText that was really exchanged from the state before any exchange.
  bool sdlKnown = false;
};

// Not recursive: code that holds it must use NewBlock, Find and FreeBlock, not the Global
// functions, which lock it themselves.
std::mutex g_ClipboardMutex;  // guards the blocks and the clipboard
std::unordered_map<uintptr_t, Block> g_Blocks;
// Handles run 0x10000, 0x10010, 0x10020 and so on. A freed one is not handed out again, so a stale
// handle is found unknown instead of naming a newer block.
uintptr_t g_NextHandle = 0x10000;
Clipboard g_Clip;

// ---- blocks (g_ClipboardMutex held)

Block* Find(HGLOBAL memory) {
  // A null handle looks up 0, which is below the first handle, and so finds nothing. The pointer
  // returned survives later insertions into the map, but not the erasure of its block.
  auto it = g_Blocks.find(reinterpret_cast<uintptr_t>(memory));
  return it == g_Blocks.end() ? nullptr : &it->second;
}

HGLOBAL NewBlock(SIZE_T bytes, bool zero) {
  // A block of 0 bytes still gets one byte, so GlobalLock has an address to give, while its
  // recorded size stays 0.
  std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[bytes == 0 ? 1 : bytes]);
  if (!data) return nullptr;
  if (zero) memset(data.get(), 0, bytes == 0 ? 1 : bytes);
  const uintptr_t handle = g_NextHandle;
  g_NextHandle += 16;
  Block& b = g_Blocks[handle];
  b.data = std::move(data);
  b.size = bytes;
  return reinterpret_cast<HGLOBAL>(handle);
}

void FreeBlock(HGLOBAL memory) { g_Blocks.erase(reinterpret_cast<uintptr_t>(memory)); }

// ---- clipboard (g_ClipboardMutex held)

bool OpenedHere() { return g_Clip.open && g_Clip.thread == std::this_thread::get_id(); }

void DropFormat(UINT format) {
  auto it = g_Clip.formats.find(format);
  if (it == g_Clip.formats.end()) return;
  FreeBlock(it->second);
  g_Clip.formats.erase(it);
  g_Clip.made.erase(format);
}

void DropAll() {
  for (auto& f : g_Clip.formats) FreeBlock(f.second);
  g_Clip.formats.clear();
  g_Clip.made.clear();
}

bool IsText(UINT format) { return format == CF_TEXT || format == CF_UNICODETEXT; }

// A format's block, or null.
Block* FormatBlock(UINT format) {
  auto it = g_Clip.formats.find(format);
  return it == g_Clip.formats.end() ? nullptr : Find(it->second);
}

// The wide text of a CF_UNICODETEXT block, up to its terminator or its end.
std::wstring WideOf(const Block& b) {
  // Rounds down, so a trailing partial character is left out: with a 4-byte wchar_t, a block of 10
  // bytes counts as 2 characters.
  const size_t count = b.size / sizeof(wchar_t);
  const wchar_t* p = reinterpret_cast<const wchar_t*>(b.data.get());
  size_t n = 0;
  while (n < count && p[n] != 0) ++n;
  return std::wstring(p, n);
}

// The narrow text of a CF_TEXT block, up to its terminator or its end.
std::string NarrowOf(const Block& b) {
  const char* p = reinterpret_cast<const char*>(b.data.get());
  size_t n = 0;
  while (n < b.size && p[n] != 0) ++n;
  return std::string(p, n);
}

HGLOBAL BlockOfBytes(const void* bytes, size_t size) {
  HGLOBAL h = NewBlock(size, false);
  if (h) memcpy(Find(h)->data.get(), bytes, size);
  return h;
}

// Stores a block as the format's data, owned by the clipboard.
void Store(UINT format, HGLOBAL memory, bool made) {
  // The old block is freed before the new one is looked up, so memory must be a live block that
  // the clipboard does not already hold. Otherwise this could free the very block being stored,
  // and Find would return null.
  DropFormat(format);
  Find(memory)->clipboard = true;
  g_Clip.formats[format] = memory;
  if (made) g_Clip.made[format] = true;
}

// The wide text of the clipboard (from either text format); false when it holds none.
bool ClipText(std::wstring* out) {
  // The wide format wins when both are present, which avoids a trip through the code page. True
  // means that a text format exists; the text itself may be empty, also when the conversion yields
  // nothing.
  if (Block* u = FormatBlock(CF_UNICODETEXT)) {
    *out = WideOf(*u);
    return true;
  }
  if (Block* a = FormatBlock(CF_TEXT)) {
    const std::string narrow = NarrowOf(*a);
    out->clear();
    if (!narrow.empty()) {
      // The first call only measures. The length is passed explicitly, so n counts no terminator
      // and fits the string's size exactly.
      const int n = MultiByteToWideChar(CP_ACP, 0, narrow.data(), static_cast<int>(narrow.size()),
                                        static_cast<wchar_t*>(nullptr), 0);
      if (n > 0) {
        out->resize(static_cast<size_t>(n));
        MultiByteToWideChar(CP_ACP, 0, narrow.data(), static_cast<int>(narrow.size()), &(*out)[0], n);
      }
    }
    return true;
  }
  return false;
}

// Makes a missing text format from the other one.
HGLOBAL Synthesise(UINT format) {
  // Runs only when the asked format is absent, so ClipText below can draw only on CF_TEXT. The
  // result is stored, and the next request finds it in formats without converting again.
  std::wstring wide;
  if (format == CF_UNICODETEXT) {
    if (!FormatBlock(CF_TEXT) || !ClipText(&wide)) return nullptr;
    // The extra character copies the terminator: "ab" becomes 3 characters, or 12 bytes with a
    // 4-byte wchar_t.
    HGLOBAL h = BlockOfBytes(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    if (h) Store(CF_UNICODETEXT, h, true);
    return h;
  }
  Block* u = FormatBlock(CF_UNICODETEXT);
  if (!u) return nullptr;
  wide = WideOf(*u);
  std::string narrow;
  if (!wide.empty()) {
    const int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                      nullptr);
    if (n > 0) {
      narrow.resize(static_cast<size_t>(n));
      WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), &narrow[0], n, nullptr, nullptr);
    }
  }
  HGLOBAL h = BlockOfBytes(narrow.c_str(), narrow.size() + 1);
  if (h) Store(CF_TEXT, h, true);
  return h;
}

// ---- SDL's side (the video thread only; g_ClipboardMutex not held)

// Takes in a text another program put on SDL's clipboard since we last looked.
void ImportFromSdl() {
  if (!tzp::win::IsVideoThread() || SDL_HasClipboardText() != SDL_TRUE) return;
  char* raw = SDL_GetClipboardText();
  if (!raw) return;
  const std::string text(raw);
  SDL_free(raw);
  std::lock_guard<std::mutex> lock(g_ClipboardMutex);
  // An unchanged text is our own export or one already taken in. Importing it again would drop the
  // other formats and the owner for nothing.
  if (g_Clip.sdlKnown && text == g_Clip.sdlText) return;
  g_Clip.sdlText = text;
  g_Clip.sdlKnown = true;
  const std::wstring wide = tzp::Utf8ToWide(text);
  HGLOBAL h = BlockOfBytes(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
  // The new block is made before anything is dropped, so a failed allocation leaves the stored
  // formats as they were.
  if (!h) return;
  DropAll();
  g_Clip.owner = nullptr;
  Store(CF_UNICODETEXT, h, false);
}

void ExportToSdl(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) {
    std::lock_guard<std::mutex> lock(g_ClipboardMutex);
    // Remembered only once SDL has accepted the text, so the next OpenClipboard does not mistake
    // it for another program's.
    g_Clip.sdlText = text;
    g_Clip.sdlKnown = true;
  }
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  std::lock_guard<std::mutex> lock(g_ClipboardMutex);
  // Of the flags only GMEM_ZEROINIT has an effect.
  HGLOBAL h = NewBlock(bytes, (flags & GMEM_ZEROINIT) != 0);
  if (!h) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return h;
}

LPVOID GlobalLock(HGLOBAL memory) {
  std::lock_guard<std::mutex> lock(g_ClipboardMutex);
  Block* b = Find(memory);
  if (!b) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  ++b->locks;
  return b->data.get();
}

BOOL GlobalUnlock(HGLOBAL memory) {
  std::lock_guard<std::mutex> lock(g_ClipboardMutex);
  Block* b = Find(memory);
  if (!b) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (b->locks == 0) {
    SetLastError(ERROR_NOT_LOCKED);
    return FALSE;
  }
  // After two locks, the first unlock goes from 2 to 1 and gives TRUE; the second reaches 0 and
  // gives FALSE with ERROR_SUCCESS, so callers need the last error to tell it from a failure.
  if (--b->locks > 0) return TRUE;
  SetLastError(ERROR_SUCCESS);
  return FALSE;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
  std::lock_guard<std::mutex> lock(g_ClipboardMutex);
  Block* b = Find(memory);
  // A block of the clipboard is refused because formats would go on holding its handle.
  if (!b || b->clipboard) {
    SetLastError(ERROR_INVALID_HANDLE);
    return memory;
  }
  FreeBlock(memory);
  return nullptr;
}

SIZE_T GlobalSize(HGLOBAL memory) {
  std::lock_guard<std::mutex> lock(g_ClipboardMutex);
  Block* b = Find(memory);
  if (!b) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return b->size;
}

BOOL OpenClipboard(HWND owner) {
  if (owner != nullptr && !tzp::win::ViewWindow(owner).exists) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  {
    std::lock_guard<std::mutex> lock(g_ClipboardMutex);
    if (g_Clip.open && g_Clip.thread != std::this_thread::get_id()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    // Opening again on the same thread keeps the flag, so a change made before the second open is
    // still exported at close. Opens are not counted: one CloseClipboard ends them all.
    if (!g_Clip.open) g_Clip.changed = false;
    g_Clip.open = true;
    g_Clip.thread = std::this_thread::get_id();
    g_Clip.openWindow = owner;
  }
  // Called after the block above has released the mutex, because ImportFromSdl locks it itself.
  // The open flag is already set, which keeps other threads from opening the clipboard meanwhile.
  ImportFromSdl();
  return TRUE;
}

BOOL EmptyClipboard() {
  std::lock_guard<std::mutex> lock(g_ClipboardMutex);
  if (!OpenedHere()) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return FALSE;
  }
  DropAll();
  g_Clip.owner = g_Clip.openWindow;
  g_Clip.changed = true;
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE memory) {
  std::lock_guard<std::mutex> lock(g_ClipboardMutex);
  if (!OpenedHere()) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return nullptr;
  }
  Block* b = Find(memory);
  // The clipboard check also stops a handle from being set twice, which Store could not survive.
  if (format == 0 || !b || b->clipboard) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // A text format set by the program replaces one made from the other format.
  if (IsText(format)) {
    // Say CF_UNICODETEXT was set and CF_TEXT made from it: setting a new CF_UNICODETEXT drops that
    // CF_TEXT, so the next request makes it from the new text. A format the program set itself is
    // not in made and stays.
    const UINT other = format == CF_TEXT ? CF_UNICODETEXT : CF_TEXT;
    if (g_Clip.made.count(other)) DropFormat(other);
  }
  Store(format, memory, false);
  g_Clip.changed = true;
  return memory;
}

HANDLE GetClipboardData(UINT format) {
  std::lock_guard<std::mutex> lock(g_ClipboardMutex);
  if (!OpenedHere()) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return nullptr;
  }
  auto it = g_Clip.formats.find(format);
  if (it != g_Clip.formats.end()) return it->second;
  return IsText(format) ? Synthesise(format) : nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  std::lock_guard<std::mutex> lock(g_ClipboardMutex);
  if (g_Clip.formats.count(format)) return TRUE;
  // Answers from the presence of either text format without converting anything.
  if (IsText(format)) return g_Clip.formats.count(CF_TEXT) || g_Clip.formats.count(CF_UNICODETEXT) ? TRUE : FALSE;
  return FALSE;
}

BOOL CloseClipboard() {
  bool exportText = false;
  std::string text;
  {
    std::lock_guard<std::mutex> lock(g_ClipboardMutex);
    if (!OpenedHere()) {
      SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
      return FALSE;
    }
    // A change closed on another thread stays in the store only.
    if (g_Clip.changed && tzp::win::IsVideoThread()) {
      std::wstring wide;
      // The result is not needed: without a text format wide stays empty, and an empty text is
      // exported.
      ClipText(&wide);
      text = tzp::WideToUtf8(wide);
      exportText = true;
    }
    g_Clip.open = false;
    g_Clip.thread = std::thread::id();
    g_Clip.openWindow = nullptr;
    g_Clip.changed = false;
  }
  // Waits until the mutex is released, since ExportToSdl locks it to record the text.
  if (exportText) ExportToSdl(text);
  return TRUE;
}

HWND GetClipboardOwner() {
  std::lock_guard<std::mutex> lock(g_ClipboardMutex);
  return g_Clip.owner;
}

namespace tzp {

bool ResetClipboard() {
  std::lock_guard<std::mutex> lock(g_ClipboardMutex);
  if (g_Clip.open) return false;
  DropAll();
  g_Clip.owner = nullptr;
  return true;
}

size_t GlobalBlockCount() {
  std::lock_guard<std::mutex> lock(g_ClipboardMutex);
  // Blocks held by the clipboard count too, including made formats, so a leak check should allow
  // for them or call ResetClipboard first.
  return g_Blocks.size();
}

}  // namespace tzp
