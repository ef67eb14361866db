// The map table: load, lookups and the cross-row check.
#include "VLMCommon_Table_MapMgr.h"

#include <algorithm>
#include <vector>

#include "RXKernel_Memory.h"
#include "VLMCommon.h"
#include "VLMCommon_Map.h"
#include "VLMCommon_Table_ErrorBlock.h"

CVLMCommon_Table_MapMgr CVLMCommon::m_TableMapMgr;

#define MAPMGR_INIT "CVLMCommon_Table_MapMgr::Init"
#define MAPMGR_CHECK "CVLMCommon_Table_MapMgr::CheckTable"

CVLMCommon_Table_MapMgr::~CVLMCommon_Table_MapMgr() { Quit(); }

bool CVLMCommon_Table_MapMgr::Init() {
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/map.txt";
  if (!CVLMCommon_Table_Map::Init(path.c_str(), m_mapRows, m_vecRows)) {
    CVLMCommon::Log(CVLMCommon::LOG_FUN, L"函数[%s]\n文件[%s %d行]\n ", VLMCOMMON_TABLE_BLOCK(MAPMGR_INIT));
    return false;
  }
  return true;
}

CVLMCommon_Table_Map* CVLMCommon_Table_MapMgr::Query(DWORD dwTypeID) const {
  const auto it = m_mapRows.find(dwTypeID);
  return it == m_mapRows.end() ? nullptr : it->second;
}

// Adds to what setOut already holds. Until CheckTable has run with removal, the ids of closed maps
// are included as well.
void CVLMCommon_Table_MapMgr::GetCanUseMapTypeIDs(std::set<DWORD>& setOut) const {
  for (const auto& row : m_mapRows) setOut.insert(row.first);
}

