// Every file that a client folder's interface scripts, its tables and skill plays, the
// demo's plays and the client's code name exists in the folder tzclientdata makes; and the
// skin's pictures hold the cells their readers cut.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GuiData.h"
#include "GuiSkin.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// UTF-16LE (after its mark) to UTF-8; other bytes are kept as they are.
std::string AsNarrow(const std::string& bytes) {
  if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF || static_cast<unsigned char>(bytes[1]) != 0xFE)
    return bytes;
  std::string out;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    uint32_t c = static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
      const uint32_t low = static_cast<unsigned char>(bytes[i + 2]) | static_cast<unsigned char>(bytes[i + 3]) << 8;
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6), out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | c >> 12), out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | c >> 18), out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F)), out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// A file of the folder as the client finds it: each component as given or, when that does
// not exist, matched without regard to (ASCII) case.
bool Exists(const fs::path& root, const std::string& relative) {
  fs::path at = root;
  std::string part;
  std::istringstream parts(relative);
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  while (std::getline(parts, part, '/')) {
    if (part.empty()) continue;
    if (fs::exists(at / fs::u8path(part))) {
      at /= fs::u8path(part);
      continue;
    }
    bool found = false;
    std::error_code error;
    if (fs::is_directory(at, error)) {
      for (const auto& entry : fs::directory_iterator(at, error)) {
        if (lower(entry.path().filename().u8string()) == lower(part)) {
          at = entry.path();
          found = true;
          break;
        }
      }
    }
    if (!found) return false;
  }
  return true;
}

// The names found, each with where it was named.
using Names = std::map<std::string, std::string>;

// A name as the client reads it: "\" becomes "/"; a model or effect named without its
// extension, or by its mesh, stands for its mesh and its animation.
void Add(Names& names, std::string name, const std::string& where) {
  std::replace(name.begin(), name.end(), '\\', '/');
  const std::string file = name.substr(name.rfind('/') + 1);
  if (file.size() > 3 && file.compare(file.size() - 3, 3, ".tz") == 0) name.resize(name.size() - 3);
  if (name.substr(name.rfind('/') + 1).find('.') == std::string::npos) {
    names.emplace(name + ".tz", where);
    names.emplace(name + ".a3", where);
  } else {
    names.emplace(name, where);
  }
}

// The folders whose files the client opens by name. A quoted text (in code, a script or
// markup, its quotes escaped or not) that starts with one of them and holds no format field
// is a file of the client folder.
const std::regex kFileName(R"(^(gui|skill|effect|Effect|model|sound)/[^"<>|*?%\s\\]*[^/"<>|*?%\s\\]$)");
const std::regex kQuoted(R"re("((?:gui|skill|effect|Effect|model|sound)/[^"\\\n%]*)["\\])re");

void FromText(Names& names, const std::string& text, const std::string& where) {
  for (std::sregex_iterator it(text.begin(), text.end(), kQuoted), end; it != end; ++it) {
    const std::string value = (*it)[1];
    if (std::regex_match(value, kFileName)) Add(names, value, where);
  }
}

// A table's cells (tab-separated lines).
void FromTable(Names& names, const std::string& text, const std::string& where) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');)
      if (std::regex_match(cell, kFileName)) Add(names, cell, where);
  }
}

// The scripts' pictures: g_GUIRes .. "name" (g_GUIRes is "gui/res/"), and quoted names.
void FromScript(Names& names, const std::string& text, const std::string& where) {
  static const std::regex picture(R"re(g_GUIRes\s*\.\.\s*"([^"]+)")re");
  for (std::sregex_iterator it(text.begin(), text.end(), picture), end; it != end; ++it)
    Add(names, "gui/res/" + std::string((*it)[1]), where);
  FromText(names, text, where);
}

class ClientFiles : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    ms_Folder = fs::path(tzt::TestDataDir()) / "client-files";
    fs::remove_all(ms_Folder);
    const std::string command = tzt::Program("tzclientdata") + " '" + ms_Folder.string() + "' > '" +
                                ms_Folder.string() + ".log' 2>&1";
    ms_nMade = std::system(command.c_str());
  }
  static fs::path ms_Folder;
  static int ms_nMade;
};
fs::path ClientFiles::ms_Folder;
int ClientFiles::ms_nMade = -1;

