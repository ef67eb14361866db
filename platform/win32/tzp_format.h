#pragma once
// printf-style formatting and number conversion with the Windows C library's rules.
//   Wide formats: %s and %c take wide arguments, %S, %hs and %hc narrow ones, %ls and %lc
//   wide, %I64d / %I64u / %I64x 64-bit, %I32d 32-bit, %Id and %Iu pointer-sized, %lld 64-bit.
//   Narrow formats: %s narrow, %S and %ls wide, the same integer sizes.
//   _vsnwprintf / _snwprintf / _vsnprintf / _snprintf write at most count characters and
//   return -1 when the output did not fit (no terminator then; none either when it fits
//   exactly); a null buffer with count 0 gives the length; swprintf and vswprintf
//   (the ISO form, with a count) always terminate and return -1 when the output did not fit.
//   A null %s argument prints "(null)". Formats that come from data never reach these calls.
// Number conversions (_wtoi, _wtoi64, _wtof, atoi, _atoi64) skip leading blanks, take a
// sign, stop at the first non-digit and give 0 without digits, whatever the locale.
#include <cstdarg>
#include <cstdio>
#include <cwchar>
// <string> refers to std::vswprintf: it is read before the names are routed below.
#include <string>

#include "tzp_types.h"

int _vsnwprintf(wchar_t* buffer, size_t count, const wchar_t* format, va_list args);
int _snwprintf(wchar_t* buffer, size_t count, const wchar_t* format, ...);
int _vscwprintf(const wchar_t* format, va_list args);
int _vsnprintf(char* buffer, size_t count, const char* format, va_list args);
int _snprintf(char* buffer, size_t count, const char* format, ...);
int _vscprintf(const char* format, va_list args);

// The C library's swprintf and vswprintf read %s as narrow; the engine's code reads it as
// wide, so the names are routed to the Windows-rule forms.
int tzp_swprintf(wchar_t* buffer, size_t count, const wchar_t* format, ...);
int tzp_vswprintf(wchar_t* buffer, size_t count, const wchar_t* format, va_list args);
#define swprintf tzp_swprintf
#define vswprintf tzp_vswprintf

int _wtoi(const wchar_t* text);
long _wtol(const wchar_t* text);
__int64 _wtoi64(const wchar_t* text);
double _wtof(const wchar_t* text);
__int64 _atoi64(const char* text);
// Windows-rule atoi without the locale; the C library's atoi already follows these rules.

wchar_t* _itow(int value, wchar_t* buffer, int radix);
wchar_t* _i64tow(__int64 value, wchar_t* buffer, int radix);
char* _itoa(int value, char* buffer, int radix);

// Case-insensitive comparisons (ASCII letters folded, as the C locale does).
int _wcsicmp(const wchar_t* a, const wchar_t* b);
int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t count);
int _stricmp(const char* a, const char* b);
int _strnicmp(const char* a, const char* b, size_t count);
wchar_t* _wcslwr(wchar_t* text);
wchar_t* _wcsupr(wchar_t* text);
