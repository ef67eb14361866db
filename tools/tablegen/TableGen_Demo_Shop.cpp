// The shop's rows of the demo world (its server side: tests/support/gameserver/TestWorld_Shop.cpp,
// whose NPC sells the potion for 20): the potion among the mall's goods at the same price.
#include "TableGen_DemoRows.h"

namespace tzt {

void DemoRows_Shop(DemoRows& rows) {
  ShangChengRow potion;
  potion.itemTypeID = 301001;
  potion.price = 20;
  potion.name = L"药水";
  rows.mall.push_back(potion);
}

}  // namespace tzt
