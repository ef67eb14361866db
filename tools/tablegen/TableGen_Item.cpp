/*
 * Builds rows of text cells for the item tables and writes the eight kind files. Row functions
 * push cells strictly from left to right, so a cell's column is the number of cells pushed before
 * it, and the total has to match the count given to TableText::WithColumns. Kind rows start with
 * Head and, except for equipment, go on through AppendShared; ItemFiles holds one text for each
 * kind. The suit, pill and grade builders pad short input with zeros and drop what exceeds their
 * fixed width.
 */
#include "TableGen_Item.h"

namespace tzt {

namespace {

// Takes unsigned values: a negative int would wrap to a huge number, so SuitRow formats its signed
// bonus value without this helper.
std::wstring N(uint64_t value) { return std::to_wstring(value); }

// The shared block after the type id and name: resource id (unless bNoResID), buy, sell,
// class, level, permission flags.
void AppendShared(TableRow& row, bool bNoResID) {
  // The block is 13 cells, or 12 without the resource id. ZuoQiRow fills that gap with a cell of
  // its own, so after the two cells of Head the flags start at column 7 in both cases, as in
  // ExpendCol::kFlags.
  if (!bNoResID) row.push_back(L"7");
  row.push_back(L"100");
  row.push_back(L"40");
  row.push_back(L"255");
  row.push_back(L"1");
  // Flags 6 and 7 stay off, so an expendable is no guide item until a caller sets
  // ExpendCol::kGuideFlag.
  for (int i = 0; i < 8; ++i) row.push_back(i < 6 ? L"1" : L"0");
}

TableRow Head(uint32_t dwTypeID, const std::wstring& name) { return TableRow{N(dwTypeID), name}; }

// The relative path has to bring its own leading slash.
std::string Under(const std::string& dir, const char* rel) { return dir + rel; }

std::wstring Real(double value) {
  // The conversion gives six decimals, so 1.5 arrives as 1.500000 and is cut back to 1.5.
  // Stripping stops at the point, which protects the zeros of whole numbers: 100.000000 becomes
  // "100." and then 100.
  std::wstring text = std::to_wstring(value);
  while (text.size() > 1 && text.back() == L'0') text.pop_back();
  if (!text.empty() && text.back() == L'.') text.pop_back();
  return text;
}

}  // namespace

TableRow EquipRow(uint32_t dwTypeID, const std::wstring& name) {
  // The pushes below must keep the order of EquipCol, whose constants are fixed positions: a cell
  // added or removed here shifts each later column and breaks the total of 148.
  TableRow row = Head(dwTypeID, name);
  row.push_back(L"7");  // resource id
  row.push_back(L"0");  // value C
  // Prices, class, level and flags repeat the values of AppendShared, so a change to them has to
  // be made in both places.
  row.push_back(L"100");
  row.push_back(L"40");
  row.push_back(L"255");
  row.push_back(L"1");
  for (int i = 0; i < 8; ++i) row.push_back(i < 6 ? L"1" : L"0");
  row.push_back(L"0");    // bind on equip
  row.push_back(L"1");    // colour
  row.push_back(N(kEquipDurabilityMax));  // durability maximum
  row.push_back(L"0");    // value D
  row.push_back(L"1");    // combine main value
  row.push_back(L"0");    // combine flags
  row.push_back(L"0");
  // Attribute i runs from 1 + i to 10 + 10i: 1-10 for the first, 5-50 for the last.
  for (int i = 0; i < 5; ++i) {  // base ranges
    row.push_back(N(1 + i));
    row.push_back(N(10 + 10 * i));
  }
  row.push_back(L"2");            // plus count
  // Six cells for each attribute fill columns 34 to 117. Two attributes carry weight, as many as
  // the plus count above, and their values run from 1 to 20.
  for (int j = 0; j < 14; ++j) {  // attributes 0 and 3 carry weights
    const bool weighted = j == 0 || j == 3;
    row.push_back(weighted ? L"50" : L"0");
    row.push_back(L"0");
    row.push_back(weighted ? L"1" : L"0");
    row.push_back(weighted ? L"20" : L"0");
    row.push_back(L"0");
    row.push_back(L"0");
  }
  for (int i = 0; i < 6; ++i) row.push_back(N(10 * (i + 1)));  // reclaim values
  row.push_back(L"500");                                       // 4-in-1 cost
  row.push_back(L"800");                                       // 8-in-1 cost
  row.push_back(L"20");                                        // reclaim level maximum
  // One bonus for each level from 0 through the maximum of 20 above, hence 21 cells, from 0 up to
  // 100.
  for (int i = 0; i <= 20; ++i) row.push_back(N(i * 5));       // score bonuses
  return row;
}

TableRow ExpendRow(uint32_t dwTypeID, const std::wstring& name) {
  TableRow row = Head(dwTypeID, name);
  AppendShared(row, false);
  // Six cells here and seven below bring the 15 pushed so far to the 28 of kExpendColumns.
  for (const wchar_t* cell : {L"0", L"0", L"20", L"0", L"1.5", L"0"}) row.push_back(cell);
  for (int i = 0; i < 7; ++i) row.push_back(N(i));
  return row;
}

TableRow TaskRow(uint32_t dwTypeID, const std::wstring& name) {
  TableRow row = Head(dwTypeID, name);
  AppendShared(row, false);
  for (const wchar_t* cell : {L"0", L"0", L"1", L"2.5"}) row.push_back(cell);
  return row;
}

TableRow CaiLiaoRow(uint32_t dwTypeID, const std::wstring& name) {
  TableRow row = Head(dwTypeID, name);
  AppendShared(row, false);
  row.push_back(L"99");
  return row;
}

TableRow ZuoQiRow(uint32_t dwTypeID, const std::wstring& name) {
  TableRow row = Head(dwTypeID, name);
  row.push_back(L"3");  // value C in place of the resource id
  AppendShared(row, true);
  row.push_back(L"0");  // bind on equip
  // Highest enhancement level, progress on success, progress on failure, a kept byte.
  for (const wchar_t* b : {L"5", L"30", L"10", L"3"}) row.push_back(b);
  row.push_back(L"100");  // progress maximum
  row.push_back(L"9");    // mount value
  // Six cells for each of six levels complete the 58 columns. The whole numbers carry the level,
  // 12, 22 and 702 for level 2, so the blocks can be told apart.
  for (int level = 0; level < 6; ++level) {
    row.push_back(L"0.5");
    row.push_back(N(10 + level));
    row.push_back(N(20 + level));
    row.push_back(L"1.25");
    row.push_back(L"0.1");
    row.push_back(N(700 + level));
  }
  return row;
}

TableRow TuZhiRow(uint32_t dwTypeID, const std::wstring& name) {
  TableRow row = Head(dwTypeID, name);
  AppendShared(row, false);
  row.push_back(L"10");
  for (int i = 0; i < 8; ++i) row.push_back(N(i + 1));
  return row;
}

TableRow ZhiHunRow(uint32_t dwTypeID, const std::wstring& name) {
  TableRow row = Head(dwTypeID, name);
  AppendShared(row, false);
  row.push_back(L"1");
  return row;
}

TableRow ShenQiRow(uint32_t dwTypeID, const std::wstring& name) {
  TableRow row = Head(dwTypeID, name);
  AppendShared(row, false);
  row.push_back(L"5");  // divine value
  row.push_back(L"0");  // bind on equip
  for (int i = 0; i < 5; ++i) row.push_back(N(100 + i));
  return row;
}

ItemFiles ItemFiles::Empty() {
  ItemFiles f;
  f.equip = TableText::WithColumns(kEquipColumns);
  f.expend = TableText::WithColumns(kExpendColumns);
  f.task = TableText::WithColumns(kTaskColumns);
  f.cailiao = TableText::WithColumns(kCaiLiaoColumns);
  f.zuoqi = TableText::WithColumns(kZuoQiColumns);
  f.tuzhi = TableText::WithColumns(kTuZhiColumns);
  f.zhihun = TableText::WithColumns(kZhiHunColumns);
  f.shenqi = TableText::WithColumns(kShenQiColumns);
  return f;
}

ItemFiles ItemFiles::OnePerKind() {
  ItemFiles f = Empty();
  // The demo shop rows trade in the ids 501001 and 301001 as well.
  f.equip.Row(EquipRow(501001));
  f.expend.Row(ExpendRow(301001));
  f.task.Row(TaskRow(401001));
  f.cailiao.Row(CaiLiaoRow(601001));
  f.zuoqi.Row(ZuoQiRow(701001));
  f.tuzhi.Row(TuZhiRow(901001));
  f.zhihun.Row(ZhiHunRow(801001));
  f.shenqi.Row(ShenQiRow(1001001));
  return f;
}

bool ItemFiles::Write(const std::string& tableDir) const {
  // The chain stops at the first file that fails: files already written stay, and later ones are
  // not attempted.
  return WriteTable(Under(tableDir, "/common/item/equip.txt"), equip) &&
         WriteTable(Under(tableDir, "/common/item/expend.txt"), expend) &&
         WriteTable(Under(tableDir, "/common/item/task.txt"), task) &&
         WriteTable(Under(tableDir, "/common/item/CaiLiao.txt"), cailiao) &&
         WriteTable(Under(tableDir, "/common/item/ZuoQi.txt"), zuoqi) &&
         WriteTable(Under(tableDir, "/common/item/TuZhi.txt"), tuzhi) &&
         WriteTable(Under(tableDir, "/common/item/ZhuangBeiZhiHun.txt"), zhihun) &&
         WriteTable(Under(tableDir, "/common/item/ShenQi.txt"), shenqi);
}

TableText SuitTable() { return TableText::WithColumns(26); }

TableRow SuitRow(const std::wstring& name, const std::vector<uint32_t>& parts, const std::vector<SuitBonus>& bonuses) {
  TableRow row{name};
  // Parts after the tenth and bonuses after the fifth are dropped without notice. The name, ten
  // parts and five triples make the 26 columns.
  for (size_t i = 0; i < 10; ++i) row.push_back(i < parts.size() ? N(parts[i]) : L"0");
  for (size_t i = 0; i < 5; ++i) {
    const SuitBonus bonus = i < bonuses.size() ? bonuses[i] : SuitBonus{0, 0, 0};
    row.push_back(N(bonus.count));
    row.push_back(N(bonus.attr));
    row.push_back(std::to_wstring(bonus.value));
  }
  return row;
}

namespace {

// Adds 28 cells, class after class, with 0 for a missing class or a short inner list. Class c,
// pill index n lands 7c + n cells after the key cells: in AttrDanRow, which has three, class 2 and
// index 3 give column 20.
void AppendClassValues(TableRow& row, const ClassGains& values) {
  for (size_t c = 0; c < 4; ++c) {
    for (size_t n = 0; n < 7; ++n) {
      row.push_back(c < values.size() && n < values[c].size() ? N(values[c][n]) : L"0");
    }
  }
}

}  // namespace

TableText AttrDanTable() { return TableText::WithColumns(31); }

TableRow AttrDanRow(uint32_t dwTypeID, uint32_t type, uint32_t grade, const ClassGains& gains) {
  TableRow row{N(dwTypeID), N(type), N(grade)};
  AppendClassValues(row, gains);
  return row;
}

TableText AttrDanGradeTable() { return TableText::WithColumns(30); }

TableRow AttrDanGradeRow(uint32_t type, uint32_t grade, const ClassGains& scores) {
  TableRow row{N(type), N(grade)};
  AppendClassValues(row, scores);
  return row;
}

TableText EquipGradeTable() { return TableText::WithColumns(19); }

TableRow EquipGradeRow(const std::vector<double>& base, const std::vector<double>& plus) {
  // No class number is written, so a row's class can come only from its position in the table.
  TableRow row;
  for (size_t i = 0; i < 5; ++i) row.push_back(Real(i < base.size() ? base[i] : 0.0));
  for (size_t j = 0; j < 14; ++j) row.push_back(Real(j < plus.size() ? plus[j] : 0.0));
  return row;
}

// The suit and pill files use the folder "Item", the kind files "item"; a case-sensitive file
// system keeps these apart.
std::string SuitPath(const std::string& tableDir) { return tableDir + "/common/Item/SuitEquip.txt"; }
std::string AttrDanPath(const std::string& tableDir) { return tableDir + "/common/Item/AttrDan.txt"; }
std::string AttrDanGradePath(const std::string& tableDir) { return tableDir + "/common/AttrDanGrade.txt"; }
std::string EquipGradePath(const std::string& tableDir) { return tableDir + "/common/EquipGrade.txt"; }

}  // namespace tzt
