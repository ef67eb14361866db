// The global settings table: the positional layout, the loader's checks, the report's
// lines, the calculations, and the table load that stops at a failing table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableGen_Base.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_MapMgr.h"
#include "test_table_config_logs.h"

namespace {

using tzt::ConfigFile;

// Cases edit a minimal ConfigFile that loads, addressing it by group number; Write stores it in
// the scratch folder and Init reads it back into a config whose members are then compared.
// TableDir swaps the static table folder of CVLMCommon, so it has to exist before Init runs.
// Messages come from the kernel log queue through LogLines, which must be built before the call
// under test because its constructor discards what is already queued. The calculation tests need
// no file: they call the methods directly, with members set by hand where the result depends on
// them.
bool Write(const tzt::TableDir& dir, const ConfigFile& file) {
  return tzt::WriteTable(dir / "common/Config.txt", file.Table());
}

// A plain substring search, so an expected text may leave out the location block and the trailing
// newline of a logged line. An empty list gives false, which makes a missing message fail the
// test.
bool Contains(const std::vector<std::wstring>& lines, const std::wstring& text) {
  for (const std::wstring& line : lines) {
    if (line.find(text) != std::wstring::npos) return true;
  }
  return false;
}

// Builds consecutive numbers as text cells: Numbers(6, 1) gives 1 to 6 and Numbers(18) gives 0 to
// 17. As no value repeats, an expectation on one element also shows which place in the file it
// came from.
std::vector<std::wstring> Numbers(size_t n, unsigned first = 0) {
  std::vector<std::wstring> v;
  for (size_t i = 0; i < n; ++i) v.push_back(std::to_wstring(first + i));
  return v;
}

// Some groups take their row count from an earlier one, so a count and its dependent groups have
// to change together: 4 sizes 5 and 6, 7 sizes 8, and 109 sizes 110, which holds two values per
// entry.
TEST(TableConfig, MinimalFileAndLayout) {
  tzt::TableDir dir;
  ConfigFile file = ConfigFile::Minimal();
  file.Set(4, {L"2"}).Set(5, Numbers(6, 1)).Set(6, {L"7", L"8"});  // N = 2: three stages
  file.Set(7, {L"1"}).Set(8, {L"601001"});
  file.Set(17, Numbers(69, 1));
  file.Set(44, {L"1", L"2", L"3", L"4"});
  file.Set(72, Numbers(18));
  file.Set(73, {L"0", L"5", L"0", L"0", L"0", L"0", L"369"});
  file.Set(84, {L"10", L"20", L"30"});
  file.Set(99, {L"300"});  // 32-bit conversion truncated to a byte
  file.Set(109, {L"2"}).Set(110, {L"7", L"村一", L"8", L"村二"});
  file.Set(117, {L"65537", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"10", L"11"});
  ASSERT_TRUE(Write(dir, file));

  CVLMCommon_Table_Config config;
  ASSERT_EQ(1, config.Init());
  EXPECT_EQ(32u, config.m_vecContestNames.size());
  // Positions count from 0, so the 32nd name maps to 31.
  EXPECT_EQ(31u, config.m_mapContestName2Pos.at(L"选手32"));
  // Group 5 alternates start and end for N + 1 stages: 1 2 3 4 5 6 becomes starts 1, 3, 5 and ends
  // 2, 4, 6.
  EXPECT_EQ((std::vector<DWORD>{1, 3, 5}), config.m_vecGemInvestStart);
  EXPECT_EQ((std::vector<DWORD>{2, 4, 6}), config.m_vecGemInvestEnd);
  EXPECT_EQ((std::vector<DWORD>{7, 8}), config.m_vecGemInvestReturnCount);
  EXPECT_EQ((std::vector<DWORD>{601001}), config.m_vecGemInvestReturnItems);
  // The 69 values of group 17 go to indexes 1 to 69, so index 0 is not filled from the file and
  // stays 0.
  EXPECT_EQ(0u, config.m_dwValue17[0]);
  EXPECT_EQ(69u, config.m_dwValue17[69]);
  // The file holds single steps and the loader stores running totals: 1, 1 + 2 = 3, 3 + 3 = 6, 6 +
  // 4 = 10. Group 84 is summed the same way, from 10, 20, 30 to 10, 30, 60.
  EXPECT_EQ((std::vector<DWORD>{1, 3, 6, 10}),
            std::vector<DWORD>(config.m_dwChongZhiAwardTier, config.m_dwChongZhiAwardTier + 4));
  // The file gives kind by kind, six VIP levels each.
  EXPECT_EQ(6u * 2 + 5, config.m_dwFlowerNormal[5][2]);
  EXPECT_EQ(1u, config.m_dwFlowerNormal[1][0]);
  // Day 0 marks nothing; day 5 is row 1; day 369 row 6; others stay ordinary.
  EXPECT_EQ(1, config.m_byFlowerDayTable[5]);
  EXPECT_EQ(6, config.m_byFlowerDayTable[369]);
  EXPECT_EQ(255, config.m_byFlowerDayTable[0]);
  EXPECT_EQ(255, config.m_byFlowerDayTable[6]);
  EXPECT_EQ((std::vector<DWORD>{10, 30, 60}), std::vector<DWORD>(config.m_dwLegendWeight, config.m_dwLegendWeight + 3));
  // 300 - 256 = 44.
  EXPECT_EQ(44, config.m_byValue99);
  EXPECT_EQ((std::vector<DWORD>{100}), config.m_vecGemMoney);
  EXPECT_EQ((std::vector<DWORD>{0, 10}), config.m_vecSoulGemValue);
  ASSERT_EQ(2u, config.m_mapFuXinShouCun.size());
  EXPECT_EQ(L"村二", config.m_mapFuXinShouCun.at(8).second);
  EXPECT_EQ(1u, config.m_dwChatValue[0]);  // read as u16, then widened
  EXPECT_EQ(50u, config.m_dwFactionMemberMax[1]);
  EXPECT_DOUBLE_EQ(1.0, config.m_dSkillGroupCD[4]);
}

// One edit of a minimal file with the message it should cause. The edit is a plain function
// pointer, so the lambdas in the tables cannot capture anything.
struct ConfigFault {
  const char* name;
  void (*change)(ConfigFile&);
  const wchar_t* error;  // expected in an ERROR line; null: no ERROR line at all
};

// The wrap case needs 2 x (4294967295 + 1) = 8589934592 rows; in 32 bits the product would be 0
// and the group would look complete, so the count has to be computed in a wider type. The guild
// level cases resize group 113 to levels + 1 rows, 1 for level 0 and 101 for level 100, so that
// the row count fits and the range check is what reports.
TEST(TableConfig, LoaderFaults) {
  const ConfigFault faults[] = {
      {"one value row too many", [](ConfigFile& f) { f.groups[119].push_back(L"1"); }, nullptr},
      {"one value row too few", [](ConfigFile& f) { f.groups[119].pop_back(); },
       L"全局配置表第[119]组需要[5]行 只剩[4]行"},
      {"periods wrap 2 x (N + 1)", [](ConfigFile& f) { f.Set(4, {L"4294967295"}); },
       L"全局配置表第[5]组需要[8589934592]行"},
      {"return items beyond the file", [](ConfigFile& f) { f.Set(7, {L"100000"}); }, L"全局配置表第[8]组需要[100000]行"},
      {"special flower day 370", [](ConfigFile& f) { f.SetValue(73, 2, L"370"); },
       L"i送花次数使用下面的[2]在年的[370]天 天必须[0,370]"},
      {"good criterion above 1", [](ConfigFile& f) { f.SetValue(83, 0, L"1.5"); },
       L"装备好属性评判标准[1.500000]必须在[0,1]区间内！"},
      {"excellent below the criterion", [](ConfigFile& f) { f.SetValue(83, 2, L"0.4"); },
       L"卓越紫装装备属性生成标准[0.400000]必须大于装备好属性判断标准[0.500000]！"},
      {"legendary all-attribute bound below", [](ConfigFile& f) { f.SetValue(83, 6, L"0.25"); },
       L"传说紫装装备全属性生成标准上限[0.250000]必须大于装备好属性判断标准[0.500000]！"},
      {"second village repeated", [](ConfigFile& f) { f.Set(109, {L"2"}).Set(110, {L"7", L"a", L"7", L"b"}); }, nullptr},
      {"guild levels 0", [](ConfigFile& f) { f.Set(112, {L"0"}).Set(113, {L"5"}); }, L"帮派开通的最大等级[0] 必须[1,99]"},
      {"guild levels 100", [](ConfigFile& f) { f.Set(112, {L"100"}).Set(113, std::vector<std::wstring>(101, L"5")); },
       L"帮派开通的最大等级[100] 必须[1,99]"},
      {"guild member limit 0", [](ConfigFile& f) { f.SetValue(113, 1, L"0"); }, L"[1]级帮派最大人数[0]错误 必须[1, ...]"},
      {"guild kind 0 money type 4", [](ConfigFile& f) { f.SetValue(114, 0, L"4"); },
       L"创建帮派0需要的金钱类型[4]错误 必须[0,4]"},
      {"guild money type 4", [](ConfigFile& f) { f.SetValue(115, 0, L"4"); }, L"创建帮派需要的金钱类型[4]错误 必须[0,4]"},
      {"skill cooldown 0", [](ConfigFile& f) { f.SetValue(119, 2, L"0"); }, L"d技能公共CD组_3 0.000000 必须>=0.000100"},
  };
  for (const ConfigFault& fault : faults) {
    SCOPED_TRACE(fault.name);
    tzt::TableDir dir;
    ConfigFile file = ConfigFile::Minimal();
    fault.change(file);
    ASSERT_TRUE(Write(dir, file));
    // Built just before Init, so lines left in the queue by an earlier case cannot satisfy or
    // spoil this one.
    tzt::LogLines log;
    CVLMCommon_Table_Config config;
    // The result is checked apart from the text, because some faults return 0 without an ERROR
    // line.
    EXPECT_EQ(0, config.Init());
    const std::vector<std::wstring> errors = tzt::LogLines::OfLevel(log.Take(), L"ERROR");
    if (fault.error) {
      EXPECT_TRUE(Contains(errors, fault.error)) << (errors.empty() ? std::string("no ERROR line")
                                                                     : tzp::WideToUtf8(errors.front()));
    } else {
      EXPECT_TRUE(errors.empty());
    }
  }
}

// Values right on the limits that LoaderFaults crosses. 99 guild levels need 99 + 1 = 100 member
// limits, a standard may equal the criterion, the criterion may be 1 itself, and a cooldown of
// exactly 0.0001 passes.
TEST(TableConfig, AcceptedBoundaries) {
  const ConfigFault cases[] = {
      {"99 guild levels read 100 limits",
       [](ConfigFile& f) { f.Set(112, {L"99"}).Set(113, std::vector<std::wstring>(100, L"5")); }, nullptr},
      {"standards equal to the criterion and to 1",
       [](ConfigFile& f) { f.Set(83, {L"1", L"1", L"1", L"1", L"1", L"1", L"1"}); }, nullptr},
      {"shortest cooldown", [](ConfigFile& f) { f.SetValue(119, 0, L"0.0001"); }, nullptr},
  };
  for (const ConfigFault& c : cases) {
    SCOPED_TRACE(c.name);
    tzt::TableDir dir;
    ConfigFile file = ConfigFile::Minimal();
    c.change(file);
    ASSERT_TRUE(Write(dir, file));
    CVLMCommon_Table_Config config;
    EXPECT_EQ(1, config.Init());
  }
}

// A failed load leaves one ERROR line with the reason and one FUN line with the place. The first
// half uses an empty folder, the second a file that is read but rejected.
TEST(TableConfig, ReportLines) {
  tzt::TableDir dir;
  tzt::LogLines log;
  CVLMCommon_Table_Config config;
  EXPECT_EQ(0, config.Init());  // no file
  std::vector<std::wstring> lines = log.Take();
  std::vector<std::wstring> errors = tzt::LogLines::OfLevel(lines, L"ERROR");
  std::vector<std::wstring> fun = tzt::LogLines::OfLevel(lines, L"FUN");
  ASSERT_EQ(1u, errors.size());
  EXPECT_EQ(L"全局配置表读取失败\n", errors[0]);
  ASSERT_EQ(1u, fun.size());
  // Position 0 pins the location block to the start of the text. The source line number lies
  // between the two parts that are checked, so moving code in the loader does not break the test.
  EXPECT_EQ(0u, fun[0].find(L"函数[CVLMCommon_Table_Config::Init]\n文件[Table/VLMCommon_Table_Config.cpp ")) << tzp::WideToUtf8(fun[0]);
  EXPECT_NE(std::wstring::npos, fun[0].find(L"行]\n "));

  // A message that opens with the location block names the function there as well.
  ConfigFile file = ConfigFile::Minimal();
  file.Set(112, {L"0"}).Set(113, {L"5"});
  ASSERT_TRUE(Write(dir, file));
  EXPECT_EQ(0, config.Init());
  // Take empties the queue, so these are the lines of the second Init alone.
  lines = log.Take();
  errors = tzt::LogLines::OfLevel(lines, L"ERROR");
  ASSERT_EQ(1u, errors.size());
  EXPECT_EQ(0u, errors[0].find(L"函数[CVLMCommon_Table_Config::Init]\n文件[Table/VLMCommon_Table_Config.cpp "));
  EXPECT_NE(std::wstring::npos, errors[0].find(L"行]\n 帮派开通的最大等级[0] 必须[1,99]\n"));
  EXPECT_EQ(1u, tzt::LogLines::OfLevel(lines, L"FUN").size());
}

// No money is due for n = 3 or at level 30. The cases at 20 and 21 sit on both sides of a step
// where the level factor changes from 35n - 270 to 40n - 270: at level 40 that is 20078 + 40 x 430
// = 37278, then 21643 + 40 x 570 = 44443. The amounts for n = 51 equal the second form with 53 put
// in for n: 40 x 53 - 270 = 1850 and 1565 x 53 - 11222 = 71723.
TEST(TableConfig, ReliveIncMoney) {
  const CVLMCommon_Table_Config config;
  struct Case {
    DWORD n;
    WORD level;
    DWORD money;
  };
  const Case cases[] = {
      {9, 31, 4258},
      {51, 31, 1850 * 31 + 71723},
      {10, 30, 0},
      {3, 60, 0},
      {4, 31, 1043},
      {8, 31, 3615},
      {20, 40, 1565 * 20 - 11222 + 40 * (35 * 20 - 270)},
      {21, 40, 1565 * 21 - 11222 + 40 * (40 * 21 - 270)},
      {50, 40, 1565 * 50 - 11222 + 40 * (40 * 50 - 270)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.money, config.GetReliveIncMoney(c.n, c.level)) << c.n << " " << c.level;
}

// Both results are doubles brought into a DWORD, so they are cut to the range 0 to 0xFFFFFFFF
// instead of wrapping. The VIP factor applies on top of the base award: 0.5 of 252 is 126.
TEST(TableConfig, EquipGradeAwardSaturates) {
  CVLMCommon_Table_Config config;
  config.m_dEquipGradeAward = 2.5;
  config.m_dEquipGradeAwardVIP[1] = 0.5;
  config.m_dEquipGradeAwardVIP[5] = 1e12;
  DWORD a = 0, b = 0;
  config.EquipGradeAward(101, 1, a, b);
  EXPECT_EQ(252u, a);  // 252.5 truncated
  EXPECT_EQ(126u, b);
  // The factor 1e12 lifts the VIP award far beyond 32 bits, so it stops at the largest DWORD.
  config.EquipGradeAward(101, 5, a, b);
  EXPECT_EQ(0xFFFFFFFFu, b);
  // A negative base award gives 0, and the VIP award built on it is 0 too.
  config.m_dEquipGradeAward = -1.0;
  config.EquipGradeAward(101, 1, a, b);
  EXPECT_EQ(0u, a);
  EXPECT_EQ(0u, b);
}

// The flag picks speed A when true and speed B when false. An L'a' counts 15 units, so 40 of them
// make 600: 600 / 40 = 15 and 600 / 20 = 30. With 4370 of them the 16-bit width is 65550 - 65536 =
// 14, 14 / 40 gives 0, and the result is raised to 10.
TEST(TableConfig, MarqueeTime) {
  CVLMCommon_Table_Config config;
  config.m_wZouMaDengSpeedA = 40;
  config.m_wZouMaDengSpeedB = 20;
  EXPECT_EQ(10, config.GetZouMaDengNeedTime(std::wstring(10, L'字'), true));
  EXPECT_EQ(15, config.GetZouMaDengNeedTime(std::wstring(40, L'a'), true));
  EXPECT_EQ(30, config.GetZouMaDengNeedTime(std::wstring(40, L'a'), false));
  EXPECT_EQ(10, config.GetZouMaDengNeedTime(std::wstring(4370, L'a'), true));  // 65550 wraps to 14
  // Speed B is the divisor when the flag is false; at 0 the method logs an error and returns 0
  // rather than divide.
  config.m_wZouMaDengSpeedB = 0;
  tzt::LogLines log;
  EXPECT_EQ(0, config.GetZouMaDengNeedTime(L"abc", false));
  EXPECT_TRUE(Contains(tzt::LogLines::OfLevel(log.Take(), L"ERROR"), L"走马灯速度填的是0！！！"));
}

TEST(TableConfig, CheckTableReportsFirstFault) {
  tzt::TableDir dir;
  ConfigFile file = ConfigFile::Minimal();
  // 33 periods are consistent for the loader, with 2 x (33 + 1) = 68 stage values and 33 return
  // counts, so Init succeeds and the limit of 32 is left to CheckTable.
  file.Set(4, {L"33"}).Set(5, std::vector<std::wstring>(68, L"0")).Set(6, std::vector<std::wstring>(33, L"0"));
  ASSERT_TRUE(Write(dir, file));
  CVLMCommon_Table_Config config;
  ASSERT_EQ(1, config.Init());
  tzt::LogLines log;
  EXPECT_FALSE(config.CheckTable());
  std::vector<std::wstring> lines = log.Take();
  EXPECT_TRUE(Contains(tzt::LogLines::OfLevel(lines, L"WARNLow"), L"投资期数[33] 必须<=[32]"));
  EXPECT_TRUE(tzt::LogLines::OfLevel(lines, L"ERROR").empty());

  // Without an item table the gem-investment item is missing.
  config.m_dwGemInvestPeriods = 0;
  config.m_dwGemInvestItemTypeID = 4294967295u;
  EXPECT_FALSE(config.CheckTable());
  EXPECT_TRUE(Contains(tzt::LogLines::OfLevel(log.Take(), L"ERROR"), L"宝石投资物品TypeID=[4294967295]未找到"));
}

TEST(TableLoad, StopsAtFailingTableWithItsBox) {
  tzt::TableDir dir;
  // The map manager is static and may hold rows from earlier tests; unless it is emptied here, the
  // null Query below would not show that the load stopped.
  CVLMCommon::m_TableMapMgr.Quit();
  ASSERT_TRUE(tzt::WriteBaseTables(dir.Path()));
  ConfigFile file = ConfigFile::Minimal();
  file.groups[119].push_back(L"1");  // fails without a message of its own
  // Written after the base tables, so this failing version is the one on disk when the load runs.
  ASSERT_TRUE(Write(dir, file));
  const std::wstring folder = CVLMCommon::ms_wstrTableDir;
  // A folder that differs from the argument, so the comparison after Init can tell whether the
  // argument was taken over.
  CVLMCommon::ms_wstrTableDir = L"elsewhere";

  tzt::BoxRecorder boxes;
  EXPECT_FALSE(CVLMCommon::Init(folder.c_str()));
  EXPECT_EQ(folder, CVLMCommon::ms_wstrTableDir);  // the folder argument replaced "elsewhere"
  EXPECT_EQ(std::vector<std::wstring>{L"m_TableConfig"}, boxes.texts);
  EXPECT_EQ(nullptr, CVLMCommon::m_TableMapMgr.Query(1));  // later tables stay empty
  // The index array is filled although the load fails, so that step does not wait for the tables
  // to succeed.
  EXPECT_EQ(9999u, CVLMCommon::ms_dwIndexs[9999]);

  // A null folder keeps the folder of the previous call.
  EXPECT_FALSE(CVLMCommon::Init(nullptr));
  EXPECT_EQ(folder, CVLMCommon::ms_wstrTableDir);
}

}  // namespace
