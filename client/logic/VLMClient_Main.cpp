// The client program's entry: the limit on running clients, the crash reporter, the
// command-line checks, the main window with its size chosen among the display modes, the
// window procedure that hands every event to the game object, and the message loop that
// runs one frame whenever no message waits.
#include <CrashRpt.h>
#include <windows.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <exception>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RXGraphics.h"
#include "RXKernel.h"
#include "RXKernel_String.h"
#include "VLMClient_App.h"
#include "VLMClient_Global.h"

namespace {

// A 1 x 1 PNG for the window icons until the game's own.
const unsigned char kIcon[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
                               0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
                               0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78,
                               0x9C, 0x63, 0x60, 0x60, 0xF8, 0xFF, 0x1F, 0x00, 0x03, 0x03, 0x02, 0x00, 0xEF, 0xA2,
                               0xA7, 0x5B, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
const tzp::ResourceString kStrings[] = {{103, L"VLMClient"}, {109, L"VLMCLIENT"}};
const tzp::ResourceIcon kIcons[] = {{131, kIcon, sizeof kIcon}, {132, kIcon, sizeof kIcon}};
TZP_RESOURCES(kStrings, kIcons);

// Set by SIGTERM and SIGINT: the loop posts the quit message, so the client shuts down as
// after WM_DESTROY. An open message box is closed first (it answers as without a display),
// so the signal ends the client in every state.
volatile std::sig_atomic_t g_bQuitSignal = 0;
// Set by SIGUSR1: a screenshot with the GUI, as the Print Screen key asks for.
volatile std::sig_atomic_t g_bShotSignal = 0;

void OnQuitSignal(int) {
  g_bQuitSignal = 1;
  tzp::CloseMessageBoxes();
}
void OnShotSignal(int) { g_bShotSignal = 1; }

}  // namespace

namespace {

// Steps 9 to 11 of the entry: the window, the loop and the shutdown.
int RunClient(HINSTANCE hInstance, int nCmdShow) {
  if (!InitInstance(hInstance, nCmdShow)) return 0;
  MSG msg;
  std::memset(&msg, 0, sizeof(msg));
  while (msg.message != WM_QUIT) {
    if (g_bQuitSignal != 0) {
      g_bQuitSignal = 0;
      PostQuitMessage(0);
    }
    if (g_bShotSignal != 0) {
      g_bShotSignal = 0;
      g_Global.m_nScreenshot = 1;
    }
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_SYSKEYDOWN) {
        g_Global.OnKeyDown(msg.wParam, msg.lParam);
      } else {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
    } else {
      g_Global.Process();
    }
  }
  g_Global.Quit();
  return static_cast<int>(msg.wParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow) {
  (void)hPrevInstance;
  CVLMClient_Global& global = g_Global;

  // 1: the development marker. Its keys and the lifted client limit exist only in builds
  // with VL_DEBUG_KEYS; elsewhere the file changes nothing.
#if defined(VL_DEBUG_KEYS)
  if (FILE* marker = _wfopen(L"free.cam", L"r")) {
    global.m_bFreeCam = 1;
    std::fclose(marker);
  }
#endif
  // 2: at most three clients.
  // A refusal is a failed start: the box (written to stderr too), an error line in the
  // client's log and a non-zero exit code.
  if (global.m_bFreeCam == 0 && CountClientProcesses() >= 4) {
    MessageBoxW(nullptr, L"客户端启动个数不能超过3个", L"", MB_OK);
    WriteClientLog("error: 客户端启动个数不能超过3个 (three clients of this user already run in this folder)");
    return 1;
  }
  // 3: the crash reporter.
  CR_INSTALL_INFOW info;
  std::memset(&info, 0, sizeof(info));
  info.cb = 92;
  info.pszAppName = L"VLMClient";
  info.pszAppVersion = L"0.0.1";
  const char* url = std::getenv("VL_CRASH_URL");
  std::wstring wideUrl;
  if (url != nullptr) CRXKernel_String::Ansi2Unicode(url, wideUrl);
  info.pszUrl = url != nullptr ? wideUrl.c_str() : nullptr;
  wchar_t folder[260] = {0};
  GetCurrentDirectoryW(260, folder);
  info.pszCrashSenderPath = nullptr;
  info.pfnCrashCallback = CrashCallback;
  info.uPriorities[CR_HTTP] = 3;
  info.uPriorities[CR_SMTP] = 2;
  info.uPriorities[CR_SMAPI] = 1;
  info.dwFlags = 0x16000;
  info.uMiniDumpType = 0;
  info.pszErrorReportSaveDir = folder;
  const bool crashInstalled = crInstallW(&info) == 0;
  if (!crashInstalled) CRXKernel::MessageBox(L"初始化CrashRpt失败");
  // 4-5: the random seed and the settings.
  std::srand(timeGetTime());
  global.m_Config.Load();
  // 6: the command line.
  const std::wstring arguments = lpCmdLine != nullptr ? lpCmdLine : L"";
  if (arguments == L"-check") {
    global.m_bCheckTable = 1;
    MessageBoxW(nullptr, L"开始表格检查模式", L"", MB_OK);
  } else if (global.m_Config.GetFlag(6) != 0 && arguments != L"-s") {
    MessageBoxW(nullptr, L"使用登录器登录", L"", MB_OK);
    if (crashInstalled) crUninstall();
    return 0;
  }
  // 7-8: the resources and the window class.
  LoadStringW(hInstance, 103, g_szTitle, 100);
  LoadStringW(hInstance, 109, g_szWindowClass, 100);
  RegisterWindowClass(hInstance);

  std::signal(SIGTERM, OnQuitSignal);
  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGUSR1, OnShotSignal);

  int result = 0;
  try {
    result = RunClient(hInstance, nCmdShow);
  } catch (const std::exception& e) {
    std::wstring what;
    CRXKernel_String::Ansi2Unicode(e.what(), what);
    wchar_t reason[1024];
    swprintf(reason, 1024, L"宕机！%s", what.c_str());
    global.m_strCrashReason = reason;
    CR_EXCEPTION_INFO crash;
    std::memset(&crash, 0, sizeof(crash));
    crash.cb = sizeof(crash);
    crash.exctype = CR_CPP_TERMINATE_CALL;
    crash.bManual = TRUE;
    crGenerateErrorReport(&crash);
    std::_Exit(3);
  }
  if (crashInstalled) crUninstall();
  return result;
}
