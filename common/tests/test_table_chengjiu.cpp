// The achievement table: 118 records by kind.
#include <gtest/gtest.h>

#include "TableGen_Misc.h"
#include "VLMCommon_Table_ChengJiu.h"
#include "test_table_qianghua_support.h"

namespace {

// Loads generated achievement tables into a manager with room for 118 records and checks lookups
// by kind. Init refuses a file with more rows than fit, while a short or misnumbered file passes
// Init and fails in CheckTable.
TEST(ChengJiu, FullTablePassesAndQueries) {
  tzt::CommonTableDir dir;
  dir.Write("ChengJiu.txt", tzt::MakeChengJiu());
  CVLMCommon_Table_ChengJiuMgr mgr;
  ASSERT_TRUE(mgr.Init());
  EXPECT_TRUE(mgr.CheckTable());
  EXPECT_EQ(30u, mgr.QueryValueByChengJiu(3));
  EXPECT_EQ(117u, mgr.Query(117)->m_dwScore);
  // Type 6 is the highest one allowed, so the full table also covers that limit.
  EXPECT_EQ(6u, mgr.Query(6)->m_byAttrTypes[0]);
  EXPECT_EQ(7u, mgr.Query(6)->m_dwAttrValues[0]);
}

TEST(ChengJiu, CheckTableFaults) {
  // With 117 rows the last record stays unfilled and reads as kind 0, hence the 0 in its message.
  // In the second case position 1 holds kind 2.
  struct Case {
    const char* name;
    uint32_t rows;
    size_t row, column;  // a cell to change (column from 0), rows == 0 for none
    const wchar_t* cell;
    const wchar_t* message;
  } cases[] = {
      {"117 rows", 117, 0, 0, nullptr, L"成就[0]必须从0递增"},
      {"out of order", 118, 1, 0, L"2", L"成就[2]必须从0递增"},
      {"type 7", 118, 5, 8, L"7", L"成就[5] 属性类型[7] 必须[0,7)"},
  };
  for (const Case& c : cases) {
    tzt::CommonTableDir dir;
    tzt::TableText t = tzt::MakeChengJiu(c.rows);
    // A null cell leaves the generated table unchanged, so only its row count is at fault.
    if (c.cell) t.rows[c.row][c.column] = c.cell;
    dir.Write("ChengJiu.txt", t);
    CVLMCommon_Table_ChengJiuMgr mgr;
    ASSERT_TRUE(mgr.Init()) << c.name;
    tzt::LogCapture log;
    EXPECT_FALSE(mgr.CheckTable()) << c.name;
    EXPECT_NE(std::wstring::npos, log.Take().find(c.message)) << c.name;
  }
}

TEST(ChengJiu, RowsBeyondTheArrayAreRejected) {
  tzt::CommonTableDir dir;
  dir.Write("ChengJiu.txt", tzt::MakeChengJiu(119));
  // Made before Init, which is where the surplus row is reported.
  tzt::LogCapture log;
  CVLMCommon_Table_ChengJiuMgr mgr;
  EXPECT_FALSE(mgr.Init());
  EXPECT_NE(std::wstring::npos, log.Take().find(L"成就行数[119]超过最大值[118]"));
  EXPECT_EQ(117u, mgr.Query(117)->m_dwType);  // the rows that fit stay
}

}  // namespace
