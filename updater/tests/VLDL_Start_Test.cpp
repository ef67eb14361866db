// The start: waiting for a process, the copier and the runner as real processes, the
// single-instance lock.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "VLDL_Fixture.h"
#include "VLDL_Process.h"
#include "VLMAutoPatchApp.h"
#include "VLMAutoPatch_Start.h"

namespace vldlt {
namespace {

TEST(VldlStart, FirstArgumentNamesAProcessOnlyAsAWholeNumber) {
  const struct {
    const char* arg;
    long pid;
  } cases[] = {{"1234", 1234}, {" 1234", 1234}, {"", 0},     {"abc", 0},         {"12x", 0},
               {"-5", 0},      {"0", 0},        {"1", 0},    {"99999999999", 0}, {nullptr, 0}};
  for (const auto& c : cases) EXPECT_EQ(VLMAutoPatch_ParsePid(c.arg), c.pid) << (c.arg ? c.arg : "(null)");
  // Its own id would wait forever.
  EXPECT_EQ(VLMAutoPatch_ParsePid(std::to_string(getpid()).c_str()), 0);
}

TEST(VldlStart, EndedAndUnreapedProcessesCountAsEnded) {
  EXPECT_TRUE(VLMAutoPatch_ProcessRunning(getpid()));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(0);
  // Not yet reaped: a zombie, which has ended.
  EXPECT_TRUE(tzt::WaitUntil([&] { return !VLMAutoPatch_ProcessRunning(child); }));
  // A zombie counted as running would keep the wait going for ever: the bound ends that.
  const auto t0 = std::chrono::steady_clock::now();
  VLMAutoPatch_WaitForProcess(child);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(30));
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_FALSE(VLMAutoPatch_ProcessRunning(child));
}

TEST(VldlStart, TheLockIsHeldOnceAndFreedWithItsHolder) {
  tzt::ScratchDir run;
  ASSERT_EQ(setenv("XDG_RUNTIME_DIR", run.Path().c_str(), 1), 0);
  {
    VLMAutoPatch_InstanceLock a("vldl_inst"), b("vldl_inst");
    EXPECT_EQ(a.Path(), run.Path() + "/vldl_inst.lock");
    EXPECT_TRUE(a.Acquire());
    EXPECT_FALSE(b.Acquire());
  }
  VLMAutoPatch_InstanceLock c("vldl_inst");
  EXPECT_TRUE(c.Acquire());
  // A child that inherits nothing of it (close-on-exec) and takes its own: refused while
  // held here.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    VLMAutoPatch_InstanceLock d("vldl_inst");
    _exit(d.Acquire() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  unsetenv("XDG_RUNTIME_DIR");
}

TEST(VldlStart, CopyReplacesTheTargetWhole) {
  tzt::ScratchDir dir;
  ASSERT_TRUE(tzt::WriteFile(dir / "a", std::string(100000, 'x')));
  ASSERT_TRUE(tzt::WriteFile(dir / "b", "old"));
  ASSERT_TRUE(VLMAutoPatch_CopyFile(dir / "a", dir / "b"));
  EXPECT_EQ(ReadText(dir / "b"), std::string(100000, 'x'));
  struct stat st {};
  ASSERT_EQ(stat((dir / "b").c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IXUSR);
  EXPECT_FALSE(Exists(dir / "b.vldl-new"));
  EXPECT_FALSE(VLMAutoPatch_CopyFile(dir / "missing", dir / "c"));
  EXPECT_FALSE(Exists(dir / "c"));
  EXPECT_FALSE(Exists(dir / "c.vldl-new"));
}

// The headless runner blocks its close signals (its worker thread inherits that); a program
// it starts (the client, a new updater) must not: SIGTERM and Ctrl-C have to reach it.
TEST(VldlStart, AStartedProgramBlocksNoSignalAndHasTheDefaultHandlers) {
  tzt::ScratchDir dir;
  const std::string out = dir / "status.txt";
  sigset_t closeSignals, old;
  sigemptyset(&closeSignals);
  sigaddset(&closeSignals, SIGINT);
  sigaddset(&closeSignals, SIGTERM);
  ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &closeSignals, &old), 0);
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGHUP, &ignore, &previous), 0);
  // grep reports its own mask and ignored set: its standard output goes to the file.
  std::fflush(stdout);
  const int saved = dup(1);
  const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  dup2(fd, 1);
  close(fd);
  const pid_t child = VLMAutoPatch_Spawn("/bin/grep", {"-E", "^Sig(Blk|Ign)", "/proc/self/status"});
  dup2(saved, 1);
  close(saved);
  sigaction(SIGHUP, &previous, nullptr);
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Masks of signals 1..64, bit n − 1 for signal n; the C library's own signals above 31
  // are its business.
  const std::string text = ReadText(out);
  unsigned long long blocked = ~0ull, ignored = ~0ull;
  ASSERT_EQ(std::sscanf(text.c_str(), "SigBlk:\t%llx\nSigIgn:\t%llx", &blocked, &ignored), 2) << text;
  EXPECT_EQ(blocked, 0u) << text;
  EXPECT_EQ(ignored & 0x7FFFFFFFull, 0u) << text;
}

