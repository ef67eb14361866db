/*
 * Turns three rule files into one strengthening rule object per base attribute and computes from
 * it what a reclaim level adds. The manager's Init runs the three static loaders over the same
 * slot array; each sends its rows through ForEachRow, and RuleFor creates an attribute's rule at
 * its first row and hands back the same object for later ones. Callers fetch a rule with Query and
 * call its virtual CalReclaimBaseAttr. The manager owns the rules, so a pointer from Query is dead
 * after Quit.
 */
#include "VLMCommon_Table_EquipQiangHua_Base.h"

#include <string>

#include "RXKernel_Memory.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_EquipQiangHua_Local.h"

CVLMCommon_Table_EquipQiangHua_Base_Mgr CVLMCommon::m_TableEquipQiangHua_Base_Mgr;

namespace {

const uint32_t kAttrCount = CVLMCommon_ItemEquip::BASE_ATTR_MAX;
const uint32_t kLevelMax = CVLMCommon_ItemEquip::msc_dwQiangHuaLevelMax;

uint16_t ClampU16(double dValue) {
  // The negated comparison also sends NaN to 0. Both ends are settled before the cast because
  // converting a double outside the range of uint16_t is undefined; inside it the fraction is
  // dropped, 12.9 giving 12.
  if (!(dValue > 0.0)) return 0;
  if (dValue >= 65535.0) return 65535;
  return static_cast<uint16_t>(dValue);
}

// The rule of attribute dwID for a row of a kind-T file: the one already built, or a new
// one. Null (reported) for an id of 5 or more or an attribute whose rule is of another kind.
template <class T>
T* RuleFor(EQUIPQIANGHUA_BASE_RULES& rules, uint32_t dwID, uint32_t dwType, const char* pszFunction) {
  if (dwID >= kAttrCount) {
    VLMFORGE_TABLE_ERROR_AT(pszFunction, L"装备强化基本属性ID[%u]非法 最大值[%u]\n", dwID, kAttrCount);
    return nullptr;
  }
  if (CVLMCommon_Table_EquipQiangHua_Base* pRule = rules[dwID]) {
    // The kind set by the constructor is what makes the static_cast below valid, so a rule of
    // another kind must be turned away here.
    if (pRule->m_dwType != dwType) {
      VLMFORGE_TABLE_ERROR_AT(pszFunction, L"装备强化基本属性ID[%u] 已存在于规则表\n", dwID);
      return nullptr;
    }
    return static_cast<T*>(pRule);
  }
  T* pRule = RX_NEW(T, 1);
  if (!pRule) return nullptr;
  pRule->m_dwID = dwID;
  // The slot takes ownership at once, so a later faulty row can abort the load without leaking the
  // rule; Quit frees it.
  rules[dwID] = pRule;
  return pRule;
}

// Reads one rule file of 3 columns and hands each row's cells to addRow.
template <class AddRow>
bool ForEachRow(const wchar_t* pszPath, const char* pszFunction, AddRow addRow) {
  const uint32_t dwColumns = CVLMCommon_Table_EquipQiangHua_Base::msc_dwColumn;
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(pszPath, cells, dwColumns, true)) {
    VLMFORGE_TABLE_ERROR_AT(pszFunction, L"ZhuangBeiGaiZao_GuiZe表读取出错\n");
    return false;
  }
  // An incomplete last row is left out: with 7 cells the rows at 0 and 3 are read, and 6 + 3 > 7
  // ends the loop.
  for (size_t at = 0; at + dwColumns <= cells.size(); at += dwColumns) {
    if (!addRow(&cells[at])) return false;
  }
  return true;
}

