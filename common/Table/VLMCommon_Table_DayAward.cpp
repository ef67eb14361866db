/*
 * Loads the login awards into rows kept in file order, finds one by login day and checks the whole
 * set. Init appends rows without judging their content; CheckTable does that, so it has to run
 * after Init. Lookups hand out pointers into the row vector, so adding a row can invalidate them.
 */
#include "VLMCommon_Table_DayAward.h"

#include <set>
#include <string>

#include "VLMCommon.h"
#include "VLMCommon_Table_Award_Local.h"

CVLMCommon_Table_DayAwardMgr CVLMCommon::m_TableDayAwardMgr;

namespace {
// Login days are kept as bits of one 32-bit word.
const uint32_t kRowMax = 32;
}  // namespace

bool CVLMCommon_Table_DayAwardMgr::Init() {
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/DayAward.txt";
  CVLMCommon_TabelCells cells;
  if (!AwardTableLocal::Load("CVLMCommon_Table_DayAwardMgr::Init", path, cells, msc_dwColumn)) return false;
  // The bound admits whole rows only, so a trailing partial row is never read.
  for (size_t at = 0; at + msc_dwColumn <= cells.size(); at += msc_dwColumn) {
    MiscTableLocal::CRowReader row(cells, at, msc_dwColumn);
    CVLMCommon_Table_DayAward r;
    r.m_dwDiffDay = row.U32();
    AwardTableLocal::ReadGroup(row, r.m_vecItems);
    m_vecRows.push_back(r);
  }
  return true;
}

const CVLMCommon_Table_DayAward* CVLMCommon_Table_DayAwardMgr::QueryByDiffDay(uint32_t dwDiffDay) const {
  for (const CVLMCommon_Table_DayAward& r : m_vecRows) {
    if (r.m_dwDiffDay == dwDiffDay) return &r;
  }
  return nullptr;
}

bool CVLMCommon_Table_DayAwardMgr::CheckTable() {
  const char kFunction[] = "CVLMCommon_Table_DayAwardMgr::CheckTable";
  if (m_vecRows.size() > kRowMax) {
    MISC_TABLE_REPORT_BLOCK(kFunction, L"只支持32个\n");
    return false;
  }
  std::set<uint32_t> seen;
  for (const CVLMCommon_Table_DayAward& r : m_vecRows) {
    // QueryByDiffDay stops at the first match, so a second row for the same day could never be
    // reached through it.
    if (!seen.insert(r.m_dwDiffDay).second) {
      MISC_TABLE_REPORT_BLOCK(kFunction, L"重复的进入天数[%u]\n", r.m_dwDiffDay);
      return false;
    }
    if (!AwardTableLocal::CheckGroup(kFunction, r.m_vecItems)) return false;
  }
  return true;
}
