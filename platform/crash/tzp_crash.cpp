// The program's side of the crash reports: the monitor process, the messages it gets, the
// signal handlers and the terminate handler.
#include "CrashRpt.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>
#include <typeinfo>

#include "tzp_crash_proto.h"
#include "tzp_text.h"

// Reports a crash by having a separate monitor process look at the program while the failing
// thread waits. crInstallW starts the monitor over two socket pairs, sends it the settings and
// only then sets the handlers; the crAdd functions send files, properties and screenshot requests.
// A signal, or a call of crGenerateErrorReport, leads to Report, which talks to the monitor on the
// second pair so that it needs no lock. An uncaught exception arrives there by way of abort and
// SIGABRT. crUninstall puts the old handlers back before it closes the channels.
extern char** environ;

namespace {

using tzp::crash::CrashRecord;

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS};
// These limits bound how long a failing process can hang: at most 20 s for the stacks and 30 s for
// the archive, plus whatever time the callback takes.
constexpr int kStackWaitMs = 20000;
constexpr int kWriteWaitMs = 30000;
// Report and the program's callback run on this stack too when a signal arrives on it, so it needs
// room for more than the bare handler.
constexpr size_t kAltStackSize = 256 * 1024;

std::mutex g_Mutex;  // guards the install state and the control channel
bool g_Installed = false;
int g_Control = -1;             // adds from any thread, under g_Mutex
std::atomic<int> g_Crash{-1};   // the crashing thread's channel: no lock
pid_t g_Monitor = 0;
LPGETLOGFILE g_Callback = nullptr;
std::wstring g_SaveDir;
std::wstring g_LastError;
std::atomic<int> g_CrashingThread{0};   // the thread that reports (0: none)
// Tells OnSignal that a fault came while the callback was running, where a second report would
// wait on a monitor that is still busy with the first.
std::atomic<bool> g_InCallback{false};
void* g_AltStack = nullptr;
// Entry i belongs to kSignals[i]; crUninstall relies on the same order to restore the handlers.
struct sigaction g_Previous[sizeof kSignals / sizeof kSignals[0]];
std::terminate_handler g_PreviousTerminate = nullptr;

int ThreadId() { return static_cast<int>(syscall(SYS_gettid)); }

// Async-signal-safe: the whole buffer or false.
bool WriteAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    // MSG_NOSIGNAL turns a vanished monitor into an EPIPE error; without it the write would raise
    // SIGPIPE and could end the program. A stream socket may also take only part of the data,
    // hence the loop.
    const ssize_t n = send(fd, p, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool Send(int fd, uint32_t kind, const std::string& payload) {
  // A payload over 1 MiB is refused before the header goes out, so the stream never holds a header
  // without its payload for this reason.
  if (fd < 0 || payload.size() > tzp::crash::kMaxPayload) return false;
  const uint32_t header[2] = {kind, static_cast<uint32_t>(payload.size())};
  return WriteAll(fd, header, sizeof header) && WriteAll(fd, payload.data(), payload.size());
}

// Async-signal-safe: one byte within the time, or 0.
char WaitByte(int fd, int milliseconds) {
  // Each round is charged its full step even if poll returns early, so interruptions can shorten
  // the wait but not stretch it. 1200 ms, for example, becomes steps of 500, 500 and 200.
  for (int left = milliseconds; left > 0;) {
    pollfd p{fd, POLLIN, 0};
    const int step = left < 500 ? left : 500;
    const int r = poll(&p, 1, step);
    if (r < 0 && errno != EINTR) return 0;
    if (r > 0) {
      char c = 0;
      const ssize_t n = read(fd, &c, 1);
      if (n == 1) return c;
      // A read of 0 means the other end is closed: the monitor is gone, so waiting on would be
      // pointless.
      if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) return 0;
    }
    left -= step;
  }
  return 0;
}

// Sends a message: from the crashing thread on its own channel, otherwise under the lock.
int Post(uint32_t kind, const std::string& payload) {
  // The reporting thread must not take g_Mutex, which may be held by a thread that is stuck, or by
  // itself if it failed inside a locked call. This path also lets the callback add files and
  // properties, which reach the monitor ahead of kCallbackDone.
  if (g_CrashingThread.load() == ThreadId()) return Send(g_Crash.load(), kind, payload) ? 0 : 1;
  std::lock_guard<std::mutex> lock(g_Mutex);
  if (!g_Installed) return 1;
  return Send(g_Control, kind, payload) ? 0 : 1;
}