// The reclaim level of a kind-1 or kind-2 row: 1 to 20 and not given before (bTaken).
bool CheckLevel(uint32_t dwID, uint32_t n, bool bTaken, bool bKind1, const char* pszFunction) {
  if (n == 0) {
    // The kind only picks the message; the kind-1 text has no place for the level and so takes one
    // argument fewer.
    if (bKind1) {
      VLMFORGE_TABLE_ERROR_AT(pszFunction, L"装备强化基本属性ID[%u] 改造等级必须>0\n", dwID);
    } else {
      VLMFORGE_TABLE_ERROR_AT(pszFunction, L"装备强化基本属性ID[%u] 改造等级[%u]必须>0\n", dwID, n);
    }
    return false;
  }
  if (n > kLevelMax) {
    VLMFORGE_TABLE_ERROR_AT(pszFunction, L"装备强化基本属性ID[%u] 改造等级[%u]必须<=[%u]\n", dwID, n, kLevelMax);
    return false;
  }
  if (bTaken) {
    VLMFORGE_TABLE_ERROR_AT(pszFunction, L"装备强化基本属性ID[%u] 改造等级[%u]重复\n", dwID, n);
    return false;
  }
  return true;
}

}  // namespace

uint16_t CVLMCommon_Table_EquipQiangHua_Base::CalReclaimBaseAttr(uint8_t, CVLMCommon_ItemEquip::BASE_ATTR, uint16_t,
                                                                 uint16_t) const {
  return 0;
}

// Kind 0 ------------------------------------------------------------------------------

bool CVLMCommon_Table_EquipQiangHua_Base_EBAQHT_0::Init(const wchar_t* pszPath, EQUIPQIANGHUA_BASE_RULES& rules) {
  const char* const kFunction = "CVLMCommon_Table_EquipQiangHua_Base_EBAQHT_0::Init";
  return ForEachRow(pszPath, kFunction, [&](const CVLMCommon_TabelCell* cell) {
    // A negative id becomes a large unsigned one, -1 giving 4294967295, and RuleFor refuses it.
    const uint32_t dwID = static_cast<uint32_t>(vlm_forge::Cell64(cell[0]));
    auto* pRule = RuleFor<CVLMCommon_Table_EquipQiangHua_Base_EBAQHT_0>(rules, dwID, EBAQHT_0, kFunction);
    if (!pRule) return false;
    // Steps are appended unsorted. The file order matters because the calculation below only ever
    // moves forward through them.
    pRule->m_Steps.emplace_back(static_cast<uint16_t>(vlm_forge::Cell32(cell[1])),
                                static_cast<uint16_t>(vlm_forge::Cell32(cell[2])));
    return true;
  });
}

uint16_t CVLMCommon_Table_EquipQiangHua_Base_EBAQHT_0::CalReclaimBaseAttr(uint8_t byLevel,
                                                                          CVLMCommon_ItemEquip::BASE_ATTR,
                                                                          uint16_t wBase, uint16_t) const {
  // A double lets the running value pass 65535 without wrapping. Example with steps (10, 2) and
  // (20, 3), base 8, level 3: 8 becomes 10, then 12 by the first step; 12 exceeds 10, so the
  // second step applies and gives 15. The bonus is 15 - 8 = 7.
  double dValue = wBase;
  size_t i = 0;
  uint32_t dwTaken = 0;
  // Each pass either takes a level or moves on a step, so the loop ends. Once the steps run out
  // the remaining levels add nothing: with (10, 2) alone, base 8 and level 5 the value stops at 12
  // and the bonus is 4.
  while (i < m_Steps.size() && dwTaken < byLevel) {
    if (dValue <= m_Steps[i].first) {
      dValue += m_Steps[i].second;
      ++dwTaken;
    } else {
      ++i;
    }
  }
  // Only the gain is returned, not the strengthened value; level 0 therefore gives 0.
  return ClampU16(dValue - wBase);
}

// Kind 1 ------------------------------------------------------------------------------

CVLMCommon_Table_EquipQiangHua_Base_EBAQHT_1::CVLMCommon_Table_EquipQiangHua_Base_EBAQHT_1()
    : CVLMCommon_Table_EquipQiangHua_Base(EBAQHT_1), m_dRatios() {}

