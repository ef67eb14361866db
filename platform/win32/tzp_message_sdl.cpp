// SDL events into window messages: keys with Windows' virtual-key codes and scan codes,
// entered text as WM_CHAR units, mouse buttons, motion and wheel with Windows' parameter
// packing, and window-state events.
#include <SDL.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>

#include "tzp_cursor.h"
#include "tzp_text.h"
#include "tzp_time.h"
#include "tzp_message_ime.h"
#include "tzp_window_local.h"
#include "tzp_window_sdl.h"

namespace {

// A physical key: its virtual key (numpadOff: the one with Num Lock off), its set-1 scan
// code and whether Windows flags it as extended.
struct Key {
  // The SDL side of the pair and the key of the table: each scancode has one row, while a virtual
  // key can appear in several.
  SDL_Scancode scancode;
  BYTE vk;
  // Not unique by itself: Enter and keypad Enter share 0x1C, and only the extended flag tells them
  // apart.
  BYTE scan;
  bool extended;
  // 0 marks a key that Num Lock doesn't change; the keypad digits and the decimal key have a value
  // here.
  BYTE numpadOff;
};

// Row order matters to searches by virtual key or by character, which take the first match. The
// main Enter stands before the keypad's, left Ctrl, Shift and Alt before the right ones, and the
// main minus before the keypad's.
const Key kKeys[] = {
    {SDL_SCANCODE_A, 'A', 0x1E, false, 0},
    {SDL_SCANCODE_B, 'B', 0x30, false, 0},
    {SDL_SCANCODE_C, 'C', 0x2E, false, 0},
    {SDL_SCANCODE_D, 'D', 0x20, false, 0},
    {SDL_SCANCODE_E, 'E', 0x12, false, 0},
    {SDL_SCANCODE_F, 'F', 0x21, false, 0},
    {SDL_SCANCODE_G, 'G', 0x22, false, 0},
    {SDL_SCANCODE_H, 'H', 0x23, false, 0},
    {SDL_SCANCODE_I, 'I', 0x17, false, 0},
    {SDL_SCANCODE_J, 'J', 0x24, false, 0},
    {SDL_SCANCODE_K, 'K', 0x25, false, 0},
    {SDL_SCANCODE_L, 'L', 0x26, false, 0},
    {SDL_SCANCODE_M, 'M', 0x32, false, 0},
    {SDL_SCANCODE_N, 'N', 0x31, false, 0},
    {SDL_SCANCODE_O, 'O', 0x18, false, 0},
    {SDL_SCANCODE_P, 'P', 0x19, false, 0},
    {SDL_SCANCODE_Q, 'Q', 0x10, false, 0},
    {SDL_SCANCODE_R, 'R', 0x13, false, 0},
    {SDL_SCANCODE_S, 'S', 0x1F, false, 0},
    {SDL_SCANCODE_T, 'T', 0x14, false, 0},
    {SDL_SCANCODE_U, 'U', 0x16, false, 0},
    {SDL_SCANCODE_V, 'V', 0x2F, false, 0},
    {SDL_SCANCODE_W, 'W', 0x11, false, 0},
    {SDL_SCANCODE_X, 'X', 0x2D, false, 0},
    {SDL_SCANCODE_Y, 'Y', 0x15, false, 0},
    {SDL_SCANCODE_Z, 'Z', 0x2C, false, 0},
    {SDL_SCANCODE_1, '1', 0x02, false, 0},
    {SDL_SCANCODE_2, '2', 0x03, false, 0},
    {SDL_SCANCODE_3, '3', 0x04, false, 0},
    {SDL_SCANCODE_4, '4', 0x05, false, 0},
    {SDL_SCANCODE_5, '5', 0x06, false, 0},
    {SDL_SCANCODE_6, '6', 0x07, false, 0},
    {SDL_SCANCODE_7, '7', 0x08, false, 0},
    {SDL_SCANCODE_8, '8', 0x09, false, 0},
    {SDL_SCANCODE_9, '9', 0x0A, false, 0},
    {SDL_SCANCODE_0, '0', 0x0B, false, 0},
    {SDL_SCANCODE_RETURN, VK_RETURN, 0x1C, false, 0},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE, 0x01, false, 0},
    {SDL_SCANCODE_BACKSPACE, VK_BACK, 0x0E, false, 0},
    {SDL_SCANCODE_TAB, VK_TAB, 0x0F, false, 0},
    {SDL_SCANCODE_SPACE, VK_SPACE, 0x39, false, 0},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS, 0x0C, false, 0},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS, 0x0D, false, 0},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4, 0x1A, false, 0},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6, 0x1B, false, 0},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5, 0x2B, false, 0},
    {SDL_SCANCODE_NONUSHASH, VK_OEM_5, 0x2B, false, 0},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1, 0x27, false, 0},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7, 0x28, false, 0},
    {SDL_SCANCODE_GRAVE, VK_OEM_3, 0x29, false, 0},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA, 0x33, false, 0},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD, 0x34, false, 0},
    {SDL_SCANCODE_SLASH, VK_OEM_2, 0x35, false, 0},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL, 0x3A, false, 0},
    {SDL_SCANCODE_F1, VK_F1, 0x3B, false, 0},
    {SDL_SCANCODE_F2, VK_F2, 0x3C, false, 0},
    {SDL_SCANCODE_F3, VK_F3, 0x3D, false, 0},
    {SDL_SCANCODE_F4, VK_F4, 0x3E, false, 0},
    {SDL_SCANCODE_F5, VK_F5, 0x3F, false, 0},
    {SDL_SCANCODE_F6, VK_F6, 0x40, false, 0},
    {SDL_SCANCODE_F7, VK_F7, 0x41, false, 0},
    {SDL_SCANCODE_F8, VK_F8, 0x42, false, 0},
    {SDL_SCANCODE_F9, VK_F9, 0x43, false, 0},
    {SDL_SCANCODE_F10, VK_F10, 0x44, false, 0},
    {SDL_SCANCODE_F11, VK_F11, 0x57, false, 0},
    {SDL_SCANCODE_F12, VK_F12, 0x58, false, 0},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT, 0x37, true, 0},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL, 0x46, false, 0},
    {SDL_SCANCODE_PAUSE, VK_PAUSE, 0x45, false, 0},
    {SDL_SCANCODE_INSERT, VK_INSERT, 0x52, true, 0},
    {SDL_SCANCODE_HOME, VK_HOME, 0x47, true, 0},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR, 0x49, true, 0},
    {SDL_SCANCODE_DELETE, VK_DELETE, 0x53, true, 0},
    {SDL_SCANCODE_END, VK_END, 0x4F, true, 0},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT, 0x51, true, 0},
    {SDL_SCANCODE_RIGHT, VK_RIGHT, 0x4D, true, 0},
    {SDL_SCANCODE_LEFT, VK_LEFT, 0x4B, true, 0},
    {SDL_SCANCODE_DOWN, VK_DOWN, 0x50, true, 0},
    {SDL_SCANCODE_UP, VK_UP, 0x48, true, 0},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK, 0x45, true, 0},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE, 0x35, true, 0},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY, 0x37, false, 0},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT, 0x4A, false, 0},
    {SDL_SCANCODE_KP_PLUS, VK_ADD, 0x4E, false, 0},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN, 0x1C, true, 0},
    {SDL_SCANCODE_KP_1, VK_NUMPAD1, 0x4F, false, VK_END},
    {SDL_SCANCODE_KP_2, VK_NUMPAD2, 0x50, false, VK_DOWN},
    {SDL_SCANCODE_KP_3, VK_NUMPAD3, 0x51, false, VK_NEXT},
    {SDL_SCANCODE_KP_4, VK_NUMPAD4, 0x4B, false, VK_LEFT},
    {SDL_SCANCODE_KP_5, VK_NUMPAD5, 0x4C, false, VK_CLEAR},
    {SDL_SCANCODE_KP_6, VK_NUMPAD6, 0x4D, false, VK_RIGHT},
    {SDL_SCANCODE_KP_7, VK_NUMPAD7, 0x47, false, VK_HOME},
    {SDL_SCANCODE_KP_8, VK_NUMPAD8, 0x48, false, VK_UP},
    {SDL_SCANCODE_KP_9, VK_NUMPAD9, 0x49, false, VK_PRIOR},
    {SDL_SCANCODE_KP_0, VK_NUMPAD0, 0x52, false, VK_INSERT},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, 0x53, false, VK_DELETE},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102, 0x56, false, 0},
    {SDL_SCANCODE_APPLICATION, VK_APPS, 0x5D, true, 0},
    {SDL_SCANCODE_LCTRL, VK_CONTROL, 0x1D, false, 0},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT, 0x2A, false, 0},
    {SDL_SCANCODE_LALT, VK_MENU, 0x38, false, 0},
    {SDL_SCANCODE_LGUI, VK_LWIN, 0x5B, true, 0},
    {SDL_SCANCODE_RCTRL, VK_CONTROL, 0x1D, true, 0},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT, 0x36, false, 0},
    {SDL_SCANCODE_RALT, VK_MENU, 0x38, true, 0},
    {SDL_SCANCODE_RGUI, VK_RWIN, 0x5C, true, 0},
};

