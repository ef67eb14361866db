// The mall table: sale windows per game server, paging by page type, discounts and the
// load faults.
#include <gtest/gtest.h>

#include "TableGen_Shop.h"
#include "VLMCommon_Table_ShangCheng.h"
#include "test_table_qianghua_support.h"

namespace {

using Page = CVLMCommon_ShangCheng::PAGE_TYPE;
// The page types are made from the numbers used in the table's page column; Row writes page 0
// unless told otherwise.
const Page kPage0 = static_cast<Page>(0);
const Page kPage1 = static_cast<Page>(1);

// Each entry of servers is a triple of GSID, begin and end. The page is passed as text so that a
// test can also write a value such as -2, which the load must refuse.
tzt::ShangChengRow Row(uint32_t item, uint32_t begin, uint32_t end, std::vector<std::vector<uint32_t>> servers = {},
                       const wchar_t* page = L"0") {
  tzt::ShangChengRow row;
  row.itemTypeID = item;
  row.begin = begin;
  row.end = end;
  row.servers = std::move(servers);
  row.pageType = page;
  return row;
}

// Load may be called once the rows are built, and it writes the file before Init reads it. An
// ASSERT failing inside Write leaves only Write, so Init would still run.
class ShangCheng : public ::testing::Test {
protected:
  bool Load(const std::vector<tzt::ShangChengRow>& rows) {
    m_Dir.Write("shangcheng.txt", tzt::MakeShangCheng(rows));
    return m_Mgr.Init();
  }
  tzt::CommonTableDir m_Dir;
  CVLMCommon_Table_ShangChengMgr m_Mgr;
};

TEST_F(ShangCheng, SellTimeChoosesTheServersWindowOrTheDefault) {
  // The middle triple has GSID 0 and counts as an empty slot: choosing server 0 gives the default
  // 10 to 20, not 5 to 5. The slot after it, for server 9, is still read.
  ASSERT_TRUE(Load({Row(1, 10, 20),  // no server windows
                    Row(2, 10, 20, {{7, 100, 200}, {0, 5, 5}, {9, 300, 400}})}));
  ASSERT_EQ(2u, m_Mgr.size());
  EXPECT_EQ(1u, m_Mgr.GetData(1).m_dwIndex);
  // Until a server is chosen every window is (0, 0).
  EXPECT_EQ(nullptr, m_Mgr.GetDataByPageType(0, kPage0, 15));
  struct Case {
    uint32_t gsid;
    uint32_t row2Begin, row2End;
  } cases[] = {{7, 100, 200}, {9, 300, 400}, {8, 10, 20}, {0, 10, 20}};
  // The same manager is switched four times, so each SetSellTime must start from the loaded rows.
  // After server 9 has set 300 to 400, server 8 has to bring back 10 to 20.
  for (const Case& c : cases) {
    m_Mgr.SetSellTime(c.gsid);
    EXPECT_EQ(10u, m_Mgr.GetData(0).m_dwSellTime[0]) << c.gsid;
    EXPECT_EQ(20u, m_Mgr.GetData(0).m_dwSellTime[1]) << c.gsid;
    EXPECT_EQ(c.row2Begin, m_Mgr.GetData(1).m_dwSellTime[0]) << c.gsid;
    EXPECT_EQ(c.row2End, m_Mgr.GetData(1).m_dwSellTime[1]) << c.gsid;
  }
}

TEST_F(ShangCheng, PagingCountsOpenRowsOfThePage) {
  ASSERT_TRUE(Load({Row(1, 10, 20), Row(2, 30, 40), Row(3, 10, 20, {}, L"1"), Row(4, 0, 0xFFFFFFFFu)}));
  m_Mgr.SetSellTime(1);
  EXPECT_EQ(3u, m_Mgr.GetPageItemCount(kPage0));  // closed windows count too
  EXPECT_EQ(1u, m_Mgr.GetPageItemCount(kPage1));
  // k counts only the rows of the page that are open at now. At 15 these are items 1 and 4, so k 1
  // gives item 4 and k 2 gives null, although GetPageItemCount says 3.
  struct Case {
    uint32_t k, now;
    uint32_t item;  // 0: none
  } cases[] = {
      {0, 15, 1}, {1, 15, 4}, {2, 15, 0},  // row 2 is closed at 15
      {0, 20, 1},                          // the end is inside the window
      {0, 35, 2}, {1, 35, 4}, {0, 50, 4}, {1, 50, 0},
  };
  for (const Case& c : cases) {
    const CVLMCommon_Table_ShangCheng* row = m_Mgr.GetDataByPageType(c.k, kPage0, c.now);
    EXPECT_EQ(c.item, row ? row->m_dwItemTypeID : 0u) << "k " << c.k << " now " << c.now;
  }
  // The begin is inside the window as well: row 3 opens at 10 and is found at 10.
  EXPECT_EQ(3u, m_Mgr.GetDataByPageType(0, kPage1, 10)->m_dwItemTypeID);
  EXPECT_EQ(&m_Mgr.GetData(1), m_Mgr.GetDataByItemTypeID(2));
  EXPECT_EQ(nullptr, m_Mgr.GetDataByItemTypeID(5));
  // Indexes start at 0, so 3 is the last of the four rows.
  EXPECT_TRUE(m_Mgr.CheckIndex(3));
  EXPECT_FALSE(m_Mgr.CheckIndex(4));
}

TEST_F(ShangCheng, Discounts) {
  tzt::ShangChengRow plain = Row(1, 0, 1);
  tzt::ShangChengRow cheaper = Row(2, 0, 1);
  cheaper.prices = {100, 100, 80};
  tzt::ShangChengRow labelled = Row(3, 0, 1);
  labelled.goodsType = L"2";
  ASSERT_TRUE(Load({plain, cheaper, labelled}));
  // The price 80 at index 2 lies below the two 100s before it and counts as a discount. Goods type
  // 2 counts as one at either index tried, even at 7, where the cheaper row gives false.
  struct Case {
    uint32_t row;
    uint8_t index;
    bool discount;
  } cases[] = {{0, 0, false}, {0, 6, false}, {1, 1, false}, {1, 2, true}, {1, 7, false}, {2, 0, true}, {2, 7, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.discount, m_Mgr.GetData(c.row).IsDiscount(c.index)) << c.row << " " << int(c.index);
  }
}

TEST_F(ShangCheng, LoadFaults) {
  tzt::ShangChengRow badBind = Row(1, 0, 1);
  badBind.bind = 2;
  tzt::ShangChengRow twice = Row(1, 0, 1, {{7, 1, 2}, {0, 0, 0}, {7, 3, 4}});
  tzt::ShangChengRow goods5 = Row(1, 0, 1);
  goods5.goodsType = L"5";
  tzt::ShangChengRow goodsNegative = Row(1, 0, 1);
  goodsNegative.goodsType = L"-1";
  tzt::ShangChengRow page5 = Row(1, 0, 1, {}, L"5");
  tzt::ShangChengRow pageNegative = Row(1, 0, 1, {}, L"-2");
  struct Case {
    const char* name;
    tzt::ShangChengRow row;
    const wchar_t* message;
  } cases[] = {
      {"bind 2", badBind, L"表第[3]行 b购买后是否绑定[2]只能是[0,1]"},
      {"GSID twice", twice, L"表第[3]行 售卖时间[2]的GSID[7]已有"},
      {"goods type 5", goods5, L"表第[3]行 b错误的商品类型[5]"},
      {"goods type -1", goodsNegative, L"b错误的商品类型[4294967295]"},
      {"page type 5", page5, L"表第[3]行 b错误的分页类型[5]"},
      {"page type -2", pageNegative, L"b错误的分页类型[4294967294]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVLMCommon_Table_ShangChengMgr mgr;
    m_Dir.Write("shangcheng.txt", tzt::MakeShangCheng({Row(9, 0, 1), c.row}));
    // Constructing the capture drops the lines queued so far, so the message found below comes
    // from this case's Init.
    tzt::LogCapture log;
    EXPECT_FALSE(mgr.Init());
    EXPECT_NE(std::wstring::npos, log.Take().find(c.message));
    EXPECT_EQ(1u, mgr.size());  // the good first row stays
  }
  // 4 is the highest goods type and page type tried that loads; 5 is refused for both.
  tzt::ShangChengRow top = Row(1, 0, 1, {}, L"4");
  top.goodsType = L"4";
  EXPECT_TRUE(Load({top}));
}

}  // namespace
