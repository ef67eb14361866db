// The per-thread message queues, the message calls and the keyboard state.
#include "tzp_message.h"

#include <algorithm>
#include <chrono>

#include "tzp_cursor.h"
#include "tzp_time.h"
#include "tzp_message_ime.h"
#include "tzp_window_local.h"

namespace {

using tzp::win::Queue;

// Created by ThisQueue on first use. Ownership is shared, so a thread posting here holds its own
// reference and can finish even if the owning thread ends meanwhile.
thread_local std::shared_ptr<Queue> t_Queue;
// GetKeyState: bit 7 down, bit 0 toggled; updated as input messages are taken.
thread_local BYTE t_KeyState[256];

// Filter value for messages whose hwnd is null. It names no window, so MakeFilter and GetMessageW
// test for it before they look a window up.
HWND const kThreadOnly = reinterpret_cast<HWND>(-1);

// Both bounds at 0 switch the range off; otherwise both ends are included. With 0x0100 to 0x0109,
// WM_CHAR (0x0102) passes and WM_PAINT (0x000F) does not.
bool InRange(UINT message, UINT filterMin, UINT filterMax) {
  return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

struct Filter {
  HWND window;
  std::vector<HWND> allowed;  // the window and its descendants
  UINT min;
  UINT max;

  bool Passes(const MSG& msg) const {
    if (!InRange(msg.message, min, max)) return false;
    if (window == nullptr) return true;
    if (window == kThreadOnly) return msg.hwnd == nullptr;
    return std::find(allowed.begin(), allowed.end(), msg.hwnd) != allowed.end();
  }
};

// WM_CHAR and WM_SYSCHAR stay out: their wParam is a character, not a key code, so they must
// neither change the key state nor be translated again.
bool IsKeyMessage(UINT message) {
  return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
}

// Touches bit 7 only, so the toggle bit survives: releasing a key at 0x81 leaves 0x01.
void SetDown(int vk, bool down) {
  if (down) {
    t_KeyState[vk] |= 0x80;
  } else {
    t_KeyState[vk] &= 0x7F;
  }
}

// The left/right key behind a generic Shift, Ctrl or Alt message.
int SidedKey(int vk, LPARAM lParam) {
  // Bits 16 to 23 hold the scan code and bit 24 the extended flag. Right Shift is known by its own
  // scan code, 0x36; right Ctrl and right Alt share the left key's code and differ by the flag.
  const int scan = (lParam >> 16) & 0xFF;
  const bool extended = (lParam & (1 << 24)) != 0;
  switch (vk) {
    case VK_SHIFT:
      return scan == 0x36 ? VK_RSHIFT : VK_LSHIFT;
    case VK_CONTROL:
      return extended ? VK_RCONTROL : VK_LCONTROL;
    case VK_MENU:
      return extended ? VK_RMENU : VK_LMENU;
    default:
      return 0;
  }
}

// Updates the thread's keyboard state for an input message it has taken.
void NoteInput(const MSG& msg, int toggles) {
  if (IsKeyMessage(msg.message)) {
    const int vk = static_cast<int>(msg.wParam & 0xFF);
    const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    const bool repeat = (msg.lParam & (1 << 30)) != 0;
    // Bit 30 is set when the key was already down, so a held key flips its toggle once and not at
    // every repeat.
    if (down && !repeat) t_KeyState[vk] ^= 0x01;
    SetDown(vk, down);
    if (const int sided = SidedKey(vk, msg.lParam)) {
      SetDown(sided, down);
      // The line below reads the right-hand key as left + 1, which relies on each right code
      // following its left one (0xA0 and 0xA1 for Shift).
      const int left = vk == VK_SHIFT ? VK_LSHIFT : vk == VK_CONTROL ? VK_LCONTROL : VK_LMENU;
      // Recomputed after the sided key is updated: with both Shift keys held, releasing one leaves
      // VK_SHIFT down until the other is released too.
      SetDown(vk, (t_KeyState[left] & 0x80) != 0 || (t_KeyState[left + 1] & 0x80) != 0);
    }
  } else if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) {
    const WORD keys = LOWORD(msg.wParam);
    SetDown(VK_LBUTTON, (keys & MK_LBUTTON) != 0);
    SetDown(VK_RBUTTON, (keys & MK_RBUTTON) != 0);
    SetDown(VK_MBUTTON, (keys & MK_MBUTTON) != 0);
    SetDown(VK_XBUTTON1, (keys & MK_XBUTTON1) != 0);
    SetDown(VK_XBUTTON2, (keys & MK_XBUTTON2) != 0);
  }
  // Runs last, so a reported lock state overrides the flip made above; a negative value means none
  // was reported. Bits 0, 1 and 2 are Caps, Num and Scroll Lock: 3 sets the first two and clears
  // Scroll Lock, keeping each key's down bit.
  if (toggles >= 0) {
    const int keys[3] = {VK_CAPITAL, VK_NUMLOCK, VK_SCROLL};
    for (int i = 0; i < 3; ++i) {
      t_KeyState[keys[i]] = static_cast<BYTE>((t_KeyState[keys[i]] & 0x80) | ((toggles >> i) & 1));
    }
  }
}

// Takes the first message that passes the filter, in the queue's order. serial gets the
// queue's count of queued messages as it was when looked at.
bool Take(Queue& queue, const Filter& filter, bool remove, MSG* out, uint64_t* serial) {
  int toggles = -1;
  bool input = false;
  {
    // Guards the three queue sources and the serial together, so the serial matches exactly what
    // this search saw.
    std::lock_guard<std::mutex> lock(queue.mutex);
    *serial = queue.serial;
    auto posted = std::find_if(queue.posted.begin(), queue.posted.end(), [&](const MSG& m) { return filter.Passes(m); });
    if (posted != queue.posted.end()) {
      *out = *posted;
      if (remove) queue.posted.erase(posted);
      return true;
    }
    // Reached when no posted message passes the filter, even if others are still waiting in the
    // list.
    if (queue.quit) {
      *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(static_cast<UINT>(queue.quitCode)), 0, GetTickCount(),
                 tzp::win::CursorScreenPosition()};
      if (remove) queue.quit = false;
      return true;
    }
    auto in = std::find_if(queue.input.begin(), queue.input.end(),
                           [&](const Queue::Input& i) { return filter.Passes(i.msg); });
    if (in != queue.input.end()) {
      *out = in->msg;
      toggles = in->toggles;
      input = true;
      if (remove) queue.input.erase(in);
    }
  }
  // Done after the lock is released: SendTo can run a window procedure that posts to this same
  // queue, and locking a std::mutex twice on one thread would hang.
  if (input) {
    // A message only peeked at leaves the key state alone; it would otherwise be counted again
    // when it is removed, flipping its toggle back.
    if (remove) {
      NoteInput(*out, toggles);
      // The cursor shape is settled before the mouse message arrives (not while captured).
      if (out->message >= WM_MOUSEFIRST && out->message <= WM_MOUSELAST && out->message != WM_MOUSEWHEEL &&
          out->hwnd != nullptr && tzp::win::CaptureWindow() == nullptr) {
        tzp::win::SendTo(out->hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(out->hwnd),
                         MAKELPARAM(HTCLIENT, out->message));
      }
    }
    return true;
  }
  // WM_PAINT is made up here and not stored in the queue, so the range has to be tested
  // separately.
  if (!InRange(WM_PAINT, filter.min, filter.max)) return false;
  HWND paint = tzp::win::FindWindowToPaint(queue, filter.window, filter.allowed);
  if (paint == nullptr) return false;
  *out = MSG{paint, WM_PAINT, 0, 0, GetTickCount(), tzp::win::CursorScreenPosition()};
  return true;
}

