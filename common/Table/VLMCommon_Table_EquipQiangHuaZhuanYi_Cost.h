#pragma once
// The strengthening transfer cost table: the money for moving the reclaim level of one
// equipment item to another, by the target's sub-sort, colour and level band and by the
// level moved.
#include <cstdint>
#include <map>

// Key to cost. The key packs four bytes (GetKey); the level band of an equipment level L
// is L / 10 + 1. Lookups answer 0 for a key that the table does not hold.
class CVLMCommon_Table_EquipQiangHuaZhuanYi_CostMgr : public std::map<uint32_t, uint32_t> {
public:
  static constexpr uint32_t msc_dwColumn = 23;

  // Loads "/common/EquipQiangHuaZhuanYi_Cost.txt" under the table folder. False on a read
  // failure, a repeated sub-sort/colour/band row or a cost of 0 (the entries stored
  // before the fault stay).
  bool Init();
  // bySubSort | byColor << 8 | byLevelBand << 16 | byReclaimLevel << 24.
  static uint32_t GetKey(uint8_t bySubSort, uint8_t byColor, uint8_t byLevelBand, uint8_t byReclaimLevel);
  uint32_t Query(uint32_t dwKey) const;
  // The cost of the step from byReclaimLevel for equipment of level wLevel.
  uint32_t Query(uint8_t bySubSort, uint8_t byColor, uint16_t wLevel, uint8_t byReclaimLevel) const;
  bool CheckTable();
  // Keeps the entries: they go with the manager.
  void Quit();
};
