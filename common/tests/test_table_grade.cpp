// Attribute pills, pill grades and equipment grades.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VLMCommon_Table_AddAttrMgr.h"
#include "VLMCommon_Table_AttrDanGradeMgr.h"
#include "VLMCommon_Table_EquipGradeMgr.h"
#include "test_table_item_support.h"

namespace {

using tzt::ClassGains;
using tzt::Contains;

// Each helper writes the given rows as a table file, runs the matching manager's Init and keeps
// the console text in m_wstrOut for the assertions that follow. The managers are static members of
// CVLMCommon, so what one load stores is still there for the next, and tests that load pills
// repeatedly have to call Quit or use other keys. Queries and grade calculations then run on those
// shared managers.
class GradeTables : public tzt::ItemTableTest {
protected:
  // Does not empty the manager first. A second call with the same type ID, or the same type and
  // grade, fails as a repeat unless Quit came between.
  bool LoadPills(const std::vector<tzt::TableRow>& rows) {
    tzt::TableText table = tzt::AttrDanTable();
    for (const tzt::TableRow& row : rows) table.Row(row);
    EXPECT_TRUE(tzt::WriteTable(tzt::AttrDanPath(Dir()), table));
    bool ok = false;
    m_wstrOut = tzt::ConsoleOf([&] { ok = CVLMCommon::m_AddAttrMgr.Init(); });
    return ok;
  }
  // Rows go into a fixed array and overwrite what is there, so repeated loads need no Quit, but
  // values from earlier loads stay until TearDown.
  bool LoadPillGrades(const std::vector<tzt::TableRow>& rows) {
    tzt::TableText table = tzt::AttrDanGradeTable();
    for (const tzt::TableRow& row : rows) table.Row(row);
    EXPECT_TRUE(tzt::WriteTable(tzt::AttrDanGradePath(Dir()), table));
    bool ok = false;
    m_wstrOut = tzt::ConsoleOf([&] { ok = CVLMCommon::m_Table_AttrDanGradeMgr.Init(); });
    return ok;
  }
  // The row carries no class number; its position in the file is the class, starting again from 0
  // at each load.
  bool LoadEquipGrades(const std::vector<tzt::TableRow>& rows) {
    tzt::TableText table = tzt::EquipGradeTable();
    for (const tzt::TableRow& row : rows) table.Row(row);
    EXPECT_TRUE(tzt::WriteTable(tzt::EquipGradePath(Dir()), table));
    bool ok = false;
    m_wstrOut = tzt::ConsoleOf([&] { ok = CVLMCommon::m_TableEquipGradeMgr.Init(); });
    return ok;
  }
  // The pill grade array is zeroed and the equipment manager replaced by a fresh one, so that
  // weights from one test do not add to the grades of another. The base fixture cleans up last.
  void TearDown() override {
    std::memset(CVLMCommon::m_Table_AttrDanGradeMgr.m_dwGrade, 0,
                sizeof(CVLMCommon::m_Table_AttrDanGradeMgr.m_dwGrade));
    CVLMCommon::m_TableEquipGradeMgr = CVLMCommon_Table_EquipGradeMgr();
    tzt::ItemTableTest::TearDown();
  }
};

// Slot 0 of the gains holds how many pills have a value, and the totals hold the sum after k
// pills. Gains 5, 5 give 0, 5, 10 and then stay at 10 up to the seventh pill; 1 to 7 end at 28. A
// class without gains has count 0 and totals of 0.
TEST_F(GradeTables, PillCountsAndTotals) {
  ASSERT_TRUE(LoadPills({
      tzt::AttrDanRow(311001, 1, 2, {{5, 5}, {1, 2, 3, 4, 5, 6, 7}, {}, {9}}),
  })) << m_wstrOut;
  const CVLMCommon_Table_AddAttr* row = CVLMCommon::m_AddAttrMgr.Query(311001);
  ASSERT_NE(nullptr, row);
  EXPECT_EQ(1, row->m_byType);
  EXPECT_EQ(2, row->m_byGrade);
  const uint32_t counts[4] = {2, 7, 0, 1};
  const std::vector<uint32_t> totals[4] = {
      {0, 5, 10, 10, 10, 10, 10, 10}, {0, 1, 3, 6, 10, 15, 21, 28}, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 9, 9, 9, 9, 9, 9, 9}};
  for (int c = 0; c < 4; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(counts[c], row->m_dwAttr[c][0]);
    EXPECT_EQ(totals[c], std::vector<uint32_t>(row->m_dwTotal[c], row->m_dwTotal[c] + 8));
  }
  // The lookup by type and grade gives the same row object as the lookup by type ID. For a missing
  // pair QueryDanTypeID gives 0 and Query gives null.
  EXPECT_EQ(row, CVLMCommon::m_AddAttrMgr.Query(AttrDan::E_RoleAttrDanType_1, 2));
  EXPECT_EQ(311001u, CVLMCommon::m_AddAttrMgr.QueryDanTypeID(AttrDan::E_RoleAttrDanType_1, 2));
  EXPECT_EQ(0u, CVLMCommon::m_AddAttrMgr.QueryDanTypeID(AttrDan::E_RoleAttrDanType_1, 3));
  EXPECT_EQ(nullptr, CVLMCommon::m_AddAttrMgr.Query(AttrDan::E_RoleAttrDanType_1, 3));
  EXPECT_EQ(nullptr, CVLMCommon::m_AddAttrMgr.Query(311002));

