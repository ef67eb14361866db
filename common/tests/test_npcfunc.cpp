// NPC function objects and the synthesis rules: soul-refining levels, gem and four-to-one
// synthesis, reforge chance and money.
#include <gtest/gtest.h>

#include <cmath>

#include "VLMCommon_Func.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_ZhuangBeiGaiZao_GaiLv.h"
#include "test_table_item_support.h"

namespace {

// Checks the arithmetic of gem synthesis, four-to-one synthesis, equipment reforging and the level
// range of CVLMCommon_LianHun against results worked out by hand. Several of the calls read global
// tables, so the gem tests run on a fixture that swaps in small configuration values and puts the
// old ones back, the reforge test saves and restores its chance table itself, and the level test
// loads item rows first.
typedef CVLMCommon_BaoShiHeCheng Gem;

class GemRules : public ::testing::Test {
protected:
  void SetUp() override {
    m_byMax = CVLMCommon::m_TableConfig.m_byGemLevelMax;
    m_vecMoney = CVLMCommon::m_TableConfig.m_vecGemMoney;
    CVLMCommon::m_TableConfig.m_byGemLevelMax = 5;
    // Prices are indexed by level minus one: level 1 costs 10 and level 5 costs 0xFFFFFFF0, so two
    // level 5 gems already overflow 32 bits.
    CVLMCommon::m_TableConfig.m_vecGemMoney = {10, 20, 30, 40, 0xFFFFFFF0u};
  }
  void TearDown() override {
    CVLMCommon::m_TableConfig.m_byGemLevelMax = m_byMax;
    CVLMCommon::m_TableConfig.m_vecGemMoney = m_vecMoney;
  }
  BYTE m_byMax;
  std::vector<DWORD> m_vecMoney;
};

TEST_F(GemRules, WorthAndLevel) {
  EXPECT_FLOAT_EQ(1.0f, Gem::GetValue(0));
  EXPECT_FLOAT_EQ(1.0f, Gem::GetValue(1));
  EXPECT_EQ(3.6f * 3.6f, Gem::GetValue(3));  // 12.96 in float, by repeated multiplication
  // The level is the first one whose worth is above the amount, so even an amount below the worth
  // of level 1 gives 1.
  EXPECT_EQ(1, Gem::GetLevel(0.5f));
  EXPECT_EQ(3, Gem::GetLevel(4.0f));   // GetValue(2) = 3.6 is not above 4
  EXPECT_EQ(5, Gem::GetLevel(1.0e6f));  // the highest level
}

TEST_F(GemRules, Synthesis) {
  Gem::RESULT out;
  const Gem::GEMS one = {{1, 1}};
  EXPECT_EQ(0, Gem::GetResult(&one, &out));
  const Gem::GEMS none;
  EXPECT_EQ(0, Gem::GetResult(&none, &out));
  EXPECT_TRUE(out.empty());
  const Gem::GEMS four = {{1, 4}};
  // Four level 1 gems are worth 4.0, between 3.6 for level 2 and 12.96 for level 3, so level 3
  // gets 0.4 / 9.36, about 0.043, and level 2 stays in the result with 0.
  ASSERT_EQ(1, Gem::GetResult(&four, &out));
  EXPECT_EQ(2u, out.size());
  EXPECT_FLOAT_EQ((4.0f - 3.6f) / 9.36f, out[3]);
  EXPECT_EQ(0.0f, out[2]);
  // A table that allows no level above 1 gives nothing rather than a level below 1.
  CVLMCommon::m_TableConfig.m_byGemLevelMax = 1;
  out.clear();
  EXPECT_EQ(0, Gem::GetResult(&four, &out));
  EXPECT_TRUE(out.empty());
}

TEST_F(GemRules, Money) {
  uint32_t money = 7;
  const Gem::GEMS gems = {{1, 3}, {3, 2}};
  Gem::GetNeedMoney(&gems, money);
  EXPECT_EQ(3u * 10 + 2u * 30, money);
  const Gem::GEMS dear = {{5, 2}};  // the sum stops at the top instead of wrapping
  Gem::GetNeedMoney(&dear, money);
  EXPECT_EQ(0xFFFFFFFFu, money);
  const Gem::GEMS unpriced = {{1, 1}, {6, 1}};  // level 6 has no price: reported, left out
  testing::internal::CaptureStdout();
  Gem::GetNeedMoney(&unpriced, money);
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_EQ(10u, money);
  EXPECT_NE(std::string::npos, log.find("CVLMCommon_BaoShiHeCheng::GetNeedMoney")) << log;
}

TEST(Four2One, WorkedExamples) {
  uint8_t level = 0;
  double ratio = 0;
  EXPECT_FALSE(Four2One::GetResult({{1, 1}}, level, ratio));
  EXPECT_FALSE(Four2One::GetResult({}, level, ratio));
  // Here a level 1 piece is already worth 3.6, so two make 7.2, between 3.6 and 12.96 (level 2),
  // and four make 14.4, between 12.96 and 46.656 (level 3).
  ASSERT_TRUE(Four2One::GetResult({{1, 2}}, level, ratio));
  EXPECT_EQ(2, level);
  EXPECT_NEAR((7.2 - 3.6) / 9.36, ratio, 1e-12);
  ASSERT_TRUE(Four2One::GetResult({{1, 4}}, level, ratio));
  EXPECT_EQ(3, level);
  EXPECT_NEAR((14.4 - 12.96) / 33.696, ratio, 1e-12);
  EXPECT_NEAR(0.0427, ratio, 1e-4);
  EXPECT_FALSE(Four2One::GetResult({{0, 5}, {17, 5}}, level, ratio));  // levels outside 1-16 count nothing
  EXPECT_EQ(1, Four2One::GetLevel(0.0));
  EXPECT_EQ(16, Four2One::GetLevel(1.0e300));
}

TEST(ZhuangBeiGaiZao, ChanceAndMoney) {
  auto& chances = CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr::ms_GaiLvs;
  const auto saved = chances;
  chances[CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr::KEY(4, 3, 21)] = 0.25;
  chances[CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr::KEY(4, 5, 21)] = 0.0;
  // Materials by type id: index 3 counts, index 5 has no positive chance, 601007 is unknown.
  const CVLMCommon_ZhuangBeiGaiZao::MATERIALS materials = {{601003, 2}, {601005, 4}, {601007, 1}};
  // Each known material adds its count times its chance: 2 * 0.25 + 4 * 0 = 0.5. Nothing was
  // entered for 22, so its sum stays 0.
  EXPECT_DOUBLE_EQ(0.5, CVLMCommon_ZhuangBeiGaiZao::GetResult(21, 4, &materials));
  EXPECT_DOUBLE_EQ(0.0, CVLMCommon_ZhuangBeiGaiZao::GetResult(22, 4, &materials));
  chances = saved;

  uint8_t out = 9;
  uint32_t money = 0;
  const CVLMCommon_ZhuangBeiGaiZao::MATERIALS priced = {{100, 2}, {7, 3}};
  CVLMCommon_ZhuangBeiGaiZao::GetNeedMoney(&priced, out, money);
  EXPECT_EQ(0, out);
  EXPECT_EQ(221u, money);
  const CVLMCommon_ZhuangBeiGaiZao::MATERIALS huge = {{0x80000000u, 3}};
  CVLMCommon_ZhuangBeiGaiZao::GetNeedMoney(&huge, out, money);
  EXPECT_EQ(0xFFFFFFFFu, money);
}

class LianHun : public tzt::ItemTableTest {};

TEST_F(LianHun, AcceptedLevels) {
  tzt::ItemFiles f = tzt::ItemFiles::Empty();
  // The range is the item's level plus and minus 10, cut to 0 and 65535: level 5 gives 0 to 15 and
  // level 65530 gives 65520 to 65535.
  const struct {
    uint32_t id;
    const wchar_t* level;
    uint16_t lo, hi;
  } cases[] = {{504001, L"5", 0, 15}, {504002, L"30", 20, 40}, {504003, L"65530", 65520, 65535}};
  for (const auto& c : cases) {
    tzt::TableRow row = tzt::EquipRow(c.id);
    row[tzt::EquipCol::kLevel] = c.level;
    f.equip.Row(row);
  }
  ASSERT_TRUE(LoadItems(f)) << m_wstrOut;
  for (const auto& c : cases) {
    CVLMCommon_LianHun lh;
    lh.SetCanPutEquipLevel(c.id);
    EXPECT_EQ(c.lo, lh.m_wLevelMin) << c.id;
    EXPECT_EQ(c.hi, lh.m_wLevelMax) << c.id;
    EXPECT_TRUE(lh.CanPutEquip(c.lo));
    EXPECT_TRUE(lh.CanPutEquip(c.hi));
    // 65535 + 1 would turn into 0 in 16 bits, so a level outside the range is tried only where one
    // exists.
    if (c.hi < 65535) {
      EXPECT_FALSE(lh.CanPutEquip(c.hi + 1));
    }
    if (c.lo > 0) {
      EXPECT_FALSE(lh.CanPutEquip(c.lo - 1));
    }
  }
  CVLMCommon_LianHun unknown;
  const std::wstring log = tzt::ConsoleOf([&] { unknown.SetCanPutEquipLevel(509999); });
  EXPECT_TRUE(tzt::Contains(log, L"509999")) << log;
  // Level 0 is tried because a range left at 0 to 0 would still accept it.
  for (uint32_t level : {0u, 10u, 65535u}) EXPECT_FALSE(unknown.CanPutEquip(static_cast<uint16_t>(level)));
}

}  // namespace
