#pragma once
// The raw OpenGL baseline of the drawing benchmarks: textured, pre-transformed quads drawn by
// OpenGL 4.5 directly, on a surfaceless EGL context of its own (one vertex buffer orphaned
// and refilled a frame, one indexed draw, at most two frames in flight, as the Direct3D layer
// paces them). RunRawGL runs it on a thread of its own so that its context never meets the
// layer's, and times each frame on that thread.
#include <benchmark/benchmark.h>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/glcorearb.h>

#include <time.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace bench_raw_gl {

// The vertex of the benchmarks: pre-transformed position, BGRA colour, one coordinate set.
struct Vertex {
  float x, y, z, rhw;
  uint32_t colour;
  float u, v;
};

// Writes the vertices of quads quads (four each).
using QuadWriter = std::function<void(Vertex* vertices, int quads)>;

#define BENCH_RAW_GL(X)                                        \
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

class RawGL {
public:
#define BENCH_RAW_GL_MEMBER(type, name) type name = nullptr;
  BENCH_RAW_GL(BENCH_RAW_GL_MEMBER)
#undef BENCH_RAW_GL_MEMBER

  // A width x height target, room for maxQuads quads a frame, and one 64 x 64 texture of the
  // given texels (BGRA, first row first) sampled with a linear filter.
  bool Init(int width, int height, int maxQuads, const std::vector<uint32_t>& texels) {
    m_MaxQuads = maxQuads;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) return false;
    m_Display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (m_Display == EGL_NO_DISPLAY || !eglInitialize(m_Display, &major, &minor) || !eglBindAPI(EGL_OPENGL_API)) {
      return false;
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 4, EGL_CONTEXT_MINOR_VERSION, 5,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    m_Context = eglCreateContext(m_Display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (m_Context == EGL_NO_CONTEXT || !eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_Context)) {
      return false;
    }
#define BENCH_RAW_GL_LOAD(type, name)                             \
  name = reinterpret_cast<type>(eglGetProcAddress("gl" #name)); \
  if (name == nullptr) return false;
    BENCH_RAW_GL(BENCH_RAW_GL_LOAD)
#undef BENCH_RAW_GL_LOAD

    GLuint fbo = 0, colour = 0, depth = 0;
    GenTextures(1, &colour);
    BindTexture(GL_TEXTURE_2D, colour);
    TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    GenRenderbuffers(1, &depth);
    BindRenderbuffer(GL_RENDERBUFFER, depth);
    RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    GenFramebuffers(1, &fbo);
    BindFramebuffer(GL_FRAMEBUFFER, fbo);
    FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    Viewport(0, 0, width, height);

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
    Uniform2f(GetUniformLocation(program, "scale"), 2.0f / static_cast<float>(width),
              2.0f / static_cast<float>(height));
    Uniform1i(GetUniformLocation(program, "tex"), 0);

    GLuint vao = 0, indices = 0;
    GenVertexArrays(1, &vao);
    BindVertexArray(vao);
    std::vector<uint16_t> quadIndices(static_cast<size_t>(maxQuads) * 6);
    for (int q = 0; q < maxQuads; ++q) {
      const uint16_t n = static_cast<uint16_t>(q * 4);
      const uint16_t quad[6] = {n, static_cast<uint16_t>(n + 2), static_cast<uint16_t>(n + 1),
                                static_cast<uint16_t>(n + 2), static_cast<uint16_t>(n + 3),
                                static_cast<uint16_t>(n + 1)};
      std::memcpy(&quadIndices[static_cast<size_t>(q) * 6], quad, sizeof(quad));
    }
    GenBuffers(1, &indices);
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadIndices.size() * 2), quadIndices.data(),
               GL_STATIC_DRAW);
    GenBuffers(1, &m_Vertices);
    BindBuffer(GL_ARRAY_BUFFER, m_Vertices);
    BufferData(GL_ARRAY_BUFFER, Bytes(maxQuads), nullptr, GL_STREAM_DRAW);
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

  // Clear, fill the orphaned buffer with quads quads (at most maxQuads), draw, pace.
  void Frame(int quads, const QuadWriter& write) {
    Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    BufferData(GL_ARRAY_BUFFER, Bytes(m_MaxQuads), nullptr, GL_STREAM_DRAW);
    Vertex* v = static_cast<Vertex*>(
        MapBufferRange(GL_ARRAY_BUFFER, 0, Bytes(quads), GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
    if (v != nullptr) {
      write(v, quads);
      UnmapBuffer(GL_ARRAY_BUFFER);
    }
    DrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
    m_Frames.push_back(FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    Flush();
    while (m_Frames.size() > 2) {
      ClientWaitSync(m_Frames.front(), GL_SYNC_FLUSH_COMMANDS_BIT, 5000000000ull);
      DeleteSync(m_Frames.front());
      m_Frames.erase(m_Frames.begin());
    }
  }

  void Quit() {
    if (m_Context == EGL_NO_CONTEXT) return;
    if (Finish != nullptr) Finish();
    for (GLsync f : m_Frames) DeleteSync(f);
    m_Frames.clear();
    eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(m_Display, m_Context);
    m_Context = EGL_NO_CONTEXT;
  }

private:
  static GLsizeiptr Bytes(int quads) { return static_cast<GLsizeiptr>(quads) * 4 * sizeof(Vertex); }

  EGLDisplay m_Display = EGL_NO_DISPLAY;
  EGLContext m_Context = EGL_NO_CONTEXT;
  GLuint m_Vertices = 0;
  int m_MaxQuads = 0;
  std::vector<GLsync> m_Frames;
};

#undef BENCH_RAW_GL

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

// CPU seconds of the whole process so far (the driver's rasteriser threads included).
inline double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU seconds of the calling thread so far.
inline double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Reports the process's CPU time per iteration since start as the counter "process_ms": on a
// shared machine a steadier figure than the frame time, which waits for the rasteriser.
inline void CountProcessTime(benchmark::State& state, double start) {
  state.counters["process_ms"] = benchmark::Counter((ProcessSeconds() - start) * 1e3, benchmark::Counter::kAvgIterations);
}

// The benchmark loop of the baseline: quads quads a frame on a width x height target (three
// frames first, not measured, while the driver compiles); the manual time of each iteration
// is its frame on the GL thread. Register it with UseManualTime.
inline void RunRawGL(benchmark::State& state, int width, int height, int quads, const std::vector<uint32_t>& texels,
                     const QuadWriter& write) {
  GlThread thread;
  RawGL gl;
  bool ok = false;
  thread.Call([&] {
    ok = gl.Init(width, height, quads, texels);
    for (int i = 0; ok && i < 3; ++i) gl.Frame(quads, write);
  });
  if (!ok) {
    thread.Call([&] { gl.Quit(); });
    state.SkipWithError("no raw GL context");
    return;
  }
  const double cpuStart = ProcessSeconds();
  double threadSeconds = 0;
  for (auto _ : state) {
    double seconds = 0;
    // Timed on the GL thread: the hand-over between the threads is not part of a frame.
    thread.Call([&] {
      const auto start = std::chrono::steady_clock::now();
      const double cpu = ThreadSeconds();
      gl.Frame(quads, write);
      threadSeconds += ThreadSeconds() - cpu;
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    state.SetIterationTime(seconds);
  }
  CountProcessTime(state, cpuStart);
  // The drawing thread's own CPU time a frame: what the layer's CPU column shows for its
  // thread (the vertex stage and binning run there in a software driver).
  state.counters["thread_ms"] = benchmark::Counter(threadSeconds * 1e3, benchmark::Counter::kAvgIterations);
  thread.Call([&] { gl.Quit(); });
}

}  // namespace bench_raw_gl
