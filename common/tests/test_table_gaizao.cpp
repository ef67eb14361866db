// The remodel chance table.
#include <gtest/gtest.h>

#include "TableGen_QiangHua.h"
#include "VLMCommon_Table_ZhuangBeiGaiZao_GaiLv.h"
#include "test_table_qianghua_support.h"

namespace {

// Each case writes a text table into the fixture's folder, loads it with the static Init and reads
// chances back with Query. The loaded rows live in the static ms_GaiLvs, which outlasts a test, so
// the fixture clears it on both sides; otherwise a key left behind would count as repeated in the
// next load.
class GaiZaoGaiLv : public ::testing::Test {
protected:
  void SetUp() override { CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr::ms_GaiLvs.clear(); }
  void TearDown() override { CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr::ms_GaiLvs.clear(); }
  tzt::CommonTableDir m_Dir;
};

// Rows are written as sub-sort, material, level, while Query takes level, material, sub-sort. A
// key that is not found gives -1.0, which cannot be mistaken for a real chance of 0.
TEST_F(GaiZaoGaiLv, QueryTakesLevelMaterialAndSubSort) {
  // Columns: sub-sort, material index, reclaim level, chance. Indexes that share their low
  // byte (0, 256; 231, 999) are different materials.
  m_Dir.Write(
      "ZhuangBeiGaiZao_GaiLv.txt",
      tzt::MakeGaiLv(
          {{21, 3, 4, L"0.25"}, {21, 0, 4, L"0.1"}, {21, 256, 4, L"0.9"}, {5, 231, 0, L"0.3"}, {5, 999, 0, L"0.7"}}));
  ASSERT_TRUE(CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr::Init());
  struct Case {
    uint32_t level, index, subSort;
    double chance;
  } cases[] = {
      {4, 3, 21, 0.25}, {4, 0, 21, 0.1},  {4, 256, 21, 0.9},
      {0, 231, 5, 0.3}, {0, 999, 5, 0.7}, {21, 3, 4, -1.0},  // the arguments the other way round
      {5, 3, 21, -1.0},                                      // a level without a chance: the material cannot be used
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(c.chance, CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr::Query(c.level, c.index, c.subSort))
        << c.level << " " << c.index << " " << c.subSort;
  }
}

TEST_F(GaiZaoGaiLv, RepeatedKeyFailsAndKeepsEarlierRows) {
  m_Dir.Write("ZhuangBeiGaiZao_GaiLv.txt", tzt::MakeGaiLv({{21, 3, 4, L"0.25"}, {22, 1, 1, L"1"}, {21, 3, 4, L"0.5"}}));
  tzt::LogCapture log;
  EXPECT_FALSE(CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr::Init());
  EXPECT_NE(std::wstring::npos, log.Take().find(L"[21][3][4] 重复"));
  // Init stops at the third row, so the two before it remain and the first chance for the key,
  // 0.25, is not replaced by 0.5.
  EXPECT_EQ(2u, CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr::ms_GaiLvs.size());
  EXPECT_DOUBLE_EQ(0.25, CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr::Query(4, 3, 21));
}

TEST_F(GaiZaoGaiLv, MissingFileFails) {
  // Nothing was written to the folder, so the read itself fails.
  tzt::LogCapture log;
  EXPECT_FALSE(CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr::Init());
  EXPECT_NE(std::wstring::npos, log.Take().find(L"ZhuangBeiGaiZao_GaiLv表读取出错"));
}

}  // namespace
