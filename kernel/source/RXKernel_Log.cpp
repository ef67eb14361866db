/*
 * Formats log lines, prints coloured text to the console and writes queued lines to numbered files
 * on one background thread. Log pushes a line into m_Double; Thread swaps out whole batches and
 * WriteBatch puts them into files, so the file work stays off the callers' threads. FormatLog and
 * Printf stand apart from that path: neither queues anything, and a caller passes a formatted line
 * to Log itself. Init and Quit change m_hThread without a lock, so calls to them must not overlap.
 */
#include "RXKernel_Log.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

#include "RXKernel_Vector.h"

std::wstring CRXKernel_Log::m_Stem;
DWORD CRXKernel_Log::m_dwMaxSizePerFile = 0;
// The value stands in the class; this definition gives the constant storage, which it needs
// wherever it is bound to a reference.
const DWORD CRXKernel_Log::m_sdwMaxInfoWait;
HANDLE CRXKernel_Log::m_hHandle = nullptr;
HANDLE CRXKernel_Log::m_hThread = nullptr;
CRXKernel_Log::CDouble CRXKernel_Log::m_Double;

namespace {

const DWORD kMinSizePerFile = 0x100000;
const DWORD kMaxSizePerFile = 0xA00000;
// Characters of a formatted message, wide and narrow (one more for the terminator).
const int kMaxWideMessage = 102399;
const int kMaxNarrowMessage = 1023;

// True while a writer thread runs; Log reads it from any thread.
std::atomic<bool> g_bWriter(false);
// Keeps a colour change and its text together when several threads print.
std::mutex g_PrintMutex;

// Console text goes out as UTF-8, right away.
void PrintUtf8(const std::string& utf8) {
  if (utf8.empty()) return;
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  // SetConsoleTextAttribute acts at once while stdout may be buffered; without the flush, text
  // could appear in the colour set for a later message.
  std::fflush(stdout);
}

std::wstring AnsiToWide(const char* text, int bytes) {
  if (bytes <= 0) return std::wstring();
  // The first call only measures. Because the byte count is explicit, the text needs no terminator
  // and none is counted in the result.
  int count = MultiByteToWideChar(CP_ACP, 0, text, bytes, static_cast<wchar_t*>(nullptr), 0);
  if (count <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(count), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text, bytes, &wide[0], count);
  return wide;
}

void SetColour(CRXKernel_Log::COLOR Color) {
  if (CRXKernel_Log::m_hHandle) SetConsoleTextAttribute(CRXKernel_Log::m_hHandle, Color);
}

// "[yyyy-mm-dd hh:mm:ss][" with the local time.
std::wstring WideStamp() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  wchar_t stamp[64];
  _snwprintf(stamp, 63, L"[%d-%02d-%02d %02d:%02d:%02d][", now.wYear, now.wMonth, now.wDay, now.wHour,
             now.wMinute, now.wSecond);
  // _snwprintf writes no terminator when the text fills its limit, so the last element is set by
  // hand.
  stamp[63] = L'\0';
  return stamp;
}

std::string NarrowStamp() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  char stamp[64];
  _snprintf(stamp, 63, "[%d-%02d-%02d %02d:%02d:%02d][", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
            now.wSecond);
  stamp[63] = '\0';
  return stamp;
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // INVALID_FILE_ATTRIBUTES has all its bits set, the directory bit included, so a missing path
  // must be ruled out before the bit is tested.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Creates the folder and its missing parents; true when it exists afterwards.
bool CreateFolders(const std::wstring& path) {
  // Each separator, and the end of the path, closes a prefix, so parents are made before children:
  // "logs/a/b" tries "logs", "logs/a", then "logs/a/b". For a doubled or trailing separator the
  // prefix would end in a separator, and it is skipped.
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && !IsSeparator(path[i])) continue;
    if (IsSeparator(path[i - 1])) continue;
    const std::wstring prefix = path.substr(0, i);
    // The result is not checked here: the folder may have been made by someone else in the
    // meantime, and the final IsFolder decides for the whole path.
    if (!IsFolder(prefix)) CreateDirectoryW(prefix.c_str(), nullptr);
  }
  return IsFolder(path);
}

