/*
 * Loads award groups keyed by a tier and a profession, and hands a group out by that combined key.
 * CheckTable examines the groups afterwards, since Init itself rejects only unreadable files and
 * repeated keys.
 */
#include "VLMCommon_Table_RMBHuaBoAward.h"

#include <string>

#include "VLMCommon.h"
#include "VLMCommon_Table_Award_Local.h"

CVLMCommon_Table_RMBHuaBoAwardMgr CVLMCommon::m_Table_RMBHuaBoAwardMgr;

bool CVLMCommon_Table_RMBHuaBoAwardMgr::Init() {
  const char kFunction[] = "CVLMCommon_Table_RMBHuaBoAwardMgr::Init";
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/RMBHuaBoAward.txt";
  CVLMCommon_TabelCells cells;
  if (!AwardTableLocal::Load(kFunction, path, cells, msc_dwColumn)) return false;
  for (size_t at = 0; at + msc_dwColumn <= cells.size(); at += msc_dwColumn) {
    MiscTableLocal::CRowReader row(cells, at, msc_dwColumn);
    const uint16_t wTier = row.U16();
    const uint16_t wProfession = row.U16();
    const uint32_t dwKey = GetKey(wTier, wProfession);
    // Must come before the operator[] below, which would create the entry and merge a repeated
    // pair into the first row's group. Groups stored before the fault stay.
    if (m_mapRows.count(dwKey)) {
      MISC_TABLE_REPORT_BLOCK(kFunction, L"奖励档次[%u] 职业[%u]已存在\n", static_cast<uint32_t>(wTier),
                              static_cast<uint32_t>(wProfession));
      return false;
    }
    AwardTableLocal::ReadGroup(row, m_mapRows[dwKey]);
  }
  return true;
}

// The pointer leads into the map, so it holds as long as the entry does. An unknown key gives null
// and adds nothing.
const std::vector<CVLMCommon_Table_RMBHuaBoAwardMgr::CAwardItem>* CVLMCommon_Table_RMBHuaBoAwardMgr::Query(uint32_t dwKey) const {
  auto it = m_mapRows.find(dwKey);
  return it == m_mapRows.end() ? nullptr : &it->second;
}

bool CVLMCommon_Table_RMBHuaBoAwardMgr::CheckTable() {
  for (const auto& entry : m_mapRows) {
    if (!AwardTableLocal::CheckGroup("CVLMCommon_Table_RMBHuaBoAwardMgr::CheckTable", entry.second)) return false;
  }
  return true;
}
