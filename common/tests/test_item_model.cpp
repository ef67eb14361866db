// The item model: sort texts, equipment groups, durability, repair money and blueprints.
#include <gtest/gtest.h>

#include <string>

#include "VLMCommon_Item.h"
#include "VLMCommon_ItemCaiLiao.h"
#include "VLMCommon_ItemEquip.h"
#include "VLMCommon_ItemShenQi.h"
#include "VLMCommon_ItemTuZhi.h"
#include "VLMCommon_ItemZhuangBeiZhiHun.h"

namespace {

// Checks the item kinds by calling their functions directly, with no table loaded. Lookups of
// texts and groups are tried with known and unknown numbers, so the fallback answers are fixed
// too. The arithmetic on durability and repair money links up: real durability is stored in
// hundredths of the shown figure, and the repair cost is worked out from the shown figure.
// Blueprint checks combine a blueprint's sub-sort with the type id of the item it is used on.
typedef CVLMCommon_Item::SORT SORT;

TEST(ItemKinds, SortAndSubSortTexts) {
  // The two texts fall back separately: a known sort with an unknown sub-sort, such as 3/12, keeps
  // its sort text, while an unknown sort, such as 6, makes both unknown.
  struct Case {
    uint32_t sort, sub;
    const wchar_t* sortText;
    const wchar_t* subText;
  } cases[] = {
      {3, 1, L"消耗品", L"HP回复"},     {3, 12, L"消耗品", L"未知"},   {3, 14, L"消耗品", L"持续回MP Buff"},
      {4, 1, L"任务物品", L"任务子类型"}, {5, 24, L"装备", L"繙"},       {5, 43, L"装备", L"服装女"},
      {5, 10, L"装备", L"未知"},         {6, 1, L"未知", L"未知"},       {7, 1, L"坐骑", L"马"},
      {8, 1, L"装备之魂", L"通用魂"},    {9, 5, L"图纸", L".鉴定锁定属性条目图纸"}, {9, 7, L"图纸", L"未知"},
      {10, 1, L"未知", L"未知"},         {0, 0, L"未知", L"未知"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sort) + "/" + std::to_string(c.sub));
    EXPECT_STREQ(c.sortText, CVLMCommon_Item::GetSortStr(static_cast<SORT>(c.sort)));
    EXPECT_STREQ(c.subText, CVLMCommon_Item::GetSubSortStr(static_cast<SORT>(c.sort), c.sub));
  }
  // Aspects without a sort text of their own.
  EXPECT_STREQ(L"挂机药", CVLMCommon_ItemCaiLiao::GetSubSortStr(7));
  EXPECT_STREQ(L"未知", CVLMCommon_ItemCaiLiao::GetSubSortStr(6));
  EXPECT_STREQ(L"自动打怪", CVLMCommon_ItemShenQi::GetSubSortStr(1));
}

TEST(ItemKinds, GroupsByTypeID) {
  EXPECT_TRUE(CVLMCommon_ItemEquip::IsFuZhuang(CVLMCommon_ItemEquip::SUBSORT_FUZHUANG_NV));
  EXPECT_FALSE(CVLMCommon_ItemEquip::IsFuZhuang(CVLMCommon_ItemEquip::SUBSORT_SHOUTAO));
  // The same function name also takes a whole type id, here one with sub-sort 42. The u suffix
  // makes the argument a uint32_t.
  EXPECT_TRUE(CVLMCommon_ItemEquip::IsFuZhuang(542001u));
  EXPECT_FALSE(CVLMCommon_ItemEquip::IsFuZhuang(509001u));
  EXPECT_TRUE(CVLMCommon_ItemEquip::IsWuQiByTypeID(525001));
  EXPECT_TRUE(CVLMCommon_ItemEquip::IsFangJuByTypeID(509001));
  EXPECT_TRUE(CVLMCommon_ItemEquip::IsShouShiByTypeID(505001));
  EXPECT_FALSE(CVLMCommon_ItemEquip::IsShouShiByTypeID(504001));
  EXPECT_TRUE(CVLMCommon_ItemEquip::IsFangYuGroup(41));
  EXPECT_FALSE(CVLMCommon_ItemEquip::IsFangYuGroup(9));  // gloves are in the attack group
}

