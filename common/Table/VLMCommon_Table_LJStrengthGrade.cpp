/*
 * Turns threshold rows into per-profession, per-attribute step lists and sums a strength grade
 * from them. Init first gathers and checks the whole file in a temporary list, and only then sorts
 * it and distributes it to m_Rows, so a bad row leaves m_Rows untouched. CalStrengthGrade depends
 * on the rising order and on the end step that Init adds.
 */
#include "VLMCommon_Table_LJStrengthGrade.h"

#include <algorithm>
#include <string>

#include "VLMCommon.h"
#include "VLMCommon_Table_Misc_Local.h"

CVLMCommon_Table_LJStrengthGradeMgr CVLMCommon::m_TableLJStrengthGradeMgr;

namespace {
// One file row, held until the whole file has passed its checks.
struct Step {
  uint32_t dwProfession;
  uint32_t dwAttr;
  int32_t nThreshold;
  float fFactor;
};
}  // namespace

bool CVLMCommon_Table_LJStrengthGradeMgr::Init() {
  const char kFunction[] = "CVLMCommon_Table_LJStrengthGradeMgr::Init";
  const uint32_t attrCount = CVLMCommon_Table_LJStrengthGrade::msc_dwAttrCount;
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/LJ_StrengthGrade.txt";
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(path.c_str(), cells, msc_dwColumn, true)) {
    VLMCOMMON_TABLE_ERROR(kFunction, L"表[%s]读取出错", path.c_str());
    return false;
  }
  std::vector<Step> steps;
  for (size_t at = 0; at + msc_dwColumn <= cells.size(); at += msc_dwColumn) {
    MiscTableLocal::CRowReader row(cells, at, msc_dwColumn);
    Step s;
    s.dwProfession = row.U32();
    s.dwAttr = row.U32();
    s.nThreshold = static_cast<int32_t>(row.I64());
    const double factor = row.Real();
    if (s.dwProfession >= msc_dwProfessionCount) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"错误的职业[%u] 必须[0,%u)", s.dwProfession, msc_dwProfessionCount);
      return false;
    }
    if (s.dwAttr >= attrCount) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"错误的属性类型[%u] 必须[0,%u)", s.dwAttr, attrCount);
      return false;
    }
    // Written as a negated comparison so that a NaN factor is refused too.
    if (!(factor >= 0.0)) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"错误的系数[%f] 必须[0.0, ...)", factor);
      return false;
    }
    s.fFactor = static_cast<float>(factor);
    steps.push_back(s);
  }
  // Rows may come in any order in the file. Equal thresholds keep their file order, and as the
  // lookup stops at the first match, the earlier row wins.
  std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.nThreshold < b.nThreshold; });
  for (uint32_t p = 0; p < msc_dwProfessionCount; ++p) {
    for (uint32_t i = 0; i < attrCount; ++i) {
      for (const Step& s : steps) {
        if (s.dwProfession != p || s.dwAttr != i) continue;
        m_Rows[p].m_vecThresholds[i].push_back(s.nThreshold);
        m_Rows[p].m_vecFactors[i].push_back(s.fFactor);
      }
      // The end step goes on after the sorted ones, even for an attribute without rows. No int32
      // total exceeds it, so a lookup finds a step, and totals above the last real threshold count
      // 0.
      m_Rows[p].m_vecThresholds[i].push_back(msc_nThresholdEnd);
      m_Rows[p].m_vecFactors[i].push_back(0.0f);
    }
  }
  return true;
}

uint32_t CVLMCommon_Table_LJStrengthGradeMgr::CalStrengthGrade(
    uint32_t dwProfession, const int32_t (&nTotals)[CVLMCommon_Table_LJStrengthGrade::msc_dwAttrCount]) const {
  const CVLMCommon_Table_LJStrengthGrade& row = m_Rows[dwProfession];
  uint32_t sum = 0;
  for (uint32_t i = 0; i < CVLMCommon_Table_LJStrengthGrade::msc_dwAttrCount; ++i) {
    const std::vector<int32_t>& thresholds = row.m_vecThresholds[i];
    for (size_t j = 0; j < thresholds.size(); ++j) {
      // With steps 100 at 0.5 and 200 at 0.75, a total of 100 gives 50, 150 uses the second step
      // and gives 112 (from 112.5), and 250 reaches the end step and gives 0.
      if (thresholds[j] >= nTotals[i]) {
        sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<double>(nTotals[i]) * row.m_vecFactors[i][j]));
        break;
      }
    }
  }
  return sum;
}
