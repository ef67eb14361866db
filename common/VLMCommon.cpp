// The facade's statics, the table-file reader, the log function and the table error report.
#include "VLMCommon.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <memory>

#include "RXKernel_File.h"
#include "RXKernel_FileMgr.h"
#include "RXKernel_Log.h"
#include "tzp_text.h"

std::wstring CVLMCommon::ms_wstrTableDir = L"table";
DWORD CVLMCommon::ms_dwIndexs[10000] = {};
bool CVLMCommon::ms_IsGS = false;
CRXKernel_Random CVLMCommon::m_Random;
CRXKernel_CallStack CVLMCommon::m_CallStack;
DWORD CVLMCommon::m_dwLogFlag = 0xFFFFFFFFu;
DWORD CVLMCommon::m_dwLogFlagFile = 0xFFFFFFFFu;
int CVLMCommon::m_bMiniMode = 0;

namespace {

// Console lines of the reader, in the console's default white.
void PrintLine(const std::wstring& line) { CRXKernel_Log::Printf(7, line + L"\n"); }

// TAB (9), LF (10) and CR (13) end a cell; one test for the common case of a printable unit.
inline bool IsCellBreak(uint32_t c) { return c <= 13 && ((1u << c) & ((1u << 9) | (1u << 10) | (1u << 13))) != 0; }

// Cuts [p, end) into cells: runs of breaks give no empty cells. The first skip cells (the
// header) are dropped; emit(start, stop) gets every other cell, stop being its break (or
// end), which emit may overwrite. Returns the number of cells emitted.
template <class C, class Emit>
size_t CutCells(C* p, C* const end, uint32_t skip, Emit&& emit) {
  size_t cells = 0;
  while (p < end) {
    while (p < end && IsCellBreak(*p)) ++p;
    if (p == end) break;
    C* const start = p;
    while (p < end && !IsCellBreak(*p)) ++p;
    if (skip) {
      --skip;
      continue;
    }
    emit(start, p);  // may overwrite the break at p, which is passed over here
    ++cells;
    if (p < end) ++p;
  }
  return cells;
}

// A table file's UTF-16 units read whole (an odd last byte is not read). Read gives them
// in a list of their own; ReadInPlace puts them at the back half of one buffer of count + 1
// wide characters, where DecodeInPlace widens them, so that a file costs one buffer.
class CFileText {
public:
  // False when the file manager gives no file.
  bool Read(CRXKernel_FileMgr* mgr, const wchar_t* pszPath, std::vector<WCHAR>& units) {
    const bool ok = Load(mgr, pszPath, [&units](size_t n) {
      units.resize(n);
      return static_cast<void*>(units.data());
    });
    units.resize(m_Units);
    return ok;
  }
  bool ReadInPlace(CRXKernel_FileMgr* mgr, const wchar_t* pszPath) {
    return Load(mgr, pszPath, [this](size_t n) {
      m_Text.reset(new wchar_t[n + 1]);  // filled by the read and the decoder
      m_Capacity = n;
      return static_cast<void*>(Back());
    });
  }
  size_t Units() const { return m_Units; }

  // Decodes the units into the front of the buffer and ends the text with a NUL; returns
  // the number of wide characters and counts the LFs. Units without surrogates widen one
  // to one, in blocks through a small copy: a block's units are copied before its wide
  // characters are written, and the writes never reach the units of later blocks (wide
  // character i ends at byte 4i + 4; unit i + 1 starts at byte 2(capacity + 1) + 2(i + 1)).
  // Text with surrogates is decoded as a whole (pairs joined, lone halves replaced).
  size_t DecodeInPlace(size_t& lines) {
    wchar_t* const out = m_Text.get();
    constexpr size_t kBlock = 2048;
    WCHAR block[kBlock];
    size_t lf = 0;
    for (size_t at = 0; at < m_Units; at += kBlock) {
      const size_t n = std::min(kBlock, m_Units - at);
      CopyUnits(at, n, block);
      uint32_t surrogates = 0;
      size_t blockLf = 0;
      for (size_t i = 0; i < n; ++i) {
        const uint32_t u = block[i];
        out[at + i] = static_cast<wchar_t>(u);
        blockLf += u == u'\n';
        surrogates |= (u & 0xF800u) == 0xD800u;
      }
      if (surrogates) return DecodeSurrogates(at, block, n, lf, lines);
      lf += blockLf;
    }
    out[m_Units] = L'\0';
    lines = lf + 1;
    return m_Units;
  }

