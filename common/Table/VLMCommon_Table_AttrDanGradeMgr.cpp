// The pill grade table.
#include "VLMCommon_Table_AttrDanGradeMgr.h"

#include <cstring>
#include <string>
#include <vector>

#include "VLMCommon.h"
#include "VLMCommon_Table_Item_Local.h"

// Builds a table of cumulative pill scores and sums it for one role. Init reads rows of 30 cells,
// type and grade first, then seven cells for each of the four classes, and adds them up while
// loading, so GetGrade needs one score lookup per type and grade. Pairs that the file lacks score
// 0.
CVLMCommon_Table_AttrDanGradeMgr CVLMCommon::m_Table_AttrDanGradeMgr;

namespace {
const char kInit[] = "CVLMCommon_Table_AttrDanGradeMgr::Init";
}  // namespace

CVLMCommon_Table_AttrDanGradeMgr::CVLMCommon_Table_AttrDanGradeMgr() : m_dwGrade() {}

bool CVLMCommon_Table_AttrDanGradeMgr::Init() {
  // Clearing before the load means a failed read leaves zeros, not the scores of an earlier load.
  std::memset(m_dwGrade, 0, sizeof(m_dwGrade));
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/AttrDanGrade.txt";
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(path.c_str(), cells, msc_dwCOLUMNS_Max, true)) {
    ITEM_TABLE_REPORT(kInit, L"函数[%s]\n文件[%s %d行]\n 表[%s]读取出错\n", path.c_str());
    return false;
  }
  for (size_t at = 0; at + msc_dwCOLUMNS_Max <= cells.size(); at += msc_dwCOLUMNS_Max) {
    ItemTableLocal::CRowReader r(cells, at, msc_dwCOLUMNS_Max);
    const uint32_t type = r.U32();
    const uint32_t grade = r.U32();
    // The array holds pill types 0-4 and grades 1-6 only.
    if (type >= msc_dwTypeCount) {
      ITEM_TABLE_REPORT(kInit, L"函数[%s]\n文件[%s %d行]\n AttrDanGrade 类型=[%u]超过最大值[%u]\n", type,
                        msc_dwTypeCount - 1);
      return false;
    }
    if (grade == 0 || grade > msc_dwGradeCount) {
      ITEM_TABLE_REPORT(kInit, L"函数[%s]\n文件[%s %d行]\n AttrDanGrade 级别=[%u]不在范围内[1,%u]\n", grade,
                        msc_dwGradeCount);
      return false;
    }
    for (uint32_t c = 0; c < msc_dwClassCount; ++c) {
      uint32_t* entry = m_dwGrade[c][type][grade - 1];
      entry[0] = 0;
      // Each cell is one pill's own score: 10, 20, 30 are stored as 10, 30, 60. Entry 0 starts the
      // sum and makes no pills score 0.
      for (uint32_t n = 1; n <= msc_dwPillCountMax; ++n) entry[n] = r.U32() + entry[n - 1];
    }
  }
  return true;
}

uint32_t CVLMCommon_Table_AttrDanGradeMgr::GetGrade(uint8_t byClass,
                                                    const uint8_t byCounts[msc_dwTypeCount][msc_dwGradeCount]) const {
  if (byClass >= msc_dwClassCount || !byCounts) return 0;
  uint32_t sum = 0;
  for (uint32_t t = 0; t < msc_dwTypeCount; ++t) {
    for (uint32_t g = 0; g < msc_dwGradeCount; ++g) {
      // Entry 7 is the last, so a count of 9 reads entry 7 instead of running into the next
      // grade's scores.
      const uint32_t n = byCounts[t][g] > msc_dwPillCountMax ? msc_dwPillCountMax : byCounts[t][g];
      sum += m_dwGrade[byClass][t][g][n];
    }
  }
  return sum;
}
