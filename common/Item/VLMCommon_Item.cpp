// The shared item's base part.
#include "VLMCommon_Item.h"

#include "VLMCommon.h"
#include "VLMCommon_ItemEquip.h"
#include "VLMCommon_ItemExpend.h"
#include "VLMCommon_ItemTask.h"
#include "VLMCommon_ItemTuZhi.h"
#include "VLMCommon_ItemZhuangBeiZhiHun.h"
#include "VLMCommon_ItemZuoQi.h"
#include "VLMCommon_Table_Item.h"
#include "VLMCommon_Table_ItemMgr.h"

namespace {

// Answers permission, price and naming questions about items. The static queries look the type id
// up through Row on each call, while most instance queries read the row held in m_pTableItem,
// which the owner has to set first. Both routes meet in Flag, which turns a null row into false.
// Sub-sort texts are handed on to the class that matches the sort.
const CVLMCommon_Table_Item* Row(uint32_t dwTypeID) { return CVLMCommon::m_TableItemMgr.Query(dwTypeID); }

bool Flag(const CVLMCommon_Table_Item* pRow, CVLMCommon_Table_Item::ECD ecd) { return pRow && pRow->m_bCD[ecd]; }

}  // namespace

// The item starts without a row, so GetResID gives 0 and the permissions that read m_pTableItem
// stay false until the owner sets it.
CVLMCommon_Item::CVLMCommon_Item()
    : m_dwTypeID(0),
      m_dwID(0),
      m_byCount(0),
      m_dwValue(0),
      m_byBind(0),
      m_dwPlace(0),
      m_byPlaceKind(0),
      m_pTableItem(nullptr) {}

CVLMCommon_Item::~CVLMCommon_Item() = default;

uint32_t CVLMCommon_Item::GetResID() const { return m_pTableItem ? m_pTableItem->m_dwResID : 0; }

bool CVLMCommon_Item::CanDrop(uint32_t dwTypeID) { return Flag(Row(dwTypeID), CVLMCommon_Table_Item::ECD_DROP); }
bool CVLMCommon_Item::CanSell2NPC(uint32_t dwTypeID) {
  return Flag(Row(dwTypeID), CVLMCommon_Table_Item::ECD_SELL2NPC);
}
bool CVLMCommon_Item::CanTrade(uint32_t dwTypeID) { return Flag(Row(dwTypeID), CVLMCommon_Table_Item::ECD_TRADE); }
bool CVLMCommon_Item::CanBooth(uint32_t dwTypeID) { return Flag(Row(dwTypeID), CVLMCommon_Table_Item::ECD_BOOTH); }
bool CVLMCommon_Item::CanStorage(uint32_t dwTypeID) { return Flag(Row(dwTypeID), CVLMCommon_Table_Item::ECD_STORAGE); }
bool CVLMCommon_Item::CanShortcut(uint32_t dwTypeID) {
  return Flag(Row(dwTypeID), CVLMCommon_Table_Item::ECD_SHORTCUT);
}

bool CVLMCommon_Item::CanDrop() const { return Flag(m_pTableItem, CVLMCommon_Table_Item::ECD_DROP); }
bool CVLMCommon_Item::CanSell2NPC() const { return Flag(m_pTableItem, CVLMCommon_Table_Item::ECD_SELL2NPC); }
// Binding belongs to the instance, so the static CanTrade can answer true for a type whose bound
// instance answers false here.
bool CVLMCommon_Item::CanTrade() const { return !m_byBind && Flag(m_pTableItem, CVLMCommon_Table_Item::ECD_TRADE); }
bool CVLMCommon_Item::CanBooth() const { return !m_byBind && Flag(m_pTableItem, CVLMCommon_Table_Item::ECD_BOOTH); }
bool CVLMCommon_Item::CanStorage() const { return Flag(m_pTableItem, CVLMCommon_Table_Item::ECD_STORAGE); }
// Goes by m_dwTypeID through the table instead of m_pTableItem, so it can answer true while the
// row pointer is still null.
bool CVLMCommon_Item::CanShortcut() const { return CanShortcut(m_dwTypeID); }

uint32_t CVLMCommon_Item::GetBuyMoney(uint32_t dwTypeID) {
  const CVLMCommon_Table_Item* pRow = Row(dwTypeID);
  return pRow ? pRow->m_dwBuyMoney : 0;
}

uint32_t CVLMCommon_Item::GetSellMoney(uint32_t dwTypeID) {
  const CVLMCommon_Table_Item* pRow = Row(dwTypeID);
  return pRow ? pRow->m_dwSellMoney : 0;
}

const wchar_t* CVLMCommon_Item::GetSortStr(SORT eSort) {
  switch (eSort) {
    case SORT_EXPEND: return L"消耗品";
    case SORT_TASK: return L"任务物品";
    case SORT_EQUIP: return L"装备";
    case SORT_ZUOQI: return L"坐骑";
    case SORT_ZHUANGBEIZHIHUN: return L"装备之魂";
    case SORT_TUZHI: return L"图纸";
    default: return L"未知";
  }
}

// The same number means different things under different sorts, so eSort must come from the same
// type id: 503001 has sort 5 and sub-sort 3, which gives the equipment text "项链".
const wchar_t* CVLMCommon_Item::GetSubSortStr(SORT eSort, uint32_t dwSubSort) {
  switch (eSort) {
    case SORT_EXPEND: return CVLMCommon_ItemExpend::GetSubSortStr(dwSubSort);
    case SORT_TASK: return CVLMCommon_ItemTask::GetSubSortStr(dwSubSort);
    case SORT_EQUIP: return CVLMCommon_ItemEquip::GetSubSortStr(dwSubSort);
    case SORT_ZUOQI: return CVLMCommon_ItemZuoQi::GetSubSortStr(dwSubSort);
    case SORT_ZHUANGBEIZHIHUN: return CVLMCommon_ItemZhuangBeiZhiHun::GetSubSortStr(dwSubSort);
    case SORT_TUZHI: return CVLMCommon_ItemTuZhi::GetSubSortStr(dwSubSort);
    default: return L"未知";
  }
}
