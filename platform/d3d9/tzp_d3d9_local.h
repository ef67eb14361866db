#pragma once
// Private declarations of the Direct3D layer: formats, the object classes behind the
// interfaces, the device state and the back-end interface that draws it.
//
// Reference counts: every object has a public count (what Release returns) and a private
// count (bindings on the device, containers). An object lives while either is non-zero; it
// holds a reference on its device only while its public count is non-zero, so that bindings
// never keep a device alive. Surfaces of a texture forward both counts to the texture.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "d3d9.h"
#include "tzp_d3d9.h"

namespace tzp {
namespace d3d9 {

class Device;
class Direct3D;

// ---- formats ---------------------------------------------------------------------------
struct FormatInfo {
  D3DFORMAT format;
  const char* name;
  // Bytes per pixel, or per 4 × 4 block when block is set.
  uint32_t bytes;
  bool block;
  bool depth;
  bool stencil;
  bool texture;       // usable as a texture
  bool renderTarget;  // usable as a render target
};

// Null for a format the layer does not know.
const FormatInfo* FindFormat(D3DFORMAT format);
// Bytes of one row of pixels (or of 4 × 4 blocks) of a width.
uint32_t FormatPitch(const FormatInfo& info, uint32_t width);
// Rows of pixels (or of blocks) of a height.
uint32_t FormatRows(const FormatInfo& info, uint32_t height);
inline size_t FormatSize(const FormatInfo& info, uint32_t width, uint32_t height) {
  return static_cast<size_t>(FormatPitch(info, width)) * FormatRows(info, height);
}
// Converts a colour to one pixel of the format (up to 16 bytes); false when the format has
// no colour pixel (compressed, depth).
bool PackColor(const FormatInfo& info, D3DCOLOR color, uint8_t* pixel);

// ---- vertex layouts --------------------------------------------------------------------
// The vertex elements of a flexible vertex format on stream 0 (without the end marker);
// empty for an invalid format. *stride receives the vertex size.
std::vector<D3DVERTEXELEMENT9> FvfElements(DWORD fvf, UINT* stride);
// Bytes of one element of a declaration type; 0 for an unknown type.
uint32_t DeclTypeSize(BYTE type);
// The number of vertices of a primitive count.
UINT VertexCountOf(D3DPRIMITIVETYPE type, UINT primitiveCount);

// ---- back-end data ---------------------------------------------------------------------
// What a back end keeps for one resource (GL objects); freed with the resource.
class BackendData {
public:
  virtual ~BackendData() = default;
};

// ---- objects ---------------------------------------------------------------------------
class RefCount {
public:
  ULONG PublicCount() const { return m_Public.load(); }
  ULONG PrivateCount() const { return m_Private.load(); }

protected:
  std::atomic<ULONG> m_Public{1};
  std::atomic<ULONG> m_Private{0};
};

class BaseTexture;
class Surface;

// What frees a resource when both of its counts reach zero.
class ResourceOwner {
public:
  virtual void DestroyResource() = 0;

protected:
  ~ResourceOwner() = default;
};

// What every resource has: device, pool, usage, priority, private data and the counting
// rules of the banner.
class ResourceCore : public RefCount {
public:
  ResourceCore(Device* device, ResourceOwner* owner, D3DRESOURCETYPE type, D3DPOOL pool, DWORD usage);
  virtual ~ResourceCore();
  ResourceCore(const ResourceCore&) = delete;
  ResourceCore& operator=(const ResourceCore&) = delete;

  Device* GetDeviceImpl() const { return m_pDevice; }
  D3DPOOL Pool() const { return m_Pool; }
  DWORD Usage() const { return m_Usage; }
  D3DRESOURCETYPE ResourceType() const { return m_Type; }

  ULONG AddRefPublic();
  ULONG ReleasePublic();
  void AddRefPrivate();
  void ReleasePrivate();

  HRESULT DoGetDevice(IDirect3DDevice9** device);
  HRESULT DoSetPrivateData(REFGUID guid, const void* data, DWORD size, DWORD flags);
  HRESULT DoGetPrivateData(REFGUID guid, void* data, DWORD* size);
  HRESULT DoFreePrivateData(REFGUID guid);
  DWORD DoSetPriority(DWORD priority);
  DWORD DoGetPriority() const { return m_Priority; }

