// The shared item model as the tables use it: type-id decoding, permissions and prices,
// equipment groups, grade attributes and the equipment score.
#include <gtest/gtest.h>

#include <vector>

#include "VLMCommon_Item.h"
#include "VLMCommon_ItemEquip.h"
#include "VLMCommon_Table_EquipGradeMgr.h"
#include "VLMCommon_Table_ItemEquip.h"
#include "test_table_item_support.h"

namespace {

// Checks the item model first without tables, then against a small item table loaded for each
// test. The table-free tests cover splitting a type id, sorting equipment into groups and the
// number of values a reclaim level activates. The ItemModel fixture writes a sabre row and a
// clothes row and loads them into the static item manager, which the later tests query for
// permissions, prices and grade attributes. The score test also writes and loads a grade table of
// its own, so the fixture resets that manager afterwards.
TEST(VLMCommonItem, TypeIDDecoding) {
  // The id is read in decimal: the last three digits are the index, the next two the sub-sort and
  // the next two the sort. 522999 splits into 5, 22 and 999. Higher digits are dropped, so
  // 10000000 gives 0 for all three, and 4294967295 gives 49, 67 and 295.
  struct Case {
    uint32_t id;
    uint8_t sort, subSort;
    uint16_t index;
  } cases[] = {
      {0, 0, 0, 0},       {501001, 5, 1, 1},          {522999, 5, 22, 999},   {1001001, 10, 1, 1},
      {338005, 3, 38, 5}, {4294967295u, 49, 67, 295}, {9999999, 99, 99, 999}, {10000000, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(c.sort, CVLMCommon_Item::Sort(c.id));
    EXPECT_EQ(c.subSort, CVLMCommon_Item::SubSort(c.id));
    EXPECT_EQ(c.index, CVLMCommon_Item::Index(c.id));
  }
  CVLMCommon_Item item;
  item.m_dwTypeID = 522999;
  EXPECT_EQ(CVLMCommon_Item::SORT_EQUIP, item.Sort());
  EXPECT_EQ(22, item.SubSort());
  EXPECT_EQ(999, item.Index());
}

TEST(VLMCommonItem, EquipmentGroups) {
  for (uint32_t s = 0; s < 50; ++s) {
    SCOPED_TRACE(s);
    const uint8_t sub = static_cast<uint8_t>(s);
    const bool wuqi = s >= 21 && s <= 25;
    // Sub-sort 9 counts as armour here and yet belongs to the attack group checked below, so the
    // attack group is not simply weapons plus jewellery.
    const bool fangju = s == 1 || s == 2 || s == 4 || s == 6 || s == 7 || s == 8 || s == 9;
    const bool shoushi = s == 3 || s == 5;
    EXPECT_EQ(wuqi, CVLMCommon_ItemEquip::IsWuQi(sub));
    EXPECT_EQ(fangju, CVLMCommon_ItemEquip::IsFangJu(sub));
    EXPECT_EQ(shoushi, CVLMCommon_ItemEquip::IsShouShi(sub));
    EXPECT_EQ(wuqi || shoushi || s == 9, CVLMCommon_ItemEquip::IsGongJiGroup(sub));
  }
}

TEST(VLMCommonItem, ReclaimLevelActivatesValues) {
  // Indexed by level: 0 to 7 give 1, then the count rises at 8, 10, 12, 16 and 20.
  const uint8_t expected[21] = {1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6};
  for (uint8_t level = 0; level <= 20; ++level) {
    EXPECT_EQ(expected[level], CVLMCommon_ItemEquip::ReclaimLevel2ActiveAttrCount(level)) << int(level);
  }
  // Levels above 20 stay at 6, up to the largest uint8_t.
  EXPECT_EQ(6, CVLMCommon_ItemEquip::ReclaimLevel2ActiveAttrCount(255));
}

// Loads the two-row item table anew before each test. The base SetUp has to come first, and a
// failed load ends the set-up with the loader's output as the message.
class ItemModel : public tzt::ItemTableTest {
protected:
  void SetUp() override {
    tzt::ItemTableTest::SetUp();
    tzt::ItemFiles f = tzt::ItemFiles::Empty();
    tzt::TableRow row = tzt::EquipRow(521001);  // a sabre: attack group
    row[tzt::EquipCol::kFlags + 2] = L"0";      // not tradable
    row[tzt::EquipCol::kBuy] = L"1234";
    row[tzt::EquipCol::kSell] = L"56";
    f.equip.Row(row);
    f.equip.Row(tzt::EquipRow(504001));  // clothes: defence group
    ASSERT_TRUE(LoadItems(f)) << m_wstrOut;
  }
  void TearDown() override {
    // This manager is static and outlives the test, so it is replaced by an empty one; otherwise
    // grade rows loaded by one test would still be there for the next.
    CVLMCommon::m_TableEquipGradeMgr = CVLMCommon_Table_EquipGradeMgr();
    tzt::ItemTableTest::TearDown();
  }
  // The cast is unchecked: it holds only for ids of equipment rows, which both rows of the fixture
  // are. An id that is not found stays null.
  static const CVLMCommon_Table_ItemEquip* Row(uint32_t id) {
    return static_cast<const CVLMCommon_Table_ItemEquip*>(CVLMCommon::m_TableItemMgr.Query(id));
  }
};

TEST_F(ItemModel, PermissionsAndPrices) {
  EXPECT_TRUE(CVLMCommon_Item::CanDrop(504001));
  EXPECT_TRUE(CVLMCommon_Item::CanSell2NPC(504001));
  EXPECT_TRUE(CVLMCommon_Item::CanTrade(504001));
  EXPECT_TRUE(CVLMCommon_Item::CanBooth(504001));
  EXPECT_TRUE(CVLMCommon_Item::CanStorage(504001));
  EXPECT_TRUE(CVLMCommon_Item::CanShortcut(504001));
  EXPECT_FALSE(CVLMCommon_Item::CanTrade(521001));
  EXPECT_EQ(1234u, CVLMCommon_Item::GetBuyMoney(521001));
  EXPECT_EQ(56u, CVLMCommon_Item::GetSellMoney(521001));
  // An id the table does not hold answers no and nothing.
  EXPECT_FALSE(CVLMCommon_Item::CanDrop(509999));
  EXPECT_EQ(0u, CVLMCommon_Item::GetBuyMoney(509999));

  CVLMCommon_Item item;
  // Without a table row the item answers 0 and no. The member calls below work once m_pTableItem
  // is set as well as the id.
  EXPECT_EQ(0u, item.GetResID());
  EXPECT_FALSE(item.CanDrop());
  item.m_dwTypeID = 504001;
  item.m_pTableItem = CVLMCommon::m_TableItemMgr.Query(504001);
  EXPECT_EQ(7u, item.GetResID());
  EXPECT_TRUE(item.CanTrade());
  EXPECT_TRUE(item.CanBooth());
  item.m_byBind = 1;  // a bound item can be neither traded nor put on a booth
  EXPECT_FALSE(item.CanTrade());
  EXPECT_FALSE(item.CanBooth());
  EXPECT_TRUE(item.CanDrop());
  // The static form knows only the type id, so binding one item does not change its answer.
  EXPECT_TRUE(CVLMCommon_Item::CanTrade(504001));
}

// Every active value lands on certain plus entries, chosen by the equipment group. For clothes at
// level 12, four values are active: 10 goes to entries 1 and 2, 20 to entry 5, 30 to entry 4 and
// 40 to entry 12. Entry 4 then ends at 1000 + 4 + 30 = 1034. A sabre at level 3 gets nothing,
// although the active count for that level is 1.
TEST_F(ItemModel, GradeAttributesFollowReclaimLevelAndGroup) {
  // Reclaim values of the generated rows: 10, 20, 30, 40, 50, 60.
  struct Case {
    uint32_t id;
    uint8_t level;
    std::vector<std::pair<int, uint32_t>> extra;  // plus entries beyond the item's own values
  } cases[] = {
      {521001, 3, {}},
      {521001, 8, {{0, 20}, {3, 10}}},
      {521001, 10, {{13, 30}, {0, 20}, {3, 10}}},
      {521001, 20, {{12, 40}, {13, 30}, {0, 20}, {3, 10}}},
      {504001, 4, {{1, 10}, {2, 10}}},
      {504001, 12, {{12, 40}, {4, 30}, {5, 20}, {1, 10}, {2, 10}}},
      {504001, 20, {{12, 40}, {4, 30}, {5, 20}, {1, 10}, {2, 10}}},  // counts 5 and 6 add what 4 adds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " level " + std::to_string(c.level));
    CVLMCommon_ItemEquip equip;
    equip.m_byReclaimLevel = c.level;
    for (int i = 0; i < 5; ++i) {
      equip.m_wBaseAttr[i] = static_cast<uint16_t>(100 + i);
      equip.m_wBaseAttrReclaim[i] = 1;
    }
    for (int j = 0; j < 14; ++j) {
      // The own value, the reclaim part of 1000 and the table's tens differ in size, so a wrong
      // sum shows which part is missing.
      equip.m_wPlusAttr[j] = static_cast<uint16_t>(j);
      equip.m_wPlusAttrReclaim[j] = 1000;
    }
    uint32_t base[5] = {1, 1, 1, 1, 1};  // added to, not overwritten
    uint32_t plus[14] = {};
    equip.FillGradeAttr(Row(c.id), base, plus);
    // 102 + i is the starting 1, plus 100 + i, plus the reclaim value 1.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(static_cast<uint32_t>(102 + i), base[i]) << i;
    uint32_t expected[14];
    for (int j = 0; j < 14; ++j) expected[j] = 1000u + j;
    for (const auto& e : c.extra) expected[e.first] += e.second;
    for (int j = 0; j < 14; ++j) EXPECT_EQ(expected[j], plus[j]) << j;
  }
}

TEST_F(ItemModel, ScoreComesFromTheEquipmentGradeTable) {
  tzt::TableText grades = tzt::EquipGradeTable();
  // The first list weights the base values and the second the plus values. This row is read as
  // grade row 0 and counts only base[0], which gives 7.
  grades.Row(tzt::EquipGradeRow({1}, {}));
  grades.Row(tzt::EquipGradeRow({0, 2}, {0, 0, 0, 0.5}));
  ASSERT_TRUE(tzt::WriteTable(tzt::EquipGradePath(Dir()), grades));
  // The file must be written before Init, which reads it into the static manager that Grade uses.
  ASSERT_TRUE(CVLMCommon::m_TableEquipGradeMgr.Init());
  const uint32_t base[5] = {7, 8, 0, 0, 0};
  uint32_t plus[14] = {};
  plus[3] = 9;
  EXPECT_EQ(7u, CVLMCommon_ItemEquip::Grade(0, base, plus));
  // 8 * 2 + 9 * 0.5 = 20.5, and the fraction is dropped.
  EXPECT_EQ(20u, CVLMCommon_ItemEquip::Grade(1, base, plus));  // 16 + 4.5
  // There is no grade row 9, so the score is 0.
  EXPECT_EQ(0u, CVLMCommon_ItemEquip::Grade(9, base, plus));
}

}  // namespace
