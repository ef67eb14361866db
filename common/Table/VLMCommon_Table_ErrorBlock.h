#pragma once
// Two forms of the table error report (VLMCOMMON_TABLE_ERROR in VLMCommon.h) that many
// loaders need:
//   - messages that open with the location block "函数[%s]\n文件[%s %d行]\n " take the
//     reporting function, its source file and line as their first three arguments:
//     VLMCOMMON_TABLE_ERROR(FN, L"函数[%s]\n文件[%s %d行]\n 技能[%u]...", VLMCOMMON_TABLE_BLOCK(FN), id);
//     FN must be a narrow string literal (a macro of one);
//   - the report without a message of its own: the location line at level FUN and the call
//     stack, for a loader whose part has already reported the cause.
#include <string>

#include "VLMCommon.h"

namespace vlmcommon_table {

// The source file as reports name it, as wide text.
inline std::wstring SourceW(const char* pszFile) { return tzp::Utf8ToWide(CVLMCommon::SourceName(pszFile)); }

inline void BareReport(const char* pszFunction, const char* pszFile, int nLine) {
  const std::wstring function = tzp::Utf8ToWide(pszFunction ? pszFunction : "");
  CVLMCommon::Log(CVLMCommon::LOG_FUN, L"函数[%s]\n文件[%s %d行]\n ", function.c_str(), SourceW(pszFile).c_str(), nLine);
  CVLMCommon::m_CallStack.Dump();
  CVLMCommon::m_CallStack.Printf();
}

}  // namespace vlmcommon_table

#define VLMCOMMON_TABLE_BLOCK(function) L"" function, vlmcommon_table::SourceW(__FILE__).c_str(), __LINE__
#define VLMCOMMON_TABLE_ERROR_BARE(function) vlmcommon_table::BareReport(function, __FILE__, __LINE__)
