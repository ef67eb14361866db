// Files with the Windows path rules, and the ccs (encoded text) streams.
//
// A ccs stream is a stdio stream over fopencookie: what stdio hands the cookie is UTF-8,
// and the cookie turns it into the file's encoding (UTF-16LE or UTF-8) with line feeds
// written as CR LF; reading does the reverse and drops the byte-order mark. The wide stdio
// calls are routed here (tzp_file.h) and move UTF-8 through such streams, because glibc
// cannot give a cookie stream a wide orientation.
#include "tzp_file.h"
#include "tzp_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "tzp_format.h"
#include "tzp_handle.h"
#include "tzp_text.h"

#undef fputws
#undef fputwc
#undef vfwprintf
#undef fwprintf
#undef wprintf
#undef fgetws
#undef fgetwc

namespace {

// ---- Paths ----------------------------------------------------------------------------

bool SameNoCase(const std::string& a, const char* b) {
  const size_t n = strlen(b);
  if (a.size() != n) {
    return false;
  }
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) {
      return false;
    }
  }
  return true;
}

// The names of the folders the walk listed, by device and inode, with the folder's times and
// size when it was listed: a folder gets another write or change time whenever an entry is
// made, removed or renamed in it, so while it shows the same ones its listing holds. Only a
// listing taken when those times lay at least kSettleNs back is kept (the file system's clock
// runs up to a tick behind, and some keep whole seconds), up to kMaxListings folders of at
// most kMaxListed names.
constexpr size_t kMaxListings = 256;
constexpr size_t kMaxListed = 4096;

int64_t Nanoseconds(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

struct Listing {
  int64_t written, changed, size;
  std::vector<std::string> names;
};
std::mutex g_ListingMutex;
std::unordered_map<uint64_t, std::unordered_map<uint64_t, Listing>> g_Listings;  // device, inode
size_t g_ListingCount = 0;

// The entry of the names that equals name without regard to case; the smallest such name
// when several do.
bool FindNoCase(const std::vector<std::string>& names, const std::string& name, std::string& found) {
  bool any = false;
  for (const std::string& entry : names) {
    if (SameNoCase(name, entry.c_str()) && (!any || found > entry)) {
      found = entry;
      any = true;
    }
  }
  return any;
}

// The entry of a folder that equals name without regard to case; the smallest such name
// when several do, so the choice does not depend on the folder's order.
bool FindEntryNoCase(const std::string& folder, const std::string& name, std::string& found) {
  const char* const path = folder.empty() ? "." : folder.c_str();
  struct stat st;
  const bool known = stat(path, &st) == 0 && S_ISDIR(st.st_mode);
  if (known) {
    std::lock_guard<std::mutex> lock(g_ListingMutex);
    const auto device = g_Listings.find(static_cast<uint64_t>(st.st_dev));
    if (device != g_Listings.end()) {
      const auto listing = device->second.find(static_cast<uint64_t>(st.st_ino));
      if (listing != device->second.end() && listing->second.written == Nanoseconds(st.st_mtim) &&
          listing->second.changed == Nanoseconds(st.st_ctim) &&
          listing->second.size == static_cast<int64_t>(st.st_size))
        return FindNoCase(listing->second.names, name, found);
    }
  }
  DIR* dir = opendir(path);
  if (dir == nullptr) {
    return false;
  }
  std::vector<std::string> names;
  while (dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
  closedir(dir);
  const bool any = FindNoCase(names, name, found);
  if (known && names.size() <= kMaxListed) {
    if (tzp::Settled(Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim))) {
      std::lock_guard<std::mutex> lock(g_ListingMutex);
      if (g_ListingCount >= kMaxListings) {
        g_Listings.clear();
        g_ListingCount = 0;
      }
      Listing& listing = g_Listings[static_cast<uint64_t>(st.st_dev)][static_cast<uint64_t>(st.st_ino)];
      if (listing.names.empty()) ++g_ListingCount;
      listing = Listing{Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim), static_cast<int64_t>(st.st_size),
                        std::move(names)};
    }
  }
  return any;
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) {
    return name;
  }
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Folders the case-insensitive walk matched otherwise than written, by the written folder (a
// relative one with the working folder it was walked from): a file in one of them is looked
// for there first, which spares the walk its folder listings. A folder renamed since is
// missed there and walked again.
std::mutex g_FolderMutex;
std::unordered_map<std::string, std::string> g_Folders;
constexpr size_t kMaxFolders = 1024;

// The key of a written folder: the folder itself when absolute, else the working folder, a
// zero byte and the folder; empty when the working folder is not known.
std::string FolderKey(const std::string& folder) {
  if (folder[0] == '/') return folder;
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) == nullptr) return std::string();
  std::string key(cwd);
  key += '\0';
  key += folder;
  return key;
}

