// Resources: counting, private data, surfaces and their locks, textures, buffers and
// vertex declarations.
#include <algorithm>
#include <initializer_list>

#include "tzp_d3d9_device.h"

// QueryAs compares these ids by value to decide which interfaces an object answers to, so their
// bytes must equal the ones the calling program was built with. A single changed byte would make
// QueryInterface refuse that interface with E_NOINTERFACE.
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IDirect3DResource9 = {0x05eec05d, 0x8f7d, 0x4362, {0xb9, 0x99, 0xd1, 0xba, 0xf3, 0x57, 0xc7, 0x04}};
const IID IID_IDirect3DBaseTexture9 = {0x580ca87e, 0x1d3c, 0x4d54, {0x99, 0x1d, 0xb7, 0xd3, 0xe3, 0xc2, 0x98, 0xce}};
const IID IID_IDirect3DTexture9 = {0x85c31227, 0x3de5, 0x4f00, {0x9b, 0x3a, 0xf1, 0x1a, 0xc3, 0x8c, 0x18, 0xb5}};
const IID IID_IDirect3DCubeTexture9 = {0xfff32f81, 0xd953, 0x473a, {0x92, 0x23, 0x93, 0xd6, 0x52, 0xab, 0xa9, 0x3f}};
const IID IID_IDirect3DSurface9 = {0x0cfbaf3a, 0x9ff6, 0x429a, {0x99, 0xb3, 0xa2, 0x79, 0x6a, 0xf8, 0xb8, 0x9b}};
const IID IID_IDirect3DVertexBuffer9 = {0xb64bb1b5, 0xfd70, 0x4df6, {0xbf, 0x91, 0x19, 0xd0, 0xa1, 0x24, 0x55, 0xe3}};
const IID IID_IDirect3DIndexBuffer9 = {0x7c9dd65e, 0xd3f7, 0x4529, {0xac, 0xee, 0x78, 0x58, 0x30, 0xac, 0xde, 0x35}};
const IID IID_IDirect3DVertexDeclaration9 = {
    0xdd13c59c, 0x36fa, 0x4098, {0xa8, 0xfb, 0xc7, 0xed, 0x39, 0xdc, 0x85, 0x46}};

// Flag for DoSetPrivateData: the data is a COM pointer whose reference count must be managed, not
// plain bytes.
#define D3DSPD_IUNKNOWN 0x00000001L