// Opens the next log file, number n, in today's folder under the stem; n counts up
// whether or not the file opens. Null when the folder or the file cannot be made.
FILE* OpenLogFile(int& n) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  wchar_t day[32];
  _snwprintf(day, 31, L"%d-%02d-%02d", now.wYear, now.wMonth, now.wDay);
  day[31] = L'\0';
  std::wstring folder = CRXKernel_Log::m_Stem;
  if (!folder.empty() && !IsSeparator(folder.back())) folder += L'/';
  folder += day;
  wchar_t name[32];
  _snwprintf(name, 31, L"%d.txt", n);
  name[31] = L'\0';
  ++n;
  if (!CreateFolders(folder)) return nullptr;
  const std::wstring path = folder + L'/' + name;
  // With this mode the stream takes wide text only, hence fputws in WriteBatch, and text mode
  // turns each \n into CR LF. An existing file of the same name is replaced.
  return _wfopen(path.c_str(), L"w, ccs=UNICODE");
}

// Writes one batch; the rest of it is dropped when no file opens.
void WriteBatch(CRXKernel_Vector<std::wstring>* batch, FILE*& file, int& n) {
  const uint32_t count = batch->Size();
  for (uint32_t i = 0; i < count; ++i) {
    if (!file) {
      file = OpenLogFile(n);
      // OpenLogFile has already counted n up, so the next batch tries again under the next number.
      if (!file) return;
    }
    fputws((*batch)[i].c_str(), file);
    std::fflush(file);
    const __int64 position = _ftelli64(file);
    // The size is checked after the line is written and flushed, so a line is never split between
    // files and a file passes the limit by its last line at most. With a limit of 1048576,
    // position 1048576 keeps the file open and 1048578 closes it.
    if (position > static_cast<__int64>(CRXKernel_Log::m_dwMaxSizePerFile)) {
      std::fclose(file);
      file = nullptr;
    }
  }
}

// Quits the writer and the console reader when the library goes, before their queues do.
struct CShutdown {
  // Statics of one source file are destroyed in reverse order of construction. Standing below
  // m_Stem and m_Double, this object goes first, while the writer can still use both.
  ~CShutdown() { CRXKernel_Log::Quit(); }
} g_Shutdown;

}  // namespace

CRXKernel_Log::CRXKernel_Log() {}

CRXKernel_Log::~CRXKernel_Log() { Quit(); }

int CRXKernel_Log::Init(const wchar_t* pszStem, unsigned long dwMaxSize) {
  if (!pszStem || m_hThread) return 0;
  m_Stem = pszStem;
  // A size of 0 becomes 0x100000 (1048576 bytes); anything above 0xA00000 (10485760 bytes) is
  // lowered to that.
  if (dwMaxSize < kMinSizePerFile) dwMaxSize = kMinSizePerFile;
  if (dwMaxSize > kMaxSizePerFile) dwMaxSize = kMaxSizePerFile;
  m_dwMaxSizePerFile = static_cast<DWORD>(dwMaxSize);
  m_hHandle = GetStdHandle(STD_OUTPUT_HANDLE);
  // Must come before the thread starts: a quit signal left from an earlier Quit would end the new
  // writer after its first pass.
  m_Double.Rearm();
  // Set before the thread exists, so that lines logged while it starts are not held to the limit
  // for a missing writer; taken back if creation fails.
  g_bWriter = true;
  m_hThread = CreateThread(nullptr, 0, &CRXKernel_Log::Thread, nullptr, 0, nullptr);
  if (!m_hThread) g_bWriter = false;
  return m_hThread ? 1 : 0;
}

void CRXKernel_Log::Log(const wchar_t* pszLine) {
  if (!pszLine) return;
  // A batch of 10000 lines still lets new lines in; one of 10001 drops them until the writer swaps
  // it away.
  if (m_Double.ReadSize() > m_sdwMaxInfoWait) return;
  if (!g_bWriter && m_Double.WriteSize() >= m_sdwMaxInfoWait) return;
  m_Double.Push(pszLine);
}