bool FindFolder(const std::string& key, std::string& folder) {
  std::lock_guard<std::mutex> lock(g_FolderMutex);
  const auto found = g_Folders.find(key);
  if (found == g_Folders.end()) return false;
  folder = found->second;
  return true;
}

// The path's file in the kept folder of its written folder (key as FolderKey makes it; leaf
// where the file's name begins, after its last '/'), or empty when none is kept.
std::string KeptCandidate(const std::string& key, const std::string& path, size_t leaf) {
  std::string folder;
  if (key.empty() || !FindFolder(key, folder)) return std::string();
  return Join(folder, path.substr(leaf + 1));
}

void KeepFolder(const std::string& key, const std::string& folder) {
  std::lock_guard<std::mutex> lock(g_FolderMutex);
  if (g_Folders.size() >= kMaxFolders) g_Folders.clear();
  g_Folders[key] = folder;
}

std::string Native(const wchar_t* path) { return tzp::NativePath(path); }

// ---- Errors ---------------------------------------------------------------------------

DWORD ErrorFromErrno(int error) {
  switch (error) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return ERROR_ACCESS_DENIED;
    case EEXIST:
      return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
      return ERROR_DIR_NOT_EMPTY;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    default:
      return ERROR_INVALID_PARAMETER;
  }
}

BOOL Fail() {
  SetLastError(ErrorFromErrno(errno));
  return FALSE;
}

