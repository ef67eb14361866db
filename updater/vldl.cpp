// vldl: the updater, run in the game folder (the working folder).
//
//   vldl [PID]
//
// With a process id it first waits until that process has ended (the starter of a
// self-update). It reads the deployment values from vldl.cfg, runs the update worker and,
// without a window, prints each state the window shows: the published and the local
// version, the progress and the download speed or status. Failures show their message
// box (on stderr without a display). Ctrl-C or SIGTERM closes as the window's close
// button does: after a loose file or version.ini being written is complete.
// Exit status: the worker's result (0 up to date, 1 failure or self-update), 2 when the
// configuration is missing or malformed.
#include <signal.h>
#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <windows.h>

#include "VLMAutoPatchDlg.h"
#include "VLMAutoPatch_Config.h"

namespace {

void WaitForParent(const char* arg) {
  char* end = nullptr;
  const long pid = std::strtol(arg, &end, 10);
  // Only a real process id is waited for.
  if (!end || *end || pid <= 1 || pid == static_cast<long>(getpid())) return;
  while (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) Sleep(100);
}

std::string StateLine(const CVLMAutoPatchDlg& dlg) {
  std::wstring line = dlg.ServerVersionText() + L"  " + dlg.LocalVersionText() + L"  进度：" +
                      std::to_wstring(dlg.m_ProgressBar.GetPercent()) + L"%  " + dlg.SpeedText();
  if (!dlg.m_StartButton.IsDisabled()) line += L"  [进入游戏]";
  return tzp::WideToUtf8(line);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) WaitForParent(argv[1]);

  VLMAutoPatch_Config config;
  std::string error;
  if (!VLMAutoPatch_Config::Load("vldl.cfg", config, error)) {
    std::fprintf(stderr, "vldl: configuration: %s\n", error.c_str());
    const std::wstring text = L"配置文件错误：" + tzp::Utf8ToWide(error);
    MessageBoxW(0, text.c_str(), L"错误！", MB_OK);
    return 2;
  }

  // The close signals are taken by this thread only, between its repaints.
  sigset_t closeSignals;
  sigemptyset(&closeSignals);
  sigaddset(&closeSignals, SIGINT);
  sigaddset(&closeSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &closeSignals, nullptr);

  CVLMAutoPatchDlg dlg(config);
  dlg.StartWorker();
  std::string last;
  for (;;) {
    const std::string line = StateLine(dlg);
    if (line != last) {
      std::printf("%s\n", line.c_str());
      std::fflush(stdout);
      last = line;
    }
    if (dlg.WorkerFinished() || dlg.QuitPosted()) break;
    timespec wait{0, 100 * 1000 * 1000};
    if (sigtimedwait(&closeSignals, nullptr, &wait) > 0) {
      std::printf("vldl: closing\n");
      dlg.Close(130);
    }
  }
  const DWORD result = dlg.JoinWorker();
  const std::string line = StateLine(dlg);
  if (line != last) std::printf("%s\n", line.c_str());
  std::printf(result == 0 ? "vldl: up to date\n" : "vldl: ended (result %u)\n", static_cast<unsigned>(result));
  return static_cast<int>(result);
}
