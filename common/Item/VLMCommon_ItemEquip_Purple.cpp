// Purple equipment: good attributes, grading and the two attribute generators.
//
// Every draw goes through CVLMCommon::m_Random in the order the game server uses, so the
// draws of valid inputs must not change. Invalid inputs (a rule whose minimum is above its
// maximum, grade ratios that cross, weights that sum to 0) answer 0 or 255 without
// drawing, instead of calling the generator with an empty range.
#include <algorithm>
#include <vector>

#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_ItemEquip.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_ItemEquip.h"

namespace {

// Grades the plus attributes of purple equipment and rolls new sets of them. Threshold turns a
// ratio into a cut-off within a rule's range, and both the grading and the value draws rest on it.
// The two generators split a row's weighted attributes into good and other ones with IsGoodPlug,
// then pick attributes and values: one shuffles and uses the caller's ratio, the other draws by
// weight and uses the Config's ratios. The rolls share one generator, so adding, dropping or
// reordering one shifts the results after it.
typedef CVLMCommon_ItemEquip::ATTR_MAP ATTR_MAP;

// Lies outside attributes 0-13, so ValidAttr refuses it: a failed choice passed on to
// GetRandomAttrValue yields 0.
const uint8_t kAttrNone = 255;
const uint8_t kStrength = 7;
const uint8_t kIntelligence = 9;
const uint8_t kAllAttr = 12;

// Callers count on both ends being possible results, as in the test Roll(0, 1) == 1.
int Roll(int lo, int hi) { return CVLMCommon::m_Random.Die(lo, hi); }

// min + trunc((max - min) * q) in float arithmetic, kept in 32 bits so that a ratio above
// 1 cannot wrap; a negative ratio counts as 0. The rule's minimum is not above its maximum.
uint32_t Threshold(const CVLMCommon_Table_ItemEquip::PLUS_RULE& rule, float q) {
  const uint16_t wRange = static_cast<uint16_t>(rule.wMax - rule.wMin);
  const float f = static_cast<float>(wRange) * q;
  // Written as a negated comparison so that a NaN ratio also ends at the minimum.
  if (!(f > 0.0f)) return rule.wMin;
  // The cap keeps the float within what uint32_t can hold, and adding a 16-bit minimum still fits.
  // With min 10, max 30 and ratio 0.5 the result is 10 + 10 = 20.
  return rule.wMin + (f >= 1.0e9f ? 1000000000u : static_cast<uint32_t>(f));
}

bool ValidAttr(const CVLMCommon_Table_ItemEquip* pRow, uint8_t byAttr) {
  return pRow && byAttr < CVLMCommon_ItemEquip::msc_dwPlusAttrCount;
}

uint8_t Partner(uint8_t byAttr) {
  if (byAttr == kStrength) return kIntelligence;
  if (byAttr == kIntelligence) return kStrength;
  return kAttrNone;
}

// Fisher-Yates from the back, with one roll for each element but the first; a list of 0 or 1
// elements takes no roll.
void Shuffle(std::vector<uint8_t>& v) {
  for (size_t i = v.size(); i > 1; --i) {
    const size_t j = static_cast<size_t>(Roll(0, static_cast<int>(i - 1)));
    std::swap(v[i - 1], v[j]);
  }
}

}  // namespace

int CVLMCommon_ItemEquip::IsGoodPlug(const CVLMCommon_Table_ItemEquip* pRow, uint8_t byAttr) {
  if (!pRow) return 0;
  const uint8_t bySubSort = CVLMCommon_Item::SubSort(pRow->m_dwTypeID);
  const bool bAttack = IsGongJiGroup(bySubSort);
  const bool bJewel = IsShouShi(bySubSort);
  switch (byAttr) {
    case 0:
    case 3:
    case 13: return bAttack;
    case 1:
    case 2:
    case 4: return !bAttack;
    // On jewellery both 7 and 9 are good, so the generators have to settle the pair; on other
    // equipment the row's class makes at most one of them good.
    case 7: return bJewel || pRow->m_byClass == 0 || pRow->m_byClass == 2;
    case 9: return bJewel || pRow->m_byClass == 1 || pRow->m_byClass == 3;
    case 12: return 1;
    default: return 0;
  }
}

