#pragma once
// The demo world's rows of the generated tables, one unit per feature of the scripted world
// (as the server side has one unit per feature in tests/support/gameserver/): each unit adds
// its quests, shop goods, mall goods and NPC functions here and edits no other unit's rows.
//
// Adding a unit: a file TableGen_Demo_<Feature>.cpp (built by the glob of this folder) that
// defines void DemoRows_<Feature>(DemoRows&), its declaration below and its line in the list
// of TableGen_DemoRows.cpp. The writers (WriteShopTables, WriteTaskTables) append every
// unit's rows, in the list's order, after the rows of their own.
#include <string>
#include <vector>

#include "TableGen_Shop.h"

namespace tzt {

struct DemoRows {
  // common/Task.txt and common/TaskStep.txt rows (QuestRow, QuestStepRow of TableGen_Task.h).
  std::vector<std::vector<std::wstring>> quests, questSteps;
  // common/ShopItem.txt: what an NPC's shop exchanges.
  std::vector<ShopItemRow> shopGoods;
  // common/shangcheng.txt: the mall's goods.
  std::vector<ShangChengRow> mall;
  // common/NPCTalkMenu.txt: the NPC functions (kind, title, text).
  std::vector<std::vector<std::wstring>> npcFunctions;
};

typedef void (*DemoRowsMaker)(DemoRows& rows);
struct DemoRowsUnit {
  const char* name;
  DemoRowsMaker make;
};

// The units' makers (one line per unit).
void DemoRows_Shop(DemoRows& rows);
void DemoRows_CashShop(DemoRows& rows);

// The list of units, in the order their rows are appended.
const std::vector<DemoRowsUnit>& DemoRowsUnits();
// Every unit's rows, in the list's order.
const DemoRows& AllDemoRows();

}  // namespace tzt
