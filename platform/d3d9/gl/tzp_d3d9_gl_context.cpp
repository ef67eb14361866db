// GL contexts through EGL (headless) and SDL (windows).
#include "tzp_d3d9_gl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL2/SDL.h>

#include <mutex>

#include "tzp_window_sdl.h"

namespace tzp {
namespace d3d9 {

namespace {

// The context current on this thread, so that repeated calls cost nothing.
thread_local GlContext* t_Current = nullptr;
// Window that t_Current is bound to on this thread; null while a headless context or none is
// current. SdlContext compares both variables, since one context can be moved between windows.
thread_local SDL_Window* t_CurrentWindow = nullptr;

// Window-system APIs (EGL, GLX) do not share "current": release the other context first.
void ReleaseOther(GlContext* next);

// The EGL display is opened once per process and the outcome is kept, a failure included: later
// calls return the same handle or EGL_NO_DISPLAY without trying again. The EGL contexts share this
// display, so destroying one of them must not terminate it.
EGLDisplay SurfacelessDisplay() {
  static std::once_flag once;
  static EGLDisplay display = EGL_NO_DISPLAY;
  std::call_once(once, [] {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
      return;
    }
    EGLDisplay candidate = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0;
    EGLint minor = 0;
    if (candidate != EGL_NO_DISPLAY && eglInitialize(candidate, &major, &minor)) {
      display = candidate;
    }
  });
  return display;
}

// Headless context: it is made current without a draw or read surface, so there is no default
// framebuffer to present into, and the window methods refuse or do nothing.
class EglContext final : public GlContext {
public:
  EglContext(EGLDisplay display, EGLContext context) : m_Display(display), m_Context(context) {}
  ~EglContext() override {
    // A context that is still current is only marked for deletion by EGL, so it is unbound first;
    // clearing t_Current also keeps the next ReleaseOther from calling a destroyed object.
    if (t_Current == this) {
      eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      t_Current = nullptr;
    }
    eglDestroyContext(m_Display, m_Context);
  }
  bool MakeCurrent() override {
    if (t_Current == this) {
      return true;
    }
    ReleaseOther(this);
    if (!eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_Context)) {
      return false;
    }
    t_Current = this;
    t_CurrentWindow = nullptr;
    return true;
  }
  void* Proc(const char* name) override { return reinterpret_cast<void*>(eglGetProcAddress(name)); }
  SDL_Window* Window() const override { return nullptr; }
  bool MakeCurrentOn(SDL_Window*) override { return false; }
  void Swap(SDL_Window*) override {}
  // Changes only the API's binding. The thread variables are reset by ReleaseOther, which calls
  // this.
  void ReleaseCurrent() override { eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); }

private:
  EGLDisplay m_Display;
  EGLContext m_Context;
};

// Context tied to an SDL window that it does not own; it deletes only the GL context.
class SdlContext final : public GlContext {
public:
  SdlContext(SDL_Window* window, SDL_GLContext context) : m_Window(window), m_Context(context) {}
  ~SdlContext() override {
    if (t_Current == this) {
      SDL_GL_MakeCurrent(m_Window, nullptr);
      t_Current = nullptr;
    }
    SDL_GL_DeleteContext(m_Context);
  }
  bool MakeCurrent() override {
    // Whichever window the context was last bound to is accepted, so drawing after a present to
    // another window causes no switch back.
    if (t_Current == this) {
      return true;
    }
    return MakeCurrentOn(m_Window);
  }
  void* Proc(const char* name) override { return SDL_GL_GetProcAddress(name); }
  SDL_Window* Window() const override { return m_Window; }
  // Rebinds the same context to another window, which must have been created with
  // SDL_WINDOW_OPENGL. The thread variables change only after SDL reports success.
  bool MakeCurrentOn(SDL_Window* window) override {
    if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) == 0) {
      return false;
    }
    if (t_Current == this && t_CurrentWindow == window) {
      return true;
    }
    ReleaseOther(this);
    if (SDL_GL_MakeCurrent(window, m_Context) != 0) {
      return false;
    }
    t_Current = this;
    t_CurrentWindow = window;
    return true;
  }
  void Swap(SDL_Window* window) override { SDL_GL_SwapWindow(window); }
  void ReleaseCurrent() override { SDL_GL_MakeCurrent(t_CurrentWindow, nullptr); }

private:
  SDL_Window* m_Window;
  SDL_GLContext m_Context;
};

void ReleaseOther(GlContext* next) {
  if (t_Current != nullptr && t_Current != next) {
    t_Current->ReleaseCurrent();
    t_Current = nullptr;
    t_CurrentWindow = nullptr;
  }
}

std::unique_ptr<GlContext> CreateSdl(SDL_Window* window) {
  if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) == 0) {
    return nullptr;
  }
  // Passing null releases whatever context is current, because SDL binds the new one itself.
  ReleaseOther(nullptr);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_ROBUST_ACCESS_FLAG);
  SDL_GLContext context = SDL_GL_CreateContext(window);
  // The robust flag is an optional extra: when creation with it fails, the flag is cleared and a
  // plain 4.5 core context is tried.
  if (context == nullptr) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
    context = SDL_GL_CreateContext(window);
  }
  if (context == nullptr) {
    return nullptr;
  }
  // SDL made it current on this thread.
  auto result = std::make_unique<SdlContext>(window, context);
  t_Current = result.get();
  t_CurrentWindow = window;
  // Needs the new context to be current. Interval 0 makes swaps return without waiting for the
  // vertical retrace.
  SDL_GL_SetSwapInterval(0);
  return result;
}

std::unique_ptr<GlContext> CreateEgl(std::string* error) {
  ReleaseOther(nullptr);
  EGLDisplay display = SurfacelessDisplay();
  if (display == EGL_NO_DISPLAY) {
    *error = "no EGL surfaceless display";
    return nullptr;
  }
  // The bound API is per-thread state that decides what eglCreateContext makes, so it has to be
  // chosen before the calls below.
  if (!eglBindAPI(EGL_OPENGL_API)) {
    *error = "EGL has no OpenGL";
    return nullptr;
  }
  const EGLint robust[] = {EGL_CONTEXT_MAJOR_VERSION,
                           4,
                           EGL_CONTEXT_MINOR_VERSION,
                           5,
                           EGL_CONTEXT_OPENGL_PROFILE_MASK,
                           EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                           EGL_CONTEXT_OPENGL_ROBUST_ACCESS,
                           EGL_TRUE,
                           EGL_NONE};
  EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, robust);
  if (context == EGL_NO_CONTEXT) {
    const EGLint plain[] = {EGL_CONTEXT_MAJOR_VERSION, 4, EGL_CONTEXT_MINOR_VERSION, 5,
                            EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, plain);
  }
  if (context == EGL_NO_CONTEXT) {
    *error = "no OpenGL 4.5 core context (EGL error " + std::to_string(eglGetError()) + ")";
    return nullptr;
  }
  auto result = std::make_unique<EglContext>(display, context);
  // On failure the unique_ptr destroys the context on return, so nothing is left behind.
  if (!result->MakeCurrent()) {
    *error = "the context cannot be made current";
    return nullptr;
  }
  return result;
}

}  // namespace

// A window whose SDL context cannot be made falls through to the headless path, so *error is
// written only when that fails as well.
std::unique_ptr<GlContext> GlContext::Create(HWND window, std::string* error) {
  if (window != nullptr) {
    if (auto context = CreateSdl(WindowSdlHandle(window))) {
      return context;
    }
  }
  return CreateEgl(error);
}

}  // namespace d3d9
}  // namespace tzp
