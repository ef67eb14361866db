// The client program's entry: the limit on running clients, the crash reporter, the
// command-line checks, the main window with its size chosen among the display modes, the
// window procedure that hands every event to the game object, and the message loop that
// runs one frame whenever no message waits.
#include <CrashRpt.h>
#include <windows.h>

#include <psapi.h>
#include <tlhelp32.h>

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

HINSTANCE g_hInstance = nullptr;
wchar_t g_szTitle[100];
wchar_t g_szWindowClass[100];

// Set by SIGTERM and SIGINT: the loop posts the quit message, so the client shuts down as
// after WM_DESTROY.
volatile std::sig_atomic_t g_bQuitSignal = 0;
// Set by SIGUSR1: a screenshot with the GUI, as the Print Screen key asks for.
volatile std::sig_atomic_t g_bShotSignal = 0;

void OnQuitSignal(int) { g_bQuitSignal = 1; }
void OnShotSignal(int) { g_bShotSignal = 1; }

// The program's own file name.
std::wstring OwnModuleName() {
  wchar_t name[256] = {0};
  GetModuleBaseNameW(GetCurrentProcess(), nullptr, name, 255);
  return name;
}

}  // namespace

int CountClientProcesses() {
  const std::wstring own = OwnModuleName();
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE || snapshot == nullptr) return 0;
  int count = 0;
  PROCESSENTRY32W entry;
  entry.dwSize = sizeof(entry);
  while (Process32NextW(snapshot, &entry)) {
    if (own == entry.szExeFile) ++count;
  }
  CloseHandle(snapshot);
  return count;
}

int CountGameProcesses() {
  DWORD ids[1024];
  DWORD bytes = 0;
  if (!EnumProcesses(ids, sizeof(ids), &bytes)) return 0;
  int count = 0;
  for (DWORD i = 0; i < bytes / sizeof(DWORD); ++i) {
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, ids[i]);
    if (process == nullptr) continue;
    HMODULE module = nullptr;
    DWORD needed = 0;
    if (EnumProcessModules(process, &module, sizeof(module), &needed)) {
      wchar_t name[260] = {0};
      GetModuleBaseNameW(process, module, name, 260);
      std::wstring lower = name;
      for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(c));
      // The program's file is "vl_bin" here (no ".exe").
      if (lower == L"vl_bin" || lower == L"vl_bin.exe") ++count;
    }
    CloseHandle(process);
  }
  return count;
}

LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

ATOM RegisterWindowClass(HINSTANCE hInstance) {
  WNDCLASSEXW wcex;
  std::memset(&wcex, 0, sizeof(wcex));
  wcex.cbSize = sizeof(wcex);
  wcex.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wcex.lpfnWndProc = WndProc;
  wcex.hInstance = hInstance;
  wcex.hIcon = LoadIconW(hInstance, MAKEINTRESOURCEW(131));
  wcex.hIconSm = LoadIconW(hInstance, MAKEINTRESOURCEW(132));
  wcex.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wcex.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wcex.lpszClassName = g_szWindowClass;
  return RegisterClassExW(&wcex);
}

BOOL InitInstance(HINSTANCE hInstance, int nCmdShow) {
  (void)nCmdShow;
  g_hInstance = hInstance;
  CVLMClient_Global& global = g_Global;
  HWND hWnd = CreateWindowExW(0, g_szWindowClass, g_szTitle, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
                              0, 0, 100, 100, nullptr, nullptr, hInstance, nullptr);
  global.m_nScreenSize[0] = GetSystemMetrics(SM_CXSCREEN);
  global.m_nScreenSize[1] = GetSystemMetrics(SM_CYSCREEN);

  // The display modes, the current one first, as distinct pairs in order.
  std::set<std::pair<int, int>> pairs;
  DEVMODEW mode;
  std::memset(&mode, 0, sizeof(mode));
  mode.dmSize = sizeof(mode);
  if (EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode)) {
    pairs.insert({static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight)});
  }
  for (DWORD i = 0; EnumDisplaySettingsW(nullptr, i, &mode); ++i) {
    pairs.insert({static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight)});
  }
  global.m_DisplayModes.clear();
  for (const auto& pair : pairs) {
    if (pair.first >= 1024 && pair.second >= 768 && pair.first <= global.m_nScreenSize[0] &&
        pair.second <= global.m_nScreenSize[1]) {
      global.m_DisplayModes.push_back(pair);
    }
  }
  if (global.m_DisplayModes.empty()) {
    MessageBoxW(GetActiveWindow(), L"你的屏幕分辨率小于1024 * 768 启动游戏失败！请将分辨率调大后再进行尝试", L"错误",
                MB_OK);
    if (hWnd != nullptr) DestroyWindow(hWnd);
    return FALSE;
  }
  if (hWnd == nullptr) return FALSE;

  RECT window{0, 0, 0, 0}, client{0, 0, 0, 0};
  GetWindowRect(hWnd, &window);
  GetClientRect(hWnd, &client);
  global.m_nBorderSize[0] = (window.right - window.left) - (client.right - client.left);
  global.m_nBorderSize[1] = (window.bottom - window.top) - (client.bottom - client.top);
  if (HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr)) {
    RECT bar{0, 0, 0, 0};
    GetWindowRect(tray, &bar);
    global.m_nTaskbarSize[0] = bar.right - bar.left;
    global.m_nTaskbarSize[1] = bar.bottom - bar.top;
    if (global.m_nTaskbarSize[1] > global.m_nTaskbarSize[0]) global.m_nTaskbarSize[1] = 0;
  }

  const std::pair<int, int> configured(global.m_Config.Client_W, global.m_Config.Client_H);
  std::pair<int, int> chosen = global.m_DisplayModes.front();
  if (std::find(global.m_DisplayModes.begin(), global.m_DisplayModes.end(), configured) !=
      global.m_DisplayModes.end()) {
    chosen = configured;
  }
  if (chosen.first >= global.m_nScreenSize[0] && chosen.second >= global.m_nScreenSize[1]) {
    chosen = {global.m_nScreenSize[0], global.m_nScreenSize[1]};
    global.m_Config.SetFlag(3, 0);
  }
  global.m_Config.Client_W = chosen.first;
  global.m_Config.Client_H = chosen.second;
  global.m_nRestoreSize[0] = chosen.first;
  global.m_nRestoreSize[1] = chosen.second;

  UpdateWindow(hWnd);
  return global.Create(hInstance, hWnd) != 0 ? TRUE : FALSE;
}

