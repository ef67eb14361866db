#pragma once
// Code-page conversion with the Windows rules.
//   CP_ACP and CP_OEMCP are CP936 (GBK), converted through iconv; CP_UTF8 is UTF-8.
//   A character the target code page lacks becomes its default character ('?'), or the
//   caller's default character; invalid input becomes U+FFFD on the way to wide text.
//   cbMultiByte / cchWideChar of -1 mean "NUL-terminated, the terminator is converted too".
//   A destination size of 0 asks for the needed size; a destination too small fails with
//   ERROR_INSUFFICIENT_BUFFER and returns 0.
// Wide text comes in two forms: wchar_t (code points, in memory) and WCHAR (UTF-16 units,
// in records and files). Both overloads exist; sizes count the units of their own form.
#include <string>

#include "tzp_types.h"

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_UTF8 65001
#define CP_GBK 936
#define MB_PRECOMPOSED 0x00000001
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_NO_BEST_FIT_CHARS 0x00000400

int MultiByteToWideChar(UINT codePage, DWORD flags, const char* src, int cbMultiByte, wchar_t* dst, int cchWideChar);
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* src, int cbMultiByte, WCHAR* dst, int cchWideChar);
int WideCharToMultiByte(UINT codePage, DWORD flags, const wchar_t* src, int cchWideChar, char* dst, int cbMultiByte,
                        const char* defaultChar, BOOL* usedDefaultChar);
int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* src, int cchWideChar, char* dst, int cbMultiByte,
                        const char* defaultChar, BOOL* usedDefaultChar);

namespace tzp {

// UTF-16 units <-> wide text in memory. Unpaired surrogates become U+FFFD; code points
// above U+FFFF become surrogate pairs.
std::wstring Utf16ToWide(const WCHAR* src, size_t units);
std::wstring Utf16ToWide(const std::u16string& src);
std::u16string WideToUtf16(const wchar_t* src, size_t count);
std::u16string WideToUtf16(const std::wstring& src);
// Number of UTF-16 units the wide text takes (surrogate pairs count two).
size_t Utf16Length(const wchar_t* src, size_t count);
// Length of a NUL-terminated UTF-16 text.
size_t Utf16StrLen(const WCHAR* src);

// UTF-8 <-> wide, the shortcut for file-system paths and console output.
std::string WideToUtf8(const std::wstring& src);
std::wstring Utf8ToWide(const std::string& src);

}  // namespace tzp