// The signal goes out even without a thread. A repeated call finds m_hThread null and stops there,
// so the destructor, g_Shutdown and a caller may all call it.
void CRXKernel_Log::Quit() {
  m_Double.Quit();
  if (!m_hThread) return;
  WaitForSingleObject(m_hThread, INFINITE);
  CloseHandle(m_hThread);
  m_hThread = nullptr;
  g_bWriter = false;
}

DWORD WINAPI CRXKernel_Log::Thread(LPVOID) {
  FILE* file = nullptr;
  int n = 0;
  bool ready;
  do {
    // A false result ends the outer loop only after the inner one has emptied the queue once more,
    // which is how lines queued before Quit still reach the file.
    ready = m_Double.Wait();
    // Take batches until one comes back empty, so that the side handed out last is empty
    // whenever the writer waits: the drop rule then only holds while a big batch is
    // actually being written.
    for (;;) {
      CRXKernel_Vector<std::wstring>* batch = m_Double.Swap();
      if (batch->Size() == 0) break;
      WriteBatch(batch, file, n);
    }
  } while (ready);
  if (file) std::fclose(file);
  return 0;
}

int CRXKernel_Log::FormatLog(std::wstring& wstrOut, const wchar_t* pszLogLevel, const wchar_t* pszFormat,
                             va_list args) {
  if (!pszLogLevel) {
    wstrOut = L"CRXKernel_Console::FormatLog NULL == pLogLevel\n";
    return 0;
  }
  if (!pszFormat) {
    wstrOut = L"CRXKernel_Console::FormatLog NULL == pFormat\n";
    return 0;
  }
  try {
    // Most messages fit the small buffer; a longer one is measured and formatted again,
    // cut at the limit.
    wchar_t small[1024];
    std::vector<wchar_t> large;
    wchar_t* message = small;
    va_list copy;
    // Formatting uses up a va_list, and the arguments may be read three times here, so each pass
    // works on its own copy.
    va_copy(copy, args);
    int count = _vsnwprintf(small, 1023, pszFormat, copy);
    va_end(copy);
    // A negative count means the text did not fit or could not be formatted; the measuring call
    // tells the two apart. A text of 1024 characters goes to the large buffer whole, while one of
    // 150000 gets room for 102399 and is cut there.
    if (count < 0) {
      va_copy(copy, args);
      const int needed = _vscwprintf(pszFormat, copy);
      va_end(copy);
      if (needed > 0) {
        const int room = needed < kMaxWideMessage ? needed : kMaxWideMessage;
        large.resize(static_cast<size_t>(room) + 1);
        va_copy(copy, args);
        count = _vsnwprintf(large.data(), static_cast<size_t>(room), pszFormat, copy);
        va_end(copy);
        if (count < 0) count = room;  // cut at the limit
        message = large.data();
      }
    }
    if (count <= 0) {
      wstrOut = pszFormat;
      wstrOut += L"<-pFormat\n";
      return count;
    }
    wstrOut = WideStamp();
    wstrOut += pszLogLevel;
    wstrOut += L"] ";
    // Appended by count, since a message that exactly fills its limit has no terminator.
    wstrOut.append(message, static_cast<size_t>(count));
    return 0;
  } catch (...) {
    wstrOut = pszFormat;
    wstrOut += L"<-pFormat CRXKernel_Console::FormatLog WCHAR 出错了\n";
    return 0;
  }
}

