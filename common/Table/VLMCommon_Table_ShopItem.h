#pragma once
// The exchange shop table: entries that give an item for a number of another item, and the
// NPC shops that offer each entry. An entry's index is its position in the file.
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace ShopItem {

// One exchange entry.
struct CItem {
  CItem() : m_dwNeedItemTypeID(0), m_wNeedCount(0), m_dwItemTypeID(0), m_bBind(true) {}

  uint32_t m_dwNeedItemTypeID;  // the item to give
  uint16_t m_wNeedCount;        // how many of it
  uint32_t m_dwItemTypeID;      // the item obtained
  bool m_bBind;                 // the obtained item is bound
};

}  // namespace ShopItem

class CVLMCommon_Table_ShopItemMgr {
public:
  static constexpr uint32_t msc_dwColumn = 5;

  // Loads "/common/ShopItem.txt". The fifth cell lists the entry's shops: exactly "0" for
  // none, else shop ids separated by "/" (two slashes in a row name no extra shop; "00" is
  // shop 0). Values are not checked here (CheckTable does). False on a read failure.
  bool Init();
  // The entry at the index; the index must be below the number of entries (take it from
  // QueryItemIDs).
  const ShopItem::CItem& Query(uint32_t dwIndex) const { return m_Items[dwIndex]; }
  // The entry indices that the shop offers, ascending; empty for a shop no entry names.
  const std::set<uint32_t>& QueryItemIDs(uint32_t dwShopID) const;
  // True when the shop offers the entry.
  bool Have(uint32_t dwShopID, uint32_t dwIndex) const;
  // Every entry's items must be in the item table and its count above 0; stops at the
  // first fault.
  bool CheckTable() const;
  // Keeps the entries: they go with the manager.
  void Quit() {}

  std::map<uint32_t, std::set<uint32_t>> m_Shops;  // shop id to entry indices
  std::vector<ShopItem::CItem> m_Items;
  std::set<uint32_t> m_Empty;
};
