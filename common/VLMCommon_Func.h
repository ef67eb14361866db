#pragma once
// NPC function objects (shop, storage, gem synthesis, equipment reforging, soul refining
// ...) and the shared synthesis rules. A function type id uses the item digit scheme:
// Sort = (id / 100000) % 100 selects the function kind.
//
// The gem rules read the Config table's highest gem level and gem prices; the reforge
// rule reads the remodel chance table.
#include <cstdint>
#include <map>

class CVLMCommon_Func {
public:
  enum SORT : uint8_t {};  // function kinds 1 to 16 in use; the window of each is the client's

  CVLMCommon_Func() = default;
  CVLMCommon_Func(const CVLMCommon_Func&) = default;
  CVLMCommon_Func& operator=(const CVLMCommon_Func&) = default;
  virtual ~CVLMCommon_Func();

  static SORT Sort(uint32_t dwTypeID) { return static_cast<SORT>((dwTypeID / 100000u) % 100u); }
  static uint8_t SubSort(uint32_t dwTypeID) { return static_cast<uint8_t>((dwTypeID / 1000u) % 100u); }
  static uint16_t Index(uint32_t dwTypeID) { return static_cast<uint16_t>(dwTypeID % 1000u); }
};

class CVLMCommon_Storage : public CVLMCommon_Func {
public:
  static constexpr uint32_t msc_dwSlotMax = 84;
  static constexpr uint32_t msc_dwInitOpenSlotCount = 28;
  static constexpr uint32_t msc_dwPageSlot = 28;
  static constexpr uint32_t msc_dwPageCountMax = 3;
  ~CVLMCommon_Storage() override;
};

class CVLMCommon_Shop : public CVLMCommon_Func {
public:
  ~CVLMCommon_Shop() override;
};

class CVLMCommon_Shop_1 : public CVLMCommon_Func {
public:
  static constexpr uint32_t msc_dwSlotMax = 32;
  static constexpr uint32_t msc_dwSlotCanUse = 6;
  static constexpr uint32_t msc_eMoneyType = 0;  // CVLMCommon_Player::MONEY_TYPE of its prices
  ~CVLMCommon_Shop_1() override;
};

// Gem synthesis: gems of one or more levels are combined into one gem; the result is
// certainly a gem of level L - 1 and, with a chance, level L instead.
class CVLMCommon_BaoShiHeCheng : public CVLMCommon_Func {
public:
  typedef std::map<uint8_t, uint8_t> GEMS;     // gem level -> count
  typedef std::map<uint8_t, float> RESULT;     // gem level -> chance
  static constexpr uint32_t msc_dwSlotMax = 16;  // gem slots
  ~CVLMCommon_BaoShiHeCheng() override;

  // Worth of one gem: 3.6 to the power (level - 1) in float; 1 for levels 0 and 1.
  static float GetValue(uint8_t byLevel);
  // The smallest level L from 1 to N - 1 whose gem is worth more than fWorth, else N
  // (N: the Config table's highest gem level).
  static uint8_t GetLevel(float fWorth);
  // money = sum of count * price of the level, prices from the Config table. A level
  // without a price is reported and left out; the sum stops at 0xFFFFFFFF.
  static void GetNeedMoney(const GEMS* pGems, uint32_t& dwMoney);
  // 0 for no gems or a single gem; otherwise out[L] = the chance of level L, out[L - 1] =
  // 0, and 1. Also 0 when the Config table allows no level above 1.
  static int GetResult(const GEMS* pGems, RESULT* pOut);
};

// Equipment reforging: strengthening materials raise the reclaim level with a chance.
class CVLMCommon_ZhuangBeiGaiZao : public CVLMCommon_Func {
public:
  typedef std::map<uint32_t, uint32_t> MATERIALS;  // material type id -> count
  static constexpr uint8_t msc_bySlotCountMax = 17;
  ~CVLMCommon_ZhuangBeiGaiZao() override;

  // out = 0; money = the sum of key * value over the entries (stops at 0xFFFFFFFF). The
  // sum is a price only when the caller keys the map by unit price; keyed by material
  // type id it is not money.
  static void GetNeedMoney(const MATERIALS* pMap, uint8_t& byOut, uint32_t& dwMoney);
  // The chance of success: sum of count * chance over the materials whose chance (by
  // reclaim level, material index and sub-sort) is positive; unknown materials count
  // nothing. The client shows it * 100, capped at 100.
  static double GetResult(uint8_t bySubSort, uint8_t byReclaimLevel, const MATERIALS* pMaterials);
};

class CVLMCommon_ZhuangBeiXiDi : public CVLMCommon_Func {
public:
  ~CVLMCommon_ZhuangBeiXiDi() override;
};

class CVLMCommon_ZhuangBeiChouHun : public CVLMCommon_Func {
public:
  ~CVLMCommon_ZhuangBeiChouHun() override;
};

class CVLMCommon_ZhuangBeiFuHun : public CVLMCommon_Func {
public:
  ~CVLMCommon_ZhuangBeiFuHun() override;
};

// Soul refining: accepts equipment within ten levels of a given item.
class CVLMCommon_LianHun : public CVLMCommon_Func {
public:
  ~CVLMCommon_LianHun() override;

  // The accepted range: the item row's level - 10 to + 10, clamped to 0 ... 65535. An
  // item without a row is reported and leaves a range that accepts nothing.
  void SetCanPutEquipLevel(uint32_t dwItemTypeID);
  int CanPutEquip(uint16_t wLevel) const { return m_wLevelMin <= wLevel && wLevel <= m_wLevelMax; }

  uint16_t m_wLevelMin = 0;
  uint16_t m_wLevelMax = 0;
};

// The four-to-one synthesis: an item of level k is worth 3.6^k (k 1 to 16).
namespace Four2One {
typedef std::map<uint8_t, uint8_t> ITEMS;  // item level -> count
// The smallest level L from 1 to 16 with 3.6^L > fWorth; 16 when none.
uint8_t GetLevel(double dWorth);
// False for no items, a single item, or a result level below 2; otherwise the level and
// the chance of reaching it (the next lower level is certain).
bool GetResult(const ITEMS& items, uint8_t& byLevel, double& dRatio);
}  // namespace Four2One
