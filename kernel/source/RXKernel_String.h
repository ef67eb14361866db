#pragma once
// Text conversion and bounded copies.
//   Wide text in memory is wchar_t (code points); records and files hold WCHAR (UTF-16
//   units). The conversions take NUL-terminated text (a null source gives an empty
//   result), replace the whole output and keep no terminator in it. Characters the ANSI
//   code page (CP936) lacks become its default character '?'; invalid input becomes U+FFFD.
//   Each conversion comes with a reference and a pointer output; a null output is ignored.
//   StrCpy copies at most capacity - 1 characters, always terminates and returns the
//   characters written including the terminator; a capacity of 0 writes nothing and
//   returns 0, a null source copies as empty text.
#include <windows.h>

#include <string>

class CRXKernel_String {
public:
  static unsigned long StrCpy(wchar_t* dst, const wchar_t* src, unsigned long capacity);
  static unsigned long StrCpy(char* dst, const char* src, unsigned long capacity);
  // Wide text into a record field: capacity and result count UTF-16 units. A character
  // that needs a surrogate pair is copied whole or not at all.
  static unsigned long StrCpy(WCHAR* dst, const wchar_t* src, unsigned long capacity);
  // UTF-16 into UTF-16, bounded in units; a surrogate pair is never split.
  static unsigned long StrCpy(WCHAR* dst, const WCHAR* src, unsigned long capacity);
  // A record field into wide text: capacity and result count wide characters; a
  // surrogate pair becomes one character, an unpaired surrogate U+FFFD.
  static unsigned long StrCpy(wchar_t* dst, const WCHAR* src, unsigned long capacity);

  // ANSI code page (CP936) -> wide.
  static void Ansi2Unicode(const char* src, std::wstring& dst);
  static void Ansi2Unicode(const char* src, std::wstring* dst);
  // Wide -> ANSI code page.
  static void Unicode2Ansi(const wchar_t* src, std::string& dst);
  static void Unicode2Ansi(const wchar_t* src, std::string* dst);
  // UTF-8 -> wide.
  static void UTF82Unicode(const char* src, std::wstring& dst);
  static void UTF82Unicode(const char* src, std::wstring* dst);
  // Wide -> UTF-8.
  static void Unicode2UTF8(const wchar_t* src, std::string& dst);
  static void Unicode2UTF8(const wchar_t* src, std::string* dst);
};
