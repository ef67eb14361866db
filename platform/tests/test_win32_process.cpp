// Process listing, process handles and module names over /proc, with a child of our own.
#include <windows.h>
#include <tzp_process_owner.h>

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

// A child that sleeps until killed.
class Child {
public:
  Child() {
    char sleep[] = "sleep";
    char seconds[] = "30";
    char* argv[] = {sleep, seconds, nullptr};
    if (posix_spawnp(&m_Pid, "sleep", nullptr, nullptr, argv, environ) != 0) m_Pid = 0;
  }
  ~Child() {
    if (m_Pid > 0) {
      kill(m_Pid, SIGKILL);
      waitpid(m_Pid, nullptr, 0);
    }
  }
  void End() {
    kill(m_Pid, SIGKILL);
    waitpid(m_Pid, nullptr, 0);
    m_Pid = 0;
  }
  DWORD Id() const { return static_cast<DWORD>(m_Pid); }

private:
  pid_t m_Pid = 0;
};

std::vector<PROCESSENTRY32W> Snapshot() {
  std::vector<PROCESSENTRY32W> out;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  EXPECT_NE(snapshot, INVALID_HANDLE_VALUE);
  PROCESSENTRY32W e{};
  e.dwSize = sizeof e;
  // Walked with Process32NextW from the start, as the client counts its instances.
  while (Process32NextW(snapshot, &e)) out.push_back(e);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  CloseHandle(snapshot);
  return out;
}

std::wstring OwnName() {
  wchar_t name[256];
  EXPECT_GT(GetModuleBaseNameW(GetCurrentProcess(), nullptr, name, 255), 0u);
  return name;
}

TEST(Win32Process, SnapshotFindsOurChildAndOurselves) {
  Child child;
  ASSERT_NE(child.Id(), 0u);
  bool child_found = false, self_found = false;
  for (const PROCESSENTRY32W& e : Snapshot()) {
    if (e.th32ProcessID == child.Id()) {
      child_found = true;
      EXPECT_STREQ(e.szExeFile, L"sleep");
      EXPECT_EQ(e.th32ParentProcessID, GetCurrentProcessId());
      EXPECT_GE(e.cntThreads, 1u);
    }
    if (e.th32ProcessID == GetCurrentProcessId()) {
      self_found = true;
      EXPECT_EQ(std::wstring(e.szExeFile), OwnName());
    }
  }
  EXPECT_TRUE(child_found);
  EXPECT_TRUE(self_found);
  EXPECT_EQ(OwnName(), L"tzp_tests");
}

TEST(Win32Process, EnumeratedProcessesOpenAndNameTheirFirstModule) {
  Child child;
  ASSERT_NE(child.Id(), 0u);
  DWORD ids[1024];
  DWORD bytes = 0;
  ASSERT_TRUE(EnumProcesses(ids, sizeof ids, &bytes));
  std::vector<DWORD> list(ids, ids + bytes / sizeof(DWORD));
  ASSERT_NE(std::find(list.begin(), list.end(), child.Id()), list.end());

  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, child.Id());
  ASSERT_NE(process, nullptr);
  HMODULE module = nullptr;
  DWORD needed = 0;
  // The spawn returns while the new program may still be mapping itself: its modules are
  // listed once the kernel has mapped the executable.
  BOOL listed = FALSE;
  for (int i = 0; i < 500 && !(listed = EnumProcessModules(process, &module, sizeof module, &needed)); ++i) usleep(10000);
  ASSERT_TRUE(listed);
  EXPECT_GE(needed, sizeof module);  // the executable and its libraries
  wchar_t name[260];
  EXPECT_EQ(GetModuleBaseNameW(process, module, name, 260), 5u);
  EXPECT_STREQ(name, L"sleep");
  // A short buffer is cut and terminated.
  EXPECT_EQ(GetModuleBaseNameW(process, module, name, 3), 2u);
  EXPECT_STREQ(name, L"sl");

  // Once the process has ended its handle answers no more.
  child.End();
  SetLastError(0);
  EXPECT_FALSE(EnumProcessModules(process, &module, sizeof module, &needed));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PARTIAL_COPY));
  EXPECT_TRUE(CloseHandle(process));
}

