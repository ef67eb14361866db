// Path finding on the navigation cells beside its simplest baseline on the same input.
//   AStar/Query:      AStarFinding between 256 random start and end pairs (fixed seed) on a
//                     generated map of about 20,000 cells with obstacles (queries/s; p99_us:
//                     the 99th percentile of one query's time; found: share of non-empty paths)
//   AStar/LinkBFS:    breadth-first search over the cell links between the same pairs'
//                     cells, no costs and no funnel
//   Load/Barrier:     reading that ".barrier" file (about 1.4 MB) into the cells
//   Load/PlainRead:   reading the same file's bytes with fread
// The fixture is made in a temporary folder at start and removed at exit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "../tests/support/MapGen_Nav.h"
#include "VLMCommon.h"
#include "VLMCommon_NavigationFinding.h"
#include "tzp_text.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTiles = 105;   // 105 x 105 tiles of 2 units, about a tenth blocked
constexpr int kTile = 2;
constexpr int kPairs = 256;

struct Fixture {
  fs::path root;
  std::wstring path;
  uint64_t bytes = 0;
  CVLMCommon_NavigationFinding nav;
  std::vector<std::pair<D3DXVECTOR3, D3DXVECTOR3>> pairs;

  Fixture() {
    char name[] = "/tmp/bench_astar_XXXXXX";
    if (!mkdtemp(name)) std::abort();
    root = name;
    std::mt19937 random(20261215u);
    tzt::NavTiles tiles(kTiles, kTiles, kTile);
    for (int r = 0; r < kTiles; ++r) {
      for (int c = 0; c < kTiles; ++c) {
        if (random() % 10 == 0) tiles.Block(c, r);
      }
    }
    const std::string data = tiles.Bytes();
    bytes = data.size();
    const fs::path file = root / "bench.barrier";
    FILE* f = std::fopen(file.string().c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
    path = tzp::Utf8ToWide(file.string());
    CVLMCommon::m_dwLogFlag = 0;
    CVLMCommon::m_dwLogFlagFile = 0;
    if (!nav.Load(path.c_str())) std::abort();
    const float size = static_cast<float>(kTiles * kTile);
    std::uniform_real_distribution<float> coordinate(12.0f, size - 12.0f);
    while (pairs.size() < static_cast<size_t>(kPairs)) {
      const D3DXVECTOR3 a(coordinate(random), 0, coordinate(random)), b(coordinate(random), 0, coordinate(random));
      if (!nav.IsInBarrier(a.x, a.z) && !nav.IsInBarrier(b.x, b.z)) pairs.emplace_back(a, b);
    }
  }
  ~Fixture() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

// The 99th percentile of the per-query times, in microseconds.
double P99Micros(std::vector<double>* times) {
  if (times->empty()) return 0.0;
  const size_t at = std::min(times->size() - 1, times->size() * 99 / 100);
  std::nth_element(times->begin(), times->begin() + static_cast<std::ptrdiff_t>(at), times->end());
  return (*times)[at] * 1e6;
}

void AStarQuery(benchmark::State& state) {
  Fixture& fx = Shared();
  std::vector<D3DXVECTOR3> out;
  std::vector<double> times;
  size_t i = 0, found = 0;
  for (auto _ : state) {
    D3DXVECTOR3 start = fx.pairs[i].first, end = fx.pairs[i].second;
    const auto begin = std::chrono::steady_clock::now();
    fx.nav.AStarFinding(&start, &end, &out);
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    found += out.empty() ? 0 : 1;
    benchmark::DoNotOptimize(out.data());
    i = (i + 1) % fx.pairs.size();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["cells"] = static_cast<double>(fx.nav.m_vecCells.size());
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  state.counters["p99_us"] = P99Micros(&times);
}

void AStarLinkBFS(benchmark::State& state) {
  Fixture& fx = Shared();
  const size_t cells = fx.nav.m_vecCells.size();
  std::vector<int> seen(cells, -1);
  std::vector<double> times;
  size_t i = 0;
  int stamp = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    const D3DXVECTOR2 a(fx.pairs[i].first.x, fx.pairs[i].first.z), b(fx.pairs[i].second.x, fx.pairs[i].second.z);
    const int from = fx.nav.GetCellIndex(&a), to = fx.nav.GetCellIndex(&b);
    ++stamp;
    std::queue<int> queue;
    if (from >= 0) queue.push(from), seen[static_cast<size_t>(from)] = stamp;
    while (!queue.empty() && queue.front() != to) {
      const CVLMCommon_FindingCell& cell = fx.nav.m_vecCells[static_cast<size_t>(queue.front())];
      queue.pop();
      for (int32_t link : cell.m_nLink) {
        if (link >= 0 && static_cast<size_t>(link) < cells && seen[static_cast<size_t>(link)] != stamp) {
          seen[static_cast<size_t>(link)] = stamp;
          queue.push(link);
        }
      }
    }
    benchmark::DoNotOptimize(queue.size());
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    i = (i + 1) % fx.pairs.size();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["p99_us"] = P99Micros(&times);
}

void LoadBarrier(benchmark::State& state) {
  Fixture& fx = Shared();
  CVLMCommon_NavigationFinding nav;
  for (auto _ : state) {
    if (!nav.Load(fx.path.c_str())) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(nav.m_vecCells.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fx.bytes));
}

void LoadPlainRead(benchmark::State& state) {
  Fixture& fx = Shared();
  std::vector<char> buffer(fx.bytes);
  const std::string file = (fx.root / "bench.barrier").string();
  for (auto _ : state) {
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f || std::fread(buffer.data(), 1, buffer.size(), f) != buffer.size()) state.SkipWithError("read failed");
    if (f) std::fclose(f);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fx.bytes));
}

}  // namespace

BENCHMARK(AStarQuery)->Name("AStar/Query");
BENCHMARK(AStarLinkBFS)->Name("AStar/LinkBFS");
BENCHMARK(LoadBarrier)->Name("Load/Barrier")->Unit(benchmark::kMillisecond);
BENCHMARK(LoadPlainRead)->Name("Load/PlainRead")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
