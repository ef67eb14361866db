#pragma once
// Generators of valid files for the activity and soul tables: the board game and its
// questions, the quiz, achievements, the six award tables, fate stars, meridians, souls,
// LingJian and the LingJian strength grades. Each Make* gives the table's text;
// WriteMiscTables writes a consistent set where the loaders look ("<dir>/common/...").
#include <cstdint>
#include <string>
#include <vector>

#include "TableSupport.h"

namespace tzt {

// One board slot: column, row, id, kind (the reals and values are written as 0).
struct MameSlotRow {
  uint32_t x, y, id, kind;
};
// The board: without rows, a main track of 64 plain slots (ids 1-64, kind 4) with a
// branch entry (kind 2) at column 10 and a branch track (ids 101-110) in columns 11-20.
TableText MakeMameMap(const std::vector<MameSlotRow>& rows = {});
// n board-game questions, ids 1-n, question type id % 3.
TableText MakeMameQuestions(uint32_t n = 3);
// One quiz question: id, kind, four options.
struct QuizRow {
  uint32_t id, kind;
  std::vector<std::wstring> options;
  std::wstring question = std::wstring();  // empty: "问题<id>"
};
// Without rows: n questions, ids 1-n, kinds alternating 1 and 2, options "1 ..".."4 ..".
TableText MakeQuizQuestions(const std::vector<QuizRow>& rows = {}, uint32_t n = 4);
// n questions of the game's data, ids 1-n: real questions and answers (the right one first),
// kind 1 of words and kind 2 of numbers alternating as above.
std::vector<QuizRow> QuizDataRows(uint32_t n);
// rows achievement rows, kind k in row k, reputation k * 10, score k, bonus 1 of type k % 7.
TableText MakeChengJiu(uint32_t rows = 118);

// One award item (three cells).
struct AwardCell {
  uint32_t id;
  uint32_t flag;
  uint32_t count;
};
// A 16-column award table (sign-in, daily login, novice goals): a key and up to five items per row.
struct KeyedAwardRow {
  uint32_t key;
  std::vector<AwardCell> items;
};
TableText MakeAward16(const std::vector<KeyedAwardRow>& rows);
// The level-rush table: level, seconds and per profession 0-3 up to five items.
struct ChongJiRow {
  uint32_t level, seconds;
  std::vector<AwardCell> items[4];
};
TableText MakeChongJiAward(const std::vector<ChongJiRow>& rows);
// The recharge and pay-gift tables: tier, profession, up to five items.
struct TierAwardRow {
  uint32_t tier, profession;
  std::vector<AwardCell> items;
};
TableText MakeTierAward(const std::vector<TierAwardRow>& rows);

// One fate-star row.
struct MingGeRow {
  uint32_t grade = 0, rebirth = 0, type = 0, quality = 0, level = 0, levelUpExp = 0, eatenExp = 0;
  uint32_t flag = 0;
  std::wstring name = L"命格";
};
// Writes type ids 1, 2 ... in row order.
TableText MakeMingGe(const std::vector<MingGeRow>& rows);
// Complete level lists 0-10 for kinds 0 .. kinds-1 (kind 14 among them when kinds > 14)
// and qualities 0-4; level L needs (L + 1) * 100 experience.
std::vector<MingGeRow> MingGeLists(uint32_t kinds = 2);
// The generated set: at scale 1 the lists of two kinds, a level-10 star with a rebirth target
// (id 11 into id 57) and an experience star (id 111); above, the lists of all sixteen kinds.
std::vector<MingGeRow> DemoMingGe(uint32_t scale);

// One meridian edge: type, first meridian, first slot, second meridian, second slot.
struct JingMaiRow {
  uint32_t type, jingMai1, slot1, jingMai2, slot2;
};
// Without rows: the twelve edges that chain meridians 0-12 at slot n % 4.
TableText MakeJingMai(const std::vector<JingMaiRow>& rows = {});
// rows entries; entry k has attribute k + 1 and value n = k * 100 + n.
TableText MakeJingMaiBianActiveAttr(uint32_t rows = 7);

// One soul shortcut: list number, key, slot, type, id.
struct YSShortcutRow {
  uint32_t list, key, slot, type, id;
};
TableText MakeYSShortcut(const std::vector<YSShortcutRow>& rows);
// Every cell of the attribute-level table, ratio 0.1 and value 7 (souls 3, types 9, levels 6).
TableText MakeYSAttrLevel();
// Every cell of the gem table, ratio 0.01 (types 9, levels 5, gems 10).
TableText MakeYSAttrLevelGaiLv();

// n LingJian types: position n % 6, generated 1, maximum 2, attributes 0 and 1 weighted
// with bounds 10, 20, 30, 40 and set entries 50, 80, 100.
TableText MakeLingJian(uint32_t n = 2);
// One strength-grade step: profession, attribute, threshold, factor.
struct LJGradeRow {
  uint32_t profession, attr;
  int32_t threshold;
  std::wstring factor;
};
// Without rows: for every profession and attribute the steps 100 x1.0 and 1000 x2.0.
TableText MakeLJStrengthGrade(const std::vector<LJGradeRow>& rows = {});

// Writes all eighteen tables under tableDir. The award tables and the item shortcuts name
// the item type ids given (items that stack at least 5 and may go on the shortcut bar),
// the skill shortcuts the skill ids given; without ids those rows are left out. scale
// multiplies the row counts of the tables that grow in a live game (questions, fate
// stars, LingJian).
bool WriteMiscTables(const std::string& tableDir, const std::vector<uint32_t>& itemIDs = {},
                     const std::vector<uint32_t>& skillIDs = {}, uint32_t scale = 1);

}  // namespace tzt
