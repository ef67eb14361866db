/*
 * Brings up the client's game object for a benchmark program and takes it down again.
 * RunClientBenchmarks drives the run: environment defaults, the caller's start, the benchmarks,
 * Quit, then removal of the folder. A start built on StartClientWith records that folder in
 * g_Folder before filling it, so even a failed start leaves something to clean up.
 * DeviceFrameTotals and FrameCounters work as a pair: one snapshot before the timed loop, the
 * difference per frame after it.
 */
#include "client_world.h"

#include <benchmark/benchmark.h>

#include <windows.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "RXGraphics.h"
#include "VLMClient_App.h"
#include "VLMClient_Global.h"

extern "C" char** environ;

namespace tzb {

namespace {
fs::path g_Folder;
}

const fs::path& ClientFolder() { return g_Folder; }

tzp::D3D9FrameStats DeviceFrameTotals() {
  tzp::D3D9FrameStats total;
  if (CRXGraphics::getSingletonPtr() != nullptr) {
    tzp::D3D9GetFrameStats(CRXGraphics::getSingleton().m_pDevice, nullptr, &total);
  }
  return total;
}

void FrameCounters(benchmark::State& state, const tzp::D3D9FrameStats& from) {
  const tzp::D3D9FrameStats now = DeviceFrameTotals();
  const double frames = static_cast<double>(now.frames - from.frames);
  auto each = [frames](uint64_t later, uint64_t earlier) {
    // With no frame presented since the snapshot the result is 0, not a division by zero; 600
    // draws over 3 frames give 200.
    return frames > 0 ? static_cast<double>(later - earlier) / frames : 0.0;
  };
  state.counters["draws"] = each(now.drawCalls, from.drawCalls);
  state.counters["primitives"] = each(now.primitives, from.primitives);
  state.counters["states"] = each(now.stateChanges, from.stateChanges);
  state.counters["binds"] = each(now.textureBinds, from.textureBinds);
  state.counters["textures"] = each(now.textures, from.textures);
  state.counters["programs"] = each(now.programSwitches, from.programSwitches);
  state.counters["buffer_kb"] = each(now.bufferUploadBytes, from.bufferUploadBytes) / 1024.0;
  state.counters["texture_kb"] = each(now.textureUploadBytes, from.textureUploadBytes) / 1024.0;
}

bool MakeClientFolder(const fs::path& folder, bool offline, bool demo) {
  const std::string tool = TZ_CLIENTDATA_PATH;
  const std::string where = folder.string();
  char offlineFlag[] = "--offline";
  char demoFlag[] = "--demo";
  // Five slots hold the tool, the folder, up to two flags and the null that must end the list for
  // posix_spawn.
  char* args[5] = {const_cast<char*>(tool.c_str()), const_cast<char*>(where.c_str()), nullptr, nullptr, nullptr};
  int count = 2;
  if (offline) args[count++] = offlineFlag;
  if (demo) args[count++] = demoFlag;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only the tool's standard output is discarded; its errors still reach the terminal.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&actions);
  // A nonzero result means no child was made, so there is nothing to wait for.
  if (spawned != 0) return false;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool StartClient(const char* name, bool offline) {
  return StartClientWith(name, [name, offline](const fs::path& folder) {
    if (MakeClientFolder(folder, offline)) return true;
    std::fprintf(stderr, "%s: tzclientdata failed for %s\n", name, folder.string().c_str());
    return false;
  });
}

bool StartClientWith(const char* name, const std::function<bool(const fs::path&)>& fill) {
  // The process id keeps runs of the same benchmark at the same time in separate folders.
  g_Folder = fs::temp_directory_path() / (std::string(name) + "_" + std::to_string(getpid()));
  fs::create_directories(g_Folder);
  if (!fill(g_Folder)) return false;
  // Entered before the settings load and InitInstance, so relative paths opened from there on
  // resolve inside the filled folder.
  fs::current_path(g_Folder);
  wcscpy(g_szTitle, L"VLMClient");
  wcscpy(g_szWindowClass, L"VLMCLIENT");
  RegisterWindowClass(nullptr);
  g_Global.m_Config.Load();
  return InitInstance(nullptr, SW_SHOW) != FALSE;
}

void DropPostedCommands() {
  MSG msg;
  while (PeekMessageW(&msg, g_Global.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
  }
}

int RunClientBenchmarks(int argc, char** argv, const std::function<bool()>& start) {
  // The last argument 0 keeps a value already set in the environment, so a caller can choose
  // another driver.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("RX_TEST", "1", 0);
  // A failed start does not stop the run: the benchmarks and the cleanup still follow, and the
  // failure shows in the exit code.
  const bool ready = start();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_Global.Quit();
  std::error_code error;
  // The process leaves the folder before deleting it; the error argument keeps either step from
  // throwing.
  fs::current_path(fs::temp_directory_path(), error);
  if (!g_Folder.empty()) fs::remove_all(g_Folder, error);
  return ready ? 0 : 1;
}

}  // namespace tzb
