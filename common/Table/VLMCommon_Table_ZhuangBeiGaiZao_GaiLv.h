#pragma once
// The remodel chance table: the chance that one strengthening material raises an equipment
// item's reclaim level, by the current reclaim level, the material's index (type id mod
// 1000) and the equipment sub-sort. A class of statics; the facade loads it once.
#include <cstdint>
#include <map>
#include <tuple>

class CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr {
public:
  // Reclaim level, material index, sub-sort: each kept whole, so material indexes 0 to
  // 999 never share a key.
  typedef std::tuple<uint32_t, uint32_t, uint32_t> KEY;

  CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr() = delete;

  // Loads "/common/ZhuangBeiGaiZao_GaiLv.txt" (sub-sort, material index, reclaim level,
  // chance) into ms_GaiLvs. False on a read failure or a repeated key; the chances stored
  // before the fault stay. The map is not emptied first.
  static bool Init();
  // The chance of the material for that level and sub-sort, or -1.0 when the table has
  // none (the material cannot be used).
  static double Query(uint32_t dwReclaimLevel, uint32_t dwItemIndex, uint32_t dwSubSort);

  static std::map<KEY, double> ms_GaiLvs;

private:
  static KEY MakeDword(uint32_t x, uint32_t y, uint32_t z);
};