  // A resource the device made for itself (back buffer, automatic depth buffer) starts
  // with no public reference and one private reference of the device.
  void MarkImplicit();
  bool Implicit() const { return m_Implicit; }

  std::unique_ptr<BackendData> m_pBackend;

private:
  Device* m_pDevice;
  ResourceOwner* m_pOwner;
  D3DRESOURCETYPE m_Type;
  D3DPOOL m_Pool;
  DWORD m_Usage;
  DWORD m_Priority = 0;
  bool m_Implicit = false;
  std::map<std::string, std::vector<uint8_t>> m_PrivateData;
};

// One level of a texture, one face level of a cube texture, or a standalone surface (render
// target, depth buffer, off-screen plain surface, back buffer).
class Surface final : public IDirect3DSurface9, public ResourceOwner {
public:
  // Standalone surface.
  Surface(Device* device, const FormatInfo& format, UINT width, UINT height, DWORD usage, D3DPOOL pool,
          bool lockable);
  // Level of a texture: counts go to the container.
  Surface(BaseTexture* container, UINT level, UINT face, const FormatInfo& format, UINT width, UINT height);
  ~Surface();

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetDevice(IDirect3DDevice9** device) override;
  HRESULT SetPrivateData(REFGUID guid, const void* data, DWORD size, DWORD flags) override;
  HRESULT GetPrivateData(REFGUID guid, void* data, DWORD* size) override;
  HRESULT FreePrivateData(REFGUID guid) override;
  DWORD SetPriority(DWORD priority) override;
  DWORD GetPriority() override;
  void PreLoad() override {}
  D3DRESOURCETYPE GetType() override { return D3DRTYPE_SURFACE; }
  HRESULT GetContainer(REFIID iid, void** container) override;
  HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
  HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
  HRESULT UnlockRect() override;

  void AddRefPrivate();
  void ReleasePrivate();

  Device* GetDeviceImpl() const;
  D3DPOOL Pool() const;
  DWORD Usage() const;
  const FormatInfo& Format() const { return *m_pFormat; }
  UINT Width() const { return m_Width; }
  UINT Height() const { return m_Height; }
  UINT Level() const { return m_Level; }
  UINT Face() const { return m_Face; }
  BaseTexture* Container() const { return m_pContainer; }
  // The standalone surface's own counts; null for texture levels.
  ResourceCore* Core() { return m_pCore.get(); }
  bool IsRenderTarget() const { return (Usage() & D3DUSAGE_RENDERTARGET) != 0; }
  bool IsDepthStencil() const { return (Usage() & D3DUSAGE_DEPTHSTENCIL) != 0; }
  bool Lockable() const { return m_Lockable; }
  bool Locked() const { return m_Locked; }
  // True when the pixels live only in the back end (render targets, depth buffers on a
  // drawing device); then Memory() is empty outside a lock.
  bool GpuOnly() const;

  // Pixels kept on the CPU: tightly packed rows of FormatPitch bytes.
  std::vector<uint8_t>& Memory() { return m_Memory; }
  uint32_t Pitch() const { return FormatPitch(*m_pFormat, m_Width); }
  // Data written on the CPU that the back end has not taken yet.
  bool Dirty() const { return m_Dirty; }
  void SetDirty(bool dirty) { m_Dirty = dirty; }

  // What the back end keeps: the standalone surface's own, or its texture's.
  std::unique_ptr<BackendData>& Backend();
  void DestroyResource() override;

private:
  void AllocateMemory();

  std::unique_ptr<ResourceCore> m_pCore;  // standalone only
  BaseTexture* m_pContainer = nullptr;
  const FormatInfo* m_pFormat;
  UINT m_Width;
  UINT m_Height;
  UINT m_Level = 0;
  UINT m_Face = 0;
  bool m_Lockable = true;
  bool m_Locked = false;
  DWORD m_LockFlags = 0;
  RECT m_LockRect{};
  bool m_Dirty = false;
  std::vector<uint8_t> m_Memory;
};

// Shared part of 2-D and cube textures.
class BaseTexture : public ResourceOwner {
public:
  BaseTexture(Device* device, D3DRESOURCETYPE type, const FormatInfo& format, UINT width, UINT height, UINT levels,
              DWORD usage, D3DPOOL pool);
  virtual ~BaseTexture();

