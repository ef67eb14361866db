// The blueprint part of an item instance.
#include "VLMCommon_ItemTuZhi.h"

#include "VLMCommon_Item.h"
#include "VLMCommon_ItemEquip.h"

// Names the blueprint sub-sorts and decides which equipment a blueprint fits, first by the item's
// sort and then by the equipment class read from its type id.
CVLMCommon_ItemTuZhi::~CVLMCommon_ItemTuZhi() = default;

const wchar_t* CVLMCommon_ItemTuZhi::GetSubSortStr(uint32_t dwSubSort) {
  switch (dwSubSort) {
    case 1: return L"通用练魂的图纸";
    case 2: return L"武器练魂图纸";
    case 3: return L"防具练魂图纸";
    case 4: return L"首饰练魂图纸";
    case 5: return L".鉴定锁定属性条目图纸";
    case 6: return L"鉴定回退图纸";
    default: return L"未知";
  }
}

bool CVLMCommon_ItemTuZhi::CanUseForItem(uint8_t bySubSort, uint32_t dwItemTypeID) {
  if (CVLMCommon_Item::Sort(dwItemTypeID) != CVLMCommon_Item::SORT_EQUIP) return false;
  switch (bySubSort) {
    case 1: return true;
    case 2: return CVLMCommon_ItemEquip::IsWuQiByTypeID(dwItemTypeID);
    case 3: return CVLMCommon_ItemEquip::IsFangJuByTypeID(dwItemTypeID);
    case 4: return CVLMCommon_ItemEquip::IsShouShiByTypeID(dwItemTypeID);
    // Sub-sorts 5 and 6 have names above but still land here, as do the synthesis blueprints 7 to
    // 10.
    default: return false;
  }
}
