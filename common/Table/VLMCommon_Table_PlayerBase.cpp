// The player-base row loader.
#include "VLMCommon_Table_PlayerBase.h"

#include <vector>

#include "RXKernel_Memory.h"
#include "VLMCommon.h"

// Loads the player base rows into a map of classes, each holding its rows by level. Rows stored
// before a failure stay in mapClasses.
bool CVLMCommon_Table_PlayerBase::Init(const wchar_t* pszPath, CLASSES& mapClasses) {
  static const char kFunction[] = "CVLMCommon_Table_PlayerBase::Init";
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(pszPath, cells, msc_dwColumns, true)) {
    VLMCOMMON_TABLE_ERROR(kFunction, L"PlayerBase表读取出错\n");
    return false;
  }
  for (size_t at = 0; at + msc_dwColumns <= cells.size(); at += msc_dwColumns) {
    const CVLMCommon_TabelCell* c = &cells[at];
    const DWORD dwClass = static_cast<DWORD>(_wtoi(c[0].c_str()));
    const WORD wLevel = static_cast<WORD>(_wtoi(c[1].c_str()));
    LEVELS& levels = mapClasses[dwClass];
    // Tested before allocating, because storing over an existing level would lose the pointer to
    // the earlier row. The same level in another class is fine.
    if (levels.count(wLevel)) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"PlayerBase %u 等级不允许重复\n", static_cast<DWORD>(wLevel));
      return false;
    }
    CVLMCommon_Table_PlayerBase* row = RX_NEW(CVLMCommon_Table_PlayerBase, 1);
    if (!row) return false;
    levels[wLevel] = row;
    // Attributes start at cell 2, after class and level. Cells 19 to 22 are read by fixed
    // position, so changing msc_dwAttrCount does not move them.
    for (DWORD i = 0; i < msc_dwAttrCount; ++i) row->m_wAttr[i] = static_cast<WORD>(_wtoi(c[2 + i].c_str()));
    row->m_dwExp = static_cast<DWORD>(_wtoi64(c[19].c_str()));
    row->m_dwValue21 = static_cast<DWORD>(_wtoi64(c[20].c_str()));
    row->m_dwValue22 = static_cast<DWORD>(_wtoi64(c[21].c_str()));
    row->m_fValue23 = static_cast<float>(_wtof(c[22].c_str()));
  }
  return true;
}