class VldlProcesses : public UpdaterTest {
protected:
  void SetUp() override {
    UpdaterTest::SetUp();
    m_Run = std::make_unique<tzt::ScratchDir>("run");
    m_Env = {"VLDL_HEADLESS=1", "XDG_RUNTIME_DIR=" + m_Run->Path()};
  }
  void TearDown() override {
    for (pid_t p : m_Started) {
      kill(p, SIGKILL);
      waitpid(p, nullptr, 0);
    }
    UpdaterTest::TearDown();
  }
  // A game at version 1 whose update to 2 takes about the given time (one loose file sent
  // slowly by both mirrors).
  void SlowGame(int milliseconds) {
    SetVersion(1, 0);
    PublishList(0, VersionList("Ver", "2", "0"));
    const size_t bytes = 64 * 1024 * static_cast<size_t>(milliseconds) / 1000;
    std::string noise(bytes, '\0');
    uint32_t x = 12345;
    for (char& c : noise) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);  // does not compress
    PublishPatch(0, 1, Zip({Entry("data/big.bin", noise)}));
    m_Server.SetRate(64 * 1024);
    WriteGameFile("vldl.cfg", ConfigText(m_Config));
  }
  pid_t Start(const std::string& program, const std::vector<std::string>& args, const std::string& out) {
    const pid_t p = StartProcess(m_Game->Path(), program, args, m_Env, m_Game->Path() + "/" + out);
    if (p > 0) m_Started.push_back(p);
    return p;
  }
  int Wait(pid_t p, int timeoutMs) {
    const int rc = WaitProcess(p, timeoutMs);
    m_Started.erase(std::remove(m_Started.begin(), m_Started.end(), p), m_Started.end());
    return rc;
  }
  // Waits until the runner's process has ended (it is no child of this test).
  bool WaitGone(const std::string& program, int timeoutMs) {
    for (int t = 0; t < timeoutMs; t += 20) {
      if (ProcessesOf(m_Game->Path() + "/" + program).empty()) return true;
      usleep(20000);
    }
    return false;
  }
  std::unique_ptr<tzt::ScratchDir> m_Run;
  std::vector<std::string> m_Env;
  std::vector<pid_t> m_Started;
};

TEST_F(VldlProcesses, CopierStartsItsCopyWhichRunsTheUpdateAndASecondRunnerEndsAtOnce) {
  SlowGame(1500);
  // The patch download waits until the second runner has been seen off.
  m_Server.Hold(".zip");
  ASSERT_TRUE(InstallProgram(m_Game->Path() + "/vldl"));
  WriteGameFile("vldl_inst", "an older copy");
  const pid_t copier = Start("vldl", {}, "copier.txt");
  ASSERT_GT(copier, 0);
  EXPECT_EQ(Wait(copier, 10000), 0);
  // The copy replaced the old one, byte for byte, and runs.
  EXPECT_EQ(ReadText(m_Game->Path() + "/vldl_inst"), ReadText(m_Game->Path() + "/vldl"));
  std::vector<pid_t> runners;
  for (int i = 0; i < 1000 && runners.empty(); ++i, usleep(20000)) runners = ProcessesOf(m_Game->Path() + "/vldl_inst");
  ASSERT_EQ(runners.size(), 1u) << ReadText(m_Game->Path() + "/copier.txt");
  // It was started with the copier's id.
  EXPECT_NE(ReadText("/proc/" + std::to_string(runners[0]) + "/cmdline").find(std::to_string(copier)), std::string::npos);

  // While it updates, a second runner shows the single-instance message and ends.
  for (int i = 0; i < 1000 && ReadText(m_Game->Path() + "/copier.txt").find("最新版本：2") == std::string::npos; ++i)
    usleep(20000);
  const pid_t second = Start("vldl_inst", {}, "second.txt");
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(Wait(second, 20000), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(10));
  m_Server.Hold("");
  EXPECT_NE(ReadText(m_Game->Path() + "/second.txt").find("只能同时打开一个自动更新程序！"), std::string::npos);
  EXPECT_EQ(ReadText(m_Game->Path() + "/second.txt").find("最新版本"), std::string::npos);

  // The first one ends with the data up to date.
  ASSERT_TRUE(WaitGone("vldl_inst", 60000));
  EXPECT_EQ(ReadText(m_Game->Path() + "/version.ini").substr(0, 2), "2\n");
  EXPECT_NE(ReadText(m_Game->Path() + "/copier.txt").find("vldl: up to date"), std::string::npos);
}