int CVLMCommon_ItemEquip::IsGoodAttr(const CVLMCommon_Table_ItemEquip* pRow, uint8_t byAttr, uint16_t wValue) {
  if (!ValidAttr(pRow, byAttr)) return 0;
  return wValue >= Threshold(pRow->m_PlusAttr[byAttr], CVLMCommon::m_TableConfig.m_fGoodAttr);
}

int CVLMCommon_ItemEquip::IsGoodAttr(const CVLMCommon_Table_ItemEquip* pRow, uint8_t byAttr, float fRatio) const {
  // A stored 0 means the attribute is absent; without this test a threshold of 0 would count it as
  // good.
  if (!ValidAttr(pRow, byAttr) || m_wPlusAttr[byAttr] == 0) return 0;
  return m_wPlusAttr[byAttr] >= Threshold(pRow->m_PlusAttr[byAttr], fRatio);
}

CVLMCommon_ItemEquip::TYPELEVEL CVLMCommon_ItemEquip::GetEquipTypeLevel(const CVLMCommon_Table_ItemEquip* pRow,
                                                                        float fRatio) const {
  if (!pRow || (pRow->m_dwColor != 3 && pRow->m_dwColor != 4)) return TYPELEVEL_NONE;
  // n counts the attributes present that suit the equipment, k those among them whose value also
  // reaches the threshold.
  int n = 0;
  int k = 0;
  for (uint8_t a = 0; a < msc_dwPlusAttrCount; ++a) {
    if (m_wPlusAttr[a] == 0 || !IsGoodPlug(pRow, a)) continue;
    ++n;
    if (IsGoodAttr(pRow, a, fRatio)) ++k;
  }
  // Strength and intelligence together cost two from each count, with 0 as the floor. Jewellery
  // with high values in 3, 7 and 9 has n = k = 3, drops to 1 and 1, and is graded fine.
  if (m_wPlusAttr[kStrength] != 0 && m_wPlusAttr[kIntelligence] != 0) {
    n = std::max(0, n - 2);
    k = std::max(0, k - 2);
  }
  if (n > 2 && k > 2) return TYPELEVEL_CHUANSHUO;
  // Three good attributes of which two reach the threshold (n = 3, k = 2) are peerless; with only
  // one reaching it they fall to excellent.
  if ((n > 2 && k > 1) || (n > 1 && k > 2)) return TYPELEVEL_WUSHUANG;
  if (n > 1 && k > 0) return TYPELEVEL_ZHUOYUE;
  // Also the answer for a purple item that has no plus attributes at all.
  return TYPELEVEL_YOULIANG;
}

uint16_t CVLMCommon_ItemEquip::GetAttrByPlug(const CVLMCommon_Table_ItemEquip* pRow, uint8_t byAttr, float fRatio,
                                             uint8_t byMode) {
  if (!ValidAttr(pRow, byAttr)) return 0;
  const CVLMCommon_Table_ItemEquip::PLUS_RULE& rule = pRow->m_PlusAttr[byAttr];
  if (rule.wWeight == 0 || rule.wMin > rule.wMax) return 0;
  // A fixed value is returned without a roll, whatever the mode.
  if (rule.wMin == rule.wMax) return rule.wMin;
  // A ratio outside [0, 1] puts the threshold at the nearer end of the range.
  const int p = static_cast<int>(std::min<uint32_t>(Threshold(rule, fRatio), rule.wMax));
  switch (byMode) {
    // With min 10, max 30 and p = 20, mode 0 rolls 10-19 and mode 1 rolls 20-30. When p equals the
    // minimum nothing lies below it, so the minimum is returned without a roll.
    case 0: return static_cast<uint16_t>(p == rule.wMin ? rule.wMin : Roll(rule.wMin, p - 1));
    case 1: return static_cast<uint16_t>(Roll(p, rule.wMax));
    case 2: return static_cast<uint16_t>(Roll(rule.wMin, rule.wMax));
    default: return rule.wMin;
  }
}