bool CVLMCommon_Table_EquipQiangHua_Base_EBAQHT_1::Init(const wchar_t* pszPath, EQUIPQIANGHUA_BASE_RULES& rules) {
  const char* const kFunction = "CVLMCommon_Table_EquipQiangHua_Base_EBAQHT_1::Init";
  return ForEachRow(pszPath, kFunction, [&](const CVLMCommon_TabelCell* cell) {
    const uint32_t dwID = static_cast<uint32_t>(vlm_forge::Cell64(cell[0]));
    auto* pRule = RuleFor<CVLMCommon_Table_EquipQiangHua_Base_EBAQHT_1>(rules, dwID, EBAQHT_1, kFunction);
    if (!pRule) return false;
    const uint32_t n = static_cast<uint32_t>(vlm_forge::Cell64(cell[1]));
    // An entry other than 0 counts as already given. The range test has to stand first, because
    // the array is read here before CheckLevel gets to report a bad level, and n = 0 would make
    // the index wrap.
    const bool bTaken = n >= 1 && n <= kLevelMax && pRule->m_dRatios[n - 1] != 0.0;
    if (!CheckLevel(dwID, n, bTaken, true, kFunction)) return false;
    pRule->m_dRatios[n - 1] = vlm_forge::CellReal(cell[2]);
    return true;
  });
}

uint16_t CVLMCommon_Table_EquipQiangHua_Base_EBAQHT_1::CalReclaimBaseAttr(uint8_t byLevel,
                                                                          CVLMCommon_ItemEquip::BASE_ATTR,
                                                                          uint16_t wBase, uint16_t) const {
  if (byLevel == 0 || byLevel > kLevelMax) return 0;
  // The ratio applies to the base alone and is not summed over the lower levels: base 150 with
  // ratio 0.25 at this level gives 37.5, cut to 37.
  return ClampU16(wBase * m_dRatios[byLevel - 1]);
}

bool CVLMCommon_Table_EquipQiangHua_Base_EBAQHT_1::CheckTable() const {
  // Level n sits at index n - 1 and is compared with level n - 1 before it. Equal neighbours pass,
  // as do levels left out below the first one given; a level left out after a positive ratio is
  // still 0 and fails.
  for (uint32_t n = 2; n <= kLevelMax; ++n) {
    if (m_dRatios[n - 1] < m_dRatios[n - 2]) {
      VLMFORGE_ERROR_LINE_AT("CVLMCommon_Table_EquipQiangHua_Base_EBAQHT_1::CheckTable",
                             L"EquipQiangHua_Base_1.txt填写错误 装备强化等级[%u] 提升比率[%f] 比前一等级还低\n", n,
                             m_dRatios[n - 1]);
      return false;
    }
  }
  return true;
}

// Kind 2 ------------------------------------------------------------------------------

CVLMCommon_Table_EquipQiangHua_Base_EBAQHT_2::CVLMCommon_Table_EquipQiangHua_Base_EBAQHT_2()
    : CVLMCommon_Table_EquipQiangHua_Base(EBAQHT_2), m_wValues() {}

bool CVLMCommon_Table_EquipQiangHua_Base_EBAQHT_2::Init(const wchar_t* pszPath, EQUIPQIANGHUA_BASE_RULES& rules) {
  const char* const kFunction = "CVLMCommon_Table_EquipQiangHua_Base_EBAQHT_2::Init";
  return ForEachRow(pszPath, kFunction, [&](const CVLMCommon_TabelCell* cell) {
    const uint32_t dwID = static_cast<uint32_t>(vlm_forge::Cell64(cell[0]));
    auto* pRule = RuleFor<CVLMCommon_Table_EquipQiangHua_Base_EBAQHT_2>(rules, dwID, EBAQHT_2, kFunction);
    if (!pRule) return false;
    const uint32_t n = static_cast<uint32_t>(vlm_forge::Cell64(cell[1]));
    // Same order as for kind 1: the range test guards the index, and a stored value other than 0
    // marks the level as given.
    const bool bTaken = n >= 1 && n <= kLevelMax && pRule->m_wValues[n - 1] != 0;
    if (!CheckLevel(dwID, n, bTaken, false, kFunction)) return false;
    pRule->m_wValues[n - 1] = static_cast<uint16_t>(vlm_forge::Cell64(cell[2]));
    return true;
  });
}