// Linear search by physical key. The result points into the static table, so it stays valid; null
// means the key has no row.
const Key* FindKey(SDL_Scancode scancode) {
  for (const Key& k : kKeys) {
    if (k.scancode == scancode) return &k;
  }
  return nullptr;
}

// Input state as the events arrive (Windows' asynchronous state), read on the video thread
// only: physical keys held (by scan code) and mouse buttons held (MK_ bits).
bool g_ScanDown[SDL_NUM_SCANCODES];
// Changed by TranslateButton before the message is built, so MouseKeys sees the state after the
// press or release.
WORD g_Buttons = 0;
// Set while PumpSdlEvents runs, so that a nested call from something it calls returns at once
// instead of translating events out of order.
bool g_Pumping = false;
// Entered text: wanted on or off (any thread), and as SDL has it (video thread).
std::atomic<bool> g_TextWanted{true};
// A window to raise and focus at the next pump (RequestFocus).
std::atomic<HWND> g_FocusRequest{nullptr};
// Starts equal to g_TextWanted, so the first pump calls SDL's text functions only if someone has
// changed the wish by then.
bool g_TextApplied = true;
// The input method's composition, and the keys whose layout character differs from the
// US one (the last key-down's among them).
std::mutex g_CompositionMutex;
// Guarded by g_CompositionMutex, as the pump writes it while Composition() copies it for a caller.
std::u16string g_Composition;
// The layout character of each key whose character differs from the US one, else 0.
std::atomic<uint32_t> g_LayoutChar[256];
// Carries one fact from TranslateKey to the TranslateText that follows: whether the key's text has
// to be sent as WM_CHAR here.
bool g_LastDownDiffers = false;

