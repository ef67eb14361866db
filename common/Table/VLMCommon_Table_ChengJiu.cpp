/*
 * Loads the achievement records into a fixed array and checks that they can be looked up by kind.
 * The manager's Init passes its array to the record class's static reader, which stores rows
 * purely by position. CheckTable then proves that position and kind agree, which the unchecked
 * index lookups of the manager depend on.
 */
#include "VLMCommon_Table_ChengJiu.h"

#include <vector>

#include "VLMCommon.h"
#include "VLMCommon_Table_ErrorBlock.h"
#include "VLMCommon_Table_Misc_Local.h"

CVLMCommon_Table_ChengJiuMgr CVLMCommon::m_ChengJiuMgr;

bool CVLMCommon_Table_ChengJiu::Init(const std::wstring& path, CVLMCommon_Table_ChengJiu* pRecords,
                                     uint32_t dwCount) {
  const char kFunction[] = "CVLMCommon_Table_ChengJiu::Init";
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(path.c_str(), cells, msc_dwColumns, true)) {
    MISC_TABLE_REPORT_BLOCK(kFunction, L"[%s]表读取出错\n", path.c_str());
    return false;
  }
  uint32_t k = 0;
  for (size_t at = 0; at + msc_dwColumns <= cells.size(); at += msc_dwColumns, ++k) {
    // Tested before the write, so a surplus row never lands past the array. The message gives the
    // row count of the whole file.
    if (k >= dwCount) {
      MISC_TABLE_REPORT_BLOCK(kFunction, L"[%s]成就行数[%u]超过最大值[%u]\n", path.c_str(),
                              static_cast<uint32_t>(cells.size() / msc_dwColumns), dwCount);
      return false;
    }
    // The reader hands out cells in order, so these reads must follow the column order: four
    // numbers, then four pairs of type and value, 12 cells in all.
    MiscTableLocal::CRowReader row(cells, at, msc_dwColumns);
    CVLMCommon_Table_ChengJiu& r = pRecords[k];
    r.m_dwType = row.U32();
    r.m_dwValue = row.U32();
    r.m_dwScore = row.U32();
    r.m_dwValue4 = row.U32();
    for (uint32_t i = 0; i < msc_dwAttrMax; ++i) {
      r.m_byAttrTypes[i] = row.U8();
      r.m_dwAttrValues[i] = row.U32();
    }
  }
  return true;
}

bool CVLMCommon_Table_ChengJiuMgr::Init() {
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/ChengJiu.txt";
  if (!CVLMCommon_Table_ChengJiu::Init(path, m_Records, msc_dwCount)) {
    VLMCOMMON_TABLE_ERROR_BARE("CVLMCommon_Table_ChengJiuMgr::Init");
    return false;
  }
  return true;
}

bool CVLMCommon_Table_ChengJiuMgr::CheckTable() {
  const char kFunction[] = "CVLMCommon_Table_ChengJiuMgr::CheckTable";
  for (uint32_t k = 0; k < msc_dwCount; ++k) {
    const CVLMCommon_Table_ChengJiu& r = m_Records[k];
    // This also catches a short file: with 100 rows, record 100 keeps its default kind 0 and
    // fails.
    if (r.m_dwType != k) {
      MISC_TABLE_LOG_BLOCK(kFunction, L"成就[%u]必须从0递增\n", r.m_dwType);
      return false;
    }
    for (uint32_t i = 0; i < CVLMCommon_Table_ChengJiu::msc_dwAttrMax; ++i) {
      if (r.m_byAttrTypes[i] >= CVLMCommon_Table_ChengJiu::msc_dwAttrTypeMax) {
        MISC_TABLE_LOG_BLOCK(kFunction, L"成就[%u] 属性类型[%u] 必须[0,%u)\n", r.m_dwType,
                             static_cast<uint32_t>(r.m_byAttrTypes[i]), CVLMCommon_Table_ChengJiu::msc_dwAttrTypeMax);
        return false;
      }
    }
  }
  return true;
}
