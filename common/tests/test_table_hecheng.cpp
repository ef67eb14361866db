// The item synthesis table: recipes, their load faults and the check against the item
// table.
#include <gtest/gtest.h>

#include "TableGen_QiangHua.h"
#include "VLMCommon_Table_ItemHeCheng.h"
#include "test_table_item_support.h"
#include "test_table_qianghua_support.h"

namespace {

// Recipes are written as a table file, loaded into the static CVLMCommon::m_ItemHeChengMgr and
// read back by ID or checked against the loaded items. Load empties the manager before Init,
// because a recipe kept from an earlier case would be reported as a repeated ID. TearDown empties
// it again before the base fixture cleans up the item side.
class HeCheng : public tzt::ItemTableTest {
protected:
  void TearDown() override {
    CVLMCommon::m_ItemHeChengMgr.clear();
    tzt::ItemTableTest::TearDown();
  }
  bool Load(const std::vector<tzt::HeChengRow>& rows) {
    EXPECT_TRUE(tzt::WriteTable(Dir() + "/common/ItemHeCheng.txt", tzt::MakeHeCheng(rows)));
    CVLMCommon::m_ItemHeChengMgr.clear();
    return CVLMCommon::m_ItemHeChengMgr.Init();
  }
};

// A material ID of 0 marks an unused place even when its count is 5. The materials behind it move
// up, so the list holds two entries in file order.
TEST_F(HeCheng, UnusedPlacesAreSkipped) {
  ASSERT_TRUE(Load({{7, 501001, 0, {{601001, 2}, {0, 5}, {401001, 1}}}}));
  const CVLMCommon_Table_ItemHeCheng* recipe = CVLMCommon::m_ItemHeChengMgr.Query(7);
  ASSERT_NE(nullptr, recipe);
  EXPECT_EQ(7u, recipe->m_dwID);
  EXPECT_EQ(501001u, recipe->m_dwItemTypeID);
  EXPECT_EQ(0u, recipe->m_dwTiDaiItemTypeID);
  const std::vector<std::pair<uint32_t, uint8_t>> materials = {{601001, 2}, {401001, 1}};
  EXPECT_EQ(materials, recipe->m_NeedItems);
  EXPECT_EQ(nullptr, CVLMCommon::m_ItemHeChengMgr.Query(8));
}

// Counts are kept in a uint8_t, where 256 would turn into 0, so the range is checked before
// storing. A repeated material or ID is refused rather than merged.
TEST_F(HeCheng, LoadFaults) {
  struct Case {
    const char* name;
    std::vector<tzt::HeChengRow> rows;
    const wchar_t* message;
    size_t recipes;  // kept, the faulty one included
  } cases[] = {
      {"material twice", {{7, 1, 0, {{601001, 1}, {401001, 1}, {601001, 2}}}}, L"合成ID[7] 有重复的物品[601001]", 1},
      {"count 256", {{7, 1, 0, {{601001, 256}}}}, L"合成ID[7] 物品[601001]个数必须>[1,255]", 1},
      {"repeated id", {{7, 1, 0, {{601001, 1}}}, {7, 2, 0, {{601001, 1}}}}, L"重复的合成ID[7]", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tzt::LogCapture log;
    EXPECT_FALSE(Load(c.rows));
    EXPECT_NE(std::wstring::npos, log.Take().find(c.message));
    EXPECT_EQ(c.recipes, CVLMCommon::m_ItemHeChengMgr.size());
  }
}

TEST_F(HeCheng, CheckNamesMissingItems) {
  // The items must be loaded first, since CheckTable looks the recipe's IDs up among them.
  ASSERT_TRUE(LoadItems(tzt::ItemFiles::OnePerKind())) << m_wstrOut;
  // A substitute of 0 means there is none and is not looked up; any other value must be a known
  // item. Each failing case has one unknown ID, so the message shows which lookup found it.
  struct Case {
    const char* name;
    tzt::HeChengRow recipe;
    const wchar_t* message;  // null: passes
  } cases[] = {
      {"all known", {3, 501001, 0, {{601001, 1}}}, nullptr},
      {"known substitute", {3, 501001, 301001, {{601001, 1}}}, nullptr},
      {"unknown product", {3, 509999, 0, {{601001, 1}}}, L"合成ID[3] 生成物品[509999]未找到"},
      {"unknown substitute", {3, 501001, 309999, {{601001, 1}}}, L"合成ID[3] 材料替代物品[309999]未找到"},
      {"unknown material", {3, 501001, 0, {{601001, 1}, {609999, 1}}}, L"合成ID[3] 需要的物品[609999]未找到"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Load({c.recipe}));
    tzt::LogCapture log;
    // The check is static and takes its recipes from the shared manager that Load has just filled.
    EXPECT_EQ(c.message == nullptr, CVLMCommon_Table_ItemHeChengMgr::CheckTable());
    if (c.message) {
      EXPECT_NE(std::wstring::npos, log.Take().find(c.message));
    }
  }
}

}  // namespace
