// The whole client table load beside reading the same files' bytes.
//   ClientTables/Load:      the 32 client tables and the skill-play cache (CVLMClient_Tables::
//                           InitTables) over a set of a live game's size (tztables --scale 10:
//                           10,000 item resources, 8,000 texts, 3,000 NPC resources and types,
//                           1,500 talks, and the 3,000 skills of the shared skill table that
//                           the skill-play cache walks); the tables are freed outside the timing.
//   ClientTables/ReadBytes: every file of the client set read whole into memory.
//   ClientTables/Cells:     the shared reader (CVLMCommon::LoadTabel) alone over the same tab
//                           tables: the share of the load that is cutting text into cells.
// The set is written in a temporary folder at start (the client reads "table/client/..." from
// its working folder) and removed at exit.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "TableGen_All.h"
#include "TableGen_Client.h"
#include "VLMClient_Tables.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_SkillMgr.h"

namespace fs = std::filesystem;

namespace {

struct Fixture {
  fs::path dir;
  bool ok = false;
  size_t bytes = 0;
  Fixture() {
    dir = fs::temp_directory_path() / ("tz_bench_client_tables_" + std::to_string(getpid()));
    const std::string table = (dir / "table").string();
    ok = tzt::WriteAllTables(table, tzt::ScaleFor(10)) && tzt::WriteClientTables(table, 10) &&
         chdir(dir.c_str()) == 0;
    CVLMCommon::ms_wstrTableDir = L"table";
    ok = ok && CVLMCommon::m_TableSkillMgr.Init();
    for (const auto& entry : fs::recursive_directory_iterator(dir / "table" / "client")) {
      if (entry.is_regular_file()) bytes += static_cast<size_t>(entry.file_size());
    }
  }
  ~Fixture() {
    CVLMCommon::m_TableSkillMgr.Quit();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

Fixture& TheFixture() {
  static Fixture s_Fixture;
  return s_Fixture;
}

void BM_ClientTablesLoad(benchmark::State& state) {
  Fixture& f = TheFixture();
  if (!f.ok) {
    state.SkipWithError("cannot write the table set");
    return;
  }
  for (auto _ : state) {
    auto tables = std::make_unique<CVLMClient_Tables>();
    if (tables->InitTables(false) != 0) state.SkipWithError("a table failed");
    state.PauseTiming();
    tables.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes));
}
BENCHMARK(BM_ClientTablesLoad)->Name("ClientTables/Load")->Unit(benchmark::kMillisecond);

void BM_ClientTablesReadBytes(benchmark::State& state) {
  Fixture& f = TheFixture();
  std::string buffer;
  for (auto _ : state) {
    size_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(f.dir / "table" / "client")) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      buffer.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      total += buffer.size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes));
}
BENCHMARK(BM_ClientTablesReadBytes)->Name("ClientTables/ReadBytes")->Unit(benchmark::kMillisecond);

void BM_ClientTablesCells(benchmark::State& state) {
  Fixture& f = TheFixture();
  std::vector<std::wstring> paths;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path("table") / "client")) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && entry.path().extension() == ".txt" && name != "Config.txt" && name != "maphdr.txt")
      paths.push_back(entry.path().wstring());
  }
  for (auto _ : state) {
    size_t cells = 0;
    for (const std::wstring& path : paths) {
      CVLMCommon_TabelCells v;
      CVLMCommon::LoadTabel(path.c_str(), v, 1, true);
      cells += v.size();
    }
    benchmark::DoNotOptimize(cells);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes));
}
BENCHMARK(BM_ClientTablesCells)->Name("ClientTables/Cells")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
