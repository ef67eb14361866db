/*
 * Keeps the extraction costs as a list of allocated rows and answers price lookups from it,
 * leaving the loading and the pricing to vlm_forge helpers. The manager owns the rows, including
 * those appended before a failed load, and frees them in Quit.
 */
#include "VLMCommon_Table_ZhuangBeiChouHun_Cost.h"

#include "VLMCommon.h"
#include "VLMCommon_Table_EquipQiangHua_Local.h"

CVLMCommon_Table_ZhuangBeiChouHun_CostMgr CVLMCommon::m_TableZhuangBeiChouHun_CostMgr;

bool CVLMCommon_Table_ZhuangBeiChouHun_Cost::Init(const wchar_t* pszPath,
                                                  std::vector<CVLMCommon_Table_ZhuangBeiChouHun_Cost*>& vecRows) {
  return vlm_forge::LoadHunCost(pszPath, vecRows, "CVLMCommon_Table_ZhuangBeiChouHun_Cost::Init",
                                L"ZhuangBeiChouHun表读取出错\n");
}

CVLMCommon_Table_ZhuangBeiChouHun_CostMgr::CVLMCommon_Table_ZhuangBeiChouHun_CostMgr() {
  // The memory manager is created first so that it outlives the facade's static member,
  // whose destructor frees the rows through it.
  CRXKernel_Memory::Instance();
}

CVLMCommon_Table_ZhuangBeiChouHun_CostMgr::~CVLMCommon_Table_ZhuangBeiChouHun_CostMgr() { Quit(); }

int CVLMCommon_Table_ZhuangBeiChouHun_CostMgr::Init() {
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/ZhuangBeiChouHun_Cost.txt";
  return CVLMCommon_Table_ZhuangBeiChouHun_Cost::Init(path.c_str(), m_Costs) ? 1 : 0;
}

uint32_t CVLMCommon_Table_ZhuangBeiChouHun_CostMgr::GetCost(uint32_t dwTypeID) const {
  return vlm_forge::HunCost(m_Costs, dwTypeID);
}

void CVLMCommon_Table_ZhuangBeiChouHun_CostMgr::Quit() {
  // The list is cleared right after its rows are freed, so when the destructor calls Quit after an
  // explicit call, there is nothing left to free twice.
  for (CVLMCommon_Table_ZhuangBeiChouHun_Cost* pRow : m_Costs) RX_DELETE(pRow);
  m_Costs.clear();
}
