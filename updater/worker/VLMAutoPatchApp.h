#pragma once
// The updater's application object and its start.
//
// The updater never runs under its shipped name, so that a patch can replace its program
// file: started as "vldl" (the copier) it copies itself to "vldl_inst" in the working
// folder, starts that copy with its own process id and ends; "vldl_inst" (the runner)
// takes the single-instance lock and runs the main window. With a process id as the first
// argument either waits until that process has ended. Any other program name ends at once.
#include <string>

#include <afxwin.h>

class CVLMAutoPatchApp : public CWinApp {
public:
  static const char kCopierName[];   // "vldl"
  static const char kRunnerName[];   // "vldl_inst"
  static const char kMutexName[];    // "vldl_inst"

  // Returns FALSE in every case: the program ends when it returns (the main window runs
  // modally inside). m_nExitCode: 0, or 1 when a start or the lock failed, 2 for a missing
  // or malformed vldl.cfg.
  BOOL InitInstance() override;

  // Without a display, or with VLDL_HEADLESS=1, the runner shows no window: it runs the
  // worker and prints each state the window would show, one line per change.
  static bool Headless();

private:
  void RunCopier(const std::string& self);
  void RunRunner();
};
