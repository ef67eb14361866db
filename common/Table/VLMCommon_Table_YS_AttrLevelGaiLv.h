#pragma once
// The soul gem table: per attribute type (0-8) and soul strengthening level (0-4) an extra
// ratio for each gem level 0-9. Lookups do not check their indices.
#include <cstdint>

class CVLMCommon_Table_YS_AttrLevelGaiLvMgr {
public:
  static constexpr uint32_t msc_dwColumn = 4;
  static constexpr uint32_t msc_dwTypeMax = 9;
  static constexpr uint32_t msc_dwQiangHuaLevelMax = 5;
  static constexpr uint32_t msc_dwBaoShiLevelMax = 10;
  typedef double RATIOS[msc_dwBaoShiLevelMax];

  // Loads "/common/YS_AttrLevelGaiLv.txt". False on a read failure, an index out of
  // range, a repeated cell or a zero ratio.
  bool Init();
  const RATIOS& Query(uint32_t dwType, uint32_t dwLevel) const { return m_dRatios[dwType][dwLevel]; }
  // Every ratio at least 0.0.
  bool CheckTable();
  void Quit() {}

  double m_dRatios[msc_dwTypeMax][msc_dwQiangHuaLevelMax][msc_dwBaoShiLevelMax] = {};
};
