/*
 * Loads the award items for each tier and profession into one map and answers lookups by their
 * combined key. Init turns the file into cells and files each row's items under its key; Query
 * then searches the map, and CheckTable passes each loaded entry to the shared group check. Init
 * expects an empty map, because a key that is already present counts as a repeat.
 */
#include "VLMCommon_Table_GSChongZhiAward.h"

#include <string>

#include "VLMCommon.h"
#include "VLMCommon_Table_Award_Local.h"

CVLMCommon_Table_GSChongZhiAwardMgr CVLMCommon::m_TableGSChongZhiAwardMgr;

bool CVLMCommon_Table_GSChongZhiAwardMgr::Init() {
  const char kFunction[] = "CVLMCommon_Table_GSChongZhiAwardMgr::Init";
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/GSChongZhiAward.txt";
  CVLMCommon_TabelCells cells;
  if (!AwardTableLocal::Load(kFunction, path, cells, msc_dwColumn)) return false;
  for (size_t at = 0; at + msc_dwColumn <= cells.size(); at += msc_dwColumn) {
    MiscTableLocal::CRowReader row(cells, at, msc_dwColumn);
    const uint16_t wTier = row.U16();
    const uint16_t wProfession = row.U16();
    const uint32_t dwKey = GetKey(wTier, wProfession);
    // This test has to come before the m_mapRows[dwKey] below, which creates the entry. Tier 2
    // with profession 1 gives 2 * 65536 + 1 = 131073.
    if (m_mapRows.count(dwKey)) {
      MISC_TABLE_REPORT_BLOCK(kFunction, L"奖励档次[%u] 职业[%u]已存在\n", static_cast<uint32_t>(wTier),
                              static_cast<uint32_t>(wProfession));
      return false;
    }
    AwardTableLocal::ReadGroup(row, m_mapRows[dwKey]);
  }
  return true;
}

const std::vector<CVLMCommon_Table_GSChongZhiAwardMgr::CAwardItem>* CVLMCommon_Table_GSChongZhiAwardMgr::Query(uint32_t dwKey) const {
  auto it = m_mapRows.find(dwKey);
  return it == m_mapRows.end() ? nullptr : &it->second;
}

bool CVLMCommon_Table_GSChongZhiAwardMgr::CheckTable() {
  for (const auto& entry : m_mapRows) {
    if (!AwardTableLocal::CheckGroup("CVLMCommon_Table_GSChongZhiAwardMgr::CheckTable", entry.second)) return false;
  }
  return true;
}
