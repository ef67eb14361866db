/*
 * Maps a sub-sort and reclaim level, packed into one 16-bit key, to the items that dismantling
 * gives. Init reads the key cells and up to six outputs per row, dropping the empty ones and
 * summing the counts. Both Query forms end in the same find, so a lookup for an unknown key adds
 * no row. CheckTable unpacks the keys again for its messages and looks the outputs up in the item
 * table, which therefore has to be loaded before it runs.
 */
#include "VLMCommon_Table_ZhuangBeiChaiJie.h"

#include "VLMCommon.h"
#include "VLMCommon_Table_EquipQiangHua_Local.h"

CVLMCommon_Table_ZhuangBeiChaiJieMgr CVLMCommon::m_TableZhuangBeiChaiJieMgr;

bool CVLMCommon_Table_ZhuangBeiChaiJieMgr::Init() {
  const char* const kFunction = "CVLMCommon_Table_ZhuangBeiChaiJieMgr::Init";
  const uint32_t dwColumns = CVLMCommon_Table_ZhuangBeiChaiJie::msc_dwCOLUMNS_Max;
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/ZhuangBeiChaiJie.txt";
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(path.c_str(), cells, dwColumns, true)) {
    VLMFORGE_TABLE_ERROR_AT(kFunction, L"表[%s]读取出错\n", path.c_str());
    return false;
  }
  for (size_t at = 0; at + dwColumns <= cells.size(); at += dwColumns) {
    const uint8_t bySubSort = static_cast<uint8_t>(vlm_forge::Cell64(cells[at]));
    const uint8_t byLevel = static_cast<uint8_t>(vlm_forge::Cell64(cells[at + 1]));
    const uint16_t wKey = CalIndex(bySubSort, byLevel);
    if (count(wKey)) {
      VLMFORGE_TABLE_ERROR_AT(kFunction, L"byItemSubsort[%u] byReclaimLevel[%u] 重复\n", bySubSort, byLevel);
      return false;
    }
    // This creates the row before its outputs are read, so a row whose outputs are all dropped
    // still exists with a total of 0, and CheckTable can report it.
    CVLMCommon_Table_ZhuangBeiChaiJie& row = (*this)[wKey];
    for (uint32_t i = 0; i < CVLMCommon_Table_ZhuangBeiChaiJie::msc_dwItemTypeMax; ++i) {
      // After the two key cells come pairs of type id and count: i = 0 reads cells 2 and 3, i = 5
      // reads cells 12 and 13, the last of the 14.
      const uint32_t dwTypeID = static_cast<uint32_t>(vlm_forge::Cell64(cells[at + 2 + 2 * i]));
      const uint8_t byCount = static_cast<uint8_t>(vlm_forge::Cell64(cells[at + 3 + 2 * i]));
      if (dwTypeID == 0 || byCount == 0) continue;
      row.m_Items.emplace_back(dwTypeID, byCount);
      row.m_dwTotalCount += byCount;
    }
  }
  return true;
}

uint16_t CVLMCommon_Table_ZhuangBeiChaiJieMgr::CalIndex(uint8_t bySubSort, uint8_t byReclaimLevel) {
  // The sub-sort takes the low byte and the level the high byte, so no two pairs share a key:
  // sub-sort 3 and level 2 give 3 + 512 = 515. CheckTable splits keys the same way and must change
  // along with this.
  return static_cast<uint16_t>(bySubSort | byReclaimLevel << 8);
}

const CVLMCommon_Table_ZhuangBeiChaiJie* CVLMCommon_Table_ZhuangBeiChaiJieMgr::Query(uint16_t wKey) const {
  const const_iterator it = find(wKey);
  return it == end() ? nullptr : &it->second;
}

const CVLMCommon_Table_ZhuangBeiChaiJie* CVLMCommon_Table_ZhuangBeiChaiJieMgr::Query(uint8_t bySubSort,
                                                                                     uint8_t byReclaimLevel) const {
  return Query(CalIndex(bySubSort, byReclaimLevel));
}

bool CVLMCommon_Table_ZhuangBeiChaiJieMgr::CheckTable() const {
  const char* const kFunction = "CVLMCommon_Table_ZhuangBeiChaiJieMgr::CheckTable";
  for (const value_type& entry : *this) {
    const uint32_t dwSubSort = entry.first & 0xFF;
    const uint32_t dwLevel = entry.first >> 8;
    const CVLMCommon_Table_ZhuangBeiChaiJie& row = entry.second;
    // Init stores only outputs with a count of at least 1, so a total of 0 means that the row has
    // no outputs.
    if (row.m_dwTotalCount == 0) {
      VLMFORGE_TABLE_ERROR_AT(kFunction, L"byItemSubsort[%u] byReclaimLevel[%u] 什么都没拆出\n", dwSubSort, dwLevel);
      return false;
    }
    for (const auto& item : row.m_Items) {
      const CVLMCommon_Table_Item* pItem = CVLMCommon::m_TableItemMgr.Query(item.first);
      if (!pItem) {
        VLMFORGE_TABLE_ERROR_AT(kFunction, L"byItemSubsort[%u] byReclaimLevel[%u] 拆出物品[%u]未找到\n", dwSubSort,
                                dwLevel, item.first);
        return false;
      }
      if (pItem->m_byStackCount != 1) {
        VLMFORGE_TABLE_ERROR_AT(kFunction, L"byItemSubsort[%u] byReclaimLevel[%u] 拆出物品[%u]堆叠数[%u]不是1\n",
                                dwSubSort, dwLevel, item.first, pItem->m_byStackCount);
        return false;
      }
    }
  }
  return true;
}
