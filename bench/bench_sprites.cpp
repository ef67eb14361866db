// 10,000 sprites a frame (16 x 16 pixels of a 64 x 64 texture, alpha-blended, linear filter)
// at 1024 x 768, headless.
//   Sprites/Batcher/GL:     through CRXGraphics_SpriteMgr and the Direct3D layer on GL: clear,
//                           10,000 Draw calls, Process (one batch, one draw call), present
//   Sprites/RawGL:          the same quads with OpenGL directly: one vertex buffer orphaned
//                           and refilled a frame, one indexed draw; the same frame pacing
//                           (at most two frames in flight). Runs on a thread of its own so
//                           that its context never meets the layer's.
//   Sprites/Batcher/Record: the batcher on the recording back end: its own CPU cost
//   Sprites/WriteOnly:      the same 40,000 vertices written into memory (the CPU floor)
#include <benchmark/benchmark.h>

#include <windows.h>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/glcorearb.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <tzp_d3d9.h>

#include "RXGraphics.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXGraphics_Texture.h"
#include "RXKernel_Memory.h"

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

struct Vertex {
  float x, y, z, rhw;
  DWORD colour;
  float u, v;
};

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

#define RAW_GL(X)                                              \
  X(PFNGLCREATESHADERPROC, CreateShader)                       \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                       \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                     \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                     \
  X(PFNGLATTACHSHADERPROC, AttachShader)                       \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                         \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                       \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                           \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)           \
  X(PFNGLUNIFORM2FPROC, Uniform2f)                             \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                             \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                 \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                 \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                           \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                           \
  X(PFNGLBUFFERDATAPROC, BufferData)                           \
  X(PFNGLMAPBUFFERRANGEPROC, MapBufferRange)                   \
  X(PFNGLUNMAPBUFFERPROC, UnmapBuffer)                         \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)         \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) \
  X(PFNGLDRAWELEMENTSPROC, DrawElements)                       \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                 \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                 \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)       \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)               \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)               \
  X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)         \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer) \
  X(PFNGLGENTEXTURESPROC, GenTextures)                         \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                         \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                           \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                     \
  X(PFNGLVIEWPORTPROC, Viewport)                               \
  X(PFNGLCLEARCOLORPROC, ClearColor)                           \
  X(PFNGLCLEARPROC, Clear)                                     \
  X(PFNGLENABLEPROC, Enable)                                   \
  X(PFNGLDISABLEPROC, Disable)                                 \
  X(PFNGLBLENDFUNCPROC, BlendFunc)                             \
  X(PFNGLFENCESYNCPROC, FenceSync)                             \
  X(PFNGLCLIENTWAITSYNCPROC, ClientWaitSync)                   \
  X(PFNGLDELETESYNCPROC, DeleteSync)                           \
  X(PFNGLFLUSHPROC, Flush)                                     \
  X(PFNGLFINISHPROC, Finish)

struct RawGL {
#define RAW_GL_MEMBER(type, name) type name = nullptr;
  RAW_GL(RAW_GL_MEMBER)
#undef RAW_GL_MEMBER

  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  GLuint vertices = 0;
  std::vector<GLsync> frames;

