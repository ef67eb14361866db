/*
 * Loads the exchange entries and an index from each shop to the entries it offers. Entries sit in
 * a vector, and the shop sets hold positions in it, so the vector must keep its order. CheckTable
 * looks items up in the item table, which therefore has to be loaded first.
 */
#include "VLMCommon_Table_ShopItem.h"

#include <windows.h>

#include <string>

#include "VLMCommon.h"
#include "VLMCommon_Table_ItemMgr.h"

CVLMCommon_Table_ShopItemMgr CVLMCommon::m_TableShopItemMgr;

namespace {

uint32_t Cell64(const CVLMCommon_TabelCell& cell) { return static_cast<uint32_t>(_wtoi64(cell.c_str())); }

}  // namespace

bool CVLMCommon_Table_ShopItemMgr::Init() {
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/ShopItem.txt";
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(path.c_str(), cells, msc_dwColumn, true)) {
    VLMCOMMON_TABLE_ERROR("CVLMCommon_Table_ShopItemMgr::Init", L"表[%s]读取出错", path.c_str());
    return false;
  }
  for (size_t at = 0; at + msc_dwColumn <= cells.size(); at += msc_dwColumn) {
    ShopItem::CItem item;
    item.m_dwNeedItemTypeID = Cell64(cells[at]);
    item.m_wNeedCount = static_cast<uint16_t>(Cell64(cells[at + 1]));
    item.m_dwItemTypeID = Cell64(cells[at + 2]);
    item.m_bBind = _wtoi64(cells[at + 3].c_str()) != 0;
    // Taken before push_back, so it is the position the entry is about to get.
    const uint32_t dwIndex = static_cast<uint32_t>(m_Items.size());
    m_Items.push_back(item);
    const std::wstring_view shops = cells[at + 4];
    // An entry without shops keeps its index and can still be read through Query.
    if (shops == L"0") continue;
    size_t from = 0;
    // Cuts the text at each slash: "12//7" gives 12, an empty piece that is skipped, then 7. At
    // the last piece to equals the size, so from passes it and the loop ends.
    while (from <= shops.size()) {
      size_t to = shops.find(L'/', from);
      if (to == std::wstring_view::npos) to = shops.size();
      if (to > from) m_Shops[static_cast<uint32_t>(_wtoi64(std::wstring(shops.substr(from, to - from)).c_str()))].insert(dwIndex);
      from = to + 1;
    }
  }
  return true;
}

// Unknown shops share the one empty set, so the caller gets a valid reference and the map gains no
// entry.
const std::set<uint32_t>& CVLMCommon_Table_ShopItemMgr::QueryItemIDs(uint32_t dwShopID) const {
  const auto it = m_Shops.find(dwShopID);
  return it == m_Shops.end() ? m_Empty : it->second;
}

bool CVLMCommon_Table_ShopItemMgr::Have(uint32_t dwShopID, uint32_t dwIndex) const {
  const auto it = m_Shops.find(dwShopID);
  return it != m_Shops.end() && it->second.count(dwIndex) != 0;
}

bool CVLMCommon_Table_ShopItemMgr::CheckTable() const {
  const char* const kFunction = "CVLMCommon_Table_ShopItemMgr::CheckTable";
  for (size_t i = 0; i < m_Items.size(); ++i) {
    const ShopItem::CItem& item = m_Items[i];
    const uint32_t dwLine = static_cast<uint32_t>(i) + 2;
    if (!CVLMCommon::m_TableItemMgr.Query(item.m_dwNeedItemTypeID)) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"行[%u] 需要的物品[%u]未找到", dwLine, item.m_dwNeedItemTypeID);
      return false;
    }
    if (item.m_wNeedCount == 0) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"行[%u] 物品[%u]需要个数必须>0", dwLine, item.m_dwNeedItemTypeID);
      return false;
    }
    if (!CVLMCommon::m_TableItemMgr.Query(item.m_dwItemTypeID)) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"行[%u] 获得物品[%u]未找到", dwLine, item.m_dwItemTypeID);
      return false;
    }
  }
  return true;
}