uint16_t CVLMCommon_ItemEquip::GetRandomAttrValue(const CVLMCommon_Table_ItemEquip* pRow, uint8_t byAttr,
                                                  TYPELEVEL eLevel, uint8_t byKind) {
  if (!ValidAttr(pRow, byAttr)) return 0;
  const CVLMCommon_Table_ItemEquip::PLUS_RULE& rule = pRow->m_PlusAttr[byAttr];
  if (rule.wWeight == 0 || rule.wMin > rule.wMax) return 0;
  const CVLMCommon_Table_Config& config = CVLMCommon::m_TableConfig;

  // Without a grade ratio dwHigh stays 0 for kinds 1 and 2; the legendary grade replaces both
  // bounds further down.
  bool bLevelRatio = true;
  float fLevel = 0.0f;
  switch (eLevel) {
    case TYPELEVEL_YOULIANG: fLevel = config.m_fPurpleFine; break;
    case TYPELEVEL_ZHUOYUE: fLevel = config.m_fPurpleExcellent; break;
    case TYPELEVEL_WUSHUANG: fLevel = config.m_fPurplePeerless; break;
    default: bLevelRatio = false; break;
  }
  const uint32_t dwGood = Threshold(rule, config.m_fGoodAttr);
  uint32_t dwLow = 0;
  uint32_t dwHigh = 0;
  switch (byKind) {
    case 0:
      dwLow = rule.wMin;
      // Ends one below the good threshold, unless the threshold is the minimum itself, which then
      // is the only value left.
      dwHigh = dwGood > rule.wMin ? dwGood - 1 : dwGood;
      break;
    case 1:
      dwLow = dwGood;
      if (bLevelRatio) dwHigh = Threshold(rule, fLevel);
      break;
    case 2:
      dwLow = rule.wMin;
      if (bLevelRatio) dwHigh = Threshold(rule, fLevel);
      break;
    default: break;
  }

  // Both bounds are replaced here, so byKind has no effect on this grade. The check against the
  // rule's maximum is in the other branch, so a configured ratio above 1 can give a legendary
  // value beyond wMax.
  if (eLevel == TYPELEVEL_CHUANSHUO) {
    dwLow = Threshold(rule, config.m_fLegendMin);
    dwHigh = Threshold(rule, byAttr == kAllAttr ? config.m_fLegendAllMax : config.m_fLegendMax);
    // Crossed bounds would wrap the band width; values past 16 bits cannot be stored.
    if (dwLow > dwHigh || dwHigh > 0xFFFFu) return 0;
    // Splits the span into thirds: 10 to 40 gives t = 10 and the bands 10-20, 20-30 and 30-40,
    // where neighbours share an edge and the last one also takes the division's remainder.
    const uint32_t t = (dwHigh - dwLow) / 3;
    const uint32_t m = static_cast<uint32_t>(Roll(0, static_cast<int>(config.m_dwLegendWeight[2])));
    // The weights are running bounds, not separate shares: with 50, 80 and 100, a roll of 49 takes
    // the first band, 50 to 79 the second and 80 or more the third.
    if (m < config.m_dwLegendWeight[0]) {
      dwHigh = dwLow + t;
    } else if (m < config.m_dwLegendWeight[1]) {
      // The upper end must be set before dwLow moves, or it would land a third too high.
      dwHigh = dwLow + 2 * t;
      dwLow += t;
    } else {
      dwLow += 2 * t;
    }
  } else if (dwLow < rule.wMin || dwHigh > rule.wMax) {
    // The lower grades must stay inside the rule: a ratio that reaches past the maximum refuses
    // the draw instead of being trimmed.
    return 0;
  }
  // Grade ratios below the good ratio (or an unknown grade) leave an empty range.
  if (dwLow > dwHigh) return 0;
  return static_cast<uint16_t>(Roll(static_cast<int>(dwLow), static_cast<int>(dwHigh)));
}

uint8_t CVLMCommon_ItemEquip::GetRandomAttrPlug(const ATTR_MAP* pWeights) {
  if (!pWeights || pWeights->empty()) return kAttrNone;
  // Running sums in 32 bits: fourteen u16 weights cannot overflow them.
  std::vector<std::pair<uint8_t, uint32_t>> sums;
  uint32_t dwTotal = 0;
  for (const auto& e : *pWeights) {
    dwTotal += e.second;
    sums.emplace_back(e.first, dwTotal);
  }
  if (dwTotal == 0) return kAttrNone;
  // Rolling from 1 keeps an entry of weight 0 from being chosen. Weights 10 and 30 give sums 10
  // and 40, so 1-10 picks the first entry and 11-40 the second.
  const uint32_t m = static_cast<uint32_t>(Roll(1, static_cast<int>(dwTotal)));
  for (const auto& s : sums) {
    if (s.second >= m) return s.first;
  }
  return kAttrNone;
}