  bool Init() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) return false;
    display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor) || !eglBindAPI(EGL_OPENGL_API)) {
      return false;
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 4, EGL_CONTEXT_MINOR_VERSION, 5,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) return false;
#define RAW_GL_LOAD(type, name)                                                    \
  name = reinterpret_cast<type>(eglGetProcAddress("gl" #name));                    \
  if (name == nullptr) return false;
    RAW_GL(RAW_GL_LOAD)
#undef RAW_GL_LOAD

    GLuint fbo = 0, colour = 0, depth = 0;
    GenTextures(1, &colour);
    BindTexture(GL_TEXTURE_2D, colour);
    TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    GenRenderbuffers(1, &depth);
    BindRenderbuffer(GL_RENDERBUFFER, depth);
    RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kWidth, kHeight);
    GenFramebuffers(1, &fbo);
    BindFramebuffer(GL_FRAMEBUFFER, fbo);
    FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    Viewport(0, 0, kWidth, kHeight);

    std::vector<uint32_t> texels(64 * 64);
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) texels[y * 64 + x] = 0x80000000u | static_cast<uint32_t>(x * 4) << 16;
    }
    GLuint texture = 0;
    GenTextures(1, &texture);
    BindTexture(GL_TEXTURE_2D, texture);
    TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    const char* vs =
        "#version 450 core\n"
        "layout(location = 0) in vec4 position;\n"
        "layout(location = 1) in vec4 colour;\n"
        "layout(location = 2) in vec2 uv;\n"
        "uniform vec2 scale;\n"
        "out vec4 vColour;\n"
        "out vec2 vUv;\n"
        "void main() {\n"
        "  gl_Position = vec4((position.x + 0.5) * scale.x - 1.0, 1.0 - (position.y + 0.5) * scale.y, 0.0, 1.0);\n"
        "  vColour = colour;\n"
        "  vUv = uv;\n"
        "}\n";
    const char* fs =
        "#version 450 core\n"
        "in vec4 vColour;\n"
        "in vec2 vUv;\n"
        "uniform sampler2D tex;\n"
        "out vec4 result;\n"
        "void main() { result = texture(tex, vUv) * vColour; }\n";
    GLuint program = CreateProgram();
    for (int stage = 0; stage < 2; ++stage) {
      GLuint shader = CreateShader(stage == 0 ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
      const char* source = stage == 0 ? vs : fs;
      ShaderSource(shader, 1, &source, nullptr);
      CompileShader(shader);
      AttachShader(program, shader);
    }
    LinkProgram(program);
    GLint linked = 0;
    GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) return false;
    UseProgram(program);
    Uniform2f(GetUniformLocation(program, "scale"), 2.0f / kWidth, 2.0f / kHeight);
    Uniform1i(GetUniformLocation(program, "tex"), 0);

    GLuint vao = 0, indices = 0;
    GenVertexArrays(1, &vao);
    BindVertexArray(vao);
    std::vector<uint16_t> quadIndices(kSprites * 6);
    for (int q = 0; q < kSprites; ++q) {
      const uint16_t n = static_cast<uint16_t>(q * 4);
      const uint16_t quad[6] = {n, static_cast<uint16_t>(n + 2), static_cast<uint16_t>(n + 1),
                                static_cast<uint16_t>(n + 2), static_cast<uint16_t>(n + 3),
                                static_cast<uint16_t>(n + 1)};
      std::memcpy(&quadIndices[q * 6], quad, sizeof(quad));
    }
    GenBuffers(1, &indices);
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    BufferData(GL_ELEMENT_ARRAY_BUFFER, quadIndices.size() * 2, quadIndices.data(), GL_STATIC_DRAW);
    GenBuffers(1, &vertices);
    BindBuffer(GL_ARRAY_BUFFER, vertices);
    BufferData(GL_ARRAY_BUFFER, kSprites * 4 * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
    VertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    VertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(16));
    VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(20));
    for (GLuint a = 0; a < 3; ++a) EnableVertexAttribArray(a);
    Enable(GL_BLEND);
    BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Disable(GL_DEPTH_TEST);
    Disable(GL_CULL_FACE);
    ClearColor(0, 0, 0, 1);
    return true;
  }

  void Frame() {
    Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Orphan the buffer, then fill the new storage.
    BufferData(GL_ARRAY_BUFFER, kSprites * 4 * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
    Vertex* v = static_cast<Vertex*>(MapBufferRange(GL_ARRAY_BUFFER, 0, kSprites * 4 * sizeof(Vertex),
                                                    GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
    if (v != nullptr) {
      for (int i = 0; i < kSprites; ++i) WriteQuad(v + i * 4, i);
      UnmapBuffer(GL_ARRAY_BUFFER);
    }
    DrawElements(GL_TRIANGLES, kSprites * 6, GL_UNSIGNED_SHORT, nullptr);
    frames.push_back(FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    Flush();
    while (frames.size() > 2) {
      ClientWaitSync(frames.front(), GL_SYNC_FLUSH_COMMANDS_BIT, 5000000000ull);
      DeleteSync(frames.front());
      frames.erase(frames.begin());
    }
  }

  void Quit() {
    if (context == EGL_NO_CONTEXT) return;
    if (Finish != nullptr) Finish();
    for (GLsync f : frames) DeleteSync(f);
    frames.clear();
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    context = EGL_NO_CONTEXT;
  }
};

// Runs jobs on one thread of its own, one at a time.
class GlThread {
public:
  GlThread() : m_Thread([this] { Run(); }) {}
  ~GlThread() {
    {
      std::lock_guard<std::mutex> lock(m_Mutex);
      m_Quit = true;
    }
    m_Wake.notify_all();
    m_Thread.join();
  }
  void Call(std::function<void()> job) {
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Job = std::move(job);
    m_Wake.notify_all();
    m_Done.wait(lock, [this] { return !m_Job; });
  }

private:
  void Run() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;) {
      m_Wake.wait(lock, [this] { return m_Quit || m_Job; });
      if (m_Job) {
        m_Job();
        m_Job = nullptr;
        m_Done.notify_all();
      } else if (m_Quit) {
        return;
      }
    }
  }
  std::mutex m_Mutex;
  std::condition_variable m_Wake;
  std::condition_variable m_Done;
  std::function<void()> m_Job;
  bool m_Quit = false;
  std::thread m_Thread;
};

void Sprites_RawGL(benchmark::State& state) {
  GlThread thread;
  RawGL gl;
  bool ok = false;
  thread.Call([&] {
    ok = gl.Init();
    for (int i = 0; ok && i < 3; ++i) gl.Frame();
  });
  if (!ok) {
    thread.Call([&] { gl.Quit(); });
    state.SkipWithError("no raw GL context");
    return;
  }
  for (auto _ : state) {
    double seconds = 0;
    // Timed on the GL thread: the hand-over between the threads is not part of a frame.
    thread.Call([&] {
      const auto start = std::chrono::steady_clock::now();
      gl.Frame();
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    state.SetIterationTime(seconds);
  }
  thread.Call([&] { gl.Quit(); });
  state.counters["sprites/s"] = benchmark::Counter(kSprites, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(Sprites_Batcher_GL)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Sprites_RawGL)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(Sprites_Batcher_Record)->Unit(benchmark::kMillisecond);
BENCHMARK(Sprites_WriteOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