  std::unique_ptr<wchar_t[]> Release() { return std::move(m_Text); }
  wchar_t* Text() { return m_Text.get(); }

private:
  template <class Buffer>
  bool Load(CRXKernel_FileMgr* mgr, const wchar_t* pszPath, Buffer&& buffer) {
    CRXKernel_File* file = pszPath ? mgr->Open(pszPath) : nullptr;
    if (!file) return false;
    const size_t units = file->Size() / 2;
    void* const out = buffer(units);
    const unsigned long want = static_cast<unsigned long>(units * 2);
    const unsigned long got = want ? file->Read(out, want, 0, 0) : 0;
    mgr->Close(&file);
    m_Units = got / 2;  // a short read keeps what arrived
    return true;
  }
  char* Back() { return reinterpret_cast<char*>(m_Text.get()) + (m_Capacity + 1) * sizeof(WCHAR); }
  // Units of ReadInPlace, copied out as bytes (their storage becomes the decoded text).
  void CopyUnits(size_t first, size_t count, WCHAR* out) {
    std::memcpy(out, Back() + first * sizeof(WCHAR), count * sizeof(WCHAR));
  }
  // The units from first on, whose first n are in block (the rest still at the back),
  // decoded as a whole behind the first characters, which hold no surrogate and so are
  // already final; lf counts the LFs before first.
  size_t DecodeSurrogates(size_t first, const WCHAR* block, size_t n, size_t lf, size_t& lines) {
    std::vector<WCHAR> units(m_Units - first);
    std::copy(block, block + n, units.begin());
    CopyUnits(first + n, units.size() - n, units.data() + n);
    const std::wstring text = tzp::Utf16ToWide(units.data(), units.size());  // never longer
    std::copy(text.begin(), text.end(), m_Text.get() + first);
    const size_t length = first + text.size();
    m_Text[length] = L'\0';
    lines = lf + static_cast<size_t>(std::count(text.begin(), text.end(), L'\n')) + 1;
    return length;
  }

  std::unique_ptr<wchar_t[]> m_Text;
  size_t m_Capacity = 0;
  size_t m_Units = 0;
};

// The reader's opening lines and the file's read; false (with " 失败" written) when there
// is no file.
template <class Read>
bool OpenTabel(const wchar_t* pszPath, uint32_t dwColumns, Read&& read) {
  PrintLine(L"加载文件 " + std::wstring(pszPath ? pszPath : L""));
  if (dwColumns == 0 || !read(pszPath)) {
    PrintLine(L" 失败");
    return false;
  }
  return true;
}

// Cells to reserve for a text of the given lines: every cell holds at least one unit and
// is followed by a break (or the end).
size_t CellsFor(size_t units, size_t lines, uint32_t dwColumns) {
  return std::min(units / 2 + 1, lines * dwColumns);
}

bool CheckCount(size_t cells, uint32_t dwColumns) {
  if (cells % dwColumns == 0) return true;
  PrintLine(L"文件有空数据 !!!!!!");
  return false;
}

struct LevelInfo {
  const wchar_t* word;
  CRXKernel_Log::COLOR colour;
};

LevelInfo Level(DWORD dwLevel) {
  switch (dwLevel) {
    case CVLMCommon::LOG_MUST: return {L"MUST", 10};
    case CVLMCommon::LOG_ERROR: return {L"ERROR", 12};
    case CVLMCommon::LOG_WARN: return {L"WARN", 14};
    case CVLMCommon::LOG_DEBUG: return {L"DEBUG", 6};
    case CVLMCommon::LOG_FUN: return {L"FUN", 15};
    case CVLMCommon::LOG_WARNLOW: return {L"WARNLow", 14};
    default: return {L"Unknown", 12};
  }
}

// Formats and routes one entry; see Log.
int LogV(DWORD dwLevel, const wchar_t* pszFormat, va_list args) {
  // In mini mode DEBUG never reaches the console, so it counts as not wanted there.
  const bool console = (CVLMCommon::m_dwLogFlag & dwLevel) != 0 &&
                       !(dwLevel == CVLMCommon::LOG_DEBUG && CVLMCommon::m_bMiniMode);
  const bool file = (CVLMCommon::m_dwLogFlagFile & dwLevel) != 0;
  if (!console && !file) return 0;
  const LevelInfo info = Level(dwLevel);
  try {
    std::wstring entry;
    const int result = CRXKernel_Log::FormatLog(entry, info.word, pszFormat, args);
    if (console) {
      CRXKernel_Log::Printf(info.colour, entry);
    }
    if (file) CRXKernel_Log::Log(entry.c_str());
    return result;
  } catch (...) {
    PrintLine(pszFormat ? pszFormat : L"(null)");
    CVLMCommon::m_CallStack.Printf();
    PrintLine(L"LOG WCHAR出错了");
    return 0;
  }
}

// The manager that LoadTabel reads through: the application's, or (for tools and tests
// that open no pack) one of our own that serves loose files.
CRXKernel_FileMgr* FileMgr() {
  if (CRXKernel_FileMgr* mgr = CRXKernel_FileMgr::getSingletonPtr()) return mgr;
  static CRXKernel_FileMgr* s_pLoose = new CRXKernel_FileMgr();  // lives until exit
  return s_pLoose;
}

}  // namespace

