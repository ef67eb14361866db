// Mount rows.
#include "VLMCommon_Table_ItemZuoQi.h"

#include "VLMCommon_Table_Item_Local.h"

using ItemTableLocal::CKindRow;

// The empty initialisers zero both arrays. LoadKind stores the row before its cells are read, so a
// load that stops midway leaves zeros in the rest.
CVLMCommon_Table_ItemZuoQi::CVLMCommon_Table_ItemZuoQi()
    : m_bBindOnEquip(false), m_byZuoQi(), m_wProgressMax(0), m_dwZuoQiValue(0), m_Levels() {}

CVLMCommon_Table_ItemZuoQi::~CVLMCommon_Table_ItemZuoQi() = default;

bool CVLMCommon_Table_ItemZuoQi::Init(const wchar_t* pszPath, ITEM_MAP& mapItems, CVLMCommon_TabelArena& rows) {
  static const char kInit[] = "CVLMCommon_Table_ItemZuoQi::Init";
  const ItemTableLocal::KIND_INFO info = {
      kInit,           __FILE__,     __LINE__, msc_dwColumns, CVLMCommon_Item::SORT_ZUOQI, L"坐骑表读取出错\n",
      L"%u不是坐骑\n", L"%u 重复\n", true,     nullptr,
  };
  return ItemTableLocal::LoadKind<CVLMCommon_Table_ItemZuoQi>(pszPath, mapItems, rows, info, [](CKindRow& r, CVLMCommon_Table_ItemZuoQi& row) {
        if (!ItemTableLocal::ReadShared(r, row, ItemTableLocal::LAYOUT_ZUOQI, kInit, __FILE__, __LINE__)) return false;
        const uint32_t bind = r.U32();
        // Tested as a full 32-bit number before it becomes a bool, so a 2 is refused rather than
        // taken as true.
        if (bind != 0 && bind != 1) {
          // The format opens with the trace block, so Report supplies the function, file and line;
          // only the type id and the refused value are passed here.
          ITEM_TABLE_REPORT(kInit, L"函数[%s]\n文件[%s %d行]\n 坐骑[%u]的 装备是绑定[%u] 只能是set(0,1)\n",
                            row.m_dwTypeID, bind);
          return false;
        }
        row.m_bBindOnEquip = bind == 1;
        for (uint8_t& value : row.m_byZuoQi) value = static_cast<uint8_t>(r.I32());
        row.m_wProgressMax = static_cast<uint16_t>(r.I32());
        row.m_dwZuoQiValue = r.U32();
        // Six cells per level, 36 in all, taken in file order. The cursor only moves forward, so
        // reordering these reads would shift every later value.
        for (LEVEL& level : row.m_Levels) {
          level.fChance = static_cast<float>(r.Real());
          level.dwValue0 = r.U32();
          level.dwValue1 = r.U32();
          level.dValue = r.Real();
          level.fChance2 = static_cast<float>(r.Real());
          level.dwResID = r.U32();
        }
        return true;
      });
}
