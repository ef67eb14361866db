#pragma once
// The suit table: owns the suit rows. It has no lookup: an equipment row reaches its suit
// through its suit link.
#include <cstdint>
#include <vector>

#include "VLMCommon_Table_SuitEquip.h"

class CVLMCommon_Table_SuitEquipMgr {
public:
  CVLMCommon_Table_SuitEquipMgr() = default;
  // The manager owns its rows: it is never copied.
  CVLMCommon_Table_SuitEquipMgr(const CVLMCommon_Table_SuitEquipMgr&) = delete;
  CVLMCommon_Table_SuitEquipMgr& operator=(const CVLMCommon_Table_SuitEquipMgr&) = delete;
  // Calls Quit.
  virtual ~CVLMCommon_Table_SuitEquipMgr();

  // Loads "/common/Item/SuitEquip.txt" from CVLMCommon::ms_wstrTableDir; 1 on success, 0 on
  // failure.
  int Init();
  // Frees every suit and empties the list. The item table is emptied first (the facade's
  // order), so no equipment row is left pointing at a freed suit.
  void Quit();

  std::vector<CVLMCommon_Table_SuitEquip*> m_vecSuits;
};
