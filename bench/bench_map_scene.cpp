// The client map over the generated map set (tools/mapgen), on GL, headless, one thread:
// - loading: LoadScene through to the drawable state (terrain pieces built, material,
//   effect and textures arrived; only the loader's completions run meanwhile, no frames),
//   with the terrain effect kept compiled and compiled anew, beside reading the same
//   files' bytes with stdio;
// - a frame: visibility and streaming with the hero in block (1, 1) and its 3 x 3 blocks
//   live, then the terrain through the render queue, beside drawing the same visible
//   pieces' vertex and index buffers with the same effect in a plain loop.
// Both frames clear, begin, end and present the same way.
#include <benchmark/benchmark.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "RXGraphics.h"
#include "RXGraphics_Fx.h"
#include "RXGraphics_Material.h"
#include "RXGraphics_Mgr.h"
#include "RXGraphics_RenderPool.h"
#include "RXKernel_AsynFileMgr.h"
#include "VLMClient_App.h"
#include "VLMClient_Global.h"
#include "VLMClient_WaterEffect.h"

namespace {

namespace fs = std::filesystem;

bool g_bReady = false;
fs::path g_Folder;
const D3DXVECTOR3 kFocus(48.0f, 0.0f, 48.0f);  // block (1, 1)

int g_nPumped = 0;

// Only the loader's completion steps on this thread until the map is drawable: the files'
// own work, without frames drawn meanwhile.
bool PumpLoader() {
  CRXKernel_AsynFileMgr& loader = CRXKernel_AsynFileMgr::getSingleton();
  for (long i = 0; i < 100000000L; ++i) {
    if (g_Global.m_Map.IsAllLoaded() != 0) return true;
    loader.Process();
    ++g_nPumped;
    std::this_thread::yield();
  }
  return false;
}

bool Pump() {
  for (int i = 0; i < 100000; ++i) {
    if (g_Global.m_Map.IsAllLoaded() != 0) return true;
    g_Global.Process();
    ++g_nPumped;
  }
  return false;
}

bool StartClient() {
  g_Folder = fs::temp_directory_path() / ("bench_map_scene_" + std::to_string(getpid()));
  const fs::path& folder = g_Folder;
  fs::create_directories(folder);
  // The offline working folder as tzclientdata makes it (tables, settings, the generated
  // map 1, the project's data).
  const std::string command = std::string("\"") + TZ_CLIENTDATA + "\" \"" + folder.string() + "\" --offline > /dev/null";
  if (std::system(command.c_str()) != 0) return false;
  fs::current_path(folder);
  wcscpy(g_szTitle, L"VLMClient");
  wcscpy(g_szWindowClass, L"VLMCLIENT");
  RegisterWindowClass(nullptr);
  g_Global.m_Config.Load();
  if (!InitInstance(nullptr, SW_SHOW)) {
    std::fprintf(stderr, "bench_map_scene: the client did not start\n");
    return false;
  }
  g_Global.Process();  // enters the world on map 1
  g_Global.m_FPS.SetDelay(0.0);
  if (g_Global.GetState() != F_GAME) {
    std::fprintf(stderr, "bench_map_scene: the client is in state %d, not in the world\n", g_Global.GetState());
    return false;
  }
  if (!Pump()) {
    std::fprintf(stderr, "bench_map_scene: the map did not finish loading\n");
    return false;
  }
  // The scene camera follows the hero only from the first world frame on; when the map
  // came in during the entry frame, Pump ran none, and the camera's matrices would still be
  // the identity (one block in view instead of the hero's).
  g_Global.Process();
  return true;
}

// Release and LoadScene, then the loader's completions until the terrain is drawable.
// With bWarmEffect the terrain effect stays compiled across the loads (the bench holds a
// reference, as a client does while another map or a preview uses it), so only the map's
// own files are read, parsed and built; without, every load compiles it again.
void MapLoad(benchmark::State& state, bool bWarmEffect) {
  if (!g_bReady) {
    state.SkipWithError("the client did not start");
    return;
  }
  CVLMClient_Map& map = g_Global.m_Map;
  CRXGraphics_Mgr& mgr = CRXGraphics_Mgr::getSingleton();
  // The effects the map's materials name (terrain and water), held as a client holds them
  // while another map or a preview uses them.
  std::vector<CRXGraphics_Fx*> effects;
  if (bWarmEffect) {
    std::vector<std::wstring> names;
    if (map.m_pTerrainMaterial != nullptr) names.push_back(map.m_pTerrainMaterial->m_FxName);
    for (const auto& water : map.m_WaterMeshes) {
      const CRXGraphics_Material* m = water.second != nullptr ? water.second->m_pMaterial : nullptr;
      if (m != nullptr && std::find(names.begin(), names.end(), m->m_FxName) == names.end()) names.push_back(m->m_FxName);
    }
    for (const std::wstring& name : names) {
      effects.push_back(mgr.NewFx(name, 1, CRXGraphics_Fx::Callback(), CRXGraphics_Fx::Callback()));
    }
  }
  double scene = 0.0, release = 0.0;
  g_nPumped = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    map.Release();
    const auto t1 = std::chrono::steady_clock::now();
    const int loaded = map.LoadScene(1, 1);
    const auto t2 = std::chrono::steady_clock::now();
    release += std::chrono::duration<double, std::milli>(t1 - t0).count();
    scene += std::chrono::duration<double, std::milli>(t2 - t1).count();
    if (loaded == 0 || !PumpLoader()) {
      state.SkipWithError("the map did not load");
      break;
    }
  }
  for (CRXGraphics_Fx*& effect : effects) {
    if (effect != nullptr) mgr.DeleteFx(&effect);
  }
  state.SetItemsProcessed(state.iterations());
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["release_ms"] = release / n;
  state.counters["scene_ms"] = scene / n;
  state.counters["steps"] = static_cast<double>(g_nPumped) / n;
}

