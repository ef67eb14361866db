#pragma once
// The novice-goal awards: row k holds the items of novice-goal type k.
// Rows by value in file order; the rows stay until the manager is destroyed.
#include <cstdint>
#include <vector>

#include "VLMCommon_Table_AwardItem.h"

class CVLMCommon_Table_XinShouIntentAward {
public:
  CVLMCommon_Table_XinShouIntentAward() : m_dwType(0) {}

  uint32_t m_dwType;  // novice-goal type, equal to the row's position
  AWARDITEM_VECTOR m_vecItems;
};

class CVLMCommon_Table_XinShouIntentAwardMgr {
public:
  static constexpr uint32_t msc_dwColumn = 16;
  static constexpr uint32_t msc_dwAwardItemCountMax = CVLMCommon_Table_AwardItem::msc_dwAwardItemCountMax;

  // Loads "/common/XinShouIntentAward.txt"; false on a read failure.
  bool Init();
  // The row at a position, or null past the last row.
  const CVLMCommon_Table_XinShouIntentAward* Query(uint32_t dwPos) const { return dwPos < m_vecRows.size() ? &m_vecRows[dwPos] : nullptr; }
  bool CheckTable();
  void Quit() {}

  std::vector<CVLMCommon_Table_XinShouIntentAward> m_vecRows;
};
