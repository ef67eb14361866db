// A program built from wWinMain, as the client is: it reports its arguments and
// resources, opens its window, switches it framed -> full window -> framed -> maximised
// with the client's style arithmetic and prints the rectangles it reads back
// ("name=value" lines), then leaves through WM_CLOSE and the quit message (exit code 7).
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// A 2 x 2 bitmap: blue, green / red, white.
const unsigned char kIcon[] = {
    'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,
    0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 255, 255, 255, 255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0};
const tzp::ResourceString kStrings[] = {{103, L"VLMClient"}, {109, L"VLMCLIENT"}};
// Both ids share one picture, so either icon loads with the same width.
const tzp::ResourceIcon kIcons[] = {{131, kIcon, sizeof kIcon}, {132, kIcon, sizeof kIcon}};
TZP_RESOURCES(kStrings, kIcons);

int g_SizeMessages[3] = {};

LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      // The bound keeps wParam inside the three counters, since WM_SIZE also has codes above
      // SIZE_MAXIMIZED.
      if (wParam <= SIZE_MAXIMIZED) ++g_SizeMessages[wParam];
      return 0;
    case WM_DESTROY:
      // The 7 travels as the wParam of WM_QUIT and becomes the exit code of the program.
      PostQuitMessage(7);
      return 0;
    default:
      // WM_CLOSE ends up here; the default handling destroys the window, which brings WM_DESTROY.
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

// The window rectangle is in screen coordinates, while the client one starts at 0,0, so its right
// and bottom are already the client size.
void PrintRects(const char* name, HWND window) {
  RECT w{}, c{};
  GetWindowRect(window, &w);
  GetClientRect(window, &c);
  printf("%s=%d,%d,%d,%d client=%d,%d style=%08X\n", name, static_cast<int>(w.left), static_cast<int>(w.top),
         static_cast<int>(w.right), static_cast<int>(w.bottom), static_cast<int>(c.right), static_cast<int>(c.bottom),
         static_cast<unsigned>(GetWindowLongW(window, GWL_STYLE)));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show) {
  printf("args=[%s] previous=%d show=%d instance=%d\n", tzp::WideToUtf8(commandLine).c_str(), previous != nullptr,
         show, instance == GetModuleHandleW(nullptr));
  wchar_t title[100], cls[100];
  LoadStringW(instance, 103, title, 100);
  LoadStringW(instance, 109, cls, 100);
  printf("title=%s class=%s\n", tzp::WideToUtf8(title).c_str(), tzp::WideToUtf8(cls).c_str());
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  wchar_t base[256];
  GetModuleBaseNameW(GetCurrentProcess(), nullptr, base, 255);
  printf("base=%s\n", tzp::WideToUtf8(base).c_str());

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(131));
  wc.hIconSm = LoadIconW(instance, MAKEINTRESOURCEW(132));
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = cls;
  // Prints the loaded picture's width, or 0 when the icon or its pixels are missing.
  printf("icon=%d\n", wc.hIcon != nullptr && tzp::IconPixels(wc.hIcon) != nullptr ? tzp::IconPixels(wc.hIcon)->width : 0);
  // A failure here or in creating the window exits with 0, which a caller can tell from the 7 of a
  // full run.
  if (RegisterClassExW(&wc) == 0) return 0;
  // Created hidden, since WS_VISIBLE is not given; the 100 x 100 size serves only to measure the
  // borders below.
  HWND window = CreateWindowExW(0, cls, title, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, 0, 100,
                                100, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 0;
  const int screenW = GetSystemMetrics(SM_CXSCREEN);
  const int screenH = GetSystemMetrics(SM_CYSCREEN);
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  // The current mode is counted on top of the listed ones, so it normally appears twice in the
  // total.
  int modes = EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode) ? 1 : 0;
  for (DWORD i = 0; EnumDisplaySettingsW(nullptr, i, &mode); ++i) ++modes;
  printf("screen=%d,%d modes=%d\n", screenW, screenH, modes);
  RECT w{}, c{};
  GetWindowRect(window, &w);
  GetClientRect(window, &c);
  const int borderW = (w.right - w.left) - c.right;
  const int borderH = (w.bottom - w.top) - c.bottom;
  printf("border=%d,%d taskbar=%d\n", borderW, borderH, FindWindowW(L"Shell_TrayWnd", nullptr) != nullptr);

  const int clientW = 800, clientH = 600;
  // Centres the framed window, but never left of or above the screen: with a width of 1920 and
  // borders of 6, x is 557; on a 640 wide screen the negative result becomes 0.
  int x = std::max(0, (screenW - clientW - borderW) / 2);
  int y = std::max(0, (screenH - clientH - borderH) / 2);
  SetWindowPos(window, HWND_NOTOPMOST, x, y, clientW + borderW, clientH + borderH, SWP_SHOWWINDOW);
  PrintRects("framed", window);

  DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
  // Drops the caption and system menu bits and adds the popup bit; the minimise bit is cleared and
  // set again. A visible style of 0x10CB0000 becomes 0x90030000.
  SetWindowLongW(window, GWL_STYLE, static_cast<LONG>((style & 0xFF35FFFFu) | 0x80020000u));
  SetWindowPos(window, nullptr, 0, 0, screenW, screenH, SWP_SHOWWINDOW);
  PrintRects("full", window);

  style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
  // The reverse step: 0x90030000 loses the popup bit and regains the frame, giving 0x10CB0000
  // again. The size is set afterwards, with the borders measured at the start.
  SetWindowLongW(window, GWL_STYLE, static_cast<LONG>((style & 0x7FFDFFFFu) | 0x00CA0000u));
  SetWindowPos(window, HWND_NOTOPMOST, x, y, clientW + borderW, clientH + borderH, SWP_SHOWWINDOW);
  PrintRects("framed2", window);

  ShowWindow(window, SW_MAXIMIZE);
  PrintRects("maximised", window);
  ShowWindow(window, SW_RESTORE);
  PrintRects("restored", window);
  // Restored messages are reduced to 0 or 1, whereas the maximised ones are printed as an exact
  // count.
  printf("sizes=%d,%d\n", g_SizeMessages[SIZE_RESTORED] > 0, g_SizeMessages[SIZE_MAXIMIZED]);
  fflush(stdout);

  // Posted rather than sent, so the window is closed from within the loop below, after the results
  // are flushed.
  PostMessageW(window, WM_CLOSE, 0, 0);
  MSG msg{};
  // The zeroed msg lets the loop start. PeekMessageW does not wait, so the loop spins while the
  // queue is empty, until WM_QUIT is fetched.
  while (msg.message != WM_QUIT) {
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return static_cast<int>(msg.wParam);
}