std::string Text(LPCWSTR text) { return text != nullptr ? tzp::WideToUtf8(text) : std::string(); }

// The four bytes go out in the machine's own order, which suits a monitor on the same machine.
std::string U32(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), sizeof v); }

int ExceptionTypeOf(int signal) {
  switch (signal) {
    case SIGABRT:
      return CR_CPP_SIGABRT;
    case SIGFPE:
      return CR_CPP_SIGFPE;
    case SIGILL:
      return CR_CPP_SIGILL;
    case SIGSEGV:
    case SIGBUS:
      return CR_CPP_SIGSEGV;
    // SIGTRAP and SIGSYS have no type of their own and end up here.
    default:
      return CR_SEH_EXCEPTION;
  }
}

// The report itself, on the crashing thread: tell the monitor, wait for the stacks, run
// the callback, let the monitor write. Returns whether the archive was written.
bool Report(const CrashRecord& record) {
  int expected = 0;
  // Claims the report by swapping 0 for this thread's id. A thread that finds another id there
  // gets false at once and sends nothing.
  if (!g_CrashingThread.compare_exchange_strong(expected, record.thread)) return false;  // one at a time
  const int fd = g_Crash.load();
  bool written = false;
  // The record travels as raw bytes, so the monitor must be built with the same CrashRecord
  // layout.
  if (fd >= 0 && Send(fd, tzp::crash::kCrash, std::string(reinterpret_cast<const char*>(&record), sizeof record)) &&
      WaitByte(fd, kStackWaitMs) == tzp::crash::kStacksTaken) {
    BOOL go = TRUE;
    if (g_Callback != nullptr && !g_InCallback.exchange(true)) {
      CR_CRASH_CALLBACK_INFOW info{sizeof(CR_CRASH_CALLBACK_INFOW), record.exceptionType, record.signal,
                                   g_SaveDir.c_str()};
      go = g_Callback(&info);
      g_InCallback.store(false);
    }
    // kCallbackDone is sent even when the callback says no, because the monitor waits for the
    // decision. A cancelled report then counts as not written, whatever the monitor answers.
    written = Send(fd, tzp::crash::kCallbackDone, U32(go ? 1u : 0u)) && WaitByte(fd, kWriteWaitMs) == tzp::crash::kWritten &&
              go;
  }
  g_CrashingThread.store(0);
  return written;
}

void OnSignal(int signal, siginfo_t* info, void*) {
  // A crash inside the callback (or a second thread crashing) goes straight to the end.
  if (g_CrashingThread.load() == 0 || g_InCallback.load()) {
    // Taken together with the outer test, a report starts only if no thread is reporting and no
    // callback is running.
    if (!g_InCallback.load()) {
      CrashRecord record{};
      record.signal = signal;
      record.code = info != nullptr ? info->si_code : 0;
      record.address = info != nullptr ? reinterpret_cast<uint64_t>(info->si_addr) : 0;
      record.thread = ThreadId();
      record.exceptionType = ExceptionTypeOf(signal);
      Report(record);
    }
  }
  // The default action ends the process with this signal.
  struct sigaction dfl;
  memset(&dfl, 0, sizeof dfl);
  // The default action must be in place before raise, or the signal would enter this handler
  // again.
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(signal, &dfl, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  // The kernel blocks a signal while its handler runs; unblocked, the raised one takes effect here
  // instead of staying pending.
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
}

// An exception nobody caught: its type and text go into the report, then abort reports.
void OnTerminate() {
  std::string what = "unknown exception";
  if (std::exception_ptr e = std::current_exception()) {
    try {
      // Rethrowing is the way to reach the type and text of an exception known only by its
      // pointer. One not derived from std::exception keeps the text "unknown exception".
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      what = std::string(typeid(ex).name()) + ": " + ex.what();
    } catch (...) {
    }
  } else {
    what = "std::terminate called";
  }
  // Must come before abort, since SIGABRT starts the report that should contain this property.
  Post(tzp::crash::kProperty, std::string("TerminateReason") + '\0' + what + '\0');
  abort();
}

// The first match wins: the environment variable, the caller's folder, a runnable monitor beside
// the executable, then the built-in default. Only the one beside the executable is tested for
// being there.
std::string MonitorPath(LPCWSTR folder) {
  if (const char* env = getenv("TZP_CRASH_MONITOR")) {
    if (*env != '\0') return env;
  }
  if (folder != nullptr && *folder != L'\0') return tzp::WideToUtf8(folder) + "/tzp_crash_monitor";
  char self[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) {
    // readlink adds no terminating zero, so the length comes from n. "/opt/app/run" gives
    // "/opt/app/tzp_crash_monitor".
    std::string beside(self, static_cast<size_t>(n));
    beside = beside.substr(0, beside.find_last_of('/') + 1) + "tzp_crash_monitor";
    if (access(beside.c_str(), X_OK) == 0) return beside;
  }
#ifdef TZP_CRASH_MONITOR_DEFAULT
  return TZP_CRASH_MONITOR_DEFAULT;
#else
  return "tzp_crash_monitor";
#endif
}

std::string WorkingFolder() {
  char cwd[PATH_MAX];
  return getcwd(cwd, sizeof cwd) != nullptr ? std::string(cwd) : std::string(".");
}

void Fail(const wchar_t* text) { g_LastError = text; }

}  // namespace

