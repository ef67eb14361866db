// The equipment item's base-attribute reclaim bonuses, over the strengthening rules.
#include "VLMCommon.h"
#include "VLMCommon_ItemEquip.h"
#include "VLMCommon_Table_EquipQiangHua_Base.h"

void CVLMCommon_ItemEquip::CalReclaimBaseAttr(uint8_t, uint8_t byLevel, uint16_t* pOut) {
  const uint8_t byReclaimLevel = byLevel == 255 ? m_byReclaimLevel : byLevel;
  uint16_t* const pBonus = pOut ? pOut : m_wBaseAttrReclaim;
  for (uint32_t i = 0; i < BASE_ATTR_MAX; ++i) {
    if (byReclaimLevel == 0) {
      pBonus[i] = 0;
      continue;
    }
    if (m_wBaseAttr[i] == 0) continue;
    const CVLMCommon_Table_EquipQiangHua_Base* pRule = CVLMCommon::m_TableEquipQiangHua_Base_Mgr.Query(i);
    if (!pRule) {
      // A table without a rule for the attribute: no bonus rather than a crash.
      CVLMCommon::Log(CVLMCommon::LOG_WARN,
                      L"CVLMCommon_ItemEquip::CalReclaimBaseAttr: no strengthening rule for base attribute %u\n", i);
      pBonus[i] = 0;
      continue;
    }
    pBonus[i] = pRule->CalReclaimBaseAttr(byReclaimLevel, static_cast<BASE_ATTR>(i), m_wBaseAttr[i], pBonus[i]);
  }
}
