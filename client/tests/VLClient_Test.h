#pragma once
// Helpers of the client's tests: a working folder made by tzclientdata, the client program
// started in it as a child process (headless, its trace on stderr), and the folder's files.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"

extern char** environ;

namespace vlt {

namespace fs = std::filesystem;

inline std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Runs a program to its end; its exit code (-1 when it could not start).
inline int RunToEnd(const std::vector<std::string>& args, const fs::path& folder) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, (folder / "tool.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A fresh working folder of the test (below the executable's data folder) made by the
// project's tool; networked unless offline. Under ctest the tool has made both kinds once for
// the run (the fixture vl_client_templates, in the folder VLT_CLIENT_TEMPLATES names): the
// test copies one of them.
inline fs::path MakeClientFolder(const std::string& name, bool offline = false) {
  const fs::path folder = fs::current_path() / ("client_" + name);
  std::error_code error;
  fs::remove_all(folder, error);
  const char* templates = std::getenv("VLT_CLIENT_TEMPLATES");
  if (templates != nullptr && *templates != '\0') {
    const fs::path from = fs::path(templates) / (offline ? "offline" : "networked");
    if (fs::exists(from / ".complete", error)) {
      fs::create_directories(folder.parent_path(), error);  // a parameterised case's name holds a '/'
      fs::copy(from, folder, fs::copy_options::recursive, error);
      EXPECT_FALSE(error) << "copying " << from << ": " << error.message();
      fs::remove(folder / ".complete", error);
      return folder;
    }
  }
  fs::create_directories(folder);
  std::vector<std::string> args = {tzt::Program("tzclientdata"), folder.string()};
  if (offline) args.push_back("--offline");
  EXPECT_EQ(RunToEnd(args, folder), 0);
  return folder;
}

// The program to start: a copy of vl_bin under a name of this test process, so that clients
// of other test runs on the machine never count against the limit of three. The copy goes
// when the test process ends (a client still running keeps its own until it ends).
inline std::string Program() {
  struct Copy {
    Copy() : path(fs::current_path() / ("vl_bin_t" + std::to_string(getpid()))) {
      fs::copy_file(tzt::Program("vl_bin"), path, fs::copy_options::overwrite_existing);
    }
    ~Copy() {
      std::error_code error;
      fs::remove(path, error);
    }
    fs::path path;
  };
  static const Copy copy;
  return copy.path.string();
}

// The client program running in a folder: stdout and stderr go to files there.
class Client {
public:
  Client(const fs::path& folder, const std::vector<std::string>& args, const std::string& program = Program())
      : Client(folder, args, program, 0, 0) {}
  // In a real X window: under a virtual X server of that screen size (xvfb-run).
  static std::unique_ptr<Client> Windowed(const fs::path& folder, const std::vector<std::string>& args, int width,
                                          int height) {
    return std::unique_ptr<Client>(new Client(folder, args, Program(), width, height));
  }
  // The pid of the client program itself (under xvfb-run it is a grandchild), or 0.
  pid_t ProgramPid() const {
    if (m_nScreen[0] == 0) return m_Pid;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
      const std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      std::error_code e;
      if (fs::read_symlink(entry.path() / "exe", e) == fs::path(m_Program)) return static_cast<pid_t>(std::stol(name));
    }
    return 0;
  }

private:
  Client(const fs::path& folder, const std::vector<std::string>& args, const std::string& program, int width,
         int height)
      : m_Folder(folder), m_Err(folder / ("stderr_" + std::to_string(++Counter()) + ".txt")), m_Program(program),
        m_nScreen{width, height} {
    std::vector<std::string> all;
    if (width > 0) {
      all = {"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 " + std::to_string(width) + "x" + std::to_string(height) + "x24"};
    }
    all.push_back(program);
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (const std::string& a : all) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      // Headless: no display, so message boxes report on stderr and answer at once.
      if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0) continue;
      if (width > 0 && entry.rfind("SDL_VIDEODRIVER=", 0) == 0) continue;
      if (entry.rfind("LSAN_OPTIONS=", 0) == 0) continue;
      // The game states and the screenshot line are logged without the debugger output.
      if (entry.rfind("RX_DEBUG_OUTPUT=", 0) == 0) continue;
      env.push_back(entry);
    }
    {
      // The X11 video driver's D-Bus client keeps a buffer to the end of the process, and the
      // software GL driver now and then one of the interface's drawing; a leak checker
      // (sanitizer builds) is told so.
      const fs::path suppressions = folder / ("lsan_" + std::to_string(Counter()) + ".supp");
      WriteText(suppressions, std::string(width > 0 ? "leak:libdbus-1.so\n" : "") + "leak:swrast_dri.so\n");
      const char* lsan = std::getenv("LSAN_OPTIONS");
      env.push_back("LSAN_OPTIONS=" + std::string(lsan != nullptr && *lsan != '\0' ? std::string(lsan) + ":" : "") +
                    "suppressions=" + suppressions.string());
    }
    env.emplace_back("ALSOFT_DRIVERS=null");
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, m_Err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    m_Started = posix_spawn(&m_Pid, all[0].c_str(), &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
  }

public:
  ~Client() {
    if (m_Pid > 0 && !m_Ended) {
      kill(m_Pid, SIGKILL);
      Wait(10.0);
    }
  }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  std::string Err() const { return ReadText(m_Err); }
  // Waits until stderr holds the text; false after the time (seconds) or when the program
  // ended without it.
  bool WaitFor(const std::string& text, double seconds = 30.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (Err().find(text) != std::string::npos) return true;
      if (Ended()) return Err().find(text) != std::string::npos;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  bool Ended() {
    if (m_Ended) return true;
    int status = 0;
    if (waitpid(m_Pid, &status, WNOHANG) == m_Pid) {
      m_Ended = true;
      m_Code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return m_Ended;
  }
  // Waits for the end; the exit code, or -1 after the time.
  int Wait(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (Ended()) return m_Code;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }
  // To the client program itself.
  void Signal(int signal) {
    const pid_t pid = ProgramPid();
    if (pid > 0) kill(pid, signal);
  }

  bool m_Started = false;
  pid_t m_Pid = 0;

private:
  static int& Counter() {
    static int counter = 0;
    return counter;
  }
  fs::path m_Folder;
  fs::path m_Err;
  std::string m_Program;
  int m_nScreen[2];
  bool m_Ended = false;
  int m_Code = -1;
};

// Position of text in hay, or npos; for order checks.
inline size_t Pos(const std::string& hay, const std::string& text, size_t from = 0) { return hay.find(text, from); }

}  // namespace vlt
