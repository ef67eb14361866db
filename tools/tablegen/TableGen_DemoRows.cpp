/*
 * Runs the maker of each listed unit over one DemoRows, once, on first use; later calls return a
 * reference to the same finished rows.
 */
#include "TableGen_DemoRows.h"

namespace tzt {

const std::vector<DemoRowsUnit>& DemoRowsUnits() {
  // One line per unit.
  static const std::vector<DemoRowsUnit> s_Units = {
      {"shop", &DemoRows_Shop},
      {"cashshop", &DemoRows_CashShop},
  };
  return s_Units;
}

const DemoRows& AllDemoRows() {
  static const DemoRows s_Rows = [] {
    DemoRows rows;
    for (const DemoRowsUnit& unit : DemoRowsUnits()) unit.make(rows);
    return rows;
  }();
  return s_Rows;
}

}  // namespace tzt