// Guards both g_Cursor and g_Warp. It isn't recursive, so code holding it must not call
// CursorScreenPosition or NoteCursor.
std::mutex g_CursorMutex;
// In screen coordinates: the last position noted from a mouse event or set through
// SetCursorScreenPosition.
POINT g_Cursor{0, 0};
// A cursor move made by the program, whose motion event is still expected. The position is in the
// coordinates of the SDL window sdlId, as motion events report it.
struct Warp {
  bool pending = false;
  uint32_t sdlId = 0;
  int x = 0;
  int y = 0;
};
// There is a single slot, so a newer warp replaces one whose echo hasn't come yet.
Warp g_Warp;  // under g_CursorMutex
std::atomic<tzp::win::RawMouseSink> g_RawSink{nullptr};

// The pointer is loaded once, so a sink removed by another thread between the test and the call
// can't turn into a call through null. The sink runs inside the pump, with no lock of these
// functions held.
void Raw(const tzp::win::RawMouse& event) {
  tzp::win::RawMouseSink sink = g_RawSink.load();
  if (sink != nullptr) sink(event);
}

// Whether a motion event is the echo of our own warp (it is then forgotten).
bool IsWarpEcho(const SDL_MouseMotionEvent& e) {
  std::lock_guard<std::mutex> lock(g_CursorMutex);
  if (!g_Warp.pending) return false;
  // Only an exact match of window and position counts. Other motion arriving before the echo
  // leaves the warp pending and is still reported as raw movement.
  if (e.windowID == g_Warp.sdlId && e.x == g_Warp.x && e.y == g_Warp.y) {
    // One warp swallows one event; a later real move to the same spot counts as movement again.
    g_Warp.pending = false;
    return true;
  }
  return false;
}

// While a window has the capture, mouse input goes to it in its client coordinates.
HWND Captured(HWND window, int* x, int* y) {
  HWND capture = tzp::win::CaptureWindow();
  if (capture == nullptr || capture == window || window == nullptr) return window;
  // Goes through screen coordinates: with the window's origin at (100,100) and the capturing one's
  // at (300,150), the point (10,20) becomes (-190,-30). Negative results are normal here.
  const POINT from = tzp::win::ClientOrigin(window);
  const POINT to = tzp::win::ClientOrigin(capture);
  *x += from.x - to.x;
  *y += from.y - to.y;
  return capture;
}

bool Held(SDL_Scancode a, SDL_Scancode b) { return g_ScanDown[a] || g_ScanDown[b]; }
bool ShiftHeld() { return Held(SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT); }
bool CtrlHeld() { return Held(SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL); }
bool AltHeld() { return Held(SDL_SCANCODE_LALT, SDL_SCANCODE_RALT); }

// Builds the key-state word of mouse messages: held buttons plus Shift and Ctrl. Alt has no MK_
// bit and is left out.
WORD MouseKeys() {
  WORD keys = g_Buttons;
  if (ShiftHeld()) keys |= MK_SHIFT;
  if (CtrlHeld()) keys |= MK_CONTROL;
  return keys;
}

// x goes in the low word and y in the high one, each as a signed 16-bit value: -190 is stored as
// 0xFF42 and reads back as -190 through a SHORT. The cast to WORD keeps a negative x from spilling
// into y.
LPARAM PackClient(int x, int y) { return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)), static_cast<WORD>(static_cast<SHORT>(y))); }

// The origin is fetched before the lock is taken, so no call into the window code happens while
// g_CursorMutex is held.
void NoteCursor(HWND window, int x, int y) {
  const POINT origin = tzp::win::ClientOrigin(window);
  std::lock_guard<std::mutex> lock(g_CursorMutex);
  g_Cursor = POINT{origin.x + x, origin.y + y};
}

