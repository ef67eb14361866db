// Processor and memory figures from /proc, debugger output and the debugger check.
#include "tzp_system.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "tzp_sync.h"
#include "tzp_text.h"

namespace {

// "Name:  value ..." lines of a /proc file; the first number of each.
std::map<std::string, unsigned long long> ReadProcFields(const char* path) {
  std::map<std::string, unsigned long long> fields;
  // A file that cannot be opened leaves the map empty, so callers detect failure by testing for a
  // field they need.
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) {
      continue;
    }
    // strtoull skips the blanks after the colon and stops at the first non-digit: "MemTotal:
    // 2048 kB" stores 2048. A value that starts with text stores 0, and a repeated name keeps its
    // last value.
    fields[line.substr(0, colon)] = strtoull(line.c_str() + colon + 1, nullptr, 10);
  }
  return fields;
}

// The user part of a 64-bit address space (47 bits).
constexpr ULONGLONG kUserSpace = 0x7FFFFFFF0000ull;

}  // namespace

void GetSystemInfo(LPSYSTEM_INFO info) {
  if (info == nullptr) {
    return;
  }
  memset(info, 0, sizeof *info);
  info->wProcessorArchitecture = 9;  // x86-64
  const long page = sysconf(_SC_PAGESIZE);
  info->dwPageSize = page > 0 ? static_cast<DWORD>(page) : 4096;
  info->lpMinimumApplicationAddress = reinterpret_cast<LPVOID>(static_cast<uintptr_t>(0x10000));
  // The highest usable address is inclusive, hence the minus one: 0x7FFFFFFEFFFF.
  info->lpMaximumApplicationAddress = reinterpret_cast<LPVOID>(static_cast<uintptr_t>(kUserSpace - 1));
  cpu_set_t set;
  CPU_ZERO(&set);
  long count = 0;
  // Affinity comes first because a process pinned to some processors should not see the rest. If
  // the call fails, count stays 0 and the online count below stands in.
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    count = CPU_COUNT(&set);
    // The mask has room for 64 processors while count covers the whole set. With processors 0 and
    // 2 allowed, count is 2 and the mask is 5.
    for (int i = 0; i < static_cast<int>(8 * sizeof(DWORD_PTR)); ++i) {
      if (CPU_ISSET(i, &set)) info->dwActiveProcessorMask |= static_cast<DWORD_PTR>(1) << i;
    }
  }
  if (count <= 0) {
    count = sysconf(_SC_NPROCESSORS_ONLN);
  }
  info->dwNumberOfProcessors = count > 0 ? static_cast<DWORD>(count) : 1;
  if (info->dwActiveProcessorMask == 0) {
    info->dwActiveProcessorMask = 1;
  }
  info->dwProcessorType = 8664;
  info->dwAllocationGranularity = 65536;
  info->wProcessorLevel = 6;
}

BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX status) {
  if (status == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Not const: operator[] below inserts 0 for a missing name, so a system without swap lines
  // reports no swap.
  auto mem = ReadProcFields("/proc/meminfo");
  if (mem.count("MemTotal") == 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  // /proc/meminfo counts in units of 1024 bytes; the results are in bytes.
  const ULONGLONG total = mem["MemTotal"] * 1024;
  // Kernels that do not report MemAvailable get an estimate from free, buffer and cache memory.
  ULONGLONG available = mem.count("MemAvailable") != 0 ? mem["MemAvailable"] * 1024
                                                        : (mem["MemFree"] + mem["Buffers"] + mem["Cached"]) * 1024;
  // Keeps the unsigned total - available below from wrapping round.
  if (available > total) available = total;
  const auto self = ReadProcFields("/proc/self/status");
  const ULONGLONG used = self.count("VmSize") != 0 ? self.at("VmSize") * 1024 : 0;
  memset(status, 0, sizeof *status);
  status->dwLength = sizeof *status;
  // Whole percent, rounded down: 1000 total with 255 available gives 74.
  status->dwMemoryLoad = total > 0 ? static_cast<DWORD>((total - available) * 100 / total) : 0;
  status->ullTotalPhys = total;
  status->ullAvailPhys = available;
  // The page file figures follow the Windows sense of a commit limit, physical memory plus swap.
  status->ullTotalPageFile = total + mem["SwapTotal"] * 1024;
  status->ullAvailPageFile = available + mem["SwapFree"] * 1024;
  status->ullTotalVirtual = kUserSpace;
  status->ullAvailVirtual = used < kUserSpace ? kUserSpace - used : 0;
  return TRUE;
}

BOOL GetProcessMemoryInfo(HANDLE process, PPROCESS_MEMORY_COUNTERS counters, DWORD size) {
  // Only the value GetCurrentProcess returns is accepted, since the figures come from /proc/self.
  if (process != GetCurrentProcess()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (counters == nullptr || size < sizeof(PROCESS_MEMORY_COUNTERS)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  const auto self = ReadProcFields("/proc/self/status");
  if (self.count("VmRSS") == 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  // The map is const, so lookups go through find; a missing field counts as 0. Only VmRSS is
  // required, as checked above.
  auto field = [&](const char* name) -> SIZE_T {
    auto it = self.find(name);
    return it != self.end() ? static_cast<SIZE_T>(it->second * 1024) : 0;
  };
  memset(counters, 0, sizeof *counters);
  counters->cb = sizeof *counters;
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) == 0) {
    counters->PageFaultCount = static_cast<DWORD>(usage.ru_minflt + usage.ru_majflt);
  }
  counters->WorkingSetSize = field("VmRSS");
  counters->PeakWorkingSetSize = field("VmHWM");
  counters->PagefileUsage = field("VmData");
  counters->PeakPagefileUsage = field("VmPeak");
  return TRUE;
}

namespace {

// Evaluated on each call, so a debugger attached later is noticed. The /proc read comes last and
// runs only when the two cheaper tests fail.
bool DebugOutputWanted() {
  return getenv("RX_DEBUG_OUTPUT") != nullptr || isatty(STDERR_FILENO) == 1 || IsDebuggerPresent();
}

}  // namespace

void OutputDebugStringW(LPCWSTR text) {
  if (text == nullptr || *text == L'\0' || !DebugOutputWanted()) {
    return;
  }
  fputs(tzp::WideToUtf8(text).c_str(), stderr);
  fflush(stderr);
}

void OutputDebugStringA(LPCSTR text) {
  if (text == nullptr || *text == '\0' || !DebugOutputWanted()) {
    return;
  }
  // The cast picks the wchar_t overload over the WCHAR one. With length -1 the count n includes
  // the terminator, so "ab" gives 3.
  const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, static_cast<wchar_t*>(nullptr), 0);
  if (n <= 0) {
    return;
  }
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], n);
  OutputDebugStringW(wide.c_str());
}

BOOL IsDebuggerPresent() {
  const auto self = ReadProcFields("/proc/self/status");
  auto it = self.find("TracerPid");
  // TracerPid is 0 when nothing traces the process; an unreadable status file also counts as no
  // debugger.
  return it != self.end() && it->second != 0 ? TRUE : FALSE;
}

void DebugBreak() {
  // Without a debugger SIGTRAP would end the process; Windows would offer a debugger.
  if (IsDebuggerPresent()) {
    raise(SIGTRAP);
  }
}

BOOL SymCleanup(HANDLE) { return TRUE; }