int crInstallW(PCR_INSTALL_INFOW info) {
  std::lock_guard<std::mutex> lock(g_Mutex);
  // 92 is the record's size in 32-bit programs, which callers may write as a number.
  if (info == nullptr || (info->cb != sizeof(CR_INSTALL_INFOW) && info->cb != 92)) {
    Fail(L"the install record is missing or has the wrong size");
    return 1;
  }
  if (g_Installed) {
    Fail(L"already installed");
    return 2;
  }
  int control[2], crash[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, control) != 0) {
    Fail(L"no socket for the monitor");
    return 3;
  }
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, crash) != 0) {
    close(control[0]);
    close(control[1]);
    Fail(L"no socket for the monitor");
    return 3;
  }
  const std::string path = MonitorPath(info->pszCrashSenderPath);
  const std::string parent = std::to_string(getpid());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The sockets are close-on-exec, but copies made by dup2 are not, so the monitor finds the
  // control channel at descriptor 3 and the crash channel at 4.
  posix_spawn_file_actions_adddup2(&actions, control[1], 3);
  posix_spawn_file_actions_adddup2(&actions, crash[1], 4);
  std::string argv0 = path;
  char* argv[] = {&argv0[0], const_cast<char*>(parent.c_str()), nullptr};
  pid_t monitor = 0;
  const int spawned = posix_spawn(&monitor, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The program must not keep the monitor's ends: while it held them, the monitor's death would
  // not show as end of file and WaitByte would run to its limit.
  close(control[1]);
  close(crash[1]);
  if (spawned != 0) {
    close(control[0]);
    close(crash[0]);
    Fail((L"the monitor " + tzp::Utf8ToWide(path) + L" cannot be started").c_str());
    return 3;
  }
  // Where the kernel restricts tracing, the monitor may trace us.
  prctl(PR_SET_PTRACER, static_cast<unsigned long>(monitor), 0, 0, 0);
  // The kernel refuses an ordinary tracer access to a process that is not dumpable.
  prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);

  g_SaveDir = info->pszErrorReportSaveDir != nullptr && *info->pszErrorReportSaveDir != L'\0'
                  ? std::wstring(info->pszErrorReportSaveDir)
                  : tzp::Utf8ToWide(WorkingFolder());
  const UINT http = info->uPriorities[CR_HTTP];
  std::string lines = "app=" + Text(info->pszAppName) + "\nversion=" + Text(info->pszAppVersion) +
                      "\nurl=" + Text(info->pszUrl) + "\ndir=" + tzp::WideToUtf8(g_SaveDir) +
                      "\nflags=" + std::to_string(info->dwFlags) +
                      "\nhttp=" + std::to_string(http != 0 && http != CR_NEGATIVE_PRIORITY ? 1 : 0) + "\n";
  if (!Send(control[0], tzp::crash::kInfo, lines)) {
    close(control[0]);
    close(crash[0]);
    // Nothing has been stored in the channel variables yet, so ending and reaping the monitor
    // leaves the state ready for another install.
    kill(monitor, SIGKILL);
    waitpid(monitor, nullptr, 0);
    Fail(L"the monitor does not answer");
    return 3;
  }
  g_Control = control[0];
  g_Crash.store(crash[0]);
  g_Monitor = monitor;
  g_Callback = info->pfnCrashCallback;

  // Handlers on an alternate stack, so a stack overflow is reported too.
  if (g_AltStack == nullptr) g_AltStack = malloc(kAltStackSize);
  stack_t alt{};
  alt.ss_sp = g_AltStack;
  alt.ss_size = kAltStackSize;
  sigaltstack(&alt, nullptr);
  for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_sigaction = OnSignal;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    sigaction(kSignals[i], &sa, &g_Previous[i]);
  }
  g_PreviousTerminate = std::set_terminate(OnTerminate);
  g_Installed = true;
  return 0;
}