// Puts a message into the window's queue, or drops it if the window no longer exists. Time and
// cursor position are stamped here, so mouse handlers must call NoteCursor first. The toggles are
// lock-key bits from TranslateKey; the other callers pass -1 because they have no such state.
void QueueInputFor(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int toggles) {
  const tzp::win::WindowView view = tzp::win::ViewWindow(window);
  if (!view.exists) return;
  tzp::win::QueueInput(*view.queue, MSG{window, message, wParam, lParam, GetTickCount(), tzp::win::CursorScreenPosition()},
                       toggles);
}

// The window an SDL event names, or the active window for keyboard and wheel input.
HWND TargetOf(Uint32 windowId, bool focusInput) {
  HWND window = tzp::WindowFromSdlId(windowId);
  if (focusInput) {
    HWND active = GetActiveWindow();
    // An active window that still exists wins over the one SDL names; otherwise the event's own
    // window is used, which may be null.
    if (active != nullptr && tzp::win::ViewWindow(active).exists) return active;
  }
  return window;
}

// Turns one key event into a key message. It updates the held state first, then picks the virtual
// key, the plain or system message and the packed lParam, and on a key-down also records the
// layout character that TranslateText depends on.
void TranslateKey(const SDL_KeyboardEvent& e) {
  const Key* key = FindKey(e.keysym.scancode);
  if (key == nullptr) return;
  const bool down = e.type == SDL_KEYDOWN;
  // Read before the next line overwrites it; it tells a repeated key-down from a first one. The
  // update comes before the window lookup, so modifiers stay right even when no window takes the
  // key.
  const bool wasDown = g_ScanDown[e.keysym.scancode];
  g_ScanDown[e.keysym.scancode] = down;
  HWND window = TargetOf(e.windowID, true);
  if (window == nullptr) return;
  const bool numLock = (e.keysym.mod & KMOD_NUM) != 0;
  // Keypad 7 gives VK_NUMPAD7 with Num Lock on and VK_HOME with it off. The scan code stays 0x47
  // without the extended flag, which still sets it apart from the real Home key.
  const BYTE vk = key->numpadOff != 0 && !numLock ? key->numpadOff : key->vk;
  const bool alt = AltHeld();
  // When Alt itself is released, g_ScanDown is already cleared and alt is false. This brings it
  // back, so Alt's own release is a WM_SYSKEYUP like its press was a WM_SYSKEYDOWN.
  const bool altBefore = alt || (!down && key->vk == VK_MENU);
  // F10 is a system key with or without Alt. Otherwise Alt must be held without Ctrl: Alt+F4 is a
  // system key, Ctrl+Alt+Q is not, since Windows treats Ctrl+Alt as AltGr.
  const bool system = vk == VK_F10 || ((down ? alt : altBefore) && !CtrlHeld());
  UINT message = 0;
  if (down) {
    message = system ? WM_SYSKEYDOWN : WM_KEYDOWN;
  } else {
    message = system ? WM_SYSKEYUP : WM_KEYUP;
  }
  if (down) {
    // The layout's character of the key against the US one (letters compared unshifted).
    const SDL_Keycode sym = e.keysym.sym;
    const wchar_t us = tzp::win::UsCharOfKey(vk);
    // SDL marks keycodes that have no character, such as F1 or the arrows, with
    // SDLK_SCANCODE_MASK, so they never count as layout characters.
    const bool printable = sym >= 0x20 && sym != 0x7F && (sym & SDLK_SCANCODE_MASK) == 0;
    // On a German layout the key with virtual code 'Y' reports 'z', which differs from the US 'y'.
    // A key without a US character gives a value below 0x20 and is left out.
    const bool differs = printable && us >= 0x20 && static_cast<wchar_t>(sym) != us;
    // Storing 0 for an equal character also removes what an earlier layout left for this key.
    g_LayoutChar[vk].store(differs ? static_cast<uint32_t>(sym) : 0u);
    g_LastDownDiffers = differs;
  }
  // Bit 30 is the state before the message: set for each release, and for a press only if the key
  // was already down.
  const bool previous = down ? (e.repeat != 0 || wasDown) : true;
  // The repeat count is always 1. A first press of A (scan 0x1E) gives 0x001E0001 and its release
  // 0xC01E0001; a first press of the right arrow gives 0x014D0001 with the extended bit.
  const DWORD lParam = 1u | (static_cast<DWORD>(key->scan) << 16) | (key->extended ? 1u << 24 : 0u) |
                       (alt ? 1u << 29 : 0u) | (previous ? 1u << 30 : 0u) | (down ? 0u : 1u << 31);
  // Bit 0 is Caps Lock, bit 1 Num Lock and bit 2 Scroll Lock, taken from this event so that they
  // belong to the moment of the key and not to when the message is read.
  const int toggles = ((e.keysym.mod & KMOD_CAPS) != 0 ? 1 : 0) | (numLock ? 2 : 0) |
                      ((e.keysym.mod & KMOD_SCROLL) != 0 ? 4 : 0);
  QueueInputFor(window, message, vk, static_cast<LPARAM>(static_cast<DWORD>(lParam)), toggles);
}

