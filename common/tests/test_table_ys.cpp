// Soul shortcut bars, attribute-level ratios and gem ratios.
#include <gtest/gtest.h>

#include "TableGen_Misc.h"
#include "VLMCommon_Table_YS_AttrLevel.h"
#include "VLMCommon_Table_YS_AttrLevelGaiLv.h"
#include "VLMCommon_Table_YS_Shortcut.h"
#include "test_table_qianghua_support.h"

namespace {

// Tests three table managers by writing small generated files into a temporary table directory,
// loading them with Init and then querying the result. Faults are caught in two stages: Init
// refuses rows whose keys cannot be stored, while CheckTable judges the values of a table that has
// already loaded. Each stage reports through the log, so a LogCapture has to exist before the call
// whose message a test looks for.
TEST(YSShortcut, ListsByNumberAndKey) {
  tzt::CommonTableDir dir;
  dir.Write("YS_Shortcut.txt", tzt::MakeYSShortcut({{2, 7, 1, 3, 0}, {3, 7, 1, 3, 1}, {2, 7, 256, 3, 2}}));
  CVLMCommon_Table_YS_ShortcutMgr mgr;
  ASSERT_TRUE(mgr.Init());
  const CVLMCommon_Table_YS_ShortcutMgr::SHORTCUT_LIST& two = mgr.Query(7, 2);
  ASSERT_EQ(2u, two.size());
  EXPECT_EQ(0u, two[1].m_bySlot);  // 256 truncated
  EXPECT_EQ(2u, two[1].m_dwID);
  EXPECT_EQ(1u, mgr.Query(7, 3).size());
  EXPECT_TRUE(mgr.Query(8, 2).empty());
  EXPECT_TRUE(mgr.Query(7, 4).empty());  // no such list
  EXPECT_TRUE(mgr.CheckTable());
}

// Each bad row follows a good one, so the test also shows what a failed Init leaves behind.
TEST(YSShortcut, ListNumberOtherThanTwoOrThreeIsRejected) {
  for (uint32_t list : {0u, 1u, 4u}) {
    tzt::CommonTableDir dir;
    dir.Write("YS_Shortcut.txt", tzt::MakeYSShortcut({{2, 7, 1, 3, 0}, {list, 7, 2, 3, 0}}));
    tzt::LogCapture log;
    CVLMCommon_Table_YS_ShortcutMgr mgr;
    EXPECT_FALSE(mgr.Init()) << list;
    EXPECT_NE(std::wstring::npos, log.Take().find(L"错误的快捷栏编号[" + std::to_wstring(list) + L"] 必须[2,3]"));
    // A failed Init does not empty the manager: the row read before the bad one can still be
    // queried, so callers have to go by the return value.
    EXPECT_EQ(1u, mgr.Query(7, 2).size());
  }
}

// Rows hold list number, key, slot, shortcut type and id. How the id is judged depends on the
// type: type 3 takes a soul index from 0 to 2, while types 1 and 2 need an existing item or skill.
TEST(YSShortcut, CheckTableFaults) {
  struct Case {
    std::vector<tzt::YSShortcutRow> rows;
    const wchar_t* message;  // null: passes
  } cases[] = {
      {{{2, 1, 19, 3, 2}}, nullptr},
      {{{2, 1, 20, 3, 0}}, L"错误的快捷栏槽[20] 必须[0,20]"},
      {{{2, 1, 5, 3, 0}, {2, 1, 5, 3, 1}}, L"快捷栏槽[5] 已被使用"},
      {{{2, 1, 5, 3, 0}, {2, 2, 5, 3, 1}}, nullptr},  // the same slot under two keys
      {{{2, 1, 5, 3, 3}}, L"错误的元神索引[3] 必须[0,3)"},
      {{{3, 1, 5, 4, 0}}, L"禁止填写夫妻技能"},
      {{{3, 1, 5, 5, 0}}, L"错误的快捷类型[5] 必须(0,5]"},
      {{{3, 1, 5, 1, 301001}}, L"找不到指定的物品[301001]"},  // no item table loaded
      {{{3, 1, 5, 2, 7}}, L"找不到指定的技能[7]"},
  };
  for (const Case& c : cases) {
    tzt::CommonTableDir dir;
    dir.Write("YS_Shortcut.txt", tzt::MakeYSShortcut(c.rows));
    CVLMCommon_Table_YS_ShortcutMgr mgr;
    // These faults must get through loading, otherwise the case would not be testing CheckTable.
    ASSERT_TRUE(mgr.Init());
    tzt::LogCapture log;
    EXPECT_EQ(c.message == nullptr, mgr.CheckTable()) << c.rows.size();
    if (c.message) {
      EXPECT_NE(std::wstring::npos, log.Take().find(c.message)) << c.rows.size();
    }
  }
}

// Column 3 holds the ratio. The last generated row has the highest key of every column, so
// querying it also reaches the far corner of the three-dimensional array.
TEST(YSAttrLevel, FullTableQueriesAndChecks) {
  tzt::CommonTableDir dir;
  tzt::TableText t = tzt::MakeYSAttrLevel();
  t.rows.back()[3] = L"0.5";  // soul 2, type 8, level 5
  dir.Write("YS_AttrLevel.txt", t);
  CVLMCommon_Table_YS_AttrLevelMgr mgr;
  ASSERT_TRUE(mgr.Init());
  EXPECT_DOUBLE_EQ(0.5, mgr.Query(2, 8, 5));
  EXPECT_DOUBLE_EQ(0.1, mgr.Query(1)[3][4]);
  EXPECT_EQ(7, mgr.QuerynValue(0)[0][0]);
  EXPECT_TRUE(mgr.CheckTable());

  // 0.5 passed above, so the upper limit is inclusive. 0.51 still loads and fails only in
  // CheckTable.
  t.rows.back()[3] = L"0.51";
  dir.Write("YS_AttrLevel.txt", t);
  CVLMCommon_Table_YS_AttrLevelMgr high;
  ASSERT_TRUE(high.Init());
  tzt::LogCapture log;
  EXPECT_FALSE(high.CheckTable());
  EXPECT_NE(std::wstring::npos, log.Take().find(L"提升比率=0.510000 必须(0.0,0.5]"));
}

// Keys are limited to 3 souls, 9 types and 6 levels, each counted from 0. A ratio of 0 is already
// refused while loading, unlike one that is too high.
TEST(YSAttrLevel, LoadFaults) {
  struct Case {
    std::vector<std::wstring> row;
    const wchar_t* message;
  } cases[] = {
      {{L"3", L"0", L"0", L"0.1", L"1"}, L"[dwYuanShenIndex=3] 必须<3"},
      {{L"0", L"9", L"0", L"0.1", L"1"}, L"[dwType=9] 必须<9"},
      {{L"0", L"0", L"6", L"0.1", L"1"}, L"[dwQiangHuaLevel=6] 必须<6"},
      {{L"0", L"0", L"0", L"0.2", L"1"}, L"[dwYuanShenIndex=0][dwType=0][dwQiangHuaLevel=0] 重复"},
      {{L"0", L"0", L"1", L"0", L"1"}, L"[dwYuanShenIndex=0][dwType=0][dwQiangHuaLevel=1] 不能=0"},
  };
  for (const Case& c : cases) {
    tzt::CommonTableDir dir;
    tzt::TableText t = tzt::TableText::WithColumns(5);
    // The valid first row takes key 0/0/0, which is what makes the fourth case a duplicate
    // although its ratio differs.
    t.Row({L"0", L"0", L"0", L"0.1", L"1"}).Row(c.row);
    dir.Write("YS_AttrLevel.txt", t);
    tzt::LogCapture log;
    CVLMCommon_Table_YS_AttrLevelMgr mgr;
    EXPECT_FALSE(mgr.Init()) << c.row[0] << c.row[1] << c.row[2];
    EXPECT_NE(std::wstring::npos, log.Take().find(c.message));
  }
}

// Rows hold type, level, an index and the ratio; Query returns the ratios of one type and level,
// picked by that index.
TEST(YSAttrLevelGaiLv, RangesAndCheck) {
  tzt::CommonTableDir dir;
  tzt::TableText t = tzt::MakeYSAttrLevelGaiLv();
  // A negative ratio passes Init and is reported only by CheckTable.
  t.rows[0][3] = L"-0.5";
  dir.Write("YS_AttrLevelGaiLv.txt", t);
  CVLMCommon_Table_YS_AttrLevelGaiLvMgr mgr;
  ASSERT_TRUE(mgr.Init());
  EXPECT_DOUBLE_EQ(0.01, mgr.Query(8, 4)[9]);
  tzt::LogCapture log;
  EXPECT_FALSE(mgr.CheckTable());
  EXPECT_NE(std::wstring::npos, log.Take().find(L"提升比率=-0.500000 必须[0.0, ...)"));

  // Levels run from 0 to 4 here, whereas YS_AttrLevel also takes level 5, so the same number is
  // valid in one table and refused in the other.
  tzt::TableText level5 = tzt::TableText::WithColumns(4);
  level5.Row({L"0", L"5", L"0", L"0.1"});
  dir.Write("YS_AttrLevelGaiLv.txt", level5);
  CVLMCommon_Table_YS_AttrLevelGaiLvMgr bad;
  EXPECT_FALSE(bad.Init());
  EXPECT_NE(std::wstring::npos, log.Take().find(L"[dwQiangHuaLevel=5] 必须<5"));
}

}  // namespace
