// The player-base table: rows by class and level, and the completeness check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableGen_Base.h"
#include "VLMCommon_Table_PlayerBaseMgr.h"
#include "test_table_config_logs.h"

namespace {

// The complete table with the rows of a class (optionally only one level of it) dropped
// and extra rows added.
tzt::TableText Table(int dropClass, int dropLevel, const std::vector<std::vector<std::wstring>>& extra) {
  // The full table has 4 classes with 69 levels each, 276 rows, in ascending order. The extra rows
  // come last, so a repeated one meets a level that is already loaded.
  tzt::TableText t = tzt::TableText::WithColumns(23);
  for (int cls = 0; cls < 4; ++cls) {
    for (int level = 1; level <= 69; ++level) {
      // A dropLevel of 0 drops the whole class, and a dropClass of -1 matches no class and keeps
      // everything.
      if (cls == dropClass && (dropLevel == 0 || level == dropLevel)) continue;
      t.Row(tzt::PlayerBaseRow(cls, level));
    }
  }
  for (const auto& row : extra) t.Row(row);
  return t;
}

TEST(TablePlayerBase, CompleteTableAndExtraRows) {
  tzt::TableDir dir;
  ASSERT_TRUE(tzt::WriteTable(dir / "common/PlayerBase.txt",
                              Table(-1, 0, {tzt::PlayerBaseRow(0, 70), tzt::PlayerBaseRow(5, 1)})));
  CVLMCommon_Table_PlayerBaseMgr mgr;
  // Init returns a number: 1 for success and 0 for a fault.
  ASSERT_EQ(1, mgr.Init());
  const CVLMCommon_Table_PlayerBase* row = mgr.Query(2, 30);
  ASSERT_NE(nullptr, row);
  // The expected values differ from each other, so a column read from the wrong place would show
  // up.
  EXPECT_EQ(30, row->m_wAttr[0]);
  EXPECT_EQ(46, row->m_wAttr[16]);
  EXPECT_EQ(3000u, row->m_dwExp);
  EXPECT_FLOAT_EQ(1.5f, row->m_fValue23);
  EXPECT_NE(nullptr, mgr.Query(0, 70));  // kept without checks
  EXPECT_NE(nullptr, mgr.Query(5, 1));
  EXPECT_EQ(nullptr, mgr.Query(1, 0));
  EXPECT_EQ(nullptr, mgr.Query(4));
  ASSERT_NE(nullptr, mgr.Query(3));
  // The query by class alone gives all its levels, here exactly the 69 required ones.
  EXPECT_EQ(69u, mgr.Query(3)->size());
  mgr.Quit();
  EXPECT_EQ(nullptr, mgr.Query(2, 30));
}

TEST(TablePlayerBase, Faults) {
  // The first two faults sit at the ends of the required range, the last class and the last level,
  // so a check that stopped one short would miss them.
  struct Fault {
    const char* name;
    tzt::TableText table;
    const wchar_t* error;
  };
  const Fault faults[] = {
      {"class 3 missing", Table(3, 0, {}), L"没有找到职业[3]数据"},
      {"level 69 of class 0 missing", Table(0, 69, {}), L"没有找到职业[0]等级[69]数据"},
      {"repeated level", Table(-1, 0, {tzt::PlayerBaseRow(1, 12)}), L"PlayerBase 12 等级不允许重复"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    tzt::TableDir dir;
    ASSERT_TRUE(tzt::WriteTable(dir / "common/PlayerBase.txt", fault.table));
    tzt::LogLines log;
    CVLMCommon_Table_PlayerBaseMgr mgr;
    EXPECT_EQ(0, mgr.Init());
    const std::vector<std::wstring> errors = tzt::LogLines::OfLevel(log.Take(), L"ERROR");
    // A missing class is reported once and not again for each of its 69 levels.
    ASSERT_EQ(1u, errors.size());
    EXPECT_NE(std::wstring::npos, errors[0].find(fault.error)) << tzp::WideToUtf8(errors[0]);
  }
}

}  // namespace
