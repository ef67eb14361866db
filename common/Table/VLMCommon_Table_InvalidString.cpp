// The forbidden-word file reader.
#include "VLMCommon_Table_InvalidString.h"

#include <vector>

#include "RXKernel_Memory.h"
#include "VLMCommon.h"

bool CVLMCommon_Table_InvalidString::Init(const wchar_t* pszPath, LIST& listWords) {
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(pszPath, cells, msc_dwColumns, true)) {
    VLMCOMMON_TABLE_ERROR("CVLMCommon_Table_InvalidString::Init", L"读取InvalidString表 失败\n");
    return false;
  }
  for (size_t i = 0; i + msc_dwColumns <= cells.size(); i += msc_dwColumns) {
    CVLMCommon_Table_InvalidString* row = RX_NEW(CVLMCommon_Table_InvalidString, 1);
    // Rows appended before a failed allocation stay in the list and still belong to its holder.
    if (!row) return false;
    row->m_wstrString = cells[i];
    // Text that is not a number gives mask 0, which shares no bit with any check, so such a word
    // never counts.
    row->m_dwMask = static_cast<DWORD>(_wtoi(cells[i + 1].c_str()));
    listWords.PushTail(row);
  }
  return true;
}
