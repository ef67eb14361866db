#pragma once
// Generators of valid files for the forging tables: strengthening costs and transfer
// costs, the remodel and transfer chances, the base-attribute rules, the soul costs, the
// dismantling outputs and the synthesis recipes. Each Make* gives the table's text; Write*
// writes it where the table loader looks, under a table folder ("<dir>/common/...").
#include <cstdint>
#include <string>
#include <vector>

#include "TableSupport.h"

namespace tzt {

// A strengthening cost row: sub-sort, colour, level band and the 20 step costs.
struct QiangHuaCostRow {
  uint32_t subSort, color, band;
  std::vector<uint32_t> costs;  // reclaim levels 0-19; missing ones are written as level + 1
};
// 23 columns; the default rows price sub-sorts 5 and 21, colour 3, bands 1-2 with
// cost (band * 1000 + level + 1).
TableText MakeQiangHuaCost(const std::vector<QiangHuaCostRow>& rows = {});

// A chance row (a, b, c, chance) as the file holds it; the remodel table's columns are
// sub-sort, material index, reclaim level.
struct GaiLvRow {
  uint32_t a, b, c;
  std::wstring chance;
};
TableText MakeGaiLv(const std::vector<GaiLvRow>& rows);

// The three rule files of the base attributes: attribute 0 kind 0 (steps), attributes 1
// and 2 kind 1 (rising ratios), attributes 3 and 4 kind 2 (values), every level given.
struct QiangHuaBaseFiles {
  TableText kind0, kind1, kind2;
};
QiangHuaBaseFiles MakeQiangHuaBase();

// Soul costs by level bracket 0..count-1: (jewellery, weapon, armour) =
// (100 + b, 200 + b, 300 + b).
TableText MakeHunCost(uint32_t brackets = 10);

// One dismantling row: sub-sort, reclaim level, up to six (type id, count) outputs.
struct ChaiJieRow {
  uint32_t subSort, level;
  std::vector<std::pair<uint32_t, uint32_t>> outputs;
};
TableText MakeChaiJie(const std::vector<ChaiJieRow>& rows);

// One recipe: id, product, substitute, up to seven (type id, count) materials.
struct HeChengRow {
  uint32_t id, product, substitute;
  std::vector<std::pair<uint32_t, uint32_t>> materials;
};
TableText MakeHeCheng(const std::vector<HeChengRow>& rows);

// Writes a consistent set of all these tables under tableDir. The dismantling outputs and
// the recipes name the item type ids given (they must be items of stack count 1 for the
// dismantling check); without ids the dismantling and synthesis files hold no rows.
bool WriteQiangHuaTables(const std::string& tableDir, const std::vector<uint32_t>& itemIDs = {});

}  // namespace tzt
