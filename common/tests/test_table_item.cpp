// The item table: the eight kind files, their checks and messages, sub-sort 38 names and
// the equipment places.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_ItemCaiLiao.h"
#include "VLMCommon_Table_ItemEquip.h"
#include "VLMCommon_Table_ItemExpend.h"
#include "VLMCommon_Table_ItemShenQi.h"
#include "VLMCommon_Table_ItemTask.h"
#include "VLMCommon_Table_ItemTuZhi.h"
#include "VLMCommon_Table_ItemZhuangBeiZhiHun.h"
#include "VLMCommon_Table_ItemZuoQi.h"
#include "test_table_item_support.h"

namespace {

using tzt::Contains;
using tzt::ItemFiles;
using tzt::TableRow;

// Loads small sets of item files through LoadItems and checks the rows, messages and names that
// come out. A test starts from ItemFiles::Empty or OnePerKind, changes the cells it cares about,
// loads, and then reads the shared manager CVLMCommon::m_TableItemMgr and the captured text in
// m_wstrOut. The manager outlives a single load, so loops over cases call Quit at the end of each
// round. The type id carries the meaning: 505001 is sort 5, sub-sort 05, number 001. The
// EntrantNames tests also replace the shared contest names and put them back afterwards.
class ItemTable : public tzt::ItemTableTest {};

// The kind file of a sort within a set of files.
tzt::TableText& FileOfSort(ItemFiles& f, uint32_t sort) {
  // The sort names the file to write to, whatever id the row carries, so a test can put an item
  // into the wrong file. Sort 10 is handled by the default branch. The reference points into f.
  switch (sort) {
    case 5: return f.equip;
    case 3: return f.expend;
    case 4: return f.task;
    case 6: return f.cailiao;
    case 7: return f.zuoqi;
    case 9: return f.tuzhi;
    case 8: return f.zhihun;
    default: return f.shenqi;
  }
}

// Must pair the same sorts with the same kinds as FileOfSort, or a row would go into a file with
// another column layout.
TableRow RowOfSort(uint32_t sort, uint32_t id, const std::wstring& name) {
  switch (sort) {
    case 5: return tzt::EquipRow(id, name);
    case 3: return tzt::ExpendRow(id, name);
    case 4: return tzt::TaskRow(id, name);
    case 6: return tzt::CaiLiaoRow(id, name);
    case 7: return tzt::ZuoQiRow(id, name);
    case 9: return tzt::TuZhiRow(id, name);
    case 8: return tzt::ZhiHunRow(id, name);
    default: return tzt::ShenQiRow(id, name);
  }
}

TEST_F(ItemTable, EveryKindLoadsWithItsSharedBlock) {
  ASSERT_TRUE(LoadItems(ItemFiles::OnePerKind())) << m_wstrOut;
  const CVLMCommon_Table_ItemMgr& mgr = CVLMCommon::m_TableItemMgr;
  // The casts run while the array is built, after the load. A cast of a null pointer gives null,
  // so a missing row sets isKind to false and is then reported in the loop instead of crashing
  // here.
  struct Case {
    uint32_t id;
    bool isKind;
    uint32_t resID, valueC;
  } cases[] = {
      {501001, dynamic_cast<CVLMCommon_Table_ItemEquip*>(mgr.Query(501001)) != nullptr, 7, 0},
      {301001, dynamic_cast<CVLMCommon_Table_ItemExpend*>(mgr.Query(301001)) != nullptr, 7, 0},
      {401001, dynamic_cast<CVLMCommon_Table_ItemTask*>(mgr.Query(401001)) != nullptr, 7, 0},
      {601001, dynamic_cast<CVLMCommon_Table_ItemCaiLiao*>(mgr.Query(601001)) != nullptr, 7, 0},
      {701001, dynamic_cast<CVLMCommon_Table_ItemZuoQi*>(mgr.Query(701001)) != nullptr, 0, 3},  // no resource column
      {901001, dynamic_cast<CVLMCommon_Table_ItemTuZhi*>(mgr.Query(901001)) != nullptr, 7, 0},
      {801001, dynamic_cast<CVLMCommon_Table_ItemZhuangBeiZhiHun*>(mgr.Query(801001)) != nullptr, 7, 0},
      {1001001, dynamic_cast<CVLMCommon_Table_ItemShenQi*>(mgr.Query(1001001)) != nullptr, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const CVLMCommon_Table_Item* row = mgr.Query(c.id);
    ASSERT_NE(nullptr, row);
    EXPECT_TRUE(c.isKind);
    EXPECT_EQ(c.id, row->m_dwTypeID);
    EXPECT_EQ(c.resID, row->m_dwResID);
    EXPECT_EQ(c.valueC, row->m_dwValueC);
    EXPECT_EQ(100u, row->m_dwBuyMoney);
    EXPECT_EQ(40u, row->m_dwSellMoney);
    EXPECT_EQ(255, row->m_byClass);
    EXPECT_EQ(1, row->m_wLevel);
    const bool flags[8] = {true, true, true, true, true, true, false, false};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(flags[i], row->m_bCD[i]) << i;
  }
  EXPECT_EQ(nullptr, mgr.Query(0));
  CVLMCommon::m_TableItemMgr.Quit();
  EXPECT_EQ(nullptr, mgr.Query(501001));
}

TEST_F(ItemTable, KindColumnsLandInTheirFields) {
  ItemFiles f = ItemFiles::Empty();
  TableRow expend = tzt::ExpendRow(301001);
  expend[15] = L"11";
  expend[16] = L"12";
  expend[17] = L"5";
  expend[18] = L"0.5";
  expend[19] = L"3.25";
  expend[20] = L"7";
  // Larger than a signed 32-bit number can hold (2147483647), so the column has to be read as
  // unsigned; it comes back as parameter 6.
  expend[27] = L"4000000000";
  f.expend.Row(expend);
  f.zuoqi.Row(tzt::ZuoQiRow(701001));
  f.tuzhi.Row(tzt::TuZhiRow(901001));
  TableRow shenqi = tzt::ShenQiRow(1001001);
  shenqi[15] = L"65";  // divine value first in the file, bind flag second
  shenqi[16] = L"1";
  f.shenqi.Row(shenqi);
  ASSERT_TRUE(LoadItems(f)) << m_wstrOut;

  // static_cast doesn't check the kind. It relies on the load having succeeded and on the id
  // belonging to the expendables.
  auto* e = static_cast<const CVLMCommon_Table_ItemExpend*>(CVLMCommon::m_TableItemMgr.Query(301001));
  EXPECT_EQ(11u, e->m_dwValueA);
  EXPECT_EQ(12u, e->m_dwValueB);
  EXPECT_EQ(5, e->m_byStackCount);
  EXPECT_DOUBLE_EQ(0.5, e->m_dUseTime);
  EXPECT_DOUBLE_EQ(3.25, e->m_dCD);
  EXPECT_TRUE(e->m_bFreeUse);
  EXPECT_EQ(0u, e->GetParam(0));
  EXPECT_EQ(5u, e->GetParam(5));
  EXPECT_EQ(4000000000u, e->GetParam(6));
  EXPECT_EQ(0u, e->GetParam(7));

  auto* z = static_cast<const CVLMCommon_Table_ItemZuoQi*>(CVLMCommon::m_TableItemMgr.Query(701001));
  EXPECT_EQ(100, z->m_wProgressMax);
  EXPECT_EQ(9u, z->m_dwZuoQiValue);
  EXPECT_EQ(3, z->m_byZuoQi[3]);
  // The values grow with the level, so a block read from the wrong columns shows: level 2 must
  // give 12, 22 and 702.
  for (uint32_t level = 0; level < 6; ++level) {
    EXPECT_FLOAT_EQ(0.5f, z->m_Levels[level].fChance);
    EXPECT_EQ(10 + level, z->m_Levels[level].dwValue0);
    EXPECT_EQ(20 + level, z->m_Levels[level].dwValue1);
    EXPECT_DOUBLE_EQ(1.25, z->m_Levels[level].dValue);
    EXPECT_FLOAT_EQ(0.1f, z->m_Levels[level].fChance2);
    EXPECT_EQ(700 + level, z->m_Levels[level].dwResID);
  }

  auto* t = static_cast<const CVLMCommon_Table_ItemTuZhi*>(CVLMCommon::m_TableItemMgr.Query(901001));
  EXPECT_EQ(10, t->m_byStackCount);
  EXPECT_EQ(1u, t->m_dwTuZhi[0]);
  EXPECT_EQ(8u, t->m_dwTuZhi[7]);

  auto* s = static_cast<const CVLMCommon_Table_ItemShenQi*>(CVLMCommon::m_TableItemMgr.Query(1001001));
  EXPECT_EQ(65, s->m_wShenQiValue);
  EXPECT_TRUE(s->m_bBindOnEquip);
  EXPECT_EQ(104u, s->GetParam(4));
}

TEST_F(ItemTable, EquipmentColumnsLandInTheirFields) {
  ItemFiles f = ItemFiles::Empty();
  TableRow row = tzt::EquipRow(522001);
  namespace C = tzt::EquipCol;
  row[C::kValueC] = L"33";
  row[C::kBind] = L"1";
  row[C::kColour] = L"5";
  // A 4 is accepted here and reads as true, unlike the bind flag, which takes only 0 or 1.
  row[C::kHeChengFlag + 1] = L"4";
  // Each attribute owns six cells, starting with its weight and then the must-appear flag, so
  // attribute 2 starts at kPlus + 12 and its flag is at kPlus + 13.
  row[C::kPlus + 6 * 2 + 1] = L"1";  // attribute 2 must appear
  row[C::kPlus + 6 * 2 + 2] = L"6";
  row[C::kPlus + 6 * 13 + 4] = L"77";
  row[C::kReclaimLevelMax] = L"15";
  f.equip.Row(row);
  ASSERT_TRUE(LoadItems(f)) << m_wstrOut;
  auto* e = static_cast<const CVLMCommon_Table_ItemEquip*>(CVLMCommon::m_TableItemMgr.Query(522001));
  EXPECT_EQ(33u, e->m_dwValueC);
  EXPECT_EQ(100u, e->m_dwBuyMoney);
  EXPECT_TRUE(e->m_bBindOnEquip);
  EXPECT_EQ(5u, e->m_dwColor);
  EXPECT_EQ(100, e->m_wNaiJiuMax);
  EXPECT_FALSE(e->m_bHeChengFlag[0]);
  EXPECT_TRUE(e->m_bHeChengFlag[1]);
  EXPECT_EQ(5, e->m_BaseAttr[4].wMin);
  EXPECT_EQ(50, e->m_BaseAttr[4].wMax);
  EXPECT_EQ(2, e->m_byPlusCount);
  EXPECT_EQ(77, e->m_PlusAttr[13].wValue5);
  EXPECT_EQ(100u, e->m_dwTotalWeight);
  // Attribute 2 enters the must-appear set without joining the weighted one, whose total stays at
  // 100.
  EXPECT_EQ((std::set<uint32_t>{0, 3}), e->m_setRandom);
  EXPECT_EQ((std::set<uint32_t>{2}), e->m_setBiChu);
  EXPECT_EQ(10u, e->m_dwReclaimValue[0]);
  EXPECT_EQ(60u, e->m_dwReclaimValue[5]);
  EXPECT_EQ(500u, e->m_dwHeCheng4Cost);
  EXPECT_EQ(800u, e->m_dwHeCheng8Cost);
  EXPECT_EQ(15, e->m_byReclaimLevelMax);
  EXPECT_EQ(0u, e->m_dwReclaimGrade[0]);
  EXPECT_EQ(100u, e->m_dwReclaimGrade[20]);
  EXPECT_EQ(nullptr, e->m_pSuitEquip);

  const CVLMCommon_Table_ItemEquip copy(*e);  // member-wise, slots included
  EXPECT_EQ(e->m_wstrName, copy.m_wstrName);
  // Sub-sort 22 is a weapon and has the single place 11.
  ASSERT_EQ(1u, copy.m_Slots.Size());
  EXPECT_EQ(11u, copy.m_Slots.Data()[0]);
  EXPECT_EQ(e->m_setRandom, copy.m_setRandom);
}

// One faulty row or pair of rows. An empty kindText means that the kind's own text is not checked.
struct FaultCase {
  const char* name;
  uint32_t sort;          // the file the row goes into
  uint32_t id;            // the row's type id
  bool twice;             // the row is written twice
  std::wstring kindText;  // the kind's report (or console line)
  std::wstring mgrText;   // the manager's report
};

TEST_F(ItemTable, WrongSortAndDuplicateMessages) {
  // The sort is the id divided by 100000, so 300001 is sort 3 and 1001001 is sort 10. Task items
  // have no "twice" case, because a repeat there replaces the earlier row and the load succeeds.
  const FaultCase cases[] = {
      {"equip sort", 5, 300001, false, L"物品300001不是装备", L"装备表读取出错"},
      {"expend sort", 3, 501001, false, L"501001 不是易耗品", L"道具表读取出错"},
      {"task sort", 4, 501001, false, L"501001不是任务道具", L"任务道具表读取出错"},
      {"cailiao sort", 6, 501001, false, L"501001 不是材料", L"材料表读取出错"},
      {"zuoqi sort", 7, 501001, false, L"501001不是坐骑", L"坐骑表读取出错"},
      {"tuzhi sort", 9, 501001, false, L"501001 不是图纸", L"图纸表读取出错"},
      {"zhihun sort", 8, 501001, false, L"501001 不是装备之魂\n", L"装备之魂表读取出错"},
      {"shenqi sort", 10, 501001, false, L"501001不是神器", L"神器表读取出错"},
      {"equip twice", 5, 501002, true, L"物品501002重复", L"装备表读取出错"},
      {"expend twice", 3, 301002, true, L"TypeID301002 重复", L"道具表读取出错"},
      {"cailiao twice", 6, 601002, true, L"TypeID:601002 不允许重复", L"材料表读取出错"},
      {"zuoqi twice", 7, 701002, true, L"701002 重复", L"坐骑表读取出错"},
      {"tuzhi twice", 9, 901002, true, L"901002 不允许重复", L"图纸表读取出错"},
      {"zhihun twice", 8, 801002, true, L"", L"装备之魂表读取出错"},
      {"shenqi twice", 10, 1001002, true, L"1001002重复", L"神器表读取出错"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    ItemFiles f = ItemFiles::Empty();
    tzt::TableText& file = FileOfSort(f, c.sort);
    file.Row(RowOfSort(c.sort, c.id, L"first"));
    if (c.twice) file.Row(RowOfSort(c.sort, c.id, L"second"));
    EXPECT_FALSE(LoadItems(f));
    if (!c.kindText.empty()) {
      EXPECT_TRUE(Contains(m_wstrOut, c.kindText)) << m_wstrOut;
    }
    EXPECT_TRUE(Contains(m_wstrOut, L"[ERROR] " + c.mgrText)) << m_wstrOut;
    // The text stops before the source line number, which can change whenever that file is edited.
    EXPECT_TRUE(Contains(m_wstrOut, L"函数[CVLMCommon_Table_ItemMgr::Init]\n文件[Table/VLMCommon_Table_ItemMgr.cpp"));
    const CVLMCommon_Table_Item* row = CVLMCommon::m_TableItemMgr.Query(c.id);
    // A repeat leaves the first row in the table even though the load fails; a row of the wrong
    // sort isn't stored at all.
    if (c.twice) {
      ASSERT_NE(nullptr, row);  // the first row stays
      EXPECT_EQ(L"first", row->m_wstrName);
    } else {
      EXPECT_EQ(nullptr, row);
    }
    CVLMCommon::m_TableItemMgr.Quit();
  }
}

TEST_F(ItemTable, EquipmentSoulFaultsStayOutOfTheLog) {
  ItemFiles f = ItemFiles::Empty();
  f.zhihun.Row(tzt::ZhiHunRow(501001));
  ASSERT_FALSE(LoadItems(f));
  // Only the manager's report reaches the log.
  EXPECT_EQ(1u, [&] {
    // The kind prints its line without the [ERROR] mark, so a count of two would mean that it had
    // started to log. The search resumes one character on, or it would find the same mark again.
    size_t n = 0;
    for (size_t at = m_wstrOut.find(L"[ERROR]"); at != std::wstring::npos; at = m_wstrOut.find(L"[ERROR]", at + 1)) ++n;
    return n;
  }());
}

TEST_F(ItemTable, ReportsCarryTheKindsTraceBlock) {
  ItemFiles f = ItemFiles::Empty();
  f.equip.Row(tzt::EquipRow(300001));
  ASSERT_FALSE(LoadItems(f));
  EXPECT_TRUE(
      Contains(m_wstrOut, L"[ERROR] 函数[CVLMCommon_Table_ItemEquip::Init]\n文件[Table/VLMCommon_Table_ItemEquip.cpp "))
      << m_wstrOut;
  // The trace is checked in two parts, around the line number between the .cpp name and 行].
  EXPECT_TRUE(Contains(m_wstrOut, L"行]\n 物品300001不是装备\n")) << m_wstrOut;
}

TEST_F(ItemTable, RepeatedTaskItemReplacesTheEarlierRowAndIsReported) {
  ItemFiles f = ItemFiles::Empty();
  f.task.Row(tzt::TaskRow(401001, L"first"));
  f.task.Row(tzt::TaskRow(401001, L"second"));
  // A third row shows that loading goes on past the repeat.
  f.task.Row(tzt::TaskRow(401002, L"other"));
  ASSERT_TRUE(LoadItems(f)) << m_wstrOut;
  EXPECT_TRUE(Contains(m_wstrOut, L"任务道具401001重复")) << m_wstrOut;
  ASSERT_NE(nullptr, CVLMCommon::m_TableItemMgr.Query(401001));
  EXPECT_EQ(L"second", CVLMCommon::m_TableItemMgr.Query(401001)->m_wstrName);
  EXPECT_NE(nullptr, CVLMCommon::m_TableItemMgr.Query(401002));
  // The replaced row is freed: the leak checker of the sanitizer build sees nothing.
}

TEST_F(ItemTable, PermissionFlagMustBeZeroOrOne) {
  struct Case {
    uint32_t sort, id;
    size_t column;  // flag 3 of the kind's layout
  } cases[] = {{5, 501001, 8 + 3}, {3, 301001, 7 + 3}, {7, 701001, 7 + 3}};
  // The flag block begins at column 8 for equipment and at 7 for the two others, so flag 3 is
  // column 11 or 10. The message names the shared base class and is the same for all three kinds.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sort);
    ItemFiles f = ItemFiles::Empty();
    TableRow row = RowOfSort(c.sort, c.id, L"x");
    row[c.column] = L"2";
    FileOfSort(f, c.sort).Row(row);
    EXPECT_FALSE(LoadItems(f));
    EXPECT_TRUE(Contains(m_wstrOut, L" CVLMCommon_Table_Item::ECD[3]值[2] 只能是[0,1]\n")) << m_wstrOut;
    CVLMCommon::m_TableItemMgr.Quit();
  }
}

// The files are read in order, equipment before expendables and task items after them. Nothing is
// rolled back on failure, so the table stays partly filled until Quit.
TEST_F(ItemTable, ReadFailureStopsBeforeTheLaterFiles) {
  ItemFiles f = ItemFiles::OnePerKind();
  f.expend.rows[0].pop_back();  // one cell short: not a multiple of the columns
  ASSERT_FALSE(LoadItems(f));
  EXPECT_TRUE(Contains(m_wstrOut, L"[ERROR] ItemExpend表读取出错\n")) << m_wstrOut;
  EXPECT_TRUE(Contains(m_wstrOut, L"[ERROR] 道具表读取出错\n")) << m_wstrOut;
  EXPECT_NE(nullptr, CVLMCommon::m_TableItemMgr.Query(501001));  // loaded before the fault
  EXPECT_EQ(nullptr, CVLMCommon::m_TableItemMgr.Query(401001));  // never read
}

TEST_F(ItemTable, BindFlagsOfMountsAndDivineItems) {
  struct Case {
    uint32_t sort, id;
    size_t column;
    const wchar_t* cell;
    bool ok;
    std::wstring text;
  } cases[] = {
      {7, 701001, 15, L"1", true, L""},
      {7, 701001, 15, L"2", false, L"坐骑[701001]的 装备是绑定[2] 只能是set(0,1)\n"},
      {10, 1001001, 16, L"1", true, L""},
      {10, 1001001, 16, L"3", false, L"神器1001001 装备时绑定只能填0 或者 1\n"},
      {5, 501001, tzt::EquipCol::kBind, L"2", false, L"装备[501001]的 装备是绑定[2] 只能是set(0,1)\n"},
  };
  // The flag sits in column 15 for mounts and in 16 for divine items, where 15 holds the divine
  // value.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    ItemFiles f = ItemFiles::Empty();
    TableRow row = RowOfSort(c.sort, c.id, L"x");
    row[c.column] = c.cell;
    FileOfSort(f, c.sort).Row(row);
    EXPECT_EQ(c.ok, LoadItems(f)) << m_wstrOut;
    if (c.ok) {
      const CVLMCommon_Table_Item* item = CVLMCommon::m_TableItemMgr.Query(c.id);
      // Only sorts 7 and 10 have cases that load; a good case for equipment would need its own
      // branch, as the cast would otherwise treat the row as a divine item.
      const bool bind = c.sort == 7 ? static_cast<const CVLMCommon_Table_ItemZuoQi*>(item)->m_bBindOnEquip
                                    : static_cast<const CVLMCommon_Table_ItemShenQi*>(item)->m_bBindOnEquip;
      EXPECT_TRUE(bind);
    } else {
      EXPECT_TRUE(Contains(m_wstrOut, c.text)) << m_wstrOut;
    }
    CVLMCommon::m_TableItemMgr.Quit();
  }
}

TEST_F(ItemTable, ColourBelowSixOnly) {
  struct Case {
    const wchar_t* cell;
    bool ok;
  } cases[] = {{L"5", true}, {L"6", false}, {L"9", false}, {L"-1", false}};
  // 5 is the last colour accepted and 6 the first refused; a negative cell fails as well.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    ItemFiles f = ItemFiles::Empty();
    TableRow row = tzt::EquipRow(501001);
    row[tzt::EquipCol::kColour] = c.cell;
    f.equip.Row(row);
    EXPECT_EQ(c.ok, LoadItems(f));
    // The message names the bound, whatever the cell held.
    if (!c.ok) {
      EXPECT_TRUE(Contains(m_wstrOut, L"装备[501001]的颜色最大值[6]\n")) << m_wstrOut;
    }
    CVLMCommon::m_TableItemMgr.Quit();
  }
}

