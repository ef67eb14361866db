// The attribute rolls of equipment rows: the seeded base roll shared with the game server,
// the weighted plus roll and the must-appear values.
#include <gtest/gtest.h>

#include <array>
#include <boost/random/mersenne_twister.hpp>
#include <boost/random/uniform_int_distribution.hpp>
#include <vector>

#include "VLMCommon_Table_ItemEquip.h"
#include "test_table_item_support.h"

namespace {

using tzt::TableRow;
namespace C = tzt::EquipCol;

typedef std::array<uint16_t, 5> Base;
typedef std::array<uint16_t, 14> Plus;

struct PlusRule {
  uint32_t attr, weight, mustAppear, min, max;
};

class ItemRolls : public tzt::ItemTableTest {
protected:
  // An equipment row with the given base ranges, plus count and plus rules (attributes
  // not named have weight 0).
  static TableRow MakeRow(uint32_t id, const std::vector<std::pair<uint16_t, uint16_t>>& base, uint32_t plusCount,
                          const std::vector<PlusRule>& plus) {
    TableRow row = tzt::EquipRow(id);
    for (size_t i = 0; i < base.size(); ++i) {
      row[C::kBase + 2 * i] = std::to_wstring(base[i].first);
      row[C::kBase + 2 * i + 1] = std::to_wstring(base[i].second);
    }
    row[C::kPlusCount] = std::to_wstring(plusCount);
    for (size_t j = 0; j < 14; ++j) row[C::kPlus + 6 * j] = L"0";
    for (const PlusRule& r : plus) {
      row[C::kPlus + 6 * r.attr] = std::to_wstring(r.weight);
      row[C::kPlus + 6 * r.attr + 1] = std::to_wstring(r.mustAppear);
      row[C::kPlus + 6 * r.attr + 2] = std::to_wstring(r.min);
      row[C::kPlus + 6 * r.attr + 3] = std::to_wstring(r.max);
    }
    return row;
  }
  // Loads the rows into an otherwise empty item table.
  void LoadRows(const std::vector<TableRow>& rows) {
    tzt::ItemFiles f = tzt::ItemFiles::Empty();
    for (const TableRow& row : rows) f.equip.Row(row);
    EXPECT_TRUE(LoadItems(f)) << m_wstrOut;
  }
  static const CVLMCommon_Table_ItemEquip* Row(uint32_t id) {
    return static_cast<const CVLMCommon_Table_ItemEquip*>(CVLMCommon::m_TableItemMgr.Query(id));
  }
  // One row, id 501001.
  const CVLMCommon_Table_ItemEquip* Load(const std::vector<std::pair<uint16_t, uint16_t>>& base, uint32_t plusCount,
                                         const std::vector<PlusRule>& plus) {
    LoadRows({MakeRow(501001, base, plusCount, plus)});
    return Row(501001);
  }

