#pragma once
// The own-shop list: the item type ids that the VIP shop shows, in file order. CheckTable
// turns the ids into item rows: from then on the list is read through QueryTable and Count
// is 0.
#include <cstdint>
#include <vector>

class CVLMCommon_Table_Item;

class CVLMCommon_Table_ShopSelfMgr {
public:
  static constexpr uint32_t msc_dwColumn = 1;

  // Appends the ids of "/common/ShopSelf.txt". False on a read failure.
  bool Init();
  uint32_t Count() const { return static_cast<uint32_t>(m_IDs.size()); }
  // The id at the index; the index must be below Count.
  uint32_t Query(uint32_t dwIndex) const { return m_IDs[dwIndex]; }
  // The item row at the index, or null past the last one.
  const CVLMCommon_Table_Item* QueryTable(uint32_t dwIndex) const;
  // Looks every id up in the item table. On success the rows replace the ids; on the first
  // missing id it reports it and keeps the ids and the rows found so far.
  bool CheckTable();
  void Quit() {}

  std::vector<uint32_t> m_IDs;
  std::vector<const CVLMCommon_Table_Item*> m_Items;
};