TEST_F(ClientFiles, EveryFileTheScriptsTablesPlaysAndCodeNameExists) {
  ASSERT_EQ(ms_nMade, 0) << ReadAll(ms_Folder.string() + ".log");
  Names names;
  // The interface scripts of the folder (the data folder's and the generated chain's).
  for (const auto& entry : fs::recursive_directory_iterator(ms_Folder / "gui" / "script"))
    if (entry.path().extension() == ".lua") FromScript(names, ReadAll(entry.path()), entry.path().filename().string());
  // The tables and the skill plays they name.
  for (const auto& entry : fs::recursive_directory_iterator(ms_Folder / "table")) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    const std::string where = fs::relative(entry.path(), ms_Folder).string();
    if (ext == ".txt") FromTable(names, AsNarrow(ReadAll(entry.path())), where);
    if (ext == ".xml" || ext == ".txt") FromText(names, AsNarrow(ReadAll(entry.path())), where);
  }
  // The demo's plays (tzclientdata --demo puts them in place of the generated ones).
  for (const auto& entry : fs::directory_iterator(fs::path(tzt::SourceDir()) / "data" / "skillplay"))
    FromText(names, ReadAll(entry.path()), "data/skillplay/" + entry.path().filename().string());
  // The client's code (its tests make their own files).
  for (const char* library : {"client", "gui", "graphics", "sound"}) {
    const fs::path dir = fs::path(tzt::SourceDir()) / library;
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
      if (it->is_directory() && it->path().filename() == "tests") {
        it.disable_recursion_pending();
        continue;
      }
      const std::string ext = it->path().extension().string();
      if (ext == ".cpp" || ext == ".h")
        FromText(names, ReadAll(it->path()), fs::relative(it->path(), tzt::SourceDir()).string());
    }
  }
  // Enough names were found for the walk to mean something.
  EXPECT_GT(names.size(), 60u);
  EXPECT_EQ(names.count("gui/res/box.png"), 1u);
  EXPECT_EQ(names.count("skill/点击/1.a3"), 1u);
  EXPECT_EQ(names.count("effect/buff/glow.tz"), 1u);
  EXPECT_EQ(names.count("gui/icon/item.tga"), 1u);

  std::string missing;
  for (const auto& [name, where] : names)
    if (!Exists(ms_Folder, name)) missing += "  " + name + " (named by " + where + ")\n";
  EXPECT_TRUE(missing.empty()) << "files named but not in the client folder:\n" << missing;
}

// A picture of the skin as the client's image reader gets it.
struct Read {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
};
Read Load(const fs::path& path) {
  Read r;
  int comp = 0;
  const std::string bytes = ReadAll(path);
  unsigned char* p = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                           static_cast<int>(bytes.size()), &r.w, &r.h, &comp, 4);
  if (p != nullptr) {
    r.rgba.assign(p, p + static_cast<size_t>(r.w) * r.h * 4);
    stbi_image_free(p);
  }
  return r;
}

TEST_F(ClientFiles, PicturesHoldTheCellsTheirReadersCut) {
  ASSERT_EQ(ms_nMade, 0) << ReadAll(ms_Folder.string() + ".log");
  // The picture, and the right and bottom pixel the readers reach.
  const struct {
    const char* path;
    int right, bottom;
  } kCases[] = {
      {"gui/res/button.png", 319, 121},     {"gui/res/tab.png", 383, 97},
      {"gui/res/check.png", 63, 15},        {"gui/res/key.png", 87, 21},
      {"gui/res/keyboard.png", 339, 115},   {"gui/res/login_bk.png", 299, 179},
      {"gui/res/serverlist_bk.png", 659, 419}, {"gui/res/roleslot.png", 719, 59},
      {"gui/res/bubble.png", 31, 31},       {"gui/res/webpage.png", 1999, 339},
      {"gui/image/ServerList.tga", 865, 426}, {"gui/image/createrole.tga", 262, 144},
      {"gui/image/main.tga", 69, 856},      {"gui/image/VIP.tga", 104, 54},
      {"gui/image/help.tga", 916, 124},     {"gui/image/JingMai/01.tga", 48, 7},
      {"gui/image/JingMai/02.tga", 7, 48},  {"gui/image/NPCDlg.tga", 467, 268},
      {"gui/image/NPCDlgSelect.tga", 239, 127},
  };
  for (const auto& c : kCases) {
    const Read r = Load(ms_Folder / fs::u8path(c.path));
    EXPECT_GT(r.w, c.right) << c.path;
    EXPECT_GT(r.h, c.bottom) << c.path;
  }
  // Every chain dialog's background is the top-left corner of box.png of its size.
  const Read box = Load(ms_Folder / "gui/res/box.png");
  for (const tzgd::Script& script : tzgd::ChainScripts())
    for (const tzgd::Dialog& d : script.dialogs) {
      EXPECT_LE(d.nWidth, box.w) << d.pszMain;
      EXPECT_LE(d.nHeight, box.h) << d.pszMain;
    }
  // Image lists: frames per row = width / frame width; the slots' frames 6 r + q (three
  // rows of six), the items' icons i at 2 i + 1 and below (64 icons of 64), the buffs' (32 of
  // 32), the special sheet's frame 10 (64).
  const struct {
    const char* path;
    int frame, lastFrame;
  } kSheets[] = {{"gui/res/slot.png", 64, 17},
                 {"gui/icon/item.tga", 64, 127},
                 {"gui/icon/buff.tga", 32, 63},
                 {"gui/image/icon/23.tga", 64, 10},
                 {"gui/icon/jm.tga", 64, 127},
                 {"gui/icon/fl.tga", 64, 127}};
  for (const auto& s : kSheets) {
    const Read r = Load(ms_Folder / s.path);
    const int perRow = r.w / s.frame;
    ASSERT_GT(perRow, 0) << s.path;
    EXPECT_LE((s.lastFrame / perRow + 1) * s.frame, r.h) << s.path;
  }
}

