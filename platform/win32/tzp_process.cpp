// Processes, their names and modules, read from /proc.
#include "tzp_process.h"
#include "tzp_process_owner.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <fstream>
#include <string>
#include <vector>

#include "tzp_sync.h"
#include "tzp_text.h"

namespace {

// Answers the Windows process calls from /proc, read afresh by each call that needs it: ids come
// from the numeric directory names, parent and thread counts from stat, modules from maps. A
// snapshot handle keeps the entries copied when it was made and a position that the First and Next
// calls move. A process handle keeps an id and its start time; the module calls pass it through
// PidOf, which compares the start time again before the id is used. Names are read as UTF-8 and
// widened on the way out.
std::string ProcPath(DWORD pid, const char* leaf) { return "/proc/" + std::to_string(pid) + "/" + leaf; }

// An ended process that its parent has not yet waited for still counts, because its /proc
// directory remains until then.
bool ProcessExists(DWORD pid) {
  struct stat st;
  return pid != 0 && stat(ProcPath(pid, "").c_str(), &st) == 0;
}

std::string ReadLink(const std::string& path) {
  char buffer[4096];
  // readlink writes no terminator, so the string is built from the returned length. A target
  // longer than 4095 bytes is cut there; a failed read gives an empty string.
  const ssize_t n = readlink(path.c_str(), buffer, sizeof buffer - 1);
  if (n <= 0) return std::string();
  std::string out(buffer, static_cast<size_t>(n));
  // A replaced or removed program keeps its old name with this mark.
  const std::string deleted = " (deleted)";
  // The size test comes first so that the subtraction cannot wrap; a text that is nothing but the
  // mark is kept as it is.
  if (out.size() > deleted.size() && out.compare(out.size() - deleted.size(), deleted.size(), deleted) == 0) {
    out.resize(out.size() - deleted.size());
  }
  return out;
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads in chunks to the end, since /proc files report no useful size beforehand. It stops after
// the chunk that passes 1 MiB, so at most 4096 bytes more than that are returned. A file that
// cannot be opened gives an empty string.
std::string ReadSmallFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string data;
  char buffer[4096];
  // The last, short chunk makes read fail but leaves its length in gcount; without the second test
  // those bytes would be lost.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    data.append(buffer, static_cast<size_t>(in.gcount()));
    if (data.size() > (1u << 20)) break;
  }
  return data;
}

// The executable's path (may be only its first argument when the link is not readable).
std::string ExecutablePath(DWORD pid) {
  std::string path = ReadLink(ProcPath(pid, "exe"));
  if (!path.empty()) return path;
  // The arguments in cmdline are separated by NUL bytes, so the text before the first one is the
  // program as it was started. Kernel threads have an empty cmdline and fall through to comm.
  const std::string cmdline = ReadSmallFile(ProcPath(pid, "cmdline"));
  const std::string first = cmdline.substr(0, cmdline.find('\0'));
  if (!first.empty()) return first;
  std::string comm = ReadSmallFile(ProcPath(pid, "comm"));
  while (!comm.empty() && (comm.back() == '\n' || comm.back() == '\0')) comm.pop_back();
  return comm;
}

struct Stat {
  DWORD parent = 0;
  DWORD threads = 0;
  long nice = 0;
  bool ok = false;
};

