// NPC function objects and the synthesis rules.
#include "VLMCommon_Func.h"

#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_Item.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_ZhuangBeiGaiZao_GaiLv.h"

namespace {

const uint32_t kMoneyMax = 0xFFFFFFFFu;

uint32_t Saturate(uint64_t v) { return v > kMoneyMax ? kMoneyMax : static_cast<uint32_t>(v); }

// 3.6^k by repeated multiplication, k 0 to 16.
double Power36(uint32_t k) {
  double d = 1.0;
  for (uint32_t i = 0; i < k; ++i) d *= 3.6;
  return d;
}

}  // namespace

CVLMCommon_Func::~CVLMCommon_Func() = default;
CVLMCommon_Storage::~CVLMCommon_Storage() = default;
CVLMCommon_Shop::~CVLMCommon_Shop() = default;
CVLMCommon_Shop_1::~CVLMCommon_Shop_1() = default;
CVLMCommon_BaoShiHeCheng::~CVLMCommon_BaoShiHeCheng() = default;
CVLMCommon_ZhuangBeiGaiZao::~CVLMCommon_ZhuangBeiGaiZao() = default;
CVLMCommon_ZhuangBeiXiDi::~CVLMCommon_ZhuangBeiXiDi() = default;
CVLMCommon_ZhuangBeiChouHun::~CVLMCommon_ZhuangBeiChouHun() = default;
CVLMCommon_ZhuangBeiFuHun::~CVLMCommon_ZhuangBeiFuHun() = default;
CVLMCommon_LianHun::~CVLMCommon_LianHun() = default;

float CVLMCommon_BaoShiHeCheng::GetValue(uint8_t byLevel) {
  float f = 1.0f;
  for (uint32_t i = 1; i < byLevel; ++i) f *= 3.6f;
  return f;
}

uint8_t CVLMCommon_BaoShiHeCheng::GetLevel(float fWorth) {
  const uint8_t byMax = CVLMCommon::m_TableConfig.m_byGemLevelMax;
  // With a highest level of 0 or 1 the loop does not run and that value is returned, which
  // GetResult then rejects.
  for (uint32_t L = 1; L + 1 <= byMax; ++L) {
    if (GetValue(static_cast<uint8_t>(L)) > fWorth) return static_cast<uint8_t>(L);
  }
  return byMax;
}

void CVLMCommon_BaoShiHeCheng::GetNeedMoney(const GEMS* pGems, uint32_t& dwMoney) {
  dwMoney = 0;
  if (!pGems) return;
  const std::vector<DWORD>& prices = CVLMCommon::m_TableConfig.m_vecGemMoney;
  uint64_t qwSum = 0;
  for (const auto& e : *pGems) {
    // Prices start at level 1 in element 0, so level 0 would index before the first element.
    if (e.first == 0 || e.first > prices.size()) {
      CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"CVLMCommon_BaoShiHeCheng::GetNeedMoney: no price for gem level %u\n",
                      static_cast<unsigned>(e.first));
      continue;
    }
    qwSum += static_cast<uint64_t>(e.second) * prices[e.first - 1];
  }
  dwMoney = Saturate(qwSum);
}

// Two level 1 gems are worth 2, which lies between 1 and 3.6, so L is 2 and its chance is (2 - 1)
// / 2.6, about 0.385. Other entries already in pOut stay.
int CVLMCommon_BaoShiHeCheng::GetResult(const GEMS* pGems, RESULT* pOut) {
  if (!pGems || !pOut || pGems->empty()) return 0;
  if (pGems->size() == 1 && pGems->begin()->second < 2) return 0;
  float fWorth = 0.0f;
  for (const auto& e : *pGems) fWorth += static_cast<float>(e.second) * GetValue(e.first);
  const uint8_t L = GetLevel(fWorth);
  // A highest gem level below 2 leaves no level to synthesise into.
  if (L < 2) return 0;
  // GetLevel passed over L - 1, so fBase is at most fWorth and the chance is not negative; 2.6 *
  // fBase is the gap to level L.
  const float fBase = GetValue(static_cast<uint8_t>(L - 1));
  (*pOut)[L] = (fWorth - fBase) / (fBase * 2.6f);
  (*pOut)[static_cast<uint8_t>(L - 1)] = 0.0f;
  return 1;
}

void CVLMCommon_ZhuangBeiGaiZao::GetNeedMoney(const MATERIALS* pMap, uint8_t& byOut, uint32_t& dwMoney) {
  byOut = 0;
  dwMoney = 0;
  if (!pMap) return;
  uint64_t qwSum = 0;
  for (const auto& e : *pMap) {
    qwSum += static_cast<uint64_t>(e.first) * e.second;
    // A sum within 32 bits plus one 32 by 32 bit product still fits in 64 bits; adding further
    // products after that could wrap.
    if (qwSum > kMoneyMax) break;
  }
  dwMoney = Saturate(qwSum);
}

double CVLMCommon_ZhuangBeiGaiZao::GetResult(uint8_t bySubSort, uint8_t byReclaimLevel, const MATERIALS* pMaterials) {
  if (!pMaterials) return 0.0;
  double dSum = 0.0;
  for (const auto& e : *pMaterials) {
    // The chance table is keyed by the material's index (type id mod 1000).
    const double p = CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr::Query(byReclaimLevel, CVLMCommon_Item::Index(e.first),
                                                                      bySubSort);
    if (p > 0.0) dSum += e.second * p;
  }
  return dSum;
}

void CVLMCommon_LianHun::SetCanPutEquipLevel(uint32_t dwItemTypeID) {
  const CVLMCommon_Table_Item* pRow = CVLMCommon::m_TableItemMgr.Query(dwItemTypeID);
  if (!pRow) {
    CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"CVLMCommon_LianHun::SetCanPutEquipLevel: no item row for %u\n",
                    dwItemTypeID);
    m_wLevelMin = 0xFFFF;
    m_wLevelMax = 0;
    return;
  }
  // A signed int lets both limits be clamped before narrowing: level 5 gives 0 to 15.
  const int nLevel = pRow->m_wLevel;
  m_wLevelMin = static_cast<uint16_t>(nLevel < 10 ? 0 : nLevel - 10);
  m_wLevelMax = static_cast<uint16_t>(nLevel > 0xFFFF - 10 ? 0xFFFF : nLevel + 10);
}

// The first pass already tests 3.6, because a level 1 item is worth 3.6 here, not 1 as in the gem
// rule.
uint8_t Four2One::GetLevel(double dWorth) {
  double d = 1.0;
  for (uint8_t L = 1; L <= 16; ++L) {
    d *= 3.6;
    if (d > dWorth) return L;
  }
  return 16;
}

bool Four2One::GetResult(const ITEMS& items, uint8_t& byLevel, double& dRatio) {
  if (items.empty()) return false;
  if (items.size() == 1 && items.begin()->second < 2) return false;
  double dWorth = 0.0;
  for (const auto& e : items) {
    // Levels outside 1 to 16 add no worth; if nothing else is present, the level comes out as 1
    // and the result is false.
    if (e.first >= 1 && e.first <= 16) dWorth += e.second * Power36(e.first);
  }
  byLevel = GetLevel(dWorth);
  if (byLevel < 2) return false;
  const double b = Power36(byLevel - 1u);
  dRatio = (dWorth - b) / (b * 2.6);
  return true;
}
