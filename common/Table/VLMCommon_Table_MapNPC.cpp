// The general spawn-point loader.
#include "VLMCommon_Table_MapNPC.h"

#include <string>
#include <vector>

#include "RXKernel_Memory.h"
#include "VLMCommon.h"

bool CVLMCommon_Table_MapNPC::Init(const wchar_t* pszPath, MAPS& mapSpawns) {
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(pszPath, cells, msc_dwColumns, true)) {
    VLMCOMMON_TABLE_ERROR("CVLMCommon_Table_MapNPC::Init", L"MapNPC表读取出错\n");
    return false;
  }
  for (size_t at = 0; at + msc_dwColumns <= cells.size(); at += msc_dwColumns) {
    // The loop condition guarantees that c[0] to c[5] lie within the cells.
    const CVLMCommon_TabelCell* c = &cells[at];
    CVLMCommon_Table_MapNPC* spawn = RX_NEW(CVLMCommon_Table_MapNPC, 1);
    if (!spawn) return false;
    spawn->m_dwMapTypeID = static_cast<DWORD>(_wtoi64(c[0].c_str()));
    // The map id must be read first because it is the key; a map's list is created by its first
    // point. Storing the pointer now puts the point under the caller's ownership before the
    // remaining columns are read.
    mapSpawns[spawn->m_dwMapTypeID].Append() = spawn;
    // Any non-zero flag is stored as 1, so a 256 does not turn into 0 when narrowed to a byte.
    spawn->m_byShow = static_cast<DWORD>(_wtoi64(c[1].c_str())) != 0 ? 1 : 0;
    spawn->m_fX = static_cast<float>(_wtof(c[2].c_str()));
    spawn->m_fZ = static_cast<float>(_wtof(c[3].c_str()));
    spawn->m_dwNPCTypeID = static_cast<DWORD>(_wtoi64(c[4].c_str()));
    spawn->m_fValue = static_cast<float>(_wtof(c[5].c_str()));
  }
  return true;
}
