// The texts the client's code asks for by id: each has a row of its own in the project's
// texts file with a real text (the generator's "[id: note]" placeholder and the filler rows
// never reach a player), and the formatted ones carry their directives in the order the
// code passes its values.
//
// The code asks for a text by a number literal given to one of the text accessors below
// (or a constant named kText...). A feature that adds an accessor adds its name here; a
// feature that asks for a new id adds its row to data/table/texts.tsv under its heading.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <cctype>
#include <cstring>
#include <set>
#include <sstream>

#include "TableGen_Client.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

bool IsName(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The number at s[at] after blanks, or -1 (none, or a name goes on after its digits).
long NumberAt(const std::string& s, size_t at) {
  while (at < s.size() && (s[at] == ' ' || s[at] == '\t')) ++at;
  size_t end = at;
  while (end < s.size() && std::isdigit(static_cast<unsigned char>(s[end])) != 0) ++end;
  if (end == at || end - at > 9 || (end < s.size() && IsName(s[end]))) return -1;
  return std::stol(s.substr(at, end - at));
}

// Every id asked for in the client's sources (tests excluded), with the first place it is
// asked: a number literal as the first argument of a text accessor, or the value of a
// constant named kText... (but not ...Offset, ...Units and other sizes).
std::map<uint32_t, std::string> IdsAskedFor() {
  static const char* const kAccessors[] = {
      "ClientText", "ClientTextColor", "ShowLoginText", "ShowRollingText", "ShowTextByID", "RollingTextByID",
      "TextMarkup", "QueryText", "ShowNotice", "ShowNoticeName", "ShowNoticeWithName", "ShowItemText",
      "ShowTextTip", "ShowFixedTextTip", "Format", "GuildText", "ShowInfoMgr.Query", "ShowInfoMgr().Query"};
  static const char* const kNotIds[] = {"Offset", "Units", "Size", "Length", "Room", "Max", "Count"};
  std::map<uint32_t, std::string> ids;
  const fs::path root = fs::path(tzt::SourceDir()) / "client";
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
    const fs::path& p = e.path();
    if (!e.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
    if (p.string().find("/tests/") != std::string::npos) continue;
    std::ifstream in(p);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const std::string where = fs::relative(p, root).string();
    for (const char* name : kAccessors) {
      const size_t n = std::strlen(name);
      for (size_t at = s.find(name); at != std::string::npos; at = s.find(name, at + n)) {
        if (at > 0 && IsName(s[at - 1])) continue;
        size_t k = at + n;
        while (k < s.size() && s[k] == ' ') ++k;
        if (k >= s.size() || s[k] != '(') continue;
        const long id = NumberAt(s, k + 1);
        if (id > 0) ids.emplace(static_cast<uint32_t>(id), where);
      }
    }
    for (size_t at = s.find(" kText"); at != std::string::npos; at = s.find(" kText", at + 6)) {
      const size_t line = s.rfind('\n', at);
      size_t first = line == std::string::npos ? 0 : line + 1;
      while (first < at && s[first] == ' ') ++first;
      if (s.compare(first, 9, "constexpr") != 0) continue;
      size_t end = at + 1;
      while (end < s.size() && IsName(s[end])) ++end;
      const std::string name = s.substr(at + 1, end - at - 1);
      bool size = false;
      for (const char* word : kNotIds)
        size = size || (name.size() >= std::strlen(word) && name.compare(name.size() - std::strlen(word), std::string::npos, word) == 0);
      while (end < s.size() && s[end] == ' ') ++end;
      if (size || end >= s.size() || s[end] != '=') continue;
      const long id = NumberAt(s, end + 1);
      if (id > 0) ids.emplace(static_cast<uint32_t>(id), where);
    }
  }
  return ids;
}

// The directives of a text in order: 's' and 'd' ("%%" is a percent sign); '?' for any
// other.
std::string Directives(const std::wstring& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != L'%') continue;
    const wchar_t next = i + 1 < text.size() ? text[i + 1] : L'\0';
    if (next == L'%') {
      ++i;
      continue;
    }
    out += next == L's' || next == L'd' ? static_cast<char>(next) : '?';
    ++i;
  }
  return out;
}

