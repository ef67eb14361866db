// One front-end frame of the client (the idle step of the login scene: device check, frame
// limiter at no delay, the frame with its scene, GUI pass, present and end-of-frame steps)
// beside an empty frame of the same device (clear, begin, end, present), on GL, headless.
// The game object starts as the program starts it, in a working folder made by tzclientdata
// as for a networked first start: the whole table set, the settings, the server list
// "sl.dat", and the project's effects, models and interface files. The frame draws what that
// folder gives the login scene: its map and interface as far as their tables and files exist.
// The front-end frame reports the Direct3D layer's counts a frame (draws, binds, ...).
#include <benchmark/benchmark.h>

#include "client_world.h"

#include <windows.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "RXGraphics.h"
#include "VLMClient_App.h"
#include "VLMClient_Global.h"

namespace {

namespace fs = std::filesystem;

bool g_bReady = false;

bool StartClient() {
  if (!tzb::StartClient("bench_client_frame", false)) return false;
  g_Global.Process();  // enters the login scene
  g_Global.m_FPS.SetDelay(0.0);
  return g_Global.GetState() == F_LOGIN;
}

void BM_FrontEndFrame(benchmark::State& state) {
  if (!g_bReady) {
    state.SkipWithError("the client did not start");
    return;
  }
  const tzp::D3D9FrameStats counts = tzb::DeviceFrameTotals();
  for (auto _ : state) g_Global.Process();
  tzb::FrameCounters(state, counts);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrontEndFrame)->MinWarmUpTime(0.5)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
  if (!g_bReady) {
    state.SkipWithError("the client did not start");
    return;
  }
  CRXGraphics& graphics = CRXGraphics::getSingleton();
  for (auto _ : state) {
    graphics.Fill(1, 1, 1, 0xFF000000);
    graphics.Begin();
    graphics.End();
    graphics.Swap(nullptr, nullptr);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EmptyFrame)->MinWarmUpTime(0.5)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return tzb::RunClientBenchmarks(argc, argv, [] { return g_bReady = StartClient(); });
}
