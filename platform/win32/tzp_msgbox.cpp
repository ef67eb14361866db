// Message boxes: a test handler, an SDL box with a display, or stderr and the safe default.
#include "tzp_msgbox.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <string>
#include <vector>

#include "tzp_text.h"

namespace {

std::mutex g_HandlerMutex;
tzp::MessageBoxHandler& Handler() {
  static auto* handler = new tzp::MessageBoxHandler;
  return *handler;
}

// One box at a time on the screen and one report at a time on stderr.
std::mutex g_ShowMutex;

struct Button {
  int id;
  const char* label;
};

std::vector<Button> ButtonsOf(UINT type) {
  switch (type & 0x0F) {
    case MB_OKCANCEL:
      return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE:
      return {{IDABORT, "Abort"}, {IDRETRY, "Retry"}, {IDIGNORE, "Ignore"}};
    case MB_YESNOCANCEL:
      return {{IDYES, "Yes"}, {IDNO, "No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO:
      return {{IDYES, "Yes"}, {IDNO, "No"}};
    case MB_RETRYCANCEL:
      return {{IDRETRY, "Retry"}, {IDCANCEL, "Cancel"}};
    default:
      return {{IDOK, "OK"}};
  }
}

bool HasButton(UINT type, int id) {
  for (const Button& b : ButtonsOf(type)) {
    if (b.id == id) return true;
  }
  return false;
}

int SafeDefault(UINT type) {
  switch (type & 0x0F) {
    case MB_ABORTRETRYIGNORE:
      return IDIGNORE;
    case MB_YESNO:
      return IDNO;
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
      return IDCANCEL;
    default:
      return IDOK;
  }
}

int ParseAnswer(const char* text) {
  if (text == nullptr || *text == '\0') {
    return 0;
  }
  char* end = nullptr;
  const long number = strtol(text, &end, 10);
  if (end != text && *end == '\0') {
    return number >= IDOK && number <= IDNO ? static_cast<int>(number) : 0;
  }
  static const struct {
    const char* name;
    int id;
  } kNames[] = {{"ok", IDOK},         {"cancel", IDCANCEL}, {"abort", IDABORT}, {"retry", IDRETRY},
                {"ignore", IDIGNORE}, {"yes", IDYES},       {"no", IDNO}};
  for (const auto& n : kNames) {
    if (strcasecmp(text, n.name) == 0) return n.id;
  }
  return 0;
}

bool HasDisplay() {
  const char* x11 = getenv("DISPLAY");
  const char* wayland = getenv("WAYLAND_DISPLAY");
  if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) {
    return false;
  }
  const char* driver = getenv("SDL_VIDEODRIVER");
  if (driver != nullptr && (strcasecmp(driver, "dummy") == 0 || strcasecmp(driver, "offscreen") == 0)) {
    return false;
  }
  return getenv("RX_TEST") == nullptr;
}

// The answer of an SDL box, or 0 when none could be shown.
int ShowSdlBox(const tzp::MessageBoxCall& call) {
  const std::vector<Button> buttons = ButtonsOf(call.type);
  const std::string text = tzp::WideToUtf8(call.text);
  const std::string caption = tzp::WideToUtf8(call.caption);
  const UINT icon = call.type & 0xF0;
  Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
  if (icon == MB_ICONERROR) flags = SDL_MESSAGEBOX_ERROR;
  else if (icon == MB_ICONWARNING) flags = SDL_MESSAGEBOX_WARNING;
  const size_t defaultIndex = std::min<size_t>((call.type & 0xF00) >> 8, buttons.size() - 1);
  std::vector<SDL_MessageBoxButtonData> data;
  for (size_t i = 0; i < buttons.size(); ++i) {
    Uint32 buttonFlags = 0;
    if (i == defaultIndex) buttonFlags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (buttons[i].id == IDCANCEL || (buttons.size() == 1 && buttons[i].id == IDOK)) {
      buttonFlags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    }
    data.push_back({buttonFlags, buttons[i].id, buttons[i].label});
  }
  SDL_MessageBoxData box{};
  box.flags = flags;
  box.window = nullptr;
  box.title = caption.c_str();
  box.message = text.c_str();
  box.numbuttons = static_cast<int>(data.size());
  box.buttons = data.data();
  int pressed = -1;
  std::lock_guard<std::mutex> lock(g_ShowMutex);
  if (SDL_ShowMessageBox(&box, &pressed) != 0) {
    return 0;
  }
  // Closed without a button: what Escape would have chosen, else the safe default.
  return pressed > 0 ? pressed : SafeDefault(call.type);
}

}  // namespace

namespace tzp {

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  std::lock_guard<std::mutex> lock(g_HandlerMutex);
  MessageBoxHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

int DefaultMessageBoxAnswer(UINT type) {
  // The override counts only when the box has that button.
  const int wanted = ParseAnswer(getenv("RX_MSGBOX_ANSWER"));
  return wanted != 0 && HasButton(type, wanted) ? wanted : SafeDefault(type);
}

}  // namespace tzp

int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
  tzp::MessageBoxCall call{text != nullptr ? text : L"", caption != nullptr ? caption : L"Error", type};
  tzp::MessageBoxHandler handler;
  {
    std::lock_guard<std::mutex> lock(g_HandlerMutex);
    handler = Handler();
  }
  // Called outside the lock: a handler may itself show a box or replace the handler.
  if (handler) {
    return handler(call);
  }
  if (HasDisplay()) {
    const int answer = ShowSdlBox(call);
    if (answer != 0) {
      return answer;
    }
  }
  const int answer = tzp::DefaultMessageBoxAnswer(type);
  {
    std::lock_guard<std::mutex> lock(g_ShowMutex);
    fprintf(stderr, "MessageBoxW: [%s] %s\n", tzp::WideToUtf8(call.caption).c_str(),
            tzp::WideToUtf8(call.text).c_str());
    fflush(stderr);
  }
  return answer;
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  auto widen = [](LPCSTR narrow) -> std::wstring {
    if (narrow == nullptr || *narrow == '\0') {
      return std::wstring();
    }
    const int n = MultiByteToWideChar(CP_ACP, 0, narrow, -1, static_cast<wchar_t*>(nullptr), 0);
    std::wstring wide(static_cast<size_t>(n > 0 ? n : 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, narrow, -1, &wide[0], n);
    wide.resize(wcslen(wide.c_str()));
    return wide;
  };
  const std::wstring wideText = widen(text);
  const std::wstring wideCaption = widen(caption);
  return MessageBoxW(owner, wideText.c_str(), caption != nullptr ? wideCaption.c_str() : nullptr, type);
}
