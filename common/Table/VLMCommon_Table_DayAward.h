#pragma once
// The daily login awards: per row a login day and its items.
// Rows by value in file order; the rows stay until the manager is destroyed.
#include <cstdint>
#include <vector>

#include "VLMCommon_Table_AwardItem.h"

class CVLMCommon_Table_DayAward {
public:
  CVLMCommon_Table_DayAward() : m_dwDiffDay(0) {}

  uint32_t m_dwDiffDay;  // login day (days since the first login)
  AWARDITEM_VECTOR m_vecItems;
};

class CVLMCommon_Table_DayAwardMgr {
public:
  static constexpr uint32_t msc_dwColumn = 16;
  static constexpr uint32_t msc_dwAwardItemCountMax = CVLMCommon_Table_AwardItem::msc_dwAwardItemCountMax;

  // Loads "/common/DayAward.txt"; false on a read failure.
  bool Init();
  // The row at a position, or null past the last row.
  const CVLMCommon_Table_DayAward* Query(uint32_t dwPos) const { return dwPos < m_vecRows.size() ? &m_vecRows[dwPos] : nullptr; }
  // The first row in file order of a login day, or null.
  const CVLMCommon_Table_DayAward* QueryByDiffDay(uint32_t dwDiffDay) const;
  // At most 32 rows, each login day once, and the items.
  bool CheckTable();
  void Quit() {}

  std::vector<CVLMCommon_Table_DayAward> m_vecRows;
};
