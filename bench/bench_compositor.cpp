// The post-process compositor's bloom chain on a 1280 x 720 frame, headless on GL.
//   Compositor/HDR:   Active, clear of target A, End (bright pass into a half-size target,
//                     blur across, blur down added to the scene into B, B copied onto the
//                     back buffer), present
//   Compositor/Copy:  the same target A copied onto the back buffer with the compositor's
//                     full-screen quad and nothing else, present (the baseline)
// The effect files are the game's own (data/fx), loaded through the resource manager.
#include <benchmark/benchmark.h>

#include <windows.h>

#include <unistd.h>

#include <cstdlib>

#include <tzp_d3d9.h>

#include "RXGraphics.h"
#include "RXGraphics_Compositor.h"
#include "RXGraphics_Fx.h"
#include "RXGraphics_Mgr.h"
#include "RXGraphics_Texture.h"
#include "RXKernel_AsynFileMgr.h"
#include "RXKernel_FileMgr.h"
#include "RXKernel_Memory.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The graphics singletons as the client brings them up, and a compositor with the bloom on.
class Scene {
public:
  Scene() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    tzp::D3D9SetBackend(tzp::D3D9Backend::GL);
    if (chdir(TZG_BENCH_DATA) != 0) return;
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = PlainProc;
    cls.lpszClassName = L"TzCompositorBench";
    RegisterClassExW(&cls);
    m_hWnd = CreateWindowExW(0, cls.lpszClassName, L"compositor", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr,
                             nullptr, nullptr);
    m_pFiles = RX_NEW(CRXKernel_FileMgr, 1);
    m_pLoader = RX_NEW(CRXKernel_AsynFileMgr, 1);
    m_pLoader->Init();
    m_pMgr = RX_NEW(CRXGraphics_Mgr, 1);
    m_pGraphics = RX_NEW(CRXGraphics, 1);
    if (m_hWnd == nullptr || m_pGraphics->Init(1, m_hWnd, 1, 1) != 1) return;
    m_Compositor.Init();
    m_Compositor.SetEffect(0, 1);
    CRXGraphics_Base_OffScreen* hdr = m_Compositor.m_Effects[0];
    for (int i = 0; i < 5000 && hdr != nullptr && hdr->m_pFx->m_Loaded == 0; ++i) {
      m_pLoader->Process();
      Sleep(1);
    }
    m_Ok = m_Compositor.m_Ready == 1 && hdr != nullptr && hdr->m_pFx->m_Loaded == 1;
  }
  ~Scene() {
    m_Compositor.Release();
    RX_DELETE(m_pGraphics);
    RX_DELETE(m_pMgr);
    m_pLoader->Quit();
    RX_DELETE(m_pLoader);
    RX_DELETE(m_pFiles);
    if (m_hWnd != nullptr) DestroyWindow(m_hWnd);
    tzp::D3D9SetBackend(tzp::D3D9Backend::Automatic);
  }

  void Hdr() {
    m_Compositor.Active();
    m_pGraphics->Fill(1, 0, 1, 0xff406080u);
    m_pGraphics->Begin();
    m_Compositor.SetHDRFactor(1.2f, 0.0f);
    m_Compositor.End();
    m_pGraphics->End();
    m_pGraphics->Swap(nullptr, nullptr);
  }

  void Copy() {
    m_pGraphics->SetRenderTarget(m_Compositor.m_Targets[0]);
    m_pGraphics->Fill(1, 0, 1, 0xff406080u);
    m_pGraphics->Begin();
    m_pGraphics->SetRenderTarget(nullptr);
    IDirect3DDevice9* device = m_pGraphics->m_pDevice;
    device->SetTexture(0, m_Compositor.m_Targets[0]->m_pTexture);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    CRXGraphics_Compositor::DrawScreen();
    m_pGraphics->End();
    m_pGraphics->Swap(nullptr, nullptr);
  }

  bool m_Ok = false;
  HWND m_hWnd = nullptr;
  CRXKernel_FileMgr* m_pFiles = nullptr;
  CRXKernel_AsynFileMgr* m_pLoader = nullptr;
  CRXGraphics_Mgr* m_pMgr = nullptr;
  CRXGraphics* m_pGraphics = nullptr;
  CRXGraphics_Compositor m_Compositor;
};

Scene* TheScene() {
  static Scene* scene = new Scene();  // one device for both, torn down at exit
  return scene;
}

void Compositor_HDR(benchmark::State& state) {
  Scene& scene = *TheScene();
  if (!scene.m_Ok) {
    state.SkipWithError("no GL device or no effect files");
    return;
  }
  for (int i = 0; i < 3; ++i) scene.Hdr();  // programs are made in the first frames
  for (auto _ : state) scene.Hdr();
  state.counters["frames/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

void Compositor_Copy(benchmark::State& state) {
  Scene& scene = *TheScene();
  if (!scene.m_Ok) {
    state.SkipWithError("no GL device or no effect files");
    return;
  }
  for (int i = 0; i < 3; ++i) scene.Copy();
  for (auto _ : state) scene.Copy();
  state.counters["frames/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(Compositor_HDR)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Compositor_Copy)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
