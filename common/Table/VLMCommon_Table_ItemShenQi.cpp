// Divine-item rows.
#include "VLMCommon_Table_ItemShenQi.h"

#include "VLMCommon_Table_Item_Local.h"

using ItemTableLocal::CKindRow;

CVLMCommon_Table_ItemShenQi::CVLMCommon_Table_ItemShenQi() : m_bBindOnEquip(false), m_wShenQiValue(0), m_Params() {}

CVLMCommon_Table_ItemShenQi::~CVLMCommon_Table_ItemShenQi() = default;

uint32_t CVLMCommon_Table_ItemShenQi::GetParam(uint32_t i) const {
  return i < msc_dwParamCountMax ? m_Params[i] : 0;
}

bool CVLMCommon_Table_ItemShenQi::Init(const wchar_t* pszPath, ITEM_MAP& mapItems, CVLMCommon_TabelArena& rows) {
  // Static storage lets the captureless lambda below use the name.
  static const char kInit[] = "CVLMCommon_Table_ItemShenQi::Init";
  const ItemTableLocal::KIND_INFO info = {
      kInit,           __FILE__,    __LINE__, msc_dwColumns, CVLMCommon_Item::SORT_SHENQI, L"神器表读取出错\n",
      L"%u不是神器\n", L"%u重复\n", true,     nullptr,
  };
  return ItemTableLocal::LoadKind<CVLMCommon_Table_ItemShenQi>(pszPath, mapItems, rows, info, [](CKindRow& r, CVLMCommon_Table_ItemShenQi& row) {
        if (!ItemTableLocal::ReadShared(r, row, ItemTableLocal::LAYOUT_PLAIN, kInit, __FILE__, __LINE__)) return false;
        // The reads name no column, so the order of these statements is the column order of the
        // file; swapping two would shift values into the wrong fields.
        row.m_wShenQiValue = static_cast<uint16_t>(r.I32());
        // Read as a number rather than through Flag so that a cell such as 2 fails the load with
        // the item's id. ReadShared has already filled that id for the message.
        const int32_t bind = r.I32();
        if (bind != 0 && bind != 1) {
          ITEM_TABLE_REPORT(kInit, L"神器%u 装备时绑定只能填0 或者 1\n", row.m_dwTypeID);
          return false;
        }
        row.m_bBindOnEquip = bind == 1;
        for (uint32_t& param : row.m_Params) param = r.U32();
        return true;
      });
}
