// Live particles: one particle system held at 16,384 live particles (its capacity: rate
// 16,384, life 0.8), with a two-key colour track over the particles' life, a 2 x 2 sprite
// sheet, random angles and spins, under a perspective camera, 640 x 480 headless on GL.
//   Particles/SimFill/GL:  one CRXGraphics_RPPtcl::Build a frame: every particle aged,
//                          moved, turned and written as a camera-facing quad into the
//                          dynamic vertex buffer (lock with discard).
//   Particles/Frame/GL:    the same build, then the system pushed through the render queue
//                          and drawn; clear and present included.
//   Particles/EmitterFill/GL: one CRXGraphics_RPtcl::Build of a baked emitter with two
//                          copies (the half-loop rule) of 8,192 recorded particles each,
//                          the same colour track and sheet: 16,384 quads written.
//   Particles/PlainWrite:  the same 16,384 quads (2.25 MiB of vertices) copied from memory
//                          to memory with memcpy: the baseline of SimFill.
#include <benchmark/benchmark.h>

#include <windows.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <tzp_d3d9.h>

#include "ModelGen.h"
#include "RXGraphics.h"
#include "RXGraphics_Camera.h"
#include "RXGraphics_Fx.h"
#include "RXGraphics_Material.h"
#include "RXGraphics_Mgr.h"
#include "RXGraphics_A.h"
#include "RXGraphics_PPtcl.h"
#include "RXGraphics_Ptcl.h"
#include "RXGraphics_RA.h"
#include "RXGraphics_RPtcl.h"
#include "RXGraphics_PtclQuad.h"
#include "RXGraphics_RenderPool.h"
#include "RXGraphics_RPPtcl.h"
#include "RXGraphics_Texture.h"
#include "RXKernel.h"
#include "RXKernel_AsynFileMgr.h"
#include "RXKernel_FileMgr.h"
#include "RXKernel_Memory.h"

