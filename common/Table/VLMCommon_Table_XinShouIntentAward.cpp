/*
 * Turns the award text file into rows kept in file order, then checks that each row's type equals
 * its position, which lookups by position rely on.
 */
#include "VLMCommon_Table_XinShouIntentAward.h"

#include <string>

#include "VLMCommon.h"
#include "VLMCommon_Table_Award_Local.h"

CVLMCommon_Table_XinShouIntentAwardMgr CVLMCommon::m_TableXinShouIntentAwardMgr;

bool CVLMCommon_Table_XinShouIntentAwardMgr::Init() {
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/XinShouIntentAward.txt";
  CVLMCommon_TabelCells cells;
  if (!AwardTableLocal::Load("CVLMCommon_Table_XinShouIntentAwardMgr::Init", path, cells, msc_dwColumn)) return false;
  for (size_t at = 0; at + msc_dwColumn <= cells.size(); at += msc_dwColumn) {
    MiscTableLocal::CRowReader row(cells, at, msc_dwColumn);
    CVLMCommon_Table_XinShouIntentAward r;
    r.m_dwType = row.U32();
    AwardTableLocal::ReadGroup(row, r.m_vecItems);
    m_vecRows.push_back(r);
  }
  return true;
}

bool CVLMCommon_Table_XinShouIntentAwardMgr::CheckTable() {
  const char kFunction[] = "CVLMCommon_Table_XinShouIntentAwardMgr::CheckTable";
  for (size_t k = 0; k < m_vecRows.size(); ++k) {
    const CVLMCommon_Table_XinShouIntentAward& r = m_vecRows[k];
    // Query picks a row by position alone, so types must run 0, 1, 2, ... without gaps: with types
    // 0, 1, 3 the row at k = 2 holds 3 and the check stops there.
    if (r.m_dwType != k) {
      MISC_TABLE_REPORT_BLOCK(kFunction, L"新手目标类型[%u] 必须递增\n", r.m_dwType);
      return false;
    }
    if (!AwardTableLocal::CheckGroup(kFunction, r.m_vecItems)) return false;
  }
  return true;
}