TEST_F(ItemTable, WearingPlacesBySubSort) {
  // The types without places include the neighbours of the valid runs: 10 after 9, 20 and 26
  // around 21 to 25, 40 and 44 around 41 to 43. Sub-sorts 3 and 4 cross over to places 4 and 3,
  // and 5 has two places.
  struct Case {
    uint32_t subSort;
    std::vector<uint32_t> places;  // empty: unknown equipment type
  } cases[] = {
      {1, {1}}, {2, {2}},   {3, {4}},   {4, {3}},   {5, {6, 7}}, {6, {9}},   {7, {8}}, {8, {10}},
      {9, {5}}, {21, {11}}, {23, {11}}, {25, {11}}, {41, {14}},  {43, {14}}, {0, {}},  {10, {}},
      {12, {}}, {20, {}},   {26, {}},   {40, {}},   {44, {}},    {99, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subSort);
    const uint32_t id = 500000 + c.subSort * 1000 + 1;
    ItemFiles f = ItemFiles::Empty();
    f.equip.Row(tzt::EquipRow(id));
    const bool ok = LoadItems(f);
    EXPECT_EQ(!c.places.empty(), ok);
    auto* row = static_cast<const CVLMCommon_Table_ItemEquip*>(CVLMCommon::m_TableItemMgr.Query(id));
    ASSERT_NE(nullptr, row);  // an unknown type fails after the row is stored
    if (ok) {
      EXPECT_EQ(c.places.size(), row->m_bySlotCount);
      EXPECT_EQ(c.places, std::vector<uint32_t>(row->m_Slots.Data(), row->m_Slots.Data() + row->m_Slots.Size()));
    } else {
      EXPECT_TRUE(Contains(m_wstrOut, L"未知装备[" + std::to_wstring(id) + L"]类型 \n")) << m_wstrOut;
    }
    CVLMCommon::m_TableItemMgr.Quit();
  }
}

