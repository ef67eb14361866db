// Bag slots and the money tree: fixed row counts, prices and yields.
#include <gtest/gtest.h>

#include "TableGen_Shop.h"
#include "VLMCommon_Table_BagOpenSlot.h"
#include "VLMCommon_Table_YaoQianShu.h"
#include "test_table_qianghua_support.h"

namespace {

// Loads the bag slot and money tree tables from generated files and checks their lookups and their
// fixed sizes. Both managers refuse a file with too many or too few rows during Init, yet keep the
// rows read up to then, and the tests read those back. Slots, levels and daily uses are counted
// from 1, and 0 answers with zero. Value limits, such as the highest chance, are left to
// CheckTable, which runs after a successful Init.
TEST(BagOpenSlot, RowsArePricedBySlot) {
  tzt::CommonTableDir dir;
  dir.Write("BagOpenSlot.txt", tzt::MakeBagOpenSlot());
  CVLMCommon_Table_BagOpenSlotMgr mgr;
  ASSERT_TRUE(mgr.Init());
  EXPECT_EQ(0u, mgr.Query(0)->m_dwTime);
  EXPECT_EQ(60u, mgr.Query(1)->m_dwTime);
  EXPECT_EQ(147u * 60, mgr.Query(147)->m_dwTime);
  EXPECT_EQ(147u, mgr.Query(147)->m_dwRMB);
  // The price is the sum over the slots after opened up to and including last: from 5 to 7 it is 6
  // + 7 = 13. An empty or reversed range costs 0, and all slots together cost 147 * 148 / 2 =
  // 10878.
  struct Case {
    uint32_t opened, last, rmb;
  } cases[] = {{5, 5, 0}, {5, 7, 6 + 7}, {7, 5, 0}, {0, 1, 1}, {146, 147, 147}, {0, 147, 147 * 148 / 2}};
  for (const Case& c : cases) EXPECT_EQ(c.rmb, mgr.GetRMB(c.opened, c.last)) << c.opened << " " << c.last;
}

TEST(BagOpenSlot, RowCountMustBe147) {
  struct Case {
    uint32_t rows;
    const wchar_t* message;
  } cases[] = {{146, L"行数不够[147]"}, {148, L"行数最大[147]"}};
  for (const Case& c : cases) {
    tzt::CommonTableDir dir;
    dir.Write("BagOpenSlot.txt", tzt::MakeBagOpenSlot(c.rows));
    // Made before Init, because a wrong row count is logged there.
    tzt::LogCapture log;
    CVLMCommon_Table_BagOpenSlotMgr mgr;
    EXPECT_FALSE(mgr.Init()) << c.rows;
    EXPECT_NE(std::wstring::npos, log.Take().find(c.message)) << c.rows;
    EXPECT_EQ(146u, mgr.Query(146)->m_dwRMB);  // the rows before the fault are stored
  }
}

// The test framework builds a new fixture for each test, so the folder and the manager start out
// empty.
class YaoQianShu : public ::testing::Test {
protected:
  tzt::CommonTableDir m_Dir;
  CVLMCommon_Table_YaoQianShuMgr m_Mgr;
};

TEST_F(YaoQianShu, YieldsByLevelAndCostsByUse) {
  // Init reads both files, so both have to be in place before it is called.
  m_Dir.Write("YaoQianShu_Level2Money.txt", tzt::MakeYaoQianShuLevel());
  m_Dir.Write("YaoQianShu_DayCount2Money.txt", tzt::MakeYaoQianShuDayCount());
  ASSERT_TRUE(m_Mgr.Init());
  EXPECT_EQ(0u, m_Mgr.Level2Money(0));
  EXPECT_EQ(100u, m_Mgr.Level2Money(1));
  // In the generated table level 69 yields 690 here and 6900 in money.
  EXPECT_EQ(690u, m_Mgr.Level2ZhenQi(69));
  EXPECT_EQ(0u, m_Mgr.DayCount2Money(0));
  EXPECT_EQ(50000u, m_Mgr.DayCount2Money(50));
  EXPECT_EQ(300u, m_Mgr.DayCount2GaiLv(3));
  EXPECT_TRUE(m_Mgr.CheckTable());  // chance 5000 at use 50
}

TEST_F(YaoQianShu, RowCountsAreFixed) {
  m_Dir.Write("YaoQianShu_Level2Money.txt", tzt::MakeYaoQianShuLevel(70));
  m_Dir.Write("YaoQianShu_DayCount2Money.txt", tzt::MakeYaoQianShuDayCount());
  tzt::LogCapture log;
  EXPECT_FALSE(m_Mgr.Init());
  // Kept in a variable because two searches need the same text.
  const std::wstring text = log.Take();
  EXPECT_NE(std::wstring::npos, text.find(L"现在有[70]行数据 必须有[69]行数据"));
  EXPECT_EQ(std::wstring::npos, text.find(L"DayCount2Money.txt"));  // the second file is not read
  // The 69 rows that fit were stored before the extra row was refused, so level 69 still gives 69
  // * 100.
  EXPECT_EQ(6900u, m_Mgr.Level2Money(69));
  EXPECT_EQ(0u, m_Mgr.DayCount2Money(1));

  m_Dir.Write("YaoQianShu_Level2Money.txt", tzt::MakeYaoQianShuLevel());
  m_Dir.Write("YaoQianShu_DayCount2Money.txt", tzt::MakeYaoQianShuDayCount(49));
  // A second manager, so that the levels kept from the failed load above cannot affect the result.
  CVLMCommon_Table_YaoQianShuMgr shortDays;
  EXPECT_FALSE(shortDays.Init());
  EXPECT_NE(std::wstring::npos, log.Take().find(L"现在有[49]行数据 必须有[50]行数据"));
}

TEST_F(YaoQianShu, FreeChanceAbove10000FailsTheCheck) {
  tzt::TableText days = tzt::MakeYaoQianShuDayCount();
  // Column 1 is the chance and rows count from 0: row 9 is use 10, at the upper limit, and row 19
  // is use 20, one above it.
  days.rows[9][1] = L"10000";
  days.rows[19][1] = L"10001";
  m_Dir.Write("YaoQianShu_Level2Money.txt", tzt::MakeYaoQianShuLevel());
  m_Dir.Write("YaoQianShu_DayCount2Money.txt", days);
  // The chance is not judged while loading, so Init still succeeds.
  ASSERT_TRUE(m_Mgr.Init());
  tzt::LogCapture log;
  EXPECT_FALSE(m_Mgr.CheckTable());
  EXPECT_NE(std::wstring::npos, log.Take().find(L"日次数[20]对应的不花钱概率[10001] 必须[0,10000]"));
}

}  // namespace