// Removal comes before the link checks, so that those see only the rows that remain and a link to
// a closed map counts as a missing one. Pointers to closed rows obtained earlier from Query or
// Rows are dangling after a call with bRemove.
bool CVLMCommon_Table_MapMgr::CheckTable(bool bRemove) {
  if (bRemove) {
    // The ids are gathered first because erasing the current entry inside a range-for over the map
    // would invalidate the loop's iterator.
    std::vector<DWORD> closed;
    for (const auto& row : m_mapRows) {
      if (!row.second->m_bOpen) closed.push_back(row.first);
    }
    for (DWORD id : closed) {
      // The pointer is taken before the erase, as the map entry is the way to find it. The row
      // then leaves both containers before it is freed.
      CVLMCommon_Table_Map* row = m_mapRows[id];
      m_mapRows.erase(id);
      // The file-order list must not keep a pointer to a freed row.
      m_vecRows.erase(std::remove(m_vecRows.begin(), m_vecRows.end(), row), m_vecRows.end());
      RX_DELETE(row);
    }
    for (const auto& entry : m_mapRows) {
      const CVLMCommon_Table_Map& row = *entry.second;
      const DWORD id = row.m_dwTypeID;
      // Only an exact 0 is refused here; a negative limit such as -1 passes.
      if (row.m_nPlayerMax == 0) {
        VLMCOMMON_TABLE_ERROR(MAPMGR_CHECK, L"函数[%s]\n文件[%s %d行]\n TypeID[%u] 人数上限0 只能是(0, ...)\n",
                              VLMCOMMON_TABLE_BLOCK(MAPMGR_CHECK), id);
        return false;
      }
      if (CVLMCommon_Map::IsCopyMapByTypeID(row.m_dwReturnTypeID)) {
        VLMCOMMON_TABLE_ERROR(MAPMGR_CHECK,
                              L"函数[%s]\n文件[%s %d行]\n 地图TypeID[%u]的回城卷回城点地图TypeID[%u]是副本  不能是副本\n",
                              VLMCOMMON_TABLE_BLOCK(MAPMGR_CHECK), id, row.m_dwReturnTypeID);
        return false;
      }
      // A relive map of 0 means none and skips this test. The return map above has no such
      // exemption.
      if (row.m_dwReliveTypeID != 0 && CVLMCommon_Map::IsCopyMapByTypeID(row.m_dwReliveTypeID)) {
        VLMCOMMON_TABLE_ERROR(MAPMGR_CHECK,
                              L"函数[%s]\n文件[%s %d行]\n 地图TypeID[%u]的回城复活点地图TypeID[%u]是副本  不能是副本\n",
                              VLMCOMMON_TABLE_BLOCK(MAPMGR_CHECK), id, row.m_dwReliveTypeID);
        return false;
      }
      if (row.m_dReliveTownTime < 0) {
        VLMCOMMON_TABLE_ERROR(MAPMGR_CHECK, L"函数[%s]\n文件[%s %d行]\n 地图TypeID[%u]的回城复活点倒计时[%f]必须>0.0\n",
                              VLMCOMMON_TABLE_BLOCK(MAPMGR_CHECK), id, row.m_dReliveTownTime);
        return false;
      }
      if (row.m_dReliveHereTime < 0) {
        VLMCOMMON_TABLE_ERROR(MAPMGR_CHECK, L"函数[%s]\n文件[%s %d行]\n 地图TypeID[%u]的原地复活倒计时[%f]必须>0.0\n",
                              VLMCOMMON_TABLE_BLOCK(MAPMGR_CHECK), id, row.m_dReliveHereTime);
        return false;
      }
      if (row.m_dwReliveMoneyType > 3) {
        VLMCOMMON_TABLE_ERROR(MAPMGR_CHECK, L"函数[%s]\n文件[%s %d行]\n 地图[%u] 复活要求钱类型 出错 只能[0, %u)\n",
                              VLMCOMMON_TABLE_BLOCK(MAPMGR_CHECK), id, 4u);
        return false;
      }
      // An idle-farming link must lead from an ordinary map to a copy map that is still in the
      // table. The three tests cover the source, the existence of the target and the target's
      // kind, and the existence test must come before copy is dereferenced.
      if (row.m_dwGuaJiTypeID != 0) {
        if (CVLMCommon_Map::IsCopyMapByTypeID(id)) {
          VLMCOMMON_TABLE_ERROR(MAPMGR_CHECK, L"函数[%s]\n文件[%s %d行]\n 从TypeID[%u]地图去挂机副本 不能是副本\n",
                                VLMCOMMON_TABLE_BLOCK(MAPMGR_CHECK), id);
          return false;
        }
        const CVLMCommon_Table_Map* copy = Query(row.m_dwGuaJiTypeID);
        if (!copy) {
          VLMCOMMON_TABLE_ERROR(MAPMGR_CHECK, L"函数[%s]\n文件[%s %d行]\n 挂机副本TypeID[%u]未找到\n",
                                VLMCOMMON_TABLE_BLOCK(MAPMGR_CHECK), row.m_dwGuaJiTypeID);
          return false;
        }
        if (!CVLMCommon_Map::IsCopyMapByTypeID(copy->m_dwTypeID)) {
          VLMCOMMON_TABLE_ERROR(MAPMGR_CHECK, L"函数[%s]\n文件[%s %d行]\n 挂机地图TypeID[%u]不是副本\n",
                                VLMCOMMON_TABLE_BLOCK(MAPMGR_CHECK), copy->m_dwTypeID);
          return false;
        }
      }
    }
  }
  // Runs in both modes. If open map 5 returns to map 7 and map 7 was closed, removal has already
  // erased 7, so Query(7) gives null and the check fails.
  for (const auto& entry : m_mapRows) {
    const CVLMCommon_Table_Map& row = *entry.second;
    // A return map of 0 fails too, because the loader refuses rows with id 0.
    if (!Query(row.m_dwReturnTypeID)) {
      VLMCOMMON_TABLE_ERROR(MAPMGR_CHECK, L"函数[%s]\n文件[%s %d行]\n 地图TypeID[%u]的回城地图TypeID[%u]未找到\n",
                            VLMCOMMON_TABLE_BLOCK(MAPMGR_CHECK), row.m_dwTypeID, row.m_dwReturnTypeID);
      return false;
    }
  }
  // Reached only when no test failed. An empty table also gets here, since there are no rows to
  // check.
  m_bChecked = true;
  return true;
}

void CVLMCommon_Table_MapMgr::Quit() {
  // The row list holds the same pointers as the map, so it is cleared without deleting. Clearing
  // both lets the destructor call this again after an explicit Quit and find nothing left to free.
  for (auto& row : m_mapRows) RX_DELETE(row.second);
  m_mapRows.clear();
  m_vecRows.clear();
}
