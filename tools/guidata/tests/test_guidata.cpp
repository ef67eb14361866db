// The made interface scripts and the hand-written ones that take their places by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GuiData.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteAll(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

class HandScripts : public ::testing::Test {
protected:
  void SetUp() override {
    m_Root = fs::path(tzt::TestDataDir()) / "hand_scripts";
    fs::remove_all(m_Root);
    fs::create_directories(m_Root / "hand");
  }
  void TearDown() override { fs::remove_all(m_Root); }
  fs::path m_Root;
};

// A hand script named like a made one is copied byte for byte in its place; the other made
// scripts are written as before, and a hand file that names no made script is not written
// (the data copy brings it). Written twice, the second run gives the same folder.
TEST_F(HandScripts, AHandScriptTakesOverTheMadeOneOfItsNameAlone) {
  const auto& scripts = tzgd::ChainScripts();
  ASSERT_GE(scripts.size(), 2u);
  const std::string hand = scripts[0].strName, made = scripts[1].strName;
  const std::string text = "-- by hand\r\nfunction " + hand + "_Main() return nil end\r\n\xb2\xe2";
  WriteAll(m_Root / "hand" / (hand + ".lua"), text);
  WriteAll(m_Root / "hand" / "NoSuchWindow.lua", "-- not a chain script\n");
  for (int run = 0; run < 2; ++run) {
    std::string error;
    ASSERT_TRUE(tzgd::WriteChainScripts((m_Root / "out").string(), &error, (m_Root / "hand").string())) << error;
    const fs::path dir = m_Root / "out" / "gui" / "script";
    EXPECT_EQ(ReadAll(dir / (hand + ".lua")), text);
    EXPECT_EQ(ReadAll(dir / (made + ".lua")).rfind("-- " + made + ".lua: made by tzguidata", 0), 0u);
    EXPECT_FALSE(fs::exists(dir / "NoSuchWindow.lua"));
  }
  // Without a hand folder, or with one that does not exist, every script is the made one.
  for (const std::string& folder : {std::string(), (m_Root / "missing").string()}) {
    std::string error;
    ASSERT_TRUE(tzgd::WriteChainScripts((m_Root / "out").string(), &error, folder)) << error;
    EXPECT_EQ(ReadAll(m_Root / "out" / "gui" / "script" / (hand + ".lua")).rfind("-- " + hand + ".lua: made by", 0), 0u);
  }
}

// The hand folder may be the output folder itself (a client folder made over its own
// scripts): the hand script stays as it is.
TEST_F(HandScripts, AHandFolderThatIsTheOutputFolderKeepsItsScript) {
  const std::string hand = tzgd::ChainScripts()[0].strName;
  const fs::path dir = m_Root / "out" / "gui" / "script";
  fs::create_directories(dir);
  WriteAll(dir / (hand + ".lua"), "-- kept\n");
  std::string error;
  ASSERT_TRUE(tzgd::WriteChainScripts((m_Root / "out").string(), &error, dir.string())) << error;
  EXPECT_EQ(ReadAll(dir / (hand + ".lua")), "-- kept\n");
}

}  // namespace
