// The relive-money row loader.
#include "VLMCommon_Table_ReliveMoney.h"

#include <string>
#include <vector>

#include "VLMCommon.h"

bool CVLMCommon_Table_ReliveMoney::Init(const wchar_t* pszPath, LEVELS& mapLevels) {
  static const char kFunction[] = "CVLMCommon_Table_ReliveMoney::Init";
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(pszPath, cells, msc_dwColumns, true)) {
    VLMCOMMON_TABLE_ERROR(kFunction, L"[%s]表读取出错\n", pszPath ? pszPath : L"");
    return false;
  }
  for (size_t at = 0; at + msc_dwColumns <= cells.size(); at += msc_dwColumns) {
    // Text that is no number converts to 0, and the cast keeps the low 32 bits, so 4294967297
    // becomes level 1.
    const DWORD level = static_cast<DWORD>(_wtoi64(cells[at].c_str()));
    const DWORD money = static_cast<DWORD>(_wtoi64(cells[at + 1].c_str()));
    // emplace leaves an existing level untouched, so the first row's money survives when a repeat
    // ends the load.
    if (!mapLevels.emplace(level, money).second) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"等级 %u不允许重复\n", level);
      return false;
    }
  }
  return true;
}
