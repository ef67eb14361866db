// The whole 53-table load beside reading the same files' bytes.
//   TableLoad/All:       CVLMCommon::Init over a set of a live game's size (tztables
//                        --scale 10: about 20,000 item rows, 5,000 quests, 3,000 skills).
//                        The load fills the library's statics once per process, so it is
//                        timed once.
//   TableLoad/ReadBytes: every file of the same set read whole into memory.
// The set is written in a temporary folder at start and removed at exit.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "TableGen_All.h"
#include "VLMCommon.h"
#include "tzp_text.h"

namespace fs = std::filesystem;

namespace {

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
  const std::wstring folder = tzp::Utf8ToWide(f.dir.string());
  for (auto _ : state) {
    const bool ok = CVLMCommon::Init(folder.c_str());
    if (!ok) state.SkipWithError("the load failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(f.bytes));
}
BENCHMARK(BM_TableLoadAll)->Name("TableLoad/All")->Iterations(1)->Unit(benchmark::kMillisecond);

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

BENCHMARK_MAIN();