  // Quit drops both maps, so the same file loads again.
  CVLMCommon::m_AddAttrMgr.Quit();
  EXPECT_EQ(0u, CVLMCommon::m_AddAttrMgr.QueryDanTypeID(AttrDan::E_RoleAttrDanType_1, 2));
  EXPECT_TRUE(LoadPills({tzt::AttrDanRow(311001, 1, 2, {{5}})})) << m_wstrOut;
}

// Each case puts one faulty row behind a good one. The two repeat cases clash in one key only: the
// first reuses the ID with another type, the second reuses type 0 and grade 1 with another ID. In
// the gap case the second pill gives 0, so the fault is reported at the third, which gives 5
// again.
TEST_F(GradeTables, PillFaults) {
  const tzt::TableRow good = tzt::AttrDanRow(311001, 0, 1, {{1}});
  struct Case {
    const char* name;
    tzt::TableRow row;
    std::wstring text;
  } cases[] = {
      {"gap in gains", tzt::AttrDanRow(311002, 0, 2, {{5}, {5, 0, 5}}),
       L"类型[0]级别[2] 职业[1]吃第[3]颗,前一颗附加值是0\n"},
      {"type above 5", tzt::AttrDanRow(311002, 6, 1, {{1}}), L"AddAttr 类型=[6]超过最大值[5]\n"},
      {"grade 0", tzt::AttrDanRow(311002, 1, 0, {{1}}), L"AddAttr 级别=[0]不在范围内[1,6]\n"},
      {"grade 7", tzt::AttrDanRow(311002, 1, 7, {{1}}), L"AddAttr 级别=[7]不在范围内[1,6]\n"},
      {"same type id", tzt::AttrDanRow(311001, 2, 1, {{1}}), L"AddAttr TypeID=[311001]重复\n"},
      {"same type and grade", tzt::AttrDanRow(311002, 0, 1, {{1}}), L"类型[0]下，级别[1]相同了!\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(LoadPills({good, c.row}));
    EXPECT_TRUE(Contains(m_wstrOut, L"[ERROR] 函数[CVLMCommon_Table_AddAttr::Init]")) << m_wstrOut;
    EXPECT_TRUE(Contains(m_wstrOut, c.text)) << m_wstrOut;
    EXPECT_NE(nullptr, CVLMCommon::m_AddAttrMgr.Query(311001));  // the earlier row stays
    EXPECT_EQ(nullptr, CVLMCommon::m_AddAttrMgr.Query(311002));  // the faulty one is not kept
    // Without this the good row of the next case would itself be reported as a repeat.
    CVLMCommon::m_AddAttrMgr.Quit();
  }
}

// The item files hold a row for 311001 alone, so that pill passes the check and 311003 does not.
// The second pill has grade 2 so that it cannot clash with the first, which was not removed.
TEST_F(GradeTables, PillCheckNeedsItemRows) {
  tzt::ItemFiles f = tzt::ItemFiles::Empty();
  f.expend.Row(tzt::ExpendRow(311001));
  ASSERT_TRUE(LoadItems(f)) << m_wstrOut;
  ASSERT_TRUE(LoadPills({tzt::AttrDanRow(311001, 0, 1, {{1}})}));
  EXPECT_TRUE(CVLMCommon::m_AddAttrMgr.CheckTable());
  ASSERT_TRUE(LoadPills({tzt::AttrDanRow(311003, 0, 2, {{1}})}));
  bool ok = true;
  m_wstrOut = tzt::ConsoleOf([&] { ok = CVLMCommon::m_AddAttrMgr.CheckTable(); });
  EXPECT_FALSE(ok);
  EXPECT_TRUE(Contains(m_wstrOut, L"在AddAttrMgr 物品[311003] 不存在!\n")) << m_wstrOut;
}

// The grade is the sum, over types and grades, of the values of the pills taken, for one class.
// The counts are indexed by type and by grade - 1, so counts[4][5] belongs to type 4, grade 6. For
// class 0 the first sum is 6 + 200 + 50 = 256; the 50 shows that the later of the two rows for
// type 2, grade 3 holds.
TEST_F(GradeTables, PillGradeSumsTheTakenPills) {
  ASSERT_TRUE(LoadPillGrades({
      tzt::AttrDanGradeRow(0, 1, {{1, 2, 3, 4, 5, 6, 7}, {10}}), tzt::AttrDanGradeRow(4, 6, {{100, 100}}),
      tzt::AttrDanGradeRow(2, 3, {{9}}), tzt::AttrDanGradeRow(2, 3, {{50, 50}}),  // overwrites the row before
  })) << m_wstrOut;
  uint8_t counts[5][6] = {};
  EXPECT_EQ(0u, CVLMCommon::m_Table_AttrDanGradeMgr.GetGrade(0, counts));
  counts[0][0] = 3;  // 1 + 2 + 3
  counts[4][5] = 2;  // 100 + 100
  counts[2][2] = 1;  // 50
  EXPECT_EQ(256u, CVLMCommon::m_Table_AttrDanGradeMgr.GetGrade(0, counts));
  EXPECT_EQ(0u, CVLMCommon::m_Table_AttrDanGradeMgr.GetGrade(2, counts));
  counts[0][0] = 200;  // more pills than there are: counts as 7
  EXPECT_EQ(28u + 200u + 50u, CVLMCommon::m_Table_AttrDanGradeMgr.GetGrade(0, counts));
  // Class 1 has a value for the first pill of type 0, grade 1 and none for the others, so 200
  // pills still give 10.
  EXPECT_EQ(10u, CVLMCommon::m_Table_AttrDanGradeMgr.GetGrade(1, counts));
  EXPECT_EQ(0u, CVLMCommon::m_Table_AttrDanGradeMgr.GetGrade(4, counts));  // no such class
}

// The type has to be compared at full width: the low byte of 4000000000 is 0, so a value narrowed
// to a byte first would pass as type 0.
TEST_F(GradeTables, PillGradeRowsOutsideTheTableAreRejected) {
  struct Case {
    uint32_t type, grade;
    std::wstring text;
  } cases[] = {
      {5, 1, L"AttrDanGrade 类型=[5]超过最大值[4]\n"},
      {4000000000u, 1, L"AttrDanGrade 类型=[4000000000]超过最大值[4]\n"},
      {0, 0, L"AttrDanGrade 级别=[0]不在范围内[1,6]\n"},
      {0, 7, L"AttrDanGrade 级别=[7]不在范围内[1,6]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The good row is loaded again in each case; this table overwrites a repeated row rather than
    // reject it.
    EXPECT_FALSE(LoadPillGrades({tzt::AttrDanGradeRow(1, 1, {{3}}), tzt::AttrDanGradeRow(c.type, c.grade, {{1}})}));
    EXPECT_TRUE(Contains(m_wstrOut, L"[ERROR] 函数[CVLMCommon_Table_AttrDanGradeMgr::Init]")) << m_wstrOut;
    EXPECT_TRUE(Contains(m_wstrOut, c.text)) << m_wstrOut;
    EXPECT_EQ(3u, CVLMCommon::m_Table_AttrDanGradeMgr.m_dwGrade[0][1][0][1]);  // the row before stays
  }
}

// A grade is the sum of attribute times weight, five base attributes and fourteen additional ones.
// For class 0 that is 10 x 1 + 20 x 2 + 3 x 0.5 + 4 x 0.25 + 2 x 10 = 72.5, returned as 72.
TEST_F(GradeTables, EquipmentGradeWeighsAttributes) {
  ASSERT_TRUE(LoadEquipGrades({
      tzt::EquipGradeRow({1, 2, 0, 0, 0.5}, {0.25, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10}),
      tzt::EquipGradeRow({1000000}, {}),
  })) << m_wstrOut;
  const uint32_t base[5] = {10, 20, 30, 40, 3};
  uint32_t plus[14] = {};
  plus[0] = 4;
  plus[13] = 2;
  EXPECT_EQ(10u + 40u + 1u + 1u + 20u, CVLMCommon::m_TableEquipGradeMgr.Grade(0, base, plus));  // 1.5 truncates
  EXPECT_EQ(10000000u, CVLMCommon::m_TableEquipGradeMgr.Grade(1, base, plus));
  EXPECT_EQ(0u, CVLMCommon::m_TableEquipGradeMgr.Grade(2, base, plus));  // no row: weights 0
  EXPECT_EQ(0u, CVLMCommon::m_TableEquipGradeMgr.Grade(4, base, plus));  // no such class
  const uint32_t big[5] = {4294967295u, 0, 0, 0, 0};
  EXPECT_EQ(4294967295u, CVLMCommon::m_TableEquipGradeMgr.Grade(1, big, plus));  // clamped
  // Classes 2 and 3 have no row here, and the check still passes with their weights at 0.
  EXPECT_TRUE(CVLMCommon::m_TableEquipGradeMgr.CheckTable());
}

TEST_F(GradeTables, EquipmentGradeFaults) {
  const tzt::TableRow row = tzt::EquipGradeRow({1}, {1});
  // Four classes exist, so the fifth row, class 4, is the one refused.
  EXPECT_FALSE(LoadEquipGrades({row, row, row, row, row}));
  EXPECT_TRUE(Contains(m_wstrOut, L"错误的职业[4] 必须[0,4)\n")) << m_wstrOut;

  // Init accepts a negative weight; it is CheckTable that rejects it. Until then Grade has to cope
  // with it: 10 x -0.5 = -5 becomes 0 instead of wrapping to a huge number.
  ASSERT_TRUE(LoadEquipGrades({row, tzt::EquipGradeRow({1}, {0, 0, 0, -0.5})})) << m_wstrOut;
  const uint32_t base[5] = {};
  uint32_t plus[14] = {};
  plus[3] = 10;
  EXPECT_EQ(0u, CVLMCommon::m_TableEquipGradeMgr.Grade(1, base, plus));  // a negative sum gives 0
  bool ok = true;
  m_wstrOut = tzt::ConsoleOf([&] { ok = CVLMCommon::m_TableEquipGradeMgr.CheckTable(); });
  EXPECT_FALSE(ok);
  EXPECT_TRUE(Contains(m_wstrOut, L"职业[1]附加属性[3]系数[-0.500000] 必须[0.0, ...)\n")) << m_wstrOut;
}

}  // namespace
