// The attribute-pill table's manager.
#include "VLMCommon_Table_AddAttrMgr.h"

#include <string>

#include "VLMCommon.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_Item_Local.h"

// Holds the loaded pill rows and answers lookups by type id or by pill type and grade. The second
// kind takes two steps, from the pair to a type id and from that to the row, so it depends on both
// maps. Init adds to what the maps hold and treats a repeated id as a fault, so a reload needs
// Quit first.
CVLMCommon_Table_AddAttrMgr CVLMCommon::m_AddAttrMgr;

bool CVLMCommon_Table_AddAttrMgr::Init() {
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/Item/AttrDan.txt";
  return CVLMCommon_Table_AddAttr::Init(path.c_str(), m_mapTypeID, m_mapTypeGrade);
}

const CVLMCommon_Table_AddAttr* CVLMCommon_Table_AddAttrMgr::Query(uint32_t dwTypeID) const {
  const auto it = m_mapTypeID.find(dwTypeID);
  // The pointer leads into the map, so it must not be used after Quit.
  return it == m_mapTypeID.end() ? nullptr : &it->second;
}

const CVLMCommon_Table_AddAttr* CVLMCommon_Table_AddAttrMgr::Query(AttrDan::E_RoleAttrDanType eType,
                                                                   uint32_t dwGrade) const {
  const uint32_t dwTypeID = QueryDanTypeID(eType, dwGrade);
  return dwTypeID ? Query(dwTypeID) : nullptr;
}

uint32_t CVLMCommon_Table_AddAttrMgr::QueryDanTypeID(AttrDan::E_RoleAttrDanType eType, uint32_t dwGrade) const {
  const auto it = m_mapTypeGrade.find(std::make_pair(static_cast<uint32_t>(eType), dwGrade));
  return it == m_mapTypeGrade.end() ? 0 : it->second;
}

bool CVLMCommon_Table_AddAttrMgr::CheckTable() const {
  for (const auto& entry : m_mapTypeID) {
    // The item table must be loaded before this check. Ids come in ascending order, so the lowest
    // one without an item is reported.
    if (!CVLMCommon::m_TableItemMgr.Query(entry.first)) {
      ITEM_TABLE_REPORT("CVLMCommon_Table_AddAttrMgr::CheckTable",
                        L"函数[%s]\n文件[%s %d行]\n 在AddAttrMgr 物品[%u] 不存在!\n", entry.first);
      return false;
    }
  }
  return true;
}

void CVLMCommon_Table_AddAttrMgr::Quit() {
  m_mapTypeID.clear();
  // The pairs name the rows just dropped: they go with them, so that a later Init starts clean.
  m_mapTypeGrade.clear();
}
