#pragma once
// The meridian edge-attribute table: seven entries per meridian table type (only type 0
// exists). Entry 0 gives the bonus of each meridian grade, entries 1-6 the bonus of
// colour 1-6 by the number of edges lit in that colour; value 0 is always 0.
#include <cstdint>

namespace JingMai {
// One attribute entry; built with all numbers 0.
class CBianAttr {
public:
  static constexpr uint32_t msc_dwValueCount = 17;

  CBianAttr() : m_dwAttr(0), m_nValues{} {}

  uint32_t m_dwAttr;
  int32_t m_nValues[msc_dwValueCount];  // value n: grade n, or n lit edges of the colour
};
}  // namespace JingMai

class CVLMCommon_Table_JingMaiBianActiveAttrMgr {
public:
  static constexpr uint32_t msc_dwColumn = 17;
  static constexpr uint32_t msc_dwTypeMax = 1;
  static constexpr uint32_t msc_dwAttrCount = 7;

  // Loads "/common/JingMaiBianActiveAttr.txt": at most seven rows, row k for entry k.
  // False on a read failure or an eighth row.
  bool Init();
  // The seven entries of a meridian table type; only type 0 exists, the argument is not
  // checked.
  const JingMai::CBianAttr (&Query(uint32_t dwType) const)[msc_dwAttrCount] { return m_Attrs[dwType]; }
  bool CheckTable() { return true; }
  void Quit() {}

  JingMai::CBianAttr m_Attrs[msc_dwTypeMax][msc_dwAttrCount];
};
