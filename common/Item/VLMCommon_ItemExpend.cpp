// The consumable part of an item instance.
#include "VLMCommon_ItemExpend.h"

// Holds the out-of-line destructor and turns a sub-sort number into a display string; each string
// is a literal, so callers never free it.
CVLMCommon_ItemExpend::~CVLMCommon_ItemExpend() = default;

const wchar_t* CVLMCommon_ItemExpend::GetSubSortStr(uint32_t dwSubSort) {
  switch (dwSubSort) {
    case 1: return L"HP回复";
    case 2: return L"MP回复";
    case 3: return L"回到地图回城点";
    case 4: return L"法术技能书";
    case 5: return L"HPMP回复";
    case 6: return L"生活技能书";
    case 7: return L"烟花";
    case 8: return L"持续烟花";
    case 9: return L"加经验物品";
    case 10: return L"杂物";
    case 11: return L"喇叭";
    // Number 12 has no case between these two, so it ends in the default.
    case 13: return L"持续回HP Buff";
    case 14: return L"持续回MP Buff";
    default: return L"未知";
  }
}