TEST(Win32Process, OwnModules) {
  HMODULE self = GetModuleHandleW(nullptr);
  ASSERT_NE(self, nullptr);
  HMODULE first = nullptr;
  DWORD needed = 0;
  ASSERT_TRUE(EnumProcessModules(GetCurrentProcess(), &first, sizeof first, &needed));
  EXPECT_EQ(first, self);
  wchar_t path[MAX_PATH];
  ASSERT_GT(GetModuleFileNameW(self, path, MAX_PATH), 0u);
  wchar_t same[MAX_PATH];
  ASSERT_GT(GetModuleFileNameExW(GetCurrentProcess(), nullptr, same, MAX_PATH), 0u);
  EXPECT_STREQ(path, same);
  EXPECT_NE(GetModuleHandleW(L"libtzp.so"), nullptr);
  EXPECT_EQ(GetModuleHandleW(L"no-such-module.so"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST(Win32Process, ErrorCodes) {
  struct Case {
    const char* name;
    DWORD pid;
  } const cases[] = {{"process 0", 0}, {"no such process", 0x7FFFFFF0u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLastError(0);
    EXPECT_EQ(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, c.pid), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
  EXPECT_EQ(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, 0), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W e{};
  e.dwSize = 8;
  EXPECT_FALSE(Process32FirstW(snapshot, &e));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_LENGTH));
  e.dwSize = sizeof e;
  EXPECT_TRUE(Process32FirstW(snapshot, &e));
  CloseHandle(snapshot);
  EXPECT_FALSE(Process32NextW(snapshot, &e));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

  // A handle of another kind is no process.
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HMODULE module = nullptr;
  DWORD needed = 0;
  EXPECT_FALSE(EnumProcessModules(event, &module, sizeof module, &needed));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  wchar_t name[16];
  EXPECT_EQ(GetModuleBaseNameW(event, nullptr, name, 16), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(GetModuleBaseNameW(GetCurrentProcess(), nullptr, nullptr, 16), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  CloseHandle(event);
  DWORD bytes = 0;
  EXPECT_FALSE(EnumProcesses(nullptr, 4, &bytes));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// The file name of a process's program ("" while it cannot be read).
std::string ReadExeName(pid_t pid) {
  char buffer[4096];
  const ssize_t n = readlink(("/proc/" + std::to_string(pid) + "/exe").c_str(), buffer, sizeof buffer - 1);
  if (n <= 0) return std::string();
  const std::string path(buffer, static_cast<size_t>(n));
  return path.substr(path.find_last_of('/') + 1);
}

// A child that sleeps in the given folder, as the given user when that is not ours.
pid_t SleepIn(const char* folder, uid_t user) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder) != 0 || (user != getuid() && setuid(user) != 0)) _exit(127);
    execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// The client counts its own copies among its user's processes in its folder only.
TEST(Win32Process, OwnUserInOwnFolder) {
  char own[4096];
  ASSERT_NE(getcwd(own, sizeof own), nullptr);
  EXPECT_TRUE(tzp::IsOwnUserInOwnFolder(static_cast<DWORD>(getpid())));
  struct Case { const char* name; const char* folder; bool otherUser; bool counted; };
  const Case cases[] = {
      {"same user, same folder", own, false, true},
      {"same user, another folder", "/", false, false},
      {"another user, same folder", own, true, false},
  };
  for (const Case& c : cases) {
    if (c.otherUser && getuid() != 0) continue;  // only root can start another user's process
    const pid_t pid = SleepIn(c.folder, c.otherUser ? 65534 : getuid());
    ASSERT_GT(pid, 0);
    // The child has changed folder and user once it runs sleep.
    for (int i = 0; i < 2000 && ReadExeName(pid) != "sleep"; ++i) usleep(1000);
    EXPECT_EQ(c.counted, tzp::IsOwnUserInOwnFolder(static_cast<DWORD>(pid))) << c.name;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_FALSE(tzp::IsOwnUserInOwnFolder(static_cast<DWORD>(pid))) << c.name;  // ended
  }
  EXPECT_FALSE(tzp::IsOwnUserInOwnFolder(0));
}

}  // namespace
