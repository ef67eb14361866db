/*
 * Loads the fate-star rows into a vector indexed by type id, then builds from them a list of type
 * ids by level for each kind and quality. The lookups, the eating rules and the climb through the
 * levels read these two containers and change nothing. Init has to succeed before CheckTable,
 * which tests the links between rows. Init appends without clearing, so it is meant for an empty
 * manager.
 */
#include "VLMCommon_Table_MingGe.h"

#include "VLMCommon.h"
#include "VLMCommon_Table_Misc_Local.h"

CVLMCommon_Table_MingGeMgr CVLMCommon::m_TableMingGeMgr;

namespace {
// Used in the error text only; the test in CheckTable works out the same limit from the row count.
const uint32_t kTypeIDMax = 65530;
}  // namespace

bool CVLMCommon_Table_MingGeMgr::Init() {
  const char kFunction[] = "CVLMCommon_Table_MingGeMgr::Init";
  const uint32_t dwColumns = CVLMCommon_Table_MingGe::msc_dwColumn;
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/MingGe.txt";
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(path.c_str(), cells, dwColumns, true)) {
    VLMCOMMON_TABLE_ERROR(kFunction, L"表[%s]读取出错", path.c_str());
    return false;
  }
  // The placeholder takes slot 0, so a type id is also its index and 0 is free to mean "none".
  m_vecRows.emplace_back();
  uint32_t n = 0;
  for (size_t at = 0; at + dwColumns <= cells.size(); at += dwColumns) {
    ++n;
    // The reader moves on one cell with each read, so the reads below must stay in column order.
    MiscTableLocal::CRowReader row(cells, at, dwColumns);
    CVLMCommon_Table_MingGe r;
    r.m_dwTypeID = row.U32();
    // n is the slot this row will take, so the check is what lets Query index the vector directly.
    if (r.m_dwTypeID != n) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"错误的命格TypeID[%u]必须按顺序", r.m_dwTypeID);
      return false;
    }
    r.m_dwGrade = row.U32();
    r.m_dwRebirthTypeID = row.U32();
    const uint32_t dwType = row.U32();
    // Checked as an unsigned number before the cast, so a cell of -1 becomes 4294967295 and is
    // refused too.
    if (dwType >= MingGe::E_Type_Max) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"错误的命格[%u]类型[%u] 必须[0,%u]", n, dwType, 16u);
      return false;
    }
    r.m_eType = static_cast<MingGe::E_Type>(dwType);
    const uint32_t dwQuality = row.U32();
    if (dwQuality >= MingGe::E_Quality_Max) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"错误的命格[%u]品质[%u] 必须[0,%u]", n, dwQuality, 5u);
      return false;
    }
    r.m_eQuality = static_cast<MingGe::E_Quality>(dwQuality);
    r.m_dwLevel = row.U32();
    // The level later indexes a list of 11 slots, so 10 is the last value that fits.
    if (r.m_dwLevel > CVLMCommon_Table_MingGe::msc_dwLevelMax) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"错误的命格[%u]等级[%u] 必须[0,%u]", n, r.m_dwLevel,
                            CVLMCommon_Table_MingGe::msc_dwLevelMax);
      return false;
    }
    r.m_dwLevelUpExp = row.U32();
    r.m_dwEatenExp = row.U32();
    r.m_dwValue = row.U32();
    const int32_t nFlag = row.I32();
    if (nFlag != 0 && nFlag != 1) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"CVLMCommon_Table_MingGe::ECD[%u]值[%d] 只能是[0,1]", 0u, nFlag);
      return false;
    }
    r.m_bCD[CVLMCommon_Table_MingGe::ECD_0] = nFlag != 0;
    r.m_dwEffectID = row.U32();
    r.m_wstrName = row.Text();
    r.m_wstrDesc = row.Text();
    r.m_nParams[0] = row.I32();
    m_vecRows.push_back(r);
  }
  for (uint32_t id = 1; id < m_vecRows.size(); ++id) {
    const CVLMCommon_Table_MingGe& r = m_vecRows[id];
    std::vector<uint32_t>& list = m_mapLevels[GetKey(r.m_eType, r.m_eQuality)];
    // A new list gets slots for levels 0 to 10, all 0. Since ids start at 1, 0 marks a level
    // without a row.
    if (list.empty()) list.assign(CVLMCommon_Table_MingGe::msc_dwLevelMax + 1, 0);
    if (list[r.m_dwLevel] != 0) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"错误的命格[%u]等级[%u]重复", id, r.m_dwLevel);
      return false;
    }
    list[r.m_dwLevel] = id;
  }
  m_dwMaxTypeID = static_cast<uint32_t>(m_vecRows.size() - 1);
  return true;
}

