// One front-end frame of the client (the idle step of the login scene: device check, frame
// limiter at no delay, the frame with its scene, GUI pass, present and end-of-frame steps)
// beside an empty frame of the same device (clear, begin, end, present), on GL, headless.
// The game object starts as the program starts it, in a working folder made by tzclientdata
// as for a networked first start: the whole table set, the settings, the server list
// "sl.dat", and the project's effects, models and interface files. The frame draws what that
// folder gives the login scene: its map and interface as far as their tables and files exist.
#include <benchmark/benchmark.h>

#include <windows.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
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
fs::path g_Folder;

extern "C" char** environ;

// The client's working folder as the project's tool makes it (networked): true when the
// tool ran to its end.
bool MakeClientFolder(const fs::path& folder) {
  const std::string tool = TZ_CLIENTDATA_PATH;
  const std::string where = folder.string();
  char* argv[] = {const_cast<char*>(tool.c_str()), const_cast<char*>(where.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool StartClient() {
  g_Folder = fs::temp_directory_path() / ("bench_client_frame_" + std::to_string(getpid()));
  const fs::path& folder = g_Folder;
  fs::create_directories(folder);
  if (!MakeClientFolder(folder)) {
    std::fprintf(stderr, "bench_client_frame: tzclientdata failed for %s\n", folder.string().c_str());
    return false;
  }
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
