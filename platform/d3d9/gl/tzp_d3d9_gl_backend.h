#pragma once
// The GL back end: GL objects of the resources, the device state applied at draw time
// through the dirty groups, generated fixed-function programs, copies and presenting.
//
// Images are stored top row first (row 0 is Direct3D's y = 0), so that memory layouts,
// viewports, scissor rectangles and readbacks need no flipping; only presenting into a
// window's default framebuffer flips.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "../tzp_d3d9_local.h"
#include "tzp_d3d9_gl_api.h"
#include "tzp_d3d9_gl_context.h"
#include "tzp_d3d9_gl_shader.h"

namespace tzp {
namespace d3d9 {

// A colour's four channels (red, green, blue, alpha) as floats in [0, 1].
inline void ColorFloats(D3DCOLOR c, float out[4]) {
  out[0] = static_cast<float>((c >> 16) & 0xff) / 255.0f;
  out[1] = static_cast<float>((c >> 8) & 0xff) / 255.0f;
  out[2] = static_cast<float>(c & 0xff) / 255.0f;
  out[3] = static_cast<float>((c >> 24) & 0xff) / 255.0f;
}

struct GlFormat {
  GLenum internal;
  GLenum format;
  GLenum type;
  GLint swizzle[4];
  bool compressed;
};
// Null for a format without a GL form.
const GlFormat* GlFormatOf(D3DFORMAT format);

class GlBackend;

class GlTexture final : public BackendData {
public:
  GlTexture(GlBackend* backend, GLenum target, const GlFormat* format);
  ~GlTexture() override;
  GlBackend* m_pBackend;
  GLuint m_Name = 0;
  GLenum m_Target;
  const GlFormat* m_pFormat;
  uint64_t m_Version = 0;
  DWORD m_Lod = 0;
};

class GlBuffer final : public BackendData {
public:
  GlBuffer(GlBackend* backend, GLsizeiptr size, bool dynamic);
  // A mapped buffer on storage already made and mapped.
  GlBuffer(GlBackend* backend, GLsizeiptr size, GLuint name, uint8_t* memory);
  ~GlBuffer() override;
  GlBackend* m_pBackend;
  GLuint m_Name = 0;
  GLsizeiptr m_Size;
  bool m_Dynamic;
  // Storages given up by discarding locks, oldest first, each with the number of frame
  // fences issued when it was given up: taken again once a later fence has signalled, so
  // that a discard reuses memory no draw still reads instead of new (zeroed) storage.
  struct Retired {
    GLuint name;
    uint64_t frames;
    uint8_t* memory;  // its persistent mapping (mapped buffers)
  };
  std::vector<Retired> m_Retired;
  // A mapped buffer: every storage is mapped for good, m_pMemory is the current one's, and
  // m_Use the frame fence after which no draw issued so far reads it.
  bool m_Mapped = false;
  uint8_t* m_pMemory = nullptr;
  uint64_t m_Use = 0;
};

// Where a surface lives in GL.
struct GlImage {
  GLuint name = 0;
  GLenum target = 0;
  GLint level = 0;
  GLint layer = -1;  // cube face, -1 for a 2-D texture
  const GlFormat* format = nullptr;
};

struct GlProgram {
  GLuint name = 0;
  GLint wvp = -1, wv = -1, screen = -1, pixel = -1, fog = -1, texm = -1;
  GLint tfactor = -1, constants = -1, fogColor = -1, alphaRef = -1;
  GLint ambient = -1, matDiffuse = -1, matAmbient = -1, matSpecular = -1, matEmissive = -1, matPower = -1;
  GLint lightDiffuse = -1, lightSpecular = -1, lightAmbient = -1, lightPos = -1, lightDir = -1, lightAtt = -1,
        lightSpot = -1;
  uint64_t transformSerial = 0;
  uint64_t constantSerial = 0;
  uint64_t lightSerial = 0;
};

// The linked program of an effect pass.
struct GlEffectProgram {
  GLuint name = 0;
  GLint pixel = -1;  // u_pixel of the vertex stage's closing step
  // The alpha test of the pixel stage's closing step (-1: the shader has no colour output).
  GLint alphaFunc = -1, alphaRef = -1;
};

class GlBackend final : public Backend {
public:
  explicit GlBackend(std::unique_ptr<GlContext> context);
  ~GlBackend() override;
  // False (with the reason logged) when the GL functions or objects cannot be made.
  bool Init();

