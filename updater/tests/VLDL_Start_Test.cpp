// The start: waiting for a process, the copier and the runner as real processes, the
// single-instance lock.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

TEST_F(VldlProcesses, AnyOtherProgramNameEndsAtOnceAndTouchesNothing) {
  SlowGame(0);
  ASSERT_TRUE(InstallProgram(m_Game->Path() + "/updater"));
  const pid_t p = Start("updater", {}, "out.txt");
  EXPECT_EQ(Wait(p, 5000), 0);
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
  EXPECT_EQ(Wait(p, 5000), 1);
  EXPECT_NE(ReadText(m_Game->Path() + "/out.txt").find("自动更新程序启动失败！"), std::string::npos);
}

}  // namespace
}  // namespace vldlt
