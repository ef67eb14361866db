// The sign-in, daily login, novice-goal, level-rush, recharge and pay-gift award tables.
#include <gtest/gtest.h>

#include "TableGen_Item.h"
#include "TableGen_Misc.h"
#include "VLMCommon_Table_ChongJiAward.h"
#include "VLMCommon_Table_DayAward.h"
#include "VLMCommon_Table_GSChongZhiAward.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_QianDao.h"
#include "VLMCommon_Table_RMBHuaBoAward.h"
#include "VLMCommon_Table_XinShouIntentAward.h"
#include "test_table_qianghua_support.h"

namespace {

// Runs the award managers on small generated tables. A test writes a text file into the table
// folder, calls Init to read it and then CheckTable to judge it; a LogCapture made before the
// failing call supplies the message to compare. Most faults pass Init and are found by CheckTable,
// but the tier tables refuse a repeated key in Init. The checks look items up in the shared item
// manager, so the fixture loads that first and empties it afterwards.
const uint32_t kItem = 301001;  // an expendable of the generated item table

// A table folder with the one-per-kind item table loaded into the shared item manager.
class Award : public ::testing::Test {
protected:
  // The item files must be written before Init reads them. Quit comes first because the manager is
  // shared and may still hold another test's items. If an assertion fails here, the test body is
  // skipped but TearDown still runs.
  void SetUp() override {
    ASSERT_TRUE(tzt::ItemFiles::OnePerKind().Write(m_Dir.Path()));
    CVLMCommon::m_TableItemMgr.Quit();
    ASSERT_TRUE(CVLMCommon::m_TableItemMgr.Init());
  }
  void TearDown() override { CVLMCommon::m_TableItemMgr.Quit(); }

  tzt::CommonTableDir m_Dir;
};

// An item triple is id, flag and count. The two triples with id 0 are dropped and the rest keep
// their order, so five become three.
TEST_F(Award, GroupsSkipEmptyItemsAndQueriesByPosition) {
  m_Dir.Write("QianDao.txt", tzt::MakeAward16({{3, {{kItem, 1, 2}, {0, 0, 0}, {kItem, 0, 3}, {0, 0, 0}, {kItem, 0, 4}}},
                                               {7, {{kItem, 0, 1}}}}));
  CVLMCommon_Table_QianDaoMgr mgr;
  ASSERT_TRUE(mgr.Init());
  // Query goes by row position, not by key: position 0 is the row keyed 3, and with two rows
  // position 2 is null.
  ASSERT_NE(nullptr, mgr.Query(0));
  const AWARDITEM_VECTOR& items = mgr.Query(0)->m_vecItems;
  ASSERT_EQ(3u, items.size());
  EXPECT_EQ(1u, items[0].m_byFlag);
  EXPECT_EQ(3u, items[1].m_byCount);
  EXPECT_EQ(4u, items[2].m_byCount);
  EXPECT_EQ(nullptr, mgr.Query(2));
  // The answer comes from the keys 3 and 7, not from the number of rows.
  EXPECT_EQ(7u, mgr.GetMaxCount());
  EXPECT_TRUE(mgr.CheckTable());
}

// Each case breaks one rule. Eight rows pass and nine fail, a key of 256 is above 255, a key may
// not repeat, and an item count must lie between 1 and the item's stack limit of 20.
TEST_F(Award, SignInChecks) {
  struct Case {
    std::vector<uint32_t> counts;
    uint32_t itemCount;
    const wchar_t* message;  // null: passes
  } cases[] = {
      {{1, 2, 3, 4, 5, 6, 7, 8}, 1, nullptr},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 1, L"最大签到奖励档次[9]必须[0,8)"},
      {{256}, 1, L"最大签到次数[256]必须[0,255]"},
      {{1, 1}, 1, L"重复的签到次数[1]"},
      {{1}, 0, L"物品[301001]个数是0"},
      {{1}, 21, L"物品[301001]个数[21]>最大堆叠数[20]"},
  };
  for (const Case& c : cases) {
    std::vector<tzt::KeyedAwardRow> rows;
    for (uint32_t n : c.counts) rows.push_back({n, {{kItem, 0, c.itemCount}}});
    m_Dir.Write("QianDao.txt", tzt::MakeAward16(rows));
    CVLMCommon_Table_QianDaoMgr mgr;
    // Init accepts the faulty rows as well; the verdict is left to CheckTable.
    ASSERT_TRUE(mgr.Init());
    tzt::LogCapture log;
    EXPECT_EQ(c.message == nullptr, mgr.CheckTable()) << c.counts.size();
    if (c.message) {
      EXPECT_NE(std::wstring::npos, log.Take().find(c.message)) << c.counts.size();
    }
  }
}

