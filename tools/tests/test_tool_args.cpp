// The tools' command lines: every tool prints its usage on --help and exits 0, and refuses
// an option it does not know with its usage on stderr and a non-zero exit code; neither
// writes anything (a tool that took "--help" for its output folder made a folder of it).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

struct CRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the tool with one argument in an empty folder of its own.
CRun RunTool(const std::string& tool, const std::string& arg, const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path out = folder.parent_path() / (folder.filename().string() + ".out");
  const fs::path err = folder.parent_path() / (folder.filename().string() + ".err");
  const std::string command = "cd '" + folder.string() + "' && timeout 60 '" + tzt::Program(tool.c_str()) + "' " + arg +
                              " > '" + out.string() + "' 2> '" + err.string() + "' < /dev/null";
  CRun run;
  const int status = std::system(command.c_str());
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const std::vector<uint8_t> o = tzt::ReadFile(out.string()), e = tzt::ReadFile(err.string());
  run.out.assign(o.begin(), o.end());
  run.err.assign(e.begin(), e.end());
  fs::remove(out);
  fs::remove(err);
  return run;
}

bool Empty(const fs::path& folder) { return fs::is_empty(folder); }

const char* const kTools[] = {"tzpack",    "tztables",  "tzclientdata", "tzmodels", "tzskin",   "tzeffectpics",
                              "tzguidata", "tzmapgen",  "tzmirror",     "tznavbuild", "vldltool", "tzgameserver"};

}  // namespace

TEST(ToolArgs, HelpPrintsTheUsageAndWritesNothing) {
  const fs::path base = fs::path(tzt::TestDataDir()) / "help";
  for (const char* tool : kTools) {
    SCOPED_TRACE(tool);
    for (const char* arg : {"--help", "-h"}) {
      SCOPED_TRACE(arg);
      const fs::path folder = base / tool;
      const CRun run = RunTool(tool, arg, folder);
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out.rfind(std::string("usage: ") + tool, 0), 0u) << run.out;
      EXPECT_TRUE(Empty(folder)) << "wrote into its folder";
    }
  }
}

TEST(ToolArgs, AnUnknownOptionIsRefusedWithTheUsage) {
  const fs::path base = fs::path(tzt::TestDataDir()) / "wrong";
  for (const char* tool : kTools) {
    SCOPED_TRACE(tool);
    const fs::path folder = base / tool;
    const CRun run = RunTool(tool, "--no-such-option", folder);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("usage: "), std::string::npos) << run.err;
    EXPECT_TRUE(Empty(folder)) << "wrote into its folder";
  }
}