// Text that the keyboard or an input method enters. A text of one printable ASCII character
// is the character of the key just pressed, which TranslateMessage makes from the key-down
// message; every other text (Chinese committed by an input method, characters of other
// layouts and dead keys) comes as WM_CHAR messages of its UTF-16 units, a character beyond
// the BMP as a surrogate pair, high unit first.
void TranslateText(const SDL_TextInputEvent& e) {
  // Events queued before SDL was told to stop can still arrive after text input was turned off;
  // they are dropped here.
  if (!g_TextWanted.load()) return;
  {
    std::lock_guard<std::mutex> lock(g_CompositionMutex);
    // Entered text ends the composition, even when the text itself is then left to
    // TranslateMessage.
    g_Composition.clear();
  }
  // The length is bounded by the size of SDL's fixed array, so the read stops there even without a
  // terminator.
  const std::wstring text = tzp::Utf8ToWide(std::string(e.text, strnlen(e.text, sizeof e.text)));
  const bool single = text.size() == 1 && text[0] >= 0x20 && text[0] < 0x7F;
  // A single printable ASCII character is made by TranslateMessage, unless the layout
  // gives the key another character than the US one.
  if (text.empty() || (single && !g_LastDownDiffers)) return;
  // The mark is used up: another single ASCII character gets through only after another key-down
  // whose character differs.
  g_LastDownDiffers = false;
  HWND window = TargetOf(e.windowID, true);
  if (window == nullptr) return;
  // U+1F600 becomes two messages, 0xD83D and then 0xDE00. The lParam carries just a repeat count
  // of 1, as there may be no key behind the text.
  for (WCHAR unit : tzp::WideToUtf16(text)) QueueInputFor(window, WM_CHAR, static_cast<WPARAM>(unit), 1, -1);
}

// An input method's composition: kept for ImmGetCompositionStringW and announced to the
// window as WM_IME_COMPOSITION (GCS_COMPSTR).
void TranslateEditing(const SDL_TextEditingEvent& e) {
  if (!g_TextWanted.load()) return;
  const std::wstring text = tzp::Utf8ToWide(std::string(e.text, strnlen(e.text, sizeof e.text)));
  {
    std::lock_guard<std::mutex> lock(g_CompositionMutex);
    // Stored before the message is queued, so a window handling it finds this composition or a
    // newer state. An empty text clears the composition and is announced as well.
    g_Composition = tzp::WideToUtf16(text);
  }
  HWND window = TargetOf(e.windowID, true);
  if (window != nullptr) QueueInputFor(window, 0x010F, 0, 0x0008, -1);
}

// Updates the held buttons, reports to the raw sink, then queues the window message. The target is
// the window SDL names, not the active one, unless another window has the capture.
void TranslateButton(const SDL_MouseButtonEvent& e) {
  HWND window = TargetOf(e.windowID, false);
  if (window == nullptr) return;
  UINT down = 0;
  WORD bit = 0;
  WORD xbutton = 0;
  switch (e.button) {
    case SDL_BUTTON_LEFT:
      down = WM_LBUTTONDOWN;
      bit = MK_LBUTTON;
      break;
    case SDL_BUTTON_RIGHT:
      down = WM_RBUTTONDOWN;
      bit = MK_RBUTTON;
      break;
    case SDL_BUTTON_MIDDLE:
      down = WM_MBUTTONDOWN;
      bit = MK_MBUTTON;
      break;
    case SDL_BUTTON_X1:
      down = WM_XBUTTONDOWN;
      bit = MK_XBUTTON1;
      xbutton = XBUTTON1;
      break;
    case SDL_BUTTON_X2:
      down = WM_XBUTTONDOWN;
      bit = MK_XBUTTON2;
      xbutton = XBUTTON2;
      break;
    default:
      return;
  }
  const bool pressed = e.state == SDL_PRESSED;
  if (pressed) {
    g_Buttons |= bit;
  } else {
    g_Buttons &= static_cast<WORD>(~bit);
  }
  // The raw event has no position and ignores the capture. Its time is SDL's event timestamp,
  // whereas the queued message gets GetTickCount.
  tzp::win::RawMouse raw;
  raw.button = e.button == SDL_BUTTON_LEFT ? 0 : e.button == SDL_BUTTON_RIGHT ? 1 : e.button == SDL_BUTTON_MIDDLE ? 2
               : e.button == SDL_BUTTON_X1 ? 3 : 4;
  raw.down = pressed;
  raw.time = e.timestamp;
  Raw(raw);
  // Windows numbers each button's messages in a row: down, up, double click. For the left button
  // these are 0x0201, 0x0202 and 0x0203, hence the + 1 here and the + 2 below.
  UINT message = pressed ? down : down + 1;
  // Every second click of a series is a double click, for classes that ask for them.
  if (pressed && e.clicks >= 2 && e.clicks % 2 == 0 && (tzp::win::ViewWindow(window).classStyle & CS_DBLCLKS) != 0) {
    // Replaces the down message rather than adding to it: four quick presses give down, double
    // click, down, double click. The class style tested is that of the window under the cursor,
    // before the capture redirects the message.
    message = down + 2;
  }
  // Must come before Captured, which replaces the window the event's coordinates belong to, and
  // before queueing, which stamps the cursor position.
  NoteCursor(window, e.x, e.y);
  int x = e.x, y = e.y;
  window = Captured(window, &x, &y);
  QueueInputFor(window, message, MAKEWPARAM(MouseKeys(), xbutton), PackClient(x, y), -1);
}

