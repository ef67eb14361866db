/*
 * Loads award-table cells, turns them into item groups and validates those groups against the item
 * table. A table's loader calls Load and then ReadGroup for the groups of a row; its later check
 * passes the stored groups to CheckGroup. That last step looks items up, so the item table has to
 * be filled by then.
 */
#include "VLMCommon_Table_Award_Local.h"

#include "VLMCommon.h"
#include "VLMCommon_Table_Item.h"
#include "VLMCommon_Table_ItemMgr.h"

namespace AwardTableLocal {

void ReadGroup(MiscTableLocal::CRowReader& row, AWARDITEM_VECTOR& vecItems) {
  for (uint32_t i = 0; i < CVLMCommon_Table_AwardItem::msc_dwAwardItemCountMax; ++i) {
    CVLMCommon_Table_AwardItem item;
    item.m_dwItemTypeID = row.U32();
    item.m_byFlag = row.U8();
    item.m_byCount = row.U8();
    // An empty slot still consumes its three cells, so the next group starts at the right cell.
    // Items are appended; vecItems is not cleared first.
    if (item.m_dwItemTypeID != 0) vecItems.push_back(item);
  }
}

bool CheckGroup(const char* pszFunction, const AWARDITEM_VECTOR& vecItems, int nProfession) {
  for (const CVLMCommon_Table_AwardItem& item : vecItems) {
    const uint32_t id = item.m_dwItemTypeID;
    const uint32_t count = item.m_byCount;
    const CVLMCommon_Table_Item* row = CVLMCommon::m_TableItemMgr.Query(id);
    // With the default -1 this cast gives 4294967295, but prof is used only in the branches for
    // nProfession >= 0.
    const uint32_t prof = static_cast<uint32_t>(nProfession);
    if (!row) {
      if (nProfession >= 0) {
        MISC_TABLE_REPORT_BLOCK(pszFunction, L"未找到职业[%u]物品[%u]\n", prof, id);
      } else {
        MISC_TABLE_REPORT_BLOCK(pszFunction, L"未找到物品[%u]\n", id);
      }
      return false;
    }
    if (count == 0) {
      if (nProfession >= 0) {
        MISC_TABLE_REPORT_BLOCK(pszFunction, L"职业[%u]物品[%u]个数是0\n", prof, id);
      } else {
        MISC_TABLE_REPORT_BLOCK(pszFunction, L"物品[%u]个数是0\n", id);
      }
      return false;
    }
    const uint32_t stack = row->m_byStackCount;
    if (count > stack) {
      if (nProfession >= 0) {
        MISC_TABLE_REPORT_BLOCK(pszFunction, L"职业[%u]物品[%u]个数[%u]>最大堆叠数[%u]\n", prof, id, count, stack);
      } else {
        MISC_TABLE_REPORT_BLOCK(pszFunction, L"物品[%u]个数[%u]>最大堆叠数[%u]\n", id, count, stack);
      }
      return false;
    }
  }
  return true;
}

bool Load(const char* pszFunction, const std::wstring& path, CVLMCommon_TabelCells& vecCells, uint32_t dwColumns) {
  if (CVLMCommon::LoadTabel(path.c_str(), vecCells, dwColumns, true)) return true;
  MISC_TABLE_REPORT_BLOCK(pszFunction, L"表[%s]读取出错\n", path.c_str());
  return false;
}

}  // namespace AwardTableLocal