  ResourceCore& Core() { return m_Core; }
  const FormatInfo& Format() const { return *m_pFormat; }
  UINT Width() const { return m_Width; }
  UINT Height() const { return m_Height; }
  UINT Levels() const { return m_Levels; }
  UINT Faces() const { return m_Core.ResourceType() == D3DRTYPE_CUBETEXTURE ? 6 : 1; }
  DWORD Lod() const { return m_Lod; }
  // The surface of a level (face 0 for 2-D textures); null outside the range.
  Surface* Level(UINT face, UINT level) const;
  // Bumped whenever a level was written on the CPU; the back end compares it.
  uint64_t Version() const { return m_Version; }
  void Touch() { ++m_Version; }
  // The interface pointer (IDirect3DTexture9* or IDirect3DCubeTexture9*) as a base texture.
  virtual IDirect3DBaseTexture9* Interface() = 0;
protected:
  DWORD DoSetLOD(DWORD lod);
  HRESULT DoGetLevelDesc(UINT level, D3DSURFACE_DESC* desc);
  void CreateLevels();

  ResourceCore m_Core;
  const FormatInfo* m_pFormat;
  UINT m_Width;
  UINT m_Height;
  UINT m_Levels;
  DWORD m_Lod = 0;
  D3DTEXTUREFILTERTYPE m_AutoGenFilter = D3DTEXF_LINEAR;
  uint64_t m_Version = 1;
  std::vector<std::unique_ptr<Surface>> m_Surfaces;  // face-major
};

class Texture final : public IDirect3DTexture9, public BaseTexture {
public:
  Texture(Device* device, const FormatInfo& format, UINT width, UINT height, UINT levels, DWORD usage, D3DPOOL pool);

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override { return m_Core.AddRefPublic(); }
  ULONG Release() override { return m_Core.ReleasePublic(); }
  HRESULT GetDevice(IDirect3DDevice9** device) override { return m_Core.DoGetDevice(device); }
  HRESULT SetPrivateData(REFGUID guid, const void* data, DWORD size, DWORD flags) override {
    return m_Core.DoSetPrivateData(guid, data, size, flags);
  }
  HRESULT GetPrivateData(REFGUID guid, void* data, DWORD* size) override {
    return m_Core.DoGetPrivateData(guid, data, size);
  }
  HRESULT FreePrivateData(REFGUID guid) override { return m_Core.DoFreePrivateData(guid); }
  DWORD SetPriority(DWORD priority) override { return m_Core.DoSetPriority(priority); }
  DWORD GetPriority() override { return m_Core.DoGetPriority(); }
  void PreLoad() override {}
  D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
  DWORD SetLOD(DWORD lod) override { return DoSetLOD(lod); }
  DWORD GetLOD() override { return m_Lod; }
  DWORD GetLevelCount() override { return m_Levels; }
  HRESULT SetAutoGenFilterType(D3DTEXTUREFILTERTYPE filter) override;
  D3DTEXTUREFILTERTYPE GetAutoGenFilterType() override { return m_AutoGenFilter; }
  void GenerateMipSubLevels() override {}
  HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override { return DoGetLevelDesc(level, desc); }
  HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) override;
  HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
  HRESULT UnlockRect(UINT level) override;
  HRESULT AddDirtyRect(const RECT* rect) override;

