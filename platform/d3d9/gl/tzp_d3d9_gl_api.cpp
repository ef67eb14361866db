// Loading the GL functions of a context.
#include "tzp_d3d9_gl_api.h"

namespace tzp {
namespace d3d9 {

bool GlApi::Load(void* (*getProc)(const char* name), const char** missing) {
#define TZ_GL_LOAD(type, name)                                  \
  name = reinterpret_cast<type>(getProc("gl" #name));           \
  if (name == nullptr) {                                        \
    if (missing != nullptr) *missing = "gl" #name;              \
    return false;                                               \
  }
  TZ_GL_FUNCTIONS(TZ_GL_LOAD)
#undef TZ_GL_LOAD
  return true;
}

}  // namespace d3d9
}  // namespace tzp
