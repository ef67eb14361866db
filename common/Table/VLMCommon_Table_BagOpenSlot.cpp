/*
 * Loads the waiting time and price of each extra bag slot into a fixed array and adds up prices
 * over a range of slots. Init fills the array by row order, and GetRMB reads it by slot number.
 */
#include "VLMCommon_Table_BagOpenSlot.h"

#include <windows.h>

#include <string>
#include <vector>

#include "VLMCommon.h"

CVLMCommon_Table_BagOpenSlotMgr CVLMCommon::m_TableBagOpenSlotMgr;

bool CVLMCommon_Table_BagOpenSlotMgr::Init() {
  const char kFunction[] = "CVLMCommon_Table_BagOpenSlotMgr::Init";
  const uint32_t dwColumns = CVLMCommon_Table_BagOpenSlot::msc_dwColumn;
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/BagOpenSlot.txt";
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(path.c_str(), cells, dwColumns, true)) {
    VLMCOMMON_TABLE_ERROR(kFunction, L"表[%s]读取出错", path.c_str());
    return false;
  }
  uint32_t n = 0;
  for (size_t at = 0; at + dwColumns <= cells.size(); at += dwColumns) {
    // Counting before storing puts the first row into entry 1. The limit is tested before the
    // write, because entry 147 is the last one of the array.
    ++n;
    if (n > msc_dwSlotCount) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"表[%s]读取出错 行数最大[%u]", path.c_str(), msc_dwSlotCount);
      return false;
    }
    m_Slots[n].m_dwTime = static_cast<uint32_t>(_wtoi64(cells[at].c_str()));
    m_Slots[n].m_dwRMB = static_cast<uint32_t>(_wtoi64(cells[at + 1].c_str()));
  }
  if (n < msc_dwSlotCount) {
    VLMCOMMON_TABLE_ERROR(kFunction, L"表[%s]读取出错 行数不够[%u]", path.c_str(), msc_dwSlotCount);
    return false;
  }
  return true;
}

uint32_t CVLMCommon_Table_BagOpenSlotMgr::GetRMB(uint32_t dwOpened, uint32_t dwLast) const {
  uint32_t dwRMB = 0;
  if (dwLast <= dwOpened) return dwRMB;
  // With dwOpened 2 and dwLast 4, this adds the prices of slots 3 and 4.
  for (uint32_t k = dwOpened + 1; k <= dwLast; ++k) dwRMB += m_Slots[k].m_dwRMB;
  return dwRMB;
}
