#pragma once
// The console: standard handles and text attributes. SetConsoleTextAttribute turns the
// Windows attribute (foreground bits 1 blue, 2 green, 4 red, 8 bright; background bits
// 16..128) into ANSI escapes, only when the stream is a terminal. Console text is UTF-8.
#include <string>

#include "tzp_handle.h"

#define STD_INPUT_HANDLE ((DWORD)-10)
#define STD_OUTPUT_HANDLE ((DWORD)-11)
#define STD_ERROR_HANDLE ((DWORD)-12)

#define FOREGROUND_BLUE 0x0001
#define FOREGROUND_GREEN 0x0002
#define FOREGROUND_RED 0x0004
#define FOREGROUND_INTENSITY 0x0008
#define BACKGROUND_BLUE 0x0010
#define BACKGROUND_GREEN 0x0020
#define BACKGROUND_RED 0x0040
#define BACKGROUND_INTENSITY 0x0080

HANDLE GetStdHandle(DWORD which);
BOOL SetConsoleTextAttribute(HANDLE console, WORD attributes);
// Writes wide text as UTF-8 to the console stream.
BOOL WriteConsoleW(HANDLE console, const wchar_t* text, DWORD count, LPDWORD written, LPVOID reserved);

namespace tzp {
// The ANSI escape sequence for an attribute ("\x1b[0;31;44m" and so on).
std::string ConsoleEscape(WORD attributes);
}  // namespace tzp