  bool Draws() const override { return true; }
  void Clear(DeviceState& state, DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
             DWORD stencil) override;
  void Draw(DeviceState& state, const DrawCall& call) override;
  bool ReadSurface(Surface* surface, const RECT& rect, uint8_t* memory, uint32_t pitch) override;
  bool WriteSurface(Surface* surface, const RECT& rect, const uint8_t* memory, uint32_t pitch) override;
  bool StretchRect(Surface* source, const RECT& sourceRect, Surface* dest, const RECT& destRect,
                   D3DTEXTUREFILTERTYPE filter) override;
  bool ColorFill(Surface* surface, const RECT& rect, D3DCOLOR color) override;
  HRESULT Present(Surface* backBuffer, const RECT& sourceRect, const RECT* destRect, HWND window) override;
  bool ReadFront(HWND window, UINT width, UINT height, uint8_t* memory, uint32_t pitch) override;
  void Forget(Surface* surface) override;
  UINT AvailableTextureMemory() const override { return 512u << 20; }
  bool MapBuffer(Buffer& buffer) override;
  uint8_t* LockMapped(Buffer& buffer, DWORD flags) override;

  bool MakeCurrent() { return m_pContext->MakeCurrent(); }
  // A GL object is going: cached bindings of its name must not match a later object that
  // gets the same name.
  void ForgetTexture(GLuint name);
  void ForgetBuffer(GLuint name);
  GlApi gl;

private:
  void DrawNow(DeviceState& state, const DrawCall& call);
  void ClearNow(DeviceState& state, DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                DWORD stencil);
  HRESULT PresentNow(Surface* backBuffer, const RECT& sourceRect, const RECT* destRect, HWND window);

  struct LayoutElement {
    uint8_t stream;
    uint16_t offset;
    uint8_t type;
    uint8_t location;
  };
  struct FramebufferKey {
    Surface* color[kMaxRenderTargets];
    Surface* depth;
    bool operator<(const FramebufferKey& other) const {
      return std::memcmp(this, &other, sizeof(FramebufferKey)) < 0;
    }
  };
  struct Uniforms {
    float wvp[16], wv[16], texm[8][16];
    float screen[4], pixel[4], fog[4];
    float tfactor[4], constants[8][4], fogColor[4];
    float alphaRef;
    float ambient[4], matDiffuse[4], matAmbient[4], matSpecular[4], matEmissive[4], matPower;
    float lightDiffuse[8][4], lightSpecular[8][4], lightAmbient[8][4], lightPos[8][4], lightDir[8][4],
        lightAtt[8][4], lightSpot[8][4];
  };

  // Resources.
  GlTexture* EnsureTexture(BaseTexture& texture);
  GlImage Image(Surface* surface);
  void Upload(GlTexture& gl, Surface& surface, GLint layer);
  GlBuffer* SyncBuffer(Buffer& buffer);
  // Fresh storage for a discarding lock of a buffer (see GlBuffer::m_Retired).
  void RenewStorage(GlBuffer& buffer);
  // New immutable storage mapped persistently for reading and writing, zeroed; false (and
  // nothing made) when GL cannot give it.
  bool MappedStorage(GLsizeiptr size, GLuint* name, uint8_t** memory);
  // Whether the commands issued before the frames-th fence are finished (fences that have
  // signalled are taken off the list of frames in flight on the way).
  bool FramesDone(uint64_t frames);
  GLuint Framebuffer(const FramebufferKey& key);
  GLuint SurfaceFramebuffer(Surface* surface);
  // Uploads memory into a ring buffer; returns the byte offset.
  GLintptr StreamData(GLuint buffer, GLsizeiptr& capacity, GLintptr& position, const void* data, GLsizeiptr size,
                      GLsizeiptr alignment);

