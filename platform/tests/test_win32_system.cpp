// System figures, console attributes and the window stand-ins.
#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Checks system figures by their limits and relations, since the values differ between machines,
// and the console and window calls by exact results. The window test installs a hook and an active
// window that outlast a single call, so it has to clear both at its end.
TEST(Win32System, ProcessorsAndMemory) {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  EXPECT_GE(info.dwNumberOfProcessors, 1u);
  EXPECT_LE(info.dwNumberOfProcessors, std::max(1u, std::thread::hardware_concurrency()));
  EXPECT_GT(info.dwPageSize, 0u);

  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  ASSERT_TRUE(GlobalMemoryStatusEx(&status));
  EXPECT_GT(status.ullTotalPhys, 0u);
  EXPECT_LE(status.ullAvailPhys, status.ullTotalPhys);
  EXPECT_LE(status.dwMemoryLoad, 100u);

  PROCESS_MEMORY_COUNTERS counters{};
  ASSERT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters));
  EXPECT_GT(counters.WorkingSetSize, 0u);
  EXPECT_GE(counters.PeakWorkingSetSize, counters.WorkingSetSize);
  EXPECT_FALSE(GetProcessMemoryInfo(GetCurrentProcess(), &counters, 4));
  EXPECT_FALSE(GetProcessMemoryInfo(GetCurrentThread(), &counters, sizeof counters));

  EXPECT_TRUE(SymCleanup(GetCurrentProcess()));
  if (!IsDebuggerPresent()) {
    DebugBreak();  // without a debugger: nothing happens
  }
  OutputDebugStringW(L"only with RX_DEBUG_OUTPUT\n");
}

TEST(Win32Console, AttributesAsAnsiEscapes) {
  // The leading 0 resets earlier colours. Red and blue have other bit values here than in ANSI,
  // where red is 1 and blue 4, giving 31 and 44. Intensity moves to the bright ranges: yellow 33
  // becomes 93, a green background 42 becomes 102.
  EXPECT_EQ(tzp::ConsoleEscape(FOREGROUND_RED | BACKGROUND_BLUE), "\x1b[0;31;44m");
  EXPECT_EQ(tzp::ConsoleEscape(FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_INTENSITY), "\x1b[0;93m");
  EXPECT_EQ(tzp::ConsoleEscape(FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE), "\x1b[0;37m");
  EXPECT_EQ(tzp::ConsoleEscape(FOREGROUND_BLUE | BACKGROUND_GREEN | BACKGROUND_INTENSITY), "\x1b[0;34;102m");
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  EXPECT_NE(out, INVALID_HANDLE_VALUE);
  EXPECT_NE(out, GetStdHandle(STD_ERROR_HANDLE));
  EXPECT_TRUE(SetConsoleTextAttribute(out, FOREGROUND_GREEN));
  EXPECT_FALSE(SetConsoleTextAttribute(nullptr, FOREGROUND_GREEN));
  DWORD written = 0;
  EXPECT_TRUE(WriteConsoleW(out, L"\u4e2d\n", 2, &written, nullptr));
  // Counts the characters passed in, not the four bytes they take in UTF-8.
  EXPECT_EQ(written, 2u);
  EXPECT_TRUE(CloseHandle(out));  // a pseudo handle: closing does nothing
}

// Its answer depends on the command, so a TRUE from ShowWindow proves that SW_SHOW got here.
BOOL WINAPI RecordShow(HWND, int command) { return command == SW_SHOW ? TRUE : FALSE; }

TEST(Win32Window, NoWindowUntilTheWindowLayerReports) {
  EXPECT_EQ(GetActiveWindow(), nullptr);
  HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(3));
  EXPECT_FALSE(ShowWindow(window, SW_SHOW));
  EXPECT_EQ(tzp::SetShowWindowHook(RecordShow), nullptr);
  tzp::SetActiveWindow(window);
  EXPECT_EQ(GetActiveWindow(), window);
  EXPECT_TRUE(ShowWindow(window, SW_SHOW));
  // The hook would answer TRUE, so FALSE means that a null window is refused regardless of it.
  EXPECT_FALSE(ShowWindow(nullptr, SW_SHOW));
  EXPECT_EQ(tzp::SetShowWindowHook(nullptr), &RecordShow);
  tzp::SetActiveWindow(nullptr);
}

}  // namespace