BOOL CALLBACK CrashCallback(LPVOID pState) {
  (void)pState;
  crAddFile2W(L"version.ini", nullptr, L"version", 0);
  crAddFile2W(L"treeload.txt", nullptr, L"load tree", CR_AF_MISSING_FILE_OK);
  crAddFile2W(L"client.bug", nullptr, L"bug file", CR_AF_MISSING_FILE_OK);
  crAddScreenshot2(CR_AS_USE_JPEG_FORMAT, 30);
  crAddPropertyW(L"DumpReason", g_Global.m_strCrashReason.c_str());
  crAddPropertyW(L"MAP ERR", g_Global.m_Map.GetLoadInfo().c_str());
  g_Global.m_T.Close(&g_Global.m_pSocket, 1);
  MessageBoxW(GetActiveWindow(), L"程序出现未知错误", L"程序出现未知错误", MB_OK);
  return TRUE;
}

LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CVLMClient_Global& global = g_Global;
  switch (message) {
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_SIZE:
      if (wParam == SIZE_MAXIMIZED) {
        global.OnMaximize();
      } else if (wParam == SIZE_RESTORED) {
        global.OnRestore();
      }
      return 0;
    case WM_ACTIVATE:
      return 0;
    case WM_SETFOCUS:
      global.m_FPS.SetDelay(0.033333335);
      SetWindowPos(hWnd, global.m_bFullWindow != 0 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
      global.OnSetFocus();
      return 0;
    case WM_KILLFOCUS:
      if (global.m_WebPanel[0].m_bShow == 0 && global.m_WebPanel[1].m_bShow == 0) {
        if (CountGameProcesses() > 1) {
          global.m_FPS.SetDelay(0.2);
          CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
          if (graphics != nullptr && graphics->m_pDevice != nullptr) graphics->m_pDevice->EvictManagedResources();
        }
        if (global.m_Config.Client_H >= global.m_nScreenSize[1]) {
          SetWindowPos(hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        }
      }
      global.OnKillFocus();
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(hWnd, &paint);
      EndPaint(hWnd, &paint);
      return 0;
    }
    case WM_CLOSE:
      global.ConfirmExit(wParam, lParam, 1);
      return 0;
    case WM_SETCURSOR:
      if (global.GetState() != F_QUIT) global.m_GUI_Mgr.m_Cursor.Apply();
      return 0;
    case WM_COMMAND:
      global.OnCommand(wParam, lParam);
      return 0;
    case WM_KEYDOWN:
      global.OnKeyDown(wParam, lParam);
      return 0;
    case WM_KEYUP:
      global.OnKeyUp(wParam, lParam);
      return 0;
    case WM_CHAR:
      global.OnChar(wParam, lParam);
      return 0;
    case WM_MOUSEMOVE:
      global.OnMouseMove(wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN:
      global.OnLButtonDown(wParam, lParam);
      return 0;
    case WM_LBUTTONUP:
      global.OnLButtonUp(wParam, lParam);
      return 0;
    case WM_LBUTTONDBLCLK:
      global.OnLButtonDBClick(wParam, lParam);
      return 0;
    case WM_RBUTTONDOWN:
      global.OnRButtonDown(wParam, lParam);
      return 0;
    case WM_RBUTTONUP:
      global.OnRButtonUp(wParam, lParam);
      return 0;
    case WM_MBUTTONDOWN:
      global.OnMButtonDown(wParam, lParam);
      return 0;
    case WM_MBUTTONUP:
      global.OnMButtonUp(wParam, lParam);
      return 0;
    case WM_MOUSEWHEEL:
      global.OnMouseWheel(wParam, lParam);
      return 0;
    default:
      return DefWindowProcW(hWnd, message, wParam, lParam);
  }
}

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
  if (global.m_bFreeCam == 0 && CountClientProcesses() >= 4) {
    MessageBoxW(nullptr, L"客户端启动个数不能超过3个", L"", MB_OK);
    return 0;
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
