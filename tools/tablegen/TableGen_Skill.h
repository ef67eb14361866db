#pragma once
// Generators of valid skill-table files: the skill table, the skill-learning table and the
// guild-skill table. Rows come with every cell set to a value that loads (parameters that
// the family checks get values inside their bounds); tests change single cells by column
// number (1 to 53 for skills) and write the files under a table folder.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "TableSupport.h"

namespace tzt {

// Cells to change in a generated row: (column from 1, text).
typedef std::initializer_list<std::pair<size_t, std::wstring>> CellEdits;

// One skill row (53 cells): launch type 1, cast by kind 1, attack and skill type 1,
// cooldown 1.5 s, no cooldown group, no artefact sub-type, valid parameters for the family.
std::vector<std::wstring> SkillRow(uint32_t dwID, uint32_t dwFamily, uint32_t dwLevel, CellEdits edits = {});
TableText SkillTable(const std::vector<std::vector<std::wstring>>& rows);

// One skill-learning row (6 cells).
std::vector<std::wstring> SkillLearnRow(uint32_t dwClass, uint32_t dwLevel, uint32_t dwSkillID, bool bAuto = false,
                                        uint32_t dwMoney = 100, uint32_t dwExp = 10);
TableText SkillLearnTable(const std::vector<std::vector<std::wstring>>& rows);

// The guild-skill table with the given number of rows (100 is valid); row n, group i holds
// A = 1000n + 10i + 1, B = ... + 2, C = ... + 3, D = ... + 4.
TableText FactionSkillTable(size_t rows = 100);

// Writes a valid set under folder + "/common/": skill.txt (families 1 and 33 at levels 1
// to 5, ids family * 1000 + level; one artefact skill 90001 of sub-type 1; the classes'
// basic attacks 38001, 23001, 54001 and 69001 with a cast range of 3), SkillLearn.txt (each
// class learns family 1 and its basic attack automatically at level 1, family 1's level 2 from
// level 2 and family 33 from level 10), FactionSkill.txt (100 rows). The skill window's column
// keys (cell 45): family 1 in 1, family 33 in 2, the basic attacks in 5. False when a file
// cannot be written.
bool WriteSkillTables(const std::string& folder);
// The rows of that skill.txt, for sets that add skills of their own.
std::vector<std::vector<std::wstring>> BaseSkillRows();

}  // namespace tzt
