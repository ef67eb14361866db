/*
 * Loads chances into one static map keyed by reclaim level, item index and sub-sort, and looks
 * them up with a key built from the same three numbers.
 */
#include "VLMCommon_Table_ZhuangBeiGaiZao_GaiLv.h"

#include "VLMCommon.h"
#include "VLMCommon_Table_EquipQiangHua_Local.h"

std::map<CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr::KEY, double> CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr::ms_GaiLvs;

bool CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr::Init() {
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/ZhuangBeiGaiZao_GaiLv.txt";
  return vlm_forge::LoadGaiLv(path.c_str(), ms_GaiLvs, "CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr::Init",
                              L"ZhuangBeiGaiZao_GaiLv表读取出错\n");
}

double CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr::Query(uint32_t dwReclaimLevel, uint32_t dwItemIndex,
                                                        uint32_t dwSubSort) {
  const auto it = ms_GaiLvs.find(MakeDword(dwReclaimLevel, dwItemIndex, dwSubSort));
  // A result of -1.0 marks a combination without a row, which a caller can tell from a stored
  // chance of 0.
  return it == ms_GaiLvs.end() ? -1.0 : it->second;
}

CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr::KEY CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr::MakeDword(uint32_t x,
                                                                                                    uint32_t y,
                                                                                                    uint32_t z) {
  // The argument order is part of the key: swapping two different numbers asks for another entry.
  return KEY(x, y, z);
}
