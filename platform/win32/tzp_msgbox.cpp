// Message boxes: a test handler, the box window with a display, or stderr and the safe
// default.
#include "tzp_msgbox.h"
#include "tzp_msgbox_observer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <string>
#include <vector>

#include "tzp_msgbox_buttons.h"
#include "tzp_text.h"
#include "tzp_window.h"
#include "tzp_window_local.h"

extern char** environ;

namespace {

std::mutex g_HandlerMutex;
tzp::MessageBoxHandler& Handler() {
  static auto* handler = new tzp::MessageBoxHandler;
  return *handler;
}

tzp::MessageBoxObserver& Observer() {
  static auto* observer = new tzp::MessageBoxObserver;
  return *observer;
}

// One box at a time on the screen and one report at a time on stderr.
std::mutex g_ShowMutex;

using tzp::msgbox::Button;
using tzp::msgbox::ButtonsOf;
using tzp::msgbox::HasButton;
using tzp::msgbox::SafeDefault;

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

// Set for good by CloseMessageBoxes; its wake pipe tells an open box at once.
volatile sig_atomic_t g_Closing = 0;
std::atomic<int> g_WakeWrite{-1};
int g_WakeRead = -1;

// Under g_ShowMutex.
bool WakePipe() {
  if (g_WakeRead >= 0) return true;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  g_WakeRead = fds[0];
  g_WakeWrite.store(fds[1]);
  return true;
}

// The box window program: TZP_MSGBOX_WINDOW, else beside the program, else where the
// build put it.
std::string WindowProgram() {
  if (const char* env = getenv("TZP_MSGBOX_WINDOW")) {
    if (*env != '\0') return env;
  }
  char self[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) {
    std::string beside(self, static_cast<size_t>(n));
    beside = beside.substr(0, beside.find_last_of('/') + 1) + "tzp_msgbox_window";
    if (access(beside.c_str(), X_OK) == 0) return beside;
  }
#ifdef TZP_MSGBOX_WINDOW_DEFAULT
  return TZP_MSGBOX_WINDOW_DEFAULT;
#else
  return "tzp_msgbox_window";
#endif
}

// The answer of the box window, or 0 when none was given: the window could not be shown,
// or the boxes were closed (CloseMessageBoxes) meanwhile. The window is a program of its
// own, so that its display connection and events stay apart from the program's windows;
// it never outlives this call, nor this process.
int ShowBoxWindow(const tzp::MessageBoxCall& call) {
  std::lock_guard<std::mutex> lock(g_ShowMutex);
  if (g_Closing != 0 || !WakePipe()) return 0;
  int life[2], reply[2];
  if (pipe2(life, O_CLOEXEC) != 0) return 0;
  if (pipe2(reply, O_CLOEXEC) != 0) {
    close(life[0]);
    close(life[1]);
    return 0;
  }
  const std::string program = WindowProgram();
  std::string args[] = {program, std::to_string(getpid()), std::to_string(call.type), tzp::WideToUtf8(call.caption),
                        tzp::WideToUtf8(call.text)};
  char* argv[] = {&args[0][0], &args[1][0], &args[2][0], &args[3][0], &args[4][0], nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, life[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, reply[1], STDOUT_FILENO);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(life[0]);
  close(reply[1]);
  if (spawned != 0) {
    close(life[1]);
    close(reply[0]);
    return 0;
  }
  std::string answer;
  bool ended = false;  // the window wrote its answer, or ended without one
  while (!ended && g_Closing == 0) {
    pollfd fds[2] = {{reply[0], POLLIN, 0}, {g_WakeRead, POLLIN, 0}};
    const int ready = poll(fds, 2, -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[0].revents != 0) {
      char buffer[64];
      const ssize_t n = read(reply[0], buffer, sizeof buffer);
      if (n > 0) {
        answer.append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        ended = true;
      }
    }
  }
  // Closed, or gone wrong: the window goes at once. Either way it is reaped here.
  if (!ended) kill(child, SIGKILL);
  close(life[1]);
  close(reply[0]);
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  if (!ended) return 0;
  const int id = atoi(answer.c_str());
  return HasButton(call.type, id) ? id : 0;
}

}  // namespace

namespace tzp {

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  std::lock_guard<std::mutex> lock(g_HandlerMutex);
  MessageBoxHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

MessageBoxObserver SetMessageBoxObserver(MessageBoxObserver observer) {
  std::lock_guard<std::mutex> lock(g_HandlerMutex);
  MessageBoxObserver previous = std::move(Observer());
  Observer() = std::move(observer);
  return previous;
}

void CloseMessageBoxes() {
  g_Closing = 1;
  const int fd = g_WakeWrite.load();
  if (fd >= 0) {
    const char byte = 1;
    const ssize_t written = write(fd, &byte, 1);
    (void)written;
  }
}

int DefaultMessageBoxAnswer(UINT type) {
  // The override counts only when the box has that button.
  const int wanted = ParseAnswer(getenv("RX_MSGBOX_ANSWER"));
  return wanted != 0 && HasButton(type, wanted) ? wanted : SafeDefault(type);
}

}  // namespace tzp

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  tzp::MessageBoxCall call{text != nullptr ? text : L"", caption != nullptr ? caption : L"Error", type};
  tzp::MessageBoxHandler handler;
  tzp::MessageBoxObserver observer;
  {
    std::lock_guard<std::mutex> lock(g_HandlerMutex);
    handler = Handler();
    observer = Observer();
  }
  if (observer) observer(call);
  // Called outside the lock: a handler may itself show a box or replace the handler.
  if (handler) {
    return handler(call);
  }
  {
    // Every box is written to stderr too, shown or not.
    std::lock_guard<std::mutex> lock(g_ShowMutex);
    fprintf(stderr, "MessageBoxW: [%s] %s\n", tzp::WideToUtf8(call.caption).c_str(),
            tzp::WideToUtf8(call.text).c_str());
    fflush(stderr);
  }
  if (HasDisplay() && g_Closing == 0) {
    // The box window is another program's and takes the keyboard: the window that had it
    // (the owner, else the active one) gets it back when the box is gone.
    HWND back = owner != nullptr ? owner : GetActiveWindow();
    const int answer = ShowBoxWindow(call);
    tzp::win::RequestFocus(back);
    if (answer != 0) {
      return answer;
    }
  }
  return tzp::DefaultMessageBoxAnswer(type);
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
