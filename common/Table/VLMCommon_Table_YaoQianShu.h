#pragma once
// The money-tree tables: by hero level (1-69) the money and true energy (ZhenQi) that one
// use of the tree yields; by the number of the use within a day (1-50) its cost and the
// chance, in ten-thousandths, that it costs nothing. Index 0 of every array stays 0.
// Lookups do not check their arguments: callers keep to 0-69 and 0-50.
#include <cstdint>

class CVLMCommon_Table_YaoQianShuMgr {
public:
  static constexpr uint32_t msc_dwColumn = 2;
  static constexpr uint32_t msc_dwLevelMax = 69;
  static constexpr uint32_t msc_dwDayCountMax = 50;
  static constexpr uint32_t msc_dwGaiLvMax = 10000;

  CVLMCommon_Table_YaoQianShuMgr();

  // Loads "/common/YaoQianShu_Level2Money.txt" (exactly 69 rows), then
  // "/common/YaoQianShu_DayCount2Money.txt" (exactly 50 rows); the second is not read
  // when the first fails. Values are not checked here (CheckTable does).
  bool Init();
  uint32_t Level2Money(uint32_t dwLevel) const { return m_dwLevel2Money[dwLevel]; }
  uint32_t Level2ZhenQi(uint32_t dwLevel) const { return m_dwLevel2ZhenQi[dwLevel]; }
  uint32_t DayCount2Money(uint32_t dwCount) const { return m_dwDayCount2Money[dwCount]; }
  uint32_t DayCount2GaiLv(uint32_t dwCount) const { return m_dwDayCount2GaiLv[dwCount]; }
  // Every free chance must be 0 to 10000; the first that is not is reported.
  bool CheckTable();
  void Quit() {}

  uint32_t m_dwLevel2Money[msc_dwLevelMax + 1];
  uint32_t m_dwLevel2ZhenQi[msc_dwLevelMax + 1];
  uint32_t m_dwDayCount2Money[msc_dwDayCountMax + 1];
  uint32_t m_dwDayCount2GaiLv[msc_dwDayCountMax + 1];

private:
  bool LoadLevel2Money();
  bool LoadDayCount2Money();
};
