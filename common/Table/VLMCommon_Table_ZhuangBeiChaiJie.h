#pragma once
// The dismantling table: the items that dismantling an equipment item gives, by its
// sub-sort and reclaim level.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class CVLMCommon_Table_ZhuangBeiChaiJie {
public:
  static constexpr uint32_t msc_dwCOLUMNS_Max = 14;
  static constexpr uint32_t msc_dwItemTypeMax = 6;  // outputs a row can name

  CVLMCommon_Table_ZhuangBeiChaiJie() : m_dwTotalCount(0) {}

  uint32_t m_dwTotalCount;                            // sum of the output counts
  std::vector<std::pair<uint32_t, uint8_t>> m_Items;  // (item type id, count), in file order
};

// Key CalIndex(sub-sort, reclaim level) to row.
class CVLMCommon_Table_ZhuangBeiChaiJieMgr : public std::map<uint16_t, CVLMCommon_Table_ZhuangBeiChaiJie> {
public:
  // Loads "/common/ZhuangBeiChaiJie.txt". Outputs whose type id or count is 0 are
  // dropped. False on a read failure or a repeated sub-sort/level (rows stored before it
  // stay).
  bool Init();
  // bySubSort | byReclaimLevel << 8.
  static uint16_t CalIndex(uint8_t bySubSort, uint8_t byReclaimLevel);
  // The row, or null.
  const CVLMCommon_Table_ZhuangBeiChaiJie* Query(uint16_t wKey) const;
  const CVLMCommon_Table_ZhuangBeiChaiJie* Query(uint8_t bySubSort, uint8_t byReclaimLevel) const;
  // Every row must give something, and every output must be an item of the item table
  // that stacks 1 to a slot; stops at the first fault.
  bool CheckTable() const;
  // Keeps the rows: they go with the manager.
  void Quit() {}
};
