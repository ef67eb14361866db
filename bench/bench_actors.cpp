// The actors' frame step: 250, 500 and 1,000 actors (half NPC, half player type ids) of the actor
// core layer walk closed paths over a flat map with a height map (the scene height read
// every frame, in the world's game state) and run their state timers and turning, without
// models; beside it, the same number of plain points moved along the same polylines at the
// same speed in a loop, standing on the same height map and keeping their legs' headings, and, to show the shared walker's share, the same paths through the
// walker alone. One iteration is one frame of 1/60 s for every actor. Then a path flood
// (paths all queued before one frame, as a hostile server can send them) beside the plainest
// handling of the same queued paths.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "VLMClient_Core_Animal.h"
#include "VLMClient_Global.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kSpeed = 5.0f;
constexpr int kGrid = 256;

// A concrete actor of the core layer (nothing but the shared creature's answers).
class BenchActor : public CVLMClient_Core_Animal {
public:
  void Notify3(uint32_t, uint32_t, uint32_t) override {}
  double QuerySkill(uint32_t) override { return -1.0; }
  void OnSkillUsed(uint32_t, bool) override {}
  uint32_t FindSkillByIndex(CVLMCommon_Skill::INDEX) override { return 0; }
  uint16_t GetLevel() override { return 1; }
};

// Actor i's closed path: a rectangle of 5 points somewhere on the map.
std::vector<D3DXVECTOR3> PathOf(int i) {
  const float x = static_cast<float>(8 + (i * 37) % 200), z = static_cast<float>(8 + (i * 53) % 200);
  const float w = 10.0f + static_cast<float>(i % 7), h = 6.0f + static_cast<float>(i % 5);
  return {{x, 0, z}, {x + w, 0, z}, {x + w, 0, z + h}, {x, 0, z + h}, {x, 0, z}};
}

// A flat map of 256 x 256 cells of 1 unit with its height map.
void FlatMap() {
  CVLMClient_Map& map = g_Global.m_Map;
  CVLMCommon_MapInfo& info = map.m_MapInfo;
  info.m_fGridSize = 1.0f;
  info.m_nGridCol = info.m_nGridRow = kGrid;
  info.m_nVertexCol = info.m_nVertexRow = kGrid + 1;
  info.m_fWidth = info.m_fHeight = static_cast<float>(kGrid);
  map.m_vecHeightMap.assign(static_cast<size_t>(kGrid + 1) * (kGrid + 1), 0.0f);
  g_Global.m_nState = F_GAME;
}

void BM_ActorProcess(benchmark::State& state) {
  FlatMap();
  const int n = static_cast<int>(state.range(0));
  std::vector<BenchActor> actors(static_cast<size_t>(n));
  std::vector<std::vector<D3DXVECTOR3>> paths;
  for (int i = 0; i < n; ++i) {
    BenchActor& a = actors[static_cast<size_t>(i)];
    a.Create(i % 2 == 0 ? 201001u : 101001u, static_cast<DWORD>(i + 1));
    paths.push_back(PathOf(i));
    a.SetPos(&paths.back()[0]);
    a.m_fSpeed = kSpeed;
  }
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) {
      BenchActor& a = actors[static_cast<size_t>(i)];
      if (a.m_Walker.IsPathEmpty() && a.m_PathCmd.Count() == 0) {
        const std::vector<D3DXVECTOR3>& p = paths[static_cast<size_t>(i)];
        a.m_PathCmd.PushPath(p.data(), static_cast<uint32_t>(p.size()), 0.0f);
      }
      float distance = 0.0f;
      benchmark::DoNotOptimize(a.Process(kFrame, &distance));
    }
  }
  state.counters["actors"] = n;
  state.counters["actor_bytes"] = sizeof(BenchActor);
  state.SetItemsProcessed(state.iterations() * n);
  g_Global.m_nState = 0;
}

// For the share of the shared walker: the same paths through CVLMCommon_Walker alone.
void BM_WalkerOnly(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<CVLMCommon_Walker> walkers(static_cast<size_t>(n));
  std::vector<std::vector<D3DXVECTOR3>> paths;
  for (int i = 0; i < n; ++i) {
    paths.push_back(PathOf(i));
    walkers[static_cast<size_t>(i)].SetPos(&paths.back()[0]);
  }
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) {
      CVLMCommon_Walker& w = walkers[static_cast<size_t>(i)];
      if (w.IsPathEmpty()) {
        std::vector<D3DXVECTOR3> p = paths[static_cast<size_t>(i)];
        w.ChangePath(p.data(), static_cast<uint32_t>(p.size()), 0.0f);
      }
      benchmark::DoNotOptimize(w.Go(kFrame, kSpeed));
    }
  }
  state.counters["actors"] = n;
  state.SetItemsProcessed(state.iterations() * n);
}

// The baseline: a point moved along the same closed polyline at the same speed, standing on
// the same height map (read every frame, as the actors read the scene height) and keeping
// the heading of its leg.
struct Point {
  const std::vector<D3DXVECTOR3>* pPath;
  size_t nLeg;    // from point nLeg to nLeg + 1
  float fOnLeg;   // distance walked on the leg
  D3DXVECTOR3 vPos;
  float fHeading;
};