void CVLMCommon_ItemEquip::ModiftyAttrPlug(uint8_t byAttr, bool bPartner, ATTR_MAP* pA, ATTR_MAP* pB,
                                           ATTR_MAP* pC) {
  if (!pA || !pB || !pC) return;
  ATTR_MAP* maps[3] = {pA, pB, pC};
  const uint8_t byOther = bPartner ? Partner(byAttr) : kAttrNone;
  for (ATTR_MAP* p : maps) {
    // Erasing a key that a map does not hold does nothing, so the attribute need not be in all
    // three.
    p->erase(byAttr);
    if (byOther != kAttrNone) p->erase(byOther);
  }
}

bool CVLMCommon_ItemEquip::CreateEquipTypeLevelItem(const CVLMCommon_Table_ItemEquip* pRow, TYPELEVEL eLevel,
                                                    ATTR_MAP* pOut, float fRatio) {
  // Colour 4 can be graded by GetEquipTypeLevel but is refused here.
  if (!pRow || !pOut || pRow->m_dwColor != 3) return false;
  std::vector<uint8_t> good;
  std::vector<uint8_t> other;
  for (uint8_t a = 0; a < msc_dwPlusAttrCount; ++a) {
    if (pRow->m_PlusAttr[a].wWeight == 0) continue;
    if (!IsGoodPlug(pRow, a)) {
      other.push_back(a);
      continue;
    }
    const uint8_t byOther = Partner(a);
    // Only one of strength and intelligence may stay in the good list. When both qualify, a coin
    // flip decides whether the later one takes over the earlier one's place, and the loser goes
    // into neither list.
    auto it = byOther == kAttrNone ? good.end() : std::find(good.begin(), good.end(), byOther);
    if (it == good.end()) {
      good.push_back(a);
    } else if (Roll(0, 1) == 1) {
      *it = a;
    }
  }
  Shuffle(good);
  Shuffle(other);

  auto put = [&](uint8_t a, uint8_t mode) { (*pOut)[a] = GetAttrByPlug(pRow, a, fRatio, mode); };
  switch (eLevel) {
    case TYPELEVEL_ZHUOYUE: {
      if (good.size() <= 1 || good.size() + other.size() <= 2) return false;
      // The flip decides which of the two good attributes gets the high value; the other stays
      // below the threshold.
      const int r = Roll(0, 1);
      put(good[0], r == 0 ? 1 : 0);
      put(good[1], r == 1 ? 1 : 0);
      // The partner of a placed attribute can still sit in the other list, since outside jewellery
      // only one of the pair can be good. The loop reads all of pOut, so entries the caller left
      // there count as placed too.
      for (const auto& e : *pOut) {
        const uint8_t byOther = Partner(e.first);
        if (byOther != kAttrNone) other.erase(std::remove(other.begin(), other.end(), byOther), other.end());
      }
      const size_t total = good.size() + other.size();
      // Needed again because the removal may have shortened the list: two good and one other pass
      // the first check, but fail here if that other was a partner.
      if (total < 3) return false;
      // Starts at 2 to skip the two placed attributes and runs on from good into other. With 3
      // good and 2 other, 2 means good[2] and 3 means other[0].
      const size_t i = static_cast<size_t>(Roll(2, static_cast<int>(total - 1)));
      if (i < good.size()) {
        put(good[i], 0);
      } else {
        put(other[i - good.size()], 2);
      }
      return true;
    }
    case TYPELEVEL_WUSHUANG: {
      if (good.size() < 3) return false;
      const int r = Roll(0, 1);
      // r is 0 or 1, so the third attribute is high in either case and exactly one of the first
      // two is drawn as low.
      for (int i = 0; i < 3; ++i) put(good[i], i == r ? 0 : 1);
      return true;
    }
    case TYPELEVEL_CHUANSHUO:
      if (good.size() < 3) return false;
      for (int i = 0; i < 3; ++i) put(good[i], 1);
      return true;
    default: return false;
  }
}

