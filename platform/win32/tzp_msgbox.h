#pragma once
// Message boxes.
//   Every box not answered by a test handler writes its caption and text to stderr.
//   With a display (SDL video available), MessageBoxW then shows the box window and waits
//   for its answer: a program of its own (tzp_msgbox_window, beside the program, or
//   TZP_MSGBOX_WINDOW) that draws the text with FreeType in the GUI's Chinese face, so the
//   text shows in its own characters; it ends with the call and with this process.
//   Without a display, or when the window cannot be shown, it answers at once with the safe
//   default: Ignore for abort/retry/ignore, OK for OK, Cancel or No where the box has one.
//   The environment variable RX_MSGBOX_ANSWER (a number such as 5, or a name: "abort",
//   "retry", "ignore", "ok", "cancel", "yes", "no") overrides that default for boxes that
//   have that button; other boxes keep their default.
//   Tests install a handler that scripts answers and records texts.
//   Safe to call from any thread; a headless run never blocks.
#include <functional>
#include <string>

#include "tzp_types.h"

#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_ABORTRETRYIGNORE 0x00000002u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_RETRYCANCEL 0x00000005u
#define MB_ICONHAND 0x00000010u
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040u
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_DEFBUTTON1 0x00000000u
#define MB_DEFBUTTON2 0x00000100u
#define MB_DEFBUTTON3 0x00000200u
#define MB_APPLMODAL 0x00000000u
#define MB_SYSTEMMODAL 0x00001000u
#define MB_TASKMODAL 0x00002000u
#define MB_TOPMOST 0x00040000u
#define MB_SETFOREGROUND 0x00010000u

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

namespace tzp {

struct MessageBoxCall {
  std::wstring text;
  std::wstring caption;
  UINT type;
};
// A handler answers every box instead of the display or the default; an empty function
// removes it. Returns the handler it replaced.
using MessageBoxHandler = std::function<int(const MessageBoxCall&)>;
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
// Closes an open box and makes every later one answer at once, as without a display (a
// program that is ending must not wait for a box). Async-signal-safe: a SIGTERM handler
// calls it.
void CloseMessageBoxes();
// The answer a headless box gives for a type (RX_MSGBOX_ANSWER considered).
int DefaultMessageBoxAnswer(UINT type);

}  // namespace tzp