std::map<uint32_t, tzt::ClientText> ProjectTexts() {
  std::vector<tzt::ClientText> texts;
  std::string error;
  EXPECT_TRUE(tzt::ReadClientTexts(tzt::DefaultClientTextsPath(), texts, error)) << error;
  std::map<uint32_t, tzt::ClientText> byId;
  for (const tzt::ClientText& t : texts) byId.emplace(t.id, t);
  return byId;
}

TEST(TextsAskedFor, EveryIdTheCodeAsksForHasARealText) {
  const std::map<uint32_t, std::string> asked = IdsAskedFor();
  // The scan finds the accessors at all: the login path's texts are among them.
  for (uint32_t id : {2103u, 2104u, 2139u, 2138u, 1553u}) EXPECT_EQ(asked.count(id), 1u) << id;
  EXPECT_GE(asked.size(), 100u);
  const std::map<uint32_t, tzt::ClientText> texts = ProjectTexts();
  for (const auto& [id, where] : asked) {
    EXPECT_EQ(texts.count(id), 1u) << "text " << id << " (asked for in " << where << ") has no row";
  }
}

TEST(TextsAskedFor, NoTextIsAPlaceholder) {
  for (const auto& [id, t] : ProjectTexts()) {
    EXPECT_FALSE(t.text.empty()) << "text " << id << " is not written yet";
    EXPECT_NE(t.text.front(), L'[') << "text " << id << " reads like a placeholder";
    EXPECT_EQ(Directives(t.text).find('?'), std::string::npos) << "text " << id << ": only %s, %d and %% are filled";
  }
}

// The souls and elixir windows ask for texts by a first id plus an index (a class choice, a
// soul, an attribute, an elixir attribute): every id of those runs has a real row.
TEST(TextsAskedFor, TheSoulWindowsRunsOfIdsAreReal) {
  const struct {
    uint32_t first, last;
  } runs[] = {{6917, 6917},   {7300, 7316},   {16000, 16009}, {16022, 16039},
              {17001, 17009}, {17010, 17018}, {17020, 17025}, {17030, 17038}, {17040, 17048}};
  const std::map<uint32_t, tzt::ClientText> texts = ProjectTexts();
  for (const auto& run : runs)
    for (uint32_t id = run.first; id <= run.last; ++id) EXPECT_EQ(texts.count(id), 1u) << "text " << id << " has no row";
}

TEST(TextsAskedFor, FormattedTextsTakeTheirValuesInTheCodesOrder) {
  // id, then the directives in the order the code passes the values.
  const struct {
    uint32_t id;
    const char* directives;
  } cases[] = {
      {3, "s"},      {1526, "s"},   {1520, "s"},   {1528, "d"},   {1532, "s"},   {1545, "s"},   {1547, "s"},    {1554, "d"},
      {1902, "d"},   {2132, "s"},   {2136, "d"},   {2137, "s"},   {2140, "s"},   {2141, "s"},    {2142, "s"},
      {2145, "s"},   {2147, "s"},   {2158, "s"},   {2162, "s"},   {2163, "s"},   {3209, "s"},    {7005, "sdss"},
      {7608, "ssd"}, {9014, "s"},   {9017, "s"},   {9019, "s"},   {9024, "s"},   {21200, "d"},   {21600, "sss"},
      {3411, "ss"},  {3414, "ss"},  {3446, "sdd"}, {3464, "ssdd"}, {3475, "sssdd"}, {19001, "ss"},
      {6900, ""},    {2103, ""},    {2109, ""},    {2130, ""},
      {6424, "d"},   {6426, "ss"},  {6427, "ss"},  {7303, "sdd"}, {7812, "s"},   {7813, "ss"},  {7814, "ss"},
      {7815, "ss"},  {10510, "d"},  {10522, "ssdss"},
      {6917, "d"},   {7304, "d"},   {7306, "dd"},  {7307, "dd"},  {7315, "s"},   {7316, "d"},
  };
  const std::map<uint32_t, tzt::ClientText> texts = ProjectTexts();
  for (const auto& c : cases) {
    const auto row = texts.find(c.id);
    ASSERT_NE(row, texts.end()) << c.id;
    EXPECT_EQ(Directives(row->second.text), c.directives) << c.id;
  }
}

}  // namespace
