#pragma once
// The NPC aspect: the NPC counterpart of the player aspect. Actor classes of NPCs derive
// from the creature aspect first and from this one second. Copies take every field.
#include <cstdint>
#include <map>

class CVLMCommon_NPC {
public:
  static constexpr double msc_dSpeedMax = 300.0;           // highest walking speed of an NPC
  static constexpr uint32_t msc_dwPieceTitleLegthMax = 32;     // length of an NPC title
  static constexpr uint32_t msc_dwPlusDropIDCountMax = 10;     // extra drop ids of an NPC

  CVLMCommon_NPC() : m_dwNPCTypeID(0), m_dwResID(0) {}
  virtual ~CVLMCommon_NPC() {}

  uint32_t m_dwNPCTypeID;                // key of the NPC's rows in the NPC tables
  uint32_t m_dwResID;                    // the NPC's look
  std::map<uint32_t, double> m_mapTime;  // per id a time value kept by the owner
};
