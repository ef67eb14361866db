// The equipment part of an item: reclaim counts, grade attributes and the equipment score.
// CalReclaimBaseAttr lives beside the strengthening tables (VLMCommon_ItemEquip_Reclaim.cpp).
#include "VLMCommon_ItemEquip.h"

#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Table_EquipGradeMgr.h"
#include "VLMCommon_Table_ItemEquip.h"

// Turns an equipment instance's stored values into score totals, shown durability and repair cost,
// and classifies type ids by their sub-sort digits. For a score, FillGradeAttr adds an item's
// share to running totals and Grade passes such totals to the grade table. Because FillGradeAttr
// only adds, the caller must initialise both arrays first and may then call it for several items
// in turn.
CVLMCommon_ItemEquip::CVLMCommon_ItemEquip()
    : m_byReclaimLevel(0),
      m_dwNaiJiu(0),
      m_wBaseAttr(),
      m_wPlusAttr(),
      m_wBaseAttrReclaim(),
      m_wPlusAttrReclaim(),
      m_dwOwner() {}

CVLMCommon_ItemEquip::~CVLMCommon_ItemEquip() = default;

// The tests must stay in ascending order, as the first bound above the level decides: level 9
// fails the test against 8, passes the one against 10 and gives 2.
uint8_t CVLMCommon_ItemEquip::ReclaimLevel2ActiveAttrCount(uint8_t byLevel) {
  if (byLevel < 8) return 1;
  if (byLevel < 10) return 2;
  if (byLevel < 12) return 3;
  if (byLevel < 16) return 4;
  if (byLevel < 20) return 5;
  return 6;
}

uint32_t CVLMCommon_ItemEquip::Grade(uint32_t dwClass, const uint32_t* pBase, const uint32_t* pPlus) {
  return CVLMCommon::m_TableEquipGradeMgr.Grade(dwClass, pBase, pPlus);
}

void CVLMCommon_ItemEquip::FillGradeAttr(const CVLMCommon_Table_ItemEquip* pRow, uint32_t* pBase,
                                         uint32_t* pPlus) const {
  if (!pBase || !pPlus) return;
  for (uint32_t i = 0; i < BASE_ATTR_MAX; ++i) pBase[i] += m_wBaseAttr[i] + m_wBaseAttrReclaim[i];
  for (uint32_t j = 0; j < msc_dwPlusAttrCount; ++j) pPlus[j] += m_wPlusAttr[j] + m_wPlusAttrReclaim[j];
  // The count below is at least 1 even for level 0, so this test is what keeps levels 0 to 3 from
  // gaining a[0].
  if (!pRow || m_byReclaimLevel < 4) return;
  // The activated values: counts 5 and 6 add what count 4 adds.
  const uint8_t count = ReclaimLevel2ActiveAttrCount(m_byReclaimLevel);
  const bool attack = IsGongJiGroup(CVLMCommon_Item::SubSort(pRow->m_dwTypeID));
  const uint32_t* a = pRow->m_dwReclaimValue;
  // The steps are cumulative. Level 10 gives count 3, so an attack item adds a[2] to entry 13,
  // a[1] to entry 0 and a[0] to entry 3.
  if (count >= 4) pPlus[12] += a[3];
  if (count >= 3) pPlus[attack ? 13 : 4] += a[2];
  if (count >= 2) pPlus[attack ? 0 : 5] += a[1];
  if (attack) {
    pPlus[3] += a[0];
  } else {
    // The defence group gets the full first value twice, once for each kind of defence.
    pPlus[1] += a[0];
    pPlus[2] += a[0];
  }
}

void CVLMCommon_ItemEquip::CalReclaimPlusAttr(uint8_t /*bySubSort*/, uint8_t /*byLevel*/, uint16_t* /*pOut*/) {}

bool CVLMCommon_ItemEquip::IsWuQiByTypeID(uint32_t dwTypeID) { return IsWuQi(CVLMCommon_Item::SubSort(dwTypeID)); }
bool CVLMCommon_ItemEquip::IsFangJuByTypeID(uint32_t dwTypeID) {
  return IsFangJu(CVLMCommon_Item::SubSort(dwTypeID));
}
bool CVLMCommon_ItemEquip::IsShouShiByTypeID(uint32_t dwTypeID) {
  return IsShouShi(CVLMCommon_Item::SubSort(dwTypeID));
}
bool CVLMCommon_ItemEquip::IsFuZhuang(uint32_t dwTypeID) {
  // The cast selects the SUBSORT overload; without it the sub-sort would convert to uint32_t and
  // this function would call itself.
  return IsFuZhuang(static_cast<SUBSORT>(CVLMCommon_Item::SubSort(dwTypeID)));
}

const wchar_t* CVLMCommon_ItemEquip::GetSubSortStr(uint32_t dwSubSort) {
  switch (dwSubSort) {
    case 1: return L"帽子";
    case 2: return L"面具";
    case 3: return L"项链";
    case 4: return L"衣服";
    case 5: return L"戒指";
    case 6: return L"腰带";
    case 7: return L"裤子";
    case 8: return L"鞋";
    case 9: return L"手套";
    case 21: return L"刀";
    case 22: return L"剑";
    case 23: return L"杖";
    case 24: return L"繙";
    case 25: return L"锄头";
    case 41: return L"服装";
    case 42: return L"服装男";
    case 43: return L"服装女";
    default: return L"未知";
  }
}

uint16_t CVLMCommon_ItemEquip::GetShowNaiJiu() const {
  if (m_dwNaiJiu == 0) return 0;
  // Rounding up keeps a nearly spent item from showing 0: 1 shows as 1 and 250 as 3.
  const uint32_t dwShow = m_dwNaiJiu / 100u + (m_dwNaiJiu % 100u ? 1u : 0u);
  return static_cast<uint16_t>(dwShow > 0xFFFFu ? 0xFFFFu : dwShow);
}

uint32_t CVLMCommon_ItemEquip::GetMendMoney(uint32_t dwMaxShow, uint32_t dwPrice) const {
  const uint32_t dwShow = GetShowNaiJiu();
  // Nothing worn: also covers a maximum of 0 and a shown value above the maximum, which
  // would divide by zero or give a negative cost.
  if (dwShow >= dwMaxShow) return 0;
  // A shown 75 of 100 at price 10 costs 10 * 0.25 = 2.5, truncated to 2.
  const double dCost = static_cast<double>(dwPrice) * (1.0 - static_cast<double>(dwShow) / dwMaxShow);
  const uint32_t dwCost = static_cast<uint32_t>(dCost);
  return dwCost == 0 ? 1 : dwCost;
}
