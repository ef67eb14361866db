// The whole 53-table load beside reading the same files' bytes.
//   TableLoad/All:       CVLMCommon::Init over a set of a live game's size (tztables
//                        --scale 10: about 20,000 item rows, 5,000 quests, 3,000 skills).
//                        The load fills the library's statics once per process (some
//                        tables keep their rows until unload), so each iteration starts
//                        this program again to load once and time its own load, as a client
//                        starts; one untimed load first warms the page cache.
//   TableLoad/ReadBytes: every file of the same set read whole into memory.
// The child counts its heap allocations (every malloc, calloc and realloc of the process,
// operator new's included), its minor page faults and its processor time during the load;
// they are the counters "allocs", "faults" and "cpu_ms" of TableLoad/All, per load (on a
// loaded machine cpu_ms beside ReadBytes' CPU column is the steadier ratio).
// The set is written in a temporary folder at start and removed at exit.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <atomic>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "TableGen_All.h"
#include "VLMCommon.h"
#include "tzp_text.h"

namespace fs = std::filesystem;

extern char** environ;

// The allocations of this process, counted on their way to the C library's allocator.
namespace {
std::atomic<uint64_t> g_Allocations{0};
}  // namespace

extern "C" {
void* __libc_malloc(size_t) noexcept;
void* __libc_calloc(size_t, size_t) noexcept;
void* __libc_realloc(void*, size_t) noexcept;
void* malloc(size_t bytes) noexcept {
  g_Allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(bytes);
}
void* calloc(size_t count, size_t bytes) noexcept {
  g_Allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, bytes);
}
void* realloc(void* p, size_t bytes) noexcept {
  g_Allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, bytes);
}
}

namespace {

constexpr char kLoadOnce[] = "--load-once=";

long MinorFaults() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// User and system time of this process, in seconds.
double ProcessorSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// The child's side: loads the tables of the folder once and writes the time in seconds
// (negative when the load failed), its allocations, its minor faults and its processor
// seconds to the standard output.
int LoadOnce(const char* dir) {
  const std::wstring folder = tzp::Utf8ToWide(dir);
  const long faults = MinorFaults();
  const uint64_t allocations = g_Allocations.load();
  const double processor = ProcessorSeconds();
  const auto start = std::chrono::steady_clock::now();
  const bool ok = CVLMCommon::Init(folder.c_str());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double used = ProcessorSeconds() - processor;
  std::printf("%.9f %llu %ld %.6f\n", ok ? seconds : -1.0,
              static_cast<unsigned long long>(g_Allocations.load() - allocations), MinorFaults() - faults, used);
  return ok ? 0 : 1;
}

struct LoadResult {
  double seconds = -1.0;  // negative on failure
  double allocations = 0;
  double faults = 0;
  double processor = 0;  // seconds
};

// Starts this program to load the folder once.
LoadResult LoadInChild(const std::string& dir) {
  int fds[2];
  if (::pipe(fds) != 0) return LoadResult();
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
  LoadResult result;
  if (spawned != 0 || status != 0) return result;
  // The last line is the figures; the table reader's own lines come before it.
  const size_t last = out.find_last_of('\n', out.size() >= 2 ? out.size() - 2 : 0);
  if (std::sscanf(out.c_str() + (last == std::string::npos ? 0 : last + 1), "%lf %lf %lf %lf", &result.seconds,
                  &result.allocations, &result.faults, &result.processor) != 4)
    result.seconds = -1.0;
  return result;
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
  static const bool s_bWarm = LoadInChild(f.dir.string()).seconds >= 0.0;
  if (!s_bWarm) {
    state.SkipWithError("the load failed");
    return;
  }
  double allocations = 0, faults = 0, processor = 0;
  for (auto _ : state) {
    const LoadResult load = LoadInChild(f.dir.string());
    if (load.seconds < 0.0) {
      state.SkipWithError("the load failed");
      break;
    }
    state.SetIterationTime(load.seconds);
    allocations += load.allocations;
    faults += load.faults;
    processor += load.processor;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes));
  state.counters["allocs"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
  state.counters["faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
  state.counters["cpu_ms"] = benchmark::Counter(1e3 * processor, benchmark::Counter::kAvgIterations);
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