TEST_F(VldlProcesses, TheRunnerWaitsForTheProcessItNames) {
  SlowGame(0);
  ASSERT_TRUE(InstallProgram(m_Game->Path() + "/vldl_inst"));
  const pid_t sleeper = fork();
  ASSERT_GE(sleeper, 0);
  if (sleeper == 0) {
    for (;;) pause();
  }
  m_Started.push_back(sleeper);
  const pid_t runner = Start("vldl_inst", {std::to_string(sleeper)}, "runner.txt");
  usleep(600000);
  // Still waiting: nothing printed, the lock free.
  EXPECT_EQ(ReadText(m_Game->Path() + "/runner.txt"), "");
  {
    ASSERT_EQ(setenv("XDG_RUNTIME_DIR", m_Run->Path().c_str(), 1), 0);
    VLMAutoPatch_InstanceLock probe("vldl_inst");
    EXPECT_TRUE(probe.Acquire());
    unsetenv("XDG_RUNTIME_DIR");
  }
  kill(sleeper, SIGKILL);  // left unreaped for a while: it has ended all the same
  EXPECT_EQ(Wait(runner, 15000), 0);
  EXPECT_NE(ReadText(m_Game->Path() + "/runner.txt").find("vldl: up to date"), std::string::npos);
  Wait(sleeper, 1000);
  // An id of a process that has ended: no wait.
  const pid_t again = Start("vldl_inst", {std::to_string(sleeper)}, "again.txt");
  EXPECT_EQ(Wait(again, 15000), 0);
}

// VLDL_AUTOSTART=1 (the demo's unattended run): after a successful update the start
// button's command starts the client with "-s" and the runner ends; after a failed one
// nothing is started.
TEST_F(VldlProcesses, AnUnattendedRunStartsTheClientOnlyAfterASuccessfulUpdate) {
  for (const bool listed : {true, false}) {
    SCOPED_TRACE(listed ? "update" : "no version list");
    NewGame(listed ? "started" : "refused");
    SlowGame(0);
    if (!listed) {
      for (const char* f : {"/m1/sl.dat", "/m2/sl.dat"}) m_Server.RemoveFile(f);
    }
    ASSERT_TRUE(InstallProgram(m_Game->Path() + "/vldl_inst"));
    // A stand-in for the client that records its arguments.
    WriteGameFile("vl_bin", "#!/bin/sh\nprintf '%s|' \"$@\" > started.tmp && mv started.tmp started.txt\n");
    ASSERT_EQ(chmod((m_Game->Path() + "/vl_bin").c_str(), 0755), 0);
    m_Env.push_back("VLDL_AUTOSTART=1");
    const pid_t runner = Start("vldl_inst", {}, "runner.txt");
    m_Env.pop_back();
    EXPECT_EQ(Wait(runner, 20000), listed ? 0 : 1);
    const std::string out = ReadText(m_Game->Path() + "/runner.txt");
    if (listed) {
      EXPECT_NE(out.find("vldl: up to date"), std::string::npos) << out;
      EXPECT_NE(out.find("vldl: [进入游戏] pressed: starting ./vl_bin -s"), std::string::npos) << out;
      for (int i = 0; i < 500 && !Exists(m_Game->Path() + "/started.txt"); ++i) usleep(20000);
      EXPECT_EQ(ReadText(m_Game->Path() + "/started.txt"), "-s|");
      EXPECT_EQ(ReadText(m_Game->Path() + "/version.ini").substr(0, 2), "2\n");
    } else {
      EXPECT_EQ(out.find("pressed"), std::string::npos) << out;
      EXPECT_FALSE(Exists(m_Game->Path() + "/started.txt"));
    }
  }
}

TEST_F(VldlProcesses, AnyOtherProgramNameEndsAtOnceAndTouchesNothing) {
  SlowGame(0);
  ASSERT_TRUE(InstallProgram(m_Game->Path() + "/updater"));
  const pid_t p = Start("updater", {}, "out.txt");
  EXPECT_EQ(Wait(p, 30000), 0);
  EXPECT_EQ(ReadText(m_Game->Path() + "/out.txt"), "");
  EXPECT_FALSE(Exists(m_Game->Path() + "/vldl_inst"));
  EXPECT_EQ(ReadText(m_Game->Path() + "/version.ini"), "1\n0\n");
}

TEST_F(VldlProcesses, TheCopierReportsARunnerThatCannotStart) {
  SlowGame(0);
  ASSERT_TRUE(InstallProgram(m_Game->Path() + "/vldl"));
  // The copy's place is a folder: neither the copy nor the start can work.
  ASSERT_EQ(mkdir((m_Game->Path() + "/vldl_inst").c_str(), 0755), 0);
  const pid_t p = Start("vldl", {}, "out.txt");
  EXPECT_EQ(Wait(p, 30000), 1);
  EXPECT_NE(ReadText(m_Game->Path() + "/out.txt").find("自动更新程序启动失败！"), std::string::npos);
}

}  // namespace
}  // namespace vldlt