// Leaves ok false when the file cannot be read or holds too few fields, which is how
// CreateToolhelp32Snapshot notices a process that has gone.
Stat ReadStat(DWORD pid) {
  Stat s;
  const std::string line = ReadSmallFile(ProcPath(pid, "stat"));
  // "pid (comm) state ppid ..."; comm may hold spaces and parentheses.
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return s;
  std::vector<std::string> fields;
  // Skips the parenthesis and the space after it. For "7 (a) b) S 1 ..." the last parenthesis is
  // the one after b, so the first field is "S" and the second the parent, 1.
  size_t at = close + 2;
  while (at < line.size()) {
    const size_t end = line.find(' ', at);
    fields.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  // fields[0] is the state; ppid is field 4 of the file, nice 19, threads 20.
  if (fields.size() < 18) return s;
  // An index is the field's number in the file less 3, as the list starts at field 3: 4 gives 1,
  // 19 gives 16, 20 gives 17. The size test above covers the highest of them.
  s.parent = static_cast<DWORD>(strtoul(fields[1].c_str(), nullptr, 10));
  s.nice = strtol(fields[16].c_str(), nullptr, 10);
  s.threads = static_cast<DWORD>(strtoul(fields[17].c_str(), nullptr, 10));
  s.ok = true;
  return s;
}

std::vector<DWORD> ProcessIds() {
  std::vector<DWORD> ids;
  DIR* dir = opendir("/proc");
  if (dir == nullptr) return ids;
  while (dirent* e = readdir(dir)) {
    char* end = nullptr;
    const unsigned long id = strtoul(e->d_name, &end, 10);
    // The whole name must be a number: "self" has no digits to parse and "12ab" stops before its
    // end, so both are passed over.
    if (end != e->d_name && *end == '\0' && id > 0 && id <= 0xFFFFFFFFul) ids.push_back(static_cast<DWORD>(id));
  }
  closedir(dir);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// base is the value handed out as the HMODULE, so ModuleName can find the module again by
// comparing addresses.
struct Module {
  uintptr_t base;
  std::string path;
};

// The file-backed mappings of a process, the executable first, each at its lowest
// address. False when the map cannot be read.
bool Modules(DWORD pid, std::vector<Module>* out) {
  std::ifstream in(ProcPath(pid, "maps"));
  if (!in) return false;
  const std::string exe = ReadLink(ProcPath(pid, "exe"));
  std::vector<Module> all;
  std::string line;
  bool any = false;
  while (std::getline(in, line)) {
    any = true;
    unsigned long long start = 0;
    int offset = 0;
    // Reads the start address and skips the end, permissions, offset, device and inode; %n then
    // records where the path begins. Skipped fields and %n do not count, so a good line returns 1.
    // offset stays 0 when the line ends too early.
    if (sscanf(line.c_str(), "%llx-%*[0-9a-f] %*s %*s %*s %*s %n", &start, &offset) < 1 || offset <= 0) continue;
    // An anonymous mapping has nothing after the inode, and names such as [heap] do not begin with
    // a slash; neither is a module.
    if (static_cast<size_t>(offset) >= line.size() || line[static_cast<size_t>(offset)] != '/') continue;
    std::string path = line.substr(static_cast<size_t>(offset));
    const std::string deleted = " (deleted)";
    if (path.size() > deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0) {
      path.resize(path.size() - deleted.size());
    }
    // A file is usually mapped in several pieces (code, data), so pieces with the same path share
    // one entry.
    auto it = std::find_if(all.begin(), all.end(), [&](const Module& m) { return m.path == path; });
    if (it == all.end()) {
      all.push_back(Module{static_cast<uintptr_t>(start), path});
    } else if (start < it->base) {
      it->base = static_cast<uintptr_t>(start);
    }
  }
  // An unreadable map reads as empty for another user's process.
  if (!any && pid != static_cast<DWORD>(getpid())) return false;
  // Brings the executable to the front and leaves the others in map order. GetModuleHandleW relies
  // on this when it takes the first entry. If the exe link could not be read, exe is empty, no
  // path matches and the order stays.
  std::stable_partition(all.begin(), all.end(), [&](const Module& m) { return m.path == exe; });
  *out = std::move(all);
  return true;
}

// Opening the map does not prove access, since it may open and then read as empty; one byte has to
// arrive.
bool MapReadable(DWORD pid) {
  const int fd = open(ProcPath(pid, "maps").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char c;
  const ssize_t n = read(fd, &c, 1);
  close(fd);
  return n == 1;
}

// The position belongs to the handle, so two walks over the same handle advance each other.
class SnapshotObject : public tzp::HandleObject {
public:
  std::vector<PROCESSENTRY32W> entries;
  size_t next = 0;
};

// Does not keep the process alive or its id reserved; PidOf uses start to tell whether the id
// still means the same process.
class ProcessObject : public tzp::HandleObject {
public:
  DWORD pid = 0;
  DWORD access = 0;
  std::string start;  // start time, so a reused id is not taken for the process
};

std::string StartTime(DWORD pid) {
  const std::string line = ReadSmallFile(ProcPath(pid, "stat"));
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return std::string();
  // field 22 of the file: the 20th after the command's closing parenthesis.
  size_t at = close + 2;
  // at begins on the first field after the parenthesis, and 19 steps over a space reach the 20th.
  // A short line turns at into npos and ends the loop early.
  for (int i = 0; i < 19 && at != std::string::npos; ++i) {
    at = line.find(' ', at);
    if (at != std::string::npos) ++at;
  }
  if (at == std::string::npos) return std::string();
  return line.substr(at, line.find(' ', at) - at);
}

// size must be at least 1, or size - 1 would wrap; ModuleName rejects 0 and the snapshot passes
// MAX_PATH. With size 3, "bash" becomes "ba" plus the terminator and *copied is 2.
void CopyName(const std::wstring& name, LPWSTR out, DWORD size, DWORD* copied) {
  const size_t n = std::min<size_t>(name.size(), size - 1);
  wmemcpy(out, name.data(), n);
  out[n] = L'\0';
  *copied = static_cast<DWORD>(n);
}

// The process id behind a handle (the pseudo handle included); 0 with the error set.
DWORD PidOf(HANDLE process) {
  if (process == GetCurrentProcess()) return static_cast<DWORD>(getpid());
  tzp::HandleRef ref = tzp::LookupHandle(process);
  // The cast turns away handles of another kind, such as a snapshot.
  auto* p = ref ? dynamic_cast<ProcessObject*>(ref.object) : nullptr;
  if (p == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // An ended process gives an empty start time and a reused id a different one, so both fail here.
  if (StartTime(p->pid) != p->start) {
    SetLastError(ERROR_PARTIAL_COPY);
    return 0;
  }
  return p->pid;
}

DWORD ModuleName(HANDLE process, HMODULE module, LPWSTR out, DWORD size, bool baseOnly) {
  if (out == nullptr || size == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Emptied before the lookups, so that a later failure leaves the caller an empty string.
  out[0] = L'\0';
  const DWORD pid = PidOf(process);
  if (pid == 0) return 0;
  std::string path;
  if (module == nullptr) {
    // Needs no memory map, so the executable's name can be had even where the module list is
    // refused.
    path = ExecutablePath(pid);
  } else {
    std::vector<Module> modules;
    if (!Modules(pid, &modules)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return 0;
    }
    for (const Module& m : modules) {
      // An address that matches no module leaves path empty, which is reported below as an invalid
      // handle.
      if (m.base == reinterpret_cast<uintptr_t>(module)) path = m.path;
    }
  }
  if (path.empty()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  DWORD copied = 0;
  CopyName(tzp::Utf8ToWide(baseOnly ? BaseName(path) : path), out, size, &copied);
  return copied;
}

}  // namespace

HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD) {
  if ((flags & TH32CS_SNAPPROCESS) == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  auto* snapshot = new SnapshotObject;
  // Processes are read one after another, so the entries do not all show the same instant, and one
  // may end between the listing and its reading.
  for (DWORD pid : ProcessIds()) {
    const Stat stat = ReadStat(pid);
    const std::string exe = ExecutablePath(pid);
    if (!stat.ok && exe.empty()) continue;  // ended while being looked at
    PROCESSENTRY32W e{};
    e.dwSize = sizeof e;
    e.th32ProcessID = pid;
    e.cntThreads = stat.threads;
    e.th32ParentProcessID = stat.parent;
    // Turns niceness into a Windows base priority around the normal 8, by whole-number division:
    // nice 0 gives 8, 19 gives 2 and -20 gives 14.
    e.pcPriClassBase = static_cast<LONG>(8 - stat.nice / 3);
    DWORD copied = 0;
    CopyName(tzp::Utf8ToWide(BaseName(exe)), e.szExeFile, MAX_PATH, &copied);
    snapshot->entries.push_back(e);
  }
  return tzp::RegisterHandle(snapshot);
}

namespace {

BOOL SnapshotEntry(HANDLE handle, LPPROCESSENTRY32W entry, bool first) {
  tzp::HandleRef ref = tzp::LookupHandle(handle);
  auto* snapshot = ref ? dynamic_cast<SnapshotObject*>(ref.object) : nullptr;
  if (snapshot == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (entry == nullptr || entry->dwSize < sizeof(PROCESSENTRY32W)) {
    SetLastError(ERROR_BAD_LENGTH);
    return FALSE;
  }
  if (first) snapshot->next = 0;
  // The position stays at the end, so further Next calls give the same error until a First call
  // rewinds. An empty snapshot fails on its first entry.
  if (snapshot->next >= snapshot->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  // The caller may pass a dwSize larger than the record; it is put back after the copy overwrites
  // it.
  const DWORD size = entry->dwSize;
  *entry = snapshot->entries[snapshot->next++];
  entry->dwSize = size;
  return TRUE;
}

}  // namespace

BOOL Process32FirstW(HANDLE snapshot, LPPROCESSENTRY32W entry) { return SnapshotEntry(snapshot, entry, true); }

BOOL Process32NextW(HANDLE snapshot, LPPROCESSENTRY32W entry) { return SnapshotEntry(snapshot, entry, false); }

HANDLE OpenProcess(DWORD access, BOOL, DWORD processId) {
  if (!ProcessExists(processId)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // PROCESS_ALL_ACCESS contains the PROCESS_VM_READ bit, so it is checked too. The calling process
  // skips the test.
  if ((access & PROCESS_VM_READ) != 0 && processId != static_cast<DWORD>(getpid()) && !MapReadable(processId)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  auto* p = new ProcessObject;
  p->pid = processId;
  p->access = access;
  p->start = StartTime(processId);
  return tzp::RegisterHandle(p);
}

BOOL EnumProcesses(DWORD* processIds, DWORD size, DWORD* bytesReturned) {
  if (bytesReturned == nullptr || (processIds == nullptr && size != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::vector<DWORD> ids = ProcessIds();
  // A partial slot is not filled: 10 bytes hold two ids and report 8. As the ids are sorted, the
  // highest are the ones left out. Size 0 succeeds with 0 bytes.
  const size_t n = std::min<size_t>(ids.size(), size / sizeof(DWORD));
  std::copy(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(n), processIds);
  *bytesReturned = static_cast<DWORD>(n * sizeof(DWORD));
  return TRUE;
}

BOOL EnumProcessModules(HANDLE process, HMODULE* modules, DWORD size, LPDWORD bytesNeeded) {
  if (bytesNeeded == nullptr || (modules == nullptr && size != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const DWORD pid = PidOf(process);
  if (pid == 0) return FALSE;
  std::vector<Module> list;
  if (!Modules(pid, &list)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (list.empty()) {
    SetLastError(ERROR_PARTIAL_COPY);
    return FALSE;
  }
  // Fills what fits but reports the room for the full list: with three modules and space for one,
  // one is written and, with 8-byte handles, *bytesNeeded is 24.
  const size_t n = std::min<size_t>(list.size(), size / sizeof(HMODULE));
  for (size_t i = 0; i < n; ++i) modules[i] = reinterpret_cast<HMODULE>(list[i].base);
  *bytesNeeded = static_cast<DWORD>(list.size() * sizeof(HMODULE));
  return TRUE;
}

DWORD GetModuleBaseNameW(HANDLE process, HMODULE module, LPWSTR baseName, DWORD size) {
  return ModuleName(process, module, baseName, size, true);
}

DWORD GetModuleFileNameExW(HANDLE process, HMODULE module, LPWSTR fileName, DWORD size) {
  return ModuleName(process, module, fileName, size, false);
}

HMODULE GetModuleHandleW(LPCWSTR moduleName) {
  std::vector<Module> list;
  if (!Modules(static_cast<DWORD>(getpid()), &list) || list.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  if (moduleName == nullptr) return reinterpret_cast<HMODULE>(list.front().base);
  std::wstring want = moduleName;
  const size_t slash = want.find_last_of(L"\\/");
  if (slash != std::wstring::npos) want = want.substr(slash + 1);
  for (const Module& m : list) {
    const std::wstring name = tzp::Utf8ToWide(BaseName(m.path));
    // The lengths are compared first because std::equal reads as many characters from want as name
    // has. The whole file name must match, suffix included; the first match in the list wins.
    if (name.size() == want.size() &&
        std::equal(name.begin(), name.end(), want.begin(), [](wchar_t a, wchar_t b) {
          return std::towlower(static_cast<wint_t>(a)) == std::towlower(static_cast<wint_t>(b));
        })) {
      return reinterpret_cast<HMODULE>(m.base);
    }
  }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

namespace tzp {

bool IsOwnUserInOwnFolder(DWORD processId) {
  struct stat st;
  if (processId == 0 || stat(ProcPath(processId, "").c_str(), &st) != 0 || st.st_uid != getuid()) return false;
  const std::string folder = ReadLink(ProcPath(processId, "cwd"));
  // An unreadable folder reads as empty; without the first test two unreadable folders would count
  // as the same.
  return !folder.empty() && folder == ReadLink("/proc/self/cwd");
}

}  // namespace tzp
