#pragma once
// Private helpers of the forging tables (strengthening, remodel, souls, dismantling,
// synthesis): cell conversions, the traced error messages, and the loaders and rules that
// twin tables share. Not for use outside common/Table.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <windows.h>

#include "RXKernel_Memory.h"
#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_ItemEquip.h"
#include "VLMCommon_Table_Item.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "tzp_text.h"

namespace vlm_forge {

// Cell conversions of the table reader's rules: the 64-bit and the 32-bit integer
// conversions, truncated by the caller to the field's width, and the real one.
inline int64_t Cell64(const CVLMCommon_TabelCell& cell) { return _wtoi64(cell.c_str()); }
inline int32_t Cell32(const CVLMCommon_TabelCell& cell) { return _wtoi(cell.c_str()); }
inline double CellReal(const CVLMCommon_TabelCell& cell) { return _wtof(cell.c_str()); }

inline std::wstring Wide(const char* text) { return tzp::Utf8ToWide(text ? text : ""); }

// The key of the two chance tables: three whole u32 values (equipment sub-sort, material
// index 0-999, reclaim level for the remodel table), none of them cut to a byte.
typedef std::tuple<uint32_t, uint32_t, uint32_t> GAILV_KEY;

// Loads a chance file of 4 columns (a, b, c, chance) into the map under the key (c, b, a).
// pszReadError is the message of a read failure. False on a read failure or a key that
// is already present (reported with the table error report).
bool LoadGaiLv(const wchar_t* pszPath, std::map<GAILV_KEY, double>& gaiLvs, const char* pszFunction,
               const wchar_t* pszReadError);

// Loads a strengthening cost file (23 columns) into the key-to-cost map; keyOf builds
// the key from sub-sort, colour, level band and reclaim level. False on the first fault.
bool LoadQiangHuaCost(const wchar_t* pszPath, std::map<uint32_t, uint32_t>& costs, const char* pszFunction,
                      uint32_t (*keyOf)(uint8_t, uint8_t, uint8_t, uint8_t));

// The soul cost tables (extraction and attachment) share their loader and their price
// rule; Row has the three costs m_dwShouShi, m_dwWuQi and m_dwFangJu.

// Appends the rows of a 4-column soul cost file (bracket, jewellery, weapon, armour); the
// bracket of each row must equal its position. pszReadError is the read-failure message.
template <class Row>
bool LoadHunCost(const wchar_t* pszPath, std::vector<Row*>& rows, const char* pszFunction, const wchar_t* pszReadError);

// The cost for an equipment type id: 0xFFFFFFFF for an id that is not equipment, not in
// the item table, of a level past the last bracket or of a sub-sort that is neither
// jewellery, weapon nor armour.
template <class Row>
uint32_t HunCost(const std::vector<Row*>& rows, uint32_t dwTypeID);

}  // namespace vlm_forge

// A table error whose message begins with the block that names the reporting function,
// its source file and line. The format is a wide literal without that block.
#define VLMFORGE_TABLE_ERROR_AT(function, format, ...)                                                       \
  VLMCOMMON_TABLE_ERROR(function, L"函数[%s]\n文件[%s %d行]\n " format, ::vlm_forge::Wide(function).c_str(), \
                        ::vlm_forge::Wide(CVLMCommon::SourceName(__FILE__).c_str()).c_str(), __LINE__, ##__VA_ARGS__)

// The same block in a level-2 line alone (no trace, no call stack).
#define VLMFORGE_ERROR_LINE_AT(function, format, ...)                                                               \
  CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"函数[%s]\n文件[%s %d行]\n " format, ::vlm_forge::Wide(function).c_str(), \
                  ::vlm_forge::Wide(CVLMCommon::SourceName(__FILE__).c_str()).c_str(), __LINE__, ##__VA_ARGS__)

// Template definitions ------------------------------------------------------------------

namespace vlm_forge {

template <class Row>
bool LoadHunCost(const wchar_t* pszPath, std::vector<Row*>& rows, const char* pszFunction,
                 const wchar_t* pszReadError) {
  const uint32_t dwColumns = 4;
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(pszPath, cells, dwColumns, true)) {
    VLMCOMMON_TABLE_ERROR(pszFunction, L"%s", pszReadError);
    return false;
  }
  for (size_t at = 0; at + dwColumns <= cells.size(); at += dwColumns) {
    if (Cell64(cells[at]) != static_cast<int64_t>(rows.size())) {
      VLMCOMMON_TABLE_ERROR(pszFunction, L"等级必须[0,1,2, ...) 一个都不能少\n");
      return false;
    }
    Row* pRow = RX_NEW(Row, 1);
    if (!pRow) return false;
    rows.push_back(pRow);
    pRow->m_dwShouShi = static_cast<uint32_t>(Cell64(cells[at + 1]));
    pRow->m_dwWuQi = static_cast<uint32_t>(Cell64(cells[at + 2]));
    pRow->m_dwFangJu = static_cast<uint32_t>(Cell64(cells[at + 3]));
  }
  return true;
}

template <class Row>
uint32_t HunCost(const std::vector<Row*>& rows, uint32_t dwTypeID) {
  const uint32_t dwNone = 0xFFFFFFFFu;
  if (CVLMCommon_Item::Sort(dwTypeID) != CVLMCommon_Item::SORT_EQUIP) return dwNone;
  const CVLMCommon_Table_Item* pItem = CVLMCommon::m_TableItemMgr.Query(dwTypeID);
  if (!pItem) return dwNone;
  const size_t bracket = pItem->m_wLevel / 10;
  if (bracket >= rows.size()) return dwNone;
  const Row& row = *rows[bracket];
  const uint8_t bySubSort = CVLMCommon_Item::SubSort(dwTypeID);
  if (CVLMCommon_ItemEquip::IsShouShi(bySubSort)) return row.m_dwShouShi;
  if (CVLMCommon_ItemEquip::IsWuQi(bySubSort)) return row.m_dwWuQi;
  if (CVLMCommon_ItemEquip::IsFangJu(bySubSort)) return row.m_dwFangJu;
  return dwNone;
}

}  // namespace vlm_forge