// False for a window filter that names no window.
bool MakeFilter(HWND window, UINT filterMin, UINT filterMax, Filter* filter) {
  filter->window = window;
  filter->min = filterMin;
  filter->max = filterMax;
  if (window != nullptr && window != kThreadOnly) {
    filter->allowed = tzp::win::WindowAndDescendants(window);
    // A known window is in its own list, so an empty list means that the window does not exist.
    if (filter->allowed.empty()) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return false;
    }
  }
  return true;
}

// The character a key gives under the US layout, or 0.
wchar_t CharOfKey(int vk, bool shift, bool ctrl, bool caps) {
  if (vk >= 'A' && vk <= 'Z') {
    // Ctrl gives control codes whatever Shift and Caps Lock say: A gives 1, M gives 13, Z gives
    // 26.
    if (ctrl) return static_cast<wchar_t>(vk - 'A' + 1);
    // Shift and Caps Lock cancel out: either alone gives 'A', both together give 'a'.
    return static_cast<wchar_t>(shift != caps ? vk : vk - 'A' + 'a');
  }
  // Must come before the digit and table lookups, so that Ctrl with a key not named here gives no
  // character.
  if (ctrl) {
    switch (vk) {
      case VK_RETURN:
        return L'\n';
      case VK_BACK:
        return 0x7F;
      case VK_ESCAPE:
        return 0x1B;
      case VK_SPACE:
        return L' ';
      case VK_OEM_4:
        return 0x1B;
      case VK_OEM_5:
        return 0x1C;
      case VK_OEM_6:
        return 0x1D;
      default:
        return 0;
    }
  }
  // The string is indexed by digit, starting with 0: Shift+2 picks index 2, '@'.
  if (vk >= '0' && vk <= '9') return shift ? L")!@#$%^&*("[vk - '0'] : static_cast<wchar_t>(vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<wchar_t>('0' + vk - VK_NUMPAD0);
  struct Pair {
    int vk;
    wchar_t plain;
    wchar_t shifted;
  };
  static const Pair kKeys[] = {
      {VK_SPACE, L' ', L' '},       {VK_RETURN, L'\r', L'\r'},     {VK_BACK, 0x08, 0x08},
      {VK_TAB, L'\t', L'\t'},       {VK_ESCAPE, 0x1B, 0x1B},       {VK_OEM_1, L';', L':'},
      {VK_OEM_PLUS, L'=', L'+'},    {VK_OEM_COMMA, L',', L'<'},    {VK_OEM_MINUS, L'-', L'_'},
      {VK_OEM_PERIOD, L'.', L'>'},  {VK_OEM_2, L'/', L'?'},        {VK_OEM_3, L'`', L'~'},
      {VK_OEM_4, L'[', L'{'},       {VK_OEM_5, L'\\', L'|'},       {VK_OEM_6, L']', L'}'},
      {VK_OEM_7, L'\'', L'"'},      {VK_OEM_102, L'\\', L'|'},     {VK_MULTIPLY, L'*', L'*'},
      {VK_ADD, L'+', L'+'},         {VK_SUBTRACT, L'-', L'-'},     {VK_DECIMAL, L'.', L'.'},
      {VK_DIVIDE, L'/', L'/'},
  };
  // Keys missing from the table, such as the arrows and function keys, end at 0.
  for (const Pair& p : kKeys) {
    if (p.vk == vk) return shift ? p.shifted : p.plain;
  }
  return 0;
}

}  // namespace

