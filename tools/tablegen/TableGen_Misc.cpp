/*
 * Turns small row structs into the text of the activity and soul tables and writes a whole set of
 * them. Each Make function fixes its column count and pushes exactly that many cells for each row;
 * several replace an empty row list by a built-in default set. WriteMiscTables builds the award
 * and shortcut rows from the caller's ids, takes the rest from defaults or generated rows, and
 * writes the files one after another. Some ids are row positions, so the order of rows matters.
 */
#include "TableGen_Misc.h"

namespace tzt {

namespace {

std::wstring N(uint64_t v) { return std::to_wstring(v); }

// Adds exactly 15 cells whatever the list's length: items after the fifth are dropped and missing
// ones become three zeros. The column counts of the award tables rest on this.
void PushItems(std::vector<std::wstring>& cells, const std::vector<AwardCell>& items) {
  for (size_t i = 0; i < 5; ++i) {
    if (i < items.size()) {
      cells.push_back(N(items[i].id));
      cells.push_back(N(items[i].flag));
      cells.push_back(N(items[i].count));
    } else {
      cells.insert(cells.end(), {L"0", L"0", L"0"});
    }
  }
}

}  // namespace

TableText MakeMameMap(const std::vector<MameSlotRow>& rows) {
  std::vector<MameSlotRow> slots = rows;
  // An empty list means the default board, so this function cannot produce a board without slots.
  if (slots.empty()) {
    for (uint32_t x = 0; x < 64; ++x) slots.push_back({x, 0, x + 1, x == 10 ? 2u : 4u});
    // The branch lies in row 1 and starts one column after the entry slot at column 10; x = 11
    // gives id 101 and x = 20 gives id 110.
    for (uint32_t x = 11; x <= 20; ++x) slots.push_back({x, 1, 90 + x, 4});
  }
  TableText t = TableText::WithColumns(9);
  // The last five cells are the same constants for each slot.
  for (const MameSlotRow& s : slots) t.Row({N(s.x), N(s.y), N(s.id), N(s.kind), L"1.5", L"2.5", L"3", L"4.25", L"5"});
  return t;
}

TableText MakeMameQuestions(uint32_t n) {
  TableText t = TableText::WithColumns(11);
  for (uint32_t id = 1; id <= n; ++id) {
    std::vector<std::wstring> cells = {N(id), N(id % 3), L"问题" + N(id)};
    // Eight texts after the three leading cells make the 11 columns.
    for (uint32_t k = 1; k <= 8; ++k) cells.push_back(L"文字" + N(k));
    t.Row(cells);
  }
  return t;
}

TableText MakeQuizQuestions(const std::vector<QuizRow>& rows, uint32_t n) {
  std::vector<QuizRow> questions = rows;
  if (questions.empty()) {
    // Odd ids get kind 1 and even ids kind 2. QuizDataRows uses the same formula, so both sources
    // alternate alike.
    for (uint32_t id = 1; id <= n; ++id) questions.push_back({id, 1 + (id + 1) % 2, {L"1甲", L"2乙", L"3丙", L"4丁"}});
  }
  TableText t = TableText::WithColumns(7);
  for (const QuizRow& q : questions) {
    std::vector<std::wstring> cells = {N(q.id), N(q.kind), q.question.empty() ? L"问题" + N(q.id) : q.question};
    // Options after the fourth are ignored and missing ones get a placeholder, which keeps the row
    // at seven cells.
    for (size_t k = 0; k < 4; ++k) cells.push_back(k < q.options.size() ? q.options[k] : L"选项");
    t.Row(cells);
  }
  return t;
}

// Each kind has four questions, so the texts repeat from id 9 on, under new ids. With n = 0 the
// result is empty, and MakeQuizQuestions would then fall back to its placeholder questions.
std::vector<QuizRow> QuizDataRows(uint32_t n) {
  struct Real {
    const wchar_t* question;
    const wchar_t* options[4];
  };
  static const Real kWords[] = {
      {L"天下第一关是指哪一座关隘？", {L"山海关", L"嘉峪关", L"雁门关", L"居庸关"}},
      {L"“春眠不觉晓”的下一句是什么？", {L"处处闻啼鸟", L"夜来风雨声", L"花落知多少", L"举头望明月"}},
      {L"围棋棋盘上共有多少条横线？", {L"十九条", L"十七条", L"十五条", L"二十一条"}},
      {L"端午节吃的传统食品是什么？", {L"粽子", L"月饼", L"汤圆", L"饺子"}},
  };
  static const Real kNumbers[] = {
      {L"一年有几个月？", {L"12", L"10", L"11", L"13"}},
      {L"一周有几天？", {L"7", L"5", L"6", L"8"}},
      {L"三国指的是几个国家？", {L"3", L"2", L"4", L"5"}},
      {L"一天有多少个小时？", {L"24", L"12", L"20", L"36"}},
  };
  std::vector<QuizRow> rows;
  for (uint32_t id = 1; id <= n; ++id) {
    const uint32_t kind = 1 + (id + 1) % 2;
    // Odd ids 1, 3, 5, 7 pick words 0 to 3 and even ids 2, 4, 6, 8 pick numbers 0 to 3. The
    // subtraction cannot wrap, since kind 2 starts at id 2.
    const Real& real = kind == 1 ? kWords[(id / 2) % 4] : kNumbers[(id / 2 - 1) % 4];
    rows.push_back({id, kind, {real.options[0], real.options[1], real.options[2], real.options[3]}, real.question});
  }
  return rows;
}

TableText MakeChengJiu(uint32_t rows) {
  TableText t = TableText::WithColumns(12);
  for (uint32_t k = 0; k < rows; ++k) {
    // Row 8, for example, begins 8, 80, 8, 0, 1, 9.
    t.Row({N(k), N(k * 10), N(k), L"0", N(k % 7), N(k + 1), L"0", L"0", L"0", L"0", L"0", L"0"});
  }
  return t;
}

TableText MakeAward16(const std::vector<KeyedAwardRow>& rows) {
  TableText t = TableText::WithColumns(16);
  for (const KeyedAwardRow& r : rows) {
    std::vector<std::wstring> cells = {N(r.key)};
    PushItems(cells, r.items);
    t.Row(cells);
  }
  return t;
}

TableText MakeChongJiAward(const std::vector<ChongJiRow>& rows) {
  TableText t = TableText::WithColumns(62);
  for (const ChongJiRow& r : rows) {
    std::vector<std::wstring> cells = {N(r.level), N(r.seconds)};
    // Four professions of 15 cells after level and seconds make the 62 columns.
    for (const std::vector<AwardCell>& items : r.items) PushItems(cells, items);
    t.Row(cells);
  }
  return t;
}

TableText MakeTierAward(const std::vector<TierAwardRow>& rows) {
  TableText t = TableText::WithColumns(17);
  for (const TierAwardRow& r : rows) {
    std::vector<std::wstring> cells = {N(r.tier), N(r.profession)};
    PushItems(cells, r.items);
    t.Row(cells);
  }
  return t;
}

TableText MakeMingGe(const std::vector<MingGeRow>& rows) {
  TableText t = TableText::WithColumns(14);
  // Ids are row positions counted from 1, while rebirth holds such an id as a plain number.
  // Inserting or removing a row therefore moves the targets of rebirth links behind it.
  uint32_t id = 0;
  for (const MingGeRow& r : rows) {
    ++id;
    t.Row({N(id), N(r.grade), N(r.rebirth), N(r.type), N(r.quality), N(r.level), N(r.levelUpExp), N(r.eatenExp), L"0",
           N(r.flag), L"0", r.name + N(id), L"描述", L"0"});
  }
  return t;
}

std::vector<MingGeRow> MingGeLists(uint32_t kinds) {
  std::vector<MingGeRow> rows;
  // Each kind takes 55 rows, five qualities of eleven levels, so in the finished table a star has
  // the id type * 55 + quality * 11 + level + 1. Kind 1, quality 0, level 1 gives 57. Kinds above
  // 16 are cut off.
  for (uint32_t type = 0; type < kinds && type < 16; ++type) {
    for (uint32_t quality = 0; quality < 5; ++quality) {
      for (uint32_t level = 0; level <= 10; ++level) {
        MingGeRow r;
        r.grade = level;
        r.type = type;
        r.quality = quality;
        r.level = level;
        r.levelUpExp = (level + 1) * 100;
        r.eatenExp = (level + 1) * 10;
        rows.push_back(r);
      }
    }
  }
  return rows;
}

std::vector<MingGeRow> DemoMingGe(uint32_t scale) {
  std::vector<MingGeRow> rows = MingGeLists(scale > 1 ? 16 : 2);
  // The sixteen lists already contain kind 14, so the larger set gets no separate experience star
  // and no rebirth link.
  if (scale > 1) return rows;
  // The demo's fate stars: a level-10 star of kind 0, quality 0 (id 11) is reborn into the
  // level-1 star of kind 1, quality 0 (id 57); one experience star (kind 14) follows the lists.
  rows[10].rebirth = 57;
  // Added after the 110 list rows, this star gets id 111 and shifts no other id.
  MingGeRow exp;
  exp.type = 14;
  exp.level = 1;
  exp.levelUpExp = 0;
  exp.eatenExp = 150;
  exp.name = L"经验命格";
  rows.push_back(exp);
  return rows;
}

TableText MakeJingMai(const std::vector<JingMaiRow>& rows) {
  std::vector<JingMaiRow> edges = rows;
  if (edges.empty()) {
    // Each edge ends where the next begins, slot included: edge 3 joins meridian 3, slot 3 to
    // meridian 4, slot 0.
    for (uint32_t n = 0; n < 12; ++n) edges.push_back({0, n, n % 4, n + 1, (n + 1) % 4});
  }
  TableText t = TableText::WithColumns(5);
  for (const JingMaiRow& e : edges) t.Row({N(e.type), N(e.jingMai1), N(e.slot1), N(e.jingMai2), N(e.slot2)});
  return t;
}

TableText MakeJingMaiBianActiveAttr(uint32_t rows) {
  TableText t = TableText::WithColumns(17);
  for (uint32_t k = 0; k < rows; ++k) {
    std::vector<std::wstring> cells = {N(k + 1)};
    // Row index 2 holds attribute 3 with the values 201 to 216.
    for (uint32_t n = 1; n <= 16; ++n) cells.push_back(N(k * 100 + n));
    t.Row(cells);
  }
  return t;
}

TableText MakeYSShortcut(const std::vector<YSShortcutRow>& rows) {
  TableText t = TableText::WithColumns(5);
  for (const YSShortcutRow& r : rows) t.Row({N(r.list), N(r.key), N(r.slot), N(r.type), N(r.id)});
  return t;
}

TableText MakeYSAttrLevel() {
  TableText t = TableText::WithColumns(5);
  for (uint32_t ys = 0; ys < 3; ++ys) {
    for (uint32_t type = 0; type < 9; ++type) {
      // Three souls, nine types and six levels give 162 rows.
      for (uint32_t level = 0; level < 6; ++level) t.Row({N(ys), N(type), N(level), L"0.1", L"7"});
    }
  }
  return t;
}

TableText MakeYSAttrLevelGaiLv() {
  TableText t = TableText::WithColumns(4);
  for (uint32_t type = 0; type < 9; ++type) {
    // Levels run from 0 to 4 here, one fewer than in MakeYSAttrLevel; the table has 450 rows.
    for (uint32_t level = 0; level < 5; ++level) {
      // Stone index 0 adds 12 %, index 1 20 %, the others 1 %.
      for (uint32_t gem = 0; gem < 10; ++gem)
        t.Row({N(type), N(level), N(gem), gem == 0 ? L"0.12" : gem == 1 ? L"0.2" : L"0.01"});
    }
  }
  return t;
}

TableText MakeLingJian(uint32_t n) {
  // The 320 columns are 7 leading cells, 6 costs, 18 attribute blocks of 17 cells and the name.
  // The block of attribute a starts at column 13 + 17a.
  TableText t = TableText::WithColumns(320);
  for (uint32_t id = 1; id <= n; ++id) {
    // Even ids are purple (three attributes at most) and sold by the buy-spirit window;
    // re-rolls cost 10, 20, 30 soul stones or 1, 2, 3 yuanbao by the locks.
    std::vector<std::wstring> cells = {N(id), N(id % 6), N(id * 10), id % 2 == 0 ? N(id * 100) : L"0", L"0", L"1",
                                       id % 2 == 0 ? L"3" : L"2"};
    for (const wchar_t* cost : {L"10", L"20", L"30", L"1", L"2", L"3"}) cells.push_back(cost);
    // Has to agree with the last leading cell above, 3 for even ids and 2 for odd ones.
    const uint32_t weighted = id % 2 == 0 ? 3 : 2;  // as many as the spirit can hold
    for (uint32_t a = 0; a < 18; ++a) {
      if (a < weighted) {
        // Weight 10 comes first, then the bounds 10, 20, 30 and 40 with four equal set entries
        // between neighbours: 50, 80 and 100.
        cells.insert(cells.end(), {L"10", L"10", L"50", L"50", L"50", L"50", L"20", L"80", L"80", L"80", L"80", L"30",
                                   L"100", L"100", L"100", L"100", L"40"});
      } else {
        for (int k = 0; k < 17; ++k) cells.push_back(L"0");
      }
    }
    cells.push_back(L"灵件" + N(id));
    t.Row(cells);
  }
  return t;
}

TableText MakeLJStrengthGrade(const std::vector<LJGradeRow>& rows) {
  std::vector<LJGradeRow> steps = rows;
  if (steps.empty()) {
    for (uint32_t p = 0; p < 4; ++p) {
      for (uint32_t a = 0; a < 18; ++a) {
        // The two steps of a pair are added in rising order of threshold, 144 rows in total.
        steps.push_back({p, a, 100, L"1.0"});
        steps.push_back({p, a, 1000, L"2.0"});
      }
    }
  }
  TableText t = TableText::WithColumns(4);
  // The threshold is signed, so it bypasses N, which would wrap a negative value. The factor is
  // text and goes out as given.
  for (const LJGradeRow& r : steps) t.Row({N(r.profession), N(r.attr), std::to_wstring(r.threshold), r.factor});
  return t;
}

bool WriteMiscTables(const std::string& tableDir, const std::vector<uint32_t>& itemIDs,
                     const std::vector<uint32_t>& skillIDs, uint32_t scale) {
  const std::string common = tableDir + "/common/";
  // A scale of 0 would ask for no questions and no LingJian rows, so it counts as 1.
  if (scale == 0) scale = 1;
  std::vector<AwardCell> items;
  // The first five ids become single items with flag 0. Without ids the list stays empty, and the
  // award rows still appear with zeros in their item cells.
  for (size_t i = 0; i < itemIDs.size() && i < 5; ++i) items.push_back({itemIDs[i], 0, 1});
  std::vector<KeyedAwardRow> qianDao, dayAward, xinShou;
  std::vector<ChongJiRow> chongJi;
  std::vector<TierAwardRow> tiers;
  for (uint32_t k = 0; k < 7; ++k) {
    qianDao.push_back({k + 1, items});
    dayAward.push_back({k + 1, items});
    // These keys run from 0 to 6, unlike the two tables above, which count from 1 to 7.
    xinShou.push_back({k, items});
    // Levels go from 5 to 35 and seconds from 3600 to 25200, with the same items for each
    // profession.
    chongJi.push_back({(k + 1) * 5, (k + 1) * 3600, {items, items, items, items}});
  }
  for (uint32_t tier = 1; tier <= 3; ++tier) {
    for (uint32_t prof = 0; prof < 4; ++prof) tiers.push_back({tier, prof, items});
  }
  std::vector<YSShortcutRow> shortcuts;
  for (uint32_t list = 2; list <= 3; ++list) {
    // The slot counter runs on from items to skills: items take at most slots 0 to 4, and skills
    // continue at the next free slot up to 9. With three items and eight skills, the skills fill
    // slots 3 to 9 and the last one is dropped.
    uint32_t slot = 0;
    for (uint32_t id : itemIDs) {
      if (slot < 5) shortcuts.push_back({list, 1000 + list, slot++, 1, id});
    }
    for (uint32_t id : skillIDs) {
      if (slot < 10) shortcuts.push_back({list, 1000 + list, slot++, 2, id});
    }
    // Slot 19 lies beyond the range filled above, so it cannot collide. This row is written even
    // without ids, with id 0 for list 2 and id 1 for list 3.
    shortcuts.push_back({list, 1000 + list, 19, 3, list - 2});
  }
  // Tables are built and written in turn, and the first failure ends the chain with the earlier
  // files left in place. The same tier rows serve both tier award files.
  return WriteTable(common + "MameMap.txt", MakeMameMap()) &&
         WriteTable(common + "MameGameQuestions.txt", MakeMameQuestions(3 * scale)) &&
         WriteTable(common + "YeYeShengGeQuestions.txt", MakeQuizQuestions(QuizDataRows(4 * scale))) &&
         WriteTable(common + "ChengJiu.txt", MakeChengJiu()) &&
         WriteTable(common + "MingGe.txt", MakeMingGe(DemoMingGe(scale))) &&
         WriteTable(common + "GSChongZhiAward.txt", MakeTierAward(tiers)) &&
         WriteTable(common + "QianDao.txt", MakeAward16(qianDao)) &&
         WriteTable(common + "DayAward.txt", MakeAward16(dayAward)) &&
         WriteTable(common + "XinShouIntentAward.txt", MakeAward16(xinShou)) &&
         WriteTable(common + "ChongJiAward.txt", MakeChongJiAward(chongJi)) &&
         WriteTable(common + "JingMai.txt", MakeJingMai()) &&
         WriteTable(common + "JingMaiBianActiveAttr.txt", MakeJingMaiBianActiveAttr()) &&
         WriteTable(common + "RMBHuaBoAward.txt", MakeTierAward(tiers)) &&
         WriteTable(common + "YS_Shortcut.txt", MakeYSShortcut(shortcuts)) &&
         WriteTable(common + "YS_AttrLevel.txt", MakeYSAttrLevel()) &&
         WriteTable(common + "YS_AttrLevelGaiLv.txt", MakeYSAttrLevelGaiLv()) &&
         WriteTable(common + "LingJian.txt", MakeLingJian(2 * scale)) &&
         WriteTable(common + "LJ_StrengthGrade.txt", MakeLJStrengthGrade());
}

}  // namespace tzt
