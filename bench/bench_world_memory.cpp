// The client's resident memory over ten minutes of play in the offline world, at an
// accelerated clock: the world frame loop (the frame's steps with a fixed 1/30 s step, as
// many frames as ten minutes at 30 frames a second) with the scripted world's traffic
// handed to the game object's dispatch before each frame: 50 NPCs and 20 players walking,
// a skill cast every second, three rounds a second of the world-message mix (moves,
// attribute updates, attacks with hit targets, a rolling or text-table notice, actors out
// of and back into view) and a chat line every two seconds. The resident set is read at
// the one-minute and the ten-minute marks: nothing held grows when their ratio stays near 1.
// The bytes in use on the heap are read beside it: they show a growth that the pages
// already mapped would hide.
//   Counters: rss_1min_mb, rss_10min_mb, ratio (ten minutes / one minute), heap_1min_mb,
//   heap_10min_mb, heap_ratio, messages (handed to the dispatch in the run); a line on stderr
//   at each minute (resident set, heap, live textures, actors, skill plays).
#include <benchmark/benchmark.h>

#include "client_world.h"
#include "world_traffic.h"

#include <windows.h>

#include <cstdio>

#include "RXGraphics.h"
#include "VLMClient_Global.h"

namespace {

constexpr double kStep = 1.0 / 30.0;
constexpr int kFramesPerMinute = 30 * 60;

tzb::WorldTraffic g_World;
bool g_bReady = false;

// A line on stderr at each minute of play: where the heap and the resident set stand, and
// the live Direct3D textures, so that a growth shows when it happens and whether it levels.
void MinuteLine(int minute) {
  const CRXGraphics& graphics = CRXGraphics::getSingleton();
  std::fprintf(stderr, "minute %2d: rss %.1f MiB, heap %.2f MiB, textures %lu, npcs %zu, players %zu, plays %zu\n",
               minute, static_cast<double>(tzb::ResidentBytes()) / 1048576.0,
               static_cast<double>(tzb::HeapBytes()) / 1048576.0,
               static_cast<unsigned long>(graphics.m_TexCreated - graphics.m_TexReleased), g_Global.m_NPCs.size(),
               g_Global.m_Players.size(), g_Global.m_SkillPlays.size());
}

void BM_TenMinutes(benchmark::State& state) {
  if (!g_bReady) {
    state.SkipWithError("the client did not start");
    return;
  }
  g_World.Populate();
  for (auto _ : state) {
    double rss1 = 0.0, heap1 = 0.0;
    for (int frame = 1; frame <= 10 * kFramesPerMinute; ++frame) {
      g_World.Mix(g_Global.m_dTotalTime);
      g_Global.ProcessFrame(kStep);
      if (frame == kFramesPerMinute) {
        rss1 = static_cast<double>(tzb::ResidentBytes());
        heap1 = static_cast<double>(tzb::HeapBytes());
      }
      if (frame % kFramesPerMinute == 0) MinuteLine(frame / kFramesPerMinute);
    }
    const double rss10 = static_cast<double>(tzb::ResidentBytes());
    const double heap10 = static_cast<double>(tzb::HeapBytes());
    const double mb = 1024.0 * 1024.0;
    state.counters["rss_1min_mb"] = rss1 / mb;
    state.counters["rss_10min_mb"] = rss10 / mb;
    state.counters["ratio"] = rss1 > 0 ? rss10 / rss1 : 0.0;
    state.counters["heap_1min_mb"] = heap1 / mb;
    state.counters["heap_10min_mb"] = heap10 / mb;
    state.counters["heap_ratio"] = heap1 > 0 ? heap10 / heap1 : 0.0;
  }
  state.counters["messages"] = static_cast<double>(g_World.Messages());
}

}  // namespace

BENCHMARK(BM_TenMinutes)->Name("WorldMemory/TenMinutes")->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
  return tzb::RunClientBenchmarks(argc, argv, [] { return g_bReady = g_World.Start("bench_world_memory"); });
}
