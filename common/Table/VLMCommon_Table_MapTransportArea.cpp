// The transport-area row loader.
#include "VLMCommon_Table_MapTransportArea.h"

#include <string>
#include <vector>

#include "RXKernel_Memory.h"
#include "VLMCommon.h"

// Turns the rows of the transport-area file into heap objects and files each under the map it lies
// on. A row enters mapAreas as soon as its map id is read, so rows loaded before a failure stay
// there for the caller to free.
bool CVLMCommon_Table_MapTransportArea::Init(const wchar_t* pszPath, MAPS& mapAreas) {
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(pszPath, cells, msc_dwColumns, true)) {
    VLMCOMMON_TABLE_ERROR("CVLMCommon_Table_MapTransportArea::Init", L"MapTransportArea表读取出错\n");
    return false;
  }
  const auto u32 = [](const CVLMCommon_TabelCell& cell) { return static_cast<DWORD>(_wtoi64(cell.c_str())); };
  const auto f32 = [](const CVLMCommon_TabelCell& cell) { return static_cast<float>(_wtof(cell.c_str())); };
  // The bound stops before an incomplete row at the end of the cells.
  for (size_t at = 0; at + msc_dwColumns <= cells.size(); at += msc_dwColumns) {
    const CVLMCommon_TabelCell* c = &cells[at];
    CVLMCommon_Table_MapTransportArea* area = RX_NEW(CVLMCommon_Table_MapTransportArea, 1);
    if (!area) return false;
    area->m_dwMapTypeID = u32(c[0]);
    // Indexing creates the list for a map's first row. Appending keeps file order, which decides
    // the chain that PathFinding finds first.
    mapAreas[area->m_dwMapTypeID].push_back(area);
    area->m_fX1 = f32(c[1]);
    area->m_fZ1 = f32(c[2]);
    area->m_fX2 = f32(c[3]);
    area->m_fZ2 = f32(c[4]);
    area->m_dwToMapTypeID = u32(c[5]);
    area->m_fToX = f32(c[6]);
    area->m_fToZ = f32(c[7]);
    area->m_wValue9 = static_cast<WORD>(_wtoi64(c[8].c_str()));
    area->m_wValue10 = static_cast<WORD>(_wtoi64(c[9].c_str()));
    area->m_dwValue11 = u32(c[10]);
  }
  return true;
}
