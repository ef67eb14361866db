#pragma once
// The blueprint part of an item instance (sort 9): no data of its own; which equipment a
// soul-refining blueprint may be used on.
#include <cstdint>

class CVLMCommon_ItemTuZhi {
public:
  CVLMCommon_ItemTuZhi() = default;
  CVLMCommon_ItemTuZhi(const CVLMCommon_ItemTuZhi&) = default;
  CVLMCommon_ItemTuZhi& operator=(const CVLMCommon_ItemTuZhi&) = default;
  virtual ~CVLMCommon_ItemTuZhi();

  // "通用练魂的图纸" ... "鉴定回退图纸" for sub-sorts 1-6; "未知" otherwise.
  static const wchar_t* GetSubSortStr(uint32_t dwSubSort);
  // Synthesis blueprints: sub-sorts 7 to 10.
  static bool IsHeChengTuZhi(uint8_t bySubSort) { return bySubSort >= 7 && bySubSort <= 10; }
  // Whether a blueprint of the sub-sort may be used on the item: only equipment (sort 5);
  // sub-sort 1 any equipment, 2 weapons, 3 armour, 4 jewellery, others nothing.
  static bool CanUseForItem(uint8_t bySubSort, uint32_t dwItemTypeID);
};
