// The text table.
#include "VLMClient_Table_ShowInfo.h"

// Reads the text table row by row into a map from id to row, which takes over each row allocated
// here.
bool CVLMClient_Table_ShowInfo::Load(const wchar_t* pszPath, ROWS& rows) {
  CVLMClient_Table_Reader reader;
  if (!reader.Open(pszPath, msc_dwColumns)) return false;
  while (reader.NextRow()) {
    CVLMClient_Table_ShowInfo* row = RX_NEW(CVLMClient_Table_ShowInfo, 1);
    row->m_nID = reader.Int();
    row->m_wstrText = reader.Text();
    row->m_nKind = reader.Int();
    // The test must come before StoreReplace: once the row is stored, its id would count as
    // repeated every time.
    if (rows.count(row->m_nID)) OutputDebugStringW(VLMClient_Table::Format(L"%d重复！！！！", row->m_nID).c_str());
    VLMClient_Table::StoreReplace(rows, row->m_nID, row);
  }
  return true;
}
