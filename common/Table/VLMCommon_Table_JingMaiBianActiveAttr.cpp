/*
 * Fills the attribute entries by row position, since the file has no column for the type or entry
 * number. Row order is therefore part of the data: moving a row changes which grade or colour it
 * serves.
 */
#include "VLMCommon_Table_JingMaiBianActiveAttr.h"

#include <string>
#include <vector>

#include "VLMCommon.h"
#include "VLMCommon_Table_Misc_Local.h"

CVLMCommon_Table_JingMaiBianActiveAttrMgr CVLMCommon::m_Table_JingMaiBianActiveAttrMgr;

bool CVLMCommon_Table_JingMaiBianActiveAttrMgr::Init() {
  const char kFunction[] = "CVLMCommon_Table_JingMaiBianActiveAttrMgr::Init";
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/JingMaiBianActiveAttr.txt";
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(path.c_str(), cells, msc_dwColumn, true)) {
    VLMCOMMON_TABLE_ERROR(kFunction, L"表[%s]读取出错", path.c_str());
    return false;
  }
  uint32_t t = 0;
  uint32_t k = 0;
  for (size_t at = 0; at + msc_dwColumn <= cells.size(); at += msc_dwColumn) {
    // Checked before the write, so exactly seven rows pass although t is then 1; an eighth would
    // index past m_Attrs.
    if (t >= msc_dwTypeMax) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"dwJingMaiBianActiveAttrType=[%u] 必须< [%u]", t, msc_dwTypeMax);
      return false;
    }
    MiscTableLocal::CRowReader row(cells, at, msc_dwColumn);
    JingMai::CBianAttr& attr = m_Attrs[t][k];
    attr.m_dwAttr = row.U32();
    attr.m_nValues[0] = 0;
    // The first cell is the attribute, so the other 16 fill values 1-16.
    for (uint32_t v = 1; v < JingMai::CBianAttr::msc_dwValueCount; ++v) attr.m_nValues[v] = static_cast<int32_t>(row.I64());
    if (++k == msc_dwAttrCount) {
      k = 0;
      ++t;
    }
  }
  return true;
}
