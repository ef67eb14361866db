// 10,000 sprites a frame (16 x 16 pixels of a 64 x 64 texture, alpha-blended, linear filter)
// at 1024 x 768, headless.
//   Sprites/Batcher/GL:     through CRXGraphics_SpriteMgr and the Direct3D layer on GL: clear,
//                           10,000 Draw calls, Process (one batch, one draw call), present
//   Sprites/RawGL:          the same quads with OpenGL directly (bench_raw_gl.h): one vertex
//                           buffer orphaned and refilled a frame, one indexed draw; the same
//                           frame pacing (at most two frames in flight), on a thread and
//                           context of its own.
//   Sprites/Batcher/Record: the batcher on the recording back end: its own CPU cost
//   Sprites/WriteOnly:      the same 40,000 vertices written into memory (the CPU floor)
#include <benchmark/benchmark.h>

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include <tzp_d3d9.h>

#include "RXGraphics.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXGraphics_Texture.h"
#include "RXKernel_Memory.h"
#include "bench_raw_gl.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kSprites = 10000;
constexpr int kSide = 16;

int SpriteX(int i) { return (i * 37) % (kWidth - kSide); }
int SpriteY(int i) { return (i * 53) % (kHeight - kSide); }
DWORD SpriteColour(int i) { return static_cast<DWORD>(i) * 2654435761u >> 8; }

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The graphics singletons on a window of the bench's size, with one texture.
class Batcher {
public:
  explicit Batcher(tzp::D3D9Backend backend) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    tzp::D3D9SetBackend(backend);
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = PlainProc;
    cls.lpszClassName = L"TzSpriteBench";
    RegisterClassExW(&cls);
    m_hWnd = CreateWindowExW(0, cls.lpszClassName, L"sprites", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr,
                             nullptr, nullptr);
    m_pGraphics = RX_NEW(CRXGraphics, 1);
    m_pSprites = RX_NEW(CRXGraphics_SpriteMgr, 1);
    m_Ok = m_hWnd != nullptr && m_pGraphics->Init(1, m_hWnd, 1, 1) == 1 && m_pSprites->Init() == 1 &&
           m_Texture.Create(64, 64, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED) == 1;
    if (m_Ok) {
      const std::pair<int, void*> locked = m_Texture.Lock(nullptr);
      for (int y = 0; y < 64; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.second) + y * locked.first);
        for (int x = 0; x < 64; ++x) row[x] = 0x80000000u | static_cast<uint32_t>(x * 4) << 16;
      }
      m_Texture.Unlock();
    }
  }
  ~Batcher() {
    m_Texture.Release();
    RX_DELETE(m_pSprites);
    RX_DELETE(m_pGraphics);
    if (m_hWnd != nullptr) DestroyWindow(m_hWnd);
    tzp::D3D9SetBackend(tzp::D3D9Backend::Automatic);
  }

  void Frame() {
    m_pGraphics->Fill(1, 0, 1, 0xff000000);
    m_pGraphics->Begin();
    for (int i = 0; i < kSprites; ++i) {
      const DWORD c = SpriteColour(i);
      m_pSprites->Draw(&m_Texture, 0, 0, 64, 64, SpriteX(i), SpriteY(i), kSide, kSide, 0.0f, (c >> 16) & 0xff,
                       (c >> 8) & 0xff, c & 0xff, CRXGraphics_SpriteMgr::DRAWOP_ALPHABLEND,
                       CRXGraphics_SpriteMgr::FILTER_LINEAR, CRXGraphics_SpriteMgr::STENCILOP_NONE, 0xff, 0);
    }
    m_pSprites->Process();
    m_pGraphics->End();
    m_pGraphics->Swap(nullptr, nullptr);
  }

  bool m_Ok = false;
  HWND m_hWnd = nullptr;
  CRXGraphics* m_pGraphics = nullptr;
  CRXGraphics_SpriteMgr* m_pSprites = nullptr;
  CRXGraphics_Texture m_Texture;
};

void Sprites_Batcher_GL(benchmark::State& state) {
  Batcher batcher(tzp::D3D9Backend::GL);
  if (!batcher.m_Ok) {
    state.SkipWithError("no GL device");
    return;
  }
  for (int i = 0; i < 3; ++i) batcher.Frame();  // programs are compiled in the first frames
  for (auto _ : state) batcher.Frame();
  state.counters["sprites/s"] = benchmark::Counter(kSprites, benchmark::Counter::kIsIterationInvariantRate);
}

void Sprites_Batcher_Record(benchmark::State& state) {
  Batcher batcher(tzp::D3D9Backend::Record);
  if (!batcher.m_Ok) {
    state.SkipWithError("no recording device");
    return;
  }
  for (auto _ : state) {
    batcher.Frame();
    tzp::D3D9ClearCalls(batcher.m_pGraphics->m_pDevice);
  }
  state.counters["sprites/s"] = benchmark::Counter(kSprites, benchmark::Counter::kIsIterationInvariantRate);
}

using Vertex = bench_raw_gl::Vertex;

// One quad as the batcher writes it (texture coordinates of the whole 64 x 64 texture).
void WriteQuad(Vertex* v, int i) {
  const float l = static_cast<float>(SpriteX(i));
  const float t = static_cast<float>(SpriteY(i));
  const float r = l + kSide;
  const float b = t + kSide;
  const float uv = 64.0f / 63.0f;
  const DWORD c = 0xff000000u | SpriteColour(i);
  v[0] = {l, t, 1.0f, 1.0f, c, 0.0f, 0.0f};
  v[1] = {r, t, 1.0f, 1.0f, c, uv, 0.0f};
  v[2] = {l, b, 1.0f, 1.0f, c, 0.0f, uv};
  v[3] = {r, b, 1.0f, 1.0f, c, uv, uv};
}

void Sprites_WriteOnly(benchmark::State& state) {
  std::vector<Vertex> memory(kSprites * 4);
  for (auto _ : state) {
    for (int i = 0; i < kSprites; ++i) WriteQuad(memory.data() + i * 4, i);
    benchmark::ClobberMemory();
  }
  state.counters["sprites/s"] = benchmark::Counter(kSprites, benchmark::Counter::kIsIterationInvariantRate);
}

// ---- raw OpenGL ---------------------------------------------------------------------------

void Sprites_RawGL(benchmark::State& state) {
  std::vector<uint32_t> texels(64 * 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) texels[y * 64 + x] = 0x80000000u | static_cast<uint32_t>(x * 4) << 16;
  }
  bench_raw_gl::RunRawGL(state, kWidth, kHeight, kSprites, texels, [](bench_raw_gl::Vertex* v, int quads) {
    for (int i = 0; i < quads; ++i) WriteQuad(v + i * 4, i);
  });
  state.counters["sprites/s"] = benchmark::Counter(kSprites, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(Sprites_Batcher_GL)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Sprites_RawGL)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(Sprites_Batcher_Record)->Unit(benchmark::kMillisecond);
BENCHMARK(Sprites_WriteOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
