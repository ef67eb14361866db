// The treasure-chest table: rows by chest id, running sums and the entry checks.
#include <gtest/gtest.h>

#include "TableGen_Shop.h"
#include "VLMCommon_Table_BaoXiang.h"
#include "test_table_item_support.h"
#include "test_table_qianghua_support.h"

namespace {

// Loads generated chest tables and checks how entries are grouped by chest id, how an entry is
// drawn by weight and which entries are refused. Load writes the file and runs Init, which groups
// the entries and rejects ids that are too large. CheckTable then turns the weights into running
// sums and compares each entry with the item table, so LoadChestItems has to run before it. Draws
// follow the weights only after that check.
class BaoXiang : public tzt::ItemTableTest {
protected:
  // Returns the result of Init so that a test can also expect failure. The same manager is loaded
  // again and again, so Init has to replace earlier rows: in EntryChecks good tables follow bad
  // ones.
  bool Load(const std::vector<tzt::BaoXiangRow>& rows) {
    EXPECT_TRUE(tzt::WriteTable(Dir() + "/common/BaoXiang.txt", tzt::MakeBaoXiang(rows)));
    return m_Mgr.Init();
  }
  // Equipment 501001 (colour 1) and 502001 (purple), material 601001 (stacks 99), mount
  // 701001, expendable 301001.
  void LoadChestItems() {
    // The stock equipment has colour 1, and quality is allowed on purple only, so a second piece
    // with colour 3 is added.
    tzt::ItemFiles items = tzt::ItemFiles::OnePerKind();
    tzt::TableRow purple = tzt::EquipRow(502001);
    purple[tzt::EquipCol::kColour] = L"3";
    items.equip.Row(purple);
    ASSERT_TRUE(LoadItems(items)) << m_wstrOut;
  }
  CVLMCommon_Table_BaoXiangMgr m_Mgr;
};

TEST_F(BaoXiang, WeightsBecomeRunningSums) {
  LoadChestItems();
  ASSERT_TRUE(Load({{1, 30, 601001, 5, 1, 0, 0, 9}, {1, 70, 501001, 1, 0, 0, 0, 0}}));
  // The size is the highest id plus one, with position 0 counted.
  ASSERT_EQ(2u, m_Mgr.size());
  const CVLMCommon_Table_BaoXiang* chest = m_Mgr.Query(1);
  ASSERT_NE(nullptr, chest);
  EXPECT_EQ(0u, chest->GetMaxRandom());
  // The draw takes the first entry whose stored weight is at least the number. With raw weights 30
  // and 70, 31 skips the first and fits the second.
  EXPECT_EQ(&chest->m_Items[1], chest->GetItemData(31));  // raw weights before the check
  EXPECT_TRUE(chest->m_Items[0].m_bFlag);
  EXPECT_EQ(9u, chest->m_Items[0].m_dwValue);

  // The check changes the entries in place, so the chest pointer taken earlier stays usable. The
  // weights 30 and 70 become 30 and 100.
  ASSERT_TRUE(m_Mgr.CheckTable());
  EXPECT_EQ(100u, chest->GetMaxRandom());
  // Numbers run from 1 to GetMaxRandom: 1 to 30 draw the first entry, 31 to 100 the second, and
  // 101 lies past the last sum.
  struct Case {
    uint32_t r;
    int entry;  // -1: none
  } cases[] = {{1, 0}, {30, 0}, {31, 1}, {100, 1}, {101, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.entry < 0 ? nullptr : &chest->m_Items[c.entry], chest->GetItemData(c.r)) << c.r;
  }
  EXPECT_EQ(nullptr, m_Mgr.Query(0));
  EXPECT_EQ(nullptr, m_Mgr.Query(2));
}

TEST_F(BaoXiang, ChestIdsSizeTheTable) {
  LoadChestItems();
  // Three entries allow an id up to 3. Chest 2 is left empty, which Init accepts and CheckTable
  // reports.
  ASSERT_TRUE(Load({{1, 1, 601001, 1, 0, 0, 0, 0}, {1, 1, 601001, 1, 0, 0, 0, 0}, {3, 1, 601001, 1, 0, 0, 0, 0}}));
  EXPECT_EQ(4u, m_Mgr.size());
  tzt::LogCapture log;
  EXPECT_FALSE(m_Mgr.CheckTable());
  EXPECT_NE(std::wstring::npos, log.Take().find(L"宝箱ID[2] 未找到"));

  CVLMCommon_Table_BaoXiangMgr zeros;
  ASSERT_TRUE(tzt::WriteTable(Dir() + "/common/BaoXiang.txt",
                              tzt::MakeBaoXiang({{0, 5, 601001, 1, 0, 0, 0, 0}, {0, 5, 601001, 1, 0, 0, 0, 0}})));
  ASSERT_TRUE(zeros.Init());
  ASSERT_EQ(1u, zeros.size());
  // With 0 as the highest id no entries are kept, so the check has nothing to refuse. A 0 beside a
  // 1 is kept and fails, as EntryChecks shows.
  EXPECT_TRUE(zeros[0].m_Items.empty());
  EXPECT_TRUE(zeros.CheckTable());
}

// The id sets the size of the table, so it may not exceed the number of entries; otherwise one bad
// cell could demand a huge table. The largest 32-bit id gets its own message, as adding one to it
// would wrap to 0. No items are loaded because only Init is tested.
TEST_F(BaoXiang, ChestIdIsBoundedByTheEntries) {
  struct Case {
    uint32_t id;
    const wchar_t* message;
  } cases[] = {{0xFFFFFFFFu, L"宝箱ID[4294967295]过大"}, {3, L"宝箱ID[3]过大 不能超过物品条目数[2]"}};
  for (const Case& c : cases) {
    tzt::LogCapture log;
    EXPECT_FALSE(Load({{1, 1, 601001, 1, 0, 0, 0, 0}, {c.id, 1, 601001, 1, 0, 0, 0, 0}})) << c.id;
    EXPECT_NE(std::wstring::npos, log.Take().find(c.message)) << c.id;
  }
  EXPECT_TRUE(Load({{1, 1, 601001, 1, 0, 0, 0, 0}, {2, 1, 601001, 1, 0, 0, 0, 0}}));
  EXPECT_EQ(3u, m_Mgr.size());
}

// Limits are tested on both sides: a weight sum of 100000 passes and 100001 fails. Mounts may have
// level 5, equipment level 20 and other items only 0. Quality runs from 0 to 4 and needs purple
// equipment when it is not 0.
TEST_F(BaoXiang, EntryChecks) {
  LoadChestItems();
  struct Case {
    const char* name;
    std::vector<tzt::BaoXiangRow> rows;
    const wchar_t* message;  // null: passes
  } cases[] = {
      {"weights sum to 100000", {{1, 60000, 601001, 1, 0, 0, 0, 0}, {1, 40000, 601001, 1, 0, 0, 0, 0}}, nullptr},
      {"weights sum to 100001",
       {{1, 60000, 601001, 1, 0, 0, 0, 0}, {1, 40001, 601001, 1, 0, 0, 0, 0}},
       L"宝箱ID[1] 权重之和[100001]>100000"},
      {"chest 0 holds an entry", {{0, 1, 601001, 1, 0, 0, 0, 0}, {1, 1, 601001, 1, 0, 0, 0, 0}}, L"宝箱ID必须>0"},
      {"weights 0", {{1, 0, 601001, 1, 0, 0, 0, 0}}, L"宝箱ID[1] 权重之和=0不产出物品"},
      {"unknown item", {{1, 1, 609999, 1, 0, 0, 0, 0}}, L"宝箱ID[1]第[1]个物品[609999]未找到"},
      {"count above the stack", {{1, 1, 601001, 100, 0, 0, 0, 0}}, L"个物品[601001]个数[100]>物品最大叠加数[99]"},
      {"mount level 5", {{1, 1, 701001, 1, 0, 5, 0, 0}}, nullptr},
      {"mount level 6", {{1, 1, 701001, 1, 0, 6, 0, 0}}, L"物品[701001]坐骑强化等级[6]>最大值[5]"},
      {"equipment level 20", {{1, 1, 501001, 1, 0, 20, 0, 0}}, nullptr},
      {"equipment level 21", {{1, 1, 501001, 1, 0, 21, 0, 0}}, L"物品[501001]装备强化等级[21]>最大值[20]"},
      {"level on a material", {{1, 1, 601001, 1, 0, 1, 0, 0}}, L"物品[601001] 强化等级[1]必须=0"},
      {"purple quality 4", {{1, 1, 502001, 1, 0, 0, 4, 0}}, nullptr},
      {"quality 5", {{1, 1, 502001, 1, 0, 0, 5, 0}}, L"物品[502001]装备 品质[5]不合法 必须[0,5)"},
      {"quality not purple", {{1, 1, 501001, 1, 0, 0, 1, 0}}, L"物品[501001]装备 品质[1] 颜色[1]却不是紫"},
      {"quality on an expendable", {{1, 1, 301001, 1, 0, 0, 1, 0}}, L"物品[301001]不是装备 品质[1]必须=0"},
      {"second entry counted from 1",
       {{1, 1, 601001, 1, 0, 0, 0, 0}, {1, 1, 608888, 1, 0, 0, 0, 0}},
       L"宝箱ID[1]第[2]个物品[608888]未找到"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case has to load, which shows that these faults are found by CheckTable and not by
    // Init.
    ASSERT_TRUE(Load(c.rows));
    tzt::LogCapture log;
    EXPECT_EQ(c.message == nullptr, m_Mgr.CheckTable());
    if (c.message) {
      EXPECT_NE(std::wstring::npos, log.Take().find(c.message));
    }
  }
}

}  // namespace