namespace tzp {
namespace d3d9 {

namespace {

// Uses the 16 raw bytes of the GUID as a map key. The explicit length matters, since a GUID may
// contain zero bytes that would end a C string early.
std::string GuidKey(REFGUID guid) { return std::string(reinterpret_cast<const char*>(&guid), sizeof(GUID)); }

// Checks a lock rectangle against a surface; compressed formats need whole blocks (or
// the surface edge).
bool ValidRect(const RECT& r, UINT width, UINT height, bool block) {
  // The sign tests on left and top, together with left < right and top < bottom, prove right and
  // bottom positive before they are cast to UINT. Empty rectangles are refused too.
  if (r.left < 0 || r.top < 0 || r.left >= r.right || r.top >= r.bottom || static_cast<UINT>(r.right) > width ||
      static_cast<UINT>(r.bottom) > height) {
    return false;
  }
  if (block) {
    // A right or bottom edge may fall inside a block only where the surface itself ends. At width
    // 10, right = 8 and right = 10 pass, while right = 9 fails.
    auto aligned = [](LONG v, UINT edge) { return (v % 4) == 0 || static_cast<UINT>(v) == edge; };
    return (r.left % 4) == 0 && (r.top % 4) == 0 && aligned(r.right, width) && aligned(r.bottom, height);
  }
  return true;
}

// QueryInterface of a resource: hands out `self` (with a reference) for IUnknown and for
// each accepted interface id.
template <class I>
HRESULT QueryAs(I* self, REFIID iid, void** object, std::initializer_list<const GUID*> accepted) {
  if (object == nullptr) {
    return E_POINTER;
  }
  *object = nullptr;
  bool match = IsEqualGUID(iid, IID_IUnknown);
  for (const GUID* id : accepted) match = match || IsEqualGUID(iid, *id);
  if (!match) {
    return E_NOINTERFACE;
  }
  // The reference is taken through the same interface that is handed out; the caller must release
  // it.
  self->AddRef();
  *object = self;
  return S_OK;
}

}  // namespace

// ---- ResourceCore ----------------------------------------------------------------------

ResourceCore::ResourceCore(Device* device, ResourceOwner* owner, D3DRESOURCETYPE type, D3DPOOL pool, DWORD usage)
    : m_pDevice(device), m_pOwner(owner), m_Type(type), m_Pool(pool), m_Usage(usage) {
  m_pDevice->AddRef();
  m_pDevice->PublicAcquired(*this);
}

ResourceCore::~ResourceCore() {
  for (auto& entry : m_PrivateData) {
    // A key longer than a GUID carries the '*' marker, so its bytes are a COM pointer on which
    // DoSetPrivateData took a reference. Plain data needs no work beyond the map's own cleanup.
    if (entry.first.size() > sizeof(GUID)) {
      IUnknown* object;
      std::memcpy(&object, entry.second.data(), sizeof(object));
      object->Release();
    }
  }
}

void ResourceCore::MarkImplicit() {
  // Called right after construction: give back the public reference and the device
  // reference it holds, keep one private reference for the device.
  m_Implicit = true;
  // The private reference keeps the object alive whenever the program's count returns to zero.
  // Without giving back the device reference below, device and implicit resource would keep each
  // other alive.
  m_Private = 1;
  m_Public = 0;
  m_pDevice->PublicReleased(*this);
  m_pDevice->Release();
}

// Going from 0 to 1 happens when the program gets hold of a resource that only private references
// kept alive. The device reference dropped at the last public release is then taken again.
ULONG ResourceCore::AddRefPublic() {
  const ULONG count = ++m_Public;
  if (count == 1) {
    m_pDevice->AddRef();
    m_pDevice->PublicAcquired(*this);
  }
  return count;
}

ULONG ResourceCore::ReleasePublic() {
  // The count is unsigned, so decrementing zero would wrap to a huge value and the resource would
  // never be freed.
  if (m_Public.load() == 0) {
    WarnOnce("IDirect3DResource9::Release: released more often than referenced");
    return 0;
  }
  const ULONG count = --m_Public;
  if (count == 0) {
    // Copied to a local because DestroyResource may delete this object, after which the member can
    // no longer be read.
    Device* device = m_pDevice;
    device->PublicReleased(*this);
    if (m_Private.load() == 0) {
      m_pOwner->DestroyResource();
    }
    // Comes last: destroying a surface still calls the device's back end, and this release may be
    // the one that ends the device.
    device->Release();
  }
  return count;
}

void ResourceCore::AddRefPrivate() { ++m_Private; }

// The device reference belongs to the public count, so none is given back here. With public
// references left, destruction waits for ReleasePublic.
void ResourceCore::ReleasePrivate() {
  if (--m_Private == 0 && m_Public.load() == 0) {
    m_pOwner->DestroyResource();
  }
}

// The caller receives a new device reference and has to release it.
HRESULT ResourceCore::DoGetDevice(IDirect3DDevice9** device) {
  if (device == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  m_pDevice->AddRef();
  *device = m_pDevice;
  return D3D_OK;
}

// Stores a copy of the bytes under the GUID. An interface pointer is stored under the GUID plus
// '*', which tells the other private-data methods and the destructor that a reference goes with
// it. Invalid arguments are refused before the old entry is touched.
HRESULT ResourceCore::DoSetPrivateData(REFGUID guid, const void* data, DWORD size, DWORD flags) {
  if (data == nullptr && size != 0) {
    return D3DERR_INVALIDCALL;
  }
  std::string key = GuidKey(guid);
  IUnknown* object = nullptr;
  if (flags & D3DSPD_IUNKNOWN) {
    // Exactly one pointer must be supplied; this also guarantees that the memcpy below reads the
    // full pointer and no more.
    if (size != sizeof(IUnknown*) || data == nullptr) {
      return D3DERR_INVALIDCALL;
    }
    std::memcpy(&object, data, sizeof(object));
    if (object == nullptr) {
      return D3DERR_INVALIDCALL;
    }
    key += '*';  // marks an object reference
  }
  // Removes an entry of either kind, so a GUID never exists under both the plain and the '*' key,
  // and a replaced pointer has its reference released.
  DoFreePrivateData(guid);
  if (object != nullptr) {
    object->AddRef();
  }
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  // Null data with size 0 gets this far and stores an empty entry, which is still found by later
  // lookups.
  m_PrivateData[key] = std::vector<uint8_t>(bytes, bytes + size);
  return D3D_OK;
}

// Looks for plain data first, then for an object entry. A null `data` asks for the size alone; a
// buffer that is too small gets D3DERR_MOREDATA and the required size, with nothing copied.
HRESULT ResourceCore::DoGetPrivateData(REFGUID guid, void* data, DWORD* size) {
  if (size == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  const std::string key = GuidKey(guid);
  auto it = m_PrivateData.find(key);
  bool object = false;
  if (it == m_PrivateData.end()) {
    it = m_PrivateData.find(key + '*');
    object = true;
  }
  if (it == m_PrivateData.end()) {
    return D3DERR_NOTFOUND;
  }
  const DWORD needed = static_cast<DWORD>(it->second.size());
  if (data == nullptr) {
    *size = needed;
    return D3D_OK;
  }
  if (*size < needed) {
    *size = needed;
    return D3DERR_MOREDATA;
  }
  std::memcpy(data, it->second.data(), needed);
  if (object) {
    IUnknown* unknown;
    std::memcpy(&unknown, it->second.data(), sizeof(unknown));
    // The caller gets its own reference to the object, separate from the one the map holds.
    unknown->AddRef();
  }
  *size = needed;
  return D3D_OK;
}

HRESULT ResourceCore::DoFreePrivateData(REFGUID guid) {
  const std::string key = GuidKey(guid);
  auto it = m_PrivateData.find(key);
  if (it != m_PrivateData.end()) {
    m_PrivateData.erase(it);
    return D3D_OK;
  }
  it = m_PrivateData.find(key + '*');
  if (it == m_PrivateData.end()) {
    return D3DERR_NOTFOUND;
  }
  IUnknown* object;
  // The pointer is saved before the entry goes, and Release runs after the erase, so code
  // triggered by the object's destruction no longer finds it in the map.
  std::memcpy(&object, it->second.data(), sizeof(object));
  m_PrivateData.erase(it);
  object->Release();
  return D3D_OK;
}

// Outside the managed pool the request is ignored; either way the priority held before the call is
// returned.
DWORD ResourceCore::DoSetPriority(DWORD priority) {
  const DWORD old = m_Priority;
  if (m_Pool == D3DPOOL_MANAGED) {
    m_Priority = priority;
  }
  return old;
}

// ---- Surface ---------------------------------------------------------------------------

Surface::Surface(Device* device, const FormatInfo& format, UINT width, UINT height, DWORD usage, D3DPOOL pool,
                 bool lockable)
    : m_pFormat(&format), m_Width(width), m_Height(height), m_Lockable(lockable) {
  m_pCore = std::make_unique<ResourceCore>(device, this, D3DRTYPE_SURFACE, pool, usage);
  AllocateMemory();
}

// A texture level has no core: counts, pool, usage, private data and device all come from the
// texture, which must outlive it.
Surface::Surface(BaseTexture* container, UINT level, UINT face, const FormatInfo& format, UINT width, UINT height)
    : m_pContainer(container), m_pFormat(&format), m_Width(width), m_Height(height), m_Level(level), m_Face(face) {
  const D3DPOOL pool = container->Core().Pool();
  const DWORD usage = container->Core().Usage();
  // Render targets and depth buffers inside a texture cannot be locked, nor can default-pool
  // levels without D3DUSAGE_DYNAMIC. A managed level can be.
  m_Lockable = (usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)) == 0 &&
               (pool != D3DPOOL_DEFAULT || (usage & D3DUSAGE_DYNAMIC) != 0);
  AllocateMemory();
}

Surface::~Surface() {
  // Any surface may sit in a cached framebuffer (copies read from plain surfaces too).
  GetDeviceImpl()->GetBackend().Forget(this);
}

// Reached for standalone surfaces only, since the owner registered with a texture's core is the
// texture.
void Surface::DestroyResource() { delete this; }

// Memory starts zeroed. Surfaces that live on the GPU get none here; LockRect creates it for the
// length of a lock.
void Surface::AllocateMemory() {
  if (!GpuOnly()) {
    m_Memory.assign(FormatSize(*m_pFormat, m_Width, m_Height), 0);
  }
}

Device* Surface::GetDeviceImpl() const {
  return m_pContainer != nullptr ? m_pContainer->Core().GetDeviceImpl() : m_pCore->GetDeviceImpl();
}
D3DPOOL Surface::Pool() const { return m_pContainer != nullptr ? m_pContainer->Core().Pool() : m_pCore->Pool(); }
DWORD Surface::Usage() const { return m_pContainer != nullptr ? m_pContainer->Core().Usage() : m_pCore->Usage(); }

// Depends on the back end as well as the usage: where Draws() is false, a render target keeps its
// pixels in m_Memory like any other surface.
bool Surface::GpuOnly() const {
  return (Usage() & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)) != 0 && GetDeviceImpl()->GetBackend().Draws();
}

// Levels share the texture's single back-end object; a standalone surface has its own.
std::unique_ptr<BackendData>& Surface::Backend() {
  return m_pContainer != nullptr ? m_pContainer->Core().m_pBackend : m_pCore->m_pBackend;
}

HRESULT Surface::QueryInterface(REFIID iid, void** object) {
  return QueryAs(static_cast<IDirect3DSurface9*>(this), iid, object,
                 {&IID_IDirect3DResource9, &IID_IDirect3DSurface9});
}

// References to a level are counted on its texture, so holding one level keeps the whole texture
// alive and the returned count is the texture's.
ULONG Surface::AddRef() {
  return m_pContainer != nullptr ? m_pContainer->Core().AddRefPublic() : m_pCore->AddRefPublic();
}

ULONG Surface::Release() {
  return m_pContainer != nullptr ? m_pContainer->Core().ReleasePublic() : m_pCore->ReleasePublic();
}

// Follows the same routing as AddRef, so that binding a level internally pins its texture. Each
// call needs a matching ReleasePrivate.
void Surface::AddRefPrivate() {
  if (m_pContainer != nullptr) {
    m_pContainer->Core().AddRefPrivate();
  } else {
    m_pCore->AddRefPrivate();
  }
}

void Surface::ReleasePrivate() {
  if (m_pContainer != nullptr) {
    m_pContainer->Core().ReleasePrivate();
  } else {
    m_pCore->ReleasePrivate();
  }
}

HRESULT Surface::GetDevice(IDirect3DDevice9** device) {
  return m_pContainer != nullptr ? m_pContainer->Core().DoGetDevice(device) : m_pCore->DoGetDevice(device);
}

// For a level this goes into the texture's map, shared with the other levels.
HRESULT Surface::SetPrivateData(REFGUID guid, const void* data, DWORD size, DWORD flags) {
  ResourceCore& core = m_pContainer != nullptr ? m_pContainer->Core() : *m_pCore;
  return core.DoSetPrivateData(guid, data, size, flags);
}

HRESULT Surface::GetPrivateData(REFGUID guid, void* data, DWORD* size) {
  ResourceCore& core = m_pContainer != nullptr ? m_pContainer->Core() : *m_pCore;
  return core.DoGetPrivateData(guid, data, size);
}

HRESULT Surface::FreePrivateData(REFGUID guid) {
  ResourceCore& core = m_pContainer != nullptr ? m_pContainer->Core() : *m_pCore;
  return core.DoFreePrivateData(guid);
}

DWORD Surface::SetPriority(DWORD priority) {
  ResourceCore& core = m_pContainer != nullptr ? m_pContainer->Core() : *m_pCore;
  return core.DoSetPriority(priority);
}

DWORD Surface::GetPriority() {
  ResourceCore& core = m_pContainer != nullptr ? m_pContainer->Core() : *m_pCore;
  return core.DoGetPriority();
}

HRESULT Surface::GetContainer(REFIID iid, void** container) {
  if (container == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *container = nullptr;
  // A level asks its texture and a standalone surface asks the device. Either way the reference
  // comes from QueryInterface, and an unsupported id leaves the output null.
  if (m_pContainer != nullptr) {
    return m_pContainer->Interface()->QueryInterface(iid, container);
  }
  return GetDeviceImpl()->QueryInterface(iid, container);
}

HRESULT Surface::GetDesc(D3DSURFACE_DESC* desc) {
  if (desc == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  desc->Format = m_pFormat->format;
  desc->Type = D3DRTYPE_SURFACE;
  desc->Usage = Usage();
  desc->Pool = Pool();
  desc->MultiSampleType = D3DMULTISAMPLE_NONE;
  desc->MultiSampleQuality = 0;
  desc->Width = m_Width;
  desc->Height = m_Height;
  return D3D_OK;
}

// Gives direct access to m_Memory, starting at the rectangle's top left corner. One lock at a time
// is allowed, and the output is cleared before any check so that a failed lock leaves no stale
// pointer. A null rectangle means the whole surface.
HRESULT Surface::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
  if (locked != nullptr) {
    locked->Pitch = 0;
    locked->pBits = nullptr;
  }
  if (locked == nullptr || m_Locked || !m_Lockable) {
    return D3DERR_INVALIDCALL;
  }
  RECT r{0, 0, static_cast<LONG>(m_Width), static_cast<LONG>(m_Height)};
  if (rect != nullptr) {
    r = *rect;
  }
  if (!ValidRect(r, m_Width, m_Height, m_pFormat->block)) {
    return D3DERR_INVALIDCALL;
  }
  const uint32_t pitch = Pitch();
  if (GpuOnly()) {
    // A lockable render target: fetch the pixels the caller may read.
    try {
      m_Memory.assign(FormatSize(*m_pFormat, m_Width, m_Height), 0);
    } catch (const std::bad_alloc&) {
      return D3DERR_OUTOFVIDEOMEMORY;
    }
    // With D3DLOCK_DISCARD the readback is skipped and the caller sees the zeros just assigned.
    // Otherwise the requested rectangle is read, and the rest of the buffer stays zero.
    if ((flags & D3DLOCK_DISCARD) == 0) {
      const size_t offset = static_cast<size_t>(r.top) * pitch + static_cast<size_t>(r.left) * m_pFormat->bytes;
      if (!GetDeviceImpl()->GetBackend().ReadSurface(this, r, m_Memory.data() + offset, pitch)) {
        // m_Locked is not set yet, so after a failed read the surface is still unlocked and can be
        // tried again.
        m_Memory.clear();
        return D3DERR_INVALIDCALL;
      }
    }
  }
  size_t offset;
  if (m_pFormat->block) {
    // For compressed formats `bytes` counts one 4x4 block and `pitch` one row of blocks. With
    // 8-byte blocks and a pitch of 128, left 8 and top 4 give 1 * 128 + 2 * 8 = 144.
    offset = static_cast<size_t>(r.top / 4) * pitch + static_cast<size_t>(r.left / 4) * m_pFormat->bytes;
  } else {
    offset = static_cast<size_t>(r.top) * pitch + static_cast<size_t>(r.left) * m_pFormat->bytes;
  }
  m_Locked = true;
  // Flags and rectangle are kept because UnlockRect receives neither and needs both to decide
  // whether and what to write back.
  m_LockFlags = flags;
  m_LockRect = r;
  locked->Pitch = static_cast<INT>(pitch);
  locked->pBits = m_Memory.data() + offset;
  return D3D_OK;
}

HRESULT Surface::UnlockRect() {
  if (!m_Locked) {
    return D3DERR_INVALIDCALL;
  }
  m_Locked = false;
  if (GpuOnly()) {
    if ((m_LockFlags & D3DLOCK_READONLY) == 0) {
      const uint32_t pitch = Pitch();
      const size_t offset =
          static_cast<size_t>(m_LockRect.top) * pitch + static_cast<size_t>(m_LockRect.left) * m_pFormat->bytes;
      // Sends back just the locked rectangle, since the remainder of the temporary buffer was not
      // read from the GPU.
      GetDeviceImpl()->GetBackend().WriteSurface(this, m_LockRect, m_Memory.data() + offset, pitch);
    }
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity
    // allocated.
    std::vector<uint8_t>().swap(m_Memory);
    return D3D_OK;
  }
  if ((m_LockFlags & D3DLOCK_READONLY) == 0) {
    // Records that the CPU copy changed. The texture is touched as well, so the change is noted on
    // it and not just on this level.
    m_Dirty = true;
    if (m_pContainer != nullptr) {
      m_pContainer->Touch();
    }
  }
  return D3D_OK;
}

// ---- textures --------------------------------------------------------------------------

BaseTexture::BaseTexture(Device* device, D3DRESOURCETYPE type, const FormatInfo& format, UINT width, UINT height,
                         UINT levels, DWORD usage, D3DPOOL pool)
    : m_Core(device, this, type, pool, usage), m_pFormat(&format), m_Width(width), m_Height(height),
      m_Levels(levels) {}

BaseTexture::~BaseTexture() {
  // Surfaces go first because their destructors reach the back end through this texture's m_Core,
  // which must still be intact.
  m_Surfaces.clear();
  m_Core.m_pBackend.reset();
}

// Called from the derived constructors, once m_Core can answer for pool and usage. Surfaces are
// stored face by face, a layout that Level() relies on.
void BaseTexture::CreateLevels() {
  for (UINT face = 0; face < Faces(); ++face) {
    for (UINT level = 0; level < m_Levels; ++level) {
      // Each level halves the size but never drops below 1: a 256x64 texture has a 2x1 level 7,
      // since 64 >> 7 would be 0.
      const UINT w = std::max<UINT>(1, m_Width >> level);
      const UINT h = std::max<UINT>(1, m_Height >> level);
      m_Surfaces.push_back(std::make_unique<Surface>(this, level, face, *m_pFormat, w, h));
    }
  }
}

// Returns null for a face or level out of range, which callers turn into D3DERR_INVALIDCALL. In a
// cube with 3 levels, face 2 level 1 is entry 2 * 3 + 1 = 7.
Surface* BaseTexture::Level(UINT face, UINT level) const {
  if (face >= Faces() || level >= m_Levels) {
    return nullptr;
  }
  return m_Surfaces[face * m_Levels + level].get();
}

DWORD BaseTexture::DoSetLOD(DWORD lod) {
  const DWORD old = m_Lod;
  if (m_Core.Pool() == D3DPOOL_MANAGED) {
    // Clamped to the smallest level: with 5 levels, a request for 9 is stored as 4. Other pools
    // leave the value alone.
    m_Lod = std::min<DWORD>(lod, m_Levels - 1);
    Touch();
  }
  return old;
}

HRESULT BaseTexture::DoGetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
  // Face 0 can answer for a cube as well, because level sizes do not depend on the face.
  Surface* surface = Level(0, level);
  if (surface == nullptr || desc == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  return surface->GetDesc(desc);
}

Texture::Texture(Device* device, const FormatInfo& format, UINT width, UINT height, UINT levels, DWORD usage,
                 D3DPOOL pool)
    : BaseTexture(device, D3DRTYPE_TEXTURE, format, width, height, levels, usage, pool) {
  CreateLevels();
}

HRESULT Texture::QueryInterface(REFIID iid, void** object) {
  return QueryAs(static_cast<IDirect3DTexture9*>(this), iid, object,
                 {&IID_IDirect3DResource9, &IID_IDirect3DBaseTexture9, &IID_IDirect3DTexture9});
}

HRESULT Texture::SetAutoGenFilterType(D3DTEXTUREFILTERTYPE filter) {
  if (filter != D3DTEXF_POINT && filter != D3DTEXF_LINEAR) {
    return D3DERR_INVALIDCALL;
  }
  m_AutoGenFilter = filter;
  return D3D_OK;
}

HRESULT Texture::GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) {
  if (surface == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *surface = nullptr;
  Surface* s = Level(0, level);
  if (s == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  // The reference lands on this texture's public count, so releasing the surface later balances it
  // there.
  s->AddRef();
  *surface = s;
  return D3D_OK;
}

HRESULT Texture::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
  Surface* s = Level(0, level);
  if (s == nullptr) {
    // Surface::LockRect clears the output itself, but an invalid level never gets that far.
    if (locked != nullptr) {
      locked->Pitch = 0;
      locked->pBits = nullptr;
    }
    return D3DERR_INVALIDCALL;
  }
  return s->LockRect(locked, rect, flags);
}

HRESULT Texture::UnlockRect(UINT level) {
  Surface* s = Level(0, level);
  return s == nullptr ? D3DERR_INVALIDCALL : s->UnlockRect();
}

// The rectangle is ignored: every level is marked dirty as a whole, which may cost a larger upload
// but misses no change.
HRESULT Texture::AddDirtyRect(const RECT*) {
  Touch();
  for (auto& surface : m_Surfaces) {
    surface->SetDirty(true);
  }
  return D3D_OK;
}

CubeTexture::CubeTexture(Device* device, const FormatInfo& format, UINT edge, UINT levels, DWORD usage, D3DPOOL pool)
    : BaseTexture(device, D3DRTYPE_CUBETEXTURE, format, edge, edge, levels, usage, pool) {
  CreateLevels();
}

HRESULT CubeTexture::QueryInterface(REFIID iid, void** object) {
  return QueryAs(static_cast<IDirect3DCubeTexture9*>(this), iid, object,
                 {&IID_IDirect3DResource9, &IID_IDirect3DBaseTexture9, &IID_IDirect3DCubeTexture9});
}

HRESULT CubeTexture::SetAutoGenFilterType(D3DTEXTUREFILTERTYPE filter) {
  if (filter != D3DTEXF_POINT && filter != D3DTEXF_LINEAR) {
    return D3DERR_INVALIDCALL;
  }
  m_AutoGenFilter = filter;
  return D3D_OK;
}

HRESULT CubeTexture::GetCubeMapSurface(D3DCUBEMAP_FACES face, UINT level, IDirect3DSurface9** surface) {
  if (surface == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *surface = nullptr;
  // A negative face becomes a very large UINT in the cast, so the range check in Level() rejects
  // it too.
  Surface* s = Level(static_cast<UINT>(face), level);
  if (s == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  s->AddRef();
  *surface = s;
  return D3D_OK;
}

HRESULT CubeTexture::LockRect(D3DCUBEMAP_FACES face, UINT level, D3DLOCKED_RECT* locked, const RECT* rect,
                              DWORD flags) {
  Surface* s = Level(static_cast<UINT>(face), level);
  if (s == nullptr) {
    if (locked != nullptr) {
      locked->Pitch = 0;
      locked->pBits = nullptr;
    }
    return D3DERR_INVALIDCALL;
  }
  return s->LockRect(locked, rect, flags);
}

HRESULT CubeTexture::UnlockRect(D3DCUBEMAP_FACES face, UINT level) {
  Surface* s = Level(static_cast<UINT>(face), level);
  return s == nullptr ? D3DERR_INVALIDCALL : s->UnlockRect();
}

HRESULT CubeTexture::AddDirtyRect(D3DCUBEMAP_FACES face, const RECT*) {
  // This check is what allows the loop to use Level() without testing for null.
  if (static_cast<UINT>(face) >= 6) {
    return D3DERR_INVALIDCALL;
  }
  Touch();
  for (UINT level = 0; level < m_Levels; ++level) {
    Level(static_cast<UINT>(face), level)->SetDirty(true);
  }
  return D3D_OK;
}

// Converts through the concrete class because BaseTexture and the D3D interface are separate
// bases, so their addresses can differ. GetType picks the class; null and other resource types
// give null. The texture must have been created by this library.
BaseTexture* ToBaseTexture(IDirect3DBaseTexture9* texture) {
  if (texture == nullptr) {
    return nullptr;
  }
  if (texture->GetType() == D3DRTYPE_CUBETEXTURE) {
    return static_cast<CubeTexture*>(static_cast<IDirect3DCubeTexture9*>(texture));
  }
  if (texture->GetType() == D3DRTYPE_TEXTURE) {
    return static_cast<Texture*>(static_cast<IDirect3DTexture9*>(texture));
  }
  return nullptr;
}

// ---- buffers ---------------------------------------------------------------------------

Buffer::Buffer(Device* device, D3DRESOURCETYPE type, UINT size, DWORD usage, D3DPOOL pool)
    : m_Core(device, this, type, pool, usage), m_Size(size), m_Unfilled(size != 0) {
  constexpr DWORD kStreaming = D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY;
  // Both usage bits must be set, so D3DUSAGE_DYNAMIC alone does not qualify. If the back end
  // declines to map the buffer, it falls back to ordinary memory.
  if (pool == D3DPOOL_DEFAULT && (usage & kStreaming) == kStreaming && device->GetBackend().MapBuffer(*this)) {
    m_Unfilled = false;
    return;
  }
  // This form of new leaves the bytes uninitialised; m_Unfilled remembers that, and Fill zeroes
  // them later if they may be read.
  m_Memory.reset(new uint8_t[size]);
}

// Zeroes the memory at most once. A mapped buffer is skipped because its storage does not come
// from m_Memory.
void Buffer::Fill() const {
  if (!m_Unfilled || m_Mapped) return;
  std::memset(m_Memory.get(), 0, m_Size);
  m_Unfilled = false;
}

HRESULT Buffer::DoLock(UINT offset, UINT size, void** data, DWORD flags) {
  if (data == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *data = nullptr;
  const UINT total = Size();
  // Comparing with total - offset avoids an overflow: offset 4 plus size 0xFFFFFFFF would wrap to
  // 3 and seem to fit.
  if (offset > total || (size != 0 && size > total - offset)) {
    return D3DERR_INVALIDCALL;
  }
  // Size 0 means everything from the offset on. It is resolved here so that the byte counter and
  // dirty range below see the real length.
  if (size == 0) {
    size = total - offset;
  }
  if (m_Mapped) {
    // The back end returns the start of the storage and the offset is added here. The dirty range
    // is not updated on this path, as no later copy from m_Memory is involved.
    uint8_t* storage = m_Core.GetDeviceImpl()->GetBackend().LockMapped(*this, flags);
    if (storage == nullptr) {
      return D3DERR_INVALIDCALL;
    }
    if ((flags & D3DLOCK_READONLY) == 0) {
      m_Core.GetDeviceImpl()->GetBackend().frame.bufferUploadBytes += size;  // written straight into GL's storage
    }
    ++m_Locks;
    *data = storage + offset;
    return D3D_OK;
  }
  if (m_Unfilled) {
    // The program writes every byte of a whole buffer it discards; anything else may read
    // what was never written.
    if ((flags & D3DLOCK_READONLY) == 0 && (flags & D3DLOCK_DISCARD) != 0 && offset == 0 && size == total) {
      m_Unfilled = false;
    } else {
      Fill();
    }
  }
  // Read-only and empty locks change no data, so they leave the upload bookkeeping alone.
  if ((flags & D3DLOCK_READONLY) == 0 && size > 0) {
    const bool dynamic = (m_Core.Usage() & D3DUSAGE_DYNAMIC) != 0;
    if (dynamic && (flags & D3DLOCK_DISCARD)) {
      m_Discarded = true;
    }
    // One writing lock without D3DLOCK_NOOVERWRITE, or any write to a buffer that is not dynamic,
    // withdraws the promise that existing data was left untouched.
    if (!dynamic || (flags & D3DLOCK_NOOVERWRITE) == 0) {
      m_NoOverwrite = false;
    }
    // The range is half open, and equal ends mean empty. Later locks widen it to cover both parts:
    // 0 to 64 and 256 to 320 become 0 to 320, including the gap.
    if (m_DirtyBegin == m_DirtyEnd) {
      m_DirtyBegin = offset;
      m_DirtyEnd = offset + size;
    } else {
      m_DirtyBegin = std::min(m_DirtyBegin, offset);
      m_DirtyEnd = std::max(m_DirtyEnd, offset + size);
    }
  }
  ++m_Locks;
  *data = m_Memory.get() + offset;
  return D3D_OK;
}

// Locks are counted, so nested ones need as many unlocks. The dirty range stays as it is here.
HRESULT Buffer::DoUnlock() {
  if (m_Locks == 0) {
    return D3DERR_INVALIDCALL;
  }
  --m_Locks;
  return D3D_OK;
}

VertexBuffer::VertexBuffer(Device* device, UINT size, DWORD usage, DWORD fvf, D3DPOOL pool)
    : Buffer(device, D3DRTYPE_VERTEXBUFFER, size, usage, pool), m_Fvf(fvf) {}

HRESULT VertexBuffer::QueryInterface(REFIID iid, void** object) {
  return QueryAs(static_cast<IDirect3DVertexBuffer9*>(this), iid, object,
                 {&IID_IDirect3DResource9, &IID_IDirect3DVertexBuffer9});
}

HRESULT VertexBuffer::GetDesc(D3DVERTEXBUFFER_DESC* desc) {
  if (desc == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  desc->Format = D3DFMT_VERTEXDATA;
  desc->Type = D3DRTYPE_VERTEXBUFFER;
  desc->Usage = m_Core.Usage();
  desc->Pool = m_Core.Pool();
  desc->Size = Size();
  // The FVF code is returned as it was given at creation.
  desc->FVF = m_Fvf;
  return D3D_OK;
}

IndexBuffer::IndexBuffer(Device* device, UINT size, DWORD usage, D3DFORMAT format, D3DPOOL pool)
    : Buffer(device, D3DRTYPE_INDEXBUFFER, size, usage, pool), m_Format(format) {}

HRESULT IndexBuffer::QueryInterface(REFIID iid, void** object) {
  return QueryAs(static_cast<IDirect3DIndexBuffer9*>(this), iid, object,
                 {&IID_IDirect3DResource9, &IID_IDirect3DIndexBuffer9});
}

HRESULT IndexBuffer::GetDesc(D3DINDEXBUFFER_DESC* desc) {
  if (desc == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  desc->Format = m_Format;
  desc->Type = D3DRTYPE_INDEXBUFFER;
  desc->Usage = m_Core.Usage();
  desc->Pool = m_Core.Pool();
  desc->Size = Size();
  return D3D_OK;
}

// ---- vertex declarations ---------------------------------------------------------------

VertexDeclaration::VertexDeclaration(Device* device, std::vector<D3DVERTEXELEMENT9> elements)
    : m_pDevice(device), m_Elements(std::move(elements)) {
  m_pDevice->AddRef();
}

VertexDeclaration::~VertexDeclaration() = default;

HRESULT VertexDeclaration::QueryInterface(REFIID iid, void** object) {
  return QueryAs(static_cast<IDirect3DVertexDeclaration9*>(this), iid, object,
                 {&IID_IDirect3DVertexDeclaration9});
}

ULONG VertexDeclaration::AddRef() {
  const ULONG count = ++m_Public;
  if (count == 1) {
    m_pDevice->AddRef();
  }
  return count;
}

ULONG VertexDeclaration::Release() {
  if (m_Public.load() == 0) {
    return 0;
  }
  const ULONG count = --m_Public;
  if (count == 0) {
    // As in ResourceCore::ReleasePublic, the device pointer is saved before a possible delete, and
    // the device is released last.
    Device* device = m_pDevice;
    if (m_Private.load() == 0) {
      delete this;
    }
    device->Release();
  }
  return count;
}

void VertexDeclaration::AddRefPrivate() { ++m_Private; }

// A declaration still in use internally can outlive the program's last Release; this is where it
// is then deleted.
void VertexDeclaration::ReleasePrivate() {
  if (--m_Private == 0 && m_Public.load() == 0) {
    delete this;
  }
}

HRESULT VertexDeclaration::GetDevice(IDirect3DDevice9** device) {
  if (device == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  m_pDevice->AddRef();
  *device = m_pDevice;
  return D3D_OK;
}

// A null `elements` asks for the count alone. `count` is written but never read as a capacity, so
// the caller's array must have room for all elements and the end marker.
HRESULT VertexDeclaration::GetDeclaration(D3DVERTEXELEMENT9* elements, UINT* count) {
  if (count == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  // The end marker is not stored in m_Elements, so one is added: two elements report 3 and are
  // followed by D3DDECL_END.
  const UINT needed = static_cast<UINT>(m_Elements.size() + 1);
  if (elements != nullptr) {
    std::copy(m_Elements.begin(), m_Elements.end(), elements);
    elements[m_Elements.size()] = D3DDECL_END();
  }
  *count = needed;
  return D3D_OK;
}

}  // namespace d3d9
}  // namespace tzp