int CVLMCommon::Log(DWORD dwLevel, const wchar_t* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const int result = LogV(dwLevel, pszFormat, args);
  va_end(args);
  return result;
}

std::string CVLMCommon::SourceName(const char* pszFile) {
  if (!pszFile) return std::string();
  std::string path(pszFile);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  const std::string marker = "common/";
  const size_t at = path.rfind(marker);
  return at == std::string::npos ? path : path.substr(at + marker.size());
}

void CVLMCommon::TableError(const char* pszFunction, const char* pszFile, int nLine, const wchar_t* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  LogV(LOG_ERROR, pszFormat, args);
  va_end(args);
  const std::wstring function = tzp::Utf8ToWide(pszFunction ? pszFunction : "");
  const std::wstring file = tzp::Utf8ToWide(SourceName(pszFile));
  Log(LOG_FUN, L"函数[%s]\n文件[%s %d行]\n ", function.c_str(), file.c_str(), nLine);
  m_CallStack.Dump();
  m_CallStack.Printf();
}

bool CVLMCommon::LoadTabel(const wchar_t* pszPath, CVLMCommon_TabelCells& cells, uint32_t dwColumns,
                           bool bSkipHeader) {
  CFileText file;
  if (!OpenTabel(pszPath, dwColumns, [&file](const wchar_t* path) { return file.ReadInPlace(FileMgr(), path); }))
    return false;
  // Decoded once, then cut in place: the break after each cell becomes its NUL.
  size_t lines = 1;
  const size_t length = file.DecodeInPlace(lines);
  wchar_t* const text = file.Text();
  cells.Reserve(cells.size() + CellsFor(length, lines, dwColumns));
  CutCells(text, text + length, bSkipHeader ? dwColumns : 0, [&cells](wchar_t* start, wchar_t* stop) {
    *stop = L'\0';  // the break, or the NUL after the text
    cells.Add(start);
  });
  cells.Keep(file.Release());
  return CheckCount(cells.size(), dwColumns);
}

bool CVLMCommon::LoadTabel(const wchar_t* pszPath, std::vector<std::wstring>& vecCells, uint32_t dwColumns,
                           bool bSkipHeader) {
  std::vector<WCHAR> units;
  if (!OpenTabel(pszPath, dwColumns, [&units](const wchar_t* path) { return CFileText().Read(FileMgr(), path, units); }))
    return false;
  // Cut straight from the UTF-16 units: every break is a single unit and a surrogate never
  // pairs across one, so cutting first and decoding each cell gives the cells of the
  // decoded text. Each cell is built once, at its final length.
  const WCHAR* const first = units.data();
  const WCHAR* const end = first + units.size();
  const size_t lines = static_cast<size_t>(std::count(first, end, u'\n')) + 1;
  const size_t need = vecCells.size() + CellsFor(units.size(), lines, dwColumns);
  if (need > vecCells.capacity()) vecCells.reserve(std::max(need, vecCells.capacity() * 2));
  CutCells(first, end, bSkipHeader ? dwColumns : 0, [&vecCells](const WCHAR* start, const WCHAR* stop) {
    bool surrogates = false;
    const WCHAR* p = start;
    for (; p < stop && *p; ++p) surrogates = surrogates || (*p & 0xF800) == 0xD800;  // a NUL ends the text
    if (surrogates)
      vecCells.push_back(tzp::Utf16ToWide(start, static_cast<size_t>(p - start)));
    else
      vecCells.emplace_back(start, p);
  });
  return CheckCount(vecCells.size(), dwColumns);
}
