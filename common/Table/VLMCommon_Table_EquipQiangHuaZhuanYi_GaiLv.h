#pragma once
// The strengthening transfer chance table: chances under three keys, read like the remodel
// chance table. A class of statics; the facade loads it once.
#include <cstdint>
#include <map>
#include <tuple>

class CVLMCommon_Table_EquipQiangHuaZhuanYi_GaiLvMgr {
public:
  // The three keys, each kept whole.
  typedef std::tuple<uint32_t, uint32_t, uint32_t> KEY;

  CVLMCommon_Table_EquipQiangHuaZhuanYi_GaiLvMgr() = delete;

  // Loads "/common/EquipQiangHuaZhuanYi_GaiLv.txt" (keys a, b, c, chance); a row is found
  // again as Query(c, b, a). False on a read failure or a repeated key; the chances stored
  // before the fault stay. The map is not emptied first.
  static bool Init();
  // The chance stored under (x, y, z), or -1.0 when there is none.
  static double Query(uint32_t x, uint32_t y, uint32_t z);

  static std::map<KEY, double> ms_GaiLvs;

private:
  static KEY MakeDword(uint32_t x, uint32_t y, uint32_t z);
};
