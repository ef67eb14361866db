// A program that shows one message box the way the client does: its SIGTERM handler closes
// an open box (tzp::CloseMessageBoxes), and the program ends once the box has returned.
// The command line is the box type as a number, optionally followed by "a" for the narrow
// (code-page) call. It prints "pid=<n>" before the box and "answer=<id>" after it.
#include <windows.h>

#include <csignal>
#include <cstdio>
#include <cwchar>
#include <string>

namespace {

volatile std::sig_atomic_t g_Quit = 0;

void OnQuit(int) {
  g_Quit = 1;
  tzp::CloseMessageBoxes();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int) {
  std::signal(SIGTERM, OnQuit);
  const std::wstring args = commandLine != nullptr ? commandLine : L"";
  const UINT type = static_cast<UINT>(wcstoul(args.c_str(), nullptr, 10));
  printf("pid=%d\n", static_cast<int>(getpid()));
  fflush(stdout);
  int answer = 0;
  if (args.find(L'a') != std::wstring::npos) {
    // "更新服务器连接失败，请检查网络后重试。" and "错误！" in the ANSI code page.
    answer = MessageBoxA(nullptr,
                         "\xB8\xFC\xD0\xC2\xB7\xFE\xCE\xF1\xC6\xF7\xC1\xAC\xBD\xD3\xCA\xA7\xB0\xDC\xA3\xAC\xC7\xEB"
                         "\xBC\xEC\xB2\xE9\xCD\xF8\xC2\xE7\xBA\xF3\xD6\xD8\xCA\xD4\xA1\xA3",
                         "\xB4\xED\xCE\xF3\xA3\xA1", type);
  } else {
    answer = MessageBoxW(nullptr, L"更新服务器连接失败，请检查网络后重试。\n第二行：Latin text and 数字 12345.",
                         L"错误！", type);
  }
  printf("answer=%d\n", answer);
  fflush(stdout);
  return g_Quit != 0 ? 0 : 1;
}