// The pointer leads into m_vecRows, so it holds only until that vector grows or is destroyed.
const CVLMCommon_Table_MingGe* CVLMCommon_Table_MingGeMgr::Query(uint32_t dwTypeID) const {
  return dwTypeID >= 1 && dwTypeID < m_vecRows.size() ? &m_vecRows[dwTypeID] : nullptr;
}

// An experience star is the one eaten, whatever its quality. Otherwise the higher quality eats,
// then the higher level, and on a full tie the first. Quality 3 level 1 against quality 2 level 9
// gives 1. The top-level test comes after the eater is chosen, so a full eater gives -1 or -2 and
// the roles are not swapped.
int CVLMCommon_Table_MingGeMgr::DispatchEat(const CVLMCommon_Table_MingGe* pFirst,
                                            const CVLMCommon_Table_MingGe* pSecond) const {
  const uint32_t top = CVLMCommon_Table_MingGe::msc_dwLevelMax;
  if (pFirst->m_eType == MingGe::E_Type_Exp) {
    if (pSecond->m_eType == MingGe::E_Type_Exp) return -3;
    return pSecond->m_dwLevel == top ? -2 : 2;
  }
  if (pSecond->m_eType == MingGe::E_Type_Exp) return pFirst->m_dwLevel == top ? -1 : 1;
  bool bFirstEats = true;
  if (pFirst->m_eQuality != pSecond->m_eQuality) {
    bFirstEats = pFirst->m_eQuality > pSecond->m_eQuality;
  } else if (pFirst->m_dwLevel != pSecond->m_dwLevel) {
    bFirstEats = pFirst->m_dwLevel > pSecond->m_dwLevel;
  }
  if (bFirstEats) return pFirst->m_dwLevel == top ? -1 : 1;
  return pSecond->m_dwLevel == top ? -2 : 2;
}

int CVLMCommon_Table_MingGeMgr::DispatchEat(uint32_t dwFirstTypeID, uint32_t dwSecondTypeID) const {
  const CVLMCommon_Table_MingGe* pFirst = Query(dwFirstTypeID);
  const CVLMCommon_Table_MingGe* pSecond = Query(dwSecondTypeID);
  if (!pFirst || !pSecond) return 0;
  return DispatchEat(pFirst, pSecond);
}

// Experience is a running total compared with each level's limit, and nothing is subtracted on the
// way up. With limits 100, 300 and 600 for levels 1 to 3, a level 1 star with 350 passes 100 and
// 300 and stops at level 3. The result is never below the starting level, and at the top level any
// surplus is ignored.
const CVLMCommon_Table_MingGe* CVLMCommon_Table_MingGeMgr::GetMingGeTypeID(uint32_t dwTypeID, uint32_t dwExp) const {
  const CVLMCommon_Table_MingGe* cur = Query(dwTypeID);
  if (!cur || dwExp < cur->m_dwLevelUpExp) return cur;
  auto it = m_mapLevels.find(GetKey(cur->m_eType, cur->m_eQuality));
  if (it == m_mapLevels.end()) return cur;
  const std::vector<uint32_t>& list = it->second;
  for (uint32_t level = cur->m_dwLevel + 1; level <= CVLMCommon_Table_MingGe::msc_dwLevelMax; ++level) {
    // An empty slot holds 0, for which Query returns null.
    const CVLMCommon_Table_MingGe* next = Query(list[level]);
    if (!next) break;  // a gap: the star cannot climb past it
    cur = next;
    if (dwExp < cur->m_dwLevelUpExp) return cur;
  }
  return cur;
}