namespace tzp {
namespace win {

// Letters come out in lower case: 'A' gives 'a'.
wchar_t UsCharOfKey(int vk) { return CharOfKey(vk, false, false, false); }

wchar_t ShiftedUsCharOfKey(int vk) { return CharOfKey(vk, true, false, false); }

// Needs no lock, since the pointer belongs to the calling thread.
std::shared_ptr<Queue> ThisQueue() {
  if (t_Queue == nullptr) t_Queue = std::make_shared<Queue>();
  return t_Queue;
}

void QueuePosted(Queue& queue, const MSG& msg) {
  {
    std::lock_guard<std::mutex> lock(queue.mutex);
    queue.posted.push_back(msg);
    // Raised under the mutex together with the change, so that a waiting GetMessageW cannot miss
    // it.
    ++queue.serial;
  }
  queue.ready.notify_all();
}

void QueueInput(Queue& queue, const MSG& msg, int toggles) {
  {
    std::lock_guard<std::mutex> lock(queue.mutex);
    // Only the newest entry may be replaced. A click between two moves keeps both, so the order of
    // moves and clicks is preserved.
    if (msg.message == WM_MOUSEMOVE && !queue.input.empty() && queue.input.back().msg.message == WM_MOUSEMOVE &&
        queue.input.back().msg.hwnd == msg.hwnd) {
      queue.input.back() = Queue::Input{msg, toggles};
    } else {
      queue.input.push_back(Queue::Input{msg, toggles});
    }
    ++queue.serial;
  }
  queue.ready.notify_all();
}

// Drops the window's posted messages and input, keeping the rest in order. A pending quit request
// is not tied to a window and stays.
void PurgeWindow(Queue& queue, HWND window) {
  std::lock_guard<std::mutex> lock(queue.mutex);
  queue.posted.erase(
      std::remove_if(queue.posted.begin(), queue.posted.end(), [&](const MSG& m) { return m.hwnd == window; }),
      queue.posted.end());
  queue.input.erase(std::remove_if(queue.input.begin(), queue.input.end(),
                                   [&](const Queue::Input& i) { return i.msg.hwnd == window; }),
                    queue.input.end());
}

}  // namespace win
}  // namespace tzp

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<Queue> queue;
  if (window == nullptr) {
    queue = tzp::win::ThisQueue();
  } else {
    queue = tzp::win::ViewWindow(window).queue;
    if (queue == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
  }
  tzp::win::QueuePosted(*queue, MSG{window, message, wParam, lParam, GetTickCount(), tzp::win::CursorScreenPosition()});
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  std::shared_ptr<Queue> queue = tzp::win::ThisQueue();
  {
    std::lock_guard<std::mutex> lock(queue->mutex);
    // Kept as a flag and not as a list entry, so that Take can rank it behind posted messages.
    queue->quit = true;
    queue->quitCode = exitCode;
    ++queue->serial;
  }
  queue->ready.notify_all();
}

