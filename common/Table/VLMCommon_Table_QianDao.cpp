/*
 * Loads the sign-in award rows and checks them in a second step. Init appends the rows and tracks
 * the largest count as it goes; CheckTable relies on both, so it has to run after Init.
 */
#include "VLMCommon_Table_QianDao.h"

#include <set>
#include <string>

#include "VLMCommon.h"
#include "VLMCommon_Table_Award_Local.h"

CVLMCommon_Table_QianDaoMgr CVLMCommon::m_TableQianDaoMgr;

bool CVLMCommon_Table_QianDaoMgr::Init() {
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/QianDao.txt";
  CVLMCommon_TabelCells cells;
  if (!AwardTableLocal::Load("CVLMCommon_Table_QianDaoMgr::Init", path, cells, msc_dwColumn)) return false;
  // Steps by whole rows: 40 cells give rows at 0 and 16, and the last 8 cells are not read.
  for (size_t at = 0; at + msc_dwColumn <= cells.size(); at += msc_dwColumn) {
    MiscTableLocal::CRowReader row(cells, at, msc_dwColumn);
    CVLMCommon_Table_QianDao r;
    r.m_dwCount = row.U32();
    AwardTableLocal::ReadGroup(row, r.m_vecItems);
    if (r.m_dwCount > m_dwMaxCount) m_dwMaxCount = r.m_dwCount;
    m_vecRows.push_back(r);
  }
  return true;
}

bool CVLMCommon_Table_QianDaoMgr::CheckTable() {
  const char kFunction[] = "CVLMCommon_Table_QianDaoMgr::CheckTable";
  // The largest count stands for all rows, so one comparison bounds every count.
  if (m_dwMaxCount > 255) {
    MISC_TABLE_REPORT_BLOCK(kFunction, L"最大签到次数[%u]必须[0,%u]\n", m_dwMaxCount, 255u);
    return false;
  }
  if (m_vecRows.size() > 8) {
    MISC_TABLE_REPORT_BLOCK(kFunction, L"最大签到奖励档次[%u]必须[0,%u)\n", static_cast<uint32_t>(m_vecRows.size()), 8u);
    return false;
  }
  std::set<uint32_t> seen;
  for (const CVLMCommon_Table_QianDao& r : m_vecRows) {
    // insert reports false for a count already seen, which keeps each count to a single row.
    if (!seen.insert(r.m_dwCount).second) {
      MISC_TABLE_REPORT_BLOCK(kFunction, L"重复的签到次数[%u]\n", r.m_dwCount);
      return false;
    }
    if (!AwardTableLocal::CheckGroup(kFunction, r.m_vecItems)) return false;
  }
  return true;
}
