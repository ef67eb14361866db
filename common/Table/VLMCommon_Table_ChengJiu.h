#pragma once
// The achievement table: for each achievement kind (a bit of the player's achievement
// set) its reputation value, score and up to four attribute bonuses. A fixed array of 118
// records indexed by kind; never emptied before unload.
#include <cstdint>
#include <string>

class CVLMCommon_Table_ChengJiu {
public:
  static constexpr uint32_t msc_dwColumns = 12;
  static constexpr uint32_t msc_dwAttrMax = 4;
  static constexpr uint32_t msc_dwAttrTypeMax = 7;  // attribute types 0-6

  CVLMCommon_Table_ChengJiu()
      : m_dwType(0), m_dwValue(0), m_dwScore(0), m_dwValue4(0), m_byAttrTypes{0, 0, 0, 0}, m_dwAttrValues{0, 0, 0, 0} {}

  // Reads the file into records 0, 1, 2 ... of pRecords (dwCount of them). False on a
  // read failure or more rows than records (the first dwCount stay).
  static bool Init(const std::wstring& path, CVLMCommon_Table_ChengJiu* pRecords, uint32_t dwCount);

  uint32_t m_dwType;   // achievement kind
  uint32_t m_dwValue;  // reputation value
  uint32_t m_dwScore;
  uint32_t m_dwValue4;  // kept
  uint8_t m_byAttrTypes[msc_dwAttrMax];
  uint32_t m_dwAttrValues[msc_dwAttrMax];
};

class CVLMCommon_Table_ChengJiuMgr {
public:
  static constexpr uint32_t msc_dwCount = 118;

  // Loads "/common/ChengJiu.txt"; false on a read failure or more than 118 rows.
  bool Init();
  // The record of a kind; the kind must be below 118.
  const CVLMCommon_Table_ChengJiu* Query(uint32_t dwType) const { return &m_Records[dwType]; }
  uint32_t QueryValueByChengJiu(uint32_t eType) const { return m_Records[eType].m_dwValue; }
  // Record k must hold kind k and attribute types below 7.
  bool CheckTable();
  void Quit() {}

  CVLMCommon_Table_ChengJiu m_Records[msc_dwCount];
};