TEST_F(Award, DailyLoginByDayAndRowLimit) {
  m_Dir.Write("DayAward.txt", tzt::MakeAward16({{2, {{kItem, 0, 1}}}, {5, {}}, {2, {{kItem, 0, 2}}}}));
  CVLMCommon_Table_DayAwardMgr mgr;
  ASSERT_TRUE(mgr.Init());
  ASSERT_NE(nullptr, mgr.QueryByDiffDay(2));
  // Day 2 appears twice with counts 1 and 2, so the count tells which row was found.
  EXPECT_EQ(1u, mgr.QueryByDiffDay(2)->m_vecItems[0].m_byCount);  // the first of the day
  EXPECT_EQ(nullptr, mgr.QueryByDiffDay(3));
  tzt::LogCapture log;
  EXPECT_FALSE(mgr.CheckTable());
  EXPECT_NE(std::wstring::npos, log.Take().find(L"重复的进入天数[2]"));

  // The days run from 1 without repeats, so the row count is the one thing that can fail: 32 rows
  // pass and 33 do not.
  for (uint32_t rows : {32u, 33u}) {
    std::vector<tzt::KeyedAwardRow> days;
    for (uint32_t d = 1; d <= rows; ++d) days.push_back({d, {{kItem, 0, 1}}});
    m_Dir.Write("DayAward.txt", tzt::MakeAward16(days));
    CVLMCommon_Table_DayAwardMgr limit;
    ASSERT_TRUE(limit.Init());
    EXPECT_EQ(rows == 32, limit.CheckTable()) << rows;
  }
}

TEST_F(Award, NoviceGoalTypesFollowPositions) {
  // The types 0 and 1 match their positions here, which leaves the unknown item as the fault.
  m_Dir.Write("XinShouIntentAward.txt", tzt::MakeAward16({{0, {}}, {1, {{999999, 0, 1}}}}));
  CVLMCommon_Table_XinShouIntentAwardMgr mgr;
  ASSERT_TRUE(mgr.Init());
  tzt::LogCapture log;
  EXPECT_FALSE(mgr.CheckTable());
  EXPECT_NE(std::wstring::npos, log.Take().find(L"未找到物品[999999]"));
  // Type 2 stands at position 1, so the sequence has a gap.
  m_Dir.Write("XinShouIntentAward.txt", tzt::MakeAward16({{0, {}}, {2, {}}}));
  CVLMCommon_Table_XinShouIntentAwardMgr gap;
  ASSERT_TRUE(gap.Init());
  EXPECT_FALSE(gap.CheckTable());
  EXPECT_NE(std::wstring::npos, log.Take().find(L"新手目标类型[2] 必须递增"));
}