  IDirect3DBaseTexture9* Interface() override { return this; }
  void DestroyResource() override { delete this; }
};

class CubeTexture final : public IDirect3DCubeTexture9, public BaseTexture {
public:
  CubeTexture(Device* device, const FormatInfo& format, UINT edge, UINT levels, DWORD usage, D3DPOOL pool);

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override { return m_Core.AddRefPublic(); }
  ULONG Release() override { return m_Core.ReleasePublic(); }
  HRESULT GetDevice(IDirect3DDevice9** device) override { return m_Core.DoGetDevice(device); }
  HRESULT SetPrivateData(REFGUID guid, const void* data, DWORD size, DWORD flags) override {
    return m_Core.DoSetPrivateData(guid, data, size, flags);
  }
  HRESULT GetPrivateData(REFGUID guid, void* data, DWORD* size) override {
    return m_Core.DoGetPrivateData(guid, data, size);
  }
  HRESULT FreePrivateData(REFGUID guid) override { return m_Core.DoFreePrivateData(guid); }
  DWORD SetPriority(DWORD priority) override { return m_Core.DoSetPriority(priority); }
  DWORD GetPriority() override { return m_Core.DoGetPriority(); }
  void PreLoad() override {}
  D3DRESOURCETYPE GetType() override { return D3DRTYPE_CUBETEXTURE; }
  DWORD SetLOD(DWORD lod) override { return DoSetLOD(lod); }
  DWORD GetLOD() override { return m_Lod; }
  DWORD GetLevelCount() override { return m_Levels; }
  HRESULT SetAutoGenFilterType(D3DTEXTUREFILTERTYPE filter) override;
  D3DTEXTUREFILTERTYPE GetAutoGenFilterType() override { return m_AutoGenFilter; }
  void GenerateMipSubLevels() override {}
  HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override { return DoGetLevelDesc(level, desc); }
  HRESULT GetCubeMapSurface(D3DCUBEMAP_FACES face, UINT level, IDirect3DSurface9** surface) override;
  HRESULT LockRect(D3DCUBEMAP_FACES face, UINT level, D3DLOCKED_RECT* locked, const RECT* rect,
                   DWORD flags) override;
  HRESULT UnlockRect(D3DCUBEMAP_FACES face, UINT level) override;
  HRESULT AddDirtyRect(D3DCUBEMAP_FACES face, const RECT* rect) override;

  IDirect3DBaseTexture9* Interface() override { return this; }
  void DestroyResource() override { delete this; }
};

// The base texture behind an interface pointer of this layer (null for null).
BaseTexture* ToBaseTexture(IDirect3DBaseTexture9* texture);

// Vertex and index buffers share their memory rules.
class Buffer : public ResourceOwner {
public:
  Buffer(Device* device, D3DRESOURCETYPE type, UINT size, DWORD usage, D3DPOOL pool);
  virtual ~Buffer() = default;

  ResourceCore& Core() { return m_Core; }
  UINT Size() const { return m_Size; }
  // The bytes; what the program has not written reads as zero, unless its first lock
  // discarded the whole buffer (then the program writes what it draws). A mapped buffer's
  // bytes are those of the back end's current storage.
  const uint8_t* Data() const {
    if (m_Mapped) return m_pMapped;
    Fill();
    return m_Memory.get();
  }
  // A mapped buffer (a dynamic write-only one in the default pool on a back end that maps
  // buffers) has no copy in the layer: its locks hand out the back end's own memory, so
  // there is nothing to upload. SetMapped names the storage the next draws read.
  bool Mapped() const { return m_Mapped; }
  void SetMapped(uint8_t* memory) {
    m_Mapped = true;
    m_pMapped = memory;
  }
  // The byte range written since the back end last took the data ([begin, end), empty when
  // begin == end) and whether a discarding lock came before it.
  UINT DirtyBegin() const { return m_DirtyBegin; }
  UINT DirtyEnd() const { return m_DirtyEnd; }
  bool Discarded() const { return m_Discarded; }
  // Only no-overwrite locks since the last upload: the back end need not wait for draws.
  bool NoOverwrite() const { return m_NoOverwrite; }
  void Clean() {
    m_DirtyBegin = m_DirtyEnd = 0;
    m_Discarded = false;
    m_NoOverwrite = true;
  }

protected:
  HRESULT DoLock(UINT offset, UINT size, void** data, DWORD flags);
  HRESULT DoUnlock();
  // A fresh buffer's bytes are zeroed when first read or locked, not at creation: a first
  // lock that discards the whole buffer needs no zeros.
  void Fill() const;

