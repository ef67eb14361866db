// Hitches a player feels: the world frame of the client (its idle step, as bench_world_frame
// runs it) on GL, headless, in the offline world on map 1 with the in-game interface, timed
// frame by frame around two events:
//   - a crowd comes into view: 50 players, each on its mount, arrive in one message burst
//     (handed over in the first timed frame, as the network step would) and 90 frames timed (cold: the first time in the process, the models,
//     mounts and pictures loaded then; warm: the same burst again after they left);
//   - a map switch: the hero goes to map 2 and back (687, handed over in the first timed
//     frame), the frames timed until each map is drawable again.
// One iteration; run the program three times for three runs. Counters: the longest frame and
// the median frame (wall milliseconds) of each event, and their ratio (the goal: at most 3);
// cold_*, warm_*, switch_*, and the same of the frame thread's CPU time (*_cpu_longest_ms,
// *_cpu_median_ms, *_cpu_ratio: steadier on a loaded machine); the frame thread's CPU of the
// longest cold frame (cold_cpu_ms).
#include <benchmark/benchmark.h>

#include "client_world.h"
#include "world_traffic.h"

#include <windows.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "TestGameServer.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Player.h"
#include "VLMCommon.h"
#include "VLMCommon_Msg_G2C.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_ItemZuoQi.h"

namespace {

using tzt::Bytes;
using tzt::GameServer;

constexpr uint32_t kHitchPlayers = 50;
constexpr uint32_t kHitchBase = 60000, kHitchType = tzb::WorldTraffic::kPlayerType;
constexpr int kHitchFrames = 90;

tzb::WorldTraffic g_World;
bool g_bReady = false;

double HitchThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void HitchSend(Bytes m) { g_Global.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(m.data())); }

struct HitchFrames {
  std::vector<double> wall, cpu;  // milliseconds a frame
  // One frame; the messages handed over first belong to it, as the network step hands them
  // over inside the frame.
  template <class F>
  void Frame(F&& messages) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = HitchThreadSeconds();
    messages();
    g_Global.Process();
    cpu.push_back(1000.0 * (HitchThreadSeconds() - cpuStart));
    wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  void Frame() {
    Frame([] {});
  }
  double Longest() const { return wall.empty() ? 0.0 : *std::max_element(wall.begin(), wall.end()); }
  double LongestCpu() const {
    if (wall.empty()) return 0.0;
    return cpu[static_cast<size_t>(std::max_element(wall.begin(), wall.end()) - wall.begin())];
  }
  double LongestOfCpu() const { return cpu.empty() ? 0.0 : *std::max_element(cpu.begin(), cpu.end()); }
  static double MedianOf(std::vector<double> sorted) {
    if (sorted.empty()) return 0.0;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    return sorted[sorted.size() / 2];
  }
  double Median() const { return MedianOf(wall); }
  double MedianCpu() const { return MedianOf(cpu); }
};

// A mount's item type id of the item table (0: none).
DWORD HitchMount() {
  for (uint32_t id : CVLMCommon::m_TableItemMgr.TypeIDs()) {
    if (dynamic_cast<const CVLMCommon_Table_ItemZuoQi*>(CVLMCommon::m_TableItemMgr.Query(id)) != nullptr) return id;
  }
  return 0;
}

// The 50 players on a ring 6 to 14 units around the hero, each mounted.
void HitchBurst() {
  const D3DXVECTOR3 hero = g_Global.m_pHero->GetPos();
  const DWORD mount = HitchMount();
  for (uint32_t i = 0; i < kHitchPlayers; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(kHitchPlayers);
    const float radius = 6.0f + static_cast<float>(i % 5) * 2.0f;
    HitchSend(GameServer::IncomingPlayer(kHitchBase + i, kHitchType, u"骑手", hero.x + radius * std::cos(angle),
                                         hero.z + radius * std::sin(angle)));
    if (mount != 0) {
      if (CVLMClient_Player* player = g_Global.FindPlayer(kHitchBase + i)) player->SetMount(mount);
    }
  }
}

void HitchLeave() {
  for (uint32_t i = 0; i < kHitchPlayers; ++i) {
    CVLMCommon_Msg_G2C_Outgoing msg;
    msg.Fill(kHitchType, kHitchBase + i);
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&msg);
    HitchSend(Bytes(p, p + msg.m_wLength));
  }
  g_Global.DeleteRemovedActors();
}

// Frames timed from a burst of the crowd on.
HitchFrames HitchCrowd() {
  HitchFrames frames;
  frames.Frame(HitchBurst);
  for (int i = 1; i < kHitchFrames; ++i) frames.Frame();
  return frames;
}

// The hero to a map and the frames timed until it is drawable again (at most 2,000).
void HitchSwitch(uint32_t map, HitchFrames& frames) {
  const D3DXVECTOR3 hero = g_Global.m_pHero->GetPos();
  static uint32_t instance = 100;  // a new instance each time: the client loads the map
  ++instance;
  frames.Frame([&] {
    HitchSend(GameServer::SwitchMap(g_Global.m_pHero->m_dwTypeID, g_Global.m_pHero->m_dwID, map, instance, hero.x,
                                    hero.z, 1));
  });
  for (int i = 1; i < 2000; ++i) {
    frames.Frame();
    if (i > 30 && g_Global.GetState() == F_GAME && g_Global.m_Map.IsAllLoaded() != 0 &&
        g_Global.m_Map.m_dwMapID == map && g_Global.m_Map.m_dwValue == instance)
      break;
  }
  for (int i = 0; i < 30; ++i) frames.Frame();
}

void HitchCounters(benchmark::State& state, const char* name, const HitchFrames& frames) {
  const std::string prefix = name;
  state.counters[prefix + "_longest_ms"] = frames.Longest();
  state.counters[prefix + "_median_ms"] = frames.Median();
  state.counters[prefix + "_ratio"] = frames.Median() > 0 ? frames.Longest() / frames.Median() : 0.0;
  // The frame thread's own CPU time: steadier than the wall time on a loaded machine.
  state.counters[prefix + "_cpu_longest_ms"] = frames.LongestOfCpu();
  state.counters[prefix + "_cpu_median_ms"] = frames.MedianCpu();
  state.counters[prefix + "_cpu_ratio"] = frames.MedianCpu() > 0 ? frames.LongestOfCpu() / frames.MedianCpu() : 0.0;
}

void BM_Hitch(benchmark::State& state) {
  if (!g_bReady) return state.SkipWithError("the client did not start");
  for (auto _ : state) {
    for (int i = 0; i < 60; ++i) g_Global.Process();
    const HitchFrames cold = HitchCrowd();
    HitchLeave();
    for (int i = 0; i < 60; ++i) g_Global.Process();
    const HitchFrames warm = HitchCrowd();
    HitchLeave();
    HitchFrames switching;
    const uint32_t home = g_Global.m_Map.m_dwMapID;
    HitchSwitch(home == 2 ? 1 : 2, switching);
    HitchSwitch(home, switching);
    HitchCounters(state, "cold", cold);
    HitchCounters(state, "warm", warm);
    HitchCounters(state, "switch", switching);
    state.counters["cold_cpu_ms"] = cold.LongestCpu();
    state.counters["switch_frames"] = static_cast<double>(switching.wall.size());
    state.counters["map"] = static_cast<double>(g_Global.m_Map.m_dwMapID);
  }
}

}  // namespace

BENCHMARK(BM_Hitch)->Name("Hitch/CrowdAndMapSwitch")->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
  return tzb::RunClientBenchmarks(argc, argv, [] { return g_bReady = g_World.Start("bench_hitch"); });
}
