// Material rows.
#include "VLMCommon_Table_ItemCaiLiao.h"

#include "VLMCommon_Table_Item_Local.h"

using ItemTableLocal::CKindRow;

CVLMCommon_Table_ItemCaiLiao::~CVLMCommon_Table_ItemCaiLiao() = default;

bool CVLMCommon_Table_ItemCaiLiao::Init(const wchar_t* pszPath, ITEM_MAP& mapItems, CVLMCommon_TabelArena& rows) {
  static const char kInit[] = "CVLMCommon_Table_ItemCaiLiao::Init";
  // The values are positional and must keep the order of KIND_INFO's members. The sort given here
  // is the one the "not a material" message belongs to.
  const ItemTableLocal::KIND_INFO info = {
      kInit,
      __FILE__,
      __LINE__,
      msc_dwColumns,
      CVLMCommon_Item::SORT_CAILIAO,
      L"材料表读取出错\n",
      L"%u 不是材料\n",
      L"TypeID:%u 不允许重复\n",
      true,
      nullptr,
  };
  return ItemTableLocal::LoadKind<CVLMCommon_Table_ItemCaiLiao>(pszPath, mapItems, rows, info, [](CKindRow& r, CVLMCommon_Table_ItemCaiLiao& row) {
        if (!ItemTableLocal::ReadShared(r, row, ItemTableLocal::LAYOUT_PLAIN, kInit, __FILE__, __LINE__)) return false;
        // The shared block takes columns 0 to 14, so this read must follow it to get column 15.
        // Only the low 8 bits are kept: 300 would become 44.
        row.m_byStackCount = static_cast<uint8_t>(r.I32());
        return true;
      });
}
