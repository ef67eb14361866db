// Strengthening tables: cost keys, the transfer chances, the base-attribute rules and the
// equipment item's reclaim bonuses over them.
#include <gtest/gtest.h>

#include "TableGen_QiangHua.h"
#include "VLMCommon_ItemEquip.h"
#include "VLMCommon_Table_EquipQiangHuaZhuanYi_Cost.h"
#include "VLMCommon_Table_EquipQiangHuaZhuanYi_GaiLv.h"
#include "VLMCommon_Table_EquipQiangHua_Base.h"
#include "VLMCommon_Table_EquipQiangHua_Cost.h"
#include "test_table_qianghua_support.h"

namespace {

using tzt::TableText;

// Both cost tables share one layout and one loader.
template <class Mgr>
struct CostTable;
// The general template is only declared, so a manager without its own specialisation here does not
// compile in the tests below.
template <>
struct CostTable<CVLMCommon_Table_EquipQiangHua_CostMgr> {
  static constexpr const char* kFile = "EquipQiangHua_Cost.txt";
};
template <>
struct CostTable<CVLMCommon_Table_EquipQiangHuaZhuanYi_CostMgr> {
  static constexpr const char* kFile = "EquipQiangHuaZhuanYi_Cost.txt";
};

template <class Mgr>
class QiangHuaCost : public ::testing::Test {};
using CostManagers =
    ::testing::Types<CVLMCommon_Table_EquipQiangHua_CostMgr, CVLMCommon_Table_EquipQiangHuaZhuanYi_CostMgr>;
// Each typed test below runs once for each manager in the list, with TypeParam as the manager.
TYPED_TEST_SUITE(QiangHuaCost, CostManagers);

// The index is the strengthening step, from 0 to 19. Consecutive numbers make each step
// recognisable: with Costs(11), step 7 costs 18.
std::vector<uint32_t> Costs(uint32_t first) {
  std::vector<uint32_t> costs;
  for (uint32_t i = 0; i < 20; ++i) costs.push_back(first + i);
  return costs;
}

TYPED_TEST(QiangHuaCost, KeyPacksFourBytesAndLevelBand) {
  // Shifts bind tighter than the bitwise or, so this is 21 + 768 + 327680 + 117440512. Each part
  // needs to stay below 256 to keep out of its neighbour's byte.
  EXPECT_EQ(21u | 3u << 8 | 5u << 16 | 7u << 24, TypeParam::GetKey(21, 3, 5, 7));
  tzt::CommonTableDir dir;
  dir.Write(CostTable<TypeParam>::kFile, tzt::MakeQiangHuaCost({{21, 3, 5, Costs(11)}}));
  TypeParam mgr;
  ASSERT_TRUE(mgr.Init());
  EXPECT_EQ(20u, mgr.size());
  // This form takes a level and turns it into the band, while GetKey takes the band itself. Levels
  // 40 and 45 fall in band 5 and level 39 in band 4, which fits level / 10 + 1.
  EXPECT_EQ(18u, mgr.Query(21, 3, 45, 7));  // level 45: band 5
  EXPECT_EQ(18u, mgr.Query(TypeParam::GetKey(21, 3, 5, 7)));
  EXPECT_EQ(11u, mgr.Query(21, 3, 40, 0));
  // 0 is the answer for a key that is not stored. That is why the loader refuses a cost of 0,
  // which could not be told from a missing entry.
  EXPECT_EQ(0u, mgr.Query(21, 3, 39, 0));   // band 4 is not in the table
  EXPECT_EQ(0u, mgr.Query(21, 3, 45, 20));  // no step from level 20
}

TYPED_TEST(QiangHuaCost, FaultsNameTheRow) {
  std::vector<uint32_t> zeroAt4 = Costs(1);
  zeroAt4[4] = 0;
  struct Case {
    const char* name;
    std::vector<tzt::QiangHuaCostRow> rows;
    const wchar_t* message;
    // Each step is one entry. The zero at step 4 is stored before it is refused, which makes 5
    // entries for steps 0 to 4. The repeated row is refused before it adds anything, so the first
    // row's 20 remain.
    size_t kept;  // entries stored before the fault
  } cases[] = {
      {"cost 0", {{21, 3, 5, zeroAt4}}, L"装备子类型[21] 颜色[3] 等阶[5] 强化[4] 花费必须>0", 5},
      {"repeated row", {{21, 3, 5, Costs(1)}, {21, 3, 5, Costs(1)}}, L"装备子类型[21] 颜色[3] 等阶[5] 数据重复", 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tzt::CommonTableDir dir;
    dir.Write(CostTable<TypeParam>::kFile, tzt::MakeQiangHuaCost(c.rows));
    tzt::LogCapture log;
    TypeParam mgr;
    EXPECT_FALSE(mgr.Init());
    EXPECT_NE(std::wstring::npos, log.Take().find(c.message));
    EXPECT_EQ(c.kept, mgr.size());
  }
  // Nothing is written to this directory, so the load fails on reading and not on the contents.
  tzt::CommonTableDir empty;
  tzt::LogCapture log;
  TypeParam mgr;
  EXPECT_FALSE(mgr.Init());
  EXPECT_NE(std::wstring::npos, log.Take().find(L"读取出错"));
}

TEST(QiangHuaZhuanYiGaiLv, LastKeyColumnIsTheLowKey) {
  // The chances are static and outlast any test, so the map is cleared here and again at the end.
  CVLMCommon_Table_EquipQiangHuaZhuanYi_GaiLvMgr::ms_GaiLvs.clear();
  tzt::CommonTableDir dir;
  dir.Write("EquipQiangHuaZhuanYi_GaiLv.txt", tzt::MakeGaiLv({{1, 2, 3, L"0.5"}}));
  ASSERT_TRUE(CVLMCommon_Table_EquipQiangHuaZhuanYi_GaiLvMgr::Init());
  EXPECT_DOUBLE_EQ(0.5, CVLMCommon_Table_EquipQiangHuaZhuanYi_GaiLvMgr::Query(3, 2, 1));
  // A missing entry gives -1 and not 0, so it differs from a chance of zero.
  EXPECT_DOUBLE_EQ(-1.0, CVLMCommon_Table_EquipQiangHuaZhuanYi_GaiLvMgr::Query(1, 2, 3));

  tzt::LogCapture log;
  // Init adds to what is already there without clearing it, so a reload needs an empty map first.
  EXPECT_FALSE(CVLMCommon_Table_EquipQiangHuaZhuanYi_GaiLvMgr::Init());  // the same rows again
  EXPECT_NE(std::wstring::npos, log.Take().find(L"[1][2][3] 重复"));
  CVLMCommon_Table_EquipQiangHuaZhuanYi_GaiLvMgr::ms_GaiLvs.clear();
}

// Rule files: kind 0 rows (id, threshold, increment); kinds 1 and 2 (id, level, value).
struct RuleFiles {
  std::vector<std::vector<std::wstring>> kind0, kind1, kind2;
};

void WriteRules(const tzt::CommonTableDir& dir, const RuleFiles& files) {
  const char* names[] = {"EquipQiangHua_Base_0.txt", "EquipQiangHua_Base_1.txt", "EquipQiangHua_Base_2.txt"};
  const std::vector<std::vector<std::wstring>>* rows[] = {&files.kind0, &files.kind1, &files.kind2};
  // All three files are written each time, and a kind without rows gets an empty table. Init can
  // then read every file, and a failure comes from the rows.
  for (int k = 0; k < 3; ++k) {
    TableText t = TableText::WithColumns(3);
    for (const auto& row : *rows[k]) t.Row(row);
    dir.Write(names[k], t);
  }
}

TEST(QiangHuaBase, KindsComputeTheirBonus) {
  tzt::CommonTableDir dir;
  WriteRules(dir, {{{L"0", L"100", L"5"}, {L"0", L"200", L"10"}},
                   {{L"1", L"1", L"0.5"}, {L"1", L"2", L"3000"}},
                   {{L"2", L"3", L"77"}}});
  CVLMCommon_Table_EquipQiangHua_Base_Mgr mgr;
  ASSERT_TRUE(mgr.Init());
  const auto* steps = mgr.Query(0);
  const auto* ratios = mgr.Query(1);
  const auto* values = mgr.Query(2);
  ASSERT_TRUE(steps && ratios && values);
  EXPECT_EQ(CVLMCommon_Table_EquipQiangHua_Base::EBAQHT_0, steps->m_dwType);
  // Neither ID has a rule here: 3 is valid but was not given, and 5 is above the highest ID, 4.
  EXPECT_EQ(nullptr, mgr.Query(3));
  EXPECT_EQ(nullptr, mgr.Query(5));
  const auto attr = CVLMCommon_ItemEquip::BASE_ATTR_0;
  // The bonus is what strengthening adds, not the final value: 105 - 90 = 15 in the first case. A
  // value equal to a threshold still uses that threshold's increment, as 100 does there.
  struct Case {
    const CVLMCommon_Table_EquipQiangHua_Base* rule;
    uint8_t level;
    uint16_t base;
    uint16_t bonus;
  } cases[] = {
      {steps, 3, 90, 15},      // 90 → 95 → 100 → 105: the first step three times
      {steps, 3, 98, 25},      // 98 → 103, then 103 > 100 moves on: 113, 123
      {steps, 20, 250, 0},     // above every threshold
      {ratios, 1, 30, 15},     // 30 × 0.5
      {ratios, 2, 30, 65535},  // 30 × 3000 clamps
      {ratios, 3, 30, 0},      // level never given
      {values, 3, 1, 77},     {values, 4, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.rule->m_dwType << " level " << int(c.level) << " base " << c.base);
    EXPECT_EQ(c.bonus, c.rule->CalReclaimBaseAttr(c.level, attr, c.base, 0));
  }
}

// An ID may have many rows within one kind but may not appear in two kinds. Levels run from 1 to
// 20, and each may be given once for an ID.
TEST(QiangHuaBase, LoadFaults) {
  struct Case {
    const char* name;
    RuleFiles files;
    const wchar_t* message;
  } cases[] = {
      {"attribute id 5", {{{L"5", L"1", L"1"}}, {}, {}}, L"装备强化基本属性ID[5]非法 最大值[5]"},
      {"kind 0 and kind 2", {{{L"4", L"1", L"1"}}, {}, {{L"4", L"1", L"1"}}}, L"装备强化基本属性ID[4] 已存在于规则表"},
      {"kind 1 level 0", {{}, {{L"1", L"0", L"1"}}, {}}, L"装备强化基本属性ID[1] 改造等级必须>0"},
      {"kind 2 level 0", {{}, {}, {{L"1", L"0", L"1"}}}, L"装备强化基本属性ID[1] 改造等级[0]必须>0"},
      {"level 21", {{}, {}, {{L"1", L"21", L"1"}}}, L"装备强化基本属性ID[1] 改造等级[21]必须<=[20]"},
      {"level twice", {{}, {{L"1", L"2", L"1"}, {L"1", L"2", L"1"}}, {}}, L"装备强化基本属性ID[1] 改造等级[2]重复"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tzt::CommonTableDir dir;
    WriteRules(dir, c.files);
    tzt::LogCapture log;
    CVLMCommon_Table_EquipQiangHua_Base_Mgr mgr;
    EXPECT_FALSE(mgr.Init());
    EXPECT_NE(std::wstring::npos, log.Take().find(c.message));
  }
}

TEST(QiangHuaBase, CheckTableNeedsFiveRulesAndRisingRatios) {
  tzt::CommonTableDir dir;
  const tzt::QiangHuaBaseFiles full = tzt::MakeQiangHuaBase();
  dir.Write("EquipQiangHua_Base_0.txt", full.kind0);
  dir.Write("EquipQiangHua_Base_1.txt", full.kind1);
  dir.Write("EquipQiangHua_Base_2.txt", full.kind2);
  CVLMCommon_Table_EquipQiangHua_Base_Mgr mgr;
  ASSERT_TRUE(mgr.Init());
  // CheckTable wants a rule for each of the IDs 0 to 4, which Init alone does not demand.
  EXPECT_TRUE(mgr.CheckTable());

  WriteRules(dir, {{{L"0", L"1", L"1"}}, {{L"1", L"1", L"0.5"}, {L"1", L"2", L"0.25"}}, {}});
  CVLMCommon_Table_EquipQiangHua_Base_Mgr falling;
  // Init accepts the falling ratios, because the order of levels is only judged by CheckTable.
  ASSERT_TRUE(falling.Init());
  tzt::LogCapture log;
  EXPECT_FALSE(falling.CheckTable());
  // The text is taken once and kept because two messages are looked for in it: the one for the
  // level and the one for the attribute as a whole.
  const std::wstring text = log.Take();
  EXPECT_NE(std::wstring::npos, text.find(L"装备强化等级[2] 提升比率[0.250000] 比前一等级还低"));
  EXPECT_NE(std::wstring::npos, text.find(L"装备强化基本属性ID[1] 检测失败"));

  WriteRules(dir, {{{L"0", L"1", L"1"}}, {}, {}});
  CVLMCommon_Table_EquipQiangHua_Base_Mgr missing;
  ASSERT_TRUE(missing.Init());
  EXPECT_FALSE(missing.CheckTable());
  EXPECT_NE(std::wstring::npos, log.Take().find(L"装备强化基本属性ID[1] 没有强化规则"));
}

class ReclaimBaseAttr : public ::testing::Test {
protected:
  // The item reads its rules from this global manager, so they are removed after each test to keep
  // them out of the next one.
  void TearDown() override { CVLMCommon::m_TableEquipQiangHua_Base_Mgr.Quit(); }
  CVLMCommon_ItemEquip m_Item;
};

TEST_F(ReclaimBaseAttr, EachBaseAttributeByItsRule) {
  tzt::CommonTableDir dir;
  ASSERT_TRUE(tzt::WriteQiangHuaTables(dir.Path()));
  ASSERT_TRUE(CVLMCommon::m_TableEquipQiangHua_Base_Mgr.Init());
  const uint16_t base[5] = {90, 30, 0, 10, 10};
  for (int i = 0; i < 5; ++i) m_Item.m_wBaseAttr[i] = base[i];
  m_Item.m_byReclaimLevel = 3;
  // The 9s show which slots the call writes to.
  uint16_t out[5] = {9, 9, 9, 9, 9};
  // The second argument is the level to compute for, and 255 means the item's own, here 3.
  m_Item.CalReclaimBaseAttr(0, 255, out);
  // Kind 0 steps (100, 5), (200, 10); kind 1 ratio 3.05 at level 3; kind 2 level × attribute.
  const uint16_t expected[5] = {15, 91, 9, 9, 12};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(expected[i], out[i]) << "attribute " << i;

  m_Item.CalReclaimBaseAttr(0, 1);  // into the item's own bonuses
  // The level 1 passed in wins over the item's level 3, so there is a single step, from 90 to 95.
  EXPECT_EQ(5, m_Item.m_wBaseAttrReclaim[0]);
  m_Item.CalReclaimBaseAttr(0, 0, out);
  // At level 0 all five slots are set to 0, including the one with base 0 that was skipped above.
  for (uint16_t v : out) EXPECT_EQ(0, v);
}

TEST_F(ReclaimBaseAttr, MissingRuleGivesNoBonus) {
  tzt::CommonTableDir dir;
  WriteRules(dir, {{{L"0", L"100", L"5"}}, {}, {}});
  ASSERT_TRUE(CVLMCommon::m_TableEquipQiangHua_Base_Mgr.Init());
  // With base 0 the attributes would be skipped, so each gets a value and only the rule is
  // missing.
  for (uint16_t& v : m_Item.m_wBaseAttr) v = 50;
  uint16_t out[5] = {7, 7, 7, 7, 7};
  m_Item.CalReclaimBaseAttr(0, 2, out);
  EXPECT_EQ(10, out[0]);
  // A missing rule writes 0 over the 7, unlike a base of 0, which leaves the slot as it was.
  for (int i = 1; i < 5; ++i) EXPECT_EQ(0, out[i]) << "attribute " << i;
}

}  // namespace
