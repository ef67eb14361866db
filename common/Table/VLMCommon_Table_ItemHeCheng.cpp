/*
 * Loads synthesis recipes from a flat list of table cells into a map keyed by recipe id, and later
 * checks them against the item table. The manager is itself that map, so its Init passes itself to
 * the row loader and Query is a plain lookup. CheckTable is a separate pass because it resolves
 * type ids through the item manager, which must be loaded by then. Loading alone does not show
 * that a product or material exists.
 */
#include "VLMCommon_Table_ItemHeCheng.h"

#include "VLMCommon.h"
#include "VLMCommon_Table_EquipQiangHua_Local.h"

CVLMCommon_Table_ItemHeChengMgr CVLMCommon::m_ItemHeChengMgr;

bool CVLMCommon_Table_ItemHeCheng::Init(const wchar_t* pszPath,
                                        std::map<uint32_t, CVLMCommon_Table_ItemHeCheng>& mapRows) {
  const char* const kFunction = "CVLMCommon_Table_ItemHeCheng::Init";
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(pszPath, cells, msc_dwColumns, true)) {
    VLMFORGE_TABLE_ERROR_AT(kFunction, L"表[%s]读取出错\n", pszPath);
    return false;
  }
  // One step is one recipe of 17 cells; the condition keeps every index below inside the vector,
  // so an incomplete last row would be left unread.
  for (size_t at = 0; at + msc_dwColumns <= cells.size(); at += msc_dwColumns) {
    const uint32_t dwID = static_cast<uint32_t>(vlm_forge::Cell64(cells[at]));
    if (mapRows.count(dwID)) {
      VLMFORGE_TABLE_ERROR_AT(kFunction, L"重复的合成ID[%u]\n", dwID);
      return false;
    }
    // The map entry is created here, before the materials are read, which is why a later fault
    // leaves a partly filled recipe behind.
    CVLMCommon_Table_ItemHeCheng& row = mapRows[dwID];
    row.m_dwID = dwID;
    row.m_dwItemTypeID = static_cast<uint32_t>(vlm_forge::Cell64(cells[at + 1]));
    row.m_dwTiDaiItemTypeID = static_cast<uint32_t>(vlm_forge::Cell64(cells[at + 2]));
    for (uint32_t i = 0; i < msc_dwNeedItemCountMax; ++i) {
      // Materials are pairs starting at the fourth cell: i = 2 reads the type id at at + 7 and the
      // count at at + 8. The last, i = 6, ends at at + 16, the final cell of the row.
      const size_t place = at + 3 + i * msc_dwNeedItemColumns;
      const uint32_t dwTypeID = static_cast<uint32_t>(vlm_forge::Cell64(cells[place]));
      // Skips only this place, so a gap between materials is allowed and the count beside a 0 id
      // is not looked at.
      if (dwTypeID == 0) continue;
      for (const auto& need : row.m_NeedItems) {
        if (need.first == dwTypeID) {
          VLMFORGE_TABLE_ERROR_AT(kFunction, L"合成ID[%u] 有重复的物品[%u]\n", dwID, dwTypeID);
          return false;
        }
      }
      const uint8_t byCount = static_cast<uint8_t>(vlm_forge::Cell64(cells[place + 1]));
      if (byCount == 0) {
        VLMFORGE_TABLE_ERROR_AT(kFunction, L"合成ID[%u] 物品[%u]个数必须>[1,255]\n", dwID, dwTypeID);
        return false;
      }
      row.m_NeedItems.emplace_back(dwTypeID, byCount);
    }
  }
  return true;
}

bool CVLMCommon_Table_ItemHeChengMgr::Init() {
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/ItemHeCheng.txt";
  // Recipes are added to what the map already holds, and Quit keeps them, so loading the same file
  // again fails on its first repeated id.
  return CVLMCommon_Table_ItemHeCheng::Init(path.c_str(), *this);
}

const CVLMCommon_Table_ItemHeCheng* CVLMCommon_Table_ItemHeChengMgr::Query(uint32_t dwID) const {
  const const_iterator it = find(dwID);
  return it == end() ? nullptr : &it->second;
}

bool CVLMCommon_Table_ItemHeChengMgr::CheckTable() {
  const char* const kFunction = "CVLMCommon_Table_ItemHeChengMgr::CheckTable";
  const CVLMCommon_Table_ItemMgr& items = CVLMCommon::m_TableItemMgr;
  // Walks the shared manager, whichever object the caller has in hand, since the function is
  // static.
  for (const value_type& entry : CVLMCommon::m_ItemHeChengMgr) {
    const CVLMCommon_Table_ItemHeCheng& row = entry.second;
    if (!items.Query(row.m_dwItemTypeID)) {
      VLMFORGE_TABLE_ERROR_AT(kFunction, L"合成ID[%u] 生成物品[%u]未找到\n", row.m_dwID, row.m_dwItemTypeID);
      return false;
    }
    if (row.m_dwTiDaiItemTypeID != 0 && !items.Query(row.m_dwTiDaiItemTypeID)) {
      VLMFORGE_TABLE_ERROR_AT(kFunction, L"合成ID[%u] 材料替代物品[%u]未找到\n", row.m_dwID, row.m_dwTiDaiItemTypeID);
      return false;
    }
    for (const auto& need : row.m_NeedItems) {
      if (!items.Query(need.first)) {
        VLMFORGE_TABLE_ERROR_AT(kFunction, L"合成ID[%u] 需要的物品[%u]未找到\n", row.m_dwID, need.first);
        return false;
      }
    }
  }
  return true;
}
