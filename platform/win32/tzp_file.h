#pragma once
// Files with the Windows path rules.
//   '\' and '/' both separate; a path component that does not exist as given is matched
//   without regard to case against the folder's entries; names in the file system are UTF-8.
//   _wfopen takes the Windows modes: "r", "w", "a", "+", "b", "t" and ", ccs=UNICODE" /
//   "ccs=UTF-16LE" / "ccs=UTF-8". A ccs stream is wide-oriented: fputws / fwprintf / fgetws
//   on it write and read that encoding, UTF-16 files start with a byte-order mark, and a
//   line feed is written as carriage return + line feed and read back as a line feed,
//   as the Windows C library does in text mode. Narrow text-mode streams are not translated.
//   The stdio wide calls below are routed to the platform (as swprintf is): fwprintf and
//   wprintf format with the Windows rules (%s wide); on a ccs stream the text goes through
//   its encoding; on any other stream not yet wide-oriented it is written and read as
//   UTF-8. Positions (_ftelli64, _fseeki64) on a ccs stream are file offsets in bytes
//   (exact while writing; while reading, text is decoded ahead, so a position told then
//   is not exact); seek only to the start, the end or a position told while writing.
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <string>

#include "tzp_types.h"
#include "tzp_time.h"

// Null with errno set (ENOENT, EACCES, EINVAL for a bad mode) when the file cannot be opened.
FILE* _wfopen(const wchar_t* path, const wchar_t* mode);
int _fseeki64(FILE* stream, __int64 offset, int origin);
__int64 _ftelli64(FILE* stream);
int _wremove(const wchar_t* path);
int _wrename(const wchar_t* from, const wchar_t* to);
int _wmkdir(const wchar_t* path);
int _wrmdir(const wchar_t* path);
int _waccess(const wchar_t* path, int mode);
wchar_t* _wgetcwd(wchar_t* buffer, int count);
int _wchdir(const wchar_t* path);

#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu

DWORD GetFileAttributesW(LPCWSTR path);
BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES attributes);
BOOL RemoveDirectoryW(LPCWSTR path);
BOOL DeleteFileW(LPCWSTR path);
BOOL MoveFileW(LPCWSTR from, LPCWSTR to);
BOOL CopyFileW(LPCWSTR from, LPCWSTR to, BOOL failIfExists);
DWORD GetCurrentDirectoryW(DWORD count, LPWSTR buffer);
BOOL SetCurrentDirectoryW(LPCWSTR path);
// The running program's path (from /proc/self/exe); module handles other than null are
// not supported and give 0.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);

typedef struct _WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  wchar_t cFileName[MAX_PATH];
  wchar_t cAlternateFileName[14];
} WIN32_FIND_DATAW, *LPWIN32_FIND_DATAW;

// Patterns: '*' and '?' in the last component; "." and ".." are reported as Windows does.
HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data);
BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW data);
BOOL FindClose(HANDLE find);

int tzp_fputws(const wchar_t* text, FILE* stream);
wint_t tzp_fputwc(wchar_t c, FILE* stream);
int tzp_vfwprintf(FILE* stream, const wchar_t* format, va_list args);
int tzp_fwprintf(FILE* stream, const wchar_t* format, ...);
int tzp_wprintf(const wchar_t* format, ...);
wchar_t* tzp_fgetws(wchar_t* buffer, int count, FILE* stream);
wint_t tzp_fgetwc(FILE* stream);
#define fputws tzp_fputws
#define fputwc tzp_fputwc
#define vfwprintf tzp_vfwprintf
#define fwprintf tzp_fwprintf
#define wprintf tzp_wprintf
#define fgetws tzp_fgetws
#define fgetwc tzp_fgetwc

namespace tzp {

// The native (UTF-8) path for a Windows-style path: separators made '/', and each
// component that does not exist as given matched without regard to case. Components
// that match nothing are kept as given (so a file can be created there).
std::string NativePath(const wchar_t* path);
std::string NativePath(const std::string& utf8Path);

// Whether a file-system entry whose last write and last change were at the given times
// (nanoseconds since the epoch) has settled: both lie at least kSettleNs before now, so that
// any later change gives it other times (a file system's clock runs up to a tick behind, and
// some file systems keep whole seconds or two).
constexpr long long kSettleNs = 2000000000;
bool Settled(long long writtenNs, long long changedNs);

}  // namespace tzp
