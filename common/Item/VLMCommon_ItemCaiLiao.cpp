// The material part of an item instance.
#include "VLMCommon_ItemCaiLiao.h"

// Supplies the display text of a material's sub-sort by a stateless lookup; 0 and 6 have no text
// of their own.
CVLMCommon_ItemCaiLiao::~CVLMCommon_ItemCaiLiao() = default;

const wchar_t* CVLMCommon_ItemCaiLiao::GetSubSortStr(uint32_t dwSubSort) {
  switch (dwSubSort) {
    case 1: return L"宝石";
    case 2: return L"矿石";
    case 3: return L"回魂玉";
    case 4: return L"钱瓶子";
    case 5: return L"活动";
    case 7: return L"挂机药";
    default: return L"未知";
  }
}