void TranslateMotion(const SDL_MouseMotionEvent& e) {
  // IsWarpEcho comes first so that the echo is used up even when its relative motion is zero. An
  // echo only skips the raw report; the cursor is still noted and WM_MOUSEMOVE still sent.
  if (!IsWarpEcho(e) && (e.xrel != 0 || e.yrel != 0)) {
    tzp::win::RawMouse raw;
    raw.dx = e.xrel;
    raw.dy = e.yrel;
    raw.time = e.timestamp;
    Raw(raw);
  }
  HWND window = TargetOf(e.windowID, false);
  if (window == nullptr) return;
  NoteCursor(window, e.x, e.y);
  int x = e.x, y = e.y;
  window = Captured(window, &x, &y);
  QueueInputFor(window, WM_MOUSEMOVE, MouseKeys(), PackClient(x, y), -1);
}

void TranslateWheel(const SDL_MouseWheelEvent& e) {
  // Two windows matter: the event's position belongs to the one SDL names, while the message goes
  // to the active one.
  HWND under = tzp::WindowFromSdlId(e.windowID);
  HWND window = TargetOf(e.windowID, true);
  if (window == nullptr) return;
  // The fractional value is preferred when there is one: half a notch gives 60. Without it whole
  // notches count, so y = -2 gives -240.
  long delta = e.preciseY != 0.0f ? std::lround(e.preciseY * WHEEL_DELTA) : static_cast<long>(e.y) * WHEEL_DELTA;
  if (e.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
  // Purely horizontal scrolling ends here, as only the vertical axis is read.
  if (delta == 0) return;
  tzp::win::RawMouse raw;
  raw.wheel = static_cast<int>(delta);
  raw.time = e.timestamp;
  Raw(raw);
  // The message holds the delta in a signed 16-bit word: 274 notches would be 32880 and wrap to a
  // negative value. The raw sink has already received the full number.
  if (delta > 32767) delta = 32767;
  if (delta < -32768) delta = -32768;
  if (under != nullptr) NoteCursor(under, e.mouseX, e.mouseY);
  // The wheel reports the cursor in screen coordinates.
  const POINT cursor = tzp::win::CursorScreenPosition();
  QueueInputFor(window, WM_MOUSEWHEEL, MAKEWPARAM(MouseKeys(), static_cast<WORD>(static_cast<SHORT>(delta))),
                PackClient(cursor.x, cursor.y), -1);
}

// Size, focus and exposure changes go straight to the window layer during the pump; only the close
// request is queued as a message.
void TranslateWindowEvent(const SDL_WindowEvent& e) {
  HWND window = tzp::WindowFromSdlId(e.windowID);
  if (window == nullptr) return;
  switch (e.event) {
    case SDL_WINDOWEVENT_MOVED:
      tzp::win::OnSdlMoved(window, e.data1, e.data2);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      tzp::win::OnSdlResized(window, e.data1, e.data2);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      tzp::win::OnSdlSizeState(window, SIZE_MINIMIZED);
      break;
    case SDL_WINDOWEVENT_MAXIMIZED:
      tzp::win::OnSdlSizeState(window, SIZE_MAXIMIZED);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      tzp::win::OnSdlSizeState(window, SIZE_RESTORED);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      tzp::win::OnSdlExposed(window);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      tzp::win::Activate(window);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      tzp::win::Deactivate(window);
      break;
    case SDL_WINDOWEVENT_CLOSE: {
      const POINT cursor = tzp::win::CursorScreenPosition();
      // Sent as the system command that a title bar's close button gives, so the window's own
      // handling decides whether it closes.
      QueueInputFor(window, WM_SYSCOMMAND, SC_CLOSE, PackClient(cursor.x, cursor.y), -1);
      break;
    }
    default:
      break;
  }
}

void Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      TranslateKey(e.key);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      TranslateButton(e.button);
      break;
    case SDL_MOUSEMOTION:
      TranslateMotion(e.motion);
      break;
    case SDL_MOUSEWHEEL:
      TranslateWheel(e.wheel);
      break;
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(e.window);
      break;
    case SDL_TEXTINPUT:
      TranslateText(e.text);
      break;
    case SDL_TEXTEDITING:
      TranslateEditing(e.edit);
      break;
    default:
      break;  // composition, quit requests and the rest have no message here
  }
}

}  // namespace

