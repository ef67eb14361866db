#pragma once
// The bag-slot table: for each of the 147 extra bag slots, unlocked one after another, the
// wait before it opens without payment and the real-money price of opening it at once.
// Lookups do not check their slot numbers: callers keep to 0-147.
#include <cstdint>

class CVLMCommon_Table_BagOpenSlot {
public:
  static constexpr uint32_t msc_dwColumn = 2;

  CVLMCommon_Table_BagOpenSlot() : m_dwTime(0), m_dwRMB(0) {}

  uint32_t m_dwTime;  // seconds of waiting
  uint32_t m_dwRMB;   // price in the real-money currency
};

class CVLMCommon_Table_BagOpenSlotMgr {
public:
  static constexpr uint32_t msc_dwSlotCount = 147;  // extra slots; entry 0 stays empty

  // Loads "/common/BagOpenSlot.txt": exactly 147 data rows, row k for slot k. False on a
  // read failure, more rows (the first 147 stay stored) or fewer.
  bool Init();
  const CVLMCommon_Table_BagOpenSlot* Query(uint32_t dwSlot) const { return &m_Slots[dwSlot]; }
  // The total price of the slots dwOpened + 1 to dwLast; 0 when dwLast is not above
  // dwOpened. dwLast must not exceed 147.
  uint32_t GetRMB(uint32_t dwOpened, uint32_t dwLast) const;
  bool CheckTable() { return true; }
  void Quit() {}

  CVLMCommon_Table_BagOpenSlot m_Slots[msc_dwSlotCount + 1];
};