  ResourceCore m_Core;
  std::unique_ptr<uint8_t[]> m_Memory;
  UINT m_Size;
  mutable bool m_Unfilled;
  bool m_Mapped = false;
  uint8_t* m_pMapped = nullptr;
  UINT m_DirtyBegin = 0;
  UINT m_DirtyEnd = 0;
  bool m_Discarded = false;
  bool m_NoOverwrite = true;
  UINT m_Locks = 0;
};

class VertexBuffer final : public IDirect3DVertexBuffer9, public Buffer {
public:
  VertexBuffer(Device* device, UINT size, DWORD usage, DWORD fvf, D3DPOOL pool);

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override { return m_Core.AddRefPublic(); }
  ULONG Release() override { return m_Core.ReleasePublic(); }
  HRESULT GetDevice(IDirect3DDevice9** device) override { return m_Core.DoGetDevice(device); }
  HRESULT SetPrivateData(REFGUID guid, const void* data, DWORD size, DWORD flags) override {
    return m_Core.DoSetPrivateData(guid, data, size, flags);
  }
  HRESULT GetPrivateData(REFGUID guid, void* data, DWORD* size) override {
    return m_Core.DoGetPrivateData(guid, data, size);
  }
  HRESULT FreePrivateData(REFGUID guid) override { return m_Core.DoFreePrivateData(guid); }
  DWORD SetPriority(DWORD priority) override { return m_Core.DoSetPriority(priority); }
  DWORD GetPriority() override { return m_Core.DoGetPriority(); }
  void PreLoad() override {}
  D3DRESOURCETYPE GetType() override { return D3DRTYPE_VERTEXBUFFER; }
  HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) override { return DoLock(offset, size, data, flags); }
  HRESULT Unlock() override { return DoUnlock(); }
  HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) override;

  void DestroyResource() override { delete this; }

private:
  DWORD m_Fvf;
};

class IndexBuffer final : public IDirect3DIndexBuffer9, public Buffer {
public:
  IndexBuffer(Device* device, UINT size, DWORD usage, D3DFORMAT format, D3DPOOL pool);

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override { return m_Core.AddRefPublic(); }
  ULONG Release() override { return m_Core.ReleasePublic(); }
  HRESULT GetDevice(IDirect3DDevice9** device) override { return m_Core.DoGetDevice(device); }
  HRESULT SetPrivateData(REFGUID guid, const void* data, DWORD size, DWORD flags) override {
    return m_Core.DoSetPrivateData(guid, data, size, flags);
  }
  HRESULT GetPrivateData(REFGUID guid, void* data, DWORD* size) override {
    return m_Core.DoGetPrivateData(guid, data, size);
  }
  HRESULT FreePrivateData(REFGUID guid) override { return m_Core.DoFreePrivateData(guid); }
  DWORD SetPriority(DWORD priority) override { return m_Core.DoSetPriority(priority); }
  DWORD GetPriority() override { return m_Core.DoGetPriority(); }
  void PreLoad() override {}
  D3DRESOURCETYPE GetType() override { return D3DRTYPE_INDEXBUFFER; }
  HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) override { return DoLock(offset, size, data, flags); }
  HRESULT Unlock() override { return DoUnlock(); }
  HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) override;

  D3DFORMAT IndexFormat() const { return m_Format; }
  void DestroyResource() override { delete this; }

private:
  D3DFORMAT m_Format;
};

class VertexDeclaration final : public IDirect3DVertexDeclaration9, public RefCount {
public:
  VertexDeclaration(Device* device, std::vector<D3DVERTEXELEMENT9> elements);
  ~VertexDeclaration();

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetDevice(IDirect3DDevice9** device) override;
  HRESULT GetDeclaration(D3DVERTEXELEMENT9* elements, UINT* count) override;

  void AddRefPrivate();
  void ReleasePrivate();
  // The elements without the end marker.
  const std::vector<D3DVERTEXELEMENT9>& Elements() const { return m_Elements; }

private:
  Device* m_pDevice;
  std::vector<D3DVERTEXELEMENT9> m_Elements;
};

// ---- device state ----------------------------------------------------------------------
constexpr int kMaxStages = 8;
constexpr int kMaxTextureSlots = 21;  // 16 pixel samplers, the displacement sampler, 4 vertex samplers
constexpr int kMaxStreams = 16;
constexpr int kMaxRenderTargets = 4;
constexpr int kMaxActiveLights = 8;
constexpr int kRenderStates = 256;
constexpr int kStageStates = 33;
constexpr int kSamplerStates = 14;

// Sampler numbers as Direct3D names them → slots 0..20; -1 for an invalid number.
int SamplerSlot(DWORD sampler);