namespace tzp {
namespace win {

// Brings SDL up to date with the wishes other threads left in atomics, then translates the waiting
// events, then serves a focus request. SDL's event pump has to run on the video thread, so calls
// from other threads do nothing.
void PumpSdlEvents() {
  if (g_Pumping || !IsVideoThread()) return;
  g_Pumping = true;
  const bool wanted = g_TextWanted.load();
  // SDL is called only on a change, however often SetTextInput was called between two pumps.
  if (wanted != g_TextApplied) {
    g_TextApplied = wanted;
    if (wanted) SDL_StartTextInput();
    else SDL_StopTextInput();
  }
  SDL_PumpEvents();
  SDL_Event events[64];
  int count = 0;
  // Takes events out in batches of up to 64 until none are left, so events pushed during
  // translation are handled in the same pump. SDL_PeepEvents doesn't gather new input itself,
  // hence the SDL_PumpEvents before it; an error returns a negative count and ends the loop.
  while ((count = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0) {
    for (int i = 0; i < count; ++i) Translate(events[i]);
  }
  // The exchange takes the request, so each is served once and only the latest of several counts.
  // It comes after the events so that focus changes already waiting are translated first.
  if (HWND focus = g_FocusRequest.exchange(nullptr)) {
    if (SDL_Window* sdl = tzp::WindowSdlHandle(focus)) {
      SDL_RaiseWindow(sdl);
      SDL_SetWindowInputFocus(sdl);
    }
    // Also done for a window without an SDL window, which can be active but can't be raised.
    Activate(focus);
  }
  tzp::TickCursor();
  // Any early return added above must reset this too, or all later pumps would do nothing.
  g_Pumping = false;
}

bool SetTextInput(bool on) { return g_TextWanted.exchange(on); }

// A null window leaves an earlier request standing instead of cancelling it.
void RequestFocus(HWND window) {
  if (window != nullptr) g_FocusRequest.store(window);
}

bool TextInputOn() { return g_TextWanted.load(); }

std::u16string Composition() {
  std::lock_guard<std::mutex> lock(g_CompositionMutex);
  return g_Composition;
}

// The range check guards the array index. 0 stands for a code out of range, a key not pressed yet
// and a character equal to the US one.
wchar_t LayoutChar(int vk) { return vk >= 0 && vk < 256 ? static_cast<wchar_t>(g_LayoutChar[vk].load()) : 0; }

POINT CursorScreenPosition() {
  std::lock_guard<std::mutex> lock(g_CursorMutex);
  return g_Cursor;
}

void SetCursorScreenPosition(POINT screen) {
  std::lock_guard<std::mutex> lock(g_CursorMutex);
  g_Cursor = screen;
}

// Has to be called before the warp's motion event is translated, or IsWarpEcho takes that event
// for real movement.
void NoteWarp(uint32_t sdlId, int x, int y) {
  std::lock_guard<std::mutex> lock(g_CursorMutex);
  g_Warp = Warp{true, sdlId, x, y};
}

void SetRawMouseSink(RawMouseSink sink) { g_RawSink.store(sink); }

}  // namespace win

// Only queues the event; it takes effect at a later pump. SDL returns 1 when it was added, 0 when
// a filter dropped it and a negative value on error, so only 1 counts as success.
bool PushSdlEvent(SDL_Event* event) {
  if (event == nullptr || !InitSdlVideo()) return false;
  return SDL_PushEvent(event) == 1;
}

}  // namespace tzp

namespace {

// The main block's key of a virtual-key code (the numeric keypad's only for its own codes).
const Key* KeyOfVk(int vk) {
  // The first row wins, so VK_RETURN is the main Enter and VK_CONTROL the left Ctrl. numpadOff
  // isn't compared, so VK_HOME finds the real Home key and not keypad 7.
  for (const Key& k : kKeys) {
    if (k.vk == vk) return &k;
  }
  return nullptr;
}

bool PushKey(uint32_t sdlId, const Key& key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = sdlId;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = key.scancode;
  // The US keycode of the key: a character key's unshifted character, else SDL's own.
  const wchar_t us = tzp::win::UsCharOfKey(key.vk);
  // 'A' gets the keycode 'a' and F1 gets SDL's scancode-based one. As it equals the US character,
  // TranslateKey records no layout difference for injected keys.
  e.key.keysym.sym = us >= 0x20 && us < 0x7F ? static_cast<SDL_Keycode>(us) : SDL_SCANCODE_TO_KEYCODE(key.scancode);
  // Num Lock counts as on, otherwise TranslateKey would turn an injected VK_NUMPAD7 into VK_HOME.
  e.key.keysym.mod = KMOD_NUM;
  return tzp::PushSdlEvent(&e);
}

}  // namespace

namespace tzp {

bool InjectMouseMove(HWND window, int x, int y) {
  const uint32_t id = WindowSdlId(window);
  if (id == 0) return false;
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = id;
  e.motion.x = x;
  e.motion.y = y;
  const POINT cursor = win::CursorScreenPosition();
  const POINT origin = win::ClientOrigin(window);
  // Movement since the last noted cursor position: with the origin's x at 100, x = 20 and the
  // cursor at 110 it is 10. TranslateMotion needs it to be non-zero to report raw movement.
  e.motion.xrel = origin.x + x - cursor.x;
  e.motion.yrel = origin.y + y - cursor.y;
  e.motion.state = 0;
  return PushSdlEvent(&e);
}

bool InjectMouseButton(HWND window, int button, bool down, int x, int y, int clicks) {
  static const Uint8 kButtons[3] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
  const uint32_t id = WindowSdlId(window);
  if (id == 0 || button < 0 || button > 2) return false;
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = id;
  e.button.button = kButtons[button];
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  // Kept within 1 to 255 to fit SDL's 8-bit field: 0 becomes 1 and 300 becomes 255. Passing 2 on a
  // press makes a double click for classes that ask for them.
  e.button.clicks = static_cast<Uint8>(clicks < 1 ? 1 : clicks > 255 ? 255 : clicks);
  e.button.x = x;
  e.button.y = y;
  return PushSdlEvent(&e);
}

bool InjectWheel(HWND window, int notches) {
  const uint32_t id = WindowSdlId(window);
  if (id == 0) return false;
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = id;
  // preciseY stays 0, so TranslateWheel falls back on whole notches: 2 gives a delta of 240.
  e.wheel.y = notches;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  const POINT cursor = win::CursorScreenPosition();
  const POINT origin = win::ClientOrigin(window);
  // The screen position is turned back into client coordinates, so that noting it in
  // TranslateWheel leaves the cursor where it is.
  e.wheel.mouseX = cursor.x - origin.x;
  e.wheel.mouseY = cursor.y - origin.y;
  return PushSdlEvent(&e);
}

bool InjectKey(HWND window, int vk, bool down) {
  const uint32_t id = WindowSdlId(window);
  const Key* key = KeyOfVk(vk);
  if (id == 0 || key == nullptr) return false;
  return PushKey(id, *key, down);
}

bool InjectChar(HWND window, wchar_t c) {
  const uint32_t id = WindowSdlId(window);
  // Control characters are keys (InjectKey), not text.
  if (id == 0 || c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF)) return false;
  // An ASCII character is played as a whole keystroke, because TranslateText leaves such
  // characters to the key-down message; the text event alone may produce nothing.
  if (c < 0x7F) {
    const Key* key = nullptr;
    bool shift = false;
    for (const Key& k : kKeys) {
      // Skips the keypad digits and the extended keys, so '1' comes from the top row and '/' from
      // the main key. The keypad's minus, plus and multiply pass this test but stand after the
      // main keys that give the same characters.
      if (k.numpadOff != 0 || k.extended) continue;
      if (win::UsCharOfKey(k.vk) == c) {
        key = &k;
        break;
      }
      if (win::ShiftedUsCharOfKey(k.vk) == c) {
        key = &k;
        shift = true;
        break;
      }
    }
    const Key* shiftKey = FindKey(SDL_SCANCODE_LSHIFT);
    if (key == nullptr || shiftKey == nullptr) return false;
    bool ok = true;
    // The order is that of a real keyboard: Shift down, key down, text, key up, Shift up. Each
    // push stands before && ok, so it runs even if an earlier one failed, and the releases are
    // still sent.
    if (shift) ok = PushKey(id, *shiftKey, true) && ok;
    ok = PushKey(id, *key, true) && ok;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = id;
    text.text.text[0] = static_cast<char>(c);
    ok = PushSdlEvent(&text) && ok;
    ok = PushKey(id, *key, false) && ok;
    if (shift) ok = PushKey(id, *shiftKey, false) && ok;
    return ok;
  }
  // Other characters have no key here and go as text alone, which TranslateText turns into WM_CHAR
  // messages.
  const std::string utf8 = WideToUtf8(std::wstring(1, c));
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.windowID = id;
  // The size must stay below the array's, so that the last byte of the zeroed array remains as the
  // terminator.
  if (utf8.empty() || utf8.size() >= sizeof text.text.text) return false;
  std::memcpy(text.text.text, utf8.data(), utf8.size());
  return PushSdlEvent(&text);
}

}  // namespace tzp