// The height map's bilinear height at (x, z), cells of 1 unit clamped to the grid.
float Height(const std::vector<float>& heights, float x, float z) {
  int i = static_cast<int>(x), j = static_cast<int>(z);
  i = i < 0 ? 0 : i > kGrid - 1 ? kGrid - 1 : i;
  j = j < 0 ? 0 : j > kGrid - 1 ? kGrid - 1 : j;
  const size_t row0 = static_cast<size_t>(j) * (kGrid + 1), row1 = row0 + kGrid + 1;
  const float u = x - static_cast<float>(i), v = z - static_cast<float>(j);
  return heights[row0 + i] * (1 - v) * (1 - u) + heights[row0 + i + 1] * (1 - v) * u + heights[row1 + i] * v * (1 - u) +
         heights[row1 + i + 1] * v * u;
}

void BM_PlainPoints(benchmark::State& state) {
  FlatMap();
  const std::vector<float>& heights = g_Global.m_Map.m_vecHeightMap;
  const int n = static_cast<int>(state.range(0));
  std::vector<std::vector<D3DXVECTOR3>> paths;
  for (int i = 0; i < n; ++i) paths.push_back(PathOf(i));
  std::vector<Point> points;
  for (const auto& p : paths) points.push_back({&p, 0, 0.0f, p[0], 0.0f});
  for (auto _ : state) {
    for (Point& pt : points) {
      float step = kSpeed * static_cast<float>(kFrame);
      const std::vector<D3DXVECTOR3>& p = *pt.pPath;
      while (step > 0.0f) {
        const D3DXVECTOR3 d = p[pt.nLeg + 1] - p[pt.nLeg];
        const float len = std::sqrt(d.x * d.x + d.z * d.z);
        const float left = len - pt.fOnLeg;
        if (step < left) {
          pt.fOnLeg += step;
          step = 0.0f;
        } else {
          step -= left;
          pt.fOnLeg = 0.0f;
          pt.nLeg = (pt.nLeg + 1) % (p.size() - 1);
          const D3DXVECTOR3 next = p[pt.nLeg + 1] - p[pt.nLeg];
          pt.fHeading = std::atan2(-next.x, -next.z);
        }
        const float t = len > 0.0f ? pt.fOnLeg / len : 0.0f;
        pt.vPos = p[pt.nLeg] + (p[pt.nLeg + 1] - p[pt.nLeg]) * t;
      }
      pt.vPos.y = Height(heights, pt.vPos.x, pt.vPos.z);
      benchmark::DoNotOptimize(pt.vPos);
      benchmark::DoNotOptimize(pt.fHeading);
    }
  }
  state.counters["actors"] = n;
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

// A path flood: the server has queued paths paths in all, spread over npcs NPCs, each a
// two-point path on the NPC's own spot with the same walked distance 1.0 (so that the walker
// seems to fall one path further behind with each); one iteration is the one frame that
// hands every queued path to the walkers. Items are paths.
void QueueFlood(std::vector<BenchActor>& actors, int paths) {
  const int npcs = static_cast<int>(actors.size());
  for (int i = 0; i < npcs; ++i) {
    BenchActor& a = actors[static_cast<size_t>(i)];
    const D3DXVECTOR3 spot = PathOf(i)[0];
    const D3DXVECTOR3 points[2] = {spot, spot};
    for (int k = i; k < paths; k += npcs) a.m_PathCmd.PushPath(points, 2, 1.0f);
  }
}

void BM_PathFlood(benchmark::State& state) {
  FlatMap();
  const int paths = static_cast<int>(state.range(0)), npcs = static_cast<int>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<BenchActor> actors(static_cast<size_t>(npcs));
    for (int i = 0; i < npcs; ++i) actors[static_cast<size_t>(i)].Create(201001u, static_cast<DWORD>(i + 1));
    QueueFlood(actors, paths);
    state.ResumeTiming();
    for (BenchActor& a : actors) {
      float distance = 0.0f;
      benchmark::DoNotOptimize(a.Process(kFrame, &distance));
    }
    state.PauseTiming();
    actors.clear();  // the freeing is not the frame's
    state.ResumeTiming();
  }
  state.counters["npcs"] = npcs;
  state.SetItemsProcessed(state.iterations() * paths);
  g_Global.m_nState = 0;
}

// Its baseline on the same queued paths: each taken from the queue and its points copied
// into a plain vector as the NPC's new path (what any handler of a path must do).
void BM_PathFloodBaseline(benchmark::State& state) {
  FlatMap();
  const int paths = static_cast<int>(state.range(0)), npcs = static_cast<int>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<BenchActor> actors(static_cast<size_t>(npcs));
    QueueFlood(actors, paths);
    std::vector<std::vector<D3DXVECTOR3>> plain(static_cast<size_t>(npcs));
    state.ResumeTiming();
    for (int i = 0; i < npcs; ++i) {
      BenchActor& a = actors[static_cast<size_t>(i)];
      std::vector<D3DXVECTOR3>& path = plain[static_cast<size_t>(i)];
      while (CVLMCommon_PathCmd_Path* p = a.m_PathCmd.Count() != 0 ? a.m_PathCmd.QueryPath() : nullptr) {
        path.assign(p->m_vecPoints.Data(), p->m_vecPoints.Data() + p->m_vecPoints.Size());
        a.m_PathCmd.Pop(p);
      }
      benchmark::DoNotOptimize(path.data());
    }
    state.PauseTiming();
    actors.clear();
    state.ResumeTiming();
  }
  state.counters["npcs"] = npcs;
  state.SetItemsProcessed(state.iterations() * paths);
  g_Global.m_nState = 0;
}

BENCHMARK(BM_ActorProcess)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathFlood)->Args({100000, 50})->Args({200000, 50})->Args({500000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PathFloodBaseline)->Args({100000, 50})->Args({200000, 50})->Args({500000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkerOnly)->Arg(250)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainPoints)->Arg(250)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