// A missing file in a missing folder is "path not found", as on Windows.
DWORD NotFoundError(const std::string& native) {
  const size_t slash = native.find_last_of('/');
  if (slash == std::string::npos || slash == 0) {
    return ERROR_FILE_NOT_FOUND;
  }
  struct stat st;
  return stat(native.substr(0, slash).c_str(), &st) == 0 ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

// ---- ccs streams ----------------------------------------------------------------------

enum class Encoding { Utf16Le, Utf8 };

struct CcsStream {
  int fd = -1;
  Encoding encoding = Encoding::Utf16Le;
  bool translate = true;  // LF <-> CR LF
  bool atStart = true;    // the next read may meet a byte-order mark
  bool pendingCR = false;
  std::string writeTail;  // an incomplete UTF-8 sequence of the last write
  std::string rawIn;      // bytes read from the file and not yet decoded
  std::string decoded;    // UTF-8 ready for stdio
  size_t decodedPos = 0;
  FILE* file = nullptr;
};

std::mutex g_CcsMutex;
std::unordered_map<FILE*, CcsStream*>& CcsStreams() {
  static auto* streams = new std::unordered_map<FILE*, CcsStream*>;
  return *streams;
}

bool IsCcs(FILE* file) {
  std::lock_guard<std::mutex> lock(g_CcsMutex);
  return CcsStreams().count(file) != 0;
}

// Length of the leading part of s that holds only whole UTF-8 sequences (a cut sequence
// at the end is left for later).
size_t CompleteUtf8(const std::string& s) {
  const size_t n = s.size();
  for (size_t back = 1; back <= 3 && back <= n; ++back) {
    const unsigned char b = static_cast<unsigned char>(s[n - back]);
    if ((b & 0xC0) == 0x80) {
      continue;
    }
    size_t need = 1;
    if (b >= 0xF0) need = 4;
    else if (b >= 0xE0) need = 3;
    else if (b >= 0xC0) need = 2;
    return need > back ? n - back : n;
  }
  return n;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string Encode(const CcsStream& s, const std::wstring& text) {
  std::wstring lines;
  lines.reserve(text.size());
  for (wchar_t c : text) {
    if (s.translate && c == L'\n') {
      lines += L'\r';
    }
    lines += c;
  }
  if (s.encoding == Encoding::Utf8) {
    return tzp::WideToUtf8(lines);
  }
  const std::u16string units = tzp::WideToUtf16(lines);
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (char16_t u : units) {
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
  }
  return bytes;
}

ssize_t CcsWrite(void* cookie, const char* buffer, size_t size) {
  auto* s = static_cast<CcsStream*>(cookie);
  std::string utf8 = s->writeTail;
  utf8.append(buffer, size);
  const size_t complete = CompleteUtf8(utf8);
  s->writeTail = utf8.substr(complete);
  utf8.resize(complete);
  return WriteAll(s->fd, Encode(*s, tzp::Utf8ToWide(utf8))) ? static_cast<ssize_t>(size) : -1;
}

// Decodes what has been read; keeps a cut unit or pair for the next read unless at the end.
std::wstring DecodeRaw(CcsStream& s, bool end) {
  if (s.encoding == Encoding::Utf8) {
    const size_t complete = end ? s.rawIn.size() : CompleteUtf8(s.rawIn);
    std::wstring text = tzp::Utf8ToWide(s.rawIn.substr(0, complete));
    s.rawIn.erase(0, complete);
    return text;
  }
  size_t units = s.rawIn.size() / 2;
  std::u16string u16(units, u'\0');
  for (size_t i = 0; i < units; ++i) {
    u16[i] = static_cast<char16_t>(static_cast<unsigned char>(s.rawIn[2 * i]) |
                                   (static_cast<unsigned char>(s.rawIn[2 * i + 1]) << 8));
  }
  if (!end && units > 0 && u16[units - 1] >= 0xD800 && u16[units - 1] <= 0xDBFF) {
    --units;
    u16.resize(units);
  }
  std::wstring text = tzp::Utf16ToWide(u16);
  s.rawIn.erase(0, units * 2);
  if (end && !s.rawIn.empty()) {
    text += static_cast<wchar_t>(0xFFFD);
    s.rawIn.clear();
  }
  return text;
}

ssize_t CcsRead(void* cookie, char* buffer, size_t size) {
  auto* s = static_cast<CcsStream*>(cookie);
  while (s->decodedPos >= s->decoded.size()) {
    char raw[4096];
    const ssize_t n = read(s->fd, raw, sizeof raw);
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    const bool end = n == 0;
    s->rawIn.append(raw, static_cast<size_t>(n));
    if (s->atStart) {
      const std::string& r = s->rawIn;
      if (r.size() >= 2 && static_cast<unsigned char>(r[0]) == 0xFF && static_cast<unsigned char>(r[1]) == 0xFE) {
        s->encoding = Encoding::Utf16Le;
        s->rawIn.erase(0, 2);
        s->atStart = false;
      } else if (r.size() >= 3 && r.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        s->encoding = Encoding::Utf8;
        s->rawIn.erase(0, 3);
        s->atStart = false;
      } else if (r.size() >= 3 || end) {
        s->atStart = false;
      } else {
        continue;
      }
    }
    const std::wstring text = DecodeRaw(*s, end);
    std::wstring lines;
    lines.reserve(text.size());
    for (wchar_t c : text) {
      if (s->pendingCR) {
        s->pendingCR = false;
        if (c != L'\n') {
          lines += L'\r';
        }
      }
      if (s->translate && c == L'\r') {
        s->pendingCR = true;
        continue;
      }
      lines += c;
    }
    if (end && s->pendingCR) {
      lines += L'\r';
      s->pendingCR = false;
    }
    s->decoded = tzp::WideToUtf8(lines);
    s->decodedPos = 0;
    if (end && s->decoded.empty()) {
      return 0;
    }
  }
  const size_t n = std::min(size, s->decoded.size() - s->decodedPos);
  memcpy(buffer, s->decoded.data() + s->decodedPos, n);
  s->decodedPos += n;
  return static_cast<ssize_t>(n);
}

int CcsSeek(void* cookie, off64_t* position, int whence) {
  auto* s = static_cast<CcsStream*>(cookie);
  const off64_t result = lseek64(s->fd, *position, whence);
  if (result < 0) {
    return -1;
  }
  s->rawIn.clear();
  s->decoded.clear();
  s->decodedPos = 0;
  s->pendingCR = false;
  s->atStart = result == 0;
  *position = result;
  return 0;
}

int CcsClose(void* cookie) {
  auto* s = static_cast<CcsStream*>(cookie);
  bool ok = true;
  if (!s->writeTail.empty()) {
    ok = WriteAll(s->fd, Encode(*s, std::wstring(1, static_cast<wchar_t>(0xFFFD))));
  }
  ok = close(s->fd) == 0 && ok;
  {
    std::lock_guard<std::mutex> lock(g_CcsMutex);
    CcsStreams().erase(s->file);
  }
  delete s;
  return ok ? 0 : -1;
}

struct Mode {
  char kind = 0;  // 'r', 'w' or 'a'
  bool plus = false;
  bool binary = false;
  bool ccs = false;
  Encoding encoding = Encoding::Utf16Le;
};

bool ParseMode(const wchar_t* text, Mode& mode) {
  std::string m = tzp::WideToUtf8(text);
  std::string ccs;
  const size_t comma = m.find(',');
  if (comma != std::string::npos) {
    ccs = m.substr(comma + 1);
    m.resize(comma);
    ccs.erase(std::remove(ccs.begin(), ccs.end(), ' '), ccs.end());
    if (SameNoCase(ccs, "ccs=UNICODE") || SameNoCase(ccs, "ccs=UTF-16LE")) {
      mode.encoding = Encoding::Utf16Le;
    } else if (SameNoCase(ccs, "ccs=UTF-8")) {
      mode.encoding = Encoding::Utf8;
    } else {
      return false;
    }
    mode.ccs = true;
  }
  for (char c : m) {
    switch (c) {
      case 'r':
      case 'w':
      case 'a':
        if (mode.kind != 0) return false;
        mode.kind = c;
        break;
      case '+':
        mode.plus = true;
        break;
      case 'b':
        mode.binary = true;
        break;
      case 't':
      case 'c':
      case 'n':
      case 'N':
      case 'S':
      case 'R':
      case 'T':
      case 'D':
      case ' ':
        break;  // text mode and the Windows hints mean nothing here
      default:
        return false;
    }
  }
  return mode.kind != 0;
}

FILE* OpenCcs(const std::string& path, const Mode& mode) {
  int flags = mode.plus ? O_RDWR : (mode.kind == 'r' ? O_RDONLY : O_WRONLY);
  if (mode.kind == 'w') flags |= O_CREAT | O_TRUNC;
  if (mode.kind == 'a') flags |= O_CREAT | O_APPEND;
  const int fd = open(path.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) {
    return nullptr;
  }
  auto* s = new CcsStream;
  s->fd = fd;
  s->encoding = mode.encoding;
  s->translate = !mode.binary;
  bool bom = mode.kind == 'w';
  if (mode.kind == 'a') {
    struct stat st;
    if (fstat(fd, &st) == 0 && st.st_size == 0) {
      bom = true;
    } else {
      // Appending keeps the encoding that the file's mark names.
      unsigned char head[3] = {};
      const ssize_t n = pread(fd, head, 3, 0);
      if (n >= 2 && head[0] == 0xFF && head[1] == 0xFE) s->encoding = Encoding::Utf16Le;
      if (n >= 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) s->encoding = Encoding::Utf8;
    }
  }
  if (bom && !WriteAll(fd, s->encoding == Encoding::Utf8 ? std::string("\xEF\xBB\xBF") : std::string("\xFF\xFE"))) {
    const int error = errno;
    close(fd);
    delete s;
    errno = error;
    return nullptr;
  }
  s->atStart = !bom;
  cookie_io_functions_t io{CcsRead, CcsWrite, CcsSeek, CcsClose};
  std::string cookieMode(1, mode.kind);
  if (mode.plus) cookieMode += '+';
  std::lock_guard<std::mutex> lock(g_CcsMutex);
  FILE* file = fopencookie(s, cookieMode.c_str(), io);
  if (file == nullptr) {
    close(fd);
    delete s;
    errno = ENOMEM;
    return nullptr;
  }
  s->file = file;
  CcsStreams()[file] = s;
  return file;
}

// ---- Directory search -----------------------------------------------------------------

FILETIME ToFileTime(const timespec& t) {
  // 100-ns intervals since 1601-01-01.
  const uint64_t ticks = (static_cast<uint64_t>(t.tv_sec) + 11644473600ull) * 10000000ull +
                         static_cast<uint64_t>(t.tv_nsec) / 100;
  FILETIME ft;
  ft.dwLowDateTime = static_cast<DWORD>(ticks);
  ft.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  return ft;
}

DWORD AttributesOf(const struct stat& st) {
  DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if ((st.st_mode & S_IWUSR) == 0) {
    attributes |= FILE_ATTRIBUTE_READONLY;
  }
  return attributes;
}

wchar_t Fold(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// '*' and '?' as Windows reads them, without regard to case.
bool Matches(const wchar_t* pattern, const wchar_t* name) {
  const wchar_t* star = nullptr;
  const wchar_t* resume = nullptr;
  while (*name != 0) {
    if (*pattern == L'*') {
      star = pattern++;
      resume = name;
    } else if (*pattern == L'?' || (*pattern != 0 && Fold(*pattern) == Fold(*name))) {
      ++pattern;
      ++name;
    } else if (star != nullptr) {
      pattern = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == L'*') {
    ++pattern;
  }
  return *pattern == 0;
}

class FindObject : public tzp::HandleObject {
public:
  std::vector<WIN32_FIND_DATAW> entries;
  size_t next = 0;
};

}  // namespace

namespace tzp {

bool Settled(long long writtenNs, long long changedNs) {
  timespec now;
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) return false;
  const long long limit = Nanoseconds(now) - kSettleNs;
  return writtenNs < limit && changedNs < limit;
}

std::string NativePath(const wchar_t* path) { return path == nullptr ? std::string() : NativePath(WideToUtf8(path)); }

std::string NativePath(const std::string& utf8Path) {
  std::string path = utf8Path;
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.empty()) {
    return path;
  }
  // A path that names an existing entry as written is its own answer: each of its folders
  // exists as written too, which is what the walk below would find, part by part.
  if (path.back() != '/' && path.find("//") == std::string::npos) {
    struct stat st;
    if (lstat(path.c_str(), &st) == 0) return path;
  }
  // A file in a folder the walk has already matched: the folder as it was found, with the
  // file's name as written when that exists there (a miss walks again and refreshes it).
  const size_t leaf = path.back() == '/' ? std::string::npos : path.rfind('/');
  std::string key;
  if (leaf != std::string::npos && leaf != 0) {
    key = FolderKey(path.substr(0, leaf));
    const std::string candidate = KeptCandidate(key, path, leaf);
    struct stat st;
    if (!candidate.empty() && lstat(candidate.c_str(), &st) == 0) return candidate;
  }
  std::string result = path[0] == '/' ? "/" : "";
  std::string folderFound;  // the folder part as the walk found it, when every part was found
  bool searching = true;
  size_t pos = 0;
  while (pos < path.size()) {
    size_t end = path.find('/', pos);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(pos, end - pos);
    pos = end + 1;
    if (part.empty()) {
      continue;
    }
    if (end == path.size() && searching) folderFound = result;
    std::string candidate = Join(result, part);
    if (searching && part != "." && part != "..") {
      struct stat st;
      if (lstat(candidate.c_str(), &st) != 0) {
        std::string found;
        if (FindEntryNoCase(result, part, found)) {
          candidate = Join(result, found);
        } else {
          searching = false;  // nothing below a missing folder can exist
        }
      }
    }
    result = candidate;
  }
  // Only a folder matched otherwise than written is worth keeping: one found as written costs
  // the walk no listing.
  if (!key.empty() && searching && !folderFound.empty() && folderFound != path.substr(0, leaf)) {
    KeepFolder(key, folderFound);
  }
  if (path.back() == '/' && !result.empty() && result.back() != '/') {
    result += '/';
  }
  return result;
}

}  // namespace tzp

FILE* _wfopen(const wchar_t* path, const wchar_t* mode) {
  Mode parsed;
  if (path == nullptr || mode == nullptr || !ParseMode(mode, parsed)) {
    errno = EINVAL;
    return nullptr;
  }
  std::string m(1, parsed.kind);
  if (parsed.plus) m += '+';
  m += "e";  // close on exec
  // The written path, when its open for reading found no such file: a walk that answers with
  // that same path has found nothing else, and its open would be the same miss.
  std::string missed;
  if (!parsed.ccs && parsed.kind == 'r') {
    // A file opened for reading that exists as written is its own answer (what the walk
    // would find), so the open itself is the test; only a miss takes the walk.
    std::string written = tzp::WideToUtf8(path);
    std::replace(written.begin(), written.end(), '\\', '/');
    if (!written.empty() && written.back() != '/' && written.find("//") == std::string::npos) {
      if (FILE* f = fopen(written.c_str(), m.c_str())) return f;
      if (errno == ENOENT) missed = written;
      // Then in the folder the walk matched for it before, if any, as NativePath would look.
      const size_t leaf = written.rfind('/');
      if (errno == ENOENT && leaf != std::string::npos && leaf != 0) {
        const std::string kept = KeptCandidate(FolderKey(written.substr(0, leaf)), written, leaf);
        if (!kept.empty()) {
          if (FILE* f = fopen(kept.c_str(), m.c_str())) return f;
        }
      }
    }
  }
  const std::string native = Native(path);
  if (parsed.ccs) {
    return OpenCcs(native, parsed);
  }
  if (!missed.empty() && native == missed) {
    errno = ENOENT;
    return nullptr;
  }
  return fopen(native.c_str(), m.c_str());
}

int _fseeki64(FILE* stream, __int64 offset, int origin) { return fseeko(stream, static_cast<off_t>(offset), origin); }

__int64 _ftelli64(FILE* stream) {
  // A ccs stream buffers text before its encoding: written text still in the buffer is
  // encoded first, so the position counts the bytes the file will hold.
  if (stream != nullptr && IsCcs(stream) && __fpending(stream) > 0 && fflush(stream) != 0) {
    return -1;
  }
  return static_cast<__int64>(ftello(stream));
}

int _wremove(const wchar_t* path) { return remove(Native(path).c_str()); }

int _wrename(const wchar_t* from, const wchar_t* to) { return rename(Native(from).c_str(), Native(to).c_str()); }

int _wmkdir(const wchar_t* path) { return mkdir(Native(path).c_str(), 0777); }

int _wrmdir(const wchar_t* path) { return rmdir(Native(path).c_str()); }

int _waccess(const wchar_t* path, int mode) {
  int how = F_OK;
  if (mode & 2) how |= W_OK;
  if (mode & 4) how |= R_OK;
  return access(Native(path).c_str(), how);
}

wchar_t* _wgetcwd(wchar_t* buffer, int count) {
  char* cwd = getcwd(nullptr, 0);
  if (cwd == nullptr) {
    return nullptr;
  }
  const std::wstring wide = tzp::Utf8ToWide(cwd);
  free(cwd);
  if (buffer == nullptr) {
    // As the Windows C library does: a buffer of at least count characters, freed with free.
    const size_t size = std::max(wide.size() + 1, count > 0 ? static_cast<size_t>(count) : 0);
    buffer = static_cast<wchar_t*>(malloc(size * sizeof(wchar_t)));
    if (buffer == nullptr) {
      errno = ENOMEM;
      return nullptr;
    }
  } else if (count <= 0 || wide.size() + 1 > static_cast<size_t>(count)) {
    errno = ERANGE;
    return nullptr;
  }
  wcscpy(buffer, wide.c_str());
  return buffer;
}

int _wchdir(const wchar_t* path) { return chdir(Native(path).c_str()); }

DWORD GetFileAttributesW(LPCWSTR path) {
  const std::string native = Native(path);
  struct stat st;
  if (path == nullptr || stat(native.c_str(), &st) != 0) {
    SetLastError(errno == ENOENT ? NotFoundError(native) : ErrorFromErrno(errno));
    return INVALID_FILE_ATTRIBUTES;
  }
  return AttributesOf(st);
}

BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES) {
  if (mkdir(Native(path).c_str(), 0777) != 0) {
    SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR path) { return rmdir(Native(path).c_str()) == 0 ? TRUE : Fail(); }

BOOL DeleteFileW(LPCWSTR path) {
  const std::string native = Native(path);
  struct stat st;
  if (stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return unlink(native.c_str()) == 0 ? TRUE : Fail();
}

BOOL MoveFileW(LPCWSTR from, LPCWSTR to) {
  // MoveFile never replaces an existing file.
  const std::string source = Native(from);
  const std::string target = Native(to);
  if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
    return TRUE;
  }
  if (errno != EINVAL && errno != ENOSYS) {
    return Fail();
  }
  struct stat st;
  if (lstat(target.c_str(), &st) == 0) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  return rename(source.c_str(), target.c_str()) == 0 ? TRUE : Fail();
}

BOOL CopyFileW(LPCWSTR from, LPCWSTR to, BOOL failIfExists) {
  const int in = open(Native(from).c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    return Fail();
  }
  struct stat st;
  if (fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(in);
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  const int out = open(Native(to).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (failIfExists ? O_EXCL : 0),
                       st.st_mode & 0777);
  if (out < 0) {
    const int error = errno;
    close(in);
    SetLastError(error == EEXIST ? ERROR_FILE_EXISTS : ErrorFromErrno(error));
    return FALSE;
  }
  bool ok = true;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    if (!WriteAll(out, std::string(buffer, static_cast<size_t>(n)))) {
      ok = false;
      break;
    }
  }
  const int error = errno;
  close(in);
  ok = close(out) == 0 && ok;
  if (!ok) {
    SetLastError(ErrorFromErrno(error));
    return FALSE;
  }
  return TRUE;
}

DWORD GetCurrentDirectoryW(DWORD count, LPWSTR buffer) {
  char* cwd = getcwd(nullptr, 0);
  if (cwd == nullptr) {
    Fail();
    return 0;
  }
  const std::wstring wide = tzp::Utf8ToWide(cwd);
  free(cwd);
  if (buffer == nullptr || count < wide.size() + 1) {
    return static_cast<DWORD>(wide.size() + 1);
  }
  wcscpy(buffer, wide.c_str());
  return static_cast<DWORD>(wide.size());
}

BOOL SetCurrentDirectoryW(LPCWSTR path) { return chdir(Native(path).c_str()) == 0 ? TRUE : Fail(); }

DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size) {
  if (module != nullptr && module != GetModuleHandleW(nullptr)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0 || buffer == nullptr || size == 0) {
    SetLastError(n <= 0 ? ERROR_FILE_NOT_FOUND : ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const std::wstring wide = tzp::Utf8ToWide(std::string(path, static_cast<size_t>(n)));
  if (wide.size() + 1 > size) {
    // Cut and terminated, as Windows does.
    wmemcpy(buffer, wide.data(), size - 1);
    buffer[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  wcscpy(buffer, wide.c_str());
  return static_cast<DWORD>(wide.size());
}

HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data) {
  if (pattern == nullptr || data == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::wstring full = pattern;
  const size_t slash = full.find_last_of(L"\\/");
  const std::wstring folderPart = slash == std::wstring::npos ? L"" : full.substr(0, slash + 1);
  std::wstring namePattern = slash == std::wstring::npos ? full : full.substr(slash + 1);
  if (namePattern == L"*.*") {
    namePattern = L"*";  // Windows reads "*.*" as every name, dotted or not
  }
  std::string folder = folderPart.empty() ? "." : tzp::NativePath(folderPart.c_str());
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) {
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
    return INVALID_HANDLE_VALUE;
  }
  auto object = std::make_unique<FindObject>();
  while (dirent* entry = readdir(dir)) {
    const std::wstring name = tzp::Utf8ToWide(entry->d_name);
    if (name.size() >= MAX_PATH || !Matches(namePattern.c_str(), name.c_str())) {
      continue;
    }
    struct stat st;
    if (stat(Join(folder, entry->d_name).c_str(), &st) != 0) {
      continue;  // a dangling link
    }
    WIN32_FIND_DATAW found{};
    found.dwFileAttributes = AttributesOf(st);
    found.ftCreationTime = ToFileTime(st.st_ctim);
    found.ftLastAccessTime = ToFileTime(st.st_atim);
    found.ftLastWriteTime = ToFileTime(st.st_mtim);
    const uint64_t size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
    found.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    found.nFileSizeLow = static_cast<DWORD>(size);
    wcscpy(found.cFileName, name.c_str());
    object->entries.push_back(found);
  }
  closedir(dir);
  if (object->entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::sort(object->entries.begin(), object->entries.end(),
            [](const WIN32_FIND_DATAW& a, const WIN32_FIND_DATAW& b) { return wcscmp(a.cFileName, b.cFileName) < 0; });
  *data = object->entries[0];
  object->next = 1;
  return tzp::RegisterHandle(object.release());
}

BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW data) {
  tzp::HandleRef ref = tzp::LookupHandle(find);
  auto* object = dynamic_cast<FindObject*>(ref.object);
  if (object == nullptr || data == nullptr) {
    SetLastError(object == nullptr ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // One search handle is used by one thread at a time, as on Windows.
  if (object->next >= object->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *data = object->entries[object->next++];
  return TRUE;
}

BOOL FindClose(HANDLE find) {
  tzp::HandleRef ref = tzp::LookupHandle(find);
  if (dynamic_cast<FindObject*>(ref.object) == nullptr || !tzp::CloseHandleObject(find)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

// ---- Wide stdio ---------------------------------------------------------------------

namespace {

// Wide text onto a stream: UTF-8 bytes for a ccs stream or a stream that is not
// wide-oriented; the C library's wide call on a stream already wide-oriented.
bool PutWide(const std::wstring& text, FILE* stream) {
  if (stream == nullptr) {
    errno = EINVAL;
    return false;
  }
  if (!IsCcs(stream) && fwide(stream, 0) > 0) {
    return fputws(text.c_str(), stream) >= 0;
  }
  const std::string utf8 = tzp::WideToUtf8(text);
  return fwrite(utf8.data(), 1, utf8.size(), stream) == utf8.size();
}

// One character from a stream read as UTF-8 (invalid bytes give U+FFFD); WEOF at the end.
wint_t GetWide(FILE* stream) {
  if (stream == nullptr) {
    errno = EINVAL;
    return WEOF;
  }
  if (!IsCcs(stream) && fwide(stream, 0) > 0) {
    return fgetwc(stream);
  }
  const int first = getc(stream);
  if (first == EOF) {
    return WEOF;
  }
  std::string bytes(1, static_cast<char>(first));
  size_t need = 0;
  if (first >= 0xF0 && first <= 0xF4) need = 3;
  else if (first >= 0xE0) need = 2;
  else if (first >= 0xC2 && first < 0xE0) need = 1;
  for (size_t i = 0; i < need; ++i) {
    const int next = getc(stream);
    if (next == EOF) {
      break;
    }
    if ((next & 0xC0) != 0x80) {
      ungetc(next, stream);
      break;
    }
    bytes += static_cast<char>(next);
  }
  const std::wstring wide = tzp::Utf8ToWide(bytes);
  return wide.empty() ? static_cast<wint_t>(0xFFFD) : static_cast<wint_t>(wide[0]);
}

}  // namespace

int tzp_fputws(const wchar_t* text, FILE* stream) {
  if (text == nullptr) {
    errno = EINVAL;
    return WEOF;
  }
  return PutWide(text, stream) ? 0 : WEOF;
}

wint_t tzp_fputwc(wchar_t c, FILE* stream) {
  return PutWide(std::wstring(1, c), stream) ? static_cast<wint_t>(c) : WEOF;
}

int tzp_vfwprintf(FILE* stream, const wchar_t* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  const int length = _vscwprintf(format, copy);
  va_end(copy);
  if (length < 0) {
    return -1;
  }
  std::wstring text(static_cast<size_t>(length), L'\0');
  va_copy(copy, args);
  _vsnwprintf(&text[0], text.size(), format, copy);
  va_end(copy);
  return PutWide(text, stream) ? length : -1;
}

int tzp_fwprintf(FILE* stream, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = tzp_vfwprintf(stream, format, args);
  va_end(args);
  return n;
}

int tzp_wprintf(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = tzp_vfwprintf(stdout, format, args);
  va_end(args);
  return n;
}

wchar_t* tzp_fgetws(wchar_t* buffer, int count, FILE* stream) {
  if (buffer == nullptr || count <= 0) {
    errno = EINVAL;
    return nullptr;
  }
  int n = 0;
  while (n < count - 1) {
    const wint_t c = GetWide(stream);
    if (c == WEOF) {
      break;
    }
    buffer[n++] = static_cast<wchar_t>(c);
    if (c == L'\n') {
      break;
    }
  }
  if (n == 0 && count > 1) {
    return nullptr;
  }
  buffer[n] = 0;
  return buffer;
}

wint_t tzp_fgetwc(FILE* stream) { return GetWide(stream); }
