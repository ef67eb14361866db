// The shop's rows of the demo world (its server side: tests/support/gameserver/TestWorld_Shop.cpp,
// whose NPC sells the potion for 20): the potion among the mall's goods at the same price,
// and the two goods of the shop NPC's exchange shop (kDemoExchangeShop): a bound hat for two
// potions and an unbound potion for a hat. The world knows them as rows 1 and 2 of the
// exchange table, after the table's own row.
#include "TableGen_DemoRows.h"

namespace tzt {

void DemoRows_Shop(DemoRows& rows) {
  ShangChengRow potion;
  potion.itemTypeID = 301001;
  potion.price = 20;
  potion.name = L"药水";
  rows.mall.push_back(potion);
  const std::wstring shop = std::to_wstring(kDemoExchangeShop);
  rows.shopGoods.push_back({301001, 2, 501001, 1, shop});
  rows.shopGoods.push_back({501001, 1, 301001, 0, shop});
}

}  // namespace tzt
