#pragma once
// The LingJian strength-grade table: per profession (player sub-sort 0-3) and attribute
// (0-17) a step list of rising thresholds with factors, ending with 2147483647 at factor
// 0.0. Lookups do not check the profession.
#include <cstdint>
#include <vector>

class CVLMCommon_Table_LJStrengthGrade {
public:
  static constexpr uint32_t msc_dwAttrCount = 18;

  std::vector<int32_t> m_vecThresholds[msc_dwAttrCount];
  std::vector<float> m_vecFactors[msc_dwAttrCount];
};

class CVLMCommon_Table_LJStrengthGradeMgr {
public:
  static constexpr uint32_t msc_dwColumn = 4;
  static constexpr uint32_t msc_dwProfessionCount = 4;
  static constexpr int32_t msc_nThresholdEnd = 2147483647;

  // Loads "/common/LJ_StrengthGrade.txt". False on a read failure, a profession or an
  // attribute out of range or a negative factor (no row is kept then).
  bool Init();
  // The sum over the attributes of total * the factor of the first step whose threshold
  // is at least the total, each product truncated.
  uint32_t CalStrengthGrade(uint32_t dwProfession, const int32_t (&nTotals)[CVLMCommon_Table_LJStrengthGrade::msc_dwAttrCount]) const;
  bool CheckTable() { return true; }
  void Quit() {}

  CVLMCommon_Table_LJStrengthGrade m_Rows[msc_dwProfessionCount];
};
