// Program entry, resources, window styles and placement, the taskbar, flashing.
#include "test_window_fixture.h"

#include <cstdio>
#include <string>

#include "TestSupport.h"

namespace {

using tzt_window::Calls;
using tzt_window::WindowTest;

// Collects what the shell command prints, in pieces of at most 511 characters; fgets keeps the
// newlines, so the pieces join up unchanged. `status` receives the raw wait status from pclose,
// not an exit code, and stays as the caller set it when the pipe can't be opened.
std::string RunCommand(const std::string& command, int* status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  *status = pclose(pipe);
  return out;
}

TEST(WinMain, ProgramSwitchesItsWindowModesAndReadsBackItsRectangles) {
  int status = -1;
  // The single quotes make the shell pass `a b` as one argument and `q"x` with its bare quote.
  // Standard error joins the captured text, so it shows up in the failure messages.
  const std::string out = RunCommand(std::string("SDL_VIDEODRIVER=dummy '") + tzt::Program("tzp_probe_winmain") + "' -s 'a b' 'q\"x' 2>&1", &status);
  // WEXITSTATUS means something only after a normal exit, so this check has to stop the test
  // first.
  ASSERT_TRUE(WIFEXITED(status)) << out;
  EXPECT_EQ(WEXITSTATUS(status), 7) << out;  // the quit message's code
  // The frame adds 6 by 25 to the client area: 800 x 600 becomes 806 x 625, centred at (1024 -
  // 806) / 2 = 109 and (768 - 625) / 2 = 71, rounded down. Maximised, the client area fills the
  // display and the frame hangs over its edges, hence -3,-22 to 1027,771. The second framed line
  // and the restored line must equal the first, so no switch may shift or resize the window.
  const char* expected[] = {
      "args=[-s \"a b\" \"q\\\"x\"] previous=0 show=10 instance=1\n",
      "title=VLMClient class=VLMCLIENT\n",
      "base=tzp_probe_winmain\n",
      "icon=2\n",
      // The dummy display: 1024 x 768, its mode listed twice (current and mode 0), no taskbar.
      "screen=1024,768 modes=2\n",
      "border=6,25 taskbar=0\n",
      "framed=109,71,915,696 client=800,600 style=14CB0000\n",
      "full=0,0,1024,768 client=1024,768 style=94030000\n",
      "framed2=109,71,915,696 client=800,600 style=14CB0000\n",
      "maximised=-3,-22,1027,771 client=1024,768 style=15CB0000\n",
      "restored=109,71,915,696 client=800,600 style=14CB0000\n",
      "sizes=1,1\n",
  };
  // Each line may stand anywhere in the output; their order is not checked.
  for (const char* line : expected) EXPECT_NE(out.find(line), std::string::npos) << line << "in\n" << out;
}

TEST(WinMain, CommandLineQuoting) {
  // An argument is quoted when it is empty or holds a space or a quote. Backslashes are doubled
  // only in front of a quote: `x\"y` turns into `"x\\\"y"`, two for the doubled backslash and one
  // to escape the quote. `dir\` stays bare, but `two words\` ends in two because the closing quote
  // follows. The last case is one UTF-8 character of three bytes that becomes a single wide
  // character.
  const struct {
    std::vector<const char*> argv;
    const wchar_t* tail;
  } cases[] = {
      {{"prog"}, L""},
      {{"prog", "-s"}, L"-s"},
      {{"prog", "-S", "-s"}, L"-S -s"},
      {{"prog", ""}, L"\"\""},
      {{"prog", "a b", "c\\d"}, L"\"a b\" c\\d"},
      {{"prog", "end\\ with", "x\\\"y"}, L"\"end\\ with\" \"x\\\\\\\"y\""},
      {{"prog", "tail\\ "}, L"\"tail\\ \""},
      {{"prog", "dir\\", "two words\\"}, L"dir\\ \"two words\\\\\""},
      {{"prog", "\xe5\xbc\x80"}, L"\u5f00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.tail));
    EXPECT_EQ(tzp::SetCommandLineArguments(static_cast<int>(c.argv.size()), c.argv.data()), c.tail);
    // The returned tail leaves the program name out, while the full command line still begins with
    // it.
    EXPECT_EQ(std::wstring(GetCommandLineW()).substr(0, 4), L"prog");
  }
}

TEST(WinMain, StringsAndIconsFromTheProgramsTable) {
  static const tzp::ResourceString strings[] = {{103, L"VLMClient"}, {7, L""}};
  static const unsigned char garbage[] = {1, 2, 3};
  static const tzp::ResourceIcon icons[] = {{131, garbage, sizeof garbage}};
  // Installs the table that the LoadStringW and LoadIconW calls below search. It is emptied again
  // at the end so that these entries don't reach other tests.
  tzp::SetResources(strings, 2, icons, 1);
  wchar_t buffer[100];
  EXPECT_EQ(LoadStringW(nullptr, 103, buffer, 100), 9);
  EXPECT_STREQ(buffer, L"VLMClient");
  // The size counts the terminator: four characters leave room for three and the null.
  EXPECT_EQ(LoadStringW(nullptr, 103, buffer, 4), 3);
  EXPECT_STREQ(buffer, L"VLM");
  const wchar_t* direct = nullptr;
  // With a size of 0 the buffer argument is taken as the address of a pointer, which is set to the
  // stored string itself; the result is the full length.
  EXPECT_EQ(LoadStringW(nullptr, 103, reinterpret_cast<LPWSTR>(&direct), 0), 9);
  EXPECT_STREQ(direct, L"VLMClient");
  EXPECT_EQ(LoadStringW(nullptr, 7, buffer, 100), 0);
  // An empty string and a missing one both return 0, so only the last error tells them apart. It
  // is cleared first to prove that the next call sets it.
  SetLastError(0);
  EXPECT_EQ(LoadStringW(nullptr, 104, buffer, 100), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_STREQ(buffer, L"");
  EXPECT_EQ(LoadStringW(nullptr, 103, nullptr, 100), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  HINSTANCE self = GetModuleHandleW(nullptr);
  // Entry 131 exists but its three bytes are no icon, while 132 is not in the table at all; each
  // case has its own error code.
  EXPECT_EQ(LoadIconW(self, MAKEINTRESOURCEW(131)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_DATA_NOT_FOUND));
  EXPECT_EQ(LoadIconW(self, MAKEINTRESOURCEW(132)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  HICON app = LoadIconW(nullptr, IDI_APPLICATION);
  ASSERT_NE(app, nullptr);
  // Loading the stock icon again yields the same handle, not a second icon.
  EXPECT_EQ(app, LoadIconW(nullptr, IDI_APPLICATION));
  ASSERT_NE(tzp::IconPixels(app), nullptr);
  EXPECT_EQ(tzp::IconPixels(app)->width, 32);
  tzp::SetResources(nullptr, 0, nullptr, 0);
}

TEST_F(WindowTest, StylesAndPlacement) {
  ShowWindow(m_Window, SW_SHOW);
  const DWORD framed = static_cast<DWORD>(GetWindowLongW(m_Window, GWL_STYLE));
  EXPECT_EQ(framed, WS_VISIBLE | WS_CLIPSIBLINGS | tzt_window::kStyle);
  // The mask below clears 0x00CA0000, which includes the minimise box, and the OR then sets that
  // bit again along with the popup bit. In the first test's numbers, 14CB0000 becomes 14010000 and
  // then 94030000.
  Calls().clear();
  // The full-window style: caption and system menu away, popup and minimise box on.
  EXPECT_EQ(static_cast<DWORD>(SetWindowLongW(m_Window, GWL_STYLE, static_cast<LONG>((framed & 0xFF35FFFFu) | 0x80020000u))),
            framed);
  // A style change alone brings no WM_SIZE, even though the client area grows to the whole window.
  const std::vector<UINT> sent = {WM_STYLECHANGING, WM_STYLECHANGED};
  EXPECT_EQ(Messages(), sent);
  RECT w{}, c{};
  GetWindowRect(m_Window, &w);
  GetClientRect(m_Window, &c);
  EXPECT_EQ(w.right - w.left, c.right);  // no frame any more
  EXPECT_EQ(w.bottom - w.top, c.bottom);

  Calls().clear();
  ASSERT_TRUE(SetWindowPos(m_Window, HWND_TOPMOST, 5, 6, 300, 200, SWP_SHOWWINDOW | SWP_NOACTIVATE));
  GetWindowRect(m_Window, &w);
  EXPECT_EQ(w.left, 5);
  EXPECT_EQ(w.bottom, 206);
  EXPECT_NE(GetWindowLongW(m_Window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  // WM_SIZE carries the client size, which equals the window's 300 x 200 as the frame is gone. The
  // flag keeps the test from passing when the message doesn't come at all.
  bool sized = false;
  for (const auto& call : Calls()) {
    if (call.message == WM_SIZE) {
      sized = true;
      EXPECT_EQ(call.lParam, MAKELPARAM(300, 200));
    }
  }
  EXPECT_TRUE(sized);
  // Z order only: size and place stay.
  ASSERT_TRUE(SetWindowPos(m_Window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE));
  EXPECT_EQ(GetWindowLongW(m_Window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  GetWindowRect(m_Window, &w);
  EXPECT_EQ(w.left, 5);
  EXPECT_EQ(w.right, 305);

  // The call returns the previous value, 0 for a slot not yet written.
  EXPECT_EQ(SetWindowLongW(m_Window, GWL_USERDATA, 42), 0);
  EXPECT_EQ(GetWindowLongW(m_Window, GWL_USERDATA), 42);
}

TEST_F(WindowTest, ErrorCodesOfStylesPlacementAndFlashing) {
  HWND unknown = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7FFE));
  SetLastError(0);
  EXPECT_EQ(GetWindowLongW(unknown, GWL_STYLE), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_EQ(SetWindowLongW(unknown, GWL_STYLE, 0), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  // The window is valid here, so the error has to name the index.
  EXPECT_EQ(GetWindowLongW(m_Window, 1234), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
  EXPECT_FALSE(SetWindowPos(unknown, nullptr, 0, 0, 1, 1, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));

  FLASHWINFO info{};
  info.cbSize = 16;
  info.hwnd = m_Window;
  EXPECT_FALSE(FlashWindowEx(&info));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // Five fields of four bytes each. This size is accepted beside the native one used further down,
  // whereas 16 is refused.
  info.cbSize = 20;  // as 32-bit programs write it
  info.dwFlags = FLASHW_TRAY;
  info.uCount = 1;
  FlashWindowEx(&info);
  EXPECT_EQ(tzp::WindowFlashState(m_Window), 1);
  EXPECT_FALSE(FlashWindowEx(nullptr));
  info.cbSize = sizeof info;
  info.hwnd = unknown;
  EXPECT_FALSE(FlashWindowEx(&info));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

// The return value tells whether the window was active before the call, not whether flashing
// worked. The flash state reads 2 for a count of three, 1 for a single flash and 0 once stopped.
TEST_F(WindowTest, FlashingStartsAndStops) {
  FLASHWINFO info{sizeof(FLASHWINFO), m_Window, FLASHW_TRAY, 3, 0};
  EXPECT_FALSE(FlashWindowEx(&info));  // not active before
  EXPECT_EQ(tzp::WindowFlashState(m_Window), 2);
  info.uCount = 1;
  FlashWindowEx(&info);
  EXPECT_EQ(tzp::WindowFlashState(m_Window), 1);
  ShowWindow(m_Window, SW_SHOW);  // activates
  info.dwFlags = FLASHW_STOP;
  info.uCount = 0;
  EXPECT_TRUE(FlashWindowEx(&info));
  EXPECT_EQ(tzp::WindowFlashState(m_Window), 0);
}

TEST_F(WindowTest, FindWindowAndTheTaskbar) {
  // A null class or title matches anything; when both are given, both must match.
  EXPECT_EQ(FindWindowW(tzt_window::kClassName, nullptr), m_Window);
  EXPECT_EQ(FindWindowW(nullptr, L"TEST"), m_Window);  // titles without regard to case
  EXPECT_EQ(FindWindowW(tzt_window::kClassName, L"other"), nullptr);
  // The dummy display's usable area is the whole display: no taskbar.
  EXPECT_EQ(FindWindowW(L"Shell_TrayWnd", nullptr), nullptr);

  const RECT bounds{0, 0, 1920, 1080};
  // The taskbar is the strip of the display that the usable area leaves out. With two bars the
  // strips are 24 high at the top and 1080 - 1040 = 40 at the bottom, so the bottom one wins.
  const struct {
    RECT usable;
    bool found;
    RECT taskbar;
  } cases[] = {
      {{0, 0, 1920, 1040}, true, {0, 1040, 1920, 1080}},   // at the bottom
      {{0, 30, 1920, 1080}, true, {0, 0, 1920, 30}},       // at the top
      {{60, 0, 1920, 1080}, true, {0, 0, 60, 1080}},       // on the left: taller than wide
      {{0, 0, 1860, 1080}, true, {1860, 0, 1920, 1080}},   // on the right
      {{0, 24, 1920, 1040}, true, {0, 1040, 1920, 1080}},  // two bars: the wider strip
      {{0, 0, 1920, 1080}, false, {}},
  };
  for (const auto& c : cases) {
    RECT r{};
    EXPECT_EQ(tzp::TaskbarRect(bounds, c.usable, &r), c.found);
    if (c.found) {
      EXPECT_EQ(r.left, c.taskbar.left);
      EXPECT_EQ(r.top, c.taskbar.top);
      EXPECT_EQ(r.right, c.taskbar.right);
      EXPECT_EQ(r.bottom, c.taskbar.bottom);
    }
  }
}

}  // namespace
