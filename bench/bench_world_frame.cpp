// One world frame of the client: its idle step (device check, frame limiter at no delay,
// the world's logic and render steps in their order, the end-of-frame steps) on GL,
// headless, in the offline world on map 1 with its in-game interface made and shown as the
// world entry leaves it.
//   WorldFrame/Full:     the hero, 50 NPCs and 20 players around it walking their loops, a
//                        player casting the skill at an NPC every second (its play in view),
//                        the interface drawn;
//   WorldFrame/MapAlone: the baseline: the same frame with the GUI and the actors switched
//                        off and no NPC, player or skill play in view: the map alone.
// CPU time a frame (the thread's), and process_ms: the whole process's CPU time a frame (the
// GL driver's threads included). The walks and casts due are handed to the game object's
// dispatch before each frame, as the network step would hand them. The Direct3D layer's
// counts a frame: draws, primitives, states, binds, programs, buffer_kb, texture_kb.
#include <benchmark/benchmark.h>

#include "client_world.h"
#include "world_traffic.h"

#include <windows.h>

#include "VLMClient_Global.h"

namespace {

tzb::WorldTraffic g_World;
bool g_bReady = false;

void Switches(int bOn) {
  g_Global.m_bDrawSwitch[CVLMClient_Global::DRAW_GUI] = bOn;
  g_Global.m_bDrawSwitch[CVLMClient_Global::DRAW_ACTORS] = bOn;
}

void WorldFrame(benchmark::State& state, bool bFull) {
  if (!g_bReady) {
    state.SkipWithError("the client did not start");
    return;
  }
  if (bFull) {
    g_World.Populate();
  } else {
    g_World.RemoveAll();
  }
  Switches(bFull ? 1 : 0);
  // The models of the actors coming into view arrive through the loader in the first frames.
  for (int i = 0; i < 120; ++i) {
    if (bFull) g_World.Walks(g_Global.m_dTotalTime);
    g_Global.Process();
  }
  const double cpu = tzb::ProcessSeconds();
  const tzp::D3D9FrameStats counts = tzb::DeviceFrameTotals();
  size_t plays = 0;
  for (auto _ : state) {
    if (bFull) g_World.Walks(g_Global.m_dTotalTime);
    g_Global.Process();
    plays += g_Global.m_SkillPlays.size();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["process_ms"] = frames > 0 ? 1000.0 * (tzb::ProcessSeconds() - cpu) / frames : 0.0;
  state.counters["npcs"] = static_cast<double>(g_Global.m_NPCs.size());
  state.counters["players"] = static_cast<double>(g_Global.m_Players.size());
  state.counters["plays"] = frames > 0 ? static_cast<double>(plays) / frames : 0.0;  // a frame, on average
  tzb::FrameCounters(state, counts);
  state.SetItemsProcessed(state.iterations());
  Switches(1);
}

void BM_Full(benchmark::State& state) { WorldFrame(state, true); }
void BM_MapAlone(benchmark::State& state) { WorldFrame(state, false); }

}  // namespace

BENCHMARK(BM_Full)->Name("WorldFrame/Full")->Unit(benchmark::kMillisecond)->MinWarmUpTime(1.0)->Repetitions(5);
BENCHMARK(BM_MapAlone)->Name("WorldFrame/MapAlone")->Unit(benchmark::kMillisecond)->MinWarmUpTime(1.0)->Repetitions(5);

int main(int argc, char** argv) {
  return tzb::RunClientBenchmarks(argc, argv, [] { return g_bReady = g_World.Start("bench_world_frame"); });
}
