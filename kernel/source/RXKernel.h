#pragma once
// Process-wide kernel objects.
#include <windows.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "RXKernel_Random.h"

class CRXKernel {
public:
  // The process-wide generator, seeded from the millisecond clock when tzk is loaded.
  // For the game thread only.
  static CRXKernel_Random m_Random;

  // The kernel's error box: the text in a modal box owned by the active window, caption
  // "CRXKernel::MessageBox", buttons Abort, Retry and Ignore. Any thread; it blocks that
  // thread until answered (a headless run answers Ignore at once).
  //   Abort: raises SIGABRT so that an installed crash handler sees it; if the signal
  //          returns, the process ends with exit code 3 (at once, from whichever thread).
  //   Retry: breaks into an attached debugger; without one it goes on as Ignore.
  //   Ignore: shows the active window again and returns. No answer: returns.
  // Inline, so every library and program compiles its own copy.
  static void MessageBox(const wchar_t* pszText) {
    const int answer = ::MessageBoxW(GetActiveWindow(), pszText, L"CRXKernel::MessageBox", MB_ABORTRETRYIGNORE);
    switch (answer) {
      case IDABORT:
        std::raise(SIGABRT);
        std::fflush(nullptr);
        std::_Exit(3);
      case IDRETRY:
        if (IsDebuggerPresent()) DebugBreak();
        ShowWindow(GetActiveWindow(), SW_SHOW);
        break;
      case IDIGNORE:
        ShowWindow(GetActiveWindow(), SW_SHOW);
        break;
      default:
        break;
    }
  }
};
