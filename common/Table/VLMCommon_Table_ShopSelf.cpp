/*
 * Keeps the shop's item list in two stages: Init collects ids, and CheckTable swaps them for item
 * rows once the item table is loaded. The rows are borrowed pointers, valid only while the item
 * table keeps them.
 */
#include "VLMCommon_Table_ShopSelf.h"

#include <windows.h>

#include <string>

#include "VLMCommon.h"
#include "VLMCommon_Table_ItemMgr.h"

CVLMCommon_Table_ShopSelfMgr CVLMCommon::m_TableShopSelfMgr;

bool CVLMCommon_Table_ShopSelfMgr::Init() {
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/ShopSelf.txt";
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(path.c_str(), cells, msc_dwColumn, true)) {
    VLMCOMMON_TABLE_ERROR("CVLMCommon_Table_ShopSelfMgr::Init", L"表[%s]读取出错", path.c_str());
    return false;
  }
  for (const CVLMCommon_TabelCell& cell : cells) m_IDs.push_back(static_cast<uint32_t>(_wtoi64(cell.c_str())));
  return true;
}

// Also null for every index before CheckTable has run.
const CVLMCommon_Table_Item* CVLMCommon_Table_ShopSelfMgr::QueryTable(uint32_t dwIndex) const {
  return dwIndex < m_Items.size() ? m_Items[dwIndex] : nullptr;
}

bool CVLMCommon_Table_ShopSelfMgr::CheckTable() {
  for (uint32_t dwID : m_IDs) {
    const CVLMCommon_Table_Item* pItem = CVLMCommon::m_TableItemMgr.Query(dwID);
    if (!pItem) {
      VLMCOMMON_TABLE_ERROR("CVLMCommon_Table_ShopSelfMgr::CheckTable", L"未找到物品[%u]", dwID);
      return false;
    }
    m_Items.push_back(pItem);
  }
  // Reached only when every id was found, so positions in m_Items match the file order.
  m_IDs.clear();
  return true;
}
