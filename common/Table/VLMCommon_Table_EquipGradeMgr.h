#pragma once
// The equipment grade table ("/common/EquipGrade.txt"): per player class 0-3 the weights
// of the five base and fourteen plus attributes in the equipment score. Data row r gives
// class r; a class without a row keeps weight 0. Filled once, never emptied.
#include <cstdint>

#include "VLMCommon_ItemEquip.h"

class CVLMCommon_Table_EquipGradeMgr {
public:
  static constexpr uint32_t msc_dwColumn = 19;
  static constexpr uint32_t msc_dwClassCount = 4;

  CVLMCommon_Table_EquipGradeMgr();

  // Loads the file; false after a read failure or a fifth data row (reported).
  bool Init();
  // Sum of base[i] x base weight and plus[j] x plus weight of the class, clamped to
  // [0, 4294967295] and truncated. 0 for a class outside 0-3 or a null array.
  uint32_t Grade(uint32_t dwClass, const uint32_t* pBase, const uint32_t* pPlus) const;
  // True when no weight is negative; the first negative weight is reported.
  bool CheckTable() const;
  // Does nothing: the weights stay until the library unloads.
  void Quit() {}

  double m_dBase[msc_dwClassCount][CVLMCommon_ItemEquip::BASE_ATTR_MAX];
  double m_dPlus[msc_dwClassCount][CVLMCommon_ItemEquip::msc_dwPlusAttrCount];
};
