#pragma once
// Processor and memory figures (from /proc), debugger output and the debugger check.
#include "tzp_types.h"

typedef struct _SYSTEM_INFO {
  WORD wProcessorArchitecture;
  WORD wReserved;
  DWORD dwPageSize;
  LPVOID lpMinimumApplicationAddress;
  LPVOID lpMaximumApplicationAddress;
  DWORD_PTR dwActiveProcessorMask;
  DWORD dwNumberOfProcessors;
  DWORD dwProcessorType;
  DWORD dwAllocationGranularity;
  WORD wProcessorLevel;
  WORD wProcessorRevision;
} SYSTEM_INFO, *LPSYSTEM_INFO;

// dwNumberOfProcessors: the processors this process may run on.
void GetSystemInfo(LPSYSTEM_INFO info);

typedef struct _MEMORYSTATUSEX {
  DWORD dwLength;
  DWORD dwMemoryLoad;
  ULONGLONG ullTotalPhys;
  ULONGLONG ullAvailPhys;
  ULONGLONG ullTotalPageFile;
  ULONGLONG ullAvailPageFile;
  ULONGLONG ullTotalVirtual;
  ULONGLONG ullAvailVirtual;
  ULONGLONG ullAvailExtendedVirtual;
} MEMORYSTATUSEX, *LPMEMORYSTATUSEX;

// From /proc/meminfo (MemTotal, MemAvailable, swap); false when it cannot be read.
BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX status);

typedef struct _PROCESS_MEMORY_COUNTERS {
  DWORD cb;
  DWORD PageFaultCount;
  SIZE_T PeakWorkingSetSize;
  SIZE_T WorkingSetSize;
  SIZE_T QuotaPeakPagedPoolUsage;
  SIZE_T QuotaPagedPoolUsage;
  SIZE_T QuotaPeakNonPagedPoolUsage;
  SIZE_T QuotaNonPagedPoolUsage;
  SIZE_T PagefileUsage;
  SIZE_T PeakPagefileUsage;
} PROCESS_MEMORY_COUNTERS, *PPROCESS_MEMORY_COUNTERS;

// The current process only (GetCurrentProcess()): working set = VmRSS, peak = VmHWM.
BOOL GetProcessMemoryInfo(HANDLE process, PPROCESS_MEMORY_COUNTERS counters, DWORD size);

// Debugger output goes to stderr as UTF-8 when stderr is a terminal, a debugger is attached
// or RX_DEBUG_OUTPUT is set; else nowhere.
void OutputDebugStringW(LPCWSTR text);
void OutputDebugStringA(LPCSTR text);
// True when a tracer is attached (TracerPid in /proc/self/status).
BOOL IsDebuggerPresent();
void DebugBreak();

// The debug-help symbol handler: nothing is kept, so clean-up always succeeds.
BOOL SymCleanup(HANDLE process);
