// vldl: the updater, run in the game folder (the working folder).
//
//   vldl [PID]
//
// Started as "vldl" it copies itself to "vldl_inst" in the working folder, starts that
// copy with its own process id and ends. "vldl_inst" takes the single-instance lock, reads
// the deployment values from vldl.cfg and runs the main window and the update worker;
// without a display (or with VLDL_HEADLESS=1) it shows no window and prints each state the
// window would show. With a process id as the argument it first waits until that process
// has ended. Failures show their message box (on stderr without a display). In the
// headless run Ctrl-C or SIGTERM closes as the window's close button does.
// Exit status: 0; 1 after a failure, a self-update or a refused start; 2 when the
// configuration is missing or malformed.
#include "VLMAutoPatchApp.h"

static CVLMAutoPatchApp theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
