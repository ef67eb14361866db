// The cash shop's rows of the demo world (its server side: tests/support/gameserver/
// TestWorld_CashShop.cpp, which sells mall row 2, the shop's potion, at 20 and row 3, the hat,
// at 50): the hat among the mall's goods, after the shop's potion.
#include "TableGen_DemoRows.h"

namespace tzt {

void DemoRows_CashShop(DemoRows& rows) {
  ShangChengRow hat;
  hat.itemTypeID = 501001;
  hat.price = 50;
  hat.goodsType = L"1";
  hat.name = L"帽子";
  rows.mall.push_back(hat);
}

}  // namespace tzt
