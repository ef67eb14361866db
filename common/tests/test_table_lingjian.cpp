// LingJian types, their attribute draws and value levels, and the strength grade.
#include <gtest/gtest.h>

#include "TableGen_Misc.h"
#include "VLMCommon_Table_LJStrengthGrade.h"
#include "VLMCommon_Table_LingJian.h"
#include "test_table_qianghua_support.h"

namespace {

// Covers the two weighted choices, which attribute and then which value range, and the level that
// a value falls in. The table has 13 leading cells, then blocks of 17 cells per attribute, each
// starting with that attribute's weight.
TEST(LingJian, DrawsAndLevels) {
  tzt::CommonTableDir dir;
  tzt::TableText t = tzt::MakeLingJian(2);
  t.rows[0][13 + 17] = L"0";  // attribute 1 unweighted
  t.rows[0][13 + 34] = L"5";  // attribute 2 weight 5
  dir.Write("LingJian.txt", t);
  CVLMCommon_Table_LingJianMgr mgr;
  ASSERT_TRUE(mgr.Init());
  EXPECT_EQ(nullptr, mgr.Query(0));
  EXPECT_EQ(nullptr, mgr.Query(3));
  const CVLMCommon_Table_LingJian* lj = mgr.Query(1);
  ASSERT_NE(nullptr, lj);
  EXPECT_EQ(L"灵件1", lj->m_wstrName);
  EXPECT_EQ(2u, lj->m_byAttrCountMax);

  // GetAttrQuanZhong returns running totals, not single weights. Weights 10, 0 and 5 give 10, 10
  // and 15, and the total then stays at 15 through entry 17.
  uint32_t weights[18] = {};
  lj->GetAttrQuanZhong(weights);
  EXPECT_EQ(10u, weights[0]);
  EXPECT_EQ(10u, weights[1]);
  EXPECT_EQ(15u, weights[2]);
  EXPECT_EQ(15u, weights[17]);
  // The array is input as well as output: a non-zero entry leaves that attribute out. Without
  // attribute 0 the totals start at 0 and reach 5 at attribute 2, so an array must be zeroed when
  // nothing is to be left out.
  uint32_t leftOut[18] = {1};
  lj->GetAttrQuanZhong(leftOut);
  EXPECT_EQ(0u, leftOut[0]);
  EXPECT_EQ(5u, leftOut[2]);

  const CVLMCommon_Table_LingJian::CAttr& attr = lj->m_Attrs[0];
  EXPECT_EQ(100u, attr.GetQuanZhongMax(3));
  struct Draw {
    uint32_t r;
    uint16_t low, high;
  } draws[] = {{50, 11, 20}, {51, 21, 30}, {100, 31, 40}, {101, 1, 1}};
  // The upper end of a weight step belongs to it: 50 still draws 11 to 20, while 51 draws the next
  // range. A number above the total of 100 matches no step and gives 1 and 1.
  for (const Draw& d : draws) {
    std::pair<uint16_t, uint16_t> range;
    attr.GetValue(2, d.r, range);
    EXPECT_EQ(d.low, range.first) << d.r;
    EXPECT_EQ(d.high, range.second) << d.r;
  }
  // A bound is the last value of its level, so 20 is level 0 and 21 is level 1, just as 40 is
  // level 2 and 41 is level 3.
  const uint16_t values[] = {20, 21, 40, 41};
  for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(i, attr.GetValueLevel(values[i])) << values[i];
}

// Each case spoils one cell of a valid row. Init must still accept it, because these rules are
// enforced by CheckTable and not by the loader.
TEST(LingJian, CheckTable) {
  struct Case {
    const char* name;
    size_t column;  // from 0
    const wchar_t* cell;
    const wchar_t* message;  // null: passes
  } cases[] = {
      {"valid", 0, L"1", nullptr},
      {"sequence", 0, L"2", L"LingJian.m_dwTypeID[2] 必须按顺序从1开始"},
      {"position", 1, L"6", L"装备位置[6] 必须[0,6)"},
      {"generated 0", 5, L"0", L"LingJian.m_dwTypeID[1] 生成时属性条数=0"},
      {"generated above max", 6, L"1", L"LingJian.m_dwTypeID[1] 生成时属性条数[2]>最大属性条数[1]"},
      {"max 4", 6, L"4", L"LingJian.m_dwTypeID[1] 最大属性条数[4]必须[1,3]"},
      {"set total 0", 13 + 15, L"0", L"LingJian.m_dwTypeID[1] 属性[3]没有[0]值选取权重"},
      {"bound 0", 13 + 1, L"0", L"LingJian.m_dwTypeID[1] 属性[0]最小值=0"},
      {"bounds", 13 + 11, L"20", L"LingJian.m_dwTypeID[1] 属性[0]值只能递增"},
      {"too few weighted", 13 + 17, L"0", L"LingJian.m_dwTypeID[1] 共有属性条数[1]>最大属性条数[2]"},
  };
  for (const Case& c : cases) {
    tzt::CommonTableDir dir;
    tzt::TableText t = tzt::MakeLingJian(1);
    // This case needs two cells: the generated count becomes 2 here, and the case's own cell
    // lowers the maximum to 1.
    if (std::string(c.name) == "generated above max") t.rows[0][5] = L"2";
    t.rows[0][c.column] = c.cell;
    dir.Write("LingJian.txt", t);
    CVLMCommon_Table_LingJianMgr mgr;
    ASSERT_TRUE(mgr.Init()) << c.name;
    // Created after Init, so that the captured text comes from CheckTable alone.
    tzt::LogCapture log;
    EXPECT_EQ(c.message == nullptr, mgr.CheckTable()) << c.name;
    if (c.message) {
      EXPECT_NE(std::wstring::npos, log.Take().find(c.message)) << c.name;
    }
  }
}

// The grade is the total times the coefficient of the first threshold that is not below it, with
// the fraction dropped. Total 40 falls under 50 and gives 40 * 1.5 = 60, 80 falls under 100 and
// gives 160, and 7 * 0.25 = 1.75 gives 1. The thresholds are found in rising order although the
// file lists 100 before 50. A total above the last threshold, or an attribute without rows, adds
// nothing.
TEST(LJStrengthGrade, StepsAndTruncation) {
  tzt::CommonTableDir dir;
  dir.Write("LJ_StrengthGrade.txt",
            tzt::MakeLJStrengthGrade({{1, 3, 100, L"2.0"}, {1, 3, 50, L"1.5"}, {2, 0, 10, L"0.25"}}));
  CVLMCommon_Table_LJStrengthGradeMgr mgr;
  ASSERT_TRUE(mgr.Init());
  struct Case {
    uint32_t profession, attr;
    int32_t total;
    uint32_t grade;
  } cases[] = {{1, 3, 40, 60}, {1, 3, 80, 160}, {1, 3, 101, 0}, {2, 0, 7, 1}, {0, 5, 50, 0}};
  for (const Case& c : cases) {
    int32_t totals[18] = {};
    totals[c.attr] = c.total;
    EXPECT_EQ(c.grade, mgr.CalStrengthGrade(c.profession, totals)) << c.total;
  }
  // The list ends with the largest 32-bit signed value, above the 100 from the file, so a total of
  // 101 still has a threshold over it.
  EXPECT_EQ(2147483647, mgr.m_Rows[1].m_vecThresholds[3].back());
}

TEST(LJStrengthGrade, LoadFaultsKeepNoRow) {
  struct Case {
    tzt::LJGradeRow row;
    const wchar_t* message;
  } cases[] = {
      {{4, 0, 1, L"1"}, L"错误的职业[4] 必须[0,4)"},
      {{0, 18, 1, L"1"}, L"错误的属性类型[18] 必须[0,18)"},
      {{0, 0, 1, L"-1"}, L"错误的系数[-1.000000] 必须[0.0, ...)"},
  };
  // The valid first row must vanish too: a failed load leaves the thresholds empty instead of
  // keeping the rows read before the fault.
  for (const Case& c : cases) {
    tzt::CommonTableDir dir;
    dir.Write("LJ_StrengthGrade.txt", tzt::MakeLJStrengthGrade({{0, 0, 5, L"1"}, c.row}));
    tzt::LogCapture log;
    CVLMCommon_Table_LJStrengthGradeMgr mgr;
    EXPECT_FALSE(mgr.Init());
    EXPECT_NE(std::wstring::npos, log.Take().find(c.message));
    EXPECT_TRUE(mgr.m_Rows[0].m_vecThresholds[0].empty());
  }
}

}  // namespace