enum DirtyBits : uint64_t {
  kDirtyFramebuffer = 1ull << 0,
  kDirtyViewport = 1ull << 1,
  kDirtyScissor = 1ull << 2,
  kDirtyBlend = 1ull << 3,
  kDirtyDepthStencil = 1ull << 4,
  kDirtyRaster = 1ull << 5,
  kDirtyVertexFormat = 1ull << 6,  // declaration or FVF
  kDirtyVertexPipe = 1ull << 7,    // states that shape the generated vertex program
  kDirtyPixelPipe = 1ull << 8,     // states that shape the generated pixel program
  kDirtyTransforms = 1ull << 9,
  kDirtyPixelConstants = 1ull << 10,  // texture factor, stage constants, fog values, alpha reference
  kDirtyLighting = 1ull << 11,        // lights, material, ambient
  kDirtyStreams = 1ull << 12,
  kDirtyIndices = 1ull << 13,
  kDirtyTextures = 1ull << 14,  // m_DirtyTextures says which
  kDirtySamplers = 1ull << 15,  // m_DirtySamplers says which
  kDirtyEffect = 1ull << 16,    // the effect program or its uniform bytes
  kDirtyAll = ~0ull,
};

struct StreamBinding {
  VertexBuffer* buffer = nullptr;
  UINT offset = 0;
  UINT stride = 0;
};

struct LightSlot {
  D3DLIGHT9 light{};
  bool enabled = false;
};

// The shaders of an effect pass in force, set by the effect from BeginPass (and
// CommitChanges) to EndPass. GLSL 4.50 sources: vertex inputs carry the locations the
// device's vertex layouts use; the pixel shader's samplers take bindings 0.. and read the
// textures and sampler states of stages 0..; each shader's global numbers are one std140
// uniform block (its type name and bytes here; no name when it reads none).
struct EffectProgram {
  std::string vertexGlsl, pixelGlsl;  // empty when the pass has no such shader
  std::string vertexBlock, pixelBlock;
  std::string vertexPosition;  // the vertex output that holds the position; empty: gl_Position
  std::vector<uint8_t> vertexUniforms, pixelUniforms;
  std::vector<std::pair<std::string, UINT>> inputs;  // semantic, location
  struct Varying {
    std::string semantic, name;  // "TEXCOORD0", its GLSL output
    UINT components = 4;
  };
  std::vector<Varying> outputs;  // of the vertex shader, besides the position
  UINT samplers = 0;
};

struct DeviceState {
  DWORD renderStates[kRenderStates]{};
  DWORD stageStates[kMaxStages][kStageStates]{};
  DWORD samplerStates[kMaxTextureSlots][kSamplerStates]{};
  BaseTexture* textures[kMaxTextureSlots]{};
  D3DMATRIX view{};
  D3DMATRIX projection{};
  D3DMATRIX textureMatrices[kMaxStages]{};
  std::vector<D3DMATRIX> world;  // 256 world matrices
  D3DVIEWPORT9 viewport{};
  RECT scissor{};
  D3DMATERIAL9 material{};
  std::map<DWORD, LightSlot> lights;
  StreamBinding streams[kMaxStreams];
  IndexBuffer* indices = nullptr;
  VertexDeclaration* declaration = nullptr;
  DWORD fvf = 0;
  Surface* renderTargets[kMaxRenderTargets]{};
  Surface* depthStencil = nullptr;
  std::shared_ptr<const EffectProgram> effect;  // null: the fixed-function pipeline

  uint64_t dirty = kDirtyAll;
  uint32_t dirtyTextures = ~0u;
  uint32_t dirtySamplers = ~0u;
};

// Which dirty group a render state belongs to.
uint64_t RenderStateGroup(DWORD state);
uint64_t StageStateGroup(DWORD type);

// ---- back ends -------------------------------------------------------------------------
struct DrawCall {
  D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST;
  UINT primitiveCount = 0;
  UINT vertexCount = 0;  // vertices (or indices) the primitives use
  bool indexed = false;
  UINT startVertex = 0;  // non-indexed
  INT baseVertex = 0;    // indexed
  UINT minIndex = 0;
  UINT numVertices = 0;
  UINT startIndex = 0;
  // Drawing from memory (DrawPrimitiveUP and DrawIndexedPrimitiveUP) on stream 0.
  const void* userVertices = nullptr;
  UINT userStride = 0;
  UINT userVertexBytes = 0;
  const void* userIndices = nullptr;
  D3DFORMAT userIndexFormat = D3DFMT_INDEX16;
};

