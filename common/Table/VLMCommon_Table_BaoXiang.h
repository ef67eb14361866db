#pragma once
// The treasure-chest table: for every chest id the entries it can yield, one chosen per
// draw by weight. CheckTable validates the table and turns each chest's weights into
// running sums with their total; a host that draws runs it once first, then draws r
// evenly from 1 to GetMaxRandom and takes GetItemData(r).
#include <cstdint>
#include <vector>

namespace BaoXiang {

// One chest entry (one file row).
struct CItemData {
  CItemData()
      : m_dwID(0),
        m_dwWeight(0),
        m_dwItemTypeID(0),
        m_byCount(0),
        m_bFlag(false),
        m_byQiangHuaLevel(0),
        m_byQuality(0),
        m_dwValue(0) {}

  uint32_t m_dwID;            // the chest
  uint32_t m_dwWeight;        // as read; after CheckTable the running sum up to this entry
  uint32_t m_dwItemTypeID;    // the item yielded
  uint8_t m_byCount;          // how many of it
  bool m_bFlag;               // kept
  uint8_t m_byQiangHuaLevel;  // 0, or up to 20 (equipment) or 5 (mounts)
  uint8_t m_byQuality;        // 0, or 1-4 for purple equipment
  uint32_t m_dwValue;         // kept
};

}  // namespace BaoXiang

class CVLMCommon_Table_BaoXiang {
public:
  CVLMCommon_Table_BaoXiang() : m_dwMaxRandom(0) {}

  // The chest's total weight; 0 before CheckTable.
  uint32_t GetMaxRandom() const { return m_dwMaxRandom; }
  // The first entry whose weight field is at least r, or null.
  const BaoXiang::CItemData* GetItemData(uint32_t r) const;

  uint32_t m_dwMaxRandom;
  std::vector<BaoXiang::CItemData> m_Items;  // in file order
};

// Rows by chest id; row 0 is empty in a valid table.
class CVLMCommon_Table_BaoXiangMgr : public std::vector<CVLMCommon_Table_BaoXiang> {
public:
  static constexpr uint32_t msc_dwColumn = 8;
  static constexpr uint32_t msc_dwWeightMax = 100000;  // highest total weight of a chest

  // Loads "/common/BaoXiang.txt" into rows by chest id (highest id + 1 rows). False on a
  // read failure, or when a chest id exceeds the number of entries of the file (a valid
  // table names every chest from 1 up, so its highest id never does). Nothing else is
  // checked here; a table whose ids are all 0 keeps no entry.
  bool Init();
  // The chest, or null for 0 or an id past the last row.
  const CVLMCommon_Table_BaoXiang* Query(uint32_t dwID) const;
  // Validates every chest against the item table and stores the running sums and totals;
  // stops at the first fault. Meant to run once.
  bool CheckTable();
  void Quit() {}
};
