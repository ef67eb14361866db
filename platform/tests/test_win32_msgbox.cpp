// Message boxes without a display: handler, defaults and RX_MSGBOX_ANSWER; and the box
// window on a virtual X server, shown by a program as the client shows its boxes.
#include <windows.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <mutex>
#include <thread>
#include <vector>

#include "TestSupport.h"

extern char** environ;

namespace {

class Win32MessageBox : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("RX_TEST", "1", 1);
    unsetenv("RX_MSGBOX_ANSWER");
  }
  void TearDown() override {
    tzp::SetMessageBoxHandler(nullptr);
    unsetenv("RX_MSGBOX_ANSWER");
  }
};

TEST_F(Win32MessageBox, HeadlessGivesSafeDefaults) {
  const struct {
    UINT type;
    int answer;
  } cases[] = {{MB_OK, IDOK},         {MB_OKCANCEL, IDCANCEL},    {MB_ABORTRETRYIGNORE | MB_ICONERROR, IDIGNORE},
               {MB_YESNO, IDNO},      {MB_YESNOCANCEL, IDCANCEL}, {MB_RETRYCANCEL, IDCANCEL}};
  for (const auto& c : cases) {
    EXPECT_EQ(MessageBoxW(nullptr, L"\u4e2d\u6587 text", L"caption", c.type), c.answer) << c.type;
  }
  EXPECT_EQ(MessageBoxA(nullptr, "\xD6\xD0", nullptr, MB_OK), IDOK);
}

TEST_F(Win32MessageBox, EnvironmentOverridesWithButtonsOfTheBox) {
  setenv("RX_MSGBOX_ANSWER", "retry", 1);
  EXPECT_EQ(MessageBoxW(nullptr, L"t", L"c", MB_ABORTRETRYIGNORE), IDRETRY);
  EXPECT_EQ(tzp::DefaultMessageBoxAnswer(MB_RETRYCANCEL), IDRETRY);
  // A box without that button keeps its default.
  EXPECT_EQ(tzp::DefaultMessageBoxAnswer(MB_OK), IDOK);
  setenv("RX_MSGBOX_ANSWER", "3", 1);
  EXPECT_EQ(tzp::DefaultMessageBoxAnswer(MB_ABORTRETRYIGNORE), IDABORT);
  setenv("RX_MSGBOX_ANSWER", "nonsense", 1);
  EXPECT_EQ(tzp::DefaultMessageBoxAnswer(MB_YESNO), IDNO);
}

TEST_F(Win32MessageBox, HandlerScriptsAnswersFromAnyThread) {
  std::mutex mutex;
  std::vector<tzp::MessageBoxCall> calls;
  tzp::SetMessageBoxHandler([&](const tzp::MessageBoxCall& call) {
    std::lock_guard<std::mutex> lock(mutex);
    calls.push_back(call);
    return IDABORT;
  });
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([] { EXPECT_EQ(MessageBoxW(nullptr, L"load failed", nullptr, MB_ABORTRETRYIGNORE), IDABORT); });
  }
  for (auto& t : threads) t.join();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].text, L"load failed");
  EXPECT_EQ(calls[0].caption, L"Error");
  EXPECT_EQ(calls[0].type, static_cast<UINT>(MB_ABORTRETRYIGNORE));
}

TEST_F(Win32MessageBox, HandlerMayShowABoxItself) {
  int depth = 0;
  tzp::SetMessageBoxHandler([&](const tzp::MessageBoxCall& call) {
    if (++depth == 1) {
      // A nested box and a handler swap from inside a handler do not dead-lock.
      const int inner = MessageBoxW(nullptr, L"inner", call.caption.c_str(), MB_YESNO);
      tzp::SetMessageBoxHandler(nullptr);
      return inner == IDYES ? IDOK : IDCANCEL;
    }
    return IDYES;
  });
  EXPECT_EQ(MessageBoxW(nullptr, L"outer", L"c", MB_OKCANCEL), IDOK);
  EXPECT_EQ(depth, 2);
  // The handler is gone: the default answers.
  EXPECT_EQ(MessageBoxW(nullptr, L"after", L"c", MB_OKCANCEL), IDCANCEL);
}


// --- the box window ------------------------------------------------------------------

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The parent pid and the short name of a process; false when it is gone or a zombie.
bool ProcessInfo(pid_t pid, pid_t* parent, std::string* name) {
  const std::string stat = ReadAll("/proc/" + std::to_string(pid) + "/stat");
  const size_t open = stat.find('('), close = stat.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close + 4 >= stat.size()) return false;
  if (stat[close + 2] == 'Z') return false;
  if (name != nullptr) *name = stat.substr(open + 1, close - open - 1);
  if (parent != nullptr) *parent = static_cast<pid_t>(atol(stat.c_str() + close + 4));
  return true;
}

// Waits for the condition, checking every 10 ms, at most the given seconds.
template <class F>
bool WaitUntil(double seconds, F done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    usleep(10000);
  }
  return true;
}

