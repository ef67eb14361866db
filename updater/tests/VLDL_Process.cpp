/*
 * Runs the built updater as a real process and observes it from outside. A test installs the
 * program under a chosen name, writes ConfigText into the game folder, and passes the id from
 * StartProcess to WaitProcess, which also reaps the child. ProcessesOf searches /proc instead, for
 * processes that are not children of the test and so cannot be waited for.
 */
#include "VLDL_Process.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "VLMAutoPatch_Start.h"
#include "TestSupport.h"

// POSIX leaves it to the program to declare this.
extern char** environ;

namespace vldlt {

std::string ConfigText(const VLMAutoPatch_Config& c) {
  std::string s = "mirror1 = " + c.m_Mirror[0] + "\nmirror2 = " + c.m_Mirror[1] + "\nreport = " + c.m_Report +
                  "\npublic_key = " + VLMAutoPatch_ToHex(c.m_PublicKey.data(), c.m_PublicKey.size()) +
                  "\nlow_speed_time = " + std::to_string(c.m_LowSpeedTime) + "\n";
  // Optional addresses get a line only when they are set.
  if (!c.m_WebSite.empty()) s += "web_site = " + c.m_WebSite + "\n";
  if (!c.m_AccountSite.empty()) s += "account_site = " + c.m_AccountSite + "\n";
  if (!c.m_Forum.empty()) s += "forum = " + c.m_Forum + "\n";
  return s;
}

bool InstallProgram(const std::string& path) { return VLMAutoPatch_CopyFile(tzt::Program("vldl"), path); }

pid_t StartProcess(const std::string& folder, const std::string& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& env, const std::string& outFile) {
  std::vector<std::string> envs;
  // An inherited variable is dropped when env sets the same name, so the child does not see it
  // twice. Names are compared up to and including '=', which keeps A=1 from replacing AB=1.
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    bool replaced = false;
    for (const std::string& mine : env)
      if (v.compare(0, v.find('=') + 1, mine.substr(0, mine.find('=') + 1)) == 0) replaced = true;
    if (!replaced) envs.push_back(v);
  }
  envs.insert(envs.end(), env.begin(), env.end());
  std::vector<std::string> argv0{program};
  argv0.insert(argv0.end(), args.begin(), args.end());
  std::vector<char*> argv, envp;
  // argv and envp point into these strings, so argv0 and envs must not change until the spawn is
  // done.
  for (std::string& a : argv0) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  for (std::string& e : envs) envp.push_back(&e[0]);
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Opened in the child, so a relative outFile counts from the new folder. Appending keeps earlier
  // output, and stderr is joined to stdout only after stdout is the file.
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // The program runs in the folder: start it through a path from there.
  char cwd[4096];
  if (!getcwd(cwd, sizeof(cwd))) return -1;
  // The working folder belongs to the whole process, so relative paths in other threads are
  // affected until the change back.
  if (chdir(folder.c_str()) != 0) return -1;
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, ("./" + program).c_str(), &actions, nullptr, argv.data(), envp.data());
  const int back = chdir(cwd);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0 || back != 0) return -1;
  return pid;
}

int WaitProcess(pid_t pid, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
      return -1;
    }
    if (r < 0) return -1;
    // Checked after waitpid, so even a timeout of 0 looks once. A killed child is reaped too and
    // leaves no zombie.
    if (std::chrono::steady_clock::now() > end) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::vector<pid_t> ProcessesOf(const std::string& path) {
  char real[4096];
  // The exe links hold resolved paths, so the path is resolved as well; one that does not exist
  // has no processes.
  if (!realpath(path.c_str(), real)) return {};
  std::vector<pid_t> out;
  DIR* d = opendir("/proc");
  if (!d) return out;
  while (dirent* e = readdir(d)) {
    char* end = nullptr;
    const long pid = std::strtol(e->d_name, &end, 10);
    // Skips entries that are not process ids, such as "self".
    if (!end || *end || pid <= 0) continue;
    char link[64], target[4096];
    std::snprintf(link, sizeof(link), "/proc/%ld/exe", pid);
    const ssize_t n = readlink(link, target, sizeof(target) - 1);
    if (n <= 0) continue;
    // readlink adds no terminator, hence the byte kept free above.
    target[n] = '\0';
    if (std::strcmp(target, real) == 0 && VLMAutoPatch_ProcessRunning(pid)) out.push_back(static_cast<pid_t>(pid));
  }
  closedir(d);
  return out;
}

}  // namespace vldlt
