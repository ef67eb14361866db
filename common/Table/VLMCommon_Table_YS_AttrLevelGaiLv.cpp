/*
 * Loads one extra ratio per type, strengthening level and gem level into a fixed array. As 0 marks
 * a cell without a row, Init clears the array first and refuses both a cell that is already
 * non-zero and a ratio of 0. CheckTable looks only at the sign, so combinations that the file
 * leaves out stay at 0 and pass.
 */
#include "VLMCommon_Table_YS_AttrLevelGaiLv.h"

#include <string>
#include <vector>

#include "VLMCommon.h"
#include "VLMCommon_Table_Misc_Local.h"

CVLMCommon_Table_YS_AttrLevelGaiLvMgr CVLMCommon::m_Table_YS_AttrLevelGaiLvMgr;

bool CVLMCommon_Table_YS_AttrLevelGaiLvMgr::Init() {
  const char kFunction[] = "CVLMCommon_Table_YS_AttrLevelGaiLvMgr::Init";
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/YS_AttrLevelGaiLv.txt";
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(path.c_str(), cells, msc_dwColumn, true)) {
    VLMCOMMON_TABLE_ERROR(kFunction, L"表[%s]读取出错", path.c_str());
    return false;
  }
  for (auto& a : m_dRatios) for (auto& b : a) for (double& c : b) c = 0;
  // Steps by whole rows; the bound keeps the reader from starting on a tail shorter than 4 cells.
  for (size_t at = 0; at + msc_dwColumn <= cells.size(); at += msc_dwColumn) {
    MiscTableLocal::CRowReader row(cells, at, msc_dwColumn);
    const uint32_t type = row.U32();
    const uint32_t level = row.U32();
    const uint32_t gem = row.U32();
    // The three range tests must come before the array access below, which checks nothing itself:
    // gem level 9 is the last one accepted, 10 ends the load.
    if (type >= msc_dwTypeMax) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"[dwType=%u] 必须<%u", type, msc_dwTypeMax);
      return false;
    }
    if (level >= msc_dwQiangHuaLevelMax) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"[dwQiangHuaLevel=%u] 必须<%u", level, msc_dwQiangHuaLevelMax);
      return false;
    }
    if (gem >= msc_dwBaoShiLevelMax) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"[dwBaoShiLevel=%u] 必须<%u", gem, msc_dwBaoShiLevelMax);
      return false;
    }
    double& ratio = m_dRatios[type][level][gem];
    if (ratio != 0) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"[dwType=%u][dwQiangHuaLevel=%u][dwBaoShiLevel=%u] 重复", type, level, gem);
      return false;
    }
    ratio = row.Real();
    if (ratio == 0) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"[dwType=%u][dwQiangHuaLevel=%u][dwBaoShiLevel=%u] 不能=0", type, level, gem);
      return false;
    }
  }
  return true;
}

bool CVLMCommon_Table_YS_AttrLevelGaiLvMgr::CheckTable() {
  for (const auto& a : m_dRatios) {
    for (const auto& b : a) {
      for (double ratio : b) {
        if (ratio < 0.0) {
          VLMCOMMON_TABLE_ERROR("CVLMCommon_Table_YS_AttrLevelGaiLvMgr::CheckTable", L"提升比率=%f 必须[0.0, ...)", ratio);
          return false;
        }
      }
    }
  }
  return true;
}
