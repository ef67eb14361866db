// The whole 53-table load beside reading the same files' bytes.
//   TableLoad/All:       CVLMCommon::Init over a set of a live game's size (tztables
//                        --scale 10: about 20,000 item rows, 5,000 quests, 3,000 skills).
//                        The load fills the library's statics once per process (some
//                        tables keep their rows until unload), so each iteration starts
//                        this program again to load once and time its own load, as a client
//                        starts; one untimed load first warms the page cache.
//   TableLoad/ReadBytes: every file of the same set read whole into memory.
// The set is written in a temporary folder at start and removed at exit.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "TableGen_All.h"
#include "VLMCommon.h"
#include "tzp_text.h"

namespace fs = std::filesystem;

extern char** environ;

namespace {

constexpr char kLoadOnce[] = "--load-once=";

// The child's side: loads the tables of the folder once and writes the time in seconds
// (negative when the load failed) to the standard output.
int LoadOnce(const char* dir) {
  const std::wstring folder = tzp::Utf8ToWide(dir);
  const auto start = std::chrono::steady_clock::now();
  const bool ok = CVLMCommon::Init(folder.c_str());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.9f\n", ok ? seconds : -1.0);
  return ok ? 0 : 1;
}

// Starts this program to load the folder once: its time in seconds, negative on failure.
double LoadInChild(const std::string& dir) {
  int fds[2];
  if (::pipe(fds) != 0) return -1.0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  const std::string arg = kLoadOnce + dir;
  char self[] = "/proc/self/exe";
  char* argv[] = {self, const_cast<char*>(arg.c_str()), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  std::string out;
  char buf[256];
  ssize_t n;
  while (spawned == 0 && (n = ::read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 1;
  if (spawned == 0) ::waitpid(pid, &status, 0);
  if (spawned != 0 || status != 0) return -1.0;
  // The last line is the time; the table reader's own lines come before it.
  const size_t last = out.find_last_of('\n', out.size() >= 2 ? out.size() - 2 : 0);
  return std::atof(out.c_str() + (last == std::string::npos ? 0 : last + 1));
}

struct Fixture {
  fs::path dir;
  bool ok = false;
  size_t bytes = 0;
  Fixture() {
    dir = fs::temp_directory_path() / ("tz_bench_table_load_" + std::to_string(getpid()));
    ok = tzt::WriteAllTables(dir.string(), tzt::ScaleFor(10));
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      if (entry.is_regular_file()) bytes += static_cast<size_t>(entry.file_size());
    }
  }
  ~Fixture() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

Fixture& TheFixture() {
  static Fixture s_Fixture;
  return s_Fixture;
}

void BM_TableLoadAll(benchmark::State& state) {
  Fixture& f = TheFixture();
  if (!f.ok) {
    state.SkipWithError("cannot write the table set");
    return;
  }
  static const bool s_bWarm = LoadInChild(f.dir.string()) >= 0.0;
  if (!s_bWarm) {
    state.SkipWithError("the load failed");
    return;
  }
  for (auto _ : state) {
    const double seconds = LoadInChild(f.dir.string());
    if (seconds < 0.0) {
      state.SkipWithError("the load failed");
      break;
    }
    state.SetIterationTime(seconds);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes));
}
BENCHMARK(BM_TableLoadAll)->Name("TableLoad/All")->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TableReadBytes(benchmark::State& state) {
  Fixture& f = TheFixture();
  std::string buffer;
  for (auto _ : state) {
    size_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(f.dir)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      buffer.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      total += buffer.size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes));
}
BENCHMARK(BM_TableReadBytes)->Name("TableLoad/ReadBytes")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strncmp(argv[1], kLoadOnce, sizeof kLoadOnce - 1) == 0)
    return LoadOnce(argv[1] + sizeof kLoadOnce - 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
