// One front-end frame of the client (the idle step of the login scene: device check, frame
// limiter at no delay, the frame with its scene, GUI pass, present and end-of-frame steps)
// beside an empty frame of the same device (clear, begin, end, present), on GL, headless.
// The game object starts as the program starts it, in a generated working folder.
#include <benchmark/benchmark.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "RXGraphics.h"
#include "TableGen_All.h"
#include "TableGen_Client.h"
#include "VLMClient_App.h"
#include "VLMClient_Global.h"

namespace {

namespace fs = std::filesystem;

bool g_bReady = false;
fs::path g_Folder;

bool StartClient() {
  g_Folder = fs::temp_directory_path() / ("bench_client_frame_" + std::to_string(getpid()));
  const fs::path& folder = g_Folder;
  fs::create_directories(folder);
  const std::string tables = (folder / "table").string();
  if (!tzt::WriteAllTables(tables) || !tzt::WriteClientTables(tables)) return false;
  std::ofstream(folder / "version.ini") << "1\n";
  std::ofstream(folder / "client_main.xml") << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n"
                                               "\t<HaveNetWork>1</HaveNetWork>\n\t<Client_W>1024</Client_W>\n"
                                               "\t<Client_H>768</Client_H>\n</root>\n";
  fs::current_path(folder);
  wcscpy(g_szTitle, L"VLMClient");
  wcscpy(g_szWindowClass, L"VLMCLIENT");
  RegisterWindowClass(nullptr);
  g_Global.m_Config.Load();
  if (!InitInstance(nullptr, SW_SHOW)) return false;
  g_Global.Process();  // enters the login scene
  g_Global.m_FPS.SetDelay(0.0);
  return g_Global.GetState() == F_LOGIN;
}

void BM_FrontEndFrame(benchmark::State& state) {
  if (!g_bReady) {
    state.SkipWithError("the client did not start");
    return;
  }
  for (auto _ : state) g_Global.Process();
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
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("RX_TEST", "1", 0);
  g_bReady = StartClient();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_Global.Quit();
  std::error_code error;
  fs::current_path(fs::temp_directory_path(), error);
  fs::remove_all(g_Folder, error);
  return g_bReady ? 0 : 1;
}
