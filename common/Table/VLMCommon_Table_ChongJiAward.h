#pragma once
// The level-rush awards: per row a required level, required total seconds and one item
// group per profession 0-3. A level index (levels 0-69) is filled by CheckTable.
#include <cstdint>
#include <vector>

#include "VLMCommon_Table_AwardItem.h"

class CVLMCommon_Table_ChongJiAward {
public:
  static constexpr uint32_t msc_dwProfessionCount = 4;

  CVLMCommon_Table_ChongJiAward() : m_wLevel(0), m_dwSeconds(0), m_dwBit(0) {}

  uint16_t m_wLevel;
  uint32_t m_dwSeconds;
  AWARDITEM_VECTOR m_vecItems[msc_dwProfessionCount];
  uint32_t m_dwBit;  // claim bit: 1 << (position % 32)
};

class CVLMCommon_Table_ChongJiAwardMgr {
public:
  static constexpr uint32_t msc_dwColumn = 62;
  static constexpr uint32_t msc_dwAwardItemCountMax = CVLMCommon_Table_AwardItem::msc_dwAwardItemCountMax;
  static constexpr uint32_t msc_dwLevelMax = 70;
  static constexpr uint32_t msc_dwNoRow = 0xFFFFFFFFu;

  CVLMCommon_Table_ChongJiAwardMgr();

  // Loads "/common/ChongJiAward.txt"; false on a read failure.
  bool Init();
  const CVLMCommon_Table_ChongJiAward* Query(uint32_t dwPos) const {
    return dwPos < m_vecRows.size() ? &m_vecRows[dwPos] : nullptr;
  }
  // The row of a level; null for a level without a row, for 70 and above, and for every
  // level before CheckTable has run.
  const CVLMCommon_Table_ChongJiAward* QueryByLevel(uint16_t wLevel) const { return Query(GetLevelIndex(wLevel)); }
  // At most 8 rows, levels 1-69 rising, seconds not falling, the items; fills the index.
  bool CheckTable();
  void Quit() {}

  std::vector<CVLMCommon_Table_ChongJiAward> m_vecRows;
  uint32_t m_dwLevelIndex[msc_dwLevelMax];

private:
  uint32_t GetLevelIndex(uint16_t wLevel) const { return wLevel < msc_dwLevelMax ? m_dwLevelIndex[wLevel] : msc_dwNoRow; }
};
