#pragma once
// The soul attribute-level table: per soul index (0-2), attribute type (0-8) and soul
// strengthening level (0-5) the ratio of the soul's attribute that passes to the player,
// and an integer value of the same cell. Lookups do not check their indices.
#include <cstdint>

class CVLMCommon_Table_YS_AttrLevelMgr {
public:
  static constexpr uint32_t msc_dwColumn = 5;
  static constexpr uint32_t msc_dwYuanShenMax = 3;
  static constexpr uint32_t msc_dwTypeMax = 9;
  static constexpr uint32_t msc_dwQiangHuaLevelMax = 6;
  typedef double RATIOS[msc_dwTypeMax][msc_dwQiangHuaLevelMax];
  typedef int32_t VALUES[msc_dwTypeMax][msc_dwQiangHuaLevelMax];

  // Loads "/common/YS_AttrLevel.txt". False on a read failure, an index out of range, a
  // repeated cell or a zero ratio.
  bool Init();
  const RATIOS& Query(uint32_t dwYuanShen) const { return m_dRatios[dwYuanShen]; }
  double Query(uint32_t dwYuanShen, uint32_t dwType, uint32_t dwLevel) const {
    return m_dRatios[dwYuanShen][dwType][dwLevel];
  }
  const VALUES& QuerynValue(uint32_t dwYuanShen) const { return m_nValues[dwYuanShen]; }
  // Every ratio within (0.0, 0.5].
  bool CheckTable();
  void Quit() {}

  double m_dRatios[msc_dwYuanShenMax][msc_dwTypeMax][msc_dwQiangHuaLevelMax] = {};
  int32_t m_nValues[msc_dwYuanShenMax][msc_dwTypeMax][msc_dwQiangHuaLevelMax] = {};
};
