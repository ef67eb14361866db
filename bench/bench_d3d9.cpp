// Frame drawing through the Direct3D layer, headless on GL (one frame per iteration:
// clear, draw, present; at most two frames in flight). The argument of the quad benchmarks
// is the side of a quad in pixels (16 and 8).
//   Quads/DynamicBuffer:  10,000 textured pre-transformed quads a frame written into one
//                         dynamic vertex buffer (no-overwrite appends, a discard when full, as
//                         the sprite batcher does) and drawn with one indexed call
//   Quads/RawGL:          the same quads with OpenGL directly, in the same process
//                         (bench_raw_gl.h): the baseline of Quads/DynamicBuffer
//   Quads/WriteOnly:      the same vertices written into memory only (the CPU floor)
//   Draws/Separate:       1,000 quads a frame as 1,000 draw calls, alternating two textures
//   Draws/Single:         the same 1,000 quads in one draw call
//   Draws/RawGL:          the same 1,000 quads in one call with OpenGL directly
#include <benchmark/benchmark.h>

#include <d3d9.h>
#include <tzp_d3d9.h>

#include <cstring>
#include <vector>

#include "bench_raw_gl.h"

namespace {

constexpr UINT kWidth = 1024;
constexpr UINT kHeight = 768;
constexpr UINT kQuads = 10000;
constexpr UINT kDraws = 1000;
constexpr UINT kBufferVertices = 65536;

using Vertex = bench_raw_gl::Vertex;
constexpr DWORD kFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Quad i of side pixels on a side.
void WriteQuad(Vertex* v, UINT i, UINT side) {
  const float x = static_cast<float>((i * 37) % (kWidth - side));
  const float y = static_cast<float>((i * 53) % (kHeight - side));
  const float s = static_cast<float>(side);
  const D3DCOLOR c = 0xff000000u | (i * 2654435761u >> 8);
  v[0] = {x, y, 1.0f, 1.0f, c, 0.0f, 0.0f};
  v[1] = {x + s, y, 1.0f, 1.0f, c, 1.0f, 0.0f};
  v[2] = {x, y + s, 1.0f, 1.0f, c, 0.0f, 1.0f};
  v[3] = {x + s, y + s, 1.0f, 1.0f, c, 1.0f, 1.0f};
}

// The texels of texture t (64 x 64, BGRA, half transparent).
uint32_t Texel(int t, int x, int y) {
  return 0x80000000u | static_cast<uint32_t>(t == 0 ? (x * 4) << 16 : (y * 4) << 8);
}

// One headless device with the buffers and textures of all benchmarks.
struct Scene {
  IDirect3D9* d3d = nullptr;
  IDirect3DDevice9* device = nullptr;
  IDirect3DVertexBuffer9* vertices = nullptr;
  IDirect3DIndexBuffer9* indices = nullptr;
  IDirect3DTexture9* textures[2] = {};
  UINT position = 0;  // next free vertex, kept across frames

  Scene() {
    tzp::D3D9SetBackend(tzp::D3D9Backend::GL);
    d3d = Direct3DCreate9(D3D_SDK_VERSION);
    if (d3d == nullptr) {
      return;
    }
    D3DPRESENT_PARAMETERS p{};
    p.BackBufferWidth = kWidth;
    p.BackBufferHeight = kHeight;
    p.BackBufferFormat = D3DFMT_X8R8G8B8;
    p.BackBufferCount = 1;
    p.SwapEffect = D3DSWAPEFFECT_DISCARD;
    p.Windowed = TRUE;
    p.EnableAutoDepthStencil = TRUE;
    p.AutoDepthStencilFormat = D3DFMT_D24S8;
    p.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    if (d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &device) != D3D_OK) {
      device = nullptr;
      return;
    }
    device->CreateVertexBuffer(kBufferVertices * sizeof(Vertex), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, kFvf,
                               D3DPOOL_DEFAULT, &vertices, nullptr);
    // Quad indices for the largest batch: 0 2 1 2 3 1 per quad, as the sprite batcher draws.
    const UINT quads = kBufferVertices / 4;
    device->CreateIndexBuffer(quads * 6 * 2, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices, nullptr);
    uint16_t* index = nullptr;
    indices->Lock(0, 0, reinterpret_cast<void**>(&index), 0);
    for (UINT q = 0; q < quads; ++q) {
      const uint16_t n = static_cast<uint16_t>(q * 4);
      const uint16_t quad[6] = {n, static_cast<uint16_t>(n + 2), static_cast<uint16_t>(n + 1),
                                static_cast<uint16_t>(n + 2), static_cast<uint16_t>(n + 3),
                                static_cast<uint16_t>(n + 1)};
      std::memcpy(index + q * 6, quad, sizeof(quad));
    }
    indices->Unlock();
    for (int t = 0; t < 2; ++t) {
      device->CreateTexture(64, 64, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &textures[t], nullptr);
      D3DLOCKED_RECT locked;
      textures[t]->LockRect(0, &locked, nullptr, 0);
      for (int y = 0; y < 64; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
        for (int x = 0; x < 64; ++x) {
          row[x] = Texel(t, x, y);
        }
      }
      textures[t]->UnlockRect(0);
    }
    device->SetFVF(kFvf);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    device->SetStreamSource(0, vertices, 0, sizeof(Vertex));
    device->SetIndices(indices);
  }
  ~Scene() {
    if (device != nullptr) {
      device->SetStreamSource(0, nullptr, 0, 0);
      device->SetIndices(nullptr);
      device->SetTexture(0, nullptr);
      for (auto* t : textures) {
        t->Release();
      }
      vertices->Release();
      indices->Release();
      device->Release();
    }
    if (d3d != nullptr) {
      d3d->Release();
    }
  }

