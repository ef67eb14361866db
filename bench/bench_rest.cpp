// The client at rest in the world: the hero standing alone in the offline world on map 1 with
// its in-game interface, the frame limiter at the client's 30 frames a second, on GL,
// headless, for ten wall seconds. The processor time of every thread of the process is read
// from /proc/self/task before and after and summed by group: the frame thread (the main
// thread), the GL driver's rasteriser threads (named llvmpipe-N), the sound threads (SDL's
// audio, ALSA or PulseAudio), and the others (the file loaders and the rest).
//   Rest/World: counters frame_cores, rasteriser_cores, sound_cores, other_cores,
//   total_cores (processor seconds per wall second), fps (frames presented a second).
// One iteration; the goal reads the frame thread's share (at most half a core).
#include <benchmark/benchmark.h>

#include "client_world.h"
#include "world_traffic.h"

#include <windows.h>

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "VLMClient_Global.h"

namespace {

tzb::WorldTraffic g_World;
bool g_bReady = false;

// Processor seconds of each thread of the process, by its id, with its name.
struct RestThread {
  std::string name;
  double seconds = 0.0;
};

std::map<long, RestThread> RestThreads() {
  std::map<long, RestThread> threads;
  DIR* dir = opendir("/proc/self/task");
  if (dir == nullptr) return threads;
  const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    const std::string path = std::string("/proc/self/task/") + entry->d_name + "/stat";
    FILE* f = std::fopen(path.c_str(), "r");
    if (f == nullptr) continue;
    char line[1024] = {};
    const size_t got = std::fread(line, 1, sizeof(line) - 1, f);
    std::fclose(f);
    line[got] = '\0';
    // "tid (name) state ..." : the name may hold spaces; the fields after it are numbers.
    const char* open = std::strchr(line, '(');
    const char* close = std::strrchr(line, ')');
    if (open == nullptr || close == nullptr || close < open) continue;
    RestThread thread;
    thread.name.assign(open + 1, close);
    unsigned long utime = 0, stime = 0;
    // After ") ": state (3), ppid (4) ... utime is field 14, stime 15.
    const char* p = close + 2;
    int field = 3;
    while (*p != '\0' && field < 14) {
      if (*p == ' ') ++field;
      ++p;
    }
    if (std::sscanf(p, "%lu %lu", &utime, &stime) != 2) continue;
    thread.seconds = static_cast<double>(utime + stime) / tick;
    threads[std::strtol(entry->d_name, nullptr, 10)] = thread;
  }
  closedir(dir);
  return threads;
}

const char* RestGroup(long tid, const std::string& name) {
  if (tid == static_cast<long>(getpid())) return "frame";
  if (name.rfind("llvmpipe", 0) == 0 || name.rfind("lp:", 0) == 0) return "rasteriser";
  if (name.find("SDLAudio") != std::string::npos || name.find("alsa") != std::string::npos ||
      name.find("pulse") != std::string::npos || name.find("snd") != std::string::npos)
    return "sound";
  return "other";
}

void BM_Rest(benchmark::State& state) {
  if (!g_bReady) return state.SkipWithError("the client did not start");
  g_World.RemoveAll();
  g_Global.m_FPS.SetDelay(0.033333335);
  for (int i = 0; i < 60; ++i) g_Global.Process();  // settled at the limit
  for (auto _ : state) {
    const std::map<long, RestThread> before = RestThreads();
    const tzp::D3D9FrameStats counts = tzb::DeviceFrameTotals();
    const auto start = std::chrono::steady_clock::now();
    double wall = 0.0;
    while (wall < 10.0) {
      g_Global.Process();
      wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const std::map<long, RestThread> after = RestThreads();
    std::map<std::string, double> groups = {{"frame", 0.0}, {"rasteriser", 0.0}, {"sound", 0.0}, {"other", 0.0}};
    for (const auto& entry : after) {
      const auto earlier = before.find(entry.first);
      const double spent = entry.second.seconds - (earlier != before.end() ? earlier->second.seconds : 0.0);
      groups[RestGroup(entry.first, entry.second.name)] += spent;
    }
    double total = 0.0;
    for (const auto& group : groups) {
      state.counters[group.first + "_cores"] = group.second / wall;
      total += group.second;
    }
    state.counters["total_cores"] = total / wall;
    state.counters["threads"] = static_cast<double>(after.size());
    state.counters["fps"] = static_cast<double>(tzb::DeviceFrameTotals().frames - counts.frames) / wall;
    tzb::FrameCounters(state, counts);
  }
  g_Global.m_FPS.SetDelay(0.0);
}

}  // namespace

BENCHMARK(BM_Rest)->Name("Rest/World")->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
  return tzb::RunClientBenchmarks(argc, argv, [] { return g_bReady = g_World.Start("bench_rest"); });
}