class Backend {
public:
  virtual ~Backend() = default;
  // The counts of the frame being drawn: the device counts the draws, the back end what it
  // sends to GL; the device takes them at Present.
  D3D9FrameStats frame;
  // A texture bound in the frame: counted in frame.textures the first time.
  void CountTexture(uint64_t key) {
    if (m_FrameTextures.insert(key).second) ++frame.textures;
  }
  void EndFrame() {
    frame = D3D9FrameStats{};
    m_FrameTextures.clear();
  }

private:
  std::unordered_set<uint64_t> m_FrameTextures;

public:
  // False for the recording mode: nothing is drawn.
  virtual bool Draws() const = 0;
  virtual void Clear(DeviceState& state, DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                     DWORD stencil) = 0;
  virtual void Draw(DeviceState& state, const DrawCall& call) = 0;
  // Copies a rectangle of a GPU-only surface to memory (rows of pitch bytes).
  virtual bool ReadSurface(Surface* surface, const RECT& rect, uint8_t* memory, uint32_t pitch) = 0;
  // Writes a rectangle of a GPU-only surface from memory.
  virtual bool WriteSurface(Surface* surface, const RECT& rect, const uint8_t* memory, uint32_t pitch) = 0;
  // Scaled copy between surfaces the back end can draw (source may be any surface).
  virtual bool StretchRect(Surface* source, const RECT& sourceRect, Surface* dest, const RECT& destRect,
                           D3DTEXTUREFILTERTYPE filter) = 0;
  virtual bool ColorFill(Surface* surface, const RECT& rect, D3DCOLOR color) = 0;
  // Shows a rectangle of the back buffer in a window's client area.
  virtual HRESULT Present(Surface* backBuffer, const RECT& sourceRect, const RECT* destRect, HWND window) = 0;
  // What the window shows, as A8R8G8B8 rows; false when the back end has no window.
  virtual bool ReadFront(HWND window, UINT width, UINT height, uint8_t* memory, uint32_t pitch) = 0;
  // The GPU objects of a resource are freed by its BackendData; this hears of a GPU-only
  // surface before it goes, so that cached framebuffers can drop it.
  virtual void Forget(Surface* surface) = 0;
  virtual UINT AvailableTextureMemory() const = 0;
  // Takes a new dynamic write-only buffer of the default pool into storage of the back
  // end's own that its locks write directly (zeroed; Buffer::SetMapped names it); false
  // when the layer keeps the bytes and the back end copies them at draw time.
  virtual bool MapBuffer(Buffer&) { return false; }
  // The storage a lock of a mapped buffer with these flags reads or writes: a discard
  // gives storage no pending draw reads, a no-overwrite or read-only lock the current one,
  // any other lock the current one once the draws that read it are done. Null on failure.
  virtual uint8_t* LockMapped(Buffer&, DWORD) { return nullptr; }
};

// The recording back end.
std::unique_ptr<Backend> CreateRecordBackend();
// The GL back end for a device window (null: headless); null with a log line when GL cannot
// be started.
std::unique_ptr<Backend> CreateGlBackend(HWND window);

// ---- the call log ----------------------------------------------------------------------
class CallLog {
public:
  void Add(const char* method, std::initializer_list<uint64_t> args);
  void Add(const char* method, std::vector<uint64_t> args);
  const std::vector<D3D9Call>& Calls() const { return m_Calls; }
  void Clear() { m_Calls.clear(); }

private:
  std::vector<D3D9Call> m_Calls;
};

inline uint64_t Bits(float value) {
  uint32_t bits;
  static_assert(sizeof(bits) == sizeof(value), "float size");
  std::memcpy(&bits, &value, sizeof(bits));
  return bits;
}
inline uint64_t Ptr(const void* p) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)); }
inline float FloatOf(DWORD bits) {
  float value;
  std::memcpy(&value, &bits, sizeof(value));
  return value;
}

// Writes "Class::Method: message" to stderr once per distinct text (a path not built yet).
void WarnOnce(const std::string& text);
// Writes a log line to stderr.
void Log(const std::string& text);

}  // namespace d3d9
}  // namespace tzp
