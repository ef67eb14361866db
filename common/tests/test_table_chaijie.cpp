// The dismantling table: keys, dropped outputs and the check against the item table.
#include <gtest/gtest.h>

#include "TableGen_QiangHua.h"
#include "VLMCommon_Table_ZhuangBeiChaiJie.h"
#include "test_table_item_support.h"
#include "test_table_qianghua_support.h"

namespace {

// Loads generated dismantling tables and checks the combined key, the filtering of outputs and the
// comparison with the item table. Init drops empty outputs and refuses a repeated key. CheckTable
// comes later and needs the item table, since each output must exist there and must not stack.
class ChaiJie : public tzt::ItemTableTest {
protected:
  bool Load(const std::vector<tzt::ChaiJieRow>& rows) {
    EXPECT_TRUE(tzt::WriteTable(Dir() + "/common/ZhuangBeiChaiJie.txt", tzt::MakeChaiJie(rows)));
    return m_Mgr.Init();
  }
  CVLMCommon_Table_ZhuangBeiChaiJieMgr m_Mgr;
};

TEST_F(ChaiJie, OutputsWithoutIdOrCountAreDropped) {
  // Of five outputs two remain: one has count 0, one has id 0, and 256 becomes 0 when stored in
  // eight bits.
  ASSERT_TRUE(Load({{5, 3, {{601001, 2}, {601002, 0}, {0, 5}, {601003, 256}, {601004, 1}}}}));
  // The level goes into the high byte and the subsort into the low one: 3 * 256 + 5 = 0x0305.
  // Swapping them gives 0x0503, a different key.
  EXPECT_EQ(0x0305, CVLMCommon_Table_ZhuangBeiChaiJieMgr::CalIndex(5, 3));
  const CVLMCommon_Table_ZhuangBeiChaiJie* row = m_Mgr.Query(5, 3);
  ASSERT_NE(nullptr, row);
  EXPECT_EQ(row, m_Mgr.Query(static_cast<uint16_t>(0x0305)));
  EXPECT_EQ(nullptr, m_Mgr.Query(3, 5));
  const std::vector<std::pair<uint32_t, uint8_t>> kept = {{601001, 2}, {601004, 1}};  // 256 is a count of 0
  EXPECT_EQ(kept, row->m_Items);
  // The total covers the kept outputs only: 2 + 1.
  EXPECT_EQ(3u, row->m_dwTotalCount);
}

TEST_F(ChaiJie, RepeatedKeyFails) {
  tzt::LogCapture log;
  EXPECT_FALSE(Load({{5, 3, {{601001, 1}}}, {6, 3, {{601001, 1}}}, {5, 3, {{601001, 1}}}}));
  EXPECT_NE(std::wstring::npos, log.Take().find(L"byItemSubsort[5] byReclaimLevel[3] 重复"));
  // The third row repeats 5 and 3; the two rows before it stay stored.
  EXPECT_EQ(2u, m_Mgr.size());
}

TEST_F(ChaiJie, CheckNeedsOutputsThatAreSingleItems) {
  tzt::ItemFiles items = tzt::ItemFiles::OnePerKind();  // 501001 stacks 1, 601001 stacks 99
  ASSERT_TRUE(LoadItems(items)) << m_wstrOut;
  // The rule concerns the item's stack limit, not the output count: two pieces of 501001 pass,
  // while a single 601001 fails because it stacks to 99.
  struct Case {
    const char* name;
    std::vector<tzt::ChaiJieRow> rows;
    const wchar_t* message;  // null: passes
  } cases[] = {
      {"single items", {{5, 3, {{501001, 2}}}, {5, 4, {{501001, 1}, {401001, 1}}}}, nullptr},
      {"nothing out", {{5, 3, {}}}, L"byItemSubsort[5] byReclaimLevel[3] 什么都没拆出"},
      {"unknown item", {{5, 3, {{501001, 1}}}, {21, 1, {{509999, 1}}}}, L"byReclaimLevel[1] 拆出物品[509999]未找到"},
      {"stacking item", {{5, 3, {{601001, 1}}}}, L"拆出物品[601001]堆叠数[99]不是1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case uses key 5 and 3 again and Init refuses repeated keys, so the rows of the previous
    // case are removed first.
    m_Mgr.clear();
    ASSERT_TRUE(Load(c.rows));
    tzt::LogCapture log;
    EXPECT_EQ(c.message == nullptr, m_Mgr.CheckTable());
    if (c.message) {
      EXPECT_NE(std::wstring::npos, log.Take().find(c.message));
    }
  }
}

}  // namespace
