// The loaders that the twin forging tables share.
#include "VLMCommon_Table_EquipQiangHua_Local.h"

namespace vlm_forge {

bool LoadGaiLv(const wchar_t* pszPath, std::map<GAILV_KEY, double>& gaiLvs, const char* pszFunction,
               const wchar_t* pszReadError) {
  const uint32_t dwColumns = 4;
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(pszPath, cells, dwColumns, true)) {
    // The message goes in as an argument, so a percent sign in it is not read as a format.
    VLMFORGE_TABLE_ERROR_AT(pszFunction, L"%s", pszReadError);
    return false;
  }
  for (size_t at = 0; at + dwColumns <= cells.size(); at += dwColumns) {
    const uint32_t a = static_cast<uint32_t>(Cell64(cells[at]));
    const uint32_t b = static_cast<uint32_t>(Cell64(cells[at + 1]));
    const uint32_t c = static_cast<uint32_t>(Cell64(cells[at + 2]));
    // The columns are reversed in the key: a row 1, 2, 3 is found under (3, 2, 1).
    const GAILV_KEY key(c, b, a);
    // This must come before the assignment below, which would silently overwrite the older chance.
    // Keys left from an earlier load count as repeats too.
    if (gaiLvs.count(key)) {
      VLMFORGE_TABLE_ERROR_AT(pszFunction, L"[%u][%u][%u] 重复\n", a, b, c);
      return false;
    }
    gaiLvs[key] = CellReal(cells[at + 3]);
  }
  return true;
}

bool LoadQiangHuaCost(const wchar_t* pszPath, std::map<uint32_t, uint32_t>& costs, const char* pszFunction,
                      uint32_t (*keyOf)(uint8_t, uint8_t, uint8_t, uint8_t)) {
  // Three key columns followed by one cost column for each of the 20 reclaim levels.
  const uint32_t dwColumns = 23;
  const uint8_t byLevels = 20;
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(pszPath, cells, dwColumns, true)) {
    VLMFORGE_TABLE_ERROR_AT(pszFunction, L"表[%s]读取出错\n", pszPath);
    return false;
  }
  for (size_t at = 0; at + dwColumns <= cells.size(); at += dwColumns) {
    const uint8_t bySubSort = static_cast<uint8_t>(Cell32(cells[at]));
    const uint8_t byColor = static_cast<uint8_t>(Cell32(cells[at + 1]));
    const uint8_t byBand = static_cast<uint8_t>(Cell32(cells[at + 2]));
    for (uint8_t i = 0; i < byLevels; ++i) {
      // The cost in column 3 + i belongs to reclaim level i, so levels 0 to 19 get entries and
      // level 20 gets none.
      const uint32_t dwKey = keyOf(bySubSort, byColor, byBand, i);
      if (costs.count(dwKey)) {
        VLMFORGE_TABLE_ERROR_AT(pszFunction, L"数据重复 装备子类型[%u] 颜色[%u] 等阶[%u] 数据重复\n", bySubSort,
                                byColor, byBand);
        return false;
      }
      const uint32_t dwCost = static_cast<uint32_t>(Cell64(cells[at + 3 + i]));
      // Stored before the check, so a faulty 0 stays in the map after the failure.
      costs[dwKey] = dwCost;
      if (dwCost == 0) {
        VLMFORGE_TABLE_ERROR_AT(pszFunction, L"数据重复 装备子类型[%u] 颜色[%u] 等阶[%u] 强化[%u] 花费必须>0\n",
                                bySubSort, byColor, byBand, i);
        return false;
      }
    }
  }
  return true;
}

}  // namespace vlm_forge
