// Blueprint rows.
#include "VLMCommon_Table_ItemTuZhi.h"

#include "VLMCommon_Table_Item_Local.h"

using ItemTableLocal::CKindRow;

// The empty initializer zeroes the whole array, so a row not loaded from the file holds no
// indeterminate values.
CVLMCommon_Table_ItemTuZhi::CVLMCommon_Table_ItemTuZhi() : m_dwTuZhi() {}

CVLMCommon_Table_ItemTuZhi::~CVLMCommon_Table_ItemTuZhi() = default;

bool CVLMCommon_Table_ItemTuZhi::Init(const wchar_t* pszPath, ITEM_MAP& mapItems, CVLMCommon_TabelArena& rows) {
  static const char kInit[] = "CVLMCommon_Table_ItemTuZhi::Init";
  // The true near the end makes a repeated blueprint id a load fault; the task-item loader passes
  // false there and lets the later row replace the earlier one.
  const ItemTableLocal::KIND_INFO info = {
      kInit,
      __FILE__,
      __LINE__,
      msc_dwColumns,
      CVLMCommon_Item::SORT_TUZHI,
      L"图纸表读取出错\n",
      L"%u 不是图纸\n",
      L"%u 不允许重复\n",
      true,
      nullptr,
  };
  return ItemTableLocal::LoadKind<CVLMCommon_Table_ItemTuZhi>(pszPath, mapItems, rows, info, [](CKindRow& r, CVLMCommon_Table_ItemTuZhi& row) {
        if (!ItemTableLocal::ReadShared(r, row, ItemTableLocal::LAYOUT_PLAIN, kInit, __FILE__, __LINE__)) return false;
        row.m_byStackCount = static_cast<uint8_t>(r.I32());
        // Takes one cell per array element, so the array's length and msc_dwColumns have to change
        // together.
        for (uint32_t& value : row.m_dwTuZhi) value = r.U32();
        return true;
      });
}