  Base BaseRoll(const CVLMCommon_Table_ItemEquip* row, uint32_t seed) {
    Base out{};
    row->SetBaseAttr(seed, out.data());
    return out;
  }
  Plus PlusRoll(const CVLMCommon_Table_ItemEquip* row, uint32_t seed) {
    CVLMCommon::m_Random.Seed(seed);
    Plus out;
    out.fill(0xFFFF);
    row->CreateRandomPlusAttr(0, out.data());
    return out;
  }
};

TEST_F(ItemRolls, BaseRollMatchesHandComputedMersenneTwister) {
  struct Case {
    uint32_t seed;
    std::vector<std::pair<uint16_t, uint16_t>> ranges;
    Base expected;
  } cases[] = {
      // The reference generator's first outputs for seed 5489 are 3499211612, 581869302,
      // 3890346734, 3586334585 and 545404204; a range of 100 takes buckets of 42949672.
      {5489, {{0, 99}, {0, 99}, {0, 99}, {0, 99}, {0, 99}}, {81, 13, 90, 83, 12}},
      {20240601, {{10, 20}, {0, 99}, {5, 5}, {1, 1000}, {100, 200}}, {14, 4, 5, 457, 188}},
      {7, {{10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}}, {10, 10, 10, 10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    const CVLMCommon_Table_ItemEquip* row = Load(c.ranges, 0, {});
    ASSERT_NE(nullptr, row);
    EXPECT_EQ(c.expected, BaseRoll(row, c.seed));
    EXPECT_EQ(c.expected, BaseRoll(row, c.seed));  // the same seed, the same values
    CVLMCommon::m_TableItemMgr.Quit();
  }
}

TEST_F(ItemRolls, BaseRollDrawsLikeBoostRandomAndLeavesItsState) {
  const std::vector<std::pair<uint16_t, uint16_t>> ranges = {{1, 10}, {0, 65535}, {300, 301}, {7, 7}, {0, 1}};
  const CVLMCommon_Table_ItemEquip* row = Load(ranges, 0, {});
  ASSERT_NE(nullptr, row);
  for (uint32_t seed : {0u, 1u, 2u, 99u, 5489u, 123456789u, 0x80000000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(seed);
    boost::random::mt19937 reference(seed);
    Base expected{};
    for (size_t i = 0; i < 5; ++i) {
      expected[i] = static_cast<uint16_t>(
          boost::random::uniform_int_distribution<int>(ranges[i].first, ranges[i].second)(reference));
    }
    EXPECT_EQ(expected, BaseRoll(row, seed));
    // The shared generator goes on from the state after the five draws.
    const int next = boost::random::uniform_int_distribution<int>(0, 1000000)(reference);
    EXPECT_EQ(next, CVLMCommon::m_Random.Die(0, 1000000));
  }
}

TEST_F(ItemRolls, PlusRollDrawsForDrawLikeTheReference) {
  // Weights 30 and 70 of 100: the first draw picks by weight, the value draw follows, the
  // second round draws from the weight that remains.
  const CVLMCommon_Table_ItemEquip* row = Load({}, 2, {{1, 30, 0, 5, 9}, {3, 70, 0, 100, 200}});
  ASSERT_NE(nullptr, row);
  EXPECT_EQ((Plus{0, 8, 0, 120, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), PlusRoll(row, 777));
  EXPECT_EQ((Plus{0, 6, 0, 181, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), PlusRoll(row, 4242));
}

TEST_F(ItemRolls, PlusRollKeepsItsRules) {
  const CVLMCommon_Table_ItemEquip* row = Load({}, 2, {{1, 30, 0, 5, 9}, {3, 70, 0, 100, 200}});
  ASSERT_NE(nullptr, row);
  for (uint32_t seed = 0; seed < 300; ++seed) {
    const Plus out = PlusRoll(row, seed);
    for (size_t j = 0; j < 14; ++j) {
      if (j == 1) {
        EXPECT_TRUE(out[j] >= 5 && out[j] <= 9) << seed;
      } else if (j == 3) {
        EXPECT_TRUE(out[j] >= 100 && out[j] <= 200) << seed;
      } else {
        EXPECT_EQ(0, out[j]) << seed << " " << j;
      }
    }
  }
}

TEST_F(ItemRolls, PlusRollStopsOnceNoWeightRemains) {
  struct Case {
    const char* name;
    std::vector<PlusRule> rules;
    uint32_t valid, over;  // a plus count the weights carry, and one past what they carry
  } cases[] = {
      {"more rounds than weighted attributes", {{2, 40, 0, 1, 3}, {11, 60, 0, 4, 6}}, 2, 5},
      // Attribute 0 always draws 0 and stays open after its weight has been used up.
      {"an attribute that draws 0", {{0, 10, 0, 0, 0}, {6, 10, 0, 1, 5}}, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadRows({MakeRow(501001, {}, c.valid, c.rules), MakeRow(501002, {}, c.over, c.rules)});
    const CVLMCommon_Table_ItemEquip* valid = Row(501001);
    const CVLMCommon_Table_ItemEquip* over = Row(501002);
    ASSERT_TRUE(valid && over);
    for (uint32_t seed = 0; seed < 200; ++seed) {
      const Plus expected = PlusRoll(valid, seed);
      const int expectedNext = CVLMCommon::m_Random.Die(0, 1000000);
      // The extra rounds find nothing to draw from: same values, no further draws.
      EXPECT_EQ(expected, PlusRoll(over, seed)) << seed;
      EXPECT_EQ(expectedNext, CVLMCommon::m_Random.Die(0, 1000000)) << seed;
    }
    CVLMCommon::m_TableItemMgr.Quit();
  }
}

TEST_F(ItemRolls, MustAppearValuesAreTheMinimums) {
  const CVLMCommon_Table_ItemEquip* row = Load({}, 0, {{2, 0, 1, 5, 50}, {9, 0, 3, 8, 9}, {4, 20, 0, 1, 2}});
  ASSERT_NE(nullptr, row);
  Plus out;
  out.fill(0xFFFF);
  row->CreateBiChuPlusAttr(out.data());
  EXPECT_EQ((Plus{0, 0, 5, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0}), out);
}

TEST_F(ItemRolls, InvertedRangeGivesItsMinimumWithoutADraw) {
  const CVLMCommon_Table_ItemEquip* row = Load({{0, 99}, {9, 3}, {0, 99}, {0, 99}, {0, 99}}, 0, {});
  ASSERT_NE(nullptr, row);
  // Seed 5489 draws 81, 13, 90, 83 for the four drawable ranges.
  EXPECT_EQ((Base{81, 9, 13, 90, 83}), BaseRoll(row, 5489));
}

}  // namespace
