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
#include <mutex>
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

// Without a window: every repaint request prints the state the window would paint, as
// one line, when it differs from the last one printed; a line that differs only in the
// progress or the measured speed is printed at most every 200 ms.
class CHeadlessDlg : public CVLMAutoPatchDlg {
public:
  using CVLMAutoPatchDlg::CVLMAutoPatchDlg;
  void Invalidate() override {
    Print(false);
    CVLMAutoPatchDlg::Invalidate();
  }
  void Print(bool force) {
    std::lock_guard<std::mutex> lock(m_PrintLock);
    const std::wstring head = ServerVersionText() + L"  " + LocalVersionText();
    const double speed = m_Speed.load();
    const bool measured = speed != SPEED_WAITING && speed != SPEED_APPLYING && speed != SPEED_DONE;
    std::wstring tail = measured ? L"下载中" : SpeedText();
    if (!m_StartButton.IsDisabled()) tail += L"  [进入游戏]";
    const std::wstring line = head + L"  进度：" + std::to_wstring(m_ProgressBar.GetPercent()) + L"%  " + SpeedText() +
                              (m_StartButton.IsDisabled() ? L"" : L"  [进入游戏]");
    const DWORD now = timeGetTime();
    if (line == m_Last) return;
    if (!force && head + tail == m_LastKey && now - m_LastTime < 200) return;
    std::printf("%s\n", tzp::WideToUtf8(line).c_str());
    std::fflush(stdout);
    m_Last = line;
    m_LastKey = head + tail;
    m_LastTime = now;
  }

private:
  std::mutex m_PrintLock;
  std::wstring m_Last, m_LastKey;
  DWORD m_LastTime = 0;
};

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

  CHeadlessDlg dlg(config);
  dlg.Print(true);
  dlg.StartWorker();
  while (!dlg.WorkerFinished() && !dlg.QuitPosted()) {
    timespec wait{0, 100 * 1000 * 1000};
    if (sigtimedwait(&closeSignals, nullptr, &wait) > 0) {
      std::printf("vldl: closing\n");
      dlg.Close(130);
    }
  }
  const DWORD result = dlg.JoinWorker();
  dlg.Print(true);
  std::printf(result == 0 ? "vldl: up to date\n" : "vldl: ended (result %u)\n", static_cast<unsigned>(result));
  return static_cast<int>(result);
}