// The shown figure is the real one divided by 100 and rounded up, so 1 still shows as 1 and only 0
// shows as 0; 101 shows as 2. Results above 65535 are held there instead of being cut to 16 bits.
// Equipment and the other kind must agree on every row.
TEST(ItemKinds, ShownDurability) {
  const struct {
    uint32_t real;
    uint16_t shown;
  } cases[] = {{0, 0}, {1, 1}, {100, 1}, {101, 2}, {6553500, 65535}, {0xFFFFFFFFu, 65535}};
  for (const auto& c : cases) {
    CVLMCommon_ItemEquip equip;
    equip.m_dwNaiJiu = c.real;
    CVLMCommon_ItemShenQi shenqi;
    shenqi.m_dwNaiJiu = c.real;
    EXPECT_EQ(c.shown, equip.GetShowNaiJiu()) << c.real;
    EXPECT_EQ(c.shown, shenqi.GetShowNaiJiu()) << c.real;
  }
  // The way back multiplies by 100, so the largest shown figure gives 6553500, which needs more
  // than 16 bits.
  EXPECT_EQ(6553500u, CVLMCommon_ItemEquip::CalcRealNaiJiu(65535));
  EXPECT_EQ(500u, CVLMCommon_ItemShenQi::CalcRealNaiJiu(5));
}

// The cost is the price times the missing share of the shown durability: 500 real shows as 5, and
// 1000 * (10 - 5) / 10 = 500. With 10 of 11 left and a price of 5 the share is below 1 and is
// raised to 1. In the row with the largest price, 10 times the price no longer fits in 32 bits,
// yet the full price must come out.
TEST(ItemKinds, RepairMoney) {
  const struct {
    uint32_t shownReal;  // real durability
    uint32_t max, price, money;
  } cases[] = {
      {1000, 10, 1000, 0},   // undamaged
      {500, 10, 1000, 500},  // half worn
      {1000, 11, 5, 1},      // never 0 while damaged
      {0, 10, 0xFFFFFFFFu, 0xFFFFFFFFu},
      {0, 0, 1000, 0},       // a maximum of 0: nothing to repair, no division by zero
      {2000, 10, 1000, 0},   // shown above the maximum: no negative cost
  };
  for (const auto& c : cases) {
    CVLMCommon_ItemEquip equip;
    equip.m_dwNaiJiu = c.shownReal;
    EXPECT_EQ(c.money, equip.GetMendMoney(c.max, c.price)) << c.shownReal << " of " << c.max;
  }
}

// Each blueprint sub-sort accepts its own equipment group: 1 takes 541001, 2 takes 522001, 3 takes
// 501001 and 4 takes 503001. An item of another sort (301001) is refused, and so are sub-sorts 0
// and 5 for an item that sub-sort 2 accepts.
TEST(ItemKinds, BlueprintTargets) {
  const struct {
    uint8_t sub;
    uint32_t item;
    bool ok;
  } cases[] = {
      {2, 501001, false}, {2, 522001, true}, {1, 541001, true}, {1, 301001, false}, {3, 501001, true},
      {3, 505001, false}, {4, 503001, true}, {5, 522001, false}, {0, 522001, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.ok, CVLMCommon_ItemTuZhi::CanUseForItem(c.sub, c.item)) << int(c.sub) << " on " << c.item;
  }
  // The sub-sorts that count here run from 7 to 10; both neighbours are tested.
  EXPECT_FALSE(CVLMCommon_ItemTuZhi::IsHeChengTuZhi(6));
  EXPECT_TRUE(CVLMCommon_ItemTuZhi::IsHeChengTuZhi(7));
  EXPECT_TRUE(CVLMCommon_ItemTuZhi::IsHeChengTuZhi(10));
  EXPECT_FALSE(CVLMCommon_ItemTuZhi::IsHeChengTuZhi(11));
}

TEST(ItemKinds, SoulAspectStartsWithItsDefaults) {
  CVLMCommon_ItemZhuangBeiZhiHun soul;
  EXPECT_EQ(0u, soul.m_dwValue[0] | soul.m_dwValue[1] | soul.m_dwValue[2]);
  EXPECT_EQ(0, soul.m_byValue0);
  // The one default that is not 0, so a new aspect must not be set up by zeroing its memory.
  EXPECT_EQ(1, soul.m_byValue1);
  EXPECT_EQ(0, soul.m_byValue2);
}

}  // namespace
