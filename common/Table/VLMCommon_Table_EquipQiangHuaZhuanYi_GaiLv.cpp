/*
 * Keeps the transfer chances in one static map, filled through the shared chance loader and read
 * by a three-part key.
 */
#include "VLMCommon_Table_EquipQiangHuaZhuanYi_GaiLv.h"

#include "VLMCommon.h"
#include "VLMCommon_Table_EquipQiangHua_Local.h"

std::map<CVLMCommon_Table_EquipQiangHuaZhuanYi_GaiLvMgr::KEY, double>
    CVLMCommon_Table_EquipQiangHuaZhuanYi_GaiLvMgr::ms_GaiLvs;

bool CVLMCommon_Table_EquipQiangHuaZhuanYi_GaiLvMgr::Init() {
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/EquipQiangHuaZhuanYi_GaiLv.txt";
  // The map is not emptied first and the loader refuses a key already present, so loading the same
  // rows a second time fails.
  return vlm_forge::LoadGaiLv(path.c_str(), ms_GaiLvs, "CVLMCommon_Table_EquipQiangHuaZhuanYi_GaiLvMgr::Init",
                              L"EquipQiangHuaZhuanYi_GaiLv表读取出错\n");
}

double CVLMCommon_Table_EquipQiangHuaZhuanYi_GaiLvMgr::Query(uint32_t x, uint32_t y, uint32_t z) {
  const auto it = ms_GaiLvs.find(MakeDword(x, y, z));
  // -1.0 keeps a missing key apart from a stored chance of 0.
  return it == ms_GaiLvs.end() ? -1.0 : it->second;
}

CVLMCommon_Table_EquipQiangHuaZhuanYi_GaiLvMgr::KEY CVLMCommon_Table_EquipQiangHuaZhuanYi_GaiLvMgr::MakeDword(
    uint32_t x, uint32_t y, uint32_t z) {
  return KEY(x, y, z);
}
