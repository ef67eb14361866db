/*
 * Process and file helpers built on Linux system calls and /proc. They show no messages: failure
 * comes back as false, 0, -1 or an empty string, and the caller decides. The update worker spawns
 * its replacement with its own process id as sole argument, the form VLMAutoPatch_ParsePid reads
 * and VLMAutoPatch_WaitForProcess polls on. Only the instance lock keeps state between calls, an
 * open descriptor.
 */
#include "VLMAutoPatch_Start.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <windows.h>

extern char** environ;

bool VLMAutoPatch_ProcessRunning(long pid) {
  if (pid <= 0) return false;
  char path[64];
  std::snprintf(path, sizeof(path), "/proc/%ld/stat", pid);
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buf[512];
  const ssize_t n = ::read(fd, buf, sizeof(buf) - 1);
  ::close(fd);
  if (n <= 0) return false;
  buf[n] = '\0';
  // "pid (comm) S ...": the state follows the last ')' (a name may hold parentheses).
  const char* close = std::strrchr(buf, ')');
  // An unparsable line counts as running, so a wait goes on rather than ending early.
  if (!close || close[1] != ' ') return true;
  const char state = close[2];
  // For "42 (a) b) S 1" the last ')' is the one after b, and close[2] is 'S'.
  return state != 'Z' && state != 'X' && state != 'x';
}

long VLMAutoPatch_ParsePid(const char* arg) {
  if (!arg) return 0;
  while (*arg == ' ' || *arg == '\t') ++arg;
  if (*arg < '0' || *arg > '9') return 0;
  long pid = 0;
  for (; *arg >= '0' && *arg <= '9'; ++arg) {
    pid = pid * 10 + (*arg - '0');
    // Tested after each digit, so the next product stays below 11 billion and fits a 64-bit long
    // however many digits follow.
    if (pid > 0x3FFFFFFF) return 0;  // beyond any process id
  }
  // " 12" gives 12, but "12 " gives 0.
  if (*arg) return 0;
  // Waiting for itself would never end.
  if (pid <= 1 || pid == static_cast<long>(::getpid())) return 0;
  return pid;
}

void VLMAutoPatch_WaitForProcess(long pid) {
  while (pid > 0 && VLMAutoPatch_ProcessRunning(pid)) Sleep(100);
}

std::string VLMAutoPatch_ModulePath() {
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (n <= 0) return std::string();
  std::string path(buf, static_cast<size_t>(n));
  // A program file replaced while it runs reads as "<path> (deleted)".
  static const char kDeleted[] = " (deleted)";
  const size_t k = sizeof(kDeleted) - 1;
  // "/opt/vldl (deleted)" has 19 characters and is cut by 10 to "/opt/vldl", which may now name
  // the replacement.
  if (path.size() > k && path.compare(path.size() - k, k, kDeleted) == 0) path.resize(path.size() - k);
  return path;
}

std::string VLMAutoPatch_BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool VLMAutoPatch_CopyFile(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  // Same folder, because rename cannot cross file systems.
  const std::string temp = to + ".vldl-new";
  const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0755);
  if (out < 0) {
    ::close(in);
    return false;
  }
  bool ok = true;
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = ::read(in, buf, sizeof(buf));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out, buf + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      // A write of 0 bytes is a failure too; otherwise this loop could spin forever.
      if (w <= 0) {
        ok = false;
        break;
      }
      done += w;
    }
    if (!ok) break;
  }
  ::close(in);
  // The mode given to open is narrowed by the umask and ignored for a leftover temporary file, so
  // it is set again. Syncing before the rename keeps a crash from leaving the final name on
  // unwritten data.
  if (ok) ok = ::fchmod(out, 0755) == 0 && ::fsync(out) == 0;
  if (::close(out) != 0) ok = false;
  if (ok) ok = ::rename(temp.c_str(), to.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

pid_t VLMAutoPatch_Spawn(const std::string& path, const std::vector<std::string>& args) {
  std::vector<std::string> owned;
  owned.push_back(VLMAutoPatch_BaseName(path));
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers reach into the strings of owned, which must not grow or change from here until
  // the spawn.
  for (std::string& a : owned) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  // The new program starts with no signal blocked and every signal at its default: the
  // headless runner blocks its close signals (and its threads inherit that), which would
  // otherwise leave a started client deaf to SIGTERM and Ctrl-C.
  posix_spawnattr_t attr;
  if (::posix_spawnattr_init(&attr) != 0) return -1;
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  pid_t child = -1;
  // The mask and defaults take effect only through their flags. These calls return an error
  // number, hence the tests against 0.
  const bool ok = ::posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0 &&
                  ::posix_spawnattr_setsigmask(&attr, &none) == 0 && ::posix_spawnattr_setsigdefault(&attr, &all) == 0 &&
                  ::posix_spawn(&child, path.c_str(), nullptr, &attr, argv.data(), environ) == 0;
  ::posix_spawnattr_destroy(&attr);
  return ok ? child : -1;
}

VLMAutoPatch_InstanceLock::VLMAutoPatch_InstanceLock(const std::string& name) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat st {};
  if (runtime && runtime[0] == '/' && ::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode)) {
    m_Path = std::string(runtime) + "/" + name + ".lock";
  } else {
    // User 1000 with "vldl_inst" gets "/tmp/vldl_inst-1000.lock".
    m_Path = "/tmp/" + name + "-" + std::to_string(static_cast<unsigned long>(::geteuid())) + ".lock";
  }
}

VLMAutoPatch_InstanceLock::~VLMAutoPatch_InstanceLock() {
  // Closing frees the lock, but the file stays: removing it could let two processes lock different
  // files under one name.
  if (m_Fd >= 0) ::close(m_Fd);
}

bool VLMAutoPatch_InstanceLock::Acquire() {
  // A second open would conflict with this object's own flock and report failure.
  if (m_Fd >= 0) return true;
  const int fd = ::open(m_Path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  // In a shared folder the file must be this user's own, or another user could hold it.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
    ::close(fd);
    return false;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    ::close(fd);
    return false;
  }
  m_Fd = fd;
  return true;
}
