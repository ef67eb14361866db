// The radar and mini-map tables.
#include "VLMClient_Table_MiniMap.h"
#include "VLMClient_Table_Radar.h"

// Loads two tables of pictures by map id, one heap row per map, owned by the map it is stored in.
// Neither loader empties its rows first, so loading again replaces the ids in the file and keeps
// the others.
bool CVLMClient_Table_Radar::Load(const wchar_t* pszPath, ROWS& rows) {
  CVLMClient_Table_Reader reader;
  if (!reader.Open(pszPath, msc_dwColumns)) return false;
  while (reader.NextRow()) {
    CVLMClient_Table_Radar* row = RX_NEW(CVLMClient_Table_Radar, 1);
    row->m_nMapID = reader.Int();
    row->m_wstrFile = reader.Text();
    row->m_wstrText2 = reader.Text();
    VLMClient_Table::StoreReplace(rows, row->m_nMapID, row);
  }
  return true;
}

bool CVLMClient_Table_MiniMap::Load(const wchar_t* pszPath, ROWS& rows) {
  CVLMClient_Table_Reader reader;
  if (!reader.Open(pszPath, msc_dwColumns)) return false;
  while (reader.NextRow()) {
    CVLMClient_Table_MiniMap* row = RX_NEW(CVLMClient_Table_MiniMap, 1);
    row->m_nMapID = reader.Int();
    row->m_wstrFile = reader.Text();
    row->m_wstrText2 = reader.Text();
    // Kept as the number read; a cell missing at the file's end gives 0, which means no mini-map.
    row->m_nHasMiniMap = reader.Int();
    VLMClient_Table::StoreReplace(rows, row->m_nMapID, row);
  }
  return true;
}
