/*
 * Builds the forging tables as text and saves them as a set under tableDir/common/. Each Make*
 * function fixes the column count, then hands over one list of cells per row in file order, with
 * numbers turned to text by N. WriteQiangHuaTables makes up the dismantling and recipe rows from
 * the item ids it is given, takes defaults for the cost tables, and passes each finished table to
 * WriteTable. The Make* functions share no state, so each can be called alone.
 */
#include "TableGen_QiangHua.h"

namespace tzt {

namespace {

std::wstring N(uint64_t v) { return std::to_wstring(v); }

}  // namespace

// An empty list selects four default rows, (5, 3, 1), (5, 3, 2), (21, 3, 1) and (21, 3, 2), so
// this function cannot give a table without rows.
TableText MakeQiangHuaCost(const std::vector<QiangHuaCostRow>& rows) {
  std::vector<QiangHuaCostRow> use = rows;
  if (use.empty()) {
    for (uint32_t subSort : {5u, 21u}) {
      for (uint32_t band = 1; band <= 2; ++band) use.push_back({subSort, 3, band, {}});
    }
    for (QiangHuaCostRow& row : use) {
      // The default rows start with no costs, so the first push lands on level 0. Band 2 runs from
      // 2001 at level 0 to 2020 at level 19.
      for (uint32_t level = 0; level < 20; ++level) row.costs.push_back(row.band * 1000 + level + 1);
    }
  }
  TableText t = TableText::WithColumns(23);
  for (const QiangHuaCostRow& row : use) {
    std::vector<std::wstring> cells = {N(row.subSort), N(row.color), N(row.band)};
    for (uint32_t level = 0; level < 20; ++level) {
      // Short lists are filled and long ones cut at 20, which with the three key cells keeps the
      // row at 23. Costs of {7} give 7, 2, 3 and so on up to 20.
      cells.push_back(N(level < row.costs.size() ? row.costs[level] : level + 1));
    }
    t.Row(cells);
  }
  return t;
}

TableText MakeGaiLv(const std::vector<GaiLvRow>& rows) {
  TableText t = TableText::WithColumns(4);
  for (const GaiLvRow& row : rows) t.Row({N(row.a), N(row.b), N(row.c), row.chance});
  return t;
}

QiangHuaBaseFiles MakeQiangHuaBase() {
  QiangHuaBaseFiles f{TableText::WithColumns(3), TableText::WithColumns(3), TableText::WithColumns(3)};
  f.kind0.Row({L"0", L"100", L"5"}).Row({L"0", L"200", L"10"}).Row({L"0", L"65535", L"20"});
  for (uint32_t attr = 1; attr <= 2; ++attr) {
    // The ratio is joined as text, so no floating-point formatting is involved: level 7 gives
    // 7.05.
    for (uint32_t level = 1; level <= 20; ++level) f.kind1.Row({N(attr), N(level), N(level) + L".05"});
  }
  for (uint32_t attr = 3; attr <= 4; ++attr) {
    for (uint32_t level = 1; level <= 20; ++level) f.kind2.Row({N(attr), N(level), N(level * attr)});
  }
  return f;
}

TableText MakeHunCost(uint32_t brackets) {
  TableText t = TableText::WithColumns(4);
  for (uint32_t b = 0; b < brackets; ++b) t.Row({N(b), N(100 + b), N(200 + b), N(300 + b)});
  return t;
}

TableText MakeChaiJie(const std::vector<ChaiJieRow>& rows) {
  // Two key cells and six pairs make 14. The loop below neither pads nor cuts: one output hands
  // Row four cells.
  TableText t = TableText::WithColumns(14);
  for (const ChaiJieRow& row : rows) {
    std::vector<std::wstring> cells = {N(row.subSort), N(row.level)};
    for (const auto& out : row.outputs) {
      cells.push_back(N(out.first));
      cells.push_back(N(out.second));
    }
    t.Row(cells);
  }
  return t;
}

TableText MakeHeCheng(const std::vector<HeChengRow>& rows) {
  TableText t = TableText::WithColumns(17);
  for (const HeChengRow& row : rows) {
    std::vector<std::wstring> cells = {N(row.id), N(row.product), N(row.substitute)};
    for (const auto& m : row.materials) {
      cells.push_back(N(m.first));
      cells.push_back(N(m.second));
    }
    t.Row(cells);
  }
  return t;
}

bool WriteQiangHuaTables(const std::string& tableDir, const std::vector<uint32_t>& itemIDs) {
  const std::string common = tableDir + "/common/";
  const QiangHuaBaseFiles base = MakeQiangHuaBase();
  std::vector<ChaiJieRow> chaiJie;
  std::vector<HeChengRow> heCheng;
  // Without this guard itemIDs[0] would read past the end of an empty list.
  if (!itemIDs.empty()) {
    // Remodel level 0 yields two pieces, so that the dismantle preview shows a count.
    chaiJie.push_back({21, 0, {{itemIDs[0], 2}}});
    chaiJie.push_back({21, 1, {{itemIDs[0], 2}}});
    chaiJie.push_back({21, 2, {{itemIDs[0], 3}}});
    std::vector<std::pair<uint32_t, uint32_t>> materials;
    // Starts at 1 because id 0 is the product, and stops at seven pairs to fit the 17 columns (3 +
    // 7 * 2).
    for (size_t i = 1; i < itemIDs.size() && materials.size() < 7; ++i) materials.push_back({itemIDs[i], 1});
    // A single id leaves no other material, so the recipe then asks for two of the product itself.
    heCheng.push_back({1, itemIDs[0], 0,
                       materials.empty() ? std::vector<std::pair<uint32_t, uint32_t>>{{itemIDs[0], 2}} : materials});
  }
  // The && chain stops at the first failed write; files written before it stay on disk.
  return WriteTable(common + "ZhuangBeiGaiZao_GaiLv.txt", MakeGaiLv({{21, 1, 0, L"0.5"}, {21, 1, 1, L"0.25"}})) &&
         WriteTable(common + "EquipQiangHuaZhuanYi_GaiLv.txt", MakeGaiLv({{1, 2, 3, L"0.5"}})) &&
         WriteTable(common + "EquipQiangHua_Cost.txt", MakeQiangHuaCost()) &&
         WriteTable(common + "EquipQiangHuaZhuanYi_Cost.txt", MakeQiangHuaCost()) &&
         WriteTable(common + "EquipQiangHua_Base_0.txt", base.kind0) &&
         WriteTable(common + "EquipQiangHua_Base_1.txt", base.kind1) &&
         WriteTable(common + "EquipQiangHua_Base_2.txt", base.kind2) &&
         WriteTable(common + "ZhuangBeiChouHun_Cost.txt", MakeHunCost()) &&
         WriteTable(common + "ZhuangBeiFuHun_Cost.txt", MakeHunCost()) &&
         WriteTable(common + "ZhuangBeiChaiJie.txt", MakeChaiJie(chaiJie)) &&
         WriteTable(common + "ItemHeCheng.txt", MakeHeCheng(heCheng));
}

}  // namespace tzt
