// The navigation-mesh builder beside reading back what it writes, and its own search beside
// the game's search on the same mesh.
//   NavBuild/TriangulateAndBuild: union, constrained triangulation, cells, links and grid of
//                     a generated 512 x 512 map with about 2,500 constrained points (a
//                     zigzag border of 640 points and 324 convex obstacles)
//   NavBuild/LoadBuilder:  reading the written file back with the builder's reader
//   NavBuild/LoadGame:     reading it with the game's reader (cells and grid)
//   Search/Builder:   the builder's search between 256 random walkable pairs (fixed seed)
//   Search/Game:      the game's search between the same pairs on the written file
// The fixture is made in a temporary folder at start and removed at exit.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "../tests/support/MapGen_NavBuild.h"
#include "VLMCommon.h"
#include "VLMCommon_Delaunay.h"
#include "VLMCommon_NavMesh.h"
#include "VLMCommon_NavigationFinding.h"
#include "tzp_text.h"

namespace fs = std::filesystem;

namespace {

constexpr float kSize = 512;
constexpr int kBorderPoints = 640;
constexpr int kGrid = 18;
constexpr int kPairs = 256;

std::vector<CVLMCommon_NPolygon> Polygons(const tzt::NavOutlines& map) {
  std::vector<CVLMCommon_NPolygon> out;
  auto add = [&out](const std::vector<std::pair<float, float>>& points) {
    CVLMCommon_NPolygon p;
    for (const auto& xz : points) {
      const D3DXVECTOR2 v(xz.first, xz.second);
      p.Push(&v);
    }
    p.EndPush();
    out.push_back(p);
  };
  add(map.border);
  for (const auto& o : map.obstacles) add(o);
  return out;
}

// The whole build as the tool runs it; false when the triangulation fails.
bool BuildMesh(const std::vector<CVLMCommon_NPolygon>& polygons, CVLMCommon_NavMesh& mesh) {
  mesh = CVLMCommon_NavMesh();
  for (const CVLMCommon_NPolygon& p : polygons) mesh.Push(&p);
  mesh.UnionAll();
  CVLMCommon_Delaunay d;
  if (!d.CreateDelaunay(&mesh.m_vecPolygons) || d.m_listTriangles.empty()) return false;
  mesh.CreateCells(&d.m_listTriangles, kSize, kSize);
  return true;
}

struct Fixture {
  fs::path root;
  std::wstring path;
  uint64_t bytes = 0;
  size_t points = 0;
  std::vector<CVLMCommon_NPolygon> polygons;
  CVLMCommon_NavMesh mesh;
  CVLMCommon_NavigationFinding game;
  std::vector<std::pair<D3DXVECTOR3, D3DXVECTOR3>> pairs;

  Fixture() {
    CVLMCommon::m_dwLogFlag = 0;
    CVLMCommon::m_dwLogFlagFile = 0;
    char name[] = "/tmp/bench_navbuild_XXXXXX";
    if (!mkdtemp(name)) std::abort();
    root = name;
    const tzt::NavOutlines map = tzt::MakeNavOutlines(kSize, kBorderPoints, kGrid, 20261215u);
    points = map.Points();
    polygons = Polygons(map);
    if (!BuildMesh(polygons, mesh)) std::abort();
    const fs::path file = root / "bench.barrier";
    path = tzp::Utf8ToWide(file.string());
    if (!mesh.Save(path.c_str()) || !game.Load(path.c_str())) std::abort();
    bytes = fs::file_size(file);
    std::mt19937 random(20261215u);
    std::uniform_real_distribution<float> coordinate(12.0f, kSize - 12.0f);
    while (pairs.size() < static_cast<size_t>(kPairs)) {
      const D3DXVECTOR3 a(coordinate(random), 0, coordinate(random)), b(coordinate(random), 0, coordinate(random));
      if (!game.IsInBarrier(a.x, a.z) && !game.IsInBarrier(b.x, b.z)) pairs.emplace_back(a, b);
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

void TriangulateAndBuild(benchmark::State& state) {
  Fixture& fx = Shared();
  CVLMCommon_NavMesh mesh;
  for (auto _ : state) {
    if (!BuildMesh(fx.polygons, mesh)) state.SkipWithError("build failed");
    benchmark::DoNotOptimize(mesh.m_vecCells.data());
  }
  state.counters["points"] = static_cast<double>(fx.points);
  state.counters["cells"] = static_cast<double>(mesh.m_vecCells.size());
}

void LoadBuilder(benchmark::State& state) {
  Fixture& fx = Shared();
  CVLMCommon_NavMesh mesh;
  for (auto _ : state) {
    if (!mesh.Load(fx.path.c_str())) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(mesh.m_vecCells.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fx.bytes));
}

void LoadGame(benchmark::State& state) {
  Fixture& fx = Shared();
  CVLMCommon_NavigationFinding nav;
  for (auto _ : state) {
    if (!nav.Load(fx.path.c_str())) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(nav.m_vecCells.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fx.bytes));
}

void SearchBuilder(benchmark::State& state) {
  Fixture& fx = Shared();
  std::vector<D3DXVECTOR3> out;
  size_t i = 0, found = 0;
  for (auto _ : state) {
    D3DXVECTOR3 start = fx.pairs[i].first, end = fx.pairs[i].second;
    found += fx.mesh.AsFindPathByPoint(&start, &end, &out) ? 1 : 0;
    benchmark::DoNotOptimize(out.data());
    i = (i + 1) % fx.pairs.size();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["cells"] = static_cast<double>(fx.mesh.m_vecCells.size());
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

void SearchGame(benchmark::State& state) {
  Fixture& fx = Shared();
  std::vector<D3DXVECTOR3> out;
  size_t i = 0, found = 0;
  for (auto _ : state) {
    D3DXVECTOR3 start = fx.pairs[i].first, end = fx.pairs[i].second;
    fx.game.AStarFinding(&start, &end, &out);
    found += out.empty() ? 0 : 1;
    benchmark::DoNotOptimize(out.data());
    i = (i + 1) % fx.pairs.size();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(TriangulateAndBuild)->Name("NavBuild/TriangulateAndBuild")->Unit(benchmark::kMillisecond);
BENCHMARK(LoadBuilder)->Name("NavBuild/LoadBuilder")->Unit(benchmark::kMillisecond);
BENCHMARK(LoadGame)->Name("NavBuild/LoadGame")->Unit(benchmark::kMillisecond);
BENCHMARK(SearchBuilder)->Name("Search/Builder");
BENCHMARK(SearchGame)->Name("Search/Game");

BENCHMARK_MAIN();