int CRXKernel_Log::FormatLog(std::string& strOut, const char* pszLogLevel, const char* pszFormat, va_list args) {
  if (!pszLogLevel || !pszFormat) {
    PrintUtf8("CRXKernel_Console::FormatLog char 出错了 !pLogLevel || !pFormat\n");
    return 0;
  }
  try {
    char message[kMaxNarrowMessage + 1];
    va_list copy;
    va_copy(copy, args);
    int count = _vsnprintf(message, kMaxNarrowMessage, pszFormat, copy);
    va_end(copy);
    if (count < 0) {
      va_copy(copy, args);
      const int needed = _vscprintf(pszFormat, copy);
      va_end(copy);
      // The buffer already holds the first 1023 bytes, so a message of 1500 needs no second
      // formatting. If measuring fails too, count stays negative and strOut is left alone.
      if (needed > 0) count = kMaxNarrowMessage;  // cut at the limit
    }
    if (count < 0) return count;
    strOut = NarrowStamp();
    strOut += pszLogLevel;
    strOut += "] ";
    strOut.append(message, static_cast<size_t>(count));
    return count;
  } catch (...) {
    PrintUtf8("CRXKernel_Console::FormatLog char 出错了\n");
    return 0;
  }
}

int CRXKernel_Log::Printf(COLOR Color, const std::string& strOut) {
  try {
    if (strOut.empty()) return 0;
    // Converted before the lock is taken, so the lock covers only the colour and the output. The
    // text is not used as a format, so percent signs print as they are.
    const std::string utf8 = tzp::WideToUtf8(AnsiToWide(strOut.data(), static_cast<int>(strOut.size())));
    std::lock_guard<std::mutex> lock(g_PrintMutex);
    SetColour(Color);
    PrintUtf8(utf8);
    return static_cast<int>(strOut.size());
  } catch (...) {
    PrintUtf8("CRXKernel_Console::Printf string& 出错了\n");
    return 0;
  }
}

int CRXKernel_Log::Printf(COLOR Color, const std::wstring& wstrOut) {
  try {
    if (wstrOut.empty()) return 0;
    const std::string utf8 = tzp::WideToUtf8(wstrOut);
    std::lock_guard<std::mutex> lock(g_PrintMutex);
    SetColour(Color);
    PrintUtf8(utf8);
    return static_cast<int>(wstrOut.size());
  } catch (...) {
    PrintUtf8("int\tCRXKernel_Console::Printf(COLOR Color, const wstring& wstrOut)\n");
    return 0;
  }
}

int CRXKernel_Log::Printf(COLOR Color, const char* pszFormat, ...) {
  if (!pszFormat) return 0;
  try {
    va_list args;
    va_start(args, pszFormat);
    const int needed = _vscprintf(pszFormat, args);
    va_end(args);
    if (needed <= 0) return 0;
    std::vector<char> text(static_cast<size_t>(needed) + 1);
    // Measuring used up the arguments, so they are started again for the real pass.
    va_start(args, pszFormat);
    const int count = _vsnprintf(text.data(), text.size(), pszFormat, args);
    va_end(args);
    if (count <= 0) return 0;
    const std::string utf8 = tzp::WideToUtf8(AnsiToWide(text.data(), count));
    std::lock_guard<std::mutex> lock(g_PrintMutex);
    SetColour(Color);
    PrintUtf8(utf8);
    return count;
  } catch (...) {
    PrintUtf8("CRXKernel_Console::Printf char 出错了\n");
    return 0;
  }
}

int CRXKernel_Log::Printf(COLOR Color, const wchar_t* pszFormat, ...) {
  if (!pszFormat) return 0;
  try {
    va_list args;
    va_start(args, pszFormat);
    const int needed = _vscwprintf(pszFormat, args);
    va_end(args);
    if (needed <= 0) return 0;
    std::vector<wchar_t> text(static_cast<size_t>(needed) + 1);
    va_start(args, pszFormat);
    const int count = _vsnwprintf(text.data(), text.size(), pszFormat, args);
    va_end(args);
    if (count <= 0) return 0;
    const std::string utf8 = tzp::WideToUtf8(std::wstring(text.data(), static_cast<size_t>(count)));
    std::lock_guard<std::mutex> lock(g_PrintMutex);
    SetColour(Color);
    PrintUtf8(utf8);
    return count;
  } catch (...) {
    PrintUtf8("CRXKernel_Console::Printf WCHAR 出错了\n");
    return 0;
  }
}