void CVLMCommon_Table_MingGeMgr::GetQualityTypeIDWithLevel(std::vector<std::vector<uint16_t>>& vecLists,
                                                           uint32_t dwLevel) const {
  // Resizing keeps the ids already in the lists, so a caller that reuses the vector gets the new
  // ids appended to the old.
  vecLists.resize(MingGe::E_Quality_Max + 1);
  for (uint32_t id = 1; id < m_vecRows.size(); ++id) {
    const CVLMCommon_Table_MingGe& r = m_vecRows[id];
    if (r.m_eType != MingGe::E_Type_Exp && r.m_dwLevel == dwLevel) {
      vecLists[r.m_eQuality].push_back(static_cast<uint16_t>(id));
    }
  }
  // Counts down from 0x10000 - 1 = 65535 to 0x10000 - 5 = 65531, the ids reserved for junk.
  for (uint32_t k = 1; k <= CVLMCommon_Table_MingGe::msc_dwLaJiCountMax; ++k) {
    vecLists[MingGe::E_Quality_Max].push_back(static_cast<uint16_t>(0x10000 - k));
  }
}

// Runs after Init because a rebirth id may name a later row, which can only be looked up once all
// rows are in.
bool CVLMCommon_Table_MingGeMgr::CheckTable() {
  const char kFunction[] = "CVLMCommon_Table_MingGeMgr::CheckTable";
  const uint32_t top = CVLMCommon_Table_MingGe::msc_dwLevelMax;
  // The size includes the placeholder. 65531 entries, with last id 65530, give 65535 and pass; one
  // more row would reach the junk ids.
  if (m_vecRows.size() + 4 > 65535) {
    VLMCOMMON_TABLE_ERROR(kFunction, L"支持的最大命格ID[%u] 现在的命格ID[%u]", kTypeIDMax, m_dwMaxTypeID);
    return false;
  }
  for (uint32_t n = 1; n < m_vecRows.size(); ++n) {
    const uint32_t r = m_vecRows[n].m_dwRebirthTypeID;
    if (r == 0) continue;
    if (r >= m_vecRows.size()) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"命格ID[%u]转生命格ID[%u] 未找到", n, r);
      return false;
    }
    if (r == n) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"命格ID[%u]转生命格ID[%u] 不允许相同", n, r);
      return false;
    }
    // Rebirth leads from a top-level star to a level 1 star, so both ends of the link are checked.
    if (m_vecRows[n].m_dwLevel != top) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"命格ID[%u]等级必须=[%u] 转生命格ID[%u]", n, top, r);
      return false;
    }
    if (m_vecRows[r].m_dwLevel != 1) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"命格ID[%u]转生命格ID[%u] 等级必须=1", n, r);
      return false;
    }
  }
  // A kind and quality without rows is allowed, but one that has rows needs every level from 1 to
  // 10. Level 0 stays optional.
  for (uint32_t q = 0; q < MingGe::E_Quality_Max; ++q) {
    for (uint32_t t = 0; t < MingGe::E_Type_Max; ++t) {
      auto it = m_mapLevels.find(GetKey(t, q));
      if (it == m_mapLevels.end()) continue;
      for (uint32_t level = 1; level <= top; ++level) {
        if (it->second[level] == 0) {
          VLMCOMMON_TABLE_ERROR(kFunction, L"未找到命格 类型[%u]品质[%u]等级[%u]", t, q, level);
          return false;
        }
      }
    }
  }
  return true;
}