namespace {

// The columns the spirit windows read besides the draws: sale and buy price, the required
// activity stage, the two re-roll cost triples and the quality, each from its own column.
TEST(LingJian, PricesStageAndReRollCostsComeFromTheirColumns) {
  // The cells hold distinct values, so two swapped columns would show up. CheckTable is not
  // called, so the values need not fit together.
  tzt::CommonTableDir dir;
  tzt::TableText t = tzt::MakeLingJian(1);
  const struct {
    int column;  // counted from 1
    const wchar_t* value;
  } cells[] = {{3, L"300"}, {4, L"400"}, {5, L"5"}, {8, L"81"}, {9, L"91"}, {10, L"101"},
               {11, L"111"}, {12, L"121"}, {13, L"131"}, {7, L"3"}};
  // The list counts columns from 1 and the row vector from 0, so column 13 is index 12, the last
  // cell before the attribute blocks.
  for (const auto& c : cells) t.rows[0][c.column - 1] = c.value;
  dir.Write("LingJian.txt", t);
  CVLMCommon_Table_LingJianMgr mgr;
  ASSERT_TRUE(mgr.Init());
  const CVLMCommon_Table_LingJian* lj = mgr.Query(1);
  ASSERT_NE(nullptr, lj);
  EXPECT_EQ(300u, lj->m_dwSellMoney);
  EXPECT_EQ(400u, lj->m_dwBuyMoney);
  EXPECT_EQ(5u, lj->m_dwNeedStage);
  EXPECT_EQ(81u, lj->m_dwLingShiCost[0]);
  EXPECT_EQ(91u, lj->m_dwLingShiCost[1]);
  EXPECT_EQ(101u, lj->m_dwLingShiCost[2]);
  EXPECT_EQ(111u, lj->m_dwYuanBaoCost[0]);
  EXPECT_EQ(121u, lj->m_dwYuanBaoCost[1]);
  EXPECT_EQ(131u, lj->m_dwYuanBaoCost[2]);
  EXPECT_EQ(3u, lj->m_byAttrCountMax);
}

}  // namespace
