// Standard handles and console colours as ANSI escapes.
#include "tzp_console.h"

#include <unistd.h>

#include <cstdio>

#include "tzp_text.h"

namespace {

// The standard handles are constants, never entries of the handle table.
HANDLE StdHandleValue(DWORD which) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(static_cast<int32_t>(which))); }

FILE* StreamOf(HANDLE console) {
  if (console == StdHandleValue(STD_OUTPUT_HANDLE)) {
    return stdout;
  }
  if (console == StdHandleValue(STD_ERROR_HANDLE)) {
    return stderr;
  }
  return nullptr;
}

// Windows colour bits are blue 1, green 2, red 4; ANSI numbers them red 1, green 2, blue 4.
int AnsiColour(unsigned bits) { return ((bits & 4) ? 1 : 0) | ((bits & 2) ? 2 : 0) | ((bits & 1) ? 4 : 0); }

}  // namespace

HANDLE GetStdHandle(DWORD which) {
  if (which == STD_INPUT_HANDLE || which == STD_OUTPUT_HANDLE || which == STD_ERROR_HANDLE) {
    return StdHandleValue(which);
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return INVALID_HANDLE_VALUE;
}

BOOL SetConsoleTextAttribute(HANDLE console, WORD attributes) {
  FILE* stream = StreamOf(console);
  if (stream == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (isatty(fileno(stream))) {
    fputs(tzp::ConsoleEscape(attributes).c_str(), stream);
  }
  return TRUE;
}

BOOL WriteConsoleW(HANDLE console, const wchar_t* text, DWORD count, LPDWORD written, LPVOID) {
  FILE* stream = StreamOf(console);
  if (stream == nullptr || (text == nullptr && count != 0)) {
    SetLastError(stream == nullptr ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string utf8 = tzp::WideToUtf8(std::wstring(text, count));
  bool ok = fwrite(utf8.data(), 1, utf8.size(), stream) == utf8.size();
  fflush(stream);
  if (written != nullptr) {
    *written = ok ? count : 0;
  }
  return ok ? TRUE : FALSE;
}

namespace tzp {

std::string ConsoleEscape(WORD attributes) {
  const unsigned fg = attributes & 0x0F;
  const unsigned bg = (attributes >> 4) & 0x0F;
  std::string escape = "\x1b[0;" + std::to_string(((fg & 8) ? 90 : 30) + AnsiColour(fg & 7));
  // A black background leaves the terminal's own background alone.
  if (bg != 0) {
    escape += ";" + std::to_string(((bg & 8) ? 100 : 40) + AnsiColour(bg & 7));
  }
  escape += "m";
  return escape;
}

}  // namespace tzp
