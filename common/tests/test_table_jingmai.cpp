// Meridian edges and edge attributes.
#include <gtest/gtest.h>

#include "TableGen_Misc.h"
#include "VLMCommon_Table_JingMai.h"
#include "VLMCommon_Table_JingMaiBianActiveAttr.h"
#include "test_table_qianghua_support.h"

namespace {

// Each row here gives a type, then the first meridian with its slot, then the second meridian with
// its slot, so 4, 2, 7, 1 loads as meridians 4 and 7 with slots 2 and 1.
TEST(JingMai, EdgesInFileOrderWithFieldsReordered) {
  tzt::CommonTableDir dir;
  dir.Write("JingMai.txt", tzt::MakeJingMai({{0, 4, 2, 7, 1}, {0, 12, 3, 0, 0}}));
  CVLMCommon_Table_JingMaiMgr mgr;
  ASSERT_TRUE(mgr.Init());
  const std::vector<JingMai::CBian>& edges = mgr.Query(0);
  ASSERT_EQ(2u, edges.size());
  EXPECT_EQ(4u, edges[0].m_byJingMai1);
  EXPECT_EQ(7u, edges[0].m_byJingMai2);
  EXPECT_EQ(2u, edges[0].m_bySlot1);
  EXPECT_EQ(1u, edges[0].m_bySlot2);
  EXPECT_EQ(12u, edges[1].m_byJingMai1);
}

TEST(JingMai, BadRowsFailTheLoad) {
  struct Case {
    tzt::JingMaiRow row;
    const wchar_t* message;
  } cases[] = {
      {{1, 0, 2, 5, 3}, L"dwJingMaiType=[1] 必须< [1]"},
      {{0, 13, 0, 1, 0}, L"经脉[13][1] 必须< [13]"},
      {{0, 1, 0, 269, 0}, L"经脉[1][13] 必须< [13]"},  // 269 truncates to 13
      {{0, 1, 4, 2, 0}, L"经脉值槽[4][0] 必须< [4]"},
  };
  // The valid row comes first, so a fault in the second row shows that Init stops there without
  // dropping the edge it has already stored.
  for (const Case& c : cases) {
    tzt::CommonTableDir dir;
    dir.Write("JingMai.txt", tzt::MakeJingMai({{0, 0, 0, 1, 1}, c.row}));
    tzt::LogCapture log;
    CVLMCommon_Table_JingMaiMgr mgr;
    EXPECT_FALSE(mgr.Init()) << c.row.jingMai1;
    EXPECT_NE(std::wstring::npos, log.Take().find(c.message)) << c.row.jingMai1;
    EXPECT_EQ(1u, mgr.Query(0).size());  // the edge before the fault stays
  }
}

TEST(JingMaiBianActiveAttr, SevenEntriesAtMost) {
  struct Case {
    uint32_t rows;
    bool ok;
  } cases[] = {{7, true}, {3, true}, {8, false}};
  for (const Case& c : cases) {
    tzt::CommonTableDir dir;
    tzt::TableText t = tzt::MakeJingMaiBianActiveAttr(c.rows);
    dir.Write("JingMaiBianActiveAttr.txt", t);
    // The capture starts before Init because the eighth row is refused during loading, where it is
    // reported as type 1.
    tzt::LogCapture log;
    CVLMCommon_Table_JingMaiBianActiveAttrMgr mgr;
    EXPECT_EQ(c.ok, mgr.Init()) << c.rows;
    // Binding to an array reference of seven fixes the size at compile time. These checks also run
    // after the failed load, so the first rows must stay readable.
    const JingMai::CBianAttr(&attrs)[7] = mgr.Query(0);
    EXPECT_EQ(2u, attrs[1].m_dwAttr);
    EXPECT_EQ(0, attrs[1].m_nValues[0]);
    EXPECT_EQ(116, attrs[1].m_nValues[16]);
    if (c.rows == 3) {
      // With three rows loaded, entries 3 to 6 have no row and must read as zero.
      EXPECT_EQ(0u, attrs[3].m_dwAttr + attrs[6].m_nValues[5]);
    }
    if (!c.ok) {
      EXPECT_NE(std::wstring::npos, log.Take().find(L"dwJingMaiBianActiveAttrType=[1] 必须< [1]"));
    }
  }
}

}  // namespace
