#include "VLMAutoPatchApp.h"

#include <signal.h>
#include <strings.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <gdiplus.h>
#include <windows.h>

#include "VLMAutoPatchDlg.h"
#include "VLMAutoPatch_Config.h"
#include "VLMAutoPatch_Start.h"

const char CVLMAutoPatchApp::kCopierName[] = "vldl";
const char CVLMAutoPatchApp::kRunnerName[] = "vldl_inst";
const char CVLMAutoPatchApp::kMutexName[] = "vldl_inst";

namespace {

const wchar_t kCaption[] = L"错误！";

// Without a window: every repaint request prints the state the window would paint, as
// one line, when it differs from the last one printed; a line that differs only in the
// progress or the measured speed is printed at most every 200 ms.
class CHeadlessDlg : public CVLMAutoPatchDlg {
public:
  using CVLMAutoPatchDlg::CVLMAutoPatchDlg;
  void Invalidate(BOOL bErase = TRUE) override {
    Print(false);
    CVLMAutoPatchDlg::Invalidate(bErase);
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

// VLDL_AUTOSTART=1: the start button is pressed once the update has ended successfully.
bool AutoStart() {
  const char* v = std::getenv("VLDL_AUTOSTART");
  return v && *v && std::strcmp(v, "0") != 0;
}

int RunHeadless(const VLMAutoPatch_Config& config) {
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
  if (AutoStart() && !dlg.m_StartButton.IsDisabled()) {
    // The start button's command: the client starts and this process ends.
    std::printf("vldl: [进入游戏] pressed: starting %s -s\n", CVLMAutoPatchDlg::ms_ClientPath.c_str());
    std::fflush(stdout);
    dlg.OnCommand(CVLMAutoPatchDlg::ID_START, 0);
  }
  std::fflush(stdout);
  return static_cast<int>(result);
}

}  // namespace

bool CVLMAutoPatchApp::Headless() {
  const char* forced = std::getenv("VLDL_HEADLESS");
  if (forced && *forced) return std::strcmp(forced, "0") != 0;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && *driver) return false;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return !(x && *x) && !(wayland && *wayland);
}

BOOL CVLMAutoPatchApp::InitInstance() {
  // 1. Wait for the starter named by the first argument.
  if (m_argc > 1) VLMAutoPatch_WaitForProcess(VLMAutoPatch_ParsePid(m_argv[1]));
  // 2. The program's own file and base name.
  const std::string self = VLMAutoPatch_ModulePath();
  const std::string base = VLMAutoPatch_BaseName(self);
  if (strcasecmp(base.c_str(), kCopierName) == 0) {
    RunCopier(self);
  } else if (strcasecmp(base.c_str(), kRunnerName) == 0) {
    RunRunner();
  }
  // 5. Any other name: end at once.
  return FALSE;
}

void CVLMAutoPatchApp::RunCopier(const std::string& self) {
  // 3. A failed copy (a runner still holds the old one) leaves the old copy to start.
  VLMAutoPatch_CopyFile(self, std::string("./") + kRunnerName);
  const pid_t child = VLMAutoPatch_Spawn(std::string("./") + kRunnerName, {std::to_string(::getpid())});
  if (child < 0) {
    MessageBoxW(nullptr, L"自动更新程序启动失败！", kCaption, MB_OK);
    m_nExitCode = 1;
  }
}

void CVLMAutoPatchApp::RunRunner() {
  // 4.1 One runner at a time; the lock lives as long as this process.
  static VLMAutoPatch_InstanceLock s_Lock(kMutexName);
  if (!s_Lock.Acquire()) {
    MessageBoxW(nullptr, L"只能同时打开一个自动更新程序！", kCaption, MB_OK);
    m_nExitCode = 1;
    return;
  }
  VLMAutoPatch_Config config;
  std::string error;
  if (!VLMAutoPatch_Config::Load("vldl.cfg", config, error)) {
    std::fprintf(stderr, "vldl: configuration: %s\n", error.c_str());
    const std::wstring text = L"配置文件错误：" + tzp::Utf8ToWide(error);
    MessageBoxW(nullptr, text.c_str(), kCaption, MB_OK);
    m_nExitCode = 2;
    return;
  }
  if (Headless()) {
    m_nExitCode = RunHeadless(config);
    return;
  }
  // 4.2 The framework's start and the drawing library.
  AfxEnableControlContainer();
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartupInput input;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
  SetRegistryKey(L"应用程序向导生成的本地应用程序");
  {
    // 4.3 The main window, modal until it ends.
    CVLMAutoPatchDlg dlg(config);
    dlg.m_bAutoStart = AutoStart();
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_nExitCode = static_cast<int>(dlg.JoinWorker());
    m_pMainWnd = nullptr;
  }
  // 4.4
  Gdiplus::GdiplusShutdown(token);
}
