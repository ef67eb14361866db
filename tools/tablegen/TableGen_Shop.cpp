/*
 * Builds the shop and economy tables as text and saves them under tableDir/common/. Each Make*
 * function turns row structures, a list of ids or just a row count into a table of fixed width.
 * WriteShopTables prepares two mall rows of its own, derives exchange and chest rows from itemIDs,
 * appends the demo world's rows, and only then generates and writes the files one after another.
 */
#include "TableGen_Shop.h"

#include "TableGen_DemoRows.h"

namespace tzt {

namespace {

std::wstring N(uint64_t v) { return std::to_wstring(v); }

}  // namespace

TableText MakeShangCheng(const std::vector<ShangChengRow>& rows) {
  // The 27 cells are 3 for item, bind and price, 7 prices, 2 for the window, 4 * 3 for servers and
  // 3 texts.
  TableText t = TableText::WithColumns(27);
  for (const ShangChengRow& row : rows) {
    std::vector<std::wstring> cells = {N(row.itemTypeID), N(row.bind), N(row.price)};
    // A price of 100 with prices {80} gives 80 and then six times 100; entries after the seventh
    // are ignored.
    for (size_t i = 0; i < 7; ++i) cells.push_back(N(i < row.prices.size() ? row.prices[i] : row.price));
    cells.push_back(N(row.begin));
    cells.push_back(N(row.end));
    for (size_t s = 0; s < 4; ++s) {
      for (size_t c = 0; c < 3; ++c) {
        // The slot index is tested before servers[s] is read, so both a missing slot and a short
        // one are filled with 0.
        cells.push_back(s < row.servers.size() && c < row.servers[s].size() ? N(row.servers[s][c]) : L"0");
      }
    }
    cells.push_back(row.goodsType);
    cells.push_back(row.pageType);
    cells.push_back(row.name);
    t.Row(cells);
  }
  return t;
}

TableText MakeShopItem(const std::vector<ShopItemRow>& rows) {
  TableText t = TableText::WithColumns(5);
  for (const ShopItemRow& row : rows) t.Row({N(row.needItem), N(row.needCount), N(row.item), N(row.bind), row.shops});
  return t;
}

TableText MakeShopSelf(const std::vector<uint32_t>& itemIDs) {
  TableText t = TableText::WithColumns(1);
  for (uint32_t id : itemIDs) t.Row({N(id)});
  return t;
}

TableText MakeBagOpenSlot(uint32_t rows) {
  TableText t = TableText::WithColumns(2);
  for (uint32_t k = 1; k <= rows; ++k) t.Row({N(k * 60), N(k)});
  return t;
}

TableText MakeYaoQianShuLevel(uint32_t rows) {
  // The level is not stored as a cell; it follows from the row's position, so the rows must stay
  // in ascending order.
  TableText t = TableText::WithColumns(2);
  for (uint32_t n = 1; n <= rows; ++n) t.Row({N(n * 100), N(n * 10)});
  return t;
}

TableText MakeYaoQianShuDayCount(uint32_t rows) {
  TableText t = TableText::WithColumns(2);
  for (uint32_t n = 1; n <= rows; ++n) t.Row({N(n * 1000), N(n * 100)});
  return t;
}

TableText MakeBaoXiang(const std::vector<BaoXiangRow>& rows) {
  TableText t = TableText::WithColumns(8);
  for (const BaoXiangRow& r : rows) {
    t.Row({N(r.chest), N(r.weight), N(r.item), N(r.count), N(r.flag), N(r.level), N(r.quality), N(r.value)});
  }
  return t;
}

bool WriteShopTables(const std::string& tableDir, const std::vector<uint32_t>& itemIDs) {
  const std::string common = tableDir + "/common/";
  std::vector<ShangChengRow> mall(2);
  mall[0].itemTypeID = 300001;
  mall[1].itemTypeID = 300002;
  mall[1].pageType = L"1";
  std::vector<ShopItemRow> exchange;
  std::vector<BaoXiangRow> chests;
  for (size_t i = 0; i < itemIDs.size(); ++i) {
    // Each id buys the next and the last wraps to the first: ids 10, 20, 30 give 10 for 20, 20 for
    // 30 and 30 for 10. A single id is exchanged for itself.
    exchange.push_back({itemIDs[i], 1, itemIDs[(i + 1) % itemIDs.size()], 1, L"1/2"});
    chests.push_back({1, 10, itemIDs[i], 1, 0, 0, 0, 0});
  }
  // The demo world's units add theirs.
  const DemoRows& demo = AllDemoRows();
  // The demo rows go in whatever itemIDs holds, and behind the rows above, whose positions
  // therefore do not depend on them.
  mall.insert(mall.end(), demo.mall.begin(), demo.mall.end());
  exchange.insert(exchange.end(), demo.shopGoods.begin(), demo.shopGoods.end());
  return WriteTable(common + "shangcheng.txt", MakeShangCheng(mall)) &&
         WriteTable(common + "ShopItem.txt", MakeShopItem(exchange)) &&
         WriteTable(common + "ShopSelf.txt", MakeShopSelf(itemIDs)) &&
         WriteTable(common + "BagOpenSlot.txt", MakeBagOpenSlot()) &&
         WriteTable(common + "YaoQianShu_Level2Money.txt", MakeYaoQianShuLevel()) &&
         WriteTable(common + "YaoQianShu_DayCount2Money.txt", MakeYaoQianShuDayCount()) &&
         WriteTable(common + "BaoXiang.txt", MakeBaoXiang(chests));
}

}  // namespace tzt