TEST_F(Award, LevelRushIndexAndChecks) {
  m_Dir.Write("ChongJiAward.txt", tzt::MakeChongJiAward({{10, 100, {}}, {20, 200, {{}, {{kItem, 0, 1}}, {}, {}}}}));
  CVLMCommon_Table_ChongJiAwardMgr mgr;
  ASSERT_TRUE(mgr.Init());
  // The level index is filled by CheckTable, so a lookup by level finds nothing after Init alone.
  EXPECT_EQ(nullptr, mgr.QueryByLevel(20));  // before CheckTable
  ASSERT_TRUE(mgr.CheckTable());
  ASSERT_NE(nullptr, mgr.QueryByLevel(20));
  // The four lists of a row belong to professions 0 to 3; the single item was given to profession
  // 1.
  EXPECT_EQ(1u, mgr.QueryByLevel(20)->m_vecItems[1].size());
  EXPECT_EQ(nullptr, mgr.QueryByLevel(15));
  EXPECT_EQ(nullptr, mgr.QueryByLevel(70));
  // The bit is 1 shifted left by the row position, so position 1 gives 2.
  EXPECT_EQ(2u, mgr.Query(1)->m_dwBit);

  // Levels must rise strictly and stay within 1 to 69, and the seconds may not fall. The first row
  // is compared with a previous level of 0, which is why level 0 fails with that message.
  // Professions are counted from 0, so the third list is reported as 2.
  struct Case {
    std::vector<tzt::ChongJiRow> rows;
    const wchar_t* message;
  } cases[] = {
      {{{10, 1, {}}, {20, 2, {}}, {20, 3, {}}}, L"冲级需要的等级[20]必须>前一档次需要的等级[20]"},
      {{{10, 100, {}}, {20, 50, {}}}, L"冲级总秒数[50]比前一档次总秒数[100]还少"},
      {{{0, 0, {}}}, L"冲级需要的等级[0]必须>前一档次需要的等级[0]"},
      {{{70, 0, {}}}, L"冲级需要的等级[70]必须[1,69]"},
      {{{10, 0, {{}, {}, {{kItem, 0, 0}}, {}}}}, L"职业[2]物品[301001]个数是0"},
  };
  for (const Case& c : cases) {
    m_Dir.Write("ChongJiAward.txt", tzt::MakeChongJiAward(c.rows));
    CVLMCommon_Table_ChongJiAwardMgr bad;
    ASSERT_TRUE(bad.Init());
    tzt::LogCapture log;
    EXPECT_FALSE(bad.CheckTable()) << c.rows.size();
    EXPECT_NE(std::wstring::npos, log.Take().find(c.message)) << c.rows.size();
  }
}

// The shift uses the position modulo 32: position 31 gives the top bit and position 32 starts
// again at 1. Init sets the bits, so no check is needed first.
TEST_F(Award, LevelRushClaimBitWrapsAt32) {
  std::vector<tzt::ChongJiRow> rows;
  for (uint32_t k = 0; k < 33; ++k) rows.push_back({k + 1, 0, {}});
  m_Dir.Write("ChongJiAward.txt", tzt::MakeChongJiAward(rows));
  CVLMCommon_Table_ChongJiAwardMgr mgr;
  ASSERT_TRUE(mgr.Init());
  EXPECT_EQ(0x80000000u, mgr.Query(31)->m_dwBit);
  EXPECT_EQ(1u, mgr.Query(32)->m_dwBit);
}

// Runs the same test for both tier managers. A row starts with tier and profession, while Query
// takes the profession first, so row 2, 1 is found by Query(1, 2).
template <class MGR>
void TierTable(const std::string& file) {
  SCOPED_TRACE(file);
  tzt::CommonTableDir dir;
  dir.Write(file, tzt::MakeTierAward({{2, 1, {{kItem, 0, 1}, {0, 0, 0}, {kItem, 0, 2}}}, {1, 3, {}}}));
  MGR mgr;
  ASSERT_TRUE(mgr.Init());
  ASSERT_NE(nullptr, mgr.Query(1, 2));
  // The single key holds the tier in the upper 16 bits and the profession in the lower: 2 * 65536
  // + 1 = 131073.
  EXPECT_EQ(mgr.Query(1, 2), mgr.Query(131073u));
  EXPECT_EQ(2u, mgr.Query(1, 2)->size());
  // Swapped arguments ask for tier 1 of profession 2, which has no row.
  EXPECT_EQ(nullptr, mgr.Query(2, 1));
  EXPECT_TRUE(mgr.CheckTable());

  dir.Write(file, tzt::MakeTierAward({{2, 1, {}}, {2, 1, {}}}));
  tzt::LogCapture log;
  MGR repeated;
  // Two rows with the same tier and profession stop the load itself, so the capture has to exist
  // before Init.
  EXPECT_FALSE(repeated.Init());
  EXPECT_NE(std::wstring::npos, log.Take().find(L"奖励档次[2] 职业[1]已存在"));
}

// A failed assertion inside TierTable only leaves that call, so the second table is still tested.
TEST_F(Award, RechargeAndPayGiftByTierAndProfession) {
  // The item table of the fixture stays loaded; the tier tables use their own folders.
  TierTable<CVLMCommon_Table_GSChongZhiAwardMgr>("GSChongZhiAward.txt");
  TierTable<CVLMCommon_Table_RMBHuaBoAwardMgr>("RMBHuaBoAward.txt");
}

}  // namespace
