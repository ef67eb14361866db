#pragma once
// The whole table set: a minimal, valid and mutually consistent set of all 53 shared
// table files, written by the group generators, and the description of the load order
// (table number, box text, files) that the set must cover.
#include <cstdint>
#include <string>
#include <vector>

namespace tzt {

// One table of the load order: its number (1-53), the text that the load shows in the
// message box when it fails, and the files it reads ("common/..." below the table folder).
struct TableSetEntry {
  uint32_t number;
  const wchar_t* box;
  std::vector<std::string> files;
};
// The local forging demo's rows in the whole set: a quality-3 weapon (row level 10, a
// four-in-one material and main piece) and an any-kind blueprint of quality 3 up to row
// level 60.
constexpr uint32_t kDemoForgeWeapon = 521101;
constexpr uint32_t kDemoForgeBlueprint = 910001;

// The 53 tables in load order.
const std::vector<TableSetEntry>& TableSet();

// Sizes of a scaled set (the live game's size); scale 1 gives the minimal set.
struct TableSetScale {
  uint32_t items = 0;   // extra item rows (expendables and equipment)
  uint32_t quests = 0;  // extra quests, one step each
  uint32_t skills = 0;  // extra skill rows
  uint32_t misc = 1;    // multiplier of the activity tables' rows
};
TableSetScale ScaleFor(uint32_t scale);

// The set's guide item: a quest scroll (expendable) whose row has the guide flag.
constexpr uint32_t kDemoGuideScroll = 323001;

// Writes every file of TableSet() under tableDir. False when a file cannot be written or a
// file of the description was not written.
bool WriteAllTables(const std::string& tableDir, const TableSetScale& scale = TableSetScale());

}  // namespace tzt
