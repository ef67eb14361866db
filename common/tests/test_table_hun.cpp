// The soul-extraction and soul-attachment cost tables: brackets and the cases that cannot
// be priced.
#include <gtest/gtest.h>

#include <cstdio>

#include "TableGen_QiangHua.h"
#include "VLMCommon_Table_ZhuangBeiChouHun_Cost.h"
#include "VLMCommon_Table_ZhuangBeiFuHun_Cost.h"
#include "test_table_item_support.h"
#include "test_table_qianghua_support.h"

namespace {

// Runs the same tests against two cost managers, which a typed suite swaps in as Mgr. HunFile
// gives each manager its file name and read error, so a manager added to HunManagers needs its own
// specialisation or the suite does not compile. Items go into the shared item table first, because
// GetCost takes an item id and prices it by the item's kind and level. Load then writes the cost
// file and runs Init.
template <class Mgr>
struct HunFile;
template <>
struct HunFile<CVLMCommon_Table_ZhuangBeiChouHun_CostMgr> {
  static constexpr const char* kFile = "/common/ZhuangBeiChouHun_Cost.txt";
  static constexpr const wchar_t* kReadError = L"ZhuangBeiChouHun表读取出错";
};
template <>
struct HunFile<CVLMCommon_Table_ZhuangBeiFuHun_CostMgr> {
  static constexpr const char* kFile = "/common/ZhuangBeiFuHun_Cost.txt";
  static constexpr const wchar_t* kReadError = L"ZhuangBeiFuHun表读取出错";
};

template <class Mgr>
class HunCost : public tzt::ItemTableTest {
protected:
  bool Load(const tzt::TableText& costs) {
    EXPECT_TRUE(tzt::WriteTable(Dir() + HunFile<Mgr>::kFile, costs));
    return m_Mgr.Init() == 1;
  }
  Mgr m_Mgr;
};
using HunManagers =
    ::testing::Types<CVLMCommon_Table_ZhuangBeiChouHun_CostMgr, CVLMCommon_Table_ZhuangBeiFuHun_CostMgr>;
TYPED_TEST_SUITE(HunCost, HunManagers);

tzt::TableRow Equip(uint32_t id, uint32_t level) {
  tzt::TableRow row = tzt::EquipRow(id);
  row[tzt::EquipCol::kLevel] = std::to_wstring(level);
  return row;
}

TYPED_TEST(HunCost, BracketsAndKindsPrice) {
  tzt::ItemFiles items = tzt::ItemFiles::Empty();
  items.equip
      .Row(Equip(505001, 25))   // ring
      .Row(Equip(503001, 0))    // necklace
      .Row(Equip(522001, 25))   // sword
      .Row(Equip(501001, 59))   // hat
      .Row(Equip(504001, 60))   // clothes past the last bracket
      .Row(Equip(541001, 10));  // costume
  items.cailiao.Row(tzt::CaiLiaoRow(601001));
  ASSERT_TRUE(this->LoadItems(items)) << this->m_wstrOut;
  // Level 25 falls in bracket 2 and level 59 in bracket 5, so the ring costs 100 + 2, the sword
  // 200 + 2 and the hat 300 + 5.
  ASSERT_TRUE(this->Load(tzt::MakeHunCost(6)));  // brackets 0-5: levels 0-59
  const uint32_t kNone = 0xFFFFFFFFu;
  struct Case {
    uint32_t id, cost;
  } cases[] = {
      {505001, 102},   {503001, 100}, {522001, 202}, {501001, 305}, {504001, kNone},  // level 60
      {541001, kNone},  // neither jewellery, weapon nor armour
      {601001, kNone},  // not equipment
      {509999, kNone},  // equipment id without an item row
  };
  for (const auto& c : cases) EXPECT_EQ(c.cost, this->m_Mgr.GetCost(c.id)) << c.id;
  this->m_Mgr.Quit();
  EXPECT_TRUE(this->m_Mgr.m_Costs.empty());
  // The ring is still in the item table, so the missing price comes from the emptied costs alone.
  EXPECT_EQ(kNone, this->m_Mgr.GetCost(505001));
}

TYPED_TEST(HunCost, BracketsMustRunWithoutGaps) {
  tzt::TableText costs = tzt::MakeHunCost(3);
  costs.rows[2][0] = L"3";  // 0, 1, 3
  tzt::LogCapture log;
  EXPECT_FALSE(this->Load(costs));
  EXPECT_NE(std::wstring::npos, log.Take().find(L"等级必须[0,1,2, ...) 一个都不能少"));
  // The third row should carry 2, so Init stops there and keeps the two rows before it.
  EXPECT_EQ(2u, this->m_Mgr.m_Costs.size());

  TypeParam missing;
  // The failed Load above has already written the file, so removing it must succeed; a fresh
  // manager then meets a missing file.
  ASSERT_EQ(0, std::remove((this->Dir() + HunFile<TypeParam>::kFile).c_str()));
  EXPECT_EQ(0, missing.Init());
  EXPECT_NE(std::wstring::npos, log.Take().find(HunFile<TypeParam>::kReadError));
}

}  // namespace
