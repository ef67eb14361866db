/*
 * Builds the skill, skill-learning and guild-skill tables as text and writes them under a folder's
 * common directory. SkillRow fills a complete row with defaults, adds parameters chosen by family
 * and applies the caller's cell edits last. BaseSkillRows uses it for a fixed set of skills, and
 * WriteSkillTables pairs that set with learning rows that refer to the same skill ids, so the two
 * have to be changed together.
 */
#include "TableGen_Skill.h"

namespace tzt {

namespace {

std::wstring N(uint64_t v) { return std::to_wstring(v); }

// Parameters 1 to 6 that pass the family's checks.
std::vector<std::wstring> ValidParams(uint32_t dwFamily) {
  // Each branch returns exactly six cells, which SkillRow places in columns 36 to 41; a family not
  // listed here gets zeros.
  if (dwFamily == 90) return {L"1.5", L"0", L"0", L"0", L"0", L"0"};
  if (dwFamily >= 1000 && dwFamily <= 1003) return {L"3", L"2", L"1", L"0", L"0", L"0"};
  if (dwFamily == 83) return {L"1", L"2", L"0.5", L"1", L"0", L"0"};
  if (dwFamily == 85) return {L"1", L"2", L"0.5", L"3", L"0", L"0"};
  if (dwFamily == 1500) return {L"7", L"0.1", L"0.2", L"8", L"0.3", L"0"};
  return {L"0", L"0", L"0", L"0", L"0", L"0"};
}

}  // namespace

std::vector<std::wstring> SkillRow(uint32_t dwID, uint32_t dwFamily, uint32_t dwLevel, CellEdits edits) {
  std::vector<std::wstring> c(53, L"0");
  // Columns count from 1 as in the table, while the vector counts from 0. The index is not
  // checked, so a column must lie within 1 to 53.
  auto at = [&c](size_t column) -> std::wstring& { return c[column - 1]; };
  at(1) = N(dwID);
  at(2) = L"技能" + N(dwID);
  at(3) = L"说明" + N(dwID);
  at(5) = N(dwLevel);
  at(6) = L"1";
  at(7) = L"1";
  at(9) = L"1";
  at(10) = L"1";
  at(11) = N(dwFamily);
  at(21) = L"1.5";
  const std::vector<std::wstring> params = ValidParams(dwFamily);
  for (size_t i = 0; i < params.size(); ++i) at(36 + i) = params[i];
  at(46) = L"gui/icon/skill.tga";  // the icon sheet the skin tool draws (cell 2 x column 47)
  at(48) = L"table/client/skillplay/SkillPlay1.xml";  // the client's skill-play files
  at(50) = L"文本四";
  at(52) = L"table/client/skillplay/SkillPlay2.xml";
  // Edits come last so that they override the defaults and the family parameters; if a column is
  // given twice, the later one wins.
  for (const auto& e : edits) at(e.first) = e.second;
  return c;
}

TableText SkillTable(const std::vector<std::vector<std::wstring>>& rows) {
  TableText t = TableText::WithColumns(53);
  for (const auto& r : rows) t.Row(r);
  return t;
}

std::vector<std::wstring> SkillLearnRow(uint32_t dwClass, uint32_t dwLevel, uint32_t dwSkillID, bool bAuto,
                                        uint32_t dwMoney, uint32_t dwExp) {
  return {N(dwClass), N(dwLevel), N(dwSkillID), bAuto ? L"1" : L"0", N(dwMoney), N(dwExp)};
}

TableText SkillLearnTable(const std::vector<std::vector<std::wstring>>& rows) {
  TableText t = TableText::WithColumns(6);
  for (const auto& r : rows) t.Row(r);
  return t;
}

TableText FactionSkillTable(size_t rows) {
  TableText t = TableText::WithColumns(20);
  for (size_t n = 1; n <= rows; ++n) {
    std::vector<std::wstring> r;
    // Five groups of four fill the 20 columns. Row 1 reads 1001 to 1004, then 1011 to 1014, and
    // ends with 1041 to 1044.
    for (uint64_t i = 0; i < 5; ++i)
      for (uint64_t k = 1; k <= 4; ++k) r.push_back(N(1000 * n + 10 * i + k));
    t.Row(r);
  }
  return t;
}

namespace {
// Each class's basic attack (the family a click on a monster uses), reaching 3 units.
constexpr uint32_t kClassAttack[4] = {38, 23, 54, 69};
}  // namespace

std::vector<std::vector<std::wstring>> BaseSkillRows() {
  std::vector<std::vector<std::wstring>> skills;
  // The skill window's columns (cell 45): family 1 in key 1, family 33 in key 2, the basic
  // attacks in key 5.
  for (uint32_t level = 1; level <= 5; ++level) skills.push_back(SkillRow(1000 + level, 1, level, {{45, L"1"}}));
  for (uint32_t level = 1; level <= 5; ++level) skills.push_back(SkillRow(33000 + level, 33, level, {{45, L"2"}}));
  // Column 42 lies just after the six parameters, so this edit leaves the values for family 90 in
  // place.
  skills.push_back(SkillRow(90001, 90, 1, {{42, L"1"}}));
  for (uint32_t family : kClassAttack) skills.push_back(SkillRow(family * 1000 + 1, family, 1, {{19, L"3"}, {45, L"5"}}));
  return skills;
}

bool WriteSkillTables(const std::string& folder) {
  const std::vector<std::vector<std::wstring>> skills = BaseSkillRows();
  std::vector<std::vector<std::wstring>> learn;
  // The class number is also the index into kClassAttack, so the loop bound must match that
  // array's size.
  for (uint32_t cls = 0; cls < 4; ++cls) {
    learn.push_back(SkillLearnRow(cls, 1, 1001, true, 0, 0));
    // The id repeats the formula of BaseSkillRows, family * 1000 + 1: class 0 gets 38001.
    learn.push_back(SkillLearnRow(cls, 1, kClassAttack[cls] * 1000 + 1, true, 0, 0));
    // Family 1's next level from level 2 (the skill window's upgrade).
    learn.push_back(SkillLearnRow(cls, 2, 1002, false, 10, 0));
    // Level n of family 33 is learned at class level 10 * n, so 33005 needs level 50. Money and
    // experience take the declared defaults, 100 and 10.
    for (uint32_t level = 1; level <= 5; ++level) learn.push_back(SkillLearnRow(cls, 10 * level, 33000 + level));
  }
  return WriteTable(folder + "/common/skill.txt", SkillTable(skills)) &&
         WriteTable(folder + "/common/SkillLearn.txt", SkillLearnTable(learn)) &&
         WriteTable(folder + "/common/FactionSkill.txt", FactionSkillTable(100));
}

}  // namespace tzt