bool CVLMCommon_ItemEquip::CreateEquipTypeLevelItemByWeight(const CVLMCommon_Table_ItemEquip* pRow,
                                                            TYPELEVEL eLevel, ATTR_MAP* pOut) {
  if (!pRow || !pOut || pRow->m_dwColor != 3) return false;
  // Holds the union of good and other, so a drawn attribute has to be removed from all three maps
  // together.
  ATTR_MAP all;
  ATTR_MAP good;
  ATTR_MAP other;
  for (uint8_t a = 0; a < msc_dwPlusAttrCount; ++a) {
    const uint16_t w = pRow->m_PlusAttr[a].wWeight;
    if (w == 0) continue;
    all[a] = w;
    (IsGoodPlug(pRow, a) ? good : other)[a] = w;
  }
  // Draws a value for x; false (and nothing stored) when the rule gives 0.
  auto put = [&](uint8_t x, uint8_t kind, uint16_t& value) {
    value = GetRandomAttrValue(pRow, x, eLevel, kind);
    if (value == 0) return false;
    (*pOut)[x] = value;
    return true;
  };
  // Also removes the partner, so a later draw cannot bring strength and intelligence together.
  auto take = [&](uint8_t x) { ModiftyAttrPlug(x, true, &all, &good, &other); };
  uint16_t value = 0;

  switch (eLevel) {
    case TYPELEVEL_YOULIANG: {
      bool bGoodPlaced = false;
      bool bFromOther = false;
      for (int n = 0; n < 3; ++n) {
        // Once a good attribute has a good value, the remaining picks come from other only. If
        // that map runs empty the choice is 255, put fails and the whole item is refused.
        const uint8_t x = GetRandomAttrPlug(bFromOther ? &other : &all);
        const bool bGood = x != kAttrNone && IsGoodPlug(pRow, x);
        uint8_t kind = 0;
        // Allows the grade's full range until a good attribute is placed, and for attributes that
        // are not good. A second good one gets kind 0, as does everything while other is empty.
        if (!other.empty() && (!bGoodPlaced || !bGood)) kind = 2;
        if (!put(x, kind, value)) return false;
        if (bGood) {
          bGoodPlaced = true;
          if (IsGoodAttr(pRow, x, value)) bFromOther = true;
        }
        // Leaves the partner in the maps, so strength and intelligence can both appear on this
        // grade.
        ModiftyAttrPlug(x, false, &all, &good, &other);
      }
      return true;
    }
    case TYPELEVEL_ZHUOYUE: {
      if (good.size() <= 1 || good.size() + other.size() <= 2) return false;
      const uint8_t x1 = GetRandomAttrPlug(&good);
      if (!put(x1, 1, value)) return false;
      take(x1);
      const uint8_t x2 = GetRandomAttrPlug(&good);
      // A high second value needs a third attribute from other, so with none available the value
      // is held below the good threshold.
      if (!put(x2, other.empty() ? 0 : 2, value)) return false;
      take(x2);
      if (IsGoodAttr(pRow, x2, value)) {
        const uint8_t x3 = GetRandomAttrPlug(&other);
        if (!put(x3, 2, value)) return false;
      } else {
        // The second value was low, so any attribute may follow, but a good one is again held
        // below the threshold.
        const uint8_t x3 = GetRandomAttrPlug(&all);
        const bool bGood = x3 != kAttrNone && IsGoodPlug(pRow, x3);
        if (!put(x3, bGood ? 0 : 2, value)) return false;
      }
      return true;
    }
    case TYPELEVEL_WUSHUANG:
    case TYPELEVEL_CHUANSHUO: {
      // Three good attributes may still fall short: from 0, 7 and 9, taking 7 or 9 removes both,
      // the third choice finds an empty map and put returns false.
      if (good.size() <= 2) return false;
      for (int n = 0; n < 3; ++n) {
        const uint8_t x = GetRandomAttrPlug(&good);
        // Peerless makes its first pick the low one; for legendary the kind makes no difference.
        const uint8_t kind = (eLevel == TYPELEVEL_WUSHUANG && n == 0) ? 0 : 1;
        if (!put(x, kind, value)) return false;
        take(x);
      }
      return true;
    }
    default: return false;
  }
}

bool CVLMCommon_ItemEquip::CreateEquipTypeLevelItemSaveAttr(const CVLMCommon_Table_ItemEquip* pRow,
                                                            TYPELEVEL eLevel, uint16_t* pPlus) {
  if (eLevel != TYPELEVEL_CHUANSHUO || !pPlus) return false;
  for (uint8_t i = 0; i < msc_dwPlusAttrCount; ++i) {
    // Entries at 0 are skipped, so absent attributes stay absent and take no roll.
    if (pPlus[i] != 0) pPlus[i] = GetRandomAttrValue(pRow, i, TYPELEVEL_CHUANSHUO, 2);
  }
  return true;
}