  // Draw-time state.
  bool ApplyFramebuffer(DeviceState& state);
  void ApplyFixedStates(DeviceState& state);
  void BuildLayout(const DeviceState& state);
  bool ApplyProgram(DeviceState& state);
  void ApplyUniforms(DeviceState& state);
  void ApplyTextures(DeviceState& state);
  void ApplySampler(const DeviceState& state, int slot);
  bool ApplyVertexInput(DeviceState& state, const DrawCall& call, GLintptr* indexOffset);
  // The program of a key; with an effect, that effect's vertex shader feeds the generated
  // pixel stage.
  GlProgram* Program(const VertexKey& vertex, const PixelKey& pixel, const EffectProgram* effect = nullptr);
  // The effect program of the state in use, linked on first sight; false when it cannot be
  // used (the fixed-function program draws instead).
  bool ApplyEffect(DeviceState& state, bool lines);
  GlEffectProgram* EffectProgramOf(const EffectProgram& effect);
  void SetLineOffset(bool lines, const D3DVIEWPORT9& viewport);
  // Makes a program current unless it is (counted as a switch when it was not).
  void UseProgram(GLuint name) {
    if (name != m_UsedProgram) {
      gl.UseProgram(name);
      m_UsedProgram = name;
      ++frame.programSwitches;
    }
  }
  void DrawLastPixels(DeviceState& state, const DrawCall& call);
  void PaceFrames();

  // Copies and presenting change GL state behind the draw path: these groups are set
  // again at the next draw or clear.
  void Invalidate() { m_Invalid |= kDirtyScissor | kDirtyBlend | kDirtyRaster | kDirtyDepthStencil | kDirtyFramebuffer; }
  void TakeInvalid(DeviceState& state) {
    state.dirty |= m_Invalid;
    m_Invalid = 0;
  }

  std::unique_ptr<GlContext> m_pContext;
  uint64_t m_Invalid = 0;
  GLuint m_Vao = 0;
  GLuint m_Samplers[kMaxStages] = {};
  GLuint m_UserVertices = 0;
  GLuint m_UserIndices = 0;
  GLintptr m_UserVertexPos = 0;
  GLintptr m_UserIndexPos = 0;
  GLsizeiptr m_UserVertexCapacity = 0;
  GLsizeiptr m_UserIndexCapacity = 0;
  std::map<FramebufferKey, GLuint> m_Framebuffers;
  GLuint m_BoundFramebuffer = 0;
  bool m_FixedTarget = false;  // render target 0 stores fixed-point colour
  std::unordered_map<std::string, std::unique_ptr<GlProgram>> m_Programs;
  GlProgram* m_pProgram = nullptr;
  GLuint m_UsedProgram = 0;  // the program GL has current
  std::unordered_map<std::string, std::unique_ptr<GlEffectProgram>> m_EffectPrograms;
  GLuint m_EffectBuffers[2] = {};  // uniform blocks of the vertex and pixel shaders
  std::vector<LayoutElement> m_Layout;
  uint32_t m_LayoutStreams = 0;
  bool m_Pretransformed = false;
  bool m_VaoFormatDirty = true;
  struct StreamCache {
    GLuint buffer = 0;
    GLintptr offset = -1;
    GLsizei stride = -1;
  } m_StreamCache[kMaxStreams];
  GLuint m_ElementBuffer = 0;
  GLuint m_BoundTextures[kMaxStages] = {};
  int m_DepthRangeRhw = -1;  // which depth range is set: 1 pretransformed, 0 viewport, -1 unknown
  Uniforms m_U{};
  uint64_t m_TransformSerial = 1;
  uint64_t m_ConstantSerial = 1;
  uint64_t m_LightSerial = 1;
  int m_StageCount = 0;
  std::deque<GLsync> m_Frames;
  uint64_t m_FencesIssued = 0;  // frame fences issued so far; the last of m_Frames is this one
  uint64_t m_FencesDone = 0;    // the last fence known to have signalled (fences signal in order)
};

}  // namespace d3d9
}  // namespace tzp
