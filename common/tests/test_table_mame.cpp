// The board-game board, its questions and the quiz questions.
#include <gtest/gtest.h>

#include "TableGen_Misc.h"
#include "VLMCommon_Table_MameGameQuestion.h"
#include "VLMCommon_Table_MameMap.h"
#include "VLMCommon_Table_YeYeShengGeQuestion.h"
#include "test_table_qianghua_support.h"

namespace {

// A board of given kinds on row 0 from column 0 (ids 1, 2 ...) and on row 1 from column
// 11 (ids 101, 102 ...).
std::vector<tzt::MameSlotRow> Board(const std::vector<uint32_t>& row0, const std::vector<uint32_t>& row1 = {}) {
  std::vector<tzt::MameSlotRow> rows;
  for (uint32_t x = 0; x < row0.size(); ++x) {
    if (row0[x]) rows.push_back({x, 0, x + 1, row0[x]});
  }
  for (uint32_t x = 0; x < row1.size(); ++x) {
    if (row1[x]) rows.push_back({11 + x, 1, 101 + x, row1[x]});
  }
  return rows;
}

uint32_t EndID(const CVLMCommon_Table_MameMapMgr& mgr, uint32_t id, int n, bool stay) {
  const CVLMCommon_MameSlot* slot = mgr.GetPathEnd(id, n, stay);
  return slot ? slot->m_dwID : 0;
}

TEST(MameMap, PathEnds) {
  tzt::CommonTableDir dir;
  // Row 0: column 0 kind 1, 1-3 plain, 4 kind 15, 5 kind 2, 6-8 plain, 9 kind 3, then
  // plain 10-11, a gap at 12, plain 13-20. Row 1: columns 11-14 plain.
  std::vector<uint32_t> row0 = {1, 4, 4, 4, 15, 2, 4, 4, 4, 3, 4, 4, 0, 4, 4, 4, 4, 4, 4, 4, 4};
  std::vector<tzt::MameSlotRow> rows = Board(row0, {4, 4, 4, 4});
  rows.push_back({6, 1, 200, 4});  // the branch entry of the kind-2 slot at column 5
  rows.push_back({63, 1, 300, 4});
  dir.Write("MameMap.txt", tzt::MakeMameMap(rows));
  CVLMCommon_Table_MameMapMgr mgr;
  ASSERT_EQ(1, mgr.Init());
  struct Case {
    uint32_t from;
    int n;
    bool stay;
    uint32_t end;  // 0: null
  } cases[] = {
      {2, 0, true, 0},      // no steps
      {1, -2, true, 0},     // kind 1 cannot be left backwards
      {10, 2, true, 0},     // kind 3 not forwards
      {2, 1, true, 3},      {2, 2, true, 4},  // plain slots
      {2, 3, true, 5},      // stops on kind 15
      {5, 1, true, 6},      // stops on the kind-2 slot (leaving kind 15 is free)
      {6, 1, false, 200},   // kind 2 enters the branch at the next column
      {6, 2, true, 8},      // with the flag the walk stays on row 0
      {6, 3, false, 8},     // branch entry at column 6; column 7 of row 1 is empty: rejoins row 0
      {12, 2, true, 12},    // row 0 gap at column 12: the move does not leave
      {104, 1, true, 16},   // row 1 column 14 -> 15 empty: rejoins row 0 at column 15
      {7, -3, true, 6},     // backwards onto the kind-2 slot
  };
  for (const Case& c : cases) EXPECT_EQ(c.end, EndID(mgr, c.from, c.n, c.stay)) << c.from << " " << c.n;
  EXPECT_EQ(4u, mgr.GetDistanceSlot(11, 104));  // columns 10 and 14, rows ignored
  EXPECT_EQ(mgr.GetDistanceSlot(104, 11), mgr.GetDistanceSlot(11, 104));
  EXPECT_EQ(nullptr, mgr.GetPathEnd(999, 1, true));  // no such slot
  EXPECT_EQ(300u, mgr.QuerySlot(300)->m_dwID);         // X 63, Y 1 accepted
}

TEST(MameMap, ColumnAndRowBounds) {
  struct Case {
    uint32_t x, y;
    const wchar_t* message;
  } cases[] = {{64, 0, L"超过MAME的X最大行数"}, {0, 2, L"超过MAME的Y最大行数"}};
  for (const Case& c : cases) {
    tzt::CommonTableDir dir;
    dir.Write("MameMap.txt", tzt::MakeMameMap({{1, 0, 1, 4}, {c.x, c.y, 2, 4}}));
    tzt::LogCapture log;
    CVLMCommon_Table_MameMapMgr mgr;
    EXPECT_EQ(0, mgr.Init());
    EXPECT_NE(std::wstring::npos, log.Take().find(c.message));
    EXPECT_NE(nullptr, mgr.QuerySlot(1));  // the slot before the fault stays
  }
}

TEST(MameQuestion, ByIdAndTypeAndRepeatedId) {
  tzt::CommonTableDir dir;
  dir.Write("MameGameQuestions.txt", tzt::MakeMameQuestions(5));
  CVLMCommon_Table_MameGameQuestionMgr mgr;
  ASSERT_EQ(1, mgr.Init());
  ASSERT_NE(nullptr, mgr.Query(4));
  EXPECT_EQ(L"文字8", mgr.Query(4)->m_wstrTexts[7]);
  ASSERT_EQ(2u, mgr.QueryByTypeID(1).size());  // ids 1 and 4, in file order
  EXPECT_EQ(4u, mgr.QueryByTypeID(1)[1]->m_dwID);
  EXPECT_TRUE(mgr.QueryByTypeID(9).empty());

  tzt::TableText repeated = tzt::MakeMameQuestions(2);
  repeated.rows[1][0] = L"1";
  dir.Write("MameGameQuestions.txt", repeated);
  tzt::LogCapture log;
  CVLMCommon_Table_MameGameQuestionMgr again;
  EXPECT_EQ(0, again.Init());
  EXPECT_NE(std::wstring::npos, log.Take().find(L"MameGameQuestion ID重复"));
}

TEST(Quiz, OptionValuesAndKindOneListInFileOrder) {
  tzt::CommonTableDir dir;
  dir.Write("YeYeShengGeQuestions.txt",
            tzt::MakeQuizQuestions({{9, 1, {}}, {3, 2, {L"1甲", L"2乙", L"x丙", L"4丁"}}, {5, 1, {}}, {1, 1, {}}}));
  CVLMCommon_Table_YeYeShengGeQuestionMgr mgr;
  ASSERT_EQ(1, mgr.Init());
  const CVLMCommon_Table_YeYeShengGeQuestion* q = mgr.Query(3);
  ASSERT_NE(nullptr, q);
  const int32_t expected[] = {1, 2, 0, 4};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(expected[i], q->m_nOptionValues[i]);
  EXPECT_EQ(0, mgr.Query(9)->m_nOptionValues[0]);  // kind 1: no values
  std::vector<uint32_t> ids;
  for (const auto& entry : mgr.m_listKind1) ids.push_back(entry.first);
  EXPECT_EQ((std::vector<uint32_t>{9, 5, 1}), ids);
  EXPECT_EQ(4u, mgr.m_mapKind.size());
  EXPECT_EQ(nullptr, mgr.Query(2));
}

TEST(Quiz, IdZeroOrRepeatedFails) {
  struct Case {
    uint32_t second;
    const wchar_t* message;
  } cases[] = {{0, L"夜夜笙歌的问题id[0]取值范围:[1,...)"}, {1, L"夜夜笙歌的问题id=[1]重复"}};
  for (const Case& c : cases) {
    tzt::CommonTableDir dir;
    dir.Write("YeYeShengGeQuestions.txt", tzt::MakeQuizQuestions({{1, 1, {}}, {c.second, 1, {}}}));
    tzt::LogCapture log;
    CVLMCommon_Table_YeYeShengGeQuestionMgr mgr;
    EXPECT_EQ(0, mgr.Init());
    EXPECT_NE(std::wstring::npos, log.Take().find(c.message));
  }
}

}  // namespace
