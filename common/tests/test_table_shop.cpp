// The exchange shop and the own-shop list.
#include <gtest/gtest.h>

#include "TableGen_DemoRows.h"
#include "TableGen_QiangHua.h"
#include "TableGen_Shop.h"
#include "VLMCommon_Table_BagOpenSlot.h"
#include "VLMCommon_Table_BaoXiang.h"
#include "VLMCommon_Table_EquipQiangHuaZhuanYi_Cost.h"
#include "VLMCommon_Table_EquipQiangHuaZhuanYi_GaiLv.h"
#include "VLMCommon_Table_EquipQiangHua_Base.h"
#include "VLMCommon_Table_EquipQiangHua_Cost.h"
#include "VLMCommon_Table_ItemHeCheng.h"
#include "VLMCommon_Table_ShangCheng.h"
#include "VLMCommon_Table_ShopItem.h"
#include "VLMCommon_Table_ShopSelf.h"
#include "VLMCommon_Table_YaoQianShu.h"
#include "VLMCommon_Table_ZhuangBeiChaiJie.h"
#include "VLMCommon_Table_ZhuangBeiChouHun_Cost.h"
#include "VLMCommon_Table_ZhuangBeiFuHun_Cost.h"
#include "VLMCommon_Table_ZhuangBeiGaiZao_GaiLv.h"
#include "test_table_item_support.h"
#include "test_table_qianghua_support.h"