  // Locks room for count vertices: appended without overwrite, or from the start with a
  // discard when they do not fit. Returns the first vertex.
  UINT Append(UINT count, Vertex** data) {
    DWORD flags = D3DLOCK_NOOVERWRITE;
    if (position + count > kBufferVertices) {
      position = 0;
      flags = D3DLOCK_DISCARD;
    }
    vertices->Lock(position * sizeof(Vertex), count * sizeof(Vertex), reinterpret_cast<void**>(data), flags);
    const UINT first = position;
    position += count;
    return first;
  }

  void Frame(UINT quads, bool separate, UINT side) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff000000, 1.0f, 0);
    device->BeginScene();
    if (separate) {
      for (UINT i = 0; i < quads; ++i) {
        Vertex* v = nullptr;
        const UINT first = Append(4, &v);
        WriteQuad(v, i, side);
        vertices->Unlock();
        device->SetTexture(0, textures[i & 1]);
        device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, static_cast<INT>(first), 0, 4, 0, 2);
      }
    } else {
      Vertex* v = nullptr;
      const UINT first = Append(quads * 4, &v);
      for (UINT i = 0; i < quads; ++i) {
        WriteQuad(v + i * 4, i, side);
      }
      vertices->Unlock();
      device->SetTexture(0, textures[0]);
      device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, static_cast<INT>(first), 0, quads * 4, 0, quads * 2);
    }
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void Run(benchmark::State& state, UINT quads, bool separate, UINT side) {
  Scene& scene = TheScene();
  if (scene.device == nullptr) {
    state.SkipWithError("no GL device");
    return;
  }
  // The first frames of a kind compile programs in the driver: not measured.
  for (int i = 0; i < 3; ++i) {
    scene.Frame(quads, separate, side);
  }
  const double cpuStart = bench_raw_gl::ProcessSeconds();
  for (auto _ : state) {
    scene.Frame(quads, separate, side);
  }
  bench_raw_gl::CountProcessTime(state, cpuStart);
  state.counters["quads/s"] =
      benchmark::Counter(static_cast<double>(quads), benchmark::Counter::kIsIterationInvariantRate);
}

// The same frames with OpenGL directly, texture 0 on every quad.
void RunRawGL(benchmark::State& state, UINT quads, UINT side) {
  std::vector<uint32_t> texels(64 * 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      texels[y * 64 + x] = Texel(0, x, y);
    }
  }
  bench_raw_gl::RunRawGL(state, kWidth, kHeight, static_cast<int>(quads), texels, [side](Vertex* v, int count) {
    for (int i = 0; i < count; ++i) {
      WriteQuad(v + i * 4, static_cast<UINT>(i), side);
    }
  });
  state.counters["quads/s"] =
      benchmark::Counter(static_cast<double>(quads), benchmark::Counter::kIsIterationInvariantRate);
}

UINT Side(const benchmark::State& state) { return static_cast<UINT>(state.range(0)); }

void Quads_DynamicBuffer(benchmark::State& state) { Run(state, kQuads, false, Side(state)); }
void Quads_RawGL(benchmark::State& state) { RunRawGL(state, kQuads, Side(state)); }

void Quads_WriteOnly(benchmark::State& state) {
  std::vector<Vertex> memory(kQuads * 4);
  for (auto _ : state) {
    for (UINT i = 0; i < kQuads; ++i) {
      WriteQuad(memory.data() + i * 4, i, 16);
    }
    benchmark::ClobberMemory();
  }
  state.counters["quads/s"] = benchmark::Counter(kQuads, benchmark::Counter::kIsIterationInvariantRate);
}

void Draws_Separate(benchmark::State& state) { Run(state, kDraws, true, 16); }
void Draws_Single(benchmark::State& state) { Run(state, kDraws, false, 16); }
void Draws_RawGL(benchmark::State& state) { RunRawGL(state, kDraws, 16); }

BENCHMARK(Quads_DynamicBuffer)->Arg(16)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Quads_RawGL)->Arg(16)->Arg(8)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(Quads_WriteOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(Draws_Separate)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Draws_Single)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Draws_RawGL)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
