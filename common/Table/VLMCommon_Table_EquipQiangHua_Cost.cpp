/*
 * Maps a packed four-byte key to a strengthening cost; the manager is itself the map, and Init
 * hands GetKey to the shared loader so that loading and lookup build keys alike.
 */
#include "VLMCommon_Table_EquipQiangHua_Cost.h"

#include "VLMCommon.h"
#include "VLMCommon_Table_EquipQiangHua_Local.h"

CVLMCommon_Table_EquipQiangHua_CostMgr CVLMCommon::m_TableEquipQiangHua_CostMgr;

bool CVLMCommon_Table_EquipQiangHua_CostMgr::Init() {
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/EquipQiangHua_Cost.txt";
  return vlm_forge::LoadQiangHuaCost(path.c_str(), *this, "CVLMCommon_Table_EquipQiangHua_CostMgr::Init", &GetKey);
}

uint32_t CVLMCommon_Table_EquipQiangHua_CostMgr::GetKey(uint8_t bySubSort, uint8_t byColor, uint8_t byLevelBand,
                                                        uint8_t byReclaimLevel) {
  // Sub-sort 3, colour 2, band 5 and reclaim level 7 give 0x07050203. Widening before the shifts
  // keeps a high top byte out of the sign bit of int.
  return static_cast<uint32_t>(bySubSort) | static_cast<uint32_t>(byColor) << 8 |
         static_cast<uint32_t>(byLevelBand) << 16 | static_cast<uint32_t>(byReclaimLevel) << 24;
}

uint32_t CVLMCommon_Table_EquipQiangHua_CostMgr::Query(uint32_t dwKey) const {
  const const_iterator it = find(dwKey);
  // 0 can stand for a missing entry because the loader rejects a cost of 0.
  return it == end() ? 0 : it->second;
}

uint32_t CVLMCommon_Table_EquipQiangHua_CostMgr::Query(uint8_t bySubSort, uint8_t byColor, uint16_t wLevel,
                                                       uint8_t byReclaimLevel) const {
  // Integer division makes bands of ten levels: 0-9 is band 1, 45 is band 5.
  return Query(GetKey(bySubSort, byColor, static_cast<uint8_t>(wLevel / 10 + 1), byReclaimLevel));
}

bool CVLMCommon_Table_EquipQiangHua_CostMgr::CheckTable() { return true; }

void CVLMCommon_Table_EquipQiangHua_CostMgr::Quit() {}
