/*
 * Gets one path for an open request by trying its sources of an answer in turn, then puts whatever
 * came back through one common check before the caller sees it. ChooseFileToOpen drives this; the
 * queue and the handler are process-wide state behind a single mutex, which is held just while an
 * answer is taken or the handler copied. The desktop program runs as a child process whose output
 * is read to its end and whose exit is then awaited, so the calling thread waits as long as the
 * dialog is open.
 */
#include "tzp_filechooser.h"

#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cwctype>
#include <deque>
#include <mutex>

#include "tzp_text.h"

extern char** environ;

namespace tzp {

namespace {

std::mutex g_ChooserLock;
std::deque<std::wstring> g_Queued;
FileChooserHandler g_Handler;

// An empty variable counts as unset for the two display names. RX_TEST is different: its mere
// presence, even empty, turns the desktop chooser off.
bool ChooserHasDisplay() {
  const char* x11 = getenv("DISPLAY");
  const char* wayland = getenv("WAYLAND_DISPLAY");
  if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) return false;
  const char* driver = getenv("SDL_VIDEODRIVER");
  if (driver != nullptr && (strcasecmp(driver, "dummy") == 0 || strcasecmp(driver, "offscreen") == 0)) return false;
  return getenv("RX_TEST") == nullptr;
}

std::wstring LowerText(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

// The desktop's chooser program, its arguments as they stand; false when it cannot be started
// or was cancelled.
bool AskDesktop(const FileChooserRequest& request, std::wstring* path) {
  // With the name "Images" and the patterns "*.bmp" and "*.jpg" this builds "Images | *.bmp
  // *.jpg".
  std::string filter = WideToUtf8(request.filterName) + " |";
  for (const std::wstring& p : request.patterns) filter += " " + WideToUtf8(p);
  const std::string title = "--title=" + WideToUtf8(request.title);
  const std::string filterArg = "--file-filter=" + filter;
  std::vector<std::string> args = {"zenity", "--file-selection", title};
  if (!request.patterns.empty()) args.push_back(filterArg);
  std::vector<char*> argv;
  // These pointers lead into the strings of args, so args must not change or go away until the
  // child has been spawned.
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, "zenity", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end has to go before the read loop: while it is open, read
  // would never report the end of the output.
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return false;
  }
  std::string reply;
  char buffer[512];
  for (;;) {
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n > 0) {
      // Past the cap the output is still read but dropped, so the child cannot get stuck writing
      // to a full pipe.
      if (reply.size() < 65536) reply.append(buffer, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  close(out[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  while (!reply.empty() && (reply.back() == '\n' || reply.back() == '\r')) reply.pop_back();
  if (reply.empty()) return false;
  *path = Utf8ToWide(reply);
  return true;
}

}  // namespace

FileChooserHandler SetFileChooserHandler(FileChooserHandler handler) {
  std::lock_guard<std::mutex> lock(g_ChooserLock);
  FileChooserHandler old = std::move(g_Handler);
  g_Handler = std::move(handler);
  return old;
}

void QueueChosenFile(const std::wstring& path) {
  std::lock_guard<std::mutex> lock(g_ChooserLock);
  g_Queued.push_back(path);
}

void ClearChosenFiles() {
  std::lock_guard<std::mutex> lock(g_ChooserLock);
  g_Queued.clear();
}

bool ChosenFileFits(const FileChooserRequest& request, const std::wstring& path) {
  if (path.empty()) return false;
  const std::string bytes = WideToUtf8(path);
  // stat stops at the first NUL, so a path with one inside would be checked as a different,
  // shorter name.
  if (bytes.empty() || bytes.find('\0') != std::string::npos) return false;
  struct stat info {};
  if (stat(bytes.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (request.patterns.empty()) return true;
  const std::wstring lower = LowerText(path);
  for (const std::wstring& pattern : request.patterns) {
    // "*.ext": the name ends with ".ext"; "*" or "*.*" takes any file.
    if (pattern == L"*" || pattern == L"*.*") return true;
    if (pattern.size() < 2 || pattern[0] != L'*') continue;
    const std::wstring tail = LowerText(pattern.substr(1));
    // "*.bmp" leaves the tail ".bmp", which fits "/a/PIC.BMP" once both are in lower case. The
    // path must be longer than the tail, so ".bmp" alone does not fit.
    if (lower.size() > tail.size() && lower.compare(lower.size() - tail.size(), tail.size(), tail) == 0) return true;
  }
  return false;
}

bool ChooseFileToOpen(const FileChooserRequest& request, std::wstring* path) {
  if (path == nullptr) return false;
  std::wstring answer;
  bool answered = false;
  bool chosen = false;
  // The handler is copied under the lock and called after its release, so it may itself queue
  // answers or replace the handler without a deadlock.
  FileChooserHandler handler;
  {
    std::lock_guard<std::mutex> lock(g_ChooserLock);
    if (!g_Queued.empty()) {
      answer = g_Queued.front();
      g_Queued.pop_front();
      answered = true;
      // An empty queued path still counts as answered, which keeps the later sources from being
      // asked.
      chosen = !answer.empty();
    } else {
      handler = g_Handler;
    }
  }
  if (!answered && handler) {
    answered = true;
    chosen = handler(request, &answer);
  }
  if (!answered) {
    if (const char* setting = getenv("TZP_CHOOSE_FILE"); setting != nullptr && *setting != '\0') {
      answered = true;
      chosen = true;
      answer = Utf8ToWide(setting);
    }
  }
  if (!answered && ChooserHasDisplay()) chosen = AskDesktop(request, &answer);
  // On a cancel or a misfit the caller's path is left as it was.
  if (!chosen || !ChosenFileFits(request, answer)) return false;
  *path = answer;
  return true;
}

}  // namespace tzp
