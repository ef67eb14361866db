// The game-server data table: rows, the refund-day table, the red-envelope times and the
// check, with a fixed time zone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "TableGen_Base.h"
#include "VLMCommon_Table_GSDataMgr.h"
#include "test_table_config_logs.h"

namespace {

// UTC+8 without a zone database: local midnight is 16:00 UTC.
class TableGSData : public ::testing::Test {
protected:
  // The old zone is copied into a string because setenv may invalidate the pointer that getenv
  // returned. In the POSIX form the sign counts westward, so CST-8 means eight hours ahead of UTC.
  // tzset makes the C library take the new value over.
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    m_bHadTZ = tz != nullptr;
    if (tz) m_OldTZ = tz;
    setenv("TZ", "CST-8", 1);
    tzset();
  }
  // An unset TZ and an empty one are different states, so the flag decides between restoring the
  // text and removing the variable. Later tests in the same process then see the zone they started
  // with.
  void TearDown() override {
    if (m_bHadTZ) {
      setenv("TZ", m_OldTZ.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  // The manager is passed in by the caller, so each case begins with an empty one. A failed write
  // is recorded as a test failure, while the result of Init is left for the caller to judge.
  bool Load(CVLMCommon_Table_GSDataMgr& mgr, const std::vector<std::vector<std::wstring>>& rows) {
    tzt::TableText t = tzt::TableText::WithColumns(28);
    for (const auto& row : rows) t.Row(row);
    EXPECT_TRUE(tzt::WriteTable(dir / "common/GSData.txt", t));
    return mgr.Init();
  }
  tzt::TableDir dir;

private:
  bool m_bHadTZ = false;
  std::string m_OldTZ;
};

// 2021-01-01 00:00:00 in UTC+8.
const DWORD kMidnight = 1609430400u;

// Starts from a default row and replaces single cells. Columns are numbered from 1 as in the
// table, hence the - 1; at() throws on a column outside the row instead of writing past it.
std::vector<std::wstring> Server(DWORD id, std::vector<std::pair<int, std::wstring>> cells) {
  std::vector<std::wstring> row = tzt::GSDataRow(id);
  for (const auto& cell : cells) row.at(cell.first - 1) = cell.second;
  return row;
}

// Power and deadline alternate from column 7, the twelve refund days are columns 11 to 22, and the
// three red-envelope times are columns 23 to 25. Column 22 is therefore refund entry 11, and day
// 369 is marked with 11.
TEST_F(TableGSData, RowsAndDayTable) {
  CVLMCommon_Table_GSDataMgr mgr;
  ASSERT_TRUE(Load(mgr, {Server(3, {{7, L"1000"}, {8, L"-1"}, {9, L"2000"}, {11, L"0"}, {12, L"45"}, {22, L"369"},
                                    {23, std::to_wstring(kMidnight)}, {24, std::to_wstring(kMidnight)}, {28, L"6"}})}));
  const CVLMCommon_Table_GSData* row = mgr.Query(3);
  ASSERT_NE(nullptr, row);
  EXPECT_EQ(L"服务器3", row->m_wstrName);
  EXPECT_EQ(69u, row->MaxLevel());
  EXPECT_EQ(1, row->m_bySwitch);
  EXPECT_EQ(1000u, row->m_dwFightPower[0]);
  // The cell -1 is stored in an unsigned field and becomes 4294967295, the latest possible time.
  EXPECT_EQ(4294967295u, row->m_dwFightPowerDeadline[0]);
  EXPECT_EQ(2000u, row->m_dwFightPower[1]);
  EXPECT_EQ(45u, row->m_dwRefundDay[1]);
  EXPECT_EQ(1, row->m_byDayTable[45]);
  EXPECT_EQ(11, row->m_byDayTable[369]);
  EXPECT_EQ(255, row->m_byDayTable[0]);  // day 0 marks nothing
  EXPECT_EQ(255, row->m_byDayTable[46]);
  EXPECT_EQ(kMidnight, row->m_dwHongBaoTime[0]);
  EXPECT_EQ(kMidnight + 86400u, row->m_dwHongBaoTime[1]);  // one day added
  // Column 25 was not set by this test, and the result is the added day alone, 0 + 86400.
  EXPECT_EQ(86400u, row->m_dwHongBaoTime[2]);
  EXPECT_EQ(6u, row->m_dwValue26[2]);
  EXPECT_EQ(nullptr, mgr.Query(4));
}

// Refund days must lie in 0 to 370, with 370 excluded. Column 13 is refund entry 2 and column 11
// is entry 0, which is the index the messages show; -1 is printed as a signed number.
TEST_F(TableGSData, LoaderFaults) {
  struct Fault {
    const char* name;
    std::vector<std::vector<std::wstring>> rows;
    const wchar_t* error;
  };
  const Fault faults[] = {
      {"repeated server", {Server(1, {}), Server(1, {})}, L"GS[1]数据重复"},
      {"refund day 370", {Server(1, {{13, L"370"}})}, L"i返还金币[2]在年的[370]天 天必须[0,370]"},
      {"negative refund day", {Server(1, {{11, L"-1"}})}, L"i返还金币[0]在年的[-1]天 天必须[0,370]"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    tzt::LogLines log;
    CVLMCommon_Table_GSDataMgr mgr;
    EXPECT_FALSE(Load(mgr, fault.rows));
    const std::vector<std::wstring> errors = tzt::LogLines::OfLevel(log.Take(), L"ERROR");
    ASSERT_EQ(1u, errors.size());
    EXPECT_NE(std::wstring::npos, errors[0].find(fault.error)) << tzp::WideToUtf8(errors[0]);
    // In the refund-day cases the one row is itself the faulty one, so a server is already entered
    // when its days are checked.
    EXPECT_NE(nullptr, mgr.Query(1));  // the rows before the fault stay
  }
}

// The added day shifts what counts as increasing. T1 given as the day before T0 is stored as T0
// and fails, while T1 given as T0 is stored a day later and passes. In the one-minute case the
// stored times still increase, so the midnight rule is the one that reports.
TEST_F(TableGSData, CheckTable) {
  const std::wstring t0 = std::to_wstring(kMidnight);
  const std::wstring sameAsT0 = t0;  // stored a day later, so it still increases
  const std::wstring dayBefore = std::to_wstring(kMidnight - 86400u);  // stored equal to T0
  const std::wstring twoDays = std::to_wstring(kMidnight + 2 * 86400u);
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::wstring>> cells;
    const wchar_t* error;
  };
  const Case cases[] = {
      {"no activity", {}, nullptr},
      {"T1 given as T0", {{23, t0}, {24, sameAsT0}, {25, twoDays}}, nullptr},
      {"T1 a day before T0", {{23, t0}, {24, dayBefore}, {25, twoDays}}, L"GS[2] 红包活动活动时间错误 只能递增"},
      {"T0 one minute past midnight",
       {{23, std::to_wstring(kMidnight + 60)}, {24, std::to_wstring(kMidnight + 86400)}, {25, twoDays}},
       L"GS[2] 红包活动活动时间错误 只能是日的0时0分0秒"},
      {"level limit 70", {{4, L"70"}}, L"GS[2] 角色最大等级[70] 必须<=69"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVLMCommon_Table_GSDataMgr mgr;
    // Server 1 is a default row that passes, so the check has to go on to server 2, whose number
    // the messages must name.
    ASSERT_TRUE(Load(mgr, {Server(1, {}), Server(2, c.cells)}));
    // Built after the load, so that the lines counted below come from CheckTable alone.
    tzt::LogLines log;
    EXPECT_EQ(c.error == nullptr, mgr.CheckTable());
    const std::vector<std::wstring> lines = log.Take();
    const std::vector<std::wstring> errors = tzt::LogLines::OfLevel(lines, L"ERROR");
    if (c.error) {
      ASSERT_EQ(1u, errors.size());
      EXPECT_NE(std::wstring::npos, errors[0].find(c.error)) << tzp::WideToUtf8(errors[0]);
      EXPECT_TRUE(tzt::LogLines::OfLevel(lines, L"FUN").empty());  // the ERROR line only
    } else {
      EXPECT_TRUE(errors.empty());
    }
  }
}

}  // namespace
