// The client program's Windows shell: the client counts, the main window's class and its
// creation with the client size chosen among the display modes, the window procedure that
// hands every event to the game object, and the crash reporter's callback.
#include "VLMClient_App.h"

#include <CrashRpt.h>

#include <psapi.h>
#include <tlhelp32.h>
#include <tzp_process_owner.h>

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RXGraphics.h"
#include "VLMClient_Global.h"

namespace {

// The program's own file name.
std::wstring OwnModuleName() {
  // The buffer is zeroed and only 255 of its 256 characters are offered, so the name stays
  // terminated. If the call fails, the result is an empty string.
  wchar_t name[256] = {0};
  GetModuleBaseNameW(GetCurrentProcess(), nullptr, name, 255);
  return name;
}

}  // namespace

HINSTANCE g_hInstance = nullptr;
wchar_t g_szTitle[100];
wchar_t g_szWindowClass[100];

// Walks a snapshot of the running processes and compares each file name, case included, with this
// program's own. 0 means that the snapshot could not be taken, so a caller must not read it as a
// count that includes itself.
int CountClientProcesses() {
  const std::wstring own = OwnModuleName();
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE || snapshot == nullptr) return 0;
  int count = 0;
  PROCESSENTRY32W entry;
  // The Toolhelp calls refuse an entry whose dwSize is not set beforehand.
  entry.dwSize = sizeof(entry);
  while (Process32NextW(snapshot, &entry)) {
    // Only this user's copies in this data folder: another user's clients, or clients of
    // another folder, take nothing from these.
    if (own == entry.szExeFile && tzp::IsOwnUserInOwnFolder(entry.th32ProcessID)) ++count;
  }
  CloseHandle(snapshot);
  return count;
}

// Goes by the main module's name in lower case rather than by this program's own name, and without
// regard to user or folder, so it can differ from CountClientProcesses. At most 1024 ids are
// looked at; 0 is returned when they cannot be listed.
int CountGameProcesses() {
  DWORD ids[1024];
  DWORD bytes = 0;
  if (!EnumProcesses(ids, sizeof(ids), &bytes)) return 0;
  int count = 0;
  // EnumProcesses reports bytes, not entries: 480 bytes are 120 ids of 4 bytes each.
  for (DWORD i = 0; i < bytes / sizeof(DWORD); ++i) {
    // Both rights are needed to list modules and read their names. Processes that refuse them,
    // such as system ones, are left out of the count.
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, ids[i]);
    if (process == nullptr) continue;
    HMODULE module = nullptr;
    DWORD needed = 0;
    // There is room for one handle only, which is enough: the first module listed is the
    // executable itself.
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

// g_szWindowClass must be filled before this runs, and InitInstance creates its window from the
// same name. Returns 0 if Windows refuses the class.
ATOM RegisterWindowClass(HINSTANCE hInstance) {
  WNDCLASSEXW wcex;
  std::memset(&wcex, 0, sizeof(wcex));
  wcex.cbSize = sizeof(wcex);
  // Without CS_DBLCLKS Windows sends no WM_LBUTTONDBLCLK, and the double-click branch of WndProc
  // would not run.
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

// The order matters: the window is created first so that its borders can be measured, then the
// client size is chosen and stored, and only then does Create get the window, with all the sizes
// in g_Global ready.
BOOL InitInstance(HINSTANCE hInstance, int nCmdShow) {
  (void)nCmdShow;
  g_hInstance = hInstance;
  CVLMClient_Global& global = g_Global;
  // The 100 by 100 size is only provisional. The style has neither WS_VISIBLE nor a sizing frame,
  // so the window starts hidden and its edges cannot be dragged.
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
  // Windows lists a size once for each refresh rate and colour depth; the set merges these and
  // sorts by width, then height.
  for (DWORD i = 0; EnumDisplaySettingsW(nullptr, i, &mode); ++i) {
    pairs.insert({static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight)});
  }
  global.m_DisplayModes.clear();
  for (const auto& pair : pairs) {
    // Keeps sizes from 1024 x 768 up to the screen itself. On a 1600 x 900 screen, 1366 x 768
    // stays, while 1280 x 720 is too low and 1920 x 1080 too large.
    if (pair.first >= 1024 && pair.second >= 768 && pair.first <= global.m_nScreenSize[0] &&
        pair.second <= global.m_nScreenSize[1]) {
      global.m_DisplayModes.push_back(pair);
    }
  }
  // The choice below takes front(), which needs at least one entry, so an empty list ends the
  // start-up here.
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
  // What the frame and caption add to the client area: a window 100 wide with a client area 84
  // wide gives 16.
  global.m_nBorderSize[0] = (window.right - window.left) - (client.right - client.left);
  global.m_nBorderSize[1] = (window.bottom - window.top) - (client.bottom - client.top);
  if (HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr)) {
    RECT bar{0, 0, 0, 0};
    GetWindowRect(tray, &bar);
    global.m_nTaskbarSize[0] = bar.right - bar.left;
    global.m_nTaskbarSize[1] = bar.bottom - bar.top;
    // A bar taller than it is wide stands at the side and takes no height: 1920 x 40 keeps 40,
    // while 62 x 1080 gets height 0.
    if (global.m_nTaskbarSize[1] > global.m_nTaskbarSize[0]) global.m_nTaskbarSize[1] = 0;
  }

  const std::pair<int, int> configured(global.m_Config.Client_W, global.m_Config.Client_H);
  // The fallback is the narrowest mode kept, since the list is sorted. The configured size
  // replaces it only if it matches a listed mode exactly.
  std::pair<int, int> chosen = global.m_DisplayModes.front();
  if (std::find(global.m_DisplayModes.begin(), global.m_DisplayModes.end(), configured) !=
      global.m_DisplayModes.end()) {
    chosen = configured;
  }
  // No mode in the list exceeds the screen, so this holds only when the chosen size equals it.
  if (chosen.first >= global.m_nScreenSize[0] && chosen.second >= global.m_nScreenSize[1]) {
    chosen = {global.m_nScreenSize[0], global.m_nScreenSize[1]};
    global.m_Config.SetFlag(3, 0);
  }
  // The configuration now holds the size really in use; WM_KILLFOCUS compares its Client_H with
  // the screen height.
  global.m_Config.Client_W = chosen.first;
  global.m_Config.Client_H = chosen.second;
  global.m_nRestoreSize[0] = chosen.first;
  global.m_nRestoreSize[1] = chosen.second;

  UpdateWindow(hWnd);
  return global.Create(hInstance, hWnd) != 0 ? TRUE : FALSE;
}

