// The effect resource tables.
#include "VLMClient_Table_Effects.h"

#include "VLMClient_Table_Reader.h"

// Loads two tables into maps by id and looks their rows up. Both loaders read cells strictly in
// column order, and emplace leaves the row already stored for an id in place, so running Init
// again without Quit does not refresh known ids. A pointer from the first Query points into the
// map and dies with Quit.
bool CVLMClient_Table_GUIEffectRes::Init() {
  CVLMClient_Table_Reader reader;
  if (!reader.Open(msc_pszPath, msc_dwColumns)) return false;
  while (reader.NextRow()) {
    CGUIEffect e;
    e.m_nID = reader.Int();
    e.m_wstrModel = reader.Text();
    e.m_nPlayMode = reader.Int();
    e.m_nStart1 = reader.Int();
    e.m_nEnd1 = reader.Int();
    e.m_nStart2 = reader.Int();
    e.m_nEnd2 = reader.Int();
    e.m_nValue8 = reader.Int();
    e.m_nValue9 = reader.Int();
    m_mapEffects.emplace(e.m_nID, std::move(e));
  }
  return true;
}

const CVLMClient_Table_GUIEffectRes::CGUIEffect* CVLMClient_Table_GUIEffectRes::Query(int nID) const {
  const auto it = m_mapEffects.find(nID);
  return it == m_mapEffects.end() ? nullptr : &it->second;
}

bool CVLMClient_Table_EquipEffect::Init() {
  CVLMClient_Table_Reader reader;
  if (!reader.Open(msc_pszPath, msc_dwColumns)) return false;
  while (reader.NextRow()) {
    const int id = reader.Int();
    // Skipping still moves past the cell, so the four files come from columns 3 to 6.
    reader.Skip();  // column 2 is not read
    CFiles files;
    for (std::wstring& f : files.m_wstrFile) f = reader.TextDot();
    m_mapFiles.emplace(id, std::move(files));
  }
  return true;
}

std::wstring CVLMClient_Table_EquipEffect::GetEffectFile(int nItemTypeID, int nGrade) const {
  if (nGrade < 4) return std::wstring();
  const auto it = m_mapFiles.find(nItemTypeID);
  if (it == m_mapFiles.end()) return std::wstring();
  // Tested in ascending order: grade 11 fails <= 7, passes <= 11 and takes slot 1.
  const int slot = nGrade <= 7 ? 0 : nGrade <= 11 ? 1 : nGrade <= 19 ? 2 : 3;
  return it->second.m_wstrFile[slot];
}