namespace {

constexpr DWORD kParticles = 16384;
// A clock step so small that no particle reaches its life during a run.
constexpr double kStep = 1e-6;

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class Scene {
public:
  Scene() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    char folder[] = "/tmp/tzbench_particles_XXXXXX";
    if (mkdtemp(folder) == nullptr || chdir(folder) != 0) return;
    m_Folder = folder;
    std::string failed;
    if (!tzmodels::WriteAll(".", &failed)) return;
    ::mkdir("fx", 0755);
    for (const char* name : {"fx/mesh.define", "fx/mesh.hlsl"}) {
      const std::string from = std::string(TZ_SOURCE_DIR) + "/data/" + name;
      if (std::system(("cp '" + from + "' " + name).c_str()) != 0) return;
    }
    tzp::D3D9SetBackend(tzp::D3D9Backend::GL);
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = PlainProc;
    cls.lpszClassName = L"TzParticleBench";
    RegisterClassExW(&cls);
    m_hWnd = CreateWindowExW(0, cls.lpszClassName, L"particles", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr,
                             nullptr, nullptr);
    m_pFiles = RX_NEW(CRXKernel_FileMgr, 1);
    m_pLoader = RX_NEW(CRXKernel_AsynFileMgr, 1);
    m_pLoader->Init();
    m_pMgr = RX_NEW(CRXGraphics_Mgr, 1);
    m_pGraphics = RX_NEW(CRXGraphics, 1);
    m_pPool = RX_NEW(CRXGraphics_RenderPool, 1);
    if (m_hWnd == nullptr || m_pGraphics->Init(1, m_hWnd, 1, 1) != 1) return;

    // The system and its material: fx/mesh over the white picture, fading out over life.
    m_System.m_DrawMode = CRXGraphics::MODE_ADD;
    m_System.m_Rate = kParticles;
    m_System.m_Life = 0.8;
    m_System.m_Speed = 0.5f;
    m_System.m_StartSize = 0.02f;
    m_System.m_EndSize = 0.05f;
    m_System.m_AngleMin = 0;
    m_System.m_AngleMax = 359;
    m_System.m_SpinMin = -90;
    m_System.m_SpinMax = 90;
    m_System.m_TileX = 2;
    m_System.m_TileY = 2;
    CRXGraphics_Material* material = RX_NEW(CRXGraphics_Material, 1);
    m_System.m_pMaterial = material;
    material->m_FxName = tzmodels::kMeshFx;
    material->m_Loaded = 1;
    material->m_TimeColorTrack.m_Keys[0.0f] = D3DXCOLOR(1.0f, 0.9f, 0.5f, 1.0f);
    material->m_TimeColorTrack.m_Keys[1.0f] = D3DXCOLOR(1.0f, 0.2f, 0.0f, 0.0f);
    material->m_pFx = m_pMgr->NewFx(tzmodels::kMeshFx, 1, CRXGraphics_Fx::Callback(), CRXGraphics_Fx::Callback());
    CRXGraphics_Texture* white = m_pMgr->NewTexture(tzmodels::kWhiteTexture, CRXGraphics_Texture::TYPE_2D,
                                                    CRXGraphics_Texture::Callback(), CRXGraphics_Texture::Callback());
    CRXGraphics_Track<unsigned long>& slot = material->m_Textures.Append();
    slot.Release();
    slot.m_Keys[0.0f] = reinterpret_cast<unsigned long>(white);
    for (int i = 0; i < 10000 && !(material->m_pFx->m_Loaded && white->m_Loaded); ++i) {
      m_pLoader->Process();
      Sleep(1);
    }
    if (!material->m_pFx->m_Loaded || !white->m_Loaded) return;

    D3DXVECTOR3 eye(0.0f, 0.0f, 3.0f), at(0.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
    m_Camera.Set(&eye, &at, &up);
    m_Camera.Perspective(D3DX_PI / 4, 640, 480, 0.1f, 100.0f);
    m_pGraphics->m_Envionment.m_pCamera = &m_Camera;

    // Fill the system: the first build emits one, a step to just below 1.0 most of the
    // rest, then one a build (steps longer than the emission interval) up to the capacity.
    CRXKernel::m_Random.Seed(12345);
    if (m_Instance.Create(&m_System) != 1 || m_Instance.m_Capacity != static_cast<int>(kParticles)) return;
    m_Time = 0.001;
    m_Instance.Build(m_Time, nullptr);
    m_Time = 0.999;
    m_Instance.Build(m_Time, nullptr);
    for (int i = 0; i < 100 && m_Instance.m_Particles.size() < kParticles; ++i) {
      m_Time = 1.0 + 1e-4 * i;
      m_Instance.Build(m_Time, nullptr);
    }
    if (m_Instance.m_Particles.size() != kParticles) return;
    m_Ok = true;
  }
  ~Scene() {
    m_Instance.Release();
    if (m_pGraphics != nullptr) m_pGraphics->m_Envionment = CRXGraphics_Envionment();
    m_System.Release();  // the material gives its effect and texture back
    RX_DELETE(m_pPool);
    RX_DELETE(m_pGraphics);
    RX_DELETE(m_pMgr);
    if (m_pLoader != nullptr) m_pLoader->Quit();
    RX_DELETE(m_pLoader);
    RX_DELETE(m_pFiles);
    if (m_hWnd != nullptr) DestroyWindow(m_hWnd);
    tzp::D3D9SetBackend(tzp::D3D9Backend::Automatic);
    if (!m_Folder.empty()) std::system(("rm -rf '" + m_Folder + "'").c_str());
  }

  // One simulation and vertex fill.
  void Step() {
    m_Time += kStep;
    m_Instance.Build(m_Time, nullptr);
  }
  void Frame() {
    Step();
    m_pGraphics->Fill(1, 1, 1, 0xff000000);
    m_pGraphics->Begin();
    m_pPool->Push(&m_Instance, nullptr);
    m_pPool->Process();
    m_pGraphics->End();
    m_pGraphics->Swap(nullptr, nullptr);
  }
  // The vertex bytes the last build wrote.
  std::vector<unsigned char> Vertices() {
    std::vector<unsigned char> bytes(static_cast<size_t>(kParticles) * RXGraphics_PtclQuad::msc_dwQuadBytes);
    const unsigned char* from = m_Instance.m_VB.Lock(0, 0, D3DLOCK_READONLY);
    if (from != nullptr) {
      std::memcpy(bytes.data(), from, bytes.size());
      m_Instance.m_VB.Unlock();
    }
    return bytes;
  }

  bool m_Ok = false;
  std::string m_Folder;
  HWND m_hWnd = nullptr;
  CRXKernel_FileMgr* m_pFiles = nullptr;
  CRXKernel_AsynFileMgr* m_pLoader = nullptr;
  CRXGraphics_Mgr* m_pMgr = nullptr;
  CRXGraphics* m_pGraphics = nullptr;
  CRXGraphics_RenderPool* m_pPool = nullptr;
  CRXGraphics_Camera m_Camera;
  CRXGraphics_PPtcl m_System;
  CRXGraphics_RPPtcl m_Instance;
  double m_Time = 0.0;
};

void Particles_SimFill_GL(benchmark::State& state) {
  Scene scene;
  if (!scene.m_Ok) {
    state.SkipWithError("no GL device or no particle system");
    return;
  }
  for (auto _ : state) scene.Step();
  state.counters["particles"] = static_cast<double>(scene.m_Instance.m_Particles.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kParticles *
                          RXGraphics_PtclQuad::msc_dwQuadBytes);
}
BENCHMARK(Particles_SimFill_GL)->MinWarmUpTime(0.3)->Unit(benchmark::kMicrosecond)->UseRealTime();

void Particles_Frame_GL(benchmark::State& state) {
  Scene scene;
  if (!scene.m_Ok) {
    state.SkipWithError("no GL device or no particle system");
    return;
  }
  for (auto _ : state) scene.Frame();
  state.counters["particles"] = static_cast<double>(scene.m_Instance.m_Particles.size());
}
BENCHMARK(Particles_Frame_GL)->MinWarmUpTime(0.3)->Unit(benchmark::kMicrosecond)->UseRealTime();

void Particles_EmitterFill_GL(benchmark::State& state) {
  Scene scene;
  if (!scene.m_Ok) {
    state.SkipWithError("no GL device or no particle system");
    return;
  }
  // Three recorded frames of 8,192 particles; at frame 2 of a model of frames 0..2 the
  // half-loop copy (frame 1) is drawn beside frame 2.
  CRXGraphics_Ptcl emitter;
  emitter.m_DrawMode = CRXGraphics::MODE_ADD;
  emitter.m_MaxCount = CRXGraphics_Ptcl::msc_dwMaxCount;
  emitter.m_HalfLoop = 1;
  emitter.m_TileX = 2;
  emitter.m_TileY = 2;
  emitter.m_pMaterial = scene.m_System.m_pMaterial;  // borrowed, given back below
  unsigned int seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<float>((seed >> 8) & 0xFFFF) / 65536.0f;
  };
  for (int f = 0; f < 3; ++f) {
    CRXGraphics_Ptcl::CFrame frame;
    frame.m_Count = CRXGraphics_Ptcl::msc_dwMaxCount;
    for (DWORD i = 0; i < frame.m_Count; ++i) {
      frame.m_Positions.emplace_back(next() - 0.5f, next() - 0.5f, next() - 0.5f);
      frame.m_Directions.emplace_back(next() - 0.5f, next() - 0.5f, next() - 0.5f);
      frame.m_Ages.push_back(next());
      frame.m_Sizes.push_back(0.02f + 0.03f * next());
      frame.m_Angles.push_back(6.2831855f * next());
    }
    emitter.m_Frames.push_back(std::move(frame));
  }
  CRXGraphics_A model;
  model.m_FirstFrame = 0;
  model.m_LastFrame = 2;
  model.m_Loaded = 1;
  CRXGraphics_RA ra;
  ra.m_pA = &model;
  ra.m_Frame = 2.0f;
  CRXGraphics_RPtcl instance;
  if (instance.Create(&emitter) == 1) {
    instance.Build(&ra);
    if (instance.m_SecondCopy == 0) state.SkipWithError("no half-loop copy");
    for (auto _ : state) instance.Build(&ra);
    state.counters["particles"] = 2.0 * CRXGraphics_Ptcl::msc_dwMaxCount;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kParticles *
                            RXGraphics_PtclQuad::msc_dwQuadBytes);
  } else {
    state.SkipWithError("no emitter buffers");
  }
  instance.Release();
  ra.m_pA = nullptr;
  emitter.m_pMaterial = nullptr;
}
BENCHMARK(Particles_EmitterFill_GL)->MinWarmUpTime(0.3)->Unit(benchmark::kMicrosecond)->UseRealTime();

void Particles_PlainWrite(benchmark::State& state) {
  std::vector<unsigned char> source;
  {
    Scene scene;
    if (!scene.m_Ok) {
      state.SkipWithError("no GL device or no particle system");
      return;
    }
    source = scene.Vertices();
  }
  std::vector<unsigned char> target(source.size());
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), source.size());
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.counters["particles"] = kParticles;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(source.size()));
}
BENCHMARK(Particles_PlainWrite)->MinWarmUpTime(0.3)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
