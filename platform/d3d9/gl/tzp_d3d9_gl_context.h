#pragma once
// A GL 4.5 core context: headless through EGL's surfaceless platform, or the context of an
// SDL window. Contexts are made current lazily on the calling thread.
#include <memory>
#include <string>

#include "tzp_types.h"

struct SDL_Window;

namespace tzp {
namespace d3d9 {

class GlContext {
public:
  virtual ~GlContext() = default;
  // Makes the context current on this thread (drawing into no window); false on failure.
  virtual bool MakeCurrent() = 0;
  // The GL function of a name, for the loader.
  virtual void* Proc(const char* name) = 0;
  // The SDL window the context presents into; null for a headless context.
  virtual SDL_Window* Window() const = 0;
  // Makes the context current on a window (its own or another GL window) for presenting;
  // false when the context cannot draw into it.
  virtual bool MakeCurrentOn(SDL_Window* window) = 0;
  virtual void Swap(SDL_Window* window) = 0;
  // Leaves this thread without a current context (before another API's context is made
  // current).
  virtual void ReleaseCurrent() = 0;

  // The context of the window's SDL window when it has OpenGL, else a headless one; null
  // (with the reason in *error) when neither can be made.
  static std::unique_ptr<GlContext> Create(HWND window, std::string* error);
};

}  // namespace d3d9
}  // namespace tzp
