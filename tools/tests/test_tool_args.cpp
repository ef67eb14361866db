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
                              "tzguidata", "tzmapgen",  "tzmirror",     "tznavbuild", "vldltool", "tzgameserver", "tzguiskin"};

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

// The scripts' builds take their number of parallel jobs from JOBS, as the README says:
// every "cmake --build" line of scripts/*.sh and .ci/run.
TEST(ToolArgs, EveryScriptBuildTakesJobsFromTheEnvironment) {
  std::vector<fs::path> scripts = {fs::path(tzt::SourceDir()) / ".ci" / "run"};
  for (const auto& entry : fs::directory_iterator(fs::path(tzt::SourceDir()) / "scripts")) {
    if (entry.path().extension() == ".sh") scripts.push_back(entry.path());
  }
  int builds = 0;
  for (const fs::path& script : scripts) {
    const std::vector<uint8_t> bytes = tzt::ReadFile(script.string());
    std::string line;
    for (size_t i = 0; i <= bytes.size(); ++i) {
      if (i < bytes.size() && bytes[i] != '\n') {
        line += static_cast<char>(bytes[i]);
        continue;
      }
      if (line.find("cmake --build") != std::string::npos && line.find('#') != 0) {
        ++builds;
        EXPECT_NE(line.find("-j \"${JOBS:-"), std::string::npos) << script.filename() << ": " << line;
      }
      line.clear();
    }
  }
  EXPECT_GT(builds, 5);
}