// Expendables of sub-sort 38 take an entrant name from the settings table.
class EntrantNames : public tzt::ItemTableTest {
protected:
  // The contest names live in a shared table, so the old list is kept for TearDown. The new one
  // holds 32 names, and position 1 is 选手1.
  void SetUp() override {
    tzt::ItemTableTest::SetUp();
    m_Saved = CVLMCommon::m_TableConfig.m_vecContestNames;
    CVLMCommon::m_TableConfig.m_vecContestNames.clear();
    for (int i = 1; i <= 32; ++i) CVLMCommon::m_TableConfig.m_vecContestNames.push_back(L"选手" + std::to_wstring(i));
  }
  // Runs after a failed assertion too, so later tests find the names as they were before.
  void TearDown() override {
    CVLMCommon::m_TableConfig.m_vecContestNames = m_Saved;
    tzt::ItemTableTest::TearDown();
  }
  std::vector<std::wstring> m_Saved;
};

TEST_F(EntrantNames, FormatAndPositionAreBounded) {
  // The last digits of the id are the entrant's position, counted from 1: 338005 is sort 3,
  // sub-sort 38, position 5 and so takes the fifth name. Both %s and %1% stand for the name. A
  // case with warned set still loads; the item then keeps what the format gave, with nothing in
  // the place of a name that was not found.
  struct Case {
    uint32_t id;
    const wchar_t* format;
    std::wstring name;
    bool warned;
  } cases[] = {
      {338005, L"%s号的支持卡", L"选手5号的支持卡", false},
      {338001, L"%1%!", L"选手1!", false},
      {338032, L"给%s", L"给选手32", false},
      {338000, L"给%s", L"给", true},  // position 0: no entrant
      {338033, L"给%s", L"给", true},  // past the 32 names
      {338099, L"%s", L"", true},
      {338002, L"%s和%s", L"选手2和", true},  // a second directive stays empty
      {338003, L"无参数", L"无参数", true},   // the argument is dropped
      {338004, L"坏%", L"坏%", true},         // ill-formed: used as far as it goes
      {338006, L"100%%", L"100%", true},
      {301005, L"%s号", L"%s号", false},  // another sub-sort keeps its name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ItemFiles f = ItemFiles::Empty();
    f.expend.Row(tzt::ExpendRow(c.id, c.format));
    ASSERT_TRUE(LoadItems(f)) << m_wstrOut;
    EXPECT_EQ(c.name, CVLMCommon::m_TableItemMgr.Query(c.id)->m_wstrName);
    // Compares with warned instead of only looking for the text, so an unwanted warning in a good
    // case fails too.
    EXPECT_EQ(c.warned,
              Contains(m_wstrOut, L"[WARN] CVLMCommon_Table_ItemExpend::EntrantName: item " + std::to_wstring(c.id)))
        << m_wstrOut;
    CVLMCommon::m_TableItemMgr.Quit();
  }
}

TEST_F(EntrantNames, ShortEntrantListIsBounded) {
  // TearDown restores the full list. With three names left, 338003 is the last id that finds one
  // and 338004 is one past the end.
  CVLMCommon::m_TableConfig.m_vecContestNames.resize(3);
  EXPECT_EQ(L"给选手3", CVLMCommon_Table_ItemExpend::EntrantName(338003, L"给%s"));
  std::wstring name;
  // EntrantName is called directly, without loading an item table, so the warning has to be caught
  // from the console here.
  const std::wstring out = tzt::ConsoleOf([&] { name = CVLMCommon_Table_ItemExpend::EntrantName(338004, L"给%s"); });
  EXPECT_EQ(L"给", name);
  EXPECT_TRUE(Contains(out, L"item 338004 names entrant 4, the list holds 3")) << out;
}

}  // namespace
