#pragma once
// The sign-in awards: per row a sign-in count and its items.
// Rows by value in file order; the rows stay until the manager is destroyed.
#include <cstdint>
#include <vector>

#include "VLMCommon_Table_AwardItem.h"

class CVLMCommon_Table_QianDao {
public:
  CVLMCommon_Table_QianDao() : m_dwCount(0) {}

  uint32_t m_dwCount;  // sign-in count
  AWARDITEM_VECTOR m_vecItems;
};

class CVLMCommon_Table_QianDaoMgr {
public:
  static constexpr uint32_t msc_dwColumn = 16;
  static constexpr uint32_t msc_dwAwardItemCountMax = CVLMCommon_Table_AwardItem::msc_dwAwardItemCountMax;

  // Loads "/common/QianDao.txt"; false on a read failure.
  bool Init();
  // The row at a position, or null past the last row.
  const CVLMCommon_Table_QianDao* Query(uint32_t dwPos) const { return dwPos < m_vecRows.size() ? &m_vecRows[dwPos] : nullptr; }
  // The largest sign-in count of all rows (0 when empty).
  uint32_t GetMaxCount() const { return m_dwMaxCount; }
  bool CheckTable();
  void Quit() {}

  uint32_t m_dwMaxCount = 0;
  std::vector<CVLMCommon_Table_QianDao> m_vecRows;
};
