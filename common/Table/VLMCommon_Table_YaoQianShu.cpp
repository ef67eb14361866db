/*
 * Loads two text files of fixed length into arrays indexed directly by level and by use count.
 * Both go through LoadRows, which numbers the rows from 1, so a row's place in the file is its
 * index and no cell names it. A file that is too short or too long fails the load, though the rows
 * within the limit are already stored by then. Init adds a call-stack dump to the loader's report,
 * and CheckTable tests the free chances afterwards.
 */
#include "VLMCommon_Table_YaoQianShu.h"

#include <windows.h>

#include <string>
#include <vector>

#include "VLMCommon.h"
#include "tzp_text.h"

CVLMCommon_Table_YaoQianShuMgr CVLMCommon::m_TableYaoQianShuMgr;

namespace {

// Reads a money-tree file of dwRows data rows into two arrays of dwRows + 1 entries, row
// n at index n.
bool LoadRows(const char* pszFunction, const std::wstring& path, uint32_t dwRows, uint32_t* pFirst, uint32_t* pSecond) {
  const uint32_t dwColumns = CVLMCommon_Table_YaoQianShuMgr::msc_dwColumn;
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(path.c_str(), cells, dwColumns, true)) {
    VLMCOMMON_TABLE_ERROR(pszFunction, L"表[%s]读取出错", path.c_str());
    return false;
  }
  uint32_t n = 0;
  for (size_t at = 0; at + dwColumns <= cells.size(); at += dwColumns) {
    ++n;
    // Surplus rows are counted but not stored: the arrays end at index dwRows, and the error text
    // below needs the true count. With 70 rows for 69 levels, row 70 is skipped and n = 70 fails
    // the load.
    if (n > dwRows) continue;
    pFirst[n] = static_cast<uint32_t>(_wtoi64(cells[at].c_str()));
    pSecond[n] = static_cast<uint32_t>(_wtoi64(cells[at + 1].c_str()));
  }
  if (n != dwRows) {
    VLMCOMMON_TABLE_ERROR(pszFunction, L"表[%s]读取出错 现在有[%u]行数据 必须有[%u]行数据 ", path.c_str(), n, dwRows);
    return false;
  }
  return true;
}

}  // namespace

// The empty initialisers zero the arrays; index 0 keeps that 0 because LoadRows starts writing at
// 1.
CVLMCommon_Table_YaoQianShuMgr::CVLMCommon_Table_YaoQianShuMgr()
    : m_dwLevel2Money(), m_dwLevel2ZhenQi(), m_dwDayCount2Money(), m_dwDayCount2GaiLv() {}

bool CVLMCommon_Table_YaoQianShuMgr::Init() {
  if (LoadLevel2Money() && LoadDayCount2Money()) return true;
  // Where the failure surfaced, after the loader's own report.
  const std::wstring function = L"CVLMCommon_Table_YaoQianShuMgr::Init";
  const std::wstring file = tzp::Utf8ToWide(CVLMCommon::SourceName(__FILE__));
  CVLMCommon::Log(CVLMCommon::LOG_FUN, L"函数[%s]\n文件[%s %d行]\n ", function.c_str(), file.c_str(), __LINE__);
  CVLMCommon::m_CallStack.Dump();
  CVLMCommon::m_CallStack.Printf();
  return false;
}

bool CVLMCommon_Table_YaoQianShuMgr::LoadLevel2Money() {
  return LoadRows("CVLMCommon_Table_YaoQianShuMgr::LoadLevel2Money",
                  CVLMCommon::ms_wstrTableDir + L"/common/YaoQianShu_Level2Money.txt", msc_dwLevelMax, m_dwLevel2Money,
                  m_dwLevel2ZhenQi);
}

bool CVLMCommon_Table_YaoQianShuMgr::LoadDayCount2Money() {
  return LoadRows("CVLMCommon_Table_YaoQianShuMgr::LoadDayCount2Money",
                  CVLMCommon::ms_wstrTableDir + L"/common/YaoQianShu_DayCount2Money.txt", msc_dwDayCountMax,
                  m_dwDayCount2Money, m_dwDayCount2GaiLv);
}

bool CVLMCommon_Table_YaoQianShuMgr::CheckTable() {
  for (uint32_t n = 1; n <= msc_dwDayCountMax; ++n) {
    // The values are unsigned, so testing the upper bound is enough: 10000 passes, 10001 fails.
    if (m_dwDayCount2GaiLv[n] > msc_dwGaiLvMax) {
      VLMCOMMON_TABLE_ERROR("CVLMCommon_Table_YaoQianShuMgr::CheckTable",
                            L"日次数[%u]对应的不花钱概率[%u] 必须[0,10000]", n, m_dwDayCount2GaiLv[n]);
      return false;
    }
  }
  return true;
}
