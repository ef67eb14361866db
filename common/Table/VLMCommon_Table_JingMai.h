#pragma once
// The meridian edge table: each edge joins one value slot of one meridian to one value
// slot of another; it is lit in a colour when both ends hold that same non-zero colour.
// Meridian numbers (0-12) and slot numbers (0-3) are checked at load, since they index the
// player's fixed meridian records. One meridian table type exists (0).
#include <cstdint>
#include <vector>

namespace JingMai {
// One edge.
class CBian {
public:
  static constexpr uint8_t msc_byJingMaiMax = 13;  // meridians 0-12
  static constexpr uint8_t msc_bySlotMax = 4;      // value slots 0-3

  CBian() : m_byJingMai1(0), m_byJingMai2(0), m_bySlot1(0), m_bySlot2(0) {}

  uint8_t m_byJingMai1;  // first meridian
  uint8_t m_byJingMai2;  // second meridian
  uint8_t m_bySlot1;     // value slot of the first meridian
  uint8_t m_bySlot2;     // value slot of the second meridian
};
}  // namespace JingMai

class CVLMCommon_Table_JingMaiMgr {
public:
  static constexpr uint32_t msc_dwColumn = 5;
  static constexpr uint32_t msc_dwTypeMax = 1;

  // Loads "/common/JingMai.txt". False on a read failure, a type other than 0, or a
  // meridian or slot number out of range (the edges read before it stay).
  bool Init();
  // The edges of a meridian table type; only type 0 exists, the argument is not checked.
  const std::vector<JingMai::CBian>& Query(uint32_t dwType) const { return m_vecBians[dwType]; }
  bool CheckTable() { return true; }
  void Quit() {}

  std::vector<JingMai::CBian> m_vecBians[msc_dwTypeMax];
};