BOOL PeekMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (msg == nullptr) return FALSE;
  Filter filter;
  if (!MakeFilter(window, filterMin, filterMax, &filter)) return FALSE;
  // Comes before Take, so that input already waiting in SDL can be found by this very call.
  tzp::win::PumpSdlEvents();
  uint64_t serial = 0;
  return Take(*tzp::win::ThisQueue(), filter, (removeFlags & PM_REMOVE) != 0, msg, &serial) ? TRUE : FALSE;
}

BOOL GetMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
  if (msg == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    // The error result is non-zero, so a message loop has to test for a result above 0, not just
    // for true.
    return -1;
  }
  Filter filter;
  if (!MakeFilter(window, filterMin, filterMax, &filter)) return -1;
  std::shared_ptr<Queue> queue = tzp::win::ThisQueue();
  for (;;) {
    tzp::win::PumpSdlEvents();
    uint64_t serial = 0;
    if (Take(*queue, filter, true, msg, &serial)) return msg->message == WM_QUIT ? 0 : 1;
    // A window filter may name a window destroyed meanwhile.
    if (window != nullptr && window != kThreadOnly && !tzp::win::ViewWindow(window).exists) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return -1;
    }
    // SDL has no way to wake this wait, so it is bounded: SDL is read again meanwhile.
    std::unique_lock<std::mutex> lock(queue->mutex);
    // Comparing with the serial Take saw closes the gap between the search and this wait: a
    // message queued in between makes the condition true at once.
    queue->ready.wait_for(lock, std::chrono::milliseconds(10), [&] { return queue->serial != serial; });
  }
}

BOOL TranslateMessage(const MSG* msg) {
  if (msg == nullptr || !IsKeyMessage(msg->message)) return FALSE;
  if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) {
    const bool shift = (t_KeyState[VK_SHIFT] & 0x80) != 0;
    const bool ctrl = (t_KeyState[VK_CONTROL] & 0x80) != 0;
    const bool alt = (t_KeyState[VK_MENU] & 0x80) != 0;
    const bool caps = (t_KeyState[VK_CAPITAL] & 0x01) != 0;
    // Ctrl with Alt is AltGr, which gives nothing under the US layout. A key whose
    // character under the current layout is not the US one gives the layout's character:
    // through the entered text (SDL_TEXTINPUT, shifted as the layout shifts it) while text
    // input is on, else from the layout's keycode here (letters shifted, other keys only
    // unshifted).
    const int vk = static_cast<int>(msg->wParam & 0xFF);
    // With Ctrl held the layout is skipped, so control codes come from CharOfKey.
    const wchar_t layout = ctrl ? 0 : tzp::win::LayoutChar(vk);
    wchar_t c = 0;
    if (layout == 0) {
      c = ctrl && alt ? 0 : CharOfKey(vk, shift, ctrl, caps);
    } else if (!tzp::win::TextInputOn()) {
      // For a layout letter 'q', Shift or Caps Lock alone gives 'Q', and both give 'q'.
      if (layout >= L'a' && layout <= L'z') c = shift != caps ? static_cast<wchar_t>(layout - L'a' + L'A') : layout;
      else if (!shift) c = layout;
    }
    if (c != 0) {
      const UINT message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
      // Posted messages are taken before input, so the character arrives ahead of the next key
      // message.
      PostMessageW(msg->hwnd, message, static_cast<WPARAM>(c), msg->lParam);
    }
  }
  return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
  if (msg == nullptr || msg->hwnd == nullptr) return 0;
  const tzp::win::WindowView view = tzp::win::ViewWindow(msg->hwnd);
  if (!view.exists) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return view.proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const tzp::win::WindowView view = tzp::win::ViewWindow(window);
  if (!view.exists) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // The other thread's procedure runs later, when that thread takes the message, so the 0 returned
  // is not its result and anything lParam points to must still be valid then.
  if (view.queue != tzp::win::ThisQueue()) {
    PostMessageW(window, message, wParam, lParam);
    return 0;
  }
  return tzp::win::SendTo(window, message, wParam, lParam);
}

SHORT GetKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  const BYTE state = t_KeyState[virtualKey];
  // A key that is down gives -128, or -127 when also toggled; a released but toggled key gives 1.
  return static_cast<SHORT>(((state & 0x80) != 0 ? 0xFF80 : 0) | (state & 0x01));
}