void BM_MapLoad(benchmark::State& state) { MapLoad(state, true); }
void BM_MapLoadColdEffect(benchmark::State& state) { MapLoad(state, false); }
BENCHMARK(BM_MapLoadColdEffect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapLoad)->Unit(benchmark::kMillisecond);

// The first frame's map step after a load (the load itself untimed): visibility, the
// terrain pieces of the blocks kept around block (1, 1) built, the objects and grass of
// its 3 x 3 blocks made (ms/step).
void BM_MapFirstProcess(benchmark::State& state) {
  if (!g_bReady) {
    state.SkipWithError("the client did not start");
    return;
  }
  CVLMClient_Map& map = g_Global.m_Map;
  for (auto _ : state) {
    state.PauseTiming();
    map.Release();
    const bool loaded = map.LoadScene(1, 1) != 0 && PumpLoader();
    state.ResumeTiming();
    if (!loaded) {
      state.SkipWithError("the map did not load");
      break;
    }
    map.Process(0.016, &kFocus);
  }
  state.counters["pieces"] = static_cast<double>(map.m_vecVisibleSubs.size());
}
BENCHMARK(BM_MapFirstProcess)->Unit(benchmark::kMillisecond);

void BM_MapFileBytes(benchmark::State& state) {
  std::vector<fs::path> files;
  for (const char* ext : {".map", ".height", ".barrier", ".ground", ".uv", ".grid", ".material", ".obj", ".grass",
                          ".water", ".music"}) {
    files.push_back(g_Folder / "maps" / (std::string("m1") + ext));
  }
  files.push_back(g_Folder / "maps" / "m1.mp3");  // the map's background music (".music")
  files.push_back(g_Folder / "maps" / "m1_atlas.dds");
  files.push_back(g_Folder / "model" / "white.bmp");
  // The water's material and its two wave pictures (the map row's water path).
  for (const char* name : {"water.material", "wave0.tga", "wave1.tga"}) {
    files.push_back(g_Folder / "Effect" / "normalwater" / name);
  }
  files.push_back(g_Folder / "fx" / "terrain.define");
  files.push_back(g_Folder / "fx" / "terrain.hlsl");
  std::vector<char> buffer;
  size_t total = 0;
  for (auto _ : state) {
    for (const fs::path& p : files) {
      FILE* f = std::fopen(p.c_str(), "rb");
      if (f == nullptr) continue;
      std::fseek(f, 0, SEEK_END);
      buffer.resize(static_cast<size_t>(std::ftell(f)));
      std::fseek(f, 0, SEEK_SET);
      total += std::fread(buffer.data(), 1, buffer.size(), f);
      std::fclose(f);
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["bytes"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MapFileBytes)->Unit(benchmark::kMillisecond);

void BM_MapFrame(benchmark::State& state) {
  if (!g_bReady) {
    state.SkipWithError("the client did not start");
    return;
  }
  CRXGraphics& graphics = CRXGraphics::getSingleton();
  CVLMClient_Map& map = g_Global.m_Map;
  for (auto _ : state) {
    map.Process(0.016, &kFocus);
    graphics.Fill(1, 1, 1, 0xFF000000);
    graphics.Begin();
    map.DrawTerrain();
    graphics.End();
    graphics.Swap(nullptr, nullptr);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["pieces"] = static_cast<double>(map.m_vecVisibleSubs.size());
  state.counters["live"] = static_cast<double>(map.m_Objs.LiveBlocks.size());
}
BENCHMARK(BM_MapFrame)->MinWarmUpTime(0.5)->Unit(benchmark::kMicrosecond);

void BM_PlainTerrainLoop(benchmark::State& state) {
  if (!g_bReady) {
    state.SkipWithError("the client did not start");
    return;
  }
  CRXGraphics& graphics = CRXGraphics::getSingleton();
  CVLMClient_Map& map = g_Global.m_Map;
  map.Process(0.016, &kFocus);
  const std::vector<CRXGraphics_Mesh::CSub*> subs = map.m_vecVisibleSubs;
  if (subs.empty() || subs[0]->m_pMaterial == nullptr || subs[0]->m_pMaterial->m_pFx == nullptr) {
    state.SkipWithError("nothing visible");
    return;
  }
  CRXGraphics_Material* material = subs[0]->m_pMaterial;
  CRXGraphics_Fx* fx = material->m_pFx;
  IDirect3DDevice9* device = graphics.m_pDevice;
  CRXGraphics_Camera* camera = graphics.m_Envionment.m_pCamera;
  for (auto _ : state) {
    graphics.Fill(1, 1, 1, 0xFF000000);
    graphics.Begin();
    const D3DXMATRIX wvp = camera->m_View * camera->m_Proj;
    fx->Begin();
    material->Active(0.0f, 0);
    fx->m_pEffect->SetMatrix("g_WVP", &wvp);
    fx->m_pEffect->BeginPass(0);
    for (CRXGraphics_Mesh::CSub* sub : subs) {
      device->SetStreamSource(0, sub->m_VB.m_pVB, 0, sub->m_Stride);
      device->SetIndices(sub->m_IB.m_pIB);
      device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, sub->m_VertexCount, 0, sub->m_TriangleCount);
    }
    fx->m_pEffect->EndPass();
    fx->End();
    graphics.End();
    graphics.Swap(nullptr, nullptr);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["pieces"] = static_cast<double>(subs.size());
}
BENCHMARK(BM_PlainTerrainLoop)->MinWarmUpTime(0.5)->Unit(benchmark::kMicrosecond);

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
