/*
 * Reads the meridian edges into one list per table type, five cells to an edge: the type, then
 * meridian and slot of the first end, then of the second. Each row is range-checked before it is
 * appended, and the first bad one is reported and ends the load. Init appends without clearing, so
 * a second call would store the edges twice.
 */
#include "VLMCommon_Table_JingMai.h"

#include <string>

#include "VLMCommon.h"
#include "VLMCommon_Table_Misc_Local.h"

CVLMCommon_Table_JingMaiMgr CVLMCommon::m_Table_JingMaiMgr;

bool CVLMCommon_Table_JingMaiMgr::Init() {
  const char kFunction[] = "CVLMCommon_Table_JingMaiMgr::Init";
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/JingMai.txt";
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(path.c_str(), cells, msc_dwColumn, true)) {
    VLMCOMMON_TABLE_ERROR(kFunction, L"表[%s]读取出错", path.c_str());
    return false;
  }
  // Takes whole rows only: 12 cells would give rows at 0 and 5, and the two left over would be
  // ignored.
  for (size_t at = 0; at + msc_dwColumn <= cells.size(); at += msc_dwColumn) {
    MiscTableLocal::CRowReader row(cells, at, msc_dwColumn);
    const uint32_t dwType = row.U32();
    // The type indexes m_vecBians, so it must be checked before the append below.
    if (dwType >= msc_dwTypeMax) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"dwJingMaiType=[%u] 必须< [%u]", dwType, msc_dwTypeMax);
      return false;
    }
    JingMai::CBian bian;
    bian.m_byJingMai1 = row.U8();
    bian.m_bySlot1 = row.U8();
    bian.m_byJingMai2 = row.U8();
    bian.m_bySlot2 = row.U8();
    const uint32_t jingMaiMax = JingMai::CBian::msc_byJingMaiMax;
    const uint32_t slotMax = JingMai::CBian::msc_bySlotMax;
    if (bian.m_byJingMai1 >= jingMaiMax || bian.m_byJingMai2 >= jingMaiMax) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"经脉[%u][%u] 必须< [%u]", static_cast<uint32_t>(bian.m_byJingMai1),
                            static_cast<uint32_t>(bian.m_byJingMai2), jingMaiMax);
      return false;
    }
    if (bian.m_bySlot1 >= slotMax || bian.m_bySlot2 >= slotMax) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"经脉值槽[%u][%u] 必须< [%u]", static_cast<uint32_t>(bian.m_bySlot1),
                            static_cast<uint32_t>(bian.m_bySlot2), slotMax);
      return false;
    }
    m_vecBians[dwType].push_back(bian);
  }
  return true;
}
