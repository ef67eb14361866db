#pragma once
// A buff's classification, held in the decimal digits of its type id:
// effect (id / 10000000) mod 10, group (id / 100000) mod 100, type (id / 1000) mod 100,
// index id mod 1000; the effect group type is id / 1000.
#include <cstdint>

class CVLMCommon_Buff {
public:
  CVLMCommon_Buff() : m_dwTypeID(0) {}
  explicit CVLMCommon_Buff(uint32_t dwTypeID) : m_dwTypeID(dwTypeID) {}
  virtual ~CVLMCommon_Buff() {}

  static uint16_t Index(uint32_t dwTypeID) { return static_cast<uint16_t>(dwTypeID % 1000); }
  static uint8_t Type(uint32_t dwTypeID) { return static_cast<uint8_t>((dwTypeID / 1000) % 100); }
  static uint8_t Group(uint32_t dwTypeID) { return static_cast<uint8_t>((dwTypeID / 100000) % 100); }
  static uint8_t Effect(uint32_t dwTypeID) { return static_cast<uint8_t>((dwTypeID / 10000000) % 10); }
  static uint32_t EffectGroupType(uint32_t dwTypeID) { return dwTypeID / 1000; }

  uint16_t Index() const { return Index(m_dwTypeID); }
  uint8_t Type() const { return Type(m_dwTypeID); }
  uint8_t Group() const { return Group(m_dwTypeID); }
  uint8_t Effect() const { return Effect(m_dwTypeID); }
  uint32_t EffectGroupType() const { return EffectGroupType(m_dwTypeID); }

  uint32_t m_dwTypeID;
};