int crUninstall() {
  pid_t monitor = 0;
  {
    std::lock_guard<std::mutex> lock(g_Mutex);
    if (!g_Installed) return 1;
    for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) sigaction(kSignals[i], &g_Previous[i], nullptr);
    std::set_terminate(g_PreviousTerminate);
    close(g_Control);
    // The channel is swapped for -1 before it is closed, so a report that starts afterwards sees
    // no channel and skips the monitor.
    close(g_Crash.exchange(-1));
    g_Control = -1;
    monitor = g_Monitor;
    g_Monitor = 0;
    g_Installed = false;
  }
  // The monitor ends when its channels close (after an upload it may still run a while).
  for (int i = 0; i < 200; ++i) {
    if (waitpid(monitor, nullptr, WNOHANG) != 0) return 0;
    usleep(10000);
  }
  kill(monitor, SIGKILL);
  waitpid(monitor, nullptr, 0);
  return 0;
}

int crAddFile2W(LPCWSTR file, LPCWSTR destination, LPCWSTR description, DWORD flags) {
  if (file == nullptr || *file == L'\0') return 1;
  std::string path = Text(file);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  // Fixed to the current folder at the time of the call, so a later change of folder does not
  // matter. In "/srv/app", "logs\a.txt" becomes "/srv/app/logs/a.txt", with "a.txt" as the default
  // destination.
  if (path[0] != '/') path = WorkingFolder() + "/" + path;
  std::string dest = destination != nullptr ? Text(destination) : path.substr(path.find_last_of('/') + 1);
  return Post(tzp::crash::kFile, U32(flags) + path + '\0' + dest + '\0' + Text(description) + '\0');
}

int crAddScreenshot2(DWORD flags, int jpegQuality) {
  return Post(tzp::crash::kScreenshot, U32(flags) + U32(static_cast<uint32_t>(jpegQuality)));
}

int crAddPropertyW(LPCWSTR name, LPCWSTR value) {
  if (name == nullptr || *name == L'\0') return 1;
  return Post(tzp::crash::kProperty, Text(name) + '\0' + Text(value) + '\0');
}

int crGenerateErrorReport(PCR_EXCEPTION_INFO info) {
  {
    // Held for the check only: the callback may call crGetLastErrorMsgW, which takes the same lock
    // and would block forever if it were still held here.
    std::lock_guard<std::mutex> lock(g_Mutex);
    if (!g_Installed) {
      Fail(L"not installed");
      return 1;
    }
  }
  CrashRecord record{};
  record.thread = ThreadId();
  record.exceptionType = info != nullptr ? info->exctype : CR_SEH_EXCEPTION;
  record.code = info != nullptr ? static_cast<int32_t>(info->code) : 0;
  // Marks a requested report; signal stays 0, as none was raised, and the program goes on
  // afterwards.
  record.manual = 1;
  // False also when the callback cancelled or another thread is already reporting.
  if (!Report(record)) {
    Fail(L"the report was not written");
    return 1;
  }
  return 0;
}

int crGetLastErrorMsgW(LPWSTR buffer, UINT size) {
  std::lock_guard<std::mutex> lock(g_Mutex);
  if (buffer == nullptr || size == 0) return 0;
  // Keeps one place for the terminator: a size of 8 takes at most 7 characters. The returned count
  // leaves the terminator out.
  const size_t n = std::min<size_t>(g_LastError.size(), size - 1);
  wmemcpy(buffer, g_LastError.data(), n);
  buffer[n] = L'\0';
  return static_cast<int>(n);
}