namespace {

// The base class supplies the folder and the item tables. Init only reads a shop's own file, while
// CheckTable looks its ids up among the items, so a test that checks must call LoadItems first.
class Shop : public tzt::ItemTableTest {
protected:
  bool LoadExchange(const std::vector<tzt::ShopItemRow>& rows) {
    EXPECT_TRUE(tzt::WriteTable(Dir() + "/common/ShopItem.txt", tzt::MakeShopItem(rows)));
    return m_Exchange.Init();
  }
  bool LoadOwnShop(const std::vector<uint32_t>& ids) {
    EXPECT_TRUE(tzt::WriteTable(Dir() + "/common/ShopSelf.txt", tzt::MakeShopSelf(ids)));
    return m_OwnShop.Init();
  }
  CVLMCommon_Table_ShopItemMgr m_Exchange;
  CVLMCommon_Table_ShopSelfMgr m_OwnShop;
};

TEST_F(Shop, ShopListsNameShopsByEntryIndex) {
  // The last cell lists the shops that offer the row, split at slashes. The empty part in "3//5"
  // is skipped and the repeated 7 counts once. A cell of exactly "0" puts row 2 in no shop,
  // whereas "00" and "0/7/7" do put their rows in shop 0.
  ASSERT_TRUE(LoadExchange({{601001, 70000, 501001, 0, L"5/3"},
                            {601001, 2, 501001, 7, L"3//5"},
                            {601001, 3, 501001, 1, L"0"},
                            {601001, 4, 501001, 1, L"00"},
                            {601001, 5, 501001, 1, L"0/7/7"}}));
  const ShopItem::CItem& first = m_Exchange.Query(0);
  EXPECT_EQ(601001u, first.m_dwNeedItemTypeID);
  EXPECT_EQ(static_cast<uint16_t>(70000), first.m_wNeedCount);  // kept in 16 bits
  EXPECT_EQ(501001u, first.m_dwItemTypeID);
  EXPECT_FALSE(first.m_bBind);
  // A bind cell of 7 counts as bound; the flag is not limited to 1.
  EXPECT_TRUE(m_Exchange.Query(1).m_bBind);
  struct Case {
    uint32_t shop;
    std::set<uint32_t> entries;
  } cases[] = {{3, {0, 1}}, {5, {0, 1}}, {0, {3, 4}}, {7, {4}}, {9, {}}};
  // Both queries must agree for each of the five entries. Shop 9 is named by no row and gives an
  // empty set.
  for (const Case& c : cases) {
    EXPECT_EQ(c.entries, m_Exchange.QueryItemIDs(c.shop)) << c.shop;
    for (uint32_t i = 0; i < 5; ++i)
      EXPECT_EQ(c.entries.count(i) != 0, m_Exchange.Have(c.shop, i)) << c.shop << " " << i;
  }
}

TEST_F(Shop, ExchangeCheckFindsWhatTheLoadLetThrough) {
  ASSERT_TRUE(LoadItems(tzt::ItemFiles::OnePerKind())) << m_wstrOut;
  struct Case {
    const char* name;
    tzt::ShopItemRow row;
    const wchar_t* message;  // null: passes
  } cases[] = {
      {"valid", {601001, 1, 501001, 1, L"1"}, nullptr},
      {"count 0", {601001, 0, 501001, 1, L"1"}, L"行[3] 物品[601001]需要个数必须>0"},
      {"unknown required", {609999, 1, 501001, 1, L"1"}, L"行[3] 需要的物品[609999]未找到"},
      {"unknown obtained", {601001, 1, 509999, 1, L"1"}, L"行[3] 获得物品[509999]未找到"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVLMCommon_Table_ShopItemMgr mgr;
    // A valid row goes first, so the row under test is the second one and is reported as row 3.
    ASSERT_TRUE(
        tzt::WriteTable(Dir() + "/common/ShopItem.txt", tzt::MakeShopItem({{301001, 1, 401001, 0, L"0"}, c.row})));
    // Init accepts all four cases, even a count of 0; these faults come to light only in
    // CheckTable.
    ASSERT_TRUE(mgr.Init());
    tzt::LogCapture log;
    EXPECT_EQ(c.message == nullptr, mgr.CheckTable());
    if (c.message) {
      EXPECT_NE(std::wstring::npos, log.Take().find(c.message));
    }
  }
}

// CheckTable changes the manager. Before it, Count and Query serve the raw ids and QueryTable
// gives null; after it, the ids are gone and QueryTable gives the item rows.
TEST_F(Shop, OwnShopCheckTurnsIdsIntoRows) {
  ASSERT_TRUE(LoadItems(tzt::ItemFiles::OnePerKind())) << m_wstrOut;
  ASSERT_TRUE(LoadOwnShop({601001, 301001, 501001}));
  ASSERT_EQ(3u, m_OwnShop.Count());
  EXPECT_EQ(301001u, m_OwnShop.Query(1));
  EXPECT_EQ(nullptr, m_OwnShop.QueryTable(0));
  ASSERT_TRUE(m_OwnShop.CheckTable());
  EXPECT_EQ(0u, m_OwnShop.Count());
  // This is the order of the file, not sorted by id, so the positions in the shop survive the
  // conversion.
  const uint32_t order[] = {601001, 301001, 501001};
  for (uint32_t i = 0; i < 3; ++i) {
    ASSERT_NE(nullptr, m_OwnShop.QueryTable(i));
    EXPECT_EQ(order[i], m_OwnShop.QueryTable(i)->m_dwTypeID);
  }
  EXPECT_EQ(nullptr, m_OwnShop.QueryTable(3));
}

// A failed check leaves the manager half converted: the items before the missing id can be queried
// as rows, and all four ids are still counted.
TEST_F(Shop, OwnShopCheckStopsAtAMissingId) {
  ASSERT_TRUE(LoadItems(tzt::ItemFiles::OnePerKind())) << m_wstrOut;
  ASSERT_TRUE(LoadOwnShop({601001, 301001, 609999, 501001}));
  tzt::LogCapture log;
  EXPECT_FALSE(m_OwnShop.CheckTable());
  EXPECT_NE(std::wstring::npos, log.Take().find(L"未找到物品[609999]"));
  EXPECT_EQ(4u, m_OwnShop.Count());
  EXPECT_NE(nullptr, m_OwnShop.QueryTable(1));
  EXPECT_EQ(nullptr, m_OwnShop.QueryTable(2));
}

TEST_F(Shop, MissingFilesFail) {
  tzt::LogCapture log;
  EXPECT_FALSE(m_Exchange.Init());
  EXPECT_FALSE(m_OwnShop.Init());
  // Take empties the queue, so the text is fetched once and searched for both messages.
  const std::wstring text = log.Take();
  EXPECT_NE(std::wstring::npos, text.find(L"ShopItem.txt]读取出错"));
  EXPECT_NE(std::wstring::npos, text.find(L"ShopSelf.txt]读取出错"));
}

// The generated files of the forging and shop tables load and pass every check.
TEST_F(Shop, GeneratedTablesLoadAndCheck) {
  ASSERT_TRUE(LoadItems(tzt::ItemFiles::OnePerKind())) << m_wstrOut;
  const std::vector<uint32_t> ids = {501001, 401001, 701001};  // single items
  ASSERT_TRUE(tzt::WriteQiangHuaTables(Dir(), ids));
  ASSERT_TRUE(tzt::WriteShopTables(Dir(), ids));
  // These chance lists are static and outlive a test. They are cleared before loading, so that
  // rows from another test cannot mix in, and again afterwards, so that none are left behind.
  CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr::ms_GaiLvs.clear();
  CVLMCommon_Table_EquipQiangHuaZhuanYi_GaiLvMgr::ms_GaiLvs.clear();
  EXPECT_TRUE(CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr::Init());
  EXPECT_TRUE(CVLMCommon_Table_EquipQiangHuaZhuanYi_GaiLvMgr::Init());
  CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr::ms_GaiLvs.clear();
  CVLMCommon_Table_EquipQiangHuaZhuanYi_GaiLvMgr::ms_GaiLvs.clear();
  EXPECT_TRUE(CVLMCommon_Table_EquipQiangHua_CostMgr().Init());
  EXPECT_TRUE(CVLMCommon_Table_EquipQiangHuaZhuanYi_CostMgr().Init());
  CVLMCommon_Table_EquipQiangHua_Base_Mgr base;
  // The && runs CheckTable only on a table that has loaded.
  EXPECT_TRUE(base.Init() && base.CheckTable());
  EXPECT_EQ(1, CVLMCommon_Table_ZhuangBeiChouHun_CostMgr().Init());
  EXPECT_EQ(1, CVLMCommon_Table_ZhuangBeiFuHun_CostMgr().Init());
  CVLMCommon_Table_ZhuangBeiChaiJieMgr chaiJie;
  EXPECT_TRUE(chaiJie.Init() && chaiJie.CheckTable());
  // This check is static and takes no manager, so the table is loaded into the facade's own one
  // and cleared again afterwards.
  ASSERT_TRUE(CVLMCommon::m_ItemHeChengMgr.Init());
  EXPECT_TRUE(CVLMCommon_Table_ItemHeChengMgr::CheckTable());
  CVLMCommon::m_ItemHeChengMgr.clear();

  CVLMCommon_Table_ShangChengMgr mall;
  EXPECT_TRUE(mall.Init() && mall.CheckTable(1));
  EXPECT_TRUE(m_Exchange.Init() && m_Exchange.CheckTable());
  EXPECT_TRUE(m_OwnShop.Init() && m_OwnShop.CheckTable());
  EXPECT_TRUE(CVLMCommon_Table_BagOpenSlotMgr().Init());
  CVLMCommon_Table_YaoQianShuMgr tree;
  EXPECT_TRUE(tree.Init() && tree.CheckTable());
  CVLMCommon_Table_BaoXiangMgr chests;
  EXPECT_TRUE(chests.Init() && chests.CheckTable());
}

// The demo world's units (TableGen_DemoRows.cpp) each add their rows after the tables' own,
// in the list's order: here the mall's goods, read back by the mall's table.
TEST_F(Shop, TheDemoWorldUnitsAddTheirMallGoodsAfterTheTablesOwnInListOrder) {
  ASSERT_TRUE(LoadItems(tzt::ItemFiles::OnePerKind())) << m_wstrOut;
  const std::vector<uint32_t> ids = {501001, 401001, 701001};
  ASSERT_TRUE(tzt::WriteShopTables(Dir(), ids));
  std::vector<uint32_t> want;
  // The expected goods come from running each unit alone on a fresh DemoRows, in list order, so no
  // other unit's rows can slip into its share.
  for (const tzt::DemoRowsUnit& unit : tzt::DemoRowsUnits()) {
    tzt::DemoRows one;
    unit.make(one);
    for (const tzt::ShangChengRow& row : one.mall) want.push_back(row.itemTypeID);
  }
  // With no goods expected, the loop below would compare nothing and still pass.
  ASSERT_FALSE(want.empty()) << "the shop's unit sells the potion in the mall";
  CVLMCommon_Table_ShangChengMgr mall;
  ASSERT_TRUE(mall.Init() && mall.CheckTable(1));
  // The table's own two rows come first, so the first demo good is at index 2.
  ASSERT_EQ(mall.size(), 2u + want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(mall.GetData(static_cast<uint32_t>(2 + i)).m_dwItemTypeID, want[i]) << i;
  // Collecting all units at once must give the same number of mall rows as running them one by
  // one.
  EXPECT_EQ(tzt::AllDemoRows().mall.size(), want.size());
}

}  // namespace