uint16_t CVLMCommon_Table_EquipQiangHua_Base_EBAQHT_2::CalReclaimBaseAttr(uint8_t byLevel,
                                                                          CVLMCommon_ItemEquip::BASE_ATTR, uint16_t,
                                                                          uint16_t) const {
  if (byLevel == 0 || byLevel > kLevelMax) return 0;
  // The stored number is the whole bonus of the level, whatever the base value; a level without a
  // row answers 0.
  return m_wValues[byLevel - 1];
}

// Manager -----------------------------------------------------------------------------

CVLMCommon_Table_EquipQiangHua_Base_Mgr::CVLMCommon_Table_EquipQiangHua_Base_Mgr() : m_Rules() {
  // The memory manager is created first so that it outlives the facade's static member,
  // whose destructor frees the rules through it.
  CRXKernel_Memory::Instance();
}

CVLMCommon_Table_EquipQiangHua_Base_Mgr::~CVLMCommon_Table_EquipQiangHua_Base_Mgr() { Quit(); }

// Existing rules are extended, not replaced, so a reload needs Quit first. Without it kind-0 steps
// would be appended a second time, and kind-1 and kind-2 levels already holding a value would be
// refused as repeated.
bool CVLMCommon_Table_EquipQiangHua_Base_Mgr::Init() {
  const std::wstring dir = CVLMCommon::ms_wstrTableDir;
  // The order decides where a conflict is reported: an attribute listed in both the first and the
  // second file is accepted from the first and refused in the second.
  return CVLMCommon_Table_EquipQiangHua_Base_EBAQHT_0::Init((dir + L"/common/EquipQiangHua_Base_0.txt").c_str(),
                                                            m_Rules) &&
         CVLMCommon_Table_EquipQiangHua_Base_EBAQHT_1::Init((dir + L"/common/EquipQiangHua_Base_1.txt").c_str(),
                                                            m_Rules) &&
         CVLMCommon_Table_EquipQiangHua_Base_EBAQHT_2::Init((dir + L"/common/EquipQiangHua_Base_2.txt").c_str(),
                                                            m_Rules);
}

const CVLMCommon_Table_EquipQiangHua_Base* CVLMCommon_Table_EquipQiangHua_Base_Mgr::Query(uint32_t dwID) const {
  return dwID < kAttrCount ? m_Rules[dwID] : nullptr;
}

bool CVLMCommon_Table_EquipQiangHua_Base_Mgr::CheckTable() {
  const char* const kFunction = "CVLMCommon_Table_EquipQiangHua_Base_Mgr::CheckTable";
  for (uint32_t i = 0; i < kAttrCount; ++i) {
    // An empty slot must be caught before the virtual call below, which would go through a null
    // pointer.
    if (!m_Rules[i]) {
      VLMFORGE_TABLE_ERROR_AT(kFunction, L"装备强化基本属性ID[%u] 没有强化规则\n", i);
      return false;
    }
    if (!m_Rules[i]->CheckTable()) {
      VLMFORGE_ERROR_LINE_AT(kFunction, L"装备强化基本属性ID[%u] 检测失败\n", i);
      return false;
    }
  }
  return true;
}

void CVLMCommon_Table_EquipQiangHua_Base_Mgr::Quit() {
  for (CVLMCommon_Table_EquipQiangHua_Base*& pRule : m_Rules) {
    if (pRule) RX_DELETE(pRule);
    // The cleared slot lets Quit run again, as the destructor does after an explicit call, without
    // freeing a rule twice.
    pRule = nullptr;
  }
}
