// tzpack as a program: every layout it writes is listed and extracted back to the folder
// it was made from; damaged packs and missing chunks fail with a message.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Runs tzpack with the arguments; the exit status, with stdout and stderr in *out.
int RunTzpack(const std::string& args, std::string* out = nullptr) {
  const std::string log = fs::temp_directory_path() / ("tzpack_test_" + std::to_string(::getpid()) + ".log");
  const int status = std::system((std::string("'") + tzt::Program("tzpack") + "' " + args + " > '" + log + "' 2>&1").c_str());
  const std::vector<uint8_t> bytes = tzt::ReadFile(log);
  std::remove(log.c_str());
  if (out) out->assign(bytes.begin(), bytes.end());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Pattern(size_t n, unsigned seed) {
  std::string s(n, '\0');
  uint32_t x = seed * 2654435761u + 1;
  for (char& c : s) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 24);
  }
  return s;
}

// Every file below a folder by its relative path.
std::map<std::string, std::string> Tree(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    const std::vector<uint8_t> b = tzt::ReadFile(e.path().string());
    files[fs::relative(e.path(), folder).generic_string()] = std::string(b.begin(), b.end());
  }
  return files;
}

class Tzpack : public ::testing::Test {
protected:
  void SetUp() override {
    // Names in lower case (pack names are), a shared content, a zero-filled and two
    // contents that make more than one download chunk.
    m_Files = {{"a.txt", "hello"},
               {"dup.txt", "hello"},
               {"sub/deep/b.bin", Pattern(700 * 1024, 1)},
               {"sub/c.bin", Pattern(600 * 1024, 2)},
               {"zero.bin", std::string(300000, '\0')},
               {"empty.txt", ""},
               {"gui/\xE7\x95\x8C\xE9\x9D\xA2.lua", "print(1)"}};
    for (const auto& f : m_Files) ASSERT_TRUE(tzt::WriteFile(m_Dir / ("src/" + f.first), f.second));
  }
  std::string Q(const std::string& rel) const { return "'" + (m_Dir / rel) + "'"; }

  tzt::ScratchDir m_Dir;
  std::map<std::string, std::string> m_Files;
};

TEST_F(Tzpack, EveryLayoutListsAndExtractsAsMade) {
  const struct {
    const char* what;
    const char* make;
    const char* out;
    const char* where;  // the third column of a chunked content
  } layouts[] = {
      {"pack", "pack", "p.pak", "pack"},
      {"pack in download chunks", "pack -m 1 -k gui/", "c.pak", nullptr},
      {"old layout", "old", "o.pak", "pack"},
      {"archive layout", "archive", "o.arc", "pack"},
  };
  for (const auto& l : layouts) {
    SCOPED_TRACE(l.what);
    ASSERT_EQ(0, RunTzpack(std::string(l.make) + " " + Q("src") + " " + Q(l.out)));
    std::string listing;
    ASSERT_EQ(0, RunTzpack("list " + Q(l.out), &listing)) << listing;
    for (const auto& f : m_Files) {
      const std::string line = f.first + "\t" + std::to_string(f.second.size()) + "\t";
      EXPECT_NE(listing.find(line), std::string::npos) << line << "\n" << listing;
    }
    if (!l.where) {
      EXPECT_NE(listing.find("sub/c.bin\t614400\t0\t"), std::string::npos) << listing;
      EXPECT_NE(listing.find("gui/\xE7\x95\x8C\xE9\x9D\xA2.lua\t8\tpack\t"), std::string::npos) << listing;
      EXPECT_TRUE(fs::exists(m_Dir / "c_1.pak"));
    } else {
      EXPECT_NE(listing.find(std::string("a.txt\t5\t") + l.where + "\t"), std::string::npos) << listing;
    }
    const std::string folder = std::string("out_") + l.out;
    std::string log;
    ASSERT_EQ(0, RunTzpack("extract " + Q(l.out) + " " + Q(folder), &log)) << log;
    EXPECT_EQ(m_Files, Tree(m_Dir / folder));
  }

  // A pack and the update segment made against it, appended: the new content wins.
  ASSERT_TRUE(tzt::WriteFile(m_Dir / "src/a.txt", "changed"));
  ASSERT_EQ(0, RunTzpack("pack " + Q("src") + " " + Q("new.pak") + " -v 2"));
  ASSERT_EQ(0, RunTzpack("diff " + Q("new.pak") + " " + Q("p.pak") + " " + Q("d.pak") + " -v 2"));
  std::vector<uint8_t> both = tzt::ReadFile(m_Dir / "p.pak"), diff = tzt::ReadFile(m_Dir / "d.pak");
  both.insert(both.end(), diff.begin(), diff.end());
  ASSERT_TRUE(tzt::WriteFile(m_Dir / "both.pak", both));
  ASSERT_EQ(0, RunTzpack("extract " + Q("both.pak") + " " + Q("out_both")));
  m_Files["a.txt"] = "changed";
  EXPECT_EQ(m_Files, Tree(m_Dir / "out_both"));
}

TEST_F(Tzpack, DamagedPacksAndChunksFailWithAMessage) {
  ASSERT_EQ(0, RunTzpack("old " + Q("src") + " " + Q("o.pak")));
  ASSERT_EQ(0, RunTzpack("archive " + Q("src") + " " + Q("o.arc")));
  ASSERT_EQ(0, RunTzpack("pack -m 1 " + Q("src") + " " + Q("c.pak")));
  // Cut short, the old and archive layouts are no layout at all.
  for (const char* name : {"o.pak", "o.arc"}) {
    SCOPED_TRACE(name);
    std::vector<uint8_t> bytes = tzt::ReadFile(m_Dir / name);
    bytes.resize(bytes.size() - 3);
    ASSERT_TRUE(tzt::WriteFile(m_Dir / "cut", bytes));
    std::string log;
    EXPECT_EQ(1, RunTzpack("list " + Q("cut"), &log));
    EXPECT_NE(log.find("cannot index"), std::string::npos) << log;
  }
  // A chunk that is missing or damaged: its names fail, the others are extracted.
  fs::rename(m_Dir / "c_1.pak", m_Dir / "c_1.bak");
  std::string log;
  EXPECT_EQ(1, RunTzpack("extract " + Q("c.pak") + " " + Q("out1"), &log));
  EXPECT_NE(log.find("cannot be read"), std::string::npos) << log;
  const std::vector<uint8_t> a = tzt::ReadFile(m_Dir / "out1/a.txt");
  EXPECT_EQ("hello", std::string(a.begin(), a.end()));
  std::vector<uint8_t> chunk = tzt::ReadFile(m_Dir / "c_1.bak");
  chunk[20] ^= 1;
  ASSERT_TRUE(tzt::WriteFile(m_Dir / "c_1.pak", chunk));
  EXPECT_EQ(1, RunTzpack("extract " + Q("c.pak") + " " + Q("out2"), &log));
  EXPECT_NE(log.find("fails its digest"), std::string::npos) << log;
}

}  // namespace