// The portrait's skin holds the image digits of row 961 that the portrait and the inspect
// windows draw: each small digit (15 x 18, 0 at 217, d at 67 + 15 d) shows a bright stroke,
// each outline (21 x 26, 0 at 421, d at 211 + 21 d) a dark one, and no two digits look alike.
TEST_F(ClientFiles, ThePortraitSkinHoldsTenDistinctImageDigits) {
  ASSERT_EQ(ms_nMade, 0) << ReadAll(ms_Folder.string() + ".log");
  const Read box = Load(ms_Folder / "gui/res/box.png");
  ASSERT_GE(box.h, 961 + 26);
  ASSERT_GE(box.w, 441 + 1);
  auto cell = [&box](int x0, int w, int h) {
    std::vector<uint8_t> out;
    for (int y = 961; y < 961 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) out.push_back(box.rgba[(static_cast<size_t>(y) * box.w + x) * 4]);
    return out;
  };
  std::vector<std::vector<uint8_t>> small;
  for (int d = 0; d < 10; ++d) {
    small.push_back(cell(d == 0 ? 217 : 67 + 15 * d, 15, 18));
    EXPECT_TRUE(std::any_of(small.back().begin(), small.back().end(), [](uint8_t r) { return r > 200; })) << d;
    const std::vector<uint8_t> outline = cell(d == 0 ? 421 : 211 + 21 * d, 21, 26);
    EXPECT_TRUE(std::any_of(outline.begin(), outline.end(), [](uint8_t r) { return r < 12; })) << d;
  }
  for (int a = 0; a < 10; ++a)
    for (int b = a + 1; b < 10; ++b) EXPECT_NE(small[a], small[b]) << a << " " << b;
}

// Two icons are told apart at a glance: any two of the 64 item icons (and of the 32 buff
// icons) differ in a twentieth of their pixels at least.
TEST_F(ClientFiles, IconsDifferFromEachOther) {
  ASSERT_EQ(ms_nMade, 0) << ReadAll(ms_Folder.string() + ".log");
  const struct {
    const char* path;
    int cell, icons;
  } kSheets[] = {{"gui/icon/item.tga", 64, 64}, {"gui/icon/buff.tga", 32, 32}};
  for (const auto& s : kSheets) {
    const Read r = Load(ms_Folder / s.path);
    const int perRow = r.w / s.cell;
    ASSERT_GT(perRow, 0);
    auto pixel = [&](int icon, int x, int y) {
      const int f = 2 * icon;
      const size_t at = (static_cast<size_t>((f / perRow) * s.cell + y) * r.w + (f % perRow) * s.cell + x) * 4;
      return std::vector<uint8_t>(r.rgba.begin() + at, r.rgba.begin() + at + 4);
    };
    for (int a = 0; a < s.icons; ++a)
      for (int b = a + 1; b < s.icons; ++b) {
        int differ = 0;
        for (int y = 0; y < s.cell; ++y)
          for (int x = 0; x < s.cell; ++x) {
            const auto p = pixel(a, x, y), q = pixel(b, x, y);
            int d = 0;
            for (int k = 0; k < 4; ++k) d += std::abs(p[k] - q[k]);
            differ += d >= 24;
          }
        EXPECT_GE(differ, s.cell * s.cell / 20) << s.path << ": icons " << a << " and " << b;
      }
  }
}

}  // namespace

namespace {

// The client's texture loader takes a picture only when both its sides are powers of two.
bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

TEST_F(ClientFiles, EverySkinPictureHasSidesThatArePowersOfTwo) {
  ASSERT_EQ(ms_nMade, 0) << ReadAll(ms_Folder.string() + ".log");
  ASSERT_FALSE(tzgs::SkinFiles().empty());
  for (const tzgs::SkinFile& file : tzgs::SkinFiles()) {
    const Read r = Load(ms_Folder / fs::u8path(file.strPath));
    ASSERT_GT(r.w, 0) << file.strPath;
    EXPECT_TRUE(PowerOfTwo(r.w) && PowerOfTwo(r.h)) << file.strPath << ": " << r.w << " x " << r.h;
  }
}

}  // namespace
