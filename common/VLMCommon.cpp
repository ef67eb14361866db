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

bool IsCellBreak(uint32_t c) { return c == u'\t' || c == u'\r' || c == u'\n'; }

// UTF-16 text without surrogates: each unit is its own character.
std::wstring Widen(const WCHAR* p, size_t n) {
  std::wstring s(n, L'\0');
  wchar_t* out = &s[0];
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<wchar_t>(p[i]);
  return s;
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

bool CVLMCommon::LoadTabel(const wchar_t* pszPath, std::vector<std::wstring>& vecCells, uint32_t dwColumns,
                           bool bSkipHeader) {
  const std::wstring path = pszPath ? pszPath : L"";
  PrintLine(L"加载文件 " + path);
  if (dwColumns == 0) {
    PrintLine(L" 失败");
    return false;
  }
  CRXKernel_FileMgr* mgr = FileMgr();
  CRXKernel_File* file = pszPath ? mgr->Open(pszPath) : nullptr;
  if (!file) {
    PrintLine(L" 失败");
    return false;
  }
  const DWORD units = file->Size() / 2;
  const std::unique_ptr<WCHAR[]> raw(new WCHAR[units ? units : 1]);  // filled by the read
  const unsigned long want = units * 2ul;
  const unsigned long got = want ? file->Read(raw.get(), want, 0, 0) : 0;
  mgr->Close(&file);
  const size_t count = got / 2;  // a short read keeps what arrived

  // The cells are cut straight from the UTF-16 units: every break is a single unit, and a
  // surrogate never pairs across a break, so cutting first and decoding each cell gives
  // the cells of the decoded text. Each cell is built once at its final length.
  const WCHAR* p = raw.get();
  const WCHAR* const end = p + count;
  size_t lines = 1;
  for (const WCHAR* q = p; q < end; ++q) lines += *q == u'\n';
  // Every cell holds at least one unit and is followed by a break (or the end).
  const size_t most = count / 2 + 1;
  const size_t need = vecCells.size() + std::min(most, lines * dwColumns);
  if (need > vecCells.capacity()) vecCells.reserve(std::max(need, vecCells.capacity() * 2));
  uint32_t skip = bSkipHeader ? dwColumns : 0;
  while (p < end) {
    while (p < end && IsCellBreak(*p)) ++p;
    const WCHAR* start = p;
    const WCHAR* stop = nullptr;  // the first NUL: a cell's text ends there
    bool surrogates = false;
    for (; p < end && !IsCellBreak(*p); ++p) {
      if (*p == 0 && !stop) stop = p;
      surrogates = surrogates || (*p & 0xF800) == 0xD800;
    }
    if (p == start) break;
    if (skip) {
      --skip;
      continue;
    }
    if (!stop) stop = p;
    if (surrogates)
      vecCells.push_back(tzp::Utf16ToWide(start, static_cast<size_t>(stop - start)));
    else
      vecCells.push_back(Widen(start, static_cast<size_t>(stop - start)));
  }
  if (vecCells.size() % dwColumns != 0) {
    PrintLine(L"文件有空数据 !!!!!!");
    return false;
  }
  return true;
}
