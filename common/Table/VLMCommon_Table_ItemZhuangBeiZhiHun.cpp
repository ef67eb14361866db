// Equipment-soul rows.
#include "VLMCommon_Table_ItemZhuangBeiZhiHun.h"

#include "VLMCommon_Table_Item_Local.h"

using ItemTableLocal::CKindRow;

CVLMCommon_Table_ItemZhuangBeiZhiHun::~CVLMCommon_Table_ItemZhuangBeiZhiHun() = default;

// LoadKind has consumed the type id cell and put the row in mapItems before the lambda runs, so
// the lambda starts at the name. A refused permission flag therefore leaves a partly filled row in
// the map.
bool CVLMCommon_Table_ItemZhuangBeiZhiHun::Init(const wchar_t* pszPath, ITEM_MAP& mapItems, CVLMCommon_TabelArena& rows) {
  static const char kInit[] = "CVLMCommon_Table_ItemZhuangBeiZhiHun::Init";
  const ItemTableLocal::KIND_INFO info = {
      kInit,   __FILE__, __LINE__, msc_dwColumns, CVLMCommon_Item::SORT_ZHUANGBEIZHIHUN,
      nullptr, nullptr,  nullptr,  true,          L" 不是装备之魂",
  };
  return ItemTableLocal::LoadKind<CVLMCommon_Table_ItemZhuangBeiZhiHun>(pszPath, mapItems, rows, info, [](CKindRow& r, CVLMCommon_Table_ItemZhuangBeiZhiHun& row) {
        if (!ItemTableLocal::ReadShared(r, row, ItemTableLocal::LAYOUT_PLAIN, kInit, __FILE__, __LINE__)) return false;
        // Only the low 8 bits are kept: a cell of 257 would be stored as 1.
        row.m_bySoul = static_cast<uint8_t>(r.I32());
        return true;
      });
}