// The probe program under xvfb-run with the X11 driver: it shows one box and waits.
class Win32MessageBoxWindow : public ::testing::Test {
protected:
  void SetUp() override {
    if (access("/usr/bin/xvfb-run", X_OK) != 0) GTEST_SKIP() << "no xvfb-run";
    // Orphans of the probe come to this process, so a window that outlives it is seen.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0), 0);
    m_Dir = std::filesystem::temp_directory_path() / ("msgbox_window_" + std::to_string(getpid()));
    std::filesystem::create_directories(m_Dir);
  }
  void TearDown() override {
    // A probe still running goes first; xvfb-run then ends and takes its server with it.
    if (m_Probe > 0 && !Gone(m_Probe)) kill(m_Probe, SIGKILL);
    if (m_Hold >= 0) close(m_Hold);
    if (m_Runner > 0) {
      if (!WaitUntil(20.0, [&] { return waitpid(m_Runner, nullptr, WNOHANG) == m_Runner; })) {
        kill(m_Runner, SIGTERM);
        waitpid(m_Runner, nullptr, 0);
      }
    }
    if (m_Window > 0 && waitpid(m_Window, nullptr, WNOHANG) == 0) {
      kill(m_Window, SIGKILL);
      waitpid(m_Window, nullptr, 0);
    }
    std::error_code error;
    if (!m_Dir.empty()) std::filesystem::remove_all(m_Dir, error);
  }
  // Starts the probe with a box of the type; true once its box window runs.
  bool Start(UINT type) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      if (entry.rfind("RX_TEST=", 0) == 0 || entry.rfind("SDL_VIDEODRIVER=", 0) == 0 ||
          entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("RX_MSGBOX_ANSWER=", 0) == 0)
        continue;
      env.push_back(entry);
    }
    env.push_back("SDL_VIDEODRIVER=x11");
    // The X server outlives the probe: after it the shell waits on a pipe the test holds,
    // so a window left behind would still have its display.
    std::vector<std::string> args = {"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 800x600x24", "/bin/sh", "-c",
                                     "\"$0\" \"$1\"; echo \"status=$?\"; cat", tzt::Program("tzp_probe_msgbox"), std::to_string(type)};
    int hold[2];
    if (pipe2(hold, O_CLOEXEC) != 0) return false;
    m_Hold = hold[1];
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(&e[0]);
    envp.push_back(nullptr);
    m_Out = (m_Dir / "out.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, m_Out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_adddup2(&actions, hold[0], 0);
    const int spawned = posix_spawn(&m_Runner, args[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(hold[0]);
    if (spawned != 0) return false;
    // The probe says its pid; its child is the box window.
    if (!WaitUntil(60.0, [&] {
          const std::string out = ReadAll(m_Out);
          const size_t at = out.find("pid=");
          if (at == std::string::npos || out.find('\n', at) == std::string::npos) return false;
          m_Probe = static_cast<pid_t>(atol(out.c_str() + at + 4));
          return true;
        }))
      return false;
    return WaitUntil(60.0, [&] {
      for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        pid_t parent = 0;
        std::string comm;
        const pid_t pid = static_cast<pid_t>(atol(name.c_str()));
        if (ProcessInfo(pid, &parent, &comm) && parent == m_Probe && comm.rfind("tzp_msgbox_wind", 0) == 0) {
          m_Window = pid;
          return true;
        }
      }
      return false;
    });
  }
  // Gone: reaped here (an orphan), or by its parent.
  static bool Gone(pid_t pid) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
    return !ProcessInfo(pid, nullptr, nullptr);
  }
  std::filesystem::path m_Dir;
  std::string m_Out;
  pid_t m_Runner = 0, m_Probe = 0, m_Window = 0;
  int m_Hold = -1;  // while open, the X server stays
};

TEST_F(Win32MessageBoxWindow, SigtermEndsAProgramWithAnOpenBoxAndTheWindowWithIt) {
  ASSERT_TRUE(Start(MB_YESNO)) << ReadAll(m_Out);
  // Its caption and text went to stderr in their own characters.
  EXPECT_NE(ReadAll(m_Out).find("MessageBoxW: [错误！] 更新服务器连接失败，请检查网络后重试。"), std::string::npos);
  // The box closes at the signal (it has no timeout of its own: a box that ignored the
  // signal would hold the program past the wait).
  ASSERT_EQ(kill(m_Probe, SIGTERM), 0);
  ASSERT_TRUE(WaitUntil(30.0, [&] { return Gone(m_Probe); })) << "the program did not end\n" << ReadAll(m_Out);
  EXPECT_TRUE(WaitUntil(20.0, [&] { return Gone(m_Window); }));
  // The closed box answered as without a display (No), and the program ended normally.
  EXPECT_TRUE(WaitUntil(20.0, [&] { return ReadAll(m_Out).find("status=") != std::string::npos; }));
  EXPECT_NE(ReadAll(m_Out).find("answer=7\nstatus=0\n"), std::string::npos) << ReadAll(m_Out);
}

TEST_F(Win32MessageBoxWindow, TheWindowDoesNotOutliveItsProgram) {
  ASSERT_TRUE(Start(MB_OK)) << ReadAll(m_Out);
  ASSERT_EQ(kill(m_Probe, SIGKILL), 0);
  EXPECT_TRUE(WaitUntil(20.0, [&] { return Gone(m_Window); })) << "the box window stayed after its program";
}

}  // namespace
