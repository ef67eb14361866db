// Fate stars: loading, level lists, eating verdicts, the level walk and hunt candidates.
#include <gtest/gtest.h>

#include "TableGen_Misc.h"
#include "VLMCommon_Table_MingGe.h"
#include "test_table_qianghua_support.h"

namespace {

// Builds one fate star row for the tests below, which write such rows to MingGe.txt, load them
// with a fresh manager and ask it for verdicts, level walks and candidate lists. A star's type ID
// is its row position counted from 1, so the order of the Star calls decides the IDs used in the
// expectations. Init refuses rows that are wrong by themselves, while CheckTable is called
// afterwards for rules across rows, such as gaps in a level list and rebirth targets. Faults are
// recognised by the text they log.
tzt::MingGeRow Star(uint32_t type, uint32_t quality, uint32_t level, uint32_t levelUpExp = 100) {
  tzt::MingGeRow r;
  r.type = type;
  r.quality = quality;
  r.level = level;
  r.levelUpExp = levelUpExp;
  return r;
}

TEST(MingGe, DispatchEatVerdicts) {
  tzt::CommonTableDir dir;
  // 1 q0 L3, 2 exp-star, 3 q0 L10, 4 exp-star L1, 5 q3 L10, 6 q2 L1, 7 q1 L9, 8 q0 L3 kind 1
  dir.Write("MingGe.txt", tzt::MakeMingGe({Star(0, 0, 3), Star(14, 0, 0), Star(0, 0, 10), Star(14, 0, 1),
                                           Star(0, 3, 10), Star(0, 2, 1), Star(0, 1, 9), Star(1, 0, 3)}));
  CVLMCommon_Table_MingGeMgr mgr;
  ASSERT_TRUE(mgr.Init());
  EXPECT_EQ(8u, mgr.GetMaxTypeID());
  // A positive verdict is the position of the star that eats, 1 or 2. The same number negated
  // means that this star would eat but is already at level 10. Two experience stars give -3, and
  // an unknown ID gives 0.
  struct Case {
    uint32_t first, second;
    int verdict;
  } cases[] = {
      {1, 8, 1},   // equal quality and level: the first eats
      {2, 1, 2},   // experience star first
      {2, 3, -2},  // ... against a top-level star
      {2, 4, -3},  // two experience stars
      {3, 2, -1},  // the second is the experience star, the first is at the top
      {5, 6, -1},  // higher quality at the top
      {7, 6, 2},   // quality decides before level
      {6, 7, 1},
      {1, 99, 0},  // no such star
  };
  for (const Case& c : cases) EXPECT_EQ(c.verdict, mgr.DispatchEat(c.first, c.second)) << c.first << " " << c.second;
  // IDs run from 1 to 8 here, so 0 and 9 are the nearest values outside.
  EXPECT_EQ(nullptr, mgr.Query(0));
  EXPECT_EQ(nullptr, mgr.Query(9));
}

TEST(MingGe, LevelWalk) {
  tzt::CommonTableDir dir;
  std::vector<tzt::MingGeRow> rows;
  // Indexed by level. Since the rows start at level 0, the star with ID n has level n - 1.
  const uint32_t exps[] = {50, 100, 250, 500, 600, 700, 800, 900, 1000, 1100, 1200};
  for (uint32_t level = 0; level <= 10; ++level) rows.push_back(Star(0, 0, level, exps[level]));
  dir.Write("MingGe.txt", tzt::MakeMingGe(rows));
  CVLMCommon_Table_MingGeMgr mgr;
  ASSERT_TRUE(mgr.Init());
  struct Case {
    uint32_t from, exp, level;
  } cases[] = {{2, 99, 1}, {2, 100, 2}, {2, 260, 3}, {2, 5000, 10}, {11, 0, 10}, {11, 5000, 10}};
  for (const Case& c : cases) {
    const CVLMCommon_Table_MingGe* r = mgr.GetMingGeTypeID(c.from, c.exp);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(c.level, r->m_dwLevel) << c.from << " " << c.exp;
  }
  EXPECT_TRUE(mgr.CheckTable());
}

TEST(MingGe, GapInALevelListStopsTheWalk) {
  tzt::CommonTableDir dir;
  // Level 3 is left out, so the stars with IDs 1, 2 and 3 have levels 1, 2 and 4.
  dir.Write("MingGe.txt", tzt::MakeMingGe({Star(0, 0, 1, 100), Star(0, 0, 2, 200), Star(0, 0, 4, 400)}));
  CVLMCommon_Table_MingGeMgr mgr;
  ASSERT_TRUE(mgr.Init());
  const CVLMCommon_Table_MingGe* r = mgr.GetMingGeTypeID(1, 10000);
  ASSERT_NE(nullptr, r);
  // 10000 would be enough for level 4, but the walk goes one level at a time and cannot step over
  // the missing one.
  EXPECT_EQ(2u, r->m_dwLevel);
  tzt::LogCapture log;
  EXPECT_FALSE(mgr.CheckTable());
  EXPECT_NE(std::wstring::npos, log.Take().find(L"未找到命格 类型[0]品质[0]等级[3]"));
}

TEST(MingGe, HuntCandidates) {
  tzt::CommonTableDir dir;
  // IDs 1 and 3 are the level 1 stars of quality 2. ID 2 is left out as an experience star of type
  // 14, and ID 5 because it has level 2.
  dir.Write("MingGe.txt", tzt::MakeMingGe({Star(0, 2, 1), Star(14, 2, 1), Star(1, 2, 1), Star(1, 4, 1), Star(1, 4, 2)}));
  CVLMCommon_Table_MingGeMgr mgr;
  ASSERT_TRUE(mgr.Init());
  std::vector<std::vector<uint16_t>> lists;
  mgr.GetQualityTypeIDWithLevel(lists, 1);
  ASSERT_EQ(6u, lists.size());
  EXPECT_EQ((std::vector<uint16_t>{1, 3}), lists[2]);
  EXPECT_EQ((std::vector<uint16_t>{4}), lists[4]);
  // No row has quality 5. The call fills this list itself with five fixed numbers just above
  // 65530, the highest type ID that CheckTable accepts, so they cannot clash with a real star.
  EXPECT_EQ((std::vector<uint16_t>{65535, 65534, 65533, 65532, 65531}), lists[5]);
  std::vector<std::vector<uint16_t>> none;
  mgr.GetQualityTypeIDWithLevel(none, 7);
  for (int q = 0; q < 5; ++q) EXPECT_TRUE(none[q].empty());
}

// The type and quality bounds are exclusive, so 16 and 5 are refused, whereas level 10 is still
// valid and 11 is the first one refused. A repeat means the same type, quality and level, and the
// error names the later row.
TEST(MingGe, LoadFaults) {
  struct Case {
    const char* name;
    std::vector<tzt::MingGeRow> rows;
    size_t row, column;
    const wchar_t* cell;  // null: no change
    const wchar_t* message;
  } cases[] = {
      {"sequence", {Star(0, 0, 1), Star(0, 0, 2)}, 1, 0, L"3", L"错误的命格TypeID[3]必须按顺序"},
      {"type", {Star(16, 0, 1)}, 0, 0, nullptr, L"错误的命格[1]类型[16] 必须[0,16]"},
      {"quality", {Star(0, 5, 1)}, 0, 0, nullptr, L"错误的命格[1]品质[5] 必须[0,5]"},
      {"flag", {Star(0, 0, 1)}, 0, 9, L"2", L"CVLMCommon_Table_MingGe::ECD[0]值[2] 只能是[0,1]"},
      {"level", {Star(0, 0, 11)}, 0, 0, nullptr, L"错误的命格[1]等级[11] 必须[0,10]"},
      {"repeat", {Star(0, 0, 1), Star(0, 0, 1)}, 0, 0, nullptr, L"错误的命格[2]等级[1]重复"},
  };
  for (const Case& c : cases) {
    tzt::CommonTableDir dir;
    tzt::TableText t = tzt::MakeMingGe(c.rows);
    // The cell is overwritten in the finished text table because Star has no parameter for the ID
    // or the flag columns.
    if (c.cell) t.rows[c.row][c.column] = c.cell;
    dir.Write("MingGe.txt", t);
    tzt::LogCapture log;
    CVLMCommon_Table_MingGeMgr mgr;
    EXPECT_FALSE(mgr.Init()) << c.name;
    EXPECT_NE(std::wstring::npos, log.Take().find(c.message)) << c.name;
  }
}

TEST(MingGe, CheckTableRebirthAndSize) {
  // The rebirth rules: the source star has level 10, and the target exists, differs from the
  // source and has level 1.
  struct Case {
    uint32_t fromLevel, rebirth, toLevel;
    const wchar_t* message;
  } cases[] = {
      {10, 2, 1, nullptr},
      {9, 2, 1, L"命格ID[1]等级必须=[10] 转生命格ID[2]"},
      {10, 2, 2, L"命格ID[1]转生命格ID[2] 等级必须=1"},
      {10, 1, 1, L"命格ID[1]转生命格ID[1] 不允许相同"},
      {10, 9, 1, L"命格ID[1]转生命格ID[9] 未找到"},
  };
  for (const Case& c : cases) {
    // ID 1 is the star that is reborn. ID 2 has another type, so the two stars go into separate
    // level lists.
    std::vector<tzt::MingGeRow> rows = {Star(0, 0, c.fromLevel), Star(1, 0, c.toLevel)};
    rows[0].rebirth = c.rebirth;
    tzt::CommonTableDir dir;
    dir.Write("MingGe.txt", tzt::MakeMingGe(rows));
    CVLMCommon_Table_MingGeMgr mgr;
    ASSERT_TRUE(mgr.Init());
    // Only the rebirth rules are under test: mark the level lists complete.
    for (auto& entry : mgr.m_mapLevels) std::fill(entry.second.begin() + 1, entry.second.end(), 1u);
    tzt::LogCapture log;
    EXPECT_EQ(c.message == nullptr, mgr.CheckTable()) << c.rebirth;
    if (c.message) {
      EXPECT_NE(std::wstring::npos, log.Take().find(c.message));
    }
  }
  CVLMCommon_Table_MingGeMgr big;
  // The rows are indexed by type ID with slot 0 unused, hence one more row than the highest ID.
  // Nothing is loaded, so only the size limit can fail.
  big.m_vecRows.resize(65531);
  big.m_dwMaxTypeID = 65530;
  EXPECT_TRUE(big.CheckTable());
  big.m_vecRows.resize(65532);
  big.m_dwMaxTypeID = 65531;
  tzt::LogCapture log;
  EXPECT_FALSE(big.CheckTable());
  EXPECT_NE(std::wstring::npos, log.Take().find(L"支持的最大命格ID[65530] 现在的命格ID[65531]"));
}

}  // namespace