// Adds files, a screenshot and text properties to the CrashRpt report. The file names are
// relative, so they depend on the working folder. Returning TRUE lets the report go on.
BOOL CALLBACK CrashCallback(LPVOID pState) {
  (void)pState;
  crAddFile2W(L"version.ini", nullptr, L"version", 0);
  crAddFile2W(L"treeload.txt", nullptr, L"load tree", CR_AF_MISSING_FILE_OK);
  crAddFile2W(L"client.bug", nullptr, L"bug file", CR_AF_MISSING_FILE_OK);
  crAddScreenshot2(CR_AS_USE_JPEG_FORMAT, 30);
  // AddBuff, for one, leaves the id of a buff without a display row in this string.
  crAddPropertyW(L"DumpReason", g_Global.m_strCrashReason.c_str());
  crAddPropertyW(L"MAP ERR", g_Global.m_Map.GetLoadInfo().c_str());
  // The connection is closed before the message box, which blocks until the user answers it.
  g_Global.m_T.Close(&g_Global.m_pSocket, 1);
  MessageBoxW(GetActiveWindow(), L"程序出现未知错误", L"程序出现未知错误", MB_OK);
  return TRUE;
}

// Apart from the default branch, every case returns 0 without calling DefWindowProcW, so Windows'
// own handling of those messages does not happen.
LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CVLMClient_Global& global = g_Global;
  switch (message) {
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    // Minimizing also arrives here, with SIZE_MINIMIZED, and is ignored.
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
      // The delay is 1/30 with the focus, against the 0.2 that WM_KILLFOCUS may set.
      global.m_FPS.SetDelay(0.033333335);
      SetWindowPos(hWnd, global.m_bFullWindow != 0 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
      global.OnSetFocus();
      return 0;
    case WM_KILLFOCUS:
      // While either web panel is shown, losing the focus neither slows the client nor changes its
      // place among the windows; OnKillFocus still runs.
      if (global.m_WebPanel[0].m_bShow == 0 && global.m_WebPanel[1].m_bShow == 0) {
        // The count includes this process, so more than 1 means that another client is running.
        if (CountGameProcesses() > 1) {
          global.m_FPS.SetDelay(0.2);
          CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
          // Frees the video memory of managed Direct3D resources; Direct3D loads them again from
          // its system copies when they are next used.
          if (graphics != nullptr && graphics->m_pDevice != nullptr) graphics->m_pDevice->EvictManagedResources();
        }
        // A window as high as the screen gives up its topmost place, so that the window the user
        // switched to can come in front.
        if (global.m_Config.Client_H >= global.m_nScreenSize[1]) {
          SetWindowPos(hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        }
      }
      global.OnKillFocus();
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // The pair draws nothing but marks the area as valid; without it Windows would keep sending
      // WM_PAINT.
      BeginPaint(hWnd, &paint);
      EndPaint(hWnd, &paint);
      return 0;
    }
    case WM_CLOSE:
      // DefWindowProcW would destroy the window at once; here the decision is left to ConfirmExit.
      global.ConfirmExit(wParam, lParam, 1);
      return 0;
    case WM_SETCURSOR:
      // Skipping DefWindowProcW keeps Windows from putting the class's arrow back over the game's
      // cursor.
      if (global.GetState() != F_QUIT) global.m_GUI_Mgr.m_Cursor.ApplyCursor();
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
    // Windows sends this in place of the second WM_LBUTTONDOWN: a double click arrives as down,
    // up, double click, up.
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

