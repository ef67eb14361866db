// The GL back end: start-up, formats, textures, buffers, framebuffers, clears, copies and
// presenting. Drawing is in tzp_d3d9_gl_draw.cpp.
#include "tzp_d3d9_gl_backend.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "tzp_window_sdl.h"

namespace tzp {
namespace d3d9 {

namespace {

// Carries out a Direct3D 9 device's work through OpenGL objects that are made on first use and
// then kept up to date from the CPU copies. EnsureTexture, Image and SyncBuffer do that catching
// up, guided by version numbers and dirty marks, and Framebuffer builds on Image to turn sets of
// surfaces into cached framebuffer objects. Presenting drops a fence into the command stream for
// each frame; the running fence numbers then tell buffer code which storage pending draws may
// still read. Init has to succeed before anything else is used. Operations that disturb the
// context's scissor, masks or bindings finish by calling Invalidate or setting dirty bits, so that
// cached state is applied again.
constexpr GLsizeiptr kStreamMinimum = 256 << 10;

// These expand to braced initialisers for the four-entry swizzle array; SW_RGB1 makes alpha read
// as one for formats whose fourth channel is padding.
#define SW_RGBA {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}
#define SW_RGB1 {GL_RED, GL_GREEN, GL_BLUE, GL_ONE}

// Pairs a Direct3D format with the GL storage format, the layout of its CPU pixels, the swizzle
// seen by shaders and whether it is block-compressed.
struct FormatEntry {
  D3DFORMAT d3d;
  GlFormat gl;
};

// Direct3D names channels from the highest bit down, so a little-endian A8R8G8B8 pixel lies in
// memory as B, G, R, A, which GL_BGRA with unsigned bytes reads. Swizzles rebuild what GL lacks:
// L8 is stored as red and read as (r, r, r, 1), A8 as (0, 0, 0, r). Compressed rows leave format
// and type at 0 because their uploads name the internal format instead. DXT2 and DXT4 share rows
// with DXT3 and DXT5, since premultiplied alpha does not alter the block layout.
const FormatEntry kGlFormats[] = {
    {D3DFMT_A8R8G8B8, {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, SW_RGBA, false}},
    {D3DFMT_X8R8G8B8, {GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE, SW_RGB1, false}},
    {D3DFMT_R8G8B8, {GL_RGB8, GL_BGR, GL_UNSIGNED_BYTE, SW_RGB1, false}},
    {D3DFMT_R5G6B5, {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, SW_RGB1, false}},
    {D3DFMT_X1R5G5B5, {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, SW_RGB1, false}},
    {D3DFMT_A1R5G5B5, {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, SW_RGBA, false}},
    {D3DFMT_A4R4G4B4, {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, SW_RGBA, false}},
    {D3DFMT_X4R4G4B4, {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, SW_RGB1, false}},
    {D3DFMT_A8, {GL_R8, GL_RED, GL_UNSIGNED_BYTE, {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED}, false}},
    {D3DFMT_L8, {GL_R8, GL_RED, GL_UNSIGNED_BYTE, {GL_RED, GL_RED, GL_RED, GL_ONE}, false}},
    {D3DFMT_A8L8, {GL_RG8, GL_RG, GL_UNSIGNED_BYTE, {GL_RED, GL_RED, GL_RED, GL_GREEN}, false}},
    {D3DFMT_L16, {GL_R16, GL_RED, GL_UNSIGNED_SHORT, {GL_RED, GL_RED, GL_RED, GL_ONE}, false}},
    {D3DFMT_A8B8G8R8, {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, SW_RGBA, false}},
    {D3DFMT_X8B8G8R8, {GL_RGB8, GL_RGBA, GL_UNSIGNED_BYTE, SW_RGB1, false}},
    {D3DFMT_A2R10G10B10, {GL_RGB10_A2, GL_BGRA, GL_UNSIGNED_INT_2_10_10_10_REV, SW_RGBA, false}},
    {D3DFMT_A2B10G10R10, {GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV, SW_RGBA, false}},
    {D3DFMT_G16R16, {GL_RG16, GL_RG, GL_UNSIGNED_SHORT, {GL_RED, GL_GREEN, GL_ONE, GL_ONE}, false}},
    {D3DFMT_A16B16G16R16, {GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT, SW_RGBA, false}},
    {D3DFMT_R16F, {GL_R16F, GL_RED, GL_HALF_FLOAT, {GL_RED, GL_ONE, GL_ONE, GL_ONE}, false}},
    {D3DFMT_G16R16F, {GL_RG16F, GL_RG, GL_HALF_FLOAT, {GL_RED, GL_GREEN, GL_ONE, GL_ONE}, false}},
    {D3DFMT_A16B16G16R16F, {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, SW_RGBA, false}},
    {D3DFMT_R32F, {GL_R32F, GL_RED, GL_FLOAT, {GL_RED, GL_ONE, GL_ONE, GL_ONE}, false}},
    {D3DFMT_G32R32F, {GL_RG32F, GL_RG, GL_FLOAT, {GL_RED, GL_GREEN, GL_ONE, GL_ONE}, false}},
    {D3DFMT_A32B32G32R32F, {GL_RGBA32F, GL_RGBA, GL_FLOAT, SW_RGBA, false}},
    {D3DFMT_DXT1, {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0, SW_RGBA, true}},
    {D3DFMT_DXT2, {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, SW_RGBA, true}},
    {D3DFMT_DXT3, {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, SW_RGBA, true}},
    {D3DFMT_DXT4, {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, SW_RGBA, true}},
    {D3DFMT_DXT5, {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, SW_RGBA, true}},
    {D3DFMT_D16, {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, SW_RGBA, false}},
    {D3DFMT_D16_LOCKABLE, {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, SW_RGBA, false}},
    {D3DFMT_D24S8, {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, SW_RGBA, false}},
    {D3DFMT_D24FS8, {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, SW_RGBA, false}},
    {D3DFMT_D24X8, {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, SW_RGBA, false}},
    {D3DFMT_D32, {GL_DEPTH_COMPONENT32, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, SW_RGBA, false}},
    {D3DFMT_D32F_LOCKABLE, {GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT, SW_RGBA, false}},
};

void* ContextProc(const char* name);
// The loader's callback receives just a function name, so the context to ask has to reach it
// through this global. It must be set before gl.Load, as ContextProc dereferences it unchecked.
GlContext* g_LoadingContext = nullptr;  // only while Init loads the functions
void* ContextProc(const char* name) { return g_LoadingContext->Proc(name); }

}  // namespace

// Linear search; the pointer returned refers to the static table, so textures may hold on to it
// for as long as they live. A format without a row gives null, which callers treat as unsupported.
const GlFormat* GlFormatOf(D3DFORMAT format) {
  for (const auto& entry : kGlFormats) {
    if (entry.d3d == format) {
      return &entry.gl;
    }
  }
  return nullptr;
}

// Returns null, after a log line where the cause is known, when there is no context or Init
// refuses it. The backend takes ownership of the context before Init runs.
std::unique_ptr<Backend> CreateGlBackend(HWND window) {
  std::string error;
  std::unique_ptr<GlContext> context = GlContext::Create(window, &error);
  if (!context) {
    Log("IDirect3D9::CreateDevice: OpenGL is not available: " + error);
    return nullptr;
  }
  auto backend = std::make_unique<GlBackend>(std::move(context));
  if (!backend->Init()) {
    return nullptr;
  }
  return backend;
}

// ---- objects ---------------------------------------------------------------------------

GlTexture::GlTexture(GlBackend* backend, GLenum target, const GlFormat* format)
    : m_pBackend(backend), m_Target(target), m_pFormat(format) {
  // CreateTextures makes an object that already has its target, so storage and parameters can be
  // set by name without touching any binding.
  m_pBackend->gl.CreateTextures(target, 1, &m_Name);
}

// The name is removed from the binding cache before it is deleted, because GL may hand the same
// number out again and a stale entry would then claim that the new texture is already bound.
// Without a current context no GL call can be made, so the name is left alone.
GlTexture::~GlTexture() {
  if (m_pBackend->MakeCurrent()) {
    m_pBackend->ForgetTexture(m_Name);
    m_pBackend->gl.DeleteTextures(1, &m_Name);
  }
}

GlBuffer::GlBuffer(GlBackend* backend, GLsizeiptr size, bool dynamic)
    : m_pBackend(backend), m_Size(size), m_Dynamic(dynamic) {
  m_pBackend->gl.CreateBuffers(1, &m_Name);
  // Allocates the storage without filling it; the contents are undefined until the first upload.
  m_pBackend->gl.NamedBufferData(m_Name, size, nullptr, dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW);
}

// Adopts a buffer that MappedStorage has already created and mapped, so nothing is allocated here.
// Such a buffer is written through m_pMemory, and SyncBuffer copies nothing for it.
GlBuffer::GlBuffer(GlBackend* backend, GLsizeiptr size, GLuint name, uint8_t* memory)
    : m_pBackend(backend), m_Name(name), m_Size(size), m_Dynamic(true), m_Mapped(true), m_pMemory(memory) {}

// The retired storages belong to this object too and go with it. Deleting a buffer that is still
// mapped also unmaps it, so persistent mappings need no separate step, and GL itself keeps storage
// alive for draws already issued.
GlBuffer::~GlBuffer() {
  if (m_pBackend->MakeCurrent()) {
    m_pBackend->ForgetBuffer(m_Name);
    m_pBackend->gl.DeleteBuffers(1, &m_Name);
    for (const Retired& retired : m_Retired) {
      m_pBackend->ForgetBuffer(retired.name);
      m_pBackend->gl.DeleteBuffers(1, &retired.name);
    }
  }
}

GlBackend::GlBackend(std::unique_ptr<GlContext> context) : m_pContext(std::move(context)) {}

// Every matching slot is cleared, as one texture may be bound to several stages at once.
void GlBackend::ForgetTexture(GLuint name) {
  for (GLuint& bound : m_BoundTextures) {
    if (bound == name) {
      bound = 0;
    }
  }
}

// A recycled buffer name could otherwise match a cached vertex stream or element buffer and leave
// the old binding in place.
void GlBackend::ForgetBuffer(GLuint name) {
  for (auto& cache : m_StreamCache) {
    if (cache.buffer == name) {
      cache = StreamCache{};
    }
  }
  if (m_ElementBuffer == name) {
    m_ElementBuffer = 0;
  }
}

// Textures and buffers reach back to this object through a plain pointer when they are destroyed,
// so they have to be gone before it is. The context is a member and outlives this body, which lets
// the GL names be deleted here.
GlBackend::~GlBackend() {
  if (!MakeCurrent()) {
    return;
  }
  for (auto& entry : m_Framebuffers) {
    gl.DeleteFramebuffers(1, &entry.second);
  }
  for (auto& entry : m_Programs) {
    gl.DeleteProgram(entry.second->name);
  }
  for (auto& entry : m_EffectPrograms) {
    gl.DeleteProgram(entry.second->name);
  }
  gl.DeleteBuffers(2, m_EffectBuffers);
  for (GLsync fence : m_Frames) {
    gl.DeleteSync(fence);
  }
  gl.DeleteSamplers(kMaxStages, m_Samplers);
  gl.DeleteBuffers(1, &m_UserVertices);
  gl.DeleteBuffers(1, &m_UserIndices);
  gl.DeleteVertexArrays(1, &m_Vao);
}

bool GlBackend::Init() {
  if (!MakeCurrent()) {
    Log("IDirect3D9::CreateDevice: the GL context cannot be made current");
    return false;
  }
  const char* missing = nullptr;
  g_LoadingContext = m_pContext.get();
  // On failure the loader reports the name of the first function it could not find, or possibly
  // none, hence the null check in the log line.
  const bool loaded = gl.Load(ContextProc, &missing);
  g_LoadingContext = nullptr;
  if (!loaded) {
    Log(std::string("IDirect3D9::CreateDevice: GL function missing: ") + (missing != nullptr ? missing : "?"));
    return false;
  }
  GLint major = 0;
  GLint minor = 0;
  gl.GetIntegerv(GL_MAJOR_VERSION, &major);
  gl.GetIntegerv(GL_MINOR_VERSION, &minor);
  // Folds the version into one number: 4.6 gives 46 and passes, 3.3 gives 33 and fails. 4.5 is the
  // floor because the Create and Named calls used throughout, and ClipControl, became core there.
  if (major * 10 + minor < 45) {
    Log("IDirect3D9::CreateDevice: OpenGL " + std::to_string(major) + "." + std::to_string(minor) +
        " is below 4.5");
    return false;
  }
  // One vertex array object stays bound for the life of the context; a core profile cannot draw
  // without one.
  gl.CreateVertexArrays(1, &m_Vao);
  gl.BindVertexArray(m_Vao);
  gl.CreateSamplers(kMaxStages, m_Samplers);
  // Sampler i stays on texture unit i. A bound sampler object overrides the texture's own filter
  // and wrap settings, so these can change per stage without touching textures.
  for (GLuint i = 0; i < kMaxStages; ++i) {
    gl.BindSampler(i, m_Samplers[i]);
  }
  gl.CreateBuffers(1, &m_UserVertices);
  gl.CreateBuffers(1, &m_UserIndices);
  gl.CreateBuffers(2, m_EffectBuffers);
  // Direct3D clip space has depth from 0 to 1 where GL defaults to -1 to 1; this makes GL accept
  // Direct3D's range directly.
  gl.ClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
  // Flat shading in Direct3D takes its colour from a triangle's first vertex, while GL's default
  // is the last.
  gl.ProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
  // Direct3D's clockwise triangles are counter-clockwise in GL's window coordinates here
  // (rows are stored top first), so GL's front faces are Direct3D's clockwise ones.
  gl.FrontFace(GL_CCW);
  // Rows are packed to the byte. With GL's default alignment of 4, a three-pixel R8G8B8 row of 9
  // bytes would be read as if it took 12.
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.Enable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
  // Errors accumulate in GL until asked for, so this one check covers the set-up calls above.
  return gl.GetError() == GL_NO_ERROR;
}

// ---- textures --------------------------------------------------------------------------

void GlBackend::Upload(GlTexture& t, Surface& surface, GLint layer) {
  // Copies one whole level from CPU memory into existing storage. The layer is the cube face, or
  // -1 for a plain 2D texture.
  const FormatInfo& format = surface.Format();
  const GLint level = static_cast<GLint>(surface.Level());
  const GLsizei width = static_cast<GLsizei>(surface.Width());
  const GLsizei height = static_cast<GLsizei>(surface.Height());
  const void* data = surface.Memory().data();
  // Zero means that a row is exactly as long as the image is wide, which is how the surface's
  // memory is handed over here.
  gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  if (t.m_pFormat->compressed) {
    // GL rejects a compressed upload whose size does not match the block count: a 64x64 DXT1 level
    // is 16 x 16 blocks of 8 bytes, or 2048.
    const GLsizei size = static_cast<GLsizei>(FormatSize(format, surface.Width(), surface.Height()));
    // The by-name calls address a cube map as a stack of six layers, so a face is written through
    // the 3D variant with a depth of 1.
    if (layer >= 0) {
      gl.CompressedTextureSubImage3D(t.m_Name, level, 0, 0, layer, width, height, 1, t.m_pFormat->internal, size,
                                     data);
    } else {
      gl.CompressedTextureSubImage2D(t.m_Name, level, 0, 0, width, height, t.m_pFormat->internal, size, data);
    }
  } else if (layer >= 0) {
    gl.TextureSubImage3D(t.m_Name, level, 0, 0, layer, width, height, 1, t.m_pFormat->format, t.m_pFormat->type,
                         data);
  } else {
    gl.TextureSubImage2D(t.m_Name, level, 0, 0, width, height, t.m_pFormat->format, t.m_pFormat->type, data);
  }
  frame.textureUploadBytes += FormatSize(format, surface.Width(), surface.Height());
  // Cleared after the upload so that the next pass skips this level until it is written again.
  surface.SetDirty(false);
}

// Returns the GL twin of a texture, creating it if needed and sending up the levels that changed.
// A null result means that the format has no GL counterpart, and nothing is stored in that case.
GlTexture* GlBackend::EnsureTexture(BaseTexture& texture) {
  auto* t = static_cast<GlTexture*>(texture.Core().m_pBackend.get());
  const bool cube = texture.Faces() == 6;
  if (t == nullptr) {
    const GlFormat* format = GlFormatOf(texture.Format().format);
    if (format == nullptr) {
      return nullptr;
    }
    auto created = std::make_unique<GlTexture>(this, cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, format);
    // This storage is immutable: all levels are allocated together, and size, format and level
    // count are fixed from here on.
    gl.TextureStorage2D(created->m_Name, static_cast<GLsizei>(texture.Levels()), format->internal,
                        static_cast<GLsizei>(texture.Width()), static_cast<GLsizei>(texture.Height()));
    gl.TextureParameteriv(created->m_Name, GL_TEXTURE_SWIZZLE_RGBA, format->swizzle);
    t = created.get();
    // The texture's core takes ownership; t stays valid because the move transfers the pointer and
    // not the object.
    texture.Core().m_pBackend = std::move(created);
    // Everything on the CPU goes up once.
    for (UINT face = 0; face < texture.Faces(); ++face) {
      for (UINT level = 0; level < texture.Levels(); ++level) {
        Surface* s = texture.Level(face, level);
        // Surfaces that live on the GPU alone have no CPU bytes to send, so they are never marked
        // for upload.
        if (!s->GpuOnly()) {
          s->SetDirty(true);
        }
      }
    }
  }
  // The version comparison saves walking every level on each use. It also guards the Lod check
  // below, so a change to either pixels or Lod has to change the version to be noticed.
  if (t->m_Version != texture.Version()) {
    for (UINT face = 0; face < texture.Faces(); ++face) {
      for (UINT level = 0; level < texture.Levels(); ++level) {
        Surface* s = texture.Level(face, level);
        if (s->Dirty() && !s->GpuOnly()) {
          Upload(*t, *s, cube ? static_cast<GLint>(face) : -1);
        }
      }
    }
    if (t->m_Lod != texture.Lod()) {
      // Levels above the chosen one are kept but not sampled: with a Lod of 2, a 256x256 texture
      // is read from its 64x64 level down.
      gl.TextureParameteri(t->m_Name, GL_TEXTURE_BASE_LEVEL, static_cast<GLint>(texture.Lod()));
      t->m_Lod = texture.Lod();
    }
    t->m_Version = texture.Version();
  }
  return t;
}

// Finds the GL texture, level and layer behind a surface, bringing its contents up to date on the
// way. Callers recognise an unsupported format by a name of 0.
GlImage GlBackend::Image(Surface* surface) {
  GlImage image;
  // A surface that is part of a texture has no GL object of its own; it is a level and face of its
  // container's.
  if (surface->Container() != nullptr) {
    GlTexture* t = EnsureTexture(*surface->Container());
    if (t == nullptr) {
      return image;
    }
    image.name = t->m_Name;
    image.target = t->m_Target;
    image.level = static_cast<GLint>(surface->Level());
    image.layer = surface->Container()->Faces() == 6 ? static_cast<GLint>(surface->Face()) : -1;
    image.format = t->m_pFormat;
    return image;
  }
  // A standalone surface, such as a separate render target, carries a single-level 2D texture of
  // its own.
  auto* t = static_cast<GlTexture*>(surface->Backend().get());
  if (t == nullptr) {
    const GlFormat* format = GlFormatOf(surface->Format().format);
    if (format == nullptr) {
      return image;
    }
    auto created = std::make_unique<GlTexture>(this, GL_TEXTURE_2D, format);
    gl.TextureStorage2D(created->m_Name, 1, format->internal, static_cast<GLsizei>(surface->Width()),
                        static_cast<GLsizei>(surface->Height()));
    if (!surface->Format().depth) {
      gl.TextureParameteriv(created->m_Name, GL_TEXTURE_SWIZZLE_RGBA, format->swizzle);
    }
    t = created.get();
    surface->Backend() = std::move(created);
    // Marks the new texture's CPU contents for upload, so the check just below sends them at once.
    if (!surface->GpuOnly()) {
      surface->SetDirty(true);
    }
  }
  if (!surface->GpuOnly() && surface->Dirty()) {
    Upload(*t, *surface, -1);
  }
  image.name = t->m_Name;
  image.target = GL_TEXTURE_2D;
  image.format = t->m_pFormat;
  return image;
}

// ---- buffers ---------------------------------------------------------------------------

GlBuffer* GlBackend::SyncBuffer(Buffer& buffer) {
  // Brings the GL copy of a vertex or index buffer up to date and returns it. The returned
  // buffer's name may differ from last time, as a discard can swap the storage, so it has to be
  // read after this call.
  auto* b = static_cast<GlBuffer*>(buffer.Core().m_pBackend.get());
  // First use: the whole buffer goes up whatever the dirty range says, and the range is then
  // reset.
  if (b == nullptr) {
    auto created = std::make_unique<GlBuffer>(this, static_cast<GLsizeiptr>(buffer.Size()),
                                              (buffer.Core().Usage() & D3DUSAGE_DYNAMIC) != 0);
    gl.NamedBufferSubData(created->m_Name, 0, created->m_Size, buffer.Data());
    frame.bufferUploadBytes += static_cast<uint64_t>(created->m_Size);
    b = created.get();
    buffer.Core().m_pBackend = std::move(created);
    buffer.Clean();
    return b;
  }
  if (b->m_Mapped) {
    // Its locks wrote GL's memory: nothing to copy; the draw about to be issued reads it.
    b->m_Use = m_FencesIssued + 1;
    return b;
  }
  // Equal ends mean an empty range, so there is nothing to send.
  if (buffer.DirtyBegin() == buffer.DirtyEnd()) {
    return b;
  }
  // The range is half open: a begin of 64 and an end of 96 send 32 bytes.
  const GLintptr begin = buffer.DirtyBegin();
  const GLsizeiptr size = buffer.DirtyEnd() - buffer.DirtyBegin();
  frame.bufferUploadBytes += static_cast<uint64_t>(size);
  if (buffer.Discarded()) {
    // A discarding lock: other storage, so that draws still reading the old never wait.
    RenewStorage(*b);
    // The name is read after RenewStorage has possibly changed it. Bytes outside the dirty range
    // are undefined in the new storage, which is what a discarding lock permits.
    gl.NamedBufferSubData(b->m_Name, begin, size, buffer.Data() + begin);
  } else if (buffer.NoOverwrite()) {
    // The caller promised not to touch what pending draws read.
    void* target = gl.MapNamedBufferRange(b->m_Name, begin, size,
                                          GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    // Mapping can fail; the ordinary copy then gives the same bytes, though the driver may have to
    // wait or stage them.
    if (target != nullptr) {
      std::memcpy(target, buffer.Data() + begin, static_cast<size_t>(size));
      gl.UnmapNamedBuffer(b->m_Name);
    } else {
      gl.NamedBufferSubData(b->m_Name, begin, size, buffer.Data() + begin);
    }
  } else {
    // GL keeps this copy in order with the draws around it, so earlier draws still see the old
    // bytes.
    gl.NamedBufferSubData(b->m_Name, begin, size, buffer.Data() + begin);
  }
  buffer.Clean();
  return b;
}

// Tells whether the GPU has finished the given number of frames, without waiting. Fences count
// from 1 and signal in order, so the walk stops at the first unsignalled one. A frame whose fence
// is not yet issued gives false, and 0 gives true.
bool GlBackend::FramesDone(uint64_t frames) {
  while (m_FencesDone < frames && !m_Frames.empty()) {
    const GLenum state = gl.ClientWaitSync(m_Frames.front(), 0, 0);
    if (state != GL_ALREADY_SIGNALED && state != GL_CONDITION_SATISFIED) {
      break;
    }
    // The oldest queued fence has this number: with 7 issued and 2 still queued it is 7 - 2 + 1 =
    // 6. It must be worked out before the fence leaves the queue.
    m_FencesDone = m_FencesIssued - m_Frames.size() + 1;
    gl.DeleteSync(m_Frames.front());
    m_Frames.pop_front();
  }
  return m_FencesDone >= frames;
}

// Gives a buffer storage that no pending draw reads, trying in turn the oldest retired one, a new
// one and the driver's own renewal. The storages all have the same size and can therefore trade
// places freely.
void GlBackend::RenewStorage(GlBuffer& b) {
  constexpr size_t kMaxRetired = 4;  // covers the frames in flight with a discard a frame
  // Without a fence there is no way to learn when a retired storage becomes free.
  if (m_FencesIssued > 0) {
    // The storage in use now is free once the next frame fence has signalled.
    const uint64_t after = m_FencesIssued + 1;
    // The list runs from oldest to newest, so if its front is still in use the later ones are as
    // well.
    if (!b.m_Retired.empty() && FramesDone(b.m_Retired.front().frames)) {
      const GLuint reused = b.m_Retired.front().name;
      b.m_Retired.erase(b.m_Retired.begin());
      b.m_Retired.push_back({b.m_Name, after, nullptr});
      b.m_Name = reused;
      return;
    }
    // The cap bounds memory: one live storage and at most four retired ones for each buffer.
    if (b.m_Retired.size() < kMaxRetired) {
      GLuint fresh = 0;
      gl.CreateBuffers(1, &fresh);
      gl.NamedBufferData(fresh, b.m_Size, nullptr, GL_STREAM_DRAW);
      b.m_Retired.push_back({b.m_Name, after, nullptr});
      b.m_Name = fresh;
      return;
    }
  }
  // No frames presented yet, or every storage still in use: the driver orphans this one.
  gl.NamedBufferData(b.m_Name, b.m_Size, nullptr, GL_STREAM_DRAW);
}

// Makes a buffer that stays mapped while GL draws from it. On failure both outputs are zero and
// the name is already deleted, so the caller has nothing to clean up.
bool GlBackend::MappedStorage(GLsizeiptr size, GLuint* name, uint8_t** memory) {
  // Persistent allows the mapping to remain during draws; coherent makes CPU writes visible to
  // later draws without an explicit flush. The storage and the mapping must ask for the same
  // access.
  constexpr GLbitfield kAccess = GL_MAP_READ_BIT | GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT;
  *name = 0;
  *memory = nullptr;
  gl.CreateBuffers(1, name);
  gl.NamedBufferStorage(*name, size, nullptr, kAccess);
  // Null as well when the storage could not be made.
  *memory = static_cast<uint8_t*>(gl.MapNamedBufferRange(*name, 0, size, kAccess));
  if (*memory == nullptr) {
    gl.DeleteBuffers(1, name);
    *name = 0;
    return false;
  }
  // New storage has undefined contents; this gives the program zeros to read back.
  std::memset(*memory, 0, static_cast<size_t>(size));
  return true;
}

// Moves a buffer to permanently mapped storage, so that locks write GL's memory directly. On false
// the buffer is unchanged. On success an earlier GL object is replaced and its contents are not
// carried over.
bool GlBackend::MapBuffer(Buffer& buffer) {
  if (buffer.Size() == 0 || !MakeCurrent()) {
    return false;
  }
  const GLsizeiptr size = static_cast<GLsizeiptr>(buffer.Size());
  GLuint name = 0;
  uint8_t* memory = nullptr;
  if (!MappedStorage(size, &name, &memory)) {
    return false;
  }
  buffer.Core().m_pBackend = std::make_unique<GlBuffer>(this, size, name, memory);
  buffer.SetMapped(memory);
  return true;
}

// Returns the base address of the mapped memory, or null if the buffer is not mapped. The buffer
// counts as busy while the frame in m_Use is unfinished, which includes draws of the current
// frame, since their fence comes with the next present.
uint8_t* GlBackend::LockMapped(Buffer& buffer, DWORD flags) {
  auto* b = static_cast<GlBuffer*>(buffer.Core().m_pBackend.get());
  if (b == nullptr || !b->m_Mapped) {
    return nullptr;
  }
  if ((flags & (D3DLOCK_READONLY | D3DLOCK_NOOVERWRITE)) != 0 || !MakeCurrent()) {
    // Reading races with no draw, and the caller of a no-overwrite lock writes only what
    // no pending draw reads.
    return b->m_pMemory;
  }
  if ((flags & D3DLOCK_DISCARD) != 0 && !FramesDone(b->m_Use)) {
    // The current storage goes to the retired ones; a draw reads what the program writes
    // now from one that no pending draw reads.
    constexpr size_t kMaxRetired = 4;  // covers the frames in flight with a discard a frame
    // Reuses the oldest retired storage when its last reader is done. The entry is copied first,
    // as erasing it would invalidate the reference.
    if (!b->m_Retired.empty() && FramesDone(b->m_Retired.front().frames)) {
      const GlBuffer::Retired reused = b->m_Retired.front();
      b->m_Retired.erase(b->m_Retired.begin());
      b->m_Retired.push_back({b->m_Name, b->m_Use, b->m_pMemory});
      b->m_Name = reused.name;
      b->m_pMemory = reused.memory;
      // Zero marks storage that no draw has used; FramesDone(0) is true, so another discard before
      // the next draw stays on it.
      b->m_Use = 0;
    } else {
      GLuint fresh = 0;
      uint8_t* memory = nullptr;
      // The size check comes first, so no storage is created once the cap is reached.
      if (b->m_Retired.size() < kMaxRetired && MappedStorage(b->m_Size, &fresh, &memory)) {
        b->m_Retired.push_back({b->m_Name, b->m_Use, b->m_pMemory});
        b->m_Name = fresh;
        b->m_pMemory = memory;
        b->m_Use = 0;
      } else {
        // Every storage is still read (or no more can be made): write in place after them.
        gl.Finish();
        b->m_Use = 0;
      }
    }
    // The address may have changed with the storage, and the buffer has to learn it before anyone
    // writes.
    buffer.SetMapped(b->m_pMemory);
    return b->m_pMemory;
  }
  // A discard that gets this far found its storage idle and returns below without waiting.
  if ((flags & D3DLOCK_DISCARD) == 0 && !FramesDone(b->m_Use)) {
    // The bytes are kept and may be rewritten anywhere: after the draws that read them.
    gl.Finish();
    b->m_Use = 0;
  }
  return b->m_pMemory;
}

// Appends data to a shared streaming buffer and returns its offset, advancing position past it.
// The alignment must be at least 1.
GLintptr GlBackend::StreamData(GLuint buffer, GLsizeiptr& capacity, GLintptr& position, const void* data,
                               GLsizeiptr size, GLsizeiptr alignment) {
  // Rounds up to the next multiple: position 100 with alignment 16 becomes 112, while 112 stays
  // 112.
  GLintptr offset = (position + alignment - 1) / alignment * alignment;
  if (offset + size > capacity) {
    // Fresh storage (grown when the data does not fit): draws in flight keep the old.
    while (capacity < size || capacity < kStreamMinimum) {
      // Doubles from 256 KiB until the data fits: an empty buffer asked for 600 KiB goes through
      // 256 and 512 to 1024. If the buffer was merely full, the capacity stays the same.
      capacity = capacity == 0 ? kStreamMinimum : capacity * 2;
    }
    gl.NamedBufferData(buffer, capacity, nullptr, GL_STREAM_DRAW);
    offset = 0;
  }
  // Skipping synchronisation is sound here because the range lies past everything written since
  // the storage was last renewed.
  void* target = gl.MapNamedBufferRange(buffer, offset, size,
                                        GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
  if (target != nullptr) {
    std::memcpy(target, data, static_cast<size_t>(size));
    gl.UnmapNamedBuffer(buffer);
  } else {
    gl.NamedBufferSubData(buffer, offset, size, data);
  }
  position = offset + size;
  frame.bufferUploadBytes += static_cast<uint64_t>(size);
  return offset;
}

// ---- framebuffers ----------------------------------------------------------------------

GLuint GlBackend::Framebuffer(const FramebufferKey& key) {
  // Cached by the surfaces' addresses, so Forget must run before a surface goes away; a new one at
  // the same address would otherwise find the old framebuffer.
  auto it = m_Framebuffers.find(key);
  if (it != m_Framebuffers.end()) {
    return it->second;
  }
  GLuint fbo = 0;
  gl.CreateFramebuffers(1, &fbo);
  auto attach = [&](GLenum attachment, Surface* surface) {
    const GlImage image = Image(surface);
    if (image.name == 0) {
      return;
    }
    // One face of a cube map has to be attached as a layer; attaching the texture as a whole would
    // attach all six.
    if (image.layer >= 0) {
      gl.NamedFramebufferTextureLayer(fbo, attachment, image.name, image.level, image.layer);
    } else {
      gl.NamedFramebufferTexture(fbo, attachment, image.name, image.level);
    }
  };
  GLenum buffers[kMaxRenderTargets];
  for (int i = 0; i < kMaxRenderTargets; ++i) {
    // An empty slot keeps its place as GL_NONE, so shader output i still goes to target i when an
    // earlier target is missing.
    buffers[i] = GL_NONE;
    if (key.color[i] != nullptr) {
      attach(GL_COLOR_ATTACHMENT0 + i, key.color[i]);
      buffers[i] = GL_COLOR_ATTACHMENT0 + i;
    }
  }
  gl.NamedFramebufferDrawBuffers(fbo, kMaxRenderTargets, buffers);
  // With no colour target there is nothing to read from, and naming an absent attachment would be
  // an error on reads.
  gl.NamedFramebufferReadBuffer(fbo, key.color[0] != nullptr ? GL_COLOR_ATTACHMENT0 : GL_NONE);
  if (key.depth != nullptr) {
    // Packed depth-stencil formats go on the combined attachment point, so that stencil operations
    // reach them too.
    attach(key.depth->Format().stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT, key.depth);
  }
  // Checked once, when the framebuffer is built; later lookups return the cached object directly.
  const GLenum status = gl.CheckNamedFramebufferStatus(fbo, GL_DRAW_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    WarnOnce("IDirect3DDevice9: render target not drawable in GL (status " + std::to_string(status) + ")");
  }
  m_Framebuffers[key] = fbo;
  return fbo;
}

// Wraps a single surface for blits, fills and presenting, sharing the cache with the device's own
// target sets.
GLuint GlBackend::SurfaceFramebuffer(Surface* surface) {
  FramebufferKey key{};
  if (surface->IsDepthStencil()) {
    key.depth = surface;
  } else {
    key.color[0] = surface;
  }
  return Framebuffer(key);
}

// Drops every cached framebuffer that mentions the surface, as colour or as depth.
void GlBackend::Forget(Surface* surface) {
  if (!MakeCurrent()) {
    return;
  }
  for (auto it = m_Framebuffers.begin(); it != m_Framebuffers.end();) {
    const FramebufferKey& key = it->first;
    bool uses = key.depth == surface;
    for (Surface* color : key.color) {
      uses = uses || color == surface;
    }
    if (uses) {
      // Resetting the bound name makes ApplyFramebuffer bind again, even if the target state is
      // not marked dirty.
      if (m_BoundFramebuffer == it->second) {
        m_BoundFramebuffer = 0;
        Invalidate();
      }
      gl.DeleteFramebuffers(1, &it->second);
      // Erasing returns the next element, so the loop must not advance a second time.
      it = m_Framebuffers.erase(it);
    } else {
      ++it;
    }
  }
}

bool GlBackend::ApplyFramebuffer(DeviceState& state) {
  // A bound name of 0 forces the work even when the state is clean.
  if ((state.dirty & kDirtyFramebuffer) == 0 && m_BoundFramebuffer != 0) {
    return true;
  }
  FramebufferKey key{};
  for (int i = 0; i < kMaxRenderTargets; ++i) {
    key.color[i] = state.renderTargets[i];
  }
  key.depth = state.depthStencil;
  const GLuint fbo = Framebuffer(key);
  gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
  m_BoundFramebuffer = fbo;
  ++frame.stateChanges;
  state.dirty &= ~kDirtyFramebuffer;
  // Whether target 0 keeps fixed-point colour shapes the generated pixel stage.
  const GlFormat* format = key.color[0] != nullptr ? GlFormatOf(key.color[0]->Format().format) : nullptr;
  // With no target 0, or with a half-float or float one, this is false; A8R8G8B8 gives true.
  const bool fixed = format != nullptr && !format->compressed && format->type != GL_HALF_FLOAT && format->type != GL_FLOAT;
  if (fixed != m_FixedTarget) {
    m_FixedTarget = fixed;
    // Marked only when the answer flips, so switching between two fixed-point targets does not
    // disturb the pixel stage.
    state.dirty |= kDirtyPixelPipe;
  }
  return true;
}

// ---- clears and copies -----------------------------------------------------------------

void GlBackend::Clear(DeviceState& state, DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                      DWORD stencil) {
  // Exceptions stop here and become a warning, so none reaches the Direct3D caller.
  try {
    ClearNow(state, count, rects, flags, color, z, stencil);
  } catch (const std::exception& e) {
    WarnOnce(std::string("IDirect3DDevice9::Clear: ") + e.what());
  }
}

void GlBackend::ClearNow(DeviceState& state, DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                         DWORD stencil) {
  if (!MakeCurrent()) {
    return;
  }
  TakeInvalid(state);
  if (!ApplyFramebuffer(state)) {
    return;
  }
  const D3DVIEWPORT9& vp = state.viewport;
  const LONG vx1 = static_cast<LONG>(vp.X);
  const LONG vy1 = static_cast<LONG>(vp.Y);
  const LONG vx2 = static_cast<LONG>(vp.X + vp.Width);
  const LONG vy2 = static_cast<LONG>(vp.Y + vp.Height);
  std::vector<D3DRECT> areas;
  // No rectangles means the whole viewport. Given rectangles are clipped to it: with a 640x480
  // viewport, (600, 400)-(700, 500) shrinks to (600, 400)-(640, 480). If every one falls outside,
  // the list stays empty and nothing is cleared.
  if (count == 0) {
    areas.push_back({vx1, vy1, vx2, vy2});
  } else {
    for (DWORD i = 0; i < count; ++i) {
      D3DRECT r{std::max(rects[i].x1, vx1), std::max(rects[i].y1, vy1), std::min(rects[i].x2, vx2),
                std::min(rects[i].y2, vy2)};
      if (r.x1 < r.x2 && r.y1 < r.y2) {
        areas.push_back(r);
      }
    }
  }
  float rgba[4];
  ColorFloats(color, rgba);
  // GL clears obey the scissor and the write masks. The scissor is used to confine the clear to
  // each area, and the masks left by the last draw have to be opened, or channels, depth or
  // stencil bits would be left untouched.
  gl.Enable(GL_SCISSOR_TEST);
  for (GLuint i = 0; i < kMaxRenderTargets; ++i) {
    gl.ColorMaski(i, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  }
  gl.DepthMask(GL_TRUE);
  gl.StencilMaskSeparate(GL_FRONT_AND_BACK, 0xff);
  const GLuint fbo = m_BoundFramebuffer;
  for (const auto& r : areas) {
    gl.Scissor(r.x1, r.y1, r.x2 - r.x1, r.y2 - r.y1);
    if (flags & D3DCLEAR_TARGET) {
      for (int i = 0; i < kMaxRenderTargets; ++i) {
        if (state.renderTargets[i] != nullptr) {
          gl.ClearNamedFramebufferfv(fbo, GL_COLOR, i, rgba);
        }
      }
    }
    const bool depth = (flags & D3DCLEAR_ZBUFFER) != 0;
    const bool stencilToo = (flags & D3DCLEAR_STENCIL) != 0;
    // Clearing both parts of a packed depth-stencil buffer in one call spares the driver from
    // preserving either half. Stencil values keep their low 8 bits: 0x1ff clears to 0xff.
    if (depth && stencilToo) {
      gl.ClearNamedFramebufferfi(fbo, GL_DEPTH_STENCIL, 0, z, static_cast<GLint>(stencil & 0xff));
    } else if (depth) {
      gl.ClearNamedFramebufferfv(fbo, GL_DEPTH, 0, &z);
    } else if (stencilToo) {
      const GLint value = static_cast<GLint>(stencil & 0xff);
      gl.ClearNamedFramebufferiv(fbo, GL_STENCIL, 0, &value);
    }
  }
  // The scissor, masks and depth state set above no longer match the device state, so the next
  // draw has to apply them again.
  state.dirty |= kDirtyScissor | kDirtyBlend | kDirtyDepthStencil;
}

// Reads a rectangle back into the caller's memory. Depth and block-compressed formats are refused,
// since the pitch arithmetic below relies on a whole number of bytes per pixel.
bool GlBackend::ReadSurface(Surface* surface, const RECT& rect, uint8_t* memory, uint32_t pitch) try {
  if (!MakeCurrent() || surface->Format().depth || surface->Format().block) {
    return false;
  }
  const GlImage image = Image(surface);
  if (image.name == 0) {
    return false;
  }
  const uint32_t bytes = surface->Format().bytes;
  const GLsizei width = rect.right - rect.left;
  const GLsizei height = rect.bottom - rect.top;
  // GL takes row length in pixels, not bytes: a pitch of 1024 with 4-byte pixels gives 256. The
  // pitch must therefore be a multiple of the pixel size.
  gl.PixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(pitch / bytes));
  // The last row counts without its padding: pitch 256, 4 rows and 10 pixels of 4 bytes need 256 *
  // 3 + 40 = 808 bytes.
  const GLsizei size = static_cast<GLsizei>(static_cast<size_t>(pitch) * (height - 1) + width * bytes);
  gl.GetTextureSubImage(image.name, image.level, rect.left, rect.top, image.layer >= 0 ? image.layer : 0, width,
                        height, 1, image.format->format, image.format->type, size, memory);
  // Pack settings belong to the context, so the row length goes back to 0 for later reads.
  gl.PixelStorei(GL_PACK_ROW_LENGTH, 0);
  return gl.GetError() == GL_NO_ERROR;
} catch (const std::exception& e) {
  WarnOnce(std::string("IDirect3DDevice9::ReadSurface: ") + e.what());
  return false;
}

// Writes straight to the GL texture; the surface's own CPU memory is not changed. The memory
// pointer addresses the rectangle's first pixel, not the surface's.
bool GlBackend::WriteSurface(Surface* surface, const RECT& rect, const uint8_t* memory, uint32_t pitch) try {
  if (!MakeCurrent() || surface->Format().depth || surface->Format().block) {
    return false;
  }
  const GlImage image = Image(surface);
  if (image.name == 0) {
    return false;
  }
  const uint32_t bytes = surface->Format().bytes;
  const GLsizei width = rect.right - rect.left;
  const GLsizei height = rect.bottom - rect.top;
  gl.PixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(pitch / bytes));
  if (image.layer >= 0) {
    gl.TextureSubImage3D(image.name, image.level, rect.left, rect.top, image.layer, width, height, 1,
                         image.format->format, image.format->type, memory);
  } else {
    gl.TextureSubImage2D(image.name, image.level, rect.left, rect.top, width, height, image.format->format,
                         image.format->type, memory);
  }
  // A row length left behind would skew later uploads that assume tightly packed rows.
  gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  return gl.GetError() == GL_NO_ERROR;
} catch (const std::exception& e) {
  WarnOnce(std::string("IDirect3DDevice9::WriteSurface: ") + e.what());
  return false;
}

bool GlBackend::StretchRect(Surface* source, const RECT& s, Surface* dest, const RECT& d,
                            D3DTEXTUREFILTERTYPE filter) try {
  if (!MakeCurrent() || source->Format().block) {
    return false;
  }
  const GLuint from = SurfaceFramebuffer(source);
  const GLuint to = SurfaceFramebuffer(dest);
  // Blits obey the scissor, so one left on by a draw would cut the copy short.
  gl.Disable(GL_SCISSOR_TEST);
  for (GLuint i = 0; i < kMaxRenderTargets; ++i) {
    gl.ColorMaski(i, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  }
  // Linear filtering is used only when the sizes differ; a copy at equal size stays exact.
  const bool scaled = (s.right - s.left) != (d.right - d.left) || (s.bottom - s.top) != (d.bottom - d.top);
  gl.BlitNamedFramebuffer(from, to, s.left, s.top, s.right, s.bottom, d.left, d.top, d.right, d.bottom,
                          GL_COLOR_BUFFER_BIT, scaled && filter == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
  Invalidate();
  return gl.GetError() == GL_NO_ERROR;
} catch (const std::exception& e) {
  WarnOnce(std::string("IDirect3DDevice9::StretchRect: ") + e.what());
  return false;
}

bool GlBackend::ColorFill(Surface* surface, const RECT& rect, D3DCOLOR color) try {
  if (!MakeCurrent()) {
    return false;
  }
  const GLuint fbo = SurfaceFramebuffer(surface);
  float rgba[4];
  ColorFloats(color, rgba);
  // The clear call takes no rectangle, so the scissor is what limits the fill.
  gl.Enable(GL_SCISSOR_TEST);
  gl.Scissor(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  gl.ColorMaski(0, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl.ClearNamedFramebufferfv(fbo, GL_COLOR, 0, rgba);
  Invalidate();
  return gl.GetError() == GL_NO_ERROR;
} catch (const std::exception& e) {
  WarnOnce(std::string("IDirect3DDevice9::ColorFill: ") + e.what());
  return false;
}

// ---- presenting ------------------------------------------------------------------------

void GlBackend::PaceFrames() {
  // At most two frames in flight, as a swap chain would allow.
  m_Frames.push_back(gl.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
  // Counted right after the fence is queued, which keeps the numbering in step with the queue.
  ++m_FencesIssued;
  gl.Flush();
  while (m_Frames.size() > 2) {
    GLsync oldest = m_Frames.front();
    // Must be computed before the pop: with 8 issued and 3 queued the oldest is number 6.
    const uint64_t index = m_FencesIssued - m_Frames.size() + 1;
    m_Frames.pop_front();
    // The timeout is in nanoseconds, so this waits at most five seconds. A fence that times out is
    // dropped without counting as done; a later one that signals covers its frame as well.
    const GLenum state = gl.ClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, 5000000000ull);
    if (state == GL_ALREADY_SIGNALED || state == GL_CONDITION_SATISFIED) {
      m_FencesDone = std::max(m_FencesDone, index);
    }
    gl.DeleteSync(oldest);
  }
}

HRESULT GlBackend::Present(Surface* backBuffer, const RECT& s, const RECT* destRect, HWND window) {
  try {
    return PresentNow(backBuffer, s, destRect, window);
  } catch (const std::exception& e) {
    WarnOnce(std::string("IDirect3DDevice9::Present: ") + e.what());
    return D3DERR_DRIVERINTERNALERROR;
  }
}

HRESULT GlBackend::PresentNow(Surface* backBuffer, const RECT& s, const RECT* destRect, HWND window) {
  if (!MakeCurrent()) {
    return D3DERR_DRIVERINTERNALERROR;
  }
  SDL_Window* sdl = window != nullptr ? WindowSdlHandle(window) : nullptr;
  if (sdl == nullptr || m_pContext->Window() == nullptr) {
    // With nothing to show, the frame is still fenced, so pacing goes on and retired buffer
    // storage can become free.
    PaceFrames();
    return D3D_OK;
  }
  const GLuint from = SurfaceFramebuffer(backBuffer);
  if (!m_pContext->MakeCurrentOn(sdl)) {
    WarnOnce("IDirect3DDevice9::Present: the window cannot show this device's frames");
    PaceFrames();
    return D3D_OK;
  }
  int width = 0;
  int height = 0;
  // Asks for the size in pixels, which on high-density displays can exceed the window's size in
  // screen units.
  SDL_GL_GetDrawableSize(sdl, &width, &height);
  RECT d{0, 0, width, height};
  // The rectangle counts rows from the top and is flipped in the blit: in a 600-pixel-high window,
  // top 100 and bottom 300 become GL rows 500 and 300.
  if (destRect != nullptr) {
    d = *destRect;
  }
  gl.Disable(GL_SCISSOR_TEST);
  gl.ColorMaski(0, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  const bool scaled = (s.right - s.left) != (d.right - d.left) || (s.bottom - s.top) != (d.bottom - d.top);
  // The window's framebuffer has its first row at the bottom: flip while copying.
  gl.BlitNamedFramebuffer(from, 0, s.left, s.top, s.right, s.bottom, d.left, height - d.top, d.right,
                          height - d.bottom, GL_COLOR_BUFFER_BIT, scaled ? GL_LINEAR : GL_NEAREST);
  m_pContext->Swap(sdl);
  Invalidate();
  // The fence follows the swap, so the copy to the window counts as part of this frame.
  PaceFrames();
  return D3D_OK;
}

// Copies what the window shows into 32-bit pixels, top row first. If the window is smaller than
// the requested size, the remaining rows and columns of the memory are left untouched.
bool GlBackend::ReadFront(HWND window, UINT width, UINT height, uint8_t* memory, uint32_t pitch) try {
  SDL_Window* sdl = window != nullptr ? WindowSdlHandle(window) : nullptr;
  if (sdl == nullptr || m_pContext->Window() == nullptr || !MakeCurrent() || !m_pContext->MakeCurrentOn(sdl)) {
    return false;
  }
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(sdl, &w, &h);
  if (w <= 0 || h <= 0) {
    return false;
  }
  GLint doubleBuffered = 0;
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  gl.GetIntegerv(GL_DOUBLEBUFFER, &doubleBuffered);
  // A single-buffered window framebuffer is read through GL_BACK, a double-buffered one through
  // the front buffer that is on display.
  gl.ReadBuffer(doubleBuffered ? GL_FRONT : GL_BACK);
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
  gl.PixelStorei(GL_PACK_ROW_LENGTH, 0);
  gl.ReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
  const UINT rows = std::min<UINT>(height, static_cast<UINT>(h));
  const UINT columns = std::min<UINT>(width, static_cast<UINT>(w));
  for (UINT y = 0; y < rows; ++y) {
    // GL returns the bottom row first: with a height of 480, output row 0 comes from row 479.
    const uint8_t* row = pixels.data() + static_cast<size_t>(h - 1 - y) * w * 4;
    std::memcpy(memory + static_cast<size_t>(y) * pitch, row, static_cast<size_t>(columns) * 4);
    for (UINT x = 0; x < columns; ++x) {
      // The window's alpha carries no meaning for the caller, so each pixel is made opaque.
      memory[static_cast<size_t>(y) * pitch + x * 4 + 3] = 0xff;
    }
  }
  // The read binding now points at the window, and the context was made current on it.
  Invalidate();
  return gl.GetError() == GL_NO_ERROR;
} catch (const std::exception& e) {
  WarnOnce(std::string("IDirect3DDevice9::GetFrontBufferData: ") + e.what());
  return false;
}

}  // namespace d3d9
}  // namespace tzp
