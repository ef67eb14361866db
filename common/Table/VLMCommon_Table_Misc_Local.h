#pragma once
// Private helpers of the activity and soul tables' loaders (board game, quiz,
// achievements, awards, fate stars, meridians, souls, LingJian): a reader over the cells
// of one row and the table error report whose message opens with the trace block.
#include <cstdint>
#include <string>
#include <vector>

#include "VLMCommon.h"
#include "tzp_format.h"
#include "tzp_text.h"

namespace MiscTableLocal {

// Reads the cells of one row in order; it never reads past the row it was given.
class CRowReader {
public:
  CRowReader(const CVLMCommon_TabelCells& vecCells, size_t first, size_t count)
      : m_Cells(vecCells), m_At(first), m_End(first + count) {}

  // The next cell (an empty text past the row's end).
  const wchar_t* Cell() { return Next().c_str(); }
  std::wstring_view Text() { return Cell(); }
  int64_t I64() { return Next().I64(); }  // the 64-bit conversion
  int32_t I32() { return Next().I32(); }  // the 32-bit conversion
  double Real() { return Next().Real(); }
  uint32_t U32() { return static_cast<uint32_t>(I64()); }
  uint16_t U16() { return static_cast<uint16_t>(I64()); }
  uint8_t U8() { return static_cast<uint8_t>(I64()); }

private:
  CVLMCommon_TabelCell Next() {
    return m_At < m_End && m_At < m_Cells.size() ? m_Cells[m_At++] : CVLMCommon_TabelCell(L"");
  }

  const CVLMCommon_TabelCells& m_Cells;
  size_t m_At;
  size_t m_End;
};

// The table error report with the trace block "函数[..]\n文件[.. ..行]\n " in front of the
// message; the message's own arguments follow (plain numbers and wide C strings).
template <class... ARGS>
void ReportBlock(const char* pszFunction, const char* pszFile, int nLine, const wchar_t* pszFormat, ARGS... args) {
  const std::wstring format = std::wstring(L"函数[%s]\n文件[%s %d行]\n ") + pszFormat;
  const std::wstring function = tzp::Utf8ToWide(pszFunction);
  const std::wstring file = tzp::Utf8ToWide(CVLMCommon::SourceName(pszFile));
  CVLMCommon::TableError(pszFunction, pszFile, nLine, format.c_str(), function.c_str(), file.c_str(), nLine, args...);
}

// Only the ERROR line of the report, with the trace block in front of the message (the
// checks that report without a function line or call stack).
template <class... ARGS>
void LogBlock(const char* pszFunction, const char* pszFile, int nLine, const wchar_t* pszFormat, ARGS... args) {
  const std::wstring format = std::wstring(L"函数[%s]\n文件[%s %d行]\n ") + pszFormat;
  const std::wstring function = tzp::Utf8ToWide(pszFunction);
  const std::wstring file = tzp::Utf8ToWide(CVLMCommon::SourceName(pszFile));
  CVLMCommon::Log(CVLMCommon::LOG_ERROR, format.c_str(), function.c_str(), file.c_str(), nLine, args...);
}

}  // namespace MiscTableLocal

// A report whose message is prefixed with the trace block.
#define MISC_TABLE_REPORT_BLOCK(function, ...) MiscTableLocal::ReportBlock(function, __FILE__, __LINE__, __VA_ARGS__)
#define MISC_TABLE_LOG_BLOCK(function, ...) MiscTableLocal::LogBlock(function, __FILE__, __LINE__, __VA_ARGS__)
