// The whole load from the generated table set, and the stop at the first failing table.
//
// The load fills the library's static managers, and some of them keep their rows until
// the library is unloaded (a second load would meet its own rows as duplicates). Each case
// therefore runs in a child process of its own (forked from this one before any table is
// loaded); the child writes its own set, loads it and reports through its exit code, and
// this process stays untouched. The failing-table cases run their children a few at a time.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "TableGen_All.h"
#include "TestSupport.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Item.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "tzp_msgbox.h"
#include "tzp_text.h"

namespace {

// Exit codes of a child.
enum : int { kOk = 0, kWriteFailed = 10, kWrongResult = 11, kWrongBox = 12, kLaterTableRead = 13, kDemoRowWrong = 14 };

// Writes the set under folder without the first file of table k (0: none), loads it and
// checks the outcome: true for k = 0, else false with exactly the box of table k and no file
// of a later table read. Ends the process with one of the codes above.
void LoadAndExit(const std::string& folder, uint32_t k, uint32_t scale = 1) {
  const std::vector<tzt::TableSetEntry>& set = tzt::TableSet();
  if (!tzt::WriteAllTables(folder, tzt::ScaleFor(scale))) std::_Exit(kWriteFailed);
  if (k) std::filesystem::remove(folder + "/" + set[k - 1].files[0]);
  std::vector<std::wstring> boxes;
  tzp::SetMessageBoxHandler([&boxes](const tzp::MessageBoxCall& call) {
    boxes.push_back(call.text);
    return IDIGNORE;
  });
  testing::internal::CaptureStdout();
  const bool ok = CVLMCommon::Init(tzp::Utf8ToWide(folder).c_str());
  std::fflush(stdout);
  const std::string out = testing::internal::GetCapturedStdout();
  if (ok != (k == 0)) {
    std::fprintf(stderr, "Init returned %d\n%s", ok ? 1 : 0, out.c_str());
    std::_Exit(kWrongResult);
  }
  if (k && (boxes.size() != 1 || boxes[0] != set[k - 1].box)) {
    std::fprintf(stderr, "boxes: %zu, first: %s\n", boxes.size(), boxes.empty() ? "" : tzp::WideToUtf8(boxes[0]).c_str());
    std::_Exit(kWrongBox);
  }
  // The whole set holds the guide's quest scroll, the one guide item, among its expendables.
  if (k == 0) {
    const CVLMCommon_Table_Item* scroll = CVLMCommon::m_TableItemMgr.Query(tzt::kDemoGuideScroll);
    const CVLMCommon_Table_Item* potion = CVLMCommon::m_TableItemMgr.Query(301001);
    if (scroll == nullptr || !scroll->IsGuideItem() || potion == nullptr || potion->IsGuideItem()) {
      std::fprintf(stderr, "guide scroll row: %p\n", static_cast<const void*>(scroll));
      std::_Exit(kDemoRowWrong);
    }
  }
  for (size_t later = k; k && later < set.size(); ++later) {
    for (const std::string& file : set[later].files) {
      if (set[later].files == set[k - 1].files) continue;  // the same file as the failing table
      if (out.find("加载文件 " + folder + "/" + file + "\n") != std::string::npos) {
        std::fprintf(stderr, "table %u read %s\n", set[later].number, file.c_str());
        std::_Exit(kLaterTableRead);
      }
    }
  }
  std::_Exit(kOk);
}

// Runs LoadAndExit(folder of case k, k) in a child for every k of the list, at most
// nParallel at a time, and returns the exit code of each (-1: the child did not exit).
std::map<uint32_t, int> RunCases(const std::string& base, const std::vector<uint32_t>& cases, size_t nParallel,
                                 uint32_t scale = 1) {
  std::fflush(nullptr);
  std::map<uint32_t, int> codes;
  std::map<pid_t, uint32_t> running;
  size_t next = 0;
  while (next < cases.size() || !running.empty()) {
    while (next < cases.size() && running.size() < nParallel) {
      const uint32_t k = cases[next++];
      const pid_t pid = fork();
      if (pid == 0) LoadAndExit(base + "/case" + std::to_string(k), k, scale);
      if (pid < 0) {
        codes[k] = -1;
        continue;
      }
      running[pid] = k;
    }
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0) break;
    auto it = running.find(pid);
    if (it == running.end()) continue;
    codes[it->second] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    running.erase(it);
  }
  return codes;
}

TEST(LoadAll, GeneratedSetLoadsWhole) {
  ASSERT_EQ(53u, tzt::TableSet().size());
  tzt::ScratchDir dir;
  const std::map<uint32_t, int> codes = RunCases(dir.Path(), {0}, 1);
  EXPECT_EQ(kOk, codes.at(0));
}

// The larger sets the benchmarks load add rows of their own (items, quests, skills): the
// rows the smaller set's tables name must stay in them.
TEST(LoadAll, ScaledSetLoadsWhole) {
  tzt::ScratchDir dir;
  const std::map<uint32_t, int> codes = RunCases(dir.Path(), {0}, 1, 2);
  EXPECT_EQ(kOk, codes.at(0));
}

TEST(LoadAll, FailingTableShowsItsBoxAndStopsTheLoad) {
  std::vector<uint32_t> cases;
  for (const tzt::TableSetEntry& entry : tzt::TableSet()) {
    // Table 20 reads the file of table 19 again, so no file fault can reach it: a missing
    // file stops the load at table 19.
    if (entry.number != 20) cases.push_back(entry.number);
  }
  tzt::ScratchDir dir;
  const std::map<uint32_t, int> codes = RunCases(dir.Path(), cases, 2);
  ASSERT_EQ(cases.size(), codes.size());
  for (const auto& entry : codes) EXPECT_EQ(kOk, entry.second) << "table " << entry.first;
}

}  // namespace
