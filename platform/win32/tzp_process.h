#pragma once
// Processes over /proc: the Toolhelp snapshot, the process-status calls (EnumProcesses,
// EnumProcessModules, GetModuleBaseNameW) and process handles (OpenProcess).
// A process's executable name is the file name of its program (/proc/<pid>/exe), or, where
// that link may not be read (another user's process), of its first argument, or its
// kernel name. A module handle is the lowest address the module is mapped at; the
// executable is always a process's first module.
#include "tzp_handle.h"
#include "tzp_types.h"

#define TH32CS_SNAPHEAPLIST 0x00000001u
#define TH32CS_SNAPPROCESS 0x00000002u
#define TH32CS_SNAPTHREAD 0x00000004u
#define TH32CS_SNAPMODULE 0x00000008u
#define TH32CS_SNAPMODULE32 0x00000010u
#define TH32CS_INHERIT 0x80000000u

#define PROCESS_TERMINATE 0x0001u
#define PROCESS_VM_READ 0x0010u
#define PROCESS_QUERY_INFORMATION 0x0400u
#define PROCESS_QUERY_LIMITED_INFORMATION 0x1000u
#define SYNCHRONIZE 0x00100000u
#define PROCESS_ALL_ACCESS 0x001FFFFFu

#define ERROR_BAD_LENGTH 24
#define ERROR_PARTIAL_COPY 299

typedef struct tagPROCESSENTRY32W {
  DWORD dwSize;  // sizeof(PROCESSENTRY32W), set by the caller
  DWORD cntUsage;
  DWORD th32ProcessID;
  ULONG_PTR th32DefaultHeapID;
  DWORD th32ModuleID;
  DWORD cntThreads;
  DWORD th32ParentProcessID;
  LONG pcPriClassBase;
  DWORD dwFlags;
  wchar_t szExeFile[MAX_PATH];
} PROCESSENTRY32W, *LPPROCESSENTRY32W;
typedef PROCESSENTRY32W PROCESSENTRY32;
typedef LPPROCESSENTRY32W LPPROCESSENTRY32;

// A snapshot of the running processes (TH32CS_SNAPPROCESS; the other kinds are not kept).
// INVALID_HANDLE_VALUE with ERROR_INVALID_PARAMETER when flags ask for no processes.
HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD processId);
// First and next entry of a snapshot; Process32NextW before any Process32FirstW starts at
// the first entry. FALSE with ERROR_NO_MORE_FILES past the last, ERROR_BAD_LENGTH for a
// dwSize below the record's, ERROR_INVALID_HANDLE for a handle that is no snapshot.
BOOL Process32FirstW(HANDLE snapshot, LPPROCESSENTRY32W entry);
BOOL Process32NextW(HANDLE snapshot, LPPROCESSENTRY32W entry);
#define Process32First Process32FirstW
#define Process32Next Process32NextW

// A handle on a running process. Null with ERROR_INVALID_PARAMETER when no process has
// that id (or for id 0), ERROR_ACCESS_DENIED when PROCESS_VM_READ is asked of a process
// whose memory map this process may not read.
HANDLE OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId);

// Up to size / 4 process ids; *bytesReturned gets the bytes filled. A buffer that was
// filled to the last id may have been too small (call again with more).
BOOL EnumProcesses(DWORD* processIds, DWORD size, DWORD* bytesReturned);
// The process's modules, the executable first; *bytesNeeded gets the bytes all of them
// need. FALSE with ERROR_INVALID_HANDLE for a bad handle, ERROR_ACCESS_DENIED when the
// process's map may not be read, ERROR_PARTIAL_COPY when the process has ended.
BOOL EnumProcessModules(HANDLE process, HMODULE* modules, DWORD size, LPDWORD bytesNeeded);
// The file name of a module (null: the executable). Copies at most size - 1 characters
// and a terminator; returns the characters copied, 0 on failure (ERROR_INVALID_HANDLE for
// a bad process or an unknown module, ERROR_INVALID_PARAMETER for no buffer).
DWORD GetModuleBaseNameW(HANDLE process, HMODULE module, LPWSTR baseName, DWORD size);
// The full path of a module of another process, with the same rules.
DWORD GetModuleFileNameExW(HANDLE process, HMODULE module, LPWSTR fileName, DWORD size);
#define GetModuleBaseName GetModuleBaseNameW
#define GetModuleFileNameEx GetModuleFileNameExW

// The executable of this process, as a module handle (GetModuleHandleW(null)); other
// names: the module of that file name (matched on the base name, without regard to
// case), or null with ERROR_MOD_NOT_FOUND.
#define ERROR_MOD_NOT_FOUND 126
HMODULE GetModuleHandleW(LPCWSTR moduleName);
#define GetModuleHandle GetModuleHandleW
