#pragma once
// The attribute-pill table: pill rows by item type id and by (pill type, grade).
#include <cstdint>

#include "VLMCommon_Table_AddAttr.h"

class CVLMCommon_Table_AddAttrMgr {
public:
  // Loads "/common/Item/AttrDan.txt" from CVLMCommon::ms_wstrTableDir.
  bool Init();
  // The row of a pill type id, or null.
  const CVLMCommon_Table_AddAttr* Query(uint32_t dwTypeID) const;
  // The row of the pill of a type and grade, or null.
  const CVLMCommon_Table_AddAttr* Query(AttrDan::E_RoleAttrDanType eType, uint32_t dwGrade) const;
  // The pill type id of a type and grade, or 0.
  uint32_t QueryDanTypeID(AttrDan::E_RoleAttrDanType eType, uint32_t dwGrade) const;
  // Every pill type id must have a row in the item table; the first that has none is
  // reported and gives false.
  bool CheckTable() const;
  // Empties both maps.
  void Quit();

  CVLMCommon_Table_AddAttr::MAP_TYPEID m_mapTypeID;
  CVLMCommon_Table_AddAttr::MAP_TYPEGRADE m_mapTypeGrade;
};
