/*
 * Fills two parallel arrays, a ratio and an integer per cell, from one text file and checks the
 * ratios afterwards. Init takes a ratio of 0 as the mark of a cell not yet filled, which is how it
 * finds repeated rows without a separate set. CheckTable rejects a cell still at 0, so it has to
 * run after Init and passes only for a file that fills the whole array.
 */
#include "VLMCommon_Table_YS_AttrLevel.h"

#include <string>
#include <vector>

#include "VLMCommon.h"
#include "VLMCommon_Table_Misc_Local.h"

CVLMCommon_Table_YS_AttrLevelMgr CVLMCommon::m_Table_YS_AttrLevelMgr;

bool CVLMCommon_Table_YS_AttrLevelMgr::Init() {
  const char kFunction[] = "CVLMCommon_Table_YS_AttrLevelMgr::Init";
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/YS_AttrLevel.txt";
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(path.c_str(), cells, msc_dwColumn, true)) {
    VLMCOMMON_TABLE_ERROR(kFunction, L"表[%s]读取出错", path.c_str());
    return false;
  }
  // Clearing first lets Init run again: ratios left from an earlier load would make the same rows
  // look repeated.
  for (auto& a : m_dRatios) for (auto& b : a) for (double& c : b) c = 0;
  for (auto& a : m_nValues) for (auto& b : a) for (int32_t& c : b) c = 0;
  for (size_t at = 0; at + msc_dwColumn <= cells.size(); at += msc_dwColumn) {
    MiscTableLocal::CRowReader row(cells, at, msc_dwColumn);
    const uint32_t ys = row.U32();
    const uint32_t type = row.U32();
    const uint32_t level = row.U32();
    if (ys >= msc_dwYuanShenMax) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"[dwYuanShenIndex=%u] 必须<%u", ys, msc_dwYuanShenMax);
      return false;
    }
    if (type >= msc_dwTypeMax) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"[dwType=%u] 必须<%u", type, msc_dwTypeMax);
      return false;
    }
    if (level >= msc_dwQiangHuaLevelMax) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"[dwQiangHuaLevel=%u] 必须<%u", level, msc_dwQiangHuaLevelMax);
      return false;
    }
    double& ratio = m_dRatios[ys][type][level];
    if (ratio != 0) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"[dwYuanShenIndex=%u][dwType=%u][dwQiangHuaLevel=%u] 重复", ys, type, level);
      return false;
    }
    ratio = row.Real();
    // A stored 0 would look like an empty cell, and a later row for the same cell would go
    // unnoticed.
    if (ratio == 0) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"[dwYuanShenIndex=%u][dwType=%u][dwQiangHuaLevel=%u] 不能=0", ys, type, level);
      return false;
    }
    m_nValues[ys][type][level] = row.I32();
  }
  return true;
}

bool CVLMCommon_Table_YS_AttrLevelMgr::CheckTable() {
  for (const auto& a : m_dRatios) {
    for (const auto& b : a) {
      for (double ratio : b) {
        // Cells without a row still hold 0 and fail here, so the file must cover all 3 * 9 * 6 =
        // 162 cells. The negated form also refuses a NaN.
        if (!(ratio > 0.0 && ratio <= 0.5)) {
          VLMCOMMON_TABLE_ERROR("CVLMCommon_Table_YS_AttrLevelMgr::CheckTable", L"提升比率=%f 必须(0.0,0.5]", ratio);
          return false;
        }
      }
    }
  }
  return true;
}
