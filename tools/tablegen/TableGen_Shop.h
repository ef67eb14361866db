#pragma once
// Generators of valid files for the shop and economy tables: the mall, the exchange
// shop, the own-shop list, the bag slots, the money tree and the treasure chests. Each
// Make* gives the table's text; WriteShopTables writes a consistent set where the loaders
// look, under a table folder ("<dir>/common/...").
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "TableSupport.h"

namespace tzt {

// The demo world's shop ids and items (its server side: tests/support/gameserver/): the
// mystery shop's renewal item (entry 1 of the configuration's item list) and the shop NPC's
// exchange shop, an NPC function of sort 16 whose goods are rows of the exchange table.
constexpr uint32_t kMysteryRenewItem = 318001;
constexpr uint32_t kDemoExchangeShop = 1600001;

// One mall row. A server slot with GSID 0 is empty.
struct ShangChengRow {
  uint32_t itemTypeID = 0;
  uint32_t bind = 0;
  uint32_t price = 100;
  std::vector<uint32_t> prices;                // seven; missing ones equal the normal price
  uint32_t begin = 0, end = 0xFFFFFFFFu;       // default window
  std::vector<std::vector<uint32_t>> servers;  // up to four (GSID, begin, end)
  std::wstring goodsType = L"0";
  std::wstring pageType = L"0";
  std::wstring name = L"商品";
};
TableText MakeShangCheng(const std::vector<ShangChengRow>& rows);

// One exchange row: required item, count, obtained item, bound, shop list text.
struct ShopItemRow {
  uint32_t needItem, needCount, item, bind;
  std::wstring shops;
};
TableText MakeShopItem(const std::vector<ShopItemRow>& rows);
TableText MakeShopSelf(const std::vector<uint32_t>& itemIDs);

// rows data rows; slot k waits k * 60 seconds and costs k.
TableText MakeBagOpenSlot(uint32_t rows = 147);
// rows data rows; level n gives money n * 100 and true energy n * 10.
TableText MakeYaoQianShuLevel(uint32_t rows = 69);
// rows data rows; use n costs n * 1000 with a free chance of n * 100 ten-thousandths.
TableText MakeYaoQianShuDayCount(uint32_t rows = 50);

// One chest entry: chest id, weight, item type id, count, flag, strengthening level,
// quality, value.
struct BaoXiangRow {
  uint32_t chest, weight, item, count, flag, level, quality, value;
};
TableText MakeBaoXiang(const std::vector<BaoXiangRow>& rows);

// Writes all six tables under tableDir. The exchange entries, the own-shop list and the
// chests name the item type ids given (for the chests: items that stack at least 1, no
// strengthening level, no quality); without ids those tables hold no rows.
bool WriteShopTables(const std::string& tableDir, const std::vector<uint32_t>& itemIDs = {});

}  // namespace tzt
