#pragma once
// The award item shared by the activity award tables (sign-in, daily login, novice goals,
// level rush, recharge, pay gift): an item type id, a flag and a count. A group of awards
// is read from 15 cells (five items of three cells); an item whose id is 0 is not stored.
#include <cstdint>
#include <vector>

class CVLMCommon_Table_AwardItem {
public:
  static constexpr uint32_t msc_dwAwardItemCountMax = 5;

  CVLMCommon_Table_AwardItem() : m_dwItemTypeID(0), m_byFlag(0), m_byCount(0) {}

  uint32_t m_dwItemTypeID;
  uint8_t m_byFlag;  // kept; the checks ignore it
  uint8_t m_byCount;
};

typedef std::vector<CVLMCommon_Table_AwardItem> AWARDITEM_VECTOR;
